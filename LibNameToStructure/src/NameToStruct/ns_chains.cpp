// Substituents written in front of another substituent: whether they belong to that neighbour,
// which then links them to the parent (a chloromethyl group), or to the parent itself; the
// chain-lengthening test that several merging steps share; and the "n" (normal) marker of
// straight chains.
#include "ChemNameException.h"
#include "nomLexicon.h"
#include "nomToken.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

bool IsLocant(const LigandNode* n) { return n && n->IsUnknownOrOrdinal(); }

bool IsChainAlkaneRoot(const nomToken* n)
{
    return n && n->type == kTypeRoot &&
        (n->subtype == kSubAlkane || n->subtype == kSubAlthet || n->subtype == kSubBranchedalk);
}

bool IsGroupBearing(const LigandNode* n) { return n && (n->IsRootLike() || n->type == kTypeInfix); }

int ElementAt(const nomToken& t, int atom)
{
    return atom >= 0 && atom < t.mol.GetNA() ? t.mol.GetAtom(atom)->GetElement() : 0;
}

int Tfv(const nomToken& t) { return t.TotalFreeValences(false, nullptr, 1); }

int FirstOutAtom(const nomToken& t) { return t.attachOut.empty() ? 0 : t.attachOut.front().first; }

int OmegaAtom(const nomToken& t) { return t.LocantToAtomNum("omega", false, false, nullptr); }

int HighestNumericLocant(const nomToken& t)
{
    int highest = 0;
    for (const auto& [text, atom] : t.locants) {
        if (text.empty() || atom < 0 || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 6)
            continue;
        highest = std::max(highest, std::stoi(text));
    }
    return highest;
}

// The atoms of t with free valences for groups of that order.
vrSet OpenAtoms(const nomToken& t, int order)
{
    vrSet s;
    t.TotalFreeValences(false, &s, std::max(1, order));
    return s;
}

bool OpenAtomsAlike(const nomToken& t, int order) { return t.AtomsAreEquivalent(OpenAtoms(t, order), 0, 1); }

// A linking sulfur or nitrogen ("methylthio", "phenylazo") whose far end is its only open atom:
// the group written before it can only mean that end, since on the parent it would leave a
// bare sulfanyl or diazenyl that no name means.
bool LinksByHeteroatom(const nomToken& o, int order, int need)
{
    const int w = OmegaAtom(o);
    if (w < 0 || ElementAt(o, w) == 6)
        return false;
    const vrSet open = OpenAtoms(o, order);
    return open.Count() == 1 && open.IsMem(w) && o.FreeValences(w, false, false) >= need;
}

int CarbonCount(const nomToken& t)
{
    int c = 0;
    for (int a = 0; a < t.NumAtoms(); ++a)
        c += ElementAt(t, a) == 6;
    return c;
}

// An open chain joined through its oxygen or sulfur ("hexyloxy", "ethylthio"): carbons and that
// one atom.
bool IsAlkoxyChain(const nomToken& o)
{
    if (o.type != kTypeRoot || (o.subtype != kSubRoot && !IsChainAlkaneRoot(&o)) || o.attachOut.size() != 1 ||
        o.TotalAttachOut() != 1)
        return false;
    const int a = FirstOutAtom(o);
    const int e = ElementAt(o, a);
    return (e == 8 || e == 16) && !o.IsInRing(a) && o.Natch(a) == 1 && CarbonCount(o) == o.NumAtoms() - 1;
}

// An alkoxy chain long enough to carry chain x on its position 2 as a branch, the chain staying
// the longest: "ethylhexyloxy" is the 2-ethylhexyl ether.
bool BranchesAlkoxyChain(const nomToken& x, const nomToken& o)
{
    if (!IsChainAlkaneRoot(&x) || x.attachOut.size() != 1 || x.TotalAttachOut() != 1 || x.IsInRing(FirstOutAtom(x)) ||
        !IsAlkoxyChain(o))
        return false;
    const int two = o.LocantToAtomNum("2", false, false, nullptr);
    return CarbonCount(x) + 2 <= CarbonCount(o) && two >= 0 && ElementAt(o, two) == 6 &&
        o.FreeValences(two, false, false) > 0;
}

void Mark(LigandNode* n)
{
    if (n)
        n->arbitraryChoice = true;
}

// O's choice is open unless O is followed by a ring of one element and X's locants name its
// position 1.
void RingRule(LigandNode* o, LigandNode* x)
{
    LigandNode* ring = o->next;
    if (ring && ring->IsSimpleMonoelementalRing(false)) {
        if (HasOrdinalAt1Position(ring, x->multiplier, x))
            Mark(o);
    } else {
        Mark(o);
    }
}

// A straight chain whose "n" marker adds nothing to what the chain token already says.
bool TakesNormalMarker(const nomToken& t)
{
    const bool chain = IsChainAlkaneRoot(&t) || ((t.IsRootLike() || t.type == kTypeInfix) && t.subtype == kSubTrivial);
    return chain && OmegaAtom(t) != -1 && HighestNumericLocant(t) >= 3;
}

}  // namespace

bool HasOrdinalAt1Position(LigandNode* target, int n, LigandNode* from)
{
    if (!target || !from)
        return false;
    const int one = target->LocantToAtomNum("1", false, false, nullptr);
    LigandNode* node = from->prev;
    for (int k = 0; k < n && node; ++k, node = node->prev)
        if (target->LocantToAtomNum(node->name, false, false, nullptr) == one)
            return true;
    return false;
}

bool TwoRootsWillProduceCH2CH2Chain(LigandNode* first, LigandNode* second, bool skipValenceTest)
{
    if (!IsGroupBearing(first) || !IsGroupBearing(second) || !first->HasAttachOut())
        return false;
    const int a = FirstOutAtom(*first);
    if (a == -1)
        return false;
    const int w = OmegaAtom(*second);
    if (w == -1 || first->Natch(a) > 1 || !second->rootAtoms.IsMem(w) || second->Natch(w) > 1)
        return false;
    if (ElementAt(*first, a) != ElementAt(*second, w))
        return false;
    if (first->Natch(a) == 1 && first->BondOrder(first->Batch(a, 0)) == 3)
        return false;
    if (skipValenceTest)
        return true;
    return second->TotalFreeValences(false, nullptr, 1) == second->FreeValences(w, false, false);
}

void Segment::MaybeRemoveNAlkanePrefix(LigandNode* root, LigandNode*)
{
    if (!root)
        return;
    LigandNode* l = root->prev;
    if (!IsLocant(l) || l->name != "n" || !TakesNormalMarker(*root))
        return;
    // "N,N-dibutyl": an "n" closing a run of locants no longer than the group's count is the
    // nitrogen locant of one of its copies, not the straight-chain marker.
    int run = 0;
    for (const LigandNode* k = l; IsLocant(k); k = k->prev)
        ++run;
    if (run > 1 && run <= root->multiplier)
        return;
    // "N-butylbutan-1-amine": a lone "n" before a chain that a nitrogen able to take a group
    // follows in the same word is that nitrogen's locant; as the chain marker it would put the
    // group on carbon. After a count ("N,N-di-n-butyl") it is the marker again.
    if (run == 1 && !(l->prev && l->prev->type == kTypePrefix))
        for (const LigandNode* k = root->next; k && k->delimBefore != ' '; k = k->next)
            for (int a = 0; a < k->NumAtoms(); ++a)
                if (k->mol.GetAtom(a)->GetElement() == 7 && k->FreeValences(a) > 0)
                    return;
    if (l->delimBefore == ' ')
        root->delimBefore = ' ';
    root->name = l->name + "-" + root->name;
    DeleteNode(l, true);
}

void Segment::RemoveAlkaneNPrefixes()
{
    for (LigandNode* l = first; l; l = l->next) {
        LigandNode* t = l->next;
        if (!IsLocant(l) || !t || !(IsChainAlkaneRoot(t) || (IsGroupBearing(t) && t->subtype == kSubTrivial)))
            continue;
        if (l->name != "n" || !TakesNormalMarker(*t))
            continue;
        LigandNode* after = t;
        MaybeRemoveNAlkanePrefix(t, nullptr);
        l = after;
    }
}

void Segment::MergeLinkingChains()
{
    if (!first || !first->next)
        return;
    // A multiplier in front of a group counts its copies.
    for (LigandNode* n = first; n; n = n->next) {
        LigandNode* m = n->prev;
        if (IsGroupBearing(n) && n->HasAttachOut() && n->multiplier == 1 && !n->explicitMultiplier && m &&
            m->IsNonMultiplyingPrefix() && !m->HasAtoms() && m->value >= 1) {
            n->multiplier = m->value;
            n->explicitMultiplier = true;
            n->name = m->name + n->name;
            DeleteNode(m, false);
        }
    }
    // A group with locants in front of a substituent that is followed by its own locant, when
    // those locants name no atom of it, goes on that substituent's far end; the locants then
    // place the compound group.
    for (LigandNode* x = first; x; x = x->next) {
        LigandNode* l = x->prev;
        if (!x->IsRootLike() || x->multiplier != 1 || !IsLocant(x->next) || !x->HasAttachOut() || !l ||
            !l->IsRootLike() || !IsLocant(l->prev) || (l->subtype == kSubClosed && x->delimBefore != '('))
            continue;
        if (!l->HasAttachOut() || l->TotalAttachOut() != l->FirstAttachOutOrder() || Tfv(*x) < l->TotalAttachOut())
            continue;
        ConfirmMinimumOrdinals(l, *x, l->multiplier, false);
        if (CheckPrevOrdinals(l->multiplier, l, *x, 0))
            continue;
        if (IsChainAlkaneRoot(l) && l->multiplier == 1 && l->prev && l->prev->name == "n" &&
            CheckPrevOrdinals(1, l->prev, *x, 0))
            continue;
        LigandNode* r = FindLastRoot(x);
        if (l->multiplier >= 2 && CountPrevOrdinals(l, true, false) >= l->multiplier && r && r != x &&
            CheckPrevOrdinals(l->multiplier, l, *r, 0)) {
            x->multiplier = l->multiplier;
            l->multiplier = 1;
        }
        const int order = l->FirstAttachOutOrder();
        const int w = OmegaAtom(*x);
        const bool toOmega = w != -1 && x->FreeValences(w, false, false) >= order * l->multiplier;
        if (Tfv(*x) != order * l->multiplier) {
            const vrSet open = x->FindAllAttachmentCandidates(order, 0, -1, nullptr);
            if (!x->AtomsAreEquivalent(open, l->multiplier, order))
                Mark(x);
        }
        MergeAmbig(l, false, true);
        for (int k = 0; k < l->multiplier; ++k) {
            LigandNode copy(*l);
            copy.multiplier = 1;
            x->MergeLigand(copy, toOmega ? std::string("omega") : std::string(), false, false, false, false);
            x->name = l->name + x->name;
        }
        x->RemoveOmegaLocants();
        x->arbitraryChoice = x->arbitraryChoice || l->arbitraryChoice;
        DeleteNode(l, true);
    }
    LigandNode* p = nullptr;  // the nearest parent seen so far to the right
    for (LigandNode* o = LastChunkOf(); o;) {
        if (o->subtype == kSubClosed) {
            o = o->prev;
            continue;
        }
        LigandNode* x = o->prev;
        if (!x)
            break;
        auto seenParent = [&]() {
            if (IsGroupBearing(o) || o->type == kTypeIsotope)
                p = o;
        };
        const bool candidate =
            IsGroupBearing(x) && x->attachOut.size() <= 1 && (x->attachOut.size() == 1 || x->TotalAttachOut() == 1);
        if (!candidate) {
            seenParent();
            o = x;
            continue;
        }
        // An anionic ligand of a metal is left alone.
        if (p && (p->IsMetal() || (p->type == kTypeRoot && p->subtype == kSubNonmetal)) && x->HasAttachOut() &&
            x->TotalAttachOut() == 1) {
            const int a = FirstOutAtom(*x);
            if (a >= 0 && a < x->NumAtoms() && x->mol.GetAtom(a)->GetCharge() == -1) {
                o = x;
                continue;
            }
        }
        const int taoX = x->TotalAttachOut();
        const int need = taoX * x->multiplier;
        // A bracketed group before a linking oxygen or sulfur ("(naphthalen-1-yl)oxybenzene")
        // can only mean its far end, as for a group without brackets.
        if (x->subtype == kSubClosed && !IsLocant(x->prev) && !LinksByHeteroatom(*o, taoX, need)) {
            if (!p) {
                p = o;
                o = x;
                continue;
            }
            if ((p->HasAttachOut() || Tfv(*p) >= 3) && Tfv(*p) >= o->TotalAttachOut() + need) {
                p = o;
                o = x;
                continue;
            }
        }
        // Room on the parent for everything in front of it.
        bool parentShort = false;
        if (p && p != o) {
            int needed = o->TotalAttachOut() + need;
            for (LigandNode* n = o->next; n && n != p; n = n->next)
                if (n->IsRootLike())
                    needed += n->TotalAttachOut() * n->multiplier;
            parentShort = Tfv(*p) < needed;
        } else if (!p) {
            if (o->next && IsGroupBearing(o->next) && o->next->subtype == kSubClosed) {
                p = o;
            } else {
                bool ends = false;
                if (x->multiplier >= 2) {
                    if (IsLocant(x->prev) && !ConfirmMinimumOrdinals(x, *o, CountPrevOrdinals(x, true, false), false))
                        ends = true;
                    const int w = OmegaAtom(*o);
                    if (!x->prev && w != -1 && o->FreeValences(w, false, false) == x->multiplier &&
                        Tfv(*o) > x->multiplier)
                        ends = true;
                }
                if (ends) {
                    p = o;
                } else {
                    seenParent();
                    o = x;
                    continue;
                }
            }
        }
        // A chain without a locant before an alkoxy chain that a further parent follows
        // ("ethylhexyloxypropylamine"): it is the chain's branch, not a substituent of that
        // parent (the amine had taken the ethyl). Its place on the chain is a choice.
        if (p && p != o && x->multiplier == 1 && !x->explicitMultiplier && !IsLocant(x->prev) && o->multiplier == 1 &&
            o->subtype != kSubClosed && o->delimBefore != ' ' && BranchesAlkoxyChain(*x, *o)) {
            MergeAmbig(x, false, true);
            LigandNode copy(*x);
            copy.multiplier = 1;
            copy.RemoveOmegaLocants();
            o->MergeLigand(copy, std::string("2"), false, false, false, false);
            o->name = x->name + o->name;
            o->delimBefore = x->delimBefore;
            o->arbitraryChoice = true;
            DeleteNode(x, false);
            continue;
        }
        // A chain in front of a chain: it stays a substituent of the parent. A chain whose far end
        // is now a link it took ("aminopropyl") is no plain chain there.
        const int oFarEnd = OmegaAtom(*o);
        const bool oEndsInLink = oFarEnd >= 0 && ElementAt(*o, oFarEnd) != 6;
        if (IsChainAlkaneRoot(x) && (!x->HasAttachOut() || !x->IsInRing(FirstOutAtom(*x))) && !oEndsInLink &&
            (IsChainAlkaneRoot(o) || (IsGroupBearing(o) && o->subtype == kSubTrivial)) &&
            !CheckPrevOrdinal(x, *o, taoX, false) && !parentShort) {
            if (o->delimBefore != ' ' && o->subtype != kSubBranchedalk && o->multiplier == 1 && Tfv(*o) >= need &&
                !OpenAtomsAlike(*o, taoX))
                RingRule(o, x);
            if (o->next)
                o->SetAsClosed();
        }
        // Only a chain end that takes one more group can link.
        const bool mercury = o->IsMetal() && ElementAt(*o, 0) == 80;
        const bool gate = (o->attachOut.size() == 1 || o->TotalAttachOut() == 1 || mercury) && o->multiplier == 1 &&
            o->subtype != kSubClosed && o->subtype != kSubBranchedalk && o->attachIn.empty() && o->delimBefore != ' ' &&
            OmegaAtom(*o) != -1;
        if (!gate) {
            o = x;
            continue;
        }
        if (TwoRootsWillProduceCH2CH2Chain(x, o, true)) {
            if (!TwoRootsWillProduceCH2CH2Chain(x, o, false) && !CheckPrevOrdinals(x->multiplier, x, *o, taoX))
                Mark(o);
            o = x;
            continue;
        }
        if (Tfv(*o) < need) {
            o = x;
            continue;
        }
        const vrSet open = OpenAtoms(*o, 1);
        LigandNode* r = FindLastRoot(o);
        int groups = 0;
        int v = 0;
        if (r)
            CountPrevRoots(r, groups, v, nullptr, true, nullptr, false);
        bool merge = false;
        if (!IsLocant(x->prev)) {
            bool unknownBefore = false;
            for (LigandNode* n = r; n; n = n->prev)
                unknownBefore = unknownBefore || n->type == kTypeUnknown;
            if (r == o || !r || unknownBefore) {
                if (r && r->rootAtoms.Count() == 1 && !r->HasAttachOut()) {
                    int f = r->FreeValences(r->rootAtoms.NextMem(-1), false, false);
                    if (f == 0)
                        f = 1;
                    merge = f != v && v - x->multiplier == f;
                    if (merge && Tfv(*o) != x->multiplier)
                        Mark(o);
                } else {
                    LigandNode* q = x->prev;
                    const bool belongsBefore = q && q->IsRootLike() && CheckPrevOrdinals(q->multiplier, q, *o, 0) &&
                        !(p && CheckPrevOrdinals(q->multiplier, q, *p, 0));
                    merge = !belongsBefore;
                    if (merge && Tfv(*o) != x->multiplier)
                        Mark(o);
                }
            } else {
                const int u = Tfv(*r);
                const vrSet g = OpenAtoms(*r, 1);
                const bool oneOpen = open.Count() == 1;
                // An amidine group's places are both its nitrogens: a group written before it is
                // on one of them (a choice), never on the one-atom parent after it.
                bool nitrogensOnly = open.Count() >= 2;
                for (int a = open.NextMem(-1); a >= 0 && nitrogensOnly; a = open.NextMem(a))
                    nitrogensOnly = ElementAt(*o, a) == 7;
                if (parentShort || LinksByHeteroatom(*o, taoX, need)) {
                    merge = true;
                } else if (r->NumAtoms() == 1 && u <= 2 &&
                           (x->subtype == kSubInfix || ((oneOpen || nitrogensOnly) && !x->LooksLikeAcyl()) ||
                            (oneOpen && x->LooksLikeAcyl() && OmegaAtom(*x) == -1))) {
                    Mark(o);
                    merge = true;
                } else if (u < v && u <= v - x->multiplier) {
                    if (!OpenAtomsAlike(*o, taoX))
                        Mark(o);
                    merge = true;
                } else if (r == o->next && v < u && (r->IsMetal() || r->rootAtoms.Count() != 1 || r->HasAttachOut())) {
                    const int a = FirstOutAtom(*o);
                    const int w = OmegaAtom(*r);
                    const bool plainEnd = o->Natch(a) == 0 || (o->Natch(a) == 1 && o->BondOrder(o->Batch(a, 0)) == 1);
                    const bool onlyOmega = w != -1 && g.Count() == 1 && g.IsMem(w);
                    if (onlyOmega && plainEnd && ElementAt(*o, a) == 6 && ElementAt(*r, w) == 6) {
                        merge = false;
                    } else {
                        Mark(o);
                        merge = true;
                    }
                } else {
                    Mark(o);
                    merge = taoX >= 2 && r->rootAtoms.Count() > 1;
                }
            }
        } else if (x->multiplier >= 2) {
            ConfirmMinimumOrdinals(x, *o, x->multiplier, false);
            const int n = CountPrevOrdinals(x, true, false);
            if (n >= 2 && !CheckPrevOrdinals(x->multiplier, x, *o, taoX)) {
                RingRule(o, x);
                o = x;
                continue;
            }
            merge = true;
            if (n >= x->multiplier && p && CheckPrevOrdinals(x->multiplier, x, *p, taoX))
                Mark(o);
        } else {
            const bool fitsO = CheckPrevOrdinal(x, *o, taoX, false) != nullptr;
            if (fitsO && CountPrevOrdinals(x, true, false) <= x->multiplier) {
                if (r && open.Count() == 1 && CheckPrevOrdinal(x, *r, taoX, false)) {
                    Mark(o);
                    merge = true;
                } else if (r && r != o) {
                    const int atom = r->LocantToAtomNum(x->prev->name, false, false, nullptr);
                    if (atom == -1 || !r->CanAcceptBond(o->TotalAttachOut(), atom, false)) {
                        merge = true;
                    } else if (!FindNextTypedChunk(x, kTypeUnknown)) {
                        Mark(o);
                        merge = Tfv(*r) < v;
                    }
                }
            } else {
                if (r && r->NumAtoms() == 1 && !r->HasAttachOut() && Tfv(*r) >= v &&
                    CheckPrevOrdinal(x, *r, taoX, false) && !fitsO) {
                    Mark(o);
                } else {
                    merge = true;
                    // A linking nitrogen or sulfur open only at its far end takes the group
                    // whatever the locant before it names ("4-methylaminophenol").
                    if (CountPrevOrdinals(x, true, false) == x->multiplier && !LinksByHeteroatom(*o, taoX, need))
                        Mark(o);
                }
            }
        }
        if (!merge) {
            o = x;
            continue;
        }

        // X joins O, at its locants or, without them, at O's far end when that has room.
        MaybeAttachHydroRoots(x);
        bool located = CheckPrevOrdinals(x->multiplier, x, *o, 1);
        if (located && x->multiplier == 1 && o->next && (o->next != p || (p && CheckPrevOrdinal(x, *p, taoX, false)))) {
            const LigandNode* l = x->prev;
            if (!l->name.empty() && (std::isdigit(static_cast<unsigned char>(l->name[0])) || l->IsGreek())) {
                const int atom = o->LocantToAtomNum(l->name, false, false, nullptr);
                located = atom != -1 && Tfv(*o) != o->FreeValences(atom, false, false);
            }
        }
        bool toOmega = false;
        if (!located) {
            MaybeRemoveNAlkanePrefix(x, p);
            const int w = OmegaAtom(*o);
            toOmega = w != -1 && o->FreeValences(w, false, false) >= x->multiplier;
            if (!OpenAtomsAlike(*o, taoX))
                Mark(o);
        }
        const bool hadOrdinal = IsLocant(x->prev);
        bool usedLocant = false;
        MergeAmbig(x, false, true);
        const int copies = x->multiplier;
        // One linking nitrogen, oxygen or sulfur, an open chain or an alkoxy chain, joined at O's
        // far end without a locant: its own far end is the compound's far end, where a group
        // written before it goes ("dimethylaminopropyl", "aminoethylaminopropyl",
        // "methoxyethoxyethoxy"). Left at O's, that group had gone on the carbon that holds the
        // link (a 3-amino-3-methylbutyl group).
        const int farEndBefore = o->NumAtoms();
        const int xFarEnd = OmegaAtom(*x);
        const bool farEndMoves = toOmega && copies == 1 && !located && xFarEnd >= 0 && !x->IsInRing(xFarEnd) &&
            (ElementAt(*x, xFarEnd) == 7 || ElementAt(*x, xFarEnd) == 8 || ElementAt(*x, xFarEnd) == 16 ||
             IsChainAlkaneRoot(x) || IsAlkoxyChain(*x));
        for (int k = 0; k < copies; ++k) {
            LigandNode* w = located ? CheckPrevOrdinal(x, *o, 0, false) : nullptr;
            if (w) {
                MaybeRemoveNAlkanePrefix(x, p);
                w = CheckPrevOrdinal(x, *o, 0, false);
            }
            LigandNode copy(*x);
            copy.multiplier = 1;
            copy.RemoveOmegaLocants();
            o->MergeLigand(copy, w ? w->name : (toOmega ? std::string("omega") : std::string()), false, false, false,
                           false);
            o->name = w ? w->name + "-" + x->name + "-" + o->name : x->name + o->name;
            if (w) {
                if (w->delimBefore == ' ')
                    x->delimBefore = ' ';
                DeleteNode(w, true);
                usedLocant = true;
            }
        }
        if (usedLocant)
            o->delimBefore = x->delimBefore == ' ' ? ' ' : '-';
        else
            o->delimBefore = x->delimBefore;
        o->arbitraryChoice = o->arbitraryChoice || x->arbitraryChoice;
        if (farEndMoves && o->NumAtoms() > farEndBefore + xFarEnd &&
            o->FreeValences(farEndBefore + xFarEnd, false, false) > 0) {
            o->RemoveOmegaLocants();
            o->AddLocant("omega", farEndBefore + xFarEnd);
            o->AddLocant("w", farEndBefore + xFarEnd);
        }
        DeleteNode(x, false);
        if (hadOrdinal || usedLocant)
            o = o->prev;
    }
}
