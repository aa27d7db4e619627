// Qt Quick Test of the settings screen's reader-firmware rows over the
// program's own firmware updater, the real driver and the reader emulator: a
// reader on the fake USB bus is updated from the rows; a reader reached over
// the network is told to come over USB. The test files lie in deviceupdate/.
#include "firmwarepackage.h"
#include "firmwarerig.h"
#include "httpsserver.h"
#include "networkreader.h"
#include "ostrelcontext.h"
#include "qml/uiresources.h"
#include "runui.h"
#include "testtime.h"
#include "update/deviceupdater.h"

#include "emulatedbootloader.h"
#include "quicktestmain.h"

#include <QDir>
#include <QLocale>
#include <QLoggingCategory>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>

using qel::devices::Device;

namespace {
constexpr uint32_t InstalledStm = 10203;
constexpr uint32_t Published = 101;
} // namespace

// The reader behind the rows and the update server, as the test asks for them.
class Rig : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)

public:
    bool start()
    {
        if (!m_dir.isValid() || !m_server.start())
            return false;
        qel::test::Package package;
        package.manifest.insert("version", static_cast<qint64>(Published));
        package.addStm("stm-rev-c", InstalledStm + 1, "stm-c.bin",
                       qel::test::stmImage(InstalledStm + 1, "stm-rev-c", 3000, Published));
        QString const path = m_dir.filePath(QStringLiteral("package.zip"));
        QFile file(path);
        if (!package.write(path) || !file.open(QIODevice::ReadOnly))
            return false;
        m_server.route(QStringLiteral("/device-updates/info.json"),
                       QStringLiteral("{\"kelv96\": {\"version\": \"%1\", \"file\": \"kelvor96-%1.zip\"}}")
                           .arg(Published)
                           .toUtf8());
        m_server.route(QStringLiteral("/device-updates/kelvor96-%1.zip").arg(Published), file.readAll());
        DeviceUpdater* updater = OstrelContext::instance()->deviceUpdater();
        updater->setBaseUrl(QUrl(m_server.base() + QStringLiteral("/device-updates/")));
        updater->setSslConfiguration(m_server.clientConfiguration());
        updater->setDownloadFolder(m_dir.path());
        return true;
    }

    bool ready() const { return m_ready; }

    // A reader on the fake USB bus, with its bootloader.
    Q_INVOKABLE void useUsbReader()
    {
        release();
        m_usb = std::make_unique<qel::test::FirmwareRig>();
        bind(m_usb->device.get(), true);
    }

    // A reader reached over the network, which could reboot into its bootloader.
    Q_INVOKABLE void useNetworkReader()
    {
        release();
        m_network = std::make_unique<qel::test::NetworkReader>();
        new qel::emulator::EmulatedBootloader(*m_network->emulator);
        if (m_network->open())
            bind(m_network->device.get(), false);
    }

    Q_INVOKABLE void release()
    {
        OstrelContext::instance()->deviceUpdater()->setDevice({});
        m_held.reset();
        m_ready = false;
        emit readyChanged();
        m_usb.reset();
        m_network.reset();
    }

signals:
    void readyChanged();

private:
    // Hands the reader to the updater once it has told its version (and, on
    // USB, offers its update).
    void bind(Device* device, bool usb)
    {
        if (usb)
            device->open();
        auto check = [this, device, usb]() {
            if (m_ready || !device->descriptor(Device::DF_FirmwareInfo).isValid() ||
                (usb && !device->hasFeature(Device::DF_FirmwareUpdate)))
                return;
            // The updater holds the reader weakly, as it holds the workspace's.
            m_held = QSharedPointer<Device>(device, [](Device*) {});
            OstrelContext::instance()->deviceUpdater()->setDevice(m_held);
            m_ready = true;
            emit readyChanged();
        };
        connect(device, &Device::featuresChanged, this, check);
        connect(device, &Device::descriptorChanged, this, check);
        check();
    }

    QTemporaryDir m_dir;
    qel::test::HttpsServer m_server;
    std::unique_ptr<qel::test::FirmwareRig> m_usb;
    std::unique_ptr<qel::test::NetworkReader> m_network;
    QSharedPointer<Device> m_held;
    bool m_ready = false;
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        // The traffic of whole transfers would bury the test's own output.
        QLoggingCategory::setFilterRules(QStringLiteral("qel.*.debug=false\nqel.*.info=false"));
        OstrelContext::instance();
        UiResources::init();
        registerQmlTypes();
        UiResources::registerTypes();
        if (!m_rig.start())
            qFatal("The update server could not be started.");
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QString::fromLatin1(UiResources::importPath()));
        engine->rootContext()->setContextProperty(QStringLiteral("K"), OstrelContext::instance());
        engine->rootContext()->setContextProperty(QStringLiteral("rig"), &m_rig);
        // The bound of every wait for a change the test expects (testtime.h).
        engine->rootContext()->setContextProperty(QStringLiteral("waitBound"), qel::test::waitBound());
        const QString screenshots = qel::test::besideProgram(QStringLiteral(QEL_SCREENSHOT_DIR));
        QDir().mkpath(screenshots);
        engine->rootContext()->setContextProperty(QStringLiteral("screenshotDir"), screenshots);
    }
    void cleanupTestCase() { m_rig.release(); }

private:
    Rig m_rig;
};

QEL_QUICK_TEST_MAIN_WITH_SETUP(tst_deviceupdaterows, Setup)
#include "tst_deviceupdaterows.moc"
