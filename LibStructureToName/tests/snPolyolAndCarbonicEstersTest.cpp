// Esters of polyols with one acid, named from the polyol's group with a free valence per ester
// oxygen, and the refusals where that group or the acids do not allow such a name.

#include "snTestKit.h"

#include <string>

namespace {

using Case = snkit::NameCase;

class SNPolyolAndCarbonicEstersTest : public snkit::AssembledNames { };

TEST_F(SNPolyolAndCarbonicEstersTest, PolyolEstersOfOneAcid)
{
    // The free valences take the lowest locants, then the group's own prefixes; acid words with
    // prefixes or locants take "bis" and marks.
    const Case cases[] = {
        {"CC(=O)OCCOC(C)=O", "ethane-1,2-diyl diacetate"},
        {"CC(=O)OCC(COC(C)=O)OC(C)=O", "propane-1,2,3-triyl triacetate"},
        {"CC(=O)OCC(CO)OC(C)=O", "3-hydroxypropane-1,2-diyl diacetate"},
        {"CC(=O)OCC(CBr)(CBr)COC(C)=O", "2,2-bis(bromomethyl)propane-1,3-diyl diacetate"},
        {"CC(C)C(OC(C)=O)C(C)(C)COC(C)=O", "2,2,4-trimethylpentane-1,3-diyl diacetate"},
        {"ClCC(=O)OCCOC(=O)CCl", "ethane-1,2-diyl bis(2-chloroethanoate)"},
        {"O=C(OCOC(=O)c1ccccc1)c1ccccc1", "methylene dibenzoate"},
        // On ring atoms: benzene's two-valent group is phenylene, after the ring's prefixes.
        {"CC(=O)Oc1cccc(OC(C)=O)c1", "1,3-phenylene diacetate"},
        {"CC(=O)Oc1ccc(Cl)cc1OC(C)=O", "4-chloro-1,2-phenylene diacetate"},
        {"CC(=O)Oc1ccc(N(C)C)cc1OC(C)=O", "4-(dimethylamino)-1,2-phenylene diacetate"},
        {"CC(=O)Oc1ccc(OC(C)=O)c(OC(C)=O)c1", "benzene-1,2,4-triyl triacetate"},
        {"CC(=O)Oc1cccc2c(OC(C)=O)cccc12", "naphthalene-1,5-diyl diacetate"},
        {"CC(=O)OC1CCCCC1OC(C)=O", "cyclohexane-1,2-diyl diacetate"},
    };
    Expect(cases);
    // Different acids on one polyol, a polyol whose own name is conjunctive or holds a senior
    // group: no name of this form.
    for (const char* smiles : {"CC(=O)OCCOC(=O)CC", "CC(=O)OCC1CCCCC1COC(C)=O", "CC(=O)Oc1ccc(C(C)=O)cc1OC(C)=O"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
}

TEST_F(SNPolyolAndCarbonicEstersTest, NewNamesReadBackToTheirStructures)
{
    ExpectReadBack({"CC(=O)OCCOC(C)=O", "CC(=O)OCC(COC(C)=O)OC(C)=O", "CC(=O)OCC(CO)OC(C)=O",
                    "CC(=O)Oc1cccc(OC(C)=O)c1", "CC(=O)Oc1ccc(Cl)cc1OC(C)=O", "CC(=O)Oc1cccc2c(OC(C)=O)cccc12"});
}

}  // namespace
