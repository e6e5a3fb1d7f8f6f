// Window tests run the real widgets on Qt's offscreen platform, so no display is needed.

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The windows read their settings at start: never the user's own.
    char config[] = "/tmp/quolm-gui-config-XXXXXX";
    if (mkdtemp(config)) {
        setenv("XDG_CONFIG_HOME", config, 1);
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quolm");
    const int status = RUN_ALL_TESTS();
    std::filesystem::remove_all(config);
    return status;
}
