// Integer lists with ranges from arbitrary text, and significant-figure
// texts of arbitrary numbers.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "qkNumericListParser.h"
#include "qkRealNum.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (int mode = 0; mode < 4; ++mode) {
        qkNumericListParser parser(text, (mode & 1) != 0, (mode & 2) != 0);
        int low = 0, high = 0;
        // Every item consumes at least one token, so this ends.
        while (parser.Next(low, high)) { }
        parser.IncurredError();
    }

    if (size >= sizeof(double) + 1) {
        double x;
        std::memcpy(&x, data, sizeof x);
        const int figures = static_cast<int>(data[sizeof x] % 40) - 2;
        qkRealNum::DblToStr(x, figures);
        qkRealNum(x, x / 1000).MakeString();
    }
    return 0;
}
