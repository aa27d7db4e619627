#pragma once

#include "serverinformation.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QUdpSocket>

#include <string>

// Announces the SiLA server by multicast DNS service discovery: the instance
// "<uuid>._sila._tcp.local." with its port, its host address and the TXT
// entries version, server_name and description, and for a server whose
// certificate no authority signed, that certificate as its own CA, one PEM
// line per entry ca0, ca1, ... Answers questions for those names and announces
// itself when started and when its name changes. GUI thread.
class MdnsResponder : public QObject
{
    Q_OBJECT

public:
    // `certificateAuthority`: the PEM text to publish, or empty.
    MdnsResponder(qel::sila::ServerInformation information, QHostAddress address, quint16 port,
                  QByteArray certificateAuthority = {});
    ~MdnsResponder() override;

    // Binds UDP port 5353 and joins the mDNS group; a failure is logged, and
    // the server runs on undiscovered.
    bool start();
    // The name SetServerName gave the server: announced anew at once.
    void setServerName(const std::string& name);

private:
    enum Section
    {
        Answers,
        Additionals,
    };
    struct Record
    {
        QByteArray name;
        quint16 type;
        QByteArray data;
        quint32 ttl;
    };

    void readPending();
    void answer(const QByteArray& query, const QHostAddress& sender, quint16 senderPort);
    QByteArray response(quint16 id, const QList<Record>& answers, const QList<Record>& additionals,
                        const QByteArray& questions, quint16 questionCount, bool goodbye = false) const;
    void announce(bool goodbye = false);
    QList<Record> records() const;

    qel::sila::ServerInformation m_information;
    QList<QHostAddress> m_addresses;
    quint16 m_port;
    QList<QByteArray> m_certificateLines;
    QByteArray m_service;
    QByteArray m_instance;
    QByteArray m_host;
    QUdpSocket m_socket;
    bool m_running = false;
};
