/*
 * Checks how element sets turn into list text and into their complements, and which colors and
 * sizes fresh drawing settings hold. The list tests share Codes, which fills a run of consecutive
 * codes into a set wide enough for the codes above the elements.
 */
#include "vrDrawingSettings.h"

#include "vrPeriodicTable.h"
#include "vrTestSupport.h"

#include <gtest/gtest.h>

namespace {

vrSet Codes(int from, int to)
{
    vrSet s(256);
    s.FillRange(from, to);
    return s;
}

TEST(ElementListTest, Texts)
{
    vrEnsureElementTable();
    const vrSet cno = MakeSet(16, {6, 7, 8});
    EXPECT_EQ("[C,N,O]", vrSetToElmList(cno, true, true));
    EXPECT_EQ("C,N,O", vrSetToElmList(cno, false, false));
    EXPECT_EQ("[]", vrSetToElmList(vrSet(8), true, true));

    // 110 codes: every element from 1 to 110; the complement is 111 .. 218.
    const vrSet many = Codes(1, 110);
    const std::string text = vrSetToElmList(many, true, true);
    // The second argument allows the NOT form and the third adds the brackets.
    EXPECT_EQ("NOT " + vrSetToElmList(vrYesListToNotList(many), false, true), text);
    EXPECT_EQ(0u, text.find("NOT ["));
    EXPECT_EQ(0u, vrSetToElmList(many, false, true).find("[H,He,Li,"));
}

TEST(ElementListTest, NotListsAndComplements)
{
    EXPECT_FALSE(vrIsReallyANotList(Codes(1, 108)));
    EXPECT_TRUE(vrIsReallyANotList(Codes(1, 109)));

    // The single code 222 is expanded to the five halogens before the complement is taken.
    const vrSet noHalogens = vrYesListToNotList(MakeSet(256, {222}));
    for (int halogen : {9, 17, 35, 53, 85})
        EXPECT_FALSE(noHalogens.IsMem(halogen)) << halogen;
    EXPECT_FALSE(noHalogens.IsMem(0));
    EXPECT_TRUE(noHalogens.IsMem(6));
    EXPECT_TRUE(noHalogens.IsMem(218));
    EXPECT_EQ(-1, noHalogens.NextMem(218));

    const vrSet noMetals = vrYesListToNotList(MakeSet(256, {224, 6}));
    EXPECT_FALSE(noMetals.IsMem(11));
    EXPECT_FALSE(noMetals.IsMem(6));
    EXPECT_TRUE(noMetals.IsMem(7));

    EXPECT_TRUE(vrYesListToNotList(MakeSet(256, {223, 6})).IsEmpty());

    // Complementing twice gives back just code 6, although the complement in between reaches up to
    // 218.
    const vrSet twice = vrNotListToYesList(vrYesListToNotList(MakeSet(16, {6})));
    EXPECT_EQ(1, twice.Count());
    EXPECT_TRUE(twice.IsMem(6));
}

TEST(DrawingSettingsTest, Defaults)
{
    vrDrawingSettings settings;
    unsigned long color = 0;
    ASSERT_TRUE(settings.GetElementColor(17, color));
    EXPECT_EQ(0x008000u, color);
    ASSERT_TRUE(settings.GetElementColor(8, color));
    EXPECT_EQ(0x0000C8u, color);
    EXPECT_FALSE(settings.GetElementColor(6, color));
    EXPECT_EQ(12, settings.m_size);
    EXPECT_EQ(36, settings.m_secondSize);
    EXPECT_EQ(0xFF00FFu, settings.m_colors[6]);

    // Carbon has no default color, so the reset must also clear entries without a default, not
    // just rewrite those that have one.
    settings.m_elementColors[6] = 1;
    settings.SetDefaultElementColors();
    EXPECT_FALSE(settings.GetElementColor(6, color));
    EXPECT_TRUE(vrDrawingSettings::gvrDrawingSettings.GetElementColor(87, color));
    EXPECT_EQ(0x808000u, color);
}

}  // namespace
