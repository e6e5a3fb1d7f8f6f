// Window tests run the real widgets on Qt's offscreen platform, so no display is needed. Their
// settings, state and data live in a scratch folder of the run, never in the user's own.

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    namespace fs = std::filesystem;
    const fs::path home =
        fs::temp_directory_path() / ("quolm-gui-home-" + std::to_string(getpid()));
    for (const char* name :
         {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const fs::path folder = home / name;
        fs::create_directories(folder);
        setenv(name, folder.c_str(), 1);
    }
    ::testing::InitGoogleTest(&argc, argv);
    int status = 0;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName("Quolm");
        status = RUN_ALL_TESTS();
    }
    std::error_code ignored;
    fs::remove_all(home, ignored);
    return status;
}
