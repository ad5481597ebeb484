#include "compatAlerts.h"

#include "compatHeadless.h"
#include "compatPlatform.h"

#include <iostream>

namespace compat {

namespace {

constexpr std::int16_t kAlertWidth = 420;
constexpr std::int16_t kAlertHeight = 136;

bool sAlertsToStandardError = false;

std::vector<ShownAlert>& Shown()
{
    static std::vector<ShownAlert> alerts;
    return alerts;
}

DialogRef MakeAlert(AlertType type, const std::string& message, const std::string& explanation,
                    const AlertStdCFStringAlertParamRec& params, bool sheet)
{
    ShownAlert shown;
    shown.type = type;
    shown.message = message;
    shown.explanation = explanation;
    shown.buttons = {params.defaultText.value_or(kAlertDefaultOKText), params.cancelText.value_or(""),
                     params.otherText.value_or("")};
    shown.defaultButton = params.defaultButton;
    shown.cancelButton = params.cancelButton;
    shown.sheet = sheet;

    DialogTemplate frame;
    const Rect main = GetScreens().empty() ? Rect{0, 0, 768, 1024} : GetScreens().front().visibleFrame;
    const auto left = static_cast<std::int16_t>(main.left + (main.Width() - kAlertWidth) / 2);
    const auto top = static_cast<std::int16_t>(main.top + (main.Height() - kAlertHeight) / 3);
    frame.bounds =
        Rect{top, left, static_cast<std::int16_t>(top + kAlertHeight), static_cast<std::int16_t>(left + kAlertWidth)};
    auto button = [&](std::int16_t right, const std::string& title) {
        DialogItemTemplate item;
        item.kind = FourCC("push");
        item.bounds = Rect{100, static_cast<std::int16_t>(right - 90), 120, right};
        item.title = title;
        item.visible = !title.empty();
        return item;
    };
    auto text = [](std::int16_t top, std::int16_t bottom, const std::string& title) {
        DialogItemTemplate item;
        item.kind = FourCC("stxt");
        item.bounds = Rect{top, 70, bottom, 400};
        item.title = title;
        return item;
    };
    const DialogRef dialog =
        NewDialogFromTemplates(frame,
                               {button(400, shown.buttons[0]), button(300, shown.buttons[1]),
                                button(160, shown.buttons[2]), text(16, 48, message), text(52, 84, explanation)},
                               sheet ? WindowClass::Sheet : WindowClass::MovableAlert);
    dialog->Item(1)->SetCommand(kHICommandOK);
    dialog->Item(2)->SetCommand(kHICommandCancel);
    dialog->Item(3)->SetCommand(kHICommandOther);
    dialog->SetDefaultItem(params.defaultButton);
    dialog->SetCancelItem(params.cancelButton);
    Shown().push_back(shown);
    if (IsHeadless())
        GetHeadless().RecordAlert(message);
    return dialog;
}

}  // namespace

const std::vector<ShownAlert>& ShownAlerts() { return Shown(); }

void ClearShownAlerts() { Shown().clear(); }

void SetAlertsToStandardError(bool toStandardError) { sAlertsToStandardError = toStandardError; }

OSStatus CreateStandardAlert(AlertType type, const std::string& message, const std::string& explanation,
                             const AlertStdCFStringAlertParamRec* params, DialogRef* alert)
{
    if (!alert)
        return paramErr;
    *alert = MakeAlert(type, message, explanation, params ? *params : AlertStdCFStringAlertParamRec{}, false);
    return noErr;
}

OSStatus CreateStandardSheet(AlertType type, const std::string& message, const std::string& explanation,
                             const AlertStdCFStringAlertParamRec* params, DialogRef* sheet)
{
    if (!sheet)
        return paramErr;
    *sheet = MakeAlert(type, message, explanation, params ? *params : AlertStdCFStringAlertParamRec{}, true);
    PostScriptedAnswer(*sheet);
    return noErr;
}

OSStatus RunStandardAlert(DialogRef alert, std::int16_t* itemHit)
{
    if (!IsValidDialog(alert))
        return paramErr;
    std::int16_t hit = 0;
    if (sAlertsToStandardError) {
        const ShownAlert& shown = Shown().back();
        std::cerr << shown.message << "\n";
        if (!shown.explanation.empty())
            std::cerr << shown.explanation << "\n";
        hit = shown.defaultButton > 0 ? shown.defaultButton : kAlertStdAlertOKButton;
        DisposeDialog(alert);
        if (itemHit)
            *itemHit = hit;
        return noErr;
    }
    const WindowRef window = alert->Window();
    const EventHandlerRef handler = InstallEventHandler(
        window->Target(), {{kEventClassControl, kEventControlHit}}, [&hit, window](EventHandlerCallRef, Event& event) {
            const auto* item = static_cast<DialogItemRef>(event.control);
            if (!item || item->Number() < 1 || item->Number() > 3)
                return eventNotHandledErr;
            hit = static_cast<std::int16_t>(item->Number());
            QuitAppModalLoopForWindow(window);
            return noErr;
        });
    PostScriptedAnswer(alert);
    window->Show();
    SelectWindow(window);
    RunAppModalLoopForWindow(window);
    RemoveEventHandler(handler);
    DisposeDialog(alert);
    if (itemHit)
        *itemHit = hit;
    return noErr;
}

}  // namespace compat
