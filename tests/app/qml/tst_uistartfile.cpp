// The real program started with a file to open, as a double click on the file
// starts it: on screens smaller than its window, scaled for a dense screen, in
// other languages, with a reader attached and with a file it cannot read. Each
// start opens its window within the screen and then clicks the navigation's
// entries; a file with a logo shows it whole in the set-up, with its buttons
// beside it in the window, and both are clicked. Any QML warning in the
// program's log (a binding loop among them) fails.
#include "../evaluation/evaluationworkspace.h"
#include "curves/standardcurve.h"
#include "data/dataroles.h"
#include "persistence/persistencehandler.h"
#include "uisession.h"
#include "workflows/oramix96workflow.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace ui;

namespace {
// The logo of the files that have one: a cyan frame round a magenta field,
// 480 × 120 pixels, which the set-up shows 160 × 40.
const QRgb LogoFrame = qRgb(0, 255, 255);
const QRgb LogoField = qRgb(255, 0, 255);

QSharedPointer<Workspace> withLogo(QSharedPointer<Workspace> workspace)
{
    QImage logo(480, 120, QImage::Format_RGB32);
    logo.fill(LogoFrame);
    QPainter(&logo).fillRect(QRect(24, 24, 432, 72), QColor(LogoField));
    workspace->item<ProtocolHeader>()->setLogo(logo);
    workspace->setDirty(false);
    return workspace;
}

// The bounds of the pixels of that colour on the screen; empty when none shows.
QRect colourBounds(const QImage& image, QRgb colour)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (UiSession::sameColor(image.pixel(x, y), colour, 40)) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// The spans of x where something is drawn right of `from` in the band of rows,
// on the band's colour at `from`: glyphs apart by more than `gap` are apart.
QList<QPair<int, int>> inkSpans(const QImage& image, int from, int to, int top, int bottom, int gap)
{
    const QRgb background = image.pixel(from, (top + bottom) / 2);
    QList<QPair<int, int>> spans;
    for (int x = from; x <= to && x < image.width(); ++x) {
        bool ink = false;
        for (int y = top; y <= bottom && !ink; ++y) {
            ink = !UiSession::sameColor(image.pixel(x, y), background, 60);
        }
        if (!ink) {
            continue;
        }
        if (!spans.isEmpty() && x - spans.last().second <= gap) {
            spans.last().second = x;
        } else {
            spans.append({x, x});
        }
    }
    return spans;
}
// Six standards of 1 to 32 in duplicate and the samples after them, read
// unless only the protocol is wanted. Sample names as long as `nameLength`
// when given.
QSharedPointer<Workspace> quantitative(bool read, int nameLength = 0)
{
    const auto workspace = evaltest::standardWorkspace();
    const auto evaluation = workspace->item<Evaluation>();
    evaluation->setTemplate(Workspace::QuantitativeTemplate);
    const auto standards = evaluation->standardCurve()->standardsModel();
    const auto samples = evaluation->samplesModel();
    const auto layout = evaltest::firstPlate(workspace)->layout();
    QHash<int, double> values;
    int well = 0;
    for (int row = 0; row < 6; ++row) {
        const double concentration = 1 << row;
        for (int i = 0; i < 2; ++i, ++well) {
            layout->assign(well, standards, row);
            values.insert(well, 0.5 + 0.1 * concentration);
        }
        standards->setData(standards->index(row), concentration, DataRoles::KnownConcentrationRole);
    }
    for (int row = 0; row < 4; ++row, ++well) {
        if (row >= samples->rowCount()) {
            samples->appendOneRow();
        }
        layout->assign(well, samples, row);
        values.insert(well, 1.1 + 0.7 * row);
        if (nameLength > 0) {
            const QString name = QStringLiteral("Serum of the third series %1 ").arg(row + 1).repeated(8);
            samples->setData(samples->index(row), name.left(nameLength), DataRoles::LongNameRole);
        }
    }
    if (nameLength > 0) {
        workspace->setName(QStringLiteral("A long assay name written as a lab writes it ").repeated(4));
    }
    if (read) {
        evaltest::measure(evaltest::firstPlate(workspace), values);
    }
    workspace->setDirty(false);
    return workspace;
}

// An absorbance assay read at 450 and 620 nm, once or as a series of three,
// with samples in A1..A6.
QSharedPointer<Workspace> absorbance(bool series)
{
    const auto workspace = new_shared<Workspace>();
    appendWorkspaceItem<ProtocolHeader>(workspace);
    appendWorkspaceItem<ResultHeader>(workspace);
    appendWorkspaceItem<Oramix96Workflow>(workspace);
    appendWorkspaceItem<Evaluation>(workspace);
    appendWorkspaceItem<PlateCollection>(workspace);
    appendWorkspaceItem<PlateValidation>(workspace);
    QCoreApplication::processEvents();
    workspace->setMultipleWavelengths(true);
    if (series) {
        workspace->setWorkflowType(Workspace::Kinetic);
    }
    const auto plate = evaltest::firstPlate(workspace);
    const auto samples = workspace->item<Evaluation>()->samplesModel();
    for (int well = 0; well < 6; ++well) {
        if (well >= samples->rowCount()) {
            samples->appendOneRow();
        }
        plate->layout()->assign(well, samples, well);
    }
    const QStringList slotNames{QStringLiteral("450"), QStringLiteral("620")};
    plate->startMeasurementsForSlots(slotNames);
    const QDateTime start = QDateTime::currentDateTime();
    for (int readout = 0; readout < (series ? 3 : 1); ++readout) {
        for (int slot = 0; slot < slotNames.size(); ++slot) {
            QList<double> wells;
            for (int well = 0; well < 96; ++well) {
                wells << 0.1 * (readout + 1) + 0.05 * slot + 0.01 * (well % 10);
            }
            const auto list = plate->measurementsForSlot(slot);
            list->setStartTime(start);
            list->append(new_shared<Measurement>(wells, start.addSecs(5 * readout), Measurement::Absorbance,
                                                 Measurement::Auto));
        }
        plate->setCurrentMeasurementIndex(readout);
    }
    workspace->setDirty(false);
    return workspace;
}

// A qualitative assay: controls in duplicate and twelve samples, read.
QSharedPointer<Workspace> qualitative()
{
    const auto workspace = evaltest::standardWorkspace();
    const auto evaluation = workspace->item<Evaluation>();
    evaluation->setTemplate(Workspace::QualitativeTemplate);
    const auto layout = evaltest::firstPlate(workspace)->layout();
    QHash<int, double> values;
    int well = 0;
    const QList<QPair<DataRoles::LabelRole, double>> controls{{DataRoles::PositiveControlLabelRole, 9000},
                                                              {DataRoles::NegativeControlLabelRole, 1000},
                                                              {DataRoles::CutOffControlLabelRole, 5000}};
    for (const auto& control : controls) {
        const auto table = workspace->dataModels()->oneLabelByRole(control.first);
        if (!table) {
            continue;
        }
        for (int i = 0; i < 2; ++i, ++well) {
            layout->assign(well, table, 0);
            values.insert(well, control.second);
        }
    }
    const auto samples = evaluation->samplesModel();
    for (int row = 0; row < 12; ++row, ++well) {
        if (row >= samples->rowCount()) {
            samples->appendOneRow();
        }
        layout->assign(well, samples, row);
        values.insert(well, 600 + 800 * row);
    }
    evaltest::measure(evaltest::firstPlate(workspace), values);
    workspace->setDirty(false);
    return workspace;
}
// How the program starts besides its file.
enum Start
{
    Plain = 0,
    // With the emulated reader found at start.
    Reader = 1,
    // The first start after an update: the release notes over the top.
    ReleaseNotes = 2,
    // The window made as large as the screen as soon as it shows, as a window
    // manager keeps a window on a small screen.
    Fitted = 4,
};
} // namespace

class TestUiStartFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void startWithAFile_data();
    void startWithAFile();

private:
    QString write(const QString& name, const QSharedPointer<Workspace>& workspace);
    // The logo in the set-up shown: whole and inside the window, its buttons beside it
    // inside the window too; "choose" opens the dialog of that title, "remove" removes it.
    void checkLogo(UiSession& session, const QString& chooseTitle);

    QTemporaryDir m_files;
    // The files whose protocol header holds a logo.
    const QStringList m_withLogo{QStringLiteral("series.qella"), QStringLiteral("quantitative.qella"),
                                 QStringLiteral("logo.qellp")};
    // One X server of the row's screen size for each start.
    std::unique_ptr<UiSession> m_session;
};

QString TestUiStartFile::write(const QString& name, const QSharedPointer<Workspace>& workspace)
{
    const QString path = m_files.filePath(name);
    PersistenceHandler writer(QUrl::fromLocalFile(path));
    if (!writer.save(workspace)) {
        qWarning().noquote() << "not saved:" << name << writer.error();
        return {};
    }
    return path;
}

void TestUiStartFile::initTestCase()
{
    if (qEnvironmentVariable("QEL_PRIVATE_NETWORK") != QLatin1String("1")) {
        QSKIP("Discovery broadcasts: runs only in a private network namespace.");
    }
    evaltest::setUpApplication();
    QVERIFY(m_files.isValid());
    QVERIFY(!write(QStringLiteral("series.qella"), withLogo(evaltest::kineticSeries(4))).isEmpty());
    QVERIFY(!write(QStringLiteral("quantitative.qella"), withLogo(quantitative(true))).isEmpty());
    QVERIFY(!write(QStringLiteral("logo.qellp"), withLogo(quantitative(false))).isEmpty());
    QVERIFY(!write(QStringLiteral("protocol.qellp"), quantitative(false)).isEmpty());
    QVERIFY(!write(QStringLiteral("qualitative.qella"), qualitative()).isEmpty());
    QVERIFY(!write(QStringLiteral("long names.qella"), quantitative(true, 120)).isEmpty());
    QVERIFY(!write(QStringLiteral("absorbance series.qella"), absorbance(true)).isEmpty());
    QFile damaged(m_files.filePath(QStringLiteral("damaged.qella")));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray("PK\x03\x04", 4) + QByteArray(300, '\x7f'));
    damaged.close();
}

void TestUiStartFile::cleanup()
{
    if (m_session) {
        m_session->shootIfFailed();
        m_session->stop();
        m_session.reset();
    }
}

void TestUiStartFile::startWithAFile_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("start");
    // QT_SCALE_FACTOR and QT_FONT_DPI of a dense screen, when not empty.
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QString>("fontDpi");

    const auto add = [](const char* name, QSize screen, const char* file, QLocale::Language language,
                        int start = Plain, const char* scale = "", const char* fontDpi = "") {
        QTest::newRow(name) << screen << QString::fromUtf8(file) << int(language) << start
                            << QString::fromLatin1(scale) << QString::fromLatin1(fontDpi);
    };
    add("German kinetic series, 1280x800", {1280, 800}, "series.qella", QLocale::German);
    add("English protocol, default window", {1920, 1080}, "logo.qellp", QLocale::English);
    add("German protocol, default window", {1920, 1080}, "logo.qellp", QLocale::German);
    add("long names, 1024x600, fitted, release notes", {1024, 600}, "long names.qella", QLocale::English,
        Fitted | ReleaseNotes);
    add("qualitative, 800x600, fitted, 144 dpi fonts", {800, 600}, "qualitative.qella", QLocale::English,
        Fitted, "", "144");
    add("Japanese protocol, 1280x720, release notes", {1280, 720}, "protocol.qellp", QLocale::Japanese,
        ReleaseNotes);
    add("German quantitative, reader attached, 1280x800, fitted", {1280, 800}, "quantitative.qella",
        QLocale::German, Fitted | Reader);
    add("damaged, 1024x600", {1024, 600}, "damaged.qella", QLocale::English);
    add("Chinese absorbance series, scaled 1.5", {1920, 1080}, "absorbance series.qella", QLocale::Chinese,
        Plain, "1.5");
}

void TestUiStartFile::startWithAFile()
{
    QFETCH(QSize, screen);
    QFETCH(QString, file);
    QFETCH(int, language);
    QFETCH(QString, scale);
    QFETCH(QString, fontDpi);
    QFETCH(int, start);
    const bool reader = start & Reader;

    {
        QSettings settings;
        settings.setValue(QStringLiteral("language"), language);
        settings.setValue(QStringLiteral("repeatFirstRun"), bool(start & ReleaseNotes));
    }
    m_session = std::make_unique<UiSession>(QStringLiteral("startfile/") +
                                            QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
    UiSession& session = *m_session;
    QVERIFY(QDir().mkpath(session.shotDir()));
    session.setScreenSize(screen);
    session.setWindowSize({});
    if (!scale.isEmpty()) {
        session.setProgramEnvironment(QStringLiteral("QT_SCALE_FACTOR"), scale);
    }
    if (!fontDpi.isEmpty()) {
        session.setProgramEnvironment(QStringLiteral("QT_FONT_DPI"), fontDpi);
    }
    session.startXServer();
    if (reader) {
        session.startEmulator();
    }
    session.startProgram({m_files.filePath(file)}, reader);
    if (start & Fitted) {
        session.xdotool({QStringLiteral("search"), QStringLiteral("--name"), QString::fromUtf8(ProgramName),
                         QStringLiteral("windowsize"), QString::number(screen.width()),
                         QString::number(screen.height())});
    }

    // The window opens within the screen, at its own size where that fits.
    QVERIFY(session.waitUntil([&] { return !session.windowGeometry().isEmpty(); }));
    const QRect window = session.windowGeometry();
    QVERIFY2(QRect(QPoint(0, 0), screen).contains(window),
             qPrintable(QStringLiteral("the window lies at %1,%2 %3 × %4")
                            .arg(window.x())
                            .arg(window.y())
                            .arg(window.width())
                            .arg(window.height())));
    if (screen.width() >= 1400 && screen.height() >= 800 && scale.isEmpty()) {
        QCOMPARE(window.size(), QSize(1400, 800));
    }

    // The window draws itself at its size once something moves in it.
    session.xdotool({QStringLiteral("mousemove"), QString::number(screen.width() / 2),
                     QString::number(screen.height() / 2)});
    if (file == QLatin1String("damaged.qella")) {
        // Said in a message over a new workspace.
        QVERIFY(session.waitUntil([&] { return session.windowShown(QStringLiteral("Error loading file")); }));
        session.settled(QStringLiteral("message"));
        QVERIFY(session.keyIntoDialog(QStringLiteral("Error loading file"), QStringLiteral("Return")));
    } else {
        QVERIFY(session.waitUntil([&] { return session.windowTitle().contains(file); }));
    }
    const double factor = scale.isEmpty() ? 1.0 : scale.toDouble();
    for (const auto& [at, name] :
         {std::pair{NavigateSetup, "setup"}, std::pair{NavigateReadout, "readout"},
          std::pair{NavigateResults, "results"}, std::pair{NavigateSetup, "setup-again"}}) {
        session.settled();
        QVERIFY(session.click((QPointF(at) * factor).toPoint()));
        session.settled(QString::fromLatin1(name));
    }
    if (m_withLogo.contains(file)) {
        checkLogo(session, language == QLocale::German ? QStringLiteral("Logo wählen")
                                                       : QStringLiteral("Choose a Logo"));
    }
}

void TestUiStartFile::checkLogo(UiSession& session, const QString& chooseTitle)
{
    const QRect window = session.windowGeometry();
    const QImage shown = session.settled(QStringLiteral("logo"));
    const QRect frame = colourBounds(shown, LogoFrame);
    const QRect field = colourBounds(shown, LogoField);
    const auto where = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3 × %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QVERIFY2(!frame.isEmpty(), "no logo shows");
    QVERIFY2(window.contains(frame), qPrintable(where(frame) + QStringLiteral(" in ") + where(window)));
    // Whole: four times as wide as high, as the picture is, its field inside its frame.
    QVERIFY2(frame.height() >= 36 && qAbs(frame.width() - 4 * frame.height()) <= 8, qPrintable(where(frame)));
    QVERIFY2(frame.contains(field) && field.width() >= frame.width() * 3 / 4, qPrintable(where(field)));

    // The buttons' glyphs beside it, both inside the window.
    const auto glyphs = inkSpans(shown, frame.right() + 3, window.right(), frame.top(), frame.bottom(), 12);
    QVERIFY2(glyphs.size() >= 2, qPrintable(QStringLiteral("%1 buttons beside the logo").arg(glyphs.size())));
    const QPoint choose((glyphs[0].first + glyphs[0].second) / 2, frame.center().y());
    const QPoint remove((glyphs[1].first + glyphs[1].second) / 2, frame.center().y());
    QVERIFY(window.contains(QPoint(glyphs[1].second, frame.center().y())));

    QVERIFY(session.clickUntil(choose, [&] { return session.windowShown(chooseTitle); }));
    session.settled(QStringLiteral("logo-dialog"));
    QVERIFY(session.keyIntoDialog(chooseTitle, QStringLiteral("Escape")));
    QVERIFY(session.clickUntil(remove, [&] { return colourBounds(session.screen(), LogoFrame).isEmpty(); }));
    session.settled(QStringLiteral("logo-removed"));
}

QTEST_GUILESS_MAIN(TestUiStartFile)
#include "tst_uistartfile.moc"
