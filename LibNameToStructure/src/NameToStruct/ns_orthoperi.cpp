// The fusion numbering of a fused ring system: peripheral atoms 1, 2, 3 ... from the preferred
// start, fusion carbons the number before them and a letter (4a), interior atoms a numbered
// neighbour's locant and a digit (3a1), so that substituent locants of the whole system resolve.
#include "nomToken.h"

#include "vrAtom.h"
#include "vrMolecule.h"
#include "vrRingAlign.h"
#include "vrRingInfo.h"

#include <cctype>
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

}  // namespace

void nomToken::NumberAtomsOfOrthoPeriSystem()
{
    if (mol.GetNA() < 3)
        return;
    const vrRingInfo* rings = mol.GetRingInfo(0);
    if (!rings || rings->GetNumRings() < 2 || rings->GetNumRBlocks() != 1)
        return;
    CleanMol(false, true);
    OuterAtomsList list(mol, 0, nullptr, false);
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
        return;
    OuterAtoms walk = list.candidates.front();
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
