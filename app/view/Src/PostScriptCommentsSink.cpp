/*
 * Writes PostScript into a picture as picture comments on a port. PSEnter opens a section and
 * PSExit closes it, with m_entered making repeated calls do nothing. Flush precedes each end
 * comment, so buffered text lands inside its section.
 */
#include "PostScriptCommentsSink.h"

#include "CwPortBase.h"
#include "PortGuards.h"
#include "ZvPreferenceService.h"

#include "ZVXTextEOL.h"

#include <algorithm>

namespace {

bool IsEmpty(const PostScriptSink::PixelRect& r) { return r.bottom <= r.top || r.right <= r.left; }

}  // namespace

PostScriptCommentsSink::PostScriptCommentsSink(CwPortBase& port)
    : m_port(port)
{
}

void PostScriptCommentsSink::SendBuffer(const std::string& text)
{
    if (text.empty())
        return;
    // A comment's length is a 16-bit count.
    for (std::size_t at = 0; at < text.size(); at += 32767) {
        const std::size_t n = std::min<std::size_t>(32767, text.size() - at);
        m_port.InsertPictureComment(kPostScriptHandle, static_cast<short>(n), text.data() + at);
    }
}

void PostScriptCommentsSink::PSProcs()
{
    if (ZvServices::Preferences()->GetPrefBool("putPSHeader")) {
        SendPSProcs(257);
        SendPSProcs(264);
        PSstrn(55);
        PScomment("EndProcSet");
    } else {
        PSstrn(6);
        PSstrn(7);
    }
}

void PostScriptCommentsSink::InitFonts(const PixelRect& rect, PSSettings&)
{
    PSstring("/sf 1 def");
    PSnum(static_cast<double>(rect.right - rect.left));
    PSnum(static_cast<double>(rect.bottom - rect.top));
    PSnum(static_cast<double>(rect.left));
    PSnum(static_cast<double>(rect.top));
    PSstrn(22);
    Flush();
}

// Both callers clip to m_drawRect first, and the line lies at least 20 units above its top, so it
// does not show.
void PostScriptCommentsSink::DrawMarker()
{
    const PenStateRestore pen(&m_port);
    const long q = std::max(2L * m_port.GetPenSize(), 20L);
    m_port.MovePenAbs(m_drawRect.left, m_drawRect.top - q);
    m_port.DrawLineAbs(m_drawRect.left + q, m_drawRect.top - q);
}

void PostScriptCommentsSink::SaveCoordinates(const PixelRect& rect)
{
    m_drawRect = rect;
    // Nothing of the two lines that tie the coordinate systems together shows.
    m_port.SetClipRect({rect.top - 2, rect.left - 2, rect.top - 1, rect.left - 1});
    // The line comes before its text because currentpoint pushes the position reached: the bottom
    // right corner first, then the top left.
    const auto tie = [&](long x0, long y0, long x1, long y1, const char* text) {
        {
            const PenStateRestore pen(&m_port);
            m_port.SetPenSize(0);
            m_port.MovePenAbs(x0, y0);
            m_port.DrawLineAbs(x1, y1);
        }
        m_port.InsertPictureComment(kPostScriptBeginNoSave, 0, nullptr);
        PSstring(text);
        PSchar(13);
        Flush();
        m_port.InsertPictureComment(kPostScriptEnd, 0, nullptr);
    };
    tie(rect.left, rect.top, rect.right, rect.bottom, "currentpoint 192837465");
    tie(rect.right, rect.bottom, rect.left, rect.top, "currentpoint");
    m_port.SetClipRect(rect);
    DrawMarker();
    // Leaves this section open; PSInit sends an end comment without a begin of its own.
    m_port.InsertPictureComment(kPostScriptBeginNoSave, 0, nullptr);
}

void PostScriptCommentsSink::PSInit(const PSSettings& settings, const PixelRect& pixels)
{
    m_entered = false;
    m_drawRect = pixels;
    PostScriptSink::PSInit(settings, pixels);
    PSstrn(1);
    PSstrn(55);
    Flush();
    m_port.InsertPictureComment(kPostScriptEnd, 0, nullptr);
}

void PostScriptCommentsSink::PSEnter()
{
    if (m_entered)
        return;
    if (!IsEmpty(m_drawRect)) {
        m_port.SetClipRect(m_drawRect);
        DrawMarker();
    }
    m_port.InsertPictureComment(kPostScriptBeginNoSave, 0, nullptr);
    m_entered = true;
    PSstring("divizeve30 begin gs SM");
    // Forgets the last colour, so the new section does not rely on one set earlier.
    ClearLastUsedColor();
}

void PostScriptCommentsSink::PSExit()
{
    if (!m_entered)
        return;
    PSstrn(1);
    PSstrn(55);
    Flush();
    m_port.InsertPictureComment(kPostScriptEnd, 0, nullptr);
    m_entered = false;
}

void PostScriptCommentsSink::PSDone()
{
    // Closes an open section first, so the closing text is not written inside it.
    PSExit();
    PSstring("/undef where{pop userdict /divizeve30 undef}if" + EOLText(GetEOL()));
    PostScriptSink::PSDone();
}
