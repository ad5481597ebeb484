/*
 * Draws new bonds and changes existing ones for the bond tools. DropBond makes an end atom's
 * terminus explicit, lets DropFirstBond find or create the two atoms, and passes them to
 * DropBondBetweenAtoms, which joins them and adjusts their labels. GetOtherPtForBond supplies the
 * far end when the bond grows from an existing atom. ChangeBondType works out what a click does to
 * an existing bond from the current tool, the bond's order and its type bits, with helpers for the
 * side of a double bond and the direction of a dative one.
 */
#include "StructureTools.h"

#include "Document.h"
#include "LabelParser.h"
#include "Page.h"
#include "TextUndo.h"
#include "ToolState.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVText.h"
#include "ZvPlatformService.h"
#include "ZvSelectionService.h"
#include "ZvToolService.h"

#include "ZVXDrawingSettings.h"
#include "qkPeriodicTable.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using StructureToolPoint = qk::PointTemplate3D<double>;

constexpr double kStructureToolDegree = std::numbers::pi / 180;

// Ignores z, so lengths and nearness are judged as they appear on the page.
double PlaneDistance(const StructureToolPoint& a, const StructureToolPoint& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The element of a label that names one element, else 0.
int SingleElementOf(const ZVAtom* atom)
{
    // The 0 stands for several cases: no atom, no label, a label that does not classify as a
    // single element, or an empty atom table. GuessDativeDirection relies on it to tell known
    // elements from the rest.
    if (atom == nullptr || !atom->IsLabeled())
        return 0;
    const auto* parser = dynamic_cast<const LabelParserDerived*>(atom->GetLabel()->GetParser());
    if (parser == nullptr || parser->Classify() != 1 || parser->GetAtomTable().empty())
        return 0;
    return parser->GetAtomTable().front().element;
}

// These are the atomic numbers of oxygen, sulfur, selenium, tellurium and polonium.
bool IsChalcogen(int element)
{
    return element == 8 || element == 16 || element == 34 || element == 52 || element == 84;
}

bool IsDative(std::int8_t type) { return type == 12 || type == 13; }

// The new atom at the end of a sprouted bond looks like the atom it grows from.
ZVAtom* MakeEndAtom(Page& page, ZVAtom& from, const StructureToolPoint& at)
{
    ZVAtom* atom = page.MakeZVAtom(at, from.GetOwnGroup(), -1);
    if (atom == nullptr)
        return nullptr;
    // Only the draw settings stored on the source atom itself are copied. The colour comes from
    // the document's foreground, not from that atom.
    for (const auto& [id, value] : from.GetOwnDrawSettings())
        atom->SetDrawSetting(id, value);
    if (Document* document = page.GetDocument())
        atom->SetColor(document->GetForegroundColor());
    return atom;
}

bool AlreadyBonded(const ZVAtom* a, const ZVAtom* b) { return BondBetween(a, b, -1, -1) != nullptr; }

}  // namespace

// When this holds, a bond is not tied to one character of the label, and callers leave out the
// click position or the character search.
bool AttachesToWholeAtom(ZVAtom& atom)
{
    return atom.IsLabeled() && atom.GetBonds().size() == 1 && atom.IsPlainCarbon() &&
        atom.GetDrawSetting(kZVXProp_ShowTerminalCarbonLabels).AsBool();
}

// Gives the page's bond length when the length is fixed or there is no neighbour to measure, and 0
// for an atom that is not on a page.
double GetSproutedBondLength(const ZVAtom& atom)
{
    const std::vector<ZVBond*>& bonds = atom.GetBonds();
    if (gFixedLen || bonds.empty() || atom.GetPage() == nullptr)
        return atom.GetPage() != nullptr ? PageBondLength(*atom.GetPage()) : 0;
    std::vector<double> lengths;
    for (const ZVBond* bond : bonds)
        if (const ZVAtom* other = bond->OtherAtom(&atom))
            lengths.push_back(PlaneDistance(atom.GetPos(), other->GetPos()));
    if (lengths.empty())
        return PageBondLength(*atom.GetPage());
    std::sort(lengths.begin(), lengths.end());
    // The middle of the sorted lengths is less swayed by one odd bond than an average. With an
    // even count the upper of the two middle values is taken: for 10, 12, 14 and 30 the index is 2
    // and the result 14.
    return lengths[static_cast<std::size_t>(lengths.size() * 0.5)];
}

StructureToolPoint GetOtherPtForBond(const StructureToolPoint& point, int& charIndex, bool straight, ZVAtom& atom)
{
    const double length = GetSproutedBondLength(atom);
    const StructureToolPoint at = atom.GetPos();
    const std::vector<ZVBond*>& bonds = atom.GetBonds();
    // A straight bond takes its length from the first neighbour's distance. With one bond it
    // continues the line: an atom at (10, 0) with a neighbour at (0, 0) gives (20, 0). With two
    // bonds it stands at a right angle to the first, giving (10, -10). The character index is left
    // as the caller set it.
    if (straight && (bonds.size() == 1 || bonds.size() == 2)) {
        if (const ZVAtom* neighbour = bonds.front()->OtherAtom(&atom)) {
            const StructureToolPoint n = neighbour->GetPos();
            if (bonds.size() == 2)
                return {at.x + (at.y - n.y), at.y - (at.x - n.x), 0};
            return {at.x + (at.x - n.x), at.y + (at.y - n.y), at.z + (at.z - n.z)};
        }
    }
    StructureToolPoint towards = point;
    if (!straight && AttachesToWholeAtom(atom))
        towards = at;
    StructureToolPoint end;
    atom.CalcBestPosition(towards, length, charIndex, end, CurrentBondOrder(), nullptr);
    return end;
}

// Finds or makes both atoms but no bond. If no first atom can be made, both stay null, which
// DropBond takes as failure; a character index of -1 means that none was chosen.
void DropFirstBond(Page& page, ZVAtom* atom, const StructureToolPoint& point, ZVAtom*& first, ZVAtom*& second,
                   std::int8_t& firstChar, std::int8_t& secondChar, bool straight)
{
    first = nullptr;
    second = nullptr;
    firstChar = -1;
    secondChar = -1;
    const auto tool = static_cast<ToolID>(ZvServices::Tools()->GetCurrentTool());
    if (atom == nullptr) {
        atom = page.FindZVAtom(point, nullptr);
        if (atom != nullptr && !atom->IsHitByTool(tool, point, false, false))
            atom = nullptr;
    }
    StructureToolPoint end;
    if (atom != nullptr) {
        first = atom;
        int c = -1;
        end = GetOtherPtForBond(point, c, straight, *atom);
        firstChar = static_cast<std::int8_t>(c);
        second = page.FindZVAtom(end, atom);
        // Forgetting an atom that is already bonded makes the code below create a new one at the
        // same point, instead of asking for a second bond between the same pair.
        if (second != nullptr && AlreadyBonded(first, second))
            second = nullptr;
    } else {
        first = page.MakeZVAtom(point, nullptr, -1);
        if (first == nullptr) {
            if (Document* document = page.GetDocument())
                ZvServices::Selection()->CancelSavedUndo(*document);
            return;
        }
        const double length = PageBondLength(page);
        if (straight) {
            end = {point.x + length, point.y, point.z};
        } else {
            // Half the chain angle is taken off a right angle. A chain angle of 120 gives 30
            // degrees, so with length 30 the end lies about 26 to the right and 15 less in y.
            const double angle = (90 - PageChainAngle(page) / 2) * kStructureToolDegree;
            end = {point.x + std::cos(angle) * length, point.y - std::sin(angle) * length, point.z};
        }
        second = page.FindZVAtom(end, first);
    }
    // An existing atom is asked which character the bond meets, while a new one has no label to
    // search. Only a new atom becomes the hot key object.
    if (second != nullptr) {
        int c = -1;
        if (!AttachesToWholeAtom(*second))
            second->GetHitAtomPos(end, c, nullptr);
        secondChar = static_cast<std::int8_t>(c);
        second->Modified();
    } else {
        second = MakeEndAtom(page, *first, end);
        if (Document* document = page.GetDocument())
            document->SetHotKeyObject(second);
    }
    first->Modified();
}

ZVBond* DropBond(Page& page, ZVAtom* atom, const StructureToolPoint& point, bool straight)
{
    // Runs before the far end is worked out, so the atom's display is already settled. A null atom
    // is accepted, and DropFirstBond then looks for one at the point.
    MakeExplicitTerminus(atom);
    ZVAtom* first = nullptr;
    ZVAtom* second = nullptr;
    std::int8_t firstChar = -1;
    std::int8_t secondChar = -1;
    DropFirstBond(page, atom, point, first, second, firstChar, secondChar, straight);
    if (first == nullptr || second == nullptr)
        return nullptr;
    return DropBondBetweenAtoms(first, second, firstChar, secondChar, CurrentBondOrder(), CurrentBondType(false));
}

ZVBond* DropBondBetweenAtoms(ZVAtom* first, ZVAtom* second, int firstChar, int secondChar, int order, std::int8_t type)
{
    if (first == nullptr || second == nullptr)
        return nullptr;
    ZVBond* bond = nullptr;
    // If the pair is already bonded the result is null, though the label settings below are still
    // considered for both atoms.
    if (BondBetween(first, second, firstChar, secondChar) == nullptr) {
        first->MergeGroups(second);
        bond =
            first->GetPage()->MakeZVBond(first, second, static_cast<std::int8_t>(order), type,
                                         static_cast<std::int8_t>(firstChar), static_cast<std::int8_t>(secondChar), -1);
    }
    if (bond != nullptr) {
        for (ZVAtom* atom : {first, second}) {
            atom->AdjustTerminalCarbonDisplay();
            atom->AdjustSequenceTerminiDisplay();
            atom->AdjustHydrogensInLabel(nullptr, 0, nullptr);
            bond->FixConnectionsToAtom(atom, nullptr);
        }
        bond->Modified();
    }
    MaybeApplyLabelSettings(first);
    MaybeApplyLabelSettings(second);
    return bond;
}

// Steps to the next side and marks it as placed by the user. When the bond runs towards larger x +
// y the order is 0, 2, 1 and back to 0; otherwise it is 0, 1, 2 and back to 0. A value of 3 in the
// low bits goes to 0.
int ChangeDoubleBondSide(const ZVBond& bond, std::int8_t& type)
{
    const ZVAtom* begin = bond.GetAtom1();
    const ZVAtom* end = bond.GetAtom2();
    bool f = false;
    if (begin != nullptr && end != nullptr) {
        const StructureToolPoint d{end->GetPos().x - begin->GetPos().x, end->GetPos().y - begin->GetPos().y, 0};
        f = d.x + d.y > 0;
    }
    int side = 0;
    switch (type & 3) {
    case 0:
        side = f ? 2 : 1;
        break;
    case 1:
        side = f ? 0 : 2;
        break;
    case 2:
        side = f ? 1 : 0;
        break;
    default:
        side = 0;
        break;
    }
    // The mask keeps the style bits, so a change of side does not alter how the bond is drawn. A
    // type of 0x10 going to side 2 becomes 0x12 plus the user placed flag.
    type = static_cast<std::int8_t>((type & 0x74) | side | kDoubleUserPlaced);
    return side;
}

// Decides between types 12 and 13 by the ends, with the strongest hint first: a label, a single
// known element, a metal, a chalcogen, then the atomic number. Iron to nitrogen gives 13 by the
// metal rule, and nitrogen to oxygen gives 12 by the chalcogen rule.
std::int8_t GuessDativeDirection(const ZVBond& bond, std::int8_t type)
{
    const ZVAtom* begin = bond.GetAtom1();
    const ZVAtom* end = bond.GetAtom2();
    const bool beginLabelled = begin != nullptr && begin->IsLabeled();
    const bool endLabelled = end != nullptr && end->IsLabeled();
    if (!beginLabelled && !endLabelled)
        return type;
    if (!endLabelled)
        return 13;
    if (!beginLabelled)
        return 12;
    const int c1 = SingleElementOf(begin);
    const int c2 = SingleElementOf(end);
    if (c1 != 0 && c2 == 0)
        return 13;
    if (c2 != 0 && c1 == 0)
        return 12;
    const bool metal1 = qk::qkPeriodicTable::IsMetal(c1);
    const bool metal2 = qk::qkPeriodicTable::IsMetal(c2);
    if (metal1 && !metal2)
        return 13;
    if (metal2 && !metal1)
        return 12;
    if (IsChalcogen(c2)) {
        if (!IsChalcogen(c1))
            return 12;
        if (c1 < c2)
            return 13;
    } else if (IsChalcogen(c1) || c1 < c2) {
        return 13;
    }
    // Equal elements offer no hint and keep the given type. Any other pair that gets here has the
    // larger number at the begin atom.
    return c2 >= c1 ? type : std::int8_t{12};
}

// Clicking again with the same tool moves a bond on to its next form: a single bond reverses, and
// a double bond changes style or side. New values are gathered first and applied in one call at
// the end.
void ChangeBondType(ZVBond& bond, const StructureToolPoint& click)
{
    const int toolOrder = CurrentBondOrder();
    const std::int8_t tool = CurrentBondType(false);
    const int order = bond.GetOrder();
    const std::int8_t type = bond.GetType();
    int newOrder = order;
    std::int8_t newType = type;
    const ZVAtom* begin = bond.GetAtom1();
    const ZVAtom* end = bond.GetAtom2();
    // Strictly nearer the begin atom: the tool's direction is taken from the end.
    const bool nearerBegin = begin != nullptr && end != nullptr &&
        PlaneDistance(click, begin->GetPos()) < PlaneDistance(click, end->GetPos());
    const auto side = [&bond](std::int8_t t) {
        ChangeDoubleBondSide(bond, t);
        return t;
    };
    if (toolOrder == 1 && tool >= 14 && tool <= 17) {
        newType = tool;
        newOrder = 1;
    } else if (toolOrder > 1) {
        newType = tool;
        newOrder = toolOrder;
        // Bits 0, 1 and 3 are left out of the comparison, so a double bond of the same style
        // counts as a match on whichever side it lies, and the click changes its side.
        if (toolOrder == 2 && order == 2 && (type & ~0x0B) == (tool & ~0x0B)) {
            newType = side(type);
        }
    } else if (order == 3 || order == 4) {
        newType = tool;
        newOrder = 1;
    } else if (order == 1) {
        const std::int8_t reversed = ReverseType(tool, 1);
        if (type == tool) {
            newType = reversed;
        } else if (type == reversed) {
            newType = tool;
        } else {
            // The end with fewer bonds decides the direction, and the click position settles a
            // tie.
            const std::size_t beginBonds = begin != nullptr ? begin->GetBonds().size() : 0;
            const std::size_t endBonds = end != nullptr ? end->GetBonds().size() : 0;
            const bool reverse = beginBonds < endBonds || (beginBonds == endBonds && nearerBegin);
            newType = reverse ? reversed : tool;
        }
    } else if (order == 2) {
        // Single bond tools restyle a double bond and leave its order alone, except for type 12,
        // which makes it single. The masks clear the old style bits while keeping the side in bits
        // 0 and 1.
        switch (tool) {
        case 6:
            newType = (type & kDoubleBold) ? side(type) : static_cast<std::int8_t>((type & 0x8B) | 0x10);
            break;
        case 12:
            newOrder = 1;
            newType = nearerBegin ? ReverseType(12, 1) : std::int8_t{12};
            break;
        case 2:
            // Repeated clicks go through the dashed forms before the side changes.
            if (type & kDoubleSecondDashed)
                newType = static_cast<std::int8_t>((type & 0x8B) | 0x40);
            else if (type & kDoubleBothDashed)
                newType = side(type);
            else
                newType = static_cast<std::int8_t>((type & 0xCB) | 0x04);
            break;
        case 9:
            newType = (type & kDoubleWavy) ? side(type) : static_cast<std::int8_t>((type & 0x8B) | 0x20);
            break;
        case 1:
            if (type & (kDoubleSecondDashed | kDoubleBold | kDoubleBothDashed))
                newType = static_cast<std::int8_t>(type & 0xAB);
            else
                newType = side(type);
            break;
        default:
            break;
        }
    }
    // The guess applies only when a bond becomes dative. One that already was keeps the direction
    // chosen above, so a click can still reverse it.
    if (newOrder == 1 && IsDative(newType) && !(order == 1 && IsDative(type)))
        newType = GuessDativeDirection(bond, newType);
    if (newType == type && newOrder == order) {
        if (order > 1) {
            ZvServices::Platform()->PlayAlertSound();
            return;
        }
        // A click that would leave a single bond as it is makes it double.
        newOrder = 2;
        newType = type == 6 ? std::int8_t{kDoubleBold} : type == 2 ? std::int8_t{kDoubleSecondDashed} : std::int8_t{0};
    }
    bond.SetTypeAndOrder(newType, static_cast<std::int8_t>(newOrder), true);
    if (Document* document = DocumentOf(&bond)) {
        document->NewObjects().clear();
        document->AddNewObject(&bond);
    }
}

void BringBondToFront(ZVBond& bond)
{
    bond.BringToFront();
    // The atoms are raised after the bond, so they end up in front of it.
    for (ZVAtom* atom : {bond.GetAtom1(), bond.GetAtom2()})
        if (atom != nullptr)
            atom->BringToFront();
    bond.Invalidate();
    for (ZVBond* other : bond.GetCrossings())
        if (other->GetIndex() > bond.GetIndex()) {
            other->Invalidate();
            other->Validate();
            other->Modified();
        }
    bond.Validate();
    bond.Modified();
}

// Gives a label the default label style only if its single style run still matches the document's
// caption defaults. Any difference in font, face, size or colour leaves the label as it is.
void MaybeApplyLabelSettings(ZVAtom* atom)
{
    if (atom == nullptr || atom->GetBonds().size() != 1 || atom->GetLabel() == nullptr)
        return;
    ZVText* label = atom->GetLabel();
    if (label->GetStyles().size() != 1)
        return;
    Page* page = atom->GetPage();
    Document* document = page != nullptr ? page->GetDocument() : nullptr;
    if (document == nullptr)
        return;
    CaptionStyleElement caption;
    {
        // A scratch caption shows what the document's caption defaults are.
        UndoDisabler noUndo(document);
        // Undo is disabled only within this block, so making and deleting the scratch caption
        // leaves no record, while the real style change further down can still be undone.
        ZVText* scratch = page->MakeZVTitle(nullptr, -1);
        if (scratch == nullptr || scratch->GetStyles().empty()) {
            if (scratch != nullptr)
                scratch->Delete();
            return;
        }
        caption = scratch->GetStyles().front();
        scratch->Delete();
    }
    const CaptionStyleElement& run = label->GetStyles().front();
    if (!(run.font == caption.font && run.face == caption.face && run.size == caption.size &&
          run.color == caption.color))
        return;
    label->UndoByObject(std::make_unique<UndoTextStyles>(label, kUndoLabelLabelAndParser));
    label->SetLabelDefaultsButNotAtom(*atom);
    label->Invalidate();
}

void MakeExplicitTerminus(ZVAtom* atom)
{
    if (atom == nullptr || atom->GetBonds().empty() || !atom->IsTerminus())
        return;
    // Only the value 2 is turned into 1; other values stay. The external connection type is reset
    // in either case, provided the atom is a terminus with a bond.
    if (atom->GetDrawSetting(kZVXProp_AminoAcidTermini).AsInt() == 2) {
        atom->SetDrawSetting(kZVXProp_AminoAcidTermini, ZVVariant(1));
        atom->AdjustSequenceTerminiDisplay();
    }
    atom->StoreExternalConnectionType(kConnectionUnspecified);
}
