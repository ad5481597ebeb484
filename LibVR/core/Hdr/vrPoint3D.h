#pragma once
// The chemistry core's 3D point or vector: an atom's position, passed by reference in geometry
// code. It is the base utilities' point, so their vector operations apply.

#include "qkPointTemplate.h"

using vrPoint3D = qk::PointTemplate3D<double>;
