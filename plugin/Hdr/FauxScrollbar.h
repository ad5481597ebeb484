#pragma once
// The scroll bars a document inside a browser page draws and tracks itself: nine images laid out
// along the bar as for a vertical bar (a horizontal one is the same turned a quarter), parts
// found where they are drawn, arrows and page areas repeating every 0.2 s while held, the thumb
// scrolling live. Main thread only.

#include "CwScrollbar.h"

#include "compatQuartz.h"

class CwPortMacCarbon;

class FauxScrollbar : public ICwScrollbar {
public:
    enum Part : int { kNone = 0, kUpArrow = 20, kDownArrow = 21, kPageUp = 22, kPageDown = 23, kThumb = 129 };

    // Hidden and enabled, view size 0.
    FauxScrollbar(CwPortMacCarbon* port, const qk::RectTemplate<long>& rect, long min, long max, long value,
                  bool horizontal);
    ~FauxScrollbar() override = default;

    long GetMax() override { return m_max; }
    long GetMin() override { return m_min; }
    long GetValue() override { return m_value; }
    bool IsVisible() override { return m_visible; }
    // The setters store only; the document redraws its bars with its contents.
    void SetVisible(bool visible) override { m_visible = visible; }
    bool IsEnabled() override { return m_enabled; }
    void SetEnabled(bool enabled) override { m_enabled = enabled; }
    void SetMax(long max) override { m_max = max; }
    void SetMin(long min) override { m_min = min; }
    // Clamped to the maximum first, then to the minimum, so a minimum above the maximum wins.
    void SetValue(long value) override;
    void SetViewSize(long size) override { m_viewSize = size; }
    void DoThumbwheel(long) override { }
    bool IsHorizontal() override { return m_horizontal; }
    qk::RectTemplate<long> GetRect() override { return m_rect; }
    void SetRect(const qk::RectTemplate<long>& rect) override { m_rect = rect; }
    bool HitTest(const qk::PointTemplate3D<long>& point) override;
    void StartTrack(CwScrollbarClient* client, CwPortBase*& port, const qk::PointTemplate3D<long>& point) override;
    void Draw(CwPortBase*& port) override;
    void SetPort(CwPortBase*& port) override;

    long GetViewSize() const { return m_viewSize; }
    // The bar's length along its axis: the height of a vertical bar, the width less the height
    // of a horizontal one.
    double Length() const;
    // The thumb in bar coordinates (x, y along the bar, width, height); empty without a range or
    // when disabled.
    compat::CGRect CalcThumbRectForValue(long value) const;
    int FindPart(const qk::PointTemplate3D<long>& point) const;
    bool IsPressed(int part) const;

    static compat::CGImageRef SGetUpArrowNormalImage();
    static compat::CGImageRef SGetUpArrowPressedImage();
    static compat::CGImageRef SGetDownArrowNormalImage();
    static compat::CGImageRef SGetDownArrowPressedImage();
    static compat::CGImageRef SGetChannelUpperImage();
    static compat::CGImageRef SGetChannelBodyImage();
    static compat::CGImageRef SGetThumbUpperImage();
    static compat::CGImageRef SGetThumbBodyImage();
    static compat::CGImageRef SGetThumbLowerImage();

private:
    double Along(const qk::PointTemplate3D<long>& point) const;
    compat::CGImageRef UpArrowImage() const;
    compat::CGImageRef DownArrowImage() const;
    void TrackButtonLikeArea(CwScrollbarClient* client, CwPortMacCarbon* port, int part);
    void TrackThumb(CwScrollbarClient* client, CwPortMacCarbon* port, const qk::PointTemplate3D<long>& start);
    void HandlePartTick(CwScrollbarClient* client, CwPortMacCarbon* port, int part);
    void SetPressed(int part, bool pressed);
    void Redraw(CwPortMacCarbon* port);

    long m_max;
    long m_min;
    long m_value;
    bool m_visible = false;
    bool m_enabled = true;
    bool m_horizontal;
    long m_viewSize = 0;
    qk::RectTemplate<long> m_rect;
    bool m_upPressed = false;
    bool m_downPressed = false;
    bool m_thumbPressed = false;
    bool m_pageUpPressed = false;
    bool m_pageDownPressed = false;
    CwPortMacCarbon* m_port;
};
