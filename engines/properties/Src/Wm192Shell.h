#pragma once

// The engine's one shell sort over positions 1..n of a list (entry 0 unused). Results depend on
// where equal keys land, so the gap sequence and the exchange tests are fixed: the ascending
// order never exchanges equal keys, the descending one always does. exchanged(j, k) is called
// for every exchange of positions j and k, so that companion lists follow their keys.

#include <cstdint>
#include <utility>

namespace Wm192 {

enum class Order { ascending, descending };

template <Order order, typename Keys, typename Exchanged>
void Shell(int32_t n, Keys& k, Exchanged exchanged)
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
                exchanged(static_cast<size_t>(j), static_cast<size_t>(j + g));
            }
        }
    }
}

}  // namespace Wm192
