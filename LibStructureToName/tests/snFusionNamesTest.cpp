// Fusion names of fused systems without a retained name: components, base component, fusion
// descriptors and the peripheral numbering of the whole system.

#include "snTestKit.h"

#include "sn_fusionNames.h"
#include "sn_namedObject.h"

#include <string>

namespace {

using snkit::Smiles;

class SNFusionNamesTest : public snkit::Engine {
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

TEST_F(SNFusionNamesTest, Explore)
{
    const Case cases[] = {
        {"c1ccc2cc3cc4ccccc4cc3cc2c1", "tetracene"},
        {"c1ccc2c(c1)ccc1c2ccc2ccccc21", "chrysene"},
        {"c1ccc2c(c1)c1ccccc1c1ccccc21", "triphenylene"},
        {"C1=CC2=CC=CC2=C1", "pentalene"},
        {"c1ccc2c(c1)-c1ccccc1-2", "biphenylene"},
        {"Cc1cn2ccccc2n1", "2-methylimidazo[1,2-a]pyridine"},
        {"Nc1ncc2cccnc2n1", "pyrido[2,3-d]pyrimidin-2-amine"},
        {"c1cnc2ncnn2c1", "[1,2,4]triazolo[1,5-a]pyrimidine"},
        {"c1cnc2ccnn2c1", "pyrazolo[1,5-a]pyrimidine"},
        {"c1cnc2scnc2c1", "[1,3]thiazolo[5,4-b]pyridine"},
        {"C1=Cc2c(C1)ccc1ccccc21", "1H-cyclopenta[a]naphthalene"},
        {"c1occ2ccccc12", "2-benzofuran"},
        {"o1ccc2cc3occc3cc12", "benzo[1,2-b:4,5-b']difuran"},
        {"c1ccc2c(c1)nc1ccc3nc4ccccc4n3c1n2", "second order"},
        {"c1coc2c1oc1ccoc12", "difuro[3,2-b:2',3'-d]furan"},
        {"c1ccc2c(c1)ccc1ccc3ccccc3c12", "benzo[c]phenanthrene"},
        {"c1cc2cccc3ccc4cccc1c4c32", "pyrene"},
        {"OC(=O)c1csc2ccsc12", "acid"},
        {"c1ccc2c(c1)ccc1ccccc1c2", "phenanthrene"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Name(c.smiles), c.name) << c.smiles;
}

}  // namespace
