#pragma once

// Files and folders of the build or of the sources that a test or benchmark
// uses (the program, a plug-in, fixtures) are given at build time by their
// path from the folder of the program that runs (qel_path_definitions in
// cmake/QelHelpers.cmake): the compile names no checkout's folder, so that a
// clone elsewhere compiles the same and ccache serves it.

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace qel {
namespace test {

// The absolute path of `relative`, taken from the running program's folder.
// Needs no application object: the benchmarks ask before they make one.
inline QString besideProgram(const QString& relative)
{
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return QDir::cleanPath(QFileInfo(program).absolutePath() + QLatin1Char('/') + relative);
}

} // namespace test
} // namespace qel
