#pragma once

#include "connectionfront.h"
#include "frontconnection.h"
#include "tokenbucket.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <poll.h>

namespace qel {
namespace sila {

class TlsContext;

// The lock holder's connections, named from gRPC's threads, and the
// addresses the front saw them come from: one that drops may come back from
// there, before any call of it can show the lock.
struct ConnectionFront::Protection
{
    std::mutex mutex;
    std::set<std::uint64_t> connections;
    std::set<std::string> addresses;
};

// What the front's one thread keeps: the connections and the budgets they
// share. The relaying is in connectionfront.cpp, how places and calls are
// shared out in frontsharing.cpp.
struct ConnectionFront::State
{
    using Clock = std::chrono::steady_clock;

    // What the connections of one address hold together.
    struct Address
    {
        TokenBucket resets;
        std::size_t places = 0;
    };

    // Calls in flight over all connections and over those of one address.
    struct Calls
    {
        std::size_t all = 0;
        std::size_t blocked = 0;
        std::size_t ofAddress = 0;
        std::size_t blockedOfAddress = 0;
    };

    int listener = -1;
    int wake[2] = {-1, -1};
    std::string backend;
    Limits limits;
    std::size_t placesPerAddress = 1;
    std::shared_ptr<const TlsContext> tls;
    std::list<FrontConnection> connections;
    std::map<std::string, Address> addresses;
    std::uint64_t round = 0;
    std::uint64_t lastId = 0;
    Clock::time_point acceptAgain;
    std::unique_ptr<TokenBucket> backendConnects;
    std::unique_ptr<TokenBucket> resets;
    std::shared_ptr<Protection> protection;
    // As markLockHolders last saw them.
    std::set<std::string> lockAddresses;
    // When the next period of answer rates ends.
    Clock::time_point ratesJudged;

    ~State();

    // connectionfront.cpp
    // Our end is named after the connection's number, so that gRPC names
    // its calls' peer by it.
    int connectBackend(std::uint64_t id) const;
    void removeClosed();
    void acceptAll();
    void run();
    void relay(FrontConnection& connection, const pollfd& client, const pollfd& backend);

    // frontsharing.cpp
    // Marks the connections that carry the lock holder's calls, and notes
    // the addresses they come from.
    void markLockHolders();
    // Room for one more from `address`, made by closing another connection
    // when the table or the address's share is full; false when none may go.
    bool makeRoom(const std::string& address);
    // Ends a period of answer rates when it is over; how long until the next
    // ends, when a connection has calls in flight.
    std::optional<Clock::duration> judgeAnswerRates(Clock::time_point now);
    // Past the bound on streams waiting for their request over all
    // connections, the connection with the most is closed. False when
    // `connection` was the one closed.
    bool admitStreams(FrontConnection& connection);
    // Whether `connection` may open one more call now.
    bool admitCall(const FrontConnection& connection) const;
    // Past an address's share of blocked calls, its connections with the
    // most of them are closed, the lock holder's never.
    void endBlockedPastShares();
    bool admitReset(const std::string& address);
    Calls callsOf(const std::string& address) const;
    // Who of the held connections goes on first when calls end.
    std::vector<FrontConnection*> heldInTurn();
};

} // namespace sila
} // namespace qel
