#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include "csvoptions.h"
#include "platewarning.h"
#include "update/deviceupdater.h"
#include "update/softwareupdatehandler.h"

class QCommandLineParser;
class QLocale;
class OstrelContextPrivate;

// The application-wide context: identity, the processed command line, the
// preferences of the settings store, the UI state and the service objects that
// QML reaches as "K". One instance lives for the whole process (instance()).
class OstrelContext : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString driverVersion READ driverVersion CONSTANT)
    Q_PROPERTY(QString hash READ hash CONSTANT)
    Q_PROPERTY(SoftwareUpdateHandler* updateHandler READ updateHandler_raw CONSTANT)
    Q_PROPERTY(bool firstRun READ isFirstRun CONSTANT)
    Q_PROPERTY(bool preview READ isPreview CONSTANT)
    Q_PROPERTY(UiState uiState READ uiState NOTIFY uiStateChanged)
    Q_PROPERTY(PlateWarning* plateWarning READ plateWarning_raw CONSTANT)
    Q_PROPERTY(QString fileExtensionProtocol READ fileExtensionProtocol CONSTANT)
    Q_PROPERTY(QString fileExtensionAssay READ fileExtensionAssay CONSTANT)
    Q_PROPERTY(Theme theme READ theme WRITE setTheme NOTIFY themeChanged)
    Q_PROPERTY(CustomApplication customApplication READ customApplication WRITE setCustomApplication NOTIFY
                   customApplicationChanged)
    Q_PROPERTY(
        bool autoUpdateCheck READ autoUpdateCheck WRITE setAutoUpdateCheck NOTIFY autoUpdateCheckChanged)
    Q_PROPERTY(CsvOptions* csvOptions READ csvOptions_raw CONSTANT)
    Q_PROPERTY(DeviceUpdater* deviceUpdater READ deviceUpdater CONSTANT)
    Q_PROPERTY(bool showOldFirmwareWarning READ showOldFirmwareWarning WRITE setShowOldFirmwareWarning NOTIFY
                   showOldFirmwareWarningChanged)
    Q_PROPERTY(bool showBrokenFirmwareWarning READ showBrokenFirmwareWarning WRITE
                   setShowBrokenFirmwareWarning NOTIFY showBrokenFirmwareWarningChanged)
    Q_PROPERTY(QString styleName READ styleName NOTIFY styleNameChanged)

public:
    enum UiState : int
    {
        Loading = 0,
        Ready = 1,
        Headless = 2,
    };
    Q_ENUM(UiState)

    enum Theme : int
    {
        Light = 0,
        Dark = 1,
    };
    Q_ENUM(Theme)

    enum CustomApplication : int
    {
        None = 0,
        ArdwinPellam = 1,
        Quillon = 2,
    };
    Q_ENUM(CustomApplication)

    // The process-wide context, made on the first call from the application's
    // command line. Needs the application object, and goes with it: made once,
    // it is null before the application exists and after the context is gone,
    // so code that runs that late (a workflow released with the application's
    // last events) must expect no context.
    static OstrelContext* instance();

    // Builds a context from the given command line (the first element is the
    // program). instance() uses this; tests make short-lived contexts with it.
    // Help, version and command-line errors end the process.
    explicit OstrelContext(const QStringList& arguments, QObject* parent = nullptr);
    ~OstrelContext() override;

    QString version() const;
    QString hash() const;
    QString driverVersion() const;

    QCommandLineParser* cli() const;
    bool isFirstRun() const;
    bool isPreview() const;
    bool isHeadless() const;
    bool isThemeEditorEnabled() const;

    UiState uiState() const;

    Theme theme() const;
    CustomApplication customApplication() const;
    bool autoUpdateCheck() const;
    void setAutoUpdateCheck(bool autoUpdateCheck);
    bool showOldFirmwareWarning() const;
    void setShowOldFirmwareWarning(bool show);
    bool showBrokenFirmwareWarning() const;
    void setShowBrokenFirmwareWarning(bool show);
    QString styleName() const;

    QSharedPointer<SoftwareUpdateHandler> updateHandler() const;
    SoftwareUpdateHandler* updateHandler_raw() const;
    QSharedPointer<PlateWarning> plateWarning() const;
    PlateWarning* plateWarning_raw() const;
    DeviceUpdater* deviceUpdater() const;
    CsvOptions* csvOptions() const;
    CsvOptions* csvOptions_raw() const { return csvOptions(); }

    QString fileExtensionProtocol() const;
    QString fileExtensionAssay() const;

public slots:
    void finishUiStartup();
    void concludeFirstRun();
    void setLocaleForNextAppStart(const QLocale& locale);
    void setTheme(OstrelContext::Theme theme);
    void setCustomApplication(OstrelContext::CustomApplication customApplication);

signals:
    void uiStateChanged(OstrelContext::UiState uiState);
    void themeChanged();
    void customApplicationChanged();
    void autoUpdateCheckChanged();
    void showOldFirmwareWarningChanged();
    void showBrokenFirmwareWarningChanged();
    void styleNameChanged();

private:
    friend class OstrelContextPrivate;
    OstrelContextPrivate* const d;
};
