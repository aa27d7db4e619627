#pragma once

#include "softwareupdatehandler.h"

#include <QObject>

// A platform's way of finding and installing newer versions of the
// application. The status moves only through setStatus.
class AbstractUpdater : public QObject
{
    Q_OBJECT
    Q_PROPERTY(SoftwareUpdateHandler::UpdateStatus status READ status NOTIFY statusChanged)

public:
    explicit AbstractUpdater(QObject* parent = nullptr);
    ~AbstractUpdater() override;

    SoftwareUpdateHandler::UpdateStatus status() const { return m_status; }

public slots:
    // A silent check runs in the background; the other one may ask the user.
    virtual void refresh(bool silent) = 0;
    void refresh() { refresh(false); }
    virtual void execute() = 0;
    void setStatus(SoftwareUpdateHandler::UpdateStatus status);

signals:
    void statusChanged(SoftwareUpdateHandler::UpdateStatus status);
    // execute() could not start the installation: the user's text why, translated.
    void executeFailed(const QString& reason);

private:
    SoftwareUpdateHandler::UpdateStatus m_status = SoftwareUpdateHandler::NoUpdateAvailable;
};
