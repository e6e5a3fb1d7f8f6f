/*
 * Carries out the undo steps for a model's records and for its section list. A records edit keeps
 * full copies of both states and writes one of them over the model. A list edit owns the section
 * while it is out of the model and passes it back and forth, so Redo comes first and the two must
 * then alternate.
 */
#include "editing/StructureEdits.h"

#include <algorithm>
#include <cstring>

#include "model/SectionList.h"

namespace quolm {

namespace {

void PutNumbers(TVoxel& model, const std::vector<std::uint32_t>& numbers) {
    // Stops at the shorter of the two lists, so a differing count leaves the remaining sections'
    // numbers alone.
    for (std::size_t i = 0; i < model.Sections.size() && i < numbers.size(); ++i) {
        model.Sections[i]->Header.Number = numbers[i];
    }
}

std::size_t SectionBytes(const TVoxelSection& s) {
    return sizeof(s) + (s.HasGridMemory() ? s.CellCount() * sizeof(TVoxelPacked) : 0);
}

} // namespace

bool TModelRecords::operator==(const TModelRecords& other) const {
    // Records are compared byte by byte, so any padding would count too. The section counts are
    // compared before the loop indexes both lists.
    if (std::memcmp(&Header, &other.Header, sizeof Header) != 0 ||
        Sections.size() != other.Sections.size()) {
        return false;
    }
    for (std::size_t i = 0; i < Sections.size(); ++i) {
        if (std::memcmp(&Sections[i].Header, &other.Sections[i].Header,
                        sizeof(TVoxelSectionHeader)) != 0 ||
            std::memcmp(&Sections[i].Tailer, &other.Sections[i].Tailer,
                        sizeof(TVoxelSectionTailer)) != 0) {
            return false;
        }
    }
    return true;
}

TModelRecords RecordsOf(const TVoxel& model) {
    TModelRecords records;
    records.Header = model.Header;
    for (const auto& s : model.Sections) {
        records.Sections.push_back({s->Header, s->Tailer});
    }
    return records;
}

void PutRecords(TVoxel& model, const TModelRecords& records) {
    model.Header = records.Header;
    for (std::size_t i = 0; i < model.Sections.size() && i < records.Sections.size(); ++i) {
        model.Sections[i]->Header = records.Sections[i].Header;
        model.Sections[i]->Tailer = records.Sections[i].Tailer;
    }
}

TRecordsEdit::TRecordsEdit(TModelRecords before, TModelRecords after)
    : Before(std::move(before)), After(std::move(after)) {}

// Counts the room the vectors have reserved, not just the part in use.
std::size_t TRecordsEdit::Bytes() const {
    return sizeof(*this) + (Before.Sections.capacity() + After.Sections.capacity()) *
                               sizeof(TModelRecords::TSection);
}

std::vector<std::uint32_t> SectionNumbers(const TVoxel& model) {
    std::vector<std::uint32_t> numbers;
    for (const auto& s : model.Sections) {
        numbers.push_back(s->Header.Number);
    }
    return numbers;
}

// Members are set in the order they are declared, so Added looks at `adding` before Held takes the
// pointer. The numbers and the header are copied while the model is still unchanged.
TSectionListEdit::TSectionListEdit(const TVoxel& model, int index,
                                   std::unique_ptr<TVoxelSection> adding)
    : Added(adding != nullptr), Index(index), Held(std::move(adding)),
      NumbersBefore(SectionNumbers(model)), HeaderBefore(model.Header) {
    Section = index;
}

void TSectionListEdit::Redo(TVoxel& model) {
    if (Added) {
        PutSection(model, Index, std::move(Held));
    } else {
        Held = TakeSection(model, Index);
    }
}

void TSectionListEdit::Undo(TVoxel& model) {
    if (Added) {
        // Moving the pointer out first keeps the section alive; erase then removes only the empty
        // slot.
        Held = std::move(model.Sections[std::size_t(Index)]);
        model.Sections.erase(model.Sections.begin() + Index);
    } else {
        model.Sections.insert(model.Sections.begin() + Index, std::move(Held));
    }
    // Numbers go by position, so they are put back once the list has its old length and order
    // again. Before that, those after Index would land on the wrong sections.
    PutNumbers(model, NumbersBefore);
    model.Header = HeaderBefore;
}

// The held section counts only while it is out of the model: after Redo for a removal, after Undo
// for an addition. The result therefore changes with each of them.
std::size_t TSectionListEdit::Bytes() const {
    return sizeof(*this) + NumbersBefore.capacity() * sizeof(std::uint32_t) +
           (Held ? SectionBytes(*Held) : 0);
}

} // namespace quolm
