// Reference-counted values of the kinds a property list holds (strings, numbers, booleans, data,
// dates, arrays, dictionaries), standing in for the platform's value objects.
//
// Ownership follows the platform's rule: a function whose name holds Create or Copy hands the
// caller a reference that the caller releases (CFRelease, or a CFRef that adopts it); a Get
// function lends one that stays owned by its source. Containers retain what they hold. Values
// are immutable once made, except arrays and dictionaries made mutable. Retaining and releasing
// may happen on any thread; a mutable container must not be changed by two threads at once.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace compat {

using CFIndex = long;
using CFTypeID = unsigned long;

inline constexpr CFTypeID kCFStringTypeID = 7;
inline constexpr CFTypeID kCFNumberTypeID = 22;
inline constexpr CFTypeID kCFBooleanTypeID = 21;
inline constexpr CFTypeID kCFDataTypeID = 20;
inline constexpr CFTypeID kCFDateTypeID = 42;
inline constexpr CFTypeID kCFArrayTypeID = 19;
inline constexpr CFTypeID kCFDictionaryTypeID = 18;
inline constexpr CFTypeID kCFURLTypeID = 29;
inline constexpr CFTypeID kCFBundleTypeID = 31;

// The base of every value. Made with a count of 1 (the creator's reference).
class CFObject {
public:
    CFObject(const CFObject&) = delete;
    CFObject& operator=(const CFObject&) = delete;
    virtual CFTypeID TypeID() const = 0;

    // Constants live for the whole process: retaining and releasing them changes nothing.
    struct Immortal { };

protected:
    CFObject() = default;
    explicit CFObject(Immortal)
        : m_immortal(true)
    {
    }
    virtual ~CFObject() = default;

private:
    friend const CFObject* CFRetain(const CFObject*);
    friend void CFRelease(const CFObject*);
    friend CFIndex CFGetRetainCount(const CFObject*);
    mutable std::atomic<CFIndex> m_count{1};
    bool m_immortal = false;
};

using CFTypeRef = const CFObject*;
using CFPropertyListRef = CFTypeRef;

// Null passes through; releasing null does nothing.
CFTypeRef CFRetain(CFTypeRef value);
void CFRelease(CFTypeRef value);
CFIndex CFGetRetainCount(CFTypeRef value);
// 0 for null.
CFTypeID CFGetTypeID(CFTypeRef value);
// Same kind and same contents (arrays and dictionaries compared member by member; numbers by
// value, whatever their width). False when either is null.
bool CFEqual(CFTypeRef a, CFTypeRef b);

// The value as that kind, or null when it is another kind (or null).
template <class T>
const T* CFCast(CFTypeRef value)
{
    return value && value->TypeID() == T::kTypeID ? static_cast<const T*>(value) : nullptr;
}

// Holds one reference and releases it at the end. The constructor from a pointer adopts the
// caller's reference (the result of a Create or Copy call); Retain takes a new one.
template <class Ref>
class CFRef {
public:
    CFRef() = default;
    explicit CFRef(Ref adopted)
        : m_ref(adopted)
    {
    }
    static CFRef Retain(Ref borrowed)
    {
        CFRetain(borrowed);
        return CFRef(borrowed);
    }
    CFRef(const CFRef& other)
        : m_ref(other.m_ref)
    {
        CFRetain(m_ref);
    }
    CFRef(CFRef&& other) noexcept
        : m_ref(std::exchange(other.m_ref, nullptr))
    {
    }
    CFRef& operator=(CFRef other) noexcept
    {
        std::swap(m_ref, other.m_ref);
        return *this;
    }
    ~CFRef() { CFRelease(m_ref); }

    Ref get() const { return m_ref; }
    explicit operator bool() const { return m_ref != nullptr; }
    // Hands the reference over to the caller.
    Ref release() { return std::exchange(m_ref, nullptr); }
    void reset(Ref adopted = nullptr)
    {
        Ref old = std::exchange(m_ref, adopted);
        CFRelease(old);
    }

private:
    Ref m_ref = nullptr;
};

// ---- strings --------------------------------------------------------------------------------

enum CFStringEncoding : std::uint32_t {
    kCFStringEncodingMacRoman = 0,
    kCFStringEncodingASCII = 0x0600,
    kCFStringEncodingUTF8 = 0x08000100,
};

// UTF-16 text (the units may hold unpaired surrogates, which no byte encoding carries).
class CFString final : public CFObject {
public:
    static constexpr CFTypeID kTypeID = kCFStringTypeID;
    explicit CFString(std::u16string units)
        : m_units(std::move(units))
    {
    }
    CFTypeID TypeID() const override { return kTypeID; }
    const std::u16string& Units() const { return m_units; }

private:
    friend CFString* MakeConstantString(std::u16string units);
    CFString(Immortal tag, std::u16string units)
        : CFObject(tag)
        , m_units(std::move(units))
    {
    }
    std::u16string m_units;
};
using CFStringRef = const CFString*;

// A constant string of ASCII text, made once per text and never freed (for keys and names in the
// code). Non-ASCII bytes are taken as UTF-8.
CFStringRef CFSTR(const char* ascii);
// Null when the bytes are not valid text of the encoding (ASCII: bytes above 0x7F; UTF-8:
// malformed sequences).
CFStringRef CFStringCreateWithBytes(std::string_view bytes, CFStringEncoding encoding);
CFStringRef CFStringCreateWithCharacters(std::u16string_view units);
CFIndex CFStringGetLength(CFStringRef string);
// The string's own storage of `CFStringGetLength` units.
const char16_t* CFStringGetCharactersPtr(CFStringRef string);
// The text in the encoding; empty when a character has no form in it (unpaired surrogates have
// none anywhere).
std::optional<std::string> CFStringGetBytes(CFStringRef string, CFStringEncoding encoding);
// Whether the first string begins with the second (unit by unit); false with a null argument.
bool CFStringHasPrefix(CFStringRef string, CFStringRef prefix);

// Helpers of ours: UTF-8 text in and out ("" for a null string or one UTF-8 cannot carry).
CFRef<CFStringRef> CFStringFromUTF8(std::string_view utf8);
std::string CFStringToUTF8(CFStringRef string);

// ---- numbers, booleans, data, dates ---------------------------------------------------------

// A signed integer of up to 64 bits or a double.
class CFNumber final : public CFObject {
public:
    static constexpr CFTypeID kTypeID = kCFNumberTypeID;
    explicit CFNumber(std::int64_t value)
        : m_integer(value)
    {
    }
    explicit CFNumber(double value)
        : m_real(value)
        , m_isReal(true)
    {
    }
    CFTypeID TypeID() const override { return kTypeID; }
    bool IsReal() const { return m_isReal; }
    std::int64_t Integer() const { return m_integer; }
    double Real() const { return m_real; }

private:
    std::int64_t m_integer = 0;
    double m_real = 0;
    bool m_isReal = false;
};
using CFNumberRef = const CFNumber*;

CFNumberRef CFNumberCreate(std::int32_t value);
CFNumberRef CFNumberCreate(std::int64_t value);
CFNumberRef CFNumberCreate(double value);
bool CFNumberIsFloatType(CFNumberRef number);
// The value in the asked width; true when it is exact there (a real with a fraction, or a value
// out of range, is false and gives the nearest value the width holds, 0 for NaN).
bool CFNumberGetValue(CFNumberRef number, std::int32_t* value);
bool CFNumberGetValue(CFNumberRef number, std::int64_t* value);
bool CFNumberGetValue(CFNumberRef number, double* value);

class CFBoolean final : public CFObject {
public:
    static constexpr CFTypeID kTypeID = kCFBooleanTypeID;
    CFTypeID TypeID() const override { return kTypeID; }
    bool Value() const { return m_value; }

private:
    friend struct CFBooleanConstants;
    explicit CFBoolean(bool value)
        : CFObject(Immortal{})
        , m_value(value)
    {
    }
    bool m_value;
};
using CFBooleanRef = const CFBoolean*;

extern const CFBooleanRef kCFBooleanTrue;
extern const CFBooleanRef kCFBooleanFalse;
bool CFBooleanGetValue(CFBooleanRef boolean);

class CFData final : public CFObject {
public:
    static constexpr CFTypeID kTypeID = kCFDataTypeID;
    explicit CFData(std::string bytes)
        : m_bytes(std::move(bytes))
    {
    }
    CFTypeID TypeID() const override { return kTypeID; }
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};
using CFDataRef = const CFData*;

CFDataRef CFDataCreate(std::string_view bytes);
CFIndex CFDataGetLength(CFDataRef data);
std::string_view CFDataGetBytes(CFDataRef data);

// A moment as seconds since 1 January 2001 00:00:00 GMT.
class CFDate final : public CFObject {
public:
    static constexpr CFTypeID kTypeID = kCFDateTypeID;
    explicit CFDate(double absoluteTime)
        : m_time(absoluteTime)
    {
    }
    CFTypeID TypeID() const override { return kTypeID; }
    double AbsoluteTime() const { return m_time; }

private:
    double m_time;
};
using CFDateRef = const CFDate*;

CFDateRef CFDateCreate(double absoluteTime);
double CFDateGetAbsoluteTime(CFDateRef date);

// ---- arrays and dictionaries ----------------------------------------------------------------

class CFArray final : public CFObject {
public:
    static constexpr CFTypeID kTypeID = kCFArrayTypeID;
    CFArray() = default;
    CFTypeID TypeID() const override { return kTypeID; }
    const std::vector<CFRef<CFTypeRef>>& Values() const { return m_values; }
    void Append(CFTypeRef value) { m_values.push_back(CFRef<CFTypeRef>::Retain(value)); }

private:
    std::vector<CFRef<CFTypeRef>> m_values;
};
using CFArrayRef = const CFArray*;
using CFMutableArrayRef = CFArray*;

// A new array holding (retaining) the values, null ones left out.
CFArrayRef CFArrayCreate(const std::vector<CFTypeRef>& values);
CFMutableArrayRef CFArrayCreateMutable();
CFIndex CFArrayGetCount(CFArrayRef array);
// Null for an index out of range.
CFTypeRef CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index);
// A null value is not added.
void CFArrayAppendValue(CFMutableArrayRef array, CFTypeRef value);

// A dictionary from string keys to values, kept in key order (UTF-16 units compared).
class CFDictionary final : public CFObject {
public:
    static constexpr CFTypeID kTypeID = kCFDictionaryTypeID;
    struct Entry {
        CFRef<CFStringRef> key;
        CFRef<CFTypeRef> value;
    };
    CFDictionary() = default;
    CFTypeID TypeID() const override { return kTypeID; }
    const std::map<std::u16string, Entry>& Entries() const { return m_entries; }
    std::map<std::u16string, Entry>& MutableEntries() { return m_entries; }

private:
    std::map<std::u16string, Entry> m_entries;
};
using CFDictionaryRef = const CFDictionary*;
using CFMutableDictionaryRef = CFDictionary*;

CFMutableDictionaryRef CFDictionaryCreateMutable();
// A new mutable dictionary holding the same keys and values (shared, not copied).
CFMutableDictionaryRef CFDictionaryCreateMutableCopy(CFDictionaryRef dictionary);
CFIndex CFDictionaryGetCount(CFDictionaryRef dictionary);
// The value (lent), or null.
CFTypeRef CFDictionaryGetValue(CFDictionaryRef dictionary, CFStringRef key);
bool CFDictionaryContainsKey(CFDictionaryRef dictionary, CFStringRef key);
// Sets or replaces; a null key or value changes nothing.
void CFDictionarySetValue(CFMutableDictionaryRef dictionary, CFStringRef key, CFTypeRef value);
void CFDictionaryRemoveValue(CFMutableDictionaryRef dictionary, CFStringRef key);

}  // namespace compat
