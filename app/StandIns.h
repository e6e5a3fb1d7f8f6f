#pragma once
// What the window asks of the desktop and of the machine, each in one place that tests can
// replace: the modal dialogs (a file chosen, empty for Cancel; a dialog's fields set on OK),
// the folders the program's data and plug-in are looked up in, and the splash.

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace quolm {

class TFrmFullResize;
class TFrmHeader;
class TFrmNew;
class TFrmNewProject;
class TFrmNewSectionSize;
class TFrmReplaceColour;
class TOptionsFrm;

struct TStandIns {
    std::function<std::string(const QString& title, const QString& folder)> ChooseOpenFile;
    std::function<std::string(const QString& title, const QString& suggested)> ChooseSaveFile;
    // A .vox file to import (`save` false) or to export to.
    std::function<std::string(const QString& title, bool save)> ChooseVoxFile;
    std::function<std::string(const QString& title, const QString& folder)> ChoosePaletteFile;
    // A colour from the colour picker, starting at `initial`; nothing for Cancel.
    std::function<std::optional<std::uint32_t>(std::uint32_t initial, const QString& title)>
        ChooseColour;
    // The game of an import: 2 Tiberian Sun, 4 Red Alert 2, 0 Cancel.
    std::function<int()> ChooseGame;
    std::function<void(TFrmNew&)> RunSizeDialog;
    std::function<void(TFrmNewSectionSize&)> RunInsertSectionDialog;
    std::function<void(TFrmFullResize&)> RunFullResizeDialog;
    // True for OK.
    std::function<bool(TFrmReplaceColour&)> RunReplaceColourDialog;
    std::function<void(TFrmHeader&)> RunHeaderDialog;
    std::function<void(TFrmNewProject&)> RunNewProjectDialog;
    std::function<void(TOptionsFrm&)> RunOptionsDialog;

    // The folder of the normals data; the program's own when empty.
    std::string DataFolder;
    // The folder libOstrand.so is loaded from; the data folder when empty.
    std::string PluginFolder;
    bool SplashEnabled = true;
};

// The folder the program runs from, or the stand-ins' data folder.
std::string ProgramFolder(const TStandIns& standIns);

} // namespace quolm
