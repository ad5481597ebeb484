#include "Molunit.h"

#include "Common.h"
#include "Wm01.h"

#include <bitset>
#include <vector>

// The SMILES reader: checks and normalises the text, parses it into atoms with pending ring
// closures, pairs the closures and puts aromatic five-membered rings with a pyrrole-type
// nitrogen, an oxygen or a sulphur into a Kekule form. Positions are 1-based; a character asked
// for outside the text reads as absent ('\0'), so every test on it is false.

namespace PropertyEngine {

namespace {

// Positions are 16-bit; a longer text cannot be addressed and is refused.
constexpr size_t kMaxSmilesLength = 32767;
// A branch nests at most this deep, so that a hostile text cannot exhaust the stack.
constexpr int kMaxBranchDepth = kMaxAtoms;
// Characters of a bracket atom after its first letter (or last isotope digit) before the ']'.
constexpr int kMaxBracketContent = 9;

size_t SlotOfMolunitSmiles(int s) { return static_cast<size_t>(s); }

char At(std::string const& text, int pos)
{
    return pos >= 1 && pos <= static_cast<int>(text.size()) ? text[static_cast<size_t>(pos - 1)] : '\0';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLetter(char c) { return IsUpper(c) || (c >= 'a' && c <= 'z'); }
bool IsAromaticLetter(char c) { return c == 'c' || c == 'n' || c == 'o' || c == 's'; }
bool IsAromaticLabel(std::string const& label) { return !label.empty() && IsAromaticLetter(label[0]); }
bool IsOrganicSubset(char c)
{
    switch (c) {
    case 'B':
    case 'C':
    case 'F':
    case 'I':
    case 'N':
    case 'O':
    case 'P':
    case 'S':
        return true;
    default:
        return IsAromaticLetter(c);
    }
}

void AppendToLabel(std::string& label, char c)
{
    if (label.size() < AtomRecord::kLabelCapacity)
        label += c;
}

// Every number of the reader goes through the engine's conversion, whose flag the caller reads.
int16_t Number(std::string const& digits)
{
    int16_t value = 0;
    Common::Strtoint(digits, value, Molunit::Errcode);
    return value;
}

int16_t BondOrderBefore(std::string const& text, int pos)
{
    char const before = At(text, pos - 1);
    return before == '=' ? 2 : before == '#' ? 3 : 1;
}

}  // namespace

void CMolUnit::Make_bond_between_atoms(int16_t a1, int16_t a2, int16_t order, bool& overflow)
{
    overflow = false;
    if (order < 1 || a1 < 1 || a2 < 1 || a1 > NumberOfAtoms || a2 > NumberOfAtoms)
        return;
    AtomRecord& r1 = Atom(a1);
    AtomRecord& r2 = Atom(a2);
    if (r1.NeighbourCount >= kMaxNeighbours || r2.NeighbourCount >= kMaxNeighbours) {
        overflow = true;
        return;
    }
    int16_t const o = IsAromaticLabel(r1.Label) && IsAromaticLabel(r2.Label) ? 4 : order;
    auto const s1 = SlotOfMolunitSmiles(++r1.NeighbourCount);
    r1.Neighbours[s1] = a2;
    r1.BondOrders[s1] = o;
    auto const s2 = SlotOfMolunitSmiles(++r2.NeighbourCount);
    r2.Neighbours[s2] = a1;
    r2.BondOrders[s2] = o;
}

void CMolUnit::Via_string(int16_t start, int16_t& endpos, int16_t prev, int16_t& cur, std::string const& text,
                          int16_t& errpos)
{
    errpos = 0;
    if (text.size() > kMaxSmilesLength) {
        errpos = 1;
        return;
    }
    Read_chain(start, endpos, prev, cur, text, errpos, 0);
}

void CMolUnit::Read_chain(int16_t start, int16_t& endpos, int16_t prev, int16_t& cur, std::string const& text,
                          int16_t& errpos, int depth)
{
    int const length = static_cast<int>(text.size());
    int pos = start < 1 ? 1 : start;
    int16_t next = cur;  // written back only when the chain is read without error
    auto fail = [&] { errpos = static_cast<int16_t>(pos); };

    // A new atom takes the next index of the container; a full container stops the parse.
    auto create = [&]() -> bool {
        if (!Atoms || NumberOfAtoms >= kMaxAtoms || next != NumberOfAtoms + 1)
            return false;
        Basefunc::Newatom_error = Newatom(1);
        return true;
    };

    // The slash after the second atom of a double bond: both ends get 6 when the two slashes are
    // equal (outer atoms on opposite sides), 7 when they differ. A bracket atom pairs with the
    // mark 5 of a bracket atom, a plain one with the marks 8 and 9.
    auto markDoubleBond = [&](AtomRecord& atom, char after, bool bracket) {
        if (after != '/' && after != '\\')
            return;
        for (int k = 1; k <= atom.NeighbourCount; ++k) {
            if (atom.BondOrders[SlotOfMolunitSmiles(k)] != 2)
                continue;
            AtomRecord& nb = Atom(atom.Neighbours[SlotOfMolunitSmiles(k)]);
            int16_t mark = 0;
            if (bracket && nb.Chirality == 5)
                mark = after == '/' ? 6 : 7;
            else if (!bracket && (nb.Chirality == 8 || nb.Chirality == 9))
                mark = (after == '/') == (nb.Chirality == 8) ? 6 : 7;
            if (mark != 0) {
                nb.Chirality = mark;
                atom.Chirality = mark;
            }
        }
    };

    while (pos <= length) {
        char const ch = At(text, pos);
        switch (ch) {
        case '\t':
        case '\n':
        case '\r':
        case '.':
            prev = 0;
            ++pos;
            continue;
        case '(': {
            if (depth >= kMaxBranchDepth) {
                fail();
                return;
            }
            int16_t branchEnd = 0;
            Read_chain(static_cast<int16_t>(pos + 1), branchEnd, prev, next, text, errpos, depth + 1);
            if (errpos != 0)
                return;
            // A branch that runs to the end of the text ends the whole parse there.
            pos = branchEnd > pos ? branchEnd : length + 1;
            continue;
        }
        case ')':
            endpos = static_cast<int16_t>(pos + 1);
            cur = next;
            return;
        case '=':
        case '#':
        case ':':
        case '/':
        case '\\':
        case '@':
        case '%':
            ++pos;
            continue;
        default:
            break;
        }

        if (ch == '[') {
            int const p = pos;
            int16_t const order = BondOrderBefore(text, p);
            char const first = At(text, p + 1);
            if (!(IsUpper(first) || IsAromaticLetter(first) || IsDigit(first)) || !create()) {
                fail();
                return;
            }
            AtomRecord& atom = Atom(next);
            if (At(text, p - 1) == '/')
                atom.Chirality = 5;
            int q = p + 1;
            if (IsDigit(first)) {
                std::string isotope;
                for (int n = 0; n < 12 && IsDigit(At(text, q)); ++n, ++q)
                    if (isotope.size() < 3)
                        isotope += At(text, q);
                int16_t const mass = Number(isotope);
                if (Molunit::Errcode == 0)
                    atom.MassDifference = mass;
            } else {
                atom.Label = std::string(1, first);
                ++q;
            }
            int count = 0;
            for (; At(text, q) != ']' && count <= kMaxBracketContent; ++q, ++count) {
                char const c = At(text, q);
                char const before = At(text, q - 1);
                if (IsLetter(c)) {
                    AppendToLabel(atom.Label, c);
                } else if (c == '@') {
                    atom.Chirality = before == '@' || At(text, q + 1) == '@' ? 2 : 3;
                } else if (c == '+') {
                    ++atom.Charge;
                } else if (c == '-') {
                    --atom.Charge;
                } else if (IsDigit(c) && before == 'H') {
                    AppendToLabel(atom.Label, c);
                } else if (c >= '1' && c <= '9' && (before == '+' || before == '-')) {
                    // A digit after a sign repeats it: [Fe+3], [O-2].
                    int16_t const n = Number(std::string(1, c));
                    if (Molunit::Errcode == 0)
                        atom.Charge = static_cast<int16_t>(atom.Charge == 0 ? n : atom.Charge * n);
                }
            }
            bool overflow = false;
            Make_bond_between_atoms(next, prev, order, overflow);
            if (overflow) {
                fail();
                return;
            }
            markDoubleBond(atom, At(text, q + 1), true);
            prev = next;
            ++next;
            if (count > kMaxBracketContent) {
                fail();
                return;
            }
            pos = q + 1;
            continue;
        }

        if (IsDigit(ch)) {
            if (prev == 0) {
                fail();
                return;
            }
            int16_t number = 0;
            if (At(text, pos - 2) == '%') {
                ++pos;  // the second digit of a two-digit number, read with the first
                continue;
            }
            if (At(text, pos - 1) == '%') {
                std::string digits(1, ch);
                if (IsDigit(At(text, pos + 1)))
                    digits += At(text, pos + 1);
                number = Number(digits);
            } else {
                number = Number(std::string(1, ch));
            }
            int16_t const holder = static_cast<int16_t>(next - 1);
            // Ring number 0 would read as an empty neighbour slot.
            if (number < 1 || holder < 1 || holder > NumberOfAtoms || Atom(holder).NeighbourCount >= kMaxNeighbours) {
                fail();
                return;
            }
            AtomRecord& atom = Atom(holder);
            auto const s = SlotOfMolunitSmiles(++atom.NeighbourCount);
            atom.Neighbours[s] = number;
            atom.BondOrders[s] = 0;
            ++pos;
            continue;
        }

        if (!IsOrganicSubset(ch) || !create()) {
            fail();
            return;
        }
        AtomRecord& atom = Atom(next);
        atom.Label = std::string(1, ch);
        atom.Charge = 0;
        int16_t order = 0;
        if (prev >= 1) {
            order = BondOrderBefore(text, pos);
            char const before = At(text, pos - 1);
            if (before == '/')
                atom.Chirality = 8;
            else if (before == '\\')
                atom.Chirality = 9;
        }
        bool overflow = false;
        Make_bond_between_atoms(next, prev, order, overflow);
        markDoubleBond(atom, At(text, pos + 1), false);
        if (overflow) {
            fail();
            return;
        }
        char const second = At(text, pos + 1);
        if ((ch == 'B' && second == 'r') || (ch == 'C' && second == 'l')) {
            AppendToLabel(atom.Label, second);
            ++pos;
        }
        prev = next;
        ++next;
        ++pos;
    }
    cur = next;
}

namespace {

// Matching parentheses of the text, found by counting; -1 for one without a partner.
std::vector<int> MatchingParentheses(std::string const& text)
{
    std::vector<int> match(text.size(), -1);
    std::vector<int> open;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(') {
            open.push_back(static_cast<int>(i));
        } else if (text[i] == ')' && !open.empty()) {
            match[i] = open.back();
            match[static_cast<size_t>(open.back())] = static_cast<int>(i);
            open.pop_back();
        }
    }
    return match;
}

// The '(' that the ')' at index close closes (0-based), -1 when none does.
int OpeningOf(std::string const& text, int close)
{
    int depth = 0;
    for (int j = close; j >= 0; --j) {
        char const c = text[static_cast<size_t>(j)];
        if (c == ')')
            ++depth;
        else if (c == '(' && --depth == 0)
            return j;
    }
    return -1;
}

bool IsRingRunCharacter(char c) { return c == '%' || IsDigit(c); }

// Ring closures written after a branch belong to the atom before the branch: the run moves in
// front of the '(' that opens it (and of the branches before it).
void MoveRingClosuresBeforeBranches(std::string& text)
{
    size_t from = 1;
    while (from < text.size()) {
        size_t k = from;
        while (k < text.size() && !(text[k - 1] == ')' && (text[k] == '%' || (text[k] >= '1' && text[k] <= '9'))))
            ++k;
        if (k >= text.size())
            return;
        size_t e = k;
        while (e < text.size() && IsRingRunCharacter(text[e]) && e - k < 80)
            ++e;
        std::string const run = text.substr(k, e - k);
        text.erase(k, e - k);
        int close = static_cast<int>(k) - 1;
        int dest = -1;
        for (;;) {
            int const open = OpeningOf(text, close);
            if (open < 0)
                break;
            if (open > 0 && text[static_cast<size_t>(open - 1)] == ')') {
                close = open - 1;
                continue;
            }
            dest = open;
            break;
        }
        if (dest < 0) {
            from = k;  // the run is dropped
            continue;
        }
        text.insert(static_cast<size_t>(dest), run);
        from = static_cast<size_t>(dest) + run.size();
    }
}

// A leading branch and a branch right after a dot are the chain itself: their parentheses go.
void RemoveBranchesThatStartChains(std::string& text)
{
    std::vector<int> const match = MatchingParentheses(text);
    std::vector<bool> removed(text.size(), false);
    size_t i = 0;
    while (i < text.size() && text[i] == '(' && match[i] > 0) {
        removed[i] = removed[static_cast<size_t>(match[i])] = true;
        while (i < text.size() && removed[i])
            ++i;
    }
    char previous = '\0';
    for (size_t j = 0; j < text.size(); ++j) {
        if (removed[j])
            continue;
        if (text[j] == '(' && previous == '.' && match[j] > static_cast<int>(j)) {
            removed[j] = removed[static_cast<size_t>(match[j])] = true;
            continue;
        }
        previous = text[j];
    }
    std::string kept;
    kept.reserve(text.size());
    for (size_t j = 0; j < text.size(); ++j)
        if (!removed[j])
            kept += text[j];
    text = kept;
}

bool Balanced(std::string const& text)
{
    int squares = 0, rounds = 0;
    for (char c : text) {
        squares += c == '[' ? 1 : c == ']' ? -1 : 0;
        rounds += c == '(' ? 1 : c == ')' ? -1 : 0;
    }
    return squares == 0 && rounds == 0;
}

bool AllowedInBracket(char c) { return c == '+' || c == '-' || c == '@' || IsDigit(c) || IsLetter(c); }

// Doubled bond or ring symbols, '@' outside brackets, empty brackets and characters that no
// bracket atom may hold.
bool CharactersAccepted(std::string const& text)
{
    int const n = static_cast<int>(text.size());
    for (int i = 2; i <= n; ++i) {
        char const c = At(text, i);
        char const b = At(text, i - 1);
        if ((c == '#' || c == '%' || c == '/' || c == ':' || c == '=' || c == '\\') && b == c)
            return false;
        if (c == '@')
            return false;
        if (b == '[') {
            if (c == ']')
                return false;
            int j = i;
            for (; j <= n && At(text, j) != ']'; ++j)
                if (!AllowedInBracket(At(text, j)))
                    return false;
            if (j > n)
                return false;
            i = j;
        }
    }
    return true;
}

// The text outside brackets with the brackets themselves; false for a bracket that is not
// closed, nested or empty, or whose content starts like no atom.
bool Skeleton(std::string const& text, std::string& skeleton)
{
    bool inside = false;
    std::string content;
    for (char c : text) {
        if (!inside) {
            if (c == ']')
                return false;
            if (c == '[') {
                inside = true;
                content.clear();
            }
            skeleton += c;
            continue;
        }
        if (c == '[')
            return false;
        if (c != ']') {
            content += c;
            continue;
        }
        if (content.empty())
            return false;
        char const first = content[0];
        if (!((first >= '1' && first <= '9') || IsUpper(first) || IsAromaticLetter(first)))
            return false;
        if (IsLetter(first) && content.size() > 1 && IsDigit(content[1]))
            return false;
        skeleton += c;
        inside = false;
    }
    return !inside;
}

// Every ring-closure number is opened and closed once, both before the next dot.
bool RingClosuresPaired(std::string const& s)
{
    int const n = static_cast<int>(s.size());
    std::vector<bool> closing(s.size() + 2, false);
    std::bitset<101> used;
    auto marked = [&](int pos) { return closing[static_cast<size_t>(pos)]; };
    for (int i = 1; i <= n; ++i) {
        if (marked(i))
            continue;
        char const c = At(s, i);
        if (c == '0')
            return false;
        if (c >= '1' && c <= '9') {
            int16_t const d = Number(std::string(1, c));
            if (Molunit::Errcode != 0 || used[static_cast<size_t>(d)])
                return false;
            int j = i + 1;
            // A digit of a '%' number is no closing of a one-digit ring.
            for (; j <= n && At(s, j) != '.'; ++j)
                if (At(s, j) == c && !marked(j) && At(s, j - 1) != '%' &&
                    !(At(s, j - 2) == '%' && IsDigit(At(s, j - 1))))
                    break;
            if (j > n || At(s, j) != c || (j == n && j == i + 1))
                return false;
            closing[static_cast<size_t>(j)] = true;
            used[static_cast<size_t>(d)] = true;
            continue;
        }
        if (c != '%')
            continue;
        char const d1 = At(s, i + 1);
        if (!(d1 >= '1' && d1 <= '9'))
            return false;
        char const d2 = At(s, i + 2);
        bool const two = IsDigit(d2);
        std::string const digits = two ? std::string{d1, d2} : std::string(1, d1);
        int16_t const number = Number(digits);
        if (Molunit::Errcode != 0 || used[static_cast<size_t>(number)])
            return false;
        int const width = two ? 3 : 2;
        int j = i + width;
        for (; j <= n && At(s, j) != '.'; ++j) {
            if (marked(j) || At(s, j) != '%' || At(s, j + 1) != d1)
                continue;
            if (two ? At(s, j + 2) == d2 : !IsDigit(At(s, j + 2)))
                break;
        }
        if (j > n || At(s, j) != '%')
            return false;
        for (int w = 0; w < width; ++w)
            closing[static_cast<size_t>(j + w)] = true;
        used[static_cast<size_t>(number)] = true;
        i += width - 1;
    }
    return true;
}

}  // namespace

bool CMolUnit::Getmoleculefromsmiles(std::string& text)
{
    if (!Atoms || !MoleculeEnds || NumberOfMolecules >= kMaxMolecules || NumberOfMolecules < 0 ||
        text.size() > kMaxSmilesLength)
        return false;
    // The molecules must cover the atoms, so that a rejected text removes only its own.
    if (NumberOfAtoms != LastAtom(NumberOfMolecules))
        return false;
    int16_t const first = static_cast<int16_t>(LastAtom(NumberOfMolecules) + 1);
    ++NumberOfMolecules;
    int16_t const m = NumberOfMolecules;
    int16_t const savedEnd = (*MoleculeEnds)[SlotOfMolunitSmiles(m)];
    auto reject = [&] {
        if (NumberOfAtoms >= first)
            Delatom(static_cast<int16_t>(NumberOfAtoms - first + 1));
        (*MoleculeEnds)[SlotOfMolunitSmiles(m)] = savedEnd;
        --NumberOfMolecules;
        return false;
    };

    std::string skeleton;
    if (!Balanced(text) || !CharactersAccepted(text) || !Skeleton(text, skeleton) || !RingClosuresPaired(skeleton))
        return reject();

    MoveRingClosuresBeforeBranches(text);
    RemoveBranchesThatStartChains(text);

    // The first atom read starts a molecule of its own, whatever the container holds already.
    int16_t endpos = 0, errpos = 0;
    int16_t cur = first;
    Via_string(1, endpos, 0, cur, text, errpos);
    (*MoleculeEnds)[SlotOfMolunitSmiles(m)] = static_cast<int16_t>(cur - 1);
    // A text without atoms gives no molecule, also when the container holds others.
    if (errpos != 0 || cur == first)
        return reject();
    int16_t const last = LastAtom(m);

    // Ring closures: each pending slot is joined to the next one carrying its number.
    for (int16_t i = first; i < last; ++i) {
        AtomRecord& a = Atom(i);
        for (int k = 1; k <= a.NeighbourCount; ++k) {
            if (a.Neighbours[SlotOfMolunitSmiles(k)] < 1 || a.BondOrders[SlotOfMolunitSmiles(k)] != 0)
                continue;
            int16_t const number = a.Neighbours[SlotOfMolunitSmiles(k)];
            bool joined = false;
            for (int16_t j = static_cast<int16_t>(i + 1); j <= last && !joined; ++j) {
                AtomRecord& b = Atom(j);
                for (int l = 1; l <= b.NeighbourCount; ++l) {
                    if (b.BondOrders[SlotOfMolunitSmiles(l)] != 0 || b.Neighbours[SlotOfMolunitSmiles(l)] != number)
                        continue;
                    int16_t const order = IsAromaticLabel(a.Label) && IsAromaticLabel(b.Label) ? 4 : 1;
                    a.Neighbours[SlotOfMolunitSmiles(k)] = j;
                    a.BondOrders[SlotOfMolunitSmiles(k)] = order;
                    b.Neighbours[SlotOfMolunitSmiles(l)] = i;
                    b.BondOrders[SlotOfMolunitSmiles(l)] = order;
                    joined = true;
                    break;
                }
            }
            if (!joined)
                return reject();
        }
    }
    // A closure left on the last atom has no partner.
    AtomRecord const& tail = Atom(last);
    for (int k = 1; k <= tail.NeighbourCount; ++k)
        if (tail.BondOrders[SlotOfMolunitSmiles(k)] == 0)
            return reject();

    // Aromatic five-membered rings with a pyrrole-type nitrogen, an oxygen or a sulphur.
    auto upper = [&](int16_t atom) {
        Atom(atom).Label = Wm01::Capped(Common::Uppercase(Atom(atom).Label), AtomRecord::kLabelCapacity);
    };
    for (int16_t x = first; x <= last; ++x) {
        AtomRecord const& ax = Atom(x);
        int16_t single = 0, double_ = 0, triple = 0, aromatic = 0;
        Bond_types_on_atom(x, single, double_, triple, aromatic);
        bool qualifies = false;
        if (ax.NeighbourCount == 2) {
            bool const bothAromatic = ax.BondOrders[1] == 4 && ax.BondOrders[2] == 4;
            qualifies = (ax.Label.find("nH") != std::string::npos && bothAromatic) ||
                (!ax.Label.empty() && (ax.Label[0] == 'o' || ax.Label[0] == 's'));
        } else if (ax.NeighbourCount == 3) {
            qualifies = aromatic == 2 && single == 1 && !ax.Label.empty() && ax.Label[0] == 'n';
        }
        if (!qualifies)
            continue;
        int sa = 1;
        while (sa <= ax.NeighbourCount && ax.BondOrders[SlotOfMolunitSmiles(sa)] != 4)
            ++sa;
        int sb = sa + 1;
        while (sb <= ax.NeighbourCount && ax.BondOrders[SlotOfMolunitSmiles(sb)] != 4)
            ++sb;
        if (sb > ax.NeighbourCount)
            continue;
        int16_t const a = ax.Neighbours[SlotOfMolunitSmiles(sa)];
        int16_t const b = ax.Neighbours[SlotOfMolunitSmiles(sb)];
        int16_t c = 0, d = 0;
        AtomRecord const& ra = Atom(a);
        for (int i = 1; i <= ra.NeighbourCount && d == 0; ++i) {
            int16_t const cc = ra.Neighbours[SlotOfMolunitSmiles(i)];
            if (cc == x || cc == b || ra.BondOrders[SlotOfMolunitSmiles(i)] != 4)
                continue;
            AtomRecord const& rc = Atom(cc);
            for (int j = 1; j <= rc.NeighbourCount && d == 0; ++j) {
                int16_t const dd = rc.Neighbours[SlotOfMolunitSmiles(j)];
                if (dd == a || dd == x || dd == b || rc.BondOrders[SlotOfMolunitSmiles(j)] != 4)
                    continue;
                AtomRecord const& rd = Atom(dd);
                for (int l = 1; l <= rd.NeighbourCount; ++l)
                    if (rd.Neighbours[SlotOfMolunitSmiles(l)] == b && rd.BondOrders[SlotOfMolunitSmiles(l)] == 4) {
                        c = cc;
                        d = dd;
                        break;
                    }
            }
        }
        if (d == 0)
            continue;
        int16_t aSingle = 0, aDouble = 0, aTriple = 0, aAromatic = 0;
        int16_t bSingle = 0, bDouble = 0, bTriple = 0, bAromatic = 0;
        Bond_types_on_atom(a, aSingle, aDouble, aTriple, aAromatic);
        Bond_types_on_atom(b, bSingle, bDouble, bTriple, bAromatic);
        Setup_bond_between_atoms(x, a, 1);
        Setup_bond_between_atoms(x, b, 1);
        upper(x);
        if (aAromatic == 2 && aSingle < 2) {
            Setup_bond_between_atoms(a, c, 2);
            Setup_bond_between_atoms(c, d, 1);
            upper(c);
            upper(a);
        }
        if (bAromatic == 2 && bSingle < 2) {
            Setup_bond_between_atoms(d, b, 2);
            Setup_bond_between_atoms(c, d, 1);
            upper(d);
            upper(b);
        }
    }
    return true;
}

void CMolUnit::Atomtypes_and_connectivity_fromsmilescode(std::string const& text)
{
    std::string copy = text;
    if (!Getmoleculefromsmiles(copy))
        return;
    Basefunc::Smiles_links.Addtypes_to_connectivitytable(*this, 1);
    Basefunc::Smiles_links.Addatomnumbers_to_connectivitytable(*this, 1);
}

void CMolUnit::Atomstringanalysis(int16_t atom, std::string const& s)
{
    if (s.find('+') != std::string::npos) {
        Wm01::Ferror = 20;
        return;
    }
    std::string t = s.substr(0, 80);
    if (!t.empty())
        t.pop_back();
    AtomRecord& a = Atom(atom);
    if (t == a.Label + "H")
        return;
    a.AtomType = 15;
    Wm01::Ferror = 19;
    Wm01::Unidentified_atomic_type = Wm01::Capped(s, 10);
}

}  // namespace PropertyEngine
