/*
 * Exercises the character map's list of eight recent characters, its storage in the preferences
 * and the buttons of its window. A character reaches the typing target and the list only while a
 * caption is being edited in the front document, which `EditInFront` arranges. Tests that start
 * from stored entries write the preferences before building a model, and a second model serves to
 * read back what the first one stored.
 */
#include "PaletteKit.h"

#include "CharacterMapPalette.h"
#include "PreferenceStore.h"

using namespace palettes;

namespace {

class CharacterMap : public palettekit::PaletteTest {
protected:
    // Flattens the entries to (character, font) pairs so that a whole list can be compared at
    // once, order included.
    std::vector<std::pair<int, int>> Recent(const CharacterMapModel& model)
    {
        std::vector<std::pair<int, int>> list;
        for (const CMRecentChar& entry : model.RecentChars())
            list.emplace_back(entry.character, entry.font);
        return list;
    }
    // The page and its edited caption are made first, then the document becomes the front one;
    // tests that skip this call have nothing to type into.
    void EditInFront()
    {
        EditCaption(document.NewPage());
        front->front = &document;
    }
    testbed::TestDocument document;
};

// In these tests font 21 is Helvetica, 23 is Symbol and 20 is Times. The order matters, since
// tests address entries by index.
const std::vector<std::pair<int, int>> kDefaults = {{161, 21}, {129, 21}, {165, 21}, {225, 21},
                                                    {68, 23},  {97, 23},  {98, 23},  {177, 21}};

TEST_F(CharacterMap, AFreshInstallationShowsTheEightDefaults)
{
    CharacterMapModel model;
    EXPECT_EQ(Recent(model), kDefaults);
}

TEST_F(CharacterMap, AStoredCharacterWithoutAFontKeepsTheDefaultFont)
{
    // Slot 2 gets a character but no font, and 0x141 keeps just its low byte 0x41, so the entry
    // becomes {0x41, 21} with the default's font. Slot 5 has both parts stored and is replaced
    // whole, Symbol giving way to Times.
    WritePref("Character", 0x141, CharacterMapModel::RecentSection(2).c_str());
    WritePref("Character", 66, CharacterMapModel::RecentSection(5).c_str());
    WritePref("Font", std::string("Times"), CharacterMapModel::RecentSection(5).c_str());
    CharacterMapModel model;
    std::vector<std::pair<int, int>> expected = kDefaults;
    expected[2] = {0x41, 21};  // the low byte only
    expected[5] = {66, 20};
    EXPECT_EQ(Recent(model), expected);
}

TEST_F(CharacterMap, UsedCharactersMoveToTheFrontWithoutDuplicatesAndAreStored)
{
    EditInFront();
    CharacterMapModel model;
    // Already listed (beta in Symbol): moved to the front.
    model.HandleCharacterInFont(98, 23);
    // {98, 23} was at index 6, so the six entries before it move back by one and {177, 21} stays
    // last.
    std::vector<std::pair<int, int>> expected = {{98, 23},  {161, 21}, {129, 21}, {165, 21},
                                                 {225, 21}, {68, 23},  {97, 23},  {177, 21}};
    EXPECT_EQ(Recent(model), expected);
    // The same character in another font is a new entry: the oldest goes.
    model.HandleCharacterInFont(98, 21);
    expected.insert(expected.begin(), {98, 21});
    expected.pop_back();
    EXPECT_EQ(Recent(model), expected);
    EXPECT_EQ(typing->typed, "bb");
    // A fresh model reads what was stored.
    CharacterMapModel again;
    EXPECT_EQ(Recent(again), expected);
    // The font is stored by name and not by its number 21.
    EXPECT_EQ(ReadPrefString("Font", "", CharacterMapModel::RecentSection(0).c_str()), "Helvetica");
}

TEST_F(CharacterMap, WithoutAnEditedCaptionNothingIsTypedOrRemembered)
{
    CharacterMapModel model;
    model.HandleCharacterInFont(65, 21);
    model.HandleRecentCharacter(3);
    EXPECT_EQ(typing->typed, "");
    EXPECT_EQ(Recent(model), kDefaults);
    EXPECT_FALSE(model.IsEnabled());
}

TEST_F(CharacterMap, ARecentCharacterIsTypedButTheListStays)
{
    EditInFront();
    CharacterMapModel model;
    // Index 4 is {68, 23}, and 68 is "D". Unlike `HandleCharacterInFont`, this path does not move
    // the entry to the front.
    model.HandleRecentCharacter(4);
    EXPECT_EQ(typing->typed, "D");
    EXPECT_EQ(Recent(model), kDefaults);
}

TEST_F(CharacterMap, TheButtonsFollowTheEditedCaptionAndTheSequenceTool)
{
    EditInFront();
    CharacterMapModel model;
    model.Show(true);
    auto& controller = *static_cast<CharacterMapToolbarMac*>(model.GetController());
    EXPECT_EQ(controller.SelectedFont(), 23);
    // A character button's tag is its character code; recent buttons use negative tags, with -1
    // for entry 0.
    const PaletteControl* a = controller.ControlWithTag('a');
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->enabled);
    EXPECT_EQ(a->fontSize, 14);
    // Symbol's "a" is alpha.
    EXPECT_EQ(a->title, "\u03B1");
    // A recent button is read in the menu's font: entry 0 (161 of Helvetica) shows Symbol's 161.
    const PaletteControl* recent = controller.ControlWithTag(-1);
    ASSERT_TRUE(recent);
    EXPECT_EQ(recent->fontSize, 20);
    EXPECT_EQ(recent->title, "\u03D2");

    services.tools->currentTool = CharacterMapModel::kSequenceTool;
    // The buttons follow the current tool when the palette polls, so time has to pass before the
    // new state shows.
    headless.Advance(0.25);
    EXPECT_FALSE(controller.LastEnabledState());
    EXPECT_FALSE(controller.ControlWithTag('a')->enabled);

    // Helvetica chosen in the font menu: the buttons show its characters.
    headless.PushMenuChoice(1);
    controller.ControlWithTag(CharacterMapToolbarMac::kFontMenuTag)
        ->action(*controller.ControlWithTag(CharacterMapToolbarMac::kFontMenuTag));
    EXPECT_EQ(controller.SelectedFont(), 21);
    EXPECT_EQ(controller.ControlWithTag('a')->title, "a");
    EXPECT_EQ(controller.FontMenu().front(), (std::pair<std::int16_t, std::string>{21, "Helvetica"}));

    // A tag that is a multiple of 256 is no character.
    controller.HitCharacter(512);
    EXPECT_EQ(typing->typed, "");
    model.Show(false);
}

}  // namespace
