#pragma once

#include <limits>

// The range of each number setting the user types, shared by its field, its
// setter and the file reader: a value one of them takes, all of them take,
// so a setting the window shows survives a save and an open unchanged.
struct SettingRange
{
    double minimum;
    double maximum;

    constexpr bool contains(double value) const { return value >= minimum && value <= maximum; }
};

namespace settingranges {

constexpr double Largest = std::numeric_limits<double>::max();

// How far a concentration may lie past the standards, as a factor of their span.
constexpr SettingRange ExtrapolationFactor{1e-6, 1e6};
// A sample's dilution: 0 leaves the sample without a concentration, never a negative one.
constexpr SettingRange DilutionFactor{0.0, Largest};
// A standard's known concentration and a predefined curve's parameter: any finite number.
constexpr SettingRange Concentration{-Largest, Largest};
constexpr SettingRange CurveParameter{-Largest, Largest};
// A custom integration time in seconds: the reader's range, whole milliseconds.
constexpr SettingRange IntegrationTime{0.001, 4294.967};
// Seconds between the readouts of a series, at most a day.
constexpr SettingRange KineticInterval{0, 24 * 60 * 60};
// Minutes a series lasts: at least one, at most a week.
constexpr SettingRange KineticDuration{1, 7 * 24 * 60};

} // namespace settingranges
