// Groups, suffixes and bond changes named without locants: where they go, and whether the name
// left a choice among positions that differ.
#include "NameToStruct.h"
#include "nomNameTestKit.h"
#include "vrMolToSmiles.h"
#include "vrSmilesTestSupport.h"
#include "vrStartup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using nomkit::Canonical;

class PlacementTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(PlacementTest, NamesWithoutLocantsAreReadAsAChemistReadsThem)
{
    struct Case {
        const char* name;
        const char* smiles;
        bool ambiguous;
    };
    const Case cases[] = {
        // The first position of a chain is the expected one for a suffix.
        {"propanol", "CCCO", false},
        {"butanol", "CCCCO", false},
        {"propanamine", "CCCN", false},
        {"cyclohexanol", "OC1CCCCC1", false},
        // A bond change or a prefix on a chain could go elsewhere: placed first, and reported.
        {"butene", "C=CCC", true},
        {"propene", "C=CC", false},
        {"chloropropane", "CCCCl", true},
        {"chloroethane", "CCCl", false},
        // A carbon chain group goes on an inner atom, never on an end it would only lengthen.
        {"methylpropane", "CC(C)C", false},
        {"methylbutane", "CCC(C)C", false},
        {"methylpentane", "CCCC(C)C", true},
        {"dimethylpropane", "CC(C)(C)C", false},
        // In a group the atom with the open bond is no chain end: "methylethyl" is 1-methylethyl.
        {"(methylethyl)benzene", "CC(C)c1ccccc1", false},
        {"(dimethylethyl)benzene", "CC(C)(C)c1ccccc1", false},
        {"2-(methylethyl)phenol", "CC(C)c1ccccc1O", false},
        // An ylene without locants: its ends from butylene on, the first two ring atoms of
        // phenylene, each one reading among several.
        {"butylene glycol", "OCCCCO", true},
        {"butylene oxide", "C1CCOC1", true},
        {"phenylene diamine", "Nc1ccccc1N", true},
        {"propylene glycol", "CC(O)CO", false},
        {"1,3-butylene glycol", "CC(O)CCO", false},
        // The same next to a suffix: "ethylhexanol" is 2-ethylhexan-1-ol, not octan-3-ol.
        {"methylpropanol", "CC(C)CO", false},
        {"ethylhexanol", "CCCCC(CC)CO", true},
        // Ring positions that are all alike leave no choice.
        {"chlorocyclohexane", "ClC1CCCCC1", false},
        {"methylcyclohexane", "CC1CCCCC1", false},
        {"dichlorobenzene", "Clc1ccccc1Cl", true},
        {"hexachlorobenzene", "Clc1c(Cl)c(Cl)c(Cl)c(Cl)c1Cl", false},
        {"pentachloroethane", "ClC(Cl)C(Cl)(Cl)Cl", false},
    };
    for (const Case& c : cases) {
        bool ambiguous = false;
        EXPECT_EQ(Smiles(c.name, &ambiguous), Expected(c.smiles)) << c.name;
        EXPECT_EQ(ambiguous, c.ambiguous) << c.name;
    }
}

TEST_F(PlacementTest, KetonesAndMultipliedSuffixesWithoutLocants)
{
    struct Case {
        const char* name;
        const char* smiles;
        bool ambiguous;
    };
    const Case cases[] = {
        // "one" is read as the ending it is, not as the nonane stem, and never lands on a chain
        // end (that would be an aldehyde).
        {"propanone", "CC(C)=O", false},
        {"butanone", "CCC(C)=O", false},
        {"cyclohexanone", "O=C1CCCCC1", false},
        {"pentanone", "CCCC(C)=O", true},
        {"nonane", "CCCCCCCCC", false},
        {"nonanone", "CCCCCCCC(C)=O", true},
        // Ethanone has no inner carbon: the name is taken as it stands.
        {"ethanone", "CC=O", false},
        // Copies of a multiplied suffix go on different atoms, lowest first.
        {"ethanediol", "OCCO", false},
        {"propanediol", "CC(O)CO", true},
        {"butanedione", "CC(=O)C(C)=O", false},
        {"cyclohexanediol", "OC1CCCCC1O", true},
        // One carbon leaves no other place.
        {"methanediol", "OCO", false},
    };
    for (const Case& c : cases) {
        bool ambiguous = false;
        EXPECT_EQ(Smiles(c.name, &ambiguous), Expected(c.smiles)) << c.name;
        EXPECT_EQ(ambiguous, c.ambiguous) << c.name;
    }
}

TEST_F(PlacementTest, SubstituentsOfSubstituents)
{
    struct Case {
        const char* name;
        const char* smiles;
        bool ambiguous;
    };
    const Case cases[] = {
        // A group in front of a chain end that takes it links to the chain; the name also reads
        // as two groups on the ring, so the choice is reported.
        {"chloromethylbenzene", "ClCc1ccccc1", true},
        {"dichloromethylbenzene", "ClC(Cl)c1ccccc1", true},
        {"methoxymethylbenzene", "COCc1ccccc1", true},
        {"chloromethylcyclohexane", "ClCC1CCCCC1", true},
        // A chain in front of a chain stays on the ring: joining them would only lengthen one.
        {"ethylmethylbenzene", "CCc1ccccc1C", true},
        // Locants that name atoms of the group written after them put them on that group.
        {"2-chloroethylbenzene", "ClCCc1ccccc1", true},
        {"1-chloroethylbenzene", "CC(Cl)c1ccccc1", true},
        {"1-chloro-2-methylbutane", "CCC(C)CCl", false},
        // A locant that names no atom of the group after it places the compound group.
        {"4-chloromethyl-1-methylbenzene", "Cc1ccc(CCl)cc1", false},
        {"4-chloroethyl-2-methylbenzene", "Cc1cccc(CCCl)c1", true},
        // So does one locant before carbon groups run into an amino group: the compound group
        // goes there, never the alkyl with the amino group left to an arbitrary atom.
        {"4-methylaminophenol", "CNc1ccc(O)cc1", false},
        {"3-ethylaminophenol", "CCNc1cccc(O)c1", false},
        {"2-methylaminoethanol", "CNCCO", false},
        {"2-dimethylaminoethanol", "CN(C)CCO", false},
        {"2-diethylaminoethyl 4-aminobenzoate", "CCN(CC)CCOC(=O)c1ccc(N)cc1", false},
        {"4-(2-hydroxy-3-isopropylaminopropoxy)phenol", "CC(C)NCC(O)COc1ccc(O)cc1", false},
        {"2-acetylaminofluorene", "CC(=O)Nc1ccc2c(c1)Cc1ccccc1-2", false},
        // In brackets each group goes on the one after it: the methyl on the amino nitrogen, the
        // chlorine on the acetyl's carbon (they had gone on the carbon and on the nitrogen).
        {"4-(methylaminomethyl)phenol", "CNCc1ccc(O)cc1", false},
        {"4-(dimethylaminomethyl)phenol", "CN(C)Cc1ccc(O)cc1", false},
        {"(methylaminomethyl)benzene", "CNCc1ccccc1", false},
        {"4-(chloroacetylamino)benzoic acid", "OC(=O)c1ccc(NC(=O)CCl)cc1", true},
        // A carbon group before formamide or acetamide is on the nitrogen: on the carbon it
        // would make another acid's amide (they had read as acetamide, propanamide and
        // 2-methylpropanamide without a word).
        {"methylformamide", "CNC=O", false},
        {"dimethylformamide", "CN(C)C=O", false},
        {"phenylformamide", "O=CNc1ccccc1", false},
        {"methylacetamide", "CNC(C)=O", false},
        {"dimethylacetamide", "CN(C)C(C)=O", false},
        {"methylacetohydrazide", "CN(N)C(C)=O", true},
        // Groups that do not lengthen the chain, and amines, keep their places.
        {"phenylacetamide", "NC(=O)Cc1ccccc1", false},
        {"chloroacetamide", "NC(=O)CCl", false},
        {"triphenylmethanamine", "NC(c1ccccc1)(c1ccccc1)c1ccccc1", false},
        // Brackets say it outright; a chain substituent is numbered from its join.
        {"(chloromethyl)benzene", "ClCc1ccccc1", false},
        {"(2-chloroethyl)benzene", "ClCCc1ccccc1", false},
        {"tetrakis(chloromethyl)methane", "ClCC(CCl)(CCl)CCl", false},
        {"bis(2-chloroethyl)benzene", "ClCCc1ccccc1CCCl", true},
        // An anion word's sites are no places for its own groups: without a locant on a ring of
        // unlike places the choice is reported, as for the acid (it had been made silently).
        {"sodium chlorobenzoate", "[Na+].[O-]C(=O)c1ccccc1Cl", true},
        {"ethyl chlorobenzoate", "CCOC(=O)c1ccccc1Cl", true},
        {"methyl hydroxybenzoate", "COC(=O)c1ccccc1O", true},
        {"sodium chloropropanoate", "[Na+].CC(Cl)C([O-])=O", true},
        {"ethyl 4-chlorobenzoate", "CCOC(=O)c1ccc(Cl)cc1", false},
        {"sodium chloroacetate", "[Na+].[O-]C(=O)CCl", false},
        {"ethyl trichloroacetate", "CCOC(=O)C(Cl)(Cl)Cl", false},
    };
    for (const Case& c : cases) {
        bool ambiguous = false;
        EXPECT_EQ(Smiles(c.name, &ambiguous), Expected(c.smiles)) << c.name;
        EXPECT_EQ(ambiguous, c.ambiguous) << c.name;
    }
}

TEST_F(PlacementTest, AGroupOnTheSulfonylLinkTakesOneOfItsOpenEnds)
{
    // The other open end had stayed on the full sulfur as a radical: a false caution, or the
    // name refused.
    const Case cases[] = {
        {"4-(aminosulfonyl)benzoic acid", "NS(=O)(=O)c1ccc(C(=O)O)cc1"},
        {"4-(chlorosulfonyl)benzoic acid", "ClS(=O)(=O)c1ccc(C(=O)O)cc1"},
        {"(chlorosulfonyl)benzene", "ClS(=O)(=O)c1ccccc1"},
        {"(chlorosulfonyl)methane", "CS(=O)(=O)Cl"},
        {"(hydroxysulfonyl)benzene", "OS(=O)(=O)c1ccccc1"},
    };
    for (const Case& c : cases) {
        std::string cleaned;
        std::string message;
        std::unique_ptr<vrMolecule> mol(engine.NameToMolecule(c.name, cleaned, message, true, true, false, nullptr));
        ASSERT_TRUE(mol) << c.name << ": " << message;
        EXPECT_EQ(Canonical(mol.get()), Expected(c.smiles)) << c.name;
        EXPECT_EQ(message, "") << c.name;
    }
}

TEST_F(PlacementTest, PrefixWordsAndTheNormalMarker)
{
    struct Case {
        const char* name;
        const char* smiles;
    };
    const Case cases[] = {
        {"nitrobenzene", "O=[N+]([O-])c1ccccc1"},
        {"cyanobenzene", "N#Cc1ccccc1"},
        {"methoxybenzene", "COc1ccccc1"},
        {"ethoxyethane", "CCOCC"},
        {"phenoxybenzene", "c1ccc(Oc2ccccc2)cc1"},
        {"iodomethane", "CI"},
        {"bromochloromethane", "ClCBr"},
        {"1-bromo-2-chloroethane", "ClCCBr"},
        {"decane", "CCCCCCCCCC"},
        // "n" adds nothing to a straight chain of three or more atoms, and is dropped.
        {"n-hexane", "CCCCCC"},
        {"n-butylbenzene", "CCCCc1ccccc1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Smiles(c.name), Expected(c.smiles)) << c.name;
    // Ethane has no isomer to tell it from: the marker stays, and the name is not read; the
    // refusal names the parts left unjoined.
    EXPECT_EQ(Smiles("n-ethane"), "!The name's parts were not joined into one structure: 'n', 'ethane'");
}

TEST_F(PlacementTest, HydroPrefixesOnAnAromaticParent)
{
    struct Case {
        const char* name;
        const char* smiles;
        bool ambiguous;
    };
    const Case cases[] = {
        {"1,2-dihydronaphthalene", "C1Cc2ccccc2C=C1", false},
        {"1,4-dihydronaphthalene", "C1C=CCc2ccccc21", false},
        {"1,2,3,4-tetrahydronaphthalene", "C1CCc2ccccc2C1", false},
        // A count that covers the whole ring system saturates it.
        {"decahydronaphthalene", "C1CCC2CCCCC2C1", false},
        // Without locants the first candidates are taken, and the choice is reported.
        {"dihydronaphthalene", "C1Cc2ccccc2C=C1", true},
        {"methylnaphthalene", "Cc1cccc2ccccc12", true},
    };
    for (const Case& c : cases) {
        bool ambiguous = false;
        EXPECT_EQ(Smiles(c.name, &ambiguous), Expected(c.smiles)) << c.name;
        EXPECT_EQ(ambiguous, c.ambiguous) << c.name;
    }
}

}  // namespace
