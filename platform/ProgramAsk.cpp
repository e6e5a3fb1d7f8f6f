/*
 * Scans the command line once for a help or version request, without acting on it.
 */
#include <string_view>

#include "platform/ProgramVersion.h"

namespace quolm {

TProgramAsk ProgramAsk(int argc, const char* const* argv) {
    TProgramAsk ask = TProgramAsk::Run;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--") {
            break; // the words after it are file names
        }
        if (word == "--help" || word == "-h") {
            return TProgramAsk::Help;
        }
        if (word == "--version") {
            // Kept rather than returned, so that in "--version -h" the later word still gives
            // Help.
            ask = TProgramAsk::Version;
        }
    }
    return ask;
}

} // namespace quolm
