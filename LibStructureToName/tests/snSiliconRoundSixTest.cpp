// Silicon groups of the outside screening set: the everyday silyl protecting groups on an
// ether oxygen of a carbon parent, and the silicon shapes still refused with a text that says
// what stopped them.

#include "snTestKit.h"

namespace {

class SNSiliconRoundSixTest : public snkit::AssembledNames { };

// A silyl ether on a carbon parent whose senior group the silane cannot carry: the silyl group
// before "oxy", a compound prefix ("(trimethylsilyl)oxy"); acyclic silyl groups with carbon,
// ring and siloxane arms alike, and a ring silicon's group.
TEST_F(SNSiliconRoundSixTest, SilylEthersAreSilyloxyPrefixes)
{
    const snkit::NameCase cases[] = {
        {"C[Si](C)(C)OCCO", "2-((trimethylsilyl)oxy)ethan-1-ol"},
        {"CC(C)(C)[Si](C)(C)OCCO", "2-((<i>tert</i>-butyldimethylsilyl)oxy)ethan-1-ol"},
        {"CC(C)[Si](OCCO)(C(C)C)C(C)C", "2-((triisopropylsilyl)oxy)ethan-1-ol"},
        {"CC(C)(C)[Si](OC[C@H]1CC(=O)O1)(c1ccccc1)c1ccccc1",
         "(<i>R</i>)-4-(((<i>tert</i>-butyldiphenylsilyl)oxy)methyl)oxetan-2-one"},
        {"C[C@@H]1C(=O)[C@H](C)[C@@H]2C=C[C@]1(O[Si](C)(C)C(C)(C)C)O2",
         "(1<i>R</i>,2<i>R</i>,4<i>R</i>,5<i>S</i>)-1-((<i>tert</i>-butyldimethylsilyl)oxy)-2,4-dimethyl-8-"
         "oxabicyclo[3.2.1]oct-6-en-3-one"},
        {"COC(=O)/C(CCO[Si](C)(C)C(C)(C)C)=C(\\O)c1ccc(OC)c(OC)c1",
         "methyl (<i>Z</i>)-4-((<i>tert</i>-butyldimethylsilyl)oxy)-2-((3,4-dimethoxyphenyl)(hydroxy)methylene)"
         "butanoate"},
        {"NCCO[Si](C)(C)C", "2-((trimethylsilyl)oxy)ethan-1-amine"},
        {"C[Si]1(OCCO)CCCC1", "2-((1-methylsilolan-1-yl)oxy)ethan-1-ol"},
        {"C[Si](C)(O[Si](C)(C)C)OCCO", "2-((1,1,3,3,3-pentamethyldisiloxanyl)oxy)ethan-1-ol"},
    };
    ExpectNamesReadBack(cases);
}

// The silicon shapes still without a name keep their refusals: an amine on silicon (a
// silanamine's suffix has no road here), a silanol, and a silyloxy group on a silicon parent,
// where the siloxane chain competes with the silicon chain.
TEST_F(SNSiliconRoundSixTest, SilanaminesAndSilanolsStayRefused)
{
    const struct {
        const char* smiles;
        const char* reason;
    } cases[] = {
        {"C[SiH2]N[SiH2]C", "a nitrogen that is neither amino, imino nor cyano here"},
        {"CN(Cc1ccccc1)[SiH](c1ccccc1)N(C)Cc1ccccc1", "a nitrogen that is neither amino, imino nor cyano here"},
        {"C[Si](C)(C)NCCO", "a nitrogen that is neither amino, imino nor cyano here"},
        {"O[SiH2]OCCO", "oxygen bound to silicon in this position"},
        {"[SiH3]O[SiH2][SiH2][SiH3]", "a substituent of this kind"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Name(c.smiles), snkit::Failure("This structure cannot be named yet: " + std::string(c.reason)))
            << c.smiles;
}

}  // namespace
