#pragma once
// The turning sense of a circular order or ring walk, in the drawing's coordinates (y up).

namespace qk {

enum CW_Sense : int {
    CW_None = 0,  // no sense asked for
    CW_Clockwise = 1,
    CW_CounterClockwise = 2,
};

}  // namespace qk
