#pragma once

#include "curves/curvefitter.h"
#include "data/datamodel.h"
#include "serialization/serializeable.h"

#include <QList>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>
#include <vector>

class DataCollectionModel;
class Plate;
class StandardCurve;

// Base of the plate validators. Not a QObject: validators that are QObjects
// derive from QObject (or a Qt model) first and from this second, and declare
// Q_INTERFACES(PlateValidator). Its URI names an interface only and is not
// registered.
//
// A driver calls prepare() first; once its `done` has run, validate() gives
// the rule's one result. Main thread only.
class PlateValidator : public Serializeable
{
    Q_GADGET

public:
    // Severity order: a larger value is worse; NotApplicable ranks below Pass.
    enum ResultType
    {
        NotApplicable = -1,
        Pass = 0,
        Warning = 1,
        Fail = 2,
    };
    Q_ENUM(ResultType)

    struct Result
    {
        Result(ResultType type = NotApplicable, QString message = QString())
            : type(type)
            , message(std::move(message))
        {
        }
        ResultType type;
        QString message; // already translated, may be empty
    };

    using Predicate = std::function<bool(QSharedPointer<const Plate>, int)>;

    ~PlateValidator() override;

    QString uri() const override;
    QStringList interfaces() const override;
    // A validator of this base stores nothing: null content, nothing read.
    QJsonValue serializeContent(ContentFlags flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

    virtual Result validate(QSharedPointer<const Plate> plate,
                            QSharedPointer<const DataCollectionModel> data) = 0;
    // Calls `done` exactly once when the rule is ready to validate; the base is
    // ready at once. `done` must be callable.
    virtual void prepare(QSharedPointer<const Plate> plate, QSharedPointer<const DataCollectionModel> data,
                         QSharedPointer<const StandardCurve> curve, std::function<void()>&& done, bool force);

protected:
    PlateValidator();
};

Q_DECLARE_INTERFACE(PlateValidator, "PlateValidator")
Q_DECLARE_METATYPE(PlateValidator*)

// Shared well checks of the rules.
PlateValidator::Predicate isAssigned();
PlateValidator::Predicate isStandard();
// The well's raw value in the current measurement is below the threshold; a
// value that does not convert reads as 0, NaN is never below.
PlateValidator::Predicate isBelowThreshold(double threshold);
int countWellsByPredicates(QSharedPointer<const Plate> plate,
                           const std::vector<PlateValidator::Predicate>& predicates);
// The assigned wells of the plate, ascending.
QList<int> assignedWells(QSharedPointer<const Plate> plate);
// A Warning that names the wells among these that the shown measurement did not read and
// asks for the plate to be read again; none when each has a reading.
std::optional<PlateValidator::Result> noReadingResult(QSharedPointer<const Plate> plate,
                                                      const QList<int>& wells);
// Mean of the wells' measured quantities that are readings; none gives no value.
std::optional<double> calcMeanMeasuredQuantity(QSharedPointer<const Plate> plate, const QList<int>& wells);
// The first parameter of that name as a number; NaN when missing or not a number.
double getFittingParameter(const QVector<CurveFitter::Parameter>& parameters, const QString& name);
bool currentIndexMatchesType(QSharedPointer<const Plate> plate, int well, DataModel::ModelType type);
// The worst type; the message joins the Warning and Fail messages, or, for a
// Pass, every message that applies.
PlateValidator::Result evaluateOverallResult(const QVector<PlateValidator::Result>& results);
