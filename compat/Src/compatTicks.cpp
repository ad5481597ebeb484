#include "compatTicks.h"

#include <atomic>
#include <chrono>

namespace compat {

namespace {
// -1 means "not frozen"; otherwise the frozen tick count.
std::atomic<std::int64_t> gFrozenTicks{-1};
}  // namespace

std::uint32_t TickCount()
{
    const std::int64_t frozen = gFrozenTicks.load(std::memory_order_relaxed);
    if (frozen >= 0)
        return static_cast<std::uint32_t>(frozen);
    // The monotonic clock counts from boot on Linux, which is what the tick count always meant.
    using Tick = std::chrono::duration<std::int64_t, std::ratio<1, 60>>;
    const auto ticks = std::chrono::duration_cast<Tick>(std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<std::uint32_t>(ticks.count());
}

void SetTickCountForTesting(std::optional<std::uint32_t> ticks)
{
    gFrozenTicks.store(ticks ? static_cast<std::int64_t>(*ticks) : -1, std::memory_order_relaxed);
}

}  // namespace compat
