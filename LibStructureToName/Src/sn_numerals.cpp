// Multiplying prefixes, Roman numerals and CIP descriptor words.

#include "sn_numerals.h"

#include "sn_exception.h"

namespace {

const std::string& Word(const std::map<int, std::string>& table, int n, const std::string& missing)
{
    const auto found = table.find(n);
    return found != table.end() ? found->second : missing;
}

}  // namespace

const std::map<int, std::string>& GetMultiplicityPrefixes()
{
    static const std::map<int, std::string> prefixes = {
        {1, "mono"},        {2, "di"},          {3, "tri"},         {4, "tetra"},       {5, "penta"},
        {6, "hexa"},        {7, "hepta"},       {8, "octa"},        {9, "nona"},        {10, "deca"},
        {20, "icosa"},      {30, "triaconta"},  {40, "tetraconta"}, {50, "pentaconta"}, {60, "hexaconta"},
        {70, "heptaconta"}, {80, "octaconta"},  {90, "nonaconta"},  {100, "hecta"},     {200, "dicta"},
        {300, "tricta"},    {400, "tetracta"},  {500, "pentacta"},  {600, "hexacta"},   {700, "heptacta"},
        {800, "octacta"},   {900, "nonacta"},   {1000, "kilia"},    {2000, "dilia"},    {3000, "trilia"},
        {4000, "tetralia"}, {5000, "pentalia"}, {6000, "hexalia"},  {7000, "heptalia"}, {8000, "octalia"},
        {9000, "nonalia"},
    };
    return prefixes;
}

std::string GetMultiplicityPrefix(const int& n, bool mono)
{
    if (n < 0)
        return "%1003%";
    if (n == 0 || (n == 1 && !mono))
        return std::string();
    const auto& prefixes = GetMultiplicityPrefixes();
    const auto found = prefixes.find(n);
    if (found != prefixes.end())
        return found->second;
    const int divisor = n < 100 ? 10 : n < 1000 ? 100 : n < 10000 ? 1000 : 0;
    if (divisor == 0)
        return "%1005%";
    const int remainder = n % divisor;
    const int higher = n - remainder;
    std::string low;
    if (remainder > 10)
        low = GetMultiplicityPrefix(remainder, false);
    else if (remainder == 2)
        low = "do";
    else if (remainder == 1)
        low = higher == 10 ? "un" : "hen";
    else
        low = prefixes.at(remainder);
    std::string high = prefixes.at(higher);
    // icosa loses its i after every unit word but hen: docosa, tricosa, henicosa.
    if (higher == 20 && remainder != 1)
        high.erase(0, 1);
    return low + high;
}

std::string GetKisMultiplicityPrefix(const int& n)
{
    if (n <= 1)
        return std::string();
    if (n == 2)
        return "bis";
    if (n == 3)
        return "tris";
    return GetMultiplicityPrefix(n, false) + "kis";
}

const std::string& GetLatinMultiplicityPrefix(const int& n)
{
    static const std::map<int, std::string> latin = {
        {1, ""},     {2, "bi"},   {3, "ter"},   {4, "quater"},  {5, "quinque"}, {6, "sexi"},     {7, "septi"},
        {8, "octi"}, {9, "novi"}, {10, "deci"}, {11, "undeci"}, {12, "dodeci"}, {13, "trideci"},
    };
    static const std::string missing = "%1037%";
    return Word(latin, n, missing);
}

std::string GetRoman(int n)
{
    if (n <= 0 || n >= 4000)
        ThrowSNException(1013);
    static const std::pair<int, const char*> kLetters[] = {
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
        {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"},
    };
    std::string roman;
    for (const auto& [value, letters] : kLetters)
        for (; n >= value; n -= value)
            roman += letters;
    return roman;
}

const std::string& GetAtomStereoString(const vrCIPAtomType& code)
{
    static const std::map<int, std::string> words = {
        {vrCIPAtomTypes::R, "<i>R</i>"},
        {vrCIPAtomTypes::S, "<i>S</i>"},
        {vrCIPAtomTypes::r, "<i>r</i>"},
        {vrCIPAtomTypes::s, "<i>s</i>"},
    };
    static const std::string missing = "%1047%";
    return Word(words, code, missing);
}

const std::string& GetBondStereoString(const vrCIPBondType& code)
{
    static const std::map<int, std::string> words = {{vrCIPBondTypes::E, "<i>E</i>"}, {vrCIPBondTypes::Z, "<i>Z</i>"}};
    static const std::string missing = "%1048%";
    return Word(words, code, missing);
}
