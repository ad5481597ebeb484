/*
 * Runs the mouse drags that draw a bond from an atom and that move a bond's attachment to another
 * character of a label. For a new bond, a temporary atom and bond are made when tracking starts,
 * each mouse move wires them to whatever is under the pointer, draws, and restores them, and the
 * release either keeps them or discards them and makes the real change. The mode, target and
 * character stored by the last move tell the release what to do. Temporary changes run with undo
 * disabled, so the release has to record what stays.
 */
#include "BondTracker.h"

#include "BondCrossings.h"
#include "DeferralGuards.h"
#include "Document.h"
#include "InputPolling.h"
#include "Page.h"
#include "StructureTools.h"
#include "ToolState.h"
#include "ToolTrackers.h"
#include "TrackerGeometry.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVAtomUndo.h"
#include "ZVBond.h"
#include "ZVObjectUndo.h"
#include "ZVText.h"
#include "ZvPlatformService.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"
#include "ZvToolService.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int16_t kOptionKey = 11;

// Edits only the atom's list; the bond still refers to the atom. Each use is paired with a Relink
// once the drawing is done.
void Unlink(ZVAtom* atom, ZVBond* bond)
{
    std::vector<ZVBond*>& bonds = atom->Bonds();
    bonds.erase(std::remove(bonds.begin(), bonds.end(), bond), bonds.end());
}

// Does nothing if the bond is already listed, so the list gains no duplicate. A relinked bond goes
// to the end of the list.
void Relink(ZVAtom* atom, ZVBond* bond)
{
    std::vector<ZVBond*>& bonds = atom->Bonds();
    if (std::find(bonds.begin(), bonds.end(), bond) == bonds.end())
        bonds.push_back(bond);
}

}  // namespace

// ---- BondTrackerBase ----

BondTrackerBase::BondTrackerBase(const Point& start, ZVAtom* atom, bool newAtom)
    : TrackingHandler(atom->GetPage(), start, true, false)
    , m_start(atom)
    , m_newAtom(newAtom)
    , m_target(atom)
{
}

// Also covers a drag that ends without FinishTracking. The start atom is cleaned up only if this
// drag created it and it is still on the page; FinishTracking clears m_start when it has dealt
// with the atom itself.
BondTrackerBase::~BondTrackerBase()
{
    try {
        DiscardTemporaries();
        if (m_newAtom && m_start != nullptr && GetPage() != nullptr && GetPage()->IsOnPage(m_start))
            GetPage()->CleanUpUnusedAtom(true, m_start);
    } catch (...) {
        // A destructor reports nothing: what is left is an atom the user can erase.
    }
}

std::int8_t BondTrackerBase::GetCurrentBondType(bool reversed) const { return CurrentBondType(reversed); }

int BondTrackerBase::GetCurrentBondOrder() const { return CurrentBondOrder(); }

void BondTrackerBase::PrepareTracking()
{
    Page* page = GetPage();
    if (page == nullptr || m_start == nullptr || GetPort() == nullptr)
        return;
    if (m_start->WillDraw())
        SetBlankingRect(m_start->GetBounds());
    int c = -1;
    // Stays -1, meaning the atom as a whole, unless the press falls on one character of a label
    // that takes bonds by character.
    if (!AttachesToWholeAtom(*m_start))
        m_start->GetHitAtomPos(GetStartPoint(), c, nullptr);
    m_startChar = m_firstStartChar = static_cast<std::int8_t>(c);
    MakeExplicitTerminus(m_start);
    const Rect h = m_start->GetHiliteRect(m_startChar);
    const Point centre{(h.left + h.right) / 2, (h.top + h.bottom) / 2, m_start->GetPos().z};
    {
        // The temporary objects are feedback: what the release keeps records its own creation.
        UndoDisabler noUndo(page->GetDocument());
        m_tempAtom = page->MakeZVAtom(centre, m_start->GetOwnGroup(), -1);
        if (m_tempAtom == nullptr)
            return;
        // The temporary atom takes over the start atom's own draw settings, so the preview bond is
        // drawn in the same style.
        for (const auto& [id, value] : m_start->GetOwnDrawSettings())
            m_tempAtom->SetDrawSetting(id, value);
        if (Document* document = page->GetDocument())
            m_tempAtom->SetColor(document->GetForegroundColor());
        {
            UpdateDeferral updates;
            CrossCheckDeferral crossings;
            m_tempBond = page->MakeZVBond(m_start, m_tempAtom, static_cast<std::int8_t>(GetCurrentBondOrder()),
                                          GetCurrentBondType(false), m_startChar, -1, -1);
        }
        // With m_tempAtom null again, OnMouseMove and FinishTracking both return early, so a
        // failed preparation leaves a drag that does nothing.
        if (m_tempBond == nullptr) {
            m_tempAtom->Delete();
            m_tempAtom = nullptr;
            return;
        }
        m_start->AdjustHydrogensInLabel(nullptr, 0, nullptr);
        m_tempAtom->AdjustHydrogensInLabel(nullptr, 0, nullptr);
    }
    std::vector<ZVObject*> still;
    for (ZVObject* object : page->GetObjects())
        if (object != m_start && object != m_tempAtom && object != m_tempBond)
            still.push_back(object);
    SetNonMovingObjects(still);
}

// Steps a bond through the orders 1, 2, 3, 4 and back to 1. The tool's subtype chooses the kind of
// double bond: subtype 2 on a single bond of type 2 gives kDoubleBothDashed, on another single
// bond kDoubleSecondDashed. Type and order are only written to the arguments; the caller applies
// them.
void BondTrackerBase::NextOrder(const ZVBond& bond, std::int8_t& type, std::int8_t& order) const
{
    const int subType = ZvServices::Tools()->GetCurrentToolSubType();
    switch (bond.GetOrder()) {
    case 1:
        order = 2;
        if (subType == 2 && bond.GetType() == 2)
            type = kDoubleBothDashed;
        else if (subType == 2)
            type = kDoubleSecondDashed;
        else if (subType == 6)
            type = kDoubleBold;
        else if (subType == 1 && bond.GetType() == 2)
            type = kDoubleSecondDashed;
        else
            type = 0;
        break;
    case 2:
        order = 3;
        type = 0;
        break;
    case 3:
        order = 4;
        type = 0;
        break;
    default:
        order = 1;
        // A tool that draws single bonds gives its own type, turned round when the bond begins at
        // m_target. So m_target must be current before this method is called.
        type = GetCurrentBondOrder() == 1 ? GetCurrentBondType(bond.GetAtom1() == m_target) : std::int8_t{1};
        break;
    }
}

void BondTrackerBase::Draw(const std::vector<ZVObject*>& objects)
{
    Page* page = GetPage();
    CwPortBase* port = GetPort();
    ZVObjectSet<ZVObject*> set;
    for (ZVObject* object : objects)
        if (object != nullptr) {
            // Validated before the bounds are read, so that the dirty rectangle covers the new
            // geometry. The rectangle grows even when there is no port to draw to.
            object->Validate();
            set.insert(object);
            DirtyRect() = qk::operator|(DirtyRect(), object->GetBounds());
        }
    if (port == nullptr || set.empty())
        return;
    const ZvSetSelection selection(page, set, false);
    page->DrawManyObjects(port, nullptr, selection, nullptr, nullptr);
}

void BondTrackerBase::OnMouseMove()
{
    // Set before the checks, since FinishTracking uses it to tell a click from a drag.
    m_moved = true;
    Page* page = GetPage();
    if (page == nullptr || m_tempAtom == nullptr || m_tempBond == nullptr)
        return;
    if (const Rect* blanking = GetBlankingRect())
        DirtyRect() = qk::operator|(DirtyRect(), *blanking);
    SetCursorVisibility(gFixedAng || gFixedLen);
    const auto tool = static_cast<ToolID>(ZvServices::Tools()->GetCurrentTool());
    Point p = GetCurrentPoint();
    ZVAtom* candidate = page->FindZVAtom(p, m_tempAtom);
    // Fixed angle and length apply only when the pointer is not over an atom. The snapped point
    // may land on one, so the search is repeated there; the start atom is then ruled out, which
    // leaves a free end.
    if (candidate == nullptr && (gFixedAng || gFixedLen)) {
        double length = PageBondLength(*page);
        p = FixedAngleScale(p, m_start->CharPoint(m_startChar), length);
        SetNewPoint(p);
        candidate = page->FindZVAtom(p, m_tempAtom);
        if (candidate == m_start)
            candidate = nullptr;
    }
    if (candidate != nullptr && !candidate->IsHitByTool(tool, p, false, false))
        candidate = nullptr;
    ZVAtom* target = candidate != nullptr ? candidate : m_tempAtom;
    std::int8_t targetChar = -1;
    if (target != m_tempAtom) {
        p = target->GetPos();
        if (target->IsLabeled() && !AttachesToWholeAtom(*target)) {
            int c = -1;
            Point hit = p;
            // The character is found from the pointer, not from the atom's centre. If one is hit,
            // the bond end moves to that character; otherwise it stays at the atom's position.
            target->GetHitAtomPos(GetCurrentPoint(), c, &hit);
            targetChar = static_cast<std::int8_t>(c);
            if (c >= 0)
                p = hit;
        }
        SetNewPoint(p);
    }
    BondTrackMode mode = BondTrackMode::kNewBond;
    ZVBond* existing = nullptr;
    if (target == m_start) {
        mode = BondTrackMode::kOnStart;
    } else if (target == m_tempAtom) {
        mode = BondTrackMode::kFreeEnd;
    } else if ((existing = BondBetween(target, m_start, targetChar, m_startChar)) != nullptr) {
        // Where an existing bond may not be changed, the mode falls back to kOnStart, so nothing
        // is previewed and the release adds nothing.
        mode = CanHitBond() ? BondTrackMode::kExistingBond : BondTrackMode::kOnStart;
    }

    // Preview by doing: wire the objects as the release would, draw, and put them back.
    UndoDisabler noUndo(page->GetDocument());
    const std::int8_t type = GetCurrentBondType(false);
    const auto order = static_cast<std::int8_t>(GetCurrentBondOrder());
    m_tempAtom->SetPos(mode == BondTrackMode::kOnStart ? m_start->GetPos() : p);
    switch (mode) {
    case BondTrackMode::kOnStart:
        // Taken out of both lists for the drawing, so the start atom appears as it would without
        // the temporary bond.
        Unlink(m_start, m_tempBond);
        Unlink(m_tempAtom, m_tempBond);
        Draw({m_start});
        Relink(m_start, m_tempBond);
        Relink(m_tempAtom, m_tempBond);
        m_result = nullptr;
        break;
    case BondTrackMode::kFreeEnd:
        Draw({m_tempAtom, m_tempBond, m_start});
        m_result = m_tempBond;
        break;
    case BondTrackMode::kNewBond:
        // The bond is moved to the target only for the drawing and then moved back, because the
        // next move and DiscardTemporaries both expect it to end at m_tempAtom.
        m_tempBond->TransferConnection(m_tempAtom, target, nullptr);
        m_tempBond->SetAttachmentAt(target, targetChar);
        m_tempBond->StoreTypeAndOrder(type, order);
        m_tempBond->Invalidate();
        Draw({m_tempBond, target, m_start});
        m_tempBond->TransferConnection(target, m_tempAtom, nullptr);
        m_tempBond->SetAttachmentAt(m_tempAtom, -1);
        m_tempBond->Invalidate();
        m_result = m_tempBond;
        break;
    case BondTrackMode::kExistingBond: {
        Unlink(m_start, m_tempBond);
        Unlink(m_tempAtom, m_tempBond);
        const std::int8_t savedType = existing->GetType();
        const std::int8_t savedOrder = existing->GetOrder();
        std::int8_t nextType = savedType;
        std::int8_t nextOrder = savedOrder;
        // Set early because NextOrder compares the bond's first atom with it.
        m_target = target;
        NextOrder(*existing, nextType, nextOrder);
        existing->StoreTypeAndOrder(nextType, nextOrder);
        existing->Invalidate();
        DirtyRect() = qk::operator|(DirtyRect(), existing->GetBounds());
        Draw({existing, target, m_start});
        // The real bond was changed for the preview and has to be put back. FinishTracking calls
        // NextOrder again, so a single bond left as double here would become triple on release.
        existing->StoreTypeAndOrder(savedType, savedOrder);
        existing->Invalidate();
        Relink(m_start, m_tempBond);
        Relink(m_tempAtom, m_tempBond);
        m_result = existing;
        break;
    }
    }
    // These are what FinishTracking acts on, so the release matches the last preview drawn.
    m_mode = mode;
    m_target = target;
    m_targetChar = targetChar;
}

// A null m_tempAtom marks the work as done, so the destructor can call this again after
// FinishTracking.
void BondTrackerBase::DiscardTemporaries()
{
    if (m_tempAtom == nullptr)
        return;
    Page* page = GetPage();
    UndoDisabler noUndo(page->GetDocument());
    if (m_tempBond != nullptr && m_start != nullptr) {
        // Detached first, so that deleting the bond cannot take a start atom left without bonds
        // with it.
        ZVAtom* spare = page->MakeZVAtom(m_start->GetPos(), nullptr, -1);
        m_tempBond->TransferConnection(m_start, spare, nullptr);
    }
    // Only the atom is deleted by name; the pointer to its bond is just cleared.
    m_tempAtom->Delete();
    m_tempAtom = nullptr;
    m_tempBond = nullptr;
    // The start atom has lost the temporary bond, so the hydrogens in its label are worked out
    // again.
    if (m_start != nullptr && !m_start->IsDeleted())
        m_start->AdjustHydrogensInLabel(nullptr, 0, nullptr);
}

std::int16_t BondTrackerBase::FinishTracking()
{
    Page* page = GetPage();
    Document* document = page != nullptr ? page->GetDocument() : nullptr;
    if (page == nullptr || document == nullptr || m_start == nullptr || m_tempAtom == nullptr)
        return 0;
    gNumMisses = 0;
    if (!m_moved) {
        // Discarded before GetBonds is looked at; otherwise the temporary bond would make a bare
        // start atom seem bonded. A click on an atom with bonds then adds one through DropBond,
        // while a click on a bare atom adds none.
        DiscardTemporaries();
        if (page->IsOnPage(m_start) && !m_start->GetBonds().empty())
            m_result = DropBond(*page, m_start, m_start->GetPos(), false);
        return 0;
    }
    if (m_mode == BondTrackMode::kOnStart) {
        document->SetHotKeyObject(m_start);
        ZvServices::Selection()->CancelSavedUndo(*document);
        DiscardTemporaries();
        // An atom made by this press is removed again if it gained neither a bond nor a label.
        if (m_newAtom && m_start->GetBonds().empty() && !m_start->IsLabeled()) {
            UndoDisabler noUndo(document);
            // The document's references to the atom are dropped before it is deleted, so none is
            // left pointing at it.
            if (document->GetHotKeyObject() == m_start)
                document->SetHotKeyObject(nullptr);
            document->NewObjects().erase(m_start);
            m_start->Delete();
        }
        // Keeps the destructor from handling the start atom a second time.
        m_start = nullptr;
        return 0;
    }
    ZVAtom* target = m_target;
    if (m_mode == BondTrackMode::kFreeEnd) {
        ZVAtom* atom = m_tempAtom;
        ZVBond* bond = m_tempBond;
        // The temporaries become the real objects. Clearing the members stops DiscardTemporaries,
        // which the destructor calls, from deleting them.
        m_tempAtom = nullptr;
        m_tempBond = nullptr;
        document->AddNewObject(atom);
        document->AddNewObject(bond);
        // Both were created with undo disabled, so their creation is recorded here.
        atom->UndoByObject(std::make_unique<UndoCreateObject>(atom));
        bond->UndoByObject(std::make_unique<UndoCreateObject>(bond));
        m_start->Modified();
        atom->Modified();
        m_result = bond;
        target = atom;
        ZVObjectSet<ZVBond*> fresh{bond};
        // The bond was made while crossing checks were deferred, so it is entered in the page's
        // tree and checked now that its end is final.
        page->AddBondsToTreeFromSet(fresh, 0);
        CrossCheckBond(*bond);
    } else {
        std::int8_t startChar = m_startChar;
        std::int8_t targetChar = m_targetChar;
        DiscardTemporaries();
        // m_result may still point at the temporary bond that was just discarded.
        m_result = nullptr;
        ZVBond* existing = BondBetween(target, m_start, targetChar, startChar);
        // Dragging onto an atom that is already bonded changes that bond's order. If either end is
        // a residue, a separate bond is made instead.
        if (existing != nullptr && !target->IsResidue() && !m_start->IsResidue()) {
            existing->Modified();
            std::int8_t type = existing->GetType();
            std::int8_t order = existing->GetOrder();
            NextOrder(*existing, type, order);
            existing->SetTypeAndOrder(type, order, true);
            document->AddNewObject(existing);
            m_result = existing;
        } else {
            PreprocessBeforeAddingFinalBond();
            m_start->Modified();
            target->Modified();
            // The first character of a label is stored as -1, the atom as a whole, at both ends.
            if (startChar == 0)
                startChar = -1;
            if (targetChar == 0)
                targetChar = -1;
            MakeExplicitTerminus(target);
            m_result = page->MakeZVBond(m_start, target, static_cast<std::int8_t>(GetCurrentBondOrder()),
                                        GetCurrentBondType(false), startChar, targetChar, -1);
        }
    }
    // Both ends have changed their bonding, so their labels, hydrogens and beta bonds are brought
    // up to date before the hot key object moves to the target.
    for (ZVAtom* atom : {m_start, target}) {
        atom->AdjustTerminalCarbonDisplay();
        atom->AdjustSequenceTerminiDisplay();
        MaybeApplyLabelSettings(atom);
        atom->AdjustHydrogensInLabel(nullptr, 0, nullptr);
        atom->InvalBetaBonds();
        atom->ValidateBetaBonds();
    }
    document->SetHotKeyObject(target);
    m_start->Modified();
    if (m_result != nullptr)
        m_result->Modified();
    if (m_start == target)
        ZvServices::Selection()->CancelSavedUndo(*document);
    page->ResetChargedObjects();
    return 0;
}

// ---- BondTracker ----

BondTracker::BondTracker(const Point& start, ZVAtom* atom, bool newAtom)
    : BondTrackerBase(start, atom, newAtom)
    , m_option(KB_TestKeyDown(kOptionKey))
{
    // Covers an Option key already held at the press, for which KeyModifiersChanged would see no
    // change.
    if (m_option)
        ApplyOption();
}

// Inverts the saved settings as a pair: with both off, Option turns both on; with either one on,
// it turns both off.
void BondTracker::ApplyOption()
{
    const bool on = !SavedFixedAngle() && !SavedFixedLength();
    gFixedAng = on;
    gFixedLen = on;
}

// Reacts only when Option differs from the remembered state, and returns true in that case.
// Releasing the key puts back each saved setting, which may differ from one another.
bool BondTracker::KeyModifiersChanged(bool, bool option, bool, bool)
{
    if (option == m_option)
        return false;
    m_option = option;
    if (option) {
        ApplyOption();
    } else {
        gFixedAng = SavedFixedAngle();
        gFixedLen = SavedFixedLength();
    }
    return true;
}

// ---- ShiftBondTracker ----

ShiftBondTracker::ShiftBondTracker(Page* page, ZVBond& bond, const Point& start)
    : TrackingHandler(page, start, true, false)
    , m_bond(bond)
{
    ZVAtom* begin = bond.GetAtom1();
    ZVAtom* end = bond.GetAtom2();
    if (begin == nullptr || end == nullptr)
        return;
    const auto distance = [&start](const ZVAtom* atom) {
        return std::hypot(start.x - atom->GetPos().x, start.y - atom->GetPos().y);
    };
    // The end nearer to the press, measured in the page plane, is the one that moves; on a tie it
    // is the second atom.
    m_atBegin = distance(begin) < distance(end);
    m_atom = m_atBegin ? begin : end;
    // Without a label there are no characters to move between, and the null m_label makes both
    // OnMouseMove and FinishTracking do nothing.
    m_label = m_atom->IsLabeled() ? m_atom->GetLabel() : nullptr;
    m_initial = m_atBegin ? bond.GetBeginAttachment() : bond.GetEndAttachment();
    SetBlankingRect(bond.GetBounds());
}

void ShiftBondTracker::OnMouseMove()
{
    if (m_label == nullptr)
        return;
    m_moved = true;
    int c = -1;
    m_atom->GetHitAtomPos(GetCurrentPoint(), c, nullptr);
    m_current = static_cast<std::int8_t>(c);
    // The bounds are added before and after the change, so both the old and the new place of the
    // bond are redrawn.
    DirtyRect() = qk::operator|(DirtyRect(), m_bond.GetBounds());
    // The drag edits the real bond as it goes, without an undo record; FinishTracking makes that
    // afterwards.
    if (m_atBegin)
        m_bond.SetBeginAttachment(m_current);
    else
        m_bond.SetEndAttachment(m_current);
    m_bond.Invalidate();
    m_bond.Validate();
    DirtyRect() = qk::operator|(DirtyRect(), m_bond.GetBounds());
    if (CwPortBase* port = GetPort()) {
        CwPortBase* drawn = port;
        m_bond.DrawGraphicQD(drawn);
    }
}

std::int16_t ShiftBondTracker::FinishTracking()
{
    // If the drag came back to the first character, the bond already carries its old attachment
    // and no undo record is needed.
    if (m_label == nullptr || !m_moved || m_current == m_initial)
        return 0;
    const auto set = [this](std::int8_t c) {
        if (m_atBegin)
            m_bond.SetBeginAttachment(c);
        else
            m_bond.SetEndAttachment(c);
    };
    // The record takes the attachment the drag started from.
    set(m_initial);
    m_bond.UndoByObject(std::make_unique<UndoBondProperties>(&m_bond));
    set(m_current);
    m_bond.Invalidate();
    m_bond.Validate();
    // Called only for a real change of attachment, after the bond has been validated with its new
    // end.
    m_atom->ChemistryChanged();
    return 0;
}

// ---- starting them ----

TrackerHandle TrackShiftBond(Page* page, ZVBond* bond, const TrackPoint& point, int)
{
    if (bond == nullptr)
        return {};
    auto tracker = std::make_shared<ShiftBondTracker>(page, *bond, point);
    // A bond whose nearer end has no label cannot be shifted, so the user hears an alert and no
    // drag begins.
    if (!tracker->HasLabel()) {
        ZvServices::Platform()->PlayAlertSound();
        return {};
    }
    return tracker;
}

TrackerHandle TrackBond(Page* page, ZVAtom* atom, ZVBond* bond, const TrackPoint& point, int clicks, bool shift,
                        bool option, bool command, bool stillDown, bool newAtom, bool& handled)
{
    // An empty tracker with handled true means that the press was used up without a drag; with
    // handled false the press is left for others. TrackAtom may change the value again.
    handled = true;
    const auto tool = static_cast<ToolID>(ZvServices::Tools()->GetCurrentTool());
    if (bond != nullptr && clicks > 0 && tool == toolid::kBond) {
        // A bond crossed by one of higher index lies beneath it, so the first click brings it to
        // the front. Only a bond that none covers has its type changed.
        const bool covered = std::any_of(bond->GetCrossings().begin(), bond->GetCrossings().end(),
                                         [bond](const ZVBond* other) { return other->GetIndex() > bond->GetIndex(); });
        if (covered)
            BringBondToFront(*bond);
        else
            ChangeBondType(*bond, point);
        gNumMisses = 0;
        return {};
    }
    if (bond != nullptr) {
        if (tool == toolid::kRing || tool == toolid::kBond || tool == toolid::kChain || tool == toolid::kTemplate) {
            // The press is passed on with the bond and no atom, so TrackAtom works from the bond
            // alone.
            TrackerHandle tracker =
                TrackAtom(page, nullptr, bond, point, clicks, shift, option, command, stillDown, false, handled);
            if (page != nullptr)
                page->ResetChargedObjects();
            return tracker;
        }
        handled = false;
        return {};
    }
    if (atom == nullptr) {
        handled = false;
        return {};
    }
    return std::make_shared<BondTracker>(point, atom, newAtom);
}
