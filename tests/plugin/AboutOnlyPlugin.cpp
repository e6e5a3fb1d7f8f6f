// A plug-in library of another kind: it offers only "AboutDialog", which notes each call in
// the file named by $QUOLM_ABOUT_RECORD.

#include <cstdlib>
#include <fstream>

extern "C" __attribute__((visibility("default"))) void AboutDialog() {
    if (const char* record = std::getenv("QUOLM_ABOUT_RECORD")) {
        std::ofstream(record, std::ios::app) << "about\n";
    }
}
