// Everyday names whose groups carry no locant, where the reading a chemist means is the only sound
// one (counts across the straight-chain marker, groups joined through a heteroatom kept off
// hydrazine-like and hemiaminal-like places), glycol esters of many-sited anions and the fluorine
// element word.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

namespace {

class BuiltSitesNamesTest : public nomkit::NameTest<NameToStruct> { };

// "di-n-butylamino": the marker after the count is the chain's, so the count is the chain's; it had
// gone over to the compound group (bis(butylamino)).
TEST_F(BuiltSitesNamesTest, ACountBeforeTheStraightChainMarkerCountsTheChain)
{
    const ChoiceCase cases[] = {
        {"di-n-butylaminomethyl chloride", "CCCCN(CCl)CCCC", false},
        {"di-n-butylaminoethane", "CCN(CCCC)CCCC", false},
        {"di-n-butylamino-methane", "CN(CCCC)CCCC", false},
        {"di-n-butylaminobenzene", "CCCCN(CCCC)c1ccccc1", false},
        {"4-di-n-butylaminobenzaldehyde", "CCCCN(CCCC)c1ccc(C=O)cc1", false},
        {"di-n-butylaminoethanol", "OCCN(CCCC)CCCC", true},
        // Unchanged: the same names with brackets, without the marker, and the marker alone.
        {"(di-n-butylamino)methane", "CCCCN(C)CCCC", false},
        {"dibutylaminomethyl chloride", "CCCCN(CCl)CCCC", false},
        {"di-n-butylamine", "CCCCNCCCC", false},
        {"di-n-butyl phthalate", "CCCCOC(=O)c1ccccc1C(=O)OCCCC", false},
        {"N,N-di-n-butylaniline", "CCCCN(CCCC)c1ccccc1", false},
    };
    CheckChoices(std::begin(cases), std::end(cases));
}

// A group joined through nitrogen, oxygen, sulfur or a halogen, placed without a locant, goes on a
// carbon that holds no such atom yet rather than make a hydrazine-like link or a hemiaminal-like
// carbon: "aminoethanol" had been 1-aminoethanol, "dimethylaminopropylamine" a hydrazine.
// Where the other places differ it is still reported as a choice.
TEST_F(BuiltSitesNamesTest, AHeteroatomGroupWithoutALocantStaysOffAHeteroatomAndItsCarbon)
{
    const ChoiceCase cases[] = {
        {"diethylaminoethanol", "OCCN(CC)CC", true},
        {"dimethylaminoethanol", "OCCN(C)C", true},
        {"diisopropylaminoethanol", "OCCN(C(C)C)C(C)C", true},
        {"aminoethanol", "NCCO", true},
        {"methoxyethanol", "COCCO", true},
        {"ethoxyethanol", "CCOCCO", true},
        {"mercaptoethanol", "OCCS", true},
        {"methylthioethanol", "CSCCO", true},
        {"chloroethanol", "OCCCl", true},
        {"bromoethanol", "OCCBr", true},
        {"trichloroethanol", "OCC(Cl)(Cl)Cl", true},
        {"trifluoroethanol", "OCC(F)(F)F", true},
        {"dimethylaminopropylamine", "CN(C)CCCN", true},
        {"diethylaminopropylamine", "CCN(CC)CCCN", true},
        {"chloroethylamine", "NCCCl", true},
        {"hydroxyethylamine", "NCCO", true},
        // The aldehyde's carbon: the group had made an acid, an amide, an ester or an acyl
        // chloride of the aldehyde.
        {"hydroxyacetaldehyde", "OCC=O", true},
        {"aminoacetaldehyde", "NCC=O", true},
        {"chloroacetaldehyde", "ClCC=O", true},
        {"methoxyacetaldehyde", "COCC=O", true},
        {"dimethylaminoacetaldehyde", "CN(C)CC=O", true},
        {"methoxypropanal", "COC(C)C=O", true},
        {"chloropropionaldehyde", "CC(Cl)C=O", true},
        // Other places stay the chain's first free atom, reported as a choice.
        {"chloropropionic acid", "CC(Cl)C(O)=O", true},
        {"aminopropionic acid", "CC(N)C(O)=O", true},
        // Where the only place left is such an atom, it is taken.
        {"chloroformaldehyde", "ClC=O", false},
        {"methoxyamine", "CON", false},
        {"dimethylaminomethanol", "CN(C)CO", false},
        // Located groups are as written.
        {"1-aminoethanol", "CC(N)O", false},
        {"2-(diethylamino)ethanol", "CCN(CC)CCO", false},
    };
    CheckChoices(std::begin(cases), std::end(cases));
}

// Each copy of an anion word after a glycol takes one hydroxy oxygen at one of its sites; a count
// above the hydroxy groups is refused (the surplus had been dropped).
TEST_F(BuiltSitesNamesTest, GlycolEstersOfAnionsOfSeveralSites)
{
    const ChoiceCase cases[] = {
        {"ethylene glycol phosphate", "OCCOP(O)(O)=O", false},
        {"ethylene glycol monophosphate", "OCCOP(O)(O)=O", false},
        {"ethylene glycol diphosphate", "OP(O)(=O)OCCOP(O)(O)=O", false},
        {"ethylene glycol bis(phosphate)", "OP(O)(=O)OCCOP(O)(O)=O", false},
        {"diethylene glycol phosphate", "OCCOCCOP(O)(O)=O", false},
        {"propylene glycol phosphate", "CC(O)COP(O)(O)=O", true},
        // Two sites on two hydroxy groups stay the cyclic ester.
        {"ethylene glycol sulfate", "O=S1(=O)OCCO1", false},
    };
    CheckChoices(std::begin(cases), std::end(cases));
    for (const char* name :
         {"ethylene glycol triacetate", "ethylene glycol tetraacetate", "ethylene glycol triphosphate"})
        EXPECT_EQ(Smiles(name), "!Parse error: More ester groups than hydroxy groups on ethylene glycol") << name;
}

// "fluorine" is an element word as the other halogens are, "tellurium" as selenium is: alone their
// molecules, before an anion word their element with the anion's count. "tellurium" had been
// read as an "ium" cation, [TeH4+2], with only the net-charge caution.
TEST_F(BuiltSitesNamesTest, FluorineAndTelluriumAreElementWords)
{
    const Case cases[] = {
        {"fluorine", "FF"},
        {"fluorine nitrate", "FO[N+]([O-])=O"},
        {"chlorine monofluoride", "ClF"},
        {"fluorene", "C1c2ccccc2-c2ccccc12"},
        {"tellurium dioxide", "O=[Te]=O"},
        {"tellurium tetrachloride", "Cl[Te](Cl)(Cl)Cl"},
        {"tellurium hexafluoride", "F[Te](F)(F)(F)(F)F"},
        {"tellurium(IV) oxide", "O=[Te]=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A counted anion word after a metal names one metal atom in the state the count gives, where
// the metal can take it; the count had been spread over two atoms of the usual state (Mn2O2).
TEST_F(BuiltSitesNamesTest, ACountedAnionAfterAMetalGivesOneAtomItsState)
{
    const Case cases[] = {
        {"manganese dioxide", "[Mn+4].[O-2].[O-2]"},
        {"manganese tetrachloride", "[Mn+4].[Cl-].[Cl-].[Cl-].[Cl-]"},
        {"manganese dichloride", "[Mn+2].[Cl-].[Cl-]"},
        {"lead dioxide", "[Pb+4].[O-2].[O-2]"},
        {"titanium dioxide", "[Ti+4].[O-2].[O-2]"},
        // Germanium is such an element word, not a "germ" stem with an "anium" ending (Ge+); its
        // oxide and halides are covalent molecules, as silicon's are (the standard identifier
        // keeps germanium's bonds, where it cuts a metal's).
        {"germanium dioxide", "O=[Ge]=O"},
        {"germanium(IV) oxide", "O=[Ge]=O"},
        {"germanium tetrachloride", "Cl[Ge](Cl)(Cl)Cl"},
        {"germanium(IV) chloride", "Cl[Ge](Cl)(Cl)Cl"},
        {"tin tetrachloride", "[Sn+4].[Cl-].[Cl-].[Cl-].[Cl-]"},
        // Two metal atoms where the count is more than one can take, as before.
        {"vanadium pentoxide", "[V+5].[V+5].[O-2].[O-2].[O-2].[O-2].[O-2]"},
        {"manganese heptoxide", "[Mn+7].[Mn+7].[O-2].[O-2].[O-2].[O-2].[O-2].[O-2].[O-2]"},
    };
    Check(std::begin(cases), std::end(cases));
}

// "glycidyl" is the oxiran-2-ylmethyl group and "glycidol" its alcohol: the esters and ethers of
// everyday use had failed on a word left over.
TEST_F(BuiltSitesNamesTest, GlycidylGroupsAndGlycidol)
{
    const Case cases[] = {
        {"glycidyl methacrylate", "C=C(C)C(=O)OCC1CO1"},
        {"glycidyl acrylate", "C=CC(=O)OCC1CO1"},
        {"glycidyl chloride", "ClCC1CO1"},
        {"phenyl glycidyl ether", "C1OC1COc1ccccc1"},
        {"glycidylamine", "NCC1CO1"},
        {"glycidol", "OCC1CO1"},
        {"(R)-glycidol", "OC[C@@H]1CO1"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
