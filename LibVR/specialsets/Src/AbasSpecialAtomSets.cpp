/*
 * Works out which atoms withdraw or donate electrons and which substituents are alkyl or
 * aliphatic, for a molecule or a whole reaction. Construct empties the results and walks the
 * components: two calls of MakeAlkylAndAliphatic append each one's pairs, and CalcEWG and CalcEDG
 * return atom sets in the component's own numbering, which are renumbered if a map applies and
 * then merged. Both calculations compare elements with carbon through a fixed electronegativity
 * table and rely on the molecule's perceived atom classes. The queries afterwards only search the
 * stored results.
 */
#include "AbasSpecialAtomSets.h"

#include "vrAdj.h"
#include "vrAlf.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrMoleculeOrReaction.h"
#include "vrPercep.h"

#include <algorithm>
#include <array>

namespace {

// Must stay equal to carbon's entry in the table, since it is the dividing line for both
// calculations.
constexpr int kCarbonValue = 255;

// Pauling electronegativities times 100 for elements 1 to 103 (index = element number), 1000 for
// the noble gases so that they count as at least as electronegative as carbon. Elements without a
// better value have 190; rubidium and francium are 0 as the table has always had them.
constexpr std::array<int, 104> MakeTable()
{
    std::array<int, 104> t{};
    for (int& v : t)
        v = 190;
    const std::pair<int, int> values[] = {
        {1, 220},   {2, 1000}, {3, 100},   {4, 160},  {5, 204},   {6, 255},  {7, 304},  {8, 344},   {9, 398},
        {10, 1000}, {11, 90},  {12, 130},  {13, 160}, {15, 219},  {16, 258}, {17, 316}, {18, 1000}, {19, 80},
        {20, 100},  {21, 140}, {22, 150},  {23, 160}, {24, 170},  {25, 160}, {26, 180}, {30, 170},  {31, 180},
        {32, 200},  {33, 220}, {34, 260},  {35, 296}, {36, 1000}, {37, 0},   {42, 220}, {46, 220},  {48, 170},
        {50, 200},  {53, 266}, {54, 1000}, {55, 80},  {56, 90},   {58, 130}, {76, 220}, {78, 230},  {80, 200},
        {81, 200},  {82, 230}, {86, 1000}, {87, 0}};
    for (const auto& [element, value] : values)
        t[static_cast<size_t>(element)] = value;
    return t;
}

constexpr std::array<int, 104> kElectronegativity = MakeTable();

// The table has 104 slots so that the element number is the index; slot 0 is filled but never
// looked up.
bool HasEntry(int element) { return element >= 1 && element <= 103; }

// A missing atom gives 0, which HasEntry rejects, so the electronegativity lookup ends in the
// caller's fallback.
int ElementOf(const vrMolecule& mol, int atom)
{
    const vrAtom* a = mol.GetAtom(atom);
    return a ? a->GetElement() : 0;
}

// Atoms of the bonds whose codes pass the test.
template <class Test>
vrSet AtomsOfBonds(const vrMolecule& mol, Test test)
{
    vrSet atoms(mol.GetNA());
    for (int b = 0; b < mol.GetNB(); ++b) {
        const vrBond* bond = mol.GetBond(b);
        if (bond && test(bond->GetCode())) {
            atoms.SetMem(bond->GetAtom1());
            atoms.SetMem(bond->GetAtom2());
        }
    }
    return atoms;
}

// Works by exclusion: a code that is neither single nor dative passes, unlike in CalcEDG, which
// lists the codes it accepts.
bool IsMultipleCode(int code) { return code != vrBondCodes::Single && code != vrBondCodes::Dative; }

bool HasPair(const std::vector<std::pair<int, int>>& pairs, int a, int b)
{
    return std::find(pairs.begin(), pairs.end(), std::make_pair(a, b)) != pairs.end();
}

// An atom outside the map gives -1, the same value the map holds for a dropped atom, so callers
// have one case to test.
int Renumbered(const std::vector<int>* renumber, int atom)
{
    if (!renumber)
        return atom;
    return atom >= 0 && static_cast<size_t>(atom) < renumber->size() ? (*renumber)[static_cast<size_t>(atom)] : -1;
}

}  // namespace

int Electroneg_Element(int element, int fallback)
{
    return HasEntry(element) ? kElectronegativity[static_cast<size_t>(element)] : fallback;
}

int Electroneg_Atom(const vrMolecule& mol, int atom, int fallback)
{
    // The fallback decides how unknowns count. CalcEWG passes carbon's value for bonds, which lets
    // them qualify, and -1 for neighbours, which keeps them from counting as strong.
    if (atom < 0 || atom >= mol.GetNA())
        return fallback;
    return Electroneg_Element(ElementOf(mol, atom), fallback);
}

AbasSpecialAtomSets::AbasSpecialAtomSets(const vrMoleculeOrReaction* object, const ComponentMap* map, uint16_t version)
    : m_dataVersion(version == 0 ? 65535 : version)
{
    if (object)
        Construct(*object, map, version);
}

void AbasSpecialAtomSets::Construct(const vrMoleculeOrReaction& object, const ComponentMap* map, uint16_t version)
{
    m_dataVersion = version == 0 ? 65535 : version;
    m_asEWG.EmptyAndResize(object.GetNA());
    m_asEDG.EmptyAndResize(object.GetNA());
    m_alkylPairs.clear();
    m_aliphaticPairs.clear();
    for (const vrMolecule* c = object.GetNextComponent(nullptr); c; c = object.GetNextComponent(c)) {
        // Stays null without a map or when the map lacks this component; its atoms then keep their
        // own numbers.
        const std::vector<int>* renumber = nullptr;
        if (map) {
            const auto found = map->find(c);
            if (found != map->end())
                renumber = &found->second;
        }
        MakeAlkylAndAliphatic(*c, renumber, true);
        MakeAlkylAndAliphatic(*c, renumber, false);
        vrSet ewg = CalcEWG(*c);
        vrSet edg = CalcEDG(*c);
        if (renumber) {
            // Renumbering has to precede the merge, because the merged sets are in the new
            // numbering.
            ewg = vrApplyMapToSet(ewg, *renumber);
            edg = vrApplyMapToSet(edg, *renumber);
        }
        m_asEWG += ewg;
        m_asEDG += edg;
    }
}

void AbasSpecialAtomSets::MakeAlkylAndAliphatic(const vrMolecule& component, const std::vector<int>* renumber,
                                                bool alkyl)
{
    std::vector<std::pair<int, int>>& pairs = alkyl ? m_alkylPairs : m_aliphaticPairs;
    const int n = component.GetNA();
    const vrAdj& adj = *component.GetAdjInfo();
    const vrAlf& alf = *component.GetAlphaInfo(false);
    const vrPercep& pd = *component.GetPD();

    vrSet grown(n);
    vrSet hydrogenSeeds;
    for (int a = 0; a < n; ++a) {
        const int element = ElementOf(component, a);
        // Seeds are hydrogens and carbons with exactly one neighbour. Hydrogens are needed where
        // they are explicit atoms: a methyl carbon then has four neighbours and is no seed itself,
        // but joins through its three hydrogens, as 4 - 3 leaves one outside.
        if (adj.GetAtchs(a).Count() != 1 || (element != 1 && element != 6))
            continue;
        if (alkyl && pd.atomsInNonSingleBonds.IsMem(a))
            continue;
        grown.SetMem(a);
        if (element == 1) {
            // Kept in the new numbering, because the pairs it is compared with at the end hold new
            // numbers.
            const int h = Renumbered(renumber, a);
            if (h >= 0)
                hydrogenSeeds.SetMem(h);
        }
    }

    // Groups grow inward from chain ends through carbons with at most one neighbour outside
    // the group, so a ring atom never joins and every group is acyclic.
    vrSet used(n);
    // Grown atoms form the groups; used ones have already been named as a substituent. In ethanol,
    // C0-C1-O2, C0 is the seed. Round one adds the pair (1, 0) and lets C1 join, round two adds
    // (2, 1), and the oxygen cannot join, which ends the loop.
    for (bool grew = true; grew;) {
        grew = false;
        const vrSet candidates = alf.Alpha_AA(grown - used) - grown;
        for (int e = candidates.NextMem(-1); e >= 0; e = candidates.NextMem(e)) {
            const vrAdj::Atchs& list = adj.GetAtchs(e);
            std::vector<int> neighbours(list.Atoms(), list.Atoms() + list.Count());
            // Sorting makes the order of the pairs independent of the order in the neighbour list.
            std::sort(neighbours.begin(), neighbours.end());
            int inGroup = 0;
            for (int o : neighbours) {
                if (grown.IsMem(o) && !used.IsMem(o)) {
                    // The attachment atom comes first. Either number can be -1 when the map drops
                    // that atom; the pair is still stored.
                    pairs.emplace_back(Renumbered(renumber, e), Renumbered(renumber, o));
                    used.SetMem(o);
                }
                if (grown.IsMem(o))
                    ++inGroup;
            }
            // The carbon at the centre of a tert-butyl group has four neighbours, three of them in
            // the group, so it joins. With two or more outside it only serves as an attachment
            // atom.
            if (ElementOf(component, e) == 6 && list.Count() - inGroup <= 1 &&
                !(alkyl && pd.atomsInNonSingleBonds.IsMem(e))) {
                grown.SetMem(e);
                grew = true;
            }
        }
    }

    // A lone hydrogen is no group: no pair names a hydrogen seed as the substituent.
    if (!hydrogenSeeds.IsEmpty())
        std::erase_if(pairs,
                      [&](const std::pair<int, int>& p) { return p.second >= 0 && hydrogenSeeds.IsMem(p.second); });
}

bool AbasSpecialAtomSets::IsAlkyl(int attachment, int substituent) const
{
    return HasPair(m_alkylPairs, attachment, substituent);
}

bool AbasSpecialAtomSets::IsAliphatic(int attachment, int substituent) const
{
    return HasPair(m_aliphaticPairs, attachment, substituent);
}

vrSet CalcEWG(const vrMolecule& mol)
{
    const int n = mol.GetNA();
    vrSet result(n);
    const vrPercep& pd = *mol.GetPD();
    // Unknown elements count as at least as electronegative as carbon.
    auto atLeastCarbon = [&](int atom) { return Electroneg_Atom(mol, atom, kCarbonValue) >= kCarbonValue; };

    for (int b = 0; b < mol.GetNB(); ++b) {
        const vrBond* bond = mol.GetBond(b);
        if (!bond || !IsMultipleCode(bond->GetCode()))
            continue;
        const int a1 = bond->GetAtom1();
        const int a2 = bond->GetAtom2();
        // C=O marks both ends, as 255 and 344 reach the limit, and so does C=C. P=O does not,
        // because phosphorus has 219. An aromatic bond qualifies whatever its elements.
        if ((atLeastCarbon(a1) && atLeastCarbon(a2)) || mol.IsBondAromatic(b)) {
            result.SetMem(a1);
            result.SetMem(a2);
        }
    }

    // A carbon bearing two or more heteroatoms more electronegative than carbon (CF3, CCl2,
    // the carboxyl oxygens) makes all its heteroatom neighbours withdrawing.
    const vrAdj& adj = *mol.GetAdjInfo();
    for (int c = pd.carbonAtoms.NextMem(-1); c >= 0; c = pd.carbonAtoms.NextMem(c)) {
        if (c >= n)
            break;
        const vrAdj::Atchs& list = adj.GetAtchs(c);
        int strong = 0;
        bool any = false;
        for (int k = 0; k < list.Count(); ++k) {
            const int o = list.Atom(k);
            if (!pd.heteroAtoms.IsMem(o))
                continue;
            any = true;
            if (Electroneg_Atom(mol, o, -1) > kCarbonValue)
                ++strong;
        }
        if (!any || strong < 2)
            continue;
        // A second pass, because the count must be complete before anything is marked. It takes in
        // weaker heteroatoms too: on a carbon with two fluorines, a phosphorus is marked as well.
        for (int k = 0; k < list.Count(); ++k)
            if (pd.heteroAtoms.IsMem(list.Atom(k)))
                result.SetMem(list.Atom(k));
    }

    // Cations count whatever their element or bonds.
    result += pd.cationAtoms;
    return result;
}

vrSet CalcEDG(const vrMolecule& mol)
{
    const int n = mol.GetNA();
    vrSet result(n);
    const vrPercep& pd = *mol.GetPD();
    const vrAdj& adj = *mol.GetAdjInfo();
    const vrSet unsaturated = AtomsOfBonds(mol, [](int code) {
        return code == vrBondCodes::Double || code == vrBondCodes::Triple || code == vrBondCodes::Quadruple ||
            code == vrBondCodes::Deloc;
    });

    for (int a = pd.heteroAtoms.NextMem(-1); a >= 0 && a < n; a = pd.heteroAtoms.NextMem(a)) {
        const int element = ElementOf(mol, a);
        // The fallback is one above carbon, so an element without an entry does not donate on this
        // test. An anion does regardless of its element.
        bool donating = Electroneg_Element(element, kCarbonValue + 1) < kCarbonValue || pd.anionAtoms.IsMem(a);
        if (!donating) {
            const bool nops = element == 7 || element == 8 || element == 15 || element == 16;
            const bool halogen = element == 9 || element == 17 || element == 35 || element == 53 || element == 85;
            // Admits heteroatoms without a multiple bond that lie above carbon yet are in neither
            // list, such as selenium with 260. A neutral nitrogen or fluorine is refused.
            donating = !nops && !unsaturated.IsMem(a) && !halogen;
        }
        if (donating)
            result.SetMem(a);
    }

    // A carbon between at least two saturated carbons pushes electrons by induction.
    const vrSet branched = pd.carbonAtoms & pd.atomsDegree2Plus;
    for (int c = branched.NextMem(-1); c >= 0 && c < n; c = branched.NextMem(c)) {
        const vrAdj::Atchs& list = adj.GetAtchs(c);
        int saturatedCarbons = 0;
        for (int k = 0; k < list.Count(); ++k)
            if (pd.carbonAtoms.IsMem(list.Atom(k)) && !unsaturated.IsMem(list.Atom(k)))
                ++saturatedCarbons;
        // The middle carbon of propane has two such neighbours, that of propene one. The centre
        // itself may be unsaturated: in isobutene it is marked here and by CalcEWG, so the two
        // sets can overlap.
        if (saturatedCarbons >= 2)
            result.SetMem(c);
    }
    return result;
}
