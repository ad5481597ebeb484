#pragma once
// vrLentVector: a working list borrowed from a spare kept per thread for the length of one call.
// Lists built and dropped on every call (a path's stack, a sort's keys) keep their room between
// calls instead of taking a block of the allocator each time. A second lender of the same kind
// alive at once gets an empty list of its own, so nesting and recursion stay correct; a list
// grown past kKeep elements is released instead of kept, so one large molecule does not pin
// its memory. The tag tells apart lists of one element type used side by side. Under the address
// sanitizer nothing is kept, so that a list used after its lender ended is still caught.

#include <cstddef>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VR_LENT_VECTOR_KEEPS_NOTHING 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VR_LENT_VECTOR_KEEPS_NOTHING 1
#endif
#endif

template <class T, class Tag = void>
class vrLentVector {
public:
    vrLentVector()
    {
        m_list.swap(Spare());
        m_list.clear();
    }
    ~vrLentVector()
    {
        if (m_list.capacity() <= kKeep) {
            m_list.clear();
            m_list.swap(Spare());
        }
    }
    vrLentVector(const vrLentVector&) = delete;
    vrLentVector& operator=(const vrLentVector&) = delete;

    std::vector<T>& operator*() { return m_list; }
    std::vector<T>* operator->() { return &m_list; }
    const std::vector<T>& operator*() const { return m_list; }
    const std::vector<T>* operator->() const { return &m_list; }

private:
#ifdef VR_LENT_VECTOR_KEEPS_NOTHING
    static constexpr std::size_t kKeep = 0;
#else
    static constexpr std::size_t kKeep = 4096;
#endif
    static std::vector<T>& Spare()
    {
        thread_local std::vector<T> spare;
        return spare;
    }
    std::vector<T> m_list;
};
