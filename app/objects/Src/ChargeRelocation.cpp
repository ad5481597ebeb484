/*
 * Puts charge, radical and lone pair symbols back beside their atoms, and brackets back against
 * the structure they belong to. CleanupCharges turns recorded effects into two maps from atom to
 * symbols, and RelocateChargeObjects works through a map, choosing a centre and, for an atom with
 * several symbols, a target to hand to PositionChargeNearAtom. RelocateBrackets is independent of
 * both: it walks the analysed groups and their nested groups, and either fits a bracket to one
 * side of its contents or lays brackets across the crossing bonds.
 */
#include "ChargeRelocation.h"

#include "BracketedGroup.h"
#include "ChargeEffects.h"
#include "DocScale.h"
#include "Page.h"
#include "StructureSets.h"
#include "ToolTrackersB.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVBracket.h"
#include "ZVSymbol.h"
#include "ZVText.h"
#include "ZVXDrawingSettings.h"
#include "ZvPreferenceService.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using Point = ZVObject::Point;
using Rect = ZVObject::Rect;

constexpr double kSpread = 10;  // how far apart several symbols of one atom are aimed

// Where the k-th of several symbols of the atom is aimed, seen from the centre; none with two or
// more bonds, where the placement finds the free side itself.
std::optional<Point> SpreadTarget(const ZVAtom& atom, const Point& p, int k)
{
    const std::vector<ZVBond*>& bonds = atom.GetBonds();
    // Without bonds the order is above, below, right, left, since y grows downwards. An atom at
    // (100, 100) gives (100, 90) for k = 0, and k = 4 comes round to the same point.
    if (bonds.empty()) {
        static constexpr double kDx[] = {0, 0, kSpread, -kSpread};
        static constexpr double kDy[] = {-kSpread, kSpread, 0, 0};
        return Point(p.x + kDx[k % 4], p.y + kDy[k % 4], p.z);
    }
    if (bonds.size() != 1)
        return std::nullopt;
    const ZVAtom* neighbour = bonds.front()->OtherAtom(&atom);
    if (neighbour == nullptr)
        return std::nullopt;
    const Point n = neighbour->GetPos();
    const Point d(n.x - p.x, n.y - p.y, n.z - p.z);
    // With the atom at (100, 100) and its neighbour at (130, 100), a label gives (100, 90), (100,
    // 110) and then (70, 100). The side facing the bond is never aimed at.
    if (atom.IsLabeled()) {
        // Away from the bond along its main axis, else to the two sides across it.
        if (std::abs(d.x) > std::abs(d.y) || (d.x == 0 && d.y == 0)) {
            switch (k % 3) {
            case 2:
                return Point(p.x - d.x, p.y, p.z - d.z);
            case 1:
                return Point(p.x, p.y + kSpread, p.z);
            default:
                return Point(p.x, p.y - kSpread, p.z);
            }
        }
        switch (k % 3) {
        case 2:
            return Point(p.x, p.y - d.y, p.z - d.z);
        case 1:
            return Point(p.x + kSpread, p.y, p.z);
        default:
            return Point(p.x - kSpread, p.y, p.z);
        }
    }
    // Without a label the bond vector itself is turned, so slanted bonds work too. For the same
    // two atoms the targets are (100, 70), (70, 100) and (100, 130); the fourth is the centre
    // itself.
    switch (k % 4) {
    case 0:
        return Point(p.x + d.y, p.y - d.x, p.z);
    case 1:
        return Point(p.x - d.x, p.y - d.y, p.z - d.z);
    case 2:
        return Point(p.x - d.y, p.y + d.x, p.z);
    default:
        return p;
    }
}

void MarkChanged(ZVBracket& bracket)
{
    bracket.ChemistryChanged();
    bracket.ModifiedBounds();
}

// A bracket pair (or a lone bracket) without crossing bonds: along the nearer side of what it
// encloses.
void FitToEnclosedStructure(ZVBracket& bracket, const ParsedBracket& parsed)
{
    if (parsed.insideAtoms.empty())
        return;
    // The far ends of the crossing bonds, passed on as the atoms the enclosed structure has to
    // avoid.
    ZVObjectSet<const ZVAtom*> outside;
    for (const ZVBond* bond : parsed.crossingBonds)
        for (const ZVAtom* end : {bond->GetAtom1(), bond->GetAtom2()})
            if (end != nullptr && parsed.insideAtoms.count(end) == 0)
                outside.insert(end);
    std::optional<Rect> r = BoundsOf(StructureAvoiding(parsed.insideAtoms, outside));
    if (!r)
        return;
    double margin = ZvServices::Tools()->GetLassoMargin(false) * kScreenScale;
    if (margin != 0 && ZvServices::Preferences()->IsVoskVersion())
        margin /= 4;
    r->top -= margin;
    r->left -= margin;
    r->bottom += margin;
    r->right += margin;
    // The extra width depends on the height, margins included: at a height of 100 a round bracket
    // adds 13.4 on each side, a square or curly one 6.25. Half the line width is added for all
    // types.
    double widen = 0;
    switch (bracket.GetBracketType()) {
    case kZVXBracketType_Round:
        widen = (r->bottom - r->top) * 0.1339745962155614;
        break;
    case kZVXBracketType_Square:
    case kZVXBracketType_Curly:
        widen = (r->bottom - r->top) * 0.0625;
        break;
    default:
        break;
    }
    widen += bracket.GetPropLineWid() / 2;
    r->left -= widen;
    r->right += widen;

    // The bracket's present centre decides the side, so it is read before the bracket moves. For a
    // box from (0, 0) to (100, 50) and a centre at (-5, 25), the bottom right corner is about 108
    // away and the top left about 25, which picks the left side. A tie goes to the right.
    const Rect now = bracket.GetBounds();
    const double cx = (now.left + now.right) / 2;
    const double cy = (now.top + now.bottom) / 2;
    const double toBottomRight = std::hypot(cx - r->right, cy - r->bottom);
    const double toTopLeft = std::hypot(cx - r->left, cy - r->top);
    // Direction matters as well as place: a left bracket runs from bottom to top, a right one from
    // top to bottom.
    if (toBottomRight > toTopLeft)
        bracket.SetStartAndEnd(Point(r->left, r->bottom, 0), Point(r->left, r->top, 0));
    else
        bracket.SetStartAndEnd(Point(r->right, r->top, 0), Point(r->right, r->bottom, 0));
    MarkChanged(bracket);
}

// A repeat bracket: one bracket across each crossing bond, one bond length long.
void CutAcrossCrossingBonds(ZVBracket& bracket, const ParsedBracket& parsed)
{
    Page* page = bracket.GetPage();
    if (page == nullptr)
        return;
    // The ends of the crossing bonds that lie inside; they decide below which way each bracket
    // faces.
    ZVObjectSet<const ZVAtom*> inner;
    for (const ZVBond* bond : parsed.crossingBonds)
        for (const ZVAtom* end : {bond->GetAtom1(), bond->GetAtom2()})
            if (end != nullptr && parsed.insideAtoms.count(end) != 0)
                inner.insert(end);
    const double h = page->GetDrawSetting(kZVXProp_BondLength).AsDouble() / 2;
    bool first = true;
    for (const ZVBond* bond : parsed.crossingBonds) {
        // The existing bracket takes the first crossing bond. Each further bond gets a new bracket
        // that copies type, settings, colour, group and lasso state, so that the set looks and
        // selects alike.
        ZVBracket* target = &bracket;
        if (!first) {
            target = page->MakeZVBracket(bracket.GetBracketType(), -1);
            target->SetDrawSettings(bracket.GetOwnDrawSettings());
            target->SetColor(bracket.GetColor());
            target->SetGroupWithUndo(bracket.GetOwnGroup());
            if (bracket.IsAnythingLassoed())
                target->SetLassoed(true);
        }
        first = false;
        const Point p1 = bond->GetAtom1()->GetPos();
        const Point p2 = bond->GetAtom2()->GetPos();
        const Point m((p1.x + p2.x) / 2, (p1.y + p2.y) / 2, 0);
        Point start;
        Point end;
        // The bracket lies across the main axis of the bond. For atoms at (0, 0) and (30, 0) and h
        // = 15 it runs from (15, -15) to (15, 15); an exact diagonal is treated like a horizontal
        // bond.
        if (std::abs(p1.y - p2.y) > std::abs(p1.x - p2.x)) {
            start = Point(m.x + h, m.y, 0);
            end = Point(m.x - h, m.y, 0);
            if (p2.y <= p1.y)
                std::swap(start, end);
        } else {
            start = Point(m.x, m.y + h, 0);
            end = Point(m.x, m.y - h, 0);
            if (p2.x >= p1.x)
                std::swap(start, end);
        }
        // The direction so far assumes that the first atom is inside. Swapping when it is not
        // makes the result independent of the order in which the bond stores its atoms.
        if (inner.count(bond->GetAtom1()) == 0)
            std::swap(start, end);
        target->SetStartAndEnd(start, end);
        MarkChanged(*target);
    }
}

void RelocateGroup(const BracketedGroup& group)
{
    // Cutting across bonds needs at least two brackets in the group with crossing bonds. When only
    // one has them, it is fitted to its contents like a bracket without any.
    const auto crossed = std::count_if(group.brackets.begin(), group.brackets.end(),
                                       [](const ParsedBracket& b) { return !b.crossingBonds.empty(); });
    for (const ParsedBracket& parsed : group.brackets) {
        auto* bracket = dynamic_cast<ZVBracket*>(const_cast<ZVObject*>(parsed.bracket));
        if (bracket == nullptr || bracket->IsDeleted())
            continue;
        if (parsed.crossingBonds.empty() || crossed == 1)
            FitToEnclosedStructure(*bracket, parsed);
        else
            CutAcrossCrossingBonds(*bracket, parsed);
    }
    for (const std::unique_ptr<BracketedGroup>& nested : group.nested)
        if (nested != nullptr)
            RelocateGroup(*nested);
}

}  // namespace

void CleanupCharges(const ZVObjectSet<ZVSymbol*>& symbols, const ChargeEffects& effects)
{
    if (effects.CountChargeObjects() <= 0)
        return;
    // Lone pairs are kept apart, so an atom with one lone pair and one charge counts as having a
    // single symbol in each map and neither is spread.
    ChargePlacementMap lonePairs;
    ChargePlacementMap charges;
    for (ZVSymbol* symbol : symbols) {
        if (symbol == nullptr || !symbol->IsChargeOrRadical())
            continue;
        // The first record that names an atom wins; later records of the same symbol are ignored.
        for (const ChargeRecord& record : effects.GetChargeRecords(symbol)) {
            auto* atom = dynamic_cast<ZVAtom*>(const_cast<ZVObject*>(record.object));
            if (atom == nullptr)
                continue;
            (symbol->IsLonePair() ? lonePairs : charges)[atom][symbol] = static_cast<short>(record.character);
            break;
        }
    }
    RelocateChargeObjects(lonePairs);
    RelocateChargeObjects(charges);
}

void RelocateChargeObjects(const ChargePlacementMap& placements)
{
    for (const auto& [atom, symbols] : placements) {
        if (atom == nullptr || atom->IsDeleted())
            continue;
        atom->Validate();
        const bool spread = symbols.size() >= 2;
        int k = 0;
        for (const auto& [symbol, character] : symbols) {
            Point centre = atom->GetPos();
            const ZVText* label = atom->IsLabeled() ? atom->GetLabel() : nullptr;
            // A valid character index centres the symbol on that character of the label, not on
            // the whole atom. Negative or too large indexes fall back to the atom's position.
            if (label != nullptr && character >= 0 && static_cast<std::size_t>(character) < label->GetText().size()) {
                const Rect r = label->GetCharRect(character);
                centre = Point((r.left + r.right) / 2, (r.top + r.bottom) / 2, 0);
            }
            // A lone symbol gets no target, which leaves the choice of side to
            // PositionChargeNearAtom.
            const std::optional<Point> target = spread ? SpreadTarget(*atom, centre, k) : std::nullopt;
            PositionChargeNearAtom(symbol, atom, centre, target ? &*target : nullptr);
            ++k;
        }
    }
}

void RelocateBrackets(const std::vector<std::shared_ptr<const BracketedGroup>>& analysis)
{
    for (const std::shared_ptr<const BracketedGroup>& group : analysis)
        if (group != nullptr)
            RelocateGroup(*group);
}
