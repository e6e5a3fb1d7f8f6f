/*
 * Finds the program's folder, its arguments and whether its output is a console, asking Windows in
 * UTF-16 and handing text on as UTF-8. CommandLineWords passes the words through ExpandWildcards,
 * since the Windows command prompt leaves * and ? to the program. UseUtf8Output must come before
 * the first output, which would otherwise go out under the old settings.
 */
#include "platform/ProgramFiles.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <io.h>

#include "platform/windows/WinText.h"

#include <shellapi.h> // after <windows.h>

namespace quolm {

std::string ProgramFolder() {
    std::wstring self(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, self.data(), DWORD(self.size()));
        if (length == 0) {
            return ".";
        }
        // A path that does not fit is cut and the whole buffer size returned, so only a smaller
        // length means a complete path; otherwise 260 grows to 520 and so on.
        if (length < self.size()) {
            self.resize(length);
            break;
        }
        self.resize(2 * self.size());
    }
    const std::size_t slash = self.find_last_of(L"\\/");
    return slash == std::wstring::npos ? "." : win::Utf8(self.substr(0, slash));
}

std::vector<std::string> CommandLineWords(int argc, char** argv) {
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (words == nullptr) {
        return std::vector<std::string>(argv, argv + argc);
    }
    std::vector<std::string> result;
    for (int i = 0; i < count; ++i) {
        result.push_back(win::Utf8(std::wstring(words[i])));
    }
    // The array and its strings are one block, freed once the words are copied.
    LocalFree(words);
    return ExpandWildcards(result);
}

namespace {

// The names in the folder of `pattern` that its last part matches, in name order, or none.
std::vector<std::string> Matches(const std::string& pattern) {
    std::vector<std::string> names = win::FoundNames(pattern);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

std::vector<std::string> ExpandWildcards(const std::vector<std::string>& words) {
    std::vector<std::string> expanded;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        const std::size_t nameStart = word.find_last_of("/\\:") + 1; // 0 when there is none
        // The program's own name is left alone, and only the last part may be wild: for maps\*.vxl
        // nameStart is 5, and a match a.vxl gives maps\a.vxl.
        const bool wild = i > 0 && word.find_first_of("*?", nameStart) != std::string::npos;
        const std::vector<std::string> names = wild ? Matches(word) : std::vector<std::string>();
        if (names.empty()) {
            expanded.push_back(word);
        }
        for (const std::string& name : names) {
            expanded.push_back(word.substr(0, nameStart) + name);
        }
    }
    return expanded;
}

void UseUtf8Output() {
    // Text mode would write each \n as \r\n.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    SetConsoleOutputCP(CP_UTF8);
}

bool OutputIsTerminal() {
    // The C run-time's isatty also says yes for NUL, which is no console.
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

} // namespace quolm
