/*
 * Draws a text into a port, in place or through a bitmap kept with the text, and into a PostScript
 * sink. DrawTitle chooses between the two from the port's ability to turn text, gAlwaysDraw, the
 * scale, the angle and whether the text is a label; for a new bitmap it lays the text out and then
 * calls CreateTitleBitMap, which looks in a shared cache before it draws. Layout has to come
 * first, since the cache key and the pixel rectangle are read from it. The texts are passed as
 * const, yet drawing changes their bounds, bitmap and implementation object.
 */
#include "ZVTextDraw.h"

#include "CwPortBase.h"
#include "Page.h"
#include "PageDraw.h"
#include "PortGuards.h"
#include "PostScriptSink.h"
#include "TitleDrawer.h"
#include "ZVAtom.h"
#include "ZVTextImpl.h"
#include "ZvFileTypeService.h"

#include "FontManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace {

// These two bracket a title during output; DrawTitle sends both under one condition, so they stay
// paired.
constexpr short kCommentGroupBegin = 140;
constexpr short kCommentGroupEnd = 141;

// Strictly positive width means the text already has a layout worth keeping; callers restore saved
// bounds only then.
bool Wider(const qk::RectTemplate<double>& r) { return r.right - r.left > 0; }

// ---- drawn bitmaps ----

// A label's bitmap and character boxes, kept by everything they are drawn from, with places
// taken from the bitmap's top left. Labels are drawn again after every move of their structure
// and the same few labels recur in every structure of a file: a copy costs far less than
// typesetting and drawing once more.
struct DrawnTitle {
    std::shared_ptr<RasterImage> raster;
    std::vector<qk::RectTemplate<double>> upper;
    std::vector<qk::RectTemplate<double>> full;
};

// Counted in bytes of text, not characters; a longer text is drawn afresh and never stored.
constexpr std::size_t kDrawnTitleBytes = 64;
// On reaching this count the whole map is emptied before the next entry goes in, so no order of
// use has to be tracked.
constexpr std::size_t kDrawnTitles = 1024;

std::unordered_map<std::string, DrawnTitle>& DrawnTitles()
{
    // The initialiser runs once, so one hook is registered. The map is never deleted, which keeps
    // the pointer captured by the hook valid until the program ends.
    static auto* titles = [] {
        auto* made = new std::unordered_map<std::string, DrawnTitle>;
        // The pixels belong to the fonts they were drawn with.
        AddFontCacheResetHook([made] { made->clear(); });
        return made;
    }();
    return *titles;
}

// Builds a binary key by appending the bytes of one value after another. It may contain zero
// bytes, so it must be handled by its length and not as a C string.
class TitleKey {
public:
    // A label's key runs to a few hundred bytes: grown once, not by doubling from nothing.
    TitleKey() { m_key.reserve(512); }
    template <class T>
    void Put(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        m_key.append(bytes, sizeof(T));
    }
    // Places and sizes to a millionth of a unit: a move leaves the last bits of a difference
    // unequal, and nothing drawn depends on them.
    void Put(double value) { Put<long long>(std::llround(value * 1e6)); }
    // The sides go through the rounding overload: 1.25 and 1.2500001 both become 1250000 and give
    // the same key.
    void Put(const qk::RectTemplate<double>& r)
    {
        Put(r.top);
        Put(r.left);
        Put(r.bottom);
        Put(r.right);
    }
    // Fields are added one by one, so padding inside the colour can never make equal colours
    // differ.
    void Put(const ZVColor& c)
    {
        Put<std::int32_t>(c.method);
        Put(c.red);
        Put(c.green);
        Put(c.blue);
        Put(c.alpha);
    }
    // The length goes first so that neighbouring strings cannot run together: "ab" then "c"
    // differs from "a" then "bc".
    void Put(const std::string& bytes)
    {
        Put<std::size_t>(bytes.size());
        m_key += bytes;
    }
    // The overload is chosen by the element type, so doubles and rectangles in a vector are
    // rounded like single ones.
    template <class T>
    void Put(const std::vector<T>& values)
    {
        Put<std::size_t>(values.size());
        for (const T& value : values)
            Put(value);
    }
    // Moves the key out, so this is the last call on the object.
    std::string Take() { return std::move(m_key); }

private:
    std::string m_key;
};

// Everything the bitmap road draws from: the laid-out text, its runs, lines and boxes, its place
// from the bitmap's top left, the pixels, the scale and the colours the port resolves.
std::string DrawnTitleKey(const ZVText& text, const TitleDrawer& d, const CwPortBase& port, const DocScale& scale,
                          const qk::RectTemplate<long>& pixels, const TitleDrawer::Point& origin)
{
    TitleKey key;
    key.Put(text.GetText());
    key.Put(d.string);
    key.Put(d.charKinds);
    key.Put(d.charBytes);
    key.Put(d.charMap);
    key.Put(d.lineEnds);
    key.Put(d.lineWidths);
    key.Put(d.charBoxes);
    key.Put<std::size_t>(d.runs.size());
    for (const CaptionStyleElement& run : d.runs) {
        key.Put(run.start);
        key.Put(run.font);
        key.Put(run.size);
        key.Put(run.face);
        key.Put(run.color);
    }
    key.Put(d.maxLineWidth);
    key.Put(d.justification);
    key.Put(text.GetJustificationSetting());
    for (const HeightAscent& line : text.LineHeights()) {
        key.Put(line.height);
        key.Put(line.ascent);
    }
    key.Put(d.angle);
    key.Put(d.rotateInPort);
    key.Put(gAlwaysDraw);
    // The explicit template argument selects the raw-byte overload, so scales are compared exactly
    // and not to a millionth.
    key.Put<double>(scale.scale);
    key.Put(pixels.top);
    key.Put(pixels.left);
    key.Put(pixels.bottom);
    key.Put(pixels.right);
    // Only the distance from the bitmap's corner enters the key; the same label at two places on a
    // page can therefore share an entry.
    const TitleDrawer::Point p = text.GetPos();
    key.Put(p.x - origin.x);
    key.Put(p.y - origin.y);
    key.Put(port.GetDefaultFGColor());
    key.Put(port.GetDefaultBGColor());
    return key.Take();
}

// Works on its own copy. Boxes are stored with the origin subtracted and handed out with the
// current origin added.
std::vector<qk::RectTemplate<double>> Shifted(std::vector<qk::RectTemplate<double>> rects, double dx, double dy)
{
    for (qk::RectTemplate<double>& r : rects) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
    return rects;
}

}  // namespace

std::shared_ptr<ZVTextImpl> ZVTextImpl::SCreate(const ZVText* text) { return std::make_shared<ZVTextImplMac>(text); }

// False for a null drawer too; DrawTitle then deletes the text's bitmap at the end of the pass.
bool ZVTextImplMac::SavesBitmap(const std::shared_ptr<TitleDrawer>& drawer) { return drawer && drawer->drawViaBitmap; }

std::shared_ptr<RasterImage> ZVTextImplMac::GetRasterImage() const
{
    return m_text != nullptr ? m_text->GetRasterImage() : nullptr;
}

void ZVTextImplMac::DrawBitmap(CwPortBase* port, const qk::RectTemplate<double>&)
{
    const std::shared_ptr<RasterImage> raster = GetRasterImage();
    if (raster != nullptr)
        raster->DrawIntoPort(port, raster->GetRect(), raster->GetRect(), false);
}

// Expects CalcTitle to have run on this text. The layout is moved so that its top left lies at the
// port's pixel zero, and every path after that move must undo it before returning. Without a scale
// the function returns before moving anything, and no bitmap is made.
void CreateTitleBitMap(const ZVText& text, TitleDrawer* drawer, CwPortBase*& port)
{
    const Page* page = text.GetPage();
    port->SetPage(page);
    const DocScale* scale = port->GetScale();
    if (scale == nullptr)
        return;
    const qk::RectTemplate<double> bounds = text.GetTextBounds();
    // With bounds.left at 120 and pixel zero at 5, dx is 115: the layout moves to 5 for the
    // drawing and back to 120 afterwards.
    const double dx = bounds.left - scale->CurToInternXCoord(0);
    const double dy = bounds.top - scale->CurToInternYCoord(0);
    text.OffsetLayout(-dx, -dy);
    // The bounds are asked for again because the copy above still holds the place before the move.
    const qk::RectTemplate<long> pixels = scale->InternToCurRect(text.GetTextBounds());
    const TitleDrawer::Point origin(scale->CurToInternXCoord(0), scale->CurToInternYCoord(0), 0);
    // Selected text stays out of the cache because the key does not record the selection.
    const bool kept = text.GetText().size() <= kDrawnTitleBytes && !text.IsSelected();
    const std::string key = kept ? DrawnTitleKey(text, *drawer, *port, *scale, pixels, origin) : std::string();
    auto& titles = DrawnTitles();
    if (const auto found = kept ? titles.find(key) : titles.end(); found != titles.end()) {
        // The text gets its own clone, leaving the stored raster to serve later hits.
        text.SetRasterImage(RasterImage::SClone(found->second.raster));
        if (const std::shared_ptr<RasterImage>& raster = text.GetRasterImage())
            raster->SetInternalRect(scale->CurToInternRect(pixels));
        // The boxes are put back in the moved frame, the one they were stored from, so this has to
        // precede the closing OffsetLayout.
        text.CharRects() = Shifted(found->second.upper, origin.x, origin.y);
        text.LineCharRects() = Shifted(found->second.full, origin.x, origin.y);
        text.OffsetLayout(dx, dy);
        return;
    }
    // When no raster can be had, nothing is drawn or cached, but the layout is still moved back
    // below.
    if (const std::shared_ptr<RasterImage> raster = text.UpdateRasterImage(pixels)) {
        const std::shared_ptr<CwPortBase> target = raster->GetPort();
        target->DoAntiAliasing(false);
        target->SetPage(page);
        // The runs keep their colours: the bitmap is what the screen shows.
        drawer->DrawTitleInPlace(target.get(), nullptr, false);
        target->FlushBuffer();
        raster->SetInternalRect(scale->CurToInternRect(pixels));
        if (kept) {
            if (titles.size() >= kDrawnTitles)
                titles.clear();
            titles.emplace(key,
                           DrawnTitle{raster->Clone(), Shifted(text.CharRects(), -origin.x, -origin.y),
                                      Shifted(text.LineCharRects(), -origin.x, -origin.y)});
        }
    }
    text.OffsetLayout(dx, dy);
}

// A validating call prepares layout and bitmap without drawing the title, and has nothing to do
// once the text has bits. Otherwise the title is drawn from an existing bitmap, from a new one, or
// in place.
void DrawTitle(const ZVText& text, CwPortBase*& port, bool validating, bool forceBitmap)
{
    if (port == nullptr || (validating && text.HasBits()))
        return;
    const std::string& bytes = text.GetText();
    const bool selected = text.IsSelected();
    // An empty text passes this test as well. Its bounds shrink to a point at its position; a
    // selected blank text goes on to the normal layout.
    if (!selected &&
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == ' ' || c == '\r' || c == '\n'; })) {
        const TitleDrawer::Point p = text.GetPos();
        text.SetTextBounds(qk::RectTemplate<double>(p.y, p.x, p.y, p.x));
        return;
    }
    if (!text.GetImpl())
        text.SetImpl(ZVTextImpl::SCreate(&text));
    const bool canRotate = port->CanRotateText();
    const std::shared_ptr<TitleDrawer> drawer = TitleDrawer::SCreate(&text, canRotate);
    // Selected text is laid out and drawn unturned, whatever its rotation.
    drawer->angle = static_cast<std::int16_t>(selected ? 0 : text.GetRotation());
    const bool label = text.GetLabelAtom() != nullptr;
    // B holds in every validating pass; otherwise it needs both screen drawing and styles that
    // MultiColored does not report.
    const bool B = validating || (!gAlwaysDraw && !MultiColored(port, text.GetStyles()));
    const DocScale* scale = text.GetScale();
    const double s = scale != nullptr ? scale->scale : kScreenScale;
    // A smaller scale value means a larger zoom here, so this holds down to a quarter of
    // kScreenScale; a text without a scale counts as kScreenScale.
    const bool zoomAtMost400 = s >= kScreenScale * 0.25;
    bool road = false;
    if (canRotate) {
        drawer->drawViaBitmap = forceBitmap || label || (B && !gAlwaysDraw && zoomAtMost400);
        road = drawer->drawViaBitmap;
    } else {
        // On a port that cannot turn text forceBitmap has no say. A plain caption at 30 degrees
        // takes the bitmap road even in output, while an unturned label in output has B false and
        // is drawn in place.
        road = B || drawer->angle != 0;
        drawer->drawViaBitmap = road && (label || (!gAlwaysDraw && zoomAtMost400) || drawer->angle != 0);
        drawer->layoutBeforeBitmap = gAlwaysDraw && drawer->angle != 0;
    }
    drawer->cosAngle = std::cos(drawer->angle * kDegreesToRadians);
    drawer->sinAngle = std::sin(drawer->angle * kDegreesToRadians);
    // Only labels, and turned texts on a port that cannot turn text, are drawn into bitmaps.
    const bool makesBitmap = road && (label || (!canRotate && drawer->angle != 0));

    const qk::RectTemplate<double> bounds = text.GetTextBounds();
    // Screen drawing does not build a missing bitmap once the bounds are known: it paints a grey
    // box and leaves the bitmap to a validating call. A text without width goes on, since it still
    // needs its first layout.
    if (!gAlwaysDraw && !validating && makesBitmap && !text.HasBits() && Wider(bounds)) {
        if (scale != nullptr) {
            PenStateRestore restore(port);
            port->SetForeColor(ZVColor(RGBColor{0x8888, 0x8888, 0x8888}));
            port->PaintRect(scale->InternToCurRect(bounds));
        }
        return;
    }
    // Read before the deletion below, as the bond update at the end needs to know whether a bitmap
    // existed on entry.
    const bool hadBitmap = text.HasBits();
    if (!drawer->drawViaBitmap)
        text.DeleteTitleBitmap();
    const bool done = [&] {
        if (!makesBitmap)
            return false;
        if (!text.HasBits())
            return false;
        if (!validating) {
            if (drawer->layoutBeforeBitmap) {
                // Laying out again changes the bounds, so the ones saved on entry are put back if
                // they had a width.
                drawer->CalcTitle();
                if (Wider(bounds))
                    text.SetTextBounds(bounds);
            }
            drawer->DrawTitleBitMap(port, text.GetRasterImage());
        }
        return true;
    }();
    if (!done) {
        port->SetPenSize(0);
        const bool output = gAlwaysDraw && !validating;
        if (output)
            port->InsertPictureComment(kCommentGroupBegin, 0, nullptr);
        // Both branches below depend on this layout.
        drawer->CalcTitle();
        if (makesBitmap) {
            CreateTitleBitMap(text, drawer.get(), port);
            if (!text.GetText().empty() && text.HasBits() && !validating)
                drawer->DrawTitleBitMap(port, text.GetRasterImage());
        } else if (!validating) {
            drawer->DrawTitleInPlace(port, nullptr, false);
        }
        if (output)
            port->InsertPictureComment(kCommentGroupEnd, 0, nullptr);
    }
    // SavesBitmap is false when the drawer does not go through a bitmap. The entry bounds then
    // come back, unless they were empty, in which case the new ones stay.
    if (!text.GetImpl()->SavesBitmap(drawer)) {
        text.DeleteTitleBitmap();
        text.GetImpl()->DrawBitmap(port, bounds);
        if (Wider(bounds))
            text.SetTextBounds(bounds);
    }
    // Only the pass that first gives a label its bitmap invalidates the bonds; redrawing an
    // existing bitmap leaves them alone.
    if (makesBitmap && !hadBitmap && text.HasBits() && label)
        if (const auto* atom = dynamic_cast<const ZVAtom*>(text.GetLabelAtom()))
            atom->InvalAlphaBonds();
    port->SetForeColor(ZVColor(kColorMethodForeground));
}

void DrawNonGraphicQD(const ZVText& text, CwPortBase*& port)
{
    if (!text.WillDraw())
        return;
    // Sets the flag for this one call and restores the former value on leaving the scope, also by
    // an exception.
    struct AlwaysDraw {
        bool saved = gAlwaysDraw;
        AlwaysDraw() { gAlwaysDraw = true; }
        ~AlwaysDraw() { gAlwaysDraw = saved; }
    } always;
    DrawTitle(text, port, false, false);
}

void DrawNonGraphicPS(const ZVText& text, PostScriptSink* sink)
{
    if (sink == nullptr || !text.WillDraw() || !sink->IsNonGraphicPostScript())
        return;
    text.Validate();
    if (!text.GetImpl())
        text.SetImpl(ZVTextImpl::SCreate(&text));
    const std::shared_ptr<TitleDrawer> drawer = TitleDrawer::SCreate(&text, text.GetImpl()->GetUseOSRotation());
    sink->PSGSave();
    const qk::RectTemplate<double> bounds = text.GetTextBounds();
    // Taken before CalcTitle, which may move the text.
    const TitleDrawer::Point position = text.GetPos();
    // Laying a label out again settles its justification, which drops its bitmap; the bonds that
    // end at it are measured on that bitmap and would run through the label in the output.
    const std::shared_ptr<RasterImage> raster = text.GetRasterImage();
    drawer->CalcTitle();
    if (Wider(bounds)) {
        text.SetTextBounds(bounds);
        text.SetRawPosition(position);
        // The old raster returns only if the layout dropped it; one that is still there is kept.
        if (!text.HasBits())
            text.SetRasterImage(raster);
    }
    const DocScale* scale = text.GetScale();
    const TitleDrawer::Point at = text.GetPos();
    sink->PSnum(text.GetRotation());
    sink->PSpoint(scale, at);
    sink->PSstrn(28);
    sink->PSchar(13);
    // Only the first run's colour is sent here; a text without runs sends its own.
    sink->PScolor(text.GetStyles().empty() ? text.GetColor() : text.GetStyles().front().color);
    CwPortBase* port = text.GetPage() != nullptr ? text.GetPage()->GetPort() : nullptr;
    drawer->DrawTitleInPlace(port, sink, false);
    sink->PSGRestore();
}
