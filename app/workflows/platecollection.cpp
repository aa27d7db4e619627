/*
 * Keeps the plate set-up's selection state for the views: the current plate, the current table
 * whose rows are laid onto wells, the interaction mode, the dilution switch and the duplicate
 * block size. initialize binds it to a workspace's data models and item list and relays their
 * changes as this object's signals. setCurrentTable moves the row highlight and remembers each
 * table's block size by uuid; applyAssignment fills selected wells from the table, and highlight
 * goes back from a well to its table. Nothing is serialized.
 */
#include "workflows/platecollection.h"

#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/dataroles.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "data/platewelldata.h"
#include "evaluation/evaluation.h"
#include "serialization/factories.h"
#include "tables/controlsfiltermodel.h"
#include "tables/customcontrolsfiltermodel.h"
#include "translation.h"
#include "workspace/connectionbundle.h"
#include "workspace/workspace.h"
#include "workspace/workspaceitemmodel.h"

#include <QColor>
#include <QHash>
#include <QQmlEngine>
#include <QSet>
#include <QUuid>

class PlateCollectionPrivate
{
public:
    explicit PlateCollectionPrivate(PlateCollection* q)
        : q(q)
    {
    }

    void setDuplicates(QPoint duplicates)
    {
        if (assignmentDuplicates == duplicates) {
            return;
        }
        assignmentDuplicates = duplicates;
        emit q->assignmentDuplicatesChanged(duplicates);
    }

    PlateCollection* const q;
    QSharedPointer<DataModel> currentTable;
    QSharedPointer<Plate> currentPlate;
    PlateCollection::InteractionMode mode = PlateCollection::InformationMode;
    bool useDilution = false;
    // x is the block's width and y its height in wells, as applyAssignment reads them; 1x1 assigns
    // each well on its own.
    QPoint assignmentDuplicates{1, 1};
    // Block sizes of tables left earlier, keyed by uuid, restored when a table is chosen again.
    QHash<QUuid, QPoint> assignmentDuplicatesByTable;
    // Connections to the current table, dropped whenever that table changes.
    QList<QMetaObject::Connection> tableConnections;
    ConnectionBundle evaluationConnections;
    ControlsFilterModel controlsModel;
    CustomControlsFilterModel customControlsModel;
};

PlateCollection::PlateCollection()
    : d(new PlateCollectionPrivate(this))
{
}

PlateCollection::~PlateCollection()
{
    // Disconnected before d is deleted, so a table destroyed afterwards cannot reach the handler
    // that uses d.
    for (const auto& connection : qAsConst(d->tableConnections)) {
        disconnect(connection);
    }
    delete d;
}

void PlateCollection::registerTypes()
{
    qmlRegisterUncreatableType<PlateCollection>("Zelvat.Infrastructure", 1, 0, "PlateCollection",
                                                QStringLiteral("Can only be created by a workspace."));
}

void PlateCollection::initialize(QSharedPointer<Workspace> workspace)
{
    // Measured before the base call, which changes workspace(), so a repeated call with the same
    // workspace, or a null one, adds no connections.
    const bool rebind = workspace && workspace != this->workspace();
    AbstractWorkspaceItem::initialize(workspace);
    if (!rebind) {
        return;
    }
    setCurrentPlate(workspace->plates()->first());
    const auto models = workspace->dataModels();
    d->controlsModel.setSourceModel(models.data());
    d->customControlsModel.setSourceModel(models.data());
    d->controlsModel.invalidate();
    d->customControlsModel.invalidate();
    // samples(), standards() and blanks() are looked up anew on every call, so any change to the
    // tables is announced for all three.
    const auto changed = [this] {
        emit samplesChanged();
        emit standardsChanged();
        emit blanksChanged();
    };
    connect(models.data(), &QAbstractItemModel::dataChanged, this, changed);
    connect(models.data(), &QAbstractItemModel::rowsInserted, this, changed);
    connect(models.data(), &QAbstractItemModel::rowsRemoved, this, changed);
    connect(models.data(), &QAbstractItemModel::modelReset, this, changed);

    // The evaluation may come and go with the items, and change its curve.
    const auto followEvaluation = [this] {
        // Drops the connection to any earlier evaluation so that only the present one is followed;
        // standardCurveChanged is emitted on every item change, whether or not the curve changed.
        d->evaluationConnections.clear();
        const auto bound = this->workspace();
        if (const auto evaluation = bound ? bound->item<Evaluation>() : nullptr) {
            d->evaluationConnections.connect(evaluation.data(), &Evaluation::standardCurveChanged, this,
                                             [this] { emit standardCurveChanged(); });
        }
        emit standardCurveChanged();
    };
    const auto items = workspace->itemModel();
    connect(items.data(), &QAbstractItemModel::rowsInserted, this, followEvaluation);
    connect(items.data(), &QAbstractItemModel::rowsRemoved, this, followEvaluation);
    connect(items.data(), &QAbstractItemModel::modelReset, this, followEvaluation);
    // Run once for the items already present.
    followEvaluation();
}

StandardCurve* PlateCollection::standardCurve_raw() const
{
    const auto bound = workspace();
    // Null without a workspace or an evaluation.
    const auto evaluation = bound ? bound->item<Evaluation>() : nullptr;
    return evaluation ? evaluation->standardCurve().data() : nullptr;
}

QSharedPointer<DataCollectionModel> PlateCollection::tables() const
{
    const auto bound = workspace();
    return bound ? bound->dataModels() : QSharedPointer<DataCollectionModel>();
}

DataCollectionModel* PlateCollection::tables_raw() const
{
    return tables().data();
}
QSharedPointer<DataModel> PlateCollection::currentTable() const
{
    return d->currentTable;
}
DataModel* PlateCollection::currentTable_raw() const
{
    return d->currentTable.data();
}

// Each of these asks the workspace's tables anew and is null without a workspace.
QSharedPointer<DataModel> PlateCollection::samples() const
{
    const auto all = tables();
    return all ? all->oneModelByType(DataModel::Unknown) : QSharedPointer<DataModel>();
}

QSharedPointer<DataModel> PlateCollection::standards() const
{
    const auto all = tables();
    return all ? all->oneModelByType(DataModel::Known) : QSharedPointer<DataModel>();
}

QSharedPointer<DataModel> PlateCollection::blanks() const
{
    const auto all = tables();
    return all ? all->oneLabelByRole(DataRoles::PlateBlankLabelRole) : QSharedPointer<DataModel>();
}

DataModel* PlateCollection::samples_raw() const
{
    return samples().data();
}
DataModel* PlateCollection::standards_raw() const
{
    return standards().data();
}
DataModel* PlateCollection::blanks_raw() const
{
    return blanks().data();
}
QAbstractItemModel* PlateCollection::controlsModel_raw() const
{
    return &d->controlsModel;
}
QAbstractItemModel* PlateCollection::customControlsModel_raw() const
{
    return &d->customControlsModel;
}
PlateCollection::InteractionMode PlateCollection::mode() const
{
    return d->mode;
}
bool PlateCollection::useDilution() const
{
    return d->useDilution;
}
QSharedPointer<Plate> PlateCollection::currentPlate() const
{
    return d->currentPlate;
}
Plate* PlateCollection::currentPlate_raw() const
{
    return d->currentPlate.data();
}
QPoint PlateCollection::assignmentDuplicates() const
{
    return d->assignmentDuplicates;
}

void PlateCollection::setCurrentTable(QSharedPointer<DataModel> table)
{
    if (d->currentTable == table) {
        return;
    }
    // Leaving a table clears its highlight on all rows and saves its block size under its uuid.
    if (d->currentTable) {
        for (const auto& connection : qAsConst(d->tableConnections)) {
            disconnect(connection);
        }
        d->tableConnections.clear();
        d->currentTable->setAllData(false, DataRoles::HighlightedRole);
        d->assignmentDuplicatesByTable.insert(d->currentTable->uuid(), d->assignmentDuplicates);
    }
    d->currentTable = table;
    if (table) {
        // The first row is highlighted on choosing; applyAssignment starts from the first
        // highlighted row.
        table->setData(table->index(0, 0), true, DataRoles::HighlightedRole);
        d->setDuplicates(d->assignmentDuplicatesByTable.value(table->uuid(), QPoint(1, 1)));
        // A destroyed table is forgotten without saving its block size, and assignment mode falls
        // back to information mode.
        d->tableConnections << connect(table.data(), &QObject::destroyed, this, [this] {
            d->tableConnections.clear();
            d->currentTable.reset();
            emit currentTableChanged(nullptr);
            if (d->mode == AssignmentMode) {
                d->mode = InformationMode;
                emit modeChanged(InformationMode);
            }
        });
    } else {
        d->setDuplicates(QPoint(1, 1));
    }
    emit currentTableChanged(table.data());
}

void PlateCollection::setCurrentTable(DataModel* table)
{
    setCurrentTable(shared_from(table));
}

void PlateCollection::setCurrentPlate(QSharedPointer<Plate> plate)
{
    if (d->currentPlate == plate) {
        return;
    }
    d->currentPlate = plate;
    emit currentPlateChanged(plate.data());
}

void PlateCollection::setCurrentPlate(Plate* plate)
{
    setCurrentPlate(shared_from(plate));
}

void PlateCollection::setMode(InteractionMode mode)
{
    if (d->mode == mode) {
        return;
    }
    d->mode = mode;
    emit modeChanged(mode);
    // Leaving for information mode also deselects the table, after modeChanged is emitted.
    if (mode == InformationMode) {
        setCurrentTable(QSharedPointer<DataModel>());
    }
}

void PlateCollection::setUseDilution(bool useDilution)
{
    if (d->useDilution == useDilution) {
        return;
    }
    d->useDilution = useDilution;
    emit useDilutionChanged(useDilution);
}

void PlateCollection::setAssignmentDuplicates(QPoint duplicates)
{
    d->setDuplicates(duplicates);
}

void PlateCollection::applyAssignment(QList<int> indices, int direction, int rows, int columns)
{
    const auto layout = d->currentPlate ? d->currentPlate->layout() : QSharedPointer<PlateWellData>();
    if (indices.isEmpty() || !layout) {
        return;
    }
    // Directions 0 and 2 fill down columns, in lines of rows wells; the others fill along rows, in
    // lines of columns wells. indices are read as consecutive whole lines in that order.
    const bool vertical = direction == 0 || direction == 2;
    const int lineLength = vertical ? rows : columns;
    const int lineCount = vertical ? columns : rows;
    const int along = vertical ? d->assignmentDuplicates.y() : d->assignmentDuplicates.x();
    const int across = vertical ? d->assignmentDuplicates.x() : d->assignmentDuplicates.y();
    const auto table = d->currentTable;
    int step = 0;
    int sourceRow = 0;
    if (table) {
        // A label table gives every block the same row; any other table gives each block the next
        // row, starting from the highlighted one or row 0.
        step = table->type() == DataModel::Label ? 0 : 1;
        sourceRow = std::max(0, table->findOne(true, DataRoles::HighlightedRole));
    }
    const int count = indices.size();
    // The block must be positive and fit the plate; otherwise nothing is assigned, but the view is
    // still marked dirty.
    if (lineLength >= along && lineCount >= across && along > 0 && across > 0 && lineLength > 0) {
        layout->beginBulkUpdate();
        int p = 0;
        // Runs while the block starting at p still ends inside indices.
        while (p >= 0 && p + (across - 1) * lineLength + along - 1 < count) {
            for (int j = 0; j < across; ++j) {
                for (int k = 0; k < along; ++k) {
                    const int well = indices.at(p + j * lineLength + k);
                    if (table) {
                        layout->assign(well, table, sourceRow);
                    } else {
                        layout->clear(well);
                    }
                }
            }
            sourceRow += step;
            const int q = p % lineLength;
            // The next block stays in this line only if it fits whole; otherwise p jumps to the
            // start of the line that lies across lines further on. Columns of 8 with a 2x2 block:
            // blocks start at 0, 2, 4, 6, then 16. With along 3 they start at 0 and 3, and the
            // last two wells of each line stay unassigned.
            if (q + along + (lineLength % along) < lineLength) {
                p += along;
            } else {
                p += across * lineLength - q;
            }
        }
        layout->finishBulkUpdate();
    }
    markSetupViewDirty();
}

void PlateCollection::highlight(int index)
{
    const auto layout = d->currentPlate ? d->currentPlate->layout() : QSharedPointer<PlateWellData>();
    if (!layout) {
        return;
    }
    // The well's table is found by its short-name assignment; an unassigned well changes nothing.
    const auto table = layout->assignedModel(index, DataRoles::ShortNameRole);
    if (!table) {
        return;
    }
    setCurrentTable(table);
    if (d->mode != AssignmentMode) {
        d->mode = AssignmentMode;
        emit modeChanged(AssignmentMode);
    }
    const int row = layout->assignedRow(index, DataRoles::ShortNameRole);
    table->setData(table->index(row, 0), true, DataRoles::HighlightedRole);
}

void PlateCollection::appendCustomControl()
{
    const auto all = tables();
    if (!all) {
        return;
    }
    // One control per well at most, well within what a stored workspace may hold.
    int custom = 0;
    // Custom controls are the label tables whose label role is UserLabelRole or above.
    for (const auto& model : all->models()) {
        custom += model->type() == DataModel::Label && model->labelRole() >= DataRoles::UserLabelRole;
    }
    if (custom >= MaximumCustomControls) {
        return;
    }
    // Named at once, with the first number no table's short name holds yet, so
    // that the new label can be told apart on the bar and in formulas.
    QSet<QString> taken;
    // Compared upper-cased, so an existing "l1" also takes L1; with L1 and L2 taken, the new label
    // is L3.
    for (const auto& model : all->models()) {
        taken.insert(model->shortName().toUpper());
    }
    // The short name stays in Latin letters in every language: formulas name the label by it.
    int number = 1;
    while (taken.contains(QStringLiteral("L%1").arg(number))) {
        ++number;
    }
    const auto control = DataModel::createLabel(
        QStringLiteral("L%1").arg(number),
        translatedText("custom-label-default-name", "Label %1").arg(number), DataRoles::UserLabelRole);
    control->setBackground(QColor(QStringLiteral("#E5E5E5")));
    all->append(control);
    // Added to be laid out: it becomes the table the wells are assigned from.
    setCurrentTable(control);
    setMode(AssignmentMode);
}

void PlateCollection::removeModel(DataModel* model)
{
    // Removed from the tables, and cleared from the wells of the current plate only.
    const auto table = shared_from(model);
    if (const auto all = tables()) {
        all->remove(table);
    }
    if (const auto layout = d->currentPlate ? d->currentPlate->layout() : QSharedPointer<PlateWellData>()) {
        layout->clear(table);
    }
}

QString PlateCollection::delegateSource(ViewMode viewMode) const
{
    switch (viewMode) {
    case SetupView:
        return QStringLiteral("qrc:/app/PlateCollectionSetup.qml");
    case ResultView:
        return QStringLiteral("qrc:/app/PlateCollectionResult.qml");
    default:
        return AbstractWorkspaceItem::delegateSource(viewMode);
    }
}

bool PlateCollection::delegateVisible(ViewMode viewMode) const
{
    return viewMode == SetupView;
}

QString PlateCollection::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.PlateCollection");
}

int PlateCollection::version() const
{
    return 1;
}

void PlateCollection::unserializeContent(UnserializationHelper&, const QJsonValue&, int, ContentFlags) {}

QJsonValue PlateCollection::serializeContent(ContentFlags) const
{
    return QJsonValue();
}
