/*
 * Converts values on their way between dialog controls and the data model. Control values turn
 * into integers, text and file paths; number formatters filter typing and read or write lengths in
 * the display unit; transformers switch between two forms of the same value, and callers find them
 * by name. A formatter works in two stages: IsPartialStringValid cleans up the characters, and
 * GetObjectValue then parses the text and checks its range. Input that cannot be converted gives
 * an empty value or a false result, with an alert text where one is available.
 */
#include "ValueFormatters.h"

#include "DialogModelBase.h"
#include "NumberText.h"
#include "PreferenceItems.h"
#include "ZvGuiModelService.h"
#include "ZvServices.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>

// ---- control values ---------------------------------------------------------------------------

int ControlNumber::IntValue() const
{
    // NaN and both infinities give 0. Finite values outside the int range stop at the nearest
    // limit, because casting them directly would be undefined; the rest lose their fraction toward
    // zero, so -2.7 becomes -2.
    if (!std::isfinite(value))
        return 0;
    if (value >= 2147483647.0)
        return 2147483647;
    // The limit is written as a subtraction because 2147483648 does not fit an int before the
    // minus sign is applied.
    if (value <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(value);
}

std::string ControlNumber::StringValue() const
{
    char buffer[40];
    if (integral)
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
    else
        std::snprintf(buffer, sizeof buffer, "%.17g", value);
    // Seventeen significant digits are enough to read a double back unchanged, at the price of
    // texts such as 0.10000000000000001 for 0.1.
    return buffer;
}

std::string ControlURL::Path() const
{
    std::string text = escaped;
    if (text.rfind("file://", 0) == 0)
        text.erase(0, 7);
    std::string path;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Decodes only a percent sign followed by two hex digits. Anything else, such as the sign
        // at the end of "100%", is copied as it stands, and std::stoi never meets text it would
        // throw on.
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            path += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            path += text[i];
        }
    }
    return path;
}

std::string AddPercentEscapes(const std::string& text)
{
    static const char* const kHex = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : text) {
        // Works on unsigned bytes, since std::isalnum must not get a negative value and the shift
        // below needs 0 to 255. A space becomes %20 and a percent sign %25, so ControlURL::Path
        // can restore the text; slashes stay readable.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            escaped += c;
        } else {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 15];
        }
    }
    return escaped;
}

// ---- number formatters ------------------------------------------------------------------------

bool NumberFormatter::IsPartialStringValid(const std::string& text, std::string* cleaned) const
{
    // Returns true and leaves cleaned alone when nothing had to go; otherwise returns false and
    // hands back the repaired text. With "-" and "." as signs, floats allowed and no minimum,
    // "-1a.5.2" loses the minus, the second point and the letter, and comes back as "1.52".
    std::string s = text;
    bool deleted = false;
    // A negative sign may stand only at the very start, and only when negatives are allowed.
    if (!negativePrefix.empty()) {
        // Searches from the end, so surplus signs go first and a leading one is met last. That one
        // stays only with a minimum below 0; an unset minimum counts as 0.
        for (;;) {
            const std::size_t at = s.rfind(negativePrefix);
            if (at == std::string::npos || (at == 0 && minimum.value_or(0) < 0))
                break;
            s.erase(at, negativePrefix.size());
            deleted = true;
        }
    }
    if (!decimalSeparator.empty()) {
        // The first position stays valid throughout the loop, because separators are erased from
        // the back. Without floats the first one goes too.
        const std::size_t first = s.find(decimalSeparator);
        for (;;) {
            const std::size_t at = s.rfind(decimalSeparator);
            if (at == std::string::npos || (allowsFloats && at == first))
                break;
            s.erase(at, decimalSeparator.size());
            deleted = true;
        }
    }
    const std::string kept = decimalSeparator + negativePrefix + ExtraCharacters();
    std::string result;
    for (const char c : s) {
        if ((c >= '0' && c <= '9') || kept.find(c) != std::string::npos)
            result += c;
        else
            deleted = true;
    }
    if (!deleted)
        return true;
    if (cleaned)
        *cleaned = result;
    return false;
}

char DisplayUnitsFormatter::DisplayUnit() const
{
    // The model's unit wins; the user's preference is used only when the formatter has no model.
    if (m_model)
        return m_model->GetDisplayUnit();
    return static_cast<char>(GetPrefVariant("prefUnit").AsInt());
}

std::string DisplayUnitsFormatter::StringForObjectValue(double value) const
{
    return InternCoordToString(DisplayUnit(), value);
}

namespace {

std::string LocalizedAlertText(int number, const std::string& typed)
{
    std::optional<std::string> text;
    try {
        text = ZvServices::GuiModel()->SGetLocalizedText("ALERT_STRING_" + std::to_string(number));
    } catch (const std::exception&) {
        // No GUI description here: the field still refuses the value, without a text.
    }
    if (!text)
        return {};
    std::string out = *text;
    // The search resumes behind the inserted text, so a "^0" typed by the user is not replaced
    // again and the loop ends.
    for (std::size_t at = out.find("^0"); at != std::string::npos; at = out.find("^0", at + typed.size()))
        out.replace(at, 2, typed);
    // Placeholders without a value are removed. The search goes on from the same position, as the
    // erase has moved the following text there.
    for (const char* mark : {"^1", "^2", "^3"})
        for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at))
            out.erase(at, 2);
    return out;
}

}  // namespace

bool DisplayUnitsFormatter::GetObjectValue(const std::string& text, double* value, std::string* error) const
{
    // Writes value only on success and error only on failure; either pointer may be null. The
    // problem number selects the alert text, so 633 looks up "ALERT_STRING_633" for text that
    // cannot be read as a length.
    double length = 0;
    int problem = 0;
    if (!StringToUnit(text, DisplayUnit(), &length)) {
        problem = 633;
    } else if (minimum || maximum) {
        // Both bounds are tested once either is set; the unset one reads as 0.
        if (length < minimum.value_or(0))
            problem = 961;
        else if (length > maximum.value_or(0))
            problem = 962;
    }
    if (problem != 0) {
        if (error)
            *error = LocalizedAlertText(problem, text);
        return false;
    }
    if (value)
        *value = length;
    return true;
}

DisplayUnitsFormatter::StyledText DisplayUnitsFormatter::AttributedStringForObjectValue(double value) const
{
    // The bold flags run parallel to the text, one per byte. Letters are bold and the rest is not,
    // so "2 cm" gives two plain and two bold.
    StyledText styled;
    styled.text = StringForObjectValue(value);
    for (const char c : styled.text)
        styled.bold.push_back(std::isalpha(static_cast<unsigned char>(c)) != 0);
    return styled;
}

// ---- transformers -----------------------------------------------------------------------------

ControlValue PathToURLValueTransformer::TransformedValue(const ControlValue& value) const
{
    // A URL passes through unchanged, so a value already converted is not escaped twice. Kinds
    // other than URL and string give an empty value.
    if (std::holds_alternative<ControlURL>(value))
        return value;
    if (const auto* path = std::get_if<std::string>(&value))
        return ControlURL{AddPercentEscapes(*path)};
    return {};
}

ControlValue PathToURLValueTransformer::ReverseTransformedValue(const ControlValue& value) const
{
    if (const auto* url = std::get_if<ControlURL>(&value))
        return url->Path();
    if (std::holds_alternative<std::string>(value))
        return value;
    return {};
}

ControlValue IndexToIndexSetTransformer::TransformedValue(const ControlValue& value) const
{
    if (std::holds_alternative<ControlIndexSet>(value))
        return value;
    if (const auto* number = std::get_if<ControlNumber>(&value)) {
        const double index = std::trunc(number->value);
        // Rejects NaN, infinities and negative indexes. The upper limit lies just under the
        // largest long long, to which the reverse direction casts. Fractions are cut first, so 2.7
        // selects row 2.
        if (std::isfinite(index) && index >= 0 && index < 9.2e18)
            return ControlIndexSet{{static_cast<std::size_t>(index)}};
    }
    return {};
}

ControlValue IndexToIndexSetTransformer::ReverseTransformedValue(const ControlValue& value) const
{
    if (const auto* set = std::get_if<ControlIndexSet>(&value)) {
        // An empty selection gives an empty value and not 0, which would mean the first row. With
        // several rows selected, the first in the set counts.
        if (set->indexes.empty())
            return {};
        return ControlNumber::Integer(static_cast<long long>(set->indexes.front()));
    }
    if (std::holds_alternative<ControlNumber>(value))
        return value;
    return {};
}

const ValueTransformer* ValueTransformerForName(const std::string& name)
{
    // The transformers live until the program ends, so callers may keep the pointer and must not
    // delete it. An unknown name gives null.
    static const PathToURLValueTransformer path;
    static const IndexToIndexSetTransformer index;
    static const std::map<std::string, const ValueTransformer*> named{
        {"PathToURLValueTransformer", &path},
        {"IndexToIndexSetTransformer", &index},
    };
    const auto found = named.find(name);
    return found == named.end() ? nullptr : found->second;
}
