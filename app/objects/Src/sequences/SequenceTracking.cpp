// The biopolymer tool's click: on empty space it sets where the next typed sequence starts, on a
// residue or terminus it makes that atom the one typing continues from.

#include "SequenceEditor.h"

#include "Cursors.h"
#include "Document.h"
#include "Page.h"
#include "ToolTrackers.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVText.h"
#include "ZvPlatformService.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"

namespace {

constexpr std::int16_t kSequenceCursor = 302;

}  // namespace

TrackerHandle TrackSequenceClick(Page* page, ZVAtom* atom, const TrackPoint& point, int clicks, bool shift, bool option,
                                 bool command, bool stillDown, bool& handled)
{
    if (page == nullptr)
        return {};
    if (atom == nullptr)
        atom = page->FindZVAtom(point, nullptr);
    // The tool acts on release only.
    if (stillDown) {
        handled = true;
        return {};
    }
    Document* document = page->GetDocument();
    auto* handler = document != nullptr ? dynamic_cast<SequenceEditor*>(document->GetSequenceHandler()) : nullptr;
    if (handler == nullptr)
        return {};
    if (ZVAtom* active = handler->GetActiveSequenceResidue(); active != nullptr && !active->IsDeleted())
        active->ModifiedBounds();

    TrackerHandle tracker;
    if (atom == nullptr) {
        tracker = TrackText(page, nullptr, point, clicks, shift, option, command, false, handled);
        document->SetHotKeyLastPoint(point);
        handler->SetPage(page);
        handler->SetActiveSequenceResidue(nullptr);
        handler->SetBiopolymerEditMode(SequenceEditor::kInsert);
        Cursor_SetCursor(kSequenceCursor);
    } else if (atom->IsResidue() || atom->IsTerminus()) {
        // A terminus hanging at a bond's end stands for the residue it ends.
        if (atom->GetBonds().size() == 1 && atom->GetBonds().front()->GetAtom2() == atom)
            atom = atom->GetBonds().front()->GetAtom1();
        handler->SetActiveSequenceResidue(atom);
        ZvToolService& tools = ZvServices::Tools().Get();
        if (tools.GetCurrentTool() == kBiopolymerTool && tools.GetCurrentToolSubType() == kSeqFreeText &&
            handler->GetBiopolymerEditMode() == SequenceEditor::kReplace)
            if (ZVText* label = atom->GetLabel())
                ZvServices::TextObjects()->SelectText(*label);
        Cursor_SetCursor(kSequenceCursor);
    } else {
        const std::string texts[4] = {"Invalid atom for biopolymer tool.", "", "", ""};
        ZvServices::Platform()->StringAlert(0, 0, nullptr, texts);
    }
    handled = true;
    return tracker;
}
