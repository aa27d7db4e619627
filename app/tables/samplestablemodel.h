#pragma once

#include "tables/quantitativeresultmodel.h"
#include "workspace/connectionbundle.h"

#include <QSharedPointer>

class DataModel;

// The samples of a quantitative evaluation: one row per row of the samples
// table, with the sample's wells, measured values and their mean, %B0 values,
// dilution factor, %CV of the values and of the concentration, and the
// concentration the standard curve reads back for the mean, times the
// dilution factor. The result plot reads it by role names. GUI thread only.
class SamplesTableModel : public QuantitativeResultModel
{
    Q_OBJECT

public:
    SamplesTableModel();
    ~SamplesTableModel() override;

    // The rows follow `model`; its resets and changes of names, values and
    // concentrations are passed on.
    void setSampleDataModel(QSharedPointer<DataModel> model);
    QSharedPointer<DataModel> sampleDataModel() const;

    QString uri() const override;
    int version() const override;
    QStringList interfaces() const override;
    // The base's content plus "sample_model", the samples table's uuid.
    QJsonValue serializeContent(ContentFlags flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

private:
    std::optional<GroupReadings> rowValues(int row, int role) const;
    // The row's dilution factor; none when it is no number.
    std::optional<double> dilutionFactor(int row) const;

    QSharedPointer<DataModel> m_sampleDataModel;
    // The samples table's changes passed on to this one.
    ConnectionBundle m_forwarding;
};
