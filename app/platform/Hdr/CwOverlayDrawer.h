#pragma once
// A drawing port whose window is a small overlay window (the document's ruler tracking boxes may
// use one); moves and shows that window.

#include "CwPortBase.h"

class CwOverlayDrawer {
public:
    explicit CwOverlayDrawer(CwPortBase* port)
        : m_port(port)
    {
    }
    virtual ~CwOverlayDrawer() = default;

    CwPortBase* GetPort() const { return m_port; }
    // Places the window over the rectangle (current coordinates of the port's parent port): moved
    // to its top left and brought to the front, and sized to it, when it is not there already.
    void SetRect(const qk::RectTemplate<long>& rect);
    bool IsTheWindowVisible() const;
    void ShowTheWindow();
    void HideTheWindow();

private:
    CwPortBase* m_port;
};
