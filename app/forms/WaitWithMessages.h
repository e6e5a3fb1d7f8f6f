#pragma once

#include <chrono>

namespace quolm {

// Waits ms milliseconds while the application keeps processing its events: at least one pass
// over the pending events, then more until the time has passed.
void WaitWithMessages(int ms);
// The same until `end`: a time already past still gets its one pass. Steps that wait until
// times set out ahead keep to that clock, whatever the work done between them takes (as long
// as it ends in time).
void WaitWithMessagesUntil(std::chrono::steady_clock::time_point end);

} // namespace quolm
