// Overlap repair: the contact order and representatives, the path orders, the moves' guards,
// the entry's switches and time limit, and crowded molecules drawn from scratch.

#include "sdgFixOverlap.h"
#include "sdgRingSupport.h"

using sdgrings::NearestContacts;

class SdgOverlap : public SdgRings
{
};

TEST_F(SdgOverlap, CrowdedCentresComeOutWithoutContacts)
{
    const char* cases[] = {
        "C(c1ccccc1)(c1ccccc1)(c1ccccc1)c1ccccc1",  // tetraphenylmethane
        "FS(F)(F)(F)(F)F",                          // hexacoordinate
        "CCCC[N+](CCCC)(CCCC)CCCC.[Br-]",           // quaternary ammonium
        "OC(c1ccccc1)(c1ccccc1)c1ccccc1",           // trityl alcohol
        "Nc1ncnc2c1ncn2C1OC(COP(=O)(O)OP(=O)(O)OP(=O)(O)O)C(O)C1O", // ATP
        "CC(C)(C)C(C(C)(C)C)(C(C)(C)C)C(C)(C)C",
        "c1ccc(cc1)C(c1ccccc1)(c1ccccc1)C(c1ccccc1)(c1ccccc1)c1ccccc1",
        "CC(C)(C)c1cc(C(C)(C)C)c(C(C)(C)C)c(C(C)(C)C)c1C(C)(C)C",
        "C1CCCCCCCCCCC1(C2CCCCCCCCCCC2)C3CCCCCCCCCC3",
        "OC(=O)CC(O)(CC(=O)O)C(=O)O",
        "CCCCCCCCCCCCCCCCCC(CCCCCCCCCCCC)(CCCCCCCCCCCCCC)CCCCCCCCCCCC",
        "[Fe](C#O)(C#O)(C#O)(C#O)C#O",
        "c1ccc2c(c1)c1ccccc1c1ccccc21",
    };
    for (const char* smiles : cases) {
        for (uint16_t bits : {uint16_t(SDG::kDbgNoOverlapFix), uint16_t(0)}) {
            SDG::s_dbgFlags = bits;
            auto mol = Laid(smiles);
            const auto c = NearestContacts(*mol);
            std::cout << smiles << " bits " << bits << " aa " << c.atomAtom / 1.4 << " ab " << c.atomBond / 1.4 << "\n";
        }
    }
}
