#pragma once

// A scope guard that keeps a copy of a variable and writes it back when the scope ends.

#include <utility>

namespace qk {

template <class T>
class SaveAndRestore {
public:
    explicit SaveAndRestore(T& variable)
        : m_variable(variable)
        , m_saved(variable)
    {
    }
    SaveAndRestore(const SaveAndRestore&) = delete;
    SaveAndRestore& operator=(const SaveAndRestore&) = delete;
    // The saved value is not needed afterwards: moved back, not copied.
    ~SaveAndRestore() { m_variable = std::move(m_saved); }

private:
    T& m_variable;
    T m_saved;
};

}  // namespace qk
