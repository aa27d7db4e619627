/*
 * Gives the data tests their shared set-up: it registers the serializable data classes once, loads
 * JSON fixtures from the test source tree, reads one stored envelope into a new object, and
 * attaches a QAbstractItemModelTester to a model. Test classes call registerDataTypes from
 * initTestCase before anything is created or unserialized by URI. fixture and read then turn
 * stored documents into objects that the checks inspect.
 */
#pragma once

#include "data/aggregatemodel.h"
#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/datareduction.h"
#include "data/labeldata.h"
#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "data/platewelldata.h"
#include "serialization/serializeable.h"
#include "serialization/unserializationhelper.h"
#include "testsourcedir.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace datatest {

// The registry entries of the plate data model, as start-up makes them.
inline void registerDataTypes()
{
    // A function-local static flag makes every call after the first a no-op, so each test class
    // can call this from its own initTestCase without registering twice.
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    Serializeable::registerType<AggregateModel>(QStringLiteral("com.zelvat.ostrel.AggregateModel"), 1);
    Serializeable::registerType<LabelData>(QStringLiteral("com.zelvat.ostrel.LabelData"), 1);
    Serializeable::registerType<DataModel>(QStringLiteral("com.zelvat.ostrel.DataModel"), 3);
    Serializeable::registerType<DataReduction>(QStringLiteral("com.zelvat.ostrel.DataReduction"), 1);
    Serializeable::registerType<DataCollectionModel>(QStringLiteral("com.zelvat.ostrel.DataCollectionModel"),
                                                     1);
    Serializeable::registerType<Measurement>(QStringLiteral("com.zelvat.ostrel.Measurement"), 2);
    Serializeable::registerType<MeasurementModel>(QStringLiteral("com.zelvat.ostrel.MeasurementModel"), 1);
    Serializeable::registerType<Plate>(QStringLiteral("com.zelvat.ostrel.Plate"), 5);
    Serializeable::registerType<PlateModel>(QStringLiteral("com.zelvat.ostrel.PlateModel"), 1);
    Serializeable::registerType<PlateWellData>(QStringLiteral("com.zelvat.ostrel.PlateWellData"), 1);
}

// A JSON document of tests/app/data/fixtures.
inline QJsonValue fixture(const QString& name)
{
    // QEL_TEST_SOURCE_DIR is pasted next to a string literal inside QStringLiteral, so it has to
    // expand to a string literal itself.
    QFile file(QStringLiteral(QEL_TEST_SOURCE_DIR "/fixtures/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        // qFatal ends the whole test run rather than failing one case, since no check can run
        // without its fixture.
        qFatal("missing fixture %s", qPrintable(name));
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        qFatal("fixture %s: %s", qPrintable(name), qPrintable(error.errorString()));
    }
    // A document whose root is not an object is returned as its array.
    return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
}

// Reads one envelope into a new object in a context of its own.
template<typename T>
QSharedPointer<T> read(const QJsonValue& envelope,
                       Serializeable::ContentFlags flags = Serializeable::AllContent)
{
    // A fresh context resolves only what the envelope itself carries. Tests that need references
    // to tables read earlier share one UnserializationHelper instead, as storedRows does.
    UnserializationHelper context;
    QSharedPointer<T> object;
    // object starts null and is returned as unserialize leaves it, so callers check it with
    // QVERIFY.
    Serializeable::unserialize<T>(context, envelope, flags, object);
    context.finalize();
    return object;
}

// Watches a model for breaches of the item-model contract for as long as it lives.
inline QAbstractItemModelTester* watch(QAbstractItemModel* model, QObject* parent)
{
    // The tester reports breaches as QtTest failures and is owned by parent, so it is destroyed
    // with parent.
    return new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest,
                                        parent);
}

} // namespace datatest
