/*
 * Renders a Qt Quick item into an image: it checks the item and its window, starts an asynchronous
 * grab, and waits a bounded time for the result.
 */
#include "report/itemgrabber.h"

#include "logging.h"

#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSharedPointer>

namespace qel::report {

QImage ItemGrabber::grab(QQuickItem* item, const QSize& size, std::chrono::milliseconds timeout)
{
    // A null item or an empty size, such as 0 by 300 pixels, gives a null image without touching
    // any window.
    if (!item || size.isEmpty()) {
        return QImage();
    }
    if (!item->window() || !item->window()->isVisible()) {
        qCWarning(LogCApp) << "The item" << item
                           << "is not shown in a window; it cannot be rendered for the report.";
        return QImage();
    }
    const QSharedPointer<QQuickItemGrabResult> result = item->grabToImage(size);
    // A null result means the grab could not even be started.
    if (!result) {
        qCWarning(LogCApp) << "The item" << item << "could not be rendered for the report.";
        return QImage();
    }
    // The result may be ready before the wait begins when the grab was served at once.
    if (!result->image().isNull()) {
        return result->image();
    }
    // A timeout, or the result being destroyed, drops the grab and returns a null image.
    if (!waitForSignal(result.data(), &QQuickItemGrabResult::ready, timeout)) {
        qCWarning(LogCApp) << "Rendering the item" << item << "for the report took longer than"
                           << timeout.count() << "ms; it is left out.";
        return QImage();
    }
    return result->image();
}

} // namespace qel::report
