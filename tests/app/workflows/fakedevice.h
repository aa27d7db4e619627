/*
 * A device for tests that records each execute, confirm and abort request in public lists and
 * reports a finished execution only when the test calls finish(). open() counts its calls and adds
 * the offered features before marking the device open.
 */
#pragma once

#include "devices/device.h"
#include "devices/devices.h"

#include <QList>

// A reader the test drives by hand: executions are recorded and finished by
// the test (finish()), descriptors and errors are set directly.
class FakeDevice : public qel::devices::Device
{
    Q_OBJECT

public:
    explicit FakeDevice(const QString& serial = QStringLiteral("FAKE-1"))
        : Device(qel::devices::DeviceInfo(qel::devices::DeviceInfo::Simulator, QStringLiteral("fake"),
                                          QStringLiteral("fake:1"), QStringLiteral("Fake"), serial),
                 nullptr)
    {
        setSerial(serial);
    }

    bool open() override
    {
        ++opens;
        // Added on each open, so changing offered before open changes what the device reports.
        addFeature(offered);
        setOpen(true);
        return true;
    }
    void close() override { setOpen(false); }
    void update() override {}
    void reset() override { ++resets; }

    void finish(DeviceFeature feature, bool ok = true, const QVariant& result = QVariant())
    {
        // Nothing else here emits executed; executeImpl only records the request.
        emit executed(feature, ok, result);
    }

    QList<DeviceFeature> offered{DF_Orientation, DF_LuminescenceMeasurement, DF_PlateDetection,
                                 DF_LedBarEffect};
    QList<DeviceFeature> executions;
    QList<int> confirmed;
    QList<int> aborted;
    int opens = 0;
    int resets = 0;

protected:
    void executeImpl(DeviceFeature feature) override { executions << feature; }
    void confirmActionImpl(int id) override { confirmed << id; }
    void abortActionImpl(int id) override { aborted << id; }
};
