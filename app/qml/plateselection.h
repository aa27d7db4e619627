#pragma once

#include <QObject>
#include <QPoint>
#include <QVariantList>

class PlateSelectionPrivate;

// The drag selection of a plate view: which rectangle of wells is selected,
// in which direction it fills, and the order in which its wells (and its
// replicate blocks) are handed to the assignment. The view only forwards the
// well under the pointer; the rules live here so they can be tested without a
// window.
class PlateSelection : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY columnsChanged)
    Q_PROPERTY(int dupesX READ dupesX WRITE setDupesX NOTIFY dupesChanged)
    Q_PROPERTY(int dupesY READ dupesY WRITE setDupesY NOTIFY dupesChanged)
    Q_PROPERTY(bool active READ isActive NOTIFY changed)
    Q_PROPERTY(int direction READ direction NOTIFY changed)
    Q_PROPERTY(int left READ left NOTIFY changed)
    Q_PROPERTY(int top READ top NOTIFY changed)
    Q_PROPERTY(int selectedColumns READ selectedColumns NOTIFY changed)
    Q_PROPERTY(int selectedRows READ selectedRows NOTIFY changed)

public:
    enum Direction
    {
        None = -1,
        Down = 0,
        Right = 1,
        Up = 2,
        Left = 3,
    };
    Q_ENUM(Direction)

    explicit PlateSelection(QObject* parent = nullptr);
    ~PlateSelection() override;

    int columns() const;
    int dupesX() const;
    int dupesY() const;
    bool isActive() const;
    int direction() const;
    int left() const;
    int top() const;
    int selectedColumns() const;
    int selectedRows() const;

    void setColumns(int columns);
    void setDupesX(int dupesX);
    void setDupesY(int dupesY);

    // Starts a selection at a well (index = row * columns + column).
    Q_INVOKABLE void begin(int index);
    // Moves the corner opposite the start to a well; ignored without a selection.
    Q_INVOKABLE void update(int index);
    // Ends the selection and returns its wells in fill order (empty without one).
    Q_INVOKABLE QList<int> finish();
    Q_INVOKABLE void cancel();
    // The replicate blocks of the current rectangle, each a map with "x", "y",
    // "width", "height" (in wells, absolute) and "order" (position in fill order).
    Q_INVOKABLE QVariantList blocks() const;

    // The wells of the rectangle [topLeft, bottomRight] in the order a
    // selection started at `start` fills them in `direction`.
    static QList<int> orderedWells(QPoint start, QPoint topLeft, QPoint bottomRight, int direction,
                                   int columns);

signals:
    void columnsChanged();
    void dupesChanged();
    void changed();

private:
    PlateSelectionPrivate* const d;
};
