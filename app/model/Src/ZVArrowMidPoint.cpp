/*
 * Shifts the given point by one offset along both axes, in place.
 */
#include "ZVArrow.h"

ZVObject::Point& ZVArrowGetMidPointImpl(ZVObject::Point& point, double offset)
{
    point.x += offset;
    point.y += offset;
    return point;
}
