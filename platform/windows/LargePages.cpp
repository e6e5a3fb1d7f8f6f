#include "platform/LargePages.h"

namespace quolm {

// Windows backs memory with large pages only when it is allocated so, and only for a user who
// holds the right to lock pages in memory: memory allocated already keeps its small pages.
void AdviseLargePages(void*, std::size_t) {}

} // namespace quolm
