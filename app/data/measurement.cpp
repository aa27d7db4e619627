#include "data/measurement.h"

#include "logging.h"
#include "serialization/unserializationexception.h"
#include "serialization/unserializationhelper.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QMetaType>

#include <cmath>
#include <limits>
#include <optional>

namespace {

Measurement::Unit unitFromSymbol(const QString& symbol)
{
    if (symbol == Measurement::unitSymbol(Measurement::OD)) {
        return Measurement::OD;
    }
    if (symbol == Measurement::unitSymbol(Measurement::RLU)) {
        return Measurement::RLU;
    }
    return Measurement::None;
}

void registerUnitConversions()
{
    qRegisterMetaType<Measurement::Unit>();
    qRegisterMetaType<Measurement::Method>();
    QMetaType::registerConverter<QString, Measurement::Unit>(&unitFromSymbol);
}

} // namespace
Q_CONSTRUCTOR_FUNCTION(registerUnitConversions)

Measurement::Measurement()
    : QObject(nullptr)
{
}

Measurement::Measurement(const QList<double>& values, const QDateTime& timestamp, Method method, Unit unit)
    : QObject(nullptr)
    , m_values(values)
    , m_timestamp(timestamp)
    , m_method(method)
    , m_unit(unit)
{
    if (m_unit != Auto) {
        return;
    }
    switch (m_method) {
    case Absorbance:
        m_unit = OD;
        break;
    case Luminescence:
        m_unit = RLU;
        break;
    default:
        qCWarning(LogCApp) << "Failed to map measurement method to unit";
        m_unit = None;
        break;
    }
}

Measurement::~Measurement() = default;

QList<double> Measurement::values() const
{
    return m_values;
}

QDateTime Measurement::timestamp() const
{
    return m_timestamp;
}

Measurement::Method Measurement::method() const
{
    return m_method;
}

Measurement::Unit Measurement::unit() const
{
    return m_unit;
}

QString Measurement::unitSymbol() const
{
    return unitSymbol(m_unit);
}

QString Measurement::unitSymbol(Unit unit)
{
    switch (unit) {
    case OD:
        return QStringLiteral("OD");
    case RLU:
        return QStringLiteral("RLU");
    default:
        return QString();
    }
}

QString Measurement::unitName() const
{
    const QString id = unitNameTrId(m_unit);
    return id.isEmpty() ? QString() : qtTrId(id.toUtf8().constData());
}

QString Measurement::unitNameTrId(Unit unit)
{
    switch (unit) {
    case OD:
        return QStringLiteral(QT_TRID_NOOP("unit-name-od"));
    case RLU:
        return QStringLiteral(QT_TRID_NOOP("unit-name-rlu"));
    default:
        return QString();
    }
}

QString Measurement::methodName() const
{
    const QString id = methodNameTrId(m_method);
    return id.isEmpty() ? QString() : qtTrId(id.toUtf8().constData());
}

QString Measurement::methodNameTrId(Measurement::Method method)
{
    switch (method) {
    case Absorbance:
        return QStringLiteral(QT_TRID_NOOP("absorbance"));
    case Luminescence:
        return QStringLiteral(QT_TRID_NOOP("luminescence"));
    default:
        return QString();
    }
}

NumberDisplaySpec Measurement::numberSpec() const
{
    return NumberDisplaySpec{'f', m_unit == RLU ? 0 : 3, true, QString(), NumberDisplaySpec::ShowOutOfRange};
}

QString Measurement::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.Measurement");
}

int Measurement::version() const
{
    return 2;
}

QJsonValue Measurement::serializeContent(QFlags<Serializeable::ContentFlag>) const
{
    QJsonArray data;
    for (double value : m_values) {
        if (std::isnan(value)) {
            data.append(QJsonValue::Null);
        } else if (std::isinf(value)) {
            data.append(value > 0 ? QStringLiteral("infinity") : QStringLiteral("-infinity"));
        } else {
            data.append(value);
        }
    }
    // A value for every well, as the reader takes it: the wells past a shorter list (one a
    // damaged file left) are stored as not read.
    while (data.size() < MaximumValues) {
        data.append(QJsonValue::Null);
    }
    QJsonObject content{
        {QStringLiteral("unit"), int(m_unit)},
        {QStringLiteral("method"), int(m_method)},
        {QStringLiteral("data"), data},
    };
    // A readout without a time (one a damaged file lost) is stored without one. The time keeps
    // its milliseconds, which the time column rounds: without them a stamp shown as 30 s would
    // read back as 29 s. Whole seconds are written as they always were.
    if (m_timestamp.isValid()) {
        const QDateTime utc = m_timestamp.toUTC();
        content.insert(QStringLiteral("time"),
                       utc.toString(utc.time().msec() != 0 ? Qt::ISODateWithMs : Qt::ISODate));
    }
    return content;
}

namespace {

const QString DataKey = QStringLiteral("data");

// A stored reading: a number, null for no value, or the text of an infinity; nothing else.
std::optional<double> valueOf(const QJsonValue& element)
{
    if (element.isDouble()) {
        return element.toDouble();
    }
    if (element.isNull()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (element.isString()) {
        const QString text = element.toString();
        if (text == QLatin1String("infinity")) {
            return std::numeric_limits<double>::infinity();
        }
        if (text == QLatin1String("-infinity")) {
            return -std::numeric_limits<double>::infinity();
        }
    }
    return std::nullopt;
}

// The first stored form kept micro-units as whole numbers.
std::optional<double> microUnitsOf(const QJsonValue& element)
{
    if (!element.isDouble()) {
        return std::nullopt;
    }
    const double micro = element.toDouble();
    if (!std::isfinite(micro) || std::trunc(micro) != micro) {
        return std::nullopt;
    }
    return micro / 1000000.0;
}

} // namespace

void Measurement::unserializeContent(UnserializationHelper& context, const QJsonValue& value, int version,
                                     QFlags<Serializeable::ContentFlag>)
{
    const QJsonObject content = value.toObject();
    // Stored without a time, the readout has none: a load that named a damaged time wrote it so.
    const QJsonValue time = content.value(QStringLiteral("time"));
    m_timestamp =
        time.isUndefined()
            ? QDateTime()
            : context.storedTime(time, *this, QStringLiteral("time")).value_or(QDateTime()).toLocalTime();
    const QJsonArray data =
        context.storedList(content.value(DataKey), -1, *this, DataKey).value_or(QJsonArray());
    if (data.size() > MaximumValues) {
        qCWarning(LogCApp) << "Measurement holds" << data.size() << "values; a plate has at most"
                           << MaximumValues << "wells";
        throw unserialization_too_large();
    }
    if (content.value(DataKey).isArray() && data.size() != MaximumValues) {
        // The program stores a value for every well, measured or not: with one missing, every
        // later value would stand in the well before its own, and with none every well reads
        // empty.
        qCWarning(LogCApp) << "Measurement holds" << data.size() << "values for" << MaximumValues << "wells";
        context.reportLoss(QStringLiteral("Measurement %1 (%2 of %3 values)")
                               .arg(uuid().toString())
                               .arg(data.size())
                               .arg(MaximumValues));
    }
    m_values.clear();
    m_values.reserve(data.size());
    if (version >= 2) {
        // Auto is never stored; numbers that name no value read as None and Invalid.
        m_unit =
            context
                .storedChoice(content.value(QStringLiteral("unit")), None, RLU, *this, QStringLiteral("unit"))
                .value_or(None);
        m_method = context
                       .storedChoice(content.value(QStringLiteral("method")), Invalid, Luminescence, *this,
                                     QStringLiteral("method"))
                       .value_or(Invalid);
    } else {
        m_method = Absorbance;
        m_unit = OD;
    }
    // A reading of another kind is no value of its well, and named. The first form read every
    // element that was no whole number as 0, null among them.
    for (const QJsonValue& element : data) {
        if (version < 2 && element.isNull()) {
            m_values.append(0.0);
            continue;
        }
        const auto reading = version >= 2 ? valueOf(element) : microUnitsOf(element);
        if (!reading) {
            context.reportDamage(element, *this, DataKey, "no reading");
        }
        m_values.append(reading.value_or(version >= 2 ? std::numeric_limits<double>::quiet_NaN() : 0.0));
    }
    // Every well has its value, as a save writes them: the wells past a shorter list are not read,
    // here as after the save, so the results shown before it are those it writes.
    while (m_values.size() < MaximumValues) {
        m_values.append(std::numeric_limits<double>::quiet_NaN());
    }
}
