#include "evaluation/formulaplatevalidator.h"

#include "data/aggregatemodel.h"
#include "data/datacollectionmodel.h"
#include "data/plate.h"
#include "data/platewelldata.h"
#include "data/readings.h"
#include "formula/formula.h"
#include "logging.h"
#include "serialization/unserializationhelper.h"
#include "translation.h"

#include <QJsonObject>

namespace {
const QString ValidatorFormulaKey = QStringLiteral("formula");
const QString UseConcentrationKey = QStringLiteral("use_concentration");
} // namespace

class FormulaPlateValidatorPrivate
{
public:
    explicit FormulaPlateValidatorPrivate(FormulaPlateValidator* q)
        : q(q)
        , formula(new_shared<Formula>())
    {
    }

    FormulaPlateValidator* q;
    QSharedPointer<Formula> formula;
    bool useConcentration = false;
};

FormulaPlateValidator::FormulaPlateValidator()
    : d(new FormulaPlateValidatorPrivate(this))
{
}

FormulaPlateValidator::~FormulaPlateValidator() = default;

QSharedPointer<Formula> FormulaPlateValidator::formula() const
{
    return d->formula;
}

Formula* FormulaPlateValidator::formula_raw() const
{
    return d->formula.data();
}

bool FormulaPlateValidator::useConcentration() const
{
    return d->useConcentration;
}

void FormulaPlateValidator::setUseConcentration(bool useConcentration)
{
    d->useConcentration = useConcentration;
}

PlateValidator::Result FormulaPlateValidator::validate(QSharedPointer<const Plate> plate,
                                                       QSharedPointer<const DataCollectionModel> data)
{
    if (d->formula->isEmpty()) {
        return Result(NotApplicable, QString());
    }
    Formula::Environment variables;
    const auto layout = plate ? plate->layout() : QSharedPointer<PlateWellData>();
    if (layout && data) {
        const auto wellModel = layout->model();
        for (const auto& model : data->modelsByType(DataModel::Label)) {
            const QList<int> wells = layout->assignedIndices(model, -1);
            if (wells.isEmpty()) {
                continue;
            }
            const int role = d->useConcentration
                                 ? int(DataRoles::ConcentrationRole)
                                 : DataRoles::measuredQuantityRoleForLabelRole(model->labelRole());
            // The mean of the wells that have a reading; none leaves the control without a value.
            const auto mean = meanReading(*wellModel, wells, role);
            variables.insert(model->shortName(),
                             mean ? std::optional<formula::Value>(formula::Value(*mean)) : std::nullopt);
        }
    }
    const Formula::EvaluationResult result = d->formula->evaluate(variables);
    if (const auto* error = std::get_if<QSharedPointer<FormulaError>>(&result)) {
        qCWarning(LogCApp).noquote() << "Error evaluating custom validation formula:" << (*error)->message();
        return Result(Fail, (*error)->message());
    }
    const formula::Value& value = std::get<formula::Value>(result);
    if (Formula::isBoolean(value)) {
        return Result(boost::get<bool>(value) ? Pass : Fail, QString());
    }
    qCWarning(LogCApp) << "Error evaluating custom validation formula: result is not a boolean.";
    return Result(Fail, translatedText("plate-validation-formula-not-boolean",
                                       "Formula did not evaluate to a boolean value."));
}

QString FormulaPlateValidator::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.FormulaPlateValidator");
}

int FormulaPlateValidator::version() const
{
    return 1;
}

QStringList FormulaPlateValidator::interfaces() const
{
    return PlateValidator::interfaces() << uri();
}

QJsonValue FormulaPlateValidator::serializeContent(ContentFlags flags) const
{
    QJsonObject content = PlateValidator::serializeContent(flags).toObject();
    content.insert(ValidatorFormulaKey, d->formula->serialize(flags));
    content.insert(UseConcentrationKey, d->useConcentration);
    return content;
}

void FormulaPlateValidator::unserializeContent(UnserializationHelper& context, const QJsonValue& content,
                                               int version, ContentFlags flags)
{
    PlateValidator::unserializeContent(context, content, version, flags);
    const QJsonObject object = content.toObject();
    if (object.value(ValidatorFormulaKey).isObject()) {
        Serializeable::unserialize(context, object.value(ValidatorFormulaKey), flags, d->formula);
    } else {
        // Without its formula the rule would judge nothing.
        context.reportDamage(object.value(ValidatorFormulaKey), *this, ValidatorFormulaKey, "no formula");
    }
    // A rule stored without the switch judges measured quantities.
    d->useConcentration =
        !object.contains(UseConcentrationKey)
            ? false
            : context.storedBool(object.value(UseConcentrationKey), *this, UseConcentrationKey)
                  .value_or(false);
}
