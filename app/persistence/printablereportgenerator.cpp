/*
 * Builds the printable report behind report backends such as PdfExporter: an A4 document whose
 * header holds the application name and the current date and time. Its footer shows the page
 * number over the page count, and its body holds each section of a ReportSource in turn. A
 * workspace is wrapped in WorkspaceReportSource first, so both generateReport overloads end in the
 * same layout. Reading is refused: read() fails with the unsupported-file-type error for the
 * path's lowercased suffix.
 */
#include "persistence/printablereportgenerator.h"

#include "logging.h"
#include "persistence/persistenceerrors.h"
#include "persistence/workspacereportsource.h"
#include "report/applicationfonts.h"
#include "report/hlineelement.h"
#include "report/pageband.h"
#include "report/report.h"
#include "report/reportsource.h"
#include "report/tableelement.h"
#include "report/textelement.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

#include <utility>

using namespace qel::report;

namespace {
// Space after each section.
constexpr qreal SectionSpacing = 1.0; // mm

// Builds a text element in the given font, used for the header and footer texts in the band font.
TextElement textIn(const QString& text, const QFont& font)
{
    TextElement element(text);
    element.setFont(font);
    return element;
}
} // namespace

PrintableReportGenerator::PrintableReportGenerator(PersistenceHandler& handler, FontCollection fonts)
    : Persistor(handler)
    , m_fonts(std::move(fonts))
{
}

PrintableReportGenerator::~PrintableReportGenerator() = default;

std::optional<QSharedPointer<Workspace>> PrintableReportGenerator::read(const QString& path,
                                                                        Serializeable::ContentFlags flags)
{
    Q_UNUSED(flags)
    qCWarning(LogCApp) << "PrintableReportGenerator cannot read files, only write.";
    // The user sees the suffix in lower case, the same way the handler reports unknown file types.
    setError(qel::persistence::errorText(qel::persistence::ErrorUnsupportedFileType)
                 .arg(QFileInfo(path).suffix().toLower()));
    return std::nullopt;
}

std::unique_ptr<Report> PrintableReportGenerator::generateReport(QSharedPointer<const Workspace> workspace,
                                                                 Serializeable::ContentFlags flags) const
{
    // The flags are ignored; the report source alone decides what the report shows.
    Q_UNUSED(flags)
    return generateReport(WorkspaceReportSource(std::move(workspace)));
}

std::unique_ptr<Report> PrintableReportGenerator::generateReport(const ReportSource& source) const
{
    // Without a user interface nothing else loads the report fonts.
    ApplicationFonts::load();

    auto report = std::make_unique<Report>();
    report->setPageSize(QPageSize(QPageSize::A4));
    report->setDocumentName(source.documentName());
    report->setDefaultFont(m_fonts.font(FontCollection::Body));

    // The header is a borderless table of one row at full width, with the application name on the
    // left and the date on the right, followed by a horizontal line.
    const QFont bandFont = m_fonts.font(FontCollection::HeaderFooter);
    TableElement headerTable;
    headerTable.setWidth(100, TableElement::WidthUnit::Percent);
    headerTable.setBorder(0);
    headerTable.cell(0, 0).addElement(textIn(QCoreApplication::applicationName(), bandFont), Qt::AlignLeft);
    // The date and time are taken when the report is generated, in the current locale's long
    // format.
    headerTable.cell(0, 1).addElement(
        textIn(QLocale().toString(QDateTime::currentDateTime(), QLocale::LongFormat), bandFont),
        Qt::AlignRight);
    report->header().addElement(headerTable, Qt::AlignLeft);
    report->header().addElement(HLineElement(), Qt::AlignLeft);

    PageBand& footer = report->footer();
    // An empty text starts the centred footer line, and the page number, " / " and the page count
    // follow inline, e.g. "3 / 7".
    footer.addElement(textIn(QString(), bandFont), Qt::AlignHCenter | Qt::AlignVCenter);
    footer.addVariable(PageBand::PageNumber);
    footer.addInlineElement(textIn(QStringLiteral(" / "), bandFont));
    footer.addVariable(PageBand::PageCount);

    const int sections = source.sectionCount();
    for (int index = 0; index < sections; ++index) {
        source.printSection(index, *report, m_fonts);
        // The spacing goes after every section, including the last one.
        report->addVerticalSpacing(SectionSpacing);
    }
    return report;
}
