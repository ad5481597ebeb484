/*
 * Keeps a chemical formula as counts of elements and labels with a charge and a radical total, and
 * derives masses, formula text, HTML, analysis and isotope peaks from it. Derived results are
 * built when first asked for and then cached; a change to the contents or to a display option
 * drops them all through Invalidate. References handed out by the getters therefore hold only
 * until the next change. Element data comes from the active periodic table, which must be set
 * before elements are added or looked up.
 */
#include "qkFormulaProperties.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <utility>

#include "DeleteAndNull.h"
#include "qkStringUtils.h"

namespace qk {

namespace {

const qkPeriodicTable& ActiveTable() { return *qkPeriodicTable::m_pActiveTable; }

// Adds one style byte for each byte of text. The two must stay equally long, since the HTML
// builder indexes both with one counter.
void Put(std::string& text, std::vector<unsigned char>& styles, const std::string& part, unsigned char style)
{
    text += part;
    styles.insert(styles.end(), part.size(), style);
}

// "5" with a minimum of 3 becomes "005"; digits that are long enough stay as they are.
std::string PadWithZeros(std::string digits, int minimumDigits)
{
    if (minimumDigits > 0 && digits.size() < static_cast<size_t>(minimumDigits))
        digits.insert(0, static_cast<size_t>(minimumDigits) - digits.size(), '0');
    return digits;
}

bool IsWholeNumber(double x) { return std::isfinite(x) && x == std::floor(x); }

// A count after a symbol or label, as a subscript; a count of exactly 1 is
// left out unless counts are padded.
void PutCount(std::string& text, std::vector<unsigned char>& styles, double count, int minimumDigits,
              bool alwaysGeneralForm)
{
    if (count == 1 && minimumDigits <= 0)
        return;
    // Whole counts are written with all their digits and no exponent, unless the caller wants the
    // general form, as BuildFormula does for labels.
    const std::string digits = !alwaysGeneralForm && IsWholeNumber(count) ? NumToStr(count, "%.0f") : NumToStr(count);
    Put(text, styles, PadWithZeros(digits, minimumDigits), qkFormulaProperties::kStyleSubscript);
}

// Accepts one capital followed by small letters only, such as "Ph". Other labels, such as "tBu",
// are put in parentheses by BuildFormula so that a count after them is not misread.
bool IsSimpleLabel(const std::string& label)
{
    if (label.empty() || label[0] < 'A' || label[0] > 'Z')
        return false;
    return std::all_of(label.begin() + 1, label.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool AnySet(const char* a, const char* b, const char* c) { return a != nullptr || b != nullptr || c != nullptr; }

}  // namespace

// -------------------------------------------------------------- AnalyzedElement

AnalyzedElement::AnalyzedElement(int atomicNumber, int isotope)
    : m_atomicNumber(atomicNumber)
    , m_isotope(isotope)
{
    // The symbol is stored because operator< sorts by it. A number outside the table leaves it
    // empty.
    if (const qkElement* element = GetElement())
        m_symbol = element->m_symbol;
}

const qkElement* AnalyzedElement::GetElement() const
{
    const qkPeriodicTable& table = ActiveTable();
    return table.IsValid(m_atomicNumber) ? &table.GetElements()[static_cast<size_t>(m_atomicNumber)] : nullptr;
}

qkRealNum AnalyzedElement::TotalMass() const
{
    const qkElement* element = GetElement();
    if (!element)
        return qkRealNum();
    // Isotope 0 means none was named. A named isotope that has no record falls back to the
    // element's own mass.
    if (m_isotope != 0)
        if (const qkIsotope* isotope = element->GetIsotope(m_isotope))
            return isotope->m_mass;
    return element->m_mass;
}

qkRealNum AnalyzedElement::TotalExactMass() const
{
    const qkElement* element = GetElement();
    if (!element)
        return qkRealNum();
    if (m_isotope != 0)
        if (const qkIsotope* isotope = element->GetIsotope(m_isotope))
            return isotope->m_mass;
    return element->GetExactMass();
}

void AnalyzedElement::PutOneElement(std::string& text, std::vector<unsigned char>& styles, double count,
                                    int minimumDigits, bool bracketIsotopes) const
{
    // Written this way round so that a NaN count is left out as well as zero and negative ones.
    if (!(count > 0))
        return;
    const qkElement* element = GetElement();
    const qkIsotope* isotope = element && m_isotope != 0 ? element->GetIsotope(m_isotope) : nullptr;
    // An isotope whose record has a symbol of its own is written with that symbol. Otherwise the
    // mass number goes in front as a superscript.
    if (isotope && isotope->GetSymbol()) {
        Put(text, styles, *isotope->GetSymbol(), qkFormulaProperties::kStylePlain);
    } else if (m_isotope != 0) {
        bool bracket = false;
        if (bracketIsotopes && !text.empty()) {
            const char last = text.back();
            // Brackets are needed only where the mass number would touch earlier text. After "C",
            // carbon-13 becomes "(13C)"; at the start, or after a space or an opening bracket, it
            // stays "13C".
            bracket = !(last == ' ' || (last >= 9 && last <= 13) || last == '(' || last == '[' || last == '{');
        }
        if (bracket)
            Put(text, styles, "(", qkFormulaProperties::kStylePlain);
        Put(text, styles, NumToStr(m_isotope), qkFormulaProperties::kStyleSuperscript);
        Put(text, styles, m_symbol, qkFormulaProperties::kStylePlain);
        if (bracket)
            Put(text, styles, ")", qkFormulaProperties::kStylePlain);
    } else {
        Put(text, styles, m_symbol, qkFormulaProperties::kStylePlain);
    }
    PutCount(text, styles, count, minimumDigits, false);
}

// Sorts by symbol, and isotopes of one element by number with the unspecified one first.
// BuildFormula relies on this for its alphabetical order, so a change here changes the formula
// text.
bool AnalyzedElement::operator<(const AnalyzedElement& other) const
{
    if (m_atomicNumber == other.m_atomicNumber)
        return m_isotope < other.m_isotope;
    if (m_symbol != other.m_symbol)
        return m_symbol < other.m_symbol;
    // Only elements without a record share a symbol (the empty one).
    return m_atomicNumber < other.m_atomicNumber;
}

// ---------------------------------------------------------- qkFormulaProperties

qkFormulaProperties::qkFormulaProperties(const char* decimalPoint, const char* thousandsSeparator,
                                         const char* listSeparator)
    : m_decimalPoint(decimalPoint)
    , m_thousandsSeparator(thousandsSeparator)
    , m_listSeparator(listSeparator)
{
}

qkFormulaProperties::qkFormulaProperties(const qkFormulaProperties& other)
    : m_decimalPoint(nullptr)
    , m_thousandsSeparator(nullptr)
    , m_listSeparator(nullptr)
{
    CopyFormula(other);
}

// Invalidate frees the cached results this object owns. The qualified name ties the call to this
// class's own version.
qkFormulaProperties::~qkFormulaProperties() { qkFormulaProperties::Invalidate(); }

qkFormulaProperties& qkFormulaProperties::operator=(const qkFormulaProperties& other)
{
    if (this != &other) {
        // The cached results describe the old contents and must go before the new ones arrive.
        Invalidate();
        CopyFormula(other);
    }
    return *this;
}

// Copies the contents and options but none of the cached results, because each object deletes its
// own. The separators are copied as bare pointers, so their strings must outlive both objects.
void qkFormulaProperties::CopyFormula(const qkFormulaProperties& other)
{
    m_elements = other.m_elements;
    m_labels = other.m_labels;
    m_charge = other.m_charge;
    m_radicals = other.m_radicals;
    m_decimalPoint = other.m_decimalPoint;
    m_thousandsSeparator = other.m_thousandsSeparator;
    m_listSeparator = other.m_listSeparator;
    m_asteriskRadical = other.m_asteriskRadical;
    m_signFirst = other.m_signFirst;
    m_bracketedIsotopes = other.m_bracketedIsotopes;
    m_minimumCountDigits = other.m_minimumCountDigits;
}

void qkFormulaProperties::Clear()
{
    m_elements.clear();
    m_labels.clear();
    m_charge = 0;
    m_radicals = 0;
    Invalidate();
}

// Every change to the contents or options has to end up here, or getters would go on returning old
// results. The null pointers and the -1 counts tell the getters to build again. References and
// pointers to earlier results are dangling afterwards.
void qkFormulaProperties::Invalidate()
{
    DeleteAndNull(m_exactMass);
    DeleteAndNull(m_molWeight);
    DeleteAndNull(m_formula);
    DeleteAndNull(m_formulaStyles);
    DeleteAndNull(m_html);
    DeleteAndNull(m_analysis);
    m_mOverZ.clear();
    m_distributions.clear();
    m_numAtoms = -1;
    m_numHeavyAtoms = -1;
}

// Adds n atoms, or removes them when n is negative; charge, radical and hydrogens are given per
// atom. Two nitrogens with charge 1 and 3 hydrogens add 2 N, 6 H and a charge of 2.
bool qkFormulaProperties::IncrementAtom(double n, int atomicNumber, double charge, double radical, int isotope,
                                        int hydrogens, bool keepZero)
{
    const long size = static_cast<long>(ActiveTable().GetElements().size());
    // Entry 0 of the table is not accepted as an element, and the last valid number is size - 1.
    // Bad arguments are turned away before anything has changed.
    if (atomicNumber <= 0 || atomicNumber > size - 1 || radical < 0 || isotope < 0 || hydrogens < 0)
        return false;
    const AnalyzedElement key(atomicNumber, isotope);
    double& count = m_elements[key];
    count += n;
    // An entry that reaches zero or less disappears unless keepZero is set. The reference count is
    // dead after the erase, so the steps below work from n.
    if (count <= 0 && !keepZero)
        m_elements.erase(key);
    if (charge * n != 0)
        IncrementCharge(charge * n);
    if (radical > 0)
        IncrementRadical(radical * n);
    if (hydrogens > 0)
        m_elements[AnalyzedElement(1, 0)] += hydrogens * n;
    Invalidate();
    return true;
}

// The counterpart for free-text labels. These are kept by name alone, so the isotope is ignored,
// while hydrogens still go to the element counts.
bool qkFormulaProperties::IncrementAtom(double n, const std::string& label, double charge, double radical,
                                        int /*isotope*/, int hydrogens, bool keepZero)
{
    if (label.empty() || radical < 0 || hydrogens < 0)
        return false;
    double& count = m_labels[label];
    count += n;
    if (count <= 0 && !keepZero)
        m_labels.erase(label);
    IncrementCharge(charge * n);
    IncrementRadical(radical * n);
    if (hydrogens > 0)
        m_elements[AnalyzedElement(1, 0)] += hydrogens * n;
    Invalidate();
    return true;
}

void qkFormulaProperties::IncrementCharge(double d)
{
    m_charge += d;
    Invalidate();
}

void qkFormulaProperties::IncrementRadical(double d)
{
    m_radicals += d;
    Invalidate();
}

void qkFormulaProperties::AddFormula(const qkFormulaProperties& f, double factor)
{
    // Copies, so that adding a formula to itself reads what it was.
    const ElementCounts elements = f.m_elements;
    const LabelCounts labels = f.m_labels;
    const double charge = f.m_charge;
    const double radicals = f.m_radicals;
    // Charge, radicals and hydrogens are passed as 0 here. The hydrogens are already among the
    // elements, and the two totals are added once below.
    for (const auto& [key, count] : elements)
        IncrementAtom(count * factor, key.GetAtomicNumber(), 0, 0, key.GetIsotope(), 0, false);
    for (const auto& [label, count] : labels)
        IncrementAtom(count * factor, label, 0, 0, 0, 0, false);
    IncrementCharge(charge * factor);
    IncrementRadical(radicals * factor);
    Invalidate();
}

qkFormulaProperties& qkFormulaProperties::operator-=(const qkFormulaProperties& f)
{
    // The copies let a formula be subtracted from itself, which would otherwise erase entries from
    // the map being walked. Taking away more atoms than there are leaves none, not a negative
    // count: 2 hydrogens minus 3 removes the entry.
    const ElementCounts elements = f.m_elements;
    const LabelCounts labels = f.m_labels;
    const double charge = f.m_charge;
    const double radicals = f.m_radicals;
    for (const auto& [key, count] : elements)
        IncrementAtom(-count, key.GetAtomicNumber(), 0, 0, key.GetIsotope(), 0, false);
    for (const auto& [label, count] : labels)
        IncrementAtom(-count, label, 0, 0, 0, 0, false);
    IncrementCharge(-charge);
    IncrementRadical(-radicals);
    Invalidate();
    return *this;
}

// Both maps are sorted alike, so walking them in step is enough. Counts must match exactly, and an
// entry kept at zero makes a difference; display options do not.
bool qkFormulaProperties::operator==(const qkFormulaProperties& other) const
{
    if (m_elements.size() != other.m_elements.size() || m_labels.size() != other.m_labels.size())
        return false;
    for (auto a = m_elements.begin(), b = other.m_elements.begin(); a != m_elements.end(); ++a, ++b)
        if (a->first.GetAtomicNumber() != b->first.GetAtomicNumber() ||
            a->first.GetIsotope() != b->first.GetIsotope() || a->second != b->second)
            return false;
    for (auto a = m_labels.begin(), b = other.m_labels.begin(); a != m_labels.end(); ++a, ++b)
        if (a->first != b->first || a->second != b->second)
            return false;
    return m_charge == other.m_charge && m_radicals == other.m_radicals;
}

// Isotope -1 adds up all isotopes of the element, while 0 counts just the atoms with no isotope
// named.
double qkFormulaProperties::GetCount(int atomicNumber, int isotope)
{
    if (!ActiveTable().IsValid(atomicNumber))
        return 0;
    double sum = 0;
    for (const auto& [key, count] : m_elements)
        if (key.GetAtomicNumber() == atomicNumber && (isotope == -1 || key.GetIsotope() == isotope))
            sum += count;
    return sum;
}

double qkFormulaProperties::GetCount(const std::string& label) const
{
    const auto it = m_labels.find(label);
    return it == m_labels.end() ? 0 : it->second;
}

// Labels are not included, as the number of atoms behind them is not recorded.
double qkFormulaProperties::GetNumAtoms()
{
    if (m_numAtoms < 0) {
        double sum = 0;
        for (const auto& entry : m_elements)
            sum += entry.second;
        m_numAtoms = sum;
    }
    return m_numAtoms;
}

double qkFormulaProperties::GetNumHeavyAtoms()
{
    if (m_numHeavyAtoms < 0) {
        double sum = 0;
        // Hydrogen is told by its atomic number, so its heavier isotopes are left out too.
        for (const auto& [key, count] : m_elements)
            if (key.GetAtomicNumber() != 1)
                sum += count;
        m_numHeavyAtoms = sum;
    }
    return m_numHeavyAtoms;
}

// ------------------------------------------------------------------- options

void qkFormulaProperties::SetAsteriskRadical(bool on)
{
    // Setting the value it already has keeps the cached results, and with them the references
    // handed out. The other option setters do the same.
    if (m_asteriskRadical != on) {
        m_asteriskRadical = on;
        Invalidate();
    }
}

void qkFormulaProperties::SetSignFirst(bool on)
{
    if (m_signFirst != on) {
        m_signFirst = on;
        Invalidate();
    }
}

void qkFormulaProperties::SetBracketedIsotopes(bool on)
{
    if (m_bracketedIsotopes != on) {
        m_bracketedIsotopes = on;
        Invalidate();
    }
}

void qkFormulaProperties::SetMinimumCountDigits(int digits)
{
    if (m_minimumCountDigits != digits) {
        m_minimumCountDigits = digits;
        Invalidate();
    }
}

// ------------------------------------------------------------- formula text

void qkFormulaProperties::BuildFormula()
{
    std::string text;
    std::vector<unsigned char> styles;
    auto put = [&](const ElementCounts::value_type& entry) {
        entry.first.PutOneElement(text, styles, entry.second, m_minimumCountDigits, m_bracketedIsotopes);
    };
    // Hill order when there is carbon: carbon, hydrogen, then the rest by symbol.
    const bool hasCarbon =
        std::any_of(m_elements.begin(), m_elements.end(), [](const auto& e) { return e.first.GetAtomicNumber() == 6; });
    if (hasCarbon) {
        // The map is sorted by symbol, so carbon and hydrogen are picked out in passes of their
        // own. All carbon isotopes come before the first hydrogen.
        for (int z : {6, 1})
            for (const auto& entry : m_elements)
                if (entry.first.GetAtomicNumber() == z)
                    put(entry);
        for (const auto& entry : m_elements)
            if (entry.first.GetAtomicNumber() != 6 && entry.first.GetAtomicNumber() != 1)
                put(entry);
    } else {
        // Without carbon, hydrogen has no special place and follows the alphabet like the rest.
        for (const auto& entry : m_elements)
            put(entry);
    }

    for (const auto& [label, count] : m_labels) {
        if (!(count > 0))
            continue;
        Put(text, styles, IsSimpleLabel(label) ? label : "(" + label + ")", kStylePlain);
        PutCount(text, styles, count, m_minimumCountDigits, true);
    }

    // Taken before charge and radicals are added, because it asks whether the last count would run
    // into a signed number.
    const bool endsWithDigit = !text.empty() && text.back() >= '0' && text.back() <= '9';
    // Parentheses keep numbers apart. With the sign last, 2 radicals and charge 2 become "(2*2+)"
    // when the asterisk is on; with the sign first, charge -2 after "C2O4" becomes "(-2)".
    const bool parenthesized = m_bracketedIsotopes &&
        ((!m_signFirst && m_radicals != 0 && m_radicals != 1 && m_charge != 0 && m_charge != 1) ||
         (m_signFirst && m_charge < 0 && m_charge != -1 && endsWithDigit));
    auto putSigned = [&](double value, const std::string& symbol) {
        // A size of 1 is not written and the sign comes from the symbol, so charge 1 gives "+" and
        // charge 2 gives "2+" or "+2".
        const std::string number = std::fabs(value) != 1 ? NumToStr(std::fabs(value)) : std::string();
        Put(text, styles, m_signFirst ? symbol + number : number + symbol, kStyleSuperscript);
    };
    if (parenthesized)
        Put(text, styles, "(", kStyleSuperscript);
    if (m_radicals != 0)
        putSigned(m_radicals, m_asteriskRadical ? "*" : "\xA5");
    if (m_charge != 0)
        putSigned(m_charge, m_charge > 0 ? "+" : "-");
    if (parenthesized)
        Put(text, styles, ")", kStyleSuperscript);

    if (AnySet(m_decimalPoint, m_thousandsSeparator, m_listSeparator))
        text = qkInternationalize(text, m_decimalPoint, m_thousandsSeparator, m_listSeparator);
    // Replacing separators can change the length of the text but not of the styles. Both are cut
    // to the shorter so they can still be walked together.
    const size_t length = std::min(text.size(), styles.size());
    text.resize(length);
    styles.resize(length);

    m_formula = new std::string(std::move(text));
    m_formulaStyles = new std::vector<unsigned char>(std::move(styles));
}

const std::string& qkFormulaProperties::GetFormula(std::vector<unsigned char>* styles)
{
    // Text and styles are one result in two parts. BuildFormula overwrites both pointers without
    // deleting, so whatever is left of either is freed first.
    if (!m_formula || !m_formulaStyles) {
        DeleteAndNull(m_formula);
        DeleteAndNull(m_formulaStyles);
        BuildFormula();
    }
    if (styles)
        *styles = *m_formulaStyles;
    return *m_formula;
}

const std::string& qkFormulaProperties::GetFormulaHTML()
{
    if (!m_html) {
        std::vector<unsigned char> styles;
        const std::string& text = GetFormula(&styles);
        std::string html;
        auto close = [&](unsigned char style) {
            if (style == kStyleSuperscript)
                html += "</sup>";
            else if (style == kStyleSubscript)
                html += "</sub>";
        };
        unsigned char current = kStylePlain;
        for (size_t i = 0; i < text.size(); ++i) {
            // Tags are written only where the style changes, so neighbouring characters of one
            // style share a pair. The open tag is closed before the next starts, so tags do not
            // nest.
            if (styles[i] != current) {
                close(current);
                current = styles[i];
                if (current == kStyleSuperscript)
                    html += "<sup>";
                else if (current == kStyleSubscript)
                    html += "<sub>";
            }
            const char c = text[i];
            if (c == '<')
                html += "&lt;";
            else if (c == '>')
                html += "&gt;";
            else if (static_cast<unsigned char>(c) == 0xA5)
                html += '*';
            else
                html += c;
        }
        // A formula may end in a count or a charge, and its tag is still open at this point.
        close(current);
        m_html = new std::string(std::move(html));
    }
    return *m_html;
}

// -------------------------------------------------------------------- masses

const qkRealNum& qkFormulaProperties::GetMolWeight()
{
    if (!m_molWeight) {
        qkRealNum sum(0.0, 0.0);
        // Labels have no mass here and add nothing to the weight.
        for (const auto& [key, count] : m_elements)
            sum += key.TotalMass() * qkRealNum(count);
        // Charge means missing or extra electrons: +2 takes off two electron masses, -1 adds one.
        sum += qkRealNum(m_charge * -kElectronMass);
        m_molWeight = new qkRealNum(sum);
    }
    return *m_molWeight;
}

const qkRealNum& qkFormulaProperties::GetExactMass()
{
    // Works like GetMolWeight but takes each element's exact mass. The two differ only for atoms
    // whose isotope is not named or has no record.
    if (!m_exactMass) {
        qkRealNum sum(0.0, 0.0);
        for (const auto& [key, count] : m_elements)
            sum += key.TotalExactMass() * qkRealNum(count);
        sum += qkRealNum(m_charge * -kElectronMass);
        m_exactMass = new qkRealNum(sum);
    }
    return *m_exactMass;
}

// All isotopes of the element are added together, and the result is a share of the weight, not a
// percentage. With a weight of zero the division is skipped.
qkRealNum qkFormulaProperties::GetFractionalWeightOfElement(ElementNumber n)
{
    qkRealNum sum(0.0, 0.0);
    for (const auto& [key, count] : m_elements)
        if (key.GetAtomicNumber() == n)
            sum += key.TotalMass() * qkRealNum(count);
    const qkRealNum& weight = GetMolWeight();
    if (weight.GetValue() != 0)
        sum /= weight;
    return sum;
}

// Appends one element as a percentage with two decimals. For CH2O the finished list reads "C,
// 40.00; H, 6.71; O, 53.29".
void qkFormulaProperties::AddAnalysisElement(ElementNumber n, double fraction)
{
    if (!m_analysis)
        m_analysis = new std::string;
    if (!m_analysis->empty())
        *m_analysis += "; ";
    *m_analysis += ActiveTable().GetSymbol(n) + ", " + NumToStr(100 * fraction, "%.2f");
}

const std::string& qkFormulaProperties::GetAnalysis()
{
    if (!m_analysis) {
        m_analysis = new std::string;
        std::vector<int> order;
        std::set<int> seen;
        const bool hasCarbon = std::any_of(m_elements.begin(), m_elements.end(),
                                           [](const auto& e) { return e.first.GetAtomicNumber() == 6; });
        // The same order as in the formula text. Hydrogen is listed even if the formula has none;
        // its share is then 0 and the loop below passes over it.
        if (hasCarbon) {
            order = {6, 1};
            seen = {6, 1};
        }
        // Several isotopes of an element are separate entries in the map. The set lets the element
        // through once, and its share already covers them all.
        for (const auto& entry : m_elements)
            if (seen.insert(entry.first.GetAtomicNumber()).second)
                order.push_back(entry.first.GetAtomicNumber());
        for (int z : order) {
            const qkRealNum fraction = GetFractionalWeightOfElement(z);
            // An element without a known share (no table record) cannot be stated.
            if (fraction.IsDefined() && fraction.GetValue() != 0)
                AddAnalysisElement(z, fraction.GetValue());
        }
        if (m_decimalPoint)
            *m_analysis = qkInternationalize(*m_analysis, m_decimalPoint, nullptr, nullptr);
    }
    return *m_analysis;
}

// ------------------------------------------------------- isotope distribution

const qkFormulaProperties::Distribution& qkFormulaProperties::GetMWMap(double resolution)
{
    // Anything but a positive finite resolution means no binning.
    if (!(resolution > 0) || !std::isfinite(resolution))
        resolution = 0;
    // The lookup comes after the clean-up above, so NaN is never used as a key; it would break the
    // ordering of a map. All unusable resolutions share the entry for 0.
    const auto cached = m_distributions.find(resolution);
    if (cached != m_distributions.end())
        return cached->second;
    // The entry is made before the work starts, so a formula without a distribution is remembered
    // as empty and not computed again.
    Distribution& result = m_distributions[resolution];

    // Only whole atom counts have a distribution.
    long long total = 0;
    for (const auto& entry : m_elements) {
        const double c = entry.second;
        // The range test rejects NaN and keeps both casts inside int. Adding 0.99 exposes
        // fractions: 2.5 gives 2 and 3 and is refused, while 2.005 gives 2 twice and counts as 2.
        if (!(c > INT_MIN && c < INT_MAX - 1) || static_cast<int>(c) != static_cast<int>(c + 0.99))
            return result;
        total += static_cast<int>(c);
    }
    // Larger formulas drop unlikely combinations earlier to keep the maps small. What is dropped
    // is not made up for, so the probabilities can add up to less than 1.
    const double threshold = total <= 100 ? 1e-10 : total <= 500 ? 1e-6 : total <= 1000 ? 1e-4 : 0.001;

    Distribution work;
    for (const auto& [key, count] : m_elements) {
        std::vector<std::pair<double, double>> candidates;
        if (const qkElement* element = key.GetElement()) {
            for (const qkIsotope& isotope : element->m_isotopes) {
                const double mass = isotope.m_mass.GetValue();
                // With no isotope named, each known isotope takes part with its abundance, turned
                // from percent into a fraction.
                if (key.GetIsotope() == 0) {
                    const double t = isotope.m_abundance.GetValue() / 100;
                    if (t > threshold)
                        candidates.emplace_back(mass, t);
                } else if (std::fabs(mass - key.GetIsotope()) <= 0.5) {
                    // A named isotope is certain, so its probability is 1. It is recognised by a
                    // mass within 0.5 of its number: 13.003 matches 13.
                    candidates.emplace_back(mass, 1.0);
                }
            }
        }
        // Adds one atom at a time, combining each mass so far with each isotope. Two atoms with
        // masses 35 and 37 at 0.75 and 0.25 give 70 at 0.5625, 72 at 0.375 and 74 at 0.0625; the
        // middle one collects both orders.
        for (int atom = 0; atom < static_cast<int>(count); ++atom) {
            Distribution next;
            // An empty map means that no atom has been placed yet. It cannot mean a failed step,
            // because that returns below.
            if (work.empty()) {
                for (const auto& [mass, t] : candidates)
                    next[mass] += t;
            } else {
                for (const auto& [m, p] : work)
                    for (const auto& [mass, t] : candidates)
                        if (p * t > threshold)
                            next[m + mass] += p * t;
            }
            // An atom that cannot be placed (no isotope data, or nothing left
            // above the threshold) leaves no distribution for the formula.
            if (next.empty())
                return result;
            work.swap(next);
        }
    }

    for (const auto& [m, p] : work) {
        // Rounds to the nearest multiple of the resolution. With 0.5, mass 18.3 gives floor(37.1)
        // = 37 and lands at 18.5; masses in one bin add their probabilities.
        const double binnedMass = resolution > 0 ? std::floor(m / resolution + 0.5) * resolution : m;
        result[binnedMass] += p;
    }
    return result;
}

const std::string& qkFormulaProperties::GetMOverZ(int decimals)
{
    // Cached under the number as passed in. Negative values print like 0 but have entries of their
    // own.
    const auto cached = m_mOverZ.find(decimals);
    if (cached != m_mOverZ.end())
        return cached->second;
    const int places = std::max(decimals, 0);

    // Bins far above double resolution at these masses, so that one
    // isotopologue reached along different summation orders stays one peak.
    std::vector<std::pair<double, double>> peaks;
    const Distribution distribution = GetMWMap(1e-9);
    double largest = 0;
    for (const auto& point : distribution)
        largest = std::max(largest, point.second);
    // Peaks at or below one percent of the largest are left out. The rest are sorted by falling
    // probability, and the stable sort keeps equal ones in the order of the distribution.
    for (const auto& [mass, p] : distribution)
        if (p > 0.01 * largest)
            peaks.emplace_back(mass, p);
    std::stable_sort(peaks.begin(), peaks.end(), [](const auto& a, const auto& b) { return a.second > b.second; });

    const std::string massFormat = "%." + std::to_string(places) + "f";
    std::string text;
    for (const auto& [mass, p] : peaks) {
        if (!text.empty())
            text += ", ";
        // Corrects for the electrons and divides by the size of the charge: mass 100 with charge 2
        // gives slightly under 50. A neutral formula shows its plain mass.
        double mz = mass + m_charge * -kElectronMass;
        if (m_charge != 0)
            mz /= std::fabs(m_charge);
        text += NumToStr(mz, massFormat.c_str());
        text += " (";
        // After sorting, the first peak is the largest, so it reads 100.0 and the others are
        // relative to it. Without a distribution the loop does not run and the text stays empty.
        text += NumToStr(p / peaks.front().second * 100, "%.1f");
        text += "%)";
    }
    if (AnySet(m_decimalPoint, m_thousandsSeparator, m_listSeparator))
        text = qkInternationalize(text, m_decimalPoint, m_thousandsSeparator, m_listSeparator);
    return m_mOverZ[decimals] = text;
}

}  // namespace qk
