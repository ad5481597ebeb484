// Everyday reagent names that had been refused by a step's guard or read into a garbled word:
// metal amides, glyceryl esters, per-anions, the -ous and -ic names of tin and the carbonyl
// halides. Where the words give no structure the refusal names the construct.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EverydaySitesNamesTest : public nomkit::NameTest<NameToStruct> { };

// The stored metal amides, including a bracket counted by "bis"; other groups before an amide
// word after a metal are refused by name (the amide word is an acid's, and read so the groups
// had taken the metal's place).
TEST_F(EverydaySitesNamesTest, MetalAmidesAreStoredNamesOrNamedRefusals)
{
    const Case cases[] = {
        {"sodium bis(trimethylsilyl)amide", "C[Si](C)(C)[N-][Si](C)(C)C.[Na+]"},
        {"lithium bis(trimethylsilyl)amide", "C[Si](C)(C)[N-][Si](C)(C)C.[Li+]"},
        {"potassium bis(trimethylsilyl)amide", "C[Si](C)(C)[N-][Si](C)(C)C.[K+]"},
        {"lithium diisopropylamide", "CC(C)[N-]C(C)C.[Li+]"},
        {"lithium dimethylamide", "C[N-]C.[Li+]"},
        {"lithium diethylamide", "CC[N-]CC.[Li+]"},
        {"sodium amide", "[NH2-].[Na+]"},
        {"lithium amide", "[NH2-].[Li+]"},
        // Unchanged: amides of acids.
        {"benzamide", "NC(=O)c1ccccc1"},
        {"N,N-dimethylacetamide", "CC(=O)N(C)C"},
    };
    Check(std::begin(cases), std::end(cases));
    ExpectRefusedNaming("sodium dimethylamide", "a metal amide");
    ExpectRefusedNaming("lithium dibutylamide", "a metal amide");
    ExpectRefusedNaming("sodium bis(2-methoxyethyl)amide", "a metal amide");
}

// "glyceryl" before an anion word is the glycerol ester the same words name with "glycerol"; it
// had been read as a sugar stem and left the anion word over.
TEST_F(EverydaySitesNamesTest, GlycerylEstersAreTheGlycerolEsters)
{
    const Case cases[] = {
        {"glyceryl trinitrate", "O=[N+]([O-])OCC(CO[N+](=O)[O-])O[N+](=O)[O-]"},
        {"glycerol trinitrate", "O=[N+]([O-])OCC(CO[N+](=O)[O-])O[N+](=O)[O-]"},
        {"glyceryl triacetate", "CC(=O)OCC(COC(C)=O)OC(C)=O"},
        {"glyceryl acetate", "CC(=O)OCC(O)CO"},
        {"glyceryl monostearate", "CCCCCCCCCCCCCCCCCC(=O)OCC(O)CO"},
        {"glyceryl 1,3-dinitrate", "OC(CO[N+](=O)[O-])CO[N+](=O)[O-]"},
    };
    Check(std::begin(cases), std::end(cases));
    ExpectRefusedNaming("glyceryl", "the glyceryl group");
}

// "persulfate" is the peroxydisulfate anion; a per-anion the lexicon does not hold whole is refused
// by name, where the bare anion word had been left.
TEST_F(EverydaySitesNamesTest, PerAnionsAreThePeroxydisulfateOrANamedRefusal)
{
    const Case cases[] = {
        {"potassium persulfate", "[K+].[K+].[O-]S(=O)(=O)OOS(=O)(=O)[O-]"},
        {"ammonium persulfate", "[NH4+].[NH4+].[O-]S(=O)(=O)OOS(=O)(=O)[O-]"},
        {"sodium peroxydisulfate", "[Na+].[Na+].[O-]S(=O)(=O)OOS(=O)(=O)[O-]"},
        {"sodium peroxodisulfate", "[Na+].[Na+].[O-]S(=O)(=O)OOS(=O)(=O)[O-]"},
        // Unchanged: the whole per words and the per group.
        {"potassium perchlorate", "[K+].[O-][Cl](=O)(=O)=O"},
        {"potassium permanganate", "[K+].[O-][Mn](=O)(=O)=O"},
        {"perfluorohexane", "FC(F)(F)C(F)(F)C(F)(F)C(F)(F)C(F)(F)C(F)(F)F"},
    };
    Check(std::begin(cases), std::end(cases));
    ExpectRefusedNaming("sodium perborate", "a per-anion word");
    ExpectRefusedNaming("sodium percarbonate", "a per-anion word");
}

// The tin stem is also a replacement prefix; named by its -ous or -ic state it is the metal, as
// "plumb" is. It had stayed a replacement token and the name became a garbled word.
TEST_F(EverydaySitesNamesTest, StannousAndStannicNamesAreTinInItsState)
{
    const Case cases[] = {
        {"stannous chloride", "[Sn+2].[Cl-].[Cl-]"},
        {"stannous fluoride", "[Sn+2].[F-].[F-]"},
        {"stannic chloride", "[Sn+4].[Cl-].[Cl-].[Cl-].[Cl-]"},
        {"stannous sulfate", "[Sn+2].[O-]S(=O)(=O)[O-]"},
        {"stannic oxide", "[Sn+4].[O-2].[O-2]"},
        // Unchanged: the replacement prefix and the other Latin stems.
        {"stannane", "[SnH4]"},
        {"trimethylstannane", "C[SnH](C)C"},
        {"plumbous chloride", "[Pb+2].[Cl-].[Cl-]"},
        {"ferrous chloride", "[Fe+2].[Cl-].[Cl-]"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(EverydaySitesNamesTest, CarbonylHalidesAndCarbonylSulfide)
{
    const Case cases[] = {
        {"carbonyl sulfide", "O=C=S"},     {"carbonyl fluoride", "O=C(F)F"},   {"carbonyl difluoride", "O=C(F)F"},
        {"carbonyl bromide", "O=C(Br)Br"}, {"carbonyl chloride", "O=C(Cl)Cl"}, {"phosgene", "O=C(Cl)Cl"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Run-together groups without locants before a parent: each is on the group written after it,
// at that group's far end. The front group had gone on the carbon holding the link or on the
// parent ("methylaminopropylbenzene" as 1-(3-aminopropyl)-2-methylbenzene).
TEST_F(EverydaySitesNamesTest, RunTogetherGroupsEachGoOnTheFarEndOfTheNext)
{
    const Case cases[] = {
        {"dimethylaminopropyltrimethoxysilane", "CO[Si](CCCN(C)C)(OC)OC"},
        {"aminoethylaminopropyltrimethoxysilane", "CO[Si](CCCNCCN)(OC)OC"},
        {"methylaminopropylbenzene", "CNCCCc1ccccc1"},
        {"chloroethylaminoethanol", "OCCNCCCl"},
        {"diethylaminoethoxyethanol", "CCN(CC)CCOCCO"},
        {"hydroxyethylaminoethanol", "OCCNCCO"},
        {"methylaminomethylbenzene", "CNCc1ccccc1"},
        // Unchanged: one link, a link after a bracket, and links through oxygen.
        {"aminopropyltrimethoxysilane", "CO[Si](CCCN)(OC)OC"},
        {"dimethylaminopropylamine", "CN(C)CCCN"},
        {"dimethylaminoethyl methacrylate", "C=C(C)C(=O)OCCN(C)C"},
        {"methoxyethoxyethanol", "COCCOCCO"},
        {"3-(dimethylamino)propyltrimethoxysilane", "CO[Si](CCCN(C)C)(OC)OC"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
