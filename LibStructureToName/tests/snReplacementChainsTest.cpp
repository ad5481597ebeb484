// Open chains of four or more heteroatom units named by skeletal replacement where they carry
// the principal group and where they are substituents; the carbon chains that stay where such a
// chain cannot be the parent.

#include "snTestKit.h"

namespace {

using Case = snkit::NameCase;

class SNReplacementChainsTest : public snkit::AssembledNames { };

// The chain that carries the principal group is senior to every carbon chain by its heteroatoms,
// which take the lowest locants before the group does.
TEST_F(SNReplacementChainsTest, ChainsOfFourUnitsCarryThePrincipalGroup)
{
    const Case cases[] = {
        {"COCCOCCOCCOCC(C)O", "2,5,8,11-tetraoxatetradecan-13-ol"},
        {"C[C@@H](O)COCCOCCOCCOC", "(<i>R</i>)-2,5,8,11-tetraoxatetradecan-13-ol"},
        {"COCCOCCOCCOCC(CO)O", "2,5,8,11-tetraoxatetradecane-13,14-diol"},
        {"COCCOCCOCCOCC(=O)O", "2,5,8,11-tetraoxatridecan-13-oic acid"},
        {"COCCOCCOCCOCC(=O)OC", "methyl 2,5,8,11-tetraoxatridecan-13-oate"},
        {"CNC(=O)COCCOCCOCCOC", "<i>N</i>-methyl-2,5,8,11-tetraoxatridecan-13-amide"},
        {"COCCOCCOCCOCC(C)=O", "2,5,8,11-tetraoxatetradecan-13-one"},
        {"COCCOCCOCCOCCN", "2,5,8,11-tetraoxatridecan-13-amine"},
        {"COCCOCCOCCOCC#N", "2,5,8,11-tetraoxatridecane-13-nitrile"},
        {"COCCOCCOCCOCC=O", "2,5,8,11-tetraoxatridecan-13-al"},
        // Groups at both ends; the heteroatoms' locants are the same either way.
        {"OCCOCCOCCOCCOCCO", "3,6,9,12-tetraoxatetradecane-1,14-diol"},
        {"OC(=O)COCCOCCOCCOCC(=O)O", "3,6,9,12-tetraoxatetradecanedioic acid"},
        // Oxygen before sulfur, once the heteroatoms together have their lowest locants.
        {"COCCSCCOCCOCCO", "2,8,11-trioxa-5-thiatridecan-13-ol"},
        // Without a principal group, such a chain through a silicon outranks the silane.
        {"COCCOCCOCCOCCO[Si](C)(C)C", "2,2-dimethyl-3,6,9,12,15-pentaoxa-2-silahexadecane"},
        {"C[Si](C)(C)OCCOCCOCCOCCO", "2,2-dimethyl-3,6,9,12-tetraoxa-2-silatetradecan-14-ol"},
        // A ring that does not carry the group is a prefix of the chain.
        {"COCCOCCOCCOCC(=O)c1ccccc1", "13-phenyl-2,5,8,11-tetraoxatridecan-13-one"},
    };
    ExpectNamesReadBack(cases);
}

// Three units are no replacement chain (nor are an ether and a silicon, whose silane stays), nor
// are the amide nitrogens of a peptide-like chain (its name would cite the amides' atoms as "aza"
// and "oxo"); a ring stays senior to any chain.
TEST_F(SNReplacementChainsTest, CarbonChainsStayWhereNoSuchChainIsTheParent)
{
    const Case cases[] = {
        {"COCCOCCOCC(=O)O", "2-(2-(2-methoxyethoxy)ethoxy)ethanoic acid"},
        {"CC[Si](CC)(CC)OCC", "ethoxytriethylsilane"},
        {"OCCOCCOCCOCCO", "2,2'-(oxybis(ethane-2,1-diyloxy))di(ethan-1-ol)"},
        {"CC(=O)NCC(=O)NCC(=O)NCC(=O)NC",
         "2-acetamido-<i>N</i>-(2-((2-(methylamino)-2-oxoethyl)amino)-2-oxoethyl)ethanamide"},
        {"OC(=O)c1ccc(CCOCCOCCOCCOC)cc1", "4-(2,5,8,11-tetraoxatridecan-13-yl)benzoic acid"},
    };
    ExpectNamesReadBack(cases);
}

// A substituent through a carbon of such a chain is the chain; its free valence takes the lowest
// locant the heteroatoms leave, and at locant 1 the chain is named as its carbon chain is
// ("tetradecyl").
TEST_F(SNReplacementChainsTest, SubstituentsAreReplacementChains)
{
    const Case cases[] = {
        {"COCCOCCOCCOCCc1ccccc1", "(2,5,8,11-tetraoxatridecan-13-yl)benzene"},
        {"CC(=O)OCCOCCOCCOCCOC", "2,5,8,11-tetraoxatridecan-13-yl acetate"},
        {"CCCCOCCOCCOCCOCCOC(C)=O", "3,6,9,12-tetraoxahexadecyl acetate"},
        {"CCCCCCCCCCCC(=O)OCCOCCOCCOCCOCCO", "14-hydroxy-3,6,9,12-tetraoxatetradecyl dodecanoate"},
        {"COCCOCCOCCOCCNc1ccccc1", "<i>N</i>-(2,5,8,11-tetraoxatridecan-13-yl)aniline"},
        // Through an ether oxygen the chain ends on carbon: a compound prefix.
        {"COCCOCCOCCOCCOc1ccccc1", "((2,5,8,11-tetraoxatridecan-13-yl)oxy)benzene"},
        {"COCCOCCOCCOCC(=O)Nc1ccc(C(=O)O)cc1", "4-((2,5,8,11-tetraoxatridecan-13-oyl)amino)benzoic acid"},
    };
    ExpectNamesReadBack(cases);
}

// Without a locant a chain group's free valence is at locant 1, from which its replacement
// prefixes count too.
TEST_F(SNReplacementChainsTest, ReplacementChainGroupsReadFromTheirFreeValence)
{
    const Case cases[] = {
        {"CCCCOCCOCCOC(C)=O", "3,6-dioxadecyl acetate"},
        {"CCCOCCc1ccccc1", "(3-oxahexyl)benzene"},
        {"CCCCOCCOCCOC(C)=O", "3,6-dioxadecan-1-yl acetate"},
        {"CCCCCCCCCCCCCC(Cl)CCOC(C)=O", "3-chlorohexadecyl acetate"},
    };
    ExpectTableNamesRead(cases);
}

}  // namespace
