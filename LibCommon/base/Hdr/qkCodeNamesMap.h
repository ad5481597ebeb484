// Maps from numeric codes (or enumerators) to constant names, used for the
// texts of error codes, modes and flag words.
#pragma once

#include "qkStringUtils.h"

#include <cstring>
#include <map>
#include <string>
#include <type_traits>

namespace qk {

// One row of a static table; a table ends with a row whose name is null.
template <class T>
struct qkCodeNamesData {
    T code;
    const char* name;
};

// Code -> name. Names are not owned: they point into the static table.
// Several rows may share a code; they keep their table order.
template <class T>
class qkCodeNamesMap : public std::multimap<T, const char*> {
public:
    using Base = std::multimap<T, const char*>;
    using Entry = typename Base::value_type;

    qkCodeNamesMap(const std::string& mapName, const qkCodeNamesData<T>* table)
        : mName(mapName)
    {
        Init(table);
    }
    virtual ~qkCodeNamesMap() = default;

    // Adds rows up to the one with a null name. A name that is not plain
    // ASCII text marks a damaged table: it is not added and ends it.
    void Init(const qkCodeNamesData<T>* table)
    {
        if (!table)
            return;
        for (const qkCodeNamesData<T>* row = table; row->name; ++row) {
            if (!str_isGoodAsciiString(row->name, true, 1000000000))
                break;
            this->insert(Entry(row->code, row->name));
        }
    }

    // The code's name, or "<" map name, code ">" for a code without one.
    std::string GetText(const T& code) const
    {
        const auto it = this->find(code);
        if (it != this->end())
            return it->second;
        std::string text = "<" + mName;
        if (!mName.empty() && mName.back() != ' ' && mName.back() != '_')
            text += ' ';
        text += CodeText(code);
        text += '>';
        return text;
    }

    // The first row, in code order, whose name starts with the text. An
    // abbreviation shorter than minLength (and than the name) is refused.
    // With a prefix, a failed lookup is retried with the prefix taken off
    // the text, or put in front of it.
    const Entry* LookUpText(const std::string& text, qkMatchCase match, unsigned long minLength,
                            const char* prefix) const
    {
        for (const Entry& entry : *this) {
            if (!str_startsWith(entry.second, text.c_str(), match))
                continue;
            if (text.size() < minLength && text.size() < std::strlen(entry.second))
                return nullptr;
            return &entry;
        }
        if (!prefix || *prefix == '\0')
            return nullptr;
        if (str_startsWith(text.c_str(), prefix, match))
            return LookUpText(text.substr(std::strlen(prefix)), match, minLength, nullptr);
        return LookUpText(prefix + text, match, minLength, nullptr);
    }

protected:
    static std::string CodeText(const T& code)
    {
        if constexpr (std::is_enum_v<T>)
            return std::to_string(static_cast<std::underlying_type_t<T>>(code));
        else
            return std::to_string(code);
    }

    std::string mName;
};

// A map whose codes are bit masks of one or more flags.
class qkCodeNamesMapFlags : public qkCodeNamesMap<unsigned int> {
public:
    using qkCodeNamesMap<unsigned int>::qkCodeNamesMap;

    // Names of the flags set, joined by ",", rows taken in ascending code
    // order; bits no row names are shown as the fallback text. A prefix is
    // taken off the names that start with it (ignoring case).
    std::string GetFlagsText(const unsigned int& flags, const char* prefix) const;
};

}  // namespace qk
