#pragma once
// The animation of an HVA file in memory: a header name, F frames,
// S sections with their names, and F x S matrices, the one of frame f and section s at index
// f x S + s. Qt-free.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quolm {

// A 3 x 4 matrix of 12 single-precision floats stored row by row: element (row, column) is at
// index row * 4 + column. Columns 0 to 2 are rotation and scaling, column 3 the translation.
using TMatrix = std::array<float, 12>;

// Rows (1, 0, 0, 0), (0, 1, 0, 0), (0, 0, 1, 0).
TMatrix IdentityMatrix();

class VoxelAnimation {
public:
    // The longest header name and section name: the size of their fields in the file.
    static constexpr std::size_t MaxNameLength = 16;
    // A name's field as the file holds it: the name, a zero byte when it is shorter than 16,
    // and whatever bytes the file had after that zero. A name that is not changed keeps its
    // field, so that an unedited animation is written back byte for byte.
    using TNameField = std::array<std::uint8_t, MaxNameLength>;

    // An empty animation: empty name, no frames, no sections.
    VoxelAnimation() = default;

    const std::string& Name() const { return Name_; }
    // Throws std::length_error for more than MaxNameLength characters and
    // std::invalid_argument for a text holding a zero byte (it could not be read back). A new
    // text gets a field of its characters and zero bytes; the same text keeps its field.
    void SetName(const std::string& name);
    const TNameField& NameField() const { return NameField_; }
    // The name becomes the field's bytes up to the first zero byte; the field is kept whole.
    void SetNameField(const TNameField& field);

    std::uint32_t FrameCount() const { return FrameCount_; }
    std::uint32_t SectionCount() const { return SectionCount_; }

    // Checked: section >= SectionCount() throws std::out_of_range with the text
    // "VoxelAnimation::section_name read" or "VoxelAnimation::section_name write". The write
    // checks the index first, then the text as SetName does.
    const std::string& SectionName(std::size_t section) const;
    void SetSectionName(std::size_t section, const std::string& name);
    // The section name's field, checked as SectionName and SetSectionName are.
    const TNameField& SectionNameField(std::size_t section) const;
    void SetSectionNameField(std::size_t section, const TNameField& field);

    // Checked: frame >= FrameCount() or section >= SectionCount() throws std::out_of_range with
    // the text "VoxelAnimation::transform". The non-const overload is the write access.
    const TMatrix& Transform(std::size_t frame, std::size_t section) const;
    TMatrix& Transform(std::size_t frame, std::size_t section);
    void SetTransform(std::size_t frame, std::size_t section, const TMatrix& matrix);

    // Makes the animation F frames by S sections. Matrices and names whose frame and section
    // both stay keep their values; new matrices are the identity, new section names empty.
    // Memory is allocated for frames x sections matrices (none when either is 0); throws
    // std::bad_alloc or std::length_error when that is too much, leaving the animation as it was.
    void Resize(std::uint32_t frames, std::uint32_t sections);

    // Inserts a frame of identity matrices before frame `frame` (frame == FrameCount() appends);
    // the later frames move up by one. frame > FrameCount() throws std::out_of_range
    // "VoxelAnimation::insert_frame"; a full count (2^32 - 1 frames) throws std::length_error.
    void InsertFrame(std::size_t frame);
    // Removes frame `frame`; the later frames move down by one. frame >= FrameCount() throws
    // std::out_of_range "VoxelAnimation::remove_frame".
    void RemoveFrame(std::size_t frame);

    // Same name fields, counts, section name fields and matrices. Matrices are compared bit for
    // bit, so a NaN equals the same NaN and 0.0 differs from -0.0: equal animations write equal
    // files.
    friend bool operator==(const VoxelAnimation& a, const VoxelAnimation& b);

private:
    std::string Name_;
    TNameField NameField_{};
    std::uint32_t FrameCount_ = 0;
    std::uint32_t SectionCount_ = 0;
    std::vector<std::string> SectionNames_;
    std::vector<TNameField> SectionNameFields_;
    std::vector<TMatrix> Transforms_; // FrameCount_ x SectionCount_, frame by frame
};

} // namespace quolm
