// The MDL connection-table model: type tables, the table's accessors and checks, the bond value
// checks, S-group order and the label helpers shared by the MDL readers and writers.
#include "ffMDL.h"
#include "ffRecordListReuse.h"

#include <algorithm>
#include <cctype>

#include "ZVXBond.h"
#include "ZVXNode.h"
#include "ZVXText.h"
#include "qkSetVector.h"
#include "qkSmallVectorPool.h"

// ------------------------------------------------------------------------ type tables

const TypeMapInitializer sgroupTypeMapInitializer[] = {
    {"SUP", kSGroupSuperatom}, {"MUL", kSGroupMultiple},   {"SRU", kSGroupRepeatUnit}, {"MON", kSGroupMonomer},
    {"MER", kSGroupMer},       {"COP", kSGroupCopolymer},  {"CRO", kSGroupCrosslink},  {"MOD", kSGroupModification},
    {"GRA", kSGroupGraft},     {"COM", kSGroupComponent},  {"MIX", kSGroupMixture},    {"FOR", kSGroupFormulation},
    {"DAT", kSGroupData},      {"ANY", kSGroupAnyPolymer}, {"GEN", kSGroupGeneric},    {nullptr, 0}};

// "COP" is a key in both tables: here it gives the value for a copolymer without a subtype, in the
// type table the group type itself. The null entry ends the table.
const TypeMapInitializer sgroupSubtypeMapInitializer[] = {{"COP", kPolymerNoSubtype},
                                                          {"ALT", kPolymerAlternating},
                                                          {"RAN", kPolymerRandom},
                                                          {"BLO", kPolymerBlock},
                                                          {nullptr, 0}};

const TypeMap<MDLSGroupType, 3> theSGroupTypeMap(sgroupTypeMapInitializer);
const TypeMap<MDLPolymerSubtype, 3> theSGroupSubtypeMap(sgroupSubtypeMapInitializer);

// ---------------------------------------------------------------------------- records

MDLConnTabSGroup::MDLConnTabSGroup(int groupNumber, const std::string& typeText)
    : number(groupNumber)
    , type(theSGroupTypeMap[typeText])
{
}

bool MDLConnTabSGroup::ContainsAtom(int atom) const
{
    return std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

std::string MDLConnTabSGroup::GetTypeAsText() const
{
    // A type outside 0 to 13, or one the map has no text for, is written as "GEN", so the caller
    // gets a usable code for any value.
    const char* text = type >= 0 && type <= 13 ? theSGroupTypeMap.TextOf(type) : nullptr;
    return text ? text : "GEN";
}

void MDLConnTabRGroup::SetVersion(MDLConnTabVersion version)
{
    for (MDLConnTab& member : members)
        member.SetVersion(version);
}

// Stores the vector from the bond's inner atom to its outer one. atom1 counts as inner if it is in
// atoms; otherwise atom2 is taken as inner without a test. With atom1 inside at (1, 2, 0) and
// atom2 at (3, 2, 0), the result is (2, 0, 0).
void MDLExternalConnection::SetBond(int bondNumber, const MDLConnTab& table, const std::vector<int>& atoms)
{
    bond = bondNumber;
    const MDLConnTabBond& record = table.Bond(bondNumber);
    const bool firstInside = std::find(atoms.begin(), atoms.end(), record.atom1) != atoms.end();
    const MDLConnTabAtom& inner = table.Atom(firstInside ? record.atom1 : record.atom2);
    const MDLConnTabAtom& outer = table.Atom(firstInside ? record.atom2 : record.atom1);
    x = outer.x - inner.x;
    y = outer.y - inner.y;
    z = outer.z - inner.z;
}

// ------------------------------------------------------------------ bond value checks

namespace {

void Warn(const MDLConnTab& table, const istreamTracker& in, const char* before, int value, const char* after)
{
    table.ShowWarning(before + std::to_string(value) + after, in.lineNumber, in.line);
}

}  // namespace

// Has to run before CheckBondStereo, which picks its allowed values by type. A bond read with type
// 9 and stereo 3 becomes a single bond here, and the stereo check then removes the 3; in the other
// order the 3 would stay on a single bond.
void MDLConnTabBond::CheckBondType(istreamTracker& in, MDLConnTab& table)
{
    if (type >= 1 && type <= 8)
        return;
    Warn(table, in, "Unrecognized bond type (", type, ") -- converted to a single bond");
    type = 1;
}

void MDLConnTabBond::CheckBondStereo(istreamTracker& in, MDLConnTab& table)
{
    // Only single and double bonds have their stereo value checked; for the other types it stays
    // true, so whatever was read is kept.
    bool accepted = true;
    if (type == 1)
        accepted = stereo == 0 || stereo == 1 || stereo == 4 || stereo == 6;
    else if (type == 2)
        accepted = stereo == 0 || stereo == 3;
    if (accepted)
        return;
    Warn(table, in, "Unrecognized bond stereo type (", stereo, ") -- removed");
    stereo = 0;
}

void MDLConnTabBond::CheckBondTopology(istreamTracker& in, MDLConnTab& table)
{
    if (topology >= 0 && topology <= 2)
        return;
    Warn(table, in, "Unrecognized bond topology (", topology, ") -- converted to either");
    topology = 0;
}

void MDLConnTabBond::CheckBondRxnCenter(istreamTracker& in, MDLConnTab& table)
{
    // -1 is a valid status here, unlike in the topology check, where the range starts at 0.
    if (reactingCenter >= -1 && reactingCenter <= 15)
        return;
    Warn(table, in, "Unrecognized bond reacting center status (", reactingCenter, ") -- converted to unmarked");
    reactingCenter = 0;
}

// ----------------------------------------------------------------------- the table

MDLConnTab::MDLConnTab(bool labelCumulenes)
    : bondLength(ffPreferredZVXBondLength)
    , cumuleneLabelling(labelCumulenes)
{
}

// Delegates to the main constructor first, so the assignment works on a fully built table.
MDLConnTab::MDLConnTab(const MDLConnTab& other)
    : MDLConnTab(other.cumuleneLabelling)
{
    *this = other;
}

MDLConnTab& MDLConnTab::operator=(const MDLConnTab& other)
{
    if (this == &other)
        return *this;
    bondLength = other.bondLength;
    atomListCount = other.atomListCount;
    chiral = other.chiral;
    stextCount = other.stextCount;
    componentCount = other.componentCount;
    reactantCount = other.reactantCount;
    productCount = other.productCount;
    intermediateCount = other.intermediateCount;
    version = other.version;
    sawEnd = other.sawEnd;
    bondCleanups = other.bondCleanups;
    atomCount = other.atomCount;
    bondCount = other.bondCount;
    atoms = other.atoms;
    bonds = other.bonds;
    groupAbbrevs = other.groupAbbrevs;
    stexts = other.stexts;
    rgroupLogic = other.rgroupLogic;
    sgroups = other.sgroups;
    features3D = other.features3D;
    collections = other.collections;
    objectAtoms = other.objectAtoms;
    offsetToOrigin = other.offsetToOrigin;
    cumuleneLabelling = other.cumuleneLabelling;
    // Runs after atoms has been assigned, so both lists have the same length and the index is
    // valid in each. A new member of the table must also be added to the assignments above, since
    // the copy constructor relies on them too.
    for (std::size_t i = 0; i < atoms.size(); ++i)
        atoms[i].bondNumbers = other.atoms[i].bondNumbers;
    return *this;
}

MDLConnTab::~MDLConnTab()
{
    // The bond number lists go to their pool while the atoms are still in the table; the record
    // lists themselves are handed over only afterwards.
    for (MDLConnTabAtom& atom : atoms)
        qkSmallVectorPool<int>::Keep(atom.bondNumbers);
    ffKeepRecordList(atoms);
    ffKeepRecordList(bonds);
}

void MDLConnTab::DoRgToZvx(MoleculeGenerator&) const { }

void MDLConnTab::ShowWarning(const std::string&, int, const std::string&) const { }

namespace {

// The shared default records are handed out in their Init state; the writable ones are reset
// on every request, so that a careless caller cannot leave a changed record for the next.
const MDLConnTabAtom& DefaultAtom()
{
    static const MDLConnTabAtom atom;
    return atom;
}

const MDLConnTabBond& DefaultBond()
{
    static const MDLConnTabBond bond;
    return bond;
}

}  // namespace

// Numbers start at 1, so atom 1 is atoms[0]. The count and the list's real size are both tested
// because they are separate values: with atomCount 5 and three records, number 4 gives the default
// record instead of reading past the end. The test for less than 1 comes before the cast, which
// would turn a negative number into a huge one.
const MDLConnTabAtom& MDLConnTab::Atom(int number) const
{
    if (number < 1 || number > atomCount || static_cast<std::size_t>(number) > atoms.size())
        return DefaultAtom();
    return atoms[static_cast<std::size_t>(number - 1)];
}

MDLConnTabAtom& MDLConnTab::Atom(int number)
{
    if (number < 1 || number > atomCount || static_cast<std::size_t>(number) > atoms.size()) {
        // Out-of-range requests share this one object. What is written to it never reaches the
        // table, and the next such request resets it, so a reference to it must not be kept. The
        // bond numbers are cleared apart from Init.
        static MDLConnTabAtom atom;
        atom.Init();
        atom.bondNumbers.clear();
        return atom;
    }
    return atoms[static_cast<std::size_t>(number - 1)];
}

const MDLConnTabBond& MDLConnTab::Bond(int number) const
{
    if (number < 1 || number > bondCount || static_cast<std::size_t>(number) > bonds.size())
        return DefaultBond();
    return bonds[static_cast<std::size_t>(number - 1)];
}

MDLConnTabBond& MDLConnTab::Bond(int number)
{
    if (number < 1 || number > bondCount || static_cast<std::size_t>(number) > bonds.size()) {
        static MDLConnTabBond bond;
        bond.Init();
        return bond;
    }
    return bonds[static_cast<std::size_t>(number - 1)];
}

// Uses the same range test as Atom but throws with the input line. Once it has passed,
// Atom(number) returns a record of this table and not the default one, as long as the table isn't
// shortened.
void MDLConnTab::CheckAtomNum(int number, const istreamTracker& in) const
{
    if (number < 1 || number > atomCount || static_cast<std::size_t>(number) > atoms.size())
        throw ffTextError("Atom number is out of range.", in.lineNumber, in.line);
}

void MDLConnTab::CheckBondNum(int number, const istreamTracker& in) const
{
    if (number < 1 || number > bondCount || static_cast<std::size_t>(number) > bonds.size())
        throw ffTextError("Bond number is out of range.", in.lineNumber, in.line);
}

// Always throws; the test only picks the message. With a limit of 1000 and 990 used, a count of 20
// exceeds the 10 left and gets the first text, while a count of 5 gets the second. Raising a
// negative remainder to 0 keeps the cast from making it a huge allowance.
void MDLRecordBudget::Refuse(std::size_t count, const istreamTracker& in, std::size_t) const
{
    if (count > static_cast<std::size_t>(std::max(0L, mLimit - mUsed)))
        throw ffTextError("The file asks for more than " + std::to_string(mLimit) + " atoms, bonds and other records.",
                          in.lineNumber, in.line);
    throw ffTextError("The file numbers more than " + std::to_string(kMDLMaxSkippedRecords) +
                          " atoms or bonds that it does not list.",
                      in.lineNumber, in.line);
}

// Adds an empty collection when the name is new, so a mere question about a name should go to
// HasCollection, which leaves the table unchanged.
MDLConnTabCollection& MDLConnTab::FindCollection(const std::string& collectionName)
{
    for (MDLConnTabCollection& collection : collections)
        if (collection.name == collectionName)
            return collection;
    collections.emplace_back();
    collections.back().name = collectionName;
    return collections.back();
}

bool MDLConnTab::HasCollection(const std::string& collectionName) const
{
    return std::any_of(collections.begin(), collections.end(),
                       [&](const MDLConnTabCollection& c) { return c.name == collectionName; });
}

MDLConnTabSGroup& MDLConnTab::FindSGroup(int number, istreamTracker& in)
{
    // If several groups match the number, the first in the list is returned.
    const auto found = std::find_if(sgroups.begin(), sgroups.end(), GroupNumberIs{number});
    if (found == sgroups.end())
        throw ffTextError("Can't find specified SGroup", in.lineNumber, in.line);
    return *found;
}

// ------------------------------------------------------------------------ lists

bool ReadCommaDelimitedList(const std::string& text, std::vector<int>& list)
{
    // Bad text is reported by std::runtime_error, never by a false return, and list is left
    // untouched in that case. The SD reader's ReadMol catches this type around the parsing of a
    // molecule.
    qkSetVector set;
    if (!qkSetVector::TextToSet(text, set, false))
        throw std::runtime_error("Bad format");
    qkSetVectorToVector(set, list);
    return true;
}

// ------------------------------------------------------------------ S-group order

void SortSGroupsByContainmentHierarchy(const std::vector<MDLConnTabSGroup>& in, std::vector<MDLConnTabSGroup>& out)
{
    // Container number -> number of the group that must be placed before it.
    std::map<int, int> before;
    // The map keeps one number for each container, so of several children of the same parent the
    // one listed last is recorded.
    for (const MDLConnTabSGroup& group : in)
        if (group.parent != 0)
            before[group.parent] = group.number;

    // Gives -1 for a number that no group has. The comparison below then lets any real overlapping
    // group replace such an entry, which is why the sizes are compared as signed values.
    auto atomsOf = [&](int number) -> long {
        const auto found = std::find_if(in.begin(), in.end(), GroupNumberIs{number});
        return found == in.end() ? -1 : static_cast<long>(found->atoms.size());
    };

    // Looks at each pair once and treats one shared atom as containment if the sizes differ. Group
    // 1 with atoms 1 to 6 and group 2 with atoms 2 and 3 share atom 2, so group 2 is to be placed
    // before group 1. Groups of equal size get no order, and pairs linked by parent were recorded
    // above.
    for (std::size_t i = 0; i < in.size(); ++i) {
        const MDLConnTabSGroup& q = in[i];
        for (std::size_t j = i + 1; j < in.size(); ++j) {
            const MDLConnTabSGroup& r = in[j];
            if (r.parent == q.number || q.parent == r.number)
                continue;
            for (int atom : r.atoms) {
                if (!q.ContainsAtom(atom) || q.atoms.size() == r.atoms.size())
                    continue;
                const MDLConnTabSGroup& smaller = q.atoms.size() < r.atoms.size() ? q : r;
                const MDLConnTabSGroup& larger = q.atoms.size() < r.atoms.size() ? r : q;
                const auto entry = before.find(larger.number);
                // Among several smaller groups that overlap the same larger one, the biggest is
                // kept: an entry for a group of 2 atoms gives way to one of 3 atoms, but not the
                // reverse.
                if (entry == before.end() || atomsOf(entry->second) < static_cast<long>(smaller.atoms.size()))
                    before[larger.number] = smaller.number;
                break;
            }
        }
    }

    out.clear();
    if (before.empty()) {
        out = in;
        return;
    }
    // Each round places, in input order, the groups that wait for nothing, then drops the entries
    // whose awaited group is now placed. If group 2 has parent 1, the map holds 1 -> 2: the first
    // round places 2 and frees 1, the second places 1, and the output is 2, 1.
    std::set<int> placed;
    while (placed.size() < in.size()) {
        bool any = false;
        for (const MDLConnTabSGroup& group : in) {
            if (placed.count(group.number) != 0 || before.count(group.number) != 0)
                continue;
            out.push_back(group);
            placed.insert(group.number);
            any = true;
        }
        for (auto entry = before.begin(); entry != before.end();)
            entry = placed.count(entry->second) != 0 ? before.erase(entry) : std::next(entry);
        if (!any) {
            // With no entries left, a round without progress means that group numbers repeat:
            // placed holds each number once and can never reach in.size(). The input order is
            // returned whole, so that no group is lost and the loop ends.
            if (before.empty()) {
                out = in;
                return;
            }
            // The remaining entries wait in a circle or for a number that no group has. Giving up
            // the entry with the lowest container number lets the next round go on.
            before.erase(before.begin());
        }
    }
}

// ------------------------------------------------------------------------ labels

namespace {

// The largest value startChar can hold, kept as a mark for "no start". Runs are not created at it,
// and runs that carry it are skipped when a label is written.
constexpr std::uint16_t kNoRunStart = 0xFFFF;

}  // namespace

// Turns an alias with \S, \s and \n codes and a caret into a styled label owned by the node.
// `CO\s2\nH` becomes "CO2H" with runs at 0 (face), 2 (subscript) and 3 (face). Returns the caret's
// character index if the caller still has to place it, or -1 if there was no caret or it was
// expressed as a justification.
int CreateLabelFromAlias(ZVXNode* node, const std::string& alias, long textId, int font, int face, int size, int color)
{
    auto* label = node->AddChild(std::make_unique<ZVXText>(static_cast<std::int32_t>(textId)));

    std::string text = alias;
    std::size_t caret = text.find('^');
    // Only the first caret is a mark; later ones stay as text. An alias that is just "^" keeps it
    // as its label.
    if (caret != std::string::npos && text.size() > 1)
        text.erase(caret, 1);

    // Both script bits are cleared before one is set, so a run never carries superscript and
    // subscript together, whatever face was passed in.
    const int plainFace = face & ~0x60;
    const int superFace = plainFace | 0x40;
    const int subFace = plainFace | 0x20;
    std::vector<ZVXStyle> runs;
    auto addRun = [&](std::size_t start, int runFace) {
        if (start >= kNoRunStart)
            return;  // beyond what a style run can point at
        ZVXStyle run;
        run.startChar = static_cast<std::uint16_t>(start);
        run.font = static_cast<std::uint16_t>(font);
        run.face = static_cast<std::uint16_t>(runFace);
        run.size = static_cast<std::uint16_t>(size);
        run.color = static_cast<std::uint16_t>(color);
        runs.push_back(run);
    };
    bool inSuper = false;
    bool inSub = false;
    for (;;) {
        std::size_t at = std::string::npos;
        char code = 0;
        for (char letter : {'s', 'S', 'n'}) {
            // npos is the largest value, so a code that isn't found never wins, and the code
            // nearest the start is handled first.
            const std::size_t found = text.find(std::string{'\\', letter});
            if (found < at) {
                at = found;
                code = letter;
            }
        }
        if (at == std::string::npos)
            break;
        // Text in front of the first code needs a run of its own; when the code stands at 0, its
        // own run covers the start.
        if (runs.empty() && at != 0)
            addRun(0, face);
        if (code == 's') {
            addRun(at, inSub ? face : subFace);
            inSub = !inSub;
        } else if (code == 'S') {
            addRun(at, inSuper ? face : superFace);
            inSuper = !inSuper;
        } else {
            addRun(at, face);
            inSuper = inSub = false;
        }
        // Removing the code moves what follows by two characters, and the caret must move with it:
        // with a code at 2, a caret at 5 goes to 3. A caret that stood between the backslash and
        // its letter falls back to the code's position.
        text.erase(at, 2);
        if (caret != std::string::npos && caret > at)
            caret = caret >= at + 2 ? caret - 2 : at;
    }
    // A code at the very end leaves a run with no characters: `A\sB\n` gives runs at 0, 1 and 2
    // for the two characters "AB", and the last one is dropped.
    while (!runs.empty() && runs.back().startChar != kNoRunStart && runs.back().startChar >= text.size())
        runs.pop_back();

    label->text = ZVXString(text);
    label->text.Styles() = runs;
    if (color >= 0)
        label->foregroundColor.Set(static_cast<std::uint16_t>(color));

    if (caret == std::string::npos)
        return -1;
    const std::size_t length = text.size();
    // The order of the tests matters for short labels: with two characters, a caret at 1 is both
    // the last place and the middle, and counts as right. With five characters, 4 and 5 mean
    // right, 2 centre and 0 left, while 1 and 3 are returned to the caller.
    if (length > 1) {
        if (caret >= length - 1) {
            label->justification = kZVXTextJustification_Right;
            node->LabelDisplay = kZVXLabelDisplay_Right;
            return -1;
        }
        if (caret == length / 2) {
            label->justification = kZVXTextJustification_Center;
            node->LabelDisplay = kZVXLabelDisplay_Center;
            return -1;
        }
        if (caret == 0) {
            label->justification = kZVXTextJustification_Left;
            node->LabelDisplay = kZVXLabelDisplay_Left;
            return -1;
        }
    }
    return static_cast<int>(caret);
}

// The reverse of CreateLabelFromAlias: builds the text with caret and codes from the node's label.
// plainText receives the text before any of these are inserted, and is left unchanged when node is
// null.
std::string GetNodesTextWithSuperSubFormatting(const ZVXNode* node, std::string* plainText, bool caretAtStartWhenAuto)
{
    if (node == nullptr)
        return std::string();
    const ZVXText* label = nullptr;
    std::string text = GetNodesText(node, &label);
    if (plainText != nullptr)
        *plainText = text;

    long caret = -1;
    const long length = static_cast<long>(text.size());
    if (length > 1) {
        const ZVXBond* first = node->connectedBonds.empty() ? nullptr : node->connectedBonds.front();
        // Only the first connected bond is asked, at whichever of its ends lies on this node. An
        // attachment of -1 means none is set, and the label's justification decides instead.
        const int attach = first == nullptr ? -1 : (first->beginNode == node ? first->BeginAttach : first->EndAttach);
        if (attach != -1) {
            caret = attach;
        } else if (label != nullptr) {
            if (label->justification == kZVXTextJustification_Center)
                caret = length / 2;
            else if (label->justification == kZVXTextJustification_Right) {
                if (node->LabelDisplay != kZVXLabelDisplay_Auto)
                    caret = length - 1;
                else if (caretAtStartWhenAuto)
                    caret = 0;
            }
        }
    }
    // An attachment index at or beyond the text's end places no caret, which also keeps the insert
    // in range.
    const bool caretPlaced = caret >= 0 && caret < length;
    if (caretPlaced)
        text.insert(static_cast<std::size_t>(caret), 1, '^');

    if (label != nullptr) {
        enum Kind { kNormal, kSuper, kSub } previous = kNormal;
        long inserted = 0;
        for (const ZVXStyle& run : label->text.Styles()) {
            const long start = run.startChar;
            // Starts count characters of the text without codes, so the inserted ones are taken
            // off the size. This also keeps the insert position below within the string.
            if (run.startChar == kNoRunStart || start >= static_cast<long>(text.size()) - inserted)
                continue;
            const int bits = run.face & 0x60;
            const Kind kind = bits == 0x40 ? kSuper : bits == 0x20 ? kSub : kNormal;
            if (kind == previous)
                continue;
            previous = kind;
            const char* code = kind == kSuper ? "\\S" : kind == kSub ? "\\s" : "\\n";
            // Shifts the start past the codes already inserted and past a caret that lies before
            // it. For "CO2H" with the caret at 2, subscript from 2 and normal from 3, the codes go
            // in at 2 and 6 and give `CO\s^2\nH`. A code that starts at the caret goes in front of
            // it.
            const long at = start + inserted + (caretPlaced && start > caret ? 1 : 0);
            text.insert(static_cast<std::size_t>(at), code);
            inserted += 2;
        }
    }
    return text;
}

// Accepts the listed labels by exact match, including case, and any label that starts with R and a
// digit: "R12" passes, "Ra" does not. A node that has a child under kFragmentTag is refused even
// with a listed label; without a node the label alone decides.
bool IsAcceptableGeneric(const std::string& label, const ZVXNode* node)
{
    static const char* const kGenerics[] = {"L", "A", "*", "R", "Pol", "LP", "Lp", "lp", "X", "Q"};
    const bool listed = std::any_of(std::begin(kGenerics), std::end(kGenerics),
                                    [&](const char* generic) { return label == generic; }) ||
        (label.size() >= 2 && label[0] == 'R' && std::isdigit(static_cast<unsigned char>(label[1])));
    if (!listed)
        return false;
    constexpr std::uint16_t kFragmentTag = 0x8003;
    return node == nullptr || node->Children().find(kFragmentTag) == node->Children().end();
}

std::string GetMDLCreationString(bool is3D, const char* program)
{
    qkDateTimeRec now;
    ffGetTime(&now);
    return GetMDLCreationString(is3D, program, now);
}

// Takes the time as an argument, so the same input always gives the same line. The program text is
// neither padded nor cut: one that isn't 8 characters long, like the default, moves the date and
// all that follows to other columns.
std::string GetMDLCreationString(bool is3D, const char* program, const qkDateTimeRec& when)
{
    std::string line = "  ";
    line += program != nullptr ? program : "Zelvane ";
    for (int value :
         {int(when.month), int(when.day), (int(when.year) % 100 + 100) % 100, int(when.hour), int(when.minute)}) {
        // Yields exactly two digits for any value, negative ones included: 7 gives "07", 105 gives
        // "05" and -1 gives "99". The line's length therefore depends only on the program text.
        const int twoDigits = ((value % 100) + 100) % 100;
        line += static_cast<char>('0' + twoDigits / 10);
        line += static_cast<char>('0' + twoDigits % 10);
    }
    line += is3D ? "3D" : "2D";
    return line;
}
