/*
 * Data lookups start in DataFolder when it is set, otherwise in the executable's own directory.
 */
#include "app/StandIns.h"

#include <QCoreApplication>

namespace quolm {

std::string ProgramFolder(const TStandIns& standIns) {
    if (!standIns.DataFolder.empty()) {
        return standIns.DataFolder;
    }
    return QCoreApplication::applicationDirPath().toStdString();
}

} // namespace quolm
