/*
 * Holds the shared label objects that classes pick from, as a list model with label, colour,
 * label-object and use-count roles. Only label and colour can be edited. Users can add rows up to
 * MaximumLabels. A change of any listed label's text, colour or use count re-announces its row to
 * views through the per-label handler. The list is stored as a JSON array of the labels' own
 * serialized forms. Reading builds the new list completely before it replaces the old one.
 */
#include "evaluation/classificationlabels.h"

#include "data/labeldata.h"
#include "serialization/unserializationhelper.h"

#include <QColor>
#include <QJsonArray>
#include <QWeakPointer>

#include <vector>

class ClassificationLabelsPrivate
{
public:
    explicit ClassificationLabelsPrivate(ClassificationLabels* q)
        : q(q)
    {
    }

    // labelAt and removeRow use this check, so out-of-range rows give a null label or no change.
    bool contains(int row) const { return row >= 0 && row < int(labels.size()); }

    // A change of the label's text, colour or use count re-announces its row.
    // The weak reference covers a label destroyed between signal and handler.
    void connectLabelDataToDataChanged(const QSharedPointer<LabelData>& label)
    {
        const QWeakPointer<LabelData> weak = label;
        // The row is searched for when the signal arrives, because inserts and removals shift
        // rows. The empty role list marks every role changed.
        const auto handler = [this, weak]() {
            const QSharedPointer<LabelData> alive = weak.toStrongRef();
            if (!alive) {
                return;
            }
            for (int row = 0; row < int(labels.size()); ++row) {
                if (labels.at(std::size_t(row)) == alive) {
                    const QModelIndex index = q->index(row);
                    emit q->dataChanged(index, index, {});
                    return;
                }
            }
        };
        // q is the context object, so the connections end with the model. A label that has been
        // removed but is still alive keeps them, and its handler then finds no row and emits
        // nothing.
        QObject::connect(label.data(), &LabelData::labelChanged, q, handler);
        QObject::connect(label.data(), &LabelData::colorChanged, q, handler);
        QObject::connect(label.data(), &LabelData::usageCountChanged, q, handler);
    }

    ClassificationLabels* q;
    std::vector<QSharedPointer<LabelData>> labels;
};

ClassificationLabels::ClassificationLabels(QObject* parent)
    : QAbstractListModel(parent)
    , d(new ClassificationLabelsPrivate(this))
{
}

ClassificationLabels::~ClassificationLabels() = default;

QSharedPointer<LabelData> ClassificationLabels::labelAt(int row) const
{
    return d->contains(row) ? d->labels.at(std::size_t(row)) : QSharedPointer<LabelData>();
}

int ClassificationLabels::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(d->labels.size());
}

QVariant ClassificationLabels::data(const QModelIndex& index, int role) const
{
    // Child indexes and rows outside the list give a null label and thus an invalid QVariant.
    const auto label = index.parent().isValid() ? QSharedPointer<LabelData>() : labelAt(index.row());
    if (!label) {
        return QVariant();
    }
    switch (role) {
    case LabelRole:
        return label->label();
    case ColorRole:
        return label->color();
    case LabelDataRole:
        return QVariant::fromValue(label.data());
    case UsageCountRole:
        return label->usageCount();
    default:
        return QVariant();
    }
}

bool ClassificationLabels::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const auto label = index.parent().isValid() ? QSharedPointer<LabelData>() : labelAt(index.row());
    // The label-object and use-count roles are read-only here.
    if (!label || (role != LabelRole && role != ColorRole)) {
        return false;
    }
    if (role == LabelRole) {
        label->setLabel(value.toString());
        // The label's own labelChanged also runs the row handler, so the row is announced again
        // with all roles.
        emit labelChanged();
    } else {
        // A value that cannot convert to QColor stores an invalid colour.
        label->setColor(value.canConvert<QColor>() ? value.value<QColor>() : QColor());
        emit colorChanged();
    }
    emit dataChanged(index, index, {role});
    return true;
}

QHash<int, QByteArray> ClassificationLabels::roleNames() const
{
    return {{LabelRole, "label"},
            {ColorRole, "color"},
            {LabelDataRole, "labelData"},
            {UsageCountRole, "usageCount"}};
}

void ClassificationLabels::addRow(int position)
{
    // At MaximumLabels rows the call does nothing.
    if (rowCount() >= MaximumLabels) {
        return;
    }
    // Out-of-range positions are clamped: with 4 rows, -3 inserts at 0 and 99 appends at 4.
    position = qBound(0, position, rowCount());
    beginInsertRows(QModelIndex(), position, position);
    const auto label = new_shared<LabelData>();
    d->labels.insert(d->labels.begin() + position, label);
    d->connectLabelDataToDataChanged(label);
    endInsertRows();
}

void ClassificationLabels::removeRow(int position)
{
    if (!d->contains(position)) {
        return;
    }
    beginRemoveRows(QModelIndex(), position, position);
    // The use count is not touched, and classes that still hold the label keep it alive through
    // their shared pointers.
    d->labels.erase(d->labels.begin() + position);
    endRemoveRows();
}

void ClassificationLabels::clearLabels()
{
    beginResetModel();
    d->labels.clear();
    endResetModel();
}

QString ClassificationLabels::uri() const
{
    // The type name and format version are written with the content. unserializeContent ignores
    // the version it is given.
    return QStringLiteral("com.zelvat.ostrel.ClassificationLabels");
}

int ClassificationLabels::version() const
{
    return 1;
}

QJsonValue ClassificationLabels::serializeContent(ContentFlags flags) const
{
    QJsonArray array;
    for (const auto& label : d->labels) {
        array.append(label->serialize(flags));
    }
    return array;
}

void ClassificationLabels::unserializeContent(UnserializationHelper& context, const QJsonValue& content, int,
                                              ContentFlags flags)
{
    // Read everything first, so that a reading failure leaves the list as it was.
    std::vector<QSharedPointer<LabelData>> read;
    const QJsonArray labels = content.toArray();
    // The element count is checked against MaximumStoredLabels before any element is read.
    UnserializationHelper::checkCount(labels.size(), MaximumStoredLabels, "classification labels");
    for (const QJsonValue element : labels) {
        QSharedPointer<LabelData> label;
        Serializeable::unserialize(context, element, flags, label);
        // Elements that yield no label are skipped, so the read list can be shorter than the
        // stored array.
        if (label) {
            read.push_back(label);
        }
    }
    // clearLabels runs its own reset first, so views see an empty list before the second reset
    // fills it.
    clearLabels();
    beginResetModel();
    d->labels = read;
    // The labels just read need the same row handlers that addRow gives new labels.
    for (const auto& label : d->labels) {
        d->connectLabelDataToDataChanged(label);
    }
    endResetModel();
}
