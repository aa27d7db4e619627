/*
 * Exercises report export in four areas: the font roles of FontCollection and the bundled faces
 * they resolve to, PdfExporter writing a TestSource's sections into PDF files, PrintExporter
 * driven through FakePrintBackend, and ItemGrabber's grabs of Qt Quick items and its bounded wait
 * for a signal. TestSource answers the exporter from a list of lambdas, each adding one section's
 * content to the report. FakePrintBackend shares a State with the test: the test sets the printer
 * and dialog answers before an export and reads the dialog count and offered pages afterwards.
 * initTestCase must run first, because the application name and version end up in each PDF's
 * header and Creator field and the fonts must be loaded.
 */
#include "pdftools.h"
#include "persistence/pdfexporter.h"
#include "persistence/persistencehandler.h"
#include "persistence/printexporter.h"
#include "report/applicationfonts.h"
#include "report/fontcollection.h"
#include "report/itemgrabber.h"
#include "report/printbackend.h"
#include "report/report.h"
#include "report/reportsource.h"
#include "report/tableelement.h"
#include "report/textelement.h"
#include "smalldisk.h"
#include "testtime.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPrinter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace qel::report;
using qel::test::SmallDisk;

namespace {
// Expected both in the PDF's Creator field, joined by a space, and at the start of each page's
// header.
const QString AppName = QStringLiteral("Kelvor 96 App");
const QString AppVersion = QStringLiteral("1.2.3");

// A workspace's report sections, written by the test.
class TestSource : public ReportSource
{
public:
    using Section = std::function<void(Report&, const FontCollection&)>;

    QString documentName() const override { return name; }
    int sectionCount() const override { return sections.size(); }
    // index is used with at(), so it must be below sectionCount(). Each call runs one lambda
    // against the caller's report and fonts.
    void printSection(int index, Report& report, const FontCollection& fonts) const override
    {
        sections.at(index)(report, fonts);
    }

    // A default-constructed source has this name and no sections, which is how the tests export an
    // empty workspace.
    QString name = QStringLiteral("Assay 1");
    QVector<Section> sections;
};

TestSource::Section textSection(const QString& text)
{
    // The text is captured by value, so the returned section stays usable after the argument is
    // gone. Each call adds one paragraph in the Heading font.
    return [text](Report& report, const FontCollection& fonts) {
        TextElement element(text);
        element.setFont(fonts.font(FontCollection::Heading));
        report.addElement(element);
    };
}

// Stands in for the system's printers and dialog; a confirmed dialog prints into a PDF file.
class FakePrintBackend : public PrintBackend
{
public:
    // hasPrinter decides whether a dialog may open, confirm is the dialog's answer and outputFile
    // is where a confirmed print goes. The backend writes dialogs and offeredPages for the test to
    // check.
    struct State
    {
        bool hasPrinter = true;
        bool confirm = false;
        QString outputFile;
        int dialogs = 0;
        int offeredPages = 0;
    };

    // Keeps a reference, so the State must outlive the backend. In print() it lives on the stack
    // while the exporter holds the backend.
    explicit FakePrintBackend(State& state)
        : m_state(state)
    {
    }
    bool hasPrinter() const override { return m_state.hasPrinter; }
    // Each call is counted and the page count the exporter passes in is recorded. The printer is
    // always pointed at outputFile as a PDF, but returning false acts as a cancelled dialog.
    bool execDialog(QPrinter& printer, int pageCount, QWidget*) override
    {
        ++m_state.dialogs;
        m_state.offeredPages = pageCount;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_state.outputFile);
        return m_state.confirm;
    }

private:
    State& m_state;
};
} // namespace

class TestReportExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fonts_data();
    void fonts();
    void reportFamiliesResolveToBundledFaces();
    void pdfOfEmptyWorkspace();
    void pdfHasSectionsInOrder();
    void pdfLongSectionContinues();
    void pdfIntoUnwritablePath();
    void print_data();
    void print();
    void grabWithoutShownWindowGivesNoImage();
    void grabShownItem();
    void boundedWait();

private:
    QTemporaryDir m_dir;
    // The exporters are backends of a handler; this one is only their owner of record.
    PersistenceHandler m_handler{QUrl(QStringLiteral("print:"))};
};

void TestReportExport::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QCoreApplication::setApplicationName(AppName);
    QCoreApplication::setApplicationVersion(AppVersion);
    // The bundled faces must be registered before any test resolves a report font.
    QVERIFY(ApplicationFonts::load());
    // The offscreen platform has no OpenGL.
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
}

void TestReportExport::fonts_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("family");
    QTest::addColumn<qreal>("pointSize");

    QTest::newRow("Title") << int(FontCollection::Title) << "Reader" << 12.0;
    QTest::newRow("Subtitle") << int(FontCollection::Subtitle) << "Reader" << 10.5;
    QTest::newRow("Heading") << int(FontCollection::Heading) << "Reader" << 9.0;
    QTest::newRow("Subheading") << int(FontCollection::Subheading) << "Reader" << 7.5;
    QTest::newRow("Body") << int(FontCollection::Body) << "Reader" << 7.5;
    QTest::newRow("Monospace") << int(FontCollection::Monospace) << "Fira Mono" << 7.5;
    QTest::newRow("HeaderFooter") << int(FontCollection::HeaderFooter) << "Reader" << 6.0;
    // A role number outside the ones above must give the default QFont family at three quarters of
    // its point size, so a 12 pt default would give 9 pt.
    QTest::newRow("unknown role") << 7 << QFont().family() << QFont().pointSizeF() * 0.75;
}

void TestReportExport::fonts()
{
    QFETCH(int, role);
    QFETCH(QString, family);
    QFETCH(qreal, pointSize);

    // The role number from the table is cast back to FontCollection::Role, and that includes the
    // unknown 7.
    const QFont font = FontCollection::reportFonts().font(FontCollection::Role(role));
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pointSizeF(), pointSize);
    // Every role, including the unknown one, must be upright and of normal weight.
    QVERIFY(!font.italic());
    QCOMPARE(font.weight(), int(QFont::Normal));
}

void TestReportExport::reportFamiliesResolveToBundledFaces()
{
    // The resources of the static library are in the program.
    QStringList files;
    QDirIterator it(ApplicationFonts::resourceFolder(), QDir::Files);
    while (it.hasNext()) {
        files << QFileInfo(it.next()).fileName();
    }
    // QDirIterator gives no set order, so the names are sorted before the comparison.
    files.sort();
    QCOMPARE(files, QStringList({"FiraMono-Regular.ttf", "Roboto-Regular.ttf", "reader-regular.ttf",
                                 "texgyreheros-bold.otf", "texgyreheros-bolditalic.otf",
                                 "texgyreheros-italic.otf", "texgyreheros-regular.otf"}));

    // Registers the file once more from its bytes and returns the family names it declares. An
    // unreadable file gives an empty list, so the contains checks below then fail.
    const auto familiesOf = [](const QString& file) {
        QFile font(ApplicationFonts::resourceFolder() + QLatin1Char('/') + file);
        if (!font.open(QIODevice::ReadOnly)) {
            return QStringList();
        }
        return QFontDatabase::applicationFontFamilies(
            QFontDatabase::addApplicationFontFromData(font.readAll()));
    };
    const FontCollection fonts = FontCollection::reportFonts();
    // QFontInfo reports the face actually matched, not the family asked for. These checks
    // therefore show that the report fonts resolve to the bundled files.
    const QFontInfo monospace(fonts.font(FontCollection::Monospace));
    QVERIFY(familiesOf(QStringLiteral("FiraMono-Regular.ttf")).contains(monospace.family()));
    // Monospace must be fixed pitch, and Body must not be.
    QVERIFY(monospace.fixedPitch());
    const QFontInfo body(fonts.font(FontCollection::Body));
    QVERIFY(familiesOf(QStringLiteral("reader-regular.ttf")).contains(body.family()));
    QVERIFY(!body.fixedPitch());
}

void TestReportExport::pdfOfEmptyWorkspace()
{
    const QString path = m_dir.filePath(QStringLiteral("empty.pdf"));
    PdfExporter exporter(m_handler, FontCollection::reportFonts());
    // A source without sections must still yield a PDF with one page of header and footer, and no
    // error text.
    QVERIFY(exporter.write(path, TestSource()));
    QVERIFY(exporter.error().isEmpty());

    QCOMPARE(pdftools::pageCount(path), 1);
    // 595 × 842 points is the A4 size.
    QCOMPARE(pdftools::info(path, QStringLiteral("Page size")), QStringLiteral("595 x 842 pts (A4)"));
    QCOMPARE(pdftools::info(path, QStringLiteral("Creator")), AppName + QLatin1Char(' ') + AppVersion);
    const QString meta = pdftools::metadata(path);
    // The XMP metadata must declare PDF/A-1b, that is part 1 with conformance level B.
    QVERIFY2(meta.contains(QStringLiteral("pdfaid:part=\"1\"")), qPrintable(meta));
    QVERIFY2(meta.contains(QStringLiteral("pdfaid:conformance=\"B\"")), qPrintable(meta));

    const QStringList lines = pdftools::pageTexts(path).value(0).split(QLatin1Char('\n'));
    // There are only two lines, the header and the footer, since there is no body.
    QCOMPARE(lines.size(), 2);
    // The header: the name, then the date in the locale's long format.
    const QString today = QLocale().toString(QDate::currentDate(), QLocale::LongFormat);
    // Uses startsWith because the header may continue after the date.
    QVERIFY2(lines.first().startsWith(AppName + QLatin1Char(' ') + today), qPrintable(lines.first()));
    QCOMPARE(lines.last(), QStringLiteral("1 / 1"));
}

void TestReportExport::pdfHasSectionsInOrder()
{
    TestSource source;
    source.sections = {textSection(QStringLiteral("Protocol")), textSection(QStringLiteral("Readout")),
                       [](Report& report, const FontCollection& fonts) {
                           textSection(QStringLiteral("Evaluation"))(report, fonts);
                           report.addPageBreak();
                       },
                       textSection(QStringLiteral("Validation"))};
    const QString path = m_dir.filePath(QStringLiteral("sections.pdf"));
    PdfExporter exporter(m_handler, FontCollection::reportFonts());
    QVERIFY(exporter.write(path, source));

    const QStringList pages = pdftools::pageTexts(path);
    QCOMPARE(pages.size(), 2);
    // section('\n', 1) drops the first line, which is the header with its date, and keeps the
    // rest, which ends with the footer.
    QCOMPARE(pages.at(0).section(QLatin1Char('\n'), 1),
             QStringLiteral("Protocol\nReadout\nEvaluation\n1 / 2"));
    QCOMPARE(pages.at(1).section(QLatin1Char('\n'), 1), QStringLiteral("Validation\n2 / 2"));
}

void TestReportExport::pdfLongSectionContinues()
{
    constexpr int Rows = 96;
    TestSource source;
    // A single section builds a one-column table. Its header row "Well" repeats on each page,
    // above 96 rows set in the larger Title font, and the test expects those rows to need more
    // than one page.
    source.sections = {[](Report& report, const FontCollection& fonts) {
        TableElement table;
        table.setHeaderRowCount(1);
        table.setWidth(100);
        table.setBorder(1.0);
        TextElement title(QStringLiteral("Well"));
        title.setFont(fonts.font(FontCollection::Subheading));
        table.cell(0, 0).addElement(title, Qt::AlignCenter);
        for (int row = 1; row <= Rows; ++row) {
            TextElement value(QStringLiteral("W%1").arg(row));
            value.setFont(fonts.font(FontCollection::Title));
            table.cell(row, 0).addElement(value, Qt::AlignCenter);
        }
        report.addElement(table);
    }};
    const QString path = m_dir.filePath(QStringLiteral("long.pdf"));
    PdfExporter exporter(m_handler, FontCollection::reportFonts());
    QVERIFY(exporter.write(path, source));

    const QStringList pages = pdftools::pageTexts(path);
    // The number of page texts read back and the PDF's page count must agree.
    QVERIFY(pages.size() >= 2);
    QCOMPARE(pdftools::pageCount(path), pages.size());
    QStringList wells;
    for (int page = 0; page < pages.size(); ++page) {
        const QStringList lines = pages.at(page).split(QLatin1Char('\n'));
        QVERIFY(lines.first().startsWith(AppName));
        QCOMPARE(lines.at(1), QStringLiteral("Well"));
        QCOMPARE(lines.last(), QStringLiteral("%1 / %2").arg(page + 1).arg(pages.size()));
        wells << lines.mid(2, lines.size() - 3);
    }
    // Together the pages must hold all 96 wells, from W1 to W96.
    QCOMPARE(wells.size(), Rows);
    QCOMPARE(wells.first(), QStringLiteral("W1"));
    QCOMPARE(wells.last(), QStringLiteral("W%1").arg(Rows));
}

void TestReportExport::pdfIntoUnwritablePath()
{
    PdfExporter exporter(m_handler, FontCollection::reportFonts());
    // The folder for the file does not exist, so write must return false.
    QVERIFY(!exporter.write(m_dir.filePath(QStringLiteral("missing/folder/report.pdf")), TestSource()));
    // The message names the missing folder rather than the file, with the path as it stands and no
    // native separators.
    QCOMPARE(exporter.error(), QStringLiteral("The folder %1 does not exist.")
                                   .arg(m_dir.filePath(QStringLiteral("missing/folder"))));
}

void TestReportExport::print_data()
{
    QTest::addColumn<bool>("hasPrinter");
    QTest::addColumn<bool>("confirm");
    // Where the dialog's print to a file goes: "" a writable folder, "missing" a folder that
    // is not there, "full" a full disk.
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("success");
    // %1: the folder printed into.
    QTest::addColumn<QString>("error");
    // How often execDialog must have been called.
    QTest::addColumn<int>("dialogs");

    // Without a printer the dialog never opens, and the export fails with a request to connect
    // one.
    QTest::newRow("no printer: no dialog")
        << false << true << "" << false << "No printer found. Please connect a printer." << 0;
    // Cancelling is the user's choice: no failure, no message.
    QTest::newRow("cancelled dialog") << true << false << "" << true << QString() << 1;
    QTest::newRow("confirmed dialog prints") << true << true << "" << true << QString() << 1;
    // The dialog is confirmed, but its file lies in a folder that was never created.
    QTest::newRow("printing into a missing folder")
        << true << true << "missing" << false << "The folder %1 does not exist." << 1;
    QTest::newRow("printing onto a full disk")
        << true << true << "full" << false << "There is not enough space on the disk in the folder %1." << 1;
}

void TestReportExport::print()
{
    QFETCH(bool, hasPrinter);
    QFETCH(bool, confirm);
    QFETCH(QString, place);
    QFETCH(bool, success);
    QFETCH(QString, error);
    QFETCH(int, dialogs);

    // Unless the row wants the folder missing, it is created first, so only the "missing" row
    // lacks it.
    QString folder = m_dir.filePath(QStringLiteral("printed"));
    if (place == QLatin1String("missing")) {
        folder = m_dir.filePath(QStringLiteral("missing/folder"));
    } else {
        QVERIFY(QDir().mkpath(folder));
    }
    std::unique_ptr<SmallDisk> disk;
    // The "full" row needs a small mounted disk that is then filled. Where SmallDisk::available()
    // says no, the row is skipped rather than failed.
    if (place == QLatin1String("full")) {
        if (!SmallDisk::available()) {
            QSKIP(SmallDisk::Unavailable);
        }
        folder = m_dir.filePath(QStringLiteral("disk"));
        disk = std::make_unique<SmallDisk>(folder, 1024 * 1024);
        QVERIFY(disk->isMounted());
        QVERIFY(disk->fill());
    }
    FakePrintBackend::State state;
    state.hasPrinter = hasPrinter;
    state.confirm = confirm;
    // Putting the data tag in the file name keeps the rows from writing the same file.
    state.outputFile = QDir(folder).filePath(QStringLiteral("printed-%1.pdf").arg(QTest::currentDataTag()));
    TestSource source;
    source.sections = {textSection(QStringLiteral("Printed")),
                       [](Report& report, const FontCollection&) { report.addPageBreak(); },
                       textSection(QStringLiteral("Second page"))};
    // The backend is handed over as a unique_ptr, while state stays here for the checks below.
    PrintExporter exporter(m_handler, FontCollection::reportFonts(),
                           std::make_unique<FakePrintBackend>(state));

    // The path is empty because the print exporter writes wherever the fake dialog set the
    // printer.
    QCOMPARE(exporter.write(QString(), source), success);
    // Only messages containing %1 get the folder, written with native separators. Empty
    // expectations are compared unchanged.
    QCOMPARE(exporter.error(), error.isEmpty() ? error : error.arg(QDir::toNativeSeparators(folder)));
    QCOMPARE(state.dialogs, dialogs);
    if (disk) {
        // No cut file is left; with the space back the same print is whole.
        QCOMPARE(qel::test::filesBelow(folder), QStringList{QStringLiteral(".filler")});
        disk->free();
        QVERIFY2(exporter.write(QString(), source), qPrintable(exporter.error()));
    }
    // A file is expected when a printer exists, the dialog is confirmed and the folder is
    // writable, either from the start or after the disk is freed. The missing folder never gets
    // one.
    const bool printed = confirm && hasPrinter && (place.isEmpty() || disk);
    QCOMPARE(QFileInfo::exists(state.outputFile), printed);
    if (printed) {
        // The exporter offered 2 pages because the middle section's page break splits the two text
        // sections.
        QCOMPARE(state.offeredPages, 2);
        const QStringList pages = pdftools::pageTexts(state.outputFile);
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages.at(0).contains(QStringLiteral("Printed\n1 / 2")));
        QVERIFY(pages.at(1).contains(QStringLiteral("Second page\n2 / 2")));
    }
}

void TestReportExport::grabWithoutShownWindowGivesNoImage()
{
    // Three grabs must each give a null image: an item in no window, an item in a window that is
    // never shown, and no item at all.
    QQuickItem orphan;
    orphan.setSize(QSizeF(40, 30));
    QVERIFY(ItemGrabber::grab(&orphan, QSize(80, 60)).isNull());

    QQuickWindow hidden;
    QQuickItem inHidden(hidden.contentItem());
    inHidden.setSize(QSizeF(40, 30));
    QVERIFY(ItemGrabber::grab(&inHidden, QSize(80, 60)).isNull());

    QVERIFY(ItemGrabber::grab(nullptr, QSize(80, 60)).isNull());
}

void TestReportExport::grabShownItem()
{
    QQuickWindow window;
    window.setColor(Qt::white);
    window.resize(100, 100);
    QQuickItem item(window.contentItem());
    item.setSize(QSizeF(40, 30));
    window.show();
    // The window must be exposed before a grab can render anything.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The 40 × 30 item is asked for at 80 × 60, so the grab must return the requested size, not
    // the item's own size.
    const QImage image = ItemGrabber::grab(&item, QSize(80, 60));
    if (image.isNull()) {
        // Only when this platform renders no Qt Quick scene at all; the grab then must not hang.
        QSKIP("No scene graph rendering on this platform");
    }
    QCOMPARE(image.size(), QSize(80, 60));
}

void TestReportExport::boundedWait()
{
    QTimer never;
    // The timer is never started, so timeout never fires and the wait must give up after 20 ms
    // with false.
    QVERIFY(!ItemGrabber::waitForSignal(&never, &QTimer::timeout, std::chrono::milliseconds(20)));

    QTimer soon;
    soon.setSingleShot(true);
    // A 0 ms single-shot timer fires only when events are processed. A true result therefore shows
    // that waitForSignal processes events while it waits.
    soon.start(0);
    QVERIFY(ItemGrabber::waitForSignal(&soon, &QTimer::timeout, qel::test::waitBoundDuration()));
}

QTEST_MAIN(TestReportExport)
#include "tst_reportexport.moc"
