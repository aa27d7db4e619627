/*
 * Checks the table of built-in serializable types against what Serializeable::registerBuiltinTypes
 * puts into Serializeable::DESCRIPTORS. initTestCase registers once and keeps the info lines;
 * every later slot reads that shared registry, and secondRegistrationChangesNothing registers
 * again and expects it unchanged. Data-driven slots take each BuiltinTypes row, build the URI from
 * Prefix and check the created object's URI, version, uuid, class, ownership and interface list.
 * Stored envelopes of some types are then unserialized and written back to show their form
 * survives.
 */
#include "testtypes.h"

#include "evaluation/platevalidator.h"

#include <QQmlEngine>
#include <QtTest>

namespace {

// Every built-in URI is this prefix followed by a row's uriName, e.g. Prefix + "Plate" gives
// com.zelvat.ostrel.Plate.
const QString Prefix = QStringLiteral("com.zelvat.ostrel.");

// One expected registration: the URI suffix, the version create() must report, and the class name
// the created object's meta-object must give.
struct BuiltinType
{
    // In the two workflow visibility rows this spelling differs from className; unregisteredNames
    // checks that only this spelling resolves.
    const char* uriName;
    // Also the number in the registration log line and the version written into stored envelopes
    // by storedContentRoundTrips.
    int version;
    const char* className; // the meta-object's class name; null for validators that are no QObject
};

// The program's built-in types, in registration order.
const BuiltinType BuiltinTypes[] = {
    {"Evaluation", 5, "Evaluation"},
    {"Oramix96Workflow", 5, "Oramix96Workflow"},
    {"Kelvor96Workflow", 1, "Kelvor96Workflow"},
    {"PlateValidation", 2, "PlateValidation"},
    {"PlateCollection", 1, "PlateCollection"},
    {"ProtocolHeader", 1, "ProtocolHeader"},
    {"ResultHeader", 1, "ResultHeader"},
    {"TabularDisplay", 1, "TabularDisplay"},
    {"EvaluationVisibility", 3, "EvaluationVisibility"},
    {"Oramix96WorkflowVisbility", 1, "Oramix96WorkflowVisibility"},
    {"Kelvor96WorkflowVisbility", 1, "Kelvor96WorkflowVisibility"},
    {"AggregateModel", 1, "AggregateModel"},
    {"Classification", 2, "Classification"},
    {"ClassificationLabels", 1, "ClassificationLabels"},
    {"CompoundPlateValidator", 1, "CompoundPlateValidator"},
    {"LabelData", 1, "LabelData"},
    {"DataModel", 3, "DataModel"},
    {"DataReduction", 1, "DataReduction"},
    {"DataCollectionModel", 1, "DataCollectionModel"},
    {"DuplicatesValidator", 1, nullptr},
    {"Formula", 2, "Formula"},
    {"FormulaPlateValidationCollection", 1, "FormulaPlateValidationCollection"},
    {"FormulaPlateValidator", 1, nullptr},
    {"Measurement", 2, "Measurement"},
    {"MeasurementModel", 1, "MeasurementModel"},
    {"MissingAssignedWellValidator", 1, nullptr},
    {"StandardCurveValidator", 1, "StandardCurveValidator"},
    {"QuantitativeResultModel", 1, "QuantitativeResultModel"},
    {"QualitativeTableModel", 1, "QualitativeTableModel"},
    {"QualitativeLabelsTableModel", 3, "QualitativeLabelsTableModel"},
    {"QualitativeSamplesTableModel", 2, "QualitativeSamplesTableModel"},
    {"Plate", 5, "Plate"},
    {"PlateModel", 1, "PlateModel"},
    {"PlateOrientationValidator", 1, "PlateOrientationValidator"},
    {"PlateWellData", 1, "PlateWellData"},
    {"SamplesTableModel", 1, "SamplesTableModel"},
    {"StandardCurve", 3, "StandardCurve"},
    {"StandardsTableModel", 1, "StandardsTableModel"},
    {"Workspace", 3, "Workspace"},
};

// Returns the object as a QObject by dynamic_cast, or null for validators that are no QObject;
// createsTheRightClass and metaCasts use the null result to tell the two kinds apart.
QObject* asQObject(const QSharedPointer<Serializeable>& object)
{
    if (auto table = dynamic_cast<QObject*>(object.data())) {
        return table;
    }
    return nullptr;
}

} // namespace

class TestBuiltinTypes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void registeredInOrder();
    void createsTheRightClass_data();
    void createsTheRightClass();
    void unregisteredNames_data();
    void unregisteredNames();
    void secondRegistrationChangesNothing();
    void metaCasts();
    void interfaces_data();
    void interfaces();
    void storedContentRoundTrips_data();
    void storedContentRoundTrips();

private:
    QStringList m_registrationLog;
};

// Registers the built-in types once for every slot below and keeps the info lines written
// meanwhile for registeredInOrder; registration must finish without any critical message.
void TestBuiltinTypes::initTestCase()
{
    LogRecorder log;
    Serializeable::registerBuiltinTypes();
    m_registrationLog = log.texts(QtInfoMsg);
    QVERIFY(log.texts(QtCriticalMsg).isEmpty());
}

void TestBuiltinTypes::registeredInOrder()
{
    // Builds the expected log from the table in its own order; rows absent from DESCRIPTORS are
    // skipped, and the size check after it shows DESCRIPTORS holds nothing the table lacks. For
    // Plate the line is "Registered serializable type com.zelvat.ostrel.Plate version 5".
    QStringList expected;
    for (const BuiltinType& type : BuiltinTypes) {
        if (!Serializeable::DESCRIPTORS.contains(Prefix + QLatin1String(type.uriName))) {
            continue;
        }
        expected << QStringLiteral("Registered serializable type %1%2 version %3")
                        .arg(Prefix, QLatin1String(type.uriName))
                        .arg(type.version);
    }
    QCOMPARE(m_registrationLog, expected);
    QCOMPARE(Serializeable::DESCRIPTORS.size(), expected.size());
}

void TestBuiltinTypes::createsTheRightClass_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("className");
    for (const BuiltinType& type : BuiltinTypes) {
        QTest::newRow(type.uriName) << Prefix + QLatin1String(type.uriName) << type.version
                                    << QString::fromLatin1(type.className);
    }
}

// Creates two instances so the uuid check shows each create() draws a fresh, non-null id. A null
// className arrives here as an empty string, since QString::fromLatin1 of nullptr is empty.
void TestBuiltinTypes::createsTheRightClass()
{
    QFETCH(QString, uri);
    QFETCH(int, version);
    QFETCH(QString, className);
    QVERIFY2(Serializeable::DESCRIPTORS.contains(uri), qPrintable(uri));

    const QSharedPointer<Serializeable> first = Serializeable::create(uri);
    const QSharedPointer<Serializeable> second = Serializeable::create(uri);
    QVERIFY(first);
    QCOMPARE(first->uri(), uri);
    QCOMPARE(first->version(), version);
    QVERIFY(first->implements(uri));
    QVERIFY(!first->uuid().isNull());
    QVERIFY(first->uuid() != second->uuid());
    // The object must hand out the very shared pointer that owns it, not a second owner.
    QCOMPARE(first->sharedFromThis(), first);

    QObject* object = asQObject(first);
    // An empty className must give a PlateValidator that is no QObject; any other row must give a
    // parentless QObject with C++ ownership, so a QML engine holding it will not delete what the
    // shared pointer owns.
    if (className.isEmpty()) {
        QVERIFY(!object);
        QVERIFY(dynamic_cast<PlateValidator*>(first.data()));
    } else {
        QVERIFY(object);
        QCOMPARE(QString::fromLatin1(object->metaObject()->className()), className);
        QVERIFY(!object->parent());
        QCOMPARE(QQmlEngine::objectOwnership(object), QQmlEngine::CppOwnership);
    }
}

// Names that resolve to nothing: class-spelt visibility names, interface URIs that only appear in
// interfaces(), and a lower-case initial showing lookup is case-sensitive.
void TestBuiltinTypes::unregisteredNames_data()
{
    QTest::addColumn<QString>("uri");
    QTest::newRow("visibility spelt like its class") << Prefix + "Oramix96WorkflowVisibility";
    QTest::newRow("other visibility spelt like its class") << Prefix + "Kelvor96WorkflowVisibility";
    QTest::newRow("validator base") << Prefix + "PlateValidator";
    QTest::newRow("table base") << Prefix + "SerializeableTableModel";
    QTest::newRow("compound table") << Prefix + "CompoundTableModel";
    QTest::newRow("visibility base") << Prefix + "SingleDeviceWorkflowVisibility";
    QTest::newRow("lower-case initial") << Prefix + "classification";
}

void TestBuiltinTypes::unregisteredNames()
{
    QFETCH(QString, uri);
    LogRecorder log;
    QVERIFY(Serializeable::create(uri).isNull());
    // create() must log exactly one critical line naming the URI and return null instead of
    // throwing.
    QCOMPARE(log.texts(QtCriticalMsg), QStringList{"Error creating object. Unknown URI: " + uri});
}

// Registers again on top of initTestCase: each existing descriptor must be refused with one
// critical line, no info line written, and every key, version and factory left as before, so a
// repeated call cannot replace a factory.
void TestBuiltinTypes::secondRegistrationChangesNothing()
{
    const auto before = Serializeable::DESCRIPTORS;
    LogRecorder log;
    Serializeable::registerBuiltinTypes();
    QCOMPARE(log.count(QtCriticalMsg,
                       "^Serializable type com\\.zelvat\\.ostrel\\.\\w+ already registered\\. Aborting\\.$"),
             before.size());
    QVERIFY(log.texts(QtInfoMsg).isEmpty());
    QCOMPARE(Serializeable::DESCRIPTORS.keys(), before.keys());
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        QCOMPARE(Serializeable::DESCRIPTORS.value(it.key()).version, it.value().version);
        QVERIFY(Serializeable::DESCRIPTORS.value(it.key()).factory == it.value().factory);
    }
}

// qt_metacast answers by name; the QObject validators resolve to PlateValidator and not to the
// Serializeable interface id, so asking them for that id yields null.
void TestBuiltinTypes::metaCasts()
{
    // QObject members of the family answer "Serializeable" and its interface id ...
    const auto visibility = Serializeable::create(Prefix + "EvaluationVisibility");
    QObject* object = asQObject(visibility);
    QCOMPARE(qobject_cast<Serializeable*>(object), visibility.data());
    QCOMPARE(static_cast<Serializeable*>(object->qt_metacast("com.zelvat.ostrel.interfaces.Serializeable")),
             visibility.data());
    QCOMPARE(static_cast<Serializeable*>(object->qt_metacast("Serializeable")), visibility.data());

    // ... the QObject validators answer "PlateValidator" instead.
    for (const char* name : {"StandardCurveValidator", "PlateOrientationValidator", "CompoundPlateValidator",
                             "FormulaPlateValidationCollection"}) {
        const auto validator = Serializeable::create(Prefix + name);
        QObject* validatorObject = asQObject(validator);
        QVERIFY2(validatorObject, name);
        QCOMPARE(static_cast<PlateValidator*>(validatorObject->qt_metacast("PlateValidator")),
                 dynamic_cast<PlateValidator*>(validator.data()));
        QCOMPARE(qobject_cast<PlateValidator*>(validatorObject),
                 dynamic_cast<PlateValidator*>(validator.data()));
        QVERIFY(!validatorObject->qt_metacast("com.zelvat.ostrel.interfaces.Serializeable"));
    }
}

// Expected interfaces() lists run from the most general URI to the type's own, and QCOMPARE checks
// that order; e.g. SamplesTableModel lists the table base, the compound table,
// QuantitativeResultModel, then itself. Single-entry rows implement nothing beyond their own URI.
void TestBuiltinTypes::interfaces_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QStringList>("interfaces");
    const QString validator = Prefix + "PlateValidator";
    const QString table = Prefix + "SerializeableTableModel";
    const QString compound = Prefix + "CompoundTableModel";
    for (const char* name :
         {"DuplicatesValidator", "FormulaPlateValidator", "MissingAssignedWellValidator",
          "StandardCurveValidator", "PlateOrientationValidator", "CompoundPlateValidator"}) {
        QTest::newRow(name) << Prefix + name << QStringList{validator, Prefix + name};
    }
    QTest::newRow("FormulaPlateValidationCollection")
        << Prefix + "FormulaPlateValidationCollection"
        << QStringList{validator, Prefix + "CompoundPlateValidator",
                       Prefix + "FormulaPlateValidationCollection"};
    for (const char* name : {"QuantitativeResultModel", "QualitativeTableModel"}) {
        QTest::newRow(name) << Prefix + name << QStringList{table, compound, Prefix + name};
    }
    for (const char* name : {"QualitativeLabelsTableModel", "QualitativeSamplesTableModel"}) {
        QTest::newRow(name) << Prefix + name
                            << QStringList{table, compound, Prefix + "QualitativeTableModel", Prefix + name};
    }
    QTest::newRow("SamplesTableModel")
        << Prefix + "SamplesTableModel"
        << QStringList{table, compound, Prefix + "QuantitativeResultModel", Prefix + "SamplesTableModel"};
    for (const char* name : {"EvaluationVisibility", "Classification", "ClassificationLabels",
                             "Oramix96WorkflowVisbility", "Kelvor96WorkflowVisbility"}) {
        QTest::newRow(name) << Prefix + name << QStringList{Prefix + name};
    }
}

// Besides the exact list, implements() must accept every entry, base URIs included.
void TestBuiltinTypes::interfaces()
{
    QFETCH(QString, uri);
    QFETCH(QStringList, interfaces);
    const auto object = Serializeable::create(uri);
    QCOMPARE(object->interfaces(), interfaces);
    for (const QString& general : interfaces) {
        QVERIFY(object->implements(general));
    }
}

// Types whose stored form must come back unchanged; a null content is used for the validators,
// whose written content must then also be null.
void TestBuiltinTypes::storedContentRoundTrips_data()
{
    QTest::addColumn<QString>("uriName");
    QTest::addColumn<QJsonValue>("content");

    QTest::newRow("compound validator")
        << "CompoundPlateValidator"
        << QJsonValue(QJsonObject{{"entries", QJsonArray()}, {"overallResult", 2}});
    QTest::newRow("formula rules") << "FormulaPlateValidationCollection"
                                   << QJsonValue(
                                          QJsonObject{{"entries", QJsonArray()}, {"overallResult", 0}});
    QTest::newRow("duplicates") << "DuplicatesValidator" << QJsonValue();
    QTest::newRow("missing wells") << "MissingAssignedWellValidator" << QJsonValue();
    QTest::newRow("standard curve validator") << "StandardCurveValidator" << QJsonValue();
    QTest::newRow("orientation") << "PlateOrientationValidator" << QJsonValue();
    QTest::newRow("absorbance visibility")
        << "Oramix96WorkflowVisbility"
        << QJsonValue(QJsonObject{{"autoMode", true}, {"multipleWavelengths", false}});
    QTest::newRow("luminescence visibility")
        << "Kelvor96WorkflowVisbility"
        << QJsonValue(QJsonObject{{"autoMode", false}, {"custom_integration_time", true}});
}

void TestBuiltinTypes::storedContentRoundTrips()
{
    QFETCH(QString, uriName);
    QFETCH(QJsonValue, content);

    const QString uri = Prefix + uriName;
    // Uses the registered version so nothing in the envelope differs from what serialize writes.
    const QJsonObject stored = envelope(uri, Serializeable::DESCRIPTORS.value(uri).version, content);
    UnserializationHelper context;
    QSharedPointer<Serializeable> object;
    Serializeable::unserialize(context, stored, Serializeable::AllContent, object);
    QVERIFY(object);
    QCOMPARE(object->serialize(Serializeable::AllContent).toObject(), stored);
    // A protocol file, which leaves out the readings, writes these types whole.
    Serializeable::ContentFlags protocol(Serializeable::AllContent);
    protocol.setFlag(Serializeable::MeasurementData, false);
    QCOMPARE(object->serialize(protocol).toObject(), stored);
}

QTEST_GUILESS_MAIN(TestBuiltinTypes)
#include "tst_builtintypes.moc"
