#pragma once

#include <QString>

// How numberToString() writes a number. A plain aggregate, written in braces:
// { 'f', 3, true, QString(), NumberDisplaySpec::ShowOutOfRange }.
struct NumberDisplaySpec
{
    enum InfinityDisplay : int
    {
        ShowInvalidText = 0,  // invalidText
        ShowInfinityWord = 1, // "infinity" / "-infinity"
        ShowInfinitySign = 2, // "∞" / "-∞"
        ShowOutOfRange = 3,   // "∞ (Out of range)", signed, translated
    };

    // 'f' fixed point, 'e' or 'g' as QLocale knows them, 's' scaled by powers
    // of 1000 with an SI prefix (precision is then chosen by the formatter).
    char format;
    // Digits after the decimal point for 'f' and 'e' (0..9 for 'f'),
    // significant digits for 'g'.
    int precision;
    // 'f' with a precision above 0 only: strip trailing zeros and a bare separator.
    bool trimTrailingZeros;
    // The text of NaN.
    QString invalidText;
    InfinityDisplay infinityDisplay;
};

// The rounding of that rule: half up, toward positive infinity, at the last
// shown decimal (12.5 to 13, -12.5 to -12). Every text of a number with a fixed
// count of decimals rounds this way, so one value reads the same everywhere.
double roundHalfUp(double value, int precision);

// The application's one number-to-text rule; never fails. Uses the default locale.
template<typename T>
QString numberToString(T value, NumberDisplaySpec spec);

template<>
QString numberToString<double>(double value, NumberDisplaySpec spec);
