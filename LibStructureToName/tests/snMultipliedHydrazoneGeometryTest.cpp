// Hydrazones drawn with their C=N geometry, as every structure drawn in the program is: alike
// units of a multiplicative name, whose one unit's word cites the C=N of every unit, and a
// semicarbazone prefix beside a hydrazide's hydrazone, each C=N cited at its ylidene word.

#include "snTestKit.h"

namespace {

class SNMultipliedHydrazoneGeometryTest : public snkit::AssembledNames { };

TEST_F(SNMultipliedHydrazoneGeometryTest, TheUnitsWordCitesEveryUnitsCN)
{
    const snkit::NameCase cases[] = {
        // E on both units; Z on both.
        {"O=C(COc1ccccc1OCC(=O)N/N=C/c1cccc(Br)c1)N/N=C/c1cccc(Br)c1",
         "2,2'-(1,2-phenylenebis(oxy))bis(<i>N</i>'-((<i>E</i>)-3-bromobenzylidene)acetohydrazide)"},
        {"O=C(COc1ccccc1OCC(=O)N/N=C\\c1cccc(Br)c1)N/N=C\\c1cccc(Br)c1",
         "2,2'-(1,2-phenylenebis(oxy))bis(<i>N</i>'-((<i>Z</i>)-3-bromobenzylidene)acetohydrazide)"},
        // A ketone's hydrazone; a link on one ring atom.
        {"C/C(=N/NC(=O)COCC(=O)N/N=C(/C)c1ccccc1)c1ccccc1",
         "2,2'-oxybis(<i>N</i>'-((<i>Z</i>)-1-phenylethylidene)acetohydrazide)"},
        {"O=C(CSC1(SCC(=O)N/N=C/c2cccc(Br)c2)CCCCC1)N/N=C/c1cccc(Br)c1",
         "2,2'-(cyclohexane-1,1-diylbis(sulfanediyl))bis(<i>N</i>'-((<i>E</i>)-3-bromobenzylidene)acetohydrazide)"},
        // Ring units with a hydrazinyl prefix each.
        {"CC(c1cnc(N/N=C/c2ccccc2Cl)s1)c1cnc(N/N=C/c2ccccc2Cl)s1",
         "5,5'-(ethane-1,1-diyl)bis(2-(2-((<i>E</i>)-2-chlorobenzylidene)hydrazinyl)thiazole)"},
    };
    ExpectNamesReadBack(cases);
}

// Units unlike by their geometry are no multiplied units: one word cannot cite both.
TEST_F(SNMultipliedHydrazoneGeometryTest, UnitsOfUnlikeGeometryAreNotMultiplied)
{
    for (const char* smiles : {"O=C(COc1ccccc1OCC(=O)N/N=C/c1cccc(Br)c1)N/N=C\\c1cccc(Br)c1",
                               "CC(c1cnc(N/N=C/c2ccccc2Cl)s1)c1cnc(N/N=C\\c2ccccc2Cl)s1"})
        EXPECT_EQ(Name(smiles).find("bis("), std::string::npos) << smiles;
}

// The semicarbazone's C=N at its ylidene word only, not again in front of its carboxamido word.
TEST_F(SNMultipliedHydrazoneGeometryTest, SemicarbazonePrefixBesideHydrazideHydrazone)
{
    const snkit::NameCase cases[] = {
        {"O=C(CNC(=O)N/N=C/c1ccccc1O)N/N=C/c1ccccc1",
         "<i>N</i>'-((<i>E</i>)-benzylidene)-2-(2-((<i>E</i>)-2-hydroxybenzylidene)hydrazine-1-carboxamido)"
         "ethanohydrazide"},
        {"O=C(CNC(=S)N/N=C\\c1ccccc1)N/N=C/c1ccccc1",
         "<i>N</i>'-((<i>E</i>)-benzylidene)-2-(2-((<i>Z</i>)-benzylidene)hydrazine-1-carbothioamido)"
         "ethanohydrazide"},
        // One C=N alone keeps its marker in front.
        {"O=C(CNC(=O)N/N=C/c1ccccc1)NN", "(<i>E</i>)-2-(2-benzylidenehydrazine-1-carboxamido)ethanohydrazide"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
