#pragma once

#include <QObject>

// The system clipboard's text for QML (the "Clipboard" singleton of the
// controls module).
class Clipboard : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    explicit Clipboard(QObject* parent = nullptr);

    QString text() const;
    void setText(const QString& text);

signals:
    void textChanged();
};
