#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

// The folders in which workspace files are packed and unpacked.
//
// They all lie below one folder of the program's own in the system's temporary
// location, named after the process that made them, so that a folder left by a
// killed process (an interrupted save, the unpacked content of a large file) can
// be told apart from one still in use and removed at the next start. The name holds the
// process's start time beside its id, since ids are reused.
class TemporaryFolders
{
public:
    // The program's folder: "<temp>/<application name>-<user id>", private to the user.
    // Empty when it cannot be made or is not safely ours (then the system's temporary
    // location is used directly).
    static QString root();

    // A new, uniquely named folder below root(), removed when the object is destroyed.
    static std::unique_ptr<QTemporaryDir> create();

    // The folder to name to the user for folder: the system's temporary location for
    // root() and every folder below it (the user can free that, not the program's own
    // folders), folder itself otherwise.
    static QString shownFolder(const QString& folder);

    // Removes the folders below root() whose process no longer runs; returns how many.
    static int removeStale();

    // At the end of a run: removes root() when nothing is left in it (the folders of
    // another run keep it), so that a run leaves nothing behind in the temporary location.
    static void removeRootIfEmpty();
};
