#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>

// Names of the files an automatic export writes: the workspace's name and the
// date and time, in the chosen folder, never overwriting a file. The folder and
// the name come from workspace files, so both are checked: the name is reduced
// to one path component and the result must lie in the folder.
class AutoExportFile
{
public:
    // "<folder>/<name> <yyyy-MM-dd hh-mm-ss>" (no blank without a name). Empty,
    // with `error` set, when the folder is not an absolute local folder or the
    // result would lie outside it.
    static QString baseName(const QUrl& folder, const QString& workspaceName, const QDateTime& now,
                            QString* error = nullptr);
    // The name with one path component: separators and control characters become "_".
    static QString safeComponent(const QString& name);
    // base + suffix, or "base (n)" + suffix with the first n = 1, 2, ... that
    // names no existing file; empty when none is free.
    static QString uniqueName(const QString& base, const QString& suffix);
};
