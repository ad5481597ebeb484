#include "Db0.h"

#include <cstring>

#include "Common.h"
#include "Db1.h"

namespace PropertyEngine {

bool CDBBaseProc::Dai_record(int32_t recordno, int16_t& structure, int16_t& item, int32_t& offset)
{
    if (recordno < 0 || recordno >= Dairecordcount ||
        !Fdai.Read(static_cast<int64_t>(recordno) * kDataIndexRecordSize, Daibuffer.data(), Daibuffer.size()))
        return false;
    structure = Dbinteger(Daibuffer.data());
    item = Dbinteger(Daibuffer.data() + 6);
    offset = Common::Fourbyteintegerfromchararray(Dbfield<10>(Daibuffer.data() + 12));
    return true;
}

int16_t CDBBaseProc::Item_from_index_file_of_directional_codes(int32_t recordno)
{
    int16_t structure = 0, item = 0;
    int32_t offset = 0;
    return Dai_record(recordno, structure, item, offset) ? item : int16_t{-1};
}

int16_t CDBBaseProc::Record_from_index_file_dir_code(int32_t recordno)
{
    int16_t structure = 0, item = 0;
    int32_t offset = 0;
    return Dai_record(recordno, structure, item, offset) ? structure : int16_t{-1};
}

void CDBBaseProc::All_records_of_all_items_for_data_of_one_code(int32_t structureno, int16_t& found, int32_t& first,
                                                                int32_t& last)
{
    found = 2;
    first = -1;
    last = -1;
    int32_t const top = Dairecordcount - 1;
    if (top < 0 || structureno < 0)
        return;
    int32_t lo = -1, hi = top, mid = top;
    // An unreadable record counts as one of another structure, so a damaged index ends a scan.
    auto structure_of = [&](int32_t r) -> int32_t {
        int16_t s = Record_from_index_file_dir_code(r);
        return s;
    };
    for (int probes = 0; probes < 64; ++probes) {
        int32_t const s = structure_of(mid);
        if (s < 0)
            return;
        int16_t const c = Db1::Values_comparisson(structureno, s);
        if (c == 1) {
            found = 1;
            first = 0;
            for (int32_t r = mid - 1; r >= 0; --r)
                if (structure_of(r) != structureno) {
                    first = r + 1;
                    break;
                }
            last = top;
            for (int32_t r = mid + 1; r <= top; ++r)
                if (structure_of(r) != structureno) {
                    last = r - 1;
                    break;
                }
            return;
        }
        if (c == 2) {
            if (mid >= top || mid == hi - 1)
                return;
            lo = mid;
        } else {
            if (mid <= 0 || mid == lo + 1)
                return;
            hi = mid;
        }
        mid = (lo + hi) / 2;
    }
}

void CDBBaseProc::All_records_of_one_item_for_data_of_one_code(int32_t structureno, int16_t itemno, int16_t& found,
                                                               int32_t& first, int32_t& last)
{
    int32_t from = -1, to = -1;
    All_records_of_all_items_for_data_of_one_code(structureno, found, from, to);
    first = -1;
    last = -1;
    if (found != 1)
        return;
    for (int32_t r = from; r <= to; ++r)
        if (Item_from_index_file_of_directional_codes(r) == itemno) {
            first = r;
            break;
        }
    if (first < 0) {
        found = 2;
        return;
    }
    last = to;
    for (int32_t r = first + 1; r <= to; ++r)
        if (Item_from_index_file_of_directional_codes(r) > itemno) {
            last = r - 1;
            break;
        }
}

bool CDBBaseProc::Counting_of_one_data_according_to_type_of_item(int16_t mode, int32_t& offset, int32_t recordno,
                                                                 ItemValue& values)
{
    if (mode == 1) {
        if (recordno < 0 || recordno >= Dasrecordcount ||
            !Fdas.Read(static_cast<int64_t>(recordno) * kDataIndexRecordSize, Dasbuffer.data(), Dasbuffer.size()))
            return false;
        offset = Common::Fourbyteintegerfromchararray(Dbfield<10>(Dasbuffer.data() + 12));
    } else if (mode == 3) {
        int16_t structure = 0, item = 0;
        if (!Dai_record(recordno, structure, item, offset))
            return false;
    }
    if (Itemstructures == nullptr || !Fdat.Read(offset, Dataheadbuffer.data(), Dataheadbuffer.size()))
        return false;
    int16_t const i = Dbinteger(Dataheadbuffer.data() + 6);
    if (i < 1 || i > Itemcount)
        return false;
    char const* s = (*Itemstructures)[static_cast<size_t>(i)]->data();
    size_t structures = 0, slots = 0;
    switch (Decodedkind(s + 56)) {
    case 7:
        if (!Fdat.ReadOn(values.data() + 4, 10))
            return false;
        structures = 72, slots = 14;
        break;
    case 8:
        if (!Fdat.ReadOn(values.data() + 4, static_cast<size_t>(Dbinteger(s + 60))))
            return false;
        structures = 66, slots = 164;
        break;
    case 10:
        if (!Fdat.ReadOn(values.data() + 4, static_cast<size_t>(Dbinteger(s + 64))) ||
            !Fdat.ReadOn(values.data() + 164, 6))
            return false;
        structures = 70, slots = 170;
        break;
    default:
        return true;
    }
    return Db1::Counting_of_items_according_to_type(Fdat, Dbinteger(s + 50), s + structures, values.data() + slots);
}

}  // namespace PropertyEngine
