/*
 * Reads file nodes into objects and checks which draw settings end up as the object's own, and in
 * which units. Each test fills a ZVXGraphic, passes it to ReadZVX with a font conversion, and
 * looks the results up by property ID. What is stored depends on the value, since some zero,
 * negative or 0xFFFF values are dropped, and on which settings the object accepts. Undo steps are
 * part of the contract: a changed visibility records one, stored settings do not.
 */
#include "AppModelTestBed.h"

#include "DocSettings.h"
#include "ZVXGraphic.h"

#include <gtest/gtest.h>

using namespace testbed;

namespace {

struct ReadTest : ::testing::Test {
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
    TestFontConversion fonts;
    ZVXGraphic node{7};

    // The object accepts every setting, so a missing one is due to its value and not to the
    // filter. The undo steps are cleared after the object is made, so any seen later come from the
    // reading.
    TestObject* Reader()
    {
        auto* object = Make<TestObject>(page);
        object->takesAllSettings = true;
        document.undoSteps.clear();
        return object;
    }
    // An absent setting comes back as an empty variant, which lets a table row with an empty
    // expected value assert that nothing was stored.
    ZVVariant Own(const TestObject* object, ZVXDatumID id)
    {
        const auto found = object->GetOwnDrawSettings().find(id);
        return found == object->GetOwnDrawSettings().end() ? ZVVariant() : found->second;
    }
};

// The conversions from file units to the object's own settings, one row per case.
TEST_F(ReadTest, SettingsAreConvertedFromFileUnits)
{
    struct Case {
        const char* name;
        // Fills in just the fields its row is about; the rest of the settings stay absent.
        std::function<void(ZVXDrawingSettings&)> fill;
        ZVXDatumID id;
        ZVVariant expected;  // empty: not stored
    };
    const auto style = [](std::uint16_t font, std::uint16_t face, std::uint16_t size) {
        ZVXFontStyle s;
        s.font = font;
        s.face = face;
        s.size = size;
        return s;
    };
    // Lengths are 16.16 fixed point and become 20 units for each whole: 65536 gives 20, 655360
    // gives 200. Angles lose the fixed point but are not multiplied, so 120 * 65536 gives 120. An
    // absolute bond spacing of 327680, which is 5 wholes, is stored negated as -100 with type 1,
    // while a fraction of 180 becomes 0.18 with type 0. A line height of 1 is a code and is kept
    // unscaled. Zero is dropped for a line width but kept for a margin.
    const Case cases[] = {
        {"label size", [&](auto& s) { s.labelStyle.Set(style(3, 1, 200)); }, kZVXProp_LabelStyleSize, ZVVariant(200.0)},
        {"label font", [&](auto& s) { s.labelStyle.Set(style(3, 1, 200)); }, kZVXProp_LabelStyleFont, ZVVariant(103)},
        {"label face", [&](auto& s) { s.labelStyle.Set(style(3, 1, 200)); }, kZVXProp_LabelStyleFace, ZVVariant(1)},
        {"size 0", [&](auto& s) { s.labelStyle.Set(style(3, 1, 0)); }, kZVXProp_LabelStyleSize, ZVVariant()},
        {"size FFFF", [&](auto& s) { s.labelStyle.Set(style(3, 1, 0xFFFF)); }, kZVXProp_LabelStyleSize, ZVVariant()},
        {"no font", [&](auto& s) { s.captionStyle.Set(style(0xFFFF, 0xFFFF, 240)); }, kZVXProp_CaptionStyleFont,
         ZVVariant()},
        {"no face", [&](auto& s) { s.captionStyle.Set(style(0xFFFF, 0xFFFF, 240)); }, kZVXProp_CaptionStyleFace,
         ZVVariant()},
        {"caption size", [&](auto& s) { s.captionStyle.Set(style(0xFFFF, 0xFFFF, 240)); }, kZVXProp_CaptionStyleSize,
         ZVVariant(240.0)},
        {"line width", [](auto& s) { s.lineWidth.Set(65536); }, kZVXProp_LineWidth, ZVVariant(20.0)},
        {"line width 0", [](auto& s) { s.lineWidth.Set(0); }, kZVXProp_LineWidth, ZVVariant()},
        {"line width < 0", [](auto& s) { s.lineWidth.Set(-65536); }, kZVXProp_LineWidth, ZVVariant()},
        {"bond length < 0", [](auto& s) { s.bondLength.Set(-1); }, kZVXProp_BondLength, ZVVariant()},
        {"margin 0", [](auto& s) { s.marginWidth.Set(0); }, kZVXProp_MarginWidth, ZVVariant(0.0)},
        {"hash < 0", [](auto& s) { s.hashSpacing.Set(-65536); }, kZVXProp_HashSpacing, ZVVariant(-20.0)},
        {"chain angle", [](auto& s) { s.chainAngle.Set(120 * 65536); }, kZVXProp_ChainAngle, ZVVariant(120.0)},
        {"abs spacing", [](auto& s) { s.bondSpacingAbs.Set(327680); }, kZVXProp_BondSpacingAbs, ZVVariant(-100.0)},
        {"abs type", [](auto& s) { s.bondSpacingAbs.Set(327680); }, kZVXProp_BondSpacingType, ZVVariant(1)},
        {"abs hides fraction",
         [](auto& s) {
             // When a node gives both spacings the absolute one wins, and the fraction is not
             // stored at all.
             s.bondSpacingAbs.Set(327680);
             s.bondSpacing.Set(180);
         },
         kZVXProp_BondSpacing, ZVVariant()},
        {"fraction", [](auto& s) { s.bondSpacing.Set(180); }, kZVXProp_BondSpacing, ZVVariant(0.18)},
        {"fraction type", [](auto& s) { s.bondSpacing.Set(180); }, kZVXProp_BondSpacingType, ZVVariant(0)},
        {"line height code", [](auto& s) { s.labelLineHeight.Set(1); }, kZVXProp_LabelLineHeight, ZVVariant(1)},
        {"line height", [](auto& s) { s.labelLineHeight.Set(655360); }, kZVXProp_LabelLineHeight, ZVVariant(200)},
        {"caption height", [](auto& s) { s.captionLineHeight.Set(655361); }, kZVXProp_CaptionLineHeight,
         ZVVariant(200)},
        {"switch", [](auto& s) { s.showAtomNumber.Set(true); }, kZVXProp_ShowAtomNumber, ZVVariant(true)},
        {"switch absent", [](auto&) {}, kZVXProp_ShowAtomNumber, ZVVariant()},
        {"justification", [](auto& s) { s.labelJustification.Set(kZVXTextJustification_Right); },
         kZVXProp_LabelJustification, ZVVariant(-1)},
        {"wrap count", [](auto& s) { s.residueWrapCount.Set(30); }, kZVXProp_ResidueWrapCount, ZVVariant(30)},
    };
    for (const Case& c : cases) {
        // A fresh node for each row hides the fixture's one, so settings from earlier rows cannot
        // leak into later ones.
        ZVXGraphic node(7);
        c.fill(node.settings);
        auto* object = Reader();
        object->ReadZVX(&node, fonts);
        EXPECT_EQ(Own(object, c.id), c.expected) << c.name;
    }
}

TEST_F(ReadTest, VisibilityWarningsAndPropertyTexts)
{
    node.visible = false;
    node.ignoreWarnings = true;
    // The tag is one past the first of its range, and the text must be stored under that same ID.
    node.ChemicalProperty(ZVXKelmiro{static_cast<std::uint16_t>(kZVXProp_Kelmiro_First + 1), ZVXString("C6H6")});
    auto* object = Reader();
    object->ReadZVX(&node, fonts);
    EXPECT_FALSE(object->IsVisible());
    EXPECT_TRUE(object->GetIgnoreErrors());
    EXPECT_EQ(document.UndoLabels(), std::vector<std::int32_t>{250});  // only the visibility records
    EXPECT_EQ(Own(object, static_cast<ZVXDatumID>(kZVXProp_Kelmiro_First + 1)).AsString(), "C6H6");
    EXPECT_EQ(services.platform->watchCursorTicks, 1);
    // Past the list: the shared empty pair.
    EXPECT_EQ(node.ChemicalProperty(5).tag, 0x4000);
    EXPECT_TRUE(node.ChemicalProperty(5).text.Text().empty());
}

TEST_F(ReadTest, OnlySettingsTheObjectTakesAreStored)
{
    node.settings.lineWidth.Set(65536);
    node.settings.bondSpacing.Set(180);
    node.settings.showAtomNumber.Set(true);
    // Made directly and not through Reader, so the object does not accept every setting and all
    // three values of the node are passed over.
    auto* plain = Make<TestObject>(page);
    plain->ReadZVX(&node, fonts);
    EXPECT_TRUE(plain->GetOwnDrawSettings().empty());

    // The spacing pair and its type go with BondSpacing.
    auto* spacing = Make<TestObject>(page);
    spacing->validSettings = {kZVXProp_BondSpacing};
    spacing->ReadZVX(&node, fonts);
    // The two entries are the spacing and its type. The type is stored although validSettings does
    // not list it, while the line width and the atom number switch are left out.
    EXPECT_EQ(spacing->GetOwnDrawSettings().size(), 2u);
    EXPECT_EQ(Own(spacing, kZVXProp_BondSpacingType), ZVVariant(0));
}

TEST_F(ReadTest, ValuesAreStoredAsReadTwiceAndEvenWhenEqualToTheDocument)
{
    node.settings.lineWidth.Set(65536);  // 20 units, the document's line width
    node.settings.labelLineHeight.Set(655360);
    auto* object = Reader();
    object->ReadZVX(&node, fonts);
    const auto first = object->GetOwnDrawSettings();
    // The second read meets an object that already holds the values. It must neither convert them
    // again nor drop them, so the whole map has to stay equal.
    object->ReadZVX(&node, fonts);
    EXPECT_EQ(object->GetOwnDrawSettings(), first);
    EXPECT_EQ(Own(object, kZVXProp_LineWidth), ZVVariant(20.0));
    // Neither read recorded a step, since Reader cleared the list before the first one.
    EXPECT_TRUE(document.undoSteps.empty());
}

}  // namespace
