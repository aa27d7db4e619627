/*
 * Serves images from the controller's open workspace to QML by id, answering with a null image
 * when the controller or its workspace is gone, and scales to a requested size capped at
 * MaximumEdge per side.
 */
#include "workspaceimageprovider.h"

#include "workspacecontroller.h"

#include <algorithm>

WorkspaceImageProvider::WorkspaceImageProvider(const WorkspaceController* controller)
    : QQuickImageProvider(QQuickImageProvider::Image)
    , m_controller(controller)
{
}

QImage WorkspaceImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    if (!m_controller || !m_controller->workspace()) {
        return QImage();
    }
    QImage image = m_controller->workspace()->image(id);
    if (size) {
        *size = image.size();
    }
    // A negative side means no size was asked for; scaling ignores the aspect ratio.
    if (requestedSize.width() >= 0 && requestedSize.height() >= 0 && !image.isNull()) {
        // A request comes from QML and may name any size: keep it within bounds.
        const QSize bounded(std::min(requestedSize.width(), MaximumEdge),
                            std::min(requestedSize.height(), MaximumEdge));
        image = image.scaled(bounded, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    return image;
}
