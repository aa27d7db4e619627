/*
 * Keeps a compound table's concentration column titles and %B0 column visibility in step with a
 * standard curve. followCurve replaces the curve, connects to its standardsModelChanged and calls
 * followStandardsModel, which retitles the marked columns and watches the standards for unit
 * changes. followPlate rebinds to the B/B0 step of the curve's plate through followB0Step. Each
 * follow method clears its own ConnectionBundle before connecting, so the step, curve and
 * standards connections are replaced independently of one another.
 */
#include "tables/curvebinding.h"

#include "curves/standardcurve.h"
#include "data/datamodel.h"
#include "data/datareduction.h"
#include "data/plate.h"
#include "tables/compoundtablecolumn.h"
#include "tables/compoundtablemodel.h"

CurveBinding::CurveBinding(CompoundTableModel* table)
    : m_table(table)
{
}

void CurveBinding::markConcentrationColumn(QSharedPointer<CompoundTableColumn> column)
{
    if (column) {
        // The title is captured here and kept as the base, so each retitle builds from it instead
        // of appending a second unit to an already suffixed title.
        m_columns.append({column, column->title()});
    }
}

void CurveBinding::followCurve(QSharedPointer<StandardCurve> curve)
{
    m_curve = std::move(curve);
    // Cleared even when the new curve is null, so a dropped curve can no longer trigger a retitle.
    m_curveConnections.clear();
    if (m_curve) {
        m_curveConnections.connect(m_curve.data(), &StandardCurve::standardsModelChanged, m_table,
                                   [this] { followStandardsModel(); });
    }
    followStandardsModel();
}

void CurveBinding::followPlate()
{
    m_stepConnections.clear();
    const QSharedPointer<Plate> plate = m_curve ? m_curve->plate() : nullptr;
    followB0Step(m_table, plate.data(), m_stepConnections);
}

void CurveBinding::followB0Step(CompoundTableModel* table, Plate* plate, ConnectionBundle& connections)
{
    DataReductionStep* step =
        plate && plate->dataReduction() ? plate->dataReduction()->step(Plate::BB0ConversionStep) : nullptr;
    if (!step) {
        return;
    }
    const auto follow = [table, step] {
        table->setB0ColumnsVisible(step->isEnabled() && step->isAvailable());
    };
    // Applied once at binding time, so the columns match the step at once and do not wait for its
    // first signal.
    follow();
    connections.connect(step, &DataReductionStep::enabledChanged, table, follow);
    connections.connect(step, &DataReductionStep::availableChanged, table, follow);
}

QString CurveBinding::concentrationTitle(const QSharedPointer<StandardCurve>& curve, const QString& base)
{
    const QSharedPointer<DataModel> standards = curve ? curve->standardsModel() : nullptr;
    QString unit;
    if (standards && standards->rowCount() > 0) {
        unit = standards->data(standards->index(0, 0), DataRoles::ConcentrationUnitRole).toString();
    }
    // For example, base "Concentration" and unit "ng/ml" give "Concentration (ng/ml)"; only the
    // first standard's unit is read, from row 0, column 0.
    return unit.isEmpty() ? base : QStringLiteral("%1 (%2)").arg(base, unit);
}

void CurveBinding::followStandardsModel()
{
    m_standardsConnections.clear();
    // Runs before the null check, so losing the standards puts the bare base titles back.
    retitle();
    const QSharedPointer<DataModel> standards = m_curve ? m_curve->standardsModel() : nullptr;
    if (!standards) {
        return;
    }
    m_standardsConnections.connect(standards.data(), &QAbstractItemModel::dataChanged, m_table,
                                   [this](const QModelIndex&, const QModelIndex&, const QVector<int>& roles) {
                                       // An empty roles vector means any role may have changed, so
                                       // it is handled like a unit change.
                                       if (roles.isEmpty() ||
                                           roles.contains(DataRoles::ConcentrationUnitRole)) {
                                           retitle();
                                       }
                                   });
}

void CurveBinding::retitle()
{
    for (const auto& entry : qAsConst(m_columns)) {
        entry.column->setTitle(concentrationTitle(m_curve, entry.baseTitle));
    }
}
