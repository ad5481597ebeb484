// Frees an owned object and leaves its pointer null.
#pragma once

template <class T>
inline void DeleteAndNull(T*& pointer) {
    delete pointer;
    pointer = nullptr;
}
