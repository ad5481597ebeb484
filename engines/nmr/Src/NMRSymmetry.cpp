/*
 * Sorts a molecule's atoms into classes of equal surroundings and levels the proton estimates of
 * equivalent atoms. SymmetryCorrections builds a number per atom, has NewSymEntry keep the numbers
 * sorted and CountSymClasses turn runs of equal numbers into symClass, and repeats this with the
 * neighbours' classes until the count settles. The stereocentre functions compare those symClass
 * values, so their answers depend on that refinement having run first. SymmetryCorrections itself
 * calls one of them to tell apart two methyls on the same atom before it averages.
 */
#include "NMRSymmetry.h"

#include <algorithm>
#include <set>

#include "NMRResources.h"
#include "NMRShiftMolecule.h"

namespace {

constexpr int kMaxClasses = 64;

// Compared with neighbors.size(), the result tells whether substituents repeat: classes 4, 4 and 7
// give 2 for three neighbours.
int DistinctNeighbourClasses(const NMRMolType* molecule, const NMRAtomType& atom)
{
    std::set<int> classes;
    for (int neighbor : atom.neighbors)
        classes.insert(molecule->atoms[neighbor]->symClass);
    return static_cast<int>(classes.size());
}

// The double-bond case shared by both stereocentre tests.
int DoubleBondStereo(NMRMolType* molecule, const NMRAtomType& x)
{
    // With several double bonds the last one in the list decides.
    int q = -1;
    for (size_t j = 0; j < x.neighbors.size(); ++j)
        if (x.bondOrders[j] == 2)
            q = x.neighbors[j];
    if (q < 0)
        return 0;
    const NMRAtomType& other = *molecule->atoms[q];
    if (other.atomType == 7) {
        // One hydrogen at the far end is accepted at once. Without it the three neighbours, x
        // among them, must belong to three classes, so two equal groups there give 0.
        if (other.hCount == 1)
            return 1;
        if (other.neighbors.size() == 3)
            return DistinctNeighbourClasses(molecule, other) == 3 ? 1 : 0;
        return 0;
    }
    if (other.atomType == 10)
        return other.neighbors.size() == 2 ? 1 : 0;
    return 0;
}

}  // namespace

// Inserting at the lower bound keeps the list ascending and puts a new entry in front of those
// with the same key. CountSymClasses depends on equal keys standing together, because it compares
// adjacent entries.
void NewSymEntry(SymList& list, std::uint32_t key, int atom)
{
    auto at = std::lower_bound(list.begin(), list.end(), key,
                               [](const SymType& entry, std::uint32_t value) { return entry.key < value; });
    list.insert(at, SymType{atom, key});
}

// Numbers start at 2, since the counter is raised for the first entry too: keys 10, 10, 20 give
// classes 2, 2, 3 and a count of 2. An empty list gives 0, and a null molecule makes it count
// without writing symClass.
int CountSymClasses(NMRMolType* molecule, const SymList& list, int& count)
{
    int counter = 1;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i == 0 || list[i].key != list[i - 1].key)
            ++counter;
        if (molecule)
            molecule->atoms[list[i].atom]->symClass = counter;
    }
    count = counter - 1;
    return count;
}

void SymmetryCorrections(NMRMolType* molecule)
{
    const int n = molecule->nAtoms();
    SymList list;
    for (int i = 0; i < n; ++i) {
        const NMRAtomType& atom = *molecule->atoms[i];
        // The starting key packs five atom properties into decimal places: type 7 with 2
        // neighbours, 2 hydrogens, ringCount 1 and minRing 6 gives 722016.
        const std::uint32_t key = static_cast<std::uint32_t>(atom.atomType) * 100000u +
            static_cast<std::uint32_t>(atom.neighbors.size()) * 10000u +
            static_cast<std::uint32_t>(atom.hCount) * 1000u + static_cast<std::uint32_t>(atom.ringCount) * 10u +
            static_cast<std::uint32_t>(atom.minRing);
        NewSymEntry(list, key, i);
    }
    int classes = 0;
    CountSymClasses(molecule, list, classes);
    // As many classes as atoms means that no two are equivalent, so there is nothing to average;
    // an empty molecule leaves here too.
    if (classes == n)
        return;
    if (classes > kMaxClasses)
        throw 3;
    for (int previous = classes;;) {
        SymList refined;
        for (int i = 0; i < n; ++i) {
            const NMRAtomType& atom = *molecule->atoms[i];
            std::vector<std::uint32_t> around;
            for (int neighbor : atom.neighbors)
                around.push_back(static_cast<std::uint32_t>(molecule->atoms[neighbor]->symClass));
            // Sorting makes the key independent of the order in which the neighbours are stored.
            std::sort(around.begin(), around.end());
            std::uint32_t sum = 0, factor = 1;
            // The four lowest neighbour classes take two decimal places each: class 3 beside
            // classes 2, 4 and 5 gives 2 + 400 + 50000, and with its own class in front 300050402.
            for (size_t k = 0; k < around.size() && k < 4; ++k, factor *= 100u)
                sum += around[k] * factor;
            NewSymEntry(refined, static_cast<std::uint32_t>(atom.symClass) * 100000000u + sum, i);
        }
        // The new numbers are written after the keys of the whole pass exist; writing them earlier
        // would mix old and new classes within one pass.
        CountSymClasses(molecule, refined, classes);
        if (classes > kMaxClasses)
            throw 3;
        if (classes == previous)
            break;
        previous = classes;
    }
    if (classes == n)
        return;

    list.clear();
    for (int i = 0; i < n; ++i) {
        const NMRAtomType& atom = *molecule->atoms[i];
        // From here the key decides who is averaged together. For kind 3 and above the estimate
        // joins it, so class 4 with estimate 130 becomes 40130 and no longer matches a class 4
        // atom with another estimate.
        std::uint32_t key = static_cast<std::uint32_t>(atom.symClass) * 10000u;
        if (atom.proton && atom.proton->kind >= 3)
            key += static_cast<std::uint32_t>(atom.proton->estimate);
        NewSymEntry(list, key, i);
    }

    // Two methyls on one atom are diastereotopic next to a stereocentre.
    std::uint32_t split = 1;
    for (size_t e = 0; e + 1 < list.size(); ++e) {
        const NMRAtomType& methyl = *molecule->atoms[list[e].atom];
        if (methyl.atomType != 7 || methyl.hCount != 3 || methyl.neighbors.empty())
            continue;
        const int x = methyl.neighbors.front();
        // Equal keys stand next to each other, so the search for a second methyl can end at the
        // first different key.
        for (size_t f = e + 1; f < list.size() && list[f].key == list[e].key; ++f) {
            const NMRAtomType& other = *molecule->atoms[list[f].atom];
            if (other.neighbors.empty() || other.neighbors.front() != x)
                continue;
            const NMRAtomType& host = *molecule->atoms[x];
            if (host.atomType == 7 && host.bondClass < 200) {
                if (host.hCount > 1)
                    continue;
                // The two methyls must be the one repetition on the host: methyl, methyl and
                // another group give 2 classes for 3 neighbours.
                if (DistinctNeighbourClasses(molecule, host) != static_cast<int>(host.neighbors.size()) - 1)
                    continue;
            }
            if (StereocenterFound(molecule, x) > 0) {
                // The offsets separate the pair and grow with split so that the next pair differs
                // too: two entries of 40000 become 40001 and 39999, the next two 40002 and 39998.
                // symClass stays as it is until the count after the loop, so later stereocentre
                // tests still see the refined classes.
                list[e].key += split;
                list[f].key -= split;
                ++split;
            }
            break;
        }
    }
    CountSymClasses(molecule, list, classes);
    if (classes >= n)
        return;

    auto& resources = Spinquill::ResourceManager::GetInstance();
    XNameType correction;
    // The id is the position the entry is about to take in the shared list, so it has to be read
    // before push_back.
    correction.id = static_cast<int>(resources.xNameList.size());
    correction.text = "symmetry correction";
    correction.assignment = 0;
    resources.xNameList.push_back(correction);
    for (size_t i = 0; i < list.size();) {
        // A run starts at its first entry with a proton; entries without one further along are
        // passed over by the null checks below.
        if (!molecule->atoms[list[i].atom]->proton) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < list.size() && list[end].key == list[i].key)
            ++end;
        long sum = 0;
        int count = 0;
        for (size_t g = i; g < end; ++g) {
            const ProtonType* p = molecule->atoms[list[g].atom]->proton;
            // An estimate of 5000 is left out of the mean and is not overwritten. Estimates 120,
            // 131 and 5000 give 251 / 2 = 125, the fraction dropped, booked as +5 and -6.
            if (p && p->estimate != 5000) {
                sum += p->estimate;
                ++count;
            }
        }
        if (count >= 2) {
            const int average = static_cast<int>(sum / count);
            for (size_t g = i; g < end; ++g) {
                ProtonType* p = molecule->atoms[list[g].atom]->proton;
                if (!p || p->estimate == 5000 || p->estimate == average)
                    continue;
                // The difference is booked in the first free slot before the estimate is replaced,
                // because it needs the old value.
                for (int slot = 1; slot < 15; ++slot)
                    if (p->increments[slot].entryId == -1) {
                        p->increments[slot] = {correction.id, average - p->estimate};
                        break;
                    }
                p->estimate = average;
            }
        }
        i = end;
    }
}

// Distances count from the neighbours of x: a chain x-a-b-c-d gets -1, 0, 1, 2, 3, and atoms
// farther away or unconnected keep -2. Round r grows the shell from the atoms marked r - 1, so the
// first value an atom gets is its shortest distance.
void GetSymDistances(NMRMolType* molecule, std::vector<int>& distance, int x)
{
    const int n = molecule->nAtoms();
    distance.assign(static_cast<size_t>(n), -2);
    distance[x] = -1;
    for (int r = 0; r <= 3; ++r) {
        for (int a = 0; a < n; ++a)
            if (distance[a] == r - 1)
                for (int w : molecule->atoms[a]->neighbors)
                    if (distance[w] == -2)
                        distance[w] = r;
        if (std::find(distance.begin(), distance.end(), -2) == distance.end())
            break;
    }
}

// Depth-first walk for a closed path of exactly size bonds back to target. depth counts the bonds
// taken and is lowered again after a dead end. The marks are set while the successful calls
// return, so they cover the first ring found and no other.
void RingAtom(NMRMolType* molecule, int target, int size, int parent, int current, int& depth, bool& found,
              std::vector<int>& marks)
{
    for (int w : molecule->atoms[current]->neighbors) {
        if (found)
            break;
        ++depth;
        // Going straight back over the bond just taken would not close a ring.
        if (w == parent) {
            --depth;
        } else if (depth < size) {
            RingAtom(molecule, target, size, current, w, depth, found, marks);
            if (found)
                marks[w] = 1;
            else
                --depth;
        } else if (w == target) {
            found = true;
            marks[w] = 1;
        } else {
            --depth;
        }
    }
}

void GetRingAtoms(NMRMolType* molecule, std::vector<int>& marks, int x)
{
    marks.assign(static_cast<size_t>(molecule->nAtoms()), 0);
    const int size = molecule->atoms[x]->minRing;
    // An atom outside any ring leaves with the marks at zero, which makes IsUpDownSubstituted
    // false for every atom.
    if (size == 0)
        return;
    int depth = 0;
    bool found = false;
    // Passing x as its own parent excludes no neighbour on the first step.
    RingAtom(molecule, x, size, x, x, depth, found, marks);
}

bool IsChiral(NMRMolType* molecule, int j)
{
    const NMRAtomType& atom = *molecule->atoms[j];
    // One hydrogen counts as a further, different substituent; a second would be a repetition,
    // hence the limit of 1.
    return atom.atomType == 7 && atom.hCount <= 1 && atom.bondClass == 100 &&
        DistinctNeighbourClasses(molecule, atom) == static_cast<int>(atom.neighbors.size());
}

bool IsUpDownSubstituted(NMRMolType* molecule, int j, const std::vector<int>& marks)
{
    const NMRAtomType& atom = *molecule->atoms[j];
    if (!marks[j] || atom.atomType != 7 || atom.hCount > 1 || atom.bondClass != 100 || atom.neighbors.empty())
        return false;
    // c becomes the firstAssignment of a marked neighbour that differs from the atom's own, or
    // stays the atom's own. Neighbours with that value are not counted as substituents below.
    int c = atom.firstAssignment;
    for (int w : atom.neighbors)
        if (marks[w] && molecule->atoms[w]->firstAssignment != atom.firstAssignment)
            c = molecule->atoms[w]->firstAssignment;
    int s1 = -1, s2 = -1, count = 0;
    for (int w : atom.neighbors) {
        if (marks[w] || molecule->atoms[w]->firstAssignment == c)
            continue;
        if (s1 < 0)
            s1 = w;
        s2 = w;
        ++count;
    }
    if (s1 < 0)
        return false;
    // A lone substituent needs a hydrogen beside it; otherwise the classes of the first and last
    // one counted must differ.
    if (count == 1)
        return atom.hCount == 1;
    return molecule->atoms[s1]->symClass != molecule->atoms[s2]->symClass;
}

// The shells are searched outwards, so the result is the distance in bonds to the nearest
// stereocentre, 1 to 3, or 0 for none. x itself has distance -1 and is not tested. With a
// bondClass of 200 or more the double bond alone decides, giving 1 or 0.
int StereocenterFound(NMRMolType* molecule, int x)
{
    const NMRAtomType& atom = *molecule->atoms[x];
    if (atom.atomType != 7)
        return 0;
    if (atom.bondClass >= 200)
        return DoubleBondStereo(molecule, atom);
    std::vector<int> distance, marks;
    GetSymDistances(molecule, distance, x);
    GetRingAtoms(molecule, marks, x);
    for (int r = 0; r <= 2; ++r)
        for (int j = 0; j < molecule->nAtoms(); ++j)
            if (distance[j] == r &&
                (IsChiral(molecule, j) || (atom.ringCount > 0 && IsUpDownSubstituted(molecule, j, marks))))
                return r + 1;
    return 0;
}

// Stricter than StereocenterFound: an index out of range or a set chair flag gives 0, and a chiral
// atom counts just as a direct neighbour of x, provided x has no other neighbour of type 7 with
// bondClass 100. The ring test keeps its reach of three bonds.
int RelevantStereocenterFound(NMRMolType* molecule, int x)
{
    if (x < 0 || x >= molecule->nAtoms())
        return 0;
    const NMRAtomType& atom = *molecule->atoms[x];
    if (atom.atomType != 7 || atom.chair)
        return 0;
    if (atom.bondClass >= 200)
        return DoubleBondStereo(molecule, atom);
    std::vector<int> distance, marks;
    GetSymDistances(molecule, distance, x);
    GetRingAtoms(molecule, marks, x);
    for (int r = 0; r <= 2; ++r)
        for (int j = 0; j < molecule->nAtoms(); ++j) {
            if (distance[j] != r)
                continue;
            if (r == 0 && IsChiral(molecule, j)) {
                bool saturatedBeside = false;
                for (int w : atom.neighbors)
                    saturatedBeside = saturatedBeside ||
                        (w != j && molecule->atoms[w]->atomType == 7 && molecule->atoms[w]->bondClass == 100);
                if (!saturatedBeside)
                    return 1;
            }
            if (atom.ringCount > 0 && IsUpDownSubstituted(molecule, j, marks))
                return r + 1;
        }
    return 0;
}
