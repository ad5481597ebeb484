// Reads arbitrary text as a list of numbers and ranges: the set stays sorted and small,
// whatever the text asks for.
#include "qkSetVector.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool hexadecimal = (data[0] & 1) != 0;
    const bool trailing = (data[0] & 2) != 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    qkSetVector set(data[0] >> 2);
    qkTextToSet(text, set, trailing, hexadecimal);
    if (set.size() > 1000000 || !std::is_sorted(set.begin(), set.end()) ||
        std::adjacent_find(set.begin(), set.end()) != set.end())
        std::abort();
    return 0;
}
