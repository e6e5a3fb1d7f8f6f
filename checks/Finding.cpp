/*
 * Turns severities into the words a front end shows and holds the one table that describes the
 * checks. The table is shared by reference and only describes: each check passes its own severity
 * and sets Fixable on its findings, and MendModel acts on the finding's flag. Changing a row here
 * therefore changes neither what a check reports nor what gets mended.
 */
#include "checks/Finding.h"

#include "checks/CheckIds.h"

namespace quolm {

const char* SeverityName(TSeverity severity) {
    switch (severity) {
    case TSeverity::Note:
        return "note";
    case TSeverity::Warning:
        return "warning";
    // Error leaves the switch for the return below it, so a value outside the enum also reads as
    // "error" and the function always has a string to give.
    case TSeverity::Error:
        break;
    }
    return "error";
}

// The reference stays valid until the program ends. Rows hold bare pointers to their text, so an
// id or summary added here must live as long as the table, as a string literal does.
const std::vector<TCheckInfo>& CheckCatalogue() {
    using S = TSeverity;
    namespace Id = CheckId;
    // Built on the first call; threads that arrive meanwhile wait for it. The severity is the
    // usual one: BoundsFit stands as a warning, yet CheckBounds adds a note when the stretch stays
    // under one cell. Fixable is true for the two checks MendModel has a branch for; another one
    // needs a branch there and the flag set on its findings.
    static const std::vector<TCheckInfo> catalogue = {
        {Id::VxlUnreadable, S::Error, false, "the file cannot be read as a model"},
        {Id::FileType, S::Warning, false, "the header's file type is not \"Voxel Animation\""},
        {Id::NoSections, S::Error, false, "the model has no section"},
        {Id::HeaderCounts, S::Error, false,
         "the header's section, tailer or body counts disagree with the file's body"},
        {Id::SectionOffsets, S::Error, false,
         "a section's table offsets disagree with where its body lies (a note when a body "
         "only does not follow the one before)"},
        {Id::TrailingBytes, S::Note, false, "bytes after the last tailer"},
        {Id::PaletteZero, S::Note, false, "the model's own palette is all zero"},
        {Id::NormalsMixed, S::Warning, false,
         "sections take their normals from both games' tables"},
        {Id::NormalsMode, S::Error, false, "a normals mode neither 2 nor 4"},
        {Id::NormalsGame, S::Error, false,
         "a normals mode that is not the game's (--game): an error for Tiberian Sun, a note "
         "for Red Alert 2, which draws both"},
        {Id::SizeZero, S::Error, false, "a size of 0 on an axis"},
        {Id::BoundsInverted, S::Error, false, "bounds whose minimum is not below the maximum"},
        {Id::BoundsFit, S::Warning, false,
         "bounds that stretch the cells unevenly by a cell or more, or give them an implausible "
         "size (a note for a smaller stretch)"},
        {Id::ScaleInvalid, S::Error, false, "a scale of 0, negative or not finite"},
        {Id::TransformNotFinite, S::Warning, false, "a transform value that is not finite"},
        {Id::NameEmpty, S::Note, false, "a section without a name"},
        {Id::NameRepeated, S::Note, false, "two sections of the same name"},
        {Id::NameUnterminated, S::Note, true,
         "a name of 16 characters with no zero after it (mended: cut to 15)"},
        {Id::NormalPastTable, S::Warning, true,
         "normal indices past the table of the section's mode, drawn with ambient light only "
         "(mended: the table's normal nearest the surface around each voxel)"},
        {Id::ColourZero, S::Warning, false, "voxels of colour 0"},
        {Id::FloatingVoxels, S::Note, false,
         "groups of voxels much smaller than the largest piece of their section, cut off from "
         "it"},
        {Id::HiddenVoxels, S::Note, false,
         "voxels hidden inside the model (what Remove Redundant Voxels takes away)"},
        {Id::HvaMissing, S::Note, false, "no animation (.hva) beside the model"},
        {Id::HvaUnreadable, S::Error, false, "the animation beside the model cannot be read"},
        {Id::HvaTrailingBytes, S::Note, false, "bytes after the animation's last matrix"},
        {Id::HvaSectionCount, S::Error, false,
         "the animation's section count differs from the model's"},
        {Id::HvaSectionName, S::Note, false,
         "an animation section named differently from the model's section"},
        {Id::HvaNoFrames, S::Error, false, "an animation of 0 frames"},
        {Id::HvaNotFinite, S::Error, false, "animation matrices with values that are not finite"},
        {Id::HvaNotRotation, S::Note, false,
         "animation matrices whose rotation part scales, shears or mirrors"},
        {Id::HvaTranslationFar, S::Warning, false, "animation translations far outside the model"},
    };
    return catalogue;
}

} // namespace quolm
