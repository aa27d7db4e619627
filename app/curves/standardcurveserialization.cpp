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

QVariant restoredValue(const QJsonValue& value)
{
    if (value.isString()) {
        if (value.toString() == QLatin1String("inf"))
            return std::numeric_limits<double>::infinity();
        if (value.toString() == QLatin1String("-inf"))
            return -std::numeric_limits<double>::infinity();
    }
    return value.toVariant();
}

} // namespace

QJsonValue StandardCurve::serializeContent(ContentFlags) const
{
    QJsonArray values;
    for (const auto& p : d->fitter->parameters())
        values.append(QJsonObject{{QStringLiteral("valid"), p.value.isValid()},
                                  {QStringLiteral("value"), storedValue(p.value)}});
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
    const auto blanks =
        context.get<DataModel>(link("blanks_model"), QStringLiteral("com.zelvat.ostrel.DataModel"));
    setBlanksModel(blanks);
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

    const QJsonArray values = object.value(QStringLiteral("parameter_values")).toArray();
    for (int i = 0; i < values.size(); ++i) {
        const QJsonObject entry = values.at(i).toObject();
        const QVariant value = entry.value(QStringLiteral("valid")).toBool()
                                   ? restoredValue(entry.value(QStringLiteral("value")))
                                   : QVariant();
        d->fitter->setParameterValue(i, value);
    }

    d->parametersWithoutUnit = object.value(QStringLiteral("parameters_without_unit")).toBool(false);
    const bool hasParameters = d->fitter->fitterImpl() && d->fitter->fitterImpl()->parameterCount() > 0;
    if ((version <= 2 && (hasParameters || d->parametersWithoutUnit)) ||
        (version >= 3 && d->parametersWithoutUnit))
        d->applyValuesWithoutUnit(version);

    QPointer<StandardCurve> self(this);
    auto restore = [self] {
        if (!self)
            return;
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
