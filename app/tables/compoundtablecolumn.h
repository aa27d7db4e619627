#pragma once

#include "data/dataroles.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

// One column of a CompoundTableModel: its header (a fixed title or one computed
// by a title function), preferred width, visibility, and the roles it answers
// when the table looks a role up by name. Cells are computed on request by
// data(); a column stores none. Tables and their column groups share a column
// through QSharedPointer. GUI thread only.
class CompoundTableColumn : public QObject
{
    Q_OBJECT

public:
    // Header data role: true for a column of text (names, wells, verdicts) whose
    // cells are written as typed, never read as numbers.
    static constexpr int TextColumnRole = Qt::UserRole + 2;

    explicit CompoundTableColumn(QObject* parent = nullptr);
    ~CompoundTableColumn() override;

    // The cell of `row` for `role`; invalid in this class.
    virtual QVariant data(int row, int role) const;

    // ColumnTitleRole, DefaultSizeRole and ColumnVisibleRole of DataRoles::HeaderRole.
    QVariant headerData(int role) const;

    QString title() const;
    // The stored width while visible, 0 while hidden.
    int defaultWidth() const;
    bool isVisible() const;

    // Announces the header also when the width is unchanged.
    void setDefaultWidth(int width);
    // A fixed text; a title function already set stays set and wins at the next update().
    void setTitle(const QString& title);
    // The title is recomputed from `function` now and at every update(); an
    // empty function clears it (the title stored last stays).
    void setTitle(std::function<QString()>&& function);
    void setVisible(bool visible);
    // A text column (TextColumnRole): set while the table is built, no signal.
    void setTextColumn(bool text);
    bool isTextColumn() const;

    bool hasRole(DataRoles::Role role) const;
    bool hasRole(int role) const;
    QVector<int> dataRoles() const;
    // No duplicate check and no signal: roles are set up while the table is built.
    void addDataRole(int role);
    // Removes the first occurrence only.
    void removeDataRole(DataRoles::Role role);

public slots:
    void update();

signals:
    void dataChanged();
    void headerDataChanged();

private:
    int m_defaultWidth = -1;
    QString m_title;
    std::function<QString()> m_titleFunction;
    bool m_visible = true;
    bool m_text = false;
    QVector<int> m_dataRoles{DataRoles::DefaultRole};
};
