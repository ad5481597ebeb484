/*
 * Keeps the engine's element data in a constant table and copies most of it into the shared,
 * writable Atom_inf. Atominfsetup does the copying and must run before Atomnumber or
 * Atomnumbersmiles, which search Atom_inf for a symbol. Standard_symbol and Atom_name read the
 * constant table directly, so they work without the set-up and do not see later changes to
 * Atom_inf.
 */
#include "Wm159.h"

#include "Wm01.h"

namespace Wm159 {

// Indexed by atomic number, with entry 0 for the pseudo element. Being writable and shared, it
// affects both symbol searches here and the neighbour codes built in Wm116g when an entry changes.
std::array<AtomInformation, kLastElement + 1> Atom_inf;

namespace {

// A row carries no number of its own: its position in kElements is the atomic number, so inserting
// or dropping a row would shift every element after it. The texts are views of string literals,
// which live as long as the program.
struct ElementRow {
    std::string_view Symbol;
    int16_t Electronegativity;
    int32_t Radius1, Radius2, Radius3;
    double Mass;
    std::string_view Name;
};

// The values as this engine has always used them, also where other tables differ (beryllium's
// mass, the electronegativities from lead on); the names keep their historic spellings because
// reports print them.
constexpr std::array<ElementRow, kLastElement + 1> kElements{{
    {"LP", 0, 0, 0, 0, 1.00794, "Noname"},
    {"H", 22, 351, 0, 0, 1.00794, "Hydrogen"},
    {"He", 0, 0, 0, 0, 4.0026, "Helium"},
    {"Li", 10, 1230, 0, 0, 6.941, "Lithium"},
    {"Be", 15, 889, 0, 0, 9.0128, "Berillium"},
    {"B", 20, 880, 760, 680, 10.811, "Boron"},
    {"C", 26, 760, 669, 606, 12.011, "Carbon"},
    {"N", 30, 710, 630, 588, 14.00674, "Nitrogen"},
    {"O", 35, 720, 611, 510, 15.9994, "Oxygen"},
    {"F", 39, 720, 0, 0, 18.9984032, "Fluorine"},
    {"Ne", 0, 1310, 0, 0, 20.1797, "Neon"},
    {"Na", 9, 1572, 0, 0, 22.989768, "Sodium"},
    {"Mg", 12, 1170, 0, 0, 24.305, "Magnesium"},
    {"Al", 15, 1248, 0, 0, 26.981539, "Aluminium"},
    {"Si", 19, 1170, 1070, 1000, 28.0855, "Silicon"},
    {"P", 21, 1100, 1000, 930, 30.973762, "Phosphorus"},
    {"S", 26, 1040, 940, 870, 32.066, "Sulphur"},
    {"Cl", 32, 990, 890, 0, 35.4527, "Chlorine"},
    {"Ar", 0, 1740, 0, 0, 39.948, "Argon"},
    {"K", 8, 2025, 0, 0, 39.0983, "Potassium"},
    {"Ca", 10, 1736, 0, 0, 40.078, "Calcium"},
    {"Sc", 13, 1439, 0, 0, 44.95591, "Scandium"},
    {"Ti", 15, 1324, 0, 0, 47.88, "Titanium"},
    {"V", 16, 1224, 0, 0, 50.9415, "Vanadium"},
    {"Cr", 16, 1170, 0, 0, 51.9961, "Chromium"},
    {"Mn", 15, 1170, 0, 0, 54.93805, "Manganese"},
    {"Fe", 18, 1160, 0, 0, 55.847, "Iron"},
    {"Co", 18, 1162, 0, 0, 58.9332, "Cobalt"},
    {"Ni", 18, 1154, 0, 0, 58.69, "Nickel"},
    {"Cu", 19, 1176, 0, 0, 63.546, "Copper"},
    {"Zn", 16, 1250, 0, 0, 65.39, "Zinck"},
    {"Ga", 16, 1246, 0, 0, 69.723, "Galium"},
    {"Ge", 19, 1220, 1120, 0, 72.61, "Germanium"},
    {"As", 20, 1210, 1110, 0, 74.92159, "Arsenic"},
    {"Se", 24, 1440, 0, 0, 78.96, "Selenium"},
    {"Br", 29, 1140, 1040, 0, 79.904, "Bromine"},
    {"Kr", 0, 1890, 0, 0, 83.8, "Krypton"},
    {"Rb", 8, 2160, 0, 0, 85.4678, "Rubidium"},
    {"Sr", 10, 1920, 0, 0, 87.62, "Strontium"},
    {"Y", 13, 1616, 0, 0, 88.90585, "Yttrium"},
    {"Zr", 14, 1454, 0, 0, 91.224, "Zirconium"},
    {"Nb", 16, 1342, 0, 0, 92.90638, "Niobium"},
    {"Mo", 18, 1290, 0, 0, 95.94, "Molybdenum"},
    {"Tc", 19, 1271, 0, 0, 98.9063, "Technetium"},
    {"Ru", 22, 1240, 0, 0, 101.07, "Ruthenium"},
    {"Rh", 22, 1252, 0, 0, 102.9055, "Rhodium"},
    {"Pd", 22, 1283, 0, 0, 106.42, "Palladium"},
    {"Ag", 19, 1342, 0, 0, 107.8682, "Silver"},
    {"Cd", 17, 1410, 0, 0, 112.411, "Cadmium"},
    {"In", 17, 1500, 0, 0, 114.82, "Indium"},
    {"Sn", 18, 1400, 1300, 0, 118.71, "Tin"},
    {"Sb", 21, 1410, 1310, 0, 121.75, "Antimony"},
    {"Te", 23, 1370, 1270, 0, 127.6, "Tellurium"},
    {"I", 27, 1330, 1230, 0, 126.90447, "Iodine"},
    {"Xe", 0, 2090, 0, 0, 131.29, "Xenon"},
    {"Cs", 7, 2350, 0, 0, 132.90543, "Cesium"},
    {"Ba", 9, 1981, 0, 0, 137.327, "Barium"},
    {"La", 11, 1690, 0, 0, 138.9055, "Lanthanum"},
    {"Ce", 11, 1650, 0, 0, 140.15, "Cerium"},
    {"Pr", 11, 1650, 0, 0, 140.90765, "Praseodymium"},
    {"Nd", 11, 1640, 0, 0, 144.24, "Neodymium"},
    {"Pm", 11, 0, 0, 0, 146.9151, "Promethium"},
    {"Sm", 11, 1660, 0, 0, 150.36, "Samarium"},
    {"Eu", 11, 1850, 0, 0, 151.965, "Europium"},
    {"Gd", 11, 1610, 0, 0, 157.25, "Gadolinium"},
    {"Tb", 11, 1590, 0, 0, 158.92534, "Terbium"},
    {"Dy", 11, 1590, 0, 0, 162.5, "Disprisium"},
    {"Ho", 11, 1580, 0, 0, 164.93032, "Holmium"},
    {"Er", 11, 1570, 0, 0, 167.26, "Erbium"},
    {"Tm", 11, 1560, 0, 0, 168.93421, "Thulium"},
    {"Yb", 11, 1700, 0, 0, 173.04, "Ytterbium"},
    {"Lu", 12, 1560, 0, 0, 174.967, "Lutetium"},
    {"Hf", 13, 1442, 0, 0, 178.49, "Hafnium"},
    {"Ta", 13, 1343, 0, 0, 180.9479, "Tantalum"},
    {"W", 17, 1304, 0, 0, 183.85, "Tungsten"},
    {"Re", 19, 1283, 0, 0, 186.207, "Rhenium"},
    {"Os", 22, 1260, 0, 0, 190.2, "Osmium"},
    {"Ir", 22, 1265, 0, 0, 192.22, "Iridium"},
    {"Pt", 24, 1295, 0, 0, 195.08, "Platinum"},
    {"Au", 19, 1339, 0, 0, 196.96654, "Gold"},
    {"Hg", 18, 1440, 0, 0, 200.59, "Mercury"},
    {"Tl", 18, 1550, 0, 0, 204.3833, "Thalium"},
    {"Pb", 19, 1540, 0, 0, 207.2, "Lead"},
    {"Bi", 20, 1520, 0, 0, 208.98037, "Bismuth"},
    {"Po", 22, 1530, 0, 0, 208.9824, "Polonium"},
    {"At", 0, 0, 0, 0, 209.9871, "Astatine"},
    {"Rn", 7, 0, 0, 0, 222.0176, "Radon"},
    {"Fr", 9, 0, 0, 0, 223.0197, "Francium"},
    {"Ra", 11, 0, 0, 0, 226.0254, "Radium"},
    {"Ac", 13, 0, 0, 0, 227.0278, "Actinium"},
    {"Th", 15, 1652, 0, 0, 232.0381, "Thorium"},
    {"Pa", 17, 0, 0, 0, 231.0359, "Protactinium"},
    {"U", 13, 1426, 0, 0, 238.0289, "Uranium"},
    {"Np", 13, 0, 0, 0, 237.0482, "Neptunium"},
    {"Pu", 0, 0, 0, 0, 244.0642, "Plutonium"},
    {"Am", 0, 0, 0, 0, 243.0614, "Americium"},
    {"Cm", 0, 0, 0, 0, 247.0704, "Curium"},
    {"Bk", 0, 0, 0, 0, 247.0703, "Berkelium"},
    {"Cf", 0, 0, 0, 0, 251.0796, "Californium"},
    {"Es", 0, 0, 0, 0, 252.0829, "Einsteinium"},
    {"Fm", 0, 0, 0, 0, 257.0951, "Fermium"},
    {"Md", 0, 0, 0, 0, 258.0986, "Mendelevium"},
    {"No", 0, 0, 0, 0, 259.1009, "Nobelium"},
    {"Lr", 0, 0, 0, 0, 260.1053, "Lawrencium"},
    {"Ku", 0, 0, 0, 0, 261.1087, "Kurcatovium"},
}};

// Only "a" to "z" change: the engine's symbols are plain ASCII.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Works on its own copy, so folding a symbol from Atom_inf for a comparison leaves the table as it
// was.
std::string Upper(std::string s)
{
    for (char& c : s)
        c = Upper(c);
    return s;
}

}  // namespace

// Gives an empty view for a number outside the table. Otherwise the view points into a literal, so
// a caller may keep it. Number 0 is accepted and gives "LP".
std::string_view Standard_symbol(int number)
{
    if (number < 0 || number > kLastElement)
        return {};
    return kElements[static_cast<size_t>(number)].Symbol;
}

// Overwrites these fields in every entry, so a second call restores the standard values after
// changes. Names are not copied; Atom_name takes them from kElements.
void Atominfsetup()
{
    for (size_t n = 0; n < kElements.size(); ++n) {
        ElementRow const& row = kElements[n];
        AtomInformation& info = Atom_inf[n];
        info.Electronegativity = row.Electronegativity;
        // Slot 0 is a filler that puts the three radii at indexes 1 to 3: carbon becomes {0, 760,
        // 669, 606}.
        info.Covalent_radius = {0, row.Radius1, row.Radius2, row.Radius3};
        info.Atomic_mass = row.Mass;
        info.Element_symbol = Wm01::Capped(std::string(row.Symbol), AtomInformation::kSymbolCapacity);
    }
}

// Ignores case by folding both sides to capitals: "Cl", "CL" and "cl" all give 17. Returns 0 when
// nothing matches, which cannot be confused with an element because the search starts at 1.
int16_t Atomnumber(std::string symbol)
{
    // Folding comes before the two special names are compared, so "Car" works as well as "CAR".
    // These must be replaced before the search: "CAR" then gives 6 and "NAR" 7, while "CA" stays
    // calcium, 20.
    symbol = Wm01::Capped(Upper(std::move(symbol)), 255);
    if (symbol == "CAR")
        symbol = "C";
    else if (symbol == "NAR")
        symbol = "N";
    // Row 0 ("LP") is a pseudo element and never matches.
    for (int n = 1; n <= kLastElement; ++n)
        if (symbol == Upper(Atom_inf[static_cast<size_t>(n)].Element_symbol))
            return static_cast<int16_t>(n);
    return 0;
}

// Stricter than Atomnumber, because case carries meaning in SMILES, where a lower-case letter
// marks an aromatic atom. Longer symbols must match the table's spelling exactly: "Cl" gives 17,
// but "CL" gives 0.
int16_t Atomnumbersmiles(std::string symbol)
{
    // Only a single letter is raised, so aromatic "c" is found as carbon, 6. Raising the first
    // letter of longer texts would turn "co" into cobalt; as it stands, "co" gives 0.
    if (symbol.size() == 1)
        symbol[0] = Upper(symbol[0]);
    for (int n = 1; n <= kLastElement; ++n)
        if (symbol == Atom_inf[static_cast<size_t>(n)].Element_symbol)
            return static_cast<int16_t>(n);
    return 0;
}

// Number 0 is inside the table and gives "Noname"; only numbers outside it give an empty text. The
// result is a copy the caller owns.
std::string Atom_name(int16_t number)
{
    if (number < 0 || number > kLastElement)
        return {};
    return std::string(kElements[static_cast<size_t>(number)].Name);
}

// Texts carry their capacities in Capped at each assignment, so start-up has nothing to set.
void init() { }
void fini() { }

}  // namespace Wm159
