#include "ZVVariant.h"

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <utility>

namespace {

std::int32_t RoundHalfAwayToInt(double value)
{
    if (std::isnan(value))
        return 0;
    const double rounded = std::trunc(value >= 0 ? value + 0.5 : value - 0.5);
    if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(rounded);
}

template <class T>
T ReadNumber(const std::string& text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    T value{};
    if (!(in >> value))
        return T{};
    return value;
}

}  // namespace

ZVVariant::ZVVariant(bool value)
    : m_integer(value ? 1 : 0)
    , m_real(value ? 1.0 : 0.0)
    , m_integerKnown(true)
    , m_realKnown(true)
    , m_kind(kZVVariantBool)
{
}

ZVVariant::ZVVariant(Tristate value)
    : m_integer(value)
    , m_real(value)
    , m_integerKnown(true)
    , m_realKnown(true)
    , m_kind(kZVVariantTristate)
{
}

ZVVariant::ZVVariant(std::int32_t value)
    : m_integer(value)
    , m_real(value)
    , m_integerKnown(true)
    , m_realKnown(true)
    , m_kind(kZVVariantInt)
{
}

ZVVariant::ZVVariant(double value)
    : m_integer(RoundHalfAwayToInt(value))
    , m_real(value)
    , m_integerKnown(true)
    , m_realKnown(true)
    , m_kind(kZVVariantDouble)
{
}

ZVVariant::ZVVariant(const ZVColor& value)
    : m_integerKnown(true)
    , m_realKnown(true)
    , m_color(value)
    , m_kind(kZVVariantColor)
{
}

ZVVariant::ZVVariant(std::string value)
    : m_text(std::move(value))
    , m_textKnown(true)
    , m_kind(kZVVariantText)
{
}

ZVVariant::ZVVariant(const char* value)
    : ZVVariant(std::string(value ? value : ""))
{
}

ZVVariant::ZVVariant(compat::CFStringRef value)
    : m_userString(compat::CFRef<compat::CFStringRef>::Retain(value))
    , m_kind(kZVVariantPlatformString)
{
}

const std::string& ZVVariant::AsString() const
{
    if (m_textKnown)
        return m_text;
    if (m_kind == kZVVariantPlatformString) {
        m_text = compat::CFStringToUTF8(m_userString.get());
        m_textKnown = true;
        return m_text;
    }
    std::ostringstream out;
    out.imbue(std::locale::classic());
    if (m_kind == kZVVariantColor)
        out << m_color.red << ' ' << m_color.green << ' ' << m_color.blue << ' ' << m_color.alpha;
    else
        out << m_real;
    m_text = out.str();
    m_textKnown = true;
    return m_text;
}

compat::CFStringRef ZVVariant::AsUserString() const
{
    if (m_userString || m_kind == kZVVariantPlatformString)
        return m_userString.get();
    const std::string& text = AsString();
    compat::CFStringRef made = compat::CFStringCreateWithBytes(text, compat::kCFStringEncodingUTF8);
    if (!made)
        made = compat::CFStringCreateWithBytes(text, compat::kCFStringEncodingMacRoman);
    m_userString.reset(made);
    return made;
}

std::int32_t ZVVariant::AsInt() const
{
    if (m_integerKnown || (m_kind != kZVVariantText && m_kind != kZVVariantPlatformString))
        return m_integer;
    m_integer = ReadNumber<std::int32_t>(AsString());
    m_integerKnown = true;
    return m_integer;
}

double ZVVariant::AsDouble() const
{
    if (m_realKnown || (m_kind != kZVVariantText && m_kind != kZVVariantPlatformString))
        return m_real;
    m_real = ReadNumber<double>(AsString());
    m_realKnown = true;
    return m_real;
}

bool ZVVariant::AsBool() const
{
    if (m_kind == kZVVariantTristate)
        return AsInt() != -1;
    return AsInt() != 0;
}

bool ZVVariant::operator==(const ZVVariant& other) const
{
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind) {
    case kZVVariantText:
        return m_text == other.m_text;
    case kZVVariantPlatformString:
        if (!m_userString || !other.m_userString)
            return !m_userString && !other.m_userString;
        return compat::CFEqual(m_userString.get(), other.m_userString.get());
    case kZVVariantColor:
        return m_color == other.m_color;
    default:
        return m_real == other.m_real;
    }
}
