// Number readers and replacers on arbitrary text.
#include "qkStringUtils.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    double low = 0, high = 0;
    std::string rest;
    qk::ParseNumericRange(text, &low, &high, &rest);

    int value = 0;
    const char* end = nullptr;
    qk::ReadIntegerInAnyBase(text.c_str(), value, size % 2 == 0, &end);
    qk::IsNumeric(text, &low);
    qk::qkInternationalize(text, ",", " ", ";");

    if (size >= 2) {
        // The size test keeps substr(2) from throwing; exactly two bytes leave copy empty.
        std::string copy = text.substr(2);
        // The first byte sets the pattern's length and also begins it: 'a' (97) takes two bytes,
        // 'b' (98) one.
        const std::string pattern = text.substr(0, 1 + data[0] % 2);
        qk::str_replaceString(copy, pattern, "xy", qk::kIgnoreCase, qk::kWholeWordOnly, nullptr, -1);
        // c_str() text ends at the first NUL, so this search can see less than the replacement
        // did.
        qk::str_findString(text.c_str() + 2, pattern.c_str(), qk::kMatchCase, qk::kWholeWordOnly, "_");
    }
    return 0;
}
