#include "qkRounding.h"

#include <climits>

namespace qk {

short DivR(long n, short d)
{
    if (d == 0)
        d = 1;
    const long h = d >> 1;
    long q;
    // Far beyond the 16-bit range the quotient only needs its sign; this also
    // keeps n ± h from overflowing.
    if (n > LONG_MAX / 2 || n < LONG_MIN / 2)
        q = (n > 0) == (d > 0) ? LONG_MAX : LONG_MIN;
    else
        q = n >= 0 ? (n + h) / d : (n - h) / d;
    if (q > SHRT_MAX)
        return SHRT_MAX;
    if (q < SHRT_MIN)
        return SHRT_MIN;
    return static_cast<short>(q);
}

}  // namespace qk
