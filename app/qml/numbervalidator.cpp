/*
 * Reads field text through NumberReader, then applies the range [bottom, top] and the whole-number
 * setting on top of it. Every query goes through the private read(), except readable(), which
 * skips the range. Each setter emits its own signal and also QValidator's changed(), so bound
 * fields validate again under the new rules. validate() returns only Acceptable or Intermediate,
 * never Invalid, so typed text stays in the field.
 */
#include "qml/numbervalidator.h"

#include "data/numberreader.h"

#include <cmath>
#include <limits>

class NumberValidatorPrivate
{
public:
    // The reading of a text with the range applied: a number outside it is refused.
    NumberReader::Result read(const QString& text, bool finished = false) const
    {
        // The whole-number setting chooses the reader's kind before any range is applied.
        const NumberReader::Kind kind = whole ? NumberReader::WholeNumber : NumberReader::Real;
        NumberReader::Result result =
            finished ? NumberReader::readFinished(text, kind) : NumberReader::read(text, kind);
        // The negated test also refuses a NaN value, which fails both comparisons. For example,
        // with bottom 0 and top 100, the text 150 is Accepted by the reader, then Refused here
        // with the range reason.
        if (result.outcome == NumberReader::Accepted && !(result.value >= bottom && result.value <= top)) {
            result.outcome = NumberReader::Refused;
            result.reason = NumberReader::rangeReason(bottom, top);
        }
        return result;
    }

    // The defaults span every finite double, so until setBottom or setTop is called only
    // unreadable text is refused.
    double bottom = std::numeric_limits<double>::lowest();
    double top = std::numeric_limits<double>::max();
    bool whole = false;
};

NumberValidator::NumberValidator(QObject* parent)
    : QValidator(parent)
    , d(std::make_unique<NumberValidatorPrivate>())
{
}

NumberValidator::~NumberValidator() = default;

double NumberValidator::bottom() const
{
    return d->bottom;
}

void NumberValidator::setBottom(double bottom)
{
    if (d->bottom == bottom)
        return;
    d->bottom = bottom;
    emit bottomChanged();
    emit changed();
}

double NumberValidator::top() const
{
    return d->top;
}

void NumberValidator::setTop(double top)
{
    if (d->top == top)
        return;
    d->top = top;
    emit topChanged();
    emit changed();
}

bool NumberValidator::wholeNumber() const
{
    return d->whole;
}

void NumberValidator::setWholeNumber(bool whole)
{
    if (d->whole == whole)
        return;
    d->whole = whole;
    emit wholeNumberChanged();
    emit changed();
}

QValidator::State NumberValidator::validate(QString& input, int&) const
{
    // Any refusal, whether out of range or unreadable, gives Intermediate; the cursor position is
    // not used.
    return d->read(input).outcome == NumberReader::Accepted ? Acceptable : Intermediate;
}

double NumberValidator::value(const QString& text) const
{
    const NumberReader::Result result = d->read(text);
    // NaN stands for refusal, since no accepted value can be NaN; QML can test it with isNaN.
    return result.outcome == NumberReader::Accepted ? result.value : std::numeric_limits<double>::quiet_NaN();
}

QString NumberValidator::refusal(const QString& text) const
{
    return d->read(text).reason;
}

QString NumberValidator::finalRefusal(const QString& text) const
{
    // With finished set to true, read() calls NumberReader::readFinished instead of read.
    return d->read(text, true).reason;
}

QString NumberValidator::textOf(const QVariant& value) const
{
    // A number QML holds may arrive as an int or a double; a text or an
    // undefined value is no stored number.
    if (!value.isValid() || value.isNull())
        return QString();
    // Only numeric meta types give text; a string holding digits falls to the default branch and
    // gives empty text.
    switch (static_cast<QMetaType::Type>(value.userType())) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return NumberReader::write(value.toDouble());
    default:
        return QString();
    }
}

bool NumberValidator::readable(const QString& text) const
{
    // This uses the same reading kind as read() but no range, so 150 with top 100 is readable yet
    // refused.
    return NumberReader::read(text, d->whole ? NumberReader::WholeNumber : NumberReader::Real).outcome ==
           NumberReader::Accepted;
}
