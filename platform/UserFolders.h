#pragma once
// The user's own folders, where a program keeps what it must find again.

#include <string>

namespace quolm {

// Where programs keep state that is the user's alone, such as recovery copies:
// $XDG_STATE_HOME (an absolute path), else ~/.local/state; on Windows %LOCALAPPDATA%.
std::string UserStateFolder();

// Makes `folder` (and the folders it is in), or takes it as it is when it is a folder of the
// user's own, and lets nobody else in. POSIX: mode 0700, owned by the user. Windows: a folder,
// not a link; what it inherits from the user's profile (%LOCALAPPDATA%) admits only the user
// and the system's administrators. Throws std::system_error naming the folder.
void MakePrivateFolder(const std::string& folder);

} // namespace quolm
