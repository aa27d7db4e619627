#pragma once

#include <QString>

// The translation of a text id, or the given English text while no catalogue
// holds the id (qtTrId then answers the bare id, which has no place holders and
// would swallow the arguments of a message).
inline QString translatedText(const char* id, const char* english)
{
    const QString text = qtTrId(id);
    return text == QLatin1String(id) ? QString::fromUtf8(english) : text;
}
