/*
 * Turns predicted shifts and couplings into simulator text. ConvertToOssen2 drives it: buildGroups
 * numbers the coupling networks, keeps small ones whole, and for large ones opens frequency
 * windows, merges those that share a core nucleus and crops what is too big; writeGroups then
 * prints one block per system. The two steps hand over through the global groups, which is emptied
 * before and after, so two conversions must not overlap. Within a system, an atom index of -1
 * marks a dropped duplicate, and code that walks the members has to skip it.
 */
#pragma once

// Spin systems of a 1H prediction and the simulator text that computes them: protons are
// grouped along their couplings, large networks are cut into systems of bounded size, each
// computed with the neighbours that perturb it and reduced to the lines of its own window.
//
// The writer works on any list of atoms with the fields of the prediction's exchange atoms
// (atomicNumber, s, shift, nNuclei, diaDelta, symClass and 25 coupl entries with partner and
// constant); SpinAtom is such an atom.

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "NumToStr.h"

namespace Lorimel {

inline constexpr int kCouplingEntries = 25;
// Sizes the three parallel arrays of SpinGroup, so code that appends members directly has to test
// against it.
inline constexpr int kSpinGroupCapacity = 200;

struct SpinCoupling {
    int partner = -1;  // atom index; -1 ends the list
    double constant = 0.0;  // Hz, 0 = no coupling
};

// One entry stands for a whole signal: a carbon with its nNuclei attached protons, a single
// hydrogen, or a hetero nucleus. shift is the centre of the signal, and a diastereotopic CH2 has
// its two protons at shift + diaDelta and shift - diaDelta.
struct SpinAtom {
    int atomicNumber = 0;
    std::string s;  // label
    double shift = 5000.0;  // ppm, 5000 = none
    int nNuclei = 0;
    double diaDelta = 0.0;  // half the shift difference of a diastereotopic CH2
    int symClass = -1;
    std::array<SpinCoupling, kCouplingEntries> coupl{};
};

// The arrays run in parallel, and entries from count on are meaningless. A count of 0 marks a
// system whose members moved to another one; it stays in the list and the writer skips it.
struct SpinGroup {
    int atoms[kSpinGroupCapacity] = {};
    int roles[kSpinGroupCapacity] = {};  // 1 core, 2 partner, 3 close partner of a partner
    int signs[kSpinGroupCapacity] = {};  // +1 / -1 the upper / lower proton of a diastereotopic CH2
    int count = 0;
    double lowerFrequency = 100.0;  // an inverted window, replaced by the first widening
    double upperFrequency = -100.0;
    double integralMultiplier = 1.0;
};

// Held by pointer, so a SpinGroup reference stays valid while the vector grows. newGroup returns
// the index of the system it adds.
extern std::vector<std::unique_ptr<SpinGroup>> groups;
int newGroup();
void deleteGroups();

namespace spin {

template <class Atoms>
int atomCount(const Atoms& a)
{
    return static_cast<int>(a.size());
}

template <class Atom>
bool isDiastereotopicMethylene(const Atom& atom)
{
    return atom.atomicNumber == 6 && atom.nNuclei == 2 && atom.diaDelta != 0;
}

template <class Atom>
bool isFluorine(const Atom& atom)
{
    return std::string_view(atom.s) == "F";
}

template <class Atoms>
bool validPartner(const Atoms& a, int p)
{
    return p >= 0 && p < atomCount(a);
}

// Multiplet width of a nucleus in Hz.
template <class Atoms>
double peakRange(const Atoms& a, int j)
{
    // A coupling to a carbon entry counts once per attached proton. Constants of 7 to a CH3 and 6
    // to a plain CH2 add up to 21 + 12 = 33, and the margin of 10 makes 43 Hz. Without couplings
    // the width is 0 and gets no margin.
    double sum = 0.0;
    for (const auto& entry : a[j].coupl) {
        if (entry.constant == 0)
            continue;
        double c = std::fabs(entry.constant);
        if (validPartner(a, entry.partner) && a[entry.partner].atomicNumber == 6)
            c *= a[entry.partner].nNuclei;
        sum += c;
    }
    // The same 12.4 Hz that OssenCouplings writes between the two protons; the two places have to
    // agree.
    if (isDiastereotopicMethylene(a[j]))
        sum += 12.4;
    return sum != 0 ? sum + 10 : 0.0;
}

// Weights are added up over a network or system and stand for its computing size: CH3 and a
// diastereotopic CH2 count 4, a plain CH2 3, everything else 2. A CH3 next to a plain CH2 thus
// weighs 7.
template <class Atom>
int spinWeight(const Atom& atom)
{
    if (atom.atomicNumber == 6 && (atom.nNuclei == 3 || (atom.nNuclei == 2 && atom.diaDelta != 0)))
        return 4;
    if (atom.atomicNumber == 6 && atom.nNuclei == 2)
        return 3;
    return 2;
}

template <class Atoms>
int memberWeight(const Atoms& a, int atom)
{
    // A dropped duplicate weighs nothing.
    return atom < 0 ? 0 : spinWeight(a[atom]);
}

}  // namespace spin

// Marks with g what can be reached from atom i. An atom is entered while its net is still -1 and
// is marked on the way, so rings of couplings end the recursion. found is set by any nonzero
// constant, even one whose partner index is not valid.
template <class Atoms>
void FindSpinMembers(const Atoms& a, int i, std::vector<int>& nets, int g, bool& found)
{
    for (const auto& entry : a[i].coupl) {
        if (entry.constant == 0)
            continue;
        found = true;
        nets[i] = g;
        const int p = entry.partner;
        if (!spin::validPartner(a, p) || nets[p] != -1)
            continue;
        nets[p] = g;
        FindSpinMembers(a, p, nets, g, found);
        // Couplings are followed in both directions.
        for (int k = 0; k < spin::atomCount(a); ++k) {
            if (nets[k] != -1)
                continue;
            for (const auto& back : a[k].coupl)
                if (back.partner == p && back.constant != 0)
                    FindSpinMembers(a, k, nets, g, found);
        }
    }
}

// Numbers the coupling networks; returns their count.
template <class Atoms>
int CreateSpinSystems(const Atoms& a, std::vector<int>& nets)
{
    const int n = spin::atomCount(a);
    nets.assign(static_cast<std::size_t>(n), -1);
    int counter = 0;
    for (int j = 0; j < n; ++j) {
        if (nets[j] != -1)
            continue;
        bool found = false;
        FindSpinMembers(a, j, nets, counter, found);
        if (found) {
            ++counter;
        } else if (a[j].nNuclei > 0) {
            // An uncoupled atom with nuclei forms a network of its own; one without nuclei stays
            // at -1 and takes no number.
            nets[j] = counter++;
        }
    }
    // Signals at 50 ppm or above, the 5000 of a missing shift among them, are taken out after the
    // numbering, so they still link the atoms on either side. The returned count is not lowered,
    // and a network may end up without members.
    for (int j = 0; j < n; ++j)
        if (a[j].nNuclei > 0 && a[j].shift * 100 >= 5000)
            nets[j] = -1;
    return counter;
}

// Callers take a negative result as not found; start lets the merge look at later systems alone.
int findGroup(int start, int atom, int role, int sign);
void addToGroup(SpinGroup& group, int atom, int role, int sign);
// A negative limit means that the system is small enough; otherwise it is the number of leading
// members to keep, which is why shuffleGroup orders them first.
int getCropLimit(const SpinGroup& group, const std::vector<int>& weights);
bool tooSimilar(const SpinGroup& group, const std::vector<double>& shifts, int limit);

template <class Atoms>
void setShiftRange(SpinGroup& group, const Atoms& a, double mhz)
{
    for (int m = 0; m < group.count; ++m) {
        if (group.roles[m] != 1 || group.atoms[m] < 0)
            continue;
        const auto& atom = a[group.atoms[m]];
        // Half the multiplet width in ppm: 43 Hz at 400 MHz gives 0.05375 on either side of the
        // centre. The window is widened and not narrowed, and partners with role 2 or 3 have no
        // influence on it.
        double h = spin::peakRange(a, group.atoms[m]) / mhz * 0.5;
        double centre = atom.shift + group.signs[m] * atom.diaDelta;
        group.lowerFrequency = std::min(group.lowerFrequency, centre - h);
        group.upperFrequency = std::max(group.upperFrequency, centre + h);
    }
}

template <class Atoms>
bool isSymmetric(const SpinGroup& group, const Atoms& a)
{
    if (group.count == 0)
        return true;
    // The first member sets the class for the rest. Class -1 means none was assigned, and a
    // nonzero sign means a split CH2, whose two protons have different shifts.
    if (group.atoms[0] < 0 || a[group.atoms[0]].symClass == -1 || group.signs[0] != 0)
        return false;
    const int cls = a[group.atoms[0]].symClass;
    for (int m = 0; m < group.count; ++m)
        if (group.atoms[m] < 0 || a[group.atoms[m]].symClass != cls)
            return false;
    return true;
}

template <class Atoms>
int findExtremeShiftIndex(const SpinGroup& group, const Atoms& a, bool lowest)
{
    // The result is a position within the system, not an atom index. On equal shifts the first
    // position wins, and -1 comes back when no member lies between the limits of -100 and 100;
    // shuffleGroup ignores such a seed.
    double best = lowest ? 100.0 : -100.0;
    int index = -1;
    for (int m = 0; m < group.count; ++m) {
        if (group.atoms[m] < 0)
            continue;
        double s = a[group.atoms[m]].shift;
        if (lowest ? s < best : s > best) {
            best = s;
            index = m;
        }
    }
    return index;
}

// Reorders the members along the couplings from the seed positions; members the walk does not
// reach keep their order behind the ones it does.
template <class Atoms>
void shuffleGroup(SpinGroup& group, const Atoms& a, const std::vector<int>& seeds)
{
    std::vector<int> order;
    std::vector<char> taken(static_cast<std::size_t>(group.count), 0);
    for (int s : seeds)
        if (s >= 0 && s < group.count && !taken[s]) {
            order.push_back(s);
            taken[s] = 1;
        }
    // Each round starts from the members added in the round before, so the order grows outwards by
    // coupling distance from the seeds.
    std::vector<int> last = order;
    for (;;) {
        std::vector<int> added;
        for (int pos : last) {
            int atom = group.atoms[pos];
            if (atom < 0)
                continue;
            for (int m = 0; m < group.count; ++m) {
                if (taken[m] || group.atoms[m] < 0)
                    continue;
                for (const auto& entry : a[atom].coupl) {
                    if (entry.partner == -1)
                        break;
                    if (entry.partner == group.atoms[m] && entry.constant != 0) {
                        added.push_back(m);
                        taken[m] = 1;
                        break;
                    }
                }
            }
        }
        order.insert(order.end(), added.begin(), added.end());
        int weight = 0;
        for (int pos : order)
            weight += spin::memberWeight(a, group.atoms[pos]);
        // Past a weight of 16 the exact order of the rest no longer matters to the walk, and they
        // are appended as they stand.
        if (added.empty() || weight > 16)
            break;
        last = added;
    }
    for (int m = 0; m < group.count; ++m)
        if (!taken[m])
            order.push_back(m);
    // The members are rewritten in place, so the source must be a copy; otherwise an early
    // assignment would destroy an entry that a later one still needs. order holds every position
    // once, and roles and signs move with their atoms.
    SpinGroup copy = group;
    for (int k = 0; k < group.count; ++k) {
        group.atoms[k] = copy.atoms[order[k]];
        group.roles[k] = copy.roles[order[k]];
        group.signs[k] = copy.signs[order[k]];
    }
}

template <class Atoms>
std::string writeOssenReadLine(const Atoms& a, int i)
{
    const auto& atom = a[i];
    // Labels count atoms from 1: index 4 with shift 7.26 gives 7.26, 1, 0.5 and !H5, separated by
    // tabs. An atom without nuclei that is not a hydrogen gives an empty string, which the caller
    // leaves out.
    if (atom.atomicNumber == 1)
        return NumToStr(atom.shift, -1, 2) + "\t1\t0.5\t!H" + std::to_string(i + 1);
    if (atom.atomicNumber == 6 && atom.nNuclei > 0)
        return NumToStr(atom.shift, -1, 2) + "\t" + std::to_string(atom.nNuclei) + "\t0.5\t!CH" +
            std::to_string(atom.nNuclei);
    if (atom.nNuclei > 0)
        return NumToStr(atom.shift, -1, 2) + "\t" + std::to_string(atom.nNuclei) + "\t5\t!" + std::string(atom.s);
    return std::string();
}

template <class Atoms>
void writeOssenShiftLine(const Atoms& a, int i, std::vector<std::string>& lines, int& comment, std::vector<int>& map,
                         int& lineCounter)
{
    const auto& atom = a[i];
    const std::string k = std::to_string(comment);
    std::vector<std::string> out;
    // A split CH2 takes two lines. Atom index 2 with shift 2.50 and diaDelta 0.10 gives H3a at
    // 2.60 and H3b at 2.40.
    if (atom.atomicNumber == 6 && atom.nNuclei == 2 && atom.diaDelta > 0) {
        out.push_back("H" + std::to_string(i + 1) + "a\t" + NumToStr(atom.shift + atom.diaDelta, -1, 2) + "\t!" + k);
        out.push_back("H" + std::to_string(i + 1) + "b\t" + NumToStr(atom.shift - atom.diaDelta, -1, 2) + "\t!" +
                      std::to_string(comment + 1));
    } else if (atom.atomicNumber == 6 && atom.nNuclei >= 2) {
        out.push_back("CH" + std::to_string(atom.nNuclei) + "\t" + NumToStr(atom.shift, -1, 2) + "\t!" + k);
    } else if ((atom.atomicNumber == 6 && atom.nNuclei == 1) || atom.atomicNumber == 1) {
        out.push_back("H" + std::to_string(i + 1) + "\t" + NumToStr(atom.shift, -1, 2) + "\t!" + k);
    } else if (spin::isFluorine(atom)) {
        out.push_back("X1\t0\t!" + k + " F");
    } else if (atom.atomicNumber == 15) {
        out.push_back("X1\t0\t!" + k + " P");
    }
    if (out.empty())
        return;
    // map keeps the atom's first line, counted from 0; the second proton of a split CH2 is at map
    // + 1. An atom that produced no line stays at -1, and CouplingPartners then omits its
    // couplings.
    map[i] = lineCounter;
    lineCounter += static_cast<int>(out.size());
    comment += static_cast<int>(out.size());
    lines.insert(lines.end(), out.begin(), out.end());
}

template <class Atoms>
void CouplingPartners(const Atoms& a, int i, const std::vector<int>& map, std::vector<std::string>& lines, int offset)
{
    for (const auto& entry : a[i].coupl) {
        const int p = entry.partner;
        if (entry.constant == 0 || !spin::validPartner(a, p) || map[p] < 0)
            continue;
        // Taking the partner with the later line writes a pair of protons once although both atoms
        // may list it. Fluorine and phosphorus partners are written wherever they stand.
        if (!(map[p] > map[i] || spin::isFluorine(a[p]) || a[p].atomicNumber == 15))
            continue;
        const std::string constant = NumToStr(entry.constant, -1, 1);
        // The text numbers lines from 1, and offset makes room for an extra line in front: map
        // values 0 and 2 give 1-3 without an offset and 2-4 with an offset of 1.
        lines.push_back(std::to_string(map[i] + offset + 1) + "-" + std::to_string(map[p] + offset + 1) + "\t" +
                        constant);
        if (a[p].nNuclei == 2 && a[p].diaDelta > 0)
            lines.push_back(std::to_string(map[i] + offset + 1) + "-" + std::to_string(map[p] + offset + 2) + "\t" +
                            constant);
    }
}

template <class Atoms>
void OssenCouplings(const Atoms& a, std::vector<int>& map, std::vector<std::string>& lines, int offset)
{
    lines.push_back("Couplings");
    for (int i = 0; i < spin::atomCount(a); ++i) {
        if (map[i] < 0)
            continue;
        if (a[i].nNuclei == 2 && a[i].diaDelta > 0) {
            lines.push_back(std::to_string(map[i] + offset + 1) + "-" + std::to_string(map[i] + offset + 2) +
                            "\t-12.4");
            CouplingPartners(a, i, map, lines, offset);
            ++map[i];
            CouplingPartners(a, i, map, lines, offset);
            --map[i];
        } else {
            CouplingPartners(a, i, map, lines, offset);
        }
    }
    lines.push_back("End of Couplings");
    lines.push_back("\n");
}

void WriteOssenHeader(std::vector<std::string>& lines, double mhz);
void WriteOssenFooter(std::vector<std::string>& lines, const std::string& command, double lower, double upper,
                      int points, double halfWidth);

namespace spin {
// Declared ahead because ConvertToOssen2 calls them by a qualified name, which must already be
// known where that template is defined.
template <class Atoms>
void writeGroups(const Atoms& a, std::vector<std::string>& lines, double mhz, double lower, double upper, int points,
                 double halfWidth);
template <class Atoms>
void buildGroups(const Atoms& a, double mhz);
}  // namespace spin

// Replaces lines with the simulator text of the atoms' spin systems (nothing when there is none).
template <class Atoms>
void ConvertToOssen2(const Atoms& a, std::vector<std::string>& lines, double mhz, double lower, double upper,
                     int points, double halfWidth)
{
    // buildGroups appends to groups and searches it from the start, so leftovers would end up in
    // the new text.
    deleteGroups();
    try {
        spin::buildGroups(a, mhz);
        spin::writeGroups(a, lines, mhz, lower, upper, points, halfWidth);
    } catch (...) {
        // An exception from either step must not leave systems behind in the global list.
        deleteGroups();
        throw;
    }
    deleteGroups();
}

namespace spin {

template <class Atoms>
void buildGroups(const Atoms& a, double mhz)
{
    const int n = atomCount(a);
    std::vector<int> nets;
    const int networks = CreateSpinSystems(a, nets);
    std::vector<int> weight(static_cast<std::size_t>(networks), 0);
    for (int i = 0; i < n; ++i)
        if (nets[i] >= 0)
            weight[nets[i]] += spinWeight(a[i]);
    std::vector<char> done(static_cast<std::size_t>(n), 0);

    // Small networks are computed whole.
    for (int net = 0; net < networks; ++net) {
        // Up to a weight of 15 nothing is cut. A network that lost its members has weight 0 and
        // yields an empty system, which the writer skips.
        if (weight[net] > 15)
            continue;
        SpinGroup& group = *groups[newGroup()];
        for (int i = 0; i < n; ++i)
            if (nets[i] == net) {
                // One entry with sign 1 stands for both protons of a split CH2, since
                // writeOssenShiftLine writes the two lines together. The nonzero sign also keeps a
                // lone CH2 of this kind out of the single-signal branch of writeGroups.
                addToGroup(group, i, 1, a[i].diaDelta != 0 ? 1 : 0);
                done[i] = 1;
            }
        // With the whole network present no lines have to be held back, so the window is opened
        // wide instead of following the signals.
        group.lowerFrequency = -100;
        group.upperFrequency = 100;
    }

    // Large ones: one system per nucleus window, with the partners that perturb it.
    for (int i = 0; i < n; ++i) {
        if (done[i] || nets[i] < 0 || a[i].nNuclei == 0)
            continue;
        const bool dia = isDiastereotopicMethylene(a[i]);
        for (int sign : dia ? std::vector<int>{1, -1} : std::vector<int>{0}) {
            // The nucleus may already be a core member of an earlier window that overlapped its
            // signal; its partners then join that system instead of a new one.
            int gi = findGroup(0, i, 1, sign);
            if (gi < 0) {
                gi = newGroup();
                addToGroup(*groups[gi], i, 1, sign);
                setShiftRange(*groups[gi], a, mhz);
            }
            SpinGroup& group = *groups[gi];
            for (const auto& entry : a[i].coupl) {
                if (entry.partner == -1)
                    break;
                if (entry.constant == 0 || !validPartner(a, entry.partner))
                    continue;
                const int p = entry.partner;
                for (int ps : isDiastereotopicMethylene(a[p]) ? std::vector<int>{1, -1} : std::vector<int>{0}) {
                    double f = a[p].shift + ps * a[p].diaDelta;
                    double h = peakRange(a, p) / mhz * 0.5;
                    // A partner whose multiplet touches the window joins the core. For a window of
                    // 2.40 to 2.60, a partner at 2.65 with half width 0.10 starts at 2.55, so it
                    // overlaps and stretches the window to 2.75.
                    bool overlaps = group.upperFrequency > f - h && f + h > group.lowerFrequency;
                    addToGroup(group, p, overlaps ? 1 : 2, ps);
                    if (overlaps)
                        setShiftRange(group, a, mhz);
                }
            }
            // A wider window can take in the shift of another partner, which widens it again. The
            // loop ends because a round that changes something turns at least one member into
            // core, and none is turned back.
            for (bool changed = true; changed;) {
                changed = false;
                for (int m = 0; m < group.count; ++m) {
                    if (group.roles[m] == 1 || group.atoms[m] < 0)
                        continue;
                    double s = a[group.atoms[m]].shift;
                    if (s > group.lowerFrequency && s < group.upperFrequency) {
                        group.roles[m] = 1;
                        changed = true;
                    }
                }
                setShiftRange(group, a, mhz);
            }
        }
    }

    // Systems sharing a core nucleus become one.
    for (std::size_t gi = 0; gi < groups.size(); ++gi) {
        SpinGroup& group = *groups[gi];
        for (int m = 0; m < group.count; ++m) {
            if (group.roles[m] != 1)
                continue;
            // Two windows with the same core nucleus would both contain its lines and count their
            // intensity twice.
            int other = findGroup(static_cast<int>(gi) + 1, group.atoms[m], 1, group.signs[m]);
            if (other < 0)
                continue;
            SpinGroup& found = *groups[other];
            for (int k = 0; k < found.count && group.count < kSpinGroupCapacity; ++k) {
                group.atoms[group.count] = found.atoms[k];
                group.roles[group.count] = found.roles[k];
                group.signs[group.count] = found.signs[k];
                ++group.count;
            }
            group.upperFrequency = std::max(group.upperFrequency, found.upperFrequency);
            group.lowerFrequency = std::min(group.lowerFrequency, found.lowerFrequency);
            found.count = 0;
            // The added members can link to further systems, so the scan restarts at the first
            // one; the loop increment makes it 0.
            m = -1;
        }
    }

    // Close partners of the partners, duplicates, and the crop to a computable size.
    std::vector<int> weights(static_cast<std::size_t>(n));
    std::vector<double> shifts(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        weights[i] = spinWeight(a[i]);
        shifts[i] = a[i].shift;
    }
    for (auto& owned : groups) {
        SpinGroup& group = *owned;
        // The bound is taken before the loop adds members, so close partners do not bring in close
        // partners of their own.
        const int before = group.count;
        for (int m = 0; m < before; ++m) {
            if (group.roles[m] != 2 || group.atoms[m] < 0)
                continue;
            const auto& member = a[group.atoms[m]];
            for (const auto& entry : member.coupl) {
                if (entry.partner == -1)
                    break;
                if (entry.constant == 0 || !validPartner(a, entry.partner))
                    continue;
                // The limit is 20 Hz expressed in ppm, 0.05 at 400 MHz. Nuclei this close to a
                // partner influence its pattern and through it the core.
                if (std::fabs(member.shift - a[entry.partner].shift) < 20 / mhz)
                    addToGroup(group, entry.partner, 3, 0);
            }
        }
        // The first occurrence stays and later ones become -1. Signs are not compared, because one
        // entry of a split CH2 already writes both protons. Marking keeps the positions of the
        // other members unchanged.
        for (int m = 0; m < group.count; ++m)
            for (int k = 0; k < m; ++k)
                if (group.atoms[m] >= 0 && group.atoms[k] == group.atoms[m]) {
                    group.atoms[m] = -1;
                    break;
                }
        // Systems that need no crop keep their order and the multiplier 1.0.
        if (isSymmetric(group, a) || getCropLimit(group, weights) < 0)
            continue;
        auto reorder = [&](std::vector<int> seeds) {
            shuffleGroup(group, a, seeds);
            return getCropLimit(group, weights);
        };
        // The seeds stand in front and survive the cut best. The lowest shift is tried first, then
        // the highest, then both together, and the last result is taken without another test.
        int c = reorder({findExtremeShiftIndex(group, a, true)});
        if (tooSimilar(group, shifts, c))
            c = reorder({findExtremeShiftIndex(group, a, false)});
        if (tooSimilar(group, shifts, c))
            c = reorder({findExtremeShiftIndex(group, a, true), findExtremeShiftIndex(group, a, false)});
        double total = 0, kept = 0;
        for (int m = 0; m < group.count; ++m) {
            if (group.atoms[m] < 0 || group.roles[m] != 1)
                continue;
            const auto& atom = a[group.atoms[m]];
            double protons = atom.atomicNumber == 6 ? atom.nNuclei : 1;
            // Cutting core protons lowers the computed intensity, and the multiplier makes up for
            // it: a core of CH3, CH2 and H with the H cut gives 6 / 5 = 1.2. The sums need the
            // full member list, so count is reduced afterwards.
            total += protons;
            if (m < c)
                kept += protons;
        }
        // No core proton left before the cut: keep the intensity as computed.
        group.integralMultiplier = kept > 0 ? total / kept : 1.0;
        group.count = c;
    }
}

template <class Atoms>
void writeGroups(const Atoms& a, std::vector<std::string>& lines, double mhz, double lower, double upper, int points,
                 double halfWidth)
{
    lines.clear();
    // Without systems lines stays empty, with neither header nor footer.
    if (groups.empty())
        return;
    WriteOssenHeader(lines, mhz);
    for (const auto& owned : groups) {
        const SpinGroup& group = *owned;
        if (group.count == 0)
            continue;
        // A single signal needs no spin calculation and is given directly with its nucleus count.
        if (group.count == 1 && group.signs[0] == 0) {
            lines.push_back("Read");
            std::string line = writeOssenReadLine(a, group.atoms[0]);
            if (!line.empty())
                lines.push_back(line);
            lines.push_back("End of Read");
            lines.push_back("\n");
        } else if (isSymmetric(group, a)) {
            lines.push_back("Read");
            lines.push_back(NumToStr(a[group.atoms[0]].shift) + "\t" + std::to_string(group.count) + "\t0.5\t!Symm" +
                            std::to_string(group.count));
            lines.push_back("End of Read");
            lines.push_back("\n");
        } else {
            // The map starts afresh for each system, so a coupling to an atom that was cropped or
            // belongs elsewhere finds -1 and is left out.
            std::vector<int> map(static_cast<std::size_t>(atomCount(a)), -1);
            int comment = 1, lineCounter = 0, offset = 0;
            lines.push_back("Shifts");
            bool proton = false;
            for (int m = 0; m < group.count; ++m) {
                if (group.atoms[m] < 0)
                    continue;
                const auto& atom = a[group.atoms[m]];
                // Hydrogen, CH, CH3 and split CH2 count as plain protons; a system of unsplit CH2
                // groups and hetero nuclei alone does not have one.
                if (atom.atomicNumber == 1 ||
                    (atom.atomicNumber == 6 && atom.nNuclei > 0 && (atom.nNuclei != 2 || atom.diaDelta > 0)))
                    proton = true;
            }
            if (!proton) {
                // The reader needs a plain proton beside CH2 groups; a far-away one adds no line
                // inside the window.
                lines.push_back("H\t200.0\t!circumvents bug");
                offset = 1;
            }
            for (int m = 0; m < group.count; ++m)
                if (group.atoms[m] >= 0)
                    writeOssenShiftLine(a, group.atoms[m], lines, comment, map, lineCounter);
            lines.push_back("End of Shifts");
            lines.push_back("\n");
            // The couplings refer to line numbers, so map has to be complete before they are
            // written.
            OssenCouplings(a, map, lines, offset);
            lines.push_back("Compute");
            lines.push_back("\n");
            lines.push_back("Range");
            // Partners shape the multiplets of the core, but their own lines belong to another
            // system. The range keeps the lines within the core's window, so partner lines outside
            // it do not appear a second time.
            lines.push_back("Lower Frequency " + NumToStr(group.lowerFrequency));
            lines.push_back("Upper Frequency " + NumToStr(group.upperFrequency));
            lines.push_back("Integral Multiplier " + NumToStr(group.integralMultiplier));
            lines.push_back("End of Range");
        }
        lines.push_back("\n");
    }
    WriteOssenFooter(lines, "Plot Range", lower, upper, points, halfWidth);
}

}  // namespace spin

}  // namespace Lorimel
