// The molecule's structural editing: sub-structure copies, merging, deleting, compressing,
// renumbering, swapping, scaling, type search and colour marks. Every operation that renumbers
// passes its maps to whatever holds atom or bond indices (special atoms, properties,
// constraints, the owning reaction), so that nothing is left pointing at the old slots.

#include "vrMolecule.h"

#include "vrAdj.h"
#include "vrAlf.h"
#include "vrAromaticityInfo.h"
#include "vrDelocAtom.h"
#include "vrGraphicalStereo.h"
#include "vrPercep.h"
#include "vrQueryAtom.h"
#include "vrStereo.h"
#include "vrStereoModel.h"
#include "vrSuperatom.h"
#include "vrTautomerAnalysis.h"
#include "vrVal.h"

#include <algorithm>
#include <utility>

namespace {

// Out-of-range input gives -1, so an absent neighbour (-1) stays absent through any number of
// mappings, and a map shorter than the index range means "dropped" for the rest.
int MapIndex(const std::vector<int>& map, int i)
{
    return i >= 0 && static_cast<size_t>(i) < map.size() ? map[static_cast<size_t>(i)] : -1;
}

// Stores a fresh map in the caller's vector: as it is when the vector is empty, otherwise
// composed with what the vector already maps.
void StoreMap(std::vector<int>* out, std::vector<int>&& fresh)
{
    // Composition lets a caller pass one vector through several operations and end with
    // original-to-final indices. With {0,-1,1} stored and {1,0} fresh, the result is {1,-1,0}. The
    // vector must be empty before the first operation, or its leftovers are taken as an earlier
    // map.
    if (!out)
        return;
    if (out->empty()) {
        *out = std::move(fresh);
        return;
    }
    for (int& v : *out)
        v = MapIndex(fresh, v);
}

// The map of an operation that moved nothing. Composed by StoreMap, it leaves an accumulated map
// as it was.
std::vector<int> IdentityMap(int n)
{
    std::vector<int> map(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        map[static_cast<size_t>(i)] = i;
    return map;
}

// The bonds of the molecule whose two atoms are both in the set.
vrSet JoiningBondsOf(const vrMolecule& mol, const vrSet& atoms)
{
    vrSet bonds(mol.GetNB());
    for (int j = 0; j < mol.GetNB(); ++j)
        if (const vrBond* b = mol.GetBond(j); b && atoms.IsMem(b->GetAtom1()) && atoms.IsMem(b->GetAtom2()))
            bonds.SetMem(j);
    return bonds;
}

// Decides whether one atom counts as a hit for GetAtomsOfType. The direct element test comes
// first, so the special element numbers also match when they are themselves listed in the set.
bool AtomMatchesTypes(const vrAtom& atom, const vrSet& types, bool includeSuperatoms)
{
    const int element = atom.GetElement();
    if (types.IsMem(element))
        return true;
    // The IsQuery() test guards the static_cast, since the element number alone does not prove the
    // class. A query atom matches as soon as its own type set shares one member with the requested
    // one.
    if (element == 221 && atom.IsQuery())
        return static_cast<const vrQueryAtom&>(atom).GetFlexType().Intersects(types);
    // The search inside goes through GetAtomsOfType again, so nested superatoms are followed to
    // any depth. The null result makes it stop at the first hit. The caller sees the index of the
    // outer superatom, not that of the inner atom.
    if (element == 228 && includeSuperatoms && atom.IsSuperatom())
        return static_cast<const vrSuperatom&>(atom).GetInnerMolecule().GetAtomsOfType(types, nullptr, true);
    return false;
}

// The two codes that the copying constructor and AdjustStereoForRemap work out anew. Any other
// value travels with its atom or bond unchanged.
bool IsStereoP1OrP2(int code) { return code == vrStereoCodesNG::P1 || code == vrStereoCodesNG::P2; }

// Slots 0 and 1 lie on one side of an axis or double bond, 2 and 3 on the other.
bool SideMissing(const vrStereo_Base& model, int side)
{
    return model.GetAtom(2 * side) < 0 && model.GetAtom(2 * side + 1) < 0;
}

// Neighbours without a new index become -1, which is what SideMissing and CountMissing look for.
// The model is not normalized here: callers first check for missing neighbours, then call
// Normalize and read the code.
void MapNeighbors(vrStereo_Base& model, const std::vector<int>& atomMap)
{
    for (int k = 0; k < 4; ++k)
        model.SetAtom(k, MapIndex(atomMap, model.GetAtom(k)));
}

int CountMissing(const vrStereo_Base& model)
{
    int missing = 0;
    for (int k = 0; k < 4; ++k)
        missing += model.GetAtom(k) < 0;
    return missing;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Sub-structure copies

vrMolecule::vrMolecule(const vrMolecule& source, const vrSet& atoms, const vrSet* bonds, std::vector<int>* atomMap,
                       std::vector<int>* bondMap, std::vector<int>* newToOldAtoms, std::vector<int>* newToOldBonds)
    // Without transfer nothing of the source is changed.
    : vrMolecule(const_cast<vrMolecule&>(source), atoms, bonds, atomMap, bondMap, newToOldAtoms, newToOldBonds, false)
{
}

// Copies the chosen atoms and bonds, or moves them when transfer is set. A move leaves null slots
// in the source, which is not compressed, so its remaining indices stay as they are. Taking atoms
// {1,3} of four gives the atom map {-1,0,-1,1} and the back list {1,3}. The output vectors are
// overwritten, not composed as in Compress.
vrMolecule::vrMolecule(vrMolecule& source, const vrSet& atoms, const vrSet* bonds, std::vector<int>* atomMap,
                       std::vector<int>* bondMap, std::vector<int>* newToOldAtoms, std::vector<int>* newToOldBonds,
                       bool transfer)
    : vrMolecule()
{
    m_perceptionOptions = source.m_perceptionOptions;
    // Without an explicit bond set, bonds leading out of the atom set are left behind. An explicit
    // set is taken as given, and a bond end outside the atom set then becomes -1.
    const vrSet bondSet = bonds ? *bonds : JoiningBondsOf(source, atoms);

    // Stereo models are read from the source while it is whole: a transfer empties its slots.
    std::vector<std::unique_ptr<vrStereoModel_Tet>> atomModels;
    for (int a = atoms.NextMem(-1); a >= 0 && a < source.GetNA(); a = atoms.NextMem(a)) {
        const int code = source.GetAtom(a)->GetFlags().GetStereoNG();
        // Atoms without a P1 or P2 code get a null entry, so that position k here belongs to the
        // k-th copied atom.
        atomModels.push_back(IsStereoP1OrP2(code) ? GetTetModelForAtom(source, a, code) : nullptr);
    }
    std::vector<std::unique_ptr<vrStereoModel_Dbd>> bondModels;
    for (int j = bondSet.NextMem(-1); j >= 0 && j < source.GetNB(); j = bondSet.NextMem(j)) {
        const int code = source.GetBond(j)->GetFlags().GetStereoNG();
        bondModels.push_back(IsStereoP1OrP2(code) ? GetDbdModelForBond(source, j, code) : nullptr);
    }

    std::vector<int> aMap(static_cast<size_t>(source.GetNA()), -1);
    std::vector<int> bMap(static_cast<size_t>(source.GetNB()), -1);
    std::vector<int> aBack;
    std::vector<int> bBack;
    for (int a = atoms.NextMem(-1); a >= 0 && a < source.GetNA(); a = atoms.NextMem(a)) {
        auto& slot = source.m_atoms[static_cast<size_t>(a)];
        vrAtom* atom = transfer ? slot.release() : slot->Clone();
        // The new molecule starts empty and atoms arrive in ascending source order, so the new
        // index equals the position in aBack and in atomModels.
        aMap[static_cast<size_t>(a)] = AddAtom(atom);
        aBack.push_back(a);
    }
    // Non-graphical stereo of the copied atoms, seen through the neighbours that came along.
    for (size_t k = 0; k < aBack.size(); ++k) {
        vrAtom* atom = GetAtom(static_cast<int>(k));
        const int code = atom->GetFlags().GetStereoNG();
        vrStereoModel_Tet* model = atomModels[k].get();
        if (!model)
            continue;
        MapNeighbors(*model, aMap);
        // One empty place out of four still leaves a defined centre. A model that already had one
        // and loses another neighbour to the cut has two, and its code is dropped.
        if (CountMissing(*model) > 1) {
            atom->GetFlags().SetStereoNG(vrStereoCodesNG::NoValue);
            continue;
        }
        // Normalize works on the new indices and may end with the other code. The clone still
        // carries the source's code, so it is rewritten when the two differ.
        model->Normalize();
        if (model->GetCode() != code)
            atom->GetFlags().SetStereoNG(model->GetCode());
    }
    for (int j = bondSet.NextMem(-1); j >= 0 && j < source.GetNB(); j = bondSet.NextMem(j)) {
        auto& slot = source.m_bonds[static_cast<size_t>(j)];
        const int code = slot->GetFlags().GetStereoNG();
        // bBack grows by one per copied bond, so its size is the position of this bond's model. It
        // has to be read before the push_back at the end of the loop.
        vrStereoModel_Dbd* model = bondModels[bBack.size()].get();
        vrBond* bond = transfer ? slot.release() : slot->Clone();
        bond->SetAtom1(MapIndex(aMap, bond->GetAtom1()));
        bond->SetAtom2(MapIndex(aMap, bond->GetAtom2()));
        if (model) {
            MapNeighbors(*model, aMap);
            // A double bond needs at least one neighbour on each side to have a configuration.
            // With {5,-1,7,-1} the code is kept and normalized; with {5,-1,-1,-1} the second side
            // is gone and the code is cleared.
            if (SideMissing(*model, 0) || SideMissing(*model, 1)) {
                bond->GetFlags().SetStereoNG(vrStereoCodesNG::NoValue);
            } else {
                model->Normalize();
                if (model->GetCode() != code)
                    bond->GetFlags().SetStereoNG(model->GetCode());
            }
        }
        bMap[static_cast<size_t>(j)] = AddBond(bond);
        bBack.push_back(j);
    }
    // A property is taken over whole if it touches the selection, still with the source's indices.
    // The two renumbering calls that follow translate it, so it has to be in the list before them.
    for (const auto& property : source.m_properties)
        if (property->GetAtoms().Intersects(atoms) || (bonds && property->GetBonds().Intersects(*bonds)))
            m_properties.emplace_back(new vrMoleculeProperty(*property));

    // Everything held by this molecule came from the source, so all holders can be mapped at once.
    // Bond ends are not among them; they were set in the bond loop. Both calls need the maps
    // intact, which is why the maps are moved to the caller only afterwards.
    OnChangeExternalAtomNumbering(aMap);
    OnChangeExternalBondNumbering(bMap);
    Modified();

    if (atomMap)
        *atomMap = std::move(aMap);
    if (bondMap)
        *bondMap = std::move(bMap);
    if (newToOldAtoms)
        *newToOldAtoms = std::move(aBack);
    if (newToOldBonds)
        *newToOldBonds = std::move(bBack);
}

// ---------------------------------------------------------------------------------------------
// Merging

void vrMolecule::Merge(vrMolecule& other, MoveDirective move, std::vector<int>* atomMap, std::vector<int>* bondMap,
                       const vrSet* subset, MergeOptions options)
{
    // Appends the other molecule, or the part of it in subset, behind the existing atoms and
    // bonds, whose indices do not change. The returned maps are indexed by the other molecule's
    // old numbering. They replace what the caller's vectors held.
    const bool moving = move == kMoveAtoms;
    // Evaluated before anything is appended, since afterwards the molecule would no longer count
    // as empty.
    const bool rescale = (options & kMergeRescale) && !IsEmpty() && HasCoordinates();

    std::vector<int> aMap(static_cast<size_t>(other.GetNA()), -1);
    std::vector<int> bMap(static_cast<size_t>(other.GetNB()), -1);
    vrSet takenAtoms(other.GetNA());
    if (subset)
        takenAtoms = *subset;
    else
        takenAtoms.Fill(other.GetNA());
    vrSet takenBonds(other.GetNB());
    if (subset)
        takenBonds = JoiningBondsOf(other, *subset);
    else
        takenBonds.Fill(other.GetNB());

    const auto storeMaps = [&] {
        if (atomMap)
            *atomMap = aMap;
        if (bondMap)
            *bondMap = bMap;
    };
    // Nothing to take: the caller still gets maps of full length, filled with -1. Flags, R tables
    // and the change state stay untouched.
    if (takenAtoms.NextMem(-1) < 0 || takenAtoms.NextMem(-1) >= other.GetNA()) {
        storeMaps();
        return;
    }

    double factor = 1.0;
    if (rescale) {
        // Measured while the other molecule still owns its bonds, because a move empties the slots
        // that takenBonds refers to. With a median of 1.5 here and 1.0 there the factor is 1.5,
        // which brings the incoming part to this molecule's bond length.
        const double theirs = other.MedianBondLength(&takenBonds, k2Dimensions);
        factor = MedianBondLength(nullptr, k2Dimensions) / theirs;
    }

    // An empty or chiral molecule takes the other's "Chiral".
    const bool otherChiral = other.GetFlags().IsSet(vrMolFlags::Chiral);
    // A non-empty molecule therefore stays chiral only if the other one is chiral too, and a
    // non-empty one that is not chiral never becomes so here.
    if ((IsEmpty() || GetFlags().IsSet(vrMolFlags::Chiral)) && GetFlags().IsSet(vrMolFlags::Chiral) != otherChiral)
        GetFlags().Set(vrMolFlags::Chiral, otherChiral);

    // Enhanced stereo groups of the two molecules must not coincide.
    int maxOr = 0;
    int maxAnd = 0;
    for (const auto& atom : m_atoms) {
        if (!atom)
            continue;
        // Or and And groups are numbered separately, so each kind has its own maximum. If Or
        // groups 1 and 2 exist here, an incoming Or group 1 becomes 3, while an incoming And group
        // 1 stays 1 when there is no And group yet.
        if (atom->GetEnhancedStereoType() == vrEnhancedStereo::Or)
            maxOr = std::max(maxOr, atom->GetEnhancedStereoGroup());
        else if (atom->GetEnhancedStereoType() == vrEnhancedStereo::And)
            maxAnd = std::max(maxAnd, atom->GetEnhancedStereoGroup());
    }

    const int firstNew = GetNA();
    std::vector<int> numberHolders;
    std::vector<int> delocs;
    for (int a = takenAtoms.NextMem(-1); a >= 0 && a < other.GetNA(); a = takenAtoms.NextMem(a)) {
        auto& slot = other.m_atoms[static_cast<size_t>(a)];
        vrAtom* atom = moving ? slot.release() : slot->Clone();
        if (atom->GetEnhancedStereoType() == vrEnhancedStereo::Or)
            atom->SetEnhancedStereoGroup(atom->GetEnhancedStereoGroup() + maxOr);
        else if (atom->GetEnhancedStereoType() == vrEnhancedStereo::And)
            atom->SetEnhancedStereoGroup(atom->GetEnhancedStereoGroup() + maxAnd);
        const int kind = atom->ObjType();
        const int index = AddAtom(atom);
        aMap[static_cast<size_t>(a)] = index;
        // Atoms that themselves hold atom or bond indices are noted for later. Their maps are
        // complete only when both loops have run.
        if (kind == 3 || kind == 11 || kind == 12)
            numberHolders.push_back(index);
        else if (kind == 4)
            delocs.push_back(index);
    }
    for (int j = takenBonds.NextMem(-1); j >= 0 && j < other.GetNB(); j = takenBonds.NextMem(j)) {
        auto& slot = other.m_bonds[static_cast<size_t>(j)];
        vrBond* bond = moving ? slot.release() : slot->Clone();
        bond->SetAtom1(MapIndex(aMap, bond->GetAtom1()));
        bond->SetAtom2(MapIndex(aMap, bond->GetAtom2()));
        bMap[static_cast<size_t>(j)] = AddBond(bond);
    }

    // Just the appended range is scaled; the atoms that were here before keep their coordinates.
    if (rescale) {
        vrSet appended(GetNA());
        appended.FillRange(firstNew, GetNA() - 1);
        Scale(factor, &appended);
    }
    // Restricted to the appended atoms on purpose: the maps speak of the other molecule's
    // numbering, and applying them to atoms already present would corrupt indices that are
    // correct.
    for (int i : delocs)
        static_cast<vrDelocAtom*>(GetAtom(i))->OnChangeExternalBondNumbering(bMap);
    for (int i : numberHolders)
        GetAtom(i)->OnChangeExternalAtomNumbering(aMap);

    for (const auto& property : other.m_properties) {
        auto copy = std::make_unique<vrMoleculeProperty>(*property);
        copy->OnChangeExternalAtomNumbering(aMap);
        copy->OnChangeExternalBondNumbering(bMap);
        // A property that lies wholly outside the taken part has lost all its atoms and bonds
        // through the maps and is not added.
        if (!copy->GetAtoms().IsEmpty() || !copy->GetBonds().IsEmpty())
            m_properties.push_back(std::move(copy));
    }

    MergeRTables(other, moving ? kTakeOwnership : kCopyOwnership);

    if (moving) {
        // After a partial move the other molecule has null slots. Compress closes them and also
        // removes the bonds that joined a moved atom to one left behind. After a full move all
        // slots are null, so the lists are simply cleared. This comes last because the properties
        // and R tables are read from the other molecule above.
        if (subset) {
            other.Compress();
        } else {
            other.m_atoms.clear();
            other.m_bonds.clear();
            other.Empty();
        }
    }
    if (!(options & kMergeKeepUnmodified))
        Modified();
    storeMaps();
}

// ---------------------------------------------------------------------------------------------
// Deleting, compressing and renumbering

void vrMolecule::DeleteAB(const vrSet& atoms, const vrSet& bonds, AdjacentBondsDirective adjacentBonds,
                          CompressionDirective compress, std::vector<int>* atomMap, std::vector<int>* bondMap)
{
    // Empties the slots of the given atoms and bonds and, if asked, closes the gaps. With empty
    // sets it returns before Modified, so an empty request does not count as a change.
    const bool nothing = atoms.IsEmpty() && bonds.IsEmpty();
    // Without compression no index moves, so the map is the identity even for deleted slots.
    // Callers must test the slot itself for null.
    if (nothing || !compress) {
        StoreMap(atomMap, IdentityMap(GetNA()));
        StoreMap(bondMap, IdentityMap(GetNB()));
        if (nothing)
            return;
    }
    // The adjacent bonds are collected while the atoms still exist. Without this directive, bonds
    // to deleted atoms remain when the call does not compress; when it does, Compress removes
    // them.
    vrSet doomedBonds = bonds;
    if (adjacentBonds)
        doomedBonds += Alpha_AB(atoms);
    for (int j = doomedBonds.NextMem(-1); j >= 0 && j < GetNB(); j = doomedBonds.NextMem(j))
        m_bonds[static_cast<size_t>(j)].reset();
    for (int a = atoms.NextMem(-1); a >= 0 && a < GetNA(); a = atoms.NextMem(a))
        m_atoms[static_cast<size_t>(a)].reset();
    if (compress)
        Compress(atomMap, bondMap);
    else
        Modified();
}

// Closes the gaps left by null slots and returns whether there were any. Slots {A, null, B, null,
// C} give the map {0,-1,1,-1,2} and a new length of 3. The maps are stored even when nothing
// changed, as identities.
bool vrMolecule::Compress(std::vector<int>* atomMap, std::vector<int>* bondMap)
{
    const int na = GetNA();
    const int nb = GetNB();
    std::vector<int> aMap(static_cast<size_t>(na));
    std::vector<int> bMap(static_cast<size_t>(nb));
    int holes = 0;
    for (int i = 0; i < na; ++i) {
        if (m_atoms[static_cast<size_t>(i)])
            aMap[static_cast<size_t>(i)] = i - holes;
        else {
            aMap[static_cast<size_t>(i)] = -1;
            ++holes;
        }
    }
    int removed = 0;
    for (int j = 0; j < nb; ++j) {
        // Needs the finished atom map, so atoms are handled first. The removal is counted like any
        // other hole, which shifts the bonds behind it.
        auto& slot = m_bonds[static_cast<size_t>(j)];
        // A bond whose atom is gone (or never was) goes with it.
        if (slot && (MapIndex(aMap, slot->GetAtom1()) < 0 || MapIndex(aMap, slot->GetAtom2()) < 0))
            slot.reset();
        if (slot)
            bMap[static_cast<size_t>(j)] = j - removed;
        else {
            bMap[static_cast<size_t>(j)] = -1;
            ++removed;
        }
    }

    const bool changed = holes > 0 || removed > 0;
    if (changed) {
        Modified();
        // Survivors keep their relative order, and the false argument skips the stereo adjustment.
        // RemapAb returns lists of the old length with the gaps collected at the end, so the
        // resizes below cut off null slots and nothing else.
        RemapAb(aMap, &bMap, false);
        m_atoms.resize(static_cast<size_t>(na - holes));
        m_bonds.resize(static_cast<size_t>(nb - removed));
    }
    StoreMap(atomMap, std::move(aMap));
    StoreMap(bondMap, std::move(bMap));
    return changed;
}

// Moves atoms and bonds to the slots given by the maps and renumbers all that refers to them.
// Items mapped to -1 are destroyed with the old lists. No two items may share a target, since the
// later would replace the earlier. A null bondMap leaves bonds in their slots and renumbers their
// ends only.
void vrMolecule::RemapAb(const std::vector<int>& atomMap, const std::vector<int>* bondMap, bool keepStereo)
{
    if (GetNA() == 0)
        return;
    int newBondCount = GetNB();
    // The highest target plus one: {0,-1,1} gives 2, and a map of nothing but -1 gives 0. A bond
    // map that is present but empty drops all bonds, unlike a null one.
    if (bondMap)
        newBondCount = bondMap->empty() ? 0 : 1 + *std::max_element(bondMap->begin(), bondMap->end());
    // Has to run before any atom moves, because it reads the neighbours in their old numbering.
    if (keepStereo)
        AdjustStereoForRemap(atomMap);

    // The new lists keep the old lengths, unless the map sends something further.
    size_t atomCount = m_atoms.size();
    // An entry of -1 contributes 0 and so cannot affect the maximum.
    for (int v : atomMap)
        atomCount = std::max(atomCount, static_cast<size_t>(v + 1));
    size_t bondCount = std::max(m_bonds.size(), static_cast<size_t>(std::max(newBondCount, 0)));
    std::vector<std::unique_ptr<vrAtom>> atoms(atomCount);
    std::vector<std::unique_ptr<vrBond>> bonds(bondCount);

    for (size_t i = 0; i < m_atoms.size(); ++i) {
        const int to = MapIndex(atomMap, static_cast<int>(i));
        if (to < 0 || !m_atoms[i])
            continue;
        vrAtom* atom = m_atoms[i].get();
        // Such an atom keeps a set of bond indices. After mapping, the set is resized to the new
        // bond count so that its range agrees with the renumbered bonds.
        if (bondMap && atom->IsDelocNode()) {
            atom->OnChangeExternalBondNumbering(*bondMap);
            static_cast<vrDelocAtom*>(atom)->GetBonds().Resize(newBondCount);
        }
        atom->OnChangeExternalAtomNumbering(atomMap);
        atoms[static_cast<size_t>(to)] = std::move(m_atoms[i]);
    }
    for (size_t j = 0; j < m_bonds.size(); ++j) {
        const int to = bondMap ? MapIndex(*bondMap, static_cast<int>(j)) : static_cast<int>(j);
        if (to < 0 || !m_bonds[j])
            continue;
        vrBond* bond = m_bonds[j].get();
        bond->SetAtom1(MapIndex(atomMap, bond->GetAtom1()));
        bond->SetAtom2(MapIndex(atomMap, bond->GetAtom2()));
        bonds[static_cast<size_t>(to)] = std::move(m_bonds[j]);
    }

    for (vrConstraint& c : m_constraints)
        c.OnChangeExternalAtomNumbering(atomMap);
    // Runs backwards, so that erasing an entry does not shift those still to be visited. A
    // property left without atoms and bonds is removed.
    for (size_t k = m_properties.size(); k-- > 0;) {
        vrMoleculeProperty& p = *m_properties[k];
        p.OnChangeExternalAtomNumbering(atomMap);
        if (bondMap)
            p.OnChangeExternalBondNumbering(*bondMap);
        if (p.GetAtoms().IsEmpty() && p.GetBonds().IsEmpty())
            m_properties.erase(m_properties.begin() + static_cast<std::ptrdiff_t>(k));
    }

    m_atoms = std::move(atoms);
    m_bonds = std::move(bonds);
    Modified();
    // Told last, when this molecule already has its new lists, so the reaction can look at the
    // component in its final numbering.
    if (m_owningReaction)
        m_owningReaction->UpdateRemappedComponent(this, &atomMap, bondMap);
}

// Keeps the spatial meaning of P1 and P2 when neighbours change their order. Each model is built
// with P1 whatever the real code is: if mapping and normalizing turn it into something else, the
// renumbering inverts the code, and P1 and P2 are exchanged on that atom or bond.
void vrMolecule::AdjustStereoForRemap(const std::vector<int>& atomMap)
{
    // Every model is read from the molecule as it is, before anything moves.
    const auto swapP1P2 = [](auto& flags) {
        flags.SetStereoNG(flags.GetStereoNG() == vrStereoCodesNG::P1 ? vrStereoCodesNG::P2 : vrStereoCodesNG::P1);
    };
    const vrStereo* stereo = nullptr;
    // Fetched on first need and then kept for the pass, so a molecule without P1 or P2 codes does
    // not ask for stereo perception at all.
    const auto perception = [&]() -> const vrStereo& {
        if (!stereo)
            stereo = GetStereo();
        return *stereo;
    };
    std::vector<int> flipAtoms;
    for (int i = 0; i < GetNA(); ++i) {
        vrAtom* atom = GetAtom(i);
        if (!atom || !IsStereoP1OrP2(atom->GetFlags().GetStereoNG()))
            continue;
        // A code on an atom that perception does not regard as capable of stereo has no meaning to
        // preserve and is cleared.
        if (!perception().Atoms().m_capable.IsMem(i)) {
            atom->GetFlags().SetStereoNG(vrStereoCodesNG::NoValue);
            continue;
        }
        std::unique_ptr<vrStereoModel_Tet> model = GetTetModelForAtom(*this, i, vrStereoCodes::P1);
        if (!model)
            continue;
        // Too few neighbours to define a configuration: the code is left as it stands. An sp3
        // centre needs its first three places filled, other types at least one neighbour on each
        // side.
        if (model->GetType() == vrStereoTypes::Sp3 ? model->GetAtom(2) < 0
                                                   : SideMissing(*model, 0) || SideMissing(*model, 1))
            continue;
        MapNeighbors(*model, atomMap);
        model->Normalize();
        if (model->GetCode() != vrStereoCodesNG::P1)
            flipAtoms.push_back(i);
    }
    std::vector<int> flipBonds;
    for (int j = 0; j < GetNB(); ++j) {
        vrBond* bond = GetBond(j);
        if (!bond || !IsStereoP1OrP2(bond->GetFlags().GetStereoNG()))
            continue;
        if (!perception().Bonds().m_capable.IsMem(j)) {
            bond->GetFlags().SetStereoNG(vrStereoCodesNG::NoValue);
            continue;
        }
        // The bond's double-bond model with code P1.
        vrStereo_sp2 model(*this, j, vrStereoCodes::P1);
        if (model.GetAtom(2) < 0)
            continue;
        MapNeighbors(model, atomMap);
        model.Normalize();
        if (model.GetCode() != vrStereoCodes::P1)
            flipBonds.push_back(j);
    }
    // Codes change only after every model was read: a model must not see half-updated codes.
    for (int i : flipAtoms)
        swapP1P2(GetAtom(i)->GetFlags());
    for (int j : flipBonds)
        swapP1P2(GetBond(j)->GetFlags());
}

// ---------------------------------------------------------------------------------------------
// Swapping, scaling

void vrMolecule::Swap(vrMolecule& other)
{
    // Exchanges the contents by swapping owners, so no atom or bond is copied and pointers to them
    // stay valid, though they now belong to the other molecule.
    if (this == &other)
        return;
    SwapBase(other);
    m_atoms.swap(other.m_atoms);
    m_bonds.swap(other.m_bonds);
    m_constraints.swap(other.m_constraints);
    m_properties.swap(other.m_properties);
    m_adj.swap(other.m_adj);
    m_val.swap(other.m_val);
    m_aromaticity.swap(other.m_aromaticity);
    m_percep.swap(other.m_percep);
    m_graphicalStereo.swap(other.m_graphicalStereo);
    m_stereo.swap(other.m_stereo);
    m_tautomers.swap(other.m_tautomers);
    std::swap(m_tautomerFlagsAndVersion, other.m_tautomerFlagsAndVersion);
    std::swap(m_identityForm, other.m_identityForm);
    // The derived data moved along with the atoms it describes and can be kept, but each object
    // still refers to its former molecule. Without OnChangeParent it would read the wrong one.
    for (vrMolecule* mol : {this, &other}) {
        if (mol->m_adj)
            mol->m_adj->OnChangeParent(mol);
        if (mol->m_val)
            mol->m_val->OnChangeParent(mol);
        if (mol->m_aromaticity)
            mol->m_aromaticity->OnChangeParent(mol);
        if (mol->m_percep)
            mol->m_percep->OnChangeParent(mol);
        if (mol->m_graphicalStereo)
            mol->m_graphicalStereo->OnChangeParent(mol);
        if (mol->m_stereo)
            mol->m_stereo->OnChangeParent(mol);
        if (mol->m_tautomers)
            mol->m_tautomers->OnChangeParent(mol);
        mol->CountChange();
    }
}

// Multiplies the coordinates about the origin, so a part away from it is moved as well as resized:
// with factor 1.5 an atom at x = 2 goes to x = 3. A null set means all atoms. Modified is not
// called here.
void vrMolecule::Scale(double factor, const vrSet* atoms)
{
    for (int i = 0; i < GetNA(); ++i) {
        vrAtom* atom = GetAtom(i);
        if (!atom || (atoms && !atoms->IsMem(i)))
            continue;
        vrPoint3D& p = atom->GetPos();
        p.x *= factor;
        p.y *= factor;
        p.z *= factor;
    }
}

// ---------------------------------------------------------------------------------------------
// Type search and colour marks

bool vrMolecule::GetAtomsOfType(const vrSet& types, vrSet* result, bool includeSuperatoms) const
{
    // Cleared up front, so that the caller's set holds no earlier members even if nothing matches.
    if (result)
        result->EmptyAndResize(GetNA());
    bool found = false;
    for (int i = 0; i < GetNA(); ++i) {
        const vrAtom* atom = GetAtom(i);
        if (!atom || !AtomMatchesTypes(*atom, types, includeSuperatoms))
            continue;
        // Without a result set the question is just whether there is a match, and the first one
        // settles it.
        if (!result)
            return true;
        result->SetMem(i);
        found = true;
    }
    return found;
}

bool vrMolecule::GetAtomsOfType(int type, vrSet* result, bool includeSuperatoms) const
{
    return GetAtomsOfType(vrMakeSet(type), result, includeSuperatoms);
}

vrSet vrMolecule::GetAtomsOfType(int type, bool includeSuperatoms) const
{
    vrSet result(GetNA());
    GetAtomsOfType(type, &result, includeSuperatoms);
    return result;
}

vrSet vrMolecule::GetAtomsOfType(const vrSet& types, bool includeSuperatoms) const
{
    vrSet result(GetNA());
    GetAtomsOfType(types, &result, includeSuperatoms);
    return result;
}

void vrMolecule::SetColors(const vrSet* atoms, const vrSet* bonds, unsigned what, bool on)
{
    // Bit 1 of what selects the highlight mark and bit 2 the colour mark; 3 sets or clears both. A
    // null set means all atoms or all bonds, so marking atoms alone takes an empty bond set, not a
    // null one.
    uint32_t atomBits = 0;
    uint32_t bondBits = 0;
    if (what & 1) {
        atomBits |= vrAtomFlags::Highlighted;
        bondBits |= vrBondFlags::Highlighted;
    }
    if (what & 2) {
        atomBits |= vrAtomFlags::Colored;
        bondBits |= vrBondFlags::Colored;
    }
    for (int i = 0; i < GetNA(); ++i)
        if (vrAtom* atom = GetAtom(i); atom && (!atoms || atoms->IsMem(i)))
            atom->GetFlags().Set(atomBits, on);
    for (int j = 0; j < GetNB(); ++j)
        if (vrBond* bond = GetBond(j); bond && (!bonds || bonds->IsMem(j)))
            bond->GetFlags().Set(bondBits, on);
}

// ---------------------------------------------------------------------------------------------
// External numbering

bool vrMolecule::MightChangeExternalAtomNumbering() const
{
    // A cautious answer: any property or constraint counts, without checking whether it really
    // holds an atom index.
    if (!m_properties.empty() || !m_constraints.empty())
        return true;
    return std::any_of(m_atoms.begin(), m_atoms.end(),
                       [](const auto& a) { return a && a->MightChangeExternalAtomNumbering(); });
}

bool vrMolecule::MightChangeExternalBondNumbering() const
{
    for (const auto& a : m_atoms)
        if (a && a->MightChangeExternalBondNumbering())
            return true;
    // Constraints are not asked, since they are given atom maps only. A property counts here just
    // when it has bonds.
    return std::any_of(m_properties.begin(), m_properties.end(),
                       [](const auto& p) { return !p->GetBonds().IsEmpty(); });
}

namespace {

// Shared by the three atom overloads, which differ in the form of the change they pass on. The |=
// does not short-circuit, so each holder is notified even after one has reported a change; with ||
// the later ones would keep old indices.
template <class Notify>
bool NotifyAtomHolders(std::vector<std::unique_ptr<vrAtom>>& atoms, vrMoleculePropertyList& properties,
                       std::vector<vrConstraint>& constraints, const Notify& notify)
{
    bool changed = false;
    for (auto& a : atoms)
        if (a)
            changed |= notify(*a);
    for (auto& p : properties)
        changed |= notify(*p);
    for (vrConstraint& c : constraints)
        changed |= notify(c);
    return changed;
}

}  // namespace

// Updates what holds atom indices; it neither moves atoms between slots nor touches the ends of
// bonds. RemapAb does both.
bool vrMolecule::OnChangeExternalAtomNumbering(const std::vector<int>& oldToNew)
{
    return NotifyAtomHolders(m_atoms, m_properties, m_constraints,
                             [&](auto& holder) { return holder.OnChangeExternalAtomNumbering(oldToNew); });
}

bool vrMolecule::OnChangeExternalAtomNumbering(const std::map<int, int>& oldToNew)
{
    const bool changed = NotifyAtomHolders(m_atoms, m_properties, m_constraints, [&](auto& holder) {
        return holder.OnChangeExternalAtomNumbering(oldToNew);
    });
    // Unlike the vector overload, this one reports a change whenever there are constraints,
    // whatever they returned.
    return changed || !m_constraints.empty();
}

bool vrMolecule::OnChangeExternalAtomNumbering(int atom, const vrSet& replacement)
{
    return NotifyAtomHolders(m_atoms, m_properties, m_constraints,
                             [&](auto& holder) { return holder.OnChangeExternalAtomNumbering(atom, replacement); });
}

bool vrMolecule::OnChangeExternalBondNumbering(const std::vector<int>& oldToNew)
{
    bool changed = false;
    for (auto& a : m_atoms)
        if (a)
            changed |= a->OnChangeExternalBondNumbering(oldToNew);
    for (auto& p : m_properties)
        changed |= p->OnChangeExternalBondNumbering(oldToNew);
    return changed;
}

// ---------------------------------------------------------------------------------------------
// Free functions

int vrFindBond(const vrMolecule& mol, int a, int b)
{
    // Uses the adjacency data if it is already there, otherwise scans the bonds in order. The scan
    // accepts the two atoms in either order and gives -1 if no bond joins them.
    if (const vrAdj* adj = mol.PeekAdjInfo())
        return adj->FindBond(a, b);
    for (int j = 0; j < mol.GetNB(); ++j) {
        const vrBond* bond = mol.GetBond(j);
        if (bond &&
            ((bond->GetAtom1() == a && bond->GetAtom2() == b) || (bond->GetAtom1() == b && bond->GetAtom2() == a)))
            return j;
    }
    return -1;
}

vrBond* vrChangeBondedAtom(vrMolecule& mol, int bondIndex, int oldAtom, int newAtom, bool markDoubleBonds)
{
    // Moves the end of the bond that sits on oldAtom over to newAtom. A bond that does not touch
    // oldAtom is left unchanged.
    vrBond* bond = mol.GetBond(bondIndex);
    if (!bond)
        return nullptr;
    int partner;
    if (bond->GetAtom1() == oldAtom) {
        bond->SetAtom1(newAtom);
        partner = bond->GetAtom2();
    } else if (bond->GetAtom2() == oldAtom) {
        bond->SetAtom2(newAtom);
        partner = bond->GetAtom1();
    } else {
        return bond;
    }
    // An open end (-1) has no surroundings to mark, so the work ends with the changed bond.
    if (partner == -1 || !markDoubleBonds)
        return bond;
    // The double bonds at both ends may have changed their configuration: drawn as Either.
    for (int end : {newAtom, partner}) {
        const vrSet around = mol.Alpha_AB(end);
        for (int j = around.NextMem(-1); j >= 0; j = around.NextMem(j))
            if (vrBond* b = mol.GetBond(j); b && b->GetCode() == vrBondCodes::Double)
                b->SetGStereo(vrGStereo::Either);
    }
    return nullptr;
}
