// Hydro prefixes: added hydrogen on the parent that follows. On aromatic atoms the named atoms
// take indicated hydrogen (they leave the delocalised system when it is kekulised); double bonds
// between named atoms become single; without locants the pass picks the atoms itself and
// reports a choice among unlike ones; a hydro count that covers the whole aromatic system
// saturates it.
#include "ChemNameException.h"
#include "nomLexicon.h"
#include "nomPending.h"
#include "nomToken.h"

#include "vrAtom.h"
#include "vrBond.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

bool IsLocant(const LigandNode* n) { return n && n->IsUnknownOrOrdinal(); }

bool IsHydroRoot(const LigandNode* n) { return n && n->type == kTypeRoot && n->subtype == kSubHydroroot; }

bool IsGroupBearing(const LigandNode* n) { return n && (n->IsRootLike() || n->type == kTypeInfix); }

int CountAromAtoms(const nomToken& t, bool all)
{
    int count = 0;
    for (int a = 0; a < t.NumAtoms(); ++a)
        if (t.NumAttachedBondsOfType(a, 6) > 0 && (all || !t.indicatedHydrogens.IsMem(a)))
            ++count;
    return count;
}

// An atom whose bonds already fill its usual valence (a ring nitrogen at a fusion, a fusion
// carbon that carries a group) has no double bond to give up: a hydro prefix's hydrogens
// counted on it would leave a double bond standing elsewhere.
bool HasRoomForHydrogen(const nomToken& t, int a)
{
    const vrAtom* atom = t.mol.GetAtom(a);
    if (atom->GetCharge() != 0)
        return true;
    int valence = 0;
    switch (atom->GetElement()) {
    case 6:
    case 14:
    case 32:
    case 50:
        valence = 4;
        break;
    case 5:
    case 7:
    case 15:
    case 33:
    case 51:
        valence = 3;
        break;
    case 8:
    case 16:
    case 34:
    case 52:
        valence = 2;
        break;
    default:
        return true;
    }
    int bonds = t.Natch(a);
    for (const auto& out : t.attachOut)
        if (out.first == a)
            bonds += out.second;
    return bonds + 1 <= valence;
}

// The atoms that can take indicated hydrogen, in the order the single search prefers them
// (atoms without a double bond first).
std::vector<int> FindHydroCandidates(const nomToken& t)
{
    std::vector<int> found;
    nomToken probe(t);
    for (int a = probe.FindHydroCandidate(0, -1); a != -1; a = probe.FindHydroCandidate(0, -1)) {
        if (HasRoomForHydrogen(t, a))
            found.push_back(a);
        probe.indicatedHydrogens.SetMem(a);
    }
    return found;
}

// The nearest hydro root before n, over other words but not over a multiplier.
bool IsDehydro(const LigandNode* n) { return n && n->type == kTypeDehydro; }

// The dehydro word with its k locants before it: single bonds between the named atoms become
// delocalised, double or delocalised ones triple, and atoms named twice make a triple bond of a
// single one ("1,2-didehydrobenzene", "2,3-didehydropyridine").
void ApplyDehydro(Segment& list, LigandNode* r, nomToken& t, int k)
{
    vrSet named;
    vrSet twice;
    LigandNode* l = r->prev;
    for (int i = 0; i < k; ++i, l = l->prev) {
        const int a = l && l->IsUnknownOrOrdinal() ? t.LocantToAtomNum(l->name, false, false, nullptr) : -1;
        if (a == -1)
            throw ChemNameExceptionVerbose("Could not identify dehydro atom '" + (l ? l->name : std::string()) + "'",
                                           1);
        if (twice.IsMem(a))
            throw ChemNameExceptionVerbose("Could not build polydehydro atom '" + l->name + "'", 1);
        (named.IsMem(a) ? twice : named).SetMem(a);
    }
    auto joining = [&t](const vrSet& atoms) {
        std::vector<int> bonds;
        for (int b = 0; b < t.mol.GetNB(); ++b) {
            const vrBond* bond = t.mol.GetBond(b);
            if (atoms.IsMem(bond->GetAtom1()) && atoms.IsMem(bond->GetAtom2()))
                bonds.push_back(b);
        }
        return bonds;
    };
    auto covers = [&t](const std::vector<int>& bonds, const vrSet& atoms) {
        vrSet on;
        for (int b : bonds) {
            on.SetMem(t.mol.GetBond(b)->GetAtom1());
            on.SetMem(t.mol.GetBond(b)->GetAtom2());
        }
        return on.Contains(atoms);
    };
    std::vector<int> bonds = joining(named);
    if (!covers(bonds, named))
        throw ChemNameExceptionVerbose("Could not process isolated dehydro atom", 1);
    for (int a = named.NextMem(-1); a >= 0; a = named.NextMem(a))
        t.indicatedHydrogens.SetMem(a, false);
    if (!twice.IsEmpty()) {
        const std::vector<int> triples = joining(twice);
        if (!covers(triples, twice))
            throw ChemNameExceptionVerbose("Could not process isolated dehydro atom", 1);
        for (int b : triples) {
            if (t.BondOrder(b) != 1)
                throw ChemNameExceptionVerbose("Could not build polydehydro atom", 1);
            t.SetBondOrder(b, 3);
            t.SetAtomStereo(t.mol.GetBond(b)->GetAtom1(), 0);
            t.SetAtomStereo(t.mol.GetBond(b)->GetAtom2(), 0);
            bonds.erase(std::find(bonds.begin(), bonds.end(), b));
        }
    }
    for (int b : bonds) {
        const int a1 = t.mol.GetBond(b)->GetAtom1();
        const int a2 = t.mol.GetBond(b)->GetAtom2();
        const int order = t.BondOrder(b);
        if (order == 1) {
            t.SetBondOrder(b, 6);
        } else if (order == 2 || order == 6) {
            t.SetBondOrder(b, 3);
            for (int x = 0; x < t.mol.GetNB(); ++x)
                if (x != b && t.BondOrder(x) == 6 &&
                    (t.mol.GetBond(x)->GetAtom1() == a1 || t.mol.GetBond(x)->GetAtom2() == a1 ||
                     t.mol.GetBond(x)->GetAtom1() == a2 || t.mol.GetBond(x)->GetAtom2() == a2))
                    t.SetBondOrder(x, 1);
        } else {
            throw ChemNameExceptionVerbose("Could not build polydehydro atom", 1);
        }
        t.SetAtomStereo(a1, 0);
        t.SetAtomStereo(a2, 0);
    }
    for (int i = 0; i < k; ++i) {
        LigandNode* o = r->prev;
        t.name = o->name + "-" + r->name + "-" + t.name;
        list.DeleteNode(o, true);
    }
}

LigandNode* PrevHydroRoot(LigandNode* n)
{
    for (LigandNode* c = n ? n->prev : nullptr; c; c = c->prev) {
        if (IsHydroRoot(c) || IsDehydro(c))
            return c;
        if (c->type == kTypePrefix && c->subtype != kSubPermult && c->subtype != kSubRingmult)
            return nullptr;
    }
    return nullptr;
}

void Saturate(nomToken& t)
{
    for (int b = 0; b < t.mol.GetNB(); ++b) {
        if (t.BondOrder(b) != 6)
            continue;
        const vrBond* bond = t.mol.GetBond(b);
        t.indicatedHydrogens.SetMem(bond->GetAtom1(), false);
        t.indicatedHydrogens.SetMem(bond->GetAtom2(), false);
        t.SetBondOrder(b, 1);
    }
}

// The multiplier in front of a hydro or dehydro word that is still uncounted, or null.
LigandNode* UncountedHydroMultiplier(const LigandNode* n)
{
    LigandNode* m = n->prev;
    if (!(IsHydroRoot(n) || IsDehydro(n)) || n->multiplier != 1 || n->explicitMultiplier || !m ||
        !m->IsNonMultiplyingPrefix() || m->HasAtoms() || m->value < 1)
        return nullptr;
    return m;
}

}  // namespace

void Segment::FoldHydroMultiplier(LigandNode* n, LigandNode* m)
{
    n->multiplier = m->value;
    n->explicitMultiplier = true;
    n->name = m->name + n->name;
    DeleteNode(m, false);
}

void Segment::ExpandPrefixes()
{
    // A multiplier in front of a hydro word counts its hydrogens, unless it has locants in front
    // and fewer than it counts: that multiplier is read as any other ("1-dihydro...").
    for (LigandNode* n = first; n; n = n->next) {
        LigandNode* m = UncountedHydroMultiplier(n);
        if (m && !(m->prev && m->prev->IsUnknownOrOrdinal() && CountPrevOrdinals(m, true, false) < m->value))
            FoldHydroMultiplier(n, m);
    }
    // A multiplier right in front of a group word becomes that group's count, marked as stated:
    // that is how the ester, salt, ether and ketone steps after this one read a count ("diethyl
    // oxalate", "disodium sulfate", "diethyl ketone"). A multiplier before anything else stays a
    // word for the steps that read it: before a parent ("benzenedimethanol", whose chains the
    // conjunctive join counts), a locant, an ending, or a group that already has a count.
    ExpandWordGroupMultipliers();
    ExpandKisCompoundGroups();
    for (LigandNode* c = first; c && c->next; c = c->next) {
        // "di-n-butylamino": the straight-chain marker right after a count is the chain's, so the
        // count is the chain's too; left as a word it went over to the compound group
        // (bis(butylamino)).
        if (c->IsNonMultiplyingPrefix() && !c->HasAtoms() && c->value >= 2 && c->next->IsUnknownOrOrdinal() &&
            c->next->name == "n" && c->next->next && c->next->next->IsRootLike() && c->next->next->HasAttachOut())
            MaybeRemoveNAlkanePrefix(c->next->next, nullptr);
        LigandNode* a = c->next;
        if (c->IsNonMultiplyingPrefix() && !c->HasAtoms() && (c->subtype == kSubKis ? c->value >= 2 : c->value >= 1) &&
            a->IsRootLike() && a->HasAttachOut() && a->multiplier == 1 && !a->explicitMultiplier &&
            !a->IsNonMultiplyingPrefix()) {
            FoldHydroMultiplier(a, c);
            c = a;
        }
    }
}

// Whether the multiplier m counts the whole group word written after it, up to last (the end of
// the list when null): locants never follow the count they belong to, so in "di-n-butyl",
// "di-2-ethylhexyl" or "tris-2-chloroethyl" the count is the group's. Only one group, or a group
// on a second one whose atoms all the locants name ("2-ethylhexyl", "2,4-dichlorophenyl"): in
// "di-n-butylamino" or "di-2-chloroethylamino" the count is the first group's, on the amino
// group, and the group merging reads it so.
bool Segment::CountsWholeGroupWord(LigandNode* m, LigandNode* last)
{
    if (!m || !m->IsNonMultiplyingPrefix() || m->HasAtoms() || m->value < 2 || m == last)
        return false;
    LigandNode* n = m->next;
    std::vector<LigandNode*> locants;
    for (; n && n->IsUnknownOrOrdinal() && n != last; n = n->next)
        locants.push_back(n);
    if (locants.empty())
        return false;
    std::vector<LigandNode*> groups;
    for (; n; n = n->next) {
        if (n->delimBefore == ' ')
            return false;
        if (n->IsRootLike() && n->HasAttachOut() && n->multiplier == 1 && !n->explicitMultiplier)
            groups.push_back(n);
        else if (!(groups.empty() && n->IsNonMultiplyingPrefix() && !n->HasAtoms()))
            return false;
        if (n == last)
            break;
    }
    if (groups.size() == 1)
        return true;
    if (groups.size() != 2 || locants.front()->name == "n")
        return false;
    for (const LigandNode* l : locants)
        if (groups[1]->LocantToAtomNum(l->name, false, false, nullptr) < 0)
            return false;
    return true;
}

// A multiplier before the locants of a group word that stands alone ("di-n-butyl",
// "di-2-ethylhexyl", read as chunks of their own in "tri-n-butyl phosphate"): the rest of the
// word is built first, on a copy, and when it becomes one group the multiplier then counts it.
void Segment::ExpandWordGroupMultipliers()
{
    for (LigandNode* c = first; c && c->next; c = c->next) {
        if (!CountsWholeGroupWord(c, nullptr))
            continue;
        TempSegment trial(lexicon);
        for (LigandNode* n = c->next; n; n = n->next)
            trial.Append(new LigandNode(*n));
        trial.ConsolidateChunks(false, false);
        LigandNode* group = trial.first;
        if (!group || group->next || !group->IsRootLike() || !group->HasAttachOut() || group->multiplier != 1 ||
            group->explicitMultiplier)
            continue;
        {
            TempSegment written(SplitSegment(c));
        }
        AppendSegment(trial);
    }
}

namespace {

bool IsUncountedGroupWord(const LigandNode* n)
{
    return n && n->HasAtoms() && n->IsRootLike() && n->HasAttachOut() && n->multiplier == 1 && !n->explicitMultiplier &&
        n->delimBefore != ' ';
}

}  // namespace

// "bis", "tris" and "tetrakis" count compound groups: written without brackets before group words
// run together ("trischloroethyl phosphate", "bismethoxyethyl ether", "bisdimethylaminoethyl
// ether") they count the compound those words make, not the first of them, which had put all
// the copies on one atom (2,2,2-trichloroethyl). A linking amino, oxy or thio group right before
// the parent stays with it, and the place is reported as a choice
// ("trishydroxymethylaminomethane" is tris(hydroxymethyl)aminomethane).
void Segment::ExpandKisCompoundGroups()
{
    for (LigandNode* c = first; c && c->next; c = c->next) {
        const LigandNode* a = c->next;
        if (a->IsNonMultiplyingPrefix() && !a->HasAtoms() && a->subtype != kSubKis)
            a = a->next;
        // Located ("bis-2-chloroethylamine"): the same refusal as below when one heteroatom group
        // stands before the parent word; other located groups are the whole-word step's.
        if (c->IsNonMultiplyingPrefix() && !c->HasAtoms() && c->subtype == kSubKis && c->value >= 2 &&
            c->next->IsUnknownOrOrdinal() && c->next->BeginsWithDigit()) {
            const LigandNode* g = c->next;
            while (g && g->IsUnknownOrOrdinal() && g->BeginsWithDigit())
                g = g->next;
            const LigandNode* parent = g ? g->next : nullptr;
            if (IsUncountedGroupWord(g) && g->NumAtoms() == 1 && g->mol.GetAtom(0)->GetElement() != 6 && parent &&
                parent->IsRootLike() && !parent->HasAttachOut() && parent->delimBefore != ' ')
                throw ChemNameExceptionVerbose("A bis, tris or tetrakis count before one group word does not say which "
                                               "compound group it counts: " +
                                                   c->name + g->name + parent->name,
                                               1);
            continue;
        }
        if (!c->IsNonMultiplyingPrefix() || c->HasAtoms() || c->subtype != kSubKis || c->value < 2 ||
            !IsUncountedGroupWord(a) || c->next->delimBefore == ' ')
            continue;
        // The run of group words (with the counts inside it) after the multiplier.
        std::vector<LigandNode*> groups;
        for (LigandNode* n = c->next; n; n = n->next) {
            if (IsUncountedGroupWord(n))
                groups.push_back(n);
            else if (!(n->IsNonMultiplyingPrefix() && !n->HasAtoms() && n->subtype != kSubKis &&
                       IsUncountedGroupWord(n->next)))
                break;
        }
        LigandNode* after = groups.back()->next;
        // One one-atom heteroatom group between the count and a parent word ("bischloroethylamine"):
        // a chemist counts such a group with "di" or "tri", so the compound the count stands for
        // holds part of the parent word, which the words do not split.
        if (groups.size() == 1 && groups.front() == c->next && groups.front()->NumAtoms() == 1 &&
            groups.front()->mol.GetAtom(0)->GetElement() != 6 && after && after->IsRootLike() &&
            !after->HasAttachOut() && after->delimBefore != ' ')
            throw ChemNameExceptionVerbose("A bis, tris or tetrakis count before one group word does not say which "
                                           "compound group it counts: " +
                                               c->name + groups.front()->name + after->name,
                                           1);
        if (groups.size() < 2)
            continue;
        // A one-atom centre other than carbon with room for every copy takes them itself, as after
        // "tri" ("trisethoxysilyl" is the triethoxysilyl group).
        const LigandNode* second = groups[1];
        if (groups[0] == c->next && second == groups[0]->next && second->NumAtoms() == 1 &&
            second->mol.GetAtom(0)->GetElement() != 6 &&
            second->FreeValences(0, false, false) >= c->value * groups[0]->TotalAttachOut())
            continue;
        bool choice = false;
        const LigandNode* link = groups.back();
        const int linkAtom = link->attachOut.empty() ? 0 : link->attachOut.front().first;
        const int linkElement = link->mol.GetAtom(linkAtom)->GetElement();
        if (after && after->IsRootLike() && after->delimBefore != ' ' && link->NumAtoms() == 1 &&
            (linkElement == 7 || linkElement == 8 || linkElement == 16 || linkElement == 34 || linkElement == 52)) {
            groups.pop_back();
            choice = true;
            if (groups.size() < 2 || groups.back()->next != link)
                continue;
        }
        LigandNode* last = groups.back();
        TempSegment trial(lexicon);
        for (LigandNode* n = c->next;; n = n->next) {
            trial.Append(new LigandNode(*n));
            if (n == last)
                break;
        }
        trial.ConsolidateChunks(false, false);
        LigandNode* group = trial.first;
        if (!group || group->next || !group->IsRootLike() || !group->HasAttachOut() || group->TotalAttachOut() != 1 ||
            group->multiplier != 1 || group->explicitMultiplier)
            continue;
        group->arbitraryChoice = group->arbitraryChoice || choice;
        group->delimBefore = c->next->delimBefore;
        TempSegment tail(lexicon);
        {
            Segment rest = SplitSegment(last);
            tail.AppendSegment(rest);
        }
        {
            TempSegment written(SplitSegment(c));
        }
        AppendSegment(trial);
        AppendSegment(tail);
        FoldHydroMultiplier(c->next, c);
        c = group;
    }
}

void Segment::MergeHydroGroups()
{
    // A multiplier the prefix step left in front of a hydro word counts its hydrogens here.
    for (LigandNode* n = first; n; n = n->next)
        if (LigandNode* m = UncountedHydroMultiplier(n))
            FoldHydroMultiplier(n, m);
    LigandNode* g = FindLastRoot(first);
    while (g && g->IsMetal() && g->multiplier != 1)
        g = FindLastRoot(g->next);
    while (g && g->multiplier != 1)
        g = FindPrevTypedChunk(g->prev, kTypeRoot);
    if (!g || (g == first && !FindLastRoot(g->next)))
        return;
    for (; g; g = FindLastRoot(g->next)) {
        if (g->subtype == kSubHydrochloride)
            continue;
        for (int sweep = 0; sweep < 2; ++sweep) {
            const bool strict = sweep == 0;
            LigandNode* p = g;
            while (p && !(IsGroupBearing(p) && p->multiplier == 1))
                p = p->prev;
            if (!p)
                break;
            for (LigandNode* n = p;;) {
                LigandNode* r = PrevHydroRoot(n);
                if (!r)
                    break;
                const int k = r->multiplier;
                if (IsDehydro(r)) {
                    LigandNode* t = nullptr;
                    if (r->next && r->next->IsRootLike() && CheckPrevOrdinals(k, r, *r->next, 0))
                        t = r->next;
                    else if (CheckPrevOrdinals(k, r, *p, 0))
                        t = p;
                    if (!t) {
                        if (IsLocant(r->prev))
                            throw ChemNameExceptionVerbose("Could not identify polydehydro atoms", 1);
                        n = r->prev;
                        if (!n)
                            break;
                        continue;
                    }
                    p = t;
                    ApplyDehydro(*this, r, *t, k);
                    n = r->next;
                    DeleteNode(r, true);
                    continue;
                }
                if (r->next == p && nomIsKekuleRingSystem(*p) &&
                    (IsLocant(r->prev) ? CountPrevOrdinals(r, true, false) >= k : k == p->NumAtoms()))
                    MakeKekuleBaseAromatic(*p);
                // Perhydro: a count that covers the aromatic system, without locants; a system
                // still in its stored Kekule form ("decahydroazulen-1-yl acetate") takes aromatic
                // bonds first.
                // The ring right after the hydro word takes it when the group it bears holds no
                // aromatic atom ("decahydronaphthalene-4a-carbonyl chloride").
                LigandNode* perhydro = p;
                if (r->next != p && r->next && r->next->IsRootLike() && r->next->multiplier == 1 &&
                    CountAromAtoms(*p, true) == 0 && CountAromAtoms(*r->next, true) > 0)
                    perhydro = r->next;
                int ringAtomCount = 0;
                for (int a = 0; a < perhydro->NumAtoms(); ++a)
                    ringAtomCount += perhydro->IsInRing(a) ? 1 : 0;
                const bool perhydroKekule = !IsLocant(r->prev) && k >= 2 && CountAromAtoms(*perhydro, true) == 0 &&
                    std::abs(k - ringAtomCount) <= 1 && MakeKekuleBaseAromatic(*perhydro);
                if (perhydroKekule ||
                    (!IsLocant(r->prev) && k >= 2 && std::abs(k - CountAromAtoms(*perhydro, true)) <= 1)) {
                    Saturate(*perhydro);
                    perhydro->name = r->name + perhydro->name;
                    n = r->next;
                    DeleteNode(r, true);
                    continue;
                }
                LigandNode* t = p;
                // The ring the hydro word stands before takes its locants when the group
                // it bears (a ring's carbonyl) cannot: the hydrogens are the ring's.
                if (strict && r->next != p && r->next && r->next->IsRootLike() && r->next->multiplier == 1 &&
                    CountAromAtoms(*r->next, true) > 0 && !CheckPrevOrdinal(r, *p, 0, false) &&
                    CheckPrevOrdinal(r, *r->next, 0, false))
                    t = r->next;
                // So without locants, where that group holds no aromatic atom and the count is no
                // perhydro's ("hexahydro-2H-4,7-epoxy[1,3]dioxolo[4,5-c]oxepine-8-carbonyl").
                else if (!strict && !IsLocant(r->prev) && r->next != p && r->next && r->next->IsRootLike() &&
                         r->next->multiplier == 1 && CountAromAtoms(*r->next, true) > 0 &&
                         CountAromAtoms(*p, true) == 0)
                    t = r->next;
                if (strict && !CheckPrevOrdinal(r, *t, 0, false)) {
                    n = r;
                    continue;
                }
                bool located = k == 1 || CountPrevOrdinals(r, true, false) >= k;
                if (!located && CountPrevOrdinals(r, true, false) >= 2) {
                    ConfirmMinimumOrdinals(r, *t, t->multiplier, true);
                    LigandNode* moved = r;
                    if (StashAmbigPre(t, &moved, 0))
                        continue;
                }
                bool aromatic = CountAromAtoms(*t, true) > 0;
                if (located && r->prev) {
                    vrSet named;
                    vrSet e;
                    LigandNode* l = r->prev;
                    for (int i = 0; i < k && l; ++i, l = l->prev) {
                        const int w = t->LocantToAtomNum(l->name, true, true, nullptr);
                        if (w == -1) {
                            located = false;
                            break;
                        }
                        named.SetMem(w);
                        if (t->NumAttachedBondsOfType(w, 2) > 0 && t->NumAttachedBondsOfType(w, 6) <= 1)
                            e.SetMem(w);
                    }
                    if (!e.IsEmpty()) {
                        std::vector<int> doubles;
                        vrSet covered;
                        for (int b = 0; b < t->mol.GetNB(); ++b) {
                            const vrBond* bond = t->mol.GetBond(b);
                            if (t->BondOrder(b) == 2 && e.IsMem(bond->GetAtom1()) && e.IsMem(bond->GetAtom2())) {
                                doubles.push_back(b);
                                covered.SetMem(bond->GetAtom1());
                                covered.SetMem(bond->GetAtom2());
                            }
                        }
                        if (covered.Contains(e)) {
                            for (int b : doubles)
                                t->SetBondOrder(b, 1);
                            aromatic = true;
                        } else if (MakeKekuleBaseAromatic(*t)) {
                            // The hydrogens fall across the stored double bonds (azulene's
                            // 1,3a,4,5,6,7,8,8a): those left are laid out afresh.
                            aromatic = true;
                        } else {
                            for (int a = e.NextMem(-1); a >= 0; a = e.NextMem(a))
                                if (t->IsInRing(a))
                                    throw ChemNameExceptionVerbose(
                                        "Could not attach aromatic hydrogens: " + r->name + t->name, 2);
                        }
                    }
                }
                if (!aromatic) {
                    // Counted hydrogens name added hydrogen; merged as groups they would only
                    // take the place of hydrogens the parent has, and the name would lose them.
                    if (k >= 2)
                        throw ChemNameExceptionVerbose("Could not attach aromatic hydrogens: " + r->name + t->name, 2);
                    // Nothing to saturate: an ordinary root for the later passes.
                    r->subtype = kSubRoot;
                    continue;
                }
                int placed = 0;
                bool waits = false;
                while (placed < k && located) {
                    LigandNode* o = CheckPrevOrdinal(r, *t, -1, false);
                    if (!o) {
                        if (strict)
                            waits = true;
                        break;
                    }
                    int atom = t->LocantToAtomNum(o->name, true, true, nullptr);
                    if (atom == -1 || t->NumAttachedBondsOfType(atom, 6) == 0) {
                        atom = t->LocantToAtomNum(o->name + "hydro", true, true, nullptr);
                        if (atom == -1 || t->NumAttachedBondsOfType(atom, 6) == 0) {
                            waits = true;
                            break;
                        }
                    }
                    LigandNode* before = o->prev;
                    if (k - placed >= 2 && before && before->name == o->name &&
                        t->mol.GetAtom(atom)->GetElement() == 15 && t->SumOfBondOrdersToAtom(atom) == 3) {
                        DeleteNode(before, true);
                        placed += 2;
                    } else {
                        t->AttachAromHydro(o);
                        ++placed;
                    }
                    t->name = o->name + "-" + r->name + "-" + t->name;
                    DeleteNode(o, true);
                }
                if (waits) {
                    r->subtype = kSubRoot;
                    continue;
                }
                if (placed < k) {
                    const int missing = k - placed;
                    // The least preferred candidates go first when there are more than needed.
                    std::vector<int> order = FindHydroCandidates(*t);
                    const auto found = [&order]() { return static_cast<int>(order.size()); };
                    if (found() < missing && CountAromAtoms(*t, true) < k)
                        throw ChemNameExceptionVerbose("Could not locate aromatic atom", 2);
                    if (found() == missing + 1)
                        order.pop_back();
                    if (found() >= missing) {
                        vrSet h;
                        for (int a : order)
                            h.SetMem(a);
                        if (!t->AtomsAreEquivalent(h, missing, 1))
                            t->arbitraryChoice = true;
                    }
                    if (found() > missing)
                        order.resize(missing);
                    for (int a : order)
                        t->indicatedHydrogens.SetMem(a);
                    for (int still = missing - found(); still > 0; --still) {
                        const int a = t->FindHydroCandidate(0, -1);
                        if (a != -1)
                            t->indicatedHydrogens.SetMem(a);
                    }
                    t->name = r->name + t->name;
                }
                n = r->next;
                DeleteNode(r, true);
            }
        }
    }
}

bool Segment::MaybeAttachHydroRoots(LigandNode* parent)
{
    LigandNode* h = parent ? parent->prev : nullptr;
    if (!IsHydroRoot(h))
        return false;
    auto plainMultiplier = [](const LigandNode* n) {
        return n && n->IsNonMultiplyingPrefix() && !n->HasAtoms() && n->value >= 1;
    };
    int count = h->multiplier;
    LigandNode* m = h;
    if (h->multiplier > 1 || h->explicitMultiplier) {
        if (plainMultiplier(h->prev))
            return false;  // a multiplier in front of an already counted hydro word
    } else if (plainMultiplier(h->prev)) {
        count = h->prev->value;
        m = h->prev;
    }
    if (CheckPrevOrdinals(count, m, *parent, 0)) {
        LigandNode* l = m->prev;
        for (int k = 0; k < count; ++k, l = l->prev) {
            const int atom = parent->LocantToAtomNum(l->name, false, false, nullptr);
            if (atom == -1 || parent->NumAttachedBondsOfType(atom, 6) == 0)
                return false;
        }
        if (m != h) {
            h->multiplier = m->value;
            DeleteNode(m, true);
        }
        for (int k = 0; k < h->multiplier; ++k) {
            LigandNode* o = h->prev;
            parent->AttachAromHydro(o);
            parent->name = o->name + "-" + h->name + "-" + parent->name;
            DeleteNode(o, true);
        }
        DeleteNode(h, true);
        return true;
    }
    if (count < 2)
        return false;
    const int kept = m->multiplier;
    if (m != h)
        m->multiplier = m->value;
    ConfirmMinimumOrdinals(m, *parent, count, false);
    m->multiplier = kept;
    if (CountPrevOrdinals(m, true, false) >= count)
        return false;
    // Too few locants: the hydro word and its parent are settled on their own.
    TempSegment tail(lexicon);
    {
        Segment rest = SplitSegment(parent);
        tail.AppendSegment(rest);
    }
    TempSegment stretch(lexicon);
    {
        Segment part = SplitSegment(m->prev);
        stretch.AppendSegment(part);
    }
    stretch.MergeHydroGroups();
    const bool one = stretch.Count() == 1;
    AppendSegment(stretch);
    AppendSegment(tail);
    return one;
}

bool nomIsKekuleRingSystem(const nomToken& t)
{
    if (t.NumAtoms() < 4 || CountAromAtoms(t, true) > 0)
        return false;
    for (int a = 0; a < t.NumAtoms(); ++a)
        if (!t.IsInRing(a) || t.NumAttachedBondsOfType(a, 2) != 1)
            return false;
    return true;
}
