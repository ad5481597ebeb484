// The platform-neutral window model of a tool bar.
#include "ToolbarLayout.h"

namespace ToolbarContext {

void NativeWindowModel::SetLocation(const ToolbarLayout::LayoutPoint& point, bool)
{
    // The native front end's model moves its window when notified; the base only keeps the place.
    if (point == m_location)
        return;
    m_location = point;
}

void NativeWindowModel::SetDockPosition(ToolbarLayout::EdgeType edge)
{
    if (edge == m_dockPosition)
        return;
    m_dockPosition = edge;
    if (edge == ToolbarLayout::kEdgeRight || edge == ToolbarLayout::kEdgeLeft)
        m_orientation = ToolbarLayout::kVertical;
    else if (edge == ToolbarLayout::kEdgeTop || edge == ToolbarLayout::kEdgeBottom)
        m_orientation = ToolbarLayout::kHorizontal;
    else
        m_orientation = GetDefaultOrientation();
}

}  // namespace ToolbarContext
