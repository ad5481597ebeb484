// The SMILES reader: the element table, the lexer, the parse into the molecule work area, and
// smilin_, which runs the whole read (macros, parse, valences, bond orders, rings, aromaticity).
#include "FlpCanon.h"
#include "FlpErrors.h"
#include "FlpMacros.h"
#include "FlpMolecule.h"
#include "FlpRings.h"
#include "FlpText.h"
#include "FlpWork.h"

#include <algorithm>
#include <array>
#include <string>

namespace flp {

namespace {

// Position z - 1 holds element z. One-letter symbols are padded with a blank, so entries compare
// as two characters.
constexpr const char* kElements[] = {
    "H ", "He", "Li", "Be", "B ", "C ", "N ", "O ", "F ", "Ne", "Na", "Mg", "Al", "Si", "P ", "S ", "Cl",
    "Ar", "K ", "Ca", "Sc", "Ti", "V ", "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge", "As", "Se",
    "Br", "Kr", "Rb", "Sr", "Y ", "Zr", "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb",
    "Te", "I ", "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er",
    "Tm", "Yb", "Lu", "Hf", "Ta", "W ", "Re", "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At",
    "Rn", "Fr", "Ra", "Ac", "Th", "Pa", "U ", "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm"};
static_assert(sizeof kElements / sizeof kElements[0] == 100);

// One slot more than there are elements, so the probing for a free slot while the table is built
// must end.
constexpr int kHashSlots = 101;

// Gives a start slot from 1 to 101. For "C " this is 19 * 67 + 91 * 32 = 4185, remainder 44, slot
// 45. The unsigned casts keep the remainder from going negative.
int StartSlot(char c1, char c2)
{
    return (19 * static_cast<unsigned char>(c1) + 91 * static_cast<unsigned char>(c2)) % kHashSlots + 1;
}

// Open-addressing table of the element symbols, built on first use: slot -> element number.
const std::array<int, kHashSlots + 1>& ElementHash()
{
    static const std::array<int, kHashSlots + 1> table = [] {
        std::array<int, kHashSlots + 1> t{};
        for (int z = 1; z <= 100; ++z) {
            const char* s = kElements[z - 1];
            int slot = StartSlot(s[0], s[1]);
            // A collision moves on by one slot, wrapping from 101 to 1; Lookup has to step the
            // same way.
            while (t[static_cast<size_t>(slot)] != 0)
                slot = slot % kHashSlots + 1;
            t[static_cast<size_t>(slot)] = z;
        }
        return t;
    }();
    return table;
}

// Returns the element number, or 0 for an unknown symbol once all slots have been tried; an empty
// slot does not end the search.
int Lookup(char c1, char c2)
{
    const auto& t = ElementHash();
    int slot = StartSlot(c1, c2);
    for (int probe = 0; probe < kHashSlots; ++probe) {
        const int z = t[static_cast<size_t>(slot)];
        if (z != 0 && kElements[z - 1][0] == c1 && kElements[z - 1][1] == c2)
            return z;
        slot = slot % kHashSlots + 1;
    }
    return 0;
}

bool Lower(char c) { return isclow_(c) != 0; }
bool Digit(char c) { return iscdig_(c) != 0; }

constexpr int kMaxParts = 10;
constexpr int kMaxLevels = 40;
// Ring numbers run from 0 to 99, the largest that '%' and two digits can give.
constexpr int kRingNumbers = 100;

}  // namespace

std::string_view ElementSymbol(int z)
{
    return z >= 1 && z <= 100 ? std::string_view(kElements[z - 1]) : std::string_view();
}

// Returns 0 for the elements that may stand outside brackets (B, C, N, O, F, P, S, Cl, Br, I) and
// 1 for any other number, including the 0 of an unknown symbol.
int needq_(int z)
{
    switch (z) {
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
        return 0;
    default:
        return 1;
    }
}

// Turns a symbol into its element number, or 0 if it is unknown or not allowed in this place. A
// lower-case first letter is raised for the lookup, so aromatic c finds carbon; ismile_ reads the
// aromaticity from the symbol text itself.
int numbof_(std::string_view symbol, int inBracket)
{
    if (symbol.empty() || symbol.size() > 2)
        return 0;
    char c1 = symbol[0];
    if (Lower(c1))
        c1 = static_cast<char>(c1 - 'a' + 'A');
    const char c2 = symbol.size() == 2 ? symbol[1] : ' ';
    // Outside brackets the second letter can be l or r, for Cl and Br; any other pair is refused,
    // and lexans_ falls back to the first letter.
    if (!inBracket && c2 != ' ' && c2 != 'l' && c2 != 'r')
        return 0;
    const int z = Lookup(c1, c2);
    if (!inBracket && needq_(z))
        return 0;
    return z;
}

void sminit_()
{
    natoms = 0;
    nparts = 0;
    cid.fill(0);
}

// Blanks the record of atom n. ismile_ does this in advance for the record after the newest atom,
// so a new atom starts from zeros.
void atinit_(int n)
{
    ssblk1.atsym.set(n, "??");
    atnumb(n) = ncon(n) = aromat(n) = hknown(n) = hcount(n) = charge(n) = pmap(n) = atomwt(n) = 0;
    for (int k = 1; k <= kMaxNeighbours; ++k)
        con(n, k) = bond(n, k) = 0;
}

// Flags an error without stopping the parse; ismile_ refuses the text at the end if the flag is
// set.
void errout_(int /*pos*/, int& flag) { flag = 1; }

// Reads one token at the 1-based position p, moves p past it and returns its kind, with its text
// in symbol and its number in value. The caller keeps inBracket between calls but it is switched
// here, because a character can change its meaning inside brackets: '-' is a bond outside and a
// charge inside.
int lexans_(int& p, std::string_view text, int& inBracket, std::string& symbol, int& value)
{
    const int len = std::min(static_cast<int>(text.size()), kSmilesLength);
    // A position beyond either end reads as a blank, so looking ahead or back needs no bounds
    // check.
    auto at = [&](int q) { return q >= 1 && q <= len ? text[static_cast<size_t>(q - 1)] : ' '; };
    value = 0;
    symbol.clear();
    if (p < 1 || p > len || at(p) == ' ')
        return kTokEnd;
    const int start = p;
    const char c = at(p);
    auto done = [&](int kind) {
        symbol.assign(text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(p - start)));
        return kind;
    };
    // An element symbol at p: the two-letter symbol first when a lower-case letter follows.
    auto letter = [&]() {
        // In Cl the pair is chlorine; in Cc the pair is refused, C is returned alone and c waits
        // for the next call.
        if (Lower(at(p + 1))) {
            const char two[2] = {c, at(p + 1)};
            if (const int z = numbof_(std::string_view(two, 2), inBracket); z > 0) {
                value = z;
                p += 2;
                return done(kTokAtom);
            }
        }
        value = numbof_(std::string_view(&c, 1), inBracket);
        ++p;
        return done(value > 0 ? kTokAtom : kTokBad);
    };

    if (!inBracket) {
        switch (c) {
        case '-':
            value = 1;
            ++p;
            return done(kTokBond);
        case '=':
            value = 2;
            ++p;
            return done(kTokBond);
        case '#':
            value = 3;
            ++p;
            return done(kTokBond);
        case ':':
            value = 4;
            ++p;
            return done(kTokBond);
        case '.':
            ++p;
            return done(kTokDot);
        case 'H':
            ++p;
            return done(kTokExtraH);
        case '(':
            ++p;
            return done(kTokOpenBranch);
        case ')':
            ++p;
            return done(kTokCloseBranch);
        case '[':
            ++p;
            inBracket = 1;
            return done(kTokOpenBracket);
        case '*':
            ++p;
            return done(kTokWild);
        case '%':
            if (Digit(at(p + 1)) && Digit(at(p + 2))) {
                value = (at(p + 1) - '0') * 10 + (at(p + 2) - '0');
                p += 3;
                return done(kTokRing);
            }
            ++p;
            return done(kTokBad);
        default:
            break;
        }
        if (Digit(c)) {
            value = c - '0';
            ++p;
            return done(kTokRing);
        }
        if (isclet_(c))
            return letter();
        ++p;
        return done(kTokBad);
    }

    if (c == ']') {
        ++p;
        inBracket = 0;
        return done(kTokCloseBracket);
    }
    if (c == '+' || c == '-') {
        const int sign = c == '+' ? 1 : -1;
        ++p;
        value = sign;
        // One digit may follow the sign, so +2 gives 2. In ++ the signs are separate tokens, which
        // ismile_ adds up.
        if (Digit(at(p))) {
            const int d = at(p) - '0';
            ++p;
            value = d == 1 ? sign : sign * d;
        }
        return done(kTokCharge);
    }
    if (Digit(c)) {
        // A number is an isotope when it directly follows the opening bracket, as in [13C], with
        // up to three digits; the digits of hydrogen counts and charges are taken along with their
        // own tokens.
        if (at(p - 1) != '[') {
            ++p;
            return done(kTokBad);
        }
        for (int n = 0; n < 3 && Digit(at(p)); ++n, ++p)
            value = value * 10 + (at(p) - '0');
        return done(kTokIsotope);
    }
    if (c == 'H') {
        // H is the atom itself in [H] and [2H], and a hydrogen count after another symbol: [nH]
        // gives 1 and [NH4+] gives 4.
        const bool atomItself = at(p - 1) == '[' || (Digit(at(p - 1)) && at(p - 2) == '[');
        if (!atomItself) {
            ++p;
            value = 1;
            if (Digit(at(p))) {
                value = at(p) - '0';
                ++p;
            }
            return done(kTokHCount);
        }
    }
    if (isclet_(c))
        return letter();
    ++p;
    return done(kTokBad);
}

// Parses the line up to its first blank into atoms, bonds and parts; what follows the blank
// becomes the title. Returns the number of parts, or 0 when the text is empty or refused, and
// nparts is then 0 too.
int ismile_(std::string_view lineIn)
{
    // A copy on the stack: the line may be one of the molecule's own texts, rewritten below.
    std::array<char, kSmilesLength> line;
    line.fill(' ');
    std::copy_n(lineIn.begin(), std::min(lineIn.size(), line.size()), line.begin());
    nparts = 0;
    if (line[0] == ' ')
        return 0;
    const auto blank = std::find(line.begin(), line.end(), ' ');
    ssblk1.smiles.resize(kSmilesLength, ' ');
    ssblk1.title.resize(kSmilesLength, ' ');
    std::fill(std::copy(line.begin(), blank, ssblk1.smiles.begin()), ssblk1.smiles.end(), ' ');
    std::fill(std::copy(blank == line.end() ? blank : blank + 1, line.end(), ssblk1.title.begin()), ssblk1.title.end(),
              ' ');
    sminit_();
    atinit_(1);
    cymemb.fill(0);

    struct RingSlot {
        int atom = 0, code = 1;
        bool open = false, doubled = false;
    };
    std::array<RingSlot, kRingNumbers> ring{};
    std::array<int, kMaxLevels + 1> current{};  // the current atom of each branch level
    int level = 1, pending = 1, isotope = 0, bad = 0, inBracket = 0, bracketAtom = 0;
    std::string symbol, previous;
    // lexans_ reads through this view, so ssblk1.smiles must keep its buffer until the parse is
    // done.
    const std::string_view text = ssblk1.smiles;
    auto fail = [] {
        nparts = 0;
        return 0;
    };

    // Each token but the end moves p forward, so the loop ends within 256 tokens.
    for (int p = 1;;) {
        const int pos = p;
        int value = 0;
        const int kind = lexans_(p, text, inBracket, symbol, value);
        if (kind == kTokEnd)
            break;
        switch (kind) {
        case kTokBond:
            // The order waits for the next atom or ring digit, which uses it and sets pending back
            // to a single bond.
            pending = value;
            break;
        case kTokCharge:
            // Single signs add up and a larger number replaces: ++ gives 1 + 1 = 2, and so does
            // +2.
            if (bracketAtom == 0)
                errout_(pos, bad);
            else
                charge(bracketAtom) = (value == 1 || value == -1) ? charge(bracketAtom) + value : value;
            break;
        case kTokDot:
            // Without a current atom, the next one starts a new part.
            current[static_cast<size_t>(level)] = 0;
            break;
        case kTokExtraH:
            if (const int a = current[static_cast<size_t>(level)]; a == 0) {
                errout_(pos, bad);
            } else {
                hcount(a) += 1;
                hknown(a) = 1;
            }
            break;
        case kTokHCount:
            if (bracketAtom == 0) {
                errout_(pos, bad);
            } else {
                hcount(bracketAtom) = value;
                hknown(bracketAtom) = 1;
            }
            break;
        case kTokOpenBranch:
            if (level == kMaxLevels)
                return fail();
            ++level;
            // The branch begins at the atom it hangs on; closing it steps back one level, where
            // that atom is still current.
            current[static_cast<size_t>(level)] = current[static_cast<size_t>(level - 1)];
            break;
        case kTokCloseBranch:
            if (level > 1)
                --level;
            break;
        case kTokOpenBracket:
            bracketAtom = 0;
            isotope = 0;
            break;
        case kTokCloseBracket:
            // A bracket states its hydrogens in full, so hknown is set even when no H was written
            // and the count stays 0.
            if (bracketAtom == 0)
                errout_(pos, bad);
            else
                hknown(bracketAtom) = 1;
            bracketAtom = 0;
            break;
        case kTokIsotope:
            isotope = value;
            break;
        case kTokRing: {
            // The same ring number twice running, as in C11, would open and close a ring on one
            // atom.
            if (symbol == previous)
                return fail();
            const int b = current[static_cast<size_t>(level)];
            if (b == 0) {  // nothing to close a ring on
                errout_(pos, bad);
                break;
            }
            RingSlot& slot = ring[static_cast<size_t>(value)];
            if (!slot.open) {
                slot = RingSlot{b, pending, true, pending == 2};
            } else {
                const int a = slot.atom;
                // A closure on its own atom or across an existing bond would make a loop or a
                // two-membered ring.
                if (a == b || konect_(a, b) != 0 || ncon(a) == kMaxNeighbours || ncon(b) == kMaxNeighbours)
                    return fail();
                int codeA = 4, codeB = 4;
                if (!(aromat(a) && aromat(b))) {
                    // A double bond written at either digit holds: C=1CCCCC1 gets 2 from the
                    // opening digit, C1CCCCC=1 gets 2 from the closing one.
                    codeB = slot.doubled ? std::max(2, pending) : pending;
                    codeA = (slot.doubled || pending == 2) ? 2 : slot.code;
                    // One bond has one order: where the two digits disagree the stronger wins.
                    codeA = codeB = std::max(codeA, codeB);
                }
                // A closure across a dot joins the two parts into one.
                if (const int pa = std::min(pmap(a), pmap(b)), pb = std::max(pmap(a), pmap(b)); pa != pb) {
                    // Parts above the dropped number move down by one, so the numbers stay 1 to
                    // nparts without gaps, as the loop over parts in rfindr_ expects.
                    for (int i = 1; i <= natoms; ++i)
                        if (pmap(i) == pb)
                            pmap(i) = pa;
                        else if (pmap(i) > pb)
                            --pmap(i);
                    --nparts;
                }
                con(a, ncon(a) + 1) = b;
                bond(a, ncon(a) + 1) = codeA;
                ++ncon(a);
                con(b, ncon(b) + 1) = a;
                bond(b, ncon(b) + 1) = codeB;
                ++ncon(b);
                // The number is free again, so C1CC1C1CC1 can use 1 for two rings.
                slot = RingSlot{};
            }
            pending = 1;
            break;
        }
        case kTokAtom:
        case kTokWild: {
            if (natoms == kMaxAtoms)
                return fail();
            const int n = natoms + 1;
            const int z = kind == kTokWild ? 0 : value;
            const int c = current[static_cast<size_t>(level)];
            if (c != 0 && ncon(c) == kMaxNeighbours)
                return fail();
            if (c == 0 && nparts == kMaxParts)
                return fail();
            natoms = n;
            atnumb(n) = z;
            ssblk1.atsym.set(n, symbol);
            aromat(n) = Lower(symbol[0]) ? 1 : 0;
            orig(n) = n;
            if (inBracket) {
                atomwt(n) = isotope;
                isotope = 0;
                bracketAtom = n;
            }
            // cid links text positions to atoms. The second letter of a symbol is marked negative,
            // so that fixsmi_ rewrites first letters only.
            cid(pos) = n;
            if (symbol.size() == 2)
                cid(pos + 1) = -n;
            if (c == 0) {
                pmap(n) = ++nparts;
            } else {
                pmap(n) = pmap(c);
                // Two aromatic atoms get code 4 whatever bond was written, even for a link between
                // two rings; arodef_ later keeps it for ring bonds alone.
                const int code = aromat(c) && aromat(n) ? 4 : pending;
                con(c, ncon(c) + 1) = n;
                bond(c, ncon(c) + 1) = code;
                ++ncon(c);
                con(n, 1) = c;
                bond(n, 1) = code;
                ncon(n) = 1;
            }
            pending = 1;
            current[static_cast<size_t>(level)] = n;
            if (n < kMaxAtoms)
                atinit_(n + 1);
            break;
        }
        default:
            errout_(pos, bad);
            break;
        }
        previous = symbol;
    }

    bool ringOpen = false;
    for (const RingSlot& r : ring)
        ringOpen = ringOpen || r.open;
    // An unclosed bracket is as bad as a stray one: its atom's hydrogens were never settled.
    if (bad || inBracket || natoms == 0 || level > 1 || ringOpen)
        return fail();
    return nparts;
}

// Brings the case of the first letter in line with the flags arodef_ has set: for C1=CC=CC=C1 the
// six symbols become c.
void fixcas_()
{
    for (int i = 1; i <= natoms; ++i) {
        char* s = ssblk1.atsym.at(i);
        if (aromat(i) && iscup_(s[0]))
            s[0] = static_cast<char>(s[0] - 'A' + 'a');
        else if (!aromat(i) && isclow_(s[0]))
            s[0] = static_cast<char>(s[0] - 'a' + 'A');
    }
}

// Copies the case settled by fixcas_ into the SMILES text, so it must run after it; cid tells
// which characters begin an atom symbol.
void fixsmi_()
{
    std::string& s = ssblk1.smiles;
    for (int p = 1; p <= kSmilesLength && p <= static_cast<int>(s.size()); ++p) {
        if (s[static_cast<size_t>(p - 1)] == ' ')
            break;
        const int n = cid(p);
        if (n > 0 && (p == 1 || n != cid(p - 1)))
            s[static_cast<size_t>(p - 1)] = ssblk1.atsym(n)[0];
    }
}

// The steps build on each other: rfindr_ needs the atoms and bonds from ismile_, arodef_ the ring
// tables from rfindr_, and fixcas_ the flags from arodef_. A failure at any of the checks leaves
// both ok and nparts at 0.
void smilin_(std::string_view text, int /*report*/, int& ok)
{
    ok = 0;
    // Kept between calls so that a read allocates nothing once the buffer exists.
    static std::string line;
    line.assign(text.substr(0, std::min(text.size(), static_cast<size_t>(kSmilesLength))));
    line.resize(kSmilesLength, ' ');
    ssblk1.insmi.assign(line);
    const size_t blank = line.find(' ');
    const size_t slash = line.find('/');
    // A slash after the first blank belongs to the title and does not call for macro expansion.
    if (slash != std::string::npos && (blank == std::string::npos || slash < blank)) {
        macsmi_(line);
        line.resize(kSmilesLength, ' ');
    }
    if (ismile_(line) == 0) {
        nparts = 0;
        return;
    }
    // rfindr_ leaves ok untouched for a structure without rings, so it has to be 1 before that
    // call.
    ok = 1;
    rmbord_();
    int assigned = 0;
    border_(assigned);
    if (!assigned) {
        nparts = 0;
        ok = 0;
        error_("(SMILIN) BORDER rejects impossible structure");
        return;
    }
    rfindr_(ok);
    if (!ok) {
        nparts = 0;
        error_("(SMILIN) Exceeded ring length limit");
        return;
    }
    arodef_();
    fixcas_();
    fixsmi_();
}

}  // namespace flp
