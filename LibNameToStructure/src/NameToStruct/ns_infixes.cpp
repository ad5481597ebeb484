// Infix groups: a one-word connecting group ("silyl" in "trimethylsilyl chloride") that takes the
// groups written in front of it and is then bonded on like any other substituent. The walk joins
// the stretch before each infix into it, then joins bridging units into one chain, repeats
// counted infixes, and decides whether a unit that may take a double bond takes one.
#include "ChemNameException.h"
#include "nomPending.h"
#include "nomToken.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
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

bool InfixTextIsInteger(const std::string& text)
{
    return !text.empty() &&
        std::all_of(text.begin(), text.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); });
}

int InfixHighestNumericLocant(const nomToken& t)
{
    int best = -1;
    for (const auto& entry : t.locants)
        if (InfixTextIsInteger(entry.first) && entry.first.size() < 6)
            best = std::max(best, std::stoi(entry.first));
    return best;
}

bool InfixAllAtomsEquivalent(const nomToken& t)
{
    vrSet all;
    for (int a = 0; a < t.NumAtoms(); ++a)
        all.SetMem(a);
    return t.AtomsAreEquivalent(all, 0, 1);
}

bool InfixHasRings(const nomToken& t)
{
    for (int a = 0; a < t.NumAtoms(); ++a)
        if (t.IsInRing(a))
            return true;
    return false;
}

bool InfixAllRingAtoms(const nomToken& t)
{
    for (int a = 0; a < t.NumAtoms(); ++a)
        if (!t.IsInRing(a))
            return false;
    return t.NumAtoms() > 0;
}

// A free atom named "n" in the token: the nitrogen an "n" locant would be meant for.
bool InfixHasFreeN(const LigandNode* t)
{
    if (!t)
        return false;
    const int atom = t->LocantToAtomNum("n", false, false, nullptr);
    return atom >= 0 && t->FreeValences(atom, true, false) > 0;
}

// An "n" before the group is kept for a nitrogen further on that it names.
bool InfixNLocantMeantLater(LigandNode* i)
{
    LigandNode* r = i->next ? Segment::FindLastRoot(i->next) : nullptr;
    if (!r)
        r = i;
    if (InfixHasFreeN(r))
        return true;
    LigandNode* t = Segment::FindNextNonOrdinal(r->next, false);
    if (t && (t->type == kTypeCounterion || t->subtype == kSubCounterion) && InfixHasFreeN(t))
        return true;
    return t && IsInfixLocant(r->next) && !r->HasAttachOut() && t->IsRootLike() && !t->HasAttachOut() &&
        Segment::CheckPrevOrdinal(t, *r, 0, false) && InfixHasFreeN(t);
}

// What the left join asks of the walk next.
enum class Next { Again, DoubleBond, Bridge };

Next FinishJoin(Segment& s, LigandNode*& i)
{
    LigandNode* c = i->prev;
    if (c && c->type == kTypeCarbeth) {
        // A carbonyl prefix written in front of the group ("carb" + "ethoxy"): the built group
        // hangs on its carbon.
        if (i->HasAttachOut()) {
            s.MergeAmbig(i, false, true);
            c->MergeLigand(*i, std::string(), false, true, false, false);
            c->type = kTypeRoot;
            c->name += i->name;
            s.DeleteNode(i, true);
            i = c;
        } else {
            s.ReplaceWithNextLexName(c);
        }
        return Next::Again;
    }
    i->type = kTypeInfix;
    return Next::Bridge;
}

// The walk back over the locants written before the group P (they may be P's own, or an "n"
// that belongs to it). Returns true when the join ends here with `result`.
bool WalkOverGroupLocants(Segment& s, LigandNode* i, LigandNode* p, LigandNode*& w, Next& result)
{
    w = p;
    bool stop = false;
    for (int k = 0; k < p->multiplier; ++k) {
        LigandNode* t = w->prev;
        if (!t) {
            w = p;
            return false;
        }
        if (NamesAtom(*p, t, false)) {
            w = t;
            continue;
        }
        if (t->name != "n" || t->next != p) {
            stop = true;
            w = t;
            break;
        }
        const int highest = InfixHighestNumericLocant(*p);
        const bool takes =
            ((IsAlkaneRoot(p) && highest > 2) || (IsTrivial(p) && highest >= 4)) && p->locants.count("omega") > 0;
        if (!takes) {
            stop = true;
            w = t;
            break;
        }
        if (IsInfixPlainMultiplier(t->prev))
            break;
        if (!IsInfixLocant(t->prev) && InfixNLocantMeantLater(i)) {
            w = p;
            return false;
        }
        // The straight-chain "n" is part of the group's word.
        p->name = t->name + "-" + p->name;
        LigandNode* before = t->prev;
        s.DeleteNode(t, true);
        if (before) {
            w = before->IsRootLike() ? p : before;
            continue;
        }
        if (!p->HasAttachOut())
            p->CreateAttachOut(IsAlkaneRoot(p) && p->FreeValences(0) > 0 ? 0 : -1, true, false);
        if (i->multiplier != 1) {
            w = p;
            return false;
        }
        s.MergeAmbig(p, false, true);
        i->MergeLigand(*p, std::string(), true, true, false, false);
        i->name = p->name + i->name;
        if (p->delimBefore == ' ')
            i->type = kTypeRoot;
        s.DeleteNode(p, true);
        result = Next::DoubleBond;
        return true;
    }
    if (stop) {
        w = p;
    } else if (!w) {
        result = Next::DoubleBond;
        return true;
    } else if (w->prev && w->next) {
        LigandNode* b = w->prev;
        LigandNode* a = w->next;
        if (Tfv(*i) >= b->value * std::max(1, a->TotalAttachOut())) {
            s.MaybeRemoveNAlkanePrefix(a, nullptr);
            w = a->prev;
        }
    }
    return false;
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

    // A locant before the group: whose it is decides the stretch.
    LigandNode* w = p;
    bool walked = false;
    if (IsInfixLocant(p->prev) && (Segment::CheckPrevOrdinal(p, *i, 0, false) || !i->next)) {
        LigandNode* q = p->prev;
        if (IsTrivial(p) && q->name != "n") {
            walked = false;
        } else if (i->multiplier == 1 && InfixAllAtomsEquivalent(*p)) {
            const int named = i->LocantToAtomNum(q->name, false, false, nullptr);
            walked = named >= 0 && named == i->LocantToAtomNum("1", false, false, nullptr);
        } else {
            walked = true;
        }
        if (walked) {
            Next result = Next::Bridge;
            if (WalkOverGroupLocants(s, i, p, w, result))
                return result;
            if (!w)
                return Next::DoubleBond;
        }
    }

    // A multiplier in front of the group counts copies of it on the infix.
    LigandNode* u = p->prev;
    if (!walked && !multiplierFollows && IsInfixPlainMultiplier(u)) {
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
        (!IsInfixPlainMultiplier(w) || Segment::CountPrevOrdinals(w, true, false) >= w->value)) {
        // Locants that name atoms of the infix belong to the stretch, unless they are the
        // parent's and the infix offers equivalent atoms anyway.
        while (w->prev && Segment::CheckPrevOrdinal(w, *i, 0, false))
            w = w->prev;
        if (IsInfixLocant(w) && !IsInfixLocant(w->prev)) {
            LigandNode* x = Segment::FindNextRoot(w, false, false);
            LigandNode* r = Segment::FindLastRoot(i);
            if (x && r && r->multiplier == 1 && w->next &&
                Segment::CheckPrevOrdinal(w->next, *r, x->TotalAttachOut(), false)) {
                vrSet atoms;
                i->TotalFreeValences(false, &atoms, x->TotalAttachOut());
                if (i->AtomsAreEquivalent(atoms, 0, 1))
                    w = w->next;
            }
        }
    }
    while (IsInfixLocant(w) && w->IsNonNumericOrdinal() && NamesAtom(*i, w, false) && i->NumAtoms() == 1 &&
           i->TotalAttachOut() == 1 && Tfv(*i) + AttachIns(*i) == 1)
        w = w->next;
    i->type = kTypeRoot;
    const bool hasOut = p->HasAttachOut();

    // The group before has no bond of its own yet: a locant right before it may say where.
    if (!hasOut) {
        bool done = false;
        if (w == p->prev) {
            const int atom = p->LocantToAtomNum(w->name, false, false, nullptr);
            bool mayBeOwn = !(InfixTextIsInteger(w->name) && (IsAlkaneRoot(p) || IsTrivial(p))) && atom >= 0;
            if (mayBeOwn && IsAlkaneRoot(p)) {
                LigandNode* last = Segment::FindLastRoot(i);
                if (last && last->LocantToAtomNum(w->name, false, false, nullptr) != 0)
                    mayBeOwn = false;
            }
            if (mayBeOwn) {
                bool own;
                if (w->IsGreek() && (IsAlkaneRoot(p) || p->subtype == kSubTrivial) &&
                    atom == p->LocantToAtomNum("alpha", false, false, nullptr))
                    own = false;
                else if (InfixAllAtomsEquivalent(*p) && atom != p->LocantToAtomNum("1", false, false, nullptr))
                    own = false;
                else
                    own =
                        (!InfixHasRings(*p) || !Segment::FindNextRoot(i, false, false)) && p->FreeValences(atom) != -1;
                if (own) {
                    p->CreateAttachOut(atom, true, false);
                    p->name = w->name + "-" + p->name;
                    s.DeleteNode(w, true);
                    w = p;
                    done = true;
                }
            }
        }
        if (!done && IsAlkaneRoot(p) && !i->next && Segment::CheckPrevOrdinals(i->multiplier, p, *p, 0)) {
            for (int k = 0; k < i->multiplier && IsInfixLocant(p->prev); ++k) {
                LigandNode* l = p->prev;
                p->CreateAttachOut(p->LocantToAtomNum(l->name, false, false, nullptr), true, false);
                p->name = l->name + (k == 0 ? "-" : ",") + p->name;
                s.DeleteNode(l, true);
            }
            w = p;
            done = true;
        }
        if (!done && IsAlkaneRoot(p) && p->FreeValences(0) > 0) {
            p->CreateAttachOut(0, true, false);
            w = p;
            done = true;
        }
        if (!done && IsInfixLocant(p->prev)) {
            LigandNode* t = p->prev;
            const int a = p->LocantToAtomNum(t->name, false, false, nullptr);
            if (a >= 0 && p->IsInRing(a) && !InfixAllAtomsEquivalent(*p) && InfixAllRingAtoms(*p)) {
                p->CreateAttachOut(a, true, false);
                p->name = t->name + "-" + p->name;
                if (t == w)
                    w = p;
                s.DeleteNode(t, true);
                done = true;
            }
        }
        if (!done) {
            int x = -1;
            if (i->preferredAttach >= 0 && i->preferredAttach < p->NumAtoms() &&
                p->FreeValences(i->preferredAttach) > 0)
                x = i->preferredAttach;
            else if (IsTrivial(p) || (p->prev && p->prev->type == kTypeCarbeth))
                x = p->FreeValences(0) > 0 ? 0 : -1;
            p->CreateAttachOut(x, true, false);
            if (w == p->prev)
                w = p;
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
            return FinishJoin(s, i);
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
    return FinishJoin(s, i);
}

// A node that passes for the locants of a bridging chain: none, a word, or a second locant.
bool InfixChainMayFollow(const LigandNode* q)
{
    return !q || !(IsInfixPlainMultiplier(q) || IsInfixLocant(q)) || (IsInfixLocant(q) && IsInfixLocant(q->prev));
}

// Joins copies of a one-unit chain word end to end: a single bond from the last atom that can
// still take one to the copy's own candidate atom.
void ChainInfixCopy(LigandNode& x, LigandNode& copy)
{
    int from = -1;
    for (int a = x.NumAtoms() - 1; a >= 0 && from < 0; --a)
        if (x.FreeValences(a) > 0)
            from = a;
    const int to = copy.FindAttachmentCandidate(1, 0, -1, nullptr);
    if (from < 0 || to < 0)
        throw ChemNameExceptionVerbose("Could not build bridge: " + x.name, 2);
    LigandNode unit(copy);
    unit.attachOut.clear();
    unit.attachIn.clear();
    x.MergeLigand(unit, from, to, 1, std::string(), true, false, false);
}

// The first attach-out entry of the highest order.
size_t HighestOrderEntry(const nomToken& t)
{
    size_t best = 0;
    for (size_t k = 1; k < t.attachOut.size(); ++k)
        if (t.attachOut[k].second > t.attachOut[best].second)
            best = k;
    return best;
}

// The unit written before `into` joins it: its last open end bonds to the attach-in of `into`,
// and it leaves the list.
void JoinBridgingUnit(Segment& s, LigandNode* unit, LigandNode& into)
{
    s.MergeAmbig(unit, false, true);
    into.MergeLigand(*unit, std::string(), false, true, false, true);
    into.name = unit->name + "-" + into.name;
    if (unit->subtype == kSubMethanobridge)
        into.subtype = kSubMethanobridge;
    s.DeleteNode(unit, true);
}

// The bridge step for an infix that is still one after the left join. Returns true when the walk
// is to look at `again` next; otherwise `at` is where the double-bond step stands.
bool InfixBridgeStep(Segment& s, LigandNode*& i, LigandNode* from, LigandNode*& at, LigandNode*& again)
{
    LigandNode* n = i->next;
    const bool chain = Tfv(*i) <= 1 &&
        (AllAtomsAreRootAtoms(*i) || (i->subtype == kSubCarbonyl && !IsInfixPlainMultiplier(i->prev))) &&
        i->multiplier == 1 && (!IsInfixLocant(i->prev) || IsInfixLocant(i->prev->prev)) &&
        ((IsRootOrInfix(from) && from->TotalAttachOut() > 1) ||
         (n && n->type == kTypeInfix && n->multiplier == 1 && Tfv(*i) != 0) ||
         (from && from->subtype == kSubInfix && Tfv(*from) == 1) ||
         (n && n->IsRootLike() && n->TotalAttachOut() > 1 && n->multiplier == 1));
    if (chain) {
        // A chain of bridging units: the two-ended groups on either side join the infix into
        // one bridge.
        if (i->NumAtoms() == 1 && i->FirstAttachOutOrder() >= 2) {
            i->SplitAttachOuts();
        } else if (i->subtype == kSubCarbonyl && i->TotalAttachOut() == 1) {
            i->CreateAttachOut(i->attachOut.empty() ? 0 : i->attachOut.front().first, true, false);
        }
        while ((Tfv(*i) == 1 || i->TotalAttachOut() >= 2) && i->prev && i->prev->TotalAttachOut() >= 2 &&
               i->prev->multiplier == 1) {
            LigandNode* a = i->prev;
            i->SplitAttachOuts();
            a->SplitAttachOuts();
            const int k =
                i->multiplier != 1 ? 1 : static_cast<int>(std::min(a->attachOut.size(), i->attachOut.size())) - 1;
            i->ConsolidateAttachOuts(k);
            a->ConsolidateAttachOuts(k);
            if (i->TotalAttachOut() >= 2) {
                auto entry = std::find_if(i->attachOut.begin(), i->attachOut.end(),
                                          [k](const auto& e) { return e.second == k; });
                if (entry == i->attachOut.end())
                    throw ChemNameExceptionVerbose("Could not build bridge:" + a->name + i->name, 2);
                const auto [atom, order] = *entry;
                i->attachOut.erase(entry);
                i->CreateAttachIn(atom, order, false);
            }
            if (a->type == kTypeInfix && a->TotalAttachOut() == 1)
                a->CreateAttachOut(-1, true, false);
            JoinBridgingUnit(s, a, *i);
        }
        while (InfixChainMayFollow(i->prev) && i->next && i->next->multiplier == 1 && i->HasAttachOut()) {
            LigandNode* b = i->next;
            if (!(b->type == kTypeInfix || (b->IsRootLike() && b->TotalAttachOut() == 2) ||
                  (b->IsRootLike() && b->TotalAttachOut() >= 3 && i->TotalAttachOut() >= 2)))
                break;
            bool split = false;
            if (b->FirstAttachOutOrder() >= 2) {
                b->SplitAttachOuts();
                split = true;
            }
            if (b->TotalAttachOut() >= 2) {
                s.MergeAmbig(b, false, true);
                if (b->attachOut.size() >= 2) {
                    const size_t k = HighestOrderEntry(*b);
                    const auto [atom, order] = b->attachOut[k];
                    if (b->multiplier == 1)
                        i->ConsolidateAttachOuts(order);
                    b->attachOut.erase(b->attachOut.begin() + static_cast<std::ptrdiff_t>(k));
                    b->CreateAttachIn(atom, order, false);
                }
            }
            if (!((b->attachOut.size() < 2 || b->TotalAttachOut() < 2) && !split) && i->type == kTypeInfix &&
                Tfv(*i) > 0 && i->TotalAttachOut() == 1)
                i->CreateAttachOut(-1, true, false);
            JoinBridgingUnit(s, i, *b);
            i = b;
        }
        if (i->TotalAttachOut() <= 1 && s.lexicon) {
            const nomToken* other = s.lexicon->LookForNextLigand(i);
            if (other && (other->IsRootLike() || other->subtype == kSubAminoacid)) {
                again = s.ReplaceWithNextLexName(i);
                return true;
            }
        }
        i->type = kTypeRoot;
        if (i->subtype != kSubMethanobridge && i->FindAcids().IsEmpty())
            i->subtype = kSubBridge;
        again = i;
        return true;
    }

    // A locant in front of the infix that names an atom of the parent before it: that parent is
    // the group, bonded there.
    LigandNode* t = i->prev;
    if (IsInfixLocant(t) && t->prev && t->prev->IsRootLike() && !t->prev->HasAttachOut() &&
        NamesAtom(*t->prev, t, false)) {
        LigandNode* r = t->prev;
        const int atom = r->LocantToAtomNum(t->name, false, false, nullptr);
        r->name += "-" + t->name;
        r->CreateAttachOut(atom, true, false);
        s.DeleteNode(t, false);
        again = r;
        return true;
    }

    // A counted one-valent infix after a parent: copies of a group on that parent.
    LigandNode* u = i->prev;
    if (IsInfixPlainMultiplier(u) && i->TotalAttachOut() == 1) {
        LigandNode* root = Segment::FindPrevRoot(u);
        if (root && !root->HasAttachOut() && (root == u->prev || Segment::CheckPrevOrdinals(u->value, u, *root, 0))) {
            i->AttachInBecomesOut();
            i->type = kTypeCounterion;
            i->subtype = kSubCounterion;
            s.MaybeExpandOnePrefix(i, false);
            again = i;
            return true;
        }
    }

    // A counted infix that ends the name repeats itself into one chain.
    if (i->multiplier > 1 && !i->next && i->TotalAttachOut() == 1 &&
        !(i->prev && i->prev->IsRootLike() && i->prev->TotalAttachOut() > 1)) {
        s.MergeAmbig(i, false, true);
        LigandNode copy(*i);
        for (int k = 1; k < i->multiplier; ++k) {
            LigandNode unit(copy);
            i->MergeLigand(unit, std::string(), false, true, false, false);
            i->name += copy.name;
        }
        i->multiplier = 1;
    }

    // The locants before an alkane stem in front of the infix are where that stem takes it.
    u = i->prev;
    LigandNode* r = IsInfixPlainMultiplier(u) && i->multiplier == 1 ? (u ? u->prev : nullptr) : u;
    const int count = IsInfixPlainMultiplier(u) ? u->value : i->multiplier;
    if (IsAlkaneRoot(r) && !r->HasAttachOut() && !i->next && Segment::CheckPrevOrdinals(count, r, *r, 0)) {
        s.MaybeExpandOnePrefix(i, false);
        for (int k = 0; k < i->multiplier && IsInfixLocant(r->prev); ++k) {
            LigandNode* l = r->prev;
            r->CreateAttachOut(r->LocantToAtomNum(l->name, false, false, nullptr), true, false);
            r->name = l->name + (k == 0 ? "-" : ",") + r->name;
            s.DeleteNode(l, true);
        }
    }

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
        (!after->next && after->IsRootLike() && !after->HasAttachOut() && after->multiplier == i->TotalAttachOut());
    if (i->TotalAttachOut() >= 2 && bridgesTheLast && i->subtype == kSubYlene && !IsRootOrInfix(i->prev) &&
        (endElement == 6 || endElement == 14 || endElement == 32 || endElement == 50)) {
        i->type = kTypeRoot;
        at = i;
    } else if (i->attachOut.size() == 1 && i->TotalAttachOut() == 2 && !after && !IsRootOrInfix(i->prev) &&
               endElement == 15) {
        // A phosphorus ylidene that took its groups and ends the list
        // ("(triphenyl-lambda5-phosphanylidene)") has one open double bond: a finished group.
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
    return false;
}

// The double-bond step on the node x where the walk stands: an infix that may be bonded by a
// double bond, or that a count repeats into a chain. Returns false when the pass ends.
bool InfixDoubleBondStep(Segment& s, LigandNode*& x)
{
    LigandNode* before = IsInfixPlainMultiplier(x->prev) ? x->prev : x;
    LigandNode* f = Segment::FindPrevRootOrInfix(before);
    const bool counted = x->multiplier > 1 || (IsInfixPlainMultiplier(x->prev) && x->prev->value >= 2);
    const LigandNode* nextRoot = Segment::FindNextRoot(x, false, false);
    const bool locatedBefore =
        x->prev && (IsInfixLocant(x->prev) || (IsInfixPlainMultiplier(x->prev) && IsInfixLocant(x->prev->prev)));
    const bool spacingAllows = !x->next || (IsInfixPlainMultiplier(x->prev) && x->prev->delimBefore != ' ') ||
        (x->multiplier != 1 && x->delimBefore != ' ');
    auto repeat = [&s](LigandNode* node, int& lastStart) {
        s.MaybeExpandOnePrefix(node, true);
        s.MergeAmbig(node, false, true);
        LigandNode copy(*node);
        lastStart = 0;
        for (int k = 1; k < node->multiplier; ++k) {
            lastStart = node->NumAtoms();
            ChainInfixCopy(*node, copy);
        }
    };
    if ((!f || f->TotalAttachOut() == 1) && counted && (!nextRoot || nextRoot->multiplier == 1) &&
        !IsInfixPlainMultiplier(x->next) && !locatedBefore && spacingAllows) {
        // Repeated at once: the copies make one chain open at the first unit's end.
        s.MaybeExpandOnePrefix(x, true);
        const int atom = x->attachOut.empty() ? 0 : x->attachOut.front().first;
        x->attachOut.clear();
        int lastStart = 0;
        repeat(x, lastStart);
        x->CreateAttachOut(atom, true, false);
        x->multiplier = 1;
        x->type = kTypeInfix;
        x->subtype = kSubInfix;
        if (x->prev)
            x = x->prev;
        return true;
    }
    const bool lonePrefix = IsInfixPlainMultiplier(x->prev) && !Segment::FindPrevRootOrInfix(x->prev);
    if ((lonePrefix || (x->multiplier != 1 && !Segment::FindPrevRootOrInfix(x))) &&
        (!x->prev || !Segment::FindPrevRootOrInfix(x->prev)) && x->next &&
        (IsInfixPlainMultiplier(x->next) || x->next->multiplier > 1)) {
        // Repeated at the front of the name: open at both ends of the chain.
        int lastStart = 0;
        repeat(x, lastStart);
        x->CreateAttachOut(lastStart, true, false);
        x->multiplier = 1;
        return true;
    }
    if (x->next && x->next->type == kTypeInfix && x->next->multiplier == 1) {
        x->subtype = kSubInfix;
        x->CreateAttachOut(x->attachOut.empty() ? 0 : x->attachOut.front().first, true, false);
    } else if ((IsInfixPlainMultiplier(x->prev) || x->multiplier != 1) && f && f->TotalAttachOut() > 1) {
        x->subtype = kSubInfix;
    } else if (x->TotalAttachOut() == 1) {
        if (!x->prev && !x->next)
            return false;
        s.MergeAmbig(x, false, true);
        const int a = x->attachOut.empty() ? 0 : x->attachOut.front().first;
        if (x->FreeValences(a) <= 0) {
            if (x->attachIn.empty())
                x->CreateAttachOut(-1, true, false);
            else
                while (!x->attachIn.empty())
                    x->AttachInBecomesOut();
        } else if (s.subUnit && x->multiplier == 1 && !IsInfixPlainMultiplier(x->prev)) {
            x->CreateAttachOut(-1, true, false);
        } else if (!x->next) {
            if (!Segment::FindPrevRootOrInfix(x) && !x->attachOut.empty())
                x->attachOut.front().second = 2;
        } else if ((IsInfixPlainMultiplier(x->next) && x->next->value == 2) ||
                   (x->next->IsRootLike() && x->next->multiplier == 2)) {
            x->CreateAttachOut(-1, true, false);
        } else if (!x->attachOut.empty()) {
            x->attachOut.front().second = 2;
        }
        x->subtype = kSubRoot;
    }
    return true;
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
            LigandNode* again = nullptr;
            if (InfixBridgeStep(*this, i, from, at, again)) {
                i = again;
                continue;
            }
        } else {
            at = i;
        }

        // The double-bond step: infixes that may be bonded by a double bond or used twice. The
        // lexicon's "carbonyl" is a finished unit open at both ends: repeated or re-bonded here it
        // would lose an end ("dicarbonylbenzene" became PhC(=O)CHO), so only an infix, or a unit
        // left with one open end, goes through it.
        if (at && (at->subtype == kSubDoublebondable || at->subtype == kSubCarbonyl) &&
            (at->type == kTypeInfix || at->TotalAttachOut() <= 1)) {
            if (!InfixDoubleBondStep(*this, at))
                break;
        }
        i = at ? at->next : nullptr;
    }
    // Infix readings of other kinds of word (an imine word without the locants of a bridge, an
    // acid turned connecting group) are joined by steps this build does not hold.
    for (const LigandNode* n = first; n; n = n->next)
        if (n->subtype == kSubInfix && n->type != kTypeInfix)
            nomNotBuilt("Segment::RemoveInfixes for a word of another kind read as an infix");
}
