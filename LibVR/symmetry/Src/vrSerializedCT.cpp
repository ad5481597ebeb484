/*
 * Turns a molecule or reaction into a bit-packed connection table. Structure data is first split
 * into fragments, which the canonical writer orders by a trial encoding and, in later versions,
 * merges when equal. Totals are then counted, and header, lead glob, one record per fragment and
 * trail glob go into a single packer, with the end of each part noted. State is shared through the
 * writer's members: per-molecule data must hold a wrapper before fragments are made, totals must
 * exist before the table is written, and written positions exist only once the records are out.
 * Paths and group lists borrow their storage from per-thread spares.
 */
#include "vrSerializedCT.h"
#include "vrPeriodicTable.h"
#include "vrSerializedCTWriter.h"

#include "vrAdj.h"
#include "vrAtom.h"
#include "vrCommonStereoAnalysis.h"
#include "vrConstraint.h"
#include "vrDelocAtom.h"
#include "vrErr.h"
#include "vrFlags.h"
#include "vrFragInfo.h"
#include "vrGeom3d.h"
#include "vrMolecule.h"
#include "vrMoleculeProperty.h"
#include "vrPerceivedCanonicalOrder.h"
#include "vrQueryAtom.h"
#include "vrRGroupTable.h"
#include "vrReaction.h"
#include "vrServices.h"
#include "vrSetArray.h"
#include "vrStereo.h"
#include "vrSymmetry.h"
#include "vrVal.h"
#include "vrVarAttachAtom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <new>
#include <set>

// ---------------------------------------------------------------------------------------------
// vrSerCtOut

vrSerCtOut::vrSerCtOut(unsigned short version, unsigned criteria, bool withHeader, bool extras, bool canonical)
{
    // The writer is built by placement new inside m_writerRoom, so a writer class that outgrows
    // the room or needs stricter alignment would overwrite what follows it. These checks turn that
    // into a build error; enlarge kWriterRoom when a new member trips them.
    static_assert(sizeof(cSerCtiOutCanonical) <= kWriterRoom && alignof(cSerCtiOutCanonical) <= 16);
    static_assert(sizeof(cSerCtiOut) <= kWriterRoom && alignof(cSerCtiOut) <= 16);
    if (canonical)
        m_writer = new (m_writerRoom) cSerCtiOutCanonical(version, criteria, withHeader);
    else
        m_writer = new (m_writerRoom) cSerCtiOut(version, criteria, withHeader, extras);
}

// Placement new took no memory from the allocator, so the writer is ended by a direct destructor
// call. A delete here would hand the allocator an address it never gave out.
vrSerCtOut::~vrSerCtOut() { m_writer->~cSerCtiOut(); }

void vrSerCtOut::SetStructure(const vrMolecule& mol, const vrSet& reducedAtoms, const vrSet& reducedBonds,
                              const std::vector<int>& atomOrder, const std::vector<int>& bondOrder,
                              const vrSetArray* colouring)
{
    m_writer->SetStructure(mol, reducedAtoms, reducedBonds, atomOrder, bondOrder, colouring);
}

const std::vector<uint8_t>& vrSerCtOut::BinaryRepresentation() const { return m_writer->GetOutput(); }

unsigned short vrSerCtOut::GetVersion() const { return m_writer->GetVersion(); }

unsigned vrSerCtOut::GetEquivCriteria() const { return m_writer->GetEquivCriteria(); }

bool vrSerCtOut::GetWithHeader() const { return m_writer->WithHeader(); }

// The output stays empty until a structure has been set, and also when the table had no records or
// a component got no canonical order: WriteTable then puts the bits elsewhere. An empty vector is
// therefore the sign of failure, since SetStructure itself returns nothing.
bool vrSerCtOut::IsValid() const { return !m_writer->GetOutput().empty(); }

// ---------------------------------------------------------------------------------------------
// The path

namespace {

#ifdef VR_LENT_VECTOR_KEEPS_NOTHING
// With a limit of zero the constructor never lends the thread's spare, so each path allocates and
// frees lists of its own.
constexpr size_t kKeepPathLists = 0;
#else
// Counted in elements of capacity, for each list on its own: one list past the limit is let go
// while the others keep their room.
constexpr size_t kKeepPathLists = 4096;
#endif

}  // namespace

// A path works through pointers to its lists, which lead either to the thread's spare set or to a
// set the path owns. The rest of the class need not know which one it got.
vrPathThroughStructure::vrPathThroughStructure(const vrMolecule& mol, double coefficient)
    : m_mol(&mol)
    , m_coefficient(coefficient)
{
    // There is one spare set per thread, so only one living path can borrow it. A second path made
    // while the first still lives finds the lent flag set and allocates its own lists; sharing
    // would let the two overwrite each other's placements.
    thread_local Lists spare;
    if (kKeepPathLists > 0 && !spare.lent) {
        spare.lent = true;
        m_lists = &spare;
        // Clearing drops the last path's entries but keeps the capacity, which is what makes
        // borrowing worthwhile. The two index lists are not cleared here because they are filled
        // completely further down.
        spare.placements.clear();
        spare.closures.clear();
        spare.atoms.clear();
        spare.bonds.clear();
    } else {
        m_ownLists = std::make_unique<Lists>();
        m_lists = m_ownLists.get();
    }
    m_placements = &m_lists->placements;
    m_closures = &m_lists->closures;
    m_atoms = &m_lists->atoms;
    m_bonds = &m_lists->bonds;
    m_atomToPath = &m_lists->atomToPath;
    m_bondToPath = &m_lists->bondToPath;
    // All bits set is -1 in every int: one byte fill, where assign stores one int at a time. The
    // index lists are filled whole, so what the last path left in them needs no clearing.
    const auto unplaced = [](std::vector<int>& index, int count) {
        // A negative count is taken as zero, since converting it to size_t would ask for an
        // enormous list. After the fill, -1 in an entry means that the atom or bond has no place
        // on the path yet.
        index.resize(static_cast<size_t>(std::max(count, 0)));
        if (!index.empty())
            std::memset(index.data(), 0xff, index.size() * sizeof(int));
    };
    unplaced(*m_atomToPath, mol.GetNA());
    unplaced(*m_bondToPath, mol.GetNB());
    // A path holds at most every atom and bond once: room for them at the start spares the
    // growing steps of each list.
    m_placements->reserve(m_atomToPath->size());
    m_atoms->reserve(m_atomToPath->size());
    m_bonds->reserve(m_bondToPath->size());
    // Ring closures: one per ring of a connected structure, so bonds less atoms plus one.
    if (mol.GetNB() >= mol.GetNA())
        m_closures->reserve(static_cast<size_t>(mol.GetNB() - mol.GetNA() + 1));
}

// Owned lists go with their unique_ptr. Borrowed ones are trimmed and handed back, so a borrowing
// path has to end before its thread does: the spare it points at is destroyed with the thread.
vrPathThroughStructure::~vrPathThroughStructure()
{
    if (m_ownLists)
        return;
    // Lists grown past the limit go, so that one large molecule does not pin its memory.
    const auto trim = [](auto& list) {
        // Swapping with an empty temporary really releases the memory; clear() would leave the
        // capacity as it is.
        if (list.capacity() > kKeepPathLists)
            std::remove_reference_t<decltype(list)>().swap(list);
    };
    trim(m_lists->placements);
    trim(m_lists->closures);
    trim(m_lists->atoms);
    trim(m_lists->bonds);
    trim(m_lists->atomToPath);
    trim(m_lists->bondToPath);
    trim(m_lists->stack);
    trim(m_lists->closurePairs);
    // Gives the spare set back. If this were left out, every later path of the thread would find
    // the set taken and allocate its own.
    m_lists->lent = false;
}

int vrPathThroughStructure::NumBondSlots() const
{
    // The atoms of a path hang together by one bond fewer than there are atoms, and each ring
    // closure adds one more. A six-membered ring gives 5 + 1 = 6 slots, a lone atom 0 + 0; the max
    // keeps an empty path from counting -1.
    return std::max(NumAtoms() - 1, 0) + static_cast<int>(m_closures->size());
}

// ---------------------------------------------------------------------------------------------
// Molecule wrappers

cSerCtiOut::FromMol::FromMol(const vrMolecule& mol, const vrSet& atoms, const vrSet& bonds)
    : m_mol(&mol)
    , m_atoms(atoms)
    , m_bonds(bonds)
    , m_numAtoms(atoms.Count())
{
}

cSerCtiOut::FromMol::~FromMol() = default;

// Without a canonical order the lowest index wins, so the result follows the numbering of the
// input. An empty set gives a negative number, because NextMem finds no member after -1.
int cSerCtiOut::FromMol::HighestPriorityAtomOf(const vrSet& atoms) const { return atoms.NextMem(-1); }

int cSerCtiOut::FromMol::HighestPriorityBondOf(const vrSet& bonds) const { return bonds.NextMem(-1); }

// The plain writer has no priorities to sort by: the output list is neither cleared nor filled,
// and the caller gets it back exactly as it was passed.
void cSerCtiOut::FromMol::SortAtomsByPriority(const vrSet&, std::vector<int>&) const { }

// Every pair of fragments ties here; only the canonical wrapper tells them apart.
int cSerCtiOut::FromMol::FragmentPriorityCompare(const vrSet&, const vrSet&) const { return 0; }

namespace {

vrSet AllOf(int n)
{
    // The fill is skipped for zero atoms or bonds, where the last index would be -1 and the range
    // would run backwards.
    vrSet s(n);
    if (n > 0)
        s.FillRange(0, n - 1);
    return s;
}

}  // namespace

cSerCtiOut::FromMolNonCanonical::FromMolNonCanonical(const vrMolecule& mol)
    : FromMol(mol, AllOf(mol.GetNA()), AllOf(mol.GetNB()))
{
}

// Builds the inverse of the atom order, from atom to its place in the order. For the order 4, 1, 3
// the highest atom is 4, so the table has five entries: atom 4 gets rank 0, atom 1 rank 1, atom 3
// rank 2, and atoms 0 and 2 stay at -1.
cSerCtiOutCanonical::FromMolCanonical::FromMolCanonical(const vrMolecule& mol, const vrSet& reducedAtoms,
                                                        const vrSet& reducedBonds, const std::vector<int>& atomOrder,
                                                        const std::vector<int>& bondOrder)
    : FromMol(mol, reducedAtoms, reducedBonds)
    , m_atomOrder(atomOrder)
    , m_bondOrder(bondOrder)
{
    // Ranks let a few atoms be ordered without walking the whole order for each. The table
    // reaches the highest atom in the order, sized once.
    const int* const order = m_atomOrder.data();
    const int count = static_cast<int>(m_atomOrder.size());
    int highest = -1;
    for (int k = 0; k < count; ++k)
        highest = std::max(highest, order[k]);
    // An empty order, or one with nothing but negative entries, leaves the rank table empty. Users
    // of the table test its size first and treat an atom past its end as unranked.
    if (highest < 0)
        return;
    m_atomRank.assign(static_cast<size_t>(highest) + 1, -1);
    int* const rank = m_atomRank.data();
    for (int k = 0; k < count; ++k) {
        const int a = order[k];
        // Negative entries are passed over, as they would index in front of the table. If an atom
        // occurs twice its first place counts, which is where a walk along the order would meet
        // it.
        if (a >= 0 && rank[a] < 0)
            rank[a] = k;
    }
}

// Finds the member that comes first in the canonical order, either by comparing ranks or by
// walking the order. Both ways give the same atom; only the cost differs. If no member is in the
// order, the search goes on among the hydrogens.
int cSerCtiOutCanonical::FromMolCanonical::HighestPriorityAtomOf(const vrSet& atoms) const
{
    if (atoms.IsEmpty())
        return -1;
    // Small sets compare ranks, larger ones walk the order until a member turns up, which tends to
    // happen soon. With 100 atoms in the order, 12 members still use ranks (96 < 100), while 13
    // walk (104). An empty rank table forces the walk.
    if (!m_atomRank.empty() && 8 * static_cast<size_t>(atoms.Count()) < m_atomOrder.size()) {
        int best = -1;
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
            const int rank = static_cast<size_t>(a) < m_atomRank.size() ? m_atomRank[static_cast<size_t>(a)] : -1;
            // The rank of best can be read without a bounds check, because an atom becomes best
            // only after its own rank was found in the table.
            if (rank >= 0 && (best < 0 || rank < m_atomRank[static_cast<size_t>(best)]))
                best = a;
        }
        if (best >= 0)
            return best;
    } else {
        for (int a : m_atomOrder)
            if (atoms.IsMem(a))
                return a;
    }
    // Only atoms outside the reduced set (featureless hydrogens): the first one bonded to the
    // highest-priority atom that has any.
    const vrSet& hydrogens = m_mol->GetValenceInfo()->HydrogenAtoms();
    for (int a : m_atomOrder) {
        // The three-way intersection keeps hydrogens that are members of the set and neighbours of
        // this atom. The outer loop runs in canonical order, so the neighbour's priority decides;
        // among several hydrogens on the same atom the lowest index is taken.
        const vrSet candidates = atoms & m_mol->Alpha_AA(a) & hydrogens;
        if (!candidates.IsEmpty())
            return candidates.NextMem(-1);
    }
    // Reached when no member is ranked and none is a hydrogen next to an ordered atom. Callers
    // test for this, since -1 is not an atom index.
    return -1;
}

// A bond in the canonical bond order wins by its place there. Only if the set has no such bond is
// one chosen through its atoms.
int cSerCtiOutCanonical::FromMolCanonical::HighestPriorityBondOf(const vrSet& bonds) const
{
    if (bonds.IsEmpty())
        return -1;
    for (int b : m_bondOrder)
        if (bonds.IsMem(b))
            return b;
    // The ends of the given bonds are narrowed to the reduced atoms, and the best of these picks
    // the bond. Several bonds of the set at that atom are told apart by index alone, the lowest
    // being returned.
    const int atom = HighestPriorityAtomOf(m_mol->Alpha_BA(bonds) & m_atoms);
    if (atom < 0)
        return -1;
    return (bonds & m_mol->Alpha_AB(atom)).NextMem(-1);
}

// Fills the list with the atoms in canonical order, after emptying it. Which of two ways is used
// depends on how many of the reduced atoms are asked for.
void cSerCtiOutCanonical::FromMolCanonical::SortAtomsByPriority(const vrSet& atoms, std::vector<int>& out) const
{
    out.clear();
    // Fewer than half of the reduced atoms are sorted by rank; otherwise one walk over the order
    // costs less. With 10 reduced atoms, 4 members are sorted (8 < 10) and 5 take the walk.
    if (2 * atoms.Count() < m_atoms.Count()) {
        // The members in the order come first by rank, which is where a walk of the order
        // meets them (walking it for each member made a large molecule cost the square of its
        // size); the rest (hydrogens outside it) follow one at a time.
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            if (static_cast<size_t>(a) < m_atomRank.size() && m_atomRank[static_cast<size_t>(a)] >= 0)
                out.push_back(a);
        // No two atoms share a rank, as each rank is a place in the order. There are thus no ties,
        // and a sort that is not stable still gives one fixed result.
        std::sort(out.begin(), out.end(), [this](int x, int y) {
            return m_atomRank[static_cast<size_t>(x)] < m_atomRank[static_cast<size_t>(y)];
        });
        // If every member had a rank the list is complete, and the copy of the set below is saved.
        if (static_cast<int>(out.size()) == atoms.Count())
            return;
        vrSet rest = atoms;
        for (int a : out)
            rest.SetMem(a, false);
        // Each round removes the atom it picked, so the loop ends. A result of -1 means that the
        // rest cannot be placed by any ordered neighbour; without the break the same set would be
        // searched for ever.
        while (!rest.IsEmpty()) {
            const int a = HighestPriorityAtomOf(rest);
            if (a < 0)
                break;
            out.push_back(a);
            rest.SetMem(a, false);
        }
    } else {
        for (int a : m_atomOrder)
            if (atoms.IsMem(a))
                out.push_back(a);
    }
}

bool cSerCtiOutCanonical::FromMolCanonical::SortFewByPriority(std::vector<int>& atoms) const
{
    // As SortAtomsByPriority orders a set this small when every member has a rank: by rank.
    return vrSortFewByRank(atoms.data(), atoms.size(), m_atomRank.data(), m_atomRank.size(), m_atoms.Count());
}

// The first atom of the order that lies in just one of the fragments decides, and 1 means that it
// lies in the first. With the order 7, 2, 5 and the sets {7, 5} and {7, 2}, atom 7 is in both and
// tells nothing; atom 2 is only in the second, so the result is -1.
int cSerCtiOutCanonical::FromMolCanonical::FragmentPriorityCompare(const vrSet& a, const vrSet& b) const
{
    for (int atom : m_atomOrder) {
        const bool inA = a.IsMem(atom);
        if (inA != b.IsMem(atom))
            return inA ? 1 : -1;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Fragments

cSerCtiOut::FromFragment::FromFragment(const FromFragment& other)
    : fromMol(other.fromMol)
    , atoms(other.atoms)
    , bonds(other.bonds)
    , repeatReference(other.repeatReference)
    , role(other.role)
    , coefficient(other.coefficient)
    , canonicalBits(other.canonicalBits)
    , rLabels(other.rLabels ? std::make_unique<std::map<std::string, int>>(*other.rLabels) : nullptr)
    , sruLabels(other.sruLabels ? std::make_unique<std::map<std::string, int>>(*other.sruLabels) : nullptr)
    , enhancedStereo(other.enhancedStereo ? std::make_unique<std::map<int, std::map<int, int>>>(*other.enhancedStereo)
                                          : nullptr)
{
}

// Needed beside the copy constructor because the three label maps are held by unique_ptr and must
// be duplicated. The wrapper behind fromMol is not: both fragments point at the same one.
cSerCtiOut::FromFragment& cSerCtiOut::FromFragment::operator=(const FromFragment& other)
{
    if (this != &other) {
        // All allocation happens in the copy, before this object is touched. If memory runs out
        // there, the assignment leaves the old fragment whole.
        FromFragment copy(other);
        *this = std::move(copy);
    }
    return *this;
}

namespace {

// A fragment without the map first; equal maps continue; otherwise by entries.
template <class Map>
int CompareMaps(const std::unique_ptr<Map>& a, const std::unique_ptr<Map>& b)
{
    // The subtraction covers three cases at once: only the first map missing gives 0 - 1 = -1,
    // only the second missing gives 1, and both missing gives 0.
    if (!a || !b)
        return (a ? 1 : 0) - (b ? 1 : 0);
    if (*a == *b)
        return 0;
    return std::lexicographical_compare(a->begin(), a->end(), b->begin(), b->end()) ? -1 : 1;
}

}  // namespace

// Orders larger fragments first: by atom count, then bond count, both falling. A fragment of 12
// atoms thus comes before one of 3. Only for equal counts do the encoded bytes matter, and these
// are empty until SetCanonicalBits has run, so sorting has to wait for it.
bool cSerCtiOut::FromFragment::operator<(const FromFragment& other) const
{
    const int na = atoms.Count(), nb = other.atoms.Count();
    if (na != nb)
        return na > nb;
    const int ba = bonds.Count(), bb = other.bonds.Count();
    if (ba != bb)
        return ba > bb;
    if (canonicalBits.bytes != other.canonicalBits.bytes)
        return std::lexicographical_compare(canonicalBits.bytes.begin(), canonicalBits.bytes.end(),
                                            other.canonicalBits.bytes.begin(), other.canonicalBits.bytes.end());
    // Labels decide only between fragments whose bytes agree. SetCanonicalBits takes them out of
    // the writer after the trial encoding. Changing the sequence of these comparisons would change
    // the written order of fragments, and with it the table.
    int c = CompareMaps(rLabels, other.rLabels);
    if (c == 0)
        c = CompareMaps(enhancedStereo, other.enhancedStereo);
    if (c == 0)
        c = CompareMaps(sruLabels, other.sruLabels);
    return c < 0;
}

// ---------------------------------------------------------------------------------------------
// Writers

cSerCtiBase::cSerCtiBase(unsigned short version, unsigned criteria, bool withHeader, bool extras, bool canonical)
    : m_extras(extras)
    , m_canonical(canonical)
    , m_withHeader(withHeader)
    , m_version(version)
    , m_criteria((criteria & 0x10u) ? (criteria | 0x40u) : criteria)
{
}

cSerCtiBase::~cSerCtiBase() = default;

namespace {

// The room of a code's group list and of its first group, kept per thread between codes: a
// code lays out one group of a few fragments, and the two lists took a block each per code.
// Room grown large is let go, as with lent lists.
struct GroupRoom {
    std::vector<cSerCtiOut::FragmentGroup> groups;
    cSerCtiOut::FragmentGroup first;
    ~GroupRoom();
};
// Set once the thread's room is gone (a writer may outlive it at the thread's end); a plain
// flag stays readable after that.
thread_local bool tGroupRoomGone = false;
GroupRoom::~GroupRoom() { tGroupRoomGone = true; }
GroupRoom& SpareGroupRoom()
{
    // The room is made on the thread's first call. Callers look at tGroupRoomGone before they come
    // here, since the object must not be used once its destructor has run.
    thread_local GroupRoom room;
    return room;
}
#ifdef VR_LENT_VECTOR_KEEPS_NOTHING
constexpr size_t kKeepGroups = 0;
#else
// Applies to the capacity of both lists, in groups for the outer one and in fragments for the
// inner one.
constexpr size_t kKeepGroups = 64;
#endif

}  // namespace

cSerCtiOut::cSerCtiOut(unsigned short version, unsigned criteria, bool withHeader, bool extras)
    : cSerCtiBase(version, criteria, withHeader, extras, false)
{
    // Swapping takes the thread's list away from the spare room. Another writer made on this
    // thread in the meantime simply gets an empty list and grows its own.
    if (!tGroupRoomGone)
        m_groups.swap(SpareGroupRoom().groups);
}

cSerCtiOut::~cSerCtiOut()
{
    if (tGroupRoomGone)
        return;
    GroupRoom& room = SpareGroupRoom();
    // Storage goes back only if the spare place is free and the list is within the limit. The
    // first group has no capacity left to give when its room was taken elsewhere, and the swap
    // then changes nothing of value.
    if (!m_groups.empty() && room.first.capacity() == 0 && m_groups.front().capacity() <= kKeepGroups) {
        // The fragments are destroyed before the list is parked, so the spare holds bare storage
        // and no pointers to the wrappers of this writer.
        m_groups.front().clear();
        room.first.swap(m_groups.front());
    }
    // Destroys the groups but keeps the outer list's capacity, which is what the next step passes
    // on.
    m_groups.clear();
    if (room.groups.capacity() == 0 && m_groups.capacity() <= kKeepGroups)
        room.groups.swap(m_groups);
}

cSerCtiOutCanonical::cSerCtiOutCanonical(unsigned short version, unsigned criteria, bool withHeader)
    : cSerCtiOut(version, criteria, withHeader, false)
{
    // Set here because the constructor of cSerCtiOut hands false to the base for this flag. Code
    // running in those constructors therefore still sees a plain writer.
    m_canonical = true;
}

// Counts every fragment, including those written as references to an earlier molecule.
// ComputeTotals leaves such repeats out, so the two counts do not describe the same set. The empty
// group for missing products adds nothing.
int cSerCtiOut::NumFragments() const
{
    size_t n = 0;
    for (const FragmentGroup& g : m_groups)
        n += g.size();
    return static_cast<int>(n);
}

// Brings a writer back to its starting state, so that it can be used for one structure after
// another. A member added to the class that carries results has to be reset here too, or it leaks
// from one table into the next.
void cSerCtiOut::Reinitialize(const vrMoleculeOrReaction& structure)
{
    if (m_version == 0)
        m_version = kDefaultVersion;
    // Only the address is kept, and it is read again while the globs are written. The structure
    // has to stay alive and unchanged until then.
    m_structure = &structure;
    m_output.clear();
    m_failed = false;
    m_leadGlob = vrVecWithBitCount();
    m_trailGlob = vrVecWithBitCount();
    m_records.clear();
    m_uncutTable = nullptr;
    m_partEnds->clear();
    m_unwrittenTable.clear();
    m_headerBits = 0;
    m_groups.clear();
    m_molData.clear();
    // A writer used again: the slot as new (a new writer's is).
    if (m_soleMol) {
        m_soleMol = nullptr;
        m_soleData.incapableAtoms = vrSet(0);
        m_soleData.incapableBonds = vrSet(0);
        m_soleData.Adopt(nullptr);
        m_soleData.stereoCentres.reset();
        m_soleData.stereoBonds.reset();
    }
    m_lastDataOf = nullptr;
    m_lastData = nullptr;
    m_rGroupFreeMol = nullptr;
    m_positionsWritten = false;
    m_atomInfo->clear();
    m_alternatingOf = nullptr;
    m_alternating = nullptr;
    m_facts = AtomFacts();
    m_rLabels.clear();
    m_enhancedStereo.clear();
    m_sruLabels.clear();
    m_colourings.reset();
    m_geom3dAtoms.clear();
    m_varAttachAtoms.clear();
    m_delocAtoms.clear();
    m_stepRecords.clear();
    m_equilibriumSteps.clear();
    m_noGoSteps.clear();
    m_atomsWritten = m_bondsWritten = 0;
    // -1 marks totals not yet computed. They serve as ceilings for packed numbers and as sizes of
    // index sets, so nothing may be packed before ComputeTotals has replaced them.
    m_totalAtoms = m_totalBonds = -1;
    m_moleculeCount = -1;
    m_isReaction = structure.IsRxn();
    m_nonLinearReaction = false;
    m_hasOpenValences = structure.GetFlags().IsSet(vrMolFlags::HasOpenValences);
    m_hasCrossFragmentData = false;
    // Each component gets its position lists at full size with every entry at -1, meaning not
    // written. The loop also looks for data that can span fragments: a property, a constraint or a
    // pseudo atom. One find is enough, after which the other components are no longer checked.
    for (const vrMolecule* mol = structure.GetNextComponent(nullptr); mol; mol = structure.GetNextComponent(mol)) {
        MolData& d = DataOf(*mol);
        d.atomPositions->assign(static_cast<size_t>(mol->GetNA()), -1);
        d.bondPositions->assign(static_cast<size_t>(mol->GetNB()), -1);
        if (!m_hasCrossFragmentData) {
            if (!mol->GetProperties().empty() || !mol->GetConstraints().empty())
                m_hasCrossFragmentData = true;
            else if (mol->GetNA() > 0 && !mol->GetAdjInfo()->GetPseudoAtoms().IsEmpty())
                m_hasCrossFragmentData = true;
        }
    }
}

cSerCtiOut::MolData& cSerCtiOut::DataOfAnother(const vrMolecule& mol)
{
    // The first molecule takes the slot inside the writer, and only further ones go into the map.
    // A table of a single molecule thus needs no map entry at all.
    if (!m_soleMol)
        m_soleMol = &mol;
    m_lastData = &mol == m_soleMol ? &m_soleData : &m_molData[&mol];
    // Molecule and slot are remembered as a pair, which lets the next question about the same
    // molecule be answered without a search. Both must change together, or one molecule would be
    // given the data of another.
    m_lastDataOf = &mol;
    return *m_lastData;
}

void cSerCtiOut::FetchAlternatingBonds(const vrMolecule& mol) const
{
    m_alternating = &mol.GetCyclicallyAlternatingBonds(true);
    m_alternatingOf = &mol;
}

// Gathers what is asked per atom into one place for the current molecule. The two sets are held by
// address inside the molecule's valence information, not copied, so the facts are good only while
// that information stays as it is.
void cSerCtiOut::FetchFacts(const vrMolecule& mol) const
{
    m_facts.mol = &mol;
    m_facts.val = mol.GetValenceInfo();
    m_facts.adj = mol.GetAdjInfo();
    m_facts.nonStandard = &m_facts.val->AtomsWithNonStandardValence();
    m_facts.indeterminate = &m_facts.val->GetIndeterminateAtoms();
    m_facts.anyNonStandard = !m_facts.nonStandard->IsEmpty();
    m_facts.anyIndeterminate = !m_facts.indeterminate->IsEmpty();
    // No atom is -1: the answer for it is the molecule's open-valence flag alone.
    m_facts.openValences = m_facts.val->AtomHasIndeterminateValence(-1);
}

const cSerCtiOut::FromMol* cSerCtiOut::GetFromMol(const vrMolecule& mol) const
{
    const MolData* d = FindData(mol);
    return d ? d->fromMol : nullptr;
}

// The remembered slot is tried first, then a lookup that adds nothing. A molecule the writer has
// no data for gets the shared empty set, so the returned reference is valid in either case.
const vrSet& cSerCtiOut::IncapableStereoAtoms(const vrMolecule& mol) const
{
    if (m_lastDataOf == &mol)
        return m_lastData->incapableAtoms;
    const MolData* d = FindData(mol);
    return d ? d->incapableAtoms : vrSet::kNullSet;
}

const vrSet& cSerCtiOut::IncapableStereoBonds(const vrMolecule& mol) const
{
    if (m_lastDataOf == &mol)
        return m_lastData->incapableBonds;
    const MolData* d = FindData(mol);
    return d ? d->incapableBonds : vrSet::kNullSet;
}

namespace {

// Atoms (or bonds) whose perceived stereo code is not 0 (incapable), into a set made in place
// (a returned set is moved word by word).
void FillCapable(vrSet& s, const vrCommonStereoAnalysis_Packet& packet, int count)
{
    // The smaller of the two counts bounds the loop, so neither the codes are read past their end
    // nor the set written past its size.
    const int n = std::min(count, packet.Count());
    const auto* codes = packet.m_codes.data();
    static_assert(sizeof(*codes) == 4, "two codes to a word");
    int i = 0;
    // Most codes are 0: four at a time are passed over with one test.
    for (; i + 4 <= n; i += 4) {
        // Two words cover four codes of four bytes each. memcpy reads them without demanding the
        // alignment of a 64-bit integer, which the code array need not have.
        uint64_t low, high;
        std::memcpy(&low, codes + i, sizeof low);
        std::memcpy(&high, codes + i + 2, sizeof high);
        if ((low | high) == 0)
            continue;
        for (int k = i; k < i + 4; ++k)
            if (codes[k] != 0)
                s.SetMem(k);
    }
    // Takes the last one to three codes that do not fill a block. With 10 codes the blocks start
    // at 0 and 4, and codes 8 and 9 are tested here.
    for (; i < n; ++i)
        if (codes[i] != 0)
            s.SetMem(i);
}

}  // namespace

const vrSet& cSerCtiOut::FindStereoCentres(const vrMolecule& mol)
{
    MolData& d = DataOf(mol);
    // Computed on the first request and then kept with the molecule's data until Reinitialize
    // drops it. A change to the molecule's stereo in between would not be seen.
    if (!d.stereoCentres) {
        const vrStereo* stereo = mol.GetStereo();
        FillCapable(d.stereoCentres.emplace(mol.GetNA()), stereo->Atoms(), mol.GetNA());
    }
    return *d.stereoCentres;
}

const vrSet& cSerCtiOut::StereoDoubleBonds(const vrMolecule& mol)
{
    MolData& d = DataOf(mol);
    if (!d.stereoBonds) {
        const vrStereo* stereo = mol.GetStereo();
        FillCapable(d.stereoBonds.emplace(mol.GetNB()), stereo->Bonds(), mol.GetNB());
    }
    return *d.stereoBonds;
}

void cSerCtiOut::MarkIncapableBySymmetry(const vrMolecule& mol, const vrSymmetry& symmetry, MolData& data)
{
    // Both sets are sized before the test, so they can be asked about any atom or bond even if the
    // analysis is skipped. It is skipped when bits 0x400 and 0x10 of the criteria are both set,
    // and the sets then stay empty.
    data.incapableAtoms = vrSet(mol.GetNA());
    data.incapableBonds = vrSet(mol.GetNB());
    // Only stereo that is written needs the analysis.
    if ((m_criteria & 0x410u) != 0x410u)
        mol.GetStereo()->FindIncapableBySymmetry(symmetry, data.incapableAtoms, data.incapableBonds);
}

// Keeps every atom and bond in input order and therefore has no use for a colouring. It never
// returns null, unlike the canonical version.
std::unique_ptr<cSerCtiOut::FromMol> cSerCtiOut::GenerateFromMol(const vrMolecule& mol, const vrSetArray*)
{
    return std::make_unique<FromMolNonCanonical>(mol);
}

std::unique_ptr<cSerCtiOut::FromMol> cSerCtiOutCanonical::GenerateFromMol(const vrMolecule& mol,
                                                                          const vrSetArray* colouring)
{
    vrSymmetry symmetry(mol, m_criteria, nullptr, nullptr, GetVersion(), colouring, nullptr);
    // The order borrows the symmetry made just before it instead of perceiving its own. The
    // symmetry has to be declared first, so that it outlives the order, and the reduced sets read
    // below belong to the same perception as the order.
    vrPerceivedCanonicalOrder order(symmetry, true);
    // There is no order when the time limit is passed, when the symmetry is not available, or when
    // some reduced atom shares its cell with another. Null tells the caller to write no table.
    if (!order.IsCanonicalized())
        return nullptr;
    auto fromMol = std::make_unique<FromMolCanonical>(mol, symmetry.ReducedAtoms(), symmetry.ReducedBonds(),
                                                      order.GetAtomOrder(), order.GetBondOrder());
    // Has to happen while the local symmetry is still alive. The result is stored with the
    // molecule's data, where the encoding finds it later.
    MarkIncapableBySymmetry(mol, symmetry, DataOf(mol));
    return fromMol;
}

void cSerCtiOut::SetStructure(const vrMoleculeOrReaction& structure,
                              const std::map<const vrMolecule*, const vrSetArray*>* colourings)
{
    // Comes first because it clears the colourings and the per-molecule data that the following
    // steps fill.
    Reinitialize(structure);
    if (colourings)
        m_colourings = std::make_unique<std::map<const vrMolecule*, const vrSetArray*>>(*colourings);
    if (m_isReaction) {
        MI_GenerateFragmentsOfReaction();
        return;
    }
    const vrMolecule* mol = structure.GetNextComponent(nullptr);
    if (!mol)
        return;
    std::unique_ptr<FromMol> fromMol = GenerateFromMol(*mol, ColouringOf(*mol));
    // A component without canonical order would put atom -1 on a path: write nothing.
    if (!fromMol) {
        m_failed = true;
        return;
    }
    DataOf(*mol).Adopt(std::move(fromMol));
    WriteMolecule(*mol);
}

void cSerCtiOutCanonical::SetStructure(const vrMolecule& mol, const vrSet& reducedAtoms, const vrSet& reducedBonds,
                                       const std::vector<int>& atomOrder, const std::vector<int>& bondOrder,
                                       const vrSetArray* colouring)
{
    Reinitialize(mol);
    // The wrapper lives inside the writer, and the molecule's data only points at it. Adopt, used
    // for wrappers from the heap, takes over ownership and would be wrong for this one.
    DataOf(mol).fromMol = &m_fromMolInPlace.emplace(mol, reducedAtoms, reducedBonds, atomOrder, bondOrder);
    if (colouring)
        m_colourings = std::make_unique<std::map<const vrMolecule*, const vrSetArray*>>();
    WriteMolecule(mol);
}

// The three steps depend on each other. Totals use the coefficients left by merging equal
// fragments, and the table needs the totals for its counts and ceilings.
void cSerCtiOut::WriteMolecule(const vrMolecule& mol)
{
    MI_GenerateFragmentsOfMolecule(mol);
    ComputeTotals();
    WriteTable();
}

// ---------------------------------------------------------------------------------------------
// Fragments of a molecule

bool cSerCtiOut::FragmentsAreLinked(const vrMolecule& mol, const FromFragment& a, const FromFragment& b) const
{
    // A property or constraint links two fragments only if it touches atoms of both; one that lies
    // within a single fragment does not.
    for (const auto& p : mol.GetProperties())
        if (p->GetAtoms().Intersects(a.atoms) && p->GetAtoms().Intersects(b.atoms))
            return true;
    for (const vrConstraint& c : mol.GetConstraints()) {
        const vrSet referenced = c.FindAtomsReferenced();
        if (referenced.Intersects(a.atoms) && referenced.Intersects(b.atoms))
            return true;
    }
    const vrSet& pseudo = mol.GetAdjInfo()->GetPseudoAtoms();
    for (int p = pseudo.NextMem(-1); p >= 0; p = pseudo.NextMem(p)) {
        const vrAtom* atom = mol.GetAtom(p);
        if (!atom)
            continue;
        const bool inA = a.atoms.IsMem(p), inB = b.atoms.IsMem(p);
        if (atom->IsDelocNode()) {
            // A delocalised node reaches other fragments through its bonds. The fragments are
            // linked if those bonds meet both, or if the node itself lies in one and its bonds
            // meet the other. The attachment case below follows the same rule with atoms in place
            // of bonds.
            const vrSet& bonds = static_cast<const vrDelocAtom*>(atom)->GetBonds();
            const bool meetsA = bonds.Intersects(a.bonds), meetsB = bonds.Intersects(b.bonds);
            if ((meetsA && meetsB) || (inA && meetsB) || (inB && meetsA))
                return true;
        } else if (atom->IsVarAttach()) {
            const vrSet& atoms = static_cast<const vrVarAttachAtom*>(atom)->GetAtoms();
            const bool meetsA = atoms.Intersects(a.atoms), meetsB = atoms.Intersects(b.atoms);
            if ((meetsA && meetsB) || (inA && meetsB) || (inB && meetsA))
                return true;
        } else if (atom->IsGeom3D()) {
            const vrSet referenced = static_cast<const vrGeom3d*>(atom)->FindAtomsReferenced();
            // Each side may be satisfied by the feature itself or by an atom it refers to, and
            // both sides must be.
            if ((inA || referenced.Intersects(a.atoms)) && (inB || referenced.Intersects(b.atoms)))
                return true;
        }
    }
    return false;
}

// Appends the fragments of one molecule to a group that may already hold those of others. A
// connected part that lies wholly in the reduced sets becomes one fragment as it stands; a part
// that lost atoms or bonds in the reduction is split into the pieces still connected.
void cSerCtiOut::MI_GenerateFragmentsOfComponent(const FromMol& fromMol, FragmentGroup& group)
{
    const vrMolecule& mol = fromMol.GetMolecule();
    // Everything before this index belongs to other molecules. The test for an empty result and
    // the joining of linked fragments below must leave it alone.
    const size_t first = group.size();
    if (mol.GetNA() > 0) {
        const vrAdj* adj = mol.GetAdjInfo();
        const vrFragInfo* frags = adj->GetFragInfo();
        for (int i = 0; i < frags->GetNumFrags(); ++i) {
            const vrSet& fragAtoms = frags->AtomsOfFrags()[i];
            const vrSet& fragBonds = frags->BondsOfFrags()[i];
            const double coefficient = adj->GetStoichiometryOfFrag(i);
            // Made in place: a fragment moved into the group moves its two sets word by word.
            auto add = [&](const vrSet& atoms, const vrSet& bonds) {
                FromFragment& f = group.emplace_back();
                f.fromMol = &fromMol;
                f.atoms.EmptyAndResize(mol.GetNA());
                f.atoms += atoms;
                f.bonds.EmptyAndResize(mol.GetNB());
                f.bonds += bonds;
                f.coefficient = coefficient;
            };
            if (fromMol.GetAtoms().Contains(fragAtoms) &&
                (fragBonds.IsEmpty() || fromMol.GetBonds().Contains(fragBonds))) {
                add(fragAtoms, fragBonds);
                continue;
            }
            // If bond 1-2 of the chain 0-1-2-3 is not among the reduced bonds, the remaining bonds
            // 0-1 and 2-3 do not touch and give two fragments, {0, 1} and {2, 3}. Each piece takes
            // the coefficient of the fragment it came from.
            vrSet atoms = fragAtoms & fromMol.GetAtoms();
            vrSet bonds = fromMol.GetBonds() & fragBonds;
            while (!bonds.IsEmpty()) {
                const int start = bonds.NextMem(-1);
                // The bonds reachable from the first through bonds of the remaining set.
                vrSet piece(mol.GetNB());
                piece.SetMem(start);
                vrSet frontier = piece;
                while (!frontier.IsEmpty()) {
                    vrSet next(mol.GetNB());
                    for (int b = frontier.NextMem(-1); b >= 0; b = frontier.NextMem(b))
                        next += mol.Alpha_BB(b);
                    // Limits the neighbours to bonds that are still to be placed and not yet in
                    // this piece. The frontier then holds new bonds only, and the loop stops when
                    // none is found.
                    next &= bonds;
                    next -= piece;
                    piece += next;
                    frontier = next;
                }
                const vrSet pieceAtoms = mol.Alpha_BA(piece);
                add(pieceAtoms, piece);
                bonds -= piece;
                atoms -= pieceAtoms;
            }
            // What is left now are atoms that no remaining bond touches. Each becomes a fragment
            // of its own with an empty bond set.
            for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
                add(vrMakeSet(a), vrSet(0));
        }
    }
    // A molecule that produced nothing, for want of atoms or of reduced ones, still gets one empty
    // fragment. Otherwise it would have no record, and WriteTable takes a table without records as
    // no output.
    if (group.size() == first) {
        FromFragment f;
        f.fromMol = &fromMol;
        f.atoms = vrSet(0);
        f.bonds = vrSet(0);
        group.push_back(std::move(f));
    }
    if (GetVersion() > 30 && m_canonical && m_hasCrossFragmentData && group.size() - first > 1) {
        // Runs from the end, so the fragments after i have been joined among themselves before i
        // is compared with them. Erasing at j shifts only elements already passed, and i keeps
        // growing, so later comparisons see its joined atoms and bonds.
        for (size_t i = group.size() - 1; i-- > first;) {
            for (size_t j = group.size() - 1; j > i; --j) {
                if (FragmentsAreLinked(mol, group[i], group[j])) {
                    group[i].atoms += group[j].atoms;
                    group[i].bonds += group[j].bonds;
                    group.erase(group.begin() + static_cast<std::ptrdiff_t>(j));
                }
            }
        }
    }
}

void cSerCtiOut::MI_GenerateFragmentsOfMolecule(const vrMolecule& mol)
{
    // The group takes the room a code before this one left (none when another writer has it).
    if (tGroupRoomGone)
        m_groups.emplace_back();
    else
        m_groups.emplace_back(std::move(SpareGroupRoom().first));
    FragmentGroup& group = m_groups.back();
    // Relies on the molecule's wrapper having been put into its data already; the pointer is
    // followed without a test.
    MI_GenerateFragmentsOfComponent(*DataOf(mol).fromMol, group);
    if (m_canonical && group.size() > 1)
        MI_CanonicalizeFragmentOrder(group);
}

// Takes back the positions left by an earlier encoding. Trial encodings of single fragments number
// atoms as the real one does, so leftovers would let an atom look written before its record
// exists.
void cSerCtiOut::ResetRunningNumbers()
{
    m_atomsWritten = m_bondsWritten = 0;
    // Only a path writes them, and the table starts cleared.
    if (m_positionsWritten) {
        const auto clear = [](MolData& d) {
            std::fill(d.atomPositions->begin(), d.atomPositions->end(), -1);
            std::fill(d.bondPositions->begin(), d.bondPositions->end(), -1);
        };
        clear(m_soleData);
        for (auto& [mol, d] : m_molData)
            clear(d);
        m_positionsWritten = false;
    }
    m_geom3dAtoms.clear();
    m_varAttachAtoms.clear();
    m_delocAtoms.clear();
}

// Encodes one fragment by itself to get bytes it can be compared by. The numbering starts afresh
// for each, so the bytes do not depend on which fragments were encoded before.
void cSerCtiOut::SetCanonicalBits(FromFragment& fragment)
{
    const double coefficient = fragment.coefficient;
    // The coefficient is set to 1 during the encoding and put back at the end. Two fragments that
    // differ only in how often they occur then give the same bits and can be merged.
    fragment.coefficient = 1.0;
    ResetRunningNumbers();
    vrStreamPacker packer;
    MI_EncodeFragment(fragment, 0, packer);
    packer.DataAsVectorWithBitCount(fragment.canonicalBits, true);
    if (!m_rLabels.empty()) {
        fragment.rLabels = std::make_unique<std::map<std::string, int>>();
        // The encoding collects labels in the writer. Swapping with a new empty map moves them to
        // the fragment and at the same time leaves the writer clean for the next one; a plain copy
        // would carry them over.
        fragment.rLabels->swap(m_rLabels);
    }
    if (!m_enhancedStereo.empty()) {
        fragment.enhancedStereo = std::make_unique<std::map<int, std::map<int, int>>>();
        fragment.enhancedStereo->swap(m_enhancedStereo);
    }
    if (!m_sruLabels.empty()) {
        fragment.sruLabels = std::make_unique<std::map<std::string, int>>();
        fragment.sruLabels->swap(m_sruLabels);
    }
    fragment.coefficient = coefficient;
}

void cSerCtiOut::MI_CanonicalizeFragmentOrder(FragmentGroup& group)
{
    for (FromFragment& f : group)
        SetCanonicalBits(f);
    // Fragments that compare equal stay in the order they came in.
    std::stable_sort(group.begin(), group.end());
    if (GetVersion() <= 30)
        return;
    // Merges equal fragments, walking backwards so that an erase does not disturb indices still to
    // be visited. Up to version 30 this step is left out and equal fragments are written one by
    // one.
    for (size_t i = group.size() - 1; i-- > 0;) {
        for (size_t j = group.size() - 1; j > i; --j) {
            if (group[i].canonicalBits == group[j].canonicalBits) {
                if (!(m_criteria & 0x80000u)) {
                    // Two equal fragments with coefficient 1 become one with coefficient 2. If bit
                    // 0x80000 of the criteria is set, the duplicate is dropped and the count is
                    // not kept.
                    group[i].coefficient += group[j].coefficient;
                    // The flag also goes into the header of versions above 30, which is one reason
                    // why the header can be written only after the fragments are final.
                    m_hasCrossFragmentData = true;
                }
                group.erase(group.begin() + static_cast<std::ptrdiff_t>(j));
            }
        }
    }
}

void cSerCtiOut::ComputeTotals()
{
    double atoms = 0, bonds = 0;
    for (const FragmentGroup& g : m_groups)
        for (const FromFragment& f : g) {
            if (f.repeatReference != -1)
                continue;
            // In the canonical table a merged fragment stands for several, so it counts with its
            // coefficient. The plain writer, and criteria with bit 0x80000, count each fragment
            // once.
            const double weight = (!m_canonical || (m_criteria & 0x80000u)) ? 1.0 : f.coefficient;
            atoms += f.atoms.Count() * weight;
            bonds += f.bonds.Count() * weight;
        }
    // Coefficients may be fractions, so the sum is rounded to the nearest integer: 3 atoms with
    // coefficient 0.5 give 1.5, which becomes 2.
    m_totalAtoms = static_cast<int>(atoms + 0.5);
    m_totalBonds = static_cast<int>(bonds + 0.5);
}

// ---------------------------------------------------------------------------------------------
// Fragments of a reaction

namespace {

// Units compare by their fragments, one after the other (a shorter run first).
bool UnitLess(const std::vector<cSerCtiOut::FragmentGroup>& a, const std::vector<cSerCtiOut::FragmentGroup>& b)
{
    // Both units are laid out as flat lists of fragments, so the borders between groups have no
    // influence on the comparison.
    std::vector<const cSerCtiOut::FromFragment*> fa, fb;
    for (const auto& g : a)
        for (const auto& f : g)
            fa.push_back(&f);
    for (const auto& g : b)
        for (const auto& f : g)
            fb.push_back(&f);
    return std::lexicographical_compare(fa.begin(), fa.end(), fb.begin(), fb.end(),
                                        [](const auto* x, const auto* y) { return *x < *y; });
}

}  // namespace

const vrSetArray* cSerCtiOut::ColouringOf(const vrMolecule& mol) const
{
    if (!m_colourings)
        return nullptr;
    const auto it = m_colourings->find(&mol);
    return it == m_colourings->end() ? nullptr : it->second;
}

std::vector<cSerCtiOut::FragmentGroup> cSerCtiOut::MI_GroupsOfMolecules(const std::vector<vrMolecule*>& molecules)
{
    std::vector<FragmentGroup> groups;
    if (m_canonical) {
        // The canonical writer makes a unit one group in canonical order, so that the order in
        // which molecules were added does not show.
        groups.emplace_back();
        for (const vrMolecule* mol : molecules)
            MI_GenerateFragmentsOfComponent(*DataOf(*mol).fromMol, groups.back());
        if (groups.back().size() > 1)
            MI_CanonicalizeFragmentOrder(groups.back());
    } else {
        for (const vrMolecule* mol : molecules) {
            // Every molecule gets its own group, which keeps molecule boundaries visible for the
            // role codes. The group is fetched anew through back() each time, since adding one may
            // move the others.
            groups.emplace_back();
            MI_GenerateFragmentsOfComponent(*DataOf(*mol).fromMol, groups.back());
        }
    }
    return groups;
}

void cSerCtiOut::MI_GenerateFragmentsOfReaction()
{
    const auto* rxn = dynamic_cast<const vrReaction*>(m_structure);
    // Another kind of reaction has no units or steps the writer could walk.
    if (!rxn)
        vrErr::Throw(2210, "(No reaction support)");
    // All components get their wrappers before any unit is looked at, because the fragment step
    // below follows those pointers. A failure here returns before anything is packed, and the
    // output stays empty.
    for (int c = 0; c < rxn->GetComponentCount(); ++c) {
        const vrMolecule& mol = *rxn->GetComponent(c);
        std::unique_ptr<FromMol> fromMol = GenerateFromMol(mol, ColouringOf(mol));
        // A component without canonical order would put atom -1 on a path: write nothing.
        if (!fromMol) {
            m_failed = true;
            return;
        }
        DataOf(mol).Adopt(std::move(fromMol));
    }
    const unsigned short version = GetVersion();
    const bool linear = rxn->IsLinearReaction();
    // Up to version 28 the flag stays false even for a non-linear reaction, as those tables have
    // no place for it.
    if (version > 28)
        m_nonLinearReaction = !linear;

    std::vector<FromUnit> units;
    m_moleculeCount = 0;
    for (int k = 0; k < rxn->GetUnitCount(); ++k) {
        const vrReactionUnit& unit = *rxn->GetUnit(k);
        // The unit's original number travels with its groups. Sorting may move the unit, and the
        // number is then the only way back to it in the reaction.
        units.push_back(FromUnit{MI_GroupsOfMolecules(unit.GetMolecules()), k});
        m_moleculeCount += unit.Count();
    }
    // Units are sorted only for a canonical table of a non-linear reaction. In a linear one their
    // sequence is kept as it is.
    const bool reordered = m_canonical && !linear;
    if (reordered)
        std::stable_sort(units.begin(), units.end(),
                         [](const FromUnit& a, const FromUnit& b) { return UnitLess(a.groups, b.groups); });

    // Role codes tell where a unit or a molecule starts.
    const vrReactionUnit* firstReactants = rxn->GetStepCount() > 0 ? rxn->GetStep(0)->GetReactants() : nullptr;
    for (size_t u = 0; u < units.size(); ++u) {
        std::vector<FragmentGroup>& groups = units[u].groups;
        for (size_t g = 0; g < groups.size(); ++g)
            for (size_t f = 0; f < groups[g].size(); ++f) {
                FromFragment& fragment = groups[g][f];
                // Role 0 continues the molecule or unit begun before, and 4 starts another
                // molecule in the same unit. The very first fragment of a unit gets 1, or 0 if the
                // unit is written first and is the reactant side of the first step.
                if (f > 0) {
                    fragment.role = 0;
                } else if (g > 0) {
                    fragment.role = 4;
                } else {
                    fragment.role = (u == 0 && rxn->GetUnit(units[u].index) == firstReactants) ? 0 : 1;
                    // From version 28 on, a unit that stands above or below the arrow is marked 2
                    // or 3 in place of the code chosen above.
                    if (version >= 28) {
                        const vrMolecule* mol = &fragment.fromMol->GetMolecule();
                        if (rxn->IsAboveArrow(mol))
                            fragment.role = 2;
                        else if (rxn->IsBelowArrow(mol))
                            fragment.role = 3;
                    }
                }
            }
        for (FragmentGroup& g : groups)
            m_groups.push_back(std::move(g));
    }
    if (version > 28 && m_nonLinearReaction) {
        const std::vector<vrMolecule*> outside = rxn->GetComponentsNotInUnits();
        if (!outside.empty()) {
            for (FragmentGroup& g : MI_GroupsOfMolecules(outside)) {
                // Molecules outside every unit follow the units. Their first fragment carries role
                // 5, and further fragments of the group carry 0.
                for (size_t f = 0; f < g.size(); ++f)
                    g[f].role = f == 0 ? 5 : 0;
                m_groups.push_back(std::move(g));
            }
            m_moleculeCount += static_cast<int>(outside.size());
        }
    }
    // Missing products.
    const vrReactionUnit* lastProducts =
        rxn->GetStepCount() > 0 ? rxn->GetStep(rxn->GetStepCount() - 1)->GetProducts() : nullptr;
    // An empty group at the very end stands for missing products. WriteReactionFields recognises
    // it by looking at the last group, so no group may be added after it.
    if (!lastProducts || lastProducts->IsEmpty())
        m_groups.emplace_back();

    // By now the groups have been moved out of the units, and only their index is still of use;
    // that is all MI_DescribeSteps reads from them.
    if (version > 28)
        MI_DescribeSteps(*rxn, units, reordered);
    // Has to come before the totals, which skip the fragments marked here as repeats.
    MI_NumberMoleculesAcrossGroups();

    ComputeTotals();
    WriteTable();
}

void cSerCtiOut::MI_DescribeSteps(const vrReaction& rxn, const std::vector<FromUnit>& units, bool reordered)
{
    const int steps = rxn.GetStepCount();
    std::vector<int> order(static_cast<size_t>(steps));
    for (int s = 0; s < steps; ++s)
        order[static_cast<size_t>(s)] = s;
    if (m_nonLinearReaction) {
        // Units are numbered from 1 in the order they are written; 0 is no unit.
        std::map<const vrReactionUnit*, int> numbers;
        for (size_t u = 0; u < units.size(); ++u) {
            // After sorting, the place in the list is the written number; without sorting the
            // original index serves. A unit at place 0 is thus number 1, leaving 0 free for an
            // absent one.
            const int position = reordered ? static_cast<int>(u) : units[u].index;
            numbers[rxn.GetUnit(units[u].index)] = position + 1;
        }
        const auto number = [&](const vrReactionUnit* unit) {
            const auto it = numbers.find(unit);
            return it == numbers.end() ? 0 : it->second;
        };
        std::vector<std::vector<int>> records;
        for (int s = 0; s < steps; ++s) {
            const vrReactionStep& step = *rxn.GetStep(s);
            // A step from unit 1 to unit 3 with nothing at the arrow gives 1, 0, 0, 3. The four
            // places are fixed, since both the sort below and the written table go by them.
            records.push_back({number(step.GetReactants()), number(step.GetMoleculesAboveArrow()),
                               number(step.GetMoleculesBelowArrow()), number(step.GetProducts())});
        }
        if (reordered)
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                return records[static_cast<size_t>(a)] < records[static_cast<size_t>(b)];
            });
        for (int s : order)
            m_stepRecords.push_back(records[static_cast<size_t>(s)]);
    }
    // The two sets hold places in the written order of steps, not the reaction's own step numbers.
    // After a sort these differ, which is why the step is looked up through the order list.
    for (int p = 0; p < steps; ++p) {
        const vrReactionStep& step = *rxn.GetStep(order[static_cast<size_t>(p)]);
        if (step.IsEquilibrium())
            m_equilibriumSteps.SetMem(p);
        if (step.IsNoGo())
            m_noGoSteps.SetMem(p);
    }
}

void cSerCtiOut::MI_NumberMoleculesAcrossGroups()
{
    // Per molecule: its ordinal; per group: the repeat reference its molecules carry there. A
    // molecule met again in a later group is written as a reference to its first occurrence.
    std::map<const vrMolecule*, int> ordinals;
    int atomsEarlier = 0;
    int bondsEarlier = 0;
    for (FragmentGroup& group : m_groups) {
        std::map<const vrMolecule*, int> inGroup;
        for (FromFragment& fragment : group) {
            if (!fragment.fromMol)
                continue;
            const vrMolecule* mol = &fragment.fromMol->GetMolecule();
            // A further fragment of a molecule already met in this group belongs to the same
            // occurrence, so it takes over that occurrence's reference instead of counting as a
            // repeat.
            if (const auto it = inGroup.find(mol); it != inGroup.end()) {
                fragment.repeatReference = it->second;
                continue;
            }
            if (const auto it = ordinals.find(mol); it != ordinals.end()) {
                fragment.repeatReference = it->second;
            } else {
                // The ordinal is the number of distinct molecules met so far. If the first
                // molecule is met in groups 0 and 2, its fragments carry -1 in group 0 and
                // reference 0 in group 2.
                const int ordinal = static_cast<int>(ordinals.size());
                ordinals[mol] = ordinal;
                fragment.repeatReference = -1;
                if (!m_canonical) {
                    FromMol& fromMol = *DataOf(*mol).fromMol;
                    // The plain writer numbers atoms through all molecules, so each is told how
                    // many atoms and bonds come before it. Only first occurrences add to these
                    // sums; repeats bring no new atoms.
                    fromMol.SetNumAtomsEarlier(atomsEarlier);
                    fromMol.SetNumBondsEarlier(bondsEarlier);
                    atomsEarlier += mol->GetNA();
                    bondsEarlier += mol->GetNB();
                }
            }
            inGroup[mol] = fragment.repeatReference;
        }
    }
}

void cSerCtiOut::WriteReactionFields(vrStreamPacker& p)
{
    const unsigned short version = GetVersion();
    bool first = true;
    for (const FragmentGroup& g : m_groups)
        for (const FromFragment& f : g) {
            // Older and canonical tables record only whether a fragment starts a new unit. The
            // finer roles are written by the plain writer from version 28 on.
            if (version < 28 || m_canonical)
                p._Boolean(f.role == 1);
            else
                p._Compactly(static_cast<uint32_t>(f.role), 3, 1);
            // Tells a new molecule from a further fragment of the same one. The bit is left out
            // for the first fragment and for roles 1, 2, 3 and 5, which mark a start by
            // themselves.
            if (!m_canonical && !first && f.role != 1 && f.role != 2 && f.role != 3 && f.role != 5)
                p._Boolean(f.role == 4);
            first = false;
        }
    p._Boolean(!m_groups.empty() && m_groups.back().empty());
    if (version <= 28)
        return;
    p._Boolean(m_nonLinearReaction);
    if (m_nonLinearReaction && !m_canonical && m_extras) {
        p._Compactly(static_cast<uint32_t>(m_stepRecords.size()), 7, 2);
        // The largest unit number in the records serves as the ceiling when each of their numbers
        // is packed.
        int largest = 0;
        for (const auto& record : m_stepRecords)
            for (int n : record)
                largest = std::max(largest, n);
        for (const auto& record : m_stepRecords)
            for (int n : record)
                p._Compactly(static_cast<uint32_t>(n), static_cast<uint32_t>(largest), 2);
    }
    // The sets are written 7 members wide; a reaction of more steps widens them, so that no
    // member is cut off.
    const auto* rxn = static_cast<const vrReaction*>(m_structure);
    const int width = std::max(7, rxn->GetStepCount());
    if (p._Boolean(!m_equilibriumSteps.IsEmpty()))
        vrPackSet(p, m_equilibriumSteps, width);
    if (p._Boolean(!m_noGoSteps.IsEmpty()))
        vrPackSet(p, m_noGoSteps, width);
}

// ---------------------------------------------------------------------------------------------
// Globs, header and assembly

void cSerCtiOut::WriteLeadGlob(vrStreamPacker& p)
{
    if (GetVersion() < 15) {
        p._Compactly(static_cast<uint32_t>(m_totalAtoms), 31, 2);
        p._Compactly(static_cast<uint32_t>(m_totalBonds), static_cast<uint32_t>(m_totalAtoms + 12), 1);
    } else {
        vrSerializeAtomBondCounts(p, m_totalAtoms, m_totalBonds);
    }
    if (m_isReaction)
        WriteReactionFields(p);
    if (!m_canonical && m_extras) {
        const uint32_t flags = m_structure->GetFlags().GetWord();
        p.Append_16(16, static_cast<uint16_t>(flags & 0xFFFFu));
        // The flags of each molecule of a reaction where they differ from the reaction's.
        if (m_isReaction && GetVersion() > 16)
            for (const FragmentGroup& g : m_groups)
                for (size_t f = 0; f < g.size(); ++f) {
                    // Flags are written once per run of fragments from the same molecule, at the
                    // first of the run. Later fragments of the run add no bit, not even one that
                    // says the flags are equal.
                    if (!g[f].fromMol || (f > 0 && g[f - 1].fromMol == g[f].fromMol))
                        continue;
                    const uint32_t own = g[f].fromMol->GetMolecule().GetFlags().GetWord();
                    if (p._Boolean(own != flags))
                        p.Append_16(16, static_cast<uint16_t>(own & 0xFFFFu));
                }
        const std::string& text = m_structure->GetName();
        if (p._Boolean(!text.empty()))
            p._AsciiString(text, 31, 2);
    }
}

void cSerCtiOut::WriteRecords(vrStreamPacker& p)
{
    // Canonical ordering has encoded fragments on trial and left positions behind. They are
    // cleared so that the real records number atoms and bonds from zero.
    ResetRunningNumbers();
    int n = 0;
    for (FragmentGroup& g : m_groups)
        for (FromFragment& f : g) {
            if (!f.fromMol)
                continue;
            MI_EncodeFragment(f, n++, p);
            // The bit position after each record is the only trace of where it ends in the
            // continuous table. CutPartsOut needs exactly one such entry per record.
            m_partEnds->push_back(p.GetPosition());
        }
}

void cSerCtiOut::MI_Write_ReactionInfo(vrStreamPacker& p)
{
    const auto* rxn = dynamic_cast<const vrReaction*>(m_structure);
    if (!rxn)
        return;
    const unsigned short version = GetVersion();
    // Molecules are numbered from 1 in the order their first fragment is written; 0 is none.
    std::map<const vrMolecule*, int> numbers;
    // emplace leaves a molecule alone that already has a number, so further fragments and repeats
    // do not disturb it. The new number is taken from the map's size before the insertion.
    for (const FragmentGroup& group : m_groups)
        for (const FromFragment& f : group)
            if (f.fromMol)
                numbers.emplace(&f.fromMol->GetMolecule(), static_cast<int>(numbers.size()) + 1);
    const auto number = [&](const vrMolecule* mol) -> uint32_t {
        const auto it = numbers.find(mol);
        return it == numbers.end() ? 0u : static_cast<uint32_t>(it->second);
    };
    const uint32_t moleculeCeiling = static_cast<uint32_t>(std::max(m_moleculeCount, 0));
    const int totalAtoms = std::max(m_totalAtoms, 0);
    const int totalBonds = std::max(m_totalBonds, 0);
    // A null path selects the positions in the finished table, so these conversions give useful
    // answers only after WriteRecords. A missing molecule gives an empty set of the usual width.
    const auto running = [&](const vrMolecule* mol, const vrSet& atoms) {
        return mol ? MI_ComponentAtom_to_CanonicalIndex_W_or_F(*mol, atoms, nullptr) : vrSet(totalAtoms);
    };
    using Marks = std::map<int, int>;
    // Marks are collected by written bond position. Bonds without a mark and bonds that were not
    // written are left out, and the sorted map makes the output independent of the bonds' input
    // order.
    const auto addMarks = [&](Marks& marks, const vrMolecule* mol, const auto& markOf) {
        for (int j = 0; mol && j < mol->GetNB(); ++j)
            if (const int mark = markOf(j); mark != 0)
                if (const int k = MI_ComponentBond_to_CanonicalIndex_W_or_F(*mol, j, nullptr); k >= 0)
                    marks[k] = mark;
    };
    const auto writeMarks = [&](const Marks& marks) {
        p._Compactly(static_cast<uint32_t>(marks.size()), 7, 2);
        for (const auto& [bond, mark] : marks) {
            p._Compactly(static_cast<uint32_t>(bond), static_cast<uint32_t>(totalBonds), 1);
            p.Append_Word(3, static_cast<uint8_t>(mark & 7));
        }
    };
    const auto ownMark = [](const vrMolecule* mol) {
        return [mol](int j) {
            const vrBond* bond = mol->GetBond(j);
            // A bond index may have no bond object behind it; such a place counts as unmarked.
            return bond ? static_cast<int>(bond->GetRxnCenter()) : 0;
        };
    };
    // Centres come from the map or the marks; without a map the writer does not start the
    // atom mapper, and the pairs go without centre atoms. With a map, asking for the centre
    // atoms perceives the centres.
    bool centres = rxn->AreCentersPerceived();
    if (!centres && rxn->HasAaMap()) {
        rxn->GetRxnCtrAtoms();
        centres = true;
    }

    if (version > 28) {
        struct Pair {
            const vrMolecule* reactant;
            const vrMolecule* product;
            bool noGo;
        };
        vrReaction::ComponentPairMap all;
        rxn->GetAllReactantProductComponentPairs(all, true);
        std::vector<Pair> pairs;
        for (const auto& [reactant, products] : all)
            for (const vrReaction::ProductAndNoGo& q : products)
                pairs.push_back({reactant, q.m_product, q.m_noGo});
        // Component positions, not addresses, order the pairs: the table must not change from
        // run to run.
        std::stable_sort(pairs.begin(), pairs.end(), [&](const Pair& a, const Pair& b) {
            return std::make_pair(rxn->ComponentIndex(a.reactant), rxn->ComponentIndex(a.product)) <
                std::make_pair(rxn->ComponentIndex(b.reactant), rxn->ComponentIndex(b.product));
        });
        p._Compactly(static_cast<uint32_t>(pairs.size()), moleculeCeiling, 3);
        // Remembers the pairs already written with their centres, so that the loop over all pairs
        // adds only the others.
        std::set<std::pair<const vrMolecule*, const vrMolecule*>> written;
        if (centres)
            for (const vrReaction::OneReactionCenter& centre : rxn->GetCenters()) {
                const vrMolecule* r = centre.m_reactant.m_component;
                const vrMolecule* q = centre.m_product.m_component;
                p._Compactly(number(r), moleculeCeiling, 1);
                p._Compactly(number(q), moleculeCeiling, 1);
                p._Boolean(centre.m_noGo);
                vrPackSet(p, running(r, centre.m_reactant.m_atoms), totalAtoms);
                vrPackSet(p, running(q, centre.m_product.m_atoms), totalAtoms);
                Marks marks;
                const auto halfMark = [](const vrReaction::HalfReactionCenter& half) {
                    return [&half](int j) {
                        // The list of marks may be shorter than the molecule's list of bonds;
                        // bonds past its end have no mark.
                        return j < static_cast<int>(half.m_marks.size())
                            ? static_cast<int>(half.m_marks[static_cast<size_t>(j)])
                            : 0;
                    };
                };
                addMarks(marks, r, halfMark(centre.m_reactant));
                addMarks(marks, q, halfMark(centre.m_product));
                writeMarks(marks);
                written.insert({r, q});
            }
        for (const Pair& pair : pairs) {
            if (written.count({pair.reactant, pair.product}))
                continue;
            p._Compactly(number(pair.reactant), moleculeCeiling, 1);
            p._Compactly(number(pair.product), moleculeCeiling, 1);
            p._Boolean(pair.noGo);
            // A pair without perceived centres still fills both atom sets, with nothing in them,
            // so that every pair has the same layout. Its marks come from the bonds themselves.
            vrPackSet(p, vrSet(totalAtoms), totalAtoms);
            vrPackSet(p, vrSet(totalAtoms), totalAtoms);
            Marks marks;
            if (pair.reactant)
                addMarks(marks, pair.reactant, ownMark(pair.reactant));
            if (pair.product)
                addMarks(marks, pair.product, ownMark(pair.product));
            writeMarks(marks);
        }
    } else if (version != 19 || p._Boolean(rxn->AreCentersPerceived())) {
        vrSet reactantAtoms(totalAtoms);
        vrSet productAtoms(totalAtoms);
        vrSet bonds(totalBonds);
        if (centres) {
            for (const auto& [mol, atoms] : rxn->GetRxnCtrAtoms()) {
                const bool reactant = rxn->IsReactant(mol);
                const bool product = rxn->IsProduct(mol);
                // A component that is both reactant and product, or neither, cannot be assigned to
                // one side and is left out of both atom sets.
                if (reactant != product)
                    (reactant ? reactantAtoms : productAtoms) += running(mol, atoms);
            }
            for (const auto& [mol, set] : rxn->GetRxnCtrBonds())
                bonds += MI_ComponentBond_to_CanonicalIndex_W_or_F(*mol, set, nullptr);
        }
        vrPackSet(p, reactantAtoms, totalAtoms);
        vrPackSet(p, productAtoms, totalAtoms);
        vrPackSet(p, bonds, totalBonds);
    }

    // The atom map: per written atom its next partner in writing order.
    if (p._Boolean(rxn->HasAaMap())) {
        std::vector<int> partner(static_cast<size_t>(totalAtoms), -1);
        const auto position = [&](const vrComponentAtom& a) {
            // An illegal map entry, or one whose molecule has no fragment in the table, gets -1
            // and is then passed over.
            return a.IsLegal() && numbers.count(a.m_mol)
                ? MI_ComponentAtom_to_CanonicalIndex_W_or_F(*a.m_mol, a.m_index, nullptr)
                : -1;
        };
        for (const auto& [a, members] : rxn->GetBasicMap()) {
            const int i = position(a);
            if (i < 0 || i >= totalAtoms)
                continue;
            for (const vrComponentAtom& t : members) {
                const int j = position(t);
                int& best = partner[static_cast<size_t>(i)];
                // Each atom points to its nearest partner further on, so a group is stored as a
                // chain. If the atoms written at 2, 5 and 9 all list one another, 2 points to 5, 5
                // points to 9, and 9 gets only a zero bit.
                if (j > i && j < totalAtoms && (best < 0 || j < best))
                    best = j;
            }
        }
        for (int i = 0; i < totalAtoms; ++i)
            if (p._Boolean(partner[static_cast<size_t>(i)] >= 0))
                p._KnownCeiling(static_cast<uint32_t>(partner[static_cast<size_t>(i)]),
                                static_cast<uint32_t>(totalAtoms - 1));
    }
}

namespace {

// Whether any atom of the structure is an R-group atom or a list that may be one, superatoms'
// inner molecules not looked into: the general type query builds a set of types per molecule,
// which cost more than the rest of the trailing record.
bool HasRGroupAtoms(const vrMoleculeOrReaction& structure)
{
    for (const vrMolecule* mol = structure.GetNextComponent(nullptr); mol; mol = structure.GetNextComponent(mol)) {
        // The count once: asked in the loop's test it is a virtual call per atom.
        const int na = mol->GetNA();
        for (int i = 0; i < na; ++i) {
            const vrAtom* atom = mol->GetAtom(i);
            if (!atom)
                continue;
            const int element = atom->GetElement();
            if (element == vrGenericTypes::AnyAtomOrH)
                return true;
            // A list atom counts if its flexible type admits the generic element. The check for a
            // query atom comes first because the cast that follows is unchecked.
            if (element == vrGenericTypes::List && atom->IsQuery() &&
                static_cast<const vrQueryAtom*>(atom)->GetFlexType().IsMem(vrGenericTypes::AnyAtomOrH))
                return true;
        }
    }
    return false;
}

}  // namespace

void cSerCtiOut::WriteTrailGlob(vrStreamPacker& p)
{
    if (m_isReaction && !m_canonical)
        MI_Write_ReactionInfo(p);
    if (GetVersion() < 31 || (!m_canonical && m_hasCrossFragmentData))
        MI_Write_CrossFragmentProperties(p, nullptr, nullptr);
    // A lone molecule known to hold no generic atom needs no search.
    const vrMolecule* const first = m_structure->GetNextComponent(nullptr);
    // The remembered molecule must be the only component. With a second one present the knowledge
    // about the first is not enough, and the search is made.
    const bool noRGroupAtoms = first && first == m_rGroupFreeMol && !m_structure->GetNextComponent(first);
    // No bit at all is written for a structure without R-group atoms. With them, a bit tells
    // whether a table follows, and it is zero both for a missing table and for one without
    // R-groups.
    if (!noRGroupAtoms && HasRGroupAtoms(*m_structure)) {
        const vrRGroupTable* table = m_structure->PeekRGroupTable();
        if (p._Boolean(table && table->NumRGroups() > 0))
            MI_WriteRGroupTable(p);
    }
}

void cSerCtiOut::OS_WriteCommonHeader(vrStreamPacker& p)
{
    const unsigned short version = GetVersion();
    if (m_withHeader)
        p.Append_Word(6, static_cast<uint8_t>(version));
    if (version > 22)
        p.Append_Word(6, 54);
    if (m_withHeader) {
        p._Boolean(m_canonical);
        // Only a plain table says whether it carries extras, because a canonical writer is always
        // built without them.
        if (!m_canonical)
            p._Boolean(m_extras);
        const unsigned code = m_criteria == 0 ? 0 : m_criteria == 1054 ? 1 : m_criteria == 1040 ? 2 : 3;
        p.Append_Word(2, static_cast<uint8_t>(code));
        if (code == 3) {
            if (version <= 12)
                p.Append_16(10, static_cast<uint16_t>(m_criteria & 0x3FFu));
            else
                p._Compactly(m_criteria, 0xFFFF, 16);
        }
    }
    p._Boolean(m_hasOpenValences);
    p._Boolean(m_isReaction);
    if (version > 30)
        p._Boolean(m_hasCrossFragmentData);
    // The count is packed against a ceiling of 7 for a reaction and 3 for a molecule. It must be
    // final by now, so merging and repeat numbering have to come first.
    p._Compactly(static_cast<uint32_t>(NumFragments()), m_isReaction ? 7 : 3, 3);
}

void cSerCtiOut::WriteTable()
{
    // The parts go straight into the table: packed apart, each was copied in bit by bit.
    vrStreamPacker p;
    // Two or three bytes an atom, and a few for the header and globs.
    p.Reserve(32 + 3 * static_cast<size_t>(std::max(m_totalAtoms, 0)));
    std::vector<int>& ends = *m_partEnds;
    // The list ends up holding the end of the header, the end of the lead glob, one end per record
    // and the end of the trail glob. CutPartsOut reads it by these places, so a new part in the
    // table would have to be reflected there.
    ends.clear();
    OS_WriteCommonHeader(p);
    m_headerBits = p.GetPosition();
    ends.push_back(m_headerBits);
    WriteLeadGlob(p);
    ends.push_back(p.GetPosition());
    WriteRecords(p);
    WriteTrailGlob(p);
    ends.push_back(p.GetPosition());
    vrVecWithBitCount whole;
    p.DataAsVectorWithBitCount(whole, true);
    // A table without records, or with a part that could not be written, is no output.
    if (ends.size() == 3 || m_failed) {
        // The bits are kept aside so that their parts can still be cut out, while m_output stays
        // empty to show that there is no valid table. Three entries in the list of ends mean
        // header, lead glob and trail glob with no record between them.
        m_unwrittenTable.swap(whole.bytes);
        m_uncutTable = &m_unwrittenTable;
        m_headerBits = 0;
    } else {
        m_output.swap(whole.bytes);
        m_uncutTable = &m_output;
    }
}

namespace {

// Bits [begin, end) of a table as a part of their own, padded with zeros.
void CutBits(const std::vector<uint8_t>& table, int begin, int end, vrVecWithBitCount& out)
{
    // For 10 bits this gives two bytes and (17 % 8) + 1 = 2 bits in the last one. For 8 bits it
    // gives one byte and (15 % 8) + 1 = 8, not 0. No bits at all give no bytes and a count of 0.
    const int n = end - begin;
    out.bytes.assign(static_cast<size_t>((n + 7) / 8), 0);
    out.bitsInLastByte = n == 0 ? 0 : ((n + 7) % 8) + 1;
    for (int k = 0; k < n; ++k) {
        const int at = begin + k;
        // Bit 0 of the table is the highest bit of its first byte, both when reading and when
        // writing. The output starts as zeros, so only set bits have to be copied.
        if ((table[static_cast<size_t>(at / 8)] >> (7 - at % 8)) & 1)
            out.bytes[static_cast<size_t>(k / 8)] |= static_cast<uint8_t>(0x80u >> (k % 8));
    }
}

}  // namespace

// Cuts the separate parts out of the finished table. It works from the positions noted during
// writing and needs no new encoding.
void cSerCtiBase::CutPartsOut() const
{
    const std::vector<uint8_t>& table = *m_uncutTable;
    const std::vector<int>& ends = *m_partEnds;
    // A null pointer means that nothing is left to cut. The table itself stays reachable through
    // the reference taken above.
    m_uncutTable = nullptr;
    CutBits(table, ends[0], ends[1], m_leadGlob);
    // Header, lead glob and trail glob take three of the noted ends. With two records there are
    // five ends: the records lie between ends 1 and 2 and between ends 2 and 3, and the trail glob
    // lies between ends 3 and 4.
    m_records.resize(ends.size() - 3);
    for (size_t r = 0; r < m_records.size(); ++r)
        CutBits(table, ends[r + 1], ends[r + 2], m_records[r]);
    CutBits(table, ends[ends.size() - 2], ends.back(), m_trailGlob);
}

// ---------------------------------------------------------------------------------------------
// Index conversions shared by the record parts

namespace {

// An index's written position: on the path, or its running number in the table.
int WrittenIndex(const vrMolecule& mol, int index, const vrPathThroughStructure* path, bool bond,
                 const std::vector<int>* positions)
{
    // With a path the answer is a place on that path, and -1 if the path runs through another
    // molecule. Without one, the table's running positions are used.
    if (path)
        return &path->GetMolecule() != &mol ? -1
            : bond                          ? path->FindPathIndexOfBond(index)
                                            : path->FindPathIndexOfAtom(index);
    // An unknown molecule or an index outside the list gives -1, the same answer as for an atom or
    // bond that was not written. Callers need to test only for a negative number.
    if (!positions || index < 0 || static_cast<size_t>(index) >= positions->size())
        return -1;
    return (*positions)[static_cast<size_t>(index)];
}

template <class Convert>
vrSet WrittenIndices(const vrSet& items, int ceiling, Convert convert)
{
    // The set has room for at least one member even when the ceiling is 0 or negative. Items
    // without a written position are dropped, so the result can have fewer members than the input.
    vrSet out(std::max(ceiling, 1));
    for (int i = items.NextMem(-1); i >= 0; i = items.NextMem(i))
        if (const int k = convert(i); k >= 0)
            out.SetMem(k);
    return out;
}

}  // namespace

int cSerCtiOut::MI_ComponentAtom_to_CanonicalIndex_W_or_F(const vrMolecule& mol, int atom,
                                                          const vrPathThroughStructure* path) const
{
    const MolData* d = FindData(mol);
    return WrittenIndex(mol, atom, path, false, d ? &*d->atomPositions : nullptr);
}

int cSerCtiOut::MI_ComponentBond_to_CanonicalIndex_W_or_F(const vrMolecule& mol, int bond,
                                                          const vrPathThroughStructure* path) const
{
    const MolData* d = FindData(mol);
    return WrittenIndex(mol, bond, path, true, d ? &*d->bondPositions : nullptr);
}

vrSet cSerCtiOut::MI_ComponentAtom_to_CanonicalIndex_W_or_F(const vrMolecule& mol, const vrSet& atoms,
                                                            const vrPathThroughStructure* path) const
{
    return WrittenIndices(atoms, AtomCeiling(path),
                          [&](int a) { return MI_ComponentAtom_to_CanonicalIndex_W_or_F(mol, a, path); });
}

vrSet cSerCtiOut::MI_ComponentBond_to_CanonicalIndex_W_or_F(const vrMolecule& mol, const vrSet& bonds,
                                                            const vrPathThroughStructure* path) const
{
    return WrittenIndices(bonds, BondCeiling(path),
                          [&](int b) { return MI_ComponentBond_to_CanonicalIndex_W_or_F(mol, b, path); });
}

int cSerCtiOut::AtomCeiling(const vrPathThroughStructure* path) const
{
    // Above version 30, indices given with a path are bounded by that path, which packs them
    // tighter. Older versions use the totals of the whole table even then, so the ceiling must
    // match the version for the table to be read back.
    return (path && GetVersion() > 30) ? path->NumAtoms() : m_totalAtoms;
}

int cSerCtiOut::BondCeiling(const vrPathThroughStructure* path) const
{
    return (path && GetVersion() > 30) ? path->NumBondSlots() : m_totalBonds;
}

bool cSerCtiOut::CanonicalIndexCompare(const vrComponentAtom& a, const vrComponentAtom& b,
                                       const vrPathThroughStructure* path) const
{
    // Compares by written position. Atoms that have none count as -1, so they come before all
    // written ones and are equal among themselves.
    return MI_ComponentAtom_to_CanonicalIndex_W_or_F(*a.m_mol, a.m_index, path) <
        MI_ComponentAtom_to_CanonicalIndex_W_or_F(*b.m_mol, b.m_index, path);
}
