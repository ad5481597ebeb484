#pragma once
// Scroll bars of document windows: the platform-neutral interface the document view drives
// (ICwScrollbar), the interface through which a bar reports its arrows, page areas and thumb
// (CwScrollbarClient, which Document implements), and the one implementation on a compat
// scroll-bar control (CarbonScrollbar). Values are 32-bit; rectangles and points are the window's
// local coordinates.

#include "CwPortBase.h"

#include "compatControls.h"

#include <memory>

class CwScrollbarClient;

class ICwScrollbar {
public:
    virtual ~ICwScrollbar() = default;
    virtual long GetMax() = 0;
    virtual long GetMin() = 0;
    virtual long GetValue() = 0;
    virtual bool IsVisible() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsEnabled() = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetMax(long max) = 0;
    virtual void SetMin(long min) = 0;
    virtual void SetValue(long value) = 0;
    virtual void SetViewSize(long size) = 0;
    virtual void DoThumbwheel(long delta) = 0;
    virtual bool IsHorizontal() = 0;
    virtual qk::RectTemplate<long> GetRect() = 0;
    virtual void SetRect(const qk::RectTemplate<long>& rect) = 0;
    virtual bool HitTest(const qk::PointTemplate3D<long>& point) = 0;
    virtual void StartTrack(CwScrollbarClient* client, CwPortBase*& port, const qk::PointTemplate3D<long>& point) = 0;
    virtual void Draw(CwPortBase*& port) = 0;
    virtual void SetPort(CwPortBase*& port) = 0;
};

class CwScrollbarClient {
public:
    virtual ~CwScrollbarClient() = default;
    virtual void HandleScrollbarUpArrow(CwPortBase*& port, ICwScrollbar* bar) = 0;
    virtual void HandleScrollbarDownArrow(CwPortBase*& port, ICwScrollbar* bar) = 0;
    virtual void HandleScrollbarPageUp(CwPortBase*& port, ICwScrollbar* bar) = 0;
    virtual void HandleScrollbarPageDown(CwPortBase*& port, ICwScrollbar* bar) = 0;
    virtual void HandleScrollbarThumbScroll(CwPortBase*& port, ICwScrollbar* bar) = 0;
};

class CarbonScrollbar : public ICwScrollbar {
public:
    // A live-tracking scroll bar in the port's window at the rectangle (cut to 16 bits), with a
    // view size of the bar's length.
    CarbonScrollbar(CwScrollbarClient* client, CwPortBase*& port, const qk::RectTemplate<long>& rect, long min,
                    long max, long value, bool horizontal);
    ~CarbonScrollbar() override;

    long GetMax() override;
    long GetMin() override;
    long GetValue() override;
    bool IsVisible() override { return m_visible; }
    // Only whether Draw draws it: the control keeps taking clicks.
    void SetVisible(bool visible) override;
    bool IsEnabled() override;
    void SetEnabled(bool enabled) override;
    void SetMax(long max) override;
    void SetMin(long min) override;
    void SetValue(long value) override;
    void SetViewSize(long size) override;
    void DoThumbwheel(long) override { }
    bool IsHorizontal() override { return m_horizontal; }
    qk::RectTemplate<long> GetRect() override;
    void SetRect(const qk::RectTemplate<long>& rect) override;
    bool HitTest(const qk::PointTemplate3D<long>& point) override;
    void StartTrack(CwScrollbarClient* client, CwPortBase*& port, const qk::PointTemplate3D<long>& point) override;
    void Draw(CwPortBase*& port) override;
    void SetPort(CwPortBase*&) override { }

    compat::ControlRef GetControl() const { return m_control; }
    // One step of tracking: the client hears of the part with a port ready for the window.
    void HandleTrack(compat::ControlPartCode part);

private:
    compat::ControlRef m_control = nullptr;
    bool m_horizontal;
    bool m_visible = true;
    CwScrollbarClient* m_client;
};

// The control's action procedure: passes each tracking step to the bar of the control.
void TrackCarbonScrollbar(compat::ControlRef control, compat::ControlPartCode part);
