#pragma once

#include "tables/qualitativetablemodel.h"

#include <QSharedPointer>

#include <memory>

class DataModel;
class QualitativeLabelsTableModelPrivate;
class StandardCurve;

// The controls of an evaluation: one row per label table of the data
// collection that has a well on the plate, in the collection's order. Shows
// the measured values (raw ones for the plate blank, S0 and NSB controls),
// their mean and %CV, the classification's input value and result (shown in
// a qualitative evaluation) and the concentration read from the standard curve
// with its %CV (shown in a quantitative one). Curve changes reset the table
// 100 ms after the last one. GUI thread only.
class QualitativeLabelsTableModel : public QualitativeTableModel
{
    Q_OBJECT

public:
    QualitativeLabelsTableModel();
    ~QualitativeLabelsTableModel() override;

    // The label tables with a well on the plate; none without plate or data collection.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The label table shown in `row`; null when there is none.
    QSharedPointer<DataModel> modelForRow(int row) const;

    void setStandardCurve(QSharedPointer<StandardCurve> curve);
    QSharedPointer<StandardCurve> standardCurve() const;
    // The column's title follows the concentration unit of the curve's standards.
    void markConcentrationColumn(QSharedPointer<CompoundTableColumn> column);
    void updateConcentrationTitle(QSharedPointer<CompoundTableColumn> column, const QString& baseTitle);

    QString uri() const override;
    int version() const override;
    QStringList interfaces() const override;
    // The base's content plus "standard_curve", the curve's uuid.
    QJsonValue serializeContent(ContentFlags flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

signals:
    void standardsCurveChanged();

private:
    const std::unique_ptr<QualitativeLabelsTableModelPrivate> d;
    friend class QualitativeLabelsTableModelPrivate;
};
