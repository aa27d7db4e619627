// Times saving and loading a workspace with a long kinetic series (1,000
// readouts of a 96-well plate) against a floor measured in the same run: the
// bare unpacking of the same file with libarchive into memory plus the JSON
// parse of every JSON entry, which any loader of the file has to do. Floor and
// program take turns; the medians are compared.
//
// A second file is an assay as the program makes one with a series of 209
// readouts whose readings are all stored as text (20,064 of them): each is
// named as damage, and the load mends what it names. It is timed the same way,
// against the floor of its own file.
//
//   bench_workspacefile [readouts] [repetitions]
//
// A third figure is what a setting changed in an assay of as many readouts costs until the
// workspace says it holds unsaved work, against serializing the whole assay as a save does.
//
// The last lines read "ratio load <load/floor>", "ratio setting-changed <change/serialized>",
// "ratio damaged-text <load/floor>",
// "figure save-ms <median>" and "figure damaged-text-ms <median>".

#include "evaluation/evaluationvisibility.h"
#include "persistence/persistencehandler.h"
#include "startup.h"

#include "largeworkspace.h"
#include "storedworkspace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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

// Readouts of the damaged file: together just over 20,000 readings.
constexpr int DamagedReadouts = 209;

// The assay of the stored-file tests measured `readouts` times, saved, with every reading of
// every readout stored as text, written to path; false when that failed.
bool writeReadingsAsText(const QString& path, const QString& workRoot, int readouts)
{
    const auto workspace = persistencetest::quantitativeWorkspace();
    const auto plate = workspace->plates()->first();
    const auto first = plate->measurements()->measurements().first();
    for (int readout = 1; readout < readouts; ++readout) {
        plate->measurements()->append(new_shared<Measurement>(
            first->values(), first->timestamp().addSecs(30 * readout), first->method(), first->unit()));
    }
    persistencetest::SavedAssay assay;
    if (!assay.save(workspace, workRoot)) {
        return false;
    }
    QJsonValue stored = assay.stored;
    const bool changed = persistencetest::changeContentIn(
        stored, QStringLiteral("com.zelvat.ostrel.MeasurementModel"), [](const QJsonValue& content) {
            QJsonArray series = content.toArray();
            for (int i = 0; i < series.size(); ++i) {
                QJsonObject readout = series.at(i).toObject();
                QJsonObject values = readout.value(QStringLiteral("content")).toObject();
                QJsonArray texts;
                for (const QJsonValue& value : values.value(QStringLiteral("data")).toArray()) {
                    texts.append(QString::number(value.toDouble()));
                }
                values.insert(QStringLiteral("data"), texts);
                readout.insert(QStringLiteral("content"), values);
                series.replace(i, readout);
            }
            return QJsonValue(series);
        });
    QMap<QString, QByteArray> files = assay.files();
    files.insert(QStringLiteral("workspace.json"),
                 QJsonDocument(stored.toObject()).toJson(QJsonDocument::Compact));
    const QByteArray archive = persistencetest::archiveOfFolder(files, workRoot);
    return changed && !archive.isEmpty() && persistencetest::writeAll(path, archive);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    const int readouts = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;
    const int repetitions = argc > 2 ? std::max(3, atoi(argv[2])) : 9;
    registerApplicationTypes();
    // The damaged file's loads log what they name, as the program's do: the lines are made and
    // timed, but not shown among the figures.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("series.qella"));
    const auto workspace = largeworkspace::kineticWorkspace(readouts, QStringLiteral("bench"));

    const QString damaged = folder.filePath(QStringLiteral("readings-as-text.qella"));
    if (!writeReadingsAsText(damaged, folder.path(), DamagedReadouts)) {
        std::fprintf(stderr, "the file of readings stored as text could not be written\n");
        return 1;
    }

    std::vector<double> save, load, floor, damagedLoad, damagedFloor;
    int intact = 0;
    int parsed = 0;
    int damagedReadouts = 0;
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

        clock.restart();
        bareUnzipAndParse(damaged);
        damagedFloor.push_back(clock.nsecsElapsed() / 1e6);

        clock.restart();
        {
            PersistenceHandler handler(QUrl::fromLocalFile(damaged));
            const auto loaded = handler.load();
            damagedReadouts = loaded && !handler.warning().isEmpty()
                                  ? loaded->plates()->first()->measurements()->rowCount()
                                  : 0;
        }
        damagedLoad.push_back(clock.nsecsElapsed() / 1e6);
    }
    if (damagedReadouts != DamagedReadouts) {
        std::fprintf(stderr, "read back %d of %d readouts with readings as text, or without a warning\n",
                     damagedReadouts, DamagedReadouts);
        return 1;
    }
    if (intact != readouts || parsed == 0) {
        std::fprintf(stderr, "read back %d of %d readouts, %d JSON entries\n", intact, readouts, parsed);
        return 1;
    }

    // A setting changed in an assay with the series' readouts: what it costs until the workspace
    // says it holds unsaved work, against serializing the whole workspace, as a save begins.
    const auto assay = persistencetest::quantitativeWorkspace();
    {
        const auto plate = assay->plates()->first();
        const auto first = plate->measurements()->measurements().first();
        for (int readout = 1; readout < readouts; ++readout) {
            plate->measurements()->append(new_shared<Measurement>(
                first->values(), first->timestamp().addSecs(30 * readout), first->method(), first->unit()));
        }
    }
    const auto visibility = assay->item<Evaluation>()->visibility();
    assay->setDirty(false);
    std::vector<double> change, whole;
    for (int round = 0; round < repetitions; ++round) {
        QElapsedTimer clock;
        clock.start();
        const QJsonValue serialized = assay->serialize(Serializeable::AllContent);
        whole.push_back(clock.nsecsElapsed() / 1e6);
        if (serialized.isUndefined()) {
            return 1;
        }

        clock.restart();
        visibility->setPredefinedCurve(!visibility->predefinedCurve());
        const bool unsaved = assay->isDirty();
        change.push_back(clock.nsecsElapsed() / 1e6);
        if (!unsaved) {
            std::fprintf(stderr, "a setting changed is not unsaved work\n");
            return 1;
        }
        assay->setDirty(false);
    }

    std::printf("workspace of %d readouts, file of %lld bytes, %d JSON entries, %d repetitions\n", readouts,
                QFileInfo(path).size(), parsed, repetitions);
    std::printf("save   median %8.1f ms\n", median(save));
    std::printf("load   median %8.1f ms\n", median(load));
    std::printf("floor  median %8.1f ms (bare unzip + JSON parse)\n", median(floor));
    std::printf("assay of %d readouts, %d readings stored as text, file of %lld bytes\n", DamagedReadouts,
                DamagedReadouts * Measurement::MaximumValues, QFileInfo(damaged).size());
    std::printf("damaged-text  median %8.1f ms\n", median(damagedLoad));
    std::printf("damaged-floor median %8.1f ms (bare unzip + JSON parse)\n", median(damagedFloor));
    std::printf("setting-changed median %8.2f ms (until the workspace says it holds unsaved work)\n",
                median(change));
    std::printf("serialized      median %8.2f ms (the whole assay of %d readouts, as a save begins)\n",
                median(whole), readouts);
    std::printf("ratio load %.2f\n", median(load) / std::max(1e-3, median(floor)));
    std::printf("ratio setting-changed %.3f\n", median(change) / std::max(1e-3, median(whole)));
    std::printf("ratio damaged-text %.2f\n", median(damagedLoad) / std::max(1e-3, median(damagedFloor)));
    std::printf("figure save-ms %.1f\n", median(save));
    std::printf("figure damaged-text-ms %.1f\n", median(damagedLoad));
    return 0;
}
