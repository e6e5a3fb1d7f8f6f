/*
 * Reads a regular file into memory up to a byte limit, giving each refusal as a result with Ok
 * false and a message. OpenWhole yields a handle and a size, or a reason that WhyNotOpened puts
 * into words. The size is checked first, then the bytes are read in a loop and counted again.
 */
#include "platform/SmallTextFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/FileKind.h"
#include "platform/RawFileCalls.h"

namespace quolm {

namespace {

TSmallText Refused(const std::string& path, const std::string& why) {
    TSmallText result;
    result.Error = "Cannot read the file '" + path + "': " + why;
    return result;
}

std::string WhyNotOpened(const std::string& path, sys::TNotOpened why,
                         const std::error_code& error) {
    switch (why) {
    case sys::TNotOpened::Refused:
        return std::strerror(error.value());
    case sys::TNotOpened::Link:
        return "it is a symbolic link";
    case sys::TNotOpened::NotAFile:
        // When no reason is found for the path, the general text at the end is used.
        if (const std::string reason = NotAFileReason(path); !reason.empty()) {
            return "it " + reason;
        }
        break;
    case sys::TNotOpened::NotRegular:
        break;
    }
    return "it is not a regular file";
}

// Closes the file when the read ends, however it ends.
struct TClosing {
    sys::TFileHandle File;
    ~TClosing() { sys::Close(File); }
};

} // namespace

TSmallText ReadSmallTextFile(const std::string& path, std::size_t maxBytes, bool followLinks) {
    std::uint64_t size = 0;
    sys::TNotOpened why = sys::TNotOpened::Refused;
    std::error_code error;
    const sys::TFileHandle file = sys::OpenWhole(path, followLinks, size, why, error);
    if (file == sys::NoFile) {
        return Refused(path, WhyNotOpened(path, why, error));
    }
    // Made only after the NoFile check, so Close gets an opened handle; the returns below all rely
    // on it.
    const TClosing closing{file};
    const std::string tooLarge = "it is larger than " + std::to_string(maxBytes) + " bytes";
    if (size > maxBytes) {
        return Refused(path, tooLarge);
    }
    // One byte more than the limit is asked for: a file that grew meanwhile is refused too.
    TSmallText result;
    result.Text.resize(maxBytes + 1);
    std::size_t done = 0;
    while (done < result.Text.size()) {
        // A read may give fewer bytes than asked, so each one goes on at offset `done`; zero bytes
        // mean the end of the file.
        const std::size_t ask = std::min(result.Text.size() - done, sys::MostAtOnce);
        const std::size_t n = sys::ReadAt(file, done, result.Text.data() + done, ask, error);
        if (error) {
            return Refused(path, std::strerror(error.value()));
        }
        if (n == 0) {
            break;
        }
        done += n;
    }
    // With a limit of 100 the buffer holds 101 bytes: 100 read is a full but accepted file, 101 is
    // too many.
    if (done > maxBytes) {
        return Refused(path, tooLarge);
    }
    // Cuts off the unused zero bytes of the buffer, which was sized by the limit and not by the
    // file.
    result.Text.resize(done);
    result.Ok = true;
    return result;
}

} // namespace quolm
