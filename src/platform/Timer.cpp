// A periodic timer built on a precise QTimer.
#include "platform/Timer.h"

namespace platform {

Timer::Timer(QObject* parent) : QObject(parent)
{
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(interval_);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (enabled_)
            fire();
    });
}

void Timer::setEnabled(bool on)
{
    enabled_ = on;
    if (on)
        timer_.start(interval_);
    else
        timer_.stop();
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
