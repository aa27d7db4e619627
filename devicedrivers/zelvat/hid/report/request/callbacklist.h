#pragma once

#include <functional>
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

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
