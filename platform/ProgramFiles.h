#pragma once
// Where the running program is and what it was called with, as UTF-8 text.

#include <string>
#include <vector>

namespace quolm {

// The folder of the running program's file (where its data files are shipped), or "." when
// the system does not say.
std::string ProgramFolder();

// The words of the command line, argv[0] first. On Windows they are taken from the system's
// UTF-16 command line, so names in any script arrive whole.
std::vector<std::string> CommandLineWords(int argc, char** argv);

// Makes standard output and standard error take UTF-8 text byte for byte, the same bytes on
// every system (no "\r" added before each "\n"), and a console show it as UTF-8.
void UseUtf8Output();

// Whether standard output is a terminal (a console window), not a file or a pipe.
bool OutputIsTerminal();

} // namespace quolm
