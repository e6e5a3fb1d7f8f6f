#pragma once

namespace quolm {

// Waits ms milliseconds while the application keeps processing its events: at least one pass
// over the pending events, then more until the time has passed.
void WaitWithMessages(int ms);

} // namespace quolm
