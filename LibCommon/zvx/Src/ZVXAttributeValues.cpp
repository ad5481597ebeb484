#include "ZVXAttributeValues.h"

#include <cstdlib>
#include <locale.h>
#include <stdexcept>
#include <string>

#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDrawingSettings.h"

namespace {
const char kInvalidIntegerSize[] = "Invalid integer size";

bool IsIntegerWidth(std::uint32_t length) { return length == 1 || length == 2 || length == 4; }

// The C locale, so that "." is the decimal point whatever the process's locale says.
locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}
}  // namespace

std::uint32_t ZVXGetUnsignedValue(ZVXDataSource& source, std::uint32_t length)
{
    if (!IsIntegerWidth(length))
        throw std::invalid_argument(kInvalidIntegerSize);
    return source.GetUINT(length);
}

std::int32_t ZVXGetSignedValue(ZVXDataSource& source, std::uint32_t length)
{
    if (!IsIntegerWidth(length))
        throw std::invalid_argument(kInvalidIntegerSize);
    return source.GetINT(length);
}

bool ZVXGetBooleanValue(ZVXDataSource& source, std::uint32_t length)
{
    return length == 0 || ZVXGetUnsignedValue(source, length) != 0;
}

void ZVXGetIDs(ZVXDataSource& source, std::uint32_t length, std::vector<std::int32_t>& ids)
{
    const std::uint32_t count = length / 4;
    ids.reserve(ids.size() + count);
    for (std::uint32_t i = 0; i < count; ++i)
        ids.push_back(static_cast<std::int32_t>(source.GetUINT32()));
}

ZVXRectangle ZVXGetRectangle(ZVXDataSource& source)
{
    ZVXRectangle rect;
    rect.top = static_cast<ZVXCoordinate>(source.GetUINT32());
    rect.left = static_cast<ZVXCoordinate>(source.GetUINT32());
    rect.bottom = static_cast<ZVXCoordinate>(source.GetUINT32());
    rect.right = static_cast<ZVXCoordinate>(source.GetUINT32());
    return rect;
}

void ZVXPutUnsignedAttribute(ZVXDataSink& sink, std::uint16_t tag, std::int64_t value, std::uint32_t width)
{
    while (width < 4 && (value < 0 || value >= std::int64_t(1) << (8 * width)))
        width *= 2;
    ZVXPutSizedInteger(sink, tag, static_cast<std::uint32_t>(value), width);
}

void ZVXPutSignedAttribute(ZVXDataSink& sink, std::uint16_t tag, std::int64_t value, std::uint32_t width)
{
    while (width < 4 && (value < -(std::int64_t(1) << (8 * width - 1)) || value >= std::int64_t(1) << (8 * width - 1)))
        width *= 2;
    ZVXPutSizedInteger(sink, tag, static_cast<std::uint32_t>(value), width);
}

void ZVXPutIDsAttribute(ZVXDataSink& sink, std::uint16_t tag, const std::vector<std::int32_t>& ids)
{
    sink.PutAttributeHeader(tag, static_cast<std::uint32_t>(4 * ids.size()));
    for (std::int32_t id : ids)
        sink.Put(static_cast<std::uint32_t>(id));
}

std::vector<long long> ZVXMLTextToIntegerList(std::string_view text)
{
    const std::string copy(text);  // the C library wants a terminated text
    std::vector<long long> numbers;
    const char* position = copy.c_str();
    for (;;) {
        char* end = nullptr;
        // Out of range, strtoll answers the nearest bound of long long.
        const long long value = strtoll_l(position, &end, 10, CLocale());
        if (end == position)
            return numbers;
        numbers.push_back(value);
        position = end;
    }
}

std::vector<double> ZVXMLTextToNumberList(std::string_view text)
{
    const std::string copy(text);
    std::vector<double> numbers;
    const char* position = copy.c_str();
    for (;;) {
        char* end = nullptr;
        const double value = strtod_l(position, &end, CLocale());
        if (end == position)
            return numbers;
        numbers.push_back(value);
        position = end;
    }
}
