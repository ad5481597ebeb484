/*
 * Exercises a reaction object end to end with GoogleTest: how components, units and steps are
 * built and deleted, how change notifications and flags spread, and how the atom map, the
 * component pairs and the pair maps derived from it behave. Most tests build a small reaction from
 * carbon chains, either through component masks, which create steps and units on the way, or
 * through raw steps over numbered units. They then change one thing and compare the state left
 * behind. The mapper tests replace the process-wide atom mapper slot with a double, which has to
 * be put back before the test ends because later tests share that slot. Pointers to components are
 * borrowed from the reaction, so they must not be used after the component has been deleted.
 */
#include "vrReaction.h"

#include "vrLogger.h"
#include "vrMolBuilder.h"
#include "vrServices.h"
#include "vrSmilesTestMolecule.h"
#include "vrTestSupport.h"

#include "qkRealNum.h"
#include "qkTimer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// A carbon chain of n atoms, named.
std::unique_ptr<vrMolecule> Named(int n, const std::string& name = "")
{
    // Atom i is bonded to atom i + 1, so n = 3 gives the bonds (0,1) and (1,2), and n = 1 gives an
    // atom with no bonds. Tests that need a component without bonds rely on that.
    std::vector<std::pair<int, int>> bonds;
    for (int i = 0; i + 1 < n; ++i)
        bonds.emplace_back(i, i + 1);
    auto mol = MakeMol(n, bonds);
    mol->SetName(name);
    return mol;
}

// The chain is released into the reaction together with kTakeOwnership, so the pointer returned is
// borrowed and must not be deleted by the caller.
vrMolecule* Add(vrReaction& rxn, int atoms, unsigned char mask, const std::string& name = "")
{
    return rxn.AddComponentUsingComponentMask(Named(atoms, name).release(), mask, kTakeOwnership);
}

// A reaction of raw steps over units of one molecule each: steps name units by number.
struct Scheme {
    // An index of -1 leaves that slot of the step unset. The field order matters because the
    // tables use positional braces: {0, 2, false, false, 1} is unit 0 to unit 2 with unit 1 above
    // the arrow.
    struct Step {
        int reactants = -1;
        int products = -1;
        bool equilibrium = false;
        bool noGo = false;
        int above = -1;
    };
    Scheme(int unitCount, const std::vector<Step>& steps)
    {
        // Unit u gets a chain of u + 1 atoms, so M(0) has one atom and M(2) has three. Tests
        // depend on this when they pick atom indices: index 2 exists in M(2) but not in M(1),
        // unless the test adds atoms first.
        for (int u = 0; u < unitCount; ++u) {
            units.push_back(rxn.AddUnitRaw());
            molecules.push_back(rxn.AddComponentRaw(Named(u + 1).release()));
            units.back()->AddMolecule(molecules.back());
        }
        // Units may be shared between steps: {0, 1}, {1, 2} makes unit 1 both the product of the
        // first step and the reactant of the second. Indices are checked for being negative but
        // not against unitCount, so a table row must stay below it.
        for (const Step& s : steps) {
            vrReactionStep* step = rxn.AddStepRaw();
            if (s.reactants >= 0)
                step->SetReactants(units[static_cast<size_t>(s.reactants)], false);
            if (s.above >= 0)
                step->SetMoleculesAboveArrow(units[static_cast<size_t>(s.above)], false);
            if (s.products >= 0)
                step->SetProducts(units[static_cast<size_t>(s.products)], false);
            step->SetEquilibrium(s.equilibrium);
            step->SetNoGo(s.noGo);
        }
    }
    vrMolecule* M(int i) const { return molecules[static_cast<size_t>(i)]; }

    // The reaction receives the molecules, and the two vectors hold plain pointers by creation
    // number. Deletions in the reaction don't update them, so after deleting component 1, M(2)
    // still names the third molecule, and M(1) may no longer be used.
    vrReaction rxn;
    std::vector<vrReactionUnit*> units;
    std::vector<vrMolecule*> molecules;
};

// Collects the core logger's stream while it lives.
class LoggerText {
public:
    // The logger keeps the address of m_text while connected. The destructor body disconnects it
    // before the member is destroyed, so the logger isn't left writing to a dead buffer.
    LoggerText() { vrLogger.GetForkBuffer().ConnectStream(&m_text); }
    ~LoggerText() { vrLogger.GetForkBuffer().DisconnectStream(&m_text); }
    std::string Text() const { return m_text.str(); }

private:
    std::stringbuf m_text;
};

// Fills the atom mapper slot for its life with a double that records its calls and maps the
// given pairs; puts the previous mapper back.
class RecordingMapper {
public:
    // What one invocation of the mapper was given. The time limit is kept as a pointer for
    // comparing addresses, so it doesn't extend the life of the timeout.
    struct Call {
        unsigned short version;
        unsigned directives;
        qkTimeout* limit;
    };
    // The installed lambda captures this, so the object has to stay where it was built for as long
    // as it is installed. Install returns the factory it replaces, which is what m_previous keeps
    // for the destructor.
    explicit RecordingMapper(std::vector<std::pair<vrComponentAtom, vrComponentAtom>> pairs = {})
        : m_pairs(std::move(pairs))
        , m_previous(vrServices::AtomMapper().Install(
              [this](vrReaction& rxn, qkTimeout* limit, unsigned short version, unsigned directives) {
                  // Each invocation is logged even when m_pairs is empty, so a test can tell
                  // "mapper not run" from "mapper run without adding anything".
                  calls.push_back({version, directives, limit});
                  for (const auto& [a, b] : m_pairs)
                      rxn.AddAtomMapping(a, b);
              }))
    {
    }
    // Doubles may be nested as long as they are removed in reverse order, since each one puts back
    // whatever was installed when it was made.
    ~RecordingMapper() { vrServices::AtomMapper().Install(std::move(m_previous)); }

    std::vector<Call> calls;

private:
    // Declared before m_previous so that the pairs are in place before the constructor installs
    // the lambda that reads them.
    std::vector<std::pair<vrComponentAtom, vrComponentAtom>> m_pairs;
    vrServices::AtomMapperSlot::Factory m_previous;
};

// Lists the members separated by commas, such as "0,1"; an empty set reads "empty", which the
// hydrogen table below expects literally.
std::string Members(const vrSet& s) { return s.SetToText(); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Building

TEST(Reaction, TheMaskChoosesTheSlotOfTheLastStep)
{
    // Rows with several bits fix the precedence: 0x60 has both arrow bits and goes above, 0x42
    // goes below the arrow rather than to the products, and 0x82 gets no unit despite its product
    // bit. Zero means reactant.
    struct ReactionCase {
        unsigned char mask;
        const char* slot;  // "R", "A", "B", "P" or "" for no unit
    } cases[] = {
        {0x00, "R"}, {0x01, "R"}, {0x02, "P"}, {0x10, "P"}, {0x20, "A"},
        {0x40, "B"}, {0x60, "A"}, {0x42, "B"}, {0x80, ""},  {0x82, ""},
    };
    for (const ReactionCase& c : cases) {
        vrReaction rxn;
        vrMolecule* mol = Add(rxn, 2, c.mask);
        // The reaction starts without steps, and adding a component makes the first one. This
        // holds even for the masks with 0x80, which leave the component outside the units.
        ASSERT_EQ(1, rxn.GetStepCount());
        const vrReactionStep& step = *rxn.GetStep(0);
        // A slot without a unit is null, so each test checks the pointer before asking Contains.
        // If no slot holds the molecule the result is "", matching the table's mark for no unit.
        const std::string where = step.GetReactants() && step.GetReactants()->Contains(mol) ? "R"
            : step.GetMoleculesAboveArrow() && step.GetMoleculesAboveArrow()->Contains(mol) ? "A"
            : step.GetMoleculesBelowArrow() && step.GetMoleculesBelowArrow()->Contains(mol) ? "B"
            : step.GetProducts() && step.GetProducts()->Contains(mol)                       ? "P"
                                                                                            : "";
        EXPECT_EQ(c.slot, where) << int(c.mask);
        EXPECT_EQ(where.empty() ? 0 : 1, rxn.GetUnitCount()) << int(c.mask);
        EXPECT_EQ(&rxn, mol->GetOwningReaction());
    }

    // Without handing it over the reaction takes a copy; a second step takes what follows.
    vrReaction rxn;
    // The caller's molecule must stay untouched: it keeps its null owning reaction, and the
    // unique_ptr goes on owning it while the reaction holds a different object.
    auto own = Named(3, "A");
    vrMolecule* copy = rxn.AddComponentUsingComponentMask(own.get(), vrReaction::kReactantMask);
    ASSERT_NE(nullptr, copy);
    EXPECT_NE(own.get(), copy);
    EXPECT_EQ(3, copy->GetNA());
    EXPECT_EQ(nullptr, own->GetOwningReaction());
    // The new step is empty, and the mask is applied to the last step. The product therefore lands
    // in step 1, while step 0, which has only a reactant, still has no product unit.
    rxn.AddStepRaw();
    vrMolecule* late = Add(rxn, 1, vrReaction::kProductMask);
    EXPECT_TRUE(rxn.GetStep(1)->GetProducts()->Contains(late));
    EXPECT_EQ(nullptr, rxn.GetStep(0)->GetProducts());
}

TEST(Reaction, AddingNamesTheReactionDiscardsTheMapAndClearsValidated)
{
    vrReaction rxn;
    vrMolecule* a = Add(rxn, 2, vrReaction::kReactantMask, "A");
    vrMolecule* b = Add(rxn, 2, vrReaction::kProductMask, "B");
    // This component has an empty name, so it adds neither text nor a trailing separator to "A B".
    Add(rxn, 1, vrReaction::kAboveArrowMask);
    EXPECT_EQ("A B", rxn.GetName());

    // A map the user made goes too; its origin bits stay.
    rxn.AddAtomMapping({a, 0}, {b, 1});
    rxn.SetCenterInfo(vrReaction::kMapFromOutside);
    rxn.FlagValidated(true);
    ASSERT_TRUE(rxn.HasAaMap());
    // Adding one more component is the change under test: it drops the map and the Validated flag
    // even though the new molecule has nothing to do with the mapped atoms.
    Add(rxn, 1, vrReaction::kProductMask);
    EXPECT_FALSE(rxn.HasAaMap());
    EXPECT_FALSE(rxn.GetFlags().IsSet(vrMolFlags::Validated));
    EXPECT_EQ(vrReaction::kMapFromOutside, rxn.GetCenterInfo());
}

TEST(Reaction, AnEmptyMoleculeIsRefusedWithAWarning)
{
    vrReaction rxn;
    Add(rxn, 2, vrReaction::kReactantMask, "A");
    LoggerText log;
    // This molecule lives on the stack, so it is passed without kTakeOwnership; the heap molecule
    // two statements later covers the path where ownership is handed over.
    vrMolecule empty;
    empty.SetName("E");
    EXPECT_EQ(nullptr, rxn.AddComponentUsingComponentMask(&empty, vrReaction::kProductMask));
    // Handed over, it is deleted (the sanitizers would see a leak otherwise).
    EXPECT_EQ(nullptr, rxn.AddComponentUsingComponentMask(new vrMolecule, 0, kTakeOwnership));
    EXPECT_NE(std::string::npos, log.Text().find("Rxn component is empty"));
    // A refusal leaves nothing behind: no component, no product unit made in advance, and no "E"
    // in the reaction name.
    EXPECT_EQ(1, rxn.GetComponentCount());
    EXPECT_EQ(nullptr, rxn.GetStep(0)->GetProducts());
    EXPECT_EQ("A", rxn.GetName());
}

TEST(Reaction, RolesAndComponentsOutsideUnits)
{
    vrReaction rxn;
    vrMolecule* r = Add(rxn, 1, vrReaction::kReactantMask);
    vrMolecule* above = Add(rxn, 1, vrReaction::kAboveArrowMask);
    vrMolecule* below = Add(rxn, 1, vrReaction::kBelowArrowMask);
    vrMolecule* p = Add(rxn, 1, vrReaction::kProductMask);
    vrMolecule* loose = Add(rxn, 1, vrReaction::kNoUnitMask);
    // Molecules on either side of the arrow count as reactants as well as having their arrow role.
    EXPECT_TRUE(rxn.IsReactant(above));
    EXPECT_TRUE(rxn.IsReactant(below));
    EXPECT_TRUE(rxn.IsAboveArrow(above));
    EXPECT_TRUE(rxn.IsBelowArrow(below));
    EXPECT_FALSE(rxn.IsAboveArrow(r));
    EXPECT_FALSE(rxn.IsProduct(r));
    EXPECT_FALSE(rxn.IsReactant(p));
    EXPECT_FALSE(rxn.IsIntermed(p));
    EXPECT_EQ(std::vector<vrMolecule*>{loose}, rxn.GetComponentsNotInUnits());

    // Both ways in an equilibrium step.
    rxn.GetStep(0)->SetEquilibrium(true);
    // In an equilibrium step reactants and products swap roles in the reverse direction, so all
    // four placed molecules become intermediates. The loose one has no role in either direction
    // because it is in no unit.
    for (vrMolecule* m : {r, above, below, p})
        EXPECT_TRUE(rxn.IsIntermed(m));
    EXPECT_FALSE(rxn.IsReactant(loose) || rxn.IsProduct(loose));

    // Component order.
    EXPECT_EQ(r, rxn.GetNextComponent(nullptr));
    EXPECT_EQ(above, rxn.GetNextComponent(r));
    EXPECT_EQ(nullptr, rxn.GetNextComponent(loose));
    // A molecule that isn't a component gives null, the same answer as the last component, so null
    // alone doesn't tell the caller which case it was.
    vrMolecule stranger;
    EXPECT_EQ(nullptr, rxn.GetNextComponent(&stranger));
    // Five components of one atom each; the loose component is counted too.
    EXPECT_EQ(5, rxn.GetNA());
}

TEST(Reaction, Topology)
{
    using S = Scheme::Step;
    // Steps read {reactants, products}. In each row exactly one of the three answers is true.
    // Sharing a unit as the reactant or the product of two steps is branched, and so are steps
    // that don't connect; returning to the first unit is cyclic. A single step from a unit to
    // itself still counts as linear.
    struct ReactionCase {
        const char* name;
        int units;
        std::vector<S> steps;
        bool linear, branched, cyclic;
    } cases[] = {
        {"A>B>C, B's unit shared", 3, {{0, 1}, {1, 2}}, true, false, false},
        {"A>B>A", 2, {{0, 1}, {1, 0}}, false, false, true},
        {"one step", 2, {{0, 1}}, true, false, false},
        {"one step with itself", 1, {{0, 0}}, true, false, false},
        {"two steps from A", 3, {{0, 1}, {0, 2}}, false, true, false},
        {"two steps into C", 3, {{0, 2}, {1, 2}}, false, true, false},
        {"two starts", 4, {{0, 1}, {2, 3}}, false, true, false},
        {"two steps without products", 2, {{0, -1}, {1, -1}}, false, true, false},
        {"A>B>C>A", 3, {{0, 1}, {1, 2}, {2, 0}}, false, false, true},
    };
    for (const ReactionCase& c : cases) {
        Scheme s(c.units, c.steps);
        EXPECT_EQ(c.linear, s.rxn.IsLinearReaction()) << c.name;
        EXPECT_EQ(c.branched, s.rxn.IsBranchedReaction()) << c.name;
        EXPECT_EQ(c.cyclic, s.rxn.IsCyclicReaction()) << c.name;
    }

    // A component in no unit, or a molecule in two units, is not linear.
    Scheme loose(3, {{0, 1}, {1, 2}});
    // Asking here first shows that the scheme is linear beforehand, so the later false comes from
    // the added component. Adding it must also drop the answer remembered by this call.
    EXPECT_TRUE(loose.rxn.IsLinearReaction());
    loose.rxn.AddComponentUsingComponentMask(Named(2).release(), vrReaction::kNoUnitMask, kTakeOwnership);
    EXPECT_FALSE(loose.rxn.IsLinearReaction());
    Scheme twice(3, {{0, 1}, {1, 2}});
    // M(0) is already in unit 0, so this puts the same molecule in two units although the steps
    // themselves still form a chain. No topology question has been asked yet, so no remembered
    // answer is involved.
    twice.units[2]->AddMolecule(twice.M(0));
    EXPECT_FALSE(twice.rxn.IsLinearReaction());

    // The answers are kept until Modified(false).
    // A > B > (no products) becomes A > B > A once the second step's products are set.
    Scheme cached(2, {{0, 1}, {1, -1}});
    // These two questions fill the remembered answers before the step is changed. SetProducts on a
    // step doesn't refresh them, so code that edits steps directly has to call Modified(false)
    // before it can rely on the topology.
    EXPECT_TRUE(cached.rxn.IsLinearReaction());
    EXPECT_FALSE(cached.rxn.IsCyclicReaction());
    cached.rxn.GetStep(1)->SetProducts(cached.units[0], false);
    EXPECT_FALSE(cached.rxn.IsCyclicReaction());
    EXPECT_TRUE(cached.rxn.IsLinearReaction());
    cached.rxn.Modified(false);
    EXPECT_TRUE(cached.rxn.IsCyclicReaction());
    EXPECT_FALSE(cached.rxn.IsLinearReaction());
}

TEST(Reaction, DeletingComponentsUnitsAndSteps)
{
    Scheme s(3, {{0, 1}, {1, 2}});
    // Valid indices are 0 and 1 for steps and 0 to 2 for units, so these calls lie just outside
    // the ranges. Like the component that doesn't belong to the reaction, they are ignored and the
    // three counts stay the same.
    s.rxn.DeleteStep(2);
    s.rxn.DeleteStep(-1);
    s.rxn.DeleteUnit(3);
    vrMolecule stranger;
    s.rxn.DeleteComponent(&stranger);
    EXPECT_EQ(2, s.rxn.GetStepCount());
    EXPECT_EQ(3, s.rxn.GetUnitCount());
    EXPECT_EQ(3, s.rxn.GetComponentCount());

    // The only molecule of the last unit: the unit goes; the second step keeps its reactants.
    s.rxn.DeleteComponent(s.M(2));
    EXPECT_EQ(2, s.rxn.GetComponentCount());
    EXPECT_EQ(2, s.rxn.GetUnitCount());
    ASSERT_EQ(2, s.rxn.GetStepCount());
    EXPECT_EQ(nullptr, s.rxn.GetStep(1)->GetProducts());

    // A step left with four empty slots goes too; the first step's units stay.
    s.rxn.DeleteComponent(s.M(1));
    EXPECT_EQ(1, s.rxn.GetStepCount());
    EXPECT_EQ(1, s.rxn.GetUnitCount());
    EXPECT_EQ(s.units[0], s.rxn.GetStep(0)->GetReactants());

    // Deleting a unit keeps its molecules as components.
    s.rxn.DeleteUnit(0);
    // Unit 0 was the last thing in the remaining step, so the step disappears with it.
    EXPECT_EQ(0, s.rxn.GetStepCount());
    EXPECT_EQ(1, s.rxn.GetComponentCount());
    EXPECT_EQ(std::vector<vrMolecule*>{s.M(0)}, s.rxn.GetComponentsNotInUnits());
}

TEST(Reaction, DeletingAComponentTakesItsAtomsOutOfTheMap)
{
    // The chains have one, two and three atoms, so (r, 0), (p, 1) and (q, 2) are all existing
    // atoms. The direct pair from r to q is entered so that a link is left once p is gone.
    Scheme s(3, {{0, 1}, {1, 2}});
    vrMolecule* r = s.M(0);
    vrMolecule* p = s.M(1);
    vrMolecule* q = s.M(2);
    s.rxn.AddAtomMapping({r, 0}, {p, 1});
    s.rxn.AddAtomMapping({p, 0}, {q, 2});
    s.rxn.AddAtomMapping({r, 0}, {q, 1});
    s.rxn.DeleteComponent(p);
    // The deleted molecule could linger as a key or inside another atom's partner set, and either
    // would be a dangling pointer, so both are searched.
    for (const auto& [key, partners] : s.rxn.GetBasicMap()) {
        EXPECT_NE(p, key.m_mol);
        for (const vrComponentAtom& a : partners)
            EXPECT_NE(p, a.m_mol);
    }
    const vrComponentAtom next = s.rxn.GetConsecutiveMappedAtom({r, 0}, true);
    EXPECT_EQ(q, next.m_mol);
    EXPECT_EQ(1, next.m_index);
    // (q, 2) mapped only to the deleted molecule.
    EXPECT_TRUE(s.rxn.GetAtomMap({q, 2}).empty());
    // With q gone no pair is left, and HasAaMap has to turn false rather than report a map made of
    // empty entries.
    s.rxn.DeleteComponent(q);
    EXPECT_EQ(nullptr, s.rxn.GetConsecutiveMappedAtom({r, 0}, true).m_mol);
    EXPECT_FALSE(s.rxn.HasAaMap());
}

// ---------------------------------------------------------------------------------------------
// Notification and flags

TEST(Reaction, ModifiedDropsDerivedDataAndAnAutomaticMap)
{
    vrReaction rxn;
    vrMolecule* r = Add(rxn, 2, vrReaction::kReactantMask);
    vrMolecule* p = Add(rxn, 2, vrReaction::kProductMask);

    // A map from outside: pair maps, centres, topology, formula and Validated go; the map stays.
    rxn.AddAtomMapping({r, 0}, {p, 0});
    rxn.SetCenterInfo(vrReaction::kMapFromOutside | vrReaction::kCentersGenerated);
    // Fills the pair maps, so that the checks after Modified see them being removed rather than
    // never built. The centre and the incomplete flag are put in by hand for the same reason.
    rxn.MakeAdvancedMapFromBasicMap();
    rxn.GetCenters().emplace_back(r, p, false);
    rxn.SetCentersPerceived(true);
    rxn.SetMapIncomplete(true);
    EXPECT_TRUE(rxn.IsLinearReaction());
    rxn.FlagValidated(true);
    // Both counters are read after the setup and just before the call, so the difference of one
    // belongs to Modified(false) alone.
    const int changes = rxn.GetChangeCount();
    const int componentChanges = r->GetChangeCount();
    rxn.Modified(false);
    EXPECT_TRUE(rxn.GetPairMaps().empty());
    EXPECT_FALSE(rxn.IsAdvancedMapDefined());
    EXPECT_FALSE(rxn.IsMapIncomplete());
    EXPECT_TRUE(rxn.GetCenters().empty());
    EXPECT_FALSE(rxn.AreCentersPerceived());
    EXPECT_FALSE(rxn.GetFlags().IsSet(vrMolFlags::Validated));
    EXPECT_EQ(changes + 1, rxn.GetChangeCount());
    EXPECT_EQ(componentChanges, r->GetChangeCount()) << "false leaves the components alone";
    EXPECT_TRUE(rxn.HasAaMap());
    EXPECT_EQ(vrReaction::kMapFromOutside | vrReaction::kCentersGenerated, rxn.GetCenterInfo());

    // Modified() tells every component; an automatic map goes with its origin bits.
    rxn.FlagHasAutogeneratedMap(true);
    // Two origin bits are set so that the result shows them being treated apart: kMapGenerated
    // goes with the map, kCentersGenerated stays.
    rxn.SetCenterInfo(vrReaction::kMapGenerated | vrReaction::kCentersGenerated);
    rxn.Modified();
    EXPECT_FALSE(rxn.HasAaMap());
    EXPECT_EQ(vrReaction::kCentersGenerated, rxn.GetCenterInfo());
    EXPECT_EQ(componentChanges + 1, r->GetChangeCount());
    EXPECT_EQ(componentChanges + 1, p->GetChangeCount());
}

TEST(Reaction, FlagSettersReachEveryComponent)
{
    vrReaction rxn;
    vrMolecule* a = Add(rxn, 2, vrReaction::kReactantMask);
    vrMolecule* b = Add(rxn, 2, vrReaction::kProductMask);
    // The setters are wrapped in lambdas taking the base class, so one loop can check the reaction
    // and both components for each flag.
    struct ReactionCase {
        uint32_t bit;
        std::function<void(vrMoleculeOrReaction&, bool)> set;
    } cases[] = {
        {vrMolFlags::InUseAsQuery, [](vrMoleculeOrReaction& o, bool on) { o.FlagIsInUseAsQuery(on); }},
        {vrMolFlags::DontNormalize, [](vrMoleculeOrReaction& o, bool on) { o.FlagDontNormalize(on); }},
        {vrMolFlags::AutoAaMap, [](vrMoleculeOrReaction& o, bool on) { o.FlagHasAutogeneratedMap(on); }},
        {vrMolFlags::Validated, [](vrMoleculeOrReaction& o, bool on) { o.FlagValidated(on); }},
        {vrMolFlags::Normalized, [](vrMoleculeOrReaction& o, bool on) { o.FlagNormalized(on); }},
        {vrMolFlags::HasOpenValences, [](vrMoleculeOrReaction& o, bool on) { o.FlagHasOpenValences(on); }},
    };
    vrMoleculeOrReaction& base = rxn;  // through the base, as callers of either kind do
    for (const ReactionCase& c : cases) {
        // Setting comes before clearing, so the false pass proves a real change and leaves the bit
        // clear for the next row.
        for (bool on : {true, false}) {
            c.set(base, on);
            EXPECT_EQ(on, rxn.GetFlags().IsSet(c.bit)) << c.bit;
            EXPECT_EQ(on, a->GetFlags().IsSet(c.bit)) << c.bit;
            EXPECT_EQ(on, b->GetFlags().IsSet(c.bit)) << c.bit;
        }
    }
    // The same name is the setter with an argument and the getter without one; the value has to
    // reach the components as well.
    base.ReactionCenterOrigin(2);
    EXPECT_EQ(2, rxn.ReactionCenterOrigin());
    EXPECT_EQ(2, a->ReactionCenterOrigin());

    // Open valences always end with a change, even when the bit stays.
    const int changes = rxn.GetChangeCount();
    const int componentChanges = a->GetChangeCount();
    // The loop above ended by clearing this bit, so here it already is false. The change count of
    // the reaction and of the component still goes up by exactly one.
    rxn.FlagHasOpenValences(false);
    EXPECT_EQ(changes + 1, rxn.GetChangeCount());
    EXPECT_EQ(componentChanges + 1, a->GetChangeCount());
}

// ---------------------------------------------------------------------------------------------
// Geometry and colours

namespace {

// One component per length: two atoms that far apart along x.
void AddBondsOfLengths(vrReaction& rxn, const std::vector<double>& lengths)
{
    // A length of 0 puts both atoms at the same point but still makes a bond, which differs from a
    // component with no bonds at all. Coordinates lie on the x axis, so two and three dimensions
    // give the same length.
    for (double l : lengths) {
        auto mol = std::make_unique<vrMolecule>();
        mol->AddAtom(vrMolecule::MakeAtom(6, 0, 0, 0));
        mol->AddAtom(vrMolecule::MakeAtom(6, l, 0, 0));
        mol->AddBond(vrMolecule::MakeBond(0, 1, 1));
        mol->Modified();
        rxn.AddComponentRaw(mol.release());
    }
}

}  // namespace

TEST(Reaction, BondLengthsOverEveryComponent)
{
    // For {4, 1, 3, 2} the average is 10 / 4 = 2.5. The squares sort to 1, 4, 9, 16; element 4 / 2
    // = 2 is 9, so the median is 3 and not the mean of the middle two. With no bonds the average
    // is SMALL_VALUE but the median is 0, while bonds of zero length give SMALL_VALUE for both.
    struct ReactionCase {
        std::vector<double> lengths;
        double average;
        double median;
    } cases[] = {
        {{}, qkRealNum::SMALL_VALUE, 0.0},
        {{1, 2, 3}, 2.0, 2.0},
        {{4, 1, 3, 2}, 2.5, 3.0},  // element n/2 of the sorted squares
        {{0, 0}, qkRealNum::SMALL_VALUE, qkRealNum::SMALL_VALUE},
    };
    for (const ReactionCase& c : cases) {
        vrReaction rxn;
        AddBondsOfLengths(rxn, c.lengths);
        EXPECT_DOUBLE_EQ(c.average, rxn.GetAvgBondLength(nullptr, k2Dimensions)) << c.lengths.size();
        EXPECT_DOUBLE_EQ(c.median, rxn.MedianBondLength(nullptr, k2Dimensions)) << c.lengths.size();
    }
    // Components without bonds.
    vrReaction atomsOnly;
    Add(atomsOnly, 1, 0);
    EXPECT_DOUBLE_EQ(qkRealNum::SMALL_VALUE, atomsOnly.GetAvgBondLength(nullptr, k3Dimensions));
    EXPECT_DOUBLE_EQ(0.0, atomsOnly.MedianBondLength(nullptr, k3Dimensions));
}

TEST(Reaction, AngstromsWhenTheComponentsAgree)
{
    // The answer is 1 for yes, -1 for no and 0 for undecided. One component with an implausible
    // length turns 1.5 and 40 into -1, and a component without bonds makes the result 0 whichever
    // position it has.
    struct ReactionCase {
        std::vector<double> lengths;  // one component each; 0: a component without bonds
        int expected;
    } cases[] = {
        {{}, 0}, {{1.5}, 1}, {{1.5, 1.4}, 1}, {{40}, -1}, {{1.5, 40}, -1}, {{1.5, 0}, 0}, {{0, 1.5}, 0}, {{0}, 0},
    };
    for (const ReactionCase& c : cases) {
        vrReaction rxn;
        for (double l : c.lengths) {
            // Comparing a double with 0 exactly is fine here because the value is a literal from
            // the table and not a computed length.
            if (l == 0)
                Add(rxn, 1, 0);
            else
                AddBondsOfLengths(rxn, {l});
        }
        EXPECT_EQ(c.expected, rxn.IsInAngstroms()) << c.lengths.size() << " " << (c.lengths.empty() ? 0 : c.lengths[0]);
    }
}

TEST(Reaction, ColoursGoToTheComponentsOverConcatenatedIndices)
{
    vrReaction rxn;
    // Atoms are numbered through the components as a 0-2, b 3-4, c 5-6, and bonds as a 0-1, b 2, c
    // 3. That is why the sets are sized 7 and 4, and why atom 4 is b's atom 4 - 3 = 1.
    vrMolecule* a = Add(rxn, 3, 0);
    vrMolecule* b = Add(rxn, 2, 0);
    vrMolecule* c = Add(rxn, 2, 0);
    // Atoms 0 (a) and 4 (b's second), bonds 1 (a's second) and 3 (c's only); c gets only a bond.
    rxn.SetColors(MakeSet(7, {0, 4}), MakeSet(4, {1, 3}), 2, true);
    // Writes one character per atom, a bar, then one per bond, with a dot for anything uncoloured:
    // "a..|.b" is the first atom and the second bond.
    const auto coloured = [](const vrMolecule* m) {
        std::string s;
        for (int i = 0; i < m->GetNA(); ++i)
            s += m->GetAtom(i)->GetFlags().IsSet(vrAtomFlags::Colored) ? 'a' : '.';
        s += '|';
        for (int j = 0; j < m->GetNB(); ++j)
            s += m->GetBond(j)->GetFlags().IsSet(vrBondFlags::Colored) ? 'b' : '.';
        return s;
    };
    // The third expectation carries a rule that is easy to miss: c's bond is in the set, but c has
    // no atom in the atom set, and the bond stays uncoloured. The second shows that an atom
    // without any bond is coloured.
    EXPECT_EQ("a..|.b", coloured(a));
    EXPECT_EQ(".a|.", coloured(b));
    EXPECT_EQ("..|.", coloured(c));
}

// ---------------------------------------------------------------------------------------------
// Basic atom map

TEST(ReactionMap, MappingMergesOneLevelAndIgnoresIllegalAtoms)
{
    Scheme s(3, {{0, 1}, {1, 2}});
    // Each index is the last atom of its chain. When b is joined to c, b's existing partner a is
    // linked to c as well, so all three end up mapped to each other.
    const vrComponentAtom a{s.M(0), 0}, b{s.M(1), 1}, c{s.M(2), 2};
    s.rxn.AddAtomMapping(a, b);
    s.rxn.AddAtomMapping(b, c);
    EXPECT_EQ((vrReaction::AtomSet{b, c}), s.rxn.GetAtomMap(a));
    EXPECT_EQ((vrReaction::AtomSet{a, c}), s.rxn.GetAtomMap(b));
    EXPECT_EQ((vrReaction::AtomSet{a, b}), s.rxn.GetAtomMap(c));

    // A copy, so that the whole map can be compared after the refused calls. They cover an atom
    // with itself, an index one past the end, a negative index, a null molecule and a molecule
    // outside the reaction.
    const vrReaction::AtomMap before = s.rxn.GetBasicMap();
    vrMolecule stranger;
    stranger.AddAtom(vrMolecule::MakeAtom(6, 0, 0, 0));
    for (const auto& [x, y] : std::vector<std::pair<vrComponentAtom, vrComponentAtom>>{
             {a, a}, {a, {s.M(1), 2}}, {{s.M(0), -1}, b}, {{nullptr, 0}, b}, {a, {&stranger, 0}}})
        s.rxn.AddAtomMapping(x, y);
    EXPECT_EQ(before, s.rxn.GetBasicMap());
    // Unchecked, an atom mapped to itself is entered as given.
    s.rxn.AddSingleAtomMapping(a, a);
    EXPECT_TRUE(s.rxn.GetAtomMap(a).count(a));
    EXPECT_TRUE(s.rxn.GetAtomMap({s.M(2), 0}).empty());
}

TEST(ReactionMap, ConsecutiveMappedAtoms)
{
    Scheme s(3, {{0, 1}, {1, 2}});
    vrMolecule* c0 = s.M(0);
    vrMolecule* c1 = s.M(1);
    vrMolecule* c2 = s.M(2);
    // The chains are too short for the indices used below, so each is grown to ten atoms, giving
    // valid indices 0 to 9.
    for (vrMolecule* m : {c0, c1, c2})
        while (m->GetNA() < 10)
            m->AddAtom(vrMolecule::MakeAtom(6, m->GetNA(), 0, 0));
    // AddSingleAtomMapping enters the pair without linking the other partners to each other, so
    // the partner sets stay as written here. AddAtomMapping would merge them and change the
    // expected answers.
    const auto map = [&](vrComponentAtom x, std::initializer_list<vrComponentAtom> partners) {
        for (const vrComponentAtom& p : partners)
            s.rxn.AddSingleAtomMapping(x, p);
    };
    map({c0, 0}, {{c1, 3}, {c1, 7}, {c2, 2}});
    map({c2, 9}, {{c1, 3}, {c1, 7}, {c2, 2}});
    map({c1, 7}, {{c1, 3}, {c2, 2}});
    // Partners are ordered by component and then by atom index, and the search takes the first one
    // after the atom itself. From (c1, 7) it passes over (c1, 3) and finds (c2, 2). Nothing
    // follows (c2, 9), so it gets null, or with wrap the first partner, (c1, 3).
    struct ReactionCase {
        vrComponentAtom atom;
        bool wrap;
        vrComponentAtom next;
    } cases[] = {
        {{c0, 0}, false, {c1, 3}}, {{c2, 9}, false, vrComponentAtom::kNullComponentAtom}, {{c2, 9}, true, {c1, 3}},
        {{c1, 7}, false, {c2, 2}}, {{c1, 4}, true, vrComponentAtom::kNullComponentAtom},  // no entry
    };
    for (const ReactionCase& c : cases) {
        const vrComponentAtom next = s.rxn.GetConsecutiveMappedAtom(c.atom, c.wrap);
        EXPECT_TRUE(next == c.next) << s.rxn.ComponentIndex(c.atom.m_mol) << ":" << c.atom.m_index << " gave "
                                    << s.rxn.ComponentIndex(next.m_mol) << ":" << next.m_index;
    }
    // Wrapping round to the atom itself finds nothing.
    vrReaction lone;
    vrMolecule* m = lone.AddComponentRaw(Named(3).release());
    // The unchecked call is needed to build this case, since AddAtomMapping ignores an atom paired
    // with itself. Returning the atom would let a caller that steps from partner to partner loop
    // for ever.
    lone.AddSingleAtomMapping({m, 1}, {m, 1});
    EXPECT_EQ(nullptr, lone.GetConsecutiveMappedAtom({m, 1}, true).m_mol);
}

TEST(ReactionMap, RenumberedComponent)
{
    Scheme s(2, {{0, 1}});
    vrMolecule* m = s.M(1);
    while (m->GetNA() < 3)
        m->AddAtom(vrMolecule::MakeAtom(6, m->GetNA(), 0, 0));
    vrMolecule* r = s.M(0);
    // One atom is mapped to all three atoms of the other component, so each kind of renumbering,
    // moved or removed, shows up in a single partner set.
    for (int i = 0; i < 3; ++i)
        s.rxn.AddSingleAtomMapping({r, 0}, {m, i});
    s.rxn.FlagValidated(true);

    s.rxn.UpdateRemappedComponent(m, nullptr, nullptr);
    EXPECT_EQ(3u, s.rxn.GetAtomMap({r, 0}).size());
    EXPECT_TRUE(s.rxn.GetFlags().IsSet(vrMolFlags::Validated)) << "without a map nothing happens";

    // Indexed by old atom, giving the new index, or -1 for a removed atom. Old 0 becomes 1, old 1
    // goes and old 2 becomes 0, so the partners of (r, 0) shrink from three to (m, 0) and (m, 1).
    const std::vector<int> oldToNew{1, -1, 0};
    s.rxn.UpdateRemappedComponent(m, &oldToNew, nullptr);
    EXPECT_EQ((vrReaction::AtomSet{{m, 0}, {m, 1}}), s.rxn.GetAtomMap({r, 0}));
    EXPECT_EQ((vrReaction::AtomSet{{r, 0}}), s.rxn.GetAtomMap({m, 1}));
    EXPECT_FALSE(s.rxn.GetFlags().IsSet(vrMolFlags::Validated)) << "then Modified(false)";

    // An emptied component leaves the map; an automatic map goes altogether.
    const std::vector<int> none;
    s.rxn.UpdateRemappedComponent(m, &none, nullptr);
    EXPECT_TRUE(s.rxn.GetAtomMap({r, 0}).empty());
    s.rxn.AddAtomMapping({r, 0}, {m, 0});
    s.rxn.FlagHasAutogeneratedMap(true);
    // The renumbering leaves each atom where it was, yet the automatic map is still dropped, so
    // the cause is the notification and not the new numbers.
    const std::vector<int> same{0, 1, 2};
    s.rxn.UpdateRemappedComponent(m, &same, nullptr);
    EXPECT_FALSE(s.rxn.HasAaMap());
}

TEST(ReactionMap, RenumberingAndEmptyingAComponentReachTheMap)
{
    vrReaction rxn;
    vrMolecule* a = rxn.AddComponentRaw(Named(3).release());
    vrMolecule* b = rxn.AddComponentRaw(Named(3).release());
    rxn.AddAtomMapping({a, 0}, {b, 2});
    // Goes through the molecule and not the reaction, so the component itself has to tell its
    // owner. Old atom 0 becomes atom 2, and the entry of (b, 2) has to follow it.
    a->RemapAb({2, 1, 0}, nullptr, false);
    EXPECT_EQ((vrReaction::AtomSet{{a, 2}}), rxn.GetAtomMap({b, 2}));
    b->Empty();
    EXPECT_TRUE(rxn.GetAtomMap({a, 2}).empty());
}

// ---------------------------------------------------------------------------------------------
// Component pairs and pair maps

namespace {

// The pairs as text: "reactant>product" with "!" for no-go, components by index, "-" for null.
std::string PairsText(const vrReaction& rxn, const vrReaction::ComponentPairMap& pairs)
{
    // Indices are used because molecule addresses change from run to run.
    const auto name = [&](const vrMolecule* m) { return m ? std::to_string(rxn.ComponentIndex(m)) : std::string("-"); };
    std::vector<std::string> items;
    for (const auto& [r, set] : pairs)
        for (const auto& p : set)
            items.push_back(name(r) + ">" + name(p.m_product) + (p.m_noGo ? "!" : ""));
    // The order in which the pair map yields its entries doesn't matter to the tests, so sorting
    // the text gives one fixed string to compare with.
    std::sort(items.begin(), items.end());
    std::string s;
    for (const std::string& i : items)
        s += (s.empty() ? "" : " ") + i;
    return s;
}

}  // namespace

TEST(ReactionPairs, PairsFromTheSteps)
{
    using S = Scheme::Step;
    // Chained steps also pair the first reactant with the last product, and a no-go step marks
    // every pair that spans it: 0>1! and 0>2!, but plain 1>2. Without includeNull, a null partner
    // appears just where a component has no other, so 0>- is left out when 0>1 exists. The split
    // literals join up, so "-" ">0" is the null reactant paired with component 0.
    struct ReactionCase {
        const char* name;
        int units;
        std::vector<S> steps;
        bool includeNull;
        const char* pairs;
    } cases[] = {
        {"one step", 2, {{0, 1}}, false, "0>1"},
        {"reagent", 3, {{0, 2, false, false, 1}}, false, "0>2 1>2"},
        {"equilibrium", 3, {{0, 2, true, false, 1}}, false, "0>2 1>2 2>0 2>1"},
        {"chained", 3, {{0, 1}, {1, 2}}, false, "0>1 0>2 1>2"},
        {"no-go first step", 3, {{0, 1, false, true}, {1, 2}}, false, "0>1! 0>2! 1>2"},
        {"without products", 2, {{0, 1}, {1, -1}}, false, "0>1 1>-"},
        {"without products, null kept", 2, {{0, 1}, {1, -1}}, true, "0>- 0>1 1>-"},
        {"without reactants",
         2,
         {{-1, 0}, {0, 1}},
         false,
         "-"
         ">0 0>1"},
        {"without reactants, null kept",
         2,
         {{-1, 0}, {0, 1}},
         true,
         "-"
         ">0 -"
         ">1 0>1"},
    };
    for (const ReactionCase& c : cases) {
        Scheme s(c.units, c.steps);
        vrReaction::ComponentPairMap pairs;
        s.rxn.GetAllReactantProductComponentPairs(pairs, c.includeNull);
        EXPECT_EQ(c.pairs, PairsText(s.rxn, pairs)) << c.name;
    }

    // The product comes first in the argument list: M(2) with M(0) matches the pair 0>2! and
    // reports its no-go, while the same two molecules the other way round don't match.
    vrReaction::ComponentPairMap pairs;
    Scheme s(3, {{0, 1, false, true}, {1, 2}});
    s.rxn.GetAllReactantProductComponentPairs(pairs, false);
    bool noGo = false;
    EXPECT_TRUE(IsReactantAndProductPair(s.M(2), s.M(0), pairs, noGo));
    EXPECT_TRUE(noGo);
    noGo = false;
    EXPECT_FALSE(IsReactantAndProductPair(s.M(0), s.M(2), pairs, noGo));
}

TEST(ReactionPairs, PairMapsFollowTheAtomMap)
{
    // R1 + R2 + H2 -> P, only R1 mapped into P.
    vrReaction rxn;
    // Masks 1 and 2 stand for reactant and product. Atoms 0 and 1 of the product are the carbons
    // and bond 0 joins them, so mapping both carbons also maps that bond, and the oxygen stays
    // without a partner.
    vrMolecule* r1 = rxn.AddComponentUsingComponentMask(MolFromLine("CC").release(), 1, kTakeOwnership);
    vrMolecule* r2 = rxn.AddComponentUsingComponentMask(MolFromLine("O").release(), 1, kTakeOwnership);
    vrMolecule* p = rxn.AddComponentUsingComponentMask(MolFromLine("CCO").release(), 2, kTakeOwnership);
    rxn.AddAtomMapping({r1, 0}, {p, 0});
    rxn.AddAtomMapping({r1, 1}, {p, 1});
    rxn.MakeAdvancedMapFromBasicMap();
    ASSERT_TRUE(rxn.IsAdvancedMapDefined());
    // The second reactant has no mapped atom, so it gets no pair map; a single entry is expected
    // although there are two reactants.
    ASSERT_EQ(1u, rxn.GetPairMaps().size());
    const vrReaction::OnePairMap& pair = rxn.GetPairMaps()[0];
    EXPECT_EQ(r1, pair.m_reactant.m_component);
    EXPECT_EQ(p, pair.m_product.m_component);
    EXPECT_FALSE(pair.m_noGo);
    EXPECT_EQ("0,1", Members(pair.m_reactant.m_mappedAtoms));
    EXPECT_EQ("0,1", Members(pair.m_product.m_mappedAtoms));
    EXPECT_EQ("0", Members(pair.m_reactant.m_mappedBonds));
    EXPECT_EQ("0", Members(pair.m_product.m_mappedBonds));
    EXPECT_EQ("0", Members(pair.m_reactant.m_bondPartners[0]));
    EXPECT_EQ("1", Members(pair.m_product.m_atomPartners[1]));
    EXPECT_TRUE(pair.m_product.m_atomPartners[2].IsEmpty());
    (void)r2;

    // Hydrogen takes part although none of its atoms is mapped.
    vrMolecule* h2 = rxn.AddComponentUsingComponentMask(MolFromLine("[H][H]").release(), 1, kTakeOwnership);
    // Adding the hydrogen component discarded the map, so a pair has to be entered again before
    // the pair maps can be rebuilt. The two expected entries are the first reactant and the
    // hydrogen, each with the product; the unmapped oxygen still has none.
    rxn.AddAtomMapping({r1, 0}, {p, 0});
    rxn.MakeAdvancedMapFromBasicMap();
    ASSERT_EQ(2u, rxn.GetPairMaps().size());
    bool found = false;
    for (const auto& m : rxn.GetPairMaps())
        found |= m.m_reactant.m_component == h2 && m.m_product.m_component == p;
    EXPECT_TRUE(found);
}

TEST(ReactionPairs, ExplicitHydrogensAccountedByImplicitCountsOfThePartner)
{
    // [CH2] carries two explicit hydrogens (atoms 1 and 2) and two implicit ones; the product
    // carbon has four implicit hydrogens (both accounted), or three (only the first).
    struct ReactionCase {
        const char* product;
        const char* accounted;
    } cases[] = {{"C", "1,2"}, {"CO", "1"}, {"C(O)O", "empty"}};
    for (const ReactionCase& c : cases) {
        vrReaction rxn;
        vrMolecule* r = rxn.AddComponentUsingComponentMask(MolFromLine("[CH2]").release(), 1, kTakeOwnership);
        vrMolecule* p = rxn.AddComponentUsingComponentMask(MolFromLine(c.product).release(), 2, kTakeOwnership);
        // The hydrogens must be real atoms here; if reading the line had folded them into the
        // implicit count, the member lists below would mean nothing.
        ASSERT_EQ(3, r->GetNA());
        rxn.AddAtomMapping({r, 0}, {p, 0});
        rxn.MakeAdvancedMapFromBasicMap();
        ASSERT_EQ(1u, rxn.GetPairMaps().size());
        const vrReaction::OneHalfPairMap& half = rxn.GetPairMaps()[0].m_reactant;
        EXPECT_EQ(c.accounted, Members(half.m_hydrogensAccounted)) << c.product;
        // Collects the bond from carbon 0 to each accounted hydrogen, so the bond set is checked
        // against the atom set and not against fixed bond numbers. NextMem(-1) gives the first
        // member, and a negative result ends the loop.
        vrSet bonds(r->GetNB());
        for (int h = half.m_hydrogensAccounted.NextMem(-1); h >= 0; h = half.m_hydrogensAccounted.NextMem(h))
            bonds.SetMem(r->GetAdjInfo()->FindBond(0, h));
        EXPECT_EQ(bonds, half.m_hydrogenBondsAccounted) << c.product;
        EXPECT_TRUE(half.m_leftoverHydrogensAccounted.IsEmpty());
        EXPECT_TRUE(rxn.GetPairMaps()[0].m_product.m_hydrogensAccounted.IsEmpty());
    }
}

// ---------------------------------------------------------------------------------------------
// Making sure a map exists

TEST(ReactionMapper, QuantumMappingVersions)
{
    // A non-zero stored version wins over the request, so 5 with 30 stored gives 30. Otherwise the
    // request picks a band, with the rows sitting on the edges: 22 and 23, 32 and 33, 44 and 45,
    // 63 and 64. A request of 0 with nothing stored gives 78, not the lowest band.
    struct ReactionCase {
        int requested;
        unsigned short stored;
        int version;
    } cases[] = {
        {5, 0, 22},  {22, 0, 22}, {23, 0, 23}, {30, 0, 23},  {32, 0, 23}, {33, 0, 44}, {44, 0, 44},
        {45, 0, 45}, {63, 0, 45}, {64, 0, 78}, {900, 0, 78}, {0, 0, 78},  {0, 44, 44}, {5, 30, 30},
    };
    for (const ReactionCase& c : cases)
        EXPECT_EQ(c.version, vrQuantumMappingVersion(c.requested, c.stored)) << c.requested << "/" << c.stored;
}

TEST(ReactionMapper, AnEmptySlotIsAnErrorNotAMap)
{
    vrReaction rxn;
    Add(rxn, 1, 1);
    Add(rxn, 1, 2);
    // The error is caught into a value, so the next statement can put the old mapper back before
    // anything is checked; otherwise later tests would find the slot empty.
    auto previous = vrServices::AtomMapper().Install(nullptr);
    const ThrownError e = CatchVrErr([&] { rxn.MakeAdvancedMap(0, 0, nullptr); });
    vrServices::AtomMapper().Install(std::move(previous));
    EXPECT_TRUE(e.thrown);
    EXPECT_EQ(2210, e.code);
    EXPECT_EQ("Program error: atom mapping is not available", e.text);
    EXPECT_FALSE(rxn.HasAaMap());
}

TEST(ReactionMapper, WhenTheMapperRuns)
{
    // Flag 1 replaces an automatic map and flag 2 one from outside; each leaves the other kind
    // alone. Flag 4 runs the mapper on top of the existing map, so both pairs are there afterwards
    // and the outside origin remains.
    struct ReactionCase {
        const char* name;
        int existing;  // 0 none, 1 automatic, 2 from outside
        unsigned flags;
        bool mapped;
        bool kept;  // the existing pair is still there
        int origin;
    } cases[] = {
        {"no map", 0, 0, true, false, vrReaction::kMapGenerated},
        {"automatic map, no flag", 1, 0, false, true, 0x8},
        {"automatic map, flag 1", 1, 1, true, false, vrReaction::kMapGenerated},
        {"automatic map, flag 2", 1, 2, false, true, 0x8},
        {"outside map, flag 1", 2, 1, false, true, 0x8 | vrReaction::kMapFromOutside},
        {"outside map, flag 2", 2, 2, true, false, vrReaction::kMapGenerated},
        {"outside map, flags 1|2", 2, 3, true, false, vrReaction::kMapGenerated},
        {"outside map, flag 4", 2, 4, true, true, 0x8 | vrReaction::kMapFromOutside},
    };
    for (const ReactionCase& c : cases) {
        vrReaction rxn;
        vrMolecule* r = Add(rxn, 3, 1);
        vrMolecule* p = Add(rxn, 3, 2);
        // The double adds 1 to 1 while the existing map has 0 to 2. The two pairs share no atom,
        // so kept and mapped can be read off separately.
        RecordingMapper mapper({{{r, 1}, {p, 1}}});
        if (c.existing) {
            rxn.AddAtomMapping({r, 0}, {p, 2});
            rxn.FlagHasAutogeneratedMap(c.existing == 1);
            // The extra 0x8 bit shows what happens to the low origin bits: it survives when the
            // map is kept and disappears when the map is replaced, leaving kMapGenerated alone.
            rxn.SetCenterInfo(0x8 | (c.existing == 2 ? vrReaction::kMapFromOutside : 0));
        }
        // True is expected even in the rows where the mapper doesn't run, because the pair maps
        // are still built from the existing map.
        EXPECT_EQ(true, rxn.MakeAdvancedMap(c.flags, 0, nullptr)) << c.name;  // pair maps built
        EXPECT_EQ(c.mapped ? 1u : 0u, mapper.calls.size()) << c.name;
        EXPECT_EQ(c.kept, rxn.GetAtomMap({r, 0}).size() == 1) << c.name;
        EXPECT_EQ(c.mapped, rxn.GetAtomMap({r, 1}).size() == 1) << c.name;
        EXPECT_EQ(c.origin, rxn.GetCenterInfo() & 0xF) << c.name;
        EXPECT_EQ(78, rxn.GetMappingVersion()) << c.name;
        // The row with flag 4 is left out by the origin test: its map still counts as coming from
        // outside, so the automatic flag isn't expected there.
        if (c.mapped && c.origin == vrReaction::kMapGenerated) {
            EXPECT_TRUE(rxn.GetFlags().IsSet(vrMolFlags::AutoAaMap)) << c.name;
        }
        ASSERT_EQ(1u, rxn.GetPairMaps().size()) << c.name;
        // Built once: a second call has nothing to do.
        EXPECT_FALSE(rxn.MakeAdvancedMap(0, 0, nullptr)) << c.name;
    }
}

TEST(ReactionMapper, VersionsTimeLimitAndIncompleteMaps)
{
    vrReaction rxn;
    vrMolecule* r = Add(rxn, 2, 1);
    vrMolecule* p = Add(rxn, 2, 2);
    RecordingMapper mapper({{{r, 0}, {p, 0}}});
    // Declared in the test so that its address can be compared with the pointer the mapper
    // received, which shows the same object being passed through and not a copy.
    qkTimeout limit(2000, false);
    rxn.SetMappingVersion(44);
    rxn.MakeAdvancedMap(0, 0, &limit);
    ASSERT_EQ(1u, mapper.calls.size());
    EXPECT_EQ(44, mapper.calls[0].version) << "the stored version";
    EXPECT_EQ(0u, mapper.calls[0].directives);
    EXPECT_EQ(&limit, mapper.calls[0].limit);

    // A version asked for is passed on and not stored.
    rxn.MakeAdvancedMap(vrReaction::kExtendMap, 23, nullptr);
    EXPECT_EQ(23, mapper.calls[1].version);
    EXPECT_EQ(44, rxn.GetMappingVersion());

    // No pair maps while the mapper reports an incomplete map.
    vrReaction cut;
    vrMolecule* cr = Add(cut, 2, 1);
    vrMolecule* cp = Add(cut, 2, 2);
    // RecordingMapper can't report an incomplete map, so a separate double is installed over it.
    // It captures cr and cp by reference and is taken out again before they go out of scope. That
    // puts RecordingMapper's own lambda back, and its destructor then restores the mapper from
    // before the test.
    auto previous = vrServices::AtomMapper().Install([&](vrReaction& x, qkTimeout*, unsigned short, unsigned) {
        x.AddAtomMapping({cr, 0}, {cp, 0});
        x.SetMapIncomplete(true);
    });
    // The result is true although no pair maps are built, so a caller has to ask
    // IsAdvancedMapDefined before using them.
    EXPECT_TRUE(cut.MakeAdvancedMap(0, 0, nullptr));
    vrServices::AtomMapper().Install(std::move(previous));
    EXPECT_FALSE(cut.IsAdvancedMapDefined());
    EXPECT_TRUE(cut.GetPairMaps().empty());
}
