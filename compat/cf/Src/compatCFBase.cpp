/*
 * Manages the lifetime of the value objects and provides the calls that make, read, compare and
 * change them. New objects start with one reference, which the caller owns; CFRetain and CFRelease
 * adjust that count, and the last release deletes the object. Constant strings and the two
 * booleans are immortal and bypass counting. Text is held as UTF-16, and the UTF-8 and Mac Roman
 * conversions go through the two ICU helpers here. Containers hold their members through CFRef, so
 * storing a value retains it and dropping the entry releases it, while lookups lend a pointer
 * without touching the count.
 */
#include "compatCFBase.h"

#include "compatTextEncoding.h"

#include <unicode/ustring.h>

#include <cmath>
#include <limits>
#include <memory>
#include <mutex>

namespace compat {

// Relaxed order is enough: the caller already relies on a live reference, so the count cannot
// reach zero meanwhile, and no other data is published by the increment.
CFTypeRef CFRetain(CFTypeRef value)
{
    if (value && !value->m_immortal)
        value->m_count.fetch_add(1, std::memory_order_relaxed);
    return value;
}

void CFRelease(CFTypeRef value)
{
    if (!value || value->m_immortal)
        return;
    // fetch_sub returns the count before the subtraction, so 1 means this was the last reference.
    // Acquire-release order makes what other threads did with the object before their releases
    // visible here before it is deleted.
    if (value->m_count.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete value;
}

CFIndex CFGetRetainCount(CFTypeRef value) { return value ? value->m_count.load(std::memory_order_relaxed) : 0; }

CFTypeID CFGetTypeID(CFTypeRef value) { return value ? value->TypeID() : 0; }

bool CFEqual(CFTypeRef a, CFTypeRef b)
{
    if (!a || !b)
        return false;
    // Identity settles equality first. Booleans depend on this, as their case below answers false,
    // and it also makes a real number holding NaN equal to itself when both arguments are the same
    // object.
    if (a == b)
        return true;
    // Past this check both objects are of one kind, so the casts below cannot give null. It also
    // keeps the number 1 from equalling the boolean true.
    if (a->TypeID() != b->TypeID())
        return false;
    switch (a->TypeID()) {
    case kCFStringTypeID:
        return CFCast<CFString>(a)->Units() == CFCast<CFString>(b)->Units();
    case kCFNumberTypeID: {
        const auto* x = CFCast<CFNumber>(a);
        const auto* y = CFCast<CFNumber>(b);
        // Two integers are compared as integers because a double cannot tell all of them apart:
        // 9007199254740993 and 9007199254740992 become the same double.
        if (!x->IsReal() && !y->IsReal())
            return x->Integer() == y->Integer();
        const double left = x->IsReal() ? x->Real() : static_cast<double>(x->Integer());
        const double right = y->IsReal() ? y->Real() : static_cast<double>(y->Integer());
        return left == right;
    }
    case kCFBooleanTypeID:
        return false;  // the two constants are the only booleans
    case kCFDataTypeID:
        return CFCast<CFData>(a)->Bytes() == CFCast<CFData>(b)->Bytes();
    case kCFDateTypeID:
        return CFCast<CFDate>(a)->AbsoluteTime() == CFCast<CFDate>(b)->AbsoluteTime();
    case kCFArrayTypeID: {
        const auto& x = CFCast<CFArray>(a)->Values();
        const auto& y = CFCast<CFArray>(b)->Values();
        if (x.size() != y.size())
            return false;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (!CFEqual(x[i].get(), y[i].get()))
                return false;
        return true;
    }
    case kCFDictionaryTypeID: {
        const auto& x = CFCast<CFDictionary>(a)->Entries();
        const auto& y = CFCast<CFDictionary>(b)->Entries();
        if (x.size() != y.size())
            return false;
        // Both maps are sorted by key, so equal dictionaries line up entry by entry whatever order
        // they were filled in. The size check above keeps j from running past its end.
        for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j)
            if (i->first != j->first || !CFEqual(i->second.value.get(), j->second.value.get()))
                return false;
        return true;
    }
    default:
        // Other kinds (URLs, bundles) compare by their own rules where they are defined.
        return false;
    }
}

// ---- strings --------------------------------------------------------------------------------

namespace {

std::optional<std::u16string> Utf8ToUnits(std::string_view utf8)
{
    if (utf8.empty())
        return std::u16string();
    // ICU takes lengths as 32-bit signed integers, so longer input is refused before the casts
    // below could cut it short.
    if (utf8.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() / 2))
        return std::nullopt;
    // One unit per byte is always enough: sequences of one to three bytes become one unit, and
    // those of four bytes become two.
    std::u16string units(utf8.size(), u'\0');
    std::int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(reinterpret_cast<UChar*>(units.data()), static_cast<std::int32_t>(units.size()), &length, utf8.data(),
                  static_cast<std::int32_t>(utf8.size()), &status);
    // Malformed input is a failure. Plain ASCII fills the buffer exactly and leaves no room for a
    // terminator, but ICU reports that only as a warning, which U_FAILURE lets through.
    if (U_FAILURE(status))
        return std::nullopt;
    units.resize(static_cast<std::size_t>(length));
    return units;
}

std::optional<std::string> UnitsToUtf8(std::u16string_view units)
{
    if (units.empty())
        return std::string();
    // A single unit needs at most three bytes, and a surrogate pair needs four for its two units,
    // so three per unit covers both. An unpaired surrogate makes the conversion fail.
    std::string utf8(units.size() * 3, '\0');
    std::int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8(utf8.data(), static_cast<std::int32_t>(utf8.size()), &length,
                reinterpret_cast<const UChar*>(units.data()), static_cast<std::int32_t>(units.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    utf8.resize(static_cast<std::size_t>(length));
    return utf8;
}

}  // namespace

CFString* MakeConstantString(std::u16string units) { return new CFString(CFObject::Immortal{}, std::move(units)); }

// Equal texts give the same pointer, and null counts as the empty text. Malformed UTF-8 gives an
// empty constant instead of null. The statics are built on the first call, so other static
// initialisers may call this too.
CFStringRef CFSTR(const char* ascii)
{
    static std::mutex lock;
    // Never destroyed, so the constants stay reachable until the process ends.
    static auto* constants = new std::map<std::string, CFStringRef>;
    const std::string text = ascii ? ascii : "";
    // Held through both lookup and creation, so two threads asking for a new text cannot each make
    // a constant for it.
    std::lock_guard<std::mutex> guard(lock);
    CFStringRef& constant = (*constants)[text];
    if (!constant)
        constant = MakeConstantString(Utf8ToUnits(text).value_or(std::u16string()));
    return constant;
}

CFStringRef CFStringCreateWithBytes(std::string_view bytes, CFStringEncoding encoding)
{
    switch (encoding) {
    case kCFStringEncodingASCII: {
        std::u16string units;
        units.reserve(bytes.size());
        for (const char c : bytes) {
            // Where char is signed, a byte such as 0xE9 is negative and would pass the comparison
            // without this cast.
            if (static_cast<unsigned char>(c) > 0x7F)
                return nullptr;
            units += static_cast<char16_t>(c);
        }
        return new CFString(std::move(units));
    }
    case kCFStringEncodingUTF8: {
        auto units = Utf8ToUnits(bytes);
        return units ? new CFString(std::move(*units)) : nullptr;
    }
    case kCFStringEncodingMacRoman: {
        // Mac Roman has one byte per character, and none of its characters needs more than three
        // bytes in UTF-8.
        const auto utf8 = ConvertToUTF8(kTextEncodingMacRoman, bytes, bytes.size() * 3 + 1);
        if (!utf8)
            return nullptr;
        auto units = Utf8ToUnits(*utf8);
        return units ? new CFString(std::move(*units)) : nullptr;
    }
    }
    return nullptr;
}

CFStringRef CFStringCreateWithCharacters(std::u16string_view units) { return new CFString(std::u16string(units)); }

CFIndex CFStringGetLength(CFStringRef string) { return string ? static_cast<CFIndex>(string->Units().size()) : 0; }

const char16_t* CFStringGetCharactersPtr(CFStringRef string) { return string ? string->Units().data() : nullptr; }

std::optional<std::string> CFStringGetBytes(CFStringRef string, CFStringEncoding encoding)
{
    if (!string)
        return std::nullopt;
    const std::u16string& units = string->Units();
    switch (encoding) {
    case kCFStringEncodingASCII: {
        std::string bytes;
        bytes.reserve(units.size());
        for (const char16_t c : units) {
            if (c > 0x7F)
                return std::nullopt;
            bytes += static_cast<char>(c);
        }
        return bytes;
    }
    case kCFStringEncodingUTF8:
        return UnitsToUtf8(units);
    case kCFStringEncodingMacRoman: {
        const auto utf8 = UnitsToUtf8(units);
        if (!utf8)
            return std::nullopt;
        return ConvertFromUTF8(kTextEncodingMacRoman, *utf8, utf8->size());
    }
    }
    return std::nullopt;
}

bool CFStringHasPrefix(CFStringRef string, CFStringRef prefix)
{
    if (!string || !prefix)
        return false;
    return std::u16string_view(string->Units()).starts_with(prefix->Units());
}

CFRef<CFStringRef> CFStringFromUTF8(std::string_view utf8)
{
    return CFRef<CFStringRef>(CFStringCreateWithBytes(utf8, kCFStringEncodingUTF8));
}

std::string CFStringToUTF8(CFStringRef string)
{
    return CFStringGetBytes(string, kCFStringEncodingUTF8).value_or(std::string());
}

// ---- numbers, booleans, data, dates ---------------------------------------------------------

CFNumberRef CFNumberCreate(std::int32_t value) { return new CFNumber(static_cast<std::int64_t>(value)); }
CFNumberRef CFNumberCreate(std::int64_t value) { return new CFNumber(value); }
CFNumberRef CFNumberCreate(double value) { return new CFNumber(value); }

bool CFNumberIsFloatType(CFNumberRef number) { return number && number->IsReal(); }

namespace {

// The integer nearest to the number within [low, high], and whether it is the number itself.
template <class T>
bool IntegerValue(CFNumberRef number, T* value)
{
    constexpr auto low = std::numeric_limits<T>::min();
    constexpr auto high = std::numeric_limits<T>::max();
    if (!number || !value)
        return false;
    if (!number->IsReal()) {
        // The value is stored even when it does not fit, clamped to the nearer end: 3000000000
        // asked for as 32 bits gives 2147483647 and false.
        const std::int64_t x = number->Integer();
        *value = static_cast<T>(x < low ? low : (x > high ? high : x));
        return x >= low && x <= high;
    }
    const double x = number->Real();
    if (std::isnan(x)) {
        *value = 0;
        return false;
    }
    // 2^63 and beyond do not fit an int64; the bound is compared as a double.
    if (x >= -static_cast<double>(low)) {
        *value = high;
        return false;
    }
    if (x < static_cast<double>(low)) {
        *value = low;
        return false;
    }
    // The range checks come first because converting an out-of-range double to an integer is
    // undefined. The fraction is dropped towards zero: 2.7 stores 2 and -2.7 stores -2, both
    // returning false.
    const double whole = std::trunc(x);
    *value = static_cast<T>(whole);
    return whole == x && whole <= static_cast<double>(high);
}

}  // namespace

bool CFNumberGetValue(CFNumberRef number, std::int32_t* value) { return IntegerValue(number, value); }
bool CFNumberGetValue(CFNumberRef number, std::int64_t* value) { return IntegerValue(number, value); }

bool CFNumberGetValue(CFNumberRef number, double* value)
{
    if (!number || !value)
        return false;
    if (number->IsReal()) {
        *value = number->Real();
        return true;
    }
    const double real = static_cast<double>(number->Integer());
    *value = real;
    // Beyond 2^53 not every integer has a double; 2^63 itself has no int64 to compare with.
    if (std::abs(real) >= 9.2233720368547758e18)
        return false;
    // The round trip shows whether the conversion lost anything: 9007199254740993 comes back as
    // 9007199254740992, so the result is false though the rounded value is stored.
    return static_cast<std::int64_t>(real) == number->Integer();
}

// CFBoolean's constructor is private and this struct is its friend, which keeps the two constants
// below the only instances.
struct CFBooleanConstants {
    static CFBooleanRef Make(bool value) { return new CFBoolean(value); }
};

const CFBooleanRef kCFBooleanTrue = CFBooleanConstants::Make(true);
const CFBooleanRef kCFBooleanFalse = CFBooleanConstants::Make(false);

bool CFBooleanGetValue(CFBooleanRef boolean) { return boolean && boolean->Value(); }

CFDataRef CFDataCreate(std::string_view bytes) { return new CFData(std::string(bytes)); }
CFIndex CFDataGetLength(CFDataRef data) { return data ? static_cast<CFIndex>(data->Bytes().size()) : 0; }
std::string_view CFDataGetBytes(CFDataRef data) { return data ? std::string_view(data->Bytes()) : std::string_view(); }

CFDateRef CFDateCreate(double absoluteTime) { return new CFDate(absoluteTime); }
double CFDateGetAbsoluteTime(CFDateRef date) { return date ? date->AbsoluteTime() : 0; }

// ---- arrays and dictionaries ----------------------------------------------------------------

CFArrayRef CFArrayCreate(const std::vector<CFTypeRef>& values)
{
    auto* array = new CFArray();
    for (CFTypeRef value : values)
        if (value)
            array->Append(value);
    return array;
}

CFMutableArrayRef CFArrayCreateMutable() { return new CFArray(); }

CFIndex CFArrayGetCount(CFArrayRef array) { return array ? static_cast<CFIndex>(array->Values().size()) : 0; }

// The pointer is lent: a caller that keeps it beyond the array's life must retain it.
CFTypeRef CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index)
{
    if (!array || index < 0 || index >= CFArrayGetCount(array))
        return nullptr;
    return array->Values()[static_cast<std::size_t>(index)].get();
}

void CFArrayAppendValue(CFMutableArrayRef array, CFTypeRef value)
{
    if (array && value)
        array->Append(value);
}

CFMutableDictionaryRef CFDictionaryCreateMutable() { return new CFDictionary(); }

// Copying the map copies each CFRef, which retains the key and value. A nested mutable container
// is therefore shared, and a change inside it shows through both dictionaries.
CFMutableDictionaryRef CFDictionaryCreateMutableCopy(CFDictionaryRef dictionary)
{
    auto* copy = new CFDictionary();
    if (dictionary)
        copy->MutableEntries() = dictionary->Entries();
    return copy;
}

CFIndex CFDictionaryGetCount(CFDictionaryRef dictionary)
{
    return dictionary ? static_cast<CFIndex>(dictionary->Entries().size()) : 0;
}

CFTypeRef CFDictionaryGetValue(CFDictionaryRef dictionary, CFStringRef key)
{
    if (!dictionary || !key)
        return nullptr;
    const auto found = dictionary->Entries().find(key->Units());
    return found == dictionary->Entries().end() ? nullptr : found->second.value.get();
}

bool CFDictionaryContainsKey(CFDictionaryRef dictionary, CFStringRef key)
{
    // Null can stand for a missing key because CFDictionarySetValue refuses null values.
    return CFDictionaryGetValue(dictionary, key) != nullptr;
}

void CFDictionarySetValue(CFMutableDictionaryRef dictionary, CFStringRef key, CFTypeRef value)
{
    if (!dictionary || !key || !value)
        return;
    // The new entry takes its references before the old one gives its up, so setting a key to the
    // value it already holds is harmless: a count of 1 goes to 2 and back to 1.
    dictionary->MutableEntries()[key->Units()] =
        CFDictionary::Entry{CFRef<CFStringRef>::Retain(key), CFRef<CFTypeRef>::Retain(value)};
}

// Erasing the entry releases its key and value, so a pointer lent earlier by CFDictionaryGetValue
// may dangle afterwards unless the caller retained it. A missing key changes nothing.
void CFDictionaryRemoveValue(CFMutableDictionaryRef dictionary, CFStringRef key)
{
    if (dictionary && key)
        dictionary->MutableEntries().erase(key->Units());
}

}  // namespace compat
