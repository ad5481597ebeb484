#include "TemplatePane.h"

#include <algorithm>

qk::PointTemplate2D<long> GetNearestPoint(const qk::RectTemplate<long>& rect, const qk::PointTemplate2D<long>& point)
{
    qk::PointTemplate2D<long> p = point;
    if (p.y < rect.top)
        p.y = rect.top;
    else if (p.y >= rect.bottom)
        p.y = rect.bottom - 1;
    if (p.x < rect.left)
        p.x = rect.left;
    else if (p.x >= rect.right)
        p.x = rect.right - 1;
    return p;
}

long TemplateCellSize(long offset, long position, long count)
{
    if (count <= 0)
        return kMinTemplateCellSize;
    return std::max(kMinTemplateCellSize, (offset + position + count / 2) / count);
}

int TemplatePictureResolution(double objectsWidth) { return objectsWidth < 2000 ? 20 : 40; }
