/*
 * Tests Measurement and MeasurementModel. For Measurement it covers how the unit is resolved from
 * the method, the number format, and the JSON envelope: special values, time written in UTC, and
 * older stored versions. For the list model it covers rows, columns, time offsets, and count and
 * reset notifications. initTestCase runs first: it registers the data types and installs the
 * English catalogue that unit names are looked up in. Envelopes come either from
 * serialize(AllContent) or from fixture files, and they are read back through read<Measurement>.
 */
#include "appcatalogues.h"
#include "datatestsupport.h"

#include <QSignalSpy>
#include <QTranslator>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace datatest;

class TestMeasurement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void unitFromMethod_data();
    void unitFromMethod();
    void unitSymbolConvertsToUnit();
    void numberSpec();
    void specialValuesRoundTrip();
    void storedVersions();
    void timeIsWrittenInUtc();
    void shownTimeSurvivesASave();

    void emptyList();
    void listRoles();
    void timeOffsets();
    void removeAndClear();
    void storedList();

private:
    // Holds the English catalogue for the whole run; it must stay alive while it is installed as a
    // translator.
    QTranslator m_english;

    static QSharedPointer<Measurement> make(const QList<double>& values, const QDateTime& time)
    {
        // Every measurement built here is absorbance with an Auto unit, so its unit resolves to
        // OD.
        return new_shared<Measurement>(values, time, Measurement::Absorbance, Measurement::Auto);
    }
};

void TestMeasurement::initTestCase()
{
    // Runs once before any test slot; the read-back, conversion and unit-name checks below rely on
    // this setup.
    registerDataTypes();
    QVERIFY(AppCatalogues::load(m_english, QLocale(QLocale::English)));
    QCoreApplication::installTranslator(&m_english);
}

void TestMeasurement::unitFromMethod_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("resolved");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("name");
    // Auto resolves the unit from the method. An explicit unit is kept even when it disagrees with
    // the method, and the name then follows the unit rather than the method.
    QTest::newRow("luminescence auto")
        << int(Measurement::Luminescence) << int(Measurement::Auto) << int(Measurement::RLU) << "RLU"
        << "Luminescence";
    QTest::newRow("absorbance auto") << int(Measurement::Absorbance) << int(Measurement::Auto)
                                     << int(Measurement::OD) << "OD"
                                     << "Absorbance";
    QTest::newRow("invalid auto") << int(Measurement::Invalid) << int(Measurement::Auto)
                                  << int(Measurement::None) << ""
                                  << "";
    QTest::newRow("explicit unit kept")
        << int(Measurement::Absorbance) << int(Measurement::RLU) << int(Measurement::RLU) << "RLU"
        << "Luminescence";
}

void TestMeasurement::unitFromMethod()
{
    QFETCH(int, method);
    QFETCH(int, unit);
    QFETCH(int, resolved);
    QFETCH(QString, symbol);
    QFETCH(QString, name);
    // An Invalid method logs this warning; declaring it makes the warning required and keeps it
    // out of the test log.
    if (method == Measurement::Invalid) {
        QTest::ignoreMessage(QtWarningMsg, "Failed to map measurement method to unit");
    }
    Measurement measurement({1.0}, QDateTime::currentDateTime(), Measurement::Method(method),
                            Measurement::Unit(unit));
    QCOMPARE(int(measurement.unit()), resolved);
    QCOMPARE(measurement.unitSymbol(), symbol);
    // The application's English catalogue names the unit.
    QCOMPARE(measurement.unitName(), name);
}

void TestMeasurement::unitSymbolConvertsToUnit()
{
    // A unit's symbol string converts back to the enum through QVariant.
    QCOMPARE(QVariant(QStringLiteral("RLU")).value<Measurement::Unit>(), Measurement::RLU);
    QCOMPARE(QVariant(QStringLiteral("OD")).value<Measurement::Unit>(), Measurement::OD);
    QCOMPARE(Measurement::methodNameTrId(Measurement::Luminescence), QStringLiteral("luminescence"));
    // Invalid has no translation id: the result is a null string, not merely an empty one.
    QVERIFY(Measurement::methodNameTrId(Measurement::Invalid).isNull());
}

void TestMeasurement::numberSpec()
{
    const Measurement rlu({}, QDateTime(), Measurement::Luminescence, Measurement::Auto);
    const Measurement od({}, QDateTime(), Measurement::Absorbance, Measurement::Auto);
    // RLU shows whole numbers. OD shows three fixed decimals with trailing zeros trimmed, empty
    // text for invalid values, and infinity marked as out of range.
    QCOMPARE(rlu.numberSpec().precision, 0);
    QCOMPARE(od.numberSpec().precision, 3);
    QCOMPARE(od.numberSpec().format, 'f');
    QVERIFY(od.numberSpec().trimTrailingZeros);
    QVERIFY(od.numberSpec().invalidText.isEmpty());
    QCOMPARE(od.numberSpec().infinityDisplay, NumberDisplaySpec::ShowOutOfRange);
}

void TestMeasurement::specialValuesRoundTrip()
{
    const double inf = std::numeric_limits<double>::infinity();
    const QSharedPointer<Measurement> measurement =
        make({1.5, std::numeric_limits<double>::quiet_NaN(), inf, -inf}, QDateTime::currentDateTime());
    // The measurement's own fields sit under content inside the envelope.
    const QJsonValue envelope = measurement->serialize(Serializeable::AllContent);
    const QJsonArray data = envelope[QStringLiteral("content")][QStringLiteral("data")].toArray();
    // JSON has no NaN or infinity, so NaN is written as null and the infinities as the strings
    // infinity and -infinity.
    QCOMPARE(data.at(0).toDouble(), 1.5);
    QVERIFY(data.at(1).isNull());
    QCOMPARE(data.at(2).toString(), QStringLiteral("infinity"));
    QCOMPARE(data.at(3).toString(), QStringLiteral("-infinity"));

    const QSharedPointer<Measurement> copy = read<Measurement>(envelope);
    QVERIFY(copy);
    // Stored for every well: the wells past the list as not read.
    QCOMPARE(copy->values().size(), Measurement::MaximumValues);
    QVERIFY(std::isnan(copy->values().last()));
    QCOMPARE(copy->values().at(0), 1.5);
    QVERIFY(std::isnan(copy->values().at(1)));
    QCOMPARE(copy->values().at(2), inf);
    QCOMPARE(copy->values().at(3), -inf);
    // Unit and method survive the round trip; Auto had already been resolved to OD before writing.
    QCOMPARE(copy->unit(), Measurement::OD);
    QCOMPARE(copy->method(), Measurement::Absorbance);
}

void TestMeasurement::storedVersions()
{
    // The first form kept micro-units and knew only absorbance.
    const QSharedPointer<Measurement> v1 = read<Measurement>(fixture(QStringLiteral("measurement-v1.json")));
    QVERIFY(v1);
    QCOMPARE(v1->method(), Measurement::Absorbance);
    QCOMPARE(v1->unit(), Measurement::OD);
    // Every well has its value; the wells past the stored list are not read, as a save writes them.
    QCOMPARE(v1->values().mid(0, 6), (QList<double>{1.5, 0.25, -2.0, 0.0, 0.0, 0.0}));
    QCOMPARE(v1->values().size(), Measurement::MaximumValues);
    QVERIFY(
        std::all_of(v1->values().cbegin() + 6, v1->values().cend(), [](double x) { return std::isnan(x); }));
    // The v1 time reads back as a UTC instant.
    QCOMPARE(v1->timestamp(), QDateTime(QDate(2019, 3, 1), QTime(8, 30), Qt::UTC));

    // v2 stores special values the same way specialValuesRoundTrip writes them; a string other
    // than the exact words reads as NaN, as index 4 shows.
    const QSharedPointer<Measurement> v2 = read<Measurement>(fixture(QStringLiteral("measurement-v2.json")));
    QVERIFY(v2);
    QCOMPARE(v2->method(), Measurement::Luminescence);
    QCOMPARE(v2->unit(), Measurement::RLU);
    const QList<double> values = v2->values();
    QCOMPARE(values.size(), Measurement::MaximumValues);
    QCOMPARE(values.at(0), 1.5);
    QVERIFY(std::isnan(values.at(1)));
    QCOMPARE(values.at(2), std::numeric_limits<double>::infinity());
    QCOMPARE(values.at(3), -std::numeric_limits<double>::infinity());
    QVERIFY(std::isnan(values.at(4))); // "Infinity": the words are case-sensitive
    QVERIFY(std::isnan(values.at(5)));
    QCOMPARE(values.at(6), 120000.0);
    // Unlike v1, the v2 timestamp comes back in local time.
    QCOMPARE(v2->timestamp().timeSpec(), Qt::LocalTime);
}

void TestMeasurement::timeIsWrittenInUtc()
{
    // Noon at UTC+2 is 10:00 UTC, which is the text the envelope must hold.
    const QDateTime east(QDate(2024, 6, 1), QTime(12, 0), Qt::OffsetFromUTC, 2 * 3600);
    const QSharedPointer<Measurement> measurement = make({0.1}, east);
    const QJsonValue envelope = measurement->serialize(Serializeable::AllContent);
    QCOMPARE(envelope[QStringLiteral("content")][QStringLiteral("time")].toString(),
             QStringLiteral("2024-06-01T10:00:00Z"));
    const QSharedPointer<Measurement> copy = read<Measurement>(envelope);
    // QDateTime equality compares instants, so the copy equals the original even though its spec
    // is now local time.
    QCOMPARE(copy->timestamp(), east);
    QCOMPARE(copy->timestamp().timeSpec(), Qt::LocalTime);
}

void TestMeasurement::shownTimeSurvivesASave()
{
    // A result a few milliseconds short of 30 s shows as 30 s; read back from a file it must
    // not show 29 s.
    const QDateTime start(QDate(2024, 1, 1), QTime(10, 0, 0), Qt::UTC);
    MeasurementModel list;
    list.setStartTime(start);
    // 29995 ms after the start; the offset shows as 0.5, because offsets are in minutes rounded to
    // the second.
    list.append(make({1.0}, start.addMSecs(29995)));
    const QSharedPointer<Measurement> copy =
        read<Measurement>(list.measurements().first()->serialize(Serializeable::AllContent));
    // The milliseconds are kept through the file, not cut to whole seconds.
    QCOMPARE(copy->timestamp(), start.addMSecs(29995));
    MeasurementModel again;
    again.setStartTime(start);
    again.append(copy);
    // Both models show the same offset, so the shown value does not depend on whether the
    // measurement was read from a file.
    QCOMPARE(again.data(again.index(0, 0), MeasurementModel::TimeDeltaRole).toDouble(),
             list.data(list.index(0, 0), MeasurementModel::TimeDeltaRole).toDouble());
}

void TestMeasurement::emptyList()
{
    MeasurementModel list;
    watch(&list, this);
    // An empty model has no rows and no columns, and data on an invalid index is an invalid
    // QVariant.
    QCOMPARE(list.rowCount(), 0);
    QCOMPARE(list.columnCount(), 0);
    QCOMPARE(list.count(), 0);
    QVERIFY(!list.data(list.index(0, 0), MeasurementModel::TimestampRole).isValid());
    QVERIFY(!list.roleNames().contains(MeasurementModel::MeasuredUnitRole));
    // The model names five roles and MeasuredUnitRole is not among them, though data() still
    // answers that role (see listRoles).
    QCOMPARE(list.roleNames().size(), 5);
}

void TestMeasurement::listRoles()
{
    MeasurementModel list;
    watch(&list, this);
    QSignalSpy count(&list, &MeasurementModel::countChanged);
    const QDateTime start = QDateTime::currentDateTime();
    const QSharedPointer<Measurement> first = make({0.1, 0.2, 0.3}, start);
    list.append(first);
    list.append(make({0.4}, start.addSecs(30)));
    // One countChanged per append, each carrying the new count.
    QCOMPARE(count.count(), 2);
    QCOMPARE(count.last().first().toInt(), 2);
    // The column count comes from the first measurement's three values.
    QCOMPARE(list.columnCount(), 3);
    QCOMPARE(list.data(list.index(0, 2), MeasurementModel::MeasuredQuantityRole).toDouble(), 0.3);
    // Columns come from the first measurement; a shorter one reads 0 where it has no value.
    QCOMPARE(list.data(list.index(1, 2), MeasurementModel::MeasuredQuantityRole).toDouble(), 0.0);
    // Per-measurement roles are read at column 0.
    QCOMPARE(list.data(list.index(1, 0), MeasurementModel::MeasuredUnitRole).toString(),
             QStringLiteral("OD"));
    QCOMPARE(list.data(list.index(0, 0), MeasurementModel::UuidRole).toUuid(), first->uuid());
    QCOMPARE(qvariant_cast<QObject*>(list.data(list.index(0, 0), MeasurementModel::ItemRole)),
             static_cast<QObject*>(first.data()));
    QCOMPARE(list.data(list.index(1, 0), MeasurementModel::TimestampRole).toDateTime(), start.addSecs(30));
    // An unknown role number yields an invalid QVariant.
    QVERIFY(!list.data(list.index(0, 0), 42).isValid());
}

void TestMeasurement::timeOffsets()
{
    MeasurementModel list;
    const QDateTime first(QDate(2024, 1, 1), QTime(10, 0, 0));
    list.append(make({1.0}, first));
    list.append(make({1.0}, first.addSecs(90)));
    // With no start time set, the first measurement reads 0 and the one 90 s later reads 1.5, so
    // offsets are minutes from the first.
    QCOMPARE(list.data(list.index(0, 0), MeasurementModel::TimeDeltaRole).toDouble(), 0.0);
    QCOMPARE(list.data(list.index(1, 0), MeasurementModel::TimeDeltaRole).toDouble(), 1.5);
    // Moving the start 60 s earlier adds 1.0 to each offset: 0 becomes 1.0 and 1.5 becomes 2.5.
    list.setStartTime(first.addSecs(-60));
    QCOMPARE(list.startTime(), first.addSecs(-60));
    QCOMPARE(list.data(list.index(0, 0), MeasurementModel::TimeDeltaRole).toDouble(), 1.0);
    QCOMPARE(list.data(list.index(1, 0), MeasurementModel::TimeDeltaRole).toDouble(), 2.5);

    // Offsets round to the nearest second: a result a few milliseconds short of 30 s reads 30.
    list.setStartTime(first);
    list.append(make({1.0}, first.addMSecs(29995)));
    list.append(make({1.0}, first.addMSecs(60005)));
    list.append(make({1.0}, first.addMSecs(89499)));
    // 29995 ms rounds to 30 s, giving 0.5; 60005 ms rounds to 60 s, giving 1.0; 89499 ms rounds
    // down to 89 s, giving 89/60.
    QCOMPARE(list.data(list.index(2, 0), MeasurementModel::TimeDeltaRole).toDouble(), 0.5);
    QCOMPARE(list.data(list.index(3, 0), MeasurementModel::TimeDeltaRole).toDouble(), 1.0);
    QCOMPARE(list.data(list.index(4, 0), MeasurementModel::TimeDeltaRole).toDouble(), 89.0 / 60.0);
}

void TestMeasurement::removeAndClear()
{
    MeasurementModel list;
    watch(&list, this);
    const QSharedPointer<Measurement> kept = make({1.0}, QDateTime::currentDateTime());
    list.append(kept);
    list.append(make({2.0}, QDateTime::currentDateTime()));
    QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
    QSignalSpy count(&list, &MeasurementModel::countChanged);
    // None of these three calls removes anything. The first passes a different measurement with
    // equal values, the second row 2 past the end of two rows, the third -1. So neither
    // rowsRemoved nor countChanged fires.
    list.remove(make({1.0}, QDateTime::currentDateTime()));
    list.remove(2);
    list.remove(-1);
    QCOMPARE(removed.count(), 0);
    QCOMPARE(count.count(), 0);
    // Row 1 is the second measurement appended, which leaves kept as the only one.
    list.remove(1);
    QCOMPARE(list.measurements(), QList<QSharedPointer<Measurement>>{kept});
    // Removing by pointer works too; there are two countChanged signals in all, one for each real
    // removal.
    list.remove(kept);
    QCOMPARE(list.count(), 0);
    QCOMPARE(count.count(), 2);
    list.append(kept);
    QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
    // clear resets the model instead of removing rows, and it still reports a count of 0.
    list.clear();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(count.last().first().toInt(), 0);
}

void TestMeasurement::storedList()
{
    // Filled in advance so the count signals show that reading empties the list first.
    QSharedPointer<MeasurementModel> list = new_shared<MeasurementModel>();
    list->append(make({9.0}, QDateTime::currentDateTime()));
    list->setStartTime(QDateTime::currentDateTime());
    watch(list.data(), this);
    QSignalSpy count(list.data(), &MeasurementModel::countChanged);
    UnserializationHelper context;
    // The existing list is passed as the object to fill.
    Serializeable::unserialize<MeasurementModel>(context, fixture(QStringLiteral("measurementmodel-v1.json")),
                                                 Serializeable::AllContent, list);
    // Emptied first, then one notification per element read.
    QCOMPARE(count.count(), 4);
    // The first signal reports 0 from emptying the list; the last reports 3 after the third
    // element is read.
    QCOMPARE(count.at(0).first().toInt(), 0);
    QCOMPARE(count.at(3).first().toInt(), 3);
    // The columns follow the first measurement read, which is padded to MaximumValues.
    QCOMPARE(list->columnCount(), Measurement::MaximumValues);
    QCOMPARE(list->measurements().at(1)->values().mid(0, 2), (QList<double>{0.11, 0.22}));
    QCOMPARE(list->data(list->index(2, 1), MeasurementModel::MeasuredQuantityRole).toDouble(), 0.22);

    // Written again, the list holds the envelopes in order.
    const QJsonArray written = list->serializeContent(Serializeable::AllContent).toArray();
    QCOMPARE(written.size(), 3);
    // Each element is written as its own envelope carrying a version and a uuid.
    QCOMPARE(written.at(1)[QStringLiteral("version")].toInt(), 2);
    QCOMPARE(QUuid(written.at(2)[QStringLiteral("uuid")].toString()),
             QUuid(QStringLiteral("{3d000000-0000-4000-8000-000000000013}")));
}

QTEST_GUILESS_MAIN(TestMeasurement)
#include "tst_measurement.moc"
