#pragma once

// Where the set-up view puts its fields in the 1400 × 2000 window, for the
// walks that lay out a plate (see uisession.h for the window's layout).
#include "uisession.h"

namespace ui::setup {

// A new workspace: the samples table, the integration presets.
const QPoint SampleTable(422, 602);
const QPoint SamplePanelTitle(1200, 652);
const QPoint UltraSensitivePreset(810, 210);
// A quantitative assay: its template, the standards table and the first
// standard's concentration.
const QPoint QuantitativeChoice(568, 459);
const QPoint StandardChoice(428, 741);
const QPoint TablePanelTitle(1125, 791);
const QPoint FirstConcentration(1099, 905);
const Grid QuantitativeLayout{{457, 840}, {40.45, 38.14}, qRgb(0x22, 0x22, 0x22), {-13, 0}};

} // namespace ui::setup
