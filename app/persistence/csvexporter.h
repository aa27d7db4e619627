#pragma once

#include "data/measurement.h"
#include "persistence/persistor.h"

#include <QChar>
#include <QModelIndex>
#include <QSharedPointer>
#include <QString>

#include <functional>
#include <optional>

class CompoundPlateValidator;
class CsvDialect;
class Plate;
class PlateValidation;
class QQmlPropertyMap;
class QTextStream;

// Writes a workspace as delimiter-separated text for spreadsheets: the plate's measured
// values and well names, every result table, the protocol and readout metadata, the fitting
// properties of the standard curve and the plate-validation results. One file per
// measurement slot; the dialect follows the application's CSV options. Each file is
// replaced only once it was written whole. Reading is refused.
class CsvExporter : public Persistor
{
public:
    using CellFunction = std::function<QString(QModelIndex)>;

    using Persistor::Persistor;

    // Nothing, with a warning: CSV is an export format.
    std::optional<QSharedPointer<Workspace>> read(const QString& path,
                                                  Serializeable::ContentFlags flags) override;
    // False for a null workspace (no error text) or with "persistence-error-io-write" when a
    // file cannot be written; files of earlier slots stay, later slots are not written.
    bool write(const QString& path, QSharedPointer<const Workspace> workspace,
               Serializeable::ContentFlags flags) override;

    // Rows x columns of the plate's layout, headed by the column names.
    void writePlateMatrix(QTextStream& stream, const Plate& plate, const QChar& delimiter,
                          CellFunction cell) const;
    // One line per measurement of the current slot (elapsed seconds, then every well).
    void writePlateTable(QTextStream& stream, const Plate& plate, const QChar& delimiter,
                         CellFunction cell) const;
    // The smart and custom validation sections of the workspace's plate validation.
    void writeAssayValidationResultTable(QTextStream& stream, QSharedPointer<const Workspace> workspace,
                                         const QChar& delimiter) const;

    // The text of a measured value: the unit's decimals, "infinity", "-infinity", or empty
    // for NaN.
    static QString measuredValueText(const CsvDialect& dialect, const QVariant& value, const QVariant& unit);
    // The workspace's result tables, protocol and readout metadata lines.
    static void writeTables(QTextStream& stream, const Workspace& workspace, const CsvDialect& dialect);
    static void writeProtocol(QTextStream& stream, const Workspace& workspace, const CsvDialect& dialect);
    // The fitter's property map (name -> [value, axis]); "IC50" only when it is shown. yUnit is
    // the unit symbol of the current measurement, none without one.
    static void writeFittingProperties(QTextStream& stream, const QQmlPropertyMap& properties, bool ic50,
                                       const QString& xUnit, const std::optional<QString>& yUnit,
                                       const CsvDialect& dialect);
    // The fitting properties of the evaluation's standard curve, for a quantitative evaluation;
    // the measurement unit is the one of the plate's current measurement.
    static void writeEvaluationFitting(QTextStream& stream, const Workspace& workspace, const Plate& plate,
                                       const CsvDialect& dialect);

private:
    bool writeSlotFile(const QString& fileName, const QSharedPointer<const Workspace>& workspace,
                       const Plate& plate);
};

// The measured-value cells use the unit's decimals: 3 for optical density, none otherwise.
int decimalsForUnit(Measurement::Unit unit);

// A working copy of the workspace's first plate: the same layout assignments and the same
// measurements in every slot, bound to the workspace's data models. Switching its slot
// leaves the workspace's plate alone. Null when the workspace has no plate.
QSharedPointer<Plate> copyPlate(QSharedPointer<const Workspace> workspace);

// One validation section: a head line with the verdict and a line per rule, described by
// `describe`; with `withReason`, a rule with a message has it in a field after the description.
// Nothing when the list's verdict is not applicable.
void writeResultsCompoundPlateValidator(const QString& title,
                                        QSharedPointer<const CompoundPlateValidator> validator,
                                        std::function<QString(int)> describe,
                                        QSharedPointer<const PlateValidation> validation, QTextStream& stream,
                                        const QChar& delimiter, bool withReason = false);
