#pragma once
// Shared by the plug-in tests: a private temporary folder per test (TMPDIR points into it),
// the recording editor's notes, and a library opened with dlopen.

#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace quolm::test {

namespace fs = std::filesystem;

// What the recording editor wrote: every key with its values in order.
using TRecord = std::map<std::string, std::vector<std::string>>;

inline TRecord ReadRecord(const fs::path& file) {
    TRecord record;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) {
            record[line.substr(0, equals)].push_back(line.substr(equals + 1));
        }
    }
    return record;
}

inline std::vector<std::string> EntriesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// A folder of its own per test: Root holds the test's files, Temp is the temporary folder
// the library sees, and the recording editor writes to Record.
class PluginFolders {
public:
    PluginFolders() {
        Root = fs::temp_directory_path() /
               ("quolm-plugin-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Root);
        Temp = Root / "temp";
        fs::create_directories(Temp);
        Record = Root / "record.txt";
        if (const char* old = std::getenv("TMPDIR")) {
            OldTemp = old;
        }
        setenv("TMPDIR", Temp.c_str(), 1);
        setenv("QUOLM_RECORD_TO", Record.c_str(), 1);
    }
    ~PluginFolders() {
        if (OldTemp.empty()) {
            unsetenv("TMPDIR");
        } else {
            setenv("TMPDIR", OldTemp.c_str(), 1);
        }
        unsetenv("QUOLM_RECORD_TO");
        fs::remove_all(Root);
    }

    fs::path Root, Temp, Record;
    std::string OldTemp;
};

// A shared library opened by its path for one test.
class TestLibrary {
public:
    explicit TestLibrary(const std::string& path) : Handle(dlopen(path.c_str(), RTLD_NOW)) {
        EXPECT_NE(Handle, nullptr) << dlerror();
    }
    ~TestLibrary() {
        if (Handle) {
            dlclose(Handle);
        }
    }
    TestLibrary(const TestLibrary&) = delete;
    TestLibrary& operator=(const TestLibrary&) = delete;

    template <typename F> F* Find(const char* name) const {
        auto* found = reinterpret_cast<F*>(Handle ? dlsym(Handle, name) : nullptr);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

private:
    void* Handle;
};

} // namespace quolm::test
