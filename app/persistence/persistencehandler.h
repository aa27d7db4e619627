#pragma once

#include "serialization/serializeable.h"

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QUrl>

class PersistenceHandlerPrivate;
class Workspace;

// Saves, exports, prints or loads one workspace for one URL. The URL picks the backend at
// construction: the scheme "print" prints; a file URL picks by its suffix in any letter case
// (assay and protocol files, "pdf", "csv"); anything else leaves the handler without a backend and
// error() says why. A handler serves one operation: make it, call save() or load() once,
// read error() on failure, destroy it. Main thread only.
class PersistenceHandler : public QObject
{
    Q_OBJECT

public:
    static const QString FILE_EXT_ASSAY;
    static const QString FILE_EXT_PROTOCOL;

    explicit PersistenceHandler(QUrl url);
    ~PersistenceHandler() override;

    // The last failure's text, already translated; empty when nothing failed.
    QString error() const;
    // Whether the last failure was one of the program's own writes (a full disk, also while
    // a file is unpacked to be read) rather than a fault of the file or the URL.
    bool writeFailed() const;
    // After a successful load: what the file held that could not be loaded (see
    // Persistor::warning), empty when the file was read whole.
    QString warning() const;

public slots:
    // Settles the workspace (Workspace::settleData) and writes it with all of its
    // content (the backend decides what it keeps). A workspace that cannot be
    // settled is not written: a half-judged result never leaves the program.
    bool save(QSharedPointer<Workspace> workspace);
    // A new workspace read from the URL, or null.
    QSharedPointer<Workspace> load();

private:
    Q_DISABLE_COPY(PersistenceHandler)
    PersistenceHandlerPrivate* const d;
    friend class PersistenceHandlerPrivate;
};
