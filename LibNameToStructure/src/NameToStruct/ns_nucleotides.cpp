// Nucleoside and nucleotide words: the lexicon holds base and sugar with primed sugar locants
// ("2'", "5'", "o5'"); the pass reads the ending after the word ("ine", "yl", "ate" before a
// phosphoric acid word) and a "deoxy" word in front of it.
#include "ChemNameException.h"
#include "nomLexicon.h"
#include "nomPending.h"
#include "nomToken.h"

#include <string>

namespace {

// Settles each nucleotide word by the node after it, then applies a "deoxy" found in front.
// BuildNucleotides joins a fitting "ine", "yl" or "ate" to the word or rebuilds the atoms for it,
// and sends the word back to the lexicon for most other followers. Words that remain nucleotides,
// or have become roots here, go on to ApplyDeoxy, which turns hydroxy oxygens into hydrogens. The
// phosphate flag tells it that 5' is already taken.
int ElementOf(const nomToken& t, int atom)
{
    return atom >= 0 && atom < t.mol.GetNA() ? t.mol.GetAtom(atom)->GetElement() : 0;
}

int AtomOf(const nomToken& t, const std::string& locant) { return t.LocantToAtomNum(locant, false, false, nullptr); }

bool IsLocant(const LigandNode* n) { return n && n->IsUnknownOrOrdinal(); }

// Gives the index of the oxygen, or -1 when the atom carries none.
int TerminalOxygen(const nomToken& t, int atom) { return t.HasAttachedAtomtype(atom, 8, 1, 1, -1); }

bool IsPhosphoricWord(const LigandNode* n)
{
    // The test relies on atom 0 of the word being its phosphorus (element 15).
    return n && n->type == kTypeLoveracid && n->NumAtoms() > 0 && ElementOf(*n, 0) == 15;
}

// The hydroxy at the atom becomes a hydrogen.
void RemoveHydroxy(nomToken& t, int atom, int oxygen)
{
    // The oxygen is retyped in place instead of deleted, so no atom index shifts.
    t.SetAtomType(oxygen, 1);
    t.InvertAtomStereo(atom);
}

void ApplyDeoxy(Segment& list, LigandNode* t, bool phosphate)
{
    LigandNode* d = t->prev;
    while (d && d->type != kTypeDeoxy) {
        // A "deoxy" in front of another sugar belongs to that sugar, so the search gives up there.
        if (d->type == kTypeSugar || d->type == kTypePyranose)
            return;
        d = d->prev;
    }
    if (!d)
        return;
    list.MaybeExpandOnePrefix(d, true);
    for (int copy = 0; copy < d->multiplier; ++copy) {
        LigandNode* l = d->prev;
        // Each copy uses the locant now next to "deoxy": for "2',3'-dideoxy" the first takes 3',
        // the second 2'. With a phosphate, 5' is the phosphate's position and is left in the list.
        if (IsLocant(l) && !(phosphate && l->name == "5'")) {
            const int atom = AtomOf(*t, l->name);
            const int oxygen = TerminalOxygen(*t, atom);
            if (atom != -1 && oxygen != -1) {
                RemoveHydroxy(*t, atom, oxygen);
                t->name = l->name + "-" + d->name + t->name;
                list.DeleteNode(l, true);
                continue;
            }
        }
        bool done = false;
        // Without a usable locant the first position still holding an oxygen is taken. A plain
        // "dideoxy" on a ribose thus clears 2' and then 3', as 2' has no oxygen left the second
        // time.
        for (const char* position : {"2'", "3'", "5'"}) {
            const int atom = AtomOf(*t, position);
            const int oxygen = TerminalOxygen(*t, atom);
            if (atom != -1 && oxygen != -1) {
                RemoveHydroxy(*t, atom, oxygen);
                t->name = d->name + t->name;
                done = true;
                break;
            }
        }
        if (!done)
            throw ChemNameExceptionVerbose("Could not understand deoxy multiplier'", 1);
    }
    list.DeleteNode(d, true);
}

}  // namespace

void Segment::BuildNucleotides()
{
    for (LigandNode* t = first; t; t = t->next) {
        if (t->type != kTypeNucleotide || t->subtype == kSubClosed)
            continue;
        LigandNode* n = t->next;
        bool phosphate = false;
        if (n && n->subtype == kSubYl) {
            // With the mark set, "yl" makes the nucleoside itself a substituent; without it, the
            // word becomes a phosphoryl group.
            if (t->ineMark) {
                // The group's valence is where the oxygen was: the yl goes to 5'.
                const int o5 = AtomOf(*t, "o5'");
                if (o5 != -1) {
                    t->DeleteAtom(o5, false);
                    if (!IsLocant(t->next) || t->next == n)
                        InsertNodeBefore(new LigandNode("5'", kTypeUnknown, kSubUnknown), n);
                }
                t->type = kTypeRoot;
                t->ineMark = false;
            } else {
                // The phosphoryl group at the written position, else at O5'.
                LigandNode* l = nullptr;
                LigandNode* after = n->next;
                // A digit locant after "yl" counts only when an arrow follows, as in "(3'->5')",
                // and its atom bears an oxygen. It takes precedence over a locant in front of the
                // word.
                if (IsLocant(after) && after->BeginsWithDigit() && IsLocant(after->next) &&
                    after->next->subtype == kSubNatarrow && TerminalOxygen(*t, AtomOf(*t, after->name)) != -1)
                    l = after;
                else if (IsLocant(t->prev) && TerminalOxygen(*t, AtomOf(*t, t->prev->name)) != -1)
                    l = t->prev;
                // The phosphorus goes on the oxygen, so "3'" is looked up as "o3'".
                const int o = AtomOf(*t, l ? "o" + l->name : std::string("o5'"));
                if (o == -1)
                    throw ChemNameExceptionVerbose("Could not identify locant '" + (l ? l->name : "5'") + "'", 2);
                const int p = t->mol.AddAtom(vrMolecule::MakeAtom(15, 0.0, 0.0, 0.0));
                t->mol.Modified();
                t->CreateBond(o, p, 1, false);
                const int oxo = t->mol.AddAtom(vrMolecule::MakeAtom(8, 0.0, 0.0, 0.0));
                t->CreateBond(p, oxo, 2, false);
                const int hydroxy = t->mol.AddAtom(vrMolecule::MakeAtom(8, 0.0, 0.0, 0.0));
                t->CreateBond(p, hydroxy, 1, false);
                // The sugar oxygen, the double-bonded oxygen and the hydroxy use 1 + 2 + 1 = 4 of
                // phosphorus's five valences; the fifth is the outgoing attachment.
                t->CreateAttachOut(p, true, false);
                // Only a locant in front is used up. One after "yl" stays in the list with its
                // arrow for the linkage.
                if (l && l == t->prev) {
                    t->name = l->name + "-" + t->name;
                    DeleteNode(l, true);
                }
                t->name += n->name;
                t->type = kTypeRoot;
                DeleteNode(n, true);
            }
        } else if (n && n->subtype == kSubAte) {
            LigandNode* after = n->next;
            // "ate" is accepted directly before the phosphoric word or with a prefix of value 1
            // between; a larger prefix sends the word back to the lexicon.
            if (IsPhosphoricWord(after) ||
                (after && after->IsNonMultiplyingPrefix() && after->value == 1 && IsPhosphoricWord(after->next))) {
                t->name += n->name;
                DeleteNode(n, true);
                t->type = kTypeRoot;
                phosphate = true;
            } else {
                t = ReplaceWithNextLexName(t);
            }
        } else if (n && n->subtype == kSubIne && t->ineMark) {
            t->name += n->name;
            DeleteNode(n, true);
            t->type = kTypeRoot;
            t->ineMark = false;
        } else if (n) {
            t = ReplaceWithNextLexName(t);
            if (t->type == kTypeLoveracid && t->next && t->next->type == kTypePart2acid &&
                t->next->subtype == kSubAmide)
                t = ReplaceWithNextLexName(t);
            LigandNode* p = t->prev;
            // A locant behind an arrow belongs to a linkage and is left alone. Otherwise 5' joins
            // the name, another primed locant such as 3' asks for the next reading, and an
            // unprimed one changes nothing.
            if (t->next && t->next->type == kTypeAcid && IsLocant(p) &&
                !(p->prev && p->prev->subtype == kSubNatarrow)) {
                if (p->name == "5'") {
                    t->name = "5'-" + t->name;
                    DeleteNode(p, true);
                } else if (p->name != p->UnPrime()) {
                    t = ReplaceWithNextLexName(t);
                }
            }
            // The new reading may no longer be a nucleotide, and "deoxy" must not be applied to it
            // then.
            if (t->type != kTypeNucleotide && t->subtype != kSubNucleotide)
                continue;
        }
        ApplyDeoxy(*this, t, phosphate);
    }
}
