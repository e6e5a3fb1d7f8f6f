// The settings file and the history of recent files.

#include "app/Configuration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace quolm {

namespace {

// Paths name one file when they are equal, or when both exist and are the same file: on a
// case-blind file system (a memory card's) two spellings of one name are one file, while on a
// case-sensitive one /m/Tank.vxl and /m/tank.vxl are two.
bool SameFile(const std::string& a, const std::string& b) {
    if (a == b) {
        return true;
    }
    std::error_code error;
    return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, error) && !error;
}

QString HistoryKey(int k) {
    return "History" + QString::number(k);
}

// A string value, or empty when it is missing or not a single string.
std::string ReadString(const QSettings& settings, const QString& key) {
    const QVariant value = settings.value(key);
    if (value.typeId() != QMetaType::QString) {
        return {};
    }
    return QFile::encodeName(value.toString()).toStdString();
}

// An integer value, or `fallback` when it is missing or not a whole number.
int ReadInt(const QSettings& settings, const QString& key, int fallback) {
    bool ok = false;
    const int value = settings.value(key).toString().trimmed().toInt(&ok);
    return ok ? value : fallback;
}

using THistory = std::array<std::string, TConfiguration::HistorySize + 1>;

// The stored history; all empty when the file is damaged.
THistory ReadHistory(const QSettings& settings) {
    THistory history;
    if (settings.status() != QSettings::NoError) {
        return history;
    }
    for (int k = 0; k < TConfiguration::HistorySize; ++k) {
        history[k] = ReadString(settings, HistoryKey(k));
    }
    return history;
}

} // namespace

void AddToHistory(THistory& history, const std::string& name) {
    for (int k = TConfiguration::HistorySize; k >= 1; --k) {
        history[k] = history[k - 1];
    }
    history[0] = name;
    for (int j = 1; j < TConfiguration::HistorySize; ++j) {
        if (SameFile(history[j], name)) {
            for (int k = j; k < TConfiguration::HistorySize; ++k) {
                history[k] = history[k + 1];
            }
            history[TConfiguration::HistorySize] = {};
        }
    }
    history[TConfiguration::HistorySize] = {};
}

std::string TConfiguration::FileName() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QFile::encodeName(folder + "/Quolm/Quolm.ini").toStdString();
}

TConfiguration::TConfiguration() {
    const QSettings settings(QFile::decodeName(FileName().c_str()), QSettings::IniFormat);
    History = ReadHistory(settings);
    if (settings.status() != QSettings::NoError) {
        return;
    }
    IconIndex = ReadInt(settings, "Icon", 0);
    if (IconIndex < 0 || IconIndex >= IconCount) {
        IconIndex = 0;
    }
    Associate = ReadInt(settings, "Assoc", 0) != 0;
}

TConfiguration::~TConfiguration() {
    try {
        Save();
    } catch (const std::exception&) {
        // The close handler has saved and reported already.
    }
}

void TConfiguration::AddHistory(const std::string& name) {
    AddToHistory(History, name);
    Added.push_back(name);
}

std::string TConfiguration::GetHistory(int index) const {
    return index >= 0 && index < HistorySize ? History[index] : std::string();
}

void TConfiguration::Save() {
    const QString file = QFile::decodeName(FileName().c_str());
    QDir().mkpath(QFileInfo(file).absolutePath());
    THistory merged;
    {
        QSettings stored(file, QSettings::IniFormat);
        merged = ReadHistory(stored);
        if (stored.status() == QSettings::FormatError) {
            // Nothing in it can be read: it is written afresh.
            QFile::remove(file);
        }
    }
    for (const std::string& name : Added) {
        AddToHistory(merged, name);
    }
    QSettings settings(file, QSettings::IniFormat);
    for (int k = 0; k < HistorySize; ++k) {
        settings.setValue(HistoryKey(k), QFile::decodeName(merged[k].c_str()));
    }
    settings.setValue("Icon", IconIndex);
    settings.setValue("Assoc", Associate ? 1 : 0);
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        throw std::runtime_error("Cannot write the settings file '" + FileName() + "'");
    }
    History = merged;
    Added.clear();
}

} // namespace quolm
