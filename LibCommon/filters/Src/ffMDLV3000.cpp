// Reading of an MDL V3000 connection table, from "M  V30 BEGIN CTAB" through "M  V30 END CTAB":
// counts, atoms, bonds, S-groups, 3D features, collections and link nodes.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <sstream>

#include "ffMDL.h"
#include "qkStringUtils.h"

namespace {

// Turns the text lines of a connection table into the records of an MDLConnTab. ParseConnTabV3000
// checks the header, stores the declared counts, joins continued lines into one logical line and
// hands it to a fresh V3000LineReader, the current block deciding which method reads it. Those
// methods share one cursor into the line, so the order of their Word, Int, Real and Value calls is
// the field order of the record; KEY=value pairs follow until Pair returns false. The counts must
// be stored before any record is read, since GrowTo, the bond end check and the 3D feature
// references depend on them. Broken structure throws ffTextError, while an atom property out of
// range is dropped with a warning.
constexpr const char* kNotAV3000Molfile = "This does not appear to be an MDL Molfile.";

// The exception carries the tracker's current physical line, so for a record continued over
// several lines it shows the last piece.
[[noreturn]] void FailV3000(const istreamTracker& in, const char* message)
{
    throw ffTextError(message, in.lineNumber, in.line);
}

bool V3000StartsWith(const std::string& text, const char* prefix)
{
    // compare() clips the length to the text, so a text shorter than the prefix simply compares
    // unequal and needs no size check.
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// The cast matters for bytes above 0x7F: where char is signed they would reach isspace as negative
// values, which is undefined.
bool IsV3000Space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

int ToInt(const std::string& text) { return qk::qkStrToInt(text.c_str()); }

// Values that do not fit a double ("inf", "nan", 1e400) read as 0, like unreadable ones.
double ToReal(const std::string& text)
{
    const double value = qk::StrToDub(text.c_str());
    return std::isfinite(value) ? value : 0.0;
}

// The entries of a value list "n e1 e2 ...": n is dropped; the entries are the following tokens.
std::vector<std::string> ListEntries(const std::string& value)
{
    std::istringstream tokens(value);
    std::vector<std::string> entries;
    std::string token;
    // The count is read past, not compared with the entries: "3 1 5 9" gives "1", "5", "9". A
    // caller that needs the declared count reads it from the value itself. An empty value gives no
    // entries.
    if (!(tokens >> token))
        return entries;
    while (tokens >> token)
        entries.push_back(token);
    return entries;
}

// Whether a token reads whole as an integer, the way the list reader takes entries.
bool ReadsAsInt(const std::string& token, int& value)
{
    std::istringstream number(token);
    return static_cast<bool>(number >> value);
}

// Integer entries up to the first that is no number.
std::vector<int> IntList(const std::string& value)
{
    std::vector<int> out;
    for (const std::string& entry : ListEntries(value)) {
        int number = 0;
        // Entries before the bad one are kept: "4 1 2 x 7" gives 1 and 2, and the 7 is not
        // reached.
        if (!ReadsAsInt(entry, number))
            break;
        out.push_back(number);
    }
    return out;
}

void WarnV3000(const MDLConnTab& table, const istreamTracker& in, const char* before, int value, const char* after)
{
    // The two texts wrap the value, as in "Unrecognized charge (" + 20 + ") -- removed".
    table.ShowWarning(before + std::to_string(value) + after, in.lineNumber, in.line);
}

// Records are placed by number: a number within the declared count that lies beyond the list
// grows it, the records skipped over staying default ones. Every new slot is taken from the
// budget, so a number alone cannot make a small file cost memory that its lines do not hold.
// listed tells whether the record of that number is the one being read.
template <class Record>
void GrowTo(std::vector<Record>& list, int number, int declared, bool listed, MDLRecordBudget& budget,
            const istreamTracker& in)
{
    // A number outside 1 to declared leaves the list as it is, without complaint here; the callers
    // pass the same number to CheckAtomNum or CheckBondNum before they use it as an index. Testing
    // for less than 1 first also keeps a negative number out of the unsigned cast.
    if (number < 1 || number > declared || static_cast<std::size_t>(number) <= list.size())
        return;
    const std::size_t added = static_cast<std::size_t>(number) - list.size();
    // With 2 records held and number 5, added is 3; a listed record passes 2 as the last argument,
    // leaving out the slot that the line itself describes. The charge comes before the resize, so
    // that a refusal precedes the allocation.
    budget.Spend(added, in, listed ? added - 1 : added);
    // The resize may move the records, so a reference into this list taken earlier must not be
    // used afterwards.
    list.resize(static_cast<std::size_t>(number));
}

// A type "[N,O]" or "NOT [N,O]" is an element list, kept as the list and the symbol "L" when
// every entry is an element.
void SetAtomList(MDLConnTabAtom& atom)
{
    // This is a reference to the symbol, not a copy, which is why the symbol may be overwritten
    // only as the last step.
    const std::string& type = atom.symbol;
    const bool negated = type.compare(0, 4, "NOT ") == 0;
    const std::size_t open = negated ? 4 : 0;
    // At least one character must stand between the brackets. The closing bracket checked here
    // also guarantees that the search for a comma or bracket below finds something.
    if (type.size() < open + 3 || type[open] != '[' || type.back() != ']')
        return;
    std::vector<int> list;
    std::size_t start = open + 1;
    // For "[N,O]", start 1 and end 2 give "N", then start 3 and end 4 give "O", and start 5 equals
    // the size and ends the loop.
    while (start < type.size()) {
        std::size_t end = type.find_first_of(",]", start);
        const int number = MDLAtomicSymbolToNumber(type.substr(start, end - start), true);
        // The list is still local here, so one entry that is no element leaves the atom untouched,
        // with the whole bracket text as its symbol.
        if (number <= 0)
            return;
        list.push_back(number);
        start = end + 1;
    }
    atom.atomList = std::move(list);
    atom.atomListNot = negated;
    atom.symbol = "L";
}

// One logical line of the table being read.
class V3000LineReader {
public:
    V3000LineReader(MDLConnTab& table, istreamTracker& in, const std::string& text, MDLRecordBudget& budget)
        : mTable(table)
        , mIn(in)
        , mText(text)
        , mBudget(budget)
    {
    }

    std::string Word() { return ReadSpaceDelimString(mText, mPosition); }
    // The atom type: a value, or an unquoted "NOT" and the list after it.
    std::string Type()
    {
        // Blanks are skipped before the quote test, so that it looks at the first character of the
        // type itself.
        while (mPosition < mText.size() && IsV3000Space(mText[mPosition]))
            ++mPosition;
        const bool quoted = mPosition < mText.size() && mText[mPosition] == '"';
        std::string type = Value();
        // Unquoted, NOT [N,O] is two words and is rejoined with one blank, the form SetAtomList
        // looks for. A quoted "NOT [N,O]" already arrives whole from Value.
        if (type == "NOT" && !quoted)
            type += " " + Word();
        return type;
    }
    // A word, or a value in double quotes (doubled inside), which may hold blanks.
    std::string Value()
    {
        while (mPosition < mText.size() && IsV3000Space(mText[mPosition]))
            ++mPosition;
        if (mPosition >= mText.size() || mText[mPosition] != '"')
            return Word();
        std::string value;
        // The text "a ""b"" c" in outer quotes gives a "b" c. Without a closing quote the value
        // runs to the end of the line.
        for (++mPosition; mPosition < mText.size(); ++mPosition) {
            if (mText[mPosition] == '"') {
                if (mPosition + 1 < mText.size() && mText[mPosition + 1] == '"') {
                    value += '"';
                    ++mPosition;
                    continue;
                }
                // Steps past the closing quote, so that the next read starts behind the value.
                ++mPosition;
                break;
            }
            value += mText[mPosition];
        }
        return value;
    }
    int Int() { return ToInt(Word()); }
    double Real() { return ToReal(Word()); }
    bool Pair(std::string& key, std::string& value) { return ReadV3000KeyValue(mText, mPosition, key, value); }

    void Atom();
    void Bond();
    void SGroup();
    void Object3D();
    void Collection();
    void LinkNode();

private:
    // The atom of a number within the declared count, which the list grows to hold; listed
    // when the line being read is that atom's own.
    MDLConnTabAtom& PlacedAtom(int number, bool listed)
    {
        // Growing comes first, then the check, then the access: the list may be shorter than the
        // declared count until a record asks for the slot. The returned reference holds until the
        // atom list grows again.
        GrowTo(mTable.atoms, number, mTable.atomCount, listed, mBudget, mIn);
        mTable.CheckAtomNum(number, mIn);
        return mTable.Atom(number);
    }

    MDLConnTab& mTable;
    istreamTracker& mIn;
    // Held by reference: the line must stay unchanged while the reader is in use, so the parser
    // clears it only after the reading method returns.
    const std::string& mText;
    MDLRecordBudget& mBudget;
    std::size_t mPosition = 0;
};

void V3000LineReader::Atom()
{
    const int index = Int();
    MDLConnTabAtom& atom = PlacedAtom(index, true);
    atom.number = index;
    atom.symbol = Type();
    SetAtomList(atom);
    atom.x = Real();
    atom.y = Real();
    atom.z = Real();
    atom.mapNumber = Int();

    // A value out of range is replaced by 0 and reported, and reading goes on: CHG=20 leaves
    // charge 0.
    auto ranged = [&](int& member, int value, int low, int high, const char* what) {
        if (value >= low && value <= high) {
            member = value;
        } else {
            member = 0;
            WarnV3000(mTable, mIn, what, value, ") -- removed");
        }
    };
    std::string key, value;
    // Keys arrive in upper case, so exact comparison is enough. A key not listed here is skipped
    // without a warning.
    while (Pair(key, value)) {
        const int number = ToInt(value);
        if (key == "CHG") {
            ranged(atom.charge, number, -15, 15, "Unrecognized charge (");
        } else if (key == "RAD") {
            ranged(atom.radical, number, 0, 3, "Unrecognized radical (");
        } else if (key == "CFG") {
            ranged(atom.stereoParity, number, 0, 3, "Unrecognized stereo parity (");
        } else if (key == "MASS") {
            atom.mass = number;
        } else if (key == "VAL") {
            // The V2000 convention is stored: there 15 stands for a valence of zero, which V3000
            // writes as -1, because 0 means that no valence is given.
            atom.valence = number == -1 ? 15 : number;
        } else if (key == "HCOUNT") {
            ranged(atom.hydrogenCount, number, -1, 5, "Unrecognized hydrogen count (");
        } else if (key == "STBOX") {
            atom.stereoCareBox = number != 0;
        } else if (key == "INVRET") {
            atom.inversionRetention = number;
        } else if (key == "EXACHG") {
            atom.exactChange = number != 0;
        } else if (key == "SUBST") {
            atom.substitutionCount = number;
        } else if (key == "UNSAT") {
            atom.unsaturated = number != 0;
        } else if (key == "RBCNT") {
            atom.ringBondCount = number;
        } else if (key == "ATTCHPT") {
            // -1 stands for both attachment points, which V2000 codes as 3.
            atom.attachmentPoint = number == -1 ? 3 : number;
        } else if (key == "RGROUPS") {
            const std::vector<int> list = IntList(value);
            // Only the first R-group is kept: RGROUPS=(2 3 4) sets 3. A count of zero or an empty
            // list leaves the atom's value alone.
            if (ToInt(value) > 0 && !list.empty())
                atom.rgroup = list.front();
        } else if (key == "ATTCHORD") {
            const std::vector<std::string> entries = ListEntries(value);
            const long declared = ToInt(value);
            // Entries are taken in pairs, limited both by what is present and by the declared
            // count: a count of 4 allows i = 0 and i = 2, a count of 3 only i = 0. An unpaired
            // last entry is ignored.
            for (std::size_t i = 0; i + 1 < entries.size() && static_cast<long>(i) + 2 <= declared; i += 2) {
                MDLConnTabAtomAttach attach;
                attach.neighbour = ToInt(entries[i]);
                const int order = ToInt(entries[i + 1]);
                // The second item of a pair is an order when it reads as a nonzero number;
                // otherwise its text is kept as the id.
                if (order != 0)
                    attach.order = order;
                else
                    attach.id = entries[i + 1];
                // Created with the first complete pair, so an atom without one keeps the list
                // unset rather than empty.
                if (!atom.attachmentOrder)
                    atom.attachmentOrder.emplace();
                atom.attachmentOrder->push_back(attach);
            }
        } else if (key == "CLASS") {
            atom.atomClass = value;
        } else if (key == "SEQID") {
            atom.sequenceId = number;
        }
    }
}

void V3000LineReader::Bond()
{
    const int index = Int();
    GrowTo(mTable.bonds, index, mTable.bondCount, true, mBudget, mIn);
    mTable.CheckBondNum(index, mIn);
    // This reference stays valid to the end of the method, because the later PlacedAtom calls grow
    // the atom list and not the bond list.
    MDLConnTabBond& bond = mTable.Bond(index);
    bond.number = index;
    // The type has to be known before the pairs are read, since the meaning of CFG=2 depends on
    // it.
    bond.type = Int();
    bond.CheckBondType(mIn, mTable);
    bond.atom1 = Int();
    bond.atom2 = Int();
    // Bonds are looked up by atom number later: refuse ends the table does not hold.
    if (bond.atom1 < 1 || bond.atom1 > mTable.atomCount || bond.atom2 < 1 || bond.atom2 > mTable.atomCount ||
        bond.atom1 == bond.atom2)
        FailV3000(mIn, "Atom number in bond record is out of range.");

    std::string key, value;
    while (Pair(key, value)) {
        const int number = ToInt(value);
        if (key == "CFG") {
            // CFG is translated to the V2000 stereo codes: 3 (down) becomes 6, and 2 (either)
            // becomes 4 on a single bond and 3 on a double one. CFG=1 stays 1.
            if (number == 3)
                bond.stereo = 6;
            else if (number == 2)
                bond.stereo = bond.type == 2 ? 3 : bond.type == 1 ? 4 : 2;
            else
                bond.stereo = number;
            bond.CheckBondStereo(mIn, mTable);
        } else if (key == "TOPO") {
            bond.topology = number;
            bond.CheckBondTopology(mIn, mTable);
        } else if (key == "RXCTR") {
            bond.reactingCenter = number;
            bond.CheckBondRxnCenter(mIn, mTable);
        } else if (key == "STBOX") {
            bond.stereoCareBox = value != "0";
        }
    }
    // The ends lie within the declared count but perhaps beyond the atoms read so far, so
    // PlacedAtom makes room for them. They are not listed by this line, so the budget is told that
    // all the new slots are extra.
    PlacedAtom(bond.atom1, false).bondNumbers.push_back(index);
    PlacedAtom(bond.atom2, false).bondNumbers.push_back(index);
}

void V3000LineReader::SGroup()
{
    // Read as a word and not as a number, because a keyword may stand in place of the index.
    std::string first = Word();
    // Defaults for the block's S-groups are not kept.
    if (first == "DEFAULT")
        return;
    const int index = ToInt(first);
    const std::string type = Word();
    mBudget.Spend(1, mIn);
    // S-groups are appended in file order and not placed by index, so they are charged one by one
    // and the declared count does not limit them.
    mTable.sgroups.emplace_back(index, type);
    MDLConnTabSGroup& group = mTable.sgroups.back();
    group.externalIndex = Int();

    std::string key, value;
    while (Pair(key, value)) {
        if (key == "ATOMS") {
            const std::vector<int> list = IntList(value);
            // Appending lets a repeated key add to the list instead of replacing it; the bond and
            // parent atom lists work the same way.
            group.atoms.insert(group.atoms.end(), list.begin(), list.end());
        } else if (key == "XBONDS" || key == "CBONDS") {
            // Both kinds of bonds go into one list, and which key a bond came from is not
            // recorded.
            const std::vector<int> list = IntList(value);
            group.bonds.insert(group.bonds.end(), list.begin(), list.end());
        } else if (key == "PATOMS") {
            const std::vector<int> list = IntList(value);
            group.parentAtoms.insert(group.parentAtoms.end(), list.begin(), list.end());
        } else if (key == "SUBTYPE") {
            group.subtype = theSGroupSubtypeMap[value];
        } else if (key == "MULT" || key == "LABEL") {
            // Both keys fill the same member, so the later one on the line wins.
            group.subscript = value;
        } else if (key == "CONNECT") {
            if (value == "HH")
                group.connectivity = 0;
            else if (value == "HT")
                group.connectivity = 1;
            else if (value == "EU")
                group.connectivity = 2;
            else
                FailV3000(mIn, "Unrecognized sgroup connectivity");
        } else if (key == "PARENT") {
            group.parent = ToInt(value);
        } else if (key == "COMPNO") {
            group.componentNumber = ToInt(value);
        } else if (key == "XBCORR") {
            const std::vector<int> list = IntList(value);
            // The smallest of the entries present, four and the declared count: six entries
            // declared and given still copy four. A negative count is raised to 0 first, or the
            // cast would make it huge.
            const std::size_t count =
                std::min<std::size_t>({list.size(), 4, static_cast<std::size_t>(std::max(0, ToInt(value)))});
            for (std::size_t i = 0; i < count; ++i)
                group.crossBondCorrespondence[i] = list[i];
        } else if (key == "BRKXYZ") {
            const std::vector<std::string> entries = ListEntries(value);
            // The entries are x, y, z triples; these indexes pick x and y of the first two points.
            // Missing entries become 0, so each BRKXYZ adds exactly four numbers.
            for (std::size_t i : {0, 1, 3, 4})
                group.bracketCoords.push_back(i < entries.size() ? ToReal(entries[i]) : 0.0);
        } else if (key == "ESTATE") {
            group.expanded = value == "E";
        } else if (key == "CSTATE") {
            const std::vector<std::string> entries = ListEntries(value);
            MDLExternalConnection connection;
            // CSTATE=(4 5 0.5 1.2 0) gives bond 5 at 0.5, 1.2; the last entry is not used.
            connection.bond = entries.size() > 0 ? ToInt(entries[0]) : 0;
            connection.x = entries.size() > 1 ? ToReal(entries[1]) : 0.0;
            connection.y = entries.size() > 2 ? ToReal(entries[2]) : 0.0;
            group.externalConnections.push_back(connection);
        } else if (key == "FIELDNAME") {
            group.fieldName = value;
        } else if (key == "FIELDDISP") {
            // This value is laid out by column, so its blanks must survive the joining and
            // unquoting of the line. A flag whose column lies beyond the end of the text keeps its
            // former value.
            group.displayX = getfloat(value, 0, 10);
            group.displayY = getfloat(value, 10, 10);
            if (value.size() > 24)
                group.detached = value[24] == 'D';
            if (value.size() > 25)
                group.relative = value[25] == 'R';
            if (value.size() > 26)
                group.showUnits = value[26] == 'U';
            group.displayChars = getint(value, 30, 3);
            if (value.size() > 40)
                group.tagChar = value[40];
            if (value.size() > 43)
                group.displayPosition = value[43];
        } else if (key == "QUERYTYPE") {
            group.queryType = value;
        } else if (key == "QUERYOP") {
            group.queryOp = value;
        } else if (key == "FIELDDATA") {
            // Each occurrence adds one entry, which keeps repeated data lines apart and in order.
            group.fieldData.push_back(value);
        } else if (key == "CLASS") {
            group.sgroupClass = value;
        } else if (key == "SAP") {
            const std::vector<std::string> entries = ListEntries(value);
            MDLSuperatomAttachmentPoint point;
            point.atom = entries.size() > 0 ? ToInt(entries[0]) : 1;
            point.leavingAtom = entries.size() > 1 ? ToInt(entries[1]) : 1;
            point.id = entries.size() > 2 ? entries[2] : std::string();
            group.attachmentPoints.push_back(point);
        } else if (key == "BRKTYP") {
            if (value == "PAREN")
                group.bracketStyle = 1;
        }
    }
}

void V3000LineReader::Object3D()
{
    MDLConnTab3DFeature feature;
    Word();  // the index is not kept
    feature.type = Int();
    feature.color = Int();
    feature.name = Value();
    feature.value1 = Real();
    feature.value2 = Real();

    std::string key, value;
    while (Pair(key, value)) {
        if (key == "BASIS" || key == "ALLOW") {
            for (const std::string& entry : ListEntries(value)) {
                int number = 0;
                if (entry.size() > 4 && V3000StartsWith(entry, "O3D.")) {
                    // 3D objects are numbered after the atoms: with 10 atoms declared, "O3D.2"
                    // becomes 12. The sum is made in long long and clamped, so a huge reference
                    // cannot overflow int.
                    const long long reference = static_cast<long long>(mTable.atomCount) + ToInt(entry.substr(4));
                    number = static_cast<int>(std::clamp<long long>(reference, INT_MIN, INT_MAX));
                } else if (!ReadsAsInt(entry, number)) {
                    break;
                }
                feature.basis.push_back(number);
            }
        } else if (key == "UNCONNOK") {
            feature.unconnectedOk = ToInt(value) != 0;
        } else if (key == "COMMENT") {
            feature.text = value;
        }
    }
    // The feature is built locally and charged before it is stored, so an exception on the way
    // leaves the table without a half-read one.
    mBudget.Spend(1, mIn);
    mTable.features3D.push_back(std::move(feature));
}

void V3000LineReader::Collection()
{
    const std::string name = Word();
    // Asked before FindCollection, so that further lines naming a collection the table already has
    // cost no budget.
    if (!mTable.HasCollection(name))
        mBudget.Spend(1, mIn);
    MDLConnTabCollection& collection = mTable.FindCollection(name);
    std::string key, value;
    while (Pair(key, value)) {
        if (key == "ATOMS")
            MDLConnTabCollection::ReadOneSet(value, collection.atoms);
        else if (key == "BONDS")
            MDLConnTabCollection::ReadOneSet(value, collection.bonds);
        else if (key == "SGROUPS")
            MDLConnTabCollection::ReadOneSet(value, collection.sgroups);
        else if (key == "OBJ3DS")
            MDLConnTabCollection::ReadOneSet(value, collection.objects3D);
        else if (key == "MEMBERS")
            MDLConnTabCollection::ReadOneSet(value, collection.members);
        else if (key == "RGROUPS")
            MDLConnTabCollection::ReadOneSet(value, collection.rgroups);
    }
}

void V3000LineReader::LinkNode()
{
    // Traced for "LINKNODE 1 4 2 5 3 5 7": the maximum is 4 with 2 bonds, the inner atom is 5, and
    // the outer atoms are 3 and 7.
    Word();  // LINKNODE
    Int();  // the smallest repeat count is not kept
    const int maxRepeat = Int();
    const int bondCount = Int();
    if (bondCount <= 0)
        return;
    std::string word = Word();
    const int inAtom = word.empty() ? 1 : ToInt(word);
    MDLConnTabAtom& atom = PlacedAtom(inAtom, false);
    atom.linkMax = maxRepeat;
    atom.linkOuter1 = Int();
    if (bondCount > 1) {
        // The second pair names the inner atom again; it is read only to move the cursor on.
        Int();
        atom.linkOuter2 = Int();
    }
}

}  // namespace

// ------------------------------------------------------------------------ tokens

std::string ReadSpaceDelimString(const std::string& text, std::size_t& position)
{
    // Keeps a position beyond the end from making substr throw. At the end of the text the result
    // is an empty string.
    position = std::min(position, text.size());
    while (position < text.size() && IsV3000Space(text[position]))
        ++position;
    const std::size_t start = position;
    while (position < text.size() && !IsV3000Space(text[position]))
        ++position;
    return text.substr(start, position - start);
}

bool ReadV3000KeyValue(const std::string& text, std::size_t& position, std::string& key, std::string& value)
{
    while (position < text.size() && IsV3000Space(text[position]))
        ++position;
    if (position >= text.size())
        return false;
    // Starting one character on means that a key has at least one character, even when the text
    // begins with an equals sign.
    const std::size_t equals = text.find('=', position + 1);
    // No equals sign, or nothing behind it, ends the pairs of the line; position then stays at the
    // start of the unread text.
    if (equals == std::string::npos || equals + 1 >= text.size())
        return false;
    key = text.substr(position, equals - position);
    for (char& c : key)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

    const std::size_t start = equals + 1;
    std::size_t end = start;
    // A value takes one of three forms: quoted, a list in parentheses, or a word up to the next
    // blank. Quotes and parentheses are stripped when closed; an unclosed value keeps its opening
    // character and runs to the end of the text.
    if (text[start] == '"') {
        std::size_t i = start + 1;
        while (i < text.size()) {
            if (text[i] == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    i += 2;
                    continue;
                }
                break;
            }
            ++i;
        }
        if (i < text.size()) {
            value = text.substr(start + 1, i - start - 1);
            end = i + 1;
        } else {
            value = text.substr(start);
            end = text.size();
        }
    } else if (text[start] == '(') {
        const std::size_t close = text.find(')', start);
        if (close != std::string::npos) {
            value = text.substr(start + 1, close - start - 1);
            end = close + 1;
        } else {
            value = text.substr(start);
            end = text.size();
        }
    } else {
        while (end < text.size() && !IsV3000Space(text[end]))
            ++end;
        value = text.substr(start, end - start);
    }
    // The search goes on behind the quote that was kept, so four quotes in a row become two and
    // not one.
    for (std::size_t doubled = value.find("\"\""); doubled != std::string::npos;
         doubled = value.find("\"\"", doubled + 1))
        value.erase(doubled, 1);
    position = end;
    // An empty value counts as no pair, so a caller's loop stops there too.
    return !value.empty();
}

// ----------------------------------------------------------------------- the table

void MDLConnTab::ParseConnTabV3000(istreamTracker& in, MDLRecordBudget* budget)
{
    if (in.eof())
        return;
    // The caller must already have read the opening line into the tracker; this method reads on
    // from the line after it.
    if (!V3000StartsWith(in.line, "M  V30 BEGIN CTAB"))
        FailV3000(in, kNotAV3000Molfile);
    MDLRecordBudget own;
    // A caller that reads several tables can pass one budget, so that they share a single limit.
    MDLRecordBudget& records = budget ? *budget : own;
    records.Spend(1, in);  // the table itself

    // A last line without its line end is still acted on.
    auto nextLine = [&]() -> bool {
        if (in.eof())
            return false;
        in.getline();
        return !(in.eof() && in.line.empty());
    };

    if (!nextLine())
        return;
    if (V3000StartsWith(in.line, "M  END"))
        return;
    if (!V3000StartsWith(in.line, "M  V30 COUNTS"))
        FailV3000(in, kNotAV3000Molfile);
    {
        // Offset 14 is just behind "M  V30 COUNTS" and its blank. The count lambda moves this
        // position, so the order of the calls is the order of the fields.
        std::size_t position = 14;
        const std::string counts = in.line;
        auto count = [&]() { return ToInt(ReadSpaceDelimString(counts, position)); };
        const int atomsDeclared = count();
        const int bondsDeclared = count();
        const int sgroupsDeclared = count();
        count();  // 3D features
        const int chiralFlag = count();
        if (atomsDeclared < 0 || bondsDeclared < 0 || sgroupsDeclared < 0)
            FailV3000(in, kNotAV3000Molfile);
        // The counts only bound the numbers of the records: the lists grow as records are read.
        atomCount = atomsDeclared;
        bondCount = bondsDeclared;
        stextCount = sgroupsDeclared;
        chiral = chiralFlag == 1;
    }

    std::string block;
    std::string logical;
    while (nextLine()) {
        const std::string& line = in.line;
        if (line.empty())
            break;
        if (V3000StartsWith(line, "M  END")) {
            sawEnd = true;
            break;
        }
        if (!V3000StartsWith(line, "M  V30 "))
            FailV3000(in, kNotAV3000Molfile);
        // A continued line is text of the line before it, even where it reads "END CTAB" (a long
        // quoted value may be cut there).
        if (logical.empty()) {
            if (V3000StartsWith(line, "M  V30 END CTAB"))
                break;
            // The prefix test above guarantees seven characters, so comparing from offset 7 cannot
            // throw.
            if (line.compare(7, 6, "BEGIN ") == 0) {
                // Four letters identify a block: "SGROUP" is kept as "SGRO" and "COLLECTION" as
                // "COLL", the forms compared below.
                block = line.size() > 13 ? line.substr(13, 4) : std::string();
                continue;
            }
            if (line.compare(7, 4, "END ") == 0) {
                // An empty block name marks text outside the blocks, the place where LINKNODE
                // lines are accepted.
                block.clear();
                continue;
            }
        }
        logical += line.substr(7);
        if (logical.empty())
            FailV3000(in, kNotAV3000Molfile);
        // A trailing hyphen is removed and the next line joins on untrimmed: "1 C 0 0 -" followed
        // by "0 0" reads as "1 C 0 0 0 0".
        if (logical.back() == '-') {
            logical.pop_back();
            continue;
        }
        V3000LineReader reader(*this, in, logical, records);
        if (block == "ATOM")
            reader.Atom();
        else if (block == "BOND")
            reader.Bond();
        else if (block == "SGRO")
            reader.SGroup();
        else if (block == "OBJ3")
            reader.Object3D();
        else if (block == "COLL")
            reader.Collection();
        else if (block.empty() && logical.size() > 9 && V3000StartsWith(logical, "LINKNODE "))
            reader.LinkNode();
        logical.clear();
    }
    // Reached by each way out of the loop: END CTAB, "M  END", an empty line or the end of the
    // data. An exception skips it.
    FinishTable();
}
