#include "document/VoxelDocument.h"

#include <cstring>
#include <system_error>

#include "editing/SectionSnapshot.h"

namespace quolm {

namespace {

TDocumentResult SystemFailure(TResultKind kind, const std::string& file,
                              const std::system_error& e) {
    TDocumentResult result;
    result.Kind = kind;
    result.File = file;
    result.Message = e.what();
    result.Reason = e.code().message();
    return result;
}

// The games' models begin with "Voxel Animation" and its closing zero.
bool HasVoxelFileType(const TVoxelHeader& header) {
    static constexpr char FileType[16] = "Voxel Animation";
    return std::memcmp(header.FileType, FileType, sizeof FileType) == 0;
}

} // namespace

TVoxelDocument::TVoxelDocument() : Model(std::make_unique<TVoxel>()) {}

TVoxelDocument::~TVoxelDocument() = default;

void TVoxelDocument::Notify(const std::function<void()>& observer) {
    if (observer) {
        observer();
    }
}

int TVoxelDocument::ActiveIndex() const {
    for (std::size_t i = 0; i < Model->Sections.size(); ++i) {
        if (Model->Sections[i].get() == Active) {
            return int(i);
        }
    }
    return -1;
}

void TVoxelDocument::SetChanged(bool value) {
    if (IsChanged == value) {
        return;
    }
    IsChanged = value;
    Notify(Observers.ChangedFlagChanged);
}

void TVoxelDocument::SetCurrentFile(const std::string& file) {
    File = file;
    Notify(Observers.FileNameChanged);
}

void TVoxelDocument::ReplaceModel(std::unique_ptr<TVoxel> model) {
    Active = nullptr;
    Undo.Clear();
    Model = model ? std::move(model) : std::make_unique<TVoxel>();
    Notify(Observers.ModelReplaced);
}

bool TVoxelDocument::SelectSection(int index) {
    if (index < 0 || index >= int(Model->Sections.size())) {
        return false;
    }
    Undo.Clear();
    Active = Model->Sections[std::size_t(index)].get();
    SaveSectionSnapshot(*Active, Undo.Push());
    Notify(Observers.ActiveSectionChanged);
    return true;
}

void TVoxelDocument::ClearActiveSection() {
    Active = nullptr;
}

void TVoxelDocument::SectionsListChanged() {
    Notify(Observers.SectionsChanged);
}

void TVoxelDocument::RecordStep() {
    if (Active) {
        SaveSectionSnapshot(*Active, Undo.Push());
    }
}

TDocumentResult TVoxelDocument::Load(const std::string& file, std::uint64_t gridByteLimit) {
    std::unique_ptr<TVoxel> model;
    TDocumentResult result = Read(file, model, gridByteLimit);
    if (result.Ok()) {
        ReplaceModel(std::move(model));
    }
    return result;
}

TDocumentResult TVoxelDocument::Read(const std::string& file, std::unique_ptr<TVoxel>& model,
                                     std::uint64_t gridByteLimit) {
    model = std::make_unique<TVoxel>();
    if (gridByteLimit != 0) {
        model->GridByteLimit = gridByteLimit;
    }
    try {
        model->LoadFromFile(file);
    } catch (const std::system_error& e) {
        return SystemFailure(TResultKind::CannotOpen, file, e);
    }
    if (!model->Loaded) {
        TDocumentResult result;
        result.Kind = TResultKind::NotAModel;
        result.File = file;
        result.Code = model->ErrorCode;
        result.Message = model->ErrorMessage;
        result.ForeignFile = !HasVoxelFileType(model->Header);
        return result;
    }
    return {TResultKind::Ok, file, {}, {}, 0};
}

TDocumentResult TVoxelDocument::SaveTo(const std::string& file) {
    TDocumentResult result;
    result.File = file;
    if (!Model->Loaded) {
        // A model that never loaded has nothing a file could hold.
        result.Kind = TResultKind::NothingToSave;
        result.Message = "there is no model to save";
        return result;
    }
    try {
        Model->SaveToFile(file);
    } catch (const std::system_error& e) {
        return SystemFailure(TResultKind::CannotWrite, file, e);
    }
    if (Model->ErrorCode != VxlOk) {
        result.Kind = TResultKind::WriteFailed;
        result.Code = Model->ErrorCode;
        result.Message = Model->ErrorMessage;
        if (Model->ErrorReason) {
            result.Reason = Model->ErrorReason.message();
        }
        return result;
    }
    SetChanged(false);
    return result;
}

} // namespace quolm
