#include "silaapiconnector.h"

#include "logging.h"

SilaApiConnector::SilaApiConnector(QSharedPointer<RemoteApi> api, Config config)
    : m_api(std::move(api))
    , m_config(std::move(config))
{
    qCWarning(LogCSila).noquote()
        << "SiLA 2 remote control is not available in this build; no server listens on"
        << m_config.ip + QLatin1Char(':') + m_config.port;
}

SilaApiConnector::~SilaApiConnector() = default;
