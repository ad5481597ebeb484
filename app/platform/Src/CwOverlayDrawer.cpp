/*
 * Keeps a port's window lined up with a rectangle given in the parent port's coordinates, and
 * shows, hides or queries that window; without a port or window the calls do nothing, or report
 * false.
 */
#include "CwOverlayDrawer.h"

#include "compatWindows.h"

void CwOverlayDrawer::SetRect(const qk::RectTemplate<long>& rect)
{
    if (!m_port)
        return;
    CwPortBase* parent = m_port->GetParentPort();
    CwWindowRef window = m_port->GetWindow();
    if (!parent || !window)
        return;
    // The two rectangles start in different ports' coordinates, so both go to global coordinates
    // before being compared.
    const CwPortBase::ShortRect global = parent->CurToGlobalRect(rect);
    const CwPortBase::ShortRect own = m_port->CurToGlobalRect(m_port->GetRect());
    // An unchanged rectangle stops here, so the window is not selected again.
    if (global.top == own.top && global.left == own.left && global.bottom == own.bottom && global.right == own.right)
        return;
    window->Move(global.left, global.top);
    compat::SelectWindow(window);
    window->Size(static_cast<std::int16_t>(global.right - global.left),
                 static_cast<std::int16_t>(global.bottom - global.top));
}

bool CwOverlayDrawer::IsTheWindowVisible() const
{
    CwWindowRef window = m_port ? m_port->GetWindow() : nullptr;
    return window && window->IsVisible();
}

void CwOverlayDrawer::ShowTheWindow()
{
    if (CwWindowRef window = m_port ? m_port->GetWindow() : nullptr)
        window->Show();
}

void CwOverlayDrawer::HideTheWindow()
{
    if (CwWindowRef window = m_port ? m_port->GetWindow() : nullptr)
        window->Hide();
}
