#pragma once
// The Windows side's shared pieces: UTF-8 text as the wide calls take it, the system's error
// codes as the standard ones that the messages and the callers know, an owned handle, the names
// a search of a folder finds, and the random part of a new file's name.

#include <string>
#include <system_error>
#include <vector>
#include <windows.h>

namespace quolm::win {

std::wstring Wide(const std::string& utf8);
std::string Utf8(const wchar_t* wide, std::size_t length);
std::string Utf8(const std::wstring& wide);

// The errno value that stands for a Windows error code (EIO for the ones without one).
int ErrnoOf(DWORD error);
std::error_code ErrorOf(DWORD error);
[[noreturn]] void ThrowError(DWORD error, const std::string& what);

// Closes the handle it holds.
class THandle {
public:
    THandle() = default;
    explicit THandle(HANDLE handle) : Handle(handle) {}
    ~THandle() { Close(); }
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;

    bool Valid() const { return Handle != nullptr && Handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return Handle; }
    void Close() {
        if (Valid()) {
            CloseHandle(Handle);
        }
        Handle = nullptr;
    }

private:
    HANDLE Handle = nullptr;
};

// A file time as POSIX counts it: nanoseconds from 1970.
std::int64_t UnixNanoseconds(const FILETIME& time);

// A path opened for its attributes only, following symbolic links; folders open too.
HANDLE OpenForAttributes(const std::wstring& path, bool followLinks = true);

// A file handle kept as a C run-time descriptor, so that headers that hold an int hold it too;
// closing the descriptor closes the handle.
int DescriptorOf(HANDLE handle);
HANDLE HandleOf(int descriptor);

// The names in the folder of `pattern` that its last part matches ("*": all), without "." and
// "..", in the order the system gives them; none when the folder cannot be searched.
std::vector<std::string> FoundNames(const std::string& pattern);

// Six lower-case letters and digits, drawn anew for each call.
std::string RandomSuffix();

} // namespace quolm::win
