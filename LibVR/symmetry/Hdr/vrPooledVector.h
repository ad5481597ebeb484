#pragma once
// vrPooledVector: a std::vector whose room comes from, and goes back to, a few spare lists kept
// per thread and element type. Symmetry perception makes and drops a dozen per-atom lists per
// molecule (partition arrays, ripple lists, class numbers), each a block of the allocator;
// taking them from spares makes a perception of a small molecule allocate almost nothing.
// A list grown past kKeep elements is released rather than kept, at most kSpares are kept, and
// a list dropped after its thread's spares are gone frees its block as before. Under the address
// sanitizer nothing is kept, so that a use after free is still caught.

#include <cstddef>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VR_POOLED_VECTOR_KEEPS_NOTHING 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VR_POOLED_VECTOR_KEEPS_NOTHING 1
#endif
#endif

template <class T>
class vrPooledVector : public std::vector<T> {
public:
    vrPooledVector() { TakeSpare(); }
    vrPooledVector(std::size_t n, const T& value)
    {
        TakeSpare();
        this->assign(n, value);
    }
    vrPooledVector(const vrPooledVector& other)
        : std::vector<T>()
    {
        TakeSpare();
        this->assign(other.begin(), other.end());
    }
    vrPooledVector(vrPooledVector&& other) noexcept
        : std::vector<T>(std::move(static_cast<std::vector<T>&>(other)))
    {
    }
    vrPooledVector& operator=(const vrPooledVector& other)
    {
        if (this != &other)
            this->assign(other.begin(), other.end());
        return *this;
    }
    vrPooledVector& operator=(vrPooledVector&& other) noexcept
    {
        std::vector<T>::operator=(std::move(static_cast<std::vector<T>&>(other)));
        return *this;
    }
    ~vrPooledVector() { GiveBack(); }

private:
#ifdef VR_POOLED_VECTOR_KEEPS_NOTHING
    static constexpr std::size_t kKeep = 0;
#else
    static constexpr std::size_t kKeep = 4096;
#endif
    static constexpr std::size_t kSpares = 16;

    struct Pool {
        std::vector<std::vector<T>> spares;
        ~Pool() { Gone() = true; }
    };
    // Trivially destructible, so still readable while other thread-local objects go.
    static bool& Gone()
    {
        thread_local bool gone = false;
        return gone;
    }
    static Pool& Spares()
    {
        thread_local Pool pool;
        return pool;
    }
    void TakeSpare()
    {
        if (kKeep == 0 || Gone())
            return;
        Pool& pool = Spares();
        if (pool.spares.empty())
            return;
        this->swap(pool.spares.back());
        pool.spares.pop_back();
    }
    void GiveBack()
    {
        if (this->capacity() == 0 || this->capacity() > kKeep || Gone())
            return;
        Pool& pool = Spares();
        if (pool.spares.size() >= kSpares)
            return;
        if (pool.spares.capacity() < kSpares)
            pool.spares.reserve(kSpares);
        this->clear();
        pool.spares.push_back(std::move(static_cast<std::vector<T>&>(*this)));
    }
};
