// Names of unsaturated parents (ene and yne endings, their locants and the chain they choose)
// and of heteromonocycles (retained, Hantzsch-Widman and replacement names).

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

struct Case {
    const char* smiles;
    const char* name;
};

TEST_F(SNUnsaturationTest, Explore)
{
    const Case cases[] = {
        {"C=C", "ethene"},
        {"C#C", "ethyne"},
        {"C=CC", "prop-1-ene"},
        {"CC=CC", "but-2-ene"},
        {"C=CC=C", "buta-1,3-diene"},
        {"C=C=C", "propa-1,2-diene"},
        {"C=CCC#C", "pent-1-en-4-yne"},
        {"C#CCC=C", "pent-1-en-4-yne"},
        {"C=CC=CC#C", "hexa-1,3-dien-5-yne"},
        {"C#CC=CC#C", "hex-3-ene-1,5-diyne"},
        {"CC(C)=CC", "2-methylbut-2-ene"},
        {"C=C(C)C=C", "2-methylbuta-1,3-diene"},
        {"CC(=C)C", "2-methylprop-1-ene"},
        {"C1=CCCCC1", "cyclohexene"},
        {"C1=CC=CCC1", "cyclohexa-1,3-diene"},
        {"C1=CCC=CC1", "cyclohexa-1,4-diene"},
        {"CC1=CCCCC1", "1-methylcyclohex-1-ene"},
        {"CC1C=CCCC1", "3-methylcyclohex-1-ene"},
        {"CC1CC=CCC1", "4-methylcyclohex-1-ene"},
        {"C1#CCCCCCC1", "cyclooctyne"},
        {"ClC=C", "chloroethene"},
        {"ClC=CCl", "1,2-dichloroethene"},
        {"C=CC1CCCCC1", "ethenylcyclohexane"},
        {"C=CCC1CCCCC1", "(prop-2-en-1-yl)cyclohexane"},
        {"CC(=C)C1CCCCC1", "(prop-1-en-2-yl)cyclohexane"},
        {"C#CC1CCCCC1", "ethynylcyclohexane"},
        {"C=CC(C)c1ccccc1", "(but-3-en-2-yl)benzene"},
        {"C1CCCCC1C1C=CCCC1", "3-cyclohexylcyclohex-1-ene"},
        {"c1ccncc1", "pyridine"},
        {"Cc1ccccn1", "2-methylpyridine"},
        {"c1ccoc1", "furan"},
        {"c1ccsc1", "thiophene"},
        {"c1cc[nH]c1", "1<i>H</i>-pyrrole"},
        {"Cn1cccc1", "1-methyl-1<i>H</i>-pyrrole"},
        {"c1cnc[nH]1", "1<i>H</i>-imidazole"},
        {"c1cn[nH]c1", "1<i>H</i>-pyrazole"},
        {"c1cscn1", "thiazole"},
        {"c1cocn1", "oxazole"},
        {"c1cnoc1", "isoxazole"},
        {"c1cncnc1", "pyrimidine"},
        {"c1cnccn1", "pyrazine"},
        {"c1ccnnc1", "pyridazine"},
        {"c1ncncn1", "1,3,5-triazine"},
        {"C1CCOC1", "oxolane"},
        {"C1COCCO1", "1,4-dioxane"},
        {"C1OCCO1", "1,3-dioxolane"},
        {"C1CCOCC1", "oxane"},
        {"C1CCSC1", "thiolane"},
        {"C1CO1", "oxirane"},
        {"C1CN1", "aziridine"},
        {"C1COC1", "oxetane"},
        {"C1CCNCC1", "piperidine"},
        {"C1CNCCN1", "piperazine"},
        {"C1COCCN1", "morpholine"},
        {"C1CCNC1", "pyrrolidine"},
        {"C1CNCN1", "imidazolidine"},
        {"C1COCN1", "oxazolidine"},
        {"C1CNCNC1", "1,3-diazinane"},
        {"C1=COC=CO1", "1,4-dioxine"},
        {"C1=CCOC=C1", "2<i>H</i>-pyran"},
        {"C1=COC=CC1", "4<i>H</i>-pyran"},
        {"c1nnc[nH]1", "4<i>H</i>-1,2,4-triazole"},
        {"c1ncn[nH]1", "1<i>H</i>-1,2,4-triazole"},
        {"c1nnn[nH]1", "1<i>H</i>-tetrazole"},
        {"C1CCCCCN1", "azepane"},
        {"C1COCCOCCOCCO1", "1,4,7,10-tetraoxacyclododecane"},
        {"c1ccc(cc1)c1ccccn1", "2-phenylpyridine"},
        {"c1ccccc1CN1CCOCC1", "4-(phenylmethyl)morpholine"},
        {"CC1CCCO1", "2-methyloxolane"},
        {"C1CCC(CC1)c1ccco1", "2-cyclohexylfuran"},
        {"c1ccncc1Cc1ccco1", "3-((furan-2-yl)methyl)pyridine"},
        {"c1ccccc1N1CCCCC1", "1-phenylpiperidine"},
        {"C1CCCCC1C1CCOCC1", "4-cyclohexyloxane"},
        {"c1ccncc1C1CCCCC1", "3-cyclohexylpyridine"},
        {"C1CCN(CC1)Cc1ccncc1", "4-((piperidin-1-yl)methyl)pyridine"},
        {"C1=CC=CC=CC=C1", "cycloocta-1,3,5,7-tetraene"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Name(c.smiles), c.name) << c.smiles;
}

}  // namespace
