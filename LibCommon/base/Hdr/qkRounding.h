#pragma once

namespace qk {

// n / d rounded to nearest (halves away from zero for positive divisors) and
// clamped to the 16-bit range. A divisor of 0 counts as 1.
short DivR(long n, short d);

}  // namespace qk
