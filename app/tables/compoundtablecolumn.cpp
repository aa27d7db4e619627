/*
 * Holds a table column's header state and announces changes through headerDataChanged, while
 * data() yields no cells and leaves them to subclasses. The title is either set directly or
 * recomputed by update() from a stored title function, and it signals only when the result
 * differs. The width reads 0 while the column is hidden, so a consumer asking for the header size
 * sees a hidden column as empty.
 */
#include "tables/compoundtablecolumn.h"

CompoundTableColumn::CompoundTableColumn(QObject* parent)
    : QObject(parent)
{
}

CompoundTableColumn::~CompoundTableColumn() = default;

QVariant CompoundTableColumn::data(int, int) const
{
    return QVariant();
}

QVariant CompoundTableColumn::headerData(int role) const
{
    switch (role) {
    case DataRoles::ColumnTitleRole:
        return m_title;
    case DataRoles::DefaultSizeRole:
        // Goes through defaultWidth(), so a hidden column reports size 0 even though a width is
        // stored.
        return defaultWidth();
    case DataRoles::ColumnVisibleRole:
        return m_visible;
    case TextColumnRole:
        return m_text;
    default:
        return QVariant();
    }
}

QString CompoundTableColumn::title() const
{
    return m_title;
}

void CompoundTableColumn::setTextColumn(bool text)
{
    m_text = text;
}

bool CompoundTableColumn::isTextColumn() const
{
    return m_text;
}

int CompoundTableColumn::defaultWidth() const
{
    return m_visible ? m_defaultWidth : 0;
}

bool CompoundTableColumn::isVisible() const
{
    return m_visible;
}

void CompoundTableColumn::setDefaultWidth(int width)
{
    m_defaultWidth = width;
    emit headerDataChanged();
}

void CompoundTableColumn::setTitle(const QString& title)
{
    if (m_title == title) {
        return;
    }
    m_title = title;
    emit headerDataChanged();
}

void CompoundTableColumn::setTitle(std::function<QString()>&& function)
{
    m_titleFunction = std::move(function);
    update();
}

void CompoundTableColumn::setVisible(bool visible)
{
    if (m_visible == visible) {
        return;
    }
    m_visible = visible;
    emit headerDataChanged();
}

bool CompoundTableColumn::hasRole(DataRoles::Role role) const
{
    return hasRole(int(role));
}

bool CompoundTableColumn::hasRole(int role) const
{
    return m_dataRoles.contains(role);
}

QVector<int> CompoundTableColumn::dataRoles() const
{
    return m_dataRoles;
}

void CompoundTableColumn::addDataRole(int role)
{
    m_dataRoles.append(role);
}

void CompoundTableColumn::removeDataRole(DataRoles::Role role)
{
    m_dataRoles.removeOne(int(role));
}

void CompoundTableColumn::update()
{
    // Without a title function, a title given by setTitle(QString) stays as it is.
    if (!m_titleFunction) {
        return;
    }
    const QString title = m_titleFunction();
    // Comparing first keeps repeated update() calls from announcing an unchanged header.
    if (title == m_title) {
        return;
    }
    m_title = title;
    emit headerDataChanged();
}
