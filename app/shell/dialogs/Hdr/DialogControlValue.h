#pragma once
// The values that a dialog's controls show and hand back, as the controls see them: a number
// (with its integer, real and truth readings), a text, a colour, a set of indexes (a tab or a
// table selection), a location or a colour swatch picture. The controller converts them to and
// from the model's variants.

#include "ZVColor.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

struct ControlNumber {
    double value = 0;
    bool integral = true;

    static ControlNumber Integer(long long n) { return {static_cast<double>(n), true}; }
    static ControlNumber Real(double x) { return {x, false}; }
    static ControlNumber Bool(bool on) { return {on ? 1.0 : 0.0, true}; }
    // Truncated toward zero, as a control reads its integer value.
    int IntValue() const;
    double DoubleValue() const { return value; }
    bool BoolValue() const { return IntValue() != 0; }
    // Integers in plain decimal, reals with up to 17 significant digits.
    std::string StringValue() const;
    friend bool operator==(const ControlNumber&, const ControlNumber&) = default;
};

struct ControlIndexSet {
    std::vector<std::size_t> indexes;  // ascending, distinct
    friend bool operator==(const ControlIndexSet&, const ControlIndexSet&) = default;
};

struct ControlURL {
    std::string escaped;  // the address, percent-escaped
    // The address with its escapes decoded (a "file://" prefix dropped).
    std::string Path() const;
    friend bool operator==(const ControlURL&, const ControlURL&) = default;
};

// A colour shown as a square swatch picture of `size` points.
struct ControlSwatch {
    ZVColor color;
    int size = 24;
    friend bool operator==(const ControlSwatch& a, const ControlSwatch& b)
    {
        return a.color == b.color && a.size == b.size;
    }
};

using ControlValue =
    std::variant<std::monostate, ControlNumber, std::string, ZVColor, ControlIndexSet, ControlURL, ControlSwatch>;

inline bool IsNil(const ControlValue& value) { return std::holds_alternative<std::monostate>(value); }
