// Hydroxy and alkoxy groups on ring iminium nitrogens and nitroso groups on hydroxyamino prefixes are named;
// the isotope labels, oxygens on nitrogen, sulfur-sulfur bonds and heteroatom carbons that no
// prefix or descriptor names are refused with the kind that stopped them.

#include "snTestKit.h"

#include <utility>

namespace {

class SNHydroxyCationsAndRefusalKindsTest : public snkit::AssembledNames { };

std::string NotYet(const std::string& what) { return snkit::Failure("This structure cannot be named yet: " + what); }

TEST_F(SNHydroxyCationsAndRefusalKindsTest, HydroxyGroupsOnRingIminiumNitrogensArePrefixes)
{
    const snkit::NameCase cases[] = {
        {"C1=CC=CC=[N+]1O", "1-hydroxypyridin-1-ium"},
        {"CCOC(=O)CCC1=CC=CC=[N+]1O", "2-(3-ethoxy-3-oxopropyl)-1-hydroxypyridin-1-ium"},
        {"O[n+]1ccc2ccccc2c1", "2-hydroxyisoquinolin-2-ium"},
        {"C[n+]1cccn1O", "1-hydroxy-2-methyl-1<i>H</i>-pyrazol-2-ium"},
        {"O[n+]1ccccc1.[Cl-]", "1-hydroxypyridin-1-ium chloride"},
        // An ether there is the cation's alkoxy prefix.
        {"CO[n+]1ccc(cc1)C(=O)OC", "1-methoxy-4-(methoxycarbonyl)pyridin-1-ium"},
        {"c1ccccc1CO[n+]1ccccc1.[O-]S(=O)(=O)C(F)(F)F", "1-(benzyloxy)pyridin-1-ium trifluoromethanesulfonate"},
    };
    Expect(cases);
    ExpectNamesReadBack(cases);
    // On an open-chain iminium nitrogen the hydroxy group has no prefix road.
    EXPECT_EQ(Name("O[N+](C)=C(C)c1ccccc1"), NotYet("an oxygen on a charged nitrogen in this position"));
}

TEST_F(SNHydroxyCationsAndRefusalKindsTest, NitrosoGroupsOnHydroxyaminoPrefixes)
{
    const snkit::NameCase cases[] = {
        {"ON(N=O)c1ccc(cc1)C(=O)O", "4-(hydroxy(nitroso)amino)benzoic acid"},
        {"ON(N=O)c1ccc(cc1)C(=O)OC", "methyl 4-(hydroxy(nitroso)amino)benzoate"},
        {"ON(N=O)CCC(=O)O", "3-(hydroxy(nitroso)amino)propanoic acid"},
        // Nothing outranks the hydroxylamine: it is the parent.
        {"ON(N=O)c1ccccc1", "<i>N</i>-nitroso-<i>N</i>-phenylhydroxylamine"},
    };
    Expect(cases);
    ExpectNamesReadBack(cases);
}

// The amido word cites its nitrogen's label where that nitrogen is the group's one nitrogen and
// holds the group's one label, as the reader places it.
TEST_F(SNHydroxyCationsAndRefusalKindsTest, AmidoPrefixesCiteTheirNitrogensLabel)
{
    const snkit::NameCase cases[] = {
        {"CC(=O)[15NH]c1ccc(C(=O)O)cc1", "4-(acetamido-<sup>15</sup><i>N</i>)benzoic acid"},
        {"O=C([15NH]c1ccc(C(=O)O)cc1)c1ccccc1", "4-(benzamido-<sup>15</sup><i>N</i>)benzoic acid"},
        {"NC(=O)CC[15NH]C(=O)C", "3-(acetamido-<sup>15</sup><i>N</i>)propanamide"},
    };
    Expect(cases);
    ExpectNamesReadBack(cases);
    // A second nitrogen in the group, or a label on its carbon beside the nitrogen's, is not cited.
    for (const char* smiles : {"NC(=O)c1ccc(cc1)C(=O)[15NH]c1ccc(C(=O)O)cc1", "[13CH3]C(=O)[15NH]c1ccc(C(=O)O)cc1"})
        EXPECT_EQ(Name(smiles).find("amido-<sup>15"), std::string::npos) << smiles;
}

// A sulfonate ester's alcohol word cites its labels as a carboxylic ester's does.
TEST_F(SNHydroxyCationsAndRefusalKindsTest, SulfonateEsterAlcoholWordsCiteTheirLabels)
{
    const snkit::NameCase cases[] = {
        {"Cc1ccc(S(=O)(=O)OC2CC[13CH2]CC2)cc1", "cyclohexyl-4-<sup>13</sup><i>C</i> 4-methylbenzene-1-sulfonate"},
        {"CS(=O)(=O)OC[13CH3]", "ethyl-2-<sup>13</sup><i>C</i> methanesulfonate"},
        {"Cc1ccc(S(=O)(=O)OCC[13CH2]COS(=O)(=O)c2ccc(C)cc2)cc1",
         "butane-1,4-diyl-2-<sup>13</sup><i>C</i> bis(4-methylbenzene-1-sulfonate)"},
    };
    Expect(cases);
    ExpectNamesReadBack(cases);
}

TEST_F(SNHydroxyCationsAndRefusalKindsTest, EachRefusalNamesTheKindThatStoppedIt)
{
    const std::pair<const char*, std::string> cases[] = {
        // Places of labels no word cites apart, where the unlabelled molecule is named.
        {"O[18O]C1CCCCO1", NotYet("an isotope label on a peroxide oxygen")},
        {"c1ccccc1[13C](=[18O])O", NotYet("an isotope label on the oxo oxygen of an acid, ester or amide group")},
        {"CC(C)(c1ccccc1Cl)C(=[17O])O.NCc1ccccc1", NotYet("an isotope label on a component of several")},
        // Oxygens on nitrogen by the nitrogen's bonds and the oxygen's other atom.
        {"CCON(C(=O)c1ccc(OC)cc1)N(C(=O)c1ccc(OC)cc1)OCC", NotYet("an oxygen on a hydrazide nitrogen")},
        {"C1CCN(CC1)c1ccc2C(=O)N(OSC(F)(F)F)C(=O)c3cccc1c23", NotYet("an oxygen between nitrogen and sulfur")},
        // Sulfur-sulfur bonds by their order, oxidized sulfurs and chain length.
        {"S=C1C=CSS1=S", NotYet("a sulfur double-bonded to sulfur in this position")},
        {"CCCCS(=O)S(=O)CCCC", NotYet("a sulfinyl or sulfonyl group bound to sulfur in this position")},
        {"C1(=NNN=N1)SSS", NotYet("a chain of three or more sulfurs in this position")},
        // Carbons whose heteroatoms no prefix names.
        {"CC(=O)[N+](=O)CC", NotYet("an acyl group on a charged nitrogen in this position")},
        // (Carbonates side by side are named, one the others' prefixes; beside a cation they stop.)
        {"COC(=O)OCCOC(=O)OCC[N+](C)(C)C", NotYet("a carbonate ester carbon in this position")},
    };
    for (const auto& [smiles, refusal] : cases)
        EXPECT_EQ(Name(smiles), refusal) << smiles;
}

}  // namespace
