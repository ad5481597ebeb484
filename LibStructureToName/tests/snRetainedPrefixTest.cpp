// A retained parent that covers its parent hydride and principal group but not the parent's
// substituents: the group record asks the substituted form for its word, and the full name cites
// the substituents as prefixes in front of it ("4-hydroxybenzaldehyde oxime"). Chains and other
// rings keep their systematic names when substituted (2-chloroethanoic acid).

#include "snTestKit.h"

#include "sn_fgSyntax.h"
#include "sn_functionalGroups.h"
#include "sn_namedObject.h"
#include "sn_parentHydride.h"

#include <string>

namespace {

using snkit::Smiles;

class SNRetainedPrefixTest : public snkit::Engine {
protected:
    void SetUp() override
    {
        snkit::Engine::SetUp();
        StructName::InstallNameAssembler(SNAssembleName);
        StructureToName_GetConfig()->useTrivialNames = true;
    }

    static SNFunctionalGroup* Group(SNNamedObject& named)
    {
        named.Initialize();
        return const_cast<SNFunctionalGroup*>(
            dynamic_cast<const SNFunctionalGroup*>(named.GetParentBaseChain().GetPrincipalGroup()));
    }

    // The group-level word of the named object's own group, on the plain or substituted form.
    static std::string Word(const char* smiles, bool substituted)
    {
        auto mol = Smiles(smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        const SNFunctionalGroup* group = Group(named);
        const auto* acid = group ? dynamic_cast<const SNFGAcid*>(group->GetSyntax()) : nullptr;
        if (!acid)
            return "?";
        bool nameBaseChain = true, aminoAcid = false;
        vrSet atoms, bonds;
        return acid->GetTrivialName(named, group->GetFunctionalMatches(), nameBaseChain, atoms, bonds, substituted,
                                    aminoAcid, nullptr, nullptr);
    }
};

TEST_F(SNRetainedPrefixTest, SubstitutedFormWordOnlyWhereTheParentIsCoveredWhole)
{
    const struct {
        const char* smiles;
        const char* plain;
        const char* substituted;
    } cases[] = {
        // Benzene's one acid group: the skeleton is the ring and the group, the rest prefixes.
        {"OC1=CC=C(C=O)C=C1", "", "benzaldehyde"},
        {"OC(=O)C1=CC=C(C=C1)[N+]([O-])=O", "", "benzoic acid"},
        {"ClC1=CC=C(C=C1)C#N", "", "benzonitrile"},
        // Covered whole, the word is the same on either form.
        {"OC(=O)C1=CC=CC=C1", "benzoic acid", "benzoic acid"},
        // Chains, other rings and two groups keep their systematic names when substituted.
        {"ClCC(=O)O", "", ""},
        {"OC(=O)C1=CN=C(Cl)C=C1", "", ""},
        {"OC(=O)C1=CC=CC(O)=C1C(O)=O", "", ""},
        // A retained skeleton smaller than the parent hydride (one ring of a biphenyl) is no parent.
        {"OC(=O)C1=CC=C(C=C1)C1=CC=CC=C1", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Word(c.smiles, false), c.plain) << c.smiles;
        EXPECT_EQ(Word(c.smiles, true), c.substituted) << c.smiles;
    }
}

TEST_F(SNRetainedPrefixTest, RecordWordLeavesTheParentsSubstituents)
{
    const struct {
        const char* smiles;
        const char* word;
        bool leavesPrefixes;
    } cases[] = {
        {"OC1=CC=C(C=O)C=C1", "benzaldehyde", true},
        {"OC(=O)C1=CC=C(C=C1)[N+]([O-])=O", "benzoic acid", true},
        {"ClC1=CC=C(C=C1)C#N", "benzonitrile", true},
        {"OC(=O)C1=CC=CC=C1", "benzoic acid", false},
    };
    for (const auto& c : cases) {
        auto mol = Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        SNFunctionalGroup* group = Group(named);
        ASSERT_NE(group, nullptr) << c.smiles;
        EXPECT_EQ(group->GetName(named, nullptr), c.word) << c.smiles;
        EXPECT_TRUE(group->HasTrivialName()) << c.smiles;
        EXPECT_FALSE(group->NameBaseChain()) << c.smiles;
        EXPECT_EQ(group->RetainedWordLeavesPrefixes(), c.leavesPrefixes) << c.smiles;
    }
    // Where no retained parent may leave substituents the group keeps its systematic word.
    auto chloro = Smiles("ClCC(=O)O");
    SNNamedObject named(*chloro, chloro.get(), nullptr);
    SNFunctionalGroup* group = Group(named);
    ASSERT_NE(group, nullptr);
    group->GetName(named, nullptr);
    EXPECT_FALSE(group->HasTrivialName());
    EXPECT_FALSE(group->RetainedWordLeavesPrefixes());
}

TEST_F(SNRetainedPrefixTest, FullNameCitesPrefixesOnTheRetainedParent)
{
    const snkit::NameCase cases[] = {
        {"ON=CC1=CC=C(O)C=C1", "4-hydroxybenzaldehyde oxime"},
        {"OC(=O)C1=CC=C(O)C=C1", "4-hydroxybenzoic acid"},
        {"COC(=O)C1=CC=C(C=C1)[N+]([O-])=O", "methyl 4-nitrobenzoate"},
        {"ClC1=CC=C(C=C1)C#N", "4-chlorobenzonitrile"},
        {"CC1=CC=C(C=C1)C(Cl)=O", "4-methylbenzoyl chloride"},
        {"C[C@H](O)C1=CC=C(C=C1)C(O)=O", "(<i>S</i>)-4-(1-hydroxyethyl)benzoic acid"},
        {"OC(=O)C1=CC=CC=C1", "benzoic acid"},
        {"ClCC(=O)O", "2-chloroethanoic acid"},
        {"OC(=O)C1=CN=C(Cl)C=C1", "6-chloropyridine-3-carboxylic acid"},
        {"OC(=O)C1=CC=C(C=C1)C1=CC=CC=C1", "[1,1'-biphenyl]-4-carboxylic acid"},
        {"OC(=O)C1=CC=CC(O)=C1C(O)=O", "3-hydroxybenzene-1,2-dicarboxylic acid"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StructureToName_GetName(*Smiles(c.smiles)), c.name) << c.smiles;
    // The retained word is the base name, and the named object's own prefix cites the rest.
    auto hydroxy = Smiles("OC(=O)C1=CC=C(O)C=C1");
    SNNamedObject named(*hydroxy, hydroxy.get(), nullptr);
    EXPECT_EQ(named.GetStructureName(false, nullptr, nullptr, nullptr), "4-hydroxybenzoic acid");
    EXPECT_EQ(named.GetForwardLocants() + named.GetNamePrefix(), "4-hydroxy");
    const SNFunctionalGroup* group = Group(named);
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->HasTrivialName());
    EXPECT_TRUE(group->RetainedWordLeavesPrefixes());
}

}  // namespace
