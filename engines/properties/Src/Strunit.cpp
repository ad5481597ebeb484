#include "Strunit.h"

#include <cstring>

#include "Wm01.h"

namespace Strunit {

namespace {

// The buffer's last byte is never written, so the text stays terminated however much is
// appended; what does not fit is dropped, and a buffer without a zero byte takes nothing.
void Append(std::string const& s, bool line_end, char* report, size_t size)
{
    if (report == nullptr || size == 0)
        return;
    size_t const limit = size - 1;
    void const* zero = std::memchr(report, 0, limit);
    if (zero == nullptr)
        return;
    size_t p = static_cast<size_t>(static_cast<char const*>(zero) - report);
    // The writers never put a zero byte into the text: it would end it early.
    for (size_t i = 0; i < s.size() && p < limit; ++i)
        if (s[i] != '\0')
            report[p++] = s[i];
    if (line_end && p < limit)
        report[p] = '\r';
}

}  // namespace

void Strwriteln(std::string const& s, char* report, size_t size) { Append(s, true, report, size); }

void Strwrite(std::string const& s, char* report, size_t size) { Append(s, false, report, size); }

void init() { Wm01::init(); }

}  // namespace Strunit
