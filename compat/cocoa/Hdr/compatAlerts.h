// Standard alerts and sheets: a dialog with the message, the explanation (the smaller text under
// it) and up to three buttons, made by compat (compatDialogs.h) so that both backends show it.
//
// Items: 1 the default-position button ("OK"), 2 the cancel-position button, 3 the other button,
// 4 the message, 5 the explanation; a button without a title is hidden. Return hits the default
// button, Escape the cancel button, as the parameters say. The buttons carry the commands
// kHICommandOK, kHICommandCancel and kHICommandOther.
//
// Every alert and sheet made is recorded (ShownAlerts). Headless, a scripted answer
// (Headless::PushAnswer, the button's number) is taken as the button hit; without one the alert
// waits for input like any modal loop.
#pragma once

#include "compatDialogs.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace compat {

enum AlertType : std::int16_t {
    kAlertStopAlert = 0,
    kAlertNoteAlert = 1,
    kAlertCautionAlert = 2,
    kAlertPlainAlert = 3,
};

inline constexpr std::int16_t kAlertStdAlertOKButton = 1;
inline constexpr std::int16_t kAlertStdAlertCancelButton = 2;
inline constexpr std::int16_t kAlertStdAlertOtherButton = 3;

// The system's own button titles.
inline constexpr const char* kAlertDefaultOKText = "OK";
inline constexpr const char* kAlertDefaultCancelText = "Cancel";
inline constexpr const char* kAlertDefaultOtherText = "Don't Save";

struct AlertStdCFStringAlertParamRec {
    bool movable = true;
    bool helpButton = false;
    // None: the button is not there (the default button then reads kAlertDefaultOKText).
    std::optional<std::string> defaultText;
    std::optional<std::string> cancelText;
    std::optional<std::string> otherText;
    std::int16_t defaultButton = kAlertStdAlertOKButton;  // 0: none
    std::int16_t cancelButton = 0;
};

struct ShownAlert {
    AlertType type = kAlertPlainAlert;
    std::string message;
    std::string explanation;
    std::array<std::string, 3> buttons;  // by item number; empty: not there
    std::int16_t defaultButton = 0;
    std::int16_t cancelButton = 0;
    bool sheet = false;
};
const std::vector<ShownAlert>& ShownAlerts();
void ClearShownAlerts();

// A batch run (no one to answer): while set, RunStandardAlert writes the message and the
// explanation to the standard error stream and answers the default button (1 when there is none)
// without showing anything.
void SetAlertsToStandardError(bool toStandardError);

// A new alert dialog (invisible); paramErr without an out pointer.
OSStatus CreateStandardAlert(AlertType type, const std::string& message, const std::string& explanation,
                             const AlertStdCFStringAlertParamRec* params, DialogRef* alert);
// Shows the alert application-modal until a button is hit, then disposes of it; the button's
// number in itemHit.
OSStatus RunStandardAlert(DialogRef alert, std::int16_t* itemHit);
// The same dialog as a sheet window (show it with ShowSheetWindow; the program handles its
// control hits and disposes of it). Headless, a scripted answer is posted as the hit at once.
OSStatus CreateStandardSheet(AlertType type, const std::string& message, const std::string& explanation,
                             const AlertStdCFStringAlertParamRec* params, DialogRef* sheet);

}  // namespace compat
