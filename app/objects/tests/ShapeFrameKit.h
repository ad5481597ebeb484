#pragma once
// Places a shape by its centre and two axis vectors, as the tests of shapes do.

#include "ZVGraphic.h"

template <class Shape>
Shape* Frame(Shape* shape, const ZVObject::Point& centre, const ZVObject::Point& major, const ZVObject::Point& minor)
{
    shape->SetPos(centre);
    shape->SetMajorAxis(major);
    shape->SetMinorAxis(minor);
    return shape;
}
