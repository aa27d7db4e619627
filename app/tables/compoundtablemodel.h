#pragma once

#include "data/numberdisplay.h"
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
    // (every row for -1), in well order; none when no well is assigned or one
    // value is no number. A NaN held as a number stays in the list.
    static std::optional<std::vector<double>>
    measuredQuantitiesByRow(QSharedPointer<const PlateWellData> layout, QSharedPointer<const DataModel> model,
                            int row, int role);
    // The mean of the readings; none when no well has one.
    static std::optional<double> meanMeasuredQuantityByRow(QSharedPointer<const PlateWellData> layout,
                                                           QSharedPointer<const DataModel> model, int row,
                                                           int role);
    // The variations are over the readings among the values (see meanOf).
    // Percent, from the population standard deviation; NaN for no value,
    // infinity for a mean of exactly 0.
    static double calculateMeasuredQuantityVariation(const std::vector<double>& values);
    // Percent, of the concentrations the curve gives for the values, scaled by
    // `factor`, around the concentration of their mean; NaN as soon as one lies
    // above the curve's display limit, infinity for a reference near 0.
    double calculateConcentrationVariation(QSharedPointer<StandardCurve> curve,
                                           const std::vector<double>& measured, double factor) const;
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
    // The arithmetic mean of the readings among the values; NaN when none has one. A well
    // without a reading (NaN) counts in no mean and no %CV, here and in the variations.
    static double meanOf(const std::vector<double>& values);
    // How many of the values are readings.
    static std::size_t readingCount(const std::vector<double>& values);
    // The text of a cell whose wells have no reading.
    static QString noReadingText();
    // A mean cell: the mean of the readings, shown as `spec` says; the no-reading text
    // when no well has one.
    static QVariant meanCell(const std::vector<double>& values, int role, NumberDisplaySpec spec);
    // One value per line, in the order given, without a line break after the last.
    static QString valueLines(const std::vector<double>& values, const NumberDisplaySpec& spec);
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
    // A NaN mean (no well has a reading) gives the no-reading text.
    static QVariant readBackCell(const StandardCurve& curve, double mean, double factor, int role);
    // The concentration cell of a mean that no well has a reading for.
    static QVariant noReadingCell(int role);
    // Whether the curve reads concentrations back now: it has a fitting method, its fit is
    // not pending and it gave functions. Otherwise the concentration cells are
    // noCurveCell and the concentration %CV cells are empty.
    static bool readsBack(const StandardCurve* curve);
    // A concentration cell of a curve that does not read back, for DisplayRole and
    // DisplayConcentrationRole: the words that no fitting method is chosen, while none is;
    // else the no-reading text for a NaN mean (no well has a reading, which no curve mends);
    // else what the curve lacks (StandardCurve::noCurveReason), while it lacks something;
    // else nothing, never "Out of range", which would claim a curve. Other roles: the
    // no-reading value or nothing. The same whether the curve waits for a fit that cannot
    // start or was read from a file.
    static QVariant noCurveCell(const StandardCurve* curve, double mean, int role);

    QList<QSharedPointer<CompoundTableColumn>> b0Columns;
    QList<QSharedPointer<CompoundTableColumn>> qualitativeColumns;
    QList<QSharedPointer<CompoundTableColumn>> quantitativeColumns;
    QList<QSharedPointer<CompoundTableColumn>> measuredQuantityCvColumns;
    QList<QSharedPointer<CompoundTableColumn>> concentrationCvColumns;

private:
    const std::unique_ptr<CompoundTableModelPrivate> d;
    friend class CompoundTableModelPrivate;
};
