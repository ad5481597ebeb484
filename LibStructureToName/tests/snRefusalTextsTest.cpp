// A structure the engine cannot name is refused with a text that says what stopped it: the
// group, the element or the rule, with the error table's text where one fits.

#include "snTestKit.h"

#include <utility>

namespace {

class SNRefusalTextsTest : public snkit::AssembledNames { };

std::string NotYet(const std::string& what) { return snkit::Failure("This structure cannot be named yet: " + what); }

TEST_F(SNRefusalTextsTest, EachRefusalNamesWhatStoppedIt)
{
    const std::pair<const char*, std::string> cases[] = {
        // A metal bound to carbon is an organometallic compound.
        {"CC[Hg]Cl", snkit::Failure("Unable to name organometallic compounds; failed")},
        {"c1ccccc1[Bi](c1ccccc1)c1ccccc1", snkit::Failure("Unable to name organometallic compounds; failed")},
        // Phosphorus with five bonds in a chain, in a group no road names: its standard acid valence.
        {"NNP(=S)(N)c1ccccc1", NotYet("a phosphorus acid, ester or amide group in this arrangement")},
        // A true non-standard valence names the element and the valence.
        {"CCO1=O=C1C2=CC=C(O2)C(C)(C)C",
         snkit::Failure("Naming atoms in non-standard valence states is not supported for type: oxygen of valence 4; "
                        "failed")},
        {"CCO[Se](=O)C", NotYet("selenium in this chain or group")},
        // Two acids whose peroxy names end alike: which is the parent is not weighed here.
        {"CC(OOCCC(=O)O)C(=O)O", NotYet("a peroxide with these groups")},
        // Alike ring units that no name takes: how they are joined.
        {"O=C1/C(=C/C2=C/C(=N\\Nc3ccccc3)C(=O)C=C2)CC/C1=C\\C1=C/C(=N\\Nc2ccccc2)C(=O)C=C1",
         NotYet("alike ring units on a link through rings, which call for a multiplicative name")},
        {"C[N+]1(C)CCC(CC1)=C1CC[N+](C)(C)CC1",
         NotYet("alike ring units joined by a double bond, which call for a ring-assembly name")},
        // A group no prefix road names, by the atom it is bonded through; a multivalent group by
        // where its free valences lie.
        {"CC(=O)NCCCN=C(N=NC#N)C(C)C", NotYet("a group bonded through nitrogen that has no prefix name here")},
        {"CS(=O)(=O)OC([C@H]1OCOC[C@@H]1OS(C)(=O)=O)[C@@H]1OCOC[C@@H]1OS(C)(=O)=O",
         NotYet("a multivalent group with free valences on rings and on chains")},
        {"C1CC=C(CC1)C1=CCCCC1", NotYet("alike ring units bonded to each other, which call for a ring-assembly name")},
    };
    for (const auto& [smiles, refusal] : cases)
        EXPECT_EQ(Name(smiles), refusal) << smiles;
}

// A nitro group on a ring nitrogen is a prefix as on carbon; on a chain amine beside a senior
// group it is a prefix of the amino prefix.
TEST_F(SNRefusalTextsTest, NitroGroupsOnRingNitrogens)
{
    const snkit::NameCase cases[] = {
        {"[O-][N+](=O)N1C(=O)CCC1=O", "1-nitropyrrolidine-2,5-dione"},
        {"C1CN(CCN1[N+]([O-])=O)[N+]([O-])=O", "1,4-dinitropiperazine"},
        {"OC(=O)CN(C)[N+]([O-])=O", "2-(methyl(nitro)amino)ethanoic acid"},
        {"OC(=O)c1ccccc1N[N+](=O)[O-]", "2-(nitroamino)benzoic acid"},
        // The nitroguanidine's amino nitrogen on an acyl group's amide.
        {"CCCCCCCC(=O)NC(=N)N[N+](=O)[O-]", "<i>N</i>-(imino(nitroamino)methyl)octanamide"},
    };
    Expect(cases);
    ExpectReadBack({"[O-][N+](=O)N1C(=O)CCC1=O", "C1CN(CCN1[N+]([O-])=O)[N+]([O-])=O", "OC(=O)CN(C)[N+]([O-])=O",
                    "OC(=O)c1ccccc1N[N+](=O)[O-]", "CCCCCCCC(=O)NC(=N)N[N+](=O)[O-]"});
}

}  // namespace
