// The user's main path through the real program: the test class and where the
// set-up and result screens put things, shared by its two sources.
#pragma once

#include "uisession.h"

#include <QImage>
#include <QMap>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class Workspace;

namespace mainpath {
using ui::Grid;

// Where the set-up and result screens put things (see uisession.h for the
// tool bar, the navigation and the plates).
inline const QPoint RapidPreset(620, 210);
inline const QPoint SampleTable(422, 602);
inline const QPoint AssayName(500, 66);
inline const QPoint SamplePanelTitle(1200, 652);
// The set-up of a quantitative assay: the table choices, the plate and the
// first standard's concentration; the result screen's standard-curve plot.
inline const QPoint QuantitativeChoice(568, 459);
inline const QPoint FittingMethod(514, 580);
// Inside the fitting methods' list only once it has opened fully.
inline const QPoint FittingPopupSpot(600, 786);
// The fitting method box's text, left of its arrow.
inline const QRect FittingMethodText(395, 565, 180, 30);
// The words of the results that no fitting method is chosen: the theme's warning colour.
inline const QRgb Warning = qRgb(0xff, 0xc3, 0x21);
// The results' standards table, and its first standard's concentration once the table
// is scrolled to its right end.
inline const QPoint StandardsTable(800, 1700);
inline const QRect FirstStandardConcentration(1190, 1615, 155, 25);
inline const QPoint TablePanelTitle(1125, 791);
inline const QPoint StandardChoice(428, 741);
inline const QPoint SampleChoice(505, 741);
inline const QPoint ClearChoice(938, 741);
inline const QPoint FirstConcentration(1099, 905);
inline const QPoint SmartValidation(406, 1291);
inline const QRect PlotArea(390, 828, 545, 405);
inline const QPoint PlotOptions(1327, 801);
inline const QPoint ShowSamplesOption(1150, 1014);
inline const QPoint LogarithmicOption(1150, 902);
inline const QPoint ResultsBlank(1050, 1088);
inline const QPoint ExportToggle(386, 1970);
inline const QPoint ExportFirstFormat(387, 1970);
inline const QPoint ExportSecondFormat(460, 1970);
// Above the collapsed export pane, inside the expanded one; and a spot of the
// pane below it, right of the buttons. Both show the pane's accent once it is open.
inline const QPoint ExportPaneOpenedSpot(1000, 1916);
inline const QPoint ExportPaneSpot(1000, 1990);
inline const Grid QuantitativeLayout{{457, 840}, {40.45, 38.14}, qRgb(0x22, 0x22, 0x22), {-13, 0}};
// The set-up of a qualitative assay with three classes: the input formula,
// the top class's button that adds a class below it, the limits of the two
// lower classes, the plate, the tables and the validation rules below it.
inline const QPoint QualitativeChoice(675, 459);
inline const QPoint InputFormula(690, 572);
inline const QPoint AddClassBelowTop(897, 655);
inline const QPoint SecondClassTag(420, 783);
inline const QPoint SecondClassLimit(775, 845);
inline const QPoint ThirdClassLimit(775, 985);
inline const QPoint PositiveChoice(421, 1145);
inline const QPoint NegativeChoice(493, 1145);
inline const QPoint QualitativeSampleChoice(854, 1145);
inline const QPoint QualitativePanelTitle(1125, 1195);
inline const QPoint QualitativeSmartValidation(407, 1696);
inline const QPoint NewValidationRule(446, 1792);
inline const QPoint RuleSwitch(411, 1819);
inline const QPoint RuleName(520, 1816);
inline const QPoint RuleFormula(858, 1819);
// The classification plot's samples and controls, left of its legend.
inline const QRect MarkerArea(455, 833, 345, 375);
inline const Grid QualitativeLayout{{457, 1244}, {40.45, 38.14}, qRgb(0x22, 0x22, 0x22), {-13, 0}};

// The export pane shows its formats: its accent reaches above the collapsed pane's top.
inline bool exportPaneOpen(const QImage& image)
{
    return UiSession::sameColor(image.pixel(ExportPaneOpenedSpot), image.pixel(ExportPaneSpot), 8);
}
} // namespace mainpath

class TestUiMainPath : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void mainPath();
    void quantitativeAssay();
    void qualitativeAssay();
    void qualitativeAssayOpenedOverResults();

private:
    // Opens the box's editor, types the text and leaves the editor with the key; after
    // Escape waits until the editor has gone, after any other key leaves the next step
    // to the caller at once, as a hand would go on.
    void typeFormula(QPoint box, const QString& text, const QString& leaveKey = QStringLiteral("Escape"));
    // Picks the entry of the fitting methods' list by its place, 0 the first.
    void chooseFittingMethod(int entry);
    void checkResultPlate(const QImage& image);
    void checkSavedFile(const QString& path);
    QSharedPointer<Workspace> load(const QString& path);
    void checkStandardCurve(const QString& screenName, const QString& savedFile, int standards, int samples);
    void checkClassificationPlot(const QString& screenName, const QString& savedFile);
    QString exportThrough(const QPoint& format, const QString& dialogTitle, const QString& path);
    // The written file's path, or an empty text when the export failed.
    void checkReport(const QString& pdf, const QStringList& expected);
    QString exportFile(const QPoint& format, const QString& dialogTitle, const QString& name,
                       const QString& suffix);
    // The marks of each class colour over the report's pages as rendered.
    QMap<QString, int> classMarksInReport(const QString& pdf);

    UiSession m_ui;
};
