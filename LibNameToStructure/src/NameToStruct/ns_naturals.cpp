// Natural-product parents (subtypes "steroid" and "natural", numbered as their own skeleton) and
// the modifier words in front of them: nor removes an atom, homo inserts one, seco opens a ring
// bond, abeo moves a bond, cyclo closes one, ent inverts every centre; "5alpha"/"5beta" fix a
// steroid's atom 5.
#include "ChemNameException.h"
#include "nomLexicon.h"
#include "nomToken.h"

#include <string>

namespace {

// Applies nor, homo, seco, abeo, cyclo and ent words directly to the atoms of the natural parent
// behind them. ModifyNaturals walks the node list from its end to each parent, then on backwards
// over the locants and modifier words in front of it, so the modifier nearest the parent acts
// first. An applied word and its locants leave the list and, except for ent, their text moves into
// the parent's name. A modifier without usable locants goes back to the lexicon for its next
// reading. Locants are looked up again at each step, because deleting an atom shifts the indices
// above it.
bool IsNaturalLocant(const LigandNode* n) { return n && n->IsUnknownOrOrdinal(); }

bool IsHydroWord(const LigandNode* n)
{
    return n && (n->type == kTypeHydroh || (n->type == kTypeRoot && n->subtype == kSubHydroroot));
}

bool IsNaturalParent(const LigandNode* n) { return n && (n->subtype == kSubSteroid || n->subtype == kSubNatural); }

// Gives the atom index in the parent, or -1 when the parent has no such locant; callers test for
// -1 before using it.
int NaturalAtomOf(const nomToken& t, const std::string& locant)
{
    return t.LocantToAtomNum(locant, false, false, nullptr);
}

// The locant in front of the node that names an atom of the parent, else null.
LigandNode* LocantBefore(LigandNode* node, nomToken& parent)
{
    LigandNode* l = node ? node->prev : nullptr;
    return IsNaturalLocant(l) && NaturalAtomOf(parent, l->name) != -1 ? l : nullptr;
}

// Drops letters so that an inserted position leads back to its numbered atom: "4a" gives "4", and
// "17'a" gives "17'".
std::string DigitsAndPrimes(const std::string& locant)
{
    std::string out;
    for (char c : locant)
        if ((c >= '0' && c <= '9') || c == '\'')
            out += c;
    return out;
}

}  // namespace

// The number of neighbours decides the case: an end atom is dropped or turned into hydrogen, a
// chain or ring atom is cut out and its neighbours joined. An atom with none, or with three or
// more, throws, as does an unknown locant.
bool nomToken::DoNor(const std::string& locant)
{
    const int a = NaturalAtomOf(*this, locant);
    if (a == -1)
        throw ChemNameExceptionVerbose("Could not locate nor atom", 2);
    if (Natch(a) == 1) {
        const int neighbour = Aatch(a, 0);
        // A methyl on a ring-fusion centre keeps its place as the centre's hydrogen.
        if (!locants.count("a-t") && HasAtomStereo(neighbour) && NumRingsOfAtom(neighbour) == 2)
            SetAtomType(a, 1);
        else
            DeleteAtom(a, false);
        return true;
    }
    // With two neighbours the ring or chain stays connected and becomes one atom shorter.
    if (Natch(a) == 2) {
        int first = Aatch(a, 0);
        int second = Aatch(a, 1);
        DeleteAtom(a, false);
        // The neighbours' indices were read before the deletion, and those above the deleted atom
        // have moved down by one. Deleting atom 5 between 4 and 6 leaves 4 as it is and turns 6
        // into 5; without this the new bond would reach the wrong atom.
        first -= first > a ? 1 : 0;
        second -= second > a ? 1 : 0;
        CreateBond(first, second, 1, false);
        return true;
    }
    throw ChemNameExceptionVerbose("Could not locate nor atom", 2);
}

bool nomToken::DoSeco(const std::string& first, const std::string& second)
{
    // For a steroid CleanMol has to run here, while the ring is still closed; after BreakBond it
    // would see the opened skeleton.
    if (subtype == kSubSteroid)
        CleanMol(true, false);
    BreakBond(first, second);
    return true;
}

// Adds one carbon to the skeleton. For "4a" the digits find atom 4, the bond from 4 to its next
// atom is replaced by two bonds through the new carbon, and the carbon is then known as "4a".
bool nomToken::DoHomo(const std::string& first, const std::string& second)
{
    const int a = NaturalAtomOf(*this, DigitsAndPrimes(first));
    if (a == -1)
        throw ChemNameExceptionVerbose("Could not locate homo atom", 2);
    // A single locant ("4a-homo") puts the new atom between its atom and the next one along the
    // numbering, so the ring grows instead of taking a methyl group.
    const int b = QuoteNextAtom(DigitsAndPrimes(second.empty() ? first : second));
    const int c = mol.AddAtom(vrMolecule::MakeAtom(6, 0.0, 0.0, 0.0));
    mol.Modified();
    // Without a next atom no bond is broken, and the new carbon simply hangs on the first atom.
    if (b != -1) {
        BreakBond(a, b);
        CreateBond(b, c, 1, false);
    }
    CreateBond(a, c, 1, false);
    // The locant is registered whole, letter included, so a later modifier can address the
    // inserted atom.
    AddLocant(first, c);
    return true;
}

void Segment::ModifyNaturals()
{
    for (LigandNode* t = LastChunkOf(); t; t = t->prev) {
        if (!IsNaturalParent(t))
            continue;
        // Stays -1 when the parent has no atom 5, which turns off the 5alpha/5beta handling below.
        int a5 = t->LocantToAtomNum("5", true, true, nullptr);
        // The multiplying prefix has to be folded in before the walk, since the walk reads the
        // modifier's multiplier to know how many rounds to run.
        if (t->prev && t->prev->type == kTypeNatderiver)
            MaybeExpandOnePrefix(t->prev, false);
        // "5" "alpha" written apart is one descriptor.
        for (LigandNode* c = first; c; c = c->next)
            if (IsNaturalLocant(c) && (c->name == "alpha" || c->name == "beta") && IsNaturalLocant(c->prev) &&
                c->prev->BeginsWithDigit()) {
                // The later node takes the joined text and the digit node goes, so "5" and "alpha"
                // become "5alpha". The joined name no longer equals "alpha", so it is not joined
                // twice.
                c->name = c->prev->name + c->name;
                DeleteNode(c->prev, true);
            }

        LigandNode* m = t->prev;
        while (m) {
            // Words of other kinds are stepped over, so a modifier still finds its parent across a
            // substituent name.
            if (!IsNaturalLocant(m) && !IsHydroWord(m) && m->type != kTypeNatderiver) {
                m = m->prev;
                continue;
            }
            if (m->type != kTypeNatderiver) {
                // The descriptor is sought directly in front of the parent, whichever locant or
                // hydro word the walk has reached.
                LigandNode* d = t->prev;
                // The short and long spellings both count. The descriptor is refused when the bond
                // orders at atom 5 add up to more than 4 and no hydrogen is attached there.
                if (a5 != -1 && t->subtype == kSubSteroid && IsNaturalLocant(d) &&
                    (d->name == "5a" || d->name == "5alpha" || d->name == "5b" || d->name == "5beta") &&
                    !(t->SumOfBondOrdersToAtom(a5) > 4 && t->HasAttachedAtomtype(a5, 1, 1, 1, -1) == -1)) {
                    // The new reading brings its own atoms, so the index of atom 5 is looked up
                    // again.
                    if (t->type == kTypeLoveracid) {
                        t = ReplaceWithNextLexName(t);
                        a5 = t->LocantToAtomNum("5", true, true, nullptr);
                    }
                    if (d->name == "5a")
                        d->name = "5alpha";
                    else if (d->name == "5b")
                        d->name = "5beta";
                    t->heldStereo.emplace_back(d->name, false);
                    t->name = d->name + "-" + t->name;
                    // The walk may be standing on the node about to be deleted; it then moves to
                    // the node before it. Otherwise it stays put, and the same node is tested
                    // again with a new neighbour in front of the parent.
                    const bool wasM = m == d;
                    LigandNode* before = d->prev;
                    DeleteNode(d, true);
                    if (wasM)
                        m = before;
                    continue;
                }
                // A locant the parent does not know belongs to another part of the name, so the
                // walk ends and modifiers further forward are left for the final loop.
                if (IsNaturalLocant(m) && NaturalAtomOf(*t, m->name) == -1)
                    break;
                m = m->prev;
                continue;
            }

            // A modifier word.
            if (t->type == kTypeLoveracid) {
                // A parent read as an acid stem keeps that reading only if an acid word follows,
                // locants aside; otherwise the next reading is taken before any atom is changed.
                const LigandNode* after = FindNextNonOrdinal(t->next, false);
                if (!after ||
                    (after->type != kTypeAcid && after->type != kTypePart2acid && after->type != kTypeDeriveracid))
                    t = ReplaceWithNextLexName(t);
            }
            bool reread = false;
            // Each round uses up its own locants, the nearest first: with "18,19" and a multiplier
            // of 2, the first round takes 19 and the second 18.
            const int repeats = m->multiplier;
            for (int i = 0; i < repeats && !reread; ++i) {
                switch (m->subtype) {
                case kSubCyclo: {
                    // In front of an alkane-like root, "cyclo" belongs to that ring's name, as in
                    // "cyclohexyl", and not to the parent.
                    const LigandNode* n = m->next;
                    if (n && n->type == kTypeRoot &&
                        (n->subtype == kSubAlkane || n->subtype == kSubAlthet || n->subtype == kSubBranchedalk)) {
                        reread = true;
                        break;
                    }
                    LigandNode* l1 = CheckPrevOrdinal(m, *t, 0, false);
                    LigandNode* l2 = l1 ? CheckPrevOrdinal(l1, *t, 0, false) : nullptr;
                    const int a1 = l1 ? NaturalAtomOf(*t, l1->name) : -1;
                    const int a2 = l2 ? NaturalAtomOf(*t, l2->name) : -1;
                    // Both ends need a free valence for the new bond; without it the word is read
                    // again and the parent stays untouched.
                    if (a1 == -1 || a2 == -1 || t->FreeValences(a1, false, false) == 0 ||
                        t->FreeValences(a2, false, false) == 0) {
                        reread = true;
                        break;
                    }
                    // A descriptor still waiting for its atoms is tried as an atom name, locant
                    // and descriptor together. If it names one end of the new bond, the other end
                    // becomes its atom2.
                    if (!t->heldStereo.empty() && t->heldStereo.front().atom1 == -1) {
                        StereoObj& s = t->heldStereo.front();
                        const int named = NaturalAtomOf(*t, s.locant + s.descriptor);
                        if (named == a2)
                            s.atom2 = a1;
                        else if (named == a1)
                            s.atom2 = a2;
                    }
                    // HoldAlphaBeta works on copies, so the name built below keeps the locants as
                    // written.
                    std::string text2 = l2->name;
                    std::string text1 = l1->name;
                    t->HoldAlphaBeta(text2, a2, a1);
                    t->HoldAlphaBeta(text1, a1, a2);
                    t->CreateBond(a2, a1, 1, false);
                    t->name = l2->name + "," + l1->name + "-" + m->name + "-" + t->name;
                    DeleteNode(l2, true);
                    DeleteNode(l1, true);
                    break;
                }
                case kSubNathomo: {
                    LigandNode* l = IsNaturalLocant(m->prev) ? m->prev : nullptr;
                    if (!l) {
                        reread = true;
                        break;
                    }
                    LigandNode* c = l->prev;
                    // A closed locant between two others is the three-part form: "13", "17" and
                    // "a" call DoHomo with "13a" and "17", and the name gets "13(17)a-".
                    if (IsNaturalLocant(c) && c->subtype == kSubClosed && IsNaturalLocant(c->prev)) {
                        LigandNode* k = c->prev;
                        t->DoHomo(k->name + l->name, c->name);
                        t->name = k->name + "(" + c->name + ")" + l->name + "-" + m->name + "-" + t->name;
                        DeleteNode(k, true);
                        DeleteNode(l, true);
                        DeleteNode(c, true);
                    } else {
                        t->DoHomo(l->name, std::string());
                        t->name = l->name + "-" + m->name + "-" + t->name;
                        DeleteNode(l, true);
                    }
                    break;
                }
                case kSubNatnor: {
                    LigandNode* l = CheckPrevOrdinal(m, *t, 0, false);
                    if (!l) {
                        reread = true;
                        break;
                    }
                    t->DoNor(l->name);
                    t->name = l->name + "-" + m->name + "-" + t->name;
                    DeleteNode(l, true);
                    break;
                }
                case kSubNatseco: {
                    // Locants are collected backwards, so for "9,10" l1 is 10 and l2 is 9; the
                    // call and the name restore the written order.
                    LigandNode* l1 = CheckPrevOrdinal(m, *t, 0, false);
                    LigandNode* l2 = l1 ? CheckPrevOrdinal(l1, *t, 0, false) : nullptr;
                    if (!l2) {
                        reread = true;
                        break;
                    }
                    t->DoSeco(l2->name, l1->name);
                    t->name = l2->name + "," + l1->name + "-" + m->name + "-" + t->name;
                    DeleteNode(l2, true);
                    DeleteNode(l1, true);
                    break;
                }
                case kSubNatabeo: {
                    // Read backwards, "5(10->1)" gives l1 = 1, l2 = 10 and l3 = 5: the bond 5-10
                    // is broken and 5-1 made. The arrow node may be absent. Atom l1 must have a
                    // free valence, and l3 and l2 must be bonded.
                    LigandNode* l1 = LocantBefore(m, *t);
                    if (l1 && t->FreeValences(NaturalAtomOf(*t, l1->name), false, false) == 0)
                        l1 = nullptr;
                    LigandNode* arrow =
                        l1 && IsNaturalLocant(l1->prev) && l1->prev->subtype == kSubNatarrow ? l1->prev : nullptr;
                    LigandNode* l2 = l1 ? LocantBefore(arrow ? arrow : l1, *t) : nullptr;
                    LigandNode* l3 = l2 ? LocantBefore(l2, *t) : nullptr;
                    const int a3 = l3 ? NaturalAtomOf(*t, l3->name) : -1;
                    const int a2 = l2 ? NaturalAtomOf(*t, l2->name) : -1;
                    if (a3 == -1 || a2 == -1 || t->FindBond(a3, a2) == -1) {
                        reread = true;
                        break;
                    }
                    const int a1 = NaturalAtomOf(*t, l1->name);
                    t->BreakBond(a3, a2);
                    t->CreateBond(a3, a1, 1, false);
                    t->name = l3->name + "(" + l2->name + "->" + l1->name + ")-" + m->name + "-" + t->name;
                    DeleteNode(l3, true);
                    DeleteNode(l2, true);
                    if (arrow)
                        DeleteNode(arrow, true);
                    DeleteNode(l1, true);
                    break;
                }
                case kSubEnt: {
                    // No atom changes here: the descriptor is held on the parent with all its root
                    // atoms.
                    StereoObj ent(m->name, false);
                    ent.atoms = t->rootAtoms;
                    t->heldStereo.push_back(ent);
                    break;
                }
                default:
                    throw ChemNameExceptionVerbose("Unrecognized natural product modifier: " + m->name, 1);
                }
            }
            // The replaced node is examined again under its new type; rounds already applied
            // remain in the parent.
            if (reread) {
                m = ReplaceWithNextLexName(m);
                continue;
            }
            // Read only now, because the locants that stood in front of the modifier have been
            // deleted.
            LigandNode* before = m->prev;
            DeleteNode(m, true);
            m = before;
        }
    }
    // Modifiers that no parent took up get their next reading. Assigning the result to n keeps the
    // loop on a live node.
    for (LigandNode* n = first; n; n = n->next)
        if (n->type == kTypeNatderiver)
            n = ReplaceWithNextLexName(n);
}
