#pragma once

#include "hid/device/datafieldsandrpcmodel.h"
#include "hid/report/reporthandler.h"
#include "hid/report/request/requestreport.h"

#include <QObject>

#include <memory>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace device {

class DataFieldsAndRpcModelProviderPrivate;

// Keeps a DataFieldsAndRpcModel in step with the reader's data fields and
// procedures, and writes a value the user edits in the model back to the
// reader when the field is writeable.
class DataFieldsAndRpcModelProvider : public QObject
{
    Q_OBJECT
public:
    explicit DataFieldsAndRpcModelProvider(
        report::ReportHandler<report::request::RequestReport>& reportHandler);
    ~DataFieldsAndRpcModelProvider() override;

    // Owned by the provider.
    DataFieldsAndRpcModel* model_raw() const;

private:
    friend class DataFieldsAndRpcModelProviderPrivate;
    std::unique_ptr<DataFieldsAndRpcModelProviderPrivate> d;
};

} // namespace device
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
