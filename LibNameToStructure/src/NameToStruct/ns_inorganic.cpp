// Inorganic names: complex anions ("hexacyanoferrate(III)"), -ic and -ous element names
// ("ferric", "cuprous"), element oxychlorides, metal carbonyls and -ido ligands.
#include "ChemNameException.h"
#include "nomLexicon.h"
#include "nomToken.h"
#include "qkPeriodicTable.h"
#include "qkStringUtils.h"

#include <algorithm>
#include <string>

namespace {

// An index outside the molecule gives 0, which is no element's atomic number, so callers can
// compare the result directly without checking the index first.
int InorganicElementOf(const nomToken& t, int atom)
{
    return atom >= 0 && atom < t.NumAtoms() ? t.mol.GetAtom(atom)->GetElement() : 0;
}

// An index outside the molecule also reads as 0, so a result of 0 does not prove that the atom
// exists.
int ChargeOf(const nomToken& t, int atom)
{
    return atom >= 0 && atom < t.NumAtoms() ? t.mol.GetAtom(atom)->GetCharge() : 0;
}

// Atomic numbers of O, S, Se, Te and Po.
bool IsChalcogen(int e) { return e == 8 || e == 16 || e == 34 || e == 52 || e == 84; }

// Accepts null, so it can be called on a prev link at the head of the list. After a true result
// the callers read n->value as a count.
bool IsInorganicPlainMultiplier(const LigandNode* n)
{
    return n && n->type == kTypePrefix && n->subtype != kSubPermult && n->subtype != kSubRingmult;
}

bool IsCentralAtomCandidate(const LigandNode* n)
{
    return n && (n->type == kTypeReplacement || n->type == kTypeLoveracid || n->IsElement());
}

// The largest charge of an oxo-acid anion of the element (sulfate 2, phosphate 3 ...).
int OxoAcidMaxAnion(int element)
{
    // An element not listed gives 0, so in BuildOrganometallicAnions a stem of that element, with
    // no Roman numeral, stops being read as an oxo acid as soon as one ligand valence is counted.
    switch (element) {
    case 5:
    case 15:
    case 33:
        return 3;
    case 6:
    case 16:
    case 34:
    case 52:
        return 2;
    case 14:
        return 4;
    case 7:
    case 17:
    case 35:
    case 53:
        return 1;
    default:
        return 0;
    }
}

// Signs and spaces fail too, so text that passes can go to qkStrToInt as a plain number. Empty
// text is refused separately because the loop would otherwise accept it.
bool IsIntegerText(const std::string& s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Adds a new atom of the element bonded to the atom with the order; its index.
int AddTerminal(nomToken& t, int atom, int element, short order)
{
    const int x = t.mol.AddAtom(vrMolecule::MakeAtom(element, 0.0, 0.0, 0.0));
    // The new atom is also entered in rootAtoms, so it counts as part of the root and not just as
    // an atom of the molecule.
    t.rootAtoms.SetMem(x);
    t.CreateBond(atom, x, order, false);
    return x;
}

}  // namespace

// Takes pairs of a central atom b and the ending n after it. An -ic or -ous ending fixes the
// element's valence and folds the ending into its name; an anion ending needs counted ligands and
// gives the atom the negative charge they leave. In both cases the ending node is deleted and b
// becomes an ordinary root. AttachOxychlorides later depends on the value left in b.
void Segment::BuildOrganometallicAnions()
{
    // The body reassigns b from ReplaceWithNextLexName, so the step tests it for null before
    // following next.
    for (LigandNode* b = first; b; b = b ? b->next : nullptr) {
        LigandNode* n = b->next;
        bool admitted = false;
        if (IsCentralAtomCandidate(b) && n) {
            if (n->type == kTypeOrganometallicanion) {
                admitted = true;
            } else if (n->type == kTypeAcid && (n->subtype == kSubIc || n->subtype == kSubOus)) {
                const LigandNode* p = b->prev;
                const int pOut = p && !p->attachOut.empty() ? p->attachOut.front().first : 0;
                // An -ic or -ous ending is accepted on either of two grounds. The first is a
                // preceding group with at least two bonds to give from a chalcogen atom, not
                // itself preceded by an unknown or ordinal node.
                const bool ligandOxide = p && p->IsRootLike() && p->TotalAttachOut() >= 2 &&
                    !(p->prev && p->prev->IsUnknownOrOrdinal()) && IsChalcogen(InorganicElementOf(*p, pOut));
                // The second ground is an element with a known -ic valence followed by another
                // word. A following acid word or anhydride rules this ground out, so plain
                // oxo-acid names stay with their acid reading.
                const bool icElement = b->HasAtoms() && b->IcValence(0) >= 1 && n->next &&
                    n->next->type != kTypePart2acid && n->next->subtype != kSubAnhydride;
                if (!ligandOxide && !icElement)
                    continue;
                admitted = true;
            }
        }
        if (!admitted) {
            // With no usable pair here, an anion ending or a Roman numeral that has a root after
            // it was probably misread, so it moves on to its next lexicon reading. Amino-acid
            // endings are left alone.
            if (b->type == kTypeOrganometallicanion && b->subtype != kSubAminoacid)
                b = ReplaceWithNextLexName(b);
            else if (b->type == kTypeRoman && FindNextRoot(b, false, false))
                b = ReplaceWithNextLexName(b);
            continue;
        }

        // An acid stem qualifies only if a later reading of the same text is an element. The
        // lookup here just peeks: b itself is not replaced yet.
        if (b->type == kTypeLoveracid) {
            const nomToken* reading = lexicon ? lexicon->LookForNextLigand(b) : nullptr;
            while (reading && reading->type == kTypeDeriveracid)
                reading = lexicon->LookForNextLigand(reading);
            if (!reading)
                continue;
            const bool element = reading->type == kTypeReplacement || reading->IsMetal() ||
                (reading->type == kTypeRoot && reading->subtype == kSubNonmetal);
            // A carbon reading or a non-element means the stem is no central atom, so it is the
            // ending n that changes its reading while b keeps its own.
            if ((reading->HasAtoms() && reading->mol.GetAtom(0)->GetElement() == 6) || !element) {
                ReplaceWithNextLexName(n);
                continue;
            }
        }

        // The counts drive all the arithmetic below: groups becomes the number of attachment
        // points, valences the bonds the ligands use, and charges a correction to the central
        // atom's charge.
        int groups = 0;
        int valences = 0;
        int charges = 0;
        CountPrevRoots(b, groups, valences, &charges, false, nullptr, true);

        // Hydrogen ligands of a large complex ("hexachloroplatinic" with hydrogens) are its
        // counter-cations.
        LigandNode* in = FindPrevRootOrInfix(b);
        // A group with no bond to give still counts as a ligand if a -yl or -ylene node stands
        // between it and the central atom; otherwise the hydrogen search is skipped.
        if (in && !in->HasAttachOut()) {
            bool joined = false;
            for (LigandNode* x = in->next; x && x != b; x = x->next)
                joined = joined || (x->type == kTypeSuffix && x->subtype == kSubYl) ||
                    (x->type == kTypeYlene && x->subtype == kSubYlene);
            if (!joined)
                in = nullptr;
        }
        if (groups >= 5 && in) {
            // Walks backwards through the ligands until groups of them are covered or a hydrogen
            // is found. The first hydrogen node ends the search, so at most one node is converted.
            for (int s = 0; s < groups && in;) {
                if (in->NumAtoms() == 1 && InorganicElementOf(*in, 0) == 1 && ChargeOf(*in, 0) == 0 &&
                    in->TotalAttachOut() == 1) {
                    in->AttachOutToCation();
                    int d = 1;
                    // The prefix counts only when the hydrogen has no multiplier of its own, which
                    // avoids applying the number twice.
                    const bool counted =
                        in->multiplier == 1 && !in->explicitMultiplier && IsInorganicPlainMultiplier(in->prev);
                    if (counted)
                        d = in->prev->value;
                    // The hydrogens no longer bond to the centre. With eight groups of which two
                    // are hydrogen, d is 2 and both groups and valences drop from 8 to 6.
                    groups -= d;
                    valences -= d;
                    if (!(in->next && in->next->delimBefore == ' '))
                        charges += d;
                    b->explicitMultiplier = true;
                    if (in->multiplier == 1 && !IsInorganicPlainMultiplier(in->prev) && b->prev &&
                        b->prev->TotalAttachOut() >= 2)
                        in->explicitMultiplier = true;
                    LigandNode* after = n->next;
                    // A Roman numeral or bracketed number already present states the charge, so
                    // none is added. Otherwise d is inserted as such a number, and the integer
                    // branch below reads it as the anion's charge: 2 gives -2 when charges is 0.
                    if (!(after &&
                          (after->type == kTypeRoman ||
                           (IsIntegerText(after->name) && after->subtype == kSubClosed)))) {
                        auto* number = new LigandNode(std::to_string(d), kTypeUnknown, kSubClosed);
                        InsertNodeAfter(number, n);
                    }
                    break;
                }
                // A prefix multiplies the node's own count, and the search resumes before the
                // prefix so that it is not taken for a ligand.
                int step = in->multiplier;
                LigandNode* from = in;
                if (IsInorganicPlainMultiplier(in->prev)) {
                    step *= in->prev->value;
                    from = in->prev;
                }
                s += step;
                in = FindPrevRootOrInfix(from);
            }
        }

        if (n->type == kTypeAcid) {
            // The element named by its -ic or -ous state.
            if (b->type == kTypeLoveracid)
                b = ReplaceWithNextLexName(b);
            if (!b->HasAtoms())
                continue;
            // A valence of 0 means the element has no such state on record, and the maximum
            // valence stands in for it.
            int v = n->subtype == kSubIc ? b->IcValence(0) : b->OusValence(0);
            if (v == 0)
                v = b->MaxValence(0, 0);
            b->value = v;
            b->SetAtomValence(0, 0);
            // With valence 3 and no ligands the charge is +3. With valence 4 and six single-bond
            // ligands it is 4 - 6 = -2.
            b->SetAtomCharge(0, v - valences - charges, 0);
            b->name += n->name;
            LigandNode* acidWord = n->next;
            if (n->subtype == kSubIc && acidWord && acidWord->type == kTypePart2acid) {
                b->name += " " + acidWord->name;
                DeleteNode(acidWord, true);
                // An acid must be neutral, so one separate H+ is added per negative charge: -2
                // gives two protons. A charge of zero or above adds none.
                for (int c = ChargeOf(*b, 0); c < 0; ++c) {
                    const int h = b->mol.AddAtom(vrMolecule::MakeAtom(1, 0.0, 0.0, 0.0));
                    b->SetAtomCharge(h, 1, 0);
                }
            }
            DeleteNode(n, true);
            // A numeral that merely repeats the state is absorbed into the name. The value becomes
            // -1, which AttachOxychlorides treats as not stated; a numeral that disagrees stays in
            // the list.
            if (b->next && b->next->type == kTypeRoman && b->next->value == b->value) {
                b->name += "(" + b->next->name + ")";
                DeleteNode(b->next, true);
                b->value = -1;
            }
            b->type = kTypeRoot;
            // A replacement stem ("stann" of "stannous") is the element now, as "plumb" is.
            if (b->subtype == kSubReplacement)
                b->subtype = qk::qkPeriodicTable::IsMetal(InorganicElementOf(*b, 0)) ? kSubMetal : kSubNonmetal;
            MaybeMergeIsotope(b, nullptr, false);
            continue;
        }

        if (groups == 0)
            continue;

        // A complex anion: the element carries the charge the ligands leave it.
        if (b->type == kTypeLoveracid) {
            // The stem stays an oxo acid while the ligands use no more valences than its anion has
            // charges. Phosphorus has a limit of 3, so three valences keep the acid reading and
            // six make it a complex centre.
            const int h =
                n->next && n->next->type == kTypeRoman ? n->next->value : OxoAcidMaxAnion(InorganicElementOf(*b, 0));
            if (valences <= h) {
                MaybeMergeIsotope(b, nullptr, false);
                continue;
            }
        }
        while (b->type == kTypeLoveracid || b->type == kTypeDeriveracid)
            b = ReplaceWithNextLexName(b);
        if (!b->HasAtoms())
            continue;
        b->tildeMark = false;
        b->name += n->name;
        DeleteNode(n, true);
        LigandNode* f = b->next;
        if (f && f->type == kTypeRoman) {
            b->name += "(" + f->name + ")";
            // The numeral is the oxidation state: III with six single-bond ligands gives 3 - 6 =
            // -3. The charges count plays no part in this branch.
            int c = f->value - valences;
            b->SetAtomCharge(0, c, 0);
            // The result has to be an anion, so the charge falls in steps of two, keeping its
            // parity, until it is negative: 2 goes to 0 and then to -2.
            while (c >= 0) {
                c -= 2;
                b->SetAtomCharge(0, c, 0);
            }
            if (b->FreeValences(0) < valences && !qk::qkPeriodicTable::IsMetal(InorganicElementOf(*b, 0)))
                b->SetAtomValence(0, valences + 1);
            DeleteNode(f, true);
        } else if (f && IsIntegerText(f->name) && f->subtype == kSubClosed) {
            b->name += "(" + f->name + "-)";
            // Here the number is the size of the negative charge itself, not an oxidation state,
            // so 4 with charges at 0 gives -4.
            b->SetAtomCharge(0, -(qk::qkStrToInt(f->name.c_str()) + charges), 0);
            DeleteNode(f, true);
        } else {
            // The charge is cleared first so that MaxValence is asked about the neutral atom. A
            // maximum of 5 with six valences used then gives -1.
            b->SetAtomCharge(0, 0, 0);
            int c = b->MaxValence(0, 0) - valences - charges;
            b->SetAtomCharge(0, c, 0);
            while (c >= 0) {
                c -= 2;
                b->SetAtomCharge(0, c, 0);
            }
            b->SetAtomValence(0, 0);
        }
        // One attachment point per remaining ligand, which is why converted hydrogens had to be
        // taken off groups beforehand.
        for (int k = 0; k < groups; ++k)
            b->CreateAttachIn(0, 1, false);
        // Atomic number minus charge is the electron count, so this finds centres isoelectronic
        // with P, As, Sb or Bi. Silicon at -1 gives 14 + 1 = 15 and, with five valences used, gets
        // the same setting as phosphorus.
        const int iso = InorganicElementOf(*b, 0) - ChargeOf(*b, 0);
        if (valences == 5 && (iso == 15 || iso == 33 || iso == 51 || iso == 83))
            b->SetAtomValence(0, 6);
        b->type = kTypeRoot;
        b->subtype = qk::qkPeriodicTable::IsMetal(InorganicElementOf(*b, 0)) ? kSubMetal : kSubNonmetal;
        MaybeMergeIsotope(b, nullptr, false);
    }
}

// Joins an oxychloride word to the element before it. The element's valence v decides between a
// covalent molecule, built on the element's own atom, and a salt with hypohalite counterions. An
// -ic or -ous ending between the two is folded into the element first.
void Segment::AttachOxychlorides()
{
    for (LigandNode* x = first; x; x = x->next) {
        if (x->type != kTypeOxychloride || !x->prev)
            continue;
        LigandNode* p = x->prev;
        if (p->type == kTypeAcid && (p->subtype == kSubIc || p->subtype == kSubOus) && p->prev &&
            p->prev->IsRootLike()) {
            LigandNode* e = p->prev;
            int v = p->subtype == kSubIc ? e->IcValence(0) : e->OusValence(0);
            if (v == 0) {
                // With no state on record the existing bonds serve as the valence, and -ous lies
                // two below it: 5 becomes 3.
                v = e->SumOfBondOrdersToAtom(0);
                if (p->subtype == kSubOus && v > 2)
                    v -= 2;
            }
            if (e->type == kTypeLoveracid)
                e = ReplaceWithNextLexName(e);
            if (e->IsRootLike()) {
                e->SetAtomValence(0, v + 1);
                e->name += p->name;
                DeleteNode(p, true);
            }
        }
        LigandNode* e = x->prev;
        if (!e || !e->IsRootLike())
            continue;
        // The bonds are built on atom 0 of a lone element and need both ends of the word; anything
        // else sends the word to its next reading.
        if (e->NumAtoms() != 1 || x->attachOut.size() < 2) {
            x = ReplaceWithNextLexName(x);
            continue;
        }
        // Kept because value is zeroed below, while the choice of form depends on whether a
        // valence had been stated.
        const int former = e->value;
        // A value of -1 states nothing; the element's own charge is its valence then.
        int v = std::max(e->value, 0) + ChargeOf(*e, 0);
        if (v <= 0)
            v = e->TotalFreeValences(false, nullptr, 1);
        e->value = 0;
        e->SetAtomCharge(0, 0, 0);
        const int element = InorganicElementOf(*e, 0);
        const bool chalcogenLike = element == 16 || element == 34 || element == 52 || element == 84;
        bool bridge = false;
        // No stated valence and a plain 3: P, As and Sb rise to 5, and S, Se and Te to 4, to make
        // room for the oxygen. Other elements, such as bismuth, stay at 3, giving one oxygen and
        // one chlorine.
        if (former <= 0 && v == 3) {
            if (element == 15 || element == 33 || element == 51)
                v = 5;
            else if (chalcogenLike)
                v = 4;
            bridge = true;
        } else if (former <= 0 && v > 5) {
            bridge = true;
        } else if (former <= 0 && chalcogenLike) {
            v = 4;
            bridge = true;
        } else if (v <= 0) {
            x = ReplaceWithNextLexName(x);
            continue;
        } else {
            // A stated valence of 3 or more is built covalently; 1 or 2 gives the ion form.
            bridge = v >= 3;
        }

        // The word's two ends: the doubly bonded oxygen and the singly bonded chlorine.
        const auto& endA = x->attachOut[0];
        const auto& endB = x->attachOut[1];
        const auto& oxo = endA.second == 2 ? endA : endB;
        const auto& halo = endA.second == 2 ? endB : endA;
        if (bridge) {
            const int oxoElement = InorganicElementOf(*x, oxo.first);
            const int haloElement = InorganicElementOf(*x, halo.first);
            // One doubly bonded oxygen plus one chlorine uses three valences, and from 6 up a
            // second such pair is added. So 6 gives SO2Cl2, 5 gives POCl3 and 4 gives SOCl2, the
            // leftover valences being filled with chlorine.
            if (v >= 6) {
                AddTerminal(*e, 0, oxoElement, static_cast<short>(oxo.second));
                AddTerminal(*e, 0, haloElement, static_cast<short>(halo.second));
                v -= 3;
            }
            AddTerminal(*e, 0, oxoElement, static_cast<short>(oxo.second));
            AddTerminal(*e, 0, haloElement, static_cast<short>(halo.second));
            v -= 3;
            for (; v > 0; --v)
                AddTerminal(*e, 0, haloElement, static_cast<short>(halo.second));
            e->mol.Modified();
            e->name += " " + x->name;
            DeleteNode(x, true);
            // The word's node is gone, so the loop continues from the element, whose next link is
            // still valid.
            x = e;
            continue;
        }
        // The ion form: as many hypohalite anions as the element's charge.
        const int start = endA.second == 1 ? endA.first : endB.first;
        const int other = start == endA.first ? endB.first : endA.first;
        x->CreateBond(start, other, 1, false);
        x->attachOut.Erase(start);
        if (!x->attachOut.empty())
            x->attachOut.front().second = 1;
        x->type = kTypeCounterion;
        x->subtype = kSubIonable;
        x->multiplier = v;
        e->SetAtomCharge(0, v, 0);
    }
}

// Turns carbonyl groups into carbon monoxide units and merges them into the metal's node. It acts
// only when the segment has exactly one metal, since otherwise the owner of a carbonyl would be
// ambiguous.
void Segment::FixMetalCarbonyls()
{
    LigandNode* metal = nullptr;
    int metals = 0;
    for (LigandNode* n = first; n; n = n->next)
        if (n->IsMetal()) {
            metal = n;
            ++metals;
        }
    if (metals != 1)
        return;
    for (LigandNode* c = first; c;) {
        LigandNode* following = c->next;
        if (!(c->IsRootLike() || c->type == kTypeInfix) || c->subtype != kSubCarbonyl ||
            (c->prev && c->prev->IsUnknownOrOrdinal()) || !c->HasAtoms()) {
            c = following;
            continue;
        }
        LigandNode* in = FindPrevRootOrInfix(c);
        if (in && in->HasAttachOut()) {
            // A carbonyl after a group that still has a bond to give belongs to that group.
            const int a = in->attachOut.empty() ? 0 : in->attachOut.front().first;
            // The exception is a negatively charged atom with no free valence: it cannot take the
            // carbonyl, which therefore still goes to the metal.
            if (!(ChargeOf(*in, a) < 0 && in->FreeValences(a, false, true) == 0)) {
                c = following;
                continue;
            }
        }
        MergeAmbig(c, false, true);
        // The unit is merged as a separate species, so its bonds to give and to accept are dropped
        // before the copies are made.
        c->attachOut.clear();
        c->ClearAttachIn(false);
        MaybeExpandOnePrefix(c, true);
        // Each unit is carbon monoxide as "carbon monoxide" reads, triply bonded with its charges;
        // with the carbon's valence fixed at 2 it had been a carbene beside the metal.
        const int partner = c->Natch(0) == 1 ? c->Aatch(0, 0) : -1;
        // Requires a carbon whose single neighbour is a doubly bonded oxygen. The charges of -1 on
        // carbon and +1 on oxygen cancel, so the metal's overall charge is not disturbed.
        if (partner >= 0 && c->mol.GetAtom(0)->GetElement() == 6 && c->mol.GetAtom(partner)->GetElement() == 8 &&
            c->BondOrder(c->Batch(0, 0)) == 2) {
            c->SetBondOrder(c->Batch(0, 0), 3);
            c->SetAtomCharge(0, -1, 0);
            c->SetAtomCharge(partner, 1, 0);
        } else {
            c->SetAtomValence(0, 3);
        }
        // One fresh copy is merged per unit, so a multiplier of 4 gives four carbon monoxides
        // while c itself stays intact for its name.
        for (int k = 0; k < c->multiplier; ++k) {
            nomToken unit(*c);
            metal->MergeIon(unit);
        }
        metal->name = c->name + " " + metal->name;
        following = c->next;
        DeleteNode(c, true);
        c = following;
    }
}

// Handles ligands with a single outgoing bond from an atom charged -1. Next to an element root the
// charge is traded for a second bond, so an O- ligand becomes a neutral, doubly bonded oxygen.
void Segment::FixInorganicIdos()
{
    for (LigandNode* x = first; x; x = x->next) {
        if (x->attachOut.empty() || x->TotalAttachOut() != 1)
            continue;
        const int a = x->attachOut.front().first;
        if (a < 0 || a >= x->NumAtoms() || ChargeOf(*x, a) != -1)
            continue;
        LigandNode* r = FindLastRoot(x);
        // Hydrogen is excluded because it cannot form a double bond; it keeps its charge and
        // single bond.
        if (InorganicElementOf(*x, a) != 1 && r && r->IsElement()) {
            x->attachOut.front().second = 2;
            x->SetAtomCharge(a, 0, 0);
        }
        // This step is outside the hydrogen test, so the central element's valence is set for
        // hydrido ligands as well.
        r = FindLastRoot(x);
        if (r && r->IsElement())
            r->SetAtomValence(0, 1);
    }
}
