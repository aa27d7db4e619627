#pragma once

// Firmware packages built by the tests: a ZIP file with a manifest and images
// the reader emulator understands ("KFW1", version, revision, payload).

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QVector>

#include <archive.h>
#include <archive_entry.h>
#include <zlib.h>

#include <memory>

namespace qel {
namespace test {

struct PackageMember
{
    QByteArray name;
    QByteArray content;
};

// With a wrapper (archive_write_add_filter_bzip2, ...), the whole ZIP file is compressed once more.
inline bool writeZip(QString const& path, QVector<PackageMember> const& members,
                     int (*wrapper)(archive*) = nullptr)
{
    std::unique_ptr<archive, int (*)(archive*)> writer(archive_write_new(), archive_write_free);
    archive_write_set_format_zip(writer.get());
    if (wrapper && wrapper(writer.get()) != ARCHIVE_OK)
        return false;
    if (archive_write_open_filename(writer.get(), path.toLocal8Bit().constData()) != ARCHIVE_OK)
        return false;
    for (PackageMember const& member : members) {
        std::unique_ptr<archive_entry, void (*)(archive_entry*)> entry(archive_entry_new(),
                                                                       archive_entry_free);
        archive_entry_set_pathname(entry.get(), member.name.constData());
        archive_entry_set_size(entry.get(), member.content.size());
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_perm(entry.get(), 0644);
        if (archive_write_header(writer.get(), entry.get()) != ARCHIVE_OK)
            return false;
        if (archive_write_data(writer.get(), member.content.constData(), member.content.size()) !=
            member.content.size())
            return false;
    }
    return archive_write_close(writer.get()) == ARCHIVE_OK;
}

inline uint32_t crcOf(QByteArray const& bytes)
{
    return static_cast<uint32_t>(
        ::crc32(::crc32(0L, Z_NULL, 0), reinterpret_cast<Bytef const*>(bytes.constData()), bytes.size()));
}

inline void appendU32(QByteArray& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A main-controller image that reports `version` and `revision` once installed;
// with a system version, the reader reports that one as well (the version of
// the package the image comes in).
inline QByteArray stmImage(uint32_t version, QByteArray const& revision, int payload = 4000,
                           uint32_t systemVersion = 0)
{
    QByteArray image(systemVersion ? "KFW2" : "KFW1");
    appendU32(image, version);
    image.append(revision.leftJustified(24, '\0', true));
    if (systemVersion)
        appendU32(image, systemVersion);
    for (int i = 0; i < payload; ++i)
        image.append(static_cast<char>((i * 7 + version) & 0xFF));
    return image;
}

// A network-module file; the first one tagged sets the module's version.
inline QByteArray espFile(uint32_t version, int payload, bool tagged = true)
{
    QByteArray file;
    if (tagged) {
        file = "KFW1";
        appendU32(file, version);
    }
    for (int i = 0; i < payload; ++i)
        file.append(static_cast<char>((i * 13 + 5) & 0xFF));
    return file;
}

// What the module's flash holds after writing `file`: the file, then 0xFF up to
// a whole number of kilobytes.
inline QByteArray espFlashed(QByteArray const& file)
{
    int const target = (file.size() + 1023) / 1024 * 1024;
    return file + QByteArray(target - file.size(), '\xFF');
}

struct Package
{
    QJsonObject manifest{{"productName", "Kelvor96"},
                         {"supportedRefNumbers", QJsonArray{"REF-96-0001"}},
                         {"version", 7},
                         {"releaseDate", "2026-11-02"}};
    QJsonArray images;
    QVector<PackageMember> files;

    void addStm(QByteArray const& revision, uint32_t version, QByteArray const& name,
                QByteArray const& content)
    {
        images.append(QJsonObject{{"type", "STM"},
                                  {"revision", QString::fromLatin1(revision)},
                                  {"version", static_cast<qint64>(version)},
                                  {"releaseDate", "2026-11-01"},
                                  {"file", QJsonObject{{"file", QString::fromLatin1(name)},
                                                       {"crc32", static_cast<qint64>(crcOf(content))}}}});
        files.append({name, content});
    }
    // Files as (name, content, address), listed in this order.
    void addEsp(QByteArray const& revision, uint32_t version,
                QVector<std::tuple<QByteArray, QByteArray, uint32_t>> const& espFiles)
    {
        QJsonArray list;
        for (auto const& [name, content, address] : espFiles) {
            list.append(QJsonObject{{"file", QString::fromLatin1(name)},
                                    {"crc32", static_cast<qint64>(crcOf(content))},
                                    {"address", static_cast<qint64>(address)}});
            files.append({name, content});
        }
        images.append(QJsonObject{{"type", "ESP"},
                                  {"revision", QString::fromLatin1(revision)},
                                  {"version", static_cast<qint64>(version)},
                                  {"releaseDate", "2026-11-01"},
                                  {"maxFlashSize", 65536},
                                  {"files", list}});
    }
    QByteArray manifestText() const
    {
        QJsonObject root = manifest;
        root.insert("images", images);
        return QJsonDocument(root).toJson();
    }
    bool write(QString const& path) const
    {
        QVector<PackageMember> members{{"manifest.json", manifestText()}};
        members += files;
        return writeZip(path, members);
    }
};

} // namespace test
} // namespace qel
