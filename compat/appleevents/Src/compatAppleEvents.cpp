// Descriptors, coercions, the handler table and dispatch.
#include "compatAppleEvents.h"
#include "compatAppleEventsPrivate.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <utility>

// The high byte becomes the first character, so 0x636F7265 gives "core". Bytes are copied as they
// are, so the text may hold zeros or unprintable characters.
std::string FourCCText(OSType code)
{
    std::string text(4, ' ');
    for (int i = 0; i < 4; ++i)
        text[i] = char((code >> (24 - 8 * i)) & 0xFF);
    return text;
}

namespace {

// A negative size is refused before the cast, which would turn -1 into the largest size_t.
bool Fits(Size size) { return size >= 0 && std::size_t(size) <= kAEMaxDataSize; }

// A linear search that returns the first match, or null. The pointer goes stale once the vector
// grows or loses an item.
AEDescItem* FindItem(std::vector<AEDescItem>& items, AEKeyword keyword)
{
    for (auto& item : items)
        if (item.keyword == keyword)
            return &item;
    return nullptr;
}
const AEDescItem* FindItem(const std::vector<AEDescItem>& items, AEKeyword keyword)
{
    for (const auto& item : items)
        if (item.keyword == keyword)
            return &item;
    return nullptr;
}

// A keyword put a second time replaces the value in its old place, even when the list is full.
// Only a new keyword is held to kAEMaxItems, the same limit Reader applies when the descriptor is
// read back.
OSErr PutKeyed(std::vector<AEDescItem>& items, AEKeyword keyword, const AEDesc& desc)
{
    if (AEDescItem* item = FindItem(items, keyword)) {
        item->desc = desc;
        return noErr;
    }
    if (items.size() >= kAEMaxItems)
        return memFullErr;
    items.push_back({keyword, desc});
    return noErr;
}

// Copies at most maximumSize bytes but reports the full size. With 10 bytes of data and a
// maximumSize of 4, 4 bytes are copied, actualSize becomes 10 and the result is still noErr, so a
// caller notices a cut by comparing the two sizes. typeCode, buffer and actualSize may each be
// null.
OSErr CopyOut(const AEDesc& desc, DescType* typeCode, void* buffer, Size maximumSize, Size* actualSize)
{
    if (typeCode)
        *typeCode = desc.descriptorType;
    const Size size = Size(desc.data.size());
    if (actualSize)
        *actualSize = size;
    if (buffer && maximumSize > 0 && size > 0)
        std::memcpy(buffer, desc.data.data(), std::size_t(std::min(size, maximumSize)));
    return noErr;
}

// ---- coercion tables ----

struct CoercionRow {
    AECoercionHandlerUPP handler;
    SRefCon refcon;
    // Tells AECoerceDesc which of two function types to cast handler back to before the call, so
    // it must match the function that was installed.
    bool isDesc;
};
// The key is {from, to}, and from may be typeWildCard. The table is built on first use, so a
// static initialiser in another file can already install a handler.
std::map<std::pair<DescType, DescType>, CoercionRow>& Coercions()
{
    static std::map<std::pair<DescType, DescType>, CoercionRow> table;
    return table;
}

struct HandlerRow {
    AEEventHandlerProcPtr handler;
    SRefCon refcon;
};
std::map<std::pair<AEEventClass, AEEventID>, HandlerRow>& Handlers()
{
    static std::map<std::pair<AEEventClass, AEEventID>, HandlerRow> table;
    return table;
}

// The innermost event is at the back. A handler may dispatch another event, and popping that one
// makes the outer event current again. The stack holds pointers, not copies.
std::vector<const AppleEvent*>& CurrentEvents()
{
    static std::vector<const AppleEvent*> stack;
    return stack;
}

// ---- built-in coercions ----

bool IsTextType(DescType type)
{
    return type == typeChar || type == typeUTF8Text || type == typeCString || type == typeUnicodeText ||
        type == typeUTF16ExternalRepresentation;
}

// typeTrue and typeFalse count as numbers when they are the source; as targets they reach
// NumberTo, which refuses them.
bool IsNumberType(DescType type)
{
    return type == typeSInt16 || type == typeSInt32 || type == typeUInt32 || type == typeIEEE64BitFloatingPoint ||
        type == typeIEEE32BitFloatingPoint || type == typeBoolean || type == typeTrue || type == typeFalse;
}

bool IsCodeType(DescType type)
{
    return type == typeEnumerated || type == typeType || type == typeKeyword || type == typeProperty ||
        type == typeAbsoluteOrdinal;
}

// The size must match exactly, so a 2-byte typeSInt32 is malformed, not padded. memcpy is used
// because the bytes need not be aligned for T. They are in the machine's own byte order.
template <class T>
bool ReadValue(const AEDesc& desc, T& value)
{
    if (desc.data.size() != sizeof(T))
        return false;
    std::memcpy(&value, desc.data.data(), sizeof(T));
    return true;
}

template <class T>
OSErr MakeValue(DescType type, T value, AEDesc* result)
{
    return AECreateDesc(type, &value, sizeof value, result);
}

// The number a numeric descriptor holds.
bool NumberOf(const AEDesc& desc, double& number)
{
    // A double holds every 16-bit and 32-bit integer exactly, so one carrier type loses nothing on
    // the way to NumberTo.
    switch (desc.descriptorType) {
    // typeTrue and typeFalse carry their value in the type itself, so data bytes make them
    // malformed.
    case typeTrue:
        number = 1;
        return desc.data.empty();
    case typeFalse:
        number = 0;
        return desc.data.empty();
    case typeBoolean: {
        std::uint8_t v;
        // A byte of 2 is refused rather than read as true.
        if (!ReadValue(desc, v) || v > 1)
            return false;
        number = v;
        return true;
    }
    case typeSInt16: {
        std::int16_t v;
        if (!ReadValue(desc, v))
            return false;
        number = v;
        return true;
    }
    case typeSInt32: {
        std::int32_t v;
        if (!ReadValue(desc, v))
            return false;
        number = v;
        return true;
    }
    case typeUInt32: {
        std::uint32_t v;
        if (!ReadValue(desc, v))
            return false;
        number = v;
        return true;
    }
    case typeIEEE64BitFloatingPoint: {
        double v;
        if (!ReadValue(desc, v))
            return false;
        number = v;
        return true;
    }
    case typeIEEE32BitFloatingPoint: {
        float v;
        if (!ReadValue(desc, v))
            return false;
        number = v;
        return true;
    }
    default:
        return false;
    }
}

OSErr NumberTo(double number, DescType toType, AEDesc* result)
{
    // TextNumber can yield an infinity or NaN, since from_chars reads "inf" and "nan". Those may
    // go on to the floating types alone.
    if (!std::isfinite(number) && toType != typeIEEE64BitFloatingPoint && toType != typeIEEE32BitFloatingPoint)
        return errAECoercionFail;
    // Fractions are refused, not rounded: 2.5 to typeSInt16 fails, while 3.0 gives 3. The range
    // tests below must stay ahead of the casts, because casting a double that does not fit the
    // integer type is undefined.
    const bool whole = std::nearbyint(number) == number;
    switch (toType) {
    case typeBoolean:
        // A 2 fails here instead of turning into true.
        if (number != 0 && number != 1)
            return errAECoercionFail;
        return MakeValue<std::uint8_t>(typeBoolean, number != 0, result);
    case typeSInt16:
        if (!whole || number < -32768 || number > 32767)
            return errAECoercionFail;
        return MakeValue(typeSInt16, std::int16_t(number), result);
    case typeSInt32:
        if (!whole || number < -2147483648.0 || number > 2147483647.0)
            return errAECoercionFail;
        return MakeValue(typeSInt32, std::int32_t(number), result);
    case typeUInt32:
        if (!whole || number < 0 || number > 4294967295.0)
            return errAECoercionFail;
        return MakeValue(typeUInt32, std::uint32_t(number), result);
    case typeIEEE64BitFloatingPoint:
        return MakeValue(typeIEEE64BitFloatingPoint, number, result);
    case typeIEEE32BitFloatingPoint:
        return MakeValue(typeIEEE32BitFloatingPoint, float(number), result);
    default:
        return errAECoercionFail;
    }
}

std::string NumberText(const AEDesc& desc, double number)
{
    // The number alone cannot tell true from the integer 1, so the descriptor's type decides
    // between "true" and "1".
    if (desc.descriptorType == typeBoolean || desc.descriptorType == typeTrue || desc.descriptorType == typeFalse)
        return number != 0 ? "true" : "false";
    if (desc.descriptorType == typeIEEE64BitFloatingPoint || desc.descriptorType == typeIEEE32BitFloatingPoint) {
        char buffer[64];
        // to_chars ignores the locale and writes the shortest text that reads back as the same
        // double, so 1.5 gives "1.5". A 32-bit float was widened in NumberOf, so a stored 0.1f
        // shows as "0.10000000149011612".
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
        return std::string(buffer, end);
    }
    // What is left are the 16-bit and 32-bit integers, which fit long long, so no decimal point
    // appears.
    return std::to_string(static_cast<long long>(number));
}

// Trims spaces, though not tabs or line ends, and then needs the whole rest to be a number: " 42 "
// gives 42, while "42 kg" and blank text fail. The words true and false, in lower case, give 1 and
// 0, matching what NumberText writes.
bool TextNumber(const std::string& text, double& number)
{
    std::size_t begin = 0, end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    if (begin == end)
        return false;
    if (text.compare(begin, end - begin, "true") == 0) {
        number = 1;
        return true;
    }
    if (text.compare(begin, end - begin, "false") == 0) {
        number = 0;
        return true;
    }
    const char* first = text.data() + begin;
    // from_chars does not accept a leading plus sign.
    if (*first == '+')
        ++first;
    const auto parsed = std::from_chars(first, text.data() + end, number);
    return parsed.ec == std::errc() && parsed.ptr == text.data() + end;
}

// UTF-8 to UTF-16 code units; false for malformed UTF-8.
bool Utf8ToUnits(const std::uint8_t* p, std::size_t n, std::u16string& out)
{
    std::size_t i = 0;
    while (i < n) {
        // The lead byte tells how many bytes follow and supplies the top bits; each following byte
        // adds six more. For E2 82 AC, c goes from 0x02 to 0x82 to 0x20AC.
        std::uint32_t c = p[i];
        int extra = 0;
        if (c < 0x80)
            extra = 0;
        else if ((c & 0xE0) == 0xC0)
            extra = 1, c &= 0x1F;
        else if ((c & 0xF0) == 0xE0)
            extra = 2, c &= 0x0F;
        else if ((c & 0xF8) == 0xF0)
            extra = 3, c &= 0x07;
        else
            return false;
        // A sequence cut off by the end of the text is refused before the loop below could read
        // past n.
        if (i + std::size_t(extra) >= n && extra > 0)
            return false;
        for (int k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (p[i + k] & 0x3F);
        }
        // The smallest code point each length may encode, indexed by extra. It refuses overlong
        // forms: C0 80 decodes to 0, which is below 0x80. Surrogates and values above 0x10FFFF are
        // refused as well.
        static const std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        if (c >= 0x10000) {
            // Code points beyond 16 bits become a surrogate pair: U+1F600 less 0x10000 is 0xF600,
            // which splits into D83D and DE00.
            c -= 0x10000;
            out.push_back(char16_t(0xD800 + (c >> 10)));
            out.push_back(char16_t(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(char16_t(c));
        }
        i += std::size_t(extra) + 1;
    }
    return true;
}

bool UnitsToUtf8(const std::u16string& units, std::string& out)
{
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::uint32_t c = units[i];
        // A high surrogate needs a low one right after it. The pair D83D DE00 joins to 0x10000 +
        // 0xF400 + 0x200 = 0x1F600, and the extra step of i skips the second unit.
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF)
                return false;
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            // A low surrogate met here has no high one before it, so the text is malformed.
            return false;
        }
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            // For example, 0xE9 becomes C3 A9.
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return true;
}

// The text of a text descriptor as UTF-8.
bool TextOf(const AEDesc& desc, std::string& text)
{
    const auto& d = desc.data;
    switch (desc.descriptorType) {
    case typeChar:
    case typeUTF8Text:
        // The bytes are passed on unchecked; malformed UTF-8 is noticed later, when TextTo has to
        // turn it into UTF-16.
        text.assign(d.begin(), d.end());
        return true;
    case typeCString: {
        // The text ends at the first zero byte; if there is none, the whole data is taken.
        const auto zero = std::find(d.begin(), d.end(), std::uint8_t(0));
        text.assign(d.begin(), zero);
        return true;
    }
    case typeUTF16ExternalRepresentation:
    case typeUnicodeText: {
        if (d.size() % 2 != 0)
            return false;
        // typeUTF16ExternalRepresentation is read as big-endian, typeUnicodeText in the machine's
        // order, found below by looking at the first byte of a 16-bit 1. A byte-order mark at the
        // start overrides either choice and is left out of the text.
        bool big = desc.descriptorType == typeUTF16ExternalRepresentation;
        if (desc.descriptorType == typeUnicodeText) {
            const std::uint16_t probe = 1;
            big = *reinterpret_cast<const std::uint8_t*>(&probe) == 0;
        }
        std::size_t start = 0;
        if (d.size() >= 2 && ((d[0] == 0xFE && d[1] == 0xFF) || (d[0] == 0xFF && d[1] == 0xFE))) {
            big = d[0] == 0xFE;
            start = 2;
        }
        std::u16string units;
        for (std::size_t i = start; i + 1 < d.size(); i += 2)
            units.push_back(big ? char16_t((d[i] << 8) | d[i + 1]) : char16_t((d[i + 1] << 8) | d[i]));
        text.clear();
        return UnitsToUtf8(units, text);
    }
    default:
        return false;
    }
}

// The caller must have checked IsTextType(toType): whatever is not matched by name here is written
// as UTF-16 in the machine's order. No byte-order mark is added, so TextOf falls back on the
// default order of the type when it reads the result.
OSErr TextTo(const std::string& text, DescType toType, AEDesc* result)
{
    if (toType == typeChar || toType == typeUTF8Text)
        return AECreateDesc(toType, text.data(), Size(text.size()), result);
    // The terminating zero is stored too, so "abc" becomes 4 bytes; TextOf cuts it off again.
    if (toType == typeCString)
        return AECreateDesc(toType, text.c_str(), Size(text.size() + 1), result);
    std::u16string units;
    if (!Utf8ToUnits(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), units))
        return errAECoercionFail;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(units.size() * 2);
    for (char16_t unit : units) {
        if (toType == typeUTF16ExternalRepresentation) {
            bytes.push_back(std::uint8_t(unit >> 8));
            bytes.push_back(std::uint8_t(unit & 0xFF));
        } else {
            std::uint8_t two[2];
            std::memcpy(two, &unit, 2);
            bytes.push_back(two[0]);
            bytes.push_back(two[1]);
        }
    }
    return AECreateDesc(toType, bytes.data(), Size(bytes.size()), result);
}

// Runs after AECoerceDesc has dealt with equal types and installed handlers. Containers are
// settled first, because the later part reads desc.data, which they do not use. A source whose
// bytes do not fit its type matches none of the blocks and reaches the failure at the end.
OSErr BuiltInCoercion(const AEDesc& desc, DescType toType, AEDesc* result)
{
    const DescType from = desc.descriptorType;
    if (desc.IsRecord() && desc.kind != AEDesc::Kind::Event) {
        // A record can be relabelled in two ways: from a specific type to plain typeAERecord, or
        // from plain typeAERecord to a specific type. Going from one specific type to another
        // fails here and takes both steps. Targets that mean a list, text, number, code or null
        // are kept out, since a record under such a label would mislead readers.
        if (toType == typeAERecord ||
            (from == typeAERecord && toType != typeAEList && !IsTextType(toType) && !IsNumberType(toType) &&
             !IsCodeType(toType) && toType != typeNull)) {
            *result = desc;
            result->descriptorType = toType;
            return noErr;
        }
    }
    // A single value becomes a list holding just that value; null is left out and fails further
    // down.
    if (toType == typeAEList && !desc.IsAggregate() && from != typeNull) {
        OSErr err = AECreateList(nullptr, 0, false, result);
        if (err == noErr)
            err = AEPutDesc(result, 0, &desc);
        return err;
    }
    if (desc.IsList()) {
        // A list of one stands for its item. Going back through AECoerceDesc lets installed
        // handlers act on the item and unwraps nested lists too: a list holding a list holding 5
        // gives 5 as typeSInt32.
        if (desc.items.size() == 1)
            return AECoerceDesc(&desc.items.front().desc, toType, result);
        return errAECoercionFail;
    }
    if (desc.IsAggregate())
        return errAECoercionFail;

    double number = 0;
    std::string text;
    if (IsNumberType(from) && NumberOf(desc, number)) {
        if (IsNumberType(toType))
            return NumberTo(number, toType, result);
        if (IsTextType(toType))
            return TextTo(NumberText(desc, number), toType, result);
        // The number itself becomes the 32-bit code, so it must be whole and lie in the unsigned
        // range. A boolean is not taken for a code.
        if (from != typeBoolean && from != typeTrue && from != typeFalse && IsCodeType(toType) && number >= 0 &&
            number <= 4294967295.0 && std::nearbyint(number) == number)
            return MakeValue(toType, std::uint32_t(number), result);
        return errAECoercionFail;
    }
    if (IsCodeType(from) && desc.data.size() == 4) {
        std::uint32_t code;
        std::memcpy(&code, desc.data.data(), 4);
        // The code types share one 4-byte form, so just the label changes.
        if (IsCodeType(toType))
            return MakeValue(toType, code, result);
        // The 32 bits are kept as they are, so a code with its top bit set shows as a negative
        // typeSInt32.
        if (toType == typeSInt32 || toType == typeUInt32)
            return toType == typeSInt32 ? MakeValue(toType, std::int32_t(code), result)
                                        : MakeValue(toType, code, result);
        if (IsTextType(toType))
            return TextTo(FourCCText(code), toType, result);
        return errAECoercionFail;
    }
    if (IsTextType(from) && TextOf(desc, text)) {
        if (IsTextType(toType))
            return TextTo(text, toType, result);
        if (IsNumberType(toType)) {
            if (!TextNumber(text, number))
                return errAECoercionFail;
            return NumberTo(number, toType, result);
        }
        // Four UTF-8 bytes are required, not four characters. "core" gives 0x636F7265, the reverse
        // of FourCCText. The casts to uint8_t keep bytes from 0x80 upwards from being
        // sign-extended into the higher bits.
        if (IsCodeType(toType) && text.size() == 4) {
            const OSType code = (OSType(std::uint8_t(text[0])) << 24) | (OSType(std::uint8_t(text[1])) << 16) |
                (OSType(std::uint8_t(text[2])) << 8) | OSType(std::uint8_t(text[3]));
            return MakeValue(toType, code, result);
        }
        return errAECoercionFail;
    }
    return errAECoercionFail;
}

}  // namespace

// ---- descriptors ----

void AEInitializeDesc(AEDesc* desc)
{
    if (desc)
        *desc = AEDesc{};
}

// The result is cleared before data is copied, so data must not point into the result's own bytes.
// Once past the null test, a failure leaves the result an empty descriptor.
OSErr AECreateDesc(DescType type, const void* data, Size size, AEDesc* result)
{
    if (!result)
        return paramErr;
    AEInitializeDesc(result);
    if (!Fits(size) || (size > 0 && !data))
        return paramErr;
    // Containers start out empty and take their items through AEPutDesc or AEPutKeyDesc, so raw
    // bytes are refused. kind must be set along with the type, because the list and record
    // functions go by it.
    if (type == typeAEList || type == typeAERecord) {
        if (size != 0)
            return paramErr;
        result->descriptorType = type;
        result->kind = type == typeAEList ? AEDesc::Kind::List : AEDesc::Kind::Record;
        return noErr;
    }
    result->descriptorType = type;
    if (size > 0) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        result->data.assign(bytes, bytes + size);
    }
    return noErr;
}

OSErr AEDisposeDesc(AEDesc* desc)
{
    AEInitializeDesc(desc);
    return noErr;
}

OSErr AEDuplicateDesc(const AEDesc* desc, AEDesc* result)
{
    if (!desc || !result)
        return paramErr;
    // The copy is finished before the result is written, so desc may be the result itself or lie
    // inside it. Clearing fetched makes the duplicate start with no parameter marked as read.
    AEDesc copy = *desc;
    copy.fetched.clear();
    *result = std::move(copy);
    return noErr;
}

// Gives 0 for null and for aggregates, so a 0 does not prove that the descriptor is empty.
Size AEGetDescDataSize(const AEDesc* desc) { return desc && !desc->IsAggregate() ? Size(desc->data.size()) : 0; }

OSErr AEGetDescData(const AEDesc* desc, void* buffer, Size maximumSize)
{
    if (!desc)
        return paramErr;
    if (desc->IsAggregate())
        return errAEWrongDataType;
    return CopyOut(*desc, nullptr, buffer, maximumSize, nullptr);
}

OSErr AEReplaceDescData(DescType type, const void* data, Size size, AEDesc* desc)
{
    if (!desc)
        return paramErr;
    return AECreateDesc(type, data, size, desc);
}

// ---- lists and records ----

OSErr AECreateList(const void*, Size, bool isRecord, AEDescList* result)
{
    if (!result)
        return paramErr;
    // The first two arguments have no effect; items are stored whole, with no shared prefix.
    AEInitializeDesc(result);
    result->descriptorType = isRecord ? typeAERecord : typeAEList;
    result->kind = isRecord ? AEDesc::Kind::Record : AEDesc::Kind::List;
    return noErr;
}

OSErr AECountItems(const AEDescList* list, long* count)
{
    if (!list || !count)
        return paramErr;
    if (!list->IsAggregate())
        return errAEWrongDataType;
    *count = long(list->items.size());
    return noErr;
}

// Indexes count from 1. With 3 items, index 0 or 4 appends, 2 replaces items[1], and 5 or -1 gives
// errAEIllegalIndex. Replacing still works when the list is full.
OSErr AEPutDesc(AEDescList* list, long index, const AEDesc* desc)
{
    if (!list || !desc)
        return paramErr;
    if (!list->IsList())
        return list->IsRecord() ? errAEWrongDataType : errAENotAEDesc;
    const long count = long(list->items.size());
    if (index < 0 || index > count + 1)
        return errAEIllegalIndex;
    // The list keeps its own copy, so the caller still owns desc. Copying first also lets a list
    // be put into itself.
    AEDesc copy;
    AEDuplicateDesc(desc, &copy);
    if (index == 0 || index == count + 1) {
        if (list->items.size() >= kAEMaxItems)
            return memFullErr;
        list->items.push_back({0, std::move(copy)});
    } else {
        list->items[std::size_t(index - 1)].desc = std::move(copy);
    }
    return noErr;
}

OSErr AEPutPtr(AEDescList* list, long index, DescType type, const void* data, Size size)
{
    AEDesc desc;
    OSErr err = AECreateDesc(type, data, size, &desc);
    return err ? err : AEPutDesc(list, index, &desc);
}

// The result is cleared before the item is looked up, so it must not be the list or one of its
// items. keyword is filled in even when the coercion then fails, and it is 0 for the items of a
// list. Ask for typeWildCard to get the item in its stored type.
OSErr AEGetNthDesc(const AEDescList* list, long index, DescType desiredType, AEKeyword* keyword, AEDesc* result)
{
    if (!list || !result)
        return paramErr;
    AEInitializeDesc(result);
    if (!list->IsAggregate())
        return errAEWrongDataType;
    if (index < 1 || index > long(list->items.size()))
        return errAEIllegalIndex;
    const AEDescItem& item = list->items[std::size_t(index - 1)];
    if (keyword)
        *keyword = item.keyword;
    return AECoerceDesc(&item.desc, desiredType, result);
}

OSErr AEGetNthPtr(const AEDescList* list, long index, DescType desiredType, AEKeyword* keyword, DescType* typeCode,
                  void* buffer, Size maximumSize, Size* actualSize)
{
    AEDesc desc;
    OSErr err = AEGetNthDesc(list, index, desiredType, keyword, &desc);
    if (err)
        return err;
    // A nested list or record has no flat bytes for a buffer; it has to be fetched with
    // AEGetNthDesc.
    if (desc.IsAggregate())
        return errAEWrongDataType;
    return CopyOut(desc, typeCode, buffer, maximumSize, actualSize);
}

OSErr AEDeleteItem(AEDescList* list, long index)
{
    if (!list)
        return paramErr;
    if (!list->IsAggregate())
        return errAEWrongDataType;
    if (index < 1 || index > long(list->items.size()))
        return errAEIllegalIndex;
    // Later items move down by one, so a loop that deletes several should run from the last index
    // to the first.
    list->items.erase(list->items.begin() + (index - 1));
    return noErr;
}

OSErr AEPutKeyDesc(AERecord* record, AEKeyword keyword, const AEDesc* desc)
{
    if (!record || !desc)
        return paramErr;
    // Events pass this test as well, which lets AEPutParamDesc share this function: parameters
    // live in items, apart from the attributes.
    if (!record->IsRecord())
        return errAEWrongDataType;
    AEDesc copy;
    AEDuplicateDesc(desc, &copy);
    return PutKeyed(record->items, keyword, copy);
}

OSErr AEPutKeyPtr(AERecord* record, AEKeyword keyword, DescType type, const void* data, Size size)
{
    AEDesc desc;
    OSErr err = AECreateDesc(type, data, size, &desc);
    return err ? err : AEPutKeyDesc(record, keyword, &desc);
}

OSErr AEGetKeyDesc(const AERecord* record, AEKeyword keyword, DescType desiredType, AEDesc* result)
{
    if (!record || !result)
        return paramErr;
    AEInitializeDesc(result);
    if (!record->IsRecord())
        return errAEWrongDataType;
    const AEDescItem* item = FindItem(record->items, keyword);
    if (!item)
        return errAEDescNotFound;
    // Marks the parameter as read, once per keyword, for keyMissedKeywordAttr. The mark is made
    // before the coercion, so a parameter counts as read even if it cannot be turned into
    // desiredType. This changes fetched although the record is const.
    if (record->kind == AEDesc::Kind::Event &&
        std::find(record->fetched.begin(), record->fetched.end(), keyword) == record->fetched.end())
        record->fetched.push_back(keyword);
    return AECoerceDesc(&item->desc, desiredType, result);
}

OSErr AEGetKeyPtr(const AERecord* record, AEKeyword keyword, DescType desiredType, DescType* typeCode, void* buffer,
                  Size maximumSize, Size* actualSize)
{
    AEDesc desc;
    OSErr err = AEGetKeyDesc(record, keyword, desiredType, &desc);
    if (err)
        return err;
    if (desc.IsAggregate())
        return errAEWrongDataType;
    return CopyOut(desc, typeCode, buffer, maximumSize, actualSize);
}

// Reports the type and size as stored, before a coercion might change them. Unlike AEGetKeyDesc it
// does not mark the parameter as read.
OSErr AESizeOfKeyDesc(const AERecord* record, AEKeyword keyword, DescType* typeCode, Size* dataSize)
{
    if (!record)
        return paramErr;
    if (!record->IsRecord())
        return errAEWrongDataType;
    const AEDescItem* item = FindItem(record->items, keyword);
    if (!item)
        return errAEDescNotFound;
    if (typeCode)
        *typeCode = item->desc.descriptorType;
    if (dataSize)
        *dataSize = Size(item->desc.data.size());
    return noErr;
}

// ---- events ----

OSErr AECreateAppleEvent(AEEventClass eventClass, AEEventID eventID, const AEAddressDesc* target, std::int16_t returnID,
                         std::int32_t transactionID, AppleEvent* result)
{
    if (!result)
        return paramErr;
    AEInitializeDesc(result);
    // Type and kind come first, because AEPutAttributePtr refuses a descriptor whose kind is not
    // Event.
    result->descriptorType = typeAppleEvent;
    result->kind = AEDesc::Kind::Event;
    AEPutAttributePtr(result, keyEventClassAttr, typeType, &eventClass, 4);
    AEPutAttributePtr(result, keyEventIDAttr, typeType, &eventID, 4);
    // The 16-bit ID is widened because the attribute is stored as a 4-byte typeSInt32.
    std::int32_t rtid = returnID;
    AEPutAttributePtr(result, keyReturnIDAttr, typeSInt32, &rtid, 4);
    // A transaction ID of 0 leaves the attribute out, so asking for it later gives
    // errAEDescNotFound, not 0.
    if (transactionID != 0)
        AEPutAttributePtr(result, keyTransactionIDAttr, typeSInt32, &transactionID, 4);
    if (target && target->descriptorType != typeNull)
        AEPutAttributeDesc(result, keyAddressAttr, target);
    return noErr;
}

OSErr AEPutParamDesc(AppleEvent* event, AEKeyword keyword, const AEDesc* desc)
{
    // A parameter is a keyed item of the event. A plain record is accepted here too, while the
    // attribute functions insist on an event.
    return AEPutKeyDesc(event, keyword, desc);
}

OSErr AEPutParamPtr(AppleEvent* event, AEKeyword keyword, DescType type, const void* data, Size size)
{
    return AEPutKeyPtr(event, keyword, type, data, size);
}

OSErr AEGetParamDesc(const AppleEvent* event, AEKeyword keyword, DescType desiredType, AEDesc* result)
{
    return AEGetKeyDesc(event, keyword, desiredType, result);
}

OSErr AEGetParamPtr(const AppleEvent* event, AEKeyword keyword, DescType desiredType, DescType* typeCode, void* buffer,
                    Size maximumSize, Size* actualSize)
{
    return AEGetKeyPtr(event, keyword, desiredType, typeCode, buffer, maximumSize, actualSize);
}

OSErr AESizeOfParam(const AppleEvent* event, AEKeyword keyword, DescType* typeCode, Size* dataSize)
{
    return AESizeOfKeyDesc(event, keyword, typeCode, dataSize);
}

OSErr AEPutAttributeDesc(AppleEvent* event, AEKeyword keyword, const AEDesc* desc)
{
    if (!event || !desc)
        return paramErr;
    if (event->kind != AEDesc::Kind::Event)
        return errAENotAppleEvent;
    AEDesc copy;
    AEDuplicateDesc(desc, &copy);
    return PutKeyed(event->attributes, keyword, copy);
}

OSErr AEPutAttributePtr(AppleEvent* event, AEKeyword keyword, DescType type, const void* data, Size size)
{
    AEDesc desc;
    OSErr err = AECreateDesc(type, data, size, &desc);
    return err ? err : AEPutAttributeDesc(event, keyword, &desc);
}

OSErr AEGetAttributeDesc(const AppleEvent* event, AEKeyword keyword, DescType desiredType, AEDesc* result)
{
    if (!event || !result)
        return paramErr;
    AEInitializeDesc(result);
    if (event->kind != AEDesc::Kind::Event)
        return errAENotAppleEvent;
    // This attribute is worked out, not stored: it is the keyword of the first parameter, in the
    // order they were put, that has no mark in fetched. With parameters A and B and just A read,
    // it gives B. A handler should therefore ask after reading its parameters, and
    // errAEDescNotFound then means it has overlooked none. Reading the attribute does not mark B
    // as read.
    if (keyword == keyMissedKeywordAttr) {
        for (const auto& item : event->items)
            if (std::find(event->fetched.begin(), event->fetched.end(), item.keyword) == event->fetched.end()) {
                AEDesc missed;
                AECreateDesc(typeKeyword, &item.keyword, 4, &missed);
                return AECoerceDesc(&missed, desiredType, result);
            }
        return errAEDescNotFound;
    }
    const AEDescItem* item = FindItem(event->attributes, keyword);
    if (!item)
        return errAEDescNotFound;
    return AECoerceDesc(&item->desc, desiredType, result);
}

OSErr AEGetAttributePtr(const AppleEvent* event, AEKeyword keyword, DescType desiredType, DescType* typeCode,
                        void* buffer, Size maximumSize, Size* actualSize)
{
    AEDesc desc;
    OSErr err = AEGetAttributeDesc(event, keyword, desiredType, &desc);
    if (err)
        return err;
    if (desc.IsAggregate())
        return errAEWrongDataType;
    return CopyOut(desc, typeCode, buffer, maximumSize, actualSize);
}

// ---- coercion ----

OSErr AEInstallCoercionHandler(DescType fromType, DescType toType, AECoercionHandlerUPP handler, SRefCon refcon,
                               bool fromTypeIsDesc, bool)
{
    if (!handler)
        return paramErr;
    // Installing for a pair that already has a row replaces it without an error.
    Coercions()[{fromType, toType}] = {handler, refcon, fromTypeIsDesc};
    return noErr;
}

OSErr AERemoveCoercionHandler(DescType fromType, DescType toType)
{
    return Coercions().erase({fromType, toType}) ? noErr : errAEHandlerNotFound;
}

// The choice runs from equal or wildcard type, through a handler for the exact pair and one for
// typeWildCard to this target, down to the built-in rules. An installed handler has the last word:
// if it fails, its error is returned and the built-in rules are not tried.
OSErr AECoerceDesc(const AEDesc* desc, DescType toType, AEDesc* result)
{
    if (!desc || !result)
        return paramErr;
    if (toType == typeWildCard || toType == desc->descriptorType) {
        AEDesc copy;
        AEDuplicateDesc(desc, &copy);
        *result = std::move(copy);
        return noErr;
    }
    const auto& table = Coercions();
    auto row = table.find({desc->descriptorType, toType});
    if (row == table.end())
        row = table.find({typeWildCard, toType});
    // The outcome is built apart from the result, so desc and result may be the same descriptor.
    AEDesc out;
    if (row != table.end()) {
        OSErr err;
        if (row->second.isDesc) {
            err = reinterpret_cast<AECoerceDescProcPtr>(row->second.handler)(desc, toType, row->second.refcon, &out);
        } else {
            // A handler of the pointer kind is given flat bytes, so it cannot be offered a list or
            // record.
            if (desc->IsAggregate())
                return errAECoercionFail;
            err = reinterpret_cast<AECoercePtrProcPtr>(row->second.handler)(
                desc->descriptorType, desc->data.data(), Size(desc->data.size()), toType, row->second.refcon, &out);
        }
        *result = err == noErr ? std::move(out) : AEDesc{};
        return err;
    }
    const OSErr err = BuiltInCoercion(*desc, toType, &out);
    *result = err == noErr ? std::move(out) : AEDesc{};
    return err;
}

OSErr AECoercePtr(DescType typeCode, const void* data, Size size, DescType toType, AEDesc* result)
{
    AEDesc desc;
    OSErr err = AECreateDesc(typeCode, data, size, &desc);
    return err ? err : AECoerceDesc(&desc, toType, result);
}

// ---- handlers and dispatch ----

OSErr AEInstallEventHandler(AEEventClass eventClass, AEEventID eventID, AEEventHandlerProcPtr handler, SRefCon refcon,
                            bool)
{
    if (!handler)
        return paramErr;
    // A new handler replaces the old one for the same pair. A caller that wants to chain to the
    // old one must fetch it with AEGetEventHandler first.
    Handlers()[{eventClass, eventID}] = {handler, refcon};
    return noErr;
}

OSErr AERemoveEventHandler(AEEventClass eventClass, AEEventID eventID)
{
    return Handlers().erase({eventClass, eventID}) ? noErr : errAEHandlerNotFound;
}

OSErr AEGetEventHandler(AEEventClass eventClass, AEEventID eventID, AEEventHandlerProcPtr* handler, SRefCon* refcon)
{
    const auto row = Handlers().find({eventClass, eventID});
    if (row == Handlers().end())
        return errAEHandlerNotFound;
    if (handler)
        *handler = row->second.handler;
    if (refcon)
        *refcon = row->second.refcon;
    return noErr;
}

OSErr AEGetTheCurrentEvent(AppleEvent* event)
{
    if (!event)
        return paramErr;
    // Outside a handler the answer is an empty descriptor together with noErr, so a caller has to
    // look at the descriptor to tell the cases apart. Inside one it gets a copy with no read
    // marks, and reading that copy does not affect the missed keywords of the real event.
    if (CurrentEvents().empty())
        AEInitializeDesc(event);
    else
        AEDuplicateDesc(CurrentEvents().back(), event);
    return noErr;
}

// With no event in progress nothing stands in the way. During a dispatch the sender must have
// allowed interaction: a level attribute that is absent or cannot be read as an integer counts as
// a refusal.
OSErr AEInteractWithUser(long)
{
    if (CurrentEvents().empty())
        return noErr;
    std::int32_t level = 0;
    if (AEGetAttributePtr(CurrentEvents().back(), keyInteractLevelAttr, typeSInt32, nullptr, &level, 4, nullptr) !=
        noErr)
        return errAENoUserInteraction;
    return (level & kAECanInteract) ? noErr : errAENoUserInteraction;
}

namespace compat {

// Empties the coercion table and the event table together; the stack of current events is not
// touched.
void detail::ResetEventTables()
{
    Coercions().clear();
    Handlers().clear();
}

// Errors found before the handler runs leave the reply as the caller passed it. Once the handler
// has run, the reply is overwritten even when the status is an error, so the sender can read the
// error from it.
OSErr DispatchAppleEvent(const AppleEvent& event, AppleEvent* reply)
{
    if (event.kind != AEDesc::Kind::Event)
        return errAENotAppleEvent;
    OSType eventClass = 0, eventID = 0;
    if (AEGetAttributePtr(&event, keyEventClassAttr, typeType, nullptr, &eventClass, 4, nullptr) ||
        AEGetAttributePtr(&event, keyEventIDAttr, typeType, nullptr, &eventID, 4, nullptr))
        return errAENotAppleEvent;
    const auto& table = Handlers();
    // The most specific handler wins: first the exact pair, then the class with a wildcard ID,
    // then the wildcard for both. A handler stored under a wildcard class with a specific ID is
    // not found by this search.
    auto row = table.find({eventClass, eventID});
    if (row == table.end())
        row = table.find({eventClass, typeWildCard});
    if (row == table.end())
        row = table.find({typeWildCard, typeWildCard});
    if (row == table.end())
        return errAEEventNotHandled;

    // The preset value holds when the event has no level attribute, so such an event gets a reply.
    // That is why the result of the call is not looked at.
    std::int32_t level = kAEWaitReply;
    AEGetAttributePtr(&event, keyInteractLevelAttr, typeSInt32, nullptr, &level, 4, nullptr);
    AppleEvent localReply;
    AEInitializeDesc(&localReply);
    // The low two bits hold the reply mode; the other bits are masked off for the comparison. If
    // no reply is wanted, localReply stays an empty descriptor, and a handler that tries to put a
    // parameter into it gets errAEWrongDataType.
    if ((level & 3) != kAENoReply)
        AECreateAppleEvent(FourCC("aevt"), FourCC("ansr"), nullptr, 0, 0, &localReply);

    // The handler reads parameters afresh; what an earlier dispatch read does not count.
    event.fetched.clear();
    // From here until the pop, AEGetTheCurrentEvent and AEInteractWithUser see this event. Its
    // address is stored, so the event must live until the handler returns.
    CurrentEvents().push_back(&event);
    const OSErr status = row->second.handler(&event, &localReply, row->second.refcon);
    CurrentEvents().pop_back();
    // An error number put by the handler itself is kept; otherwise its status is added, so a
    // failure shows in the reply as well as in the return value. FindItem looks for the keyword
    // without marking it as read.
    if (status != noErr && localReply.kind == AEDesc::Kind::Event && !FindItem(localReply.items, keyErrorNumber)) {
        std::int16_t code = status;
        AEPutParamPtr(&localReply, keyErrorNumber, typeSInt16, &code, 2);
    }
    if (reply)
        *reply = std::move(localReply);
    return status;
}

}  // namespace compat
