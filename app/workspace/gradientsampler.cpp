/*
 * Samples a colour from a gradient by linear interpolation between its stops. The sampler keeps a
 * current position and the colour at that position, and recomputes and announces the colour
 * whenever the position or gradient changes.
 */
#include "gradientsampler.h"

#include <QtGlobal>

#include <algorithm>

GradientSampler::GradientSampler(QObject* parent)
    : QObject(parent)
    , m_gradient(static_cast<QGradient::Preset>(103))
{
    // Computed here so that color() is defined before any setter runs.
    updateColor();
}

QColor GradientSampler::colorAt(double position) const
{
    const QGradientStops stops = m_gradient.stops();
    if (stops.isEmpty()) {
        // Magenta marks a gradient that has no stops.
        return QColor(Qt::magenta);
    }
    if (position <= 0.0 || stops.size() == 1) {
        return stops.first().second;
    }
    QColor result = stops.last().second;
    double previousPosition = 0.0;
    QColor previousColor = stops.first().second;
    for (const auto& stop : stops) {
        // With stops black at 0 and white at 1, position 0.25 gives f = 0.25 and each channel is
        // mix(0, 255) = 63. A position past the last stop keeps the last colour.
        if (stop.first > position && !(previousPosition > position)) {
            const double f = (position - previousPosition) / (stop.first - previousPosition);
            const auto mix = [f](int from, int to) { return static_cast<int>(from * (1.0 - f) + to * f); };
            result = QColor(mix(previousColor.red(), stop.second.red()),
                            mix(previousColor.green(), stop.second.green()),
                            mix(previousColor.blue(), stop.second.blue()),
                            mix(previousColor.alpha(), stop.second.alpha()));
            break;
        }
        previousPosition = stop.first;
        previousColor = stop.second;
    }
    return result;
}

void GradientSampler::setPosition(double position)
{
    // The comparison uses the unclamped input, but the stored value is clamped: 1.5 is stored as
    // 1.0.
    if (qFuzzyCompare(position, m_position)) {
        return;
    }
    m_position = std::clamp(position, 0.0, 1.0);
    emit positionChanged(m_position);
    updateColor();
}

void GradientSampler::setGradient(const QGradient& gradient)
{
    if (gradient == m_gradient) {
        return;
    }
    m_gradient = gradient;
    emit gradientChanged(gradient);
    updateColor();
}

void GradientSampler::updateColor()
{
    m_color = colorAt(m_position);
    emit colorChanged(m_color);
}
