#pragma once
// Large memory blocks written at once, such as a copied block of a whole section, cost the
// system one fault for every small page. Backed by large pages they take a fraction of that.

#include <cstddef>

namespace quolm {

// The size and alignment of a large page.
constexpr std::size_t LargePageBytes = std::size_t(2) << 20;

// Asks the system to back the whole large pages within [start, start + bytes) with large pages
// when they are first written. Only a hint: where the system does not offer it, nothing
// changes.
void AdviseLargePages(void* start, std::size_t bytes);

} // namespace quolm
