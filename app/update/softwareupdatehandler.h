#pragma once

#include <QObject>
#include <QString>

#include <memory>

class AbstractUpdater;

// Checks for newer versions of the application through the platform's updater
// and relays its status. On macOS that updater is the platform's update
// framework (not part of this build); elsewhere it is the feed updater, which
// reads an HTTPS feed and opens the download page.
class SoftwareUpdateHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(UpdateStatus status READ status NOTIFY statusChanged)
    // Why the last Install did not start, for the user; empty after a new check.
    Q_PROPERTY(QString installProblem READ installProblem NOTIFY installProblemChanged)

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
    // Takes the platform updater given (for another platform or a test).
    SoftwareUpdateHandler(AbstractUpdater* updater, QObject* parent);
    ~SoftwareUpdateHandler() override;

    UpdateStatus status() const;
    QString installProblem() const;
    AbstractUpdater* updater() const;

public slots:
    void refresh(bool silent);
    void refresh() { refresh(false); }
    void execute();

signals:
    void statusChanged(SoftwareUpdateHandler::UpdateStatus status);
    void installProblemChanged(const QString& problem);

private:
    void setInstallProblem(const QString& problem);

    std::unique_ptr<AbstractUpdater> m_updater;
    QString m_installProblem;
};
