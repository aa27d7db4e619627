// libFuzzer target: the answers to the network discovery. An input is a series
// of datagrams, each a two-byte length (little endian) and that many bytes; the
// top bit of the length ends the scan after the datagram, which ages the nodes
// that did not answer. Any crash, sanitizer report or hang is a fault, and so
// is a list of nodes beyond its cap.

#include "fuzzsupport.h"

#include "network/nodediscoveryhelper.h"
#include "network/nodediscoveryhelper_p.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>

using qel::devices::zelvat::NodeDiscoveryHelper;
using qel::devices::zelvat::NodeDiscoveryHelperPrivate;

namespace {

QByteArray datagram(QByteArray const& payload, bool endScan = false)
{
    int const length = payload.size() | (endScan ? 0x8000 : 0);
    return QByteArray(1, char(length & 0xFF)) + QByteArray(1, char((length >> 8) & 0xFF)) + payload;
}

QByteArray answer(QJsonObject const& record)
{
    return QByteArrayLiteral("QEL DISCO PARTY") + QJsonDocument(record).toJson(QJsonDocument::Compact);
}

// Seeds: the records the reader emulator and the discovery tests send.
void writeSeeds()
{
    QJsonObject const node{{"id", "kelvor-1"},
                           {"service", "device:com.zelvat.kelvor96"},
                           {"port", 7312},
                           {"serial", "K96-000123"}};
    qel::fuzz::writeSeed(datagram(answer(node)));
    qel::fuzz::writeSeed(datagram(answer(node), true) + datagram(answer({{"id", "other"}}), true) +
                         datagram(answer(node), true));
    qel::fuzz::writeSeed(datagram(answer({{"id", "fine"}, {"address", "10.9.9.9"}})));
    qel::fuzz::writeSeed(datagram(QByteArrayLiteral("QEL DISCO PARTY[1,2]")));
    qel::fuzz::writeSeed(datagram(QByteArrayLiteral("QEL DISCO QUERY")));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qel::fuzz::application<QCoreApplication>();
    qel::fuzz::quietLogging();
    writeSeeds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    // A fresh private part per input over one helper (whose socket stays unused),
    // so the datagrams go in without the network.
    static NodeDiscoveryHelper helper;
    NodeDiscoveryHelperPrivate scan(&helper);
    std::size_t offset = 0;
    while (offset + 2 <= size) {
        unsigned const word = data[offset] | (unsigned(data[offset + 1]) << 8);
        offset += 2;
        std::size_t const length = std::min<std::size_t>(word & 0x7FFF, size - offset);
        scan.takeReply(QByteArray(reinterpret_cast<char const*>(data + offset), int(length)),
                       QStringLiteral("127.0.0.1"));
        offset += length;
        if (word & 0x8000)
            scan.processDiscoveryResults();
        if (scan.knownHosts.size() > NodeDiscoveryHelper::MaximumKnownHosts)
            __builtin_trap();
    }
    return 0;
}
