// Fusion names of ortho-fused systems without a retained name. The rings are covered by
// components: single rings (named as mancude monocycles) and retained fused systems. The most
// senior component is the base; every other connected run of rings is one first-order attached
// component, cited as a prefix with its fusion descriptor. The whole system is then numbered
// along its periphery in the standard orientation (the core's orientation and numbering rules).

#include "sn_fusionNames.h"
#include "sn_heteroNames.h"
#include "sn_namedObjectSubstituent.h"

#include "qkTimer.h"
#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_numerals.h"
#include "sn_parentHydride.h"
#include "sn_parentHydrideFusedRing.h"
#include "sn_parentHydrideRing.h"
#include "sn_parentHydrideSpiro.h"
#include "sn_querygroup.h"
#include "sn_ringFusionLocants.h"
#include "sn_structname.h"
#include "sn_structutils.h"
#include "sn_text.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrRingAlign.h"
#include "vrRingInfo.h"
#include "vrSymmetry.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <span>

namespace {

// What stops this road, for the refusal text.
const char* const kTooComplex = "a fused ring system of these components";

// Beyond this many rings the component search is not attempted.
constexpr int kMaxFusionRings = 12;

struct Ring {
    int index = -1;  // in the ring perception
    vrSet atoms;
    vrSet bonds;
    std::vector<int> cycle;  // atoms in ring order
};

using Component = COMPONENT_CANDIDATE;
using ComponentNumbering = SNComponentNumbering;

bool IsVowel(char c) { return c != '\0' && std::strchr("aeiouy", c) != nullptr; }

std::vector<int> RingCycle(const vrMolecule& mol, const vrSet& atoms)
{
    std::vector<int> cycle;
    int previous = -1;
    int current = atoms.NextMem(-1);
    while (current >= 0 && static_cast<int>(cycle.size()) < atoms.Count()) {
        cycle.push_back(current);
        const vrSet next = vrAlpha_AA(mol, current) & atoms;
        int step = -1;
        for (int a = next.NextMem(-1); a >= 0; a = next.NextMem(a))
            if (a != previous && std::find(cycle.begin(), cycle.end(), a) == cycle.end()) {
                step = a;
                break;
            }
        previous = current;
        current = step;
    }
    return cycle;
}

int Element(const vrMolecule& mol, int atom) { return mol.GetAtom(atom)->GetElement(); }

// The rings (ring perception indices) with their atoms, bonds and cycles, in index order.
std::vector<Ring> RingsOf(const vrMolecule& mol, const vrRingInfo& info, const vrSet& ringSet)
{
    std::vector<Ring> out;
    for (int r = ringSet.NextMem(-1); r >= 0; r = ringSet.NextMem(r)) {
        vrSet one;
        one.SetMem(r);
        Ring ring;
        ring.index = r;
        ring.atoms = info.GetAtoms(one);
        ring.bonds = info.GetBonds(one);
        ring.cycle = RingCycle(mol, ring.atoms);
        out.push_back(std::move(ring));
    }
    return out;
}

// The numberings of a single ring: the senior heteroatom first (oxygen before sulfur before
// nitrogen), then heteroatoms as low as possible together, then element by element in that order,
// so the N-S-N ring is 1,2,5-thiadiazole and not 1,2,3.
std::vector<ComponentNumbering> MonocycleNumberings(const vrMolecule& mol, const std::vector<int>& cycle)
{
    const int n = static_cast<int>(cycle.size());
    std::vector<std::pair<std::vector<std::vector<int>>, std::vector<int>>> keyed;
    std::set<int> elements;
    for (int a : cycle)
        if (Element(mol, a) != 6)
            elements.insert(Element(mol, a));
    std::vector<int> bySeniority(elements.begin(), elements.end());
    std::sort(bySeniority.begin(), bySeniority.end(),
              [](int x, int y) { return GetHeterocycleHeteroatomSeniority(x) < GetHeterocycleHeteroatomSeniority(y); });
    for (int start = 0; start < n; ++start)
        for (int direction : {1, -1}) {
            std::vector<int> order;
            for (int i = 0; i < n; ++i)
                order.push_back(cycle[static_cast<size_t>(((start + direction * i) % n + n) % n)]);
            if (!bySeniority.empty() && Element(mol, order.front()) != bySeniority.front())
                continue;
            std::vector<std::vector<int>> key(1);
            for (int i = 0; i < n; ++i)
                if (Element(mol, order[static_cast<size_t>(i)]) != 6)
                    key[0].push_back(i);
            for (int element : bySeniority) {
                key.emplace_back();
                for (int i = 0; i < n; ++i)
                    if (Element(mol, order[static_cast<size_t>(i)]) == element)
                        key.back().push_back(i);
            }
            keyed.emplace_back(std::move(key), std::move(order));
        }
    const auto best = std::min_element(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) {
                          return x.first < y.first;
                      })->first;
    std::vector<ComponentNumbering> out;
    for (const auto& [key, order] : keyed) {
        if (key != best)
            continue;
        ComponentNumbering numbering;
        numbering.periphery = order;
        for (int i = 0; i < n; ++i)
            numbering.locants[order[static_cast<size_t>(i)]] = SNLocant(i + 1, "");
        out.push_back(std::move(numbering));
    }
    return out;
}

// The mancude monocycle's own name, without indicated hydrogen, and the heteroatom locants cited
// in front of it ("1,3-" of a 1,3-dioxole, none for a lone heteroatom): retained names (pyridine,
// furan, imidazole, pyran, oxazole) or Hantzsch-Widman names; rings of more than ten atoms take
// bracketed replacement prefixes on their cyclo name.
std::string MonocycleName(const vrMolecule& mol, const std::vector<int>& order, bool& generated,
                          std::string& locantText)
{
    generated = false;
    locantText.clear();
    const int n = static_cast<int>(order.size());
    std::map<int, int> counts;
    std::vector<int> heteroLocants;
    for (int i = 0; i < n; ++i) {
        const int element = Element(mol, order[static_cast<size_t>(i)]);
        if (element != 6) {
            ++counts[element];
            heteroLocants.push_back(i + 1);
        }
    }
    if (counts.empty())
        return n == 6 ? "benzene" : "[" + std::to_string(n) + "]annulene";
    std::vector<int> elements;
    for (const auto& [element, count] : counts)
        elements.push_back(element);
    std::sort(elements.begin(), elements.end(),
              [](int x, int y) { return GetHeterocycleHeteroatomSeniority(x) < GetHeterocycleHeteroatomSeniority(y); });
    // Rings of more than ten atoms: bracketed replacement prefixes on the cyclo name
    // ("[1,4,7,10]tetraoxacyclododecine"); the prefix form ends in "o".
    if (n > 10) {
        generated = true;
        std::string text;
        for (int element : elements) {
            std::string locants;
            for (int i = 0; i < n; ++i)
                if (Element(mol, order[static_cast<size_t>(i)]) == element)
                    locants += (locants.empty() ? "" : ",") + std::to_string(i + 1);
            const std::string& word = GetHeteroatomReplacementName(element);
            if (word.empty() || word[0] == '%')
                ThrowSNUnsupported(kTooComplex);
            const int count = counts[element];
            text += "[" + locants + "]" + (count > 1 ? GetMultiplicityPrefix(count, false) : std::string()) + word;
        }
        std::string cyclo = "cyclo" + GetMultiplicityPrefix(n, false);
        cyclo.back() = 'i';
        return text + cyclo + "ne";
    }
    std::vector<std::pair<int, int>> cited;
    for (int element : elements) {
        if (!SNIsHantzschWidmanElement(element))
            ThrowSNUnsupported(kTooComplex);
        cited.emplace_back(element, counts[element]);
    }
    // The mancude ring's Hantzsch-Widman name, with its ending where the stem needs one.
    bool ending = true;
    std::string name = SNHantzschWidmanName(cited, n, false, ending);
    if (ending)
        name += "ne";
    // The locants follow the prefixes, the senior element's first ("[1,3,2]dioxaborole": the
    // oxygens at 1 and 3, the boron at 2), each element's in ascending order.
    std::string locants;
    for (int element : elements)
        for (int locant : heteroLocants)
            if (Element(mol, order[static_cast<size_t>(locant - 1)]) == element)
                locants += (locants.empty() ? "" : ",") + std::to_string(locant);
    static const std::map<std::string, std::string> retained = {
        {"azole", "pyrrole"},          {"oxole", "furan"},
        {"thiole", "thiophene"},       {"selenole", "selenophene"},
        {"tellurole", "tellurophene"}, {"1,3:diazole", "imidazole"},
        {"1,2:diazole", "pyrazole"},   {"azine", "pyridine"},
        {"1,2:diazine", "pyridazine"}, {"1,3:diazine", "pyrimidine"},
        {"1,4:diazine", "pyrazine"},   {"oxine", "pyran"},
        {"thiine", "thiopyran"},       {"selenine", "selenopyran"},
        {"tellurine", "telluropyran"},
    };
    const bool filled =
        SNHantzschWidmanWithoutLocants(static_cast<int>(elements.size()), static_cast<int>(heteroLocants.size()), n);
    const bool several = heteroLocants.size() > 1 && !filled;
    const auto found = retained.find(several ? locants + ":" + name : name);
    if (found != retained.end())
        return found->second;
    // The engine's own names of these four rings carry no locants; the bracketed forms are the
    // fusion-name style.
    static const std::map<std::string, std::string> azoles = {{"1,3:oxazole", "oxazole"},
                                                              {"1,2:oxazole", "isoxazole"},
                                                              {"1,3:thiazole", "thiazole"},
                                                              {"1,2:thiazole", "isothiazole"}};
    if (const auto azole = azoles.find(locants + ":" + name); azole != azoles.end()) {
        generated = StructName::Instance()->Config().fusionNameStyle;
        return azole->second;
    }
    generated = true;
    if (several)
        locantText = locants + "-";
    return name;
}

std::string CarbocyclePrefix(int size)
{
    if (size == 6)
        return "benzo";
    static const char* const small[] = {"", "", "", "cyclopropa", "cyclobuta"};
    return size < 5 ? small[size] : "cyclo" + GetMultiplicityPrefix(size, false);
}

// The numbers of the component's heteroatoms in a fusion seniority order, ascending.
std::vector<int> HeteroRanks(const vrMolecule& mol, const vrSet& atoms, const std::map<int, int>& ranks)
{
    std::vector<int> out;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        if (Element(mol, a) != 6)
            if (const auto r = ranks.find(Element(mol, a)); r != ranks.end())
                out.push_back(r->second);
    std::sort(out.begin(), out.end());
    return out;
}

int HeteroCount(const vrMolecule& mol, const vrSet& atoms)
{
    int n = 0;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        n += Element(mol, a) != 6 ? 1 : 0;
    return n;
}

}  // namespace

COMPONENT_CANDIDATE::COMPONENT_CANDIDATE(const SNParentHydrideRing* ringParent)
    : ringParent(ringParent)
{
    if (!ringParent)
        return;
    molecule = &ringParent->GetMolecule();
    vrSet systemAtoms;
    ringParent->GetAllChainAtoms(systemAtoms);
    *this = COMPONENT_CANDIDATE(*molecule, systemAtoms);
    this->ringParent = ringParent;
}

COMPONENT_CANDIDATE::COMPONENT_CANDIDATE(const vrMolecule& mol, const vrSet& systemAtoms)
    : molecule(&mol)
{
    const vrRingInfo* info = vrGetRingInfo(mol);
    ringSizes.assign(static_cast<size_t>(info->GetNumRings()), 0);
    for (int r = 0; r < info->GetNumRings(); ++r) {
        vrSet one;
        one.SetMem(r);
        const vrSet ringAtoms = info->GetAtoms(one);
        if (ringAtoms.Intersects(systemAtoms))
            ringSizes[static_cast<size_t>(r)] = ringAtoms.Count();
    }
}

// The criteria in order: the table of preferred fusion parents, the benzo-heterocycle rules,
// then a heterocycle, the senior heteroatom (nitrogen first), more rings, larger rings, more
// heteroatoms, a greater variety, senior heteroatoms, more rings in a row, lower heteroatom
// locants, lower locants of the senior heteroatoms.
int COMPONENT_CANDIDATE::CompareAsParent(const COMPONENT_CANDIDATE* pa, const COMPONENT_CANDIDATE* pb)
{
    const COMPONENT_CANDIDATE& a = *pa;
    const COMPONENT_CANDIDATE& b = *pb;
    const vrMolecule& mol = *a.molecule;
    // The table of preferred fusion parents decides between systems it lists.
    if (a.parentQueryIndex >= 0 && b.parentQueryIndex >= 0)
        return a.parentQueryIndex == b.parentQueryIndex ? 2 : a.parentQueryIndex < b.parentQueryIndex ? 1 : 0;
    // A benzo-heterocycle yields to a polycyclic component it overlaps, and ranks above carbocycles.
    if (a.isBenzoHeterocycle != b.isBenzoHeterocycle && a.rings.Intersects(b.rings) && a.rings.Count() > 1 &&
        b.rings.Count() > 1)
        return a.isBenzoHeterocycle ? 0 : 1;
    if (!StructName::Instance()->Config().fusionNameStyle) {
        if (a.isBenzoHeterocycle && HeteroCount(mol, b.atoms) == 0)
            return 1;
        if (b.isBenzoHeterocycle && HeteroCount(mol, a.atoms) == 0)
            return 0;
    }
    const std::map<int, int>& first = GetRingFusionHeteroatomSeniority();
    const std::map<int, int>& second = GetRingFusionHeteroatomSeniorityPlus();
    const std::vector<int> ha = HeteroRanks(mol, a.atoms, first), hb = HeteroRanks(mol, b.atoms, first);
    if (ha.empty() != hb.empty())
        return ha.empty() ? 0 : 1;
    if (!ha.empty() && ha.front() != hb.front())
        return ha.front() < hb.front() ? 1 : 0;
    if (a.rings.Count() != b.rings.Count())
        return a.rings.Count() > b.rings.Count() ? 1 : 0;
    auto sizes = [](const COMPONENT_CANDIDATE& c) {
        std::vector<int> out;
        for (int r = c.rings.NextMem(-1); r >= 0 && r < static_cast<int>(c.ringSizes.size()); r = c.rings.NextMem(r))
            out.push_back(c.ringSizes[static_cast<size_t>(r)]);
        std::sort(out.rbegin(), out.rend());
        return out;
    };
    if (const std::vector<int> sa = sizes(a), sb = sizes(b); sa != sb)
        return sa > sb ? 1 : 0;
    const int ca = HeteroCount(mol, a.atoms), cb = HeteroCount(mol, b.atoms);
    if (ca != cb)
        return ca > cb ? 1 : 0;
    const size_t va = std::set<int>(ha.begin(), ha.end()).size(), vb = std::set<int>(hb.begin(), hb.end()).size();
    if (va != vb)
        return va > vb ? 1 : 0;
    const std::vector<int> pa2 = HeteroRanks(mol, a.atoms, second), pb2 = HeteroRanks(mol, b.atoms, second);
    for (size_t i = 0; i < std::min(pa2.size(), pb2.size()); ++i)
        if (pa2[i] != pb2[i])
            return pa2[i] < pb2[i] ? 1 : 0;
    if (a.rowLength != b.rowLength)
        return a.rowLength > b.rowLength ? 1 : 0;
    if (ca == 0 || cb == 0 || a.numberings.empty() || b.numberings.empty())
        return 2;
    // The heteroatom locants of the component's own numbering: all of them, then the listed ones
    // by seniority.
    auto locants = [&](const COMPONENT_CANDIDATE& c, bool ranked) {
        std::vector<std::pair<int, SNLocant>> out;
        for (const auto& [atom, locant] : c.numberings.front().locants) {
            if (Element(mol, atom) == 6)
                continue;
            const auto r = second.find(Element(mol, atom));
            if (ranked && r == second.end())
                continue;
            out.emplace_back(ranked ? r->second : 0, locant);
        }
        std::sort(out.begin(), out.end(), [](const auto& x, const auto& y) {
            return x.first != y.first ? x.first < y.first : x.second < y.second;
        });
        return out;
    };
    for (bool ranked : {false, true}) {
        const auto la = locants(a, ranked), lb = locants(b, ranked);
        for (size_t i = 0; i < std::min(la.size(), lb.size()); ++i) {
            if (la[i].first != lb[i].first)
                return la[i].first < lb[i].first ? 1 : 0;
            if (!(la[i].second == lb[i].second))
                return la[i].second < lb[i].second ? 1 : 0;
        }
    }
    return 2;
}

bool COMPONENT_CANDIDATE::operator==(const COMPONENT_CANDIDATE& other) const
{
    return rings == other.rings || (parentQueryIndex == other.parentQueryIndex && CompareAsParent(this, &other) == 2);
}

bool ComponentVector_Sort::operator()(const std::vector<const COMPONENT_CANDIDATE*>& a,
                                      const std::vector<const COMPONENT_CANDIDATE*>& b) const
{
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (COMPONENT_CANDIDATE::CompareAsParent(a[i], b[i]) == 1)
            return true;
        if (COMPONENT_CANDIDATE::CompareAsParent(b[i], a[i]) == 1)
            return false;
    }
    return false;
}

bool ComponentVector_Equal::operator()(const std::vector<const COMPONENT_CANDIDATE*>& a,
                                       const std::vector<const COMPONENT_CANDIDATE*>& b) const
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!(*a[i] == *b[i]))
            return false;
    return true;
}

void GetIndependentCombinations(const vrRingInfo& info, const std::vector<const COMPONENT_CANDIDATE*>& candidates,
                                std::vector<std::vector<const COMPONENT_CANDIDATE*>>& combinations)
{
    if (combinations.empty())
        for (const COMPONENT_CANDIDATE* c : candidates)
            combinations.push_back({c});
    // Members stand in the candidates' order, so one set always reads the same.
    std::map<const COMPONENT_CANDIDATE*, size_t> place;
    for (size_t i = 0; i < candidates.size(); ++i)
        place.emplace(candidates[i], i);
    auto before = [&](const COMPONENT_CANDIDATE* x, const COMPONENT_CANDIDATE* y) { return place[x] < place[y]; };
    for (;;) {
        std::vector<std::vector<const COMPONENT_CANDIDATE*>> grown;
        for (const auto& combination : combinations) {
            vrSet rings;
            for (const COMPONENT_CANDIDATE* m : combination)
                rings += m->rings;
            const vrSet bonds = info.GetBonds(rings);
            for (const COMPONENT_CANDIDATE* c : candidates) {
                if (std::find(combination.begin(), combination.end(), c) != combination.end() ||
                    info.GetBonds(c->rings).Intersects(bonds))
                    continue;
                auto next = combination;
                next.push_back(c);
                std::sort(next.begin(), next.end(), before);
                if (std::find(grown.begin(), grown.end(), next) == grown.end())
                    grown.push_back(std::move(next));
            }
        }
        if (grown.empty())
            return;
        combinations = std::move(grown);
    }
}

SNLocant SNFusionLetterLocant(int letterIndex, int primes)
{
    // a .. z, then aa, bb ... as the lettering of long peripheries continues.
    const char c = static_cast<char>('a' + letterIndex % 26);
    return SNLocant(
        -1, std::string(static_cast<size_t>(letterIndex / 26 + 1), c) + std::string(static_cast<size_t>(primes), '\''));
}

namespace {

// A letter locant's place along the periphery and its primes; -1 for a number.
std::pair<int, int> LetterPlace(const SNLocant& locant)
{
    if (locant.number != -1 || locant.appendage.empty() ||
        !std::islower(static_cast<unsigned char>(locant.appendage[0])))
        return {-1, 0};
    const std::string& text = locant.appendage;
    const size_t letters = text.find('\'');
    const size_t run = letters == std::string::npos ? text.size() : letters;
    return {static_cast<int>(run - 1) * 26 + (text[0] - 'a'), static_cast<int>(text.size() - run)};
}

}  // namespace

bool SNFusionLocantLess(const SNLocant& a, const SNLocant& b)
{
    const std::pair<int, int> pa = LetterPlace(a), pb = LetterPlace(b);
    if (pa != pb)
        return pa < pb;
    return pa.first < 0 && a < b;
}

bool SNFusionLocantListLess(const std::vector<SNLocant>& a, const std::vector<SNLocant>& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), SNFusionLocantLess);
}

int SNCompareFusionLocantVectors(const std::vector<SNFusionLocantPair>& a, const std::vector<SNFusionLocantPair>& b)
{
    auto compare = [](const std::vector<SNLocant>& x, const std::vector<SNLocant>& y) {
        return SNFusionLocantListLess(x, y) ? -1 : SNFusionLocantListLess(y, x) ? 1 : 0;
    };
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (const int r = compare(a[i].second, b[i].second); r != 0)
            return r;
        if (const int r = compare(a[i].first, b[i].first); r != 0)
            return r;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

namespace {

// The text a component is cited by among its siblings: the prefix with its own attached
// components when it carries any, else its prefix; a multiplier in front where its first
// attached component stands for several ("dibenzo", "bis([1,3]oxazolo)").
std::string CitationText(const COMPONENT_CANDIDATE& c)
{
    std::string text = c.citedPrefix.empty() ? c.prefixName : c.citedPrefix;
    if (c.fusionDescriptors.empty())
        return text;
    const COMPONENT_CANDIDATE& first = *c.Representative();
    if (first.multiplicity <= 1)
        return text;
    const std::string& locants =
        first.namedObject ? first.namedObject->GetHeteroCycleBaseNameLocants() : first.baseNameLocants;
    return (locants.size() >= 2 ? GetKisMultiplicityPrefix(first.multiplicity)
                                : GetMultiplicityPrefix(first.multiplicity, false)) +
        text;
}

}  // namespace

bool COMPONENT_CANDIDATE::SORT_FOR_NAMING::operator()(const COMPONENT_CANDIDATE* a, const COMPONENT_CANDIDATE* b) const
{
    const std::string ta = CitationText(*a), tb = CitationText(*b);
    if (ta != tb) {
        // Alphabetical by the letters of the prefixes: enclosing marks, locants and italic
        // descriptors do not decide ("[1,3]oxazolo" stands under o, "<i>as</i>-indaceno" under i).
        const std::string la = SNLettersOfCompoundPrefix(ta), lb = SNLettersOfCompoundPrefix(tb);
        if (la != lb)
            return la < lb;
        if (ta.find("indac") != std::string::npos || tb.find("indac") != std::string::npos)
            return AlphaNumericalSort()(ta, tb);
        return ta < tb;
    }
    return SNCompareFusionLocantVectors(a->fusionLocants, b->fusionLocants) < 0;
}

bool COMPONENT_CANDIDATE::SORT_FOR_MULTIPLICITY::operator()(const COMPONENT_CANDIDATE* a,
                                                            const COMPONENT_CANDIDATE* b) const
{
    // A single carbocycle's size decides, benzene's never.
    auto size = [](const COMPONENT_CANDIDATE& c) {
        const COMPONENT_CANDIDATE& r = *c.Representative();
        const int n = r.isCarbocyclicMonocycle ? r.atoms.Count() : 0;
        return n == 6 ? 0 : n;
    };
    const int sa = size(*a), sb = size(*b);
    if (sa > 0 && sb > 0 && sa != sb)
        return sa < sb;
    if (a->componentName != b->componentName)
        return a->componentName < b->componentName;
    return SNCompareFusionLocantVectors(a->fusionLocants, b->fusionLocants) < 0;
}

int GetMaxMembersInHzRow(const vrMolecule& mol, const vrSet& ringIndices)
{
    vrSet peripheryAtoms, peripheryBonds;
    std::vector<std::vector<int>> chains;
    vrGetLongestChainOfRings(mol, ringIndices, peripheryAtoms, peripheryBonds, chains);
    int most = 1;
    for (const auto& chain : chains)
        most = std::max(most, static_cast<int>(chain.size()) + 1);
    return most;
}

void SNParentHydrideFusedRing::GetParentRingSet(const vrMolecule& mol, const vrSet& ringSet,
                                                std::vector<std::pair<vrSet, int>>& parents)
{
    const vrRingInfo* info = vrGetRingInfo(mol);
    const vrSet atoms = info->GetAtoms(ringSet);
    const vrSet bonds = info->GetBonds(ringSet);
    // The parents are matched on the bare skeleton: no charges, valences or bond orders.
    std::vector<int> toMolecule;
    vrMolecule copy(mol, atoms, &bonds, nullptr, nullptr, &toMolecule, nullptr);
    for (int a = 0; a < copy.GetNA(); ++a) {
        copy.GetAtom(a)->SetCharge(0);
        copy.GetAtom(a)->SetValenceOverride(0);
    }
    for (int b = 0; b < copy.GetNB(); ++b)
        copy.GetBond(b)->SetCode(vrBondCodes::Single);
    const StructName::QueryList& queries = StructName::Instance()->GetRingFusionParentStructureQueries();
    for (size_t k = 0; k < queries.size(); ++k) {
        if (SNTimeExceeded(mol))
            ThrowSNException(1240);
        if (!queries[k]->GetQueryMolecule() || !queries[k]->QualifiesForSearch(copy, false))
            continue;
        SNQueryGroup group(*queries[k]);
        if (!group.MatchesQuery(copy, nullptr, nullptr, nullptr, nullptr))
            continue;
        // Distinct matches: a match on the atoms of an earlier one, or sharing two or more atoms
        // with one whose atoms fall in the same symmetry classes, is the same match.
        std::vector<vrSet> distinct;
        std::vector<std::vector<int>> orbits;
        const vrSymmetry* symmetry = nullptr;
        auto orbitsOf = [&](const vrSet& matched) {
            if (!symmetry) {
                symmetry = copy.GetSymmetry(8, 0);
                if (SNTimeExceeded(mol))
                    ThrowSNException(1240);
            }
            std::vector<int> numbers;
            for (int a = matched.NextMem(-1); a >= 0; a = matched.NextMem(a))
                numbers.push_back(symmetry && symmetry->IsAvailable() ? symmetry->AtomsOrbitNumber(a) : a);
            std::sort(numbers.begin(), numbers.end());
            return numbers;
        };
        for (const auto& [kind, matches] : group.GetMatches())
            for (const SNQueryMatch& match : matches) {
                vrSet matched = match.atoms;
                if (!match.queryToTargetAtoms.m_map.empty() && match.firstAtom >= 0)
                    matched.SetMem(match.firstAtom);
                bool same = false;
                for (size_t d = 0; d < distinct.size() && !same; ++d) {
                    if (distinct[d] == matched) {
                        same = true;
                    } else if ((distinct[d] & matched).Count() >= 2) {
                        if (orbits[d].empty())
                            orbits[d] = orbitsOf(distinct[d]);
                        same = orbits[d] == orbitsOf(matched);
                    }
                }
                if (!same) {
                    distinct.push_back(matched);
                    orbits.emplace_back();
                }
            }
        if (distinct.size() >= 2) {
            parents.emplace_back(vrSet(), static_cast<int>(k));
            return;
        }
        for (const vrSet& matched : distinct) {
            vrSet inMolecule;
            for (int a = matched.NextMem(-1); a >= 0; a = matched.NextMem(a))
                inMolecule.SetMem(toMolecule.at(static_cast<size_t>(a)));
            vrSet covered;
            const vrSet sssr = info->RingsOfType(vrRingInfo::kSSSR);
            for (int r = sssr.NextMem(-1); r >= 0; r = sssr.NextMem(r)) {
                const vrRingInfo::vrRing& ring = info->GetRing(r);
                if (ring.Size() > 3 && (ring.atoms & inMolecule) == ring.atoms)
                    covered.SetMem(r);
            }
            if (!covered.IsEmpty()) {
                parents.emplace_back(covered, static_cast<int>(k));
                return;
            }
        }
    }
}

namespace {

// The index of the built-in fusion parent whose structure the rings form, -1 for none: the
// rings match when the parent's match covers them all and no second match, unrelated to the
// first by symmetry, makes the choice unclear.
int MatchedParentIndex(const vrMolecule& mol, const vrSet& rings)
{
    std::vector<std::pair<vrSet, int>> parents;
    SNParentHydrideFusedRing::GetParentRingSet(mol, rings, parents);
    if (parents.size() != 1 || (parents.front().first & rings) != rings)
        return -1;
    return parents.front().second;
}

using LocantList = std::vector<SNLocant>;
using LocantPair = SNFusionLocantPair;  // the attached side first, the lower side second

// One attached component of a solution with its descriptor pairs (several for a component fused
// to several base components).
using Entry = FUSIONLOCANTS;

// A complete assignment of components to orders with the numbering of each component.
// 1 when a is the senior base component, -1 when b is, 0 when neither.
int Senior(const Component* a, const Component* b)
{
    const int r = Component::CompareAsParent(a, b);
    return r == 1 ? 1 : r == 0 ? -1 : 0;
}

// One complete solution: the components order by order with the numbering of each, and the
// descriptors they cite.
struct BEST_FUSION_LOCANTS {
    // One list per order: the base components' entries (without locants) at 0, then the
    // attached components' entries in citation order.
    std::vector<std::vector<FUSIONLOCANTS>> levels;
    std::map<const Component*, int> componentOrders;
    std::map<const Component*, const Component*> attachmentMaps;  // component -> the one below it
    // The components order by order as the search placed them, the bases first.
    std::vector<std::vector<const Component*>> components;
    std::map<const Component*, int> numbering;  // index into the component's numberings
    // Each group of identical attached components cited with one multiplied prefix: its first
    // member with the others.
    std::map<const Component*, std::vector<const Component*>> identicalComponents;
    std::string name;

    // Whether this solution gives the preferred name: the senior base, then fewer orders and more
    // components at an order, then senior attached components order by order, then their fusion
    // locants.
    bool operator<(const BEST_FUSION_LOCANTS& other) const;
};

std::string ConstructName(const BEST_FUSION_LOCANTS& best);

std::string LocantText(const SNLocant& locant, int extraPrimes)
{
    return locant.Get() + std::string(static_cast<size_t>(extraPrimes), '\'');
}

LocantList Sorted(LocantList list)
{
    std::sort(list.begin(), list.end(), SNFusionLocantLess);
    return list;
}

// The descriptor text of one component without brackets: "3,2-<i>b</i>", "1',2':1,2",
// "1,2-<i>b</i>:4,5-<i>b'</i>".
std::string GenerateTextForLocants(const Entry& entry, int primeOffset)
{
    std::string text;
    if (entry.attachmentOrder == 1) {
        for (size_t i = 0; i < entry.locants.size(); ++i) {
            const LocantPair& pair = entry.locants[i];
            if (i > 0 && (!pair.second.empty() || !pair.first.empty()))
                text += ":";
            std::string numbers;
            for (const SNLocant& locant : pair.first)
                numbers += (numbers.empty() ? "" : ",") + LocantText(locant, primeOffset);
            if (!pair.first.empty() && !pair.second.empty())
                numbers += "-";
            text += numbers;
            std::string letters;
            for (const SNLocant& locant : pair.second)
                letters += LocantText(locant, 0);
            if (!letters.empty())
                text += "<i>" + letters + "</i>";
        }
        return text;
    }
    const LocantPair& pair = entry.locants.front();
    std::string numbers;
    for (const SNLocant& locant : pair.first)
        numbers += (numbers.empty() ? "" : ",") + LocantText(locant, entry.attachmentOrder + primeOffset - 1);
    if (!numbers.empty())
        numbers += ":";
    std::string lower;
    for (const SNLocant& locant : pair.second)
        lower += (lower.empty() ? "" : ",") + LocantText(locant, std::max(0, entry.attachmentOrder - 2));
    return numbers + lower;
}

// Whether a multiplied component name needs enclosing marks ("bis([1,3]oxazolo)",
// "bis(selenophene)").
bool NeedsEnclosing(const Component& c, const std::string& text)
{
    if (c.hantzschWidman || (!text.empty() && (text[0] == '[' || std::isdigit(static_cast<unsigned char>(text[0])))))
        return true;
    if (c.rings.Count() > 1 && text.rfind("benzo", 0) == 0)
        return true;
    if (text == "thiophene" || text == "thieno")
        return false;
    for (const char* start : {"oxa", "thia", "selen", "tellur", "aza", "phospha", "arsa", "stiba", "sila", "germa",
                              "stanna", "plumba", "bora"})
        if (text.rfind(start, 0) == 0)
            return true;
    return false;
}

std::string Multiplied(const Component& c, const std::string& text, int count)
{
    if (count == 1)
        return text;
    if (NeedsEnclosing(c, text))
        return GetKisMultiplicityPrefix(count) + "(" + text + ")";
    return GetMultiplicityPrefix(count, false) + text;
}

// The benzo name of a benzene ring fused to one heteromonocycle, its heteroatom locants in
// front ("1,3-benzodioxole", "3,1-benzoxazine"): the heteroring numbered from an atom next to
// the fusion atoms, heteroatoms low, the senior ones cited first.
std::string BenzoName(const vrMolecule& mol, const Ring& hetero, const vrSet& junction)
{
    const int n = static_cast<int>(hetero.cycle.size());
    int start = -1;
    for (int a = hetero.atoms.NextMem(-1); a >= 0 && start < 0; a = hetero.atoms.NextMem(a))
        if (!junction.IsMem(a) && (vrAlpha_AA(mol, a) & junction).Count() > 0)
            start = a;
    if (start < 0)
        ThrowSNUnsupported(kTooComplex);
    std::vector<int> order = {start};
    for (;;) {
        const vrSet next = vrAlpha_AA(mol, order.back()) & hetero.atoms;
        int step = -1;
        for (int a = next.NextMem(-1); a >= 0 && step < 0; a = next.NextMem(a))
            if (std::find(order.begin(), order.end(), a) == order.end() && !(order.size() == 1 && junction.IsMem(a)))
                step = a;
        if (step < 0)
            break;
        order.push_back(step);
    }
    if (static_cast<int>(order.size()) != n)
        ThrowSNUnsupported(kTooComplex);
    std::map<int, std::pair<std::vector<int>, std::vector<int>>> groups;  // seniority -> forward, backward
    std::vector<int> forward, backward;
    for (int j = 1; j <= n; ++j) {
        const int atom = order[static_cast<size_t>(j - 1)];
        if (Element(mol, atom) == 6)
            continue;
        int back = n - 1 - j;
        if (back <= 0)
            back += n;
        forward.push_back(j);
        backward.push_back(back);
        auto& group = groups[GetHeterocycleHeteroatomSeniority(Element(mol, atom))];
        group.first.push_back(j);
        group.second.push_back(back);
    }
    std::sort(forward.begin(), forward.end());
    std::sort(backward.begin(), backward.end());
    int direction = forward < backward ? 1 : backward < forward ? -1 : 0;
    for (auto& [seniority, group] : groups) {
        std::sort(group.first.begin(), group.first.end());
        std::sort(group.second.begin(), group.second.end());
        if (direction == 0 && group.first != group.second)
            direction = group.first < group.second ? 1 : -1;
    }
    std::string locants;
    for (const auto& [seniority, group] : groups)
        for (int locant : direction >= 0 ? group.first : group.second)
            locants += (locants.empty() ? "" : ",") + std::to_string(locant);
    bool generated = false;
    std::string locantText;
    std::string base = MonocycleName(mol, order, generated, locantText);
    if (base[0] == '[')
        base.erase(0, base.find(']') + 1);
    if (base == "isothiazole")
        base = "thiazole";
    if (base == "isoxazole")
        base = "oxazole";
    return locants + "-" + (IsVowel(base[0]) ? "benz" : "benzo") + base;
}

// Whether two rings are a benzene ring and a heteroring of five or more atoms; the heteroring
// first.
bool BenzoPair(const vrMolecule& mol, const Ring& x, const Ring& y, const Ring*& hetero)
{
    auto carbocyclic = [&](const Ring& r) {
        for (int a : r.cycle)
            if (Element(mol, a) != 6)
                return false;
        return true;
    };
    hetero = nullptr;
    if (x.cycle.size() == 6 && carbocyclic(x) && y.cycle.size() > 4 && !carbocyclic(y))
        hetero = &y;
    else if (y.cycle.size() == 6 && carbocyclic(y) && x.cycle.size() > 4 && !carbocyclic(x))
        hetero = &x;
    return hetero != nullptr;
}

class FusionSearch {
public:
    FusionSearch(const vrMolecule& mol, const std::vector<Ring>& rings, std::vector<Component>& components)
        : mol(mol)
        , rings(rings)
        , components(components)
    {
        for (size_t place = 0; place < rings.size(); ++place) {
            allBonds += rings[place].bonds;
            placeOf[rings[place].index] = place;
        }
    }

    // The best solution over every layout the search tries; false when none covers the system.
    // Every solution the search finds over the layouts it tries (at most one per assignment of
    // components to orders); false when none covers the system.
    bool FindBestFusionLocants(std::vector<BEST_FUSION_LOCANTS>& out);
    void Search(const std::vector<const Component*>& candidates);
    std::vector<const Component*> ReplaceBenzoringsWithBenzohets(const std::vector<const Component*>& list,
                                                                 const Component* h) const;

private:
    const vrMolecule& mol;
    const std::vector<Ring>& rings;
    std::vector<Component>& components;  // the candidates the search prepares as it places them
    vrSet allBonds;
    std::map<int, size_t> placeOf;  // ring perception index -> place in rings
    std::vector<BEST_FUSION_LOCANTS> results;
    long long work = 0;

    bool Fused(const Component* a, const Component* b) const { return (a->bonds & b->bonds).Count() > 0; }
    // Prepares the candidate as fused to the parent (to several, given their atoms).
    void Attach(const Component* c, const Component* parent, const vrSet& parentAtoms = vrSet())
    {
        components[static_cast<size_t>(c - components.data())].InitializeAsAttachedTo(*parent, parentAtoms);
    }
    void AsParent(const Component* c) { components[static_cast<size_t>(c - components.data())].InitializeAsParent(); }
    vrSet AdjacentRings(const vrSet& of) const;
    bool Covers(const std::vector<std::vector<const Component*>>& levels) const;
    void FindAllAttachedComponents(int order, std::vector<std::vector<const Component*>>& levels,
                                   const std::vector<const Component*>& candidates);
    int FindSameOrderCompCombinations(const std::vector<const Component*>& candidates, const vrSet& targets,
                                      const std::vector<std::vector<const Component*>>& levels,
                                      std::vector<std::vector<const Component*>>& found) const;
    void BuildAllLocantsCombinations(const std::vector<std::vector<const Component*>>& levels);
    bool FindFusionLocants(const Component& a, const ComponentNumbering& na, const Component& b,
                           const ComponentNumbering& nb, int order, bool multiParent, bool citesNoNumbers,
                           int basePlace, LocantPair& pair) const;
    bool LocantsOfCombination(BEST_FUSION_LOCANTS& s) const;
    void CiteAttachedComponents(BEST_FUSION_LOCANTS& s) const;
    // The candidate itself, whose scratch fields the naming of one combination sets.
    Component& Scratch(const Component* c) const { return components[static_cast<size_t>(c - components.data())]; }
};

vrSet FusionSearch::AdjacentRings(const vrSet& of) const
{
    vrSet out;
    for (int r = of.NextMem(-1); r >= 0; r = of.NextMem(r)) {
        const Ring& ring = rings[placeOf.at(r)];
        for (const Ring& other : rings)
            if (other.index != r && (other.bonds & ring.bonds).Count() > 0)
                out.SetMem(other.index);
    }
    return out - of;
}

bool FusionSearch::Covers(const std::vector<std::vector<const Component*>>& levels) const
{
    vrSet covered;
    for (const auto& level : levels)
        for (const Component* c : level)
            covered += c->rings;
    return covered.Count() == static_cast<int>(rings.size());
}

// Order by order: the rings next to the last order are covered by components fused to exactly
// one component of that order; only the most senior coverings are followed.
void FusionSearch::FindAllAttachedComponents(int order, std::vector<std::vector<const Component*>>& levels,
                                             const std::vector<const Component*>& candidates)
{
    if (++work > 200000)
        ThrowSNException(1240);
    vrSet lastRings, lastBonds, earlierRings, earlierBonds;
    for (size_t k = 0; k < levels.size(); ++k)
        for (const Component* c : levels[k]) {
            if (static_cast<int>(k) == order - 1) {
                lastRings += c->rings;
                lastBonds += c->bonds;
            } else {
                earlierRings += c->rings;
                earlierBonds += c->bonds;
            }
        }
    std::vector<const Component*> fused, later;
    for (const Component* c : candidates) {
        if (c->rings.Intersects(lastRings) || c->rings.Intersects(earlierRings) || c->bonds.Intersects(earlierBonds))
            continue;
        if (!c->bonds.Intersects(lastBonds)) {
            later.push_back(c);
            continue;
        }
        int partners = 0;
        const Component* partner = nullptr;
        for (const Component* l : levels[static_cast<size_t>(order - 1)])
            if (Fused(c, l)) {
                ++partners;
                partner = l;
            }
        // A component fused to two of the last order would need a multi-parent descriptor.
        if (partners > 1)
            return;
        Attach(c, partner);
        fused.push_back(c);
    }
    if (fused.empty()) {
        if (Covers(levels))
            BuildAllLocantsCombinations(levels);
        return;
    }
    const vrSet targets = AdjacentRings(lastRings) - earlierRings;
    std::vector<std::vector<const Component*>> found;
    FindSameOrderCompCombinations(fused, targets, levels, found);
    // Two components of one order must not be fused to each other, through the target rings or
    // directly.
    std::erase_if(found, [&](const std::vector<const Component*>& combination) {
        for (const Component* c : combination)
            if (((AdjacentRings(c->rings) & targets) - c->rings).Count() != 0)
                return true;
        for (size_t i = 0; i < combination.size(); ++i)
            for (size_t j = i + 1; j < combination.size(); ++j)
                if (Fused(combination[i], combination[j]))
                    return true;
        return false;
    });
    // Only the run of coverings equal to the most senior.
    const ComponentVector_Equal equal;
    for (size_t i = 0; i < found.size(); ++i) {
        if (i > 0 && !equal(found.front(), found[i]))
            break;
        levels.push_back(found[i]);
        FindAllAttachedComponents(order + 1, levels, later);
        levels.pop_back();
    }
}

// Every covering of the target rings by candidates sharing no ring, each most senior component
// first, the most senior covering first.
int FusionSearch::FindSameOrderCompCombinations(const std::vector<const Component*>& candidates, const vrSet& targets,
                                                const std::vector<std::vector<const Component*>>&,
                                                std::vector<std::vector<const Component*>>& found) const
{
    std::map<int, std::vector<const Component*>> under;
    for (const Component* c : candidates)
        if (c->rings.Intersects(targets))
            for (int t = targets.NextMem(-1); t >= 0; t = targets.NextMem(t))
                if (c->rings.IsMem(t))
                    under[t].push_back(c);
    auto coversAll = [&](const vrSet& rings) { return (targets - rings).IsEmpty(); };
    std::vector<std::pair<std::vector<const Component*>, vrSet>> current;
    for (int t = targets.NextMem(-1); t >= 0; t = targets.NextMem(t)) {
        const std::vector<const Component*>& here = under[t];
        if (current.empty()) {
            for (const Component* c : here) {
                current.push_back({{c}, c->rings});
                if (coversAll(c->rings))
                    found.push_back({c});
            }
            continue;
        }
        std::vector<std::pair<std::vector<const Component*>, vrSet>> next;
        for (const auto& [combination, used] : current) {
            bool extended = false;
            for (const Component* c : here) {
                if (c->rings.Intersects(used))
                    continue;
                extended = true;
                auto grown = combination;
                grown.push_back(c);
                const vrSet rings = used + c->rings;
                if (coversAll(rings)) {
                    auto sorted = grown;
                    std::stable_sort(sorted.begin(), sorted.end(), Component_Sort());
                    if (std::find(found.begin(), found.end(), sorted) == found.end())
                        found.push_back(std::move(sorted));
                }
                next.emplace_back(std::move(grown), rings);
            }
            if (!extended)
                next.emplace_back(combination, used);
        }
        current = std::move(next);
        if (current.size() > 5000)
            ThrowSNException(1240);
    }
    std::stable_sort(found.begin(), found.end(), ComponentVector_Sort());
    return 0;
}

// The locants of the fusion of the attached component b to the lower component a under their
// numberings (the letters primed for the basePlace-th of several bases); false when the fusion
// bonds are not where a descriptor can cite them.
bool FusionSearch::FindFusionLocants(const Component& a, const ComponentNumbering& na, const Component& b,
                                     const ComponentNumbering& nb, int order, bool multiParent, bool citesNoNumbers,
                                     int basePlace, LocantPair& pair) const
{
    const vrSet shared = a.bonds & b.bonds;
    // The fusion atoms along the shared bonds, which must form one path.
    std::vector<int> path;
    if (order == 1) {
        // The path runs in the direction of the base's lettering.
        const int n = static_cast<int>(na.periphery.size());
        const int k = shared.Count();
        int start = -1;
        for (int i = 0; i < n && start < 0; ++i) {
            bool all = true;
            for (int j = 0; j < k && all; ++j) {
                const int bond = SNFindBond(mol, na.periphery[static_cast<size_t>((i + j) % n)],
                                            na.periphery[static_cast<size_t>((i + j + 1) % n)]);
                all = bond >= 0 && shared.IsMem(bond);
            }
            if (all)
                start = i;
        }
        if (start < 0)
            return false;
        for (int j = 0; j <= k; ++j)
            path.push_back(na.periphery[static_cast<size_t>((start + j) % n)]);
        // A lone carbocycle fused to nothing but this component cites no letter.
        bool alone = a.isCarbocyclicMonocycle && a.rings.Count() == 1 && !multiParent;
        for (const Component& c : components)
            if (c.rings.Count() == 1 && !c.rings.Intersects(a.rings) && !c.rings.Intersects(b.rings) && Fused(&c, &a))
                alone = false;
        for (int j = 0; j < k && !alone; ++j) {
            pair.second.push_back(SNFusionLetterLocant((start + j) % n, basePlace));
        }
    } else {
        // From the end with the lower locant of the lower component.
        std::vector<int> ends;
        vrSet pathAtoms;
        for (int bond = shared.NextMem(-1); bond >= 0; bond = shared.NextMem(bond))
            for (int x : {mol.GetBond(bond)->GetAtom1(), mol.GetBond(bond)->GetAtom2()})
                pathAtoms.SetMem(x);
        for (int x = pathAtoms.NextMem(-1); x >= 0; x = pathAtoms.NextMem(x)) {
            int on = 0;
            for (int bond = shared.NextMem(-1); bond >= 0; bond = shared.NextMem(bond))
                on += mol.GetBond(bond)->GetAtom1() == x || mol.GetBond(bond)->GetAtom2() == x ? 1 : 0;
            if (on == 1)
                ends.push_back(x);
        }
        if (ends.size() != 2)
            return false;
        int x = na.locants.at(ends[1]) < na.locants.at(ends[0]) ? ends[1] : ends[0];
        for (int previous = -1; x >= 0;) {
            path.push_back(x);
            int next = -1;
            const vrSet around = vrAlpha_AA(mol, x) & pathAtoms;
            for (int y = around.NextMem(-1); y >= 0; y = around.NextMem(y))
                if (y != previous && shared.IsMem(SNFindBond(mol, x, y)) &&
                    std::find(path.begin(), path.end(), y) == path.end())
                    next = y;
            previous = x;
            x = next;
        }
        if (static_cast<int>(path.size()) != shared.Count() + 1)
            return false;
        for (size_t j = 0; j < path.size(); ++j) {
            const SNLocant& locant = na.locants.at(path[j]);
            if (locant.IsNumeric() || j == 0 || j + 1 == path.size()) {
                pair.second.push_back(locant);
            }
        }
    }
    // Along a path of several bonds only the ends and numeric locants are cited.
    if (!citesNoNumbers)
        for (size_t j = 0; j < path.size(); ++j) {
            const SNLocant& locant = nb.locants.at(path[j]);
            if (locant.IsNumeric() || j == 0 || j + 1 == path.size()) {
                pair.first.push_back(locant);
            }
        }
    return true;
}

// The attached components' levels, the base's (level 0) left out. A span, not a ranges adaptor:
// clang with this standard library rejects views over these vectors.
template <class Levels>
auto AttachedLevels(Levels& levels)
{
    return std::span(levels.data() + (levels.empty() ? 0 : 1), levels.empty() ? 0 : levels.size() - 1);
}

// Fills the descriptor pairs of every attached component for the numbering the solution holds;
// false when a fusion bond is not where a descriptor can cite it.
bool FusionSearch::LocantsOfCombination(BEST_FUSION_LOCANTS& s) const
{
    // Alike components fused to one lower component on bonds that meet at an atom, and not to
    // each other, would be cited by one multiplied prefix on two letters that share that atom
    // (benzo rings on bonds b and c of one furan are no "dibenzo[b,c]furan").
    for (size_t order = 1; order < s.components.size(); ++order)
        for (const Component* x : s.components[order])
            for (const Component* y : s.components[order])
                if (x < y && x->prefixName == y->prefixName && s.attachmentMaps.at(x) == s.attachmentMaps.at(y) &&
                    x->atoms.Intersects(y->atoms) && !Fused(x, y))
                    return false;
    const bool multiParent = s.components.front().size() > 1;
    const int levelCount = static_cast<int>(s.components.size());
    // The candidates' scratch fields hold this combination only, whatever way this ends.
    struct Cleared {
        const FusionSearch& search;
        const BEST_FUSION_LOCANTS& s;
        ~Cleared()
        {
            for (const auto& level : s.components)
                for (const Component* c : level) {
                    Component& m = search.Scratch(c);
                    m.fusionLocants.clear();
                    m.fusionDescriptors.clear();
                    m.citedPrefix.clear();
                    m.multiplicity = 1;
                }
        }
    } cleared{*this, s};
    for (int order = 1; order < levelCount; ++order) {
        for (const Component* b : s.components[static_cast<size_t>(order)]) {
            std::vector<SNFusionLocantPair>& pairs = Scratch(b).fusionLocants;
            pairs.clear();
            const ComponentNumbering& nb = b->numberings[static_cast<size_t>(s.numbering.at(b))];
            // A component touching the rest only where it is fused below is terminal.
            bool terminal = true;
            for (const auto& level : s.components)
                for (const Component* c : level)
                    if (c != b && c != s.attachmentMaps.at(b) && Fused(b, c) && !(order == 1 && multiParent))
                        terminal = false;
            const bool highest = order == levelCount - 1;
            // The numbers of a terminal benzo or annulene ring are never cited.
            const bool citesNoNumbers = b->isCarbocyclicMonocycle && b->rings.Count() == 1 &&
                !(order == 1 && multiParent) && (highest || terminal);
            std::vector<const Component*> lowers;
            if (order == 1 && multiParent)
                lowers = s.components.front();
            else
                lowers = {s.attachmentMaps.at(b)};
            for (size_t li = 0; li < lowers.size(); ++li) {
                const Component* a = lowers[li];
                const ComponentNumbering& na = a->numberings[static_cast<size_t>(s.numbering.at(a))];
                LocantPair pair;
                if (!FindFusionLocants(*a, na, *b, nb, order, multiParent, citesNoNumbers, static_cast<int>(li), pair))
                    return false;
                pairs.push_back(std::move(pair));
            }
            // Against several bases the pairs stand in order of their numbers; the letters of
            // the second and later bases are primed in that order.
            if (pairs.size() > 1) {
                std::stable_sort(pairs.begin(), pairs.end(), SORT_LOCANTS_FOR_MULTIPARENT());
                for (size_t i = 0; i < pairs.size(); ++i)
                    for (SNLocant& l : pairs[i].second)
                        l = SNFusionLetterLocant(LetterPlace(l).first, static_cast<int>(i));
            }
        }
    }
    CiteAttachedComponents(s);
    s.name = ConstructName(s);
    return true;
}

// From the highest order down, the components attached to each lower component are grouped
// where identical and put in citation order; each one's descriptor, after those of the
// components attached to it, is gathered into the lower component, and its prefix text into
// the lower component's citation text. The base's gathered list is the citation order of the
// whole name, which the solution's levels keep order by order.
void FusionSearch::CiteAttachedComponents(BEST_FUSION_LOCANTS& s) const
{
    const size_t levelCount = s.components.size();
    const size_t last = levelCount - 1;
    std::set<const Component*> carrying;
    for (const auto& [attached, lower] : s.attachmentMaps)
        carrying.insert(lower);
    s.identicalComponents.clear();
    for (size_t k = last; k >= 1; --k)
        for (const Component* lower : s.components[k - 1]) {
            std::vector<const Component*> attached;
            for (const Component* g : s.components[k])
                if (s.attachmentMaps.at(g) == lower)
                    attached.push_back(g);
            if (attached.empty())
                continue;
            std::stable_sort(attached.begin(), attached.end(), COMPONENT_CANDIDATE::SORT_FOR_MULTIPLICITY());
            // Runs of one prefix are identical components; one that carries components of its
            // own is cited apart, the others of its run still together.
            for (size_t i = 0; i < attached.size();) {
                size_t end = i + 1;
                while (end < attached.size() && attached[end]->prefixName == attached[i]->prefixName)
                    ++end;
                std::vector<const Component*> group;
                for (size_t j = i; j < end; ++j)
                    if (k == last || !carrying.count(attached[j]))
                        group.push_back(attached[j]);
                if (group.size() > 1) {
                    for (const Component* g : group)
                        Scratch(g).multiplicity = static_cast<int>(group.size());
                    s.identicalComponents[group.front()].assign(group.begin() + 1, group.end());
                }
                i = end;
            }
            std::stable_sort(attached.begin(), attached.end(), COMPONENT_CANDIDATE::SORT_FOR_NAMING());
            Component& collector = Scratch(lower);
            const bool lowerIsBase = k == 1;
            for (const Component* g : attached) {
                Component& m = Scratch(g);
                collector.fusionDescriptors.splice(collector.fusionDescriptors.end(), m.fusionDescriptors);
                Entry& own = collector.fusionDescriptors.emplace_back(m.fusionLocants, g);
                own.attachedTo = lower;
                own.attachmentOrder = static_cast<int>(k);
                // The base's own citation text is never read.
                if (!lowerIsBase) {
                    collector.citedPrefix += m.citedPrefix.empty() ? m.prefixName : m.citedPrefix;
                    if (!m.fusionLocants.empty()) {
                        const LocantPair& pair = m.fusionLocants.front();
                        std::string descriptor;
                        for (const SNLocant& l : pair.first)
                            descriptor += (descriptor.empty() ? "" : ",") + LocantText(l, static_cast<int>(k) - 1);
                        if (!pair.first.empty())
                            descriptor += ":";
                        for (size_t j = 0; j < pair.second.size(); ++j)
                            descriptor += (j ? "," : "") + LocantText(pair.second[j], static_cast<int>(k) - 2);
                        collector.citedPrefix += "[" + descriptor + "]";
                    }
                }
                m.citedPrefix.clear();
            }
            if (!lowerIsBase)
                collector.citedPrefix += lower->prefixName;
        }
    // The base's list, in citation order, filed order by order.
    s.levels.assign(levelCount, {});
    for (const Component* base : s.components.front())
        s.levels.front().emplace_back(std::vector<SNFusionLocantPair>(), base);
    for (Entry& entry : Scratch(s.components.front().front()).fusionDescriptors)
        s.levels[static_cast<size_t>(entry.attachmentOrder)].push_back(std::move(entry));
}

// The preferred of two solutions: the senior base, then fewer orders and more components at an
// order, then senior attached components order by order, then their fusion locants.
bool BEST_FUSION_LOCANTS::operator<(const BEST_FUSION_LOCANTS& b) const
{
    const BEST_FUSION_LOCANTS& a = *this;
    const Component* baseA = a.components.front().front();
    const Component* baseB = b.components.front().front();
    // A senior two-ring base holding the other's five-membered base (a benzofuran against a
    // furan) is not preferred outright; of several identical bases any one counts.
    auto holds = [](const Component* two, const BEST_FUSION_LOCANTS& other) {
        for (const Component* five : other.components.front())
            if (two->rings.Count() == 2 && !(five->isCarbocyclicMonocycle && five->rings.Count() == 1) &&
                five->atoms.Count() == 5 && (two->rings & five->rings) == five->rings)
                return true;
        return false;
    };
    const int r = baseA == baseB ? 0 : Senior(baseA, baseB);
    bool containFlag = false;
    if (r > 0) {
        if (!holds(baseA, b))
            return true;
        containFlag = true;
    } else if (r < 0 && !holds(baseB, a)) {
        return false;
    }
    if (baseA != baseB) {
        const size_t na = a.components.size(), nb = b.components.size();
        if (na == 2 && nb > 2)
            return true;
        if (na > 2 && nb == 2)
            return false;
        auto hasRings = [](const std::vector<const Component*>& level, const vrSet& want) {
            for (const Component* c : level)
                if (c->rings == want)
                    return true;
            return false;
        };
        const vrSet leftoverBA = baseB->rings - baseA->rings, leftoverAB = baseA->rings - baseB->rings;
        bool leftoverMatched = false;
        for (size_t i = 0; i < std::min(na, nb); ++i) {
            const size_t ca = a.components[i].size(), cb = b.components[i].size();
            if (ca > cb) {
                if (r >= 0)
                    return true;
                if (ca - cb == 1) {
                    if (hasRings(a.components[i], leftoverBA))
                        leftoverMatched = true;
                    else if (!leftoverMatched)
                        return true;
                }
            } else if (ca < cb) {
                if (!containFlag)
                    return false;
                if (cb - ca == 1) {
                    if (hasRings(b.components[i], leftoverAB))
                        leftoverMatched = true;
                    else if (!leftoverMatched)
                        return false;
                }
            }
        }
        if (na != nb)
            return na < nb;
        // Larger groups of identical attached components first.
        auto groups = [](const BEST_FUSION_LOCANTS& s) {
            std::vector<size_t> sizes;
            for (const auto& level : AttachedLevels(s.levels)) {
                std::map<std::pair<const Component*, std::string>, size_t> count;
                for (const Entry& e : level)
                    ++count[{e.attachedTo, e.component->prefixName}];
                for (const auto& [key, n] : count)
                    if (n > 1)
                        sizes.push_back(n);
            }
            std::sort(sizes.rbegin(), sizes.rend());
            return sizes;
        };
        const auto ga = groups(a), gb = groups(b);
        if (ga != gb)
            return gb < ga;
        if (leftoverMatched)
            return containFlag;
    }
    for (size_t o = 1; o < std::min(a.levels.size(), b.levels.size()); ++o) {
        auto sa = a.components[o], sb = b.components[o];
        std::stable_sort(sa.begin(), sa.end(), Component_Sort());
        std::stable_sort(sb.begin(), sb.end(), Component_Sort());
        for (size_t k = 0; k < std::min(sa.size(), sb.size()); ++k)
            if (const int r = Component::CompareAsParent(sa[k], sb[k]); r != 2)
                return r == 1;
        if (sa.size() != sb.size())
            return sa.size() > sb.size();
        const auto& ea = a.levels[o];
        const auto& eb = b.levels[o];
        // The locants of the lower components at this order as low as possible together, before
        // the citation order gives the lowest to the prefix cited first: benzo[4,5]thieno[2,3-d]
        // furo[2,3-b]pyridine, not benzo[4,5]thieno[3,2-c]furo[3,2-e]pyridine.
        auto lowerSides = [](const std::vector<Entry>& entries) {
            LocantList all;
            for (const Entry& e : entries)
                for (const LocantPair& p : e.locants)
                    all.insert(all.end(), p.second.begin(), p.second.end());
            return Sorted(std::move(all));
        };
        if (const LocantList la = lowerSides(ea), lb = lowerSides(eb); la != lb)
            return SNFusionLocantListLess(la, lb);
        for (size_t k = 0; k < std::min(ea.size(), eb.size()); ++k) {
            LocantList a1, a2, b1, b2;
            for (const LocantPair& p : ea[k].locants) {
                a1.insert(a1.end(), p.second.begin(), p.second.end());
                a2.insert(a2.end(), p.first.begin(), p.first.end());
            }
            for (const LocantPair& p : eb[k].locants) {
                b1.insert(b1.end(), p.second.begin(), p.second.end());
                b2.insert(b2.end(), p.first.begin(), p.first.end());
            }
            if (a2.empty() != b2.empty())
                return a2.empty();
            if (Sorted(a1) != Sorted(b1))
                return SNFusionLocantListLess(Sorted(a1), Sorted(b1));
            if (a1 != b1)
                return SNFusionLocantListLess(a1, b1);
            if (Sorted(a2) != Sorted(b2))
                return SNFusionLocantListLess(Sorted(a2), Sorted(b2));
            if (a2 != b2)
                return SNFusionLocantListLess(a2, b2);
        }
    }
    if (a.levels.size() != b.levels.size())
        return a.levels.size() < b.levels.size();
    return a.name < b.name;
}

// The prefixes in their citation order, each after the prefixes attached to it; a group of
// identical components is cited once with a multiplier and the descriptors of all its members.
std::string ConstructName(const BEST_FUSION_LOCANTS& s)
{
    std::map<const Component*, std::vector<const Entry*>> attachedTo;
    for (const auto& level : AttachedLevels(s.levels))
        for (const Entry& e : level)
            attachedTo[e.attachedTo].push_back(&e);
    std::map<const Component*, const Component*> groupOf;
    for (const auto& [head, others] : s.identicalComponents) {
        groupOf[head] = head;
        for (const Component* c : others)
            groupOf[c] = head;
    }
    std::function<std::string(const Component*)> subtree = [&](const Component* lower) {
        auto found = attachedTo.find(lower);
        if (found == attachedTo.end())
            return std::string();
        const std::vector<const Entry*>& entries = found->second;
        std::string text;
        std::set<const Component*> cited;  // the groups cited so far
        for (const Entry* e : entries) {
            // A group stands where its first member does, its members in citation order.
            std::vector<const Entry*> members = {e};
            if (const auto group = groupOf.find(e->component); group != groupOf.end()) {
                if (!cited.insert(group->second).second)
                    continue;
                members.clear();
                for (const Entry* other : entries)
                    if (const auto in = groupOf.find(other->component);
                        in != groupOf.end() && in->second == group->second)
                        members.push_back(other);
            }
            const Entry& head = *members.front();
            std::string descriptor = GenerateTextForLocants(head, 0);
            const LocantPair& first = head.locants.front();
            const bool both = !first.second.empty() && !first.first.empty();
            const std::string separator =
                both ? (head.attachmentOrder == 1 ? ":" : ";") : (head.attachmentOrder == 1 ? "," : ":");
            for (size_t i = 1; i < members.size(); ++i)
                descriptor += separator + GenerateTextForLocants(*members[i], static_cast<int>(i));
            text += subtree(head.component) +
                Multiplied(*head.component, head.component->prefixName, static_cast<int>(members.size()));
            if (!descriptor.empty())
                text += "[" + descriptor + "]";
        }
        return text;
    };
    const auto& bases = s.components.front();
    if (bases.size() == 1)
        return subtree(bases.front()) + bases.front()->componentName;
    // Several identical base components share the first-order component between them.
    return subtree(bases.front()) +
        Multiplied(*bases.front(), bases.front()->componentName, static_cast<int>(bases.size()));
}

void FusionSearch::BuildAllLocantsCombinations(const std::vector<std::vector<const Component*>>& levels)
{
    BEST_FUSION_LOCANTS s;
    s.components = levels;
    const bool multiParent = levels.front().size() > 1;
    for (size_t k = 0; k < levels.size(); ++k)
        for (const Component* c : levels[k])
            s.componentOrders[c] = static_cast<int>(k);
    for (size_t k = 1; k < levels.size(); ++k)
        for (const Component* c : levels[k])
            for (const Component* l : levels[k - 1])
                if (Fused(c, l) && !s.attachmentMaps.count(c))
                    s.attachmentMaps[c] = l;
    // Every combination of the components' numberings; a terminal carbocycle cites none of its
    // numbers, so one numbering of it serves.
    std::vector<const Component*> all;
    for (const auto& level : levels)
        for (const Component* c : level)
            all.push_back(c);
    std::vector<size_t> choices;
    for (size_t i = 0; i < all.size(); ++i) {
        const Component* c = all[i];
        bool terminal =
            c->isCarbocyclicMonocycle && c->rings.Count() == 1 && i >= levels.front().size() && !multiParent;
        for (const Component* d : all)
            if (d != c && Fused(c, d) && (!s.attachmentMaps.count(c) || s.attachmentMaps.at(c) != d))
                terminal = false;
        choices.push_back(terminal ? 1 : c->numberings.size());
    }
    std::vector<size_t> index(all.size(), 0);
    bool have = false;
    BEST_FUSION_LOCANTS best;
    for (;;) {
        if (++work > 2000000)
            ThrowSNException(1240);
        for (size_t i = 0; i < all.size(); ++i)
            s.numbering[all[i]] = static_cast<int>(index[i]);
        if (LocantsOfCombination(s) && (!have || s < best)) {
            best = s;
            have = true;
        }
        size_t i = 0;
        while (i < all.size() && ++index[i] == choices[i])
            index[i++] = 0;
        if (i == all.size())
            break;
    }
    if (have)
        results.push_back(std::move(best));
}

void FusionSearch::Search(const std::vector<const Component*>& candidates)
{
    std::vector<const Component*> sorted = candidates;
    std::stable_sort(sorted.begin(), sorted.end(), Component_Sort());
    const int ringCount = static_cast<int>(rings.size());
    const size_t before = results.size();
    for (size_t start = 0; start < sorted.size() && results.size() == before;) {
        size_t end = start + 1;
        while (end < sorted.size() && Component::CompareAsParent(sorted[start], sorted[end]) == 2)
            ++end;
        const std::vector<const Component*> group(sorted.begin() + static_cast<std::ptrdiff_t>(start),
                                                  sorted.begin() + static_cast<std::ptrdiff_t>(end));
        bool separate = group.size() > 1;
        for (size_t i = 0; i < group.size() && separate; ++i)
            for (size_t j = i + 1; j < group.size() && separate; ++j)
                separate = !Fused(group[i], group[j]) && !group[i]->rings.Intersects(group[j]->rings);
        // Identical bases apart from each other, joined by one component fused to all of them.
        if (separate && start == 0) {
            vrSet taken;
            for (const Component* g : group)
                taken += g->rings;
            for (const Component* c : sorted)
                if (!c->rings.Intersects(taken) && (c->rings + taken).Count() == ringCount) {
                    bool all = true;
                    vrSet groupAtoms;
                    for (const Component* g : group) {
                        all = all && Fused(c, g);
                        groupAtoms += g->atoms;
                    }
                    if (all) {
                        for (const Component* g : group)
                            AsParent(g);
                        Attach(c, group.front(), groupAtoms);
                        BuildAllLocantsCombinations({group, {c}});
                    }
                }
        }
        // Identical bases partly fused to each other: the largest sets of them apart from each
        // other, each joined by the one component that holds the other rings, where that
        // component is the most preferred fusion parent of those found.
        bool unfusedPair = false;
        for (size_t i = 0; i < group.size() && !separate; ++i)
            for (size_t j = i + 1; j < group.size(); ++j)
                unfusedPair = unfusedPair || !Fused(group[i], group[j]);
        if (!separate && unfusedPair && start == 0) {
            std::vector<std::vector<const Component*>> sets;
            GetIndependentCombinations(*vrGetRingInfo(mol), group, sets);
            int best = 1000000000;
            std::vector<std::pair<std::vector<const Component*>, const Component*>> recorded;
            for (const std::vector<const Component*>& set : sets) {
                if (set.size() < 2)
                    continue;
                vrSet taken, setAtoms;
                for (const Component* g : set) {
                    taken += g->rings;
                    setAtoms += g->atoms;
                }
                const auto joining = std::find_if(sorted.begin(), sorted.end(), [&](const Component* c) {
                    return std::find(group.begin(), group.end(), c) == group.end() && !c->rings.Intersects(taken) &&
                        (c->rings + taken).Count() == ringCount;
                });
                if (joining == sorted.end() || (*joining)->parentQueryIndex > best)
                    continue;
                bool all = true;
                for (const Component* g : set)
                    all = all && Fused(*joining, g);
                if (!all)
                    continue;
                best = std::min(best, (*joining)->parentQueryIndex);
                for (const Component* g : set)
                    AsParent(g);
                Attach(*joining, set.front(), setAtoms);
                recorded.emplace_back(set, *joining);
            }
            for (const auto& [set, joining] : recorded)
                if (joining->parentQueryIndex == best)
                    BuildAllLocantsCombinations({set, {joining}});
        }
        if (results.size() == before)
            for (const Component* base : group) {
                std::vector<std::vector<const Component*>> levels = {{base}};
                std::vector<const Component*> others;
                for (const Component* c : sorted)
                    if (c != base)
                        others.push_back(c);
                if (base->rings.Count() == ringCount)
                    continue;
                AsParent(base);
                FindAllAttachedComponents(1, levels, others);
            }
        start = end;
    }
}

// The list with the benzo-heterocycle in place of the polycyclic components it overlaps; empty
// when that cannot cover the system.
std::vector<const Component*> FusionSearch::ReplaceBenzoringsWithBenzohets(const std::vector<const Component*>& list,
                                                                           const Component* h) const
{
    std::vector<const Component*> out;
    if (std::find(list.begin(), list.end(), h) != list.end())
        return out;
    vrSet covered;
    for (const Component* c : list) {
        if (c->rings.Count() > 1 && c->rings.Intersects(h->rings)) {
            if (c->isBenzoHeterocycle)
                return {};
            continue;
        }
        out.push_back(c);
        covered += c->rings;
    }
    out.push_back(h);
    covered += h->rings;
    if (covered.Count() != static_cast<int>(rings.size()))
        out.clear();
    return out;
}

bool FusionSearch::FindBestFusionLocants(std::vector<BEST_FUSION_LOCANTS>& out)
{
    std::vector<const Component*> ordinary, benzoHeterocycles;
    for (const Component& c : components)
        (c.isBenzoHeterocycle ? benzoHeterocycles : ordinary).push_back(&c);
    Search(ordinary);
    // Each benzo-heterocycle is tried in place of the rings it covers, in the solutions found or,
    // without any, in the whole list; all solutions are ranked together.
    const std::vector<BEST_FUSION_LOCANTS> first = results;
    for (const Component* h : benzoHeterocycles) {
        if (first.empty()) {
            const std::vector<const Component*> list = ReplaceBenzoringsWithBenzohets(ordinary, h);
            if (!list.empty())
                Search(list);
            continue;
        }
        for (const BEST_FUSION_LOCANTS& s : first) {
            std::vector<const Component*> used;
            for (const auto& level : s.components)
                used.insert(used.end(), level.begin(), level.end());
            std::vector<const Component*> list = ReplaceBenzoringsWithBenzohets(used, h);
            if (list.empty())
                continue;
            // The other candidates stay available for the rings the benzo-heterocycle leaves.
            for (const Component* c : ordinary)
                if (std::find(list.begin(), list.end(), c) == list.end() &&
                    !(c->rings.Count() > 1 && c->rings.Intersects(h->rings)))
                    list.push_back(c);
            Search(list);
        }
    }
    out = std::move(results);
    results.clear();
    return !out.empty();
}

// The layout and the numberings of a fused system (or of two of its rings): the fixed numbering of
// a ring block that has one, else the peripheral numberings that give the first one's locants.
// Given its ring block, the system keeps every peripheral numbering for its fused parent.
void NumberSystem(const vrMolecule& mol, const vrSet& atoms, SNFusedSystemName& result, int block = -1)
{
    std::vector<std::pair<std::vector<int>, SNLocantMap>> numberings;
    if (block >= 0)
        if (SNLocantMap fixed = SNSpecialNumbering(mol, block, HeteroCount(mol, atoms) > 0); !fixed.empty()) {
            std::vector<std::pair<SNLocant, int>> byLocant;
            for (const auto& [atom, locant] : fixed)
                byLocant.emplace_back(locant, atom);
            std::sort(byLocant.begin(), byLocant.end());
            std::vector<int> sequence;
            for (const auto& [locant, atom] : byLocant)
                sequence.push_back(atom);
            numberings.emplace_back(std::move(sequence), std::move(fixed));
        }
    if (numberings.empty()) {
        numberings = SNPeripheralNumberings(mol, atoms, false);
        if (block >= 0)
            result.peripheral = numberings;
    }
    for (auto& [sequence, map] : numberings) {
        std::vector<SNLocant> locants;
        for (int a : sequence)
            locants.push_back(map.at(a));
        if (result.numberings.empty()) {
            result.layout.peripheral = static_cast<int>(sequence.size());
            result.layout.locants = std::move(locants);
            for (size_t i = 0; i < sequence.size(); ++i) {
                result.layout.elements.push_back(Element(mol, sequence[i]));
                result.layout.degree.push_back((vrAlpha_AA(mol, sequence[i]) & atoms).Count());
                for (size_t j = i + 1; j < sequence.size(); ++j)
                    if (SNFindBond(mol, sequence[i], sequence[j]) >= 0)
                        result.layout.bonds.emplace_back(static_cast<int>(i), static_cast<int>(j));
            }
        } else if (locants != result.layout.locants) {
            continue;
        }
        result.numberings.push_back(std::move(sequence));
    }
}

}  // namespace

void PrefixizeRingNameEnding(std::string& name)
{
    static const std::map<std::string, std::string> fixed = {
        {"pyrimidine", "pyrimido"},     {"imidazole", "imidazo"},     {"pyridine", "pyrido"},
        {"thiophene", "thieno"},        {"anthracene", "anthra"},     {"benzene", "benzo"},
        {"phenanthrene", "phenanthro"}, {"isoquinoline", "isoquino"}, {"quinoline", "quino"},
        {"naphthylene", "naphtho"},
    };
    if (const auto found = fixed.find(name); found != fixed.end()) {
        name = found->second;
        return;
    }
    for (const char* stem : {"furan", "naphthalene"})
        if (const size_t at = name.rfind(stem); at != std::string::npos) {
            name = name.substr(0, at) + (std::string(stem) == "furan" ? "furo" : "naphtho");
            return;
        }
    auto ends = [&](const char* tail) {
        const size_t k = std::strlen(tail);
        return name.size() >= k && name.compare(name.size() - k, k, tail) == 0;
    };
    if (ends("ine") || ends("ene"))
        name.back() = 'o';
    else if (ends("in"))
        name += "o";
    else if (ends("ane"))
        name.resize(name.size() - 2);
    else if (ends("e"))
        name.back() = 'o';
    else
        name += "o";
}

// The system named as its all-carbon skeleton, whose numberings the heteroatoms' replacement
// prefixes then choose from.
static SNFusedSystemName ReplacementName(const vrMolecule& mol, const vrSet& atoms)
{
    std::vector<int> newToOld;
    vrMolecule skeleton(mol, atoms, nullptr, nullptr, nullptr, &newToOld, nullptr);
    for (int a = 0; a < skeleton.GetNA(); ++a) {
        skeleton.GetAtom(a)->SetElement(6);
        skeleton.GetAtom(a)->SetCharge(0);
    }
    vrSet all;
    for (int a = 0; a < skeleton.GetNA(); ++a)
        all.SetMem(a);
    SNFusedSystemName result;
    const SNRetainedFusionMatch match = SNMatchRetainedFusedSystem(skeleton, all, false);
    if (match.system) {
        result.name = match.name;
        result.layout = *match.system;
        result.numberings = match.mappings;
    } else {
        result = SNNameFusedSystem(skeleton, all);
        // The skeleton's components and numberings belong to a copy that ends here.
        result.search.reset();
        result.peripheral.clear();
    }
    for (std::vector<int>& numbering : result.numberings)
        for (int& atom : numbering)
            atom = newToOld.at(static_cast<size_t>(atom));
    if (result.numberings.empty())
        ThrowSNException(1137);
    for (size_t i = 0; i < result.layout.elements.size(); ++i)
        result.layout.elements[i] = Element(mol, result.numberings.front()[i]);
    result.replacement = true;
    return result;
}

int SNFirstNonSpiroAtom(const vrRingInfo& rings, const vrSet& atoms)
{
    int first = atoms.NextMem(-1);
    while (first >= 0 && rings.SpiroAtoms().IsMem(first))
        first = atoms.NextMem(first);
    return first;
}

namespace {

bool TimeIsUp(const qkTimeout_Base* timeout)
{
    return timeout && timeout->GetLimit() != 0 && timeout->HasExceeded(timeout->GetLimit());
}

std::vector<int> Members(const vrSet& set)
{
    std::vector<int> out;
    for (int m = set.NextMem(-1); m >= 0; m = set.NextMem(m))
        out.push_back(m);
    return out;
}

}  // namespace

void GetFusedRingCombinations(const vrSet& ringSet, const vrRingInfo& info, std::map<int, std::vector<vrSet>>& result,
                              const qkTimeout_Base* timeout, bool)
{
    std::map<int, vrSet> ortho, multiple;
    for (int m = ringSet.NextMem(-1); m >= 0; m = ringSet.NextMem(m)) {
        if (TimeIsUp(timeout))
            ThrowSNException(1240);
        vrSet one;
        one.SetMem(m);
        const vrSet bonds = info.GetBonds(one);
        vrSet neighbours = info.GetBondsRings(bonds, vrRingInfo::kAnyBond, vrRingInfo::kAllRings);
        neighbours.SetMem(m, false);
        if (neighbours.IsEmpty())
            ThrowSNException(1133);
        for (int a = neighbours.NextMem(-1); a >= 0; a = neighbours.NextMem(a)) {
            vrSet other;
            other.SetMem(a);
            const int shared = (bonds & info.GetBonds(other)).Count();
            std::map<int, vrSet>& into = shared == 1 ? ortho : multiple;
            into[m].SetMem(a);
            into[a].SetMem(m);
        }
    }
    std::vector<vrSet> current;
    std::map<std::vector<int>, bool> produced;
    GetAdjRingCombinations(1, info, ringSet, ortho, multiple, result, current, produced, timeout);
}

int GetAdjRingCombinations(int size, const vrRingInfo& info, const vrSet& ringSet,
                           const std::map<int, vrSet>& orthoNeighbours, const std::map<int, vrSet>& multipleNeighbours,
                           std::map<int, std::vector<vrSet>>& result, std::vector<vrSet>& current,
                           std::map<std::vector<int>, bool>& produced, const qkTimeout_Base* timeout)
{
    if (result.empty())
        for (int r = ringSet.NextMem(-1); r >= 0; r = ringSet.NextMem(r)) {
            vrSet one;
            one.SetMem(r);
            result[1].push_back(one);
        }
    if (current.empty())
        current = result[size];
    if (ringSet.Count() == size || produced.count(Members(ringSet)))
        return 0;
    bool productive = false;
    for (const vrSet& combination : current) {
        if (combination.Count() != size)
            continue;
        vrSet excluded;
        for (int d = combination.NextMem(-1); d >= 0; d = combination.NextMem(d))
            if (const auto found = multipleNeighbours.find(d); found != multipleNeighbours.end())
                excluded += found->second;
        for (int d = combination.NextMem(-1); d >= 0; d = combination.NextMem(d)) {
            if (TimeIsUp(timeout))
                ThrowSNException(1240);
            const auto neighbours = orthoNeighbours.find(d);
            if (neighbours == orthoNeighbours.end())
                continue;
            for (int e = neighbours->second.NextMem(-1); e >= 0; e = neighbours->second.NextMem(e)) {
                if (!ringSet.IsMem(e) || combination.IsMem(e) || excluded.IsMem(e))
                    continue;
                vrSet grown = combination;
                grown.SetMem(e);
                if (!produced.emplace(Members(grown), true).second)
                    continue;
                result[size + 1].push_back(grown);
                productive = true;
            }
        }
    }
    if (productive) {
        std::vector<vrSet> next;
        GetAdjRingCombinations(size + 1, info, ringSet, orthoNeighbours, multipleNeighbours, result, next, produced,
                               timeout);
    }
    return 0;
}

// The component's own name and numberings: a single ring's as a mancude monocycle, a benzo-
// heterocycle's as benzo + heteroring, a retained system's from its name and the numberings its
// creator matched.
void COMPONENT_CANDIDATE::Prepare()
{
    const vrMolecule& mol = *molecule;
    const vrRingInfo* info = vrGetRingInfo(mol);
    const std::vector<Ring> own = RingsOf(mol, *info, rings);
    isCarbocyclicMonocycle = own.size() == 1 && HeteroCount(mol, atoms) == 0;
    if (own.size() == 1) {
        numberings = MonocycleNumberings(mol, own.front().cycle);
        baseName = MonocycleName(mol, numberings.front().periphery, hantzschWidman, baseNameLocants);
        return;
    }
    rowLength = GetMaxMembersInHzRow(mol, rings);
    if (!retainedName.empty()) {
        // "1,5-naphthyridine": the leading locants are cited apart; "<i>s</i>-indacene" has none.
        size_t letter = 0;
        while (letter < retainedName.size() && !std::isalpha(static_cast<unsigned char>(retainedName[letter])))
            ++letter;
        const bool locants = letter > 0 && retainedName[0] != '[' && retainedName[letter - 1] == '-';
        baseNameLocants = locants ? retainedName.substr(0, letter) : std::string();
        baseName = locants ? retainedName.substr(letter) : retainedName;
        return;
    }
    const Ring* hetero = nullptr;
    if (own.size() != 2 || !BenzoPair(mol, own[0], own[1], hetero))
        ThrowSNUnsupported(kTooComplex);
    const std::string benzoName = BenzoName(mol, *hetero, own[0].atoms & own[1].atoms);
    const size_t dash = benzoName.find('-');
    baseNameLocants = benzoName.substr(0, dash + 1);
    baseName = benzoName.substr(dash + 1);
    SNFusedSystemName system;
    NumberSystem(mol, atoms, system);
    for (const std::vector<int>& sequence : system.numberings) {
        ComponentNumbering numbering;
        numbering.periphery = sequence;
        for (size_t i = 0; i < sequence.size(); ++i)
            numbering.locants[sequence[i]] = system.layout.locants[i];
        numberings.push_back(std::move(numbering));
    }
}

// The names do not depend on the component it is attached to here: the search tries every
// numbering of each component, so the work is done once and the transitions move the state.
void COMPONENT_CANDIDATE::InitializeAsParent()
{
    if (initializedAsParent)
        return;
    initializedAsParent = true;
    attachedTo = nullptr;
    if (!initialized) {
        Prepare();
        initialized = true;
    }
    if (isCarbocyclicMonocycle)
        componentName = atoms.Count() == 6 ? "benzene" : "[" + std::to_string(atoms.Count()) + "]annulene";
    else if (isBenzoHeterocycle)
        componentName = SNParentHydrideFusedRing::GetBenzoHeterocycleFusionName(*this, true);
    else
        componentName = SNParentHydrideFusedRing::GetHeterocycleFusionName(*this, true);
}

void COMPONENT_CANDIDATE::InitializeAsAttachedTo(const COMPONENT_CANDIDATE& parent, const vrSet&)
{
    if (attachedTo == &parent)
        return;
    attachedTo = lastAttachedTo = &parent;
    initializedAsParent = false;
    if (!initialized) {
        Prepare();
        initialized = true;
    }
    // A carbocycle is cited by its cyclo prefix ("benzo", "cyclopenta").
    if (isCarbocyclicMonocycle)
        prefixName = CarbocyclePrefix(atoms.Count());
    else if (isBenzoHeterocycle)
        prefixName = SNParentHydrideFusedRing::GetBenzoHeterocycleFusionName(*this, false);
    else
        prefixName = SNParentHydrideFusedRing::GetHeterocycleFusionName(*this, false);
}

std::string SNParentHydrideFusedRing::GetHeterocycleFusionName(const COMPONENT_CANDIDATE& component, bool asParent)
{
    std::string name = component.baseName;
    const std::string& locants = component.baseNameLocants;
    // The fusion-name style cites the locants of these four rings.
    if (StructName::Instance()->Config().fusionNameStyle) {
        static const std::map<std::string, std::string> azoles = {{"oxazole", "[1,3]oxazole"},
                                                                  {"isoxazole", "[1,2]oxazole"},
                                                                  {"thiazole", "[1,3]thiazole"},
                                                                  {"isothiazole", "[1,2]thiazole"}};
        if (const auto azole = azoles.find(name); azole != azoles.end())
            name = azole->second;
    }
    name = locants.size() < 2 ? locants + name : "[" + locants.substr(0, locants.size() - 1) + "]" + name;
    if (!asParent)
        PrefixizeRingNameEnding(name);
    return name;
}

std::string SNParentHydrideFusedRing::GetBenzoHeterocycleFusionName(const COMPONENT_CANDIDATE& component, bool asParent)
{
    const std::string& locants = component.baseNameLocants;
    std::string name = component.baseName;
    if (!locants.empty())
        name = "[" + locants.substr(0, locants.size() - 1) + "]" + name;
    if (!asParent)
        PrefixizeRingNameEnding(name);
    return name;
}

namespace {

// The chosen solution's components and fusion locants, kept with the candidates they point to;
// the candidates move into the record whole, so the solution's pointers stay good.
std::shared_ptr<const SNFusionSearchRecord> KeepSearchRecord(const BEST_FUSION_LOCANTS& best,
                                                             std::vector<Component>& components)
{
    auto record = std::make_shared<SNFusionSearchRecord>();
    for (const auto& level : best.components)
        record->chosenComponents.insert(record->chosenComponents.end(), level.begin(), level.end());
    std::stable_sort(record->chosenComponents.begin(), record->chosenComponents.end(), Component_Sort());
    auto primed = [](const SNLocant& locant, int primes) {
        SNLocant out(locant.number, locant.appendage + std::string(static_cast<size_t>(std::max(0, primes)), '\''),
                     locant.compositeNumber);
        out.reserved = locant.reserved;
        return out;
    };
    for (const auto& level : AttachedLevels(best.levels))
        for (const Entry& entry : level) {
            ++record->descriptors;
            const auto known = best.componentOrders.find(entry.component);
            const int order = std::max(1, known != best.componentOrders.end() ? known->second : entry.attachmentOrder);
            if (order == 1) {
                for (const LocantPair& pair : entry.locants) {
                    record->fusionLetterLocants.insert(record->fusionLetterLocants.end(), pair.second.begin(),
                                                       pair.second.end());
                    record->fusionNumberLocants.insert(record->fusionNumberLocants.end(), pair.first.begin(),
                                                       pair.first.end());
                }
            } else if (!entry.locants.empty()) {
                for (const SNLocant& locant : entry.locants.front().second)
                    record->fusionLetterLocants.push_back(primed(locant, order - 1));
                for (const SNLocant& locant : entry.locants.front().first)
                    record->fusionLetterLocants.push_back(primed(locant, order - 2));
            }
        }
    record->fusionNumberLocants.sort();
    record->candidates = std::move(components);
    for (const Component& c : record->candidates)
        if (c.isBenzoHeterocycle)
            record->benzoHeterocycleCandidates.push_back(&c);
    return record;
}

}  // namespace

// The fused system given by its atoms, matched alone: its own rings, not the molecule's, which
// may run through a bridge.
int SNFusionParentRank(const vrMolecule& mol, const vrSet& atoms)
{
    const vrMolecule copy(mol, atoms);
    return MatchedParentIndex(copy, vrGetRingInfo(copy)->RingsOfType(vrRingInfo::kSSSR));
}

SNFusedSystemName SNNameFusedSystem(const vrMolecule& mol, const vrSet& atoms)
{
    const vrRingInfo* info = vrGetRingInfo(mol);
    const int first = SNFirstNonSpiroAtom(*info, atoms);
    if (first < 0)
        ThrowSNUnsupported(kTooComplex);
    const int block = info->GetAtomsRBlock(first);
    if (block < 0 || info->GetRBlocksAtoms(block) != atoms)
        ThrowSNUnsupported(kTooComplex);
    const vrSet ringSet = info->GetRBlocksRings(block, vrRingInfo::kSSSR);
    const std::vector<Ring> rings = RingsOf(mol, *info, ringSet);
    const int count = static_cast<int>(rings.size());
    if (count < 2 || count > kMaxFusionRings)
        ThrowSNUnsupported(kTooComplex);
    // Two rings share at most one bond; an atom lies on at most three rings.
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if ((rings[static_cast<size_t>(i)].bonds & rings[static_cast<size_t>(j)].bonds).Count() > 1)
                ThrowSNUnsupported(kTooComplex);
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        int on = 0;
        for (const Ring& ring : rings)
            on += ring.atoms.IsMem(a) ? 1 : 0;
        if (on > 3)
            ThrowSNUnsupported(kTooComplex);
    }
    // Contiguous multiple bonds, then triple bonds, have no mancude parent.
    vrSet triple;
    std::map<int, int> multiple;  // atom -> multiple bonds at it
    for (int b = 0; b < mol.GetNB(); ++b) {
        const vrBond* bond = mol.GetBond(b);
        if (!atoms.IsMem(bond->GetAtom1()) || !atoms.IsMem(bond->GetAtom2()) || SNBondOrder(mol, b) < 2)
            continue;
        if (SNBondOrder(mol, b) > 2)
            triple.SetMem(b);
        for (int x : {bond->GetAtom1(), bond->GetAtom2()})
            if (++multiple[x] > 1)
                ThrowSNException(1110);
    }
    if (triple.Count() > 0)
        ThrowSNException(1109);

    const bool fusionStyle = StructName::Instance()->Config().fusionNameStyle;
    const Ring* benzoHetero = nullptr;
    if (fusionStyle && count == 2 && BenzoPair(mol, rings[0], rings[1], benzoHetero)) {
        SNFusedSystemName result;
        result.name = BenzoName(mol, *benzoHetero, rings[0].atoms & rings[1].atoms);
        result.benzoHeterocycle = true;
        NumberSystem(mol, atoms, result, block);
        return result;
    }

    // A candidate of some of the block's rings (given by their places in the list of rings).
    const Component blank(mol, atoms);
    auto makeComponent = [&](const vrSet& ringPlaces) {
        Component c = blank;
        for (int r = ringPlaces.NextMem(-1); r >= 0; r = ringPlaces.NextMem(r)) {
            c.rings.SetMem(rings[static_cast<size_t>(r)].index);
            c.atoms += rings[static_cast<size_t>(r)].atoms;
            c.bonds += rings[static_cast<size_t>(r)].bonds;
        }
        return c;
    };

    // Components: every ring, and every connected run of rings that forms a retained system.
    // Each benzene ring is noted with the candidates that hold it.
    std::vector<Component> components;
    std::map<int, std::vector<vrSet>> benzeneRingSets;
    auto benzene = [&](const Ring& ring) {
        if (ring.cycle.size() != 6)
            return false;
        for (int a : ring.cycle)
            if (Element(mol, a) != 6)
                return false;
        return true;
    };
    for (int r = 0; r < count; ++r) {
        vrSet one;
        one.SetMem(r);
        Component c = makeComponent(one);
        c.InitializeAsParent();
        if (benzene(rings[static_cast<size_t>(r)]))
            benzeneRingSets[rings[static_cast<size_t>(r)].index].push_back(c.rings);
        components.push_back(std::move(c));
    }
    // Every connected run of rings short of the whole block, by size and then by its rings; the
    // retained systems that serve as components have at most six rings.
    std::map<int, std::vector<vrSet>> combinations;
    GetFusedRingCombinations(ringSet, *info, combinations, nullptr);
    std::map<int, size_t> placeOfRing;
    for (size_t place = 0; place < rings.size(); ++place)
        placeOfRing[rings[place].index] = place;
    std::vector<vrSet> runs;
    for (const auto& [size, ofSize] : combinations) {
        if (size < 2 || size >= count || size > 6)
            continue;
        std::vector<std::pair<std::vector<int>, vrSet>> keyed;
        for (const vrSet& combination : ofSize) {
            vrSet places;
            for (int r = combination.NextMem(-1); r >= 0; r = combination.NextMem(r))
                places.SetMem(static_cast<int>(placeOfRing.at(r)));
            keyed.emplace_back(Members(places), places);
        }
        std::sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        for (auto& [key, places] : keyed)
            runs.push_back(std::move(places));
    }
    for (const vrSet& grown : runs) {
        Component c = makeComponent(grown);
        SNRetainedFusionMatch match = SNMatchRetainedFusedSystem(mol, c.atoms, true);
        // In the fusion-name style every benzene ring and heteroring that is no preferred
        // fusion parent is also a benzo-heterocycle component ("[1,3]benzodioxolo").
        const Ring& one = rings[static_cast<size_t>(grown.NextMem(-1))];
        const Ring& two = rings[static_cast<size_t>(grown.NextMem(grown.NextMem(-1)))];
        if (!match.system && grown.Count() == 2 && fusionStyle && BenzoPair(mol, one, two, benzoHetero) &&
            MatchedParentIndex(mol, c.rings) < 0) {
            c.isBenzoHeterocycle = true;
            c.InitializeAsParent();
            components.push_back(std::move(c));
            continue;
        }
        // Benzofurans serve as components of their own, beside their two rings.
        if (!match.system && grown.Count() == 2 && !fusionStyle) {
            match = SNMatchRetainedFusedSystem(mol, c.atoms, false);
            c.isBenzoHeterocycle = match.system && match.name.find("benzofuran") != std::string::npos;
            if (!c.isBenzoHeterocycle)
                match = SNRetainedFusionMatch();
        }
        if (!match.system)
            continue;
        // A benzofuran is noted under its benzene ring; in the fusion-name style a retained
        // system under each benzene ring it holds.
        if (c.isBenzoHeterocycle || fusionStyle)
            for (int r = grown.NextMem(-1); r >= 0; r = grown.NextMem(r))
                if (benzene(rings[static_cast<size_t>(r)]))
                    benzeneRingSets[rings[static_cast<size_t>(r)].index].push_back(c.rings);
        c.retainedName = match.name;
        if (!c.isBenzoHeterocycle)
            c.fusionParentRank() = MatchedParentIndex(mol, c.rings);
        for (const std::vector<int>& mapping : match.mappings) {
            ComponentNumbering numbering;
            numbering.periphery = mapping;
            for (size_t i = 0; i < mapping.size(); ++i)
                numbering.locants[mapping[i]] = match.system->locants[i];
            c.numberings.push_back(std::move(numbering));
        }
        c.InitializeAsParent();
        components.push_back(std::move(c));
    }

    // A heterocyclic system that no fusion of named components covers still has a replacement
    // name (its carbon skeleton with "aza" or "oxa" prefixes); a carbocycle has no such way out,
    // and a time-out is passed on whatever the system.
    std::vector<BEST_FUSION_LOCANTS> solutions;
    FusionSearch search(mol, rings, components);
    bool found = false;
    try {
        found = search.FindBestFusionLocants(solutions);
    } catch (const SNException& e) {
        if (e.m_code == 1240 || HeteroCount(mol, atoms) == 0)
            throw;
    }
    if (!found) {
        if (HeteroCount(mol, atoms) == 0)
            ThrowSNException(1137);
        SNFusedSystemName replaced = ReplacementName(mol, atoms);
        replaced.benzeneRingSets = std::move(benzeneRingSets);
        return replaced;
    }
    // The preferred solution is the one named (the first of several that rank alike).
    const BEST_FUSION_LOCANTS& best = *std::min_element(solutions.begin(), solutions.end());

    SNFusedSystemName result;
    result.name = best.name;
    result.search = KeepSearchRecord(best, components);
    result.benzeneRingSets = std::move(benzeneRingSets);
    // Purine and the steroid skeleton keep their fixed numberings.
    NumberSystem(mol, atoms, result, block);
    return result;
}
