/*
 * Keeps one class's state in a private object: a shared label whose text and colour it passes
 * through, a bound formula, and optional upper and lower bound values. setLabelData moves one use
 * count from the old label to the new one and rewires the label's change signals to this object's
 * own. Bound values start unset and read as NaN. Their setters emit only when the stored value
 * changes, while clearBoundValues always emits both signals.
 */
#include "evaluation/classificationdata.h"

#include "data/labeldata.h"
#include "formula/formula.h"
#include "serialization/factories.h"

#include <cmath>
#include <optional>

class ClassificationDataPrivate
{
public:
    explicit ClassificationDataPrivate(ClassificationData* q)
        : q(q)
        , bound(new_shared<Formula>())
    {
    }

    // Stores a bound value and tells whether anything changed; NaN always counts as a change.
    static bool store(std::optional<double>& slot, double value)
    {
        // An unset slot also counts as a change, so the first store of 0.0 emits.
        if (slot && *slot == value) {
            return false;
        }
        slot = value;
        return true;
    }

    ClassificationData* q;
    QSharedPointer<LabelData> labelData;
    QSharedPointer<Formula> bound;
    std::optional<double> upperBoundValue;
    std::optional<double> lowerBoundValue;
};

ClassificationData::ClassificationData()
    : d(new ClassificationDataPrivate(this))
{
}

ClassificationData::~ClassificationData() = default;

QSharedPointer<LabelData> ClassificationData::labelData() const
{
    return d->labelData;
}

LabelData* ClassificationData::labelData_raw() const
{
    return d->labelData.data();
}

void ClassificationData::setLabelData(QSharedPointer<LabelData> labelData)
{
    // Without this early return, setting the same label twice would count its use twice.
    if (labelData == d->labelData) {
        return;
    }
    if (d->labelData) {
        d->labelData->decrementUsageCount();
        // Cuts every connection from the old label to this object, so its later edits no longer
        // reach this class's signals.
        disconnect(d->labelData.data(), nullptr, this, nullptr);
    }
    d->labelData = labelData;
    if (labelData) {
        connect(labelData.data(), &LabelData::labelChanged, this, &ClassificationData::labelChanged);
        connect(labelData.data(), &LabelData::colorChanged, this, &ClassificationData::colorChanged);
        labelData->incrementUsageCount();
    }
    // All three signals fire even when the new label has the same text and colour, since the
    // source of both changed.
    emit labelDataChanged();
    emit labelChanged();
    emit colorChanged();
}

void ClassificationData::setLabelData(LabelData* labelData)
{
    // The QML property writer uses this overload; it reaches the shared overload through
    // shared_from.
    setLabelData(shared_from(labelData));
}

QString ClassificationData::label() const
{
    return d->labelData ? d->labelData->label() : QString();
}

void ClassificationData::setLabel(const QString& label)
{
    // Without a label the edit is dropped, and label() and color() read an empty string and an
    // invalid colour.
    if (d->labelData) {
        d->labelData->setLabel(label);
    }
}

QColor ClassificationData::color() const
{
    return d->labelData ? d->labelData->color() : QColor();
}

void ClassificationData::setColor(const QColor& color)
{
    if (d->labelData) {
        d->labelData->setColor(color);
    }
}

QSharedPointer<Formula> ClassificationData::bound() const
{
    return d->bound;
}

void ClassificationData::setBound(QSharedPointer<Formula> bound)
{
    d->bound = bound;
}

double ClassificationData::upperBoundValue() const
{
    return d->upperBoundValue.value_or(std::nan(""));
}

double ClassificationData::lowerBoundValue() const
{
    return d->lowerBoundValue.value_or(std::nan(""));
}

void ClassificationData::setUpperBoundValue(double value)
{
    if (ClassificationDataPrivate::store(d->upperBoundValue, value)) {
        emit upperBoundValueChanged();
    }
}

void ClassificationData::setLowerBoundValue(double value)
{
    if (ClassificationDataPrivate::store(d->lowerBoundValue, value)) {
        emit lowerBoundValueChanged();
    }
}

void ClassificationData::clearBoundValues()
{
    // Both signals fire even if the values were already unset.
    d->upperBoundValue.reset();
    d->lowerBoundValue.reset();
    emit upperBoundValueChanged();
    emit lowerBoundValueChanged();
}
