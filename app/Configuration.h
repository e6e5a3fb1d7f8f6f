#pragma once
// The settings kept between runs: the ten most recent files, the icon chosen for associated
// files and whether *.vxl files are associated. Stored in Quolm/Quolm.ini of the user's XDG
// config folder.

#include <array>
#include <string>
#include <vector>

namespace quolm {

class TConfiguration {
public:
    static constexpr int HistorySize = 10;
    static constexpr int IconCount = 4;

    // Reads the settings file; what is missing, damaged or of the wrong type gives the default.
    TConfiguration();
    // Saves once more; a failure here is dropped, as nobody is left to be told.
    ~TConfiguration();
    TConfiguration(const TConfiguration&) = delete;
    TConfiguration& operator=(const TConfiguration&) = delete;

    // Puts the name at the top; the same file already present moves up (the same path, or
    // another path of the same existing file).
    void AddHistory(const std::string& name);
    // Entry index for 0 <= index < 10, otherwise empty.
    std::string GetHistory(int index) const;
    // Writes the settings. The history is merged with what another running Quolm saved since
    // this one read it: this run's files on top, then the others, ten at most, no name twice.
    // Throws std::runtime_error when the file cannot be written.
    void Save();

    // The settings file.
    static std::string FileName();

    int IconIndex = 0;
    bool Associate = false;
    // Entries 0..9 are the history, most recent first; entry 10 is room for the one pushed out.
    std::array<std::string, HistorySize + 1> History;

private:
    // The names added in this run, oldest first: replayed over the stored history on saving.
    std::vector<std::string> Added;
};

// The history step on its own: `name` on top of `history`, its earlier copy removed.
void AddToHistory(std::array<std::string, TConfiguration::HistorySize + 1>& history,
                  const std::string& name);

} // namespace quolm
