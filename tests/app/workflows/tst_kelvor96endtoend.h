#pragma once

// The luminescence workflow end to end against the reader emulator: the readouts in
// tst_kelvor96endtoend.cpp, a workspace replaced while the reader measures in
// tst_kelvor96endtoend_replaced.cpp.

#include "testtime.h"

#include "emulatedkelvor96.h"

#include "luminescencehandlers.h"
#include "readeremulator.h"

#include <QList>
#include <QObject>
#include <QTemporaryDir>

#include <memory>

namespace kelvor96endtoend {
// Binding takes a discovery scan and a poll of the workspace controller (2 s).
inline const int BindWait = qel::test::waitBound();
inline const int Wait = qel::test::waitBound();

inline QList<int> firstColumn()
{
    QList<int> wells;
    for (int row = 0; row < 8; ++row) {
        wells << row * 12;
    }
    return wells;
}
} // namespace kelvor96endtoend

class TestKelvor96EndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void endpointReadout();
    void kineticSeries();
    void flippedPlate();
    void nackedMeasurement();
    void readerError();
    void unplugMidKinetic();
    void automaticModeHoldsOverPlates();
    void automaticModeReadsThePlateAlreadyIn();
    void automaticModeKeepsThePlateReadAcrossItsReadersLoss();
    void replacedWorkspaceEndsItsMeasurement_data();
    void replacedWorkspaceEndsItsMeasurement();

private:
    // Waits until the workspace bound the emulated reader, then runs a readout
    // up to the plate prompt.
    void bindReader(emulatedkelvor96::Application& app);
    void runToPlatePrompt(emulatedkelvor96::Application& app);
    // Automatic mode with one well assigned, its CSV files going to `exports`.
    static void useAutomaticMode(emulatedkelvor96::Application& app, const QTemporaryDir& exports);
    // The plate of the current measurement holds the reader's values in the
    // given wells and nothing elsewhere.
    static void verifyValues(const QList<double>& values, const QList<int>& wells);

    QTemporaryDir m_folder;
    emulatedkelvor96::Reader m_rig;
    qel::emulator::ReaderEmulator* m_reader = nullptr;
    std::shared_ptr<qel::emulator::LuminescenceControl> m_luminescence;
    std::unique_ptr<emulatedkelvor96::Application> m_app;
};
