#pragma once
// The self-drawn scroll bar of the layer-backed view: a thin white layer with a rounded,
// semi-transparent thumb, a floating-point range and value, a proportion that sizes the thumb,
// the thumb and the two paging zones as click parts, and thumb dragging. And its adapter to the
// engine's scroll-bar interface, through which the document reads and sets the scroll position.

#include "CwScrollbar.h"
#include "PluginLayer.h"

#include <functional>
#include <memory>

class ScrollBarLayer : public PluginLayer {
public:
    enum Part : int { kNothing = 0, kBeforeThumb = 1, kAfterThumb = 2, kThumb = 3 };

    static std::shared_ptr<ScrollBarLayer> Layer();
    ScrollBarLayer() = default;
    ~ScrollBarLayer() override;

    bool IsHorizontal() const { return m_horizontal; }
    void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }
    float PercentageValue() const { return m_percentage; }
    float MinimumValue() const { return m_minimum; }
    float MaximumValue() const { return m_maximum; }
    float CurrentValue() const { return m_current; }
    bool Hidden() const { return m_hidden; }

    // Made on first request: black, corner radius 4, opacity 0.3, above the bar.
    PluginLayer& ThumbLayer();
    void SetHidden(bool hidden);
    void SetMinimumValue(float value);
    // At least the minimum + 1.
    void SetMaximumValue(float value);
    // Clamped to the range.
    void SetCurrentValue(float value);
    // At most 1; 1 or more hides the bar (a smaller one never shows it by itself).
    void SetPercentageValue(float proportion);
    void Reset() { SetCurrentValue(m_minimum); }

    // The thumb's frame: 4 points in from every side, at least 20 long; zero for an empty bar.
    compat::CGRect CalculateThumbRect();
    void LayoutSublayers() override;
    void ResizeSublayersWithOldSize(const compat::CGSize& old) override;
    void SetNeedsDisplay() override;
    // Shows the thumb fully while the pointer is on it.
    PluginLayer* HitTest(const compat::CGPoint& point) override;
    bool IsPointInThumb(const compat::CGPoint& point);
    // The part under a point of the bar's coordinates.
    int PartForClick(const compat::CGPoint& point);
    // One page is the bar's own length.
    void PageUp();
    void PageDown();

    // The thumb was clicked; a drag moves the value from the click's value by the pointer's travel.
    void HandleMouseClickAtPoint(const compat::CGPoint& point);
    bool HandleMouseDraggedToPoint(const compat::CGPoint& point);

private:
    bool m_horizontal = false;
    float m_percentage = 0;
    float m_minimum = 0;
    float m_maximum = 0;
    float m_current = 0;
    std::shared_ptr<PluginLayer> m_thumb;
    float m_startingValue = 0;
    compat::CGPoint m_startingClickPoint{};
    bool m_hidden = false;
};

// The document's view of a bar: values are offset by where the content's page begins (its left
// for a horizontal bar, its top for a vertical one); the range and visibility belong to the frame.
class ScrollBarLayerWrapper : public ICwScrollbar {
public:
    using Offset = std::function<double()>;
    // Without an offset the page counts as beginning at 0. Resetting the page's origin on
    // visibility changes is the frame's work (`recenter`, may be empty).
    ScrollBarLayerWrapper(ScrollBarLayer* bar, Offset offset = {}, std::function<void()> recenter = {});

    long GetMax() override;
    long GetMin() override { return 0; }
    long GetValue() override;
    bool IsVisible() override { return false; }
    void SetVisible(bool visible) override;
    bool IsEnabled() override { return true; }
    void SetEnabled(bool) override { }
    void SetMax(long) override { }
    void SetMin(long) override { }
    void SetValue(long value) override;
    void SetViewSize(long) override { }
    void DoThumbwheel(long) override { }
    bool IsHorizontal() override;
    qk::RectTemplate<long> GetRect() override { return {0, 0, 0, 0}; }
    void SetRect(const qk::RectTemplate<long>&) override { }
    bool HitTest(const qk::PointTemplate3D<long>&) override { return false; }
    void StartTrack(CwScrollbarClient*, CwPortBase*&, const qk::PointTemplate3D<long>&) override { }
    void Draw(CwPortBase*&) override;
    void SetPort(CwPortBase*&) override { }

private:
    double OffsetNow() const { return m_offset ? m_offset() : 0.0; }

    ScrollBarLayer* m_bar;
    Offset m_offset;
    std::function<void()> m_recenter;
};
