#pragma once

// Shared by the tests of damaged stored workspaces: an assay as the program makes one, and
// ways to change one value of its stored document.

#include "curves/standardcurve.h"
#include "damagedfilesupport.h"
#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/dataroles.h"
#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "data/platewelldata.h"
#include "evaluation/evaluation.h"
#include "evaluation/platevalidation.h"
#include "persistence/persistencehandler.h"
#include "persistence/ziphelper.h"
#include "persistencetestsupport.h"
#include "workflows/kelvor96workflow.h"
#include "workflows/platecollection.h"
#include "workflows/protocolheader.h"
#include "workflows/resultheader.h"
#include "workspace/workspace.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <functional>
#include <optional>

namespace persistencetest {

// The plate measured once, as a luminescence readout leaves it: 96 distinct values, shown.
inline void measureOnce(Plate& plate)
{
    plate.startMeasurements();
    QList<double> values;
    for (int well = 0; well < Measurement::MaximumValues; ++well) {
        values << 100.0 + well;
    }
    plate.measurements()->append(
        new_shared<Measurement>(values, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC),
                                Measurement::Luminescence, Measurement::RLU));
    plate.setCurrentMeasurementIndex(0);
}

// A quantitative assay as the program makes one: standards, samples and blanks on the plate,
// one readout, the evaluation's tables and displays.
inline QSharedPointer<Workspace> quantitativeWorkspace()
{
    auto workspace = new_shared<Workspace>();
    workspace->setName(QStringLiteral("Damaged assay"));
    appendWorkspaceItem<ProtocolHeader>(workspace);
    appendWorkspaceItem<ResultHeader>(workspace);
    appendWorkspaceItem<Kelvor96Workflow>(workspace);
    const auto evaluation = appendWorkspaceItem<Evaluation>(workspace);
    evaluation->setTemplate(Workspace::QuantitativeTemplate);
    appendWorkspaceItem<PlateCollection>(workspace);
    appendWorkspaceItem<PlateValidation>(workspace);

    const auto plate = workspace->plates()->first();
    const auto layout = plate->layout();
    const auto standards = evaluation->standardCurve()->standardsModel();
    while (standards->rowCount() < 3) {
        standards->appendOneRow();
    }
    for (int row = 0; row < 3; ++row) {
        standards->setData(standards->index(row, 0), 10.0 * row, DataRoles::KnownConcentrationRole);
        layout->assign(row, standards, row);
    }
    const auto samples = evaluation->samplesModel();
    samples->appendOneRow();
    layout->assign(12, samples, 0);
    layout->assign(24, evaluation->blanksModel(), 0);

    measureOnce(*plate);
    return workspace;
}

// A qualitative assay as the program makes one: three classes, samples and the positive,
// negative and cut-off controls on the plate, one readout.
inline QSharedPointer<Workspace> qualitativeWorkspace()
{
    auto workspace = new_shared<Workspace>();
    workspace->setName(QStringLiteral("Damaged classes"));
    appendWorkspaceItem<ProtocolHeader>(workspace);
    appendWorkspaceItem<ResultHeader>(workspace);
    appendWorkspaceItem<Kelvor96Workflow>(workspace);
    const auto evaluation = appendWorkspaceItem<Evaluation>(workspace);
    evaluation->setTemplate(Workspace::QualitativeTemplate);
    appendWorkspaceItem<PlateCollection>(workspace);
    appendWorkspaceItem<PlateValidation>(workspace);

    const auto layout = workspace->plates()->first()->layout();
    const auto samples = evaluation->samplesModel();
    samples->appendOneRow();
    layout->assign(12, samples, 0);
    const auto controls = workspace->dataModels();
    layout->assign(24, controls->oneLabelByRole(DataRoles::PositiveControlLabelRole), 0);
    layout->assign(25, controls->oneLabelByRole(DataRoles::NegativeControlLabelRole), 0);
    layout->assign(26, controls->oneLabelByRole(DataRoles::CutOffControlLabelRole), 0);
    measureOnce(*workspace->plates()->first());
    return workspace;
}

// Sets the first member named key below value that holds text (a stored reference) to
// replacement(text), or removes it for an undefined one; true when one was found.
inline bool replaceReference(QJsonValue& value, const QString& key,
                             const std::function<QJsonValue(const QString&)>& replacement)
{
    return changeFirstObjectIn(value, [&](const QJsonObject& object) -> std::optional<QJsonValue> {
        if (!object.value(key).isString()) {
            return std::nullopt;
        }
        QJsonObject changed = object;
        const QJsonValue reference = replacement(object.value(key).toString());
        if (reference.isUndefined()) {
            changed.remove(key);
        } else {
            changed.insert(key, reference);
        }
        return QJsonValue(changed);
    });
}

// Sets the first member named key below value (value itself first) whose value `matches` to
// replacement, or removes it for an undefined one; true when one was found.
inline bool replaceMember(
    QJsonValue& value, const QString& key, const QJsonValue& replacement,
    const std::function<bool(const QJsonValue&)>& matches = [](const QJsonValue&) { return true; })
{
    return changeFirstObjectIn(value, [&](const QJsonObject& object) -> std::optional<QJsonValue> {
        if (!object.contains(key) || !matches(object.value(key))) {
            return std::nullopt;
        }
        QJsonObject changed = object;
        if (replacement.isUndefined()) {
            changed.remove(key);
        } else {
            changed.insert(key, replacement);
        }
        return QJsonValue(changed);
    });
}

// The first envelope of type uri below value, or nothing.
inline QJsonObject envelopeOf(const QJsonValue& value, const QString& uri)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        if (object.value(QStringLiteral("uri")).toString() == uri) {
            return object;
        }
        for (const QJsonValue& child : object) {
            const QJsonObject found = envelopeOf(child, uri);
            if (!found.isEmpty()) {
                return found;
            }
        }
    } else if (value.isArray()) {
        for (const QJsonValue& element : value.toArray()) {
            const QJsonObject found = envelopeOf(element, uri);
            if (!found.isEmpty()) {
                return found;
            }
        }
    }
    return {};
}

// Replaces the first envelope of type uri below value by changed(envelope); true when found.
inline bool changeEnvelope(QJsonValue& value, const QString& uri,
                           const std::function<QJsonObject(QJsonObject)>& changed)
{
    return changeFirstObjectIn(value, [&](const QJsonObject& object) -> std::optional<QJsonValue> {
        if (object.value(QStringLiteral("uri")).toString() != uri) {
            return std::nullopt;
        }
        return QJsonValue(changed(object));
    });
}

struct Loaded
{
    QSharedPointer<Workspace> workspace;
    QString error;
    QString warning;
};

// workspace saved as an assay file below root and opened again, as a user saves and reopens it.
inline Loaded savedAndReopened(const QSharedPointer<Workspace>& workspace, const QString& root)
{
    const QString path = QDir(root).filePath(QStringLiteral("saved-once.qella"));
    Loaded result;
    PersistenceHandler saving(QUrl::fromLocalFile(path));
    if (!saving.save(workspace)) {
        result.error = saving.error();
        return result;
    }
    PersistenceHandler reading(QUrl::fromLocalFile(path));
    result.workspace = reading.load();
    result.error = reading.error();
    result.warning = reading.warning();
    return result;
}

// An assay file the program saved, unpacked: its workspace document can be changed and the
// file loaded again as the program loads it.
class SavedAssay
{
public:
    // Saves workspace as an assay file below root and unpacks it; false when that failed.
    bool save(const QSharedPointer<Workspace>& workspace, const QString& root)
    {
        m_root = root;
        const QString assay = QDir(root).filePath(QStringLiteral("program.qella"));
        PersistenceHandler handler(QUrl::fromLocalFile(assay));
        if (!handler.save(workspace)) {
            return false;
        }
        QTemporaryDir unpacked(QDir(root).filePath(QStringLiteral("unpacked-XXXXXX")));
        if (!ZipHelper(unpacked.path()).inflate(assay)) {
            return false;
        }
        m_folder = snapshot(unpacked.path());
        stored = QJsonDocument::fromJson(m_folder.value(QStringLiteral("workspace.json"))).object();
        return !stored.isEmpty();
    }

    // The assay file with workspace.json replaced by document, loaded.
    Loaded load(const QByteArray& document) const
    {
        QMap<QString, QByteArray> files = m_folder;
        files.insert(QStringLiteral("workspace.json"), document);
        const QString file = QDir(m_root).filePath(QStringLiteral("damaged.qella"));
        Loaded result;
        if (!writeAll(file, archiveOfFolder(files, m_root))) {
            result.error = QStringLiteral("fixture not written");
            return result;
        }
        PersistenceHandler handler(QUrl::fromLocalFile(file));
        result.workspace = handler.load();
        result.error = handler.error();
        result.warning = handler.warning();
        return result;
    }
    Loaded load(const QJsonValue& document) const
    {
        return load(QJsonDocument(document.toObject()).toJson(QJsonDocument::Compact));
    }

    QMap<QString, QByteArray> files() const { return m_folder; }

    // The saved workspace document.
    QJsonObject stored;

private:
    QString m_root;
    QMap<QString, QByteArray> m_folder;
};

} // namespace persistencetest
