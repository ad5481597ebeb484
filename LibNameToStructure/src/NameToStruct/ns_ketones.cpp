// Ketone words of functional-class names ("dimethyl sulfoxide", "diethyl ketone"): a linking
// unit with two attach-in points, joined to the groups named before it.
#include "ChemNameException.h"
#include "nomToken.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrMolecule.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool IsKetoneWord(const LigandNode* n) { return n && n->IsRootLike() && n->subtype == kSubKetone; }

int FirstElement(const nomToken& t) { return t.NumAtoms() > 0 ? t.mol.GetAtom(0)->GetElement() : 0; }

}  // namespace

void Segment::ChainKetones()
{
    for (LigandNode* k = first; k; k = k->next) {
        if (!IsKetoneWord(k) || k->attachIn.size() != 2 || k->attachIn[0].first != k->attachIn[1].first)
            continue;
        // The count of "diketone" is still the number word of the same word.
        LigandNode* counted = k->prev;
        const bool countWord = k->multiplier == 1 && k->delimBefore != ' ' && counted && counted->type == kTypePrefix &&
            counted->subtype == kSubPrefix && !counted->HasAtoms() && counted->value >= 2;
        const int count = countWord ? counted->value : k->multiplier;
        if (count < 2)
            continue;
        LigandNode* g1 = FindPrevRootOrInfix(countWord ? counted : k);
        const int element = FirstElement(*k);
        if (countWord) {
            k->name = counted->name + k->name;
            k->delimBefore = counted->delimBefore;
            DeleteNode(counted, false);
        }
        // A sulfone-like word after a ring of its element names that many of the ring's atoms
        // ("thianthrene disulfone"), which the ketone step fuses one by one; chaining its units
        // would be another compound.
        if (element != 6 && g1 && g1->FindHetero(element, -1) != -1) {
            k->multiplier = count;
            continue;
        }
        MergeAmbig(k, false, true);
        // The units join through their linking atoms, so the chain keeps one attach-in point at
        // each end: "dimethyl diketone" is butane-2,3-dione, never a carbon with two methyls.
        const int link = k->attachIn[0].first;
        LigandNode unit(*k);
        unit.attachIn.clear();
        unit.attachOut.clear();
        k->attachIn.pop_back();
        int last = link;
        for (int c = 1; c < count; ++c) {
            const int offset = k->NumAtoms();
            k->MergeMolecule(unit);
            k->MergeHeldStereo(unit, offset);
            for (int a = 0; a < unit.NumAtoms(); ++a)
                k->rootAtoms.SetMem(offset + a);
            k->CreateBond(last, offset + link, 1, true);
            last = offset + link;
        }
        k->CreateAttachIn(last, 1, false);
        k->multiplier = 1;
        k->explicitMultiplier = false;
    }
}

void Segment::PrepKetones()
{
    for (LigandNode* k = first; k;) {
        if (!IsKetoneWord(k)) {
            k = k->next;
            continue;
        }
        LigandNode* g1 = FindPrevRootOrInfix(k);
        LigandNode* g2 = g1 ? FindPrevRootOrInfix(g1) : nullptr;

        // A sulfone-like word after a ring holding its element is fused into that ring.
        const int element = FirstElement(*k);
        if (g1 && k->NumAtoms() >= 2 && element != 6 && g1->FindHetero(element, -1) != -1 && k->mol.GetNB() > 0 &&
            k->BondOrder(0) == 2 && !g1->HasAttachOut()) {
            MergeAmbig(k, false, true);
            vrSet same;
            for (int a = 0; a < g1->NumAtoms(); ++a)
                if (g1->mol.GetAtom(a)->GetElement() == element)
                    same.SetMem(a);
            if (same.Count() >= k->multiplier) {
                if (!g1->AtomsAreEquivalent(same, 0, 1))
                    g1->arbitraryChoice = true;
                const int count = k->multiplier;
                k->multiplier = 1;
                for (int t = 0; t < count; ++t) {
                    const int host = same.NextMem(-1);
                    LigandNode copy(*k);
                    g1->AttachSpiro(copy, host, 0);
                    same.SetMem(host, false);
                    g1->name += " " + k->name;
                }
                LigandNode* following = k->next;
                DeleteNode(k, true);
                k = following;
                continue;
            }
            k = k->next;
            continue;
        }
        if (!g1) {
            k = k->next;
            continue;
        }
        if (!g2 && g1->multiplier == 1 && g1->TotalAttachOut() <= 1 &&
            !(g1->IsMetal() && k->NumAcidTermini(false) > 0)) {
            // One group named once stands for both ends.
            MaybeRemoveNAlkanePrefix(g1, nullptr);
            g1->multiplier = 2;
        } else if (g1->multiplier == 2 && CheckPrevQuotedOrdinals(g1, *g1, *g1)) {
            // Left for the step that joins each copy at its own locant.
            k = k->next;
            continue;
        }
        k->subtype = kSubRoot;
        if (g1->IsRootLike() && g1->multiplier == 2 && g1->delimBefore != ' ' && g1->TotalAttachOut() == 1 &&
            !(g1->prev && g1->prev->IsUnknownOrOrdinal())) {
            MergeAmbig(g1, false, true);
            g1->multiplier = 1;
            for (int t = 0; t < 2; ++t) {
                LigandNode copy(*g1);
                k->MergeLigand(copy, std::string(), false, true, false, false);
            }
            k->name = "di" + g1->name + " " + k->name;
            k->delimBefore = g1->delimBefore;
            DeleteNode(g1, false);
        }
        k = k->next;
    }
}

namespace {

// A carbonyl oxygen the oxime word can take: an uncharged oxygen doubly bonded to carbon and to
// nothing else. Returns its carbon, or -1.
int CarbonylCarbonOf(const nomToken& t, int o)
{
    if (o < 0 || o >= t.NumAtoms() || t.mol.GetAtom(o)->GetElement() != 8 || t.mol.GetAtom(o)->GetCharge() != 0)
        return -1;
    int carbon = -1;
    for (int b = 0; b < t.mol.GetNB(); ++b) {
        const vrBond* bond = t.mol.GetBond(b);
        const int a1 = bond->GetAtom1();
        const int a2 = bond->GetAtom2();
        if (a1 != o && a2 != o)
            continue;
        const int other = a1 == o ? a2 : a1;
        if (carbon >= 0 || t.BondOrder(b) != 2 || t.mol.GetAtom(other)->GetElement() != 6)
            return -1;
        carbon = other;
    }
    return carbon;
}

// The carbonyl oxygen on the atom a locant names.
int CarbonylOxygenOn(const nomToken& t, int carbon)
{
    for (int o = 0; o < t.NumAtoms(); ++o)
        if (CarbonylCarbonOf(t, o) == carbon && carbon >= 0)
            return o;
    return -1;
}

}  // namespace

void Segment::MergeCarbonylModifiers()
{
    for (LigandNode* m = first; m;) {
        if (!(m->type == kTypeRoot && m->subtype == kSubOxime)) {
            m = m->next;
            continue;
        }
        // The word's own count ("dioxime") and its locants ("2-oxime", "2,3-dioxime").
        int count = m->multiplier;
        LigandNode* start = m;
        if (start->prev && start->prev->type == kTypePrefix && start->prev->subtype == kSubPrefix &&
            !start->prev->HasAtoms() && start->prev->value >= 1 && count == 1) {
            count = start->prev->value;
            start = start->prev;
        }
        std::vector<std::string> wanted;
        while (start->prev && start->prev->IsUnknownOrOrdinal()) {
            start = start->prev;
            wanted.insert(wanted.begin(), start->name);
        }
        // An O-substituted oxime ("propan-2-one O-methyl oxime"): the group cited with "O" before
        // the word goes on the oxime's oxygen.
        // Counted with one "O" for each oxime ("butane-2,3-dione O,O'-dimethyl dioxime"), the
        // group goes on each oxime's oxygen.
        LigandNode* oGroup = nullptr;
        if (LigandNode* g = start->prev;
            start->delimBefore == ' ' && g && g->IsRootLike() && g->HasAttachOut() && !g->HasAttachIn()) {
            LigandNode* countWord = g->prev && g->prev->type == kTypePrefix && g->prev->subtype == kSubPrefix &&
                    !g->prev->HasAtoms() && g->prev->value >= 2 && g->delimBefore != ' ' && g->multiplier == 1
                ? g->prev
                : nullptr;
            const int groups = countWord ? countWord->value : g->multiplier;
            int letters = 0;
            LigandNode* firstLetter = nullptr;
            for (LigandNode* l = (countWord ? countWord : g)->prev;
                 l && l->IsUnknownOrOrdinal() && (l->name == "o" || l->name == "o'") && letters < groups; l = l->prev) {
                ++letters;
                firstLetter = l;
            }
            if (firstLetter && letters == groups && firstLetter->delimBefore == ' ') {
                // Only the oxime word has that oxygen ("semicarbazone" has none).
                const bool oximeOxygen = m->NumAtoms() == 2 && m->mol.GetAtom(1)->GetElement() == 8;
                if (!oximeOxygen)
                    throw ChemNameExceptionVerbose("Only an oxime word has the oxygen an O-group names", 2);
                if (count != groups)
                    throw ChemNameExceptionVerbose("The O-groups do not match the count of the oxime word", 2);
                if (g->TotalAttachOut() != 1 || g->FirstAttachOutOrder() != 1)
                    throw ChemNameExceptionVerbose("An O-substituted oxime names one single-bonded group", 2);
                g->multiplier = 1;
                oGroup = g;
                start = firstLetter;
            }
        }
        LigandNode* p = start->prev;
        if (!p || start->delimBefore != ' ' || !p->IsRootLike() || p->HasAttachOut() || p->HasAttachIn())
            throw ChemNameExceptionVerbose("An oxime word needs the aldehyde or ketone before it", 2);
        if (!wanted.empty() && static_cast<int>(wanted.size()) != count)
            throw ChemNameExceptionVerbose("Locants do not match the count of the oxime word", 2);

        std::vector<int> oxygens;
        if (!wanted.empty()) {
            for (const std::string& locant : wanted) {
                int o = CarbonylOxygenOn(*p, p->LocantToAtomNum(locant, false, true, nullptr));
                // A multiplied unit's primed locant ("2,2'-dioxime") moves on by further primes
                // where the earlier units' ring substituents took that primed series first
                // ("bis(2-phenylethane-1,2-dione)": the phenyl's own 2'), past the carbonyls an
                // earlier locant took ("tris(...) 2,2',2''-trioxime").
                auto taken = [&](int x) { return std::find(oxygens.begin(), oxygens.end(), x) != oxygens.end(); };
                for (std::string more = locant + "'";
                     (o < 0 || taken(o)) && locant.back() == '\'' && more.size() < locant.size() + 8; more += '\'')
                    if (p->locants.count(more))
                        o = CarbonylOxygenOn(*p, p->LocantToAtomNum(more, false, true, nullptr));
                if (o < 0)
                    throw ChemNameExceptionVerbose("No carbonyl group at the oxime's locant " + locant, 2);
                oxygens.push_back(o);
            }
        } else {
            // The parent's own carbonyls first, then those of its suffix, then those of its
            // prefixes ("2-oxo-2-phenylethanal oxime" is the aldehyde's oxime).
            std::vector<int> tiers[3];
            for (int o = 0; o < p->NumAtoms(); ++o)
                if (CarbonylCarbonOf(*p, o) >= 0)
                    tiers[p->rootAtoms.IsMem(o) ? 0 : p->functionalGroupAtoms.IsMem(o) ? 1 : 2].push_back(o);
            for (const std::vector<int>& tier : tiers)
                if (static_cast<int>(oxygens.size()) < count)
                    oxygens.insert(oxygens.end(), tier.begin(), tier.end());
            vrSet candidates;
            for (int o : oxygens)
                candidates.SetMem(o);
            if (static_cast<int>(oxygens.size()) < count)
                throw ChemNameExceptionVerbose("Too few carbonyl groups for the oxime word", 2);
            // The highest-numbered carbonyl groups go first.
            std::sort(oxygens.begin(), oxygens.end(),
                      [p](int a, int b) { return CarbonylCarbonOf(*p, a) > CarbonylCarbonOf(*p, b); });
            if (static_cast<int>(oxygens.size()) > count && !p->AtomsAreEquivalent(candidates, 1, 1))
                p->arbitraryChoice = true;
            oxygens.resize(count);
        }
        // Each carbonyl oxygen becomes the oxime nitrogen, which takes the word's hydroxy oxygen.
        for (int o : oxygens) {
            p->SetAtomType(o, 7);
            LigandNode hydroxy(*m);
            hydroxy.attachOut.clear();
            hydroxy.multiplier = 1;
            if (oGroup) {
                MergeAmbig(oGroup, false, true);
                LigandNode group(*oGroup);
                const int a = group.attachOut.empty() ? 0 : std::max(0, group.attachOut.front().first);
                hydroxy.MergeLigand(group, 1, a, 1, "O", false, false, false);
            }
            p->AttachSpiro(hydroxy, o, 0);
        }
        p->name += " " + m->name;
        LigandNode* following = m->next;
        while (start != m) {
            LigandNode* next = start->next;
            DeleteNode(start, false);
            start = next;
        }
        DeleteNode(m, false);
        m = following;
    }
}

namespace {

bool HasCarbonylOxygen(const nomToken& t)
{
    for (int o = 0; o < t.NumAtoms(); ++o)
        if (CarbonylCarbonOf(t, o) >= 0)
            return true;
    return false;
}

// A word between the parent and the imine that puts a doubly bonded oxygen on it ("one", or an
// aldehyde ending).
bool KetoneWordBetween(const LigandNode* parent, const LigandNode* imine)
{
    for (const LigandNode* n = parent->next; n && n != imine && !n->IsRootLike(); n = n->next) {
        if (n->type == kTypeAcid && n->subtype == kSubKetone)
            return true;
        for (const auto& [atom, order] : n->attachOut)
            if (order == 2 && atom >= 0 && atom < n->NumAtoms() && n->mol.GetAtom(atom)->GetElement() == 8)
                return true;
    }
    return false;
}

// The word "imine" written apart after an aldehyde or ketone names its carbonyl's =NH
// ("acetone imine", "cyclohexanone imine"), as "oxime" does its =NOH: the suffix reading would
// put a second =NH on the parent's carbon chain.
bool IsSpacedImineSuffix(const LigandNode* i)
{
    return i->type == kTypeSuffix && i->subtype == kSubKetone && i->name == "imine" && i->delimBefore == ' ';
}

// The suffix "imine" right after a "ylene" word ("ethyleneimine", "hexamethyleneimine"): the
// nitrogen takes both ends of the divalent group and closes the ring with it. Read as a suffix it
// would put =NH on the chain before the ylene step made it divalent ("ethyleneimine" had read as
// CH2=C=NH).
bool IsImineAfterYlene(const LigandNode* i)
{
    return i->type == kTypeSuffix && i->subtype == kSubKetone && i->name == "imine" && i->multiplier == 1 && i->prev &&
        i->prev->type == kTypeYlene;
}

// Bonds a new nitrogen to the open ends of the group (a double bond when both are on one atom),
// which becomes a whole parent with the nitrogen as its "n".
void JoinOpenEndsOnNitrogen(LigandNode& p)
{
    const int n = p.mol.AddAtom(vrMolecule::MakeAtom(7, 0.0, 0.0, 0.0));
    p.mol.Modified();
    if (p.attachOut.size() == 1)
        p.CreateBond(p.attachOut.front().first, n, p.attachOut.front().second, false);
    else
        for (const auto& end : p.attachOut)
            p.CreateBond(end.first, n, end.second, false);
    p.attachOut.clear();
    p.rootAtoms.SetMem(n);
    p.AddLocant("n", n);
    p.type = kTypeRoot;
    p.subtype = kSubRoot;
}

bool IsRingMultiplierNode(const LigandNode* n) { return n && n->type == kTypePrefix && n->subtype == kSubRingmult; }

}  // namespace

void Segment::ClassifyImines()
{
    for (LigandNode* i = first; i; i = i->next) {
        if (IsImineAfterYlene(i))
            i->type = kTypeImine;
        if (i->type != kTypeImine && !IsSpacedImineSuffix(i))
            continue;
        LigandNode* p = FindPrevRootOrInfix(i);
        if (!p)
            continue;
        if (i->type == kTypeImine) {
            bool yl = false;
            for (const LigandNode* n = p->next; n && n != i; n = n->next)
                yl = yl || (n->type == kTypeSuffix && n->subtype == kSubYl);
            if (yl) {
                if (p->prev && p->prev->type == kTypePart2acid) {
                    i->type = kTypePart2acid;
                    i->subtype = kSubAmide;
                    continue;
                }
                p = FindPrevRootOrInfix(p);
            } else if (LigandNode* l1 = i->multiplier == 1 ? CheckPrevOrdinal(i, *p, 0, false) : nullptr;
                       l1 && i->prev->type != kTypeHydrolocant && CheckPrevOrdinal(l1, *p, 0, false)) {
                // Two locants on the parent: the imine bridges them.
                i->attachOut.clear();
                i->CreateAttachOut(-1, true, false);
                i->CreateAttachOut(-1, true, false);
                i->type = kTypeCounterion;
                i->subtype = kSubBridge;
                continue;
            }
            if (!p)
                continue;
            if (p->type == kTypeLoveracid || (i->prev && i->prev->type == kTypePart2acid)) {
                i->type = kTypePart2acid;
                i->subtype = kSubAmide;
                continue;
            }
        }
        if (HasCarbonylOxygen(*p) || KetoneWordBetween(p, i))
            i = ReplaceWithNextLexName(i);
    }
}

void Segment::MakeSimpleKetones()
{
    for (LigandNode* k = first; k; k = k->next) {
        if (!k->IsRootLike() || (k->subtype != kSubKetone && k->subtype != kSubEther))
            continue;
        LigandNode* g = k->prev;
        if (!g || !g->IsRootLike() || g->multiplier != 2 || g->TotalAttachOut() != 1)
            continue;
        // Two quoted locants, one for each copy of the doubled group ("2,2'-dipyridyl ketone").
        LigandNode* l1 = CheckPrevQuotedOrdinals(g, *g, *g);
        LigandNode* l2 = l1 ? l1->next : nullptr;
        if (!l2 || !l2->IsUnknownOrOrdinal() || l2->next != g)
            continue;
        g->attachOut.clear();
        g->ambiguous = false;
        for (const LigandNode* l : {l1, l2}) {
            LigandNode copy(*g);
            copy.multiplier = 1;
            const int atom = copy.LocantToAtomNum(l->UnPrime(), false, false, nullptr);
            if (atom < 0)
                throw ChemNameExceptionVerbose("No atom " + l->name + " in the doubled group " + g->name, 1);
            copy.CreateAttachOut(atom, true, false);
            k->MergeLigand(copy, std::string(), false, false, false, false);
        }
        k->subtype = kSubRoot;
        k->name = l1->name + "," + l2->name + "-" + g->name + k->name;
        k->delimBefore = l1->delimBefore;
        DeleteNode(l1, false);
        DeleteNode(l2, false);
        DeleteNode(g, false);
    }
}

void Segment::DoImines()
{
    for (LigandNode* i = first; i;) {
        if (i->type != kTypeImine) {
            i = i->next;
            continue;
        }
        LigandNode* p = FindPrevRootOrInfix(i);
        if (!p) {
            if (i->subtype != kSubInfix)
                return;
            i = ReplaceWithNextLexName(i)->next;
            continue;
        }
        if (i->subtype == kSubInfix) {
            // An imine bridge across the two open ends of a chain before it.
            bool bridges = i->multiplier == 1 && p->TotalAttachOut() == 2;
            if (bridges) {
                MergeAmbig(p, false, true);
                bridges = p->TotalAttachOut() != p->FirstAttachOutOrder() && (!p->IsBridge() || p->next == i);
            }
            if (bridges) {
                const int at = p->attachOut.empty() ? 0 : p->attachOut.front().first;
                bridges = !p->IsInRing(at) && (!i->next || i->next->TotalAttachOut() != 2);
            }
            if (bridges && p->prev) {
                LigandNode* b = p->prev;
                bool twoEnded = b->type != kTypeInfix && b->TotalAttachOut() == 2;
                if (twoEnded) {
                    MergeAmbig(b, false, true);
                    twoEnded = b->TotalAttachOut() == 2 && b->TotalAttachOut() != b->FirstAttachOutOrder();
                }
                bridges = b->type != kTypeInfix && !twoEnded;
            }
            if (!bridges) {
                i = ReplaceWithNextLexName(i)->next;
                continue;
            }
            i->type = kTypeRoot;
            i->subtype = kSubRoot;
            const int from = p->attachOut.front().first;
            const int to = p->attachOut.size() > 1 ? p->attachOut[1].first : from;
            p->Dekek();
            p->locants.clear();
            i->AssignNumericLocants(0, 0, 0);
            p->AssignNumericLocants(from, to, 1);
            MergeAmbig(p, false, true);
            i->AttachBridge(*p, "", "", false, true, false);
            i->name = p->name + i->name;
            DeleteNode(p, true);
            i = i->next;
            continue;
        }
        if (p->HasAttachOut() && IsRingMultiplierNode(p->prev)) {
            i = i->next;
            continue;
        }
        if (i->FirstAttachOutOrder() > 1 && i->FirstAttachOutOrder() == p->TotalAttachOut() && i->NumAtoms() == 1) {
            // The imine takes every open end of its parent: the nitrogen is the centre that closes
            // the ring with both ends ("hexamethyleneimine" is azepane, "ethyleneimine"
            // aziridine). It is bonded here at once, since the group merging would join one end.
            LigandNode* next = i->next;
            JoinOpenEndsOnNitrogen(*p);
            p->name += i->name;
            p->tildeMark = false;
            DeleteNode(i, true);
            i = next;
            continue;
        }
        // An imine on its parent at its locant: =NH in place of two hydrogens.
        LigandNode* next = i->next;
        for (int k = 0; k < i->multiplier; ++k) {
            const LigandNode* ahead = FindNextSuffix(i);
            LigandNode* l =
                ahead && ahead->subtype == kSubAminoacid ? CheckPrevOrdinal(i, *p, 0, false) : FindPrevOrdinal(i, p, 0);
            while (i->prev && i->prev->type == kTypeHydrolocant &&
                   p->LocantToAtomNum(i->prev->name, false, false, nullptr) >= 0) {
                p->AttachAromHydro(i->prev);
                DeleteNode(i->prev, true);
            }
            MergeAmbig(i, false, true);
            p->CheckNLocantStatus(*i, "n");
            nomToken one(*i);
            one.multiplier = 1;
            p->MergeCounterion(one, l ? l->name : std::string(), std::string(), false, false);
            if (l)
                p->name += "-" + l->name + "-";
            p->tildeMark = false;
            p->name += i->name;
            if (l)
                DeleteNode(l, true);
        }
        DeleteNode(i, true);
        i = next;
    }
}
