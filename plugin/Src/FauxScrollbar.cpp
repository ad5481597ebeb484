/*
 * Draws a scrollbar from images into a Quartz context and runs its mouse tracking. Positions are
 * worked out along one axis from the start of the bar, and a single thumb calculation serves
 * drawing, part finding and dragging, so the three agree. StartTrack finds the part under the
 * press and enters a loop that lasts until the mouse is released or cancelled. Each tick calls the
 * client, then redraws the bar from m_value. The pressed flags choose the arrow pictures and are
 * cleared when tracking ends.
 */
#include "FauxScrollbar.h"

#include "CwPortMacCarbon.h"
#include "PortGuards.h"
#include "WindowUtilities.h"
#include "ZVObject.h"

#include <cmath>
#include <string>

namespace {

// Loaded on first use and kept for the life of the process.
compat::CGImageRef Image(compat::CGImageRef& slot, bool& loaded, const char* name)
{
    // The flag, not the slot, records the attempt, so an image that comes back null is asked for
    // once and stays null.
    if (!loaded) {
        slot = GetImageResource(name);
        loaded = true;
    }
    return slot;
}

// Each accessor gets its own static slot and flag; a shared slot would hand out whichever picture
// loaded first.
#define FAUX_IMAGE(accessor, name)                                                                                     \
    compat::CGImageRef FauxScrollbar::accessor()                                                                       \
    {                                                                                                                  \
        static compat::CGImageRef image = nullptr;                                                                     \
        static bool loaded = false;                                                                                    \
        return Image(image, loaded, name);                                                                             \
    }

double H(compat::CGImageRef image) { return image ? static_cast<double>(compat::CGImageGetHeight(image)) : 0.0; }
double W(compat::CGImageRef image) { return image ? static_cast<double>(compat::CGImageGetWidth(image)) : 0.0; }

// Draws the image upright with its top left at (x, y) of a y-down context, at the given height.
void DrawAt(compat::CGContextRef context, compat::CGImageRef image, double x, double y, double height)
{
    // The negated test refuses NaN as well as zero and negative heights; the channel body gets a
    // negative one when the bar is too short for its arrows.
    if (!image || !(height > 0))
        return;
    compat::CGContextSaveGState(context);
    // Quartz draws images y-up, so the origin moves to the bottom edge and the y axis is flipped.
    // With y = 5 and height = 20 the origin lands on 25, and the image covers 5 to 25.
    compat::CGContextTranslateCTM(context, x, y + height);
    compat::CGContextScaleCTM(context, 1, -1);
    compat::CGContextDrawImage(context, compat::CGRectMake(0, 0, W(image), height), image);
    compat::CGContextRestoreGState(context);
}

// The platform's mouse-tracking results the loops tell apart.
constexpr int kDown = 1;
constexpr int kUp = 2;
constexpr int kDragged = 5;
constexpr int kModifiers = 6;
constexpr int kCancelled = 7;
constexpr int kTimedOut = 8;
constexpr int kMoved = 9;
constexpr int kEntered = 10;
constexpr int kExited = 11;

// Wait before TrackMouse reports kTimedOut, which the button loop takes as the next repeat.
constexpr double kRepeatSeconds = 0.2;
constexpr std::uint32_t kTrackingOptions = 0;

}  // namespace

FAUX_IMAGE(SGetUpArrowNormalImage, "UpArrow_Normal")
FAUX_IMAGE(SGetUpArrowPressedImage, "UpArrow_Pressed")
FAUX_IMAGE(SGetDownArrowNormalImage, "DownArrow_Normal")
FAUX_IMAGE(SGetDownArrowPressedImage, "DownArrow_Pressed")
FAUX_IMAGE(SGetChannelUpperImage, "Channel_Upper")
FAUX_IMAGE(SGetChannelBodyImage, "Channel_Body")
FAUX_IMAGE(SGetThumbUpperImage, "Thumb_Upper")
FAUX_IMAGE(SGetThumbBodyImage, "Thumb_Body")
FAUX_IMAGE(SGetThumbLowerImage, "Thumb_Lower")

FauxScrollbar::FauxScrollbar(CwPortMacCarbon* port, const qk::RectTemplate<long>& rect, long min, long max, long value,
                             bool horizontal)
    : m_max(max)
    , m_min(min)
    , m_value(value)
    , m_horizontal(horizontal)
    , m_rect(rect)
    , m_port(port)
{
}

// Clamps without drawing or telling the client: in a range of 0 to 10, 15 becomes 10 and -3
// becomes 0. The lower bound is tested last, so m_min wins if the range is inverted.
void FauxScrollbar::SetValue(long value)
{
    if (value > m_max)
        value = m_max;
    if (value < m_min)
        value = m_min;
    m_value = value;
}

void FauxScrollbar::SetPort(CwPortBase*& port)
{
    // A null port, or one of another kind, casts to null and clears m_port.
    if (auto* carbon = dynamic_cast<CwPortMacCarbon*>(port); carbon != m_port)
        m_port = carbon;
}

bool FauxScrollbar::HitTest(const qk::PointTemplate3D<long>& point)
{
    return m_rect.left <= point.x && point.x < m_rect.right && m_rect.top <= point.y && point.y < m_rect.bottom;
}

// A horizontal bar leaves a square of its own thickness free at the right end: 200 wide and 15
// high gives 185.
double FauxScrollbar::Length() const
{
    const double width = static_cast<double>(m_rect.right - m_rect.left);
    const double height = static_cast<double>(m_rect.bottom - m_rect.top);
    return m_horizontal ? width - height : height;
}

// Distance from the left or top end, on the same scale as origin.y from CalcThumbRectForValue,
// even for a horizontal bar.
double FauxScrollbar::Along(const qk::PointTemplate3D<long>& point) const
{
    return m_horizontal ? static_cast<double>(point.x - m_rect.left) : static_cast<double>(point.y - m_rect.top);
}

compat::CGImageRef FauxScrollbar::UpArrowImage() const
{
    return m_upPressed ? SGetUpArrowPressedImage() : SGetUpArrowNormalImage();
}

compat::CGImageRef FauxScrollbar::DownArrowImage() const
{
    return m_downPressed ? SGetDownArrowPressedImage() : SGetDownArrowNormalImage();
}

// Places the thumb along the axis. The middle of its body travels from o to o + range, while the
// caps reach past the channel at either end. With length 200, channel top 10, arrows 15 each, caps
// 5 each and body 20, o is 20 and range is 140; a value halfway gives y = 20 + 70 - 10 - 5 = 75
// and height 30.
compat::CGRect FauxScrollbar::CalcThumbRectForValue(long value) const
{
    // Equal bounds would divide by zero below. The empty rect also makes Draw leave the thumb out.
    if (m_max == m_min || !m_enabled)
        return compat::CGRectMake(0, 0, 0, 0);
    const float hc = static_cast<float>(H(SGetChannelUpperImage()));
    const float hu = static_cast<float>(H(UpArrowImage()));
    const float hd = static_cast<float>(H(DownArrowImage()));
    const float tu = static_cast<float>(H(SGetThumbUpperImage()));
    const float tb = static_cast<float>(H(SGetThumbBodyImage()));
    const float tl = static_cast<float>(H(SGetThumbLowerImage()));
    const float m = tb / 2;
    const float o = hc + m;
    const float range = (static_cast<float>(Length()) - hu - hd - m) - o;
    const float f = static_cast<float>(value - m_min) / static_cast<float>(m_max - m_min);
    return compat::CGRectMake(0, o + f * range - m - tu, static_cast<float>(W(SGetThumbBodyImage())), tu + tb + tl);
}

int FauxScrollbar::FindPart(const qk::PointTemplate3D<long>& point) const
{
    if (!(m_rect.left <= point.x && point.x < m_rect.right && m_rect.top <= point.y && point.y < m_rect.bottom))
        return kNone;
    const double p = Along(point);
    // The thumb is tested first because its caps overlap the neighbours: with the sizes used at
    // CalcThumbRectForValue, it covers 145 to 175 at m_max, while the up arrow starts at 170.
    const compat::CGRect t = CalcThumbRectForValue(m_value);
    if (t.origin.y <= p && p <= t.origin.y + t.size.height)
        return kThumb;
    if (p < t.origin.y)
        return m_value > m_min ? kPageUp : kNone;
    const double hd = H(DownArrowImage());
    const double hu = H(UpArrowImage());
    // Both arrows sit at the far end, up before down. Their ranges include both ends, so a point
    // on the shared edge goes to the down arrow, tested first.
    const double d = Length() - hd;
    if (d <= p && p <= d + hd)
        return kDownArrow;
    const double u = d - hu;
    if (u <= p && p <= u + hu)
        return kUpArrow;
    return kPageDown;
}

bool FauxScrollbar::IsPressed(int part) const
{
    switch (part) {
    case kUpArrow:
        return m_upPressed;
    case kDownArrow:
        return m_downPressed;
    case kPageUp:
        return m_pageUpPressed;
    case kPageDown:
        return m_pageDownPressed;
    case kThumb:
        return m_thumbPressed;
    default:
        return false;
    }
}

void FauxScrollbar::SetPressed(int part, bool pressed)
{
    switch (part) {
    case kUpArrow:
        m_upPressed = pressed;
        break;
    case kDownArrow:
        m_downPressed = pressed;
        break;
    case kPageUp:
        m_pageUpPressed = pressed;
        break;
    case kPageDown:
        m_pageDownPressed = pressed;
        break;
    case kThumb:
        m_thumbPressed = pressed;
        break;
    default:
        break;
    }
}

void FauxScrollbar::Draw(CwPortBase*& portRef)
{
    // A passed port of another kind casts to null and nothing is drawn; m_port steps in only when
    // no port is passed.
    auto* port = portRef ? dynamic_cast<CwPortMacCarbon*>(portRef) : m_port;
    if (!port)
        return;
    compat::CGContextRef context = port->GetQuartzContext();
    if (!context)
        return;
    compat::CGContextSaveGState(context);
    if (m_visible) {
        const double width = static_cast<double>(m_rect.right - m_rect.left);
        const double height = static_cast<double>(m_rect.bottom - m_rect.top);
        compat::CGContextClipToRect(context, compat::CGRectMake(m_rect.left, m_rect.top, width, height));
        if (m_horizontal) {
            // After this quarter turn local y runs right from the left edge and local x runs up
            // from the bottom edge, so the code below needs only the vertical layout. Local (0,
            // 30) lands 30 to the right, on the bottom edge.
            compat::CGContextTranslateCTM(context, m_rect.left, m_rect.top + height);
            compat::CGContextRotateCTM(context, -1.5707964f);
        } else {
            compat::CGContextTranslateCTM(context, m_rect.left, m_rect.top);
        }
        const double L = Length();
        compat::CGImageRef up = UpArrowImage();
        compat::CGImageRef down = DownArrowImage();
        const double hc = H(SGetChannelUpperImage());
        const double hu = H(up);
        const double hd = H(down);
        DrawAt(context, SGetChannelUpperImage(), 0, 0, hc);
        DrawAt(context, down, 0, L - hd, hd);
        DrawAt(context, up, 0, L - hd - hu, hu);
        DrawAt(context, SGetChannelBodyImage(), 0, hc, L - hd - hu - hc);
        // The thumb goes on last, since its caps lie over the channel and can reach the up arrow.
        const compat::CGRect t = CalcThumbRectForValue(m_value);
        if (t.size.width > 0 && t.size.height > 0) {
            const double tu = H(SGetThumbUpperImage());
            const double tl = H(SGetThumbLowerImage());
            DrawAt(context, SGetThumbUpperImage(), 0, t.origin.y, tu);
            DrawAt(context, SGetThumbBodyImage(), 0, t.origin.y + tu, t.size.height - tu - tl);
            DrawAt(context, SGetThumbLowerImage(), 0, t.origin.y + t.size.height - tl, tl);
        }
    }
    compat::CGContextRestoreGState(context);
}

void FauxScrollbar::Redraw(CwPortMacCarbon* port)
{
    const ClipRegionRestore clip(port);
    CwPortBase* base = port;
    Draw(base);
    port->FlushBuffer();
}

void FauxScrollbar::HandlePartTick(CwScrollbarClient* client, CwPortMacCarbon* port, int part)
{
    {
        // The guards end with this block, before the bar draws itself, so that it does not draw
        // under a clip left by the client.
        const ClipRegionRestore outer(port);
        const ClipRegionRestore inner(port);
        CwPortBase* base = port;
        switch (part) {
        case kUpArrow:
            client->HandleScrollbarUpArrow(base, this);
            break;
        case kDownArrow:
            client->HandleScrollbarDownArrow(base, this);
            break;
        case kPageUp:
            client->HandleScrollbarPageUp(base, this);
            break;
        case kPageDown:
            client->HandleScrollbarPageDown(base, this);
            break;
        case kThumb:
            client->HandleScrollbarThumbScroll(base, this);
            break;
        default:
            break;
        }
    }
    CwPortBase* base = port;
    Draw(base);
    port->FlushBuffer();
}

void FauxScrollbar::StartTrack(CwScrollbarClient* client, CwPortBase*& portRef, const qk::PointTemplate3D<long>& point)
{
    auto* port = portRef ? dynamic_cast<CwPortMacCarbon*>(portRef) : m_port;
    if (!port || !client)
        return;
    // Pages skip drawing their objects while the bar tracks; the client redraws what scrolled.
    const std::int16_t deferred = gDeferUpdate;
    gDeferUpdate = 1;
    // Its destructor runs on every way out, an exception from the client included, and puts back
    // the earlier gDeferUpdate rather than 0, so an outer deferral survives.
    struct Restore {
        FauxScrollbar* bar;
        std::int16_t deferred;
        ~Restore()
        {
            gDeferUpdate = deferred;
            for (int part : {kUpArrow, kDownArrow, kPageUp, kPageDown, kThumb})
                bar->SetPressed(part, false);
        }
    } restore{this, deferred};
    switch (const int part = FindPart(point)) {
    case kUpArrow:
    case kDownArrow:
    case kPageUp:
    case kPageDown:
        SetPressed(part, true);
        TrackButtonLikeArea(client, port, part);
        break;
    case kThumb:
        SetPressed(part, true);
        TrackThumb(client, port, point);
        break;
    default:
        break;
    }
}

void FauxScrollbar::TrackButtonLikeArea(CwScrollbarClient* client, CwPortMacCarbon* port, int part)
{
    // The first step comes before any waiting, so even a quick click scrolls.
    HandlePartTick(client, port, part);
    for (;;) {
        CwPortBase::LongPoint where{};
        const int kind = port->TrackMouse(kTrackingOptions, kRepeatSeconds, where);
        // Asked again for each event because the thumb moves. When paging brings it under the
        // pointer, FindPart answers kThumb and the repeats stop there.
        const bool over = FindPart(where) == part;
        if (over) {
            SetPressed(part, true);
        } else {
            for (int p : {kUpArrow, kDownArrow, kPageUp, kPageDown})
                SetPressed(p, false);
        }
        if (kind == kUp || kind == kCancelled)
            break;
        // Only a timeout repeats the action; the mouse events below just redraw, so moving the
        // mouse does not add steps.
        if (kind == kTimedOut) {
            if (over)
                HandlePartTick(client, port, part);
        } else if (kind == kDown || kind == kDragged || kind == kModifiers || kind == kMoved || kind == kEntered ||
                   kind == kExited) {
            Redraw(port);
        }
    }
    port->FlushBuffer();
}

void FauxScrollbar::TrackThumb(CwScrollbarClient* client, CwPortMacCarbon* port, const qk::PointTemplate3D<long>& start)
{
    // Both ends of the travel are measured once, so the range and the rect must hold still during
    // the drag.
    const double a = CalcThumbRectForValue(m_max).origin.y;
    const double b = CalcThumbRectForValue(m_min).origin.y;
    // Keeps the grabbed spot under the pointer: a press 8 below the thumb's top takes 8 off each
    // later position, and the thumb does not jump at the first move.
    const double grab = Along(start) - CalcThumbRectForValue(m_value).origin.y;
    for (;;) {
        CwPortBase::LongPoint where{};
        const int kind = port->TrackMouse(kTrackingOptions, -1, where);
        if (kind == kUp || kind == kCancelled)
            break;
        if (kind != kDragged && kind != kMoved)
            continue;
        double t = Along(where) - grab;
        if (t < b)
            t = b;
        if (t > a)
            t = a;
        // Without travel there is no value to work out, and the division below would be by zero.
        if (a == b)
            continue;
        // Reverses CalcThumbRectForValue. With ends at 5 and 145 and a range of 0 to 100, t = 76
        // gives 50.7 and so 50. Floor also rounds down in negative ranges, where a plain cast
        // would round towards zero.
        const float value =
            std::floor(static_cast<float>(m_min) +
                       static_cast<float>(m_max - m_min) * static_cast<float>(t - b) / static_cast<float>(a - b));
        // Set before the tick, so the client finds the new value in the bar.
        SetValue(static_cast<long>(value));
        HandlePartTick(client, port, kThumb);
    }
    CwPortBase* base = port;
    Draw(base);
    // A last call after release, sent even if the thumb never moved.
    client->HandleScrollbarThumbScroll(base, this);
    port->FlushBuffer();
}

#undef FAUX_IMAGE
