// Amides of drug-like molecules named by the full-name assembly: the N-locants of amides on a
// ring assembly, and names the reader gives back.

#include "snTestKit.h"

namespace {

class SNDrugAmidesTest : public snkit::AssembledNames { };

TEST_F(SNDrugAmidesTest, AnAmideOnTheRingAssemblysPrimedRingKeepsItsPlainNLocant)
{
    // The primes of "4'" count the assembly's rings, not the amide's nitrogens.
    const snkit::NameCase cases[] = {
        {"FC(F)(F)c1ccc(cc1)NC(=O)c2c(noc2-c3noc(c3)C)C",
         "3',5-dimethyl-<i>N</i>-(4-(trifluoromethyl)phenyl)-[3,5'-biisoxazole]-4'-carboxamide"},
        {"CNC(=O)c1c(C)noc1-c1cc(C)on1", "<i>N</i>,3',5-trimethyl-[3,5'-biisoxazole]-4'-carboxamide"},
        {"CNS(=O)(=O)c1c(C)noc1-c1cc(C)on1", "<i>N</i>,3',5-trimethyl-[3,5'-biisoxazole]-4'-sulfonamide"},
        // On the unprimed ring as before.
        {"CNC(=O)c1ccc(cc1)-c1ccc(C)cc1", "<i>N</i>,4'-dimethyl-[1,1'-biphenyl]-4-carboxamide"},
    };
    Expect(cases);
    ExpectReadBack({"FC(F)(F)c1ccc(cc1)NC(=O)c2c(noc2-c3noc(c3)C)C", "CNS(=O)(=O)c1c(C)noc1-c1cc(C)on1"});
}

}  // namespace
