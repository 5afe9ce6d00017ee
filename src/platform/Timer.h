// A periodic timer with an enabled flag and an interval, firing a handler; precise to the millisecond.
// Ticks also fire while the handler itself lets events run (pumping, a modal box): such a tick runs nested there.
#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>

namespace platform {

class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);

    bool enabled() const { return enabled_; }
    // Starting restarts the period; stopping drops a tick that is due and not yet handled.
    void setEnabled(bool on);
    int interval() const { return interval_; }
    // A new interval restarts the period when the timer runs.
    void setInterval(int ms);

    std::function<void()> onTimer;

    // Fires the handler as a tick would (tests and benchmarks).
    void fire();

private:
    void due();

    QTimer timer_;
    bool enabled_ = false;
    int interval_ = 1000;
    // The tick that is due and waits to be handled (0: none); every due tick gets a new number.
    std::uint64_t waiting_ = 0;
    std::uint64_t lastTick_ = 0;
};

} // namespace platform
