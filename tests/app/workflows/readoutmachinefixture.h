#pragma once

#include "fakedevice.h"
#include "testworkflow.h"

#include "ostrelcontext.h"
#include "serialization/unserializationhelper.h"
#include "workflows/resultheader.h"
#include "workspace/workspace.h"

#include <QCoreApplication>
#include <QObject>

#include <chrono>

// A readout machine on a fake reader, its clock in the test's hand; made anew for every test function.
class ReadoutMachineFixture : public QObject
{
protected:
    static void registerTypes()
    {
        OstrelContext::instance();
        Serializeable::registerBuiltinTypes();
        qRegisterMetaType<AbstractWorkspaceItem::ViewMode>();
    }
    void setUpMachine()
    {
        m_workspace = new_shared<Workspace>();
        // As the workspace controller answers a file it wrote.
        m_workspace->setExportWriter([](const QUrl&, const QString&) { return QString(); });
        m_header = appendWorkspaceItem<ResultHeader>(m_workspace);
        m_workflow = new_shared<TestWorkflow>();
        m_now = std::chrono::steady_clock::time_point(std::chrono::hours(1));
        m_workflow->setMonotonicClock([this] { return m_now; });
        m_workflow->initialize(m_workspace);
        m_device = QSharedPointer<FakeDevice>::create();
    }
    void tearDownMachine()
    {
        m_workflow.reset();
        m_header.reset();
        m_workspace.reset();
        m_device.reset();
        settle();
    }
    // Runs the event loop until the machine settled.
    static void settle()
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::processEvents();
    }
    void finishAndSettle(qel::devices::Device::DeviceFeature feature, bool ok = true,
                         const QVariant& result = QVariant())
    {
        m_device->finish(feature, ok, result);
        settle();
    }
    // Begins a readout and takes it through initialize and the plate prompt into measure.
    void runToMeasure()
    {
        m_workflow->beginReadout();
        settle();
        finishAndSettle(qel::devices::Device::DF_Orientation);
        m_workflow->confirmAction();
        settle();
    }
    QTimer* kineticTimer() const { return m_workflow->findChild<QTimer*>(QStringLiteral("kineticTimer")); }

    QSharedPointer<Workspace> m_workspace;
    QSharedPointer<TestWorkflow> m_workflow;
    QSharedPointer<ResultHeader> m_header;
    QSharedPointer<FakeDevice> m_device;
    std::chrono::steady_clock::time_point m_now;
};
