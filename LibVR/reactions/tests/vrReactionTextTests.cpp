/*
 * Checks the text that a reaction writes about itself: reaction SMILES, the schematic line,
 * formula lines and the debug dump, plus the arrow strings. Apart from an empty reaction and the
 * bare step of the arrow test, the cases build raw reactions from line notations and index lists
 * and compare the text character by character, spaces included. The fixture installs the core
 * services once before its tests run. A test that swaps the SMILES writer does so through a scoped
 * object, because the slot outlives the test.
 */
#include "vrReaction.h"

#include "vrFormula.h"
#include "vrServices.h"
#include "vrSmilesTestMolecule.h"
#include "vrStartup.h"
#include "vrTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Components by line notation, units by component numbers, steps by unit numbers (-1: none).
struct ReactionTextScheme {
    // Cases fill this by position, so the field order is part of their notation: {0, 2, 1} means
    // reactants unit 0, products unit 2 and unit 1 above the arrow.
    struct Step {
        int reactants = -1;
        int products = -1;
        int above = -1;
        bool equilibrium = false;
        bool noGo = false;
    };
    ReactionTextScheme(const std::vector<std::string>& mols, const std::vector<std::vector<int>>& unitList,
                       const std::vector<Step>& stepList)
    {
        // Components go in before units, and units before steps, because each later stage looks up
        // the earlier one by index.
        for (const std::string& m : mols)
            rxn.AddComponentRaw(MolFromLine(m).release());
        for (const auto& members : unitList) {
            vrReactionUnit* unit = rxn.AddUnitRaw();
            for (int c : members)
                unit->AddMolecule(rxn.GetComponent(c));
        }
        // A negative number becomes a null unit, and the setters below are still called with it.
        const auto unit = [&](int i) { return i < 0 ? nullptr : rxn.GetUnit(i); };
        for (const Step& s : stepList) {
            vrReactionStep* step = rxn.AddStepRaw();
            step->SetReactants(unit(s.reactants), false);
            step->SetProducts(unit(s.products), false);
            step->SetMoleculesAboveArrow(unit(s.above), false);
            step->SetEquilibrium(s.equilibrium);
            step->SetNoGo(s.noGo);
        }
    }
    // Atom numbers count from 0 in line order: in CCO, atom 2 is the oxygen.
    vrComponentAtom At(int component, int atom) const { return {rxn.GetComponent(component), atom}; }

    vrReaction rxn;
};

class ReactionText : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vrInstallCoreServices(); }
};

// Puts a writer in the mapped SMILES slot for its life.
class SmilesWriter {
public:
    explicit SmilesWriter(vrServices::MappedSmilesSlot::Factory writer)
        : m_previous(vrServices::MappedSmiles().Install(std::move(writer)))
    {
    }
    // Runs also when a failed ASSERT leaves the test early, so a throwing writer does not stay
    // installed for later tests.
    ~SmilesWriter() { vrServices::MappedSmiles().Install(std::move(m_previous)); }

private:
    vrServices::MappedSmilesSlot::Factory m_previous;
};

}  // namespace

TEST_F(ReactionText, SmilesJoinsTheFirstStepsUnitsWithMapNumbers)
{
    EXPECT_EQ(">>", vrReaction().GetSMILES(0, nullptr));

    // a + b, d above the arrow, product c; a fifth component in no unit.
    ReactionTextScheme s({"CC", "O", "CCO", "N", "C"}, {{0, 1}, {3}, {2}}, {{0, 2, 1}});
    // The loose component 4 is still written, joined by a dot after the products.
    EXPECT_EQ("CC.O>N>CCO.C", s.rxn.GetSMILES(0, nullptr));

    // Numbers follow the map's order: reactant atom 0 with product atom 2 first.
    s.rxn.AddAtomMapping(s.At(0, 0), s.At(2, 2));
    s.rxn.AddAtomMapping(s.At(0, 1), s.At(2, 1));
    // Atom 0 of CC and the oxygen share number 1, the two atoms numbered 1 share number 2, and the
    // unmapped atom 0 of CCO stays without brackets.
    EXPECT_EQ("[CH3:1][CH3:2].O>N>C[CH2:2][OH:1].C", s.rxn.GetSMILES(0, nullptr));
}

TEST_F(ReactionText, AWritersFailureGoesToTheSinkAsText)
{
    ReactionTextScheme s({"CC", "CC"}, {{0}, {1}}, {{0, 1}});
    {
        SmilesWriter writer([](const vrMolecule&, const std::vector<int>&, unsigned) -> std::string {
            throw std::runtime_error("bad %s %n");
        });
        vrErr* errors = nullptr;
        EXPECT_EQ("", s.rxn.GetSMILES(0, &errors));
        ASSERT_NE(nullptr, errors);
        // The percent signs must arrive unchanged, which they would not if the message were used
        // as a printf format.
        EXPECT_EQ("bad %s %n", errors->GetText());
        delete errors;
    }
    // A thrown int carries no message, unlike a std::exception, so the generic text is expected.
    SmilesWriter writer([](const vrMolecule&, const std::vector<int>&, unsigned) -> std::string { throw 7; });
    vrErr* errors = nullptr;
    EXPECT_EQ("", s.rxn.GetSMILES(0, &errors));
    ASSERT_NE(nullptr, errors);
    EXPECT_EQ("Unknown smiles error", errors->GetText());
    delete errors;
}

TEST_F(ReactionText, Schematics)
{
    struct ReactionTextCase {
        ReactionTextScheme scheme;
        bool numbered;
        std::string text;
    };
    // In the numbered case the steps are 0 to 2 with 1 above the arrow, then 2 to 3, so component
    // 2 is both a product and a reactant and gets its own role mark. The branched case uses unit 0
    // as reactants twice, the cyclic one returns to unit 0, and in the corrupt one component 0
    // sits in both units of the step.
    const ReactionTextCase cases[] = {
        {ReactionTextScheme({"C", "C", "C", "C"}, {{0, 1}, {2}, {3}}, {{0, 1}, {1, 2}}), false, "A + B -> C -> D"},
        {ReactionTextScheme({"C", "C", "C", "C"}, {{0}, {1}, {2, 3}}, {{0, 1}, {1, 2}}), false, "A -> B -> C+ D"},
        {ReactionTextScheme({"C", "C", "C", "C"}, {{0}, {1}, {2}, {3}}, {{0, 2, 1}, {2, 3}}), true,
         "0[R] + 1[R(a)] -> 2[rp] -> 3[P]"},
        {ReactionTextScheme({"C", "C", "C"}, {{0}, {1}, {2}}, {{0, 1}, {0, 2}}), false, "Branched Reaction"},
        {ReactionTextScheme({"C", "C"}, {{0}, {1}}, {{0, 1}, {1, 0}}), false, "Cyclic Reaction"},
        {ReactionTextScheme({"C", "C"}, {{0}, {0, 1}}, {{0, 1}}), false,
         "Corrupt Reaction (same component as a reactant and a product of a single step)"},
    };
    for (const ReactionTextCase& c : cases)
        EXPECT_EQ(c.text, c.scheme.rxn.Schematic(c.numbered));
}

TEST(ReactionArrows, ArrowTexts)
{
    vrReactionStep step;
    EXPECT_EQ("-> ", GetArrowString(nullptr, false));
    EXPECT_EQ("\xC2\xAE ", GetArrowString(&step, true));
    step.SetNoGo(true);
    // The true flag changes the arrow of a plain step only; a no-go step gives the same ASCII form
    // with it.
    EXPECT_EQ("-X-> ", GetArrowString(&step, true));
    step.SetEquilibrium(true);
    EXPECT_EQ("<=X=> ", GetArrowString(&step, false));
    step.SetNoGo(false);
    EXPECT_EQ("<=> ", GetArrowString(&step, false));
}

TEST_F(ReactionText, FormulaLines)
{
    struct ReactionTextCase {
        ReactionTextScheme scheme;
        std::string plain;
        std::string withDiffs;
    };
    // The second text adds what is needed to balance the sides. C2H6 + H2O holds two hydrogens
    // more than C2H6O, so [H2 +] appears after the arrow; what the reactants lack appears before
    // it, as in [+ O]. A step without products gets no such note, while one without reactants
    // lists the whole product.
    const ReactionTextCase cases[] = {
        {ReactionTextScheme({"C=C", "O", "CCO"}, {{0, 1}, {2}}, {{0, 1}}), "C2H4 + H2O -> C2H6O",
         "C2H4 + H2O  -> C2H6O"},
        {ReactionTextScheme({"CC", "O", "CCO"}, {{0, 1}, {2}}, {{0, 1}}), "C2H6 + H2O -> C2H6O",
         "C2H6 + H2O  ->  [H2 +]  C2H6O"},
        {ReactionTextScheme({"CC", "CCO"}, {{0}, {1}}, {{0, 1}}), "C2H6 -> C2H6O", "C2H6  [+ O]  -> C2H6O"},
        {ReactionTextScheme({"CCO", "CC"}, {{0}, {1}}, {{0, 1}}), "C2H6O -> C2H6", "C2H6O  ->  [O +]  C2H6"},
        {ReactionTextScheme({"CC"}, {{0}}, {{0, -1}}), "C2H6 ->", "C2H6 ->"},
        {ReactionTextScheme({"CC"}, {{0}}, {{-1, 0}}), "-> C2H6", " [+ C2H6]  -> C2H6"},
        {ReactionTextScheme({"CC", "C=C"}, {{0}, {1}}, {{0, 1, -1, true, true}}), "C2H6 <=X=> C2H4",
         "C2H6  <=X=>  [H2 +]  C2H4"},
    };
    for (const ReactionTextCase& c : cases) {
        std::vector<unsigned char> styles;
        EXPECT_EQ(c.plain, c.scheme.rxn.GetFormulaString(false, &styles, true, true));
        // There is one style byte for each character of the line.
        EXPECT_EQ(c.plain.size(), styles.size());
        // Asked of the same reaction right after the plain line, so a cached plain line must not
        // be returned here.
        EXPECT_EQ(c.withDiffs, c.scheme.rxn.GetFormulaString(nullptr));
    }
}

TEST_F(ReactionText, TheFormulaLineIsCachedApartFromTheSharedFormula)
{
    ReactionTextScheme s({"CC", "CCO"}, {{0}, {1}}, {{0, 1}});
    const vrFormula* total = s.rxn.GetFormula(true, true);
    const std::string line = s.rxn.GetFormulaString(false, nullptr, true, true);
    // The total formula is shared with whoever holds it: the line does not touch it.
    EXPECT_EQ(nullptr, total->GetRxnFormula());
    EXPECT_FALSE(s.rxn.GetFormulaShowsDiffs());
    EXPECT_EQ(line, s.rxn.GetFormulaString(false, nullptr, true, true));
    EXPECT_NE(line, s.rxn.GetFormulaString(true, nullptr, true, true));
    EXPECT_TRUE(s.rxn.GetFormulaShowsDiffs());
    // An edit of a component reaches the line after Modified.
    s.rxn.GetComponent(1)->GetAtom(2)->SetElement(7);
    s.rxn.Modified();
    // Element 7 is nitrogen: the OH becomes NH2, which takes the hydrogens from 6 to 7.
    EXPECT_EQ("C2H6 -> C2H7N", s.rxn.GetFormulaString(false, nullptr, true, true));
}

TEST_F(ReactionText, TheDumpFramesArrangementFlagsAndComponents)
{
    ReactionTextScheme s({"CC", "O", "CCO"}, {{0, 1}, {2}}, {{0, 1}});
    s.rxn.AddAtomMapping(s.At(0, 0), s.At(2, 0));
    std::string text;
    {
        CaptureVrOut out;
        s.rxn.Dump();
        text = out.Text();
    }
    const std::string rule(50, '-');
    EXPECT_EQ(0u,
              text.find(rule +
                        "\n$Start_Reaction_Dump (version 4)\nRxn Structure: 3 comps, (2 react, 1 prod)\n"
                        "Units:  0 1 ; 2 ;\nSteps:  0 1 ;\n\n0[R] + 1[R] -> 2[P]\nflags = (unperceived)\n"
                        "{MF= C2H6 + H2O  ->  [H2 +]  C2H6O }\n{smiles= [CH3:1]C.O>>[CH3:1]CO }\n"))
        << text;
    EXPECT_NE(std::string::npos, text.find("\nComponent #2\n")) << text;
    const std::string end = "$End_Reaction_Dump\n" + rule + "\n";
    // The size test comes first because the subtraction would wrap around on a text shorter than
    // the ending.
    EXPECT_TRUE(text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0) << text;

    std::string column;
    s.rxn.DumpCompAaMap(s.rxn.GetComponent(0), 0, column);
    EXPECT_EQ(" 2:  0", column);
    s.rxn.DumpCompAaMap(s.rxn.GetComponent(1), 0, column);
    // The call appends to the same string. Component 1 has no mapped atom, so it adds six blanks,
    // the width of the entry before it.
    EXPECT_EQ(" 2:  0      ", column);
}
