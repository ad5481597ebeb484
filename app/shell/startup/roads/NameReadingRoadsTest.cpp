// Reading a name in the running program: the name-to-structure command's dialog takes the name,
// the structure lands on the page, and the formula command writes what the page holds.
#include "ProgramRoads.h"

#include "GuiMenus.h"
#include "NameToStructureFrontEnd.h"
#include "ZVText.h"

#include "compatCFBundle.h"
#include "compatDialogs.h"
#include "compatHeadless.h"
#include "compatInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace namereadingroad {

using namespace roads;

compat::OSStatus RunNamed(const char* name) { return RunCommand(GetCommandForName(name)); }

class NameReadingRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        alertsBefore = compat::ShownAlerts().size();
        ASSERT_EQ(RunNamed("newDocument"), 0);
        document = FrontDocument();
        ASSERT_NE(document, nullptr);
    }
    void TearDown() override
    {
        EXPECT_EQ(AlertsSince(alertsBefore), std::vector<std::string>{});
        EXPECT_TRUE(CloseAllWithoutSaving());
    }

    // Runs the command; its dialog gets the name typed, without the name pasted below, and OK.
    void ConvertName(const std::string& name)
    {
        compat::Headless& headless = compat::GetHeadless();
        headless.At(0.2, [&] {
            const compat::DialogRef dialog = compat::GetDialogFromWindow(compat::FrontNonFloatingWindow());
            ASSERT_NE(dialog, nullptr);
            dialog->Item(NameToStructureDialog::kNameItem)->SetText(name);
            dialog->Item(NameToStructureDialog::kPasteNameItem)->SetValue(0);
        });
        headless.At(1.5, [&] {
            if (const compat::DialogRef dialog = compat::GetDialogFromWindow(compat::FrontNonFloatingWindow()))
                compat::HitDialogItem(dialog->Item(1));
        });
        headless.At(0, [] { RunCommand(kConvertNameToStructure); });
        headless.Advance(2.5);
    }

    struct Row {
        const char* name;
        int atoms;
        const char* formula;  // null: the atom count alone
    };

    // Each name on a new page: the page holds its atoms, and the formula command writes its
    // formula (those the reference toolkit gives for the structures).
    void ExpectStructures(const Row* begin, const Row* end)
    {
        for (const Row* row = begin; row != end; ++row) {
            ASSERT_EQ(RunNamed("newDocument"), 0);
            Document* front = FrontDocument();
            ConvertName(row->name);
            EXPECT_EQ(CountPageObjects(front).atoms, row->atoms) << row->name;
            if (!row->formula)
                continue;
            ASSERT_EQ(RunCommand(CommandCode("sall")), 0);
            EXPECT_EQ(RunNamed("insertChemicalFormula"), 0);
            compat::GetHeadless().Advance(0.5);
            const std::vector<std::string> lines = CaptionLines(front);
            EXPECT_NE(std::find(lines.begin(), lines.end(), row->formula), lines.end())
                << row->name << ": " << ::testing::PrintToString(lines);
        }
    }

    // The name on a new page gives its atoms, and the structure read from it is named again to
    // the same name (or to the namer's own way of writing it).
    void ExpectNamedAgain(const std::string& name, int atoms, const std::string& namedAs = {})
    {
        ASSERT_EQ(RunNamed("newDocument"), 0);
        Document* front = FrontDocument();
        ConvertName(name);
        EXPECT_EQ(CountPageObjects(front).atoms, atoms);
        ASSERT_EQ(RunCommand(CommandCode("sall")), 0);
        EXPECT_EQ(RunNamed("convertStructureToName"), 0);
        compat::GetHeadless().Advance(0.5);
        EXPECT_EQ(CaptionLines(front), std::vector<std::string>{namedAs.empty() ? name : namedAs});
    }

    // A line file opened through the program, its structure named.
    void ExpectOpenedLineNamed(const char* file, const char* line, const std::string& name)
    {
        const Opened opened = OpenThroughProgram(WriteScratchFile(file, line));
        ASSERT_EQ(opened.status, 0) << file << opened.error;
        ASSERT_NE(opened.document, nullptr) << file;
        ASSERT_EQ(RunCommand(CommandCode("sall")), 0);
        EXPECT_EQ(RunNamed("convertStructureToName"), 0);
        compat::GetHeadless().Advance(0.5);
        EXPECT_EQ(CaptionLines(opened.document), std::vector<std::string>{name}) << file;
    }

    std::size_t alertsBefore = 0;
    Document* document = nullptr;
};

// The dialog offers the last name again with its text selected: a name typed the second time
// replaces it rather than running on from it ("ethanolbenzene" is no name). Return typed straight
// after the name takes it, though the idle pass that enables OK has not run since the last key.
TEST_F(NameReadingRoad, ANameTypedIntoTheDialogAndReturnReplaceTheRememberedOne)
{
    for (const char* name : {"ethanol", "benzene"}) {
        ASSERT_EQ(RunNamed("newDocument"), 0);
        Document* front = FrontDocument();
        compat::Headless& headless = compat::GetHeadless();
        headless.At(0.2, [&] {
            const compat::DialogRef dialog = compat::GetDialogFromWindow(compat::FrontNonFloatingWindow());
            ASSERT_NE(dialog, nullptr);
            dialog->Item(NameToStructureDialog::kPasteNameItem)->SetValue(0);
            headless.TypeKey(0, name);
            headless.TypeKey(compat::kKeyCodeReturn, "");
        });
        headless.At(1.5, [&] {
            if (const compat::DialogRef dialog = compat::GetDialogFromWindow(compat::FrontNonFloatingWindow())) {
                ADD_FAILURE() << "Return left the dialog up with "
                              << dialog->Item(NameToStructureDialog::kNameItem)->Text();
                compat::HitDialogItem(dialog->Item(2));
            }
        });
        headless.At(0, [] { RunCommand(kConvertNameToStructure); });
        headless.Advance(2.5);
        EXPECT_EQ(CountPageObjects(front).atoms, std::string(name) == "ethanol" ? 3 : 6) << name;
    }
}

// A lexicon file that is there but damaged: the command reports why instead of doing nothing, and
// once the good file is back the next use reads the name.
TEST_F(NameReadingRoad, ADamagedLexiconIsReportedAndTheGoodOneIsReadOnTheNextUse)
{
    const fs::path root = fs::temp_directory_path() / "tolvarine-roads-bad-lexicon";
    const fs::path items = root / "SpecialPurpose" / "Zelvane Items";
    fs::create_directories(items);
    std::ofstream(items / "NameToStructure.dat", std::ios::binary) << "not a lexicon";
    compat::SetMainBundleFolderForTesting(root);
    ResetNameToStructureFrontEndForTesting();
    ConvertName("ethanol");
    const std::vector<std::string> alerts = AlertsSince(alertsBefore);
    ASSERT_EQ(alerts.size(), 1u) << ::testing::PrintToString(alerts);
    EXPECT_NE(alerts[0].find("The name-to-structure lexicon cannot be read."), std::string::npos) << alerts[0];
    EXPECT_EQ(CountPageObjects(document).atoms, 0);
    alertsBefore = compat::ShownAlerts().size();

    compat::SetMainBundleFolderForTesting(std::nullopt);
    ResetNameToStructureFrontEndForTesting();
    fs::remove_all(root);
    ConvertName("ethanol");
    EXPECT_EQ(CountPageObjects(document).atoms, 3);
}

// Words of the acids of phosphorus and sulfur, an ester letter and porphyrin.
TEST_F(NameReadingRoad, AcidAmideAndEsterNamesBecomeTheirStructures)
{
    const Row rows[] = {
        {"O,O-diethyl O-(4-nitrophenyl) phosphorothioate", 18, "Chemical Formula: C10H14NO5PS"},
        {"N,N'-diethylsulfuric diamide", 9, "Chemical Formula: C4H12N2O2S"},
        {"porphyrin", 24, "Chemical Formula: C20H14N4"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// An acyl stem's carbonyl and a phosphite's halogen are atoms of the structure drawn, not lost.
TEST_F(NameReadingRoad, FuroylAndChlorophosphiteNamesKeepEveryAtom)
{
    const Row rows[] = {
        {"2-furoyl chloride", 8, "Chemical Formula: C5H3ClO2"},
        {"diethyl chlorophosphite", 8, "Chemical Formula: C4H10ClO2P"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// Everyday reagent names: the toluoyl and thenoyl acyls, germanium's covalent chloride, and a
// stored whole name as one component of several.
TEST_F(NameReadingRoad, AcylChloridesCarbonGroupHalidesAndCompoundComponents)
{
    const Row rows[] = {
        {"p-toluoyl chloride", 10, "Chemical Formula: C8H7ClO"},
        {"2-thenoyl chloride", 8, "Chemical Formula: C5H3ClOS"},
        {"germanium tetrachloride", 5, nullptr},
        {"silicon dioxide", 3, nullptr},
        {"ethanol compound with hydrogen cyanide (1:1)", 5, nullptr},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// A peroxyanhydride, an enclosed composite bridge and a salt whose anion's charge gives three
// bases (one to one would give 11 atoms).
TEST_F(NameReadingRoad, PeroxyanhydrideBridgeAndRatioSaltNamesBecomeTheirStructures)
{
    const Row rows[] = {
        {"benzoic peroxyanhydride", 18, "Chemical Formula: C14H10O4"},
        {"1,4-dihydro-1,4-(epoxymethano)naphthalene", 12, "Chemical Formula: C11H10O"},
        {"pyridine phosphate", 23, nullptr},
        // A hydroxylamine is a base too: its hydrogen sulfate one to one (two bases would give 9).
        {"hydroxylamine hydrogen sulfate", 7, nullptr},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// Counted links after a two-ended group and Greek-letter locants: the hydrogen count of each
// formula shows no radical and no group on the wrong atom.
TEST_F(NameReadingRoad, CountedLinksAndGreekLetterNamesBecomeTheirStructures)
{
    const Row rows[] = {
        {"1,1'-(ethane-1,2-diyldisulfonyl)dibenzene", 20, "Chemical Formula: C14H14O4S2"},
        {"alpha-ethylbenzenemethanol", 10, "Chemical Formula: C9H12O"},
        {"alpha-methylcyclohexanone", 8, "Chemical Formula: C7H12O"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// A multiplied unit chained from two bridges, as the namer writes it, and a sulfonyl centre
// before class words.
TEST_F(NameReadingRoad, ChainedBridgeUnitAndSulfonylCentreNamesBecomeTheirStructures)
{
    const Row rows[] = {
        {"6,6'-(oxybis(ethane-2,1-diylsulfanediyl))bis(1,3,5-triazine-2,4-diamine)", 23,
         "Chemical Formula: C10H16N10OS2"},
        {"sulfonylbis(4,1-phenylene) diacetate", 23, "Chemical Formula: C16H14O6S"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// A chalcogen letter on a thio acid, imidic and hydrazonic acids, xylene's primed letter, a
// glycosidic linkage and a meta peroxy acid.
TEST_F(NameReadingRoad, ThioImidicAndPrimedLetterNamesBecomeTheirStructures)
{
    const Row rows[] = {
        {"ethanethioic O-acid", 4, "Chemical Formula: C2H4OS"},
        {"methyl benzenecarboximidate", 10, "Chemical Formula: C8H9NO"},
        {"benzenecarbohydrazonic acid", 10, "Chemical Formula: C7H8N2O"},
        {"alpha,alpha'-dichloro-p-xylene", 10, "Chemical Formula: C8H8Cl2"},
        {"beta-D-galactopyranosyl-(1->4)-D-glucopyranose", 23, "Chemical Formula: C12H22O11"},
        {"m-chloroperoxybenzoic acid", 11, "Chemical Formula: C7H5ClO3"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// A keto sugar, a glycol ether, a phosphonoyl halide (once with an O-Cl bond) and located
// ester words with a count.
TEST_F(NameReadingRoad, KetoSugarGlycolEtherAcylHalideAndCountedEsterNamesBecomeTheirStructures)
{
    const Row rows[] = {
        {"D-arabino-hex-2-ulose", 12, "Chemical Formula: C6H12O6"},
        {"methoxy ethylene glycol", 5, "Chemical Formula: C3H8O2"},
        {"phenylphosphonoyl dichloride", 10, "Chemical Formula: C6H5Cl2OP"},
        {"1,1-diethyl 3-methyl propane-1,1,3-tricarboxylate", 17, "Chemical Formula: C11H18O6"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// A multiplied acyl halide (once read as an anhydride with chloro groups) and a ring-assembly
// group on both its nitrogens (once not read).
TEST_F(NameReadingRoad, MultipliedAcylHalideAndAssemblyNitrogenNamesBecomeTheirStructures)
{
    const Row rows[] = {
        {"4,4'-oxydibenzoyl dichloride", 19, "Chemical Formula: C14H8Cl2O3"},
        {"2,2'-(10H,10'H-[2,2'-biphenothiazine]-10,10'-diyl)diacetic acid", 36, "Chemical Formula: C28H20N2O4S2"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// Carbonic dihydrazide (once read as carbonic acid with one hydrazide) and an arsonate ester.
TEST_F(NameReadingRoad, CarbonicDihydrazideAndArsonateNamesBecomeTheirStructures)
{
    const Row rows[] = {
        {"carbonohydrazide", 6, "Chemical Formula: CH6N4O"},
        {"diethyl phenylarsonate", 14, "Chemical Formula: C10H15AsO3"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// A counted ketone word, a cyclic ester from two locants on one acid word and a cation's charge
// number (the chloride ions stand apart: four atoms).
TEST_F(NameReadingRoad, CountedKetoneCyclicEsterAndChargeNumberNamesBecomeTheirStructures)
{
    const Row rows[] = {
        {"dimethyl diketone", 6, "Chemical Formula: C4H6O2"},
        {"ethane-1,2-diol 1,2-carbonate", 6, "Chemical Formula: C3H4O3"},
        {"iron(3+) chloride", 4, nullptr},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// Ester letters on a thio carbonate, a located methylene on an ester's anion word, an ending on a
// fusion carbon after its hydro word and an unsaturated bridge.
TEST_F(NameReadingRoad, ThioCarbonateMethyleneEsterFusionCarbonAndBridgeNamesBecomeTheirStructures)
{
    const Row rows[] = {
        {"O-ethyl S-methyl carbonodithioate", 7, "Chemical Formula: C4H8OS2"},
        {"diethyl 2-methylenebutanedioate", 13, "Chemical Formula: C9H14O4"},
        {"decahydronaphthalene-4a-carbaldehyde", 12, "Chemical Formula: C11H18O"},
        {"9,10-dihydro-9,10-ethenoanthracene", 16, "Chemical Formula: C16H12"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// A phosphate chain ester, class words on a multiplied bridge, an epoxide of a chain, a group
// without a locant on a group and the older name of a symmetric sulfide.
TEST_F(NameReadingRoad, PhosphateChainBridgeEpoxideAndSulfideNamesBecomeTheirStructures)
{
    const Row rows[] = {
        {"adenosine 5'-triphosphate", 31, "Chemical Formula: C10H16N5O13P3"},
        {"carbonylbis(4,1-phenylene) diacetate", 22, "Chemical Formula: C17H14O5"},
        {"2,3-epoxypropyl acetate", 8, "Chemical Formula: C5H8O3"},
        {"(methylethyl)benzene", 9, "Chemical Formula: C9H12"},
        {"methyl sulfide", 3, "Chemical Formula: C2H6S"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// A sulfoxide of two unlike groups, a selenium ring the namer writes and a fusion prefix that keeps
// its ring's "ene" ending.
TEST_F(NameReadingRoad, SulfoxideSelenopheneAndPhenoPrefixNamesBecomeTheirStructures)
{
    const Row rows[] = {
        {"methyl phenyl sulfoxide", 9, "Chemical Formula: C7H8OS"},
        {"selenophene", 5, "Chemical Formula: C4H4Se"},
        {"[1]benzothiopheno[3,2-b]pyridine", 13, "Chemical Formula: C11H7NS"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// A group before an amide group of a compound prefix goes on its nitrogen (a urea), the methyls
// of "dimethylaminomethyl" on the amino nitrogen and those of "dimethylacetamide" on the amide
// nitrogen (the formulas alone do not tell these apart; the unit tests judge the structures); a stated
// oxidation state and the thio of a thio replacement are never "corrected" into other words
// (platinum(IV), "2-thiethanol"): the name is refused, and no correction is offered.
TEST_F(NameReadingRoad, CompoundPrefixUreaReadsAndStatedWordsAreNotCorrectedAway)
{
    const Row rows[] = {
        {"2-(phenylcarbamoylamino)acetic acid", 14, "Chemical Formula: C9H10N2O3"},
        {"4-(dimethylaminomethyl)phenol", 11, "Chemical Formula: C9H13NO"},
        {"dimethylacetamide", 6, "Chemical Formula: C4H9NO"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
    for (const char* name : {"2-Thioethanol", "platinum(VI) chloride"}) {
        ASSERT_EQ(RunNamed("newDocument"), 0);
        Document* front = FrontDocument();
        const std::size_t before = compat::ShownAlerts().size();
        ConvertName(name);
        EXPECT_EQ(CountPageObjects(front).atoms, 0) << name;
        const std::vector<std::string> alerts = AlertsSince(before);
        EXPECT_EQ(alerts.size(), 1u) << name << ": " << ::testing::PrintToString(alerts);
        for (const std::string& alert : alerts)
            EXPECT_TRUE(alert.find("thiethanol") == std::string::npos && alert.find("(iv)") == std::string::npos)
                << alert;
        alertsBefore = compat::ShownAlerts().size();
    }
}

// A metal before anion words that state their hydrogens takes the one charge they ask (one Zn2+
// for two H2PO4-, not three); a charge beyond every state of the metal (Al4+) is refused. A doubled
// carbon suffix after a spiro union's ene ending reads.
TEST_F(NameReadingRoad, AMetalTakesOnlyAChargeItHasAndASpiroUnionsDoubledSuffixReads)
{
    const Row rows[] = {
        {"zinc bis(dihydrogen phosphate)", 11, nullptr},
        {"2',3'-dihydrospiro[cyclopentane-1,1'-inden]-3-ene-3',3'-dicarbonitrile", 17, "Chemical Formula: C15H12N2"},
        // A tetrazole component after the spiro locants cites no heteroatom locants of its own.
        {"5',6',7',8'-tetrahydro-4'H-spiro[cyclohexane-1,9'-tetrazolo[5,1-b]quinazoline]", 18,
         "Chemical Formula: C13H19N5"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
    ASSERT_EQ(RunNamed("newDocument"), 0);
    Document* front = FrontDocument();
    const std::size_t before = compat::ShownAlerts().size();
    ConvertName("aluminium bis(sulfate)");
    EXPECT_EQ(CountPageObjects(front).atoms, 0);
    const std::vector<std::string> alerts = AlertsSince(before);
    EXPECT_EQ(alerts.size(), 1u) << ::testing::PrintToString(alerts);
    alertsBefore = compat::ShownAlerts().size();
}

// A nitrogen group word ending a bracket with its own locant, "imine" written apart after a
// ketone (its carbonyl's =NH, not a second =NH beside it), a ketone named by its groups before a
// modifier word and a doubled group with a locant for each copy before "ketone".
TEST_F(NameReadingRoad, EndingGroupImineOximeAndDoubledGroupKetoneNamesBecomeTheirStructures)
{
    const Row rows[] = {
        {"4-(1-piperidino)benzoic acid", 15, "Chemical Formula: C12H15NO2"},
        {"acetone imine", 4, "Chemical Formula: C3H7N"},
        {"diethyl ketone oxime", 7, "Chemical Formula: C5H11NO"},
        {"2,2'-dipyridyl ketone", 14, "Chemical Formula: C11H8N2O"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// A group on the sulfonyl link takes one of the sulfur's two open ends: the other end no longer
// stays on a full sulfur as a radical (a hydrogen short), and a refused name now reads.
TEST_F(NameReadingRoad, AGroupOnASulfonylLinkLeavesNoRadicalOnTheSulfur)
{
    const Row rows[] = {
        {"4-(aminosulfonyl)benzoic acid", 13, "Chemical Formula: C7H7NO4S"},
        {"(chlorosulfonyl)benzene", 10, "Chemical Formula: C6H5ClO2S"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// Glycerides named by their acyl stem and an imine closing a ring on a divalent group.
TEST_F(NameReadingRoad, GlycerideAndImineRingNamesBecomeTheirStructures)
{
    const Row rows[] = {
        {"tributyrin", 21, "Chemical Formula: C15H26O6"},
        {"hexamethyleneimine", 7, "Chemical Formula: C6H13N"},
        {"ethyleneimine", 3, "Chemical Formula: C2H5N"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

TEST_F(NameReadingRoad, NonmetalValenceLabelAndGlycolEsterNamesBecomeTheirStructures)
{
    const Row rows[] = {
        {"phosphorus(III) chloride", 4, "Chemical Formula: Cl3P"},
        {"sulfur(IV) oxide", 3, "Chemical Formula: O2S"},
        {"ethylene glycol carbonate", 6, "Chemical Formula: C3H4O3"},
        {"propylene glycol monomethyl ether acetate", 9, "Chemical Formula: C6H12O3"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// Residue words with Greek letters written as the letters, as the namer's captions show them
// (glutathione, aspartame).
TEST_F(NameReadingRoad, GreekLettersOfResidueWordsBecomeTheirStructures)
{
    const Row rows[] = {
        {"L-\u03b3-glutamyl-L-cysteinylglycine", 20, "Chemical Formula: C10H17N3O6S"},
        {"methyl L-\u03b1-aspartyl-L-phenylalaninate", 21, "Chemical Formula: C14H18N2O5"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// Bonding numbers on a ring and on a group word, a thiocarbonyl acyl word and a phosphonic acid
// dichloride: the namer writes these words and the program reads them back.
TEST_F(NameReadingRoad, BondingNumbersAndThiocarbonylAndPhosphonicWordsBecomeTheirStructures)
{
    const Row rows[] = {
        {"1lambda6-thiolane-1,1-dione", 7, "Chemical Formula: C4H8O2S"},
        {"[bis(acetyloxy)-lambda3-iodanyl]benzene", 15, "Chemical Formula: C10H11IO4"},
        {"piperidine-1-carbothioyl chloride", 9, "Chemical Formula: C6H10ClNS"},
        {"phenylphosphonic dichloride", 10, "Chemical Formula: C6H5Cl2OP"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

TEST_F(NameReadingRoad, CountedGroupWordsAndHalogenElementWordsBecomeTheirStructures)
{
    const Row rows[] = {
        {"di-2-ethylhexyl phthalate", 28, "Chemical Formula: C24H38O4"},
        {"tri-n-butyl phosphate", 17, "Chemical Formula: C12H27O4P"},
        {"iodine trichloride", 4, "Chemical Formula: Cl3I"},
        {"sulfur monochloride", 4, "Chemical Formula: Cl2S2"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// A bridge on an acid's centre (not on its hydroxy), located ester words, a mixed anhydride with
// a substituted second acid and an azo name whose parent is counted.
TEST_F(NameReadingRoad, AcidBridgeLocatedEsterMixedAnhydrideAndCountedAzoNamesBecomeTheirStructures)
{
    const Row rows[] = {
        {"oxybis(phenylarsinic acid)", 19, "Chemical Formula: C12H12As2O5"},
        {"1-ethyl 4-methyl butanedioate", 11, "Chemical Formula: C7H12O4"},
        {"acetic 2-methylpropanoic anhydride", 9, "Chemical Formula: C6H10O3"},
        {"azodibenzene", 14, "Chemical Formula: C12H10N2"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// An ylidene group's bare descriptor names its own double bond, the one in front the C=N: the
// structure read from the name is named again to the same name (read swapped, it came back
// "(E)-...((Z)-...)").
TEST_F(NameReadingRoad, AnYlideneGroupsDescriptorNamesItsOwnDoubleBond)
{
    ExpectNamedAgain("(Z)-4-fluoro-N'-((E)-3-(4-isopropylphenyl)-2-methylprop-2-en-1-ylidene)benzohydrazide", 24);
}

// A bare descriptor of a group whose centre its attachment makes stays with that group: read
// onto the open ring centre beside it, the structure was named again with the ring's descriptor.
TEST_F(NameReadingRoad, AGroupsBareDescriptorStaysWithTheCentreItsAttachmentMakes)
{
    ExpectNamedAgain("N1-((S)-2-aminopropyl)-N4-(5-chloro-2-fluoro-1,2,4-thiadiazolidin-4-yl)butane-1,4-diamine", 17);
}

// A bare descriptor of a group whose free valences all stand on one atom names the centre alike
// groups there make: read onto the next word's open centre, the structure was named again with
// that centre's descriptor.
TEST_F(NameReadingRoad, ABareDescriptorOfAGroupWithOneFreeAtomNamesTheCentreItsGroupsMake)
{
    ExpectNamedAgain("1,1'-(((S)-3-methylcyclohexane-1,1-diyl)bis(1-hydroxyethane-1,2-diyl))dibenzene", 25,
                     "1,1'-((S)-3-methylcyclohexane-1,1-diyl)bis(2-phenylethan-1-ol)");
}

// An amino acid's side-chain "O" takes an amino group: refused as the ortho of no ring, the name
// the namer writes for this serine was not read.
TEST_F(NameReadingRoad, AnAminoAcidsSideChainOxygenTakesAnAminoGroup) { ExpectNamedAgain("O-amino-D-serine", 8); }

// Every copy of a multiplied unit with a ring of its own takes its double bond's descriptor: the
// third copy's Z had been left open, drawn trans and named again as E.
TEST_F(NameReadingRoad, EachCopyOfAMultipliedUnitTakesItsDoubleBondsDescriptor)
{
    ExpectNamedAgain("(1Z,1'Z,1''Z)-N,N',N''-(benzene-1,3,5-triyl)tris(1-phenylmethanimine)", 30);
}

// A quinoid group's C=N that pairs with the parent's C=C to the group takes the group's own E: held
// by the ylidene bond, both letters named that bond and the name was refused as contradicting.
TEST_F(NameReadingRoad, AQuinoidGroupsDescriptorNamesTheCNitrogenBondItPairsWith)
{
    ExpectNamedAgain("(1Z,2E)-1-phenyl-2-((E)-4-(phenylimino)cyclohexa-2,5-dien-1-ylidene)ethan-1-one oxime", 23);
}

// A group's E or Z whose double bond becomes a stereo unit only once the group is attached stays
// on that group: two such groups had swapped their letters.
TEST_F(NameReadingRoad, AGroupsDescriptorStaysOnTheDoubleBondItsAttachmentMakes)
{
    ExpectNamedAgain("3-((E)-2-(hydroxyimino)cyclohexyl)-2-((Z)-2-(hydroxyimino)cyclohexyl)propanenitrile", 20);
}

// Alike units on a link of a centre and alike ends through rings and C=N or N=N groups: the
// name read into the document is named again to itself, each end's E/Z before its word; and a
// line opened with such a link and its drawn geometry, and a quaternary centre between alike
// rings, are named (both were refused).
TEST_F(NameReadingRoad, UnitsOnLinksThroughRingsAndDoubleBondsAreNamedWithTheirEnds)
{
    ExpectNamedAgain("4,4'-(propane-2,2-diylbis(4,1-phenylene-(E)-diazene-2,1-diyl))diphenol", 33);
    const struct {
        const char* file;
        const char* line;
        const char* name;
    } rows[] = {
        {"imine-link.smi", "O=C1CCCCC1C=Nc1ccc(C(Br)(Br)c2ccc(N=CC3CCCCC3=O)cc2)cc1\n",
         "2,2'-((dibromomethylene)bis(4,1-phenylene-(E)-azanylylidenemethanylylidene))di(cyclohexan-1-one)"},
        {"aminium.smi", "C[N+](C)(C1CCCCC1)C1CCCCC1\n", "N-cyclohexyl-N,N-dimethylcyclohexanaminium"},
    };
    for (const auto& row : rows)
        ExpectOpenedLineNamed(row.file, row.line, row.name);
}

// Alike ring cations bonded to each other are one assembly with one charge ending per unit;
// alike senior rings on a link through rings are the units of a multiplicative name, whatever
// groups the link carries as prefixes.
TEST_F(NameReadingRoad, AlikeRingUnitsBondedOrOnRingLinksAreNamedAsAssembliesAndUnits)
{
    ExpectNamedAgain("5,5'-(2-hydroxy-1,3-phenylene)di(naphthalen-2-ol)", 29);
    const struct {
        const char* file;
        const char* line;
        const char* name;
    } rows[] = {
        {"bipyrylium.smi", "Cc1cc(-c2cc(C)[o+]c(C)c2)cc(C)[o+]1\n", "2,2',6,6'-tetramethyl-4,4'-bipyrylium"},
        {"pyrimidines.smi", "c1cnc(-c2nccnc2-c2ncccn2)nc1\n", "2,2'-(pyrazine-2,3-diyl)dipyrimidine"},
        {"biphenothiazinium.smi", "c1ccc2nc3ccc(-c4ccc5nc6ccccc6[s+]c5c4)cc3[s+]c2c1\n",
         "[3,3'-biphenothiazine]-5,5'-diium"},
    };
    for (const auto& row : rows)
        ExpectOpenedLineNamed(row.file, row.line, row.name);
}

// Substituted rings between an azo or azoxy centre and alike units are the link's words, a
// substituted ring diol's sulfonate esters cite the ring's prefixes in the diol's group, and
// units on the ylidene ends of a chain are multiplied about it. The
// page draws the N=N with its aryl groups trans: the azoxy's oxide then lies cis to an aryl (Z).
TEST_F(NameReadingRoad, SubstitutedRingsOfLinksAndDiolGroupsAreNamedWithTheirPrefixes)
{
    ExpectNamedAgain("3,3'-(azoxybis(2-chloro-4,1-phenylene))bis(2-chloropyridine)", 31,
                     "(Z)-3,3'-(azoxybis(2-chloro-4,1-phenylene))bis(2-chloropyridine)");
    ExpectOpenedLineNamed("diazene.smi", "N(=Nc1ccc(-c2cccnc2Cl)c(Cl)c1)c1ccc(-c2cccnc2Cl)c(Cl)c1\n",
                          "(E)-3,3'-(diazenediylbis(2-chloro-4,1-phenylene))bis(2-chloropyridine)");
    ExpectOpenedLineNamed("sulfonates.smi", "Nc1cc(OS(=O)(=O)c2ccccc2)cc(OS(=O)(=O)c2ccccc2)c1\n",
                          "5-amino-1,3-phenylene dibenzenesulfonate");
    ExpectOpenedLineNamed("quinones.smi", "O=C1C(Cl)=C(Cl)C(=CCC=C2C(Cl)=C(Cl)C(=O)C(Cl)=C2Cl)C(Cl)=C1Cl\n",
                          "4,4'-(propane-1,3-diylidene)bis(2,3,5,6-tetrachlorocyclohexa-2,5-dien-1-one)");
}

// Units that outrank the phosphorus esters between them are multiplied on the ester centre and
// its oxygens; the name is read and named again, and a drawn cation line opened and named.
TEST_F(NameReadingRoad, UnitsOnAPhosphorusEsterLinkAreNamedOnTheLink)
{
    ExpectNamedAgain("4,4'-((phenylphosphoryl)bis(oxy))dibenzoic acid", 28,
                     "4,4'-((phenylphosphoryl)bis(oxy))dibenzoic acid");
    ExpectOpenedLineNamed("phosphite.smi", "CC[n+]1ccccc1OP(Oc1cccc[n+]1CC)Oc1cccc[n+]1CC\n",
                          "2,2',2''-(phosphanetriyltris(oxy))tris(1-ethylpyridin-1-ium)");
}

// An azine between rings of a link: the namer's words for its ends read back, the yl-ylidene
// piece joined to the ring by its single bond; and an azoxy prefix's oxide at its oxidized
// nitrogen, as a drawing names it with the N=N geometry it shows.
TEST_F(NameReadingRoad, AzineLinksThroughRingsAndAzoxyPrefixesAreNamedAndRead)
{
    ExpectNamedAgain("2,2'-(hydrazine-1,2-diylidenebis(methanylylidene(4-chloro-1,3-phenylene)))dipyridine", 30,
                     "2,2'-(hydrazine-1,2-diylidenebis((E)-methanylylidene(4-chloro-1,3-phenylene)))dipyridine");
    ExpectOpenedLineNamed(
        "azine.smi", "Clc1ncccc1-c1ccc(C=NN=Cc2ccc(-c3cccnc3Cl)cc2)cc1\n",
        "3,3'-((hydrazine-1,2-diylidenebis((E)-methanylylidene))bis(4,1-phenylene))bis(2-chloropyridine)");
    ExpectOpenedLineNamed("azoxy.smi", "CC(=O)c1ccc([N+]([O-])=Nc2ccccc2)c(Cl)c1\n",
                          "(Z)-1-(3-chloro-4-(1-oxido-2-phenyldiazen-1-ium-1-yl)phenyl)ethan-1-one");
}

// A sulfonyl word after a ring group takes the group's own bond, not the ring's first free atom
// (read there, the N1 of the quinazolinedione carried a sulfonyl radical and lost its hydrogen).
TEST_F(NameReadingRoad, SulfonylAfterARingGroupNamesBecomeTheirStructures)
{
    const Row rows[] = {
        {"4-((2,4-dioxo-1,2,3,4-tetrahydroquinazolin-3-yl)sulfonyl)benzoic acid", 24, "Chemical Formula: C15H10N2O6S"},
        {"4-((piperidin-4-yl)sulfonyl)benzoic acid", 18, "Chemical Formula: C12H15NO4S"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// The phosphorus of a ylide cited as a group on the carbon it is double bonded to.
TEST_F(NameReadingRoad, APhosphanylideneGroupBecomesItsYlide)
{
    const Row rows[] = {
        {"ethyl 2-(triphenyl-lambda5-phosphanylidene)ethanoate", 25, "Chemical Formula: C22H21O2P"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// Ring systems the namer writes: a von Baeyer cage of forty-seven atoms with its secondary
// bridges' superscripts flattened on the line, a crown ring of twenty-one atoms with its
// heteroatoms stated as a fusion component, a saturated alkaloid skeleton's "docosahydro", a
// nine-membered oxygen ring and a hydroazulene in one ester, and a decahydroazulene's yl.
TEST_F(NameReadingRoad, LargeRingSystemNamesBecomeTheirStructures)
{
    const Row rows[] = {
        {"45,46,47-trioxa-1,5,12,16,20,27,34,41-octaazapentacyclo[14.14.14.17,10.122,25.136,39]heptatetraconta-"
         "5,7,9,11,20,22,24,26,34,36,38,40-dodecaene",
         47, "Chemical Formula: C36H48N8O3"},
        {"8,9,10,11,20,21,23,24-octahydrodibenzo[b,k][1,4,7,10,13]pentaoxa[16,19]diazacyclohenicosine-7,12(6H,"
         "13H)-dione",
         31, "Chemical Formula: C22H26N2O7"},
        {"(3S,4S,4aS,6aS,6bR,8S,8aS,9aS,12S,15aS,15bR,16aR,16bS)-4,6b,8,8a,9,15b-hexahydroxy-9,12,16b-"
         "trimethyldocosahydro-2H-4,16a-epoxybenzo[4,5]indeno[1,2-h]pyrido[1,2-b]isoquinolin-3-yl isobutyrate",
         41, "Chemical Formula: C31H49NO9"},
        {"(2R,3S,4R,5R,6R)-4,5-dihydroxy-2-(hydroxymethyl)-6-((10-methyl-3-methylene-2,8-dioxo-2,3,4,5,6,8-"
         "hexahydro-4,10a-methanocyclopenta[b]oxonin-7-yl)methoxy)oxan-3-yl 2-((3aR,5R)-3a-hydroxy-8-"
         "(hydroxymethyl)-3-methyl-1-oxo-1,3a,4,5,6,7,8,8a-octahydroazulen-5-yl)propanoate",
         49, "Chemical Formula: C36H46O13"},
        {"1-((2R,3aS,8aS)-2-(triphenylsilyl)decahydroazulen-3a-yl)ethan-1-one", 32, "Chemical Formula: C30H34OSi"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// A ring nitrogen's carboximidoyl word keeps the group's bond on its carbon, the imino nitrogen
// bare (read onto the nitrogen, as a carboxamido word's is, it made a formimidoyl hydrazine).
TEST_F(NameReadingRoad, ACarboximidoylWordBondsByItsCarbon)
{
    const Row rows[] = {
        {"1-(morpholine-4-carboximidoyl)-3-(prop-2-en-1-yl)thiourea", 15, "Chemical Formula: C9H16N4OS"},
        {"4-methylpiperazine-1-carboximidoyl chloride", 10, "Chemical Formula: C6H12ClN3"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// Multiplied units joined to their link at the end its first locant names: a chlorine on a
// two-carbon unit had gone to the unit's other end, and the program named the drawing with the
// locants the other way; the second copy's E of an imine past a link's phenylenes was dropped.
TEST_F(NameReadingRoad, MultipliedUnitsKeepTheirEndsAndTheirCopiesDescriptors)
{
    ExpectNamedAgain("2,2'-(oxybis(1-chloroethane-1,2-diyl))dipyridine", 19);
    ExpectNamedAgain("2,2'-(oxybis(1-chloroethane-2,1-diyl))dipyridine", 19);
    ExpectNamedAgain("4,4'-((1,4-phenylene)bis(1-chloroethane-1,2-diyl))dipyridine", 24);
    ExpectNamedAgain("(1E,1'E)-(methylenebis(3,1-phenylene))bis(N-phenylmethanimine)", 29);
}

}  // namespace namereadingroad

namespace namereadingroad {

// Words of names the namer writes that the program had refused to read.
TEST_F(NameReadingRoad, ReaderWordsOfTheNamersNamesBecomeTheirStructures)
{
    const Row rows[] = {
        {"4-methyl 2-propyl 5-amino-3-methylthiophene-2,4-dicarboxylate", 17, "Chemical Formula: C11H15NO4S"},
        {"(1R,2R,4R)-1-((diethylsulfamoyl)methyl)-7,7-dimethylbicyclo[2.2.1]heptan-2-yl 2H-azirine-3-carboxylate", 24,
         "Chemical Formula: C17H28N2O4S"},
        {"1,2,2,3,3,4,4,5,5,6,6,7,7,8,9,10,11,12,13,14,15,16,17,17-tetracosafluoroheptadecane-1,1-diol", 43,
         "Chemical Formula: C17H12F24O2"},
        {"(Z)-1-((2R,4aS,8aS)-2-phenyloctahydro-2H-selenochromen-4-ylidene)semicarbazide", 21,
         "Chemical Formula: C16H21N3OSe"},
        {"1-((2R,3aS,8aS)-2-(triphenylsilyl)decahydroazulen-3a-yl)ethan-1-one", 32, "Chemical Formula: C30H34OSi"},
        {"ethyl "
         "2-(4-acetyl-1-methyl-2,5-dioxo-2,5-dihydro-1H-pyrrol-3-yl)-2-(triphenyl-\u03bb5-phosphanylidene)acetate",
         36, "Chemical Formula: C29H26NO5P"},
        {"(13S)-13-hydroxyoctadecanoic-12,13-t2 acid", 23, nullptr},
        {"diselenomorpholino maleate", 20, "Chemical Formula: C12H18N2O4Se2"},
        {"4-((2,4-dioxo-1,2,3,4-tetrahydroquinazolin-3-yl)sulfonyl)benzonitrile", 23, "Chemical Formula: C15H9N3O4S"},
        {"N,N'-dibenzyl-N,N'-dimethyl-1-phenylsilanediamine", 25, "Chemical Formula: C22H26N2Si"},
        {"1-(phenylsulfanyl)methanediamine", 10, "Chemical Formula: C7H10N2S"},
        {"methyl (S,E)-2-amino-3-(4-(4-((4-oxo-2-thioxothiazolidin-5-ylidene)methyl)phenoxy)phenyl)propanoate "
         "hydrochloride",
         29, nullptr},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// The azide words of the acid derivatives: an acyl azide and an ester of carbonazidic acid.
TEST_F(NameReadingRoad, AcylAzideAndCarbonazidateNamesBecomeTheirStructures)
{
    const Row rows[] = {
        {"2-ethylbenzoyl azide", 13, "Chemical Formula: C9H9N3O"},
        {"tert-butyl carbonazidate", 10, "Chemical Formula: C5H9N3O2"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

}  // namespace namereadingroad

namespace namereadingroad {

// Names the program had read as other structures (a phosphonium with three charges, four
// ethanolates, one half of an anhydride saturated) or refused (a phosphane sulfide, the sulfur
// esters of phosphorus thio acids, a mixed anhydride of an unsaturated acid, pentalene as a
// fusion prefix).
TEST_F(NameReadingRoad, MisreadAndRefusedSaltEsterAndAnhydrideNamesBecomeTheirStructures)
{
    const Row rows[] = {
        {"methyltriphenylphosphanium bromide", 21, nullptr},
        {"titanium(IV) dichloride diethanolate", 9, nullptr},
        {"3-(thiophen-2-yl)prop-2-enoic anhydride", 19, "Chemical Formula: C14H10O3S2"},
        {"(E)-acetic but-2-enoic anhydride", 9, "Chemical Formula: C6H8O3"},
        {"triphenylphosphane sulfide", 20, "Chemical Formula: C18H15PS"},
        {"O,O-diethyl S-methyl phosphorodithioate", 10, "Chemical Formula: C5H13O2PS2"},
        {"O,O,S-triethyl phosphorothioate", 11, "Chemical Formula: C6H15O3PS"},
        {"(1aS,1a1S,2R,3R,3aR,3bS,3b1R,4S,5S,5aR)-2,3,4,5-tetrabromotetradecahydrocyclopenta[cd]pentaleno[2,1,6-gha]"
         "pentalene",
         18, "Chemical Formula: C14H16Br4"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

}  // namespace namereadingroad

namespace namereadingroad {

// Located ester words with primed numbers: each group takes the acid group of the spiro union's
// or ring assembly's second part that its number names.
TEST_F(NameReadingRoad, PrimedEsterWordsBecomeTheirStructures)
{
    const Row rows[] = {
        {"3'-ethyl 3-methyl spiro[cyclohexane-1,1'-indene]-3,3'-dicarboxylate", 23, "Chemical Formula: C19H22O4"},
        {"2'-ethyl 2-methyl [1,1'-biphenyl]-2,2'-dicarboxylate", 21, "Chemical Formula: C17H16O4"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// A spiro union's yl on a ring nitrogen that its indicated hydrogen names.
TEST_F(NameReadingRoad, ASpiroUnionsYlOnARingNitrogenBecomesItsStructure)
{
    const Row rows[] = {
        {"4-(2'-oxo-2',3'-dihydro-1'H-spiro[cyclohexane-1,4'-quinolin]-1'-yl)benzoic acid", 25,
         "Chemical Formula: C21H21NO3"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

}  // namespace namereadingroad

namespace namereadingroad {

// A bridged parent whose bridge leaves its rings two positions without a double bond reads with
// both indicated hydrogens.
TEST_F(NameReadingRoad, ABridgedAzuleneWithTwoIndicatedHydrogensBecomesItsStructure)
{
    const Row rows[] = {
        {"2,3-dihydro-1H,4H-3a,8a-methanoazulene", 11, "Chemical Formula: C11H14"},
        {"2,3-dihydro-1H,4H-3a,8a-methanoazulen-1-one", 12, "Chemical Formula: C11H12O"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// A cyanide on phosphorus is a pseudohalide of the acid: the esters of phosphorocyanidic and
// phosphoramidocyanidic acid; the S-esters of the acids with three and four sulfurs; the
// phosphorothioyl prefix; a phosphoramidothioate.
TEST_F(NameReadingRoad, PhosphorocyanidateAndPhosphorotrithioateNamesBecomeTheirStructures)
{
    const Row rows[] = {
        {"potassium ethyl phosphorocyanidate", 9, nullptr},
        {"ethyl N,N-dimethylphosphoramidocyanidate", 10, "Chemical Formula: C5H11N2O2P"},
        {"diphenyl phosphorisothiocyanatidate", 19, "Chemical Formula: C13H10NO3PS"},
        {"diphenyl N'-(propan-2-ylidene)phosphorohydrazidate", 21, "Chemical Formula: C15H17N2O3P"},
        {"S,S,S-tributyl phosphorotrithioate", 17, "Chemical Formula: C12H27OPS3"},
        {"S,S,S-triethyl phosphorotetrathioate", 11, "Chemical Formula: C6H15PS4"},
        {"diethyl 2-[(dimethoxyphosphorothioyl)sulfanyl]butanedioate", 19, "Chemical Formula: C10H19O6PS2"},
        {"O,O-diethyl N,N-dimethylphosphoramidothioate", 11, "Chemical Formula: C6H16NO2PS"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// A mixed anhydride of two acid words alike but for their double bonds' descriptors: each word's
// located descriptors stay on its own half, and the structure is named again to the same name.
TEST_F(NameReadingRoad, EachAcidWordOfAMixedAnhydrideKeepsItsDescriptors)
{
    ExpectNamedAgain("(2E,4E)-hexa-2,4-dienoic (2E,4Z)-hexa-2,4-dienoic anhydride", 15);
}

}  // namespace namereadingroad

namespace namereadingroad {

// An oxide word after an ester's words names the ring nitrogen of the acid's part, whose locant
// the alcohol's carbon 1 holds as well.
TEST_F(NameReadingRoad, AnOxideAfterAnEsterNamesTheAcidsRingNitrogen)
{
    const Row rows[] = {
        {"methyl pyridine-2-carboxylate 1-oxide", 11, "Chemical Formula: C7H7NO3"},
        {"methyl benzo[c][1,2,5]oxadiazole-5-carboxylate 1-oxide", 14, "Chemical Formula: C8H6N2O4"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

}  // namespace namereadingroad

namespace namereadingroad {

// A group word that carries its own cationic centre before a phosphate is one ester group, its
// charge balanced by the open oxygen; the O- and S-letters of a thioamidate ester; the sulfur
// onium; two isotope labels after one name.
TEST_F(NameReadingRoad, ChargedEsterGroupThioamidateSulfaniumAndTwoLabelNamesBecomeTheirStructures)
{
    const Row rows[] = {
        {"ethyl 2-(trimethylazaniumyl)ethyl phosphate", 13, "Chemical Formula: C7H18NO4P"},
        {"O-ethyl S-methyl phosphoramidothioate", 8, "Chemical Formula: C3H10NO2PS"},
        // The O- and S-letters of a phosphonothioate ester choose its atoms; an S-letter in front
        // is no configuration.
        {"S-butyl O-ethyl ethylphosphonodithioate", 12, "Chemical Formula: C8H19OPS2"},
        {"O,S-diethyl ethylphosphonothioate", 10, "Chemical Formula: C6H15O2PS"},
        {"methyl sulfamate", 6, "Chemical Formula: CH5NO3S"},
        {"P,P'-diphenyldiphosphonic acid", 19, "Chemical Formula: C12H12O5P2"},
        // A descriptor set after a salt's cation and another anion's word is the last anion's.
        {"titanium(IV) trichloride (S,Z)-4-methoxypent-2-en-3-olate", 12, nullptr},
        {"trimethylsulfanium iodide", 5, nullptr},
        {"2,3-dimethylbutan-2-ol-3-13C-18O", 7, nullptr},
        // A bracketed descriptor in front of an ester's acid word labels that word.
        {"methyl (2,2,2-2H3)acetate", 8, nullptr},
        {"methyl (1-13C)acetate", 5, nullptr},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

}  // namespace namereadingroad

namespace namereadingroad {

// The halogen, chalcogen and arsenic oniums take the groups in front of them.
TEST_F(NameReadingRoad, HalogenAndChalcogenOniumNamesBecomeTheirStructures)
{
    const Row rows[] = {
        {"diphenyliodonium chloride", 14, "Chemical Formula: C12H10ClI"},
        {"triphenylselenonium chloride", 20, nullptr},
        {"trimethyloxonium tetrafluoroborate", 9, nullptr},
        {"tetraphenylarsonium chloride", 26, nullptr},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// "sulfide" at the locant of a ring phosphorus names that atom's P=S bond, as "oxide" its P=O.
TEST_F(NameReadingRoad, LocatedSulfideOfARingPhosphorusBecomesItsStructure)
{
    const Row rows[] = {
        {"2-methoxy-1,3,2-dioxaphospholane 2-sulfide", 8, "Chemical Formula: C3H7O3PS"},
        {"1-phenylphospholane 1-sulfide", 12, "Chemical Formula: C10H13PS"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// Counts of compound groups past four and a ring of twenty-five atoms as a fusion component.
TEST_F(NameReadingRoad, LargeCountsAndLargeRingComponentsBecomeTheirStructures)
{
    const Row rows[] = {
        {"triphenylene-2,3,6,7,10,11-hexayl hexakis(4-nitrobenzoate)", 90, "Chemical Formula: C60H30N6O24"},
        {"1,2,3,4,5,6,7,8-octakis(bromomethyl)naphthalene", 26, "Chemical Formula: C18H16Br8"},
        {"hexacosahydro-1H-pyrrolo[2,1-i][1,4,7,10,13,16,19,22]octaazacyclopentacosine", 28,
         "Chemical Formula: C20H46N8"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// "selenide" and "telluride" read as "sulfide": the link between two groups, the doubled
// chalcogen of a tertiary phosphane.
TEST_F(NameReadingRoad, SelenideAndTellurideNamesBecomeTheirStructures)
{
    const Row rows[] = {
        {"diethyl selenide", 5, "Chemical Formula: C4H10Se"},
        {"methyl phenyl telluride", 8, "Chemical Formula: C7H8Te"},
        {"triphenylphosphane selenide", 20, "Chemical Formula: C18H15PSe"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// Linked chalcogens, heavier chalcogen oxides, tellanyl groups, a cyano group on formamide's
// carbon and a phosphane centre that holds a hydrogen become their structures.
TEST_F(NameReadingRoad, ChalcogenLinkCyanoformamideAndPhosphaneCentreNamesBecomeTheirStructures)
{
    const Row rows[] = {
        {"diethyl disulfide", 6, "Chemical Formula: C4H10S2"},
        {"dimethyl diselenide", 4, "Chemical Formula: C2H6Se2"},
        {"diphenyl ditelluride", 14, "Chemical Formula: C12H10Te2"},
        {"(ethyltellanyl)ethane", 5, "Chemical Formula: C4H10Te"},
        {"diethyl selenoxide", 6, "Chemical Formula: C4H10OSe"},
        {"cyanoformamide", 5, "Chemical Formula: C2H2N2O"},
        {"(1R,3S)-3-methylphospholane", 6, "Chemical Formula: C5H11P"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// Phane names, whose skeleton and ring positions the parent word spells out, with composite
// locants of ring atoms: calix[4]arene and a trinitro meta-cyclophane the program names.
TEST_F(NameReadingRoad, PhaneNamesBecomeTheirStructures)
{
    const Row rows[] = {
        {"1,4(1,4)-dibenzenacyclohexaphane", 16, "Chemical Formula: C16H16"},
        {"1,3,5,7(1,3)-tetrabenzenacyclooctaphane-12,32,52,72-tetraol", 32, "Chemical Formula: C28H24O4"},
        {"12,32,62-trimethoxy-15,35,65-trinitro-1,3,6(1,3)-tribenzenacyclooctaphane", 38,
         "Chemical Formula: C26H25N3O9"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// A name of twenty components, past a thousand characters, is read whole: every component is
// drawn, wider than one page, so the program offers the pages it needs.
TEST_F(NameReadingRoad, AMixtureNamePastAThousandCharactersIsReadWhole)
{
    const std::string glycol = "2-(2-(2-(2-hydroxyethoxy)ethoxy)ethoxy)ethan-1-ol";
    std::string mixture = glycol + " compound with " + glycol;
    for (int copies = 2; copies < 20; ++copies)
        mixture += " and " + glycol;
    ASSERT_GT(mixture.size(), 1024u);
    ConvertName(mixture);
    EXPECT_EQ(CountPageObjects(document).atoms, 20 * 13);
    EXPECT_EQ(AlertsSince(alertsBefore),
              std::vector<std::string>{"The drawing needs 2 pages across and 1 page down. Add the pages?"});
    alertsBefore = compat::ShownAlerts().size();
}

}  // namespace namereadingroad

namespace namereadingroad {

// Fusion prefixes counted with "bis" in brackets become their structures (they had been refused).
TEST_F(NameReadingRoad, BracketedCountedFusionPrefixesBecomeTheirStructures)
{
    const Row rows[] = {
        {"bis(thiazolo)[4,5-b:5',4'-e]pyridine-2,6-diamine", 14, "Chemical Formula: C7H5N5S2"},
        {"(4Z,9Z)-bis([1,2,5]oxadiazolo)[3,4-c:3',4'-g][1,2,5,6]tetraazocine", 14, "Chemical Formula: C4N8O2"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// Fluorene as a fusion prefix, as the namer writes it (the reader had not known the word).
TEST_F(NameReadingRoad, FluorenoFusionNamesBecomeTheirStructures)
{
    const Row rows[] = {
        {"10H-fluoreno[2,1-b]thiophene", 16, "Chemical Formula: C15H10S"},
        {"fluoreno[1,9-bc]furan", 15, "Chemical Formula: C14H8O"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// Acids of several centres and their esters, and carbonic acid with a cyanide or a halogen for
// a hydroxy group, as the namer writes them.
TEST_F(NameReadingRoad, PolynuclearAndCarbonAcidAnalogueNamesBecomeTheirStructures)
{
    const Row rows[] = {
        {"tetraethyl diphosphate", 17, "Chemical Formula: C8H20O7P2"},
        {"methyl trihydrogen diphosphate", 10, "Chemical Formula: CH6O7P2"},
        {"dithionic acid", 8, "Chemical Formula: H2O6S2"},
        {"diphenyldiarsonic acid", 19, "Chemical Formula: C12H12As2O5"},
        {"methyl hydrogen (pyrrolidin-1-yl)phosphonate", 10, "Chemical Formula: C5H12NO3P"},
        {"ethyl N,N,N',N'-tetramethylphosphorodiamidate", 11, "Chemical Formula: C6H17N2O2P"},
        {"carbonocyanidic acid", 5, "Chemical Formula: C2HNO2"},
        {"ethyl carbonocyanidate", 7, "Chemical Formula: C4H5NO2"},
        {"carbonochloridic acid", 4, "Chemical Formula: CHClO2"},
        // After a metal of charge two, too, the counted word is the one condensed anion.
        {"calcium diphosphate", 11, "Chemical Formula: Ca2O7P2"},
        {"pentacalcium bis(triphosphate)", 31, "Chemical Formula: Ca5O20P6"},
        {"tricalcium bis(phosphate)", 13, "Chemical Formula: Ca3O8P2"},
        // Three calcium ions, which one diphosphate cannot balance, are read with two phosphates.
        {"tricalcium diphosphate", 13, "Chemical Formula: Ca3O8P2"},
        {"trimagnesium diphosphate", 13, "Chemical Formula: Mg3O8P2"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// A located methylene after another group in its word, in a name of several words: the =CH2
// the namer means (it had been taken for a link between the groups on its left, unread).
TEST_F(NameReadingRoad, ALocatedMethyleneInANameOfSeveralWordsIsADoubleBondedGroup)
{
    const Row rows[] = {
        {"6-methyl-3-methylene-2-oxooctahydrofuro[2,3-c]pyridin-6-ium chloride", 13, "Chemical Formula: C9H14ClNO2"},
        {"ethyl 4-methyl-2-methylenepentanoate", 11, "Chemical Formula: C9H16O2"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// Sulfinic amides, as the namer writes them (the reader had not known the ending).
TEST_F(NameReadingRoad, SulfinicAmidesBecomeTheirStructures)
{
    const Row rows[] = {
        {"N-methylmethanesulfinamide", 5, "Chemical Formula: C2H7NOS"},
        {"benzenesulfinamide", 9, "Chemical Formula: C6H7NOS"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// An ester name whose first group word's descriptors had been lost (looked up by number in the
// finished ester, they named the anion's atoms) names its structure again. The reader reports
// its choice of which acid end takes which group (the acid is symmetric) as a caution line.
TEST_F(NameReadingRoad, DescriptorsInFrontOfAFirstGroupWordStayThatWords)
{
    const std::string name = "(2Z,4E)-hexa-2,4-dien-1-yl methyl (2E,4E)-hexa-2,4-dienedioate";
    ASSERT_EQ(RunNamed("newDocument"), 0);
    Document* front = FrontDocument();
    ConvertName(name);
    EXPECT_EQ(CountPageObjects(front).atoms, 17);
    ASSERT_EQ(RunCommand(CommandCode("sall")), 0);
    EXPECT_EQ(RunNamed("convertStructureToName"), 0);
    compat::GetHeadless().Advance(0.5);
    const std::vector<std::string> lines = CaptionLines(front);
    EXPECT_NE(std::find(lines.begin(), lines.end(), name), lines.end()) << ::testing::PrintToString(lines);
}

// Of acids alike, the label before their word goes to one of them: named again the same.
TEST_F(NameReadingRoad, ALabelOfAcidsAlikeGoesToOneOfThem)
{
    ExpectNamedAgain("pyridine-2,6-dicarboxylic-carboxy-13C acid", 12);
}

// Nuclides of two elements in a row after a group word label that group's atoms: named again the same.
TEST_F(NameReadingRoad, TwoNuclidesInOneGroupWordLabelItsAtoms)
{
    ExpectNamedAgain("3-(cyano-13C-15N)propanoic acid", 7);
}

// A label after an ester's alcohol word, with its locants, is that word's: named again the same.
TEST_F(NameReadingRoad, ALabelAfterAnEstersAlcoholWordIsItsOwn)
{
    ExpectNamedAgain("propane-1,2,3-triyl-1-13C triacetate", 15);
}

// An oxygen label before the acid's word is the acid's oxygen, not the hydroxy prefix's: the
// structure read is named again to the same name.
TEST_F(NameReadingRoad, AnAcidWordsOxygenLabelStaysOnTheAcid) { ExpectNamedAgain("3-hydroxybutanoic-18O acid", 7); }

// A bare descriptor before an ester's phosphinate word is the phosphorus's: the structure read is
// named again to the same name (it had set a ring carbon and left the phosphorus open).
TEST_F(NameReadingRoad, ABareDescriptorBeforeAPhosphinateWordStaysOnThePhosphorus)
{
    ExpectNamedAgain("methyl (R)-(2-hydroxycyclohexyl)(methyl)phosphinate", 12);
}

// A sulfonyl after a bracketed hydrazinyl or amino group bonds at that group's nitrogen (it had
// gone on the group's methyl, leaving a radical); two methyl groups on a diphosphate, which may sit
// on one phosphorus or on both, are read with the note that the name is ambiguous.
TEST_F(NameReadingRoad, SulfonylAfterABracketedGroupAndAnOpenDiphosphateEster)
{
    const Row rows[] = {
        {"4-((2-methylhydrazinyl)sulfonyl)benzoic acid", 15, "Chemical Formula: C8H10N2O4S"},
        {"4-((dimethylamino)sulfonyl)benzoic acid", 15, "Chemical Formula: C9H11NO4S"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
    ASSERT_EQ(RunNamed("newDocument"), 0);
    Document* front = FrontDocument();
    ConvertName("dimethyl diphosphate");
    EXPECT_EQ(CountPageObjects(front).atoms, 11);
    const std::vector<std::string> lines = CaptionLines(front);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "This name appears to be ambiguous"), lines.end())
        << ::testing::PrintToString(lines);
}

}  // namespace namereadingroad

namespace namereadingroad {

// An inner salt whose negative charge the name leaves to one of two unlike acid groups: the
// structure is drawn with the note that the name is ambiguous (the choice had been kept silent).
TEST_F(NameReadingRoad, AnInnerSaltWithTwoUnlikeAcidGroupsIsReadWithTheAmbiguityNote)
{
    ConvertName("2-(trimethylazaniumyl)butanedioic acid inner salt");
    EXPECT_EQ(CountPageObjects(document).atoms, 12);
    const std::vector<std::string> lines = CaptionLines(document);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "This name appears to be ambiguous"), lines.end())
        << ::testing::PrintToString(lines);
}

// A salt of two unlike cations and the salt of a heteroatom-headed ring's acid are read back
// and named again the same (the cation next to the anion word had taken both of its charges,
// the ring acid had stayed uncharged); an acyl prefix's labelled acyl carbon; a hydrogen word
// between an ester group and a phosphonate; the fulminate anion beside a cation (read only alone
// before); isocyanides with the formula the name gives.
TEST_F(NameReadingRoad, UnlikeCationSaltsAndLabelledAcylCarbonsBecomeTheirStructures)
{
    ExpectNamedAgain("potassium sodium oxalate", 8);
    ExpectNamedAgain("sodium thiophene-2-carboxylate", 9);
    const Row rows[] = {
        {"lithium sodium succinate", 10, "Chemical Formula: C4H4LiNaO4"},
        {"N-(acetyl-1-13C)glycine", 8, nullptr},
        {"ethyl hydrogen methylphosphonate", 7, "Chemical Formula: C3H9O3P"},
        // After calcium the hydrogen word leaves each anion its other site: two monoanions.
        {"calcium hydrogen phenylphosphonate", 21, "Chemical Formula: C12H12CaO6P2"},
        // The charged carbon of a fulminate or an isocyanide keeps the reader's count of no
        // hydrogens on the page (it had been given one, as if neutral).
        {"mercury(II) fulminate", 7, "Chemical Formula: C2HgN2O2"},
        {"methyl isocyanide", 3, "Chemical Formula: C2H3N"},
        {"(isocyano)benzene", 8, "Chemical Formula: C7H5N"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

}  // namespace namereadingroad

namespace namereadingroad {

// Words of the hydrazonothioic acids, carbazones, phosphorohydrazidic acid, thioacyl chains and
// the malonyl diacyl group, a plain count of a first component before its hydrate word (each had
// been refused, or read with its sulfur apart), and an uncounted sodium before two anions (one
// sodium had stood for both).
TEST_F(NameReadingRoad, HydrazonothioatesCarbazonesAndThioacylWordsBecomeTheirStructures)
{
    const Row rows[] = {
        {"S-ethyl N'-(4-methylphenyl)-2-oxopropanehydrazonothioate", 16, "Chemical Formula: C12H16N2OS"},
        {"1,5-diphenylthiocarbazone", 18, "Chemical Formula: C13H12N4S"},
        {"phosphorohydrazidic acid", 6, "Chemical Formula: H5N2O3P"},
        {"ethanethioyl chloride", 4, "Chemical Formula: C2H3ClS"},
        {"malonyl dicyanide", 9, "Chemical Formula: C5H2N2O2"},
        {"triethanol dihydrate", 11, nullptr},
        {"pyridine hemisulfate", 17, nullptr},
        {"ethanamine sesquiacetate", 18, nullptr},
        {"sodium bis(dihydrogen phosphate)", 12, "Chemical Formula: H4Na2O8P2"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// Amide anions by "azanide", with their groups before it, beside a metal; the stored metal amide
// is named again by that word.
TEST_F(NameReadingRoad, AzanideWordsBecomeAmideAnions)
{
    ExpectNamedAgain("lithium di(propan-2-yl)azanide", 8, "lithium diisopropylazanide");
    ExpectNamedAgain("lithium diisopropylamide", 8, "lithium diisopropylazanide");
    const Row rows[] = {
        {"sodium azanide", 2, "Chemical Formula: H2NNa"},
        {"lithium bis(trimethylsilyl)azanide", 10, "Chemical Formula: C6H18LiNSi2"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// The words of lone anions of one atom and of the noble gases are their atoms, named again by
// the same words.
TEST_F(NameReadingRoad, LoneIonAndNobleGasWordsBecomeTheirAtoms)
{
    for (const std::string word : {"nitride", "methanide", "tetrahydroborate", "tetrahydroaluminate"}) {
        ASSERT_EQ(RunNamed("newDocument"), 0);
        Document* front = FrontDocument();
        ConvertName(word);
        EXPECT_EQ(CountPageObjects(front).atoms, 1) << word;
        ASSERT_EQ(RunCommand(CommandCode("sall")), 0);
        EXPECT_EQ(RunNamed("convertStructureToName"), 0);
        compat::GetHeadless().Advance(0.5);
        // The reader's caution on the lone ion's charge stays beside the name.
        EXPECT_EQ(CaptionLines(front), (std::vector<std::string>{"Caution: A net charge appears to be present", word}));
    }
    ExpectNamedAgain("argon", 1);
}

// A number before "ethenyl" is the group's place on its parent: the vinyl goes on the ring
// nitrogen and beside the isopropyl group's para carbon (it had gone to carbon 3, and the
// isopropyl group onto the vinyl).
TEST_F(NameReadingRoad, ANumberBeforeEthenylPlacesTheGroup)
{
    ExpectNamedAgain("1-ethenylpyrazole", 7, "1-ethenyl-1H-pyrazole");
    ExpectNamedAgain("4-(propan-2-yl)-1-ethenylbenzene", 11, "1-ethenyl-4-isopropylbenzene");
}

}  // namespace namereadingroad

namespace namereadingroad {

// "dithio" as chemists write the S-S link, before counted copies and after a group (each had been
// refused as two sulfur replacements that found no oxygens).
TEST_F(NameReadingRoad, DithioLinksBecomeTheirDisulfides)
{
    const Row rows[] = {
        {"2,2'-dithiobis(ethan-1-amine)", 8, "Chemical Formula: C4H12N2S2"},
        {"4,4'-dithiodianiline", 16, "Chemical Formula: C12H12N2S2"},
        {"1-(ethyldithio)hexane", 10, "Chemical Formula: C8H18S2"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// A lettered acid hydrogen in front of a thio acid's ester word (it had been refused as an unknown
// word).
TEST_F(NameReadingRoad, LetteredHydrogenWordsBecomeTheAcidHydrogen)
{
    const Row rows[] = {
        {"O,O-diethyl S-hydrogen phosphorodithioate", 9, "Chemical Formula: C4H11O2PS2"},
        {"S-hydrogen O-methyl carbonodithioate", 5, "Chemical Formula: C2H4OS2"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// Ring names whose indicated hydrogen is left out: beside hydro prefixes the ring nitrogen
// takes it (the names had been refused).
TEST_F(NameReadingRoad, RingNamesWithoutTheirIndicatedHydrogenBecomeTheirStructures)
{
    const Row rows[] = {
        {"2,5-dihydropyrrole", 5, "Chemical Formula: C4H7N"},
        {"4,5,6,7-tetrahydroindole", 9, "Chemical Formula: C8H11N"},
        // An ending on a five-membered ring's nitrogen takes the place of that nitrogen's hydrogen.
        {"3,5-dimethylpyrazole-1-carboxamide", 10, "Chemical Formula: C6H9N3O"},
        {"pyrazole-1,3-dicarboxamide", 11, "Chemical Formula: C5H6N4O2"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
}

// Names the namer writes for spiro unions of three alike components, three-ended bridges and
// rings joined by a double bond: read, and named again to the same name.
TEST_F(NameReadingRoad, MultipliedSpiroUnionsThreeEndedBridgesAndBiylidenesReadAndNameAgain)
{
    ExpectNamedAgain("1,3-dihydro-3'H-2,1':2',2''-dispiroter[inden]-1''(3''H)-one", 26);
    ExpectNamedAgain("2,2':6',2''-dispiroter[bicyclo[2.2.1]heptane]", 19);
    ExpectNamedAgain("3,6,2-(epibutane[1,2,4]triyl)naphthalene", 14);
    ExpectNamedAgain("4-methyl-1,1'-bi(cyclohexylidene)", 13);
}

// Names of rings with germanium or boron, rows of rings on double bonds, a trione taking added
// hydrogen, a chain of four ether units, an interior atom's superscript and a fused system cited
// by its lower fusion letters: read, and named again to the same name.
TEST_F(NameReadingRoad, HeteroatomRingsRowsOfRingsTrionesAndReplacementChainsReadAndNameAgain)
{
    ExpectNamedAgain("5H-dibenzo[b,d]germole", 13);
    ExpectNamedAgain("dodecahydro-3a1-boraphenalene", 13);
    ExpectNamedAgain("[1,1':4',1''-tercyclohexane]-1(1'),1''(4')-diene", 18);
    ExpectNamedAgain("7,9-dihydro-1H-purine-2,6,8(3H)-trione", 12);
    ExpectNamedAgain("2,5,8,11-tetraoxatetradecan-13-ol", 15);
    ExpectNamedAgain("3a1-fluorotetradecahydro-1H-cyclopenta[def]phenanthrene", 16);
    ExpectNamedAgain("8-chloro-1-methyl-6-phenyl-4H-benzo[f][1,2,4]triazolo[4,3-a][1,4]diazepine", 22);
}

// Names of a labelled ester with its descriptor after the alkyl word, multiplied ring assemblies
// primed unit by unit, a fused system numbered the same from any drawing, counted second-order
// components and bridges of two kinds: read, and named again to the same name.
TEST_F(NameReadingRoad, LabelledEstersAssemblyUnitsAndCountedComponentsReadAndNameAgain)
{
    ExpectNamedAgain("methyl-d3 (S)-2-bromo-3-methylbutanoate", 12);
    ExpectNamedAgain("2',2''''-oxydi(1,1':4',1''-terphenyl)", 37);
    ExpectNamedAgain("1H-benzo[h]indolizino[3,2,1-de]isoquinoline", 20);
    ExpectNamedAgain("2,6-dihydrofuro[2',3',4':4,5]bis(thiazolo)[4',5':2,3;5'',4'':6,7]naphtho[1,8-cd]pyridine", 21);
    ExpectNamedAgain("11-methyl-1,2,3,4,5,6,7,8-octahydro-1,4-epimino-5,8-ethanonaphthalene", 14);
}

// Names of a fused system cited by a four-locant peri descriptor, unsaturated and ylidene chain
// bridges, a bridge on three bridgeheads and a cage the layout draws afresh: read, and named again
// to the same name.
TEST_F(NameReadingRoad, PeriDescriptorsUnsaturatedBridgesAndCagesReadAndNameAgain)
{
    ExpectNamedAgain("9,9a-dihydro-1H-pentaleno[2,1,6,5-defg]anthracene", 17);
    ExpectNamedAgain("9H-9,10-(epiethanylylidene)anthracene", 16);
    ExpectNamedAgain("3H-3a,7-prop[1]enoazulene", 13);
    ExpectNamedAgain("1,2,10-(epoxyethane[1,1,2]triyl)anthracene", 17);
    ExpectNamedAgain("octahydro-1,5:4,7a-dimethanoindene", 11);
    // The but[2]eno bridge joins 4a and 8a, para across the middle ring, so its double bond lies
    // in rings of eight only: the drawing shows it cis and the name says so. Bridges whose double
    // bond lies in a smaller ring come back without a descriptor, drawn as they must be.
    ExpectNamedAgain("4a,8a-but[2]enoanthracene", 18, "(Z)-4a,8a-but[2]enoanthracene");
    ExpectNamedAgain("bicyclo[4.2.2]dec-3-ene", 10, "(Z)-bicyclo[4.2.2]dec-3-ene");
    ExpectNamedAgain("9,10-dihydro-9,10-ethenoanthracene", 16);
    ExpectNamedAgain("1,4-dihydro-1,4-ethenonaphthalene", 12);
    ExpectNamedAgain("bicyclo[5.2.2]undec-8-ene", 11);
    ExpectNamedAgain("bicyclo[4.3.2]undec-10-ene", 11);
}

}  // namespace namereadingroad

namespace namereadingroad {

// A benzo prefix on [8]annulene, whose edges are all alike, is read without the note that the
// name is ambiguous (the ring's bonds, able to take a configuration once laid out, had made the
// edges look unlike), hydro or bridged; the structure read is named again the same, the ring's
// one double bond with the configuration it is drawn in.
TEST_F(NameReadingRoad, ABenzoAnnuleneIsReadWithoutTheAmbiguityNote)
{
    ExpectNamedAgain("1,2,3,4,4a,5,6,7,10,10a-decahydrobenzo[8]annulene", 12,
                     "(Z)-1,2,3,4,4a,5,6,7,10,10a-decahydrobenzo[8]annulene");
    ExpectNamedAgain("5,6,7,8,9,10-hexahydrobenzo[8]annulene", 12);
    ExpectNamedAgain("2-amino-4-(4-fluorophenyl)-5,6,7,8,9,10-hexahydrobenzo[8]annulene-1,3-dicarbonitrile", 24);
    ExpectNamedAgain("5,10-methanobenzo[8]annulene", 13);
}

}  // namespace namereadingroad

namespace namereadingroad {

// A name without stereo descriptors gives a structure without stereo. A cage whose two short
// bridges the layout must draw as a bent ring reads as a perspective drawing with its bridgeheads
// configured (the in and out isomers); the drawing shows them open with a wavy bond, so that the
// page, which keeps only the drawing, names them as the name gave them. Descriptors the name
// gives stay. A chain double bond without E or Z is drawn trans, as names are drawn, and its
// drawing says (E).
TEST_F(NameReadingRoad, ANameWithoutStereoIsNamedAgainWithout)
{
    const struct {
        const char* name;
        int atoms;
        const char* namedAs;
    } rows[] = {
        {"bicyclo[6.2.2]dodecane", 12, ""},
        {"bicyclo[6.2.2]dodec-9-ene", 12, ""},
        {"1-methylbicyclo[6.2.2]dodecane", 13, ""},
        {"(1r,8r)-bicyclo[6.2.2]dodecane", 12, ""},
        {"(1R,8S)-bicyclo[6.2.2]dodec-9-ene", 12, ""},
        {"(Z)-pent-2-ene", 5, ""},
        {"pent-2-ene", 5, "(E)-pent-2-ene"},
    };
    for (const auto& row : rows)
        ExpectNamedAgain(row.name, row.atoms, row.namedAs);
}

// The open bridgeheads stay open in the document saved and opened again, in both of the
// program's own formats: the wavy bonds are in the file.
TEST_F(NameReadingRoad, ACageReadWithoutStereoStaysOpenThroughSaveAndOpen)
{
    const struct {
        char type[5];
        const char* file;
    } formats[] = {{"ZVTS", "open-cage.zvx"}, {"ZvxM", "open-cage.zvxml"}};
    for (const auto& [type, file] : formats) {
        ASSERT_EQ(RunNamed("newDocument"), 0);
        ConvertName("bicyclo[6.2.2]dodecane");
        ASSERT_EQ(CountPageObjects(FrontDocument()).atoms, 12) << type;
        const fs::path saved = ScratchFolder() / file;
        AnswerNextSaveSheet(saved, SaveFormatIndex(compat::FourCC(type)));
        ASSERT_EQ(RunNamed("saveDocumentAs"), 0) << type;
        ASSERT_TRUE(CloseAllWithoutSaving()) << type;
        ASSERT_TRUE(fs::exists(saved)) << type;
        if (std::string(type) == "ZvxM") {
            const std::string text = ReadText(saved);
            std::size_t wavy = 0;
            for (std::size_t at = text.find("Display=\"Wavy\""); at != std::string::npos;
                 at = text.find("Display=\"Wavy\"", at + 1))
                ++wavy;
            EXPECT_EQ(wavy, 2u) << text;
        }
        const Opened again = OpenThroughProgram(saved);
        ASSERT_EQ(again.status, 0) << type << again.error;
        ASSERT_NE(again.document, nullptr) << type;
        ASSERT_EQ(RunCommand(CommandCode("sall")), 0);
        EXPECT_EQ(RunNamed("convertStructureToName"), 0);
        compat::GetHeadless().Advance(0.5);
        EXPECT_EQ(CaptionLines(again.document), std::vector<std::string>{"bicyclo[6.2.2]dodecane"}) << type;
        // The caption changed the document: closing it asks, and is told not to save.
        ASSERT_TRUE(CloseAllWithoutSaving()) << type;
        alertsBefore = compat::ShownAlerts().size();
    }
}

// A cage's bridgeheads given in or out keep it on the page. The layout bends the ring of the
// two short bridges, which reads as a perspective drawing; a bridgehead's wedge along a ring bond
// decides it, with or without a group of its own, so either isomer is named as given.
TEST_F(NameReadingRoad, ACageGivenInOrOutIsNamedAsGiven)
{
    const struct {
        const char* name;
        int atoms;
    } rows[] = {
        {"(1s,8s)-bicyclo[6.2.2]dodecane", 12},          {"(1r,8r)-bicyclo[6.2.2]dodecane", 12},
        {"(1s,7s)-bicyclo[5.2.2]undecane", 11},          {"(1R,8R)-bicyclo[6.2.2]dodec-9-ene", 12},
        {"(1S,8S)-bicyclo[6.3.2]tridecane", 13},         {"(1s,8s)-1-methylbicyclo[6.2.2]dodecane", 13},
        {"(1R,8S)-1-methylbicyclo[6.3.2]tridecane", 14},
    };
    for (const auto& row : rows)
        ExpectNamedAgain(row.name, row.atoms);
}

// Structures opened from a line notation without stereo are named as the layout draws them: the
// same cage stays open; a quinone dioxime's two C=N bonds, each ranked only through the other,
// are drawn with a geometry and the name carries both descriptors.
TEST_F(NameReadingRoad, StructuresOpenedWithoutStereoAreNamedAsDrawn)
{
    const struct {
        const char* file;
        const char* line;
        const char* name;
    } rows[] = {
        {"open-cage.smi", "C12CCCCCCC(CC1)CC2\n", "bicyclo[6.2.2]dodecane"},
        {"dioxime.smi", "ON=C1C=CC(C=C1)=NO\n", "(1E,4E)-cyclohexa-2,5-diene-1,4-dione dioxime"},
        // Named on the parent the base-group finder chooses: of alike rings on an ammonium
        // nitrogen one is the parent, the other its prefix; a carbonate keeps its acid words.
        {"ammonium.smi", "C[N+](C)(C1CCCCC1)C1CCCCC1\n", "N-cyclohexyl-N,N-dimethylcyclohexanaminium"},
        {"carbonate.smi", "CC(C)COC(=O)OCC(C)C\n", "diisobutyl carbonate"},
        // The finder's alike units on a link carrying every acid group, numbered from the link;
        // a chain with a centre and no alike branch.
        {"diacid.smi", "OC(=O)CCc1cc(CCC(=O)O)c2ncccc2c1\n", "3,3'-(quinoline-6,8-diyl)dipropanoic acid"},
        {"triketone.smi", "CCCCC(=O)c1ccc(C(=O)CCCC)c(C(=O)CCCC)c1\n",
         "1,1',1''-(benzene-1,2,4-triyl)tri(pentan-1-one)"},
        {"hydroxyacid.smi", "C[C@H](O)CCC(=O)O\n", "(S)-4-hydroxypentanoic acid"},
        // Alike units the finder multiplies where a stand-in copy names the molecule (the alcohol
        // of a thiol), where a group that is no skeletal atom hangs on each unit, and where the
        // link is not alike end for end but the units are alike with their configurations.
        {"dithiol.smi", "Cc1cc(C)c(cc1CCS)CCS\n", "2,2'-(4,6-dimethyl-1,3-phenylene)di(ethane-1-thiol)"},
        {"disulfonic.smi", "OS(=O)(=O)CCCCCCc1cnc(CCCCCCS(O)(=O)=O)cn1\n",
         "6,6'-(pyrazine-2,5-diyl)di(hexane-1-sulfonic acid)"},
        {"disulfonamide.smi", "CNS(=O)(=O)CCCc1ccc(CCCS(=O)(=O)NC)cc1\n",
         "3,3'-(1,4-phenylene)bis(N-methylpropane-1-sulfonamide)"},
        {"nitriles.smi", "N#CC(C#N)C(C#N)c1ccc(C(C#N)C(C#N)C#N)cn1\n",
         "2,2'-(pyridine-2,5-diyl)di(ethane-1,1,2-tricarbonitrile)"},
        {"diols.smi", "OC[C@@H](O)Cc1ccc(-c2ccc(C[C@H](O)CO)c(Cl)c2)c(Cl)c1\n",
         "(2S,2'S)-3,3'-(2,3'-dichloro-[1,1'-biphenyl]-4,4'-diyl)di(propane-1,2-diol)"},
        // The oximes take their geometry from the drawing, alike in every unit.
        {"trioxime.smi", "CC(=NO)C(=O)c1cccc(C(=O)C(C)=NO)c1C(=O)C(C)=NO\n",
         "(2E,2'E,2''E)-1,1',1''-(benzene-1,2,3-triyl)tri(propane-1,2-dione) 2,2',2''-trioxime"},
        // The finder's assembly of a benzene ring and a partly hydrogenated one, with its hydro
        // prefixes; alike units on a ring with a centre, their branches alike in configuration.
        {"tetrahydrobiphenyl.smi", "c1ccccc1C1=CCCCC1\n", "2,3,4,5-tetrahydro-1,1'-biphenyl"},
        {"diol.smi", "CC(C)C(C)(O)C1CC[C@@H](C)CC1C(C)(O)C(C)C\n",
         "2,2'-((4R)-4-methylcyclohexane-1,2-diyl)bis(3-methylbutan-2-ol)"},
        // A ring ketone of such an assembly takes added hydrogen; fused units told apart by
        // their hydro prefixes make an assembly too.
        {"dihydrobiphenylone.smi", "CC1=CC(=O)C(CC1)c1ccccc1\n", "4-methyl-5,6-dihydro[1,1'-biphenyl]-2(1H)-one"},
        {"dihydrobiindene.smi", "C1CC2=C(C=CC=C2)C1C1=CC2=CC=CC=C2C1\n", "2,3-dihydro-1H,1'H-1,2'-biindene"},
    };
    for (const auto& row : rows)
        ExpectOpenedLineNamed(row.file, row.line, row.name);
}

// Structures opened from a line notation, and the same saved and opened again, are named as the
// line gives them: a crowded dioxane drawn with two alike outward corners, whose reading followed
// the document's rounding of the coordinates (the reopened drawing named a centre "(S)" that the
// file never had); a fused ring pair whose crowded drawing had a ring atom folded into its ring
// (read as a perspective drawing, the fusion centre inverted); a cis azo group between crowded
// rings, once drawn straight; the bridgehead nitrogen of a bridged aromatic ring, whose parity the
// document's reading dropped.
TEST_F(NameReadingRoad, StructuresOpenedFromALineAreNamedAsGivenAfterSaveAndOpen)
{
    const struct {
        const char* file;
        const char* line;
        const char* name;
    } rows[] = {
        {"tribenzoate", "O=C(OC1COC(c2ccccc2)OC1C(OC(=O)c1ccccc1)C1OC(c2ccccc2)OCC1OC(=O)c1ccccc1)c1ccccc1",
         "bis(5-(benzoyloxy)-2-phenyl-1,3-dioxan-4-yl)methyl benzoate"},
        {"fused", "Cc1cc(C)cc(N[C@H]2C[C@H]3NCN[C@@H](n4ncc5c(=O)oc6ccc(C)cc6c54)[C@@H]3CN2)c1",
         "1-((4S,4aR,7S,8aR)-7-((3,5-dimethylphenyl)amino)decahydropyrido[4,3-d]pyrimidin-4-yl)-8-"
         "methylchromeno[4,3-c]pyrazol-4(1H)-one"},
        {"azo",
         "C=C(Br)C(=O)Nc1ccc(S(=O)(=O)O)c(/N=N\\c2c(S(=O)(=O)O)cc3c(c2N)C(=O)/C(=N\\Nc2cc(NC(=O)C(=C)Br)ccc2"
         "S(=O)(=O)O)C(S(=O)(=O)O)=C3)c1",
         "(E)-5-amino-6-((Z)-(5-((2-bromoprop-2-enoyl)amino)-2-sulfophenyl)diazenyl)-3-(2-(5-((2-bromoprop-2-"
         "enoyl)amino)-2-sulfophenyl)hydrazinylidene)-4-oxo-3,4-dihydronaphthalene-2,7-disulfonic acid"},
        {"bridgehead", "O=C1CCCc2c[n@]1c1ccccc21", "(S)-4,5-dihydro-1,6-methenobenzo[b]azocin-2(3H)-one"},
    };
    for (const auto& row : rows) {
        const fs::path smiles = WriteScratchFile(std::string(row.file) + ".smi", std::string(row.line) + "\n");
        const fs::path saved = ScratchFolder() / (std::string(row.file) + ".zvx");
        for (const bool reopened : {false, true}) {
            const Opened opened = OpenThroughProgram(smiles);
            ASSERT_EQ(opened.status, 0) << row.file << opened.error;
            ASSERT_NE(opened.document, nullptr) << row.file;
            Document* named = opened.document;
            if (reopened) {
                AnswerNextSaveSheet(saved, SaveFormatIndex(compat::FourCC("ZVTS")));
                ASSERT_EQ(RunNamed("saveDocumentAs"), 0) << row.file;
                ASSERT_TRUE(CloseAllWithoutSaving()) << row.file;
                const Opened again = OpenThroughProgram(saved);
                ASSERT_EQ(again.status, 0) << row.file << again.error;
                ASSERT_NE(again.document, nullptr) << row.file;
                named = again.document;
            }
            ASSERT_EQ(RunCommand(CommandCode("sall")), 0);
            EXPECT_EQ(RunNamed("convertStructureToName"), 0);
            compat::GetHeadless().Advance(0.5);
            EXPECT_EQ(CaptionLines(named), std::vector<std::string>{row.name})
                << row.file << (reopened ? ", saved and opened" : ", opened");
            ASSERT_TRUE(CloseAllWithoutSaving());
        }
    }
    alertsBefore = compat::ShownAlerts().size();
}

// Names the namer writes that the dialog once could not read: a bonding number folded into the
// parent while its groups are examined (the reader crashed on it), an unlocated hydro count
// beside a carbonyl on the ring nitrogen, a large cycloalkyloxy group and a carbonothioyl ester
// word; the last two are named again as they were typed.
TEST_F(NameReadingRoad, NamesOfBondingNumbersHydroCarbonylsAndCarbonothioylWordsBecomeTheirStructures)
{
    const Row rows[] = {
        {"3-(3-nitro-5-oxo-10H-5lambda4-phenothiazine-10-carbonyl)-1H-isochromen-1-one", 31,
         "Chemical Formula: C22H12N2O6S"},
        {"(cyclododecyloxy)benzene", 19, "Chemical Formula: C18H28O"},
    };
    ExpectStructures(std::begin(rows), std::end(rows));
    ExpectNamedAgain("octahydro-1H-isoindole-2-carbonyl chloride", 12);
    ExpectNamedAgain("(methylsulfanyl)carbonothioyl acetate", 8);
}

// Names the reader once refused or read onto another atom: a phosphonic acid halide, an aminoacyl
// group on a numbered ring nitrogen (it went to the ring's first free carbon) and an
// isothiourea's located C=N descriptor; the program names each structure again.
TEST_F(NameReadingRoad, PhosphonicHalideRingAminoacylAndIsothioureaDescriptorNamesBecomeTheirStructures)
{
    ExpectNamedAgain("isopropyl methylphosphonofluoridate", 8);
    ExpectNamedAgain("(2-chloroethyl)phosphonic dichloride", 7);
    ExpectNamedAgain("2-glycyl-1,2,3,4-tetrahydroisoquinoline", 14,
                     "2-amino-1-(1,2,3,4-tetrahydroisoquinolin-2-yl)ethan-1-one");
    ExpectNamedAgain("(3E)-1,3-dimethyl-2-((1R,2R)-2-methylcyclopentyl)isothiourea", 12);
}

}  // namespace namereadingroad

namespace namereadingroad {

// A bridged fused system of many rings (a steroid diene's maleic anhydride adduct: the perceived
// rings and the rings around its etheno bridge and epoxide number more than sixteen) is cut into
// its fused system and bridge like any other: the structure opened from a SMILES file is named,
// and the name read back gives the structure, named again the same; so are a quinone's and an
// anhydride's adducts whose ring bridges carry the ketones.
TEST_F(NameReadingRoad, ABridgedFusedSystemOfManyRingsIsNamedAndReadBack)
{
    const std::string adduct = "4a,6a-dimethyl-2,3,4,4a,6,6a,7,8,9,9a,9c,12a-dodecahydro-1H-9b,12b-"
                               "ethenocyclopenta[1,2]phenanthro[9,10-c]furan-10,12-dione";
    ExpectOpenedLineNamed("adduct.smi", "C1CCC2(C)C3=CCC4(C)CCCC4C34C=CC2(C1)C1C(=O)OC(=O)C14\n", adduct);
    ExpectNamedAgain(adduct, 26);
    // A quinone's adduct: the ring ketones, in a pair, are the ring bridge's.
    ExpectNamedAgain("9,10,11,12-tetrahydro-9,10-[1,2]benzenoanthracene-13,16-dione", 22);
    // A maleic anhydride adduct: the anhydride ring is a [3,4]furano bridge.
    ExpectNamedAgain("9,10,11,15-tetrahydro-9,10-[3,4]furanoanthracene-12,14-dione", 21);
}

}  // namespace namereadingroad

namespace namereadingroad {

// Three ring copies of a multiplied name whose groups have locants of their own: the oxides'
// primed locants name the second and third copies' nitrogens (the third's had been read on the
// first copy's methyl); the program names the structure again the same.
TEST_F(NameReadingRoad, PrimedLocantsOfThreeRingCopiesNameTheirRings)
{
    ExpectNamedAgain("3,3',3''-methanetriyltris(6-methylpyridine) 1,1',1''-trioxide", 25);
}

}  // namespace namereadingroad

namespace namereadingroad {

// Oxime ethers whose O-substituent joins two alike carbonyl units: the program names them as the
// link's imine units, and reads that name back to the structure; an isocyanate beside an oxime is
// a prefix of the ketone's name.
TEST_F(NameReadingRoad, OximeEthersOnOneLinkAndIsocyanatesBesideOximesAreNamedAndRead)
{
    ExpectNamedAgain("N,N'-(hexane-1,6-diylbis(oxy))di(cyclohexanimine)", 22,
                     "N,N'-(hexane-1,6-diylbis(oxy))dicyclohexanimine");
    ExpectOpenedLineNamed("oximeethers.smi", "c1ccc(-c2ccccc2ON=C2CCCCC2)c(ON=C2CCCCC2)c1\n",
                          "N,N'-([1,1'-biphenyl]-2,2'-diylbis(oxy))dicyclohexanimine");
    ExpectOpenedLineNamed("isocyanate.smi", "O=C=Nc1ccc(C(C)=NO)cc1\n", "(E)-1-(4-isocyanatophenyl)ethan-1-one oxime");
}

}  // namespace namereadingroad
