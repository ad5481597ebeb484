// Fusion names of ortho-fused systems without a retained name. The rings are covered by
// components: single rings (named as mancude monocycles) and retained fused systems. The most
// senior component is the base; every other connected run of rings is one first-order attached
// component, cited as a prefix with its fusion descriptor. The whole system is then numbered
// along its periphery in the standard orientation (the core's orientation and numbering rules).

#include "sn_fusionNames.h"

#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_numerals.h"
#include "sn_parentHydride.h"
#include "sn_structutils.h"
#include "sdgCleanUp.h"
#include "sdgModes.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrRingAlign.h"
#include "vrRingInfo.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <set>

namespace {

const char* const kTooComplex = "This structure cannot be named yet; too complex";

// Beyond this many rings the component search is not attempted.
constexpr int kMaxRings = 12;

struct Ring {
    vrSet atoms;
    vrSet bonds;
    std::vector<int> cycle;  // atoms in ring order
};

// One numbering of a component: its locant per atom and its periphery in letter order (the
// bond from periphery[i] to periphery[i + 1] carries letter i).
struct ComponentNumbering {
    std::map<int, SNLocant> locants;
    std::vector<int> periphery;
};

struct Component {
    vrSet rings;  // ring indices of the block
    vrSet atoms;
    vrSet bonds;
    std::vector<int> ringSizes;
    bool carbocycle = false;
    std::string name;  // as base component, without indicated hydrogen
    std::string prefix;  // as attached component
    std::vector<ComponentNumbering> numberings;
};

bool IsVowel(char c) { return c != '\0' && std::strchr("aeiouy", c) != nullptr; }

// Elides a final "a" before a vowel, as in "oxa" + "azole".
std::string Join(std::string a, const std::string& b)
{
    if (!a.empty() && a.back() == 'a' && !b.empty() && IsVowel(b[0]))
        a.pop_back();
    return a + b;
}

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

// The numberings of a single ring: heteroatoms as low as possible together, then element by
// element in the order of heterocycle seniority (oxygen before sulfur before nitrogen).
std::vector<ComponentNumbering> MonocycleNumberings(const vrMolecule& mol, const std::vector<int>& cycle)
{
    const int n = static_cast<int>(cycle.size());
    std::vector<std::pair<std::vector<std::vector<int>>, std::vector<int>>> keyed;
    std::set<int> elements;
    for (int a : cycle)
        if (Element(mol, a) != 6)
            elements.insert(Element(mol, a));
    std::vector<int> bySeniority(elements.begin(), elements.end());
    std::sort(bySeniority.begin(), bySeniority.end(), [](int x, int y) {
        return GetHeterocycleHeteroatomSeniority(x) < GetHeterocycleHeteroatomSeniority(y);
    });
    for (int start = 0; start < n; ++start)
        for (int direction : {1, -1}) {
            std::vector<int> order;
            for (int i = 0; i < n; ++i)
                order.push_back(cycle[static_cast<size_t>(((start + direction * i) % n + n) % n)]);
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
    const auto best = std::min_element(keyed.begin(), keyed.end(),
                                       [](const auto& x, const auto& y) { return x.first < y.first; })->first;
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

// Whether the last cited heteroatom puts a six-membered ring in the "inine" class.
bool SixMemberedClassC(int element)
{
    return element == 5 || element == 15 || element == 33 || element == 51 || element == 9 || element == 17 ||
        element == 35 || element == 53;
}

// The mancude monocycle's name as a fusion component, without indicated hydrogen: retained
// names (pyridine, furan, imidazole, pyran) or Hantzsch-Widman names, whose heteroatom locants
// stand in brackets ("[1,3]oxazole").
std::string MonocycleName(const vrMolecule& mol, const std::vector<int>& order)
{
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
    if (n > 10)
        ThrowSNException(kTooComplex);
    std::vector<int> elements;
    for (const auto& [element, count] : counts)
        elements.push_back(element);
    std::sort(elements.begin(), elements.end(), [](int x, int y) {
        return GetHeterocycleHeteroatomSeniority(x) < GetHeterocycleHeteroatomSeniority(y);
    });
    std::string prefixes;
    for (int element : elements) {
        const std::string& word = GetHeteroatomReplacementName(element);
        if (word.empty() || word[0] == '%')
            ThrowSNException(kTooComplex);
        const int count = counts[element];
        prefixes = Join(prefixes, (count > 1 ? GetMultiplicityPrefix(count, false) : std::string()) + word);
    }
    const bool nitrogen = counts.count(7) > 0;
    static const char* const stems[] = {"", "", "", "", "ete", "ole", "", "epine", "ocine", "onine", "ecine"};
    std::string stem = n == 3 ? (nitrogen ? "irine" : "irene")
        : n == 6                 ? (SixMemberedClassC(elements.back()) ? "inine" : "ine")
                                 : stems[n];
    const std::string name = Join(prefixes, stem);
    std::string locants;
    for (int locant : heteroLocants)
        locants += (locants.empty() ? "" : ",") + std::to_string(locant);
    static const std::map<std::string, std::string> retained = {
        {"azole", "pyrrole"},          {"oxole", "furan"},           {"thiole", "thiophene"},
        {"selenole", "selenophene"},   {"tellurole", "tellurophene"}, {"1,3:diazole", "imidazole"},
        {"1,2:diazole", "pyrazole"},   {"azine", "pyridine"},        {"1,2:diazine", "pyridazine"},
        {"1,3:diazine", "pyrimidine"}, {"1,4:diazine", "pyrazine"},  {"oxine", "pyran"},
        {"thiine", "thiopyran"},       {"selenine", "selenopyran"},  {"tellurine", "telluropyran"},
    };
    const bool several = heteroLocants.size() > 1;
    const auto found = retained.find(several ? locants + ":" + name : name);
    if (found != retained.end())
        return found->second;
    return several ? "[" + locants + "]" + name : name;
}

std::string CarbocyclePrefix(int size)
{
    if (size == 6)
        return "benzo";
    static const char* const small[] = {"", "", "", "cyclopropa", "cyclobuta"};
    return size < 5 ? small[size] : "cyclo" + GetMultiplicityPrefix(size, false);
}

// Fusion seniority of the heteroatoms present: nitrogen first, then the fusion order of the
// elements; each element with its count.
std::vector<std::pair<int, int>> HeteroRanks(const vrMolecule& mol, const vrSet& atoms)
{
    const std::map<int, int>& ranks = GetRingFusionHeteroatomSeniority();
    std::map<int, int> counts;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        if (Element(mol, a) != 6) {
            const auto r = ranks.find(Element(mol, a));
            ++counts[r == ranks.end() ? 1000 : r->second];
        }
    return {counts.begin(), counts.end()};
}

// True when a is the more senior base component (nitrogen, senior heteroatom, more rings,
// larger rings, more heteroatoms, more kinds, more of the senior ones).
int CompareSeniority(const vrMolecule& mol, const Component& a, const Component& b)
{
    const auto ha = HeteroRanks(mol, a.atoms), hb = HeteroRanks(mol, b.atoms);
    const bool na = !ha.empty() && ha.front().first == 1, nb = !hb.empty() && hb.front().first == 1;
    if (na != nb)
        return na ? 1 : -1;
    if (ha.empty() != hb.empty())
        return ha.empty() ? -1 : 1;
    if (!ha.empty() && ha.front().first != hb.front().first)
        return ha.front().first < hb.front().first ? 1 : -1;
    if (a.rings.Count() != b.rings.Count())
        return a.rings.Count() > b.rings.Count() ? 1 : -1;
    if (a.ringSizes != b.ringSizes)
        return a.ringSizes > b.ringSizes ? 1 : -1;
    int ta = 0, tb = 0;
    for (const auto& [rank, count] : ha)
        ta += count;
    for (const auto& [rank, count] : hb)
        tb += count;
    if (ta != tb)
        return ta > tb ? 1 : -1;
    if (ha.size() != hb.size())
        return ha.size() > hb.size() ? 1 : -1;
    for (size_t i = 0; i < ha.size(); ++i) {
        if (ha[i].first != hb[i].first)
            return ha[i].first < hb[i].first ? 1 : -1;
        if (ha[i].second != hb[i].second)
            return ha[i].second > hb[i].second ? 1 : -1;
    }
    return 0;
}

std::string LettersOnly(const std::string& text)
{
    std::string out;
    bool tag = false;
    for (char c : text) {
        if (c == '<')
            tag = true;
        else if (c == '>')
            tag = false;
        else if (!tag && std::isalpha(static_cast<unsigned char>(c)))
            out += c;
    }
    return out;
}

std::string Letter(int index)
{
    // a .. z, then aa, bb ... as the lettering of long peripheries continues.
    const char c = static_cast<char>('a' + index % 26);
    return std::string(static_cast<size_t>(index / 26 + 1), c);
}

struct Attachment {
    const Component* component = nullptr;
    int letter = -1;
    std::vector<SNLocant> numbers;  // cited in the direction of the base's lettering
};

// The attachments of one base numbering, each with the attached numbering that gives the
// lowest fusion numbers; false when a fusion bond is not on the base's periphery.
bool Attach(const vrMolecule& mol, const ComponentNumbering& base, const std::vector<const Component*>& attached,
            std::vector<Attachment>& out)
{
    out.clear();
    const int n = static_cast<int>(base.periphery.size());
    for (const Component* c : attached) {
        Attachment at;
        at.component = c;
        for (int i = 0; i < n && at.letter < 0; ++i) {
            const int p = base.periphery[static_cast<size_t>(i)];
            const int q = base.periphery[static_cast<size_t>((i + 1) % n)];
            const int bond = SNFindBond(mol, p, q);
            if (bond < 0 || !c->bonds.IsMem(bond))
                continue;
            at.letter = i;
            if (c->carbocycle)
                break;
            std::pair<std::vector<SNLocant>, std::vector<SNLocant>> best;
            bool first = true;
            for (const ComponentNumbering& own : c->numberings) {
                std::vector<SNLocant> cited = {own.locants.at(p), own.locants.at(q)};
                std::vector<SNLocant> sorted = cited;
                std::sort(sorted.begin(), sorted.end());
                auto key = std::make_pair(sorted, cited);
                if (first || key < best) {
                    best = key;
                    first = false;
                }
            }
            at.numbers = best.second;
        }
        if (at.letter < 0)
            return false;
        out.push_back(std::move(at));
    }
    std::sort(out.begin(), out.end(), [](const Attachment& x, const Attachment& y) {
        const std::string a = LettersOnly(x.component->prefix), b = LettersOnly(y.component->prefix);
        return a != b ? a < b : x.letter < y.letter;
    });
    return true;
}

// Lowest letters first, then lowest numbers in the order of citation.
using FusionKey = std::pair<std::vector<int>, std::vector<SNLocant>>;

FusionKey KeyOf(const std::vector<Attachment>& attachments)
{
    FusionKey key;
    for (const Attachment& at : attachments) {
        key.first.push_back(at.letter);
        key.second.insert(key.second.end(), at.numbers.begin(), at.numbers.end());
    }
    std::sort(key.first.begin(), key.first.end());
    return key;
}

std::string Descriptor(const Attachment& at, int primes)
{
    std::string text;
    for (const SNLocant& number : at.numbers)
        text += (text.empty() ? "" : ",") + number.Get() + std::string(static_cast<size_t>(primes), '\'');
    if (!text.empty())
        text += "-";
    return text + "<i>" + Letter(at.letter) + "</i>";
}

std::string WriteName(const Component& base, const std::vector<Attachment>& attachments)
{
    // One carbocycle on another needs no descriptor ("benzo[8]annulene").
    if (attachments.size() == 1 && base.carbocycle && base.rings.Count() == 1 &&
        attachments.front().component->carbocycle)
        return attachments.front().component->prefix + base.name;
    std::string text;
    for (size_t i = 0; i < attachments.size();) {
        size_t j = i;
        while (j < attachments.size() && attachments[j].component->prefix == attachments[i].component->prefix)
            ++j;
        const std::string& prefix = attachments[i].component->prefix;
        const int count = static_cast<int>(j - i);
        if (count == 1) {
            text += prefix;
        } else if (prefix[0] == '[') {
            text += GetKisMultiplicityPrefix(count) + "(" + prefix + ")";
        } else {
            text += GetMultiplicityPrefix(count, false) + prefix;
        }
        const bool numbered = !attachments[i].numbers.empty();
        std::string descriptors;
        for (size_t k = i; k < j; ++k)
            descriptors += (k == i ? "" : numbered ? ":" : ",") + Descriptor(attachments[k], static_cast<int>(k - i));
        text += "[" + descriptors + "]";
        i = j;
    }
    return text + base.name;
}

// The candidate peripheral numberings of the block by the orientation and numbering rules of
// fused systems, each a molecule atom per position.
std::vector<std::vector<int>> PeripheralNumberings(const vrMolecule& mol, const vrSet& atoms)
{
    std::vector<int> newToOld;
    vrMolecule block(mol, atoms, nullptr, nullptr, nullptr, &newToOld, nullptr);
    // The orientation is read from a drawing in the standard ring shapes, whatever was drawn.
    SDG_CleanUp(&block, kN2S, nullptr, nullptr, 1.4, nullptr, nullptr, nullptr);
    OuterAtomsList list(block, 0);
    list.GetAllOuterAtomsFromLongestChainsOfRings();
    list.Sort();
    list.RemoveDuplicates();
    if (list.candidates.empty())
        ThrowSNException(1127);
    if (list.candidates.size() > 1)
        list.DetermineHeteroAtomPriority();
    if (list.candidates.size() > 1)
        list.DetermineSharedAtomsPriority(false);
    if (list.candidates.size() > 1)
        list.DetermineSharedAtomsPriority(true);
    list.CheckForSpecialNumberingCases();
    std::vector<std::vector<int>> out;
    for (const OuterAtoms& c : list.candidates) {
        // Interior atoms would need locants of their own.
        if (c.Size() != atoms.Count())
            ThrowSNException(kTooComplex);
        std::vector<int> sequence;
        for (int a : c.atoms)
            sequence.push_back(newToOld.at(static_cast<size_t>(a)));
        out.push_back(std::move(sequence));
    }
    return out;
}

}  // namespace

std::string SNFusionPrefix(const std::string& name)
{
    static const std::map<std::string, std::string> fixed = {
        {"pyrimidine", "pyrimido"}, {"imidazole", "imidazo"},   {"pyridine", "pyrido"},
        {"thiophene", "thieno"},    {"anthracene", "anthra"},   {"benzene", "benzo"},
        {"phenanthrene", "phenanthro"},
    };
    if (const auto found = fixed.find(name); found != fixed.end())
        return found->second;
    for (const char* stem : {"furan", "naphthalene"})
        if (const size_t at = name.rfind(stem); at != std::string::npos)
            return name.substr(0, at) + (std::string(stem) == "furan" ? "furo" : "naphtho");
    auto ends = [&](const char* tail) {
        const size_t k = std::strlen(tail);
        return name.size() >= k && name.compare(name.size() - k, k, tail) == 0;
    };
    if (ends("ine") || ends("ene"))
        return name.substr(0, name.size() - 1) + "o";
    if (ends("in"))
        return name + "o";
    if (ends("ane"))
        return name.substr(0, name.size() - 2);
    if (ends("e"))
        return name.substr(0, name.size() - 1) + "o";
    return name + "o";
}

SNFusedSystemName SNNameFusedSystem(const vrMolecule& mol, const vrSet& atoms)
{
    const vrRingInfo* info = vrGetRingInfo(mol);
    const int first = atoms.NextMem(-1);
    if (first < 0)
        ThrowSNException(kTooComplex);
    const int block = info->GetAtomsRBlock(first);
    if (block < 0 || info->GetRBlocksAtoms(block) != atoms)
        ThrowSNException(kTooComplex);
    const vrSet ringSet = info->GetRBlocksRings(block, vrRingInfo::kSSSR);
    std::vector<Ring> rings;
    for (int r = ringSet.NextMem(-1); r >= 0; r = ringSet.NextMem(r)) {
        vrSet one;
        one.SetMem(r);
        Ring ring;
        ring.atoms = info->GetAtoms(one);
        ring.bonds = info->GetBonds(one);
        ring.cycle = RingCycle(mol, ring.atoms);
        rings.push_back(std::move(ring));
    }
    const int count = static_cast<int>(rings.size());
    if (count < 2 || count > kMaxRings)
        ThrowSNException(kTooComplex);
    // Ortho-fused only: two rings share at most one bond, and every atom lies on at most two rings.
    std::vector<std::vector<bool>> adjacent(static_cast<size_t>(count), std::vector<bool>(static_cast<size_t>(count)));
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j) {
            const int shared = (rings[static_cast<size_t>(i)].bonds & rings[static_cast<size_t>(j)].bonds).Count();
            if (shared > 1)
                ThrowSNException(kTooComplex);
            adjacent[static_cast<size_t>(i)][static_cast<size_t>(j)] = adjacent[static_cast<size_t>(j)][static_cast<size_t>(i)] =
                shared == 1;
        }
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        int on = 0;
        for (const Ring& ring : rings)
            on += ring.atoms.IsMem(a) ? 1 : 0;
        if (on > 2)
            ThrowSNException(kTooComplex);
    }
    // Exocyclic or cumulated bonds are the parent's affair; a triple bond cannot be named here.
    for (int b = 0; b < mol.GetNB(); ++b) {
        const vrBond* bond = mol.GetBond(b);
        if (atoms.IsMem(bond->GetAtom1()) && atoms.IsMem(bond->GetAtom2()) && SNBondOrder(mol, b) > 2)
            ThrowSNException(1109);
    }

    auto makeComponent = [&](const vrSet& ringIndices) {
        Component c;
        c.rings = ringIndices;
        for (int r = ringIndices.NextMem(-1); r >= 0; r = ringIndices.NextMem(r)) {
            c.atoms += rings[static_cast<size_t>(r)].atoms;
            c.bonds += rings[static_cast<size_t>(r)].bonds;
            c.ringSizes.push_back(rings[static_cast<size_t>(r)].atoms.Count());
        }
        std::sort(c.ringSizes.rbegin(), c.ringSizes.rend());
        return c;
    };

    // Components: every ring, and every connected run of rings that forms a retained system.
    std::vector<Component> components;
    for (int r = 0; r < count; ++r) {
        vrSet one;
        one.SetMem(r);
        Component c = makeComponent(one);
        const Ring& ring = rings[static_cast<size_t>(r)];
        c.numberings = MonocycleNumberings(mol, ring.cycle);
        c.carbocycle = true;
        for (int a : ring.cycle)
            c.carbocycle = c.carbocycle && Element(mol, a) == 6;
        c.name = MonocycleName(mol, c.numberings.front().periphery);
        c.prefix = c.carbocycle ? CarbocyclePrefix(static_cast<int>(ring.cycle.size())) : SNFusionPrefix(c.name);
        components.push_back(std::move(c));
    }
    std::set<std::vector<int>> seen;
    std::vector<vrSet> frontier;
    for (int r = 0; r < count; ++r) {
        vrSet one;
        one.SetMem(r);
        frontier.push_back(one);
    }
    while (!frontier.empty()) {
        std::vector<vrSet> next;
        for (const vrSet& run : frontier)
            for (int r = 0; r < count; ++r) {
                if (run.IsMem(r))
                    continue;
                bool touches = false;
                for (int s = run.NextMem(-1); s >= 0 && !touches; s = run.NextMem(s))
                    touches = adjacent[static_cast<size_t>(r)][static_cast<size_t>(s)];
                if (!touches)
                    continue;
                vrSet grown = run;
                grown.SetMem(r);
                std::vector<int> key;
                for (int s = grown.NextMem(-1); s >= 0; s = grown.NextMem(s))
                    key.push_back(s);
                if (!seen.insert(key).second)
                    continue;
                // Retained systems have at most five rings.
                if (grown.Count() < count && grown.Count() <= 5)
                    next.push_back(grown);
                Component c = makeComponent(grown);
                if (grown.Count() == count)
                    continue;
                const SNRetainedFusionMatch match = SNMatchRetainedFusedSystem(mol, c.atoms, true);
                if (!match.system)
                    continue;
                std::string name = match.name;
                size_t letter = 0;
                while (letter < name.size() && !std::isalpha(static_cast<unsigned char>(name[letter])))
                    ++letter;
                // "1,5-naphthyridine" is cited as "[1,5]naphthyridine" inside a fusion name.
                if (letter > 1)
                    name = "[" + name.substr(0, letter - 1) + "]" + name.substr(letter);
                c.name = name;
                c.prefix = SNFusionPrefix(name);
                for (const std::vector<int>& mapping : match.mappings) {
                    ComponentNumbering numbering;
                    numbering.periphery = mapping;
                    for (size_t i = 0; i < mapping.size(); ++i)
                        numbering.locants[mapping[i]] = match.system->locants[i];
                    c.numberings.push_back(std::move(numbering));
                }
                components.push_back(std::move(c));
            }
        frontier = std::move(next);
    }

    // The base: the most senior component; equally senior ones are each tried.
    std::vector<const Component*> bases;
    for (const Component& c : components) {
        if (bases.empty() || CompareSeniority(mol, c, *bases.front()) > 0)
            bases = {&c};
        else if (CompareSeniority(mol, c, *bases.front()) == 0)
            bases.push_back(&c);
    }
    bool found = false;
    FusionKey bestKey;
    std::string bestName;
    for (const Component* base : bases) {
        // Each connected run of the other rings is one attached component fused to the base.
        vrSet rest;
        for (int r = 0; r < count; ++r)
            if (!base->rings.IsMem(r))
                rest.SetMem(r);
        std::vector<const Component*> attached;
        bool covered = true;
        while (rest.Count() > 0 && covered) {
            vrSet run;
            run.SetMem(rest.NextMem(-1));
            for (bool grew = true; grew;) {
                grew = false;
                for (int r = rest.NextMem(-1); r >= 0; r = rest.NextMem(r))
                    for (int s = run.NextMem(-1); s >= 0 && !run.IsMem(r); s = run.NextMem(s))
                        if (adjacent[static_cast<size_t>(r)][static_cast<size_t>(s)]) {
                            run.SetMem(r);
                            grew = true;
                        }
            }
            rest -= run;
            const Component* piece = nullptr;
            for (const Component& c : components)
                if (c.rings == run)
                    piece = &c;
            // Components fused to attached components (second order) are not named here.
            if (!piece || (piece->bonds & base->bonds).Count() != 1)
                covered = false;
            attached.push_back(piece);
        }
        if (!covered)
            continue;
        std::vector<Attachment> attachments;
        for (const ComponentNumbering& numbering : base->numberings) {
            if (!Attach(mol, numbering, attached, attachments))
                continue;
            const FusionKey key = KeyOf(attachments);
            if (!found || key < bestKey) {
                found = true;
                bestKey = key;
                bestName = WriteName(*base, attachments);
            }
        }
    }
    if (!found)
        ThrowSNException("This fused ring system needs components of higher order; they are not named yet");

    SNFusedSystemName result;
    result.name = bestName;
    // Layout and locants of the whole system: fusion carbon atoms take the number before them
    // with a letter; every other atom, a fusion heteroatom too, takes the next number.
    const std::vector<std::vector<int>> sequences = PeripheralNumberings(mol, atoms);
    for (const std::vector<int>& sequence : sequences) {
        std::vector<SNLocant> locants;
        int number = 0;
        int letter = 0;
        for (int a : sequence) {
            bool fusion = false;
            int on = 0;
            for (const Ring& ring : rings)
                on += ring.atoms.IsMem(a) ? 1 : 0;
            fusion = on > 1;
            if (fusion && Element(mol, a) == 6 && number > 0) {
                locants.emplace_back(number, std::string(1, static_cast<char>('a' + letter++)));
            } else {
                locants.emplace_back(++number, "");
                letter = 0;
            }
        }
        if (result.numberings.empty()) {
            result.layout.locants = locants;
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
        result.numberings.push_back(sequence);
    }
    return result;
}
