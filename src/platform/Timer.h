// A periodic timer with an enabled flag and an interval, firing a handler; precise to the millisecond.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace platform {

class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);

    bool enabled() const { return enabled_; }
    // Starting restarts the period; stopping drops a pending tick.
    void setEnabled(bool on);
    int interval() const { return interval_; }
    // A new interval restarts the period when the timer runs.
    void setInterval(int ms);

    std::function<void()> onTimer;

    // Fires the handler as a tick would (tests and benchmarks).
    void fire();

private:
    QTimer timer_;
    bool enabled_ = false;
    int interval_ = 1000;
};

} // namespace platform
