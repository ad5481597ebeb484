/*
 * Builds the table of Crippen atom codes and looks codes up in it and in the Broto table. The
 * codes are written down grouped by atom type, flattened once into sorted rows, and copied by
 * Fill_crippen into a global array together with the contributions of their type. Crippen_row
 * searches that array by halving and so depends on the sorted order, while Broto_row scans from
 * the start. Initfchtab has to run before a lookup can find anything; after Diposefchtab the
 * lookups return 0 again.
 */
#include "Fch_tab.h"

#include <algorithm>
#include <array>
#include <vector>

#include "Fch_tab_fill.h"
#include "Wm371.h"

using PropertyEngine::Crippen_fragment;

namespace Fch_tab {

namespace {

// One atom type with the codes that map to it. The views point at string literals, so they stay
// valid for the whole run; a view of a temporary string would dangle.
struct CrippenType {
    int16_t Type;
    std::vector<std::string_view> Codes;
};

// The atom codes of each atom type, as the atom coders build them.
std::vector<CrippenType> const& Crippen_codes()
{
    // Built on the first call and shared afterwards. A code must appear under one type only,
    // because a lookup returns a single row and the sort gives no fixed order to equal texts. Type
    // numbers have gaps (44 is followed by 46), so the number is stored with the entry and must
    // not be derived from its position.
    static std::vector<CrippenType> const codes{
        {1, {"C 1H1H1H1H", "C 1H1H1H1R"}},
        {2, {"C 1H1H1R1R"}},
        {3, {"C 1H1R1R1R"}},
        {4, {"C 1R1R1R1R"}},
        {5, {"C 1H1H1H1X"}},
        {6, {"C 1H1H1R1X"}},
        {7, {"C 1H1H1X1X"}},
        {8, {"C 1H1R1R1X"}},
        {9, {"C 1H1R1X1X"}},
        {10, {"C 1H1X1X1X"}},
        {11, {"C 1R1R1R1X"}},
        {12, {"C 1R1R1X1X"}},
        {13, {"C 1R1X1X1X"}},
        {14, {"C 1X1X1X1X"}},
        {15, {"C 1H1H2R"}},
        {16, {"C 1%1H2R", "C 1%1X2R", "C 1&1H2R", "C 1H1R2R"}},
        {17, {"C 1%1&2R", "C 1%1R2R", "C 1&1&2R", "C 1&1R2R", "C 1R1R2R"}},
        {18, {"C 1H1X2R"}},
        {19, {"C 1&1X2R", "C 1R1X2R"}},
        {20, {"C 1X1X2R"}},
        {21, {"C 1H3R"}},
        {22, {"C 1%3R", "C 1&3R", "C 1R3R", "C 2R2R"}},
        {23, {"C 1X3R"}},
        {24, {"C 1H4R4R"}},
        {25, {"C 1%4R4R", "C 1&4R4R", "C 1R4R4R", "C 4R4R4R"}},
        {26, {"C 1X4R4R"}},
        {27, {"C 1H4R4X"}},
        {28, {"C 1%4R4X", "C 1&4R4X", "C 1R4R4X", "C 4R4R4X"}},
        {29, {"C 1X4R4X"}},
        {30, {"C 1H4X4X"}},
        {31, {"C 1%4X4X", "C 1&4X4X", "C 1R4X4X", "C 4R4X4X"}},
        {32, {"C 1X4X4X"}},
        {33, {"C 1H4R5X"}},
        {34, {"C 1%4R5X", "C 1%4X5X", "C 1&4R5X", "C 1R4R5X", "C 4R4R5X"}},
        {35, {"C 1X4R5X"}},
        {36, {"C 1&1H2X", "C 1&1R2X", "C 1H1H2X", "C 1H1R2X", "C 1R1R2X"}},
        {37, {"C 1%1H2X"}},
        {38, {"C 1&1&2X"}},
        {39, {"C 1%1%2R", "C 1%1%2X", "C 1%1&2X", "C 1%1R2X"}},
        {40,
         {"C 1%1X2X", "C 1%3X", "C 1&1X2X", "C 1&3X", "C 1H1X2X", "C 1H3X", "C 1R1X2X", "C 1R3X", "C 1X3X", "C 2X2X"}},
        {41, {"C 1X1X2X"}},
        {42, {"C 1H4X5X"}},
        {43, {"C 1&4X5X", "C 1R4X5X", "C 4R4X5X", "C 4X5X5X"}},
        {44, {"C 1X4X5X"}},
        {46, {"H 40"}},
        {47, {"H 30", "H 41"}},
        {48, {"H 20", "H 31", "H 42"}},
        {49, {"H 23", "H 32", "H 33", "H 43"}},
        {50, {"H X"}},
        {51, {"H &"}},
        {52, {"H 401"}},
        {53, {"H 402"}},
        {54, {"H 403"}},
        {55, {"H 404"}},
        {56, {"O 1&1H", "O 1H1R"}},
        {57, {"O 1%1H", "O 1+1H", "O 1H1X"}},
        {58, {"O 2R", "O 2X"}},
        {59, {"O 1&1&", "O 1&1R", "O 1R1R"}},
        {60,
         {"O 1%1%", "O 1%1&", "O 1%1@", "O 1%1R", "O 1%1X", "O 1&1@", "O 1&1X", "O 1@1@", "O 1@1H", "O 1@1R", "O 1R1X",
          "O 1X1X", "O 5R5R", "O 5R5X"}},
        {61, {"O 6N", "O 6X"}},
        {64, {"Se1A1A"}},
        {65, {"Se2A"}},
        {66, {"N 1&1H1H", "N 1H1H1R"}},
        {67, {"N 1&1&1H", "N 1&1&1X", "N 1&1H1R", "N 1&1R1X"}},
        {68, {"N 1&1&1&", "N 1&1&1R", "N 1&1R1R", "N 1H1R1R", "N 1R1R1R"}},
        {69, {"N 1%1H1H", "N 1H1H1X", "N 1H1R1X"}},
        {70, {"N 1%1&1H", "N 1%1H1R"}},
        {71, {"N 1%1&1&", "N 1%1&1R"}},
        {72,
         {"N 1%1%1+", "N 1%1%1@", "N 1%1&1+", "N 1%1&1@", "N 1%1+1+", "N 1%1+1@", "N 1%1+1H", "N 1%1+1R", "N 1%1+1X",
          "N 1%1@1@", "N 1%1@1H", "N 1%1@1R", "N 1%1H1X", "N 1%1R1X", "N 1%1X1X", "N 1&1&1+", "N 1&1&1@", "N 1&1+1+",
          "N 1&1+1@", "N 1&1+1H", "N 1&1+1R", "N 1&1@1@", "N 1&1@1H", "N 1&1@1R", "N 1+1+1+", "N 1+1+1@", "N 1+1+1H",
          "N 1+1+1R", "N 1+1+1X", "N 1+1@1@", "N 1+1@1H", "N 1+1@1R", "N 1+1H1H", "N 1+1H1R", "N 1+1H1X", "N 1+1R1R",
          "N 1+1R1X", "N 1@1@1@", "N 1@1@1H", "N 1@1@1R", "N 1@1H1H", "N 1@1H1R", "N 1@1R1R"}},
        {73,
         {"N 1%1%1%", "N 1%1%1&", "N 1%1%1H", "N 1%1%1R", "N 1%1R1R", "N 1%5R5R", "N 1%5R5X", "N 1%5X5X", "N 1&5R5R",
          "N 1&5R5X", "N 1&5X5X", "N 1+5R5R", "N 1H5R5R", "N 1H5R5X", "N 1R5R5R", "N 1R5R5X", "N 1X5R5R", "N 5R5R5R",
          "N 5R5R5X"}},
        {74, {"N 1%2R", "N 1&2R", "N 1+2R", "N 1+2X", "N 1@2R", "N 1H2R", "N 1R2R", "N 1X2R", "N 3R"}},
        {75, {"N 1%4R", "N 1%4X", "N 4R4R", "N 4R4X", "N 4R5X", "N 4X4X"}},
        {76,
         {"N 1%2X6X", "N 1%6O6O", "N 1%6X6X", "N 1+6X6X", "N 1R2X6X", "N 1R6O6O", "N 1R6X6X", "N 4R4R6O", "N 4R4R6X",
          "N 4R4X6X", "N 6X6X6X"}},
        {77, {"N 1&6O6O", "N 1&6X6X"}},
        {78, {"N 1%2X", "N 1R2X", "N 1X2X"}},
        {81, {"F 41"}},
        {82, {"F 42"}},
        {83, {"F 43", "F 44"}},
        {84, {"F 31"}},
        {85, {"F 21", "F 24", "F 32", "F 33", "F 34", "F X"}},
        {86, {"Cl41"}},
        {87, {"Cl42"}},
        {88, {"Cl43", "Cl44"}},
        {89, {"Cl31"}},
        {90, {"Cl21", "Cl24", "Cl32", "Cl33", "Cl34", "ClX"}},
        {91, {"Br41"}},
        {92, {"Br42"}},
        {93, {"Br43", "Br44"}},
        {94, {"Br31"}},
        {95, {"Br21", "Br24", "Br32", "Br33", "Br34", "BrX"}},
        {96, {"I 41"}},
        {97, {"I 42"}},
        {98, {"I 43"}},
        {99, {"I 31"}},
        {100, {"I 21", "I 24", "I 32", "I 33", "I 34", "I X"}},
        {106, {"S 1H1R"}},
        {107, {"S 1R1R", "S 1R1S", "S 4R4R", "S 5R5R"}},
        {108, {"S 2R"}},
        {109, {"S 1R1R2O", "S 1R1R2R", "S 2O5R5R"}},
        {110, {"S 1O1R2O2O", "S 1R1R2O2O", "S 1R1R2O2R", "S 2O2O5R5R"}},
        {116, {"P 1R1R1R2X"}},
        {117, {"P 1X1X1X2X"}},
        {118, {"P 1X1X1X"}},
        {119, {"P 1R1R1R"}},
        {120, {"P 1R1X1X2X"}},
    };
    return codes;
}

// The member order matters, since the value rows are initialised by position: {2.3, 2.968,
// -0.6037, -0.6771} gives type 1 an Mr_crippen of 2.3 and a Logp_crippen of -0.6037.
struct Contributions {
    double Mr_crippen, Mr_viswanadhan, Logp_crippen, Logp_viswanadhan;
};

constexpr Contributions kNone{kNoValue, kNoValue, kNoValue, kNoValue};

// Contributions by atom type. A type not listed here has no values entered yet and gives
// "no value" in all four columns, so a sum over it is reported as missing, not invented.
Contributions Contributions_of(int type)
{
    struct Entry {
        int Type;
        Contributions Values;
    };
    // Columns can be missing one by one: type 23 has both Mr values but neither Logp value, so a
    // reader has to test the column it uses, not the type as a whole. The rows are scanned from
    // the start, so their order is free.
    static constexpr Entry kValues[] = {
        {1, {2.3, 2.968, -0.6037, -0.6771}},          {2, {2.3071, 2.9116, -0.4295, -0.4873}},
        {23, {3.4905, 3.9556, kNoValue, kNoValue}},   {31, {kNoValue, kNoValue, 0.8471, 0.9421}},
        {46, {1.1461, 0.8447, 0.4234, 0.4418}},       {50, {0.8, 0.8, -0.2106, -0.326}},
        {55, {1.1461, kNoValue, kNoValue, kNoValue}}, {61, {1.6001, 1.945, 1.4968, 1.581}},
        {64, {kNoValue, 11.1366, kNoValue, 0.1473}},  {65, {kNoValue, 13.1149, kNoValue, kNoValue}},
        {72, {3.0059, 2.5, -0.2736, -0.0528}},        {76, {4.7725, 4.0184, -2.6143, -2.764}},
        {95, {9.0569, 8.7352, 0.8656, 0.9351}},       {97, {13.6306, 14.0792, kNoValue, kNoValue}},
        {98, {13.4586, 14.073, kNoValue, kNoValue}},  {107, {7.3151, 7.7935, 0.7598, 0.6145}},
        {116, {kNoValue, 5.5306, kNoValue, -1.6251}}, {117, {kNoValue, 5.5152, kNoValue, 0.3308}},
        {118, {kNoValue, 6.836, kNoValue, kNoValue}}, {119, {kNoValue, 10.0101, kNoValue, kNoValue}},
        {120, {kNoValue, 5.2806, kNoValue, 0.0236}},
    };
    for (Entry const& e : kValues)
        if (e.Type == type)
            return e.Values;
    return kNone;
}

// One code with its type. A type with several codes yields several rows; type 1, for example,
// yields two.
struct CrippenRow {
    std::string_view Code;
    int16_t Type;
};

// All codes in the table's order: ascending by character code, a prefix before the longer text.
std::vector<CrippenRow> const& Sorted_crippen_rows()
{
    static std::vector<CrippenRow> const rows = [] {
        std::vector<CrippenRow> r;
        for (CrippenType const& t : Crippen_codes())
            for (std::string_view code : t.Codes)
                r.push_back({code, t.Type});
        // The comparison treats characters as unsigned codes, so a space sorts before a letter and
        // "C 4X5X5X" comes before "Cl21". Crippen_row compares in the same way; changing the order
        // here without changing the search would make it miss existing codes.
        std::sort(r.begin(), r.end(), [](CrippenRow const& a, CrippenRow const& b) { return a.Code < b.Code; });
        return r;
    }();
    return rows;
}

}  // namespace

void Fill_crippen()
{
    // Allocated on the first fill only, so a repeated fill overwrites the same array. Because slot
    // 0 stays unused, kRows must be at least one larger than the number of codes.
    if (Wm01::Crippen_set == nullptr)
        Wm01::Crippen_set = new Crippen_fragment[Crippen_fragment::kRows]();
    std::vector<CrippenRow> const& rows = Sorted_crippen_rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows start at index 1, which leaves 0 free as the "not found" answer of the lookups.
        Crippen_fragment& f = Wm01::Crippen_set[i + 1];
        Contributions c = Contributions_of(rows[i].Type);
        // The ring-bridging sulphur carries its own logP values within its type.
        if (rows[i].Code == "S 5R5R") {
            // The values were copied into c, so this changes one row only: "S 1R1R", which is also
            // type 107, keeps 0.7598 and 0.6145. Both Mr values still come from the type.
            c.Logp_crippen = 1.5598;
            c.Logp_viswanadhan = 1.8145;
        }
        // A shortened code would no longer match in Crippen_row, so the capacity must cover the
        // longest codes, such as "S 1R1R2O2O" with 10 characters.
        f.Fragment_code = Wm01::Capped(std::string(rows[i].Code), Crippen_fragment::kCodeCapacity);
        f.Type_number = rows[i].Type;
        f.Flag = 0;
        f.Mr_crippen = c.Mr_crippen;
        f.Mr_viswanadhan = c.Mr_viswanadhan;
        f.Logp_crippen = c.Logp_crippen;
        f.Logp_viswanadhan = c.Logp_viswanadhan;
    }
    // Counts the filled rows, not the allocated ones. The search uses it as its upper bound,
    // because the empty codes behind the last row would break the ascending order.
    Wm01::Numberfragcripp = static_cast<int16_t>(rows.size());
}

void Initfchtab()
{
    Fill_broto();
    Fill_crippen();
    Fill_joback();
}

void Diposefchtab()
{
    // Resetting each pointer after the delete lets the lookups recognise a missing table, lets
    // Fill_crippen allocate again and makes a repeated disposal harmless. The row counts keep
    // their old values, so the pointer and not the count tells whether a table exists.
    delete[] Wm01::Crippen_set;
    Wm01::Crippen_set = nullptr;
    delete[] Wm01::Broto_set;
    Wm01::Broto_set = nullptr;
    delete[] Wm371::Joback_data;
    Wm371::Joback_data = nullptr;
}

// Finds an exact match by binary search and returns its 1-based row, or 0 if the code or the table
// is missing. With 7 rows it probes row 4 first, then 2 or 6, and so needs at most three
// comparisons of rows.
int Crippen_row(std::string_view code)
{
    if (Wm01::Crippen_set == nullptr)
        return 0;
    int lo = 1, hi = Wm01::Numberfragcripp;
    while (lo <= hi) {
        int const mid = lo + (hi - lo) / 2;
        std::string const& c = Wm01::Crippen_set[mid].Fragment_code;
        if (c == code)
            return mid;
        if (std::string_view(c) < code)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return 0;
}

// Needs no particular order of the Broto rows; if a code occurs twice, the lowest row wins.
int Broto_row(std::string_view code)
{
    if (Wm01::Broto_set == nullptr)
        return 0;
    for (int i = 1; i <= Wm01::Numberfragbroto; ++i)
        if (Wm01::Broto_set[i].Fragment_code == code)
            return i;
    return 0;
}

void init()
{
    Wm01::init();
    Wm371::init();
}
void fini() { }

}  // namespace Fch_tab
