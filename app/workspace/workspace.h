#pragma once

#include <functional>

#include "devices/device.h"
#include "formula/formulatextbudget.h"
#include "serialization/serializeable.h"
#include "serialization/typeuri.h"
#include "workspace/abstractworkspaceitem.h"

#include <QAbstractItemModel>

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QUrl>

class DataCollectionModel;
class PersistantObjectCache;
class Plate;
class PlateModel;
class SingleDeviceWorkflow;
class ViewModeFilterModel;
class WorkspaceItemModel;
class WorkspacePrivate;

// The open document: the ordered items, the plates and data models they share,
// the items' images, name, workflow type and the reader bound to it. Owns its
// items; items keep only weak links back. Main thread only.
class Workspace : public QObject, public Serializeable, public FormulaTextBudget
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)
    Q_PROPERTY(QAbstractItemModel* itemModel READ itemModel_raw CONSTANT)
    Q_PROPERTY(QAbstractItemModel* setupItems READ setupItems_raw CONSTANT)
    Q_PROPERTY(QAbstractItemModel* measurementItems READ measurementItems_raw CONSTANT)
    Q_PROPERTY(QAbstractItemModel* resultItems READ resultItems_raw CONSTANT)
    Q_PROPERTY(qel::devices::Device* currentDevice READ currentDevice_raw NOTIFY currentDeviceChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(WorkflowType workflowType READ workflowType WRITE setWorkflowType NOTIFY workflowTypeChanged)
    Q_PROPERTY(bool multipleWavelengths READ multipleWavelengths WRITE setMultipleWavelengths NOTIFY
                   multipleWavelengthsChanged)
    Q_PROPERTY(EvaluationTemplate evaluationTemplate READ evaluationTemplate NOTIFY evaluationTemplateChanged)
    Q_PROPERTY(QString measurementUnitName READ measurementUnitName CONSTANT)
    Q_PROPERTY(QString measurementUnit READ measurementUnit CONSTANT)
    Q_PROPERTY(bool dirty READ isDirty WRITE setDirty NOTIFY dirtyChanged)

public:
    enum WorkflowType
    {
        Endpoint = 0,
        Kinetic = 1,
    };
    Q_ENUM(WorkflowType)

    // The most items a stored workspace may hold: the program makes one of each kind.
    static constexpr int MaximumItems = 64;

    enum EvaluationTemplate
    {
        InvalidTemplate = -1,
        EmptyTemplate = 0,
        QualitativeTemplate = 1,
        QuantitativeTemplate = 2,
    };
    Q_ENUM(EvaluationTemplate)

    Workspace();
    ~Workspace() override;

    QString uri() const override;
    int version() const override;
    QJsonValue serializeContent(ContentFlags flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

    // Items, by exact URI; an empty URI lists all.
    QSharedPointer<AbstractWorkspaceItem> item(const QString& uri) const;
    QList<QSharedPointer<AbstractWorkspaceItem>> items(const QString& uri) const;
    template<typename T>
    QSharedPointer<T> item() const;
    template<typename T>
    QList<QSharedPointer<T>> items() const;
    // Called once the stored workspace was read whole: each item checks what its stored links
    // resolved to and names in context what does not fit what it uses them for.
    void checkStoredLinks(PersistantObjectCache& context);
    // What the formula text a stored workspace may hold in all leaves for `formula` beside the
    // formulas of every item; the editors ask it before a formula grows.
    qint64 formulaTextRoom(const Formula* formula) const override;

    QSharedPointer<WorkspaceItemModel> itemModel() const;
    QAbstractItemModel* itemModel_raw() const;
    ViewModeFilterModel* setupItems() const;
    ViewModeFilterModel* measurementItems() const;
    ViewModeFilterModel* resultItems() const;
    QAbstractItemModel* setupItems_raw() const;
    QAbstractItemModel* measurementItems_raw() const;
    QAbstractItemModel* resultItems_raw() const;

    // Finishes every computation that an export reads (the curve fitted for the
    // current data, every plate validation judged) before it returns. False
    // when something could not finish; nothing may then be exported.
    bool settleData();

    QSharedPointer<PlateModel> plates() const;
    QSharedPointer<DataCollectionModel> dataModels() const;
    Q_INVOKABLE bool containsMeasurements() const;
    // Whether a reader workflow of the document is reading (or waiting for
    // the user within a readout); a window closing asks first then.
    Q_INVOKABLE bool isReadoutRunning() const;
    // The reader workflows among the items, in their order.
    QList<SingleDeviceWorkflow*> readoutWorkflows() const;
    // The reader workflow whose readout is under way: begun and not ended or aborted, also
    // while its failure is shown or automatic mode waits for its reader; null when none.
    SingleDeviceWorkflow* activeReadout() const;
    // Ends every readout under way as Abort does, the reader's measurement included, so that
    // nothing of it reaches the readout that uses the reader next. The one way a workspace
    // that is given up (replaced, closed) ends what its readouts began. True when one ran.
    bool abortReadouts();

    // The image table; none of these marks the document dirty.
    void addImage(const QString& key, const QImage& image);
    void removeImage(const QString& key);
    QImage image(const QString& key) const;
    QHash<QString, QImage> images() const;

    QString name() const;
    WorkflowType workflowType() const;
    bool multipleWavelengths() const;
    EvaluationTemplate evaluationTemplate() const;
    QString measurementUnitName() const;
    QString measurementUnit() const;

    // Unsaved work: a readout or other change marked, or settings that differ from those
    // last stored (saved, opened or made), whatever changed them. The stored state is first
    // taken by setDirty(false); before that only the marks count.
    bool isDirty() const;
    // The objects whose signals may change what a save would write of the settings.
    QList<QObject*> watchedForChanges() const;
    // What a save would write of the settings now: no readings, no view state, no fitted
    // coefficients. Two states differ exactly when a setting changed between them.
    QJsonValue settingsState() const;

    QSharedPointer<qel::devices::Device> currentDevice() const;
    qel::devices::Device* currentDevice_raw() const;

    // What writes the workspace to a file: why it was not written, empty when it was.
    using ExportWriter = std::function<QString(const QUrl& filename, const QString& decimal)>;
    void setExportWriter(ExportWriter writer);

public slots:
    void append(QSharedPointer<AbstractWorkspaceItem> item);
    void insert(int i, QSharedPointer<AbstractWorkspaceItem> item);
    void removeItem(QSharedPointer<AbstractWorkspaceItem> item);
    void setName(const QString& name);
    void setWorkflowType(Workspace::WorkflowType workflowType);
    void setMultipleWavelengths(bool multipleWavelengths);
    // false clears every item's flag quietly, then the own flag, and takes the settings as
    // they are as the stored ones; emits once.
    void setDirty(bool dirty);
    void markDirty();
    void setCurrentDevice(QSharedPointer<qel::devices::Device> device);
    void addPlate(QSharedPointer<Plate> plate);
    // Writes the workspace to a file, or says why it could not: the answer of what writes
    // files, given once before (the workspace controller), and a failure while nothing
    // does. requestExportFile tells of each export before it is written.
    QString exportFile(const QUrl& filename, const QString& decimal);
    QString exportFile(const QUrl& filename);

signals:
    void nameChanged(const QString& name);
    void workflowTypeChanged(Workspace::WorkflowType workflowType);
    void multipleWavelengthsChanged(bool multipleWavelengths);
    void evaluationTemplateChanged(Workspace::EvaluationTemplate evaluationTemplate);
    void dirtyChanged();
    void dirtyCalled(AbstractWorkspaceItem::ViewMode viewMode);
    void currentDeviceChanged(QSharedPointer<qel::devices::Device> currentDevice);
    void requestExportFile(const QUrl& filename, const QString& decimal);

private:
    void migratePlateValidation();
    void migrateResultHeader();
    void connectItem(const QSharedPointer<AbstractWorkspaceItem>& item);

    WorkspacePrivate* const d;
};

namespace workspace::detail {
void logAppendFailed(const QString& uri);
}

template<typename T>
QSharedPointer<T> Workspace::item() const
{
    return qSharedPointerObjectCast<T>(item(s11n::typeUri<T>()));
}

template<typename T>
QList<QSharedPointer<T>> Workspace::items() const
{
    QList<QSharedPointer<T>> result;
    for (const auto& each : items(s11n::typeUri<T>())) {
        if (auto typed = qSharedPointerObjectCast<T>(each)) {
            result.append(typed);
        }
    }
    return result;
}

// Creates an item of T by its URI and binds it to the workspace, which appends
// it; null, with a critical log line, when the registry cannot create T.
template<typename T>
QSharedPointer<T> appendWorkspaceItem(const QSharedPointer<Workspace>& workspace)
{
    const QString uri = s11n::typeUri<T>();
    const auto item = qSharedPointerDynamicCast<T>(Serializeable::create(uri));
    if (!item) {
        workspace::detail::logAppendFailed(uri);
        return item;
    }
    item->initialize(workspace);
    return item;
}

Q_DECLARE_METATYPE(QSharedPointer<Workspace>)
