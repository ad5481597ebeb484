// Names of unsaturated parents (ene and yne endings, their locants, the chain and numbering
// they choose), of heteromonocycles (retained, Hantzsch-Widman and replacement names) and of
// acyclic heteroatom hydrides (silane, phosphane ...), as whole molecules and as substituents.

#include "snTestKit.h"

#include "sn_namedObject.h"

#include <string>

namespace {

using snkit::Smiles;

class SNUnsaturationTest : public snkit::Engine {
protected:
    void SetUp() override
    {
        snkit::Engine::SetUp();
        StructName::InstallNameAssembler(SNAssembleName);
        StructureToName_GetConfig()->useTrivialNames = false;
    }
    static std::string Name(const std::string& smiles) { return StructureToName_GetName(*Smiles(smiles)); }
};

struct UnsaturationCase {
    const char* smiles;
    const char* name;
};

void ExpectNames(const UnsaturationCase* begin, const UnsaturationCase* end, std::string (*name)(const std::string&))
{
    for (const UnsaturationCase* c = begin; c != end; ++c)
        EXPECT_EQ(name(c->smiles), c->name) << c->smiles;
}

TEST_F(SNUnsaturationTest, ChainEndingsAndTheirLocants)
{
    const UnsaturationCase cases[] = {
        // Two skeletal atoms cite no locant; every longer chain does.
        {"C=C", "ethene"},
        {"C#C", "ethyne"},
        {"C=CC", "prop-1-ene"},
        {"CC=CC", "but-2-ene"},
        {"CC#CC", "but-2-yne"},
        {"C=CC=C", "buta-1,3-diene"},
        {"C=C=C", "propa-1,2-diene"},
        {"C#CC#C", "buta-1,3-diyne"},
        {"C=CC=CC=C", "hexa-1,3,5-triene"},
        {"C=CCCC=CC=C", "octa-1,3,7-triene"},
        // Multiple bonds together take the lowest locants, drawn from either end; on a tie
        // the double bonds do.
        {"C#CCC=C", "pent-1-en-4-yne"},
        {"C=CCC#C", "pent-1-en-4-yne"},
        {"C=CC#CC=C", "hexa-1,5-dien-3-yne"},
        // Euphony: "ene" drops its "e" and the stem its "a" only before a vowel.
        {"C=CC=CC#C", "hexa-1,3-dien-5-yne"},
        {"C#CC=CC#C", "hex-3-ene-1,5-diyne"},
        {"CC#CC#CC", "hexa-2,4-diyne"},
    };
    ExpectNames(std::begin(cases), std::end(cases), Name);
}

TEST_F(SNUnsaturationTest, MultipleBondsChooseTheChainAndItsNumbering)
{
    const UnsaturationCase cases[] = {
        // Of chains of one length, the one with the multiple bond is the parent.
        {"CC(=C)C", "2-methylprop-1-ene"},
        {"C=CC(CC)CC", "3-ethylpent-1-ene"},
        // The multiple bond before the substituents.
        {"CC(C)C=C", "3-methylbut-1-ene"},
        {"CC=CC(C)C", "4-methylpent-2-ene"},
        {"CC(C)(C)C=C", "3,3-dimethylbut-1-ene"},
        {"CC(C)=CC", "2-methylbut-2-ene"},
        {"C=C(C)C=C", "2-methylbuta-1,3-diene"},
        {"CC(C=C)CCC", "3-methylhex-1-ene"},
        {"C=CCC(C)C=C", "3-methylhexa-1,5-diene"},
        // One substituent on ethene cites no locant; two do.
        {"C=CCl", "chloroethene"},
        {"ClC=CCl", "1,2-dichloroethene"},
        {"ClC(Cl)=C(Cl)Cl", "perchloroethene"},
        {"ClC=CC=CCl", "1,4-dichlorobuta-1,3-diene"},
    };
    ExpectNames(std::begin(cases), std::end(cases), Name);
}

TEST_F(SNUnsaturationTest, UnsaturatedRings)
{
    const UnsaturationCase cases[] = {
        // One double bond of an unsubstituted ring needs no locant; with a substituent it has one.
        {"C1=CCCCC1", "cyclohexene"},
        {"C1CC=CC1", "cyclopentene"},
        {"CC1=CCCCC1", "1-methylcyclohex-1-ene"},
        {"CC1C=CCCC1", "3-methylcyclohex-1-ene"},
        {"C1=CCC(C)CC1", "4-methylcyclohex-1-ene"},
        {"C1=CC=CCC1", "cyclohexa-1,3-diene"},
        {"C1=CCC=CC1", "cyclohexa-1,4-diene"},
        {"C1=C=CCCC1", "cyclohexa-1,2-diene"},
        {"C1=CCCC=C1C", "2-methylcyclohexa-1,3-diene"},
        {"CC1=CC=CC1", "1-methylcyclopenta-1,3-diene"},
        {"C1=CC=CC=CC=C1", "cycloocta-1,3,5,7-tetraene"},
        {"C1=CCCCCC1", "cycloheptene"},
        {"CC1=CCCCCC1", "1-methylcyclohept-1-ene"},
        {"C1#CCCCCCC1", "cyclooctyne"},
        // Of two rings of one size, the one with more multiple bonds is the parent.
        {"C1CCCCC1C1C=CCCC1", "3-cyclohexylcyclohex-1-ene"},
        {"C=CC1=CCCCC1", "1-ethenylcyclohex-1-ene"},
    };
    ExpectNames(std::begin(cases), std::end(cases), Name);
}

TEST_F(SNUnsaturationTest, UnsaturatedSubstituents)
{
    // The free valence takes the lowest locant before the multiple bonds, and a parent with a
    // multiple bond cites its locant 1 ("prop-2-en-1-yl"), as the naming rules state; a
    // saturated one does not ("propyl").
    const UnsaturationCase cases[] = {
        {"C=CC1CCCCC1", "ethenylcyclohexane"},
        {"C#CC1CCCCC1", "ethynylcyclohexane"},
        {"c1ccccc1C=C", "ethenylbenzene"},
        {"C=CCC1CCCCC1", "(prop-2-en-1-yl)cyclohexane"},
        {"CC(=C)C1CCCCC1", "(prop-1-en-2-yl)cyclohexane"},
        {"C=CC(C)c1ccccc1", "(but-3-en-2-yl)benzene"},
        {"C1CCC1C=C", "ethenylcyclobutane"},
        {"c1ccncc1C1CC=CCC1", "3-(cyclohex-3-en-1-yl)pyridine"},
        {"c1ccncc1CC=C", "3-(prop-2-en-1-yl)pyridine"},
    };
    ExpectNames(std::begin(cases), std::end(cases), Name);
    // No retained name stands for these prefixes; whole molecules keep theirs.
    StructureToName_GetConfig()->useTrivialNames = true;
    EXPECT_EQ(Name("C=CC1CCCCC1"), "ethenylcyclohexane");
    EXPECT_EQ(Name("C=C(C)C=C"), "isoprene");
}

TEST_F(SNUnsaturationTest, RetainedHeteromonocycleNames)
{
    // The retained names of the naming rules: "thiazole", "oxazole" and "isoxazole" without
    // locants, and "morpholino" for morpholine bound through its nitrogen.
    const UnsaturationCase cases[] = {
        {"c1ccncc1", "pyridine"},
        {"C1=CC=NC=N1", "pyrimidine"},
        {"c1cnccn1", "pyrazine"},
        {"c1ccnnc1", "pyridazine"},
        {"c1ccoc1", "furan"},
        {"c1ccsc1", "thiophene"},
        {"c1cc[se]c1", "selenophene"},
        {"c1cc[nH]c1", "1<i>H</i>-pyrrole"},
        {"c1cnc[nH]1", "1<i>H</i>-imidazole"},
        {"c1cn[nH]c1", "1<i>H</i>-pyrazole"},
        {"c1cscn1", "thiazole"},
        {"c1cocn1", "oxazole"},
        {"c1cnoc1", "isoxazole"},
        {"C1=CCOC=C1", "2<i>H</i>-pyran"},
        {"C1=COC=CC1", "4<i>H</i>-pyran"},
        // Saturated rings with retained names of their own.
        {"C1CCNCC1", "piperidine"},
        {"C1CNCCN1", "piperazine"},
        {"C1COCCN1", "morpholine"},
        {"C1CSCCN1", "thiomorpholine"},
        {"C1CCNC1", "pyrrolidine"},
        {"C1CNCN1", "imidazolidine"},
        {"C1COCN1", "oxazolidine"},
        // Morpholine, with more heteroatoms, is senior to pyridine.
        {"c1ccncc1N1CCOCC1", "4-(pyridin-3-yl)morpholine"},
        {"C1(N2CCOCC2)OCNCO1", "2-morpholino-1,3,5-dioxazinane"},
        {"C1(N2CCSCC2)OCNCO1", "2-thiomorpholino-1,3,5-dioxazinane"},
        {"C1(C2CCOCC2)OCNCO1", "2-(oxan-4-yl)-1,3,5-dioxazinane"},
        {"C1(C2COCCN2)OCNCO1", "2-(morpholin-3-yl)-1,3,5-dioxazinane"},
    };
    ExpectNames(std::begin(cases), std::end(cases), Name);
    // Without markup the indicated hydrogen loses its italics.
    StructureToName_GetConfig()->symbolFontMarkup = false;
    EXPECT_EQ(Name("Cn1cccc1"), "1-methyl-1H-pyrrole");
}

TEST_F(SNUnsaturationTest, HantzschWidmanAndReplacementNames)
{
    // Saturated rings without a saturated retained name take their systematic names
    // (oxolane, not tetrahydrofuran).
    const UnsaturationCase cases[] = {
        {"C1CO1", "oxirane"},
        {"C1CN1", "aziridine"},
        {"C1COC1", "oxetane"},
        {"C1CCOC1", "oxolane"},
        {"C1CCSC1", "thiolane"},
        {"C1OCCO1", "1,3-dioxolane"},
        {"C1CCOCC1", "oxane"},
        {"C1COCCO1", "1,4-dioxane"},
        {"O1CCSCC1", "1,4-oxathiane"},
        {"C1CNCNC1", "1,3-diazinane"},
        {"C1CCPCC1", "phosphinane"},
        {"C1CC[SiH2]CC1", "silinane"},
        {"C1CCCCCN1", "azepane"},
        // Mancude rings: indicated hydrogen where an atom is left without a double bond.
        {"c1ncncn1", "1,3,5-triazine"},
        {"c1ccpcc1", "phosphinine"},
        {"C1=COC=CO1", "1,4-dioxine"},
        {"C1OC=CO1", "2<i>H</i>-1,3-dioxole"},
        {"c1scnn1", "1,3,4-thiadiazole"},
        {"c1nnco1", "1,3,4-oxadiazole"},
        {"c1ncn[nH]1", "1<i>H</i>-1,2,4-triazole"},
        {"c1nnc[nH]1", "4<i>H</i>-1,2,4-triazole"},
        {"c1nnn[nH]1", "1<i>H</i>-tetrazole"},
        // Rings of more than ten members: replacement prefixes on the cycloalkane.
        {"C1COCCOCCOCCO1", "1,4,7,10-tetraoxacyclododecane"},
        {"C1COCCNCCOCCN1", "1,7-dioxa-4,10-diazacyclododecane"},
        {"C1CCOCCCCCCCCC1", "oxacyclotridecane"},
    };
    ExpectNames(std::begin(cases), std::end(cases), Name);
}

TEST_F(SNUnsaturationTest, HeteroringsAsParentsAndSubstituents)
{
    const UnsaturationCase cases[] = {
        // Heteroatoms take the lowest locants, then indicated hydrogen, then the prefixes.
        {"Cc1ccccn1", "2-methylpyridine"},
        {"c1cc(Cl)ccn1", "4-chloropyridine"},
        {"Cc1ccc(C)nc1", "2,5-dimethylpyridine"},
        {"Clc1ccc(Br)o1", "2-bromo-5-chlorofuran"},
        {"Cc1ccsc1", "3-methylthiophene"},
        {"Cn1cccc1", "1-methyl-1<i>H</i>-pyrrole"},
        {"CC1CCCO1", "2-methyloxolane"},
        {"CN1CCCCC1", "1-methylpiperidine"},
        {"C1CCNCC1C", "3-methylpiperidine"},
        {"c1cc(C=C)ccn1", "4-ethenylpyridine"},
        // A heteroring is senior to a carbocycle, nitrogen to the other heteroatoms.
        {"c1ccc(cc1)c1ccccn1", "2-phenylpyridine"},
        {"C1CCC(CC1)c1ccco1", "2-cyclohexylfuran"},
        {"c1ccccc1N1CCCCC1", "1-phenylpiperidine"},
        {"C1CCCCC1C1CCOCC1", "4-cyclohexyloxane"},
        {"c1ccncc1C1CCOC1", "3-(oxolan-3-yl)pyridine"},
        // Heteroring prefixes cite their free valence.
        {"c1ccncc1-c1cccs1", "3-(thiophen-2-yl)pyridine"},
        {"c1ccncc1-n1cccc1", "3-(1<i>H</i>-pyrrol-1-yl)pyridine"},
        {"c1ccncc1Cc1ccco1", "3-((furan-2-yl)methyl)pyridine"},
        {"C1CCN(CC1)Cc1ccncc1", "4-((piperidin-1-yl)methyl)pyridine"},
        {"c1ccncc1C1=CCCC1", "3-(cyclopent-1-en-1-yl)pyridine"},
        {"c1ccncc1C#CC", "3-(prop-1-yn-1-yl)pyridine"},
        // Locants and indicated hydrogen in front of a prefix do not count in alphabetical order.
        {"Cc1cc(ccn1)-c1ccc[nH]1", "2-methyl-4-(1<i>H</i>-pyrrol-2-yl)pyridine"},
        {"Cc1cc(ccn1)C1OCCO1", "4-(1,3-dioxolan-2-yl)-2-methylpyridine"},
        {"Cc1cnc[nH]1", "5-methyl-1<i>H</i>-imidazole"},
    };
    ExpectNames(std::begin(cases), std::end(cases), Name);
}

TEST_F(SNUnsaturationTest, AcyclicHeteroatomHydrides)
{
    const UnsaturationCase cases[] = {
        {"[SiH4]", "silane"},
        {"[SiH3][SiH3]", "disilane"},
        {"[SiH3][SiH2][SiH3]", "trisilane"},
        {"[SiH2]=[SiH2]", "disilene"},
        {"P", "phosphane"},
        {"PP", "diphosphane"},
        {"[AsH3]", "arsane"},
        {"B", "borane"},
        {"[GeH4]", "germane"},
        {"C[SiH3]", "methylsilane"},
        {"CC[SiH2]CC", "diethylsilane"},
        {"C[SiH2][SiH2]C", "1,2-dimethyldisilane"},
        {"Cl[Si](Cl)(Cl)Cl", "perchlorosilane"},
        {"CP(C)C", "trimethylphosphane"},
        {"CB(C)C", "trimethylborane"},
        {"C[Sn](C)(C)C", "tetramethylstannane"},
        {"C(Cl)(Cl)(Cl)[SiH3]", "(trichloromethyl)silane"},
        // The senior heteroatom chooses the parent, even over a ring without it; a prefix
        // after a multiplied one is enclosed where no locants part them.
        {"C[Si](C)(C)c1ccccc1", "trimethyl(phenyl)silane"},
        {"C[SiH](Cl)Cl", "dichloro(methyl)silane"},
        // A principal group on carbons off that chain comes first: its carrier is the parent.
        {"OC(=O)C(C)(C)[Si](C)(C)C", "2-methyl-2-(trimethylsilyl)propanoic acid"},
        {"C[Si](C)(C)c1ccc(C(=O)O)cc1", "4-(trimethylsilyl)benzoic acid"},
        {"CP(C)CCO", "2-(dimethylphosphanyl)ethan-1-ol"},
        {"NC1=C(O)C=CC(=C1)[As](Cl)Cl", "2-amino-4-(dichloroarsanyl)phenol"},
        {"ClC(Cl)(F)F", "dichlorodifluoromethane"},
        {"C1CCCCC1[SiH2][SiH3]", "cyclohexyldisilane"},
        {"c1ccccc1[PH2]", "phenylphosphane"},
        {"c1ccncc1[SiH3]", "3-silylpyridine"},
        {"C1CCN(CC1)[SiH3]", "1-silylpiperidine"},
        // As prefixes: one atom of the carbon group drops its ending, the others keep it.
        {"c1ccncc1[SiH2][SiH3]", "3-disilanylpyridine"},
        {"c1ccncc1P", "3-phosphanylpyridine"},
        {"c1ccncc1B", "3-boranylpyridine"},
        // Chains alternating with a chalcogen, the less senior element at the ends; longer
        // than the longest chain of the senior element, they are the parent.
        {"[SiH3]O[SiH3]", "disiloxane"},
        {"[SiH3]O[SiH2]O[SiH3]", "trisiloxane"},
        {"[SiH3]S[SiH3]", "disilathiane"},
        {"C[Si](C)(C)O[Si](C)(C)C", "hexamethyldisiloxane"},
        {"C[SiH](C)O[SiH](C)C", "1,1,3,3-tetramethyldisiloxane"},
        {"[SiH3][SiH2]O[SiH2][SiH3]", "1,3-disilyldisiloxane"},
    };
    ExpectNames(std::begin(cases), std::end(cases), Name);
}

TEST_F(SNUnsaturationTest, WhatIsNotNamedFailsWithItsReason)
{
    EXPECT_EQ(Name("BB"), snkit::Failure("Unable to name polyboranes; failed"));
    EXPECT_EQ(Name("C1#CCOCC1"), snkit::Failure("Unable to name rings with triple bonds"));
    const char* unsupported[] = {
        "C1=C=COCC1",  // cumulated double bonds in a heteroring
        "[SiH3]O[SiH2][SiH2][SiH3]",  // trisilane with a silyloxy prefix
        "C1CC[Si]CC1",  // a non-standard bonding number
    };
    for (const char* smiles : unsupported) {
        const std::string name = Name(smiles);
        EXPECT_EQ(name.rfind("%Failure%", 0), 0u) << smiles << " gave " << name;
    }
}

TEST_F(SNUnsaturationTest, BondWordsAndBondLocants)
{
    EXPECT_EQ(SNNamedObject::GetBondOrderSuffix(2, false), "ene");
    EXPECT_EQ(SNNamedObject::GetBondOrderSuffix(3, false), "yne");
    EXPECT_EQ(SNNamedObject::GetBondOrderSuffix(2, true), "ylidene");
    EXPECT_EQ(SNNamedObject::GetBondOrderSuffix(3, true), "ylidyne");
    EXPECT_EQ(SNNamedObject::GetBondOrderSuffix(1, false), "%1001%");
    EXPECT_EQ(SNNamedObject::GetBondOrderSuffix(4, true), "%1001%");

    auto mol = Smiles("CC=CC=C");
    SNNamedObject root(*mol, mol.get(), nullptr);
    EXPECT_EQ(root.GetStructureName(false, nullptr, nullptr, nullptr), "penta-1,3-diene");
    EXPECT_EQ(root.GetBondNumberingString(vrSet()), "");
    vrSet bonds;
    for (const auto& [order, set] : root.GetParentBaseChain().GetUnsaturatedBonds())
        for (int b = set.NextMem(-1); b >= 0; b = set.NextMem(b))
            bonds.SetMem(b);
    EXPECT_EQ(root.GetBondNumberingString(bonds), "1,3");
}

TEST_F(SNUnsaturationTest, PrincipalGroupsWithUnsaturatedAndHeteroatomSubstituents)
{
    // The suffix stays on a saturated chain or benzene; rings and multiple bonds are prefixes.
    const UnsaturationCase cases[] = {
        {"Oc1ccccc1C=C", "2-ethenylphenol"},
        {"OCC1CCCO1", "(oxolan-2-yl)methanol"},
        {"CC(=O)c1ccncc1", "1-(pyridin-4-yl)ethan-1-one"},
        {"NCc1ccco1", "(furan-2-yl)methanamine"},
        {"OCCN1CCOCC1", "2-morpholinoethan-1-ol"},
    };
    for (const UnsaturationCase& c : cases)
        EXPECT_EQ(Name(c.smiles), c.name) << c.smiles;
}

}  // namespace
