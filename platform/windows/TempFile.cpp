#include "platform/TempFile.h"

#include "platform/windows/WinText.h"

namespace quolm {

std::string TempFolder() {
    // %TMP%, else %TEMP%, else the user's profile folder, as the system chooses; without the
    // separator at the end.
    wchar_t folder[MAX_PATH + 2];
    const DWORD length = GetTempPathW(DWORD(std::size(folder)), folder);
    if (length == 0 || length >= std::size(folder)) {
        return ".";
    }
    std::wstring text(folder, length);
    while (text.size() > 3 && (text.back() == L'\\' || text.back() == L'/')) {
        text.pop_back();
    }
    return win::Utf8(text);
}

std::string MakeTempFileName() {
    return MakeTempFileNameIn(TempFolder());
}

std::string MakeTempFileNameIn(std::string folder) {
    if (folder.empty()) {
        return {};
    }
    // The system makes the file "TIH<hex>.tmp" under a name no other file has.
    wchar_t name[MAX_PATH];
    if (GetTempFileNameW(win::Wide(folder).c_str(), L"TIH", 0, name) == 0) {
        return {};
    }
    return win::Utf8(std::wstring(name));
}

} // namespace quolm
