// A model read on a thread of its own while the program does other work, for the document to
// take once it is ready for it.

#pragma once

#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "document/DocumentResult.h"
#include "model/Voxel.h"

namespace quolm {

class TReadAhead {
public:
    TReadAhead() = default; // reads nothing
    // Starts reading `file` (with TVoxelDocument::Read) at once; an empty name reads nothing.
    explicit TReadAhead(std::string file);
    ~TReadAhead(); // waits for a read still running
    TReadAhead(const TReadAhead&) = delete;
    TReadAhead& operator=(const TReadAhead&) = delete;

    const std::string& File() const { return Name; }
    // Waits for the read and hands over its model and result, once, when it read `file`; false
    // (nothing handed over) otherwise. What the read threw is thrown here.
    bool Take(const std::string& file, std::unique_ptr<TVoxel>& model, TDocumentResult& result);

private:
    std::string Name;
    std::unique_ptr<TVoxel> Model;
    TDocumentResult Result;
    std::exception_ptr Failure;
    std::thread Reader;
    bool Taken = false;
};

} // namespace quolm
