// Amino acids as parents: which acids are filed as amino acids, the syntax class they are named
// by, and the names that class gives.

#include "snTestKit.h"

#include "sn_fgSyntax.h"
#include "sn_functionalGroups.h"
#include "sn_namedObject.h"

#include <string>

namespace {

using snkit::Smiles;

class SNAminoAcidClassTest : public snkit::AssembledNames {
protected:
    // The base type of the syntax class that names the principal group of the whole molecule.
    static int PrincipalClass(const std::string& smiles)
    {
        auto mol = Smiles(smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        named.Initialize();
        const auto* group = dynamic_cast<const SNFunctionalGroup*>(named.GetParentBaseChain().GetPrincipalGroup());
        return group ? static_cast<int>(group->GetSyntax()->GetBaseType()) : -1;
    }
};

TEST_F(SNAminoAcidClassTest, AcidsBesideAnAlphaNitrogenAreNamedByTheAminoAcidClass)
{
    struct Case {
        const char* smiles;
        int kind;
    };
    const Case cases[] = {
        {"NCC(=O)O", baseTypeAminoAcid},  // glycine: an acyclic nitrogen two bonds from the acid carbon
        {"CC(N)C(=O)O", baseTypeAminoAcid},
        {"CNC(C)C(=O)O", baseTypeAminoAcid},  // the nitrogen carries a substituent
        {"OC(=O)CC(N)C(=O)O", baseTypeAminoAcid},  // both acids of aspartic acid
        {"OC1CNC(C1)C(=O)O", baseTypeAminoAcid},  // a ring nitrogen in a lone saturated pyrrolidine
        {"OC(=O)C1CCCN1", baseTypeAminoAcid},
        {"NCCC(=O)O", baseTypeCarboxylicAcid},  // a beta nitrogen is not the amino acid's
        {"OC(=O)C1=CC=CN1O", baseTypeCarboxylicAcid},  // an unsaturated ring nitrogen
        {"OC(=O)C1CCCCN1O", baseTypeCarboxylicAcid},  // a six-membered ring nitrogen
        {"CC(O)C(=O)O", baseTypeCarboxylicAcid},  // no nitrogen at all
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrincipalClass(c.smiles), c.kind) << c.smiles;
}

TEST_F(SNAminoAcidClassTest, WithoutGlobalTrivialNamesTheAcidsStayAcids)
{
    StructureToName_GetConfig()->useGlobalTrivialNames = false;
    EXPECT_EQ(PrincipalClass("CC(N)C(=O)O"), baseTypeCarboxylicAcid);
    StructureToName_GetConfig()->useGlobalTrivialNames = true;
}

TEST_F(SNAminoAcidClassTest, TheAminoAcidClassNamesTheRetainedParents)
{
    const snkit::NameCase cases[] = {
        {"NCC(=O)O", "glycine"},
        {"CC(N)C(=O)O", "<i>DL</i>-alanine"},
        {"OC(=O)CC(N)C(=O)O", "<i>DL</i>-aspartic acid"},
        {"OC(=O)CCC(N)C(=O)O", "<i>DL</i>-glutamic acid"},
        // A substituent on the amino nitrogen is cited on the retained parent with its locant.
        {"CC(=O)NCC(=O)O", "<i>N</i>-acetylglycine"},
        {"C[C@H](NC)C(=O)O", "<i>N</i>-methyl-<i>L</i>-alanine"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace

namespace {

TEST_F(SNAminoAcidClassTest, TheGroupTakesTheAminoAcidWordAndTheAcidGroupsItCovers)
{
    // The amino nitrogen lies outside the parent chain and its acid groups: the word covers it.
    struct Case {
        const char* smiles;
        const char* word;
        int nitrogen;
    };
    const Case cases[] = {
        {"NCC(=O)O", "glycine", 0},
        {"CC(N)C(=O)O", "alanine", 2},
        {"OC(=O)CCC(N)C(=O)O", "glutamic acid", 6},
    };
    for (const Case& c : cases) {
        auto mol = Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        named.Initialize();
        auto* group = dynamic_cast<SNFunctionalGroup*>(
            const_cast<SNPrincipalGroup*>(named.GetParentBaseChain().GetPrincipalGroup()));
        ASSERT_NE(group, nullptr) << c.smiles;
        vrSet outside;
        EXPECT_EQ(group->GetTrivialName(named, false, &outside), c.word) << c.smiles;
        EXPECT_TRUE(group->IsAminoAcid(named)) << c.smiles;
        EXPECT_EQ(outside, snkit::Set({c.nitrogen})) << c.smiles;
        EXPECT_TRUE(group->HasTrivialName()) << c.smiles;
    }
}

}  // namespace
