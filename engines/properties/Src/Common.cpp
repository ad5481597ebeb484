/*
 * Supplies stateless helpers for the engine: conversion between text and numbers, reading of
 * fixed-width character fields, bit and set queries, and geometry on points. The conversions
 * report trouble through an error value of -1 and still set the result, so callers have to look at
 * both. The field readers and number parsers share Trim, which drops blanks inside the text too.
 * Angles come back in degrees, and degenerate geometry gives a plain number instead of an error.
 */
#include "Common.h"

#include "Wm01.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

namespace Common {

namespace {

constexpr size_t kTextCapacity = 255;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits of a signed integer text with blanks removed; digits keep accumulating past a bad
// character. A value beyond limit is an error too and stays at limit.
template <class T>
void ReadInteger(std::string const& text, T& value, int16_t& error)
{
    std::string const t = Trim(text);
    // An empty text stays at 0 with no error.
    error = 0;
    int64_t v = 0;
    // Summing in 64 bits with v held at the limit leaves room for the next times ten plus digit.
    // For a 16-bit target "40000" ends as 32767 with error -1.
    int64_t constexpr limit = std::numeric_limits<T>::max();
    size_t start = 0;
    int sign = 1;
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
        sign = t[0] == '-' ? -1 : 1;
        start = 1;
    }
    for (size_t i = start; i < t.size(); ++i) {
        if (!IsDigit(t[i])) {
            error = -1;
            continue;
        }
        v = v * 10 + (t[i] - '0');
        if (v > limit) {
            v = limit;
            error = -1;
        }
    }
    // The sign is applied to a clean read only: "-12a3" leaves 123 with error -1.
    if (error == 0)
        v *= sign;
    value = static_cast<T>(v);
}

// Zero bytes are skipped wherever they stand and do not end the field, so characters behind one
// are still read.
template <size_t N>
std::string Collected(std::array<char, N> const& field)
{
    std::string s;
    for (char c : field)
        if (c != '\0')
            s += c;
    return s;
}

// An integer field: 0 when it holds nothing but zero bytes, else what the conversion leaves,
// whatever its error flag.
template <class T, size_t N>
T IntegerField(std::array<char, N> const& field)
{
    std::string const s = Collected(field);
    T v = 0;
    int16_t e = 0;
    if (!s.empty())
        ReadInteger(s, v, e);
    return v;
}

// The format must hold two stars, which take width and decimals. The longest double has 309 digits
// before the point, so even with 100 decimals the text fits the buffer before it is cut to 255.
std::string Formatted(char const* format, int width, int decimals, double value)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, width, decimals, value);
    return Wm01::Capped(buffer, kTextCapacity);
}

double Length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3 Cross(Vec3 u, Vec3 v) { return {u.y * v.z - v.y * u.z, u.z * v.x - v.z * u.x, u.x * v.y - u.y * v.x}; }

Vec3 Minus(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

double Degrees(double radians) { return radians * 180.0 / kPi; }

}  // namespace

void Strtoint(std::string const& text, int16_t& value, int16_t& error) { ReadInteger(text, value, error); }

void Strtolongint(std::string const& text, int32_t& value, int16_t& error) { ReadInteger(text, value, error); }

// Reads sign, digits and a fraction after a point or a comma; exponents are not understood. "1e5"
// stops at the letter with value 1 and error -1, and an empty text gives 0 without error.
void Strtofloat(std::string const& text, double& value, int16_t& error)
{
    std::string const t = Trim(text);
    error = 0;
    double p = 0.0;
    size_t i = 0;
    int sign = 1;
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
        sign = t[0] == '-' ? -1 : 1;
        i = 1;
    }
    // A text that holds only a sign has no number in it.
    if (i == 1 && t.size() == 1)
        error = -1;
    for (; i < t.size() && error == 0; ++i) {
        char const c = t[i];
        if (IsDigit(c)) {
            p = p * 10 + (c - '0');
        } else if (c == '.' || c == ',') {
            double f = 0.0;
            int k = 0;
            // Reads the fraction as an integer and scales it by its digit count: "3,25" gives f =
            // 25 and k = 2, so 3 + 25 / 100. A bad character drops the whole fraction and leaves
            // 3.
            for (size_t j = i + 1; j < t.size(); ++j) {
                if (!IsDigit(t[j])) {
                    error = -1;
                    break;
                }
                f = f * 10 + (t[j] - '0');
                ++k;
            }
            if (error == 0)
                p += f / std::pow(10.0, k);
            break;
        } else {
            error = -1;
        }
    }
    value = p * sign;
}

std::string Realtostr(bool exponent, double value)
{
    double const a = std::fabs(value);
    // Zero takes the exponent form too. The blank in the format keeps a column for the sign: "
    // 1.234560e-04" has thirteen characters, and a three-digit exponent costs one decimal.
    if (exponent || a <= 0.000999) {
        // Thirteen characters: the fraction gives way to a longer exponent.
        for (int decimals = 6; decimals >= 0; --decimals) {
            std::string s = Formatted("% *.*e", 0, decimals, value);
            if (s.size() <= 13 || decimals == 0)
                return s;
        }
    }
    // Larger numbers get fewer decimals: 12345.67 gives one, 150.25 two, 0.5 three, 0.05 four and
    // 0.005 five. The limits lie just under the powers of ten, so a value that rounds up to one is
    // treated like it.
    int decimals = 5;
    if (a > 9999.99999)
        decimals = 1;
    else if (a > 99.99999)
        decimals = 2;
    else if (a > 0.099999)
        decimals = 3;
    else if (a > 0.009999)
        decimals = 4;
    return Formatted("%*.*f", 0, decimals, value);
}

// Pads on the left with blanks; a number wider than width is not cut.
std::string Owninttostr(int16_t value, int16_t width)
{
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < width)
        s.insert(0, static_cast<size_t>(width) - s.size(), ' ');
    return Wm01::Capped(s, kTextCapacity);
}

std::string _floattostrf(double value, int16_t width, int16_t decimals)
{
    // The clamps keep the text within the buffer in Formatted and turn negative arguments into 0.
    return Formatted("%*.*f", std::clamp<int>(width, 0, 255), std::clamp<int>(decimals, 0, 100), value);
}

int16_t Onebyteintegerfromchararray(std::array<char, 2> field) { return IntegerField<int16_t>(field); }

int16_t Twobyteintegerfromchararray(std::array<char, 6> field) { return IntegerField<int16_t>(field); }

int32_t Fourbyteintegerfromchararray(std::array<char, 10> field) { return IntegerField<int32_t>(field); }

std::string Fourbyterealfromchararraytostring(std::array<char, 10> field) { return Collected(field); }

// Unlike the integer fields, a faulty real gives 0 and not the part read so far.
float Fourbyterealfromchararraytonumber(std::array<char, 10> field)
{
    double v = 0.0;
    int16_t e = 0;
    Strtofloat(Collected(field), v, e);
    return e == 0 ? static_cast<float>(v) : 0.0f;
}

std::string Extensionchararraytostring(std::array<char, 4> field) { return Collected(field); }

// Removes blanks inside the text as well as at the ends, so "1 2" becomes "12". Tabs and line ends
// stay.
std::string Trim(std::string const& text)
{
    std::string s;
    for (char c : text)
        if (c != ' ')
            s += c;
    return Wm01::Capped(s, kTextCapacity);
}

std::string Lowercase(std::string const& text)
{
    std::string s = Wm01::Capped(text, kTextCapacity);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string Uppercase(std::string const& text)
{
    std::string s = Wm01::Capped(text, kTextCapacity);
    for (char& c : s)
        c = Myupcase(c);
    return s;
}

char Myupcase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Gives 0 for null and also when no zero byte is found up to index 40000, so 0 does not prove an
// empty string.
int32_t Strlen(char const* buffer)
{
    if (!buffer)
        return 0;
    for (int32_t i = 0; i <= 40000; ++i)
        if (buffer[i] == '\0')
            return i;
    return 0;
}

int16_t Finc(int16_t& counter) { return ++counter; }

// Bits 0 to 14 can be changed; any other number is ignored, which leaves the sign bit of the word
// alone.
void Set_bit_of_byte_to_1(int16_t& word, int bit)
{
    if (bit >= 0 && bit <= 14)
        word = static_cast<int16_t>(word | (1 << bit));
}

void Set_bit_of_byte_to_0(int16_t& word, int bit)
{
    if (bit >= 0 && bit <= 14)
        word = static_cast<int16_t>(word & ~(1 << bit));
}

// True when the bit is 0. For the word 5, binary 101, bit 1 gives true and bit 0 gives false; a
// bit outside 0 to 14 counts as 0.
bool Bit_of_byte(int16_t word, int bit) { return bit < 0 || bit > 14 || (word & (1 << bit)) == 0; }

// Returns the next member above after, or 0 when there is none. Start with 0 and pass the result
// back in to visit the members in ascending order. The int counter cannot wrap when upto is 255.
uint8_t Nxm(PropertyEngine::EngineSet const& set, uint8_t after, uint8_t upto)
{
    for (int m = after + 1; m <= upto; ++m)
        if (set.Has(m))
            return static_cast<uint8_t>(m);
    return 0;
}

int16_t Size_of_set(PropertyEngine::EngineSet const& set, uint8_t upto)
{
    int16_t n = 0;
    for (int m = 1; m <= upto; ++m)
        if (set.Has(m))
            ++n;
    return n;
}

double Distancebetweenpoints(Vec3 p1, Vec3 p2) { return Length(Minus(p1, p2)); }

// Rounding can push a cosine slightly past 1 or -1, hence the first two tests; zero is handled
// apart because of the division. For 0.5 the arctangent of 0.866 / 0.5 gives 60, and for -0.5 the
// result is 180 - 60 = 120.
double Arccos(double x)
{
    if (x > 1)
        return 0;
    if (x < -1)
        return 180;
    if (x == 0)
        return 90;
    double const t = Degrees(std::atan(std::sqrt(1 - x * x) / std::fabs(x)));
    return x > 0 ? t : 180 - t;
}

// The angle at p1, the first argument, between the directions to p2 and p3. When points nearly
// coincide the small product of lengths is returned to avoid the division, so that result is not
// an angle.
double Anglebetweenpoints(Vec3 p1, Vec3 p2, Vec3 p3)
{
    Vec3 const u = Minus(p2, p1);
    Vec3 const v = Minus(p3, p1);
    double const d = Length(u) * Length(v);
    if (std::fabs(d) <= 0.001)
        return d;
    return Arccos(Dot(u, v) / d);
}

// Signed torsion around the line p2-p3, from -180 to 180. The normal of the second plane is split
// into a part x along the first normal and a part y at right angles to it. If p1, p2 and p3 lie on
// a line there is no first plane and the result is 0.
double Tangle(Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4)
{
    Vec3 const d1 = Minus(p2, p1);
    Vec3 const d2 = Minus(p3, p2);
    Vec3 const d3 = Minus(p4, p3);
    Vec3 const c1 = Cross(d1, d2);
    double const lc1 = Length(c1);
    if (lc1 < 0.00001)
        return 0;
    Vec3 const m = Cross(d2, c1);
    double const lm = Length(m);
    if (lm < 0.000001)
        return 0;
    Vec3 const c2 = Cross(d2, d3);
    double const x = Dot(c1, c2) / lc1;
    double const y = Dot(m, c2) / lm;
    // Without this a tiny negative y would turn a flat 180 into -180.
    if (std::fabs(y) < 0.000001) {
        if (x < -0.99)
            return 180;
        if (x > 0.99)
            return 0;
    }
    if (x > 0)
        return Degrees(std::atan(y / x));
    // The arctangent covers -90 to 90, so the left half is shifted: x = -1, y = 1 gives -45 + 180
    // = 135, and y = -1 gives 45 - 180 = -135.
    if (x < 0)
        return Degrees(std::atan(y / x)) + (y >= 0 ? 180 : -180);
    return y > 0 ? 90 : (y < 0 ? -90 : 0);
}

// Moves negative torsions into 0 to 360: -60 becomes 300.
double Torsion_angle_input_through_coordinates(Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4)
{
    double const t = Tangle(p1, p2, p3, p4);
    return t < 0 ? t + 360 : t;
}

Vec3 Calculation_of_plane_that_is_getting_along_the_origin(Vec3 a, Vec3 b) { return Cross(a, b); }

Vec3 Computation_of_perpendicular_to_plain(Vec3, Vec3 a, Vec3 b)
{
    double constexpr small = 0.0000001;
    Vec3 const n = Cross(a, b);
    if (std::fabs(n.x) >= small || std::fabs(n.y) >= small || std::fabs(n.z) >= small)
        return n;
    // Here a and b are parallel or one is zero, so a vector at right angles to a is chosen: an
    // axis along which a has no extent, or one built to give dot product 0. For a = (2, 3, 5) that
    // is (-4, 1, 1), as -8 + 3 + 5 = 0.
    if (std::fabs(a.x) < small)
        return {1, 0, 0};
    if (std::fabs(a.y) < small)
        return {0, 1, 0};
    if (std::fabs(a.z) < small)
        return {0, 0, 1};
    return {-(a.y + a.z) / a.x, 1, 1};
}

// Turns p by angle degrees around the line from a to b: shift a to the origin, apply the matrix,
// shift back. With the axis along z and 90 degrees, a point at a + (1, 0, 0) goes to a + (0, 1,
// 0).
Vec3 Rotation_of_point_around_vector(Vec3 p, Vec3 a, Vec3 b, double angle)
{
    Vec3 u = Minus(b, a);
    double const l = Length(u);
    u = l == 0 ? Vec3{} : Vec3{u.x / l, u.y / l, u.z / l};
    double const t = angle * kPi / 180;
    double const c = std::cos(t), s = std::sin(t);
    Vec3 const d = Minus(p, a);
    double const r11 = u.x * u.x + (1 - u.x * u.x) * c;
    double const r12 = u.x * u.y * (1 - c) - u.z * s;
    double const r13 = u.x * u.z * (1 - c) + u.y * s;
    double const r21 = u.x * u.y * (1 - c) + u.z * s;
    double const r22 = u.y * u.y + (1 - u.y * u.y) * c;
    double const r23 = u.y * u.z * (1 - c) - u.x * s;
    double const r31 = u.x * u.z * (1 - c) - u.y * s;
    double const r32 = u.y * u.z * (1 - c) + u.x * s;
    double const r33 = u.z * u.z + (1 - u.z * u.z) * c;
    return {a.x + r11 * d.x + r12 * d.y + r13 * d.z, a.y + r21 * d.x + r22 * d.y + r23 * d.z,
            a.z + r31 * d.x + r32 * d.y + r33 * d.z};
}

// Rotation about the axis (ux, uy, 0), which must have length 1; c and s are the cosine and sine
// of one angle. Read row by row it is the transpose of the matrix in
// Rotation_of_point_around_vector, so the two must not be mixed without swapping rows and columns.
void Rotationmatrixcalculation_xy(std::array<double, 9>& m, double ux, double uy, double c, double s)
{
    m[0] = c + ux * ux * (1 - c);
    m[1] = m[3] = (1 - c) * ux * uy;
    m[2] = -uy * s;
    m[4] = c + (1 - c) * uy * uy;
    m[5] = ux * s;
    m[6] = uy * s;
    m[7] = -ux * s;
    m[8] = c;
}

// Holds the upper left two-by-two block of a rotation about z and, in m[4], the z entry, which is
// 1 when a is 1 or -1. The signs of s follow the same layout as the function above.
void Rotationmatrixcalculation_z(std::array<double, 5>& m, double a, double c, double s)
{
    m[0] = c;
    m[1] = a * s;
    m[2] = -a * s;
    m[3] = c;
    m[4] = c + a * a * (1 - c);
}

// Two square roots make this 1.35 to the power x / 4: 0 gives 1 and 4 gives 1.35.
double Recalculatezcoordinate(double x) { return std::sqrt(std::sqrt(std::exp(x * std::log(1.35)))); }

// The error code overload keeps a missing file from throwing; it yields 0, the same as an empty
// file. Sizes above the 32-bit limit are returned as 2147483647.
int32_t Getfilesize(std::string const& path)
{
    std::error_code ec;
    auto const size = std::filesystem::file_size(path, ec);
    if (ec)
        return 0;
    return static_cast<int32_t>(std::min<uintmax_t>(size, std::numeric_limits<int32_t>::max()));
}

void Removefiles() { }

void init() { }

}  // namespace Common
