/*
 * Base for the qualitative tables: it binds a plate, a classification and a data collection, each
 * through its own ConnectionBundle, which is cleared whenever that binding is replaced. Layout
 * data changes, classification changes and collection row changes all call refresh(), which
 * restarts a 1 ms single-shot timer, so a burst ends in one reset with retitled columns and a
 * countChanged. Plate measurement changes retitle the columns directly, and followB0Step ties %B0
 * visibility to the plate's B/B0 step. Serialization stores the three bindings by uuid and
 * restores them through the setters.
 */
#include "tables/qualitativetablemodel.h"

#include "data/aggregatemodel.h"
#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/plate.h"
#include "data/platewelldata.h"
#include "evaluation/classification.h"
#include "serialization/s11n.h"
#include "serialization/unserializationhelper.h"
#include "tables/curvebinding.h"
#include "tables/tableclassifier.h"
#include "workspace/connectionbundle.h"

#include <QJsonObject>
#include <QMetaMethod>
#include <QTimer>

namespace {
const QString PlateKey = QStringLiteral("plate");
const QString ClassificationKey = QStringLiteral("classification");
const QString DataCollectionKey = QStringLiteral("dataCollectionModel");
// Only read from documents of version 1 or lower; serializeContent never writes it.
const QString BlanksModelKey = QStringLiteral("blanks_model");
} // namespace

class QualitativeTableModelPrivate
{
public:
    explicit QualitativeTableModelPrivate(QualitativeTableModel* q)
        : q(q)
    {
        refreshTimer.setSingleShot(true);
        // Refresh calls made within the same event-loop pass restart this timer, so together they
        // cause a single reset.
        refreshTimer.setInterval(1);
        // q is the context object, so the connection ends with the table.
        QObject::connect(&refreshTimer, &QTimer::timeout, q, [this] { doRefresh(); });
    }

    void doRefresh()
    {
        q->beginResetModel();
        q->updateColumnTitles();
        q->endResetModel();
        // Emitted after endResetModel, so listeners read the new row count.
        emit q->countChanged(q->rowCount());
    }

    void followLayout()
    {
        // Cleared first, so the old layout's model can no longer refresh the table.
        layoutConnections.clear();
        const QSharedPointer<PlateWellData> layout = plate ? plate->layout() : nullptr;
        if (layout) {
            // Any cell change in the layout's model schedules a refresh.
            layoutConnections.connect(layout->model().data(), &QAbstractItemModel::dataChanged, q,
                                      [this] { q->refresh(); });
        }
    }

    QualitativeTableModel* const q;
    QSharedPointer<Plate> plate;
    QSharedPointer<Classification> classification;
    QSharedPointer<DataCollectionModel> dataCollectionModel;
    QTimer refreshTimer;
    // Everything that follows the bound plate is cut when another plate is
    // bound, so a plate no longer shown neither refreshes the table nor
    // switches its columns.
    ConnectionBundle plateConnections;
    ConnectionBundle layoutConnections;
    ConnectionBundle classificationConnections;
    ConnectionBundle collectionConnections;
};

QualitativeTableModel::QualitativeTableModel()
    : d(std::make_unique<QualitativeTableModelPrivate>(this))
{
}

QualitativeTableModel::~QualitativeTableModel() = default;

void QualitativeTableModel::setPlate(QSharedPointer<Plate> plate)
{
    // The whole swap happens inside one reset, so views never read a half-bound plate.
    beginResetModel();
    d->plateConnections.clear();
    // Cleared here as well because followLayout only runs when a plate is set; a null plate leaves
    // no layout connection.
    d->layoutConnections.clear();
    d->plate = std::move(plate);
    if (d->plate) {
        d->followLayout();
        // A layout put in place later is followed too.
        d->plateConnections.connect(d->plate.data(), &Plate::layoutChanged, this, [this] {
            d->followLayout();
            refresh();
        });
        // The %B0 connections go into plateConnections, so they are cut together with the plate.
        CurveBinding::followB0Step(this, d->plate.data(), d->plateConnections);
        // The titles name the current measurement's quantity: they follow it at
        // once, so nothing reads the titles of an earlier plate state.
        const Plate* bound = d->plate.data();
        d->plateConnections.connect(bound, &Plate::currentMeasurementIndexChanged, this,
                                    [this] { updateColumnTitles(); });
        d->plateConnections.connect(bound, &Plate::currentMeasurementSlotChanged, this,
                                    [this] { updateColumnTitles(); });
        d->plateConnections.connect(bound, &Plate::measurementsChanged, this,
                                    [this] { updateColumnTitles(); });
    }
    // Runs for a null plate too, and before endResetModel, so views read titles that match the new
    // binding.
    updateColumnTitles();
    endResetModel();
}

QSharedPointer<Plate> QualitativeTableModel::plate() const
{
    return d->plate;
}

void QualitativeTableModel::setClassification(QSharedPointer<Classification> classification)
{
    beginResetModel();
    d->classificationConnections.clear();
    d->classification = std::move(classification);
    if (const Classification* bound = d->classification.data()) {
        // The classification is an item model; any change to its cells schedules a refresh.
        d->classificationConnections.connect(bound, &QAbstractItemModel::dataChanged, this,
                                             [this] { refresh(); });
        // The status signal is looked up by name: its argument type belongs to
        // the classification, and the refresh does not need it.
        const QMetaMethod refreshSlot = staticMetaObject.method(staticMetaObject.indexOfSlot("refresh()"));
        const QMetaObject* meta = bound->metaObject();
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            // Every signal named statusChanged is connected whatever its arguments; Qt accepts a
            // slot that takes fewer arguments than the signal.
            if (method.methodType() == QMetaMethod::Signal && method.name() == "statusChanged") {
                // Stored in the bundle, so these connections are cut with the classification too.
                d->classificationConnections.add(connect(bound, method, this, refreshSlot));
            }
        }
    }
    endResetModel();
}

QSharedPointer<Classification> QualitativeTableModel::classification() const
{
    return d->classification;
}

void QualitativeTableModel::setDataCollectionModel(QSharedPointer<DataCollectionModel> model)
{
    beginResetModel();
    d->collectionConnections.clear();
    d->dataCollectionModel = std::move(model);
    if (const DataCollectionModel* bound = d->dataCollectionModel.data()) {
        // Only row insertions and removals are followed, not data changes in the collection.
        d->collectionConnections.connect(bound, &QAbstractItemModel::rowsInserted, this,
                                         [this] { refresh(); });
        d->collectionConnections.connect(bound, &QAbstractItemModel::rowsRemoved, this,
                                         [this] { refresh(); });
    }
    endResetModel();
}

QSharedPointer<DataCollectionModel> QualitativeTableModel::dataCollectionModel() const
{
    return d->dataCollectionModel;
}

QSharedPointer<DataModel> QualitativeTableModel::blanksModel() const
{
    // The blank is found by its label role each time; no reference to it is stored.
    return d->dataCollectionModel ? d->dataCollectionModel->oneLabelByRole(DataRoles::PlateBlankLabelRole)
                                  : nullptr;
}

void QualitativeTableModel::refresh()
{
    d->refreshTimer.start();
}

TableClassifier* QualitativeTableModel::classifier() const
{
    // Null when there is no classification or when it is not a TableClassifier.
    return dynamic_cast<TableClassifier*>(d->classification.data());
}

QString QualitativeTableModel::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.QualitativeTableModel");
}

int QualitativeTableModel::version() const
{
    return 1;
}

QStringList QualitativeTableModel::interfaces() const
{
    return CompoundTableModel::interfaces() << QStringLiteral("com.zelvat.ostrel.QualitativeTableModel");
}

QJsonValue QualitativeTableModel::serializeContent(ContentFlags flags) const
{
    QJsonObject content = CompoundTableModel::serializeContent(flags).toObject();
    content.insert(PlateKey, s11n::uuidStringOf(d->plate));
    content.insert(ClassificationKey, s11n::uuidStringOf(d->classification));
    content.insert(DataCollectionKey, s11n::uuidStringOf(d->dataCollectionModel));
    return content;
}

void QualitativeTableModel::unserializeContent(UnserializationHelper& context, const QJsonValue& content,
                                               int version, ContentFlags flags)
{
    CompoundTableModel::unserializeContent(context, content, version, flags);
    const QJsonObject object = content.toObject();
    // Each setter resets the model and rewires its own signals; plate, classification and
    // collection are restored in that order.
    setPlate(context.get<Plate>(object.value(PlateKey)));
    setClassification(context.get<Classification>(object.value(ClassificationKey)));
    setDataCollectionModel(context.get<DataCollectionModel>(object.value(DataCollectionKey)));
    // The label role is set on the blank's table itself, so the conversion is kept when the
    // document is saved again.
    if (version <= 1 && object.contains(BlanksModelKey)) {
        // Older documents named the plate blank by this key instead of by the table's label role.
        const auto blanks = context.get<DataModel>(object.value(BlanksModelKey));
        if (blanks) {
            blanks->setLabelRole(DataRoles::PlateBlankLabelRole);
        }
    }
}
