#pragma once
// A fresh folder of the running test's own under the system's temporary folder, named after
// the test with a random part, so that tests run side by side never share one.

#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace quolm {

inline std::filesystem::path MakeScratchFolder(const std::string& kind) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("quolm-" + kind + "-" + std::to_string(std::random_device()()) + "-" +
         (info ? info->name() : "run"));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace quolm
