/*
 * Holds eight on/off switches as Qt properties and writes them to, and reads them from, one JSON
 * object. Each setter goes through change(), which stores the value and emits the matching signal
 * only when the value differs, so bound views hear once per real change. unserializeContent pushes
 * every stored value through those same setters, so loading notifies listeners of each switch that
 * differs from the current state. A key that is missing, or not a boolean, falls back to a
 * per-switch default.
 */
#include "evaluation/evaluationvisibility.h"

#include "serialization/unserializationhelper.h"

#include <QJsonObject>

namespace {
// These are the JSON keys of the stored object; absorbance_cv is only read, and only for objects
// of version 1.
const QString KeyIc50 = QStringLiteral("ic50");
const QString KeyMeasuredQuantityCv = QStringLiteral("measured_quantity_cv");
const QString KeyAbsorbanceCv = QStringLiteral("absorbance_cv");
const QString KeyConcentrationCv = QStringLiteral("concentration_cv");
const QString KeyStandardsInPlot = QStringLiteral("standards_in_plot");
const QString KeySamplesInPlot = QStringLiteral("samples_in_plot");
const QString KeyLogarithmicXAxis = QStringLiteral("logarithmic_x_axis");
const QString KeyExtrapolationLimit = QStringLiteral("extrapolation_limit");
const QString KeyPredefinedCurve = QStringLiteral("predefined_curve");

// A value that is not a JSON boolean counts as missing, and is named: the switch shows or hides
// results.
bool readSwitch(UnserializationHelper& context, const EvaluationVisibility& owner, const QJsonObject& object,
                const QString& key, bool missing)
{
    const QJsonValue value = object.value(key);
    // An absent key gives an undefined QJsonValue and takes `missing` silently. Only a key that is
    // present reaches storedBool, so only stored values can be named.
    return value.isUndefined() ? missing : context.storedBool(value, owner, key).value_or(missing);
}

// This is the shared body of every setter. An unchanged value does nothing, so a bound view
// writing back the value it just received does not re-emit. The signal arrives as a
// member-function pointer and is called on self with the new value.
template<typename Signal>
void change(EvaluationVisibility* self, bool& field, bool value, Signal signal)
{
    if (field == value) {
        return;
    }
    field = value;
    emit(self->*signal)(value);
}
} // namespace

EvaluationVisibility::EvaluationVisibility() = default;

EvaluationVisibility::~EvaluationVisibility() = default;

QString EvaluationVisibility::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.EvaluationVisibility");
}

int EvaluationVisibility::version() const
{
    // Objects of version 2 and later carry measured_quantity_cv; version 1 objects are read
    // through absorbance_cv.
    return 3;
}

QJsonValue EvaluationVisibility::serializeContent(ContentFlags) const
{
    // All eight switches are written and the flags are ignored. absorbance_cv is never written, so
    // a saved object always carries the newer key.
    return QJsonObject{
        {KeyIc50, m_ic50},
        {KeyMeasuredQuantityCv, m_measuredQuantityCv},
        {KeyConcentrationCv, m_concentrationCv},
        {KeyStandardsInPlot, m_standardsInPlot},
        {KeySamplesInPlot, m_samplesInPlot},
        {KeyLogarithmicXAxis, m_logarithmicXAxis},
        {KeyExtrapolationLimit, m_extrapolationLimit},
        {KeyPredefinedCurve, m_predefinedCurve},
    };
}

// Each switch goes through its setter, so listeners get a signal only for switches whose loaded
// value differs. For missing keys, IC50, measured-quantity CV and standards-in-plot default on and
// the rest off. For example, an object holding only {"ic50": false} turns IC50 off and resets the
// other seven to those defaults.
void EvaluationVisibility::unserializeContent(UnserializationHelper& context, const QJsonValue& content,
                                              int version, ContentFlags)
{
    const QJsonObject object = content.toObject();
    setIC50(readSwitch(context, *this, object, KeyIc50, true));
    setConcentrationCv(readSwitch(context, *this, object, KeyConcentrationCv, false));
    setStandardsInPlot(readSwitch(context, *this, object, KeyStandardsInPlot, true));
    setSamplesInPlot(readSwitch(context, *this, object, KeySamplesInPlot, false));
    setLogarithmicXAxis(readSwitch(context, *this, object, KeyLogarithmicXAxis, false));
    setExtrapolationLimit(readSwitch(context, *this, object, KeyExtrapolationLimit, false));
    setPredefinedCurve(readSwitch(context, *this, object, KeyPredefinedCurve, false));
    // The first version named the switch after the absorbance it then always was.
    setMeasuredQuantityCv(
        readSwitch(context, *this, object, version > 1 ? KeyMeasuredQuantityCv : KeyAbsorbanceCv, true));
}

void EvaluationVisibility::setIC50(bool visible)
{
    change(this, m_ic50, visible, &EvaluationVisibility::IC50Changed);
}

void EvaluationVisibility::setMeasuredQuantityCv(bool visible)
{
    change(this, m_measuredQuantityCv, visible, &EvaluationVisibility::measuredQuantityCvChanged);
}

void EvaluationVisibility::setConcentrationCv(bool visible)
{
    change(this, m_concentrationCv, visible, &EvaluationVisibility::concentrationCvChanged);
}

void EvaluationVisibility::setStandardsInPlot(bool visible)
{
    change(this, m_standardsInPlot, visible, &EvaluationVisibility::standardsInPlotChanged);
}

void EvaluationVisibility::setSamplesInPlot(bool visible)
{
    change(this, m_samplesInPlot, visible, &EvaluationVisibility::samplesInPlotChanged);
}

void EvaluationVisibility::setLogarithmicXAxis(bool visible)
{
    change(this, m_logarithmicXAxis, visible, &EvaluationVisibility::logarithmicXAxisChanged);
}

void EvaluationVisibility::setExtrapolationLimit(bool visible)
{
    change(this, m_extrapolationLimit, visible, &EvaluationVisibility::extrapolationLimitChanged);
}

void EvaluationVisibility::setPredefinedCurve(bool visible)
{
    change(this, m_predefinedCurve, visible, &EvaluationVisibility::predefinedCurveChanged);
}
