// Element families and heteroatom words of the naming engine.

#include "sn_elements.h"
#include "sn_atomHelpers.h"

#include "sn_exception.h"

#include "qkPeriodicTable.h"
#include "vrMolecule.h"

#include <cctype>
#include <initializer_list>
#include <utility>

namespace {

using snatoms::EndsWith;

using Pairs = std::initializer_list<std::pair<int, int>>;

// Element to number: the seniority tables and their common tail of metals and noble gases.
constexpr Pairs kBaseChainHead = {
    {7, 1},   {15, 2},  {33, 3},  {51, 4},  {83, 5},  {14, 6},  {32, 7},  {50, 8},
    {82, 9},  {5, 10},  {13, 11}, {31, 12}, {49, 13}, {81, 14}, {8, 15},  {16, 16},
    {34, 17}, {52, 18}, {84, 19}, {9, 21},  {17, 22}, {35, 23}, {53, 24}, {85, 25},
};
constexpr Pairs kHeterocycleHead = {
    {9, 1},   {17, 2},  {35, 3},  {53, 4},  {85, 5},  {8, 6},   {16, 7},  {34, 8},  {52, 9},
    {84, 10}, {1, 11},  {7, 12},  {15, 13}, {33, 14}, {51, 15}, {83, 16}, {6, 17},  {14, 18},
    {32, 19}, {50, 20}, {82, 21}, {5, 22},  {13, 23}, {31, 24}, {49, 25}, {81, 26},
};
constexpr Pairs kCommonTail = {
    {30, 27},  {48, 28},  {80, 29},  {29, 30},  {47, 31},  {79, 32},  {28, 33},  {46, 34}, {78, 35},  {27, 36},
    {45, 37},  {77, 38},  {109, 39}, {26, 40},  {44, 41},  {76, 42},  {108, 43}, {25, 44}, {43, 45},  {75, 46},
    {107, 47}, {24, 48},  {42, 49},  {74, 50},  {106, 51}, {23, 52},  {41, 53},  {73, 54}, {105, 55}, {22, 56},
    {40, 57},  {72, 58},  {104, 59}, {21, 60},  {39, 61},  {57, 62},  {58, 63},  {59, 64}, {60, 65},  {61, 66},
    {62, 67},  {63, 68},  {64, 69},  {65, 70},  {66, 71},  {67, 72},  {68, 73},  {69, 74}, {70, 75},  {71, 76},
    {89, 77},  {90, 78},  {91, 79},  {92, 80},  {93, 81},  {94, 82},  {95, 83},  {96, 84}, {97, 85},  {98, 86},
    {99, 87},  {100, 88}, {101, 89}, {102, 90}, {103, 91}, {4, 92},   {12, 93},  {20, 94}, {38, 95},  {56, 96},
    {88, 97},  {3, 98},   {11, 99},  {19, 100}, {37, 101}, {55, 102}, {87, 103}, {2, 104}, {10, 105}, {18, 106},
    {36, 107}, {54, 108}, {86, 109},
};
constexpr Pairs kAlternating = {
    {8, 6},   {16, 7},  {34, 8},  {52, 9},  {84, 10}, {7, 11},  {15, 12}, {33, 13}, {51, 14}, {83, 15},
    {14, 16}, {32, 17}, {50, 18}, {82, 19}, {5, 20},  {13, 21}, {31, 22}, {49, 23}, {81, 24},
};
constexpr Pairs kRingFusion = {
    {7, 1},   {9, 2},   {17, 3},  {35, 4},  {53, 5},  {8, 6},   {16, 7}, {34, 8},  {52, 9},  {15, 10}, {33, 11},
    {51, 12}, {83, 13}, {14, 14}, {32, 15}, {50, 16}, {82, 17}, {5, 18}, {13, 19}, {31, 20}, {49, 21}, {81, 22},
};
constexpr Pairs kRingFusionPlus = {
    {9, 1},   {17, 2},  {35, 3},  {53, 4},  {8, 5},   {16, 6},  {34, 7}, {52, 8},  {7, 9},   {15, 10}, {33, 11},
    {51, 12}, {83, 13}, {14, 14}, {32, 15}, {50, 16}, {82, 17}, {5, 18}, {13, 19}, {31, 20}, {49, 21}, {81, 22},
};

constexpr std::pair<int, const char*> kReplacementPrefixes[] = {
    {4, "berylla"},    {5, "bora"},       {6, "carba"},    {7, "aza"},         {8, "oxa"},       {9, "fluora"},
    {12, "magnesa"},   {13, "alumina"},   {14, "sila"},    {15, "phospha"},    {16, "thia"},     {17, "chlora"},
    {20, "calca"},     {21, "scanda"},    {22, "titana"},  {23, "vanada"},     {24, "chroma"},   {25, "mangana"},
    {26, "ferra"},     {27, "cobalta"},   {28, "nickela"}, {29, "cupra"},      {30, "zinca"},    {31, "galla"},
    {32, "germa"},     {33, "arsa"},      {34, "selena"},  {35, "broma"},      {38, "stronta"},  {39, "yttra"},
    {40, "zircona"},   {41, "nioba"},     {42, "molybda"}, {43, "techneta"},   {44, "ruthena"},  {45, "rhoda"},
    {46, "pallada"},   {47, "argenta"},   {48, "cadma"},   {49, "inda"},       {50, "stanna"},   {51, "stiba"},
    {52, "tellura"},   {53, "ioda"},      {56, "bara"},    {57, "lanthana"},   {58, "cera"},     {59, "praseodyma"},
    {60, "neodyma"},   {61, "prometha"},  {62, "samara"},  {63, "europa"},     {64, "gadolina"}, {65, "terba"},
    {66, "dysprosa"},  {67, "holma"},     {68, "erba"},    {69, "thula"},      {70, "ytterba"},  {71, "luteta"},
    {72, "hafna"},     {73, "tantala"},   {74, "tungsta"}, {75, "rhena"},      {76, "osma"},     {77, "irida"},
    {78, "platina"},   {79, "aura"},      {80, "mercura"}, {81, "thalla"},     {82, "plumba"},   {83, "bisma"},
    {84, "polona"},    {85, "astata"},    {88, "rada"},    {89, "actina"},     {90, "thora"},    {91, "protactina"},
    {92, "urana"},     {93, "neptuna"},   {94, "plutona"}, {95, "america"},    {96, "cura"},     {97, "berkela"},
    {98, "californa"}, {99, "einsteina"}, {100, "ferma"},  {101, "mendeleva"}, {102, "nobela"},  {103, "lawrenca"},
};

vrSet MakeElementSet(std::initializer_list<int> elements)
{
    vrSet set;
    for (int e : elements)
        set.SetMem(e);
    return set;
}

// A word table by element with the answer for every element it does not list under key 0.
using WordTable = std::map<int, std::string>;
const std::string& Lookup(const WordTable& table, int element)
{
    const auto found = table.find(element);
    return found != table.end() ? found->second : table.at(0);
}

const WordTable& HalogenWords(int form)
{
    static const WordTable tables[3] = {
        {{9, "fluorido"}, {17, "chlorido"}, {35, "bromido"}, {53, "iodido"}, {85, "astatido"}, {0, "%1016%"}},
        {{9, "fluoro"}, {17, "chloro"}, {35, "bromo"}, {53, "iodo"}, {85, "astato"}, {0, "%1016%"}},
        {{9, "fluoride"}, {17, "chloride"}, {35, "bromide"}, {53, "iodide"}, {85, "astatide"}, {0, "%1016%"}},
    };
    return tables[form];
}

const std::map<int, int>& ByElement(Pairs head, bool withTail, std::map<int, int>& table)
{
    if (table.empty()) {
        for (const auto& [element, number] : head)
            table[element] = number;
        if (withTail)
            for (const auto& [element, number] : kCommonTail)
                table[element] = number;
    }
    return table;
}

const std::map<int, int>& BaseChainTable()
{
    static std::map<int, int> table;
    return ByElement(kBaseChainHead, true, table);
}
const std::map<int, int>& HeterocycleTable()
{
    static std::map<int, int> table;
    return ByElement(kHeterocycleHead, true, table);
}

const qk::qkPeriodicTable& ActiveTable()
{
    const qk::qkPeriodicTable* table = qk::qkPeriodicTable::m_pActiveTable;
    return table ? *table : qk::qkPeriodicTable::m_defaultTable;
}

// The element's name as the active element table spells it.
std::string ElementName(int element)
{
    const auto& elements = ActiveTable().GetElements();
    if (element < 0 || element >= static_cast<int>(elements.size()))
        return std::string();
    return elements[static_cast<size_t>(element)].m_name;
}

int PickHeteroatom(const vrMolecule& mol, const vrSet& atoms, bool preferred, int emptyError)
{
    if (atoms.IsEmpty())
        ThrowSNException(emptyError);
    std::map<int, int> byRank;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const int e = mol.GetAtom(a)->GetElement();
        byRank[e > 109 ? 99999 : GetHeterocycleHeteroatomSeniority(e)] = a;
    }
    return preferred ? byRank.begin()->second : byRank.rbegin()->second;
}

}  // namespace

bool IsHalogenElement(int e) { return e == 9 || e == 17 || e == 35 || e == 53 || e == 85; }
bool IsTetrelElement(int e) { return e == 6 || e == 14 || e == 32 || e == 50 || e == 82; }
bool IsPnictogenElement(int e) { return e == 7 || e == 15 || e == 33 || e == 51 || e == 83; }
bool IsGroup13Element(int e) { return e == 5 || e == 13 || e == 31 || e == 49 || e == 81; }
bool IsAlkaliMetal(int e) { return e == 3 || e == 11 || e == 19 || e == 37 || e == 55 || e == 87; }
bool IsAlkalineEarthMetal(int e) { return e == 4 || e == 12 || e == 20 || e == 38 || e == 56 || e == 88; }

const std::string& GetElementSymbol(int element) { return ActiveTable().GetSymbol(element); }

std::string GetElementName(int element)
{
    std::string name = ElementName(element);
    if (!name.empty())
        name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    return name;
}

std::string GetHydrogenName(int massNumber)
{
    return massNumber == 2 ? "deuterium" : massNumber == 3 ? "tritium" : "hydrogen";
}

const vrSet& GetHalogenSet()
{
    static const vrSet set = MakeElementSet({9, 17, 35, 53, 85});
    return set;
}

const vrSet& GetChalcogenSet()
{
    static const vrSet set = MakeElementSet({8, 16, 34, 52});
    return set;
}

const vrSet& GetHeterochainTerminators()
{
    static const vrSet set = MakeElementSet({6, 14, 32, 50, 82, 5, 13, 31, 49, 81});
    return set;
}

const vrSet& GetMetals()
{
    static const vrSet set = [] {
        vrSet metals = MakeElementSet({3, 11, 19, 37, 55, 87, 4, 12, 20, 38, 56, 88, 13, 31, 49, 81});
        metals.FillRange(21, 30);
        metals.FillRange(39, 48);
        metals.FillRange(57, 80);
        metals.FillRange(89, 112);
        return metals;
    }();
    return set;
}

const std::string& GetHalogenInfixName(const int& element) { return Lookup(HalogenWords(0), element); }
const std::string& GetHalogenSubstitutionName(const int& element) { return Lookup(HalogenWords(1), element); }
const std::string& GetHalogenFunctionalClassName(const int& element) { return Lookup(HalogenWords(2), element); }

const std::string& GetChalcogenFunctionalClassName(const int& element)
{
    static const WordTable table = {{8, "oxide"},      {16, "sulfide"},  {34, "selenide"},
                                    {52, "telluride"}, {84, "polonide"}, {0, "%1119%"}};
    return Lookup(table, element);
}

const std::string& GetChalcogenBaseName(const int& element)
{
    static const WordTable table = {{8, ""}, {16, "thio"}, {34, "seleno"}, {52, "telluro"}, {84, "polono"}};
    const auto found = table.find(element);
    if (found == table.end())
        ThrowSNException(1020);
    return found->second;
}

int GetHeteroatomStandardBondingNumber(const int& element)
{
    if (element <= 0 || element > 109)
        return 1035;
    switch (element) {
    case 5:
    case 13:
    case 31:
    case 49:
    case 81:
    case 7:
    case 15:
    case 33:
    case 51:
    case 83:
        return 3;
    case 6:
    case 14:
    case 32:
    case 50:
    case 82:
        return 4;
    case 8:
    case 16:
    case 34:
    case 52:
    case 84:
        return 2;
    case 9:
    case 17:
    case 35:
    case 53:
    case 85:
        return 1;
    default:
        return 0;
    }
}

std::string GetHeteroatomRadicalName(const int& element)
{
    if (element < 0 || element > 109)
        ThrowSNException(1206);
    static const WordTable fixed = {{1, "hydrido"},   {7, "amino"},    {8, "oxy"},     {15, "phosphorio"},
                                    {25, "manganio"}, {26, "ferrio"},  {29, "cuprio"}, {33, "arsenio"},
                                    {47, "argentio"}, {50, "stannio"}, {79, "aurio"},  {82, "plumbio"},
                                    {86, "radonio"}};
    const auto found = fixed.find(element);
    if (found != fixed.end())
        return found->second;
    std::string name = GetElementName(element);
    // The first ending that applies goes.
    static const std::pair<const char*, size_t> kEndings[] = {{"ium", 4}, {"ine", 4}, {"on", 3}, {"um", 3}, {"y", 2}};
    for (const auto& [ending, minimum] : kEndings) {
        if (name.size() >= minimum && EndsWith(name, ending)) {
            name.erase(name.size() - std::char_traits<char>::length(ending));
            break;
        }
    }
    return name + "io";
}

const std::string& GetHeteroatomReplacementName(const int& element, const bool&)
{
    static const WordTable table = [] {
        WordTable words;
        for (const auto& [e, word] : kReplacementPrefixes)
            words[e] = word;
        words[0] = "%1034%";
        return words;
    }();
    return Lookup(table, element);
}

std::string GetHeteroatomSubstitutionName(const int& element, const bool& hydride)
{
    static const WordTable stems = {{8, "oxida"}, {16, "sulfa"},   {34, "sela"}, {52, "tella"}, {84, "pola"},
                                    {14, "sila"}, {15, "phosphi"}, {33, "arsi"}, {51, "stibi"}, {83, "bismuthi"}};
    static const WordTable hydrides = {{8, "oxidan"}, {16, "sulfan"}, {34, "selan"}, {52, "tellan"}, {84, "polan"}};
    if (qk::qkPeriodicTable::IsChalcogen(element) && hydride)
        return hydrides.at(element);
    if (stems.count(element))
        return stems.at(element);
    if (IsHalogenElement(element) && element != 85)
        return GetHalogenSubstitutionName(element);
    return GetHeteroatomReplacementName(element);
}

int GetBaseChainHeteroatomSeniority(int element)
{
    const auto& table = BaseChainTable();
    const auto found = table.find(element);
    return found != table.end() ? found->second : 999;
}

int GetHeterocycleHeteroatomSeniority(int element)
{
    if (element == 0)
        return 1035;
    const auto& table = HeterocycleTable();
    const auto found = table.find(element);
    return found != table.end() ? found->second : 99999;
}

int AlternatingHeteroPriority(int element)
{
    static std::map<int, int> table;
    const auto& priorities = ByElement(kAlternating, false, table);
    const auto found = priorities.find(element);
    return found != priorities.end() ? found->second : 0;
}

const std::map<int, int>& GetHeterochainHeteroatomPriority()
{
    static std::map<int, int> priority;
    if (priority.empty())
        for (int e = 2; e <= 109; ++e)
            priority[GetBaseChainHeteroatomSeniority(e)] = e;
    return priority;
}

const std::map<int, int>& GetHeterocycleHeteroatomPriority()
{
    static std::map<int, int> priority;
    if (priority.empty())
        for (int e = 1; e <= 109; ++e)
            priority[GetHeterocycleHeteroatomSeniority(e)] = e;
    return priority;
}

const std::map<int, int>& GetRingFusionHeteroatomSeniority()
{
    static std::map<int, int> table;
    return ByElement(kRingFusion, false, table);
}

const std::map<int, int>& GetRingFusionHeteroatomSeniorityPlus()
{
    static std::map<int, int> table;
    return ByElement(kRingFusionPlus, false, table);
}

int GetPreferredHeteroatom(const vrMolecule& mol, const vrSet& atoms) { return PickHeteroatom(mol, atoms, true, 1105); }

int GetLeastPreferredHeteroatom(const vrMolecule& mol, const vrSet& atoms)
{
    return PickHeteroatom(mol, atoms, false, 1106);
}
