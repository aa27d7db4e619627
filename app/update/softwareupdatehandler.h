#pragma once

#include <QObject>

// Checks for newer versions of the application. This build has no platform
// updater (the only one is the macOS framework bridge), so a check ends at once
// with "no update available" and installing does nothing.
class SoftwareUpdateHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(UpdateStatus status READ status NOTIFY statusChanged)

public:
    enum UpdateStatus
    {
        NoUpdateAvailable = 0,
        UpdateAvailable = 1,
        CheckInProgress = 2,
        Error = 3,
    };
    Q_ENUM(UpdateStatus)

    explicit SoftwareUpdateHandler(QObject* parent = nullptr);
    ~SoftwareUpdateHandler() override;

    UpdateStatus status() const;

public slots:
    void refresh(bool silent);
    void refresh() { refresh(false); }
    void execute();

signals:
    void statusChanged(SoftwareUpdateHandler::UpdateStatus status);

private:
    void setStatus(UpdateStatus status);

    UpdateStatus m_status = NoUpdateAvailable;
};
