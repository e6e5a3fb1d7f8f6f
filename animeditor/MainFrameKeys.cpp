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

// What the key commands can do for the selected sections at the frame shown.
struct TKeysHere {
    bool CanSet = false;    // a section without a key there
    bool CanRemove = false; // a section with one
    bool Spans = false;     // a section whose keys span the frame
    // The ease every such span has; none when they differ.
    std::optional<TEase> Ease;
};

TKeysHere KeysHere(const CHVADoc& doc) {
    TKeysHere here;
    const std::uint32_t frame = doc.CurrentFrame();
    const bool frameShown = frame < doc.FrameCount();
    bool mixed = false;
    for (std::size_t s : doc.SelectedSections()) {
        const bool key = doc.Keys().IsKey(s, frame);
        (key ? here.CanRemove : here.CanSet) = frameShown;
        if (const std::optional<TKeySpan> span = doc.Keys().SpanAt(s, frame)) {
            mixed = mixed || (here.Spans && here.Ease != span->Ease);
            here.Ease = span->Ease;
            here.Spans = true;
        }
    }
    if (mixed) {
        here.Ease.reset();
    }
    return here;
}

} // namespace

void CMainFrame::CreateKeyCommands(QMenu* edit) {
    const auto here = [this] { return KeysHere(Doc); };
    Table.Add({"setKey",
               "Set &Key",
               {QKeySequence(Qt::Key_K)},
               [this] { OnSetKeys(Doc.SelectedSections(), Doc.CurrentFrame()); },
               [here] { return here().CanSet; },
               {}});
    Table.Add({"removeKey",
               "&Remove Key",
               {QKeySequence(Qt::SHIFT | Qt::Key_K)},
               [this] { OnRemoveKeys(Doc.SelectedSections(), Doc.CurrentFrame()); },
               [here] { return here().CanRemove; },
               {}});
    std::vector<std::string> ids = {"setKey", "removeKey", "-"};
    for (const TEaseItem& item : EaseItems) {
        const TEase ease = item.Ease;
        ids.push_back(item.Name);
        Table.Add({item.Name,
                   item.Text,
                   {},
                   [this, ease] { OnSpanEase(Doc.SelectedSections(), Doc.CurrentFrame(), ease); },
                   [here] { return here().Spans; },
                   [here, ease] {
                       const TKeysHere keys = here();
                       return keys.Spans && keys.Ease == ease;
                   }});
    }
    Table.Fill(edit->addMenu("&Key Frames"), ids);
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

} // namespace quolm
