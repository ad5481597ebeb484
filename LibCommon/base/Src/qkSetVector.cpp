/*
 * Keeps a set of integers as a sorted vector without duplicates, beside a separate size that says
 * how far the set's domain reaches. Inserting raises that size when needed, and removing leaves it
 * alone. The text reader clears the set, then feeds each parsed number or range through the same
 * insert methods, so both rules hold for parsed lists too.
 */
#include "qkSetVector.h"

#include "qkNumericListParser.h"

#include <algorithm>
#include <climits>

qkSetVector::qkSetVector(int size)
    : mSize(size)
{
}

qkSetVector::~qkSetVector() = default;

void qkSetVector::GrowSize(long long top)
{
    // Worked out in long long because top + 1 would overflow an int at INT_MAX. The size can grow
    // here but not shrink.
    mSize = static_cast<int>(std::min<long long>(std::max<long long>(mSize, top + 1), INT_MAX));
}

void qkSetVector::AddHit(int v)
{
    if (empty() || v > back()) {
        push_back(v);
    } else {
        // v is not above back() here, so lower_bound cannot return end() and reading *place is
        // valid.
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
    const auto last = std::upper_bound(begin(), end(), to);
    const auto keptAfter = static_cast<std::size_t>(end() - last);
    // These values must be copied before the erase below destroys them.
    std::vector<int> after(last, end());
    erase(first, end());
    reserve(size() + static_cast<std::size_t>(static_cast<long long>(to) - from + 1) + keptAfter);
    for (long long v = from; v <= to; ++v)
        push_back(static_cast<int>(v));
    insert(end(), after.begin(), after.end());
    GrowSize(to);
}

bool qkSetVector::TextToSet(const std::string& text, qkSetVector& set, bool trailingTextAllowed)
{
    return qkTextToSet(text, set, trailingTextAllowed, false);
}

bool qkTextToSet(const std::string& text, qkSetVector& set, bool trailingTextAllowed, bool hexadecimal)
{
    // Lists come from files: a range such as 1-2000000000 must not fill memory. Real lists
    // (atom numbers) stay far below this.
    constexpr long long kMaxMembers = 1000000;

    set.clear();
    if (text == "empty")
        return true;
    qkNumericListParser parser(text, trailingTextAllowed, hexadecimal);
    int low = 0;
    int high = 0;
    while (parser.Next(low, high)) {
        if (low == high) {
            set.AddHit(low);
            continue;
        }
        // An open range ("5-") runs to the end of the set as it is now.
        const long long last = high == -1 ? static_cast<long long>(set.GetSize()) - 1 : high;
        // Tested before filling, so an oversized range allocates nothing. On this return the set
        // keeps what was read earlier.
        if (last >= low && static_cast<long long>(set.size()) + (last - low + 1) > kMaxMembers)
            return false;
        set.FillRange(low, static_cast<int>(last), true);
    }
    return !parser.IncurredError();
}
