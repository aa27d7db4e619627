#pragma once

#include "workspace/abstractworkspaceitem.h"

#include <QSharedPointer>

class CompoundTableModel;

// Shows one result table in the result view and prints it into the report.
// A workspace file refers to the table by the table model's uuid.
class TabularDisplay : public AbstractWorkspaceItem
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)
    Q_PROPERTY(CompoundTableModel* model READ model_raw NOTIFY modelChanged)

public:
    TabularDisplay();
    ~TabularDisplay() override;

    static void registerTypes();

    QSharedPointer<CompoundTableModel> model() const { return m_model; }
    CompoundTableModel* model_raw() const { return m_model.data(); }

    QString delegateSource(AbstractWorkspaceItem::ViewMode viewMode) const override;
    bool delegateVisible(AbstractWorkspaceItem::ViewMode viewMode) const override;
    bool delegateEditable(AbstractWorkspaceItem::ViewMode viewMode) const override;
    // Without a table (one that could not be found when reading) only the title is printed.
    void print(qel::report::Report& report, const FontCollection& fonts) override;

    QString uri() const override;
    int version() const override;
    QJsonValue serializeContent(ContentFlags flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

public slots:
    void setModel(QSharedPointer<CompoundTableModel> model);

signals:
    void modelChanged();

private:
    QSharedPointer<CompoundTableModel> m_model;
    QMetaObject::Connection m_titleConnection;
};
