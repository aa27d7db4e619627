#pragma once

#include <QLocale>
#include <QString>

// Reads a number as a user types it, in the user's language: the language's
// digits, its decimal mark and its group separators where they belong. The
// other mark ("." where the language writes ",", and the reverse) is read as
// a decimal mark only where it cannot be a group separator of the language,
// so "1,000" is a thousand in English, "0,500" a half (no grouped number
// starts with a group of zeros) and "2.5" two and a half in German. A
// text that can be read two ways, or no way, is refused with a reason in the
// user's language, never read at another magnitude. Every field, setter and
// formula that takes a typed number reads it here.
class NumberReader
{
public:
    enum Kind
    {
        Real,
        WholeNumber, // refuses a decimal mark and an exponent instead of dropping them
    };
    enum Outcome
    {
        Accepted,
        Incomplete, // nothing yet, or a number being typed ("-", "1e")
        Refused,
    };
    struct Result
    {
        Outcome outcome = Incomplete;
        double value = 0.0;
        QString reason; // translated; set when refused
    };

    static Result read(const QString& text, Kind kind = Real, const QLocale& locale = QLocale());
    // The reading of a text whose typing has ended: one still being typed
    // ("-", "1e") is refused as no number; only an empty text is Incomplete.
    static Result readFinished(const QString& text, Kind kind = Real, const QLocale& locale = QLocale());

    // The value as a field shows it: a text this reader reads back as exactly
    // that value, without group separators; with an exponent only where
    // fixed digits would be too many (1e-7, 1e+308). Empty for NaN.
    static QString write(double value, const QLocale& locale = QLocale());

    // The reason a number outside [bottom, top] is not taken, with the bounds
    // written as the user's language writes them.
    static QString rangeReason(double bottom, double top, const QLocale& locale = QLocale());

    // The length of the number literal that starts at begin inside a formula
    // (digits, "." and ",", an exponent), or 0 when none starts there. Group
    // separators that are spaces are not part of a formula's numbers: a blank
    // separates its tokens.
    template<typename Char>
    static int literalLength(const Char* begin, const Char* end)
    {
        auto digit = [&](const Char* p) { return p < end && *p >= Char('0') && *p <= Char('9'); };
        auto mark = [&](const Char* p) { return p < end && (*p == Char('.') || *p == Char(',')); };
        const Char* p = begin;
        if (!digit(p) && !(mark(p) && digit(p + 1)))
            return 0;
        while (digit(p) || mark(p))
            ++p;
        if (p < end && (*p == Char('e') || *p == Char('E'))) {
            const Char* q = p + 1;
            if (q < end && (*q == Char('+') || *q == Char('-')))
                ++q;
            if (digit(q)) {
                while (digit(q))
                    ++q;
                p = q;
            }
        }
        return static_cast<int>(p - begin);
    }
};
