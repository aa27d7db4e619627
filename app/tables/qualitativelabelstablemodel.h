#pragma once

#include "tables/compoundtablemodel.h"
#include "tables/keptcontent.h"

// For now only the stored identity of this table: its content beyond that of
// CompoundTableModel is kept as read, so a workspace read and saved again
// loses nothing.
class QualitativeLabelsTableModel : public CompoundTableModel
{
    Q_OBJECT

public:
    QualitativeLabelsTableModel();
    ~QualitativeLabelsTableModel() override;

    QString uri() const override;
    int version() const override;
    QStringList interfaces() const override;
    QJsonValue serializeContent(ContentFlags flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

private:
    KeptContent m_kept;
};
