#include <string_view>

#include "normals/OstmerNormals.h"
#include "normals/TextFile.h"

namespace quolm {

void TNormalsReport::LoadNormalsTable(const std::string& path) {
    NormalTable.fill(0);
    NormalTable[0] = LeaveAloneNormal;
    std::vector<std::string> lines;
    ReadTextFileLines(path, lines); // a file that cannot be read gives no lines
    for (const std::string& text : lines) {
        std::string_view line = text;
        line = TrimText(line.substr(0, line.find(';')));
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const auto key = ParseDecimal(TrimText(line.substr(0, equals)));
        const auto value = ParseDecimal(TrimText(line.substr(equals + 1)));
        if (!key || !value) {
            return; // the entries read so far stay
        }
        if (*key < 0 || *key > 63) {
            continue; // names no entry
        }
        NormalTable[std::size_t(*key)] = std::uint8_t(std::uint32_t(*value) & 0xFF);
    }
}

} // namespace quolm
