// Esters named without the word "ester": an alcohol named as a whole compound and then an acid
// word ("glycerol 1-acetate", "glucose 6-phosphate", "glycerol trinitrate"). Each ester bond
// takes one hydroxy atom of the alcohol away and bonds the acid's own terminal oxygen to the
// carbon that carried it, so the acid keeps its oxygen and the alcohol loses its own.
#include "ChemNameException.h"
#include "nomBaseSalts.h"
#include "nomPending.h"
#include "nomToken.h"

#include "vrAtom.h"
#include "vrMolecule.h"
#include "vrStereoModel.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace {

bool IsOrdinal(const LigandNode* n) { return n && n->IsUnknownOrOrdinal(); }

bool IsHydroxyElement(int e) { return e == 8 || e == 16 || e == 34 || e == 52 || e == 84; }

int ElementOf(const nomToken& t, int a) { return t.mol.GetAtom(a)->GetElement(); }

bool IsCounterionWord(const LigandNode* n) { return n && (n->type == kTypeCounterion || n->subtype == kSubCounterion); }

// A terminal hydroxy-type atom: one neighbour by a single bond, no charge, label or radical.
bool IsHydroxyAtom(const nomToken& t, int a)
{
    const vrAtom* at = t.mol.GetAtom(a);
    if (t.Natch(a) != 1 || at->GetCharge() != 0 || !IsHydroxyElement(at->GetElement()) || at->GetIsotope() != 0 ||
        at->GetRadical() != 0)
        return false;
    const int bond = t.FindBond(a, t.Aatch(a, 0));
    return bond < 0 || t.BondOrder(bond) == 1;
}

// The alcohol's hydroxy atoms (outside the excluded set), their elements, and how many hang on
// each carrier atom.
void TallyHydroxysForMergingImplicitEsters(const LigandNode* h, vrSet& hydroxys, vrSet& elements,
                                           std::map<int, int>& perCarrier, const vrSet& excluded)
{
    hydroxys = vrSet();
    elements = vrSet();
    perCarrier.clear();
    for (int a = 0; a < h->NumAtoms(); ++a) {
        if (excluded.IsMem(a) || !IsHydroxyAtom(*h, a))
            continue;
        hydroxys.SetMem(a);
        elements.SetMem(ElementOf(*h, a));
        ++perCarrier[h->Aatch(a, 0)];
    }
}

// A neutral alcohol without an acid group of its own and without a free amine that would make
// the acid word a salt of it ("ethanolamine acetate").
bool IsEsterAlcohol(const LigandNode* h, bool locantGiven)
{
    if (!h->IsRootLike() || h->HasAttachOut() || h->TotalCharge() > 0 || h->FindAcidTermini(true).Count() > 0)
        return false;
    bool hydroxy = false;
    for (int a = 0; a < h->NumAtoms(); ++a)
        hydroxy = hydroxy || (IsHydroxyAtom(*h, a) && ElementOf(*h, h->Aatch(a, 0)) == 6);
    if (!hydroxy)
        return false;
    if (locantGiven)
        return true;
    for (int a = 0; a < h->NumAtoms(); ++a) {
        if (ElementOf(*h, a) != 7 || h->mol.GetAtom(a)->GetCharge() != 0 || h->IsInRing(a))
            continue;
        if (h->FreeValences(a, true, false) > 0)
            return false;
    }
    return true;
}

// The acid of an anion word: its offered bonds and negative terminal chalcogens become hydroxy
// groups again.
void ToAcid(LigandNode* n)
{
    n->attachOut.clear();
    // Only the anion's own charge: the charged pair of a nitro-type centre stays.
    for (int a = 0; a < n->NumAtoms() && n->TotalCharge() < 0; ++a)
        if (n->mol.GetAtom(a)->GetCharge() < 0 && n->Natch(a) == 1 && IsHydroxyElement(ElementOf(*n, a)))
            n->SetAtomCharge(a, 0, 1);
    n->type = kTypeRoot;
    n->subtype = kSubRoot;
    // A chain end its groups brought ("methylphosphonate") is theirs: the join would take it for
    // a chain parent's and pass the acid over, leaving it to no step.
    n->RemoveOmegaLocants();
    n->mol.Modified();
}

// The atom a locant of the run names in the alcohol, primed locants also as written unprimed.
int RunAtom(const LigandNode* h, const LigandNode* ordinal)
{
    int x = h->LocantToAtomNum(ordinal->name, false, false, nullptr);
    if (x == -1)
        x = h->LocantToAtomNum(ordinal->name, true, true, nullptr);
    if (x == -1 && !ordinal->name.empty() && ordinal->name.back() == '\'') {
        const std::string bare = ordinal->UnPrime();
        x = h->LocantToAtomNum(bare, false, false, nullptr);
        if (x == -1)
            x = h->LocantToAtomNum(bare, true, true, nullptr);
    }
    return x;
}

[[noreturn]] void CouldNotIdentify() { throw ChemNameExceptionVerbose("Could not identify ester", 2); }

vrSet Renumbered(const vrSet& s, int deleted)
{
    vrSet out;
    for (int a = s.NextMem(-1); a >= 0; a = s.NextMem(a))
        if (a != deleted)
            out.SetMem(a > deleted ? a - 1 : a);
    return out;
}

// The ordinals of a locant run, in written order, when each names a hydroxy atom or its carrier;
// empty when the run does not fit the alcohol.
std::vector<LigandNode*> LocantRun(LigandNode* bearer, const LigandNode* h, const vrSet& hydroxys,
                                   std::map<int, int> perCarrier)
{
    std::vector<LigandNode*> run;
    for (LigandNode* o = bearer->prev; IsOrdinal(o); o = o->prev) {
        const int x = RunAtom(h, o);
        if (x == -1)
            return {};
        if (hydroxys.IsMem(x)) {
            --perCarrier[h->Aatch(x, 0)];
        } else {
            auto at = perCarrier.find(x);
            if (at == perCarrier.end() || at->second <= 0)
                return {};
            --at->second;
        }
        run.insert(run.begin(), o);
    }
    return run;
}

// The hydroxy atom a locant of the run names in the alcohol (the atom itself or one on it), and
// the carbon the ester bond goes to; the acid end of the same element.
struct EsterPlace {
    int hydroxy = -1;
    int join = -1;
    int end = -1;
};

EsterPlace PlaceOfLocant(const LigandNode* h, const LigandNode* ordinal, const vrSet& hydroxys, const nomToken& acid,
                         const vrSet& acidEnds)
{
    EsterPlace place;
    const int z = RunAtom(h, ordinal);
    if (z == -1)
        CouldNotIdentify();
    if (hydroxys.IsMem(z)) {
        place.hydroxy = z;
        place.join = h->Aatch(z, 0);
    } else {
        for (int k = 0; k < h->Natch(z) && place.hydroxy == -1; ++k)
            if (hydroxys.IsMem(h->Aatch(z, k)))
                place.hydroxy = h->Aatch(z, k);
        place.join = z;
    }
    if (place.hydroxy == -1)
        CouldNotIdentify();
    for (int x = acidEnds.NextMem(-1); x >= 0 && place.end == -1; x = acidEnds.NextMem(x))
        if (ElementOf(acid, x) == ElementOf(*h, place.hydroxy))
            place.end = x;
    if (place.end == -1)
        CouldNotIdentify();
    return place;
}

// The atoms of a shortest bond path between two atoms, from one to the other; empty when none.
std::vector<int> CyclicEsterShortestPath(const nomToken& t, int from, int to, const std::vector<bool>& barred)
{
    std::vector<int> before(static_cast<size_t>(t.NumAtoms()), -2);
    std::vector<int> queue{from};
    before[static_cast<size_t>(from)] = -1;
    for (size_t q = 0; q < queue.size() && before[static_cast<size_t>(to)] == -2; ++q)
        for (int k = 0; k < t.Natch(queue[q]); ++k) {
            const int n = t.Aatch(queue[q], k);
            if (n >= 0 && n < t.NumAtoms() && before[static_cast<size_t>(n)] == -2 && !barred[static_cast<size_t>(n)]) {
                before[static_cast<size_t>(n)] = queue[q];
                queue.push_back(n);
            }
        }
    std::vector<int> path;
    if (before[static_cast<size_t>(to)] == -2)
        return path;
    for (int a = to; a != -1; a = before[static_cast<size_t>(a)])
        path.insert(path.begin(), a);
    return path;
}

// Whether the acid's shortest path between its two ester centres runs along a ring for more
// than one bond, as between the acid groups of a terephthalate or an isophthalate: a cyclic
// ester closed through it would bridge that ring, which no one names so (such a name is the
// polyester's or the bis ester's). Neighbours on a ring ("phthalate") close a ring of their own.
bool CyclicEsterBridgesARing(const nomToken& acid, int centre1, int centre2)
{
    const std::vector<bool> none(static_cast<size_t>(acid.NumAtoms()), false);
    const std::vector<int> path = CyclicEsterShortestPath(acid, centre1, centre2, none);
    for (size_t i = 0; i + 2 < path.size(); ++i)
        for (size_t j = i + 2; j < path.size(); ++j) {
            std::vector<bool> barred(none);
            for (size_t k = i + 1; k < j; ++k)
                barred[static_cast<size_t>(path[k])] = true;
            if (!CyclicEsterShortestPath(acid, path[i], path[j], barred).empty())
                return true;
        }
    return false;
}

// The alcohol as a refusal names it: a word of its own ("glycerol", "ethylene glycol") as written;
// a name with locants the suffix step has respelt ("ethane-1-ol-2-ol"), and not as written.
std::string CyclicEsterAlcoholWords(const LigandNode* h)
{
    return h->name.find_first_of("0123456789") == std::string::npos ? h->name : std::string("the alcohol");
}

// One acid joined to two hydroxy groups of the alcohol at the two locants of the run: each
// hydroxy atom goes, and an acid end of its element bonds to the carbon that carried it.
void JoinCyclicEster(LigandNode* h, const LigandNode* a, const std::vector<LigandNode*>& run, vrSet hydroxys,
                     vrSet acidEnds)
{
    const std::string alcohol = CyclicEsterAlcoholWords(h);
    LigandNode q(*a);
    q.multiplier = 1;
    q.ClearAttachIn(false);
    q.attachOut.clear();
    int joins[2] = {-1, -1};
    int centres[2] = {-1, -1};
    for (int i = 0; i < 2; ++i) {
        const EsterPlace place = PlaceOfLocant(h, run[static_cast<size_t>(i)], hydroxys, q, acidEnds);
        centres[i] = q.Aatch(place.end, 0);
        if (i == 1 && CyclicEsterBridgesARing(q, centres[0], centres[1]))
            throw ChemNameExceptionVerbose("the acid groups of the " + a->name +
                                               " stand apart on a ring, and a cyclic ester with " + alcohol +
                                               " would bridge it; the name does not say which ester is meant",
                                           3);
        // So would hydroxy groups apart on a ring of the alcohol ("benzene-1,4-diol carbonate").
        if (i == 1 && CyclicEsterBridgesARing(*h, joins[0], place.join))
            throw ChemNameExceptionVerbose("the hydroxy groups the " + a->name +
                                               " joins stand apart on a ring, and a cyclic ester would bridge it;"
                                               " the name does not say which ester is meant",
                                           3);
        const int hydroxy = place.hydroxy;
        joins[i] = place.join;
        acidEnds.SetMem(place.end, false);
        q.CreateAttachOut(place.end, false, false);
        h->DeleteAtom(hydroxy, false);
        hydroxys = Renumbered(hydroxys, hydroxy);
        for (int k = 0; k <= i; ++k)
            if (joins[k] > hydroxy)
                --joins[k];
    }
    if (joins[0] == joins[1])
        CouldNotIdentify();
    q.ClearNumericLocants();
    h->AddLocant("bridge-1", joins[0]);
    h->AddLocant("bridge-2", joins[1]);
    h->AttachBridge(q, "bridge-1", "bridge-2", true, false, false);
    h->locants.erase("bridge-1");
    h->locants.erase("bridge-2");
    // A trans double bond of the acid inside a ring of fewer than ten atoms ("ethylene glycol
    // fumarate") is a strained monomer no one means: the name is the polyester's.
    for (int b = 0; b < h->mol.GetNB(); ++b) {
        const vrStereoCodeNG mark = h->mol.GetBond(b)->GetFlags().GetStereoNG();
        if (h->BondOrder(b) == 2 && (mark == vrStereoCodesNG::P1 || mark == vrStereoCodesNG::P2) &&
            vrIsRingTransDoubleBond(h->mol, b, 4, 9, -1, nullptr) == 1)
            throw ChemNameExceptionVerbose("a cyclic ester of the " + a->name + " with " + alcohol +
                                               " would hold its trans double bond in a small ring; "
                                               "the name does not say which ester is meant",
                                           3);
    }
    h->name += " " + run[0]->name + "," + run[1]->name + "-" + a->name;
}

// A phosphate word's one unit: a phosphorus centre (atom 0) whose other atoms are its oxygens.
bool IsPhosphateUnit(const LigandNode* a)
{
    if (!a || a->type != kTypeCounterion || a->NumAtoms() != 5 || ElementOf(*a, 0) != 15)
        return false;
    for (int x = 1; x < 5; ++x)
        if (ElementOf(*a, x) != 8 || a->Natch(x) != 1)
            return false;
    return true;
}

// The last singly bonded terminal oxygen of the atom.
int LastTerminalOxygen(const nomToken& t, int centre)
{
    int found = -1;
    for (int k = 0; k < t.Natch(centre); ++k) {
        const int o = t.Aatch(centre, k);
        if (ElementOf(t, o) == 8 && t.Natch(o) == 1 && t.BondOrder(t.FindBond(centre, o)) == 1)
            found = std::max(found, o);
    }
    return found;
}

// The word becomes the anion of the acid of count units joined through oxygen bridges
// (diphosphoric, triphosphoric acid); the first unit keeps its lowest oxygens for the ester.
// Unlike CondenseTwoAcidUnitsCentresFirst, which builds a counted acid word anew for the groups
// before it, each copy is merged at a bridge oxygen, so the anion's attachment oxygens stay.
void BuildPhosphateAnionChain(LigandNode* a, int count)
{
    const LigandNode unit(*a);
    int centre = 0;
    for (int k = 1; k < count; ++k) {
        const int bridge = LastTerminalOxygen(*a, centre);
        LigandNode q(unit);
        q.attachOut.clear();
        q.ClearAttachIn(false);
        q.DeleteAtom(LastTerminalOxygen(q, 0), false);
        const int next = a->NumAtoms();
        a->attachOut.Erase(bridge);
        a->MergeLigand(q, bridge, 0, 1, std::string(), false, false, false);
        if (a->NumAtoms() <= next || ElementOf(*a, next) != 15)
            CouldNotIdentify();
        centre = next;
    }
    a->multiplier = 1;
    a->mol.Modified();
}

}  // namespace

// The alcohol words after which an acid word was refused before the ester join existed; an acid
// word that the join cannot take after such a word is still refused, never put on carbon. An
// alkoxide ("ethanolate") is an anion of a salt beside the next anion ("ethanolate chloride").
bool IsPlainAlcohol(const LigandNode* n)
{
    if (!n->IsRootLike() || n->HasAttachOut() || n->TotalCharge() != 0 || n->FindAcidTermini(false).Count() > 0)
        return false;
    for (int a = 0; a < n->NumAtoms(); ++a)
        if (ElementOf(*n, a) == 6 && n->HasAttachedAtomtype(a, 8, 1, 1, -1) != -1)
            return true;
    return false;
}

bool IsAcidWord(const LigandNode* n)
{
    // An oxide word ("1,1-dioxide", "N-oxide") names no acid.
    return n && n->subtype != kSubOxide &&
        (n->type == kTypeCounterion || n->type == kTypeLoveracid || n->subtype == kSubAte || n->type == kTypeAcid);
}

void nomHoldImplicitEsterAcids(Segment& list)
{
    for (LigandNode* h = list.first; h; h = h->next) {
        LigandNode* a = h->next;
        if (!a || !IsPlainAlcohol(h) || nomIsSaltOfBase(h, a))
            continue;
        const bool spaced = a->delimBefore == ' ';
        bool locantGiven = false;
        LigandNode* counted = nullptr;
        while (IsOrdinal(a) || (a && a->IsNonMultiplyingPrefix())) {
            locantGiven = locantGiven || IsOrdinal(a);
            counted = IsOrdinal(a) ? nullptr : a;
            a = a->next;
        }
        bool chalcogen = false;
        for (int x = 0; a && x < a->NumAtoms(); ++x)
            chalcogen = chalcogen || IsHydroxyElement(ElementOf(*a, x));
        int ordinals = 0;
        for (const LigandNode* o = h->next; o != a; o = o->next)
            ordinals += IsOrdinal(o) ? 1 : 0;
        int count = counted ? counted->value : a ? a->multiplier : 1;
        // One locant for a counted phosphate: the ester of the chain acid of that many units
        // ("adenosine 5'-triphosphate"); "bis"/"tris" count separate groups and want a locant each.
        const bool kis = counted ? counted->subtype == kSubKis : a && a->kisCounted;
        if (locantGiven && ordinals == 1 && count >= 2 && count <= 4 && !kis && IsPhosphateUnit(a)) {
            BuildPhosphateAnionChain(a, count);
            if (counted) {
                a->name = counted->name + a->name;
                list.DeleteNode(counted, true);
                counted = nullptr;
            }
            count = 1;
        }
        const bool holds = IsCounterionWord(a) && chalcogen && a->NumAtoms() >= 2 &&
            !(a->next && a->next->type == kTypeSalt) &&
            (!counted || (counted->next == a && counted->value >= 1 && a->multiplier == 1)) &&
            (!locantGiven || ordinals >= count) && IsEsterAlcohol(h, locantGiven);
        if (!holds) {
            // A free amine makes the acid word a salt of it, which is not built either. An oxide
            // word names an oxygen on the alcohol's own heteroatom ("thiophen-3-ol 1,1-dioxide").
            if (IsAcidWord(a) && a->subtype != kSubOxide && (spaced || !IsEsterAlcohol(h, false))) {
                if (locantGiven && ordinals < count)
                    nomNotBuilt("Segment::MergeImplicitEsters for fewer locants than acid groups");
                if (!IsEsterAlcohol(h, locantGiven))
                    nomNotBuilt("Segment::MergeImplicitEsters for an acid word after an amino alcohol");
                nomNotBuilt("Segment::MergeImplicitEsters for this acid word after an alcohol");
            }
            continue;
        }
        if (counted) {
            // "1,3-diacetate": the multiplier is the number of acid groups.
            a->multiplier = counted->value;
            a->name = counted->name + a->name;
            list.DeleteNode(counted, true);
        }
        ToAcid(a);
        if (a->FindAcidTermini(true).IsEmpty())
            CouldNotIdentify();
    }
}

void nomPrepEsterWith(Segment& list)
{
    // Each side is built through the pipeline, which comes back here for an ester-with word of
    // its own; names hold one or two.
    thread_local int depth = 0;
    const nomNestingGuard nesting(depth, 8, "Ester-with names");
    for (LigandNode* w = list.first; w; w = w->next) {
        if (w->type != kTypeEster || w->subtype != kSubEsterwith)
            continue;
        if (!w->prev || !w->next)
            nomNotBuilt("Segment::JoinEsters for an ester-with word without both sides");
        // Each side is one compound of its own.
        TempSegment back(list.lexicon);
        {
            Segment after = list.SplitSegment(w);
            back.AppendSegment(after);
        }
        TempSegment front(list.lexicon);
        {
            Segment upTo = list.SplitSegment(nullptr);
            front.AppendSegment(upTo);
        }
        TempSegment word(list.lexicon);
        {
            Segment last = front.SplitSegment(w->prev);
            word.AppendSegment(last);
        }
        if (front.first && front.first->next)
            front.ConsolidateChunks(false, false);
        if (back.first && back.first->next)
            back.ConsolidateChunks(false, false);
        LigandNode* f = front.first;
        LigandNode* b = back.first;
        if (!f || f->next || !b || b->next)
            nomNotBuilt("Segment::JoinEsters for an ester-with name of several compounds");
        const bool frontAcid = f->IsRootLike() && !f->HasAttachOut() && f->FindAcidTermini(true).Count() > 0;
        const bool backAcid = b->IsRootLike() && !b->HasAttachOut() && b->FindAcidTermini(true).Count() > 0;
        // The other side names the alcohol as a whole compound; an alkyl group there would be
        // the ester word's own reading.
        LigandNode* alcohol = frontAcid ? b : f;
        if (frontAcid == backAcid || !IsPlainAlcohol(alcohol) || !IsEsterAlcohol(alcohol, false))
            nomNotBuilt("Segment::JoinEsters for this ester-with name");
        TempSegment& acidSide = frontAcid ? front : back;
        TempSegment& alcoholSide = frontAcid ? back : front;
        // The acid offers its termini, as an acid word's anion does.
        LigandNode* acid = acidSide.first;
        if (acid->attachIn.empty()) {
            const vrSet termini = acid->FindAcidTermini(true);
            for (int t = termini.NextMem(-1); t >= 0; t = termini.NextMem(t))
                acid->CreateAttachIn(t, 1, false);
        }
        alcoholSide.first->delimBefore = '(';
        acidSide.first->delimBefore = ' ';
        list.AppendSegment(alcoholSide);
        list.AppendSegment(acidSide);
        return;
    }
}

namespace {

// The ester forms through one element only: the alcohol's hydroxy atoms and the acid's ends of
// any other element are left out.
void KeepEsterElementOnly(const LigandNode* h, const LigandNode* a, int e, vrSet& hydroxys, vrSet& acidEnds)
{
    for (int x = acidEnds.NextMem(-1); x >= 0; x = acidEnds.NextMem(x))
        if (ElementOf(*a, x) != e)
            acidEnds.SetMem(x, false);
    for (int x = hydroxys.NextMem(-1); x >= 0; x = hydroxys.NextMem(x))
        if (ElementOf(*h, x) != e)
            hydroxys.SetMem(x, false);
}

// The copies of a counted alcohol join the acid's ends through their hydroxy oxygens, which the
// ends stand for; the acid node takes the alcohol's place in the list.
void MergeCountedAlcoholIntoAcid(LigandNode* h, LigandNode* a, const vrSet& shared, vrSet hydroxys, vrSet acidEnds)
{
    KeepEsterElementOnly(h, a, shared.NextMem(-1), hydroxys, acidEnds);
    const int count = h->multiplier;
    if (hydroxys.IsEmpty() || acidEnds.Count() < count || a->multiplier != 1 || a->explicitMultiplier)
        nomNotBuilt("Segment::MergeImplicitEsters for counted alcohols of more copies than the acid has ends");
    bool arbitrary = shared.Count() > 1 || (hydroxys.Count() > 1 && !h->AtomsAreEquivalent(hydroxys, 1, 1)) ||
        (acidEnds.Count() > count && !a->AtomsAreEquivalent(acidEnds, count, 1));
    LigandNode q(*h);
    q.multiplier = 1;
    q.explicitMultiplier = false;
    const int hydroxy = hydroxys.NextMem(-1);
    int join = q.Aatch(hydroxy, 0);
    q.DeleteAtom(hydroxy, false);
    if (join > hydroxy)
        --join;
    q.ClearAttachIn(false);
    q.attachOut.clear();
    q.CreateAttachOut(join, false, false);
    q.ClearNumericLocants();
    int end = acidEnds.NextMem(-1);
    for (int k = 0; k < count; ++k, end = acidEnds.NextMem(end)) {
        // The end oxygen becomes the ester oxygen, bonded to the alcohol's carbon.
        LigandNode copy(q);
        a->MergeLigand(copy, end, join, 1, std::string(), false, false, false);
    }
    a->ClearAttachIn(false);
    a->arbitraryChoice = a->arbitraryChoice || h->arbitraryChoice || arbitrary;
    a->ambiguous = a->ambiguous || h->ambiguous;
    a->name = h->name + " " + a->name;
    a->delimBefore = h->delimBefore;
}

}  // namespace

void Segment::MergeImplicitEsters()
{
    for (LigandNode* a = first; a;) {
        LigandNode* following = a->next;
        if (!a->IsRootLike() || a->HasAttachOut() || a->subtype == kSubHydrochloride || a->IsBridge() ||
            (a->next && (a->next->type == kTypeSalt || a->next->type == kTypeEster))) {
            a = following;
            continue;
        }
        LigandNode* h = FindPrevRoot(a);
        if (!h || !h->IsRootLike() || h->HasAttachOut() || h->TotalCharge() > 0) {
            a = following;
            continue;
        }
        const bool ordinalBeforeA = IsOrdinal(a->prev);
        const bool ordinalBeforeH = IsOrdinal(h->prev);

        // The acid's terminal atoms.
        vrSet acidEnds;
        for (const auto& [atom, order] : a->attachIn)
            if (atom >= 0 && atom < a->NumAtoms() && a->Natch(atom) == 1 && IsHydroxyElement(ElementOf(*a, atom)))
                acidEnds.SetMem(atom);
        if (acidEnds.IsEmpty()) {
            const bool multiplied = a->explicitMultiplier || a->multiplier > 1;
            if (a->locants.count("omega") ||
                !(multiplied || ordinalBeforeA || ordinalBeforeH || a->delimBefore == ' ')) {
                a = following;
                continue;
            }
            acidEnds = a->FindAcidTermini(true);
        }
        if (acidEnds.IsEmpty()) {
            a = following;
            continue;
        }
        MergeAmbig(h, false, true);
        MergeAmbig(a, false, true);

        // The alcohol's hydroxy atoms, its own acid groups left out.
        const vrSet excluded =
            ordinalBeforeA && !a->prev->name.empty() && std::isdigit(static_cast<unsigned char>(a->prev->name[0]))
            ? vrSet()
            : h->FindAcidTermini(true);
        vrSet hydroxys;
        vrSet elements;
        std::map<int, int> perCarrier;
        TallyHydroxysForMergingImplicitEsters(h, hydroxys, elements, perCarrier, excluded);
        vrSet acidElements;
        for (int x = acidEnds.NextMem(-1); x >= 0; x = acidEnds.NextMem(x))
            acidElements.SetMem(ElementOf(*a, x));
        vrSet shared;
        for (int e = elements.NextMem(-1); e >= 0; e = elements.NextMem(e))
            if (acidElements.IsMem(e))
                shared.SetMem(e);
        if (shared.IsEmpty()) {
            a = following;
            continue;
        }
        for (int x = acidEnds.NextMem(-1); x >= 0; x = acidEnds.NextMem(x))
            if (!elements.IsMem(ElementOf(*a, x)))
                acidEnds.SetMem(x, false);

        // Locants: on the acid word, or in front of the alcohol.
        LigandNode* bearer = ordinalBeforeA ? a : (ordinalBeforeH ? h : nullptr);
        std::vector<LigandNode*> run;
        bool bridge = false;
        if (bearer) {
            const int n = CountPrevOrdinals(bearer, true, false);
            if (n < a->multiplier) {
                a = following;
                continue;
            }
            // Two locants for one acid: the acid closes a ring across the two hydroxy groups
            // ("ethane-1,2-diol 1,2-carbonate"), through two of its ends on one centre or its only
            // two ends. Any other excess of locants is refused, never half read.
            if (n > a->multiplier && bearer == a) {
                vrSet centres;
                for (int x = acidEnds.NextMem(-1); x >= 0; x = acidEnds.NextMem(x))
                    centres.SetMem(a->Aatch(x, 0));
                bridge = n == 2 && acidEnds.Count() >= 2 && (acidEnds.Count() == 2 || centres.Count() == 1);
                if (!bridge || h->multiplier >= 2)
                    nomNotBuilt("Segment::MergeImplicitEsters for this cyclic ester");
            }
            if (bearer == a)
                run = LocantRun(bearer, h, hydroxys, perCarrier);
            if (run.empty() && ordinalBeforeA) {
                a = following;
                continue;
            }
        }
        // A counted alcohol ("bis(ethanol) sulfate"): each copy gives one hydroxy to one of the
        // acid's ends, the acid staying the parent of the ester.
        if (h->multiplier >= 2) {
            if (bearer || !run.empty())
                nomNotBuilt("Segment::MergeImplicitEsters for counted alcohols with locants");
            MergeCountedAlcoholIntoAcid(h, a, shared, hydroxys, acidEnds);
            DeleteNode(h, true);
            a = following;
            continue;
        }

        if (acidEnds.Count() > 1) {
            bool onPnictogen = false;
            vrSet centres;
            for (int x = acidEnds.NextMem(-1); x >= 0; x = acidEnds.NextMem(x)) {
                const int c = a->Aatch(x, 0);
                centres.SetMem(c);
                const int e = ElementOf(*a, c);
                onPnictogen = onPnictogen || e == 15 || e == 33 || e == 51;
            }
            if (!(centres.Count() > 1 && onPnictogen) && !a->AtomsAreEquivalent(acidEnds, 1, 1))
                h->arbitraryChoice = true;
        }

        // A hydro locant among the two stops the run short of the pair the ring needs.
        if (bridge && run.size() != 2)
            nomNotBuilt("Segment::MergeImplicitEsters for this cyclic ester");
        if (bridge) {
            JoinCyclicEster(h, a, run, hydroxys, acidEnds);
            for (LigandNode* ordinal : run)
                DeleteNode(ordinal, true);
        } else if (!run.empty()) {
            for (LigandNode* ordinal : run) {
                LigandNode q(*a);
                q.multiplier = 1;
                const EsterPlace place = PlaceOfLocant(h, ordinal, hydroxys, q, acidEnds);
                const int hydroxy = place.hydroxy;
                int join = place.join;
                const int end = place.end;
                q.ClearAttachIn(false);
                q.attachOut.clear();
                q.CreateAttachOut(end, false, false);
                q.ClearNumericLocants();
                h->DeleteAtom(hydroxy, false);
                hydroxys = Renumbered(hydroxys, hydroxy);
                if (join > hydroxy)
                    --join;
                h->MergeLigand(q, join, end, 1, ordinal->name, false, false, false);
                h->name += " " + ordinal->name + "-" + a->name;
                DeleteNode(ordinal, true);
            }
        } else {
            if (shared.Count() > 1)
                h->arbitraryChoice = true;
            const int e = shared.NextMem(-1);
            KeepEsterElementOnly(h, a, e, hydroxys, acidEnds);
            if (hydroxys.Count() < a->multiplier || acidEnds.IsEmpty()) {
                a = following;
                continue;
            }
            // One uncounted anion of two sites after an alcohol of several hydroxy groups is most
            // often meant as the cyclic ester across two of them ("glycerol carbonate" is the
            // dioxolanone), and which two is not stated: the open half ester is no reading of it.
            // Of exactly two hydroxy groups it is the cyclic ester across both, as after the glycol
            // word ("ethane-1,2-diol carbonate" is "ethylene glycol carbonate"), read as the
            // located form.
            if (a->multiplier == 1 && !a->explicitMultiplier && acidEnds.Count() == 2 && hydroxys.Count() == 2) {
                const int first = hydroxys.NextMem(-1);
                const int second = hydroxys.NextMem(first);
                const int carriers[2] = {h->Aatch(first, 0), h->Aatch(second, 0)};
                std::vector<LigandNode> written;
                written.reserve(2);
                for (const int carrier : carriers)
                    if (const int number = h->AtomNumToNumericLocant(carrier); number > 0)
                        written.emplace_back(std::to_string(number), kTypeOrdinal, kSubUnknown);
                if (written.size() == 2 && written[0].name != written[1].name) {
                    JoinCyclicEster(h, a, {&written[0], &written[1]}, hydroxys, acidEnds);
                    following = a->next;
                    DeleteNode(a, true);
                    a = following;
                    continue;
                }
            }
            if (a->multiplier == 1 && !a->explicitMultiplier && acidEnds.Count() == 2 && hydroxys.Count() >= 2)
                throw ChemNameExceptionVerbose("which hydroxy groups the " + a->name +
                                                   " joins, as a cyclic or a half ester, needs their locants",
                                               3);
            if (hydroxys.Count() > a->multiplier && !h->AtomsAreEquivalent(hydroxys, a->multiplier, 1))
                h->arbitraryChoice = true;
            const int count = a->multiplier;
            LigandNode q(*a);
            q.multiplier = 1;
            q.ClearAttachIn(false);
            q.attachOut.clear();
            const int end = acidEnds.NextMem(-1);
            q.CreateAttachOut(end, false, false);
            q.ClearNumericLocants();
            for (int k = 0; k < count; ++k) {
                const int hydroxy = hydroxys.NextMem(-1);
                int join = h->Aatch(hydroxy, 0);
                h->DeleteAtom(hydroxy, false);
                hydroxys = Renumbered(hydroxys, hydroxy);
                if (join > hydroxy)
                    --join;
                LigandNode copy(q);
                h->MergeLigand(copy, join, end, 1, std::string(), false, false, false);
            }
            h->name += " " + a->name;
        }
        following = a->next;
        DeleteNode(a, true);
        a = following;
    }
}
