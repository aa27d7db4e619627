// The evaluation's section of the printed report: the plot the result view
// shows and the properties of the fitted curve.

#include "curves/asynccurvefitter.h"
#include "curves/standardcurve.h"
#include "data/measurement.h"
#include "data/plate.h"
#include "evaluation/evaluation_p.h"
#include "evaluation/evaluationvisibility.h"
#include "report/fontcollection.h"
#include "report/imageelement.h"
#include "report/itemgrabber.h"
#include "report/report.h"
#include "report/tableelement.h"
#include "report/textelement.h"
#include "translation.h"

#include <QLocale>
#include <QQmlPropertyMap>
#include <QQuickPaintedItem>

#include <cmath>

namespace {

using qel::report::Report;

// The plot rendered on white with a light grid, as wide as the paper at
// 6.667 pixels per millimetre; a null image when it cannot be grabbed. Paper is
// white whatever the screen's theme: the plot's own background, text and axes
// (which follow the theme on screen) are set for it too while it is grabbed.
QImage grabPlot(QQuickPaintedItem* plot, const Report& report)
{
    const int w = qRound(plot->width());
    const int h = qRound(plot->height());
    if (w <= 0 || h <= 0) {
        return {};
    }
    const double scale = report.paperSize().width() / w * 8.333333333333334 * 0.8;
    const QSize size(qRound(scale * w), qRound(scale * h));
    const QColor fill = plot->fillColor();
    const QSize texture = plot->textureSize();
    QList<QPair<const char*, QColor>> paper{{"gridColor", QColor(217, 217, 217)},
                                            {"backgroundColor", Qt::white},
                                            {"textColor", Qt::black},
                                            {"axisColor", QColor(0x75, 0x75, 0x75)}};
    // A note in a colour of its own (a warning) keeps a warning's colour that reads on paper.
    if (plot->property("messageColor").value<QColor>().isValid()) {
        paper.append({"messageColor", QColor(0x9a, 0x5b, 0x00)});
    }
    QList<QVariant> screen;
    for (const auto& colour : paper) {
        screen.append(plot->property(colour.first));
        plot->setProperty(colour.first, colour.second);
    }
    plot->setFillColor(Qt::white);
    plot->setTextureSize(size);
    QImage image = qel::report::ItemGrabber::grab(plot, size);
    plot->setFillColor(fill);
    for (int i = 0; i < paper.size(); ++i) {
        plot->setProperty(paper.at(i).first, screen.at(i).value<QColor>());
    }
    plot->setTextureSize(texture);
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

QString reportUnitText(int kind, const StandardCurve& curve, const QSharedPointer<Plate>& plate)
{
    const auto measurement = plate ? plate->currentMeasurement() : QSharedPointer<Measurement>();
    const QString symbol = measurement ? measurement->unitSymbol() : QString();
    switch (kind) {
    case CurveFitter::X_Axis: {
        const auto standards = curve.standardsModel();
        return standards && standards->rowCount() > 0
                   ? standards->data(standards->index(0), DataRoles::ConcentrationUnitRole).toString()
                   : QString();
    }
    case CurveFitter::Y_Axis:
        return symbol;
    case CurveFitter::Y_AxisSquare:
        return symbol + QStringLiteral("²");
    default:
        return {};
    }
}

QString propertyText(const QString& key, const QVariant& value, const StandardCurve& curve,
                     const QSharedPointer<Plate>& plate)
{
    const QVariantList entries = value.toList();
    if (entries.size() < 2) {
        qWarning().noquote()
            << QStringLiteral("The value of the property %1 is expected to be a list with 2 entries. but "
                              "%2 found")
                   .arg(key)
                   .arg(entries.size());
        return {};
    }
    const QVariant number = entries.at(0);
    if (!number.isValid()) {
        return QStringLiteral("---");
    }
    if (number.userType() != QMetaType::Double && number.userType() != QMetaType::Float) {
        return number.toString();
    }
    return QLocale().toString(number.toDouble(), 'g', 6) + QLatin1Char(' ') +
           reportUnitText(entries.at(1).toInt(), curve, plate);
}

} // namespace

void Evaluation::print(qel::report::Report& report, const FontCollection& fonts)
{
    using namespace qel::report;
    // An empty assay shows no plot and has no fit.
    if (d->evaluationTemplate == Workspace::EmptyTemplate ||
        d->evaluationTemplate == Workspace::InvalidTemplate) {
        return;
    }
    // Headless, or before the result view was shown, there is no plot to grab:
    // the section then holds the fit's properties alone.
    QImage image;
    if (QQuickPaintedItem* plot = d->plotItem.data()) {
        emit plotRefreshRequested();
        image = grabPlot(plot, report);
    }
    if (!image.isNull()) {
        TextElement heading(translatedText("plot-title", "Plot View"));
        heading.setFont(fonts.font(FontCollection::Subheading));
        report.addElement(heading, Qt::AlignLeft);
        ImageElement element(image);
        element.setWidth(136);
        report.addElement(element, Qt::AlignCenter);
        report.addPageBreak();
    } else if (d->evaluationTemplate == Workspace::QuantitativeTemplate &&
               !d->standardCurve->noCurveReason().isEmpty()) {
        // Why the curve is missing: the plot draws it where the curve would be; without a
        // plot to print it stands in the plot's place, as the tables say it in every cell.
        TextElement note(d->standardCurve->noCurveReason());
        QFont font = fonts.font(FontCollection::Body);
        font.setBold(true);
        note.setFont(font);
        report.addElement(note, Qt::AlignLeft);
    }
    // Only an assay with a standard curve has fitting properties; a curve left
    // from an earlier quantitative set-up is not this assay's.
    if (d->evaluationTemplate != Workspace::QuantitativeTemplate) {
        return;
    }
    const auto fitter = d->standardCurve->fitter();
    const QQmlPropertyMap* properties = fitter ? fitter->fittingProperties() : nullptr;
    if (!properties || properties->keys().isEmpty()) {
        return;
    }
    TextElement heading(translatedText("fitting-properties", "Fitting Properties"));
    heading.setFont(fonts.font(FontCollection::Heading));
    report.addElement(heading, Qt::AlignLeft);
    TableElement table;
    table.setBorder(0);
    const auto plate = this->plate();
    int row = 0;
    for (const QString& key : properties->keys()) {
        if (key == QLatin1String("IC50") && !d->visibility->IC50()) {
            continue;
        }
        TextElement name(key);
        name.setFont(fonts.font(FontCollection::Body));
        table.cell(row, 0).addElement(name, Qt::AlignLeft);
        TextElement value(propertyText(key, properties->value(key), *d->standardCurve, plate));
        value.setFont(fonts.font(FontCollection::Monospace));
        table.cell(row, 1).addElement(value, Qt::AlignLeft);
        ++row;
    }
    report.addElement(table, Qt::AlignLeft);
}
