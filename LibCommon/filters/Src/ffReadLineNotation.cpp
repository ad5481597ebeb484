#include "ffReadLineNotation.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <istream>
#include <memory>

#include "ZVXBond.h"
#include "ZVXDocument.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ZVXReactionStep.h"
#include "ZVXText.h"
#include "ffUtils.h"
#include "qkPeriodicTable.h"
#include "qkStringUtils.h"

namespace {

// Values a node can store: Charge is the charge times 2^24 in 32 bits,
// NumHydrogens 0xFFFF means "not stated", Isotope is 16 bits.
constexpr int kMaxBracketCharge = 15;
constexpr int kMaxBracketHCount = 15;
constexpr int kMaxIsotope = 65535;

// The lists are reserved for one entry per character, but no more than this:
// a huge line must not cost a huge reservation before a single atom is read.
constexpr size_t kMaxReserve = 1 << 16;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLetter(char c) { return IsLower(c) || IsUpperLetter(c); }
bool IsSingleType(int type)
{
    return type == LineNotationBond::kSingle || type == LineNotationBond::kUp || type == LineNotationBond::kDown;
}
bool IsMark(int type) { return type == LineNotationBond::kUp || type == LineNotationBond::kDown; }

// Any atom, B, C, N, O, F, P, S, Cl, Br, I.
bool InOrganicSubset(int element)
{
    switch (element) {
    case 0:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 15:
    case 16:
    case 17:
    case 35:
    case 53:
        return true;
    default:
        return false;
    }
}

[[noreturn]] void FailLineNotation(const char* message) { throw ffSMILESError(message); }

// "non-matching branch", naming the ring bond left open and where its atom stands (counted from 1).
[[noreturn]] void FailOpenRing(const IndexedSeedAtom& ring, const LineNotationMol& mol, const char* where)
{
    std::string message = "non-matching branch (ring bond " + std::to_string(ring.ringNumber);
    const int position = ring.atom >= 0 && static_cast<size_t>(ring.atom) < mol.atoms.size()
        ? mol.atoms[static_cast<size_t>(ring.atom)].textPosition
        : -1;
    if (position >= 0)
        message += " of the atom at character " + std::to_string(position + 1);
    throw ffSMILESError(message + " is " + where + ")");
}

int OtherAtom(const LineNotationBond& bond, int atom) { return bond.atom1 == atom ? bond.atom2 : bond.atom1; }

// Room for four at the first bond: most atoms have no more, and the list then grows once.
void AddAtomBond(LineNotationAtom& atom, int bond)
{
    if (atom.bonds.capacity() == 0)
        atom.bonds.reserve(4);
    atom.bonds.push_back(bond);
}

}  // namespace

// ---------------------------------------------------------------------------
// LineNotationMol: construction from text and shared records

LineNotationMol::LineNotationMol(std::istream& stream, LineNotationType type, char eol)
{
    istreamTracker tracker(stream, eol);
    std::string line = tracker.getline();
    Init(line, type);
}

LineNotationMol::LineNotationMol(const std::string& text, LineNotationType type) { Init(text, type); }

LineNotationMol::LineNotationMol(const std::string& text, LineNotationType type, long budget)
    : recordBudget(budget)
{
    Init(text, type);
}

void LineNotationMol::Init(const std::string& text, LineNotationType type)
{
    if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) {
        std::string trimmed = text;
        qk::str_trimLeft(trimmed, nullptr);
        qk::str_trimRight(trimmed, nullptr);
        Init(trimmed, type);
        return;
    }
    reactantEnd = reactantBondEnd = productStart = productBondStart = -1;
    if (type == SMILES)
        ParseSMILES(text);

    for (size_t i = 0; i < atoms.size(); ++i) {
        LineNotationAtom& atom = atoms[i];
        if (atom.element != 6 || atom.charge != 0 || atom.isotope != 0)
            continue;
        // The label names the carbon's hydrogens, so a bracket carbon with
        // another count keeps its own.
        if (atom.bonds.empty() && (atom.hCount < 0 || atom.hCount == 4)) {
            atom.label = "CH4";
            continue;
        }
        if (IsCumulated(static_cast<int>(i)) && atom.hCount <= 0)
            atom.label = "C";
    }
}

void LineNotationMol::Reparse(const std::string& text, LineNotationType type)
{
    atoms.clear();
    bonds.clear();
    componentAtomStarts.clear();
    componentBondStarts.clear();
    recordBudget = kLineNotationDefaultRecordBudget;
    Init(text, type);
}

void LineNotationMol::ParseSMILES(const std::string& text)
{
    SMILESParser parser(this);
    // Every atom has a letter, "*" or "[", and every bond beyond a tree's is a ring closure's
    // digit: a reservation of one atom per character took far more than the atoms.
    size_t letters = 0, digits = 0;
    for (const char c : text) {
        letters += IsLetter(c) || c == '*' || c == '[';
        digits += IsDigit(c);
    }
    atoms.reserve(atoms.size() + std::min(letters, kMaxReserve));
    bonds.reserve(bonds.size() + std::min(letters + digits, kMaxReserve));
    parser.Parse(text.data(), text.size());
}

const LineNotationAtom& LineNotationMol::Atom(int i) const
{
    static const LineNotationAtom kDefault;
    if (i < 0 || static_cast<size_t>(i) >= atoms.size())
        return kDefault;
    return atoms[static_cast<size_t>(i)];
}

const LineNotationBond& LineNotationMol::Bond(int i) const
{
    static const LineNotationBond kDefault;
    if (i < 0 || static_cast<size_t>(i) >= bonds.size())
        return kDefault;
    return bonds[static_cast<size_t>(i)];
}

bool LineNotationMol::IsCumulated(int atom) const
{
    const LineNotationAtom& a = Atom(atom);
    return a.bonds.size() == 2 && Bond(a.bonds[0]).type == LineNotationBond::kDouble &&
        Bond(a.bonds[1]).type == LineNotationBond::kDouble;
}

int LineNotationMol::CumulatedChainEnd(int atom, int& bond) const
{
    int at = OtherAtom(Bond(bond), atom);
    for (size_t steps = 0; steps < atoms.size() && at != atom && IsCumulated(at); ++steps) {
        const LineNotationAtom& a = Atom(at);
        const int from = at;
        bond = a.bonds[0] == bond ? a.bonds[1] : a.bonds[0];
        at = OtherAtom(Bond(bond), from);
    }
    return at;
}

// ---------------------------------------------------------------------------
// SMILESParser

SMILESParser::SMILESParser(LineNotationMol* m)
    : mol(m)
{
    // Room for a few nested branches at once: the list then never grows for most texts.
    levels.reserve(8);
    levels.emplace_back();
}

void SMILESParser::Parse(const char* text) { Parse(text, text ? std::strlen(text) : 0); }

void SMILESParser::Parse(const char* text, size_t length)
{
    static const char kEmpty[] = "";
    if (!text)
        text = kEmpty;
    cursor = start = text;
    end = start + length;
    mol->componentAtomStarts.push_back(static_cast<int>(mol->atoms.size()));
    mol->componentBondStarts.push_back(static_cast<int>(mol->bonds.size()));
    pending.Init();
    aromaticMarks.reserve(std::min(length, kMaxReserve));

    while (cursor < end) {
        const char c = *cursor;
        switch (c) {
        case '\n':
        case '\r':
            ++cursor;
            break;
        case ' ':
            cursor = end;  // a name may follow
            break;
        case '!':
        case '#':
        case '-':
        case '/':
        case ':':
        case '=':
        case '@':
        case '\\':
        case '~':
            ParseBond();
            break;
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
        case '%':
            RingClosure();
            break;
        case '(':
            MoveUp();
            break;
        case ')':
            MoveDown(true);
            break;
        case '*':
        case 'B':
        case 'C':
        case 'F':
        case 'I':
        case 'N':
        case 'O':
        case 'P':
        case 'S':
        case 'a':
        case 'b':
        case 'c':
        case 'n':
        case 'o':
        case 'p':
        case 's':
            NewToken();
            ParseAtom();
            break;
        case '.':
            NewToken();
            // A ring bond still open, or a branch that returns to an atom
            // before the dot, joins what follows to this component.
            if (openClosures.empty() && levels.size() == 1)
                EndComponent();
            else
                ResetLevel();
            ++cursor;
            break;
        case '>':
            ReactionSeparator();
            break;
        case '[':
            ParseQuotedAtom();
            break;
        default:
            FailLineNotation("unexpected character");
        }
    }

    NewToken();
    CheckParseError();
    if (separatorCount != 0 && separatorCount != 2)
        FailLineNotation("exactly two reaction separators required in SMIRKS strings");
    const int atomCount = static_cast<int>(mol->atoms.size());
    const int bondCount = static_cast<int>(mol->bonds.size());
    if (mol->componentAtomStarts.back() != atomCount || mol->componentBondStarts.back() != bondCount) {
        mol->componentAtomStarts.push_back(atomCount);
        mol->componentBondStarts.push_back(bondCount);
    }
    SetChainBondsBetweenAromaticAtomsSingle();
    SetChiralityOrderings();
    SetDoubleBondStereo();
}

void SMILESParser::ResetLevel()
{
    levels.back() = Level();
    current = levels.back();
    pendingAromatic = false;
}

// Boundaries of a component at "." or ">"; a pending bond symbol is dropped.
void SMILESParser::EndComponent()
{
    const int atomCount = static_cast<int>(mol->atoms.size());
    const int bondCount = static_cast<int>(mol->bonds.size());
    if (mol->componentAtomStarts.back() != atomCount || mol->componentBondStarts.back() != bondCount) {
        mol->componentAtomStarts.push_back(atomCount);
        mol->componentBondStarts.push_back(bondCount);
    }
    ResetLevel();
}

void SMILESParser::ReactionSeparator()
{
    // A ring bond or branch from one part of a reaction into another would
    // join a reactant to a product.
    if (!openClosures.empty())
        FailOpenRing(openClosures.front(), *mol, "not closed before the reaction arrow");
    if (levels.size() > 1)
        FailLineNotation("parenthesis mismatch");
    if (separatorCount == 0 && Peek(1) == '>') {
        ++cursor;
        separatorCount = 1;  // the pair ends the reactants and the agents at once
    }
    if (separatorCount == 0) {
        NewToken();
        mol->reactantEnd = static_cast<int>(mol->atoms.size());
        mol->reactantBondEnd = static_cast<int>(mol->bonds.size());
        EndComponent();
        ++cursor;
        separatorCount = 1;
    } else if (separatorCount == 1) {
        NewToken();
        mol->productStart = static_cast<int>(mol->atoms.size());
        mol->productBondStart = static_cast<int>(mol->bonds.size());
        EndComponent();
        ++cursor;
        separatorCount = 2;
    } else {
        separatorCount = 3;
        FailLineNotation("exactly two reaction separators required in SMIRKS strings");
    }
}

// Every atom and bond drawn on the budget; the text is refused before it costs more.
void SMILESParser::SpendRecord() const
{
    if (static_cast<long>(mol->atoms.size() + mol->bonds.size()) >= mol->recordBudget)
        throw ffSMILESError("the SMILES string is too large: it holds more than " + std::to_string(mol->recordBudget) +
                            " atoms and bonds");
}

void SMILESParser::NewToken()
{
    if (pending.element >= 0) {
        SpendRecord();
        pending.index = static_cast<int>(mol->atoms.size());
        // Moved: Init below resets every field the move leaves behind.
        mol->atoms.push_back(std::move(pending));
        if (current.atom >= 0) {
            LineNotationBond bond;
            bond.atom1 = current.atom;
            bond.atom2 = atomCounter;
            bond.type = current.bondType == 0 ? LineNotationBond::kSingle : current.bondType;
            bond.topology = current.topology;
            // An explicit "-" stays single; between aromatic atoms no symbol reads as aromatic
            // for now (a bond that lies in no ring is made single after the parse).
            bool implicit = false;
            if (current.aromatic && pendingAromatic && !(current.written && bond.type == LineNotationBond::kSingle) &&
                (bond.type == 0 || bond.type == LineNotationBond::kSingle ||
                 bond.type == LineNotationBond::kAromatic)) {
                implicit = bond.type != LineNotationBond::kAromatic;
                bond.type = LineNotationBond::kAromatic;
            }
            AddBond(bond);
            MarkAromatic(bond.index, implicit, current.aromatic && pendingAromatic && IsMark(bond.type));
        }
        ++atomCounter;
        Level& top = levels.back();
        top.atom = pending.index;
        top.bondType = LineNotationBond::kSingle;
        top.topology = LineNotationBond::kTopologyUnspecified;
        top.written = false;
        top.aromatic = pendingAromatic;
        pendingAromatic = false;
        current = top;
    }
    pending.Init();
}

void SMILESParser::RecordPair(int atom1, int atom2)
{
    // Kept at most half full, so that a probe soon meets a free slot.
    if (2 * (bondedPairCount + 1) > bondedPairs.size()) {
        std::vector<uint64_t> old(std::max<size_t>(64, 2 * bondedPairs.size()), 0);
        old.swap(bondedPairs);
        bondedPairCount = 0;
        for (const uint64_t key : old)
            if (key != 0)
                RecordPair(static_cast<int>((key - 1) >> 32), static_cast<int>((key - 1) & 0xFFFFFFFFu));
    }
    const uint64_t key = ((static_cast<uint64_t>(static_cast<uint32_t>(std::min(atom1, atom2))) << 32) |
                          static_cast<uint32_t>(std::max(atom1, atom2))) +
        1;
    const size_t mask = bondedPairs.size() - 1;
    for (size_t slot = (key * 0x9E3779B97F4A7C15ull) >> 32 & mask;; slot = (slot + 1) & mask) {
        if (bondedPairs[slot] == key)
            FailLineNotation("more than one bond found between pair of atoms");
        if (bondedPairs[slot] == 0) {
            bondedPairs[slot] = key;
            ++bondedPairCount;
            return;
        }
    }
}

void SMILESParser::MarkAromatic(int bond, bool implicit, bool marked)
{
    const unsigned char value = (implicit ? kImplicitAromatic : 0) | (marked ? kMarkedAromatic : 0);
    // A bond is marked as it is made, so the list grows by one.
    const size_t index = static_cast<size_t>(bond);
    if (aromaticMarks.size() == index) {
        aromaticMarks.push_back(value);
        return;
    }
    if (aromaticMarks.size() < index)
        aromaticMarks.resize(index + 1, 0);
    aromaticMarks[index] = value;
}

void SMILESParser::AddBond(LineNotationBond& bond)
{
    SpendRecord();
    RecordPair(bond.atom1, bond.atom2);
    bond.index = static_cast<int>(mol->bonds.size());
    mol->bonds.push_back(bond);
    AddAtomBond(mol->atoms[static_cast<size_t>(bond.atom1)], bond.index);
    AddAtomBond(mol->atoms[static_cast<size_t>(bond.atom2)], bond.index);
}

int SMILESParser::AddBranchingBond(LineNotationAtom& atom, int bond, int slot)
{
    if (bond < 0) {
        AddAtomBond(atom, bond);
        return static_cast<int>(atom.bonds.size()) - 1;
    }
    atom.bonds[static_cast<size_t>(slot)] = bond;
    return slot;
}

void SMILESParser::ParseBond()
{
    NewToken();
    const bool intoTop = levels.back().atom >= 0;
    Level& level = intoTop ? levels.back() : current;
    if (level.bondType != LineNotationBond::kSingle)
        FailLineNotation("non-atomic symbol where atomic symbol is expected");
    level.bondType = LineNotationBond::kSingle;

    auto startsWith = [this](const char* s) {
        const size_t n = std::strlen(s);
        return static_cast<size_t>(end - cursor) >= n && std::memcmp(cursor, s, n) == 0;
    };

    if (startsWith("@;")) {
        level.topology = LineNotationBond::kTopologyRing;
        cursor += 2;
        if (Peek() == '@')
            FailLineNotation("unexpected character");
    } else if (startsWith("!@;")) {
        level.topology = LineNotationBond::kTopologyChain;
        cursor += 3;
        if (Peek() == '@')
            FailLineNotation("unexpected character");
    }

    struct Symbol {
        const char* text;
        int type;
        int topology;  // -1: leaves the topology alone
    };
    static const Symbol kSymbols[] = {
        {"-,=", LineNotationBond::kSingleOrDouble, -1},
        {"=,-", LineNotationBond::kSingleOrDouble, -1},
        {"-,:", LineNotationBond::kSingleOrAromatic, -1},
        {":,-", LineNotationBond::kSingleOrAromatic, -1},
        {"=,:", LineNotationBond::kDoubleOrAromatic, -1},
        {":,=", LineNotationBond::kDoubleOrAromatic, -1},
        {"/?", LineNotationBond::kUpOrUnspecified, -1},
        {"\\?", LineNotationBond::kDownOrUnspecified, -1},
        {"!@", LineNotationBond::kAny, LineNotationBond::kTopologyChain},
        {"-", LineNotationBond::kSingle, -1},
        {"=", LineNotationBond::kDouble, -1},
        {"#", LineNotationBond::kTriple, -1},
        {":", LineNotationBond::kAromatic, -1},
        {"~", LineNotationBond::kAny, -1},
        {"/", LineNotationBond::kUp, -1},
        {"\\", LineNotationBond::kDown, -1},
        {"@", LineNotationBond::kAny, LineNotationBond::kTopologyRing},
    };
    const Symbol* found = nullptr;
    // The first character is compared alone first: most symbols are one character long.
    for (const Symbol& s : kSymbols) {
        if (cursor < end && s.text[0] == *cursor && startsWith(s.text)) {
            found = &s;
            break;
        }
    }
    if (!found)
        FailLineNotation("unexpected character");
    level.bondType = found->type;
    if (found->topology >= 0)
        level.topology = found->topology;
    level.written = true;
    cursor += std::strlen(found->text);

    if (startsWith(";@")) {
        level.topology = LineNotationBond::kTopologyRing;
        cursor += 2;
    } else if (startsWith(";!@")) {
        level.topology = LineNotationBond::kTopologyChain;
        cursor += 3;
    }
    if (Peek() == '(')
        FailLineNotation("parenthesis misplaced");
    if (intoTop)
        current = levels.back();
}

void SMILESParser::MoveUp()
{
    NewToken();
    if (levels.back().atom < 0)
        FailLineNotation("bad atom symbol");
    pendingAromatic = false;
    levels.push_back(Level());
    ++cursor;
}

void SMILESParser::MoveDown(bool advance)
{
    NewToken();
    levels.pop_back();
    if (levels.empty())
        FailLineNotation("parenthesis mismatch");
    if (levels.back().atom >= 0)
        current = levels.back();
    if (advance)
        ++cursor;
}

void SMILESParser::RingClosure()
{
    // "C(1)..." closes the branch again and reads as "C1...".
    const bool afterParen = cursor > start && cursor[-1] == '(';
    if (afterParen)
        MoveDown(false);
    int number;
    if (*cursor == '%') {
        if (!IsDigit(Peek(1)) || !IsDigit(Peek(2)))
            FailLineNotation("non-digit character where two digit branching index is expected");
        number = (cursor[1] - '0') * 10 + (cursor[2] - '0');
        cursor += 3;
    } else {
        number = *cursor - '0';
        ++cursor;
    }
    if (afterParen && Peek() == ')')
        ++cursor;
    Branching(number);
}

void SMILESParser::Branching(int ringNumber)
{
    if (pending.element >= 0)
        NewToken();
    Level& top = levels.back();
    if (top.atom < 0)
        FailLineNotation("non-atomic symbol where atomic symbol is expected");

    auto open = std::find_if(openClosures.begin(), openClosures.end(),
                             [ringNumber](const IndexedSeedAtom& s) { return s.ringNumber == ringNumber; });
    if (open == openClosures.end()) {
        pendingAromatic = false;
        const int slot = AddBranchingBond(mol->atoms[static_cast<size_t>(top.atom)], -1, 0);
        if (openClosures.capacity() == 0)
            openClosures.reserve(8);
        openClosures.push_back({top.atom, top.bondType, top.topology, top.aromatic, ringNumber, slot, top.written});
        top.bondType = LineNotationBond::kSingle;
        top.topology = LineNotationBond::kTopologyUnspecified;
        top.written = false;
    } else {
        const IndexedSeedAtom seed = *open;
        if (seed.atom == top.atom)
            FailLineNotation("ring closure joins an atom to itself");
        int opening = seed.bondType;
        const int closing = top.bondType;
        const bool explicitSingle = (seed.written && opening == LineNotationBond::kSingle) ||
            (top.written && closing == LineNotationBond::kSingle);
        bool implicit = false;
        if (seed.aromatic) {
            // A "/" or "\" on either side stays a marked single bond, as between aromatic atoms
            // in a chain: the mark is the configuration of an exocyclic double bond.
            if (top.aromatic && !explicitSingle && !IsMark(opening) && !IsMark(closing)) {
                implicit = opening == LineNotationBond::kSingle && closing == LineNotationBond::kSingle;
                opening = LineNotationBond::kAromatic;
            }
        } else if (!IsSingleType(opening) && !IsSingleType(closing) && opening != closing) {
            FailLineNotation("bond order mismatch");
        }
        LineNotationBond bond;
        if (IsSingleType(opening) && closing != LineNotationBond::kSingle) {
            bond.type = closing;
        } else {
            bond.type = opening;
            // A mark written at the opening atom points the other way as seen
            // from the bond's first atom.
            if (closing == LineNotationBond::kSingle && IsMark(opening) && seed.atom < top.atom)
                bond.type = opening == LineNotationBond::kUp ? LineNotationBond::kDown : LineNotationBond::kUp;
        }
        bond.atom1 = seed.atom;
        bond.atom2 = top.atom;
        bond.topology = seed.topology;
        bond.ringClosure = true;
        bond.index = static_cast<int>(mol->bonds.size());
        RecordPair(bond.atom1, bond.atom2);
        mol->bonds.push_back(bond);
        AddBranchingBond(mol->atoms[static_cast<size_t>(seed.atom)], bond.index, seed.slot);
        AddAtomBond(mol->atoms[static_cast<size_t>(top.atom)], bond.index);
        MarkAromatic(bond.index, implicit && bond.type == LineNotationBond::kAromatic,
                     seed.aromatic && top.aromatic && IsMark(bond.type));
        top.bondType = LineNotationBond::kSingle;
        top.topology = LineNotationBond::kTopologyUnspecified;
        top.written = false;
        openClosures.erase(open);
    }
    current = levels.back();
}

// Digits at the cursor; 0 when there are none. Long runs saturate.
int SMILESParser::ParseNumber()
{
    long long value = 0;
    while (cursor < end && IsDigit(*cursor)) {
        if (value < INT_MAX)
            value = std::min<long long>(value * 10 + (*cursor - '0'), INT_MAX);
        ++cursor;
    }
    return static_cast<int>(value);
}

void SMILESParser::ParseAtom()
{
    pending.textPosition = static_cast<int>(std::min<ptrdiff_t>(cursor - start, INT_MAX));
    if (*cursor == '*') {
        pending.element = 0;
        pending.label = "A";
        ++cursor;
        return;
    }
    const qk::qkPeriodicTable& table = *qk::qkPeriodicTable::m_pActiveTable;
    bool first = true;
    for (;;) {
        if (!first) {
            if (Peek() != ',')
                break;
            ++cursor;  // separates the members of an atom list
        }
        int element = 0;
        size_t length = 0;
        const char c = Peek();
        if (c == '#') {
            ++cursor;
            const char* digits = cursor;
            element = ParseNumber();
            cursor = digits;
            size_t count = 0;
            while (IsDigit(Peek(count)))
                ++count;
            if (count == 0 || !table.IsValid(element))
                FailLineNotation("bad atom symbol");
            length = count;
        } else if (IsLower(c)) {
            if (pendingAromatic)
                FailLineNotation("bad aromatic structure description");
            pendingAromatic = true;
            const char c2 = Peek(1);
            if (static_cast<size_t>(end - cursor) >= 2 &&
                ((c == 's' && c2 == 'e') || (c == 't' && c2 == 'e') || (c == 'a' && c2 == 's') ||
                 (c == 's' && c2 == 'i'))) {
                element = c == 't' ? 52 : c == 'a' ? 33 : c2 == 'e' ? 34 : 14;
                length = 2;
            } else {
                const qk::qkElement* record = table.LookupElement(std::string(1, static_cast<char>(c - 'a' + 'A')));
                if (record) {
                    element = record->m_atomicNumber;
                    length = 1;
                }
            }
        } else if (IsUpperLetter(c)) {
            pendingAromatic = false;
            if (IsLower(Peek(1))) {
                const qk::qkElement* record = table.LookupElement(std::string(cursor, 2));
                if (record) {
                    element = record->m_atomicNumber;
                    length = record->m_symbol.size();
                }
            } else {
                switch (c) {
                case 'C':
                    element = 6;
                    break;
                case 'F':
                    element = 9;
                    break;
                case 'H':
                    element = 1;
                    break;
                case 'K':
                    element = 19;
                    break;
                case 'N':
                    element = 7;
                    break;
                case 'O':
                    element = 8;
                    break;
                case 'P':
                    element = 15;
                    break;
                case 'S':
                    element = 16;
                    break;
                default: {
                    const qk::qkElement* record = table.LookupElement(std::string(1, c));
                    if (record)
                        element = record->m_atomicNumber;
                }
                }
                length = element > 0 ? 1 : 0;
            }
            // Outside brackets only the organic subset may be written, so
            // "Co" is a carbon followed by an aromatic oxygen.
            if (!inBrackets && element > 0 && !InOrganicSubset(element)) {
                const qk::qkElement* record = table.LookupElement(std::string(1, c));
                element = record ? record->m_atomicNumber : 0;
                length = record ? 1 : 0;
            }
        }
        if (element <= 0 || length == 0 || length > static_cast<size_t>(end - cursor))
            FailLineNotation("bad atom symbol");
        cursor += length;
        if (first) {
            pending.element = element;
        } else {
            if (pending.elementList.empty()) {
                pending.elementList.push_back(static_cast<int16_t>(pending.element));
                pending.element = 0;
            }
            pending.elementList.push_back(static_cast<int16_t>(element));
        }
        first = false;
    }
    if (!inBrackets && !InOrganicSubset(pending.element))
        FailLineNotation("missing bracket where bracket is needed");
}

void SMILESParser::ParseChiralSpec()
{
    if (Peek() != '@')
        return;
    ++cursor;
    int value = 1;
    bool thOrNone = true;
    const char c = Peek();
    if (c == '1' || c == '2') {
        value = c - '0';
        ++cursor;
    } else if (c == '@') {
        value = 2;
        ++cursor;
    } else if (IsLetter(c) && IsLetter(Peek(1)) && IsDigit(Peek(2))) {
        const std::string name(cursor, 2);
        if (name != "TH" && name != "AL" && name != "SP" && name != "TB" && name != "OH")
            FailLineNotation("unknown chiral class");
        thOrNone = name == "TH";
        cursor += 2;
        value = ParseNumber();
    }
    if (thOrNone && (value == 1 || value == 2))
        pendingChirality = value;
}

void SMILESParser::ParseHCount()
{
    if (Peek() != 'H') {
        pending.hCount = 0;
        return;
    }
    ++cursor;
    pending.hCount = IsDigit(Peek()) ? ParseNumber() : 1;
}

void SMILESParser::ParseCharge()
{
    const char c = Peek();
    if (c != '+' && c != '-')
        return;
    const int sign = c == '+' ? 1 : -1;
    ++cursor;
    if (IsDigit(Peek())) {
        pending.charge = sign * ParseNumber();
        return;
    }
    int charge = sign;
    for (char more = Peek(); more == '+' || more == '-'; more = Peek()) {
        // Runs longer than any storable charge are refused after the bracket.
        if (charge > -INT_MAX / 2 && charge < INT_MAX / 2)
            charge += more == '+' ? 1 : -1;
        ++cursor;
    }
    pending.charge = charge;
}

void SMILESParser::ParseAAMap()
{
    if (Peek() == ':' && IsDigit(Peek(1))) {
        ++cursor;
        pending.aaMap = ParseNumber();
    }
}

void SMILESParser::ParseSubstituents()
{
    if (Peek() == ';' && Peek(1) == 'D' && IsDigit(Peek(2))) {
        cursor += 2;
        pending.substituents = ParseNumber();
    }
}

void SMILESParser::ParseQuotedAtom()
{
    NewToken();
    inBrackets = true;
    const char* open = cursor;
    const void* found = std::memchr(cursor, ']', static_cast<size_t>(end - cursor));
    if (!found)
        FailLineNotation("bracket mismatch");
    const char* close = static_cast<const char*>(found);
    ++cursor;
    pendingChirality = 0;
    // The sub-parsers stop at the "]", which none of them takes.
    const char* savedEnd = end;
    end = close;
    bool complete = true;
    try {
        pending.isotope = ParseNumber();
        ParseAtom();
        ParseChiralSpec();
        ParseHCount();
        ParseCharge();
        ParseAAMap();
        ParseSubstituents();
    } catch (const ffSMILESError&) {
        complete = false;
    }
    end = savedEnd;
    inBrackets = false;
    if (complete && cursor == close) {
        if (pending.charge < -kMaxBracketCharge || pending.charge > kMaxBracketCharge)
            FailLineNotation("charge out of range");
        if (pending.hCount > kMaxBracketHCount)
            FailLineNotation("hydrogen count out of range");
        if (pending.isotope > kMaxIsotope)
            FailLineNotation("isotope out of range");
        if (pendingChirality != 0) {
            const int index = static_cast<int>(mol->atoms.size());
            chirality[index] = pendingChirality;
            if (current.atom < 0)
                chiralityFirst.insert(index);
        }
    } else {
        // Not an atom: a text atom labelled with the bracket's text.
        const int position = static_cast<int>(std::min<ptrdiff_t>(open + 1 - start, INT_MAX));
        pending.Init();
        pending.element = 0;
        pending.label.assign(open + 1, close);
        pending.textPosition = position;
    }
    cursor = close + 1;
}

void SMILESParser::CheckParseError() const
{
    if (!openClosures.empty())
        FailOpenRing(openClosures.front(), *mol, "never closed");
    if (levels.size() > 1)
        FailLineNotation("parenthesis mismatch");
    if (levels.size() > 1)
        FailLineNotation("parenthesis mismatch");
    if (mol->atoms.empty())
        FailLineNotation("empty structure");
}

void SMILESParser::SetChiralityOrderings()
{
    for (auto [c, v] : chirality) {
        LineNotationAtom& centre = mol->atoms[static_cast<size_t>(c)];
        std::vector<int> ordering;
        if (mol->IsCumulated(c)) {
            // An allene: the ligands at the two ends of the cumulated chain.
            for (size_t k = 0; k < 2; ++k) {
                int bond = centre.bonds[k];
                const int end = mol->CumulatedChainEnd(c, bond);
                const LineNotationAtom& t = mol->Atom(end);
                const size_t first = ordering.size();
                for (int b : t.bonds)
                    if (b != bond)
                        ordering.push_back(b);
                // An implicit hydrogen stands where its atom is written: after the atom
                // written before it (the end's first bond), first when there is none.
                const LineNotationBond& previous = mol->Bond(t.bonds.empty() ? -1 : t.bonds[0]);
                const bool afterPrevious = ordering.size() > first && ordering[first] == t.bonds[0] &&
                    !previous.ringClosure && OtherAtom(previous, end) < end;
                const size_t wanted = k == 0 ? 2u : 4u;
                if (ordering.size() < wanted)
                    ordering.insert(ordering.begin() + static_cast<ptrdiff_t>(first + (afterPrevious ? 1 : 0)),
                                    wanted - ordering.size(), -1);
            }
        } else {
            ordering = centre.bonds;
            while (ordering.size() < 3)
                ordering.push_back(-1);
            // A centre that starts its component and has three neighbours has its implicit
            // hydrogen or lone pair first, before them; the ordering puts it last. Whether it
            // has one is known only now, whatever its element.
            if (centre.bonds.size() == 3 && chiralityFirst.count(c) != 0)
                v = v == 1 ? 2 : 1;
        }
        if (v == 1)
            std::swap(ordering[ordering.size() - 1], ordering[ordering.size() - 2]);
        if (ordering.size() == 3)
            ordering.push_back(-1);
        centre.bondOrdering = std::move(ordering);
    }
}

// A bond between two aromatic atoms written without a symbol is aromatic only inside a ring of
// aromatic bonds: one joining two rings or a ring and a chain (a biaryl bond) is single, and so
// is one whose rings all pass through an aliphatic atom (the 9-10 bond of fluorene). A ring bond
// between aromatic atoms marked "/" or "\" for an exocyclic stereo double bond stays single but
// still closes its ring: the ring's other bonds remain aromatic.
void SMILESParser::SetChainBondsBetweenAromaticAtomsSingle()
{
    if (std::none_of(aromaticMarks.begin(), aromaticMarks.end(),
                     [](unsigned char marks) { return (marks & kImplicitAromatic) != 0; }))
        return;
    // Bridges of the graph of aromatic bonds by an iterative depth-first search: a tree bond
    // whose far side reaches no atom above it by another way.
    const size_t n = mol->atoms.size();
    std::vector<int> order(n, -1), low(n, 0), parentBond(n, -1);
    std::vector<size_t> next(n, 0);
    std::vector<int> stack;
    int counter = 0;
    for (size_t root = 0; root < n; ++root) {
        if (order[root] >= 0)
            continue;
        order[root] = low[root] = counter++;
        stack.push_back(static_cast<int>(root));
        while (!stack.empty()) {
            const int a = stack.back();
            const std::vector<int>& bonds = mol->atoms[static_cast<size_t>(a)].bonds;
            size_t& k = next[static_cast<size_t>(a)];
            if (k < bonds.size()) {
                const int b = bonds[k++];
                if (b < 0 || b == parentBond[static_cast<size_t>(a)] ||
                    (mol->bonds[static_cast<size_t>(b)].type != LineNotationBond::kAromatic &&
                     !(static_cast<size_t>(b) < aromaticMarks.size() &&
                       (aromaticMarks[static_cast<size_t>(b)] & kMarkedAromatic) != 0)))
                    continue;
                const int t = OtherAtom(mol->bonds[static_cast<size_t>(b)], a);
                if (order[static_cast<size_t>(t)] < 0) {
                    order[static_cast<size_t>(t)] = low[static_cast<size_t>(t)] = counter++;
                    parentBond[static_cast<size_t>(t)] = b;
                    stack.push_back(t);
                } else {
                    low[static_cast<size_t>(a)] = std::min(low[static_cast<size_t>(a)], order[static_cast<size_t>(t)]);
                }
                continue;
            }
            stack.pop_back();
            const int b = parentBond[static_cast<size_t>(a)];
            if (b < 0)
                continue;
            const int up = OtherAtom(mol->bonds[static_cast<size_t>(b)], a);
            low[static_cast<size_t>(up)] = std::min(low[static_cast<size_t>(up)], low[static_cast<size_t>(a)]);
            const bool bridge = low[static_cast<size_t>(a)] > order[static_cast<size_t>(up)];
            if (bridge && static_cast<size_t>(b) < aromaticMarks.size() &&
                (aromaticMarks[static_cast<size_t>(b)] & kImplicitAromatic) != 0)
                mol->bonds[static_cast<size_t>(b)].type = LineNotationBond::kSingle;
        }
    }
}

void SMILESParser::SetDoubleBondStereo()
{
    // Without a "/" or "\" there is nothing to read, nor to clear: only this step fills a
    // double bond's neighbours.
    const bool anyWork = std::any_of(mol->bonds.begin(), mol->bonds.end(), [](const LineNotationBond& bond) {
        return IsMark(bond.type) || (bond.type == LineNotationBond::kDouble && !bond.neighbours.empty());
    });
    if (!anyWork)
        return;
    std::vector<bool> used(mol->bonds.size(), false);
    auto fail = [] { FailLineNotation("bad double bond configuration"); };
    for (LineNotationBond& d : mol->bonds) {
        if (d.type != LineNotationBond::kDouble)
            continue;
        const int u = d.atom1;
        const int v = d.atom2;
        const size_t uBonds = mol->Atom(u).bonds.size();
        const size_t vBonds = mol->Atom(v).bonds.size();
        if (uBonds < 2 || uBonds > 3 || vBonds < 2 || vBonds > 3)
            continue;
        // Fixed lists rather than vectors made per double bond: each end has at most three bonds.
        struct Neighbours {
            std::array<int, 8> at{};
            size_t count = 0;
            size_t size() const { return count; }
            void push_back(int bond) { at[count++] = bond; }
            int& operator[](size_t pos) { return at[pos]; }
        } nb;
        for (int b : mol->Atom(u).bonds)
            if (b != d.index)
                nb.push_back(b);
        while (nb.size() < 2)
            nb.push_back(-1);
        for (int b : mol->Atom(v).bonds)
            if (b != d.index)
                nb.push_back(b);
        if (nb.size() < 4)
            nb.push_back(-1);

        auto marked = [this, &nb](size_t pos) { return nb[pos] >= 0 && IsMark(mol->Bond(nb[pos]).type); };
        struct Positions {
            std::array<size_t, 2> at{};
            size_t count = 0;
            bool empty() const { return count == 0; }
            size_t size() const { return count; }
            void push_back(size_t pos) { at[count++] = pos; }
            size_t operator[](size_t i) const { return at[i]; }
        } a, b;
        for (size_t pos = 0; pos < 2; ++pos)
            if (marked(pos))
                a.push_back(pos);
        for (size_t pos = 2; pos < 4; ++pos)
            if (marked(pos))
                b.push_back(pos);
        if (a.empty() || b.empty()) {
            d.neighbours.clear();
            continue;
        }
        auto sideA = [u](const LineNotationBond& bond) { return (OtherAtom(bond, u) > u) != bond.ringClosure; };
        auto sideB = [v](const LineNotationBond& bond) { return (OtherAtom(bond, v) < v) != bond.ringClosure; };
        const LineNotationBond& bA = mol->Bond(nb[a[0]]);
        const LineNotationBond& bB = mol->Bond(nb[b[0]]);
        const bool sA = sideA(bA);
        const bool sB = sideB(bB);
        if (a.size() == 2) {
            const LineNotationBond& bA2 = mol->Bond(nb[a[1]]);
            const bool sA2 = sideA(bA2);
            const bool sameMark = bA.type == bA2.type;
            if (bA.atom1 == u && bA2.atom1 == u) {
                if ((sameMark && sA == sA2) || (!sameMark && sA != sA2))
                    fail();
            } else if (bA.atom1 == u || bA2.atom1 == u) {
                if (sameMark && sA)
                    fail();
            }
            used[static_cast<size_t>(bA2.index)] = true;
        }
        if (b.size() == 2) {
            const LineNotationBond& bB2 = mol->Bond(nb[b[1]]);
            const bool sameMark = bB.type == bB2.type;
            if ((sameMark && !sB) || (!sameMark && sB))
                fail();
            used[static_cast<size_t>(bB2.index)] = true;
        }
        used[static_cast<size_t>(bA.index)] = true;
        used[static_cast<size_t>(bB.index)] = true;
        if (a[0] == 1)
            std::swap(nb[0], nb[1]);
        if (b[0] == 3)
            std::swap(nb[2], nb[3]);
        const bool e = bA.type == bB.type;
        if (!(sA ^ sB ^ e))
            std::swap(nb[2], nb[3]);
        d.neighbours.assign(nb.at.begin(), nb.at.begin() + static_cast<std::ptrdiff_t>(nb.count));
    }
    for (const LineNotationBond& bond : mol->bonds)
        if (IsMark(bond.type) && !used[static_cast<size_t>(bond.index)])
            fail();
}

// ---------------------------------------------------------------------------
// Line-notation molecule to exchange tree

std::unique_ptr<ZVXDocument> LineNotationMol::MakeDocument() const
{
    auto document = std::make_unique<ZVXDocument>(0);
    auto* page = document->AddChild(std::make_unique<ZVXPage>(0));

    std::map<int, std::vector<int>> mapped;  // map number -> atoms carrying it
    for (const LineNotationAtom& atom : atoms)
        if (atom.aaMap >= 0)
            mapped[atom.aaMap].push_back(atom.index);

    const int n = static_cast<int>(atoms.size());
    const int m = static_cast<int>(bonds.size());
    long nextId = static_cast<long>(n) + m + 2;
    if (!IsReaction()) {
        GenerateZVXTree(page, nextId, 0, n, 0, m);
        return document;
    }

    auto step = std::make_unique<ZVXReactionStep>(static_cast<std::int32_t>(static_cast<long>(n) + m + 3));
    nextId = static_cast<long>(n) + m + 3;
    const size_t components = std::min(componentAtomStarts.size(), componentBondStarts.size());
    size_t i = 1;
    auto generate = [&](std::vector<std::int32_t>& role) {
        role.push_back(static_cast<std::int32_t>(nextId + 1));
        GenerateZVXTree(page, nextId, componentAtomStarts[i - 1], componentAtomStarts[i], componentBondStarts[i - 1],
                        componentBondStarts[i]);
        ++i;
    };
    const int agentsStart = reactantEnd != -1 ? reactantEnd : productStart;
    while (i < components && componentAtomStarts[i - 1] < agentsStart)
        generate(step->ReactionStepReactants);
    while (i < components && (productStart == -1 || componentAtomStarts[i - 1] < productStart))
        generate(step->ReactionStepObjectsAboveArrow);
    while (i < components)
        generate(step->ReactionStepProducts);
    for (const auto& [number, list] : mapped)
        if (list.size() == 2)
            step->ReactionStepAtomMap.emplace_back(list[0] + 1, list[1] + 1);
    page->AddChild(std::move(step));
    return document;
}

void LineNotationMol::GenerateZVXTree(ZVXPage* page, long& nextId, int atomFirst, int atomEnd, int bondFirst,
                                      int bondEnd) const
{
    nextId += 1;
    auto* fragment = page->AddChild(std::make_unique<ZVXFragment>(static_cast<std::int32_t>(nextId)));
    LineMoleculeGenerator generator(*this, fragment, page, nextId, atomFirst, static_cast<int>(atoms.size()),
                                    bondFirst);
    const int lastAtom = std::min(atomEnd, static_cast<int>(atoms.size()));
    const int lastBond = std::min(bondEnd, static_cast<int>(bonds.size()));
    for (int i = std::max(atomFirst, 0); i < lastAtom; ++i)
        generator(atoms[static_cast<size_t>(i)]);
    for (int j = std::max(bondFirst, 0); j < lastBond; ++j)
        generator(bonds[static_cast<size_t>(j)]);
    generator.ValidateHydrogenCounts();
    generator.DrawStereoHydrogens();
}

// The page and the first atom and bond of the range are not needed: the caller
// runs the generator over the range, and atoms outside it simply have no node.
LineMoleculeGenerator::LineMoleculeGenerator(const LineNotationMol& m, ZVXFragment* f, ZVXPage* /*page*/, long& id,
                                             int /*atomFirst*/, int count, int /*bondFirst*/)
    : mol(m)
    , fragment(f)
    , nextId(id)
    , atomCount(count)
    , nodes(static_cast<size_t>(std::max(count, 0)), nullptr)
    , bonds(m.bonds.size(), nullptr)
{
}

long LineMoleculeGenerator::BondId(int bondIndex) const { return static_cast<long>(atomCount) + bondIndex + 2; }

void LineMoleculeGenerator::operator()(const LineNotationAtom& atom)
{
    if (atom.index < 0 || atom.index >= atomCount)
        return;
    auto* node = fragment->AddChild(std::make_unique<ZVXNode>(static_cast<std::int32_t>(atom.index + 1)));
    nodes[static_cast<size_t>(atom.index)] = node;

    node->Charge = static_cast<std::int32_t>(static_cast<std::uint32_t>(atom.charge) << 24);
    bool withLabel = false;
    if (!atom.elementList.empty()) {
        node->NodeType = kZVXNodeType_ElementList;
        node->ElementList = std::make_unique<std::vector<std::int16_t>>(atom.elementList);
    } else if (atom.element <= 0 || !atom.label.empty()) {
        node->NodeType = kZVXNodeType_Unspecified;
        withLabel = !atom.label.empty();
    } else {
        node->NodeType = kZVXNodeType_Element;
        node->Element = static_cast<std::uint16_t>(atom.element);
    }
    if (withLabel) {
        nextId += 1;
        node->AddChild(std::make_unique<ZVXText>(static_cast<std::int32_t>(nextId), atom.label));
    }
    node->Isotope = static_cast<std::int16_t>(atom.isotope);
    if (!atom.bondOrdering.empty()) {
        auto ordering = std::make_unique<std::vector<std::int32_t>>();
        for (int b : atom.bondOrdering)
            ordering->push_back(b < 0 ? 0 : static_cast<std::int32_t>(BondId(b)));
        node->BondOrdering = std::move(ordering);
        node->Geometry = kZVXAtomGeometry_Tetrahedral;
    }
    if (atom.hCount >= 0) {
        // A stereo carbon's own hydrogen stays implicit.
        const bool implicitStereoH = atom.element == 6 && atom.charge == 0 && atom.isotope == 0 &&
            !atom.bondOrdering.empty() && atom.hCount + static_cast<long>(atom.bonds.size()) == 4;
        if (!implicitStereoH)
            node->NumHydrogens = static_cast<std::uint16_t>(atom.hCount);
    }
    if (atom.substituents != -1) {
        node->substituentsKind = ZVXNode::kZVXProp_Node_SubstituentsExactly;
        node->substituentsCount = static_cast<std::int8_t>(std::clamp(atom.substituents, -128, 127));
    }
}

void LineMoleculeGenerator::operator()(const LineNotationBond& bond)
{
    if (bond.index < 0 || static_cast<size_t>(bond.index) >= bonds.size())
        return;
    ZVXNode* begin = bond.atom1 >= 0 && bond.atom1 < atomCount ? nodes[static_cast<size_t>(bond.atom1)] : nullptr;
    ZVXNode* finish = bond.atom2 >= 0 && bond.atom2 < atomCount ? nodes[static_cast<size_t>(bond.atom2)] : nullptr;
    if (!begin || !finish)
        return;  // a bond to an atom outside this fragment
    auto* made = fragment->AddChild(std::make_unique<ZVXBond>(static_cast<std::int32_t>(BondId(bond.index))));
    bonds[static_cast<size_t>(bond.index)] = made;
    made->Connects(begin, finish);
    switch (bond.type) {
    case LineNotationBond::kDouble:
        made->Order = kZVXBondOrder_Double;
        break;
    case LineNotationBond::kTriple:
        made->Order = kZVXBondOrder_Triple;
        break;
    case LineNotationBond::kSingleOrDouble:
        made->Order = static_cast<ZVXBondOrder>(3);
        break;
    case LineNotationBond::kSingleOrAromatic:
        made->Order = static_cast<ZVXBondOrder>(0x81);
        break;
    case LineNotationBond::kDoubleOrAromatic:
        made->Order = static_cast<ZVXBondOrder>(0x82);
        break;
    case LineNotationBond::kAromatic:
        made->Order = kZVXBondOrder_OneHalf;
        made->Display = kZVXBondDisplay_Dash;
        made->Display2 = kZVXBondDisplay_Dash;
        break;
    case LineNotationBond::kAny:
        made->Order = kZVXBondOrder_Any;
        break;
    default:
        made->Order = kZVXBondOrder_Single;
        break;
    }
    if (!bond.neighbours.empty()) {
        auto ordering = std::make_unique<std::vector<std::int32_t>>();
        for (int b : bond.neighbours)
            ordering->push_back(b < 0 ? 0 : static_cast<std::int32_t>(BondId(b)));
        made->BondCircularOrdering = std::move(ordering);
    }
    made->Topology = static_cast<ZVXBondTopology>(bond.topology);
}

void LineMoleculeGenerator::ValidateHydrogenCounts()
{
    for (const LineNotationAtom& atom : mol.atoms) {
        if (atom.hCount != -1 || atom.index < 0 || atom.index >= atomCount)
            continue;
        ZVXNode* node = nodes[static_cast<size_t>(atom.index)];
        if (!node)
            continue;
        if (atom.element == 7) {
            if (SBO(node, false) == 4)
                node->NumHydrogens = 1;
        } else if ((atom.element == 9 || atom.element == 17 || atom.element == 35 || atom.element == 53 ||
                    atom.element == 85) &&
                   !atom.bonds.empty()) {
            node->NumHydrogens = 0;
        }
    }
}

// A drawing shows a centre's configuration by a wedge among three bonds at least: a phosphane,
// arsane or sulfur centre with two neighbours, one hydrogen and a lone pair gets its hydrogen as
// an atom, or its configuration is lost on layout. The ordering has the hydrogen last, after the
// lone pair, as it has a carbon's implicit hydrogen.
void LineMoleculeGenerator::DrawStereoHydrogens()
{
    for (const LineNotationAtom& atom : mol.atoms) {
        if (atom.index < 0 || atom.index >= atomCount || atom.hCount != 1 || atom.bonds.size() != 2 ||
            atom.bondOrdering.size() != 4 || mol.IsCumulated(atom.index))
            continue;
        if (atom.element != 15 && atom.element != 33 && atom.element != 16 && atom.element != 34)
            continue;
        ZVXNode* centre = nodes[static_cast<size_t>(atom.index)];
        if (!centre || !centre->BondOrdering)
            continue;
        const auto open = std::find(centre->BondOrdering->rbegin(), centre->BondOrdering->rend(), 0);
        if (open == centre->BondOrdering->rend())
            continue;
        nextId += 1;
        auto* hydrogen = fragment->AddChild(std::make_unique<ZVXNode>(static_cast<std::int32_t>(nextId)));
        hydrogen->NodeType = kZVXNodeType_Element;
        hydrogen->Element = 1;
        nextId += 1;
        auto* bond = fragment->AddChild(std::make_unique<ZVXBond>(static_cast<std::int32_t>(nextId)));
        bond->Connects(centre, hydrogen);
        bond->Order = kZVXBondOrder_Single;
        *open = static_cast<std::int32_t>(nextId);
        centre->NumHydrogens = 0;
    }
}
