// The list model, the editing slots and the stored form of Classification.

#include "data/labeldata.h"
#include "evaluation/classification.h"
#include "evaluation/classification_p.h"
#include "evaluation/classificationdata.h"
#include "evaluation/classificationlabels.h"
#include "serialization/unserializationhelper.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

#include <functional>

#include <cmath>

namespace {
// Keys of the stored object; labeldata and formula are members of each bounds entry, and label is
// read only from entries stored before version 2.
const QString InputKey = QStringLiteral("input");
const QString LimitModeKey = QStringLiteral("limit_mode");
const QString LabelsKey = QStringLiteral("classification_labels");
const QString BoundsKey = QStringLiteral("bounds");
const QString LabelDataKey = QStringLiteral("labeldata");
const QString FormulaKey = QStringLiteral("formula");
const QString LabelKey = QStringLiteral("label");

// Ends a model reset also when reading throws half way.
class ResetGuard
{
public:
    // Keeps the callable and runs it from the destructor, so endResetModel follows beginResetModel
    // whether the scope ends normally or through an exception.
    ResetGuard(const std::function<void()>& end)
        : m_end(end)
    {
    }
    ~ResetGuard() { m_end(); }

private:
    std::function<void()> m_end;
};
} // namespace

int Classification::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : d->rows.size();
}

// A child index gets a null row and so, like any role not listed, an empty QVariant. BoundRole and
// LabelDataRole hand out raw pointers taken from the row.
QVariant Classification::data(const QModelIndex& index, int role) const
{
    const auto row = index.parent().isValid() ? QSharedPointer<ClassificationData>() : this->row(index.row());
    if (!row) {
        return QVariant();
    }
    switch (role) {
    case LabelRole:
        return row->label();
    case ColorRole:
        return row->color();
    case BoundRole:
        return QVariant::fromValue(row->bound().data());
    case BoundTextRole:
        return row->bound()->text();
    case UpperBoundValueRole:
        return row->upperBoundValue();
    case LowerBoundValueRole:
        return row->lowerBoundValue();
    case LabelDataRole:
        return QVariant::fromValue(row->labelData_raw());
    default:
        return QVariant();
    }
}

// BoundRole and unknown roles are not writable and return false without a signal. Each accepted
// write emits dataChanged, even for an unchanged value. A value that is no colour stores an
// invalid QColor, and one holding no LabelData pointer stores a null label.
bool Classification::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const auto row = index.parent().isValid() ? QSharedPointer<ClassificationData>() : this->row(index.row());
    if (!row) {
        return false;
    }
    switch (role) {
    case LabelRole:
        row->setLabel(value.toString());
        break;
    case ColorRole:
        row->setColor(value.canConvert<QColor>() ? value.value<QColor>() : QColor());
        break;
    case BoundTextRole:
        row->bound()->setText(value.toString());
        break;
    case UpperBoundValueRole:
        row->setUpperBoundValue(value.toDouble());
        break;
    case LowerBoundValueRole:
        row->setLowerBoundValue(value.toDouble());
        break;
    case LabelDataRole:
        row->setLabelData(value.value<LabelData*>());
        break;
    default:
        return false;
    }
    emit dataChanged(index, index, {role});
    return true;
}

// -1 whenever no bounds error is held.
int Classification::boundsErrorRow() const
{
    return d->boundsError ? d->boundsErrorRow : -1;
}

QString Classification::inputErrorString() const
{
    return d->inputError;
}

QHash<int, QByteArray> Classification::roleNames() const
{
    return {{LabelRole, "label"},
            {ColorRole, "color"},
            {BoundRole, "bound"},
            {BoundTextRole, "boundText"},
            {UpperBoundValueRole, "upperBoundValue"},
            {LowerBoundValueRole, "lowerBoundValue"},
            {LabelDataRole, "labelData"}};
}

void Classification::setLimitMode(Classification::LimitMode mode)
{
    if (mode == d->limitMode) {
        return;
    }
    d->limitMode = mode;
    markStale();
    emit limitModeChanged();
}

// Unlike setLimitMode there is no equality check: each call flips between the two modes, marks
// stale and emits.
void Classification::toggleLimitMode()
{
    d->limitMode = d->limitMode == IncludeInLower ? IncludeInUpper : IncludeInLower;
    markStale();
    emit limitModeChanged();
}

// Ignored once MaximumBounds rows exist. The position is clamped into 0..rowCount, so -3 inserts
// at the top and 99 on four rows appends at 4. After the insert bracket the new row gets the
// second entry of the bound labels, if there is one, through setData so that views hear of it.
void Classification::addRow(int position)
{
    if (d->rows.size() >= MaximumBounds) {
        return;
    }
    position = qBound(0, position, d->rows.size());
    beginInsertRows(QModelIndex(), position, position);
    const auto row = new_shared<ClassificationData>();
    d->rows.insert(position, row);
    d->connectRow(row);
    endInsertRows();
    if (const auto label = d->boundLabels->labelAt(1)) {
        setData(index(position), QVariant::fromValue(label.data()), LabelDataRole);
    }
    markStale();
}

void Classification::removeRow(int row)
{
    if (row < 0 || row >= d->rows.size()) {
        return;
    }
    beginRemoveRows(QModelIndex(), row, row);
    d->releaseRow(d->rows.takeAt(row));
    endRemoveRows();
    markStale();
}

// Sets the status to Underdefined without marking stale; views see a single reset.
void Classification::clear()
{
    beginResetModel();
    d->releaseAllRows();
    d->setStatus(Underdefined);
    endResetModel();
}

// The status turns Stale on every call, but the clearing below runs only on the first call after
// fresh results and never while tentative. It reserves one slot fewer than there are rows, e.g. 3
// rows reserve 2 and an empty list 0, and staleChanged(true) is emitted once per stale period.
void Classification::markStale()
{
    d->setStatus(Stale);
    if (d->tentative || d->stale) {
        return;
    }
    d->stale = true;
    d->boundsError.reset();
    d->markBoundsErrorRow(-1);
    d->roundedBounds.clear();
    d->roundedBounds.reserve(std::max(0, d->rows.size() - 1));
    for (const auto& row : qAsConst(d->rows)) {
        row->clearBoundValues();
    }
    emit staleChanged(true);
}

void Classification::refresh()
{
    if (d->stale) {
        d->refreshTimer.start();
    }
}

// Synchronous form of refresh: parses the input formula and every bound formula now and stops the
// timer, so a scheduled evaluation does not run a second time. Does nothing when not stale.
void Classification::forceRefresh()
{
    if (!d->stale) {
        return;
    }
    d->inputFormula->forceParse();
    for (const auto& row : qAsConst(d->rows)) {
        row->bound()->forceParse();
    }
    d->refreshTimer.stop();
    d->evaluateBounds();
}

QString Classification::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.Classification");
}

int Classification::version() const
{
    return 2;
}

// Labels are stored whole in the label list; each row refers to its label only by uuid.
QJsonValue Classification::serializeContent(ContentFlags flags) const
{
    QJsonArray bounds;
    for (const auto& row : qAsConst(d->rows)) {
        // A row without a label writes the null uuid, which reads back as no label.
        const QUuid label = row->labelData() ? row->labelData()->uuid() : QUuid();
        bounds.append(
            QJsonObject{{LabelDataKey, label.toString()}, {FormulaKey, row->bound()->serialize(flags)}});
    }
    return QJsonObject{{InputKey, d->inputFormula->serialize(flags)},
                       {LimitModeKey, int(d->limitMode)},
                       {LabelsKey, d->boundLabels->serialize(flags)},
                       {BoundsKey, bounds}};
}

void Classification::unserializeContent(UnserializationHelper& context, const QJsonValue& content,
                                        int version, ContentFlags flags)
{
    const QJsonObject object = content.toObject();
    {
        // Views are told that every row goes; the rows read replace them.
        beginResetModel();
        const ResetGuard guard([this]() { endResetModel(); });
        d->releaseAllRows();
        // Input formula and labels are read only when present; a missing key keeps the current
        // ones.
        if (object.contains(InputKey)) {
            Serializeable::unserialize(context, object.value(InputKey), flags, d->inputFormula);
        }
        // Any number that names no mode reads as the default; a stored one is named, since the
        // mode decides the class of a value on a bound.
        const QJsonValue storedMode = object.value(LimitModeKey);
        // An absent or unreadable mode reads as IncludeInUpper; limitModeChanged is emitted only
        // when the result differs from the current mode.
        const LimitMode mode =
            (storedMode.isUndefined()
                 ? std::nullopt
                 : context.storedChoice(storedMode, IncludeInUpper, IncludeInLower, *this, LimitModeKey))
                .value_or(IncludeInUpper);
        if (mode != d->limitMode) {
            d->limitMode = mode;
            emit limitModeChanged();
        }
        if (version >= 2 && object.contains(LabelsKey)) {
            Serializeable::unserialize(context, object.value(LabelsKey), flags, d->boundLabels);
        }
        const QJsonArray bounds = object.value(BoundsKey).toArray();
        // Checked before any row is built, against the same limit addRow keeps.
        UnserializationHelper::checkCount(bounds.size(), MaximumBounds, "classification bounds");
        for (const QJsonValue element : bounds) {
            const QJsonObject bound = element.toObject();
            const auto row = new_shared<ClassificationData>();
            if (version < 2) {
                static const QStringList names{QStringLiteral("Positive"), QStringLiteral("Intermediate"),
                                               QStringLiteral("Negative")};
                // Version 1 names pick label rows by position: Positive takes row 0, Intermediate
                // row 1, Negative row 2; an unknown or unreadable name leaves the row without a
                // label.
                const int labelRow = names.indexOf(
                    context.storedText(bound.value(LabelKey), *this, LabelKey).value_or(QString()));
                if (labelRow >= 0) {
                    row->setLabelData(d->boundLabels->labelAt(labelRow));
                }
            } else if (const auto label = context.get<LabelData>(bound.value(LabelDataKey))) {
                // The stored use count already holds this row's use.
                row->setLabelData(label);
                label->decrementUsageCount();
            }
            // Each row gets a formula even when none is stored, since data() and forceRefresh use
            // bound() without a null check.
            auto formula = new_shared<Formula>();
            if (bound.contains(FormulaKey)) {
                Serializeable::unserialize(context, bound.value(FormulaKey), flags, formula);
            } else if (version >= 2) {
                // Without its formula the bound divides nothing.
                context.reportDamage(bound.value(FormulaKey), *this, FormulaKey, "no bound");
            }
            row->setBound(formula);
            d->connectRow(row);
            d->rows.append(row);
        }
    }
    // Runs after the guard has ended the reset, so the stale state and cleared bound values apply
    // to the rows views now show.
    markStale();
    // The QPointer lets the task skip a classification deleted before it runs; it evaluates only
    // with a plate and a data collection model, and stops the timer so no second evaluation
    // follows.
    const QPointer<Classification> self(this);
    context.addCleanupTask([self]() {
        if (self && self->d->plate && self->d->dataCollectionModel) {
            self->d->refreshTimer.stop();
            self->d->evaluateBounds();
        }
    });
}
