#include "workflows/automodecourse.h"

#include <QMetaEnum>
#include <QTest>

// What automatic mode waits for follows what happened to it: after each event of a
// history, whether it waits for its reader and what it waits for of the plate (or goes
// on waiting for once the reader is back).
class TestAutoModeCourse : public QObject
{
    Q_OBJECT

private slots:
    void followsItsHistory_data();
    void followsItsHistory();
};

namespace {
using W = SingleDeviceWorkflow;

enum class Happened
{
    Start,
    Resume,
    Stop,
    PlateAwaited,
    ReadingBegan,
    PlateKept,
    SlotEmpty,
    SlotOccupied,
    SlotUnknown,
    ReaderLost,
    ReaderBack,
    OtherReader,
};

struct Answer
{
    Happened event;
    bool waitsForReader;
    W::AutoModeWait wait;
};
using History = QVector<Answer>;

void feed(AutoModeCourse& course, Happened event)
{
    using qel::devices::SlotStatus;
    switch (event) {
    case Happened::Start:
        course.start();
        break;
    case Happened::Resume:
        course.resume();
        break;
    case Happened::Stop:
        course.stop();
        break;
    case Happened::PlateAwaited:
        course.plateAwaited();
        break;
    case Happened::ReadingBegan:
        course.readingBegan();
        break;
    case Happened::PlateKept:
        course.plateKept();
        break;
    case Happened::SlotEmpty:
        course.slotSeen(SlotStatus::Empty);
        break;
    case Happened::SlotOccupied:
        course.slotSeen(SlotStatus::Occupied);
        break;
    case Happened::SlotUnknown:
        course.slotSeen(SlotStatus::Unknown);
        break;
    case Happened::ReaderLost:
        course.readerLost();
        break;
    case Happened::ReaderBack:
        course.readerBound(QStringLiteral("K96-1"));
        break;
    case Happened::OtherReader:
        course.readerBound(QStringLiteral("K96-2"));
        break;
    }
}
} // namespace

Q_DECLARE_METATYPE(History)

void TestAutoModeCourse::followsItsHistory_data()
{
    using H = Happened;
    QTest::addColumn<History>("history");
    QTest::newRow("not started") << History{
        {H::PlateAwaited, false, W::AW_None},
        {H::ReaderLost, false, W::AW_None},
    };
    // The plate read stays read until the reader says its slot is empty; what a reader that
    // is away says of it is nothing.
    QTest::newRow("plate read left in, reader lost and back") << History{
        {H::Start, false, W::AW_Plate},          {H::SlotOccupied, false, W::AW_Plate},
        {H::ReadingBegan, false, W::AW_Reading}, {H::PlateKept, false, W::AW_Removal},
        {H::ReaderLost, true, W::AW_Removal},    {H::SlotEmpty, true, W::AW_Removal},
        {H::ReaderBack, false, W::AW_Removal},   {H::Resume, false, W::AW_Removal},
        {H::SlotUnknown, false, W::AW_Removal},  {H::SlotOccupied, false, W::AW_Removal},
        {H::SlotEmpty, false, W::AW_Plate},      {H::PlateAwaited, false, W::AW_Plate},
    };
    QTest::newRow("plate taken out while it was read") << History{
        {H::Start, false, W::AW_Plate},
        {H::ReadingBegan, false, W::AW_Reading},
        {H::SlotEmpty, false, W::AW_Reading},
        {H::PlateKept, false, W::AW_Plate},
    };
    // A slot the reader cannot tell for a moment may still hold the plate.
    QTest::newRow("slot unknown as the reading ends") << History{
        {H::Start, false, W::AW_Plate},          {H::SlotOccupied, false, W::AW_Plate},
        {H::ReadingBegan, false, W::AW_Reading}, {H::SlotUnknown, false, W::AW_Reading},
        {H::PlateKept, false, W::AW_Removal},    {H::SlotEmpty, false, W::AW_Plate},
    };
    // A reading its reader's loss cut off was not kept: begun anew, it reads the plate again.
    QTest::newRow("reading cut off by the reader's loss") << History{
        {H::Start, false, W::AW_Plate},       {H::ReadingBegan, false, W::AW_Reading},
        {H::ReaderLost, true, W::AW_Reading}, {H::ReaderBack, false, W::AW_Reading},
        {H::Resume, false, W::AW_Plate},      {H::ReadingBegan, false, W::AW_Reading},
        {H::PlateKept, false, W::AW_Removal},
    };
    // A series that waits for its reader goes on reading once it is back.
    QTest::newRow("series waits for its reader") << History{
        {H::Start, false, W::AW_Plate},          {H::ReadingBegan, false, W::AW_Reading},
        {H::ReaderLost, true, W::AW_Reading},    {H::ReaderBack, false, W::AW_Reading},
        {H::ReadingBegan, false, W::AW_Reading},
    };
    // Another reader's slot holds none of the plates the first one read.
    QTest::newRow("another reader bound") << History{
        {H::Start, false, W::AW_Plate},       {H::ReadingBegan, false, W::AW_Reading},
        {H::PlateKept, false, W::AW_Removal}, {H::ReaderLost, true, W::AW_Removal},
        {H::OtherReader, false, W::AW_Plate}, {H::ReaderLost, true, W::AW_Plate},
        {H::ReaderBack, false, W::AW_Plate},
    };
    // A failed reading retried with the plate taken out waits for a plate.
    QTest::newRow("failed reading, the plate asked for again") << History{
        {H::Start, false, W::AW_Plate},
        {H::ReadingBegan, false, W::AW_Reading},
        {H::PlateAwaited, false, W::AW_Plate},
    };
    // Stopped, it waits for nothing, its reader's return neither; the user's Start reads
    // the plate in the slot.
    QTest::newRow("stopped while its reader is away") << History{
        {H::Start, false, W::AW_Plate},       {H::ReadingBegan, false, W::AW_Reading},
        {H::PlateKept, false, W::AW_Removal}, {H::ReaderLost, true, W::AW_Removal},
        {H::Stop, false, W::AW_None},         {H::ReaderBack, false, W::AW_None},
        {H::Start, false, W::AW_Plate},
    };
}

void TestAutoModeCourse::followsItsHistory()
{
    QFETCH(History, history);
    const QMetaEnum waits = QMetaEnum::fromType<W::AutoModeWait>();
    AutoModeCourse course;
    course.readerBound(QStringLiteral("K96-1"));
    int step = 0;
    for (const Answer& answer : qAsConst(history)) {
        feed(course, answer.event);
        const QByteArray at = "event " + QByteArray::number(step++);
        QVERIFY2(course.waitsForReader() == answer.waitsForReader, at.constData());
        QVERIFY2(course.started() == (answer.wait != W::AW_None), at.constData());
        QCOMPARE(waits.valueToKey(course.wait()), waits.valueToKey(answer.wait));
    }
}

QTEST_GUILESS_MAIN(TestAutoModeCourse)
#include "tst_automodecourse.moc"
