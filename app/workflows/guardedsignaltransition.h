#pragma once

#include <QSignalTransition>

#include <functional>

// A signal transition that is taken only while its guard holds; the guard is
// asked when the signal comes, so it sees the state of things at that moment.
class GuardedSignalTransition : public QSignalTransition
{
    Q_OBJECT

public:
    template<typename Sender, typename Signal>
    GuardedSignalTransition(const Sender* sender, Signal signal, std::function<bool()> guard)
        : QSignalTransition(sender, signal)
        , m_guard(std::move(guard))
    {
    }
    ~GuardedSignalTransition() override;

protected:
    bool eventTest(QEvent* event) override;

private:
    std::function<bool()> m_guard;
};
