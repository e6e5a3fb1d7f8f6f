/*
 * Reads one model on a background thread. That thread fills Model, Result and Failure without a
 * lock, which works because Take touches them only after joining it.
 */
#include "document/ReadAhead.h"

#include "document/VoxelDocument.h"

namespace quolm {

TReadAhead::TReadAhead(std::string file) : Name(std::move(file)) {
    if (Name.empty()) {
        return;
    }
    Reader = std::thread([this] {
        try {
            Result = TVoxelDocument::Read(Name, Model);
        } catch (...) {
            // An exception leaving a thread's function would end the program, so it is kept for
            // Take to throw.
            Failure = std::current_exception();
        }
    });
}

TReadAhead::~TReadAhead() {
    if (Reader.joinable()) {
        Reader.join();
    }
}

bool TReadAhead::Take(const std::string& file, std::unique_ptr<TVoxel>& model,
                      TDocumentResult& result) {
    if (Name.empty() || Taken || file != Name) {
        return false;
    }
    if (Reader.joinable()) {
        Reader.join();
    }
    Taken = true;
    if (Failure) {
        std::rethrow_exception(Failure);
    }
    model = std::move(Model);
    result = std::move(Result);
    return true;
}

} // namespace quolm
