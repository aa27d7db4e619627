#pragma once

#include "data/numberdisplay.h"
#include "data/readings.h"
#include "tables/compoundtablecolumn.h"
#include "tables/serializeabletablemodel.h"

#include <QList>
#include <QSharedPointer>

#include <memory>
#include <optional>
#include <vector>

class CompoundTableFunctorColumn;
class CompoundTableModelPrivate;
class DataModel;
class Plate;
class PlateWellData;
class StandardCurve;

// The table model of every result table, assembled from an ordered list of
// columns that compute their cells on request: the table holds no cell data.
// Its rows are a fixed count or follow a DataModel (the row-count provider);
// inserted or removed provider rows reset the whole table.
//
// Five column groups switch the visibility of their columns together; a
// subclass appends each column to the table first and then to its group, so
// groups decide visibility only, never order. The static helpers below are
// the shared arithmetic of the tables' cell functions.
//
// GUI thread only. Subclasses are registered by URI; this class is not.
class CompoundTableModel : public SerializeableTableModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    Q_PROPERTY(
        bool hasConcentrationCvColumn READ hasConcentrationCvColumn NOTIFY hasConcentrationCvColumnChanged)
    Q_PROPERTY(bool measuredQuantityCvVisible READ measuredQuantityCvVisible WRITE
                   setMeasuredQuantityCvColumnsVisible NOTIFY measuredQuantityCvVisibleChanged)
    Q_PROPERTY(bool concentrationCvVisible READ concentrationCvVisible WRITE setConcentrationCvColumnsVisible
                   NOTIFY concentrationCvVisibleChanged)
    Q_PROPERTY(QString currentMeasuredQuantityName READ currentMeasuredQuantityName NOTIFY
                   currentMeasuredQuantityNameChanged)

public:
    // Which evaluation's column groups are shown; stored values, never renumber.
    enum EvalType
    {
        NoEvaluation = 0,
        QuantitativeEvaluation = 1,
        QualitativeEvaluation = 2,
    };
    Q_ENUM(EvalType)

    // What measuredQuantityColumnTitle() returns.
    enum MeasuredUnitDisplay
    {
        NoUnit = 0,
        UnitName = 1,
        UnitSymbol = 2,
        UnitNameAndSymbol = 3,
    };
    Q_ENUM(MeasuredUnitDisplay)

    // The rows a stored table without a row count provider may declare. The program stores
    // such a table empty; a larger count is refused, since every row costs its columns.
    static constexpr int MaximumStoredRows = 10000;

    CompoundTableModel();
    ~CompoundTableModel() override;

    // A table has no children: a valid parent has no rows and no columns.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // DisplayRole comes from the index's column; any other role from the first
    // column, in display order, that lists the role (whatever the index's column).
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void appendColumn(QSharedPointer<CompoundTableColumn> column);
    // The position is clamped to the end. The same column may be inserted twice.
    void insertColumn(int position, QSharedPointer<CompoundTableColumn> column);
    // Leaves the column groups as they are.
    void removeColumn(int position);

    // Drops the row-count provider first.
    void setRowCount(int rows);
    QSharedPointer<DataModel> rowCountProvider() const;
    void setRowCountProvider(QSharedPointer<DataModel> provider);

    // Announces every header section, also when nothing changed.
    void setB0ColumnsVisible(bool visible);
    bool hasConcentrationCvColumn() const;
    bool measuredQuantityCvVisible() const;
    bool concentrationCvVisible() const;
    QString currentMeasuredQuantityName() const;

    // The values of `role` of the wells the layout assigns to `row` of `model`
    // (every row for -1), in well order, each with whether it was read (see
    // GroupReadings); none when no well is assigned or one value is no number.
    // A NaN held as a number stays in the list.
    static std::optional<GroupReadings> measuredQuantitiesByRow(QSharedPointer<const PlateWellData> layout,
                                                                QSharedPointer<const DataModel> model,
                                                                int row, int role);
    // The mean of the readings; none when no well has one or a read well has no value.
    static std::optional<double> meanMeasuredQuantityByRow(QSharedPointer<const PlateWellData> layout,
                                                           QSharedPointer<const DataModel> model, int row,
                                                           int role);
    // The variations are over the readings among the values (see meanOf).
    // Percent, from the population standard deviation; NaN for no value, for a
    // read well without a value and for a group of several wells of which fewer
    // than two were read; infinity for a mean of exactly 0.
    static double calculateMeasuredQuantityVariation(const GroupReadings& values);
    // Percent, of the concentrations the curve gives for the values, scaled by
    // `factor`, around the concentration of their mean; NaN as soon as one lies
    // above the curve's display limit, infinity for a reference near 0.
    double calculateConcentrationVariation(QSharedPointer<StandardCurve> curve, const GroupReadings& measured,
                                           double factor) const;
    // Text for DisplayRole and DisplayConcentrationRole, the bare number otherwise.
    static QVariant prepareDoubleValue(double value, int role, const NumberDisplaySpec& spec);
    // Empty without plate or current measurement. UnitName also records the
    // name as currentMeasuredQuantityName.
    QString measuredQuantityColumnTitle(QSharedPointer<Plate> plate, MeasuredUnitDisplay display);
    NumberDisplaySpec measuredQuantityNumberSpec(QSharedPointer<Plate> plate) const;

    QString uri() const override;
    int version() const override;
    QStringList interfaces() const override;
    // "title" and either "rowCountProvider" (a uuid) or "rows".
    QJsonValue serializeContent(ContentFlags flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

public slots:
    void setExtraColumnsVisible(CompoundTableModel::EvalType evalType);
    void setMeasuredQuantityCvColumnsVisible(bool visible);
    void setConcentrationCvColumnsVisible(bool visible);
    // Resets the model and recomputes the computed column titles.
    void update();

signals:
    void countChanged(int count);
    void hasConcentrationCvColumnChanged(bool visible);
    void measuredQuantityCvVisibleChanged(bool visible);
    void concentrationCvVisibleChanged(bool visible);
    void currentMeasuredQuantityNameChanged(const QString& title);

protected:
    // The title functions of every column, without a model reset: for callers
    // that are inside one already.
    void updateColumnTitles();

    // For the subclass constructors: a functor column with a fixed title.
    static QSharedPointer<CompoundTableFunctorColumn> makeColumn(const QString& title, int width);
    // "#": the row number from 1, for any role.
    static QSharedPointer<CompoundTableFunctorColumn> makeIndexColumn();
    // The arithmetic mean of the readings among the values; NaN when none has one or a
    // read well has no value. A well without a reading counts in no mean and no %CV,
    // here and in the variations.
    static double meanOf(const GroupReadings& values);
    // How many of the values are readings.
    static std::size_t readingCount(const GroupReadings& values);
    // The text of a cell whose wells have no reading.
    static QString noReadingText();
    // A mean cell: the mean of the readings, shown as `spec` says; when there is none, the
    // reason (noMeanCell).
    static QVariant meanCell(const GroupReadings& values, int role, NumberDisplaySpec spec);
    // A cell of a group without a mean: for DisplayRole and DisplayConcentrationRole that the
    // blank has no reading where wells were read but their blank-subtracted values cannot be
    // computed, otherwise the no-reading text; NaN for the other roles.
    static QVariant noMeanCell(const GroupReadings& values, int role);
    // The %CV cell of a group of several wells of which only one was read: it is no number,
    // and the text says why. None for every other group, whose %CV the caller computes.
    static std::optional<QVariant> oneReadingCell(const GroupReadings& values, int role);
    // One value per line, in the order given, without a line break after the last.
    static QString valueLines(const GroupReadings& values, const NumberDisplaySpec& spec);
    // The curve's concentration of a measured value; none when the curve cannot map it at all.
    static std::optional<double> concentrationOf(const StandardCurve& curve, double measured);
    // A concentration cell: above the curve's display limit the text ">limit"
    // for DisplayRole and DisplayConcentrationRole; otherwise the value, NaN
    // reading "Out of range".
    static QVariant concentrationCell(double concentration, double displayLimit, int role);
    // The cell of the concentration the curve reads back from a mean reading, times the
    // dilution factor: a reading the curve reads back as nothing for a reason of its own
    // gives that reason for DisplayRole and DisplayConcentrationRole, never "Out of range";
    // otherwise as concentrationCell. Invalid when the curve cannot map the reading at all.
    // A group without a mean gives noMeanCell.
    static QVariant readBackCell(const StandardCurve& curve, const GroupReadings& values, double factor,
                                 int role);
    // Whether the curve reads concentrations back now: it has a fitting method, its fit is
    // not pending and it gave functions. Otherwise the concentration cells are
    // noCurveCell and the concentration %CV cells are empty.
    static bool readsBack(const StandardCurve* curve);
    // A concentration cell of a curve that does not read back, for DisplayRole and
    // DisplayConcentrationRole: the words that no fitting method is chosen, while none is;
    // else noMeanCell for a group without a mean (which no curve mends); else what the curve
    // lacks (StandardCurve::noCurveReason), while it lacks something; else nothing, never
    // "Out of range", which would claim a curve. Other roles: the no-mean value or nothing.
    // The same whether the curve waits for a fit that cannot start or was read from a file.
    static QVariant noCurveCell(const StandardCurve* curve, const GroupReadings& values, int role);

    QList<QSharedPointer<CompoundTableColumn>> b0Columns;
    QList<QSharedPointer<CompoundTableColumn>> qualitativeColumns;
    QList<QSharedPointer<CompoundTableColumn>> quantitativeColumns;
    QList<QSharedPointer<CompoundTableColumn>> measuredQuantityCvColumns;
    QList<QSharedPointer<CompoundTableColumn>> concentrationCvColumns;

private:
    const std::unique_ptr<CompoundTableModelPrivate> d;
    friend class CompoundTableModelPrivate;
};
