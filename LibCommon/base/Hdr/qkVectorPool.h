#pragma once

// Spare lists kept per thread: objects and calls that make and drop lists over and over (the
// bonds at a node, a perception's per-atom arrays, a writer's working lists) take the room of a
// list dropped before instead of a block of the C library's each time. Only so many lists are
// kept (MaxKept) and only of so much room (MaxRoom), so that what a thread holds stays small; the
// Tag keeps apart the spares of lists of one element type that are used side by side. A list
// dropped after its thread's store is gone frees its room as usual. Under the address sanitizer
// nothing is kept, so that a list used after it was given back is still caught.

#include <cstddef>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define QK_VECTOR_POOL_KEEPS_NOTHING 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QK_VECTOR_POOL_KEEPS_NOTHING 1
#endif
#endif

template <class T, std::size_t MaxKept, std::size_t MaxRoom, class Tag = void>
class qkVectorPool {
public:
    static constexpr std::size_t kMaxKept = MaxKept;
#ifdef QK_VECTOR_POOL_KEEPS_NOTHING
    static constexpr std::size_t kMaxRoom = 0;
#else
    static constexpr std::size_t kMaxRoom = MaxRoom;
#endif

    // Gives list, which has no room yet, the room of a kept list, else room for room items.
    static void Take(std::vector<T>& list, std::size_t room = 0)
    {
        if (Store* store = Get(); store && !store->lists.empty() && list.capacity() == 0) {
            list.swap(store->lists.back());
            store->lists.pop_back();
            return;
        }
        if (room > 0)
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
        std::vector<std::vector<T>> lists;
    };

    // Owns the thread's store; going, it tells later calls that the store is gone.
    struct Owner {
        Store store;
        ~Owner()
        {
            t_store = nullptr;
            t_gone = true;
        }
    };

    // Plain, constant-initialised thread-locals: the common call reads the store's address with
    // no guard and no wrapper; only the first call of a thread makes the store.
    static inline constinit thread_local Store* t_store = nullptr;
    static inline constinit thread_local bool t_gone = false;

    static Store* Get() noexcept
    {
        if constexpr (kMaxRoom == 0)
            return nullptr;
        if (Store* store = t_store) [[likely]]
            return store;
        return Make();
    }

    [[gnu::noinline]] static Store* Make() noexcept
    {
        if (t_gone)
            return nullptr;
        try {
            thread_local Owner owner;
            t_store = &owner.store;
            return t_store;
        } catch (...) {
            // No memory for the thread's pool: the caller allocates without one.
            return nullptr;
        }
    }
};
