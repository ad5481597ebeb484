// Names the reader misread or refused: an ester group word that carries its own cationic centre,
// the O- and S-letters of a thioamidate ester, sulfanium and the other oniums, and two isotope
// labels on one name.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <iterator>

namespace {

class EsterLetterWordsTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(EsterLetterWordsTest, ChargedEsterGroupsStayOneGroupEach)
{
    const Case cases[] = {
        {"ethyl 2-(trimethylazaniumyl)ethyl phosphate", "CCOP([O-])(=O)OCC[N+](C)(C)C"},
        {"2-(trimethylazaniumyl)ethyl ethyl phosphate", "CCOP([O-])(=O)OCC[N+](C)(C)C"},
        // A cation word has no free valence: the anion's sites stay charged.
        {"tetramethylazanium diethyl phosphate", "C[N+](C)(C)C.CCOP([O-])(=O)OCC"},
        // Uncharged groups as before.
        {"2-chloroethyl ethyl hydrogen phosphate", "CCOP(O)(=O)OCCCl"},
        {"ethyl 2-chloroethyl hydrogen phosphate", "CCOP(O)(=O)OCCCl"},
        {"2-aminoethyl ethyl hydrogen phosphate", "CCOP(O)(=O)OCCN"},
        {"ethyl 2-chloroethyl phosphate", "CCOP(O)(=O)OCCCl"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(EsterLetterWordsTest, ThioamidateEstersGoWhereTheirLettersSay)
{
    const Case cases[] = {
        {"O-ethyl S-methyl phosphoramidothioate", "CCOP(N)(=O)SC"},
        {"S-ethyl O-methyl phosphoramidothioate", "CCSP(N)(=O)OC"},
        {"O,O-diethyl phosphoramidothioate", "CCOP(N)(=S)OCC"},
        {"O-ethyl S-methyl N-methylphosphoramidothioate", "CCOP(=O)(NC)SC"},
        {"O,O-diethyl S-methyl phosphorodithioate", "CCOP(=S)(OCC)SC"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A lettered hydrogen word before the acid word is the acid hydrogen on that atom, placed as a
// lettered group is; the letters must count the hydrogens.
TEST_F(EsterLetterWordsTest, LetteredHydrogensSitWhereTheirLettersSay)
{
    const Case cases[] = {
        {"O,O-diethyl S-hydrogen phosphorodithioate", "CCOP(=S)(S)OCC"},
        {"S-hydrogen O-methyl carbonodithioate", "COC(=S)S"},
        {"O-hydrogen S-methyl carbonodithioate", "CSC(=S)O"},
        {"O-ethyl S-hydrogen carbonothioate", "CCOC(=O)S"},
        {"S-ethyl O-hydrogen carbonothioate", "CCSC(=O)O"},
        {"O,O-dimethyl S-hydrogen phosphorothioate", "COP(=O)(S)OC"},
        {"O-ethyl S,S-dihydrogen phosphorotrithioate", "CCOP(=S)(S)S"},
        {"O-ethyl S-hydrogen morpholinophosphonodithioate", "CCOP(=S)(S)N1CCOCC1"},
        // Unlettered, the hydrogen word still belongs to the anion word after it.
        {"O-ethyl hydrogen carbonodithioate", "CCOC(=S)S"},
    };
    Check(std::begin(cases), std::end(cases));
    for (const char* name : {"S,S-hydrogen O-methyl carbonodithioate", "S-dihydrogen O-ethyl phosphorotrithioate"})
        EXPECT_EQ(Smiles(name).substr(0, 1), "!") << name;
}

TEST_F(EsterLetterWordsTest, SulfaniumIsTheSulfurOnium)
{
    const Case cases[] = {
        {"trimethylsulfanium iodide", "C[S+](C)C.[I-]"},
        {"ethyldimethylsulfanium bromide", "CC[S+](C)C.[Br-]"},
    };
    Check(std::begin(cases), std::end(cases));
}

// The onium words of the other chalcogens, the halogens and arsenic fill the central atom's
// valence with the groups before them, as sulfonium does.
TEST_F(EsterLetterWordsTest, ChalcogenAndHalogenOniumsTakeTheirGroups)
{
    const Case cases[] = {
        {"diphenyliodonium chloride", "c1ccccc1[I+]c1ccccc1.[Cl-]"},
        {"methyl(phenyl)iodonium", "C[I+]c1ccccc1"},
        {"dimethylbromonium", "C[Br+]C"},
        {"dimethylchloronium", "C[Cl+]C"},
        {"triphenylselenonium chloride", "c1ccccc1[Se+](c1ccccc1)c1ccccc1.[Cl-]"},
        {"triphenyltelluronium chloride", "c1ccccc1[Te+](c1ccccc1)c1ccccc1.[Cl-]"},
        {"trimethyloxonium tetrafluoroborate", "C[O+](C)C.F[B-](F)(F)F"},
        {"methyldiphenylsulfonium", "C[S+](c1ccccc1)c1ccccc1"},
        {"tetraphenylarsonium chloride", "c1ccccc1[As+](c1ccccc1)(c1ccccc1)c1ccccc1.[Cl-]"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(EsterLetterWordsTest, TwoLabelsOnOneName)
{
    const Case cases[] = {
        {"2,3-dimethylbutan-2-ol-3-13C-18O", "CC(C)([18OH])[13CH](C)C"},
        {"2,3-dimethylbutan-2-ol-3-13C", "CC(C)(O)[13CH](C)C"},
        {"2,3-dimethylbutan-2-ol-18O", "CC(C)([18OH])C(C)C"},
        {"ethanol-1-13C-18O", "C[13CH2][18OH]"},
        {"ethanol-13C2-18O", "[13CH3][13CH2][18OH]"},
        {"ethanol-18O-1-13C", "C[13CH2][18OH]"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
