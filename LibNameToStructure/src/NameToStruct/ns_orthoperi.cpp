// The fusion numbering of a fused ring system: peripheral atoms 1, 2, 3 ... from the preferred
// start, fusion carbons the number before them and a letter (4a), interior atoms a numbered
// neighbour's locant and a digit (3a1), so that substituent locants of the whole system resolve.
#include "nomToken.h"

#include "SdgStyles.h"
#include "sdgCleanUp.h"
#include "sdgModes.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrCanonicalOrder.h"
#include "vrMolecule.h"
#include "vrRingAlign.h"
#include "vrRingInfo.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

bool IsOrientationLocant(const std::string& text)
{
    return text == "a-t" || text == "a-b" || text == "a-l" || text == "a-r" || text == "prefhydro";
}

// A locant text cut at its first letter: 4a gives (4, "a"), 3a1 gives (3, "a1"), 7 gives (7, "").
bool SplitLocant(const std::string& text, int& number, std::string& letters)
{
    size_t cut = 0;
    while (cut < text.size() && std::isdigit(static_cast<unsigned char>(text[cut])))
        ++cut;
    if (cut == 0 || cut > 6 || (cut < text.size() && !std::isalpha(static_cast<unsigned char>(text[cut]))))
        return false;
    number = std::stoi(text.substr(0, cut));
    letters = text.substr(cut);
    return true;
}

using LocantPair = std::pair<int, std::string>;

// The all-carbon cyclopenta[a]phenanthrene skeleton keeps the steroid numbering, its seventeen
// atoms numbered without letters (rings A-D: 1-5,10; 5-10; 8,9,11-14; 13-17), which is the
// numbering its names are written in. Returns false for any other system.
bool NumberSteroidSkeleton(nomToken& t)
{
    static constexpr int kBonds[20][2] = {{1, 2},   {2, 3},  {3, 4},   {4, 5},   {5, 10},  {10, 1},  {5, 6},
                                          {6, 7},   {7, 8},  {8, 9},   {9, 10},  {9, 11},  {11, 12}, {12, 13},
                                          {13, 14}, {14, 8}, {14, 15}, {15, 16}, {16, 17}, {17, 13}};
    constexpr int kAtoms = 17;
    if (t.mol.GetNA() != kAtoms || t.mol.GetNB() != 20)
        return false;
    bool pattern[kAtoms + 1][kAtoms + 1] = {};
    for (const auto& b : kBonds)
        pattern[b[0]][b[1]] = pattern[b[1]][b[0]] = true;
    std::vector<std::vector<bool>> bonded(kAtoms, std::vector<bool>(kAtoms, false));
    for (int a = 0; a < kAtoms; ++a) {
        if (t.mol.GetAtom(a)->GetElement() != 6)
            return false;
        for (int i = 0; i < t.Natch(a); ++i) {
            const int b = t.Aatch(a, i);
            if (b < 0 || b >= kAtoms)
                return false;
            bonded[a][b] = true;
        }
    }
    // Labels are placed in order; every label after 1 has a lower-numbered neighbour, so the
    // search stays among the neighbours of atoms already placed.
    int atomOf[kAtoms + 1] = {};
    std::vector<bool> used(kAtoms, false);
    const auto fits = [&](int label, int atom) {
        for (int m = 1; m < label; ++m)
            if (pattern[label][m] != bonded[atom][atomOf[m]])
                return false;
        return true;
    };
    std::vector<int> next(kAtoms + 2, 0);
    int label = 1;
    while (label >= 1 && label <= kAtoms) {
        bool placed = false;
        for (int atom = next[label]; atom < kAtoms; ++atom) {
            if (used[atom] || !fits(label, atom))
                continue;
            atomOf[label] = atom;
            used[atom] = true;
            next[label] = atom + 1;
            placed = true;
            break;
        }
        if (placed) {
            ++label;
            if (label <= kAtoms)
                next[label] = 0;
            continue;
        }
        --label;
        if (label >= 1)
            used[atomOf[label]] = false;
    }
    if (label < 1)
        return false;
    for (int l = 1; l <= kAtoms; ++l)
        t.AddLocant(std::to_string(l), atomOf[l]);
    return true;
}

// For each interior carbon atom (a fusion atom off the walk), the first place of the walk that the
// layers of bonds grown from it reach, in ascending order: walks that tie on their peripheral
// fusion atoms take the one with the lowest of these, as the namer does, since the interior
// atoms' locants are fusion carbon locants too.
std::vector<int> InteriorCarbonPlaces(const vrMolecule& mol, const OuterAtoms& walk)
{
    const int atoms = mol.GetNA();
    const vrRingInfo* rings = mol.GetRingInfo(0);
    std::vector<int> placeOf(static_cast<size_t>(atoms), -1);
    for (int p = 0; p < walk.Size(); ++p)
        if (walk.atoms[static_cast<size_t>(p)] >= 0 && walk.atoms[static_cast<size_t>(p)] < atoms)
            placeOf[static_cast<size_t>(walk.atoms[static_cast<size_t>(p)])] = p;
    const vrSet fusion = rings->FusionAtoms() & rings->GetRBlocksAtoms(0);
    std::vector<int> places;
    for (int a = fusion.NextMem(-1); a >= 0; a = fusion.NextMem(a)) {
        if (placeOf[static_cast<size_t>(a)] >= 0 || mol.GetAtom(a)->GetElement() != 6)
            continue;
        std::vector<bool> reached(static_cast<size_t>(atoms), false);
        std::vector<int> layer{a};
        reached[static_cast<size_t>(a)] = true;
        int place = -1;
        while (place < 0 && !layer.empty()) {
            std::vector<int> next;
            for (const int x : layer)
                for (int b = 0; b < mol.GetNB(); ++b) {
                    const vrBond* bond = mol.GetBond(b);
                    const int y = bond->GetAtom1() == x ? bond->GetAtom2()
                        : bond->GetAtom2() == x         ? bond->GetAtom1()
                                                        : -1;
                    if (y < 0 || reached[static_cast<size_t>(y)])
                        continue;
                    reached[static_cast<size_t>(y)] = true;
                    next.push_back(y);
                    const int p = placeOf[static_cast<size_t>(y)];
                    if (p >= 0 && (place < 0 || p < place))
                        place = p;
                }
            layer = std::move(next);
        }
        places.push_back(place);
    }
    std::sort(places.begin(), places.end());
    return places;
}

// The preferred peripheral walk of the molecule's one ring block, in molecule atoms; false when
// the numbering rules leave no candidate. A block of more than two rings is oriented on a drawing
// of its own, made afresh from the canonical order of its graph as the namer makes it: the
// molecule's own drawing follows the order in which the name put the components together, and
// where two orientations are nearly equal it may favour the other one, so that the locants of the
// name would fall on other atoms than the namer meant. Two ortho-fused rings are numbered from
// every start alike, whatever the drawing.
bool PreferredPeripheralWalk(const vrMolecule& mol, OuterAtoms& walk)
{
    const vrRingInfo* rings = mol.GetRingInfo(0);
    std::unique_ptr<vrMolecule> drawn;
    std::vector<int> toMolecule;
    if ((rings->FusionBonds() & rings->GetRBlocksBonds(0)).Count() != 1) {
        std::vector<int> blockToMolecule;
        const vrMolecule block(mol, rings->GetRBlocksAtoms(0), nullptr, nullptr, nullptr, &blockToMolecule, nullptr);
        std::vector<int> byRank;
        drawn = vrCopyInCanonicalOrder(block, byRank);
        if (drawn) {
            for (const int b : byRank)
                toMolecule.push_back(blockToMolecule[static_cast<size_t>(b)]);
            SdgStyles styles;
            styles.polygonsOnly = true;
            SDG_CleanUp(drawn.get(), kN2S, nullptr, nullptr, 1.4, &styles, nullptr, nullptr);
        }
    }
    OuterAtomsList list(drawn ? *drawn : mol, 0, nullptr, false);
    list.GetAllOuterAtomsFromLongestChainsOfRings();
    list.Sort();
    list.RemoveDuplicates();
    if (list.candidates.size() > 1)
        list.DetermineHeteroAtomPriority();
    if (list.candidates.size() > 1)
        list.DetermineSharedAtomsPriority(false);
    if (list.candidates.size() > 1)
        list.DetermineSharedAtomsPriority(true);
    if (list.candidates.empty())
        return false;
    if (list.candidates.size() > 1) {
        const vrMolecule& numbered = drawn ? *drawn : mol;
        std::vector<std::vector<int>> places;
        for (const OuterAtoms& c : list.candidates)
            places.push_back(InteriorCarbonPlaces(numbered, c));
        const size_t best = static_cast<size_t>(std::min_element(places.begin(), places.end()) - places.begin());
        std::swap(list.candidates.front(), list.candidates[best]);
    }
    walk = list.candidates.front();
    if (drawn)
        for (int32_t& a : walk.atoms)
            a = a >= 0 && a < static_cast<int>(toMolecule.size()) ? toMolecule[static_cast<size_t>(a)] : -1;
    return true;
}

}  // namespace

void nomToken::NumberAtomsOfOrthoPeriSystem()
{
    if (mol.GetNA() < 3)
        return;
    const vrRingInfo* rings = mol.GetRingInfo(0);
    if (!rings || rings->GetNumRings() < 2 || rings->GetNumRBlocks() != 1)
        return;
    CleanMol(false, true);
    OuterAtoms walk;
    if (!PreferredPeripheralWalk(mol, walk))
        return;
    for (auto it = locants.begin(); it != locants.end();)
        it = IsOrientationLocant(it->first) ? std::next(it) : locants.erase(it);
    if (NumberSteroidSkeleton(*this))
        return;
    AssignEdgeLocants(walk);
}

void nomToken::AssignEdgeLocants(OuterAtoms& walk)
{
    const int atoms = mol.GetNA();
    std::vector<bool> numbered(static_cast<size_t>(atoms), false);
    int counter = 0;
    char letter = 'a';
    for (int atom : walk.atoms) {
        if (atom < 0 || atom >= atoms)
            continue;
        numbered[static_cast<size_t>(atom)] = true;
        if (NumRingsOfAtom(atom) <= 1 || mol.GetAtom(atom)->GetElement() != 6) {
            AddLocant(std::to_string(++counter), atom);
            letter = 'a';
        } else {
            AddLocant(std::to_string(counter) + letter, atom);
            if (letter < 'z')
                ++letter;
        }
    }

    // Interior atoms, one shell a sweep; a sweep that numbers nothing ends the walk.
    for (int sweep = 0; sweep <= atoms; ++sweep) {
        std::vector<int> open;
        std::vector<int> hetero;
        for (int a = 0; a < atoms; ++a) {
            if (numbered[static_cast<size_t>(a)])
                continue;
            (mol.GetAtom(a)->GetElement() == 6 ? open : hetero).push_back(a);
        }
        if (open.empty() && hetero.empty())
            return;
        if (hetero.size() == 1) {
            AddLocant(std::to_string(++counter), hetero.front());
            numbered[static_cast<size_t>(hetero.front())] = true;
        }
        if (open.empty())
            return;

        std::vector<LocantPair> pairOf(static_cast<size_t>(atoms));
        std::vector<bool> hasPair(static_cast<size_t>(atoms), false);
        for (const auto& [text, atom] : locants) {
            int number = 0;
            std::string letters;
            if (atom < 0 || atom >= atoms || !SplitLocant(text, number, letters))
                continue;
            pairOf[static_cast<size_t>(atom)] = {number, letters};
            hasPair[static_cast<size_t>(atom)] = true;
        }
        std::vector<std::pair<int, std::pair<LocantPair, LocantPair>>> found;
        for (int a : open) {
            bool any = false;
            LocantPair low;
            LocantPair high;
            for (int i = 0; i < Natch(a); ++i) {
                const int n = Aatch(a, i);
                if (n < 0 || n >= atoms || !hasPair[static_cast<size_t>(n)])
                    continue;
                const LocantPair& p = pairOf[static_cast<size_t>(n)];
                if (!any || p < low)
                    low = p;
                if (!any || high < p)
                    high = p;
                any = true;
            }
            if (any)
                found.push_back({a, {low, high}});
        }
        if (found.empty())
            return;
        for (auto& [a, range] : found) {
            std::string letters = range.first.second;
            if (!letters.empty() && std::isdigit(static_cast<unsigned char>(letters.back())))
                ++letters.back();
            else
                letters += '1';
            AddLocant(std::to_string(range.first.first) + letters, a);
            numbered[static_cast<size_t>(a)] = true;
        }
        if (found.size() == 1) {
            const LocantPair& high = found.front().second.second;
            std::string second = std::to_string(high.first);
            if (high.second.empty()) {
                second.push_back('a');
            } else {
                second.push_back(static_cast<char>(high.second.front() + 1));
                second.append(high.second, 1, std::string::npos);
            }
            AddLocant(second, found.front().first);
            // The namer numbers a heteroatom in the one inner place after the whole periphery
            // ("decahydro-6a1-silacyclobuta[cd]indene"): the lone inner atom also answers to the
            // last peripheral locant with a 1 when that locant is a fusion atom's.
            const int last = walk.atoms.empty() ? -1 : walk.atoms.back();
            if (sweep == 0 && static_cast<int>(walk.atoms.size()) == atoms - 1 && last >= 0 && last < atoms) {
                const LocantPair& end = pairOf[static_cast<size_t>(last)];
                if (hasPair[static_cast<size_t>(last)] && !end.second.empty() &&
                    std::isalpha(static_cast<unsigned char>(end.second.back())))
                    AddLocant(std::to_string(end.first) + end.second + "1", found.front().first);
            }
        }
    }
}
