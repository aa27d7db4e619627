#pragma once

#include "persistence/persistor.h"

#include <QJsonObject>
#include <QTemporaryDir>

#include <memory>

// Assay files (".qella") and protocol files (".qellp"): ZIP archives that hold meta.json
// beside the folder layout of OstrelPersistor. A protocol file keeps no measurement data.
// The work is done in a temporary folder that is removed whatever the outcome; a failed
// write leaves the previous file as it was.
class QelxPersistor : public Persistor
{
public:
    // The meta record's format version and the type of every file this program writes.
    static constexpr int FormatVersion = 3;
    static const QString FileType;
    // The program that wrote the files of older format versions.
    static const QString PreviousGenerator;
    // Bounds on the meta record a file may bring.
    static constexpr qint64 MaximumMetaSize = 64 * 1024;
    static constexpr int MaximumGeneratorNameLength = 64;

    using Persistor::Persistor;

    std::optional<QSharedPointer<Workspace>> read(const QString& path,
                                                  Serializeable::ContentFlags flags) override;
    bool write(const QString& path, QSharedPointer<const Workspace> workspace,
               Serializeable::ContentFlags flags) override;

    // Writes the meta record (version, timestamp, type, generator) to the file at path.
    bool writeMeta(const QString& path);
    // The meta record of the file at path; empty when it is missing, too large, or no JSON
    // object.
    static QJsonObject readMeta(const QString& path);

    // A path with the protocol suffix, in any letter case, as the handler's dispatch.
    static bool isProtocolFile(const QString& path);

private:
    // The folder to pack or unpack in; null, with the write error set, when it cannot be made.
    std::unique_ptr<QTemporaryDir> createStaging();
};
