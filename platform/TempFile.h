#pragma once

#include <string>

namespace quolm {

// Creates a new, empty, uniquely named file "TIH….tmp" in the system temporary folder and
// returns its full name, or an empty string when the system refuses.
std::string MakeTempFileName();
// The same in `folder`.
std::string MakeTempFileNameIn(std::string folder);

// The system temporary folder: $TMPDIR when it names a folder, else /tmp.
std::string TempFolder();

} // namespace quolm
