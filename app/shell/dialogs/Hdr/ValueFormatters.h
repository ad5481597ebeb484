#pragma once
// What dialog fields use to read and show their values: a number formatter that cleans the
// text on every keystroke, a length formatter that shows internal units (1440 per inch) in the
// user's display unit, and two value transformers (text path <-> location, number <-> index set)
// that windows name in their binding tables.

#include "DialogControlValue.h"

#include <memory>
#include <optional>
#include <string>

class DialogModelBase;

// The number formatter's settings that the keystroke check reads.
class NumberFormatter {
public:
    virtual ~NumberFormatter() = default;

    bool allowsFloats = true;
    // Unset bounds count as 0 where they are tested.
    std::optional<double> minimum;
    std::optional<double> maximum;
    std::string negativePrefix = "-";
    std::string decimalSeparator = ".";

    // The keystroke check: true when the text may stand; else false with the cleaned text in
    // `cleaned`.
    virtual bool IsPartialStringValid(const std::string& text, std::string* cleaned) const;

protected:
    // The characters kept besides digits, the separator and the negative prefix.
    virtual std::string ExtraCharacters() const { return {}; }
};

// Keeps a minus sign only at the start and only when negative values are allowed, at most one
// decimal separator and only when floats are, and nothing but digits besides.
class ContinuouslyValidatingNumberFormatter : public NumberFormatter { };

// Lengths in internal units shown and typed in the display unit: the attached model's unit, or
// the "prefUnit" preference when none is attached (1 inches, 2 centimetres, 3 points, 4 picas).
class DisplayUnitsFormatter : public NumberFormatter {
public:
    // Not owned; null detaches it.
    void SetDataModel(DialogModelBase* model) { m_model = model; }
    DialogModelBase* GetDataModel() const { return m_model; }

    char DisplayUnit() const;
    // The number in the display unit followed by its unit text.
    std::string StringForObjectValue(double value) const;
    std::string EditingStringForObjectValue(double value) const { return StringForObjectValue(value); }
    // Reads a typed length (a number with an optional unit of its own) into internal units. On
    // failure the error text ("ALERT_STRING_" 633 not a length, 961 below the minimum, 962 above
    // the maximum, the typed text as ^0) goes to `error` when asked for; it is empty when the GUI
    // description has no such text.
    bool GetObjectValue(const std::string& text, double* value, std::string* error) const;
    // The number as plain text and the unit letters in bold: the shown text, and for each of its
    // bytes whether it is drawn bold.
    struct StyledText {
        std::string text;
        std::vector<bool> bold;
    };
    StyledText AttributedStringForObjectValue(double value) const;

protected:
    std::string ExtraCharacters() const override { return " ptcmiun"; }

private:
    DialogModelBase* m_model = nullptr;
};

class ValueTransformer {
public:
    virtual ~ValueTransformer() = default;
    virtual bool AllowsReverseTransformation() const { return true; }
    virtual ControlValue TransformedValue(const ControlValue& value) const = 0;
    virtual ControlValue ReverseTransformedValue(const ControlValue& value) const = 0;
};

// A text path <-> a location with percent escapes (UTF-8).
class PathToURLValueTransformer : public ValueTransformer {
public:
    ControlValue TransformedValue(const ControlValue& value) const override;
    ControlValue ReverseTransformedValue(const ControlValue& value) const override;
};

// A number <-> a set holding that one index.
class IndexToIndexSetTransformer : public ValueTransformer {
public:
    ControlValue TransformedValue(const ControlValue& value) const override;
    ControlValue ReverseTransformedValue(const ControlValue& value) const override;
};

// The transformer registered under a name ("PathToURLValueTransformer",
// "IndexToIndexSetTransformer"), or null. Both are registered on first use.
const ValueTransformer* ValueTransformerForName(const std::string& name);

// Percent escapes for every byte outside the unreserved characters and "/".
std::string AddPercentEscapes(const std::string& text);
