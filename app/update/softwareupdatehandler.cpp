#include "softwareupdatehandler.h"

#include "abstractupdater.h"
#include "feedupdater.h"

SoftwareUpdateHandler::SoftwareUpdateHandler(QObject* parent)
    : SoftwareUpdateHandler(new FeedUpdater, parent)
{
}

SoftwareUpdateHandler::SoftwareUpdateHandler(AbstractUpdater* updater, QObject* parent)
    : QObject(parent)
    , m_updater(updater)
{
    connect(m_updater.get(), &AbstractUpdater::statusChanged, this, &SoftwareUpdateHandler::statusChanged);
}

SoftwareUpdateHandler::~SoftwareUpdateHandler() = default;

SoftwareUpdateHandler::UpdateStatus SoftwareUpdateHandler::status() const
{
    return m_updater->status();
}

AbstractUpdater* SoftwareUpdateHandler::updater() const
{
    return m_updater.get();
}

void SoftwareUpdateHandler::refresh(bool silent)
{
    m_updater->refresh(silent);
}

void SoftwareUpdateHandler::execute()
{
    m_updater->execute();
}
