#include "Db1.h"

#include <cstring>
#include <utility>

#include "Common.h"
#include "Db2.h"
#include "Wm01.h"

namespace Db1 {

using PropertyEngine::Dbfield;

int16_t Comparison_of_new_code_and_code_from_database(PropertyEngine::CanonicalCode const& query,
                                                      PropertyEngine::CanonicalCode const& stored, int16_t kind)
{
    for (size_t i = 1; i <= PropertyEngine::kCanonicalCodeLength; ++i) {
        // The code's element 29 carries no identity of the structure.
        if (kind == 1 && i == 29)
            continue;
        if (query[i] < stored[i])
            return 2;
        if (query[i] > stored[i])
            // A stored 253 section follows what the query's code has; the structure is the same.
            return kind == 1 && query[i] == 255 && stored[i] == 253 ? 1 : 3;
    }
    return 1;
}

void Shell(int16_t n, std::array<int16_t, 32001>& values)
{
    n = std::min<int16_t>(n, 32000);
    for (int gap = n / 2; gap > 0; gap /= 2)
        for (int i = 1; i <= n - gap; ++i)
            for (int j = i; j > 0; j -= gap) {
                if (values[static_cast<size_t>(j)] < values[static_cast<size_t>(j + gap)])
                    break;
                std::swap(values[static_cast<size_t>(j)], values[static_cast<size_t>(j + gap)]);
            }
}

int16_t Values_comparisson(int32_t a, int32_t b) { return a == b ? 1 : (a < b ? 3 : 2); }

void Assignment_of_type_of_subitems_from_itemstructure_into_item(int16_t count, char* structures, char* slots)
{
    using PropertyEngine::CDBBaseProc;
    for (int j = 0; j < std::min<int>(count, CDBBaseProc::kMaxSubitems); ++j) {
        char* s = structures + static_cast<size_t>(j) * CDBBaseProc::kSubitemStructureSize;
        char* slot = slots + static_cast<size_t>(j) * CDBBaseProc::kSlotSize;
        int16_t const kind = Common::Onebyteintegerfromchararray(Dbfield<2>(s + 50));
        std::memcpy(s + 52, &kind, sizeof kind);
        std::memcpy(slot, s + 50, 4);
    }
}

bool Counting_of_items_according_to_type(PropertyEngine::DbFile& file, int16_t count, char const* structures,
                                         char* slots)
{
    using PropertyEngine::CDBBaseProc;
    if (count < 0 || count > CDBBaseProc::kMaxSubitems)
        return false;
    for (int j = 0; j < count; ++j) {
        char const* s = structures + static_cast<size_t>(j) * CDBBaseProc::kSubitemStructureSize;
        char* value = slots + static_cast<size_t>(j) * CDBBaseProc::kSlotSize + 4;
        size_t length = 0;
        switch (CDBBaseProc::Decodedkind(s + 50)) {
        case 7:
            length = 10;
            break;
        case 8: {
            int16_t const l = PropertyEngine::Dbinteger(s + 54);
            if (l < 0 || l > CDBBaseProc::kMaxTextLength)
                return false;
            length = static_cast<size_t>(l);
            break;
        }
        case 10:
            length = 6;
            break;
        default:
            break;
        }
        if (length != 0 && !file.ReadOn(value, length))
            return false;
    }
    return true;
}

void init()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    Wm01::init();
    Common::init();
    Db0::init();
    Db2::init();
}

}  // namespace Db1
