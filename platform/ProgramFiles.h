#pragma once
// Where the running program is and what it was called with, as UTF-8 text.

#include <string>
#include <vector>

namespace quolm {

// The folder of the running program's file (where its data files are shipped), or "." when
// the system does not say.
std::string ProgramFolder();

// The words of the command line, argv[0] first. On Windows they are taken from the system's
// UTF-16 command line, so names in any script arrive whole, and wildcards are expanded there
// (see ExpandWildcards), since its shells leave that to the program.
std::vector<std::string> CommandLineWords(int argc, char** argv);

// Windows: each word after the first whose last part holds '*' or '?' (units\*.vxl) becomes
// the names it matches in its folder, in name order, written with the folder as it was given;
// a word that matches nothing stays as it is. POSIX: the words as they are, the shell has
// expanded them already.
std::vector<std::string> ExpandWildcards(const std::vector<std::string>& words);

// Makes standard output and standard error take UTF-8 text byte for byte, the same bytes on
// every system (no "\r" added before each "\n"), and a console show it as UTF-8.
void UseUtf8Output();

// Whether standard output is a terminal (a console window), not a file or a pipe.
bool OutputIsTerminal();

} // namespace quolm
