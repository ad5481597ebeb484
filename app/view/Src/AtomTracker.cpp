// A mouse-down on an atom: which tool action it starts, and the tracker that drags one atom and
// merges it with the atom it is dropped on.

#include "ToolTrackersB.h"

#include "DeferralGuards.h"
#include "Document.h"
#include "InputPolling.h"
#include "Page.h"
#include "ReactionMapTracker.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVAtomUndo.h"
#include "ZVBond.h"
#include "ZVText.h"
#include "ZVXDrawingSettings.h"
#include "ZvPlatformService.h"
#include "ZvToolService.h"

namespace {

constexpr std::int16_t kOptionKey = 11;
constexpr std::int32_t kAtomTool = 2;
constexpr std::int32_t kBondTool = 3;
constexpr std::int32_t kReactionMapTool = 13;

std::int16_t gNumMissesOnAtoms = 0;

bool Same(const TrackPoint& a, const TrackPoint& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Connection points that only mark where a bond goes: nothing merges with them.
bool IsPlainAttachmentPoint(const ZVAtom* atom)
{
    if (atom == nullptr || atom->GetAtomType() != kAtomExternalConnection || atom->IsResidue())
        return false;
    const std::int32_t kind = atom->GetExternalConnectionType();
    return kind == 0 || kind == 1 || kind == 2 || kind == 4;
}

bool RefusedAsTarget(const ZVAtom* atom)
{
    return atom->GetAtomType() == kAtomMultiCenter || IsPlainAttachmentPoint(atom) || atom->IsResidue();
}

TrackingHandlerBase::Rect Grown(const TrackingHandlerBase::Rect& r, double by)
{
    return {r.top - by, r.left - by, r.bottom + by, r.right + by};
}

void Unite(TrackingHandlerBase::Rect& into, const TrackingHandlerBase::Rect& r) { into = qk::operator|(into, r); }

void Miss(Document* document)
{
    ++gNumMissesOnAtoms;
    if (gNumMissesOnAtoms < 3) {
        ZvServices::Platform()->PlayAlertSound();
    } else {
        const std::string none[4];
        ZvServices::Platform()->StringAlert(1, 602, document, none);
    }
}

double BondLength(const Page& page) { return page.GetDrawSetting(kZVXProp_BondLength).AsDouble(); }

}  // namespace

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
        if (atom->HasMultiAttachedLabel(nullptr)) {
            reference = point;
            if (atom->GetBonds().size() == 1 && atom->GetLabel() != nullptr) {
                const ZVBond* bond = atom->GetBonds().front();
                const int at = bond->GetAtom1() == atom ? bond->GetBeginAttachment() : bond->GetEndAttachment();
                const Rect c = atom->GetLabel()->GetCharRect(at);
                reference = {(c.left + c.right) / 2, (c.top + c.bottom) / 2, 0};
            }
        }
        SetStartPoint(reference);
        SetPreviousPoint(reference);
        SetNewPoint(reference);
    }
    m_startPosition = atom->GetPos();
    atom->Modified();
    m_anchor = atom->GetPos();

    ZVObjectSet<ZVObject*> moving{atom};
    for (ZVBond* bond : atom->GetBonds()) {
        ZVAtom* other = bond->OtherAtom(atom);
        moving.insert(bond);
        if (other != nullptr)
            moving.insert(other);
        m_neighbors.push_back(other);
    }
    if (!m_neighbors.empty() && m_neighbors.front() != nullptr)
        m_anchor = m_neighbors.front()->CharPoint(atom->GetBonds().front());

    const Rect area = moving.GetRect();
    for (ZVObject* object : GetPage()->GetObjects())
        if (moving.count(object) == 0 && object->WillDraw() && !object->IsDeleted()) {
            const Rect b = object->GetBounds();
            if (b.left <= area.right && b.right >= area.left && b.top <= area.bottom && b.bottom >= area.top)
                m_redraw.insert(object);
        }
    SetBlankingRect(Grown(area, atom->GetInternTolerance()));
    SetObjectsToRedraw(std::vector<ZVObject*>(m_redraw.begin(), m_redraw.end()));
    std::vector<ZVObject*> still;
    for (ZVObject* object : GetPage()->GetObjects())
        if (object->IsAnythingLassoed() && moving.count(object) == 0)
            still.push_back(object);
    SetNonMovingObjects(still);

    if (KB_TestKeyDown(kOptionKey)) {
        m_option = true;
        gFixedAng = gFixedLen = !m_savedFixedAng && !m_savedFixedLen;
    }
}

ShiftTracker::~ShiftTracker()
{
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
        gFixedAng = m_savedFixedAng;
        gFixedLen = m_savedFixedLen;
    }
    return changed;
}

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
    if (qk::IsEmptyRect(DirtyRect()))
        DirtyRect() = Grown(m_atom->GetBounds(), m_atom->GetInternTolerance());
    SetCursorVisibility(gFixedLen || gFixedAng);

    m_targetChar = -1;
    const bool found = GetPage()->FindZVAtom(GetCurrentPoint(), m_atom) != nullptr;
    m_target = FindTarget(GetCurrentPoint());
    if (!found && m_atom->GetBonds().size() == 1 && (gFixedAng || gFixedLen) && m_neighbors.front() != nullptr) {
        const Point origin = m_neighbors.front()->CharPoint(m_atom->GetBonds().front());
        double length = BondLength(*GetPage());
        SetNewPoint(FixedAngleScale(GetCurrentPoint(), origin, length));
        m_target = FindTarget(GetCurrentPoint());
    }
    if (m_target != nullptr)
        Unite(DirtyRect(), m_target->GetBounds());

    {
        UndoDisabler quiet(m_atom);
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
            UndoDisabler quiet(m_atom);
            m_atom->SetPos(m_atom->GetPos() + Point(0, 4, 0));
        }
        bond->Invalidate();
        bond->Validate();
        if (port != nullptr)
            bond->Draw(port, nullptr);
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
    for (ZVObject* object : m_redraw) {
        if (port != nullptr)
            object->Draw(port, nullptr);
        Unite(DirtyRect(), object->GetBounds());
    }
}

std::int16_t ShiftTracker::FinishTracking()
{
    Page* page = GetPage();
    if (Same(GetCurrentPoint(), GetStartPoint())) {
        m_atom->Modified();
        page->ResetChargedObjects();
        page->SetTimeToCheckForErrors(true);
        return 0;
    }
    UpdateDeferral deferred;
    const Point final = m_atom->GetPos();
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
        const std::vector<ZVBond*> bonds = m_atom->GetBonds();
        for (ZVBond* bond : bonds) {
            ZVAtom* other = bond->OtherAtom(m_atom);
            if (other == nullptr || other == target)
                continue;
            const bool begins = bond->GetAtom1() == m_atom;
            const std::int8_t atMine = begins ? bond->GetBeginAttachment() : bond->GetEndAttachment();
            const std::int8_t atOther = begins ? bond->GetEndAttachment() : bond->GetBeginAttachment();
            if (BondBetween(target, other, atMine, atOther) != nullptr)
                continue;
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
        m_atom->Delete();
        tracked = target;
        m_atom = target;
        m_newAtom = false;  // the target keeps its bonds: nothing to clean up
    } else {
        if (document != nullptr)
            document->SetHotKeyObject(m_atom);
        for (std::size_t i = 0; i < m_atom->GetBonds().size(); ++i) {
            ZVBond* bond = m_atom->GetBonds()[i];
            bond->Invalidate();
            if (!bond->GetCrossings().empty()) {
                bond->UndoByObject(std::make_unique<UndoChangeCrossings>(bond));
                while (!bond->GetCrossings().empty())
                    bond->RemoveBondCrossing(*bond->GetCrossings().begin());
            }
            if (m_neighbors[i] != nullptr)
                m_neighbors[i]->Invalidate();
        }
        // Two atoms on one spot could never be told apart again.
        for (ZVAtom* other : page->Atoms())
            if (other != m_atom && Same(other->GetPos(), m_atom->GetPos())) {
                UndoDisabler quiet(other);
                other->SetPos(other->GetPos() + Point(1, 0, 0));
            }
        for (ZVBond* bond : m_atom->GetBonds())
            ZvServices::Tools()->CrossCheckBond(*bond);
    }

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

TrackerHandle TrackShift(Page*, ZVAtom* atom, const TrackPoint& point, int, bool, bool, bool, bool, bool newAtom)
{
    if (atom == nullptr)
        return {};
    return std::make_shared<ShiftTracker>(point, atom, newAtom);
}

TrackerHandle TrackAtom(Page* page, ZVAtom* atom, ZVBond* bond, const TrackPoint& point, int clicks, bool shift,
                        bool option, bool command, bool stillDown, bool newAtom, bool& handled)
{
    bool isNew = atom != nullptr && newAtom;
    ZvToolService& tools = ZvServices::Tools().Get();
    const std::int32_t tool = tools.GetCurrentTool();
    Document* document = page != nullptr ? page->GetDocument() : nullptr;
    if (atom != nullptr) {
        if (!atom->WillTrack(point, clicks, shift, option, command, stillDown))
            return {};
        const bool structureTool = tool == kBondTool || tool == 4 || tool == 7 || tool == 9;
        const std::int32_t type = atom->GetAtomType();
        if (tool == kReactionMapTool && type != kAtomExternalConnection) {
            handled = true;
            return TrackReactionTool(page, atom, point, clicks, shift, option, command, stillDown, isNew);
        }
        if (clicks != 0 && structureTool && type != kAtomExternalConnection && type != kAtomMultiCenter) {
            if (clicks == 2) {
                atom->RepeatLabel();
                handled = true;
            }
            // A double click opens the label for editing: the text tool's tracker does that.
            return {};
        }
        if (tool == kAtomTool) {
            const std::int16_t subtype = tools.GetCurrentToolSubType();
            if (type == kAtomMultiCenter || (type == kAtomExternalConnection && (subtype < 116 || subtype > 125))) {
                Miss(document);
                handled = true;
                return {};
            }
            gNumMissesOnAtoms = 0;
            if (document != nullptr)
                document->NewObjects().clear();
            atom->SetType(subtype, 0);
            atom->BringToFront();
            if (document != nullptr)
                document->AddNewObject(atom);
            handled = true;
            return {};
        }
        if (tool == kBondTool && shift)
            return TrackShift(page, atom, point, clicks, shift, option, command, stillDown, isNew);
        if (tool == kBondTool && IsPlainAttachmentPoint(atom)) {
            handled = true;
            return {};
        }
        if (!structureTool) {
            handled = false;
            return {};
        }
    } else if (tool != kBondTool && tool != 4 && tool != 7 && tool != 9) {
        handled = false;
        return {};
    }
    // A bond ending at a plain attachment point is no bond to act on.
    if (bond != nullptr && (IsPlainAttachmentPoint(bond->GetAtom1()) || IsPlainAttachmentPoint(bond->GetAtom2())))
        bond = nullptr;
    if (!stillDown && tool == kBondTool && atom != nullptr && bond == nullptr) {
        // Released at once: one bond out of the atom in its best free direction.
        handled = true;
        if (document != nullptr)
            document->NewObjects().clear();
        gNumMissesOnAtoms = 0;
        tools.DropBond(*page, *atom, point, false);
    }
    (void)isNew;
    return {};
}
