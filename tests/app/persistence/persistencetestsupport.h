#pragma once

// Workspaces, folders and archives that the persistence tests save, damage and read back.

#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "evaluation/evaluation.h"
#include "evaluation/platevalidation.h"
#include "persistence/ziphelper.h"
#include "report/fontcollection.h"
#include "report/report.h"
#include "report/textelement.h"
#include "serialization/factories.h"
#include "workspace/workspace.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonObject>
#include <QMap>
#include <QPair>
#include <QTemporaryDir>
#include <QtEndian>

#include <archive.h>
#include <archive_entry.h>

// A workspace item with a stored note that prints the note when it is shown in the result view.
class NoteItem : public AbstractWorkspaceItem
{
    Q_OBJECT

public:
    static QString typeUri() { return QStringLiteral("com.zelvat.ostrel.test.NoteItem"); }

    QString uri() const override { return typeUri(); }
    QJsonValue serializeContent(ContentFlags) const override
    {
        return QJsonObject{{QStringLiteral("note"), note}, {QStringLiteral("inResults"), inResults}};
    }
    void unserializeContent(UnserializationHelper&, const QJsonValue& content, int, ContentFlags) override
    {
        note = content.toObject().value(QStringLiteral("note")).toString();
        inResults = content.toObject().value(QStringLiteral("inResults")).toBool();
    }
    bool delegateVisible(ViewMode viewMode) const override { return inResults && viewMode == ResultView; }
    void settleData() override { ++settleCalls; }
    bool isSettled() const override { return settles; }
    void print(qel::report::Report& report, const FontCollection& fonts) override
    {
        qel::report::TextElement text(note);
        text.setFont(fonts.font(FontCollection::Heading));
        report.addElement(text);
    }

    QString note;
    bool inResults = true;
    // An item whose results never become final, as a fit that cannot finish.
    bool settles = true;
    int settleCalls = 0;
};

namespace persistencetest {

inline void registerTypes()
{
    Serializeable::registerBuiltinTypes();
    Evaluation::registerTypes();
    PlateValidation::registerTypes();
    Serializeable::registerType<NoteItem>(NoteItem::typeUri(), 1);
}

inline QSharedPointer<NoteItem> addNote(const QSharedPointer<Workspace>& workspace, const QString& note,
                                        bool inResults = true)
{
    auto item = new_shared<NoteItem>();
    item->note = note;
    item->inResults = inResults;
    item->initialize(workspace);
    return item;
}

inline QImage filledImage(const QSize& size, const QColor& color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Two items, one with two images and one with one, and a plate with one measurement.
inline QSharedPointer<Workspace> sampleWorkspace()
{
    auto workspace = new_shared<Workspace>();
    workspace->setName(QStringLiteral("Sample assay"));
    const auto protocol = addNote(workspace, QStringLiteral("Protocol notes"));
    const auto results = addNote(workspace, QStringLiteral("Result notes"));
    protocol->registerImage(QStringLiteral("plot"), filledImage(QSize(40, 30), Qt::red));
    protocol->registerImage(QStringLiteral("curve"), filledImage(QSize(20, 10), Qt::blue));
    results->registerImage(QStringLiteral("logo"), filledImage(QSize(8, 8), QColor(10, 200, 30, 128)));

    auto plate = new_shared<Plate>();
    plate->setName(QStringLiteral("Plate 1"));
    plate->startMeasurements();
    QList<double> values;
    for (int well = 0; well < 96; ++well) {
        values << 0.05 + well * 0.01;
    }
    plate->measurements()->append(
        new_shared<Measurement>(values, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC),
                                Measurement::Absorbance, Measurement::OD));
    workspace->addPlate(plate);
    return workspace;
}

inline QList<double> firstMeasurementValues(const QSharedPointer<Workspace>& workspace)
{
    const auto plate = workspace->plates()->first();
    const auto measurements = plate ? plate->measurements() : nullptr;
    if (!measurements || measurements->measurements().isEmpty()) {
        return {};
    }
    return measurements->measurements().first()->values();
}

inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeAll(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Relative path -> content ("<dir>" for folders) of everything below root, hidden entries too.
inline QMap<QString, QByteArray> snapshot(const QString& root)
{
    QMap<QString, QByteArray> tree;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        tree.insert(QDir(root).relativeFilePath(path),
                    it.fileInfo().isDir() ? QByteArray("<dir>") : readAll(path));
    }
    return tree;
}

// The archive the program packs of a folder holding exactly files (relative path -> content,
// "<dir>" for folders), made in a scratch folder below workRoot; empty on failure.
inline QByteArray archiveOfFolder(const QMap<QString, QByteArray>& files, const QString& workRoot)
{
    QTemporaryDir folder(QDir(workRoot).filePath(QStringLiteral("folder-XXXXXX")));
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        if (it.value() != "<dir>" && !writeAll(folder.filePath(it.key()), it.value())) {
            return {};
        }
    }
    const QString archive = QDir(workRoot).filePath(QStringLiteral("packed.zip"));
    if (!ZipHelper(folder.path()).deflate(archive)) {
        return {};
    }
    const QByteArray data = readAll(archive);
    QFile::remove(archive);
    return data;
}

// A ZIP archive holding exactly the given file entries, names taken as they are.
inline QByteArray zipOf(const QList<QPair<QString, QByteArray>>& files)
{
    QByteArray result(1 << 20, '\0');
    size_t used = 0;
    archive* handle = archive_write_new();
    archive_write_set_format_zip(handle);
    archive_write_open_memory(handle, result.data(), size_t(result.size()), &used);
    for (const auto& file : files) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, file.first.toUtf8().constData());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, file.second.size());
        archive_write_header(handle, entry);
        archive_write_data(handle, file.second.constData(), size_t(file.second.size()));
        archive_entry_free(entry);
    }
    archive_write_close(handle);
    archive_write_free(handle);
    result.truncate(int(used));
    return result;
}

inline quint32 crc32(const QByteArray& data)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : data) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// A small valid PNG whose header declares width x height pixels: what a decompression bomb
// looks like before it is decoded.
inline QByteArray pngDeclaring(quint32 width, quint32 height)
{
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        filledImage(QSize(4, 4), Qt::green).save(&buffer, "PNG");
    }
    // Signature (8 bytes), then the IHDR chunk: length, "IHDR", width, height, ..., CRC.
    constexpr int IhdrType = 12;
    constexpr int IhdrData = 16;
    constexpr int IhdrDataSize = 13;
    qToBigEndian(width, png.data() + IhdrData);
    qToBigEndian(height, png.data() + IhdrData + 4);
    qToBigEndian(crc32(png.mid(IhdrType, 4 + IhdrDataSize)), png.data() + IhdrData + IhdrDataSize);
    return png;
}

} // namespace persistencetest
