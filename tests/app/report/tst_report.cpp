/*
 * Checks report layout end to end. Each test builds a Report from header, footer and body
 * elements, writes it to a PDF in a temporary directory through the pdftools helpers, and compares
 * the page count and the text read back from each page. Shared builders add the "page / pages"
 * footer and a long table whose header row repeats, and the pagination cases arrive from a data
 * table as Build lambdas. Image checks read the embedded image's resolution back from the PDF: at
 * 96 dpi, at the screen's own dpi, and in child runs of this executable with QT_FONT_DPI set. The
 * horizontal line check instead paints page 0 into an image and scans its pixels.
 */
#include "pdftools.h"
#include "report/hlineelement.h"
#include "report/imageelement.h"
#include "report/pageband.h"
#include "report/report.h"
#include "report/tableelement.h"
#include "report/textelement.h"

#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace qel::report;

namespace {
// The empty text opens a centred paragraph, so the page number, the " / " and the page count that
// follow stay on that one line, which the tests read back as, for example, "2 / 3".
void addPageFooter(Report& report)
{
    report.footer().addElement(TextElement(), Qt::AlignHCenter);
    report.footer().addVariable(PageBand::PageNumber);
    report.footer().addInlineElement(TextElement(QStringLiteral(" / ")));
    report.footer().addVariable(PageBand::PageCount);
}

// Row 0 becomes the header row that repeats on each page. Rows 1 to rows hold "RowN" and N times
// 1.5 with three decimals, right aligned, so row 3 reads "Row3" and "4.500".
void addLongTable(Report& report, int rows)
{
    TableElement table;
    table.setHeaderRowCount(1);
    table.setWidth(100);
    table.cell(0, 0).addElement(TextElement(QStringLiteral("Position")));
    table.cell(0, 1).addElement(TextElement(QStringLiteral("Reading")));
    for (int row = 1; row <= rows; ++row) {
        table.cell(row, 0).addElement(TextElement(QStringLiteral("Row%1").arg(row)));
        table.cell(row, 1).addElement(TextElement(QString::number(row * 1.5, 'f', 3)), Qt::AlignRight);
    }
    report.addElement(table);
}
} // namespace

class TestReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void emptyReportHasHeaderAndFooter();
    void pagination_data();
    void pagination();
    void longTableContinuesWithItsHeader();
    void imageTakesItsWidthInMillimetres();
    void imageWidthOnThisScreen();
    void imageWidthOnOtherScreens_data();
    void imageWidthOnOtherScreens();
    void horizontalLineSpansTheBody();

private:
    void checkImageWidth();
    QString pdfPath(const QString& name) const { return m_dir.filePath(name + QStringLiteral(".pdf")); }
    // Every PDF of the run goes here, and the directory and its files are removed when the test
    // object is destroyed.
    QTemporaryDir m_dir;
};

void TestReport::initTestCase()
{
    // A failure here stops the run before any test tries to write into the directory.
    QVERIFY(m_dir.isValid());
}

void TestReport::emptyReportHasHeaderAndFooter()
{
    // The body stays empty. The header's text line and the footer still make exactly one page, and
    // the rule adds no text, so the read-back holds only the header text and the footer.
    Report report;
    report.header().addElement(TextElement(QStringLiteral("Plate report")));
    report.header().addElement(HLineElement());
    addPageFooter(report);

    // numberOfPages comes from the layout alone, and the PDF's own count must agree with it.
    QCOMPARE(report.numberOfPages(), 1);
    const QString path = pdfPath(QStringLiteral("empty"));
    QVERIFY(pdftools::writePdf(report, path));
    QCOMPARE(pdftools::pageCount(path), 1);
    const QStringList pages = pdftools::pageTexts(path);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.first(), QStringLiteral("Plate report\n1 / 1"));
}

using Build = std::function<void(Report&)>;
// Lets a std::function travel through a QtTest data column.
Q_DECLARE_METATYPE(Build)

void TestReport::pagination_data()
{
    QTest::addColumn<Build>("build");
    // For each page, the words it must show and the words it must not show.
    QTest::addColumn<QStringList>("pageTexts");

    // Each Build adds only body content. pagination() has already set the footer, so each expected
    // page ends with its "n / N" line.
    QTest::newRow("page breaks") << Build([](Report& report) {
        report.addElement(TextElement(QStringLiteral("First")));
        report.addPageBreak();
        report.addElement(TextElement(QStringLiteral("Second")));
        report.addPageBreak();
        report.addElement(TextElement(QStringLiteral("Third")));
    })
                                 << QStringList{QStringLiteral("First\n1 / 3"),
                                                QStringLiteral("Second\n2 / 3"),
                                                QStringLiteral("Third\n3 / 3")};

    // The break after the last element must not leave an empty page, so the count stays at 1 / 1.
    QTest::newRow("trailing page break adds no page") << Build([](Report& report) {
        report.addElement(TextElement(QStringLiteral("Only")));
        report.addPageBreak();
    }) << QStringList{QStringLiteral("Only\n1 / 1")};

    // Three spacings of 100 mm add up to 300 mm, more than the height of an A4 page. "After" must
    // therefore move to page 2 while "Before" stays on page 1.
    QTest::newRow("vertical spacing in millimetres") << Build([](Report& report) {
        report.addElement(TextElement(QStringLiteral("Before")));
        for (int i = 0; i < 3; ++i) {
            report.addVerticalSpacing(100);
        }
        report.addElement(TextElement(QStringLiteral("After")));
    }) << QStringList{QStringLiteral("Before\n1 / 2"), QStringLiteral("After\n2 / 2")};

    // The inline element continues the preceding paragraph without a space, so the text reads back
    // as "LeftRight", and "Below" opens a new line.
    QTest::newRow("inline elements share a paragraph") << Build([](Report& report) {
        report.addElement(TextElement(QStringLiteral("Left")));
        report.addInlineElement(TextElement(QStringLiteral("Right")));
        report.addElement(TextElement(QStringLiteral("Below")));
    }) << QStringList{QStringLiteral("LeftRight\nBelow\n1 / 1")};

    // An empty table must not take a line of its own between "Title" and "End".
    QTest::newRow("table without cells prints nothing") << Build([](Report& report) {
        report.addElement(TextElement(QStringLiteral("Title")));
        report.addElement(TableElement());
        report.addElement(TextElement(QStringLiteral("End")));
    }) << QStringList{QStringLiteral("Title\nEnd\n1 / 1")};
}

void TestReport::pagination()
{
    QFETCH(Build, build);
    QFETCH(QStringList, pageTexts);

    Report report;
    // The footer goes in before build, so every page of every case carries its number.
    addPageFooter(report);
    build(report);

    QCOMPARE(report.numberOfPages(), pageTexts.size());
    // The data tag names the file with its spaces turned into underscores, so "page breaks" gives
    // page_breaks.pdf.
    const QString path = pdfPath(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), '_'));
    QVERIFY(pdftools::writePdf(report, path));
    QCOMPARE(pdftools::pageTexts(path), pageTexts);
}

void TestReport::longTableContinuesWithItsHeader()
{
    // 150 rows are enough to spill the table over at least three pages.
    constexpr int Rows = 150;
    Report report;
    report.header().addElement(TextElement(QStringLiteral("Header line")));
    addPageFooter(report);
    report.addElement(TextElement(QStringLiteral("Samples")));
    addLongTable(report, Rows);
    report.addElement(TextElement(QStringLiteral("After the table")));

    const int pages = report.numberOfPages();
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    const QString path = pdfPath(QStringLiteral("longtable"));
    QVERIFY(pdftools::writePdf(report, path));
    const QStringList texts = pdftools::pageTexts(path);
    QCOMPARE(texts.size(), pages);

    // Counts the rows seen across all pages. It starts at 1 because row 0 is the header.
    int nextRow = 1;
    for (int page = 0; page < pages; ++page) {
        const QStringList lines = texts.at(page).split(QLatin1Char('\n'));
        QCOMPARE(lines.first(), QStringLiteral("Header line"));
        QCOMPARE(lines.last(), QStringLiteral("%1 / %2").arg(page + 1).arg(pages));
        // The two header cells come back as one line separated by a space, and that line must
        // appear on every page, not just the first.
        QVERIFY2(lines.contains(QStringLiteral("Position Reading")), qPrintable(texts.at(page)));
        // Rows continue where the previous page stopped, none lost, none repeated.
        for (const QString& line : lines) {
            if (line.startsWith(QStringLiteral("Row"))) {
                // For row 7 this expects "Row7 10.500", the same text addLongTable wrote.
                QCOMPARE(line, QStringLiteral("Row%1 %2").arg(nextRow).arg(nextRow * 1.5, 0, 'f', 3));
                ++nextRow;
            }
        }
    }
    // nextRow ends at 151 only if all 150 rows were seen exactly once and in order.
    QCOMPARE(nextRow, Rows + 1);
    // The paragraph added after the table must land on the last page.
    QVERIFY(texts.last().contains(QStringLiteral("After the table")));
}

void TestReport::imageTakesItsWidthInMillimetres()
{
    // Runs under QtTest's 96 dpi layout.
    checkImageWidth();
}

// QtTest lays text out at 96 dpi whatever the screen; here the screen's own resolution counts,
// as in the program (the offscreen screen's, or what QT_FONT_DPI says).
void TestReport::imageWidthOnThisScreen()
{
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);
    // The guard sets the attribute back when this function returns, even after a failed check. The
    // tests that follow in this process then lay out at 96 dpi again.
    const auto restore = qScopeGuard([] { QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true); });
    checkImageWidth();
}

void TestReport::imageWidthOnOtherScreens_data()
{
    QTest::addColumn<QByteArray>("dpi");
    // Each row reruns imageWidthOnThisScreen in a child process at that dpi.
    QTest::newRow("72 dpi") << QByteArray("72");
    QTest::newRow("144 dpi") << QByteArray("144");
}

// The same check in a copy of this test run on a screen of another resolution.
void TestReport::imageWidthOnOtherScreens()
{
    QFETCH(QByteArray, dpi);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_FONT_DPI"), QString::fromLatin1(dpi));
    child.setProcessEnvironment(environment);
    // With the channels merged, the child's whole QtTest report, errors included, ends up in the
    // failure message below.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Passing only the function name makes the child run just that test under the changed dpi.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("imageWidthOnThisScreen")});
    // A child that does not finish in time fails this row instead of blocking the run.
    QVERIFY(child.waitForFinished(qel::test::scaled(240000)));
    const QByteArray output = child.readAll();
    // A failed check in the child gives a non-zero exit code, and its output then says which check
    // failed.
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
}

void TestReport::checkImageWidth()
{
    // The image's pixel size is fixed and its printed width is set to 136 mm. The resolution
    // pdfimages reports therefore shows how wide the image was laid out.
    QImage image(1400, 700, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    Report report;
    ImageElement element(image);
    element.setWidth(136);
    report.addElement(element, Qt::AlignCenter);
    const QString path = pdfPath(QStringLiteral("image"));
    QVERIFY(pdftools::writePdf(report, path));

    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    const QStringList lines =
        pdftools::run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).split(QLatin1Char('\n'));
    QVERIFY2(lines.size() >= 3, qPrintable(lines.join('\n')));
    const QStringList columns = lines.at(2).simplified().split(QLatin1Char(' '));
    QCOMPARE(columns.value(3).toInt(), 1400);
    QCOMPARE(columns.value(4).toInt(), 700);
    // 1400 pixels over 136 mm.
    const double expectedPpi = 1400 / (136 / 25.4);
    QVERIFY2(qAbs(columns.value(12).toDouble() - expectedPpi) < 2, qPrintable(lines.at(2)));
    // The y-ppi must match as well, which means the 700 px height was scaled by the same factor,
    // to 68 mm.
    QVERIFY2(qAbs(columns.value(13).toDouble() - expectedPpi) < 2, qPrintable(lines.at(2)));
}

void TestReport::horizontalLineSpansTheBody()
{
    // As in the report header: the line follows a table that fills the width.
    Report report;
    TableElement table;
    table.setBorder(0);
    table.setWidth(100);
    table.cell(0, 0).addElement(TextElement(QStringLiteral("Left")));
    table.cell(0, 1).addElement(TextElement(QStringLiteral("Right")), Qt::AlignRight);
    report.header().addElement(table);
    report.header().addElement(HLineElement());

    // A4 at 96 dpi, so one pixel is one layout unit.
    QImage page(794, 1123, QImage::Format_RGB32);
    // 3780 dots per metre is 96 dpi, which matches the 794 × 1123 pixels of a 210 × 297 mm page.
    page.setDotsPerMeterX(3780);
    page.setDotsPerMeterY(3780);
    page.fill(Qt::white);
    QPainter painter(&page);
    // Only page 0 is painted, and only its header is tested.
    report.paintPage(0, painter);
    painter.end();

    // A row counts as the line when every pixel from x 78 to 716 is dark and the pixels at x 70
    // and 724 are light. That dark span sits 2 px inside the body on each side, and the two light
    // points lie just outside it. A line that falls short of the body or runs past it fails.
    const auto isLine = [&page](int y) {
        // The body runs from 20 mm (76 px) to 190 mm (718 px).
        for (int x = 78; x <= 716; ++x) {
            if (qGray(page.pixel(x, y)) > 128) {
                return false;
            }
        }
        return qGray(page.pixel(70, y)) > 128 && qGray(page.pixel(724, y)) > 128;
    };
    int lines = 0;
    // The header sits in the top 200 pixel rows. A rule thicker than one pixel matches on several
    // rows, so the check asks for at least one.
    for (int y = 0; y < 200; ++y) {
        lines += isLine(y) ? 1 : 0;
    }
    QVERIFY(lines >= 1);
}

QTEST_MAIN(TestReport)
#include "tst_report.moc"
