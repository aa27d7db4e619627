#pragma once

#include "serialization/serializeable.h"
#include "serialization/storedcontent.h"

#include <QAbstractListModel>

// Keeps its stored content unread for now and writes it back unchanged.
class ClassificationLabels : public QAbstractListModel, public Serializeable
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)

public:
    explicit ClassificationLabels(QObject* parent = nullptr);
    ~ClassificationLabels() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    QString uri() const override;
    int version() const override;
    QJsonValue serializeContent(ContentFlags flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

private:
    StoredContent m_stored;
};
