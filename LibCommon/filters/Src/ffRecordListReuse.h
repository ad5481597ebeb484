#pragma once

// The atom and bond lists of connection tables are large blocks (an atom record is about half a
// kilobyte). Made anew for every record of a file, each made the C library merge its lists of
// small free blocks first, so the last table's lists stay with the thread for the next one.

#include <cstddef>
#include <vector>

template <class Record>
std::vector<Record>& ffSpareRecordList()
{
    thread_local std::vector<Record> spare;
    return spare;
}

// Keeps an emptied list's room for the next table, unless the room kept already is as large or
// the list is larger than a usual table.
template <class Record>
void ffKeepRecordList(std::vector<Record>& list) noexcept
{
    constexpr std::size_t kKeptUpTo = 256;
    std::vector<Record>& spare = ffSpareRecordList<Record>();
    if (list.capacity() == 0 || list.capacity() > kKeptUpTo || spare.capacity() >= list.capacity())
        return;
    list.clear();
    spare.swap(list);
}

// Gives a list that has no room yet the kept room, when it holds the records wanted.
template <class Record>
void ffTakeRecordList(std::vector<Record>& list, std::size_t wanted) noexcept
{
    std::vector<Record>& spare = ffSpareRecordList<Record>();
    if (list.capacity() == 0 && wanted > 0 && spare.capacity() >= wanted)
        list.swap(spare);
}
