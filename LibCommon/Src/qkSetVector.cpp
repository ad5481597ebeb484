/*
 * A set of integers kept as a sorted vector without duplicates, which the binary searches rely on.
 * Adding raises mSize to at least one past the added value; removing leaves it alone.
 */
#include "qkSetVector.h"

#include <algorithm>
#include <climits>

qkSetVector::qkSetVector(int size) : mSize(size) {}

qkSetVector::~qkSetVector() = default;

void qkSetVector::GrowSize(long long top)
{
    // The sum is formed in long long, so a top of INT_MAX is capped rather than overflowing.
    mSize = static_cast<int>(std::min<long long>(std::max<long long>(mSize, top + 1), INT_MAX));
}

void qkSetVector::AddHit(int v)
{
    if (empty() || v > back()) {
        push_back(v);
    } else {
        // Here v is at most back(), so the search cannot return end() and place may be
        // dereferenced.
        const auto place = std::lower_bound(begin(), end(), v);
        if (*place == v)
            return;
        insert(place, v);
    }
    GrowSize(v);
}

void qkSetVector::RemoveHit(int v)
{
    const auto place = std::lower_bound(begin(), end(), v);
    if (place != end() && *place == v)
        erase(place);
}

void qkSetVector::FillRange(int from, int to, bool add)
{
    if (to < from)
        return;
    if (!add) {
        erase(std::lower_bound(begin(), end(), from), std::upper_bound(begin(), end(), to));
        return;
    }
    // One merge rather than a value-by-value insert: the same members, in linear time.
    const auto first = std::lower_bound(begin(), end(), from);
    // Filling 3 to 5 in {1, 4, 9} keeps 1, saves 9 and rewrites the middle: {1, 3, 4, 5, 9}.
    const auto last = std::upper_bound(begin(), end(), to);
    const auto keptAfter = static_cast<std::size_t>(end() - last);
    std::vector<int> after(last, end());
    erase(first, end());
    reserve(size() + static_cast<std::size_t>(static_cast<long long>(to) - from + 1) + keptAfter);
    for (long long v = from; v <= to; ++v)
        push_back(static_cast<int>(v));
    insert(end(), after.begin(), after.end());
    GrowSize(to);
}
