#pragma once

#include <QColor>
#include <QJSValue>
#include <QPolygonF>
#include <QQuickPaintedItem>
#include <QVariantList>

// A two-axis plot drawn with QPainter: a curve given as a function of x,
// markers (dots and labelled bubbles) and horizontal bands. The scale covers
// the markers and the invisible scale points; the curve is sampled across it
// (evenly in the log of x on a logarithmic axis) and clipped to the plot
// area. All sampling happens on the GUI thread in redraw(); paint() only
// draws what redraw() prepared, as the scene graph may call it on its own
// thread.
class Plot : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(bool logarithmicX READ logarithmicX WRITE setLogarithmicX NOTIFY appearanceChanged)
    Q_PROPERTY(bool xLabelsVisible READ xLabelsVisible WRITE setXLabelsVisible NOTIFY appearanceChanged)
    Q_PROPERTY(bool gridVisible READ gridVisible WRITE setGridVisible NOTIFY appearanceChanged)
    Q_PROPERTY(QString xTitle READ xTitle WRITE setXTitle NOTIFY appearanceChanged)
    Q_PROPERTY(QString yTitle READ yTitle WRITE setYTitle NOTIFY appearanceChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY appearanceChanged)
    Q_PROPERTY(QColor axisColor READ axisColor WRITE setAxisColor NOTIFY appearanceChanged)
    // The grid's lines; invalid (the default): the axis colour, faint.
    Q_PROPERTY(QColor gridColor READ gridColor WRITE setGridColor NOTIFY appearanceChanged)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY appearanceChanged)
    Q_PROPERTY(QColor curveColor READ curveColor WRITE setCurveColor NOTIFY appearanceChanged)
    // Each entry: {x, y, color, size (diameter in pixels), text, textColor,
    // failed}. A failed marker has no value to show: without a finite y it
    // stands at the foot of the plot, drawn hollow and crossed out.
    Q_PROPERTY(QVariantList markers READ markers WRITE setMarkers NOTIFY dataChanged)
    // Each entry: {upper, lower, color, label}; a missing bound is the plot's edge.
    Q_PROPERTY(QVariantList bands READ bands WRITE setBands NOTIFY dataChanged)
    // Points the scale includes without drawing them: {x, y} or a QPointF.
    Q_PROPERTY(QVariantList scalePoints READ scalePoints WRITE setScalePoints NOTIFY dataChanged)
    // function(x) returning y; not a function: no curve.
    Q_PROPERTY(QJSValue curve READ curve WRITE setCurve NOTIFY dataChanged)
    // A fixed x range when both are finite; otherwise the data's.
    Q_PROPERTY(double xMinimum READ xMinimum WRITE setXMinimum NOTIFY dataChanged)
    Q_PROPERTY(double xMaximum READ xMaximum WRITE setXMaximum NOTIFY dataChanged)
    Q_PROPERTY(QRectF plotArea READ plotArea NOTIFY redrawn)
    // Why the plot has nothing to show, drawn across the plot area; with
    // markers to show, a one-line note above the plot area, which then starts lower.
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY appearanceChanged)
    // The message's colour; invalid (the default): the text colour.
    Q_PROPERTY(QColor messageColor READ messageColor WRITE setMessageColor NOTIFY appearanceChanged)

public:
    explicit Plot(QQuickItem* parent = nullptr);

    bool logarithmicX() const { return m_logX; }
    void setLogarithmicX(bool on);
    bool xLabelsVisible() const { return m_xLabels; }
    void setXLabelsVisible(bool on);
    bool gridVisible() const { return m_grid; }
    void setGridVisible(bool on);
    QString xTitle() const { return m_xTitle; }
    void setXTitle(const QString& title);
    QString yTitle() const { return m_yTitle; }
    void setYTitle(const QString& title);
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor& color);
    QColor axisColor() const { return m_axisColor; }
    void setAxisColor(const QColor& color);
    QColor gridColor() const { return m_gridColor; }
    void setGridColor(const QColor& color);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);
    QColor curveColor() const { return m_curveColor; }
    void setCurveColor(const QColor& color);
    QVariantList markers() const { return m_markers; }
    void setMarkers(const QVariantList& markers);
    QVariantList bands() const { return m_bands; }
    void setBands(const QVariantList& bands);
    QVariantList scalePoints() const { return m_scalePoints; }
    void setScalePoints(const QVariantList& points);
    QJSValue curve() const { return m_curve; }
    void setCurve(const QJSValue& curve);
    double xMinimum() const { return m_xMin; }
    void setXMinimum(double x);
    double xMaximum() const { return m_xMax; }
    void setXMaximum(double x);
    QRectF plotArea() const;
    QString message() const { return m_message; }
    void setMessage(const QString& message);
    QColor messageColor() const { return m_messageColor; }
    void setMessageColor(const QColor& color);

    // Scales, samples the curve again and repaints (the curve's function may
    // give other values while the function object stays the same).
    Q_INVOKABLE void redraw();
    // The marker whose disc holds the point (item coordinates), -1 for none;
    // the topmost (last drawn) wins.
    Q_INVOKABLE int markerAt(qreal x, qreal y) const;
    // Where a data point lies in item coordinates.
    Q_INVOKABLE QPointF map(double x, double y) const;
    // Where the marker is drawn: its point, moved aside where a labelled
    // bubble would cover another one.
    Q_INVOKABLE QPointF markerCentre(int index) const;

    void paint(QPainter* painter) override;

signals:
    void appearanceChanged();
    void dataChanged();
    void redrawn();

protected:
    void geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    struct Marker
    {
        QPointF value;
        QColor color;
        qreal size = 15;
        QString text;
        QColor textColor;
        QPointF shift;
        bool failed = false;
    };
    struct Band
    {
        double upper;
        double lower;
        QColor color;
        QString label;
    };
    struct Tick
    {
        double value;
        QString text;
    };

    double toAxisX(double x) const;
    QVector<Tick> xTicks() const;
    QVector<Tick> yTicks() const;
    void paintBands(QPainter* painter, const QRectF& area) const;
    void paintAxes(QPainter* painter, const QRectF& area) const;
    void paintMarkers(QPainter* painter) const;
    void paintMessage(QPainter* painter, const QRectF& area) const;
    // The room above the plot area for the message beside the markers; 0 without either.
    qreal noteHeight() const;
    // Moves labelled bubbles sideways until none covers another.
    void spreadBubbles();

    bool m_logX = false;
    bool m_xLabels = true;
    bool m_grid = true;
    QString m_xTitle;
    QString m_yTitle;
    QString m_message;
    QColor m_background = Qt::transparent;
    QColor m_gridColor;
    QColor m_axisColor = Qt::gray;
    QColor m_textColor = Qt::black;
    QColor m_curveColor = Qt::blue;
    QColor m_messageColor;
    QVariantList m_markers;
    QVariantList m_bands;
    QVariantList m_scalePoints;
    QJSValue m_curve;
    double m_xMin;
    double m_xMax;

    // Prepared by redraw(): the scale in axis units (log10 of x on a
    // logarithmic axis), the curve in item coordinates, the parsed markers and bands.
    QRectF m_scale;
    QVector<QPolygonF> m_curvePieces;
    QVector<Marker> m_parsedMarkers;
    QVector<Band> m_parsedBands;
};
