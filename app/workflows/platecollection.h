#pragma once

#include "workspace/abstractworkspaceitem.h"

#include <QList>
#include <QPoint>
#include <QSharedPointer>

class DataCollectionModel;
class DataModel;
class Plate;
class PlateCollectionPrivate;
class QAbstractItemModel;
class StandardCurve;

// The plate layout of the set-up: the plate being laid out, the table whose
// rows are assigned to wells, and the assignment of a rectangular selection of
// wells in replicate blocks. Keeps no content of its own: the assignments live
// in the plate's layout and the tables in the workspace.
class PlateCollection : public AbstractWorkspaceItem
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)
    Q_PROPERTY(DataCollectionModel* tables READ tables_raw CONSTANT)
    Q_PROPERTY(DataModel* currentTable READ currentTable_raw WRITE setCurrentTable NOTIFY currentTableChanged)
    Q_PROPERTY(DataModel* samples READ samples_raw NOTIFY samplesChanged)
    Q_PROPERTY(DataModel* standards READ standards_raw NOTIFY standardsChanged)
    Q_PROPERTY(DataModel* blanks READ blanks_raw NOTIFY blanksChanged)
    Q_PROPERTY(QAbstractItemModel* controls READ controlsModel_raw CONSTANT)
    Q_PROPERTY(QAbstractItemModel* customControls READ customControlsModel_raw CONSTANT)
    Q_PROPERTY(InteractionMode mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(bool useDilution READ useDilution WRITE setUseDilution NOTIFY useDilutionChanged)
    Q_PROPERTY(Plate* currentPlate READ currentPlate_raw NOTIFY currentPlateChanged)
    // The evaluation's curve, for what its fit makes of the standards typed here.
    Q_PROPERTY(StandardCurve* standardCurve READ standardCurve_raw NOTIFY standardCurveChanged)
    Q_PROPERTY(QPoint assignmentDuplicates READ assignmentDuplicates WRITE setAssignmentDuplicates NOTIFY
                   assignmentDuplicatesChanged)

public:
    enum InteractionMode
    {
        InformationMode = 0,
        AssignmentMode = 1,
    };
    Q_ENUM(InteractionMode)

    // The user's own controls a workspace may hold: one per well.
    static constexpr int MaximumCustomControls = 96;

    PlateCollection();
    ~PlateCollection() override;

    static void registerTypes();

    QSharedPointer<DataCollectionModel> tables() const;
    DataCollectionModel* tables_raw() const;
    QSharedPointer<DataModel> currentTable() const;
    DataModel* currentTable_raw() const;
    QSharedPointer<DataModel> samples() const;
    QSharedPointer<DataModel> standards() const;
    QSharedPointer<DataModel> blanks() const;
    DataModel* samples_raw() const;
    DataModel* standards_raw() const;
    DataModel* blanks_raw() const;
    QAbstractItemModel* controlsModel_raw() const;
    QAbstractItemModel* customControlsModel_raw() const;
    InteractionMode mode() const;
    bool useDilution() const;
    QSharedPointer<Plate> currentPlate() const;
    Plate* currentPlate_raw() const;
    QPoint assignmentDuplicates() const;
    StandardCurve* standardCurve_raw() const;

    void initialize(QSharedPointer<Workspace> workspace) override;
    QString delegateSource(AbstractWorkspaceItem::ViewMode viewMode) const override;
    bool delegateVisible(AbstractWorkspaceItem::ViewMode viewMode) const override;

    QString uri() const override;
    int version() const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;
    QJsonValue serializeContent(ContentFlags flags) const override;

public slots:
    void setCurrentTable(QSharedPointer<DataModel> table);
    void setCurrentTable(DataModel* table);
    void setCurrentPlate(QSharedPointer<Plate> plate);
    void setCurrentPlate(Plate* plate);
    void setMode(PlateCollection::InteractionMode mode);
    void setUseDilution(bool useDilution);
    void setAssignmentDuplicates(QPoint duplicates);
    // `indices` lists the selected wells line by line in the order of the drag;
    // direction 0 down, 1 right, 2 up, 3 left.
    void applyAssignment(QList<int> indices, int direction, int rows, int columns);
    void highlight(int index);
    // Does nothing once the workspace holds MaximumCustomControls of the user's controls.
    void appendCustomControl();
    void removeModel(DataModel* model);

signals:
    void currentTableChanged(DataModel* table);
    void samplesChanged();
    void standardsChanged();
    void blanksChanged();
    void modeChanged(PlateCollection::InteractionMode mode);
    void useDilutionChanged(bool useDilution);
    void currentPlateChanged(Plate* plate);
    void assignmentDuplicatesChanged(QPoint duplicates);
    void standardCurveChanged();

private:
    friend class PlateCollectionPrivate;
    PlateCollectionPrivate* const d;
};
