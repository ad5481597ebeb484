// Primed locants (1', 4'', 2'a): a name points with them at the atoms of a second, third ...
// component. Before the merging passes, each run of primed locants finds the token it refers to
// and, where that token has no primed locants yet, primes the token's locants so that the merges
// find them. A run is taken only when its locants carry all the primes used so far.
#include "nomToken.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

bool IsLocant(const LigandNode* n) { return n && (n->type == kTypeUnknown || n->type == kTypeOrdinal); }

bool IsPlainMultiplier(const LigandNode* n)
{
    return n && n->type == kTypePrefix && n->subtype != kSubPermult && n->subtype != kSubRingmult;
}

bool IsHydroPrefix(const LigandNode* n) { return n && n->type == kTypeRoot && n->subtype == kSubHydroroot; }

bool IsCounterionToken(const LigandNode* n)
{
    return n && (n->type == kTypeCounterion || n->subtype == kSubCounterion);
}

bool IsChainRoot(const LigandNode* n)
{
    return n && n->type == kTypeRoot &&
        (n->subtype == kSubAlkane || n->subtype == kSubAlthet || n->subtype == kSubBranchedalk);
}

bool HasLocant(const LigandNode* n, const std::string& locant)
{
    return n && n->LocantToAtomNum(locant, false, false, nullptr) != -1;
}

bool AfterRingmult(const LigandNode* n)
{
    return n && n->prev && n->prev->type == kTypePrefix && n->prev->subtype == kSubRingmult;
}

// The token the run ending at last (count locants) refers to, or null when the run is left as
// written.
LigandNode* TargetOfRun(LigandNode* last, int count)
{
    const std::string bare = last->UnPrime();
    // The first candidate after the run.
    LigandNode* a = last->next;
    bool passedReplacements = false;
    if (count >= 2 && IsPlainMultiplier(a))
        a = a->next;
    if (a && a->type == kTypeReplacement &&
        (count >= 2 ||
         (a->multiplier == 1 &&
          (!a->next || !(a->next->type == kTypeReplacement || a->next->subtype == kSubHeterocyc))))) {
        while (a && a->type == kTypeReplacement)
            a = a->next;
        passedReplacements = true;
        if (!a)
            return nullptr;
    }
    if (IsLocant(a) && a->name == "n" && a->next && (IsChainRoot(a->next) || IsPlainMultiplier(a->next)))
        a = a->next;
    if (IsPlainMultiplier(a)) {
        LigandNode* k = a;
        while (k && IsPlainMultiplier(k))
            k = k->next;
        if (k) {
            LigandNode* x = k->next;
            while (x && (IsLocant(x) || x->type == kTypeSuffix))
                x = x->next;
            if (x && x->type == kTypeInfix)
                a = k;
        }
    }
    while (a && ((a->type == kTypeHydrolocant && a->NumPrimes() > 0) || IsHydroPrefix(a)))
        a = a->next;
    if (!a)
        return nullptr;

    // The token before the run.
    LigandNode* c = last->prev;
    while (c && (IsLocant(c) || (c->type == kTypeSuffix && c->subtype != kSubYl)))
        c = c->prev;

    // Where the search for the target starts.
    LigandNode* s = nullptr;
    if ((a->type == kTypeSuffix || a->type == kTypeInfix) && c && c->IsRootLike() && !AfterRingmult(c) &&
        Segment::CountPrevOrdinals(a, true, false) == a->multiplier) {
        s = c;
    } else if (a->type == kTypeCarbeth && a->next && a->next->IsRootLike() && a->next->next &&
               a->next->next->type == kTypeInfix && Segment::FindNextRoot(a, false, false)) {
        s = a->next->next->next;
    } else {
        LigandNode* r = Segment::FindNextRoot(a, false, false);
        while (r && r->type == kTypeInfix && !HasLocant(r, bare) && !(IsChainRoot(r->prev) && !r->prev->HasAttachOut()))
            r = Segment::FindNextRoot(r, false, false);
        if (a->type == kTypeInfix && r && !(a->prev == last && last->prev && last->prev->IsRootLike())) {
            s = a->next;
        } else if (a->IsRootLike() && r) {
            if (a->TotalAttachOut() >= 2 && Segment::CountPrevOrdinals(a, true, false) >= a->TotalAttachOut())
                return nullptr;
            s = a->next;
        } else if (!a->HasAttachOut() && a->next && a->next->type == kTypeInfix && HasLocant(a, bare)) {
            s = a;
        } else if (r) {
            return nullptr;
        } else if (Segment::FindNextTypedChunk(a, kTypeSuffix) ||
                   (a->prev && (a->prev->type == kTypeHydrolocant || IsHydroPrefix(a->prev))) || passedReplacements) {
            s = a;
        } else {
            return nullptr;
        }
    }
    if (!s)
        return nullptr;

    // The target: the first token from there that is no ending or link.
    LigandNode* t = nullptr;
    for (LigandNode* x = s; x; x = x->next) {
        if (x->type == kTypeSuffix || x->type == kTypeYlene)
            continue;
        if (x->type == kTypeInfix && x->next)
            continue;
        if (IsPlainMultiplier(x) && x->next && x->next->type == kTypeInfix && x->prev && x->prev->type == kTypeYlene)
            continue;
        if (IsCounterionToken(x->next) && HasLocant(x->next, "1'"))
            continue;
        t = x;
        break;
    }
    if (!t) {
        t = Segment::FindPriorNonOrdinal(last, false);
        if (!t || !t->IsRootLike() || AfterRingmult(t))
            return nullptr;
    }
    if (t->type == kTypeInfix && !t->next && !HasLocant(t, bare)) {
        t = t->prev;
        if (!t)
            return nullptr;
    }
    if (!(t->IsRootLike() || t->type == kTypeInfix) || t->multiplier != 1)
        return nullptr;

    // The token that follows the target.
    LigandNode* f = Segment::FindNextNonOrdinal(t, false);
    while (f && f->type == kTypeSuffix && (f->subtype == kSubBondchange || f->subtype == kSubAne))
        f = f->next == last ? Segment::FindNextNonOrdinal(last, false) : f->next;

    // A ring target with a locant of its own before it keeps that locant's reading.
    int ringAtoms = 0;
    for (int x = 0; x < t->NumAtoms(); ++x)
        ringAtoms += t->IsInRing(x) ? 1 : 0;
    LigandNode* p = t->prev;
    if (ringAtoms == t->NumAtoms() && !(p && p->type == kTypeReplacement) && IsLocant(p) && f &&
        f->type != kTypeSuffix) {
        const int named = t->LocantToAtomNum(p->UnPrime(), false, false, nullptr);
        if (!(t->IsRootLike() && !t->HasAttachOut() && t->next && t->next->type == kTypeInfix && named >= 0 &&
              t->IsInRing(named)))
            return nullptr;
    }

    // Targets already primed, or locants that mean something else here.
    if (IsCounterionToken(f) || (f && f->type == kTypeInfix && HasLocant(f, last->name)) || HasLocant(t, "1'") ||
        (last->prev && last->prev->IsRootLike() && !last->prev->HasAttachOut() && HasLocant(last->prev, last->name)) ||
        HasLocant(t, "2'") || HasLocant(t, last->name) ||
        // A word that letters its own atoms with primes (the N and N' of a hydrazide) is not
        // primed again: the run's locant names none of its atoms.
        HasLocant(t, bare + "'") ||
        (f && f->type == kTypeInfix && t->IsRootLike() && t->prev && t->prev->type == kTypeAzo))
        return nullptr;

    // A bare element letter with primes before a parent with counted endings ("N,N',N'-trimethyl-
    // piperidine-4,4-diamine") tells the endings' atoms apart: primed, the ring would lose the
    // locants of its endings.
    if (!bare.empty() &&
        std::all_of(bare.begin(), bare.end(), [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)); })) {
        const LigandNode* e = f;
        if (IsPlainMultiplier(e) && e->value >= 2)
            e = e->next;
        if (e && (e->type == kTypeSuffix || (e != f && e->IsRootLike())) && (e->multiplier >= 2 || e != f))
            return nullptr;
    }

    // The named atom must take the bond, else the group word right after the run is tried.
    bool takes = false;
    if (HasLocant(t, bare)) {
        const int atom = t->LocantToAtomNum(bare, true, false, nullptr);
        const LigandNode* before = t->prev;
        takes = atom >= 0 &&
            (t->CanAcceptBond(1, atom, false) ||
             (before &&
              (IsHydroPrefix(before) || before->type == kTypeHydrolocant || before->type == kTypeReplacement) &&
              t->NumAttachedBondsOfType(atom, 6) > 0));
    }
    if (!takes) {
        LigandNode* n = last->next;
        const LigandNode* e = n ? n->next : nullptr;
        if (!(n && n->IsRootLike() && e &&
              ((e->type == kTypeSuffix && e->subtype == kSubYl) ||
               (e->type == kTypeYlene && e->subtype == kSubYlene)) &&
              HasLocant(n, bare)))
            return nullptr;
        t = n;
    }
    return t;
}

}  // namespace

void Segment::FixPrimes()
{
    std::string pattern = "'";
    auto inRun = [&pattern](const LigandNode* n) {
        return n && (IsLocant(n) || n->type == kTypeHydrolocant) && n->name.size() > pattern.size() &&
            n->name.find(pattern) != std::string::npos;
    };
    for (LigandNode* scan = first; scan;) {
        if (!inRun(scan)) {
            scan = scan->next;
            continue;
        }
        LigandNode* last = scan;
        int count = 1;
        while (last->next && inRun(last->next)) {
            last = last->next;
            ++count;
        }
        // A run that ends the list is left alone, and so is the rest of the list.
        if (!last->next)
            return;
        LigandNode* t = TargetOfRun(last, count);
        if (!t) {
            scan = last->next;
            continue;
        }
        const std::string bare = last->UnPrime();
        MaybeAttachAromHydros(t, t, nullptr);
        if (!t->locants.count(bare)) {
            const int atom = t->LocantToAtomNum(bare, false, false, nullptr);
            if (atom >= 0)
                t->locants.emplace(bare, atom);
        }
        const int primes = static_cast<int>(last->name.size() - bare.size());
        for (int k = 0; k < primes; ++k)
            t->PrimifyLocants();
        pattern.append(static_cast<size_t>(primes), '\'');
        // Locants with fewer primes right after the target, before an ending or an anion, are
        // the target's too.
        LigandNode* after = t;
        for (LigandNode* n = t->next; IsLocant(n) && n->NumPrimes() < primes;) {
            LigandNode* x = FindNextNonOrdinal(n, false);
            if (!x || !(x->type == kTypeSuffix || IsCounterionToken(x)))
                break;
            for (LigandNode* m = n; m != x; m = m->next)
                m->name += pattern.substr(0, pattern.size() - 1);
            after = x;
            n = x->next;
        }
        scan = after->next;
    }
}
