#pragma once

// Working lists that a perception keeps with the thread between calls, so that reading many
// small molecules does not allocate them anew each time. After a molecule above the size given
// their memory goes back, so that one large input does not stay held.

#include <cstddef>
#include <tuple>
#include <type_traits>

template <class... Lists>
class vrThreadScratchRelease {
public:
    static constexpr int kKeptUpTo = 1024;

    explicit vrThreadScratchRelease(int size, Lists&... lists)
        : m_release(size > kKeptUpTo)
        , m_lists(lists...)
    {
    }
    vrThreadScratchRelease(const vrThreadScratchRelease&) = delete;
    vrThreadScratchRelease& operator=(const vrThreadScratchRelease&) = delete;
    ~vrThreadScratchRelease()
    {
        if (m_release)
            std::apply([](auto&... list) { ((list = std::decay_t<decltype(list)>()), ...); }, m_lists);
    }

private:
    bool m_release;
    std::tuple<Lists&...> m_lists;
};
