#pragma once

// The application's own workspace bound to an emulated luminescence reader
// through the real driver plug-in. Discovery broadcasts: users run inside the
// private network namespace of the test runner.

#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "data/platewelldata.h"
#include "devices/devicebroker.h"
#include "ostrelcontext.h"
#include "serialization/factories.h"
#include "startup.h"
#include "workflows/kelvor96workflow.h"
#include "workflows/resultheader.h"
#include "workspace/workspace.h"
#include "workspacecontroller.h"

#include "discoveryresponder.h"
#include "luminescencehandlers.h"
#include "readeremulator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QQmlPropertyMap>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <memory>

namespace emulatedkelvor96 {

const QString Serial = QStringLiteral("K96-000123");

inline QVector<float> plateMap()
{
    QVector<float> values;
    for (int well = 0; well < 96; ++well) {
        values << 500.0f + 7.25f * static_cast<float>(well);
    }
    return values;
}

// What the program sets up before its workspace: its context and stored types.
// The driver traces every report; its debug lines would drown the caller's own.
inline void prepareProgram()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qel.devices.*.debug=false"));
    OstrelContext::instance();
    registerApplicationTypes();
}

// Loads only the real plug-in (the simulated reader beside the test binaries
// stays out) from a copy in the given folder.
inline bool loadZelvatPlugin(const QTemporaryDir& folder, const QString& plugin)
{
    QDir root(folder.path());
    if (!root.mkpath(QStringLiteral("devicedrivers"))) {
        return false;
    }
    const QString module = root.filePath(QStringLiteral("devicedrivers/") + QFileInfo(plugin).fileName());
    if (!QFile::exists(module) && !QFile::copy(plugin, module)) {
        return false;
    }
    qel::devices::DeviceBroker::loadAllDevicePlugins(root.filePath(QStringLiteral("devicedrivers")));
    return qel::devices::DeviceBroker::availableDrivers() ==
           QStringList{QStringLiteral("com.zelvat.kelvor96")};
}

// An emulated reader with the luminescence reports and its discovery answer.
struct Reader
{
    bool start()
    {
        emulator = std::make_unique<qel::emulator::ReaderEmulator>();
        luminescence = qel::emulator::installLuminescenceHandlers(*emulator);
        emulator->setPlateMap(plateMap());
        if (!emulator->listen()) {
            return false;
        }
        responder = std::make_unique<qel::emulator::DiscoveryResponder>();
        responder->setRecord(qel::emulator::DiscoveryResponder::nodeRecord(QStringLiteral("K96-NET"),
                                                                           emulator->port(), Serial));
        return responder->bind();
    }

    std::unique_ptr<qel::emulator::ReaderEmulator> emulator;
    std::shared_ptr<qel::emulator::LuminescenceControl> luminescence;
    std::unique_ptr<qel::emulator::DiscoveryResponder> responder;
};

// The application's workspace, its reader workflow and result header, with a
// steerable monotonic clock for the kinetic grid.
struct Application
{
    Application()
    {
        workspace = controller.workspace();
        if (workspace) {
            workflow = workspace->item<Kelvor96Workflow>();
            header = workspace->item<ResultHeader>();
        }
        samples = new_shared<DataModel>(DataModel::Unknown);
        now = std::chrono::steady_clock::time_point(std::chrono::hours(5));
        if (workflow) {
            workflow->setMonotonicClock([this] { return now; });
        }
    }

    void assignWells(const QList<int>& wells)
    {
        const auto layout = workspace->plates()->first()->layout();
        int row = 0;
        for (int well : wells) {
            layout->assign(well, samples, row++);
        }
    }

    QString meta(const QString& key) const { return header->meta()->value(key).toString(); }
    int readouts() const
    {
        const auto plate = workflow->plate();
        return plate && plate->measurements() ? plate->measurements()->rowCount() : 0;
    }
    QTimer* kineticTimer() const { return workflow->findChild<QTimer*>(QStringLiteral("kineticTimer")); }

    WorkspaceController controller;
    QSharedPointer<Workspace> workspace;
    QSharedPointer<Kelvor96Workflow> workflow;
    QSharedPointer<ResultHeader> header;
    QSharedPointer<DataModel> samples;
    std::chrono::steady_clock::time_point now;
};

} // namespace emulatedkelvor96
