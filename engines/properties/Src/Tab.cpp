/*
 * Fills the shared atom type table and geometry templates that Wm01 holds by pointer, and frees
 * them again. Constant rows give the specific types 0 to 52; later rows are either a placeholder
 * or a generic row worked out from the row number minus 100. Initatomtab allocates what is still
 * null and then writes types and templates, while Disposeatomtab deletes and clears the same
 * pointers, so the two can alternate. Type rows refer to a geometry by its name, which is the text
 * stored in the templates.
 */
#include "Tab.h"

#include <string_view>

#include "Wm159.h"

using PropertyEngine::AtomTypeDefinition;
using PropertyEngine::GeometryTemplate;

namespace Tab {

namespace {

// One atom type as constant data, in the order the initialisers list it. The views point at string
// literals, so a row owns no text; Put makes the owning strings.
struct TypeRow {
    std::string_view Label;
    int16_t Element;
    std::string_view Geometry;
    int16_t Colour;
    double Electronegativity;
    double Bond_length;
    int16_t Number;
};

// Rows 0 to 52: the specific types. Row 0 is an atom not typed yet.
constexpr std::array<TypeRow, 53> kSpecificTypes{{
    {"", 6, "TH", 10, 2.5, 1.52, 1},       {"C3", 6, "TH", 7, 2.5, 1.52, 1},      {"O3", 8, "BI4", 4, 3.5, 1.36, 8},
    {"N3", 7, "PYR", 9, 3.0, 1.45, 5},     {"H", 1, "L1", 3, 2.1, 1.08, 13},      {"CAR", 6, "TG", 7, 2.5, 1.53, 3},
    {"C2", 6, "TG2", 7, 2.5, 1.53, 2},     {"C1", 6, "L23", 7, 2.5, 1.54, 4},     {"O2", 8, "L12", 4, 3.5, 1.36, 9},
    {"N2", 7, "B23", 9, 3.0, 1.48, 6},     {"N1", 7, "L13", 9, 3.0, 1.5, 7},      {"NAR", 7, "BI3", 9, 3.0, 1.48, 11},
    {"NAM", 7, "TG", 9, 3.0, 1.45, 28},    {"NPL3", 7, "TG", 9, 3.0, 1.5, 19},    {"N3+", 7, "TH", 9, 3.0, 1.45, 31},
    {"DU", 0, "L1", 13, 0.0, 2.0, 26},     {"P3", 15, "PY3", 6, 2.1, 1.75, 12},   {"P3D-", 15, "TH4", 6, 2.1, 1.75, 12},
    {"P4", 15, "TB", 6, 2.1, 1.75, 26},    {"S3", 16, "BI4", 14, 2.5, 1.7, 10},   {"S2", 16, "L12", 14, 2.5, 1.72, 18},
    {"SO", 16, "PY2", 14, 2.5, 1.7, 29},   {"SO2", 16, "TH4", 14, 2.5, 1.7, 30},  {"F", 9, "L1", 2, 4.0, 1.3, 16},
    {"CL", 17, "L1", 2, 3.0, 1.65, 15},    {"BR", 35, "L1", 2, 2.8, 1.8, 14},     {"I", 53, "L1", 5, 2.5, 2.05, 17},
    {"DU", 19, "L1", 13, 0.8, 2.8, 22},    {"DU", 11, "L1", 13, 0.9, 2.3, 21},    {"DU", 26, "OH", 13, 0.9, 2.3, 26},
    {"DU", 3, "L1", 13, 1.0, 1.8, 24},     {"DU", 13, "TH", 3, 1.5, 2.05, 25},    {"SI", 14, "TH", 14, 2.8, 2.1, 27},
    {"DU", 20, "L2", 13, 1.0, 2.75, 23},   {"LP", 0, "L1", 13, 0.0, 1.08, 20},    {"~", 0, "L1", 12, 0.0, 2.0, 26},
    {"*", 0, "L1", 10, 0.0, 2.0, 26},      {"N2+", 7, "TG2", 9, 3.0, 1.45, 6},    {"B3", 5, "TH", 14, 3.0, 1.45, 26},
    {"O3+", 8, "PYR", 4, 3.5, 1.36, 26},   {"C22", 6, "L22", 7, 2.5, 1.52, 26},   {"N22+", 7, "L22", 9, 3.0, 1.48, 26},
    {"O3-", 8, "L1", 4, 3.5, 1.3, 26},     {"P3D2", 15, "TH2", 6, 2.1, 1.75, 12}, {"N1+", 7, "L23", 9, 3.0, 1.5, 7},
    {"P3+", 15, "TH", 6, 0.0, 1.75, 26},   {"C3+", 6, "TG", 7, 2.5, 1.53, 33},    {"C3.", 6, "PYR", 7, 0.0, 1.52, 26},
    {"GE", 32, "TH", 14, 1.8, 1.94, 915},  {"SN", 50, "TH", 14, 1.85, 2.2, 931},  {"PB", 82, "TH", 14, 1.8, 2.0, 948},
    {"SE", 34, "BI4", 14, 2.48, 1.9, 917}, {"TE", 52, "BI4", 14, 2.01, 2.1, 933},
}};

// Holds the same values as specific row 15, so an unused row reads like that dummy type.
constexpr TypeRow kPlaceholder{"DU", 0, "L1", 13, 0.0, 2.0, 26};

// Generic element rows (100 + atomic number) that are placeholders: row 101 and the elements
// that already have specific types above.
constexpr std::array<int, 17> kPlaceholderElementRows{101, 105, 106, 107, 108, 109, 114, 115, 116,
                                                      117, 132, 134, 135, 150, 152, 153, 182};

// Values that replace the generic ones for one element row. Label, element number and colour still
// come from PutElementRow.
struct ElementException {
    int Row;
    std::string_view Geometry;  // empty: the generic "TH"
    double Electronegativity;
    double Bond_length;
    int16_t Number;
};

// Row is 100 plus the atomic number, so 126 is element 26. The three numbers are copied whenever a
// row matches, so they must be given even where they equal the generic ones: beryllium repeats
// 0.0, 2.0 and 26, and only its geometry differs.
constexpr std::array<ElementException, 8> kElementExceptions{{
    {103, "", 1.0, 1.8, 24},  // lithium
    {104, "L2", 0.0, 2.0, 26},  // beryllium
    {111, "", 0.9, 2.3, 21},  // sodium
    {113, "", 1.5, 2.05, 25},  // aluminium
    {119, "", 0.8, 2.8, 22},  // potassium
    {120, "", 1.0, 2.75, 23},  // calcium
    {126, "", 0.9, 2.3, 26},  // iron
    {151, "L1", 0.0, 2.0, 26},  // antimony
}};

struct Direction {
    double X, Y, Z;
};

// Positions tells how many leading entries of both arrays count; the rest are zero. Indices start
// at 0 here but at 1 in GeometryTemplate.
struct TemplateRow {
    std::string_view Name;
    int16_t Positions;
    std::array<int16_t, 8> Bond_orders;
    std::array<Direction, 8> Directions;
};

// The components keep the digits the templates were always built with, not exact values.
constexpr Direction kX{1, 0, 0}, kMinusX{-1, 0, 0};
// Together with kX these lie in one plane, 120 degrees apart: the cosine is -0.5 and the sine
// 0.86603.
constexpr Direction kTg2{-0.5, 0.86603, 0}, kTg3{-0.5, -0.86603, 0};
// The x component is the cosine of 109 degrees. Its sine, 0.94552, is turned about the x axis in
// steps of 120 degrees: 0.94552 * -0.5 = -0.47276, and 0.94552 * 0.86603 is about 0.8188.
constexpr Direction kTh2{-0.32557, 0.94552, 0}, kTh3{-0.32557, -0.47276, 0.8188}, kTh4{-0.32557, -0.47276, -0.8188};

// The order fixes the template numbers: the first entry becomes Template[1] and the last
// Template[20], so a row inserted in the middle renumbers those after it. Entries may share
// directions and differ in bond orders only: TH, TH2 and TH4 have the same four directions with
// no, one and two double bonds.
constexpr std::array<TemplateRow, 20> kTemplates{{
    {"L1", 1, {1}, {kX}},
    {"L2", 2, {1, 1}, {kX, kMinusX}},
    {"L12", 1, {2}, {kX}},
    {"L13", 1, {3}, {kX}},
    {"L23", 2, {3, 1}, {kX, kMinusX}},
    {"TG", 3, {1, 1, 1}, {kX, kTg2, kTg3}},
    {"TG2", 3, {1, 1, 2}, {kX, kTg2, kTg3}},
    {"TH", 4, {1, 1, 1, 1}, {kX, kTh2, kTh3, kTh4}},
    {"TH2", 4, {1, 1, 1, 2}, {kX, kTh2, kTh3, kTh4}},
    {"TH4", 4, {1, 1, 2, 2}, {kX, kTh2, kTh3, kTh4}},
    {"TB", 5, {1, 1, 1, 1, 1}, {kX, kTg2, kTg3, Direction{0, 0, 1}, Direction{0, 0, -1}}},
    {"OH",
     6,
     {1, 1, 1, 1, 1, 1},
     {kX, Direction{0, 1, 0}, Direction{0, 0, 1}, kMinusX, Direction{0, -1, 0}, Direction{0, 0, -1}}},
    {"PYR", 3, {1, 1, 1}, {kX, kTh2, kTh3}},
    {"PY2", 3, {1, 2, 1}, {kX, kTh2, kTh3}},
    {"P22", 2, {2, 2}, {kX, kTh2}},
    {"BI4", 2, {1, 1}, {kX, kTh2}},
    {"BI3", 2, {1, 1}, {kX, kTg2}},
    {"B23", 2, {1, 2}, {kX, kTg2}},
    {"L22", 2, {2, 2}, {kX, kMinusX}},
    {"PY3", 3, {1, 1, 1}, {Direction{1, -0.1, -0.1}, Direction{-0.1, 1, -0.1}, Direction{-0.1, -0.1, 1}}},
}};

// Spreads one row over the parallel arrays of the table, which share the row as their index. Both
// texts pass through Capped with the capacity of their own field.
void Put(AtomTypeDefinition& t, int row, TypeRow const& v)
{
    auto const r = static_cast<size_t>(row);
    t.Type_label[r] = Wm01::Capped(std::string(v.Label), AtomTypeDefinition::kLabelCapacity);
    t.Type_element[r] = v.Element;
    t.Type_geometry[r] = Wm01::Capped(std::string(v.Geometry), AtomTypeDefinition::kGeometryCapacity);
    t.Type_colour[r] = v.Colour;
    t.Type_electronegativity[r] = v.Electronegativity;
    t.Type_bond_length[r] = v.Bond_length;
    t.Type_number[r] = v.Number;
}

// Asked only for rows after the specific types. Rows up to 100 stand for no element; above that,
// 106 is a placeholder because carbon has specific rows, while 103 gets an element row of its own.
bool IsPlaceholder(int row)
{
    if (row <= 100)
        return true;
    for (int p : kPlaceholderElementRows)
        if (p == row)
            return true;
    return false;
}

// Generic type of element row - 100: its symbol in capitals, tetrahedral, with the few
// exceptions above.
void PutElementRow(AtomTypeDefinition& t, int row)
{
    int const z = row - 100;
    // Generic values that stand unless an exception matches. Row 112 gives z = 12, finds none and
    // keeps TH, 0.0, 2.0 and 26.
    TypeRow v{"", static_cast<int16_t>(z), "TH", 13, 0.0, 2.0, 26};
    for (ElementException const& e : kElementExceptions)
        if (e.Row == row) {
            if (!e.Geometry.empty())
                v.Geometry = e.Geometry;
            v.Electronegativity = e.Electronegativity;
            v.Bond_length = e.Bond_length;
            v.Number = e.Number;
        }
    Put(t, row, v);
    // Put has just stored an empty label for this row, so the symbol must be written after it.
    std::string label(Wm159::Standard_symbol(z));
    for (char& c : label)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    t.Type_label[static_cast<size_t>(row)] = Wm01::Capped(label, AtomTypeDefinition::kLabelCapacity);
}

}  // namespace

// Can be called again: existing objects are kept, while type rows and templates are written anew.
// The fragment array and the property record are set up only when created, so later calls leave
// their contents alone.
void Initatomtab()
{
    if (Wm01::Atomdef == nullptr)
        Wm01::Atomdef = new AtomTypeDefinition();
    if (Wm01::Array_of_types_of_fragments == nullptr)
        Wm01::Array_of_types_of_fragments = new uint8_t[200]();
    if (Wm01::Physchem_properties == nullptr)
        Wm01::Physchem_properties = new Wm01::PhyschemProperties();
    for (size_t i = 1; i <= kTemplates.size(); ++i)
        if (Wm01::Template[i] == nullptr)
            Wm01::Template[i] = new GeometryTemplate();

    AtomTypeDefinition& table = *Wm01::Atomdef;
    for (int row = 0; row < static_cast<int>(kSpecificTypes.size()); ++row)
        Put(table, row, kSpecificTypes[static_cast<size_t>(row)]);
    for (int row = static_cast<int>(kSpecificTypes.size()); row <= AtomTypeDefinition::kLastFilledRow; ++row) {
        if (IsPlaceholder(row))
            Put(table, row, kPlaceholder);
        else
            PutElementRow(table, row);
    }

    for (size_t i = 1; i <= kTemplates.size(); ++i) {
        TemplateRow const& src = kTemplates[i - 1];
        GeometryTemplate& dst = *Wm01::Template[i];
        dst.Template_name = Wm01::Capped(std::string(src.Name), GeometryTemplate::kNameCapacity);
        dst.Number_of_positions = src.Positions;
        // Positions beyond src.Positions are not written and keep what the template object already
        // held.
        for (int p = 1; p <= src.Positions; ++p) {
            auto const k = static_cast<size_t>(p);
            dst.Position_bond_order[k] = src.Bond_orders[k - 1];
            dst.Direction_x[k] = src.Directions[k - 1].X;
            dst.Direction_y[k] = src.Directions[k - 1].Y;
            dst.Direction_z[k] = src.Directions[k - 1].Z;
        }
    }
}

// Each pointer is cleared after its delete, so a second call does nothing and Initatomtab can
// allocate afresh. The fragment array comes from new[] and therefore needs delete[].
void Disposeatomtab()
{
    delete Wm01::Atomdef;
    Wm01::Atomdef = nullptr;
    delete[] Wm01::Array_of_types_of_fragments;
    Wm01::Array_of_types_of_fragments = nullptr;
    delete Wm01::Physchem_properties;
    Wm01::Physchem_properties = nullptr;
    for (size_t i = 1; i < Wm01::Template.size(); ++i) {
        delete Wm01::Template[i];
        Wm01::Template[i] = nullptr;
    }
}

void init() { Wm01::init(); }
void fini() { }

}  // namespace Tab
