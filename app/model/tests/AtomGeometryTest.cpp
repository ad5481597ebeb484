// The atom geometry the writer stores: tetrahedral centres of the chemistry model with their
// drawing bonds (or molecule bond indexes) in the model's order.

#include "AtomTestKit.h"

#include "AtomBondTable.h"
#include "AtomGeometry.h"
#include "CoreMoleculeKit.h"

using namespace testbed;

namespace {

struct AtomGeometryTest : AtomPageTest {
    // A centre (drawn atom and table atom 0) with a neighbour per bond order given, all in one
    // fragment; the core molecule and table are the fragment's.
    void Build(const std::vector<std::int8_t>& orders)
    {
        centre = AtomAt(0, 0);
        std::vector<std::pair<int, int>> pairs;
        std::vector<int> doubles;
        table.atomMap.Map(centre, 0);
        for (std::size_t i = 0; i < orders.size(); ++i) {
            ZVAtom* neighbour = AtomAt(600.0 * static_cast<double>(i + 1), 300, FragmentOf(centre));
            bonds.push_back(Bond(centre, neighbour, orders[i]));
            table.atomMap.Map(neighbour, static_cast<int>(i + 1));
            table.bondMap.Map(bonds.back(), static_cast<int>(i));
            pairs.emplace_back(0, static_cast<int>(i + 1));
            if (orders[i] == 2)
                doubles.push_back(static_cast<int>(i));
        }
        molecule = MakeCoreMolecule(static_cast<int>(orders.size()) + 1, pairs, doubles);
        services.factories->groupMolecules[centre->GetOwnGroup()] = molecule.get();
        services.factories->groupTables[centre->GetOwnGroup()] = &table;
    }
    ZVXAtomGeometry Geometry(std::vector<const ZVBond*>& ordered)
    {
        ordered.clear();
        return GetAtomGeometry(centre, ordered);
    }

    ZVAtom* centre = nullptr;
    std::vector<const ZVBond*> bonds;
    DerivedAtomBondTable table;
    std::shared_ptr<vrMolecule> molecule;
};

TEST_F(AtomGeometryTest, CodesGiveTheModelOrder)
{
    Build({1, 1, 1, 1});
    std::vector<const ZVBond*> ordered;
    {
        const auto stereo = InstallAtomStereoCodes({1, 0, 0, 0, 0});
        EXPECT_EQ(Geometry(ordered), kZVXAtomGeometry_Tetrahedral);
        EXPECT_EQ(ordered, bonds);
    }
    {
        ForgetPerceptions(*molecule);
        const auto stereo = InstallAtomStereoCodes({2, 0, 0, 0, 0});
        EXPECT_EQ(Geometry(ordered), kZVXAtomGeometry_Tetrahedral);
        EXPECT_EQ(ordered, (std::vector<const ZVBond*>{bonds[0], bonds[1], bonds[3], bonds[2]}));
    }
    for (const int code : {0, 3, 4}) {
        ForgetPerceptions(*molecule);
        const auto stereo = InstallAtomStereoCodes({code, 0, 0, 0, 0});
        EXPECT_EQ(Geometry(ordered), kZVXAtomGeometry_Unknown) << code;
        EXPECT_TRUE(ordered.empty()) << code;
    }

    // The index form lists the molecule's bonds.
    ForgetPerceptions(*molecule);
    const auto stereo = InstallAtomStereoCodes({2, 0, 0, 0, 0});
    std::vector<std::int16_t> indexes;
    EXPECT_EQ(GetAtomGeometry(0, *molecule, indexes), kZVXAtomGeometry_Tetrahedral);
    EXPECT_EQ(indexes, (std::vector<std::int16_t>{0, 1, 3, 2}));
    indexes.clear();
    EXPECT_EQ(GetAtomGeometry(-1, *molecule, indexes), kZVXAtomGeometry_Unknown);
    EXPECT_EQ(GetAtomGeometry(9, *molecule, indexes), kZVXAtomGeometry_Unknown);
    EXPECT_TRUE(indexes.empty());
}

TEST_F(AtomGeometryTest, BondsWithoutDrawingBondsAreNulls)
{
    // Three drawn bonds: the implicit hydrogen's place is null; a table bond made inside a label
    // has no drawing bond either.
    Build({1, 1, 1});
    const auto stereo = InstallAtomStereoCodes({1, 0, 0, 0});
    std::vector<const ZVBond*> ordered;
    EXPECT_EQ(Geometry(ordered), kZVXAtomGeometry_Tetrahedral);
    EXPECT_EQ(ordered, (std::vector<const ZVBond*>{bonds[0], bonds[1], bonds[2], nullptr}));

    DerivedAtomBondTable inner;
    inner.bondMap.Map(bonds[0], 0);
    inner.bondMap.Map(bonds[2], 2);
    std::vector<const ZVBond*> mapped;
    ZVXAtomGeometry geometry = kZVXAtomGeometry_Unknown;
    GetAtomGeometryFromVrMolecule(mapped, geometry, molecule.get(), inner, 0);
    EXPECT_EQ(geometry, kZVXAtomGeometry_Tetrahedral);
    EXPECT_EQ(mapped, (std::vector<const ZVBond*>{bonds[0], nullptr, bonds[2], nullptr}));

    // Index -1, or no molecule, does nothing.
    mapped.clear();
    geometry = kZVXAtomGeometry_Unknown;
    GetAtomGeometryFromVrMolecule(mapped, geometry, molecule.get(), inner, -1);
    GetAtomGeometryFromVrMolecule(mapped, geometry, nullptr, inner, 0);
    EXPECT_EQ(geometry, kZVXAtomGeometry_Unknown);
    EXPECT_TRUE(mapped.empty());
}

TEST_F(AtomGeometryTest, OnlyPossibleCentresAreLookedUp)
{
    std::vector<const ZVBond*> ordered;
    EXPECT_EQ(GetAtomGeometry(nullptr, ordered), kZVXAtomGeometry_Unknown);

    // Two single bonds: not looked up, whatever the molecule says.
    Build({1, 1});
    const auto stereo = InstallAtomStereoCodes({1, 0, 0});
    EXPECT_EQ(Geometry(ordered), kZVXAtomGeometry_Unknown);
    EXPECT_TRUE(ordered.empty());

    // A cumulated centre (two double bonds) is.
    AtomGeometryTest::bonds.clear();
    table = DerivedAtomBondTable();
    Build({2, 2});
    EXPECT_EQ(Geometry(ordered), kZVXAtomGeometry_Tetrahedral);

    // A centre in a group without molecule gives unknown.
    services.factories->groupMolecules.clear();
    EXPECT_EQ(Geometry(ordered), kZVXAtomGeometry_Unknown);
}

TEST_F(AtomGeometryTest, AtomsInsideContractedLabelsReadTheLabelsStructure)
{
    Build({1, 1, 1, 1});
    services.factories->groupMolecules.clear();
    ZVAtom* owner = AtomAt(-3000, 0);
    auto parser = std::make_unique<TestContractedLabel>();
    parser->objects.insert(centre);
    for (const ZVBond* bond : bonds) {
        parser->objects.insert(const_cast<ZVBond*>(bond));
        parser->objects.insert(bond->OtherAtom(centre));
    }
    for (ZVObject* object : parser->objects)
        object->SetParent(owner);
    TestText& label = Label(owner, "R");
    std::unique_ptr<LabelParser> slot = std::move(parser);
    label.SwapParser(slot);

    std::vector<const ZVBond*> ordered;
    EXPECT_THROW(Geometry(ordered), MissingService);

    services.analysis->abt2vrMol = CopyTableIntoMolecule;
    const auto stereo = InstallAtomStereoCodes({1, 1, 1, 1, 1});
    EXPECT_EQ(Geometry(ordered), kZVXAtomGeometry_Tetrahedral);
    EXPECT_EQ(std::set<const ZVBond*>(ordered.begin(), ordered.end()),
              std::set<const ZVBond*>(bonds.begin(), bonds.end()));

    // Another parser on the owner: unknown, never the group's molecule.
    slot = std::make_unique<TestDerivedLabel>();
    label.SwapParser(slot);
    EXPECT_EQ(Geometry(ordered), kZVXAtomGeometry_Unknown);
}

}  // namespace
