#pragma once

#include <string>

namespace qel {
namespace sila {

// PEM texts for a TLS server. The key stays in memory only: nothing in this
// layer writes or logs it.
struct ServerCredentials
{
    std::string rootCa;
    std::string certificate;
    std::string key;

    // An untrusted certificate as SiLA 2 asks for it: CN "SiLA2", the server
    // uuid in extension 1.3.6.1.4.1.58583, the bind address in the subject's
    // alternative names (bound to every interface: the host's addresses and
    // its host name). Throws std::runtime_error when OpenSSL fails.
    static ServerCredentials selfSigned(const std::string& serverUuid, const std::string& ip);

    // SHA-256 fingerprint of the certificate, hex pairs joined by ':' (empty on failure).
    static std::string fingerprint(const std::string& certificatePem);
};

} // namespace sila
} // namespace qel
