/*
 * Declares the command-line options that shape the emulated reader, then checks their parsed
 * values and copies them into the emulator's model and the luminescence control. Every number is
 * validated before anything is written, so a bad option leaves the emulator and the control
 * untouched. The serial number and the announced page count are applied only when given; the other
 * options always overwrite their targets, with their defaults or an empty text.
 */
#include "emulatoroptions.h"

#include "luminescencehandlers.h"
#include "readeremulator.h"

#include <QCommandLineParser>

namespace qel {
namespace emulator {

namespace {
const QString SystemVersion = QStringLiteral("system-version");
const QString CapabilityPageSize = QStringLiteral("capability-page-size");
const QString UnaskedLog = QStringLiteral("unasked-log");
const QString Serial = QStringLiteral("serial");
const QString PreviewSequences = QStringLiteral("preview-sequences");
const QString PageCount = QStringLiteral("page-count");
} // namespace

void addReaderOptions(QCommandLineParser& parser)
{
    parser.addOptions({
        {SystemVersion,
         QStringLiteral("System version the reader reports (%1 is an older reader the host warns about).")
             .arg(ReaderModel::OldSystemVersion),
         QStringLiteral("version"), QString::number(ReaderModel::CurrentSystemVersion)},
        {CapabilityPageSize,
         QStringLiteral("Report ids per capability page, 1 to 29 (fewer spread the list over two pages)."),
         QStringLiteral("count"), QStringLiteral("29")},
        {UnaskedLog,
         QStringLiteral("Log message sent unasked after the first status answer of a connection."),
         QStringLiteral("text")},
        {Serial, QStringLiteral("Serial number field as the reader holds it, e.g. \"SN: K96-000123\"."),
         QStringLiteral("text")},
        {PreviewSequences, QStringLiteral("Preview page sequences before the results of a measurement."),
         QStringLiteral("count"), QStringLiteral("0")},
        {PageCount,
         QStringLiteral("Page count the final result pages announce, 0 to 255; the eight pages of a "
                        "plate are sent all the same."),
         QStringLiteral("count")},
    });
}

QString applyReaderOptions(QCommandLineParser const& parser, ReaderEmulator& emulator,
                           LuminescenceControl& luminescence)
{
    bool ok = false;
    // The default is ReaderModel::CurrentSystemVersion, so this fails only for a given value that
    // is not a whole non-negative number.
    uint const version = parser.value(SystemVersion).toUInt(&ok);
    if (!ok)
        return QStringLiteral("--%1 needs a whole number").arg(SystemVersion);
    int const pageSize = parser.value(CapabilityPageSize).toInt(&ok);
    if (!ok || pageSize < 1 || pageSize > 29)
        return QStringLiteral("--%1 needs a number from 1 to 29").arg(CapabilityPageSize);
    int const previews = parser.value(PreviewSequences).toInt(&ok);
    if (!ok || previews < 0 || previews > 100)
        return QStringLiteral("--%1 needs a number from 0 to 100").arg(PreviewSequences);

    // -1 marks the option as unset, so the control keeps its own announcedPageCount.
    int pageCount = -1;
    if (parser.isSet(PageCount)) {
        pageCount = parser.value(PageCount).toInt(&ok);
        if (!ok || pageCount < 0 || pageCount > 255)
            return QStringLiteral("--%1 needs a number from 0 to 255").arg(PageCount);
    }

    // The system version goes into the first entry of the model's versions.
    emulator.model().versions[0] = version;
    emulator.model().capabilityPageSize = pageSize;
    // Without the option this stores an empty text.
    emulator.model().unaskedLogMessage = parser.value(UnaskedLog).toUtf8();
    // Data field 3 receives the text exactly as given, prefix included.
    if (parser.isSet(Serial))
        emulator.setDataFieldValue(3, parser.value(Serial).toUtf8());
    luminescence.previewSequences = previews;
    // announcedPageCountTimes is left alone, so with its default of -1 every final sequence
    // announces this count.
    if (pageCount >= 0)
        luminescence.announcedPageCount = pageCount;
    return {};
}

} // namespace emulator
} // namespace qel
