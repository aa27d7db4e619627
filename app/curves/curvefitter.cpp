/*
 * Holds a curve model's named parameters behind a mutex and keeps two QML views of them in step:
 * the property map, rebuilt after each change, and the parameter model, told which row changed.
 * Writes may come from a worker during fit(); the map rebuild and the row notification then reach
 * the GUI thread as queued calls on this object, while reads copy the parameters under the lock.
 * fit() clears every value, publishes that empty state, resets the abort flag and hands the finite
 * samples to the subclass's optimize(), which writes its results through setParameterValue.
 */
#include "curves/curvefitter.h"

#include "logging.h"
#include "translation.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QPointer>
#include <QQmlPropertyMap>
#include <QThread>

#include <cmath>
#include <limits>

const CurveFitter::Function CurveFitter::nullfunc = [](double) {
    return std::numeric_limits<double>::quiet_NaN();
};

// The parameter model gets this fitter but no QObject parent, so the destructor deletes it and the
// map itself.
CurveFitter::CurveFitter(QString name)
    : m_name(std::move(name))
    , m_fittingProperties(new QQmlPropertyMap)
    , m_parameterModel(new CurveParameterModel(this))
{
}

CurveFitter::~CurveFitter()
{
    delete m_parameterModel;
    delete m_fittingProperties;
}

QString CurveFitter::name() const
{
    return m_name;
}

CurveFitter::ReadBackProblem CurveFitter::readBackProblem(const QVector<QPointF>& standards) const
{
    const auto functions = generateImageFunction();
    // A model with no image function has nothing to read back, so it reports no problem.
    return functions.first ? flatCurveProblem(*functions.first, standards) : ReadBackProblem();
}

CurveFitter::ReadBackProblem CurveFitter::flatCurveProblem(const Function& image,
                                                           const QVector<QPointF>& standards)
{
    // A single standard, or standards all at one concentration (checked below), leave no range to
    // sample, so no problem is reported.
    if (standards.size() < 2)
        return {};
    double low = qInf(), high = -qInf(), scale = 0.0;
    for (const auto& s : standards) {
        low = std::min(low, s.x());
        high = std::max(high, s.x());
        scale = std::max(scale, std::abs(s.y()));
    }
    if (!(high > low))
        return {};
    // The values over the range, at the standards and in between: a fit leaves
    // a flat line a slope of the size of its own precision, never exactly 0.
    constexpr int Steps = 64;
    double least = qInf(), most = -qInf();
    for (int i = 0; i <= Steps; ++i) {
        // Samples 65 evenly spaced points from low to high inclusive; std::min and std::max keep
        // the old value when y is NaN, so NaN samples drop out.
        const double y = image(low + (high - low) * i / Steps);
        least = std::min(least, y);
        most = std::max(most, y);
    }
    // An infinite value, or every sample NaN (least then stays +inf), reports no problem.
    if (!std::isfinite(least) || !std::isfinite(most))
        return {};
    constexpr double RelativeChange = 1e-6;
    // Example: standards reading up to 2.0 give a tolerance of 2e-6, so a curve spanning 1e-7 over
    // the range counts as flat; with every reading 0 the tolerance is 0 and only an exactly
    // constant curve is flat.
    if (most - least > RelativeChange * scale)
        return {};
    //% "The curve does not change over the standards' concentrations; no concentration can be read from it."
    const QString reason =
        translatedText("curve-problem-flat", "The curve does not change over the standards' "
                                             "concentrations; no concentration can be read from it.");
    // Every reading gets the same reason, since a flat curve reads none of them back.
    return {reason, [reason](double) { return reason; }};
}

QString CurveFitter::leftOutReason(double) const
{
    return {};
}

int CurveFitter::minimumStandards() const
{
    // Every interpolation and regression here draws its line through two points at least.
    return 2;
}

bool CurveFitter::resultValid() const
{
    QMutexLocker lock(&m_parametersMutex);
    // Only Base parameters must be set; Derived and Internal ones may stay empty.
    for (const auto& p : m_parameters) {
        if (p.type == CurveParameterModel::Base && !p.value.isValid())
            return false;
    }
    return true;
}

QString CurveFitter::formulaSource() const
{
    return {};
}

QVector<CurveFitter::Parameter> CurveFitter::parameters() const
{
    QMutexLocker lock(&m_parametersMutex);
    return m_parameters;
}

CurveFitter::Parameter CurveFitter::parameter(int index) const
{
    QMutexLocker lock(&m_parametersMutex);
    // Out of range yields a default Parameter: empty name, Base, NoAxis and an invalid value.
    if (index < 0 || index >= m_parameters.size())
        return {};
    return m_parameters.at(index);
}

int CurveFitter::parameterCount() const
{
    QMutexLocker lock(&m_parametersMutex);
    return m_parameters.size();
}

void CurveFitter::addParameter(const Parameter& parameter)
{
    {
        QMutexLocker lock(&m_parametersMutex);
        m_parameters.append(parameter);
    }
    // The lock has to end first: on the GUI thread updatePropertyMap rebuilds the map at once, and
    // that reads parameters() under the same mutex.
    updatePropertyMap();
}

void CurveFitter::setParameterValue(int index, const QVariant& value)
{
    {
        QMutexLocker lock(&m_parametersMutex);
        if (index < 0 || index >= m_parameters.size()) {
            lock.unlock();
            qCWarning(LogCApp) << "Curve parameter index out of bounds.";
            return;
        }
        m_parameters[index].value = value;
    }
    updatePropertyMap();
    // dataChanged must come from the GUI thread; from a worker it is queued on this object, and
    // the QPointer skips it if the model is gone by the time it runs.
    if (onGuiThread()) {
        m_parameterModel->emitDataChanged(index);
    } else {
        QPointer<CurveParameterModel> model(m_parameterModel);
        QMetaObject::invokeMethod(
            this,
            [model, index] {
                if (model)
                    model->emitDataChanged(index);
            },
            Qt::QueuedConnection);
    }
}

void CurveFitter::setParameterValue(const QHash<int, QVariant>& values)
{
    // Each entry causes its own map rebuild and row notification, in QHash's unspecified order.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        setParameterValue(it.key(), it.value());
}

void CurveFitter::invalidate()
{
    const int count = parameterCount();
    for (int i = 0; i < count; ++i)
        setParameterValue(i, QVariant());
}

CurveParameterModel* CurveFitter::parameterModel() const
{
    return m_parameterModel;
}

QQmlPropertyMap* CurveFitter::fittingProperties() const
{
    return m_fittingProperties;
}

bool CurveFitter::onGuiThread() const
{
    const auto* app = QCoreApplication::instance();
    // Without a QCoreApplication every thread counts as the GUI thread, so updates run directly.
    return !app || QThread::currentThread() == app->thread();
}

void CurveFitter::updatePropertyMap()
{
    if (onGuiThread()) {
        rebuildPropertyMap();
        return;
    }
    // The map is QML's: only the GUI thread builds it. The worker does not wait
    // for it, so the GUI thread may in turn wait for a worker without deadlock.
    QMetaObject::invokeMethod(this, &CurveFitter::rebuildPropertyMap, Qt::QueuedConnection);
}

void CurveFitter::rebuildPropertyMap()
{
    auto* map = new QQmlPropertyMap;
    // The old map is deleted here, so anyone holding it must take the new pointer from
    // fittingPropertiesChanged.
    if (map != m_fittingProperties) {
        delete m_fittingProperties;
        m_fittingProperties = map;
    }
    const auto params = parameters();
    for (const auto& p : params) {
        // Each Base or Derived parameter becomes name -> [value, axis as int]; Internal and Limit
        // parameters stay out of the map.
        if (p.type == CurveParameterModel::Base || p.type == CurveParameterModel::Derived)
            map->insert(p.name, QVariantList{p.value, int(p.axis)});
    }
    emit fittingPropertiesChanged(map);
}

QVector<QPointF> CurveFitter::finiteSamples(const QVector<QPointF>& samples, bool log)
{
    QVector<QPointF> result;
    result.reserve(samples.size());
    for (const auto& p : samples) {
        if (std::isfinite(p.x()) && std::isfinite(p.y())) {
            result.append(p);
        } else if (log && LogCApp().isWarningEnabled()) {
            qCWarning(LogCApp).nospace() << "Standard point (" << p.x() << ", " << p.y()
                                         << ") left out of the fit: concentration or value is not a number.";
        }
    }
    return result;
}

bool CurveFitter::fit(QVector<QPointF> samples)
{
    {
        // Old results are cleared and published before optimizing, so the map holds no earlier
        // fit's values while this one runs.
        QMutexLocker lock(&m_parametersMutex);
        for (auto& p : m_parameters)
            p.value = QVariant();
    }
    updatePropertyMap();
    // The flag is reset only here, so an abortFitting() made before fit() starts has no effect.
    m_aborted = false;
    return optimize(finiteSamples(samples, true));
}

void CurveFitter::abortFitting()
{
    m_aborted = true;
}

bool CurveFitter::aborted() const
{
    return m_aborted;
}

CurveFitter::FunctionPair CurveFitter::result() const
{
    return generateImageFunction();
}

double CurveFitter::calculateR2(const QVector<QPointF>& samples, double sse)
{
    const double n = samples.size();
    double sum = 0.0;
    for (const auto& p : samples)
        sum += p.y();
    const double mean = sum / n;
    double s = 0.0;
    for (const auto& p : samples)
        s += (mean - p.y()) * (mean - p.y());
    // Computes 1 - SSE/SST. Example: readings 1, 2, 3 have mean 2 and SST 2, and an SSE of 0.5
    // gives 0.75; equal readings make SST 0 and the result non-finite.
    return 1.0 - sse / s;
}

double CurveFitter::calculateIC50(double lower, double upper, const Function& inverse)
{
    // Example: lower 0 and upper 100 give inverse(50).
    return inverse((lower + upper) * 0.5);
}
