// The main window's key frame commands: Edit > Key Frames for the selected sections at the frame
// shown, and the menu of a timeline track for its section; each is one undoable change.

#include <QMenu>

#include "animeditor/MainFrame.h"
#include "animeditor/Timeline.h"
#include "animeditor/TimelinePane.h"

namespace quolm {
namespace {

struct TEaseItem {
    const char* Name;
    const char* Text;
    TEase Ease;
};

const TEaseItem EaseItems[] = {
    {"spanLinear", "&Linear Span", TEase::Linear},
    {"spanEaseIn", "Span Eases &In", TEase::In},
    {"spanEaseOut", "Span Eases &Out", TEase::Out},
    {"spanEaseInOut", "Span Eases In &and Out", TEase::InOut},
};

} // namespace

void CMainFrame::CreateKeyCommands(QMenu* edit) {
    QMenu* keys = edit->addMenu("&Key Frames");
    AddAction(keys, "setKey", "Set &Key", QKeySequence(Qt::Key_K),
              [this] { OnSetKeys(Doc.SelectedSections(), Doc.CurrentFrame()); });
    AddAction(keys, "removeKey", "&Remove Key", QKeySequence(Qt::SHIFT | Qt::Key_K),
              [this] { OnRemoveKeys(Doc.SelectedSections(), Doc.CurrentFrame()); });
    keys->addSeparator();
    for (const TEaseItem& item : EaseItems) {
        const TEase ease = item.Ease;
        AddAction(keys, item.Name, item.Text, QKeySequence(), [this, ease] {
            OnSpanEase(Doc.SelectedSections(), Doc.CurrentFrame(), ease);
        })->setCheckable(true);
    }
}

void CMainFrame::ConnectTrackCommands(CTimeline* strip) {
    connect(strip, &CTimeline::SetKeyChosen, this,
            [this](std::size_t section, std::uint32_t frame) { OnSetKeys({section}, frame); });
    connect(strip, &CTimeline::RemoveKeyChosen, this,
            [this](std::size_t section, std::uint32_t frame) { OnRemoveKeys({section}, frame); });
    connect(strip, &CTimeline::SpanEaseChosen, this,
            [this](std::size_t section, std::uint32_t frame, TEase ease) {
                OnSpanEase({section}, frame, ease);
            });
}

bool CMainFrame::OnSetKeys(const std::vector<std::size_t>& sections, std::uint32_t frame) {
    return RecordChange("Set key", [&] { return Doc.SetKeys(sections, frame); });
}

bool CMainFrame::OnRemoveKeys(const std::vector<std::size_t>& sections, std::uint32_t frame) {
    return RecordChange("Remove key", [&] { return Doc.RemoveKeys(sections, frame); });
}

bool CMainFrame::OnSpanEase(const std::vector<std::size_t>& sections, std::uint32_t frame,
                            TEase ease) {
    return RecordChange("Ease span", [&] {
        bool changed = false;
        for (std::size_t s : sections) {
            changed = Doc.SetSpanEase(s, frame, ease) || changed;
        }
        return changed;
    });
}

void CMainFrame::UpdateKeyStates() {
    const std::vector<std::size_t> sections = Doc.SelectedSections();
    const std::uint32_t frame = Doc.CurrentFrame();
    bool unkeyed = false, keyed = false;
    std::optional<TEase> shared; // the ease every selected section's span here has, if one
    bool spans = false, mixed = false;
    for (std::size_t s : sections) {
        const bool key = Doc.Keys().IsKey(s, frame);
        (key ? keyed : unkeyed) = true;
        if (const std::optional<TKeySpan> span = Doc.Keys().SpanAt(s, frame)) {
            mixed = mixed || (spans && shared != span->Ease);
            shared = span->Ease;
            spans = true;
        }
    }
    const bool frameShown = frame < Doc.FrameCount();
    Action("setKey")->setEnabled(frameShown && unkeyed);
    Action("removeKey")->setEnabled(frameShown && keyed);
    for (const TEaseItem& item : EaseItems) {
        Action(item.Name)->setEnabled(spans);
        Action(item.Name)->setChecked(spans && !mixed && shared == item.Ease);
    }
}

} // namespace quolm
