#pragma once
// The parts of a file name as the programs split them: the folder ends with its separator
// ('/'; on Windows '\\' too), the extension starts at the last '.' of the name part.

#include <string>

namespace quolm {

// '/', and on Windows '\\' as well.
bool IsPathSeparator(char c);

// `name` in `folder`, joined by the separator that the folder's name already uses ('/'; on
// Windows '\\' unless the folder is written with '/' alone), none when it ends with one.
std::string JoinPath(const std::string& folder, const std::string& name);

// The folder part with its trailing separator, or "" for a bare name.
std::string ExtractFilePath(const std::string& name);
// The name without its folder.
std::string ExtractFileName(const std::string& name);
// The extension with its dot, or "" when the name part has no dot.
std::string ExtractFileExt(const std::string& name);
// The name with its extension replaced by `extension` (or `extension` appended).
std::string ChangeFileExt(const std::string& name, const std::string& extension);

} // namespace quolm
