#include "Wm192.h"

#include <utility>

#include "Wm01.h"

namespace Wm192 {

namespace {

enum class Order { ascending, descending };

template <Order order, typename Keys>
void Shell(int32_t n, Keys& k, Int16_list& c)
{
    int32_t const length = static_cast<int32_t>(k.size()) - 1;
    if (n > length)
        n = length;
    for (int32_t g = n / 2; g >= 1; g /= 2) {
        for (int32_t i = 1; i <= n - g; ++i) {
            for (int32_t j = i; j >= 1; j -= g) {
                auto& x = k[static_cast<size_t>(j)];
                auto& y = k[static_cast<size_t>(j + g)];
                bool const exchange = order == Order::ascending ? y < x : !(x > y);
                if (!exchange)
                    break;
                std::swap(x, y);
                std::swap(c[static_cast<size_t>(j)], c[static_cast<size_t>(j + g)]);
            }
        }
    }
}

}  // namespace

void Shel2(int32_t n, Int16_list& keys, Int16_list& companion) { Shell<Order::descending>(n, keys, companion); }

void Shel2x(int32_t n, Int16_list& keys, Int16_list& companion) { Shell<Order::ascending>(n, keys, companion); }

void Shel2byt(int16_t n, Int16_list& keys, Int16_list& companion) { Shell<Order::descending>(n, keys, companion); }

void Shel2_single(int16_t n, Real_list& keys, Int16_list& companion) { Shell<Order::descending>(n, keys, companion); }

void Shel2str(int32_t n, Text_list& keys, Int16_list& companion) { Shell<Order::descending>(n, keys, companion); }

void Shel2strx(int32_t n, Text_list& keys, Int16_list& companion) { Shell<Order::ascending>(n, keys, companion); }

void Shel2strx250(int32_t n, Long_text_list& keys, Int16_list& companion)
{
    Shell<Order::ascending>(n, keys, companion);
}

void init() { Wm01::init(); }

}  // namespace Wm192
