/*
 * Gives every check a fixed text id, grouped by what the check looks at: the model file, a
 * section's records, its voxels or the animation beside it. Code such as CheckAnimation passes
 * these constants when it adds a finding. The text is what users meet, so altering it changes the
 * command line and the documents, while renaming a constant touches code only. The constants are
 * pointers, so ids must be compared as text, not with ==.
 */
#pragma once
// The ids of the checks, as findings, the command line and the documents name them.

namespace quolm::CheckId {

// The model file.
inline constexpr const char* VxlUnreadable = "vxl-unreadable";
inline constexpr const char* FileType = "file-type";
inline constexpr const char* NoSections = "no-sections";
inline constexpr const char* HeaderCounts = "header-counts";
inline constexpr const char* SectionOffsets = "section-offsets";
inline constexpr const char* TrailingBytes = "trailing-bytes";
inline constexpr const char* PaletteZero = "palette-zero";
inline constexpr const char* NormalsMixed = "normals-mixed";
// A section's records.
inline constexpr const char* NormalsMode = "normals-mode";
inline constexpr const char* NormalsGame = "normals-game";
inline constexpr const char* SizeZero = "size-zero";
inline constexpr const char* BoundsInverted = "bounds-inverted";
inline constexpr const char* BoundsFit = "bounds-fit";
inline constexpr const char* ScaleInvalid = "scale-invalid";
inline constexpr const char* TransformNotFinite = "transform-not-finite";
inline constexpr const char* NameEmpty = "name-empty";
inline constexpr const char* NameRepeated = "name-repeated";
inline constexpr const char* NameUnterminated = "name-unterminated";
// A section's voxels.
inline constexpr const char* NormalPastTable = "normal-past-table";
inline constexpr const char* ColourZero = "colour-zero";
inline constexpr const char* FloatingVoxels = "floating-voxels";
inline constexpr const char* HiddenVoxels = "hidden-voxels";
// The animation beside the model.
inline constexpr const char* HvaMissing = "hva-missing";
// CheckAnimation stops after this one, so no other animation finding comes with it.
inline constexpr const char* HvaUnreadable = "hva-unreadable";
// The finding's Count holds the number of bytes, not of occurrences.
inline constexpr const char* HvaTrailingBytes = "hva-trailing-bytes";
inline constexpr const char* HvaSectionCount = "hva-section-count";
inline constexpr const char* HvaSectionName = "hva-section-name";
// Also ends the animation check, but findings on counts and names may come before it.
inline constexpr const char* HvaNoFrames = "hva-no-frames";
// The text says "matrix" where the constant's name does not, so one cannot be derived from the
// other.
inline constexpr const char* HvaNotFinite = "hva-matrix-not-finite";
// Covers collapsed axes, shear, scaling and mirroring; the message tells which.
inline constexpr const char* HvaNotRotation = "hva-not-rotation";
inline constexpr const char* HvaTranslationFar = "hva-translation-far";

} // namespace quolm::CheckId
