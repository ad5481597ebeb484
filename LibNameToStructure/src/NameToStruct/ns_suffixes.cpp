// Endings and suffixes applied to the words they end, multipliers folded into the suffixes they
// count, and substituent groups merged into the parents that follow them.
#include "ChemNameException.h"
#include "nomChars.h"
#include "nomConjunctive.h"
#include "nomLexicon.h"
#include "nomPending.h"
#include "nomToken.h"

#include "qkStringUtils.h"
#include "vrAtom.h"
#include "vrPeriodicTable.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

bool IsSuffixLocant(const LigandNode* n) { return n && n->IsUnknownOrOrdinal(); }

bool IsSuffixPlainMultiplier(const LigandNode* n) { return n && n->IsNonMultiplyingPrefix(); }

bool IsSuffixRingMultiplier(const LigandNode* n) { return n && n->type == kTypePrefix && n->subtype == kSubRingmult; }

// A locant of digits, primed in a ring assembly ("4'", "1''"): the ends of a compound locant.
bool IsNumberLocant(const std::string& name)
{
    const size_t digits = name.find_first_not_of("0123456789");
    return digits != 0 && !name.empty() &&
        (digits == std::string::npos || name.find_first_not_of('\'', digits) == std::string::npos);
}

bool IsYlSuffix(const LigandNode* n) { return n && n->type == kTypeSuffix && n->subtype == kSubYl; }

bool IsYleneWord(const LigandNode* n) { return n && n->type == kTypeYlene && n->subtype == kSubYlene; }

bool IsCounterionWord(const LigandNode* n) { return n && (n->type == kTypeCounterion || n->subtype == kSubCounterion); }

bool IsAlkaneRoot(const LigandNode* n)
{
    return n && n->type == kTypeRoot &&
        (n->subtype == kSubAlkane || n->subtype == kSubAlthet || n->subtype == kSubBranchedalk);
}

bool IsTriviallyNamed(const LigandNode* n)
{
    return n && (n->IsRootLike() || n->type == kTypeInfix) && n->subtype == kSubTrivial;
}

bool IsOlLike(const LigandNode* n) { return n->subtype == kSubOlsuffix || n->subtype == kSubReqcarbon; }

bool IsChargeSuffix(const LigandNode* n)
{
    return n->subtype == kSubNamedcharge || n->subtype == kSubNamedchargePlusH || n->subtype == kSubNamedchargeMinusH;
}

// A charge suffix ("pyridin-1-ium") on its parent: the named atom, else the atom the parent
// offers for the charge. False when nothing in the parent can take it.
bool ApplyChargeSuffix(LigandNode& p, LigandNode& s, LigandNode*& l)
{
    const int v = s.value;
    p.equalsMark = false;
    p.aneMark = true;
    auto addCharge = [&p, v](int atom) { p.SetAtomCharge(atom, p.mol.GetAtom(atom)->GetCharge() + v, 0); };
    if (p.HasAttachOut() && v > 0) {
        p.tildeMark = false;
        l = nullptr;
        p.AttachOutToCation();
        return true;
    }
    if (!p.HasAtoms())
        return false;
    if (s.multiplier == 1 && ((p.NumAtoms() == 1 && (!p.IsMetal() || v >= 0)) || (p.IsMetal() && v > 0))) {
        p.tildeMark = false;
        l = nullptr;
        if (p.value >= 0 && v >= 1) {
            p.SetAtomCharge(0, p.value, 0);
            return true;
        }
        if (p.mol.GetAtom(0)->GetCharge() == 0 && (p.IsMetallicElement() || p.subtype == kSubNonmetal))
            p.SetPreferredCharge(0);
        if (p.mol.GetAtom(0)->GetCharge() == 0) {
            const int e = p.mol.GetAtom(0)->GetElement();
            const int c = v != 0 ? v : (p.IsMetallicElement() ? 1 : -1);
            // The "ide" ending takes one hydron from the hydride ("phosphanide" is PH2-).
            if (s.name == "ide" && !p.IsMetallicElement()) {
                p.SetAtomCharge(0, c, -1);
            } else if (e == 6 || e == 14 || e == 32 || e == 50 || e == 82) {
                p.SetAtomValence(0, 0);
                p.SetAtomCharge(0, c, 0);
            } else if (!p.IsMetallicElement()) {
                // An anion word takes every free valence ("nitride" is N3-); an onium ending
                // adds one hydron to the hydride ("azanium" is NH4+), one charge only.
                p.SetAtomCharge(0, v > 0 ? c : c * std::max(1, p.FreeValences(0, false, false)), 0);
            }
        }
        return true;
    }
    const bool explicitRoute =
        v > 0 ? p.TotalCharge() < v * s.multiplier : (v < 0 && s.multiplier * v < p.TotalCharge());
    if (!explicitRoute) {
        vrSet termini = p.FindAcidTermini(false);
        if (termini.IsEmpty())
            return false;
        p.tildeMark = false;
        l = nullptr;
        if (s.multiplier != 1) {
            const int one = termini.NextMem(-1);
            termini = vrSet();
            termini.SetMem(one);
        }
        p.ClearAttachIn(false);
        for (int a = termini.NextMem(-1); a >= 0; a = termini.NextMem(a))
            p.SetAtomCharge(a, -1, 0);
        p.name += " ";
        return true;
    }
    if (l) {
        const int a = p.LocantToAtomNum(l->name, false, true, nullptr);
        if (a < 0)
            return false;
        addCharge(a);
        // A ring nitrogen that took a ring assembly's bond ("[1,4'-bipyridin]-1-ium") holds it
        // in place of its hydrogen only while neutral; charged it keeps its ring's double bond.
        if (v > 0 && p.indicatedHydrogens.IsMem(a) && p.mol.GetAtom(a)->GetElement() == 7 && p.Natch(a) >= 3)
            p.indicatedHydrogens.SetMem(a, false);
        return true;
    }
    p.tildeMark = false;
    const vrSet termini = p.FindAcidTermini(false);
    if (!termini.IsEmpty()) {
        addCharge(termini.NextMem(-1));
        return true;
    }
    if (!p.attachIn.empty()) {
        addCharge(p.attachIn.front().first);
        return true;
    }
    // A heteroatom of the parent, the uncharged ones and (for an anion) those with room first.
    vrSet hetero;
    for (int a = 0; a < p.NumAtoms(); ++a) {
        const int e = p.mol.GetAtom(a)->GetElement();
        if (e != 6 && e != 1 && (p.rootAtoms.IsEmpty() || p.rootAtoms.IsMem(a)))
            hetero.SetMem(a);
    }
    auto narrow = [&hetero](auto keep) {
        vrSet kept;
        for (int a = hetero.NextMem(-1); a >= 0; a = hetero.NextMem(a))
            if (keep(a))
                kept.SetMem(a);
        if (!kept.IsEmpty() && kept.Count() != hetero.Count())
            hetero = kept;
    };
    if (v < 0)
        narrow([&p](int a) { return p.FreeValences(a, false, false) > 0; });
    narrow([&p](int a) { return p.mol.GetAtom(a)->GetCharge() == 0; });
    // A cation is a chemist's onium of the most basic atom: a nitrogen before an oxygen or
    // sulfur ("morpholinium"), and in an aromatic ring the one without a hydrogen of its own
    // ("imidazolium" is 1H-imidazol-3-ium; the charge on the NH had broken the ring).
    if (v > 0) {
        narrow([&p](int a) { return p.mol.GetAtom(a)->GetElement() == 7; });
        narrow([&p](int a) { return !p.indicatedHydrogens.IsMem(a); });
        // An azole's nitrogen 1 holds the ring's own hydrogen: the charge goes on another.
        const int one = p.LocantToAtomNum("1", false, false, nullptr);
        if (one >= 0 && hetero.IsMem(one) && p.NumAttachedBondsOfType(one, 6) == 2 && p.Natch(one) == 2)
            narrow([one](int a) { return a != one; });
    }
    int m = hetero.NextMem(-1);
    if (m >= 0) {
        if (!p.AtomsAreEquivalent(hetero, 1, 0))
            p.ambiguous = p.arbitraryChoice = true;
    } else {
        for (int order : {3, 2, 1})
            if ((m = p.FindAttachmentCandidate(order, 0, -1, nullptr)) >= 0)
                break;
        if (m < 0)
            m = 0;
    }
    addCharge(m);
    return true;
}

// The free valence a hydroxy chain keeps for the amine after it ("ethanolamine"): at its far
// end, or at its start when the hydroxy group took the far end.
void AttachAtOmega(LigandNode& p, const LigandNode* l)
{
    const int omega = p.LocantToAtomNum("omega", false, false, nullptr);
    if (omega < 0) {
        const int a = p.FindAttachmentCandidate(3, 0, -1, nullptr);
        if (a >= 0 && p.FreeValences(a, false, false) >= 3) {
            p.CreateAttachOut(a, false, false);
            p.subtype = kSubRoot;
            p.RemoveOmegaLocants();
        }
        return;
    }
    if (l && p.LocantToAtomNum(l->name, false, false, nullptr) == omega) {
        p.CreateAttachOut(0, false, false);
    } else {
        p.CreateAttachOut(omega, false, false);
        if (p.rootAtoms.Count() > 2)
            p.ambiguous = p.arbitraryChoice = true;
    }
    p.subtype = kSubRoot;
    p.RemoveOmegaLocants();
}

bool IsGroup(const LigandNode* n) { return n && n->HasAtoms() && n->HasAttachOut(); }

int SuffixElementOf(const nomToken& t, int atom)
{
    return atom >= 0 && atom < t.mol.GetNA() ? t.mol.GetAtom(atom)->GetElement() : 0;
}

// Every position of the parent is like every other: a lone atom, two atoms of one element, or a
// ring of one element. Only for such parents does a group placed without a locant not depend on
// the deferred placement of groups.
bool AllPositionsAlike(const nomToken& p)
{
    const int n = p.NumAtoms();
    if (n == 1)
        return true;
    if (n == 2 && SuffixElementOf(p, 0) == SuffixElementOf(p, 1))
        return true;
    return p.IsSimpleMonoelementalRing(false) && p.attachOut.empty() && p.attachIn.empty();
}

// A locant written after the suffix, when nothing but locants follows it.
LigandNode* LocantAfterSuffix(LigandNode* s, LigandNode* p, bool yl)
{
    if (Segment::FindNextNonOrdinal(s, false))
        return nullptr;
    LigandNode* l = Segment::CheckNextOrdinal(s, *p);
    if (!l || l->name == "d")
        return nullptr;
    if (yl ? l->delimBefore != 'a' : l->delimBefore == ' ')
        return nullptr;
    return l;
}

bool HasMultipleBond(const nomToken& t)
{
    for (int b = 0; b < t.mol.GetNB(); ++b)
        if (t.BondOrder(b) == 2 || t.BondOrder(b) == 3)
            return true;
    return false;
}

// A carbon chain some of whose atoms replacement prefixes have made heteroatoms ("3,6-dioxaoctane").
bool HasReplacedAtom(const nomToken& t)
{
    bool carbon = false, other = false;
    for (int a = 0; a < t.mol.GetNA(); ++a)
        (SuffixElementOf(t, a) == 6 ? carbon : other) = true;
    return carbon && other;
}

bool NamesAtom(const nomToken& t, const LigandNode* l)
{
    return l && t.LocantToAtomNum(l->name, false, false, nullptr) != -1;
}

// A chain stem whose free valence went to its far end without a locant: the chain is numbered
// from that atom, as a substituent is ("2-chloroethyl" has its chlorine away from the join), and
// the far end becomes the other end.
void NumberFromAttachment(nomToken& p)
{
    const int n = p.NumAtoms();
    if (n < 2 || p.attachOut.size() != 1 || p.attachOut.front().first != n - 1)
        return;
    for (int k = 1; k <= n; ++k) {
        const auto it = p.locants.find(std::to_string(k));
        if (it == p.locants.end() || it->second != k - 1)
            return;
    }
    for (int k = 1; k <= n; ++k)
        p.locants[std::to_string(k)] = n - k;
    for (const char* end : {"w", "omega"})
        if (p.locants.count(end))
            p.locants[end] = 0;
}

// A carbon-chain group placed without a locant on the end carbon of a chain would only lengthen
// the chain ("methylbutane" is not pentane): it goes on the first inner atom instead. When the
// inner atoms are all alike that choice is the expected one.
int BranchPosition(nomToken& p, nomToken& g)
{
    if (!p.attachIn.empty() || g.attachOut.size() != 1 || g.attachOut.front().second != 1)
        return -1;
    const int out = g.attachOut.front().first;
    // With no inner carbon to take it, a carbon group goes on the amide nitrogen: on the acid's
    // carbon or its end carbon it would make another acid ("methylformamide",
    // "dimethylacetamide" and "phenylformamide" are N-substituted, never acetamide,
    // 2-methylpropanamide or benzamide).
    auto acylCarbon = [&p](int c) {
        if (c < 0 || c >= p.NumAtoms() || SuffixElementOf(p, c) != 6 || p.IsInRing(c))
            return false;
        for (int i = 0; i < p.Natch(c); ++i) {
            const int e = SuffixElementOf(p, p.Aatch(c, i));
            if ((e == 8 || e == 16) && p.BondOrder(p.Batch(c, i)) == 2)
                return true;
        }
        return false;
    };
    auto amideNitrogen = [&p, &acylCarbon]() {
        vrSet open;
        for (int a = p.functionalGroupAtoms.NextMem(-1); a >= 0; a = p.functionalGroupAtoms.NextMem(a)) {
            if (a >= p.NumAtoms() || SuffixElementOf(p, a) != 7 || p.IsInRing(a) || p.FreeValences(a, false, false) < 1)
                continue;
            bool amide = false;
            for (int i = 0; i < p.Natch(a) && !amide; ++i)
                amide = acylCarbon(p.Aatch(a, i));
            // A hydrazide's second nitrogen is bonded to the first.
            for (int i = 0; i < p.Natch(a) && !amide; ++i) {
                const int n = p.Aatch(a, i);
                for (int j = 0; j < p.Natch(n) && SuffixElementOf(p, n) == 7 && !amide; ++j)
                    amide = acylCarbon(p.Aatch(n, j));
            }
            if (amide)
                open.SetMem(a);
        }
        // Of a hydrazide's two nitrogens the name leaves the choice open.
        if (open.Count() > 1 && !p.AtomsAreEquivalent(open, 0, 1))
            p.arbitraryChoice = true;
        return open.NextMem(-1);
    };
    auto onlyHeteroNeighbours = [&p](int a) {
        if (a < 0 || a >= p.NumAtoms() || SuffixElementOf(p, a) != 6 || p.IsInRing(a) || p.Natch(a) == 0)
            return false;
        for (int i = 0; i < p.Natch(a); ++i)
            if (SuffixElementOf(p, p.Aatch(a, i)) == 6)
                return false;
        return true;
    };
    // A cyano group is no chain carbon: on the acid's carbon it makes no other acid
    // ("cyanoformamide" is carbamoyl cyanide, "N-cyanoformamide" says the nitrogen).
    auto nitrileCarbon = [&g](int c) {
        for (int i = 0; i < g.Natch(c); ++i)
            if (SuffixElementOf(g, g.Aatch(c, i)) == 7 && g.BondOrder(g.Batch(c, i)) == 3)
                return true;
        return false;
    };
    const int firstCandidate = p.FindAttachmentCandidate(1, 0, -1, &g);
    if (SuffixElementOf(g, out) == 6 && !nitrileCarbon(out) && onlyHeteroNeighbours(firstCandidate) &&
        acylCarbon(firstCandidate))
        if (const int n = amideNitrogen(); n >= 0) {
            g.preferredAttach = n;
            return n;
        }
    if (SuffixElementOf(g, out) != 6 || g.IsInRing(out) || g.Natch(out) > 1)
        return -1;
    for (int a = 0; a < g.NumAtoms(); ++a)
        if (SuffixElementOf(g, a) != 6 && SuffixElementOf(g, a) != 1)
            return -1;
    const int first = p.FindAttachmentCandidate(1, 0, -1, &g);
    // An end carbon has at most one carbon neighbour, whatever else it carries. A group's own
    // open bond goes on to its parent, so the atom that carries it is no end ("methylethyl" is
    // 1-methylethyl, not propyl).
    auto chainEnd = [&p](int a) {
        if (SuffixElementOf(p, a) != 6 || p.IsInRing(a))
            return false;
        int carbons = 0;
        for (int i = 0; i < p.Natch(a); ++i)
            carbons += SuffixElementOf(p, p.Aatch(a, i)) == 6 ? 1 : 0;
        for (const auto& entry : p.attachOut)
            carbons += entry.first == a ? 1 : 0;
        return carbons <= 1;
    };
    if (first < 0 || first >= p.NumAtoms() || !chainEnd(first))
        return -1;
    vrSet inner;
    for (int a = p.rootAtoms.NextMem(-1); a >= 0; a = p.rootAtoms.NextMem(a))
        if (a < p.NumAtoms() && !chainEnd(a) && p.FreeValences(a, false, false) >= 1)
            inner.SetMem(a);
    if (inner.IsEmpty()) {
        const int n = amideNitrogen();
        if (n >= 0)
            g.preferredAttach = n;
        return n;
    }
    const int target = inner.NextMem(-1);
    if (p.AtomsAreEquivalent(inner, 0, 1))
        g.preferredAttach = target;
    return target;
}

}  // namespace

// ---- Endings

void Segment::AttachAneIne()
{
    for (LigandNode* e = first; e; e = e->next) {
        if (e->type != kTypeSuffix || (e->subtype != kSubAne && e->subtype != kSubIne))
            continue;
        LigandNode* r = e->prev;
        const bool ane = e->subtype == kSubAne;
        const bool takes = r && r->IsRootLike() && (ane ? (r->aneMark || r->equalsMark) : r->ineMark);
        if (!takes) {
            e = ReplaceWithNextLexName(e);
            continue;
        }
        if (!(e->next && e->next->type == kTypeAcid && e->next->subtype == kSubMakefree))
            MaybeRemoveNAlkanePrefix(r, nullptr);
        r->name += e->name;
        r->tildeMark = false;
        if (ane) {
            r->equalsMark = false;
            r->aneMark = true;
        }
        DeleteNode(e, true);
        MaybeMergeIsotope(r, nullptr, false);
        if (r->next && r->next->type == kTypeSuffix && r->next->subtype == kSubBondchange)
            ReplaceWithNextLexName(r->next);
        e = r;
    }
}

void Segment::ExpandSuffixPrefixes()
{
    for (LigandNode* m = first; m && m->next;) {
        LigandNode* n = m->next;
        const bool candidate = m->type == kTypePrefix && m->subtype != kSubPermult && m->subtype != kSubRingmult &&
            !(m->subtype == kSubKis && m->value < 2) && m->value >= 1 && !m->HasAtoms();
        if (!candidate || n->multiplier != 1 || m->explicitMultiplier) {
            m = n;
            continue;
        }
        const bool takes = n->type == kTypeCounterion ||
            (n->type == kTypeSuffix && n->subtype != kSubAne && n->subtype != kSubIne) ||
            n->subtype == kSubCounterion || n->type == kTypeAcid ||
            (n->type == kTypeReplacement && m->subtype != kSubKis) || n->type == kTypeImide || n->type == kTypeBasic ||
            n->type == kTypeImine || n->type == kTypeChargegiver || n->type == kTypePart2acid ||
            n->type == kTypeDeriveracid || n->type == kTypeEster;
        if (!takes) {
            m = n;
            continue;
        }
        n->multiplier = m->value;
        n->kisCounted = m->subtype == kSubKis;
        if (m->value == 1)
            n->explicitMultiplier = true;
        if ((n->type == kTypeDeriveracid || n->type == kTypeImide) && n->FirstAttachOutOrder() == 2 && m->prev &&
            IsAlkaneRoot(m->prev) && n->next && n->next->type == kTypeAcid) {
            const int e = n->HasAtoms() ? SuffixElementOf(*n, 0) : 0;
            if (!(e == 8 || e == 16 || e == 34 || e == 52 || e == 84)) {
                n->next->multiplier = m->value;
                n->next->explicitMultiplier = m->explicitMultiplier;
            }
        }
        DeleteNode(m, true);
        m = n;
    }
}

// ---- Suffixes

namespace {

// Whether this suffix is applied without looking for locants.
bool NoLocantDecision(Segment& list, LigandNode* s, LigandNode* p)
{
    bool none = false;
    bool confirm = false;
    if (IsSuffixLocant(s->prev)) {
        confirm = true;
    } else if ((s->prev && s->prev->type == kTypeHydrolocant) || s->multiplier < 2) {
        none = false;
    } else {
        none = Segment::CountPrevOrdinals(p, true, false) < s->multiplier;
        if (none) {
            const LigandNode* before = p->prev;
            if (s->prev == p && IsSuffixLocant(before)) {
                const std::string t = before->UnPrime();
                if (t == "o" || t == "ortho" || t == "m" || t == "meta" || t == "p" || t == "para")
                    none = false;
            }
            confirm = true;
        }
    }
    if (!confirm) {
        const LigandNode* after = s->next;
        if (after && after->type == kTypeSuffix && after->multiplier >= 2) {
            const int n = Segment::CountPrevOrdinals(p, true, false);
            if (s->multiplier < n && n < s->multiplier + after->multiplier)
                none = true;
        }
    }
    if (!none && s->multiplier >= 2 && IsSuffixLocant(s->prev))
        none = !list.ConfirmMinimumOrdinals(s, *p, 2, true);
    return none;
}

// A two-ended group before a one-atom chalcogen link ("propane-1,2-diyloxy" in
// "oxybis(propane-1,2-diyloxy)") joins it at its last locant: the first names the end towards
// what is cited before the unit.
bool ChainedAtItsLastEnd(const nomToken& link, const nomToken& group, int count)
{
    if (count != 1 || link.NumAtoms() != 1 || group.attachOut.size() != 2 ||
        group.attachOut[0].first == group.attachOut[1].first)
        return false;
    const int e = SuffixElementOf(link, 0);
    return e == 8 || e == 16 || e == 34 || e == 52;
}

// The last node of a located group word of its own from h ("2-propyl", "1,1-diethyl"), or null:
// numbers after a space or opening the name, a count, a group and its "yl", and the word's end.
const LigandNode* EndOfLocatedEsterWord(const LigandNode* h)
{
    auto digits = [](const LigandNode* l) {
        return l && l->IsUnknownOrOrdinal() && nomchar::IsDigitsThenPrimes(l->name);
    };
    if (!digits(h) || (h->prev && h->delimBefore != ' '))
        return nullptr;
    const LigandNode* w = h;
    while (digits(w->next) && w->next->delimBefore != ' ')
        w = w->next;
    w = w->next;
    if (w && w->type == kTypePrefix && w->subtype == kSubPrefix && w->delimBefore != ' ')
        w = w->next;
    if (!w || w->delimBefore == ' ' || !w->IsRootLike())
        return nullptr;
    if (IsYlSuffix(w->next) && w->next->delimBefore != ' ')
        w = w->next;
    else if (!w->HasAttachOut())
        return nullptr;
    if (w->next && w->next->delimBefore != ' ' && !w->next->spacedAnion)
        return nullptr;
    return w;
}

// Whether the number before a group word names the acid group its ester takes: the word stands
// among located ester words ("4-methyl 2-propyl 5-amino-3-methylthiophene-2,4-dicarboxylate",
// "1-butyl 4-methyl butanedioate") before an anion that ends the name. Alone ("2-propyl
// acetate") the number stays the group's own.
bool NamesEsterAcidGroup(const LigandNode* l)
{
    const LigandNode* end = EndOfLocatedEsterWord(l);
    if (!end || !end->next)
        return false;
    bool another = false;
    const LigandNode* w = end->next;
    for (const LigandNode* e = EndOfLocatedEsterWord(w); e && e->next; e = EndOfLocatedEsterWord(w)) {
        another = true;
        w = e->next;
    }
    while (w->next)
        w = w->next;
    if (!IsCounterionWord(w))
        return false;
    if (!another && l->prev) {
        const LigandNode* h = l->prev;
        while (h->prev && h->delimBefore != ' ')
            h = h->prev;
        another = EndOfLocatedEsterWord(h) == l->prev;
    }
    return another;
}

// The locant of one application of a "yl" suffix. nearestFirst is set where the locant is the one
// written nearest the suffix, so that the applications take a run of locants from its end.
LigandNode* ChooseYlLocant(Segment& list, LigandNode* s, LigandNode* p, int k, bool& nearestFirst)
{
    nearestFirst = false;
    if (IsTriviallyNamed(p))
        return nullptr;
    LigandNode* l = nullptr;
    // A chain of three or four sulfurs is alike end to end as well: its ends are its only
    // positions, so "1,1'-trisulfanediyldibenzene" cites the benzenes' atoms.
    bool sulfurChain =
        p->NumAtoms() >= 3 && p->NumAtoms() <= 4 && (p->name == "trisulfane" || p->name == "tetrasulfane");
    for (int a = 0; sulfurChain && a < p->NumAtoms(); ++a)
        sulfurChain = SuffixElementOf(*p, a) == 16;
    const bool oneKind =
        p->NumAtoms() == 1 || (p->NumAtoms() == 2 && SuffixElementOf(*p, 0) == SuffixElementOf(*p, 1)) || sulfurChain;
    if (oneKind || p->subtype == kSubPhenyl || p->subtype == kSubBranchedalk || p->subtype == kSubTrivial) {
        l = Segment::CheckPrevOrdinal(s, *p, 0, false);
        nearestFirst = l != nullptr;
        if (p->subtype == kSubPhenyl)
            p->subtype = kSubRoot;
    } else {
        l = list.FindPrevOrdinal(s, p, s->value);
        if (l && l->next == p && p->next == s && IsAlkaneRoot(p) && NamesEsterAcidGroup(l))
            l = nullptr;
        // So does a ring whose positions are all alike: "3-cyclopentyl" names the parent's atom.
        if (l && (IsAlkaneRoot(p) || AllPositionsAlike(*p)) && !IsSuffixLocant(s->prev) && s->multiplier == 1) {
            const LigandNode* w = l->prev;
            // A descriptor in marks before the locant ("ethyl (E)-2-propylidene...") is neither
            // a locant nor a multiplier of the group.
            const bool descriptor = w && w->subtype == kSubClosed && StereoObj(w->name, false).kind != StereoObj::kNone;
            if (descriptor || !(IsSuffixPlainMultiplier(w) || IsSuffixLocant(w))) {
                // A locant that names an atom of a later parent belongs to that parent; an acid
                // anion of the same word ("2-propylpentanoate") is one.
                for (LigandNode* f = s->next; f; f = f->next) {
                    if (f->delimBefore == ' ')
                        break;
                    if ((f->IsRootLike() || IsCounterionWord(f)) && NamesAtom(*f, l)) {
                        l = nullptr;
                        break;
                    }
                }
            }
        }
    }
    // An acid anion in the same word ("2-heptylpropanedioate") is the parent the locant names,
    // as a later root would be.
    bool anionInWord = false;
    for (const LigandNode* f = s->next; f && f->delimBefore != ' ' && !anionInWord; f = f->next)
        anionInWord = IsCounterionWord(f);
    if (!l && IsSuffixLocant(p->prev) && !anionInWord && !Segment::FindNextRoot(p->next, false, false)) {
        l = Segment::CheckPrevOrdinal(p, *p, -1, false);
        for (int step = s->multiplier - k - 1; l && step > 0; --step)
            l = Segment::CheckPrevOrdinal(l, *p, -1, false);
        if (l) {
            const int atom = p->LocantToAtomNum(l->name, false, false, nullptr);
            const int e = atom >= 0 ? SuffixElementOf(*p, atom) - p->mol.GetAtom(atom)->GetCharge() : 0;
            if (atom >= 0 && p->NumAttachedBondsOfType(atom, 6) == 2 && e != 5 && e != 7 && e != 15 && e != 33 &&
                e != 51)
                l = nullptr;
        }
    }
    return l;
}

// The locant of one application of any other suffix; sets reread when the suffix must be read
// another way first.
LigandNode* ChooseLocant(Segment& list, LigandNode* s, LigandNode* p, int k, bool& reread)
{
    if (IsSuffixLocant(s->prev) && !Segment::CheckPrevOrdinal(s, *p, 0, false)) {
        reread = true;
        return nullptr;
    }
    // A chain whose every bond the change takes ("ethenyl", "ethynyl") needs no locant of its
    // own: the number before the stem ("1-ethenylpyrrole") is the group's place on its parent.
    if (s->subtype == kSubBondchange && !IsSuffixLocant(s->prev) && IsAlkaneRoot(p) && p->mol.GetNB() == s->multiplier)
        return nullptr;
    LigandNode* l = list.FindPrevOrdinal(s, p, 0);
    if (l && !IsSuffixLocant(s->prev)) {
        LigandNode* after = Segment::FindNextNonOrdinal(s, false);
        if (IsYlSuffix(after) || IsYleneWord(after)) {
            const int m = Segment::CountNextOrdinals(l, false);
            int n = k + 1 + m - s->multiplier;
            while (n > 0 && l->next && IsSuffixLocant(l->next)) {
                l = l->next;
                if (l->subtype != kSubClosed)
                    --n;
            }
        }
    }
    return l;
}

// No indicated hydrogen on the parent but at spiro atoms, whose four bonds a spiro union gave
// them ("2',3'-dihydrospiro[cyclohexane-1,1'-inden]-3'-ylidene"), and, with overOpenAtoms, at
// atoms an earlier copy of the suffix already opened.
bool IndicatedOnlyAtSpiroAtoms(const LigandNode& p, bool overOpenAtoms = false)
{
    for (int a = p.indicatedHydrogens.NextMem(-1); a >= 0; a = p.indicatedHydrogens.NextMem(a))
        if (p.Natch(a) < 4 &&
            !(overOpenAtoms &&
              std::any_of(p.attachOut.begin(), p.attachOut.end(), [a](const auto& o) { return o.first == a; })))
            return false;
    return true;
}

// An added-hydrogen locant ("7H") in front of the parent that names the same position.
bool HydrogenNamedBefore(const LigandNode& p, const std::string& locant)
{
    for (const LigandNode* h = p.prev; h && h->type == kTypeHydrolocant; h = h->prev)
        if (h->name == locant)
            return true;
    return false;
}

// A hydro word without locants right before the parent's word (over its indicated hydrogen):
// its count, the parent's atoms that could take a double bond, and how many of those take none
// (the indicated hydrogens, ring oxygens and their heavier kin, fusion nitrogens). Count 0 where
// there is no such word.
struct UnlocantedHydro {
    int count = 0;
    int aromatic = 0;
    int unsaturable = 0;
    int indicatedWords = 0;
};

UnlocantedHydro UnlocantedHydroBefore(const LigandNode& p)
{
    UnlocantedHydro u;
    const LigandNode* h = p.prev;
    // The parent's indicated hydrogen ("4,5,6,7-tetrahydro-1H-...") may stand between them.
    int indicated = 0;
    while (h && h->type == kTypeHydrolocant && h->delimBefore != ' ') {
        h = h->prev;
        ++indicated;
    }
    if (!h || p.delimBefore == ' ' || h->type != kTypeRoot || h->subtype != kSubHydroroot)
        return u;
    int count = h->multiplier;
    if (h->prev && h->prev->type == kTypePrefix && h->delimBefore != ' ') {
        h = h->prev;
        count = h->value;
    }
    if (h->prev && h->prev->IsUnknownOrOrdinal())
        return u;
    u.count = count;
    u.unsaturable = indicated;
    u.indicatedWords = indicated;
    for (int a = 0; a < p.NumAtoms(); ++a) {
        if (p.NumAttachedBondsOfType(a, 6) == 0)
            continue;
        ++u.aromatic;
        const int e = SuffixElementOf(p, a);
        // Ring oxygens and their heavier kin take no double bond: with the indicated hydrogens
        // they are left out of what the count saturates ("tetrahydro-2H-pyran-4-ylidene",
        // "octahydro-2H-chromen-4-ylidene").
        if ((e == 8 || e == 16 || e == 34 || e == 52) && p.mol.GetAtom(a)->GetCharge() == 0)
            ++u.unsaturable;
        // So does a nitrogen at a ring fusion, all its bonds in the ring system
        // ("hexahydro-3H-oxazolo[3,4-a]pyrazin-7-yl").
        else if (e == 7 && p.mol.GetAtom(a)->GetCharge() == 0 && p.Natch(a) == 3 && p.NumAttachedBondsOfType(a, 6) == 3)
            ++u.unsaturable;
    }
    return u;
}

// Whether a hydro word without locants saturates every atom of the parent that can take a
// double bond ("octahydro-1H-isoindole": all but the indicated hydrogen's atom, which an earlier
// step may already have taken from the words onto the parent).
bool HydroWordSaturatesAll(const LigandNode& p)
{
    const UnlocantedHydro u = UnlocantedHydroBefore(p);
    if (u.count < 2)
        return false;
    int unsaturable = u.unsaturable;
    if (u.indicatedWords == 0)
        for (int a = 0; a < p.NumAtoms(); ++a)
            if (p.indicatedHydrogens.IsMem(a) && p.NumAttachedBondsOfType(a, 6) > 0)
                ++unsaturable;
    return u.count == u.aromatic - unsaturable;
}

// A hydro prefix of the parent's own word whose locants name the position
// ("1,2,3,4-tetrahydroisoquinolin-2-yl"), or one without locants whose count saturates the whole
// aromatic system, as the hydro step reads it ("octahydropyrrolo[1,2-a]pyrazin-2-yl").
bool HydroPrefixNames(const LigandNode& p, const std::string& locant, bool byLocantOnly = false)
{
    if (!byLocantOnly) {
        // Also without indicated hydrogen: "hexahydrofuro[3,2-b]furan-3a-yl", its oxygens left out.
        const UnlocantedHydro u = UnlocantedHydroBefore(p);
        if (u.count >= 2 && (std::abs(u.count - u.aromatic) <= 1 || u.count == u.aromatic - u.unsaturable))
            return true;
    }
    const LigandNode* h = p.prev;
    while (h && h->type == kTypeHydrolocant && h->delimBefore != ' ')
        h = h->prev;
    if (!h || p.delimBefore == ' ' || h->type != kTypeRoot || h->subtype != kSubHydroroot)
        return false;
    if (h->prev && h->prev->type == kTypePrefix && h->delimBefore != ' ')
        h = h->prev;
    for (const LigandNode* l = h->prev; l && l->IsUnknownOrOrdinal(); l = l->prev) {
        if (l->name == locant)
            return true;
        if (l->delimBefore == ' ')
            break;
    }
    return false;
}

// Whether the delocalised system of an atom, its hydro positions left out, still needs a
// saturated atom of its own: its atoms that can take a double bond are odd in number
// ("2,5-dihydropyrrole", whose nitrogen holds the ring's hydrogen). False where a double bond or
// a free valence already stands on it.
bool SystemStillNeedsASaturatedAtom(const LigandNode& p, int atom)
{
    vrSet seen;
    std::vector<int> todo{atom};
    seen.SetMem(atom);
    int doubleable = 0;
    while (!todo.empty()) {
        const int a = todo.back();
        todo.pop_back();
        if (p.NumAttachedBondsOfType(a, 2) > 0 ||
            std::any_of(p.attachOut.begin(), p.attachOut.end(), [a](const auto& o) { return o.first == a; }))
            return false;
        const int z = SuffixElementOf(p, a);
        const bool lonePairDonor =
            (z == 7 && p.mol.GetAtom(a)->GetCharge() == 0 && p.Natch(a) == 3) || (p.IsLikeSulfur(a) && p.Natch(a) == 2);
        if (!p.indicatedHydrogens.IsMem(a) && !lonePairDonor)
            ++doubleable;
        for (int i = 0; i < p.Natch(a); ++i)
            if (const int n = p.Aatch(a, i); p.BondOrder(p.Batch(a, i)) == 6 && !seen.IsMem(n)) {
                seen.SetMem(n);
                todo.push_back(n);
            }
    }
    return doubleable % 2 == 1;
}

// The ring atoms that hold a mancude ring's hydrogen as the nitrogen of pyrrole does: boron and
// the pnictogens ("1H-phosphol-1-yl", "5H-dibenzo[b,d]borol-5-yl").
bool IsTrivalentRingElement(int e) { return e == 5 || e == 7 || e == 15 || e == 33 || e == 51; }

}  // namespace

bool nomRingNitrogenHoldsTheHydrogen(LigandNode& p, int atom, const std::string& locant)
{
    // Each copy of a ring assembly has its own hydrogen, written before the assembly or
    // preferred by its ring ("prefhydro'" of the primed copy): another copy's indicated hydrogen,
    // or the link on another copy's nitrogen, is not its own ("[2,2'-biphenothiazine]-10,10'-diyl",
    // "[2,10'-biphenothiazine]-2',10-diyl").
    const auto primes = std::count(locant.begin(), locant.end(), '\'');
    const bool ownCopy = (primes > 0 || p.locants.count("prefhydro'") > 0) &&
        (HydrogenNamedBefore(p, locant) ||
         p.LocantToAtomNum("prefhydro" + std::string(static_cast<size_t>(primes), '\''), false, false, nullptr) ==
             atom);
    if (atom < 0 || p.FreeValences(atom, true, true) != 0 ||
        !(ownCopy || IndicatedOnlyAtSpiroAtoms(p) ||
          (p.SmallestRingSizeOfAtom(atom) == 5 && SystemStillNeedsASaturatedAtom(p, atom))) ||
        !IsTrivalentRingElement(SuffixElementOf(p, atom)) || p.mol.GetAtom(atom)->GetCharge() != 0 ||
        p.Natch(atom) != 2 || p.NumAttachedBondsOfType(atom, 6) != 2 ||
        !(ownCopy || p.SmallestRingSizeOfAtom(atom) == 5 || HydrogenNamedBefore(p, locant) ||
          HydroPrefixNames(p, locant) || p.LocantToAtomNum("prefhydro", false, false, nullptr) == atom))
        return false;
    p.indicatedHydrogens.SetMem(atom);
    return true;
}

namespace {

// A hydro word before the parent, over its indicated hydrogen ("octahydro-1H-indene"): its
// hydrogens are placed after the suffixes.
bool HydroWordBefore(const LigandNode* p)
{
    const LigandNode* b = p ? p->prev : nullptr;
    while (b && (b->type == kTypeHydrolocant || b->type == kTypeHydroh))
        b = b->prev;
    return b && b->type == kTypeRoot && b->subtype == kSubHydroroot;
}

void AddYl(LigandNode& p, const LigandNode& s, const LigandNode* l)
{
    int atom = -1;
    if (l) {
        atom = p.LocantToAtomNum(l->name, false, false, nullptr);
        if (atom == -1)
            throw ChemNameExceptionVerbose("Could not identify locant '" + l->name + "'", 2);
        // Beside the parent's indicated hydrogen, a hydro prefix that names the ring nitrogen
        // gives it the hydrogen ("hexahydro-3H-oxazolo[3,4-a]pyrazin-7-yl").
        if (!nomRingNitrogenHoldsTheHydrogen(p, atom, l->name))
            nomRingNitrogenTakesHydroHydrogen(p, atom, l->name);
        // A system stored in one Kekule form (azulene) takes aromatic bonds first, so that the
        // hydro prefix can free its fusion carbon ("decahydroazulen-3a-yl").
        if (p.FreeValences(atom, true, true) < std::max(1, s.value) && SuffixElementOf(p, atom) == 6 &&
            p.NumAttachedBondsOfType(atom, 6) == 0 && p.NumAttachedBondsOfType(atom, 2) > 0)
            MakeKekuleBaseAromatic(p);
        // A Kekule-stored system whose yl falls on a heteroatom is aromatic only to the hydro
        // prefix that names the atom.
        if (p.FreeValences(atom, true, true) < std::max(1, s.value) && nomIsKekuleRingSystem(p)) {
            std::vector<int> orders;
            for (int b = 0; b < p.mol.GetNB(); ++b)
                orders.push_back(p.BondOrder(b));
            MakeKekuleBaseAromatic(p);
            if (!HydroPrefixNames(p, l->name))
                for (int b = 0; b < p.mol.GetNB(); ++b)
                    p.SetBondOrder(b, orders[static_cast<size_t>(b)]);
        }
        // An aromatic carbon takes an ylidene where a hydro prefix of the parent's word or its
        // indicated hydrogen names it ("1,2,3,4-tetrahydronaphthalen-1-ylidene",
        // "9H-fluoren-9-ylidene"), and a fusion carbon takes a yl so
        // ("2,3,4,4a-tetrahydro-1H-xanthen-4a-yl").
        // So do the copies of a counted ylidene, which are each other's partners
        // ("naphthalene-1,4-diylidene", "3,4-dihydronaphthalene-1,2-diylidene"); a ring they
        // leave without an alternating form still fails when it is laid out. The hydrogen an
        // earlier copy took is no indicated hydrogen of the parent ("decahydronaphthalene-4a,8a-diyl").
        const bool partnered = s.value >= 2 && s.multiplier >= 2;
        if (p.FreeValences(atom, true, true) < std::max(1, s.value) &&
            IndicatedOnlyAtSpiroAtoms(p, s.multiplier >= 2) && SuffixElementOf(p, atom) == 6 &&
            p.NumAttachedBondsOfType(atom, 6) >= 2 &&
            (HydroPrefixNames(p, l->name) || HydrogenNamedBefore(p, l->name) || partnered))
            p.indicatedHydrogens.SetMem(atom);
    } else if (p.type == kTypeRoot && p.subtype == kSubBranchedalk && p.attachOut.empty() && p.mol.GetNA() > 0 &&
               p.FreeValences(0, true, true) >= std::max(1, s.value)) {
        // An iso, sec, tert or neo chain was reshaped around its atom 0, where the free valence is.
        atom = 0;
    }
    const size_t before = p.attachOut.size();
    p.CreateAttachOut(atom, true, false);
    if (p.attachOut.size() == before || p.attachOut.back().first < 0)
        throw ChemNameExceptionVerbose("Could not attach " + s.name, 1);
    auto& entry = p.attachOut.back();
    const int order = std::max(1, s.value);
    if (p.FreeValences(entry.first, true, true) < order)
        throw ChemNameExceptionVerbose("Could not attach " + s.name, 1);
    entry.second = static_cast<int16_t>(order);
}

}  // namespace

bool nomRingNitrogenTakesHydroHydrogen(LigandNode& p, int atom, const std::string& locant)
{
    // Beside indicated hydrogen elsewhere only where a hydro locant names the atom
    // ("2,3,4,9-tetrahydro-1H-pyrido[3,4-b]indole-2-carbonyl").
    if (atom < 0 || p.FreeValences(atom, true, true) != 0 || p.indicatedHydrogens.IsMem(atom) ||
        !IsTrivalentRingElement(SuffixElementOf(p, atom)) || p.mol.GetAtom(atom)->GetCharge() != 0 ||
        p.Natch(atom) != 2 || p.NumAttachedBondsOfType(atom, 6) != 2 ||
        !(HydroPrefixNames(p, locant, !p.indicatedHydrogens.IsEmpty()) || HydroWordSaturatesAll(p)))
        return false;
    p.indicatedHydrogens.SetMem(atom);
    return true;
}

bool nomRingCarbonTakesHydroHydrogen(LigandNode& p, int atom, const std::string& locant)
{
    if (atom < 0 || p.FreeValences(atom, true, true) != 0 || p.indicatedHydrogens.IsMem(atom) ||
        SuffixElementOf(p, atom) != 6 || p.mol.GetAtom(atom)->GetCharge() != 0 ||
        p.NumAttachedBondsOfType(atom, 6) < 2 || !(HydroPrefixNames(p, locant) || HydrogenNamedBefore(p, locant)))
        return false;
    p.indicatedHydrogens.SetMem(atom);
    return true;
}

void Segment::RemoveSuffixes()
{
    for (LigandNode* s = first; s;) {
        if (s->type != kTypeSuffix) {
            s = s->next;
            continue;
        }
        LigandNode* p = FindPrevRootOrInfix(s);
        // The bond change of an acid that is already its anion ("prop-2-enoate") goes on it, and
        // so does the cation ending of an inner salt ("1-methylpyridin-1-ium-3-carboxylate").
        if (s->subtype == kSubBondchange || (s->subtype == kSubNamedcharge && s->value > 0)) {
            LigandNode* a = FindPriorNonOrdinal(s, true);
            if (a && a->type == kTypeCounterion && a->HasAtoms() && !a->FindAcids().IsEmpty() &&
                (!p || IsBetween(p, a, s)))
                p = a;
        }
        if (!p)
            return;
        // A compound locant ("octa-1(6),2,4-triene", "dec-1(6)-ene"): the double bond joins the
        // locant's atom to the one in brackets, not to the next atom. It is placed first; the
        // count's other locants are read as usual.
        if (s->subtype == kSubBondchange && p->NumAtoms() > 0) {
            for (LigandNode* c = s->prev; c && c != p && IsSuffixLocant(c) && s->multiplier > 0;) {
                LigandNode* at = c->prev;
                if (c->subtype != kSubClosed || !IsSuffixLocant(at) || at == p || at->subtype == kSubClosed ||
                    !IsNumberLocant(c->name) || !IsNumberLocant(at->name)) {
                    c = at;
                    continue;
                }
                p->tildeMark = false;
                p->equalsMark = false;
                p->aneMark = true;
                p->ChangeBondOrder(*s, at->name, c->name);
                p->name += "-" + at->name + "(" + c->name + ")-";
                LigandNode* next = at->prev;
                DeleteNode(c, true);
                DeleteNode(at, true);
                --s->multiplier;
                c = next;
            }
            if (s->multiplier == 0) {
                p->name += s->name;
                LigandNode* resume = s->next;
                DeleteNode(s, true);
                s = resume;
                continue;
            }
        }
        const bool ringMultiplied = IsSuffixRingMultiplier(p->prev);
        if ((p->HasAttachOut() && ringMultiplied) || (p->type == kTypeRoot && p->subtype == kSubNprotect)) {
            s = s->next;
            continue;
        }
        if (s->prev && s->prev->type == kTypeYlene && s->multiplier == 2) {
            s->type = kTypeCounterion;
            s->subtype = kSubCounterion;
            s = s->next;
            continue;
        }
        if (IsTriviallyNamed(p) && s->subtype != kSubYl &&
            !(IsOlLike(s) && s->TotalAttachOut() == 2 && p->NumAtoms() >= 4)) {
            s = s->next;
            continue;
        }

        // Readings that cannot stand here are exchanged for the next one.
        bool reread = s->subtype != kSubAne && s->subtype != kSubIne && s->next && s->next->type == kTypeSuffix &&
            s->next->subtype == kSubIgnore;
        reread = reread || (IsChargeSuffix(s) && s->value == 0 && s->delimBefore == 'a');
        if (!reread && p->equalsMark && IsOlLike(s)) {
            p->equalsMark = false;
            p->aneMark = true;
        }
        reread =
            reread || (s->next && s->next->type == kTypeSuffix && s->next->name == s->name && s->subtype != kSubYl);
        reread = reread || p->subtype == kSubUnderivable || (p->type == kTypeRoot && p->subtype == kSubHydroroot);
        if (reread) {
            s = ReplaceWithNextLexName(s);
            continue;
        }

        const bool noLocants = NoLocantDecision(*this, s, p);
        if (s->subtype == kSubYl && s != p->next && ringMultiplied && IsSuffixLocant(p->prev->prev) &&
            IsSuffixLocant(p->prev->prev->prev)) {
            s = s->next;
            continue;
        }
        if (s->subtype == kSubNamedcharge && IsCounterionWord(s->prev)) {
            s->type = kTypeChargegiver;
            s = s->next;
            continue;
        }
        if (ringMultiplied) {
            if (IsSuffixLocant(s->prev) && !CheckPrevOrdinals(s->multiplier, s, *p, 0)) {
                s = s->next;
                continue;
            }
            if (p->subtype == kSubClosed) {
                s = s->next;
                continue;
            }
            if (IsSuffixLocant(p->next) && !IsYlSuffix(s) && !IsYleneWord(s)) {
                p->ambiguous = true;
                s = s->next;
                continue;
            }
        }
        // Read by the rule, any charge ending would make both peroxide oxygens anions: "ium" after
        // the word ("peroxideium") would name the dianion.
        if (IsChargeSuffix(s) && s->prev && s->prev->IsRootLike() && s->prev->subtype == kSubPeroxide)
            nomNotBuilt("Segment::RemoveSuffixes for charges on peroxides");

        // A word before the suffix that is not a locant is never deleted by the applications.
        LigandNode* const before = s->prev;
        const bool beforeLedAfterP = before && before == FindNextNonOrdinal(p, false);
        bool stopped = false;
        const size_t attachOutsBefore = p->attachOut.size();
        int ylsFromTheEnd = 0;
        for (int k = 0; k < s->multiplier && !stopped; ++k) {
            LigandNode* l = nullptr;
            bool skipBookkeeping = false;
            if (s->subtype == kSubAne || s->subtype == kSubIne) {
                if (s->subtype == kSubIne && s->delimBefore == ' ' && s->name == "in") {
                    s = ReplaceWithNextLexName(s);
                    stopped = true;
                    break;
                }
                p->tildeMark = false;
                if (s->subtype == kSubIne) {
                    p->ineMark = false;
                } else {
                    p->equalsMark = false;
                    p->aneMark = true;
                }
                if (s->next && s->next->type == kTypeSuffix && s->next->subtype == kSubBondchange)
                    ReplaceWithNextLexName(s->next);
            } else if (s->subtype == kSubYl) {
                bool nearestFirst = false;
                l = noLocants ? nullptr : ChooseYlLocant(*this, s, p, k, nearestFirst);
                ylsFromTheEnd += l && nearestFirst ? 1 : 0;
                if (!l)
                    l = LocantAfterSuffix(s, p, true);
                if (l && l == p->prev && s->multiplier == 1 && !IsAlkaneRoot(p) &&
                    p->IsSimpleMonoelementalRing(false) &&
                    !(IsCounterionWord(s->next) || (s->next && s->next->IsRootLike() && s->next->NumAtoms() == 1)))
                    l = nullptr;
                if (noLocants)
                    l = nullptr;
                // Without a locant, a parent whose positions differ waits for the deferred
                // placement; an alkane chain takes a single yl at its end.
                if (!l && !IsTriviallyNamed(p) && p->NumAtoms() != 1 &&
                    (s->multiplier > 1 || !(IsAlkaneRoot(p) || AllPositionsAlike(*p)))) {
                    LigandNode* g = s;
                    if (StashAmbigPost(p, &g, k)) {
                        s = g;
                        stopped = true;
                        break;
                    }
                }
                // The locants of an unsaturated chain group count from its free valence
                // ("prop-2-enyl" is prop-2-en-1-yl): without a locant the yl takes atom 1. So do
                // those of its replacement prefixes ("3,6-dioxaoctyl" is 3,6-dioxaoctan-1-yl).
                const int first =
                    !l && s->multiplier == 1 && IsAlkaneRoot(p) && (HasMultipleBond(*p) || HasReplacedAtom(*p))
                    ? p->LocantToAtomNum("1", false, false, nullptr)
                    : -1;
                // Added hydrogen written with the yl ("isoquinolin-2(1H)-yl") frees the yl's
                // own atom, as it does for "2(1H)-one".
                if (l && s->prev && s->prev->type == kTypeHydrolocant && s->prev->prev == l)
                    MaybeAttachAromHydros(p, s, l);
                if (first >= 0 && p->FreeValences(first, true, true) >= std::max(1, s->value)) {
                    p->CreateAttachOut(first, true, false);
                    p->attachOut.back().second = static_cast<int16_t>(std::max(1, s->value));
                } else {
                    AddYl(*p, *s, l);
                    if (!l && IsAlkaneRoot(p))
                        NumberFromAttachment(*p);
                }
                if (l && l == s->prev && IsAlkaneRoot(p)) {
                    p->subtype = kSubRoot;
                    p->RemoveOmegaLocants();
                }
                if (l && l == p->prev)
                    p->delimBefore = '-';
                p->equalsMark = false;
                p->aneMark = true;
            } else if (IsChargeSuffix(s)) {
                if (!noLocants && IsSuffixLocant(s->prev) &&
                    p->LocantToAtomNum(s->prev->name, false, true, nullptr) >= 0)
                    l = s->prev;
                if (!l && !noLocants)
                    l = LocantAfterSuffix(s, p, false);
                if (!ApplyChargeSuffix(*p, *s, l))
                    nomNotBuilt("Segment::RemoveSuffixes for charge suffixes without a charged place");
            } else if (s->subtype == kSubBondchange) {
                bool again = false;
                l = noLocants ? nullptr : ChooseLocant(*this, s, p, k, again);
                if (again) {
                    s = ReplaceWithNextLexName(s);
                    stopped = true;
                    break;
                }
                if (!l)
                    l = LocantAfterSuffix(s, p, false);
                if (l && l != s->prev && p->QuoteNextAtom(l->name) == -1)
                    l = nullptr;
                p->tildeMark = false;
                p->equalsMark = false;
                p->aneMark = true;
                if (!l && p->mol.GetNB() > 1 && p->mol.GetNB() != s->multiplier &&
                    !(s->multiplier == 1 && AllPositionsAlike(*p))) {
                    LigandNode* g = s;
                    if (StashAmbigPost(p, &g, k)) {
                        s = g;
                        stopped = true;
                        break;
                    }
                }
                p->ChangeBondOrder(*s, l ? l->name : std::string(), std::string());
            } else {
                if (s->FirstAttachOutOrder() >= 2 && s->FirstAttachOutOrder() == p->TotalAttachOut()) {
                    s->attachOut.clear();
                    s->type = kTypeRoot;
                    stopped = true;
                    break;
                }
                if (IsOlLike(s) && s->multiplier == 1 && s->delimBefore == ' ' &&
                    (!s->next || s->next->delimBefore == ' ')) {
                    s = ReplaceWithNextLexName(s);
                    stopped = true;
                    break;
                }
                bool again = false;
                l = noLocants ? nullptr : ChooseLocant(*this, s, p, k, again);
                if (again) {
                    s = ReplaceWithNextLexName(s);
                    stopped = true;
                    break;
                }
                if (!l)
                    l = LocantAfterSuffix(s, p, false);
                if (noLocants)
                    l = nullptr;
                if (IsTriviallyNamed(p) && p->NumAtoms() > 3 && IsOlLike(s) && !l)
                    nomNotBuilt("Segment::RemoveSuffixes for suffixes on trivially named parents");
                MergeAmbig(s, false, true);
                MaybeMergeIsotope(s, nullptr, true);
                MaybeRemoveNAlkanePrefix(p, nullptr);
                // A system stored in one Kekule form takes aromatic bonds first when a hydro word
                // stands before it, as ring systems stored aromatic have them, so that the added
                // hydrogen and the hydro word find their atoms ("octahydroazulen-1(2H)-one").
                if (HydroWordBefore(p) && nomIsKekuleRingSystem(*p))
                    MakeKekuleBaseAromatic(*p);
                MaybeAttachAromHydros(p, s, l);
                // A ring nitrogen a hydro prefix names holds the hydrogen the ending replaces
                // ("1,2',3',5-tetrahydrospiro[imidazole-2,1'-inden]-1-ol").
                // So does the nitrogen of a mancude ring's indicated hydrogen under an anionic
                // ending, which replaces that hydrogen ("1H-pyrrol-1-olate").
                if (l && IsOlLike(s))
                    if (const int at = p->LocantToAtomNum(l->name, false, false, nullptr); at >= 0 &&
                        SuffixElementOf(*p, at) == 7 && !nomRingNitrogenTakesHydroHydrogen(*p, at, l->name) &&
                        s->HasAtoms() && s->mol.GetAtom(0)->GetCharge() < 0)
                        nomRingNitrogenHoldsTheHydrogen(*p, at, l->name);
                const LigandNode* after = s->next;
                // "ethanolamine": the chain's far end bonds to the amine after it.
                const bool omegaAttach = s->subtype == kSubOlsuffix && !IsSuffixLocant(s->prev) &&
                    (p->locants.count("omega") || p->NumRingsOfAtom(0) == 0) && after && after->IsRootLike() &&
                    after->NumAtoms() == 1 && SuffixElementOf(*after, 0) == 7;
                if (!l && !omegaAttach && !AllPositionsAlike(*p)) {
                    LigandNode* g = s;
                    if (StashAmbigPost(p, &g, k)) {
                        s = g;
                        stopped = true;
                        break;
                    }
                }
                // A single suffix on a ring of one element letters the ring from the atom next to
                // it: "alpha-methylcyclohexanone" is 2-methylcyclohexan-1-one.
                if (!l && s->multiplier == 1 && p->IsSimpleMonoelementalRing(false)) {
                    p->ClearGreekLocants();
                    p->AssignAlphabeticLocants(1, 9999, std::string());
                }
                // A hydro prefix that names a ring nitrogen gives it the hydrogen the suffix
                // replaces ("1,2,3,4-tetrahydroquinolin-1-ol").
                if (l && s->FirstAttachOutOrder() == 1)
                    if (const int atom = p->LocantToAtomNum(l->name, false, false, nullptr);
                        atom >= 0 && SuffixElementOf(*p, atom) == 7)
                        nomRingNitrogenTakesHydroHydrogen(*p, atom, l->name);
                LigandNode group(*s);
                group.multiplier = 1;
                group.ringBondsSettleLater = k + 1 < s->multiplier;
                // The indicated hydrogen of the suffix's own atom ("2H,6H-...-6-imine") is placed
                // after the suffix: the ring's bonds are not yet the ones the name means.
                if (l && s->FirstAttachOutOrder() >= 2)
                    for (const LigandNode* b = p->prev; b && (b->type == kTypeHydrolocant || b->type == kTypeHydroh);
                         b = b->prev)
                        if (b->name == l->name)
                            group.ringBondsSettleLater = true;
                p->MergeLigand(group, l ? l->name : std::string(), true, false, true, false);
                p->tildeMark = false;
                if (omegaAttach)
                    AttachAtOmega(*p, l);
            }
            if (!skipBookkeeping) {
                if (l)
                    p->name += "-" + l->name + "-";
                p->name += s->name;
                if (l)
                    DeleteNode(l, true);
            }
        }
        if (stopped)
            continue;
        // The free valences of a counted yl stand in the order its locants are written: a
        // multiplied unit joins the part cited before it at its first ("oxybis(1-chloroethane-1,2-diyl)"
        // has the oxygen on the chlorinated carbon), as a longer chain's do. Taken from the end of
        // the run, they came in the other order.
        // Counted ylidenes keep theirs, which the binding of the E/Z of the copies joined there follows.
        if (s->subtype == kSubYl && s->value <= 1 && s->multiplier >= 2 && ylsFromTheEnd == s->multiplier &&
            p->NumAtoms() >= 2 && p->attachOut.size() == attachOutsBefore + static_cast<size_t>(s->multiplier))
            std::reverse(p->attachOut.begin() + static_cast<std::ptrdiff_t>(attachOutsBefore), p->attachOut.end());

        if (s->subtype == kSubYl && p->NumAtoms() == 1 && SuffixElementOf(*p, 0) != 6 &&
            p->TotalFreeValences(false, nullptr, 1) > 0)
            p->type = kTypeInfix;
        LigandNode* resume = s->next;
        if (s->type == kTypeSuffix) {
            if (IsSuffixLocant(s->prev))
                throw ChemNameException("Unexpected \"" + s->prev->name + "\" found before \"" + s->name + "\"", 0);
            const bool wasYl = s->subtype == kSubYl;
            DeleteNode(s, true);
            if (!wasYl) {
                MaybeMergeIsotope(p, nullptr, false);
                // The label merge deletes the locants and the label after the parent
                // ("ethanol-1,1-d2"), which may be where the walk was to go on.
                bool present = false;
                for (const LigandNode* n = first; n && !present; n = n->next)
                    present = n == resume;
                if (!present)
                    resume = p->next;
            }
        } else {
            resume = s;
        }
        if (beforeLedAfterP && FindNextNonOrdinal(p, false) != before)
            resume = p->next;
        s = resume;
    }
}

// ---- Substituent groups

namespace {

// An amino group: one nitrogen with its free valence towards the parent and room for groups.
bool IsAminoGroup(const LigandNode& s)
{
    return s.NumAtoms() == 1 && SuffixElementOf(s, 0) == 7 && s.attachOut.size() == 1 && s.FirstAttachOutOrder() == 1 &&
        s.mol.GetAtom(0)->GetCharge() == 0;
}

}  // namespace

LigandNode* Segment::MergeCompoundSubstituent(LigandNode* s, LigandNode* p)
{
    // A group in front of a group without locants of its own, whose locants name atoms of that
    // group ("2-chloroethylbenzene"), substitutes it: the stretch is merged first, and the
    // compound group then goes on the parent. Only where the parent leaves a choice.
    LigandNode* x = s->prev;
    if (!x || !x->IsRootLike() || !x->HasAttachOut() || s->delimBefore == ' ' || s->delimBefore == '-' ||
        s->multiplier != 1 || s->explicitMultiplier || s->subtype == kSubClosed || IsSuffixLocant(x) ||
        s->TotalFreeValences(false, nullptr, 1) <= 0 || p->rootAtoms.Count() < 2)
        return nullptr;
    const int c = p->FindAttachmentCandidate(1, 0, -1, nullptr);
    int spread = p->TotalFreeValences(true, nullptr, 1);
    if (spread <= p->FreeValences(c, false, false))
        spread = p->TotalFreeValences(false, nullptr, 1);
    if (spread <= p->FreeValences(c, false, false))
        return nullptr;
    LigandNode* front = IsSuffixPlainMultiplier(x->prev) && !x->prev->HasAtoms() ? x->prev : x;
    // One locant before carbon groups run into an amino group ("4-methylaminophenol",
    // "2-dimethylaminoethanol") names the parent's atom of the compound group, as the bracketed
    // form does; the bare amino group would have no place of its own.
    const bool aminoChain = IsSuffixLocant(front->prev) && !IsSuffixLocant(front->prev->prev) && IsAminoGroup(*s) &&
        x->attachOut.size() == 1 && SuffixElementOf(*x, x->attachOut.front().first) == 6 &&
        p->LocantToAtomNum(front->prev->name, true, false, nullptr) >= 0;
    if (!aminoChain && !CheckPrevOrdinal(front, *s, 0, false))
        return nullptr;
    MergeAmbig(s, false, true);
    MergeAmbig(x, false, true);
    int m = static_cast<int>(x->attachOut.size()) * (front != x ? front->value : x->multiplier);
    if ((s->NumAtoms() == 1 && CheckPrevOrdinal(front, *p, 0, false)) || aminoChain)
        m = 0;
    LigandNode* b = front->prev;
    for (int k = 0; k < m && IsSuffixLocant(b); ++k)
        b = b->prev;
    const int before = Count();
    TempSegment tail(lexicon);
    {
        Segment rest = SplitSegment(s);
        tail.AppendSegment(rest);
    }
    TempSegment stretch(lexicon);
    {
        Segment part = SplitSegment(b);
        stretch.AppendSegment(part);
    }
    stretch.MergeHydroGroups();
    stretch.MergeCompoundSubstituents();
    stretch.MergeGroups(false);
    LigandNode* compound = stretch.LastChunkOf();
    AppendSegment(stretch);
    AppendSegment(tail);
    return Count() < before ? compound : nullptr;
}

namespace {

// The chain compound written right after a ring parent in one word, when every written locant
// belongs to the chain (a Greek letter, or "N" of its amine or amide).
LigandNode* ConjunctiveChainForGreekLocants(LigandNode* ring, const std::vector<LigandNode*>& written)
{
    if (written.empty() || !ring || ring->HasAttachOut() || !nomHasRingAtom(*ring))
        return nullptr;
    LigandNode* chain = ring->next;
    while (chain && chain->IsUnknownOrOrdinal() && chain->BeginsWithDigit())
        chain = chain->next;
    if (!chain || chain->HasSpaceBefore() || !chain->IsRootLike() || chain->HasAttachOut() ||
        nomConjunctiveChainEnd(*chain) < 0)
        return nullptr;
    for (const LigandNode* l : written) {
        // Greek letters count along the chain unless the ring has them; an element locant ("N")
        // names the chain's atom even when the ring has one, whose place is a number
        // ("N-ethyl-1H-indole-3-ethanamine").
        const bool onChain = l->IsGreek()
            ? ring->LocantToAtomNum(l->name, true, false, nullptr) < 0 &&
                nomConjunctiveGreekNumber(*chain, l->name) >= 0
            : !l->BeginsWithDigit() && chain->LocantToAtomNum(l->name, true, false, nullptr) >= 0;
        if (!onChain)
            return nullptr;
    }
    return chain;
}

}  // namespace

namespace {

bool SpaceBetween(const LigandNode* from, const LigandNode* to)
{
    for (const LigandNode* n = from->next; n; n = n->next) {
        if (n->delimBefore == ' ')
            return true;
        if (n == to)
            break;
    }
    return false;
}

}  // namespace

namespace {

// The group and its words leave the list once merged: the parent's name takes their text, and
// the walk goes on before them.
void FinishGroupMerge(Segment& list, LigandNode*& g, LigandNode* parent, LigandNode* multiplier,
                      const std::vector<LigandNode*>& written, const std::string& locantText)
{
    const std::string prefix = (multiplier ? multiplier->name : std::string()) + g->name;
    parent->name = (locantText.empty() ? prefix : locantText + "-" + prefix) + parent->name;
    parent->arbitraryChoice = parent->arbitraryChoice || g->arbitraryChoice;
    LigandNode* resume = written.empty() ? (multiplier ? multiplier : g)->prev : written.front()->prev;
    if (parent->prev == g)
        parent->delimBefore = g->delimBefore;
    for (LigandNode* l : written)
        list.DeleteNode(l, false);
    if (multiplier)
        list.DeleteNode(multiplier, false);
    list.DeleteNode(g, false);
    g = resume;
}

}  // namespace

// A group with two single open bonds and two locants for each copy ("1,2-epoxypropane",
// "2,3-epithiobutane") bridges the two atoms the pair names. False when the group is not such a
// bridge; otherwise g becomes the node to go on from (null at the head of the list).
bool Segment::JoinLocatedBridge(LigandNode*& g, LigandNode* parent, LigandNode* multiplier, int count,
                                std::vector<LigandNode*>& written)
{
    if (g->attachOut.size() != 2 || g->attachOut[0].second != 1 || g->attachOut[1].second != 1)
        return false;
    // On a two-atom chain the pair is the only one ("epoxyethane").
    if (written.empty() && count == 1 && parent->NumAtoms() == 2 && !parent->IsInRing(0) &&
        parent->LocantToAtomNum("1", false, false, nullptr) >= 0 &&
        parent->LocantToAtomNum("2", false, false, nullptr) >= 0 && parent->attachOut.empty()) {
        MergeAmbig(g, false, true);
        LigandNode copy(*g);
        copy.multiplier = 1;
        parent->AttachBridge(copy, "1", "2", false, false, false);
        FinishGroupMerge(*this, g, parent, multiplier, written, std::string());
        return true;
    }
    if (static_cast<int>(written.size()) < 2 * count)
        return false;
    std::vector<LigandNode*> pairs(written.end() - 2 * count, written.end());
    // A bridge of fused-ring names ("epoxy", "methano") on an aromatic atom wants the hydro
    // prefixes that make room for it; without them the name is refused ("1,4-methanobenzene").
    const bool fusedBridge = g->subtype == kSubMethanobridge || g->subtype == kSubMetheno;
    for (const LigandNode* l : pairs) {
        const int atom = parent->LocantToAtomNum(l->name, true, true, nullptr);
        if (atom < 0 || (fusedBridge && parent->NumAttachedBondsOfType(atom, 6) > 0))
            return false;
    }
    written = pairs;
    MergeAmbig(g, false, true);
    std::string locantText;
    for (int k = 0; k < count; ++k) {
        LigandNode copy(*g);
        copy.multiplier = 1;
        const LigandNode* first = written[static_cast<size_t>(2 * k)];
        const LigandNode* second = written[static_cast<size_t>(2 * k + 1)];
        parent->AttachBridge(copy, first->name, second->name, false, false, false);
        locantText += (locantText.empty() ? "" : ":") + first->name + "," + second->name;
    }
    FinishGroupMerge(*this, g, parent, multiplier, written, locantText);
    return true;
}

void Segment::MergeCompoundSubstituents()
{
    // From the end of the name backwards, so that a group in front of a compound group is weighed
    // against the compound group; the parent is the one after the run of groups.
    for (LigandNode* g = LastChunkOf(); g;) {
        LigandNode* parent = IsGroup(g) ? FindNextRoot(g, false, false) : nullptr;
        if (parent && parent->HasAttachOut())
            if (LigandNode* last = FindLastRoot(g->next))
                parent = last;
        // Group words apart from their parent are left to the group merging, which refuses them.
        if (!parent || (parent->HasAttachOut() && SpaceBetween(g, parent))) {
            g = g->prev;
            continue;
        }
        MaybeRemoveNAlkanePrefix(g, parent);
        if (LigandNode* compound = MergeCompoundSubstituent(g, parent)) {
            g = compound;
            continue;
        }
        g = g->prev;
    }
}

void Segment::MergeGroups(bool strictLocants)
{
    // A bonding number in front of a group word is that group's own ("pentafluoro-lambda6-sulfanyl",
    // "bis(acetyloxy)-lambda3-iodanyl"), set before the groups written in front of it join it.
    for (LigandNode* n = first; n; n = n->next)
        if (n->type == kTypeRoot && n->prev && n->prev->prev && n->prev->prev->type == kTypeLambda)
            DoLambda(n, false);
    // From the end of the name backwards, so that a group written in front of another group
    // meets its parent after the nearer group has joined it.
    for (LigandNode* g = LastChunkOf(); g;) {
        LigandNode* parent = IsGroup(g) ? FindNextRoot(g, false, false) : nullptr;
        if (!parent) {
            g = g->prev;
            continue;
        }
        // A group word and a further group word after a space are two radicals of a class name
        // whose class word is missing ("methyl ethyl"): neither is a substituent of the other.
        if (parent->HasAttachOut() && SpaceBetween(g, parent))
            throw ChemNameException(
                "Group words without the class word that joins them: " + g->name + " " + parent->name, 0);
        MaybeRemoveNAlkanePrefix(g, parent);
        // A linking oxygen that no group reached would be a bare hydroxy on the parent, which
        // "oxy" never means ("oxybenzene").
        if (g->NumAtoms() == 1 && g->mol.GetAtom(0)->GetElement() == 8 && g->Natch(0) == 0 &&
            g->LocantToAtomNum("omega", false, false, nullptr) >= 0)
            throw ChemNameExceptionVerbose("No group to link by " + g->name, 1);
        LigandNode* multiplier = nullptr;
        int count = g->multiplier;
        if (count == 1 && !g->explicitMultiplier && IsSuffixPlainMultiplier(g->prev) && !g->prev->HasAtoms() &&
            g->prev->value >= 1) {
            multiplier = g->prev;
            count = multiplier->value;
        }
        // A group counted less than once (a prefix word carrying a negative value) places nothing.
        if (count < 1)
            throw ChemNameException("Multiplier below one: " + g->name, 0);
        std::vector<LigandNode*> written;
        for (LigandNode* l = (multiplier ? multiplier : g)->prev; IsSuffixLocant(l); l = l->prev)
            written.insert(written.begin(), l);
        if (JoinLocatedBridge(g, parent, multiplier, count, written))
            continue;
        if (!written.empty() && static_cast<int>(written.size()) < count) {
            std::string text;
            for (const LigandNode* l : written)
                text += (text.empty() ? "" : ",") + l->name;
            throw ChemNameException("Not enough locants (expected " + std::to_string(count) + "): " + text + "-", 0);
        }
        if (static_cast<int>(written.size()) > count)
            written.erase(written.begin(), written.end() - count);
        // Greek locants in front of the ring of a conjunctive name count along its chain
        // ("alpha-methylbenzeneacetic acid"): the group goes on the chain compound after the ring.
        bool ontoConjunctiveChain = false;
        if (LigandNode* chain = ConjunctiveChainForGreekLocants(parent, written)) {
            for (LigandNode* l : written)
                if (l->IsGreek())
                    l->name = std::to_string(nomConjunctiveGreekNumber(*chain, l->name));
            parent = chain;
            ontoConjunctiveChain = true;
        }
        std::string locantText;
        for (const LigandNode* l : written) {
            if (strictLocants && parent->LocantToAtomNum(l->name, true, false, nullptr) == -1)
                throw ChemNameExceptionVerbose(
                    "Locant not recognized in this context: " + l->name + "-(...)" + parent->name, 1);
            locantText += (locantText.empty() ? "" : ",") + l->name;
        }
        // Without locants the group is set aside on its parent, unless its place is plainly
        // fixed; the multiplier goes with it. Attach-in points made for the group's copies (the
        // hydroxy oxygens of an ether's alcohol) fix the place.
        // An anion word's sites (attach-in points of order 2) are no places for its own groups.
        const bool placesFixed = std::count_if(parent->attachIn.begin(), parent->attachIn.end(),
                                               [](const auto& entry) { return entry.second != 2; }) >= count;
        if (written.empty() && !placesFixed && (count != 1 || !AllPositionsAlike(*parent))) {
            if (multiplier) {
                g->multiplier = count;
                g->explicitMultiplier = true;
                g->name = multiplier->name + g->name;
                if (parent->prev == g)
                    g->delimBefore = multiplier->delimBefore;
                DeleteNode(multiplier, false);
                multiplier = nullptr;
            }
            LigandNode* resume = g->prev;
            LigandNode* moved = g;
            if (StashAmbigPre(parent, &moved, 0)) {
                g = resume;
                continue;
            }
        }
        MergeAmbig(g, false, true);
        for (int k = 0; k < count; ++k) {
            LigandNode copy(*g);
            copy.multiplier = 1;
            // The ring joins the chain at its highest number: numbers the group brings along
            // ("alpha-ethylbenzenemethanol") would move that end onto the group.
            if (ontoConjunctiveChain)
                std::erase_if(copy.locants, [](const auto& entry) {
                    return !entry.first.empty() && std::isdigit(static_cast<unsigned char>(entry.first[0]));
                });
            const std::string locant = written.empty() ? std::string() : written[k]->name;
            const int target = locant.empty() && !placesFixed ? BranchPosition(*parent, copy) : -1;
            if (target != -1)
                parent->MergeLigand(copy, target, copy.attachOut.front().first, copy.attachOut.front().second,
                                    std::string(), false, false, false);
            else
                parent->MergeLigand(copy, locant, true, false, false, ChainedAtItsLastEnd(*parent, copy, count));
        }
        FinishGroupMerge(*this, g, parent, multiplier, written, locantText);
    }
}

bool Segment::MaybeAttachAromHydros(LigandNode* target, LigandNode* node, LigandNode* extra)
{
    if (!target || !node)
        return false;
    bool attached = false;
    bool extraDone = false;
    while (node->prev && node->prev->type == kTypeHydrolocant &&
           target->LocantToAtomNum(node->prev->name, true, true, nullptr) != -1) {
        target->AttachAromHydro(node->prev);
        DeleteNode(node->prev, false);
        attached = true;
        // "2(1H)-one": the suffix's own atom gives up its double bond too.
        if (extra && !extraDone && node->prev == extra) {
            target->AttachAromHydro(extra);
            extraDone = true;
        }
    }
    return attached;
}

// ---- Groups written in front of a substituent group that may belong either to that group or to
// the parent after it ("2-chloroethylamine", "4-methylaminophenol"): the step decides by valence
// counts, locants and delimiters, and merges a group that belongs to its neighbour into it first,
// so that the group merging then places the compound group on the parent.

namespace {

bool SemiIsOrdinal(const LigandNode* n) { return n && n->IsUnknownOrOrdinal(); }

bool SemiIsGroupBearing(const LigandNode* n) { return n && (n->IsRootLike() || n->type == kTypeInfix); }

bool SemiIsAlkaneRoot(const LigandNode* n)
{
    return n && n->type == kTypeRoot &&
        (n->subtype == kSubAlkane || n->subtype == kSubAlthet || n->subtype == kSubBranchedalk);
}

// Group multipliers stay words of their own until the group merging folds them, so the count a
// group is written with is that of the multiplier word right before it.
LigandNode* SemiMultiplierOf(LigandNode* x)
{
    LigandNode* m = x ? x->prev : nullptr;
    return x && x->multiplier == 1 && !x->explicitMultiplier && m && m->IsNonMultiplyingPrefix() && !m->HasAtoms() &&
            m->value >= 1
        ? m
        : nullptr;
}

int SemiCount(LigandNode* x)
{
    const LigandNode* m = SemiMultiplierOf(x);
    return m ? m->value : x->multiplier;
}

// The first word of a group as written: its multiplier word, else the group; its locants stand
// in front of it.
LigandNode* SemiFront(LigandNode* x)
{
    LigandNode* m = SemiMultiplierOf(x);
    return m ? m : x;
}

int SemiRootFree(const nomToken& t) { return t.TotalFreeValences(false, nullptr, 1); }

int SemiAtomOf(const nomToken& t, const std::string& locant)
{
    return t.LocantToAtomNum(locant, false, false, nullptr);
}

bool SemiIsPnictogen(int e) { return e == 7 || e == 15 || e == 33 || e == 51 || e == 83; }

enum class SemiOutcome { next, again };

}  // namespace

namespace {

// The valences the groups standing before node bring (up to stop, when given).
int SemiValencesBefore(Segment& list, LigandNode* node, bool skipLocants, LigandNode* stop)
{
    int groups = 0;
    int valences = 0;
    list.CountPrevRoots(node, groups, valences, nullptr, skipLocants, stop, false);
    return valences;
}

}  // namespace

void Segment::MergeSemiambigousGroups()
{
    LigandNode* p = first;
    if (!p)
        return;
    for (;;) {
        LigandNode* a = FindNextRoot(p, false, false);
        if (!a)
            return;
        bool moved = false;
        while (ExamineSemiambigousGroup(a, p, moved))
            ;
        p = a;
    }
}

// One examination of group a; true when a (now the compound group) is to be examined again.
bool Segment::ExamineSemiambigousGroup(LigandNode*& a, LigandNode*& p, bool& moved)
{
    LigandNode* x = a->prev;
    LigandNode* r = a->next ? FindLastRoot(a->next) : nullptr;
    if (!x || (SemiIsGroupBearing(a) && a->subtype == kSubTrivial) || a->subtype == kSubClosed ||
        a->delimBefore == ' ' || !r || !a->HasAttachOut() || (a->next && a->next->subtype == kSubSuffix))
        return false;

    // A group counted by a multiplier of its own ("methylenetriphenyl-") had that word between
    // it and x before the multiplier was folded into it: x cannot go on each of its copies.
    if (a->multiplier > 1 && a->explicitMultiplier)
        return false;

    // Is x a candidate for a?
    const int xCount = SemiCount(x);
    LigandNode* front = SemiFront(x);
    if (SemiRootFree(*a) < xCount * x->TotalAttachOut())
        return false;
    DoLambda(a, false);
    // A bonding number before a ("5lambda4-") is folded into it, and x was one of its words:
    // a is examined again with the word now before it.
    if (a->prev != x)
        return true;
    LigandNode* before = a->prev;
    while (before && before->type == kTypeHydrolocant)
        before = before->prev;
    if (!before || !before->IsRootLike())
        return false;
    if (SemiIsAlkaneRoot(a) && x->subtype != kSubClosed && r->IsRootLike() && r->NumAtoms() == 1 &&
        SemiRootFree(*r) >= SemiValencesBefore(*this, r, true, r))
        return false;
    if (xCount > 1 && CountPrevOrdinals(front, true, false) >= xCount) {
        LigandNode* o = front->prev;
        while (o && o->type == kTypeHydrolocant)
            o = o->prev;
        if (o && o->name != o->UnPrime())
            return false;
    }
    if (a->NumAtoms() == 1 && SemiRootFree(*a) == 1)
        return false;
    if (TwoRootsWillProduceCH2CH2Chain(x, a, false) && SemiIsOrdinal(front->prev)) {
        const int atom = SemiAtomOf(*a, front->prev->name);
        if (atom < 0 || atom == SemiAtomOf(*a, "omega"))
            return false;
    }

    // Does x belong to a? The first rule that applies decides.
    const int aOut = a->TotalAttachOut();
    const auto lastRule = [&]() {
        LigandNode* n2 = a->next;
        LigandNode* y = front->prev;
        if (!n2 || !n2->IsRootLike() || !SemiIsOrdinal(y))
            return false;
        const int candidate = n2->FindAttachmentCandidate(1, 0, -1, nullptr);
        if (y->name.empty() || !std::isdigit(static_cast<unsigned char>(y->name[0]))) {
            const int e = candidate >= 0 ? n2->mol.GetAtom(candidate)->GetElement() : 0;
            if (qk::str_compareNoCase(y->name, kvrPTable.GetSymbol(e)) == 0)
                return false;
        }
        const int free = SemiRootFree(*n2);
        if (free <= 0 || candidate < 0 || free != n2->FreeValences(candidate, false, false))
            return false;
        return CheckPrevOrdinals(xCount * static_cast<int>(x->attachOut.size()), front, *a, 1);
    };
    bool belongs = false;
    bool decided = false;
    if (SemiIsOrdinal(a->next) || (a->next && a->next->delimBefore == '-')) {
        belongs = decided = true;
    }
    if (!decided && SemiIsOrdinal(p->prev) && !SemiIsOrdinal(x) && !SemiIsOrdinal(r->prev) && a->next &&
        a->next->delimBefore == 'a') {
        LigandNode* pFront = SemiFront(p);
        const int pCount = SemiCount(p);
        if (SemiAtomOf(*r, p->prev->name) < 0 && CheckPrevOrdinals(pCount, pFront, *a, 0))
            belongs = decided = true;
        else if (pCount > 1 && CountPrevOrdinals(pFront, true, false) < pCount)
            belongs = decided = true;
    }
    if (!decided && SemiIsGroupBearing(r) && r->multiplier == 1 && !SemiMultiplierOf(r) &&
        !(r->NumAtoms() == 1 && r->value == -1 && SemiRootFree(*r) == 0 && r->attachIn.empty())) {
        int v = r->value - r->Natch(0);
        if (v < 0)
            v = SemiRootFree(*r) + static_cast<int>(r->attachIn.size());
        const int n = SemiValencesBefore(*this, r, false, a);
        LigandNode* pFront = SemiFront(p);
        const int pCount = SemiCount(p);
        const int m = SemiValencesBefore(*this, front, false, nullptr);
        if (v == aOut + n)
            belongs = lastRule();
        else if (CountPrevOrdinals(pFront, true, false) >= pCount && !CheckPrevOrdinals(pCount, pFront, *r, 0) &&
                 CheckPrevOrdinals(pCount, pFront, *a, 0))
            belongs = lastRule();
        else if (v == aOut + m || v > aOut + n + m)
            belongs = lastRule();
        else {
            belongs = true;
            const int need = x->TotalAttachOut();
            if (n > 0 &&
                (!SemiIsOrdinal(front->prev) ||
                 (CheckPrevOrdinals(xCount, front, *a, need) && CheckPrevOrdinals(xCount, front, *r, need))))
                a->arbitraryChoice = true;
        }
        decided = true;
    }
    if (!decided)
        belongs = lastRule();
    if (!belongs)
        return false;

    // The locants of x.
    const int t = xCount * (x->attachOut.empty() ? x->TotalAttachOut() : static_cast<int>(x->attachOut.size()));
    if (t > 1)
        ConfirmMinimumOrdinals(front, *a, t, false);
    else if (t == 1 && !CheckPrevOrdinal(front, *a, 1, false))
        MaybeRemoveNAlkanePrefix(x, r);

    // The start of the stretch: the locants before x that name atoms of a go with it.
    LigandNode* c = front;
    bool early = t < 1;
    for (int k = 0; k < t && !early; ++k) {
        LigandNode* o = CheckPrevOrdinal(c, *a, 0, false);
        if (!o) {
            early = true;
            break;
        }
        const int minFree = x->type == kTypeRoot && x->subtype == kSubHydroroot ? 0 : 1;
        if (!CheckPrevOrdinal(c, *a, minFree, false)) {
            const int atom = SemiAtomOf(*a, o->name);
            if (atom < 0) {
                early = true;
                break;
            }
            const bool pnictogenTakes = SemiIsPnictogen(a->mol.GetAtom(atom)->GetElement()) &&
                a->NumAttachedBondsOfType(atom, 6) >= 2 && a->CanAcceptBond(x->FirstAttachOutOrder(), atom, false);
            if (!pnictogenTakes && SemiAtomOf(*r, o->name) >= 0) {
                early = true;
                break;
            }
        }
        c = o;
    }
    if (!early) {
        moved = true;
        if (t == 1 && a->rootAtoms.Count() == a->NumAtoms() && !c->name.empty() &&
            std::isdigit(static_cast<unsigned char>(c->name[0]))) {
            const int j = SemiAtomOf(*a, c->name);
            if (j >= 0 && !a->IsInRing(j)) {
                if (SemiRootFree(*a) == a->FreeValences(j, false, false)) {
                    moved = false;
                    c = front;
                } else if (!SemiIsOrdinal(c->prev) && !TwoRootsWillProduceCH2CH2Chain(x, a, true)) {
                    const int onR = SemiAtomOf(*r, c->name);
                    if (onR >= 0 &&
                        (r->FreeValences(onR, false, false) > 0 ||
                         (r->mol.GetAtom(onR)->GetElement() == 7 &&
                          r->CanAcceptBond(x->TotalAttachOut(), onR, false)))) {
                        x->arbitraryChoice = true;
                        moved = false;
                        c = front;
                    }
                }
            }
        }
    } else if (moved) {
        return false;
    }
    int kept = a->multiplier;
    if (!moved) {
        c = front;
        LigandNode* m2 = c->prev;
        if (m2 && m2->IsRootLike() && m2->HasAttachOut()) {
            const int i = SemiCount(m2);
            LigandNode* m2Front = SemiFront(m2);
            if (CountPrevOrdinals(m2Front, true, false) > i) {
                c = m2Front;
                for (int k = 0; k <= i && c->prev; ++k)
                    c = c->prev;
            }
        }
        if (a->multiplier == 1) {
            kept = 1;
            if (xCount >= 2 && CountPrevOrdinals(front, true, false) >= xCount) {
                // The count goes over to the compound group, and the locants stay in front of it.
                kept = xCount;
                if (LigandNode* mult = SemiMultiplierOf(x)) {
                    if (c == mult)
                        c = x;
                    DeleteNode(mult, false);
                } else {
                    x->multiplier = 1;
                }
            }
        }
    }

    // Merge of the stretch from c to a.
    TempSegment tail(lexicon);
    {
        Segment rest = SplitSegment(a);
        tail.AppendSegment(rest);
    }
    TempSegment stretch(lexicon);
    {
        Segment part = SplitSegment(c->prev);
        stretch.AppendSegment(part);
    }
    const int nodesBefore = stretch.NumNodes();
    stretch.MergeHydroGroups();
    stretch.MergeGroups(false);
    a = stretch.LastChunkOf();
    LigandNode* head = stretch.first;
    if (SemiIsGroupBearing(head))
        p = head;
    else if (LigandNode* g = FindNextRoot(head, false, false))
        p = g;
    else
        p = a;
    if (!moved && a && a->multiplier == 1)
        a->multiplier = kept;
    const bool changedCount = stretch.NumNodes() != nodesBefore;
    AppendSegment(stretch);
    AppendSegment(tail);
    return changedCount && a;
}
