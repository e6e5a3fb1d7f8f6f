/*
 * Loads the automatic normals table from lines of "key = value", and finds its file in a folder
 * whatever the case of its name. Loading resets the table, turns away files it cannot use, then
 * overwrites entries line by line, so keys the file does not name keep their reset value.
 * FindOnormalsIni yields a path and does not check that the file can be read.
 */
#include <algorithm>
#include <filesystem>
#include <string_view>

#include "normals/OstmerNormals.h"
#include "normals/TextFile.h"
#include "platform/FileKind.h"
#include "platform/PathText.h"

namespace quolm {

namespace {

bool HasNulByte(const std::vector<std::string>& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find('\0') != std::string::npos;
    });
}

bool AllBlank(const std::vector<std::string>& lines) {
    return std::all_of(lines.begin(), lines.end(),
                       [](const std::string& line) { return TrimText(line).empty(); });
}

} // namespace

TFileResult TNormalsReport::LoadNormalsTable(const std::string& path) {
    // Reset before the first check, so a refused file leaves entry 0 at the leave-alone value and
    // the rest at 0, with nothing left from an earlier load.
    NormalTable.fill(0);
    NormalTable[0] = LeaveAloneNormal;
    const std::string refused = "The normals table '" + path + "' ";
    const std::string notAFile = NotAFileReason(path);
    if (!notAFile.empty()) {
        return FileFailure(TResultKind::CannotOpen, path, refused + notAFile);
    }
    std::vector<std::string> lines;
    const TTextFileStatus status = ReadTextFileLines(path, lines);
    if (status == TTextFileStatus::TooLarge) {
        return FileFailure(TResultKind::NotAModel, path,
                           refused + "is larger than " + std::to_string(MaxTextFileBytes >> 20) +
                               " MiB");
    }
    // An overlong line is let through here: the lines already read may hold valid entries, and it
    // becomes a failure below if they hold none.
    if (status != TTextFileStatus::Read && status != TTextFileStatus::LineTooLong) {
        return FileFailure(TResultKind::CannotOpen, path, refused + "cannot be read");
    }
    if (HasNulByte(lines)) {
        return FileFailure(TResultKind::NotAModel, path, refused + "is not a text file");
    }
    if (status == TTextFileStatus::Read && AllBlank(lines)) {
        return FileFailure(TResultKind::NotAModel, path, refused + "is empty");
    }
    int entries = 0;
    for (const std::string& text : lines) {
        std::string_view line = text;
        line = TrimText(line.substr(0, line.find(';')));
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const auto key = ParseDecimal(TrimText(line.substr(0, equals)));
        const auto value = ParseDecimal(TrimText(line.substr(equals + 1)));
        // Text that is no number on either side of the equals sign ends the reading, whereas a key
        // out of range costs just its own line.
        if (!key || !value) {
            break; // the entries read so far stay
        }
        if (*key < 0 || *key > 63) {
            continue; // names no entry
        }
        // The low eight bits are kept: 263 becomes 7 and -1 becomes 255. A repeated key overwrites
        // the earlier value.
        NormalTable[std::size_t(*key)] = std::uint8_t(std::uint32_t(*value) & 0xFF);
        ++entries;
    }
    if (entries == 0 && status == TTextFileStatus::LineTooLong) {
        return FileFailure(TResultKind::NotAModel, path,
                           refused + "has a line longer than " + std::to_string(MaxTextLineBytes) +
                               " bytes before any valid entry");
    }
    if (entries == 0) {
        return FileFailure(TResultKind::NotAModel, path,
                           refused +
                               "holds no valid entry (lines such as 12 = 7, with keys 0 to 63)");
    }
    TFileResult read;
    read.File = path;
    return read;
}

std::string FindOnormalsIni(const std::string& folder) {
    namespace fs = std::filesystem;
    constexpr std::string_view Name = "onormals.ini";
    const std::string exact = PathText(PathOf(folder) / Name);
    std::error_code error;
    // symlink_status does not follow links, so a link with the exact name is chosen even when its
    // target is gone.
    if (fs::exists(fs::symlink_status(PathOf(exact), error))) {
        return exact;
    }
    std::vector<std::string> matches;
    for (fs::directory_iterator it(PathOf(folder), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = PathText(it->path().filename());
        if (SameText(name, Name)) {
            matches.push_back(name);
        }
    }
    if (matches.empty()) {
        return exact;
    }
    // Directory order is unspecified, so the smallest name in byte order is taken to keep the
    // choice stable: ONORMALS.INI comes before Onormals.ini.
    return PathText(PathOf(folder) / PathOf(*std::min_element(matches.begin(), matches.end())));
}

} // namespace quolm
