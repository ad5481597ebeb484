/*
 * Turns a text list of integers into 32-bit IDs, clamping values that do not fit, so 3000000000
 * becomes 2147483647 instead of wrapping negative.
 */
#include "ZVXIDList.h"

#include <algorithm>
#include <limits>

#include "ZVXAttributeValues.h"

std::vector<std::int32_t> ZVXMLTextToIDList(std::string_view text)
{
    std::vector<std::int32_t> ids;
    for (long long value : ZVXMLTextToIntegerList(text))
        ids.push_back(static_cast<std::int32_t>(std::clamp<long long>(value, std::numeric_limits<std::int32_t>::min(),
                                                                      std::numeric_limits<std::int32_t>::max())));
    return ids;
}
