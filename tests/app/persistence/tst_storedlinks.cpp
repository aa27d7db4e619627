/*
 * Checks that a program-saved assay with one link, role, type, list entry or value changed to
 * another well-formed one still loads, names the change in its warning and ends consistent.
 * initTestCase saves three assays: quantitative, qualitative, and quantitative with entered
 * coefficients. Each row picks an assay, a target object by selector, a member or an "@" key for a
 * custom change, and a value that valueOf resolves in the document. The test rewrites the target's
 * content and loads it, then checks the warning, disagreement() and unrepaired(). It saves and
 * reopens the result, which must load silently and pass the same checks, so every repair holds
 * after a save.
 */
#include "curves/asynccurvefitter.h"
#include "curves/standardcurve.h"
#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/dataroles.h"
#include "data/labeldata.h"
#include "evaluation/classification.h"
#include "evaluation/evaluation.h"
#include "persistencetestsupport.h"
#include "startup.h"
#include "storedselectors.h"
#include "storedworkspace.h"
#include "workflows/tabulardisplay.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace persistencetest;

namespace {

// The plate's text with a fresh uuid for every object in it, as a second plate would have.
QJsonObject copiedPlate(const QJsonObject& plate)
{
    // A braced 36-character lowercase uuid: 8-4-4-4-12 hex digits with their dashes.
    static const QRegularExpression uuid(QStringLiteral("\\{[0-9a-f-]{36}\\}"));
    QString text = QString::fromUtf8(QJsonDocument(plate).toJson(QJsonDocument::Compact));
    // Each old uuid maps to one new uuid, so links between the plate's own objects still meet
    // after the copy.
    QHash<QString, QString> fresh;
    QString copy;
    int from = 0;
    for (auto it = uuid.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        // operator[] inserts an empty string the first time a uuid is seen, which the next line
        // fills once.
        QString& replacement = fresh[match.captured()];
        if (replacement.isEmpty()) {
            replacement = QUuid::createUuid().toString();
        }
        // Appends the text between the previous match and this one, then the new uuid.
        copy += text.midRef(from, match.capturedStart() - from) + replacement;
        from = match.capturedEnd();
    }
    // The text after the last uuid.
    copy += text.midRef(from);
    // Its readings twice the first plate's, so that a table shows which plate it reads.
    QJsonValue plateCopy = QJsonDocument::fromJson(copy.toUtf8()).object();
    // Doubles each reading in the readout's data. A reading of 5 becomes 10, so a table fed by the
    // copy shows other numbers.
    changeEnvelope(plateCopy, TypeUriPrefix + QStringLiteral("Measurement"), [](const QJsonObject& readout) {
        return withContent(readout, [](const QJsonValue& content) {
            QJsonObject object = content.toObject();
            QJsonArray values = object.value(QStringLiteral("data")).toArray();
            for (int well = 0; well < values.size(); ++well) {
                values.replace(well, 2 * values.at(well).toDouble());
            }
            object.insert(QStringLiteral("data"), values);
            return QJsonValue(object);
        });
    });
    return plateCopy.toObject();
}

// What the loaded evaluation uses must agree however the file was damaged: the curve's
// tables are of their kind, no control of the program's is there twice, no table shows twice.
QString disagreement(const QSharedPointer<Workspace>& workspace)
{
    // Returns a short name of the first disagreement found, or an empty string when all agree.
    const auto evaluation = workspace->item<Evaluation>();
    const auto tables = workspace->dataModels()->models();
    const auto standards = evaluation->standardCurve()->standardsModel();
    // A null standards table passes; a set one must be among the workspace's tables and be of the
    // Known type.
    if (standards && (!tables.contains(standards) || standards->type() != DataModel::Known)) {
        return QStringLiteral("standards");
    }
    const auto blanks = evaluation->standardCurve()->blanksModel();
    // Blanks likewise: held by the workspace and carrying the plate blank role.
    if (blanks && (!tables.contains(blanks) || blanks->labelRole() != DataRoles::PlateBlankLabelRole)) {
        return QStringLiteral("blanks");
    }
    QSet<int> roles;
    for (const auto& table : tables) {
        const int role = table->labelRole();
        // Roles from 0 up to UserLabelRole belong to the program, and each may appear once.
        // Negative roles and user roles may repeat.
        if (role >= 0 && role < DataRoles::UserLabelRole && roles.contains(role)) {
            return QStringLiteral("role %1 twice").arg(role);
        }
        roles.insert(role);
    }
    QSet<CompoundTableModel*> shown;
    for (const auto& display : workspace->items<TabularDisplay>()) {
        // Each display needs a model, and no two displays may show the same one.
        if (!display->model() || shown.contains(display->model().data())) {
            return QStringLiteral("displays");
        }
        shown.insert(display->model().data());
    }
    return {};
}

// What the load left of the damaged object, where the assay's results depend on it; empty when
// the workspace uses it as the program made and stored it. `repaired` names the object:
// "standards" the curve's standards table, "samples" the evaluation's, "plate" the evaluated
// plate, "control" the positive control, "classes" the classification's bounds.
QString unrepaired(const QSharedPointer<Workspace>& workspace, const QString& repaired,
                   const QJsonValue& stored)
{
    const auto evaluation = workspace->item<Evaluation>();
    const auto curve = evaluation->standardCurve();
    if (repaired == QLatin1String("standards")) {
        // Without its standards the curve reads every concentration as ">0".
        const auto standards = curve->standardsModel();
        // The saved standards have three rows, the third at concentration 20.0; anything else is
        // another table or a rebuilt one.
        if (!standards || standards->type() != DataModel::Known || standards->rowCount() != 3 ||
            standards->data(standards->index(2), DataRoles::KnownConcentrationRole).toDouble() != 20.0) {
            return QStringLiteral("the curve has not the stored standards");
        }
        workspace->settleData();
        // The negated test also fails on NaN, which a plain "<= 0.0" check would let pass.
        if (!(curve->maxDisplayConcentration() > 0.0)) {
            return QStringLiteral("concentrations shown up to %1").arg(curve->maxDisplayConcentration());
        }
    } else if (repaired == QLatin1String("samples")) {
        // The stored samples table holds the sample wells; a new one holds none.
        const auto samples = evaluation->samplesModel();
        // Must be the very table stored with type 0, compared by uuid text, and still of the
        // Unknown type.
        if (!samples ||
            samples->uuid().toString() != valueOf(stored, QStringLiteral("@DataModel[type=0]")).toString() ||
            samples->type() != DataModel::Unknown) {
            return QStringLiteral("not the stored samples");
        }
    } else if (repaired == QLatin1String("plate")) {
        QList<double> readings;
        // The readings of the stored readout, taken from the undamaged document.
        for (const QJsonValue& value : valueOf(stored, QStringLiteral("@Measurement/data")).toArray()) {
            readings << value.toDouble();
        }
        const auto plates = workspace->plates()->plates();
        // Exactly one plate must remain, and the evaluation and its curve must both use it.
        if (plates.size() != 1 || evaluation->plate() != plates.first() || curve->plate() != plates.first()) {
            return QStringLiteral("%1 plates, or the evaluation and its curve on different ones")
                .arg(plates.size());
        }
        // The plate the program saved: its readings are what the evaluation shows.
        if (firstMeasurementValues(workspace) != readings) {
            return QStringLiteral("the evaluated plate holds other readings");
        }
    } else if (repaired == QLatin1String("control")) {
        // The workspace must still hold one table with the positive control role, and it must be a
        // Label table.
        const auto control = workspace->dataModels()->oneLabelByRole(DataRoles::PositiveControlLabelRole);
        if (!control || control->type() != DataModel::Label) {
            return QStringLiteral("no positive control");
        }
    } else if (repaired == QLatin1String("classes")) {
        const auto classification = evaluation->classification();
        // Every bound of the classification must still point to its class's LabelData.
        for (int row = 0; row < classification->rowCount(); ++row) {
            if (!classification->index(row).data(Classification::LabelDataRole).value<LabelData*>()) {
                return QStringLiteral("a bound without its class");
            }
        }
    }
    return {};
}

} // namespace

// Program-saved assays with one stored link turned to another object, or to none: each
// object is of a stored type the link takes, so every link resolves, yet the assay would
// give other results. Each is named in the load's warning and mended or left out of use, so that
// the workspace saved once opens again without a word.
class TestStoredLinks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void linksToWhatTheAssayDoesNotUseAreNamed_data();
    void linksToWhatTheAssayDoesNotUseAreNamed();

private:
    // Parent folder of one subfolder per saved assay, named by the assay's key.
    QTemporaryDir m_root;
    // Maps each row's assay name to its SavedAssay. The pointers are to members below, so they
    // live as long as the test object.
    QHash<QString, SavedAssay*> m_assays;
    SavedAssay m_quantitative;
    SavedAssay m_qualitative;
    // Quantitative assay whose curve uses entered coefficients, for the coefficient row.
    SavedAssay m_fitted;
};

void TestStoredLinks::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.info=false\nqel.ostrel.debug=false"));
    QVERIFY(m_root.isValid());
    QCoreApplication::setApplicationName(QStringLiteral("Kelvor 96 App"));
    registerApplicationTypes();

    // A curve whose coefficients were entered: each holds a value.
    const auto fitted = quantitativeWorkspace();
    // Linear regression with values set by hand, so the saved file stores parameter values that
    // the coefficient row can damage.
    const auto curve = fitted->item<Evaluation>()->standardCurve();
    curve->setFittingMode(StandardCurve::LinearRegression);
    const auto parameters = curve->fitter()->parameters();
    for (int i = 0; i < parameters.size(); ++i) {
        if (parameters.at(i).type == CurveParameterModel::Base) {
            // Each Base parameter i gets 2.0 + i, so parameters 0 and 1, if both are Base, hold
            // 2.0 and 3.0.
            curve->fitter()->setParameterValue(i, 2.0 + i);
        }
    }
    m_assays = {{QStringLiteral("quantitative"), &m_quantitative},
                {QStringLiteral("qualitative"), &m_qualitative},
                {QStringLiteral("fitted"), &m_fitted}};
    const QList<QPair<SavedAssay*, QSharedPointer<Workspace>>> saved{
        {&m_quantitative, quantitativeWorkspace()},
        {&m_qualitative, qualitativeWorkspace()},
        {&m_fitted, fitted}};
    // Each assay is saved and checked in turn; a failure stops initTestCase and skips every row.
    for (const auto& [assay, workspace] : saved) {
        // The reverse lookup finds the assay's key, which names its subfolder, e.g. "fitted".
        const QString folder = QDir(m_root.path()).filePath(m_assays.key(assay));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(assay->save(workspace, folder));
        // Undamaged, each loads without a word and agrees with itself.
        const Loaded loaded = assay->load(QJsonValue(assay->stored));
        QVERIFY2(loaded.workspace, qPrintable(loaded.error));
        QCOMPARE(loaded.warning, QString());
        QCOMPARE(disagreement(loaded.workspace), QString());
    }
}

void TestStoredLinks::linksToWhatTheAssayDoesNotUseAreNamed_data()
{
    QTest::addColumn<QString>("assay");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("named");
    // What the assay's results need repaired, not only named (see unrepaired()).
    QTest::addColumn<QString>("repaired");

    // Selector for the table stored with type 0, the samples table as the row names call it.
    const QString samples = QStringLiteral("@DataModel[type=0]");
    // Links a kind of assay uses, stored as the null uuid or as one of no object.
    QTest::newRow("no standards") << "quantitative"
                                  << "StandardCurve"
                                  << "standards_model"
                                  << "@null"
                                  << "/standards_model"
                                  << "standards";
    QTest::newRow("no plate blank") << "quantitative"
                                    << "StandardCurve"
                                    << "blanks_model"
                                    << "@null"
                                    << "/blanks_model"
                                    << "";
    QTest::newRow("no samples of the evaluation") << "quantitative"
                                                  << "Evaluation"
                                                  << "sample_model"
                                                  << "@null"
                                                  << "/sample_model"
                                                  << "samples";
    // A well-formed uuid that no stored object has; the warning names it with its type.
    QTest::newRow("samples of the evaluation not stored")
        << "quantitative"
        << "Evaluation"
        << "sample_model"
        << "\"{12345678-1234-1234-1234-123456789abc}\""
        << "DataModel {12345678-1234-1234-1234-123456789abc}"
        << "samples";
    QTest::newRow("no samples of the samples table") << "quantitative"
                                                     << "SamplesTableModel"
                                                     << "sample_model"
                                                     << "@null"
                                                     << "/sample_model"
                                                     << "";
    QTest::newRow("no curve of the samples table") << "quantitative"
                                                   << "SamplesTableModel"
                                                   << "standard_curve"
                                                   << "@null"
                                                   << "/standard_curve"
                                                   << "";
    // "@bounds1" points the second bound's class at the null uuid; only the classification's
    // bounds are edited.
    QTest::newRow("no class of a bound") << "qualitative"
                                         << "Classification"
                                         << "@bounds1"
                                         << "@null"
                                         << "/labeldata"
                                         << "classes";
    QTest::newRow("two bounds without their classes") << "qualitative"
                                                      << "Classification"
                                                      << "@bounds01"
                                                      << "@null"
                                                      << "/labeldata"
                                                      << "classes";
    QTest::newRow("no classification of the samples table") << "qualitative"
                                                            << "QualitativeSamplesTableModel"
                                                            << "classification"
                                                            << "@null"
                                                            << "/classification"
                                                            << "";
    QTest::newRow("no curve of the controls table") << "qualitative"
                                                    << "QualitativeLabelsTableModel"
                                                    << "standard_curve"
                                                    << "@null"
                                                    << "/standard_curve"
                                                    << "";

    // Links to an existing object of another kind or role.
    QTest::newRow("samples as standards") << "quantitative"
                                          << "StandardCurve"
                                          << "standards_model" << samples << "/standards_model"
                                          << "standards";
    QTest::newRow("a control as the standards of a curve not fitted") << "qualitative"
                                                                      << "StandardCurve"
                                                                      << "standards_model"
                                                                      << "@DataModel[labelRole=6]"
                                                                      << "/standards_model"
                                                                      << "";
    QTest::newRow("TA as plate blank") << "quantitative"
                                       << "StandardCurve"
                                       << "blanks_model"
                                       << "@DataModel[labelRole=4]"
                                       << "/blanks_model"
                                       << "";
    QTest::newRow("samples as plate blank") << "quantitative"
                                            << "StandardCurve"
                                            << "blanks_model" << samples << "/blanks_model"
                                            << "";
    QTest::newRow("standards as the evaluation's samples") << "quantitative"
                                                           << "Evaluation"
                                                           << "sample_model"
                                                           << "@DataModel[type=1]"
                                                           << "/sample_model"
                                                           << "samples";
    QTest::newRow("TA as the evaluation's samples") << "quantitative"
                                                    << "Evaluation"
                                                    << "sample_model"
                                                    << "@DataModel[labelRole=4]"
                                                    << "/sample_model"
                                                    << "samples";
    QTest::newRow("standards as samples") << "quantitative"
                                          << "SamplesTableModel"
                                          << "sample_model"
                                          << "@DataModel[type=1]"
                                          << "/sample_model"
                                          << "";
    // Display 1 is given display 0's model, so one table would be shown twice.
    QTest::newRow("two displays of one table") << "quantitative"
                                               << "TabularDisplay#1"
                                               << "model"
                                               << "@TabularDisplay#0/model"
                                               << "/model"
                                               << "";

    // A table's role or type changed to another the program makes.
    QTest::newRow("TA given the plate blank's role") << "quantitative"
                                                     << "DataModel[labelRole=4]"
                                                     << "labelRole"
                                                     << "0"
                                                     << "/labelRole"
                                                     << "";
    QTest::newRow("positive control given the plate blank's role") << "qualitative"
                                                                   << "DataModel[labelRole=6]"
                                                                   << "labelRole"
                                                                   << "0"
                                                                   << "/labelRole"
                                                                   << "";
    QTest::newRow("positive control given a role of the other assay type") << "qualitative"
                                                                           << "DataModel[labelRole=6]"
                                                                           << "labelRole"
                                                                           << "1"
                                                                           << "/labelRole"
                                                                           << "";
    // Only the type member changes, yet the warning must name labelRole.
    QTest::newRow("positive control as samples") << "qualitative"
                                                 << "DataModel[labelRole=6]"
                                                 << "type"
                                                 << "0"
                                                 << "/labelRole"
                                                 << "control";
    QTest::newRow("plate blank as standards") << "quantitative"
                                              << "DataModel[labelRole=0]"
                                              << "type"
                                              << "1"
                                              << "/labelRole"
                                              << "";
    QTest::newRow("TA without its role") << "quantitative"
                                         << "DataModel[labelRole=4]"
                                         << "labelRole"
                                         << "-1"
                                         << "/labelRole"
                                         << "";
    QTest::newRow("standards given the TA's role") << "quantitative"
                                                   << "DataModel[type=1]"
                                                   << "labelRole"
                                                   << "4"
                                                   << "/labelRole"
                                                   << "standards";
    QTest::newRow("samples of no type") << "quantitative"
                                        << "DataModel[type=0]"
                                        << "type"
                                        << "-1"
                                        << "/type"
                                        << "samples";
    QTest::newRow("standards of no type") << "quantitative"
                                          << "DataModel[type=1]"
                                          << "type"
                                          << "-1"
                                          << "/type"
                                          << "standards";
    QTest::newRow("standards of the samples' type") << "quantitative"
                                                    << "DataModel[type=1]"
                                                    << "type"
                                                    << "0"
                                                    << "/type"
                                                    << "standards";
    QTest::newRow("samples of the standards' type") << "quantitative"
                                                    << "DataModel[type=0]"
                                                    << "type"
                                                    << "1"
                                                    << "/type"
                                                    << "samples";
    QTest::newRow("standards as measured values") << "quantitative"
                                                  << "DataModel[type=1]"
                                                  << "type"
                                                  << "3"
                                                  << "/type"
                                                  << "standards";
    QTest::newRow("standards of a user's type") << "quantitative"
                                                << "DataModel[type=1]"
                                                << "type"
                                                << "256"
                                                << "/type"
                                                << "standards";

    // Plates, items, wells, readouts and parameters that read as valid when damaged.
    QTest::newRow("a second plate ahead of the evaluated one") << "quantitative"
                                                               << "PlateModel"
                                                               << "@second-plate-ahead"
                                                               << ""
                                                               << "/plate"
                                                               << "plate";
    QTest::newRow("a second plate behind the evaluated one") << "quantitative"
                                                             << "PlateModel"
                                                             << "@second-plate-behind"
                                                             << ""
                                                             << "/plate"
                                                             << "plate";
    QTest::newRow("a result display removed") << "quantitative"
                                              << "Workspace"
                                              << "@remove-display"
                                              << ""
                                              << "/items"
                                              << "";
    // Four values that are not a well's entry list put in place of the first well; the warning
    // names "/content".
    for (const char* entries : {"{}", "null", "7", "\"x\""}) {
        QTest::addRow("well entries %s", entries) << "quantitative"
                                                  << "AggregateModel"
                                                  << "@well0" << entries << "/content"
                                                  << "";
    }
    // An empty data list; the warning states the count found against the count expected.
    QTest::newRow("readout without values") << "quantitative"
                                            << "Measurement"
                                            << "data"
                                            << "[]"
                                            << "(0 of 96 values)"
                                            << "";
    // The entry claims a value and stores none.
    QTest::newRow("coefficient said to hold a value without one") << "fitted"
                                                                  << "StandardCurve"
                                                                  << "@parameter0"
                                                                  << "{\"valid\":true,\"value\":null}"
                                                                  << "/value"
                                                                  << "";
}

void TestStoredLinks::linksToWhatTheAssayDoesNotUseAreNamed()
{
    QFETCH(QString, assay);
    QFETCH(QString, target);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, named);
    QFETCH(QString, repaired);

    const SavedAssay& saved = *m_assays.value(assay);
    QJsonValue document = saved.stored;
    // The target's envelope; its uuid later finds the same object again for the change.
    const QJsonObject envelope = selected(document, target);
    QVERIFY2(!envelope.isEmpty(), qPrintable(target));
    const QJsonValue replacement = valueOf(document, value);
    // The special "@" keys with an empty value need no replacement; every other value must resolve
    // to something in the document.
    QVERIFY2(value.isEmpty() || !replacement.isUndefined(), qPrintable(value));

    // Default change: set key to the resolved value. The branches below replace it for the "@"
    // keys.
    std::function<QJsonValue(QJsonValue)> change = withMember(key, replacement);
    if (key.startsWith(QLatin1String("@second-plate"))) {
        change = [ahead = key.endsWith(QLatin1String("ahead"))](const QJsonValue& plates) {
            QJsonArray list = plates.toArray();
            // The copy of the first plate goes to the front or the end, so the evaluated plate is
            // no longer alone and may not be first.
            list.insert(ahead ? 0 : list.size(), copiedPlate(list.first().toObject()));
            return QJsonValue(list);
        };
    } else if (key == QLatin1String("@remove-display")) {
        change = [](const QJsonValue& content) {
            QJsonObject object = content.toObject();
            QJsonArray items = object.value(QStringLiteral("items")).toArray();
            // Removes only the first TabularDisplay item, then stops.
            for (int i = 0; i < items.size(); ++i) {
                if (items.at(i).toObject().value(QStringLiteral("uri")).toString() ==
                    TypeUriPrefix + QStringLiteral("TabularDisplay")) {
                    items.removeAt(i);
                    break;
                }
            }
            object.insert(QStringLiteral("items"), items);
            return QJsonValue(object);
        };
    } else if (key == QLatin1String("@well0")) {
        change = [replacement](const QJsonValue& wells) {
            QJsonArray list = wells.toArray();
            // Only the first well's entry is replaced; the others stay as saved.
            list.replace(0, replacement);
            return QJsonValue(list);
        };
    } else if (key.startsWith(QLatin1String("@bounds"))) {
        // "@bounds1" the second bound, "@bounds01" the first two.
        change = [rows = key.mid(7)](const QJsonValue& content) {
            QJsonObject object = content.toObject();
            QJsonArray bounds = object.value(QStringLiteral("bounds")).toArray();
            for (const QChar row : rows) {
                QJsonObject bound = bounds.at(row.digitValue()).toObject();
                // A default-constructed QUuid is the null uuid, so the bound points to no object.
                bound.insert(QStringLiteral("labeldata"), QUuid().toString());
                bounds.replace(row.digitValue(), bound);
            }
            object.insert(QStringLiteral("bounds"), bounds);
            return QJsonValue(object);
        };
    } else if (key == QLatin1String("@parameter0")) {
        change = [replacement](const QJsonValue& content) {
            QJsonObject object = content.toObject();
            QJsonArray parameters = object.value(QStringLiteral("parameter_values")).toArray();
            // Only the first parameter value is replaced.
            parameters.replace(0, replacement);
            object.insert(QStringLiteral("parameter_values"), parameters);
            return QJsonValue(object);
        };
    }
    QVERIFY(changeEnvelopeOf(document, envelope.value(QStringLiteral("uuid")),
                             [&](const QJsonObject& object) { return withContent(object, change); }));
    // Fails if the change left the document equal to the saved one.
    QVERIFY(document != QJsonValue(saved.stored));

    const Loaded loaded = saved.load(document);
    QVERIFY2(loaded.workspace, qPrintable(loaded.error));
    QVERIFY2(loaded.warning.contains(named), qPrintable(loaded.warning));
    QCOMPARE(disagreement(loaded.workspace), QString());
    // Judged against the undamaged document, so a repair must restore what the program stored, not
    // merely something valid.
    QCOMPARE(unrepaired(loaded.workspace, repaired, saved.stored), QString());

    // What the load named it repaired or left out: saved once, the file opens without a word.
    const Loaded again = savedAndReopened(loaded.workspace, m_root.path());
    QVERIFY2(again.workspace, qPrintable(again.error));
    QCOMPARE(again.warning, QString());
    QCOMPARE(disagreement(again.workspace), QString());
    QCOMPARE(unrepaired(again.workspace, repaired, saved.stored), QString());
}

QTEST_MAIN(TestStoredLinks)
#include "tst_storedlinks.moc"
