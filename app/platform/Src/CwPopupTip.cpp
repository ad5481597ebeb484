/*
 * Attaches a help tag made of joined tip lines to a rectangle of a port's window. SCreate is the
 * entry point: it hands back the current tip when text and global rectangle are unchanged, and
 * otherwise deletes it and builds another, whose constructor installs or clears the window's tag.
 * The caller owns the returned object and must store it in place of the one passed in.
 */
#include "CwPopupTip.h"

#include "compatWindows.h"

namespace {

bool SameRect(const CwPortBase::ShortRect& a, const CwPortBase::ShortRect& b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

}  // namespace

CwPopupTip* CwPopupTip::SCreate(CwPortBase*& port, const CwPortBase::LongRect& rect,
                                const std::vector<std::string>& tips, CwPopupTip*& current)
{
    auto* currentMac = dynamic_cast<CwPopupTipMac*>(current);
    compat::CFRef<compat::CFStringRef> text(CwPopupTipMac::SNativeStringFromTips(tips));
    const CwPortBase::ShortRect global = port ? port->CurToGlobalRect(rect) : CwPortBase::ShortRect();
    if (currentMac && currentMac->IsSameTextAndRect(text.get(), global))
        return current;
    // The old tip is gone before the new one exists, so the caller's pointer is nulled through the
    // reference and cannot dangle if the construction throws.
    delete current;
    current = nullptr;
    return new CwPopupTipMac(port, rect, text.release(), tips);
}

CwPopupTipMac::CwPopupTipMac(CwPortBase*& port, const CwPortBase::LongRect& rect, compat::CFStringRef text,
                             const std::vector<std::string>& tips)
{
    m_text = SCollapseTipText(tips);
    m_content.text.reset(text);
    if (port)
        m_content.absHotRect = port->CurToGlobalRect(rect);
    m_hotRect = m_content.absHotRect;
    CwWindowRef window = port ? port->GetWindow() : nullptr;
    if (!window)
        return;
    if (!m_content.text) {
        window->SetHelpTag(std::nullopt);
        return;
    }
    const CwPortBase::ShortRect& hot = m_content.absHotRect;
    window->SetHelpTag(compat::Window::HelpTag{compat::Rect{hot.top, hot.left, hot.bottom, hot.right},
                                               compat::CFStringToUTF8(m_content.text.get())});
}

// The tag stays with the window until another tip replaces it, as help content does.
CwPopupTipMac::~CwPopupTipMac() = default;

std::string CwPopupTipMac::SCollapseTipText(const std::vector<std::string>& tips)
{
    std::string text;
    // A separator goes in once some text exists: {"", "a"} gives "a", while {"a", "", "b"} keeps
    // the blank line.
    for (const std::string& tip : tips) {
        if (!text.empty())
            text += '\n';
        text += tip;
    }
    return text;
}

// Gives the caller a reference to release, or null when the joined text is empty; the constructor
// turns that null into a cleared tag.
compat::CFStringRef CwPopupTipMac::SNativeStringFromTips(const std::vector<std::string>& tips)
{
    const std::string text = SCollapseTipText(tips);
    if (text.empty())
        return nullptr;
    return compat::CFStringCreateWithBytes(text, compat::kCFStringEncodingMacRoman);
}

bool CwPopupTipMac::IsSameTextAndRect(compat::CFStringRef text, const CwPortBase::ShortRect& rect) const
{
    if (!SameRect(m_hotRect, rect))
        return false;
    const compat::CFStringRef mine = m_content.text.get();
    if (!mine || !text)
        return !mine && !text;
    return compat::CFStringToUTF8(mine) == compat::CFStringToUTF8(text);
}
