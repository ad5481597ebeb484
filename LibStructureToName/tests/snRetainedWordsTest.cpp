// Retained acid words that state a configuration: fumaric and cinnamic acid are the E acids,
// maleic acid the Z acid. The word carries the descriptor, so the name cites it no more, and
// the group record keeps the stereo elements its retained word states.

#include "snTestKit.h"

#include "sn_fgSyntax.h"
#include "sn_functionalGroups.h"
#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"

#include <string>

namespace {

using snkit::Smiles;

class SNRetainedWordsTest : public snkit::AssembledNames {
protected:
    void SetUp() override
    {
        snkit::AssembledNames::SetUp();
        StructureToName_GetConfig()->useTrivialNames = true;
    }
};

TEST_F(SNRetainedWordsTest, WordsStateTheirDoubleBond)
{
    const snkit::NameCase cases[] = {
        {"O=C(O)/C=C/C(=O)O", "fumaric acid"},
        {"O=C(O)/C=C\\C(=O)O", "maleic acid"},
        {"OC(=O)/C=C/c1ccccc1", "cinnamic acid"},
        // Esters and salts take the word of their acid.
        {"COC(=O)/C=C/C(=O)OC", "dimethyl fumarate"},
        {"[O-]C(=O)/C=C\\C(=O)[O-].[Na+].[Na+]", "disodium maleate"},
        {"CCCCOC(=O)/C=C\\C(=O)OCCCC", "dibutyl maleate"},
        // The aldehyde and nitrile words state it too.
        {"O=C/C=C/c1ccccc1", "cinnamaldehyde"},
        {"N#C/C=C/c1ccccc1", "cinnamonitrile"},
        {"O=C/C=C\\C=O", "malealdehyde"},
        // A component of a compound: its word, sorted without a marker in front.
        {"O=C(O)/C=C\\C(=O)O.CN", "maleic acid compound with methanamine (1:1)"},
        // Drawn without its configuration the acid is not the retained one; the Z cinnamic acid
        // and a substituted fumaric acid have no retained word and cite their descriptor.
        {"O=C(O)C=CC(=O)O", "but-2-enedioic acid"},
        {"OC(=O)/C=C\\c1ccccc1", "(<i>Z</i>)-3-phenylprop-2-enoic acid"},
        {"COC(=O)/C=C(/Cl)C(=O)OC", "dimethyl (<i>E</i>)-2-chlorobut-2-enedioate"},
        {"OC(=O)/C=C/C(=O)OC", "(<i>E</i>)-4-methoxy-4-oxobut-2-enoic acid"},
        // Another stereo element still takes its own descriptor.
        {"C[C@H](N)C(=O)O.O=C(O)/C=C/C(=O)O", "<i>L</i>-alanine compound with fumaric acid (1:1)"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNRetainedWordsTest, GroupRecordKeepsTheStatedBond)
{
    const auto fumaric = Smiles("O=C(O)/C=C/C(=O)O");
    SNNamedObject named(*fumaric, fumaric.get(), nullptr);
    EXPECT_EQ(named.GetStructureName(false, nullptr, nullptr, nullptr), "fumaric acid");
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(named.GetParentBaseChain().GetPrincipalGroup());
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->HasTrivialName());
    ASSERT_EQ(group->GetIgnoredStereoBonds().Count(), 1);
    const vrBond* bond = fumaric->GetBond(group->GetIgnoredStereoBonds().NextMem(-1));
    EXPECT_EQ(fumaric->GetAtom(bond->GetAtom1())->GetElement(), 6);
    EXPECT_EQ(fumaric->GetAtom(bond->GetAtom2())->GetElement(), 6);
    EXPECT_EQ(group->GetIgnoredStereoAtoms().Count(), 0);

    // A retained word that states nothing leaves the sets empty.
    const auto acetic = Smiles("CC(=O)O");
    SNNamedObject plain(*acetic, acetic.get(), nullptr);
    EXPECT_EQ(plain.GetStructureName(false, nullptr, nullptr, nullptr), "acetic acid");
    const auto* acetyl = dynamic_cast<const SNFunctionalGroup*>(plain.GetParentBaseChain().GetPrincipalGroup());
    ASSERT_NE(acetyl, nullptr);
    EXPECT_EQ(acetyl->GetIgnoredStereoBonds().Count(), 0);
}

// An acid class whose group is a replacement analogue with a given infix and first word.
class AnalogueAcidSyntax : public SNFGCarboxylicAcid {
public:
    AnalogueAcidSyntax(std::string infix, std::string first)
        : SNFGCarboxylicAcid(baseTypeCarboxylicAcid, baseTypeCarboxylicEster)
        , m_infix(std::move(infix))
        , m_first(std::move(first))
    {
    }
    bool IsFunctionalAnalog(const vrMolecule&, const SNFunctionalGroupMatches&) const override
    {
        return !m_infix.empty();
    }
    std::string GetAnalogInfix(const SNNamedObject&, const SNFunctionalGroupMatches&) const override { return m_infix; }
    std::string GetSuffixFirstWord(const SNNamedObject&, const SNFunctionalGroupMatches&) const override
    {
        return m_first;
    }

private:
    std::string m_infix, m_first;
};

// The syntax classes asked directly, with the program's name assembly behind them.
class SNRetainedSyntaxTest : public snkit::Engine {
protected:
    void SetUp() override
    {
        snkit::Engine::SetUp();
        StructName::InstallNameAssembler(SNAssembleName);
        StructureToName_GetConfig()->useTrivialNames = true;
    }
};

TEST_F(SNRetainedSyntaxTest, AnalogueInfixStandsBeforeTheFirstWord)
{
    const auto acid = Smiles("CC(=O)O");
    SNNamedObject named(*acid, acid.get(), nullptr);
    named.Initialize();
    ASSERT_NE(named.GetParentBaseChain().GetPrincipalGroup(), nullptr);
    struct Case {
        const char* infix;
        const char* first;
        const char* stem;
        const char* ending;
    };
    const Case cases[] = {
        // No analogue: the class's words alone; benz and naphth take "o" before "ic" and "ate".
        {"", "ic", "acet", "ic acid"},
        {"", "ic", "benz", "oic acid"},
        {"", "ate", "2-naphth", "oate acid"},
        // A consonant infix before a vowel: joined as it is.
        {"imid", "ic", "acet", "imidic acid"},
        {"hydrazon", "ate", "benz", "hydrazonate acid"},
        // Before a consonant (y counts as one here) the infix takes "o"; "yl" then becomes "oyl"
        // but for the stems that keep "yl".
        {"imid", "yl", "benz", "imidoyl acid"},
        {"imid", "yl", "acet", "imidoyl acid"},
        // An infix ending in a vowel takes nothing.
        {"thio", "yl", "benz", "thioyl acid"},
        // A closing parenthesis of the infix moves behind the first word.
        {"(thio)", "ic", "acet", "(thioic) acid"},
    };
    for (const Case& c : cases) {
        const AnalogueAcidSyntax syntax(c.infix, c.first);
        EXPECT_EQ(syntax.GetTrivialNameSuffix(named, c.stem), c.ending) << c.infix << " " << c.first << " " << c.stem;
    }
}

TEST_F(SNRetainedSyntaxTest, LocantsFollowTheParentsAminoAcidName)
{
    const auto* aminoAcid =
        dynamic_cast<const SNFGAminoAcid*>(StructName::Instance()->GetFunctionalGroupImpl(baseTypeAminoAcid));
    ASSERT_NE(aminoAcid, nullptr);
    EXPECT_EQ(aminoAcid->GetBaseType(), baseTypeAminoAcid);

    const auto mol = Smiles("CNC(C)C(=O)O");
    SNNamedObject named(*mol, mol.get(), nullptr);
    named.Initialize();
    SNParentHydride& parent = named.GetParentBaseChain();
    auto* group = const_cast<SNFunctionalGroup*>(dynamic_cast<const SNFunctionalGroup*>(parent.GetPrincipalGroup()));
    ASSERT_NE(group, nullptr);
    const auto* acid = dynamic_cast<const SNFGAcid*>(group->GetSyntax());
    ASSERT_NE(acid, nullptr);
    parent.FindSubstituents();
    std::vector<const SNNamedObjectSubstituent*> located;
    std::vector<SNNamedObjectSubstituent*> mutableLocated;
    for (const auto& [position, list] : parent.GetSubstituents())
        for (const SNParentSubstituent* s : list)
            if (const auto* substituent = dynamic_cast<const SNNamedObjectSubstituent*>(s)) {
                located.push_back(substituent);
                mutableLocated.push_back(const_cast<SNNamedObjectSubstituent*>(substituent));
            }
    ASSERT_EQ(located.size(), 1u);

    // Without an amino-acid name on the parent's group: the acid's answer.
    group->SetAminoAcid(false);
    std::map<int, SNLocant> none, alsoNone;
    EXPECT_EQ(aminoAcid->GetLocant(named, group, located, none, false),
              acid->SNFGAcid::GetLocant(named, group, located, alsoNone, false));
    // With one: the element and the carbon's locant ("<i>C</i><sup>2</sup>" for the carbon of
    // three that carries the prefix).
    group->SetAminoAcid(true);
    std::map<int, SNLocant> fixed, alsoFixed;
    const std::string text = aminoAcid->GetLocant(named, group, located, fixed, false);
    EXPECT_EQ(text, acid->GetAminoAcidLocant(named, group, mutableLocated, alsoFixed, false));
    EXPECT_EQ(text, "<i>C</i><sup>2</sup>");
}

}  // namespace
