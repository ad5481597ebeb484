#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "qkPeriodicTable.h"

using qk::qkElement;
using qk::qkPeriodicTable;

namespace {

std::vector<std::string> DefaultLines()
{
    std::vector<std::string> lines;
    std::string text = qk::kDefaultElementTableText;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

// Loads the default table into a table of its own and makes it active for
// the test, restoring the previous active table afterwards.
class DefaultTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        int number = -1;
        std::string error;
        ASSERT_TRUE(table.LoadElementsTable(qk::kDefaultElementTableText, number, error)) << error;
        EXPECT_EQ(number, 0);
        previous = qkPeriodicTable::SetPTable(table);
    }
    void TearDown() override { qkPeriodicTable::SetPTable(*previous); }

    const qkElement& El(int z) const { return table.GetElements().at(static_cast<size_t>(z)); }

    qkPeriodicTable table;
    qkPeriodicTable* previous = nullptr;
};

}  // namespace

TEST(DefaultElementTableText, HasItsLinesInItsLayout)
{
    const std::vector<std::string> lines = DefaultLines();
    ASSERT_EQ(lines.size(), 3042u);
    int elementLines = 0, isotopeLines = 0;
    for (const std::string& line : lines) {
        ASSERT_FALSE(line.empty());
        if (line[0] == '\t') {
            EXPECT_EQ(line.find_first_not_of('\t'), 5u) << line;
            ++isotopeLines;
        } else {
            ++elementLines;
        }
    }
    EXPECT_EQ(elementLines, 112);
    EXPECT_EQ(isotopeLines, 2930);
    EXPECT_NE(lines.back().back(), '\n');

    // Rows the program has always shipped; "*" stands for our own discovery text.
    const char* const rows[] = {
        "H      1   1.008      (1)\tHydrogen\t1312.0\t2.2\t-259.14\t-252.87\t0.07\t25\t1 1 *",
        "\t\t\t\t\t1.0078250321\t99.9885",
        "\t\t\t\t\t2.0141017780\t0.0115\tD",
        "\t\t\t\t\t3.0160492675\t0\tT",
        "C      6   12.011     (4)\tCarbon\t1086.5\t2.55\t3527\t4000\t2.267\t70\t14 2 Prehistoric",
        "\t\t\t\t\t12.0000000\t98.93",
        "\t\t\t\t\t13.0033548378\t1.07",
        "Cl    17   35.45     (1,3,5,7)\tChlorine\t1251.2\t3.16\t-101.55\t-34.04\t1.56\t100\t17 3 *",
        "Sc    21   44.955912   ()\tScandium\t633.1\t1.36\t1541\t2830\t2.985\t160\t3 4 *",
        "Ge    32   72.63      (4,2)\tGermanium\t762\t2.01\t938.25\t2820\t5.323\t125\t14 4 *",
    };
    for (const std::string row : rows) {
        const bool ownText = row.back() == '*';
        const std::string fixedPart = ownText ? row.substr(0, row.size() - 1) : row;
        int found = 0;
        for (const std::string& line : lines)
            if (ownText ? line.compare(0, fixedPart.size(), fixedPart) == 0 && line.size() > fixedPart.size()
                        : line == fixedPart)
                ++found;
        EXPECT_EQ(found, 1) << row;
    }
    // Each element line is followed by its own isotopes in order of mass number: the carbon
    // lines from 8C run together.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind("C      6", 0) == 0) {
            ASSERT_LT(i + 7, lines.size());
            EXPECT_EQ(lines[i + 1], "\t\t\t\t\t8.037675\t0");
            EXPECT_EQ(lines[i + 5], "\t\t\t\t\t12.0000000\t98.93");
            EXPECT_EQ(lines[i + 6], "\t\t\t\t\t13.0033548378\t1.07");
            EXPECT_EQ(lines[i + 7], "\t\t\t\t\t14.003241988\t0");
        }
}

TEST_F(DefaultTable, HoldsEveryElementWithItsIsotopes)
{
    ASSERT_EQ(table.GetElements().size(), 113u);
    EXPECT_TRUE(table.GetElements()[0].m_symbol.empty());
    // Every element lists its nuclides; these have no natural one.
    const std::set<int> withoutNatural = {43, 61,  84,  85,  86,  87,  88,  89,  93,  94,  95,  96,  97,  98,
                                          99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112};
    size_t isotopes = 0, natural = 0;
    for (int z = 1; z <= 112; ++z) {
        EXPECT_EQ(El(z).m_atomicNumber, z);
        EXPECT_FALSE(El(z).m_symbol.empty());
        EXPECT_EQ(table.GetAtomicNo(El(z).m_symbol), z);
        // Copernicium's one nuclide is listed without a mass.
        EXPECT_EQ(El(z).m_isotopes.empty(), z == 112) << z;
        EXPECT_EQ(El(z).GetMostCommonIsotope() == nullptr, withoutNatural.count(z) == 1) << z;
        EXPECT_GE(El(z).m_group, 1);
        EXPECT_LE(El(z).m_group, 18);
        isotopes += El(z).m_isotopes.size();
        for (const qkIsotope& isotope : El(z).m_isotopes)
            natural += isotope.m_abundance.GetValue() > 0 ? 1 : 0;
    }
    EXPECT_EQ(isotopes, 2930u);
    EXPECT_EQ(natural, 288u);
    // Radionuclides a labelled structure is drawn with, each with its mass from the table.
    const struct {
        int z, massNumber;
        double mass;
    } nuclides[] = {{1, 3, 3.0160492675},   {6, 11, 11.0114338},    {6, 14, 14.003241988},
                    {9, 18, 18.0009377},    {15, 32, 31.97390716},  {16, 35, 34.96903214},
                    {53, 125, 124.9046241}, {53, 131, 130.9061242}, {43, 99, 98.9062546}};
    for (const auto& n : nuclides) {
        const qkIsotope* isotope = El(n.z).GetIsotope(n.massNumber);
        ASSERT_NE(isotope, nullptr) << n.massNumber << El(n.z).m_symbol;
        EXPECT_DOUBLE_EQ(isotope->m_mass.GetValue(), n.mass) << n.massNumber << El(n.z).m_symbol;
        EXPECT_EQ(isotope->m_abundance.GetValue(), 0.0) << n.massNumber << El(n.z).m_symbol;
    }
    EXPECT_EQ(El(6).GetMostCommonIsotope()->m_massNumber, 12);
    // Technetium has no natural isotope: its exact mass stays its table mass, that of 99Tc.
    EXPECT_DOUBLE_EQ(El(43).GetExactMass().GetValue(), El(43).m_mass.GetValue());
    EXPECT_EQ(El(6).GetIsotope(40), nullptr);
    EXPECT_EQ(table.GetIsotopeElements().size(), 2u);

    const qkElement& c = El(6);
    EXPECT_EQ(c.m_name, "Carbon");
    EXPECT_DOUBLE_EQ(c.m_ionizationEnergy.GetValue(), 1086.5);
    EXPECT_DOUBLE_EQ(c.m_electronegativity.GetValue(), 2.55);
    EXPECT_DOUBLE_EQ(c.m_meltingPoint.GetValue(), 3527);
    EXPECT_DOUBLE_EQ(c.m_boilingPoint.GetValue(), 4000);
    EXPECT_DOUBLE_EQ(c.m_density.GetValue(), 2.267);
    EXPECT_EQ(c.m_atomicRadius, 70);
    EXPECT_EQ(c.m_group, 14);
    EXPECT_EQ(c.m_period, 2);
    EXPECT_EQ(c.m_discovery, "Prehistoric");
    EXPECT_EQ(c.m_mass.GetUncertainty(), 0.0);
    EXPECT_EQ(c.m_mass.NumSigFig(), 1000);
}

TEST_F(DefaultTable, GivesTheStandardMasses)
{
    const struct {
        const char* symbol;
        double mass;
    } masses[] = {{"H", 1.008},      {"C", 12.011}, {"N", 14.007}, {"O", 15.999},  {"S", 32.06},
                  {"Cl", 35.45},     {"Li", 6.94},  {"B", 10.81},  {"Si", 28.085}, {"Br", 79.904},
                  {"Tc", 98.906265}, {"Pm", 145},   {"Po", 209},   {"At", 210},    {"Rn", 222},
                  {"Fr", 223},       {"Ra", 226},   {"Ac", 227},   {"Np", 237},    {"Pu", 244}};
    for (const auto& m : masses) {
        const int z = table.GetAtomicNo(m.symbol);
        ASSERT_GT(z, 0) << m.symbol;
        // Loading adds half a unit of the tenth decimal.
        EXPECT_NEAR(table.GetMass(z).GetValue(), m.mass + 5e-11, 1e-12) << m.symbol;
    }
    EXPECT_EQ(table.GetMass(0).GetValue(), 0.0);
    EXPECT_EQ(table.GetMass(113).GetValue(), 0.0);
    EXPECT_EQ(table.GetMass(113).GetUncertainty(), 0.0);
    EXPECT_DOUBLE_EQ(El(6).GetExactMass().GetValue(), 12.0);
    EXPECT_DOUBLE_EQ(El(43).GetExactMass().GetValue(), El(43).m_mass.GetValue());
}

TEST_F(DefaultTable, GivesTheListedValences)
{
    const struct {
        const char* symbols;
        std::vector<int> valences;  // as listed, preferred first
    } rows[] = {
        {"H F", {1}},
        {"He Ne Ar Rn", {0}},
        {"Li Na K Rb Cs Fr", {0, 1}},
        {"Be Mg Ca Sr Ba Ra", {0, 2}},
        {"B Al N", {3}},
        {"C Si", {4}},
        {"O", {2}},
        {"P As Sb Bi", {3, 5}},
        {"S Se Te", {2, 4, 6}},
        {"Cl Br I At", {1, 3, 5, 7}},
        {"Ga", {2, 3}},
        {"Ge Sn Pb", {4, 2}},
        {"Kr", {0, 2}},
        {"In", {1, 2, 3}},
        {"Xe", {0, 2, 4, 6}},
        {"Tl", {1, 3}},
        {"Po", {2, 3, 4, 6}},
    };
    std::set<int> listed;
    for (const auto& row : rows) {
        std::istringstream symbols(row.symbols);
        std::string symbol;
        while (symbols >> symbol) {
            const int z = table.GetAtomicNo(symbol);
            ASSERT_GT(z, 0) << symbol;
            listed.insert(z);
            std::vector<int> sorted = row.valences;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(El(z).m_valences.GetValues(), sorted) << symbol;
            EXPECT_EQ(El(z).m_valences.GetPreferred(), row.valences.front()) << symbol;
        }
    }
    for (int z = 1; z <= 112; ++z)
        if (!listed.count(z)) {
            EXPECT_TRUE(El(z).m_valences.empty()) << El(z).m_symbol;
        }
}

TEST_F(DefaultTable, LooksUpSymbols)
{
    EXPECT_EQ(table.GetAtomicNo("Cl"), 17);
    EXPECT_EQ(table.GetAtomicNo("D"), 1);
    EXPECT_EQ(table.GetAtomicNo("T"), 1);
    EXPECT_EQ(table.GetAtomicNo("cl"), 0);
    EXPECT_EQ(table.GetAtomicNo(""), 0);
    EXPECT_EQ(table.GetSymbol(0), "?");
    EXPECT_EQ(table.GetSymbol(113), "?");
    EXPECT_EQ(table.GetSymbol(-5), "?");
    EXPECT_EQ(table.GetSymbol(26), "Fe");

    int length = -1;
    short isotope = -1;
    EXPECT_EQ(table.FindElement("Dy", &length, false, &isotope), 66);
    EXPECT_EQ(length, 2);
    EXPECT_EQ(table.FindElement("D2", &length, false, &isotope), 0);
    EXPECT_EQ(length, 1);
    EXPECT_EQ(table.FindElement("D2", &length, true, &isotope), 1);
    EXPECT_EQ(isotope, 2);
    EXPECT_EQ(table.FindElement("Cl2", &length, true, &isotope), 17);
    EXPECT_EQ(length, 2);
    EXPECT_EQ(isotope, 0);
    EXPECT_EQ(table.FindElement("Cx", &length, true, nullptr), 6);
    EXPECT_EQ(length, 1);
    EXPECT_EQ(table.FindElement("xyz", &length, true, &isotope), 0);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(table.FindElement("", nullptr, true, nullptr), 0);
    EXPECT_EQ(table.LookupElement("Q"), nullptr);

    const qkElement& h = El(1);
    ASSERT_EQ(h.m_isotopes.size(), 6u);
    const qkElement* d = table.LookupElement("D");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->m_atomicNumber, 1);
    EXPECT_EQ(d->m_isotopeMassNumber, 2);
    ASSERT_EQ(d->m_isotopes.size(), 3u);
    EXPECT_EQ(d->m_isotopes[0].m_massNumber, 1);
    EXPECT_EQ(d->m_isotopes[1].m_massNumber, 2);
    EXPECT_EQ(d->m_isotopes[2].m_massNumber, 2);
    EXPECT_DOUBLE_EQ(d->m_mass.GetValue(), 2.0141017780);
    ASSERT_NE(h.GetIsotope(3), nullptr);
    ASSERT_NE(h.GetIsotope(3)->GetSymbol(), nullptr);
    EXPECT_EQ(*h.GetIsotope(3)->GetSymbol(), "T");
    EXPECT_EQ(h.GetIsotope(1)->GetSymbol(), nullptr);
    EXPECT_EQ(h.GetIsotope(7), nullptr);
    EXPECT_EQ(h.GetMostCommonIsotope()->m_massNumber, 1);
}

TEST_F(DefaultTable, GivesIntendedValences)
{
    for (int b = -1; b <= 8; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(table.GetIntendedValence(32, b), 4);  // Ge (4,2)
        EXPECT_EQ(table.GetIntendedValence(16, b), b <= 2 ? 2 : b <= 4 ? 4 : 6);  // S (2,4,6)
        EXPECT_EQ(table.GetIntendedValence(3, b), b <= 0 ? 0 : 1);  // Li (0,1)
        EXPECT_EQ(table.GetIntendedValence(26, b), 0);  // Fe ()
    }
    EXPECT_EQ(table.GetIntendedValence(0, 1), 0);
    EXPECT_EQ(table.GetIntendedValence(500, 1), 0);

    EXPECT_EQ(&El(12).GetValences(2), &El(10).m_valences);  // Mg2+ has neon's electrons
    EXPECT_EQ(El(7).GetValences(1).GetValues(), std::vector<int>{4});
    EXPECT_EQ(El(8).GetValences(-1).GetValues(), std::vector<int>{1});
    EXPECT_TRUE(El(1).GetValences(1).empty());  // no element 0
    EXPECT_EQ(&El(26).GetValences(3), &El(26).m_valences);  // its own empty list
    EXPECT_TRUE(El(26).GetValences(3).empty());

    EXPECT_EQ(qkPeriodicTable::DefaultValence(0), 0);
    EXPECT_EQ(qkPeriodicTable::DefaultValence(104), 0);
    EXPECT_EQ(qkPeriodicTable::DefaultValence(26), 8);
    EXPECT_EQ(qkPeriodicTable::DefaultValence(6), 4);
    EXPECT_EQ(qkPeriodicTable::DefaultValence(92), 6);
}

TEST(PeriodicTable, ClassifiesMetalsWithoutData)
{
    std::set<int> expected;
    for (auto [lo, hi] : {std::pair{3, 4}, {11, 12}, {19, 30}, {37, 48}, {55, 80}, {87, 112}})
        for (int z = lo; z <= hi; ++z)
            expected.insert(z);
    for (int z = -1; z <= 120; ++z)
        EXPECT_EQ(qkPeriodicTable::IsAlkaliOrAlkalineEarthOrTransitionMetal(z), expected.count(z) == 1) << z;

    std::set<int> metals;
    for (auto [lo, hi] : {std::pair{3, 4}, {11, 13}, {19, 32}, {37, 51}, {55, 84}, {87, 300}})
        for (int z = lo; z <= hi; ++z)
            metals.insert(z);
    for (int z = -1; z <= 300; ++z)
        EXPECT_EQ(qkPeriodicTable::IsMetal(z), metals.count(z) == 1) << z;

    // The d and f blocks, lanthanides and actinides included, end to end.
    for (int z : {21, 30, 39, 48, 57, 58, 71, 80, 89, 103, 112})
        EXPECT_TRUE(qkPeriodicTable::IsTransitionOrInnerTransitionMetal(z)) << z;
    for (int z : {0, 20, 31, 38, 49, 56, 81, 88, 113})
        EXPECT_FALSE(qkPeriodicTable::IsTransitionOrInnerTransitionMetal(z)) << z;
    for (int z : {8, 16, 34, 52, 84})
        EXPECT_TRUE(qkPeriodicTable::IsChalcogen(z)) << z;
    for (int z : {0, 7, 9, 15, 33, 85})
        EXPECT_FALSE(qkPeriodicTable::IsChalcogen(z)) << z;
}

TEST(PeriodicTable, ValenceListKeepsThePreferredValue)
{
    const qk::qkValenceList ge(std::vector<int>{4, 2});
    EXPECT_EQ(ge.GetValues(), (std::vector<int>{2, 4}));
    EXPECT_EQ(ge.GetPreferred(), 4);
    EXPECT_EQ(ge.FindSmallest(3), 4);
    EXPECT_EQ(ge.FindSmallest(5), -1);
    const qk::qkValenceList none;
    EXPECT_EQ(none.GetPreferred(), 0);
    EXPECT_EQ(none.GetIntendedValence(3), 0);
}

TEST(ElementTableText, TreatsEveryLineBreakAsOne)
{
    const std::string a = "Aa 1 1.0 (0,1) A";
    const std::string iso = "\t2.0 50";
    const std::string b = "Bb 2 2.0 () B";
    for (const char* br : {"\n", "\r", "\r\n", "\n\r"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(br)));
        qkPeriodicTable table;
        int n = 0;
        std::string error;
        ASSERT_TRUE(table.LoadElementsTable(a + br + iso + br + br + "# note" + br + b, n, error)) << error;
        ASSERT_EQ(table.GetElements().size(), 3u);
        EXPECT_EQ(table.GetElements()[1].m_valences.GetValues(), (std::vector<int>{0, 1}));
        EXPECT_EQ(table.GetElements()[1].m_isotopes.size(), 1u);
        EXPECT_TRUE(table.GetElements()[2].m_valences.empty());
        EXPECT_EQ(table.GetElements()[2].m_name, "B");
    }
}

TEST(ElementTableText, ReadsFieldsLikeTheFileFormat)
{
    qkPeriodicTable table;
    int n = 0;
    std::string error;
    ASSERT_TRUE(
        table.LoadElementsTable("Xx_y 5 10.5 (x9,2) Name 1.5 2.5 3.5 4.5 5.5 120.9 7 3  \t Found  in  1900 \t\r\n"
                                "Qq 6 oops (1) Never 1 2 3\n"
                                "*  7",
                                n, error));
    const qkElement& x = table.GetElements().at(5);
    EXPECT_EQ(x.m_symbol, "Xx y");
    EXPECT_EQ(table.GetAtomicNo("Xx y"), 5);
    EXPECT_NEAR(x.m_mass.GetValue(), 10.5 + 5e-11, 1e-12);
    EXPECT_EQ(x.m_valences.GetValues(), (std::vector<int>{2, 9}));
    EXPECT_EQ(x.m_valences.GetPreferred(), 9);
    EXPECT_EQ(x.m_name, "Name");
    EXPECT_EQ(x.m_ionizationEnergy.GetValue(), 1.5);
    EXPECT_EQ(x.m_electronegativity.GetValue(), 2.5);
    EXPECT_EQ(x.m_meltingPoint.GetValue(), 3.5);
    EXPECT_EQ(x.m_boilingPoint.GetValue(), 4.5);
    EXPECT_EQ(x.m_density.GetValue(), 5.5);
    EXPECT_EQ(x.m_atomicRadius, 120);
    EXPECT_EQ(x.m_group, 7);
    EXPECT_EQ(x.m_period, 3);
    EXPECT_EQ(x.m_discovery, "Found  in  1900");
    // An unreadable field leaves it and all later ones at zero or empty.
    const qkElement& q = table.GetElements().at(6);
    EXPECT_EQ(q.m_symbol, "Qq");
    EXPECT_NEAR(q.m_mass.GetValue(), 5e-11, 1e-12);
    EXPECT_TRUE(q.m_valences.empty());
    EXPECT_TRUE(q.m_name.empty());
    EXPECT_EQ(q.m_group, 0);
    EXPECT_EQ(table.GetElements().at(7).m_symbol, "*");
}

TEST(ElementTableText, RejectsBadLinesAndKeepsEarlierOnes)
{
    const struct {
        const char* text;
        const char* badLine;
    } cases[] = {
        {"\t1.0 100\nAa 1 1.0 ()", "\t1.0 100"},  // isotope before any element
        {"Aa 1 1.0 ()\nBb 0 2.0 ()", "Bb 0 2.0 ()"},  // Z 0
        {"Aa 1 1.0 ()\nBb -3 2.0 ()", "Bb -3 2.0 ()"},  // negative Z
        {"Aa 1 1.0 ()\nBb", "Bb"},  // missing Z
        {"Aa 1 1.0 ()\nBb x 2.0", "Bb x 2.0"},  // unreadable Z
        {"Aa 1 1.0 ()\n\t0 50\nBb 2 2 ()", "\t0 50"},  // isotope mass 0
        {"Aa 1 1.0 ()\n  -1.5 50", "  -1.5 50"},  // negative isotope mass
        {"Aa 1 1.0 ()\n\tmass 50", "\tmass 50"},  // unreadable isotope mass
        {"Aa 1 1.0 ()\nBb 1000 2.0 ()", "Bb 1000 2.0 ()"},  // beyond the table's range
        {"Aa 1 1.0 ()\nBb 2000000000 2.0 ()", "Bb 2000000000 2.0 ()"},
        {"Aa 1 1.0 ()\nBb 99999999999 2.0 ()", "Bb 99999999999 2.0 ()"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        qkPeriodicTable table;
        int n = 7;
        std::string error;
        EXPECT_FALSE(table.LoadElementsTable(c.text, n, error));
        EXPECT_EQ(n, 0);
        EXPECT_EQ(error, c.badLine);
        EXPECT_LE(table.GetElements().size(), 2u);
        if (c.text[0] == 'A') {
            EXPECT_EQ(table.GetAtomicNo("Aa"), 1);
        }
    }
    qkPeriodicTable table;
    int n = 0;
    std::string error;
    EXPECT_TRUE(table.LoadElementsTable("Aa 999 1 ()", n, error));
    EXPECT_EQ(table.GetElements().size(), 1000u);
}

TEST_F(DefaultTable, GrowsForAHighAtomicNumberAndReloads)
{
    int n = 0;
    std::string error;
    ASSERT_TRUE(table.LoadElementsTable("Zz 200 500 (2) Test\n\t500 100", n, error)) << error;
    ASSERT_EQ(table.GetElements().size(), 201u);
    for (int z = 113; z < 200; ++z) {
        EXPECT_TRUE(El(z).m_symbol.empty());
        EXPECT_FALSE(table.IsValid(z));
        EXPECT_EQ(table.GetSymbol(z), "?");
    }
    EXPECT_EQ(table.GetAtomicNo("Zz"), 200);
    EXPECT_EQ(table.GetIntendedValence(200, 1), 2);
    EXPECT_EQ(El(200).m_isotopes.size(), 1u);

    // Loading again replaces the element records and appends the isotope records.
    ASSERT_TRUE(table.LoadElementsTable(qk::kDefaultElementTableText, n, error)) << error;
    EXPECT_EQ(table.GetElements().size(), 201u);
    EXPECT_EQ(El(1).m_isotopes.size(), 6u);
    EXPECT_EQ(El(6).m_isotopes.size(), 15u);
    ASSERT_EQ(table.GetIsotopeElements().size(), 4u);
    EXPECT_EQ(table.GetSymbolMap().at("D"), -3);
    EXPECT_EQ(table.GetSymbolMap().at("T"), -4);
    EXPECT_EQ(table.GetAtomicNo("D"), 1);
    EXPECT_EQ(table.GetAtomicNo("Cl"), 17);

    // Replacing a record under another symbol drops the old symbol.
    qkElement renamed = El(17);
    renamed.m_symbol = "Kl";
    table.SetElement(17, renamed);
    EXPECT_EQ(table.GetAtomicNo("Cl"), 0);
    EXPECT_EQ(table.GetAtomicNo("Kl"), 17);
    table.Clear();
    EXPECT_TRUE(table.GetElements().empty());
    EXPECT_EQ(table.GetAtomicNo("Kl"), 0);
}

TEST(PeriodicTable, SwapsTheActiveTable)
{
    qkPeriodicTable mine;
    qkPeriodicTable* before = qkPeriodicTable::SetPTable(mine);
    EXPECT_EQ(qkPeriodicTable::m_pActiveTable, &mine);
    EXPECT_EQ(qkPeriodicTable::SetPTable(*before), &mine);
    EXPECT_EQ(qkPeriodicTable::m_pActiveTable, before);
}
