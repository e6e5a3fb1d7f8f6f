#pragma once
// Command-line words of one command: positional arguments and options, which may stand anywhere.

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace quolm::cli {

// A wrong call: the message says what is wrong; the tool prints it with the usage line.
struct TUsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TArgs {
public:
    // `flags` take no value; `valued` take the given number of words after them.
    TArgs(const std::vector<std::string>& words, const std::set<std::string>& flags,
          const std::map<std::string, int>& valued);

    bool Has(const std::string& option) const { return Options.count(option) != 0; }
    // The option's words; throws TUsageError when it was not given.
    const std::vector<std::string>& Values(const std::string& option) const;
    std::string Value(const std::string& option, const std::string& fallback) const;
    // Throws TUsageError unless exactly `count` positional arguments were given.
    void ExpectPositional(std::size_t count, const std::string& names) const;
    // The files a command reads, named as its usage line names them ("SRC.vxl", "DST.vxl"), then
    // OUT unless `inPlace` (which writes the last of them itself): throws TUsageError unless
    // exactly those are given.
    void ExpectFilesAndOut(const std::vector<std::string>& files, bool inPlace) const;

    std::vector<std::string> Positional;

private:
    std::map<std::string, std::vector<std::string>> Options;
};

// A file the call names cannot be read or used (exit status 1, as for every such file): the
// message names the file and says why; the tool prints it after the command's name.
struct TFileFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses a whole decimal number in [low, high]; throws TUsageError naming `what` otherwise.
int ParseInt(const std::string& text, int low, int high, const std::string& what);

// Takes every `option VALUE` out of `words` (the option may be given any number of times) and
// gives the values, whole numbers from 0, ascending and each once.
std::vector<std::size_t> TakeRepeatedNumbers(std::vector<std::string>& words,
                                             const std::string& option);

} // namespace quolm::cli
