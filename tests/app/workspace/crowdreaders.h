#pragma once

// Readers and a driver for the reader search's tests: a good reader, one that
// starts up at once and then stalls in the way a test asks, and a crowd of
// readers that never finish their start-up.

#include "devices/device.h"
#include "devices/devicedriver.h"
#include "devices/deviceerrorcode.h"

#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>
#include <utility>

using qel::devices::Device;
using qel::devices::DeviceDriver;
using qel::devices::DeviceInfo;

namespace {

constexpr char DriverUri[] = "com.zelvat.kelvor96.crowd";
const QString GoodLocation = QStringLiteral("10.0.0.1:7000");
// Listed ahead of the good reader.
const QString StallingLocation = QStringLiteral("10.0.0.0:7000");

// What a reader that starts up at once does once it is bound.
enum class Stall
{
    // No such reader is listed.
    None,
    // It leaves a request unanswered: its driver gives it up and ends the
    // connection, saying so by the time-out it leaves as the device's error.
    LeavesRequestUnanswered,
    // It answers one request, then leaves the next unanswered.
    AnswersOnceThenLeavesRequestUnanswered,
    // It drops the connection itself.
    DropsConnection,
    // It answers its start-up and the preparation of a readout, then leaves
    // the readout's trigger unanswered until its driver gives it up.
    HangsAtReadoutTrigger,
    // It reads a plate, then drops the connection itself.
    ReadsThenDropsConnection,
    // It answers the preparation of a readout and drops the connection while
    // it reads.
    DropsWhileReading,
    // It hangs at the readout trigger, and its driver gives up another request
    // first: it ends the connection before the readout's end arrives.
    HangsAtReadoutTriggerClosedFirst,
    // It reads two plates on each connection, then leaves the robot's next
    // preparation unanswered: its driver gives that up and ends the
    // connection, no readout under way.
    FallsSilentAtPreparationAfterPlates,
    // It reads three plates on each connection, then leaves a status request
    // unanswered while idle: its driver gives it up and ends the connection.
    FallsSilentWhileIdleAfterPlates,
};

// What the good reader does besides reading plates.
enum class GoodFault
{
    None,
    // It drops its connection once, after its first plate.
    DropsOnce,
    // It drops its connection after its second plate and again after its
    // fourth: its connection held for two plates each time.
    DropsTwice,
    // After its first plate, its connection drops during a readout, the
    // readout ending first.
    FailsReadout,
    // After its first plate, it refuses a readout for a reason of its own (an
    // open lid), then drops its connection while idle.
    RefusesThenDrops,
    // It answers the discovery only once the other reader is bound.
    FoundWhileOtherBound,
};

// How a lab robot reads: before each readout (on every reader it is given,
// as a good one reads plate after plate) it lets this much time pass on the
// search's clock, and a readout that fails takes the driver's 30 s time-out.
enum class Pace
{
    BackToBack,
    // 65 s before each readout.
    PlateAMinute,
    // 65 s before the first readout and after each plate, 35 s after each
    // failed readout.
    PauseAfterEachFailure,
    // 4 s before each readout.
    PlateEveryFewSeconds,
};

// A network reader that opens at once and offers its features once its
// start-up is done, after `startUpMs` (never when negative). One that starts
// up reads plates.
class CrowdReader : public Device
{
public:
    CrowdReader(const DeviceInfo& info, int startUpMs)
        : Device(info, nullptr)
        , m_startUpMs(startUpMs)
    {
    }
    bool open() override
    {
        setOpen(true);
        if (m_startUpMs >= 0) {
            QTimer::singleShot(m_startUpMs, this, [this] {
                if (isOpen()) {
                    addFeature({DF_FirmwareInfo, DF_LuminescenceMeasurement});
                }
            });
        }
        return true;
    }
    void close() override
    {
        removeAllFeatures();
        setOpen(false);
    }
    void update() override {}
    void reset() override { forgetExecutions(); }

    // How its next readout ends, when not with a plate.
    enum class Next
    {
        Plate,
        // Its connection drops during the readout, the readout ending first.
        Drop,
        // It refuses the readout for a reason of its own.
        Refusal,
    };
    Next next = Next::Plate;

protected:
    void executeImpl(DeviceFeature feature) override
    {
        const Next end =
            feature == DF_LuminescenceMeasurement ? std::exchange(next, Next::Plate) : Next::Plate;
        QTimer::singleShot(0, this, [this, feature, end] {
            if (end == Next::Refusal) {
                setFailureKind(feature, FK_Refused);
            }
            emit executed(feature, end == Next::Plate);
            if (end == Next::Drop) {
                close();
            }
        });
    }

private:
    const int m_startUpMs;
};

// Starts up at once (ahead of any other reader tried beside it) and stalls
// right after.
class StallingReader : public CrowdReader
{
public:
    StallingReader(const DeviceInfo& info, Stall stall)
        : CrowdReader(info, 0)
        , m_stall(stall)
    {
        if (m_stall == Stall::HangsAtReadoutTrigger || m_stall == Stall::ReadsThenDropsConnection ||
            m_stall == Stall::DropsWhileReading || m_stall == Stall::HangsAtReadoutTriggerClosedFirst ||
            fallsSilentAfterPlates()) {
            // A reader that reads offers its readout with its other features.
            connect(this, &Device::featuresChanged, this, [this] {
                if (hasFeature(DF_FirmwareInfo) && !hasFeature(DF_LuminescenceMeasurement)) {
                    addFeature(DF_LuminescenceMeasurement);
                }
            });
            return;
        }
        connect(this, &Device::featuresChanged, this, [this] {
            if (!availableFeatures().isEmpty()) {
                QTimer::singleShot(20, this, [this] { endConnection(); });
            }
        });
    }

protected:
    void executeImpl(DeviceFeature feature) override
    {
        const bool readout = feature == DF_LuminescenceMeasurement;
        if (m_stall == Stall::HangsAtReadoutTriggerClosedFirst && readout) {
            // Its driver gives up a request of its own and ends the
            // connection; the readout it takes with it ends after that.
            QTimer::singleShot(20, this, [this, feature] {
                endConnection();
                emit executed(feature, false);
            });
            return;
        }
        const bool silentNow = (m_stall == Stall::HangsAtReadoutTrigger && readout) ||
                               (m_stall == Stall::FallsSilentAtPreparationAfterPlates &&
                                feature == DF_FirmwareInfo && m_plates >= 2);
        if (silentNow || (m_stall == Stall::DropsWhileReading && readout)) {
            // As a driver does, it ends the request it gave up (or the readout
            // the connection takes with it) before the connection.
            QTimer::singleShot(20, this, [this, feature] {
                emit executed(feature, false);
                endConnection();
            });
            return;
        }
        QTimer::singleShot(0, this, [this, feature, readout] {
            emit executed(feature, true);
            m_plates += readout ? 1 : 0;
            if ((m_stall == Stall::ReadsThenDropsConnection && readout) ||
                (m_stall == Stall::FallsSilentWhileIdleAfterPlates && m_plates >= 3)) {
                endConnection();
            }
        });
    }

private:
    bool fallsSilentAfterPlates() const
    {
        return m_stall == Stall::FallsSilentAtPreparationAfterPlates ||
               m_stall == Stall::FallsSilentWhileIdleAfterPlates;
    }

    void endConnection()
    {
        if (!isOpen()) {
            return;
        }
        // A driver that gives a reader up closes the connection first and
        // gives its reason right after.
        close();
        if (m_stall != Stall::DropsConnection && m_stall != Stall::ReadsThenDropsConnection &&
            m_stall != Stall::DropsWhileReading) {
            setError(qel::devices::ERROR_DEVICE_TIMEOUT, QString());
        }
    }

    const Stall m_stall;
    // Plates read on this connection.
    int m_plates = 0;
};

// Lists the good reader and, with every listing, a few more readers that
// accept and never finish their start-up, as a discovery table whose places
// keep turning over does.
class CrowdDriver : public DeviceDriver
{
public:
    QString uri() const override { return QString::fromLatin1(DriverUri); }
    QList<DeviceInfo> availableDevices() override
    {
        if (!listing) {
            return {};
        }
        // Called once.
        if (const auto listed = std::exchange(onListing, nullptr)) {
            listed();
        }
        // A listing asks for a scan, whose answers the next listing holds.
        if (goodStarts && !good) {
            good = std::exchange(goodScanned, true);
        }
        QList<DeviceInfo> listed;
        if (good) {
            listed << DeviceInfo(DeviceInfo::Network, uri(), GoodLocation, QStringLiteral("good"),
                                 QStringLiteral("G1"));
        }
        if (stall) {
            listed << DeviceInfo(DeviceInfo::Network, uri(), StallingLocation, QStringLiteral("stalling"),
                                 QStringLiteral("S1"));
        }
        for (int i = 0; crowd && i < 4; ++i) {
            m_crowd << DeviceInfo(DeviceInfo::Network, uri(),
                                  QStringLiteral("10.0.1.%1:7000").arg(m_crowd.size() + 1),
                                  QStringLiteral("crowd"), QString());
        }
        return listed + m_crowd;
    }
    Device* createDevice(const DeviceInfo& info, bool) const override
    {
        if (info.location() == StallingLocation) {
            return new StallingReader(info, *stall);
        }
        const bool good = info.location() == GoodLocation;
        auto* device = new CrowdReader(info, good ? goodStartUpMs : -1);
        if (good) {
            goodDevices << device;
        }
        return device;
    }

    bool listing = false;
    bool good = true;
    // The good reader answers the discovery from now on.
    bool goodStarts = false;
    bool goodScanned = false;
    std::function<void()> onListing;
    // Lists no crowd readers, only the good one and the stalling one.
    bool crowd = true;
    std::optional<Stall> stall;
    int goodStartUpMs = 0;
    mutable QList<QPointer<Device>> goodDevices;

private:
    QList<DeviceInfo> m_crowd;
};

} // namespace

Q_DECLARE_METATYPE(Stall)
Q_DECLARE_METATYPE(Pace)
Q_DECLARE_METATYPE(GoodFault)
