/*
 * Mirrors the reader's procedures and data fields into a DataFieldsAndRpcModel and writes the
 * user's value edits back. Once the SupportedRpcs and DataFields reports exist, their change
 * callbacks feed the model, and a cleared-fields callback empties it. Edits reach the provider
 * through the model's dataChanged whenever ValueRole is among the roles; they are converted to the
 * field's type and sent with writeDataField. The updating flag marks changes the provider makes
 * itself, so the signals those changes emit are not sent back to the reader.
 */
#include "hid/device/datafieldsandrpcmodelprovider.h"

#include "hid/feature/featuremetatypes.h"
#include "hid/report/request/datafields.h"
#include "hid/report/request/supportedrpcs.h"
#include "logcategories.h"

#include <QHash>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace device {

using report::request::DataFields;
using report::request::SupportedRpcs;

class DataFieldsAndRpcModelProviderPrivate
{
public:
    // The model has no QObject parent; the destructor deletes it.
    DataFieldsAndRpcModelProviderPrivate(DataFieldsAndRpcModelProvider* q,
                                         report::ReportHandler<report::request::RequestReport>& reportHandler)
        : q(q)
        , model(new DataFieldsAndRpcModel())
        , reportHandler(reportHandler)
    {
    }
    ~DataFieldsAndRpcModelProviderPrivate() { delete model; }

    void addRpcEndpoints(QHash<quint16, QString> const& endpoints);
    void updateDataField(unsigned short id, DataFields::Field const& field);
    void modelChanged(QModelIndex const& topLeft, QVector<int> const& roles);
    void writeDataFieldFromModel(QModelIndex const& index);

    DataFieldsAndRpcModelProvider* q;
    DataFieldsAndRpcModel* model;
    bool updating = false;
    report::ReportHandler<report::request::RequestReport>& reportHandler;
    // Report callbacks may outlive the provider while the device is torn down.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

void DataFieldsAndRpcModelProviderPrivate::addRpcEndpoints(QHash<quint16, QString> const& endpoints)
{
    // The dataChanged signals that insertRpcEndpoint emits, ExecutableRole among them, are ignored
    // while this flag is set.
    updating = true;
    for (auto it = endpoints.constBegin(); it != endpoints.constEnd(); ++it)
        model->insertRpcEndpoint(it.value(), it.key());
    updating = false;
}

// A field without a value is stored with an invalid QVariant. A value of the wrong alternative is
// logged and also stored as invalid, but the type, access and id are still updated.
void DataFieldsAndRpcModelProviderPrivate::updateDataField(unsigned short id, DataFields::Field const& field)
{
    updating = true;
    QVariant value;
    if (field.value) {
        auto const& held = *field.value;
        if (field.dataType == DataFields::Field::String) {
            if (auto const* text = std::get_if<std::string>(&held))
                value = QString::fromStdString(*text);
            else
                qCWarning(LogCHidDevice).noquote()
                    << QStringLiteral("Datafield: %1 has a value that is not of type String").arg(id);
        } else if (field.dataType == DataFields::Field::Bytes) {
            // Bytes are kept as hex text in the model: bytes 0x01 0xAB become "01ab".
            if (auto const* bytes = std::get_if<std::vector<unsigned char>>(&held))
                value =
                    QByteArray(reinterpret_cast<char const*>(bytes->data()), static_cast<int>(bytes->size()))
                        .toHex();
            else
                qCWarning(LogCHidDevice).noquote()
                    << QStringLiteral("Datafield: %1 has a value that is not of type Bytes").arg(id);
        } else {
            // Any other type is stored as whichever alternative the variant holds.
            value =
                std::visit([](auto const& alternative) { return QVariant::fromValue(alternative); }, held);
        }
    }
    // Values below 5 are cast to ValueTypes as they stand; any other value falls back to String.
    auto const type = field.dataType < 5 ? static_cast<DataFieldsAndRpcModel::ValueTypes>(field.dataType)
                                         : DataFieldsAndRpcModel::String;
    DataFieldsAndRpcModel::AccessModes access;
    if (field.accessMode & DataFields::Field::Readable)
        access |= DataFieldsAndRpcModel::Read;
    if (field.accessMode & DataFields::Field::Writeable)
        access |= DataFieldsAndRpcModel::Write;
    model->upsertData(QString::fromStdString(field.name), value, type, access, id);
    updating = false;
}

void DataFieldsAndRpcModelProviderPrivate::modelChanged(QModelIndex const& topLeft, QVector<int> const& roles)
{
    // Changes made by updateDataField or addRpcEndpoints come back here synchronously and are
    // skipped.
    if (updating)
        return;
    // Only topLeft is used, since the model signals one index at a time.
    if (roles.contains(DataFieldsAndRpcModel::ValueRole))
        writeDataFieldFromModel(topLeft);
    else
        qCDebug(LogCHidDevice) << "Witnessed uninteresting model change. -> ignoring it.";
}

void DataFieldsAndRpcModelProviderPrivate::writeDataFieldFromModel(QModelIndex const& index)
{
    // Without a DataFields report the edit is dropped.
    auto report = reportHandler.reportPointer<DataFields>();
    if (!report)
        return;
    auto const id = static_cast<quint16>(index.data(DataFieldsAndRpcModel::InternalIndexRole).toUInt());
    // The type and access bits come from the report's own description of the field, looked up by
    // the id that was stored in InternalIndexRole.
    DataFields::Field field = report->dataField(id);
    // The reader's own access bits decide, not what the model was told: an edit
    // of a read-only field or of a procedure node never reaches the reader.
    if (!(field.accessMode & DataFields::Field::Writeable) ||
        index.data(DataFieldsAndRpcModel::ExecutableRole).toBool()) {
        qCWarning(LogCHidDevice) << "Datafield" << id
                                 << "is not writeable; the edit is not sent to the device.";
        return;
    }
    QVariant const v = index.data(DataFieldsAndRpcModel::ValueRole);
    switch (field.dataType) {
    case DataFields::Field::Bytes: {
        // Turns the model's hex text back into bytes, so "01ab" becomes 0x01 0xAB.
        QByteArray const bytes = QByteArray::fromHex(v.toByteArray());
        field.value = std::vector<unsigned char>(bytes.begin(), bytes.end());
        break;
    }
    case DataFields::Field::Integer:
        // Text that does not convert to an unsigned number is sent as 0.
        field.value = static_cast<unsigned int>(v.toUInt());
        break;
    case DataFields::Field::Bool:
        field.value = v.toBool();
        break;
    case DataFields::Field::Float:
        field.value = v.toFloat();
        break;
    default:
        // String, and any type not handled above, is sent as text.
        field.value = v.toString().toStdString();
        break;
    }
    report->writeDataField(id, field);
}

DataFieldsAndRpcModelProvider::DataFieldsAndRpcModelProvider(
    report::ReportHandler<report::request::RequestReport>& reportHandler)
    : d(std::make_unique<DataFieldsAndRpcModelProviderPrivate>(this, reportHandler))
{
    // Every callback below holds only a weak pointer to alive and a raw pointer to the private
    // part. Once the provider is destroyed, alive expires and the callbacks return without
    // touching it.
    std::weak_ptr<bool> const alive = d->alive;
    auto* p = d.get();
    reportHandler.callWhenAvailable<SupportedRpcs>([alive, p](SupportedRpcs& report) {
        report.addSupportedRpcsChangedCallback([alive, p](SupportedRpcs::RpcMap const& rpcs) {
            if (alive.expired())
                return;
            QHash<quint16, QString> endpoints;
            for (auto const& entry : rpcs)
                endpoints.insert(entry.first, QString::fromStdString(entry.second));
            p->addRpcEndpoints(endpoints);
        });
    });
    reportHandler.callWhenAvailable<DataFields>([alive, p](DataFields& report) {
        report.addDataFieldChangedCallback([alive, p](unsigned short id, DataFields::Field const& field) {
            if (!alive.expired())
                p->updateDataField(id, field);
        });
    });
    reportHandler.callWhenAvailable<DataFields>([alive, p](DataFields& report) {
        report.addDataFieldsClearedCallback([alive, p]() {
            if (!alive.expired())
                p->model->clear();
        });
    });
    // A direct connection makes modelChanged run inside the model's emit. That is what lets the
    // updating flag, which is set only for the span of the provider's own calls, filter them out.
    connect(
        d->model, &QAbstractItemModel::dataChanged, this,
        [this](QModelIndex const& topLeft, QModelIndex const&, QVector<int> const& roles) {
            d->modelChanged(topLeft, roles);
        },
        Qt::DirectConnection);
}

DataFieldsAndRpcModelProvider::~DataFieldsAndRpcModelProvider() = default;

DataFieldsAndRpcModel* DataFieldsAndRpcModelProvider::model_raw() const
{
    return d->model;
}

} // namespace device
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
