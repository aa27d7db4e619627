#pragma once

#include "persistence/persistor.h"

#include <QJsonArray>
#include <QList>
#include <QString>

// Reads a document of the older format, an unpacked folder whose meta.json describes the
// assay and its protocol as nested JSON (with the protocol's logo beside it as logo.png),
// into a new workspace: a protocol header, an absorbance workflow, an evaluation with its
// standards and well assignments, a plate collection, and, when measurement data is wanted,
// the first readout as one absorbance measurement. Writing is refused.
class ZipPersistor : public Persistor
{
public:
    // The older format knows 96-well plates only.
    static constexpr int WellCount = 96;
    static constexpr int RowCount = 8;
    static constexpr int ColumnCount = 12;
    // Bounds on what a folder from outside may make us read, far above any real document:
    // a meta record of a plate's worth of data is a few KB, a logo a few hundred pixels wide.
    static constexpr qint64 MaximumMetaSize = 4 * 1024 * 1024;
    static constexpr qint64 MaximumLogoSize = 8 * 1024 * 1024;
    static constexpr qint64 MaximumLogoPixels = qint64(4096) * 4096;

    struct WellAssignment
    {
        QString kind;          // the text before the last '_', or the whole entry without one
        int number = 0;        // the text after it as a decimal number, 0 when it is none
        bool numbered = false; // the entry holds a '_'
    };

    using Persistor::Persistor;

    // The path is the folder. Nothing when it or its meta.json is missing or unreadable.
    // What the folder held but the workspace leaves out (a logo that cannot be read, wells
    // and readings past the plate, standards past its wells) is named in warning().
    std::optional<QSharedPointer<Workspace>> read(const QString& path,
                                                  Serializeable::ContentFlags flags) override;
    // False, with a critical log line.
    bool write(const QString& path, QSharedPointer<const Workspace> workspace,
               Serializeable::ContentFlags flags) override;

    static WellAssignment splitWellAssignment(const QString& entry);
    // The readings, stored column after column (8 wells each), in the row order of the plate
    // layout; missing readings are 0 and readings past the 96th are left out. A reading that
    // is no number is left out too (0), and its path goes to leftOut when given.
    static QList<double> readingsInRowOrder(const QJsonArray& readings, QStringList* leftOut = nullptr);
};
