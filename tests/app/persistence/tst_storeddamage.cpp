/*
 * Checks that a stored workspace document damaged in one place is either refused with a fixed
 * error and no workspace, or loads with the damaged object named in its warning. initTestCase
 * saves one quantitative assay and keeps its parsed document in m_stored. Each test edits a copy
 * of that document: an object's envelope, its content, or the raw serialized text. It then hands
 * the bytes to loadWith. Refusals are matched by exact error text. Tolerated damage must leave a
 * workspace whose warning holds the type's last name section plus the object's uuid, sometimes
 * followed by "/member". Every test reads state that initTestCase fills, so it must run first.
 */
#include "curves/standardcurve.h"
#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/dataroles.h"
#include "data/platewelldata.h"
#include "evaluation/compoundplatevalidator.h"
#include "evaluation/evaluation.h"
#include "evaluation/platevalidation.h"
#include "persistence/ostrelpersistor.h"
#include "persistence/persistencehandler.h"
#include "persistence/ziphelper.h"
#include "persistencetestsupport.h"
#include "startup.h"
#include "storedworkspace.h"
#include "workflows/kelvor96workflow.h"
#include "workflows/platecollection.h"
#include "workflows/protocolheader.h"
#include "workflows/resultheader.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QtTest>

using namespace persistencetest;

namespace {

// Every size refusal must carry exactly this text; both size tests compare it with QCOMPARE, so
// rewording the loader's message fails them.
const QString TooLarge = QStringLiteral("The file holds more data than this program can read.");

} // namespace

// Stored workspaces damaged in ways that used to load as if nothing were wrong, or to cost
// far more than the file's size: each is refused or named in the load's warning.
class TestStoredDamage : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all rows: saves the assay and proves the undamaged document loads silently,
    // so any later warning comes from that row's single edit.
    void initTestCase();

    void oversizedDocumentsAreRefused_data();
    void oversizedDocumentsAreRefused();
    void listsPastTheirCapAreRefusedBeforeParsing_data();
    void listsPastTheirCapAreRefusedBeforeParsing();
    void damagedVersionsAreNamed_data();
    void damagedVersionsAreNamed();
    void referencesThatAreNoUuidAreNamed_data();
    void referencesThatAreNoUuidAreNamed();
    void damagedWorkspaceVersionIsRefused_data();
    void damagedWorkspaceVersionIsRefused();
    void valuesThatChooseDataAreNamed_data();
    void valuesThatChooseDataAreNamed();
    // Has no data function, so it runs once on a fixed edit of the saved standards.
    void damagedWellRowIsNotReadAsTheFirstRow();
    void objectsStoredTwiceAreNamedAndKeptOnce_data();
    void objectsStoredTwiceAreNamedAndKeptOnce();
    void memberStoredTwiceIsNamed_data();
    void memberStoredTwiceIsNamed();

private:
    // The program's assay file with workspace.json replaced by document, loaded.
    Loaded loadWith(const QByteArray& document);

    // Holds the folder the assay is saved into; QTemporaryDir removes it when the test object is
    // destroyed.
    QTemporaryDir m_root;
    // The saved assay whose load() every row goes through via loadWith.
    SavedAssay m_assay;
    // File name to bytes of the saved folder; only workspace.json is read here, to load the
    // untouched document once.
    QMap<QString, QByteArray> m_assayFolder;
    // The parsed workspace document; each test edits its own copy, so no row's damage reaches
    // another.
    QJsonObject m_stored;
};

void TestStoredDamage::initTestCase()
{
    // Turns off info and debug output of the persistence logging category; warnings still print.
    QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.info=false\nqel.ostrel.debug=false"));
    QVERIFY(m_root.isValid());
    QCoreApplication::setApplicationName(QStringLiteral("Kelvor 96 App"));
    registerApplicationTypes();

    // Saved once into the temporary root; every row starts from this one save.
    QVERIFY(m_assay.save(quantitativeWorkspace(), m_root.path()));
    m_assayFolder = m_assay.files();
    m_stored = m_assay.stored;

    // The undamaged file loads without a word.
    const Loaded loaded = loadWith(m_assayFolder.value(QStringLiteral("workspace.json")));
    // QVERIFY2 shows the load's error text when no workspace came back.
    QVERIFY2(loaded.workspace, qPrintable(loaded.error));
    QCOMPARE(loaded.warning, QString());
}

// Takes raw bytes rather than a QJsonObject, so rows can pass text no QJsonDocument would write: a
// cut-off document, a member twice, or escaped names.
Loaded TestStoredDamage::loadWith(const QByteArray& document)
{
    return m_assay.load(document);
}

// uri picks the object whose content is edited and key the member set there. element is the text
// repeated into a list, or empty to store count as a plain number. count is how many copies are
// written.
void TestStoredDamage::oversizedDocumentsAreRefused_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<qint64>("count");
    // One past the persistor's element cap, so each row with one element per copy is just over the
    // limit.
    const qint64 past = OstrelPersistor::MaximumJsonElements + 1;
    // Each compresses to a small file that unpacks to far more elements than the program makes.
    QTest::newRow("zeros in an unknown member of the workspace") << "com.zelvat.ostrel.Workspace"
                                                                 << "padding" << QByteArray("0") << past;
    QTest::newRow("zeros in an unknown member of a measurement") << "com.zelvat.ostrel.Measurement"
                                                                 << "padding" << QByteArray("0") << past;
    QTest::newRow("empty objects in an unknown member") << "com.zelvat.ostrel.Plate"
                                                        << "padding" << QByteArray("{}") << past;
    // Each copy is a list holding a list, so the row uses half the count; it passes the cap only
    // when both levels are counted.
    QTest::newRow("empty lists nested in lists") << "com.zelvat.ostrel.Evaluation"
                                                 << "padding" << QByteArray("[[]]") << past / 2;
    // A row count is one number, but every row costs its columns.
    QTest::newRow("table of 300000 rows") << "com.zelvat.ostrel.StandardsTableModel"
                                          << "rows" << QByteArray() << qint64(300000);
    // A data table's rows are built one by one; past what a table may hold none is built.
    QTest::newRow("data table of 300000 rows") << "com.zelvat.ostrel.DataModel"
                                               << "data" << QByteArray("[]") << qint64(300000);
    // Exactly one row past the data table's own cap, the smallest count that must be refused.
    QTest::newRow("data table one row past the cap")
        << "com.zelvat.ostrel.DataModel"
        << "data" << QByteArray("[]") << qint64(DataModel::MaximumStoredRows + 1);
}

void TestStoredDamage::oversizedDocumentsAreRefused()
{
    QFETCH(QString, uri);
    QFETCH(QString, key);
    QFETCH(QByteArray, element);
    QFETCH(qint64, count);

    QJsonValue stored = m_stored;
    const QString placeholder = QStringLiteral("@padding@");
    QVERIFY2(changeContentIn(stored, uri,
                             [&](const QJsonValue& content) {
                                 QJsonObject object = content.toObject();
                                 // Removing a member that is absent does nothing, so this changes
                                 // only objects that store rowCountProvider.
                                 object.remove(QStringLiteral("rowCountProvider"));
                                 // An empty element stores count directly. Otherwise a placeholder
                                 // string goes in, to be swapped for the list in the serialized
                                 // text.
                                 object.insert(key, element.isEmpty() ? QJsonValue(double(count))
                                                                      : QJsonValue(placeholder));
                                 return QJsonValue(object);
                             }),
             qPrintable(uri));
    QByteArray document = QJsonDocument(stored.toObject()).toJson(QJsonDocument::Compact);
    if (!element.isEmpty()) {
        // Written as text: building so many values as JSON objects would cost more than the
        // test is about.
        QByteArray list;
        // Each copy costs its element plus one comma, and the brackets two more bytes. For "0" and
        // 5 copies that is 5 × 2 + 2 = 12, one more than "[0,0,0,0,0]" needs.
        list.reserve(int(count * (element.size() + 1) + 2));
        list += '[';
        for (qint64 i = 0; i < count; ++i) {
            if (i > 0) {
                list += ',';
            }
            list += element;
        }
        list += ']';
        // The quotes are part of the match, so the string value itself becomes the bare list, not
        // text inside a string.
        document.replace('"' + placeholder.toUtf8() + '"', list);
    }

    const Loaded loaded = loadWith(document);
    // The whole load is refused, not read in part: the error is the size text and no workspace is
    // returned.
    QCOMPARE(loaded.error, TooLarge);
    QVERIFY(!loaded.workspace);
}

void TestStoredDamage::listsPastTheirCapAreRefusedBeforeParsing_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("element");
    // count is an int here, since each cap fits one.
    QTest::addColumn<int>("count");
    QTest::newRow("validation rules")
        << "com.zelvat.ostrel.FormulaPlateValidationCollection"
        << "entries" << QByteArray("{}") << CompoundPlateValidator::MaximumStoredRules + 1;
    QTest::newRow("rows of a data table") << "com.zelvat.ostrel.DataModel"
                                          << "data" << QByteArray("[]") << DataModel::MaximumStoredRows + 1;
    // Empty key: the readout list is the object's whole content, so the content itself becomes the
    // list.
    QTest::newRow("readouts of a series") << "com.zelvat.ostrel.MeasurementModel" << QString()
                                          << QByteArray("{}") << MeasurementModel::MaximumMeasurements + 1;
}

void TestStoredDamage::listsPastTheirCapAreRefusedBeforeParsing()
{
    QFETCH(QString, uri);
    QFETCH(QString, key);
    QFETCH(QByteArray, element);
    QFETCH(int, count);
    // The document is cut short after the list: the refusal for the list's length comes
    // before the parse, which would find the cut only at the end.
    QJsonValue stored = m_stored;
    const QString placeholder = QStringLiteral("@list@");
    QVERIFY(changeContentIn(stored, uri, [&](const QJsonValue& content) {
        // With no key the whole content becomes the placeholder; otherwise withMember sets only
        // that member.
        return key.isEmpty() ? QJsonValue(placeholder) : withMember(key, placeholder)(content);
    }));
    // Builds count comma-separated copies. For "{}" and count 3 the text is "[{},{},{}]".
    QByteArray list = "[" + element;
    for (int i = 1; i < count; ++i) {
        list += ',' + element;
    }
    list += ']';
    QByteArray document = QJsonDocument(stored.toObject()).toJson(QJsonDocument::Compact);
    document.replace('"' + placeholder.toUtf8() + '"', list);
    // Dropping the final '}' leaves invalid JSON. Getting the size error rather than the
    // damaged-file error shows the length check ran first.
    document.chop(1);

    const Loaded loaded = loadWith(document);
    QCOMPARE(loaded.error, TooLarge);
    QVERIFY(!loaded.workspace);
}

void TestStoredDamage::damagedVersionsAreNamed_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QJsonValue>("version");
    // Each is a version a writer of whole numbers from 1 up would never store: wrong JSON type, a
    // fraction, zero or negative.
    const QList<QPair<const char*, QJsonValue>> versions{
        {"text", QJsonValue(QStringLiteral("2"))},
        {"null", QJsonValue()},
        {"true", QJsonValue(true)},
        {"fraction", QJsonValue(1.5)},
        {"zero", QJsonValue(0)},
        {"negative", QJsonValue(-1)},
    };
    const QStringList uris{
        QStringLiteral("com.zelvat.ostrel.Measurement"),
        QStringLiteral("com.zelvat.ostrel.Kelvor96Workflow"),
        QStringLiteral("com.zelvat.ostrel.StandardCurve"),
    };
    for (const QString& uri : uris) {
        for (const auto& version : versions) {
            // Tags read like "Measurement zero": the uri's last dot-separated section, then the
            // form.
            QTest::addRow("%s %s", qPrintable(uri.section(QLatin1Char('.'), -1)), version.first)
                << uri << version.second;
        }
    }
}

void TestStoredDamage::damagedVersionsAreNamed()
{
    QFETCH(QString, uri);
    QFETCH(QJsonValue, version);

    QJsonValue stored = m_stored;
    // The uuid is read before the damage, because the warning must name the object by it.
    const QString uuid = envelopeOf(stored, uri).value(QStringLiteral("uuid")).toString();
    QVERIFY2(!uuid.isEmpty(), qPrintable(uri));
    // The version sits in the envelope beside uuid and uri, not in the content, so changeEnvelope
    // is used.
    QVERIFY(changeEnvelope(stored, uri, [&](QJsonObject envelope) {
        envelope.insert(QStringLiteral("version"), version);
        return envelope;
    }));

    const Loaded loaded = loadWith(QJsonDocument(stored.toObject()).toJson(QJsonDocument::Compact));
    // Damage, not an old form: the object is left out and named, the rest loads.
    QVERIFY2(loaded.workspace, qPrintable(loaded.error));
    // For example "StandardCurve " followed by the uuid read above.
    const QString named = uri.section(QLatin1Char('.'), -1) + QLatin1Char(' ') + uuid;
    QVERIFY2(loaded.warning.contains(named), qPrintable(loaded.warning));
    if (uri.endsWith(QLatin1String(".Measurement"))) {
        // Never read as the first form, whose values were millionths.
        for (const auto& measurement : loaded.workspace->plates()->first()->measurements()->measurements()) {
            // 100.0 is the saved assay's first reading. A readout left out, with no values, passes
            // too; any other first value means the damaged version was read in some form.
            QVERIFY(measurement->values().isEmpty() || measurement->values().first() == 100.0);
        }
    }
}

void TestStoredDamage::referencesThatAreNoUuidAreNamed_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("named");
    // Each entry holds the owning type uri, the member holding the reference, and the referenced
    // type the warning must name.
    const QList<QStringList> references{
        {"com.zelvat.ostrel.AggregateModel", "model", "DataModel"},
        {"com.zelvat.ostrel.StandardsTableModel", "rowCountProvider", "DataModel"},
        {"com.zelvat.ostrel.SamplesTableModel", "sample_model", "DataModel"},
        {"com.zelvat.ostrel.SamplesTableModel", "standard_curve", "StandardCurve"},
        {"com.zelvat.ostrel.StandardCurve", "plate", "Plate"},
        {"com.zelvat.ostrel.StandardCurve", "standards_model", "DataModel"},
        {"com.zelvat.ostrel.StandardCurve", "blanks_model", "DataModel"},
        {"com.zelvat.ostrel.TabularDisplay", "model", "CompoundTableModel"},
        {"com.zelvat.ostrel.Evaluation", "sample_model", "DataModel"},
    };
    for (const QStringList& reference : references) {
        const QString name =
            reference.at(0).section(QLatin1Char('.'), -1) + QLatin1Char(' ') + reference.at(1);
        // The five forms share the same three columns; the test takes the form from the tag's last
        // ", " part.
        QTest::addRow("%s, one character garbled", qPrintable(name))
            << reference.at(0) << reference.at(1) << reference.at(2);
        QTest::addRow("%s, a number", qPrintable(name))
            << reference.at(0) << reference.at(1) << reference.at(2);
        QTest::addRow("%s, null", qPrintable(name)) << reference.at(0) << reference.at(1) << reference.at(2);
        QTest::addRow("%s, an object", qPrintable(name))
            << reference.at(0) << reference.at(1) << reference.at(2);
        QTest::addRow("%s, removed", qPrintable(name))
            << reference.at(0) << reference.at(1) << reference.at(2);
    }
}

void TestStoredDamage::referencesThatAreNoUuidAreNamed()
{
    QFETCH(QString, uri);
    QFETCH(QString, key);
    QFETCH(QString, named);
    // For the tag "StandardCurve plate, a number" this yields "a number".
    const QString form = QString::fromLatin1(QTest::currentDataTag()).section(QStringLiteral(", "), -1);

    // Maps the stored reference to its damaged form. The "null" form falls through to a default
    // QJsonValue, which is JSON null.
    const auto damaged = [&form](const QString& reference) -> QJsonValue {
        if (form == QLatin1String("one character garbled")) {
            QString garbled = reference;
            // Braced or not, index 5 is one of the uuid's first eight hex digits. Neither 'x' nor
            // 'y' is a hex digit, so the text is no longer a uuid; the flip makes it differ even
            // when the character already was 'x'.
            garbled[5] = garbled.at(5) == QLatin1Char('x') ? QLatin1Char('y') : QLatin1Char('x');
            return garbled;
        }
        if (form == QLatin1String("a number")) {
            return 7;
        }
        if (form == QLatin1String("an object")) {
            // The right uuid in the wrong shape: an object holding it rather than the string.
            return QJsonObject{{QStringLiteral("uuid"), reference}};
        }
        if (form == QLatin1String("removed")) {
            // Undefined stands for the member being removed.
            return QJsonValue(QJsonValue::Undefined);
        }
        return QJsonValue();
    };
    QJsonValue stored = m_stored;
    QVERIFY(changeContentIn(stored, uri, [&](QJsonValue content) {
        replaceReference(content, key, damaged);
        return content;
    }));
    // Fails if replaceReference found no such member, which would otherwise test the undamaged
    // file.
    QVERIFY2(stored != QJsonValue(m_stored), qPrintable(uri + QLatin1Char(' ') + key));

    const Loaded loaded = loadWith(QJsonDocument(stored.toObject()).toJson(QJsonDocument::Compact));
    QVERIFY2(loaded.workspace, qPrintable(loaded.error));
    // The referenced type name followed by a space, as the warning writes it before the object's
    // identity.
    QVERIFY2(loaded.warning.contains(named + QLatin1Char(' ')), qPrintable(loaded.warning));
}

void TestStoredDamage::damagedWorkspaceVersionIsRefused_data()
{
    QTest::addColumn<QJsonValue>("version");
    QTest::newRow("text") << QJsonValue(QStringLiteral("2"));
    QTest::newRow("null") << QJsonValue();
    QTest::newRow("true") << QJsonValue(true);
    QTest::newRow("fraction") << QJsonValue(1.5);
    QTest::newRow("zero") << QJsonValue(0);
    QTest::newRow("negative") << QJsonValue(-1);
}

void TestStoredDamage::damagedWorkspaceVersionIsRefused()
{
    QFETCH(QJsonValue, version);
    // No item of the workspace can be read without its version: an empty workspace must not
    // open under the file's name, ready to be saved over it.
    QJsonObject stored = m_stored;
    // The document's own top-level version, not an object's envelope.
    stored.insert(QStringLiteral("version"), version);
    const Loaded loaded = loadWith(QJsonDocument(stored).toJson(QJsonDocument::Compact));
    QVERIFY(!loaded.workspace);
    // A different error from the size refusal: nothing of the workspace is read.
    QCOMPARE(loaded.error, QStringLiteral("The file is damaged."));
}

void TestStoredDamage::valuesThatChooseDataAreNamed_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("damaged");
    // Stored numbers that pick a row, a column, a list, a table's kind or a mode: every one the
    // program writes in an assay, damaged in the ways found in files.
    const QList<QStringList> values{
        {"com.zelvat.ostrel.AggregateModel", "sourceRow"},
        {"com.zelvat.ostrel.AggregateModel", "role"},
        {"com.zelvat.ostrel.DataModel", "type"},
        {"com.zelvat.ostrel.DataModel", "labelRole"},
        {"com.zelvat.ostrel.DataModel", "role"},
        {"com.zelvat.ostrel.PlateWellData", "rows"},
        {"com.zelvat.ostrel.PlateWellData", "columns"},
        {"com.zelvat.ostrel.Plate", "currentMeasurementIndex"},
        {"com.zelvat.ostrel.Plate", "currentSlot"},
        {"com.zelvat.ostrel.Measurement", "unit"},
        {"com.zelvat.ostrel.Measurement", "method"},
        {"com.zelvat.ostrel.StandardCurve", "fitting_strategy"},
        {"com.zelvat.ostrel.StandardCurve", "parameter_source"},
        {"com.zelvat.ostrel.Evaluation", "template"},
        {"com.zelvat.ostrel.Workspace", "workflowType"},
        {"com.zelvat.ostrel.Kelvor96Workflow", "integration_preset"},
        {"com.zelvat.ostrel.Kelvor96Workflow", "desired_orientation"},
    };
    // 4294967296 does not fit 32 bits and truncated to them is 0, a valid index or mode. 1e300
    // lies past any integer type, and a fraction or negative is no index.
    const QList<QPair<const char*, QJsonValue>> forms{
        {"text", QJsonValue(QStringLiteral("x"))},
        {"a list", QJsonValue(QJsonArray())},
        {"a fraction", QJsonValue(2.5)},
        {"negative", QJsonValue(-5)},
        {"2^32", QJsonValue(4294967296.0)},
        {"1e300", QJsonValue(1e300)},
        {"removed", QJsonValue(QJsonValue::Undefined)},
    };
    for (const QStringList& value : values) {
        for (const auto& form : forms) {
            // Early files stored no workflow type: they are endpoint assays.
            if (value.at(1) == QLatin1String("workflowType") && form.second.isUndefined()) {
                continue;
            }
            // Tags read like "Plate currentSlot, 2^32".
            QTest::addRow("%s %s, %s", qPrintable(value.at(0).section(QLatin1Char('.'), -1)),
                          qPrintable(value.at(1)), form.first)
                << value.at(0) << value.at(1) << form.second;
        }
    }
}

void TestStoredDamage::valuesThatChooseDataAreNamed()
{
    QFETCH(QString, uri);
    QFETCH(QString, key);
    QFETCH(QJsonValue, damaged);

    QJsonValue stored = m_stored;
    const QString uuid = envelopeOf(stored, uri).value(QStringLiteral("uuid")).toString();
    QVERIFY2(!uuid.isEmpty(), qPrintable(uri));
    bool found = false;
    QVERIFY(changeContentIn(stored, uri, [&](QJsonValue content) {
        // found records whether the member existed; a wrong key would otherwise leave the document
        // unchanged.
        found = replaceMember(content, key, damaged);
        return content;
    }));
    QVERIFY2(found, qPrintable(uri + QLatin1Char(' ') + key));

    const Loaded loaded = loadWith(QJsonDocument(stored.toObject()).toJson(QJsonDocument::Compact));
    QVERIFY2(loaded.workspace, qPrintable(loaded.error));
    // For example "Plate " + uuid + "/currentSlot": the object and the member that was damaged.
    const QString named =
        uri.section(QLatin1Char('.'), -1) + QLatin1Char(' ') + uuid + QLatin1Char('/') + key;
    QVERIFY2(loaded.warning.contains(named), qPrintable(loaded.warning));
}

void TestStoredDamage::damagedWellRowIsNotReadAsTheFirstRow()
{
    // The third standard's well: read as row 0 it would stand for the first standard.
    QJsonValue stored = m_stored;
    QVERIFY(
        changeContentIn(stored, QStringLiteral("com.zelvat.ostrel.AggregateModel"), [](QJsonValue content) {
            // Repeats until no sourceRow equal to 2 is left. A replaced row now holds "x" and no
            // longer matches, so the loop ends, and every well of the third standard is damaged,
            // not just the first.
            while (replaceMember(content, QStringLiteral("sourceRow"), QStringLiteral("x"),
                                 [](const QJsonValue& row) { return row == QJsonValue(2); })) {
            }
            return content;
        }));
    const Loaded loaded = loadWith(QJsonDocument(stored.toObject()).toJson(QJsonDocument::Compact));
    QVERIFY2(loaded.workspace, qPrintable(loaded.error));
    QVERIFY2(loaded.warning.contains(QStringLiteral("/sourceRow")), qPrintable(loaded.warning));
    const auto standards = loaded.workspace->item<Evaluation>()->standardCurve()->standardsModel();
    const auto layout = loaded.workspace->plates()->first()->layout();
    // Rows 0 and 1 keep their one well each; a damaged row read as 0 would give row 0 two wells.
    QCOMPARE(layout->assignedIndices(standards, 0), QList<int>{0});
    QCOMPARE(layout->assignedIndices(standards, 1), QList<int>{1});
    // The third standard is left with no well rather than moved to another.
    QVERIFY(layout->assignedIndices(standards, 2).isEmpty());
}

void TestStoredDamage::objectsStoredTwiceAreNamedAndKeptOnce_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("listUri");
    // The total number of times the list's first entry appears after the edit.
    QTest::addColumn<int>("copies");
    QTest::newRow("the plates list twice") << "com.zelvat.ostrel.Plate"
                                           << "com.zelvat.ostrel.PlateModel" << 2;
    QTest::newRow("the plates list three times") << "com.zelvat.ostrel.Plate"
                                                 << "com.zelvat.ostrel.PlateModel" << 3;
    QTest::newRow("a table twice") << "com.zelvat.ostrel.DataModel"
                                   << "com.zelvat.ostrel.DataCollectionModel" << 2;
    QTest::newRow("a readout twice") << "com.zelvat.ostrel.Measurement"
                                     << "com.zelvat.ostrel.MeasurementModel" << 2;
}

void TestStoredDamage::objectsStoredTwiceAreNamedAndKeptOnce()
{
    QFETCH(QString, uri);
    QFETCH(QString, listUri);
    QFETCH(int, copies);

    QJsonValue stored = m_stored;
    const QString uuid = envelopeOf(stored, uri).value(QStringLiteral("uuid")).toString();
    int listed = 0;
    // The first entry is appended copies − 1 times. A list of 2 with copies 3 becomes 4 entries.
    QVERIFY(changeContentIn(stored, listUri, [&](const QJsonValue& content) {
        const QJsonArray list = content.toArray();
        listed = list.size();
        QJsonArray longer = list;
        for (int i = 1; i < copies; ++i) {
            longer.append(list.first());
        }
        return QJsonValue(longer);
    }));
    // An empty list would have nothing to repeat, and the test would prove nothing.
    QVERIFY(listed > 0);

    const Loaded loaded = loadWith(QJsonDocument(stored.toObject()).toJson(QJsonDocument::Compact));
    QVERIFY2(loaded.workspace, qPrintable(loaded.error));
    const QString named = uri.section(QLatin1Char('.'), -1) + QLatin1Char(' ') + uuid;
    QVERIFY2(loaded.warning.contains(named), qPrintable(loaded.warning));
    // Named once however many copies the list held.
    QCOMPARE(loaded.warning.count(named), 1);
    const auto plate = loaded.workspace->plates()->first();
    if (listUri.endsWith(QLatin1String(".PlateModel"))) {
        // The list is back to its stored length: every extra copy was dropped.
        QCOMPARE(loaded.workspace->plates()->rowCount(), listed);
    } else if (listUri.endsWith(QLatin1String(".MeasurementModel"))) {
        QCOMPARE(plate->measurements()->rowCount(), listed);
    } else {
        QCOMPARE(loaded.workspace->dataModels()->rowCount(), listed);
    }
    // The curve still finds its standards and the plate its readout: the samples get their
    // concentrations as before.
    const auto curve = loaded.workspace->item<Evaluation>()->standardCurve();
    QVERIFY(curve->standardsModel());
    // The saved assay has three standards, and the curve must still find them after the duplicate
    // is dropped.
    QCOMPARE(curve->standardsModel()->rowCount(), 3);
    // The first reading is still the saved 100.0, so the readout kept is the stored one.
    QCOMPARE(plate->measurements()->measurements().first()->values().first(), 100.0);
}

void TestStoredDamage::memberStoredTwiceIsNamed_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("inserted");
    QTest::addColumn<QString>("named");
    // The new member goes just before "labelRole", so it lands in an object that already stores
    // type, and the name is there twice.
    QTest::newRow("spelled alike") << QByteArray("\"labelRole\":") << QByteArray("\"type\":3,") << "type";
    // A JSON reader undoes escapes in names: these are the same member to the parser.
    QTest::newRow("with an escaped letter")
        << QByteArray("\"labelRole\":") << QByteArray("\"t\\u0079pe\":3,") << "type";
    QTest::newRow("with an escaped capital")
        << QByteArray("\"sourceRow\":") << QByteArray("\"source\\u0052ow\":5,") << "sourceRow";
}

void TestStoredDamage::memberStoredTwiceIsNamed()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, inserted);
    QFETCH(QString, named);

    // The parser keeps one of two members of a name; which one the writer meant is unknown.
    QByteArray document = QJsonDocument(m_stored).toJson(QJsonDocument::Compact);
    // The first match is used. It is never at 0, because the compact document starts with '{'.
    const int at = document.indexOf(before);
    QVERIFY(at > 0);
    // The inserted text ends in a comma, so the object stays valid JSON with one extra member.
    document.insert(at, inserted);
    const Loaded loaded = loadWith(document);
    QVERIFY2(loaded.workspace, qPrintable(loaded.error));
    // The warning quotes the unescaped name and adds " (twice)".
    QVERIFY2(loaded.warning.contains(QStringLiteral("\"%1\" (twice)").arg(named)),
             qPrintable(loaded.warning));

    // Text that only looks like a member is no member.
    QJsonObject renamed = m_stored;
    // A string value whose text looks like two members of one name; only parsed names may count.
    renamed.insert(QStringLiteral("name"), QStringLiteral("\"type\":1,\"type\":2"));
    const Loaded plain = loadWith(QJsonDocument(renamed).toJson(QJsonDocument::Compact));
    QVERIFY2(plain.workspace, qPrintable(plain.error));
    // The look-alike text must not cause any warning.
    QCOMPARE(plain.warning, QString());
}

QTEST_MAIN(TestStoredDamage)
#include "tst_storeddamage.moc"
