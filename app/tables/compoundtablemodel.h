#pragma once

#include "serialization/storedcontent.h"
#include "tables/serializeabletablemodel.h"

// Base of the column-based result tables. For now it shows no rows or columns
// and keeps the stored content of its tables beyond the title, so that a
// document read and saved again loses nothing.
class CompoundTableModel : public SerializeableTableModel
{
    Q_OBJECT

public:
    CompoundTableModel();
    ~CompoundTableModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    QString uri() const override;
    QStringList interfaces() const override;
    QJsonValue serializeContent(ContentFlags flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

protected:
    // The version to write: that of the content read, or `currentVersion`.
    int keptVersion(int currentVersion) const;

private:
    StoredContent m_stored;
};
