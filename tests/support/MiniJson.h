/*
 * Turns a JSON text into a tree of TJson by recursive descent. Parse makes a reader, and Value
 * looks at the first character to choose the kind, calling itself for array elements and object
 * members. The methods share one position, At, which moves forward past what has been accepted. An
 * error found by Fail is thrown with that position.
 */
#pragma once
// A strict JSON reader for tests that check what the programs print: it throws on anything
// that is not one complete JSON value, and gives a tree to look into.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace quolm::test {

struct TJson {
    // Kind tells which of the fields below holds the value; the others keep their defaults.
    enum class TKind { Null, Bool, Number, String, Array, Object } Kind = TKind::Null;
    bool Bool = false;
    double Number = 0;
    std::string String;
    std::vector<TJson> Array;
    std::map<std::string, TJson> Object;

    // Throws for a missing key or a value that is not an object, where std::map's own operator[]
    // would insert an empty member.
    const TJson& operator[](const std::string& key) const {
        const auto it = Object.find(key);
        if (Kind != TKind::Object || it == Object.end()) {
            throw std::runtime_error("no member '" + key + "'");
        }
        return it->second;
    }
    bool Has(const std::string& key) const { return Object.count(key) != 0; }
};

class TJsonReader {
public:
    static TJson Parse(const std::string& text) {
        TJsonReader reader(text);
        TJson value = reader.Value();
        reader.Blanks();
        // Value stops right after one value, so this is what rejects "1 2" or "nullx".
        if (reader.At != text.size()) {
            reader.Fail("text after the value");
        }
        return value;
    }

private:
    explicit TJsonReader(const std::string& text) : Text(text) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("JSON: " + what + " at byte " + std::to_string(At));
    }
    void Blanks() {
        while (At < Text.size() &&
               (Text[At] == ' ' || Text[At] == '\n' || Text[At] == '\t' || Text[At] == '\r')) {
            ++At;
        }
    }
    bool Take(char c) {
        Blanks();
        if (At < Text.size() && Text[At] == c) {
            ++At;
            return true;
        }
        return false;
    }
    void Expect(char c) {
        if (!Take(c)) {
            Fail(std::string("'") + c + "' expected");
        }
    }
    bool Word(const char* word) {
        const std::string w = word;
        // compare cuts the range at the end of the text, so a truncated "nul" is simply unequal.
        if (Text.compare(At, w.size(), w) == 0) {
            At += w.size();
            return true;
        }
        return false;
    }
    std::string StringText() {
        Expect('"');
        std::string out;
        while (At < Text.size() && Text[At] != '"') {
            const char c = Text[At++];
            // Without the cast, bytes from 0x80 up would be negative where char is signed, and
            // UTF-8 text would be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                Fail("a control character in a string");
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (At >= Text.size()) {
                Fail("an unfinished escape");
            }
            const char e = Text[At++];
            // The two strings run in parallel: 'n' is at index 5 of the first, and index 5 of the
            // second is a line feed.
            const std::string simple = "\"\\/bfnrt", meant = "\"\\/\b\f\n\r\t";
            if (const auto i = simple.find(e); i != std::string::npos) {
                out += meant[i];
            } else if (e == 'u' && At + 4 <= Text.size()) {
                const unsigned code = unsigned(std::stoul(Text.substr(At, 4), nullptr, 16));
                At += 4;
                out += code < 0x80 ? std::string(1, char(code)) : std::string("?");
            } else {
                Fail("a bad escape");
            }
        }
        // The loop ends at the closing quote or at the end of the text; in the latter case this
        // fails.
        Expect('"');
        return out;
    }
    TJson Value() {
        Blanks();
        TJson v;
        if (At >= Text.size()) {
            Fail("a value expected");
        }
        const char c = Text[At];
        if (c == '{') {
            ++At;
            v.Kind = TJson::TKind::Object;
            if (!Take('}')) {
                // A comma commits the loop to another member, so a trailing comma fails at the
                // missing key; the array loop below likewise fails at the missing value.
                do {
                    Blanks();
                    const std::string key = StringText();
                    Expect(':');
                    // emplace does not overwrite, so a repeated key is reported instead of
                    // silently losing one value.
                    if (!v.Object.emplace(key, Value()).second) {
                        Fail("member '" + key + "' twice");
                    }
                } while (Take(','));
                Expect('}');
            }
        } else if (c == '[') {
            ++At;
            v.Kind = TJson::TKind::Array;
            if (!Take(']')) {
                do {
                    v.Array.push_back(Value());
                } while (Take(','));
                Expect(']');
            }
        } else if (c == '"') {
            v.Kind = TJson::TKind::String;
            v.String = StringText();
        } else if (Word("null")) {
        } else if (Word("true") || Word("false")) {
            v.Kind = TJson::TKind::Bool;
            // Word has already moved At past the word, so its last two letters decide: "true" ends
            // in "ue", "false" in "se".
            v.Bool = Text[At - 1] == 'e' && Text[At - 2] == 'u';
        } else {
            std::size_t used = 0;
            try {
                // stod reads as far as the number goes and reports the length: for "12,3]" used is
                // 2, leaving At on the comma.
                v.Number = std::stod(Text.substr(At), &used);
            } catch (const std::exception&) {
                Fail("a value expected");
            }
            v.Kind = TJson::TKind::Number;
            At += used;
        }
        return v;
    }

    // A reference, not a copy: the text must outlive the reader, which holds because Parse creates
    // and drops it within one call.
    const std::string& Text;
    std::size_t At = 0;
};

} // namespace quolm::test
