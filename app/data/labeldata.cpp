/*
 * Holds a named class label with a colour and a usage counter, and writes and reads them as one
 * JSON object. The setters emit only on a real change, while the counter emits on every step.
 * Restoring sets all three fields first and then emits all three signals, so a listener never sees
 * old and new fields mixed.
 */
#include "data/labeldata.h"

#include "serialization/unserializationhelper.h"

#include <QJsonObject>

#include <limits>

class LabelDataPrivate
{
public:
    LabelDataPrivate(LabelData* owner, const QString& label, const QColor& color)
        : q(owner)
        , label(label)
        , color(color)
    {
    }

    LabelData* q;
    QString label;
    QColor color;
    // Changed only through incrementUsageCount and decrementUsageCount after construction or
    // restore; starts at zero.
    qint32 usageCount = 0;
};

// No QObject parent is set here.
LabelData::LabelData(const QString& label, const QColor& color)
    : QObject(nullptr)
    , d(new LabelDataPrivate(this, label, color))
{
}

LabelData::~LabelData() = default;

QString LabelData::label() const
{
    return d->label;
}

QColor LabelData::color() const
{
    return d->color;
}

int LabelData::usageCount() const
{
    return d->usageCount;
}

void LabelData::setLabel(const QString& newLabel)
{
    if (d->label == newLabel) {
        return;
    }
    d->label = newLabel;
    emit labelChanged(newLabel);
}

void LabelData::setColor(const QColor& newColor)
{
    if (d->color == newColor) {
        return;
    }
    d->color = newColor;
    emit colorChanged(newColor);
}

void LabelData::incrementUsageCount()
{
    // Unbounded by contract; wraps instead of overflowing.
    d->usageCount = qint32(quint32(d->usageCount) + 1u);
    emit usageCountChanged(d->usageCount);
}

void LabelData::decrementUsageCount()
{
    // Uses the same unsigned arithmetic as incrementUsageCount.
    d->usageCount = qint32(quint32(d->usageCount) - 1u);
    emit usageCountChanged(d->usageCount);
}

QString LabelData::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.LabelData");
}

int LabelData::version() const
{
    return 1;
}

QJsonValue LabelData::serializeContent(QFlags<Serializeable::ContentFlag>) const
{
    return QJsonObject{
        {QStringLiteral("label"), d->label},
        {QStringLiteral("color"), d->color.name(QColor::HexRgb)},
        {QStringLiteral("usagecount"), d->usageCount},
    };
}

void LabelData::unserializeContent(UnserializationHelper& context, const QJsonValue& value, int,
                                   QFlags<Serializeable::ContentFlag>)
{
    const QJsonObject content = value.toObject();
    // The label is what a class shows in the tables and exports: text and a colour of the
    // program's form.
    d->label = context.storedText(content.value(QStringLiteral("label")), *this, QStringLiteral("label"))
                   .value_or(QString());
    const QJsonValue color = content.value(QStringLiteral("color"));
    // A missing or non-text value gives an empty string and so an invalid colour; only a string
    // that QColor cannot parse is reported as damage here.
    d->color = QColor(context.storedText(color, *this, QStringLiteral("color")).value_or(QString()));
    if (color.isString() && !d->color.isValid()) {
        context.reportDamage(color, *this, QStringLiteral("color"), "no colour");
    }
    // Read within 0 to the largest int; when storedNumber yields no value, the count becomes 0.
    d->usageCount = context
                        .storedNumber(content.value(QStringLiteral("usagecount")), 0,
                                      std::numeric_limits<int>::max(), *this, QStringLiteral("usagecount"))
                        .value_or(0);
    // Emitted even for values that did not change, and only after all three fields are set.
    emit labelChanged(d->label);
    emit colorChanged(d->color);
    emit usageCountChanged(d->usageCount);
}
