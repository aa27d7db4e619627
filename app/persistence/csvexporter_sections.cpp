// The result sections of a CSV file: result tables, protocol and readout metadata and the fitting
// properties of the standard curve.

#include "persistence/csvexporter.h"
#include "persistence/csvexporter_p.h"

#include "curves/asynccurvefitter.h"
#include "curves/curvefitter.h"
#include "curves/standardcurve.h"
#include "data/datamodel.h"
#include "data/dataroles.h"
#include "data/plate.h"
#include "evaluation/evaluation.h"
#include "evaluation/evaluationvisibility.h"
#include "persistence/csvdialect.h"
#include "tables/compoundtablecolumn.h"
#include "tables/compoundtablemodel.h"
#include "translation.h"
#include "workflows/protocolheader.h"
#include "workflows/resultheader.h"
#include "workflows/tabulardisplay.h"
#include "workspace/workspace.h"

#include <QQmlPropertyMap>
#include <QTextStream>
#include <QVector>

using csvexport::LineFeed;
using csvexport::SectionEnd;

namespace {

void writeLine(QTextStream& stream, const CsvDialect& dialect, const QString& key, const QString& value)
{
    // Key and value are quoted as needed but not formula-guarded; this suits text the code formats
    // itself.
    stream << dialect.field(key) << dialect.delimiter() << dialect.field(value) << LineFeed;
}

// A line whose value is text from the user, a file or the reader.
void writeTextLine(QTextStream& stream, const CsvDialect& dialect, const QString& key, const QString& value)
{
    stream << dialect.field(key) << dialect.delimiter() << dialect.textField(value) << LineFeed;
}

QString translatedId(const QString& id)
{
    // qtTrId returns the id unchanged when no translation exists, which is how untranslatable meta
    // values pass through.
    return qtTrId(id.toUtf8().constData());
}

void writeTable(QTextStream& stream, const CompoundTableModel& model, const CsvDialect& dialect)
{
    const QChar delimiter = dialect.delimiter();
    const int columnCount = model.columnCount();
    // Column 0 is always exported; any other column is exported only when its header reports
    // ColumnVisibleRole as true.
    QVector<int> exported{0};
    for (int c = 1; c < columnCount; ++c) {
        if (model.headerData(c, Qt::Horizontal, DataRoles::ColumnVisibleRole).toBool()) {
            exported.append(c);
        }
    }
    // Text columns (names, wells) are written as typed; only the cells of the other
    // columns are numbers to respell.
    QVector<bool> text;
    // text runs parallel to exported: text[p] tells whether exported column p holds text.
    for (int column : qAsConst(exported)) {
        text.append(model.headerData(column, Qt::Horizontal, CompoundTableColumn::TextColumnRole).toBool());
    }
    // Column 0 ("#") has no title: the line starts with an empty field.
    for (int p = 1; p < exported.size(); ++p) {
        stream << delimiter
               << dialect.field(model.headerData(exported.at(p), Qt::Horizontal, Qt::DisplayRole).toString());
    }
    stream << LineFeed;
    for (int r = 0; r < model.rowCount(); ++r) {
        // A multi-line cell spreads over consecutive lines in its own column.
        QVector<QStringList> lines;
        for (int p = 0; p < exported.size(); ++p) {
            const QStringList parts =
                model.data(model.index(r, exported.at(p)), Qt::DisplayRole).toString().split(LineFeed);
            // Each extra line of a cell adds a line of empty fields. A cell "a\nb\nc" beside
            // single-line cells gives three lines, and the neighbours fill only the first.
            while (lines.size() < parts.size()) {
                QStringList line;
                for (int c = 0; c < columnCount; ++c) {
                    line.append(QString());
                }
                lines.append(line);
            }
            for (int k = 0; k < parts.size(); ++k) {
                // Text cells are guarded against formulas. tableCellPart respells numeric parts of
                // other cells and leaves non-numeric parts as they are.
                lines[k][p] =
                    text.at(p) ? CsvDialect::guardFormula(parts.at(k)) : dialect.tableCellPart(parts.at(k));
            }
        }
        for (const QStringList& line : qAsConst(lines)) {
            for (const QString& field : line) {
                // Every field, the last included, is followed by the delimiter, so each line ends
                // with one.
                stream << dialect.field(field) << delimiter;
            }
            stream << LineFeed;
        }
    }
    stream << SectionEnd;
}
} // namespace

void CsvExporter::writeTables(QTextStream& stream, const Workspace& workspace, const CsvDialect& dialect)
{
    // One table is written per TabularDisplay item, in the order the workspace lists them.
    for (const auto& display : workspace.items<TabularDisplay>()) {
        // A display without a table has nothing to export.
        if (const auto model = display->model()) {
            writeTable(stream, *model, dialect);
        }
    }
}

void CsvExporter::writeProtocol(QTextStream& stream, const Workspace& workspace, const CsvDialect& dialect)
{
    if (const auto protocol = workspace.item<ProtocolHeader>()) {
        //% "Protocol"
        writeTextLine(stream, dialect, translatedText(QT_TRID_NOOP("protocol-name"), "Protocol"),
                      protocol->protocolName());
        //% "Assay"
        writeTextLine(stream, dialect, translatedText(QT_TRID_NOOP("assay-name"), "Assay"),
                      protocol->workspaceName());
    }
    const auto result = workspace.item<ResultHeader>();
    const QQmlPropertyMap* meta = result ? result->meta() : nullptr;
    if (meta) {
        // Keys and values are translation ids; a value that is none (a serial number, a time)
        // stays as it is.
        for (const QString& key : meta->keys()) {
            writeTextLine(stream, dialect, translatedId(key), translatedId(meta->value(key).toString()));
        }
    }
}

void CsvExporter::writeFittingProperties(QTextStream& stream, const QQmlPropertyMap& properties, bool ic50,
                                         const QString& xUnit, const std::optional<QString>& yUnit,
                                         const CsvDialect& dialect)
{
    for (const QString& key : properties.keys()) {
        // IC50 is dropped unless the evaluation shows it; every other key is written whenever its
        // entry holds a valid first element.
        if (key == QLatin1String("IC50") && !ic50) {
            continue;
        }
        const QVariantList entry = properties.value(key).toList();
        if (entry.isEmpty() || !entry.first().isValid()) {
            continue;
        }
        const QVariant& value = entry.first();
        QString text;
        // Only double and float values get a unit; any other type is written through toString()
        // without one.
        if (value.userType() == QMetaType::Double || value.userType() == QMetaType::Float) {
            QString unit;
            switch (entry.value(1).toInt()) {
            case CurveFitter::X_Axis:
                unit = xUnit;
                break;
            case CurveFitter::Y_Axis:
                unit = yUnit.value_or(QString());
                break;
            case CurveFitter::Y_AxisSquare:
                // yUnit "OD" gives "OD²"; without a y unit nothing is appended.
                unit = yUnit ? *yUnit + QStringLiteral("\u00b2") : QString();
                break;
            default:
                break;
            }
            // The number has six significant digits, then a space and the unit: 0.0123456 on the X
            // axis with "mg/ml" gives "0.0123456 mg/ml". With an empty unit the text ends in a
            // space.
            text = dialect.number(value.toDouble(), 'g', 6) + QLatin1Char(' ') + unit;
        } else {
            text = value.toString();
        }
        writeLine(stream, dialect, key, text);
    }
}

void CsvExporter::writeEvaluationFitting(QTextStream& stream, const Workspace& workspace, const Plate& plate,
                                         const CsvDialect& dialect)
{
    const auto evaluation = workspace.item<Evaluation>();
    // Non-quantitative evaluations write nothing here, not even a section end.
    if (!evaluation || evaluation->evaluationTemplate() != Workspace::QuantitativeTemplate) {
        return;
    }
    const auto curve = evaluation->standardCurve();
    const auto fitter = curve ? curve->fitter() : nullptr;
    // The fitter's own fittingProperties() is only checked for presence; the map written comes
    // from the implementation.
    if (!fitter || !fitter->fittingProperties() || !fitter->fitterImpl()) {
        return;
    }
    const QQmlPropertyMap* properties = fitter->fitterImpl()->fittingProperties();
    if (!properties) {
        return;
    }
    QString xUnit;
    if (const auto standards = curve->standardsModel()) {
        // The x unit is the concentration unit of the first standard, at row 0; it stays empty
        // without a standards model.
        xUnit = standards->data(standards->index(0, 0), DataRoles::ConcentrationUnitRole).toString();
    }
    std::optional<QString> yUnit;
    if (const auto measurement = plate.currentMeasurement()) {
        // Without a current measurement, yUnit stays unset, and Y-axis values carry no unit.
        yUnit = measurement->unitSymbol();
    }
    const auto visibility = evaluation->visibility();
    writeFittingProperties(stream, *properties, visibility && visibility->IC50(), xUnit, yUnit, dialect);
}
