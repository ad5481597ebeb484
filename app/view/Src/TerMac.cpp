// The caption editor's platform half: its factory, repainting through the page's port, offscreen
// drawing, the caret blink timer and the attributed strings of the edited text.

#include "TerMac.h"

#include "AppGlobals.h"
#include "CwOffscreenPort.h"
#include "CwPortBase.h"
#include "Document.h"
#include "Page.h"
#include "PortGuards.h"
#include "TitleDrawer.h"
#include "ZVText.h"
#include "ZvPlatformService.h"

int TerCaretTime()
{
    // No keyboard or desktop setting is read: half a second per phase.
    return 30;
}

std::unique_ptr<Ter> Ter::SCreate(ZVText* text)
{
    // Byte counts and run starts are 16-bit while editing: a longer text would wrap.
    if (text->GetText().size() > static_cast<std::size_t>(kTerMaxBytes)) {
        Document* document = text->GetPage() != nullptr ? text->GetPage()->GetDocument() : nullptr;
        const std::string none[4];
        ZvServices::Platform()->StringAlert(2, kTerNotEditableAlert, document, none);
        return nullptr;
    }
    return std::make_unique<TerMac>(text);
}

TerMac::TerMac(ZVText* text)
    : Ter(text)
{
}

TerMac::~TerMac() { StopCursorTimer(); }

void TerMac::StartCursorTimer() const
{
    if (m_blinkTimer != nullptr)
        return;
    m_blinkTimer = compat::InstallEventLoopTimer(0, TerCaretTime() / 60.0, [this](compat::EventLoopTimerRef) {
        // In the background a drawn caret is turned off once and then left off.
        if (!gSuspended || blinkState)
            BlinkCaret();
    });
}

void TerMac::StopCursorTimer() const
{
    if (Page* page = text->GetPage())
        if (CwPortBase* port = page->GetPort()) {
            if (blinkState)
                BlinkCaret();
            port->HideTextCursor();
        }
    if (m_blinkTimer != nullptr) {
        compat::RemoveEventLoopTimer(m_blinkTimer);
        m_blinkTimer = nullptr;
    }
}

void TerMac::BlinkCaret() const
{
    blinkState = !blinkState;
    Page* page = text->GetPage();
    if (page == nullptr || page->GetDocument() == nullptr)
        return;
    CwPortBase* port = page->GetPort();
    if (port == nullptr)
        return;
    // The ports draw no blinking text cursor of their own: the next repaint draws the caret.
    port->InvalRect(caret.Rect());
}

void TerMac::DrawCaret(CwPortBase*& port) const
{
    if (!blinkState || port == nullptr)
        return;
    PenStateRestore pen(port);
    port->SetForeColor(port->CalcBackgroundComplementColor());
    port->ResetPenState();
    port->PaintRect(caret.Rect());
}

void TerMac::RepaintWhenConvenient()
{
    Page* page = text->GetPage();
    if (page == nullptr)
        return;
    CwPortBase* port = page->GetPort();
    if (port == nullptr)
        return;
    port->InvalRect(GetInflatedBoundsWithResizeHandle());
    Repaint(port);
    port->InvalRect(GetInflatedBoundsWithResizeHandle());
}

void TerMac::Draw(CwPortBase*& port)
{
    Ter::Draw(port);
    DrawCaret(port);
}

CwPortBase* TerMac::CreateBitmap(CwPortBase*& port, qk::RectTemplate<long>& area)
{
    return new CwOffscreenPort(port, area);
}

void TerMac::DisposeBitmap(CwPortBase*& port)
{
    delete port;
    port = nullptr;
}

std::optional<AttributedString> TerMac::AttributedStringOfRange(const TerPos& from, const TerPos& to,
                                                                const std::vector<ScrapTextStyle>& styles) const
{
    std::vector<int> map;
    CalculateFontsUsed(from.row, to.row, from.col, to.col, map);
    std::string bytes;
    std::string formats;
    GetClipText(from.row, to.row, from.col, to.col, map, bytes, formats);
    std::vector<std::uint8_t> kinds;
    CalcCharPositions(bytes, SCalcSimplifiedStyles(styles), kinds);
    return ScrapTextStyleToAttributedString(bytes, styles, kinds);
}

std::optional<AttributedString> TerMac::GetAttributedStringOfSelection() const
{
    return AttributedStringOfRange(highlight.Begin(), highlight.End(), GetStyleHandlesOfSelection());
}

std::optional<AttributedString> TerMac::GetAttributedString() const
{
    if (rows.empty())
        return std::nullopt;
    const int last = static_cast<int>(rows.size()) - 1;
    return AttributedStringOfRange(TerPos(0, 0), TerPos(last, static_cast<int>(rows[last].size())),
                                   GetStyleHandlesOfAll());
}
