#pragma once

#include <QObject>
#include <QPointer>

class WorkspaceController;

// The thread-safe facade through which remote control drives the application.
// This build has no remote-control server, so the facade only keeps its
// controller.
class RemoteApi : public QObject
{
    Q_OBJECT

public:
    explicit RemoteApi(WorkspaceController* controller);
    ~RemoteApi() override;

    WorkspaceController* controller() const;

private:
    QPointer<WorkspaceController> m_controller;
};
