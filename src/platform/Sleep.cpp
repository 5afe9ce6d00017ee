// Blocking waits.
#include "platform/Sleep.h"

#include <chrono>
#include <thread>

namespace platform {

namespace {
// The function-local static exists on first use, before any wait can ask for it.
std::function<void(int)>& hook()
{
    static std::function<void(int)> replacement;
    return replacement;
}
} // namespace

void sleepMs(int ms)
{
    // A set hook gets the milliseconds instead, and the thread does not wait at all.
    if (hook()) {
        hook()(ms);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void setSleepHook(std::function<void(int)> h) { hook() = std::move(h); }

} // namespace platform
