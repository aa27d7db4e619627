/*
 * Forwards the application clipboard's text both ways; any clipboard change, from any source, is
 * reported as textChanged.
 */
#include "qml/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

Clipboard::Clipboard(QObject* parent)
    : QObject(parent)
{
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &Clipboard::textChanged);
}

QString Clipboard::text() const
{
    return QGuiApplication::clipboard()->text();
}

void Clipboard::setText(const QString& text)
{
    // Equal text is not written again.
    if (text != this->text()) {
        QGuiApplication::clipboard()->setText(text);
    }
}
