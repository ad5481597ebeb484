// Reading the connection-table, SMD and MSI ChemNote formats into GenericMol, and GenericMol into
// an exchange document.

#include "ffReadGeneric.h"

#include <cctype>
#include <cmath>
#include <memory>
#include <sstream>

#include "ZVXBond.h"
#include "ZVXDocument.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ZVXText.h"
#include "qkPeriodicTable.h"

namespace {

const char* const kEndOfFile = "Unexpected end of file.";
const char* const kBadCounts = "Number of atoms or bonds must be at least 1 but less than 10000.";
const char* const kBadBondAtom = "Atom number in bond record is out of range.";
const char* const kBadExponent = "Coordinate exponent must lie between 0 and 9.";

// Peeks without consuming a character. A stream that has already failed also reports the end here,
// so loops guarded by this call stop on it. Reaching the end this way leaves the stream's
// end-of-file state set, which anything that rewinds must clear.
bool AtEnd(istreamTracker& tracker) { return tracker.stream->peek() == std::char_traits<char>::eof(); }

// rfind with position 0 compares at the start of the line and nowhere else, so a long line is not
// searched. A line shorter than the prefix gives false.
bool BeginsWith(const std::string& line, const char* prefix) { return line.rfind(prefix, 0) == 0; }

// Marked noreturn because callers carry on after the check without a return of their own. The
// error takes the tracker's current line and number, so call it before another line is read.
[[noreturn]] void Fail(const char* message, const istreamTracker& tracker)
{
    throw ffTextError(message, tracker.lineNumber, tracker.line);
}

// Looks the text up as an element symbol (D and T only while no isotope is set, which they then
// set); no match, or a match shorter than the text, makes the text a label on a carbon.
void LookUpSymbol(GenericAtom& atom, const std::string& text)
{
    // The active table is dereferenced without a test, so it must be set before any record that
    // reaches this lookup is read.
    const qk::qkPeriodicTable& table = *qk::qkPeriodicTable::m_pActiveTable;
    int matched = 0;
    short isotope = 0;
    const int element = table.FindElement(text, &matched, atom.isotope == 0, &isotope);
    // A partial match is not accepted as an element: if just the leading C of "COOH" is
    // recognised, matched is 1 against a size of 4, and the atom becomes symbol "C" with the label
    // "COOH".
    if (element == 0 || matched < static_cast<int>(text.size())) {
        atom.label = text;
        atom.symbol.assign(1, 'C');
        return;
    }
    atom.symbol = text;
    if (atom.isotope == 0 && isotope != 0)
        atom.isotope = isotope;
}

// Takes the first two blank-separated numbers of the next line. They are read as long and
// range-checked before being narrowed to int, so an oversized value fails the check instead of
// wrapping. A blank line gives 0 and 0, and the blocks that follow are then empty.
void ReadCounts(istreamTracker& tracker, GenericMol& mol)
{
    std::istringstream fields(tracker.getline());
    long atoms = 0, bonds = 0;
    fields >> atoms >> bonds;
    if (atoms < 0 || atoms > 9999 || bonds < 0 || bonds > 9999)
        Fail(kBadCounts, tracker);
    mol.atomCount = static_cast<int>(atoms);
    mol.bondCount = static_cast<int>(bonds);
}

// Reads one record per call, numbering from 1; an ffTextError raised inside a record carries the
// tracker's current line number.
template <class Record>
class GenericReader {
public:
    GenericReader(istreamTracker& tracker, GenericType type)
        : mTracker(tracker)
        , mType(type)
    {
    }
    Record operator()()
    {
        try {
            // The record's constructor reads its own line from the tracker. The count is raised
            // first, so the first record is number 1.
            return Record(mType, mTracker, ++mCount);
        } catch (ffTextError& error) {
            // The line number is rewritten on the caught object itself, and the bare throw passes
            // that same object on with its message intact.
            error.SetLineNumber(mTracker.lineNumber);
            throw;
        }
    }

private:
    istreamTracker& mTracker;
    int mCount = 0;
    GenericType mType;
};

void ReadBlocks(istreamTracker& tracker, GenericType type, int atomCount, int bondCount,
                std::vector<GenericAtom>& atoms, std::vector<GenericBond>& bonds)
{
    // CheckBondAtoms compares bond ends with this count, so it must be set before the first bond
    // is read.
    tracker.spareCount = atomCount;
    GenericReader<GenericAtom> readAtom(tracker, type);
    for (int i = 0; i < atomCount; ++i)
        atoms.push_back(readAtom());
    // A second reader restarts the numbering, so bonds count from 1 independently of atoms. The
    // atom lines come first in the input and must be consumed first.
    GenericReader<GenericBond> readBond(tracker, type);
    for (int i = 0; i < bondCount; ++i)
        bonds.push_back(readBond());
}

// Atom numbers start at 1: with a spareCount of 6 the numbers 1 to 6 pass, while 0, 7 and a bond
// from an atom to itself throw. The limit is the size of the current table, so this must run
// before any offset is added to the numbers.
void CheckBondAtoms(const GenericBond& bond, const istreamTracker& tracker)
{
    if (bond.atom1 < 1 || bond.atom1 > tracker.spareCount || bond.atom2 < 1 || bond.atom2 > tracker.spareCount ||
        bond.atom1 == bond.atom2)
        Fail(kBadBondAtom, tracker);
}

// Turns the connection table's order and style numbers into the bond's order, display and position
// fields. What style means depends on order: a plain number for order 1, a set of bits for order
// 2, and ignored for the rest.
void ConnTabBondStyle(GenericBond& bond, int order, int style)
{
    switch (order) {
    case 1:
        // Styles 2 to 11 shift down by one, so style 5 gives display 4. Styles 12 to 17 change the
        // order instead, and larger ones are stored as the display unchanged. Styles below 2 keep
        // the display the bond already had.
        bond.order = kZVXBondOrder_Single;
        if (style >= 2 && style <= 11)
            bond.display = style - 1;
        else if (style == 12 || style == 13)
            bond.order = kZVXBondOrder_Dative;
        else if (style == 14)
            bond.order = kZVXBondOrder_Any;
        else if (style == 15)
            bond.order = 3;
        else if (style == 16)
            bond.order = 130;
        else if (style == 17)
            bond.order = 129;
        else if (style > 17)
            bond.display = style;
        // Styles 12 and 13 both give a dative bond and differ in direction. MakeDocument connects
        // atom1 to atom2, so exchanging the ends reverses the bond.
        if (style == 13)
            std::swap(bond.atom1, bond.atom2);
        break;
    case 2:
        bond.order = kZVXBondOrder_Double;
        // Bit 1 wins over bit 2, and bit 8 adds 8 to the result. Style 9 therefore gives position
        // 9, and style 10 gives position 10; MakeDocument translates these sums, so the two places
        // must agree.
        bond.position = (style & 1) ? 1 : (style & 2) ? 2 : 0;
        if (style & 8)
            bond.position += 8;
        // The first of the bits 4, 16, 32 and 64 that is set decides the display, and the later
        // ones are then ignored. Bit 64 also replaces the double order with one-half.
        if (style & 4) {
            bond.display = kZVXBondDisplay_Solid;
            bond.display2 = kZVXBondDisplay_Dash;
        } else if (style & 16) {
            bond.display = kZVXBondDisplay_Bold;
        } else if (style & 32) {
            bond.display = kZVXBondDisplay_Wavy;
        } else if (style & 64) {
            bond.order = kZVXBondOrder_OneHalf;
            bond.display = kZVXBondDisplay_Dash;
        }
        break;
    case 3:
        bond.order = kZVXBondOrder_Triple;
        break;
    case 4:
        bond.order = kZVXBondOrder_Quadruple;
        break;
    case 5:
        bond.order = 16;
        break;
    case 6:
        bond.order = 32;
        break;
    // An order without a case of its own is kept as the number that was read.
    default:
        bond.order = order;
        break;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Records

GenericAtom::GenericAtom(GenericType format, istreamTracker& tracker, int recordNumber)
    : number(recordNumber)
{
    const std::string& line = tracker.getline();
    switch (format) {
    case kGenericConnTab: {
        // First try fixed columns: three coordinates of ten characters each, then the symbol from
        // index 31 on.
        x = getfloat(line, 0, 10);
        y = getfloat(line, 10, 10);
        z = getfloat(line, 20, 10);
        std::string text = line.size() > 31 ? line.substr(31) : std::string();
        // Text that starts with a digit and contains a blank is taken to be numbers rather than a
        // symbol, so the line does not follow the fixed columns. It is then read again as
        // blank-separated fields. So is a short line: "1.5 2.0 0 N" has nothing at index 31 and
        // yields x 1.5, y 2.0 and symbol N.
        const bool digitWithBlank = !text.empty() && std::isdigit(static_cast<unsigned char>(text[0])) &&
            text.find_first_of(" \t") != std::string::npos;
        if (text.empty() || digitWithBlank) {
            std::istringstream fields(line);
            text.clear();
            x = y = z = 0;
            fields >> x >> y >> z >> text;
            // One coordinate that is not finite resets all three, so the atom does not keep a
            // half-valid position.
            if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
                x = y = z = 0;
        }
        // Also reached for a blank line, since neither way of reading finds a symbol there.
        if (text.empty())
            throw ffTextError(kEndOfFile, tracker.lineNumber, "");
        // Both axes are flipped here, as the ">CO" block of ParseSMD does for its coordinates.
        // ChemNote coordinates keep their signs.
        y = -y;
        z = -z;
        // Each trailing sign counts one unit: "N+" gives N with charge 1, and "O--" gives O with
        // charge -2. The signs must go before the lookup, because a symbol that matches less than
        // the whole text would be turned into a label.
        while (!text.empty() && text.back() == '+') {
            text.pop_back();
            ++charge;
        }
        while (!text.empty() && text.back() == '-') {
            text.pop_back();
            --charge;
        }
        LookUpSymbol(*this, text);
        break;
    }
    case kGenericSMD: {
        std::string text;
        // The symbol occupies the first two characters: a capital, and a second letter if it is
        // lower case. The numeric fields start at index 2 even when the symbol has one letter.
        if (!line.empty() && std::isupper(static_cast<unsigned char>(line[0]))) {
            text = line.substr(0, 1);
            if (line.size() > 1 && std::islower(static_cast<unsigned char>(line[1])))
                text += line[1];
        }
        LookUpSymbol(*this, text);
        if (line.size() >= 3) {
            std::istringstream fields(line.substr(2));
            int ignored = 0, flag = 0, difference = 0;
            // The hydrogen count is stored if a number was really read; otherwise the member keeps
            // its default rather than taking a 0.
            int count = -1;
            if (fields >> count)
                hydrogens = count;
            fields >> ignored >> charge >> flag >> difference;
            // Stored doubled: 1 is a doublet; no other flag names a radical.
            radical = flag == 1 ? 2 : 0;
            const qk::qkPeriodicTable& table = *qk::qkPeriodicTable::m_pActiveTable;
            // Uses the symbol that LookUpSymbol has just set, so the lookup must come first. An
            // unknown symbol is a carbon by now.
            const int element = table.GetAtomicNo(symbol);
            const auto d = static_cast<std::int16_t>(difference);
            if (d != 0 && table.IsValid(element)) {
                const double mass = table.GetElements()[static_cast<std::size_t>(element)].GetExactMass().GetValue();
                // The field holds a difference from the element's mass, and the sum is rounded to
                // a whole mass number. With a mass of about 12 and a difference of 1, 13.5 is cut
                // to 13. A difference of 0 leaves the isotope unset.
                isotope = static_cast<std::int16_t>(static_cast<int>(d + mass + 0.5));
            }
        }
        break;
    }
    case kGenericChemNote: {
        std::istringstream fields(line);
        double ignored = 0, x2 = 0, y2 = 0, a = 0, b = 0, c = 0, bits = 0, chrg = 0, frag = 0;
        // The fields are positional, so the unused ones are still read to step past them. The
        // symbol is stored as it stands, without LookUpSymbol; MakeDocument looks it up later.
        fields >> ignored >> symbol >> type >> x2 >> y2 >> a >> b >> c >> bits >> chrg >> charge >> frag >> isotope;
        const auto rounded = [](double v) { return std::trunc(100 * v + 0.5); };
        // The line carries a flat position in hundredths and a second one in full units. The
        // second is used when the flat one is zero, or when it is merely the rounded copy: a =
        // 1.234 rounds to 123, so x2 = 123 selects the more precise 1.234. If they disagree the
        // flat one wins, so x2 = 150 gives x = 1.5 and z = 0.
        if ((x2 == 0 && y2 == 0 && (a != 0 || b != 0 || c != 0)) || (x2 == rounded(a) && y2 == rounded(b))) {
            x = a;
            y = b;
            z = c;
        } else {
            x = x2 / 100;
            y = y2 / 100;
            z = 0;
        }
        break;
    }
    }
}

GenericBond::GenericBond(GenericType format, istreamTracker& tracker, int recordNumber)
    : number(recordNumber)
{
    if (AtEnd(tracker))
        Fail(kEndOfFile, tracker);
    const std::string& line = tracker.getline();
    switch (format) {
    case kGenericConnTab: {
        std::istringstream fields(line);
        int order = 0, style = 0;
        fields >> atom1 >> atom2 >> order >> style;
        // The ends are checked before the style is applied, as that step may exchange them.
        CheckBondAtoms(*this, tracker);
        ConnTabBondStyle(*this, order, style);
        break;
    }
    case kGenericSMD: {
        int order = 0, style = 0;
        // Four-digit atom numbers can touch each other, so splitting at blanks would merge them.
        // "10001001 1 6" is cut by columns into atoms 1000 and 1001, order 1 and style 6. Smaller
        // first numbers go through the blank-separated reading.
        if (getint(line, 0, 4) > 998) {
            atom1 = getint(line, 0, 4);
            atom2 = getint(line, 4, 4);
            order = getint(line, 8, 2);
            style = getint(line, 10, 2);
        } else {
            std::istringstream fields(line);
            fields >> atom1 >> atom2 >> order >> style;
        }
        // Checked like the connection table's: a bad number must not fall back on another atom.
        CheckBondAtoms(*this, tracker);
        // The local order hides the member of the same name, hence this->order. An order other
        // than 1, 2 or 3 leaves the member at its default, and style matters for single bonds
        // alone.
        if (order == 1) {
            this->order = kZVXBondOrder_Single;
            display = style == 1 ? kZVXBondDisplay_WedgeBegin
                : style == 6     ? kZVXBondDisplay_WedgedHashBegin
                : style == 4     ? kZVXBondDisplay_Wavy
                                 : kZVXBondDisplay_Solid;
        } else if (order == 2) {
            this->order = kZVXBondOrder_Double;
        } else if (order == 3) {
            this->order = kZVXBondOrder_Triple;
        }
        break;
    }
    case kGenericChemNote: {
        std::istringstream fields(line);
        int ignored = 0, code = 0;
        fields >> ignored >> code >> atom1 >> atom2;
        // A single code covers both order and display, so the bond starts as single and each case
        // changes just what differs: 4 sets a wedge on a single bond, while 7 sets both a one-half
        // order and a dashed display. Unlisted codes stay single.
        order = kZVXBondOrder_Single;
        switch (code) {
        case 2:
            order = kZVXBondOrder_Double;
            break;
        case 3:
            order = kZVXBondOrder_Triple;
            break;
        case 4:
            display = kZVXBondDisplay_WedgeBegin;
            break;
        case 5:
            display = kZVXBondDisplay_WedgedHashBegin;
            break;
        case 7:
            order = kZVXBondOrder_OneHalf;
            display = kZVXBondDisplay_Dash;
            break;
        case 13:
            display = kZVXBondDisplay_Dash;
            break;
        case 14:
            display = kZVXBondDisplay_Hash;
            break;
        case 18:
            display = kZVXBondDisplay_Wavy;
            break;
        case 19:
            display = kZVXBondDisplay_Bold;
            break;
        default:
            break;
        }
        break;
    }
    }
}

// ---------------------------------------------------------------------------------------------
// Molecule

GenericMol::GenericMol() = default;

// Any error thrown while parsing leaves the constructor, so no partly read molecule reaches the
// caller. An unknown type returns early with empty lists.
GenericMol::GenericMol(std::istream& in, GenericType type, char eol, long budget)
    : m_budget(budget)
{
    istreamTracker tracker(in, eol);
    switch (type) {
    case kGenericChemNote:
        ParseChemNote(tracker);
        break;
    case kGenericConnTab:
        ParseConnTab(tracker);
        break;
    case kGenericSMD:
        ParseSMD(tracker);
        break;
    default:
        return;
    }
    // Runs once both lists are complete and, for SMD input, after the numbers have been moved to
    // their final values.
    CumuleneLabeler<GenericAtom, GenericBond>()(atoms, bonds);
}

// Call it before the records are read, with the number about to be added. With a budget of 1000
// and 400 records held, 600 more pass and 601 throw. Comparing against the remainder avoids adding
// a large count to the held one.
void GenericMol::CheckBudget(const istreamTracker& tracker, long more) const
{
    const auto held = static_cast<long>(atoms.size() + bonds.size());
    if (more > m_budget - held)
        throw ffTextError("The connection table is too large: it holds more than " + std::to_string(m_budget) +
                              " atoms and bonds.",
                          tracker.lineNumber, tracker.line);
}

// The first line is the name and may be empty; the counts line must follow it, then the atom
// lines, then the bond lines.
void GenericMol::ParseConnTab(istreamTracker& tracker)
{
    name = tracker.getline();
    if (AtEnd(tracker))
        Fail(kEndOfFile, tracker);
    ReadCounts(tracker, *this);
    CheckBudget(tracker, static_cast<long>(atomCount) + bondCount);
    ReadBlocks(tracker, kGenericConnTab, atomCount, bondCount, atoms, bonds);
}

// tracker.line serves as a one-line lookahead. Each branch below must leave it on the first line
// it has not handled, or a heading would be skipped or handled twice.
void GenericMol::ParseSMD(istreamTracker& tracker)
{
    // Both conditions are needed: a last line without a line end still has text while the stream
    // is already at its end, and it must be processed.
    const auto ended = [&] { return tracker.line.empty() && tracker.eof(); };
    tracker.getline();
    std::string key;
    for (;;) {
        while (!(tracker.line.size() >= 5 && BeginsWith(tracker.line, ">STRT"))) {
            if (ended())
                return;
            tracker.getline();
        }
        // Each record (and each connection table in it) numbers its atoms from 1: its atoms and
        // bond ends are moved past the atoms read before, so that no bond joins two of them.
        int offset = static_cast<int>(atoms.size());
        // Until a ">CT" block is read this stays 0, so a ">CO" or ">LB" block that comes earlier
        // changes no atom.
        int recordAtoms = 0;
        tracker.getline();
        for (;;) {
            if (ended())
                return;
            const std::string& line = tracker.line;
            // Leaves the heading unread in the tracker, so the outer loop finds it at once and
            // starts the next record.
            if (BeginsWith(line, ">STRT"))
                break;
            if (line.empty() || line[0] != '>') {
                tracker.getline();
                continue;
            }
            if (line.size() >= 4)
                key = line.substr(0, 3);
            if (key == ">CT") {
                ReadCounts(tracker, *this);
                // The records of every earlier table stay: the budget counts them all.
                CheckBudget(tracker, static_cast<long>(atomCount) + bondCount);
                // Taken again for each table, since a record may hold several. Later ">CO" and
                // ">LB" blocks then refer to the latest table.
                offset = static_cast<int>(atoms.size());
                // The table is read into lists of its own, so that its bond ends are checked
                // against its own atom numbers before the shift. With 6 atoms already held, atom 2
                // becomes 8 and a bond 1-2 becomes 7-8, keeping each number one above its list
                // index.
                std::vector<GenericAtom> recordAtomList;
                std::vector<GenericBond> recordBondList;
                ReadBlocks(tracker, kGenericSMD, atomCount, bondCount, recordAtomList, recordBondList);
                recordAtoms = static_cast<int>(recordAtomList.size());
                for (GenericAtom& atom : recordAtomList) {
                    atom.number += offset;
                    atoms.push_back(atom);
                }
                const int bondOffset = static_cast<int>(bonds.size());
                for (GenericBond& bond : recordBondList) {
                    bond.number += bondOffset;
                    bond.atom1 += offset;
                    bond.atom2 += offset;
                    bonds.push_back(bond);
                }
                tracker.getline();
            } else if (key == ">CO") {
                std::istringstream exponentField(tracker.getline());
                long exponent = 0;
                exponentField >> exponent;
                if (exponent < 0 || exponent > 9)
                    Fail(kBadExponent, tracker);
                // Coordinates are whole numbers scaled by a power of ten: with exponent 4 the
                // divisor is 10000, and X = 15000 becomes 1.5, while Y = 15000 becomes -1.5.
                const double divisor = std::trunc(std::pow(10.0, static_cast<double>(exponent)));
                // The lines follow atom order, one per atom of the latest table. If the input ends
                // early, the remaining atoms keep the positions they had.
                for (int i = 0; i < recordAtoms && !AtEnd(tracker); ++i) {
                    std::istringstream fields(tracker.getline());
                    long X = 0, Y = 0, Z = 0;
                    // A missing third number leaves Z at 0, so flat coordinates need just two
                    // fields.
                    fields >> X >> Y;
                    fields >> Z;
                    GenericAtom& atom = atoms[static_cast<std::size_t>(offset + i)];
                    atom.x = static_cast<double>(X) / divisor;
                    atom.y = -static_cast<double>(Y) / divisor;
                    atom.z = -static_cast<double>(Z) / divisor;
                }
                tracker.getline();
            } else if (key == ">LB") {
                // The line after the heading is passed over, and the lines after it have the form
                // number:text. With an offset of 6, "3:Ph" labels the atom at index 8. The line
                // that ends the loop stays in the tracker for the outer loop, so no further line
                // is read here.
                tracker.getline();
                for (;;) {
                    tracker.getline();
                    const std::size_t colon = tracker.line.find(':');
                    if (ended() || BeginsWith(tracker.line, ">") || colon == std::string::npos)
                        break;
                    // Text that is not a number converts to 0 and fails the range test below.
                    const long n = std::strtol(tracker.line.substr(0, colon).c_str(), nullptr, 10);
                    // Labels for atoms the record lacks are ignored.
                    if (n >= 1 && n <= recordAtoms)
                        atoms[static_cast<std::size_t>(offset + n - 1)].label = tracker.line.substr(colon + 1);
                }
            } else {
                tracker.getline();
            }
        }
    }
}

void GenericMol::ParseChemNote(istreamTracker& tracker)
{
    // Skips everything before the atom heading; input without one ends in an error.
    for (;;) {
        if (AtEnd(tracker))
            Fail(kEndOfFile, tracker);
        const std::string& line = tracker.getline();
        if (line.size() >= 7 && BeginsWith(line, "* Atom#"))
            break;
    }
    // The number of lines up to the next one that begins with "*", read again afterwards.
    // A block larger than the budget is refused at its heading line.
    const auto countBlock = [&] {
        // The format gives no counts, so the block is read twice: once to count and once to parse.
        // The stream must therefore support seeking.
        const std::streampos start = tracker.stream->tellg();
        const int startLine = tracker.lineNumber;
        const std::string heading = tracker.line;
        int count = 0;
        while (!AtEnd(tracker) && !BeginsWith(tracker.getline(), "*"))
            ++count;
        // Counting may run into the end of the input; the state is cleared so that the rewound
        // stream can be read again. The tracker's line and number are restored too, or later
        // errors would name wrong lines.
        tracker.stream->clear();
        tracker.stream->seekg(start);
        tracker.lineNumber = startLine;
        tracker.line = heading;
        return count;
    };
    atomCount = countBlock();
    CheckBudget(tracker, atomCount);
    tracker.spareCount = atomCount;
    GenericReader<GenericAtom> readAtom(tracker, kGenericChemNote);
    for (int i = 0; i < atomCount; ++i)
        atoms.push_back(readAtom());
    // Steps over the line that ended the atom block and one more, so that counting starts at the
    // first bond line.
    tracker.getline();
    tracker.getline();
    const int expected = countBlock();
    CheckBudget(tracker, expected);
    GenericReader<GenericBond> readBond(tracker, kGenericChemNote);
    for (int i = 0; i < expected && !AtEnd(tracker); ++i)
        bonds.push_back(readBond());
    // Set from what was actually stored, since the loop also stops at the end of the input.
    bondCount = static_cast<int>(bonds.size());
}

// ---------------------------------------------------------------------------------------------
// Exchange document

std::unique_ptr<ZVXDocument> GenericMol::MakeDocument() const
{
    auto document = std::make_unique<ZVXDocument>(0);
    // The length is stored in fixed point with 16 fraction bits: 14.4 becomes 943718, the fraction
    // being cut off.
    document->settings.bondLength.Set(static_cast<std::int32_t>(std::trunc(bondLength * 65536)));
    auto* page = document->AddChild(std::make_unique<ZVXPage>(0));
    const RangeFinder<GenericAtom> range(atoms, bondLength / 1.523, 1, 1, 1, true);
    const qk::qkPeriodicTable& table = *qk::qkPeriodicTable::m_pActiveTable;

    // Nodes, label texts and bonds share this counter, so their IDs differ from one another and
    // start at 1.
    std::int32_t nextID = 0;
    // These pointers do not own anything: the objects are handed to the page, and the lists let
    // bonds find their nodes by atom number.
    std::vector<ZVXNode*> nodes(atoms.size(), nullptr);
    std::vector<ZVXBond*> made(bonds.size(), nullptr);
    // A number outside the list stands for its first entry.
    const auto slot = [](auto& list, int number) -> auto&
    {
        return number >= 1 && number <= static_cast<int>(list.size()) ? list[static_cast<std::size_t>(number - 1)]
                                                                      : list.front();
    };
    for (const GenericAtom& atom : atoms) {
        ZVXNode*& node = slot(nodes, atom.number);
        // If two atoms lead to the same slot, the first keeps it and the later one is dropped.
        if (node)
            continue;
        node = page->AddChild(std::make_unique<ZVXNode>(++nextID));
        node->position2D.Set(range.Transform(atom.x, atom.y));
        // A molecule lying entirely at z = 0 gets no 3D positions.
        if (atom.z != 0 || range.MinZ() != 0)
            node->position3D.Set(range.Transform3D(atom.x, atom.y, atom.z));
        node->Isotope = atom.isotope;
        // The charge sits in the top byte: 1 becomes 16777216 and -1 becomes -16777216. The shift
        // is done unsigned because the charge may be negative.
        node->Charge = static_cast<std::int32_t>(static_cast<std::uint32_t>(atom.charge) << 24);
        node->Radical =
            atom.radical >= 0 && atom.radical <= 3 ? static_cast<ZVXRadical>(atom.radical) : kZVXRadical_None;
        node->NumHydrogens = static_cast<std::uint16_t>(atom.hydrogens);
        node->NodeType = kZVXNodeType_Element;
        int matched = 0;
        short isotope = 0;
        const int element = table.FindElement(atom.symbol, &matched, true, &isotope);
        if (element != 0) {
            node->Element = static_cast<std::uint16_t>(element);
            // An isotope given by the record wins over one implied by the symbol. This matters for
            // ChemNote atoms, whose symbols were not looked up while reading.
            if (atom.isotope == 0)
                node->Isotope = isotope;
        } else {
            node->NodeType = kZVXNodeType_GenericNickname;
            node->GenericNickname = atom.label;
        }
        if (!atom.label.empty())
            node->AddChild(std::make_unique<ZVXText>(++nextID, atom.label));
    }
    for (const GenericBond& record : bonds) {
        ZVXBond*& bond = slot(made, record.number);
        // The empty test must precede slot, which needs at least one entry.
        ZVXNode* first = nodes.empty() ? nullptr : slot(nodes, record.atom1);
        ZVXNode* second = nodes.empty() ? nullptr : slot(nodes, record.atom2);
        // Only ChemNote numbers go unchecked: a bond that would join an atom to itself, or
        // name no atom, is left out.
        if (bond || !first || first == second)
            continue;
        bond = page->AddChild(std::make_unique<ZVXBond>(++nextID));
        bond->Connects(first, second);
        bond->Order = static_cast<ZVXBondOrder>(record.order);
        bond->Display = static_cast<ZVXBondDisplay>(record.display);
        bond->Display2 = static_cast<ZVXBondDisplay>(record.display2);
        // Translates the position built from the style bits: 0, 1 and 2 become 1, 2 and 0, and the
        // added 8 becomes an added 256. Connection-table style 9 thus arrives as 9 and leaves as
        // 258. Other values keep the bond's default.
        switch (record.position) {
        case 0:
            bond->DoublePosition = static_cast<ZVXBondDoublePosition>(1);
            break;
        case 1:
            bond->DoublePosition = static_cast<ZVXBondDoublePosition>(2);
            break;
        case 2:
            bond->DoublePosition = static_cast<ZVXBondDoublePosition>(0);
            break;
        case 8:
            bond->DoublePosition = static_cast<ZVXBondDoublePosition>(257);
            break;
        case 9:
            bond->DoublePosition = static_cast<ZVXBondDoublePosition>(258);
            break;
        case 10:
            bond->DoublePosition = static_cast<ZVXBondDoublePosition>(256);
            break;
        default:
            break;
        }
    }
    return document;
}
