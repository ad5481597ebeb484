// Onium cations of the chalcogens, the halogens and the pnictogens: an open-chain charged atom is
// a parent of one atom named by its ion word, its carbon groups in front; a saturated ring's
// charged chalcogen takes the ring's "ium" ending. Each name reads back to its molecule.

#include "snTestKit.h"

namespace {

class SNOniumCationsTest : public snkit::AssembledNames { };

TEST_F(SNOniumCationsTest, OpenChainOniumsTakeTheIonWordOfTheirCharge)
{
    const snkit::NameCase cases[] = {
        {"C[S+](C)C", "trimethylsulfonium"},
        {"C[S+](C)C.[I-]", "trimethylsulfonium iodide"},
        {"C[S+](C)Cc1ccccc1.[Br-]", "benzyldimethylsulfonium bromide"},
        {"C[S+](CC)c1ccccc1", "ethyl(methyl)(phenyl)sulfonium"},
        // A sulfonium centre of three unlike groups, and a double bond in a group, cite their
        // descriptors in front.
        {"C[S@+](CC)c1ccccc1", "(<i>R</i>)-ethyl(methyl)(phenyl)sulfonium"},
        {"c1ccc(cc1)[I+]/C=C/c1ccccc1.[Cl-]", "(<i>E</i>)-phenyl(2-phenylethenyl)iodonium chloride"},
        {"C[S+](C)CC(=O)c1ccccc1.[Br-]", "dimethyl(2-oxo-2-phenylethyl)sulfonium bromide"},
        {"c1ccc(cc1)[I+]c1ccccc1.[Cl-]", "diphenyliodonium chloride"},
        {"Clc1ccc(cc1)[I+]c1ccc(Cl)cc1.[Br-]", "bis(4-chlorophenyl)iodonium bromide"},
        {"COc1ccc(cc1)[I+]c1ccccc1.[Cl-]", "(4-methoxyphenyl)(phenyl)iodonium chloride"},
        {"C[Br+]C", "dimethylbromonium"},
        {"C[Se+](C)C.[I-]", "trimethylselenonium iodide"},
        {"c1ccc(cc1)[Te+](c1ccccc1)c1ccccc1.[Cl-]", "triphenyltelluronium chloride"},
        // The pnictogens' words are their charged atoms' too.
        {"C[P+](C)(C)C.[Br-]", "tetramethylphosphonium bromide"},
        {"c1ccc(cc1)[As+](c1ccccc1)(c1ccccc1)c1ccccc1.[Cl-]", "tetraphenylarsonium chloride"},
        // Anions of several atoms are named by the salt of one cation and one anion structure,
        // balanced without multipliers.
        {"CC[O+](CC)CC.F[B-](F)(F)F", "triethyloxonium tetrafluoroborate"},
        {"c1ccc(cc1)[S+](c1ccccc1)c1ccccc1.F[P-](F)(F)(F)(F)F", "triphenylsulfonium hexafluorophosphate"},
        {"C[S+](C)C.C[S+](C)C.[O-]S(=O)(=O)[O-]", "trimethylsulfonium sulfate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNOniumCationsTest, RingChalcogenCationsTakeTheRingsIumEnding)
{
    const snkit::NameCase cases[] = {
        {"C[S+]1CCCC1", "1-methylthiolan-1-ium"},
        {"C[S+]1CCCC1.[I-]", "1-methylthiolan-1-ium iodide"},
        {"CC[S+]1CCOCC1.[Br-]", "4-ethyl-1,4-oxathian-4-ium bromide"},
        {"C[S+]1CCC(O)CC1", "4-hydroxy-1-methylthian-1-ium"},
        // A ring outside the cation's own ring holds what multiple bonds it likes.
        {"c1ccc(cc1)[S+]1CCCC1.[Cl-]", "1-phenylthiolan-1-ium chloride"},
        {"C[Se+]1CCCC1.[I-]", "1-methylselenolan-1-ium iodide"},
        {"C[O+]1CCCC1", "1-methyloxolan-1-ium"},
        {"C1C[S+]2CC[S+]1CC2", "1,4-dithiabicyclo[2.2.2]octane-1,4-diium"},
        {"C[S+]1CCCC1.F[B-](F)(F)F", "1-methylthiolan-1-ium tetrafluoroborate"},
        // Halides follow the mancude ring cations as well.
        {"Cc1cc(C)[o+]c(C)c1.[Cl-]", "2,4,6-trimethylpyrylium chloride"},
        {"CN(C)c1ccc2nc3ccc(N(C)C)cc3[s+]c2c1.[Cl-]", "3,7-bis(dimethylamino)phenothiazin-5-ium chloride"},
    };
    ExpectNamesReadBack(cases);
}

// The phosphate's open oxygen balances the quaternary nitrogen of its own ester group: the
// inner salt names that group with its ammonio prefix, the groups in alphanumerical order.
TEST_F(SNOniumCationsTest, PhosphocholinesAreInnerSaltsOfTheirAmmonioGroup)
{
    const snkit::NameCase cases[] = {
        {"C[N+](C)(C)CCOP(=O)([O-])OCC", "ethyl 2-(trimethylammonio)ethyl phosphate"},
        {"C[N+](C)(C)CCOP(=O)([O-])OCC(O)CO", "2,3-dihydroxypropyl 2-(trimethylammonio)ethyl phosphate"},
        {"C[N+](C)(C)CCOP(=O)([O-])OC[C@@H](O)CO",
         "(<i>S</i>)-2,3-dihydroxypropyl 2-(trimethylammonio)ethyl phosphate"},
        {"C[N+](C)(C)CCOP(=O)([O-])O", "2-(trimethylammonio)ethyl hydrogen phosphate"},
        {"CC[N+](C)(C)CCOP(=O)([O-])OC", "2-(ethyldimethylammonio)ethyl methyl phosphate"},
        // A nitro group's charges balance each other and leave the inner salt as it is.
        {"C[N+](C)(C)CCOP(=O)([O-])OCCc1ccc([N+](=O)[O-])cc1",
         "2-(4-nitrophenyl)ethyl 2-(trimethylammonio)ethyl phosphate"},
    };
    ExpectNamesReadBack(cases);
    // A second prefix on the choline's chain would sort and number beside the ammonio prefix, and
    // an anion of two charges needs a counter-ion.
    EXPECT_EQ(Name("C[N+](C)(C)CC(O)OP(=O)([O-])OCC"),
              snkit::Failure("This structure cannot be named yet: an ester of this inorganic acid"));
    EXPECT_EQ(Name("C[N+](C)(C)CCOP(=O)([O-])[O-]"),
              snkit::Failure("This structure cannot be named yet: an inorganic acid ester whose charges its "
                             "counter-ions do not balance"));
    // The choline drawn as a cation beside the acid hydrogen: the cation outranks the acid, its
    // phosphoryl prefix.
    const snkit::NameCase cation[] = {
        {"C[N+](C)(C)CCOP(=O)(O)OCC",
         "2-((ethoxy(hydroxy)phosphoryl)oxy)-<i>N</i>,<i>N</i>,<i>N</i>-trimethylethan-1-aminium"},
    };
    ExpectNamesReadBack(cation);
}

// A sulfonamide nitrogen on a sulfonium centre is its sulfonylamino group, the sulfonyl the only
// other sulfur; beside a senior acid it stays refused.
TEST_F(SNOniumCationsTest, SulfonylaminoGroupsOnASulfoniumCentre)
{
    const snkit::NameCase cases[] = {
        {"C[S+](C)NS(=O)(=O)c1ccccc1", "((benzenesulfonyl)amino)dimethylsulfonium"},
        {"Cn1ccnc1S(=O)(=O)N[S+](Cc1ccccc1)c1ccccc1",
         "benzyl((1-methyl-1<i>H</i>-imidazole-2-sulfonyl)amino)(phenyl)sulfonium"},
        {"Cn1ccnc1S(=O)(=O)N[S@+](Cc1ccccc1)c1ccccc1",
         "(<i>R</i>)-benzyl((1-methyl-1<i>H</i>-imidazole-2-sulfonyl)amino)(phenyl)sulfonium"},
    };
    ExpectNamesReadBack(cases);
    EXPECT_EQ(Name("C[S+](C)NS(=O)(=O)CCC(=O)O"),
              snkit::Failure("This structure cannot be named yet: a sulfonium cation with these groups"));
}

TEST_F(SNOniumCationsTest, OniumsTheseWordsDoNotCoverAreRefusedSayingWhy)
{
    // A group the onium word cannot carry, and a counter-ion beside a halide: the onium's word
    // does not state its charge, and two anion words beside it are not read back as drawn.
    EXPECT_EQ(Name("C[S+](C)CCC(=O)O"),
              snkit::Failure("This structure cannot be named yet: a sulfonium cation with these groups"));
    EXPECT_EQ(Name("C[I+]C.[Cl-].[Br-].[Na+]"),
              snkit::Failure("This structure cannot be named yet: anions of several kinds beside an ion whose word "
                             "does not state its charge"));
    // Beside a mancude or partly hydrogenated ring the cation states another hydrogenation of
    // the parent's name.
    for (const char* smiles : {"C[S+]1C=CC=C1", "C[S+]1CC=CC1", "C[S+]1c2ccccc2-c2ccccc12"})
        EXPECT_EQ(Name(smiles),
                  snkit::Failure("This structure cannot be named yet: a charged sulfur atom in this position"))
            << smiles;
    // The refusal names the onium centre, not the counter-ion beside it that the roads of the
    // whole molecule meet first.
    const std::pair<const char*, const char*> centres[] = {
        {"C[S+](C)(C)=O.[I-]", "a sulfoxonium centre in this position"},
        {"C[S+](C)(C)=O", "a sulfoxonium centre in this position"},
        {"C[SH+]C.[Cl-]", "a sulfonium centre with a hydrogen on it in this position"},
    };
    for (const auto& [smiles, why] : centres)
        EXPECT_EQ(Name(smiles), snkit::Refused(why)) << smiles;
}

}  // namespace
