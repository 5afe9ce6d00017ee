// Blocking waits, replaceable so tests record them instead of waiting.
#pragma once

#include <functional>

namespace platform {

// Blocks the thread for `ms` milliseconds without handling any event.
void sleepMs(int ms);
// Replaces the wait; an empty function restores real sleeping.
void setSleepHook(std::function<void(int)> hook);

} // namespace platform
