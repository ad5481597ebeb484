/*
 * Pins down the exact results of the shared helpers for text conversion, fixed-width database
 * fields, strings, bits and sets, geometry and file size. The cases favour unusual input, because
 * many helpers answer it with a partial or substitute value instead of stopping. Callers depend on
 * those values as well as on the error numbers, so a change in either shows up here. The tests
 * share no state and can run in any order.
 */
#include "Common.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace Common {
namespace {

TEST(EngineConversions, IntegerTexts)
{
    struct Case {
        char const* text;
        int16_t value;
        int16_t error;
    };
    // Blanks are dropped, even between digits. A foreign character is skipped and sets the error
    // to -1 while the remaining digits still count, so "12a3" gives 123; "-7x" also loses its
    // sign. A number too large for 16 bits is held at 32767 with the same error.
    for (Case c : {Case{" 1 2 ", 12, 0}, Case{"12a3", 123, -1}, Case{"-7", -7, 0}, Case{"-7x", 7, -1},
                   Case{"+42", 42, 0}, Case{"5X", 5, -1}, Case{"99999", 32767, -1}}) {
        int16_t value = 0, error = 0;
        Strtoint(c.text, value, error);
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    int32_t big = 0;
    int16_t error = 0;
    Strtolongint("-2147483647", big, error);
    EXPECT_EQ(big, -2147483647);
    EXPECT_EQ(error, 0);
}

TEST(EngineConversions, RealTexts)
{
    struct Case {
        char const* text;
        double value;
        int16_t error;
    };
    // Comma and point both serve as decimal sign. Bad text still yields a number: "1e5" stops at
    // 1, and "-3.2.1" keeps just its whole part, -3.
    for (Case c : {Case{"3.14159", 3.14159, 0}, Case{"1,5", 1.5, 0}, Case{"-0,25", -0.25, 0}, Case{"12.", 12, 0},
                   Case{".5", 0.5, 0}, Case{"2.0000000001", 2.0000000001, 0}, Case{"1e5", 1, -1},
                   Case{"-3.2.1", -3, -1}, Case{"-", 0, -1}}) {
        // Neither start value is an expected result, so the function must write both outputs,
        // including error 0 on success.
        double value = 99;
        int16_t error = 7;
        Strtofloat(c.text, value, error);
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(EngineConversions, NumbersToText)
{
    // Decimals shrink as the number grows: four for 0.05, three for 2.5, two for 150 and one for
    // 12345.678. Very small values, zero and a true first argument use the exponent form, 13
    // characters wide; a positive number has a leading blank there, which the three-digit exponent
    // of 1e100 uses up.
    EXPECT_EQ(Realtostr(false, 12345.678), "12345.7");
    EXPECT_EQ(Realtostr(false, 0.05), "0.0500");
    EXPECT_EQ(Realtostr(false, 150), "150.00");
    EXPECT_EQ(Realtostr(false, -2.5), "-2.500");
    EXPECT_EQ(Realtostr(false, 0.0005), " 5.000000e-04");
    EXPECT_EQ(Realtostr(true, -12.5), "-1.250000e+01");
    EXPECT_EQ(Realtostr(false, 0), " 0.000000e+00");
    EXPECT_EQ(Realtostr(true, 1e100).size(), 13u);
    // The second argument is a minimum width: 42 is padded to five characters, while -42 is not
    // cut to one.
    EXPECT_EQ(Owninttostr(42, 5), "   42");
    EXPECT_EQ(Owninttostr(-42, 1), "-42");
    EXPECT_EQ(_floattostrf(3.14159, 7, 2), "   3.14");
}

TEST(EngineConversions, DatabaseFields)
{
    // The fields have a fixed width and no terminator. Zero bytes and blanks are skipped wherever
    // they stand, and an empty field reads as 0. Malformed reals differ from Strtofloat: "1e5"
    // gives 0 here, not 1.
    EXPECT_EQ(Twobyteintegerfromchararray({0, 0, 0, 0, 0, 0}), 0);
    EXPECT_EQ(Twobyteintegerfromchararray({' ', ' ', '-', '1', '2', 0}), -12);
    EXPECT_EQ(Onebyteintegerfromchararray({0, '7'}), 7);
    EXPECT_EQ(Fourbyteintegerfromchararray({'1', 0, '2', '3', '4', '5', '6', '7', '8', '9'}), 123456789);
    EXPECT_EQ(Fourbyterealfromchararraytostring({'1', '.', '5', 0, 0, 0, 0, 0, 0, 0}), "1.5");
    EXPECT_FLOAT_EQ(Fourbyterealfromchararraytonumber({'-', '1', ',', '2', '5', 0, 0, 0, 0, 0}), -1.25f);
    EXPECT_EQ(Fourbyterealfromchararraytonumber({'1', 'e', '5', 0, 0, 0, 0, 0, 0, 0}), 0.0f);
    EXPECT_EQ(Extensionchararraytostring({'.', 'd', 0, 'b'}), ".db");
}

TEST(EngineText, CaseBlanksAndBuffers)
{
    // Inner blanks are removed too, not just those at the ends.
    EXPECT_EQ(Trim("  a  b "), "ab");
    EXPECT_EQ(Uppercase("cAr-1"), "CAR-1");
    EXPECT_EQ(Lowercase("NaR-1"), "nar-1");
    EXPECT_EQ(Myupcase('q'), 'Q');
    EXPECT_EQ(Myupcase('{'), '{');
    EXPECT_EQ(Uppercase(std::string(300, 'a')).size(), 255u);

    // The search for the zero byte is bounded. When it finds none it returns 0, which a caller
    // cannot tell from an empty string.
    std::vector<char> buffer(40001, 'x');
    EXPECT_EQ(Strlen(buffer.data()), 0) << "no zero byte";
    buffer[0] = 0;
    EXPECT_EQ(Strlen(buffer.data()), 0);
    buffer[0] = 'x';
    buffer[17] = 0;
    EXPECT_EQ(Strlen(buffer.data()), 17);

    int16_t counter = 4;
    EXPECT_EQ(Finc(counter), 5);
    EXPECT_EQ(counter, 5);
}

TEST(EngineBitsAndSets, BitsOfAWordAndWalkingASet)
{
    // The reading function counts bits from 1, the setters below from 0. Position 1 of 5 is its
    // lowest bit, whereas setting bit 3 adds 8 and setting bit 14 adds 0x4000.
    EXPECT_TRUE(Bit_of_byte(5, 1));
    EXPECT_FALSE(Bit_of_byte(5, 0));
    int16_t word = 0;
    Set_bit_of_byte_to_1(word, 14);
    Set_bit_of_byte_to_1(word, 3);
    EXPECT_EQ(word, 0x4008);
    Set_bit_of_byte_to_0(word, 14);
    Set_bit_of_byte_to_0(word, 2);
    EXPECT_EQ(word, 8);

    PropertyEngine::EngineSet s;
    s.Include(3);
    s.Include(7);
    s.Include(255);
    // Nxm returns the next member above the second argument, up to and including the third, and 0
    // if there is none. Size_of_set counts up to an inclusive limit, so 3 and 7 count for limit 7.
    EXPECT_EQ(Nxm(s, 0, 10), 3);
    EXPECT_EQ(Nxm(s, 3, 10), 7);
    EXPECT_EQ(Nxm(s, 7, 10), 0);
    EXPECT_EQ(Nxm(s, 7, 255), 255);
    EXPECT_EQ(Size_of_set(s, 7), 2);
    EXPECT_EQ(Size_of_set(s, 0), 0);
}

void ExpectNear(Vec3 a, Vec3 b, double tolerance = 1e-6)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(EngineGeometry, AnglesAndTorsions)
{
    // Results are in degrees, and arguments outside -1 to 1 are clamped, so rounding errors in a
    // cosine do no harm.
    EXPECT_EQ(Arccos(1.5), 0);
    EXPECT_EQ(Arccos(-1.5), 180);
    EXPECT_EQ(Arccos(0), 90);
    EXPECT_NEAR(Arccos(0.5), 60, 1e-6);
    EXPECT_NEAR(Arccos(-0.5), 120, 1e-6);

    Vec3 const o{0, 0, 0};
    EXPECT_NEAR(Anglebetweenpoints(o, {1, 0, 0}, {0, 2, 0}), 90, 1e-9);
    EXPECT_NEAR(Anglebetweenpoints({1, 1, 0}, {2, 1, 0}, {0, 1, 0}), 180, 1e-9);
    EXPECT_NEAR(Anglebetweenpoints({1, 0, 0}, {2, 0, 0}, {1, 3, 0}), 90, 1e-9) << "the angle is at the first point";
    EXPECT_NEAR(Anglebetweenpoints(o, o, {1, 0, 0}), 0, 1e-12);
    EXPECT_NEAR(Distancebetweenpoints({1, 2, 3}, {4, 6, 3}), 5, 1e-12);

    // P4 turned right-handed by t about P2 -> P3 (the z axis) from P1's direction.
    auto torsion = [](double t) {
        double const r = t * kPi / 180;
        return Tangle({1, 0, 0}, {0, 0, 0}, {0, 0, 1}, {std::cos(r), std::sin(r), 1});
    };
    EXPECT_NEAR(torsion(60), 60, 1e-6);
    EXPECT_NEAR(torsion(-60), -60, 1e-6);
    EXPECT_EQ(torsion(180), 180);
    EXPECT_EQ(torsion(0), 0);
    double const r = -60 * kPi / 180;
    // This is the same geometry as torsion(-60), but the result is given in the range from 0
    // upwards: 360 - 60 = 300.
    EXPECT_NEAR(Torsion_angle_input_through_coordinates({1, 0, 0}, o, {0, 0, 1}, {std::cos(r), std::sin(r), 1}), 300,
                1e-6);
    EXPECT_EQ(Tangle({1, 0, 0}, o, {2, 0, 0}, {0, 1, 0}), 0) << "collinear first bond";
}

TEST(EngineGeometry, NormalsAndRotations)
{
    ExpectNear(Calculation_of_plane_that_is_getting_along_the_origin({1, 0, 0}, {0, 1, 0}), {0, 0, 1});
    // The result is the plain cross product of the last two arguments, not scaled to length 1, and
    // the first point has no influence. When the two are parallel the product vanishes and a
    // perpendicular is chosen instead: for (1, 2, 3) it is (-5, 1, 1), since -5 + 2 + 3 = 0.
    ExpectNear(Computation_of_perpendicular_to_plain({9, 9, 9}, {2, 0, 0}, {0, 0, 3}), {0, -6, 0});
    ExpectNear(Computation_of_perpendicular_to_plain({}, {0, 1, 1}, {0, 2, 2}), {1, 0, 0});
    ExpectNear(Computation_of_perpendicular_to_plain({}, {1, 0, 1}, {2, 0, 2}), {0, 1, 0});
    ExpectNear(Computation_of_perpendicular_to_plain({}, {1, 1, 0}, {0, 0, 0}), {0, 0, 1});
    ExpectNear(Computation_of_perpendicular_to_plain({}, {1, 2, 3}, {2, 4, 6}), {-5, 1, 1});

    // A quarter turn about the z axis through (1, 1, 0) takes (2, 1, 5) to (1, 2, 5).
    ExpectNear(Rotation_of_point_around_vector({2, 1, 5}, {1, 1, 0}, {1, 1, 3}, 90), {1, 2, 5});
    // Swapping the two axis points reverses the direction of the turn.
    ExpectNear(Rotation_of_point_around_vector({2, 1, 5}, {1, 1, 3}, {1, 1, 0}, 90), {1, 0, 5});
    // Coinciding axis points scale the offset by the cosine.
    ExpectNear(Rotation_of_point_around_vector({3, 1, 1}, {1, 1, 1}, {1, 1, 1}, 60), {2, 1, 1});

    // 0.5 and 0.75 cannot be the cosine and sine of one angle, as their squares add up to 0.8125;
    // the check covers where the values are placed and with which sign.
    std::array<double, 9> m{};
    Rotationmatrixcalculation_xy(m, 1, 0, 0.5, 0.75);
    EXPECT_EQ(m, (std::array<double, 9>{1, 0, 0, 0, 0.5, 0.75, 0, -0.75, 0.5}));
    std::array<double, 5> z{};
    Rotationmatrixcalculation_z(z, 2, 0.5, 0.25);
    EXPECT_EQ(z, (std::array<double, 5>{0.5, 0.5, -0.5, 0.5, 2.5}));

    EXPECT_NEAR(Recalculatezcoordinate(4), 1.35, 1e-12);
    EXPECT_NEAR(Recalculatezcoordinate(0), 1, 1e-12);
}

TEST(EngineFiles, FileSize)
{
    auto const dir = std::filesystem::temp_directory_path();
    auto const path = dir / "tolvarine_engine_file_size.bin";
    {
        std::ofstream out(path, std::ios::binary);
    }
    // An empty file and a missing one both give 0. The inner blocks close the stream so that its
    // bytes are on disk before the size is taken.
    EXPECT_EQ(Getfilesize(path.string()), 0);
    {
        std::ofstream out(path, std::ios::binary);
        out << "12345";
    }
    EXPECT_EQ(Getfilesize(path.string()), 5);
    std::filesystem::remove(path);
    EXPECT_EQ(Getfilesize(path.string()), 0);
}

}  // namespace
}  // namespace Common
