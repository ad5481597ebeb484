#pragma once
// What the window tests share: a value model kept in a map, localized texts for alerts, and a
// fixture with the test bed's services and the headless dialog loop.

#include "AppModelTestBed.h"
#include "DialogModelBase.h"
#include "DialogTestKit.h"
#include "PlatformGlue.h"

#include "compatDialogs.h"
#include "compatWindows.h"

#include <map>
#include <string>

namespace dialogwindows {

// Paths are values of a map; commits write into it. A "doc.width" under 100 is invalid.
class MapModel : public DialogModelBase {
public:
    std::map<std::string, ZVVariant> store;
    std::map<std::string, ZVVariant> defaults;
    char unit = 1;

    bool CanPathBeHandled(const std::string& path) override { return store.count(path) != 0; }
    ZVVariant ExtractValueForPath(const std::string& path) override
    {
        const auto found = store.find(path);
        return found == store.end() ? ZVVariant() : found->second;
    }
    ZVVariant GetDefaultValueForPath(const std::string& path) override
    {
        const auto found = defaults.find(path);
        return found == defaults.end() ? ZVVariant() : found->second;
    }
    bool CommitAValue(const ZVVariant& value, const std::string& path) override
    {
        store[path] = value;
        return true;
    }
    char GetDisplayUnit() override { return unit; }
    ValidationRecord ValidateDialog() override
    {
        if (GetValueForPath("doc.width").AsDouble() < 100)
            return ValidationRecord(compat::CFRef<compat::CFStringRef>(UserStringFromString("Too narrow")).get(),
                                    "doc.width");
        return {};
    }
};

class LocalizedTexts : public testbed::TestGuiModel {
public:
    std::map<std::string, std::string> texts;
    std::optional<std::string> SGetLocalizedText(const std::string& key) override
    {
        const auto found = texts.find(key);
        return found == texts.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
};

class WindowTest : public dialogtest::DialogTest {
protected:
    static compat::DialogRef Front() { return compat::GetDialogFromWindow(compat::FrontNonFloatingWindow()); }
    // The dialog under test: the front one when the script's first step runs.
    compat::DialogRef Shown() const { return shown; }
    // Whether the dialog under test is still open and shown.
    bool IsOpen() const { return compat::IsValidDialog(shown) && shown->Window()->IsVisible(); }
    // Types the text into the item and tells the window.
    void Type(int item, const std::string& text)
    {
        compat::DialogItemRef field = shown->Item(item);
        field->SetText(text);
        compat::NotifyDialogItemChanged(field);
    }
    void Hit(int item) { compat::HitDialogItem(shown->Item(item)); }
    // Runs the call inside the headless loop with the steps at 0.1 s, the front dialog then
    // being the one under test.
    template <typename Call>
    short RunWith(Call call, std::function<void()> steps)
    {
        headless.At(0.1, [this, steps = std::move(steps)] {
            shown = Front();
            steps();
        });
        return RunModal(call);
    }

    compat::DialogRef shown = nullptr;

    testbed::TestServices services;
    std::shared_ptr<LocalizedTexts> localized = std::make_shared<LocalizedTexts>();
    testbed::ScopedService<ZvGuiModelService> gui{ZvServices::GuiModel(), localized};
};

}  // namespace dialogwindows
