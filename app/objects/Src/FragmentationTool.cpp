/*
 * Lets the user draw a line across bonds, cuts the bonds it crosses and shows the result as a
 * reaction. During the drag each mouse move updates the path and finds the crossed bonds afresh.
 * When the drag ends, aromatic bonds are dropped and Cut works on the rest. It copies the
 * structure while still intact, moves one of the two aside, deletes the bonds in the original and
 * sets an arrow between them. The new step then joins a linear scheme the structure was part of,
 * or stands alone.
 */
#include "FragmentationTool.h"

#include "ArrowObject.h"
#include "RxnInterpreter.h"
#include "RxnNeatener.h"

#include "BondCrossings.h"
#include "Cursors.h"
#include "CwPortBase.h"
#include "DocScale.h"
#include "Document.h"
#include "InputPolling.h"
#include "ObjectDeletion.h"
#include "Page.h"
#include "RxnScheme.h"
#include "UndoCommand.h"
#include "WatchCursorTimer.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVChemicalProperty.h"
#include "ZVGroupLikeThing.h"
#include "ZVSpline.h"
#include "ZVText.h"
#include "ZVXReader.h"
#include "ZVXWriter.h"
#include "ZvArrowService.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvReactionService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include "ZVXDocument.h"

#include <algorithm>
#include <memory>

namespace {

using Point = ZVObject::Point;
using Rect = ZVObject::Rect;

constexpr std::int16_t kOptionKey = 11;
constexpr short kAromaticBondsNotCut = 610;
constexpr std::int32_t kUndoLabelBreakBonds = 206;

// Needs at least one point. m_path meets this, as it starts with the press point and OnMouseMove
// removes a point only when there are more than two.
Rect Around(const std::vector<Point>& points)
{
    Rect r{points.front().y, points.front().x, points.front().y, points.front().x};
    for (const Point& p : points) {
        r.top = std::min(r.top, p.y);
        r.left = std::min(r.left, p.x);
        r.bottom = std::max(r.bottom, p.y);
        r.right = std::max(r.right, p.x);
    }
    return r;
}

Rect Union(const Rect& a, const Rect& b)
{
    return {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom), std::max(a.right, b.right)};
}

// The outermost group holding the object: one piece of structure; the object itself when it
// belongs to none.
ZVObject* Piece(ZVObject* object)
{
    ZVObject* piece = object;
    while (ZVGroupLikeThing* group = piece->GetOwnGroup())
        piece = group;
    return piece;
}

double BondLength(const Page& page) { return page.GetDrawSetting(kZVXProp_BondLength).AsDouble(); }

}  // namespace

// Strict comparison, as std::sort requires: equal left edges give false.
bool CompareZvObjectByLeft(const ZVObject* p, const ZVObject* q) { return q->GetBounds().left > p->GetBounds().left; }

RxnBreakBondTracker::RxnBreakBondTracker(const Point& point, Page* page, bool retrosynthetic)
    : TrackingHandler(page, point, false, false)
    , m_path{point}
    , m_freehand(KB_TestKeyDown(kOptionKey))
    , m_retrosynthetic(retrosynthetic)
{
    Cursor_HideCursor();
    m_cursorHidden = true;
}

RxnBreakBondTracker::~RxnBreakBondTracker() = default;

double RxnBreakBondTracker::Tolerance() const
{
    const Page* page = GetPage();
    const DocScale* scale = page != nullptr ? page->GetScale() : nullptr;
    return ZvServices::Preferences()->GetPrefInteger("tolerance") * (scale != nullptr ? scale->scale : 1.0);
}

// With straight lines the last point of the path follows the mouse and the others are fixed
// corners; freehand adds points instead, each more than the tolerance from the last.
void RxnBreakBondTracker::OnMouseMove()
{
    const Point c = GetCurrentPoint();
    const double d = Tolerance();
    const std::size_t n = m_path.size();
    // In the second branch, the test on the last two points matters right after a corner is set:
    // KeyModifiersChanged leaves the same point twice at the end, and without the test the new
    // segment would be taken away at once.
    if (m_freehand) {
        if (!Near(c, m_path.back(), d))
            m_path.push_back(c);
    } else if (n > 2 && Near(c, m_path[n - 2], d) && !Near(m_path[n - 1], m_path[n - 2], d)) {
        // Going back onto the previous corner takes the last segment away.
        m_path.pop_back();
    } else if (n != 1) {
        m_path.back() = c;
    } else {
        m_path.push_back(c);
    }
    FindCutBonds();

    // The area to redraw includes the current point, which freehand may have left out of the path,
    // and the area of the last draw, so that the old line goes away.
    Rect area = Around(m_path);
    area = Union(area, Rect{c.y, c.x, c.y, c.x});
    if (m_drewBefore)
        area = Union(area, m_drawn);
    m_drawn = area;
    m_drewBefore = true;
    DirtyRect() = area;

    Page* page = GetPage();
    CwPortBase* port = GetPort();
    if (page == nullptr || port == nullptr)
        return;
    // The dashed line is thrown away after drawing. It is declared after quiet, so it is destroyed
    // first, while undo is still off.
    UndoDisabler quiet(page->GetDocument());
    std::unique_ptr<ZVSpline> line = ZvServices::Arrows()->MakeSpline(page);
    line->SetDashed(true);
    for (const Point& corner : m_path)
        line->AppendCorner(corner);
    line->Draw(port, nullptr);
}

// Pressing the key fixes a corner and starts freehand: P, A becomes P, C, C, where the last point
// goes on from corner C. Within the tolerance of the previous corner no new one is set. True means
// the mode changed.
bool RxnBreakBondTracker::KeyModifiersChanged(bool, bool option, bool, bool)
{
    if (option && !m_freehand) {
        const Point c = GetCurrentPoint();
        const std::size_t n = m_path.size();
        if (n == 1) {
            m_path.push_back(c);
        } else if (!Near(c, m_path[n - 2], Tolerance())) {
            m_path.back() = c;
            m_path.push_back(c);
        }
        m_freehand = true;
        return true;
    }
    if (!option && m_freehand) {
        m_freehand = false;
        return true;
    }
    return false;
}

void RxnBreakBondTracker::FindCutBonds()
{
    m_cutBonds.clear();
    Page* page = GetPage();
    if (page == nullptr)
        return;
    // A bond crossed by several segments goes into the set once.
    const ZVObjectSet<ZVBond*>& bonds = page->AllObjects().RefreshCachedBonds();
    for (std::size_t i = 0; i + 1 < m_path.size(); ++i)
        for (ZVBond* bond : bonds) {
            const ZVAtom* a = bond != nullptr ? bond->GetAtom1() : nullptr;
            const ZVAtom* b = bond != nullptr ? bond->GetAtom2() : nullptr;
            if (a == nullptr || b == nullptr || a->IsTerminus() || b->IsTerminus())
                continue;
            if (CrossCheckPoints(m_path[i], m_path[i + 1], a->GetPos(), b->GetPos(), 0))
                m_cutBonds.insert(bond);
        }
}

std::int16_t RxnBreakBondTracker::FinishTracking()
{
    Cursor_ShowCursor();
    m_cursorHidden = false;
    WatchCursorTimer watch(1);
    Page* page = GetPage();
    Document* document = page != nullptr ? page->GetDocument() : nullptr;
    if (document == nullptr)
        return 0;

    // Aromatic rings are never cut.
    const ZVObjectSet<ZVBond*>& aromatic = page->AllObjects().GetAromaticBonds();
    bool keptAromatic = false;
    for (auto it = m_cutBonds.begin(); it != m_cutBonds.end();)
        if (aromatic.count(*it) != 0) {
            it = m_cutBonds.erase(it);
            keptAromatic = true;
        } else {
            ++it;
        }
    if (keptAromatic) {
        const std::string none[4];
        ZvServices::Platform()->StringAlert(1, kAromaticBondsNotCut, document, none);
    }

    if (m_cutBonds.empty())
        document->CancelSavedUndo();
    else
        Cut();
    // Only emptiness may be tested here: the pointers in the set belong to bonds Cut has passed to
    // DoDelete.
    if (!m_cutBonds.empty())
        document->SetUndoLabel(kUndoLabelBreakBonds);
    if (CwPortBase* port = document->GetPort())
        port->InvalAll();
    document->DisposeOffscreen();
    return 0;
}

void RxnBreakBondTracker::Cut()
{
    Page* page = GetPage();
    Document* document = page->GetDocument();
    const double length = BondLength(*page);

    // The structures the cut bonds belong to, with their property texts.
    ZVObjectSet<ZVObject*> structure;
    for (ZVBond* bond : m_cutBonds)
        bond->GetObjectsInSameGroup(&structure, false);
    document->NewObjects().clear();
    {
        // The texts go into structure, not into grouped, so a second selection is needed below for
        // the copy to include them.
        const ZvSetSelection grouped(page, structure, false);
        for (ZVChemicalProperty* property : grouped.RefreshCachedProperties())
            if (ZVText* display = property != nullptr ? property->GetDisplay() : nullptr)
                structure.insert(display);
    }
    const ZvSetSelection original(page, structure, false);
    const Rect bounds = original.GetObjectsRect();
    // The arrow and the move share one layout. With bond length 30 and a structure from 0 to 100,
    // the arrow runs from 130 to 160, and what moves by 100 + 3 * 30 starts at 190, one bond
    // length clear on both sides.
    const double width = bounds.right - bounds.left;
    const Point tail(bounds.right + length, (bounds.top + bounds.bottom) / 2, 0);
    const Point head(tail.x + length, tail.y, 0);

    // An intact copy in the same place: the page's objects from k on.
    const int k = static_cast<int>(page->GetObjects().size());
    ZVXAtomMap copies;
    {
        std::unique_ptr<ZVXDocument> tree;
        if (WriteZVX(original, tree, kZVXWriteSelection) == 0 && tree)
            ReadZVX(page, tree.get(), kZVXReadInsert, kPasteKeepPosition, &copies, Point(0, 0, 0));
    }
    {
        UndoDisabler quiet(document);
        for (ZVAtom* atom : original.RefreshCachedAtoms())
            if (const auto found = copies.find(atom->GetID()); found != copies.end() && found->second != nullptr)
                ZvServices::Reactions()->DefineAtomMap(*atom, *found->second, false);
    }
    const int count = static_cast<int>(page->GetObjects().size());
    // This relies on ReadZVX appending its objects, so the copy is the range from k to the new
    // count.
    const ZvSetSelection copy(page, k, count, false);
    for (ZVObject* object : copy.GetObjects())
        document->NewObjects().insert(object);

    // Schemes the structure already takes part in: the copy stands where it was.
    std::vector<std::vector<RxnReactionStep>> candidates;
    {
        // This has to come before the move: the original is left out, and the copy in its place
        // stands in for it when the interpreter looks for schemes.
        ZVObjectSet<ZVObject*> others;
        for (ZVObject* object : page->GetObjects())
            if (structure.count(object) == 0)
                others.insert(object);
        const ZvSetSelection rest(page, others, false);
        const RxnInterpreter interpreter(rest);
        for (const RxnScheme& scheme : interpreter.GetSchemes()) {
            ZVObjectSet<ZVObject*> members;
            scheme.GetAllObjects(members);
            const bool touches = std::any_of(members.begin(), members.end(),
                                             [&](ZVObject* o) { return document->NewObjects().count(o) != 0; });
            if (!touches)
                continue;
            // Copied by value, because the interpreter and its schemes end with this block.
            std::vector<RxnReactionStep> steps;
            for (const std::unique_ptr<RxnReactionStep>& step : scheme.steps)
                if (step)
                    steps.push_back(*step);
            candidates.push_back(std::move(steps));
        }
    }

    // Forward, the intact copy moves right and becomes the product; retrosynthetic, the original
    // moves right to be cut there, and the copy stays as the reactant.
    ZvServices::Tools()->MoveStructure(m_retrosynthetic ? structure : copy.GetObjects(), width + 3 * length, 0, true);
    page->AllObjects().InvalidateChargeEffects();
    page->AllObjects().GetChargeEffects();

    auto step = std::make_unique<RxnReactionStep>();
    std::vector<ZVObject*>& intact = m_retrosynthetic ? step->reactants : step->products;
    std::vector<ZVObject*>& pieces = m_retrosynthetic ? step->products : step->reactants;
    {
        // Many objects share one outermost group, so seen keeps each group to one entry. Loose
        // objects that are no group are left out.
        ZVObjectSet<ZVObject*> seen;
        for (ZVObject* object : copy.GetObjects())
            if (ZVObject* piece = Piece(object);
                dynamic_cast<ZVGroupLikeThing*>(piece) != nullptr && seen.insert(piece).second)
                intact.push_back(piece);
    }

    // The cut: a carbon left without bonds shows as a labelled atom.
    ZVObjectSet<ZVAtom*> cutAtoms;
    for (ZVBond* bond : m_cutBonds) {
        bond->Validate();
        // Fetched before DoDelete, since the bond must not be used afterwards.
        ZVAtom* atoms[2] = {bond->GetAtom1(), bond->GetAtom2()};
        for (ZVAtom* atom : atoms) {
            if (atom == nullptr || atom->GetLabel() != nullptr)
                continue;
            // Only set membership is tested, so it works whichever bonds have gone already. In a
            // single C-C bond both carbons have all their bonds cut, and both get a label.
            const std::vector<ZVBond*>& own = atom->GetBonds();
            if (std::all_of(own.begin(), own.end(), [&](ZVBond* b) { return m_cutBonds.count(b) != 0; }))
                if (ZVText* label = atom->MakeLabel(nullptr)) {
                    label->SetText("C", true);
                    atom->AdjustHydrogensInLabel(nullptr, 0, nullptr);
                }
        }
        DoDelete(bond, true, true);
        for (ZVAtom* atom : atoms)
            if (atom != nullptr) {
                atom->Validate();
                document->AddNewObject(atom);
                cutAtoms.insert(atom);
            }
    }
    page->AllObjects().InvalidateChargeEffects();
    page->AllObjects().GetChargeEffects();
    {
        // Done after all cuts, so atoms that still hang together share a group and give one piece:
        // one cut in a ring, for example, does not split it. A lone atom is its own piece.
        ZVObjectSet<ZVObject*> seen;
        for (ZVAtom* atom : cutAtoms)
            if (ZVObject* piece = Piece(atom); seen.insert(piece).second)
                pieces.push_back(piece);
    }
    if (step->reactants.empty() && step->products.empty())
        return;

    ZVArrow* arrow = page->MakeZVArrow(-1);
    if (arrow == nullptr)
        return;
    arrow->ApplySubtype(m_retrosynthetic ? arrowtype::kSmallRetrosynthetic : arrowtype::kSmallSolid);
    if (ZVArrowObject* made = ZVArrowObject::Of(arrow)) {
        // The head end ahead, pointing away from where the structure was.
        if (head.x == tail.x && head.y == tail.y) {
            const Rect r = cutAtoms.GetRect();
            const Point centre((r.left + r.right) / 2, (r.top + r.bottom) / 2, 0);
            made->SetStartAndEnd(centre, centre);
        } else {
            made->SetStartAndEnd(head, tail);
        }
    }
    step->arrow = arrow;
    page->AllObjects().ValidateAllObjects();
    std::sort(step->products.begin(), step->products.end(), CompareZvObjectByLeft);
    std::sort(step->reactants.begin(), step->reactants.end(), CompareZvObjectByLeft);

    const auto layOut = [&](RxnScheme& scheme) {
        NeatenReaction(scheme, true, true);
        ZVObjectSet<ZVObject*> members;
        scheme.GetAllObjects(members);
        page->ModifiedRect(members.GetRect());
    };
    // Each try works on copies, as a failed one must leave the new step whole for the next
    // candidate or for the scheme alone. The first that comes out linear wins.
    for (const std::vector<RxnReactionStep>& steps : candidates) {
        RxnScheme joined;
        for (const RxnReactionStep& s : steps)
            joined.steps.push_back(std::make_unique<RxnReactionStep>(s));
        joined.steps.push_back(std::make_unique<RxnReactionStep>(*step));
        if (joined.GetType() == kRxnSchemeLinear) {
            layOut(joined);
            return;
        }
    }
    // No scheme to join. The step is handed over last, when nothing else needs it, and the type is
    // set by hand.
    RxnScheme alone;
    alone.type = kRxnSchemeLinear;
    alone.steps.push_back(std::move(step));
    layOut(alone);
}

std::shared_ptr<TrackingHandlerBase> MakeFragmentationTracker(Page* page, const qk::PointTemplate3D<double>& point,
                                                              bool retrosynthetic)
{
    return std::make_shared<RxnBreakBondTracker>(point, page, retrosynthetic);
}
