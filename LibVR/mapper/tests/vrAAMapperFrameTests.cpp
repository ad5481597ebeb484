/*
 * Checks what surrounds the search for a map: how the version is settled, how several steps are
 * divided into tasks, what happens with nothing to map or no time left, and how known pairs and
 * directives act on the result. Most tests call MakeAtomAtomMap on a reaction and read back its
 * flags and pairs; the known-pair test drives the mapper's implementation directly. Time limits
 * run on a frozen clock that the tests move themselves.
 */
#include "vrAAMapper.h"

#include "vrAAMapperTestSupport.h"
#include "vrAtom.h"

#include "qkTimer.h"

namespace {

class AAMapperFrame : public AAMapperReactionTest {
protected:
    // The text must describe a single molecule, not a reaction, because the result is cast without
    // a check. Collected errors are discarded, and the caller owns the molecule.
    static std::unique_ptr<vrMolecule> ReadMol(const std::string& text)
    {
        vrErr* errors = nullptr;
        std::unique_ptr<vrMoleculeOrReaction> s(vrSmilesToMol(text, 0, nullptr, nullptr, &errors));
        delete errors;
        return std::unique_ptr<vrMolecule>(static_cast<vrMolecule*>(s.release()));
    }

    // A chain of steps over units of one molecule each: unit i holds the i-th text, step i
    // leads from unit i to unit i + 1.
    struct Chain {
        // All units are made before any step, since step i needs unit i + 1 to exist. Three texts
        // give two steps, and the middle unit serves as products of the first and reactants of the
        // second.
        explicit Chain(const std::vector<std::string>& texts)
        {
            for (const auto& text : texts) {
                vrReactionUnit* unit = rxn.AddUnitRaw();
                molecules.push_back(rxn.AddComponentRaw(ReadMol(text).release()));
                unit->AddMolecule(molecules.back());
                units.push_back(unit);
            }
            for (size_t i = 0; i + 1 < units.size(); ++i) {
                vrReactionStep* step = rxn.AddStepRaw();
                step->SetReactants(units[i], false);
                step->SetProducts(units[i + 1], false);
            }
        }
        vrReaction rxn;
        std::vector<vrReactionUnit*> units;
        std::vector<vrMolecule*> molecules;
    };
};

TEST_F(AAMapperFrame, TheVersionIsSettledStoredAndTheMapMarkedAutomatic)
{
    struct Case {
        int requested;
        unsigned short stored;
        // A requested version wins over the stored one (5 over 44 gives 22) and is settled to one
        // of a few values: 30 gives 23, 33 gives 44, 63 gives 45. With 0 requested, a stored
        // version is used as it stands, so a stored 30 stays 30, and with both 0 the result is 78.
        unsigned short used;
    } cases[] = {{0, 0, 78}, {0, 30, 30}, {30, 0, 23}, {33, 0, 44}, {63, 0, 45}, {64, 0, 78}, {5, 44, 22}};
    for (const Case& c : cases) {
        auto rxn = Read("CCO>>CC=O");
        ASSERT_TRUE(rxn);
        rxn->SetMappingVersion(c.stored);
        rxn->MakeAtomAtomMap(nullptr, static_cast<unsigned short>(c.requested), 0);
        EXPECT_EQ(c.used, rxn->GetMappingVersion()) << c.requested << "/" << c.stored;
        EXPECT_TRUE(rxn->GetFlags().IsSet(vrMolFlags::AutoAaMap));
        EXPECT_EQ(3u, Pairs(*rxn).size()) << c.requested << "/" << c.stored;
    }
}

TEST_F(AAMapperFrame, StepsAreMappedTogetherUpToVersion44AndOneByOneAbove)
{
    for (const unsigned short version : {44, 45, 78}) {
        Chain chain({"CCO", "CC=O", "CC(=O)O"});
        chain.rxn.MakeAtomAtomMap(nullptr, version, 0);
        const auto firstToSecond = Pairs(chain.rxn, chain.molecules[0], chain.molecules[1]);
        const auto firstToLast = Pairs(chain.rxn, chain.molecules[0], chain.molecules[2]);
        // Ethanol has three heavy atoms, so at every version all of them must reach the last
        // molecule, whether or not the middle one was mapped.
        EXPECT_GE(firstToLast.size(), 3u) << version;
        if (version == 44)
            EXPECT_TRUE(firstToSecond.empty()) << "one task from the first reactants to the last products";
        else
            EXPECT_EQ(3u, firstToSecond.size()) << version;
        EXPECT_FALSE(chain.rxn.IsMapIncomplete()) << version;
    }
}

TEST_F(AAMapperFrame, NothingToMapGivesNoPairsAndNoError)
{
    vrReaction onlyReactants;
    onlyReactants.AddComponentUsingComponentMask(ReadMol("CCO").release(), vrReaction::kReactantMask, kTakeOwnership);
    EXPECT_NO_THROW(onlyReactants.MakeAtomAtomMap(nullptr, 0, 0));
    // Without products there is no partner for any atom; that counts as no map, not as an
    // incomplete one.
    EXPECT_FALSE(onlyReactants.HasAaMap());
    EXPECT_FALSE(onlyReactants.IsMapIncomplete());

    vrReaction noSteps;
    EXPECT_NO_THROW(noSteps.MakeAtomAtomMap(nullptr, 0, 0));
    // With no step to map, the settled version is not stored either; a reaction with a step would
    // show 78 here.
    EXPECT_EQ(0, noSteps.GetMappingVersion());
}

TEST_F(AAMapperFrame, AnExpiredLimitLeavesTheMapIncompleteWithoutThrowing)
{
    for (const bool throws : {false, true}) {
        FrozenMapperTicks ticks;
        qkTimeout limit(2000, throws);
        // The limit is created before the clock moves, so its 2000 ms have already passed when
        // mapping starts.
        ticks.AtMs(5000);
        auto rxn = Read("OC1CCCCC1>>O=C1CCCCC1");
        ASSERT_TRUE(rxn);
        EXPECT_NO_THROW(rxn->MakeAtomAtomMap(&limit, 0, 0)) << throws;
        EXPECT_TRUE(rxn->IsMapIncomplete()) << throws;
    }

    // Held still, the same limit lets the whole map be found.
    FrozenMapperTicks ticks;
    qkTimeout limit(2000, true);
    auto rxn = Read("OC1CCCCC1>>O=C1CCCCC1");
    ASSERT_TRUE(rxn);
    rxn->MakeAtomAtomMap(&limit, 0, 0);
    EXPECT_FALSE(rxn->IsMapIncomplete());
    EXPECT_EQ(7u, Pairs(*rxn).size());
}

TEST_F(AAMapperFrame, AKnownPairIsKept)
{
    // Left alone, the symmetric ends of propane map end to end; a known crossed pair holds.
    auto rxn = Read("CCC>>CCC");
    ASSERT_TRUE(rxn);
    const vrMolecule* r = Reactant(*rxn);
    const vrMolecule* p = Product(*rxn);
    // The known pair is in the reaction before the mapper is given the step.
    rxn->AddAtomMapping({r, 0}, {p, 2});
    vrAAMapper mapper;
    mapper.SetReactionStep(*rxn, rxn->GetStep(0), 78);
    // Working on the implementation gives access to FinalPairs, which names the pairs by molecule
    // and atom.
    AaMapper_Impl& impl = *mapper.Mapper();
    impl.MakeMap(nullptr, 0);
    bool kept = false;
    for (const auto& pair : impl.FinalPairs())
        kept = kept || (pair.m_reactant == vrComponentAtom{r, 0} && pair.m_product == vrComponentAtom{p, 2});
    EXPECT_TRUE(kept);
    // Keeping the crossed pair must not cost the others: all three carbons are still mapped.
    EXPECT_EQ(3u, impl.FinalPairs().size());
}

TEST_F(AAMapperFrame, MapsExtendToAdjacentIsotopesOnRequest)
{
    // The labelled carbon has no counterpart of its own short type; the extension pairs it
    // with the one free neighbour of its mapped neighbour's partner.
    struct Case {
        unsigned directives;
        bool extended;
    } cases[] = {
        {0, false},
        {vrAAMapDirectives::kExtendMapToAdjacentIsotopes_1, true},
        {vrAAMapDirectives::kExtendMapToAdjacentIsotopes_2, false},
        {vrAAMapDirectives::kExtendMapToAdjacentIsotopes_all, true},
    };
    for (const Case& c : cases) {
        auto rxn = Read("[13CH3]CO>>CC=O");
        ASSERT_TRUE(rxn);
        rxn->MakeAtomAtomMap(nullptr, 0, c.directives);
        const auto pairs = Pairs(*rxn);
        // Atom 0 is the labelled carbon. Its neighbour, atom 1, maps to product atom 1, whose
        // other neighbour is the oxygen already taken by atom 2, so product atom 0 is the one left
        // to pair.
        const bool extended = !pairs.empty() && pairs.front() == std::make_pair(0, 0);
        EXPECT_EQ(c.extended, extended) << c.directives;
        EXPECT_EQ(c.extended ? 3u : 2u, pairs.size()) << c.directives;
    }
}

}  // namespace
