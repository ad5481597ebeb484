/*
 * Checks the items of a window kind by kind: values, selection, hit testing, drawing, mouse
 * tracking and pop-up placement. One template with thirteen items serves nearly all the tests;
 * each test or table case builds its own window from it, so state set on an item does not carry
 * over. An item is addressed by its position in the template, counting from 1. Drawing is judged
 * by reading pixels from the window's Cairo surface, and mouse input takes effect as the headless
 * clock advances.
 */
#include "CwWindow.h"

#include "DialogTestKit.h"
#include "PlatformGlue.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <functional>

namespace {

using dialogtest::Item;

std::vector<long> Sides(const CwWindow::LongRect& r) { return {r.top, r.left, r.bottom, r.right}; }

constexpr short kCwWindowDialogId = 300;

class CwWindowItems : public dialogtest::DialogTest {
protected:
    // Items 12 and 13 share the area from 250 to 300 across and 210 to 220 down, which the hit
    // tests rely on. Other expectations use item edges too, so moving an item changes the numbers
    // expected of it.
    dialogtest::DialogResources resources{kCwWindowDialogId,
                                          {
                                              Item("push", 10, 300, 30, 380, "OK"),  // 1
                                              Item("push", 40, 300, 60, 380, "Cancel"),  // 2
                                              Item("cbox", 40, 10, 56, 120, "Box"),  // 3
                                              Item("rdio", 60, 10, 76, 100, "A"),  // 4
                                              Item("rdio", 80, 10, 96, 100, "B"),  // 5
                                              Item("rdio", 100, 10, 116, 100, "C"),  // 6
                                              Item("etxt", 120, 10, 136, 80, "12"),  // 7
                                              Item("popb", 140, 10, 160, 120, "One;Two;Three", 1),  // 8
                                              Item("lbox", 170, 10, 210, 120, "a;b"),  // 9
                                              Item("upan", 10, 10, 30, 30),  // 10
                                              Item("larr", 10, 200, 20, 220),  // 11
                                              Item("stxt", 200, 200, 220, 300, "Label"),  // 12
                                              Item("prgb", 210, 250, 230, 350, "", 0, 0, 100),  // 13
                                          }};
};

TEST_F(CwWindowItems, OperationsByKind)
{
    // Each case is a function run on a fresh window. A failed ASSERT inside one returns from that
    // function only, so the later cases still run.
    const struct {
        const char* name;
        std::function<void(CwWindow&)> check;
    } cases[] = {
        {"unchanged text is not touched",
         [](CwWindow& w) {
             // Clears whatever area is still waiting to be drawn, so that an invalid area seen
             // afterwards can only come from SetItemText.
             w.GetWindow()->ValidRect(compat::Rect{0, 0, 1000, 1000});
             w.SetItemText(7, "12");
             EXPECT_FALSE(w.GetWindow()->HasInvalidArea());
             w.SetItemText(7, "13");
             EXPECT_TRUE(w.GetWindow()->HasInvalidArea());
         }},
        {"the most negative double empties a field",
         [](CwWindow& w) {
             w.SetItemDouble(7, kEmptyFieldValue, 2);
             EXPECT_EQ(w.GetItemText(7), "");
             w.SetItemDouble(7, 0, 2);
             EXPECT_EQ(w.GetItemText(7), "0");
             w.SetItemDouble(7, 2.50, 2);
             EXPECT_EQ(w.GetItemText(7), "2.5");
             EXPECT_DOUBLE_EQ(w.GetItemDouble(7), 2.5);
         }},
        {"check boxes as strings, mixed as false",
         [](CwWindow& w) {
             w.SetCheck(3, 1);
             EXPECT_EQ(w.GetItemValue(3, kZVVariantText).AsString(), "1");
             w.SetCheck(3, 0);
             EXPECT_EQ(w.GetItemValue(3, kZVVariantPlatformString).AsString(), "0");
             EXPECT_EQ(w.GetItemValue(3, kZVVariantText).GetKind(), kZVVariantText);
             // Mixed is a third state: GetCheck returns 2, but as a bool it reads false, and
             // HasValue treats the box as unset.
             w.SetCheck(3, kCheckMixed);  // raises the maximum of 1
             EXPECT_EQ(w.GetItemControlRef(3)->Maximum(), 2);
             EXPECT_EQ(w.GetCheck(3), 2);
             EXPECT_FALSE(w.GetItemValue(3, kZVVariantBool).AsBool());
             EXPECT_FALSE(w.HasValue(3));
         }},
        {"a radio group read through its first item",
         [](CwWindow& w) {
             int chosen = 0;
             // Makes items 4 to 6 one group whose value is the offset from its first item: item 6
             // reads as 6 - 4 = 2, and writing 1 selects item 5.
             w.Assign(4, 6, &chosen);
             w.SetCheck(6, 1);
             EXPECT_EQ(w.GetItemValue(4, kZVVariantInt).AsInt(), 2);
             EXPECT_TRUE(w.GetItemValue(4, kZVVariantBool).AsBool());
             EXPECT_EQ(w.GetItemValue(4, kZVVariantText).AsString(), "2");
             w.SetCheck(6, 0);
             // With nothing chosen the radio number is -1, and the first item is still subtracted
             // from it, giving -5. A caller has to test for a negative value, not for -1.
             EXPECT_EQ(w.GetItemValue(4, kZVVariantInt).AsInt(), -1 - 4);
             w.SetItemValue(4, ZVVariant(std::int32_t(1)));
             EXPECT_EQ(w.GetRadio(4), 5);
             EXPECT_EQ(w.GetRadio(4, 6), 5);
             EXPECT_EQ(w.GetItemValue(3, kZVVariantInt).AsInt(), 0);  // a box is no group
             EXPECT_EQ(w.GetItemValue(7, kZVVariantEmpty).AsString(), "12");
             EXPECT_EQ(w.GetRadioLimits(5), std::make_pair(4, 6));
             EXPECT_EQ(w.GetRadioLimits(7), std::make_pair(0, 0));
         }},
        {"a string value on a check box sets its title",
         [](CwWindow& w) {
             w.SetCheck(3, 1);
             // The type of the value decides what is written: text goes to the title and leaves
             // the check alone, a bool goes to the check.
             w.SetItemValue(3, ZVVariant("Renamed"));
             EXPECT_EQ(w.GetItemText(3), "Renamed");
             EXPECT_EQ(w.GetCheck(3), 1);
             w.SetItemValue(3, ZVVariant(false));
             EXPECT_EQ(w.GetCheck(3), 0);
         }},
        {"overlapping items give the higher number; enabled-only skips disabled ones",
         [](CwWindow& w) {
             // Inside both item 12 and item 13. With 13 disabled, the enabled-only search falls
             // through to 12; once 12 is hidden too, nothing is left.
             const CwWindow::LongPoint both(260, 215, 0);
             EXPECT_EQ(w.FindItem(both, false), 13);
             w.Enable(13, false);
             EXPECT_FALSE(w.IsEnabled(13));
             EXPECT_EQ(w.FindItem(both, true), 12);
             EXPECT_EQ(w.FindItem(CwWindow::LongPoint(340, 225, 0), true), -1);  // only 13 there
             EXPECT_EQ(w.FindItem(CwWindow::LongPoint(340, 225, 0), false), 13);
             EXPECT_EQ(w.FindItem(CwWindow::LongPoint(-1, 5, 0), false), -1);  // outside the window
             w.Show(12, false);
             EXPECT_EQ(w.FindItem(both, true), -1);
         }},
        {"pop-up and list selection",
         [](CwWindow& w) {
             // The template's value 1 means the first entry counted from 1, while list selection
             // counts from 0, with -1 for none.
             EXPECT_EQ(w.ListGetSelect(8), 0);
             EXPECT_EQ(w.GetItemText(8), "One");
             w.ListSetSelect(8, -1);
             EXPECT_EQ(w.ListGetSelect(8), -1);
             EXPECT_FALSE(w.HasValue(8));
             w.SetItemText(8, "Three");
             EXPECT_EQ(w.ListGetSelect(8), 2);
             EXPECT_EQ(w.GetItemValue(8, kZVVariantInt).AsInt(), 2);
             EXPECT_EQ(w.ListGetSelect(9), -1);
             w.SetItemValue(9, ZVVariant(std::int32_t(1)));
             EXPECT_EQ(w.GetItemText(9), "b");
             EXPECT_EQ(w.ListFindText(9, std::string("c")), -1);
         }},
        {"clearing a pop-up lowers its maximum by its entries",
         [](CwWindow& w) {
             // Later maximums are compared with this one: clearing takes off the three entries and
             // the added one puts one back, which leaves it 2 below the start.
             const int maximum = w.GetItemControlRef(8)->Maximum();
             w.ListClear(8);
             EXPECT_EQ(w.ListGetCount(8), 0);
             EXPECT_EQ(w.GetItemControlRef(8)->Maximum(), maximum - 3);
             w.ListAdd(8, "-");
             EXPECT_EQ(w.ListGetCount(8), 1);
             EXPECT_EQ(w.GetItemControlRef(8)->Maximum(), maximum - 2);
         }},
        {"a text that does not convert adds an empty row",
         [](CwWindow& w) {
             w.ListAdd(9, "\xFF\xFE");
             // The row is still added, so the count goes from 2 to 3 and row numbers stay in step
             // with the calls. Row 2 is read next, hence the ASSERT.
             ASSERT_EQ(w.ListGetCount(9), 3);
             EXPECT_EQ(w.ListGetText(9, 2), "");
             w.ListRemove(9, 0);
             EXPECT_EQ(w.ListGetText(9, 0), "b");
         }},
        {"moving off screen keeps the size",
         [](CwWindow& w) {
             w.MoveOffScreen(11);  // 20 wide, 10 high
             // The bottom right corner lands at -1, -1 and the size is taken off it: top -1 - 10 =
             // -11, left -1 - 20 = -21. MoveItem takes the horizontal position first.
             EXPECT_EQ(Sides(w.GetItemCurRect(11)), (std::vector<long>{-11, -21, -1, -1}));
             w.MoveItem(11, 5, 6);
             EXPECT_EQ(Sides(w.GetItemCurRect(11)), (std::vector<long>{6, 5, 16, 25}));
         }},
        {"titles are cut at 255 bytes on a character boundary",
         [](CwWindow& w) {
             // 254 bytes and a two-byte character make 256. A cut at 255 would leave half of that
             // character, so all of it goes and 254 bytes remain.
             std::string title(254, 'x');
             title += "\xC3\xA9";  // é across the 255th byte
             w.SetItemText(1, title);
             EXPECT_EQ(w.GetItemText(1), std::string(254, 'x'));
             const std::string text(300, 'y');
             w.SetItemText(7, text);  // an edit text holds it all
             EXPECT_EQ(w.GetItemText(7), text);
         }},
        {"numbers of little arrows and progress bars are their values",
         [](CwWindow& w) {
             w.SetItemInt(13, 40);
             EXPECT_EQ(w.GetItemText(13), "40");
             EXPECT_DOUBLE_EQ(w.GetItemValue(13, kZVVariantEmpty).AsDouble(), 40.0);
         }},
        {"item numbers without a control read empty and change nothing",
         [](CwWindow& w) {
             for (const int item : {0, -1, 14, 99}) {
                 EXPECT_EQ(w.GetItemText(item), "");
                 EXPECT_EQ(w.GetItemTextWide(item), nullptr);
                 EXPECT_EQ(w.GetCheck(item), 0);
                 EXPECT_EQ(w.GetItemInt(item), 0);
                 EXPECT_EQ(w.ListGetSelect(item), -1);
                 EXPECT_EQ(w.ListGetCount(item), 0);
                 EXPECT_FALSE(w.IsEnabled(item));
                 EXPECT_FALSE(w.IsVisible(item));
                 EXPECT_EQ(w.ItemType(item), ItemTypeOther);
                 EXPECT_EQ(w.GetItemValue(item, kZVVariantInt).GetKind(), kZVVariantEmpty);
                 w.SetItemText(item, "x");
                 w.SetCheck(item, 1);
                 w.ListAdd(item, "x");
                 w.Enable(item, false);
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CwWindow window(kCwWindowDialogId);
        window.CreateAllWindows(0, 0);
        // The first case uses the window pointer without testing it, so the whole test stops here
        // when there is none.
        ASSERT_NE(window.GetWindow(), nullptr);
        c.check(window);
    }
}

TEST_F(CwWindowItems, KindsAndRoles)
{
    CwWindow window(kCwWindowDialogId);
    EXPECT_EQ(window.ItemType(1), ItemTypeOther);  // no dialog yet: nothing is cached
    window.CreateAllWindows(0, 0);
    const ItemTypeEnum kinds[] = {ItemTypeButton,  ItemTypeButton,   ItemTypeCheckBox,     ItemTypeRadio,
                                  ItemTypeRadio,   ItemTypeRadio,    ItemTypeEditText,     ItemTypePopup,
                                  ItemTypeList,    ItemTypeUserPane, ItemTypeLittleArrows, ItemTypeOther,
                                  ItemTypeProgress};
    for (int item = 1; item <= 13; ++item)
        EXPECT_EQ(window.ItemType(item), kinds[item - 1]) << item;
    EXPECT_EQ(window.ItemRole(10), ItemTypeButton);
    int chosen = 0;
    // The kind of item 10 is a user pane, but its role follows what is bound to it: a button when
    // unbound, a radio button after Assign, and a check box after AssignCheck, even though the
    // earlier binding was made.
    window.Assign(10, 10, &chosen);
    EXPECT_EQ(window.ItemRole(10), ItemTypeRadio);
    CheckMark mark = kCheckOff;
    window.AssignCheck(10, &mark);
    EXPECT_EQ(window.ItemRole(10), ItemTypeCheckBox);
}

TEST_F(CwWindowItems, SelfDrawnItemsKeepTheirState)
{
    CwWindow window(kCwWindowDialogId);
    window.CreateAllWindows(0, 0);
    window.CollectStaticItems();
    ASSERT_NE(window.GetStaticItem(10), nullptr);
    for (int i = 0; i < 3; ++i)
        window.PushItem(10, true);
    // The push count stops at 2 on the third push; at the other end it stays at 0 when an item
    // that is not pushed is released.
    EXPECT_EQ(window.GetItemState(10).pushCount, 2);
    window.SetItemState(10, true, 0, false, false);
    window.PushItem(10, false);
    EXPECT_EQ(window.GetItemState(10).pushCount, 0);

    // Disabling a pressed, checked, highlighted item unchecks it, lowers one push step and
    // removes its highlight.
    window.SetCheck(10, 1);  // checks and pushes in
    window.PushItem(10, true);
    window.SetHighlighted(10);
    EXPECT_EQ(window.GetItemState(10), (StaticItemState{2, true, true}));
    window.Enable(10, false);
    EXPECT_EQ(window.GetItemState(10), (StaticItemState{1, false, false}));
    EXPECT_FALSE(window.IsEnabled(10));
    EXPECT_EQ(window.GetHighlighted(), -1);
    EXPECT_EQ(window.GetCheck(10), 0);
    // Only user panes are highlighted.
    window.SetHighlighted(3);
    EXPECT_EQ(window.GetHighlighted(), -1);
}

TEST_F(CwWindowItems, AMissingTemplateMakesNoWindow)
{
    // No dialog resource is registered under this number. The later calls have to cope with the
    // null window: reads come back empty, and Show adds nothing to the window list.
    CwWindow window(999);
    window.CreateAllWindows(0, 0);
    EXPECT_EQ(window.GetNativeDialog(), nullptr);
    EXPECT_EQ(window.GetWindow(), nullptr);
    EXPECT_EQ(window.GetItemText(1), "");
    EXPECT_EQ(window.FindItem(CwWindow::LongPoint(1, 1, 0), false), -1);
    window.Show(true);
    EXPECT_EQ(compat::GetWindowList().size(), 0u);
}

}  // namespace

namespace {

struct Rgb {
    int r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Reads one pixel straight from the image memory. The flush finishes pending drawing first; rows
// are a stride apart, which may exceed 4 bytes times the width; memcpy reads the pixel as a native
// 32-bit value with red in bits 16 to 23. The point is not checked, so it must lie on the surface.
Rgb PixelOf(CwWindow& window, int x, int y)
{
    cairo_surface_t* surface = window.GetWindow()->Surface();
    cairo_surface_flush(surface);
    const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, row + 4 * x, 4);
    return Rgb{static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
               static_cast<int>(pixel & 0xFF)};
}

// Blending can round either way, as with 255 * 0.5 = 127.5, so each channel may be off by up to 2.
void ExpectNear(const Rgb& actual, const Rgb& expected)
{
    EXPECT_NEAR(actual.r, expected.r, 2);
    EXPECT_NEAR(actual.g, expected.g, 2);
    EXPECT_NEAR(actual.b, expected.b, 2);
}

TEST_F(CwWindowItems, SelfDrawnItemsShowTheirGraphicAndOverlays)
{
    CwWindow window(kCwWindowDialogId);
    window.CreateAllWindows(0, 0);
    window.LoadCIconHandle(10, 11503);
    ASSERT_TRUE(window.GetGraphic(10)->swatch);
    EXPECT_EQ(*window.GetGraphic(10)->swatch, ZVColor(0.0, 1.0, 0.0, 1.0));
    window.LoadCIconHandle(10, 130);  // replaces the swatch
    EXPECT_FALSE(window.GetGraphic(10)->swatch);
    EXPECT_EQ(window.GetGraphic(10)->name, "cicn_130");
    EXPECT_EQ(window.GetIconId(10), 130);
    EXPECT_EQ(window.GetGraphic(3), nullptr);

    window.LoadCIconHandle(10, 11507);  // white
    window.Show(true);
    window.DrawItem(10);
    ExpectNear(PixelOf(window, 20, 20), {255, 255, 255});
    ExpectNear(PixelOf(window, 9, 20), {0xED, 0xED, 0xED});  // the erased border

    window.PushItem(10, true);  // pressed: black at 0.5
    // PushItem repaints by itself. Half black over white gives 127, and over the 0xED border 0x76:
    // the overlay reaches one pixel beyond the item, whose left edge is at 10.
    ExpectNear(PixelOf(window, 20, 20), {127, 127, 127});
    ExpectNear(PixelOf(window, 9, 20), {0x76, 0x76, 0x76});
    ExpectNear(PixelOf(window, 9, 9), {0xED, 0xED, 0xED});  // outside the rounded corner
    window.SetHighlighted(10);  // highlighted: 0.25
    // The highlight takes the place of the pressed overlay: 255 * 0.75 = 191, where both together
    // would give about 95.
    ExpectNear(PixelOf(window, 20, 20), {191, 191, 191});
    window.Enable(10, false);  // a disabled item shows no overlay
    ExpectNear(PixelOf(window, 20, 20), {255, 255, 255});

    window.ChangeItemRectColor(13, 0, 0, 0, 0, ZVColor(1.0, 0.0, 0.0, 1.0));
    window.PrepareItemDrawProcs();
    window.DrawItem(13);
    // Lies in item 13, and just past the right and bottom edges of the label in item 12.
    ExpectNear(PixelOf(window, 300, 220), {255, 0, 0});
}

}  // namespace

namespace {

TEST_F(CwWindowItems, AHeldSelfDrawnItemFollowsTheMouse)
{
    CwWindow window(kCwWindowDialogId);
    window.CreateAllWindows(0, 0);
    window.LoadCIconHandle(10, 11507);
    window.SetCheck(10, 1);  // checked, one step in
    window.Show(true);
    const compat::Point on = dialogtest::GlobalOf(window, 20, 20);
    const compat::Point off = dialogtest::GlobalOf(window, 150, 230);
    headless.PressButton(on);
    headless.Advance(0);
    // The item already stood one step in from being checked, so the press makes 2; leaving it
    // gives back only the step the press added.
    EXPECT_EQ(window.GetItemState(10).pushCount, 2);
    headless.MoveMouse(off);
    headless.Advance(0);
    EXPECT_EQ(window.GetItemState(10).pushCount, 1);
    headless.ReleaseButton(off);
    headless.Advance(0);
    EXPECT_EQ(window.GetItemState(10), (StaticItemState{1, true, false}));  // nothing chosen
    EXPECT_EQ(window.GetCheck(10), 1);

    // Released on it, a check-box item toggles.
    CheckMark mark = kCheckOn;
    // Binding a check mark gives the item the check-box role, so this time a release on it changes
    // its check.
    window.AssignCheck(10, &mark);
    headless.Advance(1);  // no double click
    headless.PressButton(on);
    headless.ReleaseButton(on);
    headless.Advance(0);
    EXPECT_EQ(window.GetCheck(10), 0);
}

}  // namespace

namespace {

TEST_F(CwWindowItems, PopUpsArePlacedBesideTheirItemAndKeptOnTheDesktop)
{
    headless.SetScreens({compat::Screen{compat::Rect{0, 0, 1024, 1280}, compat::Rect{0, 0, 1024, 1280}}});
    using SRect = CwPortBase::ShortRect;
    auto sides = [](const SRect& r) { return std::vector<long>{r.top, r.left, r.bottom, r.right}; };
    // The window's shape picks the side: this one is 400 wide and 40 high, the next 40 wide and
    // 400 high.
    const dialogtest::DialogResources wide(301, {Item("upan", 5, 10, 35, 40)}, compat::Rect{900, 100, 940, 500});
    const dialogtest::DialogResources tall(302, {Item("upan", 5, 10, 35, 40)}, compat::Rect{600, 10, 1000, 50});

    CwWindow palette(301);
    palette.CreateAllWindows(0, 0);
    SRect size(0, 0, 100, 80);
    // Near the bottom of the screen a wide window's pop-up opens above, 2 below the item's top.
    EXPECT_EQ(sides(palette.FindPlaceForPopup(SRect(905, 110, 935, 140), size)),
              (std::vector<long>{807, 110, 907, 190}));
    // The size argument is also overwritten with the placed rectangle, so it is set again before
    // each later call.
    EXPECT_EQ(sides(size), (std::vector<long>{807, 110, 907, 190}));
    // One that would cross the desktop's right edge ends at it.
    size = SRect(0, 0, 100, 80);
    EXPECT_EQ(sides(palette.FindPlaceForPopup(SRect(905, 1250, 935, 1275), size)),
              (std::vector<long>{807, 1200, 907, 1280}));

    // A tall window's pop-up goes to the right, and stays 10 above the desktop's bottom.
    CwWindow column(302);
    column.CreateAllWindows(0, 0);
    size = SRect(0, 0, 100, 80);
    // Left is 45 - 2 = 43, overlapping the item by 2. From 960 the pop-up would end at 1060, so
    // its bottom goes to 1024 - 10 = 1014 and its top to 914.
    EXPECT_EQ(sides(column.FindPlaceForPopup(SRect(960, 15, 990, 45), size)), (std::vector<long>{914, 43, 1014, 123}));
    size = SRect(0, 0, 2000, 80);  // taller than the desktop: its top stays on it
    // Keeping the bottom at 1014 would put the top at -986, so the top edge takes precedence.
    EXPECT_EQ(column.FindPlaceForPopup(SRect(960, 15, 990, 45), size).top, 0);
}

}  // namespace
