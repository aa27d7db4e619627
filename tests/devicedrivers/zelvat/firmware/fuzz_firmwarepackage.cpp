// libFuzzer target: firmware packages as they come from an update server or a
// file the user picks. The first byte chooses the reader: even, the bytes are
// a manifest; odd, they are a whole package (ZIP) whose manifest is read
// through the archive reader with its size cap. Any crash, sanitizer report or
// hang is a fault.

#include "firmwarepackage.h"
#include "fuzzsupport.h"

#include "firmware/fwupdate.h"
#include "firmware/fwupdate_p.h"
#include "hid/report/request/requestreport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

using qel::devices::zelvat::hid::feature::FwUpdate;
using qel::devices::zelvat::hid::feature::FwUpdatePrivate;
namespace report = qel::devices::zelvat::hid::report;

namespace {

QString scratchFile()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("package.zip"));
}

// Seeds: a package as the tests build them, and its manifest alone.
void writeSeeds()
{
    qel::test::Package package;
    package.addStm("STM32F411CE", 9, "stm.bin", qel::test::stmImage(9, "STM32F411CE"));
    package.addEsp("ESP32", 4, {{"esp.bin", qel::test::espFile(4, 600), 0x1000}});
    qel::fuzz::writeSeed(QByteArray(1, '\0') + package.manifestText());
    if (package.write(scratchFile())) {
        QFile file(scratchFile());
        if (file.open(QIODevice::ReadOnly))
            qel::fuzz::writeSeed(QByteArray(1, '\1') + file.readAll());
    }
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
    if (size == 0)
        return 0;
    std::vector<char> const content(reinterpret_cast<char const*>(data) + 1,
                                    reinterpret_cast<char const*>(data) + size);
    if ((data[0] & 1) == 0) {
        FwUpdate::readManifestContent(content);
        return 0;
    }
    QFile file(scratchFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(content.data(), qint64(content.size()));
    file.close();
    static report::ReportHandler<report::request::RequestReport> registry;
    auto const engine = std::make_shared<FwUpdatePrivate>(nullptr, registry, 10, 12);
    auto const manifest =
        engine->readZipFileContent(scratchFile().toStdString(), "manifest.json", FwUpdate::MaximumManifestBytes);
    if (!manifest.empty())
        FwUpdate::readManifestContent(manifest);
    return 0;
}
