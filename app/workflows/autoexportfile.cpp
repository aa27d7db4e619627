/*
 * Builds export file names that avoid existing files. baseName joins the cleaned folder, the
 * reduced workspace name and a timestamp and checks that the result stays in the folder;
 * uniqueName then adds the suffix and, where needed, a counter.
 */
#include "workflows/autoexportfile.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Far above what a folder holds of one second's exports.
constexpr int MaximumUniquifier = 100000;
} // namespace

QString AutoExportFile::safeComponent(const QString& name)
{
    QString result = name;
    for (QChar& c : result) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control) {
            c = QLatin1Char('_');
        }
    }
    // "." and ".." would name the folder itself or its parent; filling keeps the length, so ".."
    // becomes "__".
    if (result == QLatin1String(".") || result == QLatin1String("..")) {
        result.fill(QLatin1Char('_'));
    }
    return result;
}

QString AutoExportFile::baseName(const QUrl& folder, const QString& workspaceName, const QDateTime& now,
                                 QString* error)
{
    const auto fail = [error](const QString& text) {
        if (error) {
            *error = text;
        }
        return QString();
    };
    const QString folderPath = folder.isLocalFile() ? folder.toLocalFile() : QString();
    // An empty folder would put the files into the file system's root.
    if (folderPath.isEmpty() || !QDir::isAbsolutePath(folderPath)) {
        return fail(QStringLiteral("The automatic export folder \"%1\" is not a local folder.")
                        .arg(folder.toString()));
    }
    const QString directory = QDir::cleanPath(QDir(folderPath).absolutePath());
    const QString name = safeComponent(workspaceName);
    // The ISO text loses its "T" and its colons, so a time hh:mm:ss reads hh-mm-ss and the name
    // stays valid on file systems that refuse colons.
    QString stamp = now.toString(Qt::ISODate);
    stamp.replace(QLatin1Char('T'), QLatin1Char(' ')).replace(QLatin1Char(':'), QLatin1Char('-'));
    const QString base = QStringLiteral("%1%2%3%4%5")
                             .arg(directory, QStringLiteral("/"), name,
                                  name.isEmpty() ? QString() : QStringLiteral(" "), stamp);
    // The file's parent folder must be the cleaned folder itself, not one above or below it.
    if (QFileInfo(base).absolutePath() != directory) {
        return fail(QStringLiteral("The automatic export file \"%1\" would lie outside the folder \"%2\".")
                        .arg(base, directory));
    }
    // Success clears an error left by an earlier call, so an empty error means the name can be
    // used.
    if (error) {
        error->clear();
    }
    return QDir::toNativeSeparators(base);
}

QString AutoExportFile::uniqueName(const QString& base, const QString& suffix)
{
    QString candidate = base + suffix;
    // With "base.csv" and "base (1).csv" taken, the loop returns "base (2).csv"; past 100000 tries
    // it gives up with an empty name.
    for (int n = 1; QFileInfo::exists(candidate); ++n) {
        if (n > MaximumUniquifier) {
            return QString();
        }
        candidate = base + QStringLiteral(" (%1)").arg(n) + suffix;
    }
    return candidate;
}
