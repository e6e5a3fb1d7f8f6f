#pragma once
// What an editor shows of one section, kept beside the section (which holds only the file's
// content): the cursor (the three slices), the three views with their pan, zoom and scroll
// boxes, and the spectrum they show.

#include <array>
#include <memory>

#include "model/VoxelSection.h"
#include "model/VoxelView.h"

namespace quolm {

struct TViewInfo {
    int OffsetX = 0;
    int OffsetY = 0;
    int CellSize = 15;
    bool Initialised = false;
};

struct TScrollBoxSize {
    int Width = 0;
    int Height = 0;
};

// The scroll box of a view of W x H cells: the longer side 50 to 150 pixels, proportions kept.
TScrollBoxSize ScrollBoxSizeFor(int width, int height);

class TSectionEditorState {
public:
    // The state of a section as it is first shown: the views made, the cursor at the centre.
    explicit TSectionEditorState(TVoxelSection& section);
    // The same with one view only, the one at place `only` (0 to 2) showing `spectrum`: a
    // picture of that view needs no other (the other places stay without a view).
    TSectionEditorState(TVoxelSection& section, int only, TSpectrumMode spectrum);
    ~TSectionEditorState();
    TSectionEditorState(const TSectionEditorState&) = delete;
    TSectionEditorState& operator=(const TSectionEditorState&) = delete;

    TVoxelSection& Section() const { return *Owner; }
    // New views for the section's dimensions, the cursor at the centre, pan and zoom reset.
    void CreateViews();
    // Whether the views were made for the section's present dimensions.
    bool FitsSection() const;

    // The cursor's coordinate on axis 0, 1 or 2; each setter clamps into the section.
    int Cursor(int axis) const { return axis == 0 ? X : axis == 1 ? Y : Z; }
    void SetX(int value);
    void SetY(int value);
    void SetZ(int value);
    void SetSpectrum(TSpectrumMode mode) { Spectrum = mode; }

    TSpectrumMode Spectrum = ModeColours;
    int X = 0, Y = 0, Z = 0;
    std::array<std::unique_ptr<TVoxelView>, 3> Views;
    std::array<TViewInfo, 3> ViewInfo{};
    std::array<TScrollBoxSize, 3> ScrollBoxSize{};
    std::array<bool, 3> ScrollBoxVisible{};

private:
    TVoxelSection* Owner;
    int SizeX = 0, SizeY = 0, SizeZ = 0; // the dimensions the views were made for
    int Only = -1;                       // the one place with a view; -1: all three
};

} // namespace quolm
