#pragma once

#include "data/measurementmodel.h"
#include "persistence/jsonwalk.h"
#include "persistence/persistor.h"
#include "persistence/ziphelper.h"

#include <optional>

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
    // The program writes its document without blanks; another writer may indent it: a line
    // end and four blanks a level before every element. Blank text past that and a fixed
    // allowance only costs the parse time (a small file can unpack to gigabytes of blanks) and
    // is refused before it.
    static constexpr qint64 MaximumBlanksPerElement = 2 + 4 * MaximumJsonDepth;
    static constexpr qint64 BlankAllowance = qint64(16) << 20;

    // The workspace document in the folder.
    static const QString DocumentFile;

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

    // The walk of the workspace document before its parse, for the container to run on the
    // document's entry while it unpacks it: a document past what this program reads is
    // refused there, before it is unpacked whole, and error() tells why. A read of the
    // folder afterwards takes the walk's count instead of walking the file again.
    ZipEntryCheck& documentCheck() { return m_documentCheck; }

private:
    class DocumentCheck : public ZipEntryCheck
    {
    public:
        explicit DocumentCheck(OstrelPersistor& persistor)
            : m_persistor(persistor)
        {
        }
        void begin() override;
        bool take(const char* data, qint64 size) override;
        bool end() override { return m_ended = m_walk.has_value(); }
        // The walk of a whole document that kept its bounds, or null.
        const qel::persistence::JsonWalk* walked() const { return m_ended ? &*m_walk : nullptr; }

    private:
        OstrelPersistor& m_persistor;
        std::optional<qel::persistence::JsonWalk> m_walk;
        bool m_ended = false;
    };

    // What the walk before the parse holds a stored workspace document to.
    static const qel::persistence::JsonBounds& documentBounds();
    // False, with the error set and the reason logged, for a walk past its bounds.
    bool keptBounds(const qel::persistence::JsonWalk& walk);

    QStringList m_lostEntries;
    DocumentCheck m_documentCheck{*this};
};
