// Chalcogen replacement prefixes ("thiourea", "thiomorpholine", "2-thio..."): each count of the
// prefix turns one oxygen of the word after it into the prefix's element. Lambda designations
// ("1lambda4") in front of a token give the named atom its stated valence.
#include "ChemNameException.h"
#include "nomPending.h"
#include "nomToken.h"
#include "qkStringUtils.h"

#include "vrAtom.h"
#include "vrMolecule.h"
#include "vrPeriodicTable.h"

#include <string>

namespace {

bool IsLocant(const LigandNode* n) { return n && n->IsUnknownOrOrdinal(); }

bool IsMultiplier(const LigandNode* n)
{
    return n && n->type == kTypePrefix && n->subtype != kSubPermult && n->subtype != kSubRingmult;
}

bool IsAcidLikeType(int t)
{
    return t == kTypeRoot || t == kTypeLoveracid || t == kTypeAminoacid || t == kTypeReqineaminoacid ||
        t == kTypeAminodiacid;
}

bool IsOxygen(const nomToken& t, int a) { return a >= 0 && a < t.NumAtoms() && t.mol.GetAtom(a)->GetElement() == 8; }

// An oxygen on the atom that a replacement may take: a hydroxy or ether oxygen, or an oxo.
int ReplaceableOxygenOn(const nomToken& g, int atom)
{
    if (atom < 0 || atom >= g.NumAtoms())
        return -1;
    for (int k = 0; k < g.Natch(atom); ++k) {
        const int o = g.Aatch(atom, k);
        if (!IsOxygen(g, o))
            continue;
        const int order = g.BondOrder(g.FindBond(atom, o));
        if ((order == 1 && g.Natch(o) <= 2) || (order == 2 && g.Natch(o) == 1))
            return o;
    }
    return -1;
}

const char* ChalcogenLocant(int element)
{
    switch (element) {
    case 16:
        return "s";
    case 34:
        return "se";
    case 52:
        return "te";
    default:
        return nullptr;
    }
}

// Turns one oxygen of the target into the prefix's element: the one the locant names (or an
// oxygen on that atom), else the first candidate, root atoms first. False when none fits or
// fewer candidates than the count are left.
bool TryToDoThio(nomToken& g, const nomToken& thio, const std::string& locant, int count)
{
    if (!thio.HasAtoms())
        return false;
    const int element = thio.mol.GetAtom(0)->GetElement();
    int o = -1;
    if (!locant.empty()) {
        const int a = g.LocantToAtomNum(locant, false, false, nullptr);
        o = IsOxygen(g, a) ? a : ReplaceableOxygenOn(g, a);
    } else {
        vrSet candidates;
        int found = 0;
        for (int pass = 0; pass < 3; ++pass)
            for (int a = 0; a < g.NumAtoms(); ++a) {
                const bool inPass = pass == 0 ? g.rootAtoms.IsMem(a)
                    : pass == 1               ? !g.rootAtoms.IsMem(a) && g.functionalGroupAtoms.IsMem(a)
                                              : !g.rootAtoms.IsMem(a) && !g.functionalGroupAtoms.IsMem(a);
                // A charged oxygen is an anion's site, except the oxygen of a parent cation
                // ("thiopyrylium", "thiouronium"), which keeps its charge on the new element.
                const int charge = g.mol.GetAtom(a)->GetCharge();
                if (!inPass || !IsOxygen(g, a) || (charge != 0 && !(pass == 0 && charge > 0)))
                    continue;
                if (o < 0)
                    o = a;
                candidates.SetMem(a);
                ++found;
            }
        if (found < count)
            return false;
        if (found > 1 && !g.AtomsAreEquivalent(candidates, 1, 1))
            g.arbitraryChoice = true;
    }
    if (o < 0)
        return false;
    g.SetAtomType(o, element);
    const char* name = ChalcogenLocant(element);
    auto at = g.locants.find("o");
    if (name && at != g.locants.end() && at->second == o) {
        g.locants.erase(at);
        g.AddLocant(name, o);
    }
    return true;
}

// A group word right before a node: a "yl" ending still apart from its stem, or a word that
// already carries its free valence ("phenyl", "benzyl").
bool IsGroupBefore(const LigandNode* n)
{
    const LigandNode* p = n ? n->prev : nullptr;
    // A group in the word before is no group of this one ("S-ethyl thioacetate").
    if (!p || n->delimBefore == ' ')
        return false;
    if (p->type == kTypeSuffix && p->subtype == kSubYl)
        return true;
    // A chain's acyl ending still apart from its stem ("butanoylthio").
    if (p->type == kTypeAcid && p->subtype == kSubMakefree)
        return true;
    return p->IsRootLike() && p->HasAttachOut();
}

// The next reading of a "thio" that replaces no oxygen is the sulfur linking the group before it
// to its parent ("methylthio"). With no group before it that reading would put a bare sulfanyl
// on the parent ("thioacetic acid" read as mercaptoacetic acid): the name fails instead.
// A "thio" right before counted copies of a parent ("thiodiethanol", "thiobis(methylene)") is
// the sulfur that links them, as "oxy" is.
bool LinksCountedCopies(const LigandNode* t)
{
    const LigandNode* next = t ? t->next : nullptr;
    return next && !IsMultiplier(t->prev) && next->delimBefore != ' ' && (IsMultiplier(next) || next->multiplier >= 2);
}

// A halogen right before the "thio" of an anion or acid word ("diethyl chlorothiophosphate",
// "ethyl chlorothioformate") is the halide of the thio acid: read as the linking sulfur it made a
// chlorosulfanyl group, an S-Cl bond such names never mean.
bool HalogenBeforeThioOfAnAcidWord(const LigandNode* t)
{
    const LigandNode* p = t ? t->prev : nullptr;
    const LigandNode* n = t ? t->next : nullptr;
    if (!p || !n || t->delimBefore == ' ' || n->delimBefore == ' ' || !p->IsRootLike() || p->NumAtoms() != 1 ||
        !p->HasAttachOut())
        return false;
    const int element = p->mol.GetAtom(0)->GetElement();
    const bool halogen = element == 9 || element == 17 || element == 35 || element == 53;
    return halogen && (n->type == kTypeCounterion || n->subtype == kSubCounterion || IsAcidLikeType(n->type));
}

LigandNode* ExchangeThio(Segment& list, LigandNode* t)
{
    t = list.ReplaceWithNextLexName(t);
    if (t && t->type == kTypeRoot &&
        ((!IsGroupBefore(t) && !LinksCountedCopies(t) && !nomDithioLinks(t)) || HalogenBeforeThioOfAnAcidWord(t)))
        throw ChemNameExceptionVerbose(
            "Could not place " + t->name + " replacement" + (t->next ? " in " + t->next->name : std::string()), 1);
    return t;
}

}  // namespace

void Segment::ReplaceThio()
{
    for (LigandNode* t = LastChunkOf(); t; t = t ? t->prev : nullptr) {
        if (t->type != kTypeThio)
            continue;
        LigandNode* g = t->next;
        if (g && g->type == kTypePeracid && g->next && g->next->type == kTypeLoveracid)
            g = g->next;
        if (g && g->type == kTypeLoveracid && !g->next)
            g = ReplaceWithNextLexName(g);
        if (!g || g->multiplier != 1) {
            t = ExchangeThio(*this, t);
            continue;
        }
        const bool acidLike = IsAcidLikeType(g->type) || g->subtype == kSubAminoacid;
        const bool hasYl = g->next && g->next->type == kTypeSuffix && g->next->subtype == kSubYl;
        const bool hasLocant = IsLocant(t->prev) || (IsMultiplier(t->prev) && IsLocant(t->prev->prev));
        const bool suffixWithAtoms = g->type == kTypeSuffix && g->HasAtoms();
        const bool needsLocant = (!acidLike && g->type != kTypeBenzo && !suffixWithAtoms) ||
            (acidLike && g->subtype == kSubTrivial && !hasYl) || g->type == kTypeLoveracid ||
            (g->type != kTypeLoveracid && IsAcidLikeType(g->type) && g->subtype == kSubDiacid && !hasYl && !hasLocant);
        if (needsLocant) {
            // The locant of "1lambda6-thiopyran" is the one before the bonding number.
            LigandNode* l = CheckPrevOrdinal(t, *g, 0, true);
            const int a = l ? g->LocantToAtomNum(l->name, false, false, nullptr) : -1;
            if (!l ||
                (!IsOxygen(*g, a) && g->HasAttachedAtomtype(a, 8, 1, 2, -1) < 0 &&
                 g->HasAttachedAtomtype(a, 8, 2, 1, -1) < 0)) {
                t = ExchangeThio(*this, t);
                continue;
            }
        }
        bool prefixMode = IsMultiplier(t->prev) && t->prev->value < 10 && t->multiplier == 1;
        const int count = prefixMode ? t->prev->value : t->multiplier;
        if (prefixMode)
            t->multiplier = count;
        // A bonding number goes to the replaced atom of the target once the prefix is folded
        // in; the prefix's own atom is not kept.
        bool lambdaOnTarget = false;
        while (t && t->type == kTypeThio && t->multiplier > 0) {
            LigandNode* l = CheckPrevOrdinal(prefixMode ? t->prev : t, *g, 0, true);
            if (l && FindPriorNonOrdinal(l, false) && FindPriorNonOrdinal(l, false)->type == kTypeOpfuser)
                l = nullptr;
            if (!l && g->subtype == kSubClosed && g->TotalAttachOut() > 1) {
                t = ExchangeThio(*this, t);
                break;
            }
            bool done = TryToDoThio(*g, *t, l ? l->name : std::string(), prefixMode ? count : t->multiplier);
            if (!done && l && g->HasAttachOut()) {
                l = nullptr;
                done = TryToDoThio(*g, *t, std::string(), t->multiplier);
            }
            if (!done && !l && g->next && g->next->type == kTypeSuffix && g->next->HasAtoms())
                done = TryToDoThio(*g->next, *t, std::string(), t->multiplier);
            if (done) {
                if (l && l->next && l->next->type == kTypeLambda) {
                    lambdaOnTarget = true;
                } else if (l) {
                    t->name = l->name + "-" + t->name;
                    DeleteNode(l, true);
                }
                if (prefixMode && IsMultiplier(t->prev)) {
                    t->name = t->prev->name + t->name;
                    DeleteNode(t->prev, true);
                    prefixMode = false;
                }
                --t->multiplier;
            } else {
                t = ExchangeThio(*this, t);
            }
            if (t && t->type == kTypeThio && t->multiplier == 0) {
                g->name = t->name + g->name;
                DeleteNode(t, true);
                if (lambdaOnTarget)
                    DoLambda(g, false);
                t = g;
                break;
            }
        }
    }
}

void Segment::DoLambda(LigandNode* node, bool noDefault)
{
    if (!node)
        return;
    while (IsLocant(node->prev)) {
        LigandNode* p = node->prev;
        int n = 0;
        if (!qk::IsInteger(p->name, &n))
            return;
        LigandNode* l = p->prev;
        if (!l || l->type != kTypeLambda)
            return;
        LigandNode* a = IsLocant(l->prev) ? l->prev : nullptr;
        int atom = a ? node->LocantToAtomNum(a->name, true, true, nullptr) : -1;
        if (atom < 0) {
            if (noDefault)
                return;
            a = nullptr;
            atom = node->LocantToAtomNum("1", true, true, nullptr);
            if (atom < 0)
                atom = 0;
        }
        // A bonding number the element never takes ("4lambda6-" on the nitrogen of thiomorpholine)
        // would make an atom no chemist draws.
        if (const int element = node->mol.GetAtom(atom)->GetElement(); kvrPTable.GetIntendedValence(element, n) != n)
            throw ChemNameExceptionVerbose(
                "Bonding number not taken by the atom it names: " + (a ? a->name : "") + "lambda" + p->name, 1);
        node->SetAtomValence(atom, n + 1);
        l->name += p->name;
        DeleteNode(p, true);
        if (a) {
            l->name = a->name + l->name;
            DeleteNode(a, true);
        }
        node->name = l->name + "-" + node->name;
        DeleteNode(l, true);
    }
}
