#include "evaluation/classificationplotdata.h"

#include "data/aggregatemodel.h"
#include "data/dataroles.h"
#include "data/platewelldata.h"

#include <QAbstractItemModel>
#include <QColor>

#include <cmath>
#include <limits>

namespace {

double finiteOrNaN(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && std::isfinite(number) ? number : std::numeric_limits<double>::quiet_NaN();
}

QString colorName(const QVariant& value)
{
    // A table whose bounds cannot be evaluated answers with its error text instead of a colour.
    const QColor color = value.value<QColor>();
    return color.isValid() ? color.name(QColor::HexRgb) : QString();
}

QVariantMap pointOf(const QAbstractItemModel& table, int row)
{
    const QModelIndex index = table.index(row, 0);
    const double value = finiteOrNaN(index.data(DataRoles::ClassificationInputRole));
    // Without a value the class text of the row is why the input formula gave none.
    const QString error =
        std::isnan(value) ? index.data(DataRoles::ClassificationTextRole).toString() : QString();
    return {
        {QStringLiteral("row"), row},
        {QStringLiteral("name"), index.data(DataRoles::ShortNameRole).toString()},
        {QStringLiteral("value"), value},
        {QStringLiteral("color"),
         std::isnan(value) ? QString() : colorName(index.data(DataRoles::ClassificationColorRole))},
        {QStringLiteral("measured"), finiteOrNaN(index.data(DataRoles::MeasuredQuantityRole))},
        {QStringLiteral("error"), error},
        {QStringLiteral("background"), colorName(index.data(DataRoles::WellColorRole))},
    };
}

} // namespace

QVariantList ClassificationPlotData::samples(const QAbstractItemModel* table)
{
    QVariantList points;
    for (int row = 0; table && row < table->rowCount(); ++row) {
        points.append(pointOf(*table, row));
    }
    return points;
}

QVariantList ClassificationPlotData::controls(const QAbstractItemModel* table)
{
    QVariantList points;
    for (int row = 0; table && row < table->rowCount(); ++row) {
        bool known = false;
        const int role = table->index(row, 0).data(DataRoles::LabelRoleRole).toInt(&known);
        if (!known || role == DataRoles::PlateBlankLabelRole || role == DataRoles::NSBControlLabelRole ||
            role == DataRoles::S0LabelRole) {
            continue;
        }
        points.append(pointOf(*table, row));
    }
    return points;
}

QStringList ClassificationPlotData::failingWells(const PlateWellData& layout)
{
    QStringList wells;
    const auto model = layout.model();
    for (int well = 0; model && well < model->rowCount(); ++well) {
        const QModelIndex index = model->index(well, 0);
        // The classification gives such a well its error as class text and no
        // input value; a well of no table is read but shown nowhere.
        if (index.data(DataRoles::AssignedRole).toBool() &&
            !index.data(DataRoles::ClassificationInputRole).isValid() &&
            !index.data(DataRoles::ClassificationTextRole).toString().isEmpty()) {
            wells << layout.wellCoord(well);
        }
    }
    return wells;
}
