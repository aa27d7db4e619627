#pragma once

#include "tables/compoundtablemodel.h"

#include <QSharedPointer>

#include <memory>

class Plate;
class QuantitativeResultModelPrivate;
class StandardCurve;

// Base of the tables of a quantitative evaluation, whose cells read values
// back as concentrations through one bound StandardCurve. Changes of the
// curve's function or source data reset the table 100 ms after the last one;
// the %B0 columns follow the B/B0 conversion step of the curve's plate from
// the curve's next plate change on; concentration columns are titled with the
// unit of the curve's standards. GUI thread only.
class QuantitativeResultModel : public CompoundTableModel
{
    Q_OBJECT

public:
    QuantitativeResultModel();
    ~QuantitativeResultModel() override;

    void setStandardCurve(QSharedPointer<StandardCurve> curve);
    QSharedPointer<StandardCurve> standardCurve() const;
    // The curve's plate; null without a curve.
    QSharedPointer<Plate> plate() const;

    // For subclass constructors, once per concentration column after its fixed
    // title is set: that title becomes the base of "title (unit)".
    void markConcentrationColumn(QSharedPointer<CompoundTableColumn> column);
    void updateConcentrationTitle(QSharedPointer<CompoundTableColumn> column, const QString& baseTitle);

    QString uri() const override;
    int version() const override;
    QStringList interfaces() const override;
    // The content of the base plus "standard_curve", the curve's uuid.
    QJsonValue serializeContent(ContentFlags flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

signals:
    void standardsCurveChanged();

private:
    const std::unique_ptr<QuantitativeResultModelPrivate> d;
    friend class QuantitativeResultModelPrivate;
};
