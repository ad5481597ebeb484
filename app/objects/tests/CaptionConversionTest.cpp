// Captions that read as atom labels become the labels of new atoms, with the real text objects
// and label parser.

#include "CaptionConversion.h"
#include "TextObjectServices.h"

#include "AppModelTestBed.h"
#include "MoleculeAnalyzer.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVText.h"
#include "ZvSelection.h"
#include "ZvTextObjectService.h"

#include "ZVXDrawingSettings.h"
#include "qkPeriodicTable.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace testbed;
using P = ZVObject::Point;

// Makes captions on a test page and turns them into atom labels, one at a time through
// TryToConvertToAtom or for a selection through SetInterpretChemically. CanConvertToAtom gives the
// answer beforehand without changing the caption. The caption is not copied: the same ZVText
// becomes the label, leaves the page's texts and reaches its atom by GetLabelAtom. The later tests
// run the filed undo steps from last to first and expect the very same atom and caption back in
// their places.
constexpr std::int16_t kFormula = 96;

class CaptionConversionTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the services, the document and the page
    // exist before the text service slot is emptied here.
    CaptionConversionTest()
        : m_previous(ZvServices::TextObjects().Install(nullptr))
    {
        // The active table is shared by the whole process, so it is loaded just once, by whichever
        // test finds it empty.
        if (qk::qkPeriodicTable::m_pActiveTable->GetElements().empty())
            qk::qkPeriodicTable::m_pActiveTable->LoadDefault();
        InstallTextObjectServices();
    }
    ~CaptionConversionTest() override { ZvServices::TextObjects().Install(m_previous); }

    // Gives a caption whose style runs carry the same face. The styles are copied out, changed and
    // set back as a whole. Even the empty caption has to have a run, since the table test reads
    // the front one.
    ZVText& Caption(const std::string& text, std::int16_t face = 0)
    {
        ZVText& caption = *page.MakeZVTitle(nullptr, -1);
        // Lasts until the function returns, so building a caption files no undo steps.
        UndoDisabler noUndo(&document);
        caption.SetText(text, false);
        std::vector<CaptionStyleElement> runs = caption.GetStyles();
        for (CaptionStyleElement& run : runs)
            run.face = face;
        caption.SetStyles(runs);
        caption.SetRawPosition(P(1000, 2000, 0));
        return caption;
    }
    // Compares addresses, not texts. A caption that has become a label is no longer among the
    // page's texts and gives false.
    bool OnPage(const ZVText& text) const
    {
        return std::find(page.Texts().begin(), page.Texts().end(), &text) != page.Texts().end();
    }

    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();

private:
    std::shared_ptr<ZvTextObjectService> m_previous;
};

TEST_F(CaptionConversionTest, FormulasBecomeLabelsAndOtherTextStaysACaption)
{
    struct Case {
        const char* text;
        std::int16_t face;
        bool converts;
    };
    // "CH3" converts with plain face 0, so the formula face is not required. Two lines and an
    // empty text fail even with it.
    const Case cases[] = {
        {"OH", kFormula, true},    {"CO2H", kFormula, true},    {"CH3", 0, true},
        {"Hello world", 0, false}, {"OH\rOH", kFormula, false}, {"", kFormula, false},
    };
    for (const Case& c : cases) {
        ZVText& caption = Caption(c.text, c.face);
        // Restricts the analyzer to this caption; the captions and atoms of earlier rows are still
        // on the page.
        const ZvSpecificObject alone(&caption);
        MoleculeAnalyzer analyzer(alone, 0, 0, 0, 0);
        EXPECT_EQ(CanConvertToAtom(caption, analyzer, false), c.converts) << c.text;
        // The test leaves the runs as they were.
        EXPECT_EQ(caption.GetStyles().front().face, c.face) << c.text;
        // Runs after the mere question above and must agree with it; from here on the caption may
        // be a label.
        EXPECT_EQ(TryToConvertToAtom(caption), c.converts) << c.text;
        auto* atom = dynamic_cast<ZVAtom*>(caption.GetLabelAtom());
        EXPECT_EQ(atom != nullptr, c.converts) << c.text;
        EXPECT_EQ(OnPage(caption), !c.converts) << c.text;
        if (atom != nullptr) {
            EXPECT_EQ(atom->GetLabel(), &caption) << c.text;
            EXPECT_EQ(caption.GetText(), c.text);
        }
    }
    // A final line end is allowed only where the caller says so.
    ZVText& typed = Caption("OH\r", kFormula);
    const ZvSpecificObject alone(&typed);
    MoleculeAnalyzer analyzer(alone, 0, 0, 0, 0);
    EXPECT_FALSE(CanConvertToAtom(typed, analyzer, false));
    EXPECT_TRUE(CanConvertToAtom(typed, analyzer, true));
}

TEST_F(CaptionConversionTest, TextThatIsNotInterpretedChemicallyStays)
{
    ZVText& caption = Caption("OH", kFormula);
    // The same text and face convert in the table test, so this setting alone makes the
    // difference.
    caption.SetDrawSetting(kZVXProp_InterpretChemically, ZVVariant(false));
    EXPECT_FALSE(TryToConvertToAtom(caption));
    EXPECT_TRUE(OnPage(caption));
}

TEST_F(CaptionConversionTest, UndoingTheConversionGivesTheCaptionBackAndRedoMakesTheLabelAgain)
{
    ZVText& caption = Caption("NH2", kFormula);
    document.undoSteps.clear();
    ASSERT_TRUE(TryToConvertToAtom(caption));
    auto* atom = dynamic_cast<ZVAtom*>(caption.GetLabelAtom());
    ASSERT_NE(atom, nullptr);
    // The label stays where the caption was: the atom sits under it.
    EXPECT_TRUE(page.IsOnPage(atom));
    ASSERT_FALSE(document.undoSteps.empty());

    // Undo replays the record's steps last first; each files its inverse for redo.
    const auto replay = [this] {
        // The steps are swapped into a local list first. Perform adds to document.undoSteps, and a
        // loop over that vector itself would have its iterators invalidated and meet the new
        // steps.
        std::vector<std::unique_ptr<UndoCommand>> steps;
        steps.swap(document.undoSteps);
        for (auto step = steps.rbegin(); step != steps.rend(); ++step)
            (*step)->Perform();
    };
    replay();
    EXPECT_EQ(caption.GetLabelAtom(), nullptr);
    EXPECT_TRUE(OnPage(caption));
    EXPECT_FALSE(page.IsOnPage(atom));
    ASSERT_FALSE(document.undoSteps.empty());

    // The list now holds the inverses filed by the first replay, so the same code acts as redo.
    replay();
    // Compared by address: the atom taken off the page is put back, not made anew.
    EXPECT_EQ(caption.GetLabelAtom(), atom);
    EXPECT_EQ(atom->GetLabel(), &caption);
    EXPECT_TRUE(page.IsOnPage(atom));
    EXPECT_FALSE(OnPage(caption));
}

TEST_F(CaptionConversionTest, SwitchingTheChemicalReadingMakesLabelsAndFreesCaptionsWithUndo)
{
    ZVText& caption = Caption("OH", kFormula);
    caption.SetDrawSetting(kZVXProp_InterpretChemically, ZVVariant(false));
    ZVText& words = Caption("Hello world");
    // Both captions start with the setting off, so switching it on is a change for each of them.
    words.SetDrawSetting(kZVXProp_InterpretChemically, ZVVariant(false));

    SetInterpretChemically(ZvSetSelection(&page, {&caption, &words}, false), true);
    EXPECT_TRUE(words.GetDrawSetting(kZVXProp_InterpretChemically).AsBool());
    EXPECT_TRUE(OnPage(words));  // does not read as a label
    auto* atom = dynamic_cast<ZVAtom*>(caption.GetLabelAtom());
    ASSERT_NE(atom, nullptr);
    // The centred label type is what the justification of 1 expected further down derives from.
    atom->StoreAtomType(kAtomLabelCentered);
    // Kept so that the freed caption can be checked to take over the atom's position in the page
    // order.
    const std::int32_t index = atom->GetIndex();

    // Off again: the label of the atom without bonds becomes a caption in the atom's place.
    document.undoSteps.clear();
    // The atom is selected this time, because the caption is its label now and no longer stands on
    // the page.
    SetInterpretChemically(ZvSetSelection(&page, {atom}, false), false);
    EXPECT_EQ(caption.GetLabelAtom(), nullptr);
    EXPECT_TRUE(OnPage(caption));
    EXPECT_FALSE(page.IsOnPage(atom));
    EXPECT_EQ(caption.GetJustificationSetting(), 1);
    EXPECT_EQ(caption.GetIndex(), index);
    // The caption must be found by its ID again, not merely be listed among the texts.
    EXPECT_EQ(page.GetObjectByID(caption.GetID()), &caption);
    EXPECT_FALSE(caption.GetDrawSetting(kZVXProp_InterpretChemically).AsBool());
    ASSERT_FALSE(document.undoSteps.empty());
    std::vector<std::unique_ptr<UndoCommand>> steps;
    steps.swap(document.undoSteps);
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
        (*step)->Perform();
    EXPECT_EQ(caption.GetLabelAtom(), atom);
    EXPECT_TRUE(page.IsOnPage(atom));
    EXPECT_FALSE(OnPage(caption));

    // A label whose atom has bonds stays a label.
    ZVAtom* other = page.MakeZVAtom(P(3000, 2000, 0), nullptr, -1);
    // The undo above put the atom back on the page, so it can take this bond.
    page.MakeZVBond(atom, other, 1, 0, -1, -1, -1);
    SetInterpretChemically(ZvSetSelection(&page, {atom}, false), false);
    EXPECT_EQ(caption.GetLabelAtom(), atom);
}

}  // namespace
