#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

// How one enumeration is written to ZVXML and read back: a table of (value, name) pairs and a
// default value. A value without a pair is written with the default's name; a name without a
// pair reads as the default. Sets of bits are written as the names of their bits.
template <class T>
class XMLPutEnum {
public:
    struct Pair {
        T value;
        const char* name;
    };

    // The table is not copied: it must outlive this object (tables are static).
    XMLPutEnum(const Pair* pairs, std::size_t count, T defaultValue)
        : m_pairs(pairs)
        , m_count(count)
        , m_default(defaultValue)
    {
    }
    template <std::size_t N>
    XMLPutEnum(const Pair (&pairs)[N], T defaultValue)
        : XMLPutEnum(pairs, N, defaultValue)
    {
    }

    T Default() const { return m_default; }
    std::size_t Count() const { return m_count; }
    T ValueAt(std::size_t index) const { return m_pairs[index].value; }

    // The name of the first pair with the value, else the default's name; throws
    // std::runtime_error "Unknown value for attribute" when the default has none either.
    const char* lookup(T value) const
    {
        if (const char* name = Find(value))
            return name;
        if (const char* name = Find(m_default))
            return name;
        throw std::runtime_error("Unknown value for attribute");
    }

    // The value of the first pair whose name equals the text exactly, else the default.
    T lookup(std::string_view name) const
    {
        for (std::size_t i = 0; i < m_count; ++i)
            if (name == m_pairs[i].name)
                return m_pairs[i].value;
        return m_default;
    }

    // The names of the set bits from bit 0 to bit 15, separated by single spaces; for 0 the
    // name of a pair for 0, when there is one.
    std::string asTokens(T bits) const
    {
        const auto raw = static_cast<Integer>(bits);
        if (raw == 0)
            if (const char* name = Find(bits))
                return name;
        std::string text;
        for (unsigned bit = 0; bit < 16; ++bit) {
            const Integer mask = static_cast<Integer>(Integer(1) << bit);
            if ((raw & mask) == 0)
                continue;
            if (!text.empty())
                text += ' ';
            text += lookup(static_cast<T>(mask));
        }
        return text;
    }

    // The values of the space-separated names (runs of spaces count as one) combined with or.
    T lookupTokens(std::string_view text) const
    {
        Integer bits = 0;
        std::size_t pos = 0;
        while (pos < text.size()) {
            if (text[pos] == ' ') {
                ++pos;
                continue;
            }
            std::size_t end = text.find(' ', pos);
            if (end == std::string_view::npos)
                end = text.size();
            bits = static_cast<Integer>(bits | static_cast<Integer>(lookup(text.substr(pos, end - pos))));
            pos = end;
        }
        return static_cast<T>(bits);
    }

private:
    using Integer =
        typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;

    const char* Find(T value) const
    {
        for (std::size_t i = 0; i < m_count; ++i)
            if (m_pairs[i].value == value)
                return m_pairs[i].name;
        return nullptr;
    }

    const Pair* m_pairs;
    std::size_t m_count;
    T m_default;
};

// The one registry of enumeration names: each enumeration written by name declares its
// specialization next to the enumeration and defines it with its table.
template <class T>
const XMLPutEnum<T>& ZVXNames();
