#pragma once

#include "data/measurementmodel.h"
#include "persistence/persistor.h"

// Stores a workspace as a folder: workspace.json with the workspace's envelope, and
// <item uuid>/<image name>.png for every image of the workspace's image table. The file
// container packs this folder; the handler never picks this backend for a URL.
class OstrelPersistor : public Persistor
{
public:
    // Bounds on what a folder from outside may make us decode: a small PNG can declare a
    // huge picture. Images beyond them are left out with a warning.
    static constexpr qint64 MaximumImagePixels = qint64(25) * 1000 * 1000;
    static constexpr qint64 MaximumTotalImagePixels = qint64(100) * 1000 * 1000;
    // The JSON elements a stored workspace may hold: the longest kinetic series the program
    // records (about 105 per readout) and room for everything else. Parsing costs time and
    // memory per element; a document with more is refused before it is parsed.
    static constexpr qint64 MaximumJsonElements =
        qint64(MeasurementModel::MaximumMeasurements) * 128 + 4 * 1000 * 1000;
    // Objects and lists inside one another that a stored workspace may hold: the program
    // writes fewer than 20. The walk before the parse keeps a record per level, and the
    // reader recurses per level, so deeper text is refused before either.
    static constexpr int MaximumJsonDepth = 64;

    using Persistor::Persistor;

    // Reads the folder at path into a new workspace. Flags are passed to the serialization,
    // which leaves out measurement data without MeasurementData.
    std::optional<QSharedPointer<Workspace>> read(const QString& path,
                                                  Serializeable::ContentFlags flags) override;
    // Writes into the existing folder at path. Files written before a failure stay.
    bool write(const QString& path, QSharedPointer<const Workspace> workspace,
               Serializeable::ContentFlags flags) override;

    // True for a key an item registers its images under: its uuid without braces, '/', and a
    // plain name of letters, digits, '_' and '-'. Only images under such keys are written and
    // read: a key becomes a file path, and a name is read back up to its first '.'.
    static bool isSafeImageKey(const QString& key);

    // Entries of the container that were lost before the folder was read (a damaged
    // archive); the read names them in its warning with what it leaves out itself.
    void setLostEntries(const QStringList& entries) { m_lostEntries = entries; }

private:
    QStringList m_lostEntries;
};
