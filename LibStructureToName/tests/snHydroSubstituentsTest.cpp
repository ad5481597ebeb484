// Hydro prefixes as substituents of their ring parent: made from the first numbering's hydro
// positions, cited after the alphabetized prefixes next to the parent, taken out again when the
// parent is numbered afresh.

#include "snTestKit.h"

#include "sn_parentHydride.h"

#include <string>
#include <vector>

namespace {

using snkit::NameCase;

class HydroSubstituentsTest : public snkit::AssembledNames { };

// The parent's "hydro" substituents by the atom they stand on.
std::vector<int> HydroAtoms(const SNParentHydride& parent)
{
    std::vector<int> atoms;
    for (const auto& [atom, list] : parent.GetSubstituents())
        for (const SNParentSubstituent* substituent : list)
            if (substituent->GetStructureName() == "hydro")
                atoms.push_back(atom);
    return atoms;
}

TEST_F(HydroSubstituentsTest, HydroPrefixesArePseudoSubstituentsCitedLast)
{
    // The saturated places that the indicated hydrogen leaves are substituents of the ring
    // parent; the base name is the mancude ring and the prefix cites them after the others.
    auto mol = snkit::Smiles("CN1CCC=C1");
    SNNamedObject named(*mol, mol.get(), nullptr);
    EXPECT_EQ(named.GetStructureName(false, nullptr, nullptr, nullptr), "1-methyl-2,3-dihydro-1<i>H</i>-pyrrole");
    SNParentHydride& parent = named.GetParentBaseChain();
    EXPECT_TRUE(parent.CitesHydroAsSubstituents());
    EXPECT_EQ(HydroAtoms(parent), (std::vector<int>{2, 3}));
    EXPECT_EQ(named.GetBaseName("-", "-"), "1<i>H</i>-pyrrole");
    EXPECT_TRUE(named.CitesSubstituentPrefixes());
    // Namers that cite other prefixes among these leave the hydro prefixes with the parent word.
    const SNCitedPrefixes cited = named.GetCitedPrefixes();
    ASSERT_EQ(cited.entries.size(), 1U);
    EXPECT_EQ(cited.entries[0].text, "methyl");
    EXPECT_TRUE(cited.hyphenBeforeParent);
    // Made once for the first numbering; made again, not added to, when assigned afresh.
    parent.AssignIndicatedHydrogens();
    parent.ReassignIndicatedHydrogens();
    EXPECT_EQ(HydroAtoms(parent), (std::vector<int>{2, 3}));
    parent.CleanupIndicatedHydrogens();
    EXPECT_TRUE(HydroAtoms(parent).empty());
    ASSERT_EQ(parent.GetSubstituents().size(), 1U);
    EXPECT_EQ(parent.GetSubstituents().begin()->first, 1);
}

TEST_F(HydroSubstituentsTest, HydroPrefixesAloneAreNoSubstituentPrefixes)
{
    auto mol = snkit::Smiles("C1COC=C1");
    SNNamedObject named(*mol, mol.get(), nullptr);
    EXPECT_EQ(named.GetStructureName(false, nullptr, nullptr, nullptr), "2,3-dihydrofuran");
    EXPECT_EQ(named.GetBaseName("-", "-"), "furan");
    EXPECT_FALSE(named.CitesSubstituentPrefixes());
    EXPECT_TRUE(named.GetCitedPrefixes().empty());
    // A lone deuterium on a hydro position stays when the hydro substituents go.
    auto labelled = snkit::Smiles("[2H]C1COC=C1");
    SNNamedObject other(*labelled, labelled.get(), nullptr);
    other.GetStructureName(false, nullptr, nullptr, nullptr);
    SNParentHydride& parent = other.GetParentBaseChain();
    parent.CleanupIndicatedHydrogens();
    int kept = 0;
    for (const auto& [atom, list] : parent.GetSubstituents())
        for (const SNParentSubstituent* substituent : list)
            kept += substituent->IsIsotopicHydrogen() ? 1 : 0;
    EXPECT_EQ(kept, 1);
    EXPECT_TRUE(HydroAtoms(parent).empty());
}

TEST_F(HydroSubstituentsTest, HydroPrefixesStandNextToTheParentInEveryRoad)
{
    const NameCase cases[] = {
        {"OCC1CCC=CO1", "(3,4-dihydro-2<i>H</i>-pyran-2-yl)methanol"},
        {"CC(=O)NC1=NCCS1", "<i>N</i>-(4,5-dihydrothiazol-2-yl)acetamide"},
        {"CC1(C)SC=C(C(=O)OC)NC1=O", "methyl 2,2-dimethyl-3-oxo-3,4-dihydro-2<i>H</i>-1,4-thiazine-5-carboxylate"},
        // An amide on a ring nitrogen cites its N-prefixes among the ring's, the hydro prefixes
        // still last.
        {"CC1=NN(C(N)=S)C(O)(C(F)(F)F)C1",
         "5-hydroxy-3-methyl-5-(trifluoromethyl)-4,5-dihydro-1<i>H</i>-pyrazole-1-carbothioamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(HydroSubstituentsTest, PolycyclicParentsCiteThemAsPrefixes)
{
    // Fused, bridged fused and spiro parents: the hydro positions are substituents and the base
    // name is the parent with its indicated hydrogen. Drawn in Kekule form, as the engine's entry
    // hands molecules on.
    struct ParentCase {
        const char* smiles;
        const char* name;
        size_t hydro;
        const char* base;
    };
    const ParentCase parents[] = {
        {"C1=CC=C2C(=C1)CCC2CC1=CC=CC=C1", "1-benzyl-2,3-dihydro-1<i>H</i>-indene", 2, "1<i>H</i>-indene"},
        {"CC1CC2C3C=CC(C3)C2C1", "2-methyl-2,3,3a,4,7,7a-hexahydro-1<i>H</i>-4,7-methanoindene", 6,
         "1<i>H</i>-4,7-methanoindene"},
        {"C1CCC2(C1)CCC1=CC=CC=C1C2", "3',4'-dihydro-1'<i>H</i>-spiro[cyclopentane-1,2'-naphthalene]", 2,
         "1'<i>H</i>-spiro[cyclopentane-1,2'-naphthalene]"},
        // A saturated retained name holds its hydrogenation itself.
        {"CN1CCC2=CC=CC=C21", "1-methylindoline", 0, "indoline"},
    };
    for (const ParentCase& c : parents) {
        auto mol = snkit::Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        EXPECT_EQ(named.GetStructureName(false, nullptr, nullptr, nullptr), c.name);
        EXPECT_EQ(named.GetParentBaseChain().CitesHydroAsSubstituents(), c.hydro > 0) << c.name;
        EXPECT_EQ(HydroAtoms(named.GetParentBaseChain()).size(), c.hydro) << c.name;
        EXPECT_EQ(named.GetBaseName("-", "-"), c.base) << c.name;
    }
    const NameCase cases[] = {
        {"C1CCC2CCCCC2C1", "decahydronaphthalene"},
        {"CC(=O)Nc1ccc2c(c1)CCC2", "<i>N</i>-(2,3-dihydro-1<i>H</i>-inden-5-yl)acetamide"},
        {"C[Si](C)(C)C1CCc2ccccc12", "(2,3-dihydro-1<i>H</i>-inden-1-yl)trimethylsilane"},
        // They run into a bracket that opens the parent's name, and make no compound prefix of a
        // link between multiplied units.
        {"CC1OCOC2COC(c3ccccc3)OC12",
         "8-methyl-2-phenyltetrahydro-2<i>H</i>,6<i>H</i>-[1,3]dioxino[5,4-<i>d</i>][1,3]dioxine"},
        {"Cc1nnc2n1CCCC2", "3-methyl-5,6,7,8-tetrahydro[1,2,4]triazolo[4,3-<i>a</i>]pyridine"},
        {"OCC1OCOC2C(CO)OCOC12",
         "tetrahydro-2<i>H</i>,6<i>H</i>-[1,3]dioxino[5,4-<i>d</i>][1,3]dioxine-4,8-diyldimethanol"},
        {"O=C1NC(=O)C2C3C=CC(C3)C12", "3a,4,7,7a-tetrahydro-1<i>H</i>-4,7-methanoisoindole-1,3(2<i>H</i>)-dione"},
        {"CC(=O)OCN1C(=O)C2C3C=CC(C3)C2C1=O",
         "(1,3-dioxo-2,3,3a,4,7,7a-hexahydro-1<i>H</i>-4,7-methanoisoindol-2-yl)methyl acetate"},
        // Every hydrogen of the hydro parent replaced: the halogens cite their locants beside the
        // hydro prefixes.
        {"O=C1C(Cl)=C(Cl)C2(Cl)C1(Cl)C1(Cl)C(Cl)=C(Cl)C2(Cl)C1=O",
         "2,3,3a,4,5,6,7,7a-octachloro-3a,4,7,7a-tetrahydro-1<i>H</i>-4,7-methanoindene-1,8-dione"},
        {"OC(=O)CC1CCC2(CC1)CCc1ccccc1C2",
         "2-(3',4'-dihydro-1'<i>H</i>-spiro[cyclohexane-1,2'-naphthalen]-4-yl)ethanoic acid"},
        // A saturated spiro union cites the locants of its hydro prefixes all the same.
        {"CC1CCC2(OC1)OC1CC3C4CCC5CC(O)CCC5(C)C4CCC3(C)C1C2C",
         "5',6a,8a,9-tetramethyl-1,2,2a,3,4,5,6,6a,6b,7,8,8a,8b,9,11a,12,12a,12b-octadecahydrospiro"
         "[naphtho[2',1':4,5]indeno[2,1-<i>b</i>]furan-10,2'-oxan]-4-ol"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(HydroSubstituentsTest, PhaneNumberingsTakeTheirBeadsHydrogen)
{
    // A phane numbering holds the indicated hydrogen and hydro positions of the bead numberings
    // it runs through, the hydro positions as substituents; the name still refuses beads that
    // cite indicated hydrogen (it would need composite locants for it).
    struct PhaneCase {
        const char* smiles;
        int indicated;
        size_t hydro;
    };
    const PhaneCase phanes[] = {
        {"C1=C2NC(=C1)CCCCC1=CC=C(N1)CCCC2", 2, 0},
        {"C1CC2OC(=C1)CCCCC1=CC=C(N1)CCCC2", 2, 2},
    };
    for (const PhaneCase& c : phanes) {
        auto mol = snkit::Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        EXPECT_EQ(snkit::ThrownCode([&] { named.GetStructureName(false, nullptr, nullptr, nullptr); }), 1235);
        SNParentHydride& phane = named.GetParentBaseChain();
        ASSERT_EQ(phane.GetBaseType(), baseTypePhane) << c.smiles;
        phane.AssignIndicatedHydrogens();
        EXPECT_EQ(phane.GetPrefixIndicatedHydrogenAtoms().Count(), c.indicated) << c.smiles;
        EXPECT_EQ(HydroAtoms(phane).size(), c.hydro) << c.smiles;
    }
    // Beads that need hydro prefixes alone: the phane cites them with composite locants (they
    // were refused).
    const NameCase named[] = {
        {"C1=CC2OC1CCCCC1=CC=C(O1)CCCC2",
         "6<sup>2</sup>,6<sup>5</sup>-dihydro-1(2,5)-furana-6(2,5)-furanacyclodecaphane"},
        {"CC1=CC2OC1CCCCC1=CC=C(O1)CCCC2",
         "6<sup>3</sup>-methyl-6<sup>2</sup>,6<sup>5</sup>-dihydro-1(2,5)-furana-6(2,5)-furanacyclodecaphane"},
        {"C1Cc2cc(CCCCc3ccc(cc3)CCCC4)ccc2CC14",
         "1<sup>1</sup>,1<sup>2</sup>,1<sup>3</sup>,1<sup>4</sup>-tetrahydro-1(2,6)-naphthalena-6(1,4)-"
         "benzenacyclodecaphane"},
        {"C1=CN2CC(C1)CCCCc1ccc(cc1)CCCC2",
         "1<sup>1</sup>,1<sup>2</sup>,1<sup>3</sup>,1<sup>4</sup>-tetrahydro-1(1,3)-pyridina-6(1,4)-"
         "benzenacyclodecaphane"},
    };
    ExpectNamesReadBack(named);
}

}  // namespace

TEST_F(HydroSubstituentsTest, OwnersCitingNoIndicatedHydrogenPlaceNoHydroPrefixes)
{
    // An owner that cites no indicated hydrogen (a ring bridge is named so) gets neither hydro
    // substituents nor hydro words in its base name: the name is the mancude ring's.
    struct Suppressed {
        const char* smiles;
        const char* base;
    };
    const Suppressed owners[] = {
        {"C1CC2=CC=CC=C2C1", "indene"},
        {"C1=CC2C3CC(C=C3)C2C1", "4,7-methanoindene"},
        {"C1CC=CNC1", "pyridine"},
    };
    for (const Suppressed& c : owners) {
        auto mol = snkit::Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        named.GetStructureName(true, nullptr, nullptr, nullptr);
        SNParentHydride& parent = named.GetParentBaseChain();
        parent.AssignIndicatedHydrogens();
        EXPECT_FALSE(parent.CitesHydroAsSubstituents()) << c.smiles;
        EXPECT_TRUE(HydroAtoms(parent).empty()) << c.smiles;
        EXPECT_EQ(named.GetBaseName("-", "-"), c.base) << c.smiles;
    }
}

TEST_F(HydroSubstituentsTest, RingBridgeHydroPositionsAreTheBridgedParents)
{
    // A partly hydrogenated pyridine bridge is cited as pyridino; its saturated positions are
    // hydro substituents of the bridged parent, numbered after the fused system's (the bridge's
    // own name wrote "dihydropyridine", and the name was refused).
    const NameCase cases[] = {
        {"c1ccc2c(c1)C1C3=C(CCN=C3)C2c2ccccc21", "9,10,14,15-tetrahydro-9,10-[3,4]pyridinoanthracene"},
        {"c1ccc2c(c1)C1C3=C(CC=NC3)C2c2ccccc21", "9,10,12,15-tetrahydro-9,10-[3,4]pyridinoanthracene"},
        {"c1ccc2c(c1)C1C3=C(CCNC3)C2c2ccccc21", "9,10,12,13,14,15-hexahydro-9,10-[3,4]pyridinoanthracene"},
        {"c1ccc2c(c1)C1C3CCNCC3C2c2ccccc21", "9,10,11,12,13,14,15,16-octahydro-9,10-[3,4]pyridinoanthracene"},
        {"c1ccc2c(c1)C1C3=C(NCC=C3)C2c2ccccc21", "9,10,12,13-tetrahydro-9,10-[2,3]pyridinoanthracene"},
    };
    ExpectNamesReadBack(cases);
    // Drawn in Kekule form, as the engine's entry hands molecules on.
    auto mol = snkit::Smiles("C1=CC=C2C(=C1)C1C3=C(CCN=C3)C2C2=CC=CC=C21");
    SNNamedObject named(*mol, mol.get(), nullptr);
    EXPECT_EQ(named.GetStructureName(false, nullptr, nullptr, nullptr),
              "9,10,14,15-tetrahydro-9,10-[3,4]pyridinoanthracene");
    EXPECT_EQ(HydroAtoms(named.GetParentBaseChain()).size(), 4U);
    EXPECT_EQ(named.GetBaseName("-", "-"), "9,10-[3,4]pyridinoanthracene");
}
