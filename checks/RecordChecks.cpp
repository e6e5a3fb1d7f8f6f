// The checks of the file header and of each section's header and tailer records.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "checks/CheckIds.h"
#include "checks/CheckParts.h"
#include "model/Voxel.h"
#include "normals/NormalTables.h"
#include "platform/CountText.h"
#include "platform/SameText.h"

namespace quolm {

namespace {

constexpr char FileTypeText[16] = "Voxel Animation";
// Bounds give each cell (max - min) / size units on its axis. The games draw one unit a cell
// from the bounds' minimum and stretch only the animation's moves by them, while the editor
// stretches the cells to fill the bounds: cells that differ by more than rounding are worth a
// note, and a warning once the stretch moves a side of the section by a whole cell or more,
// which the eye sees.
constexpr double MostStretch = 1.01;
constexpr double VisibleShift = 1.0;
// A cell outside this many units is far from any model the games draw.
constexpr double SmallestCell = 1.0 / 32, LargestCell = 32;

// Any mode but Tiberian Sun's reads as Red Alert 2, so a section's mode must be known to be one of
// the two before it is passed here.
const char* GameName(int mode) {
    return mode == NormalsModeTiberianSun ? "Tiberian Sun" : "Red Alert 2";
}

// Sections 0, 2 and 3 give "0, 2, 3"; an empty list gives an empty text.
std::string SectionList(const std::vector<int>& sections) {
    std::string text;
    for (int k : sections) {
        text += (text.empty() ? "" : ", ") + std::to_string(k);
    }
    return text;
}

const char* AxisName(int axis) {
    return axis == 0 ? "X" : axis == 1 ? "Y" : "Z";
}

void CheckNormalsMode(const TVoxelSection& s, int k, const TCheckOptions& options,
                      TFindingList& list) {
    const int mode = s.Tailer.NormalsMode;
    const std::string name = s.GetName();
    if (mode != NormalsModeTiberianSun && mode != NormalsModeRedAlert2) {
        list.Add(CheckId::NormalsMode, TSeverity::Error, k, name,
                 "normals mode " + std::to_string(mode) +
                     " is neither 2 (Tiberian Sun) nor 4 (Red Alert 2)");
        return;
    }
    if (options.Game == 0 || mode == options.Game) {
        return;
    }
    // Red Alert 2 draws the Tiberian Sun table too, as the editor shows it; Tiberian Sun knows
    // only its own, so every voxel of a Red Alert 2 section is lit from a meaningless side.
    const bool forTs = options.Game == NormalsModeTiberianSun;
    list.Add(CheckId::NormalsGame, forTs ? TSeverity::Error : TSeverity::Note, k, name,
             std::string("the section takes ") + GameName(mode) + " normals (mode " +
                 std::to_string(mode) + ") in a model for " + GameName(options.Game));
}

void CheckBounds(const TVoxelSection& s, int k, TFindingList& list) {
    const std::string name = s.GetName();
    const TVoxelSectionTailer& t = s.Tailer;
    bool inverted = false;
    for (int a = 0; a < 3; ++a) {
        const float low = t.MinBounds[a], high = t.MaxBounds[a];
        if (!std::isfinite(low) || !std::isfinite(high) || !(low < high)) {
            list.Add(CheckId::BoundsInverted, TSeverity::Error, k, name,
                     std::string("the bounds on ") + AxisName(a) + " run from " + NumberText(low) +
                         " to " + NumberText(high));
            inverted = true;
        }
    }
    if (inverted || s.XSize() == 0 || s.YSize() == 0 || s.ZSize() == 0) {
        return;
    }
    double cell[3];
    for (int a = 0; a < 3; ++a) {
        cell[a] = (double(t.MaxBounds[a]) - double(t.MinBounds[a])) / s.Size(a);
    }
    const double smallest = std::min({cell[0], cell[1], cell[2]});
    const double largest = std::max({cell[0], cell[1], cell[2]});
    const std::string cells =
        NumberText(cell[0]) + ", " + NumberText(cell[1]) + " and " + NumberText(cell[2]);
    if (largest > smallest * MostStretch) {
        // How many cells of the smallest size each axis gains over even cells.
        double shift = 0;
        for (int a = 0; a < 3; ++a) {
            shift = std::max(shift, s.Size(a) * (cell[a] / smallest - 1));
        }
        const bool visible = shift >= VisibleShift;
        list.Add(CheckId::BoundsFit, visible ? TSeverity::Warning : TSeverity::Note, k, name,
                 "the bounds stretch the cells unevenly: " + cells + " units on X, Y and Z" +
                     (visible ? ", moving a side by " + NumberText(shift) + " cells"
                              : ", less than a cell over the section"));
    } else if (smallest < SmallestCell || largest > LargestCell) {
        list.Add(CheckId::BoundsFit, TSeverity::Warning, k, name,
                 "the bounds make each cell " + NumberText(cell[0]) +
                     " units wide, far from the size the games draw");
    }
}

void CheckTransform(const TVoxelSection& s, int k, TFindingList& list) {
    const std::string name = s.GetName();
    const float scale = s.Tailer.Scale;
    if (!std::isfinite(scale) || scale <= 0) {
        list.Add(CheckId::ScaleInvalid, TSeverity::Error, k, name,
                 "the scale is " + NumberText(scale) + "; it must be a number above 0");
    }
    int notFinite = 0;
    for (const auto& row : s.Tailer.Transform) {
        notFinite += int(std::count_if(std::begin(row), std::end(row),
                                       [](float v) { return !std::isfinite(v); }));
    }
    // The games place a section by its animation's matrix, not by this one; the editor draws
    // a model without an animation by it.
    if (notFinite > 0) {
        list.Add(CheckId::TransformNotFinite, TSeverity::Warning, k, name,
                 std::to_string(notFinite) + " of the transform's 12 values are not finite")
            .Count = std::uint64_t(notFinite);
    }
}

void CheckName(const TVoxel& model, int k, TFindingList& list) {
    const TVoxelSection& s = *model.Sections[std::size_t(k)];
    const std::string name = s.GetName();
    if (name.empty()) {
        list.Add(CheckId::NameEmpty, TSeverity::Note, k, name, "the section has no name");
        return;
    }
    if (name.size() == sizeof s.Header.Name) {
        list.Add(CheckId::NameUnterminated, TSeverity::Note, k, name,
                 "the name fills all 16 bytes with no zero after it; readers that expect one "
                 "run on into the next field")
            .Fixable = true;
    }
    for (int j = 0; j < k; ++j) {
        if (SameText(model.Sections[std::size_t(j)]->GetName(), name)) {
            list.Add(CheckId::NameRepeated, TSeverity::Note, k, name,
                     "section " + std::to_string(j) + " has the same name");
            return;
        }
    }
}

} // namespace

void CheckModelHeader(const TVoxel& model, const TCheckOptions& options, TFindingList& list) {
    const TVoxelHeader& h = model.Header;
    if (std::memcmp(h.FileType, FileTypeText, sizeof FileTypeText) != 0) {
        list.Add(CheckId::FileType, TSeverity::Warning,
                 "the file type is \"" + FixedFieldText(h.FileType, sizeof h.FileType) +
                     "\", not \"Voxel Animation\"");
    }
    if (model.Sections.empty()) {
        list.Add(CheckId::NoSections, TSeverity::Error, "the model has no section");
    }
    if (h.NumSections != model.Sections.size() || h.NumTailers != h.NumSections) {
        list.Add(CheckId::HeaderCounts, TSeverity::Error,
                 "the header counts " + CountText(h.NumSections, "section") + " and " +
                     CountText(h.NumTailers, "tailer") + "; the model has " +
                     CountText(model.Sections.size(), "section"));
    }
    const bool paletteZero = std::all_of(&h.Palette[0][0], &h.Palette[0][0] + sizeof h.Palette,
                                         [](std::uint8_t b) { return b == 0; });
    if (paletteZero) {
        list.Add(CheckId::PaletteZero, TSeverity::Note,
                 "the model's own palette is all zero; only a game palette can show its colours");
    }
    if (options.Game != 0) {
        return;
    }
    std::vector<int> ts, ra2;
    for (std::size_t k = 0; k < model.Sections.size(); ++k) {
        const int mode = model.Sections[k]->Tailer.NormalsMode;
        if (mode == NormalsModeTiberianSun) {
            ts.push_back(int(k));
        } else if (mode == NormalsModeRedAlert2) {
            ra2.push_back(int(k));
        }
    }
    if (!ts.empty() && !ra2.empty()) {
        list.Add(CheckId::NormalsMixed, TSeverity::Warning,
                 "sections " + SectionList(ts) + " take Tiberian Sun normals (mode 2) and " +
                     SectionList(ra2) +
                     " Red Alert 2 normals (mode 4); --game tells which is "
                     "meant");
    }
}

// Each part adds its own findings and none stops the next, so one bad record does not hide
// another. The order of the calls is the order in which a section's findings appear.
void CheckSectionRecords(const TVoxel& model, int k, const TCheckOptions& options,
                         TFindingList& list) {
    const TVoxelSection& s = *model.Sections[std::size_t(k)];
    CheckNormalsMode(s, k, options, list);
    if (s.XSize() == 0 || s.YSize() == 0 || s.ZSize() == 0) {
        list.Add(CheckId::SizeZero, TSeverity::Error, k, s.GetName(),
                 "the section is " + std::to_string(s.XSize()) + " x " + std::to_string(s.YSize()) +
                     " x " + std::to_string(s.ZSize()) + " cells: a size of 0 holds nothing");
    }
    CheckBounds(s, k, list);
    CheckTransform(s, k, list);
    CheckName(model, k, list);
}

} // namespace quolm
