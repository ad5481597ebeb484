#pragma once

// Small routines shared by the whole engine: conversions with error flags, readers of the
// measured-value database's character fields, text, bits and sets, 3D geometry, file size.
// Angles are in degrees; error flags are 0 (all read) or -1 (a character was not acceptable).

#include "EngineSet.h"

#include <array>
#include <cstdint>
#include <string>

namespace Common {

inline constexpr double kPi = 3.141592653;  // the engine's value in every angle conversion

// Conversions. Blanks anywhere in the text are ignored.
void Strtoint(std::string const& text, int16_t& value, int16_t& error);
void Strtolongint(std::string const& text, int32_t& value, int16_t& error);
void Strtofloat(std::string const& text, double& value, int16_t& error);
std::string Realtostr(bool exponent, double value);
std::string Owninttostr(int16_t value, int16_t width);
std::string _floattostrf(double value, int16_t width, int16_t decimals);

// Database fields: zero bytes are skipped.
int16_t Onebyteintegerfromchararray(std::array<char, 2> field);
int16_t Twobyteintegerfromchararray(std::array<char, 6> field);
int32_t Fourbyteintegerfromchararray(std::array<char, 10> field);
std::string Fourbyterealfromchararraytostring(std::array<char, 10> field);
float Fourbyterealfromchararraytonumber(std::array<char, 10> field);
std::string Extensionchararraytostring(std::array<char, 4> field);

// Text.
std::string Trim(std::string const& text);
std::string Lowercase(std::string const& text);
std::string Uppercase(std::string const& text);
char Myupcase(char c);
// Index of the first zero byte of a buffer of 40001 positions, 0 when there is none.
int32_t Strlen(char const* buffer);
int16_t Finc(int16_t& counter);

// Bits (0 to 14 of a 16-bit word) and sets.
void Set_bit_of_byte_to_1(int16_t& word, int bit);
void Set_bit_of_byte_to_0(int16_t& word, int bit);
bool Bit_of_byte(int16_t word, int bit);  // true when the bit is clear
uint8_t Nxm(PropertyEngine::EngineSet const& set, uint8_t after, uint8_t upto);
int16_t Size_of_set(PropertyEngine::EngineSet const& set, uint8_t upto);

// Geometry.
struct Vec3 {
    double x = 0.0, y = 0.0, z = 0.0;
    friend bool operator==(Vec3 const&, Vec3 const&) = default;
};

double Distancebetweenpoints(Vec3 p1, Vec3 p2);
double Arccos(double x);
// The angle at p1 between the directions to p2 and p3, 0 to 180.
double Anglebetweenpoints(Vec3 p1, Vec3 p2, Vec3 p3);
// Torsion p1-p2-p3-p4, -180 to 180, signed by the right-hand rule about p2 -> p3.
double Tangle(Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4);
double Torsion_angle_input_through_coordinates(Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4);  // 0 to 360
Vec3 Calculation_of_plane_that_is_getting_along_the_origin(Vec3 a, Vec3 b);  // a x b
// a x b, or a fixed vector perpendicular to a when a and b are parallel; never zero.
Vec3 Computation_of_perpendicular_to_plain(Vec3 unused, Vec3 a, Vec3 b);
// p turned right-handed by angle about the axis from a to b.
Vec3 Rotation_of_point_around_vector(Vec3 p, Vec3 a, Vec3 b, double angle);
void Rotationmatrixcalculation_xy(std::array<double, 9>& m, double ux, double uy, double c, double s);
void Rotationmatrixcalculation_z(std::array<double, 5>& m, double a, double c, double s);
double Recalculatezcoordinate(double x);  // depth factor of perspective drawing

// Files. A missing or unreadable file counts as empty.
int32_t Getfilesize(std::string const& path);
void Removefiles();

void init();

}  // namespace Common
