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
    // Places and calls of its address: the address holding the most gives up
    // one of its own.
    std::size_t addressPlaces = 0;
    std::size_t addressCalls = 0;
    // What the connection has done for its place: 4 never had a call
    // completed and asks nothing, 3 idle, 2 busy (calls in flight or waiting
    // for room; a client waiting for its first answer too), 1 has only just
    // come and may be about to make its first call.
    int tier = 0;
    // Within a tier: of those never served, 2 whose client sent nothing yet,
    // 1 in its handshake, 0 one that speaks HTTP/2; of busy ones, their calls.
    std::size_t weight = 0;
    // The longest quiet or idle first; of those that have only just come, the
    // newest, so that one reconnecting fast pushes out its own last try
    // rather than a client about to ask.
    std::int64_t age = 0;

    bool goesBefore(const Standing& other) const
    {
        return std::make_tuple(addressPlaces, addressCalls, tier, weight, age) >
               std::make_tuple(other.addressPlaces, other.addressCalls, other.tier, other.weight, other.age);
    }
};

std::int64_t ageOf(Clock::time_point since, Clock::time_point now)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(now - since).count();
}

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
        if (connection.lockHolder) {
            protection->addresses.insert(connection.address);
        }
    }
    lockAddresses = protection->addresses;
}

bool ConnectionFront::State::makeRoom(const std::string& address)
{
    const auto own = addresses.find(address);
    const std::size_t ownPlaces = own != addresses.end() ? own->second.places : 0;
    const bool ownFull = ownPlaces >= placesPerAddress;
    if (!ownFull && connections.size() < limits.maximalConnections) {
        return true;
    }
    markLockHolders();
    struct Load
    {
        std::size_t places = 0;
        std::size_t calls = 0;
    };
    std::map<std::string, Load> load;
    std::size_t most = 0;
    bool ownUnserved = false;
    for (const FrontConnection& connection : connections) {
        if (!connection.closed) {
            Load& of = load[connection.address];
            ++of.places;
            of.calls += connection.calls();
            most = std::max(most, of.places);
            ownUnserved = ownUnserved || (connection.address == address && connection.completed == 0 &&
                                          !connection.callInProgress() && !connection.held);
        }
    }
    // Places are shared by address: a newcomer from an address holding fewer
    // than another (two fewer, unless it takes one that never asked) takes
    // one of that address's, whatever it did before, so that clients from
    // every address find room however many connections an address keeps.
    // The address holding the most only recycles its own places, and of them
    // those never served; at its share, when it holds none such, its longest
    // idle and busy ones too. Its clients between calls keep theirs against
    // newcomers that cannot be told from its unserved ones. One that has
    // only just come keeps its place against those of its own address, so a
    // client that reconnects fast cannot push out one about to make its
    // first call. The lock holder's connection never goes, and a newcomer
    // from its address always finds room: the holder may be coming back.
    const bool fromOthers = !ownFull && ownPlaces < most;
    const bool forLockHolder = lockAddresses.count(address) > 0;
    const Clock::time_point now = Clock::now();
    const auto pick = [&](bool anywhere) {
        FrontConnection* given = nullptr;
        Standing worst;
        for (FrontConnection& connection : connections) {
            if (connection.closed || connection.round == round || connection.lockHolder) {
                continue;
            }
            const Load& of = load[connection.address];
            const bool own = connection.address == address;
            if (!anywhere && !own && !(fromOthers && of.places > ownPlaces)) {
                continue;
            }
            const bool busy = connection.callInProgress() || connection.held;
            const bool unserved = connection.completed == 0 && !busy;
            const bool justCome = unserved && now - connection.opened < limits.evictableAfter;
            Standing standing;
            standing.addressPlaces = of.places;
            standing.addressCalls = of.calls;
            if (justCome) {
                standing.tier = 1;
                standing.age = -ageOf(connection.opened, now);
            } else if (unserved) {
                standing.tier = 4;
                standing.weight = connection.established() ? 0 : connection.heard ? 1 : 2;
                standing.age = ageOf(connection.active, now);
            } else if (!busy) {
                standing.tier = 3;
                standing.age = ageOf(std::max(connection.lastCompleted, connection.opened), now);
            } else {
                standing.tier = 2;
                standing.weight = connection.calls();
                standing.age = ageOf(connection.active, now);
            }
            // Only one that never asked goes for a newcomer whose address
            // holds just one place fewer: two addresses of equal standing
            // would otherwise push each other's busy connections out in
            // turn, and gRPC frees their call threads only after the front
            // stopped counting them.
            const bool mayGo = anywhere || forLockHolder ||
                               (own ? standing.tier == 4 || (ownFull && !ownUnserved && standing.tier != 1)
                                    : standing.tier == 4 || of.places > ownPlaces + 1);
            if (mayGo && (!given || standing.goesBefore(worst))) {
                given = &connection;
                worst = standing;
            }
        }
        return given;
    };
    FrontConnection* given = pick(false);
    if (!given && forLockHolder) {
        given = pick(true);
    }
    if (!given) {
        return false;
    }
    given->close();
    removeClosed();
    return true;
}

std::optional<ConnectionFront::State::Clock::duration>
ConnectionFront::State::judgeAnswerRates(Clock::time_point now)
{
    const bool calls = std::any_of(connections.begin(), connections.end(),
                                   [](const FrontConnection& c) { return !c.closed && c.callInProgress(); });
    if (now >= ratesJudged) {
        const auto floorBytes = static_cast<std::size_t>(
            limits.answersFloorRate *
            std::chrono::duration_cast<std::chrono::duration<double>>(limits.answersFloorPeriod).count());
        for (FrontConnection& connection : connections) {
            if (!connection.closed) {
                connection.inspector->judgeAnswerRates(floorBytes);
            }
        }
        ratesJudged = now + limits.answersFloorPeriod;
    }
    if (!calls) {
        return std::nullopt;
    }
    return ratesJudged - now;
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
    const bool blocked = connection.inspector->answersBlocked() || connection.inspector->answersSlow() ||
                         connection.down.full();
    // The lock holder goes on while there is a thread left, whatever others
    // of its address hold, and so does the first call of a client of its
    // address, which may be the holder coming back: the lock is kept for it
    // meanwhile. One call each keeps that from opening the whole pool to
    // others of that address.
    const bool mayBeHolder =
        !blocked && connection.calls() == 0 && lockAddresses.count(connection.address) > 0;
    if (connection.lockHolder || mayBeHolder) {
        return calls.all < limits.maximalCalls + limits.reservedBand;
    }
    if (blocked) {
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
    // The holder's address kept its privileges only for the holder coming back.
    m_protection->addresses.clear();
}

} // namespace sila
} // namespace qel
