// Timestamps, automatic export and the plate table of SingleDeviceWorkflow.

#include "data/aggregatemodel.h"
#include "data/dataroles.h"
#include "data/plate.h"
#include "data/platewelldata.h"
#include "logging.h"
#include "persistence/persistencehandler.h"
#include "report/fontcollection.h"
#include "report/report.h"
#include "report/tableelement.h"
#include "report/textelement.h"
#include "workflows/autoexportfile.h"
#include "workflows/resultheader.h"
#include "workflows/singledeviceworkflow_p.h"

#include <QLocale>

#include <cmath>

// Reconstructs the series start by subtracting the elapsed whole seconds from the current time.
// For example, 90 s elapsed at 12:01:30 records a start of 12:00:00 and a finish of 12:01:30.
// Without a bound workspace or a ResultHeader nothing is recorded.
void SingleDeviceWorkflowPrivate::recordTimestamps()
{
    const auto bound = q->workspace();
    const auto header = bound ? bound->item<ResultHeader>() : QSharedPointer<ResultHeader>();
    if (!header) {
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    // duration_cast truncates the elapsed time, so 89.9 s counts as 89.
    const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(clock() - seriesStart).count();
    header->recordState(
        {{QStringLiteral(QT_TRID_NOOP("measurement-started")), now.addSecs(-elapsed).toString()},
         {QStringLiteral(QT_TRID_NOOP("measurement-finished")), now.toString()}});
}

QDateTime SingleDeviceWorkflow::readoutTime() const
{
    // With no series start recorded (resetWorkflow clears it), the readout is stamped with the
    // current time.
    if (!d->seriesStartTime.isValid()) {
        return QDateTime::currentDateTime();
    }
    using namespace std::chrono;
    // A scheduled kinetic readout with a positive interval takes its exact grid time: grid index 3
    // at 30 s gives 90 s. Any other readout takes its measured start offset, rounded to the
    // nearest second: 45.6 s gives 46.
    const qint64 offset = d->scheduledReadout && d->kineticInterval > 0
                              ? d->gridIndex * d->kineticInterval
                              : std::llround(duration<double>(d->measureStart - d->seriesStart).count());
    return d->seriesStartTime.addSecs(offset);
}

// Returns an empty string on success or when no workspace is bound. Otherwise it returns the
// reason, which skipped has already logged and appended to the workflow's log.
QString SingleDeviceWorkflowPrivate::exportAutoMeasurementResult()
{
    const auto bound = q->workspace();
    if (!bound) {
        return QString();
    }
    const auto skipped = [this](const QString& reason) {
        qCWarning(LogCApp).noquote() << "Automatic export failed:" << reason;
        q->appendLog(reason);
        return reason;
    };
    // The export only proceeds once settleData succeeds.
    if (!bound->settleData()) {
        // Never a file with the verdicts of an earlier readout; the measurements stay in the plate.
        return skipped(QStringLiteral("Automatic export skipped: the results could not be completed."));
    }
    QString error;
    // On failure baseName returns an empty name and fills error, which becomes the returned
    // reason.
    const QString base =
        AutoExportFile::baseName(autoExportDirectory, bound->name(), QDateTime::currentDateTime(), &error);
    if (base.isEmpty()) {
        // The measurements stay in the plate; only the files are not written.
        return skipped(error);
    }
    // The number of a taken name goes just before the file suffix: "<base> de (1).csv".
    const auto exportTo = [&](const QString& name, const QString& suffix, const QString& decimal) {
        // uniqueName returns an empty string when no free name is left, which is reported as a
        // skipped export.
        const QString file = AutoExportFile::uniqueName(name, suffix);
        if (file.isEmpty()) {
            return skipped(
                QStringLiteral("No free file name for the automatic export to \"%1%2\".").arg(name, suffix));
        }
        const QString failure = bound->exportFile(QUrl::fromLocalFile(file), decimal);
        // exportFile returns an empty string on success, so success passes through unlogged.
        return failure.isEmpty() ? failure : skipped(failure);
    };
    // The first file that is not written ends the export: what follows would go where it failed.
    QString failure;
    // The files go out in a fixed order: CSV with a point, German CSV with a comma and a " de"
    // name, then the assay file with the locale's decimal point.
    if (autoExportFlags.testFlag(SingleDeviceWorkflow::AE_Csv)) {
        failure = exportTo(base, QStringLiteral(".csv"), QStringLiteral("."));
    }
    if (failure.isEmpty() && autoExportFlags.testFlag(SingleDeviceWorkflow::AE_CsvDe)) {
        failure = exportTo(base + QStringLiteral(" de"), QStringLiteral(".csv"), QStringLiteral(","));
    }
    if (failure.isEmpty() && autoExportFlags.testFlag(SingleDeviceWorkflow::AE_Qelx)) {
        failure = exportTo(base, PersistenceHandler::FILE_EXT_ASSAY, QString(QLocale().decimalPoint()));
    }
    return failure;
}

// Adds the title as a heading, then a table bordered in black. Row 0 holds the column numbers and
// column 0 holds the row letters. Without a plate layout the table is added empty.
void SingleDeviceWorkflow::print(qel::report::Report& report, const FontCollection& fonts)
{
    using namespace qel::report;
    TextElement title(this->title());
    title.setFont(fonts.font(FontCollection::Heading));
    report.addElement(title, Qt::AlignLeft);
    report.addVerticalSpacing(0);

    TableElement table;
    table.setWidth(100, TableElement::WidthUnit::Percent);
    table.setBorder(1.0);
    table.setBorderBrush(QBrush(Qt::black, Qt::SolidPattern));
    table.setHeaderRowCount(1);
    table.setHeaderColumnCount(1);

    const auto currentPlate = plate();
    const auto layout = currentPlate ? currentPlate->layout() : QSharedPointer<PlateWellData>();
    if (layout) {
        const int rows = layout->rows();
        const int columns = layout->columns();
        const QFont headerFont = fonts.font(FontCollection::Subheading);
        const QFont valueFont = fonts.font(FontCollection::Monospace);
        for (int c = 1; c <= columns; ++c) {
            TextElement text(QString::number(c));
            text.setFont(headerFont);
            table.cell(0, c).addElement(text);
        }
        for (int r = 1; r <= rows; ++r) {
            // Row letters count from 'A': row 1 is A, row 8 is H.
            TextElement text(QString(QChar('A' + r - 1)));
            text.setFont(headerFont);
            table.cell(r, 0).addElement(text);
        }
        const auto model = layout->model();
        const QLocale locale;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                // The layout model is row-major. With 12 columns, the well at r=1, c=2 is model
                // row 14.
                const QModelIndex index = model->index(c + r * columns, 0);
                // Wells not assigned leave their cell blank.
                if (!model->data(index, DataRoles::AssignedRole).toBool()) {
                    continue;
                }
                const double value = layout->shownQuantity(index.row()).toDouble();
                // Values are shown with three decimals in the default locale, for example 0.125 or
                // 0,125.
                TextElement text(locale.toString(value, 'f', 3));
                text.setFont(valueFont);
                table.cell(r + 1, c + 1).addElement(text);
            }
        }
    }
    report.addElement(table, Qt::AlignLeft);
}
