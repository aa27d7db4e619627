// How the ConnectionFront shares out what gRPC has for all clients: places in
// its table and call threads.

#include "connectionfront_p.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace qel {
namespace sila {

namespace {
using Clock = std::chrono::steady_clock;

// How readily a connection gives its place up for a newcomer; the larger
// goes first.
struct Standing
{
    // What the connection has done for its place: 3 never had a call
    // completed and asks nothing, 2 idle since long, 1 busy (calls in flight
    // or waiting for room; a client waiting for its first answer too), 0
    // served recently.
    int tier = 0;
    // Places and calls of its address.
    std::size_t addressLoad = 0;
    // Of those never served: 2 whose client sent nothing yet, 1 in its
    // handshake, 0 one that speaks HTTP/2 and may be waiting for its first
    // answer.
    int silence = 0;
    // Calls of a busy one.
    std::size_t calls = 0;
    // Quiet longest first.
    Clock::time_point active;

    bool goesBefore(const Standing& other) const
    {
        return std::make_tuple(tier, addressLoad, silence, calls, other.active) >
               std::make_tuple(other.tier, other.addressLoad, other.silence, other.calls, active);
    }
};

std::size_t partOf(std::size_t whole, double part)
{
    return std::max<std::size_t>(1, static_cast<std::size_t>(static_cast<double>(whole) * part));
}
} // namespace

void ConnectionFront::State::markLockHolders()
{
    const std::lock_guard<std::mutex> lock(protection->mutex);
    for (FrontConnection& connection : connections) {
        connection.lockHolder = protection->connections.count(connection.id) > 0;
    }
}

bool ConnectionFront::State::makeRoom(const std::string& address)
{
    const auto own = addresses.find(address);
    const bool ownFull = own != addresses.end() && own->second.places >= placesPerAddress;
    if (!ownFull && connections.size() < limits.maximalConnections) {
        return true;
    }
    markLockHolders();
    std::map<std::string, std::size_t> load;
    const auto unserved = [](const FrontConnection& connection) {
        return connection.completed == 0 && !connection.callInProgress();
    };
    // Whether the address holds a place for a connection that has not been
    // served and asks nothing, one that has only just come too.
    bool ownNewcomers = false;
    // Addresses with connections still in their handshake.
    std::set<std::string> handshaking;
    for (const FrontConnection& connection : connections) {
        if (!connection.closed && !connection.established()) {
            handshaking.insert(connection.address);
        }
        load[connection.address] += connection.closed ? 0 : 1 + connection.calls();
        ownNewcomers =
            ownNewcomers || (!connection.closed && connection.address == address && unserved(connection));
    }
    // An address at its share gives up one of its own places, else the
    // connection that has done least for its place goes, wherever from. One
    // that has only just come may still be in its handshake and keeps its
    // place; one that was served recently is a client between two calls and
    // keeps it against newcomers from elsewhere. Served connections of an
    // address that holds others never served keep theirs against its own
    // newcomers, which cannot be told from those others.
    // A busy connection, or one idle for long, goes only for a newcomer whose
    // address holds fewer places: clients of equal standing do not push each
    // other out, which would only make gRPC set up and tear down transports.
    const std::size_t newcomerPlaces = own != addresses.end() ? own->second.places : 0;
    const Clock::time_point now = Clock::now();
    FrontConnection* given = nullptr;
    Standing worst;
    for (FrontConnection& connection : connections) {
        if (connection.closed || (ownFull && connection.address != address) || connection.round == round ||
            connection.lockHolder || now - connection.opened < limits.evictableAfter) {
            continue;
        }
        Standing standing;
        // One whose request waits for room in the calls asks as much as one
        // whose call went on: its client waits for the answer.
        if (unserved(connection) && !connection.held) {
            // One that speaks HTTP/2 goes only when its address has none still
            // in its handshake: clients that keep reconnecting never push out
            // one that is about to ask.
            if (connection.established() && handshaking.count(connection.address) > 0) {
                continue;
            }
            standing.tier = 3;
        } else if (ownFull && ownNewcomers) {
            continue;
        } else if (connection.callInProgress() || connection.held) {
            standing.tier = 1;
        } else if (now - connection.lastCompleted >= limits.keepAfterCall) {
            standing.tier = 2;
        } else if (!ownFull) {
            continue;
        }
        if ((standing.tier == 1 || standing.tier == 2) &&
            newcomerPlaces + 1 >= addresses.at(connection.address).places) {
            continue;
        }
        standing.addressLoad = load[connection.address];
        if (standing.tier == 3) {
            standing.silence = connection.established() ? 0 : connection.heard ? 1 : 2;
        } else {
            standing.calls = connection.calls();
        }
        standing.active = connection.active;
        if (!given || standing.goesBefore(worst)) {
            given = &connection;
            worst = standing;
        }
    }
    if (!given) {
        return false;
    }
    given->close();
    removeClosed();
    return true;
}

bool ConnectionFront::State::admitStreams(FrontConnection& connection)
{
    // The packaged gRPC takes each stream as a call, and a client that opens
    // them again and again on new connections would take every call thread.
    std::size_t total = 0;
    FrontConnection* busiest = nullptr;
    for (FrontConnection& other : connections) {
        if (other.closed) {
            continue;
        }
        const std::size_t open = other.inspector->unfinishedRequests();
        total += open;
        if (!busiest || open > busiest->inspector->unfinishedRequests()) {
            busiest = &other;
        }
    }
    if (busiest && total > limits.maximalOpenStreams) {
        busiest->close();
    }
    return !connection.closed;
}

ConnectionFront::State::Calls ConnectionFront::State::callsOf(const std::string& address) const
{
    Calls calls;
    for (const FrontConnection& connection : connections) {
        if (connection.closed) {
            continue;
        }
        const std::size_t open = connection.calls();
        const std::size_t blocked = connection.blockedCalls();
        calls.all += open;
        calls.blocked += blocked;
        if (connection.address == address) {
            calls.ofAddress += open;
            calls.blockedOfAddress += blocked;
        }
    }
    return calls;
}

bool ConnectionFront::State::admitCall(const FrontConnection& connection) const
{
    // Every call holds one of gRPC's call threads until its answer is
    // written. One whose answer cannot be written holds it for long: those
    // share a small part of the calls, so clients that read always find
    // threads. The rest is shared by address, with a band kept for addresses
    // that have next to none.
    const Calls calls = callsOf(connection.address);
    if (connection.inspector->answersBlocked() || connection.down.full()) {
        return calls.all < limits.maximalCalls && calls.blocked < limits.maximalBlockedCalls &&
               calls.blockedOfAddress < partOf(limits.maximalBlockedCalls, 0.5);
    }
    if (calls.all < limits.maximalCalls) {
        return calls.ofAddress < partOf(limits.maximalCalls, limits.maximalShareOfCalls);
    }
    return calls.all < limits.maximalCalls + limits.reservedBand && calls.ofAddress < limits.reservedCalls;
}

void ConnectionFront::State::endBlockedPastShares()
{
    // admitCall keeps calls whose answers cannot be written within their
    // share, but calls that went on while their client granted windows are
    // blocked as soon as it stops: left to the bound on unwritten answers,
    // they would hold the calls of their address, so that a client of it that
    // reads could not make any for that long.
    markLockHolders();
    const std::size_t ofAddress = partOf(limits.maximalBlockedCalls, 0.5);
    std::map<std::string, std::size_t> blocked;
    for (const FrontConnection& connection : connections) {
        if (!connection.closed && !connection.lockHolder) {
            blocked[connection.address] += connection.blockedCalls();
        }
    }
    for (auto& address : blocked) {
        while (address.second > ofAddress) {
            FrontConnection* most = nullptr;
            for (FrontConnection& connection : connections) {
                if (!connection.closed && !connection.lockHolder && connection.address == address.first &&
                    (!most || connection.blockedCalls() > most->blockedCalls())) {
                    most = &connection;
                }
            }
            if (!most || most->blockedCalls() == 0) {
                break;
            }
            address.second -= most->blockedCalls();
            most->close();
        }
    }
}

bool ConnectionFront::State::admitReset(const std::string& address)
{
    TokenBucket& own = addresses.at(address).resets;
    const Clock::time_point now = Clock::now();
    if (own.available(now) < 1 || resets->available(now) < 1) {
        return false;
    }
    own.take(now);
    resets->take(now);
    return true;
}

std::vector<FrontConnection*> ConnectionFront::State::heldInTurn()
{
    // When a call ends, the waiting connection whose address and then itself
    // hold the fewest calls goes on first.
    std::map<std::string, std::size_t> ofAddress;
    std::vector<FrontConnection*> held;
    for (FrontConnection& connection : connections) {
        if (!connection.closed) {
            ofAddress[connection.address] += connection.calls();
            if (connection.held) {
                held.push_back(&connection);
            }
        }
    }
    std::stable_sort(held.begin(), held.end(), [&](const FrontConnection* a, const FrontConnection* b) {
        return std::make_pair(ofAddress[a->address], a->calls()) <
               std::make_pair(ofAddress[b->address], b->calls());
    });
    return held;
}

void ConnectionFront::protect(std::uint64_t connection)
{
    const std::lock_guard<std::mutex> lock(m_protection->mutex);
    m_protection->connections.insert(connection);
}

void ConnectionFront::unprotectAll()
{
    const std::lock_guard<std::mutex> lock(m_protection->mutex);
    m_protection->connections.clear();
}

} // namespace sila
} // namespace qel
