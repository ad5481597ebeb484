#pragma once
// vrPooledVector: a std::vector whose room comes from, and goes back to, the spare lists kept per
// thread and element type (qkVectorPool). Symmetry perception makes and drops a dozen per-atom
// lists per molecule (partition arrays, ripple lists, class numbers), each a block of the
// allocator; taking them from spares makes a perception of a small molecule allocate almost
// nothing. A list grown past 4,096 elements is released rather than kept, and at most 16 are kept.

#include "qkVectorPool.h"

#include <cstddef>
#include <utility>
#include <vector>

template <class T>
class vrPooledVector : public std::vector<T> {
public:
    vrPooledVector() { Pool::Take(*this); }
    vrPooledVector(std::size_t n, const T& value)
    {
        Pool::Take(*this);
        this->assign(n, value);
    }
    vrPooledVector(const vrPooledVector& other)
        : std::vector<T>()
    {
        Pool::Take(*this);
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
    ~vrPooledVector() { Pool::Keep(*this); }

private:
    using Pool = qkVectorPool<T, 16, 4096>;
};
