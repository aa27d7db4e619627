// The real program in an X server: a kinetic series opened from its assay
// file is looked through on the Results view with the time slider, and the
// readout the slider chose is the one the program keeps.
#include "../evaluation/evaluationworkspace.h"
#include "persistence/persistencehandler.h"
#include "uisession.h"

#include <QDir>
#include <QTest>

using namespace ui;

namespace {
const int Readouts = 4;

// The slider's track above the result plate: the longest run of the accent
// colour in a row between the title and the plate, as {left, right, y}.
QRect sliderTrack(const QImage& image)
{
    QRect best;
    for (int y = 150; y < ResultPlate.a1.y() + 10; ++y) {
        int start = -1;
        for (int x = 300; x <= image.width(); ++x) {
            const bool accent = x < image.width() && UiSession::sameColor(image.pixel(x, y), Accent, 40);
            if (accent && start < 0) {
                start = x;
            } else if (!accent && start >= 0) {
                if (x - start > best.width()) {
                    best = QRect(start, y, x - start, 1);
                }
                start = -1;
            }
        }
    }
    return best;
}
} // namespace

class TestUiKinetic : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void kineticSeriesThroughTheSlider();

private:
    QSharedPointer<Workspace> saveAndLoad(const QString& name);

    UiSession m_ui{QStringLiteral("kinetic")};
};

void TestUiKinetic::initTestCase()
{
    evaltest::setUpApplication();
    m_ui.start();
}

void TestUiKinetic::cleanup()
{
    m_ui.shootIfFailed();
}

void TestUiKinetic::cleanupTestCase()
{
    m_ui.stop();
}

QSharedPointer<Workspace> TestUiKinetic::saveAndLoad(const QString& name)
{
    m_ui.click(SaveButton);
    if (!m_ui.waitUntil([&] { return m_ui.windowShown(QStringLiteral("Save Project")); }) ||
        !m_ui.typeIntoDialog(QStringLiteral("Save Project"), QDir(m_ui.workDir()).filePath(name))) {
        return {};
    }
    const QString path = QDir(m_ui.workDir()).filePath(name + QStringLiteral(".qella"));
    if (!m_ui.waitUntil([&] { return m_ui.windowTitle().contains(name + QStringLiteral(".qella")); })) {
        return {};
    }
    PersistenceHandler handler(QUrl::fromLocalFile(path));
    return handler.load();
}

void TestUiKinetic::kineticSeriesThroughTheSlider()
{
    const QString path = QDir(m_ui.workDir()).filePath(QStringLiteral("series.qella"));
    PersistenceHandler writer(QUrl::fromLocalFile(path));
    QVERIFY2(writer.save(evaltest::kineticSeries(Readouts)), qPrintable(writer.error()));

    m_ui.stopProgram();
    m_ui.startProgram({path});
    QVERIFY(m_ui.waitUntil([&] { return m_ui.windowTitle().contains(QStringLiteral("series.qella")); }));
    m_ui.click(NavigateResults);

    // The slider stands on the newest readout, at the right end of its track.
    QRect track;
    QVERIFY(m_ui.waitUntil([&] { return (track = sliderTrack(m_ui.screen())).width() > 200; }));
    m_ui.screen(QStringLiteral("kinetic-newest-readout"));

    // Each readout in turn, from the first: the program keeps the one chosen.
    for (int readout = 0; readout < Readouts - 1; ++readout) {
        const int x = track.left() + 8 + (track.width() - 16) * readout / (Readouts - 1);
        const QImage before = m_ui.settled();
        m_ui.click(QPoint(x, track.top()));
        // The picture shows the readout once the plate, its scale and the
        // tables have all followed the slider (a screen at rest before the
        // click is taken in may still be the earlier readout's).
        QVERIFY(m_ui.waitUntil([&] { return m_ui.screen() != before; }));
        m_ui.settled(QStringLiteral("kinetic-readout-%1").arg(readout + 1));
        const auto saved = saveAndLoad(QStringLiteral("readout-%1").arg(readout + 1));
        QVERIFY(saved);
        const auto plate = saved->plates()->first();
        QCOMPARE(plate->measurements()->rowCount(), Readouts);
        QCOMPARE(plate->currentMeasurementIndex(), readout);
        QCOMPARE(plate->currentMeasurement()->values().at(2), 1000.0 * (readout + 1) + 2);
    }
}

QTEST_MAIN(TestUiKinetic)
#include "tst_uikinetic.moc"
