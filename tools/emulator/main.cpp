/*
 * Starts a standalone emulated reader. It parses the command line, installs the luminescence
 * handlers and the bootloader, applies the reader options, listens on the loopback interface and,
 * on request, answers discovery. After that, each line typed on standard input runs through
 * executeCommand and its answer is printed. An option error ends the program with status 2, a
 * failed listen with status 1.
 */
#include "discoveryresponder.h"
#include "emulatedbootloader.h"
#include "emulatorcommands.h"
#include "emulatoroptions.h"
#include "luminescencehandlers.h"
#include "readeremulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>

#include <cstdio>

using namespace qel::emulator;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("qel-reader-emulator");

    QCommandLineParser parser;
    parser.setApplicationDescription("Emulated luminescence reader on the loopback interface.");
    parser.addHelpOption();
    QCommandLineOption portOption("port", "TCP port of the report protocol (0: any).", "port", "0");
    QCommandLineOption apiOption("api-version", "Protocol version the reader announces.", "version", "3");
    QCommandLineOption discoveryOption("discovery", "Answer network discovery on UDP port 7311.");
    QCommandLineOption scaleOption("time-scale", "Factor applied to every emulated duration.", "factor", "1");
    parser.addOptions({portOption, apiOption, discoveryOption, scaleOption});
    addReaderOptions(parser);
    parser.process(app);

    ReaderEmulator emulator;
    // The luminescence reader's measurement and LED bar, and its bootloader
    // (owned by the emulator), which puts them back after a reboot out of it.
    std::shared_ptr<LuminescenceControl> const luminescence = installLuminescenceHandlers(emulator);
    // The reinstall callback reuses the same control, so knobs and recorded triggers survive a
    // reboot out of the bootloader.
    new EmulatedBootloader(
        emulator, [&emulator, luminescence]() { installLuminescenceHandlers(emulator, luminescence); });
    QString const optionError = applyReaderOptions(parser, emulator, *luminescence);
    if (!optionError.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(optionError));
        return 2;
    }
    // A value that is not a number gives 0. With version 0, the emulator leaves the API version
    // report out of its supported list.
    emulator.setApiVersion(parser.value(apiOption).toInt());
    emulator.setTimeScale(parser.value(scaleOption).toDouble());
    // Port 0 lets the system choose; the port actually bound is printed below.
    if (!emulator.listen(static_cast<quint16>(parser.value(portOption).toUInt()))) {
        std::fprintf(stderr, "Cannot listen on the requested port.\n");
        return 1;
    }
    QTextStream out(stdout);
    out << "listening on 127.0.0.1:" << emulator.port() << Qt::endl;

    DiscoveryResponder discovery;
    if (parser.isSet(discoveryOption)) {
        discovery.setRecord(DiscoveryResponder::nodeRecord("K96-000123", emulator.port(), "K96-000123"));
        if (!discovery.bind())
            std::fprintf(stderr, "Cannot bind the discovery port.\n");
    }

    QSocketNotifier input(fileno(stdin), QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&]() {
        char line[512];
        // At the end of input the notifier is switched off, so it does not keep firing on a
        // finished stream.
        if (!std::fgets(line, sizeof line, stdin)) {
            input.setEnabled(false);
            return;
        }
        out << executeCommand(emulator, QString::fromUtf8(line)) << Qt::endl;
    });
    return app.exec();
}
