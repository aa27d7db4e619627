// How a classification is stored and read back, and the classes and labels it is made of,
// which reading binds and releases.

#include "tst_classification.h"

#include "evaluation/classificationdata.h"
#include "serialization/unserializationhelper.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>

using namespace evaltest;

// Writes a classification with two bounds and IncludeInUpper, checks the written fields, reads it
// into a new object and expects the same rows, labels and results, and an identical rewrite.
void TestClassification::storedRoundTrip()
{
    // Control means are POS 12 and NEG 2, so bound row 1 is POS = 12 and bound row 2 is NEG*1.5 =
    // 3: the sample reading 20 is Positive, 5 Intermediate and 1 Negative.
    const Bench b = makeBench(Controls, {20.0, 5.0, 1.0});
    auto c = makeClassification(b, {"POS", "NEG*1.5"}, "RLU*1");
    c->setLimitMode(Classification::IncludeInUpper);
    const QJsonValue stored = c->serialize(Serializeable::AllContent);
    QCOMPARE(stored.toObject().value("version").toInt(), 2);
    const QJsonObject content = stored.toObject().value("content").toObject();
    // IncludeInUpper is written as the number 0.
    QCOMPARE(content.value("limit_mode").toInt(), 0);
    // One bounds entry per class, three in all, including row 0 that has no bound text.
    QCOMPARE(content.value("bounds").toArray().size(), 3);
    // A class refers to its label by the label's uuid rather than by its text.
    QCOMPARE(content.value("bounds").toArray().at(1).toObject().value("labeldata").toString(),
             c->boundLabels()->labelAt(1)->uuid().toString());

    UnserializationHelper context;
    QSharedPointer<Classification> read;
    Serializeable::unserialize(context, stored, Serializeable::AllContent, read);
    QVERIFY(read);
    read->setPlate(b.plate);
    read->setDataCollectionModel(b.tables);
    // Plate and tables must be set on the read object before finalize, or there is nothing to
    // evaluate against.
    context.finalize(); // evaluates once plate and tables are there
    QCOMPARE(read->status(), Classification::Ok);
    QCOMPARE(read->limitMode(), Classification::IncludeInUpper);
    QCOMPARE(read->inputFormula()->text(), QString("RLU*1"));
    QCOMPARE(read->rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(read->data(read->index(row), Classification::LabelRole).toString(), LabelTexts.at(row));
        // Each label is used by one class, as it was when it was written.
        QCOMPARE(read->boundLabels()
                     ->data(read->boundLabels()->index(row), ClassificationLabels::UsageCountRole)
                     .toInt(),
                 1);
        // The read class points to the very label object on the same row of the read label list,
        // not to a copy.
        QCOMPARE(read->row(row)->labelData(), read->boundLabels()->labelAt(row));
    }
    QCOMPARE(read->data(read->index(2), Classification::BoundTextRole).toString(), QString("NEG*1.5"));
    QCOMPARE(classText(b, 0), QString("Positive"));
    QCOMPARE(classText(b, 1), QString("Intermediate"));
    QCOMPARE(classText(b, 2), QString("Negative"));
    // Rewriting the read object gives exactly the stored JSON, so nothing is lost between writing
    // and reading.
    QCOMPARE(read->serialize(Serializeable::AllContent), stored);
}

// Reads stored content back into the same live object: the model resets once instead of inserting
// rows, and labels held by the rows that were there before are released.
void TestClassification::readingResetsAndReleasesRows()
{
    const Bench b = makeBench(Controls, {5.0});
    auto c = makeClassification(b, {"POS", "NEG"});
    const auto oldLabel = c->boundLabels()->labelAt(1);
    // One class per label, so label 1 has a single use before reading.
    QCOMPARE(oldLabel->usageCount(), 1);
    const QJsonValue stored = c->serialize(Serializeable::AllContent);

    QSignalSpy reset(c.data(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(c.data(), &QAbstractItemModel::rowsInserted);
    UnserializationHelper context;
    // A non-null target makes unserialize fill this object, which the reset spy on c then sees.
    QSharedPointer<Classification> target = c;
    Serializeable::unserialize(context, stored, Serializeable::AllContent, target);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(c->rowCount(), 3);
    // No row read in place of the old ones counts oldLabel, so its use falls back to 0.
    QCOMPARE(oldLabel->usageCount(), 0);

    // Dropping classes gives their labels up too.
    const auto label = c->row(2)->labelData();
    // The count is taken first rather than assumed to be 1, since the test does not fix how many
    // uses the read label has.
    const int uses = label->usageCount();
    c->removeRow(2);
    QCOMPARE(label->usageCount(), uses - 1);
    const auto first = c->row(0)->labelData();
    c->clear();
    QCOMPARE(first->usageCount(), 0);
    // With every class gone the classification reports Underdefined.
    QCOMPARE(c->status(), Classification::Underdefined);
}

// Version 1 content names a class's label by its text and bounds it with a formula; labels are
// matched by exact text, the limit mode falls back to IncludeInUpper, and the result is left
// stale.
void TestClassification::readsVersion1()
{
    Formula positive;
    positive.setText("POS");
    // Three classes: "Positive" with an empty formula, then "Negative" and lowercase "negative",
    // both bounded by POS.
    const QJsonObject content{
        {"input", Formula().serialize(Serializeable::AllContent)},
        {"bounds",
         QJsonArray{
             QJsonObject{{"label", "Positive"}, {"formula", Formula().serialize(Serializeable::AllContent)}},
             QJsonObject{{"label", "Negative"}, {"formula", positive.serialize(Serializeable::AllContent)}},
             QJsonObject{{"label", "negative"},
                         {"formula", positive.serialize(Serializeable::AllContent)}}}}};
    auto c = new_shared<Classification>();
    // The labels must be in place before reading, because version 1 names are matched against
    // them.
    fillLabels(*c);
    UnserializationHelper context;
    c->unserializeContent(context, content, 1, Serializeable::AllContent);
    QCOMPARE(c->limitMode(), Classification::IncludeInUpper);
    QCOMPARE(c->rowCount(), 3);
    QCOMPARE(c->row(0)->labelData(), c->boundLabels()->labelAt(0));
    // "Negative" is label row 2 in LabelTexts, although it is class row 1 here.
    QCOMPARE(c->row(1)->labelData(), c->boundLabels()->labelAt(2));
    QVERIFY(!c->row(2)->labelData()); // names are compared case-sensitively
    QCOMPARE(c->row(1)->bound()->text(), QString("POS"));
    // Reading marks the classification stale so that it evaluates again.
    QVERIFY(c->isStale());
}

// Each ClassificationData counts as one use of its label: switching labels moves the count,
// setting the same label again changes nothing, and the label's changes reach the class only while
// it is the current one.
void TestClassification::classUsesLabels()
{
    auto a = new_shared<LabelData>("A", Qt::red);
    auto b = new_shared<LabelData>("B", Qt::blue);
    ClassificationData data;
    QCOMPARE(data.label(), QString());
    QVERIFY(!data.color().isValid());
    // A class without bound values holds NaN for both, not 0.
    QVERIFY(std::isnan(data.upperBoundValue()));
    QVERIFY(std::isnan(data.lowerBoundValue()));

    data.setLabelData(a);
    QCOMPARE(a->usageCount(), 1);
    QSignalSpy labelData(&data, &ClassificationData::labelDataChanged);
    QSignalSpy label(&data, &ClassificationData::labelChanged);
    data.setLabelData(b);
    QCOMPARE(a->usageCount(), 0);
    QCOMPARE(b->usageCount(), 1);
    QCOMPARE(labelData.count(), 1);
    QCOMPARE(label.count(), 1);
    // Setting the current label again neither counts it a second time nor signals.
    data.setLabelData(b);
    QCOMPARE(b->usageCount(), 1);
    QCOMPARE(labelData.count(), 1);
    a->setLabel("A2"); // no longer connected
    QCOMPARE(label.count(), 1);
    b->setLabel("B2");
    QCOMPARE(label.count(), 2);
    QCOMPARE(data.label(), QString("B2"));

    // A label no shared pointer holds clears the class's label.
    LabelData loose("loose");
    // setLabelData gets a raw pointer and needs a shared owner for it; a stack object has none,
    // which logs this critical message.
    QTest::ignoreMessage(QtCriticalMsg, "shared_from was called on a pointer to a non-shared object!");
    data.setLabelData(&loose);
    QVERIFY(!data.labelData());
    // b is given up even though the new label is refused.
    QCOMPARE(b->usageCount(), 0);
}

// The labels model's editing rules, the signals of a changed label, reading stored labels back,
// and removing rows.
void TestClassification::labelsModel()
{
    ClassificationLabels labels;
    labels.addRow(0);
    labels.addRow(1);
    QSignalSpy color(&labels, &ClassificationLabels::colorChanged);
    QSignalSpy changed(&labels, &QAbstractItemModel::dataChanged);
    // A colour given as text is accepted and comes back as a QColor.
    QVERIFY(labels.setData(labels.index(0), "#ff0000", ClassificationLabels::ColorRole));
    QCOMPARE(labels.data(labels.index(0), ClassificationLabels::ColorRole).value<QColor>(), QColor(Qt::red));
    QCOMPARE(color.count(), 1);
    QVERIFY(changed.count() >= 1);
    // The last dataChanged names ColorRole alone as its changed role.
    QCOMPARE(changed.last().at(2).value<QVector<int>>(), QVector<int>{ClassificationLabels::ColorRole});
    // UsageCountRole and LabelDataRole cannot be set, and an index outside the two rows is
    // refused.
    QVERIFY(!labels.setData(labels.index(0), 3, ClassificationLabels::UsageCountRole));
    QVERIFY(!labels.setData(labels.index(0), QVariant(), ClassificationLabels::LabelDataRole));
    QVERIFY(!labels.setData(labels.index(5), "x", ClassificationLabels::LabelRole));

    // A change of the label itself re-announces its row.
    changed.clear();
    labels.labelAt(1)->incrementUsageCount();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);

    // Reading gives the labels in stored order, each connected.
    const QJsonValue stored = labels.serialize(Serializeable::AllContent);
    ClassificationLabels read;
    UnserializationHelper context;
    // Reads the bare content, without the version envelope, as version 1.
    read.unserializeContent(context, stored.toObject().value("content"), 1, Serializeable::AllContent);
    QCOMPARE(read.rowCount(), 2);
    QCOMPARE(read.data(read.index(0), ClassificationLabels::ColorRole).value<QColor>(), QColor(Qt::red));
    // The use added to label 1 above is written and read back with it.
    QCOMPARE(read.data(read.index(1), ClassificationLabels::UsageCountRole).toInt(), 1);
    QSignalSpy readChanged(&read, &QAbstractItemModel::dataChanged);
    read.labelAt(1)->setLabel("renamed");
    // The read label is connected to its model: renaming it emits one dataChanged.
    QCOMPARE(readChanged.count(), 1);

    const auto kept = labels.labelAt(0);
    labels.removeRow(0);
    QCOMPARE(labels.rowCount(), 1);
    // kept still holds the removed label object, which no class uses.
    QCOMPARE(kept->usageCount(), 0);
    // A row past the end is ignored and the count stays 1.
    labels.removeRow(7);
    QCOMPARE(labels.rowCount(), 1);
}

// Setters signal only on a real change, and clearBoundValues signals each bound once, the lower
// one although it was already NaN.
void TestClassification::boundValueSignals()
{
    ClassificationData data;
    QSignalSpy upper(&data, &ClassificationData::upperBoundValueChanged);
    QSignalSpy lower(&data, &ClassificationData::lowerBoundValueChanged);
    data.setUpperBoundValue(2.0);
    data.setUpperBoundValue(2.0);
    QCOMPARE(upper.count(), 1);
    data.clearBoundValues();
    QCOMPARE(upper.count(), 2);
    QCOMPARE(lower.count(), 1);
    QVERIFY(std::isnan(data.upperBoundValue()));
}
