/*
 * Checks the two ways in which a dialog's items exchange values with the program. A model is bound
 * by paths: SyncToModel shows its values, and a hit or SyncItemToModel writes an item back.
 * Variables are bound by address: SetAssigns puts them into the items and GetAssigns reads them
 * back. TestModel keeps everything in maps that tests fill and inspect directly. The fixture
 * creates the native window before each test, so items can be used at once. Limits, the timer's
 * corrections and mixed check boxes are tested at the end.
 */
#include "CwWindow.h"

#include "DialogTestKit.h"
#include "PlatformGlue.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using dialogtest::Item;

constexpr short kBindingsDialogId = 310;

// A model of paths with values, limits, tables and states; it records what is written.
class TestModel : public IDialogModelBase {
public:
    // Indexing the map means that an unknown path reads as a default variant and gains an entry;
    // it does not fail.
    ZVVariant GetValueForPath(const std::string& path) override { return values[path]; }
    bool SetValueForPath(const ZVVariant& value, const std::string& path) override
    {
        values[path] = value;
        // Keeps the order and the repeats of writes, which the map of values alone would lose.
        written.push_back(path);
        return true;
    }
    ZVVariant GetMinimumValueForPath(const std::string& path) override { return minimums[path]; }
    ZVVariant GetMaximumValueForPath(const std::string& path) override { return maximums[path]; }
    int GetTableRowsCount(const std::string& path) override { return static_cast<int>(tables[path].size()); }
    ZVVariant GetTableCellValue(const std::string& path, int row) override
    {
        // The row is not checked here, so callers must stay below GetTableRowsCount.
        return tables[path][static_cast<std::size_t>(row)];
    }
    // Paths are enabled and visible unless a test lists them, so a test names just the exceptions.
    bool ValueIsEnabled(const std::string& path) override { return !disabled.count(path); }
    bool ValueIsVisible(const std::string& path) override { return !hidden.count(path); }
    // Reports the paths a test has put there and changes no values itself; the test sets the
    // default value by hand.
    std::vector<std::string> RevertKnownPathsToDefaults() override { return reverted; }
    void Commit() override { ++commits; }

    std::map<std::string, ZVVariant> values, minimums, maximums;
    std::map<std::string, std::vector<ZVVariant>> tables;
    std::set<std::string> disabled, hidden;
    std::vector<std::string> written, reverted;
    int commits = 0;
};

class CwWindowBindings : public dialogtest::DialogTest {
protected:
    // The body runs after the members are built, so the dialog's resources are already in place
    // when the native window is made.
    CwWindowBindings() { window.CreateAllWindows(0, 0); }

    dialogtest::DialogResources resources{kBindingsDialogId,
                                          {
                                              Item("push", 10, 300, 30, 380, "OK"),  // 1
                                              Item("rdio", 60, 10, 76, 100, "A"),  // 2
                                              Item("rdio", 80, 10, 96, 100, "B"),  // 3
                                              Item("rdio", 100, 10, 116, 100, "C"),  // 4
                                              Item("etxt", 120, 10, 136, 80, "1"),  // 5
                                              Item("popb", 140, 10, 160, 120, "", 0),  // 6
                                              Item("lbox", 170, 10, 210, 120, "x;y"),  // 7
                                              Item("cbox", 40, 10, 56, 120, "Box", 2, 0, 2),  // 8
                                              Item("cbox", 20, 10, 36, 120, "Box", 0, 0, 2),  // 9
                                          }};
    // Declared after resources, as it refers to the dialog by their id; on the way out it is
    // destroyed before them.
    CwWindow window{kBindingsDialogId};
    std::shared_ptr<TestModel> model = std::make_shared<TestModel>();
};

TEST_F(CwWindowBindings, ARadioGroupWritesTheChosenIndexThroughItsFirstItem)
{
    int chosen = 0;
    // Items 2 to 4 form one group, addressed by its first item.
    window.Assign(2, 4, &chosen);
    model->values["choice"] = ZVVariant(std::int32_t(0));
    window.SetDialogModel(model, {{"choice", 2, ItemTypeRadio}});
    window.SyncToModel();
    // GetRadio answers with an item number, so the model's index 0 shows as item 2.
    EXPECT_EQ(window.GetRadio(2), 2);

    compat::HitDialogItem(window.GetItemControlRef(4));  // the third button
    EXPECT_EQ(window.GetRadio(2), 4);
    // The model receives the position in the group, 4 - 2 = 2, while the assigned variable below
    // receives the item number, 4.
    EXPECT_EQ(model->values["choice"].AsInt(), 2);
    EXPECT_EQ(model->values["choice"].GetKind(), kZVVariantInt);
    window.GetAssigns();
    EXPECT_EQ(chosen, 4);
}

TEST_F(CwWindowBindings, PathsModelStatesAndTables)
{
    model->values["length"] = ZVVariant(std::int32_t(3));
    model->values["selectedDisplayUnitsIndex"] = ZVVariant(std::int32_t(0));
    // The empty middle cell is left out of the pop-up, so "in" moves from table row 2 to list row
    // 1.
    model->tables["selectedDisplayUnitsIndex"] = {ZVVariant("cm"), ZVVariant(), ZVVariant("in")};
    model->minimums["length"] = ZVVariant(std::int32_t(1));
    model->maximums["length"] = ZVVariant(100.0);
    window.SetDialogModel(model,
                          {{"length", 5, ItemTypeEditText},
                           {"other", 5, ItemTypeEditText},  // the first path of an item stays
                           {"selectedDisplayUnitsIndex", 6, ItemTypePopup}});
    EXPECT_EQ(window.KeyPathForItemNumber(5), "length");
    EXPECT_EQ(window.ItemNumberForKeyPath("other"), 5);
    EXPECT_EQ(window.ItemNumberForKeyPath("none"), -1);
    EXPECT_EQ(window.KeyPathForItemNumber(7), "");
    // The maximum itself is allowed; 0.5 fails against the minimum of 1.
    EXPECT_TRUE(window.WithinLimits(5, 100));
    EXPECT_FALSE(window.WithinLimits(5, 0.5));

    // The table's non-empty cells become the pop-up's rows at the next SetAssigns.
    window.SetAssigns();
    EXPECT_EQ(window.ListGetCount(6), 2);
    EXPECT_EQ(window.ListGetText(6, 1), "in");
    window.SyncToModel();
    EXPECT_EQ(window.GetItemText(5), "3");
    EXPECT_EQ(window.ListGetSelect(6), 0);

    // Choosing other display units shows every bound item again.
    model->values["length"] = ZVVariant(std::int32_t(7));
    window.ListSetSelect(6, 1);
    window.SyncItemToModel(6);
    // The model gets the row within the pop-up, 1, and not the table row that "in" came from.
    EXPECT_EQ(model->values["selectedDisplayUnitsIndex"].AsInt(), 1);
    // Item 5 showed 3 until now. Writing the display units path was enough to refresh it, without
    // another SyncToModel.
    EXPECT_EQ(window.GetItemText(5), "7");

    // States follow the model after every hit.
    model->disabled.insert("length");
    model->hidden.insert("selectedDisplayUnitsIndex");
    // The hit is on item 5, but the states of all bound items are read again, so item 6 disappears
    // as well.
    window.OnItemHit(5);
    EXPECT_FALSE(window.IsEnabled(5));
    EXPECT_FALSE(window.IsVisible(6));

    model->reverted = {"length"};
    model->values["length"] = ZVVariant(std::int32_t(9));
    // The result is the model's list of changed paths. The items on them are shown anew, so item 5
    // goes from 7 to 9.
    EXPECT_EQ(window.RevertToDefault(), std::vector<std::string>{"length"});
    EXPECT_EQ(window.GetItemText(5), "9");

    window.SyncTableToModel(6);
    // Filling the pop-up a second time replaces its rows; appending would give 4.
    EXPECT_EQ(window.ListGetCount(6), 2);
}

TEST_F(CwWindowBindings, VariablesGoInAndComeBack)
{
    std::string text = "hello";
    int index = 1;
    CheckMark mark = kCheckOn;
    bool enabled = false;
    // The window keeps the addresses and writes through them in GetAssigns, so the variables must
    // live at least that long.
    window.AssignText(5, &text);
    window.AssignInt(7, &index);
    window.AssignCheck(9, &mark);
    window.AssignEnable(8, &enabled);
    window.AddString(7, std::vector<std::string>{"never shown"});
    window.SetAssigns();
    EXPECT_EQ(window.GetItemText(5), "hello");
    EXPECT_EQ(window.ListGetSelect(7), 1);
    EXPECT_EQ(window.ListGetCount(7), 2);  // a list with rows is not filled again
    EXPECT_EQ(window.GetCheck(9), 1);
    EXPECT_FALSE(window.IsEnabled(8));
    // Text bindings answer 1 and integer ones 2. Item 8 is bound by its enabled state alone and
    // answers 0.
    EXPECT_EQ(window.AssignedAs(5), 1);
    EXPECT_EQ(window.AssignedAs(7), 2);
    EXPECT_EQ(window.AssignedAs(8), 0);

    window.SetItemText(5, "bye");
    window.ListSetSelect(7, 0);
    window.SetCheck(9, 0);
    window.Enable(8, true);
    window.GetAssigns();
    EXPECT_EQ(text, "bye");
    EXPECT_EQ(index, 0);
    EXPECT_EQ(mark, kCheckOff);
    EXPECT_TRUE(enabled);

    window.ListClear(7);
    window.SetAssigns();
    // The rows given to AddString are kept, so the list fills from them once it is empty.
    EXPECT_EQ(window.ListGetText(7, 0), "never shown");
}

TEST_F(CwWindowBindings, LimitsChecksSpinAndTimerTick)
{
    window.SetLimits(5, 1, 100);
    window.SetItemText(5, "");
    // A result of 0 means that all fields pass; otherwise it is the number of the failing item, as
    // with 5 below. Empty text is not read as 0, which would be under the minimum.
    EXPECT_EQ(window.CheckLimits(), 0);  // empty passes
    window.SetItemText(5, "abc");  // reads as 0
    EXPECT_EQ(window.CheckLimits(), 5);
    window.SetItemText(5, "50");
    EXPECT_EQ(window.CheckLimits(), 0);

    // A visible field showing 150 becomes the maximum at the next tick.
    window.SetItemText(5, "150");
    // The tick corrects fields only while they can be seen, so the window has to be shown before
    // the value changes.
    window.OnTimer(CwWindow::LongPoint(0, 0, 0));
    EXPECT_EQ(window.GetItemText(5), "150");  // not visible yet
    window.Show(true);
    window.OnTimer(CwWindow::LongPoint(0, 0, 0));
    EXPECT_EQ(window.GetItemText(5), "100");
    window.SetItemText(5, "-3");
    window.OnTimer(CwWindow::LongPoint(0, 0, 0));
    // Values are pulled to the nearer limit: -3 becomes the minimum, 1, just as 150 became 100.
    EXPECT_EQ(window.GetItemText(5), "1");
}

TEST_F(CwWindowBindings, MixedCheckBoxesAreCollectedEachTime)
{
    window.CollectIndeterminateCheckMarks();
    window.CollectIndeterminateCheckMarks();
    // Item 8 starts in the mixed state, 2, and item 9 does not. Each call appends without clearing
    // the list, so two calls list item 8 twice.
    EXPECT_EQ(window.GetIndeterminateCheckMarks(), (std::vector<int>{8, 8}));
}

}  // namespace
