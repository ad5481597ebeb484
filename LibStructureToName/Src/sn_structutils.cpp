// Structure utilities of the naming engine.

#include "sn_structutils.h"

#include "sn_elements.h"
#include "sn_exception.h"

#include "ABAS.h"
#include "vrAdj.h"
#include "vrAlf.h"
#include "vrAromaticityInfo.h"
#include "vrFragInfo.h"
#include "vrMolecule.h"
#include "vrPeriodicTable.h"
#include "vrRingInfo.h"
#include "vrSearchOptions.h"
#include "vrSetArray.h"
#include "vrVal.h"

#include <cctype>
#include <memory>

namespace {

// Every adjacency query in these helpers goes through here. The result is dereferenced unchecked,
// so a missing adjacency table must surface through the kvrErrThrow mode passed to the call, not
// as a null.
const vrAdj& Adj(const vrMolecule& mol) { return *mol.GetAdjInfo(kvrErrThrow, kvrErrDiscard); }
const vrAlf& Alf(const vrMolecule& mol)
{
    // Adjacency is requested first and its result dropped; the alpha sets are fetched only after
    // that call has succeeded. Val keeps the same order for the valence info.
    Adj(mol);
    return *mol.GetAlphaSets();
}
const vrVal& Val(const vrMolecule& mol)
{
    Adj(mol);
    return *mol.GetValenceInfo();
}

int Element(const vrMolecule& mol, int atom) { return mol.GetAtom(atom)->GetElement(); }

// Turns an index outside the table, such as the -1 that the search helpers return for "none", into
// an empty set. The single-atom and single-bond vrAlpha overloads therefore accept such an index,
// while the set overloads hand their argument straight on.
vrSet RowOrEmpty(const vrSetRows& rows, int index)
{
    if (index < 0 || index >= rows.Count())
        return vrSet();
    return rows[index];
}

// A chalcogen with one neighbour over a single bond to a central atom outside every ring; the
// central atom comes back through the pointer.
bool IsTerminalAcidicChalcogen(const vrMolecule& mol, int atom, int* central)
{
    // The charge is not looked at here: GetAcidAnionRoots asks for -1 and NeutralAcidicChalcogens
    // for 0 before calling. Having exactly one neighbour is also what makes index 0 valid in the
    // two lookups below.
    if (!IsChalcogenElement(Element(mol, atom)) || vrNatch(mol, atom) != 1)
        return false;
    const int bond = vrBatch(mol, atom, 0);
    if (mol.GetBond(bond)->GetCode() != vrBondCodes::Single)
        return false;
    const int c = vrAatch(mol, atom, 0);
    // The pointer is written only after this last test, so on a false result the caller's value
    // stays as it was.
    if (vrIsAtomInRing(mol, c))
        return false;
    *central = c;
    return true;
}

// Boron, phosphorus, arsenic and antimony count with any bonding. Any other centre needs a double
// bond to a chalcogen or nitrogen: the carbon of C(=O)OH passes, the carbon of a plain alcohol
// does not.
bool IsAcidFormingCentre(const vrMolecule& mol, int c)
{
    const int e = Element(mol, c);
    if (e == 5 || e == 15 || e == 33 || e == 51)
        return true;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        const int ex = Element(mol, x);
        if (mol.GetBond(vrBatch(mol, c, k))->GetCode() == vrBondCodes::Double && (IsChalcogenElement(ex) || ex == 7))
            return true;
    }
    return false;
}

}  // namespace

vrSet vrAlpha_AA(const vrMolecule& mol, const int& atom) { return RowOrEmpty(Alf(mol).AtomsOfAtoms(), atom); }
vrSet vrAlpha_AA(const vrMolecule& mol, const vrSet& atoms) { return Alf(mol).Alpha_AA(atoms); }
vrSet vrAlpha_AB(const vrMolecule& mol, const int& atom) { return RowOrEmpty(Alf(mol).BondsOfAtoms(), atom); }
vrSet vrAlpha_AB(const vrMolecule& mol, const vrSet& atoms) { return Alf(mol).Alpha_AB(atoms); }
vrSet vrAlpha_BA(const vrMolecule& mol, const int& bond) { return RowOrEmpty(Alf(mol).AtomsOfBonds(), bond); }
vrSet vrAlpha_BA(const vrMolecule& mol, const vrSet& bonds) { return Alf(mol).Alpha_BA(bonds); }
vrSet vrAlpha_BB(const vrMolecule& mol, const vrSet& bonds) { return Alf(mol).Alpha_BB(bonds); }
// Drawn bonds and implicit hydrogens are added up: a carbon with one single bond and three
// implicit hydrogens gives 1 + 3 = 4.
int vrValence(const vrMolecule& mol, const int& atom)
{
    const vrVal& val = Val(mol);
    return val.SumOfBondOrders(atom) + val.NumImplicitHydrogens(atom);
}
int vrSumOfBondOrdersToAtom(const vrMolecule& mol, const int& atom) { return Val(mol).SumOfBondOrders(atom); }
int vrNumImplicitHydrogens(const vrMolecule& mol, const int& atom) { return Val(mol).NumImplicitHydrogens(atom); }
vrSet vrAtomsWithNonStandardValence(const vrMolecule& mol) { return Val(mol).AtomsWithNonStandardValence(); }
vrSet vrJoiningBonds(const vrMolecule& mol, const vrSet& atoms) { return Adj(mol).JoiningBonds(atoms); }
vrSet vrPath_AA(const vrMolecule& mol, const int& start, const vrSet& excluded)
{
    return Adj(mol).Path_AA(start, excluded);
}
vrSet vrGetAtomsInFrag(const vrMolecule& mol, int fragment) { return Adj(mol).GetAtomsInFrag(fragment); }
int vrNumFrags(const vrMolecule& mol) { return Adj(mol).GetFragInfo()->GetNumFrags(); }
bool vrIsBondDeloc(const vrMolecule& mol, const int& bond)
{
    Adj(mol);
    return mol.GetAromaticityInfo()->IsBondAromaticOrGraphicallyDeloc(bond);
}
// One delocalised bond is enough; an atom without neighbours gives false.
bool vrIsAtomDeloc(const vrMolecule& mol, const int& atom)
{
    for (int k = 0; k < vrNatch(mol, atom); ++k)
        if (vrIsBondDeloc(mol, vrBatch(mol, atom, k)))
            return true;
    return false;
}
// Gives the index of the first matching bond, or -1 if there is none. Bond 0 is a valid answer, so
// callers must compare with -1 and not use the result as a truth value. Passing -1 as the skipped
// bond skips nothing.
int vrHasAttachedBondOfOrder(const vrMolecule& mol, const int& atom, int order, int skippedBond)
{
    for (int k = 0; k < vrNatch(mol, atom); ++k) {
        const int bond = vrBatch(mol, atom, k);
        if (bond != skippedBond && mol.GetBond(bond)->GetCode() == order)
            return bond;
    }
    return -1;
}
// The first neighbour in adjacency order wins, and -1 means none was left. A null set lifts the
// restriction on which neighbours count.
int vrOtherAtom(const vrMolecule& mol, const int& atom, const int& skipped, const vrSet* within)
{
    for (int k = 0; k < vrNatch(mol, atom); ++k) {
        const int other = vrAatch(mol, atom, k);
        if (other != skipped && (!within || within->IsMem(other)))
            return other;
    }
    return -1;
}

bool IsChalcogenElement(int element)
{
    return element == 8 || element == 16 || element == 34 || element == 52 || element == 84;
}

// Recognises only the charge-separated drawing, N+ next to a chalcogen with charge -1; a neutral
// nitrogen with a double bond to oxygen gives false. The atom handed back can be sulfur or another
// chalcogen, and it is written only when the result is true.
bool IsNitrogenOxide(const vrMolecule& mol, int atom, int* oxygen)
{
    const vrAtom* a = mol.GetAtom(atom);
    if (a->GetElement() != 7 || a->GetCharge() != 1)
        return false;
    for (int k = 0; k < vrNatch(mol, atom); ++k) {
        const int x = vrAatch(mol, atom, k);
        if (mol.GetAtom(x)->GetCharge() == -1 && IsChalcogenElement(Element(mol, x))) {
            if (oxygen)
                *oxygen = x;
            return true;
        }
    }
    return false;
}

void CheckValidElements(vrMolecule& mol)
{
    // Geometry atoms are collected first and deleted after the loop, so indices and the atom count
    // hold still during the scan. It also means that both exceptions leave the molecule unchanged.
    vrSet geometry;
    for (int i = 0; i < mol.GetNA(); ++i) {
        const int code = Element(mol, i);
        // The two special codes are tested before the range check, so they get their own handling
        // whatever their numeric value is.
        if (code == vrGenericTypes::Geom)
            geometry.SetMem(i);
        else if (code == vrGenericTypes::DelocalizedSystem)
            ThrowSNException(1206);
        else if (code < 1 || code > 112)
            ThrowSNException(1011);
    }
    if (geometry.IsEmpty())
        return;
    mol.DeleteAB(geometry, vrSet(), 1, 0);
    mol.Compress();
    mol.Modified();
}

// The result holds atomic numbers of central atoms, not atom indices, so two sulfate ions still
// give just {16}. Carbonate gives {6}; acetate gives an empty set unless carbonAndChalcogen is
// true, because its carbon has a carbon neighbour.
vrSet GetAcidAnionRoots(vrMolecule& mol, const vrSet& atoms, bool carbonAndChalcogen)
{
    vrSet roots;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        int c = -1;
        if (mol.GetAtom(a)->GetCharge() != -1 || !IsTerminalAcidicChalcogen(mol, a, &c))
            continue;
        const int e = Element(mol, c);
        // These centres need no double bond, so a borate with only single bonds is found too.
        if (e == 5 || e == 15 || e == 33 || e == 51) {
            roots.SetMem(e);
            continue;
        }
        // Carboxylates and sulfonates on a carbon skeleton are no oxoanions of their own.
        auto neighbourTest = [&] {
            // Fails as soon as the centre is attached to a ring atom or a tetrel, which marks it
            // as a substituent of an organic skeleton.
            for (int k = 0; k < vrNatch(mol, c); ++k) {
                const int x = vrAatch(mol, c, k);
                if (vrIsAtomInRing(mol, x) || IsTetrelElement(Element(mol, x)))
                    return false;
            }
            return true;
        };
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int x = vrAatch(mol, c, k);
            const int ex = Element(mol, x);
            if (mol.GetBond(vrBatch(mol, c, k))->GetCode() != vrBondCodes::Double ||
                !(IsChalcogenElement(ex) || ex == 7))
                continue;
            if (e == 6) {
                // A carbon with just two drawn neighbours, as in formate with its hydrogen
                // implicit, is left out here, since neighbourTest sees only drawn atoms and would
                // let it through.
                if (carbonAndChalcogen)
                    roots.SetMem(e);
                else if (vrNatch(mol, c) != 2 && neighbourTest())
                    roots.SetMem(e);
            } else if (IsChalcogenElement(e)) {
                if (carbonAndChalcogen || neighbourTest())
                    roots.SetMem(e);
            } else {
                // Other centres need nothing beyond the double bond: nitrate, with N+ doubly
                // bonded to one oxygen, adds 7.
                roots.SetMem(e);
            }
        }
    }
    return roots;
}

namespace {

// The neutral acidic chalcogens of the set by the element of their central atom.
std::map<int, vrSet> NeutralAcidicChalcogens(vrMolecule& mol, const vrSet& atoms)
{
    // An entry is created only together with its first atom, so no set in the map is empty and an
    // empty map means that no acid was found. ConvertAcidsToAnions relies on this for its result.
    std::map<int, vrSet> byCentre;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        int c = -1;
        // The order of the tests matters: c is still -1 until IsTerminalAcidicChalcogen succeeds,
        // and only then may IsAcidFormingCentre look it up.
        if (mol.GetAtom(a)->GetCharge() == 0 && IsTerminalAcidicChalcogen(mol, a, &c) && IsAcidFormingCentre(mol, c))
            byCentre[Element(mol, c)].SetMem(a);
    }
    return byCentre;
}

}  // namespace

// Counts acidic positions, not acid molecules: sulfuric acid gives 2 and phosphoric acid 3.
int NumAcids(vrMolecule& mol, const vrSet& atoms)
{
    int n = 0;
    for (const auto& [element, chalcogens] : NeutralAcidicChalcogens(mol, atoms))
        n += chalcogens.Count();
    return n;
}

// Returns true when there were neutral acid positions to work on, even if only the carboxylic ones
// among them were charged. Each selected position gets -1, so phosphoric acid becomes the anion
// with charge -3 and not a partly protonated one.
bool ConvertAcidsToAnions(vrMolecule& mol, const vrSet& atoms)
{
    int charge = 0;
    bool anionicChalcogen = false;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const vrAtom* atom = mol.GetAtom(a);
        charge += atom->GetCharge();
        if (IsChalcogenElement(atom->GetElement()) && atom->GetCharge() < 0 && vrNatch(mol, a) == 1 &&
            mol.GetBond(vrBatch(mol, a, 0))->GetCode() == vrBondCodes::Single)
            anionicChalcogen = true;
    }
    // A set that already is an anion through a singly bonded terminal chalcogen is left alone. The
    // net charge must be negative as well, so an acid salt whose cation is in the set, with a
    // total of 0, still goes on to have its remaining acid groups converted.
    if (anionicChalcogen && charge < 0)
        return false;
    // Collected completely before any charge is set, because the search accepts only chalcogens
    // with charge 0.
    const std::map<int, vrSet> byCentre = NeutralAcidicChalcogens(mol, atoms);
    auto charge1 = [&](const vrSet& chalcogens) {
        for (int a = chalcogens.NextMem(-1); a >= 0; a = chalcogens.NextMem(a))
            mol.GetAtom(a)->SetCharge(-1);
    };
    // Beside other acids only the carboxylic ones are deprotonated.
    if (byCentre.size() >= 2 && byCentre.count(6))
        charge1(byCentre.at(6));
    else
        for (const auto& [element, chalcogens] : byCentre)
            charge1(chalcogens);
    return !byCentre.empty();
}

// Starts from the number of fragments and takes one off for each duplicate. For A, A, B of equal
// size, the first A marks the second, n drops from 3 to 2, and B matches nothing, so the result is
// 2.
int CountUniqueFrags(const vrMolecule& mol, const SNFragmentMap& fragments)
{
    int n = static_cast<int>(fragments.size());
    if (n < 2)
        return n;
    // Only fragments with the same atom count are compared, which saves searches. The pointers
    // refer to entries of the caller's map, which stays unchanged throughout.
    std::map<int, std::vector<const vrSet*>> bySize;
    for (const auto& [atoms, unused] : fragments)
        bySize[atoms.Count()].push_back(&atoms);
    const vrSearchOptions options(true);
    for (const auto& [size, group] : bySize) {
        if (group.size() < 2)
            continue;
        std::vector<std::unique_ptr<vrMolecule>> built;
        for (const vrSet* atoms : group) {
            built.push_back(std::make_unique<vrMolecule>(mol, *atoms));
            // Each fragment serves as the query in one turn and as a target in the others.
            built.back()->FlagIsInUseAsQuery(true);
        }
        // A marked fragment is never tested as a target again, so none can be subtracted twice. It
        // still takes its turn as a query and may mark others that are not yet marked.
        std::vector<bool> marked(group.size(), false);
        for (size_t q = 0; q < group.size(); ++q) {
            marked[q] = true;
            ABAS search(*built[q], true, options, nullptr, true, 0);
            for (size_t t = 0; t < group.size(); ++t) {
                if (marked[t] || !search.ssMatches(*built[t], nullptr, nullptr))
                    continue;
                marked[t] = true;
                --n;
            }
        }
    }
    return n;
}

bool IsBridgePolyValent(int word) { return (word & 1) != 0; }
bool IsBridgeCyclic(int word) { return (word & 16) != 0; }
bool IsBridgeMonocyclic(int word) { return (word & (16 | 32)) != 0; }
// Both homogeneous tests want one bit set and the other clear: 8 is carbo, 4 is heteroatom, and 12
// or 0 is neither.
bool IsBridgeHomogeneousCarbo(int word) { return (word & 8) != 0 && (word & 4) == 0; }
bool IsBridgeHomogeneousHeteroatom(int word) { return (word & 4) != 0 && (word & 8) == 0; }

// Repeatedly takes the first atom left, collects what the usable bonds connect to it, and removes
// that group from the work sets. Groups are appended, so entries already in the vector stay. An
// atom without usable bonds forms a group of its own.
void GetAtomGroups(const vrMolecule& mol, const vrSet& atoms, const vrSet& bonds, std::vector<vrSet>& groups)
{
    vrSet remaining = atoms;
    vrSet usable = bonds;
    vrSet done;
    const vrAdj& adj = Adj(mol);
    while (!(done == atoms) && !remaining.IsEmpty()) {
        // The intersection drops atoms reached over the bonds that do not belong to the requested
        // set.
        vrSet group = adj.AtomsConnectedByBonds(remaining.NextMem(-1), usable) & atoms;
        groups.push_back(group);
        done += group;
        remaining -= group;
        usable -= adj.JoiningBonds(group);
    }
}

// Turns a covalently drawn oxide into separate ions. All checks come before the first change, so
// each early return leaves the molecule as it was.
void NormalizeMetalOxides(vrMolecule& mol, const vrSet& atoms, const vrSet& bonds)
{
    int plainChalcogens = 0;
    int element = 0;
    int central = -1;
    vrSet metals;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const vrAtom* atom = mol.GetAtom(a);
        const int e = atom->GetElement();
        if (IsChalcogenElement(e)) {
            // Hydrogens count double so that a hydroxyl cannot pass for an oxide: M=O and M-O-M
            // both give 2, while M-O-H gives 1 + 2 = 3.
            const int value = vrSumOfBondOrdersToAtom(mol, a) + 2 * vrNumImplicitHydrogens(mol, a);
            if (value == 2 && atom->GetCharge() == 0)
                ++plainChalcogens;
            else if (value >= 3 && central < 0 && !vrIsAtomInRing(mol, a))
                central = a;
            else
                return;
        } else {
            const vrVal& val = Val(mol);
            // The set takes in any non-chalcogen element, not just metals, provided that all its
            // atoms are of one element and carry no hydrogens, implicit or drawn. Halogens, and
            // tetrels with two or more atoms, are turned away further down.
            if (val.NumImplicitHydrogens(a) > 0 || val.NumHydrogenNeighbours(a) > 0 || (element != 0 && element != e))
                return;
            element = e;
            metals.SetMem(a);
        }
    }
    // A chalcogen can be the centre only if everything else in the whole molecule is a plain
    // chalcogen: sulfur trioxide has 3 + 1 = 4 atoms and passes. The comparison uses the
    // molecule's atom count, so such an oxide beside another fragment is refused.
    if (central >= 0 && (!metals.IsEmpty() || plainChalcogens + 1 != mol.GetNA()))
        return;
    if (plainChalcogens < 1 || (metals.IsEmpty() && central < 0) || IsHalogenElement(element))
        return;
    if (metals.Count() >= 2 && IsTetrelElement(element))
        return;
    // The sums are taken from the structure as drawn, before any charge or bond changes. The
    // vector spans the whole molecule because it is indexed by atom number, even when only one
    // fragment is handled.
    std::vector<int> sums(static_cast<size_t>(mol.GetNA()), 0);
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        sums[static_cast<size_t>(a)] = vrSumOfBondOrdersToAtom(mol, a);
    // Every bond order becomes charge. In O=Al-O-Al=O each oxygen has a sum of 2 and gets -2, each
    // aluminium a sum of 3 and gets +3, which balances as 6 - 6 = 0.
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        vrAtom* atom = mol.GetAtom(a);
        const int sum = sums[static_cast<size_t>(a)];
        if (IsChalcogenElement(atom->GetElement()) && a != central)
            atom->SetCharge(atom->GetCharge() - sum);
        else
            atom->SetCharge(atom->GetCharge() + sum);
    }
    // The indices in the set must stay valid until the last bond has been replaced, so Compress is
    // called only after the loop.
    for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b)) {
        mol.ReplaceBond(b, nullptr);
    }
    // Valence override 1 means a valence of 0: the cation carries no implicit hydrogens.
    for (int a = metals.NextMem(-1); a >= 0; a = metals.NextMem(a))
        mol.GetAtom(a)->SetValenceOverride(1);
    mol.Compress();
    mol.Modified();
}

namespace {
// Carries the outcome of the void function below to SNOxideDrawnCovalently, separately for each
// thread.
thread_local bool t_oxideDrawnCovalently = false;
}

// Speaks of the latest two-argument NormalizeMetalOxides call on this thread, so read it before
// the next one. After a call by fragment it is false, whatever was changed.
bool SNOxideDrawnCovalently() { return t_oxideDrawnCovalently; }

void NormalizeMetalOxides(vrMolecule& mol, bool byFragment)
{
    t_oxideDrawnCovalently = false;
    if (!byFragment) {
        vrSet atoms;
        vrSet bonds;
        // An empty molecule would otherwise ask for the range 0 to -1; the same goes for the
        // bonds.
        if (mol.GetNA() > 0)
            atoms.FillRange(0, mol.GetNA() - 1);
        if (mol.GetNB() > 0)
            bonds.FillRange(0, mol.GetNB() - 1);
        const int before = mol.GetNB();
        NormalizeMetalOxides(mol, atoms, bonds);
        // The conversion reports nothing itself, so a smaller bond count is taken as the sign that
        // it went through.
        t_oxideDrawnCovalently = mol.GetNB() < before;
        return;
    }
    for (int f = vrNumFrags(mol) - 1; f >= 0; --f) {
        // The previous turn may have cut bonds and marked the molecule as modified, so the
        // adjacency is fetched anew instead of being kept across turns.
        const vrAdj& adj = Adj(mol);
        const vrSet atoms = adj.GetAtomsInFrag(f);
        const vrSet bonds = adj.GetBondsInFrag(f);
        NormalizeMetalOxides(mol, atoms, bonds);
    }
}

namespace {

// A five-membered saturated ring of one nitrogen and four carbons; an aromatic ring drawn with
// delocalised bonds is no more saturated than its Kekule form.
bool IsProlineRing(const vrMolecule& mol, const vrRingInfo::vrRing& ring)
{
    if (ring.Size() != 5)
        return false;
    int nitrogens = 0;
    int carbons = 0;
    for (int a = ring.atoms.NextMem(-1); a >= 0; a = ring.atoms.NextMem(a)) {
        nitrogens += Element(mol, a) == 7;
        carbons += Element(mol, a) == 6;
    }
    // Only bonds of the ring itself are examined, so a double bond from a ring atom to an outside
    // oxygen does not disqualify the ring.
    for (int b = ring.bonds.NextMem(-1); b >= 0; b = ring.bonds.NextMem(b))
        if (mol.GetBond(b)->GetCode() == vrBondCodes::Double || vrIsBondDeloc(mol, b))
            return false;
    return nitrogens == 1 && carbons == 4;
}

}  // namespace

// Looks for a peptide backbone in an ordered chain. A chain of one atom is judged by its ring
// neighbours, a chain of five or more by a walk along its atoms; an empty one and lengths 2 to 4
// are refused at once.
bool CheckChainForPeptide(const vrMolecule& mol, const std::vector<int>& chain, const vrSet& chainAtoms)
{
    const size_t length = chain.size();
    if (length == 0 || (length >= 2 && length <= 4))
        return false;
    const vrRingInfo* rings = vrGetRingInfo(mol);
    auto hasRingNeighbour = [&](int atom) {
        for (int k = 0; k < vrNatch(mol, atom); ++k)
            if (rings->RingAtoms().IsMem(vrAatch(mol, atom, k)))
                return true;
        return false;
    };
    if (length == 1 && (rings->RingAtoms().IsEmpty() || !hasRingNeighbour(chain[0])))
        return false;
    bool hasNitrogen = false;
    // The order of the oxygen bond is ignored here. startTest asks for a double bond on top,
    // whereas alphaTest rejects a carbon with any oxygen at all.
    vrSet carbonyls;  // chain carbons with an attached oxygen
    for (int t : chain) {
        hasNitrogen = hasNitrogen || Element(mol, t) == 7;
        if (Element(mol, t) != 6)
            continue;
        for (int k = 0; k < vrNatch(mol, t); ++k)
            if (Element(mol, vrAatch(mol, t, k)) == 8)
                carbonyls.SetMem(t);
    }
    if (length > 1 && !hasNitrogen)
        return false;

    auto startTest = [&](int t) {
        if (!carbonyls.IsMem(t))
            return false;
        for (int k = 0; k < vrNatch(mol, t); ++k)
            if (Element(mol, vrAatch(mol, t, k)) == 8 &&
                mol.GetBond(vrBatch(mol, t, k))->GetCode() == vrBondCodes::Double)
                return true;
        return false;
    };
    // Allows exactly two neighbours in the chain and at most one outside, which must be carbon. A
    // bare CH2 and a CH with a methyl side chain both pass; a carbon with two side groups does
    // not.
    auto alphaTest = [&](int t) {
        if (Element(mol, t) != 6 || carbonyls.IsMem(t))
            return false;
        int inChain = 0;
        std::vector<int> others;
        for (int k = 0; k < vrNatch(mol, t); ++k) {
            const int x = vrAatch(mol, t, k);
            if (chainAtoms.IsMem(x))
                ++inChain;
            else
                others.push_back(x);
        }
        return inChain == 2 && (others.empty() || (others.size() == 1 && Element(mol, others[0]) == 6));
    };
    // Two neighbours in all, both in the chain, so a nitrogen with an extra substituent or a drawn
    // hydrogen fails.
    auto amideTest = [&](int t) {
        return Element(mol, t) == 7 && vrNatch(mol, t) == 2 && chainAtoms.IsMem(vrAatch(mol, t, 0)) &&
            chainAtoms.IsMem(vrAatch(mol, t, 1));
    };

    // Covers a lone carbonyl carbon between rings, where the proline ring takes up the rest of the
    // backbone. The neighbour must lie in exactly one ring, so an atom shared by fused rings does
    // not count.
    if (length == 1) {
        const int t = chain[0];
        if (!startTest(t))
            return false;
        for (int k = 0; k < vrNatch(mol, t); ++k) {
            const int w = vrAatch(mol, t, k);
            const vrSet ringsOfW = rings->GetAtomsRings(w, vrRingInfo::kSSSR);
            if (ringsOfW.Count() == 1 && IsProlineRing(mol, rings->GetRing(ringsOfW.NextMem(-1))))
                return true;
        }
        return false;
    }
    // A carbonyl carbon, an alpha carbon and an amide nitrogen in a row, then any atom.
    int position = -1;
    // Position is -1 while searching for a start and then counts the atoms after it. C(=O), CH2,
    // NH, C gives 0, 1, 2, 3 and returns true at the fourth atom. The direction matters: a
    // nitrogen straight after the carbonyl fails alphaTest and resets the search.
    for (int t : chain) {
        if (position < 0) {
            if (startTest(t))
                position = 0;
            continue;
        }
        ++position;
        if ((position == 1 && !alphaTest(t)) || (position == 2 && !amideTest(t))) {
            position = -1;
            continue;
        }
        if (position == 3)
            return true;
    }
    return false;
}

// Pairs each run of letters with its offset in the text: "2-chloro-N" gives (2, "chloro") and (9,
// "N"). Text without letters gives an empty vector.
std::vector<std::pair<size_t, std::string>> SNLetterRuns(const std::string& text)
{
    std::vector<std::pair<size_t, std::string>> runs;
    for (size_t i = 0; i < text.size();) {
        // The cast is required: isalpha has undefined behaviour for negative values, which a plain
        // char can hold for non-ASCII bytes.
        if (!std::isalpha(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end])))
            ++end;
        runs.emplace_back(i, text.substr(i, end - i));
        i = end;
    }
    return runs;
}
