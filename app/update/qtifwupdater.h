#pragma once

#include "abstractupdater.h"

#include <QPointer>
#include <QProcess>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// The updater of an installation made with an installer's maintenance tool:
// it checks that the update repository answers, lets the tool look for
// updates ("--checkupdates", exit code 0 when there is one) and, on Install,
// starts the tool detached in updater mode and quits. The program does not
// create it on Linux, where the feed updater serves.
class QtIfwUpdater : public AbstractUpdater
{
    Q_OBJECT

public:
    static constexpr char const* SettingsKey = "maintenanceRepositoryUrl";
    static constexpr char const* DefaultRepositoryUrl = "http://updates.zelvat.example/windows/Updates.xml";
    using Quitter = std::function<void()>;

    explicit QtIfwUpdater(QObject* parent = nullptr);
    ~QtIfwUpdater() override;

    // The repository's address: the one set here, else the settings' value,
    // else the default.
    QUrl repositoryUrl() const;
    void setRepositoryUrl(QUrl const& url);
    // The maintenance tool: the one set here, else the tool beside the
    // application's folder.
    QString toolPath() const;
    void setToolPath(QString const& path);
    // The installer's script of an update without questions.
    QString updateScriptPath() const;
    // How long the repository request and the tool's check may each take.
    void setRepositoryTimeout(int milliseconds);
    void setCheckTimeout(int milliseconds);
    // How the application is ended for the update (QCoreApplication::quit unless set).
    void setQuitter(Quitter quitter);

public slots:
    void refresh(bool silent) override;
    void execute() override;

private:
    void handleRepository(QNetworkReply* reply);
    void startCheck();
    void handleCheckFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void handleCheckError(QProcess::ProcessError error);

    QProcess m_process;
    // The manager of the repository request under way (one per check, with
    // its reply); null when none runs.
    QPointer<QNetworkAccessManager> m_manager;
    QPointer<QNetworkReply> m_reply;
    QUrl m_repositoryUrl;
    QString m_toolPath;
    int m_repositoryTimeout = 60000;
    int m_checkTimeout = 300000;
    QTimer m_checkBound;
    Quitter m_quitter;
};
