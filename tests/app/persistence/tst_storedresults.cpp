#include "curves/standardcurve.h"
#include "data/aggregatemodel.h"
#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/dataroles.h"
#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "data/platewelldata.h"
#include "evaluation/evaluation.h"
#include "startup.h"
#include "storedselectors.h"
#include "storedworkspace.h"
#include "tables/compoundtablemodel.h"
#include "workflows/tabulardisplay.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

using namespace persistencetest;

namespace {

// Readings of a luminescence plate: the given wells, the others not read.
void measure(Plate& plate, const QHash<int, double>& readings)
{
    QList<double> values;
    for (int well = 0; well < Measurement::MaximumValues; ++well) {
        values << readings.value(well, std::numeric_limits<double>::quiet_NaN());
    }
    plate.startMeasurements();
    plate.measurements()->append(
        new_shared<Measurement>(values, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC),
                                Measurement::Luminescence, Measurement::RLU));
    plate.setCurrentMeasurementIndex(0);
}

// A quantitative assay fitted in `mode` to six standards in A1 to A6 (0 to 100 ng/mL), with the
// plate blank in H11 and H12, TA in G1, sample 1 in C1 and C2 and sample 2 in D1: every reading
// carries the blank's 400, so that a blank left out or taken from another table moves every value.
QSharedPointer<Workspace> quantitativeAssay(StandardCurve::FittingMode mode)
{
    auto workspace = new_shared<Workspace>();
    workspace->setName(QStringLiteral("Saved results"));
    appendWorkspaceItem<ProtocolHeader>(workspace);
    appendWorkspaceItem<ResultHeader>(workspace);
    appendWorkspaceItem<Kelvor96Workflow>(workspace);
    const auto evaluation = appendWorkspaceItem<Evaluation>(workspace);
    evaluation->setTemplate(Workspace::QuantitativeTemplate);
    appendWorkspaceItem<PlateCollection>(workspace);
    appendWorkspaceItem<PlateValidation>(workspace);
    // A new plate binds its data reduction from the event loop, as in the program.
    QCoreApplication::processEvents();
    evaluation->standardCurve()->setFittingMode(mode);

    const auto plate = workspace->plates()->first();
    const auto layout = plate->layout();
    const auto standards = evaluation->standardCurve()->standardsModel();
    const QList<double> known{0.0, 1.0, 5.0, 10.0, 50.0, 100.0};
    const QList<double> signal{0.0, 476.0, 2000.0, 3333.0, 7143.0, 8333.0};
    constexpr double Blank = 400.0;
    QHash<int, double> readings;
    while (standards->rowCount() < known.size()) {
        standards->appendOneRow();
    }
    for (int row = 0; row < known.size(); ++row) {
        standards->setData(standards->index(row, 0), known.at(row), DataRoles::KnownConcentrationRole);
        layout->assign(row, standards, row);
        readings.insert(row, signal.at(row) + Blank);
    }
    const auto samples = evaluation->samplesModel();
    samples->appendOneRow();
    layout->assign(24, samples, 0);
    layout->assign(25, samples, 0);
    layout->assign(36, samples, 1);
    readings.insert(24, 1500.0 + Blank);
    readings.insert(25, 1460.0 + Blank);
    readings.insert(36, 5000.0 + Blank);
    const auto tables = workspace->dataModels();
    layout->assign(94, tables->oneLabelByRole(DataRoles::PlateBlankLabelRole), 0);
    layout->assign(95, tables->oneLabelByRole(DataRoles::PlateBlankLabelRole), 0);
    readings.insert(94, Blank - 10.0);
    readings.insert(95, Blank + 10.0);
    layout->assign(72, tables->oneLabelByRole(DataRoles::TAControlLabelRole), 0);
    readings.insert(72, 9000.0);
    measure(*plate, readings);
    return workspace;
}

// The qualitative assay of the stored-file tests with its plate blank in D4 read 1,500 lower
// than the positive control.
QSharedPointer<Workspace> qualitativeAssay()
{
    const auto workspace = qualitativeWorkspace();
    QCoreApplication::processEvents();
    const auto plate = workspace->plates()->first();
    plate->layout()->assign(27, workspace->dataModels()->oneLabelByRole(DataRoles::PlateBlankLabelRole), 0);
    QList<double> values = plate->currentMeasurement()->values();
    values[27] = values.at(24) - 1500.0;
    measure(*plate, [&values] {
        QHash<int, double> readings;
        for (int well = 0; well < values.size(); ++well) {
            readings.insert(well, values.at(well));
        }
        return readings;
    }());
    return workspace;
}

// Every result the window shows once the curve and classes are final: each table's cells under
// their column titles, hidden ones marked, and the value of every well of the plate.
QStringList shownResults(const QSharedPointer<Workspace>& workspace)
{
    workspace->settleData();
    QStringList results;
    for (const auto& display : workspace->items<TabularDisplay>()) {
        const auto table = display->model();
        if (!table) {
            results << QStringLiteral("%1: no table").arg(display->title());
            continue;
        }
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column) {
                // A hidden column is read too: a view or a switch may show it.
                const bool hidden =
                    !table->headerData(column, Qt::Horizontal, DataRoles::ColumnVisibleRole).toBool();
                results << QStringLiteral("%1 row %2, %3%4: %5")
                               .arg(display->title())
                               .arg(row + 1)
                               .arg(table->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(),
                                    hidden ? QStringLiteral(" (hidden)") : QString(),
                                    table->data(table->index(row, column)).toString());
            }
        }
    }
    const auto wells = workspace->plates()->first()->layout()->model();
    for (int well = 0; well < wells->rowCount(); ++well) {
        results << QStringLiteral("well %1: %2")
                       .arg(well)
                       .arg(wells->data(wells->index(well, 0), DataRoles::MeasuredQuantityRole).toString());
    }
    return results;
}

// The first difference of two lists of results, for the failure message.
QString firstDifference(const QStringList& shown, const QStringList& reopened)
{
    for (int i = 0; i < qMin(shown.size(), reopened.size()); ++i) {
        if (shown.at(i) != reopened.at(i)) {
            return QStringLiteral("shown \"%1\", reopened \"%2\"").arg(shown.at(i), reopened.at(i));
        }
    }
    return shown.size() == reopened.size()
               ? QString()
               : QStringLiteral("%1 results shown, %2 reopened").arg(shown.size()).arg(reopened.size());
}

} // namespace

// Assays the program saved, damaged in one place the load names and mends: what the window then
// shows is what a save writes, so the file saved once reopens without a warning and with the
// results shown before the save, cell by cell.
class TestStoredResults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void savedAfterARepairReopensAsShown_data();
    void savedAfterARepairReopensAsShown();
    void repairAfterDamagedReadoutsMovesTheResults_data();
    void repairAfterDamagedReadoutsMovesTheResults();
    void damagedReadoutIsFittedAsRead_data();
    void damagedReadoutIsFittedAsRead();

private:
    QTemporaryDir m_root;
    QHash<QString, SavedAssay*> m_assays;
    SavedAssay m_linear;
    SavedAssay m_fourParameters;
    SavedAssay m_qualitative;
    // What each undamaged assay shows.
    QHash<QString, QStringList> m_shown;
};

void TestStoredResults::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.info=false\nqel.ostrel.debug=false"));
    QVERIFY(m_root.isValid());
    QCoreApplication::setApplicationName(QStringLiteral("Kelvor 96 App"));
    registerApplicationTypes();
    m_assays = {{QStringLiteral("linear"), &m_linear},
                {QStringLiteral("4PL"), &m_fourParameters},
                {QStringLiteral("qualitative"), &m_qualitative}};
    const QList<QPair<SavedAssay*, QSharedPointer<Workspace>>> saved{
        {&m_linear, quantitativeAssay(StandardCurve::LinearRegression)},
        {&m_fourParameters, quantitativeAssay(StandardCurve::FourPLRegression)},
        {&m_qualitative, qualitativeAssay()}};
    for (const auto& [assay, workspace] : saved) {
        const QString name = m_assays.key(assay);
        const QString folder = QDir(m_root.path()).filePath(name);
        QVERIFY(QDir().mkpath(folder));
        const QStringList shown = shownResults(workspace);
        QVERIFY(assay->save(workspace, folder));
        const Loaded loaded = assay->load(QJsonValue(assay->stored));
        QVERIFY2(loaded.workspace, qPrintable(loaded.error));
        QCOMPARE(loaded.warning, QString());
        const QStringList opened = shownResults(loaded.workspace);
        QVERIFY2(opened == shown, qPrintable(name + QStringLiteral(": ") + firstDifference(shown, opened)));
        m_shown.insert(name, opened);
    }
}

void TestStoredResults::savedAfterARepairReopensAsShown_data()
{
    QTest::addColumn<QString>("assay");
    // The envelope damaged, and its member set to a stored value (storedselectors.h) or removed
    // ("-"); the member "uuid" is the envelope's own id.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // What the warning names; "%1" stands for the damaged envelope's uuid.
    QTest::addColumn<QString>("named");
    // Whether the mended assay shows what the undamaged one showed.
    QTest::addColumn<bool>("asSaved");

    const QString blank = QStringLiteral("DataModel[labelRole=0]");
    for (const QString assay : {"linear", "4PL"}) {
        for (const char* type : {"-1", "0", "1", "3", "256", "-"}) {
            QTest::addRow("%s: blank of type %s", qPrintable(assay), type)
                << assay << blank << "type" << type << "DataModel %1/" << true;
        }
        QTest::addRow("%s: blank without its role", qPrintable(assay)) << assay << blank << "labelRole"
                                                                       << "-1"
                                                                       << "DataModel %1/labelRole" << true;
        QTest::addRow("%s: TA given the blank's role", qPrintable(assay))
            << assay << "DataModel[labelRole=4]"
            << "labelRole"
            << "0"
            << "DataModel %1/labelRole" << false;
    }
    QTest::newRow("positive control given the blank's role") << "qualitative"
                                                             << "DataModel[labelRole=6]"
                                                             << "labelRole"
                                                             << "0"
                                                             << "DataModel %1/labelRole" << false;

    QTest::newRow("readout of 95 values") << "4PL"
                                          << "Measurement"
                                          << "data"
                                          << "@95-values"
                                          << "(95 of 96 values)" << false;

    // The standards table's rows follow the curve's standards.
    const QString standardsTable = QStringLiteral("StandardsTableModel");
    const QList<QPair<const char*, QString>> rowLinks{
        {"a control", QStringLiteral("@DataModel[labelRole=4]")},
        {"the samples", QStringLiteral("@DataModel[type=0]")},
        {"no table", QStringLiteral("@null")},
        {"a table not stored", QStringLiteral("\"{12345678-1234-1234-1234-123456789abc}\"")}};
    for (const auto& [name, link] : rowLinks) {
        QTest::addRow("standards table's rows from %s", name)
            << "4PL" << standardsTable << "rowCountProvider" << link
            << "StandardsTableModel %1/rowCountProvider" << true;
    }

    // An object's own id, which the links to it name.
    for (const auto& [target, assay] :
         QList<QPair<const char*, const char*>>{{"StandardCurve", "4PL"},
                                                {"SamplesTableModel", "4PL"},
                                                {"QualitativeLabelsTableModel", "4PL"},
                                                {"QualitativeLabelsTableModel", "qualitative"},
                                                {"Classification", "qualitative"}}) {
        for (const char* id : {"{}", "null"}) {
            QTest::addRow("%s of %s with id %s", target, assay, id)
                << assay << target << "uuid" << id << "/uuid" << true;
        }
    }
}

void TestStoredResults::savedAfterARepairReopensAsShown()
{
    QFETCH(QString, assay);
    QFETCH(QString, target);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, named);
    QFETCH(bool, asSaved);

    const SavedAssay& saved = *m_assays.value(assay);
    QJsonValue document = saved.stored;
    const QJsonObject envelope = selected(document, target);
    QVERIFY2(!envelope.isEmpty(), qPrintable(target));
    const QJsonValue uuid = envelope.value(QStringLiteral("uuid"));
    const QJsonValue replacement = value == QLatin1String("-") ? QJsonValue(QJsonValue::Undefined)
                                   : value.startsWith(QLatin1String("@95")) ? QJsonValue()
                                                                            : valueOf(document, value);
    QVERIFY(changeEnvelopeOf(document, uuid, [&](QJsonObject object) {
        if (key == QLatin1String("uuid")) {
            object.insert(key, replacement);
            return object;
        }
        if (value.startsWith(QLatin1String("@95"))) {
            return withContent(object, [](const QJsonValue& content) {
                QJsonObject changed = content.toObject();
                QJsonArray values = changed.value(QStringLiteral("data")).toArray();
                values.removeLast();
                changed.insert(QStringLiteral("data"), values);
                return QJsonValue(changed);
            });
        }
        return withContent(object, withMember(key, replacement));
    }));
    QVERIFY(document != QJsonValue(saved.stored));

    const Loaded loaded = saved.load(document);
    QVERIFY2(loaded.workspace, qPrintable(loaded.error));
    const QString damage = named.arg(uuid.toString());
    QVERIFY2(loaded.warning.contains(damage),
             qPrintable(damage + QStringLiteral(" not in: ") + loaded.warning));
    const QStringList shown = shownResults(loaded.workspace);
    if (asSaved) {
        QVERIFY2(shown == m_shown.value(assay), qPrintable(firstDifference(m_shown.value(assay), shown)));
    }

    const Loaded again = savedAndReopened(loaded.workspace, m_root.path());
    QVERIFY2(again.workspace, qPrintable(again.error));
    QCOMPARE(again.warning, QString());
    const QStringList reopened = shownResults(again.workspace);
    QVERIFY2(reopened == shown, qPrintable(firstDifference(shown, reopened)));
}

void TestStoredResults::repairAfterDamagedReadoutsMovesTheResults_data()
{
    QTest::addColumn<int>("readouts");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // More readouts named than the warning's list holds.
    for (const int readouts : {1, 1001}) {
        QTest::addRow("blank of type 256 after %d damaged readouts", readouts) << readouts << "type"
                                                                               << "256";
        QTest::addRow("blank without its role after %d damaged readouts", readouts) << readouts << "labelRole"
                                                                                    << "-1";
    }
}

// Readouts named as damage while the plate is read (a reading stored as text, in a well that is
// not read) leave the plate reduced as read; the plate blank mended after them still moves every
// result as it does alone, however many readouts were named before it.
void TestStoredResults::repairAfterDamagedReadoutsMovesTheResults()
{
    QFETCH(int, readouts);
    QFETCH(QString, key);
    QFETCH(QString, value);
    constexpr int WellNotRead = 50;

    const SavedAssay& saved = m_linear;
    QJsonValue document = saved.stored;
    QVERIFY(changeContentIn(document, QStringLiteral("com.zelvat.ostrel.MeasurementModel"),
                            [readouts](const QJsonValue& content) {
                                QJsonObject readout = content.toArray().first().toObject();
                                QJsonObject values = readout.value(QStringLiteral("content")).toObject();
                                QJsonArray readings = values.value(QStringLiteral("data")).toArray();
                                readings.replace(WellNotRead, QStringLiteral("1500"));
                                values.insert(QStringLiteral("data"), readings);
                                readout.insert(QStringLiteral("content"), values);
                                QJsonArray series;
                                for (int i = 0; i < readouts; ++i) {
                                    if (i > 0) {
                                        readout.insert(QStringLiteral("uuid"),
                                                       QUuid::createUuid().toString());
                                    }
                                    series.append(readout);
                                }
                                return QJsonValue(series);
                            }));
    const QJsonValue blank =
        selected(document, QStringLiteral("DataModel[labelRole=0]")).value(QStringLiteral("uuid"));
    QVERIFY(changeEnvelopeOf(document, blank, [&](const QJsonObject& object) {
        return withContent(object, withMember(key, valueOf(document, value)));
    }));

    const Loaded loaded = saved.load(document);
    QVERIFY2(loaded.workspace, qPrintable(loaded.error));
    QVERIFY2(loaded.warning.contains(QStringLiteral("Measurement")), qPrintable(loaded.warning));
    const QStringList shown = shownResults(loaded.workspace);
    QVERIFY2(shown == m_shown.value(QStringLiteral("linear")),
             qPrintable(firstDifference(m_shown.value(QStringLiteral("linear")), shown)));

    const Loaded again = savedAndReopened(loaded.workspace, m_root.path());
    QVERIFY2(again.workspace, qPrintable(again.error));
    QCOMPARE(again.warning, QString());
    const QStringList reopened = shownResults(again.workspace);
    QVERIFY2(reopened == shown, qPrintable(firstDifference(shown, reopened)));
}

void TestStoredResults::damagedReadoutIsFittedAsRead_data()
{
    QTest::addColumn<QString>("assay");
    QTest::addColumn<QString>("damage");
    for (const char* assay : {"linear", "4PL"}) {
        QTest::addRow("%s: a standard's reading stored as text", assay) << assay << "text";
        // Every later reading stands in the well before its own.
        QTest::addRow("%s: the readout cut to 95 values", assay) << assay << "cut";
    }
}

// A load that names damage in the readout only shows the readout as it was read: the curve is
// fitted to those readings, not the fit stored with the assay, which was made from the
// readings as saved.
void TestStoredResults::damagedReadoutIsFittedAsRead()
{
    QFETCH(QString, assay);
    QFETCH(QString, damage);
    QJsonValue document = m_assays.value(assay)->stored;
    QVERIFY(changeContentIn(document, QStringLiteral("com.zelvat.ostrel.MeasurementModel"),
                            [&damage](const QJsonValue& content) {
                                QJsonArray series = content.toArray();
                                QJsonObject readout = series.last().toObject();
                                QJsonObject values = readout.value(QStringLiteral("content")).toObject();
                                QJsonArray readings = values.value(QStringLiteral("data")).toArray();
                                if (damage == QLatin1String("text")) {
                                    readings.replace(3, QStringLiteral("3733"));
                                } else {
                                    readings.removeFirst();
                                }
                                values.insert(QStringLiteral("data"), readings);
                                readout.insert(QStringLiteral("content"), values);
                                series.replace(series.size() - 1, readout);
                                return QJsonValue(series);
                            }));

    const Loaded loaded = m_assays.value(assay)->load(document);
    QVERIFY2(loaded.workspace, qPrintable(loaded.error));
    QVERIFY2(loaded.warning.contains(QStringLiteral("Measurement")), qPrintable(loaded.warning));
    const QStringList shown = shownResults(loaded.workspace);
    QVERIFY2(shown != m_shown.value(assay), "the damage moves no result");
    // The curve fitted anew to what was read.
    loaded.workspace->item<Evaluation>()->standardCurve()->markStale();
    const QStringList refitted = shownResults(loaded.workspace);
    QVERIFY2(shown == refitted, qPrintable(firstDifference(refitted, shown)));
}

QTEST_MAIN(TestStoredResults)
#include "tst_storedresults.moc"
