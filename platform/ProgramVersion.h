#pragma once
// The version of the programs, as the build names it ("1.7"), and what a program's command
// line asks before the program does anything else: its help or its version.

namespace quolm {

const char* ProgramVersion();

enum class TProgramAsk { Run, Help, Version };

// --help (or -h) anywhere before a "--" asks for the help, else --version for the version;
// the help wins when both are given.
TProgramAsk ProgramAsk(int argc, const char* const* argv);

} // namespace quolm
