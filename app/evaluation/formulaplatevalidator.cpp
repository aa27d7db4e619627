/*
 * A plate validation rule that evaluates a user formula against the plate's label controls and
 * turns the outcome into Pass, Fail or NotApplicable with explanatory lines. The private part
 * holds the Formula, which the collection reaches through formula_raw, and the switch choosing
 * concentrations over measured quantities. validate binds each control's mean to a variable named
 * by its short name and evaluates the formula. It then explains only the controls the formula
 * names: wells without readings, and wells whose value could not be computed. The formula and the
 * switch are stored beside the base validator's content.
 */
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
#include <QStringList>
#include <QVector>

namespace {
const QString ValidatorFormulaKey = QStringLiteral("formula");
const QString UseConcentrationKey = QStringLiteral("use_concentration");
} // namespace

class FormulaPlateValidatorPrivate
{
public:
    // The formula is made here, so a newly built rule already has one for the collection to
    // connect to.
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

// Nothing is emitted; a caller that shows the switch must report the change itself.
void FormulaPlateValidator::setUseConcentration(bool useConcentration)
{
    d->useConcentration = useConcentration;
}

PlateValidator::Result FormulaPlateValidator::validate(QSharedPointer<const Plate> plate,
                                                       QSharedPointer<const DataCollectionModel> data)
{
    // An empty formula judges nothing, so the rule neither passes nor fails the plate.
    if (d->formula->isEmpty()) {
        return Result(NotApplicable, QString());
    }
    Formula::Environment variables;
    struct Control
    {
        QString name;
        QList<int> unread;
        QList<int> uncomputed;
    };
    QVector<Control> controls;
    // Without a plate layout or data no variable is bound, and the formula is evaluated with an
    // empty environment.
    const auto layout = plate ? plate->layout() : QSharedPointer<PlateWellData>();
    if (layout && data) {
        const auto wellModel = layout->model();
        for (const auto& model : data->modelsByType(DataModel::Label)) {
            const QList<int> wells = layout->assignedIndices(model, -1);
            // A control with no well assigned on this plate binds no variable at all.
            if (wells.isEmpty()) {
                continue;
            }
            // With useConcentration the mean is taken over concentrations; otherwise it is taken
            // over the measured quantity that matches the label's role.
            const int role = d->useConcentration
                                 ? int(DataRoles::ConcentrationRole)
                                 : DataRoles::measuredQuantityRoleForLabelRole(model->labelRole());
            const GroupReadings readings(*wellModel, wells, role);
            const auto mean = readings.mean();
            // A control without a mean is bound to an empty value rather than left out, so the
            // formula still sees the name.
            variables.insert(model->shortName(),
                             mean ? std::optional<formula::Value>(formula::Value(*mean)) : std::nullopt);
            // Each control's wells without a reading, and its wells with an Undefined reading, are
            // kept for the explanation built after evaluation.
            controls.append({model->shortName(), layout->wellsWithoutReading(wells),
                             readings.wells(WellReading::Undefined)});
        }
    }
    const Formula::EvaluationResult result = d->formula->evaluate(variables);
    // What the rule says beside its verdict, of the controls it names: why a control has no value
    // although its wells were read, and the wells left out for want of a reading.
    QStringList reasons;
    QList<int> unread;
    bool undefined = false;
    const QString named = d->formula->canonicalText();
    for (const Control& control : qAsConst(controls)) {
        // Names are matched in the canonical text as ${NAME} in upper case. A control with short
        // name pos counts only if ${POS} appears, so controls the formula does not use add no
        // reasons.
        if (!named.contains(QLatin1String("${") + control.name.toUpper() + QLatin1Char('}'))) {
            continue;
        }
        unread << control.unread;
        if (!control.uncomputed.isEmpty()) {
            undefined = true;
            QStringList coordinates;
            for (int well : control.uncomputed) {
                coordinates << layout->wellCoord(well);
            }
            reasons << translatedText("plate-validation-formula-undefined-value",
                                      "%1 has no value: the value of wells %2 cannot be computed from "
                                      "their readings.")
                           .arg(control.name, coordinates.join(QStringLiteral(", ")));
        }
    }
    // The wells without readings of every named control are reported together through
    // noReadingResult. Its message, if any, follows the per-control lines.
    if (const auto notRead = noReadingResult(plate, unread)) {
        reasons << notRead->message;
    }
    // The verdict's own message, when it has one, comes first and the reasons follow, one per
    // line. For example, a true formula with one undefined control gives Fail with just that
    // control's line.
    const auto withReasons = [&reasons](ResultType type, const QString& message) {
        QStringList lines = reasons;
        if (!message.isEmpty()) {
            lines.prepend(message);
        }
        return Result(type, lines.join(QLatin1Char('\n')));
    };
    // An evaluation error fails the plate, with the error's message placed above the reasons.
    if (const auto* error = std::get_if<QSharedPointer<FormulaError>>(&result)) {
        qCWarning(LogCApp).noquote() << "Error evaluating custom validation formula:" << (*error)->message();
        return withReasons(Fail, (*error)->message());
    }
    const formula::Value& value = std::get<formula::Value>(result);
    if (Formula::isBoolean(value)) {
        // A control the rule names without a value leaves nothing that could pass.
        return withReasons(boost::get<bool>(value) && !undefined ? Pass : Fail, QString());
    }
    qCWarning(LogCApp) << "Error evaluating custom validation formula: result is not a boolean.";
    // A formula that yields a non-boolean value fails the plate rather than being read as true or
    // false.
    return withReasons(Fail, translatedText("plate-validation-formula-not-boolean",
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
    // The base content is extended, so the base keys and these two share one object.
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
    // Only a JSON object is handed to the Formula's unserialization. Anything else is named as
    // damage, and the rule keeps the formula it was built with.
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
