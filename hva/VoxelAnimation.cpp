/*
 * Keeps an HVA animation in memory so that its counts, names and matrices stay in step. A name is
 * held twice, as text and as its raw 16-byte field, and a setter changes both or neither. The
 * matrices sit in one flat vector, frame after frame, so adding or removing a frame moves one
 * block, while a new section count needs a new vector. Index and text checks come before the
 * change they guard, so a throw from them leaves the animation as it was.
 */
#include "VoxelAnimation.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <stdexcept>

namespace quolm {

namespace {

// Must run before FieldOf, whose copy has no bound of its own. A zero byte is refused because
// TextOf would cut the name short there.
void CheckName(const std::string& name) {
    if (name.size() > VoxelAnimation::MaxNameLength) {
        throw std::length_error("VoxelAnimation: name longer than 16 characters");
    }
    if (name.find('\0') != std::string::npos) {
        throw std::invalid_argument("VoxelAnimation: name holds a zero byte");
    }
}

VoxelAnimation::TNameField FieldOf(const std::string& name) {
    // Starts as all zeros, which pads a short name: "ab" gives two characters and fourteen zero
    // bytes, while 16 characters leave no zero at all.
    VoxelAnimation::TNameField field{};
    std::copy(name.begin(), name.end(), field.begin()); // at most 16: checked before
    return field;
}

std::string TextOf(const VoxelAnimation::TNameField& field) {
    // Without a zero byte the search ends at the field's end, so all 16 bytes become the text.
    return std::string(field.begin(), std::find(field.begin(), field.end(), std::uint8_t{0}));
}

bool SameBits(const TMatrix& a, const TMatrix& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::bit_cast<std::uint32_t>(a[i]) != std::bit_cast<std::uint32_t>(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

TMatrix IdentityMatrix() {
    // The ones are at indexes 0, 5 and 10, which is row * 4 + column on the diagonal; the
    // translation at 3, 7 and 11 is zero.
    return TMatrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
}

void VoxelAnimation::SetName(const std::string& name) {
    CheckName(name);
    if (name != Name_) {
        Name_ = name;
        NameField_ = FieldOf(name);
    }
}

void VoxelAnimation::SetNameField(const TNameField& field) {
    Name_ = TextOf(field);
    NameField_ = field;
}

const std::string& VoxelAnimation::SectionName(std::size_t section) const {
    if (section >= SectionCount_) {
        throw std::out_of_range("VoxelAnimation::section_name read");
    }
    return SectionNames_[section];
}

void VoxelAnimation::SetSectionName(std::size_t section, const std::string& name) {
    if (section >= SectionCount_) {
        throw std::out_of_range("VoxelAnimation::section_name write");
    }
    CheckName(name);
    if (name != SectionNames_[section]) {
        SectionNames_[section] = name;
        SectionNameFields_[section] = FieldOf(name);
    }
}

const VoxelAnimation::TNameField& VoxelAnimation::SectionNameField(std::size_t section) const {
    if (section >= SectionCount_) {
        throw std::out_of_range("VoxelAnimation::section_name read");
    }
    return SectionNameFields_[section];
}

void VoxelAnimation::SetSectionNameField(std::size_t section, const TNameField& field) {
    if (section >= SectionCount_) {
        throw std::out_of_range("VoxelAnimation::section_name write");
    }
    SectionNames_[section] = TextOf(field);
    SectionNameFields_[section] = field;
}

const TMatrix& VoxelAnimation::Transform(std::size_t frame, std::size_t section) const {
    if (frame >= FrameCount_ || section >= SectionCount_) {
        throw std::out_of_range("VoxelAnimation::transform");
    }
    // With 3 sections, frame 2 and section 1 give 2 * 3 + 1 = 7.
    return Transforms_[frame * SectionCount_ + section];
}

TMatrix& VoxelAnimation::Transform(std::size_t frame, std::size_t section) {
    const VoxelAnimation& self = *this;
    // Casting const away is sound because this overload runs only on a non-const object; going
    // through the const one shares its range check.
    return const_cast<TMatrix&>(self.Transform(frame, section));
}

void VoxelAnimation::SetTransform(std::size_t frame, std::size_t section, const TMatrix& matrix) {
    Transform(frame, section) = matrix;
}

void VoxelAnimation::Resize(std::uint32_t frames, std::uint32_t sections) {
    // Both counts are below 2^32, so their product fits in 64 bits.
    const std::uint64_t count = std::uint64_t{frames} * sections;
    // Also keeps the cast to size_t below exact where size_t has 32 bits.
    if (count > std::numeric_limits<std::size_t>::max() / sizeof(TMatrix)) {
        throw std::length_error("VoxelAnimation::Resize: too many matrices");
    }
    std::vector<TMatrix> transforms(static_cast<std::size_t>(count), IdentityMatrix());
    const std::uint32_t keepFrames = std::min(frames, FrameCount_);
    const std::uint32_t keepSections = std::min(sections, SectionCount_);
    for (std::size_t f = 0; f < keepFrames; ++f) {
        // The old and new vectors have different strides, so each frame is copied by itself: going
        // from 3 sections to 2, frame 1 moves from index 3 to index 2 and its third matrix is
        // dropped.
        std::copy_n(Transforms_.begin() + f * SectionCount_, keepSections,
                    transforms.begin() + f * sections);
    }
    // May throw; nothing has changed yet, and names that stay keep their fields.
    std::vector<std::string> names = SectionNames_;
    std::vector<TNameField> fields = SectionNameFields_;
    names.resize(sections);
    fields.resize(sections, TNameField{});
    // From here on there are only swaps and plain assignments, which do not throw, so the names,
    // matrices and counts change together.
    SectionNames_.swap(names);
    SectionNameFields_.swap(fields);
    Transforms_.swap(transforms);
    FrameCount_ = frames;
    SectionCount_ = sections;
}

void VoxelAnimation::InsertFrame(std::size_t frame) {
    if (frame > FrameCount_) {
        throw std::out_of_range("VoxelAnimation::insert_frame");
    }
    if (FrameCount_ == std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("VoxelAnimation::insert_frame");
    }
    Transforms_.insert(Transforms_.begin() + frame * SectionCount_, SectionCount_,
                       IdentityMatrix());
    // Raised only after the insert, so a failed allocation leaves the count matching the matrices.
    // With no sections the insert adds nothing and just this count grows.
    ++FrameCount_;
}

void VoxelAnimation::RemoveFrame(std::size_t frame) {
    if (frame >= FrameCount_) {
        throw std::out_of_range("VoxelAnimation::remove_frame");
    }
    auto first = Transforms_.begin() + frame * SectionCount_;
    // References got from Transform for this frame or a later one are no longer valid after the
    // erase.
    Transforms_.erase(first, first + SectionCount_);
    --FrameCount_;
}

bool operator==(const VoxelAnimation& a, const VoxelAnimation& b) {
    return a.NameField_ == b.NameField_ && a.FrameCount_ == b.FrameCount_ &&
           a.SectionCount_ == b.SectionCount_ && a.SectionNameFields_ == b.SectionNameFields_ &&
           std::equal(a.Transforms_.begin(), a.Transforms_.end(), b.Transforms_.begin(),
                      b.Transforms_.end(), SameBits);
}

} // namespace quolm
