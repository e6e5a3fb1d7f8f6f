#pragma once
// Where the reader takes a model's bytes from: a file or a buffer in memory.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ReadOnlyFile.h"

namespace quolm {

class TVxlInput {
public:
    virtual ~TVxlInput() = default;
    // Reads up to `size` bytes at `position`; fewer at the end of the input. Returns -1 on an
    // operating-system error or a position outside 0 .. Size().
    virtual std::int64_t ReadAt(std::int64_t position, void* buffer, std::size_t size) = 0;
    virtual std::int64_t Size() const = 0;
};

class TVxlFileInput : public TVxlInput {
public:
    // Opens the file for reading only; throws std::system_error when it cannot be opened.
    // `finishRewrite` as for TReadOnlyFile.
    explicit TVxlFileInput(const std::string& name, bool finishRewrite = true)
        : Opened(name, finishRewrite) {}

    std::int64_t ReadAt(std::int64_t position, void* buffer, std::size_t size) override;
    std::int64_t Size() const override { return std::int64_t(Opened.Size()); }
    const TReadOnlyFile& File() const { return Opened; }

private:
    TReadOnlyFile Opened;
};

class TVxlMemoryInput : public TVxlInput {
public:
    TVxlMemoryInput(const std::uint8_t* data, std::size_t size) : Data(data), Length(size) {}
    std::int64_t ReadAt(std::int64_t position, void* buffer, std::size_t size) override;
    std::int64_t Size() const override { return std::int64_t(Length); }

private:
    const std::uint8_t* Data;
    std::size_t Length;
};

} // namespace quolm
