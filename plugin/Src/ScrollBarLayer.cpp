#include "ScrollBarLayer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kMargin = 4;
constexpr double kMinimumThumb = 20;
constexpr float kThumbOpacity = 0.3f;

double MidX(const compat::CGRect& r) { return r.origin.x + r.size.width / 2; }
double MidY(const compat::CGRect& r) { return r.origin.y + r.size.height / 2; }
bool IsEmpty(const compat::CGRect& r) { return !(r.size.width > 0) || !(r.size.height > 0); }

}  // namespace

std::shared_ptr<ScrollBarLayer> ScrollBarLayer::Layer() { return std::make_shared<ScrollBarLayer>(); }

ScrollBarLayer::~ScrollBarLayer()
{
    if (m_thumb)
        m_thumb->RemoveFromSuperlayer();
}

PluginLayer& ScrollBarLayer::ThumbLayer()
{
    if (!m_thumb) {
        m_thumb = std::make_shared<PluginLayer>();
        m_thumb->SetBackground({0, 0, 0, 1});
        m_thumb->SetCornerRadius(4.0);
        m_thumb->SetOpacity(kThumbOpacity);
        m_thumb->SetFrame(compat::CGRectMake(0, 0, 1, 1));
        m_thumb->SetZPosition(1.0);
        m_thumb->SetName("thumblayer");
        AddSublayer(m_thumb);
    }
    return *m_thumb;
}

void ScrollBarLayer::SetHidden(bool hidden)
{
    m_hidden = hidden;
    if (hidden) {
        SetBackground({1, 1, 1, 0});
        SetOpacity(0);
        ThumbLayer().SetOpacity(0);
    } else {
        SetBackground({1, 1, 1, 1});
        SetOpacity(1);
        ThumbLayer().SetOpacity(kThumbOpacity);
    }
    ThumbLayer().SetNeedsDisplay();
    SetNeedsDisplay();
}

void ScrollBarLayer::SetMinimumValue(float value)
{
    if (value != m_minimum) {
        m_minimum = value;
        SetNeedsLayout();
    }
}

void ScrollBarLayer::SetMaximumValue(float value)
{
    const float m = std::max(value, m_minimum + 1);
    if (m != m_maximum) {
        m_maximum = m;
        SetNeedsLayout();
    }
}

void ScrollBarLayer::SetCurrentValue(float value)
{
    const float v = std::max(std::min(value, m_maximum), m_minimum);
    if (v != m_current) {
        m_current = v;
        SetNeedsLayout();
    }
}

void ScrollBarLayer::SetPercentageValue(float proportion)
{
    const float stored = std::min(1.0f, proportion);
    const bool changed = stored != m_percentage || (proportion >= 1) != m_hidden;
    m_percentage = stored;
    if (proportion >= 1)
        SetHidden(true);
    if (changed)
        SetNeedsLayout();
}

compat::CGRect ScrollBarLayer::CalculateThumbRect()
{
    const compat::CGRect b = Bounds();
    if (IsEmpty(b))
        return compat::CGRectMake(0, 0, 0, 0);
    const float range = m_maximum - m_minimum;
    const float f = range != 0 ? (m_current - m_minimum) / range : 0.0f;
    if (m_horizontal) {
        const float along = static_cast<float>(b.size.width) - 2 * kMargin;
        const double len = std::max(static_cast<double>(along * m_percentage), kMinimumThumb);
        const double track = std::fabs(along - len);
        const double thickness = std::fabs(b.size.height - 2 * kMargin);
        return compat::CGRectMake(f * track + kMargin, kMargin, len, thickness);
    }
    const float along = static_cast<float>(b.size.height) - 2 * kMargin;
    const double len = std::max(static_cast<double>(along * m_percentage), kMinimumThumb);
    const double track = std::fabs(along - len);
    const double thickness = std::fabs(b.size.width - 2 * kMargin);
    const double h = Frame().size.height;
    return compat::CGRectMake(kMargin, h - len - f * track - kMargin, thickness, len);
}

void ScrollBarLayer::LayoutSublayers()
{
    PluginLayer& thumb = ThumbLayer();
    const compat::CGRect r = CalculateThumbRect();
    if (IsEmpty(r))
        return;
    thumb.SetFrame(r);
    SetOpacity(m_maximum != m_minimum ? 1.0f : 0.0f);
    SetNeedsDisplay();
}

void ScrollBarLayer::ResizeSublayersWithOldSize(const compat::CGSize& old)
{
    PluginLayer::ResizeSublayersWithOldSize(old);
    SetNeedsLayout();
    ThumbLayer().SetNeedsDisplay();
}

void ScrollBarLayer::SetNeedsDisplay()
{
    PluginLayer::SetNeedsDisplay();
    if (m_thumb)
        m_thumb->SetNeedsDisplay();
}

PluginLayer* ScrollBarLayer::HitTest(const compat::CGPoint& point)
{
    PluginLayer* hit = PluginLayer::HitTest(point);
    ThumbLayer().SetOpacity(hit == m_thumb.get() ? 1.0f : kThumbOpacity);
    return hit;
}

bool ScrollBarLayer::IsPointInThumb(const compat::CGPoint& point)
{
    PluginLayer& thumb = ThumbLayer();
    return thumb.ContainsPoint(ConvertPointToLayer(point, &thumb));
}

int ScrollBarLayer::PartForClick(const compat::CGPoint& point)
{
    if (!ContainsPoint(point) || m_hidden)
        return kNothing;
    if (IsPointInThumb(point))
        return kThumb;
    const compat::CGRect thumb = ThumbLayer().Frame();
    if (m_horizontal)
        return point.x > MidX(thumb) ? kAfterThumb : kBeforeThumb;
    return MidY(thumb) > point.y ? kAfterThumb : kBeforeThumb;
}

void ScrollBarLayer::PageUp()
{
    if (m_hidden)
        return;
    SetCurrentValue(m_current - static_cast<float>(m_horizontal ? Frame().size.width : Frame().size.height));
    if (Superlayer())
        Superlayer()->SetNeedsLayout();
}

void ScrollBarLayer::PageDown()
{
    if (m_hidden)
        return;
    SetCurrentValue(m_current + static_cast<float>(m_horizontal ? Frame().size.width : Frame().size.height));
    if (Superlayer())
        Superlayer()->SetNeedsLayout();
}

void ScrollBarLayer::HandleMouseClickAtPoint(const compat::CGPoint& point)
{
    m_startingClickPoint = point;
    m_startingValue = m_current;
}

bool ScrollBarLayer::HandleMouseDraggedToPoint(const compat::CGPoint& point)
{
    float delta = 0;
    if (!m_hidden) {
        const compat::CGRect thumb = ThumbLayer().Frame();
        const float range = m_maximum - m_minimum;
        // The pointer's travel over the bar's length less the thumb's.
        if (m_horizontal) {
            const double free = Frame().size.width - thumb.size.width;
            delta = free != 0 ? static_cast<float>((point.x - m_startingClickPoint.x) / free * range) : 0.0f;
        } else {
            const double free = Frame().size.height - thumb.size.height;
            delta = free != 0 ? static_cast<float>((m_startingClickPoint.y - point.y) / free * range) : 0.0f;
        }
    }
    SetCurrentValue(m_startingValue + delta);
    SetNeedsLayout();
    if (Superlayer())
        Superlayer()->SetNeedsLayout();
    return true;
}

ScrollBarLayerWrapper::ScrollBarLayerWrapper(ScrollBarLayer* bar, Offset offset, std::function<void()> recenter)
    : m_bar(bar)
    , m_offset(std::move(offset))
    , m_recenter(std::move(recenter))
{
}

long ScrollBarLayerWrapper::GetMax() { return m_bar ? static_cast<long>(m_bar->MaximumValue()) : 0; }

long ScrollBarLayerWrapper::GetValue()
{
    if (!m_bar)
        return 0;
    return static_cast<long>(m_bar->CurrentValue() - static_cast<float>(OffsetNow()));
}

void ScrollBarLayerWrapper::SetVisible(bool)
{
    if (m_recenter)
        m_recenter();
    if (m_bar) {
        m_bar->SetNeedsDisplay();
        if (m_bar->Superlayer())
            m_bar->Superlayer()->SetNeedsDisplay();
    }
}

void ScrollBarLayerWrapper::SetValue(long value)
{
    if (m_bar)
        m_bar->SetCurrentValue(static_cast<float>(value + OffsetNow()));
}

bool ScrollBarLayerWrapper::IsHorizontal() { return m_bar && m_bar->IsHorizontal(); }

void ScrollBarLayerWrapper::Draw(CwPortBase*&)
{
    if (m_bar)
        m_bar->SetNeedsDisplay();
}
