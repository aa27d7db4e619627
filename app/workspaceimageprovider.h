#pragma once

#include <QPointer>
#include <QQuickImageProvider>

class WorkspaceController;

// Serves "image://workspace/<item uuid>/<id>" from the open workspace's image
// table. Owned by the QML engine; requests run on the main thread.
class WorkspaceImageProvider : public QQuickImageProvider
{
public:
    // The largest edge a request may ask for; larger requests are scaled down to it.
    static constexpr int MaximumEdge = 4096;

    explicit WorkspaceImageProvider(const WorkspaceController* controller);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    QPointer<const WorkspaceController> m_controller;
};
