// The application context lives as long as the application object and is
// made once: what runs after the application has gone (the parts of a remote
// command released with the application's last events) finds no context and
// ends cleanly, instead of a second context parsing a command line that no
// longer exists and ending the process with an error.
//
// The test makes and destroys its application itself, so it has its own main().

#include "devices/device.h"
#include "ostrelcontext.h"
#include "serialization/factories.h"
#include "update/deviceupdater.h"
#include "workflows/platewarningchecker.h"
#include "workspace/workspace.h"

#include <QApplication>
#include <QTest>

#include <memory>

using qel::devices::Device;

namespace {
class Reader : public Device
{
public:
    Reader()
        : Device(qel::devices::DeviceInfo(), nullptr)
    {
        setOpen(true);
    }
    bool open() override { return true; }
    void close() override {}
    void update() override {}
    void reset() override {}

protected:
    void executeImpl(DeviceFeature) override {}
};
} // namespace

class TestContextLifetime : public QObject
{
    Q_OBJECT

private slots:
    void noSecondContextOnceTheApplicationIsGone();
};

void TestContextLifetime::noSecondContextOnceTheApplicationIsGone()
{
    QCOMPARE(OstrelContext::instance(), nullptr); // no application yet

    int argc = 1;
    char name[] = "tst_contextlifetime";
    char* argv[] = {name, nullptr};
    auto application = std::make_unique<QApplication>(argc, argv);
    OstrelContext* const context = OstrelContext::instance();
    QVERIFY(context);
    QCOMPARE(OstrelContext::instance(), context);

    // Late callers: a workspace and a plate check that outlive the application.
    const auto reader = QSharedPointer<Reader>::create();
    auto checker = QSharedPointer<PlateWarningChecker>::create(reader);
    auto workspace = new_shared<Workspace>();
    workspace->setCurrentDevice(reader);
    QCOMPARE(context->deviceUpdater()->device(), reader);

    application.reset();
    QCOMPARE(OstrelContext::instance(), nullptr);
    workspace->setCurrentDevice({});
    checker.reset();
    workspace.reset();
    QCOMPARE(OstrelContext::instance(), nullptr);

    // Nor does a later application object bring one back.
    application = std::make_unique<QApplication>(argc, argv);
    QCOMPARE(OstrelContext::instance(), nullptr);
    application.reset();
}

int main(int argc, char** argv)
{
    TestContextLifetime test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_contextlifetime.moc"
