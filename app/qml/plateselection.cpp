/*
 * Tracks a drag rectangle on a grid that is `columns` wells wide and orders its cells for filling.
 * begin() fixes the start cell. update() stretches the rectangle between the start and the
 * pointer's well, and picks a direction once the rectangle exceeds one replicate block (dupesX ×
 * dupesY). finish() returns the well indices in fill order and ends the selection through
 * cancel(). blocks() gives the same order on the grid of blocks for drawing. All state lives in
 * the private object and is reported through changed().
 */
#include "qml/plateselection.h"

#include <QVariantMap>

#include <algorithm>

class PlateSelectionPrivate
{
public:
    int columns = 12;
    // The replicate block size in wells, across and down; the setters keep both at 1 or more.
    int dupesX = 1;
    int dupesY = 1;
    bool active = false;
    int direction = PlateSelection::None;
    // The start cell stays fixed during a drag; topLeft and bottomRight are recomputed from it on
    // every update.
    QPoint start;
    QPoint topLeft;
    QPoint bottomRight;

    // For example, with 12 columns, index 14 is column 2, row 1.
    QPoint coords(int index) const { return {index % columns, index / columns}; }
};

namespace {
// Positions 0..count-1, reversed when `backwards`.
QList<int> span(int from, int count, bool backwards)
{
    QList<int> values;
    for (int i = 0; i < count; ++i) {
        // For example, span(3, 3, true) gives 5, 4, 3.
        values.append(backwards ? from + count - 1 - i : from + i);
    }
    return values;
}

// The order of the cells of a grid of `width` × `height` cells at (x, y) for a
// fill that started at `start` (grid coordinates) and grew to that rectangle.
// Each entry is the cell's point.
QList<QPoint> fillOrder(QPoint start, QPoint topLeft, int width, int height, int direction)
{
    // A start below or right of topLeft means the drag grew up or left, which reverses the order
    // along the secondary axis.
    const bool grownUp = topLeft.y() < start.y();
    const bool grownLeft = topLeft.x() < start.x();
    QList<QPoint> cells;
    switch (direction) {
    // Vertical fills go column by column. Columns run left to right unless the drag grew left;
    // cells run top to bottom, or bottom to top for Up.
    case PlateSelection::Down:
    case PlateSelection::Up:
        for (int x : span(topLeft.x(), width, grownLeft)) {
            for (int y : span(topLeft.y(), height, direction == PlateSelection::Up)) {
                cells.append({x, y});
            }
        }
        break;
    // Left fills row by row, each row from right to left; rows run top down unless the drag grew
    // up.
    case PlateSelection::Left:
        for (int y : span(topLeft.y(), height, grownUp)) {
            for (int x : span(topLeft.x(), width, true)) {
                cells.append({x, y});
            }
        }
        break;
    // Right and None fill row by row from left to right. Only Right reverses the rows when the
    // drag grew up, so None always starts at the top-left cell.
    default:
        for (int y : span(topLeft.y(), height, direction == PlateSelection::Right && grownUp)) {
            for (int x : span(topLeft.x(), width, false)) {
                cells.append({x, y});
            }
        }
        break;
    }
    return cells;
}
} // namespace

PlateSelection::PlateSelection(QObject* parent)
    : QObject(parent)
    , d(new PlateSelectionPrivate)
{
}

PlateSelection::~PlateSelection()
{
    delete d;
}

int PlateSelection::columns() const
{
    return d->columns;
}

int PlateSelection::dupesX() const
{
    return d->dupesX;
}

int PlateSelection::dupesY() const
{
    return d->dupesY;
}

bool PlateSelection::isActive() const
{
    return d->active;
}

int PlateSelection::direction() const
{
    return d->direction;
}

int PlateSelection::left() const
{
    return d->topLeft.x();
}

int PlateSelection::top() const
{
    return d->topLeft.y();
}

int PlateSelection::selectedColumns() const
{
    return d->active ? d->bottomRight.x() - d->topLeft.x() + 1 : 0;
}

int PlateSelection::selectedRows() const
{
    return d->active ? d->bottomRight.y() - d->topLeft.y() + 1 : 0;
}

void PlateSelection::setColumns(int columns)
{
    // Kept at 1 or more so that coords() never divides by zero.
    columns = std::max(1, columns);
    if (columns != d->columns) {
        d->columns = columns;
        emit columnsChanged();
    }
}

void PlateSelection::setDupesX(int dupesX)
{
    // Kept at 1 or more because blocks() divides by dupesX and dupesY.
    dupesX = std::max(1, dupesX);
    if (dupesX != d->dupesX) {
        d->dupesX = dupesX;
        emit dupesChanged();
    }
}

void PlateSelection::setDupesY(int dupesY)
{
    dupesY = std::max(1, dupesY);
    if (dupesY != d->dupesY) {
        d->dupesY = dupesY;
        emit dupesChanged();
    }
}

void PlateSelection::begin(int index)
{
    d->active = true;
    d->direction = None;
    // A negative index is clamped to 0, so the selection starts at the top-left cell.
    d->start = d->coords(std::max(0, index));
    d->topLeft = d->start;
    d->bottomRight = d->start;
    emit changed();
}

void PlateSelection::update(int index)
{
    // A negative index leaves the last rectangle in place.
    if (!d->active || index < 0) {
        return;
    }
    const QPoint p = d->coords(index);
    const QPoint& s = d->start;
    d->topLeft = {std::min(s.x(), p.x()), std::min(s.y(), p.y())};
    d->bottomRight = {std::max(s.x(), p.x()), std::max(s.y(), p.y())};
    const int c = d->bottomRight.x() - d->topLeft.x() + 1;
    const int r = d->bottomRight.y() - d->topLeft.y() + 1;
    // For example, take dupes 2×1 and a start at (0,0). At (0,2), c is 1 and r is 3, so the
    // direction becomes Down. At (4,2), c is 5 and r is 3, so no branch applies and Down holds. At
    // (4,0), r is 1, which is within one block, and c is 5, so the direction becomes Right. When
    // both exceed the block while undecided, vertical wins.
    const bool undecided = d->direction == None;
    // A direction, once chosen, holds until the rectangle shrinks back to one
    // block along it.
    if ((undecided || c <= d->dupesX) && r > d->dupesY) {
        d->direction = d->bottomRight.y() > s.y() ? Down : Up;
    } else if ((undecided || r <= d->dupesY) && c > d->dupesX) {
        d->direction = d->bottomRight.x() > s.x() ? Right : Left;
    } else if (c <= d->dupesX && r <= d->dupesY) {
        // Back within a single block, the choice is dropped and made again on the next growth.
        d->direction = None;
    }
    emit changed();
}

QList<int> PlateSelection::finish()
{
    if (!d->active) {
        return {};
    }
    // The order is taken before cancel() resets the direction and active flag; cancel() then emits
    // changed.
    const QList<int> wells = orderedWells(d->start, d->topLeft, d->bottomRight, d->direction, d->columns);
    cancel();
    return wells;
}

void PlateSelection::cancel()
{
    if (d->active) {
        d->active = false;
        d->direction = None;
        emit changed();
    }
}

QVariantList PlateSelection::blocks() const
{
    QVariantList result;
    if (!d->active) {
        return result;
    }
    const int c = selectedColumns();
    const int r = selectedRows();
    // This is ceiling division: 5 columns with dupesX 2 give 3 blocks, the last one well wide (the
    // std::min below).
    const int blocksX = (c + d->dupesX - 1) / d->dupesX;
    const int blocksY = (r + d->dupesY - 1) / d->dupesY;
    // Blocks fill like wells do, on the grid of blocks; a start past the
    // rectangle's first block stands for a rectangle grown up or left.
    const bool grownUp = d->topLeft.y() < d->start.y();
    const bool grownLeft = d->topLeft.x() < d->start.x();
    // fillOrder compares only the start with topLeft, so a start of 1 against topLeft 0 says the
    // drag grew in that direction.
    const QList<QPoint> blockOrder =
        fillOrder({grownLeft ? 1 : 0, grownUp ? 1 : 0}, {0, 0}, blocksX, blocksY, d->direction);
    for (int k = 0; k < blockOrder.size(); ++k) {
        const QPoint block = blockOrder.at(k);
        // The block's grid position is turned back into absolute wells.
        const int x = d->topLeft.x() + block.x() * d->dupesX;
        const int y = d->topLeft.y() + block.y() * d->dupesY;
        result.append(QVariantMap{{QStringLiteral("x"), x},
                                  {QStringLiteral("y"), y},
                                  {QStringLiteral("width"), std::min(d->dupesX, d->bottomRight.x() - x + 1)},
                                  {QStringLiteral("height"), std::min(d->dupesY, d->bottomRight.y() - y + 1)},
                                  {QStringLiteral("order"), k}});
    }
    return result;
}

QList<int> PlateSelection::orderedWells(QPoint start, QPoint topLeft, QPoint bottomRight, int direction,
                                        int columns)
{
    QList<int> wells;
    const int width = bottomRight.x() - topLeft.x() + 1;
    const int height = bottomRight.y() - topLeft.y() + 1;
    // An inverted rectangle gives no wells.
    if (width <= 0 || height <= 0) {
        return wells;
    }
    for (const QPoint& cell : fillOrder(start, topLeft, width, height, direction)) {
        // Row-major index: cell (2,1) with 12 columns gives 14.
        wells.append(cell.y() * columns + cell.x());
    }
    return wells;
}
