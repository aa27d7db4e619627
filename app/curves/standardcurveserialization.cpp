// Writing and reading a standard curve in the workspace file.

#include "curves/standardcurve.h"
#include "curves/standardcurve_p.h"
#include "data/dataroles.h"
#include "data/plate.h"
#include "logging.h"
#include "serialization/unserializationhelper.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QQmlPropertyMap>

#include <cmath>
#include <limits>

namespace {

QString uuidText(const Serializeable* object)
{
    return (object ? object->uuid() : QUuid()).toString(QUuid::WithBraces);
}

QJsonValue storedValue(const QVariant& value)
{
    if (value.userType() == QMetaType::Double || value.userType() == QMetaType::Float ||
        value.userType() == QMetaType::Int || value.userType() == QMetaType::LongLong) {
        const double number = value.toDouble();
        if (std::isinf(number))
            return number > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    }
    return QJsonValue::fromVariant(value);
}

// A stored parameter value as its fitter wrote it, or nothing for a value no fitter writes
// for a parameter of this type. Numbers of the fit (coefficients, figures, limits) are finite
// numbers, "inf"/"-inf", or null, which is how JSON holds a NaN. The fitters' own state
// (spline data, monotony, points) is also a switch, a text or a list of numbers, which the
// fitter checks itself when it reads it back.
std::optional<QVariant> restoredValue(const QJsonValue& value, CurveParameterModel::ParameterType type)
{
    if (value.isNull())
        return QVariant(std::numeric_limits<double>::quiet_NaN());
    if (value.isDouble())
        return std::isfinite(value.toDouble()) ? std::optional<QVariant>(value.toDouble()) : std::nullopt;
    if (value.isString()) {
        if (value.toString() == QLatin1String("inf"))
            return QVariant(std::numeric_limits<double>::infinity());
        if (value.toString() == QLatin1String("-inf"))
            return QVariant(-std::numeric_limits<double>::infinity());
    }
    if (type != CurveParameterModel::Internal)
        return std::nullopt;
    if (value.isBool() || value.isString())
        return value.toVariant();
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray list = value.toArray();
    for (const QJsonValue& element : list) {
        if (!element.isDouble() || !std::isfinite(element.toDouble()))
            return std::nullopt;
    }
    return list.toVariantList();
}

// The stored parameters of the fitter of the stored mode: a list of what each held, as a
// switch saying whether it holds a value, and the value. A list longer than the fitter's is
// another mode's and is not read; an entry that is damaged leaves its parameter without a
// value, so that a curve fitted from standards fits again. Older fitters had fewer
// parameters, so a shorter list stands.
void readParameters(UnserializationHelper& context, const QJsonObject& object, const StandardCurve& curve,
                    AsyncCurveFitter& fitter)
{
    const QString listKey = QStringLiteral("parameter_values");
    const QJsonValue stored = object.value(listKey);
    if (stored.isUndefined())
        return;
    const auto values = context.storedList(stored, -1, curve, listKey);
    if (!values)
        return;
    const QVector<CurveFitter::Parameter> parameters = fitter.parameters();
    if (values->size() > parameters.size()) {
        context.reportDamage(stored, curve, listKey, "more parameters than the fitting mode has");
        return;
    }
    for (int i = 0; i < values->size(); ++i) {
        const QJsonValue entry = values->at(i);
        if (!entry.isObject()) {
            context.reportDamage(entry, curve, listKey, "no parameter");
            continue;
        }
        const QJsonObject parameter = entry.toObject();
        const auto valid =
            context.storedBool(parameter.value(QStringLiteral("valid")), curve, QStringLiteral("valid"));
        if (!valid)
            continue;
        if (!*valid) {
            fitter.setParameterValue(i, QVariant());
            continue;
        }
        const QJsonValue value = parameter.value(QStringLiteral("value"));
        auto restored = restoredValue(value, parameters.at(i).type);
        // A coefficient of the curve said to hold a value holds a number: without one, every
        // concentration reads as out of range.
        if (restored && value.isNull() && parameters.at(i).type == CurveParameterModel::Base)
            restored.reset();
        if (restored)
            fitter.setParameterValue(i, *restored);
        else
            context.reportDamage(value, curve, QStringLiteral("value"), "no value of its parameter");
    }
}

} // namespace

QJsonValue StandardCurve::serializeContent(ContentFlags flags) const
{
    // Coefficients fitted to the standards follow from them; typed ones are the user's.
    const bool withValues = flags.testFlag(ComputedContent) || d->parameterSource != FittedFromStandards;
    QJsonArray values;
    if (withValues) {
        for (const auto& p : d->fitter->parameters())
            values.append(QJsonObject{{QStringLiteral("valid"), p.value.isValid()},
                                      {QStringLiteral("value"), storedValue(p.value)}});
    }
    return QJsonObject{
        {QStringLiteral("plate"), uuidText(d->plate.data())},
        {QStringLiteral("standards_model"), uuidText(d->standardsModel.data())},
        {QStringLiteral("blanks_model"), uuidText(d->blanksModel.data())},
        {QStringLiteral("fitting_strategy"), int(d->fittingMode)},
        {QStringLiteral("parameter_source"), int(d->parameterSource)},
        {QStringLiteral("parameters_without_unit"), d->parametersWithoutUnit},
        {QStringLiteral("parameter_values"), values},
    };
}

void StandardCurve::unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                                       ContentFlags)
{
    const QJsonObject object = content.toObject();

    const auto link = [&](const char* key) { return object.value(QLatin1String(key)); };
    const QUuid plateId(link("plate").toString());
    const auto plate = context.get<Plate>(link("plate"), QStringLiteral("com.zelvat.ostrel.Plate"));
    setPlate(plate);
    if (!plate && !plateId.isNull())
        qCCritical(LogCApp).noquote()
            << "StandardCurve could not be restored: Missing Plate" << plateId.toString();

    const QUuid standardsId(link("standards_model").toString());
    const auto standards =
        context.get<DataModel>(link("standards_model"), QStringLiteral("com.zelvat.ostrel.DataModel"));
    setStandardsModel(standards);
    if (!standards && !standardsId.isNull())
        qCCritical(LogCApp).noquote()
            << "StandardCurve could not be restored: Missing DataModel" << standardsId.toString();

    const QUuid blanksId(link("blanks_model").toString());
    auto blanks = context.get<DataModel>(link("blanks_model"), QStringLiteral("com.zelvat.ostrel.DataModel"));
    // The blanks are a control; older files stored them without their role, which they get
    // here. A table of another kind or another control's table would be subtracted as blank.
    if (blanks &&
        (blanks->type() != DataModel::Label || (blanks->labelRole() != DataRoles::InvalidLabelRole &&
                                                blanks->labelRole() != DataRoles::PlateBlankLabelRole))) {
        context.reportDamage(link("blanks_model"), *this, QStringLiteral("blanks_model"), "no plate blank");
        blanks.reset();
    }
    setBlanksModel(blanks);
    // The current form stores the role with the table: there a blank without it is damage, and
    // named, although the link says what the table is.
    if (blanks && blanks->labelRole() == DataRoles::InvalidLabelRole && version >= 3)
        context.reportDamage(QJsonValue(int(DataRoles::InvalidLabelRole)), *blanks,
                             QStringLiteral("labelRole"), "no role of the plate blank the curve names",
                             "is the plate blank's");
    if (blanks)
        blanks->setLabelRole(DataRoles::PlateBlankLabelRole);
    else if (!blanksId.isNull())
        qCCritical(LogCApp).noquote()
            << "StandardCurve could not be restored: Missing DataModel" << blanksId.toString();

    // Numbers that name no mode or source read as the defaults, and are named: either
    // decides every concentration the curve gives.
    setFittingMode(context
                       .storedChoice(object.value(QStringLiteral("fitting_strategy")), NoFitting,
                                     NaturalSplineInterpolation, *this, QStringLiteral("fitting_strategy"))
                       .value_or(PointToPoint));
    setParameterSource(context
                           .storedChoice(object.value(QStringLiteral("parameter_source")),
                                         FittedFromStandards, ManualEntryPlusSingleStandard, *this,
                                         QStringLiteral("parameter_source"))
                           .value_or(FittedFromStandards));

    readParameters(context, object, *this, *d->fitter);

    // Older files lack the switch; for them the version decides below.
    const QJsonValue withoutUnit = object.value(QStringLiteral("parameters_without_unit"));
    d->parametersWithoutUnit =
        !withoutUnit.isUndefined() &&
        context.storedBool(withoutUnit, *this, QStringLiteral("parameters_without_unit")).value_or(false);
    const bool hasParameters = d->fitter->fitterImpl() && d->fitter->fitterImpl()->parameterCount() > 0;
    if ((version <= 2 && (hasParameters || d->parametersWithoutUnit)) ||
        (version >= 3 && d->parametersWithoutUnit))
        d->applyValuesWithoutUnit(version);

    QPointer<StandardCurve> self(this);
    auto restore = [self] {
        if (!self)
            return;
        // Without a fitting method there are no functions to make: the curve waits for
        // one, as it did when it was saved, rather than settle on reading nothing back.
        if (self->d->fitter->fitterImpl())
            self->d->fitter->updateFunctions();
        self->d->rebuild(true);
    };
    if (version <= 2)
        context.addCleanupTask(std::move(restore));
    else
        restore();
}

void StandardCurvePrivate::applyValuesWithoutUnit(int)
{
    CurveFitter* model = fitter->fitterImpl();
    QQmlPropertyMap* map = fitter->fittingProperties();
    if (model && map) {
        if (fittingMode == StandardCurve::FourPLRegression ||
            fittingMode == StandardCurve::FivePLRegression) {
            for (const QString& key : map->keys()) {
                const QVariantList entry = map->value(key).toList();
                if (entry.size() != 2) {
                    qCWarning(LogCApp).noquote() << "The value of the fitting propertys was expected to be a "
                                                    "list of 2 entries, but it has: "
                                                 << entry.size();
                    continue;
                }
                map->insert(key, QVariantList{entry.at(0), int(CurveFitter::NoAxis)});
            }
        } else if (fittingMode == StandardCurve::PointToPoint) {
            const auto first = model->parameter(0);
            map->insert(first.name, QVariantList{first.value, int(first.axis)});
        }
    }
    parametersWithoutUnit = true;
    if (!unitFlagConnection) {
        unitFlagConnection =
            QObject::connect(fitter.data(), &AsyncCurveFitter::fittingPropertiesChanged, q, [this] {
                parametersWithoutUnit = false;
                QObject::disconnect(unitFlagConnection);
                unitFlagConnection = {};
            });
    }
}
