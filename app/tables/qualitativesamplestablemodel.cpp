/*
 * Builds the samples table on QualitativeTableModel's shared columns. Every cell reads row `row`
 * of the collection's one Unknown-type table under MeasuredQuantityRole. model() looks that table
 * up again on each call, and refresh() first schedules the base's refresh, then installs the table
 * as the row-count provider.
 */
#include "tables/qualitativesamplestablemodel.h"

#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "translation.h"

#include <QQmlEngine>

QualitativeSamplesTableModel::QualitativeSamplesTableModel()
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);

    const auto source = [this](int row) {
        RowSource found;
        // model() is called on each read, so cells follow a samples table that is added or
        // replaced later.
        found.model = model();
        found.row = row;
        found.valueRole = DataRoles::MeasuredQuantityRole;
        return found;
    };

    auto index = makeIndexColumn();
    // The index column also carries the sample's short name.
    index->addDataRole(DataRoles::ShortNameRole);
    appendColumn(index);

    auto identifier = makeColumn(translatedText("column-title-identifier", "ID"), 150);
    identifier->setTextColumn(true);
    identifier->addDataRole(DataRoles::LongNameRole);
    identifier->setFunctor([this](int row, int) {
        const QSharedPointer<DataModel> samples = model();
        return samples ? samples->data(samples->index(row, 0), DataRoles::LongNameRole) : QVariant();
    });
    appendColumn(identifier);

    // The Input Value and Result columns are in no group: the samples of a
    // qualitative evaluation always show them.
    const SharedColumns shared = makeSharedColumns(source, false);
    appendColumn(shared.wells);
    appendColumn(shared.measuredQuantities);
    appendColumn(shared.mean);
    appendColumn(shared.variation);
    // Only the variation column joins the measured-quantity %CV group.
    measuredQuantityCvColumns.append(shared.variation);
    appendColumn(shared.inputValue);
    appendColumn(shared.result);
}

QualitativeSamplesTableModel::~QualitativeSamplesTableModel() = default;

QSharedPointer<DataModel> QualitativeSamplesTableModel::model() const
{
    // The samples are the collection's table of type Unknown; oneModelByType returns one table of
    // that type.
    return dataCollectionModel() ? dataCollectionModel()->oneModelByType(DataModel::Unknown) : nullptr;
}

void QualitativeSamplesTableModel::refresh()
{
    QualitativeTableModel::refresh();
    if (const QSharedPointer<DataModel> samples = model()) {
        // Runs on every refresh, so the current samples table is installed again each time.
        setRowCountProvider(samples);
    }
}

QString QualitativeSamplesTableModel::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.QualitativeSamplesTableModel");
}

int QualitativeSamplesTableModel::version() const
{
    return 2;
}

QStringList QualitativeSamplesTableModel::interfaces() const
{
    return QualitativeTableModel::interfaces()
           << QStringLiteral("com.zelvat.ostrel.QualitativeSamplesTableModel");
}
