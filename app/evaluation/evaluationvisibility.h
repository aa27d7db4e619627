#pragma once

#include "serialization/serializeable.h"

#include <QObject>

// The switches of the evaluation's optional view parts (IC50 entry, %CV
// columns, what the curve plot draws, two setup controls). Each Evaluation owns
// one; the views bind to it, the report and the CSV export read it, and the
// application settings keep the last one so a new workspace starts with it.
// A new object has IC50 off; a stored object without the key reads it as on.
class EvaluationVisibility : public QObject, public Serializeable
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)
    Q_PROPERTY(bool IC50 READ IC50 WRITE setIC50 NOTIFY IC50Changed)
    Q_PROPERTY(bool measuredQuantityCv READ measuredQuantityCv WRITE setMeasuredQuantityCv NOTIFY
                   measuredQuantityCvChanged)
    Q_PROPERTY(
        bool concentrationCv READ concentrationCv WRITE setConcentrationCv NOTIFY concentrationCvChanged)
    Q_PROPERTY(
        bool standardsInPlot READ standardsInPlot WRITE setStandardsInPlot NOTIFY standardsInPlotChanged)
    Q_PROPERTY(bool samplesInPlot READ samplesInPlot WRITE setSamplesInPlot NOTIFY samplesInPlotChanged)
    Q_PROPERTY(
        bool logarithmicXAxis READ logarithmicXAxis WRITE setLogarithmicXAxis NOTIFY logarithmicXAxisChanged)
    Q_PROPERTY(bool extrapolationLimit READ extrapolationLimit WRITE setExtrapolationLimit NOTIFY
                   extrapolationLimitChanged)
    Q_PROPERTY(
        bool predefinedCurve READ predefinedCurve WRITE setPredefinedCurve NOTIFY predefinedCurveChanged)

public:
    EvaluationVisibility();
    ~EvaluationVisibility() override;

    bool IC50() const { return m_ic50; }
    bool measuredQuantityCv() const { return m_measuredQuantityCv; }
    bool concentrationCv() const { return m_concentrationCv; }
    bool standardsInPlot() const { return m_standardsInPlot; }
    bool samplesInPlot() const { return m_samplesInPlot; }
    bool logarithmicXAxis() const { return m_logarithmicXAxis; }
    bool extrapolationLimit() const { return m_extrapolationLimit; }
    bool predefinedCurve() const { return m_predefinedCurve; }

    QString uri() const override;
    int version() const override;
    QJsonValue serializeContent(ContentFlags flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

public slots:
    void setIC50(bool visible);
    void setMeasuredQuantityCv(bool visible);
    void setConcentrationCv(bool visible);
    void setStandardsInPlot(bool visible);
    void setSamplesInPlot(bool visible);
    void setLogarithmicXAxis(bool visible);
    void setExtrapolationLimit(bool visible);
    void setPredefinedCurve(bool visible);

signals:
    void IC50Changed(bool visible);
    void measuredQuantityCvChanged(bool visible);
    void concentrationCvChanged(bool visible);
    void standardsInPlotChanged(bool visible);
    void samplesInPlotChanged(bool visible);
    void logarithmicXAxisChanged(bool visible);
    void extrapolationLimitChanged(bool visible);
    void predefinedCurveChanged(bool visible);

private:
    bool m_ic50 = false;
    bool m_measuredQuantityCv = true;
    bool m_concentrationCv = false;
    bool m_standardsInPlot = true;
    bool m_samplesInPlot = false;
    bool m_logarithmicXAxis = false;
    bool m_extrapolationLimit = false;
    bool m_predefinedCurve = false;
};
