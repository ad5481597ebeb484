/*
 * Passes a drag on the page to the view service.
 */
#include "Page.h"

#include "ZvViewService.h"

void Page::DoDragDrop(int kind, const qk::PointTemplate3D<long>& press, bool copy)
{
    ZvServices::View()->DoDragDrop(*this, kind, press, copy);
}
