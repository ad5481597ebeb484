// Clean Up Structure on a test page with the document's own undo history and the real layout
// bridge: rings come out regular and chains zig-zag at the page's bond length and chain angle,
// only selected atoms move, and the whole clean-up is one undo step.

#include "AppModelTestBed.h"
#include "UndoTestKit.h"

#include "AnalysisServices.h"
#include "AtomBondTable.h"
#include "Document.h"
#include "Page.h"
#include "StructureCleanUp.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVXDrawingSettings.h"
#include "ZvAnalysisService.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"
#include "vrStartup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

namespace {

using namespace testbed;
using Point = qk::PointTemplate3D<double>;

using Snapshot = PageSnapshot;

// Draws small structures on a test page, runs CleanUp or MakeRealFixedLengths over a selection of
// them, and checks the resulting coordinates, bond orders and undo state. The fixture's builders
// place atoms and bonds, Selecting and Everything turn them into the selection that CleanUp takes,
// and Take captures the page so that two states can be compared. The analysis service is a shared
// slot: the constructor empties it and installs the real one, some tests swap in a RecordingLayout
// to see what CleanUp hands over, and the destructor puts the earlier service back.
class StructureCleanUp : public ::testing::Test {
protected:
    // Install hands back the service it replaces. That one is held in m_analysis before
    // InstallAnalysisServices fills the slot again.
    StructureCleanUp()
        : m_analysis(ZvServices::Analysis().Install(nullptr))
    {
        vrInstallCoreServices();
        InstallAnalysisServices();
    }
    // Runs even after a failed assertion, so a RecordingLayout left in the slot by one test does
    // not reach the next.
    ~StructureCleanUp() override { ZvServices::Analysis().Install(m_analysis); }

    ZVAtom* AtomAt(double x, double y) { return page.MakeZVAtom(Point(x, y, 0), nullptr, -1); }
    ZVBond* Bond(ZVAtom* a, ZVAtom* b, std::int8_t order = 1, std::int8_t type = 1)
    {
        return page.MakeZVBond(a, b, order, type, -1, -1, -1);
    }
    double BondLength() const { return page.GetDrawSetting(kZVXProp_BondLength).AsDouble(); }
    // Distance in the page plane; z takes no part.
    static double Length(const ZVBond* bond)
    {
        const Point a = bond->GetAtom1()->GetPos();
        const Point b = bond->GetAtom2()->GetPos();
        return std::hypot(a.x - b.x, a.y - b.y);
    }
    // The angle at the middle atom, from 0 to 180 degrees whichever way round the outer atoms are
    // given.
    static double Angle(const ZVAtom* a, const ZVAtom* middle, const ZVAtom* c)
    {
        const Point m = middle->GetPos();
        const double t =
            std::atan2(a->GetPos().y - m.y, a->GetPos().x - m.x) - std::atan2(c->GetPos().y - m.y, c->GetPos().x - m.x);
        double d = std::abs(t) * 180 / std::numbers::pi;
        // Two atan2 results can differ by up to a full turn. Arms at 170 and -170 degrees differ
        // by 340, which folds to the true 20.
        return d > 180 ? 360 - d : d;
    }
    Snapshot Take() { return TakeSnapshot(page); }
    // The vector becomes a set, so order does not matter and an object listed twice counts once.
    ZvSetSelection Selecting(const std::vector<ZVObject*>& objects)
    {
        return ZvSetSelection(&page, ZVObjectSet<ZVObject*>(objects.begin(), objects.end()), false);
    }
    ZvSetSelection Everything()
    {
        std::vector<ZVObject*> objects(page.Atoms().begin(), page.Atoms().end());
        objects.insert(objects.end(), page.Bonds().begin(), page.Bonds().end());
        return Selecting(objects);
    }
    // A benzene ring squashed and tilted, with its Kekule bonds.
    std::vector<ZVAtom*> SkewedBenzene()
    {
        std::vector<ZVAtom*> ring;
        for (int i = 0; i < 6; ++i) {
            const double a = 2 * std::numbers::pi * i / 6;
            // The sine term in x shears the ring and the smaller factor in y flattens it. Corner 0
            // lands at (3800, 3000), corner 1 near (3617, 3286) and corner 2 near (2817, 3286), so
            // neighbouring sides are about 340 and 800 long.
            ring.push_back(AtomAt(3000 + 800 * std::cos(a) + 250 * std::sin(a), 3000 + 330 * std::sin(a)));
        }
        // Even i gives a double bond and odd i a single one: three doubles that alternate round
        // the ring. The remainder joins corner 5 back to corner 0.
        for (int i = 0; i < 6; ++i)
            Bond(ring[static_cast<std::size_t>(i)], ring[static_cast<std::size_t>((i + 1) % 6)], i % 2 ? 1 : 2,
                 i % 2 ? 1 : 2);
        return ring;
    }
    // A hexane drawn bent and uneven.
    std::vector<ZVAtom*> BentChain()
    {
        // The first three bonds are about 539, 316 and 901 long, so neither the lengths nor the
        // angles are right to begin with.
        const std::vector<std::array<double, 2>> at = {{0, 0},      {200, 500},  {300, 800},
                                                       {350, 1700}, {900, 1750}, {1000, 2100}};
        std::vector<ZVAtom*> chain;
        for (const auto& p : at)
            chain.push_back(AtomAt(8000 + p[0], 1000 + p[1]));
        for (std::size_t i = 0; i + 1 < chain.size(); ++i)
            Bond(chain[i], chain[i + 1]);
        return chain;
    }

    TestServices services;
    ModelUndoSlot undoSlot;
    UndoDocument document;
    // A reference obtained from document, so it has to be declared after it: members are built
    // from top to bottom.
    Page& page = document.NewPage();

private:
    std::shared_ptr<ZvAnalysisService> m_analysis;
};

TEST_F(StructureCleanUp, RingsComeOutRegularAndChainsZigZagInOneUndoStep)
{
    const std::vector<ZVAtom*> ring = SkewedBenzene();
    const std::vector<ZVAtom*> chain = BentChain();
    // Closes the record that holds the drawing of the atoms. Left open, it could take in the
    // clean-up too, and one undo would no longer bring back just the state in before.
    ZvServices::Selection()->EndRecordUndo(document);
    const Snapshot before = Take();

    // The clean-up command's own mode keeps rings as drawn: label expansion's redesigns them.
    EXPECT_EQ(CleanUp(Everything(), cleanupmode::kExpandLabel, true, nullptr, nullptr, true), 0);
    ZvServices::Selection()->EndRecordUndo(document);
    const double length = BondLength();
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const ZVAtom* a = ring[i];
        // A ring bond is reached from both of its atoms, so it is measured twice.
        for (const ZVBond* bond : a->GetBonds())
            EXPECT_NEAR(Length(bond), length, length * 1e-3);
        // Adding 5 modulo 6 steps back one corner without going negative: for i = 0 the neighbours
        // are 5 and 1.
        EXPECT_NEAR(Angle(ring[(i + 5) % 6], a, ring[(i + 1) % 6]), 120.0, 0.1);
    }
    const double chainAngle = page.GetDrawSetting(kZVXProp_ChainAngle).AsDouble();
    for (std::size_t i = 1; i + 1 < chain.size(); ++i) {
        // An inner atom's first bond is the one to the atom before it, because BentChain makes the
        // bonds from the start of the chain onwards.
        EXPECT_NEAR(Length(chain[i]->GetBonds()[0]), length, length * 1e-3);
        EXPECT_NEAR(Angle(chain[i - 1], chain[i], chain[i + 1]), chainAngle, 0.5) << i;
    }
    // Kekule bonds stay where they were drawn.
    int doubles = 0;
    for (const ZVBond* bond : page.Bonds())
        doubles += bond->GetOrder() == 2;
    EXPECT_EQ(doubles, 3);

    const Snapshot after = Take();
    // Stops here if the clean-up changed nothing, since the undo and redo checks below would then
    // prove nothing.
    ASSERT_NE(after, before);
    // A single undo has to restore the whole earlier page and a single redo the whole cleaned one,
    // ring and chain together.
    document.PerformUndo();
    EXPECT_EQ(Take(), before);
    document.PerformRedo();
    EXPECT_EQ(Take(), after);
}

// Records what reaches the layout and lays nothing out.
class RecordingLayout : public ZvAnalysisService {
public:
    // Copies its arguments into the fields, where a test can read them after CleanUp returns. The
    // two maps are ignored. The table is taken by reference, so changes to its bonds are seen by
    // the caller.
    bool SDGCleanUpSelected(AtomBondTable& table, std::uint32_t mode, const std::set<int>& atoms,
                            const std::set<int>& bonds, std::int16_t length, std::int16_t angle,
                            const std::map<int, int>&, const std::map<int, int>&) override
    {
        tableAtoms = table.atoms.size();
        tableBonds = table.bonds.size();
        this->mode = mode;
        this->atoms = atoms;
        this->bonds = bonds;
        bondLength = length;
        chainAngle = angle;
        // Rewrites all the entries, selected or not, which leaves it to CleanUp to decide which
        // bonds accept the proposal.
        if (proposeDoubles)
            for (BondTabEntry& bond : table.bonds) {
                bond.order = 2;
                bond.display = 2;
            }
        return answer;
    }
    std::size_t tableAtoms = 0;
    std::size_t tableBonds = 0;
    std::uint32_t mode = 0;
    std::set<int> atoms;
    std::set<int> bonds;
    std::int16_t bondLength = 0;
    std::int16_t chainAngle = 0;
    // Returned after the recording is done, so the other fields are filled even when the layout
    // reports failure.
    bool answer = true;
    bool proposeDoubles = false;  // the layout turns every bond into a double bond
};

TEST_F(StructureCleanUp, ThePartSelectedMovesWhileTheWholeStructureIsSeen)
{
    const std::vector<ZVAtom*> chain = BentChain();
    auto layout = std::make_shared<RecordingLayout>();
    ZvServices::Analysis().Install(layout);
    // The fraction tells truncating from rounding: 612.75 must arrive as 612, not 613.
    document.SetDrawSetting(kZVXProp_BondLength, ZVVariant(612.75));
    std::vector<ZVObject*> part(chain.begin() + 2, chain.end());
    // The last bond of atom i leads to atom i + 1, so this adds the three bonds that lie wholly
    // between selected atoms. The one from atom 1 to atom 2 stays out.
    for (std::size_t i = 2; i + 1 < chain.size(); ++i)
        part.push_back(chain[i]->GetBonds().back());
    CleanUp(Selecting(part), cleanupmode::kCleanup | cleanupmode::kLinearChains, true, nullptr, nullptr, true);
    // The table describes the whole chain of six atoms and five bonds. The two sets then name the
    // selected part by position, counted from 0.
    EXPECT_EQ(layout->tableAtoms, 6u);
    EXPECT_EQ(layout->tableBonds, 5u);
    EXPECT_EQ(layout->atoms, (std::set<int>{2, 3, 4, 5}));
    EXPECT_EQ(layout->bonds, (std::set<int>{2, 3, 4}));
    // The length truncated; straight chains are this side's business, not the library's.
    EXPECT_EQ(layout->bondLength, 612);
    // With kLinearChains the angle passed on is 180, and the flag itself is gone from the mode
    // that the layout receives.
    EXPECT_EQ(layout->chainAngle, 180);
    EXPECT_EQ(layout->mode, cleanupmode::kCleanup);

    // A failed layout leaves the drawing as it was.
    ZvServices::Selection()->EndRecordUndo(document);
    const Snapshot before = Take();
    layout->answer = false;
    CleanUp(Everything(), cleanupmode::kCleanup, true, nullptr, nullptr, true);
    EXPECT_EQ(Take(), before);
}

TEST_F(StructureCleanUp, OnlySelectedBondsThatAreNotDativeTakeTheLayoutsBonds)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(600, 0);
    ZVAtom* c = AtomAt(900, 500);
    ZVAtom* d = AtomAt(1500, 500);
    ZVBond* plain = Bond(a, b);
    // Type 12 is the kind that must keep both its order and its type, although the bond is
    // selected and the layout proposes a double.
    ZVBond* dative = Bond(b, c, 1, 12);
    // Shares the selected atom c but is not selected itself, so the proposal must not reach it.
    ZVBond* outside = Bond(c, d);
    auto layout = std::make_shared<RecordingLayout>();
    layout->proposeDoubles = true;
    ZvServices::Analysis().Install(layout);
    CleanUp(Selecting({a, b, c, plain, dative}), cleanupmode::kCleanup, true, nullptr, nullptr, true);
    EXPECT_EQ(plain->GetOrder(), 2);
    EXPECT_EQ(dative->GetOrder(), 1);
    EXPECT_EQ(dative->GetType(), 12);
    EXPECT_EQ(outside->GetOrder(), 1);
}

TEST_F(StructureCleanUp, AnEmptySelectionDoesNothing)
{
    SkewedBenzene();
    ZvServices::Selection()->EndRecordUndo(document);
    const Snapshot before = Take();
    EXPECT_EQ(CleanUp(Selecting({}), cleanupmode::kCleanup, true, nullptr, nullptr, true), 0);
    EXPECT_EQ(Take(), before);
    // An open record here would turn a command that did nothing into an undo step.
    EXPECT_FALSE(ZvServices::Selection()->HasOpenUndoRecord(document));
}

TEST_F(StructureCleanUp, LinearChainsRunLevelFromTheLowestIdAtom)
{
    const std::vector<ZVAtom*> chain = BentChain();
    CleanUp(Everything(), cleanupmode::kCleanup | cleanupmode::kLinearChains, true, nullptr, nullptr, true);
    // Both atoms are found by comparing IDs, so the check does not assume that IDs follow the
    // order of drawing.
    const ZVAtom* lowest = *std::min_element(chain.begin(), chain.end(),
                                             [](const ZVAtom* a, const ZVAtom* b) { return a->GetID() < b->GetID(); });
    const ZVAtom* highest = *std::max_element(chain.begin(), chain.end(),
                                              [](const ZVAtom* a, const ZVAtom* b) { return a->GetID() < b->GetID(); });
    // Equal y and a greater x mean that the line runs level and to the right of the lowest ID.
    EXPECT_NEAR(highest->GetPos().y, lowest->GetPos().y, 1e-6);
    EXPECT_GT(highest->GetPos().x, lowest->GetPos().x);
    for (std::size_t i = 1; i + 1 < chain.size(); ++i)
        EXPECT_NEAR(Angle(chain[i - 1], chain[i], chain[i + 1]), 180.0, 0.5) << i;
}

TEST_F(StructureCleanUp, FixedLengthsMoveTheFarSideOnly)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(300, 400);
    ZVAtom* c = AtomAt(300, 1000);
    ZVBond* ab = Bond(a, b);
    ZVBond* bc = Bond(b, c);
    // The bond from (0, 0) to (300, 400) is 500 long. Stretching it to 1000 shifts b by (300, 400)
    // to (600, 800), and c goes along by the same amount, from (300, 1000) to (600, 1400), so bc
    // stays 600.
    MakeRealFixedLengths(Selecting({ab}), 1000);
    EXPECT_EQ(a->GetPos(), Point(0, 0, 0));
    EXPECT_NEAR(b->GetPos().x, 600, 1e-9);
    EXPECT_NEAR(b->GetPos().y, 800, 1e-9);
    EXPECT_NEAR(c->GetPos().x, 600, 1e-9);
    EXPECT_NEAR(c->GetPos().y, 1400, 1e-9);
    // The new length is also stored as the bond's own setting.
    EXPECT_NEAR(ab->GetDrawSetting(kZVXProp_BondLength).AsDouble(), 1000, 1e-9);

    // A bridged bond is passed over: asked for 50, it keeps its 600.
    bc->SetConnectivity(kConnectivityBridged);
    MakeRealFixedLengths(Selecting({bc}), 50);
    EXPECT_NEAR(Length(bc), 600, 1e-9);
}

TEST_F(StructureCleanUp, AChargeSymbolFollowsItsAtomToItsNewPlace)
{
    const std::vector<ZVAtom*> chain = BentChain();
    // Moved 2000 to the right of where BentChain put it, so the layout has to bring it a long way
    // back.
    chain[3]->SetPos(Point(10350, 2700, 0));  // far out of the chain's line
    auto* plus = Make<TestSymbol>(page);
    plus->madeKind = 8;
    const Point was = chain[3]->GetPos();
    plus->start = Point(was.x + 150, was.y - 150, 0);
    plus->end = Point(was.x + 90, was.y - 150, 0);
    // Ties the symbol to this atom in the test's charge service, which is how the clean-up can
    // tell what the symbol should follow.
    services.tools->charges->assigned[plus] = chain[3];
    std::vector<ZVObject*> objects(page.Atoms().begin(), page.Atoms().end());
    objects.insert(objects.end(), page.Bonds().begin(), page.Bonds().end());
    objects.push_back(plus);
    CleanUp(Selecting(objects), cleanupmode::kCleanup, true, nullptr, nullptr, true);
    const Point now = chain[3]->GetPos();
    // The symbol starts about 212 from its atom. Once the atom has moved more than 600, a symbol
    // left behind would be at least 388 away and fail the limit of 300 below.
    ASSERT_GT(std::hypot(now.x - was.x, now.y - was.y), 600);
    EXPECT_LT(std::hypot(plus->start.x - now.x, plus->start.y - now.y), 300);
}

TEST(CleanUpCommands, RegisterUnderTheirNumbers)
{
    // Has to come before the lookups, which find the numbers by name in the shared CommandStash.
    RegisterCleanUpCommands();
    const std::vector<std::pair<const char*, CommandNumber>> commands = {{"cleanStructure", 356},
                                                                         {"cleanReaction", 368},
                                                                         {"cleanSequence", 2160},
                                                                         {"setLinearPeptide", 2059},
                                                                         {"expandLabel", 357}};
    for (const auto& [name, number] : commands)
        EXPECT_EQ(CommandStash::Instance().GetCommandID(name), number) << name;
}

}  // namespace
