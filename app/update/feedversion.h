#pragma once

#include <QString>
#include <QVersionNumber>

#include <optional>

// A version as the update feed and the program name it: numbers separated by
// dots, optionally led by "v" and followed by a pre-release label after a "-"
// ("v2025.04.1-rc1"). Numbers that are missing count as 0 ("2025.4" and
// "2025.4.0.0" are one version); a pre-release comes before the release of
// the same numbers.
class FeedVersion
{
public:
    FeedVersion() = default;
    explicit FeedVersion(QVersionNumber numbers, QString preRelease = {});

    // Empty when the text is no such version.
    static std::optional<FeedVersion> fromString(QString const& text);

    bool isNull() const { return m_numbers.isNull(); }
    QString toString() const;
    // Negative, zero or positive as this version is older than, the same as or
    // newer than the other.
    int compare(FeedVersion const& other) const;

    friend bool operator<(FeedVersion const& a, FeedVersion const& b) { return a.compare(b) < 0; }
    friend bool operator>(FeedVersion const& a, FeedVersion const& b) { return a.compare(b) > 0; }
    friend bool operator==(FeedVersion const& a, FeedVersion const& b) { return a.compare(b) == 0; }

private:
    QVersionNumber m_numbers;
    QString m_preRelease;
};
