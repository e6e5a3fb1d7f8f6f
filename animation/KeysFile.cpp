/*
 * Turns the keys of an animation into text and back, and reads and saves that text beside the
 * animation. On reading, the text is cut into lines and words, and a parser that remembers which
 * header lines it has met checks each line against the animation's real counts, stopping at the
 * first error. On saving, the keys are first trimmed to the animation, then both files go to
 * SaveWholeFiles in one call. Reading and writing must agree, since whatever the writer puts out
 * has to pass the parser's checks.
 */
#include "animation/KeysFile.h"

#include <charconv>
#include <filesystem>
#include <new>
#include <vector>

#include "platform/FileNames.h"
#include "platform/PathText.h"
#include "platform/SaveFile.h"
#include "platform/SmallTextFile.h"

namespace quolm {
namespace {

// The blank-separated words of a line, its comment left out.
std::vector<std::string_view> WordsOf(std::string_view line) {
    // Without a '#', find gives npos and the whole line is kept.
    line = line.substr(0, line.find('#'));
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        // '\r' counts as a blank, so lines ending in CR LF read the same as those ending in LF.
        // The words are views into the caller's text and are valid only as long as it is.
        const std::size_t start = line.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos) {
            break;
        }
        const std::size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

// A decimal number of digits only that fits 32 bits.
bool NumberOf(std::string_view word, std::uint32_t& value) {
    // Ten digits are enough for 4294967295, the largest value. A ten-digit number above it, such
    // as 4294967296, passes here and is refused by from_chars as out of range. Signs and blanks
    // fail the digit check.
    if (word.empty() || word.size() > 10 || word.find_first_not_of("0123456789") != word.npos) {
        return false;
    }
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size();
}

// Makes a word from the file fit for an error message: bytes outside printable ASCII become '?',
// and anything past 40 bytes is cut and marked with dots.
std::string Quoted(std::string_view word) {
    std::string text = "'";
    for (const char c : word.substr(0, 40)) {
        text += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    return text + (word.size() > 40 ? "...'" : "'");
}

// Checks the lines in order and gathers the keys in Result. Line reads the first word unchecked,
// so blank and comment lines must be skipped before it is called. After a false return the parse
// is over, as Fail has already dropped the keys.
class TParser {
public:
    TParser(std::uint32_t frames, std::uint32_t sections)
        : Frames(frames), Sections(sections), Result{false, TAnimationKeys(sections), {}} {}

    // Reads one line; false (with Error set) when it is wrong.
    bool Line(const std::vector<std::string_view>& w) {
        if (!SawMagic) {
            return Magic(w);
        }
        if (w[0] == "frames" || w[0] == "sections") {
            return Count(w);
        }
        if (w[0] == "keys") {
            return Keys(w);
        }
        return Fail("unknown word " + Quoted(w[0]));
    }
    // Missing lines show only once the text has ended, so this must run after the last line. A
    // file with its header lines but no 'keys' line passes and gives no keys.
    bool Finish() {
        if (!SawMagic) {
            return Fail("this is not a key frames file: it holds no '" +
                        std::string(KeysFileMagic) + "' line");
        }
        if (!SawFrames || !SawSections) {
            return Fail(std::string("the file does not say how many ") +
                        (SawFrames ? "sections" : "frames") + " its animation has");
        }
        return true;
    }

    // Refuses the whole text: what is wrong, on which line; no key is kept.
    bool Fail(const std::string& what) {
        Result.Error = (LineNumber != 0 ? "line " + std::to_string(LineNumber) + ": " : "") + what;
        Result.Keys = TAnimationKeys(); // nothing of a refused file is kept
        return false;
    }

    std::size_t LineNumber = 0;
    std::uint32_t Frames, Sections;
    TKeysParse Result;

private:
    bool Magic(const std::vector<std::string_view>& w) {
        std::uint32_t version = 0;
        if (w[0] != KeysFileMagic || w.size() != 2 || !NumberOf(w[1], version)) {
            return Fail("this is not a key frames file: it does not begin with '" +
                        std::string(KeysFileMagic) + " " + std::to_string(KeysFileVersion) + "'");
        }
        // Compared apart from the format's name, so that 'quolm-hva-keys 2' is reported as an
        // unknown version and not as some other kind of file.
        if (version != std::uint32_t(KeysFileVersion)) {
            return Fail("the file is of version " + std::to_string(version) +
                        ", which this program does not know (it reads version " +
                        std::to_string(KeysFileVersion) + ")");
        }
        SawMagic = true;
        return true;
    }
    bool Count(const std::vector<std::string_view>& w) {
        const bool frames = w[0] == "frames";
        // A reference to the flag of the line at hand, so one body serves both counts. It is set
        // only once the value has matched, and Keys relies on that.
        bool& saw = frames ? SawFrames : SawSections;
        std::uint32_t value = 0;
        if (w.size() != 2 || !NumberOf(w[1], value)) {
            return Fail(Quoted(w[0]) + " needs one number");
        }
        if (saw) {
            return Fail(Quoted(w[0]) + " is given twice");
        }
        const std::uint32_t actual = frames ? Frames : Sections;
        if (value != actual) {
            return Fail("the keys are for an animation of " + std::to_string(value) + " " +
                        std::string(w[0]) + "; this one has " + std::to_string(actual));
        }
        saw = true;
        return true;
    }
    bool Keys(const std::vector<std::string_view>& w) {
        if (!SawFrames || !SawSections) {
            return Fail("'frames' and 'sections' must come before the keys");
        }
        std::uint32_t section = 0;
        if (w.size() < 3 || !NumberOf(w[1], section)) {
            return Fail("'keys' needs a section number and at least one FRAME:EASE");
        }
        if (section >= Sections) {
            return Fail("section " + std::to_string(section) + " is not one: the animation has " +
                        std::to_string(Sections) + " sections (counted from 0)");
        }
        // A section that already holds keys must have had its line, because an accepted 'keys'
        // line carries at least one key.
        if (!Result.Keys.Of(section).empty()) {
            return Fail("section " + std::to_string(section) + " has a second 'keys' line");
        }
        // Signed and wider than a frame number, so that -1 lies below frame 0 and the first key
        // passes the ascending check without a special case. A repeated frame fails it too: 8
        // after 8 is refused.
        std::int64_t previous = -1;
        for (std::size_t k = 2; k < w.size(); ++k) {
            const std::size_t colon = w[k].find(':');
            std::uint32_t frame = 0;
            // The colon is tested first because npos + 1 wraps to 0, which would take the whole
            // word as an ease name. '8:inout' splits into frame 8 and the ease inout.
            const std::optional<TEase> ease =
                colon == w[k].npos ? std::nullopt : EaseOfName(std::string(w[k].substr(colon + 1)));
            if (colon == w[k].npos || !NumberOf(w[k].substr(0, colon), frame) || !ease) {
                return Fail(Quoted(w[k]) + " is not a key: a key is FRAME:EASE, the ease one of "
                                           "linear, in, out and inout");
            }
            if (frame >= Frames) {
                return Fail("frame " + std::to_string(frame) + " is not one: the animation has " +
                            std::to_string(Frames) + " frames (counted from 0)");
            }
            if (std::int64_t(frame) <= previous) {
                return Fail("the keys of section " + std::to_string(section) +
                            " do not ascend (frame " + std::to_string(frame) + " after " +
                            std::to_string(previous) + ")");
            }
            previous = frame;
            // SetKey gives the new key the ease of the key before it, so SetEase must follow to
            // store the one from the file.
            Result.Keys.SetKey(section, frame);
            Result.Keys.SetEase(section, frame, *ease);
        }
        return true;
    }

    bool SawMagic = false, SawFrames = false, SawSections = false;
};

} // namespace

std::string KeysPathOf(const std::string& animationPath) {
    return animationPath + ".keys";
}

std::string SerialiseKeys(const TAnimationKeys& keys, std::uint32_t frames, std::uint32_t sections,
                          const std::string& fileName) {
    std::string text = "# Key frames of " + fileName +
                       " (frames count from 0). The games do not read this file.\n";
    text += std::string(KeysFileMagic) + " " + std::to_string(KeysFileVersion) + "\n";
    text += "frames " + std::to_string(frames) + "\n";
    text += "sections " + std::to_string(sections) + "\n";
    // The keys may hold fewer sections than the animation; the rest simply get no line.
    for (std::size_t s = 0; s < std::min<std::size_t>(sections, keys.SectionCount()); ++s) {
        std::string line;
        for (const auto& [frame, ease] : keys.Of(s)) {
            // ParseKeys refuses a whole file over one frame past the end, so such a key is left
            // out.
            if (frame < frames) {
                line.append(" ").append(std::to_string(frame)).append(":").append(EaseName(ease));
            }
        }
        // A 'keys' line with only a section number would be refused on reading, so an empty
        // section writes none.
        if (!line.empty()) {
            text += "keys " + std::to_string(s) + line + "\n";
        }
    }
    return text;
}

TKeysParse ParseKeys(std::string_view text, std::uint32_t frames, std::uint32_t sections) {
    TParser parser(frames, sections);
    try {
        std::size_t at = 0;
        // With <= a text that ends in a line break, or is empty, yields one last empty line, which
        // is skipped. For "a\nb" the lines start at 0 and 2, and the next start, 4, is past the
        // size of 3 and ends the loop.
        while (at <= text.size()) {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            ++parser.LineNumber;
            const std::string_view line = text.substr(at, end - at);
            // Checked on the raw line, before comments are cut off, so a zero byte inside a
            // comment is refused too.
            if (line.find('\0') != line.npos) {
                parser.Fail("a zero byte in a text file");
                return parser.Result;
            }
            const std::vector<std::string_view> words = WordsOf(line);
            if (!words.empty() && !parser.Line(words)) {
                return parser.Result;
            }
            at = end + 1;
        }
        // From here an error concerns the text as a whole, and 0 makes Fail leave out the line
        // prefix.
        parser.LineNumber = 0;
        if (!parser.Finish()) {
            return parser.Result;
        }
    } catch (const std::bad_alloc&) {
        return {false, {}, "not enough memory for the key frames"};
    }
    // Set only after Finish has passed; the earlier returns rely on Ok still being false.
    parser.Result.Ok = true;
    return parser.Result;
}

TKeysRead ReadKeysBeside(const std::string& animationPath, std::uint32_t frames,
                         std::uint32_t sections) {
    TKeysRead read;
    const std::string path = KeysPathOf(animationPath);
    std::error_code error;
    // Looks at the link itself, so a link to a missing file counts as found and its failed read is
    // reported, not mistaken for an animation without keys. Other errors of this call also go on
    // to the read.
    const auto status = std::filesystem::symlink_status(PathOf(path), error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return read;
    }
    // Set before the file is read, so a refused file comes back as Found with a Problem and no
    // keys.
    read.Found = true;
    const TSmallText text = ReadSmallTextFile(path, MaxKeysFileSize);
    if (!text.Ok) {
        read.Problem = text.Error;
        return read;
    }
    TKeysParse parsed = ParseKeys(text.Text, frames, sections);
    if (!parsed.Ok) {
        read.Problem = "'" + path + "', " + parsed.Error;
        return read;
    }
    read.Keys = std::move(parsed.Keys);
    return read;
}

TAnimationSave SaveAnimationFiles(const std::string& path, const VoxelAnimation& animation,
                                  const TAnimationKeys& keys,
                                  const std::optional<TFileStamp>& animationRead) {
    TAnimationSave save;
    save.Result.File = path;
    const std::string keysPath = KeysPathOf(path);
    try {
        // The caller's keys stay as they are; the copy loses those outside the animation. If that
        // leaves none, the save is treated as one without keys.
        TAnimationKeys kept = keys;
        kept.Trim(animation.FrameCount(), animation.SectionCount());
        const std::vector<std::uint8_t> bytes = SerialiseHVA(animation);
        const std::string name = ExtractFileName(path);
        const std::string text = kept.Empty() ? std::string()
                                              : SerialiseKeys(kept, animation.FrameCount(),
                                                              animation.SectionCount(), name);
        // The animation must come first: the handler for a partial save takes it that the first
        // file was written and the keys were not. The entries point into `bytes` and `text`, which
        // have to live until SaveWholeFiles returns.
        std::vector<TWholeFile> files = {{path, bytes.data(), bytes.size(), false, animationRead},
                                         {keysPath, text.data(), text.size(), kept.Empty()}};
        SaveWholeFiles(files);
    } catch (const TFilesPartlySaved& e) {
        save.KeysOnly = true;
        save.Result =
            FileFailure(TResultKind::CannotWrite, keysPath,
                        "'" + path + "' was saved, but its key frames were not: " + e.what(),
                        int(THvaError::Write));
    } catch (const std::system_error& e) {
        save.Result = FileFailure(TResultKind::CannotWrite, path, e.what(), int(THvaError::Write));
    } catch (const std::bad_alloc&) {
        save.Result =
            FileFailure(TResultKind::CannotWrite, path,
                        "'" + path + "': not enough memory to write it", int(THvaError::Memory));
    }
    return save;
}

} // namespace quolm
