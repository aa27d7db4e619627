#pragma once

#include "curves/curvefitter.h"
#include "curves/fitcache.h"

#include <QAbstractListModel>
#include <QObject>

#include <chrono>
#include <future>
#include <memory>

// The face of a curve model towards the rest of the application: owns one
// CurveFitter at a time, runs its fit on a worker thread (std::async), answers
// repeated sample sets from a bounded cache and publishes the fitted functions
// for synchronous use on the GUI thread.
//
// Threads: lives on the GUI thread and emits all its signals there. A fit task
// reaches the GUI thread only through queued calls and never waits for it; a
// replaced model is waited for on a detached thread and then deleted on the
// GUI thread (deleteLater), so the GUI thread never blocks on a running fit
// except for a synchronous fit that must wait for an aborted one to stop.
class AsyncCurveFitter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString formulaSource READ formulaSource NOTIFY formulaSourceChanged)
    Q_PROPERTY(QQmlPropertyMap* fittingProperties READ fittingProperties NOTIFY fittingPropertiesChanged)
    Q_PROPERTY(QAbstractListModel* parameterModel READ parameterModel NOTIFY parameterModelChanged)
    Q_PROPERTY(QRectF limits READ limits NOTIFY limitsChanged)
    Q_PROPERTY(double yMaxLimit READ yMaxLimit WRITE setYMaxLimit)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString curveProblem READ curveProblem NOTIFY curveProblemChanged)
public:
    // The result of one fit of one sample vector.
    using CacheEntry = FitCache::Entry;
    // Number of sample sets whose results are kept per model.
    static constexpr int CacheCapacity = 32;

    // Extra time every fit takes before it starts, on whichever thread runs it;
    // zero unless a test slows the fits down to show what waits for them.
    static void setFitDelay(std::chrono::milliseconds delay);
    static std::chrono::milliseconds fitDelay();

    AsyncCurveFitter();
    ~AsyncCurveFitter() override;

    void setFitter(CurveFitter* fitter);
    CurveFitter* fitterImpl() const;

    QVector<QPointF> samples() const;
    double yMaxLimit() const { return m_yMaxLimit; }
    void setYMaxLimit(double yMax);

    CurveFitter::Function imageFunction() const;
    CurveFitter::Function inverseImageFunction() const;
    double map(double x) const;
    double mapInverse(double y) const;

    bool isValid() const;
    bool busy() const;
    QRectF limits() const;
    virtual QString formulaSource() const;
    QQmlPropertyMap* fittingProperties() const;
    QAbstractListModel* parameterModel() const;
    QVector<CurveFitter::Parameter> parameters() const;
    CurveFitter::Parameter parameter(int index) const;
    void setParameterValue(int index, const QVariant& value);
    bool aborted() const;
    // Why the published curve reads some readings back as no concentration (see
    // CurveFitter::readBackProblem); empty when it reads every reading back.
    QString curveProblem() const;
    // The problem's text when it concerns this reading, else empty.
    QString readBackProblem(double measured) const;

signals:
    void finished(bool ok);
    void fittingPropertiesChanged(QQmlPropertyMap* fittingProperties);
    void formulaSourceChanged(QString formulaSource);
    void limitsChanged(QRectF limits);
    void parameterModelChanged();
    void busyChanged(bool busy);
    void curveProblemChanged(const QString& problem);

public slots:
    void invalidate();
    // A synchronous fit (async false) has published its result, and emitted
    // finished(), when this returns.
    void startFitting(bool async);
    void startFitting();
    void abortFitting();
    void updateFunctions();
    void setSamples(QVector<QPointF> samples);
    // Publishes the model's present parameters, entered or read from a file, as the curve of
    // these standards without fitting them: it is judged against them as a fitted curve is.
    void publishParameters(QVector<QPointF> standards);

private:
    void disposeCurrent();
    bool running() const;
    void taskReturned(quint64 generation, bool publish);

    QVector<QPointF> m_samples;
    CurveFitter::Function m_imageFunction = CurveFitter::nullfunc;
    CurveFitter::Function m_inverseImageFunction = CurveFitter::nullfunc;
    CurveFitter::ReadBackProblem m_problem;
    std::shared_future<void> m_future;
    CurveFitter* m_fitter = nullptr;
    double m_yMaxLimit;
    std::shared_ptr<FitCache> m_cache;
    quint64 m_generation = 0; // of the latest fit or model; older task reports are dropped
};
