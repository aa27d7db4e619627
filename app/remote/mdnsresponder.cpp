#include "mdnsresponder.h"

#include "logging.h"

#include <QNetworkInterface>
#include <QTimer>
#include <QtEndian>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {
const QHostAddress Group(QStringLiteral("224.0.0.251"));
constexpr quint16 MdnsPort = 5353;
constexpr quint16 TypeA = 1;
constexpr quint16 TypePtr = 12;
constexpr quint16 TypeTxt = 16;
constexpr quint16 TypeSrv = 33;
constexpr quint16 TypeAny = 255;
constexpr quint16 ClassIn = 1;
// The top bit of the class field. On a record it asks caches to replace their older copies.
constexpr quint16 CacheFlush = 0x8000;
// Times to live, in seconds.
constexpr quint32 HostTtl = 120;
constexpr quint32 ServiceTtl = 4500;
// readName allows MaximalNameDepth * 8 = 128 steps, so even a loop of compression pointers ends.
constexpr int MaximalNameDepth = 16;

// Big-endian, as DNS needs: 5353 becomes the bytes 0x14 0xE9.
void put16(QByteArray& out, quint16 value)
{
    out.append(char(value >> 8)).append(char(value & 0xff));
}

void put32(QByteArray& out, quint32 value)
{
    put16(out, quint16(value >> 16));
    put16(out, quint16(value & 0xffff));
}

// A name in wire form, without compression ("a.b.local" -> 1a1b5local0).
QByteArray encodeName(const QByteArray& dotted)
{
    QByteArray out;
    for (const QByteArray& label : dotted.split('.')) {
        if (!label.isEmpty()) {
            // A length byte above 63 would set the top bits that mark a compression pointer, so
            // longer labels are cut to 63 bytes. Empty labels from leading, trailing or doubled
            // dots are skipped.
            out.append(char(qMin(label.size(), 63))).append(label.left(63));
        }
    }
    out.append('\0');
    return out;
}

// Reads a possibly compressed name; false for a malformed one.
bool readName(const QByteArray& message, int& offset, QByteArray& name)
{
    // position follows the labels and any pointers. offset only moves past the bytes the name
    // takes where it starts.
    int position = offset;
    bool jumped = false;
    for (int depth = 0; depth < MaximalNameDepth * 8; ++depth) {
        if (position >= message.size()) {
            return false;
        }
        const quint8 length = quint8(message.at(position));
        if (length == 0) {
            if (!jumped) {
                // Reached with no jump, the name ends here, so the caller continues after the
                // terminating zero.
                offset = position + 1;
            }
            return true;
        }
        if ((length & 0xc0) == 0xc0) {
            if (position + 1 >= message.size()) {
                return false;
            }
            // The low 14 bits give the target: the bytes 0xC0 0x0C point to offset 12, the first
            // question's name.
            const int target = ((length & 0x3f) << 8) | quint8(message.at(position + 1));
            if (!jumped) {
                // After a pointer the name's bytes at the original place end with these two bytes,
                // wherever the pointer leads.
                offset = position + 2;
            }
            jumped = true;
            position = target;
            continue;
        }
        // A label that runs past the end of the datagram makes the whole name malformed.
        if (position + 1 + length > message.size()) {
            return false;
        }
        // Labels are appended to the caller's buffer, so the caller must pass an empty one for
        // each name.
        if (!name.isEmpty()) {
            name.append('.');
        }
        name.append(message.mid(position + 1, length));
        position += 1 + length;
    }
    return false;
}

// An entry holds at most 255 bytes. A longer one is cut before the character
// the cut would split, so a long server name is still valid UTF-8.
QByteArray txtEntry(const QByteArray& entry)
{
    int size = qMin(entry.size(), 255);
    // Backs up while the byte at the cut is a UTF-8 continuation byte. For a 3-byte character at
    // bytes 254 to 256, byte 255 is a continuation byte, so size drops to 254 and the entry keeps
    // 254 bytes.
    while (size > 0 && size < entry.size() && (quint8(entry.at(size)) & 0xc0) == 0x80) {
        --size;
    }
    const QByteArray cut = entry.left(size);
    // The length prefix is at most 255, so it fits in one byte.
    return QByteArray(1, char(cut.size())) + cut;
}

// Joins the group on the interface the routing table picks for it, as
// QUdpSocket::joinMulticastGroup does; but where Qt reports most failures as
// "Unknown error", this says what is missing. Empty when joined.
QString joinGroup(const QUdpSocket& socket)
{
    ip_mreq request = {};
    request.imr_multiaddr.s_addr = htonl(Group.toIPv4Address());
    // INADDR_ANY lets the kernel pick the interface from its routing table.
    request.imr_interface.s_addr = htonl(INADDR_ANY);
    if (::setsockopt(int(socket.socketDescriptor()), IPPROTO_IP, IP_ADD_MEMBERSHIP, &request,
                     sizeof request) == 0) {
        return QString();
    }
    // errno is saved before strerror and the QString calls can change it.
    const int error = errno;
    const QString system = QString::fromLocal8Bit(std::strerror(error));
    if (error == ENODEV) {
        return QStringLiteral("no network interface has a route for multicast to %1 (%2)")
            .arg(Group.toString(), system);
    }
    return QStringLiteral("joining the multicast group %1 failed (%2)").arg(Group.toString(), system);
}
} // namespace

MdnsResponder::MdnsResponder(qel::sila::ServerInformation information, QHostAddress address, quint16 port,
                             QByteArray certificateAuthority)
    : m_information(std::move(information))
    , m_port(port)
    , m_service("_sila._tcp.local")
{
    // One entry per PEM line, without its line break, numbered from 0.
    for (QByteArray line : certificateAuthority.split('\n')) {
        // trimmed also drops a '\r' left by CRLF line ends.
        line = line.trimmed();
        if (!line.isEmpty()) {
            m_certificateLines.append(line);
        }
    }
    // The instance is named by the server UUID under the service type, for example
    // "<uuid>._sila._tcp.local". The host is "<uuid>.local".
    m_instance = QByteArray::fromStdString(m_information.uuid) + '.' + m_service;
    m_host = QByteArray::fromStdString(m_information.uuid) + ".local";
    // When the server is bound to a wildcard, every IPv4 address of every interface is advertised.
    // An IPv6 bind address yields no A records.
    if (address.isNull() || address == QHostAddress::AnyIPv4 || address == QHostAddress::Any) {
        for (const QHostAddress& each : QNetworkInterface::allAddresses()) {
            if (each.protocol() == QAbstractSocket::IPv4Protocol) {
                m_addresses.append(each);
            }
        }
    } else if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        m_addresses.append(address);
    }
    connect(&m_socket, &QUdpSocket::readyRead, this, &MdnsResponder::readPending);
}

MdnsResponder::~MdnsResponder()
{
    // A goodbye is sent only when start succeeded.
    if (m_running) {
        announce(true);
    }
}

bool MdnsResponder::start()
{
    QString failure;
    // The shared, reusable bind lets this socket share port 5353 with another responder on the
    // same host.
    if (!m_socket.bind(QHostAddress::AnyIPv4, MdnsPort,
                       QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        failure = m_socket.errorString();
    } else {
        failure = joinGroup(m_socket);
    }
    if (!failure.isEmpty()) {
        qCWarning(LogCSila).noquote() << "Server discovery over mDNS is not available:" << failure;
        // The socket is closed and m_running stays false, so the destructor sends no goodbye.
        m_socket.close();
        return false;
    }
    // With loopback on, clients on the same host see the announcements as well.
    m_socket.setSocketOption(QAbstractSocket::MulticastLoopbackOption, 1);
    m_socket.setSocketOption(QAbstractSocket::MulticastTtlOption, 255);
    m_running = true;
    qCInfo(LogCSila).noquote() << "Announcing the server over mDNS as" << QString::fromLatin1(m_instance);
    announce();
    // Announced twice, a second apart, as multicast DNS asks.
    QTimer::singleShot(1000, this, [this] { announce(); });
    return true;
}

void MdnsResponder::setServerName(const std::string& name)
{
    // An unchanged name sends no announcement.
    if (name == m_information.name) {
        return;
    }
    m_information.name = name;
    if (m_running) {
        announce();
    }
}

QList<MdnsResponder::Record> MdnsResponder::records() const
{
    QList<Record> list;
    // The PTR record maps the service type to this instance and is the only record many servers
    // share.
    list.append({m_service, TypePtr, encodeName(m_instance), ServiceTtl});
    QByteArray srv;
    // SRV data is priority 0, weight 0, then the port and the target host name.
    put16(srv, 0);
    put16(srv, 0);
    put16(srv, m_port);
    srv.append(encodeName(m_host));
    list.append({m_instance, TypeSrv, srv, HostTtl});
    // One TXT string per key. The certificate lines follow as ca0=..., ca1=..., in PEM order.
    QByteArray txt = txtEntry("version=" + QByteArray::fromStdString(m_information.version)) +
                     txtEntry("server_name=" + QByteArray::fromStdString(m_information.name)) +
                     txtEntry("description=" + QByteArray::fromStdString(m_information.description));
    for (int i = 0; i < m_certificateLines.size(); ++i) {
        txt += txtEntry("ca" + QByteArray::number(i) + '=' + m_certificateLines.at(i));
    }
    list.append({m_instance, TypeTxt, txt, ServiceTtl});
    // One A record per address, each with the short host TTL.
    for (const QHostAddress& address : m_addresses) {
        QByteArray a;
        put32(a, address.toIPv4Address());
        list.append({m_host, TypeA, a, HostTtl});
    }
    return list;
}

QByteArray MdnsResponder::response(quint16 id, const QList<Record>& answers, const QList<Record>& additionals,
                                   const QByteArray& questions, quint16 questionCount, bool goodbye) const
{
    QByteArray out;
    put16(out, id);
    // 0x8400 sets the response and authoritative-answer bits.
    put16(out, 0x8400);
    put16(out, questionCount);
    put16(out, quint16(answers.size()));
    put16(out, 0);
    put16(out, quint16(additionals.size()));
    // Questions are echoed only in replies to plain DNS resolvers; other callers pass none.
    out.append(questions);
    for (const QList<Record>* section : {&answers, &additionals}) {
        for (const Record& record : *section) {
            out.append(encodeName(record.name));
            put16(out, record.type);
            // Shared PTR records carry no cache-flush bit; the unique ones do.
            put16(out, record.type == TypePtr ? ClassIn : quint16(ClassIn | CacheFlush));
            // A TTL of zero tells caches to drop the records.
            put32(out, goodbye ? 0 : record.ttl);
            put16(out, quint16(record.data.size()));
            out.append(record.data);
        }
    }
    return out;
}

void MdnsResponder::announce(bool goodbye)
{
    // An unsolicited announcement has ID 0, no questions, and every record as an answer.
    m_socket.writeDatagram(response(0, records(), {}, {}, 0, goodbye), Group, MdnsPort);
}

void MdnsResponder::readPending()
{
    while (m_socket.hasPendingDatagrams()) {
        // The buffer is sized to the datagram waiting at the head of the queue.
        QByteArray datagram(int(m_socket.pendingDatagramSize()), '\0');
        QHostAddress sender;
        quint16 senderPort = 0;
        // Datagrams shorter than the 12-byte header are dropped, which lets answer read the header
        // fields without a bounds check.
        if (m_socket.readDatagram(datagram.data(), datagram.size(), &sender, &senderPort) >= 12) {
            answer(datagram, sender, senderPort);
        }
    }
}

void MdnsResponder::answer(const QByteArray& query, const QHostAddress& sender, quint16 senderPort)
{
    const quint16 id = qFromBigEndian<quint16>(query.constData());
    const quint16 flags = qFromBigEndian<quint16>(query.constData() + 2);
    const quint16 count = qFromBigEndian<quint16>(query.constData() + 4);
    if (flags & 0x8000) {
        return; // a response, not a question
    }
    const QList<Record> all = records();
    QList<Record> answers;
    QList<Record> additionals;
    // A source port other than 5353 marks a plain DNS resolver, which must be answered by unicast.
    bool unicast = senderPort != MdnsPort;
    int offset = 12;
    const int questionsStart = offset;
    for (int i = 0; i < count; ++i) {
        QByteArray name;
        // One malformed question drops the whole query, and nothing is sent.
        if (!readName(query, offset, name) || offset + 4 > query.size()) {
            return;
        }
        const quint16 type = qFromBigEndian<quint16>(query.constData() + offset);
        const quint16 klass = qFromBigEndian<quint16>(query.constData() + offset + 2);
        offset += 4;
        // The top bit of a question's class asks for a unicast reply.
        unicast = unicast || (klass & 0x8000);
        for (const Record& record : all) {
            // Names are matched without regard to case. ANY matches every type under that name.
            if (record.name.compare(name, Qt::CaseInsensitive) == 0 &&
                (type == record.type || type == TypeAny)) {
                answers.append(record);
            }
        }
    }
    if (answers.isEmpty()) {
        return;
    }
    // What a browser needs next comes along with the answer.
    for (const Record& record : all) {
        bool present = false;
        for (const Record& given : answers) {
            present = present ||
                      (given.name == record.name && given.type == record.type && given.data == record.data);
        }
        if (!present && record.type != TypePtr) {
            additionals.append(record);
        }
    }
    // The resolver's query ID and questions are returned, as a DNS reply needs.
    if (senderPort != MdnsPort) {
        // A plain DNS resolver asking the mDNS port: answer it like DNS.
        m_socket.writeDatagram(
            response(id, answers, additionals, query.mid(questionsStart, offset - questionsStart), count),
            sender, senderPort);
    } else if (unicast) {
        // A unicast reply goes straight back to the asking port.
        m_socket.writeDatagram(response(0, answers, additionals, {}, 0), sender, senderPort);
    } else {
        // Otherwise the reply is multicast to the group, so other listeners can update their
        // caches.
        m_socket.writeDatagram(response(0, answers, additionals, {}, 0), Group, MdnsPort);
    }
}
