#pragma once

#include "persistence/persistencehandler.h"
#include "persistence/persistor.h"

#include <memory>

class PersistenceHandlerPrivate
{
public:
    explicit PersistenceHandlerPrivate(PersistenceHandler* handler, QUrl handlerUrl);

    // The backend for the URL, or null with the error text set.
    std::unique_ptr<Persistor> createBackend();
    // The URL as it may appear in the log: no user, password, query or fragment.
    QString loggableUrl() const;

    PersistenceHandler* const q;
    const QUrl url;
    QString error;
    std::unique_ptr<Persistor> backend;
};
