/*
 * Builds the largest qualitative assay the editors permit and checks that it saves, stays under
 * the load limits and opens again with all its content. largestWorkspace appends the header,
 * workflow, evaluation, plate and validation items, fills rules, labels and classes up to their
 * maxima, then appends a kinetic series of distinct values. The save-and-open slots and the two
 * slots on over-limit files build on it; formulasStopAtWhatAWorkspaceHolds assembles a smaller
 * workspace of its own. Other slots check that each editor refuses one row past its limit, that
 * documents edited past the limits still load, and that the shared formula text budget refuses
 * typing in the editor while an over-budget file loads with formulas left out and named in a
 * warning.
 */
#include "damagedfilesupport.h"
#include "data/datacollectionmodel.h"
#include "data/labeldata.h"
#include "evaluation/classification.h"
#include "evaluation/classificationdata.h"
#include "evaluation/classificationlabels.h"
#include "evaluation/evaluation.h"
#include "evaluation/formulaplatevalidationcollection.h"
#include "evaluation/platevalidation.h"
#include "formula/formula.h"
#include "formula/formulacontroller.h"
#include "persistence/jsonelements.h"
#include "persistence/ostrelpersistor.h"
#include "persistence/persistencehandler.h"
#include "persistence/ziphelper.h"
#include "persistencetestsupport.h"
#include "serialization/unserializationhelper.h"
#include "startup.h"
#include "storedworkspace.h"
#include "testtime.h"
#include "workflows/kelvor96workflow.h"
#include "workflows/oramix96workflow.h"
#include "workflows/platecollection.h"
#include "workflows/protocolheader.h"
#include "workflows/resultheader.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLocale>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace persistencetest;

namespace {

// A value of the longest form a stored number takes (sign, 17 digits, a three-digit
// exponent), distinct per readout and well, so that a cut or mixed-up series shows.
double longestValue(int readout, int well)
{
    // The index readout*96+well is unique while well stays below 96, so every value differs:
    // readout 1, well 95 gives 191, so -(1.2345678901234 + 1.91e-11) * 1e-300 =
    // -1.2345678901425e-300, and the exact != comparison after reload catches any digit lost in
    // storage.
    return -(1.2345678901234 + (qint64(readout) * 96 + well) * 1e-13) * 1e-300;
}

QString ruleTitle(int row)
{
    // Titles are numbered by row, so the reload check can rebuild the expected title of any row
    // from its index alone.
    return QStringLiteral("Rule %1").arg(row);
}

QString labelName(int row)
{
    // Label names follow the same numbering; after reload they are compared for the last label and
    // the last class.
    return QStringLiteral("Label %1").arg(row);
}

// A formula of `length` characters (at least one) that the language reads: ones added up.
QString formulaOfLength(int length)
{
    // An even length starts from "11" and an odd one from "1", then (length-1)/2 copies of "+1"
    // follow: 5 gives "1+1+1", 4 gives "11+1", 9990 gives "11" and 4994 pairs. A length of 0 would
    // still yield "11", hence the lower bound of one.
    return (length % 2 == 0 ? QStringLiteral("11") : QStringLiteral("1")) +
           QStringLiteral("+1").repeated((length - 1) / 2);
}

// The stored text of the workspace's formulas together.
qint64 formulaTextOf(const Workspace& workspace)
{
    qint64 text = 0;
    // Items are listed with an empty filter and each adds its formulaText(nullptr); the sum is
    // what the checks compare with UnserializationHelper::MaximumFormulaText.
    for (const auto& item : workspace.items(QString())) {
        text += item->formulaText(nullptr);
    }
    return text;
}

// The classes the classification editor lets a user make.
constexpr int MaximumClasses = 10;

// A qualitative assay as large as the program lets a user make one: every rule and label
// the editors allow, every class, and a kinetic series of `readouts` readouts. Without
// wavelengths the luminescence reader takes it, one list; with them the absorbance reader,
// one list per signal wavelength.
QSharedPointer<Workspace> largestWorkspace(int readouts, const QList<int>& wavelengths = {})
{
    auto workspace = new_shared<Workspace>();
    workspace->setName(QStringLiteral("Largest assay"));
    appendWorkspaceItem<ProtocolHeader>(workspace);
    appendWorkspaceItem<ResultHeader>(workspace);
    // An empty wavelength list selects the luminescence workflow; otherwise the absorbance
    // workflow is switched to multiple signal wavelengths only when more than one is given.
    if (wavelengths.isEmpty()) {
        appendWorkspaceItem<Kelvor96Workflow>(workspace);
    } else {
        const auto workflow = appendWorkspaceItem<Oramix96Workflow>(workspace);
        workflow->setMultipleSignalWavelengths(wavelengths.size() > 1);
        workflow->setSignalWavelengths(wavelengths);
    }
    const auto evaluation = appendWorkspaceItem<Evaluation>(workspace);
    // The qualitative template is set before the classification is taken from the evaluation
    // below, whose bound labels and classes are then filled.
    evaluation->setTemplate(Workspace::QualitativeTemplate);
    appendWorkspaceItem<PlateCollection>(workspace);
    const auto validation = appendWorkspaceItem<PlateValidation>(workspace);

    const auto rules = validation->customValidation();
    // Rows are appended until the limit is reached; each new row gets a numbered title and a
    // formula such as "0<2" for row 0, both rebuilt from the row number by the reload check.
    while (rules->rowCount() < FormulaPlateValidationCollection::MaximumRules) {
        rules->appendRow();
        const QModelIndex index = rules->index(rules->rowCount() - 1);
        rules->setData(index, ruleTitle(index.row()), CompoundPlateValidator::TitleRole);
        qvariant_cast<Formula*>(rules->data(index, FormulaPlateValidationCollection::FormulaRole))
            ->setText(QStringLiteral("%1<2").arg(index.row()));
    }

    const auto classification = evaluation->classification();
    const auto labels = classification->boundLabels();
    // Labels are added up to the maximum first and named afterwards, so every row, including any
    // already present, ends up with labelName(row).
    while (labels->rowCount() < ClassificationLabels::MaximumLabels) {
        labels->addRow(labels->rowCount());
    }
    for (int row = 0; row < labels->rowCount(); ++row) {
        labels->setData(labels->index(row), labelName(row), ClassificationLabels::LabelRole);
    }
    while (classification->rowCount() < MaximumClasses) {
        classification->addRow(classification->rowCount());
    }
    // Each class takes the label of its own row, so class 9 carries "Label 9", which is what the
    // reload check reads back.
    for (int row = 0; row < MaximumClasses; ++row) {
        classification->setData(classification->index(row), QVariant::fromValue(labels->labelAt(row).data()),
                                Classification::LabelDataRole);
        // Row 0 keeps no bound text; rows 1 to 9 get "99" down to "91".
        if (row > 0) {
            classification->setData(classification->index(row), QString::number(100 - row),
                                    Classification::BoundTextRole);
        }
    }

    // Each wavelength name becomes a measurement slot; with none the plate starts its default
    // measurements and one list is filled.
    const auto plate = workspace->plates()->first();
    QStringList slotNames;
    for (int wavelength : wavelengths) {
        slotNames << QString::number(wavelength);
    }
    if (slotNames.isEmpty()) {
        plate->startMeasurements();
    } else {
        plate->startMeasurementsForSlots(slotNames);
    }
    // One list per slot and at least one: three wavelengths give three lists per readout.
    const int lists = qMax(1, int(slotNames.size()));
    // A series at an interval of 0 s: readouts follow each other within the same second.
    const QDateTime start(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC);
    // Values are indexed by readout*lists+list, so every list of every readout holds its own
    // numbers; timestamps advance one second every four readouts, since readout/4 is integer
    // division.
    for (int readout = 0; readout < readouts; ++readout) {
        for (int list = 0; list < lists; ++list) {
            QList<double> values;
            values.reserve(Measurement::MaximumValues);
            for (int well = 0; well < Measurement::MaximumValues; ++well) {
                values << longestValue(readout * lists + list, well);
            }
            // Luminescence readings are stored in RLU and absorbance readings in OD, matching the
            // workflow chosen above.
            const auto measurement =
                slotNames.isEmpty() ? new_shared<Measurement>(values, start.addSecs(readout / 4),
                                                              Measurement::Luminescence, Measurement::RLU)
                                    : new_shared<Measurement>(values, start.addSecs(readout / 4),
                                                              Measurement::Absorbance, Measurement::OD);
            // Measurements go into their slot's list by position, which is how the reload check
            // reads them back.
            plate->measurementsForSlot(list)->append(measurement);
        }
    }
    return workspace;
}

} // namespace

// What the program lets a user make it can open again: the editors stop at the limits, and
// the largest workspace they allow saves and loads with all its content.
class TestLargestWorkspace : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void editorsStopAtTheirLimits();
    void largestWorkspaceSavesAndOpensAgain_data();
    void largestWorkspaceSavesAndOpensAgain();
    void olderFilesPastTheLimitsOpen();
    void formulasStopAtWhatAWorkspaceHolds_data();
    void formulasStopAtWhatAWorkspaceHolds();
    void formulasPastWhatAWorkspaceHoldsAreLeftOut();

private:
    // Root of every archive and unpacked folder the slots write; QTemporaryDir removes it with the
    // object.
    QTemporaryDir m_root;
};

void TestLargestWorkspace::initTestCase()
{
    // Turns off info and debug messages of the qel.ostrel logging category for the whole run.
    QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.info=false\nqel.ostrel.debug=false"));
    QVERIFY(m_root.isValid());
    // The application name and the registered types are in place before any save or load.
    QCoreApplication::setApplicationName(QStringLiteral("Kelvor 96 App"));
    registerApplicationTypes();
}

void TestLargestWorkspace::editorsStopAtTheirLimits()
{
    FormulaPlateValidationCollection rules;
    // The limit is also exposed as a property, read by name, and must equal the constant.
    QCOMPARE(rules.property("maximumRules").toInt(), FormulaPlateValidationCollection::MaximumRules);
    // Each editor gets one append past its limit; the count must stay at the limit, so the extra
    // call is refused without an error.
    for (int i = 0; i <= FormulaPlateValidationCollection::MaximumRules; ++i) {
        rules.appendRow();
    }
    QCOMPARE(rules.rowCount(), FormulaPlateValidationCollection::MaximumRules);

    ClassificationLabels labels;
    QCOMPARE(labels.property("maximumCount").toInt(), ClassificationLabels::MaximumLabels);
    for (int i = 0; i <= ClassificationLabels::MaximumLabels; ++i) {
        // Rows are inserted at position 0 each time; only the resulting count matters here.
        labels.addRow(0);
    }
    QCOMPARE(labels.rowCount(), ClassificationLabels::MaximumLabels);

    Classification bounds;
    for (int i = 0; i <= Classification::MaximumBounds; ++i) {
        bounds.addRow(0);
    }
    QCOMPARE(bounds.rowCount(), Classification::MaximumBounds);

    const auto workspace = new_shared<Workspace>();
    const auto collection = appendWorkspaceItem<PlateCollection>(workspace);
    const int before = workspace->dataModels()->rowCount();
    // Each custom control adds one data model, so the limit is checked as the growth in the
    // workspace's data models, not as an absolute count.
    for (int i = 0; i <= PlateCollection::MaximumCustomControls; ++i) {
        collection->appendCustomControl();
    }
    QCOMPARE(workspace->dataModels()->rowCount() - before, PlateCollection::MaximumCustomControls);

    // Every limit of creation lies below what a file may hold.
    QVERIFY(FormulaPlateValidationCollection::MaximumRules < CompoundPlateValidator::MaximumStoredRules);
    QVERIFY(ClassificationLabels::MaximumLabels < ClassificationLabels::MaximumStoredLabels);
    // Stored tables must leave room for 16 tables beyond the custom controls.
    QVERIFY(PlateCollection::MaximumCustomControls + 16 <= DataCollectionModel::MaximumStoredTables);
    QVERIFY(Classification::MaximumBounds <= ClassificationLabels::MaximumLabels);
}

void TestLargestWorkspace::largestWorkspaceSavesAndOpensAgain_data()
{
    QTest::addColumn<QList<int>>("wavelengths");
    // An empty list runs the luminescence path, with a single list per readout.
    QTest::newRow("luminescence") << QList<int>();
    // Every signal wavelength adds a list to each readout; three are what the reader offers.
    QTest::newRow("absorbance, two wavelengths") << QList<int>{405, 450};
    QTest::newRow("absorbance, three wavelengths") << QList<int>{405, 450, 620};
}

void TestLargestWorkspace::largestWorkspaceSavesAndOpensAgain()
{
    QFETCH(QList<int>, wavelengths);
    // The longest series the reader's workflow runs with these wavelengths.
    const auto made = largestWorkspace(0, wavelengths);
    QSharedPointer<SingleDeviceWorkflow> workflow;
    // The last item that casts to SingleDeviceWorkflow is kept.
    for (const auto& item : made->items(QString())) {
        if (const auto reader = qSharedPointerObjectCast<SingleDeviceWorkflow>(item)) {
            workflow = reader;
        }
    }
    QVERIFY(workflow);
    const int longest = workflow->maximumKineticReadouts();
    const int lists = qMax(1, int(wavelengths.size()));
    // The whole series in the full run (scripts/test-full.sh); a part of it otherwise, from
    // which the size of the whole one is projected.
    const int readouts = qel::test::repetitions(qMin(2000, longest), longest);
    const QString file = m_root.filePath(QStringLiteral("largest.qella"));
    {
        PersistenceHandler handler(QUrl::fromLocalFile(file));
        QVERIFY2(handler.save(largestWorkspace(readouts, wavelengths)), qPrintable(handler.error()));
    }

    // The stored document of the whole series stays within what a load reads: the archive's
    // content cap and the bound on JSON elements. The fixed part counts as if it grew with
    // the series, which only overstates the projection.
    QTemporaryDir unpacked(m_root.filePath(QStringLiteral("unpacked-XXXXXX")));
    // The archive is unpacked to measure its stored content; workspace.json is kept for the
    // element count.
    QVERIFY(ZipHelper(unpacked.path()).inflate(file));
    const QByteArray document = readAll(QDir(unpacked.path()).filePath(QStringLiteral("workspace.json")));
    // scale projects sizes measured on the built series onto the longest one: longest 6000 with
    // 2000 readouts built gives 3, and it is 1 when the whole series was built.
    const double scale = double(longest) / readouts;
    qint64 content = 0;
    for (const QByteArray& stored : snapshot(unpacked.path())) {
        content += stored.size();
    }
    // The bytes of every unpacked file, multiplied by scale, must stay below the archive's total
    // cap.
    QVERIFY2(content * scale < ZipHelper::MaximumTotalSize,
             qPrintable(QStringLiteral("%1 bytes for %2 readouts").arg(content).arg(readouts)));
    // Elements are counted with the JSON element bound passed as the limit, then projected the
    // same way.
    const qint64 elements =
        qel::persistence::jsonElementCount(document, OstrelPersistor::MaximumJsonElements);
    QVERIFY2(elements * scale < OstrelPersistor::MaximumJsonElements,
             qPrintable(QStringLiteral("%1 elements for %2 readouts").arg(elements).arg(readouts)));

    PersistenceHandler handler(QUrl::fromLocalFile(file));
    const auto loaded = handler.load();
    QVERIFY2(loaded, qPrintable(handler.error()));
    // A load within every bound must produce no warning at all.
    QCOMPARE(handler.warning(), QString());

    const auto rules = loaded->item<PlateValidation>()->customValidation();
    QCOMPARE(rules->rowCount(), FormulaPlateValidationCollection::MaximumRules);
    // Besides the row count, the first and last rows show both ends of the list came back with
    // their titles and formulas.
    for (const int row : {0, FormulaPlateValidationCollection::MaximumRules - 1}) {
        QCOMPARE(rules->data(rules->index(row), CompoundPlateValidator::TitleRole).toString(),
                 ruleTitle(row));
        QCOMPARE(qvariant_cast<Formula*>(
                     rules->data(rules->index(row), FormulaPlateValidationCollection::FormulaRole))
                     ->text(),
                 QStringLiteral("%1<2").arg(row));
    }
    const auto classification = loaded->item<Evaluation>()->classification();
    const auto labels = classification->boundLabels();
    QCOMPARE(labels->rowCount(), ClassificationLabels::MaximumLabels);
    QCOMPARE(
        labels->data(labels->index(ClassificationLabels::MaximumLabels - 1), ClassificationLabels::LabelRole)
            .toString(),
        labelName(ClassificationLabels::MaximumLabels - 1));
    // Classes are checked through the label text on the last class row.
    QCOMPARE(classification->rowCount(), MaximumClasses);
    QCOMPARE(classification->data(classification->index(MaximumClasses - 1), ClassificationLabels::LabelRole)
                 .toString(),
             labelName(MaximumClasses - 1));

    const auto plate = loaded->plates()->first();
    // The reopened plate has one slot per wavelength, or one for luminescence.
    QCOMPARE(plate->slotNames().size(), lists);
    for (int list = 0; list < lists; ++list) {
        const auto series = plate->measurementsForSlot(list)->measurements();
        QCOMPARE(series.size(), readouts);
        for (int readout = 0; readout < readouts; ++readout) {
            const QList<double> values = series.at(readout)->values();
            QCOMPARE(values.size(), Measurement::MaximumValues);
            for (int well = 0; well < Measurement::MaximumValues; ++well) {
                // Each value is compared exactly with the one built; QFAIL names the list, readout
                // and well of the first mismatch instead of running one QCOMPARE per value.
                if (values.at(well) != longestValue(readout * lists + list, well)) {
                    QFAIL(qPrintable(QStringLiteral("list %1, readout %2, well %3: %4")
                                         .arg(list)
                                         .arg(readout)
                                         .arg(well)
                                         .arg(values.at(well))));
                }
            }
        }
    }
}

void TestLargestWorkspace::olderFilesPastTheLimitsOpen()
{
    // Earlier versions let a user add rules and labels without a limit.
    const int stored = FormulaPlateValidationCollection::MaximumRules + 1;
    QVERIFY(ClassificationLabels::MaximumLabels + 1 == stored);
    const QString file = m_root.filePath(QStringLiteral("older.qella"));
    {
        PersistenceHandler handler(QUrl::fromLocalFile(file));
        // A one-readout workspace with every list at its limit is saved and then edited at the
        // JSON level, which the editors' limits don't reach.
        QVERIFY2(handler.save(largestWorkspace(1)), qPrintable(handler.error()));
    }
    QTemporaryDir unpacked(m_root.filePath(QStringLiteral("older-XXXXXX")));
    QVERIFY(ZipHelper(unpacked.path()).inflate(file));
    QMap<QString, QByteArray> folder = snapshot(unpacked.path());
    // workspace.json is parsed into a value so changeContentIn can rewrite the content of an item
    // found by its type name.
    QJsonValue document = QJsonDocument::fromJson(folder.value(QStringLiteral("workspace.json"))).object();
    // withOneMore appends a copy of the last element with a fresh uuid on its top level only;
    // nested objects keep theirs.
    const auto withOneMore = [](const QJsonArray& list) {
        QJsonArray longer = list;
        QJsonObject copy = list.last().toObject();
        copy.insert(QStringLiteral("uuid"), QUuid::createUuid().toString());
        longer.append(copy);
        return longer;
    };
    QVERIFY(changeContentIn(document, QStringLiteral("com.zelvat.ostrel.FormulaPlateValidationCollection"),
                            [&](const QJsonValue& content) {
                                const QJsonArray entries =
                                    content.toObject().value(QStringLiteral("entries")).toArray();
                                // A rule of its own: every object in it under a new uuid.
                                std::function<QJsonValue(const QJsonValue&)> renewed =
                                    [&renewed](const QJsonValue& value) -> QJsonValue {
                                    if (value.isArray()) {
                                        QJsonArray array;
                                        for (const QJsonValue& element : value.toArray()) {
                                            array.append(renewed(element));
                                        }
                                        return array;
                                    }
                                    if (!value.isObject()) {
                                        return value;
                                    }
                                    QJsonObject object = value.toObject();
                                    for (auto it = object.begin(); it != object.end(); ++it) {
                                        it.value() = it.key() == QLatin1String("uuid")
                                                         ? QJsonValue(QUuid::createUuid().toString())
                                                         : renewed(it.value());
                                    }
                                    return object;
                                };
                                // The renewed copy of the last entry is appended, and withMember
                                // writes the longer array back into the content.
                                QJsonArray longer = entries;
                                longer.append(renewed(entries.last()));
                                return withMember(QStringLiteral("entries"), longer)(content);
                            }));
    // The labels' content is itself an array, so one more label is appended to it directly.
    QVERIFY(changeContentIn(
        document, QStringLiteral("com.zelvat.ostrel.ClassificationLabels"),
        [&](const QJsonValue& content) { return QJsonValue(withOneMore(content.toArray())); }));
    // The edited document replaces workspace.json in the snapshot, and the folder is packed back
    // over the saved file.
    folder.insert(QStringLiteral("workspace.json"),
                  QJsonDocument(document.toObject()).toJson(QJsonDocument::Compact));
    QVERIFY(writeAll(file, archiveOfFolder(folder, m_root.path())));

    PersistenceHandler handler(QUrl::fromLocalFile(file));
    const auto loaded = handler.load();
    QVERIFY2(loaded, qPrintable(handler.error()));
    const auto rules = loaded->item<PlateValidation>()->customValidation();
    // Both lists open with one more row than an editor allows.
    QCOMPARE(rules->rowCount(), stored);
    QCOMPARE(loaded->item<Evaluation>()->classification()->boundLabels()->rowCount(), stored);
    // Nothing more can be added, but nothing stored is lost either.
    rules->appendRow();
    QCOMPARE(rules->rowCount(), stored);
}

void TestLargestWorkspace::formulasStopAtWhatAWorkspaceHolds_data()
{
    QTest::addColumn<bool>("bounds");
    QTest::addColumn<int>("length");
    // Each formula within what one may hold; together, past what a file holds.
    QTest::newRow("rules of 9,990 characters") << false << 9990;
    // 9,990 is even and built from "11" and "+1" pairs; 5,097 is odd and starts from "1", so both
    // branches of formulaOfLength get typed.
    QTest::newRow("rules of 5,097 characters") << false << 5097;
    // The same length typed into class bounds instead of rules.
    QTest::newRow("class bounds of 9,990 characters") << true << 9990;
}

// Formulas are typed into the rule and class-bound editors until the workspace's formula text
// is spent: the one past it is refused where it is typed, with the reason, and the workspace
// made up to the last character saves and opens again whole.
void TestLargestWorkspace::formulasStopAtWhatAWorkspaceHolds()
{
    QFETCH(bool, bounds);
    QFETCH(int, length);
    // A bare workspace holding only an evaluation with the qualitative template and a plate
    // validation.
    auto workspace = new_shared<Workspace>();
    const auto evaluation = appendWorkspaceItem<Evaluation>(workspace);
    evaluation->setTemplate(Workspace::QualitativeTemplate);
    const auto rules = appendWorkspaceItem<PlateValidation>(workspace)->customValidation();
    const auto classification = evaluation->classification();
    // Each call adds a row and returns its formula: a new class's bound when bounds is set,
    // otherwise a new rule's formula.
    const auto newFormula = [&]() -> Formula* {
        if (bounds) {
            classification->addRow(classification->rowCount());
            return classification->row(classification->rowCount() - 1)->bound().data();
        }
        rules->appendRow();
        return qvariant_cast<Formula*>(
            rules->data(rules->index(rules->rowCount() - 1), FormulaPlateValidationCollection::FormulaRole));
    };

    FormulaController editor;
    // The editor checks typed text against the room the workspace has left for formula text.
    editor.setTextBudget(workspace.data());
    // Counts refusalChanged emissions; exactly one is expected, for the formula that no longer
    // fits.
    QSignalSpy refusals(&editor, &FormulaController::refusalChanged);
    const QString typed = formulaOfLength(length);
    Formula* formula = nullptr;
    int made = 0;
    // At most Max/length+1 attempts, one more than the formulas of this length that can fit; a
    // refused insert leaves the text unequal to typed and breaks out, so made counts only accepted
    // formulas.
    while (made <= UnserializationHelper::MaximumFormulaText / length) {
        formula = newFormula();
        QVERIFY(formula);
        editor.setFormula_raw(formula);
        editor.insertAtCursor(typed);
        if (formula->text() != typed) {
            break;
        }
        ++made;
    }
    QVERIFY(formulaTextOf(*workspace) <= UnserializationHelper::MaximumFormulaText);
    // After the loop, what is stored fits, and one more formula of this length would not.
    QVERIFY(formulaTextOf(*workspace) + length > UnserializationHelper::MaximumFormulaText);
    // Text not typed here is the total minus made*length; made must equal how many formulas of
    // this length fit beside it, that is floor((Max - other text) / length).
    QCOMPARE(made, int((UnserializationHelper::MaximumFormulaText - formulaTextOf(*workspace) +
                        made * qint64(length)) /
                       length));
    // The refused formula stays empty, and the refusal names the limit as the current locale
    // formats it.
    QCOMPARE(formula->text(), QString());
    QCOMPARE(refusals.count(), 1);
    QVERIFY2(editor.refusal().contains(QLocale().toString(UnserializationHelper::MaximumFormulaText)),
             qPrintable(editor.refusal()));

    // Up to the last character the workspace leaves, and not one past it.
    const qint64 room = workspace->formulaTextRoom(formula);
    QVERIFY(room > 0 && room < length);
    // Typing exactly room characters is accepted and brings the total to the limit, leaving no
    // room for any formula.
    editor.insertAtCursor(formulaOfLength(int(room)));
    QCOMPARE(formula->storedTextLength(), int(room));
    QCOMPARE(editor.refusal(), QString());
    QCOMPARE(formulaTextOf(*workspace), UnserializationHelper::MaximumFormulaText);
    QCOMPARE(workspace->formulaTextRoom(nullptr), 0);
    // The field lays its elements out once the formula is parsed.
    QVERIFY(formula->forceParse());
    // With the cursor at the end, one more character is refused: the stored length stays at room
    // and a refusal is set.
    editor.moveCursorToEnd();
    editor.insertAtCursor(QStringLiteral("1"));
    QCOMPARE(formula->storedTextLength(), int(room));
    QVERIFY(!editor.refusal().isEmpty());
    // A formula can always be cut back.
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    // Backspace removes a character even at the limit and clears the refusal.
    editor.keyPressEvent(&backspace);
    QCOMPARE(formula->storedTextLength(), int(room) - 1);
    QCOMPARE(editor.refusal(), QString());

    // Saving and reopening must keep every formula text, compared row by row with the edited
    // workspace.
    const Loaded reopened = savedAndReopened(workspace, m_root.path());
    QVERIFY2(reopened.workspace, qPrintable(reopened.error));
    QCOMPARE(reopened.warning, QString());
    QCOMPARE(formulaTextOf(*reopened.workspace), formulaTextOf(*workspace));
    if (bounds) {
        const auto stored = reopened.workspace->item<Evaluation>()->classification();
        QCOMPARE(stored->rowCount(), classification->rowCount());
        for (int row = 0; row < classification->rowCount(); ++row) {
            QCOMPARE(stored->row(row)->bound()->text(), classification->row(row)->bound()->text());
        }
    } else {
        const auto stored = reopened.workspace->item<PlateValidation>()->customValidation();
        QCOMPARE(stored->rowCount(), rules->rowCount());
        for (int row = 0; row < rules->rowCount(); ++row) {
            QCOMPARE(qvariant_cast<Formula*>(
                         stored->data(stored->index(row), FormulaPlateValidationCollection::FormulaRole))
                         ->text(),
                     qvariant_cast<Formula*>(
                         rules->data(rules->index(row), FormulaPlateValidationCollection::FormulaRole))
                         ->text());
        }
    }
}

// Earlier versions let the formulas grow past what a file holds: such a file opens with its
// readouts, the formulas past the bound are left out and named, and a save of what opened
// opens again without a word.
void TestLargestWorkspace::formulasPastWhatAWorkspaceHoldsAreLeftOut()
{
    // Two luminescence readouts, with every rule present up to its limit.
    const auto made = largestWorkspace(2);
    const auto rules = made->item<PlateValidation>()->customValidation();
    const auto ruleFormula = [](const QSharedPointer<FormulaPlateValidationCollection>& list, int row) {
        return qvariant_cast<Formula*>(
            list->data(list->index(row), FormulaPlateValidationCollection::FormulaRole));
    };
    // 60 rules of 9,990 characters, as an earlier version saved them.
    constexpr int Long = 60;
    const QString longText = formulaOfLength(9990);
    // setText goes around the editor's budget, so 60 × 9,990 = 599,400 characters are set, which
    // the next check asserts is past what a file may hold.
    for (int row = 0; row < Long; ++row) {
        ruleFormula(rules, row)->setText(longText);
    }
    QVERIFY(formulaTextOf(*made) > UnserializationHelper::MaximumFormulaText);
    const QString file = m_root.filePath(QStringLiteral("long-rules.qella"));
    {
        PersistenceHandler handler(QUrl::fromLocalFile(file));
        // Saving accepts the oversized formulas; the bound is applied on load.
        QVERIFY2(handler.save(made), qPrintable(handler.error()));
    }

    PersistenceHandler handler(QUrl::fromLocalFile(file));
    const auto loaded = handler.load();
    QVERIFY2(loaded, qPrintable(handler.error()));
    const auto plate = loaded->plates()->first();
    // The readouts survive the left-out formulas: two measurements, the second holding
    // longestValue(1, 95) in its last well.
    QCOMPARE(plate->measurements()->rowCount(), 2);
    QCOMPARE(plate->measurements()->measurements().last()->values().value(95), longestValue(1, 95));
    // Read in order while they fit; the rest left out, each named.
    const auto stored = loaded->item<PlateValidation>()->customValidation();
    // Rules keep their rows; only texts past the bound are emptied.
    QCOMPARE(stored->rowCount(), rules->rowCount());
    QStringList leftOut;
    for (int row = 0; row < rules->rowCount(); ++row) {
        const Formula* formula = ruleFormula(stored, row);
        // A rule whose text differs from the saved one must be empty, and its formula's uuid is
        // collected.
        if (formula->text() != ruleFormula(rules, row)->text()) {
            QCOMPARE(formula->text(), QString());
            leftOut << formula->uuid().toString();
        }
    }
    QVERIFY(!leftOut.isEmpty());
    // What was read fits, and one more long rule would not have.
    QVERIFY(formulaTextOf(*loaded) <= UnserializationHelper::MaximumFormulaText);
    QVERIFY(formulaTextOf(*loaded) + longText.size() > UnserializationHelper::MaximumFormulaText);
    // The warning must name the first left-out formula and show "(+N)" with N the number left out
    // minus ten: 15 left out would need "(+5)".
    QVERIFY2(handler.warning().contains(leftOut.first()) &&
                 handler.warning().contains(QStringLiteral("(+%1)").arg(leftOut.size() - 10)),
             qPrintable(handler.warning()));

    // A save of what was loaded reopens without a warning, with the same formula text and both
    // readouts.
    const Loaded reopened = savedAndReopened(loaded, m_root.path());
    QVERIFY2(reopened.workspace, qPrintable(reopened.error));
    QCOMPARE(reopened.warning, QString());
    QCOMPARE(formulaTextOf(*reopened.workspace), formulaTextOf(*loaded));
    QCOMPARE(reopened.workspace->plates()->first()->measurements()->rowCount(), 2);
}

QTEST_MAIN(TestLargestWorkspace)
#include "tst_largestworkspace.moc"
