/*
 * Spells out a set of bit flags as a comma-separated list of names, leaving bits without a name to
 * GetText.
 */
#include "qkCodeNamesMap.h"

namespace qk {

std::string qkCodeNamesMapFlags::GetFlagsText(const unsigned int& flags, const char* prefix) const
{
    std::string text;
    if (flags == 0)
        return text;
    const size_t prefixLength = prefix ? std::strlen(prefix) : 0;
    unsigned int remaining = flags;
    for (const Entry& entry : *this) {
        const unsigned int code = entry.first;
        // An entry counts only if all its bits are still unclaimed. For flags 3, an entry for 3
        // that comes before those for 1 and 2 gives one name instead of two.
        if (code == 0 || (code & remaining) != code)
            continue;
        remaining &= ~code;
        if (!text.empty())
            text += ',';
        const char* name = entry.second;
        if (prefixLength && str_startsWith(name, prefix, kIgnoreCase))
            name += prefixLength;
        text += name;
    }
    // All bits set means "everything": the named flags say enough.
    if (remaining != 0 && flags != 0xFFFFFFFFu) {
        if (!text.empty())
            text += ',';
        text += GetText(remaining);
    }
    return text;
}

}  // namespace qk
