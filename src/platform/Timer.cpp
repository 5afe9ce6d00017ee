// A periodic timer built on a precise QTimer, whose ticks can run nested inside the handler of an earlier one.
#include "platform/Timer.h"

namespace platform {

Timer::Timer(QObject* parent) : QObject(parent)
{
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(interval_);
    connect(&timer_, &QTimer::timeout, this, [this] { due(); });
}

// Qt never delivers a timer again while that timer's own timeout is running, so a handler called from the timeout
// would hold every later tick back for as long as it lets events run, a whole modal box long. The timeout therefore
// only queues the tick and returns; the tick runs when the queue is next served, and under it the timer goes on
// firing, so the next tick runs wherever the handler lets events run.
void Timer::due()
{
    // One tick waits at a time: ticks that fall due while one is still waiting merge into it.
    if (!enabled_ || waiting_ != 0)
        return;
    const std::uint64_t tick = ++lastTick_;
    waiting_ = tick;
    QMetaObject::invokeMethod(
        this,
        [this, tick] {
            if (waiting_ != tick) // stopped since it fell due
                return;
            waiting_ = 0;
            fire();
        },
        Qt::QueuedConnection);
}

void Timer::setEnabled(bool on)
{
    enabled_ = on;
    if (on) {
        timer_.start(interval_);
    } else {
        timer_.stop();
        waiting_ = 0;
    }
}

void Timer::setInterval(int ms)
{
    interval_ = ms;
    timer_.setInterval(ms);
    if (enabled_)
        timer_.start(ms);
}

void Timer::fire()
{
    if (onTimer)
        onTimer();
}

} // namespace platform
