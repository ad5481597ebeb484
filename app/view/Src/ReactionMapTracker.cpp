/*
 * Lets the user drag from one atom to another to map them in a reaction. TrackReactionTool creates
 * the tracker, OnMouseMove keeps m_targetAtom current and draws an arrow as feedback, and
 * FinishTracking acts on the target that the last move left. A drop on another atom defines a
 * mapping, a drop elsewhere deletes the start atom's mapping, and a drop back on the start atom
 * changes nothing. The destructor removes the arrow whatever the outcome.
 */
#include "ReactionMapTracker.h"

#include "Document.h"
#include "LabelParser.h"
#include "ObjectHighlighterBase.h"
#include "Page.h"
#include "ZVArrow.h"
#include "ZVAtom.h"
#include "ZVRects.h"
#include "ZVText.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvReactionService.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"

#include "UndoCommand.h"

namespace {

constexpr std::int32_t kMapArrowPreset = 19;
constexpr short kDifferentElementsAlert = 609;
constexpr std::int16_t kMapTrackCancelled = -128;
constexpr int kCarbon = 6;

// The element of the first atom of the label, carbon for a plain atom.
int ElementOf(ZVAtom* atom)
{
    ZVText* label = atom->GetLabel();
    if (label == nullptr)
        return kCarbon;
    LabelParser* parser = label->GetParser();
    if (parser == nullptr) {
        // Parsing is done on demand with undo disabled, since looking up an element is not an
        // edit.
        UndoDisabler quiet(atom);
        parser = ZvServices::TextObjects()->ParseLabel(*label, *atom);
    }
    // A label that yields no atoms counts as carbon too.
    if (parser == nullptr || parser->GetAtomTable().empty())
        return kCarbon;
    return parser->GetAtomTable().front().element;
}

// The start atom itself passes this test. Callers check for it separately, because it means "no
// change" and not "no target".
bool Accepted(const ZVAtom* target, const ZVAtom* start)
{
    return target != nullptr && target->GetPage() == start->GetPage() &&
        target->GetAtomType() != kAtomExternalConnection;
}

}  // namespace

// The atom must not be null and must have a page, which TrackReactionTool checks beforehand. If no
// arrow can be made, tracking goes on without one.
ReactionToolTracker::ReactionToolTracker(const Point& point, ZVAtom* atom, bool startAtomIsNew)
    : TrackingHandler(atom->GetPage(), point, false, false)
    , m_startAtom(atom)
    , m_startAtomIsNew(startAtomIsNew)
{
    // Only the feedback: the arrow never reaches the undo history.
    UndoDisabler quiet(atom);
    m_arrow = atom->GetPage()->MakeZVArrow(-1);
    if (m_arrow != nullptr)
        m_arrow->ApplySubtype(kMapArrowPreset);
}

ReactionToolTracker::~ReactionToolTracker()
{
    if (m_arrow != nullptr) {
        UndoDisabler quiet(m_arrow);
        m_arrow->Delete();
    }
    if (m_startAtomIsNew && GetPage() != nullptr)
        GetPage()->CleanUpUnusedAtom(true, m_startAtom);
}

void ReactionToolTracker::OnMouseMove()
{
    // Starts the dirty area afresh for this move; the arrow and the target are joined to it below.
    DirtyRect() = m_startAtom->GetHiliteRect(-1);
    m_targetAtom = GetPage()->FindZVAtom(GetCurrentPoint(), nullptr);
    if (!Accepted(m_targetAtom, m_startAtom))
        m_targetAtom = nullptr;
    // Snaps the current point to the atom, so the arrow drawn below ends at its position and not
    // at the mouse.
    if (m_targetAtom != nullptr)
        SetNewPoint(m_targetAtom->GetPos());
    if (m_targetAtom == m_startAtom)
        return;

    CwPortBase* port = GetPort();
    if (m_arrow != nullptr) {
        UndoDisabler quiet(m_arrow);
        // The head sits at the pointer, the stored end on the start atom.
        m_arrow->SetHeadAndTail(GetCurrentPoint(), m_startAtom->GetPos());
        m_arrow->Validate();
        if (port != nullptr)
            m_arrow->DrawGraphicQD(port);
        DirtyRect() = UnionRect(DirtyRect(), m_arrow->GetBounds());
        m_arrow->Invalidate();
    }
    if (m_targetAtom != nullptr) {
        if (const auto highlighter =
                ZvServices::Tools()->MakeHighlighter(kHitBoxHighlighter, *GetPage(), port, nullptr))
            m_targetAtom->Hilite(*highlighter, -1);
        DirtyRect() = UnionRect(DirtyRect(), m_targetAtom->GetHiliteRect(-1));
    } else {
        const Point& p = GetCurrentPoint();
        DirtyRect() = UnionRect(DirtyRect(), Rect(p.y, p.x, p.y, p.x));
    }
}

std::int16_t ReactionToolTracker::FinishTracking()
{
    if (m_targetAtom == m_startAtom)
        return 0;
    Document* document = GetPage()->GetDocument();
    ZvReactionService& reactions = ZvServices::Reactions().Get();
    // Asked before a mapping is touched, so answer 2 leaves them as they were. Without a target
    // there is nothing to compare.
    if (m_targetAtom != nullptr && ElementOf(m_startAtom) != ElementOf(m_targetAtom)) {
        const std::string none[4];
        if (ZvServices::Platform()->StringAlert(2, kDifferentElementsAlert, document, none) == 2) {
            ZvServices::Platform()->PlayAlertSound();
            if (CwPortBase* port = GetPage()->GetPort(); port != nullptr && document != nullptr)
                ZvServices::Platform()->InvalRect(*port, document->GetDrawingPaneRect());
            return kMapTrackCancelled;
        }
    }
    if (m_targetAtom != nullptr)
        reactions.DefineAtomMap(*m_startAtom, *m_targetAtom, true);
    else
        reactions.DeleteMapping(*m_startAtom);
    if (document != nullptr) {
        // Leaves the list holding just the atoms of this operation, one or two of them.
        document->NewObjects().clear();
        document->AddNewObject(m_startAtom);
        if (m_targetAtom != nullptr)
            document->AddNewObject(m_targetAtom);
    }
    if (m_targetAtom != nullptr && ZvServices::Preferences()->GetPrefBool("autoRxnMap"))
        reactions.MapStepOfManualMap(*m_startAtom, *m_targetAtom);
    GetPage()->ResetChargedObjects();
    return 0;
}

TrackerHandle TrackReactionTool(Page*, ZVAtom* atom, const TrackPoint& point, int, bool, bool, bool, bool,
                                bool startAtomIsNew)
{
    // Without a usable start atom the user hears the alert sound and the caller gets an empty
    // handle.
    if (atom == nullptr || atom->GetPage() == nullptr) {
        ZvServices::Platform()->PlayAlertSound();
        return {};
    }
    return std::make_shared<ReactionToolTracker>(point, atom, startAtomIsNew);
}
