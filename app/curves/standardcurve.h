#pragma once

#include "curves/asynccurvefitter.h"
#include "data/datamodel.h"
#include "serialization/serializeable.h"

#include <QObject>
#include <QPointF>
#include <QScopedPointer>
#include <QSharedPointer>
#include <QVector>

#include <vector>

class Plate;
class StandardCurvePrivate;

// The standard curve of an evaluation: points (known concentration, mean
// measured quantity) from the standards of a plate, fitted by the chosen model
// (or its parameters entered by hand), and every well's measured quantity
// read back as a concentration into the plate's current measurement model.
//
// A change of a source only marks the curve stale; refresh() (coalesced by a
// 50 ms timer) or forceRefresh() rebuilds. The curve is fresh again when its
// fitter reports back. Lives on the GUI thread; the fit runs on the fitter's worker.
class StandardCurve : public QObject, public Serializeable
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)
    Q_PROPERTY(bool stale READ isStale NOTIFY staleChanged)
    Q_PROPERTY(FittingMode fittingMode READ fittingMode WRITE setFittingMode NOTIFY fittingModeChanged)
    Q_PROPERTY(bool hasFittingMethod READ hasFittingMethod NOTIFY fittingModeChanged)
    Q_PROPERTY(QString noCurveReason READ noCurveReason NOTIFY noCurveReasonChanged)
    Q_PROPERTY(ParameterSource parameterSource READ parameterSource WRITE setParameterSource NOTIFY
                   parameterSourceChanged)
    Q_PROPERTY(AsyncCurveFitter* fitter READ fitter_raw CONSTANT)
    Q_PROPERTY(QVector<QPointF> standardPoints READ standardPoints NOTIFY standardPointsChanged)
    Q_PROPERTY(DataModel* standardsModel READ standardsModel_raw NOTIFY standardsModelChanged)
    Q_PROPERTY(double maxExtrapolationFactor READ maxExtrapolationFactor WRITE setMaxExtrapolationFactor
                   NOTIFY maxExtrapolationFactorChanged)
    Q_PROPERTY(
        double maxDisplayConcentration READ maxDisplayConcentration NOTIFY maxDisplayConcentrationChanged)
public:
    enum FittingMode
    {
        NoFitting = -1,
        PointToPoint = 0,
        LinearRegression = 1,
        FourPLRegression = 2,
        FivePLRegression = 3,
        QuadraticRegression = 4,
        CubicRegression = 5,
        NaturalSplineInterpolation = 6,
    };
    Q_ENUM(FittingMode)
    enum ParameterSource
    {
        FittedFromStandards = 0,
        ManualEntry = 1,
        ManualEntryPlusSingleStandard = 2
    };
    Q_ENUM(ParameterSource)

    StandardCurve();
    ~StandardCurve() override;

    void setPlate(QSharedPointer<Plate> plate);
    QSharedPointer<Plate> plate() const;
    void setStandardsModel(QSharedPointer<DataModel> model);
    QSharedPointer<DataModel> standardsModel() const;
    DataModel* standardsModel_raw() const;
    void setBlanksModel(QSharedPointer<DataModel> model);
    QSharedPointer<DataModel> blanksModel() const;

    FittingMode fittingMode() const;
    // Whether the mode makes a model: NoFitting and modes this program does not know make none.
    bool hasFittingMethod() const;
    // Why the curve cannot give concentrations, translated, as the user mends it: no fitting
    // method; and for a curve fitted from standards no standard wells, no known concentrations,
    // no reading of the standards, or fewer usable standards than the method needs. Empty when
    // nothing is missing (the fit may still be under way or fail for its own reasons). Worked
    // out from the sources when asked, so it holds while the curve is stale and after a load.
    QString noCurveReason() const;
    ParameterSource parameterSource() const;
    double maxExtrapolationFactor() const;
    double maxDisplayConcentration() const;
    // True after reading an older file until the property map is next rebuilt.
    bool parametersWithoutUnit() const;

    bool isStale() const;
    QSharedPointer<AsyncCurveFitter> fitter() const;
    AsyncCurveFitter* fitter_raw() const;
    QVector<QPointF> standardPoints() const;
    std::function<double(double)> standardCurveFunction() const;

    // NaN when there is no curve or the value lies outside its inverse; no extrapolation limit.
    Q_INVOKABLE double concentration(double measuredQuantity) const;
    // Why the current fitting method leaves a standard of this concentration
    // out of the fit, translated; empty when it keeps it or nothing is fitted.
    Q_INVOKABLE QString leftOutReason(double concentration) const;
    QVector<double> concentration(const QVector<double>& measuredQuantities) const;
    std::vector<double> concentration(const std::vector<double>& measuredQuantities) const;

    QString uri() const override;
    int version() const override;
    QJsonValue serializeContent(ContentFlags flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

signals:
    void plateChanged();
    void standardCurveFunctionChanged();
    void staleChanged(bool stale);
    void fittingModeChanged(StandardCurve::FittingMode fittingMode);
    void parameterSourceChanged(StandardCurve::ParameterSource parameterSource);
    void standardPointsChanged(QVector<QPointF> standardPoints);
    void standardsModelChanged();
    void sourceDataChanged();
    void maxExtrapolationFactorChanged(double factor);
    void maxDisplayConcentrationChanged(double concentration);
    // The reason may have changed: emitted with every change of state, mode, source or points.
    void noCurveReasonChanged();

public slots:
    void setFittingMode(StandardCurve::FittingMode mode);
    void setParameterSource(StandardCurve::ParameterSource source);
    void setMaxExtrapolationFactor(double factor);
    void markStale();
    void refresh();
    void forceRefresh();

private:
    QScopedPointer<StandardCurvePrivate> d;
    friend class StandardCurvePrivate;
};
