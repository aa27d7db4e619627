#pragma once

#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

// The listeners a report tells about one kind of news.
template<typename... Args>
class CallbackList
{
public:
    using Callback = std::function<void(Args...)>;

    void add(Callback callback) { m_callbacks.push_back(std::move(callback)); }

    // Calls a copy of the list: a listener may add listeners while it is called.
    template<typename... Values>
    void callAll(Values const&... values) const
    {
        auto const copy = m_callbacks;
        for (auto const& callback : copy)
            callback(values...);
    }

private:
    std::vector<Callback> m_callbacks;
};

// Listeners registered under an owner, who removes its own when it goes. An
// owner holds one listener (a second one is ignored); a null owner registers
// nothing.
template<typename... Args>
class OwnedCallbackList
{
public:
    using Callback = std::function<void(Args...)>;

    void add(void* owner, Callback callback)
    {
        if (owner)
            m_callbacks.emplace(owner, std::move(callback));
    }
    void remove(void* owner)
    {
        if (owner)
            m_callbacks.erase(owner);
    }

    // Calls a copy of the list: a listener may remove itself while it is called.
    template<typename... Values>
    void callAll(Values const&... values) const
    {
        auto const copy = m_callbacks;
        for (auto const& entry : copy)
            entry.second(values...);
    }

private:
    std::unordered_map<void*, Callback> m_callbacks;
};

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
