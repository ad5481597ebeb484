// Esters of several groups against the groups that outrank them, and the roads that name them:
// an acid the finder does not file (sulfonic, sulfinic) names the molecule over a polyol's esters,
// whose groups are its acyloxy prefixes.

#include "snTestKit.h"

namespace {

using Case = snkit::NameCase;

class SNEsterSeniorityTest : public snkit::AssembledNames {};

TEST_F(SNEsterSeniorityTest, SeniorAcidOnAPolyolNamesTheMolecule)
{
    // The polyol's one word would hold the acid as a "sulfo" prefix ("3-sulfopropane-1,2-diyl
    // diacetate"); the acid is senior to every ester and takes the suffix, on a chain and on a ring.
    const Case cases[] = {
        {"CC(=O)OCC(OC(C)=O)CS(=O)(=O)O", "2,3-bis(acetyloxy)propane-1-sulfonic acid"},
        {"CC(=O)OCC(OC(C)=O)C(S(=O)(=O)O)OC(C)=O", "1,2,3-tris(acetyloxy)propane-1-sulfonic acid"},
        {"CC(=O)OC1CCC(OC(C)=O)C(S(=O)(=O)O)C1", "2,5-bis(acetyloxy)cyclohexane-1-sulfonic acid"},
        {"CC(=O)OC[C@@H](OC(C)=O)CS(=O)(=O)O", "(<i>R</i>)-2,3-bis(acetyloxy)propane-1-sulfonic acid"},
        {"CC(=O)OCC(OC(C)=O)CS(=O)O", "2,3-bis(acetyloxy)propane-1-sulfinic acid"},
        // A carboxylic acid there, the filed senior group, and a phosphonic acid, already named
        // so; the junior sulfonyl chloride and sulfonamide stay prefixes of the polyol's word.
        {"CC(=O)OCC(OC(C)=O)CC(=O)O", "3,4-bis(acetyloxy)butanoic acid"},
        {"CC(=O)OCC(OC(C)=O)CP(=O)(O)O", "(2,3-bis(acetyloxy)propyl)phosphonic acid"},
        {"CC(=O)OCC(OC(C)=O)CS(=O)(=O)Cl", "3-(chlorosulfonyl)propane-1,2-diyl diacetate"},
        {"CC(=O)OCC(OC(C)=O)CS(N)(=O)=O", "3-sulfamoylpropane-1,2-diyl diacetate"},
        {"CC(=O)OCCOC(C)=O", "ethane-1,2-diyl diacetate"},
    };
    Expect(cases);
    ExpectReadBack({"CC(=O)OCC(OC(C)=O)CS(=O)(=O)O", "CC(=O)OC1CCC(OC(C)=O)C(S(=O)(=O)O)C1",
                    "CC(=O)OCC(OC(C)=O)CS(=O)O"});
}

}  // namespace
