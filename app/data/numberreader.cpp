#include "data/numberreader.h"

#include "translation.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace {

const QChar NoBreakSpace(0x00A0);
const QChar NarrowNoBreakSpace(0x202F);
const QChar MinusSign(0x2212);

bool isSpaceSeparator(QChar c)
{
    return c == QLatin1Char(' ') || c == NoBreakSpace || c == NarrowNoBreakSpace;
}

NumberReader::Result refused(const char* id, const char* english, const QString& text)
{
    NumberReader::Result result;
    result.outcome = NumberReader::Refused;
    const QString reason = translatedText(id, english);
    result.reason = reason.contains(QLatin1String("%1")) ? reason.arg(text) : reason;
    return result;
}

NumberReader::Result notANumber(const QString& text)
{
    //% "Not applied: \"%1\" is not a number."
    return refused("number-refused-not-a-number", "Not applied: \"%1\" is not a number.", text);
}

NumberReader::Result misplacedSeparator(const QString& text)
{
    //% "Not applied: the separators in \"%1\" are not where this language writes them."
    return refused("number-refused-separators",
                   "Not applied: the separators in \"%1\" are not where this language writes them.", text);
}

// Digits with group separators every three places, as "12,345,678". No one
// groups a number that starts with a group of zeros ("0,500", "00,250"): the
// mark after it is a decimal mark, or the text is none of the language's.
bool wellGrouped(const QStringList& groups)
{
    if (groups.isEmpty() || groups.first().isEmpty() || groups.first().size() > 3)
        return false;
    if (groups.first().count(QLatin1Char('0')) == groups.first().size())
        return false;
    for (int i = 1; i < groups.size(); ++i) {
        if (groups.at(i).size() != 3)
            return false;
    }
    return true;
}

} // namespace

NumberReader::Result NumberReader::read(const QString& typed, Kind kind, const QLocale& locale)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};

    const QChar decimal = locale.decimalPoint();
    const QChar group = locale.groupSeparator();
    const QChar other = decimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    const bool spaceGroups = isSpaceSeparator(group);
    const QChar zero = locale.zeroDigit();

    // Sign, digits and separators, exponent: each character sorted once, in
    // the language's digits as well as in ASCII.
    QString sign;
    QString mantissa; // ASCII digits, decimal and other marks as typed, group separators as 'g'
    QString exponent;
    int i = 0;
    if (text.at(0) == QLatin1Char('-') || text.at(0) == MinusSign || text.at(0) == locale.negativeSign()) {
        sign = QStringLiteral("-");
        ++i;
    } else if (text.at(0) == QLatin1Char('+') || text.at(0) == locale.positiveSign()) {
        ++i;
    }
    bool inExponent = false;
    for (; i < text.size(); ++i) {
        QChar c = text.at(i);
        if (c.unicode() >= zero.unicode() && c.unicode() <= zero.unicode() + 9 && zero != QLatin1Char('0'))
            c = QChar('0' + (c.unicode() - zero.unicode()));
        if (c.isDigit() && c.unicode() < 128) {
            (inExponent ? exponent : mantissa).append(c);
        } else if (inExponent) {
            if ((c == QLatin1Char('-') || c == QLatin1Char('+') || c == MinusSign) && exponent.isEmpty())
                exponent.append(c == QLatin1Char('+') ? QLatin1Char('+') : QLatin1Char('-'));
            else
                return notANumber(typed);
        } else if (c == QLatin1Char('e') || c == QLatin1Char('E') || c == locale.exponential()) {
            if (kind == WholeNumber)
                return refused("number-refused-whole", "Not applied: a whole number is needed here.", typed);
            inExponent = true;
        } else if (c == decimal || c == other) {
            mantissa.append(c);
        } else if (c == group || (spaceGroups && isSpaceSeparator(c))) {
            mantissa.append(QLatin1Char('g'));
        } else {
            return notANumber(typed);
        }
    }
    if (inExponent &&
        (exponent.isEmpty() || exponent == QLatin1String("-") || exponent == QLatin1String("+"))) {
        Result incomplete;
        return incomplete;
    }
    if (mantissa.isEmpty())
        return inExponent ? notANumber(typed) : Result{};

    // Where the decimal mark is: the language's own, else the other mark where
    // it cannot be a group separator.
    const QChar otherAsGroup = other == group ? QLatin1Char('g') : QChar();
    if (!otherAsGroup.isNull())
        mantissa.replace(other, QLatin1Char('g'));
    int point = -1;
    const int decimals = mantissa.count(decimal);
    if (decimals > 1)
        return misplacedSeparator(typed);
    if (decimals == 1) {
        point = mantissa.indexOf(decimal);
        if (otherAsGroup.isNull() && mantissa.contains(other))
            return misplacedSeparator(typed);
    } else if (otherAsGroup.isNull()) {
        if (mantissa.count(other) > 1)
            return misplacedSeparator(typed);
        point = mantissa.indexOf(other);
    } else if (mantissa.contains(QLatin1Char('g'))) {
        // The other mark is the language's group separator: groups where
        // groups are, else a single mark with no group separator is a decimal mark.
        if (!wellGrouped(mantissa.split(QLatin1Char('g')))) {
            if (mantissa.count(QLatin1Char('g')) != 1)
                return misplacedSeparator(typed);
            point = mantissa.indexOf(QLatin1Char('g'));
        }
    }
    const QString integral = point < 0 ? mantissa : mantissa.left(point);
    const QString fraction = point < 0 ? QString() : mantissa.mid(point + 1);
    if (fraction.contains(QLatin1Char('g')))
        return misplacedSeparator(typed);
    if (integral.contains(QLatin1Char('g')) && !wellGrouped(integral.split(QLatin1Char('g'))))
        return misplacedSeparator(typed);
    QString digits = integral;
    digits.remove(QLatin1Char('g'));
    if (digits.isEmpty() && fraction.isEmpty())
        return notANumber(typed);
    if (kind == WholeNumber && point >= 0)
        return refused("number-refused-whole", "Not applied: a whole number is needed here.", typed);

    QString plain = sign + (digits.isEmpty() ? QStringLiteral("0") : digits);
    if (!fraction.isEmpty())
        plain += QLatin1Char('.') + fraction;
    if (!exponent.isEmpty())
        plain += QLatin1Char('e') + exponent;
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(value))
        return notANumber(typed);
    Result result;
    result.outcome = Accepted;
    result.value = value;
    return result;
}

NumberReader::Result NumberReader::readFinished(const QString& text, Kind kind, const QLocale& locale)
{
    Result result = read(text, kind, locale);
    if (result.outcome == Incomplete && !text.trimmed().isEmpty())
        return notANumber(text);
    return result;
}

QString NumberReader::write(double value, const QLocale& locale)
{
    if (std::isnan(value))
        return QString();
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::OmitLeadingZeroInExponent);
    if (std::isinf(value))
        return plain.toString(value);
    // Fixed digits from a millionth up to a quadrillion; shortest, so the text
    // holds every digit the value needs and reads back as the same value.
    const double magnitude = std::fabs(value);
    const bool fixed = magnitude == 0.0 || (magnitude >= 1e-6 && magnitude < 1e15);
    return plain.toString(value, fixed ? 'f' : 'e', QLocale::FloatingPointShortest);
}

QString NumberReader::rangeReason(double bottom, double top, const QLocale& locale)
{
    // Up to fifteen digits without an exponent: 1000000, not 1e+06.
    auto write = [&](double value) { return locale.toString(value, 'g', 15); };
    if (top >= std::numeric_limits<double>::max()) {
        //% "Not applied: the number must be %1 or more."
        return translatedText("number-refused-minimum", "Not applied: the number must be %1 or more.")
            .arg(write(bottom));
    }
    //% "Not applied: the number must lie between %1 and %2."
    return translatedText("number-refused-range", "Not applied: the number must lie between %1 and %2.")
        .arg(write(bottom), write(top));
}
