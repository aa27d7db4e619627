/*
 * Provides shared plumbing for backends. It reads a whole regular file under an optional size cap
 * and writes a file through FileOutput in durable or scratch mode. It also keeps the error and
 * warning state that the handler reads after a call. setError and setWriteError both overwrite the
 * last error and set the flag that tells a failed write from a bad file; takeError copies both
 * from a nested persistor.
 */
#include "persistence/persistor.h"

#include "logging.h"
#include "persistence/fileoutput.h"
#include "persistence/persistenceerrors.h"
#include "persistence/regularfile.h"

#include <QFile>

using namespace qel::persistence;

Persistor::Persistor(PersistenceHandler& handler)
    : m_handler(&handler)
{
}

Persistor::~Persistor() = default;

std::optional<QByteArray> Persistor::readFile(const QString& path, qint64 maximumSize)
{
    QFile file;
    if (!openRegularFile(path, file)) {
        setError(errorText(ErrorIoRead));
        return std::nullopt;
    }
    // The size is checked before any byte is read, and a negative cap disables the check. A cap of
    // 0, for example, refuses every non-empty file.
    if (maximumSize >= 0 && file.size() > maximumSize) {
        setError(errorText(ErrorTooLarge));
        qCWarning(LogCApp).noquote() << "File too large to read:" << path << file.size() << "bytes";
        return std::nullopt;
    }
    const QByteArray data = file.readAll();
    // A short read or a device error counts as a failed read, even when some data came back.
    if (data.size() != file.size() || file.error() != QFileDevice::NoError) {
        setError(errorText(ErrorIoRead));
        qCWarning(LogCApp).noquote() << "Error reading file:" << file.errorString() << file.fileName();
        return std::nullopt;
    }
    return data;
}

bool Persistor::writeFile(const QByteArray& data, const QString& path)
{
    // The mode is taken from the flag at each call, so setWritesScratch affects only the writes
    // that follow it.
    FileOutput file(path, FileOutput::Replace, m_writesScratch ? FileOutput::Scratch : FileOutput::Durable);
    // The chain stops at the first step that fails, and every one of the three steps reports
    // through file.error().
    if (!file.open() || file.write(data) != data.size() || !file.finish()) {
        setWriteError(file.error());
        return false;
    }
    return true;
}

void Persistor::setError(const QString& text)
{
    m_error = text;
    // The write flag is cleared so that a fault of the file is never reported as a disk problem
    // left over from an earlier write.
    m_writeFailed = false;
}

void Persistor::setWriteError(const QString& text)
{
    // An empty text falls back to the generic write error, so a write failure always carries a
    // message.
    m_error = text.isEmpty() ? errorText(ErrorIoWrite) : text;
    m_writeFailed = true;
}

bool Persistor::writeFailed() const
{
    return m_writeFailed;
}

void Persistor::takeError(const Persistor& other)
{
    m_error = other.m_error;
    m_writeFailed = other.m_writeFailed;
}

QString Persistor::error() const
{
    return m_error;
}

void Persistor::setWarning(const QString& text)
{
    m_warning = text;
}

QString Persistor::warning() const
{
    return m_warning;
}

QString Persistor::leftOutWarning(const QStringList& leftOut)
{
    // Names past the first ten are summed up as a count. With 13 entries, for example, the first
    // ten are named, followed by "(+3)".
    constexpr int MaximumNamed = 10;
    QStringList named = leftOut.mid(0, MaximumNamed);
    if (leftOut.size() > MaximumNamed) {
        named << QStringLiteral("(+%1)").arg(leftOut.size() - MaximumNamed);
    }
    return errorText(WarningContentLeftOut).arg(named.join(QStringLiteral(", ")));
}

PersistenceHandler* Persistor::handler() const
{
    return m_handler;
}
