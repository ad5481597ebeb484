// Acid anhydrides: two acid groups joined through one shared atom, either within one parent
// ("succinic anhydride") or between two copies of one acid ("acetic anhydride").
#include "ChemNameException.h"
#include "nomAcidSteps.h"
#include "nomPending.h"
#include "nomToken.h"

#include <algorithm>
#include <vector>

namespace {

// The terminal singly bonded atom of the element on the centre, or -1.
int TerminalOn(const nomToken& t, int centre, int element)
{
    for (int i = 0; i < t.Natch(centre); ++i) {
        const int n = t.Aatch(centre, i);
        const vrAtom* a = t.mol.GetAtom(n);
        if (a->GetElement() == element && a->GetCharge() == 0 && t.Natch(n) == 1 &&
            t.BondOrder(t.FindBond(centre, n)) == 1)
            return n;
    }
    return -1;
}

bool AttachOwnGroupsBeforeCopying(Segment& list, LigandNode* start, LigandNode*& p, int centre);

// A bond change between the acid's parent and its ending ("but-2-enoic"), still to be placed.
bool HasBondChangesBeforeEnding(const LigandNode* p)
{
    for (const LigandNode* n = p->next; n && (n->IsUnknownOrOrdinal() || n->type == kTypeSuffix); n = n->next)
        if (n->type == kTypeSuffix && n->subtype == kSubBondchange)
            return true;
    return false;
}

}  // namespace

bool nomToken::DoAnhydride(nomToken& word, vrSet& centres)
{
    if (centres.IsEmpty())
        centres = FindAcids();
    if (centres.Count() < 2 || !word.HasAtoms())
        return false;
    std::vector<std::pair<int, int>> picked;
    for (int element : {8, word.mol.GetAtom(0)->GetElement()}) {
        picked.clear();
        for (int c = centres.NextMem(-1); c >= 0 && picked.size() < 2; c = centres.NextMem(c)) {
            const int o = TerminalOn(*this, c, element);
            if (o >= 0)
                picked.emplace_back(c, o);
        }
        if (picked.size() == 2)
            break;
    }
    if (picked.size() < 2)
        return false;
    const int drop1 = std::max(picked[0].second, picked[1].second);
    const int drop2 = std::min(picked[0].second, picked[1].second);
    auto shifted = [&](int c) { return c - (c > drop1 ? 1 : 0) - (c > drop2 ? 1 : 0); };
    const int c1 = shifted(picked[0].first);
    const int c2 = shifted(picked[1].first);
    DeleteAtom(drop1, false);
    DeleteAtom(drop2, false);
    const int offset = NumAtoms();
    MergeMolecule(word);
    for (int a = offset; a < NumAtoms(); ++a)
        rootAtoms.SetMem(a);
    // A peroxyanhydride's word is O-O: the second acid takes its far end.
    CreateBond(c1, offset, 1, false);
    CreateBond(c2, NumAtoms() - 1, 1, false);
    if (word.ambiguous)
        ambiguous = true;
    if (word.attachIn.size() >= 2)
        CreateAttachOut(offset, true, false);
    centres = vrSet();
    return true;
}

// The first acid of a mixed anhydride ("acetic benzoic anhydride"): the acid becomes its
// acyloxy half, which the acid word before the anhydride word takes in place of its own hydroxy.
bool nomBuildMixedAnhydrideHalf(Segment& list, LigandNode* t, LigandNode* p, vrSet& centres)
{
    LigandNode* a = Segment::FindNextTypedChunk(t, kTypePart2acid, kSubAnhydride);
    if (!a || Segment::FindPrevTypedChunk(a, t->type) == t || t->subtype == kSubInfix || t->subtype == kSubMakefree ||
        ((t->subtype != kSubIc && t->subtype != kSubOus) || centres.Count() != 1 || !p->IsRootLike()))
        return false;
    bool otherAcid = false;
    for (LigandNode* n = t->next; n && n != a; n = n->next)
        otherAcid = otherAcid || (n->type == kTypeAcid && (n->subtype == kSubIc || n->subtype == kSubOus));
    if (!otherAcid)
        return false;
    if (a->NumAtoms() >= 3)
        throw ChemNameExceptionVerbose("Unknown anhydride with more than 2 shared atoms: " + a->name, 2);
    if (TerminalOn(*p, centres.NextMem(-1), 8) < 0)
        return false;
    // The groups of this acid's own word ("2,4-dichlorobenzoic") are built on it first: left to
    // later passes, some of them would land on the other acid.
    LigandNode* start = p;
    while (start->prev && start->delimBefore != ' ')
        start = start->prev;
    const bool headWord = start == list.first;
    if ((start != p || HasBondChangesBeforeEnding(p)) &&
        !AttachOwnGroupsBeforeCopying(list, start, p, centres.NextMem(-1)))
        throw ChemNameExceptionVerbose("Could not place the groups of the acid before its anhydride: " + p->name, 2);
    // The caller's parent may have been rebuilt: from here on the half is made or the name fails.
    const int o = TerminalOn(*p, centres.NextMem(-1), 8);
    if (o < 0)
        throw ChemNameExceptionVerbose("Could not form anhydride: " + p->name + t->name, 1);
    auto* half = new LigandNode(*p);
    half->attachIn.clear();
    half->attachOut.clear();
    int out = o;
    if (a->NumAtoms() == 2) {
        // A peroxyanhydride: the half's acyloxy oxygen carries the second oxygen of the link.
        LigandNode extra(*a);
        extra.DeleteAtom(1, false);
        out = half->NumAtoms();
        half->MergeMolecule(extra);
        half->CreateBond(o, out, 1, false);
    }
    half->CreateAttachOut(out, true, false);
    // The located descriptors of this acid's word ("(2E,4Z)-hexa-2,4-dienoic butanoic anhydride")
    // name its own atoms: the half holds them, or they would go to the other acid's atoms of those
    // numbers. So do the bare ones written before it at the head of the name ("(R)-2-hydroxy-
    // propanoic (S)-...ethanoic anhydride"): handed up, an R or S went to the highest-ranked open
    // centre, maybe the other acid's, whose own descriptor then took this one's centre.
    std::vector<StereoObj> others;
    for (const StereoObj& d : list.stereo) {
        const auto at = d.locant.empty() ? half->locants.end() : half->locants.find(d.locant);
        const bool kind =
            d.kind == StereoObj::kE || d.kind == StereoObj::kZ || d.kind == StereoObj::kR || d.kind == StereoObj::kS;
        const int bare =
            headWord && kind && !d.used && d.locant.empty() && d.component == 0 ? nomOwnWordTarget(*half, d) : -1;
        if (bare < 0 && (d.used || d.atom1 >= 0 || at == half->locants.end() || !kind)) {
            others.push_back(d);
            continue;
        }
        StereoObj held(d);
        held.atom1 = bare >= 0 ? bare : at->second;
        half->heldStereo.push_back(held);
    }
    list.stereo = others;
    half->type = kTypePart2acid;
    half->subtype = kSubAcid;
    half->name = p->name + t->name + " " + a->name;
    half->delimBefore = a->delimBefore;
    list.InsertNodeBefore(half, a);
    list.DeleteNode(a, true);
    list.DeleteNode(t, true);
    list.DeleteNode(p, true);
    centres = vrSet();
    return true;
}

namespace {

// Builds the word from start to the acid p as one parent, so that both copies of the acid carry
// the groups of its word; attached later, they would all go on one half. The bond changes
// between the parent and its acid ending ("prop-2-enoic") are the word's too. p becomes the built
// parent; false when the word does not build into one parent that keeps its acid centre.
bool AttachOwnGroupsBeforeCopying(Segment& list, LigandNode* start, LigandNode*& p, int centre)
{
    LigandNode* last = p;
    while (last->next &&
           (last->next->IsUnknownOrOrdinal() ||
            (last->next->type == kTypeSuffix && last->next->subtype == kSubBondchange)))
        last = last->next;
    LigandNode* built = list.BuildWordAlone(start, last);
    if (!built || centre < 0 || centre >= built->NumAtoms() || TerminalOn(*built, centre, 8) < 0)
        return false;
    p = built;
    return true;
}

// The descriptors of a symmetric anhydride's acid ("(2E)-but-2-enoic anhydride") describe both
// copies: each one written for the first copy is also written for the primed one, unless the
// name gives that one its own.
void CopyDescriptorsToSecondHalf(Segment& list, const LigandNode& p)
{
    std::vector<StereoObj> added;
    for (const StereoObj& d : list.stereo) {
        // A descriptor without a locant ("(E)-but-2-enoic anhydride") is the acid's one centre.
        if (d.locant.empty() && !d.used && (d.kind == StereoObj::kE || d.kind == StereoObj::kZ)) {
            added.push_back(d);
            continue;
        }
        if (d.used || d.locant.empty() || d.locant.find('\'') != std::string::npos || !p.locants.count(d.locant + "'"))
            continue;
        bool own = false;
        for (const StereoObj& e : list.stereo)
            own = own || e.locant == d.locant + "'";
        if (own)
            continue;
        StereoObj copy(d);
        copy.locant = d.locant + "'";
        added.push_back(copy);
    }
    list.stereo.insert(list.stereo.end(), added.begin(), added.end());
}

}  // namespace

bool nomBuildAnhydride(Segment& list, LigandNode* t, LigandNode*& p, vrSet& centres)
{
    if (t->subtype == kSubInfix || t->subtype == kSubMakefree)
        return false;
    LigandNode* a = Segment::FindNextTypedChunk(t, kTypePart2acid, kSubAnhydride);
    if (!a)
        return false;
    if (Segment::FindPrevTypedChunk(a, t->type) != t)
        return false;
    const bool manyAcids = p->IsRootLike() && (p->subtype == kSubDiacid || p->subtype == kSubPolyacid);
    if (manyAcids || centres.Count() == 2) {
        // The ring closes between two acid groups of the one parent.
        list.MergeAmbig(a, false, true);
        if (!p->DoAnhydride(*a, centres))
            return false;
        if (manyAcids)
            p->subtype = kSubRoot;
        p->value = -1;
    } else {
        if (centres.Count() != 1 || t->subtype == kSubAte)
            return false;
        // Another acid named in a word before this one makes a mixed anhydride; the groups of
        // the acid's own word ("trifluoroacetic") are no second acid.
        LigandNode* start = p;
        while (start->prev && start->delimBefore != ' ')
            start = start->prev;
        for (LigandNode* n = start->prev; n; n = n->prev)
            if (n->IsRootLike() && n->HasAtoms())
                nomNotBuilt("mixed anhydrides");
        if (a->NumAtoms() >= 3)
            throw ChemNameExceptionVerbose("Unknown anhydride with more than 2 shared atoms: " + a->name, 2);
        if ((start != p || HasBondChangesBeforeEnding(p)) &&
            !AttachOwnGroupsBeforeCopying(list, start, p, centres.NextMem(-1)))
            throw ChemNameExceptionVerbose("Could not place the groups of the acid before its anhydride: " + p->name,
                                           2);
        // Two copies of the acid, the second one's locants primed, share one oxygen.
        LigandNode copy(*p);
        copy.PrimifyLocants();
        const int offset = p->NumAtoms();
        const int centre = centres.NextMem(-1);
        p->MergeMolecule(copy);
        p->MergeLocants(copy, offset);
        for (int x = copy.rootAtoms.NextMem(-1); x >= 0; x = copy.rootAtoms.NextMem(x))
            p->rootAtoms.SetMem(x + offset);
        vrSet both;
        both.SetMem(centre);
        both.SetMem(centre + offset);
        list.MergeAmbig(a, false, true);
        if (!p->DoAnhydride(*a, both))
            throw ChemNameExceptionVerbose("Could not form anhydride: " + p->name + t->name, 1);
        if (p->subtype == kSubTrivial)
            p->subtype = kSubAlkane;
        CopyDescriptorsToSecondHalf(list, *p);
        // "diacetic anhydride" counts the two halves once more.
        LigandNode* m = p->prev;
        if (m && m->type == kTypePrefix && m->value == 2) {
            p->name = m->name + p->name;
            list.DeleteNode(m, true);
        }
    }
    p->name += t->name + " " + a->name;
    list.DeleteNode(a, true);
    list.DeleteNode(t, true);
    centres = vrSet();
    if (p->type == kTypeInfix)
        p->type = kTypeRoot;
    return true;
}
