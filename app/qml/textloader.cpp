/*
 * Loads the file behind a URL into a string for QML, synchronously, each time the source changes.
 * A qrc URL becomes a resource path, a local file URL its path, and any other URL an empty path
 * that cannot open.
 */
#include "qml/textloader.h"

#include <QFile>

namespace {
// Release notes and the like are small; a larger file is not read.
constexpr qint64 MaximumSize = 4 * 1024 * 1024;

QString localPath(const QUrl& url)
{
    if (url.scheme() == QLatin1String("qrc")) {
        return QLatin1Char(':') + url.path();
    }
    return url.isLocalFile() ? url.toLocalFile() : QString();
}
} // namespace

TextLoader::TextLoader(QObject* parent)
    : QObject(parent)
{
}

QUrl TextLoader::source() const
{
    return m_source;
}

QString TextLoader::text() const
{
    return m_text;
}

TextLoader::Status TextLoader::status() const
{
    return m_status;
}

void TextLoader::setSource(const QUrl& source)
{
    if (source == m_source) {
        return;
    }
    m_source = source;
    QString text;
    Status status = Null;
    if (!source.isEmpty()) {
        QFile file(localPath(source));
        status = Error;
        // A missing file reports size 0, passes the bound, then fails to open, so it ends as Error
        // with empty text.
        if (file.size() <= MaximumSize && file.open(QIODevice::ReadOnly)) {
            text = QString::fromUtf8(file.readAll());
            status = Ready;
        }
    }
    emit sourceChanged();
    // An empty source clears the text and gives Null.
    if (text != m_text) {
        m_text = text;
        emit textChanged();
    }
    if (status != m_status) {
        m_status = status;
        emit statusChanged();
    }
}
