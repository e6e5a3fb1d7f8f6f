/*
 * Sorts a command's words into positional arguments and options, using the tables of flags and
 * valued options the command passes in, and reports a wrong call by throwing TUsageError. The
 * TArgs constructor does all the sorting; the other methods only read its result. It refuses an
 * option given twice, so a command with a repeatable option has to run TakeRepeatedNumbers on the
 * words first, which removes that option from them.
 */
#include "cli/Args.h"

#include <charconv>

namespace quolm::cli {

TArgs::TArgs(const std::vector<std::string>& words, const std::set<std::string>& flags,
             const std::map<std::string, int>& valued) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // Only a leading double dash makes an option, so "-" and "-5" are positional.
        if (word.size() < 2 || word.compare(0, 2, "--") != 0) {
            Positional.push_back(word);
            continue;
        }
        if (Options.count(word)) {
            throw TUsageError("option " + word + " given twice");
        }
        if (flags.count(word)) {
            // Creates an entry with no values, which is what Has finds for a flag.
            Options[word];
            continue;
        }
        const auto it = valued.find(word);
        if (it == valued.end()) {
            throw TUsageError("unknown option " + word);
        }
        std::vector<std::string>& values = Options[word];
        for (int k = 0; k < it->second; ++k) {
            // Moves the outer index on, so the words taken here aren't sorted again. They are
            // taken as they stand: in "--section --in-place" the second word becomes the value.
            if (++i >= words.size()) {
                throw TUsageError("option " + word + " needs " + std::to_string(it->second) +
                                  (it->second == 1 ? " value" : " values"));
            }
            values.push_back(words[i]);
        }
    }
}

const std::vector<std::string>& TArgs::Values(const std::string& option) const {
    const auto it = Options.find(option);
    if (it == Options.end()) {
        throw TUsageError("option " + option + " is required");
    }
    return it->second;
}

std::string TArgs::Value(const std::string& option, const std::string& fallback) const {
    const auto it = Options.find(option);
    // A flag's entry has no values, so the fallback also covers it and front() is never called on
    // an empty list.
    return it == Options.end() || it->second.empty() ? fallback : it->second.front();
}

void TArgs::ExpectPositional(std::size_t count, const std::string& names) const {
    if (Positional.size() < count) {
        throw TUsageError("missing " + names);
    }
    if (Positional.size() > count) {
        throw TUsageError("unexpected argument '" + Positional[count] + "'");
    }
}

namespace {

// "A", "A and B", "A, B and C".
std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The first name is tested before the last, so a single name gets no " and " in front.
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    }
    return text;
}

} // namespace

void TArgs::ExpectFilesAndOut(const std::vector<std::string>& files, bool inPlace) const {
    if (inPlace) {
        ExpectPositional(files.size(), Listed(files));
        return;
    }
    // Just one word short means that only OUT is missing, which earns a message that also offers
    // --in-place. The list of files must not be empty, since its last name is used here.
    if (Positional.size() == files.size()) {
        throw TUsageError("missing OUT (or --in-place to write " + files.back() + " itself)");
    }
    std::vector<std::string> withOut = files;
    withOut.push_back("OUT");
    ExpectPositional(withOut.size(), Listed(withOut));
}

int ParseInt(const std::string& text, int low, int high, const std::string& what) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // The parse stops at the first character that isn't part of a number, so "12x" leaves ptr
    // short of end. Empty text and values too large for an int come back as an error.
    if (error != std::errc() || ptr != end || value < low || value > high) {
        throw TUsageError(what + " must be a whole number from " + std::to_string(low) + " to " +
                          std::to_string(high) + ", not '" + text + "'");
    }
    return value;
}

std::vector<std::size_t> TakeRepeatedNumbers(std::vector<std::string>& words,
                                             const std::string& option) {
    std::set<std::size_t> values;
    // The index moves only past words that stay; after an erase the next word has slid into
    // position i.
    for (std::size_t i = 0; i < words.size();) {
        if (words[i] != option) {
            ++i;
            continue;
        }
        if (i + 1 >= words.size()) {
            throw TUsageError("option " + option + " needs 1 value");
        }
        // The set sorts and drops duplicates: values 3, 1 and 3 come back as 1 and 3.
        values.insert(std::size_t(ParseInt(words[i + 1], 0, 0x7FFFFFFF, option)));
        words.erase(words.begin() + std::ptrdiff_t(i), words.begin() + std::ptrdiff_t(i) + 2);
    }
    return {values.begin(), values.end()};
}

} // namespace quolm::cli
