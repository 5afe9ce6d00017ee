// Handling pending events from inside a handler: they really run there, nested.
#pragma once

namespace platform {

// Runs every pending event (input, timers, painting) and returns.
void processMessages();

} // namespace platform
