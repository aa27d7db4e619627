/*
 * Saves workspaces built in memory through PersistenceHandler and checks the CSV files it writes.
 * Each file is compared byte for byte with a fixture, then read back by Python's csv module so row
 * widths and chosen fields can be checked. Helpers build an endpoint, a kinetic and a two-slot
 * workspace. setDialect must run before each save, because the default locale and the shared
 * CsvOptions in force at that moment decide separators and decimals. Further tests cover a full
 * 96-well plate, slot files that cannot be written, slot names that look like paths, a write that
 * fails partway, a null workspace and loading.
 */
#include "tst_csvexport.h"

#include "csvoptions.h"
#include "data/datamodel.h"
#include "data/dataroles.h"
#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "data/platewelldata.h"
#include "ostrelcontext.h"
#include "persistence/persistencehandler.h"
#include "serialization/factories.h"
#include "tables/compoundtablefunctorcolumn.h"
#include "tables/compoundtablemodel.h"
#include "testsourcedir.h"
#include "testtime.h"
#include "workflows/protocolheader.h"
#include "workflows/resultheader.h"
#include "workflows/tabulardisplay.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <limits>

namespace {

// The OD unit gives an absorbance readout and any other unit a luminescence one. The default time
// is the moment the endpoint metadata below records as its start.
QSharedPointer<Measurement> measurementOf(const QList<double>& values, Measurement::Unit unit,
                                          const QDateTime& time = QDateTime(QDate(2024, 3, 5),
                                                                            QTime(14, 5, 9)))
{
    return new_shared<Measurement>(
        values, time, unit == Measurement::OD ? Measurement::Absorbance : Measurement::Luminescence, unit);
}

// The functor is called with a row and a role, so a column holds no cell data of its own.
QSharedPointer<CompoundTableFunctorColumn> column(const QString& title,
                                                  CompoundTableFunctorColumn::Functor cells)
{
    auto result = QSharedPointer<CompoundTableFunctorColumn>::create();
    result->setTitle(title);
    result->setFunctor(std::move(cells));
    return result;
}

// A result table of two samples whose cells are what the tables show under the current
// locale: a number with group separators, a number with trailing zeros, a concentration
// above the display limit, a placeholder, a two-line well list and a hidden column.
QSharedPointer<CompoundTableModel> resultTable()
{
    auto table = QSharedPointer<CompoundTableModel>::create();
    // Returns a functor that gives first for row 0 and second for every other row, and an empty
    // QVariant for any role but display.
    const auto text = [](const QString& first, const QString& second) {
        return [first, second](int row, int role) -> QVariant {
            if (role != Qt::DisplayRole) {
                return QVariant();
            }
            return row == 0 ? first : second;
        };
    };
    table->appendColumn(column(QStringLiteral("#"), text(QStringLiteral("1"), QStringLiteral("2"))));
    table->appendColumn(
        column(QStringLiteral("Name"), text(QStringLiteral("Sample, one"), QStringLiteral("Plain"))));
    table->appendColumn(
        column(QStringLiteral("Wells"), text(QStringLiteral("A1\nB2"), QStringLiteral("A2"))));
    // The numbers are shown in the locale of the moment the table is read.
    table->appendColumn(column(QStringLiteral("Mean"), [](int row, int role) -> QVariant {
        if (role != Qt::DisplayRole) {
            return QVariant();
        }
        // Under en_US this gives "1,234.5" and "0.120", with a group separator and a trailing
        // zero. Under de_DE it gives "1.234,5" and "0,120". Field 15:3 checks the second row's
        // value in both dialects.
        return row == 0 ? QLocale().toString(1234.5, 'f', 1) : QLocale().toString(0.12, 'f', 3);
    }));
    auto hidden = column(QStringLiteral("%B0"), text(QStringLiteral("50"), QStringLiteral("60")));
    hidden->setVisible(false);
    table->appendColumn(hidden);
    table->appendColumn(column(QStringLiteral("Conc."), [](int row, int role) -> QVariant {
        if (role != Qt::DisplayRole) {
            return QVariant();
        }
        // Row 0 becomes ">15.0" under en_US and ">15,0" under de_DE, as field 13:4 expects. Row 1
        // is the placeholder "---".
        return row == 0 ? QLatin1Char('>') + QLocale().toString(15.0, 'f', 1) : QStringLiteral("---");
    }));
    table->setRowCount(2);
    return table;
}

// An endpoint absorbance readout on a 2 x 3 plate with named samples, a result table, a
// protocol header and readout metadata.
QSharedPointer<Workspace> endpointWorkspace()
{
    auto workspace = new_shared<Workspace>();
    workspace->setName(QStringLiteral("Run 7"));
    // Six wells, so the readout below needs exactly six values.
    auto plate = plateOf(2, 3);
    plate->startMeasurements();
    // Absorbance values are written with three decimals, so 1234.5678 is expected as "1234.568" at
    // field 1:2. NaN and both infinities exercise the special texts that measuredValues checks.
    plate->measurements()->append(
        measurementOf({0.12345, 1234.5678, NaN, Infinity, -Infinity, 2.5}, Measurement::OD));
    plate->setCurrentMeasurementIndex(0);
    auto samples = new_shared<DataModel>(DataModel::Unknown);
    const auto layout = plate->layout();
    // The first argument runs over wells 0 to 5 and the last over the three sample rows named
    // below. Wells 0 and 4 share row 0, and wells 2 and 5 are never assigned.
    layout->assign(0, samples, 0);
    layout->assign(1, samples, 1);
    layout->assign(3, samples, 2);
    layout->assign(4, samples, 0);
    // A comma, double quotes and a newline in the names force quoting. Python's strict reader must
    // return them whole at fields 7:1, 7:2 and 8:1, that is A1, A2 and B1 of the names grid.
    samples->setData(samples->index(0, 0), QStringLiteral("Sample, one"), DataRoles::LongNameRole);
    samples->setData(samples->index(1, 0), QStringLiteral("He said \"hi\""), DataRoles::LongNameRole);
    samples->setData(samples->index(2, 0), QStringLiteral("two\nlines"), DataRoles::LongNameRole);
    workspace->addPlate(plate);

    const auto display = appendWorkspaceItem<TabularDisplay>(workspace);
    display->setModel(resultTable());
    const auto protocol = appendWorkspaceItem<ProtocolHeader>(workspace);
    protocol->setProtocolName(QStringLiteral("Elisa kit"));
    const auto result = appendWorkspaceItem<ResultHeader>(workspace);
    // The keys pass through MetadataCatalogue, so field 21:0 expects the translated label and 22:1
    // the serial value.
    result->recordState({{QStringLiteral("measurement-started"), QStringLiteral("Thu Mar 5 14:05:09 2024")},
                         {QStringLiteral("device-serial"), QStringLiteral("K96-0042")}});
    return workspace;
}

// Three luminescence readouts of a 2 x 2 plate, 0, 90 and 185 seconds after the series began.
QSharedPointer<Workspace> kineticWorkspace()
{
    auto workspace = new_shared<Workspace>();
    workspace->setWorkflowType(Workspace::Kinetic);
    auto plate = plateOf(2, 2);
    plate->startMeasurements();
    const QDateTime start(QDate(2024, 3, 5), QTime(14, 0, 0));
    // With this start, the readout times below give offsets of 0, 90 and 185 seconds, and field
    // 3:0 expects 185.
    plate->measurements()->setStartTime(start);
    // Each row of the series reads time, A1, A2, B1, B2. 12345.6 is written as "12346" (field 1:1)
    // and NaN as an empty field (1:3).
    plate->measurements()->append(measurementOf({12345.6, 0.4, NaN, 100}, Measurement::RLU, start));
    // 1e6 at B2 of the second readout is expected as "1000000" at field 2:4, with no exponent and
    // no group separator.
    plate->measurements()->append(measurementOf({12400.2, 1.6, 7, 1e6}, Measurement::RLU, start.addSecs(90)));
    // -3.7 at B1 rounds to "-4", which the de_DE row checks at field 3:3.
    plate->measurements()->append(
        measurementOf({12500, 2.4, -3.7, 250.7}, Measurement::RLU, start.addSecs(185)));
    // The last of the three readouts is current; its grid follows the series, with the sample name
    // at field 8:1.
    plate->setCurrentMeasurementIndex(2);
    auto samples = new_shared<DataModel>(DataModel::Unknown);
    plate->layout()->assign(0, samples, 0);
    samples->setData(samples->index(0, 0), QStringLiteral("Calibrator"), DataRoles::LongNameRole);
    workspace->addPlate(plate);
    return workspace;
}

// Two slots, one absorbance readout each.
QSharedPointer<Workspace> twoSlotWorkspace()
{
    auto workspace = new_shared<Workspace>();
    auto plate = plateOf(2, 2);
    // goldenFiles expects one file per slot, named after the given path with the slot name
    // appended: run.csv gives runA.csv and runB.csv.
    plate->startMeasurementsForSlots({QStringLiteral("A"), QStringLiteral("B")});
    plate->measurementsForSlot(QStringLiteral("A"))
        ->append(measurementOf({0.1, 0.2, 0.3, 0.4}, Measurement::OD));
    plate->measurementsForSlot(QStringLiteral("B"))->append(measurementOf({1, 2, 3, -0.25}, Measurement::OD));
    // B is the last slot. goldenFiles checks afterwards that the workspace still reports the last
    // slot as current.
    plate->setCurrentMeasurementSlot(QStringLiteral("B"));
    plate->setCurrentMeasurementIndex(0);
    workspace->addPlate(plate);
    return workspace;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array, which compares unequal to any non-empty
    // fixture.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray golden(const QString& name)
{
    // QEL_TEST_SOURCE_DIR is a string literal, joined at compile time to the fixture folder path.
    return readAll(QStringLiteral(QEL_TEST_SOURCE_DIR "/fixtures/csv/") + name);
}

// The file as Python's csv module reads it with the delimiter: one list of fields per row.
QJsonArray parsedByPython(const QString& path, QChar delimiter)
{
    // strict=True makes the reader raise on bad quoting. The interpreter then exits non-zero and
    // the function returns an empty array.
    static const char* script = "import csv, json, sys\n"
                                "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                "    rows = list(csv.reader(f, delimiter=sys.argv[2], strict=True))\n"
                                "print(json.dumps(rows))\n";
    QProcess python;
    // Debian's interpreter: another one may come first on the path.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(script), path, QString(delimiter)});
    // A timeout or failure logs stderr and yields an empty array, so the width comparison in the
    // caller then fails.
    if (!python.waitForFinished(qel::test::waitBound()) || python.exitCode() != 0) {
        qWarning() << "python:" << python.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

// Joins field counts per row, so [["a","b"],[]] gives "2,0". Empty lines come back as rows with no
// fields.
QString rowWidths(const QJsonArray& rows)
{
    QStringList widths;
    for (const auto& row : rows) {
        widths.append(QString::number(row.toArray().size()));
    }
    return widths.join(QLatin1Char(','));
}

} // namespace

void TestCsvExport::initTestCase()
{
    // Test mode moves the settings and standard paths to a test location, so the clear below does
    // not touch the user's settings.
    QStandardPaths::setTestModeEnabled(true);
    QSettings().clear();
    // The context is created up front, because setDialect reads its CsvOptions.
    OstrelContext::instance();
    Serializeable::registerBuiltinTypes();
    // Without this translator, the metadata ids would not turn into the labels the fixtures
    // contain.
    QCoreApplication::installTranslator(&m_catalogue);
    QVERIFY(m_dir.isValid());
}

void TestCsvExport::init()
{
    // Each test starts in en_US with options taken from the locale; a test that needs another
    // dialect calls setDialect itself.
    setDialect(QStringLiteral("en_US"), false);
}

void TestCsvExport::cleanupTestCase()
{
    QCoreApplication::removeTranslator(&m_catalogue);
    // Leaves the process default locale as init sets it.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

void TestCsvExport::setDialect(const QString& locale, bool custom, QChar decimalPoint,
                               const QString& delimiter)
{
    // The default locale is what QLocale() in the table functors and the export read.
    QLocale::setDefault(QLocale(locale));
    CsvOptions* options = OstrelContext::instance()->csvOptions();
    options->setCustomCsv(custom);
    if (custom) {
        // The delimiter first: a decimal point equal to the delimiter in force is refused.
        options->setDelimiter(delimiter);
        options->setDecimalPoint(decimalPoint);
    }
}

QString TestCsvExport::exportTo(const QSharedPointer<Workspace>& workspace, const QString& name,
                                bool expectSuccess)
{
    const QString path = m_dir.filePath(name);
    PersistenceHandler handler(QUrl::fromLocalFile(path));
    const bool saved = handler.save(workspace);
    // A result other than the expected one is logged with the handler's error and returns an empty
    // path, which callers test with isEmpty.
    if (saved != expectSuccess) {
        qWarning() << "save gave" << saved << handler.error();
        return QString();
    }
    return path;
}

void TestCsvExport::goldenFiles_data()
{
    QTest::addColumn<QSharedPointer<Workspace>>("workspace");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<QChar>("decimalPoint");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QStringList>("files");  // written, and their golden files
    QTest::addColumn<QChar>("separator");    // what a reader splits the fields at
    QTest::addColumn<QString>("widths");     // fields per row as Python reads the first file
    QTest::addColumn<QStringList>("fields"); // row:column=text of the first file

    // One entry per row. The 4-field rows are the two 2 x 3 grids with their row label column, and
    // each run of three zeros is the empty lines between sections. The 2-field rows at the end are
    // label and value pairs, such as row 21.
    const QString endpointWidths = QStringLiteral("4,4,4,0,0,0,4,4,4,0,0,0,5,7,7,7,0,0,0,2,2,2,2,0,0,0");
    // Rows 7 and 8 belong to the names grid. A1, A2 and B1 hold the names of wells 0, 1 and 3.
    const QStringList endpointFields{QStringLiteral("7:1=Sample, one"), QStringLiteral("7:2=He said \"hi\""),
                                     QStringLiteral("8:1=two\nlines"), QStringLiteral("13:1=Sample, one"),
                                     QStringLiteral("22:1=K96-0042")};
    // Options follow the locale: en_US reads with a comma and de_DE, below, with a semicolon.
    QTest::newRow("endpoint, en") << endpointWorkspace() << "en_US" << false << QChar() << QString()
                                  << QStringList{"endpoint.csv", "endpoint_en.csv"} << QChar(',')
                                  << endpointWidths
                                  << (endpointFields + QStringList{"1:2=1234.568", "15:3=0.120"});
    QTest::newRow("endpoint, de") << endpointWorkspace() << "de_DE" << false << QChar() << QString()
                                  << QStringList{"endpoint.csv", "endpoint_de.csv"} << QChar(';')
                                  << endpointWidths
                                  << (endpointFields +
                                      QStringList{"1:2=1234,568", "15:3=0,120", "13:4=>15,0"});
    // Custom options with delimiter ";" and decimal point ",". A1's 0.12345 is written "0,123" at
    // field 1:1, while the table cell keeps ">15.0" at field 13:4.
    QTest::newRow("endpoint, en, custom")
        << endpointWorkspace() << "en_US" << true << QChar(',') << ";"
        << QStringList{"endpoint.csv", "endpoint_en_custom.csv"} << QChar(';') << endpointWidths
        << (endpointFields + QStringList{"1:1=0,123", "13:4=>15.0"});
    // With an empty custom delimiter the file is read at spaces. The metadata label, which itself
    // contains spaces, must still come back as one field, so the export has to quote it.
    QTest::newRow("endpoint, custom, no delimiter")
        << endpointWorkspace() << "en_US" << true << QChar('.') << ""
        << QStringList{"endpoint.csv", "endpoint_en_space.csv"} << QChar(' ') << endpointWidths
        << (endpointFields + QStringList{"21:0=Measurement started at", "21:1=Thu Mar 5 14:05:09 2024"});
    // A header and three readouts of five fields each (time plus four wells), then a 2 x 2 names
    // grid with a label column.
    const QString kineticWidths = QStringLiteral("5,5,5,5,0,0,0,3,3,3,0,0,0,0,0,0");
    QTest::newRow("kinetic, en") << kineticWorkspace() << "en_US" << false << QChar() << QString()
                                 << QStringList{"kinetic.csv", "kinetic_en.csv"} << QChar(',')
                                 << kineticWidths
                                 << QStringList{"0:4=B2", "3:0=185", "1:1=12346", "1:3=", "8:1=Calibrator"};
    QTest::newRow("kinetic, de") << kineticWorkspace() << "de_DE" << false << QChar() << QString()
                                 << QStringList{"kinetic.csv", "kinetic_de.csv"} << QChar(';')
                                 << kineticWidths << QStringList{"2:4=1000000", "3:3=-4"};
    // The empty second entry marks that run.csv itself is not written. The remaining entries pair
    // each slot file with its fixture, and the widths are those of runA.csv.
    QTest::newRow("two slots") << twoSlotWorkspace() << "en_US" << false << QChar() << QString()
                               << QStringList{"run.csv",     "",         "runA.csv",
                                              "slots_A.csv", "runB.csv", "slots_B.csv"}
                               << QChar(',') << QStringLiteral("3,3,3,0,0,0,3,3,3,0,0,0,0,0,0")
                               << QStringList();
}

void TestCsvExport::goldenFiles()
{
    QFETCH(QSharedPointer<Workspace>, workspace);
    QFETCH(QString, locale);
    QFETCH(bool, custom);
    QFETCH(QChar, decimalPoint);
    QFETCH(QString, delimiter);
    QFETCH(QStringList, files);
    QFETCH(QChar, separator);
    QFETCH(QString, widths);
    QFETCH(QStringList, fields);

    setDialect(locale, custom, decimalPoint, delimiter);
    // One folder per data row, so the file count of one row never includes another row's files.
    const QString target = QDir(m_dir.path()).filePath(QTest::currentDataTag()).replace(' ', '_');
    QVERIFY(QDir().mkpath(target));
    PersistenceHandler handler(QUrl::fromLocalFile(QDir(target).filePath(files.first())));
    QVERIFY2(handler.save(workspace), qPrintable(handler.error()));

    // The first pair names the path given; with several slots the files follow in pairs.
    const int first = files.at(1).isEmpty() ? 2 : 0;
    // Two slots give (6 - 2) / 2 = 2 files; every other row gives (2 - 0) / 2 = 1 file.
    QCOMPARE(QDir(target).entryList(QDir::Files).size(), (files.size() - first) / 2);
    for (int i = first; i < files.size(); i += 2) {
        const QString written = QDir(target).filePath(files.at(i));
        QCOMPARE(QString::fromUtf8(readAll(written)), QString::fromUtf8(golden(files.at(i + 1))));
    }

    // Python reads back only the first written file.
    const QJsonArray rows = parsedByPython(QDir(target).filePath(files.at(first)), separator);
    QCOMPARE(rowWidths(rows), widths);
    for (const QString& field : fields) {
        // The pattern splits "row:column=text". DotMatchesEverything lets the text hold a newline,
        // as "8:1=two\nlines" needs.
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("(\\d+):(\\d+)=(.*)$"),
                               QRegularExpression::DotMatchesEverythingOption)
                .match(field);
        QVERIFY(match.hasMatch());
        const QJsonArray row = rows.at(match.captured(1).toInt()).toArray();
        QCOMPARE(row.at(match.captured(2).toInt()).toString(), match.captured(3));
    }
    // The working copy switched slots; the workspace's own plate did not.
    QCOMPARE(workspace->plates()->first()->currentMeasurementSlot(),
             workspace->plates()->first()->slotNames().size() - 1);
}

void TestCsvExport::fullPlateShape()
{
    // A whole plate of luminescence values in a locale that groups digits.
    setDialect(QStringLiteral("de_DE"), false);
    auto workspace = new_shared<Workspace>();
    auto plate = plateOf(8, 12);
    plate->startMeasurements();
    QList<double> values;
    // Well n holds n * 1000.4: well 1 is 1000.4 and well 95 is 95038. Both are written without
    // decimals and without de_DE's group separator.
    for (int well = 0; well < 96; ++well) {
        values.append(well * 1000.4);
    }
    plate->measurements()->append(measurementOf(values, Measurement::RLU));
    plate->setCurrentMeasurementIndex(0);
    workspace->addPlate(plate);
    const QString file = exportTo(workspace, QStringLiteral("plate.csv"));
    QVERIFY(!file.isEmpty());

    const QJsonArray rows = parsedByPython(file, QLatin1Char(';'));
    // 2 * (9 + 3) + 3 = 27 rows: two sections of a header, 8 plate rows and 3 empty lines each,
    // then three more rows.
    QCOMPARE(rows.size(), 2 * (9 + 3) + 3);
    for (int section = 0; section < 2; ++section) {
        // Sections begin at rows 0 and 12. A header has 13 fields: an empty corner, then column
        // numbers 1 to 12.
        const QJsonArray header = rows.at(section * 12).toArray();
        QCOMPARE(header.size(), 13);
        QCOMPARE(header.at(0).toString(), QString());
        QCOMPARE(header.at(12).toString(), QStringLiteral("12"));
        for (int r = 1; r <= 8; ++r) {
            const QJsonArray row = rows.at(section * 12 + r).toArray();
            QCOMPARE(row.size(), 13);
            // Plate rows are labelled A to H in order.
            QCOMPARE(row.at(0).toString(), QString(QChar('A' + r - 1)));
        }
    }
    // Row 1, field 2 is A2 (well 1, 1000.4 written as "1000"). Row 8, field 12 is H12 (well 95,
    // "95038").
    QCOMPARE(rows.at(1).toArray().at(2).toString(), QStringLiteral("1000"));
    QCOMPARE(rows.at(8).toArray().at(12).toString(), QStringLiteral("95038"));
}

void TestCsvExport::slotFileThatCannotBeWritten()
{
    // The second slot's file name is taken by a folder: the first file stays, the export fails.
    const QString folder = m_dir.filePath(QStringLiteral("blocked"));
    // A directory named runB.csv occupies the second slot's file name.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/runB.csv")));
    PersistenceHandler handler(QUrl::fromLocalFile(folder + QStringLiteral("/run.csv")));
    // Each expected warning is declared ahead of time; a declared message that never arrives fails
    // the test.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("Error writing to file:.*runB.csv")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Failed to write to")));
    QVERIFY(!handler.save(twoSlotWorkspace()));
    // The error names the folder and the system's error text.
    QCOMPARE(handler.error(), QStringLiteral("Writing in the folder %1 failed: Is a directory").arg(folder));
    // runA.csv, written before runB.csv failed, stays and matches its fixture.
    QCOMPARE(readAll(folder + QStringLiteral("/runA.csv")), golden(QStringLiteral("slots_A.csv")));

    // A folder that does not exist: nothing is written at all.
    PersistenceHandler missing(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("missing/run.csv"))));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("Error writing to file:.*runA.csv")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Failed to write to")));
    QVERIFY(!missing.save(twoSlotWorkspace()));
    QCOMPARE(missing.error(),
             QStringLiteral("The folder %1 does not exist.").arg(m_dir.filePath(QStringLiteral("missing"))));
    // The failed save creates no folder.
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("missing"))));
}

void TestCsvExport::slotNamesStayInTheFolder()
{
    // Slot names come from workspace files: one naming a folder must not move the file.
    const auto workspace = twoSlotWorkspace();
    // The expected listing below shows the slashes turned into underscores and the file kept in
    // inner.
    workspace->plates()->first()->setSlotName(0, QStringLiteral("/../../up"));
    const QString folder = m_dir.filePath(QStringLiteral("slots/inner"));
    QVERIFY(QDir().mkpath(folder));
    PersistenceHandler handler(QUrl::fromLocalFile(folder + QStringLiteral("/run.csv")));
    QVERIFY2(handler.save(workspace), qPrintable(handler.error()));
    QStringList written;
    // Walks the whole slots tree, hidden files included, so a file written elsewhere or left
    // behind would be listed.
    QDirIterator it(m_dir.filePath(QStringLiteral("slots")), QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        written.append(QDir(m_dir.path()).relativeFilePath(it.next()));
    }
    // Sorted, because the iterator's order is not fixed.
    written.sort();
    QCOMPARE(written, (QStringList{QStringLiteral("slots/inner/runB.csv"),
                                   QStringLiteral("slots/inner/run_.._.._up.csv")}));
}

void TestCsvExport::writeErrorKeepsThePreviousFile()
{
    // A file size limit makes writes fail after the file was opened, as a full disk does.
    const QString folder = m_dir.filePath(QStringLiteral("full"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/results.csv");
    {
        QFile previous(path);
        QVERIFY(previous.open(QIODevice::WriteOnly));
        previous.write("previous export\n");
    }
    const auto workspace = endpointWorkspace();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Error writing to file:")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Failed to write to")));
    rlimit original{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &original), 0);
    // With SIGXFSZ ignored, going past the size limit makes the write fail with "File too large"
    // instead of killing the test process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = original;
    // A 64-byte soft limit is far below the endpoint export's size, so the write fails after the
    // file is opened.
    limited.rlim_cur = 64;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    PersistenceHandler handler(QUrl::fromLocalFile(path));
    const bool saved = handler.save(workspace);
    // Restored right after the save and before any check can return early, so later tests write
    // without the limit.
    setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!saved);
    QCOMPARE(handler.error(), QStringLiteral("Writing in the folder %1 failed: File too large").arg(folder));
    // The earlier file keeps its content, so the failed export did not write into it in place.
    QCOMPARE(readAll(path), QByteArray("previous export\n"));
    // No other file, hidden ones included, is left in the folder.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("results.csv")});
}

void TestCsvExport::nullWorkspaceAndReading()
{
    PersistenceHandler handler(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("null.csv"))));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("Workspace is nullptr$")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Failed to write to")));
    // A null workspace fails with a critical message, leaves the error text empty and creates no
    // file.
    QVERIFY(!handler.save(nullptr));
    QCOMPARE(handler.error(), QString());
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("null.csv"))));

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("CsvExporter cannot read files, only write.$")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Failed to read workspace from")));
    // Loading fails, since the handler's CSV path only writes.
    QVERIFY(!handler.load());
    QCOMPARE(handler.error(), QStringLiteral("Unsupported file type: csv"));
}

QTEST_MAIN(TestCsvExport)
