// JCAMP-DX ordinate tables (plain, SQZ, DIF and DUP forms) and the spectra built from blocks.

#include "JcampReader.h"

#include "Spectrum.h"
#include "SpectrumNumbers.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

// The token form of an introducing character.
JcampToken::Kind KindOf(char c)
{
    // '@' stands for a first digit 0, 'A' to 'I' for 1 to 9 and 'a' to 'i' for -1 to -9. Value
    // turns the letter back into that digit.
    if (c == '@' || (c >= 'A' && c <= 'I') || (c >= 'a' && c <= 'i'))
        return JcampToken::kSQZ;
    if (c == '%' || (c >= 'J' && c <= 'R') || (c >= 'j' && c <= 'r'))
        return JcampToken::kDIF;
    // 'S' to 'Z' are the counts 1 to 8; 's' takes the place of 9, since the capitals run out.
    if ((c >= 'S' && c <= 'Z') || c == 's')
        return JcampToken::kDUP;
    // Digits, signs, a decimal point and '?' end up here, as does a character that belongs to no
    // form.
    return JcampToken::kPlain;
}

// Past a run of digits with at most one decimal point.
std::size_t SkipDigits(std::string_view line, std::size_t i)
{
    // Stops at a second point: in "12.5.3" the result is the index of the point before the 3.
    while (i < line.size() && IsDigit(line[i]))
        ++i;
    if (i < line.size() && line[i] == '.') {
        ++i;
        while (i < line.size() && IsDigit(line[i]))
            ++i;
    }
    return i;
}

// Past a decimal exponent with its sign ("E+03"); only a signed one is taken, since a letter
// followed by digits is a compressed value.
std::size_t SkipExponent(std::string_view line, std::size_t i)
{
    // "100E+03" is passed as a whole, but "100E5" stops at the 'E', which then begins the SQZ
    // value 55.
    if (i + 2 < line.size() && (line[i] == 'E' || line[i] == 'e') && (line[i + 1] == '+' || line[i + 1] == '-') &&
        IsDigit(line[i + 2])) {
        i += 2;
        while (i < line.size() && IsDigit(line[i]))
            ++i;
    }
    return i;
}

// The tokens of one data line after its abscissa, one at a time, so that a line of any length
// costs no more than the line; a comment ("$$") ends the line.
class LineTokens {
public:
    // Holds a view of the line, so the line must outlive the tokens and stay unchanged while they
    // are read.
    explicit LineTokens(std::string_view line)
        : m_line(line.substr(0, line.find("$$")))
    {
        while (m_at < m_line.size() && IsSeparator(m_line[m_at]))
            ++m_at;
        // The abscissa is not used: the points are spaced evenly from the first and last abscissa.
        if (m_at < m_line.size() && (m_line[m_at] == '+' || m_line[m_at] == '-'))
            ++m_at;
        m_at = SkipExponent(m_line, SkipDigits(m_line, m_at));
    }

    // A token runs up to the next introducing character, so no separator is needed: "A1B2" gives
    // "A1" and "B2", and "12+3-4" gives 12, +3 and -4.
    std::optional<JcampToken> Next()
    {
        while (m_at < m_line.size() && IsSeparator(m_line[m_at]))
            ++m_at;
        if (m_at >= m_line.size())
            return std::nullopt;
        const std::size_t start = m_at;
        const JcampToken::Kind kind = KindOf(m_line[m_at]);
        // The first character is taken whatever it is, so each call moves forward and the loop
        // over the tokens ends.
        m_at = SkipDigits(m_line, m_at + 1);
        if (kind == JcampToken::kPlain)
            m_at = SkipExponent(m_line, m_at);
        return JcampToken(std::string(m_line.substr(start, m_at - start)), kind);
    }

private:
    std::string_view m_line;
    std::size_t m_at = 0;
};

}  // namespace

double JcampToken::Value() const
{
    if (m_text.empty())
        return 0;
    const char c = m_text[0];
    const std::string_view digits = std::string_view(m_text).substr(1);
    // Puts the digit, with its sign, in place of the letter and reads the result as a number: SQZ
    // "b23" becomes "-223" and DIF "K5" becomes "25".
    const auto compressed = [&](char zero, char one, char minusOne) {
        std::string text;
        if (c == zero) {
            text = "0";
        } else if (c >= one && c <= one + 8) {
            text.push_back(static_cast<char>('1' + (c - one)));
        } else {
            text = "-";
            text.push_back(static_cast<char>('1' + (c - minusOne)));
        }
        text.append(digits);
        return spectrumtext::LeadingNumber(text);
    };
    switch (m_kind) {
    case kSQZ:
        return compressed('@', 'A', 'a');
    case kDIF:
        return compressed('%', 'J', 'j');
    case kDUP: {
        // "V" gives 4 and "S2" gives 12.
        std::string text(1, c == 's' ? '9' : static_cast<char>('1' + (c - 'S')));
        text.append(digits);
        return spectrumtext::LeadingNumber(text);
    }
    case kPlain:
        break;
    }
    // A missing ordinate counts as 0 and so keeps its place; leaving it out would shift all later
    // points along the axis.
    if (c == '?')
        return 0;
    return spectrumtext::LeadingNumber(m_text);
}

// Fills exactly count ordinates from a page table or from XYDATA. False means no table, a count
// below 1, an unsupported form or a factor that is not finite.
bool JcampSimple::ReadData(std::vector<double>& ordinates, std::int32_t count, bool ntuple, long page) const
{
    char pageKey[48];
    // Page is zero-based here and one-based in the label: page 0 looks up "page=n=1", the key that
    // ReadNextString's joined label is stored under.
    std::snprintf(pageKey, sizeof pageKey, "page=n=%li", page + 1);
    const std::string& table = ntuple ? m_records[pageKey] : m_records["XYDATA"];
    if (table.empty() || count <= 0)
        return false;
    std::size_t position = 0;
    std::string line;
    // The first line names the table's form and holds no data; it must be taken off before the
    // loop below.
    JcampCompound::ReadLine(table, position, line);
    double factor = 1;
    if (ntuple) {
        const std::string field = JcampCompound::GetCSV(m_records["FACTOR"], 0);
        // A missing or blank field leaves the factor at 1.
        if (field.find_first_not_of(" \t") != std::string::npos)
            factor = spectrumtext::LeadingNumber(field);
    } else {
        const std::size_t comment = line.find("$$");
        // AreEqual ignores case, spaces and tabs; a comment behind the form is cut off first. A
        // table in another form is refused.
        if (!AreEqual(line.substr(0, comment), "(X++(Y..Y))"))
            return false;
        factor = spectrumtext::LeadingNumber(m_records["YFACTOR"]);
    }
    if (!std::isfinite(factor))
        return false;

    // All points start at zero, so a table that ends early leaves zeros at the end and still
    // counts as read.
    ordinates.assign(static_cast<std::size_t>(count), 0.0);
    std::size_t stored = 0;
    // A value to store: a difference adds to the ordinate before it.
    const auto store = [&](double value, bool difference) {
        // Differences build on the ordinate just stored: "A0JU" after the abscissa stores 10, then
        // 10 + 1 = 11, and U (3) repeats the difference twice more for 12 and 13.
        ordinates[stored] = value + (difference && stored > 0 ? ordinates[stored - 1] : 0.0);
        ++stored;
    };
    bool lastWasDif = false;
    while (stored < ordinates.size() && JcampCompound::ReadLine(table, position, line)) {
        LineTokens tokens(line);
        // After a line ending in a difference, the next line repeats the last ordinate as a check.
        bool checkValue = lastWasDif;
        bool any = false;
        double previousValue = 0;
        bool previousDif = false;
        while (std::optional<JcampToken> token = tokens.Next()) {
            if (token->GetKind() == JcampToken::kDUP) {
                // Nothing before it on the line: no value to repeat.
                if (!any)
                    continue;
                // The count includes the value already stored, hence the minus 1: "S" adds
                // nothing, "T" adds one more.
                const double repeats = std::trunc(token->Value()) - 1;
                // The bound on stored keeps a huge count from writing past the end, and counting
                // in double avoids a cast that could overflow.
                for (double r = 0; r < repeats && stored < ordinates.size(); ++r)
                    store(previousValue, previousDif);
                continue;
            }
            any = true;
            // Set before the check value is skipped, so that a DUP right behind a check value has
            // something to repeat.
            previousValue = token->Value();
            previousDif = token->GetKind() == JcampToken::kDIF;
            if (checkValue) {
                // After a line that ended at 13 by a difference, the next line's leading "A3" is
                // that same 13: storing it would double the point and shift the rest.
                checkValue = false;
                continue;
            }
            if (stored < ordinates.size())
                store(previousValue, previousDif);
        }
        // A line without values, such as a comment, keeps the state, so the check value is still
        // expected on the next line that has some.
        if (any)
            lastWasDif = previousDif;
    }
    // Applied after the whole table is read, because the differences add up in the table's own
    // unscaled numbers.
    if (factor != 1)
        for (double& y : ordinates)
            y *= factor;
    return true;
}

namespace {

// The abscissa range and point count of a block; false when they make no spectrum.
struct Axis {
    std::int32_t count = 0;
    double first = 0;
    double step = 0;
};

bool MakeAxis(long count, double first, double last, Axis& axis)
{
    // The upper limit must be tested before the cast to 32 bits, and it also bounds the memory
    // that ReadData takes.
    if (count < 1 || count > MaxSpectrumPoints() || !std::isfinite(first) || !std::isfinite(last))
        return false;
    axis.count = static_cast<std::int32_t>(count);
    axis.first = first;
    // There is one interval fewer than points: 1801 points from 4000 to 400 give -3600 / 1800 =
    // -2. A falling abscissa has a negative step, and a single point has step 0.
    axis.step = count > 1 ? (last - first) / static_cast<double>(count - 1) : 0.0;
    // Two finite ends can still lie so far apart that their difference overflows to infinity.
    return std::isfinite(axis.step);
}

// XFACTOR has to be present although the step comes from FIRSTX, LASTX and NPOINTS.
bool HasSpectrumRecords(const AssociativeStringArray& records)
{
    for (const char* label : {"FIRSTX", "LASTX", "NPOINTS", "XYDATA", "XFACTOR", "YFACTOR"})
        if (records[label].empty())
            return false;
    return true;
}

bool BlockAxis(const AssociativeStringArray& records, Axis& axis)
{
    return MakeAxis(spectrumtext::LeadingInteger(records["NPOINTS"]), spectrumtext::LeadingNumber(records["FIRSTX"]),
                    spectrumtext::LeadingNumber(records["LASTX"]), axis);
}

// Kind and units are set first, so that picking the peaks sees them.
std::unique_ptr<Spectrum> Finish(std::unique_ptr<Spectrum> spectrum, const Axis& axis, std::vector<double> ordinates)
{
    spectrum->SetFirstX(axis.first);
    spectrum->SetStep(axis.step);
    spectrum->SetData(std::move(ordinates));
    // Comes last, when the axis and the ordinates are both in place.
    spectrum->Regularize();
    return spectrum;
}

std::string Trimmed(const std::string& text)
{
    // Blank text has no first character to keep; without the early return below, substr would
    // throw for npos.
    const std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

}  // namespace

// Makes a UV/Vis spectrum for the two UV type names, null for a type containing "NMR" or "nmr",
// and an infrared one for all other types.
std::unique_ptr<Spectrum> JcampSimple::MakeUVVisIRSpectrum() const
{
    if (!HasSpectrumRecords(m_records))
        return nullptr;
    const std::string& type = m_records["DATATYPE"];
    std::unique_ptr<Spectrum> spectrum;
    if (AreEqual(type, "UV/VIS SPECTRUM") || AreEqual(type, "UV-VIS SPECTRUM"))
        spectrum = std::make_unique<SpectrumUVVis>();
    else if (type.find("NMR") != std::string::npos || type.find("nmr") != std::string::npos)
        return nullptr;
    else
        spectrum = std::make_unique<SpectrumIR>();
    Axis axis;
    if (!BlockAxis(m_records, axis))
        return nullptr;
    const std::string& xUnits = m_records["XUNITS"];
    const std::string& yUnits = m_records["YUNITS"];
    // Units not listed here are marked unknown; they don't make the block fail.
    spectrum->SetXUnits(AreEqual(xUnits, "1/CM")      ? kSpectrumXWavenumbers
                            : AreEqual(xUnits, "PPM") ? kSpectrumXPartsPerMillion
                                                      : kSpectrumXUnknown);
    spectrum->SetYUnits(AreEqual(yUnits, "ABSORBANCE")          ? kSpectrumYAbsorbance
                            : AreEqual(yUnits, "TRANSMITTANCE") ? kSpectrumYTransmittance
                                                                : kSpectrumYUnknown);
    std::vector<double> ordinates;
    if (!ReadData(ordinates, axis.count, false, 0))
        return nullptr;
    return Finish(std::move(spectrum), axis, std::move(ordinates));
}

std::unique_ptr<Spectrum> JcampSimple::MakeNMRSpectrum() const
{
    Axis axis;
    if (!HasSpectrumRecords(m_records) || !BlockAxis(m_records, axis))
        return nullptr;
    auto spectrum = std::make_unique<SpectrumNMR>();
    const std::string& xUnits = m_records["XUNITS"];
    spectrum->SetXUnits(AreEqual(xUnits, "HZ")        ? kSpectrumXHertz
                            : AreEqual(xUnits, "PPM") ? kSpectrumXPartsPerMillion
                                                      : kSpectrumXUnknown);
    std::vector<double> ordinates;
    if (!ReadData(ordinates, axis.count, false, 0))
        return nullptr;
    return Finish(std::move(spectrum), axis, std::move(ordinates));
}

std::unique_ptr<Spectrum> JcampSimple::MakeNtupleNMRSpectrum(long page) const
{
    // Each of these lists must be present, or the page makes no spectrum.
    for (const char* label : {"VAR_NAME", "VAR_FORM", "SYMBOL", "FIRST", "LAST", "MIN", "MAX"})
        if (m_records[label].empty())
            return nullptr;
    const std::string& symbols = m_records["SYMBOL"];
    // Column 4 means "not found", since the search covers columns 0 to 3. For "X, R, I, N" the
    // column is 0; Trimmed removes the space left behind each comma.
    std::size_t column = 4;
    for (std::size_t c = 0; c < 4 && column == 4; ++c)
        if (Trimmed(JcampCompound::GetCSV(symbols, c)) == "X")
            column = c;
    if (column == 4)
        return nullptr;
    Axis axis;
    // VAR_DIM, FIRST and LAST are lists in the same column order as SYMBOL, so one column index
    // picks the count and both ends.
    if (!MakeAxis(spectrumtext::LeadingInteger(JcampCompound::GetCSV(m_records["VAR_DIM"], column)),
                  spectrumtext::LeadingNumber(JcampCompound::GetCSV(m_records["FIRST"], column)),
                  spectrumtext::LeadingNumber(JcampCompound::GetCSV(m_records["LAST"], column)), axis))
        return nullptr;
    auto spectrum = std::make_unique<SpectrumNMR>();
    if (AreEqual(m_records["XUNITS"], "HZ"))
        spectrum->SetXUnits(kSpectrumXHertz);
    std::vector<double> ordinates;
    // Page is the zero-based index from GetSpectrum; ReadData adds the 1.
    if (!ReadData(ordinates, axis.count, true, page))
        return nullptr;
    return Finish(std::move(spectrum), axis, std::move(ordinates));
}
