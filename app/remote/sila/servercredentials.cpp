/*
 * Builds the TLS identity that SiLA 2 expects from a server that has no issued certificate, and
 * computes the fingerprint that clients use to recognise it. selfSigned creates a P-256 key and a
 * version 3 certificate whose subject and issuer are the same name. It adds the CA, key usage,
 * alternative name and uuid extensions, signs the certificate, and returns both certificate and
 * key as PEM text. Smart pointers with OpenSSL free functions release every object when an OpenSSL
 * call fails and checkMade throws.
 */
#include "servercredentials.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QStringList>

#include <openssl/bio.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace qel {
namespace sila {

namespace {
// The SiLA 2 private enterprise arc that carries the server uuid.
constexpr const char* UuidExtensionOid = "1.3.6.1.4.1.58583";
// Ten years of 365 days, counted from the moment of signing.
constexpr long ValiditySeconds = 10L * 365 * 24 * 3600;

// Makes an OpenSSL free function a deleter type, so the unique_ptr aliases below carry no function
// pointer.
template<typename T, void (*Free)(T*)>
struct Deleter
{
    void operator()(T* p) const { Free(p); }
};
using PKey = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using BioChain = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;
using Ext = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION, X509_EXTENSION_free>>;
using Octets = std::unique_ptr<ASN1_OCTET_STRING, Deleter<ASN1_OCTET_STRING, ASN1_OCTET_STRING_free>>;
using Object = std::unique_ptr<ASN1_OBJECT, Deleter<ASN1_OBJECT, ASN1_OBJECT_free>>;

// Turns any failed OpenSSL step into std::runtime_error, so selfSigned either returns complete
// credentials or throws.
void checkMade(bool ok, const char* what)
{
    if (!ok) {
        throw std::runtime_error(std::string("Could not make the self-signed certificate: ") + what);
    }
}

void addExtension(X509* cert, int nid, const std::string& value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Uses the certificate as both issuer and subject, as a self-signed certificate needs, with no
    // configuration database.
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    // Parses a value in OpenSSL's configuration syntax, such as "critical,CA:TRUE". X509_add_ext
    // stores a copy, so the local extension is freed when this function returns.
    Ext extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str()));
    checkMade(extension && X509_add_ext(cert, extension.get(), -1) == 1, "extension");
}

// The names a client may reach the server by. A server bound to every
// interface is reached by any of the host's addresses and by its host name.
std::string alternativeNames(const std::string& ip)
{
    const QHostAddress bound(QString::fromStdString(ip));
    QStringList names;
    if (bound == QHostAddress::AnyIPv4 || bound == QHostAddress::AnyIPv6 || bound == QHostAddress::Any) {
        for (QHostAddress address : QNetworkInterface::allAddresses()) {
            // Drops an IPv6 scope such as "%eth0", which an IP entry cannot hold.
            address.setScopeId(QString());
            names.append(QStringLiteral("IP:") + address.toString());
        }
        const QString host = QHostInfo::localHostName();
        static const QRegularExpression hostName(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$"));
        // Allows only letters, digits, dots and hyphens, with no dot or hyphen at either end.
        // "localhost" is skipped here because it is appended in every case.
        if (hostName.match(host).hasMatch() && host != QLatin1String("localhost")) {
            names.append(QStringLiteral("DNS:") + host);
        }
    } else {
        names.append(QStringLiteral("IP:") + QString::fromStdString(ip));
    }
    names.append(QStringLiteral("DNS:localhost"));
    // Drops repeats, for example an address that two interfaces report.
    names.removeDuplicates();
    return names.join(QLatin1Char(',')).toStdString();
}

std::string text(BIO* bio)
{
    char* data = nullptr;
    // Memory BIO data is not NUL-terminated, so the returned length bounds the copy.
    const long size = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<size_t>(size));
}
} // namespace

ServerCredentials ServerCredentials::selfSigned(const std::string& serverUuid, const std::string& ip)
{
    PKey key(EVP_EC_gen("P-256"));
    checkMade(key != nullptr, "key");

    Cert cert(X509_new());
    checkMade(cert != nullptr, "certificate");
    // The value 2 selects X.509 version 3, which extensions require.
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    checkMade(RAND_bytes(serial, sizeof serial) == 1, "serial");
    // Clearing the top bit keeps the DER serial positive.
    serial[0] &= 0x7f;
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    checkMade(number && BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert.get())), "serial");
    BN_free(number);
    // The certificate is valid from an hour before now.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), ValiditySeconds);
    checkMade(X509_set_pubkey(cert.get(), key.get()) == 1, "public key");

    X509_NAME* name = X509_get_subject_name(cert.get());
    checkMade(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                         reinterpret_cast<const unsigned char*>("SiLA2"), -1, -1, 0) == 1,
              "subject");
    checkMade(X509_set_issuer_name(cert.get(), name) == 1, "issuer");

    // Marked as a CA with keyCertSign, so a client can use this certificate as its own trust root.
    addExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign");
    addExtension(cert.get(), NID_subject_alt_name, alternativeNames(ip));

    // The uuid goes in as its plain text, which is what SiLA clients read back.
    Object oid(OBJ_txt2obj(UuidExtensionOid, 1));
    Octets octets(ASN1_OCTET_STRING_new());
    checkMade(oid && octets &&
                  ASN1_OCTET_STRING_set(octets.get(),
                                        reinterpret_cast<const unsigned char*>(serverUuid.data()),
                                        static_cast<int>(serverUuid.size())) == 1,
              "uuid extension");
    Ext uuidExtension(X509_EXTENSION_create_by_OBJ(nullptr, oid.get(), 0, octets.get()));
    checkMade(uuidExtension && X509_add_ext(cert.get(), uuidExtension.get(), -1) == 1, "uuid extension");

    // Signing comes after every extension, because the signature covers them; a change made later
    // would invalidate it.
    checkMade(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "signature");

    BioChain certBio(BIO_new(BIO_s_mem()));
    BioChain keyBio(BIO_new(BIO_s_mem()));
    // Writes the key without a cipher or passphrase.
    checkMade(certBio && keyBio && PEM_write_bio_X509(certBio.get(), cert.get()) == 1 &&
                  PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) ==
                      1,
              "PEM");
    ServerCredentials credentials;
    credentials.certificate = text(certBio.get());
    credentials.key = text(keyBio.get());
    return credentials;
}

std::string ServerCredentials::fingerprint(const std::string& certificatePem)
{
    // Reads only the first certificate in the text.
    BioChain bio(BIO_new_mem_buf(certificatePem.data(), static_cast<int>(certificatePem.size())));
    if (!bio) {
        return {};
    }
    Cert cert(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // A text that does not parse, or a failed digest, gives an empty string.
    if (!cert || X509_digest(cert.get(), EVP_sha256(), digest, &size) != 1) {
        return {};
    }
    static const char* hex = "0123456789ABCDEF";
    std::string result;
    // Each byte becomes two upper-case hex digits: bytes 0xAB, 0x05 give "AB:05", and SHA-256
    // gives 32 pairs.
    for (unsigned int i = 0; i < size; ++i) {
        if (i > 0) {
            result += ':';
        }
        result += hex[digest[i] >> 4];
        result += hex[digest[i] & 0xf];
    }
    return result;
}

} // namespace sila
} // namespace qel
