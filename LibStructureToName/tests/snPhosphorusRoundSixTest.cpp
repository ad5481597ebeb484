// Phosphorus compounds of the outside screening set: esters of several phosphoric acid groups on
// one group, and the shapes still refused with a text that says what stopped them.

#include "snTestKit.h"

namespace {

class SNPhosphorusRoundSixTest : public snkit::AssembledNames { };

// Alike dihydrogen phosphates on one group: the group takes a free valence per ester oxygen and
// the anion word is multiplied; a lone one stays the single acid's name.
TEST_F(SNPhosphorusRoundSixTest, AlikeDihydrogenPhosphatesOnOneGroup)
{
    const snkit::NameCase cases[] = {
        {"O=P(O)(O)Oc1ccc(-c2ccc(OP(=O)(O)O)cn2)nc1", "[2,2'-bipyridine]-5,5'-diyl bis(dihydrogen phosphate)"},
        {"O=P(O)(O)OCCOP(=O)(O)O", "ethane-1,2-diyl bis(dihydrogen phosphate)"},
        {"O=P(O)(O)OCC(OP(=O)(O)O)COP(=O)(O)O", "propane-1,2,3-triyl tris(dihydrogen phosphate)"},
        {"O=P(O)(O)OC(Cl)COP(=O)(O)O", "1-chloroethane-1,2-diyl bis(dihydrogen phosphate)"},
        {"O=P(O)(O)OCC(=O)COP(=O)(O)O", "2-oxopropane-1,3-diyl bis(dihydrogen phosphate)"},
        {"O=P(O)(O)O[C@@H]1CCCC[C@H]1OP(=O)(O)O", "(1<i>R</i>,2<i>R</i>)-cyclohexane-1,2-diyl bis(dihydrogen phosphate)"},
        {"O=P(O)(O)O[C@@H]1CCCC[C@@H]1OP(=O)(O)O", "(1<i>R</i>,2<i>S</i>)-cyclohexane-1,2-diyl bis(dihydrogen phosphate)"},
        {"O=P(O)(O)Oc1ccncc1", "pyridin-4-yl dihydrogen phosphate"},
    };
    ExpectNamesReadBack(cases);
}

// Unlike ester groups on the acids, or a hydroxy group the ester name has no place for, leave the
// molecule to the other roads, which refuse it.
TEST_F(SNPhosphorusRoundSixTest, UnlikePhosphatesAreNotMultiplied)
{
    for (const char* smiles : {"O=P(O)(O)OCCOP(=O)(O)OC", "O=P(O)(O)OCC(O)COP(=O)(O)O", "O=P(O)(O)OCCOP(=O)(O)[O-].[Na+]"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
}

}  // namespace
