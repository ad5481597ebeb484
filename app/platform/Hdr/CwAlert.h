#pragma once
// Alerts: every message box is a string alert, one text holding the message, an optional
// explanation and up to three button titles, shown as the standard alert (application-modal) or
// sheet (compatAlerts.h).
//
// The alert text: the message, then button 1, button 2 and button 3, each after a U+0001; all after
// the third separator is button 3. A message with exactly one "\n" is message and explanation.
// Button 1 is the default position ("Stop" on an empty stop alert, else the system's OK); button 2
// the cancel position, shown when not empty: a leading "DEFAULT" makes it the default button (and
// button 1 the cancel one), "-1" the system's Cancel title; button 3 ("-1": the system's title)
// is shown when not empty. Results: the button (1, 2 or 3), -128 for a sheet (answered later),
// a negative status when the alert cannot be made. While a scripting event is handled, or when
// the program may not interact, the answer is the default button without showing anything.

#include "CwModal.h"

#include "compatCFBase.h"

#include <memory>
#include <string>

// Alert kinds.
inline constexpr short kStopAlert = 0;
inline constexpr short kNoteAlert = 1;
inline constexpr short kCautionAlert = 2;

// The platform half of an alert; it does nothing with the port here.
class CwAlertImpl {
public:
    virtual ~CwAlertImpl() = default;
    virtual void OnUpdate(CwPortBase*) { }
    static std::shared_ptr<CwAlertImpl> SCreate();
};

class CwAlertImplMac : public CwAlertImpl { };

class CwAlert : public CwModal {
public:
    explicit CwAlert(short resourceId)
        : CwModal(resourceId)
    {
    }
    // Any button closes an alert.
    bool ExitOnItemHit(int item) override { return ItemType(item) == ItemTypeButton; }
    virtual void OnUpdate() { CwAlertImpl::SCreate()->OnUpdate(GetPort()); }
};

class CwStringAlert : public CwAlert {
public:
    // Retains the text.
    CwStringAlert(short kind, compat::CFStringRef text);
    using CwAlert::DoModal;
    virtual short DoModal(const Document* document);
    // A subclass may write the message itself (UTF-8); false: the alert text's message is used.
    virtual bool SetMessageWide(std::string&) { return false; }
    short GetKind() const { return m_kind; }

private:
    short m_kind;
    compat::CFRef<compat::CFStringRef> m_text;
};

// The numbered string with "^0" to "^3" filled, shown as an alert.
short StringAlert(short kind, short stringId, Document* document, const std::string& p0 = {},
                  const std::string& p1 = {}, const std::string& p2 = {}, const std::string& p3 = {});
short StringAlert(short kind, const std::string& text, Document* document);
// The localized text "ALERT_STRING_<id>" with "^0" to "^3" filled once each.
short StringAlertWide(short kind, short stringId, Document* document, compat::CFStringRef p0 = nullptr,
                      compat::CFStringRef p1 = nullptr, compat::CFStringRef p2 = nullptr,
                      compat::CFStringRef p3 = nullptr);
short StringAlertWide(short kind, compat::CFStringRef text, Document* document);
// The user's alert sound.
void PlayMacAlertSound(short);
