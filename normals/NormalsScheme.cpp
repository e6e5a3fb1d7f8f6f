/*
 * Reads a normals scheme file into a table from face mask to normal index. Lines are first
 * classified as header, key or other, so the later steps work on names and values, not raw text.
 * ParseScheme must settle the game before it calls ReadNormals, because the game sets the highest
 * index allowed. LoadNormalsScheme wraps these steps and turns a failure into a result with a
 * message.
 */
#include "normals/NormalsScheme.h"

#include <optional>
#include <string_view>

#include "normals/NormalTables.h"
#include "normals/TextFile.h"

namespace quolm {

namespace {

constexpr std::size_t MaxValueLength = 100;

struct TSchemeLine {
    enum TKind { Other, Header, Key } Kind = Other;
    std::string Name; // the section's name, or the key
    std::string Value;
};

TSchemeLine ClassifyLine(std::string text) {
    for (char& c : text) {
        if (c == '\t') {
            c = ' ';
        }
    }
    const std::string_view line = TrimText(text);
    TSchemeLine result;
    // The first closing bracket must be the last character, so "[a]b]" is no header. A lone "["
    // fails too, since find then returns npos.
    if (!line.empty() && line.front() == '[' && line.find(']') == line.size() - 1) {
        result.Kind = TSchemeLine::Header;
        result.Name = TrimText(line.substr(1, line.size() - 2));
        return result;
    }
    const std::size_t equals = line.find('=');
    if (equals != std::string_view::npos && equals > 0) {
        result.Kind = TSchemeLine::Key;
        result.Name = TrimText(line.substr(0, equals));
        // The 100 characters are counted before trimming, so blanks after the equals sign use some
        // of them up. With nothing after the sign, substr starts at the end and gives an empty
        // value.
        result.Value = TrimText(line.substr(equals + 1, MaxValueLength));
    }
    return result;
}

struct TLineRange {
    std::size_t Begin = 0, End = 0;
};

// The lines of the first section called `name`, after its header up to the next header.
std::optional<TLineRange> FindSection(const std::vector<TSchemeLine>& lines,
                                      std::string_view name) {
    // The range is empty when another header follows at once or the file ends there.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].Kind == TSchemeLine::Header && SameText(lines[i].Name, name)) {
            std::size_t end = i + 1;
            while (end < lines.size() && lines[end].Kind != TSchemeLine::Header) {
                ++end;
            }
            return TLineRange{i + 1, end};
        }
    }
    return std::nullopt;
}

std::string ReadKey(const std::vector<TSchemeLine>& lines, TLineRange range, std::string_view key,
                    const std::string& fallback) {
    // The first matching key wins here, unlike in ReadNormals. The fallback stands in for a
    // missing key, not an empty one: "author =" gives an empty author.
    for (std::size_t i = range.Begin; i < range.End; ++i) {
        if (lines[i].Kind == TSchemeLine::Key && SameText(lines[i].Name, key)) {
            return lines[i].Value;
        }
    }
    return fallback;
}

int FaceMaskOfKey(std::string_view key) {
    static constexpr std::pair<std::string_view, int> Keywords[] = {
        {"LEFT", 2}, {"RIGHT", 4}, {"TOP", 8}, {"BOTTOM", 16}, {"FRONT", 32}, {"BACK", 64}};
    // Words match in any order and count once each: "TOP left" gives 8 + 2 = 10. A key without a
    // keyword gives 0, and the largest sum, 126, stays inside the array of 256.
    const std::string upper = UpperCaseText(key);
    int mask = 0;
    for (const auto& [word, bit] : Keywords) {
        if (upper.find(word) != std::string::npos) {
            mask += bit;
        }
    }
    return mask;
}

void ReadNormals(const std::vector<TSchemeLine>& lines, TLineRange range, TNormalsScheme& scheme) {
    const int last = scheme.SchemeType == NormalsModeTiberianSun ? 35 : 255;
    for (std::size_t i = range.Begin; i < range.End; ++i) {
        if (lines[i].Kind != TSchemeLine::Key) {
            continue;
        }
        const int normal = ParseDecimal(lines[i].Value).value_or(-1);
        // Skipping the line keeps an earlier entry for the same mask: in a Tiberian Sun scheme, a
        // later 36 does not replace a 12.
        if (normal < 0 || normal > last) {
            continue;
        }
        scheme.Normals[std::size_t(FaceMaskOfKey(lines[i].Name))] = normal;
    }
}

std::string ReadFailure(TTextFileStatus status) {
    switch (status) {
    case TTextFileStatus::Missing:
        return "file not found";
    case TTextFileStatus::TooLarge:
        return "file too large";
    case TTextFileStatus::LineTooLong:
        return "line too long";
    default:
        return "file cannot be read";
    }
}

// Everything after the file has been read; false with `failure` set when it is not valid.
bool ParseScheme(const std::vector<TSchemeLine>& lines, TNormalsScheme& scheme,
                 std::string& failure) {
    const auto details = FindSection(lines, "details");
    if (!details) {
        failure = "details section not found";
        return false;
    }
    scheme.Author = ReadKey(lines, *details, "author", "anonymous");
    const std::string type = ReadKey(lines, *details, "scheme", "");
    if (SameText(type, "TIBERIAN_SUN")) {
        scheme.SchemeType = NormalsModeTiberianSun;
    } else if (SameText(type, "RED_ALERT_2")) {
        scheme.SchemeType = NormalsModeRedAlert2;
    } else if (type.empty()) {
        failure = "scheme not specified";
        return false;
    } else {
        failure = "scheme \"" + type + "\" not valid";
        return false;
    }
    const auto normals = FindSection(lines, "normals");
    if (!normals) {
        failure = "normals section not found";
        return false;
    }
    ReadNormals(lines, *normals, scheme);
    return true;
}

} // namespace

TFileResult LoadNormalsScheme(const std::string& path, TNormalsScheme& scheme) {
    scheme = TNormalsScheme{};
    scheme.FileName = path;
    // Zero is a valid normal index, so the zeros the array starts with would pass for entries; -1
    // marks a mask without one.
    scheme.Normals.fill(-1);
    std::vector<std::string> text;
    const TTextFileStatus status = ReadTextFileLines(path, text);
    if (status != TTextFileStatus::Read) {
        const TResultKind kind =
            status == TTextFileStatus::Missing || status == TTextFileStatus::NotReadable
                ? TResultKind::CannotOpen
                : TResultKind::NotAModel;
        return FileFailure(kind, path, ReadFailure(status));
    }
    std::vector<TSchemeLine> lines;
    lines.reserve(text.size());
    for (std::string& line : text) {
        lines.push_back(ClassifyLine(std::move(line)));
    }
    std::string failure;
    if (!ParseScheme(lines, scheme, failure)) {
        // ParseScheme may have set the type before it found [normals] missing, so the type is put
        // back to mark the scheme as not valid.
        scheme.SchemeType = -1;
        return FileFailure(TResultKind::NotAModel, path, failure);
    }
    TFileResult read;
    read.File = path;
    return read;
}

} // namespace quolm
