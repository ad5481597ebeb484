// Frees an owned object and leaves its pointer null; frees every object a container owns.
#pragma once

template <class T>
inline void DeleteAndNull(T*& pointer)
{
    delete pointer;
    pointer = nullptr;
}

// Deletes every pointer the container holds, then empties it.
template <class Container>
inline void qkEraseContainerOfPointers(Container& c)
{
    for (auto* pointer : c)
        delete pointer;
    c.clear();
}
