// Names found on outside data that read back to another structure or were not read: each is now
// named so that it reads back, or refused with a text that says what stopped it.

#include "snTestKit.h"

#include "sn_fgSyntax.h"

namespace {

using Case = snkit::NameCase;

class SNWrongNamesRoundTenTest : public snkit::AssembledNames { };

TEST_F(SNWrongNamesRoundTenTest, MultipliedAcidHalidesCountTheHalidesOfEveryUnit)
{
    // Units after a plain multiplier share the class words after them, as "hexanedioyl
    // dichloride" does; one "chloride" for two acyl groups was read as a chloro group on one.
    // Units enclosed by their marks keep their own words.
    const Case cases[] = {
        {"O=C(Cl)CCc1ccc(CCC(=O)Cl)cc1", "3,3'-(1,4-phenylene)dipropanoyl dichloride"},
        {"O=C(Cl)c1ccc(Oc2ccc(C(=O)Cl)cc2)cc1", "4,4'-oxydibenzoyl dichloride"},
        {"O=C(Br)c1ccc(Oc2ccc(C(=O)Br)cc2)cc1", "4,4'-oxydibenzoyl dibromide"},
        {"O=C(F)c1ccc(Cc2ccc(C(=O)F)cc2)cc1", "4,4'-methylenedibenzoyl difluoride"},
        {"N#CC(=O)c1ccc(Oc2ccc(C(=O)C#N)cc2)cc1", "4,4'-oxydibenzoyl dicyanide"},
        {"CC1NC(C)C(CCC(=O)Cl)C(C)C1CCC(=O)Cl", "3,3'-(2,4,6-trimethylpiperidine-3,5-diyl)dipropanoyl dichloride"},
        {"ClC(=O)c1cc(C(=O)Cl)cc(Oc2cc(C(=O)Cl)cc(C(=O)Cl)c2)c1", "5,5'-oxydi(benzene-1,3-dicarbonyl dichloride)"},
        {"O=C(Cl)C(Cl)c1ccc(Oc2ccc(C(Cl)C(=O)Cl)cc2)cc1", "2,2'-(oxybis(4,1-phenylene))bis(2-chloroethanoyl chloride)"},
    };
    ExpectNamesReadBack(cases);

    struct Words {
        const char* name;
        int units;
        const char* expected;  // null: no class words to count
    };
    const Words words[] = {
        {"propanoyl chloride", 2, "propanoyl dichloride"},
        {"benzoyl bromide chloride", 3, "benzoyl tribromide trichloride"},
        {"benzoyl azide", 2, "benzoyl diazide"},
        {"ethyl benzoate", 2, nullptr},
        {"pyridine hydrochloride", 2, nullptr},
    };
    for (const Words& w : words) {
        std::string name = w.name;
        EXPECT_EQ(SNCountClassWordsForAllUnits(name, w.units), w.expected != nullptr) << w.name;
        EXPECT_EQ(name, w.expected ? w.expected : w.name);
    }
}

TEST_F(SNWrongNamesRoundTenTest, UnitsWithUnlikeDescriptorsOnALinkNumberedTheOtherWay)
{
    // The unit at the link's lowest locant is the unprimed one; the parent primed the unit at 8
    // of "quinoline-6,8-diyl" first, so each unit's letter was cited on the other. The dioximes'
    // letters now follow the link's locants; other descriptors on such units are refused.
    EXPECT_EQ(Name("CC(C)C(N1c2ccccc2[S@@](=O)c2cc([N+](=O)[O-])ccc21)C(C)(C)CN1c2ccccc2[S@](=O)c2cc("
                   "[N+](=O)[O-])ccc21"),
              snkit::Failure("This structure cannot be named yet: units of a multiplied parent "
                             "with unlike stereo descriptors on a link numbered the other way"));
    const Case cases[] = {
        {"Cc1ccnc2c(C3CCCC/C3=N\\O)cc(C3CCCC/C3=N/O)cc12",
         "(1<i>Z</i>,1'<i>E</i>)-2,2'-(4-methylquinoline-6,8-diyl)di(cyclohexan-1-one) dioxime"},
        {"Cc1ccnc2c(C3CCCC/C3=N/O)cc(C3CCCC/C3=N\\O)cc12",
         "(1<i>E</i>,1'<i>Z</i>)-2,2'-(4-methylquinoline-6,8-diyl)di(cyclohexan-1-one) dioxime"},
        {"Cc1ccnc2c(C3CCCC/C3=N/O)cc(C3CCCC/C3=N/O)cc12",
         "(1<i>Z</i>,1'<i>Z</i>)-2,2'-(4-methylquinoline-6,8-diyl)di(cyclohexan-1-one) dioxime"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNWrongNamesRoundTenTest, AQuinquephenylIsNamedAndReadBack)
{
    // Its assembly's tens of thousands of numberings are compared by their junction locants alone.
    const Case cases[] = {
        {"O=Cc1cc(-c2cc(Cl)ccc2O)c(-c2cc(C=O)c(Br)cc2-c2cc(C=O)c(Br)cc2-c2cc(Cl)ccc2O)cc1Br",
         "5',5'',5'''-tribromo-5,5''''-dichloro-2,2''''-dihydroxy-[1,1':2',1'':2'',1''':2''',1''''-quinquephenyl]-"
         "4',4'',4'''-tricarbaldehyde"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
