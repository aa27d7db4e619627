#pragma once

#include <QEventLoop>
#include <QImage>
#include <QObject>
#include <QTimer>

#include <chrono>

class QQuickItem;
class QSize;

namespace qel::report {

// Renders a Qt Quick item (a plot) into an image for a report. A grab needs the item in a
// shown window and a frame rendered by the scene graph; headless, or for a view that was
// never shown, no frame comes, so every wait here has a bound.
class ItemGrabber
{
public:
    static constexpr std::chrono::milliseconds DefaultTimeout{5000};

    // The item rendered at size pixels; a null image when there is no item, it is in no
    // window or its window is not shown, the size is empty, or no image came within timeout.
    // Runs a local event loop (without user input) while it waits. GUI thread.
    static QImage grab(QQuickItem* item, const QSize& size,
                       std::chrono::milliseconds timeout = DefaultTimeout);

    // Runs a local event loop, without user input, until sender emits signal, sender is
    // destroyed, or timeout has passed; true when the signal came.
    template<typename Sender, typename Signal>
    static bool waitForSignal(Sender* sender, Signal signal, std::chrono::milliseconds timeout);
};

template<typename Sender, typename Signal>
bool ItemGrabber::waitForSignal(Sender* sender, Signal signal, std::chrono::milliseconds timeout)
{
    QEventLoop loop;
    bool emitted = false;
    QObject::connect(sender, signal, &loop, [&loop, &emitted] {
        emitted = true;
        loop.quit();
    });
    QObject::connect(sender, &QObject::destroyed, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return emitted;
}

} // namespace qel::report
