#pragma once

#include <QJsonValue>

#include <cmath>
#include <optional>

// Numbers read from a stored document come from outside: a value of the wrong type, a
// fraction or one beyond the range of the field reads as nothing, and the caller keeps its
// default. An enum is only ever made from a number that names one of its values.
namespace storednumber {

// A whole JSON number within [minimum, maximum].
inline std::optional<int> wholeNumber(const QJsonValue& value, int minimum, int maximum)
{
    if (!value.isDouble()) {
        return std::nullopt;
    }
    const double number = value.toDouble();
    if (std::trunc(number) != number || number < minimum || number > maximum) {
        return std::nullopt;
    }
    return int(number);
}

// The enum value a stored number names, when it lies within [first, last].
template<typename Enum>
std::optional<Enum> enumValue(const QJsonValue& value, Enum first, Enum last)
{
    const auto number = wholeNumber(value, int(first), int(last));
    return number ? std::optional<Enum>(static_cast<Enum>(*number)) : std::nullopt;
}

} // namespace storednumber
