#pragma once

#include "connectionfront.h"
#include "servercredentials.h"
#include "serverinformation.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace grpc {
class Server;
class ServerContext;
class Service;
} // namespace grpc

namespace qel {
namespace sila {

class SilaService;
class TlsContext;

// A SiLA 2 server on gRPC: serves SiLAService and the registered features on
// one address. Features are registered before the server starts; their calls
// run on gRPC's own threads. Clients reach gRPC through a ConnectionFront on
// that address, which bounds the connections the packaged gRPC cannot.
class Server
{
public:
    Server(ServerInformation information, std::string silaServiceDefinition, std::string ip,
           std::string port);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // The service must outlive the server.
    void registerFeature(grpc::Service* service, const std::string& fullyQualifiedId,
                         const std::string& definition);

    // Called on a gRPC thread with each name SetServerName accepts. Before the
    // server starts only.
    void setNameListener(std::function<void(const std::string&)> listener);

    // Start serving with TLS or, for debugging on loopback only, without.
    // With a root CA in the credentials, clients must present a certificate
    // that it signed (mutual TLS).
    // Both return once the server listens and throw std::runtime_error when it cannot.
    void run(const ServerCredentials& credentials);
    void runInsecure();
    void shutdown();

    // The connection of this call carries the lock holder's calls: it keeps
    // its place however many others come. From a call's thread.
    void protectCaller(const grpc::ServerContext& context);
    // The lock is free: no connection is kept for it any more. From any thread.
    void unprotectCallers();

    bool isRunning() const { return m_server != nullptr; }
    // The port the server listens on (useful with port 0).
    int port() const { return m_boundPort; }
    const ServerInformation& information() const { return m_information; }

private:
    // Without `tls`, unencrypted.
    void start(std::shared_ptr<const TlsContext> tls);

    // The private folder of gRPC's socket, and those that killed runs left.
    static std::string makeBackendFolder();
    static void removeStaleBackends();
    void removeBackend();

    ServerInformation m_information;
    ConnectionFront m_front;
    // The private folder of gRPC's own socket behind the front.
    std::string m_backendFolder;
    // gRPC's socket, named while calls may still run.
    std::string m_backendSocket;
    std::string m_ip;
    std::string m_port;
    std::unique_ptr<SilaService> m_silaService;
    std::vector<grpc::Service*> m_services;
    std::unique_ptr<grpc::Server> m_server;
    int m_boundPort = 0;
};

} // namespace sila
} // namespace qel
