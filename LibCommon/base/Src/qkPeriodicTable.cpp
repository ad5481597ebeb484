#include "qkPeriodicTable.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <locale>
#include <sstream>

namespace qk {

const int kDefaultValence[104] = {
    0, 1, 0, 1, 2, 3, 4, 3, 2, 1,  0,  // H-Ne
    1, 2, 3, 4, 5, 6, 1, 0,  // Na-Ar
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 2, 2, 3, 4, 5, 2, 1, 0,  // K-Kr
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 3, 2, 1, 0,  // Rb-Xe
    1, 2, 3,  // Cs-La
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0,  // Ce-Hf
    5, 6, 7, 4, 3, 4, 1, 2, 3, 4,  3, 2, 1, 0,  // Ta-Rn
    1, 2, 3, 4, 5, 6,  // Fr-U
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  0,  // Np-Lr
};

namespace {

// Whole numbers read from outside text may be far out of range; clamp before
// converting so that no conversion overflows.
int ClampToInt(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (x <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(x);
}

short ClampToShort(int x)
{
    return static_cast<short>(std::clamp(x, static_cast<int>(SHRT_MIN), static_cast<int>(SHRT_MAX)));
}

const qkValenceList& SharedEmptyList()
{
    static const qkValenceList empty;
    return empty;
}

std::string TrimDiscovery(const std::string& text)
{
    auto isTrimmed = [](char c) { return c == ' ' || (c >= 9 && c <= 13); };
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isTrimmed(text[begin]))
        ++begin;
    while (end > begin && isTrimmed(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

}  // namespace

// ---------------------------------------------------------------- qkValenceList

qkValenceList::qkValenceList(const std::vector<int>& valences)
    : m_values(valences)
    , m_preferred(valences.empty() ? 0 : valences.front())
{
    std::sort(m_values.begin(), m_values.end());
}

int qkValenceList::FindSmallest(int bonding) const
{
    for (int v : m_values)
        if (v >= bonding)
            return v;
    return -1;
}

int qkValenceList::GetIntendedValence(int bonding) const
{
    if (m_preferred >= bonding)
        return m_preferred;
    const int smallest = FindSmallest(bonding);
    if (smallest >= 0)
        return smallest;
    return m_values.empty() ? 0 : m_values.back();
}

// -------------------------------------------------------------------- qkIsotope

qkIsotope::qkIsotope(const qkRealNum& mass, const qkRealNum& abundance, const char* symbol)
    : m_mass(mass)
    , m_abundance(abundance)
    , m_massNumber(ClampToInt(std::floor(mass.GetValue() + 0.5)))
{
    if (symbol && *symbol)
        m_symbol = std::make_unique<std::string>(symbol);
}

qkIsotope::qkIsotope(const qkIsotope& other)
    : m_mass(other.m_mass)
    , m_abundance(other.m_abundance)
    , m_massNumber(other.m_massNumber)
    , m_symbol(other.m_symbol ? std::make_unique<std::string>(*other.m_symbol) : nullptr)
{
}

qkIsotope& qkIsotope::operator=(const qkIsotope& other)
{
    if (this != &other) {
        m_mass = other.m_mass;
        m_abundance = other.m_abundance;
        m_massNumber = other.m_massNumber;
        m_symbol = other.m_symbol ? std::make_unique<std::string>(*other.m_symbol) : nullptr;
    }
    return *this;
}

// -------------------------------------------------------------------- qkElement

qkElement::qkElement(int atomicNumber, const std::string& symbol, const std::string& name,
                     const std::vector<int>& valences, const qkRealNum& mass, const qkRealNum& meltingPoint,
                     const qkRealNum& boilingPoint, const qkRealNum& density, const qkRealNum& ionizationEnergy,
                     int period, int group, const char* discovery, const qkRealNum& electronegativity, int atomicRadius)
    : m_mass(mass)
    , m_atomicNumber(atomicNumber)
    , m_symbol(symbol)
    , m_valences(valences)
    , m_name(name)
    , m_density(density)
    , m_meltingPoint(meltingPoint)
    , m_boilingPoint(boilingPoint)
    , m_ionizationEnergy(ionizationEnergy)
    , m_electronegativity(electronegativity)
    , m_atomicRadius(atomicRadius)
    , m_period(period)
    , m_group(group)
    , m_discovery(discovery ? discovery : "")
{
}

qkElement::qkElement(const qkElement& element, const std::string& symbol, const qkIsotope& isotope)
    : qkElement(element)
{
    m_symbol = symbol;
    m_mass = isotope.m_mass;
    m_isotopeMassNumber = ClampToShort(isotope.m_massNumber);
}

const qkIsotope* qkElement::GetIsotope(int massNumber) const
{
    for (const qkIsotope& isotope : m_isotopes)
        if (isotope.m_massNumber == massNumber)
            return &isotope;
    return nullptr;
}

const qkIsotope* qkElement::GetMostCommonIsotope() const
{
    // Nuclides listed without abundance (14C, 99Tc) are no element's common isotope: technetium
    // keeps its table mass.
    const qkIsotope* best = nullptr;
    for (const qkIsotope& isotope : m_isotopes)
        if (isotope.m_abundance.GetValue() > (best ? best->m_abundance.GetValue() : 0.0))
            best = &isotope;
    return best;
}

qkRealNum qkElement::GetExactMass() const
{
    const qkIsotope* isotope = GetMostCommonIsotope();
    return isotope ? isotope->m_mass : m_mass;
}

const qkValenceList& qkElement::GetValences(int charge) const
{
    if (charge == 0 || m_valences.empty())
        return m_valences;
    const long m = static_cast<long>(m_atomicNumber) - charge;
    const qkPeriodicTable* table = qkPeriodicTable::m_pActiveTable;
    if (m >= INT_MIN && m <= INT_MAX && table->IsValid(static_cast<int>(m)))
        return table->GetElements()[static_cast<size_t>(m)].m_valences;
    return SharedEmptyList();
}

// -------------------------------------------------------------- qkPeriodicTable

qkPeriodicTable qkPeriodicTable::m_defaultTable;
qkPeriodicTable* qkPeriodicTable::m_pActiveTable = &qkPeriodicTable::m_defaultTable;

qkPeriodicTable::qkPeriodicTable() { m_elements.reserve(115); }

qkPeriodicTable::~qkPeriodicTable() { Clear(); }

void qkPeriodicTable::LoadDefault()
{
    int number = 0;
    std::string error;
    LoadElementsTable(kDefaultElementTableText, number, error);
}

void qkPeriodicTable::Clear()
{
    m_elements.clear();
    m_isotopeElements.clear();
    m_symbols.clear();
}

void qkPeriodicTable::SetElement(int n, const qkElement& element)
{
    if (n < 0)
        return;
    const size_t index = static_cast<size_t>(n);
    if (index >= m_elements.size())
        m_elements.resize(index + 1);
    else if (n >= 1 && !m_elements[index].m_symbol.empty())
        m_symbols.erase(m_elements[index].m_symbol);
    m_elements[index] = element;
    m_symbols[element.m_symbol] = n;
}

bool qkPeriodicTable::IsValid(int n) const
{
    return n >= 1 && static_cast<size_t>(n) < m_elements.size() && !m_elements[static_cast<size_t>(n)].m_symbol.empty();
}

const std::string& qkPeriodicTable::GetSymbol(int n) const
{
    static const std::string unknown("?");
    return IsValid(n) ? m_elements[static_cast<size_t>(n)].m_symbol : unknown;
}

const qkElement* qkPeriodicTable::RecordForMapValue(int value) const
{
    if (value >= 0)
        return static_cast<size_t>(value) < m_elements.size() ? &m_elements[static_cast<size_t>(value)] : nullptr;
    const size_t n = static_cast<size_t>(-static_cast<long>(value));
    return n <= m_isotopeElements.size() ? &m_isotopeElements[n - 1] : nullptr;
}

int qkPeriodicTable::GetAtomicNo(const std::string& symbol) const
{
    const auto it = m_symbols.find(symbol);
    if (it == m_symbols.end())
        return 0;
    if (it->second >= 0)
        return it->second;
    const qkElement* record = RecordForMapValue(it->second);
    return record ? record->m_atomicNumber : 0;
}

const qkElement* qkPeriodicTable::LookupElement(const std::string& text) const
{
    if (text.empty())
        return nullptr;
    const auto exact = m_symbols.find(text);
    if (exact != m_symbols.end())
        return RecordForMapValue(exact->second);
    const char first = text[0];
    size_t bestLength = 0;
    int bestValue = 0;
    bool found = false;
    for (auto it = m_symbols.lower_bound(std::string(1, first));
         it != m_symbols.end() && !it->first.empty() && it->first[0] == first; ++it) {
        const std::string& symbol = it->first;
        if (symbol.size() > bestLength && text.size() >= symbol.size() && text.compare(0, symbol.size(), symbol) == 0) {
            bestLength = symbol.size();
            bestValue = it->second;
            found = true;
        }
    }
    return found ? RecordForMapValue(bestValue) : nullptr;
}

int qkPeriodicTable::FindElement(const std::string& text, int* matchedLength, bool acceptIsotopes,
                                 short* isotopeOut) const
{
    const qkElement* record = LookupElement(text);
    if (matchedLength)
        *matchedLength = record ? static_cast<int>(record->m_symbol.size()) : 0;
    if (!record)
        return 0;
    if (acceptIsotopes) {
        if (isotopeOut)
            *isotopeOut = record->m_isotopeMassNumber;
        return record->m_atomicNumber;
    }
    return record->m_isotopeMassNumber != 0 ? 0 : record->m_atomicNumber;
}

int qkPeriodicTable::GetIntendedValence(int n, int bonding) const
{
    if (!IsValid(n))
        return 0;
    return m_elements[static_cast<size_t>(n)].GetValences(0).GetIntendedValence(bonding);
}

qkRealNum qkPeriodicTable::GetMass(int n) const
{
    if (!IsValid(n))
        return qkRealNum(0.0, 0.0);
    return m_elements[static_cast<size_t>(n)].m_mass;
}

qkPeriodicTable* qkPeriodicTable::SetPTable(qkPeriodicTable& table)
{
    qkPeriodicTable* previous = m_pActiveTable;
    m_pActiveTable = &table;
    return previous;
}

bool qkPeriodicTable::IsAlkaliOrAlkalineEarthOrTransitionMetal(int n)
{
    return (n >= 3 && n <= 4) || (n >= 11 && n <= 12) || (n >= 19 && n <= 30) || (n >= 37 && n <= 48) ||
        (n >= 55 && n <= 80) || (n >= 87 && n <= 112);
}

bool qkPeriodicTable::IsMetal(int n)
{
    return (n >= 3 && n <= 4) || (n >= 11 && n <= 13) || (n >= 19 && n <= 32) || (n >= 37 && n <= 51) ||
        (n >= 55 && n <= 84) || n >= 87;
}

bool qkPeriodicTable::IsTransitionOrInnerTransitionMetal(int n)
{
    return (n >= 21 && n <= 30) || (n >= 39 && n <= 48) || (n >= 57 && n <= 80) || (n >= 89 && n <= 112);
}

bool qkPeriodicTable::IsChalcogen(int n) { return n == 8 || n == 16 || n == 34 || n == 52 || n == 84; }

// ------------------------------------------------------------- table text

bool qkPeriodicTable::LoadElementsTable(const std::string& text, int& outNumber, std::string& errorText)
{
    outNumber = 0;
    int currentElement = 0;
    size_t pos = 0;
    const size_t size = text.size();
    while (pos < size) {
        size_t end = pos;
        while (end < size && text[end] != '\n' && text[end] != '\r')
            ++end;
        const std::string line = text.substr(pos, end - pos);
        // LF, CR, CR LF and LF CR each make one break.
        pos = end;
        if (pos < size && text[pos] == '\n')
            ++pos;
        if (pos < size && text[pos] == '\r') {
            ++pos;
            if (pos < size && text[pos] == '\n')
                ++pos;
        }
        bool accepted = false;
        try {
            accepted = LoadLine(line, currentElement);
        } catch (...) {
            accepted = false;  // reported below with the line that failed
        }
        if (!accepted) {
            errorText = line;
            return false;
        }
    }
    return true;
}

// One line of table text. currentElement is the atomic number of the last
// accepted element line (0 before any); isotope lines attach to it.
bool qkPeriodicTable::LoadLine(const std::string& line, int& currentElement)
{
    if (line.empty() || line[0] == '#')
        return true;
    std::istringstream in(line);
    in.imbue(std::locale::classic());
    const char first = line[0];
    if ((first >= 'A' && first <= 'Z') || first == '*') {
        std::string symbol, valenceText, name;
        int atomicNumber = 0, group = 0, period = 0;
        double mass = 0, ionization = 0, electronegativity = 0, melting = 0, boiling = 0, density = 0, radius = 0;
        in >> symbol >> atomicNumber >> mass >> valenceText >> name >> ionization >> electronegativity >> melting >>
            boiling >> density >> radius >> group >> period;
        // A field that cannot be read stops the stream, so it and every later
        // field keep their zero or empty start values.
        std::string discovery;
        if (in)
            std::getline(in, discovery);
        if (atomicNumber <= 0 || atomicNumber > kMaxLoadedAtomicNumber)
            return false;
        std::replace(symbol.begin(), symbol.end(), '_', ' ');
        std::vector<int> valences;
        for (size_t i = 1; i < valenceText.size(); ++i)
            if (valenceText[i] >= '0' && valenceText[i] <= '9')
                valences.push_back(valenceText[i] - '0');
        // The listed masses are rounded values; nudge them half a unit of the
        // tenth decimal up so that later rounding goes the listed way.
        mass = (mass * 1e10 + 0.5) / 1e10;
        const std::string trimmed = TrimDiscovery(discovery);
        qkElement element(atomicNumber, symbol, name, valences, qkRealNum(mass), qkRealNum(melting), qkRealNum(boiling),
                          qkRealNum(density), qkRealNum(ionization), period, group, trimmed.c_str(),
                          qkRealNum(electronegativity), ClampToInt(radius));
        SetElement(atomicNumber, element);
        currentElement = atomicNumber;
        return true;
    }

    double mass = 0, abundance = 0;
    std::string symbol;
    in >> mass >> abundance >> symbol;
    if (currentElement <= 0 || !(mass > 0))
        return false;
    qkIsotope isotope{qkRealNum(mass), qkRealNum(abundance), symbol.c_str()};
    qkElement& element = m_elements[static_cast<size_t>(currentElement)];
    element.m_isotopes.push_back(isotope);
    if (isotope.GetSymbol()) {
        qkElement record(element, symbol, isotope);
        record.m_isotopes.push_back(isotope);
        m_isotopeElements.push_back(record);
        m_symbols[symbol] = -static_cast<int>(m_isotopeElements.size());
    }
    return true;
}

}  // namespace qk
