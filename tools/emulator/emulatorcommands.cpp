/*
 * Turns one typed line into a call on the emulator: a setter, the fault list, a log message or the
 * connection. The line is split on spaces with empty pieces dropped, so repeated spaces between
 * words do not matter. Each command either returns a usage text saying what was wrong, or falls
 * through to the shared "ok". The fault command answers with the new rule's id instead.
 */
#include "emulatorcommands.h"

#include "readeremulator.h"

#include <QStringList>

namespace qel {
namespace emulator {

namespace {
// Maps a command-line fault name to its kind. An unknown or missing name gives no value, and
// executeCommand turns that into the usage text.
std::optional<FaultRule::Kind> faultKind(QString const& name)
{
    static const QList<QPair<QString, FaultRule::Kind>> kinds{{"drop-ack", FaultRule::Kind::DropAck},
                                                              {"drop-data", FaultRule::Kind::DropData},
                                                              {"delay", FaultRule::Kind::Delay},
                                                              {"nack", FaultRule::Kind::Nack},
                                                              {"page-order", FaultRule::Kind::WrongPageOrder},
                                                              {"wrong-echo", FaultRule::Kind::WrongEcho},
                                                              {"disconnect", FaultRule::Kind::Disconnect}};
    for (auto const& kind : kinds) {
        if (kind.first == name)
            return kind.second;
    }
    return std::nullopt;
}
} // namespace

QString executeCommand(ReaderEmulator& emulator, QString const& line)
{
    QStringList const words = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    QString const command = words.at(0);
    QString const argument = words.value(1);
    bool ok = true;
    if (command == "plate") {
        if (argument == "in")
            emulator.setPlateSlot(ReaderModel::Slot::Occupied);
        else if (argument == "out")
            emulator.setPlateSlot(ReaderModel::Slot::Empty);
        else
            return "usage: plate in|out";
    } else if (command == "orientation") {
        if (argument == "top")
            emulator.setOrientation(ReaderModel::Orientation::Top);
        else if (argument == "bottom")
            emulator.setOrientation(ReaderModel::Orientation::Bottom);
        else if (argument == "neither")
            emulator.setOrientation(ReaderModel::Orientation::Neither);
        else
            return "usage: orientation top|bottom|neither";
    } else if (command == "error") {
        // Base 0 reads C-style prefixes, so "error 0x1F" gives 31 and "error 017" is read as octal
        // 15. Values above 255 are refused rather than truncated to a byte.
        unsigned const code = argument.toUInt(&ok, 0);
        if (!ok || code > 255)
            return "usage: error <0..255>";
        emulator.setErrorCode(static_cast<uint8_t>(code));
    } else if (command == "temperature") {
        float const celsius = argument.toFloat(&ok);
        if (!ok)
            return "usage: temperature <celsius>";
        emulator.setTemperature(celsius);
    } else if (command == "log") {
        // Sends what follows the first four characters of the trimmed line, so any spaces after
        // the one following "log" are kept. A bare "log" sends an empty text, which produces no
        // frames.
        emulator.sendLogMessage(line.trimmed().mid(4).toUtf8());
    } else if (command == "disconnect") {
        emulator.disconnectClient();
    } else if (command == "faults" && argument == "clear") {
        // Reached only for "faults clear"; "faults" with any other argument gets the
        // unknown-command answer.
        emulator.clearFaults();
    } else if (command == "fault") {
        std::optional<FaultRule::Kind> const kind = faultKind(argument);
        // A missing report id makes toUInt fail, so "fault nack" alone gets the usage text. The id
        // accepts 0x prefixes, as in "fault nack 0x300".
        unsigned const reportId = words.value(2).toUInt(&ok, 0);
        if (!kind || !ok || reportId > 0xFFFF)
            return "usage: fault drop-ack|drop-data|delay|nack|page-order|wrong-echo|disconnect <report id> "
                   "[...]";
        FaultRule rule = FaultRule::forReport(*kind, static_cast<uint16_t>(reportId));
        if (*kind == FaultRule::Kind::Delay)
            rule.delayMs = words.value(3).toInt();
        if (*kind == FaultRule::Kind::Nack) {
            // The NACK code is read in base 10, and a missing one gives 0. Every word after it,
            // joined by single spaces, becomes the ACK text.
            rule.ackCode = static_cast<uint16_t>(words.value(3).toUInt());
            rule.text = words.mid(4).join(QLatin1Char(' ')).toUtf8();
        }
        return QString("fault %1 added").arg(emulator.addFault(rule));
    } else {
        return "unknown command";
    }
    return "ok";
}

} // namespace emulator
} // namespace qel
