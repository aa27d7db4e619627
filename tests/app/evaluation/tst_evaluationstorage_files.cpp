// The evaluation through files on disk: fit parameters loaded from another file, the fit of a
// curve once its file is read, and the standards' names in the language of the session.

#include "tst_evaluationstorage.h"

#include "evaluationbench.h"
#include "evaluationworkspace.h"
#include "testtime.h"

#include "appcatalogues.h"
#include "curves/asynccurvefitter.h"
#include "curves/standardcurve.h"
#include "persistence/persistencehandler.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <cmath>
#include <functional>
#include <optional>

using namespace evaltest;

namespace {

// A quantitative workspace whose curve is fitted by `mode`.
QSharedPointer<Workspace> quantitativeWorkspace(StandardCurve::FittingMode mode)
{
    const auto workspace = standardWorkspace();
    const auto evaluation = workspace->item<Evaluation>();
    evaluation->setTemplate(Workspace::QuantitativeTemplate);
    evaluation->standardCurve()->setFittingMode(mode);
    return workspace;
}

// A quantitative workspace whose standards follow 1000 + 500 * concentration.
QSharedPointer<Workspace> measuredQuantitative(StandardCurve::FittingMode mode)
{
    const auto workspace = quantitativeWorkspace(mode);
    const auto standards = workspace->item<Evaluation>()->standardCurve()->standardsModel();
    const auto plate = firstPlate(workspace);
    QHash<int, double> values;
    for (int row = 0; row < 5; ++row) {
        plate->layout()->assign(row, standards, row);
        standards->setData(standards->index(row), double(row * 2), DataRoles::KnownConcentrationRole);
        values.insert(row, 1000.0 + 1000.0 * row);
    }
    measure(plate, values);
    return workspace;
}

// Saves to `path` a quantitative assay after its readouts, with the plate's checks switched on:
// standard i (concentration known[i]) in well i, and the blank in well 95 if given. Well i reads
// readout[i] in each readout; as from the reader, the wells not in use hold no value (NaN).
bool assayOnDisk(const QString& path, StandardCurve::FittingMode mode, const QList<double>& known,
                 const QList<QList<double>>& readings, std::optional<double> blank)
{
    const auto workspace = quantitativeWorkspace(mode);
    const auto curve = workspace->item<Evaluation>()->standardCurve();
    const auto standards = curve->standardsModel();
    const auto plate = firstPlate(workspace);
    for (int row = 0; row < known.size(); ++row) {
        plate->layout()->assign(row, standards, row);
        standards->setData(standards->index(row), known.at(row), DataRoles::KnownConcentrationRole);
    }
    if (blank) {
        plate->layout()->assign(95, curve->blanksModel(), 0);
    }
    plate->startMeasurements();
    for (const auto& readout : readings) {
        QList<double> wells;
        for (int well = 0; well < 96; ++well) {
            wells << (well < readout.size() ? readout.at(well) : well == 95 && blank ? *blank : qQNaN());
        }
        plate->measurements()->append(new_shared<Measurement>(wells, QDateTime::currentDateTime(),
                                                              Measurement::Luminescence, Measurement::RLU));
    }
    plate->setCurrentMeasurementIndex(readings.size() - 1);
    workspace->item<PlateValidation>()->setSmartValidationEnabled(true);
    // Saved as after a readout: with the curve fitted, or its fit given up.
    return QTest::qWaitFor([&] { return !curve->isStale(); }, qel::test::waitBound()) &&
           PersistenceHandler(QUrl::fromLocalFile(path)).save(workspace);
}

// What the fits wrote about the standards they were given.
QStringList fitLines(const LogCapture& log)
{
    QStringList lines;
    for (const auto& message : log.messages) {
        if (message.second.contains(QLatin1String("left out of the fit")) ||
            message.second.contains(QLatin1String("cannot fit"))) {
            lines << message.second;
        }
    }
    return lines;
}

// The names of the first `count` wells of the plate layout as the CSV export
// writes its layout grid (the second plate matrix of the file).
QStringList csvLayoutNames(const QSharedPointer<Workspace>& workspace, const QString& path, int count)
{
    if (!PersistenceHandler(QUrl::fromLocalFile(path)).save(workspace)) {
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    int matrices = 0;
    for (const QString& line : lines) {
        // A matrix row starts with its row name; the first row is "A" and the delimiter.
        if (line.size() > 1 && line.startsWith(QLatin1Char('A')) && !line.at(1).isLetterOrNumber() &&
            ++matrices == 2) {
            return line.split(line.at(1)).mid(1, count);
        }
    }
    return {};
}
} // namespace

void TestEvaluationStorage::curveParametersLoad()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("previous.qella"));
    const auto previous = measuredQuantitative(StandardCurve::LinearRegression);
    const auto source = previous->item<Evaluation>()->standardCurve();
    QVERIFY(PersistenceHandler(QUrl::fromLocalFile(path)).save(previous));

    const auto workspace = standardWorkspace();
    const auto evaluation = workspace->item<Evaluation>();
    evaluation->setTemplate(Workspace::QuantitativeTemplate);
    evaluation->standardCurve()->setFittingMode(StandardCurve::LinearRegression);
    const auto fitter = evaluation->standardCurve()->fitter();
    QVERIFY(fitter);
    QSignalSpy messages(evaluation.data(), &AbstractWorkspaceItem::messageGenerated);
    evaluation->loadCurveParameters(QUrl::fromLocalFile(path));
    QCOMPARE(messages.count(), 0);
    // y = 1000 + 500 x, whatever order the fitter keeps its coefficients in.
    QList<double> values;
    for (const auto& parameter : fitter->parameters()) {
        values << parameter.value.toDouble();
    }
    std::sort(values.begin(), values.end());
    QVERIFY2(values.size() >= 2, qPrintable(QString::number(values.size())));
    QVERIFY2(qAbs(values.at(values.size() - 2) - 500) < 1e-6 * 500 &&
                 qAbs(values.last() - 1000) < 1e-6 * 1000,
             qPrintable(QStringLiteral("%1 %2").arg(values.at(values.size() - 2)).arg(values.last())));
}

void TestEvaluationStorage::curveParametersRefused()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fourpl.qella"));
    QVERIFY(PersistenceHandler(QUrl::fromLocalFile(path))
                .save(measuredQuantitative(StandardCurve::FourPLRegression)));

    const auto workspace = standardWorkspace();
    const auto evaluation = workspace->item<Evaluation>();
    evaluation->setTemplate(Workspace::QuantitativeTemplate);
    evaluation->standardCurve()->setFittingMode(StandardCurve::LinearRegression);
    const auto before = evaluation->standardCurve()->fitter()->parameters();
    QSignalSpy messages(evaluation.data(), &AbstractWorkspaceItem::messageGenerated);

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("Loaded fitter uses different fitting algorithm\\.$"));
    evaluation->loadCurveParameters(QUrl::fromLocalFile(path));
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.first().at(0).toString(),
             QStringLiteral("The selected file does not seem to contain a compatible curve."));
    QCOMPARE(messages.first().at(1).toInt(), 2);

    evaluation->loadCurveParameters(QUrl::fromLocalFile(folder.filePath(QStringLiteral("missing.qella"))));
    QCOMPARE(messages.count(), 2);
    QCOMPARE(messages.last().at(0).toString(), QStringLiteral("Failed to load file."));
    const auto after = evaluation->standardCurve()->fitter()->parameters();
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        QCOMPARE(after.at(i).value, before.at(i).value);
    }
}

void TestEvaluationStorage::loadedCurveFitsItsReadStandards_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<double>>("known");
    QTest::addColumn<QList<QList<double>>>("readings");
    QTest::addColumn<double>("blank");
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<QStringList>("loadLog");
    QTest::addColumn<QStringList>("refitLog");

    const QList<double> known{1, 2, 4, 8};
    const QList<double> flat{500, 500, 500, 500};
    const QVector<QPointF> flatPoints{{1, 500}, {2, 500}, {4, 500}, {8, 500}};
    const double none = qQNaN();
    QTest::newRow("flat linear") << int(StandardCurve::LinearRegression) << known
                                 << QList<QList<double>>{flat} << none << flatPoints << QStringList()
                                 << QStringList();
    QTest::newRow("flat 4PL") << int(StandardCurve::FourPLRegression) << known << QList<QList<double>>{flat}
                              << none << flatPoints << QStringList() << QStringList();
    QTest::newRow("flat 5PL") << int(StandardCurve::FivePLRegression) << known << QList<QList<double>>{flat}
                              << none << flatPoints << QStringList() << QStringList();
    QTest::newRow("flat spline") << int(StandardCurve::NaturalSplineInterpolation) << known
                                 << QList<QList<double>>{flat} << none << flatPoints << QStringList()
                                 << QStringList();
    QTest::newRow("rising linear") << int(StandardCurve::LinearRegression) << known
                                   << QList<QList<double>>{{150, 200, 300, 500}} << none
                                   << QVector<QPointF>{{1, 150}, {2, 200}, {4, 300}, {8, 500}}
                                   << QStringList() << QStringList();
    QTest::newRow("flat 4PL less its blank")
        << int(StandardCurve::FourPLRegression) << known << QList<QList<double>>{{600, 600, 600, 600}}
        << 100.0 << flatPoints << QStringList() << QStringList();
    // The readout shown is the last of the series.
    QTest::newRow("flat kinetic") << int(StandardCurve::FourPLRegression) << known
                                  << QList<QList<double>>{{100, 900, 20, 7}, {300, 300, 300, 300}, flat}
                                  << none << flatPoints << QStringList() << QStringList();
    // Without a fit to store, the curve is fitted once read, from the values of its standards
    // (and not again for the same values).
    const QString tooFew =
        QStringLiteral("FourPLCurveFitter cannot fit: it needs at least 4 standard points and has 3.");
    QTest::newRow("4PL short of standards")
        << int(StandardCurve::FourPLRegression) << QList<double>{1, 2, 4}
        << QList<QList<double>>{{500, 500, 500}} << none << QVector<QPointF>{{1, 500}, {2, 500}, {4, 500}}
        << QStringList{tooFew} << QStringList();
    // A standard without its concentration, or whose wells were not read, is no point of the
    // curve, and is named whenever the curve is fitted.
    QTest::newRow("concentration missing")
        << int(StandardCurve::FourPLRegression) << QList<double>{1, 2, none, 8, 16}
        << QList<QList<double>>{{500, 500, 500, 500, 500}} << none
        << QVector<QPointF>{{1, 500}, {2, 500}, {none, 500}, {8, 500}, {16, 500}} << QStringList()
        << QStringList{
               "Standard point (nan, 500) left out of the fit: concentration or value is not a number."};
    QTest::newRow("standard not read")
        << int(StandardCurve::FourPLRegression) << QList<double>{1, 2, 4, 8, 16}
        << QList<QList<double>>{{500, 500, none, 500, 500}} << none
        << QVector<QPointF>{{1, 500}, {2, 500}, {4, none}, {8, 500}, {16, 500}} << QStringList()
        << QStringList{
               "Standard point (4, nan) left out of the fit: concentration or value is not a number."};
}

void TestEvaluationStorage::loadedCurveFitsItsReadStandards()
{
    QFETCH(int, mode);
    QFETCH(QList<double>, known);
    QFETCH(QList<QList<double>>, readings);
    QFETCH(double, blank);
    QFETCH(QVector<QPointF>, points);
    QFETCH(QStringList, loadLog);
    QFETCH(QStringList, refitLog);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("assay.qella"));
    QVERIFY(assayOnDisk(path, StandardCurve::FittingMode(mode), known, readings,
                        std::isnan(blank) ? std::nullopt : std::optional<double>(blank)));

    LogCapture log;
    const auto loaded = PersistenceHandler(QUrl::fromLocalFile(path)).load();
    QVERIFY(loaded);
    const auto curve = loaded->item<Evaluation>()->standardCurve();
    const auto validation = loaded->item<PlateValidation>();
    QSignalSpy judged(validation.data(), &AbstractWorkspaceItem::visibilityChanged);
    const auto* revalidation = validation->findChild<QTimer*>(QStringLiteral("revalidationTimer"));
    QVERIFY(revalidation);
    // Judged anew once read, as the program does: with the plate turned as well.
    QTRY_VERIFY_WITH_TIMEOUT(!judged.isEmpty() && !revalidation->isActive() && !curve->isStale(),
                             qel::test::waitBound());
    // A stored fit is used; the turned plate is not fitted where nothing was read.
    QCOMPARE(fitLines(log), loadLog);
    QCOMPARE(curve->standardPoints().size(), points.size());
    for (int i = 0; i < points.size(); ++i) {
        const QPointF point = curve->standardPoints().at(i);
        QVERIFY2((point.x() == points.at(i).x() || (std::isnan(point.x()) && std::isnan(points.at(i).x()))) &&
                     (qAbs(point.y() - points.at(i).y()) < 1e-9 ||
                      (std::isnan(point.y()) && std::isnan(points.at(i).y()))),
                 qPrintable(QStringLiteral("%1: (%2, %3)").arg(i).arg(point.x()).arg(point.y())));
    }
    // Refitted, the loaded curve names the standards it leaves out, and only those.
    log.messages.clear();
    curve->markStale();
    curve->forceRefresh();
    QCOMPARE(fitLines(log), refitLog);
}

// The standards, the samples and a new custom label are named by the program:
// saved in one language and opened in another they take the other language's
// name (the standards keep their numbers, in the layout grid of the CSV export
// as everywhere). A label the user named keeps its name.
void TestEvaluationStorage::standardNamesFollowTheLanguage()
{
    QTranslator japanese;
    QTranslator chinese;
    QVERIFY(AppCatalogues::load(japanese, QLocale(QLocale::Japanese)));
    QVERIFY(AppCatalogues::load(chinese, QLocale(QLocale::Chinese, QLocale::China)));
    const auto speak = [&](QTranslator* language) {
        QCoreApplication::removeTranslator(&japanese);
        QCoreApplication::removeTranslator(&chinese);
        if (language) {
            QCoreApplication::installTranslator(language);
        }
    };
    struct Restore
    {
        std::function<void()> back;
        ~Restore() { back(); }
    } restore{[&] { speak(nullptr); }};
    const auto numbered = [](const QString& name) {
        QStringList names;
        for (int i = 1; i <= 8; ++i) {
            names << QStringLiteral("%1 %2").arg(name).arg(i);
        }
        return names;
    };

    speak(&japanese);
    const auto workspace = standardWorkspace();
    const auto evaluation = workspace->item<Evaluation>();
    evaluation->setTemplate(Workspace::QuantitativeTemplate);
    const auto standards = evaluation->standardCurve()->standardsModel();
    QVERIFY(standards);
    QCOMPARE(standards->name(), QStringLiteral("標準"));
    while (standards->rowCount() < 8) {
        standards->appendOneRow();
    }
    const auto layout = firstPlate(workspace)->layout();
    for (int row = 0; row < 8; ++row) {
        layout->assign(row, standards, row);
        standards->setData(standards->index(row), double(1 << row), DataRoles::KnownConcentrationRole);
    }
    const auto plates = workspace->item<PlateCollection>();
    plates->appendCustomControl();
    plates->appendCustomControl();
    const auto labels = [](const QSharedPointer<Workspace>& shown) {
        QStringList names;
        for (const auto& table : shown->item<PlateCollection>()->tables()->models()) {
            if (table->labelRole() == DataRoles::UserLabelRole) {
                names << table->name();
            }
        }
        return names;
    };
    QCOMPARE(labels(workspace), (QStringList{QStringLiteral("ラベル 1"), QStringLiteral("ラベル 2")}));
    for (const auto& table : workspace->item<PlateCollection>()->tables()->models()) {
        if (table->name() == QStringLiteral("ラベル 2")) {
            table->setName(QStringLiteral("Label 7b"));
        }
    }
    // Made in Japanese, then each session opens what the one before it saved.
    const QList<std::pair<QTranslator*, QString>> sessions{{&japanese, QStringLiteral("標準")},
                                                           {&chinese, QStringLiteral("标准品")},
                                                           {&japanese, QStringLiteral("標準")}};
    const QStringList samplesNames{QStringLiteral("サンプル"), QStringLiteral("样品"),
                                   QStringLiteral("サンプル")};
    const QStringList labelNames{QStringLiteral("ラベル 1"), QStringLiteral("标签 1"),
                                 QStringLiteral("ラベル 1")};
    QTemporaryDir folder;
    QSharedPointer<Workspace> shown = workspace;
    QString saved;
    for (int i = 0; i < sessions.size(); ++i) {
        speak(sessions.at(i).first);
        if (!saved.isEmpty()) {
            shown = PersistenceHandler(QUrl::fromLocalFile(saved)).load();
            QVERIFY(shown);
        }
        QCOMPARE(csvLayoutNames(shown, folder.filePath(QStringLiteral("session%1.csv").arg(i)), 8),
                 numbered(sessions.at(i).second));
        QCOMPARE(shown->item<Evaluation>()->samplesModel()->name(), samplesNames.at(i));
        QCOMPARE(labels(shown), (QStringList{labelNames.at(i), QStringLiteral("Label 7b")}));
        saved = folder.filePath(QStringLiteral("session%1.qella").arg(i));
        QVERIFY(PersistenceHandler(QUrl::fromLocalFile(saved)).save(shown));
    }
}
