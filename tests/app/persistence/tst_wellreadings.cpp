#include "curves/standardcurve.h"
#include "data/aggregatemodel.h"
#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/dataroles.h"
#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "data/numberdisplay.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "data/platewelldata.h"
#include "evaluation/evaluation.h"
#include "evaluation/platevalidation.h"
#include "persistence/persistencehandler.h"
#include "startup.h"
#include "tables/compoundtablemodel.h"
#include "testtime.h"
#include "workflows/kelvor96workflow.h"
#include "workflows/platecollection.h"
#include "workflows/protocolheader.h"
#include "workflows/resultheader.h"
#include "workflows/tabulardisplay.h"
#include "workspace/workspace.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// A well's reading as the tables show it; empty where the well has none.
QString shownReading(const Plate& plate, int well)
{
    const auto wells = plate.layout()->model();
    bool read = false;
    const double value = wells->data(wells->index(well, 0), DataRoles::MeasuredQuantityRole).toDouble(&read);
    return !read || std::isnan(value)
               ? QString()
               : numberToString<double>(value, plate.currentMeasurement()->numberSpec());
}

// The well index of each coordinate of the plate.
QHash<QString, int> wellsByCoordinate(const PlateWellData& layout)
{
    QHash<QString, int> wells;
    for (int well = 0; well < layout.rows() * layout.columns(); ++well) {
        wells.insert(layout.wellCoord(well), well);
    }
    return wells;
}

} // namespace

// A reading stands against its own well wherever a table lists the wells of a row with their
// readings, in the window, the CSV file and the report, also where one of the wells has none: a
// replicate assigned after the plate was read.
class TestWellReadings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readingsStandAgainstTheirWells_data();
    void readingsStandAgainstTheirWells();

private:
    QTemporaryDir m_dir;
};

void TestWellReadings::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.info=false\nqel.ostrel.debug=false"));
    QVERIFY(m_dir.isValid());
    QCoreApplication::setApplicationName(QStringLiteral("Kelvor 96 App"));
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    registerApplicationTypes();
}

void TestWellReadings::readingsStandAgainstTheirWells_data()
{
    QTest::addColumn<int>("assay");
    // The table whose row gets the two wells: "samples", "standards" or a control's short name.
    QTest::addColumn<QString>("rows");
    // Assigned before the readout, with its reading, and after it, without one.
    QTest::addColumn<int>("read");
    QTest::addColumn<int>("late");

    const int quantitative = Workspace::QuantitativeTemplate;
    const int qualitative = Workspace::QualitativeTemplate;
    QTest::newRow("sample, first well without a reading") << quantitative << "samples" << 25 << 24;
    QTest::newRow("sample, last well without a reading") << quantitative << "samples" << 24 << 25;
    QTest::newRow("standard") << quantitative << "standards" << 1 << 0;
    QTest::newRow("control of a quantitative assay") << quantitative << "TA" << 61 << 60;
    QTest::newRow("sample of a qualitative assay") << qualitative << "samples" << 25 << 24;
    QTest::newRow("control of a qualitative assay") << qualitative << "POS" << 61 << 60;
}

void TestWellReadings::readingsStandAgainstTheirWells()
{
    QFETCH(int, assay);
    QFETCH(QString, rows);
    QFETCH(int, read);
    QFETCH(int, late);

    const auto workspace = new_shared<Workspace>();
    workspace->setName(QStringLiteral("Late replicate"));
    appendWorkspaceItem<ProtocolHeader>(workspace);
    appendWorkspaceItem<ResultHeader>(workspace);
    appendWorkspaceItem<Kelvor96Workflow>(workspace);
    const auto evaluation = appendWorkspaceItem<Evaluation>(workspace);
    appendWorkspaceItem<PlateCollection>(workspace);
    appendWorkspaceItem<PlateValidation>(workspace);
    // A new plate binds its data reduction from the event loop, as in the program.
    QCoreApplication::processEvents();
    evaluation->setTemplate(Workspace::EvaluationTemplate(assay));
    const auto plate = workspace->plates()->first();
    const auto layout = plate->layout();

    QSharedPointer<DataModel> table;
    if (rows == QLatin1String("samples")) {
        table = evaluation->samplesModel();
    } else if (rows == QLatin1String("standards")) {
        table = evaluation->standardCurve()->standardsModel();
        table->setData(table->index(0, 0), 1.0, DataRoles::KnownConcentrationRole);
    } else {
        for (const auto& each : workspace->dataModels()->models()) {
            if (each->shortName() == rows) {
                table = each;
            }
        }
    }
    QVERIFY(table);
    if (table->rowCount() == 0) {
        table->appendOneRow();
    }
    layout->assign(read, table, 0);
    // The readout reads the assigned wells; the others have no reading.
    QList<double> values;
    for (int well = 0; well < Measurement::MaximumValues; ++well) {
        values << (well == read ? 1460.0 : std::numeric_limits<double>::quiet_NaN());
    }
    plate->startMeasurements();
    plate->measurements()->append(new_shared<Measurement>(
        values, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)), Measurement::Luminescence, Measurement::RLU));
    plate->setCurrentMeasurementIndex(0);
    layout->assign(late, table, 0);
    workspace->settleData();
    QCOMPARE(shownReading(*plate, late), QString());
    QVERIFY(!shownReading(*plate, read).isEmpty());

    // The window's tables: line by line, the wells of a row beside their readings.
    const QHash<QString, int> wells = wellsByCoordinate(*layout);
    int lateLines = 0;
    for (const auto& display : workspace->items<TabularDisplay>()) {
        const auto model = display->model();
        int wellColumn = -1;
        for (int column = 0; column < model->columnCount(); ++column) {
            if (model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() ==
                QLatin1String("Well")) {
                wellColumn = column;
            }
        }
        QVERIFY2(wellColumn >= 0, qPrintable(display->title()));
        for (int row = 0; row < model->rowCount(); ++row) {
            const QStringList coordinates =
                model->data(model->index(row, wellColumn)).toString().split(QLatin1Char('\n'));
            const QVariant readings = model->data(model->index(row, wellColumn + 1));
            if (!readings.isValid()) {
                continue;
            }
            const QStringList lines = readings.toString().split(QLatin1Char('\n'));
            QCOMPARE(lines.size(), coordinates.size());
            for (int line = 0; line < lines.size(); ++line) {
                const int well = wells.value(coordinates.at(line), -1);
                QVERIFY2(well >= 0, qPrintable(coordinates.at(line)));
                QCOMPARE(lines.at(line), shownReading(*plate, well));
                lateLines += well == late ? 1 : 0;
            }
        }
    }
    QCOMPARE(lateLines, 1);

    // The CSV file: each line of a row's wells holds the well's reading in the next field.
    const QString path = m_dir.filePath(QStringLiteral("late.csv"));
    PersistenceHandler handler(QUrl::fromLocalFile(path));
    QVERIFY2(handler.save(workspace), qPrintable(handler.error()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList csv = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const QString lateWell = layout->wellCoord(late);
    const QString readWell = layout->wellCoord(read);
    int found = 0;
    for (const QString& line : csv) {
        const QStringList fields = line.split(QLatin1Char(','));
        for (int field = 0; field + 1 < fields.size(); ++field) {
            if (fields.at(field) == lateWell) {
                QVERIFY2(fields.at(field + 1).isEmpty(), qPrintable(line));
                ++found;
            } else if (fields.at(field) == readWell) {
                QVERIFY2(fields.at(field + 1) == QLatin1String("1460"), qPrintable(line));
                ++found;
            }
        }
    }
    QCOMPARE(found, 2);

    // The report's tables, laid out as printed: the reading on the line of its own well.
    const QString pdf = m_dir.filePath(QStringLiteral("late.pdf"));
    PersistenceHandler report(QUrl::fromLocalFile(pdf));
    QVERIFY2(report.save(workspace), qPrintable(report.error()));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(qel::test::waitBound()));
    int printed = 0;
    for (const QString& line : QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.contains(lateWell) || words.contains(readWell)) {
            QVERIFY2(words.contains(QStringLiteral("1,460")) == words.contains(readWell), qPrintable(line));
            ++printed;
        }
    }
    QCOMPARE(printed, 2);
}

QTEST_MAIN(TestWellReadings)
#include "tst_wellreadings.moc"
