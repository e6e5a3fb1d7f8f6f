#include "model/Voxel.h"

#include <algorithm>

#include "model/VxlInput.h"
#include "platform/MessageBox.h"
#include "platform/SystemMemory.h"

namespace quolm {

std::uint64_t GridByteLimitFor(std::uint64_t physicalBytes) {
    if (physicalBytes == 0) {
        return MaxModelGridBytes;
    }
    return std::min(MaxModelGridBytes, physicalBytes / 2);
}

TVoxel::TVoxel() : GridByteLimit(GridByteLimitFor(PhysicalMemoryBytes())) {}
TVoxel::~TVoxel() = default;

void TVoxel::LoadFromFile(const std::string& name) {
    ErrorCode = VxlOk;
    Loaded = false;
    Filename = name;
    TVxlFileInput input(name);
    Load(input);
}

void TVoxel::LoadFromBytes(const std::uint8_t* data, std::size_t size, const std::string& name) {
    ErrorCode = VxlOk;
    Loaded = false;
    Filename = name;
    TVxlMemoryInput input(data, size);
    Load(input);
}

void TVoxel::SetSpectrum(TSpectrumMode mode) {
    for (auto& section : Sections) {
        section->SetSpectrum(mode);
    }
}

void TVoxel::Fail(std::uint8_t code, const std::string& message) {
    ErrorCode = code;
    ErrorMessage = message;
    ShowDebugMessage(message);
}

void ShowDebugMessage(const std::string& text) {
    MessageDlg("Debug:\n" + text, TMsgDlgType::mtError, TMsgDlgButtons::mbOKCancel);
}

} // namespace quolm
