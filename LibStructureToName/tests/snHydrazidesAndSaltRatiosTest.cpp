// Hydrazides of several acid groups, amino amides, acid salts whose ratio leaves protons on the
// anion, and prefix locants beside a cited suffix on fully substituted heterocycles.

#include "snTestKit.h"

namespace {

class SNHydrazidesAndSaltRatiosTest : public snkit::AssembledNames { };

TEST_F(SNHydrazidesAndSaltRatiosTest, OneBaseToSulfuricAcidIsTheHydrogenSulfate)
{
    const snkit::NameCase cases[] = {
        {"CCN.OS(O)(=O)=O", "ethanamine hydrogen sulfate"},
        {"Cc1cc(N)ccc1N.OS(O)(=O)=O", "2-methylbenzene-1,4-diamine hydrogen sulfate"},
        // A monoprotic acid and a carboxylic diacid give up every proton, as before.
        {"CN(C)C(N)=N.O[N+]([O-])=O", "1,1-dimethylguanidine nitrate"},
        {"Nc1ccccc1.OC(=O)CCC(O)=O", "benzenamine succinate"},
    };
    Expect(cases);
}

TEST_F(SNHydrazidesAndSaltRatiosTest, FullySubstitutedHeteroringsCitePrefixLocantsBesideTheSuffix)
{
    const snkit::NameCase cases[] = {
        {"Cc1nnc(N)s1", "5-methyl-1,3,4-thiadiazol-2-amine"},
        {"Nc1nc(N)c(O)c(O)n1", "2,6-diaminopyrimidine-4,5-diol"},
        {"Nc1nc(N)nc(-c2ccccc2)n1", "6-phenyl-1,3,5-triazine-2,4-diamine"},
        // Without a cited suffix, and on carbocycles and chains, the locants stay out.
        {"Clc1nc(Cl)c(Cl)c(Cl)c1Cl", "pentachloropyridine"},
        {"Oc1c(Cl)c(Cl)c(Cl)c(Cl)c1Cl", "pentachlorophenol"},
        {"OC(=O)C(F)(F)C(F)(F)C(F)(F)F", "heptafluorobutanoic acid"},
    };
    Expect(cases);
}

TEST_F(SNHydrazidesAndSaltRatiosTest, NewNamesReadBackToTheirStructures)
{
    ExpectReadBack({"CCN.OS(O)(=O)=O", "Cc1nnc(N)s1", "Nc1nc(N)c(O)c(O)n1", "Nc1nc(N)nc(-c2ccccc2)n1"});
}

}  // namespace
