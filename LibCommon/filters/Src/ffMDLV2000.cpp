// Reading of an MDL V2000 connection table: the counts line, the atom, bond, atom list and
// S-text blocks, and the properties block up to "M  END".
#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>

#include "ffMDL.h"
#include "ffRecordListReuse.h"
#include "qkPeriodicTable.h"
#include "qkSmallVectorPool.h"

namespace {

constexpr const char* kNotAV2000Molfile = "This does not appear to be an MDL Molfile.";
// ReadBlock compares an error's text with this message to recognise a block cut short, so a record
// that fails at the end of the file has to use this constant.
constexpr const char* kUnexpectedEnd = "Unexpected end of file.";

// Reports the line the reader stands on, so it has to be called before another getline moves on.
// Callers rely on it not returning: the code after a failed test indexes atoms and columns without
// testing again.
[[noreturn]] void FailV2000(const istreamTracker& in, const char* message)
{
    throw ffTextError(message, in.lineNumber, in.line);
}

// Unlike FailV2000 this returns and the parse goes on, so the caller itself has to leave out or
// reset the value it warns about.
void WarnV2000(const MDLConnTab& table, const istreamTracker& in, const char* before, int value, const char* after)
{
    table.ShowWarning(before + std::to_string(value) + after, in.lineNumber, in.line);
}

// Reads a block's records in turn onto the end of a list; an ffTextError escaping a record gets
// the reader's line.
template <class Record>
class MDLConnTabReader {
public:
    MDLConnTabReader(istreamTracker& in, MDLConnTab& table)
        : mIn(in)
        , mTable(table)
    {
    }
    void ReadOnto(std::vector<Record>& records)
    {
        try {
            // The record's constructor reads its own line or lines from the reader, so building it
            // in place is what moves the file on. If it throws, the list keeps its old length.
            records.emplace_back(mIn, ++mNumber, mTable);
        } catch (ffTextError& error) {
            error.SetLineNumber(mIn.lineNumber);
            throw;
        }
    }

private:
    istreamTracker& mIn;
    // Raised before use, so the records of a block are numbered from 1, whatever the list already
    // held.
    int mNumber = 0;
    MDLConnTab& mTable;
};

// The list grows from the records read; room for a usual table is made at once, so that a
// count the file does not live up to costs little. When the file ends inside the block, the
// error says how far the block got beside the format's own message.
template <class Record>
void ReadBlock(istreamTracker& in, MDLConnTab& table, std::vector<Record>& records, int count, const char* what,
               MDLRecordBudget& budget)
{
    constexpr int kRoomMadeAhead = 256;
    // A declared count of 9999 makes room for 256 records, and a count of 30 for exactly 30. The
    // rest comes from the vector's normal growth as lines are really read.
    const auto ahead = static_cast<std::size_t>(std::clamp(count, 0, kRoomMadeAhead));
    ffTakeRecordList(records, ahead);
    records.reserve(records.size() + ahead);
    MDLConnTabReader<Record> reader(in, table);
    for (int i = 0; i < count; ++i) {
        try {
            reader.ReadOnto(records);
            // The record is already in the list when the budget is asked. Whatever Spend throws,
            // the record is taken off again and the error passed on, so the list never ends in an
            // unpaid record.
            try {
                budget.Spend(1, in);
            } catch (...) {
                records.pop_back();  // a record past the budget is not kept
                throw;
            }
        } catch (const ffTextError& error) {
            // Two signs of a file that stops early: the reader is at its end with an empty line,
            // as when an atom line is missing and fails the length test, or the record itself said
            // so. Other errors inside the block are passed on untouched.
            const bool cutShort = in.eof() && (in.line.empty() || std::string(error.what()) == kUnexpectedEnd);
            if (!cutShort)
                throw;
            // Here i is the number of records completed before the failing one. With 5 atoms
            // declared and 3 read, the message ends in "The file ends after 3 of 5 atom lines."
            throw ffTextError(std::string(error.what()) + " The file ends after " + std::to_string(i) + " of " +
                                  std::to_string(count) + " " + what + ".",
                              error.LineNumber(), error.LineText());
        }
    }
}

// std::isalpha, with the coordinate columns' usual characters (digits, signs, points, blanks)
// answered without the locale.
bool IsLetter(char c)
{
    // The cast matters because std::isalpha is undefined for negative values, which a plain char
    // can hold.
    const auto u = static_cast<unsigned char>(c);
    // Setting bit 0x20 folds upper case onto lower: 'Q' (0x51) becomes 0x71, which less 'a' is 16
    // and so a letter. '@' becomes 0x60, which wraps round to 255 and fails the test, so one
    // comparison covers both ends of the range.
    if (u < 0x80)
        return static_cast<unsigned char>((u | 0x20) - 'a') < 26;
    return std::isalpha(u) != 0;
}

// Whether any of the first n bytes is a letter. The coordinate columns hold blanks, digits,
// signs and points, all below 0x40, so eight bytes at a time are passed when none is higher.
bool AnyLetter(const char* text, std::size_t n)
{
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        // memcpy reads the eight bytes at any alignment. The mask repeats in every byte, so the
        // byte order of the machine makes no difference.
        std::memcpy(&word, text + i, sizeof word);
        if ((word & 0xC0C0C0C0C0C0C0C0u) == 0)
            continue;
        // A byte of 0x40 or more is only a candidate, since '_' or '@' also sets a masked bit.
        // Each byte is therefore tested, and the scan goes on if none is a letter.
        for (std::size_t k = i; k < i + 8; ++k)
            if (IsLetter(text[k]))
                return true;
    }
    // The bytes that do not fill a word: for 30 columns, three words cover 0 to 23 and this loop
    // covers 24 to 29.
    for (; i < n; ++i)
        if (IsLetter(text[i]))
            return true;
    return false;
}

// Strips blanks and tabs only, and gives an empty string for text made of nothing else. Once a
// first character is found a last one exists too, so the length cannot go wrong: "  C " gives
// first 2, last 2 and length 1.
std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The symbols read in the connection tables being parsed on this thread, with their normal
// forms: the element table cannot change while a table is parsed, and its lookup by text was a
// fifth of reading an atom line. Emptied when the outermost parse starts.
struct SymbolMemo {
    int depth = 0;
    // Entries below count are valid; those above it may hold text from an earlier parse and must
    // not be read. Resetting count is all it takes to empty the memo.
    std::size_t count = 0;
    std::array<std::pair<std::string, std::string>, 8> entries;
};

// One memo per thread, so tables parsed at the same time on different threads need no lock.
thread_local SymbolMemo tSymbols;

// Keeps the memo in use for the length of a parse. A parse nested in another on the same thread
// raises depth to 2 and shares the entries. The destructor lowers it even when the parse throws; a
// copy would lower it twice for one raise, so copying is deleted.
class SymbolMemoScope {
public:
    SymbolMemoScope()
    {
        if (tSymbols.depth++ == 0)
            tSymbols.count = 0;
    }
    ~SymbolMemoScope() { --tSymbols.depth; }
    SymbolMemoScope(const SymbolMemoScope&) = delete;
    SymbolMemoScope& operator=(const SymbolMemoScope&) = delete;
};

std::string LookUpNormalisedSymbol(const std::string& written);

std::string NormalisedSymbol(const std::string& written)
{
    SymbolMemo& memo = tSymbols;
    // Outside a parse nothing is remembered, because the element table might change between two
    // calls.
    if (memo.depth == 0)
        return LookUpNormalisedSymbol(written);
    for (std::size_t i = 0; i < memo.count; ++i)
        if (memo.entries[i].first == written)
            return memo.entries[i].second;
    std::string symbol = LookUpNormalisedSymbol(written);
    // When all eight places are taken, further symbols are looked up each time and nothing is
    // pushed out. The key is the text as written, blanks included, so "C  " and "C" take separate
    // places.
    if (memo.count < memo.entries.size())
        memo.entries[memo.count++] = {written, symbol};
    return symbol;
}

std::string LookUpNormalisedSymbol(const std::string& written)
{
    // The spelling in the file is tried first, and the capitalised one only if the table does not
    // know it, so "CL" can become "Cl". A blank symbol gives "X". Text that starts with no letter,
    // or that is unknown in both spellings, comes back trimmed but otherwise as written.
    const qk::qkPeriodicTable& elements = *qk::qkPeriodicTable::m_pActiveTable;
    std::string symbol = Trimmed(written);
    if (symbol.empty())
        return "X";
    if (elements.GetAtomicNo(symbol) != 0 || !std::isalpha(static_cast<unsigned char>(symbol[0])))
        return symbol;
    std::string capitalised = symbol;
    capitalised[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capitalised[0])));
    for (std::size_t i = 1; i < capitalised.size(); ++i)
        capitalised[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(capitalised[i])));
    return elements.GetAtomicNo(capitalised) != 0 ? capitalised : symbol;
}

}  // namespace

// ---------------------------------------------------------------------------- records

MDLConnTabAtom::MDLConnTabAtom(istreamTracker& in, int atomNumber, MDLConnTab& table)
{
    number = atomNumber;
    const std::string& line = in.getline();
    // Shorter lines lack the x and y columns. The test for letters that follows covers the three
    // coordinate fields, so text shifted into them is refused, and so is a coordinate written with
    // an exponent such as 1.0e5.
    if (line.size() < 20)
        FailV2000(in, kNotAV2000Molfile);
    if (AnyLetter(line.data(), std::min<std::size_t>(line.size(), 30)))
        FailV2000(in, kNotAV2000Molfile);
    x = getfloat(line, 0, 10);
    y = getfloat(line, 10, 10);
    z = getfloat(line, 20, 10);
    symbol = NormalisedSymbol(in.substr(31, 3));

    const int difference = getint(line, 34, 2);
    // The atom line holds a difference from the element's usual mass, while the field is to hold
    // the mass itself. For carbon with difference 1, 1 + 12.011 + 0.5 is cut to 13. A symbol that
    // is not in the element list keeps the bare difference, and a difference of 0 leaves 0.
    mass = difference;
    if (difference != 0) {
        const qk::qkPeriodicTable& elements = *qk::qkPeriodicTable::m_pActiveTable;
        const int element = elements.FindElement(symbol, nullptr, false, nullptr);
        if (element > 0 && static_cast<std::size_t>(element) < elements.GetElements().size())
            mass = static_cast<int>(difference +
                                    elements.GetElements()[static_cast<std::size_t>(element)].m_mass.GetValue() + 0.5);
    }
    // Runs after the mass is worked out, because it overrides or tests it. D and T become H with
    // mass 2 or 3 and get no alias here; the alias goes to an atom written as H whose difference
    // gave that mass, as 1 + 1.008 + 0.5 cuts to 2.
    if (symbol == "D" || symbol == "T") {
        mass = symbol == "D" ? 2 : 3;
        symbol = "H";
    } else if (symbol == "H" && mass == 2) {
        SetAlias("\\S2\\nH");
    } else if (symbol == "H" && mass == 3) {
        SetAlias("\\S3\\nH");
    }

    // Codes 1 to 3 and 5 to 7 stand for a charge of 4 minus the code, so 1 is +3 and 7 is -3. Code
    // 4 is a doublet radical and sets no charge.
    const int chargeCode = getint(line, 36, 3);
    switch (chargeCode) {
    case 0:
        break;
    case 1:
        charge = 3;
        break;
    case 2:
        charge = 2;
        break;
    case 3:
        charge = 1;
        break;
    case 4:
        radical = 2;
        break;
    case 5:
        charge = -1;
        break;
    case 6:
        charge = -2;
        break;
    case 7:
        charge = -3;
        break;
    default:
        WarnV2000(table, in, "Unrecognized charge (", chargeCode, ") -- removed");
        break;
    }
    // Most atom lines end in ten fields of zero; one comparison reads them all.
    static constexpr char kZeroFields[] = "  0  0  0  0  0  0  0  0  0  0";
    // The fields fill columns 39 to 68, so 69 characters are needed for the whole comparison.
    // hydrogenCount is not set here, which matches the long way below, where a field of 0 leaves
    // it alone too. A field added below needs its zero value here as well.
    if (line.size() >= 69 && line.compare(39, 30, kZeroFields) == 0) {
        stereoParity = 0;
        stereoCareBox = false;
        valence = 0;
        noImplicitH = false;
        componentType = 0;
        componentNumber = 0;
        mapNumber = 0;
        inversionRetention = 0;
        exactChange = false;
        return;
    }
    stereoParity = getint(line, 39, 3);
    // The file's code is one more than the number of hydrogens: 3 means two and is stored as 2.
    // Code 1, no hydrogens, is stored as -1, so that it differs from code 0, which asks for
    // nothing.
    const int hydrogens = getint(line, 42, 3);
    if (hydrogens == 1)
        hydrogenCount = -1;
    else if (hydrogens >= 2 && hydrogens <= 5)
        hydrogenCount = hydrogens - 1;
    else if (hydrogens != 0)
        WarnV2000(table, in, "Unrecognized hydrogen count (", hydrogens, ") -- removed");
    stereoCareBox = getint(line, 45, 3) != 0;
    const int valenceRead = getint(line, 48, 3);
    if (valenceRead >= 0 && valenceRead <= 15)
        valence = valenceRead;
    else
        WarnV2000(table, in, "Unrecognized valence (", valenceRead, ") -- removed");
    noImplicitH = getint(line, 51, 3) != 0;
    componentType = getint(line, 54, 3);
    componentNumber = getint(line, 57, 3);
    mapNumber = getint(line, 60, 3);
    inversionRetention = getint(line, 63, 3);
    exactChange = getint(line, 66, 3) != 0;
}

// Needs the atoms already read and in.spareCount set to their number, since the bond is entered at
// both its atoms.
MDLConnTabBond::MDLConnTabBond(istreamTracker& in, int bondNumber, MDLConnTab& table)
{
    if (in.eof())
        FailV2000(in, kUnexpectedEnd);
    const std::string& line = in.getline();
    number = bondNumber;
    atom1 = getint(line, 0, 3);
    atom2 = getint(line, 3, 3);
    // Tested again after the read, so that a line on which the reader reached the end is reported
    // as a short file and not as a bad atom number.
    if (in.eof())
        FailV2000(in, kUnexpectedEnd);
    // Guards the table.Atom calls below. With 5 atoms, ends 1 to 5 pass, while 0, 6 and a bond
    // from an atom to itself fail the parse.
    if (atom1 < 1 || atom1 > in.spareCount || atom2 < 1 || atom2 > in.spareCount || atom1 == atom2)
        FailV2000(in, "Atom number in bond record is out of range.");
    // Each value is stored before its check is called, as the checks are given only the reader and
    // the table. Columns 12 to 14 are passed over, so topology starts at 15.
    type = getint(line, 6, 3);
    CheckBondType(in, table);
    stereo = getint(line, 9, 3);
    CheckBondStereo(in, table);
    topology = getint(line, 15, 3);
    CheckBondTopology(in, table);
    reactingCenter = getint(line, 18, 3);
    CheckBondRxnCenter(in, table);
    for (const int end : {atom1, atom2}) {
        std::vector<int>& list = table.Atom(end).bondNumbers;
        // Room for the usual number of bonds at an atom, so that the list grows once; the room
        // of the last table's lists is taken first.
        if (list.capacity() == 0)
            qkSmallVectorPool<int>::Take(list, 4);
        list.push_back(number);
    }
}

// An entry takes two lines, position and then text. The coordinates have to be taken before the
// second getline, which replaces the line they are read from.
MDLConnTabSText::MDLConnTabSText(istreamTracker& in, int, MDLConnTab&)
{
    if (in.eof())
        FailV2000(in, kUnexpectedEnd);
    const std::string& line = in.getline();
    x = getfloat(line, 0, 10);
    y = getfloat(line, 10, 10);
    text = in.getline();
}

// ----------------------------------------------------------------------- the table

void MDLConnTab::ParseConnTab(istreamTracker& in, MDLRecordBudget* budget)
{
    // Lives until the function returns or throws, so a V3000 table handed on below is parsed with
    // the memo in use too.
    const SymbolMemoScope symbols;
    MDLRecordBudget own;
    // A caller reading several tables can pass one budget for them all; without one, this table is
    // counted on its own.
    MDLRecordBudget& records = budget ? *budget : own;
    // This may refer to the reader's own buffer, so every field of the counts line, the version
    // included, is taken before the next getline.
    const std::string& line = in.getline();
    if (in.eof())
        FailV2000(in, kUnexpectedEnd);
    const int atomsDeclared = getint(line, 0, 3);
    const int bondsDeclared = getint(line, 3, 3);
    if (atomsDeclared < 0 || line.size() < 6)
        FailV2000(in, kNotAV2000Molfile);
    if (bondsDeclared < 0 || atomsDeclared > 9999 || bondsDeclared > 9999)
        FailV2000(in, "Number of atoms or bonds must be at least 1 but less than 10000.");

    atomCount = atomsDeclared;
    bondCount = bondsDeclared;
    // Lends the atom count to the bond records, which test their atom numbers against it.
    in.spareCount = atomCount;
    atomListCount = std::max(0, getint(line, 6, 3));
    // The flag is the last of the three columns 12 to 14, so "  1" sets it and a line that ends
    // sooner leaves the table not chiral.
    chiral = line.size() >= 15 && line[14] == '1';
    stextCount = std::max(0, getint(line, 15, 3));
    // The file holds the number of reaction components plus one, so a field of 3 gives 2.
    componentCount = getint(line, 18, 3) - 1;
    reactantCount = getint(line, 21, 3);
    productCount = getint(line, 24, 3);
    intermediateCount = getint(line, 27, 3);
    sawEnd = false;
    // The version fills columns 34 to 38, so the line needs at least 39 characters. A shorter
    // line, or other text there, gives version none, and the table is still read in the fixed
    // columns below.
    const std::string versionText = line.size() > 38 ? line.substr(34, 5) : std::string();
    if (versionText == "V2000") {
        version = kMDLVersionV2000;
    } else if (versionText == "V3000" && atomCount == 0 && bondCount == 0) {
        version = kMDLVersionV3000;
        // Steps past the counts line, as the V3000 reader is called with the next line already
        // read. The V2000 blocks and FinishTable are not run from here.
        in.getline();
        ParseConnTabV3000(in, &records);
        return;
    } else {
        version = kMDLVersionNone;
    }

    records.Spend(1, in);  // the table itself
    if (atomCount != 0 || bondCount != 0 || atomListCount != 0 || stextCount != 0) {
        // The order is that of the file, and it also matters within the table: bonds enter
        // themselves at their atoms, and atom list lines change atoms by number.
        ReadBlock(in, *this, atoms, atomCount, "atom lines", records);
        ReadBlock(in, *this, bonds, bondCount, "bond lines", records);
        for (int i = 0; i < atomListCount; ++i)
            ParseAtomListBlock(in);
        ReadBlock(in, *this, stexts, stextCount, "S-text entries", records);
    }
    ParsePropertiesBlock(in, records);
    FinishTable();
}

// Has to run after the properties block. It needs complete bond lists, and the attachment point it
// tests comes from an "M  APO" line. An unbonded atom loses the alias "CH4" when an attachment
// point or a valence is set on it.
void MDLConnTab::FinishTable()
{
    if (LabelCumulenes())
        CumuleneLabeler<MDLConnTabAtom, MDLConnTabBond>()(atoms, bonds);
    for (MDLConnTabAtom& atom : atoms)
        if (atom.bondNumbers.empty() && atom.alias && *atom.alias == "CH4" &&
            (atom.attachmentPoint != 0 || atom.valence != 0))
            atom.alias.reset();
}

void MDLConnTab::ParseAtomListBlock(istreamTracker& in)
{
    const std::string& line = in.getline();
    if (in.eof())
        FailV2000(in, kUnexpectedEnd);
    if (line.size() < 10)
        FailV2000(in, kNotAV2000Molfile);
    const int number = getint(line, 0, 3);
    CheckAtomNum(number, in);
    MDLConnTabAtom& atom = Atom(number);
    atom.atomListNot = line[4] == 'T';
    // A single digit, made readable by the length test above. '3' gives 3, while '0' or a blank
    // gives 0 or less, and the atom then keeps its symbol and any list it had.
    const int count = line[9] - '0';
    if (count <= 0)
        return;
    // The list takes the place of the symbol.
    atom.symbol.clear();
    std::vector<int> list;
    for (int k = 0; k < count; ++k) {
        // Entries are four columns wide from column 10, so the third (k = 2) starts at 18. They
        // are gathered in a local list, so that a bad element throws before the atom's own list is
        // replaced.
        const int element = getint(line, 10 + 4 * static_cast<unsigned long>(k), 4);
        if (element < 1 || (element > 102 && MDLAtomicNumberToSymbol(element).empty()))
            FailV2000(in, "Atomic number must be at least 1 but less than 109.");
        list.push_back(element);
    }
    atom.atomList = std::move(list);
}

// ------------------------------------------------------------------ properties block

namespace {

// Counted entries: count in columns 6-8, entry k a number at 10+8k and a value at 14+8k.
template <class Body>
void ForEachEntry(const std::string& line, Body body)
{
    // The body gets the column of the value and not the value, because some lines hold numbers
    // there and others codes such as an S-group type. For k = 2 the number is at 26 and the value
    // at 30. A count of 0 or less calls nothing.
    const int count = getint(line, 6, 3);
    for (int k = 0; k < count; ++k) {
        const unsigned long at = 10 + 8 * static_cast<unsigned long>(k);
        body(getint(line, at, 3), at + 4);
    }
}

// S-group lists: number in columns 7-9, count 10-12, entry k at 14+4k.
void AppendGroupList(const std::string& line, std::vector<int>& list)
{
    // Entries are added to what the list holds, so a group whose atoms run over several lines
    // gathers them all in file order.
    const int count = getint(line, 10, 3);
    for (int k = 0; k < count; ++k)
        list.push_back(getint(line, 14 + 4 * static_cast<unsigned long>(k), 3));
}

// std::string::substr throws when the start lies past the end. Giving an empty string instead lets
// short lines be read field by field without a length test at each.
std::string Columns(const std::string& line, std::size_t start, std::size_t count = std::string::npos)
{
    return start < line.size() ? line.substr(start, count) : std::string();
}

}  // namespace

// Stops at "M  END", at an empty line or at the end of the file. Only the first sets sawEnd, which
// ParseConnTab cleared before, so the two other endings can be told apart from a proper one.
void MDLConnTab::ParsePropertiesBlock(istreamTracker& in, MDLRecordBudget& budget)
{
    bool radicalSeen = false;
    bool chargeSeen = false;
    bool isotopeSeen = false;
    for (;;) {
        in.getline();
        // A last line without its line end is still acted on.
        const bool atEnd = in.eof();
        // A copy, so that it still holds this line after a branch has moved the reader on for an
        // alias, an abbreviation or skipped lines.
        const std::string line = in.line;
        if (line.empty())
            return;

        const char first = line[0];
        if (first == 'A') {
            const int number = getint(line, 3, 3);
            CheckAtomNum(number, in);
            MDLConnTabAtom& atom = Atom(number);
            // The alias text is the whole of the next line, whereas a V line carries its value on
            // itself from column 7.
            atom.SetAlias(in.getline());
        } else if (first == 'V') {
            const int number = getint(line, 3, 3);
            CheckAtomNum(number, in);
            if (line.size() >= 8)
                Atom(number).value = line.substr(7);
        } else if (first == 'G') {
            MDLConnTabGroupAbbrev abbreviation;
            abbreviation.atom = getint(line, 3, 3);
            abbreviation.attachAtom = getint(line, 6, 3);
            abbreviation.text = in.getline();
            groupAbbrevs.push_back(abbreviation);
        } else if (line.compare(0, 6, "S  SKP") == 0) {
            // The count is of lines to pass over unread. The test for the end of the file keeps a
            // count that is too large from looping on.
            const int count = getint(line, 6, 3);
            for (int i = 0; i < count && !in.eof(); ++i)
                in.getline();
        } else if (first == 'M') {
            const std::string kind = Columns(line, 3, 3);
            if (kind == "END") {
                sawEnd = true;
                return;
            } else if (kind == "CHG") {
                // A charge line that no charge or radical line came before supersedes every
                // charge and radical of the atom block, as the format has it.
                if (!chargeSeen && !radicalSeen)
                    for (MDLConnTabAtom& atom : atoms)
                        atom.charge = atom.radical = 0;
                chargeSeen = true;
                ForEachEntry(line, [&](int number, unsigned long at) {
                    CheckAtomNum(number, in);
                    const int value = getint(line, at, 3);
                    // A value outside the range is warned about and stored as 0, so the atom's
                    // earlier charge is replaced either way.
                    const bool accepted = value >= -15 && value <= 15;
                    if (!accepted)
                        WarnV2000(*this, in, "Unrecognized charge (", value, ") -- removed");
                    Atom(number).charge = accepted ? value : 0;
                });
            } else if (kind == "RAD") {
                // Set so that a charge line coming later does not clear the radicals read here. A
                // radical line clears nothing itself, so atoms it does not name keep what the atom
                // block gave them.
                radicalSeen = true;
                ForEachEntry(line, [&](int number, unsigned long at) {
                    CheckAtomNum(number, in);
                    const int value = getint(line, at, 3);
                    const bool accepted = value >= 0 && value <= 3;
                    if (!accepted)
                        WarnV2000(*this, in, "Unrecognized radical (", value, ") -- removed");
                    Atom(number).radical = accepted ? value : 0;
                });
            } else if (kind == "ISO") {
                // Likewise the first isotope line supersedes the atom block's mass differences.
                if (!isotopeSeen)
                    for (MDLConnTabAtom& atom : atoms)
                        if (atom.symbol != "H")
                            atom.mass = 0;
                // Set after the reset, so a second isotope line adds to the first. Hydrogens are
                // left out of the reset and keep the mass 2 or 3 that the atom line gave them as
                // D, T or a mass difference.
                isotopeSeen = true;
                ForEachEntry(line, [&](int number, unsigned long at) {
                    CheckAtomNum(number, in);
                    // This value is the mass itself and not a difference as on the atom line, so
                    // nothing is added to it.
                    Atom(number).mass = getint(line, at, 3);
                });
            } else if (kind == "RBD" || kind == "RBC" || kind == "SUB" || kind == "UNS" || kind == "APO" ||
                       kind == "RGP") {
                ForEachEntry(line, [&](int number, unsigned long at) {
                    CheckAtomNum(number, in);
                    MDLConnTabAtom& atom = Atom(number);
                    const int value = getint(line, at, 3);
                    // One body serves six line kinds that share a layout. The last branch takes
                    // both RBD and RBC, so a kind added to the condition above needs its own
                    // branch before it.
                    if (kind == "SUB")
                        atom.substitutionCount = value;
                    else if (kind == "UNS")
                        atom.unsaturated = value != 0;
                    else if (kind == "APO")
                        atom.attachmentPoint = value;
                    else if (kind == "RGP")
                        atom.rgroup = value;
                    else
                        atom.ringBondCount = value;
                });
            } else if (kind == "LIN") {
                const int count = getint(line, 6, 3);
                for (int k = 0; k < count; ++k) {
                    // Each entry is four fields of four columns, so the second (k = 1) has its
                    // atom at 26, the maximum at 30 and the outer atoms at 34 and 38.
                    const unsigned long at = 10 + 16 * static_cast<unsigned long>(k);
                    const int number = getint(line, at, 3);
                    CheckAtomNum(number, in);
                    MDLConnTabAtom& atom = Atom(number);
                    atom.linkMax = getint(line, at + 4, 3);
                    atom.linkOuter1 = getint(line, at + 8, 3);
                    atom.linkOuter2 = getint(line, at + 12, 3);
                }
            } else if (kind == "ALS") {
                CheckAtomNum(getint(line, 7, 3), in);
            } else if (kind == "AAL") {
                const int number = getint(line, 7, 3);
                CheckAtomNum(number, in);
                MDLConnTabAtom& atom = Atom(number);
                const int count = getint(line, 10, 3);
                // At most two neighbours are taken, whatever the count says. The list is made only
                // when there is an entry to store, so an atom without one keeps an unset list.
                for (int k = 0; k < std::min(count, 2); ++k) {
                    if (!atom.attachmentOrder)
                        atom.attachmentOrder.emplace();
                    MDLConnTabAtomAttach attach;
                    attach.neighbour = getint(line, 14 + 8 * static_cast<unsigned long>(k), 3);
                    attach.order = getint(line, 18 + 8 * static_cast<unsigned long>(k), 3);
                    atom.attachmentOrder->push_back(attach);
                }
            } else if (kind == "LOG") {
                MDLConnTabRGroupLogic logic;
                logic.rgroup = getint(line, 10, 3);
                logic.thenRgroup = getint(line, 14, 3);
                logic.restH = getint(line, 18, 3) != 0;
                logic.occurrence = Columns(line, 22);
                rgroupLogic.push_back(logic);
            } else if (kind == "STY") {
                ForEachEntry(line, [&](int number, unsigned long at) {
                    // Paid for before the group is added, so nothing has to be taken back if the
                    // budget throws. Groups join the list here; the other S-group lines reach
                    // theirs through FindSGroup.
                    budget.Spend(1, in);
                    sgroups.emplace_back(number, Columns(line, at, 3));
                });
            } else if (kind == "SST") {
                ForEachEntry(line, [&](int number, unsigned long at) {
                    FindSGroup(number, in).subtype = theSGroupSubtypeMap[Columns(line, at, 3)];
                });
            } else if (kind == "SLB" || kind == "SPL" || kind == "SNC" || kind == "SBT") {
                ForEachEntry(line, [&](int number, unsigned long at) {
                    MDLConnTabSGroup& group = FindSGroup(number, in);
                    const int value = getint(line, at, 3);
                    if (kind == "SLB")
                        group.externalIndex = value;
                    else if (kind == "SPL")
                        group.parent = value;
                    else if (kind == "SNC")
                        group.componentNumber = value;
                    else
                        group.bracketStyle = value;
                });
            } else if (kind == "SCN") {
                ForEachEntry(line, [&](int number, unsigned long at) {
                    MDLConnTabSGroup& group = FindSGroup(number, in);
                    const std::string code = Columns(line, at, 2);
                    // An unknown code ends the parse, unlike an unknown charge or radical, which
                    // is only warned about and removed.
                    if (code == "HH")
                        group.connectivity = 0;
                    else if (code == "HT")
                        group.connectivity = 1;
                    else if (code == "EU")
                        group.connectivity = 2;
                    else
                        FailV2000(in, "Unrecognized sgroup connectivity");
                });
            } else if (kind == "SDS") {
                // This line has no group number of its own: the count is at column 10, and each
                // entry from column 14 names a group to expand.
                if (Columns(line, 3, 7) == "SDS EXP") {
                    const int count = getint(line, 10, 3);
                    for (int k = 0; k < count; ++k)
                        FindSGroup(getint(line, 14 + 4 * static_cast<unsigned long>(k), 3), in).expanded = true;
                }
            } else if (kind == "SAL") {
                AppendGroupList(line, FindSGroup(getint(line, 7, 3), in).atoms);
            } else if (kind == "SBL") {
                AppendGroupList(line, FindSGroup(getint(line, 7, 3), in).bonds);
            } else if (kind == "SPA") {
                AppendGroupList(line, FindSGroup(getint(line, 7, 3), in).parentAtoms);
            } else if (kind == "SMT") {
                FindSGroup(getint(line, 7, 3), in).subscript = Columns(line, 11);
            } else if (kind == "CRS") {
                MDLConnTabSGroup& group = FindSGroup(getint(line, 7, 3), in);
                for (unsigned long k = 0; k < 3; ++k)
                    group.crossBondCorrespondence[k] = getint(line, 14 + 4 * k, 3);
            } else if (kind == "SDI") {
                MDLConnTabSGroup& group = FindSGroup(getint(line, 7, 3), in);
                // Each line adds the four numbers of one bracket, so a group with two brackets
                // ends up with eight in file order.
                for (unsigned long k = 0; k < 4; ++k)
                    group.bracketCoords.push_back(getfloat(line, 13 + 10 * k, 10));
            } else if (kind == "SBV") {
                MDLConnTabSGroup& group = FindSGroup(getint(line, 7, 3), in);
                MDLExternalConnection connection;
                connection.bond = getint(line, 11, 3);
                connection.x = getfloat(line, 14, 10);
                connection.y = getfloat(line, 24, 10);
                group.externalConnections.push_back(connection);
            } else if (kind == "SDT") {
                MDLConnTabSGroup& group = FindSGroup(getint(line, 7, 3), in);
                group.fieldName = Columns(line, 11, 30);
                // The single-character fields are read only where the line reaches them; on a
                // shorter line the member keeps its earlier value. The same holds for the display
                // flags of the SDD line.
                if (line.size() > 42)
                    group.fieldType = line[42];
                group.fieldUnits = Columns(line, 43, 20);
                group.queryType = Columns(line, 63, 2);
                group.queryOp = Columns(line, 65);
            } else if (kind == "SDD") {
                MDLConnTabSGroup& group = FindSGroup(getint(line, 7, 3), in);
                group.displayX = getfloat(line, 11, 10);
                group.displayY = getfloat(line, 21, 10);
                if (line.size() > 35)
                    group.detached = line[35] == 'D';
                if (line.size() > 36)
                    group.relative = line[36] == 'R';
                if (line.size() > 37)
                    group.showUnits = line[37] == 'U';
                group.displayChars = getint(line, 41, 3);
                if (line.size() > 51)
                    group.tagChar = line[51];
                if (line.size() > 54)
                    group.displayPosition = line[54];
            } else if (kind == "SCD" || kind == "SED") {
                // Every line adds a piece of its own of up to 69 characters, in file order, and a
                // continued and a closing line are stored alike.
                FindSGroup(getint(line, 7, 3), in).fieldData.push_back(Columns(line, 11, 69));
            } else if (kind == "$3D") {
                // The count is read from in.line, so the reader must still stand on this line when
                // the call is made.
                Parse3DFeatures(in, budget);
            } else if (kind == "SAP") {
                MDLConnTabSGroup& group = FindSGroup(getint(line, 7, 3), in);
                const int count = getint(line, 10, 3);
                for (int k = 0; k < count; ++k) {
                    // Entries are eleven columns wide: the second (k = 1) has its atom at 25, the
                    // leaving atom at 29 and its two-character id at 33.
                    const unsigned long at = 14 + 11 * static_cast<unsigned long>(k);
                    MDLSuperatomAttachmentPoint point;
                    point.atom = getint(line, at, 3);
                    point.leavingAtom = getint(line, at + 4, 3);
                    point.id = Columns(line, at + 8, 2);
                    group.attachmentPoints.push_back(point);
                }
            } else if (kind == "SCL") {
                // Four columns are enough for the longest class in ffMDLSGroupContext.h, "LGRP".
                FindSGroup(getint(line, 7, 3), in).sgroupClass = Columns(line, 11, 4);
            } else if (kind == "CFW") {
                ParseGenericQueryLine(in);
            }
        }
        if (atEnd)
            return;
    }
}

void MDLConnTab::Parse3DFeatures(istreamTracker& in, MDLRecordBudget& budget)
{
    const int count = getint(in.line, 6, 3);
    // Every further line of the features has to carry "$3D" in columns 3 to 5. A missing line
    // fails the parse, so a feature is never stored half read.
    auto nextLine = [&]() -> const std::string& {
        const std::string& line = in.getline();
        if (in.eof() || Columns(line, 3, 3) != "$3D")
            FailV2000(in, "Incomplete description of 3D features.");
        return line;
    };
    for (int f = 0; f < count; ++f) {
        MDLConnTab3DFeature feature;
        {
            // The reference is kept in a block of its own, as the next call of nextLine may
            // replace the text it refers to.
            const std::string& line = nextLine();
            feature.type = getint(line, 6, 3);
            feature.color = getint(line, 9, 3);
            feature.name = Columns(line, 13, 32);
            feature.text = Columns(line, 46, 32);
        }
        const std::string line = nextLine();
        auto basis = [&](unsigned long at) { feature.basis.push_back(getint(line, at, 3)); };
        // The number of basis entries that follow on lines of their own. It stays 0 for the types
        // that hold theirs on this line.
        int more = 0;
        switch (feature.type) {
        case -1:
        case -2:
        case -3:
            basis(6), basis(9);
            feature.value1 = getfloat(line, 12, 10);
            break;
        case -4:
        case -5:
            more = getint(line, 6, 3);
            feature.value1 = getfloat(line, 9, 10);
            break;
        case -7:
        case -17:
            more = getint(line, 6, 3);
            break;
        case -6:
        case -8:
            basis(6), basis(9);
            break;
        case -9:
        case -10:
        case -11:
        case -13:
        case -14:
            basis(6), basis(9);
            feature.value1 = getfloat(line, 12, 10);
            feature.value2 = getfloat(line, 22, 10);
            break;
        case -12:
            basis(6), basis(9), basis(12);
            feature.value1 = getfloat(line, 15, 10);
            feature.value2 = getfloat(line, 25, 10);
            break;
        case -15:
            basis(6), basis(9), basis(12), basis(15);
            feature.value1 = getfloat(line, 18, 10);
            feature.value2 = getfloat(line, 28, 10);
            break;
        case -16:
            basis(6);
            feature.unconnectedOk = getint(line, 9, 3) != 0;
            more = getint(line, 12, 3);
            feature.value1 = getfloat(line, 15, 10);
            break;
        default:
            break;
        }
        // A continuation line holds up to 20 entries, three columns each from column 6. With 25 to
        // read, the first line gives 20 and the second 5.
        while (more > 0) {
            const std::string& continuation = nextLine();
            for (unsigned long i = 0; i < 20 && more > 0; ++i, --more)
                feature.basis.push_back(getint(continuation, 6 + 3 * i, 3));
        }
        // A type outside -17 to -1 has had its two lines read, which keeps the reader in step, but
        // it is not stored and costs no budget.
        if (feature.type >= -17 && feature.type <= -1) {
            budget.Spend(1, in);
            features3D.push_back(std::move(feature));
        }
    }
}

void MDLConnTab::ParseGenericQueryLine(istreamTracker& in)
{
    const std::string line = in.line;
    const int index = getint(line, 7, 3);
    std::istringstream tokens(Columns(line, 11));
    std::string keyword;
    if (!(tokens >> keyword))
        return;
    // The list starts after the keyword and one separator, the keyword being taken to start at
    // column 11. For the nine letters of BOND_FLEX that is column 21.
    const std::string listText = Columns(line, 12 + keyword.size());
    // A missing number leaves the member as it was, and the failed stream makes the reads after it
    // do the same. "HCOUNT 2" thus sets the low bound and not the high one.
    auto readInt = [&](int& member) {
        int value = 0;
        if (tokens >> value)
            member = value;
    };
    // The index on the line counts from 0 and atoms from 1. The check sits in the lambda because
    // the same index may mean a bond, and only the keyword tells which.
    auto atom = [&]() -> MDLConnTabAtom& {
        CheckAtomNum(index + 1, in);
        return Atom(index + 1);
    };
    auto bond = [&](int number) -> MDLConnTabBond& {
        CheckBondNum(number, in);
        return Bond(number);
    };
    auto appendList = [&](std::optional<std::vector<int>>& list) {
        if (!list)
            list.emplace();
        ReadCommaDelimitedList(listText, *list);
    };

    // A keyword not named in this chain is passed over without a warning.
    if (keyword == "CHRG_WILD") {
        atom().chargeWild = true;
    } else if (keyword == "A_NG_STER") {
        readInt(atom().nonGeometricStereo);
    } else if (keyword == "HCOUNT") {
        MDLConnTabAtom& a = atom();
        readInt(a.hCountLow);
        readInt(a.hCountHigh);
    } else if (keyword == "SUB_COUNT") {
        MDLConnTabAtom& a = atom();
        readInt(a.subCountLow);
        readInt(a.subCountHigh);
    } else if (keyword == "LIN") {
        MDLConnTabAtom& a = atom();
        readInt(a.linLow);
        readInt(a.linHigh);
    } else if (keyword == "CHRG_FLEX") {
        appendList(atom().chargeFlex);
    } else if (keyword == "VAR_ATTACH") {
        appendList(atom().varAttach);
    } else if (keyword == "ATM_DELOC") {
        appendList(atom().atomDeloc);
    } else if (keyword == "BOND_FLEX") {
        appendList(bond(index + 1).flexOrders);
    } else if (keyword == "BOND_GSTEREO") {
        readInt(bond(index + 1).genericStereo);
    } else if (keyword == "B_NG_STER") {
        readInt(bond(index + 1).nonGeometricStereo);
    } else if (keyword == "BOND_RELS") {
        // Here the index is used as the bond number itself. The result depends on the stereo value
        // from the bond block: 6 gives 4, 1 gives 5, and others change nothing.
        MDLConnTabBond& b = bond(index);
        if (b.stereo == 6)
            b.genericStereo = 4;
        else if (b.stereo == 1)
            b.genericStereo = 5;
    }
}
