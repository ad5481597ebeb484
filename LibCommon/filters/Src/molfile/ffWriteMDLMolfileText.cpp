// The V2000 connection-table text with its S-group and 3D feature lines, the molfile text with
// its header and R-group file form, and the text of R-group members.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "ffMDL.h"
#include "ffMDLWriterInternal.h"
#include "ffUtils.h"
#include "ffWriteMDLMolfile.h"
#include "qkPeriodicTable.h"

namespace {

// Writes connection tables, R-group members and whole molfiles as text. MolFileText puts the
// header first and then picks the V3000 form, a plain V2000 table, or the R-group file form; the
// class methods at the end only supply the line ending and the time. V2000Text gathers the atom,
// bond, list and property parts in separate strings and joins them in the order the format fixes,
// with the flag bits choosing the optional parts. Fields are found by column, so the padding
// helpers and the replacement of line breaks hold the layout together. Values that cannot be
// written throw ffTextError, and no text is returned.
constexpr const char* kTooLarge = "This file format can support at most 999 atoms and 999 bonds.";
constexpr const char* kCoordinateTooLarge = "This file format can hold coordinates only from -9999.9999 to 99999.9999.";
constexpr const char* kIncompleteBasis = "Incomplete description of basis objects for 3D feature.";
// Atom and bond numbers go into columns three characters wide. I3 does not cut, so 1000 would take
// four and shift the rest of its line.
constexpr std::size_t kMaxV2000Records = 999;

// Flag bits of the V2000 text.
constexpr int kSGroupLines = 0x02;
// Covers the R-group number of an atom and its attachment lines (RGP, APO and AAL). The LOG lines
// do not depend on it.
constexpr int kRGroupLines = 0x04;
constexpr int k3DLines = 0x08;
constexpr int kH0AndComponents = 0x10;
constexpr int kMapping = 0x20;
constexpr int kQuery = 0x40;
// Besides its own lines this bit keeps the component columns of the atoms filled when the table
// has no component count, provided kH0AndComponents is set too.
constexpr int kCFWLines = 0x80;
// Works in reverse of the other bits: setting it takes something away, the hydrogen count column
// that kQuery would fill.
constexpr int kNoHydrogenCount = 0x100;

// An atom list as V2000 writes it: its first five elements that have an MDL symbol.
struct WrittenList {
    // The two vectors run in parallel: the list block writes the numbers and the ALS line the
    // symbols of the same elements.
    std::vector<int> elements;
    std::vector<std::string> symbols;
};

WrittenList WrittenListOf(const std::vector<int>& atomList)
{
    WrittenList list;
    for (int element : atomList) {
        // The limit counts kept elements, not those looked at, so an element without a symbol does
        // not use up one of the five places.
        if (list.elements.size() == 5)
            break;
        std::string symbol = MDLAtomicNumberToSymbol(element);
        if (symbol.empty() || symbol == "?")
            continue;
        list.elements.push_back(element);
        list.symbols.push_back(std::move(symbol));
    }
    return list;
}

// Pads on the right but never cuts. Where a field has a limit the caller shortens the text first,
// as is done for the S-group field name.
std::string Left(const std::string& text, std::size_t width)
{
    return text.size() < width ? text + std::string(width - text.size(), ' ') : text;
}

// The 3D feature types and the basis entries their second line needs (-1 any number).
int RequiredBasis(int type)
{
    // FeatureLines checks the basis against this number before it reads basis[0] and basis[1], so
    // a type written from fixed entries must be listed here. Types that write their own count give
    // -1, as do unknown ones.
    switch (type) {
    case -15:
        return 4;
    case -12:
        return 3;
    case -8:
    case -6:
    case -3:
    case -2:
    case -1:
    case -14:
    case -13:
    case -11:
    case -10:
    case -9:
        return 2;
    default:
        return -1;
    }
}

// Twenty numbers go on a line, so 45 entries make lines of 20, 20 and 5. An empty basis writes no
// line.
void BasisLines(std::string& out, const std::vector<int>& basis, const std::string& eol)
{
    for (std::size_t first = 0; first < basis.size(); first += 20) {
        out += "M  $3D";
        for (std::size_t i = first; i < basis.size() && i < first + 20; ++i)
            out += mdlwrite::I3(basis[i]);
        out += eol;
    }
}

// An S-group is known in the file by its position in table.sgroups, counted from 1. Parent numbers
// are written as they are stored, so they must already follow this counting, and reordering the
// vector would break them. Fields that are zero or empty mostly leave their line out.
void SGroupLines(std::string& out, const MDLConnTab& table, const std::string& eol)
{
    for (std::size_t index = 0; index < table.sgroups.size(); ++index) {
        const MDLConnTabSGroup& group = table.sgroups[index];
        const std::string sss = mdlwrite::I3(static_cast<int>(index) + 1);
        const std::string type = group.GetTypeAsText();
        out += "M  STY  1 " + sss + " " + type + eol;
        if (group.subtype != kPolymerNoSubtype) {
            const char* subtype = group.subtype == kPolymerAlternating ? "ALT"
                : group.subtype == kPolymerRandom                      ? "RAN"
                : group.subtype == kPolymerBlock                       ? "BLO"
                                                                       : "COP";
            out += "M  SST  1 " + sss + " " + subtype + eol;
        }
        if (group.externalIndex != 0)
            out += "M  SLB  1 " + sss + " " + mdlwrite::I3(group.externalIndex) + eol;
        if (group.parent != 0 && group.type == kSGroupSuperatom)
            out += "M  SPL  1 " + sss + " " + mdlwrite::I3(group.parent) + eol;
        switch (group.type) {
        case kSGroupRepeatUnit:
        case kSGroupCopolymer:
        case kSGroupCrosslink:
        case kSGroupModification:
        case kSGroupGraft:
        case kSGroupAnyPolymer:
            // The polymer kinds get a connectivity line even when none was set: 0 is written as
            // head-to-head, 2 as either/unknown and other values as head-to-tail. The blank after
            // the two letters fills the three-character field.
            out += "M  SCN  1 " + sss + " " +
                (group.connectivity == 2       ? "EU "
                     : group.connectivity != 0 ? "HT "
                                               : "HH ") +
                eol;
            break;
        default:
            break;
        }
        if (group.expanded)
            out += "M  SDS EXP  1 " + sss + eol;
        // Writes a list in lines of at most 15 entries, each line with its own count: 32 atoms
        // give counts of 15, 15 and 2. An empty list writes nothing, so a count of 0 does not
        // occur.
        const auto numbers = [&](const char* key, const std::vector<int>& list) {
            for (std::size_t first = 0; first < list.size(); first += 15) {
                const std::size_t count = std::min<std::size_t>(15, list.size() - first);
                out += std::string("M  ") + key + " " + sss + mdlwrite::I3(static_cast<int>(count));
                for (std::size_t i = first; i < first + count; ++i)
                    out += " " + mdlwrite::I3(list[i]);
                out += eol;
            }
        };
        numbers("SAL", group.atoms);
        numbers("SBL", group.bonds);
        numbers("SPA", group.parentAtoms);
        if (!group.subscript.empty())
            out += "M  SMT " + sss + " " + group.subscript + eol;
        if (!group.sgroupClass.empty())
            out += "M  SCL " + sss + " " + group.sgroupClass + eol;
        // The correspondence is written whole or not at all; a single zero among the three leaves
        // the line out.
        const int* corr = group.crossBondCorrespondence;
        if (corr[0] != 0 && corr[1] != 0 && corr[2] != 0)
            out += "M  CRS " + sss + "  3 " + mdlwrite::I3(corr[0]) + " " + mdlwrite::I3(corr[1]) + " " +
                mdlwrite::I3(corr[2]) + eol;
        // Four numbers describe one bracket. Testing b + 3 rather than subtracting from size()
        // also holds for an empty vector, where an unsigned subtraction would wrap around. Eight
        // numbers give two lines, and a rest of fewer than four is not written.
        for (std::size_t b = 0; b + 3 < group.bracketCoords.size(); b += 4)
            out += "M  SDI " + sss + "  4" + mdlwrite::F10_4(group.bracketCoords[b]) +
                mdlwrite::F10_4(group.bracketCoords[b + 1]) + mdlwrite::F10_4(group.bracketCoords[b + 2]) +
                mdlwrite::F10_4(group.bracketCoords[b + 3]) + eol;
        if (group.bracketStyle != 0)
            out += "M  SBT  1 " + sss + " " + mdlwrite::I3(group.bracketStyle) + eol;
        for (const MDLExternalConnection& vector : group.externalConnections)
            out += "M  SBV " + sss + " " + mdlwrite::I3(vector.bond) + mdlwrite::F10_4(vector.x) +
                mdlwrite::F10_4(vector.y) + eol;
        // Attachment points are written only for a group with a class and at least two of them.
        // Six fit on a line, so eight points make lines of 6 and 2.
        if (!group.sgroupClass.empty() && group.attachmentPoints.size() >= 2) {
            const std::vector<MDLSuperatomAttachmentPoint>& points = group.attachmentPoints;
            for (std::size_t first = 0; first < points.size(); first += 6) {
                const std::size_t count = std::min<std::size_t>(6, points.size() - first);
                out += "M  SAP " + sss + mdlwrite::I3(static_cast<int>(count));
                for (std::size_t i = first; i < first + count; ++i) {
                    // The id field is exactly two characters wide: a longer id is cut and a
                    // shorter one padded, so that the next point starts at its column.
                    const std::string& id = points[i].id;
                    out += " " + mdlwrite::I3(points[i].atom) + " " + mdlwrite::I3(points[i].leavingAtom) + " " +
                        (id.size() >= 2 ? id.substr(0, 2) : Left(id, 2));
                }
                out += eol;
            }
        }
        if (!group.fieldName.empty()) {
            // The data field description has fixed columns: 30 for the name, 2 for the type, 20
            // for the units and 2 for the query type, with the operator last. Only the name is cut
            // to its width.
            std::string name = group.fieldName.substr(0, 30);
            out += "M  SDT " + sss + " " + Left(name, 30) + mdlwrite::Right(std::string(1, group.fieldType), 2) +
                mdlwrite::Right(group.fieldUnits, 20) + mdlwrite::Right(group.queryType, 2) + group.queryOp + eol;
        }
        if (group.type == kSGroupData)
            out += "M  SDD " + sss + " " + mdlwrite::DisplayLine(group) + eol;
        // The last piece of the data has to be marked as the end, so three pieces are written as
        // SCD, SCD and SED, and a single piece as SED alone.
        for (std::size_t piece = 0; piece < group.fieldData.size(); ++piece)
            out += (piece + 1 < group.fieldData.size() ? "M  SCD " : "M  SED ") + sss + " " +
                mdlwrite::NoBreaks(group.fieldData[piece]) + eol;
        if (group.componentNumber != 0)
            out += "M  SNC  1 " + sss + " " + mdlwrite::I3(group.componentNumber) + eol;
    }
}

// Writes the number of features and then, for each, a line with type, colour and name followed by
// the lines with its basis and values. Nothing is written for a table without features, not even a
// count of 0.
void FeatureLines(std::string& out, const MDLConnTab& table, const std::string& eol)
{
    if (table.features3D.empty())
        return;
    out += "M  $3D" + mdlwrite::I3(static_cast<int>(table.features3D.size())) + eol;
    for (const MDLConnTab3DFeature& feature : table.features3D) {
        const std::vector<int>& basis = feature.basis;
        const int required = RequiredBasis(feature.type);
        // This check guards the fixed indexing in the switch below. An angle of type -12 with two
        // entries stops here.
        if (required >= 0 && basis.size() != static_cast<std::size_t>(required))
            throw ffTextError(kIncompleteBasis, -1, "");
        out += "M  $3D" + mdlwrite::I3(feature.type) + mdlwrite::I3(feature.color);
        // The name and the comment in their own columns (from 13 and from 46), so that they
        // read back apart and whole.
        const std::string name = mdlwrite::NoBreaks(feature.name).substr(0, 32);
        if (!feature.text.empty())
            out += " " + Left(name, 32) + " " + mdlwrite::NoBreaks(feature.text).substr(0, 32);
        else if (!name.empty())
            out += " " + name;
        out += eol;
        const int count = static_cast<int>(basis.size());
        switch (feature.type) {
        // These types take any number of basis entries, so the count goes ahead of the value and
        // the entries follow on lines of their own.
        case -17:
        case -7:
        case -5:
        case -4:
            out += "M  $3D" + mdlwrite::I3(count) + mdlwrite::F10_4(feature.value1) + eol;
            BasisLines(out, basis, eol);
            break;
        case -16:
            // Type -16 has no required basis size, so an empty basis can reach this point; it is
            // written as entry 0 because front() needs an element.
            out += "M  $3D" + mdlwrite::I3(basis.empty() ? 0 : basis.front()) +
                mdlwrite::I3(feature.unconnectedOk ? 1 : 0) + mdlwrite::I3(count) + mdlwrite::F10_4(feature.value1) +
                eol;
            BasisLines(out, basis, eol);
            break;
        case -15:
        case -12:
        case -14:
        case -13:
        case -11:
        case -10:
        case -9:
            // The entries stand directly before the two limits, four for -15, three for -12 and
            // two for the rest. The type on the line above therefore tells a reader at which
            // column the limits begin.
            out += "M  $3D";
            for (int atom : basis)
                out += mdlwrite::I3(atom);
            out += mdlwrite::F10_4(feature.value1) + mdlwrite::F10_4(feature.value2) + eol;
            break;
        case -8:
        case -6:
            out += "M  $3D" + mdlwrite::I3(basis[0]) + mdlwrite::I3(basis[1]) + eol;
            break;
        case -3:
        case -2:
        case -1:
            out += "M  $3D" + mdlwrite::I3(basis[0]) + mdlwrite::I3(basis[1]) + mdlwrite::F10_4(feature.value1) + eol;
            break;
        default:
            break;
        }
    }
}

// A "M  CFW" list: its members once each, ascending, as such lists are read.
std::string JoinedList(const std::vector<int>& list)
{
    std::string out;
    // The set does both the sorting and the removal of repeats: 3, 1, 3 is written as 1,3.
    for (const int value : std::set<int>(list.begin(), list.end()))
        out += (out.empty() ? "" : ",") + std::to_string(value);
    return out;
}

// The mass field: the mass number's difference from the element's most common isotope, when it
// fits the column's range.
int MassDifference(const MDLConnTabAtom& atom)
{
    if (atom.mass == 0)
        return 0;
    const qk::qkPeriodicTable& elements = *qk::qkPeriodicTable::m_pActiveTable;
    const int element = elements.FindElement(atom.symbol, nullptr, true, nullptr);
    if (element <= 0 || !elements.IsValid(element))
        return 0;
    const double exact = elements.GetElements()[static_cast<std::size_t>(element)].GetExactMass().GetValue();
    // The exact mass is not a whole number, hence the rounding: uranium-232 against about 238.05
    // gives -6. That is outside the column's range and is written as 0, but the full mass still
    // goes out in the ISO property.
    const double difference = std::round(atom.mass - exact);
    return difference < -3 || difference > 4 ? 0 : static_cast<int>(difference);
}

// Parities are 1 odd, 2 even and 3 either; anything else is none.
int Parity(const MDLConnTabAtom& atom)
{
    return atom.stereoParity >= 0 && atom.stereoParity <= 3 ? atom.stereoParity : 0;
}

int ChargeCode(const MDLConnTabAtom& atom)
{
    // The column has one code for a charge or a doublet radical, not both. A charge is coded as 4
    // minus its value, so +1 is 3 and -1 is 5, which leaves 4 for the uncharged doublet. A charged
    // doublet or a charge beyond 3 gets 0 here, and the CHG and RAD properties carry the real
    // values.
    if (atom.radical == 2)
        return atom.charge == 0 ? 4 : 0;
    return atom.charge >= -3 && atom.charge <= 3 && atom.charge != 0 ? 4 - atom.charge : 0;
}

}  // namespace

namespace mdlwrite {

// Pads to three columns and leaves longer numbers whole, so the caller must keep values between
// -99 and 999.
std::string I3(int value) { return Right(std::to_string(value), 3); }

std::string Right(const std::string& text, std::size_t width)
{
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

std::string F10_4(double value)
{
    // A huge value does not fit the buffer, and snprintf then cuts it to 63 characters. That is
    // still wider than ten, so the width test below refuses it. Infinities and NaN print as short
    // text, which is why they are tested for separately.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%10.4f", value);
    std::string text = buffer;
    // A wider value would shift every later column of its line, so the table would read back as
    // something else: such a table cannot be written in this format at all.
    if (!std::isfinite(value) || text.size() > 10)
        throw ffTextError(kCoordinateTooLarge, -1, "");
    // A value that rounds to zero is written without a sign.
    if (text.find_first_of("123456789") == std::string::npos)
        if (const auto minus = text.find('-'); minus != std::string::npos)
            text[minus] = ' ';
    return text;
}

// The fields are placed by column, so an unset flag or character is written as a blank and not
// left out. A null character is replaced as well, since it would otherwise end up in the text. A
// display count of 0 means all characters and is written as ALL.
std::string DisplayLine(const MDLConnTabSGroup& group)
{
    std::string line = F10_4(group.displayX) + F10_4(group.displayY) + "    ";
    line += group.detached ? 'D' : 'A';
    line += group.relative ? 'R' : 'A';
    line += group.showUnits ? 'U' : ' ';
    line += "   ";
    line += group.displayChars == 0 ? std::string("ALL") : I3(group.displayChars);
    line += "  1    ";
    line += group.tagChar == '\0' ? ' ' : group.tagChar;
    line += "  ";
    line += group.displayPosition == '\0' ? ' ' : group.displayPosition;
    return line;
}

// Each text field takes up one line of the file, and a break inside it would make the rest read as
// the next record. CR followed by LF counts as one break, so with a semicolon as replacement "a",
// CR, LF, "b" becomes "a;b".
std::string NoBreaks(const std::string& text, const char* replacement)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            out += replacement;
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Unlike WrittenListOf it keeps every element that has a symbol, with no limit of five.
std::vector<std::string> MDLSymbols(const std::vector<int>& elements)
{
    std::vector<std::string> symbols;
    for (int element : elements) {
        std::string symbol = MDLAtomicNumberToSymbol(element);
        if (!symbol.empty() && symbol != "?")
            symbols.push_back(std::move(symbol));
    }
    return symbols;
}

// The limit is tested before anything is built, because atom and bond numbers of four digits
// cannot be written. Atom numbers in the text are positions in table.atoms counted from 1.
std::string V2000Text(const MDLConnTab& table, int flags, const std::string& eol)
{
    if (table.atoms.size() > kMaxV2000Records || table.bonds.size() > kMaxV2000Records)
        throw ffTextError(kTooLarge, -1, "");
    const bool query = (flags & kQuery) != 0;
    const bool mapping = (flags & kMapping) != 0;

    // The atom-list and S-text counts announce the lines that follow, so they count those.
    std::vector<WrittenList> lists;
    int listLines = 0;
    // With the query flag lists gets one entry per atom, empty for atoms without a list, so the
    // atom loop can use the same index. Without the flag it stays empty and must not be indexed.
    if (query) {
        lists.reserve(table.atoms.size());
        for (const MDLConnTabAtom& atom : table.atoms) {
            lists.push_back(atom.atomList ? WrittenListOf(*atom.atomList) : WrittenList());
            listLines += lists.back().elements.empty() ? 0 : 1;
        }
    }
    // atomCount and bondCount are written as stored, while the blocks below run over the atoms and
    // bonds vectors. The two must agree, or a reader would take bond lines for atoms.
    std::string counts = I3(table.atomCount) + I3(table.bondCount) + I3(listLines) + "  0" + I3(table.chiral ? 1 : 0) +
        I3(static_cast<int>(table.stexts.size()));
    // The format holds the number of reaction components plus one in this field, so two components
    // are written as 3.
    if (table.componentCount != 0)
        counts += I3(table.componentCount + 1) + I3(table.reactantCount) + I3(table.productCount) +
            I3(table.intermediateCount);
    else
        counts += "  0  0  0  0";
    counts += "999 V2000" + eol;

    std::string atomBlock, bondBlock, listBlock, stextBlock, atomLines, cfwLines;
    // These collect pairs of atom number and value during the atom loop and are turned into text
    // after the blocks, so that one property of many atoms can share lines.
    MDLAtomProperty iso{"ISO", 1, 8, {}}, rad{"RAD", 1, 8, {}}, chg{"CHG", 1, 8, {}}, rbc{"RBC", 1, 8, {}},
        sub{"SUB", 1, 8, {}}, uns{"UNS", 1, 8, {}}, rgp{"RGP", 1, 8, {}};
    const bool components = (flags & kH0AndComponents) != 0 && (table.componentCount != 0 || (flags & kCFWLines) != 0);
    for (std::size_t index = 0; index < table.atoms.size(); ++index) {
        const MDLConnTabAtom& atom = table.atoms[index];
        const int n = static_cast<int>(index) + 1;
        // This test ignores the query flag: an atom with a list and no symbol is written as L even
        // when the list itself is not.
        const bool listed = atom.atomList && !atom.atomList->empty();
        atomBlock += F10_4(atom.x) + F10_4(atom.y) + F10_4(atom.z) + " " +
            Left(atom.symbol.empty() && listed ? std::string("L") : atom.symbol, 3);
        atomBlock += Right(std::to_string(MassDifference(atom)), 2) + I3(ChargeCode(atom)) + I3(Parity(atom));
        // The column counts one more than the hydrogens asked for; 1 is "none".
        const int hydrogens = atom.hydrogenCount == -1          ? 1
            : atom.hydrogenCount > 0 && atom.hydrogenCount <= 4 ? atom.hydrogenCount + 1
                                                                : 0;
        atomBlock += I3(query && (flags & kNoHydrogenCount) == 0 ? hydrogens : 0);
        // The valence is written whatever the flags are. StateUnusualValences stores 15 for a
        // valence of zero, because 0 in this column means that none is stated.
        atomBlock += I3(query && atom.stereoCareBox ? 1 : 0) + I3(atom.valence);
        // Columns that are switched off are filled with zeros, so that the mapping columns after
        // them stay in place.
        if ((flags & kH0AndComponents) != 0)
            atomBlock += I3(atom.noImplicitH ? 1 : 0) + I3(components ? atom.componentType : 0) +
                I3(components ? atom.componentNumber : 0);
        else
            atomBlock += "  0  0  0";
        if (mapping)
            atomBlock += I3(atom.mapNumber) +
                I3(atom.inversionRetention == 2 || atom.inversionRetention == 1 ? atom.inversionRetention : 0) +
                I3(query && atom.exactChange ? 1 : 0);
        else
            atomBlock += "  0  0  0";
        atomBlock += eol;

        std::string alsLine;
        // The list goes out twice, in the list block by atomic number and in the ALS line by
        // symbol. For N or O on atom 2 both start from atom 2 and a count of 2, followed by 7 and
        // 8 in one and N and O in the other. Both use the shortened list, so they agree with each
        // other and with the count line.
        if (query && !lists[index].elements.empty()) {
            const WrittenList& list = lists[index];
            const int count = static_cast<int>(list.elements.size());
            listBlock += I3(n) + (atom.atomListNot ? " T    " : " F    ") + std::to_string(count);
            for (int element : list.elements)
                listBlock += Right(std::to_string(element), 4);
            listBlock += eol;
            alsLine = "M  ALS " + I3(n) + I3(count) + (atom.atomListNot ? " T " : " F ");
            for (const std::string& symbol : list.symbols)
                alsLine += Left(symbol, 4);
            alsLine += eol;
        }

        // The properties carry the full values, and the narrow columns of the atom line cannot. A
        // charge of +5 has code 0 there and appears only here.
        if (atom.charge != 0)
            chg.values.insert(chg.values.end(), {n, atom.charge});
        if (atom.radical != 0)
            rad.values.insert(rad.values.end(), {n, atom.radical});
        if (atom.mass != 0)
            iso.values.insert(iso.values.end(), {n, atom.mass});
        if (query && atom.ringBondCount != 0)
            rbc.values.insert(rbc.values.end(), {n, atom.ringBondCount});
        if (query && atom.substitutionCount != 0)
            sub.values.insert(sub.values.end(), {n, atom.substitutionCount});
        if (query && atom.unsaturated)
            uns.values.insert(uns.values.end(), {n, 1});
        if ((flags & kRGroupLines) != 0 && atom.rgroup != 0)
            rgp.values.insert(rgp.values.end(), {n, atom.rgroup});

        // The alias takes the whole line after its A line. A break within it becomes a semicolon,
        // as a real one would start a new record.
        if (atom.alias && !atom.alias->empty())
            atomLines += "A  " + I3(n) + eol + NoBreaks(*atom.alias, ";") + eol;
        if (atom.value && !atom.value->empty())
            atomLines += "V  " + I3(n) + " " + NoBreaks(*atom.value) + eol;
        if (query && atom.linkMax > 1)
            atomLines += "M  LIN  1 " + I3(n) + " " + I3(atom.linkMax) + " " + I3(atom.linkOuter1) + " " +
                I3(atom.linkOuter2) + eol;
        atomLines += alsLine;
        if ((flags & kRGroupLines) != 0 && atom.attachmentPoint != 0)
            atomLines += "M  APO  1 " + I3(n) + " " + I3(atom.attachmentPoint) + eol;
        if ((flags & kRGroupLines) != 0 && atom.attachmentOrder && !atom.attachmentOrder->empty()) {
            // One line holds at most two neighbours, so further entries of the order are not
            // written.
            const std::size_t k = std::min<std::size_t>(atom.attachmentOrder->size(), 2);
            atomLines += "M  AAL " + I3(n) + I3(static_cast<int>(k));
            for (std::size_t i = 0; i < k; ++i)
                atomLines +=
                    " " + I3((*atom.attachmentOrder)[i].neighbour) + " " + I3((*atom.attachmentOrder)[i].order);
            atomLines += eol;
        }

        if ((flags & kCFWLines) != 0) {
            // The CFW lines count atoms from 0, while the other atom lines use n, which counts
            // from 1. In the range entries below -1 means unset, and a range with one end set is
            // written with -1 for the other.
            const std::string head = "M  CFW " + I3(static_cast<int>(index));
            if (atom.chargeFlex && !atom.chargeFlex->empty())
                cfwLines += head + " CHRG_FLEX " + JoinedList(*atom.chargeFlex) + eol;
            if (atom.chargeWild)
                cfwLines += head + " CHRG_WILD" + eol;
            if (atom.linLow != -1 || atom.linHigh != -1)
                cfwLines += head + " LIN " + I3(atom.linLow) + I3(atom.linHigh) + eol;
            if (atom.subCountLow != -1 || atom.subCountHigh != -1)
                cfwLines += head + " SUB_COUNT " + I3(atom.subCountLow) + I3(atom.subCountHigh) + eol;
            if (atom.hCountLow != -1 || atom.hCountHigh != -1)
                cfwLines += head + " HCOUNT " + I3(atom.hCountLow) + I3(atom.hCountHigh) + eol;
            if (atom.nonGeometricStereo != -1)
                cfwLines += head + " A_NG_STER " + std::to_string(atom.nonGeometricStereo) + eol;
            if (atom.varAttach && !atom.varAttach->empty())
                cfwLines += head + " VAR_ATTACH " + JoinedList(*atom.varAttach) + eol;
            if (atom.atomDeloc && !atom.atomDeloc->empty())
                cfwLines += head + " ATM_DELOC " + JoinedList(*atom.atomDeloc) + eol;
        }
    }

    for (std::size_t index = 0; index < table.bonds.size(); ++index) {
        const MDLConnTabBond& bond = table.bonds[index];
        bondBlock += I3(bond.atom1) + I3(bond.atom2) + I3(bond.type) + I3(bond.stereo) + "   ";
        // Without the query flag the line ends after the blank column. The reacting centre needs
        // both flags, so mapping alone fills the atom columns but writes no centre.
        if (query) {
            // With the reacting centre after it, an unset topology is written as 0, so that
            // the centre is not read in its place.
            bondBlock += bond.topology == 1 ? "  1" : bond.topology == 2 ? "  2" : mapping ? "  0" : "   ";
            if (mapping)
                bondBlock += I3(bond.reactingCenter);
        }
        bondBlock += eol;
        if ((flags & kCFWLines) != 0) {
            // Bonds are counted from 0 here as well and share the CFW head with the atoms, so the
            // keyword alone tells a reader which of the two is meant.
            const std::string head = "M  CFW " + I3(static_cast<int>(index));
            if (bond.flexOrders && !bond.flexOrders->empty())
                cfwLines += head + " BOND_FLEX " + JoinedList(*bond.flexOrders) + eol;
            if (bond.genericStereo != -1)
                cfwLines += head + " BOND_GSTEREO " + std::to_string(bond.genericStereo) + eol;
            if (bond.nonGeometricStereo != -1)
                cfwLines += head + " B_NG_STER " + std::to_string(bond.nonGeometricStereo) + eol;
        }
    }

    // Each entry takes exactly two lines, the position and the text, to match the number announced
    // in the counts line.
    for (const MDLConnTabSText& stext : table.stexts)
        stextBlock += F10_4(stext.x) + F10_4(stext.y) + eol + NoBreaks(stext.text) + eol;

    std::string mSection = atomLines;
    for (const MDLConnTabRGroupLogic& logic : table.rgroupLogic)
        mSection += "M  LOG  1 " + I3(logic.rgroup) + " " + I3(logic.thenRgroup) + (logic.restH ? "   1" : "   0") +
            " " + NoBreaks(logic.occurrence) + eol;
    if ((flags & kSGroupLines) != 0)
        SGroupLines(mSection, table, eol);
    if ((flags & k3DLines) != 0)
        FeatureLines(mSection, table, eol);

    // Readers take the blocks by the counts in the first line, so their order is fixed. The
    // collected properties come before the other M lines, and M  END must stay last because it
    // closes the table.
    std::string out = counts + atomBlock + bondBlock + listBlock + stextBlock;
    for (const MDLAtomProperty* property : {&iso, &rad, &chg, &rbc, &sub, &uns, &rgp})
        out += property->str(eol);
    out += mSection + cfwLines + "M  END" + eol;
    return out;
}

// The header is three lines even when its texts are empty, since readers expect the counts line as
// the fourth. A line break in the name would push it down.
std::string HeaderLines(const std::string& name, const std::string& programLine, const std::string& comment,
                        const std::string& eol)
{
    return NoBreaks(name) + eol + NoBreaks(programLine) + eol + NoBreaks(comment) + eol;
}

// An R-group without members gives an empty string, which MolFileText takes as the sign to write
// no block. Members may differ in version, and only those in V2000 form get their CTAB lines here.
std::string RGroupText(const MDLConnTabRGroup& rgroup, int flags, const std::string& eol)
{
    std::string out;
    for (const MDLConnTab& member : rgroup.members) {
        if (member.version == kMDLVersionV3000)
            out += V3000Text(member, eol);
        else
            out += "$CTAB" + eol + V2000Text(member, flags, eol) + "$END CTAB" + eol;
    }
    return out;
}

std::string MolFileText(const MDLMolFile& molfile, int flags, const qkDateTimeRec& when, const std::string& eol)
{
    std::string out = HeaderLines(molfile.name, molfile.programLine, molfile.comment, eol);
    // In the V3000 form the flags and the time are not used. The V2000 counts line is still there,
    // filled with zeros, and only its version tells readers what follows.
    if (molfile.version == kMDLVersionV3000) {
        out += "  0  0  0     0  0              0 V3000" + eol;
        out += V3000Text(molfile, eol);
        out += V3000RGroupBlocks(molfile.rgroups, molfile.rgroupLogic, eol);
        return out + "M  END" + eol;
    }
    // A group without members writes no block, and a file without blocks reads back as a plain
    // molfile: then it is written as one.
    std::vector<std::string> members;
    members.reserve(molfile.rgroups.size());
    // Members are written with a fixed set of flags, not the caller's: S-groups, R-groups, 3D
    // features, component columns and query data are on, while mapping and CFW lines are off. The
    // texts are made first because they decide which file form is used, and members[i] belongs to
    // rgroups[i].
    for (const MDLConnTabRGroup& rgroup : molfile.rgroups)
        members.push_back(RGroupText(rgroup, 0x5F, eol));
    if (std::all_of(members.begin(), members.end(), [](const std::string& text) { return text.empty(); }))
        return out + V2000Text(molfile, flags, eol);

    char stamp[32];
    // The stamp is day, short month, two-digit year and time, so 2007 is written as 07. This form
    // is the only one in which the time appears.
    std::snprintf(stamp, sizeof stamp, "%02d%s%02d %02d:%02d", when.day, ffGetShortMonth(&when).c_str(),
                  when.year % 100, when.hour, when.minute);
    std::string file = "$MDL REV 1 " + std::string(stamp) + eol;
    file += "$MOL" + eol + "$HDR" + eol + out + "$END HDR" + eol;
    file += "$CTAB" + eol + V2000Text(molfile, flags ^ kH0AndComponents, eol) + "$END CTAB" + eol;
    int written = 0;
    for (std::size_t i = 0; i < molfile.rgroups.size(); ++i) {
        // Slots without members are passed over, such as slot 0 and the gaps ReadAltGroups leaves
        // between numbers.
        if (members[i].empty())
            continue;
        ++written;
        // An R-group without a number of its own takes its place among the blocks written so far:
        // the second block would be numbered 2.
        const int number = molfile.rgroups[i].number;
        file += "$RGP" + eol + I3(number < 1 ? written : number) + eol + members[i] + "$END RGP" + eol;
    }
    return file + "$END MOL" + eol;
}

}  // namespace mdlwrite

std::string MDLConnTab::ConnTabToString(int flags) const
{
    return mdlwrite::V2000Text(*this, flags, EOLText(lineEnding));
}

// The caller's line ending is used for all members, whatever their own tables hold.
std::string MDLConnTabRGroup::str(int flags, EOLIndex lineEnding) const
{
    return mdlwrite::RGroupText(*this, flags, EOLText(lineEnding));
}

// Reads the clock once and passes the time on. The overload that takes the time gives the same
// text for the same input, which this one does not when the R-group form with its stamp is
// written.
std::string MDLMolFile::str(int flags) const
{
    qkDateTimeRec now;
    ffGetTime(&now);
    return str(flags, now);
}

std::string MDLMolFile::str(int flags, const qkDateTimeRec& when) const
{
    return mdlwrite::MolFileText(*this, flags, when, EOLText(lineEnding));
}
