// Bond order changes, attach-in points, indicated hydrogen and the final clean-up of a token.
#include "ChemNameException.h"
#include "nomManager.h"
#include "nomToken.h"

#include "vrAtom.h"
#include "vrBond.h"
#include "vrRingInfo.h"

#include <algorithm>

namespace {

// Gives 0 for an index outside the molecule, so a caller can pass -1, or atom 0 of an empty token,
// without a range test of its own.
int CleanupElement(const nomToken& t, int atom)
{
    return atom >= 0 && atom < t.mol.GetNA() ? t.mol.GetAtom(atom)->GetElement() : 0;
}

// Element minus charge is the atomic number of the neutral atom with as many electrons: N+ gives 7
// - 1 = 6 and is judged like carbon by MaxAromBonds.
int Isoelectronic(const nomToken& t, int atom)
{
    return atom >= 0 && atom < t.mol.GetNA() ? t.mol.GetAtom(atom)->GetElement() - t.mol.GetAtom(atom)->GetCharge() : 0;
}

bool InCleanupList(const BondOrderMap& list, int atom)
{
    return std::any_of(list.begin(), list.end(), [atom](const auto& p) { return p.first == atom; });
}

// Atoms at the ends of a path shared by two rings that share more than one bond.
vrSet Bridgeheads(const nomToken& t)
{
    vrSet heads;
    const vrRingInfo* rings = t.mol.GetNA() ? t.mol.GetRingInfo(0) : nullptr;
    for (int r = 0; rings && r < rings->GetNumRings(); ++r)
        for (int s = r + 1; s < rings->GetNumRings(); ++s) {
            // Rings fused at one edge, as in naphthalene, share a single bond and are passed over.
            // The two five-membered rings of norbornane share the bonds 1-7 and 7-4: atoms 1 and 4
            // are switched on once, 7 is switched on and off again, which leaves {1, 4}.
            const vrSet shared = rings->GetRing(r).bonds & rings->GetRing(s).bonds;
            if (shared.Count() < 2)
                continue;
            vrSet atoms;
            for (int b = shared.NextMem(-1); b >= 0; b = shared.NextMem(b)) {
                for (int a : {t.mol.GetBond(b)->GetAtom1(), t.mol.GetBond(b)->GetAtom2()})
                    atoms.SetMem(a, !atoms.IsMem(a));  // ends appear once, inner atoms twice
            }
            heads = heads | atoms;
        }
    return heads;
}

}  // namespace

// ---- Bond order changes

int nomToken::FindBondChangeCandidate(const int& order, int start)
{
    if (mol.GetNA() == 0)
        return 0;
    const vrSet heads = Bridgeheads(*this);
    // With single bonds alone the order sum equals the neighbour count: three neighbours with a
    // sum of 3 pass, a sum of 4 shows a multiple bond.
    auto singleOnly = [this](int a) { return SumOfBondOrdersToAtom(a) == Natch(a); };
    // Four sweeps run from strictest to loosest. Round 0 keeps out bridgeheads, where a double
    // bond is strained, and in each round strict first demands single bonds throughout at both
    // ends. An atom beside a multiple bond therefore wins over a bridgehead.
    for (int round = 0; round < 2; ++round)
        for (int strict = 1; strict >= 0; --strict)
            for (int j = std::max(start, 0); j < mol.GetNA(); ++j) {
                // order counts the extra valences needed at each end: ChangeBondOrder passes value
                // - 1, so a double bond asks for 1 and a triple bond for 2.
                if (!rootAtoms.IsMem(j) || (strict && !singleOnly(j)) || FreeValences(j, false, false) < order ||
                    (round == 0 && heads.IsMem(j)))
                    continue;
                for (int i = 0; i < Natch(j); ++i) {
                    const int k = Aatch(j, i);
                    if (!rootAtoms.IsMem(k) || (strict && !singleOnly(k)) || BondOrder(Batch(j, i)) != 1 ||
                        FreeValences(k, false, false) < order || (round == 0 && heads.IsMem(k)))
                        continue;
                    return j;
                }
            }
    return -1;
}

// The ends a and b come from the locants if there are any, else from a stereo descriptor or a
// candidate search. Each throw written here comes before the bond is touched.
void nomToken::ChangeBondOrder(nomToken& bondChange, const std::string& locantA, const std::string& locantB)
{
    const bool oline = bondChange.subtype == kSubOline;
    const bool monoRing = IsSimpleMonoelementalRing(false);
    std::string text = locantA;
    int a = -1;
    int b = -1;
    auto resolve = [this](const std::string& locant) {
        const int atom = LocantToAtomNum(locant, false, false, nullptr);
        return atom != -1 ? atom : LocantToAtomNum(locant, true, true, nullptr);
    };
    if (!locantA.empty()) {
        a = resolve(locantA);
        // One locant is enough: for "2" alone QuoteNextAtom supplies the partner, normally the
        // atom of "3".
        b = !locantB.empty() ? resolve(locantB) : QuoteNextAtom(locantA);
        if (b == -1 && locantB.empty())
            throw ChemNameExceptionVerbose("Could not identify locant '" + locantA + "'", 2);
    } else {
        const std::string noCandidate = "Could not find a bond to change order '" + name + "-" + bondChange.name;
        if (oline) {
            const vrRingInfo* rings = mol.GetNA() ? mol.GetRingInfo(0) : nullptr;
            // In a lone five-membered ring the search begins at locant 2, and the atom of that
            // locant is kept even when the search finds nothing.
            if (rings && rings->GetNumRings() == 1 && rings->GetRing(0).Size() == 5) {
                const int two = LocantToAtomNum("2", false, false, nullptr);
                a = two == -1 ? -1 : FindBondChangeCandidate(1, two);
                if (a == -1)
                    a = two;
                if (a == -1)
                    throw ChemNameExceptionVerbose(noCandidate, 2);
            } else {
                a = std::max(FindBondChangeCandidate(1, 0), 0);
            }
        } else {
            StereoObj* descriptor = nullptr;
            // A stereo descriptor with a locant also tells where the multiple bond starts. The
            // first unused one of kind 6 or 7 whose atom qualifies decides, and it is marked used
            // so that it does not place a second bond.
            if (!monoRing && owner)
                for (StereoObj& s : owner->stereo) {
                    if (s.used || s.locant.empty() || (s.kind != 6 && s.kind != 7))
                        continue;
                    const int atom = LocantToAtomNum(s.locant, false, false, nullptr);
                    if (atom != -1 && FindBondChangeCandidate(bondChange.value - 1, atom) == atom) {
                        descriptor = &s;
                        a = atom;
                        break;
                    }
                }
            if (descriptor) {
                text = descriptor->descriptor;
                descriptor->used = true;
            } else {
                a = FindBondChangeCandidate(bondChange.value - 1, 0);
                if (a == -1)
                    throw ChemNameExceptionVerbose(noCandidate, 2);
            }
        }
        // The partner is the first neighbour with a higher number and a hydrogen to give up: for
        // atom 1 of the chain 0-1-2 it is 2, not 0. Failing that, the last neighbour is used
        // whatever its number.
        for (int i = 0; i < Natch(a) && b == -1; ++i) {
            const int n = Aatch(a, i);
            if (n > a && NumImplicitHydrogens(n) > 0)
                b = n;
        }
        if (b == -1 && Natch(a) > 0)
            b = Aatch(a, Natch(a) - 1);
    }
    if (!monoRing)
        CheckIfMergingAmbig(bondChange, a, text, false);
    const int bond = FindBond(a, b);
    if (bond < 0)
        throw ChemNameExceptionVerbose("Could not identify bond '" + locantA + "'", 2);
    const int oldOrder = BondOrder(bond);
    const int newOrder = oline ? 6 : bondChange.value;
    mol.GetBond(bond)->SetCode(newOrder);
    mol.Modified();
    if (newOrder >= 2) {
        // An atom in a multiple bond is no longer a tetrahedral centre, so its old stereo mark
        // goes.
        SetAtomStereo(a, vrStereoCodesNG::NoValue);
        SetAtomStereo(b, vrStereoCodesNG::NoValue);
        if ((newOrder == 2 || newOrder == 3) && newOrder > oldOrder)
            for (int* end : {&a, &b}) {
                // A carbon with four single bonds, one of them raised to a double bond, reaches 5,
                // so an explicit hydrogen has to make way.
                if (SumOfBondOrdersToAtom(*end) <= 4)
                    continue;
                DeleteBareHydrogenOf(*end, -1, a, b);
            }
        // The bond is looked up by its ends again because removing a hydrogen may have changed the
        // numbering.
        if (newOrder == 2)
            SetBondStereo(FindBond(a, b), vrStereoCodesNG::Unspecified);
    }
    mol.Modified();
    tildeMark = false;
    equalsMark = false;
    aneMark = true;
}

// ---- Attach-in points

void nomToken::CreateAttachIn(int atom, int order, bool atFront)
{
    // A given atom is taken as it is. With -1 the method chooses, trying ever weaker grounds until
    // one yields a candidate: free valences first, atom 0 as the last resort.
    if (atom != -1) {
        attachIn.AddAttachment(atom, static_cast<short>(order), atFront);
        return;
    }
    if (type == kTypeRoot && subtype == kSubAlkane) {
        const int omega = LocantToAtomNum("omega", false, false, nullptr);
        if (omega != -1 && FreeValences(omega, false, false) > 0) {
            attachIn.AddAttachment(omega, 1, false);
            return;
        }
    }
    if (mol.GetNA() == 1) {
        attachIn.AddAttachment(0, 1, false);
        return;
    }
    const int count = mol.GetNA();
    auto isRoot = [this](int a) { return rootAtoms.IsMem(a); };
    vrSet candidates;
    int firstFree = -1;
    for (int a = 0; a < count && firstFree < 0; ++a)
        if (isRoot(a) && FreeValences(a, false, false) > 0)
            firstFree = a;
    if (firstFree >= 0) {
        // For these kinds, if every atom is a root atom and nothing is attached outwards, the
        // lowest free atom is the sole candidate.
        const bool allRoot = rootAtoms.Count() >= count;
        if (allRoot && attachOut.empty() &&
            (type == kTypeNucleotide || subtype == kSubNucleotide || subtype == kSubSteroid || subtype == kSubNatural ||
             subtype == kSubMonofunc))
            candidates.SetMem(firstFree);
        else
            TotalFreeValences(false, &candidates, 1);
    }
    // No valence is free, so the first carbon with an indicated hydrogen gives it up: clearing the
    // mark opens that position.
    if (candidates.IsEmpty())
        for (int a = 0; a < count; ++a)
            if (isRoot(a) && CleanupElement(*this, a) == 6 && NumAttachedBondsOfType(a, 6) >= 1 && Natch(a) <= 3 &&
                indicatedHydrogens.IsMem(a)) {
                indicatedHydrogens.SetMem(a, false);
                candidates.SetMem(a);
                break;
            }
    if (candidates.IsEmpty())
        for (int a = 0; a < count; ++a) {
            // With a limit of 3, an atom with two neighbours and a bond sum of 4 passes, while a
            // third neighbour rules it out.
            const int limit = MaxAromBonds(Isoelectronic(*this, a));
            if (isRoot(a) && NumAttachedBondsOfType(a, 6) >= 1 && NumAttachedBondsOfType(a, 2) >= 1 &&
                Natch(a) < limit && SumOfBondOrdersToAtom(a) <= limit + 1 && !InCleanupList(attachIn, a))
                candidates.SetMem(a);
        }
    for (int pass = 0; pass < 2 && candidates.IsEmpty(); ++pass)
        for (int a = 0; a < count; ++a) {
            const int e = CleanupElement(*this, a);
            // Nitrogen has a pass of its own, so phosphorus, arsenic, antimony and bismuth count
            // only when no nitrogen fits.
            const bool kind = pass == 0 ? e == 7 : (e == 7 || e == 15 || e == 33 || e == 51 || e == 83);
            if (isRoot(a) && kind && mol.GetAtom(a)->GetCharge() == 0 && Natch(a) == 2 &&
                NumAttachedBondsOfType(a, 6) == 2 && !InCleanupList(attachIn, a))
                candidates.SetMem(a);
        }
    if (candidates.IsEmpty()) {
        const int e = CleanupElement(*this, 0);
        // These are the atomic numbers of the d-block metals, lanthanides and actinides. They bind
        // more ligands than a plain valence count allows, so a full one is not flagged as an
        // arbitrary choice.
        const bool transition =
            (e >= 21 && e <= 30) || (e >= 39 && e <= 48) || (e >= 57 && e <= 80) || (e >= 89 && e <= 112);
        if (!transition && SumOfBondOrdersToAtom(0) >= MaxValence(0, 0) && TotalNumHydrogens(0) == 0) {
            bool hydrogenNeighbour = false;
            for (int i = 0; i < Natch(0); ++i)
                hydrogenNeighbour = hydrogenNeighbour || CleanupElement(*this, Aatch(0, i)) == 1;
            if (!hydrogenNeighbour)
                arbitraryChoice = true;
        }
        attachIn.AddAttachment(0, static_cast<short>(order), atFront);
        return;
    }
    // The first candidate wins. If the candidates are not equivalent, another pick would give a
    // different structure, which arbitraryChoice records.
    attachIn.AddAttachment(candidates.NextMem(-1), static_cast<short>(order), atFront);
    if (!AtomsAreEquivalent(candidates, 0, 1))
        arbitraryChoice = true;
}

namespace {

void AtomBecomesAttachPoints(nomToken& t, int atom, bool atFront, bool out)
{
    if (atom < 0 || atom >= t.mol.GetNA())
        throw ChemNameExceptionVerbose("Could not identify atom", 2);
    if (t.Natch(atom) > 0) {
        const int first = t.Aatch(atom, 0);
        // Locants of the vanishing atom move to its first neighbour so that they still find a
        // position. Those starting with n, o or s name a heteroatom and would be wrong there.
        for (auto& [text, a] : t.locants)
            if (a == atom && !(text.size() && (text[0] == 'n' || text[0] == 'o' || text[0] == 's')))
                a = first;
    }
    std::vector<int> neighbours;
    for (int i = 0; i < t.Natch(atom); ++i)
        neighbours.push_back(t.Aatch(atom, i));
    for (int n : neighbours) {
        if (out)
            t.CreateAttachOut(n, true, atFront);
        else
            t.CreateAttachIn(n, 1, atFront);
    }
    // Deletion comes last because the numbers in neighbours were read with the atom still in
    // place.
    t.DeleteAtom(atom, false);
}

}  // namespace

void nomToken::AtomBecomesAttachIn(int atom, bool atFront) { AtomBecomesAttachPoints(*this, atom, atFront, false); }

void nomToken::AtomBecomesAttachOut(int atom, bool atFront) { AtomBecomesAttachPoints(*this, atom, atFront, true); }

// ---- Indicated hydrogen

int nomToken::FindHydroCandidate(int lowest, int highest) const
{
    const int last = mol.GetNA() - 1;
    if (highest == -1 || highest >= last)
        highest = last;
    for (int pass = 0; pass < 2; ++pass)
        for (int a = std::max(lowest, 0); a <= highest; ++a) {
            if (!rootAtoms.IsMem(a) || NumAttachedBondsOfType(a, 6) == 0 || indicatedHydrogens.IsMem(a))
                continue;
            // The first pass avoids atoms with a double bond or an outgoing double attachment; the
            // second admits them when nothing else was found.
            if (pass == 0) {
                if (NumAttachedBondsOfType(a, 2) > 0)
                    continue;
                if (std::any_of(attachOut.begin(), attachOut.end(),
                                [a](const auto& p) { return p.first == a && p.second == 2; }))
                    continue;
            }
            const int iso = Isoelectronic(*this, a);
            // The zero limit makes sulfur and its heavier relatives fail with two neighbours,
            // since 0 + 1 >= 2 is false.
            const int limit = (iso == 16 || iso == 34 || iso == 52 || iso == 84) ? 0 : MaxAromBonds(iso);
            int n = Natch(a);
            for (const auto& p : attachOut)
                if (p.first == a)
                    n += limit < 4 ? 2 : 1;
            // With a limit of 3 and two code 6 bonds, two neighbours and one outgoing attachment
            // give 3 + 1 >= 4, which passes; a third neighbour makes it 5 and fails.
            const int arom = NumAttachedBondsOfType(a, 6);
            if (limit + (arom < 3 ? 1 : 0) >= n)
                return a;
        }
    return -1;
}

bool nomToken::AttachAromHydro(const nomToken* locant)
{
    if (locant) {
        int atom = LocantToAtomNum(locant->name + "hydro", true, true, nullptr);
        if (atom == -1)
            atom = LocantToAtomNum(locant->name, true, true, nullptr);
        if (atom == -1)
            throw ChemNameExceptionVerbose("Could not locate aromatic atom", 2);
        // An atom that fails this test stays unmarked, but the call still succeeds and the name is
        // extended: locant "1" puts "(1H)-" in front.
        if (SumOfBondOrdersToAtom(atom) <= 5 && NumAttachedBondsOfType(atom, 2) == 0 &&
            !(IsLikeSulfur(atom) && Natch(atom) == 2))
            indicatedHydrogens.SetMem(atom);
        name = "(" + locant->name + "H)-" + name;
        return true;
    }
    const int atom = FindHydroCandidate(0, -1);
    if (atom == -1)
        throw ChemNameExceptionVerbose("Could not locate aromatic atom", 2);
    if (ambiguous)
        arbitraryChoice = true;
    indicatedHydrogens.SetMem(atom);
    return true;
}

// ---- Clean-up

void nomToken::CleanMol(bool steroidWedges, bool polygonsOnly)
{
    if (mol.GetNA() < 2)
        return;
    auto at = [this](const char* locant) { return LocantToAtomNum(locant, false, false, nullptr); };
    // The layout has to run first, because the wedge code below reads and moves atom positions. A
    // locant the token lacks goes in as -1.
    InvokeSdg(mol, at("a-t"), at("a-b"), at("a-l"), at("a-r"), polygonsOnly);
    if (!steroidWedges || subtype != kSubSteroid)
        return;
    static const std::pair<const char*, bool> kJunctions[] = {
        {"10", true}, {"9", false}, {"8", true}, {"14", false}, {"13", true}};
    for (const auto& [locant, upward] : kJunctions) {
        const int atom = at(locant);
        // A junction belongs to two rings, so an atom whose ring has been opened gets no wedge.
        if (atom < 0 || NumRingsOfAtom(atom) != 2)
            continue;
        // An unspecified centre is drawn as a down position.
        const bool up = upward && mol.GetAtom(atom)->GetFlags().GetStereoNG() != vrStereoCodesNG::Unspecified;
        const int code = up ? 1 : 2;
        bool hydrogenNeighbour = false;
        for (int i = 0; i < Natch(atom); ++i)
            hydrogenNeighbour = hydrogenNeighbour || CleanupElement(*this, Aatch(atom, i)) == 1;
        // Three neighbours and a sum of 3 mean an implicit hydrogen. It is made explicit so that
        // the up or down code has a bond to sit on.
        if (Natch(atom) >= 3 && SumOfBondOrdersToAtom(atom) <= 3 && !hydrogenNeighbour) {
            const vrPoint3D& p = mol.GetAtom(atom)->GetPos();
            const int h = mol.AddAtom(vrMolecule::MakeAtom(1, p.x, p.y, p.z));
            mol.Modified();
            CreateBond(atom, h, 1, false);
            mol.GetBond(FindBond(atom, h))->SetGStereo(code);
        } else if (Natch(atom) == 4 && SumOfBondOrdersToAtom(atom) == 4) {
            const vrRingInfo* rings = mol.GetRingInfo(0);
            int ringBonds = 0;
            int free = -1;
            for (int i = 0; i < 4; ++i) {
                const int bond = Batch(atom, i);
                if (rings && rings->RingBonds().IsMem(bond))
                    ++ringBonds;
                else if (free < 0)
                    free = bond;
            }
            // Three ring bonds leave one bond pointing outwards, such as that of a methyl group at
            // 13. A code already set on it is kept.
            if (ringBonds == 3 && free >= 0 && mol.GetBond(free)->GetGStereo() == 0)
                mol.GetBond(free)->SetGStereo(code);
        }
        // The first end atom goes straight above or below the junction: with the junction at y =
        // 2.0 it lands at 3.4 or 0.6.
        for (int i = 0; i < Natch(atom); ++i) {
            const int n = Aatch(atom, i);
            if (Natch(n) != 1)
                continue;
            const vrPoint3D& p = mol.GetAtom(atom)->GetPos();
            mol.GetAtom(n)->SetPos(vrPoint3D{p.x, p.y + (up ? 1.4 : -1.4), mol.GetAtom(n)->GetPos().z});
            mol.OnChangeCoords();
            break;
        }
    }
}
