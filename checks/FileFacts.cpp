/*
 * Reads a voxel file's layout straight from its bytes and compares it with what the offsets and
 * sizes in it claim. ReadVxlFileFacts gathers the header, the tailers and the length of each
 * section's span data, and marks the facts complete only if every read succeeded. CheckFileFacts
 * then walks the sections in file order, working out where each body should start from the end of
 * the one before, and ignores incomplete facts.
 */
#include "checks/FileFacts.h"

#include <algorithm>
#include <exception>

#include "checks/CheckIds.h"
#include "checks/FindingList.h"
#include "model/Voxel.h"
#include "model/VxlInput.h"

namespace quolm {

namespace {

constexpr std::int32_t NoColumn = -1;

// A short read counts as a failure, and so does a negative position, which a bad offset in a
// tailer can produce.
bool ReadExactly(TVxlInput& input, std::int64_t position, void* buffer, std::size_t size) {
    return position >= 0 && input.ReadAt(position, buffer, size) == std::int64_t(size);
}

// The span data length as the reader measures it: from the first column's start to the last
// column's end.
bool ReadDataLength(TVxlInput& input, std::int64_t bodyStart, TVxlSectionLayout& layout) {
    std::vector<std::int32_t> starts(layout.Columns), ends(layout.Columns);
    const std::size_t bytes = layout.Columns * sizeof(std::int32_t);
    if (!ReadExactly(input, bodyStart + layout.SpanStartOfs, starts.data(), bytes) ||
        !ReadExactly(input, bodyStart + layout.SpanEndOfs, ends.data(), bytes)) {
        return false;
    }
    // Columns marked NoColumn have no data and are skipped from both ends. Starts of -1, 0, 10 and
    // ends of -1, 9, 14 give 14 - 0 + 1 = 15 bytes, since an end is the offset of the column's
    // last byte.
    const auto first =
        std::find_if(starts.begin(), starts.end(), [](std::int32_t s) { return s != NoColumn; });
    const auto last =
        std::find_if(ends.rbegin(), ends.rend(), [](std::int32_t e) { return e != NoColumn; });
    // When every column is empty, or the ends lie before the starts, the length is left untouched
    // and the section still counts as read.
    if (first != starts.end() && last != ends.rend() && *last >= *first) {
        // Widened before subtracting, so that extreme offsets cannot overflow 32 bits.
        layout.DataLength = std::uint64_t(std::int64_t(*last) - *first + 1);
    }
    return true;
}

} // namespace

TVxlFileFacts ReadVxlFileFacts(TVxlInput& input) {
    TVxlFileFacts facts;
    facts.FileSize = std::uint64_t(std::max<std::int64_t>(input.Size(), 0));
    TVoxelHeader header;
    if (!ReadExactly(input, 0, &header, sizeof header)) {
        return facts;
    }
    // Held in 64 bits so that the products below cannot wrap, whatever count the header claims.
    const std::uint64_t n = header.NumSections;
    const std::int64_t bodyStart = std::int64_t(sizeof header + sizeof(TVoxelSectionHeader) * n);
    const std::int64_t tailers = bodyStart + std::int64_t(header.BodySize);
    facts.BodySize = header.BodySize;
    facts.LayoutSize = std::uint64_t(tailers) + sizeof(TVoxelSectionTailer) * n;
    // This has to come before the reserve below: every section takes a header and a tailer in the
    // file, so passing it bounds the count by the file's real size.
    if (facts.LayoutSize > facts.FileSize) {
        return facts; // the tailers are not all there: the reader refuses such a file
    }
    try {
        facts.Sections.reserve(n);
        for (std::uint64_t k = 0; k < n; ++k) {
            TVoxelSectionTailer tailer;
            const std::int64_t at = tailers + std::int64_t(sizeof tailer * k);
            if (!ReadExactly(input, at, &tailer, sizeof tailer)) {
                return facts;
            }
            TVxlSectionLayout& layout = facts.Sections.emplace_back();
            layout.SpanStartOfs = tailer.SpanStartOfs;
            layout.SpanEndOfs = tailer.SpanEndOfs;
            layout.SpanDataOfs = tailer.SpanDataOfs;
            layout.Columns = std::uint64_t(tailer.XSize) * tailer.YSize;
            if (!ReadDataLength(input, bodyStart, layout)) {
                return facts;
            }
        }
    } catch (const std::exception&) {
        return facts; // no memory for the tables: the facts stay incomplete
    }
    // Reached only when every tailer and both tables of every section were read. Each earlier
    // return leaves this unset, even though some sections may already be listed.
    facts.Complete = true;
    return facts;
}

// A file that cannot be opened gives empty, incomplete facts, which CheckFileFacts passes over
// without a finding.
TVxlFileFacts ReadVxlFileFacts(const std::string& path) {
    try {
        TVxlFileInput input(path);
        return ReadVxlFileFacts(input);
    } catch (const std::exception&) {
        return {};
    }
}

void CheckFileFacts(const TVxlFileFacts& facts, const TVoxel& model, const std::string& file,
                    std::vector<TFinding>& findings) {
    if (!facts.Complete || facts.Sections.size() != model.Sections.size()) {
        return; // not the file the model was read from
    }
    TFindingList list(findings, file);
    std::int64_t expectedStart = 0;
    std::int64_t bodiesEnd = 0;
    for (std::size_t k = 0; k < facts.Sections.size(); ++k) {
        const TVxlSectionLayout& s = facts.Sections[k];
        const std::string name = model.Sections[k]->GetName();
        const std::int64_t start = s.SpanStartOfs;
        // Each table has one 4-byte entry per column. A first section of 2 x 3 cells has 6
        // columns, so its tables take 24 bytes each: the end table belongs at 24, the data at 48,
        // and with 30 bytes of data the next body is expected at 78.
        const std::int64_t tables = 4 * std::int64_t(s.Columns);
        if (s.SpanEndOfs != start + tables) {
            list.Add(CheckId::SectionOffsets, TSeverity::Error, int(k), name,
                     "the span-end table is at " + std::to_string(s.SpanEndOfs) +
                         " in the body, not right after the start table at " +
                         std::to_string(start + tables));
        }
        if (s.SpanDataOfs != start + 2 * tables) {
            list.Add(CheckId::SectionOffsets, TSeverity::Error, int(k), name,
                     "the tailer puts the span data at " + std::to_string(s.SpanDataOfs) +
                         " in the body, but it follows the end table at " +
                         std::to_string(start + 2 * tables));
        }
        // The bodies are found by their offsets: one out of order reads as well.
        if (start != expectedStart) {
            list.Add(CheckId::SectionOffsets, TSeverity::Note, int(k), name,
                     "the body starts at " + std::to_string(start) + ", not where the " +
                         (k == 0 ? std::string("body block starts (0)")
                                 : "previous section's body ends (" +
                                       std::to_string(expectedStart) + ")"));
        }
        // Counted from where this body really starts, not from where it was expected, so a single
        // gap is noted once and not again for every later section.
        expectedStart = start + 2 * tables + std::int64_t(s.DataLength);
        // The furthest end, not the last one, because bodies may lie out of order. With no
        // sections it stays 0, and any other body size in the header is reported.
        bodiesEnd = std::max(bodiesEnd, expectedStart);
    }
    if (std::int64_t(facts.BodySize) != bodiesEnd) {
        list.Add(CheckId::HeaderCounts, TSeverity::Error,
                 "the header's body size is " + std::to_string(facts.BodySize) +
                     " bytes, but the sections' bodies take " + std::to_string(bodiesEnd));
    }
    if (facts.FileSize > facts.LayoutSize) {
        list.Add(CheckId::TrailingBytes, TSeverity::Note,
                 std::to_string(facts.FileSize - facts.LayoutSize) +
                     " bytes follow the last tailer; the games and this program ignore them")
            .Count = facts.FileSize - facts.LayoutSize;
    }
}

} // namespace quolm
