/*
 * Exercises ZipPersistor, the reader of the older folder format of meta.json plus an optional
 * logo.png, which turns such a folder into a workspace with protocol header, absorbance workflow,
 * evaluation and plate collection. Helpers in the anonymous namespace write a folder from a built
 * meta record; each slot reads it through import or importWithMessages and checks the items,
 * layout and measurement produced. The static helpers that reorder readings and split well entries
 * are checked directly, and further slots cover unreadable records, refused writes, warnings
 * naming what was dropped and special or oversized files.
 */
#include "curves/standardcurve.h"
#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/dataroles.h"
#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "data/platewelldata.h"
#include "evaluation/evaluation.h"
#include "persistence/persistencehandler.h"
#include "persistence/zippersistor.h"
#include "persistencetestsupport.h"
#include "serialization/serializeable.h"
#include "workflows/oramix96workflow.h"
#include "workflows/platecollection.h"
#include "workflows/protocolheader.h"
#include "workflows/tabulardisplay.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The unpacked folder of an old document: meta.json and, when given, logo.png.
QString legacyFolder(const QTemporaryDir& dir, const QString& name, const QByteArray& meta, bool logo = true)
{
    // Creates the folder under dir and returns an empty path when meta.json can't be opened or not
    // every byte is written.
    const QString folder = dir.filePath(name);
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(QStringLiteral("meta.json")));
    if (!file.open(QIODevice::WriteOnly) || file.write(meta) != meta.size()) {
        return QString();
    }
    if (logo) {
        // A 24×12 picture, whose size quantitativeAssayWithReadings checks on the protocol logo.
        QImage image(24, 12, QImage::Format_ARGB32);
        image.fill(Qt::darkGreen);
        image.save(QDir(folder).filePath(QStringLiteral("logo.png")));
    }
    return folder;
}

QJsonArray numbers(int count, double first = 0)
{
    // count consecutive numbers from first: numbers(3, 5) is [5, 6, 7]; used as readings and as
    // standard values.
    QJsonArray result;
    for (int i = 0; i < count; ++i) {
        result.append(first + i);
    }
    return result;
}

QJsonObject meta(const QString& method, const QJsonArray& wells, const QJsonArray& readings)
{
    // One readout with the given readings, and a protocol with fixed name, description, supplier,
    // wavelengths 450 and 620, unit and four standards, plus the given well template and
    // evaluation method with a four-parameter curve.
    return QJsonObject{
        {QStringLiteral("assay"),
         QJsonObject{
             {QStringLiteral("name"), QStringLiteral("Old assay")},
             {QStringLiteral("readouts"), QJsonArray{QJsonObject{{QStringLiteral("readings"), readings}}}}}},
        {QStringLiteral("protocol"),
         QJsonObject{
             {QStringLiteral("name"), QStringLiteral("Elisa kit")},
             {QStringLiteral("description"), QStringLiteral("Twelve standards")},
             {QStringLiteral("supplier"), QStringLiteral("Lab supplies")},
             {QStringLiteral("sampleWavelength"), 450},
             {QStringLiteral("referenceWavelength"), 620},
             {QStringLiteral("standardUnit"), QStringLiteral("ng/ml")},
             {QStringLiteral("standardValues"), QJsonArray{0.5, 1, 2, 4}},
             {QStringLiteral("wellAssignmentTemplate"), wells},
             {QStringLiteral("evaluation"),
              QJsonObject{{QStringLiteral("EVALUATION_METHOD"), method},
                          {QStringLiteral("EVALUATION_CURVE"), QStringLiteral("4-Parameter Regression")}}}}},
    };
}

QByteArray json(const QJsonObject& object)
{
    // Indented JSON text, as written to meta.json.
    return QJsonDocument(object).toJson();
}

} // namespace

// The importer of the older document format: an unpacked folder becomes a current workspace.
class TestLegacyImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void quantitativeAssayWithReadings();
    void readingsAreReordered_data();
    void readingsAreReordered();
    void wellAssignmentEntries_data();
    void wellAssignmentEntries();
    void qualitativeAndUnknownMethods_data();
    void qualitativeAndUnknownMethods();
    void noMeasurementWithoutMeasurementData();
    void unreadableFolders();
    void writingIsRefused();
    void whatIsLeftOutIsNamed();
    void nonNumbersAreNamed();
    void specialAndOversizedFilesAreNotRead_data();
    void specialAndOversizedFilesAreNotRead();

private:
    // The outcome of one read together with the persistor's error and warning, taken right after
    // it.
    struct Imported
    {
        // Empty when the read gives no value; a present value can still hold a null pointer, which
        // callers check too.
        std::optional<QSharedPointer<Workspace>> workspace;
        QString error;
        QString warning;
    };
    Imported importWithMessages(const QString& folder);

    std::optional<QSharedPointer<Workspace>>
    import(const QString& folder, Serializeable::ContentFlags flags = Serializeable::AllContent);

    QTemporaryDir m_dir;
};

void TestLegacyImport::initTestCase()
{
    QVERIFY(m_dir.isValid());
    Serializeable::registerBuiltinTypes();
}

std::optional<QSharedPointer<Workspace>> TestLegacyImport::import(const QString& folder,
                                                                  Serializeable::ContentFlags flags)
{
    // The persistor needs a handler; its URL names a file inside the folder, while the read below
    // is given the folder itself.
    PersistenceHandler handler(QUrl::fromLocalFile(folder + QStringLiteral("/unused.qella")));
    ZipPersistor importer(handler);
    // The persistor's result is returned as is; flags choose which content is read.
    return importer.read(folder, flags);
}

void TestLegacyImport::quantitativeAssayWithReadings()
{
    // Entries 0 to 4 assign wells: STANDARD_1 and STANDARD_4 give standard rows 0 and 3, BLANK the
    // blanks, and Serum A_3 and _3 both sample row 2; entries 5 to 9 assign nothing.
    const QJsonArray wells{
        QStringLiteral("STANDARD_1"), QStringLiteral("STANDARD_4"), QStringLiteral("BLANK"),
        QStringLiteral("Serum A_3"),  QStringLiteral("_3"),         QStringLiteral("UNKNOWN"),
        QStringLiteral("STANDARD_0"), QStringLiteral("Serum B_-2"), QStringLiteral("Serum C_99999"),
        QStringLiteral("Serum D_x")};
    const QString folder = legacyFolder(m_dir, QStringLiteral("quantitative"),
                                        json(meta(QStringLiteral("Quantitative"), wells, numbers(100))));
    // 100 readings run past the plate and four well entries are expected to be skipped with a
    // warning; each ignoreMessage must be met for the slot to pass.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("readings past the 96th")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("skipping the well assignment")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("skipping the well assignment")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("skipping the well assignment")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("skipping the well assignment")));
    const auto imported = import(folder);
    QVERIFY(imported && *imported);
    const auto workspace = *imported;
    QCOMPARE(workspace->name(), QStringLiteral("Old assay"));

    // In the order they were appended; the evaluation adds the displays of its tables.
    QStringList uris;
    // Tabular displays are set aside because the evaluation adds them itself; the three of them
    // are counted separately.
    for (const auto& item : workspace->items(QString())) {
        if (item->uri() != QLatin1String("com.zelvat.ostrel.TabularDisplay")) {
            uris.append(item->uri());
        }
    }
    QCOMPARE(uris, (QStringList{"com.zelvat.ostrel.ProtocolHeader", "com.zelvat.ostrel.Oramix96Workflow",
                                "com.zelvat.ostrel.Evaluation", "com.zelvat.ostrel.PlateCollection"}));
    QCOMPARE(workspace->items<TabularDisplay>().size(), 3);

    const auto protocol = workspace->item<ProtocolHeader>();
    QCOMPARE(protocol->protocolName(), QStringLiteral("Elisa kit"));
    QCOMPARE(protocol->description(), QStringLiteral("Twelve standards"));
    QCOMPARE(protocol->supplier(), QStringLiteral("Lab supplies"));
    // The logo written by legacyFolder is loaded at its size.
    QCOMPARE(protocol->logo().size(), QSize(24, 12));
    const auto workflow = workspace->item<Oramix96Workflow>();
    // The sample wavelength becomes the only signal wavelength, and the reference one is kept as
    // given.
    QCOMPARE(workflow->signalWavelengths(), QList<int>{450});
    QCOMPARE(workflow->referenceWavelength(), 620);

    const auto evaluation = workspace->item<Evaluation>();
    QCOMPARE(evaluation->evaluationTemplate(), Workspace::QuantitativeTemplate);
    const auto curve = evaluation->standardCurve();
    // The curve name "4-Parameter Regression" selects four-parameter fitting.
    QCOMPARE(curve->fittingMode(), StandardCurve::FourPLRegression);
    const auto standards = curve->standardsModel();
    QCOMPARE(standards->rowCount(), 4);
    const QList<double> known{0.5, 1, 2, 4};
    // Every standard carries the protocol's unit and its known value, in order.
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(standards->index(i, 0).data(DataRoles::ConcentrationUnitRole).toString(),
                 QStringLiteral("ng/ml"));
        QCOMPARE(standards->index(i, 0).data(DataRoles::KnownConcentrationRole).toDouble(), known.at(i));
    }

    const auto layout = evaluation->plate()->layout();
    const int role = DataRoles::LongNameRole;
    QCOMPARE(layout->assignedModel(0, role), standards);
    QCOMPARE(layout->assignedRow(0, role), 0);
    QCOMPARE(layout->assignedModel(1, role), standards);
    // Standard numbers count from 1, so STANDARD_4 lands on row 3.
    QCOMPARE(layout->assignedRow(1, role), 3);
    QCOMPARE(layout->assignedModel(2, role), evaluation->blanksModel());
    const auto samples = evaluation->samplesModel();
    QVERIFY(samples->rowCount() >= 3);
    QCOMPARE(layout->assignedModel(3, role), samples);
    QCOMPARE(layout->assignedRow(3, role), 2);
    // An empty name before the number still makes a sample, sharing row 2 with Serum A_3.
    QCOMPARE(layout->assignedModel(4, role), samples);
    QCOMPARE(layout->assignedRow(4, role), 2);
    QCOMPARE(samples->index(2, 0).data(DataRoles::LongNameRole).toString(), QStringLiteral("Serum A"));
    // A word without '_' that names no control, and numbers below 1 or past the plate, assign nothing.
    for (int well = 5; well < 10; ++well) {
        QVERIFY2(!layout->assignedModel(well, role), qPrintable(QString::number(well)));
    }
    // Serum C_99999 creates no run of sample rows; the count stays below a plate's.
    QVERIFY(samples->rowCount() < 96);

    const auto plate = workspace->plates()->first();
    // One measurement is made and selected.
    QCOMPARE(plate->measurements()->rowCount(), 1);
    QCOMPARE(plate->currentMeasurementIndex(), 0);
    const auto measurement = plate->measurements()->measurements().first();
    QCOMPARE(measurement->method(), Measurement::Absorbance);
    // Made with the automatic unit, which an absorbance reading resolves to optical density.
    QCOMPARE(measurement->unit(), Measurement::OD);
    // The record has no time, so the timestamp stays null, and 100 readings are cut to 96 values.
    QVERIFY(measurement->timestamp().isNull());
    QCOMPARE(measurement->values().size(), 96);
}

void TestLegacyImport::readingsAreReordered_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("value");

    // Readings 0..n-1 are stored 8 wells per column, column after column.
    QTest::newRow("row A, column 2 holds reading 8") << 96 << 1 << 8.0;
    QTest::newRow("row B, column 1 holds reading 1") << 96 << 12 << 1.0;
    QTest::newRow("row A, column 12 holds reading 88") << 96 << 11 << 88.0;
    QTest::newRow("row H, column 12 holds reading 95") << 96 << 95 << 95.0;
    // With 10 readings, position 2 would need reading 16, which is absent, so it stays 0; position
    // 12 needs reading 1, which is present.
    QTest::newRow("fewer readings leave zeros") << 10 << 2 << 0.0;
    QTest::newRow("fewer readings, present ones placed") << 10 << 12 << 1.0;
    // 200 readings still give 96 values, the last being reading 95.
    QTest::newRow("readings past the 96th are left out") << 200 << 95 << 95.0;
}

void TestLegacyImport::readingsAreReordered()
{
    QFETCH(int, count);
    QFETCH(int, position);
    QFETCH(double, value);

    // The warning is expected only when the count exceeds WellCount.
    if (count > ZipPersistor::WellCount) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("readings past the 96th")));
    }
    const QList<double> values = ZipPersistor::readingsInRowOrder(numbers(count));
    QCOMPARE(values.size(), 96);
    QCOMPARE(values.at(position), value);
}

void TestLegacyImport::wellAssignmentEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("numbered");

    // The split is at the last underscore: my_sample_12 gives my_sample and 12.
    QTest::newRow("standard") << "STANDARD_3"
                              << "STANDARD" << 3 << true;
    QTest::newRow("name with underscores") << "my_sample_12"
                                           << "my_sample" << 12 << true;
    QTest::newRow("number only") << "_3"
                                 << "" << 3 << true;
    // numbered is true whenever an underscore is present, even with nothing after it; number is 0
    // when what follows isn't a number.
    QTest::newRow("no number") << "SAMPLE_"
                               << "SAMPLE" << 0 << true;
    QTest::newRow("not a number") << "SAMPLE_x1"
                                  << "SAMPLE" << 0 << true;
    // Without an underscore the whole entry is the kind.
    QTest::newRow("no underscore") << "BLANK"
                                   << "BLANK" << 0 << false;
}

void TestLegacyImport::wellAssignmentEntries()
{
    QFETCH(QString, entry);
    QFETCH(QString, kind);
    QFETCH(int, number);
    QFETCH(bool, numbered);

    const auto split = ZipPersistor::splitWellAssignment(entry);
    QCOMPARE(split.kind, kind);
    QCOMPARE(split.number, number);
    QCOMPARE(split.numbered, numbered);
}

void TestLegacyImport::qualitativeAndUnknownMethods_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<Workspace::EvaluationTemplate>("evaluationTemplate");

    QTest::newRow("qualitative") << "Qualitative" << Workspace::QualitativeTemplate;
    // Method names match case-sensitively: lower case "quantitative" is unknown and gives the
    // empty template, as does a missing method.
    QTest::newRow("lower case is unknown") << "quantitative" << Workspace::EmptyTemplate;
    QTest::newRow("missing") << "" << Workspace::EmptyTemplate;
}

void TestLegacyImport::qualitativeAndUnknownMethods()
{
    QFETCH(QString, method);
    QFETCH(Workspace::EvaluationTemplate, evaluationTemplate);

    const QJsonArray wells{QStringLiteral("POSITIVE"), QStringLiteral("NEGATIVE"), QStringLiteral("CUTOFF"),
                           QStringLiteral("Patient_1")};
    // Folders are named after the data tag, so each row reads its own; no logo is written, so the
    // logo stays null.
    const QString folder = legacyFolder(m_dir, QStringLiteral("method-") + QTest::currentDataTag(),
                                        json(meta(method, wells, numbers(96))), false);
    const auto imported = import(folder);
    QVERIFY(imported && *imported);
    const auto evaluation = (*imported)->item<Evaluation>();
    QCOMPARE(evaluation->evaluationTemplate(), evaluationTemplate);
    QVERIFY((*imported)->item<ProtocolHeader>()->logo().isNull());
    const auto layout = evaluation->plate()->layout();
    const int role = DataRoles::LongNameRole;
    QCOMPARE(layout->assignedModel(3, role), evaluation->samplesModel());
    // Patient_1 becomes the first sample, named Patient.
    QCOMPARE(evaluation->samplesModel()->index(0, 0).data(role).toString(), QStringLiteral("Patient"));
    if (evaluationTemplate == Workspace::QualitativeTemplate) {
        const auto models = (*imported)->dataModels();
        // In the qualitative template, POSITIVE, NEGATIVE and CUTOFF in wells 0 to 2 map to the
        // data model labelled with the matching control role.
        const QList<DataRoles::LabelRole> controls{DataRoles::PositiveControlLabelRole,
                                                   DataRoles::NegativeControlLabelRole,
                                                   DataRoles::CutOffControlLabelRole};
        for (int well = 0; well < 3; ++well) {
            const auto control = models->oneLabelByRole(controls.at(well));
            QVERIFY(control);
            QCOMPARE(layout->assignedModel(well, role), control);
        }
    } else {
        // No standards without a quantitative method, and the control words assign nothing.
        QVERIFY(!evaluation->standardCurve()->standardsModel());
        for (int well = 0; well < 3; ++well) {
            QVERIFY(!layout->assignedModel(well, role));
        }
    }
}

void TestLegacyImport::noMeasurementWithoutMeasurementData()
{
    // A protocol with no well entries but 96 readings.
    const QString folder = legacyFolder(m_dir, QStringLiteral("protocol-only"),
                                        json(meta(QStringLiteral("Quantitative"), {}, numbers(96))));
    // All content but MeasurementData is requested, so readings are skipped and the plate has no
    // measurement.
    const auto imported = import(folder, Serializeable::ContentFlags(Serializeable::AllContent) &
                                             ~Serializeable::ContentFlags(Serializeable::MeasurementData));
    QVERIFY(imported && *imported);
    QCOMPARE((*imported)->plates()->first()->measurements()->rowCount(), 0);
}

void TestLegacyImport::unreadableFolders()
{
    // A missing folder yields no result.
    QVERIFY(!import(m_dir.filePath(QStringLiteral("no-such-folder"))));

    const QString empty = m_dir.filePath(QStringLiteral("empty"));
    QVERIFY(QDir().mkpath(empty));
    PersistenceHandler handler(QUrl::fromLocalFile(empty + QStringLiteral("/x.qella")));
    ZipPersistor importer(handler);
    // An empty folder has no meta.json: the read fails with a warning and an error for the user.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Can't open file for reading:")));
    QVERIFY(!importer.read(empty, Serializeable::AllContent));
    QCOMPARE(importer.error(), QStringLiteral("The file could not be opened."));

    // Invalid JSON, an empty object and a top-level array are all refused.
    QVERIFY(!import(legacyFolder(m_dir, QStringLiteral("not-json"), "{ this is not json")));
    QVERIFY(!import(legacyFolder(m_dir, QStringLiteral("empty-object"), "{}")));
    QVERIFY(!import(legacyFolder(m_dir, QStringLiteral("array"), "[1, 2]")));
}

void TestLegacyImport::writingIsRefused()
{
    PersistenceHandler handler(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("x.qella"))));
    ZipPersistor importer(handler);
    // Writing is refused with a critical message and leaves the error text empty.
    QTest::ignoreMessage(QtCriticalMsg, "ZipPersistor cannot write files.");
    QVERIFY(!importer.write(m_dir.filePath(QStringLiteral("out")), QSharedPointer<Workspace>(),
                            Serializeable::AllContent));
    QCOMPARE(importer.error(), QString());
}

TestLegacyImport::Imported TestLegacyImport::importWithMessages(const QString& folder)
{
    PersistenceHandler handler(QUrl::fromLocalFile(folder + QStringLiteral("/unused.qella")));
    ZipPersistor importer(handler);
    Imported result;
    // Error and warning are taken from the persistor after the read, whether it succeeded or not.
    result.workspace = importer.read(folder, Serializeable::AllContent);
    result.error = importer.error();
    result.warning = importer.warning();
    return result;
}

void TestLegacyImport::whatIsLeftOutIsNamed()
{
    // Entries 0 to 3 are dropped: a standard numbered 0, a negative number, sample 97 past the
    // plate and a number past the int range; entry 4, STANDARD_1, is kept.
    QJsonArray wells{QStringLiteral("STANDARD_0"), QStringLiteral("_-1"), QStringLiteral("Serum_97"),
                     QStringLiteral("Serum_2147483648"), QStringLiteral("STANDARD_1")};
    // Padding with BLANK to 100 entries puts 4 past the 96 wells.
    while (wells.size() < 100) {
        wells.append(QStringLiteral("BLANK"));
    }
    QJsonObject stored = meta(QStringLiteral("Quantitative"), wells, numbers(120));
    QJsonObject protocol = stored.value(QStringLiteral("protocol")).toObject();
    // A wavelength at the lower int bound is named in the warning, and the wavelength the workflow
    // ends up with is at least 0.
    protocol.insert(QStringLiteral("sampleWavelength"), -2147483648.0);
    // 1000 standards leave 904 past the 96 that are kept.
    protocol.insert(QStringLiteral("standardValues"), numbers(1000));
    stored.insert(QStringLiteral("protocol"), protocol);
    const QString folder = legacyFolder(m_dir, QStringLiteral("left-out"), json(stored));

    const Imported imported = importWithMessages(folder);
    QVERIFY(imported.workspace && *imported.workspace);
    const auto workspace = *imported.workspace;
    // Every well and reading that is left out, and the wavelength, is named for the user.
    for (const QString& named :
         {QStringLiteral("wellAssignmentTemplate.0"), QStringLiteral("wellAssignmentTemplate.1"),
          QStringLiteral("wellAssignmentTemplate.2"), QStringLiteral("wellAssignmentTemplate.3"),
          QStringLiteral("wellAssignmentTemplate (4 past"), QStringLiteral("readings (24 past"),
          QStringLiteral("standardValues (904 past"), QStringLiteral("sampleWavelength")}) {
        QVERIFY2(imported.warning.contains(named),
                 qPrintable(named + QStringLiteral(": ") + imported.warning));
    }
    QVERIFY(workspace->item<Oramix96Workflow>()->signalWavelengths().value(0) >= 0);
    // Standards are cut to WellCount rows, and STANDARD_1 in well 4 still points at them.
    QCOMPARE(workspace->item<Evaluation>()->standardCurve()->standardsModel()->rowCount(),
             ZipPersistor::WellCount);
    QCOMPARE(workspace->item<Evaluation>()->plate()->layout()->assignedModel(4, DataRoles::LongNameRole),
             workspace->item<Evaluation>()->standardCurve()->standardsModel());

    // A document without loss loads without a word.
    const QString whole = legacyFolder(m_dir, QStringLiteral("whole"),
                                       json(meta(QStringLiteral("Quantitative"), {}, numbers(96))));
    QCOMPARE(importWithMessages(whole).warning, QString());
}

void TestLegacyImport::nonNumbersAreNamed()
{
    // Readings 3, 17, 40 and 95 become a string, null, a boolean and an object.
    QJsonArray readings = numbers(96);
    const QList<int> damaged{3, 17, 40, 95};
    readings.replace(3, QStringLiteral("12"));
    readings.replace(17, QJsonValue());
    readings.replace(40, true);
    readings.replace(95, QJsonObject{{QStringLiteral("value"), 2}});
    QJsonObject stored = meta(QStringLiteral("Quantitative"), {QStringLiteral("STANDARD_1")}, readings);
    QJsonObject protocol = stored.value(QStringLiteral("protocol")).toObject();
    protocol.insert(QStringLiteral("standardValues"), QJsonArray{0.5, QStringLiteral("1"), 2});
    stored.insert(QStringLiteral("protocol"), protocol);
    const QString folder = legacyFolder(m_dir, QStringLiteral("non-numbers"), json(stored));

    const Imported imported = importWithMessages(folder);
    QVERIFY(imported.workspace && *imported.workspace);
    for (const int reading : damaged) {
        // Each damaged reading is named by its JSON path followed by a comma or period, so a path
        // is not matched as the prefix of a longer one.
        const QString named = QStringLiteral("assay.readouts.0.readings.%1").arg(reading);
        QVERIFY2(imported.warning.contains(
                     QRegularExpression(QRegularExpression::escape(named) + QStringLiteral("[,.]"))),
                 qPrintable(named + QStringLiteral(": ") + imported.warning));
    }
    // The string "1" among the standards is named by its index, and the number before it is not.
    QVERIFY2(imported.warning.contains(QStringLiteral("protocol.standardValues.1")),
             qPrintable(imported.warning));
    QVERIFY(!imported.warning.contains(QStringLiteral("protocol.standardValues.0")));
    // Reading 0 is a number and must not be named.
    QVERIFY(!imported.warning.contains(QStringLiteral("readings.0,")));

    // The numbers around them are read, in their wells.
    const auto values = ZipPersistor::readingsInRowOrder(readings);
    const auto measurements = (*imported.workspace)->plates()->first()->measurements()->measurements();
    QCOMPARE(measurements.size(), 1);
    // The stored values equal readingsInRowOrder of the same damaged array, so the numbers around
    // the damaged ones keep their wells.
    QCOMPARE(measurements.first()->values(), values);
    const auto standards = (*imported.workspace)->item<Evaluation>()->standardCurve()->standardsModel();
    QCOMPARE(standards->data(standards->index(2, 0), DataRoles::KnownConcentrationRole).toDouble(), 2.0);
    // Standard row 1, from the string, has no known concentration, while row 2 keeps 2.
    QVERIFY(!standards->data(standards->index(1, 0), DataRoles::KnownConcentrationRole).isValid());
}

void TestLegacyImport::specialAndOversizedFilesAreNotRead_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("loads");
    // A damaged meta.json fails the import; a damaged logo is left out and the import goes on.
    QTest::newRow("meta record as a FIFO") << "meta.json"
                                           << "fifo" << false;
    QTest::newRow("meta record linked to an endless device") << "meta.json"
                                                             << "zero" << false;
    QTest::newRow("meta record too large") << "meta.json"
                                           << "large" << false;
    QTest::newRow("logo as a FIFO") << "logo.png"
                                    << "fifo" << true;
    QTest::newRow("logo linked to an endless device") << "logo.png"
                                                      << "zero" << true;
    QTest::newRow("logo declaring a huge picture") << "logo.png"
                                                   << "bomb" << true;
}

void TestLegacyImport::specialAndOversizedFilesAreNotRead()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(bool, loads);
    // A qualitative record with 96 readings and no logo; the target file is then replaced by the
    // special or oversized kind.
    const QString folder = legacyFolder(m_dir, QStringLiteral("special-") + QTest::currentDataTag(),
                                        json(meta(QStringLiteral("Qualitative"), {}, numbers(96))), false);
    const QString target = QDir(folder).filePath(file);
    // Removed first, since mkfifo and symlink fail on a path that already exists.
    QFile::remove(target);
    const QByteArray encoded = QFile::encodeName(target);
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(encoded.constData(), 0600), 0);
    } else if (kind == QLatin1String("zero")) {
        // A symbolic link to the endless zero device.
        QCOMPARE(::symlink("/dev/zero", encoded.constData()), 0);
    } else if (kind == QLatin1String("large")) {
        // A valid record, made large by white space.
        QByteArray record = json(meta(QStringLiteral("Qualitative"), {}, numbers(96)));
        // Spaces bring the record to exactly MaximumMetaSize + 1 bytes, one past the limit, while
        // the JSON stays valid.
        record.append(QByteArray(int(ZipPersistor::MaximumMetaSize) + 1 - record.size(), ' '));
        QFile large(target);
        QVERIFY(large.open(QIODevice::WriteOnly));
        QCOMPARE(large.write(record), qint64(record.size()));
    } else {
        QFile bomb(target);
        QVERIFY(bomb.open(QIODevice::WriteOnly));
        // A small PNG whose header declares 100000×100000 pixels.
        bomb.write(persistencetest::pngDeclaring(100000, 100000));
    }

    // One warning with any text is expected and swallowed.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
    const Imported imported = importWithMessages(folder);
    QCOMPARE(bool(imported.workspace), loads);
    if (loads) {
        // A left-out logo leaves the header's logo null, and the warning names the file.
        QVERIFY((*imported.workspace)->item<ProtocolHeader>()->logo().isNull());
        QVERIFY2(imported.warning.contains(file), qPrintable(imported.warning));
    } else {
        // A refused meta.json leaves no workspace and a non-empty error.
        QVERIFY(!imported.error.isEmpty());
    }
}

QTEST_MAIN(TestLegacyImport)
#include "tst_legacyimport.moc"
