/*
 * Tests how loading a saved assay document reacts when one stored value is damaged. Each row
 * copies the JSON that initTestCase saved, applies a Change built by the helpers in the anonymous
 * namespace, and loads the result. The helpers find an envelope by its prefixed type name, edit
 * one member or list, and report whether they found their target, so a row whose target is absent
 * fails rather than passing with the document untouched. A load must either refuse with an error
 * or succeed with a warning that names the type, an id in braces and the member; a second test
 * saves and reopens that result and expects no warning. Other tests check that valid curve
 * parameters and members that older versions lack load silently, and that kinetic settings outside
 * the reader's range are clamped and named. initTestCase must run first, because every test reads
 * the two documents it saves.
 */
#include "evaluation/formulaplatevalidationcollection.h"
#include "formula/formula.h"
#include "persistencetestsupport.h"
#include "startup.h"
#include "storedworkspace.h"
#include "testtime.h"
#include "workflows/oramix96workflow.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QtTest>

using namespace persistencetest;

namespace {

// One change to a stored workspace document.
using Change = std::function<bool(QJsonValue&)>;

// Sets the member key of the first object below the content of the first envelope of uri that
// holds one to value (removes it for an undefined value).
Change member(const QString& uri, const QString& key, const QJsonValue& value)
{
    // The Change captures uri, key and value by copy, so it stays valid after member() returns and
    // can be stored in a test data row.
    return [=](QJsonValue& stored) {
        // found is set only inside the content callback, so it stays false when no envelope of
        // this uri reaches the callback; the test then fails its QVERIFY on the Change.
        bool found = false;
        changeContentIn(stored, QStringLiteral("com.zelvat.ostrel.") + uri, [&](QJsonValue content) {
            // The callback hands the edited content back. An undefined value removes the key,
            // which is how rows such as "rule without its formula" delete a member.
            found = replaceMember(content, key, value);
            return content;
        });
        return found;
    };
}

// Changes the list that is the member key (or, for an empty key, the content itself) of the
// first envelope of uri.
Change list(const QString& uri, const QString& key, const std::function<QJsonArray(QJsonArray)>& changed)
{
    return [=](QJsonValue& stored) {
        bool found = false;
        changeContentIn(stored, QStringLiteral("com.zelvat.ostrel.") + uri, [&](QJsonValue content) {
            // An empty key means the envelope's content is itself the list, as with the well
            // entries of AggregateModel.
            if (key.isEmpty()) {
                // An empty or non-array content counts as not found and is returned unchanged, so
                // changed() is never called on it.
                found = content.isArray() && !content.toArray().isEmpty();
                return found ? QJsonValue(changed(content.toArray())) : content;
            }
            // Objects whose key is missing or not an array are skipped by returning nullopt. The
            // first object that holds an array there gets the changed list, and found takes the
            // helper's result.
            found = changeFirstObjectIn(content, [&](const QJsonObject& object) -> std::optional<QJsonValue> {
                if (!object.value(key).isArray()) {
                    return std::nullopt;
                }
                QJsonObject result = object;
                result.insert(key, changed(object.value(key).toArray()));
                return QJsonValue(result);
            });
            return content;
        });
        return found;
    };
}

// Builds the list edit for list(): element 0 is replaced by value, for example [a, b] becomes
// [value, b]. An empty list comes back unchanged, and the test's check that the document differs
// catches that case.
std::function<QJsonArray(QJsonArray)> firstElement(const QJsonValue& value)
{
    return [=](QJsonArray elements) {
        if (!elements.isEmpty()) {
            elements.replace(0, value);
        }
        return elements;
    };
}

// The value of a known standard concentration, in the rows of a data table.
Change standardConcentration(const QJsonValue& value)
{
    // Searches the whole stored document, not one envelope, for the first object whose role is the
    // known-concentration role and whose value is a number, then replaces that value.
    return [=](QJsonValue& stored) {
        return changeFirstObjectIn(stored, [&](const QJsonObject& object) -> std::optional<QJsonValue> {
            if (object.value(QStringLiteral("role")) != QJsonValue(DataRoles::KnownConcentrationRole) ||
                !object.value(QStringLiteral("value")).isDouble()) {
                return std::nullopt;
            }
            QJsonObject result = object;
            result.insert(QStringLiteral("value"), value);
            return QJsonValue(result);
        });
    };
}

// A curve parameter the program stored with a value.
QJsonValue storedParameter(const QJsonValue& value)
{
    // The valid flag is always true here. Rows that need a parameter without a value build the
    // object with valid false by hand.
    return QJsonObject{{QStringLiteral("valid"), true}, {QStringLiteral("value"), value}};
}

// The curve as one of mode, its parameters entered by hand and stored as values.
Change storedCurve(int mode, const QJsonArray& values)
{
    // Three member edits set the fitting mode, manual entry and the parameter list. The && stops
    // at the first one that finds nothing, which leaves the document partly edited, but the test
    // fails on the false result anyway.
    const QString curve = QStringLiteral("StandardCurve");
    return [=](QJsonValue& stored) {
        return member(curve, "fitting_strategy", mode)(stored) &&
               member(curve, "parameter_source", int(StandardCurve::ManualEntry))(stored) &&
               member(curve, "parameter_values", values)(stored);
    };
}

} // namespace

// Registers the std::function type with Qt's meta-type system so QTest::addColumn<Change> and
// QFETCH can carry it.
Q_DECLARE_METATYPE(Change)

// One value changed in an assay the program saved: the load names the damage in its warning or
// refuses the file. None reads as plain success with results moved by a value read as a default.
class TestStoredValues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void oneDamagedValueIsNamed_data();
    void oneDamagedValueIsNamed();
    void damageSavedOnceOpensWithoutAWarning_data();
    void damageSavedOnceOpensWithoutAWarning();
    void curvesOpenAsStored_data();
    void curvesOpenAsStored();
    void valuesOlderFormsLackKeepTheirDefaults_data();
    void valuesOlderFormsLackKeepTheirDefaults();
    void kineticSettingsAgainstWhatTheReaderRuns_data();
    void kineticSettingsAgainstWhatTheReaderRuns();

private:
    // Directory where the quantitative assay is saved; damageSavedOnceOpensWithoutAWarning also
    // saves its round trips here.
    QTemporaryDir m_root;
    QTemporaryDir m_absorbanceRoot;
    // Holds the saved quantitative assay. Its stored document is the starting point copied by
    // every row except the kinetic ones.
    SavedAssay m_assay;
    // A kinetic absorbance readout in rapid mode at its shortest interval.
    SavedAssay m_absorbance;
};

// Builds and saves both assays once. Every later test copies their stored documents, so a failure
// here makes all the rows meaningless.
void TestStoredValues::initTestCase()
{
    // Turns off info and debug logging for the app's category, so only warnings from the loads
    // reach the test output.
    QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.info=false\nqel.ostrel.debug=false"));
    QVERIFY(m_root.isValid());
    QCoreApplication::setApplicationName(QStringLiteral("Kelvor 96 App"));
    // Registers the application's stored types before any save or load, so the loader can rebuild
    // items from their envelopes.
    registerApplicationTypes();

    // The assay with a rule that fails the plate on concentrations, smart checks on, and the
    // extrapolation limited.
    const auto workspace = quantitativeWorkspace();
    // Turns on smart checks and adds one formula rule on concentrations. This puts
    // PlateValidation, FormulaPlateValidationCollection, FormulaPlateValidator and Formula
    // envelopes with those members into the saved document for the rows to damage.
    const auto validation = workspace->item<PlateValidation>();
    validation->setSmartValidationEnabled(true);
    const auto rules = validation->customValidation();
    rules->appendRow();
    const QModelIndex rule = rules->index(0);
    rules->setData(rule, QStringLiteral("Never"), CompoundPlateValidator::TitleRole);
    rules->setData(rule, true, FormulaPlateValidationCollection::UseConcentration);
    // The formula role yields a QVariant that holds a Formula pointer; its text is set in place
    // rather than through setData.
    rules->data(rule, FormulaPlateValidationCollection::FormulaRole)
        .value<Formula*>()
        ->setText(QStringLiteral("1>2"));
    const auto evaluation = workspace->item<Evaluation>();
    // Setting both extrapolation members gives the saved Evaluation the limit_extrapolation and
    // max_extrapolation_factor values that the rows replace or remove.
    evaluation->setLimitExtrapolation(true);
    evaluation->setExtrapolationFactor(2.0);
    QVERIFY(m_assay.save(workspace, m_root.path()));

    // Loading the untouched document must give no warning and must keep both extrapolation values.
    // With this baseline, any warning in a later row comes from that row's single change.
    const Loaded loaded = m_assay.load(QJsonValue(m_assay.stored));
    QVERIFY2(loaded.workspace, qPrintable(loaded.error));
    QCOMPARE(loaded.warning, QString());
    QVERIFY(loaded.workspace->item<Evaluation>()->limitExtrapolation());
    QCOMPARE(loaded.workspace->item<Evaluation>()->extrapolationFactor(), 2.0);

    QVERIFY(m_absorbanceRoot.isValid());
    const auto absorbance = new_shared<Workspace>();
    // A second, kinetic workspace with only the workflow item serves the kinetic-setting rows.
    absorbance->setWorkflowType(Workspace::Kinetic);
    const auto workflow = appendWorkspaceItem<Oramix96Workflow>(absorbance);
    // Rapid mode is switched on before the interval, so 3 s is accepted; the QCOMPARE confirms the
    // setter kept 3 rather than raising it.
    workflow->setRapidMode(true);
    workflow->setKineticInterval(3);
    QCOMPARE(workflow->kineticInterval(), 3);
    QVERIFY(m_absorbance.save(absorbance, m_absorbanceRoot.path()));
}

// Each row gives a Change plus the type and member the warning must name. The named member can
// differ from the one changed: an empty rule entry is named at "validator", and a null validator
// at "entries".
void TestStoredValues::oneDamagedValueIsNamed_data()
{
    QTest::addColumn<Change>("change");
    // The stored object and member the warning names.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("key");

    // Four damaging values: a text, an undefined value that makes member() remove the key, null,
    // and an empty object.
    const QJsonValue text(QStringLiteral("x"));
    const QJsonValue removed(QJsonValue::Undefined);
    const QJsonValue null;
    const QJsonValue object{QJsonObject()};

    // A rule that fails the plate must not read as disabled or empty.
    const QString rules = QStringLiteral("FormulaPlateValidationCollection");
    // A switch stored as text, as the number 1 or as null must be named, not read as false or
    // true.
    for (const auto& [name, value] :
         QList<QPair<const char*, QJsonValue>>{{"text", text}, {"1", 1}, {"null", null}}) {
        QTest::addRow("rule enabled as %s", name) << member(rules, "enabled", value) << rules << "enabled";
    }
    QTest::newRow("rule entry {}") << list(rules, "entries", firstElement(object)) << rules << "validator";
    QTest::newRow("rule entry null") << list(rules, "entries", firstElement(null)) << rules << "entries";
    QTest::newRow("rule validator 7") << member(rules, "validator", 7) << rules << "validator";
    QTest::newRow("rule validator null") << member(rules, "validator", null) << rules << "entries";
    QTest::newRow("rule title 5") << member(rules, "title", 5) << rules << "title";
    QTest::newRow("rule formula text 5") << member("Formula", "formulaText", 5) << "Formula"
                                         << "formulaText";
    const QString rule = QStringLiteral("FormulaPlateValidator");
    QTest::newRow("rule on concentrations as text")
        << member(rule, "use_concentration", text) << rule << "use_concentration";
    QTest::newRow("rule on concentrations as 1")
        << member(rule, "use_concentration", 1) << rule << "use_concentration";
    QTest::newRow("rule without its formula") << member(rule, "formula", removed) << rule << "formula";
    for (const auto& [name, value] :
         QList<QPair<const char*, QJsonValue>>{{"text", text}, {"null", null}, {"removed", removed}}) {
        QTest::addRow("smart checks as %s", name)
            << member("PlateValidation", "useSmartValidation", value) << "PlateValidation"
            << "useSmartValidation";
    }
    QTest::newRow("overall result as text")
        << member(rules, "overallResult", text) << rules << "overallResult";

    // The shape of the plate decides which entry belongs to which well.
    const QString layout = QStringLiteral("PlateWellData");
    // With the key left empty, list() edits the AggregateModel content itself. The damage is
    // expected to be named at the layout's data, since the plate's shape decides where each entry
    // goes.
    QTest::newRow("one well entry too many") << list("AggregateModel", QString(), [](QJsonArray wells) {
        wells.append(QJsonArray());
        return wells;
    }) << layout << "data";
    QTest::newRow("well list twice") << list("AggregateModel", QString(), [](QJsonArray wells) {
        // The loop runs over a copy, so the appended entries don't extend it: n entries become 2n.
        for (const QJsonValue& well : QJsonArray(wells)) {
            wells.append(well);
        }
        return wells;
    }) << layout << "data";
    QTest::newRow("13 columns") << member(layout, "columns", 13) << layout << "columns";
    QTest::newRow("97 columns") << member(layout, "columns", 97) << layout << "columns";
    // Swaps the layout to 12 rows by 8 columns. Both edits must find their member, and the damage
    // is expected at "rows".
    QTest::newRow("plate turned") << Change([=](QJsonValue& stored) {
        return member(layout, "rows", 12)(stored) && member(layout, "columns", 8)(stored);
    }) << layout << "rows";

    // Calculation settings.
    const QString evaluation = QStringLiteral("Evaluation");
    // The switch is tried as text, as the text "true", as 1, as null and removed. None of these
    // may quietly become a default.
    for (const auto& [name, value] :
         QList<QPair<const char*, QJsonValue>>{{"text", text},
                                               {"\"true\"", QStringLiteral("true")},
                                               {"1", 1},
                                               {"null", null},
                                               {"removed", removed}}) {
        QTest::addRow("limit extrapolation as %s", name)
            << member(evaluation, "limit_extrapolation", value) << evaluation << "limit_extrapolation";
    }
    // The factor is also tried as -1, 0 and 1e300. These are numbers, yet the row still expects
    // them to be named.
    for (const auto& [name, value] : QList<QPair<const char*, QJsonValue>>{
             {"text", text}, {"null", null}, {"removed", removed}, {"-1", -1}, {"0", 0}, {"1e300", 1e300}}) {
        QTest::addRow("extrapolation factor as %s", name)
            << member(evaluation, "max_extrapolation_factor", value) << evaluation
            << "max_extrapolation_factor";
    }
    QTest::newRow("assay type -1") << member(evaluation, "template", -1) << evaluation << "template";
    // The first row edits "enabled" when it is stored as a list, replacing its first element; the
    // next row replaces the whole member with text. Both are expected at the same key.
    QTest::newRow("reduction switch as text")
        << list("DataReduction", "enabled", firstElement(text)) << "DataReduction"
        << "enabled";
    QTest::newRow("reduction switches as text") << member("DataReduction", "enabled", text) << "DataReduction"
                                                << "enabled";

    // Readings and times.
    const QString readout = QStringLiteral("Measurement");
    // The string "1500" is a number written as text, and the loader must not take it as a reading.
    QTest::newRow("reading as text") << list(readout, "data", firstElement(QStringLiteral("1500"))) << readout
                                     << "data";
    QTest::newRow("reading as object") << list(readout, "data", firstElement(object)) << readout << "data";
    // A readout time given as a number, an object, an empty string or null must be named at
    // "time".
    for (const auto& [name, value] : QList<QPair<const char*, QJsonValue>>{
             {"number", 5}, {"object", object}, {"empty", QString()}, {"null", null}}) {
        QTest::addRow("readout time as %s", name) << member(readout, "time", value) << readout << "time";
    }

    // Choices past the list they choose from, and other values read with a default.
    const QString plate = QStringLiteral("Plate");
    // Index 1 and slot 1 are expected to lie past their lists, so each row expects the load to
    // name the member rather than pick another readout.
    QTest::newRow("readout index past its list")
        << member(plate, "currentMeasurementIndex", 1) << plate << "currentMeasurementIndex";
    QTest::newRow("readout slot past its list") << member(plate, "currentSlot", 1) << plate << "currentSlot";
    QTest::newRow("readout slot name as number") << member(plate, "slot", 5) << plate << "slot";
    // A cut-off slot name, kept as a string, that must still be named.
    QTest::newRow("readout slot name damaged")
        << member(plate, "slot", QStringLiteral("<defau")) << plate << "slot";
    const QString curve = QStringLiteral("StandardCurve");
    QTest::newRow("curve parameter list as text")
        << member(curve, "parameter_values", text) << curve << "parameter_values";
    // Parameters entered by hand for a four-parameter fit (a, b, c, d, SSE, R², IC50, display
    // limits), or the points of a point-to-point curve, one of them damaged: used as read, each
    // would move every concentration.
    const auto fourParameters = [=](int index, const QJsonValue& entry, int count = 8) {
        QJsonArray values;
        for (const double each : {0.5, 1.0, 2.0, 50.0}) {
            values.append(storedParameter(each));
        }
        values.append(storedParameter(null));
        values.append(storedParameter(1.0));
        values.append(storedParameter(QStringLiteral("inf")));
        values.append(QJsonObject{{QStringLiteral("valid"), false}, {QStringLiteral("value"), null}});
        while (values.size() < count) {
            values.append(storedParameter(1.0));
        }
        values.replace(index, entry);
        return storedCurve(int(StandardCurve::FourPLRegression), values);
    };
    QTest::newRow("curve parameter switch as text")
        << fourParameters(0, QJsonObject{{QStringLiteral("valid"), text}, {QStringLiteral("value"), 0.5}})
        << curve << "valid";
    QTest::newRow("curve parameter without its switch")
        << fourParameters(0, QJsonObject{{QStringLiteral("value"), 0.5}}) << curve << "valid";
    QTest::newRow("curve parameter as number") << fourParameters(1, 5) << curve << "parameter_values";
    QTest::newRow("curve parameter value as text")
        << fourParameters(2, storedParameter(text)) << curve << "value";
    QTest::newRow("curve parameter value as switch")
        << fourParameters(3, storedParameter(true)) << curve << "value";
    QTest::newRow("curve parameter value as list")
        << fourParameters(3, storedParameter(QJsonArray{50.0})) << curve << "value";
    QTest::newRow("curve parameters of another mode")
        << fourParameters(0, storedParameter(0.5), 9) << curve << "parameter_values";
    // A point-to-point curve whose list of points holds a text among its numbers.
    QTest::newRow("curve point as text")
        << storedCurve(int(StandardCurve::PointToPoint), {storedParameter(QStringLiteral("yes")),
                                                          storedParameter(QJsonArray{0.0, 100.0, text})})
        << curve << "value";
    for (const auto& [name, value] :
         QList<QPair<const char*, QJsonValue>>{{"text", text}, {"1", 1}, {"null", null}}) {
        QTest::addRow("curve unit switch as %s", name)
            << member(curve, "parameters_without_unit", value) << curve << "parameters_without_unit";
    }
    // The first row of the data table is replaced by null or by a number, where a list is
    // expected.
    QTest::newRow("table row as null") << list("DataModel", "data", firstElement(null)) << "DataModel"
                                       << "data";
    QTest::newRow("table row as number") << list("DataModel", "data", firstElement(5)) << "DataModel"
                                         << "data";
    // The string "10" replaces a numeric known concentration. It reads like a number, but it must
    // be named at "value".
    QTest::newRow("standard concentration as text")
        << standardConcentration(QStringLiteral("10")) << "DataModel"
        << "value";
    QTest::newRow("label role 97") << member("DataModel", "labelRole", 97) << "DataModel"
                                   << "labelRole";
    // Appends a copy of each entry of the first row, so every role in that row occurs twice. The
    // row expects the duplicate to be named at "role".
    QTest::newRow("table row's entries twice")
        << list("DataModel", "data",
                [](QJsonArray rows) {
                    QJsonArray row = rows.first().toArray();
                    for (const QJsonValue& entry : rows.first().toArray()) {
                        row.append(entry);
                    }
                    rows.replace(0, row);
                    return rows;
                })
        << "DataModel"
        << "role";
    // A value under a role no table holds would be shown nowhere, and its own cell emptied.
    for (const int role : {0, 97, int(DataRoles::MeasuredUnitRole) + 1}) {
        QTest::addRow("table row's entry under role %d", role)
            << list("DataModel", "data",
                    [role](QJsonArray rows) {
                        // Rebuilds the first entry, then the first row, then the row list, because
                        // QJsonArray and QJsonObject edits work on copies and must be written back
                        // level by level.
                        QJsonArray row = rows.first().toArray();
                        QJsonObject entry = row.first().toObject();
                        entry.insert(QStringLiteral("role"), role);
                        row.replace(0, entry);
                        rows.replace(0, row);
                        return rows;
                    })
            << "DataModel"
            << "role";
    }
    // "x" is no colour, so the stored background and class colour rows expect a warning at those
    // members.
    QTest::newRow("table colour no colour")
        << member("DataModel", "background", QStringLiteral("x")) << "DataModel"
        << "background";
    QTest::newRow("table name as number") << member("DataModel", "name", 5) << "DataModel"
                                          << "name";
    QTest::newRow("class label as object") << member("LabelData", "label", object) << "LabelData"
                                           << "label";
    QTest::newRow("class colour no colour")
        << member("LabelData", "color", QStringLiteral("x")) << "LabelData"
        << "color";
    // Source row 99 is expected to point past the table, and the row expects the load to name it.
    QTest::newRow("well row past its table") << member("AggregateModel", "sourceRow", 99) << "AggregateModel"
                                             << "sourceRow";
    const QString workflow = QStringLiteral("Kelvor96Workflow");
    // Four workflow settings, each stored as text, must be named at their own key.
    for (const char* key : {"kineticInterval", "kineticDuration", "autoExportFlags", "autoMode"}) {
        QTest::addRow("%s as text", key) << member(workflow, key, text) << workflow << key;
    }
    // Sets integration_preset to 0 in the same document before damaging integration_time. Both
    // edits must find their member, and only the time is expected in the warning.
    QTest::newRow("integration time as text") << Change([=](QJsonValue& stored) {
        return member(workflow, "integration_preset", 0)(stored) &&
               member(workflow, "integration_time", text)(stored);
    }) << workflow << "integration_time";
    QTest::newRow("table title as number") << member("SamplesTableModel", "title", 5) << "SamplesTableModel"
                                           << "title";
    QTest::newRow("workspace name as number") << member("Workspace", "name", 5) << "Workspace"
                                              << "name";
    QTest::newRow("protocol name as number")
        << member("ProtocolHeader", "protocolName", 5) << "ProtocolHeader"
        << "protocolName";

    // The cut-off of the first qualitative assays, damaged, would turn a bound relative to a
    // control into a fixed number.
    for (const char* key : {"cutoff_type", "cutoff_offset", "cutoff_range"}) {
        // Writes the content of an older, version 2 qualitative evaluation with its three cut-off
        // members set. The key is inserted last, so it overrides one of them with text.
        QTest::addRow("legacy %s as text", key) << Change([=](QJsonValue& stored) {
            return changeEnvelope(
                stored, QStringLiteral("com.zelvat.ostrel.Evaluation"), [=](QJsonObject envelope) {
                    QJsonObject content = envelope.value(QStringLiteral("content")).toObject();
                    content.insert(QStringLiteral("template"), Workspace::QualitativeTemplate);
                    content.insert(QStringLiteral("cutoff_type"), 3);
                    content.insert(QStringLiteral("cutoff_offset"), 0.1);
                    content.insert(QStringLiteral("cutoff_range"), 10);
                    content.insert(QLatin1String(key), QStringLiteral("x"));
                    envelope.insert(QStringLiteral("content"), content);
                    // The envelope's version is set to 2 alongside the content, so the loader is
                    // expected to read this Evaluation by its older form.
                    envelope.insert(QStringLiteral("version"), 2);
                    return envelope;
                });
        }) << evaluation << key;
    }
}

// Applies one row's change to a copy of the saved document and loads it. The load passes either by
// refusing with an error or by naming the expected type and member in its warning.
void TestStoredValues::oneDamagedValueIsNamed()
{
    QFETCH(Change, change);
    QFETCH(QString, type);
    QFETCH(QString, key);

    QJsonValue stored = m_assay.stored;
    // The Change must find its target. The next check also requires the document to differ, which
    // catches a change that found its target but left it as it was.
    QVERIFY(change(stored));
    QVERIFY(stored != QJsonValue(m_assay.stored));

    const Loaded loaded = m_assay.load(stored);
    if (!loaded.workspace) {
        // Refusing the file is the other sound answer.
        QVERIFY(!loaded.error.isEmpty());
        return;
    }
    // Matches the type, a space, an id of hex digits and hyphens in braces, a slash, then the key.
    // Both names are escaped, and \b stops "enabled" from matching a longer member name that
    // starts with it.
    const QRegularExpression named(QRegularExpression::escape(type) + QStringLiteral(" \\{[-0-9a-f]+\\}/") +
                                   QRegularExpression::escape(key) + QStringLiteral("\\b"));
    QVERIFY2(named.match(loaded.warning).hasMatch(), qPrintable(loaded.warning));
}

// Reuses every row above and adds three whose damage is named elsewhere than at one member. The
// type and key columns ride along but are never fetched here.
void TestStoredValues::damageSavedOnceOpensWithoutAWarning_data()
{
    oneDamagedValueIsNamed_data();
    // Damage named elsewhere than at one member.
    const QString readout = QStringLiteral("Measurement");
    // Drops the last reading, so the readout holds one value fewer than its plate expects.
    QTest::newRow("readout of 95 values") << list(readout, "data", [](QJsonArray values) {
        values.removeLast();
        return values;
    }) << readout << "data";
    QTest::newRow("readout values as text")
        << member(readout, "data", QStringLiteral("x")) << readout << "data";
    // A logo index of 3 is expected to have no stored image behind it, so the load must warn about
    // it.
    QTest::newRow("logo index without its image")
        << member("ProtocolHeader", "logoIndex", 3) << "ProtocolHeader"
        << "logoIndex";
}

// What a load names and leaves out, a save leaves out; what it keeps, the save writes in a form
// that reads again without a word. Else the warning would come back at every opening, and
// "saved, the damage is gone" would never hold.
void TestStoredValues::damageSavedOnceOpensWithoutAWarning()
{
    // Only the change is fetched here; where the warning points doesn't matter in this test.
    QFETCH(Change, change);
    QJsonValue stored = m_assay.stored;
    QVERIFY(change(stored));
    const Loaded loaded = m_assay.load(stored);
    if (!loaded.workspace) {
        QVERIFY(!loaded.error.isEmpty());
        return;
    }
    // A warning is required before the round trip. This confirms the row really damaged the
    // document before checking that a save clears the damage.
    QVERIFY(!loaded.warning.isEmpty());

    // Saves the loaded workspace and reopens it. The reopened document must load without error and
    // with an empty warning.
    const Loaded again = savedAndReopened(loaded.workspace, m_root.path());
    QVERIFY2(again.workspace, qPrintable(again.error));
    QCOMPARE(again.warning, QString());
}

void TestStoredValues::curvesOpenAsStored_data()
{
    // Each row gives a fitting mode and the exact parameter list to store for it through
    // storedCurve.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QJsonArray>("parameters");
    // A parameter without a value: valid is false and value is null. The NaN check in
    // curvesOpenAsStored skips it.
    const QJsonValue none(
        QJsonObject{{QStringLiteral("valid"), false}, {QStringLiteral("value"), QJsonValue()}});
    // Numbers, NaN (stored as null), infinities and parameters without a value.
    QTest::newRow("four parameters") << int(StandardCurve::FourPLRegression)
                                     << QJsonArray{storedParameter(0.5),
                                                   storedParameter(1.0),
                                                   storedParameter(2.0),
                                                   storedParameter(50.0),
                                                   storedParameter(QJsonValue()),
                                                   none,
                                                   storedParameter(QStringLiteral("inf")),
                                                   none};
    // Seven entries for a quadratic fit, with a parameter without a value and a "-inf" among the
    // numbers.
    QTest::newRow("polynomial limits") << int(StandardCurve::QuadraticRegression)
                                       << QJsonArray{storedParameter(1.0),
                                                     storedParameter(2.0),
                                                     storedParameter(3.0),
                                                     storedParameter(0.0),
                                                     none,
                                                     storedParameter(QStringLiteral("-inf")),
                                                     storedParameter(10.0)};
    // A fitter's own state: a text and a list of numbers, switches and a text.
    QTest::newRow("point to point") << int(StandardCurve::PointToPoint)
                                    << QJsonArray{storedParameter(QStringLiteral("yes")),
                                                  storedParameter(QJsonArray{0.0, 100.0, 10.0, 400.0})};
    // Spline state: two switches, the text "[]" and four numbers. All of them must load without a
    // word.
    QTest::newRow("spline")
        << int(StandardCurve::NaturalSplineInterpolation)
        << QJsonArray{storedParameter(false), storedParameter(true),  storedParameter(QStringLiteral("[]")),
                      storedParameter(0.0),   storedParameter(900.0), storedParameter(20.0),
                      storedParameter(800.0)};
}

// What a fitter leaves in its parameters opens again without a word.
void TestStoredValues::curvesOpenAsStored()
{
    // Stores the row's curve in a copy of the assay and requires a load with no error and no
    // warning.
    QFETCH(int, mode);
    QFETCH(QJsonArray, parameters);
    QJsonValue stored = m_assay.stored;
    QVERIFY(storedCurve(mode, parameters)(stored));
    const Loaded loaded = m_assay.load(stored);
    QVERIFY2(loaded.workspace, qPrintable(loaded.error));
    QCOMPARE(loaded.warning, QString());
    // A NaN comes back as NaN, not as 0.
    const auto fitter = loaded.workspace->item<Evaluation>()->standardCurve()->fitter();
    // Parameter i of the fitter matches entry i of the stored list. In "four parameters", index 4
    // (valid with a null value) must read as NaN, while indexes 5 and 7 (valid false) are skipped.
    for (int i = 0; i < parameters.size(); ++i) {
        if (parameters.at(i).toObject().value(QStringLiteral("value")).isNull() &&
            parameters.at(i).toObject().value(QStringLiteral("valid")).toBool()) {
            QVERIFY2(std::isnan(fitter->parameter(i).value.toDouble()), qPrintable(QString::number(i)));
        }
    }
}

// Each row names an envelope, an older version number and a member that this test removes from it.
void TestStoredValues::valuesOlderFormsLackKeepTheirDefaults_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("key");
    QTest::newRow("smart checks of the first validation") << "PlateValidation" << 1 << "useSmartValidation";
    QTest::newRow("limit of a version-4 evaluation") << "Evaluation" << 4 << "limit_extrapolation";
    QTest::newRow("factor of a version-4 evaluation") << "Evaluation" << 4 << "max_extrapolation_factor";
    QTest::newRow("rule without its switch") << "FormulaPlateValidator" << 1 << "use_concentration";
    QTest::newRow("curve without the unit switch") << "StandardCurve" << 3 << "parameters_without_unit";
    QTest::newRow("workflow without its kinetic interval") << "Kelvor96Workflow" << 1 << "kineticInterval";
}

// Removes the key and lowers the envelope's version. The load must succeed, and no warning may
// mention "/" followed by the key, for any type.
void TestStoredValues::valuesOlderFormsLackKeepTheirDefaults()
{
    QFETCH(QString, uri);
    QFETCH(int, version);
    QFETCH(QString, key);
    QJsonValue stored = m_assay.stored;
    // changeEnvelope must find the envelope, or the row fails before the load.
    QVERIFY(changeEnvelope(stored, QStringLiteral("com.zelvat.ostrel.") + uri, [&](QJsonObject envelope) {
        QJsonObject content = envelope.value(QStringLiteral("content")).toObject();
        content.remove(key);
        envelope.insert(QStringLiteral("content"), content);
        envelope.insert(QStringLiteral("version"), version);
        return envelope;
    }));
    const Loaded loaded = m_assay.load(stored);
    QVERIFY2(loaded.workspace, qPrintable(loaded.error));
    QVERIFY2(!loaded.warning.contains(QLatin1Char('/') + key), qPrintable(loaded.warning));
}

void TestStoredValues::kineticSettingsAgainstWhatTheReaderRuns_data()
{
    // Each row stores one value for one kinetic key, with rapid mode on or off, and gives the
    // value the item must hold afterwards.
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("rapid");
    QTest::addColumn<int>("stored");
    // What the readout runs with, and whether the load names the stored value.
    QTest::addColumn<int>("loaded");
    QTest::addColumn<bool>("named");
    // Rapid mode, read after the interval, lowers the shortest interval from 5 s to 3 s.
    const QString interval = QStringLiteral("kineticInterval");
    // Values the reader runs are kept and not named. Below the shortest interval the value rises
    // to it, for example 2 s in rapid mode becomes 3 s and 3 s without it becomes 5 s, and the
    // stored value is named.
    QTest::newRow("rapid mode, 3 s") << interval << true << 3 << 3 << false;
    QTest::newRow("rapid mode, 4 s") << interval << true << 4 << 4 << false;
    QTest::newRow("5 s") << interval << false << 5 << 5 << false;
    QTest::newRow("rapid mode, 2 s") << interval << true << 2 << 3 << true;
    QTest::newRow("rapid mode, 0 s") << interval << true << 0 << 3 << true;
    QTest::newRow("3 s without rapid mode") << interval << false << 3 << 5 << true;
    QTest::newRow("0 s") << interval << false << 0 << 5 << true;
    // Past a day between readouts or a week of them the series' clock and timer overflow.
    QTest::newRow("a day") << interval << false << 86400 << 86400 << false;
    QTest::newRow("a day and a second") << interval << false << 86401 << 86400 << true;
    QTest::newRow("largest interval")
        << interval << false << std::numeric_limits<int>::max() << 86400 << true;
    const QString duration = QStringLiteral("kineticDuration");
    // The editor takes a minute at least: none is named, and the series keeps its duration.
    QTest::newRow("no duration") << duration << false << 0 << 15 << true;
    // 10080 min is the longest duration kept; 10081 and INT_MAX come back as 10080 and are named.
    QTest::newRow("a week") << duration << false << 10080 << 10080 << false;
    QTest::newRow("a week and a minute") << duration << false << 10081 << 10080 << true;
    QTest::newRow("largest duration")
        << duration << false << std::numeric_limits<int>::max() << 10080 << true;
}

// A setting the reader cannot run is named and brought to the nearest it runs: that keeps the
// series closest to what was stored, as the editors do with a value typed past their bounds.
void TestStoredValues::kineticSettingsAgainstWhatTheReaderRuns()
{
    // The kinetic document is edited, loaded, and then both the value the item holds and whether
    // the key appears in the warning are checked.
    QFETCH(QString, key);
    QFETCH(bool, rapid);
    QFETCH(int, stored);
    QFETCH(int, loaded);
    QFETCH(bool, named);
    const QString workflow = QStringLiteral("Oramix96Workflow");
    QJsonValue document = m_absorbance.stored;
    // rapidMode is written into the document before the key, and both edits must find the
    // Oramix96Workflow envelope.
    QVERIFY(member(workflow, "rapidMode", rapid)(document));
    QVERIFY(member(workflow, key, stored)(document));

    const Loaded read = m_absorbance.load(document);
    QVERIFY2(read.workspace, qPrintable(read.error));
    const auto item = read.workspace->item<Oramix96Workflow>();
    QVERIFY(item);
    QCOMPARE(item->rapidMode(), rapid);
    // Reads the result through the Qt property named by key, so each key in the rows must also be
    // a property of the workflow.
    QCOMPARE(item->property(qPrintable(key)).toInt(), loaded);
    // Uses the same pattern as oneDamagedValueIsNamed but without escaping, because the type and
    // both keys hold only letters and digits.
    const QRegularExpression name(workflow + QStringLiteral(" \\{[-0-9a-f]+\\}/") + key +
                                  QStringLiteral("\\b"));
    // The match must equal named: rows with named false fail if their key shows up in the warning
    // at all.
    QVERIFY2(name.match(read.warning).hasMatch() == named, qPrintable(read.warning));
}

// Generates the main function, which creates the QCoreApplication and runs every private slot in
// declaration order, with initTestCase first.
QTEST_MAIN(TestStoredValues)
#include "tst_storedvalues.moc"
