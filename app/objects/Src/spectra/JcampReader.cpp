// JCAMP-DX records and blocks: splitting the text into labelled records and grouping them.

#include "JcampReader.h"

#include "Spectrum.h"
#include "SpectrumNumbers.h"

namespace {

// Changes ASCII capitals alone, so comparisons come out the same in any locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// The text without spaces and tabs, lower-cased.
std::string Squeezed(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (c != ' ' && c != '\t')
            out.push_back(Lower(c));
    return out;
}

}  // namespace

// Keys and values stay parallel: entry i of one belongs to entry i of the other. A repeated label
// is added again, not merged, and look-up then finds the first one.
void AssociativeStringArray::Add(std::string_view label, std::string value)
{
    m_keys.push_back(Cannonicize(label));
    m_values.push_back(std::move(value));
}

// Drops spaces and case, so "DATA TYPE" and "Datatype" both become "datatype". Tabs stay, unlike
// in Squeezed.
std::string AssociativeStringArray::Cannonicize(std::string_view label)
{
    std::string out;
    out.reserve(label.size());
    for (const char c : label)
        if (c != ' ')
            out.push_back(Lower(c));
    return out;
}

// An unknown label gives a reference to one shared empty string, so callers can bind the result
// without a check, but they can't tell a missing record from an empty one.
const std::string& AssociativeStringArray::operator[](std::string_view label) const
{
    static const std::string kEmpty;
    const std::string key = Cannonicize(label);
    for (std::size_t i = 0; i < m_keys.size(); ++i)
        if (m_keys[i] == key)
            return m_values[i];
    return kEmpty;
}

void AssociativeStringArray::Clear()
{
    m_keys.clear();
    m_values.clear();
}

// The other array's records go behind those already here, so for a label present in both the value
// already here wins.
void AssociativeStringArray::Append(const AssociativeStringArray& other)
{
    m_keys.insert(m_keys.end(), other.m_keys.begin(), other.m_keys.end());
    m_values.insert(m_values.end(), other.m_values.begin(), other.m_values.end());
}

bool JcampSimple::AreEqual(std::string_view a, std::string_view b) { return Squeezed(a) == Squeezed(b); }

bool JcampSimple::Contains(std::string_view a, std::string_view b)
{
    return Squeezed(a).find(Squeezed(b)) != std::string::npos;
}

bool JcampSimple::IsSpectrum() const
{
    const std::string& title = m_records["TITLE"];
    const std::string& type = m_records["DATATYPE"];
    return AreEqual(title, "INFRARED SPECTRUM") || AreEqual(type, "INFRARED SPECTRUM") ||
        Contains(type, "NMR SPECTRUM") || AreEqual(type, "NMR FID") || AreEqual(type, "MASS SPECTRUM") ||
        AreEqual(type, "UV/VIS SPECTRUM") || AreEqual(type, "UV-VIS SPECTRUM") || AreEqual(title, "1D WINNMR") ||
        AreEqual(type, "1D WINNMR");
}

// Looks at no more than the first 200 bytes, and the match is case-sensitive.
bool JcampCompound::IsValid(const char* data, std::uint32_t length)
{
    if (data == nullptr)
        return false;
    const std::string_view head(data, std::min<std::uint32_t>(length, 200));
    return head.find("##TITLE") != std::string_view::npos;
}

bool JcampCompound::ReadLine(std::string_view text, std::size_t& position, std::string& line)
{
    line.clear();
    // A zero character ends the text just as its real end does; position stays on it, so a further
    // call fails too.
    if (position >= text.size() || text[position] == '\0')
        return false;
    while (position < text.size() && !IsLineBreak(text[position]) && text[position] != '\0')
        line.push_back(text[position++]);
    // The whole run of breaks is skipped, so blank lines between data lines are not returned: "a",
    // two breaks, "b" gives "a" and then "b".
    while (position < text.size() && IsLineBreak(text[position]))
        ++position;
    return true;
}

// Counts commas from the left: for "X, R, I" index 1 gives " R", space included. With too few
// fields the result is empty, the same as for an empty field.
std::string JcampCompound::GetCSV(std::string_view text, std::size_t index)
{
    std::size_t start = 0;
    for (std::size_t field = 0; field < index; ++field) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos)
            return {};
        start = comma + 1;
    }
    const std::size_t end = text.find(',', start);
    return std::string(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

// Takes one "##label=value" record and leaves m_position at or before the next "##", which the
// next call searches for. "##TITLE=ab", a line break and "##END=" give label "TITLE" with value
// "ab": the break before a '#' is not stored.
bool JcampCompound::ReadRecord(std::string& label, std::string& value)
{
    label.clear();
    value.clear();
    const std::size_t marks = m_position < m_text.size() ? m_text.find("##", m_position) : std::string_view::npos;
    if (marks == std::string_view::npos)
        return false;
    m_position = marks + 2;
    while (m_position < m_text.size() && m_text[m_position] != '=')
        label.push_back(m_text[m_position++]);
    if (label.empty())
        return false;
    // Steps over the '=' unless the text ended inside the label.
    if (m_position < m_text.size())
        ++m_position;
    while (m_position < m_text.size()) {
        const char c = m_text[m_position];
        if (c == '#') {
            if (m_position + 1 < m_text.size() && m_text[m_position + 1] == '#')
                break;
            // A single '#' within a line is dropped from the value; a double one starts the next
            // record, even in mid-line.
            ++m_position;
        } else if (IsLineBreak(c)) {
            ++m_position;
            // Two line-break characters in a row are one break (CR LF, LF CR, LF LF, CR CR).
            if (m_position < m_text.size() && IsLineBreak(m_text[m_position]))
                ++m_position;
            if (m_position >= m_text.size() || m_text[m_position] == '#')
                break;
            value.push_back('\n');
        } else {
            value.push_back(c);
            ++m_position;
        }
    }
    return true;
}

// The joined label must agree with the key that ReadData builds, "page=n=1" for the first page
// once case and spaces are gone.
bool JcampCompound::ReadNextString(std::string& label, std::string& value)
{
    if (!ReadRecord(label, value))
        return false;
    if (label == "PAGE") {
        // A page record takes the record after it: "PAGE=N=1" then holds that record's label
        // and value (the page's table).
        std::string nextLabel;
        std::string nextValue;
        const bool more = ReadRecord(nextLabel, nextValue);
        label = "PAGE=" + value;
        value = more ? nextLabel + "=" + nextValue : std::string();
    }
    return true;
}

// Level 0 is outside all blocks, 1 in the outer block, 2 in an inner one. A TITLE opens a level
// and an END closes it; a TITLE at level 2 is stored as a plain record.
bool JcampCompound::Read(const char* data, std::uint32_t length)
{
    m_complete = false;
    m_current = nullptr;
    m_blocks.clear();
    m_error.clear();
    // This is a view of the caller's bytes, not a copy, so they must stay alive while records are
    // read.
    m_text = data != nullptr ? std::string_view(data, length) : std::string_view();
    m_position = 0;

    AssociativeStringArray outer;
    AssociativeStringArray inner;
    AssociativeStringArray* current = nullptr;
    int level = 0;
    std::string label;
    std::string value;
    while (ReadNextString(label, value)) {
        if (label == "DATA TYPE")
            label = "DATATYPE";
        if (label == "TITLE") {
            if (level == 0) {
                outer.Clear();
                current = &outer;
                level = 1;
            } else if (level == 1) {
                inner.Clear();
                current = &inner;
                level = 2;
            }
        }
        if (current == nullptr) {
            m_error = "Spectrum does not appear to be a valid .jdx file";
            return false;
        }
        current->Add(label, value);
        if (label == "END") {
            // Blocks go in at the front: an outer block holding A and then B ends as outer, B, A.
            // GetSpectrum counts in that order.
            m_blocks.emplace_front(*current);
            if (level == 2) {
                current = &outer;
                level = 1;
            } else {
                // The END of the outer block finishes the reading; text behind it is ignored.
                m_current = &m_blocks.front();
                m_complete = true;
                break;
            }
        }
    }
    // Also reached when the text runs out before the outer END; m_complete then stays false, while
    // inner blocks already ended remain in the list.
    return true;
}

bool JcampCompound::IsNTupleFormat() const
{
    return m_complete && m_current != nullptr && JcampSimple::AreEqual(m_current->Records()["DATA CLASS"], "ntuples");
}

int JcampCompound::GetNumSpectra() const
{
    // Must agree with the index range 0 to 1 that GetSpectrum accepts for this format.
    if (IsNTupleFormat())
        return 2;
    int count = 0;
    for (const JcampSimple& block : m_blocks)
        if (block.IsSpectrum())
            ++count;
    return count;
}

std::unique_ptr<Spectrum> JcampCompound::GetSpectrum(long index)
{
    std::unique_ptr<Spectrum> made;
    if (IsNTupleFormat()) {
        if (index >= 0 && index < 2)
            made = m_current->MakeNtupleNMRSpectrum(index);
    } else if (index >= 0) {
        long seen = 0;
        for (const JcampSimple& block : m_blocks) {
            if (!block.IsSpectrum())
                continue;
            // Counts spectrum blocks alone, as GetNumSpectra does, so indices from 0 to its result
            // minus 1 each find a block.
            if (seen++ != index)
                continue;
            // The order matters: MakeUVVisIRSpectrum returns null for an NMR data type, which
            // hands the block to MakeNMRSpectrum.
            made = block.MakeUVVisIRSpectrum();
            if (!made)
                made = block.MakeNMRSpectrum();
            break;
        }
    }
    if (!made) {
        m_error = spectrumtext::CantFindSpectrum(index);
    }
    return made;
}
