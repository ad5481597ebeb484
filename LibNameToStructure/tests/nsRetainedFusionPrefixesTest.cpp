// Retained parents as attached fusion components: each by its "o" prefix form, numbered as the
// parent ("acridino", "carbazolo", "quinolizino", "pyreno", "phenaleno"), also where the fused
// system has an interior nitrogen, and ring phosphorus of three bonds in such a system.
#include "NameToStruct.h"
#include "nomManager.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

namespace {

class RetainedFusionPrefixesTest : public nomkit::NameTest<nomManager> { };

// Heterocyclic parents fused onto a more senior heterocycle, bare and with a locant of the whole
// system.
TEST_F(RetainedFusionPrefixesTest, HeterocyclicParentsAsPrefixes)
{
    const Case cases[] = {
        {"acridino[3,2-a]phenazine", "c1ccc2nc3cc4c(ccc5nc6ccccc6nc54)cc3cc2c1"},
        {"13-fluoroacridino[3,2-a]phenazine", "Fc1cccc2cc3cc4ccc5nc6ccccc6nc5c4cc3nc12"},
        {"4-fluoro-6H-carbazolo[3,4-a]acridine", "Fc1ccc2c(c1)-c1c3c(ccc1=N2)=c1cc2ccccc2nc1=CC3"},
        {"14-fluoro-8H-phenazino[1,2-a]phenoxazine", "Fc1cccc2nc3c(nc12)=c1c(ccc2c1=Nc1ccccc1O2)CC=3"},
        {"7-fluoro-12H-xantheno[2,3-b]acridine", "Fc1c2cc3c(cc2cc2cc4c(nc12)=CC=CC4)=Cc1ccccc1O3"},
        // Whole, since "thio" before a fusion prefix has no ring atom of its own to replace.
        {"10-fluoro-6H-thioxantheno[3,4-a]acridine", "Fc1ccc2cc3c(nc2c1)=CCc1c2c(ccc1=3)=Cc1ccccc1S2"},
        {"7-fluoro-7H-quinolizino[4,3-b]acridine", "FC1C2=CC=C3C=CC=CN3C2=Cc2cc3ccccc3nc21"},
        {"15-fluorophenanthridino[9,8-b]acridine", "Fc1c2cc3c(cnc4ccccc43)cc2cc2nc3ccccc3cc12"},
        {"3-fluorothianthreno[2,1-b]acridine", "Fc1ccc2c(c1)Sc1ccc3cc4cc5ccccc5nc4cc3c1S2"},
        {"1-fluoropteridino[6,7-a]acridine", "Fc1ncnc2nc3ccc4nc5ccccc5cc4c3nc12"},
        {"11-fluoroquinoxalino[6,7-a]acridine", "Fc1ccc2nc3ccc4cc5nccnc5cc4c3cc2c1"},
        {"4-fluorocinnolino[3,4-c]acridine", "Fc1cccc2c1nnc1ccc3cc4ccccc4nc3c12"},
        {"14-fluoroquinazolino[6,5-a]acridine", "Fc1cc2c3cc4ccccc4nc3ccc2c2cncnc12"},
        {"6-fluoro-6H-pyrrolizino[3,2-c]acridine", "FC1C=c2c(cc3cccn23)-c2nc3ccccc3cc21"},
        {"12-fluoro-10H-indazolo[6,5-b]acridine", "Fc1c2cc3c(cc2cc2nc4c(cc12)CC=CC=4)C=NN=3"},
        {"10-fluoro-4H-perimidino[5,6-b]phenazine", "Fc1cccc2nc3cc4c(cc5c6c(cccc64)NC=N5)cc3nc12"},
        {"3-fluoro-6H-phenothiazino[3,4-a]phenazine", "Fc1ccc2c(c1)Sc1c3c(ccc1=N2)=c1nc2ccccc2nc1=CC3"},
        {"2-fluoro-6H-phenoxazino[4,3-a]phenazine", "Fc1ccc2nc3c(nc2c1)-c1c2c(ccc1=CC3)=Nc1ccccc1O2"},
        {"4-fluorophenoxathiino[3,4-b]acridine", "Fc1cccc2c1Sc1ccc3cc4cc5ccccc5nc4cc3c1O2"},
        {"4-fluoro-5H-arsindolo[2,3-b]pyridine", "Fc1ccnc2c1=C1CC=CC=C1[As]=2"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Parents whose name carries numbers or a count: the naphthyridines and phenanthrolines take the
// locants of their nitrogens in brackets, the acenes and aphenes their count of rings.
TEST_F(RetainedFusionPrefixesTest, NumberedAndCountedParentsAsPrefixes)
{
    const Case cases[] = {
        {"[1,8]naphthyridino[3,4-b]acridine", "c1ccc2nc3cc4c(cnc5ncccc54)cc3cc2c1"},
        {"9-fluoro-[1,8]naphthyridino[3,4-b]acridine", "Fc1cccc2nc3cc4c(cnc5ncccc54)cc3cc12"},
        {"[2,7]naphthyridino[3,4-b]acridine", "c1ccc2nc3cc4c(cc3cc2c1)ncc1cnccc14"},
        {"[1,10]phenanthrolino[5,6-b]phenazine", "c1ccc2nc3cc4c(cc3nc2c1)c1cccnc1c1ncccc41"},
        {"9-fluoro-[4,7]phenanthrolino[1,2-b]phenazine", "Fc1c2cnc3ccc4ncccc4c3c2cc2nc3ccccc3nc12"},
        {"tetraceno[2,3-b]thiophene", "c1ccc2cc3cc4cc5sccc5cc4cc3cc2c1"},
        {"7-fluoropentaceno[1,2-c]thiophene", "Fc1c2cc3ccccc3cc2cc2cc3c(ccc4cscc43)cc12"},
        {"pentapheno[1,2-b]thiophene", "c1ccc2cc3c(ccc4cc5ccc6ccsc6c5cc43)cc2c1"},
        // The letter "i" of the descriptor is no Roman numeral.
        {"tetrapheno[3,2-i]phenanthridine", "c1ccc2cc3c(ccc4cc5c(ccc6c7ccccc7ncc56)cc43)cc2c1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Without the locants that say which isomer is meant the prefix names no ring.
TEST_F(RetainedFusionPrefixesTest, IsomerPrefixesWithoutTheirLocantsAreRefused)
{
    for (const char* name : {"phenanthrolino[5,6-b]phenazine", "naphthyridino[3,4-b]acridine"}) {
        const std::string got = Smiles(name);
        EXPECT_TRUE(!got.empty() && got[0] == '!') << name << " gave " << got;
    }
}

// Polycyclic hydrocarbons as prefixes on a heterocyclic base.
TEST_F(RetainedFusionPrefixesTest, HydrocarbonParentsAsPrefixes)
{
    const Case cases[] = {
        {"phenaleno[1,9-gh]quinoline", "c1cnc2c(c1)cc1ccc3cccc4ccc2c1c34"},
        {"7-fluoro-7H-phenaleno[1,2-b]thiophene", "FC1c2ccsc2-c2cccc3cccc1c23"},
        {"pyreno[1,2-b]thiophene", "c1cc2ccc3cc4ccsc4c4ccc(c1)c2c34"},
        {"1-fluorobenzo[6,7]peryleno[1,12-fgh]quinoline", "Fc1cc2ccc3ccc4ccc5c6ncccc6c6ccc1c1c2c3c4c5c61"},
        {"fluorantheno[1,2-b]thiophene", "c1ccc2c(c1)-c1cccc3cc4ccsc4c-2c13"},
        {"triphenyleno[1,2-b]thiophene", "c1ccc2c(c1)c1ccccc1c1c2ccc2ccsc21"},
        {"chryseno[2,1-h]quinoline", "c1ccc2c(c1)ccc1c2ccc2c1ccc1ccc3cccnc3c12"},
        // A prefix of the second stage, its own locants primed.
        {"5-fluoropyreno[4',5':4,5]thieno[2,3-b]pyridine", "Fc1cc2cccc3c4c5cccnc5sc4c4cccc1c4c23"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Larger systems with an interior nitrogen, saturated, where the interior atoms take the
// superscript locants of the whole system.
TEST_F(RetainedFusionPrefixesTest, InteriorNitrogenSystems)
{
    const Case cases[] = {
        {"2-fluorotetradecahydro-2H-quinolizino[3,4,5,6-ija]quinoline", "FC1CC2CCC3CCCC4CCC(C1)N2C34"},
        {"3a-fluorotetradecahydro-2H-quinolizino[3,4,5,6-ija]quinoline", "FC12CCCC3CCC4CCCC(CC1)C4N32"},
        {"2-fluorooctadecahydro-2H-benzo[de]quinolizino[4,5,6-ab]isoquinoline", "FC1CC2CCCC3C4CCCC5CCCC(C54)C(C1)N23"},
        {"4-fluoroicosahydro-1H-benzo[lmn]quinolizino[3,4,5,6-def]phenanthridine",
         "FC1CC2CCC3CCC4CCC5CCCC6C5C4C3N2C6C1"},
        {"2-fluorodocosahydro-1H-naphtho[2,1,8,7-klmn]quinolizino[3,4,5,6,7-defg]acridine",
         "FC1CC2CCC3CCC4CCC5CCC6CCC1N1C6C5C4C3C21"},
        {"4-fluorodocosahydropyreno[9,10,1-def]quinoline", "FC1CC2C3CCCC4CCC5CCC6CCC(N1)C2C6C5C43"},
        {"2-fluorotetracosahydropyreno[1,10,9,8-klmna]phenanthridine", "FC1NC2CCC3CCC4CCC5CCC6CCC1C1C6C5C4C3C21"},
        {"9-fluorooctadecahydro-2H-phenaleno[1,9-fg]isochromene", "FC1CC2C(CO1)CC1CCC3CCCC4CCC2C1C34"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A ring phosphorus or arsenic of three bonds written without a bonding number keeps its valence
// of three and takes no double bond: the system's double bonds go round it, as round the nitrogen
// of "6H-pyrido[1,2-a]quinoline", instead of saturating one more ring atom.
TEST_F(RetainedFusionPrefixesTest, ThreeBondPhosphorusTakesNoDoubleBond)
{
    const Case cases[] = {
        {"6H-pyrido[1,2-a]quinoline", "C1=CC2=CCc3ccccc3N2C=C1"},
        {"6H-phosphinolino[1,2-b][1,2]azaphosphinine", "C1=CC2=CCc3ccccc3P2N=C1"},
        {"4-fluoro-6H-phosphinolino[1,2-b][1,2]azaphosphinine", "FC1=CC=NP2C1=CCc1ccccc12"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
