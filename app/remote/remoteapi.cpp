#include "remoteapi.h"

#include "workspacecontroller.h"

RemoteApi::RemoteApi(WorkspaceController* controller)
    : m_controller(controller)
{
}

RemoteApi::~RemoteApi() = default;

WorkspaceController* RemoteApi::controller() const
{
    return m_controller.data();
}
