#pragma once
// A drawing's ZVXML carried inside the PDF the program writes: a compressed XML metadata stream
// that the catalog's "/Metadata" entry refers to, added as a rewrite of the file's last
// cross-reference section, so that other programs still see an ordinary PDF.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The vendor id of the metadata stream: the maker's reverse domain and the format's name.
extern const char* const kPDFVendorID;

// The PDF with the XML added, or the PDF unchanged when it cannot be extended (too short, no
// cross-reference table or trailer size, no catalog).
std::string ExtendPDFWithXMLData(std::string_view pdf, std::string_view xml, std::string_view vendor);

// The XML that ExtendPDFWithXMLData put into the PDF (inflated), or none. Bytes that do not open
// as a PDF document give none; a stream that does not inflate gives its raw bytes.
std::optional<std::string> FindExtendedPDFXMLData(std::string_view pdf);
// The text begins as ZVXML does: the XML declaration, and the ZVXML document type within its
// first 256 characters.
bool StringAppearsToBeZVXML(std::string_view text);

// zlib format at the default level; the input itself when the compressor cannot start.
std::string DataCompressed(std::string_view data);
// Inflated zlib data; the input itself when it does not inflate to its end (or would inflate
// beyond what a drawing's text can be).
std::string DataUncompressed(std::string_view data);

// One entry of a cross-reference table.
class PDFObjectReference {
public:
    PDFObjectReference() = default;
    // From a table line: offset, generation and state when it has exactly three fields; else a
    // free entry at offset 0.
    PDFObjectReference(std::string_view line, long long objectID);
    // In use, generation 0.
    PDFObjectReference(std::uint64_t offset, long long objectID);

    // The 20-byte table line.
    std::string AsLine() const;
    // "number generation R".
    std::string StringValue() const;
    // Moves the entry by delta when it lies after the given one.
    void OffsetBy(long long delta, const PDFObjectReference& after);
    bool IsFreed() const { return state != 'n'; }

    static void OffsetArrayOfReferences(std::map<long long, PDFObjectReference>& references, long long delta,
                                        const PDFObjectReference& after);
    // The table after "xref": a subsection per run of consecutive numbers, in number order.
    static std::string
    GenerateTableOfContentsFromArrayOfReferences(const std::map<long long, PDFObjectReference>& references);

    long long objectID = 0;
    std::uint64_t objectOffset = 0;
    std::uint32_t generation = 0;
    char state = 'f';
};

class PDFValue;
using PDFDictionary = std::map<std::string, PDFValue>;

// A value read from a dictionary: literal strings decoded to UTF-8, names with their slash,
// hexadecimal strings as their bytes.
class PDFValue {
public:
    enum class Kind { Integer, Real, String, Name, Data, Array, Dictionary, Reference };

    Kind kind = Kind::Integer;
    long long integer = 0;
    double real = 0;
    std::string text;  // string, name or data
    std::vector<PDFValue> items;  // array
    std::shared_ptr<PDFDictionary> dictionary;
    PDFObjectReference reference;

    bool IsName(std::string_view name) const { return kind == Kind::Name && text == name; }
};

// What an object lookup found: its dictionary's body text, the parsed dictionary and its entry.
struct PDFExtractedObject {
    std::string objectData;
    PDFDictionary objectDictionary;
    PDFObjectReference objectReference;
};

// A minimal reader and rewriter of PDF files: enough of the cross-reference table, trailer and
// object dictionaries to add a metadata stream to a file and to find it again. Every scan stops
// at the end of the data.
class PDFExtender {
public:
    explicit PDFExtender(std::string_view pdf);

    // Adds the XML as the catalog's metadata stream; false (data unchanged) when the file lacks
    // what that needs.
    bool AddXMLDataWithVendorID(std::string_view xml, std::string_view vendor);
    std::string ExtendedPDF() const { return m_data; }
    // The data of the first qualifying XML metadata stream, inflated when it is compressed.
    std::optional<std::string> ExtractMetadataStream();
    // The decoded stream that the catalog's "/Metadata" entry names; none when there is none or
    // it does not decode.
    std::optional<std::string> ExtractCatalogMetadataStream();
    // What a reader of the file takes as its XML: the catalog's decoded metadata stream, else the
    // first qualifying XML metadata stream.
    std::optional<std::string> FindMetadataText();

    // Every entry of the last section and the sections before it ("Prev"), later ones winning.
    const std::map<long long, PDFObjectReference>& TableOfContents();
    // The offset of the last cross-reference section; 0 when the file's end is not as expected.
    std::size_t LocateXREF() const;
    PDFDictionary TrailerDictionary(std::size_t xref, std::size_t eof);
    std::optional<PDFExtractedObject> ExtractObjectOfType(std::string_view type);
    std::optional<PDFExtractedObject> ExtractObjectOfType(std::string_view type, std::size_t offset);
    // The catalog object rewritten to refer to the metadata object s.
    static std::string MungeCatalog(const PDFExtractedObject& catalog, long long s);
    std::optional<std::string> ExtractMetadataStreamStartingAtOffset(std::size_t offset);

    PDFDictionary DictionaryFromString(std::string_view body);
    // The elements of the array whose brackets are at range (open, close]; references stay
    // numbers.
    std::vector<PDFValue> ArrayFromString(std::string_view text, std::size_t open, std::size_t close);
    // The literal string between the parentheses at open and close, as UTF-8.
    static std::string PdfStringFromString(std::string_view text, std::size_t open, std::size_t close);
    // The bytes of the hexadecimal string between open and close.
    static std::string ExtractDataFromPDFDictionary(std::string_view text, std::size_t open, std::size_t close);
    // An indirect value: a string or number the object holds, else the reference itself; none for
    // a number the table lacks.
    std::optional<PDFValue> ValueFromObjectID(long long number, std::uint32_t generation);
    // The Unicode character of a PDFDocEncoding code.
    static char32_t ConvertPDFDocToUnicode(unsigned code);

    // End finders: the index of the closing character ('>' of ">>", ']', ')', '>'), or npos.
    std::size_t FindEndOfDictionaryStartingAtIndex(std::size_t open) const;
    static std::size_t FindEndOfDictionary(std::string_view text, std::size_t open);
    static std::size_t FindEndOfPDFArray(std::string_view text, std::size_t open);
    static std::size_t FindEndOfPDFString(std::string_view text, std::size_t open);
    static std::size_t FindEndOfDataBlock(std::string_view text, std::size_t open);

private:
    static std::size_t FindClosing(std::string_view text, std::size_t open, char up, char down);
    // A string, dictionary, hexadecimal string or array starting at open; the index after it, or
    // npos when it does not end (or open starts none of them).
    std::size_t ParseCompound(std::string_view text, std::size_t open, int depth, PDFValue& value);
    void AddTOCEntries(std::size_t xref, std::size_t eof, int depth);
    PDFDictionary ParseDictionary(std::string_view body, int depth);
    std::vector<PDFValue> ParseArray(std::string_view text, std::size_t open, std::size_t close, int depth);
    std::optional<std::string_view> ObjectBody(std::size_t offset) const;
    // The Length bytes after the "stream" keyword that follows the dictionary body.
    std::optional<std::string_view> StreamData(std::string_view body, long long length) const;
    // The end of what a scan from open may look at: what is left of the allowance.
    std::size_t ScanLimit(std::size_t open, std::size_t allowance) const;
    // Takes what the scan from open to end (npos: to its limit) looked at from the allowance.
    void Charge(std::size_t open, std::size_t end, std::size_t& allowance) const;

    std::string m_data;
    // Bytes the scans of object dictionaries, and of the strings that references lead to, may
    // still look at. Every table entry and every reference starts a scan of its own, so a hostile
    // table pointing into one unclosed dictionary or string would otherwise cost the file's length
    // each time. Kept apart, so that references spent on strings leave the dictionaries readable.
    mutable std::size_t m_dictionaryAllowance = 0;
    std::size_t m_stringAllowance = 0;
    std::optional<std::map<long long, PDFObjectReference>> m_contents;
};
