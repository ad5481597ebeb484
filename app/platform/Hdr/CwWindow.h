#pragma once
// The base of every dialog and palette window: a window made from a dialog resource (the 'DLOG'
// template and its 'DITL' item list, compatDialogs.h), whose items are addressed by their number
// from 1 (-1 stands for no item). It gives typed access to the items, converts their contents to
// and from ZVVariant by requested type, enables, shows, moves and finds them, keeps the state of
// self-drawn items (user panes), and binds items to program variables and to the key paths of a
// dialog model. The native dialog exists from CreateAllWindows on; before that, and for item
// numbers without a control, reads give empty, 0, -1 or false and setters change nothing.
// Main thread only.

#include "CwPortBase.h"
#include "DialogModel.h"
#include "ZVVariant.h"

#include "compatCFBase.h"
#include "compatDialogs.h"
#include "compatEvents.h"
#include "qkRectTemplate.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CwPortMacCarbon;
class CwToolBar;
class CwWindow;

// The kind of an item by its control.
enum ItemTypeEnum : int {
    ItemTypeOther = 0,
    ItemTypeUserPane = 1,
    ItemTypeButton = 2,
    ItemTypeCheckBox = 3,
    ItemTypeRadio = 4,
    ItemTypeList = 5,
    ItemTypePopup = 6,
    ItemTypeTabs = 7,
    ItemTypeEditText = 8,
    ItemTypeLittleArrows = 9,
    ItemTypeProgress = 10,
    ItemTypeSeparator = 11,
    ItemTypeDisclosure = 12,
};

enum CheckMark : int {
    kCheckOff = 0,
    kCheckOn = 1,
    kCheckMixed = 2,
};

// The value that empties a decimal field.
inline constexpr double kEmptyFieldValue = -1.7976931348623157e308;

struct StaticItemState {
    int pushCount = 0;
    bool checked = false;
    bool highlighted = false;
    friend bool operator==(const StaticItemState&, const StaticItemState&) = default;
};

// The state of one self-drawn item.
class StaticItem {
public:
    virtual ~StaticItem() = default;
    // Push count + 1 (in) or - 1, kept within 0 to 2.
    void Push(bool in);
    void Check(bool on) { checked = on; }
    void Highlight(bool on) { highlighted = on; }
    virtual void CheckGray(bool) { }
    // Pushes out to 0, removes the highlight, unchecks.
    void Reset();

    CwWindow* owner = nullptr;
    bool enabled = true;
    int pushCount = 0;  // 0 released, 1 pressed, 2 pressed while checked
    bool checked = false;
    bool highlighted = false;
    StaticItemState GetState() const { return {pushCount, checked, highlighted}; }
};

// What a self-drawn item shows: a colour swatch (painted inside the item by the insets), or the
// image of that name in the resources' "Images" folder.
struct ItemGraphic {
    std::optional<ZVColor> swatch;
    std::string name;
    int insetLeft = 0;
    int insetTop = 0;
    int insetRight = 0;
    int insetBottom = 0;
};

// One pop-up palette bound to an item: the palette, the item of it chosen last (shown on the
// owner's item) and whether the window deletes the palette with the binding.
class PopupInfo {
public:
    virtual ~PopupInfo() = default;
    CwToolBar* palette = nullptr;
    int itemHit = -1;
    bool owned = false;
};

// One binding of an item to a key path of the dialog model; kinds 5 and 6 fill the item's rows
// from the model's table at the path.
struct ItemMapDefinition {
    std::string keyPath;
    int item = 0;
    int kind = ItemTypeOther;
};

class CwWindow {
public:
    // The limits of a numeric item.
    class MinMax {
    public:
        virtual ~MinMax() = default;
        double minimum = 0;
        double maximum = 0;
    };
    using LongRect = qk::RectTemplate<long>;
    using LongPoint = qk::PointTemplate3D<long>;

    explicit CwWindow(short resourceId);
    virtual ~CwWindow();
    CwWindow(const CwWindow&) = delete;
    CwWindow& operator=(const CwWindow&) = delete;

    // ---- the dialog model ----
    virtual void SetDialogModel(std::shared_ptr<IDialogModelBase> model,
                                const std::vector<ItemMapDefinition>& definitions);
    std::shared_ptr<IDialogModelBase> GetDialogModel() const { return m_model; }
    virtual std::vector<std::string> RevertToDefault();
    virtual void SyncToModel();
    virtual void SyncModelToItem(const std::string& path, int item, const std::shared_ptr<IDialogModelBase>& model);
    virtual void SyncItemToModel(int item);
    virtual void SyncTableToModel(int item);
    virtual void SyncEnablesToModel();
    virtual int ItemNumberForKeyPath(const std::string& path);
    virtual std::string KeyPathForItemNumber(int item);

    // ---- values ----
    virtual void SetItemValue(int item, const ZVVariant& value);
    virtual ZVVariant GetItemValue(int item, ZVVariantDataType type);
    virtual bool HasValue(int item);

    // ---- the window ----
    virtual void Show(bool on);
    virtual bool IsVisible() { return m_visible; }
    virtual void MoveTo(const LongPoint& point);
    virtual void SetClientSize(long, long, bool) { }
    virtual compat::DialogRef GetNativeDialog() { return m_dialog; }
    virtual void SetNativeDialog(compat::DialogRef dialog) { m_dialog = dialog; }
    virtual void BringToFront();
    virtual void GetClientSize(long& width, long& height);
    virtual LongRect GetClientRect();
    virtual LongRect GetGlobalRect();
    virtual void Show(int item, bool on);
    virtual bool IsEnabled(int item);
    virtual int GetDefaultItem() { return m_defaultItem; }
    virtual void SetDefaultItem(int item) { m_defaultItem = item; }
    virtual int FindItem(const LongPoint& point, bool enabledOnly);
    virtual LongRect GetItemCurRect(int item);
    virtual ItemTypeEnum ItemType(int item);
    virtual ItemTypeEnum ItemRole(int item);
    virtual void CheckToolBarState();
    // Drawing hook for self-drawn items, after the item itself.
    virtual void DoItemDrawProc(int, CwPortBase&) { }
    virtual void OnTimer(const LongPoint& mouse);
    virtual void CreateAllWindows(int, int);
    virtual bool IsToolBar() { return false; }
    virtual void OnIdle() { }
    virtual void OnShowHelp(int);
    virtual void CollectIndeterminateCheckMarks();
    virtual bool PopupAlwaysPrefersTowardSide() { return false; }
    // Places a pop-up of rect's size beside the anchor (global coordinates), overlapping it by 2:
    // below or above for a window wider than high, else to the right or left, kept on the
    // desktop (at least 10 above its bottom). Written back into rect and returned.
    CwPortBase::ShortRect FindPlaceForPopup(const CwPortBase::ShortRect& anchor, CwPortBase::ShortRect& rect);
    CwPortBase::ShortRect FindPlaceForPopup(int item, CwPortBase::ShortRect& rect);
    // Anchored at the item of the first binding whose palette has the given one's resource id.
    CwPortBase::ShortRect FindPlaceForPopup(int item, CwPortBase::ShortRect& rect, CwToolBar* palette);
    // The top-left corner at which the palette's window opens beside the item.
    LongPoint FindPlaceForPopup(int item, CwToolBar* palette);
    // The item's pop-up palette, or none.
    virtual CwToolBar* GetPopupWindow(int item);
    // Binds the palette to the item (this window becomes its owner), deleting an owned palette
    // bound there before.
    void AssignPopup(int item, CwToolBar* palette, bool owned);
    // The shown pop-up palette under the global point, through nested pop-ups; none without one.
    CwToolBar* FindPopupWindow(const CwPortBase::ShortPoint& global);
    bool IsInWindow(const CwPortBase::ShortPoint& global);
    int GetPopupItemHit(CwToolBar* palette);
    void SetPopupItemHit(CwToolBar* palette, int item);
    void CheckImageReplacementNeed(int item);
    void ReplaceImage(int item, CwWindow* window, int windowItem);
    void ReplaceAllPopupImages();
    void SetColorMixImage(CwToolBar* palette);
    const std::map<int, PopupInfo>& GetPopups() const { return m_popups; }
    CwWindow* GetOwnerWindow() const { return m_owner; }
    void SetOwnerWindow(CwWindow* owner) { m_owner = owner; }
    short GetResourceId() const { return m_resourceId; }
    virtual void OnItemHit(int item);
    virtual void SetAssigns();
    virtual void GetAssigns();
    virtual void OnInitDialog() { InitToolBarSize(); }
    virtual bool TrackPopup(int item);
    virtual void SetVisibleFlag(bool on) { m_visible = on; }
    virtual void OnItemSelected(int item);
    virtual void OnItemChanged(int item);
    virtual bool IsInputCorrect(bool) { return true; }
    virtual void OnSpinControlChanged(int arrows, int delta);
    virtual int CheckLimits();
    virtual bool SendMeEvents() { return false; }
    virtual void OnMouseDown(const LongPoint& point);
    virtual void OnMouseMove(const LongPoint& point);
    virtual void OnMouseUp(const LongPoint& point);
    virtual void OnMouseDblClick(const LongPoint&) { }
    virtual bool OnClickCloseBox() { return true; }
    virtual bool CheckItemForExit(int) { return true; }
    virtual compat::Rect GetItemRect(int item);
    virtual void SetItemRect(int item, const LongRect& rect);
    virtual void SetHighlighted(int item);
    virtual void SetPushed(int item);
    virtual void Destroy();
    virtual void PushItem(int item, bool in);
    virtual int GetLastItemChecked() { return -1; }
    virtual void InitToolBarSize() { }
    virtual int GetCurrentPopup() { return m_shownPopup; }
    virtual void ShowPopup(int item);
    virtual int UseImageForReplacement(int item) { return item; }
    virtual CwWindow* GetEmbededDialog() { return this; }
    virtual void CheckItem(int item, bool on);
    virtual void HighlightItem(int item, bool on);
    virtual void SetStartPopup(int item) { startPopup = item; }
    virtual void TrackControl(int item, compat::ControlPartCode part);
    virtual void MoveAssignsToOwner() { }
    virtual compat::OSStatus EventProc(compat::EventHandlerCallRef callRef, compat::Event& event);
    virtual void MovePopupsToOwner() { }
    virtual void HandleControlHit(int item, compat::DialogItemRef control, compat::ControlPartCode part);

    // ---- items ----
    void GetItemIdentifiers(std::vector<int>& items);
    compat::DialogItemRef GetItemControlRef(int item);

    std::string GetItemText(int item);
    // A new string (the caller releases it), or null.
    compat::CFStringRef GetItemTextWide(int item);
    void SetItemText(int item, const std::string& text);
    void SetItemText(int item, compat::CFStringRef text);
    void SetTitle(const std::string& title) { m_title = title; }
    void SetUnicodeTitle(compat::CFStringRef title);
    const std::string& GetTitle() const { return m_title; }

    int GetItemInt(int item);
    double GetItemDouble(int item);
    void SetItemInt(int item, int value);
    void SetItemDouble(int item, double value, int digits);
    void SetItemMinMax(int item, int minimum, int maximum);

    int GetCheck(int item);
    void SetCheck(int item, int mark);

    std::pair<int, int> GetRadioLimits(int item);
    int GetRadio(int first, int last);
    int GetRadio(int item);
    void SetRadio(int first, int last, int selected);
    void SetRadio(int item);

    void ListInit(int) { }
    int ListGetCount(int item);
    void ListAddWide(int item, compat::CFStringRef text);
    void ListInsertWide(int item, compat::CFStringRef text, int row);
    void ListAdd(int item, const std::string& text);
    void ListRemove(int item, int row);
    void ListClear(int item);
    int ListGetSelect(int item);
    void ListSetSelect(int item, int row);
    // A new string (the caller releases it), or null.
    compat::CFStringRef ListGetTextWide(int item, int row);
    std::string ListGetText(int item, int row);
    int ListFindText(int item, compat::CFStringRef text);
    int ListFindText(int item, const std::string& text);
    void ListUpdateScrollBars(int, int, bool) { }

    void Enable(int item, bool on);
    void Enable(bool on);
    bool IsVisible(int item);

    bool IsInItem(const LongPoint& point, int item);
    void MoveItem(int item, long x, long y);
    void MoveOffScreen(int item);
    int GetFocus();
    void MoveFocus(bool forward);
    void MoveFocus(int item);

    CwWindowRef GetWindow();
    CwPortBase* GetPort() const { return m_port; }
    // Draws through the window's port with a context on its window (lent for the call when the
    // port holds none); nothing without a window.
    void DrawInWindowContext(const std::function<void(CwPortMacCarbon&)>& draw);
    void DrawItem(int item);
    void DrawAll();

    // ---- bindings ----
    void AssignEnable(int item, bool* variable) { m_enableFlags[item] = variable; }
    void AssignText(int item, std::string* variable) { m_texts[item] = variable; }
    void AssignInt(int item, int* variable) { m_integers[item] = variable; }
    void AssignDouble(int item, double* variable) { m_decimals[item] = variable; }
    void AssignCheck(int item, CheckMark* variable) { m_checkMarks[item] = variable; }
    // A radio group first..last whose variable holds the item number of the chosen button.
    void Assign(int first, int last, int* variable);
    // 3 a decimal binding, 2 an integer one, 1 a text one, else 0.
    int AssignedAs(int item);
    void SetLimits(int item, double minimum, double maximum);
    bool WithinLimits(int item, double value);
    // False, leaving both alone, for an item without limits.
    bool GetLimits(int item, double& minimum, double& maximum);

    void AddStringWide(int item, compat::CFStringRef text);
    void AddStringWide(int item, const std::vector<compat::CFStringRef>& texts);
    void AddString(int item, const std::string& text);
    void AddString(int item, const std::vector<std::string>& texts);
    bool HasListStrings(int item) const { return m_listStrings.count(item) != 0; }
    const std::vector<int>& GetIndeterminateCheckMarks() const { return m_mixedCheckBoxes; }

    // ---- self-drawn items ----
    void CollectStaticItems();
    // Gives the item a state and enters its kind as user pane.
    void MakeStaticItem(int item);
    StaticItem* GetStaticItem(int item);
    // The items that have a self-drawn state, ascending.
    std::vector<int> GetStaticItemNumbers() const;
    void SetItemState(int item, bool enabled, int pushCount, bool checked, bool highlighted);
    bool IsItemPushed(int item);
    StaticItemState GetItemState(int item);
    // The icon's graphic (11501 to 11507 and 11528 colour swatches, 11500 and 11508 to 11523 and
    // 11527 black ones, any other id the image "cicn_<id>"), replacing the item's graphic; the
    // item becomes a self-drawn user pane.
    void LoadCIconHandle(int item, int iconId);
    // The item becomes a swatch of the colour, inset by the four distances.
    void ChangeItemRectColor(int item, int left, int top, int right, int bottom, const ZVColor& colour);
    std::shared_ptr<ItemGraphic> GetGraphic(int item);
    int GetIconId(int item) const;
    // Draws a self-drawn item with the port current: its graphic, the pressed or highlighted
    // overlay; nothing for an item without a graphic.
    void DoButtonItemDrawProc(int item, CwPortBase& port);
    int GetHighlighted() const { return m_highlighted; }

    // ---- controls ----
    void PrepareItemDrawProcs();
    void CollectDITL();
    void SetEditTextFilters();
    int FindItemFromControl(compat::DialogItemRef control);
    int FindSpinControlledItem(int arrows);
    void OnItemSelectedPlatformDependent(int item) { OnItemHit(item); }
    void StartTimer();
    void StopTimer();
    int GetLastControlItem() const { return m_lastControlItem; }

    // The key filters and validation procedures of edit texts.
    static bool integerFilter(compat::DialogItemRef control, unsigned char character);
    static bool doubleFilter(compat::DialogItemRef control, unsigned char character);
    static bool allCharsFilter(compat::DialogItemRef control, unsigned char character);
    static void integerValidation(compat::DialogItemRef control);
    static void doubleValidation(compat::DialogItemRef control);
    static void allCharsValidation(compat::DialogItemRef control);
    static void NotifyTextFieldChanged(compat::DialogItemRef control);

    static int startPopup;

protected:
    void UserItemDrawProc(int item);
    // A palette bound to an item of its owner.
    bool IsPopupPalette() { return m_owner && IsToolBar(); }
    // The mouse-up of a pop-up palette: releases the owner's item, tears off on the banner, else
    // chooses the item and closes the pop-ups up to the top.
    void OnPopupPaletteMouseUp(const LongPoint& point);
    // What follows the role's step of choosing an item: the model write, a linked palette, the
    // image on the owner's item.
    void FinishItemSelected(int item);
    void DeleteOwnedPopups();
    // A pop-up palette going before its owner leaves no binding to itself behind.
    void UnbindFromOwner();
    // Replaces (and deletes) the window's port.
    void ReplacePort(CwPortBase* port);
    // The handler that Destroy removes with the dialog.
    void SetEventHandler(compat::EventHandlerRef handler) { m_handler = handler; }
    // The window's repeating timer is running.
    bool HasTimer() const { return m_timer != nullptr; }
    void SetLastControlItem(int item) { m_lastControlItem = item; }
    CwWindow* m_owner = nullptr;

    // Bindings, item to variable.
    std::map<int, bool*> m_enableFlags;
    std::map<int, std::string*> m_texts;
    std::map<int, int*> m_integers;
    std::map<int, double*> m_decimals;
    std::map<int, CheckMark*> m_checkMarks;
    std::map<std::pair<int, int>, int*> m_radioGroups;
    std::map<int, std::pair<int, int>> m_radioRanges;
    std::map<int, std::vector<compat::CFRef<compat::CFStringRef>>> m_listStrings;
    std::map<int, MinMax> m_limits;

private:
    void InvalItem(int item);
    bool ItemHasStaticItem(int item) { return GetStaticItem(item) != nullptr; }

    std::map<int, ItemTypeEnum> m_kinds;
    std::map<int, StaticItem> m_staticItems;
    std::map<int, std::shared_ptr<ItemGraphic>> m_graphics;
    std::map<int, PopupInfo> m_popups;
    std::map<int, int> m_iconIds;
    CwPortBase* m_port = nullptr;
    int m_highlighted = -1;
    int m_pushed = -1;
    int m_shownPopup = -1;
    std::string m_title;
    compat::CFRef<compat::CFStringRef> m_unicodeTitle;
    bool m_assigning = false;
    std::vector<int> m_mixedCheckBoxes;
    int m_defaultItem = 1;
    int m_lastControlItem = -1;
    compat::DialogRef m_dialog = nullptr;
    bool m_visible = false;
    short m_resourceId;
    std::map<int, std::string> m_itemPaths;
    std::map<std::string, int> m_pathItems;
    std::shared_ptr<IDialogModelBase> m_model;
    compat::EventLoopTimerRef m_timer = nullptr;
    compat::EventHandlerRef m_handler = nullptr;
};

// The first `limit` bytes of a UTF-8 text, cut back to a character boundary, so that no half
// character is shown (titles, parameter texts).
std::string CutUtf8Text(const std::string& text, std::size_t limit);

// ---- the platform's part of window set-up and help ----

// Run by the CwWindow constructor: default item 1, no timer.
void SpecificInitialization(CwWindow& window);
// No help is shown.
void DisplayHelp();
// False, leaving `handled` alone: no item shows help.
bool ShowHelpIfNeeded(CwWindow& window, int item, bool& handled);
// Appends the texts as rows of a list item, hiding a visible control meanwhile.
void AddDataItems(CwWindow& window, int item, const std::vector<compat::CFStringRef>& texts);
