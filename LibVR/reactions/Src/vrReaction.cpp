/*
 * Holds a reaction as a list of owned molecules plus units and steps that refer to them by raw
 * pointer, and keeps the atom correspondence between its two sides. The basic atom map is the
 * source: reactant/product pairs are derived from the steps, filtered by that map, and expanded
 * into pair maps of atoms, bonds and hydrogens. Derived data (pair maps, centres, topology
 * answers, formula) is cached and built on demand, so code that changes components, units, steps
 * or the map has to drop the matching caches. MakeAdvancedMap drives the chain: version choice,
 * atom mapping through a service, then pair maps.
 */
#include "vrReaction.h"

#include "vrAdj.h"
#include "vrGeometry.h"
#include "vrLogger.h"
#include "vrServices.h"
#include "vrVal.h"

#include "qkRealNum.h"
#include "qkSaveAndRestore.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>

// A stored version that is not zero wins over whatever is requested. Otherwise the request is
// moved to a fixed value: 1 to 22 gives 22, 23 to 32 gives 23, 33 to 44 gives 44, 45 to 63 gives
// 45, and anything else gives 78. So a request of 30 becomes 23, while 40 becomes 44.
int vrQuantumMappingVersion(int requested, unsigned short stored)
{
    if (stored != 0)
        return stored;
    if (requested <= 0 || requested >= 64)
        return 78;
    if (requested <= 22)
        return 22;
    if (requested <= 32)
        return 23;
    if (requested <= 44)
        return 44;
    return 45;
}

// ---------------------------------------------------------------------------------------------
// Units and steps

bool vrReactionUnit::Contains(const vrMolecule* molecule) const
{
    return std::find(m_molecules.begin(), m_molecules.end(), molecule) != m_molecules.end();
}

// Takes out one entry only, so a molecule listed twice in the unit is still contained after the
// first call. The return value tells DeleteComponent whether this unit was touched. The molecule
// itself is not deleted, since the unit holds plain pointers.
bool vrReactionUnit::RemoveFirst(const vrMolecule* molecule)
{
    const auto it = std::find(m_molecules.begin(), m_molecules.end(), molecule);
    if (it == m_molecules.end())
        return false;
    m_molecules.erase(it);
    return true;
}

void vrReactionUnit::RemoveAt(int position)
{
    // A position out of range is ignored, not reported.
    if (position >= 0 && position < Count())
        m_molecules.erase(m_molecules.begin() + position);
}

// Selects every atom of every molecule in the unit. A molecule without atoms still gets an entry,
// with an empty set, so its presence in the result does not mean that it has atoms.
vrSetPerMolecule vrReactionUnit::GetAtoms() const
{
    vrSetPerMolecule atoms;
    for (const vrMolecule* mol : m_molecules) {
        if (!mol)
            continue;
        vrSet& set = atoms[mol];
        set.EmptyAndResize(mol->GetNA());
        // Without atoms the upper bound would be -1, so the fill is left out.
        if (mol->GetNA() > 0)
            set.FillRange(0, mol->GetNA() - 1);
    }
    return atoms;
}

// With deleteOld the previous unit is freed here, so it must not be one that a reaction still owns
// through m_units, which frees its units itself. Setting the unit that is already in the slot
// never deletes it.
void vrReactionStep::Set(vrReactionUnit*& slot, vrReactionUnit* unit, bool deleteOld)
{
    if (deleteOld && slot && slot != unit)
        delete slot;
    slot = unit;
}

// Molecules above and below the arrow count as reactants too; the products slot is not looked at,
// and equilibrium is left to the reaction's own role queries.
bool vrReactionStep::IsReactant(const vrMolecule* molecule) const
{
    for (const vrReactionUnit* unit : {m_reactants, m_aboveArrow, m_belowArrow})
        if (unit && unit->Contains(molecule))
            return true;
    return false;
}

bool vrReactionStep::HasUnit(const vrReactionUnit* unit) const
{
    return unit && (m_reactants == unit || m_aboveArrow == unit || m_belowArrow == unit || m_products == unit);
}

// Clears every slot that names the unit, because one unit can fill several. Returns true when the
// step has no unit left at all, which DeleteUnit takes as the sign to remove the step.
bool vrReactionStep::ReleaseUnit(const vrReactionUnit* unit)
{
    for (vrReactionUnit** slot : {&m_reactants, &m_aboveArrow, &m_belowArrow, &m_products})
        if (*slot == unit)
            *slot = nullptr;
    return !m_reactants && !m_aboveArrow && !m_belowArrow && !m_products;
}

// ---------------------------------------------------------------------------------------------
// Pair and centre records

bool vrReaction::ProductAndNoGo::operator<(const ProductAndNoGo& other) const
{
    // The pointers may belong to unrelated objects, for which only std::less promises a total
    // order; a plain < does not.
    if (m_product != other.m_product)
        return std::less<const vrMolecule*>()(m_product, other.m_product);
    // For the same product the entry without no-go sorts first. A set can therefore hold both
    // variants, and a search from the front meets the permitted one before the no-go one.
    return !m_noGo && other.m_noGo;
}

// A null component stands for a missing side of the reaction and gives sets of size zero, so later
// loops over its atoms or bonds do nothing.
vrReaction::OneHalfPairMap::OneHalfPairMap(vrMolecule* component)
    : m_component(component)
    , m_mappedAtoms(component ? component->GetNA() : 0)
    , m_mappedBonds(component ? component->GetNB() : 0)
    , m_hydrogensAccounted(component ? component->GetNA() : 0)
    , m_hydrogenBondsAccounted(component ? component->GetNB() : 0)
    , m_leftoverHydrogensAccounted(component ? component->GetNA() : 0)
{
}

vrReaction::HalfReactionCenter::HalfReactionCenter(vrMolecule* component)
    : m_component(component)
    , m_atoms(component ? component->GetNA() : 0)
    , m_bonds(component ? component->GetNB() : 0)
    , m_marks(static_cast<size_t>(component ? component->GetNB() : 0), 0)
{
}

vrReaction::OneReactionCenter::OneReactionCenter(vrMolecule* reactant, vrMolecule* product, bool noGo)
    : m_reactant(reactant)
    , m_product(product)
    , m_noGo(noGo)
{
}

// ---------------------------------------------------------------------------------------------
// Life cycle

vrReaction::vrReaction() = default;

// The components have to be detached before the member destructors free them, and Empty does that.
vrReaction::~vrReaction() { Empty(); }

// Order matters: the centres are cleared while the components still exist, because
// ClearReactionCenters may walk their bonds, and each molecule loses its owner pointer before the
// list frees it. Units and steps hold only raw pointers to what is freed here, so they have to go
// as well.
void vrReaction::Empty()
{
    m_atomMap.clear();
    ClearMapOrigin();
    UndefineAdvancedMap();
    ClearReactionCenters();
    // Components must not tell a reaction that is letting go of them about their end.
    for (auto& mol : m_components)
        mol->SetOwningReaction(nullptr);
    m_components.clear();
    m_units.clear();
    m_steps.clear();
    vrMoleculeOrReaction::Empty();
}

vrMoleculeOrReaction* vrReaction::CloneByTransfer()
{
    auto* other = new vrReaction();
    other->SwapBase(*this);
    return other;
}

void vrReaction::Modified()
{
    // The overload with false handles the reaction's own data and does not come back here, which
    // keeps the two overloads from calling each other without end.
    Modified(false);
    for (auto& mol : m_components)
        mol->Modified();
}

// Invalidates what was derived from the structure. With false only the reaction's own data is
// dropped and the components are not told, which suits changes that left the molecules alone, such
// as renumbered map entries.
void vrReaction::Modified(bool alsoComponents)
{
    if (alsoComponents) {
        Modified();
        return;
    }
    GetFlags().ClearDerivedFlags();
    UndefineAdvancedMap();
    // A map flagged as automatic was computed from the structure and is discarded along with it. A
    // map without that flag survives the change, and only the pair maps built from it are lost.
    if (GetFlags().IsSet(vrMolFlags::AutoAaMap)) {
        m_atomMap.clear();
        ClearMapOrigin();
        UndefineAdvancedMap();
    }
    DeleteFormula();
    m_formulaLine.reset();
    // Zero means not yet worked out; the topology queries store 1 for yes and -1 for no.
    m_linear = m_branched = m_cyclic = 0;
    CountChange();
}

// For changes in how components, units and steps are arranged. It leaves both atom maps alone, so
// a caller whose change affects those must clear them itself, as DeleteComponent does.
void vrReaction::DropArrangementCaches()
{
    DeleteFormula();
    m_formulaLine.reset();
    m_linear = m_branched = m_cyclic = 0;
}

// Stops at the first component that fails, so errors from later components are not collected. A
// reaction without components counts as viable.
bool vrReaction::IsStructureViable(ViableFlags flags, vrErr** errors) const
{
    for (const auto& mol : m_components)
        if (!mol->IsStructureViable(flags, errors))
            return false;
    return true;
}

bool vrReaction::IsEmpty() const
{
    // True also when there are no components at all, as all_of is true on an empty range.
    return std::all_of(m_components.begin(), m_components.end(), [](const auto& mol) { return mol->IsEmpty(); });
}

int vrReaction::GetNA() const
{
    int n = 0;
    for (const auto& mol : m_components)
        n += mol->GetNA();
    return n;
}

int vrReaction::GetNB() const
{
    int n = 0;
    for (const auto& mol : m_components)
        n += mol->GetNB();
    return n;
}

// ---------------------------------------------------------------------------------------------
// Flags

vrMoleculeOrReaction& vrReaction::FlagIsInUseAsQuery(bool on)
{
    // Here and in the setters below, the base class records the flag for the reaction and the loop
    // passes the same value to each component, so that both levels agree.
    vrMoleculeOrReaction::FlagIsInUseAsQuery(on);
    for (auto& mol : m_components)
        mol->FlagIsInUseAsQuery(on);
    return *this;
}

vrMoleculeOrReaction& vrReaction::FlagValidated(bool on)
{
    vrMoleculeOrReaction::FlagValidated(on);
    for (auto& mol : m_components)
        mol->FlagValidated(on);
    return *this;
}

vrMoleculeOrReaction& vrReaction::FlagNormalized(bool on)
{
    vrMoleculeOrReaction::FlagNormalized(on);
    for (auto& mol : m_components)
        mol->FlagNormalized(on);
    return *this;
}

vrMoleculeOrReaction& vrReaction::FlagDontNormalize(bool on)
{
    vrMoleculeOrReaction::FlagDontNormalize(on);
    for (auto& mol : m_components)
        mol->FlagDontNormalize(on);
    return *this;
}

vrMoleculeOrReaction& vrReaction::FlagHasAutogeneratedMap(bool on)
{
    vrMoleculeOrReaction::FlagHasAutogeneratedMap(on);
    for (auto& mol : m_components)
        mol->FlagHasAutogeneratedMap(on);
    return *this;
}

vrMoleculeOrReaction& vrReaction::FlagHasOpenValences(bool on)
{
    vrMoleculeOrReaction::FlagHasOpenValences(on);
    for (auto& mol : m_components)
        mol->FlagHasOpenValences(on);
    // This setter also counts as a change of structure: the reaction's derived data is dropped and
    // each component is told that it was modified.
    Modified();
    return *this;
}

vrMoleculeOrReaction& vrReaction::ReactionCenterOrigin(int origin)
{
    vrMoleculeOrReaction::ReactionCenterOrigin(origin);
    for (auto& mol : m_components)
        mol->ReactionCenterOrigin(origin);
    return *this;
}

// ---------------------------------------------------------------------------------------------
// Geometry

int vrReaction::IsInAngstroms(bool* hasZ, double* median) const
{
    // Components have to agree. A -1 from one of them ends the search at once and is the result;
    // otherwise a common answer is returned, and differing ones give 0. Answers 1 and 1 give 1, 1
    // and 2 give 0, 1 and -1 give -1. Without components the result is 0.
    int answer = 0;
    bool first = true;
    bool agree = true;
    for (const auto& mol : m_components) {
        const int a = mol->IsInAngstroms(hasZ, median);
        if (a == -1)
            return -1;
        if (first)
            answer = a;
        else if (a != answer)
            agree = false;
        first = false;
    }
    return agree ? answer : 0;
}

// The atom set is not used: the average runs over all components. When there are no components or
// the summed length is zero, SMALL_VALUE is returned, so a caller can divide by the result.
double vrReaction::GetAvgBondLength(const vrSet*, Dimensions2or3 dims) const
{
    if (m_components.empty())
        return qkRealNum::SMALL_VALUE;
    double sum = 0.0;
    for (const auto& mol : m_components)
        for (int j = 0; j < mol->GetNB(); ++j)
            if (mol->GetBond(j))
                sum += vrBondDist(*mol, j, dims);
    // Also guards the division below: a nonzero sum means that at least one bond was measured, so
    // GetNB() is not zero.
    if (sum == 0.0)
        return qkRealNum::SMALL_VALUE;
    return sum / GetNB();
}

// Compares squared lengths, which have the same order as the lengths, so a single square root is
// enough. An even count takes the upper of the two middle values: with 4 bonds, index 2, the third
// smallest. Without bonds the result is 0.0, not SMALL_VALUE.
double vrReaction::MedianBondLength(const vrSet*, Dimensions2or3 dims) const
{
    std::vector<double> squares;
    squares.reserve(static_cast<size_t>(GetNB()));
    for (const auto& mol : m_components)
        for (int j = 0; j < mol->GetNB(); ++j)
            if (mol->GetBond(j))
                squares.push_back(vrBondDistSquared(*mol, j, dims));
    if (squares.empty())
        return 0.0;
    const auto middle = squares.begin() + static_cast<std::ptrdiff_t>(squares.size() / 2);
    // Puts only the middle element in its sorted place, which is cheaper than a full sort; the
    // rest stays in no particular order.
    std::nth_element(squares.begin(), middle, squares.end());
    const double root = std::sqrt(*middle);
    // A not-a-number root fails the comparison too.
    return root > qkRealNum::SMALL_VALUE ? root : qkRealNum::SMALL_VALUE;
}

// The sets number atoms and bonds across the whole reaction, component after component, and are
// cut here into sets with each component's own numbering. With components of 5 and 3 atoms, atom 6
// is atom 1 of the second.
void vrReaction::SetColors(const vrSet& atoms, const vrSet& bonds, unsigned what, bool on)
{
    int atomBase = 0;
    int bondBase = 0;
    for (auto& mol : m_components) {
        const int na = mol->GetNA();
        const int nb = mol->GetNB();
        vrSet own(na);
        // NextMem looks for the member after its argument, so starting from atomBase - 1 includes
        // atomBase itself; a negative result means that no member is left.
        for (int i = atoms.NextMem(atomBase - 1); i >= 0 && i < atomBase + na; i = atoms.NextMem(i))
            own.SetMem(i - atomBase);
        // A component with none of its atoms selected is skipped, whatever bonds are selected in
        // it.
        if (!own.IsEmpty()) {
            vrSet ownBonds(nb);
            for (int j = bonds.NextMem(bondBase - 1); j >= 0 && j < bondBase + nb; j = bonds.NextMem(j))
                ownBonds.SetMem(j - bondBase);
            mol->SetColors(&own, &ownBonds, what, on);
        }
        // The bases must advance for skipped components too, or all later ones would read the
        // wrong range.
        atomBase += na;
        bondBase += nb;
    }
}

// ---------------------------------------------------------------------------------------------
// Components, units and steps

vrMolecule* vrReaction::AddComponentRaw(vrMolecule* molecule)
{
    molecule->SetOwningReaction(this);
    m_components.emplace_back(molecule);
    DropArrangementCaches();
    return molecule;
}

// Adds a molecule to the last step of the reaction and puts it in the unit that the mask selects,
// creating step and unit as needed. Returns the component held by the reaction, which is a copy
// under kCopyOwnership and the passed pointer otherwise, or null when the molecule is null or
// empty.
vrMolecule* vrReaction::AddComponentUsingComponentMask(const vrMolecule* molecule, unsigned char mask,
                                                       TransferOwnership transfer, bool)
{
    if (!molecule)
        return nullptr;
    if (molecule->IsEmpty()) {
        vrLogger.Warning("Rxn component is empty");
        vrLogger << "Rxn component is empty" << std::endl;
        // A molecule handed over belongs to the reaction, which has no use for it.
        if (transfer != kCopyOwnership)
            delete molecule;
        return nullptr;
    }
    if (m_steps.empty())
        AddStepRaw();
    vrReactionStep& step = *m_steps.back();

    vrMolecule* component = transfer != kCopyOwnership ? const_cast<vrMolecule*>(molecule) : new vrMolecule(*molecule);
    AddComponentRaw(component);

    // The tests run in a fixed order: above the arrow, below it, product, and reactant when no
    // role bit is set. A mask with several bits thus gives one role, the first that matches. With
    // kNoUnitMask the molecule stays outside the units.
    if (!(mask & kNoUnitMask)) {
        vrReactionUnit* unit = nullptr;
        if (mask & kAboveArrowMask) {
            // A unit is created only for an empty slot, so further molecules with the same role
            // share the existing one.
            if (!(unit = step.GetMoleculesAboveArrow()))
                step.SetMoleculesAboveArrow(unit = AddUnitRaw(), true);
        } else if (mask & kBelowArrowMask) {
            if (!(unit = step.GetMoleculesBelowArrow()))
                step.SetMoleculesBelowArrow(unit = AddUnitRaw(), true);
        } else if (mask & (kProductMask | kProductMask2)) {
            if (!(unit = step.GetProducts()))
                step.SetProducts(unit = AddUnitRaw(), true);
        } else {
            if (!(unit = step.GetReactants()))
                step.SetReactants(unit = AddUnitRaw(), true);
        }
        unit->AddMolecule(component);
    }

    // The reaction's name grows by the component's, separated by a space: a reaction named "A"
    // that receives "B" becomes "A B". An unnamed molecule leaves it unchanged.
    if (!molecule->GetName().empty()) {
        std::string name = GetName();
        if (!name.empty())
            name += ' ';
        SetName(name + component->GetName());
    }
    // A basic map has to be entered after the last component is added this way, since each call
    // clears it.
    m_atomMap.clear();
    FlagValidated(false);
    return component;
}

int vrReaction::ComponentIndex(const vrMolecule* molecule) const
{
    for (size_t i = 0; i < m_components.size(); ++i)
        if (m_components[i].get() == molecule)
            return static_cast<int>(i);
    return -1;
}

// Null asks for the first component, and null comes back after the last one, so a loop can start
// and end with null. A molecule that is not a component also gives null. Each call searches the
// list from the front.
const vrMolecule* vrReaction::GetNextComponent(const vrMolecule* previous) const
{
    if (!previous)
        return m_components.empty() ? nullptr : m_components.front().get();
    const int i = ComponentIndex(previous);
    if (i < 0 || i + 1 >= GetComponentCount())
        return nullptr;
    return m_components[static_cast<size_t>(i) + 1].get();
}

vrMolecule* vrReaction::GetNextComponent(vrMolecule* previous)
{
    return const_cast<vrMolecule*>(std::as_const(*this).GetNextComponent(static_cast<const vrMolecule*>(previous)));
}

std::vector<vrMolecule*> vrReaction::GetComponentsNotInUnits() const
{
    std::vector<vrMolecule*> outside;
    for (const auto& mol : m_components)
        if (std::none_of(m_units.begin(), m_units.end(), [&](const auto& u) { return u->Contains(mol.get()); }))
            outside.push_back(mol.get());
    return outside;
}

// Removes the molecule from units, atom map and component list, in that order, and frees it, so
// the caller's pointer is dangling afterwards. A molecule that is no component is ignored.
void vrReaction::DeleteComponent(const vrMolecule* molecule)
{
    const int index = ComponentIndex(molecule);
    if (index < 0)
        return;
    // Runs backwards because DeleteUnit erases from m_units; the positions still to be visited do
    // not shift. A unit emptied by the removal goes too, and with it any step left without units.
    for (int u = GetUnitCount(); u-- > 0;) {
        vrReactionUnit& unit = *m_units[static_cast<size_t>(u)];
        if (unit.RemoveFirst(molecule) && unit.IsEmpty())
            DeleteUnit(u);
    }
    // The map must not keep naming a molecule that is gone: its atoms leave the map, as partners
    // too, and so do entries that mapped only to them.
    for (auto it = m_atomMap.begin(); it != m_atomMap.end();) {
        const bool named = it->first.m_mol == molecule ||
            (std::erase_if(it->second, [&](const vrComponentAtom& a) { return a.m_mol == molecule; }) > 0 &&
             it->second.empty());
        it = named ? m_atomMap.erase(it) : std::next(it);
    }
    m_components[static_cast<size_t>(index)]->SetOwningReaction(nullptr);
    m_components.erase(m_components.begin() + index);
    // Pair maps and centres hold pointers to molecules and could still refer to the freed one.
    UndefineAdvancedMap();
    DropArrangementCaches();
}

vrReactionStep* vrReaction::AddStepRaw()
{
    m_steps.push_back(std::make_unique<vrReactionStep>());
    DropArrangementCaches();
    return m_steps.back().get();
}

vrReactionUnit* vrReaction::AddUnitRaw()
{
    m_units.push_back(std::make_unique<vrReactionUnit>());
    DropArrangementCaches();
    return m_units.back().get();
}

int vrReaction::UnitIndex(const vrReactionUnit* unit) const
{
    for (size_t i = 0; i < m_units.size(); ++i)
        if (m_units[i].get() == unit)
            return static_cast<int>(i);
    return -1;
}

void vrReaction::DeleteStep(int index)
{
    if (index < 0 || index >= GetStepCount())
        return;
    // Only the step goes. Its units belong to the reaction and stay in m_units.
    m_steps.erase(m_steps.begin() + index);
    DropArrangementCaches();
}

// Steps hold raw pointers to units, so each step has to let go of this one before it is freed. A
// step left with no unit at all is deleted as well.
void vrReaction::DeleteUnit(int index)
{
    if (index < 0 || index >= GetUnitCount())
        return;
    const vrReactionUnit* unit = m_units[static_cast<size_t>(index)].get();
    // HasUnit comes first so that a step that was already empty, and never named this unit, is not
    // deleted along with it. Going backwards keeps the remaining indices valid while DeleteStep
    // erases.
    for (int s = GetStepCount(); s-- > 0;)
        if (m_steps[static_cast<size_t>(s)]->HasUnit(unit) && m_steps[static_cast<size_t>(s)]->ReleaseUnit(unit))
            DeleteStep(s);
    m_units.erase(m_units.begin() + index);
    DropArrangementCaches();
}

// ---------------------------------------------------------------------------------------------
// Roles

bool vrReaction::IsReactant(const vrMolecule* molecule) const
{
    for (const auto& step : m_steps) {
        if (step->IsReactant(molecule))
            return true;
        if (step->IsEquilibrium() && step->GetProducts() && step->GetProducts()->Contains(molecule))
            return true;
    }
    return false;
}

bool vrReaction::IsProduct(const vrMolecule* molecule) const
{
    for (const auto& step : m_steps) {
        if (step->GetProducts() && step->GetProducts()->Contains(molecule))
            return true;
        // The step's own test includes the molecules at the arrow, so in an equilibrium those
        // count as products as well.
        if (step->IsEquilibrium() && step->IsReactant(molecule))
            return true;
    }
    return false;
}

bool vrReaction::IsAboveArrow(const vrMolecule* molecule) const
{
    return std::any_of(m_steps.begin(), m_steps.end(), [&](const auto& step) {
        return step->GetMoleculesAboveArrow() && step->GetMoleculesAboveArrow()->Contains(molecule);
    });
}

bool vrReaction::IsBelowArrow(const vrMolecule* molecule) const
{
    return std::any_of(m_steps.begin(), m_steps.end(), [&](const auto& step) {
        return step->GetMoleculesBelowArrow() && step->GetMoleculesBelowArrow()->Contains(molecule);
    });
}

// ---------------------------------------------------------------------------------------------
// Topology

bool vrReaction::IsLinearReaction() const
{
    if (m_linear != 0)
        return m_linear == 1;
    m_linear = 1;
    if (IsBranchedReaction() || IsCyclicReaction()) {
        m_linear = -1;
    } else if (!GetComponentsNotInUnits().empty()) {
        m_linear = -1;
    } else {
        std::set<const vrMolecule*> seen;
        for (const auto& unit : m_units)
            for (const vrMolecule* mol : unit->GetMolecules())
                if (!seen.insert(mol).second) {
                    m_linear = -1;
                    return false;
                }
    }
    return m_linear == 1;
}

bool vrReaction::IsBranchedReaction() const
{
    // Branched is decided in two stages: while walking the steps, by a unit used twice in the same
    // role, then by counting the ends of the chain. A→B, A→C branches because A is used twice as
    // reactant. A→B, C→D branches because A and C are two starts. A→B, B→C has one start, A, and
    // one end, C.
    if (m_branched != 0)
        return m_branched == 1;
    m_branched = -1;
    if (m_steps.size() < 2)
        return false;
    struct Uses {
        int reactantSide = 0;
        // Kept apart from reactantSide, which also counts uses above and below the arrow: only a
        // use as reactants makes a unit a possible start or keeps a product from being an end.
        int asReactants = 0;
        int asProducts = 0;
    };
    std::map<const vrReactionUnit*, Uses> uses;
    int withoutReactants = 0;
    int withoutProducts = 0;
    // An empty unit is treated like a missing one.
    const auto present = [](const vrReactionUnit* u) { return u && !u->IsEmpty(); };
    for (const auto& step : m_steps) {
        bool branched = false;
        if (present(step->GetReactants())) {
            Uses& u = uses[step->GetReactants()];
            branched |= u.reactantSide++ > 0;
            ++u.asReactants;
        } else {
            // One step may lack reactants and one may lack products; a second such step is a
            // branch.
            branched |= withoutReactants++ > 0;
        }
        for (const vrReactionUnit* side : {step->GetMoleculesAboveArrow(), step->GetMoleculesBelowArrow()})
            if (present(side))
                branched |= uses[side].reactantSide++ > 0;
        if (present(step->GetProducts()))
            branched |= uses[step->GetProducts()].asProducts++ > 0;
        else
            branched |= withoutProducts++ > 0;
        if (branched) {
            m_branched = 1;
            return true;
        }
    }
    // A chain has one start (reactants never made) and one end (products never used).
    int starts = 0;
    int ends = 0;
    for (const auto& [unit, u] : uses) {
        if (u.asReactants > 0 && u.asProducts == 0 && ++starts > 1)
            m_branched = 1;
        if (u.asProducts > 0 && u.asReactants == 0 && ++ends > 1)
            m_branched = 1;
    }
    return m_branched == 1;
}

bool vrReaction::IsCyclicReaction() const
{
    if (m_cyclic != 0)
        return m_cyclic == 1;
    m_cyclic = -1;
    if (m_steps.size() < 2)
        return false;
    // Steps are edges between units (a missing side counts as a node of its own): a graph with
    // more edges than a tree holds has a cycle.
    long nodes = static_cast<long>(m_units.size());
    for (const auto& step : m_steps)
        nodes += (step->GetReactants() ? 0 : 1) + (step->GetProducts() ? 0 : 1);
    // A tree with n nodes has n - 1 edges, so a positive result means a surplus edge. A→B, B→C
    // gives 2 - 3 + 1 = 0, no cycle; A→B, B→A gives 2 - 2 + 1 = 1, a cycle.
    if (static_cast<long>(m_steps.size()) - nodes + 1 > 0)
        m_cyclic = 1;
    return m_cyclic == 1;
}

// ---------------------------------------------------------------------------------------------
// Basic atom map

const vrReaction::AtomSet& vrReaction::GetAtomMap(const vrComponentAtom& atom) const
{
    // An unmapped atom gets a shared empty set, so a reference can be returned without adding an
    // entry to the map. A reference to a real entry lasts only as long as that entry.
    static const AtomSet kNone;
    const auto it = m_atomMap.find(atom);
    return it == m_atomMap.end() ? kNone : it->second;
}

// Writes both directions, since other code finds partners from either atom. Nothing is checked
// here: the caller answers for the atoms being legal and their molecules being components.
void vrReaction::AddSingleAtomMapping(const vrComponentAtom& a, const vrComponentAtom& b)
{
    m_atomMap[a].insert(b);
    m_atomMap[b].insert(a);
}

// Checks both atoms, then joins b to the atoms already mapped to a, and a to those mapped to b. If
// a is mapped to x and b to y, adding a–b also gives b–x and a–y. An atom is never mapped to
// itself, and a molecule that is no component is refused.
void vrReaction::AddAtomMapping(const vrComponentAtom& a, const vrComponentAtom& b)
{
    if (!a.IsLegal() || !b.IsLegal() || a == b || ComponentIndex(a.m_mol) < 0 || ComponentIndex(b.m_mol) < 0)
        return;
    // Copies: the sets grow while they are read.
    const AtomSet ofA = m_atomMap[a];
    for (const vrComponentAtom& x : ofA)
        if (!(x == b))
            AddSingleAtomMapping(b, x);
    const AtomSet ofB = m_atomMap[b];
    for (const vrComponentAtom& y : ofB)
        if (!(y == a))
            AddSingleAtomMapping(a, y);
    AddSingleAtomMapping(a, b);
}

// Steps through the partners of an atom in index order: the result is the first partner that sorts
// after the atom itself. If 1, 4 and 7 stand for three mutually mapped atoms in that order, 1
// leads to 4, 4 to 7, and 7 to 1 with wrap or to the null atom without. An unmapped atom gives the
// null atom.
vrComponentAtom vrReaction::GetConsecutiveMappedAtom(const vrComponentAtom& atom, bool wrap) const
{
    const auto entry = m_atomMap.find(atom);
    if (entry == m_atomMap.end())
        return vrComponentAtom::kNullComponentAtom;
    std::vector<vrComponentAtomByIndex> partners;
    for (const vrComponentAtom& p : entry->second)
        if (const int c = ComponentIndex(p.m_mol); c >= 0)
            partners.push_back({c, p.m_index});
    std::sort(partners.begin(), partners.end());
    const vrComponentAtomByIndex k{ComponentIndex(atom.m_mol), atom.m_index};
    auto it = std::lower_bound(partners.begin(), partners.end(), k);
    // lower_bound stops at the atom itself if it is among its own partners, so one more step is
    // needed to get past it.
    if (it != partners.end() && *it == k)
        ++it;
    const auto named = [this](const vrComponentAtomByIndex& p) {
        return vrComponentAtom{GetComponent(p.m_component), p.m_atom};
    };
    if (it != partners.end())
        return named(*it);
    if (wrap && !partners.empty() && !(partners.front() == k))
        return named(partners.front());
    return vrComponentAtom::kNullComponentAtom;
}

// Carries the atom map over to a component's new numbering, where atomMap gives the new index for
// each old one. With {0, -1, 1}, old atom 2 becomes 1 and old atom 1 leaves the map. An empty
// vector drops all atoms of the component; a null pointer means nothing is done. Atoms of other
// molecules pass through unchanged.
void vrReaction::UpdateRemappedComponent(const vrMolecule* component, const std::vector<int>* atomMap,
                                         const std::vector<int>*)
{
    if (!atomMap)
        return;
    const auto translate = [&](vrComponentAtom a) {
        if (a.m_mol == component) {
            const int i = a.m_index;
            a.m_index = (!atomMap->empty() && i >= 0 && i < static_cast<int>(atomMap->size()))
                ? (*atomMap)[static_cast<size_t>(i)]
                : -1;
        }
        return a;
    };
    AtomMap remapped;
    for (const auto& [key, partners] : m_atomMap) {
        const vrComponentAtom k = translate(key);
        if (!k.IsLegal())
            continue;
        // If two old atoms receive the same new index, their partners are merged in one set.
        AtomSet& set = remapped[k];
        for (const vrComponentAtom& p : partners)
            if (const vrComponentAtom q = translate(p); q.IsLegal())
                set.insert(q);
    }
    m_atomMap.swap(remapped);
    // The pair maps still use the old numbering and have to go. A map flagged as automatic is
    // cleared here too.
    Modified(false);
}

// ---------------------------------------------------------------------------------------------
// Component pairs

void PairReactantsWithProductInStep(vrMolecule* product, const vrReactionStep& step,
                                    vrReaction::ComponentPairMap& pairs)
{
    // Records the product under each molecule on the reactant side of the step, arrow molecules
    // included. In an equilibrium the reverse pair is added as well, so either molecule can be
    // looked up as the reactant.
    const bool noGo = step.IsNoGo();
    const vrReactionUnit* units[] = {step.GetReactants(), step.GetMoleculesAboveArrow(), step.GetMoleculesBelowArrow()};
    for (int k = 0; k < 3; ++k) {
        if (units[k]) {
            for (vrMolecule* r : units[k]->GetMolecules()) {
                pairs[r].insert({product, noGo});
                if (step.IsEquilibrium())
                    pairs[product].insert({r, noGo});
            }
        } else if (k == 0) {
            // A null key stands for a step without a reactants unit. A missing unit above or below
            // the arrow is normal and adds nothing, hence the test for k == 0.
            pairs[nullptr].insert({product, noGo});
            if (step.IsEquilibrium())
                pairs[product].insert({nullptr, noGo});
        }
    }
}

bool IsReactantAndProductPair(const vrMolecule* product, const vrMolecule* reactant,
                              const vrReaction::ComponentPairMap& pairs, bool& noGo)
{
    // The const_cast serves only the lookup, because the map is keyed by non-const pointers.
    const auto entry = pairs.find(const_cast<vrMolecule*>(reactant));
    if (entry == pairs.end())
        return false;
    for (const vrReaction::ProductAndNoGo& p : entry->second)
        if (p.m_product == product) {
            // noGo is written only when a pair is found. If a product is listed both ways, the
            // entry without no-go comes first in the set and decides.
            noGo = p.m_noGo;
            return true;
        }
    return false;
}

// Collects the direct pairs of each step, then follows chains: for A→B, B→C the first stage gives
// A:{B} and B:{C}, and the second adds C to A. includeNull governs only the second stage; null
// partners from the steps themselves are recorded either way.
void vrReaction::GetAllReactantProductComponentPairs(ComponentPairMap& pairs, bool includeNull) const
{
    pairs.clear();
    for (const auto& step : m_steps) {
        const vrReactionUnit* products = step->GetProducts();
        if (products && !products->IsEmpty())
            for (vrMolecule* p : products->GetMolecules())
                PairReactantsWithProductInStep(p, *step, pairs);
        else
            PairReactantsWithProductInStep(nullptr, *step, pairs);
    }
    // Chained steps: what a product leads to, its reactant leads to as well.
    for (size_t pass = 1; pass < m_steps.size(); ++pass) {
        bool added = false;
        for (auto& [key, set] : pairs) {
            if (!key && !includeNull)
                continue;
            // A set only grows, and std::set iterators stay valid, so elements inserted after
            // the current one are visited in this pass.
            for (auto it = set.begin(); it != set.end(); ++it) {
                // A copy, because the set is inserted into while the entry is still in use.
                const ProductAndNoGo via = *it;
                if (!via.m_product)
                    continue;
                const auto next = pairs.find(via.m_product);
                if (next == pairs.end())
                    continue;
                for (auto jt = next->second.begin(); jt != next->second.end(); ++jt) {
                    const ProductAndNoGo q = *jt;
                    // Going round a cycle leads back to the key, and a molecule is not to be
                    // paired with itself on that account.
                    if (q.m_product == key || (!includeNull && !q.m_product))
                        continue;
                    // A chain is no-go as soon as one of its links is.
                    added |= set.insert({q.m_product, via.m_noGo || q.m_noGo}).second;
                }
            }
        }
        if (!added)
            break;
    }
}

// Keeps those pairs from all that have at least one mapped atom in common, keyed by reactant. Both
// directions are tried for each map entry, since the map itself does not say which atom is on the
// reactant side.
void vrReaction::GetAllMappedReactantProductComponentPairs(const ComponentPairMap& all, ComponentPairMap& out) const
{
    out.clear();
    // Turns the const pointer of a map entry into the reaction's own non-const one. The search
    // compares addresses only, so a stale pointer is not dereferenced.
    const auto component = [this](const vrMolecule* mol) {
        const int i = ComponentIndex(mol);
        return i < 0 ? nullptr : GetComponent(i);
    };
    for (const auto& [key, partners] : m_atomMap)
        for (const vrComponentAtom& t : partners) {
            vrMolecule* k = component(key.m_mol);
            vrMolecule* m = component(t.m_mol);
            // Only what AddSingleAtomMapping let in unchecked names a molecule that is no
            // component: it must not be read.
            if ((!k && key.m_mol) || (!m && t.m_mol) || (!k && !m))
                continue;
            bool noGo = false;
            if (IsReactantAndProductPair(m, k, all, noGo))
                out[k].insert({m, noGo});
            if (IsReactantAndProductPair(k, m, all, noGo))
                out[m].insert({k, noGo});
        }
    // Hydrogen molecules seldom carry a mapped atom, yet they take part.
    for (const auto& h : m_components) {
        // Accepts a lone hydrogen atom or two hydrogens. With one atom, 0 and n - 1 are the same
        // index, so the same tests fit both cases.
        const int n = h->GetNA();
        if (n < 1 || n > 2 || !h->GetAtom(0) || !h->GetAtom(n - 1) || h->GetAtom(0)->GetElement() != 1 ||
            h->GetAtom(n - 1)->GetElement() != 1)
            continue;
        for (const auto& q : m_components) {
            if (q == h)
                continue;
            bool noGo = false;
            if (IsReactantAndProductPair(q.get(), h.get(), all, noGo))
                out[h.get()].insert({q.get(), noGo});
            if (IsReactantAndProductPair(h.get(), q.get(), all, noGo))
                out[q.get()].insert({h.get(), noGo});
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Pair maps

namespace {

int ImplicitHydrogens(const vrMolecule* mol, int atom)
{
    // A null molecule or an index outside its atoms counts as no hydrogens, so the balance can be
    // taken without checking both sides first.
    if (!mol || atom < 0 || atom >= mol->GetNA())
        return 0;
    return mol->GetValenceInfo()->NumImplicitHydrogens(atom);
}

}  // namespace

// Builds the full correspondence for one reactant and one product, either of which may be null:
// first atoms, then bonds, then explicit hydrogens that have no partner but are matched by
// implicit ones on the other side. Each stage relies on the one before.
vrReaction::OnePairMap::OnePairMap(const vrReaction& reaction, vrMolecule* reactant, vrMolecule* product, bool noGo)
    : m_reactant(reactant)
    , m_product(product)
    , m_noGo(noGo)
{
    OneHalfPairMap& r = m_reactant;
    OneHalfPairMap& p = m_product;
    const int rAtoms = reactant ? reactant->GetNA() : 0;
    const int pAtoms = product ? product->GetNA() : 0;
    const int rBonds = reactant ? reactant->GetNB() : 0;
    const int pBonds = product ? product->GetNB() : 0;
    // Each set is sized by the opposite molecule, as it holds that side's indices.
    r.m_atomPartners.assign(static_cast<size_t>(rAtoms), vrSet(pAtoms));
    p.m_atomPartners.assign(static_cast<size_t>(pAtoms), vrSet(rAtoms));
    r.m_bondPartners.assign(static_cast<size_t>(rBonds), vrSet(pBonds));
    p.m_bondPartners.assign(static_cast<size_t>(pBonds), vrSet(rBonds));

    // Atoms.
    for (int i = 0; i < rAtoms; ++i)
        for (const vrComponentAtom& t : reaction.GetAtomMap({reactant, i})) {
            // The map may link a reactant atom to atoms in several molecules; only partners in
            // this product belong here.
            if (t.m_mol != product || t.m_index < 0 || t.m_index >= pAtoms)
                continue;
            r.m_mappedAtoms.SetMem(i);
            p.m_mappedAtoms.SetMem(t.m_index);
            r.m_atomPartners[static_cast<size_t>(i)].SetMem(t.m_index);
            p.m_atomPartners[static_cast<size_t>(t.m_index)].SetMem(i);
        }

    // Bonds: the product bonds between the partners of a reactant bond's two atoms.
    if (rBonds > 0 && pBonds > 0 && !r.m_mappedAtoms.IsEmpty()) {
        const vrAdj* productAdj = product->GetAdjInfo();
        for (int j = 0; j < rBonds; ++j) {
            const vrBond* bond = reactant->GetBond(j);
            if (!bond)
                continue;
            const int u = bond->GetAtom1();
            const int v = bond->GetAtom2();
            if (u < 0 || v < 0 || u >= rAtoms || v >= rAtoms)
                continue;
            const vrSet& xs = r.m_atomPartners[static_cast<size_t>(u)];
            const vrSet& ys = r.m_atomPartners[static_cast<size_t>(v)];
            // Atoms can have several partners, so every combination is tried. A reactant bond is
            // mapped only where the product really has a bond between the two partner atoms;
            // otherwise it stays unmapped.
            for (int x = xs.NextMem(-1); x >= 0; x = xs.NextMem(x))
                for (int y = ys.NextMem(-1); y >= 0; y = ys.NextMem(y)) {
                    const int d = productAdj->FindBond(x, y);
                    if (d < 0)
                        continue;
                    r.m_bondPartners[static_cast<size_t>(j)].SetMem(d);
                    p.m_bondPartners[static_cast<size_t>(d)].SetMem(j);
                    r.m_mappedBonds.SetMem(j);
                    p.m_mappedBonds.SetMem(d);
                }
        }
    }

    // Hydrogen balance: per (reactant-side atom, product-side atom) pair, the implicit
    // hydrogens the product-side atom has more, filled on first use.
    std::map<std::pair<int, int>, int> balance;
    // Returns a reference, so hydrogens accounted for in one place reduce what is left for the
    // next. Both halves use the same entry, always keyed reactant atom first.
    const auto balanceOf = [&](int reactantAtom, int productAtom) -> int& {
        const auto key = std::make_pair(reactantAtom, productAtom);
        auto it = balance.find(key);
        if (it == balance.end())
            it = balance
                     .emplace(key, ImplicitHydrogens(product, productAtom) - ImplicitHydrogens(reactant, reactantAtom))
                     .first;
        return it->second;
    };
    std::map<const vrMolecule*, std::vector<int>> leftovers;

    for (OneHalfPairMap* half : {&r, &p}) {
        vrMolecule* mol = half->m_component;
        // The balance is product minus reactant, so its sign is turned for the product half. In
        // both halves a positive n then means that the opposite atom has n more implicit
        // hydrogens.
        const int s = half == &r ? 1 : -1;
        const int na = mol ? mol->GetNA() : 0;
        // With every atom mapped there is no hydrogen left to explain.
        if (na == 0 || half->m_mappedAtoms.Count() >= na)
            continue;
        const vrAdj* adj = mol->GetAdjInfo();
        vrSet unmatchedH(na);
        for (int a = 0; a < na; ++a)
            if (!half->m_mappedAtoms.IsMem(a) && adj->IsExplicitHydrogen(a))
                unmatchedH.SetMem(a);
        if (unmatchedH.IsEmpty())
            continue;
        vrSet neighbours(na);
        for (int h = unmatchedH.NextMem(-1); h >= 0; h = unmatchedH.NextMem(h)) {
            const vrSet alpha = adj->Alpha_AA(h);
            if (alpha.IsEmpty())
                leftovers[mol].push_back(h);
            neighbours += alpha;
        }
        // Works per heavy atom or other neighbour, not per hydrogen, because the hydrogens on one
        // atom draw on the same balance. Those on an unmapped neighbour are put aside for the last
        // stage.
        for (int e = neighbours.NextMem(-1); e >= 0; e = neighbours.NextMem(e)) {
            const vrSet hs = adj->Alpha_AA(e) & unmatchedH;
            if (!half->m_mappedAtoms.IsMem(e)) {
                for (int h = hs.NextMem(-1); h >= 0; h = hs.NextMem(h))
                    leftovers[mol].push_back(h);
                continue;
            }
            // A mapped atom has at least one partner; with several, the lowest-numbered one is
            // used for the balance.
            const int f = half->m_atomPartners[static_cast<size_t>(e)].NextMem(-1);
            int& b = s > 0 ? balanceOf(e, f) : balanceOf(f, e);
            // Example: a reactant carbon has one unmatched explicit and 2 implicit hydrogens, its
            // partner has 3 implicit. The balance is 3 - 2 = 1, so the explicit hydrogen is
            // accounted for and the balance becomes 0. A negative n skips the loop, and the entry
            // is written back unchanged.
            int n = s * b;
            for (int h = hs.NextMem(-1); h >= 0 && n > 0; h = hs.NextMem(h), --n) {
                half->m_hydrogensAccounted.SetMem(h);
                half->m_hydrogenBondsAccounted.SetMem(adj->FindBond(h, e));
            }
            b = s * n;
        }
    }

    // Leftover hydrogens: those of unmatched neighbours or without any bond.
    for (auto& [mol, hydrogens] : leftovers) {
        // A hydrogen with more than one neighbour can have been noted repeatedly. It must be
        // treated once, and unique removes only adjacent duplicates, so the list is sorted first.
        std::sort(hydrogens.begin(), hydrogens.end());
        hydrogens.erase(std::unique(hydrogens.begin(), hydrogens.end()), hydrogens.end());
        const bool isReactant = mol == reactant;
        OneHalfPairMap& x = isReactant ? r : p;
        const OneHalfPairMap& y = isReactant ? p : r;
        const vrAdj* adj = mol->GetAdjInfo();
        const auto account = [&](int h) {
            x.m_hydrogensAccounted.SetMem(h);
            const vrSet bonds = adj->Alpha_AB(h);
            // Only a single bond partner makes the bond unambiguous; a hydrogen without bonds has
            // none to mark.
            if (bonds.Count() == 1)
                x.m_hydrogenBondsAccounted.SetMem(bonds.NextMem(-1));
            x.m_leftoverHydrogensAccounted.SetMem(h);
        };
        const vrMolecule* other = y.m_component;
        const int otherAtoms = other ? other->GetNA() : 0;
        // With nothing mapped on the other side there are no atom pairs to balance, so all its
        // implicit hydrogens form one pool, handed out in index order. A pool of 1 covers the
        // first of two leftover hydrogens and not the second.
        if (y.m_mappedAtoms.IsEmpty()) {
            int total = 0;
            for (int a = 0; a < otherAtoms; ++a)
                total += ImplicitHydrogens(other, a);
            for (int h : hydrogens) {
                if (total > 0)
                    account(h);
                --total;
            }
            continue;
        }
        for (int h : hydrogens) {
            const vrSet alpha = adj->Alpha_AA(h);
            // A hydrogen whose one neighbour is unmapped is passed over here; it can be accounted
            // for only in the case above.
            if (alpha.Count() == 1 && !x.m_mappedAtoms.IsMem(alpha.NextMem(-1)))
                continue;
            for (int d = 0; d < otherAtoms; ++d) {
                const vrSet& partners = y.m_atomPartners[static_cast<size_t>(d)];
                // Only atoms with exactly one partner have a clear balance.
                if (partners.Count() != 1)
                    continue;
                const int g = partners.NextMem(-1);
                int& b = isReactant ? balanceOf(g, d) : balanceOf(d, g);
                const int n = isReactant ? b : -b;
                if (n > 0) {
                    account(h);
                    // Moves the balance one towards zero, whichever sign it has on this side.
                    b += b > 0 ? -1 : 1;
                }
            }
        }
    }
}

// Replaces the pair maps by new ones, one for each pair that the basic map supports. It is const
// because the pair maps are a cache, so it must not run while others read them.
void vrReaction::MakeAdvancedMapFromBasicMap() const
{
    ComponentPairMap all;
    ComponentPairMap mapped;
    GetAllReactantProductComponentPairs(all, true);
    GetAllMappedReactantProductComponentPairs(all, mapped);
    // Has to come before the loop, as it empties m_pairMaps and resets the flags; the defined mark
    // is set only once all pairs are in place.
    UndefineAdvancedMap();
    for (const auto& [reactant, products] : mapped)
        for (const ProductAndNoGo& p : products)
            m_pairMaps.emplace_back(*this, reactant, p.m_product, p.m_noGo);
    m_bAdvancedMapDefined = true;
}

void vrReaction::UndefineAdvancedMap() const
{
    m_pairMaps.clear();
    m_bMapIncomplete = false;
    m_bAdvancedMapDefined = false;
    // The centres are dropped together with the pair maps, so no centre outlives the mapping it
    // goes with.
    m_centers.clear();
    m_bCentersPerceived = false;
}

void vrReaction::ClearReactionCenters()
{
    // The marks on the bonds are reset only for mapping versions up to 75; for later ones just the
    // reaction's own list is cleared. Bond slots may be null.
    if (m_mappingVersion <= 75)
        for (auto& mol : m_components)
            for (int j = 0; j < mol->GetNB(); ++j)
                if (vrBond* bond = mol->GetBond(j))
                    bond->SetRxnCenter(0);
    m_centers.clear();
    m_bCentersPerceived = false;
}

// Makes sure that an atom map and its pair maps exist, keeping, extending or replacing an existing
// map as the flags say. Returns true if mapping was run or the pair maps were built, and false if
// everything was left as it was.
bool vrReaction::MakeAdvancedMap(GenerateCtrInfo_Flags flags, unsigned short version, qkTimeout* timeLimit)
{
    // Puts the old value back on every way out, including an exception from the mapper, and so
    // also supports nested calls.
    const qk::SaveAndRestore<bool> perceiving(m_perceivingCenters);
    m_perceivingCenters = true;
    // Zero means the reaction's own version. If none is stored yet, 78 is chosen and stored, so
    // later calls use the same. A version passed explicitly is used for this call only and not
    // stored.
    if (version == 0) {
        version = static_cast<unsigned short>(vrQuantumMappingVersion(0, m_mappingVersion));
        m_mappingVersion = version;
    }
    bool result = false;
    // Marks the result as generated only after the mapper has returned, so an exception does not
    // leave the flag on a map that was not made.
    const auto mapAfresh = [&] {
        MakeAtomAtomMap(timeLimit, version, 0);
        FlagHasAutogeneratedMap(true);
        m_centerInfo = (m_centerInfo & ~kMapOriginBits) | kMapGenerated;
    };
    if (HasAaMap()) {
        const bool automatic = GetFlags().IsSet(vrMolFlags::AutoAaMap);
        // Extending applies to any map. The other two flags depend on its origin: one replaces
        // only automatic maps, the other only maps from elsewhere, so a map entered by hand is not
        // lost when automatic ones are refreshed.
        const bool remap = (flags & kExtendMap) || ((flags & kRemapAutomaticMap) && automatic) ||
            ((flags & kRemapOutsideMap) && !automatic);
        // Extending hands the mapper the existing entries and leaves the origin marks as they are;
        // replacing clears the map first, so nothing old influences the new one.
        if (remap && (flags & kExtendMap)) {
            MakeAtomAtomMap(timeLimit, version, 0);
        } else if (remap) {
            m_atomMap.clear();
            ClearMapOrigin();
            UndefineAdvancedMap();
            mapAfresh();
        }
        result = remap;
    } else {
        mapAfresh();
        result = true;
    }
    // An incomplete map gets no pair maps, and existing ones are not built twice.
    if (!m_bMapIncomplete && !m_bAdvancedMapDefined) {
        MakeAdvancedMapFromBasicMap();
        return true;
    }
    return result;
}

void vrReaction::MakeAtomAtomMap(qkTimeout* timeLimit, unsigned short version, unsigned directives)
{
    // The mapping itself is done by the registered service, which receives this reaction to work
    // on, so one has to be available before this is called.
    vrServices::AtomMapper()(*this, timeLimit, version, directives);
}
