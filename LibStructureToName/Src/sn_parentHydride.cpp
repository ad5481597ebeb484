/*
 * Turns a set of atoms, or ready-made atom sequences, into the parent of a name, and narrows its
 * possible numberings down to those with the lowest locants. MakeParentHydride detects the ring or
 * chain kind, constructs the matching class, initializes it and hands it to the caller, while the
 * object stays registered with its owner until it dies. Numberings, substituents and unsaturated
 * bonds are worked out on first request and cached, even from const methods, so a change of chain,
 * principal group or duplicate chains must drop the cached substituents. The FindLowest methods
 * score the surviving numberings and erase the losers, so the order in which a caller runs them is
 * the ranking of the criteria. The front numbering is the one that locant queries read.
 */
#include "sn_parentHydride.h"

#include "sn_config.h"
#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_parentHydrideBridgedRing.h"
#include "sn_parentHydrideFusedRing.h"
#include "sn_parentHydridePhane.h"
#include "sn_parentHydrideRing.h"
#include "sn_parentHydrideSpiro.h"
#include "sn_structname.h"
#include "sn_structutils.h"
#include "sn_text.h"
#include "vrAdj.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"
#include "vrSymmetry.h"
#include "vrVal.h"

#include <algorithm>
#include <memory>
#include <type_traits>

// ---- Owner services and substituent records ----

SNParentSubstituent::SNParentSubstituent(const vrMolecule& subMolecule, const vrSet& attachmentAtoms,
                                         const vrSet& parentAttachmentAtoms, std::vector<int> molToSubAtoms,
                                         std::vector<int> molToSubBonds, std::vector<int> subToMolAtoms,
                                         std::vector<int> subToMolBonds)
    : SNParentSubstituent(static_cast<const vrMolecule*>(nullptr), attachmentAtoms, parentAttachmentAtoms,
                          std::move(molToSubAtoms), std::move(molToSubBonds), std::move(subToMolAtoms),
                          std::move(subToMolBonds))
{
    // BuildSubstituentFromAtom passes a molecule that lives on its own stack, so the record must
    // hold a copy or its pointer would dangle once the build returns. The delegated constructor
    // leaves the pointer null until the next line.
    m_ownCopy = std::make_unique<vrMolecule>(subMolecule);
    m_molecule = m_ownCopy.get();
}

// Keeps the caller's pointer without copying, so that molecule has to outlive the record. The
// index vectors translate atom and bond numbers between the whole molecule and the fragment, in
// both directions.
SNParentSubstituent::SNParentSubstituent(const vrMolecule* shared, const vrSet& attachmentAtoms,
                                         const vrSet& parentAttachmentAtoms, std::vector<int> molToSubAtoms,
                                         std::vector<int> molToSubBonds, std::vector<int> subToMolAtoms,
                                         std::vector<int> subToMolBonds)
    : m_molecule(shared)
    , m_attachmentAtoms(attachmentAtoms)
    , m_parentAttachmentAtoms(parentAttachmentAtoms)
    , m_molToSubAtoms(std::move(molToSubAtoms))
    , m_molToSubBonds(std::move(molToSubBonds))
    , m_subToMolAtoms(std::move(subToMolAtoms))
    , m_subToMolBonds(std::move(subToMolBonds))
{
}

SNParentSubstituent::~SNParentSubstituent() = default;

// True for a one-atom molecule whose atom has element 1 and a nonzero mass number, so ordinary
// hydrogen answers false. The atom count is tested first, which keeps GetAtom(0) away from an
// empty molecule. FindLowestSubstituentLocants skips records that answer true.
bool SNParentSubstituent::IsIsotopicHydrogen() const
{
    return m_molecule->GetNA() == 1 && m_molecule->GetAtom(0)->GetElement() == 1 &&
        m_molecule->GetAtom(0)->GetMassNumber() != 0;
}

// A record that answers through this body has no name and throws.
// LoadLocantsAlphabeticallyBySubstituentName gets past such a record only where it skips it before
// asking for the name.
std::string SNParentSubstituent::GetAlphabetizationName() const
{
    ThrowSNException("Substituent names are not available: no name assembly provides them");
}

// Throws like the alphabetization name. HasSubstituentsBesideHydro therefore tests the atom count
// first and asks for this name just when the record's molecule is empty.
std::string SNParentSubstituent::GetStructureName() const
{
    ThrowSNException("Substituent names are not available: no name assembly provides them");
}

// Drops one matching entry and ignores a pointer that is not listed. The pointer is compared and
// not dereferenced, so a parent may call this from its destructor or after a failed construction.
void SNParentOwner::RemoveSibling(SNParentHydride* parent) const
{
    auto found = std::find(m_siblings.begin(), m_siblings.end(), parent);
    if (found != m_siblings.end())
        m_siblings.erase(found);
}

// The empty set is a function-local static, so the returned reference stays valid after the call.
// With it, HasSubstituents finds no overlap between principal and attachment atoms.
const vrSet& SNParentOwner::GetAttachmentAtoms() const
{
    static const vrSet none;
    return none;
}

// The maps arrive with fragment-to-molecule first, while the constructor takes
// molecule-to-fragment first. All four are plain integer vectors, so a swapped pair would compile
// and misdirect later lookups. The last two arguments are ignored here.
SNParentSubstituent* SNParentOwner::MakeBridge(const vrMolecule& fragment, const vrSet& attachmentAtoms,
                                               const vrSet& parentAttachmentAtoms,
                                               const std::vector<int>& subToMolAtoms,
                                               const std::vector<int>& subToMolBonds,
                                               const std::vector<int>& molToSubAtoms,
                                               const std::vector<int>& molToSubBonds, int, const SNParentHydride*) const
{
    return new SNParentSubstituent(fragment, attachmentAtoms, parentAttachmentAtoms, molToSubAtoms, molToSubBonds,
                                   subToMolAtoms, subToMolBonds);
}

// FindSubstituents files the raw pointer in its map and CleanupSubstituents deletes it, so
// whatever this returns has to come from new and must not be owned elsewhere.
SNParentSubstituent* SNParentOwner::MakeSubstituent(const vrMolecule& subMolecule, const vrSet& attachmentAtoms,
                                                    const vrSet& parentAttachmentAtoms, std::vector<int> molToSubAtoms,
                                                    std::vector<int> molToSubBonds, std::vector<int> subToMolAtoms,
                                                    std::vector<int> subToMolBonds) const
{
    return new SNParentSubstituent(subMolecule, attachmentAtoms, parentAttachmentAtoms, std::move(molToSubAtoms),
                                   std::move(molToSubBonds), std::move(subToMolAtoms), std::move(subToMolBonds));
}

// ---- Helpers ----

int SNFindBond(const vrMolecule& mol, int atom1, int atom2)
{
    // Out-of-range atoms give -1 before the adjacency table is touched. Callers read a negative
    // result as no bond, and BuildSubstituentFromAtom turns it into an exception.
    if (atom1 < 0 || atom2 < 0 || atom1 >= mol.GetNA() || atom2 >= mol.GetNA())
        return -1;
    return mol.GetAdjInfo()->FindBond(atom1, atom2);
}

int SNBondOrder(const vrMolecule& mol, int bond)
{
    // The bond code itself is returned as the order, so comparisons with 2 and 3, as in
    // UpdateChainData, rely on Double and Triple having those values. Other codes count as 1.
    const int code = mol.GetBond(bond)->GetCode();
    return (code == vrBondCodes::Double || code == vrBondCodes::Triple) ? code : 1;
}

bool SNLocantListOrder::operator()(const std::list<SNLocant>& a, const std::list<SNLocant>& b) const
{
    // Compares term by term: 1,3,5 comes before 1,4 because 3 is below 4, and 1,2 comes before
    // 1,2,5 because it ends first. An empty list would precede everything, which is why
    // FilterByLists tests for emptiness itself.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

// ---- Construction ----

SNParentHydride::SNParentHydride(const SNParentOwner* owner)
    : molecule(owner ? &owner->GetMolecule() : &vrMolecule::kEmptyMol)
    , owner(owner)
{
    // Without an owner the object stays a blank on the shared empty molecule. It is not
    // registered, and the substituent, unsaturation and stereo searches return at once on a null
    // owner.
    if (!owner)
        return;
    skeletalReplacement = owner->UseSkeletalReplacement();
    chainAtoms.Resize(molecule->GetNA());
    Register();
}

namespace {

// Runs inside the member initializer lists, before a constructor body could test the owner. A null
// owner throws here, with nothing registered yet, so FinishConstruction may dereference the owner
// without a check.
const vrMolecule* OwnerMolecule(const SNParentOwner* owner)
{
    if (!owner)
        ThrowSNException("A parent hydride of given atoms needs the named object it belongs to");
    return &owner->GetMolecule();
}

}  // namespace

// Starts from a bare set of atoms and supplies no numbering, unlike the constructor that takes
// sequences.
SNParentHydride::SNParentHydride(const SNParentOwner* owner, const vrSet& atoms, molecularBaseType kind)
    : baseType(kind)
    , chainAtoms(atoms)
    , molecule(OwnerMolecule(owner))
    , owner(owner)
{
    FinishConstruction();
}

// Takes the numberings as given: with choicesPending false, GenerateNumberingChoices returns at
// once and looks for no others. The chain atoms are read from the first sequence alone, so the
// sequences must be different orders of the same atoms. An empty list gives a parent without
// atoms.
SNParentHydride::SNParentHydride(const SNParentOwner* owner, const SNAtomSequences& sequences, molecularBaseType kind)
    : baseType(kind)
    , choicesPending(false)
    , molecule(OwnerMolecule(owner))
    , owner(owner)
{
    for (const auto& sequence : sequences)
        numberingChoices.emplace_back(sequence);
    if (!sequences.empty())
        for (int atom : sequences.front())
            chainAtoms.SetMem(atom);
    FinishConstruction();
}

// The order of steps matters: the bonds come from the chain atoms, UpdateChainData reads both, and
// the stereo query hands this object to the owner, so the sets must be filled by then. The derived
// part does not exist yet at this point, so overrides in derived classes are not reached from
// here.
void SNParentHydride::FinishConstruction()
{
    skeletalReplacement = owner->UseSkeletalReplacement();
    chainBonds = vrJoiningBonds(*molecule, chainAtoms);
    UpdateChainData();
    GetAllChainAtoms(allChainAtoms);
    GetAllChainBonds(allChainBonds);
    Register();
    // A constructor that throws runs no destructor: the owner must not keep this pointer.
    try {
        GetStereochemicalInfo();
    } catch (...) {
        owner->RemoveSibling(this);
        throw;
    }
}

void SNParentHydride::Register() { owner->AddSibling(this); }

// The principal group and the duplicate chains are deleted here, so pointers given to
// AddPrincipalGroup and AddDuplicateChain must come from new and belong to one parent only. The
// owner is called, so it must outlive its parents. The qualified cleanup call states that this
// class's own version runs.
SNParentHydride::~SNParentHydride()
{
    if (owner)
        owner->RemoveSibling(this);
    SNParentHydride::CleanupSubstituents();
    delete principalGroup;
    for (SNParentHydride* chain : duplicateChains)
        delete chain;
}

SNParentHydrideChain::SNParentHydrideChain(const SNParentOwner* owner, const vrSet& atoms, molecularBaseType kind)
    : SNParentHydride(owner, atoms, kind)
{
}

SNParentHydrideChain::SNParentHydrideChain(const SNParentOwner* owner, const SNAtomSequences& sequences,
                                           molecularBaseType kind)
    : SNParentHydride(owner, sequences, kind)
{
}

// ---- Kind detection and the factory ----

molecularBaseType SNParentHydride::DetermineChainType(const vrMolecule& mol, const vrSet& atoms)
{
    // The tests run in a fixed order and the first hit wins: phane, spiro, fused or bridged, then
    // single ring or chain. A set holding both spiro and fusion atoms can therefore end as spiro
    // without the fusion test being reached.
    if (DetectPhanes2(mol, atoms) == 2)
        return baseTypePhane;
    const vrRingInfo* rings = vrGetRingInfo(mol);
    const vrSet spiro = rings->SpiroAtoms() & atoms;
    if (spiro.Count() >= 2)
        return baseTypeSpiro;
    // A single spiro atom counts when more than two of its neighbours are in the set. If the set
    // holds just one of the rings that meet there, the atom has two neighbours inside it and the
    // later tests decide.
    if (spiro.Count() == 1 && (vrAlpha_AA(mol, spiro.NextMem(-1)) & atoms).Count() > 2)
        return baseTypeSpiro;

    if (rings->FusionAtoms().Intersects(atoms)) {
        // The ring block is looked up from the lowest atom that is not spiro, since a spiro atom
        // is shared by two rings and does not point to one system. If the set has no other atom,
        // first stays -1 and the kind becomes bridged.
        int first = -1;
        for (int a = atoms.NextMem(-1); a >= 0 && first < 0; a = atoms.NextMem(a))
            if (!rings->SpiroAtoms().IsMem(a))
                first = a;
        const int block = first >= 0 ? rings->GetAtomsRBlock(first) : -1;
        if (block < 0)
            return baseTypeBridgedRing;
        const vrSet blockRings = rings->GetRBlocksRings(block, vrRingInfo::kSSSRAndExtended);
        const vrSet ringAtoms = rings->GetAtoms(blockRings);
        // Collects the atoms with exactly two neighbours among the block's ring atoms. A cage such
        // as cubane has none, as each of its carbons has three, so it is taken as a bridged ring
        // without looking at ring pairs.
        vrSet twoConnected;
        for (int a = ringAtoms.NextMem(-1); a >= 0; a = ringAtoms.NextMem(a))
            if ((vrAlpha_AA(mol, a) & ringAtoms).Count() == 2)
                twoConnected.SetMem(a);
        if (twoConnected.Count() == 0)
            return baseTypeBridgedRing;
        // Two results are gathered over the block's rings: how many have more than four atoms, and
        // whether a pair overlaps like a bridge. Two six-membered rings sharing one bond that lies
        // in no third ring give 2 and no bridging, hence a fused ring. A six- and a four-membered
        // ring alone give 1, which is below the limit and means a bridged ring.
        int largeRings = 0;
        bool bridging = false;
        for (int r = blockRings.NextMem(-1); r >= 0; r = blockRings.NextMem(r)) {
            const vrRingInfo::vrRing& ring = rings->GetRing(r);
            // Rings that reach outside the given atoms neither raise the count nor start a
            // comparison.
            if (!atoms.Contains(ring.atoms))
                continue;
            if (ring.Size() > 4)
                ++largeRings;
            for (int u = blockRings.NextMem(r); u >= 0 && !bridging; u = blockRings.NextMem(u)) {
                // Sharing two or more bonds marks a bridge, and so does a single shared bond that
                // belongs to more than two of the smallest rings. Plain fusion shares one bond
                // between exactly two.
                const vrSet shared = ring.bonds & rings->GetRing(u).bonds;
                const int count = shared.Count();
                if (count > 1)
                    bridging = true;
                else if (count == 1 && rings->GetBondsRings(shared.NextMem(-1), vrRingInfo::kSSSR).Count() > 2)
                    bridging = true;
            }
        }
        if (largeRings < 2)
            return baseTypeBridgedRing;
        return bridging ? baseTypeBridgedFusedRing : baseTypeFusedRing;
    }
    if (rings->BridgeheadAtoms().Intersects(atoms))
        return baseTypeBridgedRing;
    // The flag stays true for an empty set, which therefore ends as hydrocarbon. That kind covers
    // both open chains and carbon rings, and MakeOfKind tells them apart later.
    bool carbonOnly = true;
    for (int a = atoms.NextMem(-1); a >= 0 && carbonOnly; a = atoms.NextMem(a))
        carbonOnly = mol.GetAtom(a)->GetElement() == 6;
    if (carbonOnly)
        return baseTypeHydrocarbon;
    // Only the lowest atom is tested for ring membership, so the set must not mix ring and chain
    // atoms.
    const int first = atoms.NextMem(-1);
    return first >= 0 && vrIsAtomInRing(mol, first) ? baseTypeHeteroMonocycle : baseTypeHeterochain;
}

namespace {

// Kinds whose parent classes this engine does not have yet: a clear refusal, not a wrong parent.
[[noreturn]] void ThrowKindNotAvailable(molecularBaseType kind)
{
    const char* what = kind == baseTypePhane ? "phane"
        : kind == baseTypeSpiro              ? "spiro ring system"
        : kind == baseTypeFusedRing          ? "fused ring system"
        : kind == baseTypeBridgedRing        ? "bridged ring system"
                                             : "bridged fused ring system";
    ThrowSNException((std::string("Naming a ") + what + " as a parent hydride is not available").c_str());
}

// Instantiated once for a set of atoms and once for sequences, so a parent class used in a plain
// case needs a constructor for each form. The caller owns the returned object and still has to run
// Initialize on it.
template <typename Atoms>
SNParentHydride* MakeOfKind(const SNParentOwner* owner, const Atoms& atoms, molecularBaseType kind, int firstAtom)
{
    switch (kind) {
    case baseTypePhane:
        return new SNParentHydridePhane(owner, atoms, kind);
    case baseTypeHeteroMonocycle:
        return new SNParentHydrideMonocycle(owner, atoms, kind);
    case baseTypeFusedRing:
        return new SNParentHydrideFusedRing(owner, atoms, kind);
    case baseTypeBridgedRing:
        return new SNParentHydrideBridgedRing(owner, atoms, kind);
    case baseTypeSpiro:
        return new SNParentHydrideSpiro(owner, atoms, kind);
    case baseTypeBridgedFusedRing:
        // With no fused system to bridge, the von Baeyer rules name it.
        if constexpr (std::is_same_v<Atoms, vrSet>) {
            // The kind passed on changes together with the class, so the object reports
            // baseTypeBridgedRing from the start and Initialized does not try to replace it.
            if (!HasOrthoFusedPair(owner->GetMolecule(), atoms))
                return new SNParentHydrideBridgedRing(owner, atoms, baseTypeBridgedRing);
            return new SNParentHydrideBridgedFusedRing(owner, atoms, kind);
        }
        // Reached when the atoms came as sequences: a bridged fused parent is built from a set
        // alone. The throw does not return, so control cannot slip into the next case.
        ThrowKindNotAvailable(kind);
    case baseTypeHeterochain:
    case baseTypeHydrocarbon:
        // Both kinds may be open or closed, and the first atom decides. For an empty set firstAtom
        // is -1, which skips the ring test and gives a chain.
        if (firstAtom >= 0 && vrIsAtomInRing(owner->GetMolecule(), firstAtom))
            return new SNParentHydrideMonocycle(owner, atoms, kind);
        return new SNParentHydrideChain(owner, atoms, kind);
    default:
        ThrowKindNotAvailable(kind);
    }
}

// Initialize runs here because the object is complete by now, which it was not inside the base
// constructor. The unique_ptr deletes the parent if Initialize throws, and the destructor then
// takes it off the owner's list.
SNParentHydride* Initialized(SNParentHydride* made)
{
    std::unique_ptr<SNParentHydride> parent(made);
    parent->Initialize();
    // A bridged fused system with no fused system to bridge is a von Baeyer system.
    if (!parent->IsTypeDetectedRight() && parent->GetBaseType() == baseTypeBridgedFusedRing) {
        // The owner and the atoms are copied out before the reset destroys the object holding
        // them. The replacement is made as baseTypeBridgedRing, which the condition above does not
        // match, so the recursion goes one level deep.
        const SNParentOwner* owner = parent->GetOwner();
        const vrSet atoms = parent->GetChainAtoms();
        parent.reset();
        return Initialized(new SNParentHydrideBridgedRing(owner, atoms, baseTypeBridgedRing));
    }
    return parent.release();
}

}  // namespace

// Gives null for a null owner or a kind outside the span from baseTypePhane to
// baseTypeHydrocarbon, a test that relies on the order of the enum values. Other failures throw.
// With baseTypeNone the kind is detected from the atoms. The caller owns the result.
SNParentHydride* MakeParentHydride(const SNParentOwner* owner, const vrSet& atoms, molecularBaseType kind)
{
    if (!owner)
        return nullptr;
    if (kind == baseTypeNone)
        kind = SNParentHydride::DetermineChainType(owner->GetMolecule(), atoms);
    if (kind < baseTypePhane || kind > baseTypeHydrocarbon)
        return nullptr;
    // Phane groups are not built: a substituent's cyclophane takes its von Baeyer name, but a
    // porphyrin keeps its own parent (and its refusal as a group).
    if (kind == baseTypePhane && owner->IsSubstituent()) {
        // The phane is built in full just to ask whether it is a porphyrin; if so, that same
        // object is returned.
        std::unique_ptr<SNParentHydride> phane(Initialized(MakeOfKind(owner, atoms, kind, atoms.NextMem(-1))));
        if (const auto* ring = dynamic_cast<const SNParentHydrideRing*>(phane.get()); ring && ring->IsPorphyrin())
            return phane.release();
        // Deleting the phane also takes it off the owner's list before the bridged ring for the
        // same atoms registers itself.
        phane.reset();
        kind = baseTypeBridgedRing;
    }
    // An owner's mark applies when it covers exactly these atoms, since a subset or superset is a
    // different ring system. The mark is reset before the parent is built, so it serves one call.
    if (kind == baseTypeFusedRing && owner->GetBridgedFusedAtoms().Count() > 0 &&
        owner->GetBridgedFusedAtoms() == atoms) {
        owner->ResetBridgedFusedAtoms();
        kind = baseTypeBridgedFusedRing;
    }
    return Initialized(MakeOfKind(owner, atoms, kind, atoms.NextMem(-1)));
}

SNParentHydride* MakeParentHydride(const SNParentOwner* owner, const std::vector<int>& sequence)
{
    return MakeParentHydride(owner, SNAtomSequences{sequence});
}

SNParentHydride* MakeParentHydride(const SNParentOwner* owner, const SNAtomSequences& sequences)
{
    if (!owner)
        return nullptr;
    vrSet atoms;
    if (!sequences.empty())
        for (int atom : sequences.front())
            atoms.SetMem(atom);
    // The kind is detected from the first sequence's atoms. The phane and bridged fused
    // adjustments made in the overload for sets are not applied on this path.
    const molecularBaseType kind = SNParentHydride::DetermineChainType(owner->GetMolecule(), atoms);
    return Initialized(MakeOfKind(owner, sequences, kind, atoms.NextMem(-1)));
}

// ---- Simple queries ----

bool SNParentHydride::MinimizeUnsaturationLocants() const
{
    // An open chain of n atoms has n-1 bonds, and if they are all multiple no numbering can give
    // them lower locants. But-1-ene has 1 against 3 and answers true; butatriene has 3 against 3
    // and answers false.
    return doubleBondCount + tripleBondCount < chainAtoms.Count() - 1;
}

// Returns the stored name and leaves its five output arguments as they were.
const std::string& SNParentHydride::GetName(bool&, bool&, std::string&, std::string&, std::string&) { return name; }

const std::map<int, vrSet>& SNParentHydride::GetUnsaturatedBonds() const
{
    FindUnsaturatedBonds();
    return unsaturatedBonds;
}

int SNParentHydride::GetNumRingAssemblyBlocks() const
{
    // An assembly with spiro atoms cannot be counted by ring blocks, because one spiro unit holds
    // several of them. The units are counted by the chain bonds that belong to no block: two such
    // linking bonds join three units, so the count starts at 1.
    if (!IsRingAssembly() || GetSpiroAtoms(true).Count() == 0)
        return GetNumRingBlocks();
    const vrRingInfo* rings = vrGetRingInfo(*molecule);
    int count = 1;
    for (int b = chainBonds.NextMem(-1); b >= 0; b = chainBonds.NextMem(b))
        if (rings->GetBondsRBlock(b) < 0)
            ++count;
    return count;
}

const vrSet& SNParentHydride::GetSpiroAtoms(bool own) const
{
    // Spiro atoms inherited from an enclosing structure come from the named object of a part of
    // it, which does not exist yet: a part reports none rather than guessing them.
    if (!own && owner && owner->IsSubset())
        ThrowSNException("Spiro atoms of an enclosing structure are not available");
    return emptySet;
}

const vrSet& SNParentHydride::GetAssemblyEquivalentAtoms(int) const { return emptySet; }

// A parent without a principal group ranks 0, the same as one whose group has no matches.
int SNParentHydride::rank() const { return principalGroup ? principalGroup->GetNumMatches() : 0; }

// Compares the principal group matches first, then the number of duplicate chains, then the chain
// length. With equal ranks, a four-atom chain with one duplicate beats a nine-atom chain with
// none. Two parents that both have duplicates are settled by that count alone, and a tie gives
// false in both directions.
bool SNParentHydride::operator>(const SNParentHydride& other) const
{
    const int m = rank();
    const int n = other.rank();
    if (m > 0 && n == 0)
        return true;
    if (m == 0 && n > 0)
        return false;
    if (m > 0 && n > 0 && m != n)
        return m > n;
    const size_t d = duplicateChains.size();
    const size_t e = other.duplicateChains.size();
    if (d > 0 && e > 0)
        return d > e;
    if (d > 0 || e > 0)
        return d > 0;
    return chainAtoms.Count() > other.chainAtoms.Count();
}

// The molecule's own limit comes first, then the owner's, and the run-wide one serves a parent
// that has no owner.
qkTimeout_Base* SNParentHydride::GetTimeout() const
{
    if (qkTimeout_Base* limit = molecule->GetTimeout())
        return limit;
    return owner ? owner->GetTimeout() : SNRunTimeout();
}

// Joins this chain with its direct duplicates; duplicates of a duplicate are not followed. The
// stored copy, allChainAtoms, is the barrier in FindSubstituents, so it must be refreshed whenever
// the chain or the duplicates change.
void SNParentHydride::GetAllChainAtoms(vrSet& out) const
{
    out = chainAtoms;
    for (const SNParentHydride* chain : duplicateChains)
        out += chain->chainAtoms;
}

void SNParentHydride::GetAllChainBonds(vrSet& out) const
{
    out = chainBonds;
    for (const SNParentHydride* chain : duplicateChains)
        out += chain->chainBonds;
}

// The reference points at the live list, which shrinks with each later filter.
const SNNumberingChoices& SNParentHydride::GetNumberingChoices() const
{
    GenerateNumberingChoices();
    return numberingChoices;
}

// ---- Chain data and numbering choices ----

void SNParentHydride::UpdateChainData()
{
    // Nothing is zeroed here: bond counts are added to and flags are only raised. It suits one
    // call per object, since a second one would count the multiple bonds twice.
    for (int a = chainAtoms.NextMem(-1); a >= 0; a = chainAtoms.NextMem(a)) {
        const vrAtom* atom = molecule->GetAtom(a);
        if (atom->GetRadical() != 0)
            hasRadical = true;
        if (atom->GetCharge() > 0)
            hasCation = true;
        else if (atom->GetCharge() < 0)
            hasAnion = true;
        if (atom->GetElement() != 6)
            heteroatoms.SetMem(a);
    }
    for (int b = chainBonds.NextMem(-1); b >= 0; b = chainBonds.NextMem(b)) {
        const int order = SNBondOrder(*molecule, b);
        if (order == 3)
            ++tripleBondCount;
        else if (order == 2)
            ++doubleBondCount;
    }
}

// Does nothing when numberings exist, when none are due, when there are no atoms, or once
// trivial-name atoms were added. Most locant methods call it first, so it must stay cheap when
// there is nothing to do.
void SNParentHydride::GenerateNumberingChoices() const
{
    if (trivialNameAtomsAdded || !choicesPending || !numberingChoices.empty() || chainAtoms.Count() == 0 || generating)
        return;
    // GetPossibleChains calls back into this method, and the flag ends that recursion. It has to
    // be lowered on an exception as well, or later requests would return without trying.
    generating = true;
    try {
        GetPossibleChains();
    } catch (...) {
        generating = false;
        throw;
    }
    generating = false;
    // If nothing was found the request stays pending, so the next call searches again.
    choicesPending = numberingChoices.empty();
}

void SNParentHydride::RegenerateNumberingChoices()
{
    if (trivialNameAtomsAdded)
        return;
    // Hydro prefixes stand where the first numbering put them: they are made again for the new one.
    CleanupIndicatedHydrogens();
    // The list has to be emptied as well as marked pending, because GenerateNumberingChoices
    // returns early while it holds entries.
    choicesPending = true;
    numberingChoices.clear();
    GenerateNumberingChoices();
}

void SNParentHydride::GetPossibleChains() const
{
    // Called directly, this lets the normal generation run first, which re-enters this method and
    // lists both directions, so the steps below then find nothing to add. Called from that
    // generation, it returns at once because the generating flag is set.
    GenerateNumberingChoices();
    // A chain made from its atoms alone is numbered along its path from the lower-numbered end;
    // a branched set has no chain numbering.
    if (numberingChoices.empty() && chainAtoms.Count() > 0) {
        std::vector<int> ends;
        bool path = true;
        for (int a = chainAtoms.NextMem(-1); a >= 0 && path; a = chainAtoms.NextMem(a)) {
            // Degree counts neighbours inside the chain. More than two means a branch and ends the
            // search, and fewer than two marks an end of the path.
            const int degree = (vrAlpha_AA(*molecule, a) & chainAtoms).Count();
            if (degree > 2)
                path = false;
            else if (degree < 2)
                ends.push_back(a);
        }
        // An open path has two ends and a single atom counts as one. A closed ring has none, so it
        // gets no numbering here.
        if (path && (ends.size() == 2 || (ends.size() == 1 && chainAtoms.Count() == 1))) {
            std::vector<int> order{ends.front()};
            vrSet seen = vrMakeSet(ends.front());
            for (int current = ends.front();;) {
                // Inside a path an atom has at most one neighbour not yet seen, so the walk has no
                // choice to make after its first atom.
                const vrSet next = (vrAlpha_AA(*molecule, current) & chainAtoms) - seen;
                if (next.Count() == 0)
                    break;
                current = next.NextMem(-1);
                seen.SetMem(current);
                order.push_back(current);
            }
            // A set in separate pieces can pass the end test: a three-atom path beside a
            // five-membered ring has two ends, but the walk collects 3 of the 8 atoms. Comparing
            // the lengths rejects such an order.
            if (static_cast<int>(order.size()) == chainAtoms.Count())
                numberingChoices.emplace_back(std::move(order));
        }
    }
    // A single numbering gets its reverse as a rival, so atoms 3,7,9 also stand as 9,7,3 and the
    // lowest-locant filters can choose the direction. One atom has no different reverse, and a
    // longer list is left as it is.
    if (numberingChoices.size() == 1 && numberingChoices.front().GetAtomOrder().size() > 1) {
        std::vector<int> reversed(numberingChoices.front().GetAtomOrder().rbegin(),
                                  numberingChoices.front().GetAtomOrder().rend());
        numberingChoices.emplace_back(std::move(reversed));
    }
}

void SNParentHydride::RemoveUnwantedNumberingChoices(const SNLocantKeyMap& keys) const
{
    // Keeps the numberings filed under the first key, which is the lowest. An empty map means
    // nothing could be scored, so all of them stay. They are matched by atom order, so two choices
    // with the same order stay or go together.
    if (keys.empty())
        return;
    const SNAtomSequences& kept = keys.begin()->second;
    numberingChoices.remove_if([&](const SNHydrideNumberingChoice& choice) {
        return std::find(kept.begin(), kept.end(), choice.GetAtomOrder()) == kept.end();
    });
}

// Lists 2,4 and 1,4 and 1,4 leave the last two numberings. An empty list cannot win, and its
// numbering is dropped as soon as another one has a list; if all are empty, nothing is removed and
// the output argument is untouched. Pointers to removed numberings dangle afterwards, so a caller
// may go on reading only the lists.
void SNParentHydride::FilterByLists(
    const std::vector<std::pair<const SNHydrideNumberingChoice*, std::list<SNLocant>>>& lists,
    std::list<SNLocant>* lowest) const
{
    // Only the lowest list's numberings are kept: one pass finds it, and only they are filed (a
    // ring assembly of five rings compares tens of thousands of numberings).
    const SNLocantListOrder before;
    const std::list<SNLocant>* least = nullptr;
    for (const auto& [choice, list] : lists)
        if (!list.empty() && (!least || before(list, *least)))
            least = &list;
    SNLocantKeyMap keys;
    if (least) {
        SNAtomSequences& kept = keys[*least];
        // No list is lower than the least one, so a list that is not higher must be equal to it.
        for (const auto& [choice, list] : lists)
            if (!list.empty() && !before(*least, list))
                kept.push_back(choice->GetAtomOrder());
    }
    RemoveUnwantedNumberingChoices(keys);
    if (lowest && !keys.empty())
        *lowest = keys.begin()->first;
}

// ---- Lowest locants ----

void SNParentHydride::FindLowestAtomLocants(const std::map<int, int>& counts, bool pairJunctions)
{
    // The map says how often an atom's locant is cited. In a four-atom chain, two citations at 2
    // and one at 3 give 2,2,3; the reverse numbering gives 2,3,3, so the first stays. With one
    // numbering or no atoms there is nothing to decide.
    GenerateNumberingChoices();
    if (numberingChoices.size() < 2 || counts.empty())
        return;
    const vrRingInfo* rings = pairJunctions ? vrGetRingInfo(*molecule) : nullptr;
    const bool style = pairJunctions && StructName::Instance()->Config().ringAssemblyLocantStyle;
    std::vector<std::pair<const SNHydrideNumberingChoice*, std::list<SNLocant>>> lists;
    std::vector<int> atoms;
    // Atoms are listed in the map's key order, and the loop over counts below walks the same
    // order. That is what lets index match a locant to its atom.
    for (const auto& [atom, count] : counts)
        atoms.push_back(atom);
    for (const SNHydrideNumberingChoice& choice : numberingChoices) {
        const std::vector<SNLocant> locants = choice.GetAtomLocantsOf(*this, atoms);
        std::vector<std::pair<SNLocant, int>> cited;
        size_t index = 0;
        for (const auto& [atom, count] : counts) {
            for (int k = 0; k < count; ++k)
                cited.emplace_back(locants[index], atom);
            ++index;
        }
        std::list<SNLocant> list;
        if (!pairJunctions) {
            std::stable_sort(cited.begin(), cited.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (const auto& entry : cited)
                list.push_back(entry.first);
        } else {
            // For ring assemblies the lowest locant left is taken together with its partner, the
            // bonded atom in another ring block. Both go into the list side by side, where a plain
            // sort would separate the two ends of a junction.
            while (!cited.empty()) {
                std::stable_sort(cited.begin(), cited.end(), [&](const auto& a, const auto& b) {
                    return style ? a.first < b.first : funcSortLocantsForRingAssembly(a.first, b.first);
                });
                const auto [first, atom] = cited.front();
                auto partner = cited.end();
                for (auto it = cited.begin() + 1; it != cited.end() && partner == cited.end(); ++it)
                    if (!(it->first == first) && SNFindBond(*molecule, atom, it->second) >= 0 &&
                        rings->GetAtomsRBlock(atom) != rings->GetAtomsRBlock(it->second))
                        partner = it;
                list.push_back(first);
                if (partner == cited.end()) {
                    // A junction atom without its partner is cited alone.
                    cited.erase(cited.begin());
                    continue;
                }
                list.push_back(partner->first);
                // The partner lies behind the front entry, so it must be erased first: erasing the
                // front would shift the vector and invalidate the iterator.
                cited.erase(partner);
                cited.erase(cited.begin());
            }
        }
        lists.emplace_back(&choice, std::move(list));
    }
    FilterByLists(lists, nullptr);
}

void SNParentHydride::FindLowestHeteroatomLocants()
{
    // Heteroatoms are first placed low as one set and then element by element in order of
    // seniority, each pass working on what the previous one left. In 1,3-oxazole the first pass
    // allows both O1,N3 and N1,O3, and the oxygen pass then keeps O1.
    const vrSet& hetero = heteroatoms;
    if (hetero.Count() == 0)
        return;
    std::map<int, int> all;
    for (int h = hetero.NextMem(-1); h >= 0; h = hetero.NextMem(h))
        all[h] = 1;
    FindLowestAtomLocants(all, false);
    for (const auto& [seniority, element] :
         IsRing() ? GetHeterocycleHeteroatomPriority() : GetHeterochainHeteroatomPriority()) {
        if (numberingChoices.size() < 2)
            return;
        std::map<int, int> ofElement;
        for (int h = hetero.NextMem(-1); h >= 0; h = hetero.NextMem(h))
            if (molecule->GetAtom(h)->GetElement() == element)
                ofElement[h] = 1;
        // One element alone ranks nothing the whole set did not.
        if (!ofElement.empty() && ofElement.size() < all.size())
            FindLowestAtomLocants(ofElement, false);
    }
}

// The key is the count of compound locants followed by the lower and higher locant of each bond in
// sorted order. Bonds 2-3 and 1-7 give 1,1,7,2,3, while 2-3 and 4-5 give 0,2,3,4,5 and win on the
// first term.
std::list<SNLocant> SNParentHydride::BridgedBondKey(const SNHydrideNumberingChoice& choice, const vrSet& bonds) const
{
    // A bond is cited by its lower locant, the higher one added in parentheses when the two are
    // not consecutive ("1(7)"). The fewest such compound locants win; then the locants compare
    // term by term as cited, a compound locant just after its lower one alone ("4" before
    // "4(16)" before "5").
    int compound = 0;
    std::vector<std::pair<SNLocant, SNLocant>> pairs;
    for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b)) {
        const vrBond* bond = molecule->GetBond(b);
        const SNLocant one = choice.GetAtomLocant(*this, bond->GetAtom1());
        const SNLocant two = choice.GetAtomLocant(*this, bond->GetAtom2());
        const bool ascending = one < two;
        pairs.emplace_back(ascending ? one : two, ascending ? two : one);
        // A gap of two or more between the locant numbers makes the bond compound: 1-7 counts, 1-2
        // does not.
        if (pairs.back().second.number - pairs.back().first.number >= 2)
            ++compound;
    }
    std::sort(pairs.begin(), pairs.end());
    std::list<SNLocant> key{SNLocant(compound, "")};
    for (const auto& [low, high] : pairs) {
        key.push_back(low);
        // The higher locant is written for consecutive bonds too, which orders plain 4 before
        // 4(16): the terms are 4,5 against 4,16. It also keeps the keys of equal-sized bond sets
        // the same length.
        key.push_back(high);
    }
    return key;
}

// Scores the numberings in one of three ways. Plain rings compare bond locants, bridged and spiro
// systems compare the keys of BridgedBondKey, and chains and ring assemblies compare the positions
// at which the bonds are met along the atom order.
void SNParentHydride::FindLowestBondLocants(const vrSet& bonds)
{
    GenerateNumberingChoices();
    if (numberingChoices.size() < 2 || bonds.Count() == 0)
        return;
    // Spiro systems of monocycles cite their bonds by number as von Baeyer systems do: a bond
    // letter exists only along the first walk of the periphery.
    const bool numbered = baseType == baseTypeBridgedRing || baseType == baseTypeSpiro;
    const bool byPosition = !IsRing() || IsRingAssembly() || numbered;
    if (!byPosition) {
        std::vector<std::pair<const SNHydrideNumberingChoice*, std::list<SNLocant>>> lists;
        for (const SNHydrideNumberingChoice& choice : numberingChoices) {
            std::vector<SNLocant> locants;
            for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b))
                locants.push_back(choice.GetBondLocant(*this, b));
            std::stable_sort(locants.begin(), locants.end());
            lists.emplace_back(&choice, std::list<SNLocant>(locants.begin(), locants.end()));
        }
        FilterByLists(lists, nullptr);
        return;
    }
    if (numbered) {
        // A benzene ring's double bonds may be placed in any Kekule form: each numbering takes
        // its form of lowest locants ("1,3,5", not "1(6),2,4").
        const std::vector<vrSet> forms = GetKekuleFormsOf(bonds);
        std::vector<std::pair<const SNHydrideNumberingChoice*, std::list<SNLocant>>> lists;
        for (const SNHydrideNumberingChoice& choice : numberingChoices) {
            std::list<SNLocant> lowest;
            // Each numbering is scored by the form that suits it best, so two numberings may be
            // compared on different placements of the double bonds. If there are no forms the list
            // stays empty and FilterByLists passes over it.
            for (const vrSet& form : forms) {
                std::list<SNLocant> key = BridgedBondKey(choice, form);
                if (lowest.empty() || SNLocantListOrder()(key, lowest))
                    lowest = std::move(key);
            }
            lists.emplace_back(&choice, std::move(lowest));
        }
        FilterByLists(lists, nullptr);
        return;
    }

    const vrRingInfo* rings = vrGetRingInfo(*molecule);
    // The walk assumes blocks of equal size: twelve atoms in two blocks give six per block, so a
    // block ends at positions 5 and 11. The lower limits of 1 prevent a division by zero for a
    // chain without ring blocks.
    const int blocks = std::max(1, GetRingBlocks().Count());
    const int perBlock = std::max(1, chainAtoms.Count() / blocks);
    std::vector<std::pair<const SNHydrideNumberingChoice*, std::vector<int>>> recorded;
    for (const SNHydrideNumberingChoice& choice : numberingChoices) {
        const std::vector<int>& order = choice.GetAtomOrder();
        std::vector<int> positions;
        vrSet walked, walkedAtoms;
        for (size_t i = 0; i < order.size(); ++i) {
            const int atom = order[i];
            walkedAtoms.SetMem(atom);
            // A bond from the first atom to another block need not join neighbours in the order,
            // so the walk could miss it. It is recorded at position 0 and marked as walked, so
            // that it is not taken for a ring closure.
            if (i == 0 && IsRingAssembly()) {
                const vrSet out = vrAlpha_AB(*molecule, atom) & chainBonds;
                for (int b = out.NextMem(-1); b >= 0; b = out.NextMem(b)) {
                    const vrBond* bond = molecule->GetBond(b);
                    const int other = bond->GetAtom1() == atom ? bond->GetAtom2() : bond->GetAtom1();
                    if (rings->GetAtomsRBlock(other) != rings->GetAtomsRBlock(atom) && bonds.IsMem(b) &&
                        !walked.IsMem(b)) {
                        positions.push_back(0);
                        walked.SetMem(b);
                    }
                }
            }
            if (i > 0) {
                // The bond between two successive atoms gets the position of the earlier one: in
                // the order 5,6,7 a double bond 6-7 is recorded as 1. Where the order jumps
                // between atoms that are not bonded, there is nothing to record.
                const int b = SNFindBond(*molecule, order[i - 1], atom);
                if (b >= 0) {
                    walked.SetMem(b);
                    if (bonds.IsMem(b))
                        positions.push_back(static_cast<int>(i) - 1);
                }
            }
            const int position = static_cast<int>(i);
            if (IsRingAssembly() && (position + 1) % perBlock == 0 && i > 0) {
                const int block = rings->GetAtomsRBlock(atom);
                // At the last atom of a block, a bond among the walked atoms of that block that
                // was not stepped along is the ring closure. In a six-membered block it joins the
                // sixth atom to the first and gets position 5.
                const vrSet closing = (vrJoiningBonds(*molecule, walkedAtoms) - walked) & rings->GetRBlocksBonds(block);
                const int b = closing.NextMem(-1);
                if (b >= 0) {
                    walked.SetMem(b);
                    if (bonds.IsMem(b))
                        positions.push_back(position);
                }
            }
        }
        if (!positions.empty())
            recorded.emplace_back(&choice, std::move(positions));
    }
    size_t longest = 0;
    for (const auto& entry : recorded)
        longest = std::max(longest, entry.second.size());
    std::vector<int> best;
    // Builds the lowest list one term at a time, and only lists that agree with the terms found so
    // far may offer the next one. Lists 0,2 and 0,3 and 1,2 give 0 and then 2, the 2 of the third
    // list having no say. The start value just has to lie above real positions.
    for (size_t j = 0; j < longest; ++j) {
        int value = 9999;
        for (const auto& entry : recorded) {
            const std::vector<int>& list = entry.second;
            bool agrees = true;
            for (size_t k = 0; k < best.size() && k < list.size() && agrees; ++k)
                agrees = list[k] == best[k];
            if (agrees && j < list.size())
                value = std::min(value, list[j]);
        }
        best.push_back(value);
    }
    SNAtomSequences kept;
    for (const auto& entry : recorded)
        if (entry.second == best)
            kept.push_back(entry.first->GetAtomOrder());
    // With no list to keep, the numberings are left untouched instead of being cleared.
    if (kept.empty())
        return;
    numberingChoices.remove_if([&](const SNHydrideNumberingChoice& choice) {
        return std::find(kept.begin(), kept.end(), choice.GetAtomOrder()) == kept.end();
    });
}

void SNParentHydride::FindLowestSubstituentLocants(std::list<SNLocant>* lowest)
{
    GenerateNumberingChoices();
    // A parent numbered already still gives its list to a caller comparing parents: two chains
    // settled by their principal group differ on their prefixes' locants.
    if (numberingChoices.size() == 1 && !lowest)
        return;
    FindSubstituents();
    if (substituents.empty() && principalGroup && !principalGroup->HasSubstituents())
        return;
    // In a multiplied parent a locant is cited with those of the matching atoms in the other
    // units. The lookup throws for an atom without a recorded partner, so a substituted atom must
    // have been paired by AddDuplicateChain.
    auto citeWithEquivalents = [&](const SNHydrideNumberingChoice& choice, int atom, std::vector<SNLocant>& locants) {
        locants.push_back(choice.GetAtomLocant(*this, atom));
        if (!duplicateChains.empty()) {
            const vrSet& equivalents = GetMultiplicativeEquivalentAtoms(atom);
            for (int e = equivalents.NextMem(-1); e >= 0; e = equivalents.NextMem(e))
                locants.push_back(choice.GetAtomLocant(*this, e));
        }
    };
    std::vector<std::pair<const SNHydrideNumberingChoice*, std::list<SNLocant>>> lists;
    // For a five-atom chain with two substituents at 2 and one at 4 the lists are 2,2,4 and, from
    // the other end, 2,4,4, so the first numbering stays. Substituents attached at several atoms
    // are left out of this comparison.
    for (const SNHydrideNumberingChoice& choice : numberingChoices) {
        std::vector<SNLocant> locants;
        for (const auto& [atom, list] : substituents)
            for (const SNParentSubstituent* substituent : list) {
                if (substituent->IsIsotopicHydrogen() || substituent->GetParentAttachmentAtoms().Count() != 1)
                    continue;
                citeWithEquivalents(choice, atom, locants);
            }
        // A substituent on the principal group is cited at the chain atom that carries the group,
        // as its own attachment lies inside the group.
        if (principalGroup && principalGroup->HasSubstituents()) {
            const int matches = static_cast<int>(principalGroup->GetMatches().size());
            for (int m = 0; m < matches; ++m)
                if (principalGroup->GroupIsSubstituted(m))
                    citeWithEquivalents(choice, principalGroup->GetMatchParentAtom(m), locants);
        }
        std::stable_sort(locants.begin(), locants.end());
        lists.emplace_back(&choice, std::list<SNLocant>(locants.begin(), locants.end()));
    }
    FilterByLists(lists, lowest);
}

// Puts substituents and multiple bonds into one list, so neither outranks the other. A four-atom
// chain with a double bond 1-2 and a substituent at 3 gives 1,2,3 against 2,3,4 from the other
// end.
void SNParentHydride::FindLowestGlobalLocants()
{
    GenerateNumberingChoices();
    if (numberingChoices.size() < 2)
        return;
    FindSubstituents();
    std::map<int, int> counts;
    // A substituent bonded to two chain atoms is filed under both by FindSubstituents, so both of
    // its locants enter.
    for (const auto& [atom, list] : substituents)
        counts[atom] += static_cast<int>(list.size());
    // A multiple bond enters through both of its ends: one end alone would depend on the
    // numbering that picks it, both compare as the bond's own locant does.
    if (MinimizeUnsaturationLocants())
        for (const auto& [order, bonds] : GetUnsaturatedBonds())
            for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b)) {
                counts[molecule->GetBond(b)->GetAtom1()] += 1;
                counts[molecule->GetBond(b)->GetAtom2()] += 1;
            }
    FindLowestAtomLocants(counts, false);
}

void SNParentHydride::LoadLocantsAlphabeticallyBySubstituentName(std::map<std::string, std::multimap<int, int>>& out,
                                                                 bool multiAttachedOnly) const
{
    // Files atoms under the citation key of the name, so a walk over the result meets the names in
    // alphabetical order. The multimap keeps repeats: two equal substituents on one atom put that
    // atom in twice.
    FindSubstituents();
    for (const auto& [atom, list] : substituents)
        for (const SNParentSubstituent* substituent : list) {
            const vrSet& attached = substituent->GetParentAttachmentAtoms();
            if (multiAttachedOnly && attached.Count() == 1)
                continue;
            // A substituent must touch the chain or a bridge, or no locant could be cited for it.
            if (attached.Count() == 0 || (!attached.Intersects(chainAtoms) && !attached.Intersects(GetBridgeAtoms())))
                ThrowSNException(1050);
            if (substituent->IsIsotopicHydrogen())
                continue;
            auto& atoms = out[SNCitationOrderKey(substituent->GetAlphabetizationName())];
            for (int a = attached.NextMem(-1); a >= 0; a = attached.NextMem(a))
                atoms.emplace(a, a);
        }
    if (!principalGroup)
        return;
    const std::vector<vrSet> matches = principalGroup->GetMatches();
    for (const SNParentSubstituent* substituent : principalGroup->GetSubstituents()) {
        const vrSet& attached = substituent->GetParentAttachmentAtoms();
        if (multiAttachedOnly && attached.Count() == 1)
            continue;
        // The attachment atom belongs to the group, so the chain atom carrying the matching part
        // is filed in its place. The first match that holds an attachment atom settles it.
        for (size_t m = 0; m < matches.size(); ++m)
            if (matches[m].Intersects(attached)) {
                const int atom = principalGroup->GetMatchParentAtom(static_cast<int>(m));
                out[SNCitationOrderKey(substituent->GetAlphabetizationName())].emplace(atom, atom);
                break;
            }
    }
}

// Sorts the substituents into three lists, which are emptied first: the third takes words in front
// of the name, the second takes prefixes attached at several atoms, the first takes the rest. An
// entry stands for one alphabetization name and is split again by full structure name, so prefixes
// that sort alike but differ stay apart.
void SNParentHydride::LoadSubstituentsByAlphabeticalCitationName(std::vector<SNSubstituentsByName>& first,
                                                                 std::vector<SNSubstituentsByName>& second,
                                                                 std::vector<SNSubstituentsByName>& third) const
{
    first.clear();
    second.clear();
    third.clear();
    FindSubstituents();
    std::map<std::string, std::vector<const SNParentSubstituent*>> front, hydrogen, single, multi, hydro;
    auto alphabetizationName = [](const SNParentSubstituent* substituent) {
        std::string name = substituent->GetAlphabetizationName();
        // An empty name would sort ahead of the real ones and be cited as nothing, so it is
        // refused.
        if (name.empty())
            ThrowSNException(1186);
        return SNCitationOrderKey(name);
    };
    // One attachment atom of another element is enough for false. A substituent without attachment
    // atoms gives true.
    auto onChalcogens = [&](const SNParentSubstituent* substituent) {
        const vrSet& attached = substituent->GetParentAttachmentAtoms();
        for (int a = attached.NextMem(-1); a >= 0; a = attached.NextMem(a))
            if (!GetChalcogenSet().IsMem(molecule->GetAtom(a)->GetElement()))
                return false;
        return true;
    };
    if (principalGroup) {
        // Isotopic hydrogens on the group are dropped unless the group is an ester. Names can
        // stand in front just when the group asks for it and the attachment is on chalcogens; the
        // others become ordinary prefixes, split by their number of attachment atoms.
        for (const SNParentSubstituent* substituent : principalGroup->GetSubstituents()) {
            if (substituent->IsIsotopicHydrogen() && !principalGroup->IsEster())
                continue;
            const std::string name = alphabetizationName(substituent);
            if (principalGroup->SubstituentNamesOutFront() && onChalcogens(substituent))
                (name == "hydrogen" ? hydrogen : front)[name].push_back(substituent);
            else if (substituent->GetParentAttachmentAtoms().Count() < 2)
                single[name].push_back(substituent);
            else
                multi[name].push_back(substituent);
        }
    }
    // A word in front on the oxygens of several units (a polyol's) stands for them all: the
    // duplicate units' groups do not cite it again.
    vrSet sharedWordAtoms;
    if (principalGroup && !duplicateChains.empty() && principalGroup->SubstituentNamesOutFront())
        for (const SNParentSubstituent* substituent : principalGroup->GetSubstituents())
            if (substituent->GetParentAttachmentAtoms().Count() > 1)
                sharedWordAtoms += substituent->GetParentAttachmentAtoms();
    for (const SNParentHydride* chain : duplicateChains) {
        const SNPrincipalGroup* group = chain->principalGroup;
        if (!group || !group->SubstituentNamesOutFront())
            continue;
        for (const SNParentSubstituent* substituent : group->GetSubstituents())
            if (substituent->GetParentAttachmentAtoms().Count() == 1 && !substituent->IsIsotopicHydrogen() &&
                !substituent->GetParentAttachmentAtoms().Intersects(sharedWordAtoms) && onChalcogens(substituent) &&
                (substituent->GetMolecule().GetNA() > 0 || substituent->HasTrivialName()))
                front[alphabetizationName(substituent)].push_back(substituent);
    }
    for (const auto& [atom, list] : substituents)
        for (const SNParentSubstituent* substituent : list) {
            if (substituent->IsIsotopicHydrogen())
                continue;
            const std::string name = alphabetizationName(substituent);
            // Hydro prefixes are held in a group of their own, so that they can be appended after
            // the other prefixes instead of sorting among them.
            if (name == "hydro")
                hydro[name].push_back(substituent);
            else if (substituent->GetParentAttachmentAtoms().Count() < 2)
                single[name].push_back(substituent);
            else
                multi[name].push_back(substituent);
        }
    auto byFullName = [](const std::map<std::string, std::vector<const SNParentSubstituent*>>& group,
                         std::vector<SNSubstituentsByName>& out) {
        for (const auto& [name, list] : group) {
            SNSubstituentsByName names;
            for (const SNParentSubstituent* substituent : list)
                names[substituent->GetStructureName()].push_back(substituent);
            out.push_back(std::move(names));
        }
    };
    // The order of these calls matters for the first list: hydrogen words come first, then the
    // singly attached prefixes, then hydro.
    byFullName(multi, second);
    byFullName(front, third);
    byFullName(hydrogen, first);
    byFullName(single, first);
    byFullName(hydro, first);
}

// Filters up to three times, each time only if two or more numberings are left: by multiply
// attached substituents when there are duplicate chains, by all substituents, and finally by full
// citation order. The lists of the latest filter are kept in last to supply the lowest argument.
void SNParentHydride::FindLowestAlphabeticalSubstituentLocants(std::list<SNLocant>* lowest)
{
    GenerateNumberingChoices();
    using Lists = std::vector<std::pair<const SNHydrideNumberingChoice*, std::list<SNLocant>>>;
    Lists last;
    auto byName = [&](bool multiAttachedOnly) {
        std::map<std::string, std::multimap<int, int>> names;
        LoadLocantsAlphabeticallyBySubstituentName(names, multiAttachedOnly);
        Lists lists;
        for (const SNHydrideNumberingChoice& choice : numberingChoices) {
            std::list<SNLocant> list;
            for (const auto& [name, atoms] : names) {
                std::vector<SNLocant> locants;
                for (const auto& [atom, same] : atoms)
                    locants.push_back(choice.GetAtomLocant(*this, atom));
                std::stable_sort(locants.begin(), locants.end());
                // Locants are sorted within a name but appended name by name, so the alphabet
                // decides before the numbers do. On a seven-atom chain, ethyl and methyl at 3 and
                // 5 give 3,5 or 5,3, and the numbering with ethyl at 3 wins.
                list.insert(list.end(), locants.begin(), locants.end());
            }
            lists.emplace_back(&choice, std::move(list));
        }
        return lists;
    };
    // The filter erases numberings that the list entries point to, so last may be read for its
    // locants but not through its pointers.
    auto filter = [&](Lists lists) {
        FilterByLists(lists, nullptr);
        last = std::move(lists);
    };
    if (!duplicateChains.empty() && numberingChoices.size() >= 2)
        filter(byName(true));
    if (numberingChoices.size() >= 2)
        filter(byName(false));
    // A parent numbered already still gives its list in citation order to a caller comparing
    // parents.
    if (numberingChoices.size() >= 2 || (lowest && last.empty())) {
        std::vector<SNSubstituentsByName> first, second, third;
        LoadSubstituentsByAlphabeticalCitationName(first, second, third);
        const vrSet principal = GetAllPrincipalAtoms();
        auto citedAtoms = [&](const SNParentSubstituent* substituent) {
            const vrSet& attached = substituent->GetParentAttachmentAtoms();
            // A substituent attached outside the principal groups is cited at its own attachment
            // atoms. One attached wholly inside them is cited at the chain atom carrying the
            // matching part, with this parent's group tried before those of the duplicates.
            if (attached.Count() == 0 || !principal.Contains(attached))
                return attached;
            vrSet atoms;
            auto fromGroup = [&](const SNPrincipalGroup* group) {
                const std::vector<vrSet> matches = group->GetMatches();
                for (size_t m = 0; m < matches.size(); ++m)
                    if (matches[m].Intersects(attached))
                        atoms.SetMem(group->GetMatchParentAtom(static_cast<int>(m)));
            };
            if (principalGroup)
                fromGroup(principalGroup);
            if (atoms.Count() == 0)
                for (const SNParentHydride* chain : duplicateChains)
                    if (chain->principalGroup)
                        fromGroup(chain->principalGroup);
            return atoms;
        };
        Lists lists;
        for (const SNHydrideNumberingChoice& choice : numberingChoices) {
            std::list<SNLocant> list;
            // Follows the order of the name: words in front, then multiply attached prefixes, then
            // the others.
            for (const auto* groups : {&third, &second, &first})
                for (const SNSubstituentsByName& names : *groups)
                    for (const auto& [name, members] : names) {
                        std::vector<SNLocant> locants;
                        for (const SNParentSubstituent* substituent : members) {
                            const vrSet atoms = citedAtoms(substituent);
                            for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
                                locants.push_back(choice.GetAtomLocant(*this, a));
                        }
                        std::stable_sort(locants.begin(), locants.end());
                        list.insert(list.end(), locants.begin(), locants.end());
                    }
            lists.emplace_back(&choice, std::move(list));
        }
        filter(std::move(lists));
    }
    // The filter does not report its winner, so the lowest non-empty list is picked again here. If
    // they are all empty the caller's list is left unchanged.
    if (lowest) {
        std::list<SNLocant> best;
        bool any = false;
        for (const auto& [choice, list] : last)
            if (!list.empty() && (!any || SNLocantListOrder()(list, best))) {
                best = list;
                any = true;
            }
        if (any)
            *lowest = best;
    }
}

// ---- Principal group, duplicate chains, trivial-name atoms ----

void SNParentHydride::RefreshAfterChange()
{
    // The substituents found depend on the chain, the principal atoms and the duplicates, so the
    // records are deleted and built again on the next request. Pointers to them held elsewhere
    // dangle after this.
    CleanupSubstituents();
    GetStereochemicalInfo();
}

// Takes ownership of the group and deletes the one held before, so it must not be given the group
// it already has.
void SNParentHydride::AddPrincipalGroup(SNPrincipalGroup* group)
{
    delete principalGroup;
    principalGroup = group;
    RefreshAfterChange();
}

void SNParentHydride::ClearPrincipalGroup()
{
    // Without a group nothing changes, and the cached substituents are kept.
    if (!principalGroup)
        return;
    delete principalGroup;
    principalGroup = nullptr;
    RefreshAfterChange();
}

vrSet SNParentHydride::GetAllPrincipalAtoms() const
{
    vrSet atoms;
    atoms.Resize(molecule->GetNA());
    GetAllPrincipalAtoms(atoms);
    return atoms;
}

// Adds to the set it receives without clearing it. The groups of duplicate chains are included, so
// FindSubstituents does not take a twin's group for a substituent.
void SNParentHydride::GetAllPrincipalAtoms(vrSet& atoms) const
{
    if (principalGroup)
        atoms += principalGroup->GetMemberAtoms();
    for (const SNParentHydride* chain : duplicateChains)
        if (chain->principalGroup)
            atoms += chain->principalGroup->GetMemberAtoms();
}

// Takes ownership of the other chain and records the pairs in both directions. Pair 3,9 gives 3
// the partner 9 and 9 the partner 3. A third unit with pair 3,15 adds 15 to the partners of 3, but
// 9 and 15 do not list each other.
void SNParentHydride::AddDuplicateChain(SNParentHydride* other, const std::vector<std::pair<int, int>>& pairs)
{
    duplicateChains.push_back(other);
    for (const auto& [a, b] : pairs) {
        equivalentAtoms[a].SetMem(b);
        equivalentAtoms[b].SetMem(a);
    }
    GetAllChainAtoms(allChainAtoms);
    GetAllChainBonds(allChainBonds);
    RefreshAfterChange();
}

// Works out the pairs from symmetry: atoms of the two units in the same orbit become partners. The
// combined atom and bond sets are rebuilt before the refresh, since the next search for
// substituents uses them as its barrier.
void SNParentHydride::AddDuplicateChain(SNParentHydride* other, const vrSymmetry& symmetry)
{
    duplicateChains.push_back(other);
    // A parent can consist of its principal group alone. Its first match then stands in for the
    // missing chain atoms, and without a match there is nothing to pair.
    auto atomsOf = [](const SNParentHydride& parent) {
        if (parent.chainAtoms.Count() > 0 || !parent.principalGroup)
            return parent.chainAtoms;
        const std::vector<vrSet> matches = parent.principalGroup->GetMatches();
        return matches.empty() ? vrSet() : matches.front();
    };
    const vrSet mine = atomsOf(*this);
    const vrSet theirs = atomsOf(*other);
    for (int a = mine.NextMem(-1); a >= 0; a = mine.NextMem(a)) {
        const int orbit = symmetry.AtomsOrbitNumber(a);
        for (int b = theirs.NextMem(-1); b >= 0; b = theirs.NextMem(b)) {
            if (symmetry.AtomsOrbitNumber(b) != orbit)
                continue;
            // Several atoms of one unit may share an orbit, and a partner already given away is
            // skipped so that they pair off one to one. With 2 and 6 here and 9 and 13 there in
            // one orbit, 2 takes 9, then 6 finds it taken and gets 13.
            bool taken = false;
            for (const auto& [key, partners] : equivalentAtoms)
                if (symmetry.AtomsOrbitNumber(key) == orbit && partners.IsMem(b))
                    taken = true;
            if (taken)
                continue;
            equivalentAtoms[a].SetMem(b);
            equivalentAtoms[b].SetMem(a);
            break;
        }
    }
    GetAllChainAtoms(allChainAtoms);
    GetAllChainBonds(allChainBonds);
    RefreshAfterChange();
}

// For callers that count on a recorded partner: an atom without one throws.
// GetSilentMultiplicativeEquivalentAtoms returns null in that case.
const vrSet& SNParentHydride::GetMultiplicativeEquivalentAtoms(int atom) const
{
    const vrSet* found = GetSilentMultiplicativeEquivalentAtoms(atom);
    if (!found)
        ThrowSNException("This atom is not a member of this chain.");
    return *found;
}

const vrSet* SNParentHydride::GetSilentMultiplicativeEquivalentAtoms(int atom) const
{
    auto found = equivalentAtoms.find(atom);
    return found == equivalentAtoms.end() ? nullptr : &found->second;
}

// Freezes the numbering: once the flag is set, generating and regenerating both return at once.
// Numberings must therefore be settled before the extra atoms are added, and these atoms are not
// part of the existing orders.
void SNParentHydride::AddAtomsForTrivialName(const vrSet& atoms)
{
    chainAtoms += atoms;
    trivialNameAtomsAdded = true;
    GetAllChainAtoms(allChainAtoms);
    GetAllChainBonds(allChainBonds);
    RefreshAfterChange();
}

// ---- Substituents ----

void SNParentHydride::FindSubstituents() const
{
    // The records are built once and kept until CleanupSubstituents lowers the flag. They are
    // filed by chain atom, one for each bond leaving the chain.
    if (!owner || substituentsFound)
        return;
    substituentsFound = true;
    const vrSet& hydrogens = molecule->GetValenceInfo()->FeaturelessHydrogenAtoms();
    const vrSet principal = GetAllPrincipalAtoms();
    for (int a = chainAtoms.NextMem(-1); a >= 0; a = chainAtoms.NextMem(a)) {
        const vrSet neighbours = vrAlpha_AA(*molecule, a);
        for (int b = neighbours.NextMem(-1); b >= 0; b = neighbours.NextMem(b)) {
            // Atoms of the principal groups are named with those groups, and featureless hydrogens
            // are not cited, so neither starts a substituent.
            if (chainAtoms.IsMem(b) || principal.IsMem(b) || hydrogens.IsMem(b))
                continue;
            // The barrier holds the atoms of the duplicate chains too, and the neighbour may be
            // one of them when two units are bonded directly. It is taken out so that the walk can
            // start from it.
            vrSet barrier = allChainAtoms;
            barrier.SetMem(b, false);
            SNParentSubstituent* built = BuildSubstituentFromAtom(owner, b, barrier, SNFindBond(*molecule, a, b));
            // In a multiplied parent, a piece that touches the barrier at more than one atom is
            // marked as a link between units.
            if (!duplicateChains.empty() && built->GetParentAttachmentAtoms().Count() > 1)
                built->MarkLinkOfUnits();
            substituents[a].push_back(built);
        }
    }
}

// Collects the atoms reached from the start without crossing the barrier and copies them into a
// molecule of their own. For a chain 0-1-2 with a branch 3-4 on atom 1, the fragment is 3 and 4,
// the parent attachment is 1, and the attachment is the fragment's number for 3. The bond is only
// checked for range, so a -1 from SNFindBond throws.
SNParentSubstituent* SNParentHydride::BuildSubstituentFromAtom(const SNParentOwner* owner, int atom,
                                                               const vrSet& barrier, int bond)
{
    const vrMolecule& mol = owner->GetMolecule();
    if (atom < 0 || atom >= mol.GetNA())
        ThrowSNException(1056);
    const vrSet atoms = vrPath_AA(mol, atom, barrier);
    const vrSet bonds = vrJoiningBonds(mol, atoms);
    const vrSet parentAttachment = vrAlpha_AA(mol, atoms) & barrier;
    if (bond < 0 || bond >= mol.GetNB())
        ThrowSNException(1056);
    std::vector<int> molToSubAtoms, molToSubBonds, subToMolAtoms, subToMolBonds;
    vrMolecule sub(mol, atoms, &bonds, &molToSubAtoms, &molToSubBonds, &subToMolAtoms, &subToMolBonds);
    vrSet attachment;
    // These are atom numbers of the whole molecule, while the record stores attachments by
    // fragment number, so each one is translated through the map.
    const vrSet bound = vrAlpha_AA(mol, parentAttachment) & atoms;
    for (int a = bound.NextMem(-1); a >= 0; a = bound.NextMem(a))
        attachment.SetMem(molToSubAtoms[static_cast<size_t>(a)]);
    return owner->MakeSubstituent(sub, attachment, parentAttachment, std::move(molToSubAtoms), std::move(molToSubBonds),
                                  std::move(subToMolAtoms), std::move(subToMolBonds));
}

void SNParentHydride::CleanupSubstituents() const
{
    // Const because it touches cached data only. Lowering the flag at the end is what makes the
    // next FindSubstituents build the records again.
    if (!substituentsFound)
        return;
    for (auto& [atom, list] : substituents)
        for (SNParentSubstituent* substituent : list)
            delete substituent;
    substituents.clear();
    substituentsFound = false;
}

bool SNParentHydride::HasSubstituents() const
{
    if (hasSubstituentsMark)
        return true;
    FindSubstituents();
    if (!substituents.empty())
        return true;
    // When the named object is itself a substituent attached through its principal group, what
    // hangs on that group counts as well, even if the chain carries nothing.
    if (owner && owner->IsSubstituent() && principalGroup &&
        GetAllPrincipalAtoms().Intersects(owner->GetAttachmentAtoms()))
        return principalGroup->HasSubstituents();
    return false;
}

bool SNParentHydride::HasSubstituentsBesideHydro() const
{
    if (!HasSubstituents())
        return false;
    if (hasSubstituentsMark || !CitesHydroAsSubstituents())
        return true;
    // A hydro prefix is a record with no atoms and the name hydro. The first record that is
    // anything else settles the answer.
    for (const auto& [atom, list] : substituents)
        for (const SNParentSubstituent* substituent : list)
            if (substituent->GetMolecule().GetNA() > 0 || substituent->GetStructureName() != "hydro")
                return true;
    // At this point the records are all hydro or there are none. An empty map means that
    // HasSubstituents answered true because of the principal group; with hydro present, the group
    // has to qualify by the same test.
    return substituents.empty() ||
        (owner && owner->IsSubstituent() && principalGroup &&
         GetAllPrincipalAtoms().Intersects(owner->GetAttachmentAtoms()) && principalGroup->HasSubstituents());
}

void SNParentHydride::FindUnsaturatedBonds() const
{
    if (!owner || unsaturatedBondsFound)
        return;
    // Bonds are grouped by order, 2 for double and 3 for triple, so a walk over the map meets
    // double bonds first. An order that does not occur has no entry.
    unsaturatedBondsFound = true;
    for (int b = chainBonds.NextMem(-1); b >= 0; b = chainBonds.NextMem(b)) {
        const int order = SNBondOrder(*molecule, b);
        if (order > 1)
            unsaturatedBonds[order].SetMem(b);
    }
}

void SNParentHydride::GetStereochemicalInfo() const
{
    if (!owner || stereoHandled)
        return;
    // The flag is true while the owner looks and gets its real value from the results. The
    // containers are emptied first because RefreshAfterChange runs this again, and old centres
    // must not mix with new ones.
    hasStereo = true;
    stereoAtoms.clear();
    stereoBonds.clear();
    potentialStereoAtoms = vrSet();
    potentialStereoBonds = vrSet();
    owner->GetStereoChemicalInfo(*this, stereoAtoms, stereoBonds, potentialStereoAtoms, potentialStereoBonds);
    hasStereo = !stereoAtoms.empty() || !stereoBonds.empty();
}

// ---- Locants of the numbering in force ----

SNLocant SNParentHydride::GetAtomLocant(const int& atom) const
{
    // The front numbering answers even while several are still in the running, so the result can
    // change until the filters are done. Without a numbering a default locant is returned.
    GenerateNumberingChoices();
    return numberingChoices.empty() ? SNLocant() : numberingChoices.front().GetAtomLocant(*this, atom);
}

SNLocant SNParentHydride::GetBondLocant(const int& bond) const
{
    GenerateNumberingChoices();
    return numberingChoices.empty() ? SNLocant() : numberingChoices.front().GetBondLocant(*this, bond);
}

// Gives the lowest locant among the atom and its equivalents. Others are considered only if the
// atom's locant has an appendage and no composite number: with duplicate chains an atom at 2'
// whose partner is at 2 offers both, and the lower one is returned.
SNLocant SNParentHydride::GetParentAtomLocant(int atom, bool withAssemblyEquivalents) const
{
    GenerateNumberingChoices();
    if (numberingChoices.empty())
        return SNLocant();
    const SNHydrideNumberingChoice& first = numberingChoices.front();
    const SNLocant locant = first.GetAtomLocant(*this, atom);
    std::vector<SNLocant> candidates{locant};
    if (!locant.appendage.empty() && locant.compositeNumber == -1) {
        if (!duplicateChains.empty()) {
            const vrSet& equivalents = GetMultiplicativeEquivalentAtoms(atom);
            for (int e = equivalents.NextMem(-1); e >= 0; e = equivalents.NextMem(e))
                candidates.push_back(first.GetAtomLocant(*this, e));
        } else if (withAssemblyEquivalents && IsRingAssembly()) {
            const vrSet& equivalents = GetAssemblyEquivalentAtoms(atom);
            for (int e = equivalents.NextMem(-1); e >= 0; e = equivalents.NextMem(e)) {
                if (e == atom)
                    continue;
                const SNLocant other = first.GetAtomLocant(*this, e);
                if (other.Get().find('\'') == std::string::npos && other.Get() != locant.Get() &&
                    other.number == locant.number && other.GetPrimelessAppendage() == locant.GetPrimelessAppendage()) {
                    candidates.push_back(other);
                    break;
                }
            }
        }
    }
    return *std::min_element(candidates.begin(), candidates.end());
}

void SNParentHydride::SetFixedLocants(const SNFixedLocants& fixed)
{
    // A component of an assembly (one ring block, marked as of an assembly) takes its own
    // numbering, which the assembly primes; only the assembly as a whole has none to take.
    if (IsRingAssembly() && GetNumRingBlocks() != 1)
        ThrowSNException(1012);
    // One fixed numbering replaces the whole list, so the lowest-locant filters have nothing left
    // to choose between.
    numberingChoices.clear();
    numberingChoices.emplace_back(fixed);
    numberingChoices.front().SetLocants(*this, false);
    numberingChoices.front().ResetLocants();
}

// ---- Locants of repeated groups ----

void SetupCustomMultiplicativeLocants(const vrSymmetry& symmetry, const SNParentHydride& parent, SNLocantMap& locants)
{
    // New locants are gathered apart from the map being walked. Added to it directly, they could
    // be met later in the loop and primed a second time; the test at the top of the loop also
    // skips atoms that have already received one.
    SNLocantMap added;
    // Finds the lowest atom of a match that lies in the given orbit, or -1 if there is none or the
    // orbit is negative.
    auto lowestOfOrbit = [&](const vrSet& match, int orbit) {
        if (orbit < 0)
            return -1;
        for (int a = match.NextMem(-1); a >= 0; a = match.NextMem(a))
            if (symmetry.AtomsOrbitNumber(a) == orbit)
                return a;
        return -1;
    };
    for (const auto& [k, locant] : locants) {
        if (added.count(k))
            continue;
        const int orbit = symmetry.AtomsOrbitNumber(k);
        // The primes grow with the matches. If locant 4 sits in the first of three matches, its
        // twins in the second and third get 4' and 4''. A match without a twin gives its prime
        // back, which leaves no gap in the series.
        std::string primes;
        if (const SNPrincipalGroup* group = parent.GetPrincipalGroup())
            for (const vrSet& match : group->GetMatches()) {
                if (match.IsMem(k))
                    continue;
                primes += '\'';
                const int twin = lowestOfOrbit(match, orbit);
                if (twin >= 0)
                    added[twin] = SNLocant(locant.number, primes);
                else
                    primes.pop_back();
            }
        // The primes string is not reset here, so the groups of duplicate chains carry on where
        // this parent's own matches stopped.
        for (const SNParentHydride* chain : parent.GetDuplicateChains()) {
            const SNPrincipalGroup* group = chain->GetPrincipalGroup();
            if (!group)
                continue;
            for (const vrSet& match : group->GetMatches()) {
                if (match.IsMem(k))
                    continue;
                primes += '\'';
                const int twin = lowestOfOrbit(match, orbit);
                if (twin >= 0) {
                    added[twin] = SNLocant(locant.number, primes);
                    continue;
                }
                // Where symmetry finds no twin, the pairs recorded by AddDuplicateChain are asked.
                // The silent lookup is needed because an atom without partners is an ordinary case
                // here and must not throw.
                if (const vrSet* equivalents = parent.GetSilentMultiplicativeEquivalentAtoms(k)) {
                    const int first = (match & *equivalents).NextMem(-1);
                    if (first >= 0)
                        added[first] = SNLocant(locant.number, primes);
                }
                primes.pop_back();
            }
        }
    }
    // A gathered locant replaces an entry that the atom already had.
    for (const auto& [atom, locant] : added)
        locants[atom] = locant;
}

// True for an opening square or angle bracket and for the digits 0 to 9; letters and round
// brackets give false.
bool NeedsAHyphen(char c) { return c == '[' || c == '<' || (c >= '0' && c <= '9'); }
