/*
 * Builds an EPS file's text header and drawing, and holds the helpers for its line ends, bounding
 * box and part names. SaveEPSFStream collects the header in a memory buffer, which it also sets as
 * the shared PostScript stream, then has the page draw the selection into a sink. The caller's
 * stream is handed on only once the drawing has returned 0, so the earlier error returns leave it
 * untouched. Small guard classes put the scale origins and gAlwaysDraw back on every way out.
 */
#include "SaveSpecifiedType.h"

#include "CwDocument.h"
#include "Document.h"
#include "Page.h"
#include "PageDraw.h"
#include "PostScriptStreamSink.h"
#include "ResourceStrings.h"
#include "VersionInfo.h"
#include "ZvFileTypeService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"

#include "ZVXTextEOL.h"
#include "compatCalendar.h"
#include "compatDateTimeText.h"

#include <cmath>
#include <sstream>

namespace {

// The EPS header comments.
constexpr std::int16_t kHeaderList = 262;
constexpr const char* kVersionText = "14.0.0.117";

std::ostream* sPostScriptStream = nullptr;

std::string Header(std::int16_t item) { return Rsrc_GetStringFromList(kHeaderList, item); }

// The search resumes behind the inserted text, so a replacement that itself contains the pattern
// is not expanded again. The pattern must not be empty, as an empty one matches at every position.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with)
{
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// Floor and ceiling are a pair: a quotient of 10.2 gives 10 here and 11 in CeilPoints, so a box
// built from both never cuts into its contents.
long FloorPoints(double v) { return SaturateToLong(std::floor(v / kScreenScale)); }
long CeilPoints(double v) { return SaturateToLong(std::ceil(v / kScreenScale)); }

// Puts back the page's scale origins after the drawing moved them to 0.
class OriginRestore {
public:
    // A null page or a page without a scale makes the whole guard a no-op. Otherwise the page must
    // outlive the guard, which keeps a bare pointer to the scale.
    explicit OriginRestore(Page* page)
        : m_scale(page ? page->GetScale() : nullptr)
    {
        if (m_scale == nullptr)
            return;
        m_document = m_scale->documentOrigin;
        m_current = m_scale->currentOrigin;
        m_scale->documentOrigin = {};
        m_scale->currentOrigin = {};
    }
    ~OriginRestore()
    {
        if (m_scale == nullptr)
            return;
        m_scale->documentOrigin = m_document;
        m_scale->currentOrigin = m_current;
    }
    OriginRestore(const OriginRestore&) = delete;
    OriginRestore& operator=(const OriginRestore&) = delete;

private:
    DocScale* m_scale;
    qk::PointTemplate3D<double> m_document;
    qk::PointTemplate3D<long> m_current;
};

// Keeps the earlier value instead of assuming false, so a caller that had already raised
// gAlwaysDraw finds it still raised.
class AlwaysDrawRestore {
public:
    AlwaysDrawRestore()
        : m_was(gAlwaysDraw)
    {
        gAlwaysDraw = true;
    }
    ~AlwaysDrawRestore() { gAlwaysDraw = m_was; }
    AlwaysDrawRestore(const AlwaysDrawRestore&) = delete;
    AlwaysDrawRestore& operator=(const AlwaysDrawRestore&) = delete;

private:
    bool m_was;
};

}  // namespace

EOLIndex TextEOL()
{
    const int eol = ZvServices::Preferences()->GetPrefInteger("textFileEOL");
    // A stored value other than CR or CRLF falls back to LF, so the cast cannot yield an unknown
    // line end.
    return eol == kEOL_CR || eol == kEOL_CRLF ? static_cast<EOLIndex>(eol) : kEOL_LF;
}

std::ostream* GetPostScriptStream() { return sPostScriptStream; }
void SetPostScriptStream(std::ostream* stream) { sPostScriptStream = stream; }

std::shared_ptr<PostScriptStreamSink> PostScriptStreamSink::SCreate()
{
    return ZvServices::FileTypes()->MakePostScriptStreamSink();
}

bool IsEPSType(FinderFileType type)
{
    return type == kTypeEPSF || type == kTypeEPSI || type == kTypeEPSP || type == kTypeEPST;
}

qk::RectTemplate<long> EPSBoundingBox(const qk::RectTemplate<double>& rect)
{
    return {FloorPoints(rect.top), FloorPoints(rect.left), CeilPoints(rect.bottom), CeilPoints(rect.right)};
}

// The number goes before the last dot: "a.eps" with k 1 becomes "a01.eps", and "a" becomes "a01".
// Two digits are a minimum, so k 100 gives "a100.eps".
std::string EPSPartFileName(const std::string& name, int k)
{
    char number[16];
    std::snprintf(number, sizeof number, "%02d", k);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return name + number;
    return name.substr(0, dot) + number + name.substr(dot);
}

std::int16_t SaveEPSFStream(const ZvSelection& selection, std::ostream* out, FinderFileType type, bool noBackground,
                            bool silent)
{
    Page* page = selection.GetPage();
    if (page == nullptr || out == nullptr)
        return -50;
    std::ostringstream buffer;
    SetPostScriptStream(&buffer);
    const std::shared_ptr<PostScriptStreamSink> sink = PostScriptStreamSink::SCreate();
    const EOLIndex eol = TextEOL();
    const std::string& end = EOLText(eol);
    sink->SetEOL(eol);
    sink->SetDrawBackground(!noBackground);
    sink->SetNotifyUser(!silent);
    const std::shared_ptr<VersionInfo> version = VersionInfo::SCreate();

    // Item 1: what wrote the file and the document's name.
    std::string text = Header(1);
    ReplaceAll(text, "^0", version->GetUnifiedAppName());
    ReplaceAll(text, "^2", kVersionText);
    NormalizeEOL(text, eol);
    const Document* document = page->GetDocument();
    buffer << text << (document ? document->GetName() : std::string()) << end;
    // Items 2 with 3 or 4: when, and whether the procedure set is included.
    const double now = compat::AbsoluteTimeNow();
    text = Header(2) + compat::FormatDate(now, compat::DateTextStyle::Short) + " " +
        compat::FormatTime(now, compat::TimeTextStyle::Short) + end;
    text += Header(ZvServices::Preferences()->GetPrefBool("putPSHeader") ? 3 : 4) + end;
    buffer << text;
    // Item 5: the fonts; a font without a name stops the write before anything reaches out.
    text = Header(5);
    for (const FontFamilyVariation& font : selection.GetUsedFonts())
        if (!sink->CatFontName(text, font.GetFontFamily(), font.GetFontFace()) && !silent)
            return -128;
    buffer << text << end;

    // Scale 1 has to be set before the objects are validated and measured, because the box below
    // is taken from the result. The page is still at that scale on return.
    page->ChangeScale(1);
    selection.ValidateAllObjects();
    const qk::RectTemplate<long> box = EPSBoundingBox(selection.GetObjectsRectForGraphicsOutput());
    const auto units = [](long points) { return static_cast<double>(points) * kScreenScale; };
    // The drawing area comes from the rounded box, not from the raw object bounds, so the picture
    // and the box printed in the header agree.
    const qk::RectTemplate<double> drawRect(units(box.top), units(box.left), units(box.bottom), units(box.right));
    buffer << Header(6) << box.left << ' ' << box.top << ' ' << box.right << ' ' << box.bottom << end;
    if (selection.ColorUsed())
        buffer << Header(10) << end;
    buffer << Header(7) << end;

    AlwaysDrawRestore alwaysDraw;
    std::int16_t status = 0;
    {
        // The inner block ends this guard right after the drawing, so SaveEPSFStreamImpl already
        // sees the page's own origins, while gAlwaysDraw stays raised until the function returns.
        OriginRestore origin(page);
        status = page->DrawManyObjects(nullptr, sink.get(), selection, &drawRect, nullptr);
    }
    if (status == 0)
        ZvServices::FileTypes()->SaveEPSFStreamImpl(selection, out, type, status, buffer.str(), drawRect, drawRect);
    return status;
}
