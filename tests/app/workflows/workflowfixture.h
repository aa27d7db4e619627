/*
 * Builds a workspace with a protocol header, a result header and one workflow of type T, appended
 * in that order, plus a sample model whose rows can be assigned to plate wells. Tests reach
 * simulated readers through makeReader and drive them through control. meta reads the result
 * header's values. assignWells uses the workspace's first plate, so a plate must exist before it
 * is called. settle and the destructor run pending events so that queued work finishes before a
 * test checks results or ends.
 */
#pragma once

#include "data/datamodel.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "data/platewelldata.h"
#include "serialization/factories.h"
#include "simulator/simulatorcontrol.h"
#include "workflows/protocolheader.h"
#include "workflows/resultheader.h"
#include "workspace/workspace.h"

#include <QCoreApplication>
#include <QQmlPropertyMap>

// A workspace with the headers and one reader workflow of type T, and readers
// of the simulator plug-in.
template<typename T>
struct WorkflowFixture
{
    WorkflowFixture()
    {
        workspace = new_shared<Workspace>();
        protocol = appendWorkspaceItem<ProtocolHeader>(workspace);
        header = appendWorkspaceItem<ResultHeader>(workspace);
        workflow = appendWorkspaceItem<T>(workspace);
        samples = new_shared<DataModel>(DataModel::Unknown);
    }

    ~WorkflowFixture()
    {
        // The fixture's own references are dropped in this order, the workflow before the
        // workspace, and pending events run afterwards.
        workflow.reset();
        workspace.reset();
        QCoreApplication::processEvents();
    }

    // A simulated reader with the given serial; opened when asked.
    QSharedPointer<qel::devices::Device> makeReader(const QString& serial = QStringLiteral("SIM-0001"),
                                                    bool open = true)
    {
        using namespace qel::devices;
        auto* simulator = simulator::loadSimulator();
        // An empty pointer comes back when the simulator plug-in cannot be loaded, so callers must
        // check it before use.
        if (!simulator) {
            return {};
        }
        // The serial is built into the location: the default "SIM-0001" gives
        // "simulator:SIM-0001", so two serials give two distinct readers.
        const DeviceInfo info(DeviceInfo::Simulator, QString::fromLatin1(simulator::DriverUri),
                              QStringLiteral("simulator:") + serial, QStringLiteral("Kelvor96 Simulator"),
                              serial);
        // The shared pointer takes the created device; a null device is returned as it is and
        // never opened.
        QSharedPointer<Device> device(DeviceBroker::createDevice(info, false));
        if (device && open) {
            device->open();
        }
        return device;
    }

    qel::devices::simulator::SimulatedDeviceControl*
    control(const QSharedPointer<qel::devices::Device>& device)
    {
        return qel::devices::simulator::control(device.data());
    }

    void assignWells(const QList<int>& wells)
    {
        // The layout of the workspace's first plate is used, so the workspace must already hold a
        // plate.
        const auto layout = workspace->plates()->first()->layout();
        int row = 0;
        // Sample rows follow the order of the list: wells {5, 9} get rows 0 and 1 of samples.
        for (int well : wells) {
            layout->assign(well, samples, row++);
        }
    }

    QString meta(const QString& key) const { return header->meta()->value(key).toString(); }

    static void settle()
    {
        // Five passes let events posted while earlier events were handled run too, up to five
        // levels deep.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
    }

    QSharedPointer<Workspace> workspace;
    QSharedPointer<ProtocolHeader> protocol;
    QSharedPointer<ResultHeader> header;
    QSharedPointer<T> workflow;
    QSharedPointer<DataModel> samples;
};
