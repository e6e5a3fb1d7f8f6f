/*
 * Keeps one memory limit for the whole process and measures models and pictures against it.
 * TakeMemoryLimit has to run first: it cuts --max-memory out of the words and stores the size, and
 * a check made before that would use the machine's default. The refusal functions compare a need
 * with MemoryLimit and return a text, empty when it fits; the OrReport forms print that text and
 * turn it into a bool.
 */
#include "cli/MemoryLimit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "cli/Args.h"
#include "model/ModelMemory.h"
#include "model/Voxel.h"
#include "platform/SystemMemory.h"
#include "views/PngWriter.h"

namespace quolm::cli {

namespace {

// Unset is not the same as 0: "--max-memory 0" stores a limit of zero, under which only a need of
// 0 bytes fits.
std::optional<std::uint64_t> GivenLimit;

} // namespace

// Splits the text into a leading number and a unit in either case: "1.5gb" gives "1.5" and "GB",
// then "G", so 1.5 * 1e9 = 1500000000 bytes.
std::uint64_t ParseMemorySize(const std::string& text) {
    const std::string wrong =
        "--max-memory must be a size such as 8GB or 512MB, not '" + text + "'";
    std::size_t digits = 0;
    // A sign is not taken, so "-1" ends with no digits and is refused. The cast matters because
    // isdigit is undefined for a negative char.
    while (digits < text.size() &&
           (std::isdigit(static_cast<unsigned char>(text[digits])) || text[digits] == '.')) {
        ++digits;
    }
    if (digits == 0) {
        throw TUsageError(wrong);
    }
    std::string unit = text.substr(digits);
    for (char& c : unit) {
        c = char(std::toupper(static_cast<unsigned char>(c)));
    }
    if (unit.size() == 2 && unit[1] == 'B') {
        unit.pop_back();
    }
    double scale = 1;
    if (unit == "K") {
        scale = 1e3;
    } else if (unit == "M") {
        scale = 1e6;
    } else if (unit == "G") {
        scale = 1e9;
    } else if (unit == "T") {
        scale = 1e12;
    } else if (!unit.empty() && unit != "B") {
        throw TUsageError(wrong);
    }
    char* end = nullptr;
    const std::string number = text.substr(0, digits);
    const double value = std::strtod(number.c_str(), &end);
    // Several dots pass the scan above, but strtod stops at the second: "1.2.3" leaves `end` short
    // and is refused. The 1e18 cap keeps the product within what llround can return.
    if (end != number.c_str() + number.size() || !std::isfinite(value) || value * scale > 1e18) {
        throw TUsageError(wrong);
    }
    return std::uint64_t(std::llround(value * scale));
}

void TakeMemoryLimit(std::vector<std::string>& words) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] != "--max-memory") {
            continue;
        }
        if (i + 1 >= words.size()) {
            throw TUsageError("option --max-memory needs 1 value");
        }
        if (GivenLimit) {
            throw TUsageError("option --max-memory given twice");
        }
        GivenLimit = ParseMemorySize(words[i + 1]);
        words.erase(words.begin() + std::ptrdiff_t(i), words.begin() + std::ptrdiff_t(i) + 2);
        // The word after the erased pair now sits at i, so the loop must look there again. At i =
        // 0 this wraps round and the loop's ++i brings it back to 0.
        --i;
    }
}

// A size the user gave is returned as it is, even above what the machine has.
std::uint64_t MemoryLimit() {
    // Without the option, also no more than a load may take at most on this machine.
    return GivenLimit ? *GivenLimit
                      : std::min(MemoryAllowance(), GridByteLimitFor(PhysicalMemoryBytes()));
}

bool MemoryLimitGiven() {
    return GivenLimit.has_value();
}

std::string MemoryRefusal(const std::string& path, std::uint64_t needed) {
    if (needed <= MemoryLimit()) {
        return {};
    }
    return "'" + path + "' needs " + MemorySizeText(needed) + " of memory, more than the " +
           MemorySizeText(MemoryLimit()) + " allowed (" +
           (MemoryLimitGiven() ? "by --max-memory" : "without --max-memory") +
           "); --max-memory SIZE allows more";
}

// A negative side counts as 0, and the sides are widened before they are multiplied. For 1000 x
// 1000 with perPixel 4 it is 1000000 * (4 + 4) = 8000000 bytes, plus the encoder's share.
std::uint64_t PictureBytes(int width, int height, std::uint64_t perPixel) {
    const std::uint64_t pixels =
        std::uint64_t(std::max(width, 0)) * std::uint64_t(std::max(height, 0));
    return pixels * (sizeof(std::uint32_t) + perPixel) + PngEncodeMemory(width, height);
}

// The sum decides: under a limit of 8 GB, a picture of 5 GB with a model of 4 GB is refused,
// though either would fit alone.
std::string PictureMemoryRefusal(int width, int height, std::uint64_t pictureBytes,
                                 std::uint64_t modelBytes) {
    if (pictureBytes + modelBytes <= MemoryLimit()) {
        return {};
    }
    return "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels needs " + MemorySizeText(pictureBytes) + " of memory" +
           (modelBytes > 0 ? ", the model " + MemorySizeText(modelBytes) : std::string()) +
           ": more than the " + MemorySizeText(MemoryLimit()) + " allowed (" +
           (MemoryLimitGiven() ? "by --max-memory" : "without --max-memory") +
           "); --max-memory SIZE allows more";
}

bool PictureFitsOrReport(int width, int height, std::uint64_t pictureBytes,
                         std::uint64_t modelBytes) {
    const std::string refusal = PictureMemoryRefusal(width, height, pictureBytes, modelBytes);
    if (!refusal.empty()) {
        std::fprintf(stderr, "quolm-cli: %s\n", refusal.c_str());
    }
    return refusal.empty();
}

bool FitsMemoryOrReport(const std::string& path, std::uint64_t needed) {
    const std::string refusal = MemoryRefusal(path, needed);
    if (!refusal.empty()) {
        std::fprintf(stderr, "quolm-cli: %s\n", refusal.c_str());
    }
    return refusal.empty();
}

} // namespace quolm::cli
