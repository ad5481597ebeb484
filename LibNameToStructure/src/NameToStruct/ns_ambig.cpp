// Groups named without locants. A pass that meets such a group sets it aside on its parent
// (in front: the stashed prefixes; behind: the stashed suffixes) unless its place is plainly
// fixed; MergeAmbig later places them on a copy of the parent, deciding first whether the
// positions they could take differ, so that a default choice among unlike positions is reported
// as ambiguous rather than hidden.
#include "ChemNameException.h"
#include "nomLexicon.h"
#include "nomToken.h"

#include "vrBond.h"
#include "vrSymmetry.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

// Two stash methods and one merge method share a parent's `stashedPrefixes`, `stashedSuffixes` and
// `stashEnabled` flag. A stash method returns false with the list unchanged, or moves the group
// onto the parent, advances the caller's pointer to the following node and returns true.
// `MergeAmbig` empties the stashes into temporary segments, consolidates them with a copy of the
// parent, and moves the finished token back into the same node, so pointers to that node stay
// valid. The ambiguity tests run before each consolidation because they measure the valences still
// free. Leading bond changes go first, then suffixes, then prefixes.
bool IsChalcogenElement(int e) { return e == 8 || e == 16 || e == 34 || e == 52 || e == 84; }

int ElementAt(const nomToken& t, int atom)
{
    return atom >= 0 && atom < t.mol.GetNA() ? t.mol.GetAtom(atom)->GetElement() : 0;
}

bool IsYlGroup(const LigandNode* n)
{
    return n &&
        ((n->type == kTypeSuffix && n->subtype == kSubYl) || (n->type == kTypeYlene && n->subtype == kSubYlene));
}

bool IsNamedChargeSuffix(const LigandNode* n)
{
    return n && n->type == kTypeSuffix &&
        (n->subtype == kSubNamedcharge || n->subtype == kSubNamedchargePlusH || n->subtype == kSubNamedchargeMinusH);
}

bool IsHydroGroup(const LigandNode* n)
{
    return n && (n->type == kTypeHydroh || (n->type == kTypeRoot && n->subtype == kSubHydroroot));
}

bool IsCounterionLike(const LigandNode* n) { return n && (n->type == kTypeCounterion || n->subtype == kSubCounterion); }

bool IsAmbigAminoAcidLike(const LigandNode* n)
{
    return n->type == kTypeAminoacid || n->type == kTypeReqineaminoacid || n->type == kTypeAminodiacid ||
        n->subtype == kSubAminoacid;
}

bool IsMonofunctionalParent(const LigandNode* n)
{
    return n->type == kTypeNucleotide || n->subtype == kSubNucleotide || n->subtype == kSubSteroid ||
        n->subtype == kSubNatural || n->subtype == kSubMonofunc;
}

bool IsAlkaneRootToken(const nomToken* n)
{
    return n->type == kTypeRoot &&
        (n->subtype == kSubAlkane || n->subtype == kSubAlthet || n->subtype == kSubBranchedalk);
}

int AtomOne(const nomToken& t) { return t.LocantToAtomNum("1", false, false, nullptr); }

// How many bonds one copy of the group makes with its parent.
int AttachOrderOfLigand(const LigandNode* g)
{
    if (IsYlGroup(g))
        return g->value;
    // A group without attach points still counts as one bond. The yl branch above returns `value`
    // unchecked, which is why `DecideAmbiguity` also works with a floor of 1.
    const int t = g->TotalAttachOut();
    return t > 1 ? t : 1;
}

bool AllAtomsAlike(const nomToken& t)
{
    vrSet all;
    for (int a = 0; a < t.NumAtoms(); ++a)
        all.SetMem(a);
    return t.AtomsAreEquivalent(all, 0, 1);
}

// Whether a bond change of that order, placed without a locant, could land on bonds that differ.
// Bonds are alike when their two atoms fall in the same pair of symmetry classes.
bool BondChangeIsAmbiguous(const nomToken& t, int order, int count)
{
    const vrSymmetry* symmetry = t.mol.GetSymmetry(8, 0);
    std::set<std::pair<int, int>> classes;
    int candidates = 0;
    for (int b = 0; b < t.mol.GetNB(); ++b) {
        const vrBond* bond = t.mol.GetBond(b);
        const int a1 = bond->GetAtom1();
        const int a2 = bond->GetAtom2();
        if (!t.rootAtoms.IsMem(a1) || !t.rootAtoms.IsMem(a2) || t.BondOrder(b) != 1)
            continue;
        // A change to order 2 needs one free valence at each end of the bond, a change to order 3
        // needs two; the floor of 1 covers lower orders.
        const int need = std::max(1, order - 1);
        if (t.FreeValences(a1, false, false) < need || t.FreeValences(a2, false, false) < need)
            continue;
        ++candidates;
        // Without symmetry data no two bonds can be shown to be alike, so the first candidate
        // settles the answer before the counts are compared.
        if (!symmetry)
            return true;
        int o1 = symmetry->AtomsOrbitNumber(a1);
        int o2 = symmetry->AtomsOrbitNumber(a2);
        // The pair is ordered so that a bond running between classes 2 and 5 equals one running
        // between 5 and 2.
        if (o1 > o2)
            std::swap(o1, o2);
        classes.insert({o1, o2});
    }
    // When there are no more candidates than changes, each candidate is used and no choice
    // remains.
    if (candidates <= count)
        return false;
    // Several changes are ambiguous even among equivalent bonds, since their spacing matters: two
    // double bonds in a ring of six like bonds can be 1,3 or 1,4.
    return classes.size() > 1 || count > 1;
}

// The candidate atoms of a group of attach order k: each answer of the attachment search
// that is not a chalcogen.
int CandidateWalk(nomToken& t, int k, vrSet& s)
{
    int u = 0;
    int c = t.FindAttachmentCandidate(k, 0, -1, nullptr);
    // The walk ends at a negative answer or at one that does not advance; the guard also bounds it
    // by the number of atoms. The result credits each accepted atom with one group, so three atoms
    // at k = 2 give 6.
    for (int guard = 0; guard <= t.NumAtoms(); ++guard) {
        if (c < 0)
            break;
        if (!IsChalcogenElement(ElementAt(t, c)) && !s.IsMem(c)) {
            s.SetMem(c);
            u += k;
        }
        const int next = t.FindAttachmentCandidate(k, c + 1, -1, nullptr);
        if (next <= c)
            break;
        c = next;
    }
    return u;
}

// Whether the collected groups could take positions on t that are not alike.
bool DecideAmbiguity(nomToken& t, const std::vector<LigandNode*>& groups)
{
    const size_t n = groups.size();
    if (n == 0)
        return false;
    // Three or more groups are reported as ambiguous without measuring the parent at all.
    if (n >= 3)
        return true;
    const LigandNode* g1 = groups[0];
    if (n == 2 && g1->preferredAttach != -1 && g1->preferredAttach == groups[1]->preferredAttach)
        return true;
    if (IsHydroGroup(g1))
        return true;
    const int k = AttachOrderOfLigand(g1);
    const int m = g1->multiplier;
    // `k` can be 0 for a yl group whose value is 0; `k1` keeps the searches and the capacity
    // products at one bond or more.
    const int k1 = std::max(k, 1);
    vrSet s;
    int u = t.TotalFreeValences(false, &s, k1);
    // Each fallback runs only while no capacity has been found, and starts with an empty set so
    // that `s` holds just the atoms behind the final `u`. The order matters: the searches for
    // groups of two or more bonds come before the general walk.
    if (u == 0) {
        s = vrSet();
        u = t.TotalFreeValences(true, &s, k1);
    }
    if (u == 0 && k >= 2) {
        s = vrSet();
        u = CandidateWalk(t, k, s);
    }
    if (u == 0 && k >= 2) {
        s = vrSet();
        u = t.TotalFreeValences(true, &s, 1);
    }
    if (u == 0) {
        s = vrSet();
        u = CandidateWalk(t, k1, s);
    }
    // Two groups escape only when together they fill the parent exactly. With two copies of a
    // one-bond group and one of another, `u` must be 3; a capacity of 4 leaves a choice.
    if (n == 2 && u != m * k + groups[1]->multiplier * AttachOrderOfLigand(groups[1]))
        return true;
    // All capacity is used, so there is nothing to choose: three one-bond groups on three free
    // valences.
    if (u == m * k1)
        return false;
    if (s.IsEmpty())
        return true;
    if (s.Count() >= 2) {
        // With a single group, or a single valence left over, just one position is being chosen,
        // so equivalent atoms give one result. Five groups on two like atoms with six free
        // valences pass (6 = 5 + 1); two groups on them do not, as both may share an atom or take
        // one each.
        if (m == 1 || u == m * k1 + 1)
            return !t.AtomsAreEquivalent(s, 0, 1);
        return true;
    }
    const int only = s.NextMem(-1);
    // One atom cannot hold all the copies, so the rest must go elsewhere. The root set is widened
    // to the whole molecule just for this search and then restored; a further atom after `only`
    // makes the placement ambiguous.
    if (m >= 2 && u < m * k1) {
        const vrSet kept = t.rootAtoms;
        for (int a = 0; a < t.NumAtoms(); ++a)
            t.rootAtoms.SetMem(a);
        const int c = t.FindAttachmentCandidate(k, only + 1, -1, nullptr);
        t.rootAtoms = kept;
        return c != -1 && c > only;
    }
    return false;
}

// Takes a node out of whatever list holds it, handing on a space written before it.
void Unlink(Segment& list, LigandNode* g)
{
    LigandNode* following = g->next;
    // The space marks a word break in the name; without this step, removing the group would join
    // the words on either side of it.
    if (g->delimBefore == ' ' && following && following->delimBefore != ' ')
        following->delimBefore = ' ';
    if (list.first == g)
        list.first = following;
    if (g->prev)
        g->prev->next = following;
    if (following)
        following->prev = g->prev;
    g->prev = nullptr;
    g->next = nullptr;
}

// Makes a list of a detached chain of stashed nodes.
void AdoptChain(Segment& list, LigandNode* head)
{
    // The head is overwritten without freeing anything, so the list must be empty on entry. A null
    // head leaves it empty.
    list.first = head;
    for (LigandNode* n = head; n; n = n->next)
        n->owner = &list;
}

// The node takes over the whole token of another (its structure, locants, attach points, sets
// and flags) and that node's stashed suffixes.
void TakeOverToken(LigandNode& to, LigandNode& from)
{
    // Fields are carried one by one, so a new token field must be added here or it is lost in the
    // merge. List links, `multiplier` and `delimBefore` are left out, because they belong to the
    // node's place in the name. Afterwards `from` is only fit to be discarded.
    to.name = std::move(from.name);
    to.type = from.type;
    to.subtype = from.subtype;
    to.explicitMultiplier = from.explicitMultiplier;
    to.value = from.value;
    to.mol.Swap(from.mol);
    to.locants = std::move(from.locants);
    to.attachIn = std::move(from.attachIn);
    to.attachOut = std::move(from.attachOut);
    to.heldStereo = std::move(from.heldStereo);
    to.candidateLimit = from.candidateLimit;
    to.preferredAttach = from.preferredAttach;
    to.loaded = from.loaded;
    to.arbitraryChoice = from.arbitraryChoice;
    to.lexiconPos = from.lexiconPos;
    to.rootAtoms = from.rootAtoms;
    to.functionalGroupAtoms = from.functionalGroupAtoms;
    to.indicatedHydrogens = from.indicatedHydrogens;
    to.tildeMark = from.tildeMark;
    to.equalsMark = from.equalsMark;
    to.aneMark = from.aneMark;
    to.ineMark = from.ineMark;
    std::swap(to.stashedSuffixes, from.stashedSuffixes);
    to.stashEnabled = from.stashEnabled;
}

void ConsolidateWork(Segment& list, TempSegment& work, bool stereoStep)
{
    // The segment's stereo descriptors are lent to the work list for the consolidation, and those
    // it leaves come back afterwards. The explicit clears matter because a moved-from container
    // has no guaranteed content.
    work.stereo = std::move(list.stereo);
    list.stereo.clear();
    work.ConsolidateChunks(false, false);
    if (stereoStep)
        work.DoStereo(false);
    if (!work.first)
        throw ChemNameExceptionVerbose("Failed to merge ambigs", 1);
    list.stereo = std::move(work.stereo);
    work.stereo.clear();
}

}  // namespace

bool Segment::StashAmbigPre(LigandNode* node, LigandNode** group, int placed)
{
    if (!node || !group || !*group || !node->stashEnabled)
        return false;
    LigandNode* g = *group;
    if (IsAmbigAminoAcidLike(node) && !IsHydroGroup(g))
        return false;
    // `m` is the number of copies still to place and `t` the bonds each one makes, so `t * m` is
    // the room needed, compared below with the free valences `f`.
    const int m = g->multiplier - placed;
    const int t = g->TotalAttachOut();
    const int f = node->TotalFreeValences(false, nullptr, 1);
    // A parent with one root atom offers no choice there. With three free valences and two
    // one-bond copies, 3 >= 2 and the group is left for direct placement.
    if (node->rootAtoms.Count() == 1) {
        if (node->functionalGroupAtoms.IsEmpty() || (f == 0 && g->TotalFreeValences(true, nullptr, 1) == 0) ||
            f >= t * m)
            return false;
    }
    const int one = AtomOne(*node);
    if (placed == 1 && g->multiplier == 2 && !node->stashedPrefixes && !node->stashedSuffixes && one != -1 &&
        node->FreeValences(one, false, false) > 0)
        return false;
    if (!node->stashedPrefixes) {
        if (!node->stashedSuffixes && f > 0) {
            const int x = node->FindAttachmentCandidate(1, 0, -1, nullptr);
            // If one atom holds all the free valences and has room for the copies, the place is
            // fixed and no stash is needed.
            if (node->FreeValences(x, false, false) == f && f >= t * m)
                return false;
        }
        // All atoms are alike and atom 1 has two neighbours, so any position is as good as another
        // and locant 1 is chosen. A second group preferring the same atom makes `DecideAmbiguity`
        // report ambiguity.
        if (g->multiplier == 1 && !node->stashedSuffixes && AllAtomsAlike(*node) && one != -1 && node->Natch(one) == 2)
            g->preferredAttach = one;
    }
    const LigandNode* before = g->prev;
    if (before && (before->IsRootLike() || before->type == kTypeInfix) && before->HasAttachOut() &&
        g->multiplier == 1 && g->delimBefore != ' ' && g->subtype != kSubClosed && g->subtype != kSubBranchedalk &&
        g->TotalFreeValences(false, nullptr, 1) >= before->multiplier * before->TotalAttachOut())
        node->arbitraryChoice = true;  // the group before could as well belong to this one
    g->candidateLimit = node->NumAtoms();
    // The group's own stashed groups are built into it first; its stash stays open afterwards.
    MergeAmbig(g, false, true);
    LigandNode* following = g->next;
    Unlink(*this, g);
    // Prefixes are pushed at the head while suffixes are added at the tail, so on both sides the
    // group stashed first ends up nearest the parent.
    g->next = node->stashedPrefixes;
    if (g->next)
        g->next->prev = g;
    node->stashedPrefixes = g;
    g->multiplier -= placed;
    *group = following;
    return true;
}

bool Segment::StashAmbigPost(LigandNode* node, LigandNode** group, int placed)
{
    if (!node || !group || !*group || !node->stashEnabled)
        return false;
    LigandNode* g = *group;
    if (node->subtype == kSubBranchedalk && g->multiplier == 1)
        return false;
    if (IsAmbigAminoAcidLike(node) || node->rootAtoms.Count() == 1)
        return false;
    if (placed >= 1 && !node->stashedSuffixes)
        return false;
    if (placed < 1 && !node->stashedSuffixes) {
        const LigandNode* x = FindNextNonOrdinal(g, false);
        // Either a single group with no suffix after it, or a bond change followed by a locant and
        // a single ending. For these the ring's own symmetry may already fix the place.
        const bool ringTest = (g->multiplier == 1 && (!x || x->type != kTypeSuffix)) ||
            (g->type == kTypeSuffix && g->subtype == kSubBondchange && g->next && g->next->IsUnknownOrOrdinal() && x &&
             x->multiplier == 1 &&
             (x->type == kTypeSuffix || x->type == kTypeCounterion || x->type == kTypeInfix ||
              x->subtype == kSubCounterion));
        if (ringTest) {
            if (node->IsSimpleMonoelementalRing(false))
                return false;
            if (node->IsSimpleRing(false) && IsYlGroup(g)) {
                vrSet s;
                node->TotalFreeValences(false, &s, std::max(1, g->TotalAttachOut()));
                // One atom may lack the needed valences: a six-atom ring passes with five that are
                // equivalent.
                if (s.Count() >= node->NumAtoms() - 1 && node->AtomsAreEquivalent(s, 0, 1))
                    return false;
            }
        }
        if (node->tildeMark) {
            const int tilde = node->LocantToAtomNum("~", false, false, nullptr);
            if (!(tilde != -1 && node->IsInRing(tilde)) && (IsYlGroup(g) || IsNamedChargeSuffix(g)))
                return false;
        }
    }
    const int d = g->multiplier - placed;
    if (IsCounterionLike(g) && !(node->stashedSuffixes && IsCounterionLike(node->stashedSuffixes)) &&
        node->TotalAttachOut() == g->TotalAttachOut() * d)
        return false;
    if (IsMonofunctionalParent(node) && d == 1 && node->functionalGroupAtoms.IsEmpty() && g->TotalAttachOut() != 0)
        return false;
    const int v = g->TotalAttachOut();
    if (v >= 2 && node->TotalFreeValences(false, nullptr, v) == v * d)
        return false;
    // Enough changes to pair up the root atoms, such as three on six atoms, start from locant 1.
    // The division rounds down, so three on seven also match.
    if (g->type == kTypeSuffix && g->subtype == kSubBondchange && !(g->next && g->next->type == kTypeSuffix) &&
        g->multiplier == node->rootAtoms.Count() / 2)
        g->preferredAttach = AtomOne(*node);
    g->candidateLimit = node->NumAtoms();
    MergeAmbig(g, false, true);
    const bool expectsFirst = IsAlkaneRootToken(node) &&
        (g->type == kTypeSuffix || g->type == kTypeCounterion || g->subtype == kSubCounterion) && g->multiplier == 1 &&
        g->TotalAttachOut() >= 1 && !node->stashedSuffixes;
    if (expectsFirst) {
        const int x = node->FindAttachmentCandidate(g->TotalAttachOut(), 0, -1, nullptr);
        if (x != -1 && x == AtomOne(*node))
            g->preferredAttach = x;
    } else if (IsCounterionLike(g) && g->multiplier == 1 && !node->stashedSuffixes &&
               (node->NumAtoms() < 3 || node->IsSimpleRing(false))) {
        vrSet s;
        node->TotalFreeValences(false, &s, std::max(1, g->TotalAttachOut()));
        if (node->AtomsAreEquivalent(s, 0, 1))
            g->preferredAttach = node->FindAttachmentCandidate(g->TotalAttachOut(), 0, -1, nullptr);
    }
    LigandNode* following = g->next;
    Unlink(*this, g);
    if (!node->stashedSuffixes) {
        node->stashedSuffixes = g;
    } else {
        LigandNode* last = node->stashedSuffixes;
        while (last->next)
            last = last->next;
        last->next = g;
        g->prev = last;
    }
    g->multiplier -= placed;
    *group = following;
    return true;
}

void Segment::MergeAmbig(LigandNode* node, bool ignoreYlGroups, bool keepStashOpen)
{
    if (!node || !node->stashEnabled)
        return;
    // Closing the stash first makes a nested call on this node return at once.
    node->stashEnabled = false;
    if (!node->stashedPrefixes && !node->stashedSuffixes) {
        node->stashEnabled = keepStashOpen;
        return;
    }
    const int multiplier = node->multiplier;
    const char delimiter = node->delimBefore;
    // The groups belong to each copy of the parent, so one copy is built and the count restored
    // afterwards: a parent counted twice is merged once and stays counted twice.
    node->multiplier = 1;

    // The node leaves this list while a copy of it is consolidated with its groups.
    LigandNode* before = node->prev;
    LigandNode* after = node->next;
    const bool wasFirst = first == node;
    if (before)
        before->next = after;
    if (after)
        after->prev = before;
    if (wasFirst)
        first = after;
    node->prev = nullptr;
    node->next = nullptr;
    auto relink = [&]() {
        node->prev = before;
        node->next = after;
        if (before)
            before->next = node;
        if (after)
            after->prev = node;
        if (wasFirst)
            first = node;
    };

    try {
        TempSegment pre(lexicon);
        TempSegment suf(lexicon);
        AdoptChain(pre, node->stashedPrefixes);
        AdoptChain(suf, node->stashedSuffixes);
        // The chains now belong to the temporary segments; clearing the pointers before the node
        // is copied keeps the copy from sharing them.
        node->stashedPrefixes = nullptr;
        node->stashedSuffixes = nullptr;

        TempSegment work(lexicon);
        work.subUnit = subUnit;
        auto* copy = new LigandNode(*node);
        copy->stashEnabled = false;
        work.Append(copy);

        // A bond change uses up valences, so it is applied before the capacity for the other
        // groups is measured.
        if (suf.first && suf.first->type == kTypeSuffix && suf.first->subtype == kSubBondchange) {
            LigandNode* change = suf.first;
            Unlink(suf, change);
            work.Append(change);
            copy->ambiguous = BondChangeIsAmbiguous(*copy, change->value, change->multiplier);
            ConsolidateWork(*this, work, true);
        }
        for (int stage = 0; stage < 2; ++stage) {
            TempSegment& groups = stage == 0 ? suf : pre;
            LigandNode* t = work.first;
            t->ambiguous = false;
            if (!groups.first)
                continue;
            std::vector<LigandNode*> collected;
            for (LigandNode* g = groups.first; g; g = g->next) {
                if (g->type == kTypeStereo || g->IsUnknownOrOrdinal())
                    continue;
                if (stage == 0 && ignoreYlGroups && IsYlGroup(g))
                    continue;
                // A radical word right after a yl group is not counted as a second group, which
                // would alter the two-group test.
                if (stage == 0 && g->type == kTypeRadical && IsYlGroup(g->prev))
                    continue;
                collected.push_back(g);
            }
            t->ambiguous = DecideAmbiguity(*t, collected);
            // This is read before the append below, which hands the suffixes over to the work
            // list.
            const bool lone = suf.first && !suf.first->next && IsYlGroup(suf.first);
            if (stage == 0)
                work.AppendSegment(suf);
            else
                work.PrependSegment(pre);
            ConsolidateWork(*this, work, !(stage == 0 && ignoreYlGroups && lone));
        }
        // Success means everything has collapsed into exactly one node with atoms; a leftover
        // group is a failure, not a partial result.
        if (!work.first || work.first->next || !work.first->HasAtoms())
            throw ChemNameExceptionVerbose("Failed to merge ambigs", 1);
        LigandNode* result = work.first;
        TakeOverToken(*node, *result);
        node->multiplier = multiplier;
        node->delimBefore = delimiter;
        node->ambiguous = false;
        relink();
        if (keepStashOpen)
            node->stashEnabled = true;
    } catch (...) {
        relink();
        throw;
    }
}
