// Conjunctive names: a ring parent written in one word with an acyclic compound that carries the
// principal group ("benzeneacetic acid", "cyclohexanemethanol", "pyridine-3-methanol"). The
// passes leave them as two finished tokens; the ring takes the chain at the chain's end away
// from that group, one copy per count ("1,4-benzenedimethanol").
#include "ChemNameException.h"
#include "nomConjunctive.h"
#include "nomPending.h"
#include "nomToken.h"
#include "nomTokenTypes.h"
#include "qkStringUtils.h"
#include "vrAtom.h"
#include "vrMolecule.h"

#include <string>
#include <vector>

namespace {

int ConjunctiveElementOf(const nomToken& t, int atom) { return t.mol.GetAtom(atom)->GetElement(); }

bool IsLocantNode(const LigandNode* n)
{
    return n && n->IsUnknownOrOrdinal() && !n->HasAtoms() && n->BeginsWithDigit();
}

bool IsFinishedCompound(const LigandNode* n)
{
    return n && n->HasAtoms() && n->IsRootLike() && n->multiplier == 1 && n->attachOut.empty() && n->attachIn.empty() &&
        !n->stashedPrefixes && !n->stashedSuffixes && n->TotalCharge() == 0;
}

}  // namespace

bool nomHasRingAtom(const nomToken& t)
{
    for (int i = 0; i < t.mol.GetNA(); ++i)
        if (t.IsInRing(i))
            return true;
    return false;
}

int nomConjunctiveChainEnd(const nomToken& chain)
{
    if (nomHasRingAtom(chain))
        return -1;
    bool hetero = false;
    for (int i = 0; i < chain.mol.GetNA(); ++i)
        hetero = hetero || (ConjunctiveElementOf(chain, i) != 6 && ConjunctiveElementOf(chain, i) != 1);
    if (!hetero)
        return -1;
    int best = -1;
    int bestNumber = 0;
    for (int i = 0; i < chain.mol.GetNA(); ++i) {
        const int number = chain.AtomNumToNumericLocant(i);
        if (number > bestNumber && ConjunctiveElementOf(chain, i) == 6) {
            best = i;
            bestNumber = number;
        }
    }
    if (best < 0 || chain.NumImplicitHydrogens(best) < 1)
        return -1;
    return best;
}

namespace {

bool FreeRingCarbon(const nomToken& ring, int atom)
{
    return atom >= 0 && atom < ring.mol.GetNA() && ring.IsInRing(atom) && ConjunctiveElementOf(ring, atom) == 6 &&
        ring.NumImplicitHydrogens(atom) >= 1;
}

// The ring's carbons with hydrogen, and whether the token carries groups besides its ring.
vrSet FreeRingCarbons(const nomToken& ring, bool& substituted)
{
    substituted = false;
    vrSet candidates;
    for (int i = 0; i < ring.mol.GetNA(); ++i) {
        substituted = substituted || !ring.IsInRing(i);
        if (FreeRingCarbon(ring, i))
            candidates.SetMem(i);
    }
    return candidates;
}

// The candidate with the lowest locant number (an unnumbered one only while none is numbered);
// -1 for no candidate.
int LowestNumbered(const nomToken& ring, const vrSet& candidates)
{
    int pick = -1;
    int pickNumber = 0;
    for (int a = candidates.NextMem(-1); a >= 0; a = candidates.NextMem(a)) {
        const int number = ring.AtomNumToNumericLocant(a);
        if (pick < 0 || (number > 0 && (pickNumber <= 0 || number < pickNumber))) {
            pick = a;
            pickNumber = number;
        }
    }
    return pick;
}

}  // namespace

int nomConjunctiveRingAtom(nomToken& ring, const std::string& locant)
{
    if (!locant.empty()) {
        const int atom = ring.LocantToAtomNum(locant, false, false, nullptr);
        if (!FreeRingCarbon(ring, atom))
            throw ChemNameExceptionVerbose("Locant of a conjunctive name names no ring carbon with hydrogen", 2);
        return atom;
    }
    bool substituted = false;
    const vrSet candidates = FreeRingCarbons(ring, substituted);
    const int one = ring.LocantToAtomNum("1", false, false, nullptr);
    if (substituted && FreeRingCarbon(ring, one))
        return one;
    const int pick = LowestNumbered(ring, candidates);
    if (pick < 0)
        throw ChemNameExceptionVerbose("No ring carbon left for the chain of a conjunctive name", 1);
    if (!ring.AtomsAreEquivalent(candidates, 1, 1))
        ring.arbitraryChoice = true;
    return pick;
}

namespace {

// A group word written after its parent as a word of its own, with or without a locant after the
// parent ("benzene chloro", "toluene 4-bromo", "benzene ethyl"), is that parent's substituent:
// the group is merged where the locant says, else at a place the parent chooses (reported when
// its places differ). Only a group of one open bond that is a one-atom heteroatom group, or a
// chain with a far end of its own on a ring parent, joins so; a lone carbon ("benzene methyl")
// and a charged parent (a cation before a group word) are left, and the name then gives no
// structure.
bool JoinsAsGroupAfterItsParent(const LigandNode* x, const LigandNode* n)
{
    if (!x || !n || !x->HasAtoms() || !x->IsRootLike() || x->TotalCharge() != 0 || x->HasAttachOut() ||
        x->multiplier != 1 || x->explicitMultiplier || x->equalsMark || x->tildeMark)
        return false;
    if (!n->HasAtoms() || !n->IsRootLike() || n->TotalCharge() != 0 || n->multiplier != 1 || n->explicitMultiplier ||
        n->equalsMark || n->tildeMark || !n->attachIn.empty() || n->attachOut.size() != 1 || n->TotalAttachOut() != 1 ||
        n->HasAcidTermini(true) != 0)
        return false;
    const bool oneAtom = n->NumAtoms() == 1;
    const bool farEnd = n->LocantToAtomNum("omega", false, false, nullptr) >= 0;
    if (oneAtom)
        return n->subtype != kSubSuffix && ConjunctiveElementOf(*n, 0) != 6;
    // On an open-chain parent a chain group written after it would only lengthen or branch the
    // chain the parent's own name states ("ethanol ethyl" is no butanol).
    return farEnd && nomHasRingAtom(*x);
}

}  // namespace

void Segment::MergeStandaloneGroups()
{
    JoinConjunctiveParents();
    for (LigandNode* x = first; x && x->next;) {
        LigandNode* l = IsLocantNode(x->next) && x->next->delimBefore == ' ' ? x->next : nullptr;
        LigandNode* n = l ? l->next : x->next;
        if (!n || (l ? n->delimBefore == ' ' : n->delimBefore != ' ') || !JoinsAsGroupAfterItsParent(x, n) ||
            (l && x->LocantToAtomNum(l->name, false, false, nullptr) < 0)) {
            x = x->next;
            continue;
        }
        const bool rings = nomHasRingAtom(*x);
        if (!l) {
            vrSet places;
            x->TotalFreeValences(false, &places, 1);
            if (places.IsEmpty()) {
                x = x->next;
                continue;
            }
            if (places.Count() > 1 && !x->AtomsAreEquivalent(places, 0, 1))
                x->arbitraryChoice = true;
            x->CreateAttachIn(-1, 1, true);
        }
        x->MergeLigand(*n, l ? l->name : std::string(), false, rings, !rings, false);
        x->name += (l ? "-" + l->name + "-" : std::string()) + n->name;
        if (l)
            DeleteNode(l, true);
        DeleteNode(n, true);
    }
}

bool Segment::JoinConjunctiveParents()
{
    // Shape: [ring locants] ring [locants] [count] [locants] chain, and nothing else.
    LigandNode* n = first;
    std::vector<LigandNode*> before;
    while (IsLocantNode(n)) {
        before.push_back(n);
        n = n->next;
    }
    LigandNode* ring = n;
    if (!IsFinishedCompound(ring) || !nomHasRingAtom(*ring) || ring->delimAfter == ' ')
        return false;
    std::vector<LigandNode*> after;
    LigandNode* count = nullptr;
    for (n = ring->next; n &&
         (IsLocantNode(n) ||
          (!count && n->type == kTypePrefix && n->subtype == kSubPrefix && n->value >= 2 && !n->HasAtoms()));
         n = n->next) {
        if (IsLocantNode(n))
            after.push_back(n);
        else
            count = n;
    }
    LigandNode* chain = n;
    // An acid addition word ("pyridine acetate") is the other half of a salt, whatever the
    // delimiter its chunk kept.
    if (!IsFinishedCompound(chain) || chain->next || chain->HasSpaceBefore() || chain->subtype == kSubHydrochloride)
        return false;
    const int end = nomConjunctiveChainEnd(*chain);
    if (end < 0)
        return false;
    if (!before.empty() && !after.empty())
        return false;

    const int copies = count ? count->value : 1;
    std::vector<std::string> texts;
    for (const LigandNode* l : before.empty() ? after : before)
        texts.push_back(l->name);
    if (!texts.empty() && static_cast<int>(texts.size()) != copies)
        throw ChemNameExceptionVerbose("Not enough locants for the ring of a conjunctive name", 1);

    // Without locants a ring that already carries groups takes the chain at its position 1,
    // where its numbering starts; a bare ring takes it at its first free carbon, which is a
    // choice when the ring's carbons differ.
    std::vector<int> targets;
    if (!texts.empty()) {
        for (const std::string& text : texts)
            targets.push_back(nomConjunctiveRingAtom(*ring, text));
    } else {
        bool substituted = false;
        vrSet candidates = FreeRingCarbons(*ring, substituted);
        const int one = ring->LocantToAtomNum("1", false, false, nullptr);
        if (copies == 1 && substituted && FreeRingCarbon(*ring, one)) {
            targets.push_back(one);
        } else {
            // Filling every free carbon is no choice.
            if (copies < candidates.Count() && (copies > 1 || !ring->AtomsAreEquivalent(candidates, 1, 1)))
                ring->arbitraryChoice = true;
            for (int k = 0; k < copies; ++k) {
                const int pick = LowestNumbered(*ring, candidates);
                if (pick < 0)
                    throw ChemNameExceptionVerbose("No ring carbon left for the chain of a conjunctive name", 1);
                candidates.SetMem(pick, false);
                targets.push_back(pick);
            }
        }
    }
    for (size_t i = 0; i < targets.size(); ++i)
        for (size_t j = i + 1; j < targets.size(); ++j)
            if (targets[i] == targets[j])
                throw ChemNameExceptionVerbose("Two chains of a conjunctive name on one ring atom", 1);

    for (int target : targets) {
        nomToken copy(*chain);
        ring->MergeLigand(copy, target, end, 1, "", true, false, false);
    }
    std::string name = ring->name + (after.empty() ? "" : "-");
    for (size_t i = 0; i < after.size(); ++i)
        name += (i ? "," : "") + after[i]->name;
    if (!after.empty())
        name += "-";
    ring->name = name + (count ? count->name : "") + chain->name;
    for (LigandNode* l : before)
        DeleteNode(l, false);
    for (LigandNode* l : after)
        DeleteNode(l, false);
    if (count)
        DeleteNode(count, false);
    DeleteNode(chain, false);
    return true;
}

int nomConjunctiveGreekNumber(const nomToken& chain, const std::string& greek)
{
    static const char* const kLetters[][2] = {{"alpha", "a"}, {"beta", "b"},    {"gamma", "g"},
                                              {"delta", "d"}, {"epsilon", "e"}, {"zeta", ""}};
    int index = -1;
    for (int i = 0; i < 6 && index < 0; ++i)
        if (greek == kLetters[i][0] || (*kLetters[i][1] && greek == kLetters[i][1]))
            index = i;
    const int end = nomConjunctiveChainEnd(chain);
    if (index < 0 || end < 0)
        return -1;
    const int last = chain.AtomNumToNumericLocant(end);
    const int c1 = chain.LocantToAtomNum("1", false, true, nullptr);
    // An acid, amide or nitrile carbon is the group itself: Greek letters start after it.
    bool groupCarbon = false;
    if (c1 >= 0 && ConjunctiveElementOf(chain, c1) == 6)
        for (int i = 0; i < chain.Natch(c1); ++i) {
            const int n = chain.Aatch(c1, i);
            groupCarbon = groupCarbon ||
                (ConjunctiveElementOf(chain, n) != 6 && ConjunctiveElementOf(chain, n) != 1 &&
                 chain.BondOrder(chain.Batch(c1, i)) >= 2);
        }
    const int number = (groupCarbon ? 2 : 1) + index;
    return number <= last ? number : -1;
}
