/*
 * Checks the atom type table and the geometry templates that Tab::Initatomtab builds behind the
 * static pointers of Wm01. The table tests use a fixture that fills the tables before each test
 * and releases them afterwards, while the lifecycle test drives filling and release itself. Rows
 * are tied to templates by name only: a row's geometry text must equal the Template_name of an
 * entry. Rows start at 0, but templates and the positions inside them count from 1.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Tab.h"

namespace {

using PropertyEngine::AtomTypeDefinition;

// T() dereferences the static table pointer, which is null once Disposeatomtab has run, so it may
// be called only between SetUp and TearDown.
class AtomTypeTable : public ::testing::Test {
protected:
    void SetUp() override { Tab::Initatomtab(); }
    void TearDown() override { Tab::Disposeatomtab(); }
    static AtomTypeDefinition const& T() { return *Wm01::Atomdef; }
};

TEST_F(AtomTypeTable, SpecificAndGenericRows)
{
    struct Case {
        int Row;
        char const* Label;
        int Element;
        char const* Geometry;
        int Colour;
        double En;
        double Length;
        int Number;
    };
    // In the rows picked here from 101 up, the row is 100 plus the atomic number: 126 is iron, 26.
    // Where the element already has a specific type, as hydrogen does in row 4, the row holds a DU
    // placeholder with element 0 instead.
    Case const cases[] = {
        {0, "", 6, "TH", 10, 2.5, 1.52, 1},  // not typed yet
        {4, "H", 1, "L1", 3, 2.1, 1.08, 13},       {15, "DU", 0, "L1", 13, 0.0, 2.0, 26},  // unidentified
        {17, "P3D-", 15, "TH4", 6, 2.1, 1.75, 12}, {29, "DU", 26, "OH", 13, 0.9, 2.3, 26},  // iron as a metal type
        {52, "TE", 52, "BI4", 14, 2.01, 2.1, 933}, {53, "DU", 0, "L1", 13, 0.0, 2.0, 26},  // first placeholder
        {101, "DU", 0, "L1", 13, 0.0, 2.0, 26},    {102, "HE", 2, "TH", 13, 0.0, 2.0, 26},
        {103, "LI", 3, "TH", 13, 1.0, 1.8, 24},    {104, "BE", 4, "L2", 13, 0.0, 2.0, 26},
        {106, "DU", 0, "L1", 13, 0.0, 2.0, 26},  // carbon has specific types
        {126, "FE", 26, "TH", 13, 0.9, 2.3, 26},   {148, "CD", 48, "TH", 13, 0.0, 2.0, 26},
        {151, "SB", 51, "L1", 13, 0.0, 2.0, 26},   {155, "CS", 55, "TH", 13, 0.0, 2.0, 26},
        {182, "DU", 0, "L1", 13, 0.0, 2.0, 26},  // lead has a specific type
        {190, "TH", 90, "TH", 13, 0.0, 2.0, 26},  // thorium's label is also a geometry code
        {192, "U", 92, "TH", 13, 0.0, 2.0, 26},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.Row);
        auto const r = static_cast<size_t>(c.Row);
        EXPECT_EQ(T().Type_label[r], c.Label);
        EXPECT_EQ(T().Type_element[r], c.Element);
        EXPECT_EQ(T().Type_geometry[r], c.Geometry);
        EXPECT_EQ(T().Type_colour[r], c.Colour);
        EXPECT_EQ(T().Type_electronegativity[r], c.En);
        EXPECT_EQ(T().Type_bond_length[r], c.Length);
        EXPECT_EQ(T().Type_number[r], c.Number);
    }
}

TEST_F(AtomTypeTable, EveryGeometryNamesATemplateAndOnlyP22IsUnused)
{
    std::set<std::string> used;
    for (int row = 0; row <= AtomTypeDefinition::kLastFilledRow; ++row)
        used.insert(T().Type_geometry[static_cast<size_t>(row)]);
    std::set<std::string> names;
    for (int i = 1; i <= 20; ++i)
        names.insert(Wm01::Template[static_cast<size_t>(i)]->Template_name);
    // Twenty distinct names prove that no two templates share one, which would make a row's
    // geometry ambiguous.
    EXPECT_EQ(names.size(), 20u);
    for (std::string const& g : used)
        EXPECT_TRUE(names.count(g)) << g;
    names.erase("P22");
    // Equality works both ways: a geometry without a template fails, and so does a template other
    // than P22 that no row uses.
    EXPECT_EQ(used, names);
    int du = 0;
    for (int row = 0; row <= AtomTypeDefinition::kLastFilledRow; ++row)
        du += T().Type_label[static_cast<size_t>(row)] == "DU";
    EXPECT_EQ(du, 72);
}

TEST_F(AtomTypeTable, TemplatesKeepTheirDigitsAndShareDirections)
{
    auto const& tg = *Wm01::Template[6];
    auto const& th = *Wm01::Template[8];
    auto const& py3 = *Wm01::Template[20];
    EXPECT_EQ(th.Template_name, "TH");
    EXPECT_EQ(th.Number_of_positions, 4);
    EXPECT_EQ(th.Direction_x[3], -0.32557);
    EXPECT_EQ(th.Direction_y[3], -0.47276);
    EXPECT_EQ(th.Direction_z[4], -0.8188);
    EXPECT_EQ(py3.Template_name, "PY3");
    EXPECT_EQ(py3.Direction_x[1], 1.0);
    EXPECT_EQ(py3.Direction_y[1], -0.1);
    EXPECT_EQ(py3.Direction_z[3], 1.0);
    // Same directions, other bond orders.
    struct Shared {
        int Entry;
        PropertyEngine::GeometryTemplate const* Base;
        std::vector<int> Orders;
    };
    Shared const shared[] = {{7, &tg, {1, 1, 2}},  {9, &th, {1, 1, 1, 2}}, {10, &th, {1, 1, 2, 2}},
                             {14, &th, {1, 2, 1}}, {15, &th, {2, 2}},      {18, &tg, {1, 2}}};
    for (Shared const& s : shared) {
        auto const& t = *Wm01::Template[static_cast<size_t>(s.Entry)];
        SCOPED_TRACE(t.Template_name);
        // The fatal check ends the test before the loop reads positions the template does not
        // have.
        ASSERT_EQ(t.Number_of_positions, static_cast<int>(s.Orders.size()));
        for (size_t p = 1; p <= s.Orders.size(); ++p) {
            // Positions count from 1 but Orders from 0, hence p - 1: for entry 15, positions 1 and
            // 2 both expect order 2.
            EXPECT_EQ(t.Position_bond_order[p], s.Orders[p - 1]);
            EXPECT_EQ(t.Direction_x[p], s.Base->Direction_x[p]);
            EXPECT_EQ(t.Direction_y[p], s.Base->Direction_y[p]);
            EXPECT_EQ(t.Direction_z[p], s.Base->Direction_z[p]);
        }
    }
}

TEST(AtomTypeTableLifecycle, RefillKeepsStorageDisposeReleasesAll)
{
    Tab::Initatomtab();
    auto* table = Wm01::Atomdef;
    auto* block = Wm01::Array_of_types_of_fragments;
    auto* record = Wm01::Physchem_properties;
    auto* th = Wm01::Template[8];
    ASSERT_NE(block, nullptr);
    ASSERT_NE(record, nullptr);
    // Spoils one text and one number, so that the second fill has to show it rewrites the values
    // in the storage it already has.
    table->Type_label[4] = "X";
    th->Direction_x[1] = 7;
    Tab::Initatomtab();
    EXPECT_EQ(Wm01::Atomdef, table);
    EXPECT_EQ(Wm01::Array_of_types_of_fragments, block);
    EXPECT_EQ(Wm01::Physchem_properties, record);
    EXPECT_EQ(Wm01::Template[8], th);
    EXPECT_EQ(table->Type_label[4], "H");
    EXPECT_EQ(th->Direction_x[1], 1.0);

    Tab::Disposeatomtab();
    // The local pointers saved above dangle from here on, so only the static ones are looked at.
    EXPECT_EQ(Wm01::Atomdef, nullptr);
    EXPECT_EQ(Wm01::Array_of_types_of_fragments, nullptr);
    EXPECT_EQ(Wm01::Physchem_properties, nullptr);
    for (size_t i = 1; i <= 20; ++i)
        EXPECT_EQ(Wm01::Template[i], nullptr);
    Tab::Disposeatomtab();  // a second release is harmless
    Tab::Initatomtab();
    ASSERT_NE(Wm01::Atomdef, nullptr);
    EXPECT_EQ(Wm01::Atomdef->Type_label[192], "U");
    // No fixture cleans up after this test, so it releases the tables itself.
    Tab::Disposeatomtab();
}

}  // namespace
