/*
 * Keeps the report objects of one connection in two views that stay in step: a vector in
 * registration order and a map from interface string to the same shared pointer. Registering an
 * interface that is already present keeps the first object and hands it back. Code that needs a
 * report which may arrive later subscribes with callWhenAvailable, and each successful
 * registration runs the stored callbacks with the new interface.
 */
#pragma once

#include "logcategories.h"

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {

// Registry of the report objects of one connection, keyed by each class's
// INTERFACE. The engine offers incoming reports in registration order.
template<typename T>
class ReportHandler
{
public:
    template<typename R, typename... Args>
    std::shared_ptr<R> registerReport(Args&&... args)
    {
        // The object is built before the duplicate check, so on a duplicate it is dropped when
        // created goes out of scope and the caller gets the one already registered.
        auto created = std::make_shared<R>(std::forward<Args>(args)...);
        return std::static_pointer_cast<R>(registerReport(created, R::INTERFACE));
    }

    std::shared_ptr<T> registerReport(std::shared_ptr<T> report, std::string const& interface)
    {
        // A null pointer comes back as is, registers nothing and runs no callback.
        if (!report)
            return report;
        auto const existing = m_byInterface.find(interface);
        if (existing != m_byInterface.end()) {
            qCWarning(LogCHidDevice).noquote() << QString::fromStdString(
                fmt::format("A report for the interface '{}' has already been registered", interface));
            return existing->second;
        }
        m_reports.push_back(report);
        m_byInterface.emplace(interface, report);
        // The loop walks a copy, so a callback that calls callWhenAvailable and appends to
        // m_registrationCallbacks cannot invalidate it; the appended callback waits for the next
        // registration.
        auto const callbacks = m_registrationCallbacks;
        for (auto const& callback : callbacks)
            callback(interface, true);
        return report;
    }

    template<typename R>
    bool reportAvailable() const
    {
        return m_byInterface.count(R::INTERFACE) != 0;
    }

    // The caller checks reportAvailable<R>() first.
    template<typename R>
    R& report() const
    {
        // at throws std::out_of_range when nothing is registered under R::INTERFACE.
        return static_cast<R&>(*m_byInterface.at(R::INTERFACE));
    }

    template<typename R>
    std::shared_ptr<R> reportPointer() const
    {
        auto const found = m_byInterface.find(R::INTERFACE);
        if (found == m_byInterface.end())
            return {};
        return std::static_pointer_cast<R>(found->second);
    }

    template<typename R>
    void callWhenAvailable(std::function<void(R&)>&& f)
    {
        if (reportAvailable<R>())
            f(report<R>());
        // The callback is kept even when it already ran above, but a second registration of the
        // same interface returns before the callbacks run, so each f runs at most once.
        m_registrationCallbacks.push_back([this, f = std::move(f)](std::string const& interface, bool added) {
            if (added && interface == R::INTERFACE)
                f(report<R>());
        });
    }

    std::shared_ptr<T> reportByInterface(std::string const& interface) const
    {
        auto const found = m_byInterface.find(interface);
        return found == m_byInterface.end() ? nullptr : found->second;
    }

    // A copy: report objects may be registered while the copy is walked.
    std::vector<std::shared_ptr<T>> reports() const { return m_reports; }

private:
    std::vector<std::shared_ptr<T>> m_reports;
    std::unordered_map<std::string, std::shared_ptr<T>> m_byInterface;
    std::vector<std::function<void(std::string const&, bool)>> m_registrationCallbacks;
};

} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
