/*
 * Formats values for one CSV dialect. The constructor fixes the delimiter and the decimal point
 * once. number() and tableCellPart() format numbers through the locale and then pass them through
 * respell(). field() and textField() quote finished text for the file, and textField() first runs
 * it through guardFormula(). The static overloads take the delimiter as an argument, so callers
 * without a dialect object can quote text the same way.
 */
#include "persistence/csvdialect.h"

#include "csvoptions.h"
#include "data/numberdisplay.h"

CsvDialect::CsvDialect(const QLocale& locale, bool custom, QChar customDecimalPoint,
                       const QString& customDelimiter)
    : m_locale(locale)
    , m_custom(custom)
    , m_decimalPoint(customDecimalPoint)
{
    if (custom) {
        // Only the first character of a longer custom delimiter is kept; for example, "; " gives
        // ';'.
        m_delimiter = customDelimiter.isEmpty() ? QLatin1Char(' ') : customDelimiter.at(0);
    } else {
        // A locale that writes 1,5 would clash with a ',' delimiter, so such locales get ';'
        // between fields.
        m_delimiter = locale.decimalPoint() == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char(';');
    }
}

CsvDialect CsvDialect::fromOptions(const CsvOptions* options)
{
    if (!options) {
        return CsvDialect(QLocale(), false, QChar(), QString());
    }
    // An export override takes precedence over the stored options and always counts as custom.
    if (const auto dialect = options->exportOverride()) {
        return CsvDialect(QLocale(), true, dialect->decimalPoint, dialect->delimiter);
    }
    return CsvDialect(QLocale(), options->customCsv(), options->decimalPoint(), options->delimiter());
}

QString CsvDialect::respell(QString text) const
{
    // Group separators go first, so a custom decimal point equal to the group separator survives.
    // In an English locale "1,234.5" becomes "1234.5", and with the custom point ',' it becomes
    // "1234,5".
    text.remove(m_locale.groupSeparator());
    if (m_custom) {
        text.replace(m_locale.decimalPoint(), m_decimalPoint);
    }
    return text;
}

QString CsvDialect::number(double value, char format, int precision) const
{
    // A file and the window write one value alike: the same rounding as every text.
    if (format == 'f') {
        // Only fixed format is rounded here; 'g' and other formats reach the locale unchanged.
        value = roundHalfUp(value, precision);
    }
    return respell(m_locale.toString(value, format, precision));
}

QString CsvDialect::tableCellPart(const QString& text) const
{
    bool ok = false;
    const double value = m_locale.toDouble(text, &ok);
    if (!ok) {
        return text;
    }
    // Decimals are counted from the shown text, so "2.50" (point at 1, size 4) keeps 2 decimals
    // and its trailing zero; text without a point gets 0.
    const int point = text.indexOf(m_locale.decimalPoint());
    const int decimals = point < 0 ? 0 : text.size() - point - 1;
    return number(value, 'f', decimals);
}

QString CsvDialect::field(const QString& text) const
{
    return field(text, m_delimiter);
}

QString CsvDialect::textField(const QString& text) const
{
    return field(guardFormula(text), m_delimiter);
}

QString CsvDialect::textField(const QString& text, QChar delimiter)
{
    return field(guardFormula(text), delimiter);
}

QString CsvDialect::guardFormula(const QString& text)
{
    if (text.isEmpty()) {
        return text;
    }
    switch (text.at(0).unicode()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        return QLatin1Char('\'') + text;
    default:
        return text;
    }
}

QString CsvDialect::field(const QString& text, QChar delimiter)
{
    const bool quoted = text.contains(delimiter) || text.contains(QLatin1Char('"')) ||
                        text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
    if (!quoted) {
        return text;
    }
    QString escaped = text;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}
