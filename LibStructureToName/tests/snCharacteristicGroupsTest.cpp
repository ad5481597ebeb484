// Characteristic groups: their perception by element family, the principal group and its
// suffix, groups cited as prefixes, the syntax objects' words, and refusals of the groups whose
// names are not built yet.

#include "snTestKit.h"

#include "sn_baseGroupFinder.h"
#include "sn_fgSyntax.h"
#include "sn_namedObject.h"

#include <string>

namespace {

using snkit::Smiles;

struct Case {
    const char* smiles;
    const char* name;
};

class SNGroupNamesTest : public snkit::Engine {
protected:
    void SetUp() override
    {
        snkit::Engine::SetUp();
        StructName::InstallNameAssembler(SNAssembleName);
        StructureToName_GetConfig()->useTrivialNames = getenv("TRIV") != nullptr;
    }
    static std::string Name(const std::string& smiles) { return StructureToName_GetName(*Smiles(smiles)); }
};

TEST_F(SNGroupNamesTest, Probe)
{
    for (const char* smiles : {getenv("PROBE") ? getenv("PROBE") : "CCO", "CC(O)C", "OC1CCCCC1", "CC(=O)C", "CCCC=O", "CC(=O)O", "OC(=O)c1ccccc1", "CCN",
                               "CC#N", "Oc1ccccc1", "OCCC(C)=O", "CCOCC", "COC", "c1ccccc1[N+](=O)[O-]", "CO", "C=O",
                               "OC(=O)CCC(O)=O", "OCC(O)CO", "OC(=O)C1CCCCC1", "N#Cc1ccccc1", "O=Cc1ccccc1", "Nc1ccccc1",
                               "CC(C)(C)O", "ClCCO", "CC(O)CC(=O)O", "OCc1ccccc1", "CC(=O)c1ccccc1", "OC(=O)c1ccc(C=O)cc1",
                               "CCC(=O)CC(C)C", "NCCO", "N#CCC(=O)O", "OC1CCC(CC1)C(O)=O", "CC(C)OC", "O=C1CCCCC1", "CC1CCCCC1=O", "OC1CCCCC1O", "N#CCCCCC#N", "OC(=O)c1ccc(cc1)C(O)=O",
                               "O=CCC=O", "CC(=O)CC(C)=O", "O=CCC(C)=O", "NCCCC(O)=O", "NCC(O)=O", "CC(=O)OC", "CC(=O)N",
                               "CNC", "CS", "CC=N", "OC(O)C", "CCC(C)(O)CC", "CC(C)CC=O", "O=C(C1CCCCC1)C1CCCCC1",
                               "OC(C1CCCCC1)C", "CCCCCC(O)=O", "CC(Cl)C(O)=O", "OCCOC", "COc1ccccc1", "CC(C)Oc1ccccc1",
                               "[O-][N+](=O)CCO", "O=C(O)C(=O)O", "OC1CCCC1=O", "NC1CCCCC1", "CCCCN", "CC(N)C"})
        std::printf("%s -> %s\n", smiles, Name(smiles).c_str());
}

}  // namespace
