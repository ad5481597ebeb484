/*
 * Shows alerts made from a single text that carries the message and up to three button titles. The
 * StringAlert overloads turn ids and plain strings into text and end in the StringAlertWide that
 * creates a CwStringAlert and runs it. An alert for a document with no open sheet becomes a sheet
 * that finishes later and deletes itself; other alerts run modally and return the item hit. When
 * interaction is not possible, the default answer is returned without showing anything.
 */
#include "CwAlert.h"

#include "AppGlobals.h"
#include "IdleTimer.h"
#include "PlatformGlue.h"
#include "ResourceStrings.h"
#include "WindowUtilities.h"
#include "ZvGuiModelService.h"

#include "compatAlerts.h"
#include "compatInput.h"

namespace {

constexpr char kSeparator = '\x01';
constexpr const char* kDefaultMarker = "DEFAULT";

struct AlertParts {
    std::string message;
    std::string buttons[3];
    bool secondIsDefault = false;
};

// With | standing for the separator, "Save?|Yes|DEFAULTNo" gives message "Save?", buttons "Yes"
// and "No", and marks the second as default. Missing fields stay empty, and the fourth takes all
// the remaining text, further separators included.
AlertParts SplitAlertText(const std::string& text)
{
    AlertParts parts;
    std::size_t start = 0;
    for (int field = 0; field < 4; ++field) {
        const std::size_t end = field < 3 ? text.find(kSeparator, start) : std::string::npos;
        std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (field == 0)
            parts.message = std::move(piece);
        else
            parts.buttons[field - 1] = std::move(piece);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // rfind with position 0 tests only the start of the title.
    if (parts.buttons[1].rfind(kDefaultMarker, 0) == 0) {
        parts.buttons[1].erase(0, std::char_traits<char>::length(kDefaultMarker));
        parts.secondIsDefault = true;
    }
    return parts;
}

compat::AlertType AlertTypeOf(short kind)
{
    switch (kind) {
    case kStopAlert:
        return compat::kAlertStopAlert;
    case kNoteAlert:
        return compat::kAlertNoteAlert;
    case kCautionAlert:
        return compat::kAlertCautionAlert;
    default:
        return compat::kAlertPlainAlert;
    }
}

// The localized alert format filled: each "\001" becomes the separator, then the first "^0" to
// "^3" take the arguments in turn.
std::string FormatLocalizedAlert(std::string format, const compat::CFStringRef (&arguments)[4])
{
    // The search is for four characters, a backslash and three digits, replaced by one separator
    // byte. It runs before the arguments go in, so the same four characters inside an argument
    // stay as text.
    for (std::size_t at; (at = format.find("\\001")) != std::string::npos;)
        format.replace(at, 4, 1, kSeparator);
    for (int i = 0; i < 4; ++i) {
        const std::string placeholder = "^" + std::to_string(i);
        const std::size_t at = format.find(placeholder);
        // A null argument removes its placeholder.
        if (at != std::string::npos)
            format.replace(at, placeholder.size(), arguments[i] ? StringFromUserString(arguments[i]) : std::string());
    }
    return format;
}

}  // namespace

std::shared_ptr<CwAlertImpl> CwAlertImpl::SCreate() { return std::make_shared<CwAlertImplMac>(); }

// Retains the text, so the caller may release its own reference after construction. A null text is
// treated as empty in DoModal.
CwStringAlert::CwStringAlert(short kind, compat::CFStringRef text)
    : CwAlert(0)
    , m_kind(kind)
    , m_text(compat::CFRef<compat::CFStringRef>::Retain(text))
{
}

// Returns the number of the button, the default answer when nothing may be shown, an error status,
// or -128 when a sheet has been put up and its answer is still to come.
short CwStringAlert::DoModal(const Document* document)
{
    // A document that already has a sheet open gets an ordinary modal alert.
    const bool sheet = document && GetOpenSheets(document).empty();
    m_deleteOnClose = document != nullptr;
    m_sheetDocument = sheet ? const_cast<Document*>(document) : nullptr;
    if (sheet)
        GetOpenSheets(document).insert(this);

    const StIdleTimerPause idle;
    ProcessSerialNumber front;
    bool wasFront = false;
    const compat::OSErr interaction = InteractWithUser(front, wasFront);
    // The destructor gives the front back to the earlier process on every way out of the function,
    // but only if interaction was granted and this application was not in front.
    struct RestoreFront {
        const compat::OSErr& interaction;
        ProcessSerialNumber& front;
        bool& wasFront;
        ~RestoreFront()
        {
            if (interaction == compat::noErr && !wasFront)
                SetFrontProcess(front);
        }
    } restore{interaction, front, wasFront};

    AlertParts parts = SplitAlertText(m_text ? StringFromUserString(m_text.get()) : std::string());
    if (gInHighLevelEvent != 0 || interaction != compat::noErr)
        return parts.secondIsDefault ? 2 : 1;

    if (parts.buttons[0].empty() && m_kind == kStopAlert)
        parts.buttons[0] = "Stop";
    std::string explanation;
    // Only a message with exactly one line break is split: "A\nB" gives title "A" and explanation
    // "B", while "A\nB\nC" stays whole.
    if (const std::size_t line = parts.message.find('\n');
        line != std::string::npos && parts.message.find('\n', line + 1) == std::string::npos) {
        explanation = parts.message.substr(line + 1);
        parts.message.erase(line);
    }

    compat::AlertStdCFStringAlertParamRec params;
    params.movable = true;
    params.helpButton = false;
    if (!parts.buttons[0].empty())
        params.defaultText = parts.buttons[0];
    // A title of "-1" asks for the system's standard text; an empty one leaves the parameter
    // untouched.
    if (parts.buttons[1] == "-1")
        params.cancelText = compat::kAlertDefaultCancelText;
    else if (!parts.buttons[1].empty())
        params.cancelText = parts.buttons[1];
    if (parts.buttons[2] == "-1")
        params.otherText = compat::kAlertDefaultOtherText;
    else if (!parts.buttons[2].empty())
        params.otherText = parts.buttons[2];
    params.defaultButton = compat::kAlertStdAlertOKButton;
    params.cancelButton = parts.buttons[1].empty() ? 0 : compat::kAlertStdAlertCancelButton;
    // The two roles are swapped: the cancel button becomes the default and the OK button takes the
    // cancel role. Without a second title there is no default button.
    if (parts.secondIsDefault) {
        params.defaultButton = parts.buttons[1].empty() ? 0 : compat::kAlertStdAlertCancelButton;
        params.cancelButton = compat::kAlertStdAlertOKButton;
    }

    std::string message;
    // SetMessageWide gets the first chance to supply the message; the split text is used only if
    // it returns false.
    if (!SetMessageWide(message))
        message += parts.message;

    const compat::AlertType type = AlertTypeOf(m_kind);
    compat::DialogRef alert = nullptr;
    if (sheet) {
        compat::CreateStandardSheet(type, message, explanation, &params, &alert);
        const CwWindowRef window = alert->Window();
        // The handler runs after DoModal has returned and uses this object, so a sheet's alert
        // must be allocated with new.
        compat::InstallEventHandler(window->Target(), {{compat::kEventClassControl, compat::kEventControlHit}},
                                    [this, alert](compat::EventHandlerCallRef, compat::Event& event) {
                                        const int item = event.command == compat::kHICommandCancel ? 2
                                            : event.command == compat::kHICommandOther             ? 3
                                                                                                   : 1;
                                        // The item is reported while the object and dialog still
                                        // exist. Deleting the object comes last, and nothing after
                                        // it may use a member.
                                        OnItemHit(item);
                                        compat::HideSheetWindow(alert->Window());
                                        compat::DisposeDialog(alert);
                                        delete this;
                                        return compat::noErr;
                                    });
        compat::ShowSheetWindow(window, GetDocumentWindow(document));
        return -128;
    }
    compat::OSStatus status = compat::CreateStandardAlert(type, message, explanation, &params, &alert);
    if (status != compat::noErr)
        return static_cast<short>(status);
    // The alert needs the application in front; the guard above undoes this on return.
    MakeAppFrontmost();
    std::int16_t hit = 0;
    status = compat::RunStandardAlert(alert, &hit);
    return static_cast<short>(status != compat::noErr ? status : hit);
}

short StringAlert(short kind, short stringId, Document* document, const std::string& p0, const std::string& p1,
                  const std::string& p2, const std::string& p3)
{
    return StringAlert(kind, Rsrc_GetString(stringId, p0, p1, p2, p3), document);
}

short StringAlert(short kind, const std::string& text, Document* document)
{
    const compat::CFRef<compat::CFStringRef> wide(UserStringFromString(text));
    return StringAlertWide(kind, wide.get(), document);
}

// The text is looked up by key, so id 12 reads "ALERT_STRING_12". If it is missing or empty, the
// alert is still run with a null text.
short StringAlertWide(short kind, short stringId, Document* document, compat::CFStringRef p0, compat::CFStringRef p1,
                      compat::CFStringRef p2, compat::CFStringRef p3)
{
    const std::optional<std::string> format =
        ZvServices::GuiModel()->SGetLocalizedText("ALERT_STRING_" + std::to_string(stringId));
    compat::CFRef<compat::CFStringRef> text;
    if (format && !format->empty())
        text =
            compat::CFRef<compat::CFStringRef>(UserStringFromString(FormatLocalizedAlert(*format, {p0, p1, p2, p3})));
    return StringAlertWide(kind, text.get(), document);
}

short StringAlertWide(short kind, compat::CFStringRef text, Document* document)
{
    auto* alert = new CwStringAlert(kind, text);
    // For a sheet the object may be touched no more after this call, as its handler deletes it.
    const short result = alert->DoModal(static_cast<const Document*>(document));
    // A sheet's alert belongs to its sheet from now on.
    if (result != -128)
        delete alert;
    return result;
}

void PlayMacAlertSound(short) { compat::SysBeep(); }
