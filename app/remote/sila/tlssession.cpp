/*
 * Wraps one server-side OpenSSL connection on a socket. read and write turn SSL results into the
 * return values and errno of the system calls. m_wantsWrite records whether the last retry must
 * wait for the socket to become writable.
 */
#include "tlssession.h"

#include "tlscontext.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <stdexcept>

namespace qel {
namespace sila {

TlsSession::TlsSession(const TlsContext& context, int fd)
    : m_ssl(SSL_new(context.handle()))
{
    if (!m_ssl || SSL_set_fd(m_ssl, fd) != 1) {
        SSL_free(m_ssl);
        ERR_clear_error();
        throw std::runtime_error("Could not start a TLS session.");
    }
    // Server mode, so the handshake runs inside the first SSL_read or SSL_write.
    SSL_set_accept_state(m_ssl);
}

TlsSession::~TlsSession()
{
    SSL_free(m_ssl);
}

ssize_t TlsSession::read(char* data, std::size_t size)
{
    // Sizes over INT_MAX are clamped, because SSL_read takes an int.
    const int result = SSL_read(m_ssl, data, static_cast<int>(std::min<std::size_t>(size, INT_MAX)));
    if (result > 0) {
        m_wantsWrite = false;
        // As gRPC does, a client that did not agree on "h2" is not served.
        const unsigned char* protocol = nullptr;
        unsigned int length = 0;
        SSL_get0_alpn_selected(m_ssl, &protocol, &length);
        // Checked after every successful read; without a selected protocol, the received bytes are
        // dropped and the connection is reported as failed.
        if (length == 0) {
            errno = EPROTO;
            return -1;
        }
        return result;
    }
    return fail(result);
}

ssize_t TlsSession::write(const char* data, std::size_t size)
{
    const int result = SSL_write(m_ssl, data, static_cast<int>(std::min<std::size_t>(size, INT_MAX)));
    if (result > 0) {
        m_wantsWrite = false;
        return result;
    }
    return fail(result);
}

bool TlsSession::hasPending() const
{
    return SSL_pending(m_ssl) > 0;
}

ssize_t TlsSession::fail(int result)
{
    const int error = SSL_get_error(m_ssl, result);
    // Cleared so the next SSL call on this thread starts with an empty error queue.
    ERR_clear_error();
    // Set only for WANT_WRITE, so every other outcome clears it.
    m_wantsWrite = error == SSL_ERROR_WANT_WRITE;
    switch (error) {
    case SSL_ERROR_WANT_READ:
    case SSL_ERROR_WANT_WRITE:
        errno = EAGAIN;
        return -1;
    case SSL_ERROR_ZERO_RETURN:
        return 0;
    default:
        // A failed handshake (a missing or untrusted client certificate, no
        // "h2"), a broken record, or the socket gone.
        errno = EPROTO;
        return -1;
    }
}

} // namespace sila
} // namespace qel
