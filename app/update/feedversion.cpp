/*
 * Parses version texts into numbers and a pre-release label and orders them. fromString checks the
 * whole text against one pattern, compare orders by the numbers first and falls back to the
 * labels, and comparePreRelease splits labels at dots and compares them part by part.
 */
#include "feedversion.h"

#include <QRegularExpression>
#include <QVector>

namespace {

// One pre-release label against another, part by part: numbers by value and
// before words, words by their characters; a label that is a prefix of the
// other comes first.
int comparePreRelease(QString const& a, QString const& b)
{
    QStringList const left = a.split(QLatin1Char('.'));
    QStringList const right = b.split(QLatin1Char('.'));
    // Only the parts both labels have are compared here; a tie on all of them is settled by the
    // count of parts at the end, so "alpha" comes before "alpha.1".
    for (int i = 0; i < std::min(left.size(), right.size()); ++i) {
        bool leftNumber = false;
        bool rightNumber = false;
        qlonglong const l = left.at(i).toLongLong(&leftNumber);
        qlonglong const r = right.at(i).toLongLong(&rightNumber);
        if (leftNumber && rightNumber) {
            if (l != r)
                return l < r ? -1 : 1;
            continue;
        }
        // A numeric part against a word: the number is the older, so "1" sorts before "rc1".
        if (leftNumber != rightNumber)
            return leftNumber ? -1 : 1;
        // "rc2" before "rc10": a word's trailing number counts by its value.
        static QRegularExpression const wordAndNumber(QStringLiteral("^([A-Za-z]+)(\\d{1,9})$"));
        QRegularExpressionMatch const l2 = wordAndNumber.match(left.at(i));
        QRegularExpressionMatch const r2 = wordAndNumber.match(right.at(i));
        // Only parts with the same letters compare by their trailing number: "rc2" against "rc10"
        // gives 2 < 10, so -1, while "beta1" against "rc1" falls through to the character
        // comparison below.
        if (l2.hasMatch() && r2.hasMatch() && l2.captured(1) == r2.captured(1)) {
            int const ln = l2.captured(2).toInt();
            int const rn = r2.captured(2).toInt();
            if (ln != rn)
                return ln < rn ? -1 : 1;
            continue;
        }
        if (int const words = QString::compare(left.at(i), right.at(i)); words != 0)
            return words < 0 ? -1 : 1;
    }
    return left.size() == right.size() ? 0 : left.size() < right.size() ? -1 : 1;
}

} // namespace

FeedVersion::FeedVersion(QVersionNumber numbers, QString preRelease)
    : m_numbers(std::move(numbers))
    , m_preRelease(std::move(preRelease))
{
}

std::optional<FeedVersion> FeedVersion::fromString(QString const& text)
{
    // Numbers are limited to nine digits so that toInt below cannot overflow; the whole trimmed
    // text must match, so "2025.4 beta" is refused.
    static QRegularExpression const pattern(
        QStringLiteral("^[vV]?(\\d{1,9}(?:\\.\\d{1,9})*)(?:-([0-9A-Za-z]+(?:\\.[0-9A-Za-z]+)*))?$"));
    QRegularExpressionMatch const match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    QVector<int> numbers;
    // "v2025.04.1-rc1" gives the numbers 2025, 4 and 1 and the label "rc1"; leading zeros and the
    // "v" are lost, so toString returns "2025.4.1-rc1".
    for (QString const& part : match.captured(1).split(QLatin1Char('.')))
        numbers << part.toInt();
    return FeedVersion(QVersionNumber(numbers), match.captured(2));
}

QString FeedVersion::toString() const
{
    return m_preRelease.isEmpty() ? m_numbers.toString()
                                  : m_numbers.toString() + QLatin1Char('-') + m_preRelease;
}

int FeedVersion::compare(FeedVersion const& other) const
{
    // normalized drops trailing zeros, which makes "2025.4" equal to "2025.4.0.0".
    int const numbers = QVersionNumber::compare(m_numbers.normalized(), other.m_numbers.normalized());
    if (numbers != 0)
        return numbers < 0 ? -1 : 1;
    // With equal numbers, a version without a label is the newer: "2025.4.1" against
    // "2025.4.1-rc1" gives 1.
    if (m_preRelease.isEmpty() || other.m_preRelease.isEmpty())
        return m_preRelease.isEmpty() == other.m_preRelease.isEmpty() ? 0 : m_preRelease.isEmpty() ? 1 : -1;
    return comparePreRelease(m_preRelease, other.m_preRelease);
}
