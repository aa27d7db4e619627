#include "server.h"

#include "silaservice.h"
#include "tlscontext.h"

#include <grpcpp/resource_quota.h>
#include <grpcpp/security/server_credentials.h>
#include <grpcpp/server.h>
#include <grpcpp/server_builder.h>
#include <grpcpp/server_context.h>

#include <QDir>

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace qel {
namespace sila {

namespace {
// Running calls get this long to finish when the server shuts down.
constexpr std::chrono::seconds ShutdownGrace(2);

// What one client can make the server hold. A robot uses one connection with
// a few calls at a time; these leave it ample room.
constexpr int MaximalStreamsPerConnection = 32;
// Call metadata carries at most a lock identifier (1 KiB, base64 in the header).
constexpr int MaximalMetadataBytes = 16 * 1024;
// A connection that has not finished its TLS handshake (in the front) or its
// HTTP/2 preface by then is closed, so stalled handshakes cannot hold
// descriptors for long.
constexpr int HandshakeTimeoutMs = 10 * 1000;
// A connection without calls is closed after this; clients reconnect at once.
constexpr int MaximalIdleMs = 2 * 60 * 1000;
// Peers that vanished without closing are found by pings.
constexpr int KeepaliveMs = 60 * 1000;
constexpr int KeepaliveTimeoutMs = 20 * 1000;
// Threads for calls: past that, gRPC refuses new calls with RESOURCE_EXHAUSTED
// instead of starting more threads.
constexpr int MaximalCallThreads = 64;
constexpr std::size_t MaximalTransportMemory = 128u << 20;
constexpr const char* BackendPrefix = "qel-sila-";
constexpr const char* BackendSocket = "/grpc.sock";

// Where the folders of gRPC's socket go: the temporary location (TMPDIR), or
// /tmp when a socket path there would be too long for the system.
std::string backendBase()
{
    const std::string base = QDir::tempPath().toStdString();
    const std::size_t longest =
        base.size() + std::strlen("/qel-sila-4294967295-XXXXXX") + std::strlen(BackendSocket);
    return longest < sizeof(sockaddr_un::sun_path) ? base : std::string("/tmp");
}
} // namespace

Server::Server(ServerInformation information, std::string silaServiceDefinition, std::string ip,
               std::string port)
    : m_information(std::move(information))
    , m_ip(std::move(ip))
    , m_port(std::move(port))
    , m_silaService(std::make_unique<SilaService>(m_information, std::move(silaServiceDefinition)))
{
}

Server::~Server()
{
    shutdown();
}

void Server::registerFeature(grpc::Service* service, const std::string& fullyQualifiedId,
                             const std::string& definition)
{
    m_services.push_back(service);
    m_silaService->addFeature(fullyQualifiedId, definition);
}

void Server::run(const ServerCredentials& credentials)
{
    // TLS ends in the front, which can then hold encrypted clients to the
    // same HTTP/2 bounds as plain ones. With a root CA the front has already
    // refused any client without a certificate it signed; nothing here reads
    // the peer's certificate from gRPC, which sees a plain local connection.
    start(std::make_shared<const TlsContext>(credentials));
}

void Server::protectCaller(const grpc::ServerContext& context)
{
    if (const auto connection = ConnectionFront::connectionOf(m_backendSocket, context.peer())) {
        m_front.protect(*connection);
    }
}

void Server::unprotectCallers()
{
    m_front.unprotectAll();
}

void Server::setNameListener(std::function<void(const std::string&)> listener)
{
    m_silaService->setNameListener(std::move(listener));
}

void Server::runInsecure()
{
    start(nullptr);
}

void Server::start(std::shared_ptr<const TlsContext> tls)
{
    if (m_server) {
        throw std::runtime_error("The server already runs.");
    }
    grpc::ServerBuilder builder;
    builder.AddChannelArgument(GRPC_ARG_MAX_CONCURRENT_STREAMS, MaximalStreamsPerConnection);
    builder.AddChannelArgument(GRPC_ARG_MAX_METADATA_SIZE, MaximalMetadataBytes);
    builder.AddChannelArgument(GRPC_ARG_SERVER_HANDSHAKE_TIMEOUT_MS, HandshakeTimeoutMs);
    builder.AddChannelArgument(GRPC_ARG_MAX_CONNECTION_IDLE_MS, MaximalIdleMs);
    builder.AddChannelArgument(GRPC_ARG_KEEPALIVE_TIME_MS, KeepaliveMs);
    builder.AddChannelArgument(GRPC_ARG_KEEPALIVE_TIMEOUT_MS, KeepaliveTimeoutMs);
    grpc::ResourceQuota quota("sila-server");
    quota.SetMaxThreads(MaximalCallThreads);
    quota.Resize(MaximalTransportMemory);
    builder.SetResourceQuota(quota);
    // gRPC listens on a socket in a folder only this user can enter; the
    // front takes the public address.
    removeStaleBackends();
    m_backendFolder = makeBackendFolder();
    const std::string backend = m_backendFolder + BackendSocket;
    m_backendSocket = backend;
    int selected = 0;
    builder.AddListeningPort("unix:" + backend, grpc::InsecureServerCredentials(), &selected);
    builder.RegisterService(m_silaService.get());
    for (grpc::Service* service : m_services) {
        builder.RegisterService(service);
    }
    std::unique_ptr<grpc::Server> server = builder.BuildAndStart();
    if (!server || selected == 0) {
        if (server) {
            server->Shutdown();
        }
        removeBackend();
        throw std::runtime_error("Could not listen on " + m_ip + ":" + m_port + ".");
    }
    try {
        ConnectionFront::Limits limits;
        limits.handshakeTimeout = std::chrono::milliseconds(HandshakeTimeoutMs);
        limits.http2.maximalOpenStreams = MaximalStreamsPerConnection;
        m_front.start(m_ip, m_port, backend, limits, std::move(tls));
    } catch (const std::runtime_error&) {
        server->Shutdown();
        server->Wait();
        removeBackend();
        throw;
    }
    m_server = std::move(server);
    m_boundPort = m_front.port();
}

std::string Server::makeBackendFolder()
{
    // Named after this process, so that a later run can tell a folder left by
    // a killed one.
    std::string pattern = backendBase() + "/" + BackendPrefix + std::to_string(::getpid()) + "-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("Could not create the server's private folder.");
    }
    return pattern;
}

void Server::removeStaleBackends()
{
    const std::string base = backendBase();
    DIR* folder = ::opendir(base.c_str());
    if (!folder) {
        return;
    }
    const std::string prefix = BackendPrefix;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        // "qel-sila-<pid>-XXXXXX"; folders of another naming are left alone.
        const std::string rest = name.substr(prefix.size());
        const std::size_t dash = rest.find('-');
        if (dash == 0 || dash == std::string::npos || dash > 10 ||
            rest.find_first_not_of("0123456789") != dash) {
            continue;
        }
        const long pid = std::stol(rest.substr(0, dash));
        const std::string path = base + "/" + name;
        struct stat status
        {
        };
        if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) ||
            ::lstat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid()) {
            continue;
        }
        std::remove((path + BackendSocket).c_str());
        ::rmdir(path.c_str());
    }
    ::closedir(folder);
}

void Server::removeBackend()
{
    if (!m_backendFolder.empty()) {
        std::remove((m_backendFolder + BackendSocket).c_str());
        ::rmdir(m_backendFolder.c_str());
        m_backendFolder.clear();
    }
}

void Server::shutdown()
{
    m_front.stop();
    if (m_server) {
        m_server->Shutdown(std::chrono::system_clock::now() + ShutdownGrace);
        m_server->Wait();
        m_server.reset();
    }
    removeBackend();
}

} // namespace sila
} // namespace qel
