#pragma once

#include <QObject>
#include <QUrl>

// Reads a text file (a resource or a local file) for QML, e.g. release notes.
class TextLoader : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)

public:
    enum Status
    {
        Null = 0,
        Ready = 1,
        Error = 2,
    };
    Q_ENUM(Status)

    explicit TextLoader(QObject* parent = nullptr);

    QUrl source() const;
    QString text() const;
    Status status() const;
    void setSource(const QUrl& source);

signals:
    void sourceChanged();
    void textChanged();
    void statusChanged();

private:
    QUrl m_source;
    QString m_text;
    Status m_status = Null;
};
