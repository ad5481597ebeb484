// Infix groups: a one-word connecting group ("silyl" in "trimethylsilyl chloride") that takes the
// groups written in front of it and is then bonded on like any other substituent. The walk joins
// the stretch before each infix into it; the uses that need the bridge chains, repeated infixes
// and doubly bonded infixes are not built and fail as such rather than guess a structure.
#include "ChemNameException.h"
#include "nomPending.h"
#include "nomToken.h"

#include <string>

namespace {

bool IsInfixLocant(const LigandNode* n) { return n && n->IsUnknownOrOrdinal(); }

bool IsInfixPlainMultiplier(const LigandNode* n)
{
    return n && n->type == kTypePrefix && n->subtype != kSubPermult && n->subtype != kSubRingmult;
}

bool IsRootOrInfix(const LigandNode* n) { return n && (n->IsRootLike() || n->type == kTypeInfix); }

bool IsAlkaneRoot(const LigandNode* n)
{
    return n && n->type == kTypeRoot &&
        (n->subtype == kSubAlkane || n->subtype == kSubAlthet || n->subtype == kSubBranchedalk);
}

bool IsTrivial(const LigandNode* n) { return IsRootOrInfix(n) && n->subtype == kSubTrivial; }

int Tfv(const nomToken& t) { return t.TotalFreeValences(false, nullptr, 1); }

int AttachIns(const nomToken& t) { return static_cast<int>(t.attachIn.size()); }

bool IsAttachInAtom(const nomToken& t, int atom)
{
    for (const auto& entry : t.attachIn)
        if (entry.first == atom)
            return true;
    return false;
}

bool NamesAtom(const nomToken& t, const LigandNode* locant, bool extended)
{
    return locant && t.LocantToAtomNum(locant->name, extended, false, nullptr) >= 0;
}

void MakeRoot(LigandNode* n)
{
    n->type = kTypeRoot;
    n->subtype = kSubRoot;
}

bool AllAtomsAreRootAtoms(const nomToken& t)
{
    for (int a = 0; a < t.NumAtoms(); ++a)
        if (!t.rootAtoms.IsMem(a))
            return false;
    return true;
}

void KeepOnlyLayoutLocants(nomToken& t)
{
    auto kept = t.locants;
    kept.clear();
    for (const auto& [text, atom] : t.locants)
        if (text == "a-t" || text == "a-b" || text == "a-l" || text == "a-r" || text == "prefhydro")
            kept.emplace(text, atom);
    t.locants = kept;
}

// What the left join asks of the walk next.
enum class Next { Again, DoubleBond, Bridge };

Next FinishJoin(LigandNode* i)
{
    if (i->prev && i->prev->type == kTypeCarbeth)
        nomNotBuilt("Segment::RemoveInfixes for a carbeth prefix");
    i->type = kTypeInfix;
    return Next::Bridge;
}

Next JoinInfixStretch(Segment& s, LigandNode*& i, LigandNode* p, bool multiplierFollows, LigandNode*& from)
{
    // Preparation.
    if (i->subtype == kSubDoublebondable || i->subtype == kSubCarbonyl)
        i->subtype = kSubInfix;
    const int c = i->FindAttachmentCandidate(1, 0, -1, nullptr);
    if ((c < 0 || i->FreeValences(c) <= 0) && (c < 0 || !IsAttachInAtom(*i, c))) {
        i->type = kTypeRoot;
        return Next::DoubleBond;
    }
    if (p->locants.count("omega") && i->LocantToAtomNum("omega", false, false, nullptr) == 0)
        i->RemoveOmegaLocants();
    if (IsInfixLocant(p->prev) && p->prev->name == "n") {
        LigandNode* q = p->prev;
        LigandNode* last = Segment::FindLastRoot(i);
        const int nAtom = last ? last->LocantToAtomNum("n", false, false, nullptr) : -1;
        if (IsInfixPlainMultiplier(q->prev) || IsInfixLocant(q->prev) || !last || nAtom < 0 ||
            last->FreeValences(nAtom) <= 0)
            s.MaybeRemoveNAlkanePrefix(p, i);
    }

    // A locant before the group: whose it is decides the stretch. Not built.
    if (IsInfixLocant(p->prev) && (Segment::CheckPrevOrdinal(p, *i, 0, false) || !i->next))
        nomNotBuilt("Segment::RemoveInfixes for a locant before the infix's group");

    // A multiplier in front of the group counts copies of it on the infix.
    LigandNode* w = p;
    LigandNode* u = p->prev;
    if (!multiplierFollows && IsInfixPlainMultiplier(u)) {
        const int v = u->value;
        if (Tfv(*i) + AttachIns(*i) >= v && v >= 1) {
            LigandNode* k = u;
            bool stop = false;
            for (int step = 0; step < v; ++step) {
                LigandNode* before = k->prev;
                if (!IsInfixLocant(before)) {
                    k = u;
                    stop = true;
                    break;
                }
                if (!NamesAtom(*i, before, true))
                    stop = true;
                k = before;
            }
            w = stop ? u : k;
        }
    }

    // Widening the stretch.
    if (w == p && p->HasAttachOut()) {
        LigandNode* a = p->prev;
        if (IsRootOrInfix(a) && a->multiplier == 1 && a->TotalAttachOut() == 1 && !IsInfixPlainMultiplier(a->prev) &&
            Tfv(*i) == 2 && p->TotalAttachOut() * p->multiplier == 1 && !Segment::CheckPrevOrdinal(a, *p, 0, false) &&
            (!a->prev || (a->prev->type != kTypePermult && a->prev->subtype != kSubPermult)))
            w = a;
    }
    if (Segment::CountPrevOrdinals(w, true, false) >= i->multiplier &&
        (!IsInfixPlainMultiplier(w) || Segment::CountPrevOrdinals(w, true, false) >= w->value) &&
        IsInfixLocant(w->prev))
        nomNotBuilt("Segment::RemoveInfixes for locants before the infix's stretch");
    while (IsInfixLocant(w) && w->IsNonNumericOrdinal() && NamesAtom(*i, w, false) && i->NumAtoms() == 1 &&
           i->TotalAttachOut() == 1 && Tfv(*i) + AttachIns(*i) == 1)
        w = w->next;
    i->type = kTypeRoot;
    const bool hasOut = p->HasAttachOut();

    // The group before has no bond of its own yet: only the plain default is built.
    if (!hasOut) {
        if (w == p->prev || IsInfixLocant(p->prev))
            nomNotBuilt("Segment::RemoveInfixes for a located group without its bond");
        if (IsAlkaneRoot(p) && p->FreeValences(0) > 0) {
            p->CreateAttachOut(0, true, false);
        } else {
            int x = -1;
            if (i->preferredAttach >= 0 && i->preferredAttach < p->NumAtoms() &&
                p->FreeValences(i->preferredAttach) > 0)
                x = i->preferredAttach;
            else if (IsTrivial(p) || (p->prev && p->prev->type == kTypeCarbeth))
                x = p->FreeValences(0) > 0 ? 0 : -1;
            p->CreateAttachOut(x, true, false);
        }
    }

    // An infix at the end of the name with valences the stretch cannot fill is a parent.
    if (!i->next && Tfv(*i) > 1 && !IsInfixPlainMultiplier(w)) {
        const bool fills = w->TotalAttachOut() * w->multiplier >= Tfv(*i) &&
            (!w->prev || !IsRootOrInfix(w->prev) || !w->prev->HasAttachOut());
        if (!fills) {
            const int cand = i->FindAttachmentCandidate(1, 0, -1, nullptr);
            if (cand < 0 || i->Natch(cand) < 2 || i->FreeValences(cand) >= Tfv(*i)) {
                MakeRoot(i);
                return Next::Again;
            }
        }
    }

    // The group before joins the infix directly.
    if (w == p && p->TotalAttachOut() == 1 && p->multiplier == 1 && i->multiplier == 1) {
        LigandNode* a = p->prev;
        bool direct = true;
        if (a && a->IsRootLike() && a->HasAttachOut()) {
            if (a->multiplier > 1 && IsInfixLocant(a->prev) && !s.ConfirmMinimumOrdinals(a, *p, a->multiplier, false))
                direct = false;
            if (direct && IsInfixPlainMultiplier(a->prev) && a->prev->value > 1 && IsInfixLocant(a->prev->prev) &&
                !s.ConfirmMinimumOrdinals(a->prev, *p, a->prev->value, false))
                direct = false;
        }
        if (direct) {
            s.MergeAmbig(p, false, true);
            const vrSet own = i->rootAtoms;
            int n = 0;
            if (a && a->IsRootLike())
                n = a->multiplier * (IsInfixPlainMultiplier(a->prev) ? a->prev->value : 1);
            bool groupsGoOn = false;
            if (n > 1 && Tfv(*i) - p->TotalAttachOut() < n) {
                groupsGoOn = Tfv(*p) >= n;
                if (groupsGoOn && hasOut && AttachIns(*i) > 0) {
                    MakeRoot(i);
                    return Next::Again;
                }
            }
            s.MaybeAttachHydroRoots(p);
            if (p->subtype == kSubClosed) {
                // A bracketed group is finished: with words before it, its own numbering is
                // spent and only the layout hints stay.
                if (Segment::FindPriorNonOrdinal(p, true))
                    KeepOnlyLayoutLocants(*p);
                i->MergeLigand(*p, std::string(), true, false, false, false);
            } else {
                s.MaybeAttachHydroRoots(p);
                i->ClearNumericLocants();
                i->MergeLigand(*p, std::string(), true, true, false, true);
            }
            if (groupsGoOn)
                for (int x = own.NextMem(-1); x >= 0; x = own.NextMem(x))
                    i->rootAtoms.SetMem(x, false);
            i->name = p->name + i->name;
            s.DeleteNode(p, true);
            from = nullptr;
            return FinishJoin(i);
        }
    }

    // Whether the stretch can join at all.
    const bool joinable = IsInfixLocant(w) || IsRootOrInfix(w) || IsInfixPlainMultiplier(w) || w->type == kTypeCarbeth;
    if (!joinable || !(w->multiplier == 1 || Tfv(*i) + AttachIns(*i) >= w->multiplier)) {
        MakeRoot(i);
        return Next::Again;
    }
    if (w->IsRootLike() && w->prev && w->prev->IsRootLike() && w->prev->HasAttachOut()) {
        LigandNode* a = w->prev;
        if (a->multiplier < 2 && IsInfixPlainMultiplier(a->prev) &&
            Segment::CountPrevOrdinals(a->prev, true, false) < a->prev->value)
            w = a->prev;
        else if (a->multiplier >= 2 && Segment::CountPrevOrdinals(a, true, false) < a->multiplier)
            w = a;
    }
    if ((IsTrivial(i) || p->type == kTypeCarbeth) && !i->HasAttachOut())
        i->CreateAttachOut(0, true, false);

    // The stretch from w to the infix is built on its own.
    i->stashEnabled = false;
    LigandNode* before = i->prev;
    const bool keepLocants = IsRootOrInfix(before) &&
        (before->multiplier >= 2 ||
         (before->multiplier == 1 && IsInfixPlainMultiplier(before->prev) && before->prev->value >= 2));
    const auto locants = i->locants;
    {
        TempSegment tail(s.SplitSegment(i));
        TempSegment piece(s.SplitSegment(w->prev));
        piece.lexicon = s.lexicon;
        piece.subUnit = s.subUnit;
        piece.ConsolidateChunks(false, false);
        from = piece.first;
        i = piece.LastChunkOf();
        s.AppendSegment(piece);
        s.AppendSegment(tail);
    }
    if (!i)
        return Next::DoubleBond;
    if (keepLocants)
        i->locants = locants;
    else if (i->multiplier == 1 && !(i->prev && i->prev->type == kTypeCarbeth)) {
        MakeRoot(i);
        return Next::Again;
    }
    return FinishJoin(i);
}

}  // namespace

void Segment::RemoveInfixes()
{
    // Every way through the walk either consumes a node or turns an infix into a root; the bound
    // only guards against a list that keeps sending the walk back.
    int budget = 64 + 16 * Count();
    for (LigandNode* i = first; i;) {
        if (--budget < 0)
            nomNotBuilt("Segment::RemoveInfixes for this arrangement of infixes");
        LigandNode* at = i;
        bool bridge = true;
        LigandNode* from = i->prev;  // the node the left join last worked from
        while (true) {
            LigandNode* p = i->prev;
            from = p;

            // The multiplier in front of the group before the infix: its locants may name atoms
            // of the infix, of what follows it, or neither.
            bool multiplierFollows = false;
            bool skipJoin = false;
            if (p && p->subtype == kSubUnderivable && !p->HasAttachOut()) {
                skipJoin = true;
            } else if (p) {
                LigandNode* m = p->prev;
                const int v = IsInfixPlainMultiplier(m) ? m->value : 0;
                if (v >= 2 && CountPrevOrdinals(m, true, false) >= v && Tfv(*i) >= v) {
                    ConfirmMinimumOrdinals(m, *i, v, false);
                    bool held =
                        CountPrevOrdinals(m, true, false) >= v && CheckPrevOrdinals(v, m, *i, m->TotalAttachOut());
                    if (!held && CountPrevOrdinals(m, true, false) >= v) {
                        LigandNode* n = i->next;
                        if (n && n->IsSimpleMonoelementalRing(false) &&
                            CheckPrevOrdinals(v, m, *n, m->TotalAttachOut()))
                            multiplierFollows = HasOrdinalAt1Position(n, v, m);
                        else if (n && n->IsRootLike() && n->HasAttachOut() && !FindNextRoot(n, false, false) &&
                                 CheckPrevOrdinals(v, m, *n, m->TotalAttachOut()))
                            multiplierFollows = true;
                        else if (n && n->IsRootLike() && !n->HasAttachOut() &&
                                 !TwoRootsWillProduceCH2CH2Chain(p, i, false))
                            multiplierFollows = true;
                        else if (IsInfixPlainMultiplier(n) || !i->HasAttachOut() ||
                                 (n && (n->type == kTypeInfix || IsInfixLocant(n))))
                            multiplierFollows = true;
                    }
                    if (!held && !multiplierFollows)
                        skipJoin = true;
                }
            }

            const bool entry = !skipJoin && i->type == kTypeInfix && (AttachIns(*i) > 0 || Tfv(*i) != 0) &&
                IsRootOrInfix(p) && p->attachOut.size() < 2 && (Tfv(*i) > 1 || p->TotalAttachOut() <= 1);
            if (skipJoin)
                bridge = false;
            if (!entry)
                break;

            Next next = JoinInfixStretch(*this, i, p, multiplierFollows, from);
            if (next == Next::Again)
                continue;
            if (next == Next::DoubleBond)
                bridge = false;
            break;
        }

        // The bridge step and what follows it, for an infix that is still one.
        if (bridge && i->type == kTypeInfix) {
            LigandNode* n = i->next;
            const bool chain = Tfv(*i) <= 1 &&
                (AllAtomsAreRootAtoms(*i) || (i->subtype == kSubCarbonyl && !IsInfixPlainMultiplier(i->prev))) &&
                i->multiplier == 1 && (!IsInfixLocant(i->prev) || IsInfixLocant(i->prev->prev)) &&
                ((IsRootOrInfix(from) && from->TotalAttachOut() > 1) ||
                 (n && n->type == kTypeInfix && n->multiplier == 1 && Tfv(*i) != 0) ||
                 (from && from->subtype == kSubInfix && Tfv(*from) == 1) ||
                 (n && n->IsRootLike() && n->TotalAttachOut() > 1 && n->multiplier == 1));
            if (chain)
                nomNotBuilt("Segment::RemoveInfixes for chains of bridging units");
            LigandNode* t = i->prev;
            if (IsInfixLocant(t) && t->prev && t->prev->IsRootLike() && !t->prev->HasAttachOut() &&
                NamesAtom(*t->prev, t, false))
                nomNotBuilt("Segment::RemoveInfixes for a locant before an infix");
            LigandNode* u = i->prev;
            if (IsInfixPlainMultiplier(u) && i->TotalAttachOut() == 1) {
                LigandNode* root = FindPrevRoot(u);
                if (root && !root->HasAttachOut() && (root == u->prev || CheckPrevOrdinals(u->value, u, *root, 0)))
                    nomNotBuilt("Segment::RemoveInfixes for a multiplied infix after its parent");
            }
            if (i->multiplier > 1 && !i->next && i->TotalAttachOut() == 1 &&
                !(i->prev && i->prev->IsRootLike() && i->prev->TotalAttachOut() > 1))
                nomNotBuilt("Segment::RemoveInfixes for a repeated infix");
            LigandNode* r = IsInfixPlainMultiplier(u) && i->multiplier == 1 ? u->prev : u;
            const int count = IsInfixPlainMultiplier(u) ? u->value : i->multiplier;
            if (IsAlkaneRoot(r) && !r->HasAttachOut() && !i->next && CheckPrevOrdinals(count, r, *r, 0))
                nomNotBuilt("Segment::RemoveInfixes for locants of the chain before an infix");

            // A carbon ylene group that took its groups and ends the list ("(dichloromethylene)"
            // before "dibenzene") is a finished two-ended group, as "(methoxymethylene)" is: the
            // bridge step joins it. So is a silicon, germanium or tin one ("dichlorosilylene"),
            // which a name that ends there leaves as the divalent species, as "silylene" is. Any
            // other two-ended unit that nothing here joined would end with a dangling bond.
            const int end = i->attachOut.empty() ? -1 : i->attachOut.front().first;
            const int endElement = end >= 0 && end < i->NumAtoms() ? i->mol.GetAtom(end)->GetElement() : 0;
            // Before the last word, counted once per open bond, the bridge step multiplies that
            // word onto it ("dichloromethylenebis(phosphonic acid)").
            const LigandNode* after = i->next;
            const bool bridgesTheLast = !after ||
                (!after->next && after->IsRootLike() && !after->HasAttachOut() &&
                 after->multiplier == i->TotalAttachOut());
            if (i->TotalAttachOut() >= 2 && bridgesTheLast && i->subtype == kSubYlene && !IsRootOrInfix(i->prev) &&
                (endElement == 6 || endElement == 14 || endElement == 32 || endElement == 50)) {
                i->type = kTypeRoot;
                at = i;
            } else if (i->TotalAttachOut() >= 2) {
                nomNotBuilt("Segment::RemoveInfixes for a two-ended infix");
            } else if (i->FreeValences(0) > 0 && i->multiplier == 1 && i->prev && i->prev->IsRootLike() &&
                       i->prev->TotalAttachOut() == 1) {
                // The group before still has to be joined: look at it and come back.
                at = AttachIns(*i) > 0 || Tfv(*i) != 0 ? i->prev : i->next;
            } else {
                i->type = kTypeRoot;
                if (IsAlkaneRoot(i->prev))
                    i->subtype = kSubRoot;
                at = i;
            }
        } else {
            at = i;
        }

        // The double-bond step: infixes that may be bonded by a double bond or used twice.
        if (at && at->type == kTypeInfix && (at->subtype == kSubDoublebondable || at->subtype == kSubCarbonyl))
            nomNotBuilt("Segment::RemoveInfixes for doubly bonded infixes");
        i = at ? at->next : nullptr;
    }
    // Infix readings of other kinds of word (an imine word without the locants of a bridge, an
    // acid turned connecting group) are joined by steps this build does not hold.
    for (const LigandNode* n = first; n; n = n->next)
        if (n->subtype == kSubInfix && n->type != kTypeInfix)
            nomNotBuilt("Segment::RemoveInfixes for a word of another kind read as an infix");
}
