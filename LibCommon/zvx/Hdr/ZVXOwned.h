#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

// An owned value that is most often absent: null until made, eight bytes in its owner where the
// value in place would take its whole size in every object (a read of a large tree is bound by
// the bytes it writes). Copies copy the value, so that the owner keeps its plain copy.
template <class T>
class ZVXOwned {
public:
    ZVXOwned() = default;
    explicit ZVXOwned(T value)
        : m_held(std::make_unique<T>(std::move(value)))
    {
    }
    ZVXOwned(const ZVXOwned& other)
        : m_held(other.m_held ? std::make_unique<T>(*other.m_held) : nullptr)
    {
    }
    ZVXOwned(ZVXOwned&&) noexcept = default;
    ZVXOwned& operator=(const ZVXOwned& other)
    {
        if (this != &other)
            m_held = other.m_held ? std::make_unique<T>(*other.m_held) : nullptr;
        return *this;
    }
    ZVXOwned& operator=(ZVXOwned&&) noexcept = default;
    ~ZVXOwned() = default;

    explicit operator bool() const { return m_held != nullptr; }
    const T* get() const { return m_held.get(); }
    T* get() { return m_held.get(); }
    const T* operator->() const { return m_held.get(); }
    T* operator->() { return m_held.get(); }
    const T& operator*() const { return *m_held; }
    T& operator*() { return *m_held; }
    // The value, made empty when there is none.
    T& Made()
    {
        if (!m_held)
            m_held = std::make_unique<T>();
        return *m_held;
    }
    void reset() { m_held.reset(); }

private:
    std::unique_ptr<T> m_held;
};

// Equal when both are absent or both hold equal values.
template <class T>
bool operator==(const ZVXOwned<T>& a, const ZVXOwned<T>& b)
{
    if (!a || !b)
        return !a && !b;
    return *a == *b;
}

// A text that most objects leave empty, held apart (eight bytes in place of a string's 32) and
// read and set as a string: an empty text holds nothing.
class ZVXRareText {
public:
    ZVXRareText() = default;
    explicit ZVXRareText(std::string text) { *this = std::move(text); }

    const std::string& Text() const { return m_held ? *m_held : kEmpty; }
    operator const std::string&() const { return Text(); }
    ZVXRareText& operator=(std::string text)
    {
        if (text.empty())
            m_held.reset();
        else
            m_held.Made() = std::move(text);
        return *this;
    }
    bool empty() const { return !m_held; }
    void clear() { m_held.reset(); }

    friend bool operator==(const ZVXRareText& a, const ZVXRareText& b) { return a.Text() == b.Text(); }
    friend bool operator==(const ZVXRareText& a, std::string_view b) { return a.Text() == b; }

private:
    static inline const std::string kEmpty;
    ZVXOwned<std::string> m_held;
};
