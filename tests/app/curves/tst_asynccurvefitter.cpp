/*
 * Tests the asynchronous fitter that wraps a curve model. A fake model whose fit can be held open,
 * or made to throw, lets each test start a fit, abort it, or replace or destroy the model while it
 * runs, and then check what is reported. A message handler installed once collects the application
 * category's log lines, so tests can count fitting-time lines, and init empties that collection
 * before each test. Signal spies count the emissions of finished, busyChanged and limitsChanged
 * and read their arguments. The last two tests drive the bounded result cache directly and run a
 * real four-parameter logistic fit.
 */
#include "curves/asynccurvefitter.h"
#include "curves/fitcache.h"
#include "curves/fourplcurvefitter.h"
#include "logging.h"
#include "testtime.h"

#include <QMutex>
#include <QPointer>
#include <QQmlPropertyMap>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <stdexcept>
#include <thread>

namespace {

// A model whose fit can be held open until it is aborted, and that records
// how many fits run at once.
class FakeFitter : public CurveFitter
{
public:
    // Registers a base parameter k on the Y axis and a derived R² parameter. optimize writes index
    // 0 and index 1, and the image function reads only index 0.
    FakeFitter()
        : CurveFitter(QStringLiteral("FakeFitter"))
    {
        addParameter({QStringLiteral("k"), CurveParameterModel::Base, Y_Axis, {}});
        addParameter({QStringLiteral("R\u00b2"), CurveParameterModel::Derived, NoAxis, {}});
    }

    // While set, optimize spins until the fit is aborted. Tests clear it to let a held fit finish.
    std::atomic<bool> hold{false};
    // Makes optimize throw after its hold loop, so an exception during a fit can be checked.
    std::atomic<bool> throwInFit{false};
    // Set just before the hold loop and cleared after it, so a test can wait until the fit has
    // really started.
    std::atomic<bool> running{false};
    // Counts optimize calls. A fit answered from the cache leaves it unchanged.
    std::atomic<int> calls{0};
    std::atomic<int> active{0};
    // Highest value active ever reached. A value of 1 shows that a new fit never overlapped an
    // aborted one.
    std::atomic<int> maxActive{0};

    // A unit rectangle whose top is at yMax, so there is always something for limitsChanged to
    // report.
    QRectF limits(double yMax) const override { return QRectF(0, yMax, 1, 1); }

    // Counts the call and the fits running at once, then holds. active is decremented before the
    // throw, so an exception leaves the counter balanced.
    bool optimize(QVector<QPointF> samples) override
    {
        ++calls;
        const int now = ++active;
        if (now > maxActive)
            maxActive = now;
        running = true;
        while (hold && !aborted())
            std::this_thread::yield();
        running = false;
        --active;
        if (throwInFit)
            throw std::runtime_error("malformed model data");
        // An aborted fit writes no parameters and returns false.
        if (aborted())
            return false;
        // k is the last sample's y over its x. For line this is 8 / 4 = 2, which the tests read
        // back through map and mapInverse.
        setParameterValue(0, samples.last().y() / samples.last().x());
        setParameterValue(1, 1.0);
        return true;
    }

    FunctionPair generateImageFunction() const override
    {
        // With k unset, the pair is empty. Otherwise it holds a line through the origin and its
        // inverse; slope 2 maps 3 to 6, and maps 4 back to 2.
        const auto k = parameter(0).value;
        if (!k.isValid())
            return {};
        const double slope = k.toDouble();
        return {Function([slope](double x) { return slope * x; }),
                Function([slope](double y) { return y / slope; })};
    }
};

// Collects the lines of the application's category, from any thread.
QMutex logMutex;
// Fits log from worker threads, so every access goes through logMutex.
QStringList logLines;
// The handler that was installed before collect; collect chains to it for warnings and above.
QtMessageHandler previousHandler = nullptr;

// Keeps only messages of the qel.ostrel category, under the mutex. It passes everything except
// info and debug on to the previous handler, so warnings are not swallowed.
void collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    {
        QMutexLocker lock(&logMutex);
        if (context.category && qstrcmp(context.category, "qel.ostrel") == 0)
            logLines << message;
    }
    if (type != QtInfoMsg && type != QtDebugMsg && previousHandler)
        previousHandler(type, context, message);
}

// Counts collected lines that contain part. Each line counts at most once, however often part
// occurs in it.
int countLines(const QString& part)
{
    QMutexLocker lock(&logMutex);
    int count = 0;
    for (const auto& line : logLines)
        count += line.contains(part) ? 1 : 0;
    return count;
}

// Three points on y = 2x, so a fit gives k = 2.
const QVector<QPointF> line{QPointF(1, 2), QPointF(2, 4), QPointF(4, 8)};

// Gives `fitter` a model that holds its fit open, starts fitting `line` and
// waits until the fit runs; null, with the failure reported, if it never does.
FakeFitter* startHeldFit(AsyncCurveFitter& fitter)
{
    auto* model = new FakeFitter;
    model->hold = true;
    // The fitter takes the model. Tests never delete it; the destroyed spies below show it goes
    // when it is replaced or when the fitter is destroyed.
    fitter.setFitter(model);
    fitter.setSamples(line);
    fitter.startFitting(true);
    // QTRY_VERIFY returns from the enclosing function on failure, which a function returning a
    // pointer cannot do. Hence the void lambda, with the failure read back through
    // currentTestFailed.
    [model]() { QTRY_VERIFY_WITH_TIMEOUT(model->running.load(), qel::test::waitBound()); }();
    return QTest::currentTestFailed() ? nullptr : model;
}

} // namespace

class TestAsyncCurveFitter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Debug output of the category is switched off, so only info and above reaches collect.
        QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.debug=false"));
        previousHandler = qInstallMessageHandler(collect);
    }
    void init()
    {
        QMutexLocker lock(&logMutex);
        // Cleared before each test, so line counts are per test.
        logLines.clear();
    }

    void refusedWithoutModel();
    void emptySamplesPublishAtOnce();
    void asyncFitPublishesOnGuiThread();
    void repeatedFitComesFromCache();
    void setSamplesAbortsRunningFit();
    void syncFitWaitsForAbortedFit();
    void exceptionIsAFailedFit();
    void replacingModelDisposesRunningFit();
    void destroyingWhileFitting();
    void setFitterNull();
    void cacheIsBounded();
    void realLogisticFit();
};

// Without a model, startFitting only warns. No signal is emitted, and mapInverse gives NaN.
void TestAsyncCurveFitter::refusedWithoutModel()
{
    AsyncCurveFitter fitter;
    QSignalSpy finished(&fitter, &AsyncCurveFitter::finished);
    QSignalSpy busy(&fitter, &AsyncCurveFitter::busyChanged);
    QTest::ignoreMessage(QtWarningMsg, "AsyncCurveFitter: fitting requested, but can't right now.");
    fitter.startFitting(true);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(busy.count(), 0);
    QVERIFY(std::isnan(fitter.mapInverse(1.0)));
}

// With no samples, the result is published synchronously: finished(false) and limitsChanged come
// before startFitting returns, and busy never toggles.
void TestAsyncCurveFitter::emptySamplesPublishAtOnce()
{
    AsyncCurveFitter fitter;
    fitter.setFitter(new FakeFitter);
    QSignalSpy finished(&fitter, &AsyncCurveFitter::finished);
    QSignalSpy limits(&fitter, &AsyncCurveFitter::limitsChanged);
    QSignalSpy busy(&fitter, &AsyncCurveFitter::busyChanged);
    fitter.startFitting(true);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QCOMPARE(limits.count(), 1);
    QCOMPARE(busy.count(), 0);
}

void TestAsyncCurveFitter::asyncFitPublishesOnGuiThread()
{
    AsyncCurveFitter fitter;
    auto* model = new FakeFitter;
    fitter.setFitter(model);
    QVector<QThread*> mapThreads;
    // Direct connections record the thread each model signal is emitted on. Every one must be the
    // test's own thread.
    connect(
        model, &CurveFitter::fittingPropertiesChanged, this,
        [&mapThreads] { mapThreads << QThread::currentThread(); }, Qt::DirectConnection);
    QVector<QThread*> modelThreads;
    connect(
        model->parameterModel(), &QAbstractItemModel::dataChanged, this,
        [&modelThreads] { modelThreads << QThread::currentThread(); }, Qt::DirectConnection);

    QSignalSpy finished(&fitter, &AsyncCurveFitter::finished);
    QSignalSpy busy(&fitter, &AsyncCurveFitter::busyChanged);
    fitter.setSamples(line);
    fitter.startFitting(true);
    QVERIFY(std::isnan(fitter.mapInverse(4.0))); // nothing to read while the fit runs
    QVERIFY(finished.wait(qel::test::waitBound()));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    QVERIFY(fitter.isValid());
    QVERIFY(!fitter.busy());
    // k = 2 from line, so 4 maps back to 2 and 3 maps to 6.
    QCOMPARE(fitter.mapInverse(4.0), 2.0);
    QCOMPARE(fitter.map(3.0), 6.0);
    // Polled, because the final busyChanged(false) may arrive after finished.
    QTRY_VERIFY_WITH_TIMEOUT(!busy.isEmpty() && !busy.last().at(0).toBool(), qel::test::waitBound());
    QVERIFY(std::any_of(busy.cbegin(), busy.cend(),
                        [](const QList<QVariant>& args) { return args.at(0).toBool(); }));
    // Everything QML sees changed on the GUI thread only.
    QTRY_COMPARE_WITH_TIMEOUT(fitter.fittingProperties()->value("k").toList().value(0).toDouble(), 2.0,
                              qel::test::waitBound());
    QVERIFY(!mapThreads.isEmpty() && !modelThreads.isEmpty());
    for (auto* t : qAsConst(mapThreads))
        QCOMPARE(t, QThread::currentThread());
    for (auto* t : qAsConst(modelThreads))
        QCOMPARE(t, QThread::currentThread());
    // One fitting-time line per real fit.
    QCOMPARE(countLines("FakeFitter -- Fitting time: "), 1);
}

void TestAsyncCurveFitter::repeatedFitComesFromCache()
{
    AsyncCurveFitter fitter;
    auto* model = new FakeFitter;
    fitter.setFitter(model);
    QSignalSpy finished(&fitter, &AsyncCurveFitter::finished);
    fitter.setSamples(line);
    fitter.startFitting(true);
    QVERIFY(finished.wait(qel::test::waitBound()));
    // After invalidate, the same samples are answered from the cache. calls stays at 1, only one
    // fitting-time line is logged, and slope 2 still maps 8 back to 4.
    fitter.invalidate();
    fitter.setSamples(line);
    fitter.startFitting(true);
    QVERIFY(finished.wait(qel::test::waitBound()));
    QCOMPARE(finished.last().at(0).toBool(), true);
    QCOMPARE(model->calls.load(), 1);
    QCOMPARE(countLines("Fitting time"), 1);
    QCOMPARE(fitter.mapInverse(8.0), 4.0);

    // Points with a NaN are never answered from the cache.
    const QVector<QPointF> withGap{QPointF(1, 2), QPointF(qQNaN(), 3), QPointF(4, 8)};
    // Each pass calls the model and warns about the dropped point, so calls goes from 1 to 3.
    for (int i = 0; i < 2; ++i) {
        fitter.setSamples(withGap);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("left out of the fit"));
        fitter.startFitting(true);
        QVERIFY(finished.wait(qel::test::waitBound()));
    }
    QCOMPARE(model->calls.load(), 3);

    // A new model brings a new cache.
    auto* other = new FakeFitter;
    // A new model must fit again even for samples the old one fitted, so other->calls is 1.
    fitter.setFitter(other);
    fitter.setSamples(line);
    fitter.startFitting(true);
    QVERIFY(finished.wait(qel::test::waitBound()));
    QCOMPARE(other->calls.load(), 1);
}

void TestAsyncCurveFitter::setSamplesAbortsRunningFit()
{
    AsyncCurveFitter fitter;
    QSignalSpy finished(&fitter, &AsyncCurveFitter::finished);
    QSignalSpy busy(&fitter, &AsyncCurveFitter::busyChanged);
    FakeFitter* model = startHeldFit(fitter);
    QVERIFY(model);
    QVERIFY(fitter.busy());
    QVERIFY(!fitter.isValid());
    // A second start while a fit is running is refused with a warning.
    QTest::ignoreMessage(QtWarningMsg, "AsyncCurveFitter: fitting requested, but can't right now.");
    fitter.startFitting(true);

    busy.clear();
    // New samples abort the held fit, and busy drops to false at once, with exactly one signal.
    fitter.setSamples(line);
    QCOMPARE(busy.count(), 1);
    QCOMPARE(busy.at(0).at(0).toBool(), false);
    QVERIFY(!fitter.busy());

    // A new fit of the same points waits for the aborted one and fits again:
    // the aborted fit left no cache entry and reported nothing.
    model->hold = false;
    // The model is called again, so calls reaches 2, and maxActive of 1 shows that the new fit
    // began only after the aborted one ended.
    fitter.startFitting(true);
    QVERIFY(finished.wait(qel::test::waitBound()));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    QCOMPARE(model->calls.load(), 2);
    QCOMPARE(model->maxActive.load(), 1);
}

void TestAsyncCurveFitter::syncFitWaitsForAbortedFit()
{
    AsyncCurveFitter fitter;
    FakeFitter* model = startHeldFit(fitter);
    QVERIFY(model);
    fitter.abortFitting();
    model->hold = false;
    QSignalSpy finished(&fitter, &AsyncCurveFitter::finished);
    // A synchronous start returns only after it has waited for the aborted fit and run its own.
    // The parameters are set and finished has been emitted once by then.
    fitter.startFitting(false);
    // The parameters and the functions are in place on return.
    QCOMPARE(model->parameter(0).value.toDouble(), 2.0);
    QCOMPARE(model->maxActive.load(), 1);
    QCOMPARE(finished.count(), 1);
    // Slope 2 maps 2 back to 1.
    QCOMPARE(fitter.mapInverse(2.0), 1.0);
}

void TestAsyncCurveFitter::exceptionIsAFailedFit()
{
    AsyncCurveFitter fitter;
    auto* model = new FakeFitter;
    model->throwInFit = true;
    fitter.setFitter(model);
    QSignalSpy finished(&fitter, &AsyncCurveFitter::finished);
    fitter.setSamples(line);
    // The exception's text is logged as a warning, and the fit reports failure.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("FakeFitter fit failed: malformed model data"));
    fitter.startFitting(true);
    QVERIFY(finished.wait(qel::test::waitBound()));
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QVERIFY(std::isnan(fitter.mapInverse(2.0)));
}

void TestAsyncCurveFitter::replacingModelDisposesRunningFit()
{
    AsyncCurveFitter fitter;
    FakeFitter* model = startHeldFit(fitter);
    QVERIFY(model);
    QSignalSpy destroyed(model, &QObject::destroyed);
    QSignalSpy finished(&fitter, &AsyncCurveFitter::finished);
    // Replacing the model aborts its held fit; the old model is destroyed and no finished is
    // emitted for it.
    fitter.setFitter(new FakeFitter);
    QVERIFY(destroyed.wait(qel::test::waitBound()));
    // The old fit was aborted: nothing is reported for it.
    QCOMPARE(finished.count(), 0);
}

void TestAsyncCurveFitter::destroyingWhileFitting()
{
    auto fitter = std::make_unique<AsyncCurveFitter>();
    FakeFitter* model = startHeldFit(*fitter);
    QVERIFY(model);
    QSignalSpy destroyed(model, &QObject::destroyed);
    // Destroying the fitter with a fit held open must still destroy the model.
    fitter.reset();
    QVERIFY(destroyed.wait(qel::test::waitBound()));
}

void TestAsyncCurveFitter::setFitterNull()
{
    AsyncCurveFitter fitter;
    fitter.setFitter(new FakeFitter);
    QSignalSpy properties(&fitter, &AsyncCurveFitter::fittingPropertiesChanged);
    QSignalSpy formula(&fitter, &AsyncCurveFitter::formulaSourceChanged);
    QSignalSpy parameterModel(&fitter, &AsyncCurveFitter::parameterModelChanged);
    // Removing the model emits each change signal once, with a null property map and an empty
    // formula. It also leaves empty limits and no parameters.
    fitter.setFitter(nullptr);
    QCOMPARE(properties.count(), 1);
    QCOMPARE(properties.at(0).at(0).value<QQmlPropertyMap*>(), nullptr);
    QCOMPARE(formula.at(0).at(0).toString(), QString());
    QCOMPARE(parameterModel.count(), 1);
    QCOMPARE(fitter.limits(), QRectF(0, 0, 0, 0));
    QVERIFY(!fitter.isValid());
    QVERIFY(fitter.parameters().isEmpty());
}

void TestAsyncCurveFitter::cacheIsBounded()
{
    // Holds at most two entries. find makes an entry the most recent, so inserting key 3 evicts
    // key 2 rather than key 1.
    FitCache cache(2);
    const auto key = [](double v) { return QVector<QPointF>{QPointF(1, v)}; };
    cache.insert(key(1), {});
    cache.insert(key(2), {});
    QVERIFY(cache.find(key(1))); // now the most recent
    cache.insert(key(3), {});
    QCOMPARE(cache.size(), size_t(2));
    QVERIFY(cache.find(key(1)));
    QVERIFY(!cache.find(key(2)));
    QVERIFY(cache.find(key(3)));
    // A key with a NaN is not stored, so the size stays 2.
    cache.insert(QVector<QPointF>{QPointF(qQNaN(), 1)}, {});
    QCOMPARE(cache.size(), size_t(2));
    // No key with x = 0 is stored yet, so this find fails. After 0.0 is inserted, a key with -0.0
    // finds it, because the two compare equal.
    QVERIFY(cache.find(QVector<QPointF>{QPointF(-0.0, 3)}) == nullptr);
    cache.insert(QVector<QPointF>{QPointF(0.0, 3)}, {});
    QVERIFY(cache.find(QVector<QPointF>{QPointF(-0.0, 3)}));
}

void TestAsyncCurveFitter::realLogisticFit()
{
    AsyncCurveFitter fitter;
    fitter.setFitter(new FourPLCurveFitter);
    QCOMPARE(fitter.formulaSource(), QString("4pl"));
    QSignalSpy finished(&fitter, &AsyncCurveFitter::finished);
    QVector<QPointF> samples;
    for (double x : {1.0, 3.0, 10.0, 30.0, 100.0, 300.0})
        samples << QPointF(x, 0.1 + 2.9 / (1 + std::pow(x / 25.0, -1.3)));
    fitter.setSamples(samples);
    fitter.startFitting(true);
    QVERIFY(finished.wait(qel::test::waitBound()));
    QVERIFY(finished.at(0).at(0).toBool());
    QVERIFY(qAbs(fitter.mapInverse(samples.at(2).y()) - 10.0) < 1e-3);
    // With a y limit set, the fitted curve gives a display range of nonzero width.
    fitter.setYMaxLimit(4);
    QVERIFY(fitter.limits().width() > 0);
}

QTEST_MAIN(TestAsyncCurveFitter)
#include "tst_asynccurvefitter.moc"
