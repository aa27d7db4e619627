#include "workflows/resultkeeping.h"

#include <QTest>

// Whether a new readout asks before it replaces the plate's results follows what
// happened to them: after each history, the answer for each kind of readout begun then.
class TestResultKeeping : public QObject
{
    Q_OBJECT

private slots:
    void followsWhatHappenedToTheResults_data();
    void followsWhatHappenedToTheResults();
};

namespace {
enum class Happened
{
    Taken,
    Exported,
    ExportFailed,
    Saved,
};
using History = QVector<Happened>;
} // namespace

Q_DECLARE_METATYPE(History)

void TestResultKeeping::followsWhatHappenedToTheResults_data()
{
    using H = Happened;
    QTest::addColumn<History>("history");
    // What a single manual readout, a series, automatic mode's next plate and automatic
    // mode's next series do: ask (true) or replace the results at once.
    QTest::addColumn<bool>("single");
    QTest::addColumn<bool>("series");
    QTest::addColumn<bool>("autoMode");
    QTest::addColumn<bool>("autoModeSeries");

    // A plate read again by hand replaces its reading at once, as a reader is used.
    QTest::newRow("read, unsaved") << History{H::Taken} << false << true << true << true;
    QTest::newRow("read, saved") << History{H::Taken, H::Saved} << false << false << false << false;
    QTest::newRow("exported") << History{H::Taken, H::Exported} << false << false << false << false;
    // Told to save them before the next readout: whatever readout comes next asks, also
    // once automatic mode was switched off.
    QTest::newRow("export failed") << History{H::Taken, H::ExportFailed} << true << true << true << true;
    QTest::newRow("export failed, saved since")
        << History{H::Taken, H::ExportFailed, H::Saved} << false << false << false << false;
    // What a readout took since is what a Start replaces.
    QTest::newRow("export failed, read again by hand")
        << History{H::Taken, H::ExportFailed, H::Taken} << false << true << true << true;
    QTest::newRow("export failed, read again and exported")
        << History{H::Taken, H::ExportFailed, H::Taken, H::Exported} << false << false << false << false;
    QTest::newRow("saved, read again")
        << History{H::Taken, H::Saved, H::Taken} << false << true << true << true;
}

void TestResultKeeping::followsWhatHappenedToTheResults()
{
    QFETCH(History, history);
    QFETCH(bool, single);
    QFETCH(bool, series);
    QFETCH(bool, autoMode);
    QFETCH(bool, autoModeSeries);
    ResultKeeping keeping;
    for (const Happened event : qAsConst(history)) {
        switch (event) {
        case Happened::Taken:
            keeping.taken();
            break;
        case Happened::Exported:
            keeping.exported();
            break;
        case Happened::ExportFailed:
            keeping.exportFailed();
            break;
        case Happened::Saved:
            keeping.saved();
            break;
        }
    }
    QCOMPARE(keeping.replacingAsks(false, false), single);
    QCOMPARE(keeping.replacingAsks(true, false), series);
    QCOMPARE(keeping.replacingAsks(false, true), autoMode);
    QCOMPARE(keeping.replacingAsks(true, true), autoModeSeries);
}

QTEST_GUILESS_MAIN(TestResultKeeping)
#include "tst_resultkeeping.moc"
