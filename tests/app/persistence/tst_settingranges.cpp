// Each number setting the window takes, at the bounds of the range its field,
// its setter and the file reader share: saved and opened again it holds the
// same value, without a warning. A value past the range is taken by none of
// them: the setter keeps what it had, the file reader names the value.
#include "data/settingranges.h"
#include "startup.h"
#include "storedworkspace.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QtTest>

#include <functional>

using namespace persistencetest;

namespace {

// One number setting of an assay: how the window sets it and reads it back.
struct Setting
{
    std::function<void(Workspace&, double)> set;
    std::function<double(const Workspace&)> get;
};

QSharedPointer<DataModel> samplesOf(const Workspace& workspace)
{
    return workspace.item<Evaluation>()->samplesModel();
}

QSharedPointer<DataModel> standardsOf(const Workspace& workspace)
{
    return workspace.item<Evaluation>()->standardCurve()->standardsModel();
}

Setting roleOf(std::function<QSharedPointer<DataModel>(const Workspace&)> table, int role)
{
    return {[=](Workspace& workspace, double value) {
                const auto model = table(workspace);
                model->setData(model->index(0, 0), value, role);
            },
            [=](const Workspace& workspace) {
                const auto model = table(workspace);
                return model->data(model->index(0, 0), role).toDouble();
            }};
}

const Setting ExtrapolationFactor{
    [](Workspace& workspace, double value) { workspace.item<Evaluation>()->setExtrapolationFactor(value); },
    [](const Workspace& workspace) { return workspace.item<Evaluation>()->extrapolationFactor(); }};
const Setting DilutionFactor = roleOf(samplesOf, DataRoles::DilutionFactorRole);
const Setting Concentration = roleOf(standardsOf, DataRoles::KnownConcentrationRole);
const Setting IntegrationTime{[](Workspace& workspace, double value) {
                                  const auto workflow = workspace.item<Kelvor96Workflow>();
                                  workflow->setIntegrationTimePreset(Kelvor96Workflow::Custom);
                                  workflow->setIntegrationTimeInSeconds(value);
                              },
                              [](const Workspace& workspace) {
                                  return workspace.item<Kelvor96Workflow>()->integrationTimeInSeconds();
                              }};
const Setting KineticInterval{
    [](Workspace& workspace, double value) {
        workspace.item<Kelvor96Workflow>()->setKineticInterval(int(value));
    },
    [](const Workspace& workspace) { return double(workspace.item<Kelvor96Workflow>()->kineticInterval()); }};
const Setting KineticDuration{
    [](Workspace& workspace, double value) {
        workspace.item<Kelvor96Workflow>()->setKineticDuration(int(value));
    },
    [](const Workspace& workspace) { return double(workspace.item<Kelvor96Workflow>()->kineticDuration()); }};

void addBounds(const char* name, const Setting& setting, const SettingRange& range)
{
    QTest::addRow("%s at its least", name) << setting << range.minimum;
    QTest::addRow("%s at its most", name) << setting << range.maximum;
}

} // namespace

Q_DECLARE_METATYPE(Setting)

class TestSettingRanges : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void boundsReopenUnchanged_data();
    void boundsReopenUnchanged();
    void pastTheRangeIsTakenByNone_data();
    void pastTheRangeIsTakenByNone();

private:
    QTemporaryDir m_root;
};

void TestSettingRanges::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.info=false\nqel.ostrel.debug=false"));
    QVERIFY(m_root.isValid());
    QCoreApplication::setApplicationName(QStringLiteral("Kelvor 96 App"));
    registerApplicationTypes();
}

void TestSettingRanges::boundsReopenUnchanged_data()
{
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<double>("value");

    addBounds("extrapolation factor", ExtrapolationFactor, settingranges::ExtrapolationFactor);
    addBounds("dilution factor", DilutionFactor, settingranges::DilutionFactor);
    addBounds("known concentration", Concentration, settingranges::Concentration);
    addBounds("integration time", IntegrationTime, settingranges::IntegrationTime);
    addBounds("kinetic interval", KineticInterval, settingranges::KineticInterval);
    addBounds("kinetic duration", KineticDuration, settingranges::KineticDuration);
}

void TestSettingRanges::boundsReopenUnchanged()
{
    QFETCH(Setting, setting);
    QFETCH(double, value);

    const auto workspace = quantitativeWorkspace();
    setting.set(*workspace, value);
    QCOMPARE(setting.get(*workspace), value);
    SavedAssay assay;
    QVERIFY(assay.save(workspace, m_root.path()));

    const Loaded loaded = assay.load(QJsonValue(assay.stored));
    QVERIFY2(loaded.workspace, qPrintable(loaded.error));
    QCOMPARE(loaded.warning, QString());
    QCOMPARE(setting.get(*loaded.workspace), value);
}

void TestSettingRanges::pastTheRangeIsTakenByNone_data()
{
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("key");
    // The value the program wrote under key, found in the file and replaced by value.
    QTest::addColumn<double>("written");

    const QString evaluation = QStringLiteral("Evaluation");
    const QString workflow = QStringLiteral("Kelvor96Workflow");
    QTest::newRow("extrapolation factor 0")
        << ExtrapolationFactor << 0.0 << evaluation << "max_extrapolation_factor" << 3.25;
    QTest::newRow("extrapolation factor 2000000")
        << ExtrapolationFactor << 2e6 << evaluation << "max_extrapolation_factor" << 3.25;
    QTest::newRow("negative dilution factor") << DilutionFactor << -2.5 << "DataModel"
                                              << "value" << 3.25;
    QTest::newRow("kinetic duration 0") << KineticDuration << 0.0 << workflow << "kineticDuration" << 33.0;
    QTest::newRow("kinetic interval past a day")
        << KineticInterval << 86401.0 << workflow << "kineticInterval" << 33.0;
}

void TestSettingRanges::pastTheRangeIsTakenByNone()
{
    QFETCH(Setting, setting);
    QFETCH(double, value);
    QFETCH(QString, uri);
    QFETCH(QString, key);
    QFETCH(double, written);

    const auto workspace = quantitativeWorkspace();
    setting.set(*workspace, written);
    QCOMPARE(setting.get(*workspace), written);
    // The setter keeps what it had.
    setting.set(*workspace, value);
    QCOMPARE(setting.get(*workspace), written);

    // The file reader names the value and keeps what the item had before.
    SavedAssay assay;
    QVERIFY(assay.save(workspace, m_root.path()));
    QJsonValue document = assay.stored;
    const bool replaced =
        changeFirstObjectIn(document, [&](const QJsonObject& object) -> std::optional<QJsonValue> {
            if (object.value(key) != QJsonValue(written)) {
                return std::nullopt;
            }
            QJsonObject result = object;
            result.insert(key, value);
            return QJsonValue(result);
        });
    QVERIFY(replaced);
    const Loaded loaded = assay.load(document);
    QVERIFY2(loaded.workspace, qPrintable(loaded.error));
    const QRegularExpression named(QRegularExpression::escape(uri) + QStringLiteral(" \\{[-0-9a-f]+\\}/") +
                                   QRegularExpression::escape(key) + QStringLiteral("\\b"));
    QVERIFY2(named.match(loaded.warning).hasMatch(), qPrintable(loaded.warning));
    QVERIFY(setting.get(*loaded.workspace) != value);
}

QTEST_MAIN(TestSettingRanges)
#include "tst_settingranges.moc"
