/*
 * Builds a directory tree in the system's temporary directory and points two XDG variables at it
 * for as long as the object lives. The constructor saves the old values before it overwrites them,
 * and the destructor puts them back before it deletes the tree. The environment belongs to the
 * whole process, so the object has to exist before the code under test reads the variables.
 */
#pragma once
// A scratch XDG config and data tree per test, so settings and associations never touch the
// user's own.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace quolm::test {

class ScratchXdg {
public:
    ScratchXdg() {
        // The process id keeps parallel runs apart and the test's name keeps tests apart.
        // current_test_info() is null outside a running test, so the object can't be a global.
        Root = std::filesystem::temp_directory_path() /
               ("quolm-xdg-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(Root);
        std::filesystem::create_directories(Config());
        std::filesystem::create_directories(Data());
        Remember("XDG_CONFIG_HOME", SavedConfig);
        Remember("XDG_DATA_HOME", SavedData);
        setenv("XDG_CONFIG_HOME", Config().c_str(), 1);
        setenv("XDG_DATA_HOME", Data().c_str(), 1);
    }
    ~ScratchXdg() {
        Restore("XDG_CONFIG_HOME", SavedConfig);
        Restore("XDG_DATA_HOME", SavedData);
        std::filesystem::remove_all(Root);
    }
    // A copy's destructor would delete the tree and reset the variables while the first object
    // still relied on them.
    ScratchXdg(const ScratchXdg&) = delete;
    ScratchXdg& operator=(const ScratchXdg&) = delete;

    std::filesystem::path Config() const { return Root / "config"; }
    std::filesystem::path Data() const { return Root / "data"; }
    std::filesystem::path SettingsFile() const { return Config() / "Quolm/Quolm.ini"; }

    void WriteSettings(const std::string& text) const {
        std::filesystem::create_directories(SettingsFile().parent_path());
        // The temporary stream is destroyed at the end of the statement, so the text is flushed
        // and the file closed before the caller goes on.
        std::ofstream(SettingsFile(), std::ios::binary | std::ios::trunc) << text;
    }

    // A file that can't be opened gives an empty string, the same as an empty file.
    static std::string Slurp(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path Root;

private:
    static void Remember(const char* name, std::optional<std::string>& saved) {
        // A variable that was unset leaves saved empty, so Restore can unset it again and not set
        // it to "". The text is copied because a later setenv may invalidate the pointer.
        if (const char* value = std::getenv(name)) {
            saved = value;
        }
    }
    static void Restore(const char* name, const std::optional<std::string>& saved) {
        if (saved) {
            setenv(name, saved->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    std::optional<std::string> SavedConfig, SavedData;
};

} // namespace quolm::test
