/*
 * Builds one OpenSSL server context from PEM credentials. Protocol limits and modes come first,
 * then the leaf certificate and any chain after it from the same text, then the private key,
 * checked against that certificate. When a root CA is given, a trust store and mandatory client
 * certificates follow, and ALPN is narrowed to h2 by selectHttp2. If any step fails, the
 * constructor frees the context itself, because a destructor does not run when a constructor
 * throws.
 */
#include "tlscontext.h"

#include "servercredentials.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace qel {
namespace sila {

namespace {
// The ALPN protocol name, without its length prefix.
constexpr unsigned char Http2[] = {'h', '2'};

struct BioFree
{
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using Bio = std::unique_ptr<BIO, BioFree>;

// A read-only memory BIO over the string's own bytes rather than a copy, so pem must outlive the
// returned Bio. A null Bio means the allocation failed.
Bio memory(const std::string& pem)
{
    return Bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
}

// Clears OpenSSL's per-thread error queue before throwing, so stale errors do not surface in a
// later, unrelated OpenSSL call on this thread.
void check(bool ok, const char* what)
{
    if (!ok) {
        ERR_clear_error();
        throw std::runtime_error(std::string("Could not use the server's ") + what + ".");
    }
}

// Only HTTP/2 is spoken behind the front; a client that offers something else
// is refused at the handshake.
int selectHttp2(SSL*, const unsigned char** out, unsigned char* outLength, const unsigned char* in,
                unsigned int inLength, void*)
{
    // The client's list is a run of length-prefixed entries, e.g. "\x08http/1.1\x02h2". At i=0 the
    // length is 8 and there is no match, so i moves to 9. There the length is 2 and the bytes
    // match, so out points into the client's own buffer. A list without h2 ends the loop and the
    // handshake gets a fatal alert.
    for (unsigned int i = 0; i < inLength;) {
        const unsigned int length = in[i];
        // An entry whose length runs past the end of the list stops the scan, which leads to the
        // fatal alert.
        if (i + 1 + length > inLength) {
            break;
        }
        if (length == sizeof(Http2) && std::memcmp(in + i + 1, Http2, sizeof(Http2)) == 0) {
            *out = in + i + 1;
            *outLength = static_cast<unsigned char>(length);
            return SSL_TLSEXT_ERR_OK;
        }
        i += 1 + length;
    }
    return SSL_TLSEXT_ERR_ALERT_FATAL;
}

// An encrypted key is refused at once: the server starts unattended and must
// never wait on a terminal for a pass phrase.
int noPassPhrase(char*, int, int, void*)
{
    // Returning -1 makes the PEM read fail instead of prompting.
    return -1;
}

// Sessions are resumed only by the server that made them; with client
// certificates, OpenSSL refuses to resume without this.
constexpr unsigned char SessionContext[] = {'q', 'e', 'l', '-', 's', 'i', 'l', 'a'};
} // namespace

TlsContext::TlsContext(const ServerCredentials& credentials)
    : m_context(SSL_CTX_new(TLS_server_method()))
{
    try {
        check(m_context != nullptr, "TLS context");
        // Older protocol versions are refused at the handshake.
        check(SSL_CTX_set_min_proto_version(m_context, TLS1_2_VERSION) == 1, "TLS versions");
        // Renegotiation would let a client make the server redo handshakes at will.
        SSL_CTX_set_options(m_context, SSL_OP_NO_RENEGOTIATION | SSL_OP_CIPHER_SERVER_PREFERENCE);
        // Also becomes the default for PEM reads made through this context, beyond the reads
        // below, which pass the callback themselves.
        SSL_CTX_set_default_passwd_cb(m_context, noPassPhrase);
        check(SSL_CTX_set_session_id_context(m_context, SessionContext, sizeof(SessionContext)) == 1,
              "TLS session context");
        // With partial writes, SSL_write returns once some records are sent. With a moving buffer,
        // a write retried after WANT_WRITE may come from a different address. Releasing buffers
        // frees idle read and write buffers for each connection.
        SSL_CTX_set_mode(m_context, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER |
                                        SSL_MODE_RELEASE_BUFFERS);

        Bio certificates = memory(credentials.certificate);
        X509* leaf =
            certificates ? PEM_read_bio_X509(certificates.get(), nullptr, noPassPhrase, nullptr) : nullptr;
        // SSL_CTX_use_certificate takes its own reference, so the local copy is freed whether or
        // not it was used; X509_free accepts null.
        const bool used = leaf && SSL_CTX_use_certificate(m_context, leaf) == 1;
        X509_free(leaf);
        check(used, "certificate");
        // Intermediate certificates after the server's own go out with it.
        while (X509* chain = PEM_read_bio_X509(certificates.get(), nullptr, noPassPhrase, nullptr)) {
            // add0 hands ownership to the context only on success, so a rejected certificate is
            // freed here.
            const bool added = SSL_CTX_add0_chain_cert(m_context, chain) == 1;
            if (!added) {
                X509_free(chain);
            }
            check(added, "certificate chain");
        }
        // Reading past the last certificate leaves an end-of-input error on the queue, which is
        // not a failure.
        ERR_clear_error();

        Bio keyText = memory(credentials.key);
        EVP_PKEY* key =
            keyText ? PEM_read_bio_PrivateKey(keyText.get(), nullptr, noPassPhrase, nullptr) : nullptr;
        const bool keyUsed = key && SSL_CTX_use_PrivateKey(m_context, key) == 1;
        EVP_PKEY_free(key);
        // Also refuses a key that does not match the certificate.
        check(keyUsed && SSL_CTX_check_private_key(m_context) == 1, "private key");

        if (!credentials.rootCa.empty()) {
            Bio authorities = memory(credentials.rootCa);
            X509_STORE* store = SSL_CTX_get_cert_store(m_context);
            // The CAs' subject names, to be sent to clients; ownership passes to the context at
            // SSL_CTX_set_client_CA_list.
            STACK_OF(X509_NAME)* names = sk_X509_NAME_new_null();
            int count = 0;
            while (X509* authority = PEM_read_bio_X509(authorities.get(), nullptr, noPassPhrase, nullptr)) {
                const bool added = X509_STORE_add_cert(store, authority) == 1;
                // If the name list could not be allocated, the CAs still go into the store, just
                // without names to announce.
                if (names) {
                    X509_NAME* name = X509_NAME_dup(X509_get_subject_name(authority));
                    if (name && sk_X509_NAME_push(names, name) <= 0) {
                        X509_NAME_free(name);
                    }
                }
                X509_free(authority);
                // The name list is freed before check throws, since the context does not own it
                // yet.
                if (!added) {
                    sk_X509_NAME_pop_free(names, X509_NAME_free);
                }
                check(added, "root CA");
                ++count;
            }
            ERR_clear_error();
            // A CA text with no readable certificate is refused, so client verification never runs
            // against an empty store.
            if (count == 0) {
                sk_X509_NAME_pop_free(names, X509_NAME_free);
            }
            check(count > 0, "root CA");
            // Clients learn which CA their certificate must come from.
            SSL_CTX_set_client_CA_list(m_context, names);
            // With no callback, OpenSSL's own chain verification against the store decides, and a
            // client without a certificate fails the handshake.
            SSL_CTX_set_verify(m_context, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
        }
        // Installed whether or not a CA was given.
        SSL_CTX_set_alpn_select_cb(m_context, selectHttp2, nullptr);
    } catch (...) {
        SSL_CTX_free(m_context);
        throw;
    }
}

TlsContext::~TlsContext()
{
    SSL_CTX_free(m_context);
}

} // namespace sila
} // namespace qel
