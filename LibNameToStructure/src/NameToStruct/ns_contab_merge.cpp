// Attach points and the merging of a ligand token into its parent: choosing the target atom,
// the adjustments made before the bond (oxo anions, tautomers, protons) and the side data.
#include "ChemNameException.h"
#include "nomToken.h"

#include "vrAtom.h"
#include "vrKekule.h"
#include "vrPeriodicTable.h"

#include <algorithm>

namespace {

bool IsAminoAcidToken(const nomToken& t)
{
    return t.type == kTypeAminoacid || t.type == kTypeReqineaminoacid || t.type == kTypeAminodiacid ||
        t.subtype == kSubAminoacid;
}

// Two callers depend on this test. CreateAttachOut lets such a token keep its found atom without
// reporting an arbitrary choice, and MergeLigand leaves out the search for a ring or inner chain
// carbon that other parents of an -ol suffix go through.
bool IsMonofunctional(const nomToken& t)
{
    return t.type == kTypeNucleotide || t.subtype == kSubNucleotide || t.subtype == kSubSteroid ||
        t.subtype == kSubNatural || t.subtype == kSubMonofunc;
}

// An index outside the molecule gives 0, which matches no real element. Callers can therefore pass
// -1 for "no atom" and have an element test simply fail instead of checking the range first.
int Element(const nomToken& t, int atom)
{
    return atom >= 0 && atom < t.mol.GetNA() ? t.mol.GetAtom(atom)->GetElement() : 0;
}

// An index outside the molecule reads as neutral, so a result of 0 does not prove that the atom
// exists.
int Charge(const nomToken& t, int atom)
{
    return atom >= 0 && atom < t.mol.GetNA() ? t.mol.GetAtom(atom)->GetCharge() : 0;
}

// An oxygen of an amino acid's side chain (serine's, threonine's, tyrosine's), not of its acid
// group: an acid oxygen on a carbon that also bears a double-bonded oxygen.
bool IsSideChainOxygen(const nomToken& t, int o)
{
    if (!IsAminoAcidToken(t) || Element(t, o) != 8)
        return false;
    // The look goes two bonds out, from the oxygen to its neighbour and on to that neighbour's
    // other atoms. In a carboxyl group the hydroxy oxygen finds the doubly bonded oxygen there and
    // is refused; on serine's side chain no such partner exists and the loop runs out.
    for (int i = 0; i < t.Natch(o); ++i) {
        const int c = t.Aatch(o, i);
        for (int j = 0; j < t.Natch(c); ++j)
            if (t.Aatch(c, j) != o && Element(t, t.Aatch(c, j)) == 8 && t.BondOrder(t.Batch(c, j)) == 2)
                return false;
    }
    return true;
}

bool IsChalcogen(int e) { return e == 8 || e == 16 || e == 34 || e == 52 || e == 84; }

bool IsHalogen(int e) { return e == 9 || e == 17 || e == 35 || e == 53 || e == 85; }

bool IsGroup14(int e) { return e == 6 || e == 14 || e == 32 || e == 50; }

bool IsNitrogenOxygenOrSulfur(int e) { return e == 7 || e == 8 || e == 16; }

// An atom where a group joined through nitrogen, oxygen, sulfur or a halogen would make a
// hydrazine-like link, a hemiaminal-like carbon or a carbonyl derivative: a chain nitrogen, oxygen
// or sulfur, a chain carbon of single bonds that already holds one of them off its ring, or a
// chain carbon doubly bonded to one. "diethylaminoethanol" and
// "dimethylaminopropylamine" mean the aminoethanol and the diamine, "chloroethanol" the
// 2-chloro alcohol, never those.
bool IsHeteroLinkSite(const nomToken& t, int a)
{
    const int e = Element(t, a);
    if (IsNitrogenOxygenOrSulfur(e))
        return !t.IsInRing(a);
    if (e != 6 || t.IsInRing(a))
        return false;
    // A single bond to a chain heteroatom counts against the carbon unless the carbon also has a
    // multiple bond to something else. The CH2 of ethanol's C-OH is therefore a link site and its
    // CH3 is not, while a C=C carbon bearing an oxygen is not one either.
    bool holds = false;
    bool multiple = false;
    for (int i = 0; i < t.Natch(a); ++i) {
        const int n = t.Aatch(a, i);
        const bool hetero = IsNitrogenOxygenOrSulfur(Element(t, n)) && !t.IsInRing(n);
        // The carbonyl carbon of an aldehyde: a group there would make an acid, an amide or an
        // acyl halide of "hydroxyacetaldehyde", "aminoacetaldehyde", "chloroacetaldehyde".
        if (t.BondOrder(t.Batch(a, i)) != 1) {
            if (hetero)
                return true;
            multiple = true;
        }
        holds = holds || hetero;
    }
    return holds && !multiple;
}

// The atom must exist, as the index is not checked here. The bond order is left to the callers:
// order 1 means a hydroxy-like group and order 2 an oxo-like one. The test for exactly one
// neighbour is what lets them read Batch(atom, 0).
bool IsHydroxyType(const nomToken& t, int atom, int element)
{
    const vrAtom* a = t.mol.GetAtom(atom);
    return a->GetElement() == element && a->GetCharge() == 0 && a->GetRadical() == 0 && t.Natch(atom) == 1;
}

// Applied to the attach-in list when a point has been used or an ion is merged: points that asked
// for a double bond then ask for a single one. Other orders stay as they are.
void OrderTwoInToOne(BondOrderMap& list)
{
    for (auto& p : list)
        if (p.second == 2)
            p.second = 1;
}

// Whether the aromatic bonds of the molecule have an alternating form, tried on a copy.
bool HasKekuleForm(const vrMolecule& mol)
{
    // The attempt works on a copy, so the bonds of the molecule passed in stay as they were
    // whether or not a form is found.
    vrMolecule copy(mol);
    vrDekekInfo info(copy, 0x77C, nullptr, false);
    return vrDekekulize(info);
}

bool HasDelocBond(const nomToken& t)
{
    for (int b = 0; b < t.mol.GetNB(); ++b)
        if (t.BondOrder(b) == 6)
            return true;
    return false;
}

}  // namespace

// ---- Group finders

int nomToken::FindHydroxy(int element, const int& after) const
{
    // The search begins one past the given atom. Passing -1 starts at atom 0, and passing the
    // previous hit gives the next one, which is how MergeLigand checks whether a second such group
    // exists. The result is -1 when none is left.
    for (int a = std::max(after + 1, 0); a < mol.GetNA(); ++a)
        if (IsHydroxyType(*this, a, element) && BondOrder(Batch(a, 0)) == 1)
            return a;
    return -1;
}

vrSet nomToken::FindAllHydroxy(int element, int order) const
{
    vrSet found;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (IsHydroxyType(*this, a, element) && BondOrder(Batch(a, 0)) == order)
            found.SetMem(a);
    return found;
}

vrSet nomToken::FindAcids() const
{
    // The set holds the centres, not their oxygens. An attach-in atom with one neighbour
    // contributes that neighbour whatever the elements are, so a caller holding a hydroxy oxygen
    // tests its neighbour with IsMem(Aatch(o, 0)).
    vrSet acids;
    for (const auto& p : attachIn)
        if (Natch(p.first) == 1)
            acids.SetMem(Aatch(p.first, 0));
    for (int i = 0; i < mol.GetNA(); ++i) {
        if (Element(*this, i) == 8)
            continue;
        const int o = HasAttachedAtomtype(i, 8, 1, 1, -1);
        // An oxygen that is charged or is itself an outgoing attach point does not make its
        // neighbour an acid centre.
        if (o < 0 || Charge(*this, o) != 0 ||
            std::any_of(attachOut.begin(), attachOut.end(), [o](const auto& p) { return p.first == o; }))
            continue;
        // For a centre other than carbon the oxygen found above is enough. A carbon must also
        // carry an O, S, Se or Te partner found by the second lookup, which keeps a plain alcohol
        // carbon out of the set.
        if (Element(*this, i) != 6) {
            acids.SetMem(i);
            continue;
        }
        for (int e : {8, 16, 34, 52})
            if (HasAttachedAtomtype(i, e, 2, 1, -1) >= 0) {
                acids.SetMem(i);
                break;
            }
    }
    return acids;
}

// Unlike FindAcids, this gives the end atoms that can lose a hydrogen or take a group, not the
// centres that bear them. Each atom x is judged as a possible centre and its qualifying neighbours
// are collected.
vrSet nomToken::FindAcidTermini(bool includeRingAtoms) const
{
    auto chalcogen = [](int e) { return e == 8 || e == 16 || e == 34 || e == 52; };
    vrSet termini;
    for (int x = 0; x < mol.GetNA(); ++x) {
        if (!includeRingAtoms && IsInRing(x))
            continue;
        const int e = Element(*this, x);
        // Negative centres are passed over, and so is a chalcogen whose one neighbour is a
        // chalcogen with no further neighbour: in a two-atom peroxide neither atom counts as the
        // other's acid centre.
        if (Charge(*this, x) < 0 ||
            (IsChalcogen(e) && Natch(x) == 1 && IsChalcogen(Element(*this, Aatch(x, 0))) && Natch(Aatch(x, 0)) == 1))
            continue;
        const bool holdsIn = std::any_of(attachIn.begin(), attachIn.end(), [x](const auto& p) { return p.first == x; });
        // For this subtype the structure is not examined at all: the attach-in atoms themselves
        // are the ends.
        if (subtype == kSubCyanic) {
            if (holdsIn)
                termini.SetMem(x);
            continue;
        }
        // A neutral nitrogen with two neighbours, no hydrogen and a carbon beside it is the
        // nitrogen of an oxime such as C=N-OH, and its hydroxy is not to be counted as an acid
        // end.
        if (e == 7 && Charge(*this, x) == 0 && Natch(x) == 2 && TotalNumHydrogens(x) == 0 &&
            (Element(*this, Aatch(x, 0)) == 6 || Element(*this, Aatch(x, 1)) == 6))
            continue;
        if (Charge(*this, x) != 0 && vrPeriodicTable::IsMetal(e))
            continue;
        int j = 0;
        int k = 0;
        // Here j counts multiply bonded partners and k the singly bonded end chalcogens. The
        // charge-separated N+-O- pair counts under j, as if it were N=O, so it has to be tested
        // before the plain single bond. Nitric acid written with one N=O, one N+-O- and one OH
        // gives j = 2 and k = 1.
        for (int i = 0; i < Natch(x); ++i) {
            const int n = Aatch(x, i);
            const int order = BondOrder(Batch(x, i));
            const int ne = Element(*this, n);
            if (order == 2 && (ne == 7 || chalcogen(ne)))
                ++j;
            else if (order == 1 && chalcogen(ne) && Charge(*this, n) == -1 && e == 7 && Charge(*this, x) == 1)
                ++j;
            else if (order == 1 && chalcogen(ne) && Natch(n) == 1)
                ++k;
        }
        // A carbon, or a nitrogen with more than two neighbours, needs a double-bonded partner as
        // well as a single-bonded end: a carboxyl carbon has j = 1 and k = 1 and passes, an
        // alcohol carbon has j = 0 and fails. Other centres, such as sulfur or phosphorus, pass
        // with k alone.
        if (k < 1 || ((e == 6 || (e == 7 && Natch(x) > 2)) && j < 1))
            continue;
        for (int i = 0; i < Natch(x); ++i) {
            const int n = Aatch(x, i);
            if (BondOrder(Batch(x, i)) != 1 || !chalcogen(Element(*this, n)))
                continue;
            const bool nIn = std::any_of(attachIn.begin(), attachIn.end(), [n](const auto& p) { return p.first == n; });
            if (FreeValences(n, false, false) == 1 || nIn)
                termini.SetMem(n);
        }
    }
    return termini;
}

// The result is the number of ends, not a flag; zero means there are none.
int nomToken::HasAcidTermini(bool includeRingAtoms) const { return FindAcidTermini(includeRingAtoms).Count(); }

// The test is made on the bonding atom's neighbours, not on the token's name. Acetyl passes, its
// carbonyl carbon having a methyl and a doubly bonded oxygen. Formyl fails because its carbon has
// one neighbour, as does a sulfonyl group, whose sulfur has more than two.
bool nomToken::LooksLikeAcyl() const
{
    if (attachOut.size() != 1)
        return false;
    const int r = attachOut.front().first;
    if (Natch(r) != 2)
        return false;
    for (int i = 0; i < 2; ++i) {
        const int e = Element(*this, Aatch(r, i));
        if (BondOrder(Batch(r, i)) == 2 && (e == 7 || IsChalcogen(e)))
            return true;
    }
    return false;
}

// ---- Attach points

void nomToken::CreateAttachOut(int atom, bool markAne, bool atFront)
{
    // With a given atom the point is just added. With -1 an atom is searched for and the method
    // calls itself with it, which puts the point at the back and sets aneMark whatever the caller
    // passed for those two arguments.
    if (atom != -1) {
        attachOut.AddAttachment(atom, 1, atFront);
    } else {
        int b = -1;
        if (type == kTypeRoot && subtype == kSubAlkane) {
            // An alkane root bonds through its omega end when that end still has a free valence;
            // otherwise the general search decides.
            const int omega = LocantToAtomNum("omega", false, false, nullptr);
            if (omega != -1 && FreeValences(omega, false, false) > 0)
                b = omega;
        }
        if (b == -1 && mol.GetNA() == 1) {
            b = 0;
        } else if (b == -1) {
            b = FindAttachmentCandidate(1, 0, -1, nullptr);
            // If the atom found was an attach-in point, the point is used up and turned into the
            // outgoing one. The marked point settles the choice, so no ambiguity is examined.
            if (!attachIn.Erase(b)) {
                const bool allRoot = rootAtoms.Count() >= mol.GetNA();
                const bool keepFirst = allRoot && attachOut.empty() && IsMonofunctional(*this);
                const int one = LocantToAtomNum("1", false, false, nullptr);
                // In a simple ring of one element the positions are alike until something is
                // attached. With position 1 still free, the choice is therefore not reported as
                // arbitrary.
                const bool ringKeeps = IsSimpleMonoelementalRing(true) && one != -1 && FreeValences(one) > 0;
                if (!keepFirst && !ringKeeps) {
                    vrSet candidates;
                    TotalFreeValences(false, &candidates, 1);
                    if (candidates.IsEmpty()) {
                        TotalFreeValences(true, &candidates, 1);
                        if (candidates.IsMem(b) && !HasSpaceBefore()) {
                            // When the atom found is an acid's end and no space stood before the
                            // token, the acid ends are struck from the candidates and the lowest
                            // remaining atom is taken. This applies when neither set contains the
                            // other, so that striking them still leaves a real alternative.
                            const vrSet acids = FindAcidTermini(false);
                            if (acids.IsMem(b) && !candidates.Contains(acids) && !acids.Contains(candidates)) {
                                for (int a = acids.NextMem(-1); a >= 0; a = acids.NextMem(a))
                                    candidates.SetMem(a, false);
                                if (!candidates.IsEmpty())
                                    b = candidates.NextMem(-1);
                            }
                        }
                    }
                    if (!AtomsAreEquivalent(candidates, 0, 1))
                        arbitraryChoice = true;
                }
            }
        }
        // The atom is not -1 here, because FindAttachmentCandidate answers 0 when it finds
        // nothing. That is what ends the recursion after one step.
        CreateAttachOut(b, true, false);
    }
    if (markAne) {
        tildeMark = false;
        equalsMark = false;
        aneMark = true;
    }
}

void nomToken::ClearAttachIn(bool moveToGroup)
{
    // The atoms change from root to group membership before the list is cleared, since the list is
    // the sole record of which atoms to move.
    if (moveToGroup)
        for (const auto& p : attachIn) {
            rootAtoms.SetMem(p.first, false);
            functionalGroupAtoms.SetMem(p.first);
        }
    attachIn.clear();
}

// Picks the lowest suitable atom at or after start. Root atoms come first, then postponed root
// atoms, group atoms, the first attach-in point and, for multiple bonds, a looser search. When
// nothing fits the answer is 0, not -1, so a caller must check the atom's room itself before
// relying on it.
int nomToken::FindAttachmentCandidate(const int& order, int start, int limit, nomToken* ligand)
{
    const int count = mol.GetNA();
    // The limit is exclusive: with limit 6 the atoms up to 5 are searched. A limit of -1, or one
    // past the end, means the whole molecule.
    const int end = limit == -1 || limit >= count ? count : limit;
    if (count == 0 || end == 0)
        return 0;
    auto usable = [&](int a) { return CanAcceptBond(order, a, false); };
    // In a charged token a charged root atom that can take the bond goes ahead of the order used
    // for the rest.
    if (TotalCharge() != 0)
        for (int a = std::max(start, 0); a < end; ++a)
            if (rootAtoms.IsMem(a) && Charge(*this, a) != 0 && usable(a))
                return a;
    bool halogen = false;
    bool heteroLink = false;
    if (ligand && ligand->TotalAttachOut() >= 1) {
        const int out = ligand->attachOut.empty() ? 0 : ligand->attachOut.front().first;
        halogen = IsHalogen(Element(*ligand, out));
        heteroLink = order == 1 && (halogen || IsNitrogenOxygenOrSulfur(Element(*ligand, out)));
    }
    int h = -1;
    // A chain or ring of alternating heteroatoms ("disilazane", "cyclotrisilazane").
    bool alternating = type == kTypeRoot && subtype == kSubAlthet;
    if (!alternating && type == kTypeRoot && subtype == kSubRoot && count > 2 && !rootAtoms.IsEmpty()) {
        // Atom 0 gives the named element, and the other root atoms may be that element or one
        // single second element that is not carbon. Si-N-Si gives named 14 and other 7 and counts
        // as alternating; Si-Si-Si leaves other at 0 and does not, nor does Si-C-Si.
        const int named = Element(*this, 0);
        int other = 0;
        alternating = named != 6;
        for (int a = rootAtoms.NextMem(-1); alternating && a >= 0; a = rootAtoms.NextMem(a)) {
            const int z = Element(*this, a);
            if (z == named)
                continue;
            if (z == 6 || (other != 0 && z != other))
                alternating = false;
            other = z;
        }
        alternating = alternating && other != 0;
    }
    int d = -1;
    int e = -1;
    // The first pass asks for enough free valences, the second accepts whatever CanAcceptBond
    // allows. Less suitable atoms are remembered in d, e and h and returned after both passes, so
    // an ordinary atom found in the second pass still goes ahead of an atom postponed in the
    // first.
    for (int pass = 0; pass < 2; ++pass)
        for (int a = std::max(start, 0); a < end; ++a) {
            if (!rootAtoms.IsMem(a) || !usable(a) || (pass == 0 && FreeValences(a, false, false) < order))
                continue;
            // For a multiple bond a sulfur-like atom with at most one hydrogen is put off, so that
            // other root and group atoms are tried first. It is the last of the three postponed
            // kinds to be used.
            if (order > 1 && IsLikeSulfur(a) && TotalNumHydrogens(a) <= 1) {
                if (d == -1)
                    d = a;
                continue;
            }
            // A halogen goes to a chalcogen only if no other root atom will take it, since the
            // bond would make a hypohalite.
            if (halogen && IsChalcogen(Element(*this, a))) {
                if (e == -1)
                    e = a;
                continue;
            }
            if (heteroLink && IsHeteroLinkSite(*this, a)) {
                if (h == -1)
                    h = a;
                continue;
            }
            // An alternating chain's named element takes the groups before its linking atoms:
            // "hexamethyldisilazane" keeps its N-H.
            if (alternating && Element(*this, a) != Element(*this, 0)) {
                if (e == -1)
                    e = a;
                continue;
            }
            return a;
        }
    if (e != -1)
        return e;
    if (h != -1)
        return h;
    if (d != -1)
        return d;
    for (int a = std::max(start, 0); a < end; ++a) {
        if (!functionalGroupAtoms.IsMem(a) || !usable(a))
            continue;
        // Unlike in the root search, a chalcogen of a functional group is not remembered here as a
        // fallback for a halogen.
        if (halogen && IsChalcogen(Element(*this, a)))
            continue;
        if (order > 1 && IsLikeSulfur(a) && TotalNumHydrogens(a) <= 1) {
            if (d == -1)
                d = a;
            continue;
        }
        return a;
    }
    if (!attachIn.empty() && attachIn.front().first >= start &&
        FreeValences(attachIn.front().first, true, true) >= order)
        return attachIn.front().first;
    if (order > 1 && TotalFreeValences(false, nullptr, 1) > 0) {
        // This walks through the places that would take a single bond and returns the first one
        // whose neighbours leave room for the multiple bond. With order 2 a carbon may have at
        // most two neighbours and a nitrogen one. A result before g means the search has fallen
        // back to an earlier atom, and the loop must stop or it would not end.
        for (int g = start;;) {
            const int r = FindAttachmentCandidate(1, g, limit, nullptr);
            if (r == -1 || r == end || r < g)
                break;
            const int el = Element(*this, r);
            if (!((el == 6 && Natch(r) > 4 - order) || (el == 7 && Natch(r) > 3 - order)))
                return r;
            g = r + 1;
        }
    }
    if (d != -1)
        return d;
    // Nothing fitted below the limit, so the search is repeated over the whole molecule. The
    // second call has end equal to count and cannot come back to this line.
    if (end < count)
        return FindAttachmentCandidate(order, start, count, ligand);
    return 0;
}

// Repeats the single search from one past the last hit. Since that search falls back to atom 0 or
// an earlier atom when it runs out, a repeated atom or one not above the lowest member ends the
// loop: after hits 2 and 4, an answer of 0 stops it.
vrSet nomToken::FindAllAttachmentCandidates(const int& order, int start, int limit, nomToken* ligand)
{
    vrSet found;
    for (int a = start;;) {
        a = FindAttachmentCandidate(order, a, limit, ligand);
        if (a == -1 || found.IsMem(a) || (!found.IsEmpty() && a <= found.NextMem(-1)))
            break;
        found.SetMem(a);
        ++a;
    }
    // The single search widens itself past the limit when nothing fits below it. If even the
    // lowest hit lies beyond the limit, the hits are dropped for the first root atom, or the first
    // group atom when there is no root.
    if (!found.IsEmpty() && limit != -1 && found.NextMem(-1) > limit) {
        vrSet replaced;
        if (!rootAtoms.IsEmpty())
            replaced.SetMem(rootAtoms.NextMem(-1));
        else if (!functionalGroupAtoms.IsEmpty())
            replaced.SetMem(functionalGroupAtoms.NextMem(-1));
        found = replaced;
    }
    return found;
}

int nomToken::SuffixAtomWithoutLocant(nomToken& ligand, int order, int limit)
{
    // A result of -1 means that this method has no opinion, and MergeLigand keeps the atom its
    // general search found. That holds for other kinds of ligand and for a suffix without atoms.
    if (ligand.type != kTypeSuffix || (ligand.subtype != kSubOlsuffix && ligand.subtype != kSubKetone) ||
        !ligand.HasAtoms())
        return -1;
    const int element = Element(ligand, ligand.attachOut.empty() ? 0 : ligand.attachOut.front().first);
    // An atom already bearing such a group (one copy of "diol" or "dione") is passed over: two
    // on one carbon is a hydrate nobody names so.
    auto bears = [&](int a) {
        for (int i = 0; i < Natch(a); ++i) {
            const int b = Aatch(a, i);
            if (functionalGroupAtoms.IsMem(b) && !rootAtoms.IsMem(b) && Element(*this, b) == element)
                return true;
        }
        return false;
    };
    // An oxo group on a chain end would make an aldehyde, which "one" never names.
    auto chainEnd = [&](int a) {
        if (Element(*this, a) != 6 || IsInRing(a))
            return false;
        int carbons = 0;
        // Only root carbons are counted, so substituents already attached do not turn a chain end
        // into an inner position.
        for (int i = 0; i < Natch(a); ++i)
            if (rootAtoms.IsMem(Aatch(a, i)) && Element(*this, Aatch(a, i)) == 6)
                ++carbons;
        return carbons <= 1;
    };
    const bool ketone = ligand.subtype == kSubKetone;
    const vrSet all = FindAllAttachmentCandidates(order, 0, limit, &ligand);
    vrSet meant;
    int fallback = -1;
    bool passedOver = false;
    // For a ketone on a bare three-carbon chain, atoms 0 and 2 are chain ends and are passed over,
    // atom 0 being kept as the fallback. The set then holds atom 1 alone, which is returned.
    for (int a = all.NextMem(-1); a >= 0; a = all.NextMem(a)) {
        if (!rootAtoms.IsMem(a) || FreeValences(a, false, false) < order)
            continue;
        if (bears(a)) {
            passedOver = true;
            continue;
        }
        if (ketone && chainEnd(a)) {
            passedOver = true;
            if (fallback == -1)
                fallback = a;
            continue;
        }
        meant.SetMem(a);
    }
    // A further copy of a multiplied suffix is a choice among the places left.
    for (int a = rootAtoms.NextMem(-1); a >= 0 && !passedOver; a = rootAtoms.NextMem(a))
        passedOver = a < NumAtoms() && bears(a);
    // Nothing passed over: the search's own answer and its report stand.
    if (!passedOver)
        return -1;
    // If the places passed over were the only ones, the first chain end serves. Where all of them
    // already bear such a group there is no fallback either, and -1 leaves the decision to the
    // general search.
    if (meant.IsEmpty())
        return fallback;
    const int first = meant.NextMem(-1);
    // Among places that are all alike the choice is none; otherwise it is reported.
    if (AtomsAreEquivalent(meant, 1, order))
        ligand.preferredAttach = first;
    else
        arbitraryChoice = true;
    return first;
}

// ---- Appending another token

void nomToken::MergeAromHydro(const nomToken& other, int offset)
{
    // The offset has to be this molecule's atom count from before the other one is joined: on a
    // parent of 6 atoms, the other token's indicated hydrogen at 1 becomes 7.
    for (int a = other.indicatedHydrogens.NextMem(-1); a >= 0; a = other.indicatedHydrogens.NextMem(a))
        indicatedHydrogens.SetMem(a + offset);
}

void nomToken::MergeMolecule(nomToken& other)
{
    // The cleaning is done on the other token itself, which stays changed after the merge.
    if (other.subtype == kSubSteroid)
        other.CleanMol(true, false);
    // This must come before mol.Merge. Afterwards GetNA() would include the new atoms and the
    // hydrogen marks would be shifted too far.
    MergeAromHydro(other, mol.GetNA());
    mol.Merge(other.mol, 0);
}

void nomToken::MergeHeldStereo(const nomToken& other, int offset)
{
    // The loop works on copies, so the other token's own records keep their numbering. An atom of
    // -1 means "none" and must not be shifted, or it would turn into a real atom of the parent.
    for (StereoObj s : other.heldStereo) {
        if (s.atom1 != -1)
            s.atom1 += offset;
        if (s.atom2 != -1)
            s.atom2 += offset;
        heldStereo.push_back(s);
    }
}

// skipAtom is in the other token's own numbering, before the offset. One matching entry at most is
// left out, so a second point on the same atom with the same order survives. The pair -1 and 0 is
// passed to keep them all. In front insertion the rising index preserves the entries' order.
void nomToken::MergeAttachIn(const nomToken& other, int offset, int skipAtom, int skipOrder, bool atFront)
{
    bool skipped = false;
    size_t at = 0;
    for (const auto& [x, o] : other.attachIn) {
        if (!skipped && x == skipAtom && o == skipOrder) {
            skipped = true;
            continue;
        }
        if (atFront)
            attachIn.insert(attachIn.begin() + static_cast<long>(at++), {x + offset, o});
        else
            attachIn.emplace_back(x + offset, o);
    }
}

void nomToken::MergeAttachOut(const nomToken& other, int offset, int skipAtom, int skipOrder, bool atFront)
{
    if (atFront) {
        size_t at = 0;
        // All points are put in front first and one match is then removed, searching from the
        // back. A ligand taken from its end bonds through its last point, so of two equal points
        // the later one has to go. The scan covers just the inserted entries and leaves the
        // parent's own points alone.
        for (const auto& [x, o] : other.attachOut)
            attachOut.insert(attachOut.begin() + static_cast<long>(at++), {x + offset, o});
        for (size_t i = at; i-- > 0;)
            if (attachOut[i].first == skipAtom + offset && attachOut[i].second == skipOrder) {
                attachOut.erase(attachOut.begin() + static_cast<long>(i));
                break;
            }
        return;
    }
    bool skipped = false;
    for (const auto& [x, o] : other.attachOut) {
        if (!skipped && x == skipAtom && o == skipOrder) {
            skipped = true;
            continue;
        }
        attachOut.emplace_back(x + offset, o);
    }
}

// An ion joins the same molecule without a bond. Its attach points are all kept, unlike a
// ligand's, and its atoms are added to neither the root nor the group set here.
void nomToken::MergeIon(nomToken& ion)
{
    if (!ion.heldStereo.empty())
        ion.PurgeHeldStereo();
    OrderTwoInToOne(ion.attachIn);
    arbitraryChoice = arbitraryChoice || ion.arbitraryChoice;
    // Taken before the merge, this count is the shift that the stereo, attach-point and locant
    // merges below all rely on.
    const int offset = mol.GetNA();
    MergeMolecule(ion);
    mol.Modified();
    MergeHeldStereo(ion, offset);
    MergeAttachIn(ion, offset, -1, 0, false);
    MergeAttachOut(ion, offset, -1, 0, false);
    MergeLocants(ion, offset);
}

// ---- Merging a ligand

void nomToken::MergeLigand(nomToken& ligand, const std::string& locant, bool searchCandidates, bool ligandIntoRoot,
                           bool ligandIntoGroup, bool fromEnd)
{
    // The point has to exist before the next line reads front() or back() of the list.
    if (ligand.attachOut.empty())
        ligand.CreateAttachOut(-1, true, false);
    const auto& entry = fromEnd ? ligand.attachOut.back() : ligand.attachOut.front();
    // Copies are taken because both values may still change: a parent's point that asks for a
    // higher order can move the bond to another of the ligand's points.
    int l = entry.first;
    int u = entry.second;
    std::string text = locant;
    int target = -1;
    auto room = [this](int a) { return FreeValences(a, false, false); };
    auto holdsIn = [this](int a) {
        return std::any_of(attachIn.begin(), attachIn.end(), [a](const auto& p) { return p.first == a; });
    };
    bool mergeNow = false;

    if (!locant.empty()) {
        // On an amino acid a protecting group's "n" is tried as "n2" first. If that atom is
        // missing or has too little room, the locant is looked up as written.
        if (ligand.type == kTypeRoot && ligand.subtype == kSubNprotect && locant == "n" && IsAminoAcidToken(*this)) {
            const int n2 = LocantToAtomNum("n2", searchCandidates, false, nullptr);
            if (n2 != -1 && room(n2) >= u)
                target = n2;
        }
        if (target == -1)
            target = LocantToAtomNum(locant, searchCandidates, false, nullptr);
        // A lower-case "o" is also ortho ("o-nitrophenol", "o-chlorophenyl acetate"). No chemist
        // names a halogen, nitrogen or oxygen group on an oxygen with it: read as the element
        // locant it made a nitrate, a hypochlorite or a peroxide. An amino acid's side-chain
        // oxygen has no ortho reading ("O-amino-D-serine").
        if (target != -1 && locant == "o" && Element(*this, target) == 8 && l >= 0 && l < ligand.NumAtoms() &&
            !IsSideChainOxygen(*this, target)) {
            const int e = Element(ligand, l);
            if (e == 7 || e == 8 || e == 9 || e == 17 || e == 35 || e == 53)
                throw ChemNameExceptionVerbose("Could not identify locant 'o'", 2);
        }
        if (target != -1 && attachIn.Erase(target)) {
            mergeNow = true;
        } else if (target != -1 && ligand.subtype == kSubHeterolover) {
            // For this kind of ligand a locant may name the atom that bears the heteroatom rather
            // than the heteroatom itself. If position 3 is a carbon with a hydroxy group, the bond
            // is moved to that oxygen, provided it has room or is an attach-in point.
            for (int i = 0; i < Natch(target); ++i) {
                const int n = Aatch(target, i);
                if (Element(*this, n) != 6 && Natch(n) == 1 && (room(n) > 0 || holdsIn(n))) {
                    attachIn.Erase(n);
                    OrderTwoInToOne(attachIn);
                    target = n;
                    break;
                }
            }
        }
    } else {
        // In contrast to IsAminoAcidToken, a sequence with the amino acid subtype is not counted
        // here, so it does not take the path to the parent's "n2" nitrogen.
        const bool ligandAminoAcid = ligand.type == kTypeAminoacid || ligand.type == kTypeReqineaminoacid ||
            ligand.type == kTypeAminodiacid || (ligand.subtype == kSubAminoacid && ligand.type != kTypeSequence);
        if (IsAminoAcidToken(*this) && ligandAminoAcid) {
            std::string n2 = "n2";
            // Follows the primes to the last one present: with "n2" and "n2'" known but not
            // "n2''", the text ends as "n2'".
            while (locants.count(n2 + "'"))
                n2 += '\'';
            const int a = LocantToAtomNum(n2, false, false, nullptr);
            if (a != -1 && room(a) > 0) {
                target = a;
                mergeNow = true;
            }
        }
        if (!mergeNow && !attachIn.empty()) {
            // A point on a group or root atom is preferred. If none is in either set, the first
            // point in the list is taken.
            auto chosen = std::find_if(attachIn.begin(), attachIn.end(), [this](const auto& p) {
                return functionalGroupAtoms.IsMem(p.first) || rootAtoms.IsMem(p.first);
            });
            if (chosen == attachIn.end())
                chosen = attachIn.begin();
            const int multiplier = ligand.multiplier;
            if (searchCandidates && Element(ligand, l) == 6 && ligand.TotalAttachOut() == 1) {
                // A carbon group with one open valence looks among the attach-in points for those
                // outside rings and not on O, S, Se or Te, so acid and alcohol ends are not taken
                // by this path.
                vrSet candidates;
                for (const auto& p : attachIn) {
                    const int e = Element(*this, p.first);
                    if (e != 8 && e != 16 && e != 34 && e != 52 && !IsInRing(p.first))
                        candidates.SetMem(p.first);
                }
                if (!candidates.IsEmpty()) {
                    if (!AtomsAreEquivalent(candidates, std::min(candidates.Count(), multiplier), 0))
                        arbitraryChoice = true;
                    target = candidates.NextMem(-1);
                    attachIn.Erase(target);
                    // Without this reset the general search further down would run, because the
                    // text is still empty, and would replace the point just chosen and already
                    // erased.
                    searchCandidates = false;
                }
            } else if (!searchCandidates) {
                if (!AtomsAreEquivalent(attachIn, std::min(static_cast<int>(attachIn.size()), multiplier), 0))
                    arbitraryChoice = true;
                target = chosen->first;
                text = kvrPTable.GetSymbol(Element(*this, target));
                // The point asks for a higher order than the ligand's current end offers. With a
                // point of order 2 and ligand points (0,1) and (3,2), the bond is moved to ligand
                // atom 3 with order 2; if no point has that exact order, the first choice stays.
                if (chosen->second > u) {
                    const int wanted = chosen->second;
                    const auto same = std::find_if(ligand.attachOut.begin(), ligand.attachOut.end(),
                                                   [wanted](const auto& p) { return p.second == wanted; });
                    if (same != ligand.attachOut.end()) {
                        l = same->first;
                        u = same->second;
                    }
                }
                // The point is kept when the token has a value and the target is atom 0 with a
                // positive charge, so later ligands can use the same point again.
                if (!(value != -1 && target == 0 && Charge(*this, 0) > 0))
                    attachIn.erase(chosen);
            }
        }
        if (!mergeNow && target == -1 && (ligand.subtype == kSubNprotect || ligandAminoAcid)) {
            // Takes the first neutral end nitrogen held by a single bond. The label "N" is given
            // when there is no second one, as it would otherwise not say which nitrogen is meant.
            target = FindHydroxy(7, -1);
            if (target != -1 && FindHydroxy(7, target) == -1)
                text = "N";
        }
        if (!mergeNow && target == -1 && ligand.subtype == kSubHeterolover) {
            // Hydroxy oxygens marked as attach-in points (an ether's alcohol) are the ones meant.
            for (const auto& p : attachIn)
                if (p.first >= 0 && p.first < mol.GetNA() && IsHydroxyType(*this, p.first, Element(*this, p.first)) &&
                    Element(*this, p.first) != 6 && FreeValences(p.first, true, false) > 0) {
                    target = p.first;
                    break;
                }
            if (target != -1) {
                attachIn.Erase(target);
                mergeNow = true;
            }
        }
        if (!mergeNow && target == -1 && ligand.subtype == kSubHeterolover) {
            vrSet h;
            // Oxygen is tried first, then sulfur, selenium and tellurium, and the first element
            // with a hydroxy-type group is used.
            for (int e : {8, 16, 34, 52}) {
                h = FindAllHydroxy(e, 1);
                if (!h.IsEmpty())
                    break;
            }
            const vrSet acids = FindAcids();
            for (int a = h.NextMem(-1); a >= 0; a = h.NextMem(a))
                if (acids.IsMem(Aatch(a, 0)))
                    h.SetMem(a, false);
            if (!AtomsAreEquivalent(h, 0, 1))
                arbitraryChoice = true;
            target = h.IsEmpty() ? -1 : h.NextMem(-1);
            if (target != -1) {
                if (!ligand.attachIn.empty())
                    attachIn.clear();
                bool another = false;
                // Looks for a second group of the same element that is not on an acid centre. The
                // element symbol becomes the label only if there is none; otherwise it would fit
                // two atoms.
                for (int a = FindHydroxy(Element(*this, target), target); a != -1 && !another;
                     a = FindHydroxy(Element(*this, target), a))
                    another = !acids.IsMem(Aatch(a, 0));
                if (!another)
                    text = kvrPTable.GetSymbol(Element(*this, target));
            }
        }
        if (!mergeNow && target == -1 && ligand.LooksLikeAcyl()) {
            const int m = ligand.multiplier;
            // The recorded acyl places must number exactly as many as the ligand's copies: for a
            // multiplier of 2, "+acyl2" has to be present and "+acyl3" absent. The first place
            // that still has a single neighbour also supplies the text.
            if (locants.count("+acyl" + std::to_string(m)) && !locants.count("+acyl" + std::to_string(m + 1))) {
                vrSet acyl;
                for (int k = 1; k <= m; ++k) {
                    const auto it = locants.find("+acyl" + std::to_string(k));
                    if (it != locants.end() && Natch(it->second) == 1) {
                        acyl.SetMem(it->second);
                        if (text.empty())
                            text = it->first;
                    }
                }
                if (!acyl.IsEmpty()) {
                    target = acyl.NextMem(-1);
                    if (!AtomsAreEquivalent(acyl, std::min(acyl.Count(), m), 0))
                        arbitraryChoice = true;
                }
            }
        }
    }

    // A locant that names no atom is an error, never a reason to pick another atom.
    if (!mergeNow && locant.empty() &&
        (target == -1 ||
         (searchCandidates && text.empty() && ligand.subtype != kSubNprotect && ligand.subtype != kSubHeterolover))) {
        const bool olLike =
            ligand.type == kTypeSuffix && (ligand.subtype == kSubOlsuffix || ligand.subtype == kSubReqcarbon);
        const int limit = ligand.candidateLimit;
        target = FindAttachmentCandidate(u, 0, limit, &ligand);
        // A lone group such as ethyl, bonding through an end carbon, would merely lengthen the
        // parent if put on its end carbon. Another candidate with room is looked for: on a chain
        // 0-1-2 the target moves from 0 to 1. If there is none, the end stays.
        if (ligand.multiplier == 1 && Element(*this, target) == 6 && Natch(target) == 1 &&
            std::none_of(attachOut.begin(), attachOut.end(), [target](const auto& p) { return p.first == target; }) &&
            Element(ligand, l) == 6 && ligand.Natch(l) == 1) {
            const vrSet all = FindAllAttachmentCandidates(u, 0, limit, &ligand);
            for (int a = all.NextMem(-1); a >= 0; a = all.NextMem(a)) {
                const bool member = rootAtoms.IsMem(a) || (Element(*this, a) == 7 && functionalGroupAtoms.IsMem(a));
                if (member && !(Element(*this, a) == 6 && Natch(a) == 1) && room(a) >= u) {
                    target = a;
                    break;
                }
            }
        }
        if (const int meant = SuffixAtomWithoutLocant(ligand, u, limit); meant >= 0)
            target = meant;
        // With a stereo descriptor not yet matched to an atom, the group is taken to belong at
        // that descriptor's locant. Marking it used keeps the next group from claiming the same
        // centre.
        if (ambiguous && u == 1 && (searchCandidates || attachIn.empty()) && ligand.subtype != kSubNprotect &&
            ligand.subtype != kSubHeterolover)
            if (StereoObj* held = FindUnusedTetStereo()) {
                target = LocantToAtomNum(held->locant, false, false, nullptr);
                text = held->descriptor;
                held->used = true;
            }
        if (target != -1 && olLike && ligand.TotalAttachOut() > 1 && !IsMonofunctional(*this)) {
            // Ring carbons of the root with enough room are collected first. Chain carbons are
            // considered if there are none, and then they must be inner ones, with more than one
            // carbon or ring neighbour, unless the root has just two atoms.
            vrSet d;
            for (int a = rootAtoms.NextMem(-1); a >= 0; a = rootAtoms.NextMem(a))
                if (a < mol.GetNA() && Element(*this, a) == 6 && room(a) >= u && IsInRing(a))
                    d.SetMem(a);
            if (d.IsEmpty())
                for (int a = rootAtoms.NextMem(-1); a >= 0; a = rootAtoms.NextMem(a)) {
                    if (a >= mol.GetNA() || Element(*this, a) != 6 || room(a) < u || IsInRing(a))
                        continue;
                    int carbonOrRing = 0;
                    for (int i = 0; i < Natch(a); ++i)
                        if (Element(*this, Aatch(a, i)) == 6 || IsInRing(Aatch(a, i)))
                            ++carbonOrRing;
                    if (rootAtoms.Count() == 2 || carbonOrRing > 1)
                        d.SetMem(a);
                }
            int taken = -1;
            if (d.IsMem(ligand.preferredAttach)) {
                taken = ligand.preferredAttach;
            } else if (!d.IsEmpty()) {
                // Estimates how many copies are still to be placed: with a multiplier of 3, a
                // one-atom ligand and one group atom already present, 3 - 1 / 1 = 2. The value is
                // held to at least 1 so that the equivalence test still asks for a place.
                const int k =
                    std::max(1, ligand.multiplier - functionalGroupAtoms.Count() / std::max(1, ligand.mol.GetNA()));
                if (d.Count() >= k && !AtomsAreEquivalent(d, k, u))
                    arbitraryChoice = true;
                taken = d.NextMem(-1);
            } else if (ligand.preferredAttach >= 0 && room(ligand.preferredAttach) >= u) {
                taken = ligand.preferredAttach;
            }
            if (taken >= 1 && taken < ligand.candidateLimit)
                target = taken;
        }
        if (searchCandidates && target >= 0 && room(target) < u) {
            // Steps forward through the candidates until one has enough room. An answer of 0 means
            // the search ran out, and it is then made once more from the start.
            int r = target;
            while (r >= 1 && room(r) < u)
                r = FindAttachmentCandidate(u, r + 1, limit, &ligand);
            target = r == 0 ? FindAttachmentCandidate(u, 0, limit, &ligand) : r;
        }
        // The hydroxy of an -ol suffix sits on a carbon-group atom (an alcohol, a silanol), never on a heteroatom at
        // the start of the parent.
        if (target == 0 && olLike)
            while (target != -1 && !IsGroup14(Element(*this, target))) {
                // An answer of 0 means the search has run out and fallen back, so the loop has to
                // stop here or it would start again from the same place.
                const int next = FindAttachmentCandidate(1, target + 1, limit, &ligand);
                if (next == 0)
                    break;
                target = next;
            }
        if (target != -1 && attachIn.Erase(target))
            OrderTwoInToOne(attachIn);
        // A carbon group named without a locant never takes an acid's hydroxy hydrogen (on a
        // singly bonded end; a sulfoxide's doubly bonded sulfur is the centre itself): that
        // ester is named with a word of its own, and "diphenylphosphonic acid" names more groups
        // than its centre takes.
        if (target >= 0 && target < mol.GetNA() && (Element(*this, target) == 8 || Element(*this, target) == 16) &&
            Natch(target) == 1 && l >= 0 && l < ligand.NumAtoms() && Element(ligand, l) == 6 &&
            FindAcids().IsMem(Aatch(target, 0)) && BondOrder(FindBond(target, Aatch(target, 0))) == 1)
            throw ChemNameExceptionVerbose("Could not place the group on the acid: its centre has no room left", 1);
        // A halogen named without a locant on an acid centre with no room left takes the place
        // of one of its hydroxy groups ("chlorosulfuric acid" is HOSO2Cl, "dichlorophosphoric
        // acid" HOP(O)Cl2, "chlorocarbonic acid" ClC(O)OH): on the hydroxy oxygen it had made a
        // hypohalite ester.
        if (target >= 0 && target < mol.GetNA() && Element(*this, target) == 8 && Natch(target) == 1 &&
            ligand.NumAtoms() == 1 && l == 0 && u == 1 &&
            (Element(ligand, 0) == 9 || Element(ligand, 0) == 17 || Element(ligand, 0) == 35 ||
             Element(ligand, 0) == 53) &&
            Charge(*this, target) == 0 && FindAcids().IsMem(Aatch(target, 0)) &&
            BondOrder(FindBond(target, Aatch(target, 0))) == 1) {
            // The centre must be read before the oxygen is deleted. Atoms after the deleted one
            // move down by one: with the oxygen at 2, a centre at 3 becomes 2, while a centre at 1
            // stays 1.
            const int centre = Aatch(target, 0);
            DeleteAtom(target, false);
            target = centre > target ? centre - 1 : centre;
        }
        // A carbon or nitrogen group that needs a multiple bond, placed without a locant on a
        // chalcogen with no room left, would raise that atom past the bonds its name states
        // ("methylidenesulfanediyl" would make a four-bonded sulfur); an oxo or oxido group may.
        if (target >= 0 && target < mol.GetNA() && u >= 2 && room(target) < u &&
            (Element(*this, target) == 16 || Element(*this, target) == 34 || Element(*this, target) == 52) &&
            mol.GetAtom(target)->GetValenceOverride() == 0 && l >= 0 && l < ligand.NumAtoms() &&
            (Element(ligand, l) == 6 || Element(ligand, l) == 7))
            throw ChemNameExceptionVerbose("Could not place the group: the chalcogen would take more bonds than its "
                                           "name states",
                                           1);
        // An -ol suffix left on an atom outside the carbon group is accepted on an alkane,
        // alternating or branched root that contains carbon. On other parents the target is
        // withdrawn, which leads to the exception below.
        if (olLike && !IsGroup14(Element(*this, target))) {
            bool carbonRoot = false;
            for (int a = rootAtoms.NextMem(-1); a >= 0 && !carbonRoot; a = rootAtoms.NextMem(a))
                carbonRoot = Element(*this, a) == 6;
            if (!(type == kTypeRoot && (subtype == kSubAlkane || subtype == kSubAlthet || subtype == kSubBranchedalk) &&
                  carbonRoot))
                target = -1;
        }
    }
    if (target == -1)
        throw ChemNameExceptionVerbose("Could not identify locant '" + locant + "'", 2);
    MergeLigand(ligand, target, l, static_cast<short>(u), text, ligandIntoRoot, ligandIntoGroup, fromEnd);
}

void nomToken::MergeLigand(nomToken& ligand, const int& targetAtom, const int& ligandAtom, short bondOrder,
                           const std::string& text, bool ligandIntoRoot, bool ligandIntoGroup, bool fromEnd)
{
    // Target and order get local copies because the adjustments below may raise the order, while
    // the arguments describe the bond as it was asked for.
    int target = targetAtom;
    short order = bondOrder;
    auto room = [this](int a) { return FreeValences(a, false, false); };

    const int ligandElement = Element(ligand, 0);
    if (ligand.mol.GetNA() == 1 && Charge(ligand, 0) == -1 && IsChalcogen(ligandElement) && order == 1 && target >= 0 &&
        Charge(*this, target) == 0 && ligand.subtype != kSubReqcarbon) {
        const int e = Element(*this, target);
        const bool explicitValence = mol.GetAtom(target)->GetValenceOverride() != 0;
        // A negative chalcogen put on a phosphorus- or sulfur-like atom with no room becomes a
        // neutral, doubly bonded oxo group. The same is done if the valence was set explicitly and
        // the room is even; with odd room the anion keeps its charge and single bond.
        if ((e == 15 || e == 16 || e == 33 || e == 34 || e == 51 || e == 52 || e == 84) &&
            (room(target) == 0 || (room(target) % 2 == 0 && explicitValence))) {
            ligand.SetAtomCharge(0, 0, 0);
            order = 2;
            // The ligand's point must carry the new order too. MergeAttachOut drops the used point
            // by matching atom and order, and with the old order it would remain as an open end.
            if (ligand.attachOut.size() == 1 && ligand.attachOut.front().second == 1)
                ligand.attachOut.front().second = 2;
        } else if (e == 7 && TotalNumHydrogens(target) == 0 && !indicatedHydrogens.IsMem(target)) {
            // A nitrogen with no hydrogen to give takes the oxide as its fourth bond (an N-oxide);
            // one with a hydrogen gives it up ("piperidin-1-olate", "1-oxidopiperidine").
            SetAtomCharge(target, 1, 0);
            if (mol.GetAtom(target)->GetValenceOverride() == 6)
                SetAtomValence(target, 0);
        }
    } else if (!text.empty() && target >= 0 && Natch(target) == 1 && BondOrder(Batch(target, 0)) == 2) {
        // The named atom is at the end of a double bond and neither end has room, so the double
        // bond is moved to a neighbour with a hydrogen to give. For a group on the oxygen of
        // O=C-NH2 the bonds become O-C=N and the oxygen is free to bond. Acid centres are left as
        // they are.
        const int n = Aatch(target, 0);
        if (FreeValences(target, true, true) == 0 && FreeValences(n, true, true) == 0 && !FindAcids().IsMem(n)) {
            bool done = false;
            // Heteroatom neighbours are tried first, which prefers the imidate form; a carbon,
            // giving an enol, is accepted in the second pass.
            for (int pass = 0; pass < 2 && !done; ++pass)
                for (int i = 0; i < Natch(n) && !done; ++i) {
                    const int m = Aatch(n, i);
                    if (m == target || (pass == 0 && Element(*this, m) == 6))
                        continue;
                    const int bond = Batch(n, i);
                    // The neighbour must be joined by a single or aromatic bond, have a hydrogen
                    // to give, and bear no stereo, since a double bond there would destroy the
                    // stereocentre.
                    if ((BondOrder(bond) != 1 && BondOrder(bond) != 6) || FreeValences(m, true, true) <= 0 ||
                        HasAtomStereo(m))
                        continue;
                    attachIn.Erase(m);
                    SetBondOrder(Batch(target, 0), 1);
                    if (BondOrder(bond) != 6)
                        SetBondOrder(bond, 2);
                    done = true;
                }
        }
    }
    // A hydrogen ligand on atom 0, when the parent is negative or the hydrogen is a hydride, is a
    // matter of charge rather than substitution. It is therefore kept out of the ambiguity check
    // and both ring guards.
    const bool hydrogen = ligand.mol.GetNA() >= 1 && ligandElement == 1 && target == 0 &&
        (Charge(*this, 0) < 0 || Charge(ligand, 0) == -1);
    if (!hydrogen)
        CheckIfMergingAmbig(ligand, target, text, ligandIntoGroup);
    if (text.empty() || ligand.mol.GetNA() == 1)
        CheckNLocantStatus(ligand, text);
    CheckPLocantStatus(ligand);

    // A group on an aromatic nitrogen that has no hydrogen to give (a pyridine nitrogen) would
    // leave the ring without an alternating form, and kekulisation would then saturate some
    // other ring atom the name never named: refuse instead.
    const bool guardRing = !hydrogen && order == 1 && target >= 0 && target < mol.GetNA() &&
        Element(*this, target) == 7 && Charge(*this, target) == 0 && NumAttachedBondsOfType(target, 6) >= 2 &&
        !indicatedHydrogens.IsMem(target) && (!HasDelocBond(ligand) || HasKekuleForm(ligand.mol)) && HasKekuleForm(mol);
    // A carbon or nitrogen group doubly bonded onto an atom of an aromatic ring that names no
    // added hydrogen ("hydrazinylidenebenzene", "benzylidenebenzene") leaves the ring no
    // alternating form; kekulisation then saturated another ring atom. Oxo groups are left to the
    // quinone forms, which take their partner later.
    const int ligandAttach = ligandAtom >= 0 && ligandAtom < ligand.NumAtoms() ? Element(ligand, ligandAtom) : -1;
    // Both guards must be worked out before the molecules are joined. They require that parent and
    // ligand each had an alternating form beforehand, so that a failure after the bond can be put
    // down to the bond itself.
    const bool guardExocyclic = !hydrogen && order >= 2 && (ligandAttach == 6 || ligandAttach == 7) && target >= 0 &&
        target < mol.GetNA() && NumAttachedBondsOfType(target, 6) >= 2 && indicatedHydrogens.IsEmpty() &&
        !ligand.ringBondsSettleLater && (!HasDelocBond(ligand) || HasKekuleForm(ligand.mol)) && HasKekuleForm(mol);

    // The first index of the ligand's atoms in the joined molecule; it has to be read before the
    // merge.
    int offset = mol.GetNA();
    MergeMolecule(ligand);
    int a = target;
    int b = offset + ligandAtom;
    if (hydrogen) {
        // A hydride is made neutral and bonded. Otherwise, if atom 0 has fewer hydrogens than the
        // multiplier asks for, the hydrogen becomes a separate proton, and setting a and b to -1
        // leaves out the bond. In the remaining case it is bonded as it is.
        if (Charge(ligand, 0) == -1) {
            mol.GetAtom(b)->SetCharge(0);
            mol.Modified();
        } else if (TotalNumHydrogens(0) < ligand.multiplier) {
            mol.GetAtom(b)->SetCharge(1);
            mol.Modified();
            a = b = -1;
            // One proton whose number was not stated stands for as many as the charge needs: a
            // parent atom of charge -2 raises the multiplier from 1 to 2.
            if (Charge(*this, 0) < -1 && ligand.multiplier == 1 && !ligand.explicitMultiplier)
                ligand.multiplier = -Charge(*this, 0);
        }
    }
    if (target >= 0 && !text.empty() && !locants.count(text) && Element(*this, target) > 12 && room(target) > 0)
        AddLocant(text, target);
    std::string held = text;
    HoldAlphaBeta(held, target, b);
    MergeHeldStereo(ligand, offset);
    // A group's nitrogen locants ("n", "n'" of carbamimidoyl) named its own atoms while its words
    // were read. On a parent with a free nitrogen of its own that no locant names they would
    // shadow it ("N-methyl-4-carbamimidoylbenzamide" had put the methyl on the amidine).
    std::map<std::string, int32_t> shadowing;
    bool freeNitrogen = false;
    // The scan stops at offset, so the ligand's nitrogens, already in the molecule by now, are not
    // taken for the parent's own.
    for (int i = 0; i < offset && !freeNitrogen; ++i)
        freeNitrogen = Element(*this, i) == 7 && room(i) > 0;
    if (freeNitrogen)
        for (auto it = ligand.locants.begin(); it != ligand.locants.end();) {
            // Matches "n" followed by nothing but primes, such as "n" or "n''", and not numbered
            // ones such as "n2". A locant the parent already has is left in place, since it names
            // a parent atom already.
            const bool nitrogenLocant =
                !it->first.empty() && it->first[0] == 'n' && it->first.find_first_not_of('\'', 1) == std::string::npos;
            if (nitrogenLocant && !locants.count(it->first)) {
                shadowing.insert(*it);
                it = ligand.locants.erase(it);
            } else {
                ++it;
            }
        }
    MergeLocants(ligand, offset);
    // The withheld locants go back to the ligand, so its own map is complete again after the
    // merge.
    ligand.locants.insert(shadowing.begin(), shadowing.end());
    if (!text.empty()) {
        // The search runs on the ligand in its own numbering, hence the added offset. With exactly
        // one acid centre it is recorded relative to the place named: text "3" gives "acid-3" if
        // the target has no room left even before the bond is made; otherwise a target other than
        // carbon goes to MarkAcidLocants.
        const vrSet acids = ligand.FindAcids();
        if (acids.Count() == 1) {
            const int c = acids.NextMem(-1);
            if (target >= 0 && room(target) == 0)
                AddLocant("acid-" + text, offset + c);
            else if (Element(*this, target) != 6)
                MarkAcidLocants(target, offset + c);
        }
    }
    MergeAttachIn(ligand, offset, -1, 0, fromEnd);
    // The point used for this bond is left out by its atom and order, while the ligand's remaining
    // points become open ends of the joined token. The order passed must therefore be the adjusted
    // one.
    MergeAttachOut(ligand, offset, ligandAtom, order, fromEnd);
    for (int i = offset; i < mol.GetNA(); ++i) {
        if (ligandIntoRoot)
            rootAtoms.SetMem(i);
        if (ligandIntoGroup)
            functionalGroupAtoms.SetMem(i);
    }
    if (a >= 0 && b >= 0) {
        // Removing a hydrogen renumbers the atoms after it, so a, b and offset are passed by
        // address and must be read afresh afterwards. The bond is made after both calls for that
        // reason.
        RemoveExplicitHydrogenFromTetracoordinateStereocenter(a, &a, &b, 0, &offset);
        RemoveExplicitHydrogenFromTetracoordinateStereocenter(b, &a, &b, 0, &offset);
        CreateBond(a, b, order, false);
        // A group bonded on a link's atom ("chloro" on the two open ends of "sulfonyl") takes one
        // of its open ends: those the atom has no room left for are gone, or they would stay as
        // a radical on a full atom.
        if (a < offset) {
            int open = 0;
            for (const auto& point : attachOut)
                open += point.first == a ? point.second : 0;
            // With two open ends of order 1 on atom a and a free valence of 1 after the bond, open
            // is 2 and one point is erased, leaving 1. While open is above zero a point on a is
            // still in the list, so the lookup finds one.
            while (open > 0 && FreeValences(a, false, true) < open) {
                const auto point =
                    std::find_if(attachOut.begin(), attachOut.end(), [a](const auto& p) { return p.first == a; });
                open -= point->second;
                attachOut.erase(point);
            }
        }
        // The form can be tested only with the bond in place, so when this throws the ligand's
        // atoms are already part of this token.
        if (guardRing && !HasKekuleForm(mol))
            throw ChemNameExceptionVerbose("Aromatic nitrogen has no hydrogen to replace", 1);
        if (guardExocyclic && !HasKekuleForm(mol))
            throw ChemNameExceptionVerbose("An aromatic ring atom cannot take a double bond", 1);
        // Both positions are copied by value. The loop moves atom b as well, and a reference to
        // its position would change the shift for the atoms after it.
        const vrPoint3D from = mol.GetAtom(b)->GetPos();
        const vrPoint3D to = mol.GetAtom(a)->GetPos();
        // The ligand moves as a rigid whole, keeping its inner geometry, and its bonding atom ends
        // up exactly on the position of the parent's atom.
        for (int i = offset; i < mol.GetNA(); ++i) {
            vrPoint3D& p = mol.GetAtom(i)->GetPos();
            p.x += to.x - from.x;
            p.y += to.y - from.y;
            p.z += to.z - from.z;
        }
        mol.OnChangeCoords();
    }
}
