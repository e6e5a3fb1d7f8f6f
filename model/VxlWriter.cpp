// The VXL writer. The file is built in memory, then written step by step, so that a short
// write is reported with the message of the step that failed.

#include <cstring>

#include "model/Voxel.h"
#include "platform/SaveFile.h"

namespace quolm {

namespace {

void PutInt32(std::vector<std::uint8_t>& file, std::size_t at, std::int32_t value) {
    std::memcpy(file.data() + at, &value, sizeof value);
}

template <typename T> void Append(std::vector<std::uint8_t>& file, const T& record) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
    file.insert(file.end(), bytes, bytes + sizeof record);
}

} // namespace

void TVoxelSection::WriteBody(std::vector<std::uint8_t>& file) {
    const int nx = XSize(), ny = YSize(), nz = ZSize();
    const std::int64_t columns = std::int64_t(nx) * ny;
    const std::int64_t p = std::int64_t(file.size());
    Tailer.SpanStartOfs = std::int32_t(p - 8 * columns);
    Tailer.SpanEndOfs = std::int32_t(p - 4 * columns);
    Tailer.SpanDataOfs = std::int32_t(p);
    const std::size_t startTable = std::size_t(Tailer.SpanStartOfs);
    const std::size_t endTable = std::size_t(Tailer.SpanEndOfs);

    for (int y = 0; y < ny; ++y) {
        for (int x = 0; x < nx; ++x) {
            const TVoxelPacked* column = Column(x, y);
            std::int32_t start = -1, end = -1;
            bool any = false;
            for (int z = 0; z < nz && !any; ++z) {
                any = IsUsed(column[z]);
            }
            if (any) {
                start = std::int32_t(std::int64_t(file.size()) - p);
                int skip = 0;
                int z = 0;
                while (z < nz) {
                    int run = 0;
                    while (z + run < nz && IsUsed(column[z + run])) {
                        ++run;
                    }
                    if (run == 0) {
                        ++skip;
                        ++z;
                        continue;
                    }
                    file.push_back(std::uint8_t(skip));
                    file.push_back(std::uint8_t(run));
                    for (int i = 0; i < run; ++i) {
                        file.push_back(PackedColour(column[z + i]));
                        file.push_back(PackedNormal(column[z + i]));
                    }
                    file.push_back(std::uint8_t(run));
                    z += run;
                    skip = 0;
                }
                if (skip > 0) {
                    file.push_back(std::uint8_t(skip));
                    file.push_back(0);
                    file.push_back(0);
                }
                end = std::int32_t(std::int64_t(file.size()) - p - 1);
            }
            const std::size_t entry = 4 * (std::size_t(y) * nx + x);
            PutInt32(file, startTable + entry, start);
            PutInt32(file, endTable + entry, end);
        }
    }
}

// One write of the save, with the message that reports it when it comes up short.
struct TVxlWriteStep {
    std::size_t Offset;
    std::size_t Length;
    std::string Message;
};

struct TVxlLayout {
    std::vector<std::uint8_t> Bytes;
    std::vector<TVxlWriteStep> Steps;
    std::string TooLarge; // set when the offsets would not fit the file's 32-bit fields
};

// The body offsets of the file are signed 32-bit numbers.
constexpr std::size_t MaxBodyBytes = 0x7FFFFFFF;

namespace {

TVxlLayout BuildFile(TVoxelHeader& header, std::vector<std::unique_ptr<TVoxelSection>>& sections) {
    TVxlLayout out;
    std::vector<std::uint8_t>& file = out.Bytes;
    auto step = [&](std::size_t from, std::string message) {
        out.Steps.push_back({from, file.size() - from, std::move(message)});
    };

    file.resize(sizeof(TVoxelHeader)); // filled in once the body size is known
    step(0, "Could not write Voxel Header (pass 2)");
    for (std::size_t k = 0; k < sections.size(); ++k) {
        const std::size_t from = file.size();
        Append(file, sections[k]->Header);
        step(from, "Could not write Voxel Section Header #" + std::to_string(k + 1) + "(pass 2)");
    }
    const std::size_t bodyStart = file.size();
    for (std::size_t k = 0; k < sections.size(); ++k) {
        const std::size_t from = file.size();
        const std::size_t columns = std::size_t(sections[k]->XSize()) * sections[k]->YSize();
        file.resize(file.size() + 8 * columns);
        sections[k]->WriteBody(file);
        step(from, "Could not write Voxel Section Body #" + std::to_string(k + 1) + " (pass 1)");
        if (file.size() - bodyStart > MaxBodyBytes && out.TooLarge.empty()) {
            out.TooLarge = out.Steps.back().Message + ": the model is too large for a VXL file";
        }
    }
    const std::size_t bodyEnd = file.size();
    for (std::size_t j = 0; j < sections.size(); ++j) {
        TVoxelSectionTailer& tailer = sections[j]->Tailer;
        tailer.SpanStartOfs -= std::int32_t(bodyStart);
        tailer.SpanEndOfs -= std::int32_t(bodyStart);
        tailer.SpanDataOfs -= std::int32_t(bodyStart);
        const std::size_t from = file.size();
        Append(file, tailer);
        step(from, "Could not write Voxel Section Tailer #" + std::to_string(j) + "(pass 2)");
    }
    header.BodySize = std::uint32_t(bodyEnd - bodyStart);
    std::memcpy(file.data(), &header, sizeof header);
    return out;
}

} // namespace

std::vector<std::uint8_t> TVoxel::SaveToBytes() {
    return BuildFile(Header, Sections).Bytes;
}

void TVoxel::SaveToFile(const std::string& name) {
    if (!Loaded) {
        return;
    }
    ErrorCode = VxlOk;
    Filename = name;
    TVxlLayout layout = BuildFile(Header, Sections);
    if (!layout.TooLarge.empty()) {
        Fail(VxlShortWrite, layout.TooLarge);
        return;
    }
    TSaveFile file(name);
    for (const TVxlWriteStep& step : layout.Steps) {
        if (file.Write(layout.Bytes.data() + step.Offset, step.Length) != step.Length) {
            Fail(VxlShortWrite, step.Message);
            return;
        }
    }
    if (!file.Commit()) {
        Fail(VxlShortWrite, layout.Steps.front().Message); // the header's place was filled last
    }
}

} // namespace quolm
