// Ionic and functional-class names: words separated by spaces built one chunk at a time,
// counterion words bonded to their parent or freed as anions ("ethyl acetate", "sodium
// chloride"), and the ions of a salt joined into one structure of separate fragments.
#include "ChemNameException.h"
#include "nomBaseSalts.h"
#include "nomChars.h"
#include "nomConjunctive.h"
#include "nomLexicon.h"
#include "nomMultiplierWords.h"
#include "nomPending.h"
#include "nomToken.h"

#include "vrAdj.h"
#include "vrAtom.h"
#include "vrSymmetry.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// The element of an ester locant ("O", "S", "Se", "Te" with primes, read in lower case), 0 for any
// other text.
int LetterElement(const std::string& text)
{
    std::string h = text;
    while (!h.empty() && h.back() == '\'')
        h.pop_back();
    return h == "o" ? 8 : h == "s" ? 16 : h == "se" ? 34 : h == "te" ? 52 : 0;
}

bool IsElementLetter(const std::string& text) { return LetterElement(text) != 0; }

bool IsCounterion(const LigandNode* n) { return n && (n->type == kTypeCounterion || n->subtype == kSubCounterion); }

bool IsOneAtomHydrogen(const nomToken* t) { return t && t->NumAtoms() == 1 && t->mol.GetAtom(0)->GetElement() == 1; }

// The first attach-out entry becomes a negative charge on its atom.
bool AttachOutToAnion(nomToken& t)
{
    if (t.attachOut.empty())
        return false;
    const auto [atom, order] = t.attachOut.front();
    const int a = atom < 0 ? 0 : atom;
    if (!t.AtomsAreEquivalent(t.attachOut, 1, order))
        t.ambiguous = true;
    t.SetAtomCharge(a, t.mol.GetAtom(a)->GetCharge() - t.FirstAttachOutOrder(), 0);
    t.attachOut.erase(t.attachOut.begin());
    return true;
}

// Whether `groups` single-bonded groups on an anion's open ends give one structure whichever ends
// they take: every end filled; one end left over among alike ends; or two groups on four ends that
// form two pairs mirrored through one common centre. Two methyl groups on the four oxygens of a
// diphosphate sit on one phosphorus or on both, which the name leaves open.
bool GroupsTakeAlikeEnds(const nomToken& t, int groups)
{
    vrSet ends;
    bool multi = false;
    for (const auto& [atom, order] : t.attachOut) {
        multi = multi || ends.IsMem(atom);
        ends.SetMem(atom);
    }
    const int c = ends.Count();
    if (c <= 1 || (groups == c && !multi))
        return true;
    if (groups >= 2 && (multi || (c != groups + 1 && !(groups == 2 && c == 4))))
        return false;
    const vrSymmetry* symmetry = t.mol.GetSymmetry(8, 0);
    if (!symmetry)
        return false;
    if (groups == 2 && c == 4) {
        std::vector<int> a;
        for (int x = ends.NextMem(-1); x >= 0; x = ends.NextMem(x))
            a.push_back(x);
        std::vector<int> p, q;
        const_cast<vrMolecule&>(t.mol).GetAdjInfo()->FindPath_AA(a[0], a[1], p, nullptr);
        const_cast<vrMolecule&>(t.mol).GetAdjInfo()->FindPath_AA(a[2], a[3], q, nullptr);
        auto orbits = [&](const std::vector<int>& path) {
            std::vector<int> o;
            for (const int x : path)
                o.push_back(symmetry->AtomsOrbitNumber(x));
            return o;
        };
        const std::vector<int> op = orbits(p);
        if (p.size() < 3 || p.size() % 2 == 0 || !std::equal(op.begin(), op.end(), op.rbegin()) || orbits(q) != op ||
            p[p.size() / 2] != q[q.size() / 2])
            return false;
        const size_t m = p.size() / 2;
        vrSet beside;
        for (const int x : {p[m - 1], p[m + 1], q[m - 1], q[m + 1]})
            beside.SetMem(x);
        return beside.Count() == 4;
    }
    return t.AtomsAreEquivalent(ends, groups, 1);
}

// An acid anion offers its acid oxygens as the bonds it makes; true when it is one.
bool OfferAcidOxygens(LigandNode& n)
{
    if (!n.attachOut.empty() || n.attachIn.empty())
        return false;
    while (!n.attachIn.empty())
        n.AttachInBecomesOut();
    return true;
}

}  // namespace

namespace {

int El(const nomToken& t, int atom) { return t.mol.GetAtom(atom)->GetElement(); }

}  // namespace

bool nomToken::HasOpenAcidCentre() const
{
    for (int a = 0; a < NumAtoms(); ++a)
        if (const int e = mol.GetAtom(a)->GetElement();
            (e == 15 || e == 33 || e == 5) && FreeValences(a, false, false) > 0)
            return true;
    return false;
}

bool nomToken::HasAmideNitrogen() const
{
    for (int a = 0; a < NumAtoms(); ++a)
        if (mol.GetAtom(a)->GetElement() == 7 && FreeValences(a, false, false) > 0)
            return true;
    return false;
}

namespace {

bool IsPnictogen(int e) { return e == 7 || e == 15 || e == 33 || e == 51; }

// A roman numeral in brackets, still typed as one or already read as an unknown word.
bool IsOxidationState(const LigandNode* n)
{
    if (n->type != kTypeRoman && !n->IsUnknownOrOrdinal())
        return false;
    if (n->value <= 0 || n->value > 8 || n->name.empty())
        return false;
    return std::all_of(n->name.begin(), n->name.end(), [](char c) { return c == 'i' || c == 'v' || c == 'x'; });
}

// A positive parent, or one whose charge ending ("pyridinium") still stands before the anion.
bool IsCationWord(const LigandNode* p, const LigandNode* anion)
{
    if (p->TotalCharge() > 0)
        return true;
    for (const LigandNode* q = p->next; q && q != anion; q = q->next)
        if (q->type == kTypeSuffix && q->subtype == kSubNamedcharge && q->value > 0)
            return true;
    return false;
}

bool IsHeavyChalcogen(int e) { return e == 16 || e == 34 || e == 52 || e == 84; }

}  // namespace

int nomToken::OxideBaseAtom(int order)
{
    // The atom an oxide word without a locant names: a chalcogen that can take another oxygen,
    // a neutral trivalent pnictogen (amine, phosphine, ring nitrogen), a chalcogen that has one
    // doubly bonded neighbour, the carbons of an open double bond (the epoxide), and only then
    // any other non-carbon atom. A carbon skeleton with nothing of these has no oxide reading:
    // a ketone made up for it would be a wrong structure.
    const int n = NumAtoms();
    for (int a = rootAtoms.NextMem(-1); a >= 0 && a < n; a = rootAtoms.NextMem(a))
        if (IsHeavyChalcogen(El(*this, a)) && (Natch(a) == 2 || Natch(a) == 3))
            return a;
    for (int a = functionalGroupAtoms.NextMem(-1); a >= 0 && a < n; a = functionalGroupAtoms.NextMem(a))
        if (IsPnictogen(El(*this, a)) && mol.GetAtom(a)->GetCharge() == 0 &&
            SumOfBondOrdersToAtom(a) + NumImplicitHydrogens(a) == 3)
            return a;
    for (int a = 0; a < n; ++a)
        if ((rootAtoms.IsEmpty() || rootAtoms.IsMem(a)) && IsPnictogen(El(*this, a)) &&
            mol.GetAtom(a)->GetCharge() == 0 && FreeValences(a) == 0 && Natch(a) <= 3 &&
            SumOfBondOrdersToAtom(a) + NumImplicitHydrogens(a) <= 4)
            return a;
    for (int a = 0; a < n; ++a)
        if ((rootAtoms.IsEmpty() || rootAtoms.IsMem(a)) && IsHeavyChalcogen(El(*this, a)) && Natch(a) == 1 &&
            BondOrder(Batch(a, 0)) == 2)
            return a;
    for (int a = 0; a < n; ++a)
        for (int i = 0; i < Natch(a); ++i)
            if (El(*this, a) == 6 && El(*this, Aatch(a, i)) == 6 && BondOrder(Batch(a, i)) == 2)
                return a;
    const vrSet candidates = FindAllAttachmentCandidates(order, 0, -1, nullptr);
    for (int a = candidates.NextMem(-1); a >= 0; a = candidates.NextMem(a))
        if (El(*this, a) != 6 && mol.GetAtom(a)->GetCharge() == 0)
            return a;
    throw ChemNameExceptionVerbose("Could not identify oxide base atom", 2);
}

bool nomToken::OpenDoubleBondForOxide(int a)
{
    // An oxide on a carbon of a double bond bridges that bond: the bond becomes single and its
    // far end takes the oxygen's second bond.
    for (int i = 0; i < Natch(a); ++i) {
        const int bond = Batch(a, i);
        if (BondOrder(bond) != 2)
            continue;
        SetBondOrder(bond, 1);
        CreateAttachOut(Aatch(a, i), true, false);
        return true;
    }
    return false;
}

void nomToken::MergeCounterion(nomToken& group, const std::string& locant, const std::string&, bool, bool skeleton)
{
    if (group.candidateLimit == -1)
        group.candidateLimit = NumAtoms() - 1;
    if (group.attachOut.empty())
        throw ChemNameExceptionVerbose("Could not identify locant", 2);
    const int wanted = attachOut.empty() ? -1 : attachOut.front().second;
    auto entry = group.attachOut.begin();
    for (auto it = group.attachOut.begin(); it != group.attachOut.end(); ++it)
        if (it->second == wanted) {
            entry = it;
            break;
        }
    const int r = entry->first < 0 ? 0 : entry->first;
    int s = entry->second;
    group.attachOut.erase(entry);
    const bool oxide = group.subtype == kSubOxide;
    // A doubly bonding oxide that bridges two atoms splits into single bonds from its oxygen.
    const auto splitOxide = [&]() {
        for (int k = 1; k < s; ++k)
            group.attachOut.push_back({r, static_cast<int16_t>(1)});
        s = 1;
    };

    int a = -1;
    if (!locant.empty()) {
        a = LocantToAtomNum(locant, true, true, nullptr);
        if (a < 0 || !CanAcceptBond(s, a, false))
            a = LocantToAtomNum(locant, false, false, nullptr);
        if (a < 0)
            a = LocantToAtomNum(locant, true, true, nullptr);
        if (a < 0)
            throw ChemNameExceptionVerbose("Could not identify locant", 2);
        // After an ester the oxide names a ring atom of the acid's part, whose locants took primes
        // beside the alcohol's ("methyl pyridine-2-carboxylate 1-oxide"), where the alcohol's
        // carbon of that locant has no double bond to carbon for it: a carbonyl is no oxide's
        // ("3-amino-3-oxopropyl ...-8-carboxylate 3-oxide").
        if (oxide && El(*this, a) == 6 && s > 1 && attachOut.empty()) {
            bool doubled = false;
            for (int i = 0; i < Natch(a); ++i)
                doubled = doubled || (BondOrder(Batch(a, i)) == 2 && El(*this, Aatch(a, i)) == 6);
            std::string primed = locant;
            for (int k = 0; k < 3 && !doubled; ++k) {
                primed += '\'';
                const int other = LocantToAtomNum(primed, false, true, nullptr);
                if (other >= 0 && El(*this, other) != 6) {
                    a = other;
                    break;
                }
            }
        }
        if (attachOut.Erase(a)) {
        } else if (oxide) {
            if (IsPnictogen(El(*this, a)) && El(*this, a) != 7 && s > 1) {
                // Phosphine and arsine oxides are drawn with their P=O double bond.
            } else if (IsPnictogen(El(*this, a))) {
                // The N-oxide: a dative N-O bond, written as charges.
                SetAtomCharge(a, 1, 0);
                group.SetAtomCharge(r, -1, 0);
                s = 1;
            } else if (El(*this, a) == 6 && s > 1) {
                // On carbon the word only bridges a double bond; a carbonyl is no oxide.
                if (!OpenDoubleBondForOxide(a))
                    throw ChemNameExceptionVerbose("Could not identify oxide base atom", 2);
                splitOxide();
            }
        } else if (!attachOut.empty() && (rootAtoms.IsEmpty() || rootAtoms.IsMem(attachOut[0].first))) {
            attachOut.erase(attachOut.begin());
        }
    } else if (attachOut.empty() && oxide) {
        a = OxideBaseAtom(s);
        if (El(*this, a) == 6) {
            OpenDoubleBondForOxide(a);
            splitOxide();
        } else if (El(*this, a) == 7 && s > 1) {
            SetAtomCharge(a, 1, 0);
            group.SetAtomCharge(r, -1, 0);
            s = 1;
        }
    } else if (attachOut.empty()) {
        const vrSet candidates = FindAllAttachmentCandidates(s, 0, group.candidateLimit, &group);
        a = candidates.NextMem(-1);
        if (a < 0)
            throw ChemNameExceptionVerbose("Could not identify locant", 2);
        tildeMark = false;
        // A descriptor's locant ("(2S)-butanamine") names the place the name left out.
        StereoObj* held = ambiguous && s == 1 ? FindUnusedTetStereo() : nullptr;
        const int named = held ? LocantToAtomNum(held->locant, false, false, nullptr) : -1;
        if (named >= 0 && candidates.IsMem(named)) {
            a = named;
            held->used = true;
        } else if (!AtomsAreEquivalent(candidates, 1, s) && group.preferredAttach != a) {
            // The expected place (a chain's first atom for an amine) is no arbitrary choice.
            arbitraryChoice = true;
        }
        if (group.NumAtoms() == 1 && group.mol.GetAtom(0)->GetElement() == 8) {
            equalsMark = false;
            aneMark = true;
        }
        attachIn.Erase(a);
    } else {
        a = attachOut.front().first;
        // A single bond into an ylidene's double valence leaves the other on the same atom
        // ("ethylidene chloride" is 1,1-dichloroethane).
        if (!oxide && attachOut.front().second > s)
            attachOut.front().second = static_cast<int16_t>(attachOut.front().second - s);
        else
            attachOut.erase(attachOut.begin());
        // An oxide on a group of two valences ("ethylene oxide") closes the ring through them.
        if (oxide && s > 1 && attachOut.size() + 1 >= static_cast<size_t>(s))
            splitOxide();
        else if (oxide && s > 1 && IsPnictogen(El(*this, a))) {
            SetAtomCharge(a, 1, 0);
            group.SetAtomCharge(r, -1, 0);
            s = 1;
        }
    }

    const int b = NumAtoms();
    // The oxide's further bonds go to the host's next free valences.
    std::vector<std::pair<int, int>> ring;
    if (oxide)
        while (!group.attachOut.empty() && !attachOut.empty()) {
            const int host = attachOut.front().first;
            if (host == a)
                throw ChemNameExceptionVerbose("Could not identify oxide base atom", 2);
            ring.push_back({host, b + (group.attachOut.front().first < 0 ? 0 : group.attachOut.front().first)});
            group.attachOut.erase(group.attachOut.begin());
            attachOut.erase(attachOut.begin());
        }
    if (oxide && !group.attachOut.empty())
        throw ChemNameExceptionVerbose("Could not identify oxide base atom", 2);
    MergeMolecule(group);
    mol.Modified();
    MergeHeldStereo(group, b);
    MergeLocants(group, b);
    MergeAttachIn(group, b, r, s, false);
    MergeAttachOut(group, b, -1, 0, false);
    for (int x = 0; x < group.NumAtoms(); ++x)
        (skeleton ? rootAtoms : functionalGroupAtoms).SetMem(b + x);
    CreateBond(a, r + b, static_cast<short>(s), true);
    for (const auto& [host, atom] : ring)
        CreateBond(host, atom, 1, true);
    arbitraryChoice = arbitraryChoice || group.arbitraryChoice;
}

bool Segment::JoinRingIntoChainAnion(LigandNode* n)
{
    // A space before the anion's word ("benzamide acetate") makes no conjunctive name, also when
    // the acid step already joined the word to the one before.
    if (n->delimBefore == ' ' || n->spacedAnion || n->type != kTypeCounterion || n->attachIn.empty() ||
        !n->attachOut.empty() || n->FindAcids().Count() != 1 || nomHasRingAtom(*n))
        return false;
    LigandNode* locant = n->prev && n->prev->IsUnknownOrOrdinal() && n->prev->BeginsWithDigit() ? n->prev : nullptr;
    LigandNode* ring = locant ? locant->prev : n->prev;
    if (!ring || (locant && locant->delimBefore == ' ') || !ring->IsRootLike() || !ring->HasAtoms() ||
        ring->HasAttachOut() || ring->HasAttachIn() || ring->multiplier != 1 || !nomHasRingAtom(*ring) ||
        ring->TotalCharge() != 0)
        return false;
    int carbons = 0;
    for (int i = 0; i < n->NumAtoms(); ++i)
        carbons += n->mol.GetAtom(i)->GetElement() == 6 ? 1 : 0;
    const int end = nomConjunctiveChainEnd(*n);
    if (carbons < 2 || end < 0)
        return false;
    // The groups of the ring's own word ("4-chlorobenzeneacetate") are built on the ring first.
    LigandNode* start = ring;
    while (start->prev && start->delimBefore != ' ')
        start = start->prev;
    if (start != ring) {
        LigandNode* built = BuildWordAlone(start, ring);
        if (!built || built->HasAttachOut() || !nomHasRingAtom(*built))
            throw ChemNameExceptionVerbose("Could not build the ring of a conjunctive name: " + n->name, 1);
        ring = built;
    }
    const int atom = nomConjunctiveRingAtom(*ring, locant ? locant->name : std::string());
    nomToken copy(*ring);
    n->MergeLigand(copy, end, atom, 1, "", true, false, false);
    n->arbitraryChoice = n->arbitraryChoice || ring->arbitraryChoice;
    n->name = ring->name + (locant ? "-" + locant->name + "-" : std::string()) + n->name;
    n->delimBefore = ring->delimBefore;
    if (locant)
        DeleteNode(locant, false);
    DeleteNode(ring, false);
    return true;
}

namespace {

// The older class names of a symmetric sulfide or ether name the group once ("methyl sulfide" is
// dimethyl sulfide, "ethyl oxide" diethyl ether): a lone one-bond carbon group before the bare
// chalcogen word of two sites counts twice. The oxide word's one double bond stands for the
// ether oxygen's two single ones here; bonded doubly it would make an aldehyde of such a name.
void CountGroupOfSymmetricChalcogenide(Segment& list)
{
    LigandNode* g = list.first;
    // Counted already ("diethyl oxide", "diphenyl oxide"): only the oxide word's sites change.
    const bool prefixed = g && g->type == kTypePrefix && g->subtype == kSubPrefix && g->value == 2 && g->next;
    if (prefixed)
        g = g->next;
    const bool counted = prefixed || (g && g->multiplier == 2);
    LigandNode* n = g ? g->next : nullptr;
    if (!n || n->next || n->delimBefore != ' ' || !g->HasAtoms() || g->attachOut.size() != 1 ||
        g->attachOut.front().second != 1 || (!counted && (g->multiplier != 1 || g->explicitMultiplier)) ||
        !g->IsRootLike() || g->mol.GetAtom(g->attachOut.front().first)->GetElement() != 6 ||
        n->type != kTypeCounterion || n->NumAtoms() != 1 || n->multiplier != 1 || n->explicitMultiplier)
        return;
    const int element = n->mol.GetAtom(0)->GetElement();
    // The bonds the oxide oxygen offers: its open bonds and its negative charges ("oxide(2-)"
    // offers two, as the double site does).
    int sites = -std::min(0, static_cast<int>(n->mol.GetAtom(0)->GetCharge()));
    for (const auto& entry : n->attachOut)
        sites += entry.second;
    const bool etherOxide = element == 8 && n->subtype == kSubOxide && sites == 2;
    if (counted && !etherOxide)
        return;
    if (element == 8 && n->subtype == kSubOxide) {
        // One bond would leave the group an alkoxide or hydroxide the name does not say, three a
        // charged oxygen it does not name either.
        if (!etherOxide)
            throw ChemNameExceptionVerbose(
                "An oxide word of " + std::to_string(sites) + " bonds after one group is no ether: " + n->name, 1);
        if (n->mol.GetAtom(0)->GetCharge() != 0) {
            n->mol.GetAtom(0)->SetCharge(0);
            n->mol.Modified();
        }
        n->attachOut.clear();
        n->attachOut.push_back({0, static_cast<int16_t>(1)});
        n->attachOut.push_back({0, static_cast<int16_t>(1)});
        n->subtype = kSubIonable;
        if (counted)
            return;
    }
    if ((element == 8 || element == 16 || element == 34 || element == 52) && n->attachOut.size() == 2 &&
        n->attachOut[0].second == 1 && n->attachOut[1].second == 1 && n->mol.GetAtom(0)->GetCharge() == 0) {
        // As written with its count ("dimethyl sulfide").
        LigandNode* di = new LigandNode("di", kTypePrefix, kSubPrefix);
        di->value = 2;
        di->delimBefore = g->delimBefore;
        list.InsertNodeBefore(di, g);
    }
}

// Reagent names of the shape "diethylphosphoryl chloride", "diphenylphosphoryl cyanide" or
// "ethylphosphoryl dichloride" often mean the phosphate esters ((EtO)2P(O)Cl, diethyl
// chlorophosphate), while the words put the groups on phosphorus (Et2P(O)Cl): the words'
// reading stands, reported as a choice.
void NoteGroupsOfPhosphorylBeforeAnAnion(Segment& list)
{
    for (LigandNode* n = list.first; n; n = n->next) {
        if (n->type != kTypeCounterion || n->delimBefore != ' ' || !n->prev)
            continue;
        LigandNode* g = n->prev;
        const std::string tail = "phosphoryl";
        if (g->name.size() <= tail.size() || g->name.compare(g->name.size() - tail.size(), tail.size(), tail) != 0)
            continue;
        for (int p = 0; p < g->NumAtoms(); ++p) {
            if (g->mol.GetAtom(p)->GetElement() != 15)
                continue;
            int carbons = 0;
            for (int x = 0; x < g->NumAtoms(); ++x)
                if (x != p && g->FindBond(p, x) >= 0 && g->mol.GetAtom(x)->GetElement() == 6)
                    ++carbons;
            if (carbons >= 1)
                g->arbitraryChoice = true;
        }
    }
}

// Groups run together before a phosphorus or arsenic acyl word that another group word follows
// ("diphenylphosphinoylmethyl chloride", "diphenylphosphorylmethyl chloride"): the group
// weighing gave them to the later group (Ph2C(Cl)P(O)H2, a chlorine per open end of phosphoryl).
// Written with brackets ("(diphenylphosphoryl)methyl chloride") the name reads.
void RefuseGroupsRunIntoPhosphorusAcylWords(const Segment& list)
{
    static const char* const kWords[] = {"phosphoryl",      "phosphonoyl",     "phosphinoyl", "phosphinyl",
                                         "phosphonothioyl", "phosphinothioyl", "arsonoyl",    "arsinoyl"};
    for (const LigandNode* n = list.first; n; n = n->next) {
        if (!n->prev || !n->next || n->delimBefore == ' ' || n->delimBefore == '(' || n->next->delimBefore == ' ' ||
            n->next->delimBefore == '(' || !n->prev->IsRootLike() || !n->prev->HasAttachOut() ||
            !(n->next->IsRootLike() || n->next->type == kTypeInfix))
            continue;
        for (const char* word : kWords)
            if (n->name == word)
                throw ChemNameExceptionVerbose("Groups run together before \"" + n->name +
                                                   "\" and another group: which one they belong to is not read",
                                               1);
    }
}

}  // namespace

namespace {

// The multiplier word of a count, for the merged name text.
std::string IonCountText(int count)
{
    const char* const word = nomcount::MultiplierWord(count);
    return word ? word : std::to_string(count) + "-";
}

}  // namespace

namespace {

// "sulfide", "selenide" or "telluride" after a whole parent whose one centre is a neutral
// trivalent phosphorus, arsenic or antimony ("triphenylphosphane sulfide"): the chalcogen doubly
// bonded to that centre, as "oxide" names its oxygen. Read as an anion the word had made the
// parent an ester.
bool IsChalcogenideOfPnictogenParent(const LigandNode* p, const LigandNode* n)
{
    if (!p || n->prev != p || n->delimBefore != ' ' || n->multiplier != 1 || n->explicitMultiplier ||
        n->NumAtoms() != 1 || !IsHeavyChalcogen(El(*n, 0)) || n->attachOut.size() != 2 || !p->IsRootLike() ||
        p->HasAttachOut() || p->TotalCharge() != 0 || p->multiplier != 1 || (p->prev && p->delimBefore != ' '))
        return false;
    int centres = 0;
    for (int a = 0; a < p->NumAtoms(); ++a) {
        const int e = El(*p, a);
        if (e == 7 || IsHeavyChalcogen(e))
            return false;
        if (IsPnictogen(e))
            centres +=
                p->mol.GetAtom(a)->GetCharge() == 0 && p->SumOfBondOrdersToAtom(a) + p->NumImplicitHydrogens(a) == 3
                ? 1
                : 2;
    }
    return centres == 1;
}

// The same word at the locant of a ring phosphorus, arsenic or antimony atom of such a parent
// ("2-methoxy-1,3,2-dioxaphospholane 2-sulfide", "1-phenylphospholane 1-sulfide"), whichever
// other pnictogens the parent holds.
bool IsLocatedChalcogenideOfPnictogen(const LigandNode* n)
{
    const LigandNode* o = n->prev;
    if (!o || !o->IsUnknownOrOrdinal() || o->delimBefore != ' ' || n->delimBefore == ' ' || n->multiplier != 1 ||
        n->explicitMultiplier || n->NumAtoms() != 1 || !IsHeavyChalcogen(El(*n, 0)) || n->attachOut.size() != 2)
        return false;
    const LigandNode* p = o->prev;
    if (!p || !p->IsRootLike() || p->HasAttachOut() || p->TotalCharge() != 0 || p->multiplier != 1 ||
        (p->prev && p->delimBefore != ' '))
        return false;
    const int a = p->LocantToAtomNum(o->name, false, false, nullptr);
    return a >= 0 && IsPnictogen(El(*p, a)) && El(*p, a) != 7 && p->mol.GetAtom(a)->GetCharge() == 0 &&
        p->SumOfBondOrdersToAtom(a) + p->NumImplicitHydrogens(a) == 3;
}

}  // namespace

void Segment::AttachCounterions()
{
    for (LigandNode* n = first; n; n = n->next)
        if (n->type == kTypeCounterion &&
            (IsChalcogenideOfPnictogenParent(n->prev, n) || IsLocatedChalcogenideOfPnictogen(n))) {
            n->subtype = kSubOxide;
            n->attachOut.clear();
            n->attachOut.push_back({0, static_cast<int16_t>(2)});
        }
    CountGroupOfSymmetricChalcogenide(*this);
    NoteGroupsOfPhosphorylBeforeAnAnion(*this);
    RefuseGroupsRunIntoPhosphorusAcylWords(*this);
    LigandNode* builtAmidate = nullptr;
    for (LigandNode* n = first; n;) {
        // A base's own name before an acid's anion word names their salt. Bonding the anion to
        // an atom of a whole parent would make an ester the name does not have: an ester's
        // alcohol part is a group word ("ethyl acetate").
        // A base whose own word still waits for its counted groups ("triethylamine acetate") is
        // built first: the anion would otherwise bond to the bare nitrogen as an ester.
        if ((IsCounterion(n) || n->freedAcidAnion) && (n->delimBefore == ' ' || n->spacedAnion) && n->prev &&
            n->prev->IsRootLike() && !n->prev->HasAttachOut() && n->prev->delimBefore != ' ' && n->prev->prev &&
            nomHasBaseNitrogen(*n->prev)) {
            LigandNode* start = n->prev;
            while (start->prev && start->delimBefore != ' ')
                start = start->prev;
            BuildWordAlone(start, n->prev);
        }
        if ((IsCounterion(n) || n->freedAcidAnion) && nomIsAnionAfterWholeParent(n->prev, n)) {
            if (!nomHasBaseNitrogen(*n->prev))
                throw ChemNameExceptionVerbose("Could not identify ester", 2);
            nomTakeBaseForEachAcidHydrogen(n->prev, n);
            nomMakeAcidOfBase(n);
            n = n->next;
            continue;
        }
        if ((IsCounterion(n) || n->freedAcidAnion) && nomIsAnionAtLocantOfWholeParent(n))
            throw ChemNameExceptionVerbose("Could not identify ester", 2);
        // An anion word built alone ("4-aminobenzoate" of "ethyl 4-aminobenzoate") meets the
        // ester group or the cation of the word before it here; a cation word
        // ("1-methylpyridin-1-ium 4-methylbenzene-1-sulfonate") keeps it as its free counterion.
        if (n->freedAcidAnion && n->type == kTypeRoot && n->delimBefore == ' ' && n->prev && n->prev->IsRootLike() &&
            (n->prev->HasAttachOut() || n->prev->IsMetal() || IsCationWord(n->prev, n))) {
            n->freedAcidAnion = false;
            n->type = kTypeCounterion;
            n->subtype = kSubCounterion;
        }
        // An anion word right after the glycol word names the glycol's ester, which the glycol
        // step joins in place of a hydroxy oxygen; bonded to the word's oxygen here it made a
        // peroxide ("ethylene glycol acetate"). After an ether word it names the ester of the
        // hydroxy group the ether leaves ("ethylene glycol monoethyl ether acetate"), which the
        // implicit-ester step joins once the ether step has built the alcohol.
        if (!IsCounterion(n) || (n->prev && n->prev->type == kTypeGlycol) ||
            (n->prev && n->prev->type == kTypeRoot && n->prev->subtype == kSubEther)) {
            n = n->next;
            continue;
        }
        // An amidate's own word names the groups on its nitrogen; it is built once.
        if (n != builtAmidate && n->type == kTypeCounterion && n->subtype == kSubIonable && n->prev &&
            n->delimBefore != ' ' && n->prev->HasAttachOut() && (n->HasAmideNitrogen() || n->HasOpenAcidCentre())) {
            n = builtAmidate = BuildAnionWithPrefixes(n);
            continue;
        }
        if (n->anionWithPrefixes) {
            n = BuildAnionWithPrefixes(n);
            continue;
        }
        // An oxidation state written after the metal ("copper(II) acetate") is the metal's, also
        // before an acid's anion, which is built before the metals are charged.
        if (LigandNode* roman = n->prev; roman && IsOxidationState(roman) && roman->prev && roman->prev->IsMetal() &&
            !roman->prev->HasAttachOut() && roman->prev->TotalCharge() == 0 && roman->prev->value < 0) {
            roman->prev->value = roman->value;
            roman->prev->name += "(" + roman->name + ")";
            DeleteNode(roman, true);
        }
        LigandNode* p = FindPrevRootOrInfix(n);
        // A two-ended group counting the anion words after it in one word
        // ("methylenedicarbamate") links their parents. A word built again on its own arrives with
        // the count already folded into the anion: the count goes back in front of it, so that
        // the link is read below as it is in a name of one word; bonded to the anion's oxygens
        // the group made an ester of the linking group.
        if (IsCounterion(n) && !n->attachIn.empty() && n->attachOut.empty() && n->delimBefore != ' ' &&
            n->multiplier >= 2 && p && p->next == n && p->TotalAttachOut() >= 2) {
            if (n->explicitMultiplier || p->TotalAttachOut() != n->multiplier ||
                static_cast<int>(p->attachOut.size()) != n->multiplier || n->multiplier > 4)
                throw ChemNameExceptionVerbose(
                    "Could not link the counted anion words: the group before them has another number of ends", 1);
            static const char* const kCounts[] = {"", "", "di", "tri", "tetra"};
            auto* count = new LigandNode(kCounts[n->multiplier], kTypePrefix, kSubPrefix);
            count->value = n->multiplier;
            InsertNodeBefore(count, n);
            n->multiplier = 1;
        }
        // An acid anion in a name of one word becomes the parent the group merging places the
        // groups of its word on: after a double-bonded group at a locant ("2-methylenebutanoate"),
        // which is a substituent of the anion's parent, never the alcohol part of an ester; and
        // after a two-ended group and the count of anion words it links
        // ("4,4'-methylenedibenzoate").
        const bool anionWord = n->delimBefore != ' ' && n->type == kTypeCounterion && n->attachOut.empty() &&
            !n->attachIn.empty() && n->multiplier == 1 && !FindNextAfterDelim(first->next, ' ');
        // So is one that opens the word with no locant ("methylenepropanedioate"), which the
        // later passes place.
        const bool locatedDoubleBond = p && p->next == n &&
            ((!p->prev && !n->spacedAnion) || (p->prev && p->prev->IsUnknownOrOrdinal())) && p->HasAttachOut() &&
            p->FirstAttachOutOrder() >= 2 && p->multiplier == 1;
        const LigandNode* linkCount = n->prev && n->prev->type == kTypePrefix ? n->prev : nullptr;
        const LigandNode* linker = linkCount ? linkCount->prev : nullptr;
        const bool linked = linker && linker->IsRootLike() && linkCount->value >= 2 && linkCount->delimBefore != ' ' &&
            static_cast<int>(linker->attachOut.size()) == linkCount->value &&
            linker->TotalAttachOut() == linkCount->value;
        // The linked word built alone did not reduce: bonded here, the group words before it
        // would take the link's atoms.
        if (linked && !anionWord && n->delimBefore != ' ' && n->type == kTypeCounterion && n->attachOut.empty() &&
            !n->attachIn.empty())
            throw ChemNameExceptionVerbose("Could not link the counted anion words after " + linker->name, 1);
        if (anionWord && (locatedDoubleBond || linked)) {
            n->freedAcidAnion = n->subtype == kSubCounterion;
            n->type = kTypeRoot;
            n->subtype = kSubRoot;
            n = n->next;
            continue;
        }
        if (!p) {
            // An acid anion that stands alone is the anion itself; its marked sites become
            // charges when the structure is finished.
            if (n == first && n->type == kTypeCounterion && n->attachOut.empty() && !n->attachIn.empty()) {
                n->freedAcidAnion = n->subtype == kSubCounterion;
                n->type = kTypeRoot;
                n->subtype = kSubRoot;
            }
            return;
        }
        // A ring parent written in one word with a chain acid's anion ("benzeneacetate",
        // "1H-indole-3-acetate") is a conjunctive name: the ring goes on the chain's far end and
        // the anion then meets its ester group or cation like any other.
        if (JoinRingIntoChainAnion(n))
            continue;
        // Offering unlike sites reports a choice that located ester words take back.
        const bool choiceBeforeSites = n->arbitraryChoice;
        const bool acidAnion = OfferAcidOxygens(*n);
        // A hydrogen parent makes the counterion an acid of its own.
        if (IsOneAtomHydrogen(p) && n->HasAttachIn()) {
            n->attachOut.clear();
            n->type = kTypeRoot;
            n->subtype = kSubRoot;
            n = n->next;
            continue;
        }
        // The free-anion route: after a cation the counterion stays a separate ion.
        if (n->attachOut.size() == 1 && !(n->prev && n->prev->IsUnknownOrOrdinal())) {
            const bool ionable = n->subtype == kSubIonable || n->subtype == kSubOxide;
            // A charged group with one free valence right before an acid's anion is the ester's
            // alcohol group ("1-oxidopyridin-1-ium-4-yl acetate", "1-methylpyridin-1-ium-3-yl
            // acetate"): its open bond has nowhere else to go.
            const bool chargedEsterGroup = acidAnion && p->next == n && n->spacedAnion && p->HasAttachOut() &&
                p->TotalAttachOut() == 1 && p->multiplier == 1 && !p->IsMetal() &&
                (p->TotalCharge() != 0 || p->ZwitterionCount() > 0);
            bool route = !chargedEsterGroup &&
                (p->subtype == kSubOxime || p->subtype == kSubIonable ||
                 (p->subtype == kSubClosed && !p->HasAttachOut() && n->subtype == kSubIonable) ||
                 ((p->TotalCharge() != 0 || p->ZwitterionCount() >= n->multiplier) && ionable) || p->IsMetal() ||
                 // An acid's anion after a cation word is its counterion, never an ester of the
                 // cation ("pyridinium acetate").
                 (IsCationWord(p, n) && (acidAnion || !n->FindAcids().IsEmpty())) ||
                 (IsOneAtomHydrogen(p) && (n->multiplier >= 2 && n->subtype != kSubOxide)));
            if (!route && p->HasAttachOut() && n->subtype != kSubOxide) {
                MergeAmbig(p, false, true);
                route = p->FirstAttachOutOrder() < n->FirstAttachOutOrder();
            }
            if (route) {
                AttachOutToAnion(*n);
                n->type = kTypeRoot;
                if (IsOneAtomHydrogen(p))
                    p->AttachOutToCation();
                n = n->next;
                continue;
            }
        }
        // An anion of several sites after a cation frees all of them; bonding the rest to the
        // metal would make a covalent salt. A charged group with a free valence is an ester
        // group ("ethyl 2-(trimethylazaniumyl)ethyl phosphate").
        if ((acidAnion || n->subtype == kSubIonable) && n->attachOut.size() > 1 &&
            (p->IsMetal() || (p->TotalCharge() > 0 && !p->HasAttachOut()))) {
            while (AttachOutToAnion(*n)) { }
            n->type = kTypeRoot;
            n = n->next;
            continue;
        }
        if ((acidAnion || n->subtype == kSubIonable) && !n->attachOut.empty() && p->next == n &&
            MergeEsterGroupWords(n, choiceBeforeSites)) {
            n = n->next;
            continue;
        }
        // A count written before the locants of its group ("di-2-ethylhexyl phthalate", whose
        // anion word the acid step has joined to it) counts the whole group word: the word is
        // built alone first and comes back as one counted group.
        if ((acidAnion || n->subtype == kSubIonable) && n->spacedAnion && p->next == n && p->HasAttachOut() &&
            p->multiplier == 1) {
            LigandNode* start = p;
            while (start->prev && start->delimBefore != ' ')
                start = start->prev;
            if (CountsWholeGroupWord(start, p)) {
                BuildWordAlone(start, p);
                p = FindPrevRootOrInfix(n);
                if (!p || p->next != n)
                    throw ChemNameExceptionVerbose("Could not build the counted group word before " + n->name, 1);
            }
        }
        // Counted groups before an anion of as many sites ("diethyl oxalate", "dimethyl
        // sulfate") each take one of its oxygens. The count is still a prefix word, or already
        // the group's own multiplier when its word was built as a chunk of its own or in brackets
        // ("bis(2-chloroethyl) phthalate").
        LigandNode* m = p->prev;
        const bool countWord =
            m && m->type == kTypePrefix && m->subtype != kSubPermult && m->subtype != kSubRingmult && m->value >= 2;
        const bool ownCount = p->multiplier >= 2 && (p->explicitMultiplier || p->subtype == kSubClosed);
        const int count = countWord ? m->value : (ownCount ? p->multiplier : 0);
        if ((acidAnion || n->subtype == kSubIonable) && p->next == n && p->HasAttachOut() && p->TotalAttachOut() == 1 &&
            count >= 2 && static_cast<int>(n->attachOut.size()) >= count) {
            MergeAmbig(p, false, true);
            p->multiplier = 1;
            if (!GroupsTakeAlikeEnds(*n, count))
                n->arbitraryChoice = true;
            for (int k = 0; k < count; ++k) {
                LigandNode copy(*p);
                n->MergeCounterion(copy, std::string(), std::string(), false, false);
            }
            n->name = (countWord ? m->name : std::string()) + p->name + " " + n->name;
            n->delimBefore = countWord ? m->delimBefore : p->delimBefore;
            n->type = kTypeRoot;
            n->subtype = kSubRoot;
            if (countWord)
                DeleteNode(m, false);
            DeleteNode(p, false);
            n = n->next;
            continue;
        }
        if (n->subtype == kSubIonable && n->next && n->next->type == kTypeSalt) {
            AttachOutToAnion(*n);
            n->type = kTypeRoot;
            continue;
        }

        // The counterion is bonded to its parent, once per count, at the locants before it.
        const char savedDelim = p->delimBefore;
        p->delimBefore = 'a';
        LigandNode* l1 = FindPrevOrdinal(n, p, 0);
        if (!l1 && n->prev && n->prev->IsUnknownOrOrdinal())
            throw ChemNameException(("Unexpected \"" + n->prev->name + "\" found before \"" + n->name + "\"").c_str(),
                                    0);
        if (!l1 && !n->explicitMultiplier && !(n->next && IsCounterion(n->next)) && n->multiplier == 1 &&
            n->TotalAttachOut() < p->TotalAttachOut())
            n->multiplier = p->TotalAttachOut();
        if (n->multiplier > 1 && p->attachOut.size() == 1) {
            const int a = p->attachOut.front().first;
            if (p->TotalAttachOut() + p->FreeValences(a) < n->multiplier)
                throw ChemNameException(("Not enough attachment points found when merging counterions (expected " +
                                         std::to_string(n->multiplier) + "): " + p->name)
                                            .c_str(),
                                        0);
        }
        bool stashed = false;
        // The merged name shows the counterion word once, after the locants it was placed at.
        std::string placedAt;
        int placed = 0;
        // Stashing moves n on to the next word; the merged name keeps this one's, with its count:
        // a stored whole name keyed by the words alone ("iodine chloride") must not take the
        // place of a counted one ("iodine trichloride").
        const std::string word = IonCountText(n->multiplier) + n->name;
        for (int t = 0; t < n->multiplier; ++t) {
            if (t > 0)
                l1 = FindPrevOrdinal(n, p, 0);
            if (!l1) {
                // Without a locant a parent whose places differ sets the counterion aside for
                // the deferred placement, which reports the choice it makes.
                const bool matches = p->HasAttachOut() && p->TotalAttachOut() == n->multiplier - t;
                bool differ = false;
                if (!matches && !p->HasAttachOut()) {
                    const int order = n->attachOut.empty() ? 1 : n->attachOut.front().second;
                    const vrSet candidates = p->FindAllAttachmentCandidates(order, 0, -1, n);
                    differ = !p->AtomsAreEquivalent(candidates, 1, order);
                } else if (!matches) {
                    differ = !p->AtomsAreEquivalent(p->attachOut, n->multiplier - t, 1);
                }
                LigandNode* g = n;
                if (differ && StashAmbigPost(p, &g, t)) {
                    p->delimBefore = savedDelim;
                    n = g;
                    stashed = true;
                    break;
                }
            }
            MergeAmbig(n, false, true);
            LigandNode once(*n);
            p->MergeCounterion(once, l1 ? l1->name : std::string(), std::string(), false, n->subtype == kSubRoot);
            ++placed;
            if (l1) {
                placedAt = l1->name + (placedAt.empty() ? "" : "," + placedAt);
                DeleteNode(l1, true);
            }
        }
        if (placed > 0)
            p->name += (placedAt.empty() ? std::string() : "-" + placedAt + "-") + word;
        if (stashed)
            continue;
        p->delimBefore = savedDelim;
        LigandNode* following = n->next;
        DeleteNode(n, true);
        n = following;
    }
}

namespace {

int ElementOfAtom(const nomToken& t, int atom)
{
    return atom >= 0 && atom < t.mol.GetNA() ? t.mol.GetAtom(atom)->GetElement() : 0;
}

bool IsChalcogenSite(int element) { return element == 8 || element == 16 || element == 34 || element == 52; }

// The terminal chalcogens of the anion's sites and of their centres' double bonds.
bool HasSitesOfMixedElements(const nomToken& t)
{
    int seen = 0;
    for (const auto& site : t.attachOut) {
        const int e = ElementOfAtom(t, site.first);
        if (!IsChalcogenSite(e) || t.Natch(site.first) != 1)
            return false;
        if (seen != 0 && seen != e)
            return true;
        seen = e;
        const int centre = t.Aatch(site.first, 0);
        for (int k = 0; k < t.Natch(centre); ++k) {
            const int y = t.Aatch(centre, k);
            const int b = t.FindBond(centre, y);
            if (t.Natch(y) == 1 && b >= 0 && t.BondOrder(b) == 2 && IsChalcogenSite(ElementOfAtom(t, y)) &&
                ElementOfAtom(t, y) != e)
                return true;
        }
    }
    return false;
}

// Puts the sites in the order of the wanted elements (the order the groups are merged in),
// moving a centre's double bond onto a site whose element no letter asks for when a letter asks
// for the doubly bonded atom. Returns the letter that found no atom, or nothing.
std::string OrderSitesByLetters(nomToken& t, const std::vector<int>& wanted)
{
    static const char* kLetters[] = {"", "o", "s", "se", "te"};
    const auto letterOf = [](int e) { return kLetters[e == 8 ? 1 : e == 16 ? 2 : e == 34 ? 3 : e == 52 ? 4 : 0]; };
    std::vector<std::pair<int, int16_t>> sites(t.attachOut.begin(), t.attachOut.end());
    std::vector<std::pair<int, int16_t>> ordered;
    std::vector<bool> used(sites.size(), false);
    for (size_t k = 0; k < wanted.size(); ++k) {
        size_t pick = sites.size();
        for (size_t i = 0; i < sites.size() && pick == sites.size(); ++i)
            if (!used[i] && ElementOfAtom(t, sites[i].first) == wanted[k])
                pick = i;
        if (pick == sites.size()) {
            // A site no later letter wants gives its place to the doubly bonded atom wanted here.
            for (size_t i = 0; i < sites.size() && pick == sites.size(); ++i) {
                if (used[i])
                    continue;
                const int x = sites[i].first;
                const int ex = ElementOfAtom(t, x);
                int later = 0;
                for (size_t j = k + 1; j < wanted.size(); ++j)
                    later += wanted[j] == ex ? 1 : 0;
                int free = 0;
                for (size_t j = 0; j < sites.size(); ++j)
                    free += !used[j] && j != i && ElementOfAtom(t, sites[j].first) == ex ? 1 : 0;
                if (later > free || t.Natch(x) != 1)
                    continue;
                const int centre = t.Aatch(x, 0);
                for (int m = 0; m < t.Natch(centre) && pick == sites.size(); ++m) {
                    const int y = t.Aatch(centre, m);
                    const int b = t.FindBond(centre, y);
                    const int bx = t.FindBond(centre, x);
                    if (y == x || t.Natch(y) != 1 || b < 0 || bx < 0 || t.BondOrder(b) != 2 ||
                        ElementOfAtom(t, y) != wanted[k] || t.BondOrder(bx) != 1)
                        continue;
                    t.SetBondOrder(b, 1);
                    t.SetBondOrder(bx, 2);
                    sites[i].first = y;
                    pick = i;
                }
            }
        }
        if (pick == sites.size())
            return letterOf(wanted[k]);
        used[pick] = true;
        ordered.push_back(sites[pick]);
    }
    for (size_t i = 0; i < sites.size(); ++i)
        if (!used[i])
            ordered.push_back(sites[i]);
    t.attachOut.clear();
    for (const auto& site : ordered)
        t.attachOut.push_back(site);
    return std::string();
}

// A number of a located ester group word; a counted word's are one such each ("1,1-diethyl").
// Primes name an acid group of a spiro union's or ring assembly's second part ("3'-ethyl").
bool IsEsterGroupNumberNode(const LigandNode* l)
{
    return l && l->IsUnknownOrOrdinal() && nomchar::IsDigitsThenPrimes(l->name);
}

// A number alone before a group word after a space, or opening the name ("1-ethyl 4-methyl
// succinate"): the acid group of the anion that the group's word takes.
bool IsLocatedEsterGroupLocant(const LigandNode* l)
{
    return IsEsterGroupNumberNode(l) && !(l->prev && l->delimBefore != ' ');
}

// The site of the anion whose acid group the locant names: the acid carbon at the locant
// ("butanedioate" 1 and 4), or one bonded to it that has no number of its own
// ("propane-1,2,3-tricarboxylate", "pyrrolidine-1,2-dicarboxylate"). -1 when none is open.
int LocatedEsterSite(const LigandNode& anion, const std::string& locant, const std::vector<bool>& taken)
{
    const int a = anion.LocantToAtomNum(locant, false, false, nullptr);
    if (a < 0)
        return -1;
    for (size_t i = 0; i < anion.attachOut.size(); ++i) {
        const int o = anion.attachOut[i].first;
        if (taken[i] || o < 0 || anion.Natch(o) != 1)
            continue;
        const int centre = anion.Aatch(o, 0);
        if (centre == a || (anion.FindBond(centre, a) >= 0 && anion.AtomNumToNumericLocant(centre) < 0))
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

bool Segment::MergeEsterGroupWords(LigandNode* n, bool choiceBeforeSites)
{
    // Groups written as words of their own before an anion of several sites ("ethyl methyl
    // carbonate", "methyl sulfate") each take one of its oxygens. Merged one into the next they
    // would make one longer chain, and a site left open would end as a radical.
    struct GroupWord {
        LigandNode* group;
        LigandNode* count;
        int copies;
        std::vector<LigandNode*> letters;
        LigandNode* locant;
        // Every number of a located word, in the name's order; a counted word has one per group.
        std::vector<LigandNode*> locants;
    };
    std::vector<GroupWord> words;
    int total = 0;
    LigandNode* g = n->prev;
    // A group that carries a charge of its own is still one ester group ("ethyl
    // 2-(trimethylazaniumyl)ethyl phosphate"); a cation word has no free valence.
    while (g && g->IsRootLike() && !g->IsMetal() && g->HasAttachOut() && g->TotalAttachOut() == 1 &&
           g->attachOut.size() == 1) {
        LigandNode* m = g->prev;
        const bool countWord = m && g->delimBefore != ' ' && m->type == kTypePrefix && m->subtype != kSubPermult &&
            m->subtype != kSubRingmult && m->value >= 1;
        LigandNode* start = countWord ? m : g;
        // Element letters before the group ("O,O-diethyl", "O-(4-nitrophenyl)") name the atoms of
        // the anion that take it.
        std::vector<LigandNode*> letters;
        while (n->subtype == kSubIonable && !n->attachOut.empty() && start->prev && start->delimBefore != ' ' &&
               start->prev->IsUnknownOrOrdinal() && IsElementLetter(start->prev->name)) {
            start = start->prev;
            letters.push_back(start);
        }
        // A count built into the group's own word or brackets ("bis(2-chloroethyl)") counts too.
        const bool ownCount = g->multiplier >= 2 && (g->explicitMultiplier || g->subtype == kSubClosed);
        const int copies = countWord ? m->value : (ownCount ? g->multiplier : 1);
        // A located group word of its own before a spaced anion ("1-ethyl 4-methyl succinate").
        LigandNode* locant = nullptr;
        std::vector<LigandNode*> locants;
        if (letters.empty() && (n->delimBefore == ' ' || n->spacedAnion) && start->delimBefore != ' ') {
            // A counted word takes one number per group ("1,1-diethyl": both acid groups on C1).
            for (LigandNode* l = start->prev; l && IsEsterGroupNumberNode(l); l = l->prev) {
                locants.insert(locants.begin(), l);
                if ((!countWord && !ownCount) || IsLocatedEsterGroupLocant(l))
                    break;
            }
            if (!locants.empty() && IsLocatedEsterGroupLocant(locants.front())) {
                locant = locants.front();
                start = locant;
                if (static_cast<int>(locants.size()) != copies)
                    throw ChemNameException(
                        ("Ester locants do not match their groups before \"" + n->name + "\"").c_str(), 0);
            } else {
                locants.clear();
            }
        }
        // A group that is only the end of a longer word is not a word of its own.
        if (start->prev && start->delimBefore != ' ')
            return false;
        if (!letters.empty() && static_cast<int>(letters.size()) != copies)
            throw ChemNameException(("Ester locants do not match their groups before \"" + n->name + "\"").c_str(), 0);
        words.push_back({g, countWord ? m : nullptr, copies, letters, locant, locants});
        total += copies;
        g = start->prev;
    }
    const int sites = static_cast<int>(n->attachOut.size());
    const auto located = std::count_if(words.begin(), words.end(), [](const GroupWord& w) { return w.locant; });
    if (located > 0) {
        // One located word cut off from the words before it by the chunk step waits for the
        // whole name (true: nothing more is done with the anion here); bonded here it took the
        // first site, whatever its locant said.
        if (words.size() == 1 && !g && words.front().locant->delimBefore == ' ')
            return true;
        // Every word located, one word per acid group: each goes to the group at its locant. A
        // counted word may stand alone ("1,4-dimethyl terephthalate"): its numbers still choose.
        if (words.size() == 1 && words.front().locants.size() >= 2 && total > sites)
            throw ChemNameException(("Too many ester groups for \"" + n->name + "\"").c_str(), 0);
        // One located word of a half ester ("4-methyl hydrogen succinate", its hydrogen word
        // already taken away) takes the acid group at its locant; the others stay acids.
        const bool halfEster = words.size() == 1 && words.front().locants.size() == 1 && total < sites;
        if ((words.size() < 2 && words.front().locants.size() < 2 && !halfEster) ||
            static_cast<size_t>(located) != words.size() || total > sites)
            return false;
        std::vector<bool> taken(n->attachOut.size(), false);
        BondOrderMap ordered;
        for (auto w = words.rbegin(); w != words.rend(); ++w)
            for (const LigandNode* l : w->locants) {
                const int site = LocatedEsterSite(*n, l->name, taken);
                if (site < 0)
                    throw ChemNameException(
                        ("Ester locant \"" + l->name + "\" names no acid group of \"" + n->name + "\"").c_str(), 0);
                taken[static_cast<size_t>(site)] = true;
                ordered.push_back(n->attachOut[static_cast<size_t>(site)]);
            }
        for (size_t i = 0; i < taken.size(); ++i)
            if (!taken[i])
                ordered.push_back(n->attachOut[i]);
        n->attachOut = ordered;
        // The locants chose every site.
        n->arbitraryChoice = choiceBeforeSites;
    }
    // Ester words beyond the anion's sites ("ethyl methyl butanoate") have no oxygen to go to;
    // merged into one another they would make a longer chain.
    if (words.size() >= 2 && total > sites)
        throw ChemNameException(("Too many ester groups for \"" + n->name + "\"").c_str(), 0);
    // The letters name the atoms that take the groups: where the sites are of one element they
    // only restate it; on an anion of mixed sites ("O-ethyl S-methyl carbonodithioate") they
    // choose the site, or the isomer whose double bond is on the other atom ("S,S-dimethyl
    // carbonodithioate"). A letter naming no such atom fails.
    std::vector<int> wanted;
    for (auto w = words.rbegin(); w != words.rend(); ++w)
        for (auto letter = w->letters.rbegin(); letter != w->letters.rend(); ++letter)
            wanted.push_back(LetterElement((*letter)->name));
    if (!wanted.empty()) {
        const std::string failed = OrderSitesByLetters(*n, wanted);
        if (!failed.empty())
            throw ChemNameException(("Ester locant \"" + failed + "\" names no site of \"" + n->name + "\"").c_str(),
                                    0);
    } else if (HasSitesOfMixedElements(*n)) {
        // Without letters the name does not say which atoms take the groups.
        n->arbitraryChoice = true;
    }
    // One counted word that fills every site is the plain counted ester, built by the caller; a
    // located one is built here, where its numbers are taken away with it.
    if (words.empty() || total > sites || (words.size() == 1 && total == sites && located == 0)) {
        // The letters go only where nothing stands before them: a word before would be merged
        // into the ester group.
        if (!words.empty() && total <= sites && !g && n->subtype == kSubIonable)
            for (LigandNode* letter : words.front().letters) {
                if (letter == words.front().letters.back())
                    (words.front().count ? words.front().count : words.front().group)->delimBefore =
                        letter->delimBefore;
                DeleteNode(letter, false);
            }
        return false;
    }
    const bool cation = g && (g->IsMetal() || g->TotalCharge() > 0);
    // Groups on some of several unlike sites leave the isomer open ("dimethyl diphosphate": on one
    // phosphorus or on both); the first sites are taken and the choice reported.
    if (located == 0 && (words.size() > 1 || total < sites) && !GroupsTakeAlikeEnds(*n, total))
        n->ambiguous = n->arbitraryChoice = true;
    std::string name;
    char delim = n->delimBefore;
    int innerCharge = 0;
    for (auto w = words.rbegin(); w != words.rend(); ++w) {
        LigandNode* group = w->group;
        MergeAmbig(group, false, true);
        group->multiplier = 1;
        innerCharge += group->TotalCharge() * w->copies;
        for (int k = 0; k < w->copies; ++k) {
            LigandNode copy(*group);
            n->MergeCounterion(copy, std::string(), std::string(), false, false);
        }
        if (w == words.rbegin())
            delim = w->count ? w->count->delimBefore : group->delimBefore;
        std::string numbers;
        for (const LigandNode* l : w->locants)
            numbers += (numbers.empty() ? "" : ",") + l->name;
        name += (w->locant ? numbers + "-" : std::string()) + (w->count ? w->count->name : std::string()) +
            group->name + " ";
        if (w->locant) {
            if (w == words.rbegin())
                delim = w->locant->delimBefore;
            for (LigandNode* l : w->locants)
                DeleteNode(l, false);
        }
        if (w->count)
            DeleteNode(w->count, false);
        for (LigandNode* letter : w->letters) {
            if (w == words.rbegin())
                delim = letter->delimBefore;
            DeleteNode(letter, false);
        }
        DeleteNode(group, false);
    }
    // Sites no group took are the half ester's hydroxy groups, or its anion after a cation. A
    // group's own cationic centre takes as many of them as anions: the inner salt.
    if (cation) {
        while (AttachOutToAnion(*n)) { }
    } else {
        for (int k = 0; k < innerCharge && AttachOutToAnion(*n); ++k) { }
        n->attachOut.clear();
    }
    n->name = name + n->name;
    n->delimBefore = delim;
    n->type = kTypeRoot;
    n->subtype = kSubRoot;
    return true;
}

LigandNode* Segment::BuildWordAlone(LigandNode* start, LigandNode* last, std::vector<StereoObj>* wordStereo)
{
    TempSegment tail(lexicon);
    {
        Segment after = SplitSegment(last);
        tail.AppendSegment(after);
    }
    TempSegment word(lexicon);
    {
        Segment stretch = SplitSegment(start->prev);
        word.AppendSegment(stretch);
    }
    const char delim = start->delimBefore;
    auto restore = [this, &word, &tail]() {
        Segment all = word.SplitSegment(nullptr);
        AppendSegment(all);
        Segment rest = tail.SplitSegment(nullptr);
        AppendSegment(rest);
    };
    try {
        word.ConsolidateChunks(false, false);
    } catch (...) {
        // The caller still holds nodes of the tail.
        restore();
        throw;
    }
    LigandNode* built = word.first;
    const bool one = built && built == word.LastChunkOf() && built->IsRootLike();
    if (built)
        built->delimBefore = delim;
    if (wordStereo)
        *wordStereo = word.stereo;
    restore();
    return one ? built : nullptr;
}

LigandNode* Segment::BuildAnionWithPrefixes(LigandNode* n)
{
    // The groups written in the anion's own word are its substituents: the word is built as a
    // parent of its own, so that only a group of another word can make the ester.
    n->anionWithPrefixes = false;
    LigandNode* start = n;
    bool heldForEster = false;
    while (start->prev && start->delimBefore != ' ')
        start = start->prev;
    // Locants opening the word after an alcohol, more than the group after them counts, are the
    // alcohol's ("glycerol 1,2-methylphosphonate"): the ester step takes them; built into the
    // word they were the group's and failed.
    if (start != n && start->IsUnknownOrOrdinal() && start->delimBefore == ' ' && start->prev &&
        IsPlainAlcohol(start->prev)) {
        LigandNode* group = start;
        int ordinals = 0;
        for (; group != n && group->IsUnknownOrOrdinal(); group = group->next)
            ++ordinals;
        if (ordinals >= 2 && group != n && group->IsRootLike() && group->multiplier == 1) {
            start = group;
            heldForEster = true;
        }
    }
    TempSegment tail(lexicon);
    {
        Segment after = SplitSegment(n);
        tail.AppendSegment(after);
    }
    TempSegment word(lexicon);
    {
        Segment stretch = SplitSegment(start->prev);
        word.AppendSegment(stretch);
    }
    const char delim = start->delimBefore;
    const nomTokenType anionType = n->type;
    const nomTokenSubtype anionSubtype = n->subtype;
    n->type = kTypeRoot;
    n->subtype = kSubRoot;
    word.ConsolidateChunks(false, false);
    LigandNode* built = word.LastChunkOf();
    // A lexicon anion keeps its sites as attach-outs, an acid's anion as attach-ins.
    if (built && built->IsRootLike() &&
        (built->HasAttachIn() || (anionType == kTypeCounterion && built->HasAttachOut()))) {
        built->type = anionType;
        built->subtype = anionSubtype;
    }
    if (word.first)
        word.first->delimBefore = delim;
    {
        Segment all = word.SplitSegment(nullptr);
        AppendSegment(all);
    }
    {
        Segment rest = tail.SplitSegment(nullptr);
        AppendSegment(rest);
    }
    // The built acid word is held for the ester step, as a located acid word of one piece is.
    if (heldForEster && built)
        nomHoldImplicitEsterAcids(*this);
    return built ? built : first;
}

namespace {

// A group word with words of its own ("2-methylpropyl" before "hexanedioate") is built alone, as a
// bracketed group would be, so that it stands as one ester word like "propyl": built with the
// anion, the group word before it was merged into it as a substituent. The chunk is left as
// written when the group does not come out as one uncharged group.
bool BuildEsterGroupWord(Lexicon* lexicon, Segment& chunk)
{
    TempSegment trial(lexicon);
    trial.CopyOf(chunk);
    LigandNode* group = nullptr;
    std::vector<StereoObj> wordStereo;
    try {
        group = trial.BuildWordAlone(trial.first, trial.LastChunkOf()->prev, &wordStereo);
    } catch (const nomWordsContradict&) {
        throw;
    } catch (const std::runtime_error&) {
        // Not a group this step builds alone: the chunk is read whole instead.
        return false;
    }
    if (!group || !group->HasAttachOut() || group->TotalCharge() != 0)
        return false;
    // A located descriptor of the group's word ("(2S)-1-butoxy-1-oxopropan-2-yl") is held on its
    // atom: looked up by number once the esters are joined, it would find the acid's atom.
    for (const StereoObj& d : wordStereo) {
        const bool located = !d.locant.empty() && std::isdigit(static_cast<unsigned char>(d.locant[0]));
        const int atom = located ? group->LocantToAtomNum(d.locant, false, false, nullptr) : -1;
        if (atom < 0) {
            trial.stereo.push_back(d);
            continue;
        }
        StereoObj held(d);
        held.atom1 = atom;
        group->heldStereo.push_back(held);
    }
    chunk.CopyOf(trial);
    return true;
}

}  // namespace

// The anion word after the glycol word g (ending at last) built alone; when it gives one anion,
// that anion joins g's chunk and is returned, else the words stay as written and g is returned.
LigandNode* Segment::JoinBuiltAnionWord(Segment& work, LigandNode* g, LigandNode* last)
{
    TempSegment word(lexicon);
    {
        Segment tail = work.SplitSegment(g);
        word.AppendSegment(tail);
    }
    TempSegment after(lexicon);
    {
        Segment tail = word.SplitSegment(last);
        after.AppendSegment(tail);
    }
    TempSegment trial(lexicon);
    trial.CopyOf(word);
    bool built = false;
    try {
        trial.ConsolidateChunks(false, false);
        // An acid's anion ("chloroacetate") comes back as a freed anion root, which the glycol
        // step takes as its ester too.
        const LigandNode* anion = trial.first;
        built = trial.Count() == 1 && trial.stereo.empty() &&
            (IsCounterion(anion) || (anion->freedAcidAnion && anion->type == kTypeRoot));
    } catch (const nomWordsContradict&) {
        throw;
    } catch (const std::runtime_error&) {
        // Not an anion word alone: its words stay as written for the chunk steps.
        built = false;
    }
    Segment back = built ? trial.SplitSegment(nullptr) : word.SplitSegment(nullptr);
    work.AppendSegment(back);
    Segment rest = after.SplitSegment(nullptr);
    work.AppendSegment(rest);
    if (!built)
        return g;
    g->next->delimBefore = 'a';
    return g->next;
}

void Segment::ConsolidateSpacedChunks()
{
    // A space after a locant does not start a new chunk.
    for (LigandNode* n = first; n; n = n->next)
        if (n->prev && n->prev->IsUnknownOrOrdinal() && n->delimBefore == ' ')
            n->delimBefore = 'a';
    TempSegment work(lexicon);
    {
        Segment all = SplitSegment(nullptr);
        work.AppendSegment(all);
    }
    bool firstChunk = true;
    while (!work.IsEmpty()) {
        LigandNode* h = work.first;
        const char delim = h->delimBefore;
        if (h->type == kTypeStopword && h->subtype == kSubToend) {
            Segment all = work.SplitSegment(nullptr);
            AppendSegment(all);
            return;
        }
        LigandNode* e = h;
        while (e->next && e->next->delimBefore != ' ')
            e = e->next;
        if (e->type == kTypeCounterion || e->type == kTypeGlycol || e->subtype == kSubCounterion)
            while (e->next && e->next->type == kTypeCounterion && e->next->subtype == kSubIonable) {
                e = e->next;
                e->delimBefore = 'a';
            }
        // A group word before a glycol chunk ("methoxy ethylene glycol") names an ether of the
        // glycol's oxygen, and a metal word its alkoxide; chunks built apart would put the group
        // on a carbon instead, so the glycol chunk stays as written for the glycol step. A located
        // group ("2-methoxy ethylene glycol") is the alkylene's own.
        bool keepAsWritten = false;
        if (const LigandNode* group = LastChunkOf(); group && delim == ' ' && group->IsRootLike() &&
            (group->HasAttachOut() || group->IsMetal()) && !(group->prev && group->prev->IsUnknownOrOrdinal()))
            for (const LigandNode* w = h; w; w = w == e ? nullptr : w->next)
                if (w->type == kTypeGlycol && w != h && w->prev->IsRootLike())
                    keepAsWritten = true;
        // An anion word after a glycol ("ethylene glycol diacetate") names its esters, which the
        // glycol step joins only while both stand in one chunk.
        if (e->type == kTypeGlycol && e->next && e->next->delimBefore == ' ') {
            LigandNode* end = e->next;
            if (end->type == kTypePrefix && end->subtype == kSubPrefix && end->next && end->next->delimBefore != ' ')
                end = end->next;
            if ((end->type == kTypeCounterion || end->subtype == kSubCounterion) &&
                (!end->next || end->next->delimBefore == ' ')) {
                e->next->delimBefore = 'a';
                end->delimBefore = 'a';
                e = end;
            } else {
                // A word break: a space, or an anion word's space taken into it ("ethyl succinate").
                auto breakBefore = [](const LigandNode* n) { return n->delimBefore == ' ' || n->spacedAnion; };
                // An anion word with groups of its own ("ethylene glycol methylphosphonate") is
                // built alone first: read in the glycol's chunk, its groups would be esters.
                LigandNode* last = e->next;
                while (last->next && !breakBefore(last->next))
                    last = last->next;
                // Locants of its groups may lead it ("ethylene glycol 2-chloroethylphosphonate").
                const LigandNode* head = e->next;
                while (head != last && head->IsUnknownOrOrdinal())
                    head = head->next;
                // A count that locants lead counts the anion's own groups ("2,2-dichloroacetate"),
                // and so does one above the glycol's two hydroxy groups ("trichloroacetate");
                // without them "di" may as well count the esters ("dichloroacetate": the ester of
                // dichloroacetic acid, or the diester of chloroacetic acid).
                if (head != last && head->type == kTypePrefix && head->subtype == kSubPrefix && head->next &&
                    head->next != last && head->next->IsRootLike() && head->next->HasAttachOut() &&
                    IsCounterion(last)) {
                    if (head == e->next && head->value <= 2)
                        throw ChemNameExceptionVerbose("whether \"" + head->name + "\" before the " + last->name +
                                                           " after a glycol counts its groups or its esters needs "
                                                           "their locants",
                                                       3);
                    head = head->next;
                }
                if (head != last && head->IsRootLike() && head->HasAttachOut() && IsCounterion(last))
                    e = JoinBuiltAnionWord(work, e, last);
                // Group words of their own before the anion word ("ethylene glycol methyl
                // phosphate") would be esters of its other sites beside the glycol's, which the
                // glycol step does not join.
                const LigandNode* w = e->type == kTypeGlycol ? e->next : nullptr;
                bool groups = false;
                for (;;) {
                    const LigandNode* g = w && w->type == kTypePrefix && w->subtype == kSubPrefix ? w->next : w;
                    if (!g || !g->IsRootLike() || !g->HasAttachOut() || !g->next || !breakBefore(g->next))
                        break;
                    groups = true;
                    w = g->next;
                }
                const LigandNode* anionEnd = w;
                while (anionEnd && anionEnd->next && !breakBefore(anionEnd->next))
                    anionEnd = anionEnd->next;
                if (groups && anionEnd && !anionEnd->next &&
                    (IsCounterion(anionEnd) || (anionEnd->type == kTypeAcid && anionEnd->subtype == kSubAte)))
                    nomNotBuilt("Segment::BuildGlycols for group words between a glycol and its ester word");
            }
        }
        TempSegment rest(lexicon);
        {
            Segment after = work.SplitSegment(e);
            rest.AppendSegment(after);
        }
        TempSegment copy(lexicon);
        copy.CopyOf(work);
        const std::vector<StereoObj> savedStereo = stereo;
        bool keep = false;
        // Group words before an anion of several sites ("ethyl methyl phthalate") are its esters
        // together, which the counterion step places; the anion built with its nearest word alone
        // would leave the earlier words to land on the parent's carbons.
        const LigandNode* built = LastChunkOf();
        const LigandNode* tail = work.LastChunkOf();
        bool esterWords = built && built->IsRootLike() && built->HasAttachOut() && !built->IsMetal() &&
            built->TotalCharge() == 0 && tail && tail != work.first && IsCounterion(tail) &&
            tail->attachIn.size() + tail->attachOut.size() >= 1 && tail->prev && tail->prev->IsRootLike() &&
            tail->prev->HasAttachOut() && (work.first->next == tail || (tail->delimBefore == 'a' && tail->spacedAnion));
        // A double-bonded group written into the anion's word ("diethyl methylenepropanedioate")
        // is a substituent of its parent, never an ester's group.
        if (esterWords && tail->prev->FirstAttachOutOrder() >= 2 && !tail->spacedAnion)
            esterWords = false;
        // Only an anion word written apart ("ethyl 2-methylpropyl hexanedioate") leaves the words
        // before it to make a group of their own: those written into its word ("ethyl
        // 3-amino-4-morpholinobenzoate") are its substituents, and built alone "4-morpholino"
        // took its locant as the group's own nitrogen.
        if (esterWords && work.first->next != tail)
            esterWords = BuildEsterGroupWord(lexicon, copy);
        // A locant before a group word that an ester word follows ("succinic acid 4-ethyl 1-methyl
        // ester") names the acid group the group takes; built alone, "1-methyl" would be the
        // group's own locant and lost.
        if (!keepAsWritten && work.first->IsUnknownOrOrdinal() && work.first->next && !work.first->next->next &&
            work.first->next->IsRootLike() && work.first->next->HasAttachOut() && LastChunkOf())
            for (const LigandNode* w = rest.first; w; w = w->next) {
                if (w->type == kTypeEster) {
                    keepAsWritten = w->subtype == kSubUnknown;
                    break;
                }
                if (!w->IsUnknownOrOrdinal() && !(w->IsRootLike() && w->HasAttachOut()) &&
                    !(w->type == kTypePrefix && w->subtype == kSubPrefix))
                    break;
            }
        if (!esterWords && !keepAsWritten)
            try {
                work.ConsolidateChunks(false, false);
                const int count = work.Count();
                LigandNode* last = work.LastChunkOf();
                LigandNode* lastRoot = rest.first ? FindLastRoot(rest.first) : nullptr;
                keep = count == 1 || (count == 2 && work.first->IsRootLike() && work.first->next->type == kTypeEster) ||
                    (lastRoot && !lastRoot->attachIn.empty() && count == 1) ||
                    (count == 2 && work.first->IsUnknownOrOrdinal() && work.first->name == copy.first->name &&
                     (!last || !(last->IsRootLike() || last->type == kTypeInfix) || !last->attachIn.empty() ||
                      !last->ambiguous));
            } catch (const nomWordsContradict&) {
                throw;
            } catch (const std::runtime_error&) {
                // A chunk the passes cannot reduce alone is joined with the rest instead; the
                // name errors (and the not-built steps) are runtime errors, anything else goes on.
                keep = false;
            }
        // A cation word before a cation that its anion word follows ("potassium sodium
        // succinate") shares that anion: built alone, the nearer cation balanced it by itself.
        if (keep && built && (built->IsMetal() || (built->IsRootLike() && built->TotalCharge() > 0)) &&
            !built->HasAttachOut() && work.Count() == 1 && work.first->TotalCharge() == 0 && copy.first &&
            (copy.first->IsMetal() || (copy.first->IsRootLike() && copy.first->TotalCharge() > 0)) &&
            IsCounterion(copy.LastChunkOf()))
            keep = false;
        if (keep) {
            // A located E, Z, R or S of a chunk built to one word names that word's atom: held
            // on the word by atom, it is not looked up later by a number that groups merged
            // before it also carry ("2-[[(4Z)-hex-4-enoyl]oxy]ethyl (4E)-hex-4-enoate").
            if (work.Count() == 1) {
                // The descriptors written in front of the name ("(3Z)-pent-3-en-1-yl methyl
                // (2E)-but-2-enedioate") are the first word's when it is a group word: looked up
                // by number in the finished ester, "3" named the anion's C3 and the anion's own
                // E then overwrote the Z given to its double bond.
                auto holdLocated = [&](std::vector<StereoObj>& from) {
                    std::vector<StereoObj> others;
                    for (const StereoObj& d : from) {
                        const bool located = (d.kind == StereoObj::kE || d.kind == StereoObj::kZ ||
                                              d.kind == StereoObj::kR || d.kind == StereoObj::kS) &&
                            !d.locant.empty() && std::isdigit(static_cast<unsigned char>(d.locant[0]));
                        const int atom = located ? work.first->LocantToAtomNum(d.locant, false, false, nullptr) : -1;
                        if (atom < 0) {
                            others.push_back(d);
                            continue;
                        }
                        StereoObj held(d);
                        held.atom1 = atom;
                        work.first->heldStereo.push_back(held);
                    }
                    from = others;
                };
                if (firstChunk && work.first->IsRootLike() && work.first->HasAttachOut() && rest.first)
                    holdLocated(stereo);
                holdLocated(work.stereo);
                work.HoldGroupWordStereo();
            }
            // The chunk's other descriptors ("ethyl (E)-but-2-enoate") go to the whole name.
            stereo.insert(stereo.end(), work.stereo.begin(), work.stereo.end());
            work.stereo.clear();
            work.first->delimBefore = delim;
            for (LigandNode* n = work.first; n; n = n->next)
                MergeAmbig(n, false, false);
            Segment built = work.SplitSegment(nullptr);
            AppendSegment(built);
        } else {
            Segment asWritten = copy.SplitSegment(nullptr);
            AppendSegment(asWritten);
            stereo = savedStereo;
            stereo.insert(stereo.end(), copy.stereo.begin(), copy.stereo.end());
        }
        work.DeleteAll();
        Segment next = rest.SplitSegment(nullptr);
        work.AppendSegment(next);
        firstChunk = false;
    }
}

namespace {

// Acid addition words ("hydrochloride") join the compound before them as fragments of their own.
void JoinHydrochlorides(Segment& list)
{
    for (LigandNode* h = list.first; h; h = h->next) {
        if (!h->IsRootLike() || h->subtype == kSubHydrochloride || h->HasAttachOut() || h->multiplier != 1)
            continue;
        LigandNode* n = Segment::FindNextNonOrdinal(h, false);
        for (;;) {
            // A count word before it ("dihydrochloride", "pentahydrate", "monohydrate") says how many.
            int count = 1;
            if (n && n->type == kTypePrefix && n->subtype == kSubPrefix && n->value >= 1 && !n->HasAtoms() && n->next &&
                n->next->IsRootLike() && n->next->subtype == kSubHydrochloride && n->next->multiplier == 1) {
                count = n->value;
                LigandNode* word = n->next;
                word->name = n->name + word->name;
                word->delimBefore = n->delimBefore;
                list.DeleteNode(n, false);
                n = word;
            }
            if (!n || !n->IsRootLike() || n->subtype != kSubHydrochloride)
                break;
            list.MergeAmbig(n, false, false);
            for (int k = 0; k < n->multiplier * count; ++k) {
                LigandNode copy(*n);
                h->MergeIon(copy);
            }
            h->name += " " + n->name;
            LigandNode* following = n->next;
            if (following && following->type == kTypeSalt) {
                h->name += " " + following->name;
                LigandNode* after = following->next;
                list.DeleteNode(following, true);
                following = after;
            }
            list.DeleteNode(n, true);
            n = following;
        }
    }
}

}  // namespace

namespace {

// A ratio after the salt word ("acetic acid, sodium salt (1:2)"): its numbers, one digit run each,
// count the components written before the word, the anion part first. A ratio that does not
// match them is refused: dropped, the salt would take counts the name does not give. Returns the
// components it counted.
std::vector<LigandNode*> ApplySaltRatio(Segment& list, LigandNode* salt, LigandNode* cations)
{
    std::vector<LigandNode*> numbers;
    for (LigandNode* o = salt->next; o; o = o->next) {
        if (!o->IsUnknownOrOrdinal() || !o->BeginsWithDigit())
            return {};
        numbers.push_back(o);
    }
    if (numbers.size() < 2)
        return {};
    std::vector<LigandNode*> parts;
    for (LigandNode* n = list.first; n && n != salt; n = n->next)
        parts.push_back(n);
    bool fits = parts.size() == numbers.size() && cations && cations->prev;
    for (const LigandNode* n : parts)
        fits = fits && n->IsRootLike() && !n->HasAttachOut() && n->multiplier == 1 && !n->explicitMultiplier;
    std::vector<int> counts;
    for (const LigandNode* o : numbers) {
        const std::string& t = o->name;
        const bool digits =
            !t.empty() && t.size() <= 3 && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
        counts.push_back(digits ? std::stoi(t) : 0);
        fits = fits && counts.back() >= 1;
    }
    if (!fits)
        nomNotBuilt("Segment::PrepSalts for this ratio");
    for (size_t i = 0; i < parts.size(); ++i) {
        parts[i]->multiplier = counts[i];
        parts[i]->explicitMultiplier = counts[i] == 1;
        list.DeleteNode(numbers[i], false);
    }
    return parts;
}

}  // namespace

namespace {

// The cations written before a salt word: metals take their usual charge. Returns the first.
LigandNode* nomChargeCationsBefore(LigandNode* s)
{
    LigandNode* x = s;
    while (x->prev && x->prev->IsRootLike() && (x->prev->TotalCharge() > 0 || x->prev->IsMetal())) {
        x = x->prev;
        if (x->IsMetal() && x->HasAttachOut() && x->TotalCharge() == 0)
            x->AttachOutToCation();
        if (x->IsMetal() && x->TotalCharge() == 0) {
            x->SetPreferredCharge(0);
            x->subtype = kSubRoot;
        }
    }
    return x;
}

// A neutral base's first nitrogen that can take one more bond takes a proton; false with none.
bool nomProtonateBase(LigandNode& base)
{
    for (int a = 0; a < base.NumAtoms(); ++a)
        if (base.mol.GetAtom(a)->GetElement() == 7 && base.mol.GetAtom(a)->GetCharge() == 0 &&
            base.TotalNumHydrogens(a) + base.Natch(a) < 4) {
            base.SetAtomCharge(a, 1, 1);
            return true;
        }
    return false;
}

// The anion's acid termini take one negative charge each: all of them after one cation word
// without a count, as many as its charges balance after a counted one.
void nomChargeAcidTermini(LigandNode& l, const LigandNode& k, const vrSet& termini)
{
    const bool every = k.multiplier == 1 && !k.explicitMultiplier;
    for (int a = termini.NextMem(-1); a >= 0; a = termini.NextMem(a)) {
        if (!every && l.TotalCharge() + k.multiplier * k.TotalCharge() < 1)
            break;
        l.SetAtomCharge(a, -1, -1);
    }
}

}  // namespace

// "sodium salt of acetic acid": the cations stand before the salt-of word already and the anion
// part after it, built alone; the anion takes the charges the cations balance. A neutral base
// before the word ("triethylamine salt of acetic acid") is the cation once it takes a proton.
// Returns the node the walk goes on with.
LigandNode* Segment::PrepSaltOf(LigandNode* s)
{
    LigandNode* x = nomChargeCationsBefore(s);
    LigandNode* base = x == s ? s->prev : nullptr;
    if (base && (!base->IsRootLike() || base->TotalCharge() != 0 || base->HasAttachOut()))
        base = nullptr;
    // The anion part: the words after the salt-of word, built alone.
    {
        TempSegment tail(lexicon);
        Segment after = SplitSegment(s);
        tail.AppendSegment(after);
        tail.ConsolidateChunks(false, false);
        Segment built = tail.SplitSegment(nullptr);
        AppendSegment(built);
    }
    LigandNode* l = s->next;
    if (!l || !l->IsRootLike() || !l->attachIn.empty() || l->HasAttachOut())
        nomNotBuilt("Segment::PrepSalts for a salt-of name of this anion part");
    // A ratio after the acid part ("sodium salt of acetic acid (1:1)") counts no component here.
    if (l->next && l->next->IsUnknownOrOrdinal() && l->next->BeginsWithDigit())
        nomNotBuilt("Segment::PrepSalts for this ratio");
    vrSet termini = l->FindAcidTermini(false);
    if (termini.Count() < l->NumAcidTermini(false)) {
        MergeAmbig(l, false, true);
        termini = l->FindAcidTermini(false);
    }
    if (base) {
        if (termini.Count() == 0)
            nomNotBuilt("Segment::PrepSalts for a salt-of name without a cation");
        if (!nomProtonateBase(*base))
            nomNotBuilt("Segment::PrepSalts for a salt-of name without a cation");
        x = base;
    }
    if (x == s)
        nomNotBuilt("Segment::PrepSalts for a salt-of name without a cation");
    LigandNode* k = s->prev;
    nomChargeAcidTermini(*l, *k, termini);
    // An anion without acid groups ("sodium salt of phenol"): its hydroxy oxygens.
    if (termini.Count() == 0) {
        vrSet oxygens = l->FindAllHydroxy(8, 1);
        const int n = l->TotalCharge() + k->multiplier * k->TotalCharge();
        if (n > 0 && oxygens.Count() == 0)
            nomNotBuilt("Segment::PrepSalts for a salt-of name whose acid part has no place for the charges");
        if (n > 0 && !l->AtomsAreEquivalent(oxygens, n, 0))
            l->ambiguous = l->arbitraryChoice = true;
        for (int i = 0, a = oxygens.NextMem(-1); i < n && a >= 0; ++i, a = oxygens.NextMem(a))
            l->SetAtomCharge(a, -1, -1);
    }
    DeleteNode(s, true);
    for (const LigandNode* n = first; n; n = n->next)
        if (n->type == kTypeEster)
            throw ChemNameExceptionVerbose("Could not identify ester", 1);
    return l->next;
}

void Segment::PrepSalts()
{
    if (!first || !first->next)
        return;
    // An acid followed by a metal is a salt even without the word "salt".
    LigandNode* c = LastChunkOf();
    while (c && c->IsRootLike() && c->subtype == kSubHydrochloride)
        c = c->prev;
    if (c && c->IsMetal() && c->prev && lexicon) {
        LigandNode* b = c->prev;
        const bool acid =
            (b->HasAttachIn() && !b->HasAttachOut()) || (b->attachOut.empty() && b->FindAcidTermini(false).Count() > 0);
        const nomToken* salt = acid && !b->IsBridge() ? lexicon->LookForFirstLigand("salt") : nullptr;
        if (salt && salt->type == kTypeSalt) {
            auto* node = new LigandNode(*salt);
            node->delimBefore = ' ';
            InsertNodeAfter(node, c);
        }
    }
    for (LigandNode* s = first; s;) {
        if (s->type != kTypeSalt || !s->prev || (s->subtype == kSubSaltof && !s->next)) {
            s = s->next;
            continue;
        }
        if (s->subtype == kSubSaltof) {
            s = PrepSaltOf(s);
            continue;
        }
        // The cations written before the salt word.
        LigandNode* x = nomChargeCationsBefore(s);
        // A neutral base between an acid and the salt word ("acetic acid, ammonia salt") is the
        // cation of that salt once its nitrogen takes the acid's proton.
        if (x == s && s->prev->IsRootLike() && s->prev->TotalCharge() == 0 && !s->prev->HasAttachOut() &&
            s->prev->prev && s->prev->prev->IsRootLike() && s->prev->prev->attachIn.empty() &&
            !s->prev->prev->HasAttachOut() && s->prev->prev->FindAcidTermini(false).Count() > 0) {
            if (nomProtonateBase(*s->prev))
                x = s->prev;
        }
        if (x == s) {
            LigandNode* y = s->prev;
            if (y->IsRootLike() && y->prev && y->prev->IsRootLike() && y->prev->TotalCharge() > 0 &&
                (y->TotalCharge() < 0 || !y->attachIn.empty())) {
                y->name += " " + s->name;
                DeleteNode(s, true);
                s = y->next;
                continue;
            }
            if (y->IsRootLike())
                for (int a = 0; a < y->NumAtoms(); ++a)
                    if (y->mol.GetAtom(a)->GetElement() == 7 && y->mol.GetAtom(a)->GetCharge() == 0) {
                        y->SetAtomCharge(a, 1, 1);
                        break;
                    }
            s = s->next;
            continue;
        }
        if (!x->prev) {
            s = s->next;
            continue;
        }
        LigandNode* k = x;
        LigandNode* l = x->prev;
        const std::vector<LigandNode*> counted = ApplySaltRatio(*this, s, x);
        // The anion: an acid's termini take one negative charge each.
        if (l->IsRootLike() && l->attachIn.empty()) {
            nomChargeAcidTermini(*l, *k, l->FindAcidTermini(false));
        }
        // A ratio the charges cannot balance ("acetic acid, sodium salt (2:1)", the acid salt
        // with one acid left whole) is not read: each copy of the anion would keep its charge.
        int net = 0;
        for (const LigandNode* n : counted)
            net += n->multiplier * n->TotalCharge();
        if (net != 0)
            nomNotBuilt("Segment::PrepSalts for this ratio");
        // The cations go before the anion, and the salt word goes.
        {
            TempSegment cations(lexicon);
            Segment fromCation = SplitSegment(l);
            cations.AppendSegment(fromCation);
            Segment tail = cations.SplitSegment(s->prev);
            TempSegment rest(lexicon);
            rest.AppendSegment(tail);
            Segment anion = SplitSegment(l->prev);
            TempSegment anionPart(lexicon);
            anionPart.AppendSegment(anion);
            AppendSegment(cations);
            AppendSegment(anionPart);
            AppendSegment(rest);
        }
        LigandNode* following = s->next;
        DeleteNode(s, true);
        for (const LigandNode* n = first; n; n = n->next)
            if (n->type == kTypeEster)
                throw ChemNameExceptionVerbose("Could not identify ester", 1);
        s = following;
    }
}

namespace {

// The charged oxygen of the alpha carboxylate of an amino acid dianion ("glutamate",
// "aspartate"): a carboxylate carbon bonded to a carbon that bears a neutral nitrogen; -1 when
// the anion is not such a dianion.
int AlphaCarboxylateOxygen(const LigandNode& anion)
{
    if (anion.TotalCharge() != -2)
        return -1;
    int carboxylates = 0;
    int alpha = -1;
    for (int o = 0; o < anion.NumAtoms(); ++o) {
        const vrAtom* a = anion.mol.GetAtom(o);
        if (a->GetElement() != 8 || a->GetCharge() != -1 || anion.Natch(o) != 1)
            continue;
        const int c = anion.Aatch(o, 0);
        if (anion.mol.GetAtom(c)->GetElement() != 6)
            return -1;
        ++carboxylates;
        for (int i = 0; i < anion.Natch(c); ++i) {
            const int b = anion.Aatch(c, i);
            if (anion.mol.GetAtom(b)->GetElement() != 6)
                continue;
            for (int k = 0; k < anion.Natch(b); ++k) {
                const vrAtom* n = anion.mol.GetAtom(anion.Aatch(b, k));
                if (n->GetElement() == 7 && n->GetCharge() == 0)
                    alpha = o;
            }
        }
    }
    return carboxylates == 2 ? alpha : -1;
}

}  // namespace

namespace {

// Gives hydrogen back to that many anionic oxygen or sulfur sites; a choice among unlike sites
// is reported.
void ProtonateAnionSites(LigandNode& anion, int count)
{
    vrSet sites;
    for (int a = 0; a < anion.NumAtoms(); ++a) {
        const vrAtom* atom = anion.mol.GetAtom(a);
        if (atom->GetCharge() == -1 && (atom->GetElement() == 8 || atom->GetElement() == 16))
            sites.SetMem(a);
    }
    if (sites.Count() < count)
        throw ChemNameExceptionVerbose("The anion " + anion.name + " has too few sites for the cations", 1);
    // One cation on an amino acid dianion leaves the alpha carboxyl acid, as with no count.
    const int alpha = count == 1 ? AlphaCarboxylateOxygen(anion) : -1;
    if (alpha >= 0) {
        anion.SetAtomCharge(alpha, 0, 1);
        return;
    }
    if (sites.Count() > count && !anion.AtomsAreEquivalent(sites, count, 0))
        anion.arbitraryChoice = true;
    for (int a = sites.NextMem(-1), k = 0; a >= 0 && k < count; a = sites.NextMem(a), ++k)
        anion.SetAtomCharge(a, 0, 1);
}

}  // namespace

namespace {

// The ion's count becomes that many copies of it merged into one node, counted once.
void SpendIonCountOnCopies(LigandNode& ion)
{
    const LigandNode once(ion);
    for (int k = 1; k < ion.multiplier; ++k) {
        LigandNode copy(once);
        ion.MergeIon(copy);
        ion.name += " " + once.name;
    }
    ion.multiplier = 1;
    ion.explicitMultiplier = true;
}

}  // namespace

void Segment::JoinIons()
{
    // "sodium glutamate" is the monosodium salt a chemist means: with no count written, a
    // singly charged cation before an amino acid dianion leaves the alpha carboxyl acid.
    for (LigandNode* c = first; c && c->next; c = c->next) {
        LigandNode* d = c->next;
        if (!c->IsRootLike() || !d->IsRootLike() || c->TotalCharge() != 1 || c->multiplier != 1 ||
            c->explicitMultiplier || d->multiplier != 1 || d->explicitMultiplier ||
            (c->prev && c->prev->type == kTypePrefix))
            continue;
        // Another cation before it ("potassium sodium glutamate") takes the second charge.
        if (c->prev && c->prev->IsRootLike() && c->prev->TotalCharge() > 0 && !c->prev->HasAttachOut())
            continue;
        const int o = AlphaCarboxylateOxygen(*d);
        if (o >= 0)
            d->SetAtomCharge(o, 0, 1);
    }

    // A count in front of an ion ("disodium sulfate") is how many of it the salt holds.
    for (LigandNode* n = first; n; n = n->next) {
        LigandNode* m = n->prev;
        // "mono" states a count as well ("monosodium phosphate").
        if (m && m->type == kTypePrefix && m->subtype == kSubPrefix &&
            (m->value >= 2 || (m->value == 1 && m->name == "mono")) && !m->HasAtoms() && n->IsRootLike() &&
            n->TotalCharge() != 0 && n->multiplier == 1 && !n->HasAttachOut()) {
            n->multiplier = m->value;
            n->explicitMultiplier = true;
            n->name = m->name + n->name;
            n->delimBefore = m->delimBefore;
            DeleteNode(m, false);
        }
    }
    int positive = 0;
    int negative = 0;
    for (const LigandNode* n = first; n; n = n->next) {
        if (n->tildeMark || n->equalsMark)
            return;
        if (!n->IsRootLike())
            continue;
        const int q = n->TotalCharge();
        if (q > 0)
            positive += n->multiplier * q;
        else if (q < 0)
            negative += n->multiplier * -q;
    }
    // Before a salt is whole its addition words wait (so that a hydrate is not counted per ion).
    if (positive == 0 && negative == 0) {
        JoinHydrochlorides(*this);
        return;
    }

    // Ions of one sign written side by side become one.
    for (LigandNode* a = first; a; a = a->next) {
        while (a->next && a->next->IsRootLike() && a->IsRootLike()) {
            LigandNode* b = a->next;
            if (a->TotalCharge() * b->TotalCharge() < 1)
                break;
            MergeAmbig(a, false, false);
            MergeAmbig(b, false, false);
            // A count on the first ion is its own ("dichloride dihydroxide" holds two of each):
            // it is spent on copies before the next ion joins, so that it does not count both.
            if (a->multiplier > 1 || b->multiplier > 1 || a->explicitMultiplier || b->explicitMultiplier)
                SpendIonCountOnCopies(*a);
            for (int k = 0; k < b->multiplier; ++k) {
                LigandNode copy(*b);
                a->MergeIon(copy);
                a->name += " " + b->name;
            }
            DeleteNode(b, true);
        }
    }

    // A cation and the anion after it, in the proportion their charges ask for.
    for (LigandNode* c = first; c; c = c->next) {
        LigandNode* d = c->next;
        if (!d || !d->IsRootLike() || !c->IsRootLike())
            continue;
        const int qc = c->TotalCharge();
        int qd = d->TotalCharge();
        if (qc * qd >= 0)
            continue;
        // The acid hydrogens the name keeps on the anion come off its charge before the charges
        // count the anions ("calcium hydrogen phenylphosphonate" holds two monoanions).
        if (keptAnionHydrogens > 0 && qc > 0) {
            // Beside a counted cation the hydrogens are read only where they and the cations
            // make up the one anion's charge ("disodium dihydrogen diphosphate").
            const bool balanced = c->multiplier * qc + keptAnionHydrogens == -qd;
            if ((!balanced && (c->multiplier != 1 || c->explicitMultiplier)) || d->multiplier != 1 ||
                d->explicitMultiplier || -qd <= keptAnionHydrogens)
                throw ChemNameExceptionVerbose("The hydrogen word before " + d->name + " is not read here", 1);
            ProtonateAnionSites(*d, keptAnionHydrogens);
            qd += keptAnionHydrogens;
            static const char* const kHydrogenWords[] = {"hydrogen ", "dihydrogen ", "trihydrogen ", "tetrahydrogen "};
            d->name = kHydrogenWords[std::min(keptAnionHydrogens, 4) - 1] + d->name;
            keptAnionHydrogens = 0;
        }
        if (c->multiplier != 1 || c->explicitMultiplier) {
            if (d->multiplier == 1 && !d->explicitMultiplier) {
                // A stated count of cations sets the salt: fewer charges than one anion has leave
                // its other sites protonated ("disodium phosphate" is Na2HPO4); a whole multiple
                // takes as many anions; anything else cannot balance.
                const int cations = std::abs(qc * c->multiplier);
                if (cations < std::abs(qd)) {
                    ProtonateAnionSites(*d, std::abs(qd) - cations);
                } else if (cations % std::abs(qd) == 0) {
                    d->multiplier = cations / std::abs(qd);
                } else {
                    throw ChemNameExceptionVerbose("The charges of " + c->name + " and " + d->name + " do not balance",
                                                   1);
                }
            }
        } else if (d->multiplier == 1 && !c->explicitMultiplier && !d->explicitMultiplier) {
            const int l = std::lcm(std::abs(qc), std::abs(qd));
            c->multiplier = l / std::abs(qc);
            d->multiplier = l / std::abs(qd);
        } else if (!c->explicitMultiplier && (std::abs(qc) > 1 || !IsOneAtomHydrogen(c))) {
            // A stated count of anions after an uncounted ion sets the salt: as many of that ion
            // as the anions' charge asks for ("calcium bis(phosphate)" is Ca3(PO4)2, "sodium
            // bis(dihydrogen phosphate)" two NaH2PO4), or none when no whole count balances them.
            // A bare hydrogen cation is left as written. "monosodium" states its count.
            const int anions = std::abs(qd) * d->multiplier;
            if (anions % std::abs(qc) != 0)
                throw ChemNameExceptionVerbose("The charges of " + c->name + " and " + d->name + " do not balance", 1);
            c->multiplier = anions / std::abs(qc);
        }
        MergeAmbig(c, false, false);
        if (c->multiplier > 1)
            SpendIonCountOnCopies(*c);
        MergeAmbig(d, false, false);
        for (int k = 0; k < d->multiplier; ++k) {
            LigandNode copy(*d);
            c->MergeIon(copy);
            c->name += " " + d->name;
        }
        DeleteNode(d, true);
    }
    // Hydrogens the name kept for an anion that no cation met would otherwise be lost unseen.
    if (keptAnionHydrogens > 0)
        throw ChemNameExceptionVerbose("The hydrogen word of this salt is not read here", 1);
    // Water of crystallisation and acid addition words after a whole salt join the salt.
    JoinHydrochlorides(*this);
}

void Segment::ChargeInnerSalts()
{
    for (LigandNode* i = first; i; i = i ? i->next : nullptr) {
        if (i->type != kTypeInnersalt || !i->prev)
            continue;
        // The parent is built first, so that its charges are known.
        LigandNode* r = nullptr;
        {
            Segment tail = SplitSegment(i->prev);
            TempSegment rest(lexicon);
            rest.AppendSegment(tail);
            ConsolidateChunks(false, false);
            r = FindLastRoot();
            AppendSegment(rest);
        }
        if (!r)
            continue;
        int pos = 0;
        int neg = 0;
        for (int a = 0; a < r->NumAtoms(); ++a) {
            const int q = r->mol.GetAtom(a)->GetCharge();
            (q > 0 ? pos : neg) += q;
        }
        if (pos < i->multiplier)
            continue;
        vrSet sites = r->FindAcidTermini(false);
        if (sites.Count() < r->NumAcidTermini(false)) {
            MergeAmbig(r, false, false);
            sites = r->FindAcidTermini(false);
        }
        for (int element : {8, 16, 34, 52})
            if (sites.IsEmpty())
                sites = r->FindAllHydroxy(element, 1);
        if (sites.IsEmpty())
            for (int a = 0; a < r->NumAtoms(); ++a)
                if (r->mol.GetAtom(a)->GetElement() == 7 && r->CanAcceptBond(1, a, false))
                    sites.SetMem(a);
        const int net = pos + neg;
        if (net > 0) {
            if (sites.IsEmpty())
                continue;
            const int m = std::min(net, sites.Count());
            if (!r->AtomsAreEquivalent(sites, m, 0))
                r->ambiguous = r->arbitraryChoice = true;
            for (int k = 0; k < m; ++k) {
                const int a = sites.NextMem(-1);
                r->SetAtomCharge(a, -1, -1);
                sites.SetMem(a, false);
            }
        }
        r->name += " " + i->name;
        DeleteNode(i, true);
        i = r;
    }
}

void nomReadLabelledHydrogens(Segment& list)
{
    for (LigandNode* n = list.first; n; n = n->next) {
        // "dihydrogen" and "trihydrogen" are one word: its count goes before the group.
        const int count = n->name == "hydrogen" ? 1 : n->name == "dihydrogen" ? 2 : n->name == "trihydrogen" ? 3 : 0;
        if (n->type != kTypeUnknown || count == 0 || n->delimBefore == ' ' || !n->next || n->next->delimBefore != ' ')
            continue;
        // The letters, one for each hydrogen ("S,S-dihydrogen"), start the word.
        int letters = 0;
        const LigandNode* letter = n->prev;
        for (; letter && letter->IsUnknownOrOrdinal() && IsElementLetter(letter->name); letter = letter->prev) {
            ++letters;
            if (letter->delimBefore == ' ' || letter->delimBefore == '(')
                break;
        }
        if (letters != count || !letter || (letter->delimBefore != ' ' && letter->delimBefore != '('))
            continue;
        nomToken* multiplier =
            count > 1 && list.lexicon ? list.lexicon->LookForFirstLigand(count == 2 ? "di" : "tri") : nullptr;
        if (count > 1 && !multiplier)
            continue;
        // The letter puts the hydrogen on that atom of the acid word, as it puts a group there:
        // the hydrogen is read as a one-atom group.
        auto* h = new LigandNode("hydrogen", kTypeRoot, kSubRoot);
        h->mol.AddAtom(vrMolecule::MakeAtom(1, 0.0, 0.0, 0.0));
        h->rootAtoms.SetMem(0);
        h->attachOut.AddAttachment(0, 1, false);
        h->delimBefore = n->delimBefore;
        h->delimAfter = n->delimAfter;
        list.InsertNodeBefore(h, n);
        if (multiplier) {
            auto* m = new LigandNode(*multiplier);
            m->delimBefore = n->delimBefore;
            list.InsertNodeBefore(m, h);
        }
        list.DeleteNode(n, false);
        n = h;
    }
}
