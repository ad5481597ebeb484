// Label hydrogens kept in step with the drawn valence, hidden on request, and the automatic
// carbon labels; the settings an atom takes.

#include "AtomTestKit.h"
#include "ZVObjectTag.h"
#include "ZVXDrawingSettings.h"

using namespace testbed;

namespace {

struct LabelHydrogensTest : AtomPageTest {
    // The label parses cleanly; its atom at the character has the hydrogens and needs needed
    // (a negative character: every valence is right).
    void Needs(const std::string& text, int at, int element, int hydrogens, int needed)
    {
        ScriptedStructure s;
        s.atoms = {LabelAtomEntry{element, 0, 0, 0, hydrogens}};
        s.classification = 1;
        s.invalidAt = at;
        s.invalidElement = element;
        s.invalidHydrogens = hydrogens;
        s.needed = needed;
        services.labels->scripts[text] = s;
    }
    void Fine(const std::string& text, int element = 6, int hydrogens = 0) { Needs(text, -1, element, hydrogens, 0); }
    // A labelled atom with one bond (an isolated atom would first drop its hydrogens).
    ZVAtom* Labelled(const std::string& text, double x = 0)
    {
        ZVAtom* atom = AtomAt(x, 0);
        Label(atom, text);
        atom->StoreAtomType(kAtomLabelLeft);
        Bond(atom, AtomAt(x, 600));
        return atom;
    }
    static TestText& TextOf(ZVAtom* atom) { return *static_cast<TestText*>(atom->GetLabel()); }
};

TEST_F(LabelHydrogensTest, HydrogenCountsAreRewrittenInPlace)
{
    struct Case {
        const char* label;
        int element;
        int hydrogens;
        int needed;
        const char* result;
        std::array<int, 3> replaced;  // offset, removed, inserted
    };
    const Case cases[] = {
        {"CH3", 6, 3, 2, "CH2", {2, 1, 1}},  // the shared H stays
        {"CH", 6, 1, 2, "CH2", {2, 0, 1}},  {"C", 6, 0, 2, "CH2", {1, 0, 2}},
        {"NH2", 7, 2, 1, "NH", {2, 1, 0}},  {"HgH", 80, 1, 2, "HgH2", {3, 0, 1}},  // the symbol's own H is skipped
    };
    for (const Case& c : cases) {
        Needs(c.label, 0, c.element, c.hydrogens, c.needed);
        Fine(c.result, c.element, c.needed);
        ZVAtom* atom = Labelled(c.label);
        EXPECT_FALSE(atom->AdjustHydrogensInLabel(nullptr, 0, nullptr)) << c.label;
        EXPECT_EQ(TextOf(atom).text, c.result) << c.label;
        ASSERT_EQ(TextOf(atom).lengthAdjustments.size(), 1u) << c.label;
        EXPECT_EQ(TextOf(atom).lengthAdjustments[0], c.replaced) << c.label;
    }
}

TEST_F(LabelHydrogensTest, SeveralValencesTakeTwoFewerButNotTwiceRunning)
{
    // Sulfur (three valences here) needing four: SH2 first, then SH4, which is right.
    Needs("S", 0, 16, 0, 4);
    Needs("SH2", 0, 16, 2, 4);
    Fine("SH4", 16, 4);
    ZVAtom* atom = Labelled("S");
    EXPECT_FALSE(atom->AdjustHydrogensInLabel(nullptr, 0, nullptr));
    EXPECT_EQ(TextOf(atom).text, "SH4");
    EXPECT_EQ(TextOf(atom).lengthAdjustments.size(), 2u);
}

TEST_F(LabelHydrogensTest, UnusableLabelsAndMissingTextsAreLeftAlone)
{
    // A forced count on a hydrogen label.
    Needs("H", 0, 1, 1, 0);
    ZVAtom* hydrogen = Labelled("H");
    EXPECT_FALSE(hydrogen->AdjustHydrogensInLabel(nullptr, 2, nullptr));
    EXPECT_EQ(TextOf(hydrogen).text, "H");

    // A forced count elsewhere is written and reported.
    Needs("OH", 0, 8, 1, 1);
    ZVAtom* water = Labelled("OH");
    EXPECT_TRUE(water->AdjustHydrogensInLabel(nullptr, 2, nullptr));
    EXPECT_EQ(TextOf(water).text, "OH2");

    // A label that does not parse cleanly.
    Needs("C(", 0, 6, 0, 4);
    services.labels->scripts["C("].result = 0;
    ZVAtom* broken = Labelled("C(");
    EXPECT_TRUE(broken->AdjustHydrogensInLabel(nullptr, 0, nullptr));
    EXPECT_EQ(TextOf(broken).text, "C(");

    // Abnormal valence allowed, with the label already parsed.
    ZVAtom* abnormal = Labelled("CH3");
    Needs("CH3", 0, 6, 3, 2);
    TextOf(abnormal).parser = std::make_unique<TestDerivedLabel>(services.labels->scripts["CH3"], std::string("CH3"));
    abnormal->QueryFieldsForEdit().abnormalValence = 1;
    EXPECT_TRUE(abnormal->AdjustHydrogensInLabel(nullptr, 0, nullptr));
    EXPECT_EQ(TextOf(abnormal).text, "CH3");

    // The hydrogen text is not where the valence error lies.
    Needs("OMe", 2, 6, 3, 2);
    ZVAtom* methoxy = Labelled("OMe");
    EXPECT_FALSE(methoxy->AdjustHydrogensInLabel(nullptr, 0, nullptr));
    EXPECT_EQ(TextOf(methoxy).text, "OMe");
}

TEST_F(LabelHydrogensTest, AnAttachmentIndexMovesInsteadOfTheLabel)
{
    // The carbon at 2 of "CCCH" goes from H to H2 at character 3.
    Needs("CCCH", 2, 6, 1, 2);
    struct Case {
        std::int8_t index;
        std::int8_t moved;
    };
    for (const Case c : {Case{5, 6}, Case{3, 4}, Case{1, 1}, Case{-1, -1}}) {
        ZVAtom* atom = Labelled("CCCH");
        std::int8_t index = c.index;
        EXPECT_FALSE(atom->AdjustHydrogensInLabel(&index, 0, nullptr));
        EXPECT_EQ(index, c.moved) << int(c.index);
        EXPECT_EQ(TextOf(atom).text, "CCCH");
    }
    // An index that would become 0 becomes -1.
    Needs("H2O", 0, 8, 2, 1);
    ZVAtom* water = Labelled("H2O");
    std::int8_t index = 1;
    water->AdjustHydrogensInLabel(&index, 0, nullptr);
    EXPECT_EQ(index, -1);
}

TEST_F(LabelHydrogensTest, BondOrderChangesAdjustUnlessTheTypeIsAQuery)
{
    Needs("CH3", 0, 6, 3, 2);
    Fine("CH2", 6, 2);
    ZVAtom* methyl = Labelled("CH3");
    ZVBond* bond = Bond(methyl, AtomAt(600, 0));
    bond->SetTypeAndOrder(14, 1, true);
    EXPECT_EQ(TextOf(methyl).text, "CH3");
    bond->SetTypeAndOrder(1, 2, true);
    EXPECT_EQ(TextOf(methyl).text, "CH2");
}

TEST_F(LabelHydrogensTest, SettingsAnAtomDoesNotTakeAreIgnored)
{
    ZVAtom* atom = Labelled("N");
    atom->SetDrawSetting(kZVXProp_BondLength, ZVVariant(900.0));
    atom->SetDrawSetting(kZVXProp_ShowResidueID, ZVVariant(true));
    EXPECT_TRUE(atom->GetOwnDrawSettings().empty());
    EXPECT_TRUE(atom->GetLabel()->GetOwnDrawSettings().empty());

    ZVAtom* residue = Labelled("Ala", 600);
    residue->StoreExternalConnectionType(kConnectionPeptide);
    ASSERT_TRUE(residue->IsResidue());
    residue->SetDrawSetting(kZVXProp_ShowAtomQuery, ZVVariant(false));
    EXPECT_TRUE(residue->GetOwnDrawSettings().empty());

    // The descriptor switch queues an unperceived atom even when nothing changes.
    page.ChangedChemistry().clear();
    atom->SetDrawSetting(kZVXProp_ShowAtomStereo, ZVVariant(false));
    EXPECT_EQ(page.ChangedChemistry().count(atom), 1u);
}

TEST_F(LabelHydrogensTest, TerminalCarbonLabelsComeAndGo)
{
    Needs("C", 0, 6, 0, 4);
    Fine("CH4", 6, 4);
    ZVAtom* lone = AtomAt(0, 0);
    lone->SetDrawSetting(kZVXProp_ShowTerminalCarbonLabels, ZVVariant(true));
    ASSERT_TRUE(lone->IsLabeled());
    EXPECT_EQ(lone->GetLabel()->GetText(), "CH4");

    Fine("C");
    ZVAtom* end = Labelled("C", 1200);
    ZVAtom* isolated = AtomAt(2400, 0);
    Label(isolated, "C");
    isolated->StoreAtomType(kAtomLabelLeft);
    end->SetDrawSetting(kZVXProp_ShowTerminalCarbonLabels, ZVVariant(false));
    isolated->SetDrawSetting(kZVXProp_ShowTerminalCarbonLabels, ZVVariant(false));
    EXPECT_FALSE(end->IsLabeled());
    EXPECT_TRUE(isolated->IsLabeled());
}

TEST_F(LabelHydrogensTest, HidingHydrogensDropsTheFirstHydrogenSymbol)
{
    for (const auto& [text, element, shortened] :
         {std::tuple{"CH3", 6, "C"}, std::tuple{"HgH2", 80, "Hg"}, std::tuple{"NH2", 7, "N"}}) {
        Fine(text, element, 2);
        ZVAtom* atom = Labelled(text);
        TextOf(atom).parser = std::make_unique<TestDerivedLabel>(services.labels->scripts[text], std::string(text));
        atom->SetDrawSetting(kZVXProp_HideImplicitHydrogens, ZVVariant(true));
        EXPECT_EQ(TextOf(atom).text, shortened) << text;
    }
}

}  // namespace
