#include "ffReadAnyFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <expat.h>
#include <iterator>
#include <optional>
#include <sstream>
#include <string_view>

#include "ZVXDataSource.h"
#include "ZVXDocument.h"
#include "ZVXDocumentStorage.h"
#include "ZVXMLParser.h"
#include "ZVXObject.h"
#include "ZVXTextEOL.h"
#include "ffLineNotation.h"
#include "ffMDL.h"
#include "ffMDLSketch.h"
#include "ffReadCML.h"
#include "ffReadGeneric.h"
#include "ffReadInChI.h"
#include "ffUtils.h"
#include "ffZvt.h"
#include "qkBase64.h"

namespace {

using std::string_view_literals::operator""sv;

enum class Format { ZVXML, Zvt, ZVX, Sketch, Molfile, TGF, RXN, SMILES, CML, ChemNote, SMD, ConnTab, InChI };

struct TypeRow {
    std::string_view type;
    Format format;
};

// Every accepted MIME type; the first of each format is its canonical type (compared exactly).
constexpr TypeRow kTypes[] = {
    {"text/xml", Format::ZVXML},
    {"chemical/x-zvxml", Format::ZVXML},
    {"chemical/zvxml", Format::ZVXML},
    {"chemical/x-zelvane", Format::Zvt},
    {"chemical/x-zvx", Format::ZVX},
    {"chemical/zvx", Format::ZVX},
    {"chemical/x-mdl-isis", Format::Sketch},
    {"chemical/mdl-isis", Format::Sketch},
    {"chemical/x-mdl-molfile", Format::Molfile},
    {"chemical/mdl-molfile", Format::Molfile},
    {"chemical/x-mdl-tgf", Format::TGF},
    {"chemical/mdl-tgf", Format::TGF},
    {"chemical/x-mdl-rxn", Format::RXN},
    {"chemical/mdl-rxn", Format::RXN},
    {"chemical/x-daylight-smiles", Format::SMILES},
    {"chemical/daylight-smiles", Format::SMILES},
    {"chemical/x-smiles", Format::SMILES},
    {"chemical/smiles", Format::SMILES},
    {"chemical/x-cml", Format::CML},
    {"chemical/cml", Format::CML},
    {"chemical/x-msi-molfile", Format::ChemNote},
    {"chemical/msi-molfile", Format::ChemNote},
    {"chemical/x-smd", Format::SMD},
    {"chemical/smd", Format::SMD},
    {"chemical/x-ct", Format::ConnTab},
    {"chemical/ct", Format::ConnTab},
    {"chemical/x-inchi", Format::InChI},
    {"chemical/inchi", Format::InChI},
};

std::optional<Format> FormatOf(const std::string& type)
{
    for (const TypeRow& row : kTypes)
        if (row.type == type)
            return row.format;
    return std::nullopt;
}

std::string CanonicalType(Format format)
{
    for (const TypeRow& row : kTypes)
        if (row.format == format)
            return std::string(row.type);
    return std::string();
}

bool IsSMILESType(const std::string& type) { return FormatOf(type) == Format::SMILES; }

bool StartsWith(const std::string& text, std::string_view prefix)
{
    return text.size() >= prefix.size() && std::string_view(text).substr(0, prefix.size()) == prefix;
}

bool Holds(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsNotSpace(char c) { return !IsSpace(c); }

// ------------------------------------------------------------------------ content tests

bool LooksLikeZVXML(const std::string& head)
{
    // The last pattern is "<ZVXML" in UTF-16 of either byte order.
    return head.size() >= 8 &&
        (StartsWith(head, "<?xm") || StartsWith(head, "\xEF\xBB\xBF<?xm"sv) || Holds(head, "<ZVXML") ||
         Holds(head, "\0<\0Z\0V\0X\0M\0"sv));
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// One word: no white space is followed by anything else. Data given as SMILES may be one line of
// a SMILES file instead: the word, and after blanks the structure's title (by content alone,
// "no chemistry" would be taken for a molecule).
bool LooksLikeSMILES(const std::string& head, bool withTitle)
{
    bool spaceSeen = false;
    bool lineEnded = false;
    for (char c : head) {
        if (c == '\n' || c == '\r')
            lineEnded = true;
        if (IsSpace(c))
            spaceSeen = true;
        else if (withTitle ? lineEnded : spaceSeen)
            return false;
    }
    return true;
}

bool StartsWithByteOrderMark(const std::string& head)
{
    return StartsWith(head, "\xFF\xFE"sv) || StartsWith(head, "\xFE\xFF"sv);
}

// ------------------------------------------------------------------------------ readers

constexpr std::size_t kXMLChunk = 262144;

std::unique_ptr<ZVXObject> ReadZVXML(std::istream& in, std::string* errorText, bool& ok, long objectBudget)
{
    std::vector<char> buffer(kXMLChunk, '\0');
    ZVXMLParser parser;
    parser.SetObjectLimit(static_cast<std::size_t>(objectBudget));
    while (!in.eof()) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const std::streamsize count = in.gcount();
        // A document ending exactly on a chunk boundary still gets its final call, so that a
        // truncated one is reported instead of read in part.
        const bool final = count == 0 || in.eof();
        if (parser.XML_Parse(buffer.data(), static_cast<int>(count), final) == 0) {
            if (errorText) {
                *errorText =
                    "Error reading ZVXML document at line " + std::to_string(parser.XML_GetCurrentLineNumber()) + ": ";
                if (const XML_LChar* message = XML_ErrorString(parser.XML_GetErrorCode()))
                    *errorText += message;
            }
            ok = false;
            return nullptr;
        }
        if (final)
            break;
    }
    std::unique_ptr<ZVXObject> document(parser.ReleaseDocument());
    ok = document != nullptr;
    return document;
}

std::unique_ptr<ZVXObject> ReadZvt(std::istream& in)
{
    const ZvtDoc document(in);
    return document.MakeDocument();
}

std::unique_ptr<ZVXObject> ReadZVX(std::istream& in, long objectBudget)
{
    ZVXistream source(in);
    source.SetObjectLimit(static_cast<std::size_t>(objectBudget));
    source.SetBigEndian(false);
    return ZVXReadDocFromStorage(source, true);
}

constexpr std::streamsize kMaxEmbeddedSearch = 300000;

// The bytes behind the prefix of data embedded further on in the stream (a pattern that begins
// with the prefix), bounded by the data size of a picture's long comment of kind 100 when the
// data sits in one. Nothing when the pattern is not found or the data is shorter than the prefix.
std::optional<std::string> FindEmbeddedData(std::istream& in, std::string_view pattern, std::size_t prefix)
{
    const std::streamsize available = std::min(in.rdbuf()->in_avail(), kMaxEmbeddedSearch);
    if (available <= 0)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(available), '\0');
    in.read(bytes.data(), available);
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    if (bytes.size() < 17)
        return std::nullopt;
    const std::size_t match = bytes.find(pattern);
    if (match == std::string::npos)
        return std::nullopt;
    std::size_t end = bytes.size();
    if (match >= 6 && std::string_view(bytes).substr(match - 6, 4) == "\x00\xA1\x00\x64"sv) {
        const std::size_t size =
            static_cast<unsigned char>(bytes[match - 2]) << 8 | static_cast<unsigned char>(bytes[match - 1]);
        end = std::min(end, match + size);
    }
    if (end - match < prefix)
        return std::nullopt;
    return bytes.substr(match + prefix, end - match - prefix);
}

// Reads the document embedded further on in the stream (see FindEmbeddedData) with the given
// reader; false when there is none.
template <class Read>
bool ReadEmbedded(std::istream& in, std::string_view pattern, std::size_t prefix, Read read,
                  std::unique_ptr<ZVXObject>& tree)
{
    const std::optional<std::string> data = FindEmbeddedData(in, pattern, prefix);
    if (!data)
        return false;
    std::istringstream embedded(*data);
    tree = read(embedded);
    return true;
}

std::string LegacyZvt(std::istream& in, const std::string& head, bool firstAttempt, std::unique_ptr<ZVXObject>& tree)
{
    if (StartsWith(head, "ZVTD") || StartsWith(head, "DTVZ")) {
        in.ignore(6);
        tree = ReadZvt(in);
    } else if (head.size() >= 3 && head[0] == 'V' &&
               ((head[1] >= 'A' && head[1] <= 'Z') || (head[1] >= 'a' && head[1] <= 'c'))) {
        tree = ReadZvt(in);
    } else if (!firstAttempt || !ReadEmbedded(in, "ZVTD\0\0STR"sv, 6, ReadZvt, tree)) {
        // Only the first attempt looks further on for an embedded document.
        return std::string();
    }
    return CanonicalType(Format::Zvt);
}

std::string BinaryZVX(std::istream& in, const std::string& head, bool firstAttempt, long objectBudget,
                      std::unique_ptr<ZVXObject>& tree)
{
    const auto read = [objectBudget](std::istream& data) { return ReadZVX(data, objectBudget); };
    std::size_t signature = 0;
    if (StartsWith(head, "ZVIF\0"sv)) {
        in.ignore(5);
        signature = 5;
    }
    if (head.size() >= signature + 4 && head.compare(signature, 4, "VjZV") == 0) {
        tree = read(in);
    } else if (!firstAttempt || !ReadEmbedded(in, "ZVIF\0VjZV0100"sv, 5, read, tree)) {
        // Only the first attempt looks further on for an embedded document.
        return std::string();
    }
    return CanonicalType(Format::ZVX);
}

// The records an MDL reading may make: the caller's object limit, else the readers' own budget.
long RecordBudget(const ffReadLimits& limits)
{
    return limits.maxObjects > 0 ? limits.maxObjects : kMDLDefaultRecordBudget;
}

std::string Reaction(std::istream& in, char eol, int options, const ffReadLimits& limits,
                     std::unique_ptr<ZVXObject>& tree)
{
    MDLRxnFile reaction(in, true, eol, RecordBudget(limits));
    if (options & kffKeepFileCoordinates) {
        // Each component is placed by its own setting.
        reaction.offsetToOrigin = false;
        for (MDLMolFile& component : reaction.reactants)
            component.offsetToOrigin = false;
        for (MDLMolFile& component : reaction.products)
            component.offsetToOrigin = false;
        for (MDLConnTabRGroup& rgroup : reaction.rgroups)
            for (MDLConnTab& member : rgroup.members)
                member.offsetToOrigin = false;
    }
    if (reaction.reactantCount <= 0 && reaction.productCount <= 0)
        return std::string();
    tree = reaction.MakeDocument();
    return CanonicalType(Format::RXN);
}

std::string Molfile(std::istream& in, const std::string& head, char eol, int options, const ffReadLimits& limits,
                    std::unique_ptr<ZVXObject>& tree)
{
    // A reaction file given as a molfile: the reaction row's attempt, whose content test this
    // head passes.
    if (StartsWith(head, "$RXN"))
        return Reaction(in, eol, options, limits, tree);
    MDLMolFile molfile(in, true, eol, RecordBudget(limits));
    if (options & kffKeepFileCoordinates) {
        molfile.offsetToOrigin = false;
        for (MDLConnTabRGroup& rgroup : molfile.rgroups)
            for (MDLConnTab& member : rgroup.members)
                member.offsetToOrigin = false;
    }
    if (options & kffIgnoreComponentTypes) {
        for (MDLConnTabAtom& atom : molfile.atoms)
            atom.componentType = 0;
        for (MDLConnTabRGroup& rgroup : molfile.rgroups)
            for (MDLConnTab& member : rgroup.members)
                for (MDLConnTabAtom& atom : member.atoms)
                    atom.componentType = 0;
    }
    if (molfile.atoms.empty() && !molfile.sawEnd)
        return std::string();
    tree = molfile.MakeDocument();
    return CanonicalType(Format::Molfile);
}

std::string Generic(std::istream& in, GenericType kind, Format format, char eol, long budget,
                    std::unique_ptr<ZVXObject>& tree)
{
    const GenericMol molecule(in, kind, eol, budget);
    if (molecule.atoms.empty())
        return std::string();
    tree = molecule.MakeDocument();
    return CanonicalType(format);
}

// A binary sketch counts only when it holds an object at its top level.
std::string Sketch(std::istream& in, std::unique_ptr<ZVXObject>& tree)
{
    const MDLSketchFile sketch(in);
    if (!sketch.HasSubObj(kSketch_Obj))
        return std::string();
    tree = sketch.MakeDocument();
    return CanonicalType(Format::Sketch);
}

// The library reads at most 1023 atoms, whose InChI takes some ten thousand characters; it spends
// seconds on every megabyte of a longer text only to refuse it.
constexpr std::size_t kMaxInChIBytes = 1 << 16;

std::string InChI(std::istream& in, std::unique_ptr<ZVXObject>& tree)
{
    // Only the first line is read as the InChI, and a longer one is refused before the library
    // sees it.
    in >> std::ws;
    std::string text;
    for (int c = in.get(); c != std::char_traits<char>::eof() && c != '\r' && c != '\n'; c = in.get()) {
        if (text.size() == kMaxInChIBytes)
            throw ffTextError("The InChI text is too large: it is longer than " + std::to_string(kMaxInChIBytes) +
                                  " characters.",
                              -1, "");
        text += static_cast<char>(c);
    }
    tree = InChIToStructure(text);
    return tree ? CanonicalType(Format::InChI) : std::string();
}

// The attempt itself; a reader's exception passes through. On success tree holds the new tree.
std::string Attempt(std::istream& in, const std::string& head, Format format, std::string* errorText, bool binary,
                    bool firstAttempt, char eol, int options, const ffReadLimits& limits,
                    std::unique_ptr<ZVXObject>& tree)
{
    const bool text = !binary || ((format == Format::ZVXML || format == Format::CML) && StartsWithByteOrderMark(head));
    switch (format) {
    case Format::Zvt:
        return text ? std::string() : LegacyZvt(in, head, firstAttempt, tree);
    case Format::ZVX:
        return text ? std::string() : BinaryZVX(in, head, firstAttempt, RecordBudget(limits), tree);
    case Format::Sketch:
        return text ? std::string() : Sketch(in, tree);
    default:
        break;
    }
    if (!text)
        return std::string();
    switch (format) {
    case Format::ZVXML: {
        if (!LooksLikeZVXML(head))
            return std::string();
        bool ok = false;
        tree = ReadZVXML(in, errorText, ok, RecordBudget(limits));
        return ok ? CanonicalType(Format::ZVXML) : std::string();
    }
    case Format::Molfile:
        return Molfile(in, head, eol, options, limits, tree);
    case Format::TGF:
        if (!StartsWith(head, "$Vers"))
            return std::string();
        {
            const MDLSketchFile sketch(in);
            tree = sketch.MakeDocument();
        }
        return CanonicalType(Format::TGF);
    case Format::RXN:
        return StartsWith(head, "$RXN") ? Reaction(in, eol, options, limits, tree) : std::string();
    case Format::SMILES: {
        if (!LooksLikeSMILES(head, firstAttempt))
            return std::string();
        // The content test passed over white space (blank lines, tabs) around the word: so
        // does the reader, which takes the first line.
        in >> std::ws;
        istreamTracker lines(in, eol);
        std::string word = lines.getline();
        word.erase(std::find_if(word.rbegin(), word.rend(), IsNotSpace).base(), word.end());
        std::string title;
        if (const auto blank = std::find_if(word.begin(), word.end(), IsBlank); blank != word.end()) {
            title.assign(std::find_if_not(blank, word.end(), IsBlank), word.end());
            word.erase(blank, word.end());
        }
        const LineNotationMol molecule(word, SMILES, RecordBudget(limits));
        std::unique_ptr<ZVXDocument> document = molecule.MakeDocument();
        document->name = ZVXString(title);
        tree = std::move(document);
        return CanonicalType(Format::SMILES);
    }
    case Format::CML: {
        if (!Holds(head, "<cml") && !Holds(head, "<molecule"))
            return std::string();
        const CMLFile file(in, RecordBudget(limits));
        tree = file.MakeDocument();
        return CanonicalType(Format::CML);
    }
    case Format::ChemNote:
        return StartsWith(head, "! Polygen") ? Generic(in, kGenericChemNote, format, eol, RecordBudget(limits), tree)
                                             : std::string();
    case Format::SMD:
        return StartsWith(head, ">STRT") ? Generic(in, kGenericSMD, format, eol, RecordBudget(limits), tree)
                                         : std::string();
    case Format::ConnTab:
        return Generic(in, kGenericConnTab, format, eol, RecordBudget(limits), tree);
    case Format::InChI:
        return StartsWith(head, "InChI=") ? InChI(in, tree) : std::string();
    default:
        return std::string();
    }
}

// ----------------------------------------------------------------------------- wrappers

// Wrappers opened so far in one read: each is opened at most once, so that a wrapper leading
// back to itself cannot make the read start over for ever.
enum Wrapper : unsigned { kAppleSingle = 1, kMacBinary = 2, kBase64 = 4 };

std::uint32_t BigEndian(const unsigned char* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | bytes[i];
    return value;
}

// The offset of the first data fork of an AppleSingle file at the stream's position, when it
// lies inside the stream.
std::optional<std::streamoff> AppleSingleDataFork(std::istream& in)
{
    const std::istream::pos_type start = in.tellg();
    in.seekg(0, std::ios::end);
    const std::istream::pos_type end = in.tellg();
    in.seekg(start);
    if (start == std::istream::pos_type(-1) || end == std::istream::pos_type(-1) || !in)
        return std::nullopt;

    unsigned char header[26];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header))
        return std::nullopt;
    const std::uint32_t entries = BigEndian(header + 24, 2);
    for (std::uint32_t i = 0; i < entries; ++i) {
        unsigned char entry[12];
        if (!in.read(reinterpret_cast<char*>(entry), sizeof entry))
            return std::nullopt;
        const std::uint32_t id = BigEndian(entry, 4);
        const std::uint32_t offset = BigEndian(entry + 4, 4);
        if (id != 1 || offset == 0)
            continue;
        if (static_cast<std::streamoff>(offset) > static_cast<std::streamoff>(end))
            return std::nullopt;
        return static_cast<std::streamoff>(offset);
    }
    return std::nullopt;
}

// After a failed read inside a wrapper, the complaint about the data as given, when there was
// one, says more than the one about the guessed inner data.
void KeepOwnComplaint(const std::string& type, const std::string& ownError, std::string* errorText)
{
    if (type.empty() && errorText && !ownError.empty())
        *errorText = ownError;
}

// Everything one read shares between its wrappers: the caller's limits and the types tried.
struct ReadState {
    const ffReadLimits& limits;
    std::vector<std::string> tried;

    std::string Try(std::istream* in, const std::string& head, const std::string& type,
                    std::unique_ptr<ZVXObject>& result, std::string* errorText, bool binary, bool firstAttempt,
                    char eol, int options)
    {
        if (std::find(tried.begin(), tried.end(), type) == tried.end())
            tried.push_back(type);
        return ffReadOneFile(in, head, type, result, errorText, binary, firstAttempt, eol, options, limits);
    }
};

std::string ReadAny(std::istream* in, const std::string& mimeType, const std::vector<std::string>& acceptable,
                    std::unique_ptr<ZVXObject>& result, int options, std::string* errorText, unsigned opened,
                    ReadState& state)
{
    if (errorText)
        errorText->clear();
    if (!in)
        return std::string();
    in->clear();
    const std::istream::pos_type position = in->tellg();
    if (position == std::istream::pos_type(-1))
        return std::string();

    std::string head;
    bool binary = false;
    const char eol = ffCheckEOL(in, &head, &binary);
    if (!binary) {
        head.erase(head.begin(), std::find_if(head.begin(), head.end(), IsNotSpace));
    }
    auto rewind = [&] {
        in->clear();
        in->seekg(position);
    };

    std::string type = state.Try(in, head, mimeType, result, errorText, binary, true, eol, options);
    if (!type.empty())
        return type;
    const std::string ownError = errorText ? *errorText : std::string();

    // Base64 text of a binary exchange document goes straight to decoding.
    const bool zelvaneAcceptable =
        std::find(acceptable.begin(), acceptable.end(), "chemical/x-zelvane") != acceptable.end();
    const bool base64Document = !binary && head.size() >= 8 && StartsWith(head, "VmpaVjAx") && zelvaneAcceptable;
    if (!base64Document) {
        for (const std::string& other : acceptable) {
            if (other == mimeType)
                continue;
            rewind();
            type = state.Try(in, head, other, result, errorText, binary, false, eol, options);
            if (!type.empty())
                return type;
        }
        if (errorText)
            *errorText = ownError;
    }

    if (!(opened & kAppleSingle) && head.size() >= 5 && StartsWith(head, "\x00\x05\x16\x00"sv)) {
        rewind();
        if (const std::optional<std::streamoff> fork = AppleSingleDataFork(*in)) {
            in->clear();
            in->seekg(*fork);
            type = ReadAny(in, mimeType, acceptable, result, options, errorText, opened | kAppleSingle, state);
            KeepOwnComplaint(type, ownError, errorText);
            return type;
        }
    }

    rewind();
    if (position != std::istream::pos_type(0))
        return std::string();

    if (binary) {
        if (opened & kMacBinary)
            return std::string();
        char header[128];
        in->read(header, sizeof header);
        if (in->eof())
            return std::string();
        type = ReadAny(in, mimeType, acceptable, result, options, errorText, opened | kMacBinary, state);
        KeepOwnComplaint(type, ownError, errorText);
        return type;
    }

    if (opened & kBase64)
        return std::string();
    const std::streamsize available = in->rdbuf()->in_avail();
    if (available <= 0)
        return std::string();
    std::string text(static_cast<std::size_t>(available), '\0');
    in->read(text.data(), available);
    text.resize(static_cast<std::size_t>(std::max<std::streamsize>(in->gcount(), 0)));
    char* decoded = nullptr;
    const long decodedSize = qkBase64Decode(text.data(), static_cast<long>(text.size()), decoded);
    const std::unique_ptr<char[]> decodedBytes(decoded);
    if (decodedSize <= 0)
        return std::string();

    // Plain words decode too: the decoded bytes are never taken for SMILES.
    std::vector<std::string> reduced;
    std::copy_if(acceptable.begin(), acceptable.end(), std::back_inserter(reduced),
                 [](const std::string& t) { return !IsSMILESType(t); });
    if (!reduced.empty()) {
        std::istringstream inner(std::string(decodedBytes.get(), static_cast<std::size_t>(decodedSize)));
        type = ReadAny(&inner, IsSMILESType(mimeType) ? reduced.front() : mimeType, reduced, result, options, errorText,
                       opened | kBase64, state);
        if (!type.empty())
            return type;
    }
    if (errorText)
        *errorText = ownError;
    return std::string();
}

void SetError(std::string* errorText, const std::string& text)
{
    if (errorText)
        *errorText = text;
}

// The objects of a tree, counted up to one more than limit; without recursion, since trees
// read from outside data may be deep.
long CountObjects(const ZVXObject* root, long limit)
{
    long count = 0;
    std::vector<const ZVXObject*> pending;
    if (root)
        pending.push_back(root);
    while (!pending.empty() && count <= limit) {
        const ZVXObject* object = pending.back();
        pending.pop_back();
        ++count;
        for (const auto& [tag, child] : object->Children())
            pending.push_back(child);
    }
    return count;
}

// The bytes from the stream's position to its end, when the stream can tell.
std::optional<std::uint64_t> BytesLeft(std::istream& in)
{
    const std::istream::pos_type here = in.tellg();
    if (here == std::istream::pos_type(-1))
        return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::istream::pos_type end = in.tellg();
    in.clear();
    in.seekg(here);
    if (end == std::istream::pos_type(-1) || end < here)
        return std::nullopt;
    return static_cast<std::uint64_t>(end - here);
}

std::string TypeList(const std::vector<std::string>& types)
{
    std::string list;
    for (const std::string& type : types)
        list += (list.empty() ? "" : ", ") + (type.empty() ? std::string("(no type)") : type);
    return list;
}

}  // namespace

std::string ffReadOneFile(std::istream* in, const std::string& head, const std::string& mimeType,
                          std::unique_ptr<ZVXObject>& result, std::string* errorText, bool binary, bool firstAttempt,
                          char eol, int options, const ffReadLimits& limits)
{
    if (errorText)
        errorText->clear();
    const std::optional<Format> format = FormatOf(mimeType);
    if (!in || !format)
        return std::string();
    try {
        std::unique_ptr<ZVXObject> tree;
        const std::string type =
            Attempt(*in, head, *format, errorText, binary, firstAttempt, eol, options, limits, tree);
        if (!type.empty() && limits.maxObjects > 0 && CountObjects(tree.get(), limits.maxObjects) > limits.maxObjects) {
            SetError(errorText, "The data holds more than " + std::to_string(limits.maxObjects) + " objects.");
            return std::string();
        }
        if (!type.empty())
            result = std::move(tree);
        return type;
    } catch (const ffTextError& error) {
        const std::string& eolText = EOLText(kDefaultEOL);
        std::string text = "Problem reading file";
        if (error.LineNumber() > 0)
            text += " at line " + std::to_string(error.LineNumber());
        text += ":" + eolText + eolText + error.LineText() + eolText + eolText + error.what();
        SetError(errorText, text);
    } catch (const ffBinaryError& error) {
        SetError(errorText, error.what());
    } catch (const ffSMILESError& error) {
        SetError(errorText, std::string("Sorry, an error occurred while parsing SMILES string: ") + error.what() + ".");
    } catch (const std::exception& error) {
        SetError(errorText, error.what());
    }
    return std::string();
}

std::string ffReadAnyFile(std::istream* in, const std::string& mimeType, const std::vector<std::string>& acceptable,
                          std::unique_ptr<ZVXObject>& result, int options, std::string* errorText,
                          const ffReadLimits& limits)
{
    // The readers' failures are caught in each attempt; this catches those of the stream itself
    // between them (a stream set to throw on failure).
    try {
        if (in && limits.maxBytes > 0) {
            const std::optional<std::uint64_t> size = BytesLeft(*in);
            if (size && *size > limits.maxBytes) {
                SetError(errorText,
                         "The data is larger than the " + std::to_string(limits.maxBytes) + " bytes that may be read.");
                return std::string();
            }
        }
        ReadState state{limits, {}};
        const std::string type = ReadAny(in, mimeType, acceptable, result, options, errorText, 0, state);
        // A caller always has something to show: when no reader had a complaint, which types
        // were tried.
        if (type.empty() && errorText && errorText->empty())
            *errorText = !in          ? std::string("There is no data to read.")
                : state.tried.empty() ? std::string("The stream cannot be read: it cannot tell its position.")
                                      : "The data was not recognised as any of: " + TypeList(state.tried) + ".";
        return type;
    } catch (const std::exception& error) {
        SetError(errorText, error.what());
    }
    return std::string();
}
