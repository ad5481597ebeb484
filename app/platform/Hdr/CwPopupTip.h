#pragma once
// The pop-up tip that explains what lies under the mouse: the system shows it as the help tag
// (a tooltip) of the port's window over a hot rectangle. One tip per caller; a tip lives until the
// caller replaces it through SCreate or deletes it.

#include "CwPortBase.h"

#include "compatCFBase.h"
#include "compatCarbonTypes.h"

#include <string>
#include <vector>

class CwPopupTip {
public:
    virtual ~CwPopupTip() = default;

    // The tip for a rectangle of the port (local coordinates) with these lines. The current tip
    // comes back itself when it has the same text and rectangle; otherwise it is deleted, the
    // caller's pointer becomes null and a new tip is returned, which the caller stores.
    static CwPopupTip* SCreate(CwPortBase*& port, const CwPortBase::LongRect& rect,
                               const std::vector<std::string>& tips, CwPopupTip*& current);

    // The lines joined (CwPopupTipMac::SCollapseTipText).
    const std::string& GetText() const { return m_text; }

protected:
    std::string m_text;
};

// The help content record given to the window: version 3, the hot rectangle in global
// coordinates, the default tag side, the text and no second content.
struct HMHelpContentRec {
    std::int32_t version = 3;
    CwPortBase::ShortRect absHotRect;
    std::int16_t tagSide = 0;
    compat::FourCharCode contentTypes[2] = {compat::FourCC("cfst"), compat::FourCC("none")};
    compat::CFRef<compat::CFStringRef> text;
};

class CwPopupTipMac : public CwPopupTip {
public:
    // Takes over `text`; fills the help content (the rectangle made global by the port) and gives
    // it to the port's window, or clears the window's help tag when there is no text.
    CwPopupTipMac(CwPortBase*& port, const CwPortBase::LongRect& rect, compat::CFStringRef text,
                  const std::vector<std::string>& tips);
    ~CwPopupTipMac() override;

    // The lines joined with "\n", put before a line only when the text so far is not empty.
    static std::string SCollapseTipText(const std::vector<std::string>& tips);
    // The joined text read as Mac Roman (the caller releases it); null when it is empty.
    static compat::CFStringRef SNativeStringFromTips(const std::vector<std::string>& tips);

    // The same hot rectangle on all four edges and the same text (both null, or equal).
    bool IsSameTextAndRect(compat::CFStringRef text, const CwPortBase::ShortRect& rect) const;

    const HMHelpContentRec& GetHelpContent() const { return m_content; }
    CwPortBase::ShortRect GetHotRect() const { return m_hotRect; }

private:
    HMHelpContentRec m_content;
    CwPortBase::ShortRect m_hotRect;
};
