// Stereo descriptors in the names the running program writes: a structure opened from a file,
// selected, and named with the Structure menu's command, the name read from the caption it puts
// below the structure.
#include "ProgramRoads.h"

#include "GuiMenus.h"
#include "ZVText.h"

#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

namespace {

using namespace roads;

// A molfile with a wedge: the ester group's own centre, (S).
const char* const kWedgedSecButylAcetate = R"(
 from a judge's 2D layout

  8  7  0  0  1  0  0  0  0  0999 V2000
    3.4641   -1.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    3.4641   -0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    2.5981    0.5000    0.0000 C   0  0  2  0  0  0  0  0  0  0  0  0
    2.5981    1.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.7321   -0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
    0.8660    0.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.8660    1.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -0.0000   -0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  1  0  0  0  0
  2  3  1  0  0  0  0
  3  4  1  1  0  0  0
  3  5  1  0  0  0  0
  5  6  1  0  0  0  0
  6  7  1  0  0  0  0
  6  8  2  0  0  0  0
M  END
)";

// A molfile whose C=N is Z by its drawing alone.
const char* const kDrawnZThiosemicarbazone = R"(
 from a judge's 2D layout

 12 12  0  0  0  0  0  0  0  0999 V2000
    3.4641   -3.0000    0.0000 N   0  0  0  0  0  0  0  0  0  0  0  0
    3.4641   -2.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    4.3301   -1.5000    0.0000 S   0  0  0  0  0  0  0  0  0  0  0  0
    2.5981   -1.5000    0.0000 N   0  0  0  0  0  0  0  0  0  0  0  0
    1.7321   -2.0000    0.0000 N   0  0  0  0  0  0  0  0  0  0  0  0
    0.8660   -1.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.8660   -0.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.7321   -0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.7321    1.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.8660    1.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000    1.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  1  0  0  0  0
  2  3  2  0  0  0  0
  2  4  1  0  0  0  0
  4  5  1  0  0  0  0
  5  6  2  0  0  0  0
  6  7  1  0  0  0  0
  7 12  2  0  0  0  0
  7  8  1  0  0  0  0
  8  9  2  0  0  0  0
  9 10  1  0  0  0  0
 10 11  2  0  0  0  0
 11 12  1  0  0  0  0
M  END
)";

class StereoNamingRoad : public ::testing::Test {
protected:
    void SetUp() override { alertsBefore = compat::ShownAlerts().size(); }
    void TearDown() override
    {
        EXPECT_EQ(AlertsSince(alertsBefore), std::vector<std::string>{});
        EXPECT_TRUE(CloseAllWithoutSaving());
    }
    // The caption lines after the structure in the file is opened and named.
    static std::vector<std::string> NamedLines(const std::string& file, const std::string& contents)
    {
        const fs::path folder = ScratchFolder() / "stereo-naming";
        fs::create_directories(folder);
        const fs::path path = folder / file;
        std::ofstream(path, std::ios::binary) << contents;
        const Opened opened = OpenThroughProgram(path);
        if (!opened.document) {
            ADD_FAILURE() << "not opened: " << file;
            return {};
        }
        EXPECT_EQ(RunCommand(CommandCode("sall")), 0);
        EXPECT_EQ(RunCommand(GetCommandForName("convertStructureToName")), 0);
        compat::GetHeadless().Advance(0.5);
        return CaptionLines(opened.document);
    }
    std::size_t alertsBefore = 0;
};

TEST_F(StereoNamingRoad, TheNameCarriesTheDescriptorsOfTheDrawing)
{
    const struct {
        const char* file;
        const char* contents;
        const char* name;
    } rows[] = {
        // A centre on the oxygen side of an ester, by its wedge.
        {"wedged.mol", kWedgedSecButylAcetate, "(S)-sec-butyl acetate"},
        // A C=N by its drawing.
        {"drawn.mol", kDrawnZThiosemicarbazone, "(Z)-1-benzylidenethiosemicarbazide"},
        // Centres on both sides of an ester, each in its own word.
        {"lactate.smi", "CCCCCC[C@H](C)OC(=O)[C@H](C)O\n", "(S)-octan-2-yl (S)-2-hydroxypropanoate"},
        // An amino acid whose second centre makes the allo form.
        {"threonine.smi", "C[C@@H](O)[C@H](N)C(O)=O\n", "L-threonine"},
        {"allo.smi", "C[C@H](O)[C@H](N)C(O)=O\n", "L-allothreonine"},
        // Oximes on alike units of a link that tells them apart: each letter with its unit, the
        // unit at the link's lower locant unprimed.
        {"dioxime.smi", "O/N=C1/CCCCC1c1ccc(-c2ccc(C3CCCC/C3=N\\O)cc2Br)cc1Br\n",
         "(1E,1'Z)-2,2'-(2,3'-dibromo-[1,1'-biphenyl]-4,4'-diyl)di(cyclohexan-1-one) dioxime"},
        // A ring double bond given E: the page keeps no stored code, so the drawing alone shows
        // the trans bond where the catalogue's outlines have no corner for it (opposite a cis
        // bond in an eight-membered ring, two trans bonds side by side, between triple bonds, and
        // there in a bridged ring, whose triple bonds then bend).
        {"cyclooctadiene.smi", "C1=C\\CC/C=C/CC/1\n", "(1Z,5E)-cycloocta-1,5-diene"},
        {"cyclooctadienone.smi", "O=C1/C=C/CC/C=C\\C1\n", "(2E,6Z)-cycloocta-2,6-dien-1-one"},
        {"conjugateddiene.smi", "C1=C/CCCC/C=C/1\n", "(1E,3E)-cycloocta-1,3-diene"},
        {"enediyne.smi", "C1#C/C=C/C#CCCCC1\n", "(E)-cyclodec-3-ene-1,5-diyne"},
        {"bridgedenediyne.smi", "C12CC#C/C=C/C#CC(CCC1)C2\n", "(E)-bicyclo[7.3.1]tridec-4-ene-2,6-diyne"},
        // Alike semicarbazones and hydrazones on one linking group: each unit's C=N by the
        // drawing, at its own nitrogen.
        {"bissemicarbazone.smi", "NC(=O)NN=Cc1ccc(C=NNC(N)=O)cc1\n",
         "(1E,1'E)-1,1'-(1,4-phenylenebis(methanylylidene))disemicarbazide"},
        {"bishydrazone.smi", "Cc1cc(C=NN)ccc1C=NN\n",
         "(1E,1'E)-1,1'-((2-methyl-1,4-phenylene)bis(methanylylidene))dihydrazine"},
        // Units alike drawn flat but told apart by their stereo: isothioureas multiplied with
        // each unit's letter; amides named substitutively, each citing its own centres.
        {"bisisothiourea.smi", "C/N=C(/NC)SCCCCCS/C(=N/C)NC\n",
         "(3Z,3'E)-2,2'-(pentane-1,5-diyl)bis(1,3-dimethylisothiourea)"},
        {"bisamide.smi", "NC(Cc1cc(O)cc(C[C@H](N)C(=O)NO)c1O)C(=O)NO\n",
         "(2S)-2-amino-3-(3-(2-amino-3-(hydroxyamino)-3-oxopropyl)-2,5-dihydroxyphenyl)-N-hydroxypropanamide"},
        {"enylamide.smi", "NC(=O)[C@@H](C)c1cc(/C(C)=C/C)cc([C@@H](C)C(N)=O)c1\n",
         "(R)-2-(3-((S)-1-amino-1-oxopropan-2-yl)-5-((E)-but-2-en-2-yl)phenyl)propanamide"},
        // A hydroximoyl halide beside centres; phosphorus ester centres in their anion words.
        {"hydroximoyl.smi", "C[C@H](Cl)[C@@H](Cl)/C(Cl)=N/O\n",
         "(1Z,2R,3S)-2,3-dichloro-N-hydroxybutanimidoyl chloride"},
        {"phosphonamidates.smi", "N[P@](=O)(OCCO[P@](N)(=O)c1ccccc1)c1ccccc1\n",
         "ethane-1,2-diyl bis((R)-P-phenylphosphonamidate)"},
        // Drawn flat but named as drawn: every double bond takes the drawing's letter, the
        // parent's in front, a prefix's or a link's in its own word.
        {"dihydrazide.smi", "CC(=O)C=CC(=O)NNC(=O)C=CC(=O)NNC(=O)C=CC(C)=O\n",
         "(E)-N'1,N'4-bis((E)-4-oxopent-2-enoyl)but-2-enedihydrazide"},
        {"disemicarbazone.smi", "NC(=O)NN=CC=CC=NNC(N)=O\n",
         "(1E,1'E)-1,1'-((E)-but-2-ene-1,4-diylidene)disemicarbazide"},
        {"bisdiazene.smi", "c1ccc(N=NC=CN=Nc2ccccc2)cc1\n", "1,1'-((E)-ethene-1,2-diyl)bis((E)-2-phenyldiazene)"},
        // Named flat, named with the stereo too: each acid's word cites its own descriptors, the
        // parent's in front; alike units keep them in their own words.
        {"diacylhydrazine.smi", "O=C(NNC(=O)[C@H](C)CC)[C@@H](C)CC\n",
         "(R)-2-methyl-N'-((S)-2-methylbutanoyl)butanohydrazide"},
        {"imide.smi", "CC[C@@H](C)C(=O)N(C#N)C(=O)[C@H](C)CC\n",
         "(R)-N-cyano-2-methyl-N-((R)-2-methylbutanoyl)butanamide"},
        {"peroxide.smi", "C[C@H](O)COOC[C@H](C)O\n", "(2S,2'S)-1,1'-peroxydi(propan-2-ol)"},
        {"amidate.smi", "C[C@H](CCO[P@](N)(=O)c1ccccc1)CC(C)(C)C\n",
         "((S)-3,5,5-trimethylhexyl) (R)-P-phenylphosphonamidate"},
        {"isothioureas.smi", "C/N=C(/NC)Sc1cc(S/C(=N/C)NC)ccc1N\n",
         "(3E,3'Z)-2,2'-(4-amino-1,3-phenylene)bis(1,3-dimethylisothiourea)"},
        // A link's centres drawn without configuration, a carbamimidoylsulfanyl prefix, carbamoyl
        // groups the drawing tells apart by their C=N alone, and units citing their own letters.
        {"openlink.smi", "Cc1cc(O)c(N=Nc2ccc(C3C4CCC(CC4)C3c3ccc(N=Nc4cc(C)c(C)cc4O)cc3)cc2)cc1C\n",
         "2,2'-(bicyclo[2.2.2]octane-2,3-diylbis(4,1-phenylene-(E)-diazene-2,1-diyl))bis(4,5-dimethylphenol)"},
        {"prefixthiourea.smi", "CN=C(NC)Sc1c(-c2cccc([N+](=O)[O-])c2SC(=NC)NC)cccc1[N+](=O)[O-]\n",
         "(3E)-2-(2'-(((E)-N,N'-dimethylcarbamimidoyl)sulfanyl)-3,3'-dinitro-[1,1'-biphenyl]-2-yl)-1,3-"
         "dimethylisothiourea"},
        {"carbamoylphosphate.smi", "O=C(NN=C1CCCc2ccccc21)OP(=O)(O)OC(=O)NN=C1CCCc2ccccc21\n",
         "((E)-2-(1,2,3,4-tetrahydronaphthalen-1-ylidene)hydrazine-1-carbonyl) ((Z)-2-(1,2,3,4-tetrahydronaphthalen-"
         "1-ylidene)hydrazine-1-carbonyl) hydrogen phosphate"},
        {"iminounits.smi", "CCCN=c1ssc(=O)n1-c1ccc(N=Nc2ccc(-n3c(=O)ssc3=NCCC)cc2)cc1\n",
         "(E)-4,4'-(diazenediylbis(4,1-phenylene))bis((E)-5-(propylimino)-1,2,4-dithiazolidin-3-one)"},
        // Acyl disulfide halves told apart by their C=N alone; a multiplied phosphonamidate word
        // beside an open centre of its group.
        {"acyldisulfide.smi", "NC(=S)N/N=C\\c1ccc(C(=O)SSC(=O)c2ccc(/C=N/NC(N)=S)cc2)cc1\n",
         "S-(((E)-4-((2-carbamothioylhydrazinylidene)methyl)benzoyl)sulfanyl) (Z)-4-((2-"
         "carbamothioylhydrazinylidene)methyl)benzene-1-carbothioate"},
        {"openamidates.smi", "CC(CCCO[P@](N)(=O)c1ccccc1)O[P@](N)(=O)c1ccccc1\n",
         "pentane-1,4-diyl bis((R)-P-phenylphosphonamidate)"},
        // Peroxide sides told apart by their centres; amides multiplied from the acid side on a
        // link with centres; units' centres beside the link's one double bond.
        {"apartperoxide.smi", "CCCC[C@@H](N)CCCOOCCC[C@@H](N)CCCC\n", "(R)-1-(((S)-4-aminooctyl)peroxy)octan-4-amine"},
        {"linkamides.smi", "NC(=O)CC1C(CC(N)=O)[C@@H]2OC[C@@H](O2)C1CC(N)=O\n",
         "2,2',2''-((1S,5R)-6,8-dioxabicyclo[3.2.1]octane-2,3,4-triyl)triacetamide"},
        {"linkbond.smi", "C/C(OC1CCC[C@H](C)C1=O)=C(\\C)OC1CCC[C@H](C)C1=O\n",
         "(6S,6'S,Z)-2,2'-(but-2-ene-2,3-diylbis(oxy))bis(6-methylcyclohexan-1-one)"},
    };
    for (const auto& row : rows) {
        const std::vector<std::string> lines = NamedLines(row.file, row.contents);
        EXPECT_NE(std::find(lines.begin(), lines.end(), row.name), lines.end())
            << row.file << ": " << ::testing::PrintToString(lines);
        EXPECT_EQ(AlertsSince(alertsBefore), std::vector<std::string>{}) << row.file;
        // The caption made the document modified: its save question is no alert of naming.
        EXPECT_TRUE(CloseAllWithoutSaving());
        alertsBefore = compat::ShownAlerts().size();
    }
}

}  // namespace
