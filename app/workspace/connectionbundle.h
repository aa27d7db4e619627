#pragma once

#include <QMetaObject>
#include <QObject>
#include <QVector>

#include <utility>

// Signal connections that are dropped together: clear() or destruction
// disconnects every one of them. Not thread-safe; one thread uses a bundle.
class ConnectionBundle
{
public:
    ConnectionBundle() = default;
    ConnectionBundle(const ConnectionBundle&) = delete;
    ConnectionBundle& operator=(const ConnectionBundle&) = delete;
    ~ConnectionBundle() { clear(); }

    template<typename Sender, typename Signal, typename Functor>
    QMetaObject::Connection connect(const Sender* sender, Signal signal, const QObject* context,
                                    Functor functor)
    {
        const QMetaObject::Connection connection =
            QObject::connect(sender, signal, context, std::move(functor));
        m_connections.append(connection);
        return connection;
    }

    // Takes over a connection made elsewhere.
    void add(const QMetaObject::Connection& connection) { m_connections.append(connection); }

    void clear()
    {
        const auto connections = std::exchange(m_connections, {});
        for (const auto& connection : connections) {
            QObject::disconnect(connection);
        }
    }

    bool isEmpty() const { return m_connections.isEmpty(); }
    int size() const { return m_connections.size(); }

private:
    QVector<QMetaObject::Connection> m_connections;
};
