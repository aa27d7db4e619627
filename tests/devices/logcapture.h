/*
 * Installs a process-wide Qt message handler for its lifetime. The handler records each message
 * whose category starts with the prefix, then passes every message on to the handler it replaced.
 * The constructor points the static s_current at the instance, and the destructor restores the
 * previous handler and clears it. Reads and appends both take the mutex, so messages logged from
 * other threads can be collected while a test reads them.
 */
#pragma once

#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QtGlobal>

// Records the messages of the "qel.devices" categories (or of those whose
// names start with another prefix) while it exists, so tests can count what
// was logged and how.
class LogCapture
{
public:
    struct Message
    {
        QtMsgType type;
        QString category;
        QString text;
    };

    explicit LogCapture(const QString& categoryPrefix = QStringLiteral("qel.devices"))
        : m_categoryPrefix(categoryPrefix)
    {
        // Set before the handler is installed, so the first message the handler sees already finds
        // this capture.
        s_current = this;
        m_previous = qInstallMessageHandler(&LogCapture::handler);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QList<Message> messages() const
    {
        QMutexLocker lock(&m_mutex);
        return m_messages;
    }
    // Messages of the given type whose text starts with prefix.
    QStringList matching(QtMsgType type, const QString& prefix) const
    {
        QStringList texts;
        // Filters a copy taken under the lock, so the mutex is not held while matching.
        for (const Message& message : messages()) {
            if (message.type == type && message.text.startsWith(prefix)) {
                texts << message.text;
            }
        }
        return texts;
    }
    int count(QtMsgType type, const QString& prefix) const { return matching(type, prefix).size(); }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_messages.clear();
    }

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        LogCapture* capture = s_current;
        // A null category becomes an empty string, which fails any non-empty prefix.
        const QString category = QString::fromLatin1(context.category ? context.category : "");
        if (capture && category.startsWith(capture->m_categoryPrefix)) {
            QMutexLocker lock(&capture->m_mutex);
            capture->m_messages.append({type, category, text});
        }
        // Every message, recorded or not, still reaches the previous handler.
        if (capture && capture->m_previous) {
            capture->m_previous(type, context, text);
        }
    }

    // The one capture the static handler writes to; null when none exists.
    static inline LogCapture* s_current = nullptr;
    const QString m_categoryPrefix;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QList<Message> m_messages;
};
