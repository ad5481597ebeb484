// Reading of the substructure and increment key files, and the atom classes and rings of the
// substructures read.

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "NMREngine.h"
#include "NMRResources.h"
#include "NMRShiftEstimation.h"

namespace {

bool AtEnd(const Refdata* ref) { return ref->cursor >= ref->end; }

bool AtLineEnd(const Refdata* ref) { return AtEnd(ref) || *ref->cursor == '\n'; }

void SkipBlanks(Refdata* ref)
{
    while (!AtEnd(ref) && (*ref->cursor == ' ' || *ref->cursor == '\t'))
        ++ref->cursor;
}

// Moves past the next line feed; false when the buffer ends first.
bool SkipLine(Refdata* ref)
{
    while (!AtEnd(ref) && *ref->cursor != '\n')
        ++ref->cursor;
    if (AtEnd(ref))
        return false;
    ++ref->cursor;
    return true;
}

// A decimal integer with an optional sign at the cursor; false when no digit follows. Numbers
// beyond nine digits are refused rather than overflowing.
bool ReadInt(Refdata* ref, int& value)
{
    const char* p = ref->cursor;
    bool negative = false;
    if (p < ref->end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    int digits = 0;
    long result = 0;
    while (p < ref->end && std::isdigit(static_cast<unsigned char>(*p))) {
        if (++digits > 9)
            return false;
        result = result * 10 + (*p - '0');
        ++p;
    }
    if (digits == 0)
        return false;
    value = static_cast<int>(negative ? -result : result);
    ref->cursor = p;
    return true;
}

bool ReadBlankInt(Refdata* ref, int& value)
{
    SkipBlanks(ref);
    return ReadInt(ref, value);
}

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Reads a key file whole and deciphers it; false when it cannot be read.
bool ReadKeyFile(const std::string& path, const char* name, std::string& text)
{
    if (!Spinquill::ReadWholeFile(path, text))
        return false;
    translateRC4(text.data(), static_cast<int>(text.size()), name);
    return true;
}

std::string KeyFileName(const char* stem, int nucleusCode, int solventSet)
{
    if (nucleusCode == 1)
        return std::string(stem) + std::to_string(solventSet) + ".h1";
    if (nucleusCode == 7)
        return std::string(stem) + ".c13";
    throw -51;
}

int ConfigKind(const Refdata* ref, bool& ok)
{
    ok = true;
    if (AtLineEnd(ref) || *ref->cursor == '{')
        return 0;
    const char c = *ref->cursor;
    const char next = ref->cursor + 1 < ref->end ? ref->cursor[1] : '\0';
    switch (c) {
    case 's':
        return 0;
    case 'b':
        return 1;
    case 'd':
        return 3;
    case 'c':
    case 't':
        return 4;
    case 'e':
        return 6;
    case 'a':
        return next == 'l' ? 1 : next == 'x' ? 6 : 0;
    default:
        ok = false;
        return 0;
    }
}

}  // namespace

namespace Spinquill {

int ResourceManager::GetVersion(Refdata& ref)
{
    static const char kVersion[] = "!version";
    const size_t length = sizeof kVersion - 1;
    if (ref.end - ref.cursor < static_cast<long>(length) || !std::equal(kVersion, kVersion + length, ref.cursor))
        return 0;
    Refdata number{ref.start, ref.cursor + length + 1, ref.end};
    int version = 0;
    if (number.cursor > number.end || !ReadBlankInt(&number, version))
        version = 0;
    ref.cursor += length;
    SkipLine(&ref);
    return version;
}

SubstructureType* ResourceManager::NewSubEntry(SubstructureType* previous)
{
    auto* entry = new SubstructureType;
    if (previous)
        previous->next = entry;
    else
        subList = entry;
    return entry;
}

void ResourceManager::DeleteSub(SubstructureType* head)
{
    while (head) {
        SubstructureType* next = head->next;
        delete head;
        head = next;
    }
}

int ResourceManager::ReadSubName(std::string& name, Refdata* ref, int* marked)
{
    while (!AtEnd(ref) && *ref->cursor == '\0')
        ++ref->cursor;
    if (AtEnd(ref))
        return 1;
    *marked = 0;
    if (*ref->cursor == '!') {
        *marked = 1;
        ++ref->cursor;
    }
    const char* begin = ref->cursor;
    while (!AtLineEnd(ref) && *ref->cursor != '{')
        ++ref->cursor;
    name.assign(begin, ref->cursor);
    return SkipLine(ref) ? 0 : 1;
}

int ResourceManager::GetSub(SubstructureType* sub, Refdata* ref)
{
    int atoms = 0, bonds = 0, corrections = 0;
    if (!ReadBlankInt(ref, atoms) || !ReadBlankInt(ref, bonds) || !ReadBlankInt(ref, corrections))
        return 1;
    // Each further line takes at least two bytes, so larger counts cannot be in the file.
    const long room = (ref->end - ref->cursor) / 2 + 1;
    if (atoms <= 0 || bonds < 0 || corrections < 0 || atoms > room || bonds > room || corrections > room)
        return 1;
    while (!AtLineEnd(ref) && !IsLetter(*ref->cursor) && !IsDigit(*ref->cursor) && *ref->cursor != '{')
        ++ref->cursor;
    bool ok = true;
    sub->configKind = ConfigKind(ref, ok);
    if (!ok || !SkipLine(ref))
        return 1;
    sub->nAtoms = atoms;
    sub->nBonds = bonds;
    sub->atoms.assign(static_cast<size_t>(atoms), SubAtomType{});
    if (ReadCorrs(sub, ref, corrections) || ReadAtoms(sub, ref) || ReadBonds(sub, ref))
        return 1;
    return 0;
}

int ResourceManager::ReadCorrs(SubstructureType* sub, Refdata* ref, int count)
{
    for (int i = 0; i < count; ++i) {
        if (AtEnd(ref))
            return 1;
        if (*ref->cursor == '!')
            ++ref->cursor;
        const char* begin = ref->cursor;
        while (!AtLineEnd(ref) && *ref->cursor != '{')
            ++ref->cursor;
        sub->corrections.emplace_back(begin, ref->cursor);
        if (!SkipLine(ref))
            return 1;
    }
    return 0;
}

int ResourceManager::ReadAtoms(SubstructureType* sub, Refdata* ref)
{
    for (SubAtomType& atom : sub->atoms) {
        if (AtEnd(ref))
            return 1;
        const char* begin = ref->cursor;
        while (!AtLineEnd(ref) && *ref->cursor != ' ' && *ref->cursor != '\t')
            ++ref->cursor;
        const std::string token(begin, ref->cursor);
        int hydrogens = 0;
        // Element labels are at most nine characters; a longer token is no element.
        atom.element = token.size() > 9 ? kUnknownElement : Convert_to_Symbol(token.c_str(), &hydrogens);
        if (atom.element == 1) {
            Report_Error("Do not write H atoms in substructures");
            return 1;
        }
        if (atom.element == kUnknownElement) {
            Report_Error("Unknown element '" + token + "' encountered in substructure " + sub->name);
            return 1;
        }
        while (!AtLineEnd(ref) && !IsLetter(*ref->cursor) && !IsDigit(*ref->cursor) && *ref->cursor != '{')
            ++ref->cursor;
        atom.baseShift = 5000;
        if (!AtLineEnd(ref) && IsLetter(*ref->cursor)) {
            atom.posLetter = *ref->cursor++;
            if (!ReadBlankInt(ref, atom.baseShift))
                return 1;
            if (sub->configKind == 6 && !AtLineEnd(ref)) {
                SkipBlanks(ref);
                int second = 0;
                if (!AtLineEnd(ref) && *ref->cursor != '{') {
                    if (!ReadInt(ref, second))
                        return 1;
                    if (second != 0)
                        atom.baseShift2 = second;
                }
            }
            SkipBlanks(ref);
        }
        if (!AtLineEnd(ref) && IsDigit(*ref->cursor)) {
            int valence = 0;
            if (!ReadInt(ref, valence))
                return 1;
            if (valence != 0)
                atom.freeValence = valence;
        }
        if (!SkipLine(ref))
            return 1;
        if (atom.freeValence == 0)
            atom.freeValence = DetermineValency(atom.element);
    }
    return 0;
}

int ResourceManager::ReadBonds(SubstructureType* sub, Refdata* ref)
{
    struct Line {
        int first, second, order;
    };
    std::vector<Line> lines;
    for (int i = 0; i < sub->nBonds; ++i) {
        Line line{};
        if (!ReadBlankInt(ref, line.first) || !ReadBlankInt(ref, line.second) || !ReadBlankInt(ref, line.order))
            return 1;
        if (line.first < 0 || line.first > sub->nAtoms || line.second < 0 || line.second > sub->nAtoms)
            return 1;
        if (!SkipLine(ref))
            return 1;
        lines.push_back(line);
    }
    for (int index = 0; index < sub->nAtoms; ++index) {
        SubAtomType& atom = sub->atoms[index];
        const int number = index + 1;
        double used = 0.0;
        for (const Line& line : lines) {
            if (line.first != number && line.second != number)
                continue;
            const int other = line.first == number ? line.second : line.first;
            if (other == number)
                return 1;
            if (other >= 1) {
                if (atom.nNeighbors >= 6)
                    return 1;
                atom.neighbors[atom.nNeighbors] = other - 1;
                atom.bondOrders[atom.nNeighbors] = line.order;
                ++atom.nNeighbors;
                if (line.order > 3) {
                    used += 1.5;
                    if (used == 4.5)
                        used = 4.0;
                } else {
                    used += line.order;
                }
            } else if (line.order == 1) {
                sub->attachAtom = index;
                used += 1.0;
            }
        }
        atom.freeValence = std::max(0, static_cast<int>(atom.freeValence - used));
    }
    return 0;
}

void ResourceManager::Load_Substructures(const std::string& folder, int nucleusCode)
{
    const std::string name = KeyFileName("substrkey", nucleusCode, solventSet);
    std::string text;
    if (!ReadKeyFile(folder + name, name.c_str(), text))
        throw -8;
    Refdata ref{text.data(), text.data(), text.data() + text.size()};
    GetVersion(ref);
    subList = nullptr;
    firstAcyclicSub = nullptr;
    SubstructureType* last = nullptr;
    bool acyclicMet = false;
    try {
        while (ref.cursor + 2 < ref.end) {
            SubstructureType* sub = NewSubEntry(last);
            last = sub;
            int marked = 0;
            if (ReadSubName(sub->name, &ref, &marked) || GetSub(sub, &ref))
                throw -9;
            sub->relaxedMatch = marked != 0;
            for (int i = 0; i < sub->nAtoms; ++i)
                ClassifySubAtom(sub, i);
            if (!acyclicMet) {
                ClassifySubRings(sub);
                if (sub->nRings == 0) {
                    acyclicMet = true;
                    firstAcyclicSub = sub;
                }
            }
            ref.cursor = std::min(ref.cursor + 2, ref.end);
        }
    } catch (...) {
        DeleteSub(subList);
        subList = nullptr;
        firstAcyclicSub = nullptr;
        throw;
    }
}

void ResourceManager::Load_IncFile(const std::string& folder, int nucleusCode)
{
    const std::string name = KeyFileName("incremkey", nucleusCode, solventSet);
    std::string text;
    if (!ReadKeyFile(folder + name, name.c_str(), text))
        throw -14;
    Refdata ref{text.data(), text.data(), text.data() + text.size()};
    GetVersion(ref);
    Read_IncTables(&ref);
}

IncTableType* ResourceManager::NewIncTableEntry(IncTableType* table, int lines, int columns)
{
    auto* made = table ? table : new IncTableType;
    made->nLines = lines;
    made->nColumns = columns;
    made->lines.assign(static_cast<size_t>(lines), IncLineType{});
    return made;
}

void ResourceManager::Read_IncTables(Refdata* ref)
{
    auto isStarLine = [ref](const char* p) { return p < ref->end && *p == '*' && (p + 1 >= ref->end || p[1] == '\n'); };
    while (!AtEnd(ref)) {
        std::string name;
        int marked = 0;
        if (ReadSubName(name, ref, &marked))
            throw -15;
        int columns = 0;
        if (!ReadBlankInt(ref, columns) || columns <= 0 || columns > ref->end - ref->cursor + 1)
            throw -15;
        SkipLine(ref);
        int lineCount = 0;
        for (const char* p = ref->cursor; p < ref->end && !isStarLine(p);) {
            ++lineCount;
            while (p < ref->end && *p != '\n')
                ++p;
            if (p < ref->end)
                ++p;
        }
        std::unique_ptr<IncTableType> table(NewIncTableEntry(nullptr, lineCount, columns));
        for (IncLineType& line : table->lines) {
            ReadXname(line.name, ref);
            ReadIncrements(&line, columns, ref);
            SkipLine(ref);
        }
        if (isStarLine(ref->cursor) && !SkipLine(ref))
            ref->cursor = ref->end;
        SubstructureType* owner = nullptr;
        for (SubstructureType* sub = subList; sub; sub = sub->next)
            if (sub->name == name) {
                owner = sub;
                break;
            }
        if (owner)
            owner->incTable = std::move(table);
        else
            Report_Error("Substructure definition of increment table '" + name + "' not found");
    }
}

void ResourceManager::ReadXname(std::string& name, Refdata* ref)
{
    if (!AtEnd(ref) && *ref->cursor == '*')
        throw -15;
    const char* begin = ref->cursor;
    while (!AtLineEnd(ref) && *ref->cursor != ' ' && *ref->cursor != '\t')
        ++ref->cursor;
    name.assign(begin, ref->cursor);
    if (name.size() > 70) {
        name.resize(70);
        Report_Error("Substituent name has been truncated to: " + name);
    }
}

void ResourceManager::ReadIncrements(IncLineType* line, int columns, Refdata* ref)
{
    line->values.clear();
    for (int i = 0; i < columns; ++i) {
        SkipBlanks(ref);
        if (!AtEnd(ref) && *ref->cursor == '_') {
            ++ref->cursor;
            line->values.push_back(5000);
            continue;
        }
        int value = 0;
        if (!ReadInt(ref, value))
            throw -15;
        line->values.push_back(value);
    }
}

// ---- Atom classes and rings of substructures --------------------------------------------------

void ResourceManager::ClassifySubAtom(SubstructureType* sub, int atomIndex)
{
    SubAtomType& atom = sub->atoms[atomIndex];
    if (atom.nNeighbors == 0) {
        atom.atomClass = 100;
        return;
    }
    int best = 1;
    int partner = 0;
    for (int k = 0; k < atom.nNeighbors; ++k) {
        const int order = atom.bondOrders[k];
        const int neighbor = atom.neighbors[k];
        if (order > best) {
            best = order;
            partner = neighbor;
        } else if (order == 2 && sub->atoms[partner].element < sub->atoms[neighbor].element) {
            partner = neighbor;
        }
    }
    atom.atomClass = best * 100 + ((best == 2 || best == 3) ? sub->atoms[partner].element : 0);
}

void ResourceManager::ClassifySubRings(SubstructureType* sub)
{
    if (sub->nAtoms < 3)
        return;
    RingType* first = nullptr;
    auto freeRings = [&first] {
        while (first) {
            RingType* next = first->next;
            delete first;
            first = next;
        }
    };
    try {
        sub->nRings = FindSubRings(sub, &first);
        if (sub->nRings < 0)
            throw -10;
        if (sub->nRings > 0) {
            RingFlagsForSubAtoms(sub, first);
            for (int pass = 0; pass < 2; ++pass)
                for (RingType* ring = first; ring; ring = ring->next)
                    IsRingAnAromat(sub, ring);
        }
    } catch (...) {
        freeRings();
        throw;
    }
    freeRings();
}

int ResourceManager::FindSubRings(SubstructureType* sub, RingType** first)
{
    const int n = sub->nAtoms;
    const int limit = 2 * n;
    std::vector<int> path(limit, 0), branch(limit, 0), visits(n, 0);
    RingType* last = nullptr;
    int found = 0;
    int level = 0;
    path[0] = 0;
    visits[0] = 1;
    branch[0] = 1;
    bool forward = true;
    if (sub->atoms[0].nNeighbors == 0)
        return 0;
    for (;;) {
        if (forward) {
            const int c = path[level];
            const int p = level > 0 ? path[level - 1] : 0;
            if (level + 1 >= limit) {
                Report_Error("For programmer: 'level' in FindSubRings exceeds arrays");
                throw -100;
            }
            const SubAtomType& atom = sub->atoms[c];
            int next = atom.neighbors[0];
            if (next == p && atom.nNeighbors >= 2) {
                next = atom.neighbors[1];
                branch[level + 1] = 2;
            } else {
                branch[level + 1] = 1;
            }
            path[level + 1] = next;
            ++visits[next];
            ++level;
        } else {
            --visits[path[level]];
            const int b = branch[level]++;
            if (b + 1 > sub->atoms[path[level - 1]].nNeighbors) {
                branch[level] = 1;
                --level;
                if (level == 0)
                    break;
                continue;
            }
            path[level] = sub->atoms[path[level - 1]].neighbors[b];
            ++visits[path[level]];
            forward = true;
        }
        if (visits[path[level]] >= 2) {
            for (int k = level - 2; k >= 0; --k) {
                if (path[k] != path[level])
                    continue;
                const int size = level - k;
                if (size > 2 && NewSubRing(size, k, path, *first)) {
                    auto* ring = new RingType;
                    ring->atoms.assign(static_cast<size_t>(n) + 1, 0);
                    std::copy(path.begin() + k, path.begin() + level, ring->atoms.begin());
                    ring->size = size;
                    (last ? last->next : *first) = ring;
                    last = ring;
                    ++found;
                }
                break;
            }
            forward = false;
        }
    }
    return found;
}

bool ResourceManager::NewSubRing(int size, int start, std::vector<int>& path, RingType* first)
{
    for (RingType* ring = first; ring; ring = ring->next) {
        if (ring->size != size)
            continue;
        bool containsAll = true;
        for (int i = start; i < start + size && containsAll; ++i)
            containsAll = std::find(ring->atoms.begin(), ring->atoms.begin() + ring->size, path[i]) !=
                ring->atoms.begin() + ring->size;
        if (containsAll)
            return false;
    }
    return true;
}

void ResourceManager::RingFlagsForSubAtoms(SubstructureType* sub, RingType* first)
{
    for (int i = 0; i < sub->nAtoms; ++i) {
        SubAtomType& atom = sub->atoms[i];
        for (RingType* ring = first; ring; ring = ring->next)
            for (int k = 0; k < ring->size; ++k)
                if (ring->atoms[k] == i) {
                    ++atom.nRings;
                    if (atom.smallestRing == 0 || atom.smallestRing > ring->size)
                        atom.smallestRing = ring->size;
                }
    }
}

void ResourceManager::IsRingAnAromat(SubstructureType* sub, RingType* ring)
{
    const int size = ring->size;
    ring->atoms[size] = ring->atoms[0];
    static const int kAromaticSizes[] = {5, 6, 9, 10, 13, 14, 17, 18};
    if (std::find(std::begin(kAromaticSizes), std::end(kAromaticSizes), size) == std::end(kAromaticSizes))
        return;
    auto inRing = [&](int atom) {
        return std::find(ring->atoms.begin(), ring->atoms.begin() + size, atom) != ring->atoms.begin() + size;
    };
    for (int k = 0; k < size; ++k) {
        const SubAtomType& atom = sub->atoms[ring->atoms[k]];
        const int kind = atom.atomClass / 100;
        const int partner = atom.atomClass % 100;
        if (atom.atomClass == 100) {
            const int e = atom.element;
            if (atom.smallestRing != 5 || (e != 0 && e != 10 && e != 13 && e != 23))
                return;
        } else if (kind == 2 && atom.atomClass < 300) {
            if (partner != 0 && partner != 7 && partner != 10 && partner != 11)
                return;
            int doubleBonded = -1;
            for (int j = 0; j < atom.nNeighbors && doubleBonded < 0; ++j)
                if (atom.bondOrders[j] == 2)
                    doubleBonded = atom.neighbors[j];
            if (doubleBonded < 0 || !inRing(doubleBonded))
                return;
        } else if (atom.atomClass != 400) {
            return;
        }
    }
    for (int k = 0; k < size; ++k) {
        SubAtomType& atom = sub->atoms[ring->atoms[k]];
        atom.atomClass = 400;
        const int next = ring->atoms[k + 1];
        const int previous = ring->atoms[k == 0 ? size - 1 : k - 1];
        for (int j = 0; j < atom.nNeighbors; ++j)
            if (atom.neighbors[j] == next || atom.neighbors[j] == previous)
                atom.bondOrders[j] = 4;
    }
}

}  // namespace Spinquill
