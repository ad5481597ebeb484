// Coordinate scaling and cumulene labelling of the text readers, over a plain record type.
#include "ffUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

struct Atom {
    double x = 0, y = 0, z = 0;
    std::string symbol = "C";
    int isotope = 0, charge = 0, radical = 0;
    std::string label;
};

struct Bond {
    long atom1, atom2;
    int type;
};

Atom At(double x, double y, double z = 0)
{
    Atom atom;
    atom.x = x;
    atom.y = y;
    atom.z = z;
    return atom;
}

std::vector<std::string> Labels(const std::vector<Atom>& atoms)
{
    std::vector<std::string> labels;
    for (const Atom& atom : atoms)
        labels.push_back(atom.label);
    return labels;
}

}  // namespace

TEST(RangeFinder, ScalesPlacesAndMirrors)
{
    const std::vector<Atom> row = {At(0, 5), At(10, 6), At(20, 7)};
    const RangeFinder<Atom> plain(row, 19.7, 1, 1, 1, true);
    EXPECT_DOUBLE_EQ(19.7, plain.Scale());
    EXPECT_EQ(12910592, plain.Transform(10, 5).x);
    EXPECT_EQ(0, plain.Transform(0, 5).y);

    // Mirrored y: the largest y lands on 0, one unit less on +65536 x scale.
    const RangeFinder<Atom> mirrored(row, 19.7, 1, -1, -1, true);
    EXPECT_EQ(0, mirrored.Transform(0, 7).y);
    EXPECT_EQ(static_cast<int>(65536 * 19.7), mirrored.Transform(0, 6).y);

    // Without the range only scale and sign apply.
    const RangeFinder<Atom> bare(row, 2, 1, -1, 1, false);
    EXPECT_EQ(0, bare.MaxX());
    const ZVXPoint3D p = bare.Transform3D(1.5, 1, -2);
    EXPECT_EQ(3 * 65536, p.x);
    EXPECT_EQ(-2 * 65536, p.y);
    EXPECT_EQ(-4 * 65536, p.z);

    const RangeFinder<Atom> empty(std::vector<Atom>{}, 3, 1, 1, 1, true);
    EXPECT_EQ(3 * 65536, empty.Transform(1, 0).x);
}

TEST(RangeFinder, KeepsWideDrawingsWithin30000Points)
{
    const std::vector<Atom> wide = {At(0, 0), At(2000, 10)};
    const RangeFinder<Atom> finder(wide, 19.7, 1, 1, 1, true);
    EXPECT_DOUBLE_EQ(15, finder.Scale());
    EXPECT_EQ(30000 * 65536, finder.Transform(2000, 0).x);
}

TEST(RangeFinder, SaturatesAndIgnoresNonFiniteInput)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Atom> odd = {At(nan, 1), At(inf, 2), At(1, -inf)};
    const RangeFinder<Atom> finder(odd, 1, 1, 1, 1, true);
    EXPECT_EQ(0, finder.MinX());
    EXPECT_EQ(1, finder.MaxX());
    EXPECT_EQ(0, finder.Transform(nan, 0).x);

    const RangeFinder<Atom> huge(std::vector<Atom>{}, 1e6, 1, 1, 1, false);
    EXPECT_EQ(INT32_MAX, huge.Transform(1e6, -1e6).x);
    EXPECT_EQ(INT32_MIN, huge.Transform(1e6, -1e6).y);
    EXPECT_EQ(0, RangeFinder<Atom>(std::vector<Atom>{}, nan, 1, 1, 1, false).Transform(5, 5).x);
}

TEST(CumuleneLabeler, LabelsCarbonsThatADrawingHides)
{
    // A lone carbon, one already labelled "C", and lone atoms that are not plain carbons.
    std::vector<Atom> lone(6, At(0, 0));
    lone[1].label = "C";
    lone[2].isotope = 13;
    lone[3].charge = 1;
    lone[4].radical = 2;
    lone[5].label = "Me";
    CumuleneLabeler<Atom, Bond>()(lone, {});
    EXPECT_EQ((std::vector<std::string>{"CH4", "CH4", "", "", "", "Me"}), Labels(lone));

    // Allene: only the middle carbon.
    std::vector<Atom> allene = {At(0, 0), At(1, 0), At(2, 0)};
    CumuleneLabeler<Atom, Bond>()(allene, {{1, 2, 2}, {2, 3, 2}});
    EXPECT_EQ((std::vector<std::string>{"", "C", ""}), Labels(allene));

    // A carbon between single bonds gets "CH2" when the angle is wider than about 160 degrees;
    // mixed orders get nothing.
    for (double degrees : {180.0, 165.0, 155.0, 150.0}) {
        const double a = degrees * std::numbers::pi / 180;
        std::vector<Atom> chain = {At(1.5, 0), At(0, 0), At(1.2 * std::cos(a), 1.2 * std::sin(a))};
        CumuleneLabeler<Atom, Bond>()(chain, {{1, 2, 1}, {2, 3, 1}});
        EXPECT_EQ(degrees > 160 ? "CH2" : "", chain[1].label) << degrees;
    }
    std::vector<Atom> mixed = {At(-1, 0), At(0, 0), At(1, 0)};
    CumuleneLabeler<Atom, Bond>()(mixed, {{1, 2, 1}, {2, 3, 2}});
    EXPECT_EQ((std::vector<std::string>{"", "", ""}), Labels(mixed));

    // A bond to atom n + 1 leaves every atom unlabelled, even those bonded before it.
    std::vector<Atom> broken = {At(0, 0), At(1, 0), At(2, 0), At(5, 5)};
    CumuleneLabeler<Atom, Bond>()(broken, {{1, 2, 2}, {2, 3, 2}, {3, 5, 1}});
    EXPECT_EQ((std::vector<std::string>{"", "", "", ""}), Labels(broken));
}
