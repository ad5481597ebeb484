/*
 * Checks ring perception on small polycycles, on C60 and on ladders of four-membered rings, first
 * through the finished ring information and then through the eliminator and the message-passing
 * search by themselves. The fixture installs perception, builds a molecule from a list of bonds
 * and asks it for its rings, so the molecule must stay alive while they are read. Many expected
 * counts rest on bonds - atoms + 1 for a connected ring system. The tests of limits use a frozen
 * clock, a counting callback or a lowered message maximum; the clock and the maximum are shared
 * settings that have to be put back.
 */
#include "vrRingTestSupport.h"

#include "vrAdj.h"
#include "vrDerivedTestSupport.h"
#include "vrFindCompositeRings.h"
#include "vrGaussianRingEliminator.h"
#include "vrLogger.h"
#include "vrRingNetwork.h"
#include "vrTestSupport.h"

#include "compatTicks.h"
#include "qkTimer.h"

#include <gtest/gtest.h>

namespace {

// Members are destroyed in reverse order, so the molecule goes before the installed perception
// does.
class RingInfo : public ::testing::Test {
protected:
    // The molecule's rings through the connection table, as every caller gets them.
    const vrRingInfo& Rings(const RingFixture& f)
    {
        // Replacing m_mol destroys the previous molecule, so a reference from an earlier call must
        // not be used after this line. A test that needs two molecules at once builds the other
        // one itself.
        m_mol = Build(f);
        return *m_mol->GetRingInfo(vrRingInfo::kPerceiveAll);
    }

    RingPerceptionInstalled m_installed;
    std::unique_ptr<vrMolecule> m_mol;
};

// Expected ring sizes for one fixture: sssr has bonds - atoms + 1 entries, and extended has the
// further rings reported beside that basis, if there are some.
struct SizeCase {
    RingFixture fixture;
    std::vector<int> sssr;
    std::vector<int> extended;
};

TEST_F(RingInfo, SmallestRingsAndExtendedRingsOfPolycycles)
{
    // Cubane has 12 - 8 + 1 = 5 rings in its basis, so the sixth face turns up as extended. In
    // paracyclophane the large ring can pass either side of both six-membered rings, which makes 2
    // * 2 = 4 rings of 12: one in the basis, three extended. Norbornane's third ring has 5 + 5 - 2
    // * 2 = 6 bonds, more than either part, and is not reported.
    const std::vector<SizeCase> cases = {
        {Naphthalene(), {6, 6}, {}},       {Anthracene(), {6, 6, 6}, {}},
        {Phenanthrene(), {6, 6, 6}, {}},   {Norbornane(), {5, 5}, {}},
        {Bicyclooctane(), {6, 6}, {6}},    {Cubane(), {4, 4, 4, 4, 4}, {4}},
        {Adamantane(), {6, 6, 6}, {6}},    {Prismane(), {3, 3, 4, 4}, {4}},
        {Cuneane(), {3, 3, 4, 4, 5}, {5}}, {Paracyclophane(), {6, 6, 12}, {12, 12, 12}},
    };
    for (const SizeCase& c : cases) {
        const vrRingInfo& info = Rings(c.fixture);
        EXPECT_EQ(c.sssr, Sizes(info, info.RingsOfType(vrRingInfo::kSSSR))) << c.fixture.name;
        EXPECT_EQ(c.extended, Sizes(info, info.RingsOfType(vrRingInfo::kExtended))) << c.fixture.name;
        EXPECT_TRUE(info.IsComplete()) << c.fixture.name;
        // Every ring closes on itself and the perceived set covers SSSR and extended rings.
        for (int r = 0; r < info.GetNumRings(); ++r) {
            EXPECT_TRUE(info.GroupFormsSingleRing(info.GetRing(r).bonds)) << c.fixture.name << " ring " << r;
            EXPECT_EQ(info.GetRing(r).atoms.Count(), info.GetRing(r).bonds.Count());
        }
        EXPECT_EQ(info.GetNumRings(), info.PerceivedRings().Count()) << c.fixture.name;
        // Within a fragment the rings are ordered by size, then by bond set.
        for (int r = 1; r < info.GetNumRings(); ++r) {
            const auto& a = info.GetRing(r - 1);
            const auto& b = info.GetRing(r);
            // The comparison is strict, so two rings with the same bond set fail here too, not
            // just rings in the wrong order.
            EXPECT_TRUE(a.Size() < b.Size() ||
                        (a.Size() == b.Size() && vrSet::CompareLexicographically(a.bonds, b.bonds) < 0))
                << c.fixture.name << " ring " << r;
        }
    }
}

TEST_F(RingInfo, FullereneNeedsMessagePassing)
{
    const vrRingInfo& info = Rings(Fullerene60());
    // The basis has 31 rings: the 12 five-membered faces and 19 of the 20 six-membered ones. The
    // last face is the sum of all the others, so it is expected as the single extended ring.
    ASSERT_EQ(90 - 60 + 1, info.RingsOfType(vrRingInfo::kSSSR).Count());
    const std::vector<int> sssr = Sizes(info, info.RingsOfType(vrRingInfo::kSSSR));
    EXPECT_EQ(12, std::count(sssr.begin(), sssr.end(), 5));
    EXPECT_EQ(19, std::count(sssr.begin(), sssr.end(), 6));
    EXPECT_EQ((std::vector<int>{6}), Sizes(info, info.RingsOfType(vrRingInfo::kExtended)));
    EXPECT_TRUE(info.IsComplete());
    EXPECT_EQ(1, info.GetNumRBlocks());
}

TEST_F(RingInfo, WelchAndMessagePassingAgreeOnSmallestRingSizes)
{
    // Sizes are compared and not bond sets, because the choice among equal rings is free: five of
    // cubane's six faces make a valid basis whichever one is left out.
    for (const RingFixture& f : {Naphthalene(), Anthracene(), Phenanthrene(), Norbornane(), Bicyclooctane(), Cubane(),
                                 Adamantane(), Prismane(), Cuneane(), Paracyclophane(), SpiroDecane()}) {
        auto mol = Build(f);
        auto adj = MakeAdj(*mol);
        vrRingInfo welch(*adj, vrRingInfo::kPerceiveAll);
        welch.RingMaster(vrRingInfo::kWelch);
        vrRingInfo passing(*adj, vrRingInfo::kPerceiveAll);
        passing.RingMaster(vrRingInfo::kMessagePassing);
        EXPECT_EQ(Sizes(welch, welch.RingsOfType(vrRingInfo::kSSSR)),
                  Sizes(passing, passing.RingsOfType(vrRingInfo::kSSSR)))
            << f.name;
    }
}

// Welch's elimination runs in machine words while every bond of a fragment numbers below 64:
// the same ring system numbered past that, behind an acyclic chain, must give the same rings.
TEST_F(RingInfo, WelchGivesTheSameRingsWhereverTheBondsAreNumbered)
{
    constexpr int kChain = 70;  // atoms 0..69, bonds 0..68
    for (const RingFixture& f : {Naphthalene(), Adamantane(), Cubane(), Cuneane(), Paracyclophane(), SpiroDecane()}) {
        // No bond joins the chain to the ring system, so the chain is a fragment of its own and
        // adds no ring.
        RingFixture shifted{f.name + " behind a chain", kChain + f.atoms, {}};
        for (int a = 0; a + 1 < kChain; ++a)
            shifted.bonds.emplace_back(a, a + 1);
        for (const auto& [p, q] : f.bonds)
            shifted.bonds.emplace_back(p + kChain, q + kChain);
        // The 69 chain bonds are added first, so bond 0 of the plain fixture is bond 69 here, and
        // every ring bond lies past 63.
        const int offset = kChain - 1;

        auto low = Build(f);
        auto high = Build(shifted);
        const vrRingInfo& a = *low->GetRingInfo(vrRingInfo::kPerceiveAll);
        const vrRingInfo& b = *high->GetRingInfo(vrRingInfo::kPerceiveAll);
        ASSERT_EQ(a.GetNumRings(), b.GetNumRings()) << f.name;
        EXPECT_EQ(Sizes(a, a.RingsOfType(vrRingInfo::kSSSR)), Sizes(b, b.RingsOfType(vrRingInfo::kSSSR))) << f.name;
        for (int r = 0; r < a.GetNumRings(); ++r) {
            // The bond sets differ by the shift, so their members are listed and the offset is
            // added on the unshifted side. NextMem(-1) gives the first member, and a negative
            // result ends the walk.
            std::vector<int> expected;
            for (int bond = a.GetRing(r).bonds.NextMem(-1); bond >= 0; bond = a.GetRing(r).bonds.NextMem(bond))
                expected.push_back(bond + offset);
            std::vector<int> got;
            for (int bond = b.GetRing(r).bonds.NextMem(-1); bond >= 0; bond = b.GetRing(r).bonds.NextMem(bond))
                got.push_back(bond);
            EXPECT_EQ(expected, got) << f.name << " ring " << r;
        }
    }
}

// Five atoms and four bonds give 4 - 5 + 1 = 0 rings. An atom outside all rings has block -1,
// since 0 is the number of a real block.
TEST_F(RingInfo, AcyclicMoleculeHasNoRings)
{
    auto mol = Chain(5);
    const vrRingInfo& info = *mol->GetRingInfo(vrRingInfo::kPerceiveAll);
    EXPECT_EQ(0, info.GetNumRings());
    EXPECT_EQ(0, info.GetNumRBlocks());
    EXPECT_TRUE(info.GetFragsRingRangeFirst().empty());
    EXPECT_TRUE(info.RingAtoms().IsEmpty());
    for (int a = 0; a < 5; ++a)
        EXPECT_EQ(-1, info.GetAtomsRBlock(a));
    EXPECT_TRUE(info.IsComplete());
}

// The two rings share atom 0 but no bond, which keeps them in separate blocks. The set query
// returns both blocks of that atom, while the single-block query has to pick one.
TEST_F(RingInfo, SpiroAtomJoinsTwoBlocks)
{
    const vrRingInfo& info = Rings(SpiroDecane());
    EXPECT_EQ((std::vector<int>{5, 6}), Sizes(info, info.RingsOfType(vrRingInfo::kSSSR)));
    EXPECT_EQ(2, info.GetNumRBlocks());
    EXPECT_EQ((std::vector<int>{0}), Members(info.SpiroAtoms()));
    EXPECT_EQ((std::vector<int>{0, 1}), Members(info.GetAtomsRBlocks(0)));
    EXPECT_EQ(info.GetRingsRBlock(0), info.GetAtomsRBlock(0)) << "the block of the lower SSSR ring";
}

TEST_F(RingInfo, FusionAndBridges)
{
    {
        // Each scope ends its reference before the next call to Rings replaces the molecule behind
        // it.
        const vrRingInfo& info = Rings(Naphthalene());
        EXPECT_EQ(1, info.GetNumRBlocks());
        EXPECT_EQ((std::vector<int>{4}), Members(info.FusionBonds())) << "the bond 4-5";
        EXPECT_TRUE(info.BridgeheadAtoms().IsEmpty());
        EXPECT_TRUE(info.BridgedRings().IsEmpty());
    }
    {
        const vrRingInfo& info = Rings(Norbornane());
        // The two five-membered rings cover 8 bonds, so they share 5 + 5 - 8 = 2 of them, the
        // one-atom bridge between atoms 0 and 3. Naphthalene's rings share just one bond, so it
        // has no bridgeheads.
        EXPECT_EQ((std::vector<int>{0, 1}), Members(info.BridgedRings()));
        EXPECT_EQ((std::vector<int>{0, 3}), Members(info.BridgeheadAtoms()));
        EXPECT_EQ((std::vector<int>{6, 7}), Members(info.BridgeBonds()));
    }
    {
        const vrRingInfo& info = Rings(Cubane());
        // Every edge of the cube lies between two faces. This holds only if the extended sixth
        // face counts as well, because its four edges have just one face each in the basis.
        EXPECT_EQ(info.RingBonds(), info.FusionBonds());
        EXPECT_EQ(8, info.AllBridgeheadAtoms().Count());
    }
}

// Most molecules leave the spiro, multiple-fusion and bridge sets empty, and the ring information
// then lets them go: they must still read as empty sets of the atom, bond and ring-set sizes they
// were made with, in copies too, and a ring taken out later must still close its gap in them.
TEST_F(RingInfo, SetsLeftEmptyKeepTheirSizes)
{
    // Naphthalene has rings but no bridges; pentane has no ring at all, which covers the case
    // where the ring sets have the default size.
    for (const RingFixture& f : {Naphthalene(), RingFixture{"pentane", 5, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}}}) {
        auto mol = Build(f);
        vrRingInfo info(*mol->GetAdjInfo(), vrRingInfo::kPerceiveAll);
        info.Build(nullptr);
        // The copy is taken before a ring is removed, so the original and the copy must report the
        // same sizes in the loop.
        const std::unique_ptr<vrRingInfo> copy = info.CopyFor(mol.get());
        for (const vrRingInfo* i : {&info, copy.get()}) {
            for (const vrSet* atoms : {&i->SpiroAtoms(), &i->BridgeheadAtoms(), &i->AllBridgeheadAtoms()}) {
                EXPECT_TRUE(atoms->IsEmpty()) << f.name;
                EXPECT_EQ(mol->GetNA(), atoms->Size()) << f.name;
            }
            for (const vrSet* bonds : {&i->MultiFusionBonds(), &i->BridgeBonds()}) {
                EXPECT_TRUE(bonds->IsEmpty()) << f.name;
                EXPECT_EQ(mol->GetNB(), bonds->Size()) << f.name;
            }
            // Sized by the rings where the bridges were looked for, else by default.
            const int rings = info.GetNumRings() > 0 ? info.GetNumRings() : vrSet().Size();
            EXPECT_EQ(rings, i->BridgedRings().Size()) << f.name;
            EXPECT_EQ(rings, i->AllBridgedRings().Size()) << f.name;
        }
        if (info.GetNumRings() > 0) {
            // Ring 1 is the second of naphthalene's two rings, so sets indexed by ring shrink from
            // 2 to 1, while sets indexed by atom keep their size of 10.
            info.RemoveExtendedRing(1);
            EXPECT_EQ(1, info.BridgedRings().Size());
            EXPECT_EQ(1, info.AllBridgedRings().Size());
            EXPECT_TRUE(info.BridgedRings().IsEmpty());
            EXPECT_EQ(mol->GetNA(), info.SpiroAtoms().Size());
        }
    }
}

TEST_F(RingInfo, ParacyclophaneIsOneNecklace)
{
    const vrRingInfo& info = Rings(Paracyclophane());
    ASSERT_EQ(1u, info.GetNecklaces().size());
    const vrRingInfo::Necklace& necklace = info.GetNecklaces()[0];
    EXPECT_EQ(12, info.GetRing(necklace.largeRing).Size());
    EXPECT_TRUE(info.RingsOfType(vrRingInfo::kSSSR).IsMem(necklace.largeRing));
    // The large ring runs along 3 bonds of each six-membered bead, which leaves 12 - 2 * 3 = 6
    // free bonds. Of the four rings of 12, the necklace must name the one in the basis.
    EXPECT_EQ(6, necklace.freeBonds.Count());
    EXPECT_EQ(2, necklace.beadGroups.Count());
    EXPECT_EQ((std::vector<int>{necklace.largeRing}), Members(info.GetNecklaceRings()));
}

TEST_F(RingInfo, CompositeRingsOfAnthracene)
{
    const vrRingInfo& info = Rings(Anthracene());
    // A composite ring has at least two parts, so levels 0 and 1 give nothing.
    EXPECT_TRUE(info.GetCompositeRings(0, nullptr, 0).IsEmpty());
    EXPECT_TRUE(info.GetCompositeRings(1, nullptr, 0).IsEmpty());

    // Starts as true so that the check below proves that the call writes the flag.
    bool timedOut = true;
    const vrSet two = info.GetCompositeRings(2, &timedOut, 0);
    EXPECT_FALSE(timedOut);
    // Two fused six-membered rings both lose their shared bond, 6 + 6 - 2 = 10. The outer rings
    // share no bond, so there are two such pairs and not three.
    EXPECT_EQ((std::vector<int>{10, 10}), Sizes(info, two));
    for (int r = two.NextMem(-1); r >= 0; r = two.NextMem(r)) {
        EXPECT_EQ(2, info.GetComposingRings(r).Count());
        EXPECT_EQ(0, info.GetRingsRBlock(r));
    }
    const vrSet three = info.GetCompositeRings(3, &timedOut, 0);
    // Level 3 keeps the results of level 2 and adds the envelope of all three rings, 18 - 2 * 2 =
    // 14 bonds.
    EXPECT_EQ((std::vector<int>{10, 10, 14}), Sizes(info, three));
    EXPECT_EQ(3, info.GetCompositeLevel());
    EXPECT_EQ(6, info.AllRingSet().Count());

    // Regenerating at a lower level rebuilds them.
    info.GenerateCompositeRings(2, &timedOut, 0, true);
    EXPECT_EQ(2, info.GetCompositeLevel());
    EXPECT_EQ((std::vector<int>{10, 10}), Sizes(info, info.CompositeRings()));
    // Three perceived rings and two composites remain, so ring number 5, valid at level 3, is now
    // out of range.
    EXPECT_EQ(5, info.GetNumRings());
}

// The rings of one atom or bond, and its block, as read from the rings themselves: they must
// follow composite rings as they are added, regenerated and removed.
void ExpectItemQueriesMatchRings(const vrRingInfo& info, const vrMolecule& mol, const std::string& when)
{
    const int types[] = {vrRingInfo::kSSSR, vrRingInfo::kSSSRAndExtended, vrRingInfo::kExtended, vrRingInfo::kComposite,
                         vrRingInfo::kAllRings};
    for (int type : types) {
        const vrSet ofType = info.RingsOfType(type);
        for (int a = 0; a < mol.GetNA(); ++a) {
            // Made with the size of the type's own set, because the size of the answer is compared
            // below as well as its members.
            vrSet expected(ofType.Size());
            for (int r = ofType.NextMem(-1); r >= 0; r = ofType.NextMem(r))
                if (info.GetRing(r).atoms.IsMem(a))
                    expected.SetMem(r);
            EXPECT_EQ(Members(expected), Members(info.GetAtomsRings(a, type))) << when << " atom " << a;
            EXPECT_EQ(expected.Size(), info.GetAtomsRings(a, type).Size()) << when << " atom " << a;
        }
        for (int b = 0; b < mol.GetNB(); ++b) {
            vrSet expected(ofType.Size());
            for (int r = ofType.NextMem(-1); r >= 0; r = ofType.NextMem(r))
                if (info.GetRing(r).bonds.IsMem(b))
                    expected.SetMem(r);
            EXPECT_EQ(Members(expected), Members(info.GetBondsRings(b, type))) << when << " bond " << b;
            const vrSet sssr = info.GetBondsRings(b, vrRingInfo::kSSSR);
            // A bond in several rings takes the block of the first SSSR ring that holds it, and -1
            // when no SSSR ring does.
            EXPECT_EQ(sssr.IsEmpty() ? -1 : info.GetRingsRBlock(sssr.NextMem(-1)), info.GetBondsRBlock(b))
                << when << " bond " << b;
        }
    }
}

// Defined below with the time-limit tests; 40 rings are enough for the per-item questions to use
// their index.
RingFixture RingInfoLadder(int k);

TEST_F(RingInfo, ItemQueriesFollowCompositeRings)
{
    // One object goes through the whole cycle, so an answer kept from an earlier stage would show
    // up as a mismatch at the next one.
    for (const RingFixture& fixture : {Anthracene(), Cubane(), Paracyclophane(), RingInfoLadder(40)}) {
        const vrRingInfo& info = Rings(fixture);
        ExpectItemQueriesMatchRings(info, *m_mol, fixture.name + " perceived");
        info.GenerateCompositeRings(3, nullptr, 0, false);
        ExpectItemQueriesMatchRings(info, *m_mol, fixture.name + " level 3");
        // The level goes down here, so the rings found only at level 3 have to disappear from the
        // answers.
        info.GenerateCompositeRings(2, nullptr, 0, true);
        ExpectItemQueriesMatchRings(info, *m_mol, fixture.name + " level 2");
        info.RemoveCompositeRings();
        ExpectItemQueriesMatchRings(info, *m_mol, fixture.name + " removed");
    }
}

TEST_F(RingInfo, BlockOfOneRingHasNoCompositeRings)
{
    const vrRingInfo& info = Rings(SpiroDecane());
    // Each block holds one ring and the two rings share no bond, so even a level above the ring
    // count adds nothing.
    EXPECT_TRUE(info.GetCompositeRings(4, nullptr, 0).IsEmpty());
    EXPECT_EQ(2, info.GetNumRings());
}

TEST_F(RingInfo, Queries)
{
    const vrRingInfo& info = Rings(Naphthalene());
    // Both rings have six members, and the tie goes to the lower number. An empty set gives -1.
    EXPECT_EQ(0, info.LargestRing(vrMakeSet(0, 1)));
    EXPECT_EQ(-1, info.LargestRing(vrSet()));
    // The second argument is a number of atoms, kAllAtoms or kAnyAtom; a single atom cannot meet a
    // demand for 3. Atoms 4 and 5 both lie in both rings. Atoms 0 and 1 lie in the same ring,
    // which is counted once.
    EXPECT_TRUE(info.GetAtomsRings(vrMakeSet(4), 3, vrRingInfo::kSSSR).IsEmpty());
    EXPECT_EQ(2, info.GetAtomsRings(vrMakeSet(4, 5), vrRingInfo::kAllAtoms, vrRingInfo::kSSSR).Count());
    EXPECT_EQ(1, info.GetAtomsRings(vrMakeSet(0, 1), vrRingInfo::kAnyAtom, vrRingInfo::kSSSR).Count());
    EXPECT_FALSE(info.IsCentralRing(0, nullptr));
    EXPECT_TRUE(vrAtomsAreInSameRing(info, 4, 5));
    EXPECT_FALSE(vrAtomsAreInSameRing(info, 0, 7));
    EXPECT_EQ((std::vector<int>{1}),
              Members(info.GetAdjacentRings(0, vrRingInfo::kSSSRAndExtended, vrRingInfo::kShareBonds, true)));

    // This call replaces the molecule behind info, which must not be used from here on.
    const vrRingInfo& angular = Rings(Phenanthrene());
    const vrSet sixes = angular.RingsOfSize(6, vrRingInfo::kSSSR);
    int middle = -1;
    // Ring numbers follow the bond numbering, so the middle ring is found by its two neighbours
    // and not by a fixed number.
    for (int r = 0; r < 3; ++r)
        if (angular.GetAdjacentRings(r, vrRingInfo::kSSSR, vrRingInfo::kShareBonds, true).Count() == 2)
            middle = r;
    ASSERT_GE(middle, 0);
    EXPECT_TRUE(angular.IsCentralRing(middle, nullptr));
    vrSetArray groups;
    vrSet outer = sixes;
    outer.SetMem(middle, false);
    // Without the middle ring the outer two share no bond and form two groups; with it all three
    // are linked. The second call gets the same array and must replace its contents, or the count
    // would be 3.
    angular.PartitionAdjacentRings(outer, groups, vrRingInfo::kShareBonds);
    EXPECT_EQ(2, groups.Count());
    angular.PartitionAdjacentRings(sixes, groups, vrRingInfo::kShareBonds);
    EXPECT_EQ(1, groups.Count());
}

TEST_F(RingInfo, SingleRingTestRejectsSplitAndOpenGroups)
{
    const vrRingInfo& info = Rings(Naphthalene());
    EXPECT_FALSE(info.GroupFormsSingleRing(vrSet()));
    // Taking the shared bond 4 from the 11 ring bonds leaves 10 that close once. With it, atoms 4
    // and 5 have three bonds each, so the group is no single ring.
    EXPECT_TRUE(info.GroupFormsSingleRing(info.RingBonds() - vrMakeSet(4))) << "the ten-membered envelope";
    EXPECT_FALSE(info.GroupFormsSingleRing(info.RingBonds())) << "a figure of eight";
    EXPECT_FALSE(info.GroupFormsSingleRing(vrMakeSet(0, 1))) << "open chain";
}

TEST_F(RingInfo, SecondRequestGetsTheFirstObject)
{
    // Built directly, because Rings would make the first request with kPerceiveAll.
    m_mol = Build(Naphthalene());
    vrRingInfo* first = m_mol->GetRingInfo(vrRingInfo::kPerceiveBasic);
    // The first request fixes the perception type. A later caller that asks for more still gets
    // the basic object, and can tell from GetPerceptionType.
    EXPECT_EQ(first, m_mol->GetRingInfo(vrRingInfo::kPerceiveAll));
    EXPECT_EQ(vrRingInfo::kPerceiveBasic, first->GetPerceptionType());
    EXPECT_TRUE(first->FusionBonds().IsEmpty()) << "the basic build leaves out the bridged-ring pass";
}

TEST_F(RingInfo, CopyServesAnotherMolecule)
{
    const vrRingInfo& info = Rings(Cubane());
    // A second build of the same fixture numbers its atoms and bonds alike, which is what lets the
    // copied bond sets describe the other molecule.
    auto other = Build(Cubane());
    std::unique_ptr<vrRingInfo> copy = info.CopyFor(other.get());
    EXPECT_EQ(other.get(), copy->GetMolecule());
    EXPECT_EQ(info.GetNumRings(), copy->GetNumRings());
    for (int r = 0; r < info.GetNumRings(); ++r)
        EXPECT_EQ(info.GetRing(r).bonds, copy->GetRing(r).bonds);
    EXPECT_TRUE(copy->GroupFormsSingleRing(copy->GetRing(0).bonds));
}

// ---------------------------------------------------------------------------------------------
// Limits and errors

class FrozenClock {
public:
    // The tick count is one shared setting. The destructor clears it and does not restore an
    // earlier value, so an instance nested in the scope of another would end the freeze for both.
    explicit FrozenClock(uint32_t ticks) { compat::SetTickCountForTesting(ticks); }
    ~FrozenClock() { compat::SetTickCountForTesting(std::nullopt); }
    void Set(uint32_t ticks) { compat::SetTickCountForTesting(ticks); }
};

// A ladder of k four-membered rings: atoms 0..k along the top, k+1..2k+1 along the bottom.
RingFixture RingInfoLadder(int k)
{
    // For k = 2 this gives 6 atoms and 7 bonds, so 7 - 6 + 1 = 2 rings. The side bonds come first,
    // two for each ring, and the rungs follow from number 2k.
    RingFixture f{"ladder", 2 * (k + 1), {}};
    for (int i = 0; i < k; ++i) {
        f.bonds.emplace_back(i, i + 1);
        f.bonds.emplace_back(k + 1 + i, k + 2 + i);
    }
    for (int i = 0; i <= k; ++i)
        f.bonds.emplace_back(i, k + 1 + i);
    return f;
}

// A time limit that answers through a callback, counting the questions: stop at the stop-th
// question only (never with 0), keep going at every other.
struct CountingLimit {
    int asked = 0;
    int stopAt = 0;
    qkTimeout limit{0, false};

    // The limit receives the address of this object, so an instance has to stay where it was
    // built.
    CountingLimit() { limit.Construct(0, false, 0, &Answer, this); }
    static bool Answer(qkTimeout_Base& t)
    {
        auto* self = static_cast<CountingLimit*>(t.GetCallbackData());
        // Counted before the comparison, so the first question is number 1 and a stopAt of 0 never
        // matches. True means go on, false means stop.
        ++self->asked;
        return self->asked != self->stopAt;
    }
};

TEST_F(RingInfo, CompositeRingsBeyondTheDefaultSetSize)
{
    // A row of k rings has k(k-1)/2 composite rings (every run of two or more), so 201 rings
    // make 20301 rings in all, more than a set holds by default.
    FrozenClock clock(1000);  // the generation's time limit cannot run out
    const int k = 201;
    const vrRingInfo& info = Rings(RingInfoLadder(k));
    ASSERT_EQ(k, info.GetNumRings());
    bool timedOut = true;
    const vrSet composite = info.GetCompositeRings(k, &timedOut, 0);
    EXPECT_FALSE(timedOut);
    // The call raises the maximum set size while it works. The returned set still has to hold its
    // 201 * 200 / 2 = 20100 members after the maximum has gone back.
    EXPECT_EQ(vrSet::m_limitOnSetAccess, vrSet::MaxSize()) << "the raise ends with the call";
    const int expected = k * (k - 1) / 2;
    EXPECT_EQ(expected, composite.Count());
    EXPECT_EQ(k + expected, info.GetNumRings());
    EXPECT_EQ(k + expected, info.AllRingSet().Count());
    int largest = 0;
    for (int r = composite.NextMem(-1); r >= 0; r = composite.NextMem(r))
        largest = std::max(largest, info.GetRing(r).Size());
    // The envelope leaves out only the inner rungs, so it passes every atom: 2 * 202 = 404.
    EXPECT_EQ(2 * (k + 1), largest) << "the envelope of the whole ladder";
}

TEST_F(RingInfo, CompositeGenerationStopsAtItsLimitAndKeepsWhatItFound)
{
    // The limit is consulted whenever the candidates reach a multiple of 100: a limit that says
    // stop at its first question leaves exactly 100 candidates and the timed-out flag.
    const vrRingInfo& info = Rings(RingInfoLadder(30));
    CountingLimit stop;
    stop.stopAt = 1;
    // The constructor returns normally when it is stopped, so TimedOut is what tells a partial
    // list from a full one.
    const vrFindCompositeRings cut(info, 30, stop.limit);
    EXPECT_TRUE(cut.TimedOut());
    EXPECT_EQ(1, stop.asked);
    EXPECT_EQ(100u, cut.GetCandidates().size());

    CountingLimit never;
    const vrFindCompositeRings whole(info, 30, never.limit);
    EXPECT_FALSE(whole.TimedOut());
    // All 435 candidates are found, which passes four multiples of 100 and so asks four questions.
    EXPECT_EQ(static_cast<size_t>(30 * 29 / 2), whole.GetCandidates().size());
    EXPECT_EQ(4, never.asked) << "at 100, 200, 300 and 400 candidates";
}

TEST_F(RingInfo, ExpiredLimitLeavesAnIncompleteObjectThatIsServedAgain)
{
    FrozenClock clock(1000);
    // The limit is made while the clock stands at 1000, and the jump to 1600 comes after it, so it
    // has already run out when perception starts.
    qkTimeout limit(1000, false);
    clock.Set(1000 + 600);
    // Puts the molecule's own request under the limit: the override without arguments forwards to
    // the base build that takes one. The pointer is not owned.
    struct Limited : vrRingInfo {
        Limited(const vrAdj& adj, int type, qkTimeout_Base* limit)
            : vrRingInfo(adj, type)
            , m_limit(limit)
        {
        }
        void Build() override { vrRingInfo::Build(m_limit); }
        qkTimeout_Base* m_limit;
    };
    // Install returns the factory it replaces, kept here so that it can be put back. The lambda
    // refers to the local limit and therefore must not stay installed after this test.
    auto previous = vrServices::Rings().Install(
        [&](const vrAdj& adj, int type) { return std::make_unique<Limited>(adj, type, &limit); });
    m_mol = Build(Naphthalene());
    try {
        m_mol->GetRingInfo(vrRingInfo::kPerceiveAll);
        ADD_FAILURE() << "the bridged-ring pass must stop";
    } catch (const qkTimer::Timeout& e) {
        EXPECT_STREQ("timeout", e.what());
    }
    vrServices::Rings().Install(previous);
    const vrRingInfo* again = m_mol->GetRingInfo(vrRingInfo::kPerceiveAll);
    ASSERT_NE(nullptr, again);
    // The normal factory is back by now, so an incomplete result shows that the object of the
    // interrupted build is served and not a new one. A caller who gets no exception still has to
    // ask IsComplete.
    EXPECT_FALSE(again->IsComplete());
    EXPECT_EQ(2, again->RingsOfType(vrRingInfo::kSSSR).Count()) << "the rings found before the stop stay";
}

TEST_F(RingInfo, TooManyMessagesKeepTheRingsFoundAndAreLogged)
{
    std::stringbuf log;
    vrLogger.GetForkBuffer().ConnectStream(&log);
    const int saved = vrRingNetwork::MaxMessageSlots();
    // MaxMessageSlots gives access to a shared setting, so the old value goes back right after the
    // build. C60 needs more than 150 slots.
    vrRingNetwork::MaxMessageSlots() = 150;
    const vrRingInfo& info = Rings(Fullerene60());
    vrRingNetwork::MaxMessageSlots() = saved;
    // Disconnected before log goes out of scope, so that the logger is not left with a destroyed
    // buffer.
    vrLogger.GetForkBuffer().DisconnectStream(&log);
    EXPECT_FALSE(info.IsComplete());
    // No exception reaches the caller; the failure shows as the flag, the log line and fewer than
    // 90 - 60 + 1 = 31 rings.
    EXPECT_LT(info.RingsOfType(vrRingInfo::kSSSR).Count(), 31);
    EXPECT_NE(std::string::npos, log.str().find("Ring perception error: Ring system too complex")) << log.str();
}

// ---------------------------------------------------------------------------------------------
// Eliminator

TEST(vrGaussianRingEliminator, DependentSetsAndRemoval)
{
    vrGaussianRingEliminator e(false);
    // The two sets share bond 3, so their sum a ^ b is {0, 1, 2, 4, 5, 6}.
    const vrSet a = MakeSet(16, {0, 1, 2, 3});
    const vrSet b = MakeSet(16, {3, 4, 5, 6});
    EXPECT_TRUE(e.AddRing(0, a));
    // A dependent ring is refused and leaves no row behind, so number 1 is still free for b.
    EXPECT_FALSE(e.AddRing(1, a)) << "the same bond set twice";
    ASSERT_EQ(1u, e.Rows().size());
    EXPECT_TRUE(e.AddRing(1, b));
    vrSet composing;
    EXPECT_TRUE(e.FindComposingRings(a ^ b, composing));
    EXPECT_EQ((std::vector<int>{0, 1}), Members(composing));
    EXPECT_FALSE(e.FindComposingRings(MakeSet(16, {7, 8}), composing));

    EXPECT_EQ(0, e.RemoveRing(5, MakeSet(16, {9}))) << "a ring no row holds";
    EXPECT_EQ(2u, e.Rows().size());
    // The result counts the rows that became empty. The row of b holds ring 1 alone, so removing
    // ring 0 leaves it as it was.
    EXPECT_EQ(1, e.RemoveRing(0, a)) << "its row became empty";
    ASSERT_EQ(1u, e.Rows().size());
    EXPECT_EQ(b, e.Rows()[0].bonds);
    EXPECT_EQ((std::vector<int>{1}), Members(e.Rows()[0].rings));
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------------------------
// Message passing on single fragments

struct NetworkRun {
    // adj is made from mol and declared after it, so it is destroyed first.
    std::unique_ptr<vrMolecule> mol;
    std::unique_ptr<vrAdj> adj;
};

NetworkRun Prepare(const RingFixture& f)
{
    NetworkRun run;
    run.mol = Build(f);
    run.adj = MakeAdj(*run.mol);
    return run;
}

vrSet All(int n)
{
    // For n = 3 the set is {0, 1, 2}. With n = 0 it stays empty, as there is no range from 0 to -1
    // to fill.
    vrSet s(n);
    if (n > 0)
        s.FillRange(0, n - 1);
    return s;
}

TEST(vrRingNetwork, RingsWithoutMessages)
{
    // One simple ring, and rings hanging on a single branch atom, are harvested before any
    // message is sent.
    for (const RingFixture& f : {RingFixture{"cyclohexane", 6, RingBonds(6)}, SpiroDecane()}) {
        NetworkRun run = Prepare(f);
        vrRingNetwork network(*run.adj, nullptr);
        network.ProcessFragment(All(f.atoms), All(static_cast<int>(f.bonds.size())));
        // Expects 6 - 6 + 1 = 1 ring for cyclohexane and 11 - 10 + 1 = 2 for the spiro system.
        EXPECT_EQ(static_cast<size_t>(f.bonds.size() - f.atoms + 1), network.FoundRings().size()) << f.name;
        EXPECT_TRUE(network.Flagged().IsEmpty()) << f.name;
    }
}

TEST(vrRingNetwork, EqualSizeAlternativesAreFlagged)
{
    NetworkRun run = Prepare(Cubane());
    vrRingNetwork network(*run.adj, nullptr);
    network.ProcessFragment(All(8), All(12));
    // A basis needs 12 - 8 + 1 = 5 rings, so the sixth square is an alternative of equal size, and
    // one ring is flagged for it.
    ASSERT_EQ(6u, network.FoundRings().size());
    EXPECT_EQ(1, network.Flagged().Count());
    for (const vrSet& ring : network.FoundRings())
        EXPECT_EQ(4, ring.Count());

    // The state of the first fragment does not leak into the next one.
    NetworkRun other = Prepare(Naphthalene());
    vrRingNetwork second(*other.adj, nullptr);
    second.ProcessFragment(All(10), All(11));
    EXPECT_EQ(2u, second.FoundRings().size());
}

TEST(vrRingNetwork, NoMessageLeftWhileRingsAreMissingIsAnError)
{
    // Naphthalene's atoms with one bond more than it has: the search expects a third ring, its
    // messages die out after the two real ones, and the step that finds none left throws. The
    // set-size maximum that the search raised is back afterwards.
    NetworkRun run = Prepare(Naphthalene());
    vrRingNetwork network(*run.adj, nullptr);
    // 12 - 10 + 1 = 3 rings are expected, though the molecule's bonds are only 0 to 10.
    vrSet bonds = All(12);
    try {
        network.ProcessFragment(All(10), bonds);
        ADD_FAILURE() << "the search must fail";
    } catch (const vrErr2& e) {
        ASSERT_NE(nullptr, e.GetErr());
        EXPECT_EQ("Ring perception error", std::string(e.GetErr()->GetText()));
    }
    // The exception does not clear the results, so the rings found before it can still be read.
    EXPECT_EQ(2u, network.FoundRings().size());
    EXPECT_EQ(vrSet::m_limitOnSetAccess, vrSet::MaxSize());
}

TEST_F(RingInfo, StopAskedBetweenStepsEndsTheSearchQuietly)
{
    // The limit is asked at the first meeting of each pass over the messages (a stop there is
    // the logged time-out) and, once 800 messages are in flight, after each step (a stop there
    // ends the search without a word). Stopping at each question in turn reaches both. C60 with
    // a loop of ten bonds between two of its atoms: the cage fills the message slots while the
    // loop's ring is still missing.
    RingFixture looped = Fullerene60();
    int previous = 0;
    for (int k = 0; k < 9; ++k) {
        // looped.atoms is the number of the atom about to be added, so the bond comes before the
        // count is raised. Atoms 60 to 68 and ten bonds make 100 - 69 + 1 = 32 rings.
        looped.bonds.emplace_back(previous, looped.atoms);
        previous = looped.atoms++;
    }
    looped.bonds.emplace_back(previous, 59);
    m_mol = Build(looped);
    auto adj = MakeAdj(*m_mol);
    CountingLimit counting;
    {
        vrRingInfo info(*adj, vrRingInfo::kPerceiveAll);
        // With stopAt at 0 this run goes to the end and counts the questions of a full build,
        // which sets the range of the loop below.
        info.Build(&counting.limit);
        ASSERT_TRUE(info.IsComplete());
    }
    int quiet = 0, logged = 0, later = 0;
    for (int stop = 1; stop <= counting.asked; ++stop) {
        CountingLimit limit;
        limit.stopAt = stop;
        std::stringbuf log;
        vrLogger.GetForkBuffer().ConnectStream(&log);
        vrRingInfo info(*adj, vrRingInfo::kPerceiveAll);
        try {
            info.Build(&limit.limit);
        } catch (const qkTimer::Timeout&) {
            // Asked by the passes after the search (bridged rings), which throw.
            ++later;
            // Needed on this path as well, because log is destroyed at the end of each pass of the
            // loop.
            vrLogger.GetForkBuffer().DisconnectStream(&log);
            continue;
        }
        vrLogger.GetForkBuffer().DisconnectStream(&log);
        EXPECT_FALSE(info.IsComplete()) << stop;
        EXPECT_LT(info.RingsOfType(vrRingInfo::kSSSR).Count(), 32) << stop;
        // A log with some other message raises neither counter, and the sum checked at the end
        // then comes out short.
        if (log.str().empty())
            ++quiet;
        else if (log.str().find("Ring perception error: timeout") != std::string::npos)
            ++logged;
    }
    EXPECT_GT(quiet, 0);
    EXPECT_GT(logged, 0);
    EXPECT_EQ(counting.asked, quiet + logged + later);
}

TEST_F(RingInfo, ExpiredLimitDuringMessagePassingIsLoggedAndMarksTheBuildIncomplete)
{
    FrozenClock clock(5000);
    qkTimeout limit(1000, false);
    clock.Set(5000 + 600);
    std::stringbuf log;
    vrLogger.GetForkBuffer().ConnectStream(&log);
    m_mol = Build(Fullerene60());
    auto adj = MakeAdj(*m_mol);
    vrRingInfo info(*adj, vrRingInfo::kPerceiveAll);
    // The search stops at its first poll; with no ring found the later passes have nothing to do.
    EXPECT_NO_THROW(info.Build(&limit));
    vrLogger.GetForkBuffer().DisconnectStream(&log);
    EXPECT_FALSE(info.IsComplete());
    EXPECT_LT(info.RingsOfType(vrRingInfo::kSSSR).Count(), 31);
    EXPECT_NE(std::string::npos, log.str().find("Ring perception error: timeout")) << log.str();
}

}  // namespace
