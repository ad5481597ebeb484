#pragma once

// Small lists handed back by objects that go and taken by new ones, per thread: reading a file
// makes and frees a few short lists per atom (the bonds at a node), and each was a block of the
// C library's of its own. Only lists of a little room are kept, and only so many, so that what a
// thread holds stays small.

#include <cstddef>
#include <utility>
#include <vector>

template <class T>
class qkSmallVectorPool {
public:
    static constexpr std::size_t kMaxKept = 1024;
    static constexpr std::size_t kMaxRoom = 8;

    // Gives list, which has no room yet, the room of a kept list, else room for room items.
    static void Take(std::vector<T>& list, std::size_t room)
    {
        if (Store* store = Get(); store && !store->lists.empty() && list.capacity() == 0) {
            list.swap(store->lists.back());
            store->lists.pop_back();
            return;
        }
        list.reserve(room);
    }

    // Keeps the room of a list that is done with, emptied, for a later Take.
    static void Keep(std::vector<T>& list) noexcept
    {
        if (list.capacity() == 0 || list.capacity() > kMaxRoom)
            return;
        Store* store = Get();
        if (!store || store->lists.size() >= kMaxKept)
            return;
        list.clear();
        store->lists.push_back(std::move(list));  // within the reserved room: no allocation
    }

private:
    struct Store {
        Store() { lists.reserve(kMaxKept); }
        Store(const Store&) = delete;
        Store& operator=(const Store&) = delete;
        ~Store() { Gone() = true; }
        std::vector<std::vector<T>> lists;
    };

    // Set once the thread's store is destroyed: objects that go later free their lists as usual.
    static bool& Gone() noexcept
    {
        thread_local bool gone = false;
        return gone;
    }

    static Store* Get() noexcept
    {
        if (Gone())
            return nullptr;
        try {
            thread_local Store store;
            return &store;
        } catch (...) {
            return nullptr;
        }
    }
};
