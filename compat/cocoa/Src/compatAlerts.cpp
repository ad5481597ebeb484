/*
 * Lays out alerts and sheets as dialogs, records them, and runs the modal ones to an answer. Both
 * creating calls go through MakeAlert, which measures the texts, builds three buttons and two
 * texts, and adds a record to the list behind ShownAlerts. RunStandardAlert takes such a dialog,
 * waits for a button hit or answers at once on standard error, then disposes of it. A sheet gets
 * no loop here: CreateStandardSheet queues its scripted answer, if there is one, as soon as the
 * sheet exists.
 */
#include "compatAlerts.h"

#include "compatDialogs.h"

#include "compatHeadless.h"
#include "compatPlatform.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace compat {

namespace {

// The alert's narrowest and widest frame, its margins, the texts' left edge (room for the icon)
// and its buttons.
constexpr int kAlertWidth = 420;
constexpr int kAlertMaxWidth = 640;
constexpr int kAlertMinHeight = 136;
constexpr int kAlertMargin = 20;
constexpr int kAlertTextLeft = 70;
constexpr int kAlertTop = 16;
constexpr int kAlertButtonHeight = 20;
constexpr int kAlertButtonWidth = 90;
constexpr int kAlertButtonGap = 12;

std::int16_t To16(int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); }

bool sAlertsToStandardError = false;

std::vector<ShownAlert>& Shown()
{
    static std::vector<ShownAlert> alerts;
    return alerts;
}

// The item order is a contract: 1 default, 2 cancel, 3 other, then the message and the
// explanation. RunStandardAlert accepts items 1 to 3 as answers, so a new item belongs after them.
DialogRef MakeAlert(AlertType type, const std::string& message, const std::string& explanation,
                    const AlertStdCFStringAlertParamRec& params, bool sheet)
{
    ShownAlert shown;
    shown.type = type;
    shown.message = message;
    shown.explanation = explanation;
    // A missing cancel or other title becomes empty, which hides that button below but keeps its
    // item number.
    shown.buttons = {params.defaultText.value_or(kAlertDefaultOKText), params.cancelText.value_or(""),
                     params.otherText.value_or("")};
    shown.defaultButton = params.defaultButton;
    shown.cancelButton = params.cancelButton;
    shown.sheet = sheet;

    // As wide as the longest paragraph asks (between the narrowest and the widest frame), as tall as
    // the wrapped texts and the buttons need: no text is cut.
    double widest = 0;
    for (const std::string& textOfAlert : {message, explanation})
        for (const std::string& line : WrapDialogText(textOfAlert, 1e9))
            widest = std::max(widest, DialogTextWidth(line));
    // The 2 extra units leave the column slightly wider than the longest paragraph. A widest line
    // of 400 gives 400 + 70 + 20 + 2 = 492 and a column of 402; one of 300 gives 392, raised to
    // 420; one of 800 is held at 640 and wraps in a column of 550.
    const int width = std::clamp(static_cast<int>(std::ceil(widest)) + kAlertTextLeft + kAlertMargin + 2, kAlertWidth,
                                 kAlertMaxWidth);
    const int column = width - kAlertTextLeft - kAlertMargin;
    const auto linesHeight = [column](const std::string& textOfAlert) {
        return static_cast<int>(WrapDialogText(textOfAlert, column).size()) * kDialogTextLineHeight;
    };
    const int messageHeight = std::max<int>(kDialogTextLineHeight, linesHeight(message));
    const int explanationTop = kAlertTop + messageHeight + 8;
    const int explanationHeight = linesHeight(explanation);
    // With short texts the buttons start at 136 - 36 = 100 and the height becomes 100 + 20 + 16 =
    // 136, exactly kAlertMinHeight.
    const int buttonsTop = std::max(explanationTop + explanationHeight + 16, kAlertMinHeight - 36);
    const int height = buttonsTop + kAlertButtonHeight + 16;

    DialogTemplate frame;
    const Rect main = GetScreens().empty() ? Rect{0, 0, 768, 1024} : GetScreens().front().visibleFrame;
    const int left = main.left + (main.Width() - width) / 2;
    // A third of the spare height goes above the alert: on the fallback screen, 768 high, an alert
    // of 136 starts at (768 - 136) / 3 = 210. One taller than the screen starts at the screen's
    // top edge, not above it.
    const int top = std::max<int>(main.top, main.top + (main.Height() - height) / 3);
    frame.bounds = Rect{To16(top), To16(left), To16(top + height), To16(left + width)};
    // Buttons as wide as their titles: the default at the right, cancel before it, the other one at
    // the left.
    const auto buttonWidth = [](const std::string& title) {
        return std::max(kAlertButtonWidth, static_cast<int>(std::ceil(DialogTextWidth(title))) + 24);
    };
    auto button = [&](int right, const std::string& title) {
        DialogItemTemplate item;
        item.kind = FourCC("push");
        item.bounds = Rect{To16(buttonsTop), To16(right - buttonWidth(title)), To16(buttonsTop + kAlertButtonHeight),
                           To16(right)};
        item.title = title;
        item.visible = !title.empty();
        return item;
    };
    auto text = [&](int textTop, int textHeight, const std::string& title) {
        DialogItemTemplate item;
        item.kind = FourCC("stxt");
        item.bounds =
            Rect{To16(textTop), To16(kAlertTextLeft), To16(textTop + textHeight), To16(kAlertTextLeft + column)};
        item.title = title;
        return item;
    };
    const int defaultRight = width - kAlertMargin;
    // At width 420 with three buttons of 90, the default ends at 400, cancel at 400 - 90 - 12 =
    // 298, and the other one runs from 20 to 110.
    const int cancelRight = defaultRight - buttonWidth(shown.buttons[0]) - kAlertButtonGap;
    const int otherRight = kAlertMargin + buttonWidth(shown.buttons[2]);
    const DialogRef dialog = NewDialogFromTemplates(
        frame,
        {button(defaultRight, shown.buttons[0]), button(cancelRight, shown.buttons[1]),
         button(otherRight, shown.buttons[2]), text(kAlertTop, messageHeight, message),
         text(explanationTop, std::max(explanationHeight, int{kDialogTextLineHeight}), explanation)},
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

// Takes over a valid alert: it is disposed of on both paths, so the caller must not use the
// reference afterwards. A null itemHit is allowed, and the answer stays 0 if the modal loop ends
// without a button hit.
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
    // The handler writes to the local hit by reference, so it must not outlive this call. It is
    // removed before DisposeDialog, because the window takes its remaining handlers with it.
    const EventHandlerRef handler = InstallEventHandler(
        window->Target(), {{kEventClassControl, kEventControlHit}}, [&hit, window](EventHandlerCallRef, Event& event) {
            const auto* item = static_cast<DialogItemRef>(event.control);
            if (!item || item->Number() < 1 || item->Number() > 3)
                return eventNotHandledErr;
            hit = static_cast<std::int16_t>(item->Number());
            QuitAppModalLoopForWindow(window);
            return noErr;
        });
    // Queued once the handler is in place and before the loop starts, so the loop finds the
    // scripted hit waiting.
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
