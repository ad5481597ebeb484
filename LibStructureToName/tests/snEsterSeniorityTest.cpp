// Esters of several groups against the groups that outrank them, and the roads that name them:
// an acid the finder does not file (sulfonic, sulfinic) names the molecule over a polyol's esters,
// whose groups are its acyloxy prefixes; esters in another's alcohol part and ring polyols that
// no one word names are the ester assembly's, which names them as the older road did.

#include "snTestKit.h"

#include "sn_principalGroup.h"

#include <cstddef>
#include <string>

namespace {

using Case = snkit::NameCase;
using snkit::Smiles;

class SNEsterSeniorityTest : public snkit::AssembledNames {
protected:
    // Each molecule named by the whole engine as given; by the ester assembly before the older
    // road when `byAssembly`, else handed back to it (descriptors asked where the SMILES has them).
    template <std::size_t N>
    static void ExpectEsterRoad(const Case (&cases)[N], bool byAssembly)
    {
        std::string name;
        for (const Case& c : cases) {
            auto mol = Smiles(c.smiles);
            const bool stereo = std::string(c.smiles).find('@') != std::string::npos;
            EXPECT_EQ(SNNameOneEsterByAssembly(*mol, name, stereo), byAssembly) << c.smiles;
            EXPECT_EQ(name, byAssembly ? std::string(c.name) : std::string()) << c.smiles;
        }
        Expect(cases);
    }
};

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
        // A sulfide sulfur holds no acid, nor does a carbonic half-ester's carbon the finder leaves
        // to its prefix.
        {"CC(=O)OCC(OC(C)=O)CSC", "3-(methylsulfanyl)propane-1,2-diyl diacetate"},
        {"CC(=O)OCC(OC(C)=O)COC(=O)O", "3-(carboxyoxy)propane-1,2-diyl diacetate"},
        {"CC(=O)OCCOC(C)=O", "ethane-1,2-diyl diacetate"},
    };
    Expect(cases);
    ExpectReadBack(
        {"CC(=O)OCC(OC(C)=O)CS(=O)(=O)O", "CC(=O)OC1CCC(OC(C)=O)C(S(=O)(=O)O)C1", "CC(=O)OCC(OC(C)=O)CS(=O)O"});
}

TEST_F(SNEsterSeniorityTest, NestedEstersAndRingPolyolsByTheEsterAssembly)
{
    // The parent carries the senior acid's esters, the others its acyloxy or alkoxy-oxo
    // prefixes; a ring polyol's word is the ring system holding the most esters.
    const Case cases[] = {
        {"CCCCCCC(CC=CCCCCCCCC(=O)OC)OC(C)=O", "methyl 12-(acetyloxy)octadec-9-enoate"},
        {"CCOC(=O)C(C)OC(=O)CCC(=O)OC(C)C(=O)OCC", "bis(1-ethoxy-1-oxopropan-2-yl) succinate"},
        {"CCOC(=O)CC(CC(=O)OCC)(OC(C)=O)C(=O)OCC", "triethyl 2-(acetyloxy)propane-1,2,3-tricarboxylate"},
        {"CCOC(=O)COC(=O)C1=CC=CC=C1C(=O)OC", "2-ethoxy-2-oxoethyl methyl phthalate"},
        {"CCCCCCCCCCCC(=O)OC(C)C(=O)OC(C)CC", "1-<i>sec</i>-butoxy-1-oxopropan-2-yl dodecanoate"},
        {"COC1OC(COC(C)=O)C(OC(C)=O)C(OC(C)=O)C1OC(C)=O",
         "2-((acetyloxy)methyl)-6-methoxyoxane-3,4,5-triyl triacetate"},
        {"CC(=O)OCC1OC(OC(C)=O)C(OC(C)=O)C(OC(C)=O)C1OC(C)=O",
         "6-((acetyloxy)methyl)oxane-2,3,4,5-tetrayl tetraacetate"},
        {"CC(=O)OC(OC(C)=O)C1=CC=CC=C1OC(C)=O", "(2-(acetyloxy)phenyl)methylene diacetate"},
        // Two rings holding as many esters: the word is the one whose esters take the lower locants.
        {"CC(=O)OCC1OC(OC(C)=O)C(OC(C)=O)C(OC(C)=O)C1OC1OC(COC(C)=O)C(OC(C)=O)C(OC(C)=O)C1OC(C)=O",
         "6-((acetyloxy)methyl)-5-((3,4,5-tris(acetyloxy)-6-((acetyloxy)methyl)oxan-2-yl)oxy)oxane-2,3,4-triyl "
         "triacetate"},
        // With descriptors the name cites every one, after the words in front.
        {"CCCCCC[C@H](C/C=C\\CCCCCCCC(=O)OC)OC(C)=O", "methyl (<i>R</i>,<i>Z</i>)-12-(acetyloxy)octadec-9-enoate"},
        {"CCCCCC[C@H](C/C=C/CCCCCCCC(=O)OC[C@@H](C)OC(C)=O)OC(C)=O",
         "(<i>R</i>)-2-(acetyloxy)propyl (9<i>E</i>,12<i>R</i>)-12-(acetyloxy)octadec-9-enoate"},
        {"CC(=O)OC[C@@H]1O[C@H](OC(C)=O)[C@@H](OC(C)=O)[C@H](OC(C)=O)[C@H]1OC(C)=O",
         "(2<i>R</i>,3<i>S</i>,4<i>R</i>,5<i>S</i>,6<i>S</i>)-6-((acetyloxy)methyl)oxane-2,3,4,5-tetrayl tetraacetate"},
    };
    ExpectEsterRoad(cases, true);
    ExpectReadBack({"CCOC(=O)C(C)OC(=O)CCC(=O)OC(C)C(=O)OCC", "COC1OC(COC(C)=O)C(OC(C)=O)C(OC(C)=O)C1OC(C)=O"});
}

TEST_F(SNEsterSeniorityTest, OlderRoadKeepsWhatTheAssemblyWouldNameOtherwise)
{
    // An acid of two ester groups through an ether outranks the lactates, though no one chain of
    // it carries more; a ring polyol's tolyl word, where the polyol word writes the preferred
    // methylphenyl; two acids that tie, where the older road names the ester of the plain alkyl
    // group.
    const Case cases[] = {
        {"CCCCCCCCOC(=O)CCOC(=O)C(C)O", "octyl 3-((2-hydroxypropanoyl)oxy)propanoate"},
        {"CCCCOC(=O)C(C)OC(=O)COCC(=O)OC(C)C(=O)OCCCC",
         "1-butoxy-1-oxopropan-2-yl 2-(2-((1-butoxy-1-oxopropan-2-yl)oxy)-2-oxoethoxy)ethanoate"},
        {"CC(=O)OCC1OC(OC2=CC=CC=C2C)C(OC(C)=O)C(OC(C)=O)C1OC(C)=O",
         "2-((acetyloxy)methyl)-6-(2-methylphenoxy)oxane-3,4,5-triyl triacetate"},
    };
    ExpectEsterRoad(cases, false);
    // Carbonates between the esters are the assembly's (alkoxycarbonyl)oxy prefixes, the name
    // the older road gave.
    const Case carbonates[] = {
        {"COC(=O)C(C)OC(=O)OCCOCCOC(=O)OC(C)C(=O)OC",
         "methyl 2-(((2-(2-((((1-methoxy-1-oxopropan-2-yl)oxy)carbonyl)oxy)ethoxy)ethoxy)carbonyl)oxy)propanoate"},
    };
    ExpectEsterRoad(carbonates, true);
}

}  // namespace
