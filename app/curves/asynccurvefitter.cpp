#include "curves/asynccurvefitter.h"

#include "curves/fitcache.h"
#include "logging.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlPropertyMap>

#include <atomic>
#include <chrono>
#include <limits>
#include <thread>

namespace {

std::atomic<std::chrono::milliseconds::rep> extraFitTime{0};

// Runs fn on the GUI thread later. Posted to the application object, which
// outlives every fitter, so a worker never names an object that may be gone.
void postToGui(std::function<void()> fn)
{
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

FitCache::Entry makeEntry(const CurveFitter& fitter)
{
    FitCache::Entry entry;
    try {
        entry.functions = fitter.generateImageFunction();
    } catch (const std::exception& e) {
        qCWarning(LogCApp).noquote() << fitter.name() << "could not make its functions:" << e.what();
    }
    entry.parameters = fitter.parameters();
    for (const auto& p : entry.parameters) {
        if (p.type == CurveParameterModel::Base || p.type == CurveParameterModel::Derived)
            entry.properties.insert(p.name, QVariantList{p.value, int(p.axis)});
    }
    return entry;
}

// The fit itself, on the worker or (synchronous fit) on the caller. Returns
// whether the GUI thread is to publish the result.
bool runFitTask(CurveFitter* fitter, const QVector<QPointF>& samples, FitCache* cache)
{
    const FitCache::Entry* hit = FitCache::cacheable(samples) ? cache->find(samples) : nullptr;
    if (!hit) {
        if (const auto delay = extraFitTime.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        const auto start = std::chrono::steady_clock::now();
        try {
            fitter->fit(samples);
        } catch (const std::exception& e) {
            // Whatever the model threw, the fit has failed; the program goes on.
            qCWarning(LogCApp).noquote() << fitter->name() << "fit failed:" << e.what();
            fitter->invalidate();
        } catch (...) {
            qCWarning(LogCApp).noquote() << fitter->name() << "fit failed.";
            fitter->invalidate();
        }
        const auto elapsed = std::chrono::steady_clock::now() - start;
        if (LogCApp().isInfoEnabled()) {
            const auto ms = std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() / 1000000;
            qCInfo(LogCApp).noquote()
                << QStringLiteral("%1 -- Fitting time: %2ms").arg(fitter->name()).arg(ms);
        }
        if (!fitter->aborted())
            cache->insert(samples, makeEntry(*fitter));
    } else {
        for (int i = 0; i < hit->parameters.size(); ++i)
            fitter->setParameterValue(i, hit->parameters.at(i).value);
    }
    if (LogCApp().isDebugEnabled()) {
        for (const auto& p : fitter->parameters()) {
            if (p.type == CurveParameterModel::Base || p.type == CurveParameterModel::Derived)
                qCDebug(LogCApp).nospace() << "\t" << p.name << ":" << p.value;
        }
    }
    return !fitter->aborted() || hit;
}

} // namespace

void AsyncCurveFitter::setFitDelay(std::chrono::milliseconds delay)
{
    extraFitTime.store(std::max<std::chrono::milliseconds::rep>(0, delay.count()));
}

std::chrono::milliseconds AsyncCurveFitter::fitDelay()
{
    return std::chrono::milliseconds(extraFitTime.load());
}

AsyncCurveFitter::AsyncCurveFitter()
    : m_yMaxLimit(std::numeric_limits<double>::max())
{
}

AsyncCurveFitter::~AsyncCurveFitter()
{
    disposeCurrent();
}

void AsyncCurveFitter::disposeCurrent()
{
    if (!m_fitter)
        return;
    CurveFitter* fitter = m_fitter;
    m_fitter = nullptr;
    fitter->abortFitting();
    emit busyChanged(busy());
    auto future = std::move(m_future);
    m_future = {};
    auto cache = std::move(m_cache);
    if (!future.valid() || future.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        delete fitter;
        return;
    }
    // The model is deleted on the GUI thread, after its last fit has returned.
    std::thread([fitter, future = std::move(future), cache = std::move(cache)]() mutable {
        fitter->abortFitting();
        future.wait();
        fitter->deleteLater();
        cache.reset();
    }).detach();
}

void AsyncCurveFitter::setFitter(CurveFitter* fitter)
{
    disposeCurrent();
    ++m_generation;
    m_cache = std::make_shared<FitCache>(CacheCapacity);
    m_fitter = fitter;
    if (!m_problem.reason.isEmpty()) {
        m_problem = {};
        emit curveProblemChanged(QString());
    }
    if (m_fitter) {
        connect(m_fitter, &CurveFitter::fittingPropertiesChanged, this,
                &AsyncCurveFitter::fittingPropertiesChanged);
    }
    emit fittingPropertiesChanged(fittingProperties());
    emit formulaSourceChanged(formulaSource());
    emit parameterModelChanged();
}

CurveFitter* AsyncCurveFitter::fitterImpl() const
{
    return m_fitter;
}

QVector<QPointF> AsyncCurveFitter::samples() const
{
    return m_samples;
}

void AsyncCurveFitter::setSamples(QVector<QPointF> samples)
{
    if (m_fitter) {
        m_fitter->abortFitting();
        emit busyChanged(busy());
    }
    m_samples = std::move(samples);
}

void AsyncCurveFitter::setYMaxLimit(double yMax)
{
    m_yMaxLimit = yMax;
}

CurveFitter::Function AsyncCurveFitter::imageFunction() const
{
    return m_imageFunction;
}

CurveFitter::Function AsyncCurveFitter::inverseImageFunction() const
{
    return m_inverseImageFunction;
}

double AsyncCurveFitter::map(double x) const
{
    return m_imageFunction(x);
}

double AsyncCurveFitter::mapInverse(double y) const
{
    return m_inverseImageFunction(y);
}

bool AsyncCurveFitter::running() const
{
    return m_future.valid() && m_future.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

bool AsyncCurveFitter::isValid() const
{
    if (!m_fitter)
        return false;
    if (!m_fitter->aborted() && running())
        return false;
    return m_fitter->resultValid();
}

bool AsyncCurveFitter::busy() const
{
    if (!m_fitter || m_fitter->aborted() || !m_future.valid())
        return false;
    return running();
}

QRectF AsyncCurveFitter::limits() const
{
    return m_fitter ? m_fitter->limits(m_yMaxLimit) : QRectF(0, 0, 0, 0);
}

QString AsyncCurveFitter::formulaSource() const
{
    return m_fitter ? m_fitter->formulaSource() : QString();
}

QQmlPropertyMap* AsyncCurveFitter::fittingProperties() const
{
    return m_fitter ? m_fitter->fittingProperties() : nullptr;
}

QAbstractListModel* AsyncCurveFitter::parameterModel() const
{
    return m_fitter ? m_fitter->parameterModel() : nullptr;
}

QVector<CurveFitter::Parameter> AsyncCurveFitter::parameters() const
{
    return m_fitter ? m_fitter->parameters() : QVector<CurveFitter::Parameter>();
}

CurveFitter::Parameter AsyncCurveFitter::parameter(int index) const
{
    return m_fitter ? m_fitter->parameter(index) : CurveFitter::Parameter();
}

void AsyncCurveFitter::setParameterValue(int index, const QVariant& value)
{
    if (m_fitter)
        m_fitter->setParameterValue(index, value);
}

QString AsyncCurveFitter::curveProblem() const
{
    return m_problem.reason;
}

QString AsyncCurveFitter::readBackProblem(double measured) const
{
    return m_problem ? m_problem.reasonFor(measured) : QString();
}

bool AsyncCurveFitter::aborted() const
{
    return m_fitter && m_fitter->aborted();
}

void AsyncCurveFitter::invalidate()
{
    if (m_fitter)
        m_fitter->invalidate();
}

void AsyncCurveFitter::startFitting()
{
    startFitting(true);
}

void AsyncCurveFitter::startFitting(bool async)
{
    if (!m_fitter || (!m_fitter->aborted() && running())) {
        qCWarning(LogCApp) << "AsyncCurveFitter: fitting requested, but can't right now.";
        return;
    }
    if (m_samples.isEmpty()) {
        updateFunctions();
        return;
    }
    m_imageFunction = CurveFitter::nullfunc;
    m_inverseImageFunction = CurveFitter::nullfunc;

    CurveFitter* fitter = m_fitter;
    const QVector<QPointF> samples = m_samples;
    std::shared_ptr<FitCache> cache = m_cache;
    QPointer<AsyncCurveFitter> self(this);
    const quint64 generation = ++m_generation;
    // Handled on the GUI thread once the task has returned.
    auto returned = [self, generation](bool publish) {
        if (self)
            self->taskReturned(generation, publish);
    };

    if (!async) {
        // Never beside another fit of the same model: wait for an aborted one to stop.
        if (m_future.valid())
            m_future.wait();
        emit busyChanged(true);
        const bool publish = runFitTask(fitter, samples, cache.get());
        // Published before returning: whoever asked for a synchronous fit
        // reads the fitted curve next (a settle before an export).
        taskReturned(generation, publish);
        return;
    }

    auto previous = m_future;
    auto busyNow = [self] {
        if (self)
            emit self->busyChanged(true);
    };
    m_future =
        std::async(std::launch::async, [fitter, samples, cache, previous, returned, busyNow]() mutable {
            // An aborted fit of the same model stops at its next step; wait for it
            // here, off the GUI thread, then let go of it (no chain of old tasks).
            if (previous.valid())
                previous.wait();
            previous = {};
            postToGui(busyNow);
            const bool publish = runFitTask(fitter, samples, cache.get());
            postToGui([returned, publish] { returned(publish); });
        }).share();
}

void AsyncCurveFitter::taskReturned(quint64 generation, bool publish)
{
    // A later fit or another model has taken over: this result is stale.
    if (!m_fitter || generation != m_generation)
        return;
    // The task posted this as its last step; it is done within moments, and
    // isValid() and busy() are to describe the finished fit.
    if (m_future.valid())
        m_future.wait();
    if (publish)
        updateFunctions();
    if (!m_fitter->aborted())
        emit busyChanged(busy());
}

void AsyncCurveFitter::updateFunctions()
{
    m_imageFunction = CurveFitter::nullfunc;
    m_inverseImageFunction = CurveFitter::nullfunc;
    CurveFitter::ReadBackProblem problem;
    if (m_fitter) {
        try {
            const auto result = m_fitter->result();
            if (result.first)
                m_imageFunction = *result.first;
            if (result.second)
                m_inverseImageFunction = *result.second;
            // Judged on the standards the fit was given: a standard read out of range has
            // no place on any curve, whichever model fitted it.
            if (result.second)
                problem = m_fitter->readBackProblem(CurveFitter::finiteSamples(m_samples, false));
        } catch (const std::exception& e) {
            qCWarning(LogCApp).noquote() << m_fitter->name() << "could not make its functions:" << e.what();
        }
    }
    if (problem) {
        // The readings it concerns read back as nothing.
        m_inverseImageFunction = [inverse = m_inverseImageFunction, reasonFor = problem.reasonFor](double y) {
            return reasonFor(y).isEmpty() ? inverse(y) : std::numeric_limits<double>::quiet_NaN();
        };
    } else {
        problem = {};
    }
    const bool problemChanged = problem.reason != m_problem.reason;
    m_problem = problem;
    if (problemChanged)
        emit curveProblemChanged(m_problem.reason);
    emit finished(isValid());
    emit limitsChanged(limits());
}

void AsyncCurveFitter::publishParameters(QVector<QPointF> standards)
{
    m_samples = std::move(standards);
    updateFunctions();
}

void AsyncCurveFitter::abortFitting()
{
    if (m_fitter) {
        m_fitter->abortFitting();
        emit busyChanged(busy());
    }
}
