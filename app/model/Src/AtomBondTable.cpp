// A selection read into one flat atom-bond table, with two-way maps between its drawing atoms
// and bonds and the table's indexes.

#include "AtomBondTable.h"

#include "CMultiCenterNode.h"
#include "ChargeEffects.h"
#include "LabelParser.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVSymbol.h"
#include "ZVText.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"

#include "qkPeriodicTable.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>

// Turns the drawing objects of a selection into a flat table whose bonds refer to atoms by index.
// The constructor of DerivedAtomBondTable runs a one-shot TableBuilder that writes straight into
// the result. The builder adds atoms first, then the bonds between them, and then lets later
// passes change hydrogens, dative bonds, charges and stereo groups in place. The atom map links
// the passes: a negative lookup there means the drawing atom has no entry. Charges, radicals and
// aromatic bonds come from the caches of the same selection, and the two ZvSelection getters at
// the end keep their results in it until an invalidation drops them.
bool IsChemicalLabel(const ZVText* label)
{
    // A false result sends the atom to AddCarbon, so an atom without a label is read as carbon.
    if (label == nullptr)
        return false;
    const std::string& text = label->GetText();
    if (text == "\xA5")
        return false;
    // An empty string fails this test as well, because it has no character outside the blank set.
    return text.find_first_not_of(" \n\r\t") != std::string::npos;
}

namespace {

// Parse results after which a label's own table is trusted (besides 1 with atoms).
bool IsExpandableResult(int result)
{
    switch (result) {
    case 0:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 15:
    case 18:
    case 19:
        return true;
    default:
        return false;
    }
}

// The valences of the element isoelectronic with carbon at the charge; the compiled-in default
// valence when the element table holds no such element.
qk::qkValenceList CarbonLikeValences(int charge)
{
    // The lookup is by the carbon entry and the charge, while the fallback shifts the atomic
    // number: charge +1 asks for element 5, charge -1 for element 7. An empty list from the
    // element table also leads to the fallback, so the result holds at least one valence.
    const qk::qkPeriodicTable* table = qk::qkPeriodicTable::m_pActiveTable;
    if (table != nullptr && table->IsValid(6)) {
        const qk::qkValenceList& list = table->GetElements()[6].GetValences(charge);
        if (!list.empty())
            return list;
    }
    return qk::qkValenceList({qk::qkPeriodicTable::DefaultValence(6 - charge)});
}

// P, S, As, Se, Sb, Te, Bi, Po: the heavier pnictogens and chalcogens stand at either end of a
// dative bond; nitrogen and oxygen only at some.
bool IsHeavyPnictogenOrChalcogen(int element)
{
    switch (element) {
    case 15:
    case 16:
    case 33:
    case 34:
    case 51:
    case 52:
    case 83:
    case 84:
        return true;
    default:
        return false;
    }
}

// The bond count includes the dative bond being judged, so a nitrogen passes with that bond and
// exactly one other. With three or more it fails, and ResolveDativeBonds writes charges instead of
// a double bond.
bool IsPositiveDativeEnd(int element, int tableBonds)
{
    return IsHeavyPnictogenOrChalcogen(element) || (element == 7 && tableBonds == 2);
}

bool IsNegativeDativeEnd(int element) { return IsHeavyPnictogenOrChalcogen(element) || element == 7 || element == 8; }

// Holds references to the result and the selection, so both must outlive it. Build is meant for
// one run on an empty result, since atoms and bonds are appended and nothing is cleared first.
class TableBuilder {
public:
    TableBuilder(DerivedAtomBondTable& result, const ZvSelection& selection, int flags)
        : m_result(result)
        , m_table(result.table)
        , m_selection(selection)
        , m_flags(flags)
    {
    }

    // The order of the passes matters. Bonds look up atom indexes, so the atoms must be in place.
    // Dative ends and stereo marks are judged by the number of table bonds, so they follow the
    // drawn bonds and the added hydrogens. Free charges come after the dative pass and add to the
    // charges it has set.
    void Build()
    {
        CollectObjects();
        for (ZVObject* object : m_objects)
            if (auto* atom = dynamic_cast<ZVAtom*>(object))
                AddAtom(atom);
        // The walk goes over the objects, not over the bond set, so that bonds enter the table in
        // drawing order. That order also decides which attachment atom of an expanded label a bond
        // receives.
        if (!m_bonds.empty())
            for (ZVObject* object : m_objects)
                if (auto* bond = dynamic_cast<ZVBond*>(object); bond != nullptr && m_bonds.count(bond) != 0)
                    AddBond(bond);
        if (m_flags & kAbtHydrogenDotAtoms)
            AddHydrogenDotAtoms();
        if (m_flags & kAbtResolveDative)
            ResolveDativeBonds();
        if (!m_selection.RefreshCachedSymbols().empty())
            ApplySymbols();
    }

private:
    // Drawing order is preferred because it fixes the indexes in the table. The plain object set,
    // ordered by identity, serves only when the ordered cache is empty.
    void CollectObjects()
    {
        const ZVOrderedObjects& ordered = m_selection.RefreshCachedOrderedObjects();
        if (!ordered.empty())
            m_objects.assign(ordered.begin(), ordered.end());
        else {
            const ZVObjectSet<ZVObject*>& plain = m_selection.RefreshCachedObjects();
            m_objects.assign(plain.begin(), plain.end());
        }
        const ZVObjectSet<ZVBond*>& bonds = m_selection.RefreshCachedBonds();
        m_bonds.insert(bonds.begin(), bonds.end());
        // When the selection reports no bonds, those found among its objects are taken instead.
        if (m_bonds.empty())
            for (ZVObject* object : m_objects)
                if (auto* bond = dynamic_cast<ZVBond*>(object))
                    m_bonds.insert(bond);
    }

    // An atom left out gets no table entry and no map entry. Bonds that end at it carry a negative
    // number from EndIndex in place of an atom index.
    bool LeftOut(const ZVAtom* atom) const
    {
        if (m_flags & kAbtKeepAttachmentPoints)
            return false;
        if (atom->GetAtomType() == kAtomMultiCenter && atom->GetMultiCenterNode() != nullptr &&
            atom->GetMultiCenterNode()->GetNodeKind() == 0)
            return true;
        if (atom->IsAttachmentPoint()) {
            // Brings the group's numbering up to date for the bonds that end at the point.
            atom->GetAttachmentRank();
            return true;
        }
        return false;
    }

    // Charge and radicals come from the selection's charge bookkeeping, the stereo group from the
    // atom's query fields. Element and symbol stay at their defaults for the caller to fill in.
    AtomTabEntry DefaultEntry(const ZVAtom* atom) const
    {
        const ChargeEffects& charges = m_selection.GetChargeEffects();
        AtomTabEntry entry;
        entry.radicals = Radical_ToNumber(charges.GetObjectRadical(atom));
        entry.charge = static_cast<std::int8_t>(charges.GetObjectCharge(atom));
        entry.enhancedStereoType = atom->GetQueryFields().enhancedStereoType;
        entry.enhancedStereoGroup = atom->GetQueryFields().enhancedStereoGroup;
        SetPosition(entry, atom->GetPos());
        return entry;
    }

    static void SetPosition(AtomTabEntry& entry, const ZVObject::Point& p)
    {
        entry.position[0] = p.x;
        entry.position[1] = p.y;
        entry.position[2] = p.z;
    }

    // The position is still in the label's own coordinates; callers must shift or replace it.
    // Stereo fields stay at their defaults, as the label entry does not supply them here.
    static AtomTabEntry FromLabel(const LabelAtomEntry& from)
    {
        AtomTabEntry entry;
        entry.symbol = from.symbol;
        entry.element = static_cast<std::int16_t>(from.element);
        std::copy(std::begin(from.position), std::end(from.position), entry.position);
        entry.isotope = static_cast<std::int16_t>(from.isotope);
        entry.hydrogens = static_cast<std::int16_t>(from.hydrogens);
        entry.radicals = static_cast<std::uint8_t>(from.radicals);
        entry.charge = static_cast<std::int8_t>(from.charge);
        return entry;
    }

    // Returns the index of the new entry. Appending can move the whole vector, so no reference to
    // an entry may be held across a call.
    int Append(AtomTabEntry entry)
    {
        m_table.atoms.push_back(std::move(entry));
        return static_cast<int>(m_table.atoms.size()) - 1;
    }

    // Chooses one of three readings: carbon for an atom without a chemical label, the label's own
    // atoms when its parse is trusted, or a single entry standing for the whole label.
    void AddAtom(ZVAtom* atom)
    {
        if (LeftOut(atom))
            return;
        ZVText* label = atom->GetLabel();
        if (!IsChemicalLabel(label)) {
            AddCarbon(atom);
            return;
        }
        LabelParser* parser = label->GetParser();
        // A label without a parser is parsed on demand, with an undo disabler in scope so that
        // reading a selection leaves no undo step.
        if (parser == nullptr) {
            UndoDisabler quiet(atom);
            parser = ZvServices::TextObjects()->ParseLabel(*label, *atom);
        }
        if (parser != nullptr) {
            const int result = parser->Result();
            const bool trusted = IsExpandableResult(result) || (result == 1 && !parser->GetAtomTable().empty());
            const bool singleElement = parser->Classify() == 1;
            // Without the expansion flag, a trusted label is still expanded when it classifies as
            // a single element.
            if (trusted && ((m_flags & kAbtExpandLabels) || singleElement)) {
                ExpandLabel(atom, *parser);
                return;
            }
        }
        AddLabelAsOneAtom(atom, *label, parser);
    }

    void AddCarbon(ZVAtom* atom)
    {
        AtomTabEntry entry = DefaultEntry(atom);
        entry.element = 6;
        // Counted within the table's own selection, as its charges and radicals are: the page's
        // aromatic bonds and charge bookkeeping cost what the page holds for every carbon, and a
        // long SD or SMILES file turned that into minutes.
        const int used = ZvServices::Tools()->UsedValences(*atom, m_selection, 6);
        // Example: a neutral carbon with valence 4 and three valences used gets 4 - 3 = 1
        // hydrogen. The sum is 4 with no charge or radical, so that hydrogen is marked implicit. A
        // charged or radical carbon gets its hydrogens without the mark.
        const qk::qkValenceList valences = CarbonLikeValences(entry.charge);
        const int valence = std::max(valences.FindSmallest(used), valences.GetPreferred());
        entry.hydrogens = static_cast<std::int16_t>(valence < 0 ? 0 : valence - used);
        entry.hydrogensImplicit = used + entry.hydrogens == 4 && entry.charge == 0 && entry.radicals == 0;
        const std::vector<ZVBond*>& bonds = atom->GetBonds();
        // A single bond of type 12, one of the two displays ResolveDativeBonds handles, takes away
        // the computed hydrogens, whichever end of it the carbon is. The atom's whole bond list is
        // searched, including bonds outside the selection.
        if (std::any_of(bonds.begin(), bonds.end(),
                        [](const ZVBond* b) { return b->GetOrder() == 1 && b->GetType() == 12; })) {
            entry.hydrogens = 0;
            entry.hydrogensImplicit = 0;
        }
        m_result.atomMap.Map(atom, Append(std::move(entry)));
    }

    // Reached when the label has no parser, its parse is not trusted, or expansion is off for a
    // label of several atoms. A single-element label gives its first entry, placed at the drawn
    // atom; a label of another class keeps its full text as the symbol.
    void AddLabelAsOneAtom(ZVAtom* atom, const ZVText& label, const LabelParser* parser)
    {
        AtomTabEntry entry;
        const auto* derived = dynamic_cast<const LabelParserDerived*>(parser);
        const LabelAtomEntry* first =
            derived != nullptr && derived->Classify() == 1 ? FirstAtomEntry(*derived) : nullptr;
        if (first != nullptr) {
            entry = FromLabel(*first);
            SetPosition(entry, atom->GetPos());
        } else {
            entry = DefaultEntry(atom);
            if (derived == nullptr || derived->Classify() != 1)
                entry.symbol = label.GetText();
        }
        m_result.atomMap.Map(atom, Append(std::move(entry)));
    }

    // Label indexes are local, so base is added to turn them into table indexes: with 5 atoms
    // already present, label atom 2 becomes 7. The label's bonds are written before its atoms, so
    // that each atom can list its bonds when it is appended.
    void ExpandLabel(ZVAtom* atom, const LabelParser& parser)
    {
        const int base = static_cast<int>(m_table.atoms.size());
        const std::vector<LabelAtomEntry>& labelAtoms = parser.GetAtomTable();
        const std::vector<LabelBondEntry>& labelBonds = parser.GetBondTable();
        std::vector<int> tableBondOf(labelBonds.size(), -1);
        int anchor = -1;
        std::deque<int>& queue = m_attachmentQueues[atom];
        for (std::size_t i = 0; i < labelBonds.size(); ++i) {
            const LabelBondEntry& bond = labelBonds[i];
            // A negative end marks a bond that leaves the label. It makes no table bond; the atom
            // at its other end is queued for a drawing bond to take later, and a bond open at both
            // ends is ignored.
            if (bond.begin < 0 || bond.end < 0) {
                const int k = bond.begin < 0 ? bond.end : bond.begin;
                if (k < 0)
                    continue;
                queue.push_back(base + k);
                // The first attachment atom becomes the anchor: it stands for the drawing atom in
                // the map and fixes where the label is placed.
                if (anchor < 0) {
                    anchor = k;
                    if (m_result.atomMap[static_cast<const ZVAtom*>(atom)] < 0)
                        m_result.atomMap.Map(atom, base + k);
                }
                continue;
            }
            BondTabEntry entry;
            entry.begin = static_cast<std::int16_t>(base + bond.begin);
            entry.end = static_cast<std::int16_t>(base + bond.end);
            entry.order = static_cast<std::uint8_t>(bond.order);
            entry.display = static_cast<std::uint8_t>(bond.type);
            m_table.bonds.push_back(entry);
            tableBondOf[i] = static_cast<int>(m_table.bonds.size()) - 1;
        }
        double offset[3] = {0, 0, 0};
        if (anchor >= 0 && anchor < static_cast<int>(labelAtoms.size())) {
            const ZVObject::Point p = atom->GetPos();
            const double drawn[3] = {p.x, p.y, p.z};
            // Subtracting this offset moves the label so that its anchor lands on the drawn atom.
            // With the anchor at x = 3 and the atom at x = 10 the offset is -7, and 3 - (-7) = 10.
            // Without an anchor the offset is zero and the label's coordinates stay.
            for (int c = 0; c < 3; ++c)
                offset[c] = labelAtoms[static_cast<std::size_t>(anchor)].position[c] - drawn[c];
        }
        for (std::size_t i = 0; i < labelAtoms.size(); ++i) {
            const int index = base + static_cast<int>(i);
            // Takes effect only for a label without an anchor, whose first atom then stands for
            // the drawing atom.
            if (m_result.atomMap[static_cast<const ZVAtom*>(atom)] < 0)
                m_result.atomMap.Map(atom, index);
            AtomTabEntry entry = FromLabel(labelAtoms[i]);
            for (int c = 0; c < 3; ++c)
                entry.position[c] -= offset[c];
            for (std::size_t b = 0; b < labelBonds.size(); ++b)
                if (tableBondOf[b] >= 0 &&
                    (labelBonds[b].begin == static_cast<int>(i) || labelBonds[b].end == static_cast<int>(i)))
                    entry.bonds.push_back(tableBondOf[b]);
            Append(std::move(entry));
        }
    }

    // The table end of a drawing bond at the atom: the next attachment atom of an expanded
    // label, else the atom's index, else minus its attachment rank.
    int EndIndex(const ZVAtom* atom)
    {
        // Each call uses up one queued attachment atom, so call it once per bond end. With 5 and 7
        // queued, the first bond gets 5, the second 7, and a third falls back to the mapped index,
        // 5. For an unmapped atom, rank 2 gives -2.
        const int index = m_result.atomMap[atom];
        if (index < 0)
            return -std::abs(atom->GetAttachmentRank());
        const auto queue = m_attachmentQueues.find(atom);
        if (queue != m_attachmentQueues.end() && !queue->second.empty()) {
            const int front = queue->second.front();
            queue->second.pop_front();
            return front;
        }
        return index;
    }

    void AddBond(ZVBond* bond)
    {
        const ZVAtom* begin = bond->GetAtom1();
        const ZVAtom* end = bond->GetAtom2();
        // Puts an unmapped atom at the begin end, so that with one mapped atom the negative number
        // is found in begin. A bond from atom 4 to a left-out point of rank 2 is stored as begin
        // -2, end 4.
        if (m_result.atomMap[end] < 0)
            std::swap(begin, end);
        BondTabEntry entry;
        entry.begin = static_cast<std::int16_t>(EndIndex(begin));
        entry.end = static_cast<std::int16_t>(EndIndex(end));
        // The drawn order is overridden here, so a single bond of an aromatic ring also enters the
        // table with order 2.
        if ((m_flags & kAbtAromaticAsDouble) && m_selection.GetAromaticBonds().count(bond) != 0) {
            entry.order = 2;
            entry.display = 0x40;
        } else {
            entry.order = static_cast<std::uint8_t>(bond->GetOrder());
            entry.display = static_cast<std::uint8_t>(bond->GetType());
        }
        const int index = static_cast<int>(m_table.bonds.size());
        // A negative end is an attachment rank and has no atom entry to list the bond in.
        for (const int end : {static_cast<int>(entry.begin), static_cast<int>(entry.end)})
            if (end >= 0 && end < static_cast<int>(m_table.atoms.size()))
                m_table.atoms[static_cast<std::size_t>(end)].bonds.push_back(index);
        m_table.bonds.push_back(entry);
        m_result.bondMap.Map(bond, index);
    }

    // Turns the marked hydrogen of such an atom into an entry of its own with a single bond, and
    // lowers the atom's hydrogen count by one to keep the total. Neither the new atom nor the new
    // bond is entered in the maps, as no drawing object corresponds to it.
    void AddHydrogenDotAtoms()
    {
        for (ZVObject* object : m_objects) {
            auto* atom = dynamic_cast<ZVAtom*>(object);
            if (atom == nullptr ||
                (atom->GetAtomType() != kAtomHydrogenDot && atom->GetAtomType() != kAtomHydrogenDash))
                continue;
            const int carbon = m_result.atomMap[static_cast<const ZVAtom*>(atom)];
            if (carbon < 0)
                continue;
            AtomTabEntry hydrogen;
            hydrogen.symbol = "H";
            hydrogen.element = 1;
            SetPosition(hydrogen, atom->GetPos());
            // Shifted along x so that the hydrogen does not coincide with the atom it is bonded
            // to.
            hydrogen.position[0] += 10;
            const int h = Append(std::move(hydrogen));
            BondTabEntry bond;
            bond.begin = static_cast<std::int16_t>(carbon);
            bond.end = static_cast<std::int16_t>(h);
            bond.order = 1;
            bond.display = atom->GetAtomType() == kAtomHydrogenDot ? 7 : 4;
            const int index = static_cast<int>(m_table.bonds.size());
            m_table.bonds.push_back(bond);
            // This reference is taken after Append, which may have moved the entries.
            AtomTabEntry& c = m_table.atoms[static_cast<std::size_t>(carbon)];
            c.hydrogens = static_cast<std::int16_t>(c.hydrogens - 1);
            c.bonds.push_back(index);
            m_table.atoms[static_cast<std::size_t>(h)].bonds.push_back(index);
        }
    }

    // Rewrites single bonds with display 12 or 13, including those inside expanded labels. Either
    // the bond becomes double, or it stays single and the ends take +1 and -1, which leaves the
    // total charge unchanged.
    void ResolveDativeBonds()
    {
        const int count = static_cast<int>(m_table.atoms.size());
        for (BondTabEntry& bond : m_table.bonds) {
            if (bond.order != 1 || (bond.display != 12 && bond.display != 13))
                continue;
            // Display 12 has its positive end at begin, display 13 at end.
            const int negative = bond.display == 13 ? bond.begin : bond.end;
            const int positive = bond.display == 13 ? bond.end : bond.begin;
            // Bonds that end at an attachment rank stay as drawn, since there is no entry to carry
            // the charge.
            if (negative < 0 || positive < 0 || negative >= count || positive >= count)
                continue;
            AtomTabEntry& plus = m_table.atoms[static_cast<std::size_t>(positive)];
            AtomTabEntry& minus = m_table.atoms[static_cast<std::size_t>(negative)];
            // Example: sulfur to oxygen becomes a double bond. Nitrogen with four table bonds to
            // boron fails both tests, so nitrogen gets +1 and boron -1.
            if (IsPositiveDativeEnd(plus.element, static_cast<int>(plus.bonds.size())) &&
                IsNegativeDativeEnd(minus.element)) {
                bond.order = 2;
                bond.display = 0;
            } else {
                plus.charge = static_cast<std::int8_t>(plus.charge + 1);
                minus.charge = static_cast<std::int8_t>(minus.charge - 1);
                bond.display = 1;
            }
        }
    }

    // Charge symbols that belong to no object are summed and given to the metal, provided the
    // table holds exactly one. Two free plus signs and one minus sign raise a metal of charge 2 to
    // 3; with no metal or several, the sum is dropped.
    void ApplySymbols()
    {
        const ZVObjectSet<ZVSymbol*>& symbols = m_selection.RefreshCachedSymbols();
        const ChargeEffects& charges = m_selection.GetChargeEffects();
        int change = 0;
        bool anyFree = false;
        for (const ZVSymbol* symbol : symbols) {
            if (!symbol->IsChargeOrRadical() || charges.GetAssignedObject(symbol) != nullptr)
                continue;
            anyFree = true;
            // A free radical symbol counts as found but adds nothing to the charge.
            change += symbol->IsPlusCharge() ? 1 : symbol->IsMinusCharge() ? -1 : 0;
        }
        if (anyFree) {
            AtomTabEntry* metal = nullptr;
            int metals = 0;
            for (AtomTabEntry& atom : m_table.atoms)
                if (qk::qkPeriodicTable::IsMetal(atom.element)) {
                    metal = &atom;
                    ++metals;
                }
            if (metals == 1)
                metal->charge = static_cast<std::int8_t>(metal->charge + change);
        }
        ApplyRelativeStereoMarks(symbols);
    }

    void ApplyRelativeStereoMarks(const ZVObjectSet<ZVSymbol*>& symbols)
    {
        // Numbering continues above the highest group already used by the selected atoms, so new
        // groups do not merge with existing ones: if the highest is 2, the first mark gets 3.
        int group = 0;
        for (const ZVAtom* atom : m_selection.RefreshCachedAtoms())
            group = std::max<int>(group, atom->GetQueryFields().enhancedStereoGroup);
        // Numbered in id order, so that the groups written do not follow the symbols' places in
        // memory.
        for (const ZVSymbol* symbol : symbols.InIDOrder()) {
            const std::int32_t kind = symbol->GetSymbolType();
            ZVGroupLikeThing* owner = symbol->GetOwnGroup();
            if ((kind != 10 && kind != 12) || owner == nullptr)
                continue;
            ZVObjectSet<ZVObject*> members;
            owner->GetObjectsInSameGroup(&members, true);
            // The number is used up even when no member of the group qualifies below.
            ++group;
            for (ZVObject* member : members) {
                const auto* atom = dynamic_cast<const ZVAtom*>(member);
                const int index = atom != nullptr ? m_result.atomMap[atom] : -1;
                if (index < 0)
                    continue;
                AtomTabEntry& entry = m_table.atoms[static_cast<std::size_t>(index)];
                // Counts table bonds, so bonds to expanded label atoms and added hydrogens help an
                // atom reach three.
                if (entry.bonds.size() < 3)
                    continue;
                // Replaces the type and group copied from the atom's query fields. If an atom
                // falls under two marks, the one later in id order wins.
                entry.enhancedStereoType = kind == 12 ? 3 : 4;
                entry.enhancedStereoGroup = static_cast<std::int16_t>(group);
            }
        }
    }

    DerivedAtomBondTable& m_result;
    AtomBondTable& m_table;
    const ZvSelection& m_selection;
    const int m_flags;
    std::vector<ZVObject*> m_objects;
    // The bonds allowed into the table; the order in which they enter comes from m_objects.
    ZVObjectSet<ZVBond*> m_bonds;
    // Table indexes of the attachment atoms of each expanded label that no bond has taken yet.
    // ExpandLabel fills the queues and EndIndex empties them from the front.
    std::map<const ZVAtom*, std::deque<int>> m_attachmentQueues;
};

}  // namespace

// Building requests several caches of the selection, so they exist afterwards even if the caller
// had not asked for them.
DerivedAtomBondTable::DerivedAtomBondTable(const ZvSelection& selection, int flags)
{
    TableBuilder(*this, selection, flags).Build();
}

// The reference stays valid until an invalidation drops the result. NoteCached is needed because
// Invalidate returns at once while nothing is marked as cached, which would leave stale charges
// behind.
const ChargeEffects& ZvSelection::GetChargeEffects() const
{
    if (!m_chargeEffects) {
        m_chargeEffects = ZvServices::Tools()->MakeChargeEffects(*this);
        NoteCached();
    }
    return *m_chargeEffects;
}

// Dative resolution and keeping attachment points are not requested here. Dative bonds therefore
// keep order 1 with display 12 or 13, and bonds to attachment points carry negative ranks that
// readers must check before indexing.
const DerivedAtomBondTable& ZvSelection::GetDerivedAtomBondTable() const
{
    if (!m_atomBondTable) {
        // The member is set only after the table is complete. Meanwhile the builder calls back
        // into this selection for charges and aromatic bonds, so neither of those may ask for this
        // table.
        m_atomBondTable = std::make_shared<DerivedAtomBondTable>(
            *this, kAbtExpandLabels | kAbtAromaticAsDouble | kAbtHydrogenDotAtoms);
        NoteCached();
    }
    return *m_atomBondTable;
}
