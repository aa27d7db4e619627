/*
 * Ties a callback to a state-machine transition triggered by a sender's signal; onTransition calls
 * it each time the transition is taken.
 */
#pragma once

#include <QSignalTransition>

#include <functional>

// A signal transition that runs a callable when it fires.
class SignalTransition : public QSignalTransition
{
    Q_OBJECT

public:
    // Sender and signal pass straight to QSignalTransition's constructor.
    template<typename Sender, typename Signal>
    SignalTransition(const Sender* sender, Signal signal, std::function<void()> action)
        : QSignalTransition(sender, signal)
        , m_action(std::move(action))
    {
    }
    ~SignalTransition() override;

protected:
    void onTransition(QEvent* event) override;

private:
    std::function<void()> m_action;
};
