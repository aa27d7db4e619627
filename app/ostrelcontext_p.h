#pragma once

#include "csvoptions.h"
#include "ostrelcontext.h"
#include "platewarning.h"
#include "update/deviceupdater.h"
#include "update/softwareupdatehandler.h"

#include <QCommandLineParser>
#include <QTranslator>

class OstrelContextPrivate
{
public:
    explicit OstrelContextPrivate(OstrelContext* q);

    static OstrelContextPrivate* get(OstrelContext* context) { return context->d; }

    // The UI state has no public setter: the shell moves it to Ready, the
    // headless start to Headless.
    void setUiState(OstrelContext::UiState state);

    void parseCli(const QStringList& arguments);
    void loadTranslations();
    void loadQtTranslations(const QLocale& locale);
    void decideFirstRun();
    void setCurrentTheme();

    OstrelContext* const q;
    QString version;
    QString hash;
    QSharedPointer<SoftwareUpdateHandler> updateHandler;
    QSharedPointer<PlateWarning> plateWarning;
    DeviceUpdater deviceUpdater;
    bool firstRun = false;
    bool headless = false;
    bool themeEditorEnabled = false;
    QCommandLineParser cli;
    OstrelContext::UiState uiState = OstrelContext::Loading;
    QTranslator translator;
    // Qt's own texts (file dialogs, standard buttons) in the same language.
    QTranslator qtTranslator;
    OstrelContext::Theme theme = OstrelContext::Dark;
    OstrelContext::CustomApplication customApplication = OstrelContext::None;
    bool autoUpdateCheck = false;
    QSharedPointer<CsvOptions> csvOptions;
    bool showOldFirmwareWarning = false;
    bool showBrokenFirmwareWarning = false;
    QString styleName;
};
