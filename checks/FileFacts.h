#pragma once
// What only a model file's bytes tell, beside the model the reader makes of them: where each
// section's body lies, how long the body block really is, and what follows the tailers. They
// are read on their own, after the reader, so that what the reader accepts stays as it is.

#include <cstdint>
#include <string>
#include <vector>

#include "checks/Finding.h"

namespace quolm {

class TVoxel;
class TVxlInput;

struct TVxlSectionLayout {
    std::int32_t SpanStartOfs = 0, SpanEndOfs = 0, SpanDataOfs = 0; // as the tailer holds them
    std::uint64_t Columns = 0;                                      // XSize x YSize
    std::uint64_t DataLength = 0; // span data bytes, measured as the reader does; 0 for none
};

struct TVxlFileFacts {
    bool Complete = false; // the header, every tailer and every table could be read
    std::uint64_t FileSize = 0;
    std::uint64_t LayoutSize = 0; // header, section headers, BodySize and tailers
    std::uint32_t BodySize = 0;
    std::vector<TVxlSectionLayout> Sections;
};

// Reads the header, the tailers and the offset tables at the places the reader takes them
// from. Never throws for a short or odd file: what cannot be read leaves Complete false.
TVxlFileFacts ReadVxlFileFacts(TVxlInput& input);
// The same for a file on disk; a file that cannot be opened gives facts that are not Complete.
TVxlFileFacts ReadVxlFileFacts(const std::string& path);

// header-counts, section-offsets and trailing-bytes, from the facts of a file the reader loaded
// as `model`.
void CheckFileFacts(const TVxlFileFacts& facts, const TVoxel& model, const std::string& file,
                    std::vector<TFinding>& findings);

} // namespace quolm
