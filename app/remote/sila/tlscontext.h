#pragma once

struct ssl_ctx_st;

namespace qel {
namespace sila {

struct ServerCredentials;

// The server's side of TLS, ended in front of gRPC: the certificate (with any
// chain after it) and key of the credentials, TLS 1.2 or later, ALPN "h2" only
// (as gRPC demands of its clients). With a root CA in the credentials, a client
// must show a certificate it signed, or the handshake fails.
class TlsContext
{
public:
    // Throws std::runtime_error when the certificate, key or CA cannot be used.
    explicit TlsContext(const ServerCredentials& credentials);
    ~TlsContext();
    TlsContext(const TlsContext&) = delete;
    TlsContext& operator=(const TlsContext&) = delete;

    ssl_ctx_st* handle() const { return m_context; }

private:
    ssl_ctx_st* m_context = nullptr;
};

} // namespace sila
} // namespace qel
