// Residues recognised from labels, the atoms that join them and the termini of chains.

#include "AtomTestKit.h"

using namespace testbed;

namespace {

// Supplies the pieces of hidden structures that residue tests look at, so that a label can be
// given a scripted parse. Positions are arbitrary, since recognition here rests on labels, bonds
// and stored connection types.
struct ResidueTest : AtomPageTest {
    // A contracted residue label whose attachment points lead to the given hidden atoms.
    TestContractedLabel& Contracted(ZVAtom* atom, const char* text, std::initializer_list<ZVAtom*> ends)
    {
        TestText& label = Label(atom, text);
        auto parser = std::make_unique<TestContractedLabel>();
        // The reference stays valid after the parser is moved into the label, because only the
        // owning pointer changes hands. It lasts as long as the label keeps this parser.
        TestContractedLabel& contracted = *parser;
        int x = 5000;
        for (ZVAtom* end : ends) {
            ZVAtom* point = AtomAt(x += 100, 5000);
            point->SetType(16, 0);
            Bond(point, end);
            // The points are kept in the order of the given ends. The terminus fixture relies on
            // this when it takes points[0] as the amine end.
            contracted.points.push_back(point);
            contracted.objects.insert(point);
            contracted.objects.insert(end);
        }
        label.parser = std::move(parser);
        return contracted;
    }
    // A hidden carbonyl carbon: unlabelled, two bonds, one a double bond to "O".
    ZVAtom* Carbonyl()
    {
        ZVAtom* carbon = AtomAt(7000, 7000);
        ZVAtom* oxygen = AtomAt(7000, 7600);
        Label(oxygen, "O");
        // Only the double bond is made here. The second bond comes from the attachment point that
        // leads to the carbon, or from the test itself.
        Bond(carbon, oxygen, 2);
        return carbon;
    }
    ZVAtom* Labelled(const char* text)
    {
        ZVAtom* atom = AtomAt(8000, 8000);
        Label(atom, text);
        return atom;
    }
    // A derived parser with the structure, attached to a new labelled atom.
    ZVAtom* Derived(const char* text, ScriptedStructure structure)
    {
        ZVAtom* atom = Labelled(text);
        // The cast holds because the label helper makes a TestText. The scripted parser replaces
        // whatever parser the label had.
        static_cast<TestText*>(atom->GetLabel())->parser = std::make_unique<TestDerivedLabel>(structure, text);
        return atom;
    }
};

TEST_F(ResidueTest, ANicknameIsAPeptideOnlyWithAmineAndCarbonylEnds)
{
    ZVAtom* ala = AtomAt(0, 0);
    Contracted(ala, "Ala", {Labelled("NH"), Carbonyl()});
    // The connection type is still 0, so the peptide is recognised from its two ends and not from
    // a stored type.
    EXPECT_EQ(ala->GetExternalConnectionType(), 0);
    EXPECT_TRUE(ala->IsPeptide());
    EXPECT_TRUE(ala->IsResidue());

    ZVAtom* half = AtomAt(0, 0);
    // A carbonyl end without an amine is not enough, however much the label looks like a nickname.
    Contracted(half, "Boc", {Carbonyl()});
    EXPECT_FALSE(half->IsPeptide());
    EXPECT_FALSE(half->IsResidue());

    ZVAtom* typed = AtomAt(0, 0);
    Label(typed, "Xaa");
    // A stored type of 6 settles the question alone: this label has no contracted structure to
    // examine.
    typed->StoreExternalConnectionType(6);
    EXPECT_TRUE(typed->IsPeptide());
    EXPECT_FALSE(AtomAt(0, 0)->IsResidue());  // no label
}

TEST_F(ResidueTest, DerivedLabelsNeedFourAtomsWithBothEnds)
{
    // N-C-C(=O) with outside bonds at the nitrogen and the carbonyl carbon.
    const ScriptedStructure glycine{{LabelAtomEntry{7}, LabelAtomEntry{6}, LabelAtomEntry{6}, LabelAtomEntry{8}},
                                    {{0, 1, 1}, {1, 2, 1}, {2, 3, 2}, {-1, 0, 1}, {-1, 2, 1}},
                                    0};
    EXPECT_TRUE(Derived("Gly", glycine)->IsPeptide());
    // Dropping the last atom would leave a bond to index 3 with no atom behind it, so the bonds
    // are rewritten as well. Both outside bonds, marked by -1, remain, and the missing fourth atom
    // is what makes the answer no.
    ScriptedStructure three = glycine;
    three.atoms.pop_back();
    three.bonds = {{0, 1, 1}, {1, 2, 2}, {-1, 0, 1}, {-1, 2, 1}};
    EXPECT_FALSE(Derived("Xyz", three)->IsPeptide());
}

TEST_F(ResidueTest, ANucleotideFoundByItsContractedLabelRemembersIt)
{
    ZVAtom* phosphorus = AtomAt(9000, 9000);
    Label(phosphorus, "P");
    ZVAtom* oxo = Labelled("O");
    // The double bond to an oxygen marks the phosphorus as the phosphate end. The "OH" given to
    // the label below is the other end.
    Bond(phosphorus, oxo, 2);
    ZVAtom* nucleotide = AtomAt(0, 0);
    Contracted(nucleotide, "dA", {phosphorus, Labelled("OH")});
    // This call has to come first. Finding the nucleotide through its hidden structure is what
    // stores the connection type 11 read on the next line.
    EXPECT_TRUE(nucleotide->IsNucleotide());
    EXPECT_EQ(nucleotide->GetExternalConnectionType(), 11);
    EXPECT_TRUE(nucleotide->IsResidue());
    EXPECT_FALSE(nucleotide->IsPeptide());
}

TEST_F(ResidueTest, JoiningAtomsOfExpandedResidues)
{
    ZVAtom* carbonyl = Carbonyl();
    EXPECT_FALSE(carbonyl->IsCarbonyl());  // a joining atom has two bonds at least
    Bond(carbonyl, AtomAt(7600, 7000));
    EXPECT_TRUE(carbonyl->IsCarbonyl());
    // The bonds are unchanged, so the label alone rules the atom out: it is no longer an
    // unlabelled carbon.
    Label(carbonyl, "N");
    EXPECT_FALSE(carbonyl->IsCarbonyl());
    ZVAtom* phosphorus = Labelled("P");
    // The neighbour's label "OH" serves as the oxygen, and this one double bond is enough for the
    // phosphorus.
    Bond(phosphorus, Labelled("OH"), 2);
    EXPECT_TRUE(phosphorus->IsPhosphate());
}

// Adds one residue with a known amine end for termini to be attached to. The atoms are made by
// member initialisers, in the order declared, so both exist when SetUp builds the residue around
// them.
struct TerminusTest : ResidueTest {
    ZVAtom* residue = AtomAt(0, 0);
    ZVAtom* amine = Labelled("NH");
    void SetUp() override
    {
        // The amine is listed first so that points[0] leads to it.
        Contracted(residue, "Ala", {amine, Carbonyl()});
        services.labels->scripts["H"] = ScriptedStructure{{LabelAtomEntry{1}}, {}, 1};
    }
    // A terminus labelled with the text, bonded to the residue at its amine.
    ZVAtom* Terminus(const char* text, std::int8_t order = 1)
    {
        ZVAtom* end = AtomAt(-600, 0);
        TestText& label = Label(end, text);
        ZVBond* bond = Bond(end, residue, order);
        // Bonding asks for a new parse; this is the one the label parser would give.
        label.parser = std::make_unique<TestDerivedLabel>(ScriptedStructure{{LabelAtomEntry{1}}, {}, 1}, text);
        // The map ties the new outer bond to the residue's first attachment point. Without the
        // entry nothing would say which hidden atom the terminus is joined to. Each further
        // terminus adds an entry for the same point.
        static_cast<TestContractedLabel*>(residue->GetLabel()->GetParser())
            ->map.emplace_back(static_cast<TestContractedLabel*>(residue->GetLabel()->GetParser())->points[0], bond);
        return end;
    }
};

TEST_F(TerminusTest, AHydrogenAtTheAmineEndIsATerminusAndCanBeHidden)
{
    ZVAtom* end = Terminus("H");
    EXPECT_TRUE(end->IsTerminus());
    EXPECT_EQ(residue->GetAdjacentTerminus(), end);
    EXPECT_TRUE(end->WillDraw());
    // The document setting hides the terminus altogether. It is neither drawn nor hit, and even
    // its own position does not count as near.
    page.GetDocument()->Settings()[kZVXProp_ShowSequenceTermini] = ZVVariant(false);
    EXPECT_FALSE(end->WillDraw());
    EXPECT_FALSE(end->IsHitByTool(static_cast<ToolID>(6), {}, false, false));
    EXPECT_FALSE(end->Near(end->GetPos()));
}

TEST_F(TerminusTest, BondCountAndOrderDecide)
{
    ZVAtom* twice = Terminus("H");
    // The second bond is added after the label got its parse, so the parse and the first bond are
    // those of a valid terminus and the bond count is what differs.
    Bond(twice, AtomAt(-1200, 0));
    EXPECT_FALSE(twice->IsTerminus());

    ZVAtom* doubled = Terminus("H", 2);
    EXPECT_FALSE(doubled->IsTerminus());
    // A stored type of 9 outweighs the double bond that ruled the atom out a moment ago.
    doubled->StoreExternalConnectionType(9);
    EXPECT_TRUE(doubled->IsTerminus());
    EXPECT_TRUE(Terminus("5'")->IsTerminus());
}

TEST_F(TerminusTest, TheTerminiSettingRewritesTheTextAndKeepsTheParse)
{
    ZVAtom* end = Terminus("H");
    end->SetDrawSetting(kZVXProp_AminoAcidTermini, ZVVariant(2));
    // The address is kept to show that only the text is rewritten. A new parse of "NH2" would
    // describe other atoms than the hydrogen this terminus stands for.
    const LabelParser* parser = end->GetLabel()->GetParser();
    end->AdjustSequenceTerminiDisplay();
    EXPECT_EQ(end->GetLabel()->GetText(), "NH2");
    EXPECT_EQ(end->GetLabel()->GetParser(), parser);
    // The type 9 is stored along with the new text, so the atom is still marked as a terminus when
    // it no longer reads "H". Setting 1 can then bring the short text back.
    EXPECT_EQ(end->GetExternalConnectionType(), 9);
    end->SetDrawSetting(kZVXProp_AminoAcidTermini, ZVVariant(1));
    end->AdjustSequenceTerminiDisplay();
    EXPECT_EQ(end->GetLabel()->GetText(), "H");

    ZVAtom* carboxyl = AtomAt(-600, 600);
    TestText& label = Label(carboxyl, "OH");
    Bond(carboxyl, residue);
    label.parser = std::make_unique<TestDerivedLabel>(ScriptedStructure{{LabelAtomEntry{8}}, {}, 1}, "OH");
    // This bond has no entry in the residue's map, so the atom is marked as a terminus by hand.
    // Its "OH" then becomes the long form of the acid end.
    carboxyl->StoreExternalConnectionType(9);
    carboxyl->SetDrawSetting(kZVXProp_AminoAcidTermini, ZVVariant(2));
    carboxyl->AdjustSequenceTerminiDisplay();
    EXPECT_EQ(label.text, "COOH");
}

TEST_F(TerminusTest, AnExpandedResidueShowsTheTerminusInItsOwnTextAndTakesTheAtomsSettings)
{
    ZVAtom* end = Terminus("H");
    TestText display(&page);
    display.text = "H";
    TestChemicalProperty expanded;
    expanded.name = "Residue";
    expanded.basis = {end};
    expanded.display = &display;
    // The page gets a bare pointer to a local object, which must be taken out again before the
    // test returns.
    page.ChemicalProperties().push_back(&expanded);
    end->SetDrawSetting(kZVXProp_AminoAcidTermini, ZVVariant(2));
    end->AdjustSequenceTerminiDisplay();
    // The same rule turns "H" into "NH2", but in the property's display text, while the atom's own
    // label keeps "H".
    EXPECT_EQ(display.text, "NH2");
    EXPECT_EQ(end->GetLabel()->GetText(), "H");
    EXPECT_EQ(expanded.settings, end->GetOwnDrawSettings());
    EXPECT_EQ(expanded.settings.count(kZVXProp_AminoAcidTermini), 1u);
    page.ChemicalProperties().pop_back();
}

TEST_F(TerminusTest, SequenceBondsAndSettingsOfResidues)
{
    ZVAtom* other = AtomAt(600, 0);
    Label(other, "Gly");
    // The stored type makes this label a peptide without a hidden structure, so the bond joins two
    // residues.
    other->StoreExternalConnectionType(6);
    ZVBond* link = Bond(residue, other);
    EXPECT_TRUE(link->IsSequenceBond());
    EXPECT_TRUE(link->WillDraw());
    link->SetDrawSetting(kZVXProp_ShowSequenceBonds, ZVVariant(false));
    EXPECT_FALSE(link->WillDraw());
    EXPECT_TRUE(residue->ValidSetting(kZVXProp_ShowResidueID));
    // A residue accepts the residue id setting but not the one for atom stereo.
    EXPECT_FALSE(residue->ValidSetting(kZVXProp_ShowAtomStereo));
    residue->SetResidueID("A12");
    // The id is kept as an annotation under the name "Residue", so it can be read either way.
    EXPECT_EQ(residue->GetAnnotation("Residue"), "A12");
    EXPECT_TRUE(residue->HasResidueID());
}

}  // namespace
