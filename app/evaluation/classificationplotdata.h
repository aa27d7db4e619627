#pragma once

#include <QStringList>
#include <QVariantList>

class PlateWellData;
class QAbstractItemModel;

// The points of the classification plot, read from the qualitative result
// tables, so that the plot shows for every row exactly the input value the
// table classifies and the class the table gives it (window and report draw
// the same points). Each point is a map:
//   "row"        the table row
//   "name"       the row's short name
//   "value"      the input value; NaN when the row has none
//   "color"      the class colour as "#rrggbb"; empty without a class
//   "measured"   the mean reading the input value comes from; NaN without one
//   "error"      why the input formula gives the row no value; empty when it gives one
//   "background" the row's colour in the plate layout
class ClassificationPlotData
{
public:
    // One point per row of the samples table.
    static QVariantList samples(const QAbstractItemModel* table);
    // One point per row of the controls table, but the plate blank, NSB and S0
    // controls, which are no class of their own.
    static QVariantList controls(const QAbstractItemModel* table);
    // The wells assigned to a table for which the input formula gives no
    // value, as "A1" ...
    static QStringList failingWells(const PlateWellData& layout);
};
