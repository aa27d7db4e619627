// Times saving and loading a workspace with a long kinetic series (1,000
// readouts of a 96-well plate) against a floor measured in the same run: the
// bare unpacking of the same file with libarchive into memory plus the JSON
// parse of every JSON entry, which any loader of the file has to do. Floor and
// program take turns; the medians are compared.
//
//   bench_workspacefile [readouts] [repetitions]
//
// The last lines read "ratio load <load/floor>" and "figure save-ms <median>".

#include "persistence/persistencehandler.h"
#include "startup.h"

#include "largeworkspace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QUrl>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Unpacks every entry into memory and parses the JSON ones; the number of parsed entries.
int bareUnzipAndParse(const QString& path)
{
    archive* handle = archive_read_new();
    archive_read_support_format_zip(handle);
    int parsed = 0;
    if (archive_read_open_filename(handle, QFile::encodeName(path).constData(), 1 << 16) == ARCHIVE_OK) {
        archive_entry* entry = nullptr;
        while (archive_read_next_header(handle, &entry) == ARCHIVE_OK) {
            QByteArray content(int(archive_entry_size(entry)), Qt::Uninitialized);
            if (archive_read_data(handle, content.data(), size_t(content.size())) != content.size()) {
                break;
            }
            if (QByteArray(archive_entry_pathname(entry)).endsWith(".json")) {
                parsed += QJsonDocument::fromJson(content).isNull() ? 0 : 1;
            }
        }
    }
    archive_read_free(handle);
    return parsed;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    const int readouts = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;
    const int repetitions = argc > 2 ? std::max(3, atoi(argv[2])) : 9;
    registerApplicationTypes();

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("series.qella"));
    const auto workspace = largeworkspace::kineticWorkspace(readouts, QStringLiteral("bench"));

    std::vector<double> save, load, floor;
    int intact = 0;
    int parsed = 0;
    for (int round = 0; round < repetitions; ++round) {
        QElapsedTimer clock;
        clock.start();
        {
            PersistenceHandler handler(QUrl::fromLocalFile(path));
            if (!handler.save(workspace)) {
                std::fprintf(stderr, "save failed: %s\n", qPrintable(handler.error()));
                return 1;
            }
        }
        save.push_back(clock.nsecsElapsed() / 1e6);

        clock.restart();
        parsed = bareUnzipAndParse(path);
        floor.push_back(clock.nsecsElapsed() / 1e6);

        clock.restart();
        {
            PersistenceHandler handler(QUrl::fromLocalFile(path));
            const auto loaded = handler.load();
            intact = largeworkspace::intactReadouts(loaded);
        }
        load.push_back(clock.nsecsElapsed() / 1e6);
    }
    if (intact != readouts || parsed == 0) {
        std::fprintf(stderr, "read back %d of %d readouts, %d JSON entries\n", intact, readouts, parsed);
        return 1;
    }
    std::printf("workspace of %d readouts, file of %lld bytes, %d JSON entries, %d repetitions\n", readouts,
                QFileInfo(path).size(), parsed, repetitions);
    std::printf("save   median %8.1f ms\n", median(save));
    std::printf("load   median %8.1f ms\n", median(load));
    std::printf("floor  median %8.1f ms (bare unzip + JSON parse)\n", median(floor));
    std::printf("ratio load %.2f\n", median(load) / std::max(1e-3, median(floor)));
    std::printf("figure save-ms %.1f\n", median(save));
    return 0;
}
