#include "softwareupdatehandler.h"

#include "logging.h"

SoftwareUpdateHandler::SoftwareUpdateHandler(QObject* parent)
    : QObject(parent)
{
}

SoftwareUpdateHandler::~SoftwareUpdateHandler() = default;

SoftwareUpdateHandler::UpdateStatus SoftwareUpdateHandler::status() const
{
    return m_status;
}

void SoftwareUpdateHandler::refresh(bool silent)
{
    qCInfo(LogCApp) << "Software update check requested, silent:" << silent
                    << "- no updater on this platform, nothing to check.";
    setStatus(NoUpdateAvailable);
}

void SoftwareUpdateHandler::execute()
{
    qCInfo(LogCApp) << "Software update installation requested - no updater on this platform.";
}

void SoftwareUpdateHandler::setStatus(UpdateStatus status)
{
    if (m_status == status) {
        return;
    }
    m_status = status;
    emit statusChanged(status);
}
