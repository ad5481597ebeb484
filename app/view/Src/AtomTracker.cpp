// A mouse-down on an atom: which tool action it starts, and the tracker that drags one atom and
// merges it with the atom it is dropped on.

#include "ToolTrackersB.h"

#include "ChainTools.h"
#include "DeferralGuards.h"
#include "DocScale.h"
#include "Document.h"
#include "ErrorReporting.h"
#include "FragmentationAnalyzer.h"
#include "InputPolling.h"
#include "Page.h"
#include "ReactionMapTracker.h"
#include "RingTool.h"
#include "StructureTools.h"
#include "ToolState.h"
#include "ToolTrackers.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVAtomUndo.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVText.h"
#include "ZVXDrawingSettings.h"
#include "ZvDialogService.h"
#include "ZvPlatformService.h"
#include "ZvServices.h"
#include "ZvShellService.h"
#include "ZvToolService.h"
#include "qkPeriodicTable.h"

namespace {

constexpr std::int16_t kOptionKey = 11;
constexpr std::int32_t kReactionMapTool = 13;

// Exact comparison without tolerance: positions that differ by the smallest amount count as
// different.
bool Same(const TrackPoint& a, const TrackPoint& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Connection points that only mark where a bond goes: nothing merges with them.
bool IsPlainAttachmentPoint(const ZVAtom* atom)
{
    // Null gives false, so the caller can pass the ends of a bond without checking them first.
    if (atom == nullptr || atom->GetAtomType() != kAtomExternalConnection || atom->IsResidue())
        return false;
    const std::int32_t kind = atom->GetExternalConnectionType();
    // Kind 3 is not in the list, so such a connection point can still be merged with.
    return kind == 0 || kind == 1 || kind == 2 || kind == 4;
}

// The atom must not be null; FindTarget tests that before calling.
bool RefusedAsTarget(const ZVAtom* atom)
{
    return atom->GetAtomType() == kAtomMultiCenter || IsPlainAttachmentPoint(atom) || atom->IsResidue();
}

TrackingHandlerBase::Rect Grown(const TrackingHandlerBase::Rect& r, double by)
{
    // The members go in the order top, left, bottom, right, so the amount is subtracted from the
    // first two and added to the last two.
    return {r.top - by, r.left - by, r.bottom + by, r.right + by};
}

void Unite(TrackingHandlerBase::Rect& into, const TrackingHandlerBase::Rect& r) { into = qk::operator|(into, r); }

void Miss(Document* document)
{
    // The first two misses in a row only sound, and from the third on the alert is shown. Actions
    // that succeed set the counter back to 0.
    ++gNumMisses;
    if (gNumMisses < 3) {
        ZvServices::Platform()->PlayAlertSound();
    } else {
        const std::string none[4];
        ZvServices::Platform()->StringAlert(1, 602, document, none);
    }
}

double BondLength(const Page& page) { return page.GetDrawSetting(kZVXProp_BondLength).AsDouble(); }

bool IsStructureTool(std::int32_t tool)
{
    return tool == toolid::kBond || tool == toolid::kChain || tool == toolid::kRing || tool == toolid::kTemplate;
}

// Tries three things in order: labelling with the chosen element, repeating the last label on a
// further click, and opening the text editor. The press counts as handled whichever of them
// applies.
TrackerHandle TextToolOnAtom(Page* page, ZVAtom* atom, const TrackPoint& point, int clicks, bool shift, bool option,
                             bool command, bool stillDown, bool isNew, bool& handled)
{
    handled = true;
    const std::int16_t subtype = ZvServices::Tools()->GetCurrentToolSubType();
    if (clicks == 0 && subtype != 0) {
        // An element chosen for the text tool labels the atom with it.
        const std::string symbol = qk::qkPeriodicTable::m_pActiveTable->GetSymbol(subtype);
        (void)ZvServices::Shell()->SetAtomLabelText(*atom, symbol);
        // With the button still down after labelling, the same press goes on as a drag of the
        // atom.
        if (stillDown)
            return TrackShift(page, atom, point, clicks, shift, option, command, stillDown, isNew);
        return {};
    }
    if (clicks > 0 && subtype == 0 && page->GetLastLabelledAtom() != nullptr) {
        atom->RepeatLabel();
        return {};
    }
    // Remembered so that a text opened by TrackText can be recognised below even when no tracker
    // comes back.
    ZVText* before = page->GetEditedText();
    bool textHandled = false;
    TrackerHandle tracker = TrackText(page, before, point, clicks, shift, option, command, stillDown, textHandled);
    if (!tracker && page->GetEditedText() != before && stillDown)
        if (Document* document = page->GetDocument(); document != nullptr && page->GetScale() != nullptr) {
            // The window tracker takes view coordinates, so the page point is converted first. It
            // carries on the press inside the text that has just been opened.
            const DocScale& scale = *page->GetScale();
            tracker = TrackWindow(*document, {scale.InternToCurXCoord(point.x), scale.InternToCurYCoord(point.y), 0},
                                  clicks, shift, option, command, stillDown);
        }
    if (isNew && tracker)
        page->CleanUpUnusedAtom(true, atom);
    handled = true;
    return tracker;
}

// The bond, chain, ring and template tools on an atom, a bond or empty paper.
TrackerHandle StructureToolPress(Page* page, ZVAtom* atom, ZVBond* bond, const TrackPoint& point, int clicks,
                                 bool shift, bool option, bool command, bool stillDown, bool isNew, bool& handled)
{
    // A finished click runs the tool's one-step action on the bond or point and returns no
    // tracker. A held press needs an atom to start from, makes one if there is none, and hands it
    // to the tool's tracker.
    const std::int32_t tool = ZvServices::Tools()->GetCurrentTool();
    Document* document = page->GetDocument();
    // A bond ending at a plain attachment point is no bond to act on.
    if (bond != nullptr && (IsPlainAttachmentPoint(bond->GetAtom1()) || IsPlainAttachmentPoint(bond->GetAtom2())))
        bond = nullptr;
    // The new-object list is emptied before a tool acts, so it does not carry over objects from
    // the previous action.
    const auto clearNew = [document] {
        if (document != nullptr)
            document->NewObjects().clear();
    };
    if (!stillDown) {
        // Released at once: the tool's one-click action.
        handled = true;
        std::int16_t error = 0;
        switch (tool) {
        case toolid::kBond:
            clearNew();
            gNumMisses = 0;
            // A bond takes precedence over the atom here: it changes type, and a new bond is
            // dropped only where no usable bond was hit.
            if (bond != nullptr) {
                ChangeBondType(*bond, point);
            } else {
                DropBond(*page, atom, point, false);
                CheckAttachments(atom);
            }
            break;
        case toolid::kChain:
            clearNew();
            DropChain(*page, point, option);
            CheckAttachments(atom);
            break;
        case toolid::kRing:
            clearNew();
            if (bond != nullptr) {
                error = FuseRing(*bond, shift, command);
            } else {
                error = DropRing(*page, point, shift, option, command);
                CheckAttachments(atom);
            }
            break;
        case toolid::kTemplate:
            clearNew();
            error = bond != nullptr ? FuseTemplate(*bond, command) : DropTemplate(*page, point, command);
            break;
        default:
            break;
        }
        // Only the ring and template cases set an error; 0 means success.
        if (error != 0)
            ReportError(1, error, document);
        return {};
    }
    clearNew();
    // Shift on a bond away from its atoms acts on the bond itself, so no atom is made for it.
    if (bond != nullptr && shift && atom == nullptr) {
        TrackerHandle tracker = TrackShiftBond(page, bond, point, clicks);
        if (!tracker)
            CheckAttachments(nullptr);
        return tracker;
    }
    if (atom == nullptr) {
        // The trackers below all start from an atom. One made here is marked as new, so it is
        // removed again if no tracker takes it up.
        atom = page->MakeZVAtom(point, nullptr, -1);
        if (atom == nullptr)
            return {};
        // Drawn at once, so the atom shows before the first mouse move.
        if (CwPortBase* port = page->GetPort())
            atom->Draw(port, nullptr);
        isNew = true;
    }
    TrackerHandle tracker;
    if (atom->IsHitByTool(static_cast<ToolID>(tool), point, false, false)) {
        switch (tool) {
        case toolid::kBond:
            tracker = TrackBond(page, atom, nullptr, point, clicks, shift, option, command, true, isNew, handled);
            // Only the bond tool returns from inside the switch; the others share the clean-up
            // below.
            if (tracker) {
                gNumMisses = 0;
                return tracker;
            }
            if (handled)
                CheckAttachments(atom);
            break;
        case toolid::kChain:
            tracker = TrackChain(atom, point, isNew);
            break;
        case toolid::kRing:
            tracker = TrackRing(atom, point, shift, command, isNew);
            break;
        case toolid::kTemplate:
            tracker = TrackTemplate(atom, isNew);
            break;
        default:
            break;
        }
    }
    // The first argument tells the page whether the atom was made for this press; an atom that was
    // there before is passed with false.
    if (!tracker)
        page->CleanUpUnusedAtom(isNew, atom);
    gNumMisses = 0;
    return tracker;
}

}  // namespace

// Prepares the drag of one atom with its bonds: the point the mouse is measured from, the
// neighbours, the area to blank and the objects to draw again over it. The two constraint switches
// are saved because the Option key changes them during the drag.
ShiftTracker::ShiftTracker(const Point& point, ZVAtom* atom, bool newAtom)
    : TrackingHandler(atom->GetPage(), point, true, false)
    , m_atom(atom)
    , m_newAtom(newAtom)
    , m_savedFixedAng(gFixedAng)
    , m_savedFixedLen(gFixedLen)
{
    // With a constraint on, the atom itself (not the offset of the click in it) follows the mouse.
    if (gFixedLen || gFixedAng) {
        Point reference = atom->GetPos();
        // A label with several attachment points has no single centre to follow, so the click
        // itself is used. With exactly one bond the character it is attached to is used instead:
        // one reaching from 10 to 18 across and 0 to 12 down gives (14, 6).
        if (atom->HasMultiAttachedLabel(nullptr)) {
            reference = point;
            if (atom->GetBonds().size() == 1 && atom->GetLabel() != nullptr) {
                const ZVBond* bond = atom->GetBonds().front();
                const int at = bond->GetAtom1() == atom ? bond->GetBeginAttachment() : bond->GetEndAttachment();
                const Rect c = atom->GetLabel()->GetCharRect(at);
                reference = {(c.left + c.right) / 2, (c.top + c.bottom) / 2, 0};
            }
        }
        // All three points are set together, so the first move starts from the reference and an
        // atom that is not moved still has equal start and current points.
        SetStartPoint(reference);
        SetPreviousPoint(reference);
        SetNewPoint(reference);
    }
    // Kept for FinishTracking, which needs the original position to build the undo record.
    m_startPosition = atom->GetPos();
    atom->Modified();
    m_anchor = atom->GetPos();

    // The atom, its bonds and their other ends are all redrawn on every move, so they form one
    // group that the background must leave out.
    ZVObjectSet<ZVObject*> moving{atom};
    for (ZVBond* bond : atom->GetBonds()) {
        ZVAtom* other = bond->OtherAtom(atom);
        moving.insert(bond);
        if (other != nullptr)
            moving.insert(other);
        // A missing neighbour is stored as null on purpose: the list runs parallel to the atom's
        // bonds, and later code uses the same index for both.
        m_neighbors.push_back(other);
    }
    // The first bond's attachment point on the neighbour becomes the anchor; an atom without bonds
    // keeps its own position.
    if (!m_neighbors.empty() && m_neighbors.front() != nullptr)
        m_anchor = m_neighbors.front()->CharPoint(atom->GetBonds().front());

    const Rect area = moving.GetRect();
    for (ZVObject* object : GetPage()->GetObjects())
        if (moving.count(object) == 0 && object->WillDraw() && !object->IsDeleted()) {
            const Rect b = object->GetBounds();
            // Objects that merely touch the area count as overlapping, since the comparisons
            // include equal edges.
            if (b.left <= area.right && b.right >= area.left && b.top <= area.bottom && b.bottom >= area.top)
                m_redraw.insert(object);
        }
    SetBlankingRect(Grown(area, atom->GetInternTolerance()));
    SetObjectsToRedraw(std::vector<ZVObject*>(m_redraw.begin(), m_redraw.end()));
    // Selected objects outside the moving group are passed to the base class as standing still.
    std::vector<ZVObject*> still;
    for (ZVObject* object : GetPage()->GetObjects())
        if (object->IsAnythingLassoed() && moving.count(object) == 0)
            still.push_back(object);
    SetNonMovingObjects(still);

    if (KB_TestKeyDown(kOptionKey)) {
        m_option = true;
        // If either constraint was on, Option turns both off; if neither was, it turns both on.
        gFixedAng = gFixedLen = !m_savedFixedAng && !m_savedFixedLen;
    }
}

ShiftTracker::~ShiftTracker()
{
    // An atom made for this press is removed if it ended up unused. After a merge the flag is
    // false, so the target is never cleaned up here.
    if (m_newAtom && m_atom != nullptr && GetPage() != nullptr)
        GetPage()->CleanUpUnusedAtom(true, m_atom);
}

bool ShiftTracker::KeyModifiersChanged(bool, bool option, bool, bool)
{
    const bool changed = option != m_option;
    m_option = option;
    if (option)
        gFixedAng = gFixedLen = !m_savedFixedLen && !m_savedFixedAng;
    else {
        // Releasing Option restores each switch separately, so a setting with only one of them on
        // comes back as it was.
        gFixedAng = m_savedFixedAng;
        gFixedLen = m_savedFixedLen;
    }
    return changed;
}

// Looks for an atom to merge with, leaving out the dragged one. Success has two side effects: the
// character hit is stored for the new bonds, and the current point jumps onto the target. On
// failure neither changes, so the caller resets the character beforehand.
ZVAtom* ShiftTracker::FindTarget(const Point& point)
{
    ZVAtom* target = GetPage()->FindZVAtom(point, m_atom);
    if (target == nullptr || RefusedAsTarget(target))
        return nullptr;
    int charIndex = -1;
    Point hit = target->GetPos();
    target->GetHitAtomPos(point, charIndex, &hit);
    m_targetChar = static_cast<std::int8_t>(charIndex);
    SetNewPoint(hit);
    return target;
}

void ShiftTracker::OnMouseMove()
{
    // On the first move nothing is dirty yet, so the place the atom is about to leave is added.
    if (qk::IsEmptyRect(DirtyRect()))
        DirtyRect() = Grown(m_atom->GetBounds(), m_atom->GetInternTolerance());
    // With a constraint on, the atom may be away from the mouse, so the cursor is shown then and
    // hidden otherwise.
    SetCursorVisibility(gFixedLen || gFixedAng);

    m_targetChar = -1;
    // This also counts atoms that FindTarget refuses, so the constraint is not applied while the
    // mouse is over one of them.
    const bool found = GetPage()->FindZVAtom(GetCurrentPoint(), m_atom) != nullptr;
    m_target = FindTarget(GetCurrentPoint());
    // Angle and length are held relative to a single neighbour; with two or more bonds there is no
    // one origin and the atom moves freely.
    if (!found && m_atom->GetBonds().size() == 1 && (gFixedAng || gFixedLen) && m_neighbors.front() != nullptr) {
        const Point origin = m_neighbors.front()->CharPoint(m_atom->GetBonds().front());
        double length = BondLength(*GetPage());
        SetNewPoint(FixedAngleScale(GetCurrentPoint(), origin, length));
        // Searched again because the constrained point can land on an atom the mouse itself is not
        // over.
        m_target = FindTarget(GetCurrentPoint());
    }
    if (m_target != nullptr)
        Unite(DirtyRect(), m_target->GetBounds());

    {
        // The moves during the drag are kept out of undo; FinishTracking records them as a single
        // step.
        UndoDisabler quiet(m_atom);
        // The atom moves by the difference from the previous point, which preserves the offset of
        // the click inside it. Moving from (10, 10) to (13, 9) adds (3, -1).
        const Point step = GetCurrentPoint() - GetPreviousPoint();
        m_atom->SetPos(m_atom->GetPos() + step);
    }

    CwPortBase* port = GetPort();
    m_atom->Invalidate();
    for (std::size_t i = 0; i < m_atom->GetBonds().size(); ++i) {
        ZVBond* bond = m_atom->GetBonds()[i];
        ZVAtom* neighbor = m_neighbors[i];
        // A bond of zero length has no direction to draw.
        if (neighbor != nullptr && Same(m_atom->GetPos(), neighbor->GetPos())) {
            // The atom is pushed 4 units along y, which is enough to give the bond a length.
            UndoDisabler quiet(m_atom);
            m_atom->SetPos(m_atom->GetPos() + Point(0, 4, 0));
        }
        bond->Invalidate();
        bond->Validate();
        if (port != nullptr)
            bond->Draw(port, nullptr);
        // The neighbour is drawn after the bond, and the dragged atom after all bonds, so their
        // labels lie over the bond ends.
        if (neighbor != nullptr) {
            if (port != nullptr)
                neighbor->Draw(port, nullptr);
            Unite(DirtyRect(), neighbor->GetBounds());
        }
        Unite(DirtyRect(), bond->GetBounds());
    }
    if (port != nullptr)
        m_atom->Draw(port, nullptr);
    Unite(DirtyRect(), m_atom->GetBounds());
    // These objects overlap the blanked area, so they have to be drawn back on every move.
    for (ZVObject* object : m_redraw) {
        if (port != nullptr)
            object->Draw(port, nullptr);
        Unite(DirtyRect(), object->GetBounds());
    }
}

// Turns the drag into a document change: one undoable move, followed by either a merge with the
// target or a check of the atom in its new place. Both ways end in the same refresh of the
// surviving atom and its bonds.
std::int16_t ShiftTracker::FinishTracking()
{
    Page* page = GetPage();
    // Start and current point are equal, so no move is recorded and no merge is tried.
    if (Same(GetCurrentPoint(), GetStartPoint())) {
        m_atom->Modified();
        page->ResetChargedObjects();
        page->SetTimeToCheckForErrors(true);
        return 0;
    }
    // Lives to the end of the method, so it spans the whole series of changes below.
    UpdateDeferral deferred;
    const Point final = m_atom->GetPos();
    // The atom goes back to its start just while the undo record is built, so the record is made
    // from the old position; then the final one is restored.
    m_atom->SetRawPosition(m_startPosition);
    m_atom->UndoByObject(std::make_unique<UndoMoveObject>(m_atom));
    m_atom->SetRawPosition(final);

    Document* document = page->GetDocument();
    ZVAtom* tracked = m_atom;
    if (ZVAtom* target = m_target) {
        if (document != nullptr)
            document->SetHotKeyObject(target);
        if (!target->IsLabeled() && m_atom->IsLabeled()) {
            int charIndex = -1;
            // The label is about to move to the target, so the attachment character is looked up
            // in the dragged atom's label, not in the target's, which is still empty.
            m_atom->GetHitAtomPos(GetCurrentPoint(), charIndex, nullptr);
            m_targetChar = static_cast<std::int8_t>(charIndex);
            // Recorded from the target back to the dragged atom, then done by the same step.
            auto transfer = std::make_unique<UndoTransferLabel>(m_atom, target);
            m_atom->UndoByObject(std::make_unique<UndoTransferLabel>(target, m_atom));
            {
                UndoDisabler quiet(m_atom);
                transfer->Perform();
            }
            target->AdjustHydrogensInLabel(nullptr, 0, nullptr);
        }
        // A copy, so that creating bonds inside the loop cannot disturb the iteration.
        const std::vector<ZVBond*> bonds = m_atom->GetBonds();
        for (ZVBond* bond : bonds) {
            ZVAtom* other = bond->OtherAtom(m_atom);
            // A bond between the dragged atom and the target would become a bond from the target
            // to itself, so it is not carried over. Dropping an atom on its own neighbour thus
            // loses that bond.
            if (other == nullptr || other == target)
                continue;
            // The dragged atom can be either end of the bond, so the attachment characters are
            // sorted into its own and the other atom's.
            const bool begins = bond->GetAtom1() == m_atom;
            const std::int8_t atMine = begins ? bond->GetBeginAttachment() : bond->GetEndAttachment();
            const std::int8_t atOther = begins ? bond->GetEndAttachment() : bond->GetBeginAttachment();
            // The target is already bonded to this neighbour, and a second bond would lie on top
            // of the first.
            if (BondBetween(target, other, atMine, atOther) != nullptr)
                continue;
            // The new bond attaches to the target at the character found under the mouse, while
            // the neighbour keeps its old attachment.
            ZVBond* made =
                page->MakeZVBond(target, other, bond->GetOrder(), bond->GetType(), m_targetChar, atOther, -1);
            if (made == nullptr)
                break;
            for (ZVAtom* end : {target, other}) {
                end->AdjustTerminalCarbonDisplay();
                end->AdjustSequenceTerminiDisplay();
                end->AdjustHydrogensInLabel(nullptr, 0, nullptr);
            }
            made->SetColor(bond->GetColor());
        }
        // Deleted only after its bonds have been rebuilt on the target, because the loop still
        // reads them.
        m_atom->Delete();
        tracked = target;
        // The member is moved on to the target, so nothing later in the tracker refers to the
        // deleted atom.
        m_atom = target;
        m_newAtom = false;  // the target keeps its bonds: nothing to clean up
    } else {
        if (document != nullptr)
            document->SetHotKeyObject(m_atom);
        for (std::size_t i = 0; i < m_atom->GetBonds().size(); ++i) {
            ZVBond* bond = m_atom->GetBonds()[i];
            bond->Invalidate();
            // Old crossings belong to the old position. They are recorded for undo and removed
            // here, and the tool service checks the bond anew below.
            if (!bond->GetCrossings().empty()) {
                bond->UndoByObject(std::make_unique<UndoChangeCrossings>(bond));
                // The first crossing is fetched afresh each time, since removing one changes the
                // collection.
                while (!bond->GetCrossings().empty())
                    bond->RemoveBondCrossing(*bond->GetCrossings().begin());
            }
            if (m_neighbors[i] != nullptr)
                m_neighbors[i]->Invalidate();
        }
        // Two atoms on one spot could never be told apart again.
        for (ZVAtom* other : page->Atoms())
            if (other != m_atom && Same(other->GetPos(), m_atom->GetPos())) {
                // It is the other atom that gives way: if both sit at (100, 50), it goes to (101,
                // 50) and the dragged atom stays where it was dropped.
                UndoDisabler quiet(other);
                other->SetPos(other->GetPos() + Point(1, 0, 0));
            }
        // Runs after every position has been settled, including the shift just above.
        for (ZVBond* bond : m_atom->GetBonds())
            ZvServices::Tools()->CrossCheckBond(*bond);
    }

    // From here on the surviving atom is meant: the target after a merge, otherwise the dragged
    // atom.
    tracked->Invalidate();
    for (ZVBond* bond : tracked->GetBonds()) {
        if (ZVAtom* other = bond->OtherAtom(tracked))
            other->Invalidate();
        bond->Modified();
        bond->ChemistryChanged();
    }
    tracked->ChemistryChanged();
    tracked->Modified();
    page->ResetChargedObjects();
    page->SetTimeToCheckForErrors(true);
    return 0;
}

// Clicks and modifier keys are ignored here; ShiftTracker reads the Option key itself.
TrackerHandle TrackShift(Page*, ZVAtom* atom, const TrackPoint& point, int, bool, bool, bool, bool, bool newAtom)
{
    if (atom == nullptr)
        return {};
    return std::make_shared<ShiftTracker>(point, atom, newAtom);
}

// Sorts a press by the current tool. Tools that act on an atom finish inside the switch, while the
// bond, chain, ring and template tools go on to StructureToolPress, with or without an atom. The
// handled flag tells the caller whether the press was used up.
TrackerHandle TrackAtom(Page* page, ZVAtom* atom, ZVBond* bond, const TrackPoint& point, int clicks, bool shift,
                        bool option, bool command, bool stillDown, bool newAtom, bool& handled)
{
    if (page == nullptr)
        return {};
    // Without an atom there is nothing that could be new, whatever the caller passed.
    bool isNew = atom != nullptr && newAtom;
    ZvToolService& tools = ZvServices::Tools().Get();
    const std::int32_t tool = tools.GetCurrentTool();
    Document* document = page->GetDocument();
    const bool structureTool = IsStructureTool(tool);
    if (atom != nullptr) {
        if (!atom->WillTrack(point, clicks, shift, option, command, stillDown))
            return {};
        const std::int32_t type = atom->GetAtomType();
        // Connection points and multi-center atoms are excluded, so a repeated click on them goes
        // on to the switch like a first one.
        if (clicks != 0 && structureTool && type != kAtomExternalConnection && type != kAtomMultiCenter) {
            if (clicks == 2) {
                atom->RepeatLabel();
                handled = true;
                return {};
            }
            // A double click opens the atom's label for editing.
            TrackerHandle tracker = TrackText(page, nullptr, point, clicks, shift, option, command, stillDown, handled);
            // Once the text tracker has taken over, an atom made just for this press is no longer
            // needed.
            if (isNew && tracker)
                page->CleanUpUnusedAtom(true, atom);
            return tracker;
        }
        switch (tool) {
        case toolid::kAtom: {
            const std::int16_t subtype = tools.GetCurrentToolSubType();
            // A connection point accepts only subtypes 116 to 125, both included: 115 counts as a
            // miss and 116 is applied. A multi-center atom accepts none.
            if (type == kAtomMultiCenter || (type == kAtomExternalConnection && (subtype < 116 || subtype > 125))) {
                Miss(document);
                handled = true;
                return {};
            }
            gNumMisses = 0;
            // Emptied first and refilled after the change, so the list holds the relabelled atom
            // and not earlier objects.
            if (document != nullptr)
                document->NewObjects().clear();
            atom->SetType(subtype, 0);
            atom->BringToFront();
            atom->ValidateAlphaBonds();
            if (document != nullptr)
                document->AddNewObject(atom);
            if (stillDown && atom->GetExternalConnectionType() == 3 && subtype == 118)
                (void)atom->CalcRankIndicator();
            handled = true;
            return {};
        }
        case toolid::kBond:
            // Shift turns the bond tool into a drag of the pressed atom.
            if (shift)
                return TrackShift(page, atom, point, clicks, shift, option, command, stillDown, isNew);
            // The press is used up without effect, so no bond can be drawn from a mere attachment
            // point.
            if (IsPlainAttachmentPoint(atom)) {
                handled = true;
                return {};
            }
            break;
        case toolid::kChain:
        case toolid::kRing:
        case toolid::kTemplate:
            break;
        case toolid::kText:
            // Leaves the switch for StructureToolPress, which has no case for the text tool, so no
            // tracker is started.
            if (type == kAtomMultiCenter)
                break;
            return TextToolOnAtom(page, atom, point, clicks, shift, option, command, stillDown, isNew, handled);
        case kReactionMapTool:
            if (type != kAtomExternalConnection) {
                handled = true;
                return TrackReactionTool(page, atom, point, clicks, shift, option, command, stillDown, isNew);
            }
            handled = false;
            return {};
        case toolid::kFreeSite:
            gNumMisses = 0;
            // The undo record is made before the dialog service changes the count, while the old
            // properties are still in place.
            atom->UndoByObject(std::make_unique<UndoAtomProperties>(atom));
            atom->Modified();
            if (option)
                ZvServices::Dialogs()->DecrementFreeSiteCount(atom);
            else
                ZvServices::Dialogs()->IncrementFreeSiteCount(atom);
            handled = true;
            return {};
        case toolid::kSequence:
            // The tracker is discarded, and handled is set to true afterwards whatever
            // TrackSequence reported.
            if (atom->IsResidue())
                (void)TrackSequence(page, atom, point, clicks, shift, option, command, stillDown, false, handled);
            handled = true;
            return {};
        case toolid::kMassSpec:
            if (ZVFragment* fragment = atom->GetFragment())
                if (FragmentationAnalyzer* analyzer = fragment->GetFragmentationAnalyzer(true)) {
                    // One extra click counts as a double click and none as a single one; higher
                    // counts do nothing but are still used up.
                    if (clicks == 1)
                        analyzer->OnMouseDblClick(atom);
                    else if (clicks == 0)
                        analyzer->OnMouseClick(atom);
                }
            handled = true;
            return {};
        default:
            handled = false;
            return {};
        }
    } else if (!structureTool) {
        // Without an atom only the four structure tools have something to do, so the press is left
        // to the caller.
        handled = false;
        return {};
    }
    return StructureToolPress(page, atom, bond, point, clicks, shift, option, command, stillDown, isNew, handled);
}
