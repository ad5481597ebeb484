// Names from the named-object tree: parent chains and rings, substituent prefixes in
// alphabetical order with lowest locants, substituent names of their own, and refusals of what
// the assembly does not name yet.

#include "snTestKit.h"

#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"

#include <string>

namespace {

using snkit::Smiles;

class SNNameAssemblyTest : public snkit::Engine {
protected:
    void SetUp() override
    {
        snkit::Engine::SetUp();
        StructName::InstallNameAssembler(SNAssembleName);
        // Systematic names unless a test asks for retained ones.
        StructureToName_GetConfig()->useTrivialNames = false;
    }
    static std::string Name(const std::string& smiles) { return StructureToName_GetName(*Smiles(smiles)); }
};

struct NameAssemblyCase {
    const char* smiles;
    const char* name;
};

TEST_F(SNNameAssemblyTest, ParentHydrides)
{
    const NameAssemblyCase cases[] = {
        {"C", "methane"},
        {"CC", "ethane"},
        {"CCC", "propane"},
        {"CCCC", "butane"},
        {"CCCCC", "pentane"},
        {"CCCCCC", "hexane"},
        {"CCCCCCCCCCC", "undecane"},
        {"C1CC1", "cyclopropane"},
        {"C1CCCCC1", "cyclohexane"},
        {"c1ccccc1", "benzene"},
        {"C1=CC=CC=C1", "benzene"},
    };
    for (const NameAssemblyCase& c : cases)
        EXPECT_EQ(Name(c.smiles), c.name) << c.smiles;
}

TEST_F(SNNameAssemblyTest, PrincipalChainAndLowestLocants)
{
    const NameAssemblyCase cases[] = {
        // Drawn from either end, the numbering gives the branch the lower locant.
        {"CC(C)CCC", "2-methylpentane"},
        {"CCCC(C)C", "2-methylpentane"},
        {"CCC(C)(C)C", "2,2-dimethylbutane"},
        {"CC(C)C(C)C", "2,3-dimethylbutane"},
        // Prefixes in alphabetical order; of two equal lengths, the chain with more branches.
        {"CC(C)C(CC)CCC", "3-ethyl-2-methylhexane"},
        {"CCCC(CC)C(C)C", "3-ethyl-2-methylhexane"},
        // A tie of locant sets goes to the prefix cited first.
        {"CCC(C)CC(CC)CC", "3-ethyl-5-methylheptane"},
    };
    for (const NameAssemblyCase& c : cases)
        EXPECT_EQ(Name(c.smiles), c.name) << c.smiles;
}

TEST_F(SNNameAssemblyTest, SubstituentPrefixes)
{
    const NameAssemblyCase cases[] = {
        {"CCc1ccccc1", "ethylbenzene"},
        {"CC1CCCCC1", "methylcyclohexane"},
        {"CC1CCC(C)CC1", "1,4-dimethylcyclohexane"},
        {"Cc1c(C)c(C)c(C)c(C)c1C", "hexamethylbenzene"},
        // Halogens: one-atom prefixes, no locant where every position is alike.
        {"CCl", "chloromethane"},
        {"ClC(Cl)Cl", "trichloromethane"},
        {"CCBr", "bromoethane"},
        {"CC(Cl)C", "2-chloropropane"},
        {"ClCCBr", "1-bromo-2-chloroethane"},
        {"Clc1ccccc1", "chlorobenzene"},
        // Substituents named through their own chain, enclosed when they hold locants or
        // prefixes of their own.
        {"CCCC(CCC)CCCC", "4-propyloctane"},
        {"CCCC(C(C)C)CCCC", "4-(propan-2-yl)octane"},
        {"CCCCC(CC(C)C)CCCCC", "5-(2-methylpropyl)decane"},
        {"CCCCC(C(C)CC)CCCCC", "5-(butan-2-yl)decane"},
        {"CCCCC(CCl)CCCC", "5-(chloromethyl)nonane"},
        {"CC(C)c1ccc(C(C)C)cc1", "1,4-di(propan-2-yl)benzene"},
        {"CC(C)CC1CCC(CC(C)C)CC1", "1,4-bis(2-methylpropyl)cyclohexane"},
        {"CCC1CCCCC1C", "1-ethyl-2-methylcyclohexane"},
        {"CC1CCC(CC1)C(C)C", "1-methyl-4-(propan-2-yl)cyclohexane"},
    };
    for (const NameAssemblyCase& c : cases)
        EXPECT_EQ(Name(c.smiles), c.name) << c.smiles;
}

TEST_F(SNNameAssemblyTest, SeveralRings)
{
    const NameAssemblyCase cases[] = {
        // The larger ring, then the one with more multiple bonds, is the parent.
        {"C1CCCCC1c1ccccc1", "cyclohexylbenzene"},
        {"c1ccccc1C1CCCCCCC1", "phenylcyclooctane"},
        {"C1CC1C1CCC1", "cyclopropylcyclobutane"},
        {"Cc1ccc(cc1)C1CCCC1", "1-cyclopentyl-4-methylbenzene"},
        // A ring on a substituent chain; the chain keeps the ring out of its own atoms.
        {"c1ccccc1CC1CCCCC1", "(cyclohexylmethyl)benzene"},
        {"c1ccccc1CCC1CC1", "(2-cyclopropylethyl)benzene"},
        // The free valence takes locant 1 of a substituent ring.
        {"CC1CCC(CC1)C1CCCCCCC1", "(4-methylcyclohexyl)cyclooctane"},
    };
    for (const NameAssemblyCase& c : cases)
        EXPECT_EQ(Name(c.smiles), c.name) << c.smiles;
}

TEST_F(SNNameAssemblyTest, RetainedNamesWhenTheOptionIsOn)
{
    // Each systematic name is the one the tests above expect with retained names off.
    struct Retained {
        const char* smiles;
        const char* retained;
        const char* systematic;
    };
    const Retained cases[] = {
        // Whole molecules: the built-in haloforms and the table.
        {"ClC(Cl)Cl", "chloroform", "trichloromethane"},
        {"CC(C)C", "isobutane", "2-methylpropane"},
        {"CC(C)(C)C", "neopentane", "2,2-dimethylpropane"},
        {"Cc1ccccc1C", "<i>o</i>-xylene", "1,2-dimethylbenzene"},
        {"CC(C)c1ccccc1", "cumene", "(propan-2-yl)benzene"},
        // Retained prefixes, alphabetized without their italic descriptors; a multiplied
        // italic prefix takes a hyphen.
        {"CCCC(C(C)C)CCCC", "4-isopropyloctane", "4-(propan-2-yl)octane"},
        {"CC(C)(C)C(CCC)CCC", "4-<i>tert</i>-butylheptane", "4-(2-methylpropan-2-yl)heptane"},
        {"CC(C)(C)c1ccc(cc1)C(C)(C)C", "1,4-di-<i>tert</i>-butylbenzene", "1,4-bis(2-methylpropan-2-yl)benzene"},
        {"CCCCC(C(C)CC)CCCCC", "5-<i>sec</i>-butyldecane", "5-(butan-2-yl)decane"},
        {"CCCCC(CC(C)C)CCCCC", "5-isobutyldecane", "5-(2-methylpropyl)decane"},
        {"CCCCC(CC(C)(C)C)CCCC", "5-neopentylnonane", "5-(2,2-dimethylpropyl)nonane"},
        {"CCC(C)(C)C1CCCCCCC1", "<i>tert</i>-pentylcyclooctane", "(2-methylbutan-2-yl)cyclooctane"},
        {"c1ccccc1CC1CCCCCCC1", "benzylcyclooctane", "(phenylmethyl)cyclooctane"},
        {"Cc1ccc(cc1)C1CCCCCCC1", "<i>p</i>-tolylcyclooctane", "(4-methylphenyl)cyclooctane"},
        {"Cc1cc(C)c(c(C)c1)C1CCCCCCC1", "mesitylcyclooctane", "(2,4,6-trimethylphenyl)cyclooctane"},
        // A substituted benzyl keeps the locants of its phenyl group; an italic descriptor
        // inside a prefix does not spare it its marks.
        {"Clc1ccc(CC2CCCCCCC2)cc1", "(4-chlorobenzyl)cyclooctane", "((4-chlorophenyl)methyl)cyclooctane"},
        {"CC(C)(C)c1ccc(CC2CCCCCCC2)cc1", "(4-<i>tert</i>-butylbenzyl)cyclooctane",
         "((4-(2-methylpropan-2-yl)phenyl)methyl)cyclooctane"},
    };
    for (const Retained& c : cases)
        EXPECT_EQ(Name(c.smiles), c.systematic) << c.smiles;
    StructureToName_GetConfig()->useTrivialNames = true;
    for (const Retained& c : cases)
        EXPECT_EQ(Name(c.smiles), c.retained) << c.smiles;
    // Without markup the italics go.
    StructureToName_GetConfig()->symbolFontMarkup = false;
    EXPECT_EQ(Name("Cc1ccccc1C"), "o-xylene");
    EXPECT_EQ(Name("CC(C)(C)c1ccc(cc1)C(C)(C)C"), "1,4-di-tert-butylbenzene");
}

TEST_F(SNNameAssemblyTest, NestedEnclosingMarksFollowTheOption)
{
    const char* smiles = "CC(C)(C)c1ccc(CC2CCCCCCC2)cc1";
    EXPECT_EQ(Name(smiles), "((4-(2-methylpropan-2-yl)phenyl)methyl)cyclooctane");
    StructureToName_GetConfig()->nestedEnclosingMarks = true;
    EXPECT_EQ(Name(smiles), "{[4-(2-methylpropan-2-yl)phenyl]methyl}cyclooctane");
    EXPECT_EQ(Name("CCCC(C(C)C)CCCC"), "4-(propan-2-yl)octane");
}

TEST_F(SNNameAssemblyTest, UnsupportedStructuresFailInsteadOfMisnaming)
{
    const char* unsupported[] = {
        "C1#CC=Cc2ccccc2C=C1",  // a fused ring with a triple bond
        "CC.CC",  // several components
        "C=CC[CH2+]",  // a carbon cation beside a multiple bond
    };
    for (const char* smiles : unsupported) {
        const std::string name = Name(smiles);
        EXPECT_EQ(name.rfind("%Failure%", 0), 0u) << smiles << " gave " << name;
    }
}

TEST_F(SNNameAssemblyTest, NamedObjectAnswersAndCaches)
{
    auto mol = Smiles("CCC(C)(C)C");
    SNNamedObject root(*mol, mol.get(), nullptr);
    EXPECT_FALSE(root.IsInitialized());
    // Before a base chain is chosen the empty default one answers.
    EXPECT_EQ(root.GetNumAtoms(), 0);
    EXPECT_FALSE(root.IsMemberAtom(-1));
    EXPECT_EQ(root.GetBaseType(), baseTypeNone);
    EXPECT_EQ(root.GetStructureName(false, nullptr, nullptr, nullptr), "2,2-dimethylbutane");
    EXPECT_EQ(root.GetNumAtoms(), 4);
    EXPECT_EQ(root.GetBaseName("-", "-"), "butane");
    EXPECT_EQ(root.GetForwardLocants(), "2,2-");
    EXPECT_EQ(root.GetForwardMultipliers(), "di");
    EXPECT_EQ(root.GetNamePrefix(), "methyl");
    EXPECT_EQ(root.GetAtomCount(), mol->GetNA());
    // The name is cached: a second call with other arguments returns it unchanged.
    vrSetArray sets(1, 6);
    EXPECT_EQ(root.GetStructureName(true, &sets, nullptr, nullptr), "2,2-dimethylbutane");

    // Destroy with true returns the object to its unnamed state; naming it again agrees.
    root.Destroy(true);
    EXPECT_FALSE(root.IsInitialized());
    EXPECT_EQ(root.GetStructureName(false, nullptr, nullptr, nullptr), "2,2-dimethylbutane");

    SNNamedObject known(std::string("oxidane"));
    EXPECT_TRUE(known.IsInitialized());
    EXPECT_FALSE(known.HasTrivialName());
    EXPECT_EQ(known.GetStructureName(false, nullptr, nullptr, nullptr), "oxidane");
}

TEST_F(SNNameAssemblyTest, AlphabetizationNamesOfSubstituents)
{
    // 5-(2,2-dimethylpropyl)-...: a compound prefix is alphabetized under its complete name.
    auto mol = Smiles("CCCCC(CC(C)(C)C)CCCCC");
    SNNamedObject root(*mol, mol.get(), nullptr);
    EXPECT_EQ(root.GetStructureName(false, nullptr, nullptr, nullptr), "5-(2,2-dimethylpropyl)decane");
    const SNParentHydride& parent = root.GetParentBaseChain();
    ASSERT_EQ(parent.GetSubstituents().size(), 1u);
    const SNParentSubstituent* substituent = parent.GetSubstituents().begin()->second.front();
    EXPECT_EQ(substituent->GetAlphabetizationName(), "dimethylpropyl");
    EXPECT_EQ(substituent->GetStructureName(), "2,2-dimethylpropyl");
}

}  // namespace
