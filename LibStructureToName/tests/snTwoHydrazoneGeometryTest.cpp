// Two acyl hydrazones in one molecule drawn with their C=N geometry, as every structure drawn in
// the program is: one hydrazide is the parent, the other its acylhydrazinyl prefix, and each C=N
// is cited at its own ylidene word; so is an amidoxime ether prefix beside one.

#include "snTestKit.h"

namespace {

class SNTwoHydrazoneGeometryTest : public snkit::AssembledNames { };

TEST_F(SNTwoHydrazoneGeometryTest, EachCNIsCitedAtItsYlideneWord)
{
    const snkit::NameCase cases[] = {
        // E on both; Z on both.
        {"CC(OCC(=O)N/N=C/c1ccc2ccccc2c1)C(=O)N/N=C/c1ccccc1F",
         "<i>N</i>'-((<i>E</i>)-2-fluorobenzylidene)-2-(2-(2-((<i>E</i>)-(naphthalen-2-yl)methylene)hydrazinyl)-2-"
         "oxoethoxy)propanohydrazide"},
        {"CC(OCC(=O)N/N=C\\c1ccc2ccccc2c1)C(=O)N/N=C\\c1ccccc1F",
         "<i>N</i>'-((<i>Z</i>)-2-fluorobenzylidene)-2-(2-(2-((<i>Z</i>)-(naphthalen-2-yl)methylene)hydrazinyl)-2-"
         "oxoethoxy)propanohydrazide"},
        // E and Z beside a stereocentre of the prefix.
        {"CC(C)/C=N/NC(=O)[C@@H](C)Oc1ccccc1C(=O)N/N=C\\c1ccccc1F",
         "<i>N</i>'-((<i>Z</i>)-2-fluorobenzylidene)-2-(((<i>R</i>)-1-(2-((<i>E</i>)-2-methylpropylidene)hydrazinyl)-"
         "1-oxopropan-2-yl)oxy)benzohydrazide"},
        // The parent's C=N is cited though a parent tried and dropped cited it in its prefix;
        // so with alike ylidene groups on both units.
        {"CN(CCC(=O)N/N=C/c1ccc(Br)cc1)CCC(=O)N/N=C/c1ccccc1F",
         "<i>N</i>'-((<i>E</i>)-4-bromobenzylidene)-3-((3-(2-((<i>E</i>)-2-fluorobenzylidene)hydrazinyl)-3-"
         "oxopropyl)(methyl)amino)propanohydrazide"},
        {"CC(OCCC(=O)N/N=C/c1ccncc1)C(=O)N/N=C/c1ccncc1",
         "2-(3-oxo-3-(2-((<i>E</i>)-(pyridin-4-yl)methylene)hydrazinyl)propoxy)-<i>N</i>'-((<i>E</i>)-(pyridin-4-yl)"
         "methylene)propanohydrazide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNTwoHydrazoneGeometryTest, AnAmidoximeEtherPrefixCitesItsCNAtItsYlideneWordBesideAHydrazone)
{
    // The (ylideneamino)oxy word leaves its C=N to the ylidene group, which cites it once.
    const snkit::NameCase cases[] = {
        {"CC(O/N=C(N)/C)C(=O)N/N=C/c1ccccc1",
         "2-((((<i>Z</i>)-1-aminoethylidene)amino)oxy)-<i>N</i>'-((<i>E</i>)-benzylidene)propanohydrazide"},
        {"CC(O/N=C(N)\\C)C(=O)N/N=C\\c1ccccc1",
         "2-((((<i>E</i>)-1-aminoethylidene)amino)oxy)-<i>N</i>'-((<i>Z</i>)-benzylidene)propanohydrazide"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
