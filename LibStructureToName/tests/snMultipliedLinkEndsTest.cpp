// Multiplied parents on links through rings: the link must read alike from each unit's end along
// the path between them (ring atoms at mirrored places, the path outside its central ring or chain
// alike end for end), while the central ring may carry what it likes. CH= ends of a carbocyclic
// link cite the E or Z of their double bonds to the units in their words.

#include "snTestKit.h"

#include <string>

namespace {

using SNMultipliedLinkEndsTest = snkit::AssembledNames;

TEST_F(SNMultipliedLinkEndsTest, ARingBetweenTheUnitsMayCarryGroupsOfItsOwn)
{
    const snkit::NameCase cases[] = {
        {"s1c(c(cc1C2=CC(NC(C2)(C)C)(C)C)C)C3=CC(NC(C3)(C)C)(C)C",
         "4,4'-(3-methylthiophene-2,5-diyl)bis(2,2,6,6-tetramethyl-1,2,3,6-tetrahydropyridine)"},
        {"OC(=O)c1ccc(cc1)Cc1ccc(C)c(c1)Cc1ccc(C(O)=O)cc1",
         "4,4'-((4-methyl-1,3-phenylene)bis(methylene))dibenzoic acid"},
        {"C1OC1COc1ccc(Cc2ccc(OCC3CO3)cc2)cc1",
         "2,2'-(((methylenebis(4,1-phenylene))bis(oxy))bis(methylene))bis(oxirane)"},
        // The path's ends in two rings of their own, about a central chain.
        {"c1ccc(nc1)-c1ccc(cc1)Cc1ccc(cc1)-c1ccccn1", "2,2'-(methylenebis(4,1-phenylene))dipyridine"},
        {"c1ccc(nc1)-c1ccc(cc1)C(C)Cc1ccc(cc1)-c1ccccn1", "2,2'-((propane-1,2-diyl)bis(4,1-phenylene))dipyridine"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNMultipliedLinkEndsTest, ALinkNotAlikeEndForEndKeepsTheSubstitutiveName)
{
    // A ring at one end of the path only; an oxygen at one end and a sulfur at the other; a
    // methyl on a ring of the link outside its centre.
    const snkit::NameCase kept[] = {
        {"OC(=O)c1ccc(cc1)Cc1ccc(cc1)-c1ccc(C(O)=O)cc1", "4'-(4-carboxybenzyl)-[1,1'-biphenyl]-4-carboxylic acid"},
        {"c1ccc(nc1)Cc1ccc(cc1)-c1ccccn1", "2-(4-(pyridin-2-yl)benzyl)pyridine"},
        {"c1ccc(nc1)-c1ccc(cc1)Cc1ccc(cc1)CC-c1ccccn1", "2-(2-(4-(4-(pyridin-2-yl)benzyl)phenyl)ethyl)pyridine"},
        {"C1OC1COc1ccc(Cc2ccc(SCC3CO3)cc2)cc1",
         "2-(((4-(4-((oxiran-2-yl)methoxy)benzyl)phenyl)sulfanyl)methyl)oxirane"},
        {"C1OC1COc1ccc(Cc2ccc(OCC3CO3)c(C)c2)cc1",
         "2-((2-methyl-4-(4-((oxiran-2-yl)methoxy)benzyl)phenoxy)methyl)oxirane"},
    };
    Expect(kept);
}

TEST_F(SNMultipliedLinkEndsTest, YlideneEndsCiteTheirDoubleBondsDescriptors)
{
    const snkit::NameCase cases[] = {
        {"O=C1NC(=S)SC1=Cc1ccc(cc1)C=C1SC(=S)NC1=O",
         "5,5'-(1,4-phenylenebis(methanylylidene))bis(2-thioxothiazolidin-4-one)"},
        {"O=C1NC(=S)S/C1=C\\c1ccc(cc1)/C=C1\\SC(=S)NC1=O",
         "5,5'-(1,4-phenylenebis((<i>Z</i>)-methanylylidene))bis(2-thioxothiazolidin-4-one)"},
        {"O=C1NC(=S)S/C1=C/c1ccc(cc1)/C=C1/SC(=S)NC1=O",
         "5,5'-(1,4-phenylenebis((<i>E</i>)-methanylylidene))bis(2-thioxothiazolidin-4-one)"},
        {"O=C1NC(=O)C(S1)=Cc1ccc(cc1)C=C1SC(=O)NC1=O",
         "5,5'-(1,4-phenylenebis(methanylylidene))bis(thiazolidine-2,4-dione)"},
    };
    ExpectNamesReadBack(cases);
    // Unlike ends: the units are no longer alike with their configurations.
    const snkit::NameCase kept[] = {
        {"O=C1NC(=S)S/C1=C/c1ccc(cc1)/C=C1\\SC(=S)NC1=O",
         "(<i>Z</i>)-5-((4-((<i>E</i>)-(4-oxo-2-thioxothiazolidin-5-ylidene)methyl)phenyl)methylene)-2-"
         "thioxothiazolidin-4-one"},
    };
    ExpectNamesReadBack(kept);
}

}  // namespace
