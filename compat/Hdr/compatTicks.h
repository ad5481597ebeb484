// The system tick count: ticks of 1/60 second since the system started.
#pragma once

#include <cstdint>
#include <optional>

namespace compat {

// Ticks of 1/60 second from the monotonic clock, wrapping at 2^32.
std::uint32_t TickCount();

// Freezes the tick count at the given value so that tests can move time by hand;
// std::nullopt returns to the real clock.
void SetTickCountForTesting(std::optional<std::uint32_t> ticks);

}  // namespace compat
