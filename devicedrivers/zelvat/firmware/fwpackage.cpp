// Reading a firmware package: the ZIP container, the manifest, the image
// checks and the choice of the images a reader needs.

#include "firmware/fwupdate_p.h"

#include "hid/report/request/datafields.h"
#include "logcategories.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <archive.h>
#include <archive_entry.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace feature {

using report::request::DataFields;
using report::request::ReferenceNumberField;

namespace {
// Fallback for maxFlashSize when an ESP image does not give one: 16,777,216 bytes.
constexpr uint32_t DefaultMaxFlashSize = 0x1000000;

// The manifest is outside input: a value of the wrong type makes it invalid
// rather than silently taking a default.
struct ShapeError
{
};

// A missing key and a JSON null both come back as Undefined, so callers treat them alike. A
// present value of another type throws ShapeError, which readManifestContent turns into a rejected
// manifest.
QJsonValue member(QJsonObject const& object, char const* key, QJsonValue::Type type)
{
    QJsonValue const value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return QJsonValue(QJsonValue::Undefined);
    if (value.type() != type)
        throw ShapeError{};
    return value;
}

// An absent or null string reads as an empty string.
std::string stringOf(QJsonObject const& object, char const* key)
{
    QJsonValue const value = member(object, key, QJsonValue::String);
    return value.isUndefined() ? std::string() : value.toString().toStdString();
}

// JSON numbers arrive as doubles, so the value must be whole and within 0 to 4294967295 to fit in
// uint32_t. For example 7 is accepted, while 7.5, -1 and 4294967296 all throw. An absent value
// gives the fallback.
uint32_t numberOf(QJsonObject const& object, char const* key, uint32_t fallback = 0)
{
    QJsonValue const value = member(object, key, QJsonValue::Double);
    if (value.isUndefined())
        return fallback;
    double const number = value.toDouble();
    if (number < 0 || number > 4294967295.0 || std::floor(number) != number)
        throw ShapeError{};
    return static_cast<uint32_t>(number);
}

// An absent array reads as an empty one, because toArray on an Undefined value returns an empty
// array, so a loop over it does nothing.
QJsonArray arrayOf(QJsonObject const& object, char const* key)
{
    return member(object, key, QJsonValue::Array).toArray();
}

// Used for array elements, which must be objects; anything else throws.
QJsonObject objectOf(QJsonValue const& value)
{
    if (!value.isObject())
        throw ShapeError{};
    return value.toObject();
}

void readInfo(QJsonObject const& image, FwUpdate::UpdateInfo& info)
{
    info.revision = stringOf(image, "revision");
    info.version = numberOf(image, "version");
    info.releaseDate = stringOf(image, "releaseDate");
}

void readFile(QJsonObject const& entry, FwUpdate::UpdateFile& file)
{
    file.file = stringOf(entry, "file");
    file.crc32 = numberOf(entry, "crc32");
}

// Builds the whole manifest or throws ShapeError part way through. An image whose type is neither
// STM nor ESP is passed over without error, though it must still be an object. An STM image must
// carry a file object. An ESP image may list no files; each listed file's address defaults to 0.
FwUpdate::Manifest parseManifest(QJsonObject const& root)
{
    FwUpdate::Manifest manifest;
    manifest.productName = stringOf(root, "productName");
    for (QJsonValue const& ref : arrayOf(root, "supportedRefNumbers")) {
        if (!ref.isString())
            throw ShapeError{};
        manifest.supportedRefNumbers.push_back(ref.toString().toStdString());
    }
    manifest.version = numberOf(root, "version");
    manifest.releaseDate = stringOf(root, "releaseDate");
    for (QJsonValue const& element : arrayOf(root, "images")) {
        QJsonObject const image = objectOf(element);
        std::string const type = stringOf(image, "type");
        if (type == "STM") {
            FwUpdate::STMUpdate stm;
            readInfo(image, stm);
            QJsonValue const file = member(image, "file", QJsonValue::Object);
            if (file.isUndefined())
                throw ShapeError{};
            readFile(file.toObject(), stm.file);
            manifest.stmUpdates.push_back(std::move(stm));
        }
        if (type == "ESP") {
            FwUpdate::ESPUpdate esp;
            readInfo(image, esp);
            esp.maxFlashSize = numberOf(image, "maxFlashSize", DefaultMaxFlashSize);
            for (QJsonValue const& entry : arrayOf(image, "files")) {
                QJsonObject const fileObject = objectOf(entry);
                FwUpdate::ESPUpdateFile file;
                readFile(fileObject, file);
                file.address = numberOf(fileObject, "address");
                esp.files.push_back(std::move(file));
            }
            manifest.espUpdates.push_back(std::move(esp));
        }
    }
    return manifest;
}
} // namespace

// Walks the package once and keeps the content of just the entries whose names were asked for; a
// name not found is simply absent from the result. Any problem drops everything read and returns
// nullopt: the archive does not open, has too many entries, or ends in error; a read fails; a
// member exceeds limit; the members together exceed the package cap; or the bytes read differ from
// the stored size.
std::optional<std::map<std::string, std::vector<char>>>
FwUpdatePrivate::readZipMembers(std::string const& packagePath, std::set<std::string> const& memberNames,
                                std::size_t limit) const
{
    std::unique_ptr<archive, int (*)(archive*)> reader(archive_read_new(), archive_read_free);
    // A plain ZIP file only: a compression wrapper around it (gzip, bzip2, xz ...) would have
    // to be unpacked whole to walk the entries, however little the package file holds.
    archive_read_support_filter_none(reader.get());
    archive_read_support_format_zip(reader.get());
    // 10240 is the read block size handed to libarchive.
    if (archive_read_open_filename(reader.get(), packagePath.c_str(), 10240) != ARCHIVE_OK) {
        qCWarning(LogCHidDevice).noquote()
            << logText("Archive defective: {}",
                       archive_error_string(reader.get()) ? archive_error_string(reader.get()) : "");
        return std::nullopt;
    }
    std::map<std::string, std::vector<char>> members;
    // What the members read hold in all: a package may name many members, each within limit,
    // and none is kept once the images of one package could not be that large.
    std::size_t total = 0;
    archive_entry* entry = nullptr;
    // Every entry counts towards the member cap, including ones that are skipped.
    int entries = 0;
    int status = ARCHIVE_OK;
    while ((status = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK) {
        if (++entries > FwUpdate::MaximumPackageMembers) {
            qCWarning(LogCHidDevice).noquote()
                << logText("Archive holds more than {} members; refused.", FwUpdate::MaximumPackageMembers);
            return std::nullopt;
        }
        char const* name = archive_entry_pathname(entry);
        // When a name occurs twice, the first entry is kept and the later ones are skipped unread.
        if (!name || !memberNames.count(name) || members.count(name))
            continue;
        // The stored size is the archive's claim; the bytes actually read count,
        // and reading stops past the limit.
        std::vector<char> content;
        char buffer[16384];
        while (true) {
            la_ssize_t const read = archive_read_data(reader.get(), buffer, sizeof buffer);
            if (read == 0)
                break;
            if (read < 0) {
                char const* error = archive_error_string(reader.get());
                qCWarning(LogCHidDevice).noquote()
                    << logText("Error while reading archive data: {}", error ? error : "");
                return std::nullopt;
            }
            // Checked before the bytes are added: with limit 100, 90 bytes held and 16 just read,
            // the member is refused.
            if (content.size() + static_cast<std::size_t>(read) > limit) {
                qCWarning(LogCHidDevice).noquote()
                    << logText("Archive member {} is larger than {} bytes; refused.", name, limit);
                return std::nullopt;
            }
            // total runs across all kept members, so many members each within limit can still
            // exceed MaximumPackageContentBytes together.
            total += static_cast<std::size_t>(read);
            if (total > FwUpdate::MaximumPackageContentBytes) {
                qCWarning(LogCHidDevice).noquote()
                    << logText("Archive members named take more than {} bytes; refused.",
                               FwUpdate::MaximumPackageContentBytes);
                return std::nullopt;
            }
            content.insert(content.end(), buffer, buffer + read);
        }
        // Only checked when the archive stores a size for the entry.
        if (archive_entry_size_is_set(entry) &&
            archive_entry_size(entry) != static_cast<la_int64_t>(content.size())) {
            qCWarning(LogCHidDevice).noquote()
                << logText("Error while reading archive data: {}", "size differs from the stored size");
            return std::nullopt;
        }
        members.emplace(name, std::move(content));
    }
    // The loop stops on any status other than ARCHIVE_OK, and only ARCHIVE_EOF means the walk
    // reached its end.
    if (status != ARCHIVE_EOF) {
        char const* error = archive_error_string(reader.get());
        qCWarning(LogCHidDevice).noquote() << logText("Archive defective: {}", error ? error : "");
        return std::nullopt;
    }
    return members;
}

// A member that is missing and an archive that failed both give an empty vector, which
// checkUpdateFileValidity later reports as FileError.
std::vector<char> FwUpdatePrivate::readZipFileContent(std::string const& packagePath,
                                                      std::string const& memberName, std::size_t limit) const
{
    auto members = readZipMembers(packagePath, {memberName}, limit);
    if (!members)
        return {};
    auto const found = members->find(memberName);
    return found == members->end() ? std::vector<char>() : std::move(found->second);
}

// Returns nullopt for JSON that does not parse, a root that is not an object, or any value of the
// wrong type, logging each case.
std::optional<FwUpdate::Manifest> FwUpdate::readManifestContent(std::vector<char> const& bytes)
{
    QJsonParseError error;
    QJsonDocument const document =
        QJsonDocument::fromJson(QByteArray(bytes.data(), static_cast<int>(bytes.size())), &error);
    if (error.error != QJsonParseError::NoError) {
        qCCritical(LogCHidDevice).noquote()
            << logText("json parse error {}", error.errorString().toStdString());
        return std::nullopt;
    }
    if (!document.isObject()) {
        qCCritical(LogCHidDevice).noquote() << "The update manifest is not a JSON object.";
        return std::nullopt;
    }
    try {
        return parseManifest(document.object());
    } catch (ShapeError const&) {
        qCCritical(LogCHidDevice).noquote() << "The update manifest has a value of the wrong type.";
        return std::nullopt;
    }
}

// zlib's crc32 takes a uInt length, so the content is fed in chunks of at most 2^30 bytes; 3 GiB
// of content would take three calls, each carrying the running value on.
uint32_t FwUpdate::crc32(std::vector<char> const& content)
{
    uLong crc = ::crc32(0L, Z_NULL, 0);
    std::size_t offset = 0;
    while (offset < content.size()) {
        auto const chunk = static_cast<uInt>(std::min<std::size_t>(content.size() - offset, 1u << 30));
        crc = ::crc32(crc, reinterpret_cast<Bytef const*>(content.data() + offset), chunk);
        offset += chunk;
    }
    return static_cast<uint32_t>(crc);
}

// Delegates to FwUpdate::crc32.
uint32_t FwUpdatePrivate::getCrc32(std::vector<char> const& content)
{
    return FwUpdate::crc32(content);
}

// Empty content counts as a file that could not be opened; this covers a member that is absent
// from the package, one that failed to read, and one of zero length. Otherwise the CRC named in
// the manifest must match the content's.
FwUpdate::Error FwUpdatePrivate::checkUpdateFileValidity(FwUpdate::UpdateFile const& file) const
{
    if (file.content.empty()) {
        qCCritical(LogCHidDevice).noquote() << logText("Can't open file: {}", file.file);
        return FwUpdate::FileError;
    }
    if (file.crc32 != getCrc32(file.content)) {
        qCCritical(LogCHidDevice).noquote() << logText("CRC mismatch: {}", file.file);
        return FwUpdate::CrcError;
    }
    return FwUpdate::NoError;
}

// nullopt when the DataFields report is unavailable, when the field holds no value, or when the
// value is not a string.
std::optional<std::string> FwUpdatePrivate::cachedString(unsigned short id) const
{
    if (!handler.reportAvailable<DataFields>())
        return std::nullopt;
    auto const field = handler.report<DataFields>().dataField(id);
    // A cached value of another type is treated as no value.
    if (!field.value || !std::holds_alternative<std::string>(*field.value))
        return std::nullopt;
    return std::get<std::string>(*field.value);
}

// The reader's reference number comes from the cached field, or defaultReferenceNumber when none
// is cached. It passes when the manifest lists it. With acceptDefaultReference set, an empty
// value, "ref not set" or the default number also pass.
FwUpdate::Error FwUpdatePrivate::checkReferenceNumber(FwUpdate::Manifest const& manifest,
                                                      bool acceptDefaultReference) const
{
    std::string const ref = cachedString(ReferenceNumberField).value_or(defaultReferenceNumber);
    auto const& supported = manifest.supportedRefNumbers;
    if (std::find(supported.begin(), supported.end(), ref) != supported.end())
        return FwUpdate::NoError;
    if (acceptDefaultReference && (ref.empty() || ref == "ref not set" || ref == defaultReferenceNumber))
        return FwUpdate::NoError;
    qCWarning(LogCHidDevice).noquote()
        << logText("Ref# of is not supported. Expected {}, but found {}.", ref, supported);
    return FwUpdate::ReferenceNumberError;
}

// Takes the first candidate of the reader's STM revision that is not skipped, reads its file and
// checks it. The result is NoError with no image when every candidate of that revision was
// skipped, and NoStmUpdateForRevision when the revision has none. The first candidate that is not
// skipped decides the result: a failed check is returned at once, and later candidates are not
// tried.
std::pair<FwUpdate::Error, std::optional<FwUpdate::STMUpdate>>
FwUpdatePrivate::extractValidSTMUpdate(std::string const& packagePath, FwUpdate::Manifest const& manifest,
                                       VersionsResult const& versions, bool reflash) const
{
    std::string const rev = getKnownSTMRevisionNo();
    bool found = false;
    for (FwUpdate::STMUpdate const& candidate : manifest.stmUpdates) {
        if (candidate.revision != rev)
            continue;
        found = true;
        // Skipped when the version equals the installed one and either stmDev is 0 or reflash is
        // set. For example, with installed version 5 and stmDev 0, candidate 5 is skipped; with
        // stmDev 1 and reflash false, it is taken.
        if (candidate.version == versions.stm && (versions.stmDev == 0 || reflash))
            continue;
        FwUpdate::STMUpdate image = candidate;
        image.file.content = readZipFileContent(packagePath, image.file.file);
        FwUpdate::Error const e = checkUpdateFileValidity(image.file);
        if (e != FwUpdate::NoError) {
            qCWarning(LogCHidDevice).noquote()
                << logText("STM update file {} failed validation.", image.file.file);
            return {e, std::nullopt};
        }
        return {FwUpdate::NoError, std::move(image)};
    }
    if (!found) {
        qCWarning(LogCHidDevice).noquote() << logText("No STM update found for required revision {}.", rev);
        return {FwUpdate::NoStmUpdateForRevision, std::nullopt};
    }
    return {FwUpdate::NoError, std::nullopt};
}

std::pair<FwUpdate::Error, std::optional<FwUpdate::ESPUpdate>>
FwUpdatePrivate::extractValidESPUpdate(std::string const& packagePath, FwUpdate::Manifest const& manifest,
                                       VersionsResult const& versions, bool forceEsp) const
{
    // The revision falls back to defaultEspRevision when no revision field is configured and also
    // when the cache holds no string for it.
    std::string const rev = espRevisionDataField
                                ? cachedString(*espRevisionDataField).value_or(defaultEspRevision)
                                : defaultEspRevision;
    bool found = false;
    for (FwUpdate::ESPUpdate const& candidate : manifest.espUpdates) {
        if (candidate.revision != rev)
            continue;
        found = true;
        // Only an identical version with espDev 0 and no force is skipped.
        if (candidate.version == versions.esp && versions.espDev == 0 && !forceEsp)
            continue;
        FwUpdate::ESPUpdate image = candidate;
        // Every member is read in one walk of the package, once however often the manifest
        // lists it, and what the image holds in all is capped before it is copied.
        std::set<std::string> names;
        for (FwUpdate::ESPUpdateFile const& file : image.files)
            names.insert(file.file);
        // A failed package walk gives PackageError here, unlike the STM path, where the same
        // failure surfaces as an empty file and FileError.
        auto read = readZipMembers(packagePath, names);
        if (!read)
            return {FwUpdate::PackageError, std::nullopt};
        std::map<std::string, std::vector<char>>& members = *read;
        std::size_t total = 0;
        for (FwUpdate::ESPUpdateFile& file : image.files) {
            // operator[] gives an empty vector for a member that was not found, and the check
            // below then reports FileError. A file listed twice is read once but counts twice
            // towards total.
            std::vector<char> const& member = members[file.file];
            total += member.size();
            if (total > FwUpdate::MaximumPackageContentBytes) {
                qCWarning(LogCHidDevice).noquote()
                    << logText("ESP update files take more than {} bytes; refused.",
                               FwUpdate::MaximumPackageContentBytes);
                return {FwUpdate::PackageError, std::nullopt};
            }
            file.content = member;
            FwUpdate::Error const e = checkUpdateFileValidity(file);
            if (e != FwUpdate::NoError) {
                qCWarning(LogCHidDevice).noquote()
                    << logText("ESP update file {} failed validation.", file.file);
                return {e, std::nullopt};
            }
        }
        return {FwUpdate::NoError, std::move(image)};
    }
    if (!found) {
        qCWarning(LogCHidDevice).noquote() << logText("No ESP update found for required revision {}.", rev);
        return {FwUpdate::NoEspUpdateForRevision, std::nullopt};
    }
    return {FwUpdate::NoError, std::nullopt};
}

} // namespace feature
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
