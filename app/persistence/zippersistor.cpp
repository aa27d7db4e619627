/*
 * Builds a workspace from a folder holding a legacy meta.json and, optionally, a logo.png: the
 * meta record is read under a size cap and parsed, then a protocol header, an Oramix96 workflow,
 * an evaluation with its standards and well assignments, the readings when asked for, and a plate
 * collection are appended to the new workspace in that order. Anything in the record that cannot
 * be used is logged and its dotted path (or file name) collected in one list, which becomes the
 * reader's warning. Only a missing folder, an unreadable meta.json or an empty or unparsable
 * record fails the read. Writing is refused.
 */
#include "persistence/zippersistor.h"

#include "curves/standardcurve.h"
#include "data/datacollectionmodel.h"
#include "data/dataroles.h"
#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "data/platewelldata.h"
#include "evaluation/evaluation.h"
#include "logging.h"
#include "persistence/regularfile.h"
#include "serialization/factories.h"
#include "serialization/storednumber.h"
#include "workflows/oramix96workflow.h"
#include "workflows/platecollection.h"
#include "workflows/protocolheader.h"
#include "workspace/jsonutil.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>

namespace {

QString textAt(const QJsonObject& meta, const char* path)
{
    // The path is dotted into nested keys; a missing or non-string value gives an empty string.
    return jsonutil::findValue(meta, QLatin1String(path)).toString();
}

QJsonArray arrayAt(const QJsonObject& meta, const char* path)
{
    return jsonutil::findValue(meta, QLatin1String(path)).toArray();
}

// A missing or unknown method falls back to the empty template rather than failing the import.
Workspace::EvaluationTemplate templateOf(const QString& method)
{
    if (method == QLatin1String("Qualitative")) {
        return Workspace::QualitativeTemplate;
    }
    if (method == QLatin1String("Quantitative")) {
        return Workspace::QuantitativeTemplate;
    }
    return Workspace::EmptyTemplate;
}

void importStandards(const QJsonObject& meta, StandardCurve& curve, QStringList& leftOut)
{
    const auto standards = curve.standardsModel();
    if (!standards) {
        return;
    }
    const QJsonArray values = arrayAt(meta, "protocol.standardValues");
    // A plate holds no more standards than it has wells.
    const int count = qMin(values.size(), ZipPersistor::WellCount);
    if (values.size() > count) {
        qCWarning(LogCApp) << "Legacy import: leaving out" << values.size() - count << "standards past the"
                           << count << "th";
        leftOut << QStringLiteral("protocol.standardValues (%1 past the %2th)")
                       .arg(values.size() - count)
                       .arg(count);
    }
    if (count > 1) {
        // Inserting count - 1 rows yields count rows for a table that starts with one; a table
        // with more rows is never shrunk.
        standards->insertRows(0, count - 1);
    }
    // A standards table that started without its first row still gets a row per value.
    while (standards->rowCount() < count) {
        standards->appendOneRow();
    }
    const QString unit = textAt(meta, "protocol.standardUnit");
    for (int i = 0; i < count; ++i) {
        const QModelIndex index = standards->index(i, 0);
        // The unit goes on every row, including rows whose value is refused below.
        standards->setData(index, unit, DataRoles::ConcentrationUnitRole);
        if (!values.at(i).isDouble()) {
            // The standard keeps its row, without a concentration, as one not yet typed in.
            qCWarning(LogCApp) << "Legacy import: standard" << i + 1 << "has no number, left out.";
            leftOut << QStringLiteral("protocol.standardValues.%1").arg(i);
            continue;
        }
        standards->setData(index, values.at(i).toDouble(), DataRoles::KnownConcentrationRole);
    }

    // An unrecognised or missing curve name leaves the curve's fitting mode as it was.
    const QString mode = textAt(meta, "protocol.evaluation.EVALUATION_CURVE");
    if (mode == QLatin1String("Linear Regression")) {
        curve.setFittingMode(StandardCurve::LinearRegression);
    } else if (mode == QLatin1String("Point-to-Point")) {
        curve.setFittingMode(StandardCurve::PointToPoint);
    } else if (mode == QLatin1String("4-Parameter Regression")) {
        curve.setFittingMode(StandardCurve::FourPLRegression);
    }
}

void importWellAssignments(const QJsonObject& meta, const QSharedPointer<Workspace>& workspace,
                           const Evaluation& evaluation, QStringList& leftOut)
{
    const auto plate = evaluation.plate();
    const auto layout = plate ? plate->layout() : nullptr;
    if (!layout) {
        return;
    }
    const auto curve = evaluation.standardCurve();
    const auto dataModels = workspace->dataModels();
    const auto label = [&dataModels](DataRoles::LabelRole role) {
        return dataModels ? dataModels->oneLabelByRole(role) : QSharedPointer<DataModel>();
    };
    // Assignments are capped both by the layout's size and by WellCount.
    const int wells = qMin(layout->rows() * layout->columns(), ZipPersistor::WellCount);
    const QJsonArray entries = arrayAt(meta, "protocol.wellAssignmentTemplate");

    // The bulk update is finished after the loop even when it stops early at the first well
    // outside the plate.
    layout->beginBulkUpdate();
    // Each entry is split before the bounds check, but only entries inside the plate are used; the
    // first one outside it ends the loop and names all remaining entries at once.
    for (int well = 0; well < entries.size(); ++well) {
        const auto entry = ZipPersistor::splitWellAssignment(entries.at(well).toString());
        if (well >= wells) {
            qCWarning(LogCApp) << "Legacy import: well assignment" << well + 1 << "lies outside the plate.";
            leftOut << QStringLiteral("protocol.wellAssignmentTemplate (%1 past the %2th)")
                           .arg(entries.size() - wells)
                           .arg(wells);
            break;
        }
        const QString& kind = entry.kind;
        if (kind == QLatin1String("BLANK")) {
            // Blanks and controls always take row 0 of their model, so a number after them, as in
            // "BLANK_3", is ignored.
            layout->assign(well, evaluation.blanksModel(), 0);
        } else if (kind == QLatin1String("POSITIVE")) {
            layout->assign(well, label(DataRoles::PositiveControlLabelRole), 0);
        } else if (kind == QLatin1String("NEGATIVE")) {
            layout->assign(well, label(DataRoles::NegativeControlLabelRole), 0);
        } else if (kind == QLatin1String("CUTOFF")) {
            layout->assign(well, label(DataRoles::CutOffControlLabelRole), 0);
        } else if (!entry.numbered) {
            continue;
        } else if (entry.number < 1 || entry.number > ZipPersistor::WellCount) {
            // Standard and sample numbers count from 1, and a plate holds no more of them than
            // it has wells; anything else would address a row before the table or grow it
            // without bound.
            qCWarning(LogCApp).noquote() << "Legacy import: skipping the well assignment"
                                         << entries.at(well).toString().left(64) << "of well" << well + 1;
            leftOut << QStringLiteral("protocol.wellAssignmentTemplate.%1").arg(well);
        } else if (kind == QLatin1String("STANDARD")) {
            layout->assign(well, curve ? curve->standardsModel() : nullptr, entry.number - 1);
        } else if (const auto samples = evaluation.samplesModel()) {
            while (samples->rowCount() < entry.number) {
                samples->appendOneRow();
            }
            if (!kind.isEmpty()) {
                samples->setData(samples->index(entry.number - 1, 0), kind, DataRoles::LongNameRole);
            }
            layout->assign(well, samples, entry.number - 1);
        }
    }
    layout->finishBulkUpdate();
}

void importReadings(const QJsonObject& meta, const QSharedPointer<Workspace>& workspace, QStringList& leftOut)
{
    // Only the workspace's first plate receives the readings.
    const auto plate = workspace->plates() ? workspace->plates()->first() : nullptr;
    const QJsonArray readings = arrayAt(meta, "assay.readouts.0.readings");
    if (!plate) {
        qCWarning(LogCApp) << "Legacy import: the workspace has no plate for the readings.";
        leftOut << QStringLiteral("assay.readouts.0.readings");
        return;
    }
    // Readings past WellCount are named here, once; readingsInRowOrder only logs them.
    if (readings.size() > ZipPersistor::WellCount) {
        leftOut << QStringLiteral("assay.readouts.0.readings (%1 past the %2th)")
                       .arg(readings.size() - ZipPersistor::WellCount)
                       .arg(ZipPersistor::WellCount);
    }
    const auto measurement = new_shared<Measurement>(ZipPersistor::readingsInRowOrder(readings, &leftOut),
                                                     QDateTime(), Measurement::Absorbance, Measurement::Auto);
    plate->measurements()->append(measurement);
    // The new measurement, appended last, becomes the plate's current one.
    plate->setCurrentMeasurementIndex(plate->measurements()->rowCount() - 1);
}

// The logo beside the meta record: none when there is no file; a file that is no regular
// file, is too large or is no readable image is left out and named.
QImage readLogo(const QString& path, QStringList& leftOut)
{
    // A dangling link still counts as present, so it is refused and named below instead of being
    // treated as no logo.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        return {};
    }
    const QString name = QFileInfo(path).fileName();
    QFile file;
    if (!qel::persistence::openRegularFile(path, file)) {
        leftOut << name;
        return {};
    }
    // The file size is checked before any image data is read.
    if (file.size() > ZipPersistor::MaximumLogoSize) {
        qCWarning(LogCApp) << "Legacy import: the logo is too large, left out:" << file.size() << "bytes";
        leftOut << name;
        return {};
    }
    QImageReader reader(&file);
    const QSize size = reader.size();
    // The reader's size comes before decoding; width × height is taken in 64 bits because a
    // product such as 100000 × 100000 would overflow an int.
    if (!size.isValid() || qint64(size.width()) * size.height() > ZipPersistor::MaximumLogoPixels) {
        qCWarning(LogCApp) << "Legacy import: the logo is no image of a size we read, left out:" << size;
        leftOut << name;
        return {};
    }
    const QImage image = reader.read();
    // A failed decode still returns the null image, which the caller sets as an empty logo.
    if (image.isNull()) {
        qCWarning(LogCApp).noquote() << "Legacy import: the logo is no image, left out:"
                                     << reader.errorString();
        leftOut << name;
    }
    return image;
}

// A stored wavelength, or 0 (none) for anything no reader could measure at.
int wavelengthAt(const QJsonObject& meta, const char* path, QStringList& leftOut)
{
    const QJsonValue value = jsonutil::findValue(meta, QLatin1String(path));
    // A missing or null value means no wavelength and is not reported as left out.
    if (value.isUndefined() || value.isNull()) {
        return 0;
    }
    // Values wholeNumber rejects within the bounds -1 to MaximumWavelength are named and stored as
    // 0.
    const auto wavelength = storednumber::wholeNumber(value, -1, Oramix96Workflow::MaximumWavelength);
    if (!wavelength) {
        qCWarning(LogCApp) << "Legacy import: no wavelength, left out:" << path;
        leftOut << QLatin1String(path);
    }
    return wavelength.value_or(0);
}

} // namespace

// Splits at the last underscore: "STANDARD_3" gives kind "STANDARD" and number 3, "A_B_7" gives
// kind "A_B" and number 7, and a name without an underscore is the kind alone, unnumbered. A
// suffix that is not a decimal integer, as in "NEG_x" or "X_", still marks the entry numbered but
// with number 0, which importWellAssignments refuses as out of range.
ZipPersistor::WellAssignment ZipPersistor::splitWellAssignment(const QString& entry)
{
    WellAssignment result;
    const int separator = entry.lastIndexOf(QLatin1Char('_'));
    if (separator < 0) {
        result.kind = entry;
        return result;
    }
    result.kind = entry.left(separator);
    result.numbered = true;
    bool ok = false;
    const int number = entry.mid(separator + 1).toInt(&ok, 10);
    result.number = ok ? number : 0;
    return result;
}

// The stored readings run column by column and are returned row by row, always WellCount values
// long; a missing or non-numeric reading stays 0.
QList<double> ZipPersistor::readingsInRowOrder(const QJsonArray& readings, QStringList* leftOut)
{
    std::array<double, WellCount> stored{};
    const int count = qMin(readings.size(), WellCount);
    if (readings.size() > WellCount) {
        qCWarning(LogCApp) << "Legacy import: leaving out" << readings.size() - WellCount
                           << "readings past the 96th.";
    }
    for (int i = 0; i < count; ++i) {
        const QJsonValue reading = readings.at(i);
        if (!reading.isDouble()) {
            qCWarning(LogCApp) << "Legacy import: reading" << i + 1 << "is no number, left out.";
            if (leftOut) {
                leftOut->append(QStringLiteral("assay.readouts.0.readings.%1").arg(i));
            }
            continue;
        }
        stored[size_t(i)] = reading.toDouble();
    }
    QList<double> values;
    values.reserve(WellCount);
    // Output index j is row j / ColumnCount, column j % ColumnCount, taken from stored index
    // column × RowCount + row: j = 1 reads stored[RowCount], j = ColumnCount reads stored[1]. The
    // index stays below WellCount only while WellCount equals RowCount × ColumnCount.
    for (int j = 0; j < WellCount; ++j) {
        values.append(stored[size_t((j % ColumnCount) * RowCount + j / ColumnCount)]);
    }
    return values;
}

// path names a folder, not an archive; the workspace is returned even when parts were left out,
// with those parts listed in the warning.
std::optional<QSharedPointer<Workspace>> ZipPersistor::read(const QString& path,
                                                            Serializeable::ContentFlags flags)
{
    const QDir folder(path);
    if (path.isEmpty() || !folder.exists()) {
        return std::nullopt;
    }
    const auto data = readFile(folder.filePath(QStringLiteral("meta.json")), MaximumMetaSize);
    if (!data) {
        return std::nullopt;
    }
    // Invalid JSON or a top-level array yields an empty object and so fails the read like an empty
    // record.
    const QJsonObject meta = QJsonDocument::fromJson(*data).object();
    if (meta.isEmpty()) {
        return std::nullopt;
    }

    QStringList leftOut;
    auto workspace = new_shared<Workspace>();
    workspace->setName(textAt(meta, "assay.name"));

    if (const auto protocol = appendWorkspaceItem<ProtocolHeader>(workspace)) {
        protocol->setLogo(readLogo(folder.filePath(QStringLiteral("logo.png")), leftOut));
        protocol->setProtocolName(textAt(meta, "protocol.name"));
        protocol->setDescription(textAt(meta, "protocol.description"));
        protocol->setSupplier(textAt(meta, "protocol.supplier"));
    }
    if (const auto workflow = appendWorkspaceItem<Oramix96Workflow>(workspace)) {
        workflow->setSignalWavelengths({wavelengthAt(meta, "protocol.sampleWavelength", leftOut)});
        workflow->setReferenceWavelength(wavelengthAt(meta, "protocol.referenceWavelength", leftOut));
    }
    if (const auto evaluation = appendWorkspaceItem<Evaluation>(workspace)) {
        const auto evaluationTemplate = templateOf(textAt(meta, "protocol.evaluation.EVALUATION_METHOD"));
        evaluation->setTemplate(evaluationTemplate);
        const auto curve = evaluation->standardCurve();
        // Standards are imported only for the quantitative template and only when the evaluation
        // has a curve.
        if (evaluationTemplate == Workspace::QuantitativeTemplate && curve) {
            importStandards(meta, *curve, leftOut);
        }
        // Well assignments resolve their controls through the workspace's data models and their
        // standards and samples through this evaluation.
        importWellAssignments(meta, workspace, *evaluation, leftOut);
    }
    // Without the MeasurementData flag, the readings are skipped and are not reported as left out.
    if (flags.testFlag(Serializeable::MeasurementData)) {
        importReadings(meta, workspace, leftOut);
    }
    appendWorkspaceItem<PlateCollection>(workspace);
    if (!leftOut.isEmpty()) {
        // The warning is set only when something was left out, so a clean import sets none.
        setWarning(leftOutWarning(leftOut));
    }
    return workspace;
}

bool ZipPersistor::write(const QString& path, QSharedPointer<const Workspace> workspace,
                         Serializeable::ContentFlags flags)
{
    // Writes nothing whatever the arguments: it logs a critical message and returns false.
    Q_UNUSED(path)
    Q_UNUSED(workspace)
    Q_UNUSED(flags)
    qCCritical(LogCApp) << "ZipPersistor cannot write files.";
    return false;
}
