/*
 * Stores an updater's status. setStatus logs every call but emits statusChanged only when the
 * value really changes.
 */
#include "abstractupdater.h"

#include <QDebug>

AbstractUpdater::AbstractUpdater(QObject* parent)
    : QObject(parent)
{
}

AbstractUpdater::~AbstractUpdater() = default;

void AbstractUpdater::setStatus(SoftwareUpdateHandler::UpdateStatus status)
{
    qDebug() << status;
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged(status);
}
