// Mixed anhydrides whose halves carry descriptors cite each one before its own acid word; an
// amidine outranks a sulfonamide, which becomes its sulfamoyl prefix.

#include "snTestKit.h"

namespace {

class SNAnhydrideStereoAndAmidineOrderTest : public snkit::AssembledNames { };

// The acids stand in the order of the name drawn flat, each word with its own descriptors; the
// words keep their order whichever half holds the centre or the double bond.
TEST_F(SNAnhydrideStereoAndAmidineOrderTest, MixedAnhydrideDescriptorsStandBeforeTheirOwnAcid)
{
    const snkit::NameCase cases[] = {
        {"CC[C@H](C)C(=O)OC(=O)c1ccccc1", "benzoic (<i>S</i>)-2-methylbutanoic anhydride"},
        {"CC[C@@H](C)C(=O)OC(C)=O", "acetic (<i>R</i>)-2-methylbutanoic anhydride"},
        {"CC[C@H](C)C(=O)OC(=O)c1ccc([N+](=O)[O-])cc1", "(<i>S</i>)-2-methylbutanoic 4-nitrobenzoic anhydride"},
        {"N#C/C(=C\\N1CCOCC1)C(=O)OC(=O)c1cc(N)[nH]c(=S)n1",
         "6-amino-2-thioxo-1,2-dihydropyrimidine-4-carboxylic (<i>E</i>)-2-cyano-3-morpholinoprop-2-enoic "
         "anhydride"},
        {"O=C1CCC[C@@H](C(=O)OC(=O)C(F)(F)F)S1", "(<i>S</i>)-6-oxothiane-2-carboxylic trifluoroethanoic anhydride"},
        // A centre in one half and a double bond in the other: each letter is its word's.
        {"C/C=C/C(=O)OC(=O)[C@@H](C)O", "(<i>E</i>)-but-2-enoic (<i>R</i>)-2-hydroxypropanoic anhydride"},
    };
    ExpectNamesReadBack(cases);
}

// Both halves with an unlocated descriptor of one kind: each word's letter is read onto its own
// acid, in the words' order drawn flat; alike halves keep their one word.
TEST_F(SNAnhydrideStereoAndAmidineOrderTest, CentresInBothHalvesAreEachCitedBeforeTheirOwnAcid)
{
    const snkit::NameCase alike[] = {
        {"C[C@@H](O)C(=O)OC(=O)C[C@@H]1CCCN1C",
         "(<i>R</i>)-2-hydroxypropanoic (<i>S</i>)-2-(1-methylpyrrolidin-2-yl)ethanoic anhydride"},
        {"C/C=C/C(=O)OC(=O)/C=C\\CC", "(<i>E</i>)-but-2-enoic (<i>Z</i>)-pent-2-enoic anhydride"},
        {"C/C=C/C(=O)OC(=O)/C=C/C", "(<i>E</i>)-but-2-enoic anhydride"},
    };
    ExpectNamesReadBack(alike);
}

// The carboximidamide is the parent beside a sulfonamide, with or without groups on either
// nitrogen, an amidoxime too; a lone centre stands in front of that name.
TEST_F(SNAnhydrideStereoAndAmidineOrderTest, CarboximidamideOutranksSulfonamide)
{
    const snkit::NameCase cases[] = {
        {"N=C(N)c1ccc(cc1)S(N)(=O)=O", "4-sulfamoylbenzene-1-carboximidamide"},
        {"CNC(=N)c1cccc(S(=O)(=O)NC)c1", "<i>N</i>-methyl-3-(methylsulfamoyl)benzene-1-carboximidamide"},
        {"NC(=NO)c1cccc(S(N)(=O)=O)c1", "<i>N</i>'-hydroxy-3-sulfamoylbenzene-1-carboximidamide"},
        {"N=C(N)c1ccc(cc1)Oc1ccc(cc1)S(=O)(=O)Nc1ccccc1", "4-(4-(phenylsulfamoyl)phenoxy)benzene-1-carboximidamide"},
        {"CC[C@@H](C)NS(=O)(=O)c1cccc(C(=N)N)c1", "(<i>R</i>)-3-((butan-2-yl)sulfamoyl)benzene-1-carboximidamide"},
        // An acid or an ester outranks both.
        {"N=C(N)c1cc(C(=O)O)cc(c1)S(N)(=O)=O", "3-carbamimidoyl-5-sulfamoylbenzoic acid"},
        {"N=C(N)c1cc(cc(c1)S(N)(=O)=O)S(=O)(=O)O", "3-carbamimidoyl-5-sulfamoylbenzene-1-sulfonic acid"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
