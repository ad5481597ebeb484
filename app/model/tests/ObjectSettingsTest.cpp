/*
 * Exercises an object's own draw settings as overrides on top of the document's values, together
 * with the undo steps their changes record. A test makes an object on the fixture's page, empties
 * document.undoSteps so that counts start from zero, changes settings or colours, and then looks
 * at the own settings, the effective values and the step labels. PerformUndoSteps replays the
 * recorded steps and leaves their inverses in the same list, so a second call acts as redo. The
 * last test applies the same round trip to an atom's texts and chirality.
 */
#include "AppModelTestBed.h"

#include "ZVObjectUndo.h"

#include <gtest/gtest.h>

using namespace testbed;

namespace {

struct SettingsTest : ::testing::Test {
    TestServices services;
    TestDocument document;
    // Members are initialised in declaration order, so document has to stay above this reference,
    // which is bound to a page the document makes.
    Page& page = document.NewPage();

    // Turns on takesAllSettings, without which the object accepts only its colour, and then drops
    // any steps recorded while it was made. Tests can therefore compare the whole step list with
    // just their own changes.
    TestObject* Taking()
    {
        auto* object = Make<TestObject>(page);
        object->takesAllSettings = true;
        document.undoSteps.clear();
        return object;
    }
};

TEST_F(SettingsTest, OnlyValuesThatDifferFromTheDocumentAreKept)
{
    auto* object = Taking();
    object->SetDrawSetting(kZVXProp_LineWidth, ZVVariant(20.0));  // the document's value
    EXPECT_TRUE(object->GetOwnDrawSettings().empty());
    EXPECT_TRUE(document.undoSteps.empty());

    object->SetDrawSetting(kZVXProp_LineWidth, ZVVariant(30.0));
    EXPECT_EQ(object->GetDrawSetting(kZVXProp_LineWidth).AsDouble(), 30.0);
    EXPECT_EQ(document.UndoLabels(), std::vector<std::int32_t>{225});
    object->SetDrawSetting(kZVXProp_LineWidth, ZVVariant(30.0));  // unchanged: nothing recorded
    EXPECT_EQ(document.undoSteps.size(), 1u);

    // Setting the document's value removes the override instead of storing an equal one. The
    // removal is itself a change, so it records a second step with label 225.
    object->SetDrawSetting(kZVXProp_LineWidth, ZVVariant(20.0));  // back to the document's
    EXPECT_TRUE(object->GetOwnDrawSettings().empty());
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{225, 225}));

    // Undoing both: the own value comes back, then goes again.
    document.PerformUndoSteps();
    EXPECT_TRUE(object->GetOwnDrawSettings().empty());
}

TEST_F(SettingsTest, UndoingTheFirstOverrideErasesIt)
{
    auto* object = Taking();
    object->SetDrawSetting(kZVXProp_BondLength, ZVVariant(900.0));
    EXPECT_EQ(object->GetOwnDrawSettings().size(), 1u);
    document.PerformUndoSteps();
    EXPECT_TRUE(object->GetOwnDrawSettings().empty());
    // With the override gone the getter falls back to the document's bond length, 600.
    EXPECT_EQ(object->GetDrawSetting(kZVXProp_BondLength).AsDouble(), 600.0);
    // The undo recorded its inverse (redo), which sets the override again.
    EXPECT_EQ(document.UndoLabels(), std::vector<std::int32_t>{225});
    document.PerformUndoSteps();
    EXPECT_EQ(object->GetDrawSetting(kZVXProp_BondLength).AsDouble(), 900.0);
}

TEST_F(SettingsTest, EachSettingRecordsItsOwnKindOfStep)
{
    // The label and the class of the step are checked separately: colour says whether the step
    // must be an UndoColorObject.
    struct Case {
        ZVXDatumID id;
        ZVVariant value;
        std::int32_t label;
        bool colour;
    };
    const Case cases[] = {
        {kZVXProp_ShowResidueID, ZVVariant(true), 278, false},
        {kZVXProp_ShowAtomNumber, ZVVariant(true), 225, false},
        {kZVXProp_ForegroundColor, ZVVariant(ZVColor(RGBColor{0xFFFF, 0, 0})), 222, true},
    };
    for (const Case& c : cases) {
        // A new object for each case also empties the step list, which is why exactly one step is
        // expected each time round.
        auto* object = Taking();
        object->SetDrawSetting(c.id, c.value);
        ASSERT_EQ(document.undoSteps.size(), 1u);
        EXPECT_EQ(document.undoSteps[0]->GetLabel(), c.label);
        // Comparing the cast's outcome with the flag also proves that the two settings other than
        // colour do not record a colour step.
        EXPECT_EQ(dynamic_cast<UndoColorObject*>(document.undoSteps[0].get()) != nullptr, c.colour);
    }
}

TEST_F(SettingsTest, APlainObjectTakesOnlyItsColour)
{
    auto* object = Make<TestObject>(page);
    document.undoSteps.clear();
    // Without takesAllSettings these two calls are ignored without an error: no value is stored
    // and no step is recorded.
    object->SetDrawSetting(kZVXProp_LineWidth, ZVVariant(40.0));
    object->SetDrawSetting(kZVXProp_ShowAtomNumber, ZVVariant(true));
    EXPECT_TRUE(object->GetOwnDrawSettings().empty());
    EXPECT_TRUE(document.undoSteps.empty());
    object->SetDrawSetting(kZVXProp_ForegroundColor, ZVVariant(ZVColor(RGBColor{0, 0xFFFF, 0})));
    EXPECT_EQ(object->GetOwnDrawSettings().size(), 1u);
}

TEST_F(SettingsTest, ChangesOffThePageOrWithUndoDisabledAreMadeButNotRecorded)
{
    auto* object = Taking();
    {
        UndoDisabler noUndo(&document);
        object->SetDrawSetting(kZVXProp_LineWidth, ZVVariant(50.0));
    }
    EXPECT_EQ(object->GetDrawSetting(kZVXProp_LineWidth).AsDouble(), 50.0);
    EXPECT_TRUE(document.undoSteps.empty());

    // An object with a null page still stores the override and reads it back.
    TestObject loose(nullptr);
    loose.takesAllSettings = true;
    loose.SetDrawSetting(kZVXProp_LineWidth, ZVVariant(50.0));
    EXPECT_EQ(loose.GetDrawSetting(kZVXProp_LineWidth).AsDouble(), 50.0);
}

TEST_F(SettingsTest, SetColorFollowsTheColourMethod)
{
    const ZVColor red(RGBColor{0xFFFF, 0, 0});
    auto* object = Make<TestObject>(page);
    document.undoSteps.clear();

    object->SetColor(ZVColor(kColorMethodForeground));  // no own colour: nothing to do
    EXPECT_TRUE(object->GetOwnDrawSettings().empty());
    EXPECT_TRUE(document.undoSteps.empty());

    object->SetColor(red);
    EXPECT_EQ(object->GetColor(), red);
    // Taken after the first change to red, so that the repeated call can be shown to leave the
    // lassoed style's count as it was.
    const int styleInvalidations = LassoedStyle(page).invalidations;
    object->SetColor(red);  // the same colour: no step
    EXPECT_EQ(document.undoSteps.size(), 1u);
    EXPECT_EQ(LassoedStyle(page).invalidations, styleInvalidations);

    object->SetColor(ZVColor(kColorMethodForeground));  // back to the document's colour
    EXPECT_TRUE(object->GetOwnDrawSettings().empty());
    EXPECT_EQ(object->GetColor(), document.GetForegroundColor());

    object->SetColor(ZVColor(kColorMethodBackground));
    EXPECT_EQ(object->GetColor(), document.GetBackgroundColor());
    // Red gives 222, dropping the own colour gives 225 because an override is removed, and the
    // background colour gives 222 again.
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{222, 225, 222}));

    // Undoing all three steps brings back the document's colour; the colour step restores
    // through SetColor and records its inverse.
    document.PerformUndoSteps();
    EXPECT_EQ(object->GetColor(), document.GetForegroundColor());
    EXPECT_TRUE(object->GetOwnDrawSettings().empty());
}

TEST_F(SettingsTest, UndoingAColourChangeAlternatesBetweenTheTwoColours)
{
    const ZVColor red(RGBColor{0xFFFF, 0, 0});
    const ZVColor blue(RGBColor{0, 0, 0xFFFF});
    auto* object = Make<TestObject>(page);
    object->SetColor(red);
    // Forgets the change to red, so the first undo goes from blue to red and not on to the
    // document's colour.
    document.undoSteps.clear();
    object->SetColor(blue);
    for (const ZVColor& expected : {red, blue, red}) {
        document.PerformUndoSteps();
        EXPECT_EQ(object->GetColor(), expected);
        // Each round leaves a bounded record: the step's inverse and the one SetColor makes.
        EXPECT_LE(document.undoSteps.size(), 2u);
    }
}

TEST_F(SettingsTest, SelectedColoursTakeInTagsLassoedAsAWhole)
{
    const ZVColor red(RGBColor{0xFFFF, 0, 0});
    const ZVColor green(RGBColor{0, 0xFFFF, 0});
    auto* object = Make<TestObject>(page);
    auto* lassoedTag = TestTag::Attach(*object, "number");
    lassoedTag->colour = red;
    // The entry -1 marks the tag as selected as a whole. The other tag has no such entry, so its
    // green is missing from the expected set.
    lassoedTag->GetSelectedSet().Insert(-1);
    auto* otherTag = TestTag::Attach(*object, "stereo");
    otherTag->colour = green;
    EXPECT_EQ(object->GetSelectedColorSet(), (std::set<ZVColor>{document.GetForegroundColor(), red}));
}

TEST_F(SettingsTest, ScalingSettingsIsOneStepOfTheWholeMap)
{
    auto* object = Taking();
    object->SetDrawSetting(kZVXProp_BondLength, ZVVariant(300.0));
    document.undoSteps.clear();
    // Scaling starts from the effective values, not just the overrides: line width 20 becomes an
    // override of 40, while the own bond length 300 becomes 600, equals the document's and is
    // dropped.
    object->ScaleObjectSettings(2);
    EXPECT_EQ(object->GetDrawSetting(kZVXProp_LineWidth).AsDouble(), 40.0);
    EXPECT_EQ(object->GetDrawSetting(kZVXProp_BondLength).AsDouble(), 600.0);  // the document's: no override
    EXPECT_EQ(object->GetOwnDrawSettings().count(kZVXProp_BondLength), 0u);
    EXPECT_EQ(object->GetDrawSetting(kZVXProp_LabelStyleSize).AsDouble(), 400.0);
    ASSERT_FALSE(document.undoSteps.empty());
    EXPECT_EQ(document.undoSteps.front()->GetLabel(), 211);

    document.PerformUndoSteps();
    // The whole former map returns: the bond length override of 300 is back, and those that
    // scaling added are gone.
    EXPECT_EQ(object->GetOwnDrawSettings().size(), 1u);
    EXPECT_EQ(object->GetDrawSetting(kZVXProp_BondLength).AsDouble(), 300.0);
    EXPECT_EQ(object->GetDrawSetting(kZVXProp_LineWidth).AsDouble(), 20.0);
}

TEST_F(SettingsTest, SettingAccessorsAndTolerance)
{
    auto* object = Taking();
    // Only the margin is overridden; the other accessors below read the document's values.
    object->SetDrawSetting(kZVXProp_MarginWidth, ZVVariant(7.5));
    EXPECT_EQ(object->GetPropLineWid(), 20.0);
    EXPECT_EQ(object->GetPropBoldWid(), 80.0);
    EXPECT_EQ(object->GetPropBondSpacing(), 0.12);
    EXPECT_EQ(object->GetPropClipMargin(), 7.5);
    page.GetScale()->scale = 4;
    EXPECT_EQ(object->GetInternTolerance(), 20.0);  // 5 pixels of 4 units
}

// The atom's undo steps restore through the atom's own setters, which record the inverse.
TEST_F(SettingsTest, AtomStepsRestoreTextsAndChirality)
{
    auto* atom = Make<TestAtom>(page);
    document.undoSteps.clear();
    atom->SetAtomNum("7");
    atom->SetResidueID("Gly12");
    atom->InvertChirality();
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{210, 210, 210}));
    document.PerformUndoSteps();
    EXPECT_EQ(atom->atomNum, "");
    EXPECT_EQ(atom->residueID, "");
    // Undo inverts once more instead of restoring a saved state, so the counter climbs from 1 to 2
    // here and to 3 on redo.
    EXPECT_EQ(atom->chiralityInversions, 2);
    EXPECT_EQ(document.undoSteps.size(), 3u);  // the inverses, for redo
    document.PerformUndoSteps();
    EXPECT_EQ(atom->atomNum, "7");
    EXPECT_EQ(atom->residueID, "Gly12");
    EXPECT_EQ(atom->chiralityInversions, 3);
}

}  // namespace
