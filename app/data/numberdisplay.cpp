/*
 * Turns doubles into display text under a NumberDisplaySpec. NaN becomes invalidText, an infinity
 * follows its display mode, and finite values go through the default QLocale. Format 'f' is
 * rounded half up first, 's' is scaled by powers of 1000 and given an SI prefix, and fixed texts
 * may lose trailing zeros. Exponents are then rewritten, so 1.5e+07 reads 1.5E+7.
 */
#include "data/numberdisplay.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <optional>

namespace {

const QString& infinitySign()
{
    static const QString sign = QStringLiteral("\u221E");
    return sign;
}

const QRegularExpression& expFinder()
{
    // Captures the exponent digits after any leading zeros; negative exponents do not match and
    // keep QLocale's form.
    static const QRegularExpression re(QStringLiteral("e\\+0*(\\d+)"));
    return re;
}

const QRegularExpression& trailingZeroes(QChar decimalPoint)
{
    static const QRegularExpression comma(QStringLiteral("\\,?0+$"));
    static const QRegularExpression point(QStringLiteral("\\.?0+$"));
    // With a precision above 0 the zeros all follow the separator, so 12.500 becomes 12.5 and
    // 12.000 becomes 12.
    return decimalPoint == QLatin1Char(',') ? comma : point;
}

// The text of an infinite value; none for a mode that writes it as a number.
std::optional<QString> infinityText(double value, const NumberDisplaySpec& spec)
{
    const QString minus = value < 0 ? QStringLiteral("-") : QString();
    switch (spec.infinityDisplay) {
    case NumberDisplaySpec::ShowInvalidText:
        return spec.invalidText;
    case NumberDisplaySpec::ShowInfinityWord:
        return minus + QStringLiteral("infinity");
    case NumberDisplaySpec::ShowInfinitySign:
        return minus + infinitySign();
    case NumberDisplaySpec::ShowOutOfRange:
        //% "Out of range"
        return QStringLiteral("%1%2 (%3)").arg(minus, infinitySign(), qtTrId("quantity-out-of-range"));
    }
    // Reached only for a mode outside the enum; the caller then formats the infinity as a number.
    return std::nullopt;
}

} // namespace

double roundHalfUp(double value, int precision)
{
    if (!std::isfinite(value) || precision < 0) {
        return value;
    }
    const double scale = std::pow(10.0, precision);
    // Past this magnitude the value has no digits below the last shown one, and
    // scaling could overflow.
    if (std::fabs(value) >= std::numeric_limits<double>::max() / scale ||
        std::fabs(value) * scale >= 0x1p52) {
        return value;
    }
    // Example: 0.125 at precision 2 gives 12.5 + 0.5 = 13, so 0.13; -0.125 gives -12.5 + 0.5 =
    // -12, so -0.12.
    return std::floor(value * scale + 0.5) / scale;
}

template<>
QString numberToString<double>(double value, NumberDisplaySpec spec)
{
    if (std::isnan(value)) {
        return spec.invalidText;
    }
    if (std::isinf(value)) {
        if (const std::optional<QString> text = infinityText(value, spec)) {
            return *text;
        }
    }

    const bool siPrefixed = spec.format == 's';
    QChar prefix = QLatin1Char(' ');
    if (siPrefixed) {
        static const QString prefixes = QStringLiteral(" kMGTP");
        spec.format = 'f';
        spec.trimTrailingZeros = true;
        int divisions = 0;
        // Example: 1234567 is divided twice to 1.234567, with prefix M and precision 2, giving
        // 1.23M. Past five divisions the prefix stays P.
        while (std::fabs(value) >= 1000.0 && divisions < 5) {
            value /= 1000.0;
            ++divisions;
        }
        prefix = prefixes.at(divisions);
        const double magnitude = std::fabs(value);
        spec.precision = magnitude >= 100.0 ? 0 : magnitude >= 10.0 ? 1 : 2;
    } else if (spec.format == 'f') {
        value = roundHalfUp(value, spec.precision);
    }

    const QLocale locale;
    QString text = locale.toString(value, spec.format, spec.precision);

    if (spec.format == 'f' && spec.precision > 0 && spec.trimTrailingZeros) {
        const QRegularExpression& zeroes = trailingZeroes(locale.decimalPoint());
        const QRegularExpressionMatch match = zeroes.match(text);
        if (match.hasMatch()) {
            text.remove(match.capturedStart(), match.capturedLength());
        }
    }

    if (siPrefixed) {
        text.append(prefix);
        // Unscaled values carry the space prefix, which trimmed() removes.
        return text.trimmed();
    }
    text.replace(expFinder(), QStringLiteral("E+\\1"));
    return text;
}
