/*
 * Owns one platform updater and relays it: its statusChanged is forwarded as the handler's own,
 * its executeFailed text becomes installProblem, and refresh and execute are passed through,
 * refresh after clearing the last install problem.
 */
#include "softwareupdatehandler.h"

#include "abstractupdater.h"
#include "feedupdater.h"

// The feed updater is made without a parent; the unique_ptr alone deletes it with the handler.
SoftwareUpdateHandler::SoftwareUpdateHandler(QObject* parent)
    : SoftwareUpdateHandler(new FeedUpdater, parent)
{
}

SoftwareUpdateHandler::SoftwareUpdateHandler(AbstractUpdater* updater, QObject* parent)
    : QObject(parent)
    , m_updater(updater)
{
    connect(m_updater.get(), &AbstractUpdater::statusChanged, this, &SoftwareUpdateHandler::statusChanged);
    connect(m_updater.get(), &AbstractUpdater::executeFailed, this,
            &SoftwareUpdateHandler::setInstallProblem);
}

// Defined here, where AbstractUpdater is a complete type, because the unique_ptr's deleter needs
// it.
SoftwareUpdateHandler::~SoftwareUpdateHandler() = default;

SoftwareUpdateHandler::UpdateStatus SoftwareUpdateHandler::status() const
{
    return m_updater->status();
}

AbstractUpdater* SoftwareUpdateHandler::updater() const
{
    return m_updater.get();
}

QString SoftwareUpdateHandler::installProblem() const
{
    return m_installProblem;
}

void SoftwareUpdateHandler::setInstallProblem(const QString& problem)
{
    // Equal text emits nothing, so a refresh that follows no failed Install sends no
    // installProblemChanged.
    if (m_installProblem == problem) {
        return;
    }
    m_installProblem = problem;
    emit installProblemChanged(problem);
}

void SoftwareUpdateHandler::refresh(bool silent)
{
    setInstallProblem(QString());
    m_updater->refresh(silent);
}

void SoftwareUpdateHandler::execute()
{
    m_updater->execute();
}
