/*
 * Tests DataModel, the table of samples, standards, controls or measured values whose rows wells
 * are assigned to. The cases cover default and generated names, renaming that keeps row numbers,
 * change announcements, assignment validity and display text. They also cover row bounds and the
 * stored row cap, lookups, label creation, fixtures of stored versions 1 to 3, damaged content and
 * round trips. A last case checks what Serializeable::create builds for each registered URI.
 * samples() supplies an Unknown table named Sample whose rows show only defaults.
 */
#include "tst_datamodel.h"

#include "datatestsupport.h"

#include <QSignalSpy>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace datatest;

void TestDataModel::initTestCase()
{
    registerDataTypes();
}

// The rows are left without stored names, so they show the table's defaults.
QSharedPointer<DataModel> TestDataModel::samples(int rows)
{
    QSharedPointer<DataModel> model = new_shared<DataModel>(DataModel::Unknown);
    model->setName(QStringLiteral("Sample"));
    for (int i = 0; i < rows; ++i) {
        model->appendOneRow();
    }
    return model;
}

void TestDataModel::defaultNamesFollowTheTable()
{
    QSharedPointer<DataModel> model = samples(3);
    watch(model.data(), this);
    // Default long names are the table name plus a one-based number, and default short names are
    // the bare number.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(model->data(model->index(i), DataRoles::LongNameRole).toString(),
                 QStringLiteral("Sample %1").arg(i + 1));
        QCOMPARE(model->data(model->index(i), DataRoles::ShortNameRole).toString(), QString::number(i + 1));
    }
    QCOMPARE(model->data(model->index(0), DataRoles::DilutionFactorRole).toDouble(), 1.0);
    QCOMPARE(model->data(model->index(0), DataRoles::WellColorRole).value<QColor>(), QColor(Qt::magenta));
    QCOMPARE(model->data(model->index(0), DataRoles::AssignedRole).toBool(), true);

    QSignalSpy nameSpy(model.data(), &DataModel::nameChanged);
    QSignalSpy shortSpy(model.data(), &DataModel::shortNameChanged);
    // A rename emits both nameChanged and shortNameChanged. The generated short name SERU then
    // replaces the numbers in every row.
    model->setName(QStringLiteral("Serum"));
    QCOMPARE(nameSpy.count(), 1);
    QCOMPARE(shortSpy.count(), 1);
    QCOMPARE(shortSpy.first().first().toString(), QStringLiteral("SERU"));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(model->data(model->index(i), DataRoles::LongNameRole).toString(),
                 QStringLiteral("Serum %1").arg(i + 1));
        QCOMPARE(model->data(model->index(i), DataRoles::ShortNameRole).toString(), QStringLiteral("SERU"));
    }

    // A measured table is not assigned to wells through a layout.
    DataModel measured(DataModel::Measured);
    measured.appendOneRow();
    QCOMPARE(measured.data(measured.index(0), DataRoles::AssignedRole).toBool(), false);
    QCOMPARE(measured.data(measured.index(0), DataRoles::ShortNameRole).toString(), QString());
}

void TestDataModel::generatedShortName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shortName");
    QTest::newRow("one word") << "Sample"
                              << "SAMP";
    // Trailing blanks are dropped. A one-word name gives up to four of its letters in upper case.
    QTest::newRow("one short word with blanks") << "Std  "
                                                << "STD";
    // Several words give their initials, and a number is kept whole: PC12.
    QTest::newRow("words and digits") << "Positive control 12"
                                      << "PC12";
    QTest::newRow("word and number") << "Standard 1"
                                     << "S1";
    // Upper-casing also covers letters outside ASCII.
    QTest::newRow("non-latin letters") << QStringLiteral("\u00e9talon") << QStringLiteral("\u00c9TAL");
    QTest::newRow("empty") << ""
                           << "";
}

void TestDataModel::generatedShortName()
{
    QFETCH(QString, name);
    QFETCH(QString, shortName);
    DataModel model(DataModel::Known);
    model.setName(QStringLiteral("x"));
    model.setName(name);
    QCOMPARE(model.shortName(), shortName);
}

void TestDataModel::explicitShortNameSurvivesRenaming()
{
    QSharedPointer<DataModel> model = samples(2);
    // An explicit short name is not replaced by a later rename, so no shortNameChanged follows.
    model->setShortName(QStringLiteral("SMP"));
    QSignalSpy shortSpy(model.data(), &DataModel::shortNameChanged);
    model->setName(QStringLiteral("Positive control 12"));
    QCOMPARE(shortSpy.count(), 0);
    QCOMPARE(model->shortName(), QStringLiteral("SMP"));
    QCOMPARE(model->data(model->index(1), DataRoles::ShortNameRole).toString(), QStringLiteral("SMP"));
}

void TestDataModel::renamingKeepsRowNames_data()
{
    QTest::addColumn<int>("type");
    // Per row: the name stored in the row, null for none.
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("expected");

    const QString none;
    QTest::newRow("standards named by the table") << int(DataModel::Known) << QStringList{none, none, none}
                                                  << QStringList{"标准品 1", "标准品 2", "标准品 3"};
    QTest::newRow("standards holding their numbered names")
        << int(DataModel::Known) << QStringList{"標準 1", "標準 2", "標準 3"}
        << QStringList{"标准品 1", "标准品 2", "标准品 3"};
    QTest::newRow("standards holding the bare table name")
        << int(DataModel::Known) << QStringList{"標準", "標準", none}
        << QStringList{"标准品 1", "标准品 2", "标准品 3"};
    // Row 2 holds the old name with 2, its own one-based number, and is renamed. Row 3 holds the
    // old name with 7, which is not its number, so it is kept as the user's name.
    QTest::newRow("samples the user named")
        << int(DataModel::Unknown) << QStringList{"Patient A", "標準 2", "標準 7"}
        << QStringList{"Patient A", "标准品 2", "標準 7"};
    // A Label row carries no number; it shows the table name itself.
    QTest::newRow("a control is its table")
        << int(DataModel::Label) << QStringList{none} << QStringList{"标准品"};
}

// A table renamed (by a language change, or by the user) renames the rows it
// named and keeps their numbers; a row's own name stays.
void TestDataModel::renamingKeepsRowNames()
{
    QFETCH(int, type);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, expected);

    QSharedPointer<DataModel> model = new_shared<DataModel>(DataModel::ModelType(type));
    // The table gets its first name before any row is added, and the names in stored are written
    // afterwards.
    model->setName(QStringLiteral("標準"));
    for (int i = 0; i < stored.size(); ++i) {
        model->appendOneRow();
        if (!stored.at(i).isNull()) {
            model->setData(model->index(i), stored.at(i), DataRoles::LongNameRole);
        }
    }
    QSignalSpy changed(model.data(), &QAbstractItemModel::dataChanged);
    model->setName(QStringLiteral("标准品"));
    QStringList names;
    for (int i = 0; i < model->rowCount(); ++i) {
        names << model->data(model->index(i), DataRoles::LongNameRole).toString();
    }
    QCOMPARE(names, expected);
    // The last dataChanged spans every row, from 0 to stored.size() - 1.
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().at(0).toModelIndex().row(), 0);
    QCOMPARE(changed.last().at(1).toModelIndex().row(), stored.size() - 1);
}

// Standards stored with the bare table name in their rows (as renaming once
// left them) read back numbered, also in the language they were saved in.
void TestDataModel::standardsReadBackTheirNumbers()
{
    QSharedPointer<DataModel> model = new_shared<DataModel>(DataModel::Known);
    model->setName(QStringLiteral("标准品"));
    for (int i = 0; i < 3; ++i) {
        model->appendOneRow();
        model->setData(model->index(i), QStringLiteral("标准品"), DataRoles::LongNameRole);
    }
    // Each row holding only the table name reads back as that name with its one-based number, 1 to
    // 3.
    const QSharedPointer<DataModel> copy = read<DataModel>(model->serialize(Serializeable::AllContent));
    QVERIFY(copy);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(copy->data(copy->index(i), DataRoles::LongNameRole).toString(),
                 QStringLiteral("标准品 %1").arg(i + 1));
    }
}

void TestDataModel::unchangedValueIsNotAnnounced()
{
    QSharedPointer<DataModel> model = samples(1);
    QSignalSpy spy(model.data(), &QAbstractItemModel::dataChanged);
    // Writing the default 1.0 again is accepted but announces nothing; only the real change to 2.0
    // does. Writes outside the rows or at an invalid index are refused.
    QVERIFY(model->setData(model->index(0), 1.0, DataRoles::DilutionFactorRole));
    QCOMPARE(spy.count(), 0);
    QVERIFY(model->setData(model->index(0), 2.0, DataRoles::DilutionFactorRole));
    QCOMPARE(spy.count(), 1);
    QVERIFY(!model->setData(model->index(5), 2.0, DataRoles::DilutionFactorRole));
    QVERIFY(!model->setData(QModelIndex(), 2.0, DataRoles::DilutionFactorRole));
}

void TestDataModel::highlightMovesBetweenRows()
{
    QSharedPointer<DataModel> model = samples(3);
    watch(model.data(), this);
    QVERIFY(model->setData(model->index(0), true, DataRoles::HighlightedRole));
    QSignalSpy spy(model.data(), &QAbstractItemModel::dataChanged);
    // Only one row holds the highlight at a time. Highlighting row 2 first announces row 0 losing
    // it, then row 2 gaining it.
    QVERIFY(model->setData(model->index(2), true, DataRoles::HighlightedRole));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toModelIndex().row(), 0);
    QCOMPARE(spy.at(0).at(2).value<QVector<int>>(), QVector<int>{DataRoles::HighlightedRole});
    QCOMPARE(spy.at(1).at(0).toModelIndex().row(), 2);
    QCOMPARE(model->data(model->index(0), DataRoles::HighlightedRole).toBool(), false);
    // findOne gives the row whose value equals the one asked for, here the one highlighted row.
    QCOMPARE(model->findOne(true, DataRoles::HighlightedRole), 2);
}

void TestDataModel::concentrationUnitIsOnePerTable()
{
    QSharedPointer<DataModel> model = new_shared<DataModel>(DataModel::Known);
    model->appendOneRow();
    model->appendOneRow();
    // There is one unit per table. Set through row 1, it reads the same from row 0 and from rows
    // appended later.
    QVERIFY(model->setData(model->index(1), QStringLiteral("ng/ml"), DataRoles::ConcentrationUnitRole));
    QCOMPARE(model->data(model->index(0), DataRoles::ConcentrationUnitRole).toString(),
             QStringLiteral("ng/ml"));
    model->appendOneRow();
    QCOMPARE(model->data(model->index(2), DataRoles::ConcentrationUnitRole).toString(),
             QStringLiteral("ng/ml"));
    // A row of a table without a unit stores the role with an empty value.
    QSharedPointer<DataModel> plain = new_shared<DataModel>(DataModel::Known);
    plain->appendOneRow();
    // The content is an object whose data array holds one array per row of {role, value} entries.
    const QJsonArray row =
        plain->serializeContent({}).toObject().value(QStringLiteral("data")).toArray().at(0).toArray();
    const auto stored = std::find_if(row.cbegin(), row.cend(), [](const QJsonValue& entry) {
        return entry.toObject().value(QStringLiteral("role")).toInt() == DataRoles::ConcentrationUnitRole;
    });
    QVERIFY(stored != row.cend());
    QVERIFY(stored->toObject().value(QStringLiteral("value")).isNull());
}

void TestDataModel::assignmentValidity_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("valid");
    const int known = DataModel::Known;
    const int unknown = DataModel::Unknown;
    // Role 0 means nothing is written, so the row keeps its defaults.
    QTest::newRow("known without concentration") << known << 0 << QVariant() << false;
    // A Known row is valid once its concentration is a number that is not NaN, and zero counts.
    QTest::newRow("known zero") << known << int(DataRoles::KnownConcentrationRole) << QVariant(0.0) << true;
    QTest::newRow("known text") << known << int(DataRoles::KnownConcentrationRole) << QVariant("abc")
                                << false;
    QTest::newRow("known NaN") << known << int(DataRoles::KnownConcentrationRole)
                               << QVariant(std::numeric_limits<double>::quiet_NaN()) << false;
    QTest::newRow("unknown default name") << unknown << 0 << QVariant() << false;
    // An Unknown row keeping its default name is invalid. Any stored name, even an empty one,
    // makes it valid.
    QTest::newRow("unknown empty name")
        << unknown << int(DataRoles::LongNameRole) << QVariant(QLatin1String("")) << true;
    // A Label row is valid without any value.
    QTest::newRow("label") << int(DataModel::Label) << 0 << QVariant() << true;
}

void TestDataModel::assignmentValidity()
{
    QFETCH(int, type);
    QFETCH(int, role);
    QFETCH(QVariant, value);
    QFETCH(bool, valid);
    DataModel model{DataModel::ModelType(type)};
    model.setName(QStringLiteral("T"));
    model.appendOneRow();
    if (role != 0) {
        QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
        QVERIFY(model.setData(model.index(0), value, role));
        QCOMPARE(spy.count(), 1);
        // A write that decides validity announces AssignmentValidRole together with the role it
        // changed.
        QVERIFY(spy.first().at(2).value<QVector<int>>().contains(DataRoles::AssignmentValidRole));
    }
    QCOMPARE(model.data(model.index(0), DataRoles::AssignmentValidRole).toBool(), valid);
}

void TestDataModel::displayConcentration_data()
{
    QTest::addColumn<QVariant>("concentration");
    QTest::addColumn<QString>("text");
    QTest::newRow("NaN") << QVariant(std::numeric_limits<double>::quiet_NaN()) << "---";
    // A missing concentration shows 0. Numbers get at most three decimals, with trailing zeros
    // dropped: 1.23456 shows 1.235 and 3.0 shows 3.
    QTest::newRow("missing") << QVariant() << "0";
    QTest::newRow("fraction") << QVariant(2.5) << "2.5";
    QTest::newRow("whole") << QVariant(3.0) << "3";
    QTest::newRow("rounded") << QVariant(1.23456) << "1.235";
}

void TestDataModel::displayConcentration()
{
    QFETCH(QVariant, concentration);
    QFETCH(QString, text);
    DataModel model(DataModel::Measured);
    model.appendOneRow();
    model.setData(model.index(0), concentration, DataRoles::ConcentrationRole);
    QCOMPARE(model.data(model.index(0), DataRoles::DisplayConcentrationRole).toString(), text);
    // A stored display text wins.
    model.setData(model.index(0), QStringLiteral("n/a"), DataRoles::DisplayConcentrationRole);
    QCOMPARE(model.data(model.index(0), DataRoles::DisplayConcentrationRole).toString(),
             QStringLiteral("n/a"));
}

void TestDataModel::rowBounds()
{
    QSharedPointer<DataModel> model = samples(0);
    watch(model.data(), this);
    QSignalSpy removed(model.data(), &QAbstractItemModel::rowsRemoved);
    // Removing rows from an empty table is a no-op and emits no rowsRemoved.
    model->removeLastRow();
    model->clear();
    QCOMPARE(removed.count(), 0);
    model->appendOneRow();
    model->appendOneRow();
    model->appendOneRow();
    // removeRows refuses a range past the end, or a negative start, as a whole, so none of the
    // three rows go.
    QVERIFY(!model->removeRows(1, 5));
    QVERIFY(!model->removeRows(-1, 1));
    QCOMPARE(model->rowCount(), 3);
    // insertRows refuses a start past the end, a count of zero and a negative start.
    QVERIFY(!model->insertRows(5, 1));
    QVERIFY(!model->insertRows(0, 0));
    QVERIFY(!model->insertRows(-1, 1));
    QCOMPARE(model->rowCount(), 3);
    QVERIFY(model->removeRows(0, 2));
    QCOMPARE(model->rowCount(), 1);
    // Rows have no children, so rowCount under a row index is 0.
    QCOMPARE(model->rowCount(model->index(0)), 0);
}

void TestDataModel::rowsStopAtTheStoredCap_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("insertAt");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("inserted");
    const int cap = DataModel::MaximumStoredRows;
    // Appending the last row that fits succeeds. Anything that would pass MaximumStoredRows adds
    // nothing: appending, inserting in front, inserting two where one place is left, or inserting
    // more than the cap at once.
    QTest::newRow("the last row, appended") << cap - 1 << -1 << 1 << true;
    QTest::newRow("one past the cap, appended") << cap << -1 << 1 << false;
    QTest::newRow("one past the cap, at the front") << cap << 0 << 1 << false;
    QTest::newRow("two where one is left") << cap - 1 << cap - 1 << 2 << false;
    QTest::newRow("more than the cap at once") << 0 << 0 << cap + 1 << false;
}

// The "+" button and Enter on the last row append rows; a table past the stored cap would be
// saved and then refused as a whole when opened.
void TestDataModel::rowsStopAtTheStoredCap()
{
    QFETCH(int, start);
    QFETCH(int, insertAt);
    QFETCH(int, count);
    QFETCH(bool, inserted);

    QSharedPointer<DataModel> model = samples(0);
    if (start > 0) {
        QVERIFY(model->insertRows(0, start));
    }
    QSignalSpy added(model.data(), &QAbstractItemModel::rowsInserted);
    if (insertAt < 0) {
        model->appendOneRow();
    } else {
        // An insert that would pass the cap fails as a whole.
        QCOMPARE(model->insertRows(insertAt, count), inserted);
    }
    QCOMPARE(added.count(), inserted ? 1 : 0);
    QCOMPARE(model->rowCount(), inserted ? start + count : start);
    // The cap is also exposed as the maximumRows property.
    QCOMPARE(model->property("maximumRows").toInt(), DataModel::MaximumStoredRows);

    // What the table holds is read back whole.
    const QSharedPointer<DataModel> copy = read<DataModel>(model->serialize(Serializeable::AllContent));
    QVERIFY(copy);
    QCOMPARE(copy->rowCount(), model->rowCount());
}

void TestDataModel::emptyTableAnnouncesNoRows()
{
    // dataChanged must name rows that exist; an empty table names none.
    QSharedPointer<DataModel> model = new_shared<DataModel>(DataModel::Known);
    watch(model.data(), this);
    QSignalSpy spy(model.data(), &QAbstractItemModel::dataChanged);
    model->setName(QStringLiteral("Standard"));
    model->setShortName(QStringLiteral("STD"));
    model->setBackground(Qt::red);
    model->setDefaultValue(DataRoles::DilutionFactorRole, 3.0);
    // setAllData writes one role into every row, so with no rows it changes nothing.
    model->setAllData(true, DataRoles::HighlightedRole);
    QCOMPARE(spy.count(), 0);
}

void TestDataModel::findOneAndGet()
{
    QSharedPointer<DataModel> model = samples(2);
    // An unset concentration equals an invalid QVariant, so row 0 matches.
    QCOMPARE(model->findOne(QVariant(), DataRoles::ConcentrationRole), 0);
    // Default names are not stored values: row 1 shows "Sample 2", but findOne does not find it.
    QCOMPARE(model->findOne(QStringLiteral("Sample 2"), DataRoles::LongNameRole), -1);
    model->setData(model->index(1), QStringLiteral("B"), DataRoles::LongNameRole);
    QCOMPARE(model->findOne(QStringLiteral("B"), DataRoles::LongNameRole), 1);

    const QVariantMap row = model->get(1);
    // get gives the same 20 keys for any row. For a row outside the table, every value is invalid.
    QCOMPARE(row.size(), 20);
    QCOMPARE(row.value(QStringLiteral("longName")).toString(), QStringLiteral("B"));
    // The shortName key holds the shown default, which is the row's number.
    QCOMPARE(row.value(QStringLiteral("shortName")).toString(), QStringLiteral("2"));
    const QVariantMap outside = model->get(7);
    QCOMPARE(outside.size(), 20);
    for (const QVariant& value : outside) {
        QVERIFY(!value.isValid());
    }
}

void TestDataModel::createLabel()
{
    QSharedPointer<DataModel> label =
        DataModel::createLabel(QStringLiteral("B0"), QStringLiteral("Zero standard"), DataRoles::B0LabelRole);
    QCOMPARE(label->type(), DataModel::Label);
    QCOMPARE(label->labelRole(), DataRoles::B0LabelRole);
    QCOMPARE(label->name(), QStringLiteral("Zero standard"));
    QCOMPARE(label->shortName(), QStringLiteral("B0"));
    QCOMPARE(label->rowCount(), 1);
    QCOMPARE(label->data(label->index(0), DataRoles::ShortNameRole).toString(), QStringLiteral("B0"));
    QCOMPARE(label->data(label->index(0), DataRoles::LongNameRole).toString(),
             QStringLiteral("Zero standard"));
    QCOMPARE(label->data(label->index(0), DataRoles::LabelRoleRole).toInt(), int(DataRoles::B0LabelRole));
    // shared_from on the raw pointer gives back the same QSharedPointer that createLabel returned.
    QVERIFY(shared_from(label.data()) == label);
}

void TestDataModel::storedVersions_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("shortName");
    QTest::addColumn<QString>("firstLongName");
    QTest::addColumn<bool>("firstValid");
    // Every fixture, from version 1 to 3, reads into a table reporting version 3.
    QTest::newRow("v1 label") << "datamodel-v1-label.json" << int(DataModel::Label) << 1 << "BLK"
                              << "Blank" << true;
    QTest::newRow("v1 unknown") << "datamodel-v1-unknown.json" << int(DataModel::Unknown) << 2 << "SAMP"
                                << "Patient A" << true;
    QTest::newRow("v2 known") << "datamodel-v2-known.json" << int(DataModel::Known) << 2 << "STAN"
                              << "Standard 1" << true;
    QTest::newRow("v3 known") << "datamodel-v3-known.json" << int(DataModel::Known) << 2 << "STD"
                              << "Standard 1" << true;
}

void TestDataModel::storedVersions()
{
    QFETCH(QString, file);
    QFETCH(int, type);
    QFETCH(int, rows);
    QFETCH(QString, shortName);
    QFETCH(QString, firstLongName);
    QFETCH(bool, firstValid);
    const QJsonValue envelope = fixture(file);
    const QSharedPointer<DataModel> model = read<DataModel>(envelope);
    QVERIFY(model);
    QCOMPARE(model->uuid(), QUuid(envelope[QStringLiteral("uuid")].toString()));
    QCOMPARE(int(model->type()), type);
    QCOMPARE(model->rowCount(), rows);
    QCOMPARE(model->shortName(), shortName);
    QCOMPARE(model->data(model->index(0), DataRoles::LongNameRole).toString(), firstLongName);
    QCOMPARE(model->data(model->index(0), DataRoles::AssignmentValidRole).toBool(), firstValid);
    // No stored highlight is restored.
    QCOMPARE(model->findOne(true, DataRoles::HighlightedRole), -1);
    QCOMPARE(model->version(), 3);
}

void TestDataModel::damagedContentReadsWithoutHarm()
{
    const QSharedPointer<DataModel> model =
        read<DataModel>(fixture(QStringLiteral("datamodel-v3-damaged.json")));
    QVERIFY(model);
    // The damaged fields fall back: type and label role take their Invalid values and the
    // background becomes an invalid color. Both rows are still read.
    QCOMPARE(model->type(), DataModel::Invalid);
    QCOMPARE(model->labelRole(), DataRoles::InvalidLabelRole);
    QVERIFY(!model->background().isValid());
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->data(model->index(0), DataRoles::HighlightedRole).toBool(), false);
}

void TestDataModel::roundTrip()
{
    QSharedPointer<DataModel> model = new_shared<DataModel>(DataModel::Label);
    model->setName(QStringLiteral("Positive control"));
    model->setLabelRole(DataRoles::PositiveControlLabelRole);
    model->setBackground(QColor(QStringLiteral("#12ab34")));
    model->setDescription(QStringLiteral("kit control"));
    model->appendOneRow();
    model->setData(model->index(0), 0.25, DataRoles::ConcentrationRole);
    model->setData(model->index(0), true, DataRoles::HighlightedRole);
    model->setData(model->index(0), 2.0, DataRoles::DilutionFactorRole);
    model->setData(model->index(0), QVariant(), DataRoles::DilutionFactorRole);
    const QJsonValue envelope = model->serialize(Serializeable::AllContent);
    // The background is written as a #rrggbb name. The generated short name, PC from the initials
    // of Positive control, is stored as well.
    QCOMPARE(envelope[QStringLiteral("content")][QStringLiteral("background")].toString(),
             QStringLiteral("#12ab34"));
    QCOMPARE(envelope[QStringLiteral("content")][QStringLiteral("shortName")].toString(),
             QStringLiteral("PC"));

    const QSharedPointer<DataModel> copy = read<DataModel>(envelope);
    QVERIFY(copy);
    QCOMPARE(copy->uuid(), model->uuid());
    QCOMPARE(copy->name(), model->name());
    QCOMPARE(copy->shortName(), QStringLiteral("PC"));
    QCOMPARE(copy->labelRole(), DataRoles::PositiveControlLabelRole);
    QCOMPARE(copy->background(), model->background());
    QCOMPARE(copy->description(), model->description());
    QCOMPARE(copy->data(copy->index(0), DataRoles::ConcentrationRole).toDouble(), 0.25);
    // The highlight is not carried over by the round trip.
    QCOMPARE(copy->data(copy->index(0), DataRoles::HighlightedRole).toBool(), false);
    // A value that was unset is written as null and reads back unset.
    QVERIFY(!copy->data(copy->index(0), DataRoles::DilutionFactorRole).isValid());
}

void TestDataModel::registryDefaults()
{
    const QSharedPointer<DataModel> table = qSharedPointerDynamicCast<DataModel>(
        Serializeable::create(QStringLiteral("com.zelvat.ostrel.DataModel")));
    QVERIFY(table);
    QCOMPARE(table->type(), DataModel::Invalid);
    QCOMPARE(table->version(), 3);
    QVERIFY(shared_from(table.data()) == table);
    const QSharedPointer<PlateWellData> layout = qSharedPointerDynamicCast<PlateWellData>(
        Serializeable::create(QStringLiteral("com.zelvat.ostrel.PlateWellData")));
    QVERIFY(layout);
    QCOMPARE(layout->rows(), 0);
    QCOMPARE(layout->model()->rowCount(), 0);
    const QSharedPointer<LabelData> label = qSharedPointerDynamicCast<LabelData>(
        Serializeable::create(QStringLiteral("com.zelvat.ostrel.LabelData")));
    QVERIFY(label);
    QCOMPARE(label->color().name(), QStringLiteral("#e5e5e5"));
    const QSharedPointer<AggregateModel> aggregate = qSharedPointerDynamicCast<AggregateModel>(
        Serializeable::create(QStringLiteral("com.zelvat.ostrel.AggregateModel")));
    QVERIFY(aggregate);
    QCOMPARE(aggregate->rowCount(), 0);
    // Each class answers only to its own URI.
    const QSharedPointer<Serializeable> reduction =
        Serializeable::create(QStringLiteral("com.zelvat.ostrel.DataReduction"));
    // interfaces lists only the class's own URI, so implements is false for any other.
    QCOMPARE(reduction->interfaces(), QStringList{QStringLiteral("com.zelvat.ostrel.DataReduction")});
    QVERIFY(!reduction->implements(QStringLiteral("com.zelvat.ostrel.DataModel")));
    // qobject_cast from the QObject side reaches the same Serializeable object.
    QVERIFY(qobject_cast<Serializeable*>(static_cast<QObject*>(table.data())) == table.data());
}

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestDataModel)
