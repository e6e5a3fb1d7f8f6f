#include "platform/ChildProcess.h"

#include <cstring>
#include <vector>

#include "platform/windows/WinText.h"

namespace quolm {

namespace {

using win::THandle;

// One argument as the C run-time of the child splits its command line back: quoted when it
// holds a space, a tab or a quote, its quotes and the backslashes before them escaped.
void AppendQuoted(std::wstring& line, const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += argument;
        return;
    }
    line += L'"';
    std::size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(2 * backslashes, L'\\');
    line += L'"';
}

// A file that the child inherits as its output and that vanishes once closed.
HANDLE InheritedScratchFile() {
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH || GetTempFileNameW(folder, L"TIH", 0, name) == 0) {
        return INVALID_HANDLE_VALUE;
    }
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(
        name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

std::string ReadAll(HANDLE file) {
    std::string text;
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(file, start, nullptr, FILE_BEGIN)) {
        return text;
    }
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        text.append(buffer, got);
    }
    return text;
}

std::string Reason(DWORD error) {
    return std::strerror(win::ErrnoOf(error));
}

// Hands exactly these handles to the child, none of the others this process may have made
// inheritable meanwhile on another thread.
class THandleList {
public:
    explicit THandleList(std::vector<HANDLE> handles) : Handles(std::move(handles)) {
        SIZE_T size = 0;
        InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        Memory.resize(size);
        List = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(Memory.data());
        Ready =
            InitializeProcThreadAttributeList(List, 1, 0, &size) &&
            UpdateProcThreadAttribute(List, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, Handles.data(),
                                      Handles.size() * sizeof(HANDLE), nullptr, nullptr);
    }
    ~THandleList() {
        if (List) {
            DeleteProcThreadAttributeList(List);
        }
    }
    THandleList(const THandleList&) = delete;
    THandleList& operator=(const THandleList&) = delete;

    LPPROC_THREAD_ATTRIBUTE_LIST Get() const { return Ready ? List : nullptr; }

private:
    std::vector<HANDLE> Handles;
    std::vector<char> Memory;
    LPPROC_THREAD_ATTRIBUTE_LIST List = nullptr;
    bool Ready = false;
};

} // namespace

TChildRun RunSelf(const std::vector<std::string>& arguments) {
    // A running program's file cannot be replaced on Windows: its name stays good.
    std::wstring self(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, self.data(), DWORD(self.size()));
        if (length == 0) {
            const DWORD error = GetLastError();
            TChildRun run;
            run.Failure = "cannot find this program's file: " + Reason(error);
            return run;
        }
        if (length < self.size()) {
            self.resize(length);
            break;
        }
        self.resize(2 * self.size());
    }
    return RunProgram(win::Utf8(self), arguments);
}

TChildRun RunProgram(const std::string& path, const std::vector<std::string>& arguments) {
    TChildRun run;
    const THandle out(InheritedScratchFile()), err(InheritedScratchFile());
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const THandle in(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                 OPEN_EXISTING, 0, nullptr));
    if (!out.Valid() || !err.Valid() || !in.Valid()) {
        const DWORD error = GetLastError();
        run.Failure = "cannot make a temporary file: " + Reason(error);
        return run;
    }
    const std::wstring program = win::Wide(path);
    std::wstring line;
    AppendQuoted(line, L"quolm-cli");
    for (const std::string& a : arguments) {
        line += L' ';
        AppendQuoted(line, win::Wide(a));
    }
    const THandleList inherited({in.Get(), out.Get(), err.Get()});
    STARTUPINFOEXW start{};
    start.StartupInfo.cb = sizeof start;
    start.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    start.StartupInfo.hStdInput = in.Get();
    start.StartupInfo.hStdOutput = out.Get();
    start.StartupInfo.hStdError = err.Get();
    start.lpAttributeList = inherited.Get();
    PROCESS_INFORMATION process{};
    // The program's full name is given, so no folder of the search path is looked in.
    const DWORD flags = inherited.Get() ? EXTENDED_STARTUPINFO_PRESENT : 0;
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, flags, nullptr,
                        nullptr, &start.StartupInfo, &process)) {
        const DWORD error = GetLastError();
        run.Failure = "cannot start " + path + ": " + Reason(error);
        return run;
    }
    const THandle child(process.hProcess), thread(process.hThread);
    run.Started = true;
    DWORD code = 0;
    if (WaitForSingleObject(child.Get(), INFINITE) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(child.Get(), &code)) {
        const DWORD error = GetLastError();
        run.Failure = "cannot wait for " + path + ": " + Reason(error);
        return run;
    }
    // A crash ends a program with its exception code (0xC0000005, ...) as the exit status.
    run.ExitStatus = int(code);
    run.Out = ReadAll(out.Get());
    run.Err = ReadAll(err.Get());
    return run;
}

} // namespace quolm
