/*
 * Builds a table of the atoms and bonds next to each atom of a molecule and answers connectivity
 * questions from it. Build reads the molecule, optionally repairs it, fills one neighbour list per
 * atom and sorts the lists by neighbour number; the walks over atoms and bonds then run on these
 * lists. Larger companions, namely the alpha sets, the fragments and the ring information, are
 * made on first request and kept. The table points to the molecule without owning it, so
 * OnChangeParent has to pass a new address on to the companions as well. When Build reports an
 * error it returns at once, leaving lists that may be incomplete and are not yet sorted.
 */
#include "vrAdj.h"

#include "vrAlf.h"
#include "vrDelocAtom.h"
#include "vrFragInfo.h"
#include "vrGeom3d.h"
#include "vrPeriodicTable.h"
#include "vrServices.h"
#include "vrThreadScratch.h"
#include "vrVarAttachAtom.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

// ---------------------------------------------------------------------------------------------
// Neighbour lists

vrAdj::Atchs::Atchs() noexcept
    : m_count(0)
    , m_capacity(kInline)
    , m_inlineAtoms{}
    , m_inlineBonds{}
    , m_atoms(m_inlineAtoms)
    , m_bonds(m_inlineBonds)
{
}

// Delegating to the default constructor first points the list at its own inline arrays, which is
// the state CopyFrom expects.
vrAdj::Atchs::Atchs(const Atchs& other)
    : Atchs()
{
    CopyFrom(other);
}

vrAdj::Atchs::Atchs(Atchs&& other) noexcept
    : Atchs()
{
    *this = std::move(other);
}

vrAdj::Atchs& vrAdj::Atchs::operator=(const Atchs& other)
{
    // Without this test a self-assignment would Reset the list and then copy from the emptied
    // source.
    if (this != &other) {
        Reset();
        CopyFrom(other);
    }
    return *this;
}

vrAdj::Atchs& vrAdj::Atchs::operator=(Atchs&& other) noexcept
{
    if (this == &other)
        return *this;
    Reset();
    // A heap block can change owner by handing over its pointers. The source must then return to
    // its own inline arrays, or both destructors would delete the same block.
    if (other.m_atoms != other.m_inlineAtoms) {
        m_atoms = other.m_atoms;
        m_bonds = other.m_bonds;
        m_capacity = other.m_capacity;
        m_count = other.m_count;
        other.m_atoms = other.m_inlineAtoms;
        other.m_bonds = other.m_inlineBonds;
        other.m_capacity = kInline;
        other.m_count = 0;
    } else {
        // Inline entries live inside the other object and cannot be taken over, so they are
        // copied. An inline source has capacity kInline, so CopyFrom allocates nothing here and
        // the noexcept holds. The source keeps its entries in this case.
        CopyFrom(other);
    }
    return *this;
}

vrAdj::Atchs::~Atchs() { ReleaseBlock(); }

void vrAdj::Atchs::ReleaseBlock()
{
    // Atoms and bonds share one allocation that starts at m_atoms, so m_bonds is never deleted by
    // itself. The count is left alone; Reset clears it.
    if (m_atoms != m_inlineAtoms)
        delete[] m_atoms;
    m_atoms = m_inlineAtoms;
    m_bonds = m_inlineBonds;
    m_capacity = kInline;
}

// Copies into a list that holds nothing and uses its inline storage.
void vrAdj::Atchs::CopyFrom(const Atchs& other)
{
    // The block takes the capacity of the source, not its count, so the copy has the same spare
    // room. The first half holds the atoms and the second half the bonds.
    if (other.m_capacity > kInline) {
        int* block = new int[2 * static_cast<size_t>(other.m_capacity)];
        m_atoms = block;
        m_bonds = block + other.m_capacity;
        m_capacity = other.m_capacity;
    }
    std::copy(other.m_atoms, other.m_atoms + other.m_count, m_atoms);
    std::copy(other.m_bonds, other.m_bonds + other.m_count, m_bonds);
    m_count = other.m_count;
}

void vrAdj::Atchs::Reset()
{
    ReleaseBlock();
    m_count = 0;
}

// Ensures room for one more entry and returns true only if a new block was needed. A full list of
// 8 gets capacity 12, with its bonds starting at index 12 of a block of 24. Growth needs a count
// of at least 2, since 1 * 3 / 2 is still 1, so kInline must not drop below 2.
bool vrAdj::Atchs::MakeRoom()
{
    if (m_count < m_capacity)
        return false;
    const int capacity = m_count * 3 / 2;
    int* block = new int[2 * static_cast<size_t>(capacity)];
    std::copy(m_atoms, m_atoms + m_count, block);
    std::copy(m_bonds, m_bonds + m_count, block + capacity);
    if (m_atoms != m_inlineAtoms)
        delete[] m_atoms;
    m_atoms = block;
    m_bonds = block + capacity;
    m_capacity = capacity;
    return true;
}

void vrAdj::Atchs::SortByAtom()
{
    // An exchange sort: the lists are short, and equal neighbours (duplicate bonds) keep the
    // order every reader of this table has always seen.
    for (int i = 0; i < m_count; ++i)
        for (int j = i + 1; j < m_count; ++j)
            if (m_atoms[j] < m_atoms[i]) {
                // Both arrays are swapped together, because entry k of one belongs to entry k of
                // the other. The sort is not stable: neighbours 5, 5, 3 with bonds 0, 1, 2 become
                // 3, 5, 5 with bonds 2, 1, 0. Another algorithm could therefore change which
                // duplicate bond FindBond returns.
                std::swap(m_atoms[i], m_atoms[j]);
                std::swap(m_bonds[i], m_bonds[j]);
            }
}

// Searches linearly and does not rely on sorted entries, because Build calls it while the lists
// are still being filled. Among duplicate bonds the first entry wins; -1 means no bond.
int vrAdj::Atchs::FindBond(int atom) const
{
    for (int k = 0; k < m_count; ++k)
        if (m_atoms[k] == atom)
            return m_bonds[k];
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Construction

vrAdj::vrAdj(const vrMolecule& mol, vrErr** errors, vrErr** warnings, vrMolecule::CtOptions options, bool& changed)
    : m_mol(&mol)
    , m_repair((options & vrMolecule::kCtRepair) != 0)
{
    changed = false;
    // Building the table is logically part of reading the molecule; only the repairs write it.
    Build(const_cast<vrMolecule&>(mol), errors, warnings, options, changed);
}

void vrAdj::Build(vrMolecule& mol, vrErr** errors, vrErr** warnings, vrMolecule::CtOptions options, bool& changed)
{
    m_numAtoms = mol.GetNA();
    m_numBonds = mol.GetNB();
    // Every atom number gets a list, even where the atom slot is empty, so a valid atom number can
    // index the table directly.
    m_atchs.resize(static_cast<size_t>(m_numAtoms));
    m_pseudoAtoms.EmptyAndResize(m_numAtoms);
    vrEnsureElementTable();

    const bool tolerateUndefined = (options & vrMolecule::kCtTolerateUndefined) != 0;
    std::unique_ptr<vrErr> warning;  // only the first warning is reported
    // Takes ownership of the warning it is given, and deletes it if an earlier one is already
    // held.
    auto keepWarning = [&warning](vrErr* w) {
        if (warning)
            delete w;
        else
            warning.reset(w);
    };
    // An error replaces any warning collected so far. Each caller returns right after it, so the
    // sorting and the warning report at the end of Build are skipped.
    auto fail = [&warning, errors](vrErr* err) {
        warning.reset();
        SetFRE(errors, err);
    };

    for (int i = 0; i < m_numAtoms; ++i) {
        vrAtom* atom = mol.GetAtom(i);
        if (!atom) {
            m_undefinedSeen = true;
            // Tolerance comes before repair: with both options set, the slot stays empty and no
            // atom is created.
            if (tolerateUndefined)
                continue;
            // The same object serves as the error when repair is off and as the warning when it is
            // on.
            auto* err = new vrErr(".e.Atom %d is missing from connection table", i);
            if (!m_repair) {
                fail(err);
                return;
            }
            // The gap is filled with a carbon at the origin, so that the atom numbers used by the
            // bonds stay valid. The pointer is fetched again below because the old one is null.
            mol.ReplaceAtom(i, vrMolecule::MakeAtom(6, 0.0, 0.0, 0.0));
            changed = true;
            keepWarning(err);
            atom = mol.GetAtom(i);
        }

        // Deuterium and tritium types become element 1 with mass number 2 or 3. This and the node
        // adjustment below run with or without the repair option and do not set changed.
        if (atom->GetElement() == vrGenericTypes::Tritium) {
            atom->SetElement(1);
            atom->SetMassNumber(3);
        } else if (atom->GetElement() == vrGenericTypes::Deuterium) {
            atom->SetElement(1);
            atom->SetMassNumber(2);
        }
        // Makes the element agree with the kind of object: a delocalization node gets the pseudo
        // element, while an ordinary atom carrying that element becomes carbon.
        if (atom->IsDelocNode())
            atom->SetElement(vrGenericTypes::DelocalizedSystem);
        else if (atom->GetElement() == vrGenericTypes::DelocalizedSystem)
            atom->SetElement(6);

        const int type = atom->GetElement();
        if (type >= 1 && type <= 112)
            continue;
        // These types stand for no single element. Their numbers are collected so that later
        // searches for such nodes visit only them instead of all atoms.
        if (type == vrGenericTypes::DelocalizedSystem || type == vrGenericTypes::VariableAttachment ||
            type == vrGenericTypes::Geom) {
            m_pseudoAtoms.SetMem(i);
            continue;
        }
        if (kvrPTable.ElementExists(type))
            continue;
        if (!m_repair) {
            fail(new vrErr(2014, i, type));
            return;
        }
        // Only the answer 8 lets the replacement go on; any other answer ends in the same error
        // 2014 as when repair is off.
        if (vrShowAndDelete(new vrErr(2015, i, type), 1 | 8, 8) != 8) {
            fail(new vrErr(2014, i, type));
            return;
        }
        // The unknown type number survives as a label, so a type 150 missing from the table
        // becomes a carbon labelled "?150?". A label already present is kept.
        if (atom->GetLabel().empty())
            atom->SetLabel("?" + std::to_string(type) + "?");
        atom->SetElement(6);
        changed = true;
    }

    for (int i = 0; i < m_numBonds; ++i) {
        const vrBond* bond = mol.GetBond(i);
        if (!bond) {
            m_undefinedSeen = true;
            if (tolerateUndefined)
                continue;
            fail(new vrErr("Bond %d is undefined", i));
            return;
        }
        const int a1 = bond->GetAtom1();
        const int a2 = bond->GetAtom2();
        // Both ends must be valid numbers of existing atoms before they index the lists. This
        // holds even in tolerant mode, where an atom slot may be empty but no bond may lead to it.
        for (int a : {a1, a2})
            if (!IsAtom(a) || !mol.GetAtom(a)) {
                fail(new vrErr(2011, i, a));
                return;
            }
        Atchs& list1 = m_atchs[static_cast<size_t>(a1)];
        Atchs& list2 = m_atchs[static_cast<size_t>(a2)];
        // Room is made before anything is appended, and m_grown records whether any list needed a
        // new block. For a bond from an atom to itself both references name one list, and the
        // second call finds the room already made.
        if (list1.MakeRoom())
            m_grown = true;
        if (list2.MakeRoom())
            m_grown = true;
        // Such a bond is entered once, so it adds one to the count of its atom, and it skips the
        // duplicate check below.
        if (a1 == a2) {
            list1.Append(a1, i);
            if (!warning)
                warning.reset(new vrErr(".w.Atom %d is bonded to itself (via bond %d)", a1, i));
            continue;
        }
        // Looking in one list is enough, because every bond between two different atoms is entered
        // in both. If duplicates are tolerated, both bonds stay in the lists and only a warning is
        // kept.
        const int earlier = list1.FindBond(a2);
        if (earlier >= 0) {
            auto* err = new vrErr(2017, earlier, i, a1, a2);
            if (!(options & vrMolecule::kCtTolerateDuplicates)) {
                fail(err);
                return;
            }
            keepWarning(err);
        }
        list1.Append(a2, i);
        list2.Append(a1, i);
    }

    // Sorting waits until all bonds are in. FindPath_AA depends on this order to pick the
    // lowest-numbered neighbour first.
    for (Atchs& list : m_atchs)
        if (list.Count() >= 2)
            list.SortByAtom();

    // The flag has to be read before release() empties the pointer.
    m_warnings = warning != nullptr;
    if (warning)
        SetFRE(warnings, warning.release());
}

// Copies the table for another molecule object without reading that molecule's bonds again. The
// alpha companions are rebuilt against this object and the new parent, so they are made in the
// body, once the lists are in place. Ring information is not copied; CloneRingInfo supplies it
// separately.
vrAdj::vrAdj(const vrAdj& other, const vrMolecule* parent)
    : vrObject(other)
    , m_mol(parent)
    , m_numAtoms(other.m_numAtoms)
    , m_numBonds(other.m_numBonds)
    , m_warnings(other.m_warnings)
    , m_repair(other.m_repair)
    , m_atchs(other.m_atchs)
    , m_grown(other.m_grown)
    , m_undefinedSeen(other.m_undefinedSeen)
    , m_pseudoAtoms(other.m_pseudoAtoms)
    , m_degenerateCoordinates(other.m_degenerateCoordinates)
    , m_zCoordinates(other.m_zCoordinates)
{
    if (other.m_alpha)
        m_alpha = std::make_unique<vrAlf>(*other.m_alpha, *this, parent);
    if (other.m_alphaExpanded)
        m_alphaExpanded = std::make_unique<vrAlf>(*other.m_alphaExpanded, *this, parent);
    if (other.m_fragInfo)
        m_fragInfo = std::make_unique<vrFragInfo>(*other.m_fragInfo);
}

vrAdj::~vrAdj() = default;

void vrAdj::OnChangeParent(const vrMolecule* mol)
{
    m_mol = mol;
    if (m_alpha)
        m_alpha->OnChangeParent(mol);
    if (m_alphaExpanded)
        m_alphaExpanded->OnChangeParent(mol);
    if (m_ringInfo)
        m_ringInfo->OnChangeParent(mol);
}

// ---------------------------------------------------------------------------------------------
// Companions

vrAlf* vrAdj::GetAlpha(bool expanded) const
{
    // Without pseudo atoms an expanded request is served by the plain object, so no second one is
    // built. The returned pointer stays owned by this table.
    if (expanded && !m_pseudoAtoms.IsEmpty()) {
        if (!m_alphaExpanded)
            m_alphaExpanded = std::make_unique<vrAlf>(*this, true);
        return m_alphaExpanded.get();
    }
    if (!m_alpha)
        m_alpha = std::make_unique<vrAlf>(*this, false);
    return m_alpha.get();
}

vrRingInfo* vrAdj::GetRingInfo(vrRingInfo::PerceptionType type)
{
    // The perception type matters only on the first call. Later calls return the stored object,
    // whichever type they ask for.
    if (m_ringInfo)
        return m_ringInfo.get();
    m_ringInfo = vrServices::Rings()(*this, type);
    if (!m_ringInfo)
        vrErr::Throw(2210, "(No ring information)");
    // Stored before the build: a request during it, or after a build cut short, gets this one
    // object, which tells through IsComplete whether it holds every ring.
    m_ringInfo->Build();
    return m_ringInfo.get();
}

void vrAdj::CloneRingInfo(const vrRingInfo& ringInfo)
{
    // The current object is dropped before the copy is made, so ringInfo must not be the one held
    // by this table.
    m_ringInfo.reset();
    m_ringInfo = ringInfo.CopyFor(m_mol);
}

vrFragInfo* vrAdj::GetFragInfo() const
{
    if (!m_fragInfo)
        m_fragInfo = std::make_unique<vrFragInfo>(*this);
    return m_fragInfo.get();
}

// Finds the fragments on the first call if needed. A fragment number out of range gives the shared
// empty set rather than an error.
const vrSet& vrAdj::GetAtomsInFrag(int fragment) const
{
    const vrFragInfo* frags = GetFragInfo();
    if (fragment < 0 || fragment >= frags->GetNumFrags())
        return vrSet::kNullSet;
    return frags->AtomsOfFrags()[fragment];
}

const vrSet& vrAdj::GetBondsInFrag(int fragment) const
{
    const vrFragInfo* frags = GetFragInfo();
    if (fragment < 0 || fragment >= frags->GetNumFrags())
        return vrSet::kNullSet;
    return frags->BondsOfFrags()[fragment];
}

double vrAdj::GetStoichiometryOfFrag(int fragment) const
{
    const vrFragInfo* frags = GetFragInfo();
    const std::vector<double>* factors = frags->GetFactors();
    // The factor is 1.0 when there are no factors, when the number is out of range, or when the
    // factor list is shorter than the fragment list.
    if (!factors || fragment < 0 || fragment >= frags->GetNumFrags() ||
        static_cast<size_t>(fragment) >= factors->size())
        return 1.0;
    return (*factors)[static_cast<size_t>(fragment)];
}

// ---------------------------------------------------------------------------------------------
// Single items

int vrAdj::FindBond(int atom1, int atom2) const
{
    // Only atom1 indexes the table and needs the check; an invalid atom2 simply matches no entry
    // and gives -1.
    if (!IsAtom(atom1))
        return -1;
    return m_atchs[static_cast<size_t>(atom1)].FindBond(atom2);
}

vrSet vrAdj::Alpha_AA(int atom) const
{
    if (!IsAtom(atom))
        return vrSet::kNullSet;
    // Uses the alpha sets if another request has already built them, but does not build them for a
    // single atom. The neighbour list gives the answer otherwise.
    if (m_alpha)
        return m_alpha->AtomsOfAtoms()[atom];
    vrSet s(m_numAtoms);
    const Atchs& list = m_atchs[static_cast<size_t>(atom)];
    for (int k = 0; k < list.Count(); ++k)
        s.SetMem(list.Atom(k));
    return s;
}

vrSet vrAdj::Alpha_AB(int atom) const
{
    if (!IsAtom(atom))
        return vrSet::kNullSet;
    if (m_alpha)
        return m_alpha->BondsOfAtoms()[atom];
    vrSet s(m_numBonds);
    const Atchs& list = m_atchs[static_cast<size_t>(atom)];
    for (int k = 0; k < list.Count(); ++k)
        s.SetMem(list.Bond(k));
    return s;
}

vrSet vrAdj::Alpha_BA(int bond) const
{
    if (!IsBond(bond))
        return vrSet::kNullSet;
    if (m_alpha)
        return m_alpha->AtomsOfBonds()[bond];
    vrSet s(m_numAtoms);
    // In a tolerant table the bond slot may be empty, and the result is then an empty set.
    if (const vrBond* b = m_mol->GetBond(bond)) {
        s.SetMem(b->GetAtom1());
        s.SetMem(b->GetAtom2());
    }
    return s;
}

vrSet vrAdj::Alpha_BB(int bond) const
{
    if (!IsBond(bond))
        return vrSet::kNullSet;
    if (m_alpha)
        return m_alpha->BondsOfBonds()[bond];
    vrSet s(m_numBonds);
    if (const vrBond* b = m_mol->GetBond(bond)) {
        // The neighbours of a bond are all bonds at either end except itself. In a chain with
        // bonds 0, 1 and 2, bond 1 collects {0, 1} and {1, 2} and is then removed, leaving {0, 2}.
        s += Alpha_AB(b->GetAtom1());
        s += Alpha_AB(b->GetAtom2());
        s.SetMem(bond, false);
    }
    return s;
}

bool vrAdj::IsExplicitHydrogen(int atom) const
{
    if (!IsAtom(atom))
        return false;
    const Atchs& list = m_atchs[static_cast<size_t>(atom)];
    const vrAtom* a = m_mol->GetAtom(atom);
    if (list.Count() != 1 || !a || !a->IsSimpleHydrogen())
        return false;
    const int n = list.Atom(0);
    const vrAtom* neighbour = m_mol->GetAtom(n);
    if (!neighbour || neighbour->GetElement() == vrGenericTypes::VariableAttachment ||
        neighbour->GetElement() == vrGenericTypes::DelocalizedSystem)
        return false;
    // When two hydrogens are bonded only to each other, just the higher-numbered one counts. For
    // atoms 0 and 1, atom 0 gives false and atom 1 gives true, so one of them remains as the atom
    // that carries the other.
    return !(neighbour->IsSimpleHydrogen() && n > atom);
}

bool vrAdj::HasDegenerateCoordinates() const
{
    // The cached value 0 means not yet examined, -1 no and 1 yes. Once set, the coordinates are
    // not looked at again. A bond from an atom to itself compares one position with itself and so
    // counts as degenerate.
    if (m_degenerateCoordinates == 0) {
        m_degenerateCoordinates = -1;
        for (int i = 0; i < m_numBonds; ++i) {
            const vrBond* b = m_mol->GetBond(i);
            if (!b)
                continue;
            const vrAtom* a1 = m_mol->GetAtom(b->GetAtom1());
            const vrAtom* a2 = m_mol->GetAtom(b->GetAtom2());
            if (a1 && a2 && a1->GetPos() == a2->GetPos()) {
                m_degenerateCoordinates = 1;
                break;
            }
        }
    }
    return m_degenerateCoordinates > 0;
}

bool vrAdj::HasZCoordinates() const
{
    // Uses the same three cached states as HasDegenerateCoordinates. One atom off the plane z = 0
    // settles the answer.
    if (m_zCoordinates == 0) {
        m_zCoordinates = -1;
        for (int i = 0; i < m_numAtoms; ++i) {
            const vrAtom* a = m_mol->GetAtom(i);
            if (a && !(a->GetPos().z == 0.0)) {  // a z that is not a number counts as set
                m_zCoordinates = 1;
                break;
            }
        }
    }
    return m_zCoordinates > 0;
}

// ---------------------------------------------------------------------------------------------
// Sets

vrSet vrAdj::JoiningAtoms(const vrSet& bonds) const
{
    vrSet result(m_numAtoms);
    // Holds the atoms met at least once; a second meeting moves an atom into the result. Bonds 0-1
    // and 1-2 give {1}, and a bond from an atom to itself meets that atom twice on its own.
    vrSet once(m_numAtoms);
    for (int b = bonds.NextMem(-1); b >= 0 && b < m_numBonds; b = bonds.NextMem(b)) {
        const vrBond* bond = m_mol->GetBond(b);
        if (!bond)
            continue;
        for (int a : {bond->GetAtom1(), bond->GetAtom2()}) {
            if (!IsAtom(a))
                continue;
            if (once.IsMem(a))
                result.SetMem(a);
            else
                once.SetMem(a);
        }
    }
    return result;
}

vrSet vrAdj::JoiningBonds(const vrSet& atoms) const
{
    vrSet members(atoms);
    // The set is fitted to the atom count first, so that IsFilled and Count refer to exactly the
    // atoms of this table.
    members.Resize(m_numAtoms);
    vrSet result(m_numBonds);
    if (members.IsFilled()) {
        result.Fill();
    } else if (2 * members.Count() < m_numAtoms) {
        // With fewer than half the atoms in the set it is cheaper to walk the members: 4 of 10
        // atoms come here, 5 of 10 go to the other branch. Each bond is taken from its
        // lower-numbered end only.
        for (int c = members.NextMem(-1); c >= 0; c = members.NextMem(c)) {
            const Atchs& list = m_atchs[static_cast<size_t>(c)];
            // A bond from an atom of the set to itself joins the set to itself too.
            for (int k = 0; k < list.Count(); ++k)
                if (list.Atom(k) >= c && members.IsMem(list.Atom(k)))
                    result.SetMem(list.Bond(k));
        }
        // Only bonds found in the lists were added, so no empty slots need removing here.
        return result;
    } else {
        // With a larger set, start from all bonds and strike out each one that touches an atom
        // outside it. What is left has both ends inside.
        result.Fill();
        for (int a = 0; a < m_numAtoms; ++a) {
            if (members.IsMem(a))
                continue;
            const Atchs& list = m_atchs[static_cast<size_t>(a)];
            for (int k = 0; k < list.Count(); ++k)
                result.SetMem(list.Bond(k), false);
        }
    }
    // Slots left empty by a tolerant construction join nothing.
    if (m_undefinedSeen)
        for (int b = 0; b < m_numBonds; ++b)
            if (!m_mol->GetBond(b))
                result.SetMem(b, false);
    return result;
}

bool vrAdj::BondsAreConnected(const vrSet& bonds) const
{
    vrSet members(bonds);
    members.Resize(m_numBonds);
    const int start = members.NextMem(-1);
    // An empty set of bonds counts as connected.
    if (start < 0)
        return true;
    // Excluding every bond outside the set confines the walk to its members. They are connected if
    // the walk from any one of them reaches all the others.
    return Path_BB(start, ~members).Contains(members);
}

vrSet vrAdj::AtomsConnectedByBonds(int atom, const vrSet& bonds) const
{
    vrSet allowed(bonds);
    // The set must span all bonds before it is inverted, so that the complement excludes every
    // bond not listed.
    allowed.Resize(m_numBonds);
    return Path_AA(atom, vrSet(m_numAtoms), ~allowed);
}

// ---------------------------------------------------------------------------------------------
// Connected regions

vrSet vrAdj::Path_AA(int atom) const
{
    if (!IsAtom(atom))
        return vrSet(m_numAtoms);
    vrSet start(m_numAtoms);
    start.SetMem(atom);
    return Grow(start, nullptr, nullptr);
}

vrSet vrAdj::Path_AA(int atom, const vrSet& excludedAtoms) const
{
    if (!IsAtom(atom))
        return vrSet(m_numAtoms);
    vrSet start(m_numAtoms);
    start.SetMem(atom);
    return Grow(start, &excludedAtoms, nullptr);
}

vrSet vrAdj::Path_AA(int atom, const vrSet& excludedAtoms, const vrSet& excludedBonds) const
{
    if (!IsAtom(atom))
        return vrSet(m_numAtoms);
    vrSet start(m_numAtoms);
    start.SetMem(atom);
    return Grow(start, &excludedAtoms, &excludedBonds);
}

vrSet vrAdj::Path_AA(const vrSet& startAtoms, const vrSet& excludedAtoms) const
{
    return Grow(startAtoms, &excludedAtoms, nullptr);
}

vrSet vrAdj::Path_AA_WithAltNodes(int atom, const vrSet* excludedAtoms) const
{
    // With no exclusion given, an empty set is used. The start atom is taken out of the exclusion
    // so that later walks may pass through it.
    vrSet exclusion = excludedAtoms ? *excludedAtoms : vrSet(m_numAtoms);
    exclusion.SetMem(atom, false);
    vrSet result = Path_AA(atom, exclusion);

    std::map<int, const vrVarAttachAtom*> records;
    GetVarAttachAtoms(records, nullptr);
    // A variable attachment node and its alternative atoms are crossed here as if joined. Each
    // record is used once, and passes repeat until one uses none, because a region added late can
    // reach a record that was skipped earlier.
    for (bool consumed = true; consumed;) {
        consumed = false;
        for (auto it = records.begin(); it != records.end();) {
            const int node = it->first;
            const vrSet& alternatives = it->second->GetAtoms();
            if (result.IsMem(node)) {
                // Atoms already reached are excluded, so the walks from the alternatives do not
                // cover the same ground again.
                exclusion += result;
                for (int a = alternatives.NextMem(-1); a >= 0; a = alternatives.NextMem(a))
                    if (!result.IsMem(a))
                        result += Path_AA(a, exclusion);
            } else if (result.Intersects(alternatives)) {
                // Reaching one alternative brings in the node and what is bonded to it; this
                // record does not add the other alternatives.
                result += Path_AA(node, exclusion);
            } else {
                ++it;
                continue;
            }
            // erase returns the next record, so the iterator is advanced only in the branch that
            // keeps its record.
            it = records.erase(it);
            consumed = true;
        }
    }

    std::vector<std::pair<int, vrSet>> systems;
    for (int c = m_pseudoAtoms.NextMem(-1); c >= 0; c = m_pseudoAtoms.NextMem(c)) {
        const vrAtom* a = m_mol->GetAtom(c);
        if (!a || !a->IsDelocNode())
            continue;
        // A delocalization node stores bonds, so the atoms at their ends are gathered once here
        // and then treated like the alternatives above.
        vrSet systemAtoms(m_numAtoms);
        const vrSet& bonds = static_cast<const vrDelocAtom*>(a)->GetBonds();
        for (int b = bonds.NextMem(-1); b >= 0 && b < m_numBonds; b = bonds.NextMem(b))
            if (const vrBond* bond = m_mol->GetBond(b)) {
                systemAtoms.SetMem(bond->GetAtom1());
                systemAtoms.SetMem(bond->GetAtom2());
            }
        systems.emplace_back(c, std::move(systemAtoms));
    }
    for (bool consumed = true; consumed;) {
        consumed = false;
        for (auto it = systems.begin(); it != systems.end();) {
            const auto& [node, systemAtoms] = *it;
            if (result.IsMem(node)) {
                exclusion += result;
                for (int a = systemAtoms.NextMem(-1); a >= 0; a = systemAtoms.NextMem(a))
                    if (!result.IsMem(a))
                        result += Path_AA(a, exclusion);
            } else if (result.Intersects(systemAtoms)) {
                result += Path_AA(node, exclusion);
            } else {
                ++it;
                continue;
            }
            // The references bound to node and systemAtoms end with this erase, so all use of them
            // comes before it.
            it = systems.erase(it);
            consumed = true;
        }
    }
    return result;
}

void vrAdj::GetVarAttachAtoms(std::map<int, const vrVarAttachAtom*>& out, const vrSet* restriction) const
{
    // Adds to the map without clearing it, and a null restriction admits every pseudo atom. The
    // stored pointers refer to objects held by the molecule's atoms and are not owned by the map.
    for (int c = m_pseudoAtoms.NextMem(-1); c >= 0; c = m_pseudoAtoms.NextMem(c)) {
        if (restriction && !restriction->IsMem(c))
            continue;
        const vrAtom* a = m_mol->GetAtom(c);
        if (!a)
            continue;
        if (a->IsVarAttach())
            out[c] = static_cast<const vrVarAttachAtom*>(a);
        else if (a->IsGeom3D() && static_cast<const vrGeom3d*>(a)->GetGeometryType() == vrGeom3d::kCentroidFromPoints)
            out[c] = &static_cast<const vrGeom3d*>(a)->GetCentroidPoints();
    }
}

// Region growing: the frontier is taken lowest atom first; unbranched chains are walked
// without passing through the frontier, so a long chain costs one step per atom. `lowest`
// never exceeds the frontier's lowest member, so taking it costs no scan from the start.
vrSet vrAdj::Grow(const vrSet& start, const vrSet* excludedAtoms, const vrSet* excludedBonds) const
{
    // The region is every atom reached from the start without an excluded atom or bond, which
    // any order of visits finds alike: the atoms reached wait on a stack, each marked in the
    // result as it is reached, so that no set is searched for the next one. An atom waits at
    // most once, so the stack never holds more than the atoms: on the call's own stack for a
    // small molecule, else in room kept per thread (nothing here calls back in).
    vrSet result(m_numAtoms);
    // Up to 256 atoms use the local array; from 257 on the vector kept by the thread is used,
    // which grows when needed and is not shrunk here.
    constexpr int kLocal = 256;
    int local[kLocal];
    thread_local std::vector<int> spare;
    int* pending = local;
    if (m_numAtoms > kLocal) {
        if (spare.size() < static_cast<size_t>(m_numAtoms))
            spare.resize(static_cast<size_t>(m_numAtoms));
        pending = spare.data();
    }
    int count = 0;
    // Start atoms enter the region without a look at excludedAtoms, so an excluded start is still
    // part of the result. The upper bound guards the table against a start set larger than the
    // molecule.
    for (int a = start.NextMem(-1); a >= 0 && a < m_numAtoms; a = start.NextMem(a)) {
        result.SetMem(a);
        pending[count++] = a;
    }
    while (count > 0) {
        const Atchs& list = m_atchs[static_cast<size_t>(pending[--count])];
        for (int k = 0; k < list.Count(); ++k) {
            const int n = list.Atom(k);
            if (result.IsMem(n) || (excludedAtoms && excludedAtoms->IsMem(n)) ||
                (excludedBonds && excludedBonds->IsMem(list.Bond(k))))
                continue;
            // Marking an atom before it is stacked is what keeps it from being stacked twice, and
            // so keeps the stack within its room. In a chain 0-1-2 started at 0 with atom 1
            // excluded, the result is {0}.
            result.SetMem(n);
            pending[count++] = n;
        }
    }
    return result;
}

vrSet vrAdj::Path_BB(int bond, const vrSet& excludedBonds) const
{
    static const vrSet noAtoms(0);
    return Path_BB(bond, noAtoms, excludedBonds);
}

vrSet vrAdj::Path_BB(int bond, const vrSet& excludedAtoms, const vrSet& excludedBonds) const
{
    vrSet result(m_numBonds);
    if (!IsBond(bond))
        return result;
    // The start bond belongs to the result even if excludedBonds contains it.
    result.SetMem(bond);
    // Breadth first through a queue of the bonds reached, so that a long chain of bonds does not
    // cost a pass over whole sets per bond. The queue stays with the thread between calls (see
    // vrThreadScratch.h): aromaticity asks this many times per molecule.
    thread_local std::vector<int> queue;
    const vrThreadScratchRelease release(m_numBonds, queue);
    queue.clear();
    queue.push_back(bond);
    // The loop goes by index because push_back may move the queue's storage, which would
    // invalidate iterators.
    for (size_t head = 0; head < queue.size(); ++head) {
        const vrBond* current = m_mol->GetBond(queue[head]);
        if (!current)
            continue;
        for (int atom : {current->GetAtom1(), current->GetAtom2()}) {
            // An excluded atom stops the walk from passing through it but does not remove the
            // bonds ending there. In a chain 0-1-2-3 with bonds 0, 1 and 2, starting at bond 0
            // with atom 2 excluded gives bonds {0, 1}.
            if (!IsAtom(atom) || excludedAtoms.IsMem(atom))
                continue;
            const Atchs& list = m_atchs[static_cast<size_t>(atom)];
            for (int k = 0; k < list.Count(); ++k) {
                const int c = list.Bond(k);
                if (result.IsMem(c) || excludedBonds.IsMem(c))
                    continue;
                result.SetMem(c);
                queue.push_back(c);
            }
        }
    }
    return result;
}

// Finds a shortest path by widening layers from the start atom and then tracing back from the end.
// The path includes both ends; it is empty if there is none, and holds one atom if from equals to.
void vrAdj::FindPath_AA(int from, int to, std::vector<int>& path, const vrSet* forbiddenAtoms) const
{
    path.clear();
    // The fragment test rejects atoms that no path can join before any search is made.
    if (!IsAtom(from) || !IsAtom(to) || !GetFragInfo()->GetAtomsInAtomsFrag(from).IsMem(to))
        return;
    // The layers lie one after another in a single queue, which with the layer numbers is kept
    // per thread: a search allocated a list per layer before. Nothing here calls back in.
    thread_local std::vector<int> layerOf;
    thread_local std::vector<int> queue;
    // The vector outlives the call, so all layer numbers of the previous search must be cleared;
    // -1 marks an atom not reached.
    layerOf.assign(static_cast<size_t>(m_numAtoms), -1);
    queue.clear();
    queue.push_back(from);
    layerOf[static_cast<size_t>(from)] = 0;
    size_t begin = 0;
    int numLayers = 1;
    while (layerOf[static_cast<size_t>(to)] < 0) {
        const int depth = numLayers;
        // The atoms from begin up to end form the last finished layer. Atoms appended during the
        // scan lie beyond end and wait for the next round.
        const size_t end = queue.size();
        for (size_t i = begin; i < end; ++i) {
            const Atchs& list = m_atchs[static_cast<size_t>(queue[i])];
            for (int k = 0; k < list.Count(); ++k) {
                const int n = list.Atom(k);
                if (layerOf[static_cast<size_t>(n)] >= 0 || (forbiddenAtoms && forbiddenAtoms->IsMem(n)))
                    continue;
                layerOf[static_cast<size_t>(n)] = depth;
                queue.push_back(n);
            }
        }
        // No new atom in a whole layer means the forbidden atoms cut off the goal, and the path
        // stays empty. The same happens if the goal itself is forbidden.
        if (queue.size() == end)
            return;
        begin = end;
        ++numLayers;
    }
    const int length = numLayers;
    // Both ends are set here, and the loop below fills only the positions between them. In a ring
    // 0 to 5, going from 0 to 3 gives layers {0}, {1, 5}, {2, 4}, {3} and length 4; tracing back
    // from 3 picks 2, then 1, for the path 0, 1, 2, 3.
    path.assign(static_cast<size_t>(length), from);
    path[static_cast<size_t>(length - 1)] = to;
    // Back from the end, the lowest-numbered atom of each layer next to the atom after it; the
    // lists are sorted, so the first match is the lowest.
    for (int k = length - 2; k >= 1; --k) {
        const Atchs& list = m_atchs[static_cast<size_t>(path[static_cast<size_t>(k + 1)])];
        for (int j = 0; j < list.Count(); ++j)
            if (layerOf[static_cast<size_t>(list.Atom(j))] == k) {
                path[static_cast<size_t>(k)] = list.Atom(j);
                break;
            }
    }
}
