/*
 * Keeps an ordered list of titled validators, each with an on/off switch and its last result, and
 * acts as one validator over them. validate runs every enabled row, stores each result and sets
 * the overall result to the largest result type found; prepare fans out to the enabled validators
 * and calls the caller's callback once, after all have answered. The list is a flat Qt list model,
 * and its rows, switches and, only with computed content, results are written to and read back
 * from the stored JSON form.
 */
#include "evaluation/compoundplatevalidator.h"

#include "serialization/unserializationhelper.h"

#include <QAtomicInt>
#include <QJsonArray>
#include <QJsonObject>

namespace {
// Keys of the stored object; the result keys are written only with ComputedContent.
const QString EntriesKey = QStringLiteral("entries");
const QString TitleKey = QStringLiteral("title");
const QString EnabledKey = QStringLiteral("enabled");
const QString ValidatorKey = QStringLiteral("validator");
const QString ResultTypeKey = QStringLiteral("resultType");
const QString ResultMessageKey = QStringLiteral("resultMessage");
const QString OverallResultKey = QStringLiteral("overallResult");

} // namespace

// One row: validator may be null when a stored rule could not be read, and result holds the
// outcome of the latest validate call.
struct ValidatorEntry
{
    QString title;
    bool enabled = true;
    QSharedPointer<PlateValidator> validator;
    PlateValidator::Result result;
};

class CompoundPlateValidatorPrivate
{
public:
    explicit CompoundPlateValidatorPrivate(CompoundPlateValidator* q)
        : q(q)
    {
    }

    // Starts at NotApplicable and keeps the largest ResultType over all rows, so an empty list
    // gives NotApplicable and a single row with a higher type decides the whole.
    void updateOverallResult()
    {
        PlateValidator::ResultType overall = PlateValidator::NotApplicable;
        for (const auto& row : qAsConst(rows)) {
            overall = std::max(overall, row.result.type);
        }
        setOverallResult(overall);
    }

    // Emits overallResultChanged only on a real change.
    void setOverallResult(PlateValidator::ResultType value)
    {
        if (value != overallResult) {
            overallResult = value;
            emit q->overallResultChanged(value);
        }
    }

    // Bounds check shared by removeRow, data and setData.
    bool contains(int row) const { return row >= 0 && row < rows.size(); }

    CompoundPlateValidator* q;
    PlateValidator::ResultType overallResult = PlateValidator::NotApplicable;
    QVector<ValidatorEntry> rows;
};

// No QObject parent: the object lives by its shared pointers.
CompoundPlateValidator::CompoundPlateValidator()
    : QAbstractListModel(nullptr)
    , d(new CompoundPlateValidatorPrivate(this))
{
}

CompoundPlateValidator::~CompoundPlateValidator() = default;

// New rows start enabled with a NotApplicable result; the overall result is not recomputed until
// the next validate.
void CompoundPlateValidator::addValidator(QSharedPointer<PlateValidator> validator, const QString& title)
{
    beginInsertRows(QModelIndex(), d->rows.size(), d->rows.size());
    d->rows.append(ValidatorEntry{title, true, validator, Result(NotApplicable, QString())});
    endInsertRows();
}

// Compares pointers and removes only the first row holding this validator.
void CompoundPlateValidator::removeValidator(QSharedPointer<PlateValidator> validator)
{
    for (int row = 0; row < d->rows.size(); ++row) {
        if (d->rows.at(row).validator == validator) {
            removeRow(row);
            return;
        }
    }
}

void CompoundPlateValidator::removeRow(int row)
{
    if (!d->contains(row)) {
        return;
    }
    beginRemoveRows(QModelIndex(), row, row);
    d->rows.removeAt(row);
    endRemoveRows();
}

// Returns early on an empty list, since beginRemoveRows with last row -1 would describe an invalid
// range.
void CompoundPlateValidator::removeAll()
{
    if (d->rows.isEmpty()) {
        return;
    }
    beginRemoveRows(QModelIndex(), 0, d->rows.size() - 1);
    d->rows.clear();
    endRemoveRows();
}

PlateValidator::ResultType CompoundPlateValidator::overallResult() const
{
    return d->overallResult;
}

int CompoundPlateValidator::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : d->rows.size();
}

// ValidatorRole yields a raw pointer taken from the row's shared pointer.
QVariant CompoundPlateValidator::data(const QModelIndex& index, int role) const
{
    if (index.parent().isValid() || !d->contains(index.row())) {
        return QVariant();
    }
    const ValidatorEntry& row = d->rows.at(index.row());
    switch (role) {
    case ResultTypeRole:
        return int(row.result.type);
    case EnabledRole:
        return row.enabled;
    case TitleRole:
        return row.title;
    case MessageRole:
        return row.result.message;
    case ValidatorRole:
        return QVariant::fromValue(row.validator.data());
    default:
        return QVariant();
    }
}

// Only EnabledRole and TitleRole are writable; switching a row takes effect at the next validate
// or prepare.
bool CompoundPlateValidator::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (index.parent().isValid() || !d->contains(index.row())) {
        return false;
    }
    ValidatorEntry& row = d->rows[index.row()];
    if (role == EnabledRole) {
        row.enabled = value.toBool();
    } else if (role == TitleRole) {
        row.title = value.toString();
    } else {
        return false;
    }
    emit dataChanged(index, index, {role});
    return true;
}

QHash<int, QByteArray> CompoundPlateValidator::roleNames() const
{
    return {{ResultTypeRole, "resultType"},
            {EnabledRole, "enabled"},
            {TitleRole, "title"},
            {MessageRole, "message"},
            {ValidatorRole, "validator"}};
}

// Disabled rows and rows without a validator are reset to NotApplicable rather than keeping an old
// result, so they cannot raise the overall result. One dataChanged covers all rows for the two
// result roles, and the returned result carries the overall type with an empty message.
PlateValidator::Result CompoundPlateValidator::validate(QSharedPointer<const Plate> plate,
                                                        QSharedPointer<const DataCollectionModel> data)
{
    for (auto& row : d->rows) {
        // A row whose stored validator could not be read has nothing to judge.
        row.result = row.enabled && row.validator ? row.validator->validate(plate, data)
                                                  : Result(NotApplicable, QString());
    }
    if (!d->rows.isEmpty()) {
        emit dataChanged(index(0), index(d->rows.size() - 1), {ResultTypeRole, MessageRole});
    }
    d->updateOverallResult();
    return Result(d->overallResult, QString());
}

void CompoundPlateValidator::prepare(QSharedPointer<const Plate> plate,
                                     QSharedPointer<const DataCollectionModel> data,
                                     QSharedPointer<const StandardCurve> curve, std::function<void()>&& done,
                                     bool force)
{
    // Collects the enabled validators first, so the counter starts at exactly the number of
    // callbacks that will be heard.
    QVector<QSharedPointer<PlateValidator>> enabled;
    for (const auto& row : qAsConst(d->rows)) {
        if (row.enabled && row.validator) {
            enabled.append(row.validator);
        }
    }
    std::function<void()> finished = std::move(done);
    if (enabled.isEmpty()) {
        finished();
        return;
    }
    // Shared by all callbacks; each decrements it once.
    const auto counter = QSharedPointer<QAtomicInt>::create(enabled.size());
    for (const auto& validator : qAsConst(enabled)) {
        // A validator that reports again is heard once, so that `done` runs
        // exactly once, after every enabled row has reported.
        auto reported = QSharedPointer<bool>::create(false);
        validator->prepare(
            plate, data, curve,
            [finished, counter, reported]() {
                if (*reported) {
                    return;
                }
                *reported = true;
                // fetchAndAddOrdered returns the value before the decrement, so minus one gives
                // the value after: with three enabled rows the third distinct report takes it from
                // 1 to 0 and runs the callback.
                if (counter->fetchAndAddOrdered(-1) - 1 == 0) {
                    finished();
                }
            },
            force);
    }
}

QString CompoundPlateValidator::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.CompoundPlateValidator");
}

int CompoundPlateValidator::version() const
{
    return 1;
}

// Answers to every interface of a plain validator plus its own.
QStringList CompoundPlateValidator::interfaces() const
{
    return PlateValidator::interfaces() << QStringLiteral("com.zelvat.ostrel.CompoundPlateValidator");
}

// The base class content is the starting object; entries follow in row order, and a row without a
// validator stores null, which reading accepts without damage.
QJsonValue CompoundPlateValidator::serializeContent(ContentFlags flags) const
{
    QJsonObject content = PlateValidator::serializeContent(flags).toObject();
    // The results follow from the rules and the readings; the file keeps them as judged.
    const bool results = flags.testFlag(ComputedContent);
    QJsonArray entries;
    for (const auto& row : qAsConst(d->rows)) {
        QJsonObject entry{{TitleKey, row.title},
                          {EnabledKey, row.enabled},
                          {ValidatorKey, row.validator ? row.validator->serialize(flags) : QJsonValue()}};
        if (results) {
            entry.insert(ResultTypeKey, int(row.result.type));
            entry.insert(ResultMessageKey, row.result.message);
        }
        entries.append(entry);
    }
    content.insert(EntriesKey, entries);
    if (results) {
        content.insert(OverallResultKey, int(d->overallResult));
    }
    return content;
}

void CompoundPlateValidator::unserializeContent(UnserializationHelper& context, const QJsonValue& content,
                                                int version, ContentFlags flags)
{
    const QJsonObject object = content.toObject();
    // Read every row before the list changes, so that a reading failure leaves it as it was.
    QVector<ValidatorEntry> rows;
    const QJsonArray entries = object.value(EntriesKey).toArray();
    UnserializationHelper::checkCount(entries.size(), MaximumStoredRules, "validation rules");
    for (const QJsonValue element : entries) {
        ValidatorEntry row;
        // An entry it cannot use stays in its place, disabled, so that the rows keep their order.
        row.enabled = false;
        if (!element.isObject()) {
            context.reportDamage(element, *this, EntriesKey, "no rule");
            rows.append(row);
            continue;
        }
        const QJsonObject entry = element.toObject();
        // A missing or unreadable title reads as empty.
        row.title = context.storedText(entry.value(TitleKey), *this, TitleKey).value_or(QString());
        // A row stored without the switch is disabled; a switch of another kind is damage.
        if (entry.contains(EnabledKey)) {
            row.enabled = context.storedBool(entry.value(EnabledKey), *this, EnabledKey).value_or(false);
        }
        // A row without a validator stores null; anything but an envelope else is damage.
        const QJsonValue validator = entry.value(ValidatorKey);
        if (validator.isObject()) {
            Serializeable::unserialize(context, validator, flags, row.validator);
            if (!row.validator) {
                context.reportDamage(validator, *this, ValidatorKey, "no validator");
            }
        } else if (!validator.isNull()) {
            context.reportDamage(validator, *this, ValidatorKey, "no validator");
        }
        // A row stored without a result has not been judged.
        const QJsonValue resultType = entry.value(ResultTypeKey);
        // A stored type outside NotApplicable..Fail or unreadable falls back to NotApplicable, and
        // a missing message reads as empty.
        row.result = Result(
            resultType.isUndefined()
                ? NotApplicable
                : context.storedChoice(resultType, NotApplicable, Fail, *this, ResultTypeKey)
                      .value_or(NotApplicable),
            context.storedText(entry.value(ResultMessageKey), *this, ResultMessageKey).value_or(QString()));
        rows.append(row);
    }
    // The base content and the rows are taken over within one reset, so views see the old list up
    // to this point.
    beginResetModel();
    PlateValidator::unserializeContent(context, content, version, flags);
    d->rows = rows;
    // When storedChoice gives no value, the overall result becomes Pass, whatever the rows read.
    d->setOverallResult(
        context.storedChoice(object.value(OverallResultKey), NotApplicable, Fail, *this, OverallResultKey)
            .value_or(Pass));
    endResetModel();
}
