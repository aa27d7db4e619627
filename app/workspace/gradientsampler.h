#pragma once

#include <QColor>
#include <QGradient>
#include <QObject>

// Samples the colour of a gradient at a position in [0, 1] (used to colour
// plate values).
class GradientSampler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double position READ position WRITE setPosition NOTIFY positionChanged)
    Q_PROPERTY(QColor color READ color NOTIFY colorChanged)

public:
    explicit GradientSampler(QObject* parent = nullptr);

    double position() const { return m_position; }
    QGradient gradient() const { return m_gradient; }
    QColor color() const { return m_color; }

    Q_INVOKABLE QColor colorAt(double position) const;

public slots:
    void setPosition(double position);
    void setGradient(const QGradient& gradient);
    void updateColor();

signals:
    void positionChanged(double position);
    void gradientChanged(const QGradient& gradient);
    void colorChanged(const QColor& color);

private:
    // Starts at the gradient's beginning, so the first colour is defined.
    double m_position = 0.0;
    QGradient m_gradient;
    QColor m_color;
};
