#pragma once

#include "devices/qeldevices_export.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QTranslator>

#include <memory>

namespace qel::devices {

// Installs the library's and every plug-in's translation catalogues (under
// ":/qel/devices") into the application for the default locale, and again
// whenever the application sees a locale change to another default locale.
// Created by init() with the application object as parent. Main thread only.
class QELDEVICES_EXPORT LanguageWatcher : public QObject
{
public:
    explicit LanguageWatcher(QObject* parent);
    ~LanguageWatcher() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    void reloadTranslations();

private:
    QLocale m_locale = QLocale::c();
    QTranslator m_common;
    QList<std::shared_ptr<QTranslator>> m_pluginTranslators;
};

} // namespace qel::devices
