// Locants: their text and their orders.

#include "sn_locant.h"

#include "sn_exception.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

namespace {

const char kItalic[] = "<i>";
const char kSymbolFont[] = "<font face=\"Symbol\">";
const char kSubscriptOne[] = "<sub>1</sub>";

bool BeginsWith(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

int Primes(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\'')); }

// The integer of the first "<sup>n...</sup>" of the text, when it has one.
bool SuperscriptNumber(const std::string& text, int& n)
{
    const size_t open = text.find("<sup>");
    if (open == std::string::npos || open + 5 >= text.size() ||
        !std::isdigit(static_cast<unsigned char>(text[open + 5])))
        return false;
    if (text.find("</sup>") == std::string::npos)
        return false;
    n = std::atoi(text.c_str() + open + 5);
    return true;
}

}  // namespace

const std::string& SNLocant::Get() const
{
    if (text.empty()) {
        // Decimal texts of the numbers met so far, kept for the life of the process.
        static std::map<int, std::string> locantCache;
        auto decimal = [](int n) -> const std::string& {
            auto found = locantCache.find(n);
            if (found == locantCache.end())
                found = locantCache.emplace(n, std::to_string(n)).first;
            return found->second;
        };
        if (compositeNumber > 0)
            text = decimal(compositeNumber) + "<sup>";
        text += number == -1 ? appendage : decimal(number) + appendage;
        if (compositeNumber > 0)
            text += "</sup>";
    }
    if (!text.empty() && text[0] == '0')
        ThrowSNException(1197);
    return text;
}

const std::string& SNLocant::GetPrimelessAppendage() const
{
    if (primelessAppendage.empty()) {
        primelessAppendage = appendage;
        primelessAppendage.erase(std::remove(primelessAppendage.begin(), primelessAppendage.end(), '\''),
                                 primelessAppendage.end());
    }
    return primelessAppendage;
}

bool SNLocant::operator<(const SNLocant& b) const
{
    const SNLocant& a = *this;
    if (a.compositeNumber != b.compositeNumber) {
        if (a.compositeNumber == -1 || b.compositeNumber == -1)
            return b.compositeNumber == -1;
        return a.compositeNumber < b.compositeNumber;
    }
    if (a.number != b.number) {
        if (a.number != -1 && b.number != -1)
            return a.number < b.number;
        // Italic and Greek locants without a number come before numbers.
        const SNLocant& without = a.number == -1 ? a : b;
        const bool withoutFirst = BeginsWith(without.appendage, kItalic) || BeginsWith(without.appendage, kSymbolFont);
        return (a.number == -1) == withoutFirst;
    }
    if (a.appendage.empty() || b.appendage.empty())
        return a.appendage < b.appendage;
    const bool italicA = BeginsWith(a.appendage, kItalic);
    const bool italicB = BeginsWith(b.appendage, kItalic);
    const bool greekA = BeginsWith(a.appendage, kSymbolFont);
    const bool greekB = BeginsWith(b.appendage, kSymbolFont);
    if (italicA && greekB)
        return true;
    if (greekA && italicB)
        return false;
    const int primesA = Primes(a.appendage);
    const int primesB = Primes(b.appendage);
    if (primesA != primesB)
        return primesA < primesB;
    int supA = 0;
    int supB = 0;
    if (SuperscriptNumber(a.appendage, supA) && SuperscriptNumber(b.appendage, supB))
        return supA < supB;
    return a.appendage < b.appendage;
}

bool funcSortLocantsForRingAssembly(const SNLocant& a, const SNLocant& b)
{
    const int primesA = Primes(a.appendage);
    const int primesB = Primes(b.appendage);
    if (primesA != primesB)
        return primesA < primesB;
    if (a.number != b.number) {
        if (a.number == -1 || b.number == -1)
            return b.number == -1;
        return a.number < b.number;
    }
    return a.appendage < b.appendage;
}

bool funcSortListOfLocantsForRingAssembly(const std::list<SNLocant>& a, const std::list<SNLocant>& b)
{
    auto i = a.begin();
    auto j = b.begin();
    for (; i != a.end() && j != b.end(); ++i, ++j) {
        if (funcSortLocantsForRingAssembly(*i, *j))
            return true;
        if (funcSortLocantsForRingAssembly(*j, *i))
            return false;
    }
    return false;
}

void GetNextBondLetter(std::string& letter)
{
    const size_t suffix = sizeof(kSubscriptOne) - 1;
    if (letter.size() == 1 && letter[0] >= 'a' && letter[0] <= 'y')
        ++letter[0];
    else if (letter == "z")
        letter = std::string("a") + kSubscriptOne;
    else if (letter.size() == suffix + 1 && letter[0] >= 'a' && letter[0] <= 'y')
        ++letter[0];
    else
        letter = "%1135%";
}
