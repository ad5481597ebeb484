#pragma once
// The value in which preferences, document settings, drawing settings and dialog values travel:
// one value of a fixed set of kinds, converted on request. A conversion that needs work (number
// to text, text to number) runs once and is kept in the variant, so the read accessors are
// logically constant. Not safe to share between threads.

#include "ZVColor.h"

#include "compatCFBase.h"

#include <cstdint>
#include <string>

enum ZVVariantDataType : std::int32_t {
    kZVVariantEmpty = 0,
    kZVVariantBool = 1,
    kZVVariantInt = 2,
    kZVVariantDouble = 3,
    kZVVariantText = 4,
    kZVVariantPlatformString = 5,  // the platform's string (may be null)
    kZVVariantColor = 6,
    kZVVariantTristate = 7,
};

// A three-state setting.
enum Tristate : std::int32_t {
    kTristateNo = -1,
    kTristateNotSet = 0,
    kTristateYes = 1,
};

class ZVVariant {
public:
    ZVVariant() = default;
    ZVVariant(bool value);
    ZVVariant(Tristate value);
    ZVVariant(std::int32_t value);
    // The integer is the value rounded half away from zero (saturated to 32 bits; 0 for a value
    // that is not a number).
    ZVVariant(double value);
    ZVVariant(const ZVColor& value);
    ZVVariant(std::string value);
    ZVVariant(const char* value);
    // Takes its own reference to the string (none for null).
    ZVVariant(compat::CFStringRef value);

    ZVVariantDataType GetKind() const { return m_kind; }
    // The colour of a colour variant; the default colour for the other kinds.
    const ZVColor& GetColor() const { return m_color; }

    // The text form: the text itself; a platform string as UTF-8 ("" for null); a colour's four
    // channels (red, green, blue, alpha) in decimal separated by blanks; any other kind its real
    // value as a stream writes it in the classic locale (six significant digits: 1000000 gives
    // "1e+06").
    const std::string& AsString() const;
    // The platform string, owned by the variant: the value of a platform-string variant (null
    // stays null), else made once from AsString (UTF-8, or Mac Roman for text that is not).
    compat::CFStringRef AsUserString() const;
    // The integer; a text (or platform string) is read once as a stream reads an int (0 when none can be read or it
    // does not fit).
    std::int32_t AsInt() const;
    // The real number; a text is read once as a stream reads a double (0 when none can be read).
    double AsDouble() const;
    // A three-state value is true unless it is No; any other kind when AsInt is not 0.
    bool AsBool() const;
    // The integer field without conversion (0 for a text that AsInt has not read yet).
    std::int32_t AsTristate() const { return m_integer; }

    // Same kind, and the same text, platform string (both null, or the same characters), colour
    // (ZVColor equality) or real value.
    bool operator==(const ZVVariant& other) const;
    bool operator!=(const ZVVariant& other) const { return !(*this == other); }

private:
    mutable std::int32_t m_integer = 0;
    mutable double m_real = 0;
    mutable std::string m_text;
    mutable compat::CFRef<compat::CFStringRef> m_userString;
    mutable bool m_integerKnown = false;
    mutable bool m_realKnown = false;
    mutable bool m_textKnown = false;
    ZVColor m_color;
    ZVVariantDataType m_kind = kZVVariantEmpty;
};
