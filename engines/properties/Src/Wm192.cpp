/*
 * Sorts a list of keys and moves a list of 16-bit companions along with it, so that each companion
 * stays with its key. The entry points differ only in key type and direction; WithCompanion does
 * the work through Shell.
 */
#include "Wm192.h"
#include "Wm192Shell.h"

#include <utility>

#include "Wm01.h"

namespace Wm192 {

namespace {

// Shell limits n by the length of the keys alone, so the companion list must reach just as far.
// Its previous contents are permuted, not reset.
template <Order order, typename Keys>
void WithCompanion(int32_t n, Keys& k, Int16_list& c)
{
    Shell<order>(n, k, [&](size_t a, size_t b) { std::swap(c[a], c[b]); });
}

}  // namespace

void Shel2(int32_t n, Int16_list& keys, Int16_list& companion) { WithCompanion<Order::descending>(n, keys, companion); }

void Shel2x(int32_t n, Int16_list& keys, Int16_list& companion) { WithCompanion<Order::ascending>(n, keys, companion); }

void Shel2byt(int16_t n, Int16_list& keys, Int16_list& companion)
{
    WithCompanion<Order::descending>(n, keys, companion);
}

void Shel2_single(int16_t n, Real_list& keys, Int16_list& companion)
{
    WithCompanion<Order::descending>(n, keys, companion);
}

void Shel2str(int32_t n, Text_list& keys, Int16_list& companion)
{
    WithCompanion<Order::descending>(n, keys, companion);
}

void Shel2strx(int32_t n, Text_list& keys, Int16_list& companion)
{
    WithCompanion<Order::ascending>(n, keys, companion);
}

void Shel2strx250(int32_t n, Long_text_list& keys, Int16_list& companion)
{
    WithCompanion<Order::ascending>(n, keys, companion);
}

void init() { Wm01::init(); }

}  // namespace Wm192
