/*
 * Paints a chart of markers, value bands and a sampled curve as a QQuickPaintedItem. Setters only
 * store values and emit dataChanged or appearanceChanged; the constructor wires both to redraw().
 * redraw() parses the marker and band maps and computes the scale rectangle m_scale in axis units
 * (log10 of x when logarithmic). It then samples the curve function into polyline pieces, spreads
 * labelled markers apart, schedules paint() and emits redrawn. paint() and markerAt() read only
 * these cached results. map() turns data values into item pixels inside plotArea(), whose top
 * depends on the height of the message note.
 */
#include "qml/plot.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <limits>
#include <optional>

namespace {
// The curve is evaluated at CurveSamples + 1 evenly spaced points, both ends included.
constexpr int CurveSamples = 300;
// Room for the tick labels and the axis titles.
constexpr qreal LeftMargin = 70;
constexpr qreal BottomMargin = 52;
constexpr qreal TopMargin = 12;
// Room above the plot area for a note beside the markers.
constexpr qreal NoteHeight = 22;
constexpr qreal RightMargin = 16;

bool isFiniteValue(double value)
{
    return std::isfinite(value);
}

// Invalid, null or non-numeric variants give NaN, so a missing key reads as no value instead of 0.
double number(const QVariant& value)
{
    bool ok = false;
    const double result = value.toDouble(&ok);
    return ok && value.isValid() && !value.isNull() ? result : std::numeric_limits<double>::quiet_NaN();
}

QPointF pointOf(const QVariant& entry)
{
    // Maps are always read by their "x" and "y" keys; any other entry that converts to a point is
    // taken directly, and anything else gives NaN coordinates.
    if (entry.canConvert<QPointF>() && entry.userType() != QMetaType::QVariantMap) {
        return entry.toPointF();
    }
    const QVariantMap map = entry.toMap();
    return {number(map.value(QStringLiteral("x"))), number(map.value(QStringLiteral("y")))};
}

// 1, 2 or 5 times a power of ten: about `count` steps across the span.
double niceStep(double span, int count)
{
    // For example, span 7 over 6 steps gives a raw step of 1.17, so the result is 2; span 0.9
    // gives 0.15, so the result is 0.2. The final return covers a raw step above 5 × power, as 6
    // gives 10.
    const double raw = span / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0}) {
        if (raw <= factor * power) {
            return factor * power;
        }
    }
    return 10 * power;
}

QString tickText(double value)
{
    const QLocale locale;
    // Very large or tiny magnitudes use three significant digits. Other values use four fixed
    // decimals with trailing zeros and a bare decimal point removed, in the locale's own point:
    // 2.5000 becomes 2.5 and 3.0000 becomes 3.
    if (std::abs(value) >= 1e5 || (value != 0 && std::abs(value) < 1e-3)) {
        return locale.toString(value, 'g', 3);
    }
    QString text = locale.toString(value, 'f', 4);
    const QChar point = locale.decimalPoint();
    // Zeros are trimmed only after a decimal point, so whole numbers such as 100 keep theirs.
    if (text.contains(point)) {
        while (text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
        }
        if (text.endsWith(point)) {
            text.chop(1);
        }
    }
    return text;
}
} // namespace

// Both x bounds start as NaN, meaning no fixed range, so redraw() fits the data instead.
Plot::Plot(QQuickItem* parent)
    : QQuickPaintedItem(parent)
    , m_xMin(std::numeric_limits<double>::quiet_NaN())
    , m_xMax(std::numeric_limits<double>::quiet_NaN())
{
    setAntialiasing(true);
    connect(this, &Plot::dataChanged, this, &Plot::redraw);
    connect(this, &Plot::appearanceChanged, this, &Plot::redraw);
}

// Each generated setter ignores an equal value and otherwise emits the given signal, which leads
// to redraw() through the constructor's connections.
#define QEL_PLOT_SETTER(setter, member, type, signal)                                                        \
    void Plot::setter(type value)                                                                            \
    {                                                                                                        \
        if (member == value) {                                                                               \
            return;                                                                                          \
        }                                                                                                    \
        member = value;                                                                                      \
        emit signal();                                                                                       \
    }
QEL_PLOT_SETTER(setLogarithmicX, m_logX, bool, appearanceChanged)
QEL_PLOT_SETTER(setXLabelsVisible, m_xLabels, bool, appearanceChanged)
QEL_PLOT_SETTER(setGridVisible, m_grid, bool, appearanceChanged)
QEL_PLOT_SETTER(setXTitle, m_xTitle, const QString&, appearanceChanged)
QEL_PLOT_SETTER(setYTitle, m_yTitle, const QString&, appearanceChanged)
QEL_PLOT_SETTER(setBackgroundColor, m_background, const QColor&, appearanceChanged)
QEL_PLOT_SETTER(setAxisColor, m_axisColor, const QColor&, appearanceChanged)
QEL_PLOT_SETTER(setGridColor, m_gridColor, const QColor&, appearanceChanged)
QEL_PLOT_SETTER(setTextColor, m_textColor, const QColor&, appearanceChanged)
QEL_PLOT_SETTER(setCurveColor, m_curveColor, const QColor&, appearanceChanged)
QEL_PLOT_SETTER(setMarkers, m_markers, const QVariantList&, dataChanged)
QEL_PLOT_SETTER(setBands, m_bands, const QVariantList&, dataChanged)
QEL_PLOT_SETTER(setScalePoints, m_scalePoints, const QVariantList&, dataChanged)
QEL_PLOT_SETTER(setMessage, m_message, const QString&, appearanceChanged)
QEL_PLOT_SETTER(setMessageColor, m_messageColor, const QColor&, appearanceChanged)
#undef QEL_PLOT_SETTER

void Plot::setCurve(const QJSValue& curve)
{
    // There is no equality check, so every assignment emits dataChanged and redraws.
    m_curve = curve;
    emit dataChanged();
}

void Plot::setXMinimum(double x)
{
    // NaN never equals itself, so two NaNs are matched apart; otherwise resetting an unset bound
    // would redraw each time.
    if (m_xMin == x || (std::isnan(m_xMin) && std::isnan(x))) {
        return;
    }
    m_xMin = x;
    emit dataChanged();
}

void Plot::setXMaximum(double x)
{
    if (m_xMax == x || (std::isnan(m_xMax) && std::isnan(x))) {
        return;
    }
    m_xMax = x;
    emit dataChanged();
}

qreal Plot::noteHeight() const
{
    // The note exists only when there is both a message and a marker; without markers,
    // paintMessage() centres the message in the plot area instead.
    if (m_message.isEmpty() || m_markers.isEmpty()) {
        return 0;
    }
    // As many lines as the words take at the plot's width, so that a long reason is read whole.
    const qreal width = std::max<qreal>(1, this->width() - LeftMargin - RightMargin);
    const QFontMetricsF metrics(QGuiApplication::font());
    // The box is measured for word wrap with a very tall box so its height is never cut.
    const QRectF words = metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, m_message);
    // The wrapped text's extra lines are added to the one-line NoteHeight. For example, a line
    // height of 15 and three lines (45) give 45 + 22 − 15 = 52.
    return std::max(NoteHeight, std::ceil(words.height()) + NoteHeight - std::ceil(metrics.height()));
}

QRectF Plot::plotArea() const
{
    // Without x labels, 20 fewer pixels are reserved at the bottom.
    const qreal bottom = BottomMargin - (m_xLabels ? 0 : 20);
    const qreal top = TopMargin + noteHeight();
    // Each side is kept at least one pixel, so a tiny item still gives a usable rectangle.
    return QRectF(LeftMargin, top, std::max<qreal>(1, width() - LeftMargin - RightMargin),
                  std::max<qreal>(1, height() - top - bottom));
}

double Plot::toAxisX(double x) const
{
    if (!m_logX) {
        return x;
    }
    // A value of zero or below has no place on a log axis, so it becomes NaN, which the scale and
    // the sampler skip.
    return x > 0 ? std::log10(x) : std::numeric_limits<double>::quiet_NaN();
}

void Plot::geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChanged(newGeometry, oldGeometry);
    // Only a size change redraws, since the note's wrap, the plot area and the bubble places
    // depend on width and height.
    if (newGeometry.size() != oldGeometry.size()) {
        redraw();
    }
}

void Plot::redraw()
{
    // Markers and bands are parsed again from their maps on each redraw; the painting code reads
    // only these parsed lists.
    m_parsedMarkers.clear();
    for (const QVariant& entry : qAsConst(m_markers)) {
        const QVariantMap map = entry.toMap();
        Marker marker;
        marker.value = pointOf(entry);
        marker.color = map.value(QStringLiteral("color")).value<QColor>();
        // Without a "size" key, the Marker default size stays.
        if (map.contains(QStringLiteral("size"))) {
            marker.size = map.value(QStringLiteral("size")).toReal();
        }
        marker.text = map.value(QStringLiteral("text")).toString();
        marker.textColor = map.value(QStringLiteral("textColor")).value<QColor>();
        marker.failed = map.value(QStringLiteral("failed")).toBool();
        m_parsedMarkers.append(marker);
    }
    m_parsedBands.clear();
    for (const QVariant& entry : qAsConst(m_bands)) {
        const QVariantMap map = entry.toMap();
        // The fields are given in Band's order: upper, lower, colour, label.
        m_parsedBands.append({number(map.value(QStringLiteral("upper"))),
                              number(map.value(QStringLiteral("lower"))),
                              map.value(QStringLiteral("color")).value<QColor>(),
                              map.value(QStringLiteral("label")).toString()});
    }

    // The scale: every finite marker, scale point and band bound.
    double x0 = std::numeric_limits<double>::infinity();
    double x1 = -x0;
    double y0 = x0;
    double y1 = -x0;
    // A point with a non-finite axis x or y counts for neither axis, so one NaN entry never widens
    // the scale.
    const auto include = [&](QPointF point) {
        const double x = toAxisX(point.x());
        if (isFiniteValue(x) && isFiniteValue(point.y())) {
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, point.y());
            y1 = std::max(y1, point.y());
        }
    };
    for (const Marker& marker : qAsConst(m_parsedMarkers)) {
        include(marker.value);
    }
    for (const QVariant& entry : qAsConst(m_scalePoints)) {
        include(pointOf(entry));
    }
    // Bands widen only the y range.
    for (const Band& band : qAsConst(m_parsedBands)) {
        for (double bound : {band.upper, band.lower}) {
            if (isFiniteValue(bound)) {
                y0 = std::min(y0, bound);
                y1 = std::max(y1, bound);
            }
        }
    }
    // A fixed x range, with both ends finite and in order, replaces the data range and gets no
    // padding.
    if (isFiniteValue(m_xMin) && isFiniteValue(m_xMax) && m_xMin < m_xMax) {
        x0 = toAxisX(m_xMin);
        x1 = toAxisX(m_xMax);
    } else if (x0 > x1) {
        x0 = 0;
        x1 = 1;
    } else {
        // A single x value gets ±0.5; otherwise 6% of the span is added on each side, as 10..60
        // becomes 7..63.
        const double pad = x0 == x1 ? 0.5 : (x1 - x0) * 0.06;
        x0 -= pad;
        x1 += pad;
    }
    // A fixed range on a log axis with an end at zero or below turns NaN here and falls back to
    // 0..1.
    if (!isFiniteValue(x0) || !isFiniteValue(x1)) {
        x0 = 0;
        x1 = 1;
    }
    if (y0 > y1) {
        y0 = 0;
        y1 = 1;
    } else {
        // A single y value gets 10% of its size, at least 0.5, so 20 gives 18..22; otherwise 8% of
        // the span is added on each side.
        const double pad = y0 == y1 ? std::max(0.5, std::abs(y0) * 0.1) : (y1 - y0) * 0.08;
        y0 -= pad;
        y1 += pad;
    }
    // QRectF's top is the smallest y here; map(), yTicks() and paintAxes() read it that way.
    m_scale = QRectF(QPointF(x0, y0), QPointF(x1, y1));

    // The curve, cut where the function has no finite value.
    m_curvePieces.clear();
    if (m_curve.isCallable()) {
        QPolygonF piece;
        for (int i = 0; i <= CurveSamples; ++i) {
            // Samples are evenly spaced in axis units, so on a log axis they fall evenly per
            // decade; they are turned back into data x before the call.
            const double axisX = x0 + (x1 - x0) * i / CurveSamples;
            const double x = m_logX ? std::pow(10.0, axisX) : axisX;
            const QJSValue result = m_curve.call({QJSValue(x)});
            // A non-number or non-finite result closes the current piece, so a gap is never
            // bridged by a line.
            const double y = result.isNumber() ? result.toNumber() : std::numeric_limits<double>::quiet_NaN();
            if (isFiniteValue(y)) {
                piece << map(x, y);
            } else if (!piece.isEmpty()) {
                m_curvePieces << piece;
                piece.clear();
            }
        }
        if (!piece.isEmpty()) {
            m_curvePieces << piece;
        }
    }
    // Spreading needs the new scale and plot area, so it runs after both are set.
    spreadBubbles();
    update();
    emit redrawn();
}

void Plot::spreadBubbles()
{
    // Controls with close values share one spot of a wide axis; each keeps its
    // own place beside the others, the nearest free one to its point. A place
    // over a dot (a sample) is not free either: the bubble would hide it, or
    // the dot the bubble's label.
    QVector<int> placed;
    // Dots are unlabelled markers with a finite position; they never move.
    QVector<int> dots;
    for (int i = 0; i < m_parsedMarkers.size(); ++i) {
        // Shifts are reset first, because overlaps() adds the shifts of markers already placed.
        m_parsedMarkers[i].shift = QPointF();
        const QPointF at = map(m_parsedMarkers.at(i).value.x(), m_parsedMarkers.at(i).value.y());
        if (m_parsedMarkers.at(i).text.isEmpty() && std::isfinite(at.x()) && std::isfinite(at.y())) {
            dots.append(i);
        }
    }
    const QRectF area = plotArea();
    for (int i = 0; i < m_parsedMarkers.size(); ++i) {
        Marker& marker = m_parsedMarkers[i];
        if (marker.text.isEmpty()) {
            continue;
        }
        const QPointF centre = map(marker.value.x(), marker.value.y());
        if (!std::isfinite(centre.x()) || !std::isfinite(centre.y())) {
            continue;
        }
        const auto overlaps = [&](QPointF at, const QVector<int>& others) {
            for (int j : others) {
                const Marker& other = m_parsedMarkers.at(j);
                const QPointF there = map(other.value.x(), other.value.y()) + other.shift;
                // Two circles overlap when their centres are closer than the sum of their radii.
                if (std::hypot(at.x() - there.x(), at.y() - there.y()) < (marker.size + other.size) / 2) {
                    return true;
                }
            }
            return false;
        };
        const qreal radius = marker.size / 2;
        // Neighbouring places are one diameter plus 2 pixels apart.
        const qreal step = marker.size + 2;
        // Right, left, twice as far right, ...; never out of the plot area. The
        // first place clear of bubbles and dots; failing that, the first clear of bubbles.
        std::optional<QPointF> clearOfBubbles;
        std::optional<QPointF> clearOfAll;
        // The number of tries grows with the number of markers: two per marker, plus two.
        const int tries = 2 * (m_parsedMarkers.size() + 1);
        for (int n = 0; n <= tries && !clearOfAll; ++n) {
            // n = 0 gives no shift, 1 gives +step, 2 gives −step, 3 gives +2·step and 4 gives
            // −2·step, so the places alternate right and left while moving outward.
            const QPointF shift((n % 2 == 1 ? 1 : -1) * ((n + 1) / 2) * step, 0);
            const qreal x = centre.x() + shift.x();
            // The marker's own spot is always tried; a shifted place must lie wholly inside the
            // plot area across.
            if (n > 0 && (x - radius < area.left() || x + radius > area.right())) {
                continue;
            }
            if (overlaps(centre + shift, placed)) {
                continue;
            }
            // The first place clear of bubbles is kept as a fallback, and the loop stops at the
            // first place clear of both bubbles and dots.
            if (!clearOfBubbles) {
                clearOfBubbles = shift;
            }
            if (!overlaps(centre + shift, dots)) {
                clearOfAll = shift;
            }
        }
        // With no free place, the bubble stays on its own point.
        marker.shift = clearOfAll ? *clearOfAll : clearOfBubbles ? *clearOfBubbles : QPointF();
        // Only bubbles placed so far are avoided, so markers earlier in the list get the nearer
        // places.
        placed.append(i);
    }
}

QPointF Plot::markerCentre(int index) const
{
    if (index < 0 || index >= m_parsedMarkers.size()) {
        return QPointF(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN());
    }
    const Marker& marker = m_parsedMarkers.at(index);
    // A failed marker without a finite y is drawn at its x just inside the foot of the plot area,
    // unshifted, instead of being left out.
    if (marker.failed && !std::isfinite(marker.value.y())) {
        return QPointF(map(marker.value.x(), 0).x(), plotArea().bottom() - marker.size / 2 - 2);
    }
    return map(marker.value.x(), marker.value.y()) + marker.shift;
}

QPointF Plot::map(double x, double y) const
{
    const QRectF area = plotArea();
    const double axisX = toAxisX(x);
    // A zero-size scale is taken as 1 to avoid dividing by zero.
    const double w = m_scale.width() != 0 ? m_scale.width() : 1;
    const double h = m_scale.height() != 0 ? m_scale.height() : 1;
    // Pixel y grows downward, so larger values land nearer the top of the area.
    return {area.left() + (axisX - m_scale.left()) / w * area.width(),
            area.bottom() - (y - m_scale.top()) / h * area.height()};
}

int Plot::markerAt(qreal x, qreal y) const
{
    // The search runs from the last marker, which is painted on top, so the topmost marker under
    // the point wins. Markers smaller than 12 pixels still get a 6-pixel reach. The result is -1
    // when there is none.
    for (int i = m_parsedMarkers.size() - 1; i >= 0; --i) {
        const Marker& marker = m_parsedMarkers.at(i);
        const QPointF centre = markerCentre(i);
        const qreal radius = std::max<qreal>(marker.size / 2, 6);
        if (std::isfinite(centre.x()) && std::isfinite(centre.y()) &&
            std::hypot(centre.x() - x, centre.y() - y) <= radius) {
            return i;
        }
    }
    return -1;
}

QVector<Plot::Tick> Plot::xTicks() const
{
    QVector<Tick> ticks;
    if (m_logX) {
        // Decades; with fewer than three in view also 2 and 5 of each, so a
        // short range still reads.
        const bool fine = m_scale.width() < 3;
        // At most 30 ticks are made, so a very wide range cannot flood the axis.
        for (double decade = std::floor(m_scale.left()); decade <= m_scale.right() && ticks.size() < 30;
             ++decade) {
            for (double factor : {1.0, 2.0, 5.0}) {
                const double value = decade + std::log10(factor);
                // For example, a scale from 1 to 2.7 (about 10 to 500) is fine, with ticks at 10,
                // 20, 50, 100, 200 and 500.
                if ((factor == 1.0 || fine) && value >= m_scale.left() && value <= m_scale.right()) {
                    // The tick's value stays in axis units for placement; its text shows the data
                    // value.
                    ticks.append({value, tickText(std::pow(10.0, value))});
                }
            }
        }
        return ticks;
    }
    const double step = niceStep(m_scale.width(), 6);
    // The ticks start at the first multiple of step at or after the left edge.
    for (double value = std::ceil(m_scale.left() / step) * step;
         value <= m_scale.right() && ticks.size() < 30; value += step) {
        // Adding the step again and again can leave something like 1e-17 where 0 is meant; values
        // within a millionth of a step are shown as 0.
        ticks.append({value, tickText(std::abs(value) < step / 1e6 ? 0 : value)});
    }
    return ticks;
}

QVector<Plot::Tick> Plot::yTicks() const
{
    QVector<Tick> ticks;
    const double step = niceStep(m_scale.height(), 6);
    for (double value = std::ceil(m_scale.top() / step) * step;
         value <= m_scale.bottom() && ticks.size() < 30; value += step) {
        ticks.append({value, tickText(std::abs(value) < step / 1e6 ? 0 : value)});
    }
    return ticks;
}

void Plot::paint(QPainter* painter)
{
    // The layers are painted from the back: background, bands, grid and axes, the curve, the
    // markers, and the message last.
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillRect(boundingRect(), m_background);
    const QRectF area = plotArea();
    paintBands(painter, area);
    paintAxes(painter, area);

    painter->save();
    // Only the curve is clipped: the scale follows markers and bands, not the curve, so its
    // samples may leave the area.
    painter->setClipRect(area);
    painter->setPen(QPen(m_curveColor, 2.5));
    for (const QPolygonF& piece : qAsConst(m_curvePieces)) {
        painter->drawPolyline(piece);
    }
    painter->restore();
    paintMarkers(painter);
    paintMessage(painter, area);
}

void Plot::paintMessage(QPainter* painter, const QRectF& area) const
{
    if (m_message.isEmpty()) {
        return;
    }
    painter->setPen(m_messageColor.isValid() ? m_messageColor : m_textColor);
    // Without markers the message stands alone, centred in the plot area.
    if (m_markers.isEmpty()) {
        painter->drawText(area.adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap, m_message);
        return;
    }
    // Beside what is drawn: above the plot area, in the lines set aside for it.
    const qreal height = noteHeight();
    const QRectF note(area.left(), area.top() - height, area.width(), height);
    // The application font is the one noteHeight() measured with, so the wrap matches the room set
    // aside.
    painter->setFont(QGuiApplication::font());
    painter->drawText(note, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, m_message);
}

void Plot::paintBands(QPainter* painter, const QRectF& area) const
{
    for (int i = 0; i < m_parsedBands.size(); ++i) {
        const Band& band = m_parsedBands.at(i);
        // A side without a finite bound reaches to the edge of the area; map(0, ·) is used only
        // for its y.
        const qreal top = isFiniteValue(band.upper) ? map(0, band.upper).y() : area.top();
        const qreal bottom = isFiniteValue(band.lower) ? map(0, band.lower).y() : area.bottom();
        // The rectangle is limited to the area, and bands after the first start 2 pixels lower to
        // leave a gap. It is skipped when nothing remains.
        const QRectF rect(area.left(), std::max(area.top(), top) + (i == 0 ? 0 : 2), area.width(),
                          std::min(area.bottom(), bottom) - std::max(area.top(), top) - (i == 0 ? 0 : 2));
        if (rect.height() <= 0) {
            continue;
        }
        // The colour fades out towards the right (an eased curve through a few stops).
        QLinearGradient gradient(rect.topLeft(), rect.topRight());
        for (int stop = 0; stop <= 8; ++stop) {
            const double t = stop / 8.0;
            QColor color = band.color;
            // Alpha is 60% of the band colour's own, times (1 − t³): full at the left, 87.5% of
            // that at the middle, and 0 at the right end.
            color.setAlphaF(band.color.alphaF() * 0.6 * (1 - t * t * t));
            gradient.setColorAt(t, color);
        }
        painter->fillRect(rect, gradient);
        // The label at the right end with a tag in the band's colour before it.
        const QFontMetricsF metrics(painter->font());
        const qreal textWidth = metrics.horizontalAdvance(band.label);
        // The label's baseline sits one ascent plus 4 pixels below the band's top, right-aligned 6
        // pixels from the area's edge.
        const QPointF labelAt(rect.right() - textWidth - 6, rect.top() + metrics.ascent() + 4);
        painter->setPen(Qt::NoPen);
        painter->setBrush(band.color);
        // A 10-pixel square tag sits 16 pixels left of the label.
        painter->drawRoundedRect(QRectF(labelAt.x() - 16, labelAt.y() - metrics.ascent() + 2, 10, 10), 2, 2);
        painter->setPen(m_textColor);
        painter->drawText(labelAt, band.label);
    }
}

void Plot::paintAxes(QPainter* painter, const QRectF& area) const
{
    const QFontMetricsF metrics(painter->font());
    QColor gridColor = m_gridColor;
    // Without a grid colour, the axis colour at 25% alpha is used.
    if (!gridColor.isValid()) {
        gridColor = m_axisColor;
        gridColor.setAlphaF(0.25);
    }
    for (const Tick& tick : xTicks()) {
        // Tick values are already in axis units, so they are mapped linearly here instead of
        // through map(), which would take log10 a second time.
        const qreal x = area.left() + (tick.value - m_scale.left()) / m_scale.width() * area.width();
        if (m_grid) {
            painter->setPen(QPen(gridColor, 1));
            painter->drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        }
        if (m_xLabels) {
            painter->setPen(m_textColor);
            const qreal w = metrics.horizontalAdvance(tick.text);
            painter->drawText(QPointF(x - w / 2, area.bottom() + metrics.ascent() + 4), tick.text);
        }
    }
    for (const Tick& tick : yTicks()) {
        const qreal y = area.bottom() - (tick.value - m_scale.top()) / m_scale.height() * area.height();
        if (m_grid) {
            painter->setPen(QPen(gridColor, 1));
            painter->drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        }
        painter->setPen(m_textColor);
        const qreal w = metrics.horizontalAdvance(tick.text);
        // Labels are right-aligned 6 pixels left of the area, roughly centred on their line.
        painter->drawText(QPointF(area.left() - w - 6, y + metrics.ascent() / 2 - 1), tick.text);
    }
    painter->setPen(QPen(m_axisColor, 1));
    painter->drawLine(area.bottomLeft(), area.bottomRight());
    painter->drawLine(area.bottomLeft(), area.topLeft());

    painter->setPen(m_textColor);
    const qreal titleWidth = metrics.horizontalAdvance(m_xTitle);
    // The x title's baseline sits 6 pixels above the item's bottom edge.
    painter->drawText(QPointF(area.center().x() - titleWidth / 2, height() - 6), m_xTitle);
    painter->save();
    // The y title is turned a quarter turn counterclockwise; the translation first puts it near
    // the left edge, centred on the area's height.
    painter->translate(metrics.ascent() + 2, area.center().y() + metrics.horizontalAdvance(m_yTitle) / 2);
    painter->rotate(-90);
    painter->drawText(QPointF(0, 0), m_yTitle);
    painter->restore();
}

void Plot::paintMarkers(QPainter* painter) const
{
    QFont font = painter->font();
    for (int i = 0; i < m_parsedMarkers.size(); ++i) {
        const Marker& marker = m_parsedMarkers.at(i);
        const QPointF centre = markerCentre(i);
        if (!std::isfinite(centre.x()) || !std::isfinite(centre.y())) {
            continue;
        }
        const qreal radius = marker.size / 2;
        // A failed marker is drawn as an outlined circle with a cross, in its colour or else the
        // text colour, and without a label.
        if (marker.failed) {
            const QColor ink = marker.color.isValid() ? marker.color : m_textColor;
            painter->setPen(QPen(ink, 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawEllipse(centre, radius - 1, radius - 1);
            const qreal arm = radius * 0.55;
            painter->drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
            painter->drawLine(centre + QPointF(-arm, arm), centre + QPointF(arm, -arm));
            continue;
        }
        // The outline takes the background colour to part overlapping dots, or white when the
        // background is transparent.
        painter->setPen(QPen(m_background.alpha() > 0 ? m_background : QColor(Qt::white), 1));
        painter->setBrush(marker.color);
        painter->drawEllipse(centre, radius, radius);
        if (!marker.text.isEmpty()) {
            // Label size follows the marker, at least 8 pixels; the copied font is changed for
            // each label.
            font.setPixelSize(std::max(8, int(marker.size / 3)));
            painter->setFont(font);
            painter->setPen(marker.textColor.isValid() ? marker.textColor : m_textColor);
            painter->drawText(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
                              Qt::AlignCenter, marker.text);
        }
    }
}
