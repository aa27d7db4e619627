#pragma once

// Shared by the curve tests: point lists and the reference fixtures.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointF>
#include <QVector>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

namespace curvetest {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

inline QVector<QPointF> points(std::initializer_list<std::pair<double, double>> list)
{
    QVector<QPointF> result;
    for (const auto& p : list)
        result.append(QPointF(p.first, p.second));
    return result;
}

// A data set of fixtures/ with its reference fits.
inline QJsonObject fixture(const QString& name)
{
    QFile file(QStringLiteral(QEL_TEST_SOURCE_DIR "/fixtures/%1.json").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

inline QVector<QPointF> fixturePoints(const QJsonObject& data)
{
    const auto xs = data.value("x").toArray();
    const auto ys = data.value("y").toArray();
    QVector<QPointF> result;
    for (int i = 0; i < xs.size(); ++i)
        result.append(QPointF(xs.at(i).toDouble(), ys.at(i).toDouble()));
    return result;
}

} // namespace curvetest
