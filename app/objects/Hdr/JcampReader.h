#pragma once
// The JCAMP-DX reader: labelled data records grouped into blocks (a simple file is one block, a
// linked file holds inner blocks inside an outer one), the ordinate tables in their plain and
// compressed forms, and the infrared, UV/visible and NMR spectra built from them.

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Spectrum;

// The records of one block in file order, found by label whatever its case and spaces.
class AssociativeStringArray {
public:
    virtual ~AssociativeStringArray() = default;

    void Add(std::string_view label, std::string value);
    // The label without plain spaces, lower-cased.
    static std::string Cannonicize(std::string_view label);
    // The value of the first record of the label, or an empty text.
    const std::string& operator[](std::string_view label) const;
    void Clear();
    void Append(const AssociativeStringArray& other);
    std::size_t Size() const { return m_keys.size(); }

private:
    std::vector<std::string> m_keys;
    std::vector<std::string> m_values;
};

// One token of an ordinate line: its introducing character and digits, and its form.
class JcampToken {
public:
    enum Kind { kSQZ = 1, kDIF = 2, kDUP = 3, kPlain = 4 };
    JcampToken(std::string text, Kind kind)
        : m_text(std::move(text))
        , m_kind(kind)
    {
    }
    virtual ~JcampToken() = default;
    Kind GetKind() const { return m_kind; }
    const std::string& Text() const { return m_text; }
    double Value() const;

private:
    std::string m_text;
    Kind m_kind;
};

// One block of records.
class JcampSimple {
public:
    explicit JcampSimple(const AssociativeStringArray& records) { m_records.Append(records); }
    virtual ~JcampSimple() = default;

    const AssociativeStringArray& Records() const { return m_records; }
    // Texts compared without spaces and tabs, ignoring case.
    static bool AreEqual(std::string_view a, std::string_view b);
    static bool Contains(std::string_view a, std::string_view b);
    bool IsSpectrum() const;
    // Fills count ordinates from the XYDATA table, or from the n-tuple page's table; false when
    // the table is missing or is not one of ordinates by evenly spaced abscissas.
    bool ReadData(std::vector<double>& ordinates, std::int32_t count, bool ntuple, long page) const;
    std::unique_ptr<Spectrum> MakeUVVisIRSpectrum() const;
    std::unique_ptr<Spectrum> MakeNMRSpectrum() const;
    // Page 0 is the real part, page 1 the imaginary part.
    std::unique_ptr<Spectrum> MakeNtupleNMRSpectrum(long page) const;

private:
    AssociativeStringArray m_records;
};

// The whole file. The text is not copied: the caller keeps it while spectra are taken.
class JcampCompound {
public:
    virtual ~JcampCompound() = default;

    // True when "##TITLE" occurs within the first 200 bytes.
    static bool IsValid(const char* data, std::uint32_t length);
    // False only for a record outside any block.
    bool Read(const char* data, std::uint32_t length);
    int GetNumSpectra() const;
    // Null, with the error text set, when the index gives no spectrum.
    std::unique_ptr<Spectrum> GetSpectrum(long index);
    bool IsNTupleFormat() const;
    const std::string& ErrorString() const { return m_error; }
    // The blocks read, the one that ended last first.
    const std::list<JcampSimple>& Blocks() const { return m_blocks; }

    // The text up to the next line break into the line, and the position past every line break
    // that follows; false at the end.
    static bool ReadLine(std::string_view text, std::size_t& position, std::string& line);
    // The index-th comma-separated field as written, or an empty text.
    static std::string GetCSV(std::string_view text, std::size_t index);

private:
    // The next record's label and value; false at the end of the records.
    bool ReadNextString(std::string& label, std::string& value);
    bool ReadRecord(std::string& label, std::string& value);

    bool m_complete = false;
    // The block that ended last (the outer block of a complete file).
    const JcampSimple* m_current = nullptr;
    // The block that ended last first.
    std::list<JcampSimple> m_blocks;
    std::string_view m_text;
    std::size_t m_position = 0;
    std::string m_error;
};
