/*
 * Declares the list model that holds shared workspace items in document order and gives QML one
 * role per view for each item's delegate source, visibility and editability, plus the item itself
 * and a title.
 */
#pragma once

#include "workspace/abstractworkspaceitem.h"

#include <QAbstractListModel>
#include <QList>
#include <QSharedPointer>

// All items of a workspace in document order, with one role per view for the
// QML delegate, its visibility and editability, and the item itself.
class WorkspaceItemModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles
    {
        // The values start at Qt::UserRole + 1 (257), so they never clash with Qt's own roles.
        // Each general role is followed by its per-view roles.
        TitleRole = 257,
        DelegateSourceRole = 258,
        SetupDelegateSourceRole = 259,
        MeasurementDelegateSourceRole = 260,
        ResultDelegateSourceRole = 261,
        SynopsisDelegateSourceRole = 262,
        DelegateVisibleRole = 263,
        SetupDelegateVisibleRole = 264,
        MeasurementDelegateVisibleRole = 265,
        ResultDelegateVisibleRole = 266,
        DelegateEditableRole = 267,
        SetupDelegateEditableRole = 268,
        MeasurementDelegateEditableRole = 269,
        ResultDelegateEditableRole = 270,
        ItemRole = 271,
    };

    WorkspaceItemModel();
    ~WorkspaceItemModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    QList<QSharedPointer<AbstractWorkspaceItem>> items() const;
    void clear();

public slots:
    void append(QSharedPointer<AbstractWorkspaceItem> item);
    void insert(int i, QSharedPointer<AbstractWorkspaceItem> item);
    void removeItem(QSharedPointer<AbstractWorkspaceItem> item);

private:
    // Gives the first row holding the pointer, or -1.
    int rowOf(const AbstractWorkspaceItem* item) const;
    void announceRow(const AbstractWorkspaceItem* item, const QVector<int>& roles);

    // One shared reference per row; a row may be null, and one item may fill several rows.
    QList<QSharedPointer<AbstractWorkspaceItem>> m_items;
};
