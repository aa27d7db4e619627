#pragma once

#include "data/numberdisplay.h"
#include "serialization/serializeable.h"

#include <QDateTime>
#include <QList>
#include <QObject>

// One reading of a whole plate: one value per well in well-index order
// (row * columns + column), the time, the method and the unit. Immutable once
// constructed or read. Values may be NaN or infinite.
class Measurement : public QObject, public Serializeable
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)
    Q_PROPERTY(QList<double> values READ values CONSTANT)
    Q_PROPERTY(QDateTime timestamp READ timestamp CONSTANT)
    Q_PROPERTY(QString unitSymbol READ unitSymbol CONSTANT)
    Q_PROPERTY(QString unitName READ unitName CONSTANT)
    Q_PROPERTY(QString methodName READ methodName CONSTANT)

public:
    enum Method : int
    {
        Invalid = 0,
        Absorbance = 1,
        Luminescence = 2,
    };
    Q_ENUM(Method)

    // Auto is resolved from the method by the constructor and never stored.
    // A QVariant holding a unit symbol text ("OD", "RLU") converts to its unit.
    enum Unit : int
    {
        Auto = -1,
        None = 0,
        OD = 1,
        RLU = 2,
    };
    Q_ENUM(Unit)

    // The most values a stored measurement may hold: one per well of a 96-well plate.
    static constexpr int MaximumValues = 96;

    Measurement();
    Measurement(const QList<double>& values, const QDateTime& timestamp, Method method, Unit unit);
    ~Measurement() override;

    QList<double> values() const;
    QDateTime timestamp() const;
    Method method() const;
    Unit unit() const;

    QString unitSymbol() const;
    static QString unitSymbol(Unit unit);
    QString unitName() const;
    static QString unitNameTrId(Unit unit);
    QString methodName() const;
    Q_INVOKABLE static QString methodNameTrId(Measurement::Method method);

    // How the values of this measurement are written for display.
    NumberDisplaySpec numberSpec() const;

    QString uri() const override;
    int version() const override;
    QJsonValue serializeContent(QFlags<Serializeable::ContentFlag> flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& value, int version,
                            QFlags<Serializeable::ContentFlag> flags) override;

private:
    QList<double> m_values;
    QDateTime m_timestamp;
    Method m_method = Invalid;
    Unit m_unit = None;
};
