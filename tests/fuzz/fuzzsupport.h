#pragma once

// Shared pieces of the libFuzzer targets: quiet logging and the seeds a target
// writes from the tests' fixtures when scripts/fuzz.sh asks for them.

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QString>

namespace qel {
namespace fuzz {

// Every rejected input logs a few lines; they would slow the run down and
// bury libFuzzer's own report.
inline void quietLogging()
{
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
}

// Objects handed to deleteLater() while an input was read are deleted only by
// an event loop, which a fuzz run never enters: delete them after each input.
inline void deleteDeferred()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The folder the run wants seeds in (QEL_FUZZ_SEEDS), or empty.
inline QString seedFolder()
{
    return qEnvironmentVariable("QEL_FUZZ_SEEDS");
}

// Writes one seed, named by its content, into the seed folder if there is one.
inline void writeSeed(QByteArray const& input)
{
    QString const folder = seedFolder();
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') +
               QString::fromLatin1(QCryptographicHash::hash(input, QCryptographicHash::Sha1).toHex()));
    if (file.open(QIODevice::WriteOnly))
        file.write(input);
}

// The application object a target needs, made once. It gets the program's name
// only: libFuzzer's options are no program options.
template<typename Application>
Application& application()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static Application instance(argc, argv);
    return instance;
}

} // namespace fuzz
} // namespace qel
