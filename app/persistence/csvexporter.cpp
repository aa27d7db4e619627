/*
 * Writes each measurement slot of a workspace to its own CSV file. write() works on a copy of the
 * first plate made by copyPlate(), switches that copy slot by slot, and hands each slot to
 * writeSlotFile(). writeSlotFile() builds the whole text in memory: the value matrix or kinetic
 * table, the well-name matrix, the result tables, protocol, fitting and validation sections. The
 * dialect comes from the application's CSV options once per file.
 */
#include "persistence/csvexporter.h"
#include "persistence/csvexporter_p.h"

#include "data/aggregatemodel.h"
#include "data/datacollectionmodel.h"
#include "data/dataroles.h"
#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "data/platewelldata.h"
#include "logging.h"
#include "ostrelcontext.h"
#include "persistence/csvdialect.h"
#include "persistence/persistenceerrors.h"
#include "serialization/factories.h"
#include "workflows/autoexportfile.h"
#include "workspace/workspace.h"

#include <QFileInfo>
#include <QTextStream>

#include <cmath>

using csvexport::LineFeed;
using csvexport::SectionEnd;

int decimalsForUnit(Measurement::Unit unit)
{
    return unit == Measurement::OD ? 3 : 0;
}

QSharedPointer<Plate> copyPlate(QSharedPointer<const Workspace> workspace)
{
    // A missing workspace, plate list or first plate each yield a null copy, which write() reports
    // as success with nothing written.
    const auto plates = workspace ? workspace->plates() : nullptr;
    const auto source = plates ? plates->first() : nullptr;
    if (!source) {
        return {};
    }
    auto copy = new_shared<Plate>();
    if (const auto layout = source->layout()) {
        copy->setLayout(layout->clone());
    }
    const QStringList names = source->slotNames();
    // Slots must be started on the copy before measurementsForSlot() returns their lists; a slot
    // whose list is missing on either side is skipped.
    copy->startMeasurementsForSlots(names);
    for (const QString& name : names) {
        const auto from = source->measurementsForSlot(name);
        const auto to = copy->measurementsForSlot(name);
        if (!from || !to) {
            continue;
        }
        for (const auto& measurement : from->measurements()) {
            to->append(measurement);
        }
        to->setStartTime(from->startTime());
    }
    // The copy's data reduction is bound to the copy and to the workspace's data models before the
    // source's current measurement index is applied.
    copy->dataReduction()->setPlate(copy);
    copy->dataReduction()->setSource(workspace->dataModels());
    copy->setCurrentMeasurementIndex(source->currentMeasurementIndex());
    return copy;
}

std::optional<QSharedPointer<Workspace>> CsvExporter::read(const QString& path,
                                                           Serializeable::ContentFlags flags)
{
    Q_UNUSED(flags)
    qCWarning(LogCApp) << "CsvExporter cannot read files, only write.";
    // The error names the suffix in lower case, so data.CSV is reported as "csv".
    setError(qel::persistence::errorText(qel::persistence::ErrorUnsupportedFileType)
                 .arg(QFileInfo(path).suffix().toLower()));
    return std::nullopt;
}

bool CsvExporter::write(const QString& path, QSharedPointer<const Workspace> workspace,
                        Serializeable::ContentFlags flags)
{
    Q_UNUSED(flags)
    if (!workspace) {
        qCCritical(LogCApp) << "Workspace is nullptr";
        return false;
    }
    const auto plate = copyPlate(workspace);
    if (!plate) {
        qCWarning(LogCApp) << "CSV export: the workspace has no plate, nothing to write.";
        return true;
    }
    const QStringList slotNames = plate->slotNames();
    if (slotNames.size() > 1) {
        qCInfo(LogCApp) << "Measurements for multiple slots detected. Creating CSV files for each of them.";
    }
    // The slot name goes just before the dot of the complete suffix. For "run.tar.csv" the suffix
    // "tar.csv" starts at 4, so insertAt is 3 and slot "A" gives "runA.tar.csv".
    const int insertAt = path.lastIndexOf(QFileInfo(path).completeSuffix()) - 1;
    for (const QString& slotName : slotNames) {
        // Setting the slot on the copy chooses which measurements the writers below read.
        plate->setCurrentMeasurementSlot(slotName);
        QString fileName = path;
        if (slotNames.size() > 1) {
            // Slot names come from workspace files: they may name a file, never another folder.
            fileName.insert(qMax(insertAt, 0), AutoExportFile::safeComponent(slotName));
        }
        if (!writeSlotFile(fileName, workspace, *plate)) {
            return false;
        }
    }
    return true;
}

QString CsvExporter::measuredValueText(const CsvDialect& dialect, const QVariant& value, const QVariant& unit)
{
    const double x = value.toDouble();
    if (std::isnan(x)) {
        return QString();
    }
    if (std::isinf(x)) {
        return x > 0 ? QStringLiteral("infinity") : QStringLiteral("-infinity");
    }
    // A unit symbol ("OD") converts through the measurement's registered conversion.
    const auto measuredUnit =
        unit.canConvert<Measurement::Unit>() ? unit.value<Measurement::Unit>() : Measurement::None;
    return dialect.number(x, 'f', decimalsForUnit(measuredUnit));
}

bool CsvExporter::writeSlotFile(const QString& fileName, const QSharedPointer<const Workspace>& workspace,
                                const Plate& plate)
{
    const CsvDialect dialect = CsvDialect::fromOptions(OstrelContext::instance()->csvOptions());
    const QChar delimiter = dialect.delimiter();
    QString text;
    QTextStream stream(&text);

    // A kinetic workspace gets a time-by-well table of every measurement; any other workflow gets
    // one matrix of the values the layout shows per well.
    if (workspace->workflowType() == Workspace::Kinetic) {
        writePlateTable(stream, plate, delimiter, [&dialect](const QModelIndex& index) {
            return measuredValueText(dialect, index.data(MeasurementModel::MeasuredQuantityRole),
                                     index.data(MeasurementModel::MeasuredUnitRole));
        });
    } else {
        // The values the result view shows, well by well.
        const auto layout = plate.layout();
        writePlateMatrix(stream, plate, delimiter, [&dialect, layout](const QModelIndex& index) {
            return measuredValueText(dialect, layout->shownQuantity(index.row()),
                                     index.data(DataRoles::MeasuredUnitRole));
        });
    }
    // A second matrix always follows, holding each well's long name, guarded because names are
    // user text.
    writePlateMatrix(stream, plate, delimiter, [](const QModelIndex& index) {
        return CsvDialect::guardFormula(index.data(DataRoles::LongNameRole).toString());
    });
    writeTables(stream, *workspace, dialect);
    writeProtocol(stream, *workspace, dialect);
    writeEvaluationFitting(stream, *workspace, plate, dialect);
    // This SectionEnd closes the protocol and fitting lines, which write none of their own, before
    // the validation sections.
    stream << SectionEnd;
    writeAssayValidationResultTable(stream, workspace, delimiter);
    stream.flush();
    // The text goes out as UTF-8 without a byte order mark; the file is replaced only when
    // all of it was written.
    return writeFile(text.toUtf8(), fileName);
}

void CsvExporter::writePlateMatrix(QTextStream& stream, const Plate& plate, const QChar& delimiter,
                                   CellFunction cell) const
{
    const auto layout = plate.layout();
    if (layout) {
        const int rows = layout->rows();
        const int columns = layout->columns();
        const auto model = layout->model();
        // The header line starts with an empty field above the row names, hence a delimiter before
        // each column name.
        for (int c = 0; c < columns; ++c) {
            stream << delimiter << CsvDialect::field(layout->columnName(c), delimiter);
        }
        stream << LineFeed;
        for (int r = 0; r < rows; ++r) {
            stream << CsvDialect::field(layout->rowName(r), delimiter);
            for (int c = 0; c < columns; ++c) {
                // Wells are numbered row-major: on a 12-column plate, row 1 column 2 (B3) is model
                // row 2 + 1*12 = 14.
                stream << delimiter << CsvDialect::field(cell(model->index(c + r * columns, 0)), delimiter);
            }
            stream << LineFeed;
        }
    }
    // SectionEnd is written even without a layout, so later sections keep their spacing.
    stream << SectionEnd;
}

void CsvExporter::writePlateTable(QTextStream& stream, const Plate& plate, const QChar& delimiter,
                                  CellFunction cell) const
{
    const auto layout = plate.layout();
    const auto measurements = plate.measurements();
    if (layout && measurements) {
        const int wells = layout->rows() * layout->columns();
        for (int i = 0; i < wells; ++i) {
            stream << delimiter << CsvDialect::field(layout->wellCoord(i), delimiter);
        }
        stream << LineFeed;
        for (int j = 0; j < measurements->rowCount(); ++j) {
            // The time delta is taken as minutes and written as whole seconds by llround: 2.51
            // minutes is 150.6 s, written as 151.
            const double minutes =
                measurements->data(measurements->index(j, 0), MeasurementModel::TimeDeltaRole).toDouble();
            stream << QString::number(std::llround(minutes * 60.0));
            for (int i = 0; i < wells; ++i) {
                // Measurement j is model row j, and well i is its column i.
                stream << delimiter << CsvDialect::field(cell(measurements->index(j, i)), delimiter);
            }
            stream << LineFeed;
        }
    }
    stream << SectionEnd;
}
