#pragma once

#include "curves/curveparametermodel.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPointF>
#include <QQmlPropertyMap>
#include <QRectF>
#include <QVariant>
#include <QVector>

#include <atomic>
#include <functional>
#include <optional>
#include <utility>

// Abstract model of a standard curve y = f(x): x a known concentration, y a
// measured quantity. Subclasses add their parameters in their constructor and
// implement optimize() and the functions.
//
// Threads: the object lives on the GUI thread. fit()/optimize() may run on a
// worker; parameter writes made there are guarded by a mutex, and everything
// QML sees (the property map, the parameter model's signals) is touched only on
// the GUI thread: a worker hands those updates over with queued calls and never
// waits for the GUI thread, so the GUI thread may wait for a worker.
class CurveFitter : public QObject
{
    Q_OBJECT
public:
    enum Axis
    {
        NoAxis = 0,
        X_Axis = 1,
        Y_Axis = 2,
        X_AxisSquare = 3,
        Y_AxisSquare = 4
    };
    Q_ENUM(Axis)

    struct Parameter
    {
        QString name;
        CurveParameterModel::ParameterType type = CurveParameterModel::Base;
        Axis axis = NoAxis;
        QVariant value;
    };

    using Function = std::function<double(double)>;
    using FunctionPair = std::pair<std::optional<Function>, std::optional<Function>>;

    // Stands for "no curve": NaN for every argument.
    static const Function nullfunc;

    // Why a fitted curve reads some readings back as no concentration: the
    // user's text for the whole curve, and per reading the text that concerns
    // it (empty for a reading that reads back). None when every reading reads
    // back as the functions say.
    struct ReadBackProblem
    {
        QString reason;
        std::function<QString(double)> reasonFor;
        explicit operator bool() const { return !reason.isEmpty() && reasonFor; }
    };

    explicit CurveFitter(QString name);
    ~CurveFitter() override;

    QString name() const;

    virtual bool resultValid() const;
    virtual QString formulaSource() const;
    virtual QRectF limits(double yMax) const = 0;
    virtual bool optimize(QVector<QPointF> samples) = 0;
    virtual FunctionPair generateImageFunction() const = 0;
    // Asked on the GUI thread for the published result and the standards it
    // was fitted to; the base has the flat curve's (flatCurveProblem).
    virtual ReadBackProblem readBackProblem(const QVector<QPointF>& standards) const;
    // Why this model leaves a standard of this concentration out of its fit,
    // translated; empty when it keeps it. The base keeps every standard.
    virtual QString leftOutReason(double concentration) const;
    // How many standards with a known concentration and a reading the model
    // needs before it can fit a curve through them.
    virtual int minimumStandards() const;

    QVector<Parameter> parameters() const;
    Parameter parameter(int index) const;
    int parameterCount() const;
    void setParameterValue(int index, const QVariant& value);
    void setParameterValue(const QHash<int, QVariant>& values);
    void invalidate();

    CurveParameterModel* parameterModel() const;
    QQmlPropertyMap* fittingProperties() const;
    // Rebuilds the property map at once on the GUI thread, queued from any other thread.
    void updatePropertyMap();

    // Points with a non-finite coordinate are dropped (and logged) before optimize() sees them.
    bool fit(QVector<QPointF> samples);
    void abortFitting();
    bool aborted() const;
    FunctionPair result() const;

    static double calculateR2(const QVector<QPointF>& samples, double sse);
    static double calculateIC50(double lower, double upper, const Function& inverse);

    // The samples without points whose x or y is not finite.
    static QVector<QPointF> finiteSamples(const QVector<QPointF>& samples, bool log);
    // A curve whose image does not change over the standards' concentrations (standards that
    // all read alike) reads no reading back: that problem for every reading; none otherwise.
    static ReadBackProblem flatCurveProblem(const Function& image, const QVector<QPointF>& standards);

signals:
    void fittingPropertiesChanged(QQmlPropertyMap* fittingProperties);

protected:
    void addParameter(const Parameter& parameter);
    const std::atomic<bool>& abortFlag() const { return m_aborted; }

private:
    bool onGuiThread() const;
    void rebuildPropertyMap();

    const QString m_name;
    std::atomic<bool> m_aborted{false};
    QQmlPropertyMap* m_fittingProperties = nullptr;
    mutable QMutex m_parametersMutex;
    QVector<Parameter> m_parameters;
    CurveParameterModel* m_parameterModel = nullptr;
};

Q_DECLARE_METATYPE(CurveFitter::Parameter)
