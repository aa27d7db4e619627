#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>

class CsvOptions;

// How one CSV file spells its fields: the delimiter and how numbers are written. Numbers
// follow the locale, lose its group separators and, with custom CSV on, take the custom
// decimal point. A field holding the delimiter, a double quote, CR or LF is quoted (RFC
// 4180); every other field is written as it is.
class CsvDialect
{
public:
    // Custom CSV on: the first character of `customDelimiter` (a space when it is empty) and
    // the custom decimal point. Off: ',' under a locale whose decimal point is '.', else ';'.
    CsvDialect(const QLocale& locale, bool custom, QChar customDecimalPoint, const QString& customDelimiter);
    // The application's options under the default locale; null options mean custom CSV off.
    static CsvDialect fromOptions(const CsvOptions* options);

    const QLocale& locale() const { return m_locale; }
    QChar delimiter() const { return m_delimiter; }

    // value in the locale's form ('f', 'g', ...), without group separators, with the
    // dialect's decimal point.
    QString number(double value, char format, int precision) const;
    // One line of a result table cell: a number keeps its shown decimals in the dialect's
    // spelling; any other text stays as it is.
    QString tableCellPart(const QString& text) const;

    // The field as it goes into the file.
    QString field(const QString& text) const;
    static QString field(const QString& text, QChar delimiter);
    // A field of text that a user typed or a file or reader supplied: as field(), and
    // guarded so that a spreadsheet does not run it as a formula.
    QString textField(const QString& text) const;
    static QString textField(const QString& text, QChar delimiter);
    // Text beginning with '=', '+', '-', '@', a tab or a carriage return gets a leading
    // apostrophe; everything else is returned as it is. Never for numbers.
    static QString guardFormula(const QString& text);

private:
    // Drops the locale's group separators and applies the custom decimal point.
    QString respell(QString text) const;

    QLocale m_locale;
    bool m_custom = false;
    QChar m_decimalPoint;
    QChar m_delimiter;
};
