// quolm-cli sample: writes the sample model the editor starts on, a small tank of three
// sections placed as the games assemble a unit (the hull on the ground, the turret on the hull,
// the barrel on the turret's front), and beside it an animation in which the turret looks left
// and right. Its voxels are a shell, as Remove Redundant Voxels leaves a model, with the
// normals of their surface, so that lint finds nothing in it.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "animation/HvaMaths.h"
#include "checks/NeighbourhoodNormal.h"
#include "cli/Args.h"
#include "cli/Commands.h"
#include "hva/HVA.h"
#include "model/Voxel.h"
#include "normals/NormalTables.h"
#include "normals/SurfaceAnalysis.h"
#include "platform/FileNames.h"
#include "resources/Resources.h"

namespace quolm::cli {

namespace {

// Palette ramps of the display palette (each runs light to dark over 16 entries).
constexpr int KhakiRamp = 112;
constexpr int SteelRamp = 144;
constexpr int RemapRamp = 16;
// The animation: the turret and its barrel turn this far either way, in this many frames.
constexpr double TurretSwing = 30;
constexpr std::uint32_t Frames = 8;

TVoxelSection& AddSection(TVoxel& model, const char* name, int x, int y, int z) {
    const auto number = std::uint32_t(model.Sections.size());
    model.Sections.push_back(std::make_unique<TVoxelSection>(name, number, x, y, z));
    TVoxelSection& s = *model.Sections.back();
    s.Tailer.NormalsMode = NormalsModeRedAlert2;
    return s;
}

// Places the section with its low corner at `low` cells from the unit's origin, every cell of
// the size the section's scale gives it, as in the games' own files.
void Place(TVoxelSection& s, double lowX, double lowY, double lowZ) {
    const double cell = s.Tailer.Scale;
    const double low[3] = {lowX, lowY, lowZ};
    for (int a = 0; a < 3; ++a) {
        s.Tailer.MinBounds[a] = float(low[a] * cell);
        s.Tailer.MaxBounds[a] = float((low[a] + s.Size(a)) * cell);
    }
}

// Darker towards the bottom, so the side views show the shape's height.
void Put(TVoxelSection& s, int x, int y, int z, int ramp) {
    const int shade = std::clamp(12 - z * 12 / std::max(1, s.ZSize() - 1), 0, 15);
    s.SetVoxel(x, y, z, {std::uint8_t(ramp + shade), 0, 0, 1});
}

void BuildHull(TVoxelSection& s) {
    for (int x = 0; x < s.XSize(); ++x) {
        for (int y = 0; y < s.YSize(); ++y) {
            for (int z = 0; z < s.ZSize(); ++z) {
                // Sloped front and back plates, tracks along both sides.
                const int slope = std::max(0, z - 3);
                if (x < slope || x >= s.XSize() - slope) {
                    continue;
                }
                const bool track = y < 3 || y >= s.YSize() - 3;
                if (track && z > 3) {
                    continue;
                }
                Put(s, x, y, z, track ? SteelRamp : KhakiRamp);
            }
        }
    }
}

void BuildTurret(TVoxelSection& s) {
    const double cx = (s.XSize() - 1) / 2.0, cy = (s.YSize() - 1) / 2.0;
    for (int x = 0; x < s.XSize(); ++x) {
        for (int y = 0; y < s.YSize(); ++y) {
            for (int z = 0; z < s.ZSize(); ++z) {
                const double r = std::hypot(x - cx, y - cy);
                if (r <= s.XSize() / 2.0 - z * 0.6) {
                    Put(s, x, y, z, z == s.ZSize() - 1 ? RemapRamp : KhakiRamp);
                }
            }
        }
    }
}

void BuildBarrel(TVoxelSection& s) {
    for (int x = 0; x < s.XSize(); ++x) {
        for (int y = 0; y < s.YSize(); ++y) {
            for (int z = 0; z < s.ZSize(); ++z) {
                if ((y == 1 || z == 1) && !(x == s.XSize() - 1 && y == 1 && z == 1)) {
                    Put(s, x, y, z, SteelRamp); // hollow muzzle at the end
                }
            }
        }
    }
}

// What a finished model is: no voxel hidden inside, every voxel the normal of its surface.
void Finish(TVoxelSection& s) {
    RemoveRedundantVoxels(s);
    ClearVoxelFlags(s);
    for (TVoxelPacked& cell : s.Cells()) {
        if (!IsUsed(cell)) {
            cell = 0; // the emptied cells keep nothing
        }
    }
    SetNeighbourhoodNormals(s, [](std::uint8_t) { return true; });
}

// The turret and the barrel turn together about the unit's vertical axis, through the
// turret's middle; the hull stays.
VoxelAnimation MakeAnimation(const TVoxel& model) {
    VoxelAnimation animation;
    animation.Resize(Frames, std::uint32_t(model.Sections.size()));
    animation.SetName("sample");
    for (std::size_t s = 0; s < model.Sections.size(); ++s) {
        animation.SetSectionName(s, model.Sections[s]->GetName());
    }
    for (std::uint32_t f = 0; f < Frames; ++f) {
        const double turn =
            TurretSwing * std::numbers::pi / 180 * std::sin(2 * std::numbers::pi * f / Frames);
        for (std::size_t s = 0; s < model.Sections.size(); ++s) {
            animation.SetTransform(f, s, s == 0 ? IdentityMatrix() : AxisRotation({0, 0, 1}, turn));
        }
    }
    return animation;
}

std::unique_ptr<TVoxel> MakeSampleModel() {
    auto model = std::make_unique<TVoxel>();
    const std::vector<std::uint8_t>& builtin = BuiltinModel();
    model->LoadFromBytes(builtin.data(), builtin.size());
    model->Sections.clear();
    TVoxelSection& hull = AddSection(*model, "Hull", 28, 18, 8);
    TVoxelSection& turret = AddSection(*model, "Turret", 12, 12, 6);
    TVoxelSection& barrel = AddSection(*model, "Barrel", 16, 3, 3);
    BuildHull(hull);
    BuildTurret(turret);
    BuildBarrel(barrel);
    // The unit's origin under the middle of the hull; the turret sits on the hull's deck, the
    // barrel half way up the turret, reaching forward from inside its front.
    Place(hull, -14, -9, 0);
    Place(turret, -6, -6, 8);
    Place(barrel, 4, -1.5, 10);
    for (auto& s : model->Sections) {
        Finish(*s);
    }
    model->Header.NumSections = model->Header.NumTailers = std::uint32_t(model->Sections.size());
    return model;
}

} // namespace

int RunSample(const TWords& words) {
    const TArgs args(words, {}, {});
    args.ExpectPositional(1, "OUT");
    const std::string& out = args.Positional[0];
    std::unique_ptr<TVoxel> model = MakeSampleModel();
    const VoxelAnimation animation = MakeAnimation(*model);
    const int status = SaveModelOrReport(std::move(model), out);
    if (status != ExitOk) {
        return status;
    }
    const std::string hva = ChangeFileExt(out, ".hva");
    const THvaResult written = WriteHVAFile(hva, animation);
    if (!written) {
        std::fprintf(stderr, "quolm-cli: %s\n", written.Message.c_str());
        return ExitFailed;
    }
    return ExitOk;
}

} // namespace quolm::cli
