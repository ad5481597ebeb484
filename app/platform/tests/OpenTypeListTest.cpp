// The open dialogs' type lists ('Otyp') read from outside bytes: only complete records count.
#include "CwFile.h"

#include "compatResources.h"

#include <gtest/gtest.h>

namespace {

// Four code bytes, one length byte, then the name; the literal's closing zero is left out.
// Record("ZVTS", "Zelvane") gives 4 + 1 + 7 = 12 bytes. A name must stay under 256 characters for
// its length to fit.
std::string Record(const char (&code)[5], const std::string& name)
{
    return std::string(code, 4) + static_cast<char>(name.size()) + name;
}

TEST(OpenTypeList, OnlyCompleteRecordsAreRead)
{
    using Entries = std::vector<std::pair<FinderFileType, std::string>>;
    const std::string two = Record("ZVTS", "Zelvane") + Record("****", "All Files");
    // The count is a signed 16-bit number, high byte first, so 80 02 reads as -32766 and yields
    // nothing. In the cut name, a length of 9 is followed by two bytes, which drops that record
    // but keeps the one before it.
    const struct {
        const char* what;
        std::string bytes;
        Entries entries;
    } cases[] = {
        {"two records",
         std::string("\x00\x02", 2) + two,
         {{compat::FourCC("ZVTS"), "Zelvane"}, {compat::FourCC("****"), "All Files"}}},
        {"a count above the records",
         std::string("\x00\x05", 2) + two,
         {{compat::FourCC("ZVTS"), "Zelvane"}, {compat::FourCC("****"), "All Files"}}},
        {"a negative count", std::string("\x80\x02", 2) + two, {}},
        {"a name running past the end",
         std::string("\x00\x02", 2) + Record("ZVTS", "Zelvane") + "TEXT\x09Te",
         {{compat::FourCC("ZVTS"), "Zelvane"}}},
        {"a cut type code", std::string("\x00\x01", 2) + "ZV", {}},
        {"no count", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        compat::ResourceMap map;
        map.Add(compat::FourCC("Otyp"), 3, c.bytes);
        const std::int16_t file = compat::OpenResourceMap(std::move(map));
        EXPECT_EQ(GetOpenTypeList(3), c.entries);
        // Closed before the next case, which opens its own map with the same type and id 3.
        compat::CloseResFile(file);
    }
    EXPECT_TRUE(GetOpenTypeList(4000).empty());
}

}  // namespace
