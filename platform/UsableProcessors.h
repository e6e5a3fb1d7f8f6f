#pragma once

namespace quolm {

// How many processors this program may run on: those the system lets it use (a program
// started on a few cores of a shared machine gets only those), or 1 when it does not say.
unsigned UsableProcessors();

} // namespace quolm
