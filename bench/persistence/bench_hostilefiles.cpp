// What crafted workspace files cost the program before it refuses them: a file of nothing but
// opening brackets, a file holding a plate copied as often as the element cap lets it, one
// of 9,673 copies of an assay's plate, each object of each copy under a uuid of its own, so that
// the file is large too (about 1.8 MB), and one of 400 data tables of 10,000 rows each (about
// 100 MB of JSON); each small as a file and huge once parsed. Each is loaded against a
// floor measured in the same run, the load of the program's own file of one plate; floor and cases take turns
// and the medians are compared. The peak memory a load adds is read from the kernel's high-water mark, reset
// before each load.
//
//   bench_hostilefiles [repetitions]
//
// The last lines read "ratio <case> <load/floor>", "figure <case>-ms <median>" and
// "figure <case>-peak-mb <median>".

#include "data/datamodel.h"
#include "persistence/jsonelements.h"
#include "persistence/ostrelpersistor.h"
#include "persistence/persistencehandler.h"
#include "persistence/ziphelper.h"
#include "startup.h"

#include "damagedfilesupport.h"
#include "largeworkspace.h"
#include "persistencetestsupport.h"
#include "storedworkspace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace persistencetest;

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// A line of /proc/self/status in kB ("VmRSS", "VmHWM"), or -1.
qint64 statusKb(const QByteArray& name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name + ':')) {
            return line.mid(name.size() + 1).trimmed().split(' ').first().toLongLong();
        }
    }
    return -1;
}

struct Cost
{
    double ms = 0;
    double peakMb = 0;
    bool refused = false;
};

// One load: its time and how far the process's peak resident memory rose above where it was.
Cost load(const QString& path)
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5"); // resets the high-water mark to the current resident size
    }
    clear.close();
    const qint64 before = statusKb("VmRSS");
    QElapsedTimer clock;
    clock.start();
    Cost cost;
    {
        PersistenceHandler handler(QUrl::fromLocalFile(path));
        cost.refused = !handler.load();
    }
    cost.ms = clock.nsecsElapsed() / 1e6;
    cost.peakMb = (statusKb("VmHWM") - before) / 1024.0;
    return cost;
}

// The program's file with its workspace.json replaced.
bool writeWith(const QMap<QString, QByteArray>& own, const QByteArray& workspace, const QString& path,
               const QString& workRoot)
{
    QMap<QString, QByteArray> files = own;
    files.insert(QStringLiteral("workspace.json"), workspace);
    const QByteArray archive = archiveOfFolder(files, workRoot);
    return !archive.isEmpty() && writeAll(path, archive);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    const int repetitions = argc > 1 ? std::max(3, atoi(argv[1])) : 5;
    registerApplicationTypes();

    QTemporaryDir folder;
    const QString own = folder.filePath(QStringLiteral("own.qella"));
    if (!PersistenceHandler(QUrl::fromLocalFile(own))
             .save(largeworkspace::kineticWorkspace(1, QStringLiteral("bench")))) {
        std::fprintf(stderr, "the program's own file could not be saved\n");
        return 1;
    }
    QTemporaryDir unpacked;
    if (!ZipHelper(unpacked.path()).inflate(own)) {
        return 1;
    }
    const QMap<QString, QByteArray> files = snapshot(unpacked.path());
    // An assay as the program makes one: standards, samples and blanks on its plate.
    const QString assay = folder.filePath(QStringLiteral("assay.qella"));
    if (!PersistenceHandler(QUrl::fromLocalFile(assay)).save(quantitativeWorkspace())) {
        std::fprintf(stderr, "the program's assay could not be saved\n");
        return 1;
    }
    QTemporaryDir unpackedAssay;
    if (!ZipHelper(unpackedAssay.path()).inflate(assay)) {
        return 1;
    }
    const QByteArray assayDocument = snapshot(unpackedAssay.path()).value(QStringLiteral("workspace.json"));
    // Just under the elements a stored workspace may hold: the walk before the parse meets
    // every bracket the element count lets through.
    constexpr int Brackets = 16 * 1000 * 1000;
    // As many copies of the plate as the elements a stored workspace may hold leave room for:
    // the most a file can make the reader build.
    const QByteArray ownDocument = files.value(QStringLiteral("workspace.json"));
    const qint64 room = OstrelPersistor::MaximumJsonElements -
                        qel::persistence::jsonElementCount(ownDocument, OstrelPersistor::MaximumJsonElements);
    const int plateCopies =
        int(room / (qel::persistence::jsonElementCount(firstPlateOf(ownDocument), room) + 1));
    // The file of plate copies that was reported, made again: 9,673 copies of an assay's plate.
    constexpr int ReportedCopies = 9673;
    // The reported file of tables: 400 of them, each of as many rows as one table may hold, every
    // row a copy of a row of the assay's.
    constexpr int ReportedTables = 400;
    const QList<QPair<QString, QByteArray>> cases{
        {QStringLiteral("nested"), QByteArray(Brackets, '[')},
        {QStringLiteral("plates"), withPlateCopies(ownDocument, plateCopies, false)},
        {QStringLiteral("assay-plates"), withPlateCopies(assayDocument, ReportedCopies, true)},
        {QStringLiteral("tables"), withTables(assayDocument, ReportedTables, DataModel::MaximumStoredRows)},
    };
    QStringList paths;
    for (const auto& each : cases) {
        paths << folder.filePath(each.first + QStringLiteral(".qella"));
        if (!writeWith(files, each.second, paths.last(), folder.path())) {
            std::fprintf(stderr, "the %s file could not be written\n", qPrintable(each.first));
            return 1;
        }
    }

    std::vector<double> floor;
    std::vector<std::vector<double>> times(size_t(cases.size())), peaks(size_t(cases.size()));
    for (int round = 0; round < repetitions; ++round) {
        const Cost plain = load(own);
        if (plain.refused) {
            std::fprintf(stderr, "the program's own file did not load\n");
            return 1;
        }
        floor.push_back(plain.ms);
        for (int i = 0; i < cases.size(); ++i) {
            const Cost cost = load(paths.at(i));
            if (!cost.refused) {
                std::fprintf(stderr, "the %s file loaded\n", qPrintable(cases.at(i).first));
                return 1;
            }
            times[size_t(i)].push_back(cost.ms);
            peaks[size_t(i)].push_back(cost.peakMb);
        }
    }
    std::printf(
        "nested: %d opening brackets; plates: %d copies of the plate, %d bytes of JSON; "
        "assay-plates: %d copies of an assay's plate, %d bytes of JSON; tables: %d tables of %d rows, "
        "%d bytes of JSON\n",
        Brackets, plateCopies, cases.at(1).second.size(), ReportedCopies, cases.at(2).second.size(),
        ReportedTables, DataModel::MaximumStoredRows, cases.at(3).second.size());
    std::printf("floor        median %8.1f ms (the program's own file of one plate), %d repetitions\n",
                median(floor), repetitions);
    for (int i = 0; i < cases.size(); ++i) {
        std::printf("%-12s median %8.1f ms, peak +%.1f MB, file of %lld bytes\n",
                    qPrintable(cases.at(i).first), median(times[size_t(i)]), median(peaks[size_t(i)]),
                    QFileInfo(paths.at(i)).size());
    }
    for (int i = 0; i < cases.size(); ++i) {
        const QByteArray name = cases.at(i).first.toUtf8();
        std::printf("ratio %s %.2f\n", name.constData(),
                    median(times[size_t(i)]) / std::max(1e-3, median(floor)));
        std::printf("figure %s-ms %.1f\n", name.constData(), median(times[size_t(i)]));
        std::printf("figure %s-peak-mb %.1f\n", name.constData(), median(peaks[size_t(i)]));
    }
    return 0;
}
