/*
 * Decides which object in a selection each charge, radical or lone pair symbol and each
 * one-character sign caption acts on, and derives charges, radicals and valences from that. The
 * constructor does the assigning and files the entries in two maps, one keyed by target and one by
 * symbol, which the query methods then read. The valence functions at the end reach these results
 * through the selection's GetChargeEffects and add bond orders, bracket repeats and the periodic
 * table. Building the entries can also change the group of a symbol, so construction is not a pure
 * query.
 */
#include "SelectionChargeEffects.h"

#include "ChargeableObjects.h"
#include "MoleculeAnalyzer.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVSymbol.h"
#include "ZVText.h"
#include "ZvDialogService.h"
#include "ZvGraphicService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "qkCharUtils.h"
#include "qkPeriodicTable.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using ChargeEffectPoint = qk::PointTemplate3D<double>;

// Squared and flat: z is ignored, and callers compare squares to save the root.
double Dist2(const ChargeEffectPoint& a, const ChargeEffectPoint& b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// The squared distance from the point to the object's bounds (0 inside).
double DistanceToObject(const ChargeEffectPoint& p, const ZVObject& object)
{
    // Atoms are measured without their tags, so a tag can't make an atom seem nearer. The point is
    // passed as a rectangle of zero size.
    const auto* atom = dynamic_cast<const ZVAtom*>(&object);
    return RectDistanceSquared({p.y, p.x, p.y, p.x}, atom ? atom->GetBoundsWithoutTags() : object.GetBounds());
}

bool IsBondedAtom(const ZVObject* object)
{
    const auto* atom = dynamic_cast<const ZVAtom*>(object);
    return atom && !atom->GetBonds().empty();
}

// A label with empty text counts as no label.
bool IsLabelledAtom(const ZVObject* object)
{
    const auto* atom = dynamic_cast<const ZVAtom*>(object);
    return atom && atom->GetLabel() && !atom->GetLabel()->GetText().empty();
}

}  // namespace

// Creating an entry with join set may move the charge into the target's group, through the
// const_cast below. A target without a group leaves the charge where it is.
ChargeObject::ChargeObject(const ZVObject* chargeObject, const ZVObject* targetObject, int datumKind,
                           std::int16_t datumValue, std::int16_t characterIndex, const ChargeEffectPoint& where,
                           bool join)
    : charge(chargeObject)
    , target(targetObject)
    , kind(datumKind)
    , value(datumValue)
    , character(characterIndex)
    , point(where)
{
    // The charge moves and selects with what it acts on.
    if (join && charge && target && target->GetOwnGroup() && charge->GetOwnGroup() != target->GetOwnGroup())
        const_cast<ZVObject*>(charge)->SetGroup(target->GetOwnGroup());
}

SelectionChargeEffects::SelectionChargeEffects(const ZvSelection& selection)
{
    for (const ZVSymbol* symbol : selection.RefreshCachedSymbols())
        if (symbol && !symbol->IsDeleted() && (symbol->IsRelStereo() || symbol->IsChargeOrRadical()))
            AddSymbol(selection, *symbol);
    for (const ZVText* caption : selection.RefreshCachedTitles())
        if (caption && !caption->IsDeleted())
            AddCaption(selection, *caption);
}

// The nearest chargeable object must itself be in the selection; otherwise the symbol gets no
// entry. One symbol may produce two entries, a charge and a radical, under the same key.
void SelectionChargeEffects::AddSymbol(const ZvSelection& selection, const ZVSymbol& symbol)
{
    const ZVObject* owner = ::FindClosestChargeableObject(selection, symbol);
    if (!owner || !selection.Contains(owner))
        return;
    const ChargeEffectPoint start = symbol.GetStartPoint();
    const auto c = static_cast<std::int16_t>(FindClosestCharacterInAtomLabel(owner, start));
    // The value 0 ties the symbol to its object without changing the sum in GetObjectCharge.
    if (symbol.IsRelStereo())
        InsertCharge({&symbol, owner, kChargeKindCharge, 0, c, start, true});
    else if (symbol.IsPlusCharge())
        InsertCharge({&symbol, owner, kChargeKindCharge, 1, c, start, true});
    else if (symbol.IsMinusCharge())
        InsertCharge({&symbol, owner, kChargeKindCharge, -1, c, start, true});
    // A radical cation or anion is a radical as well as a charge.
    if (symbol.IsRelStereo())
        return;
    if (symbol.IsLonePair())
        AddLonePair(selection, symbol, owner, c);
    else if (symbol.IsRadical())
        InsertCharge({&symbol, owner, kChargeKindRadical, 1, c, start, true});
}

// Looks for an object on either side of the pair, one symbol length away from its middle and at
// right angles to it. For ends (0,0) and (4,0) the middle is (2,0), the length 4, and the points
// searched from are (2,4) and (2,-4).
void SelectionChargeEffects::AddLonePair(const ZvSelection& selection, const ZVSymbol& symbol, const ZVObject* owner,
                                         int character)
{
    const ChargeEffectPoint p = symbol.GetStartPoint();
    const ChargeEffectPoint q = symbol.GetEndPoint();
    const ChargeEffectPoint m{(p.x + q.x) / 2, (p.y + q.y) / 2, 0};
    const double g = std::sqrt(Dist2(p, q));
    const double across = std::atan2(q.y - p.y, q.x - p.x) + M_PI / 2;
    const ChargeEffectPoint a{m.x + g * std::cos(across), m.y + g * std::sin(across), 0};
    const ChargeEffectPoint b{m.x - g * std::cos(across), m.y - g * std::sin(across), 0};
    int cA = -1;
    int cB = -1;
    const ZVObject* objA = FindClosestChargeableObjectExact(selection, a, &cA, &symbol, 1);
    const ZVObject* objB = FindClosestChargeableObjectExact(selection, b, &cB, &symbol, 1);
    // Two electrons shared out between two unbonded neighbours (an electron pair drawn between
    // two ions), unless one side is much nearer or the two lie on one side.
    if (objA && objB && objA != objB && !IsBondedAtom(objA) && !IsBondedAtom(objB)) {
        const double dA2 = DistanceToObject(m, *objA);
        const double dB2 = DistanceToObject(m, *objB);
        const double dAB2 = Dist2(objA->GetPos(), objB->GetPos());
        // The factor 20 applies to squares, so it means about 4.5 times the distance. The last
        // test is the law of cosines: it holds when the angle between the two directions exceeds
        // roughly 160 degrees, that is, when the objects lie nearly opposite each other. With both
        // distances 10, the objects must be more than about 19.7 apart.
        if (dA2 > 20 * dB2 || dB2 > 20 * dA2 || dAB2 > dA2 + dB2 + 1.88 * std::sqrt(dA2) * std::sqrt(dB2)) {
            // The symbol can belong to one group at a time, so it joins only when both objects
            // share a group; otherwise the second entry would pull it out of the group the first
            // had put it in.
            const bool join = objA->GetOwnGroup() == objB->GetOwnGroup();
            InsertCharge({&symbol, objA, kChargeKindRadical, 1, static_cast<std::int16_t>(cA), p, join});
            InsertCharge({&symbol, objB, kChargeKindRadical, 1, static_cast<std::int16_t>(cB), p, join});
        }
        return;
    }
    const auto c = static_cast<std::int16_t>(character);
    if (!dynamic_cast<const ZVAtom*>(owner) || IsLabelledAtom(owner) ||
        ZvServices::Preferences()->GetPrefBool("disableLonePairDiradicals")) {
        // Value 0 records which object the pair belongs to without adding radical electrons.
        InsertCharge({&symbol, owner, kChargeKindRadical, 0, c, p, true});
        return;
    }
    // A lone pair on a bare carbon-style vertex is drawn for a carbene: two radical electrons.
    InsertCharge({&symbol, owner, kChargeKindRadical, 1, static_cast<std::int16_t>(cA), p, true});
    // Both entries name the same owner, so GetRadicalSum yields 2 for it.
    InsertCharge({&symbol, owner, kChargeKindRadical, 1, static_cast<std::int16_t>(cB), p, true});
}

// Treats a caption that is a lone plus or dash as a charge. The size test counts bytes, so a sign
// stored in several bytes is passed over.
void SelectionChargeEffects::AddCaption(const ZvSelection& selection, const ZVText& caption)
{
    const std::string& text = caption.GetText();
    if (text.size() != 1)
        return;
    // The unsigned type keeps codes above 127 from turning negative.
    const auto ch = static_cast<unsigned char>(text[0]);
    const bool plus = ch == '+';
    if (!plus && !qk::IsDashedChar(ch))
        return;
    // The search starts from the middle of the caption's bounds, whereas the entry records the
    // caption's own position.
    const auto bounds = caption.GetBounds();
    const ChargeEffectPoint centre{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2, 0};
    int character = -1;
    const ZVObject* owner = FindClosestChargeableObjectExact(selection, centre, &character, &caption, 1);
    if (!owner || !selection.Contains(owner))
        return;
    InsertCharge({&caption, owner, kChargeKindCharge, static_cast<std::int16_t>(plus ? 1 : -1),
                  static_cast<std::int16_t>(character), caption.GetPos(), true});
}

// Both maps must receive the same entries: the sums per object read m_byTarget, the lookups per
// symbol m_byCharge.
void SelectionChargeEffects::InsertCharge(const ChargeObject& entry)
{
    m_byTarget.emplace(entry.target, entry);
    m_byCharge.emplace(entry.charge, entry);
}

// Charges are filed under atoms, so a label is first replaced by the atom it belongs to. An object
// without charges gives an empty range.
SelectionChargeEffects::ObjectChargeIterator SelectionChargeEffects::GetObjectCharges(const ZVObject* object) const
{
    if (const auto* label = dynamic_cast<const ZVText*>(object); label && label->GetLabelAtom())
        object = label->GetLabelAtom();
    const auto range = m_byTarget.equal_range(object);
    return {range.first, range.second};
}

// Adds up the charge entries and skips the radical ones, so a radical cation symbol contributes 1
// here and 1 in GetRadicalSum.
int SelectionChargeEffects::GetObjectCharge(const ZVObject* object) const
{
    int sum = 0;
    for (const auto& [target, entry] : GetObjectCharges(object))
        if (entry.kind == kChargeKindCharge)
            sum += entry.value;
    return static_cast<std::int16_t>(sum);
}

double SelectionChargeEffects::GetRadicalSum(const ZVObject* object) const
{
    double sum = 0;
    for (const auto& [target, entry] : GetObjectCharges(object))
        if (entry.kind == kChargeKindRadical)
            sum += entry.value;
    return sum;
}

int SelectionChargeEffects::GetObjectRadical(const ZVObject* object) const
{
    return Radical_FromNumber(static_cast<int>(GetRadicalSum(object)));
}

// The sum passes through the radical code first, so three electrons count the same as two.
int SelectionChargeEffects::GetBondsFromRadical(const ZVObject* object) const
{
    return Radical_ToNumber(GetObjectRadical(object));
}

// A lone pair shared by two objects has two entries, of which one is returned here;
// GetChargeRecords gives both.
const ZVObject* SelectionChargeEffects::GetAssignedObject(const ZVSymbol* symbol) const
{
    const auto found = m_byCharge.find(symbol);
    return found == m_byCharge.end() ? nullptr : found->second.target;
}

bool SelectionChargeEffects::IsChargeText(const ZVText* text) const { return m_byCharge.count(text) != 0; }

int SelectionChargeEffects::CountChargeObjects() const
{
    // The set counts a symbol once even if it has several entries, as a radical ion does.
    std::set<const ZVObject*> objects;
    for (const auto& [charge, entry] : m_byCharge)
        objects.insert(charge);
    return static_cast<int>(objects.size());
}

// Empty for a symbol without an assigned object. A symbol that is both charge and radical yields
// two records with the same target and character.
std::vector<ChargeRecord> SelectionChargeEffects::GetChargeRecords(const ZVSymbol* symbol) const
{
    std::vector<ChargeRecord> records;
    const auto range = m_byCharge.equal_range(symbol);
    for (auto it = range.first; it != range.second; ++it)
        records.push_back({it->second.target, it->second.character});
    return records;
}

// The codes don't rise with the electrons: 0 gives 0, one electron gives 2, and two or more give
// 1.
int Radical_FromNumber(int electrons)
{
    if (electrons == 1)
        return 2;
    return electrons > 1 ? 1 : 0;
}

// The donor end counts +1 and the other end -1, so a bond adds nothing over its two atoms
// together. An atom that is first in a display-12 bond and second in a display-13 one gets +2.
int GetAtomDativeCharges(const ZVAtom& atom)
{
    int sum = 0;
    for (const ZVBond* bond : atom.GetBonds()) {
        if (bond->GetOrder() != 1 || (bond->GetType() != 12 && bond->GetType() != 13))
            continue;
        // The donor is the first atom of a display-12 bond and the second of a display-13 one.
        const int first = bond->GetType() == 12 ? 1 : -1;
        if (bond->GetAtom1() == &atom)
            sum += first;
        else if (bond->GetAtom2() == &atom)
            sum -= first;
    }
    return sum;
}

namespace {

bool IsIn(int element, std::initializer_list<int> elements)
{
    return std::find(elements.begin(), elements.end(), element) != elements.end();
}

// The bracket repeats the atom's bonds take: those of the selection when it stands alone, else
// those of the atom's whole page.
BracketMultipliers RepeatsFor(const ZVAtom& atom, const ZvSelection& selection)
{
    BracketMultipliers repeats;
    const ZvSelection* source = &selection;
    if (!selection.TreatAsIsolated() && atom.GetPage())
        source = &atom.GetPage()->AllObjects();
    // Without brackets the analysis is skipped and the result stays empty, which SBO reads as one
    // repeat per bond.
    if (!source->RefreshCachedBrackets().empty())
        ZvServices::Graphics()->AnalyzeBrackets(*source, repeats);
    return repeats;
}

}  // namespace

// Adds up the atom's bond orders as seen by the given element, which need not be the atom's own. A
// single and a double bond give 2 + 4 = 6 halves, or 3 valences.
int SBO(const ZVAtom& atom, const ZvSelection& selection, int element)
{
    const BracketMultipliers repeats = RepeatsFor(atom, selection);
    const ZVObjectSet<ZVBond*>& aromatic = selection.GetAromaticBonds();
    // Half valences, so that an aromatic bond can count one and a half.
    int halves = 0;
    // Counts the aromatic bonds met so far, repeats included, because the share of each depends on
    // its place in the sequence.
    int step = 0;
    for (ZVBond* bond : atom.GetBonds()) {
        int repeat = 1;
        // The key pairs the bond with its far atom, so the repeat found is the one that applies as
        // seen from this atom.
        if (const auto found =
                repeats.crossingBonds.find({bond, bond->GetAtom1() == &atom ? bond->GetAtom2() : bond->GetAtom1()});
            found != repeats.crossingBonds.end())
            repeat = static_cast<int>(found->second);
        // A double bond with one of these display bits counts as aromatic even when the
        // selection's set lacks it.
        const bool aromaticBond = aromatic.count(bond) != 0 || (bond->GetOrder() == 2 && (bond->GetType() & 0x44) != 0);
        if (!aromaticBond) {
            halves += bond->GetOrder() * repeat * 2;
            continue;
        }
        for (int r = 0; r < repeat; ++r, ++step) {
            // Carbon with two aromatic bonds gets 4 + 2 = 6 halves, or 3 valences, and with three
            // gets 8, or 4. Nitrogen's third adds nothing, leaving 3. Sulfur starts with 2 instead
            // of 4, so two or three aromatic bonds both come to 2.
            if (step == 0)
                halves += IsIn(element, {5, 6, 7, 14, 15, 32, 33, 51, 83}) ? 4 : 2;
            else if (step == 2)
                halves += IsIn(element, {5, 7, 15, 33, 51, 83, 16, 34, 52, 84}) ? 0 : 2;
            else
                halves += 2;
        }
    }
    // An odd half rounds up: 3 halves count as 2.
    return (halves + 1) / 2;
}

// Radical electrons and free substituents of a query atom take up valences just as bonds do.
int UsedValences(const ZVAtom& atom, const ZvSelection& selection, int element)
{
    const ZVAtom::QueryFields& query = atom.GetQueryFields();
    const int free = query.substituentKind == 0
        ? 0
        : ZvServices::Dialogs()->GetFreeSubstituents(query.substituentKind, query.substituentCount,
                                                     static_cast<int>(atom.GetBonds().size()));
    return SBO(atom, selection, element) + selection.GetChargeEffects().GetBondsFromRadical(&atom) + free;
}

// The result is negative when the atom uses more than the chosen valence. The active periodic
// table must be set before this is called.
int UnusedValences(const ZVAtom& atom, const ZvSelection& selection, int element)
{
    const int used = UsedValences(atom, selection, element);
    const int charge = selection.GetChargeEffects().GetObjectCharge(&atom) + GetAtomDativeCharges(atom);
    const qk::qkPeriodicTable& table = *qk::qkPeriodicTable::m_pActiveTable;
    // An element the table doesn't know is treated as having no valences at all.
    if (!table.IsValid(element))
        return -used;
    const qk::qkValenceList& valences = table.GetElements()[element].GetValences(charge);
    // The preferred valence is the floor: with 1 used, a smallest fit of 2 and a preferred valence
    // of 4, the result is 3.
    const int v = std::max(valences.FindSmallest(used), valences.GetPreferred());
    return v - used;
}
