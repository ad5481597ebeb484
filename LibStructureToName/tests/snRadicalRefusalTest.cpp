// Bracket atoms drawn short of their hydrogens carry unpaired electrons: the engine refuses them
// as radicals and never names the closed-shell molecule the hydrogens it would fill in make.
// Charged atoms at their own valence and the iodanyl radicals it names keep their names.

#include "snTestKit.h"

#include <string>

namespace {

class SNRadicalRefusalTest : public snkit::AssembledNames { };

TEST_F(SNRadicalRefusalTest, BracketAtomsShortOfHydrogensAreRefusedAsRadicals)
{
    const std::string refused = snkit::Failure("Detected an unsupported radical centre; molecule too complex");
    for (const char* smiles : {
             "[CH2]N(CCCNC(=S)Nc1ccccc1)c1ccccc1",  // a methyl carbon with two hydrogens
             "[CH]Nc1ccccc1N[CH]",  // two carbons with one each
             "[C]:[C]NS(=O)(=O)N[C]:[C]",  // bare carbons joined by aromatic bonds
             "[CH2]C([CH2])NC(=O)c1cc(OC)nc(OC)c1",  // two radical centres on a substituent
             "[C]=NNC(=O)c1cc2ccccc2cc1O",  // a carbene carbon
             "[NH]C(=S)C(c1ccccc1)c1ccccc1",  // an aminyl nitrogen on the thioamide
             "[O]c1ccccc1",  // a phenoxyl oxygen
             "C[S]",  // a sulfanyl sulfur
         })
        EXPECT_EQ(Name(smiles), refused) << smiles;
}

TEST_F(SNRadicalRefusalTest, AtomsAtTheirOwnValenceKeepTheirNames)
{
    // Brackets that state the hydrogens the atom has anyway, an ion at the valence its charge
    // gives, and the iodanyl radical the engine names as such.
    const snkit::NameCase cases[] = {
        {"[CH3]N(C)c1ccccc1", "<i>N</i>,<i>N</i>-dimethylaniline"},
        {"C[NH3+].[Cl-]", "methanaminium chloride"},
        {"FC1=CC=C([I]C2=CC=C(F)C=C2)C=C1", "bis(4-fluorophenyl)-<font face=\"Symbol\">l</font><sup>3</sup>-iodanyl"},
    };
    Expect(cases);
}

}  // namespace
