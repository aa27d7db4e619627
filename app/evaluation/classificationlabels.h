#pragma once

#include "serialization/serializeable.h"

#include <QAbstractListModel>
#include <QScopedPointer>
#include <QSharedPointer>

class LabelData;
class ClassificationLabelsPrivate;

// The labels the classes of one classification may use, as a list model for
// the bound editor's label choice. Labels are shared objects; removing one from
// the list leaves its usage count alone. Main thread only.
class ClassificationLabels : public QAbstractListModel, public Serializeable
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)
    Q_PROPERTY(int maximumCount READ maximumCount CONSTANT)

public:
    enum Roles
    {
        LabelRole = 0,
        ColorRole = 8,
        LabelDataRole = 9,
        UsageCountRole = 10,
    };
    Q_ENUM(Roles)

    // The labels a user may add to one classification.
    static constexpr int MaximumLabels = 1000;
    // The labels a stored list may hold: twice MaximumLabels, so that files of earlier
    // versions, which set no limit, still load, while a list far past it is refused.
    static constexpr int MaximumStoredLabels = 2 * MaximumLabels;

    explicit ClassificationLabels(QObject* parent = nullptr);
    ~ClassificationLabels() override;

    int maximumCount() const { return MaximumLabels; }

    // Null outside the list.
    QSharedPointer<LabelData> labelAt(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    QString uri() const override;
    int version() const override;
    QJsonValue serializeContent(ContentFlags flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

public slots:
    // Does nothing once the list holds MaximumLabels labels.
    void addRow(int position);
    void removeRow(int position);
    void clearLabels();

signals:
    void labelChanged();
    void colorChanged();

private:
    QScopedPointer<ClassificationLabelsPrivate> d;
    friend class ClassificationLabelsPrivate;
};
