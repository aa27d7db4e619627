#pragma once

#include "workspace/connectionbundle.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

class CompoundTableColumn;
class CompoundTableModel;
class Plate;
class StandardCurve;

// What a result table follows of its standard curve besides the cells: the
// B/B0 conversion step of the curve's plate, which shows or hides the table's
// %B0 columns, and the concentration unit of the curve's standards, which
// titles the concentration columns ("Concentration (ng/ml)"). Every
// connection has the table as context and is made afresh for each curve,
// plate and standards model, so none is ever doubled. GUI thread only.
class CurveBinding
{
public:
    explicit CurveBinding(CompoundTableModel* table);

    // Once per concentration column: its title at this moment is the base of
    // "base (unit)".
    void markConcentrationColumn(QSharedPointer<CompoundTableColumn> column);
    // Titles the marked columns for `curve` and follows its standards from now on.
    void followCurve(QSharedPointer<StandardCurve> curve);
    // Shows the %B0 columns exactly while the B/B0 step of the curve's plate is
    // enabled and available, and follows that step; without plate or step the
    // columns stay as they are.
    void followPlate();

    // Shows the table's %B0 columns exactly while the plate's B/B0 step is
    // enabled and available, and follows the step through `connections`.
    static void followB0Step(CompoundTableModel* table, Plate* plate, ConnectionBundle& connections);

    // "base (unit)" with the unit of the curve's first standard; the bare base
    // without curve, standards or unit.
    static QString concentrationTitle(const QSharedPointer<StandardCurve>& curve, const QString& base);

private:
    void followStandardsModel();
    void retitle();

    struct ConcentrationColumn
    {
        QSharedPointer<CompoundTableColumn> column;
        QString baseTitle;
    };

    CompoundTableModel* const m_table;
    QSharedPointer<StandardCurve> m_curve;
    QList<ConcentrationColumn> m_columns;
    ConnectionBundle m_stepConnections;
    ConnectionBundle m_curveConnections;
    ConnectionBundle m_standardsConnections;
};
