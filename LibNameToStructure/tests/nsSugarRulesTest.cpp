// Systematic sugar names that put carbons into a configurational prefix's chain (keto and deoxy
// positions counted by a chain-length word), join two prefixes, name glycosides of stored and
// uronic sugars and glycosyl groups of stored names. The expected structures were checked centre
// by centre against the CIP descriptors of the sugars these names mean.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <string>

namespace {

class SugarRulesTest : public nomkit::NameTest<NameToStruct> {
protected:
    bool Fails(const std::string& name, const std::string& text)
    {
        const std::string got = Smiles(name);
        return got.substr(0, 1) == "!" && got.find(text) != std::string::npos;
    }
};

TEST_F(SugarRulesTest, TwoPrefixesMakeOneChainTheNearerOneNextToTheCarbonyl)
{
    const Case cases[] = {
        {"D-glycero-D-gluco-heptose", "O=C[C@H](O)[C@@H](O)[C@H](O)[C@H](O)[C@H](O)CO"},
        {"D-glycero-D-manno-heptose", "O=C[C@@H](O)[C@@H](O)[C@H](O)[C@H](O)[C@H](O)CO"},
        // The letter of the far prefix inverts only the centre it gives.
        {"L-glycero-D-manno-heptose", "O=C[C@@H](O)[C@@H](O)[C@H](O)[C@H](O)[C@@H](O)CO"},
        {"D-glycero-D-gulo-heptose", "O=C[C@H](O)[C@H](O)[C@@H](O)[C@H](O)[C@H](O)CO"},
        {"D-glycero-D-gluco-heptitol", "OC[C@H](O)[C@@H](O)[C@H](O)[C@H](O)[C@H](O)CO"},
        // The descriptor between the prefixes is the anomeric one of the ring: carbons 1 to 5
        // are those of alpha-D-mannopyranose.
        {"L-glycero-alpha-D-manno-heptopyranose", "OC[C@H](O)[C@H]1O[C@H](O)[C@@H](O)[C@@H](O)[C@@H]1O"},
        {"methyl L-glycero-alpha-D-manno-heptopyranoside", "OC[C@H](O)[C@H]1O[C@H](OC)[C@@H](O)[C@@H](O)[C@@H]1O"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(SugarRulesTest, KetoWordsPutACarbonylCarbonIntoTheChain)
{
    const Case cases[] = {
        {"D-arabino-hex-2-ulose", "OCC(=O)[C@@H](O)[C@H](O)[C@H](O)CO"},
        // The locant before the stem, as some indexes write it.
        {"D-arabino-2-hexulose", "OCC(=O)[C@@H](O)[C@H](O)[C@H](O)CO"},
        {"D-erythro-pent-2-ulose", "OCC(=O)[C@H](O)[C@H](O)CO"},
        {"D-threo-pent-2-ulose", "OCC(=O)[C@@H](O)[C@H](O)CO"},
        {"D-altro-hept-2-ulose", "OCC(=O)[C@@H](O)[C@H](O)[C@H](O)[C@H](O)CO"},
        // Two keto carbons, each at its locant of the finished chain.
        {"D-threo-hex-2,5-diulose", "OCC(=O)[C@@H](O)[C@H](O)C(=O)CO"},
        // The keto carbon is a new atom: the anomeric code is stated for its neighbours in the
        // order of a stored ketose, and both names give the same rings.
        {"beta-D-arabino-hex-2-ulopyranose", "C1[C@H]([C@H]([C@@H]([C@](O1)(CO)O)O)O)O"},
        {"alpha-D-arabino-hex-2-ulopyranose", "OC[C@]1(O)OC[C@@H](O)[C@@H](O)[C@@H]1O"},
        {"beta-D-arabino-hex-2-ulofuranose", "OC[C@H]1O[C@](O)(CO)[C@@H](O)[C@@H]1O"},
        {"methyl alpha-D-arabino-hex-2-ulofuranoside", "CO[C@@]1(CO)O[C@H](CO)[C@@H](O)[C@@H]1O"},
        // After a ring ending on the chain-length word the aldehyde stays.
        {"D-arabino-hexopyranos-2-ulose", "OC[C@H]1OC(O)C(=O)[C@@H](O)[C@@H]1O"},
        {"D-gluco-hexodialdose", "O=C[C@H](O)[C@@H](O)[C@H](O)[C@H](O)C=O"},
        // Keto, deoxy and acid words together: the keto and CH2 carbons go in by rising locant.
        {"3-deoxy-D-manno-oct-2-ulosonic acid", "OC(=O)C(=O)C[C@@H](O)[C@@H](O)[C@H](O)[C@H](O)CO"},
        {"1-deoxy-D-threo-pent-2-ulose", "CC(=O)[C@@H](O)[C@H](O)CO"},
        {"3-deoxy-D-glycero-D-galacto-non-2-ulosonic acid", "OC(=O)C(=O)C[C@H](O)[C@@H](O)[C@@H](O)[C@H](O)[C@H](O)CO"},
        {"D-xylo-hex-5-ulosonic acid", "OC(=O)[C@H](O)[C@@H](O)[C@H](O)C(=O)CO"},
        {"alpha-D-arabino-hex-2-ulopyranosonic acid", "OC(=O)[C@]1(O)OC[C@@H](O)[C@@H](O)[C@@H]1O"},
    };
    Check(std::begin(cases), std::end(cases));
    // A keto word inserted with a deoxy carbon gives the ring that the stored ketose gives.
    EXPECT_EQ(Smiles("3-deoxy-alpha-D-erythro-hex-2-ulopyranose"), Smiles("3-deoxy-alpha-D-fructopyranose"));
}

TEST_F(SugarRulesTest, DeoxyWordsOfACountedChainPutInACh2Carbon)
{
    const Case cases[] = {
        {"2-deoxy-D-arabino-hexose", "O=CC[C@@H](O)[C@H](O)[C@H](O)CO"},
        {"2-deoxy-D-erythro-pentose", "O=CC[C@H](O)[C@H](O)CO"},
        // The 6 is the last carbon once the 2 is put in: it only loses its oxygen.
        {"2,6-dideoxy-D-ribo-hexose", "O=CC[C@H](O)[C@H](O)[C@H](O)C"},
        {"2-deoxy-alpha-D-arabino-hexopyranose", "OC[C@H]1O[C@H](O)C[C@@H](O)[C@@H]1O"},
        {"2-deoxy-alpha-D-ribo-hexopyranose", "OC[C@H]1O[C@H](O)C[C@H](O)[C@@H]1O"},
        {"methyl 2-deoxy-alpha-D-arabino-hexopyranoside", "CO[C@H]1O[C@H](CO)[C@@H](O)[C@H](O)C1"},
        // The aglycone's own locant is not the deoxy position's.
        {"2-chloroethyl 2-deoxy-alpha-D-arabino-hexopyranoside", "ClCCO[C@H]1O[C@H](CO)[C@@H](O)[C@H](O)C1"},
        // A deoxy position that a group word takes stays a centre of the prefix: no carbon goes in.
        {"2-acetamido-2-deoxy-D-gluco-hexose", "O=C[C@H](NC(C)=O)[C@@H](O)[C@H](O)[C@H](O)CO"},
        {"2-deoxy-2-fluoro-D-gluco-hexose", "O=C[C@H](F)[C@@H](O)[C@H](O)[C@H](O)CO"},
        {"5-acetamido-3,5-dideoxy-D-glycero-D-galacto-non-2-ulosonic acid",
         "OC(=O)C(=O)C[C@H](O)[C@@H](NC(C)=O)[C@@H](O)[C@H](O)[C@H](O)CO"},
    };
    Check(std::begin(cases), std::end(cases));
    // A chain-length word that does not count the chain before a ring ending.
    EXPECT_TRUE(Fails("D-ribo-hexopyranose", "Cannot close cyclosugar"));
}

TEST_F(SugarRulesTest, StoredAminoSugarsTakeGlycosideAndGlycosylEndings)
{
    const Case cases[] = {
        {"D-glucosamine", "O=C[C@H](N)[C@@H](O)[C@H](O)[C@H](O)CO"},
        {"N-acetyl-D-glucosamine", "O=C[C@H](NC(C)=O)[C@@H](O)[C@H](O)[C@H](O)CO"},
        {"D-galactosamine", "O=C[C@H](N)[C@@H](O)[C@@H](O)[C@H](O)CO"},
        {"D-mannosamine", "O=C[C@@H](N)[C@@H](O)[C@H](O)[C@H](O)CO"},
        {"alpha-D-glucosamine", "OC[C@H]1O[C@H](O)[C@H](N)[C@@H](O)[C@@H]1O"},
        // The glycoside closes the stored open chain first.
        {"methyl alpha-D-glucosaminide", "CO[C@H]1O[C@H](CO)[C@@H](O)[C@H](O)[C@H]1N"},
        {"1-alpha-D-glucosaminylbenzene", "OC[C@H]1O[C@H](c2ccccc2)[C@H](N)[C@@H](O)[C@@H]1O"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(SugarRulesTest, UronicGlycosidesBuildTheirOwnAcidGroup)
{
    const Case cases[] = {
        {"phenyl beta-D-glucuronide", "OC(=O)[C@H]1O[C@@H](Oc2ccccc2)[C@H](O)[C@@H](O)[C@@H]1O"},
        {"methyl beta-D-glucuronide", "CO[C@@H]1O[C@H](C(=O)O)[C@@H](O)[C@H](O)[C@H]1O"},
        {"4-nitrophenyl beta-D-glucuronide", "OC(=O)[C@H]1O[C@@H](Oc2ccc([N+](=O)[O-])cc2)[C@H](O)[C@@H](O)[C@@H]1O"},
    };
    Check(std::begin(cases), std::end(cases));
    EXPECT_TRUE(Fails("beta-D-glucuronide", "aglycone"));
}

TEST_F(SugarRulesTest, RingLocantsBeforeAGlycosideEndingCloseTheRingTheyName)
{
    const Case cases[] = {
        {"methyl alpha-D-gluco-1,5-pyranoside", "CO[C@H]1O[C@H](CO)[C@@H](O)[C@H](O)[C@H]1O"},
        {"methyl beta-D-gluco-1,5-pyranoside", "CO[C@@H]1O[C@H](CO)[C@@H](O)[C@H](O)[C@H]1O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Names whose words these rules cannot read right are refused, never built another way.
TEST_F(SugarRulesTest, NamesTheRulesCannotReadAreRefused)
{
    EXPECT_TRUE(Fails("D-arabino-hex-2-ulitol", "alditol ending"));
    EXPECT_TRUE(Fails("DL-glycero-D-gluco-heptose", "racemic prefix"));
    EXPECT_TRUE(Fails("D-glycero-DL-gluco-heptose", "racemic prefix"));
    // The glycoside's "id" before an acid ending is no ido prefix.
    EXPECT_TRUE(Fails("methyl beta-D-glucopyranosiduronic acid", "Glycoside acid names"));
    EXPECT_TRUE(Fails("methyl 3-deoxy-alpha-D-manno-oct-2-ulopyranosidonic acid", "Glycoside acid names"));
    // Chains that the chain-length word does not count.
    for (const char* name : {"D-glycero-D-gluco-hexose", "2-deoxy-D-gluco-hexose", "D-glycero-D-gluco-hept-2-ulose",
                             "D-arabino-hex-1-ulose"})
        EXPECT_EQ(Smiles(name).substr(0, 1), "!") << name;
}

}  // namespace
