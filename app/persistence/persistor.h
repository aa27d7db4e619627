#pragma once

#include "serialization/serializeable.h"

#include <QByteArray>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <optional>

class PersistenceHandler;
class Workspace;

// Base of every backend a PersistenceHandler forwards to: reads a workspace from a path or
// writes one to it. Failures are reported through the result and error(), which holds text
// already in the interface language; nothing is thrown across this interface.
//
// A persistor never outlives the handler it was made with; a backend that runs another
// persistor inside itself makes that one with its own handler().
class Persistor
{
public:
    explicit Persistor(PersistenceHandler& handler);
    virtual ~Persistor();

    // Nothing, or a null workspace, is a failure.
    virtual std::optional<QSharedPointer<Workspace>> read(const QString& path,
                                                          Serializeable::ContentFlags flags) = 0;
    virtual bool write(const QString& path, QSharedPointer<const Workspace> workspace,
                       Serializeable::ContentFlags flags) = 0;

    // The whole file, or nothing with "persistence-error-io-read". Only a regular file is
    // read; one larger than maximumSize bytes (when not negative) is refused unread, with
    // "persistence-error-too-large".
    std::optional<QByteArray> readFile(const QString& path, qint64 maximumSize = -1);
    // Replaces the file's content with data; the old content stays until the new one is
    // complete. False with the write's failure (see setWriteError).
    bool writeFile(const QByteArray& data, const QString& path);
    // The files written from now on are staging that is packed and thrown away: checked, but
    // not synced to the disk (only the packed file the user keeps is).
    void setWritesScratch(bool scratch) { m_writesScratch = scratch; }

    void setError(const QString& text);
    QString error() const;
    // A failure of one of the program's own writes (a full disk, also while a file is read
    // and unpacked): the text says why, and writeFailed() tells it from a fault of the file.
    void setWriteError(const QString& text);
    bool writeFailed() const;
    // Takes the failure of a persistor run inside this one, of whichever kind.
    void takeError(const Persistor& other);

    // After a read that succeeded: what the file held that could not be loaded, already in
    // the interface language; empty when nothing was left out. The user has to learn of it
    // before the workspace is saved over the file, or the loss becomes final.
    void setWarning(const QString& text);
    QString warning() const;
    PersistenceHandler* handler() const;

    // The warning that names what a read left out (files, entries, values), for setWarning;
    // bounded, so that a file full of junk cannot make the message endless.
    static QString leftOutWarning(const QStringList& leftOut);

private:
    Q_DISABLE_COPY(Persistor)

    PersistenceHandler* const m_handler;
    QString m_error;
    QString m_warning;
    bool m_writeFailed = false;
    bool m_writesScratch = false;
};
