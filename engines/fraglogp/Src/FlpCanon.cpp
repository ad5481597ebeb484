/*
 * Ranks the atoms of the molecule in the work area and writes it as a unique SMILES. zcanon_ sorts
 * the atoms by their own properties, refines the order through their neighbours and leaves the
 * ranks in zorder; zgenes_ then walks each part from its lowest-ranked atom and fills usmiles and
 * uniqat, so it needs those ranks first. cansrt_ sorts the list that zcanon_ puts in gRank, while
 * genes1_ and rcfix_ pass tokens and ring closures through gWriter. bigone_ sits on top: it cuts a
 * SMILES to its largest part and has that read and ranked again. The shared records hold one
 * molecule at a time, so two calculations must not run side by side.
 */
#include "FlpCanon.h"

#include "FlpErrors.h"
#include "FlpMolecule.h"
#include "FlpText.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace flp {

namespace {

// Ranking list: position p holds an atom with its keys and rank.
struct Ranking {
    std::array<int, kMaxAtoms + 1> atom{}, high{}, low{}, rank{};
    int n = 0;
};
Ranking gRank;

// The low key counts only when the high keys are equal; positions with both keys equal share a
// rank.
bool KeyAbove(int p, int q)
{
    const auto i = static_cast<size_t>(p), j = static_cast<size_t>(q);
    return gRank.high[i] != gRank.high[j] ? gRank.high[i] > gRank.high[j] : gRank.low[i] > gRank.low[j];
}

// Writing state of the unique SMILES.
enum Visit { kUnvisited, kVisited, kOtherPart };
// kTraversed bonds are the ones written as steps of the walk and are reset before each pass;
// kClosure bonds stay marked, which keeps a later pass from walking them.
enum BondState { kBondUnvisited, kTraversed, kClosure, kBondOtherPart };

struct Writer {
    std::array<Visit, kMaxAtoms + 1> visit{};
    std::array<std::string, kMaxAtoms + 1> token;
    std::array<std::string, kMaxAtoms + 1> closures;
    std::array<BondState, (kMaxAtoms + 1) * (kMaxNeighbours + 1)> bondState{};
    int written = 0;  // output positions used so far, all parts
    // Row a, slot k, with index 0 unused in both: atom 2, slot 3 is entry 2 * 9 + 3 = 21. There is
    // no range check here, so k must stay within 1..ncon(a).
    BondState& state(int a, int k) { return bondState[static_cast<size_t>(a * (kMaxNeighbours + 1) + k)]; }
};
Writer gWriter;

// True when the atom's symbol leads back to its atomic number through numbof_; gensym_ handles an
// atom that fails this as a wild one.
bool ReadsBack(int a) { return numbof_(ssblk1.atsym(a), 1) == atnumb(a); }

// The slot of b that holds a and is still in the given state (0 when none).
int SlotInState(int b, int a, BondState s)
{
    // A bond is listed once at each of its ends, so a change of state at one end has to be
    // repeated in the slot found here.
    for (int k = 1; k <= ncon(b); ++k)
        if (con(b, k) == a && gWriter.state(b, k) == s)
            return k;
    return 0;
}

// Closure numbers up to 9 are one digit, larger ones take a percent sign and two digits: 12
// becomes %12. Values above 99 are written as 99.
void AppendDigit(std::string& token, int value)
{
    if (value < 0)
        value = 0;
    if (value <= 9) {
        token += static_cast<char>('0' + value);
        return;
    }
    std::string two(2, ' ');
    x2digs_(std::min(value, 99), two);
    token += '%';
    token += two;
}

}  // namespace

// Packs the atom's own properties into decimal fields, the number of neighbours weighing most. A
// methyl carbon (1 neighbour, bond code 1, Z 6, 3 hydrogens) gives 10106003, a carbonyl oxygen
// 10208000, so the methyl carbon ranks lower.
int ginord_(int atom)
{
    int codes = 0;
    for (int k = 1; k <= ncon(atom); ++k)
        codes += bond(atom, k);
    const int q = charge(atom);
    const int chargeClass = q == 0 ? 0 : (q < 0 ? 1 : 2);
    return 10000000 * ncon(atom) + 100000 * codes + 1000 * atnumb(atom) + 100 * chargeClass + 10 * std::abs(q) +
        hcount(atom);
}

// The mass label separates atoms whose first key is equal.
int ginor2_(int atom) { return 10 * atomwt(atom); }

// Shell sort of gRank by rising keys. The gaps follow 1, 4, 13, 40: 20 atoms are sorted with 13, 4
// and 1. A nonzero insertion goes straight to gap 1, which is cheap on a list that is already
// nearly in order.
void cansrt_(int insertion)
{
    const int n = gRank.n;
    int gap = 1;
    if (insertion == 0)
        while (3 * gap + 1 <= n)
            gap = 3 * gap + 1;
    for (; gap >= 1; gap = (gap - 1) / 3) {
        for (int i = gap + 1; i <= n; ++i) {
            const auto iu = static_cast<size_t>(i);
            const int atom = gRank.atom[iu], high = gRank.high[iu], low = gRank.low[iu], rank = gRank.rank[iu];
            int j = i;
            while (j > gap) {
                const auto ju = static_cast<size_t>(j - gap);
                const bool above = gRank.high[ju] != high ? gRank.high[ju] > high : gRank.low[ju] > low;
                // Stopping at equal keys keeps tied entries in their present order during the gap
                // 1 run.
                if (!above)
                    break;
                const auto dst = static_cast<size_t>(j);
                gRank.atom[dst] = gRank.atom[ju];
                gRank.high[dst] = gRank.high[ju];
                gRank.low[dst] = gRank.low[ju];
                gRank.rank[dst] = gRank.rank[ju];
                j -= gap;
            }
            const auto dst = static_cast<size_t>(j);
            gRank.atom[dst] = atom;
            gRank.high[dst] = high;
            gRank.low[dst] = low;
            gRank.rank[dst] = rank;
        }
        if (gap == 1)
            break;
    }
}

void zcanon_()
{
    const int n = natoms;
    if (n <= 0)
        return;
    if (n == 1) {
        zorder(1) = 1;
        return;
    }
    // cansrt_ takes the list length from here, not from natoms.
    gRank.n = n;
    for (int p = 1; p <= n; ++p) {
        const auto pu = static_cast<size_t>(p);
        gRank.atom[pu] = p;
        gRank.high[pu] = ginord_(p);
        gRank.low[pu] = ginor2_(p);
        gRank.rank[pu] = 0;
    }
    int insertion = 0;
    int lastClasses = 0;
    // Every pass adds a class or breaks a tie; the bound only guards against a structure the
    // refinement cannot separate.
    const int maxPasses = 4 * n + 8;
    for (int pass = 1; pass <= maxPasses; ++pass) {
        cansrt_(insertion);
        insertion = 0;
        // Ranks are dense: they rise by one where the key rises, so the last rank is also the
        // number of classes, and n classes mean that no tie is left.
        gRank.rank[1] = 1;
        for (int p = 2; p <= n; ++p)
            gRank.rank[static_cast<size_t>(p)] = gRank.rank[static_cast<size_t>(p - 1)] + (KeyAbove(p, p - 1) ? 1 : 0);
        for (int p = 1; p <= n; ++p)
            zorder(gRank.atom[static_cast<size_t>(p)]) = gRank.rank[static_cast<size_t>(p)];
        const int classes = gRank.rank[static_cast<size_t>(n)];
        if (classes == n)
            return;
        if (classes > lastClasses) {
            lastClasses = classes;
        } else {
            // Refinement has stalled with fewer classes than atoms, so two adjacent ranks must be
            // equal and first is always found. The tied atom with the smallest symbol is singled
            // out; equal symbols leave the first one.
            int first = 0;
            for (int p = 2; p <= n && first == 0; ++p)
                if (gRank.rank[static_cast<size_t>(p)] == gRank.rank[static_cast<size_t>(p - 1)])
                    first = p - 1;
            int picked = first;
            for (int p = first + 1;
                 p <= n && gRank.rank[static_cast<size_t>(p)] == gRank.rank[static_cast<size_t>(first)]; ++p)
                if (ssblk1.atsym(gRank.atom[static_cast<size_t>(p)]) <
                    ssblk1.atsym(gRank.atom[static_cast<size_t>(picked)]))
                    picked = p;
            // Doubling makes room for a rank just below the tied group: ranks 1, 2, 2 become 2, 4,
            // 4, and the picked atom gets 3.
            for (int p = 1; p <= n; ++p)
                gRank.rank[static_cast<size_t>(p)] *= 2;
            gRank.rank[static_cast<size_t>(picked)] -= 1;
            insertion = 1;
        }
        for (int p = 1; p <= n; ++p) {
            const auto pu = static_cast<size_t>(p);
            const int a = gRank.atom[pu];
            // The squares tell apart neighbourhoods with the same sum: neighbours ranked 1 and 4
            // or 2 and 3 both sum to 5, but their squares give 17 and 13.
            int sum = 0, squares = 0;
            for (int k = 1; k <= ncon(a); ++k) {
                const int z = zorder(con(a, k));
                sum += z;
                squares += z * z;
            }
            gRank.high[pu] = 200 * gRank.rank[pu] + sum;
            gRank.low[pu] = squares;
        }
    }
    // Reached only when the passes run out: sorted positions serve as ranks, so that zorder still
    // holds each number 1..n once.
    for (int p = 1; p <= n; ++p)
        zorder(gRank.atom[static_cast<size_t>(p)]) = p;
}

void cangen_()
{
    zcanon_();
    zgenes_();
}

void zgenes_()
{
    std::string text;
    for (int i = 1; i <= kMaxAtoms; ++i)
        uniqat(i) = 0;
    // genes1_ continues numbering from this count, so uniqat runs on across the parts; it has to
    // restart for each molecule.
    gWriter.written = 0;
    std::array<bool, kMaxAtoms + 1> done{};
    const int parts = std::clamp(nparts, 0, kMaxAtoms);
    bool failed = false;
    for (int count = 1; count <= parts; ++count) {
        int root = 0;
        for (int a = 1; a <= natoms; ++a) {
            const int p = pmap(a);
            if (p < 1 || p > parts || done[static_cast<size_t>(p)])
                continue;
            // Taking the lowest rank among all unfinished parts also fixes the order of the parts
            // in the text, which therefore need not follow the pmap numbers.
            if (root == 0 || zorder(a) < zorder(root))
                root = a;
        }
        if (root == 0) {
            error_("(ZGENES) FAILED TO FIND A ROOT; SMILES blank.");
            failed = true;
            break;
        }
        if (count > 1)
            text += '.';
        genes1_(root, text);
        done[static_cast<size_t>(pmap(root))] = true;
    }
    if (!failed && static_cast<int>(text.size()) > kSmilesLength) {
        // A cut text would name another structure; a blank one makes every reader refuse it.
        error_("(ZGENES) UNIQUE SMILES TOO LONG; SMILES blank.");
        failed = true;
    }
    ssblk1.usmiles = Fixed(failed ? std::string_view() : std::string_view(text), kSmilesLength);
}

// Appends one part in two walks. The first finds the ring closures, and rcfix_ adds their numbers
// to the tokens; the second walks the remaining tree, meets no closure and yields the final text.
// The first text cannot be used, since it lacks the numbers and may hold branches for bonds that
// later turned into closures.
void genes1_(int root, std::string& text)
{
    Writer& w = gWriter;
    const int part = pmap(root);
    for (int a = 1; a <= natoms; ++a) {
        const auto au = static_cast<size_t>(a);
        if (pmap(a) == part) {
            w.token[au] = gensym_(a);
            w.closures[au].clear();
            w.visit[au] = kUnvisited;
        } else {
            w.visit[au] = kOtherPart;
        }
        for (int k = 1; k <= ncon(a); ++k)
            w.state(a, k) = w.visit[au] == kOtherPart ? kBondOtherPart : kBondUnvisited;
    }
    // Each pass starts again at this position, so the second walk overwrites the uniqat entries of
    // the first.
    const int base = w.written;
    std::string partText;
    std::array<int, kMaxAtoms + 1> stack{};
    for (int pass = 1; pass <= 3; ++pass) {
        for (int a = 1; a <= natoms; ++a) {
            if (w.visit[static_cast<size_t>(a)] == kOtherPart)
                continue;
            w.visit[static_cast<size_t>(a)] = kUnvisited;
            for (int k = 1; k <= ncon(a); ++k)
                if (w.state(a, k) == kTraversed)
                    w.state(a, k) = kBondUnvisited;
        }
        partText = w.token[static_cast<size_t>(root)];
        w.visit[static_cast<size_t>(root)] = kVisited;
        int position = base + 1;
        uniqat(position) = root;
        int depth = 0;
        int found = 0;
        int current = root;
        // Each step writes an atom or closes a branch, so 2 * natoms steps end every walk.
        for (int step = 0; step <= 4 * kMaxAtoms; ++step) {
            int chosen = 0, candidates = 0;
            bool locked = false;
            for (int k = 1; k <= ncon(current); ++k) {
                if (w.state(current, k) != kBondUnvisited)
                    continue;
                const int next = con(current, k);
                const auto nu = static_cast<size_t>(next);
                // A visited neighbour over an unused bond closes a ring. The number is stored as a
                // single character, '0' plus the count, so closure 12 is '<' until AppendDigit
                // spells it out.
                if (w.visit[nu] == kVisited) {
                    ++found;
                    const char digit = static_cast<char>('0' + std::min(found, 200));
                    w.closures[static_cast<size_t>(current)] += digit;
                    w.closures[nu] += digit;
                    const int back = SlotInState(next, current, kBondUnvisited);
                    w.state(current, k) = kClosure;
                    if (back > 0)
                        w.state(next, back) = kClosure;
                } else if (w.visit[nu] == kUnvisited) {
                    ++candidates;
                    if (locked)
                        continue;
                    // A double or triple ring bond is followed at once, whatever the ranks. Left
                    // for later it could become a closure, and closure numbers carry no bond
                    // symbol except in the case rcfix_ marks.
                    if (cybond(current, k) >= 1 && (bond(current, k) == 2 || bond(current, k) == 3)) {
                        chosen = k;
                        locked = true;
                    } else if (chosen == 0 || zorder(next) <= zorder(con(current, chosen))) {
                        chosen = k;
                    }
                }
            }
            if (candidates == 0) {
                if (depth == 0)
                    break;
                current = stack[static_cast<size_t>(depth--)];
                partText += ')';
                continue;
            }
            // The branch atom is pushed once per extra neighbour. With three neighbours left, the
            // two of lowest rank go in parentheses and the last continues the chain without any.
            if (candidates > 1) {
                stack[static_cast<size_t>(++depth)] = current;
                partText += '(';
            }
            // Only codes 2 and 3 get a symbol; every other bond is implied by the neighbouring
            // tokens.
            const int code = bond(current, chosen);
            if (code == 2)
                partText += '=';
            else if (code == 3)
                partText += '#';
            const int next = con(current, chosen);
            partText += w.token[static_cast<size_t>(next)];
            const int back = SlotInState(next, current, kBondUnvisited);
            w.state(current, chosen) = kTraversed;
            if (back > 0)
                w.state(next, back) = kTraversed;
            w.visit[static_cast<size_t>(next)] = kVisited;
            uniqat(++position) = next;
            current = next;
        }
        w.written = position;
        if (found == 0)
            break;
        rcfix_();
    }
    text += partText;
}

// Renumbers the closures of the current part and appends them to the atom tokens. It must run once
// per part, after a complete walk, because a second run would append the numbers again.
void rcfix_()
{
    Writer& w = gWriter;
    for (int i = 1; i <= natoms; ++i) {
        const auto iu = static_cast<size_t>(i);
        std::string& own = w.closures[iu];
        if (w.visit[iu] == kOtherPart || own.size() < 2 || uniqat(i) == 0)
            continue;
        // Closures were numbered in neighbour-slot order, which depends on the input. Here the
        // atom's numbers are handed out again in rising order to its partners as they appear in
        // the output: if the first partner holds 2 and the second 1, they end with 1 and 2. The
        // atom's own set of numbers does not change.
        csort_(own, static_cast<int>(own.size()));
        size_t next = 0;
        for (int p = 1; p <= w.written && next < own.size(); ++p) {
            const int j = uniqat(p);
            if (j == i || konect_(i, j) == 0)
                continue;
            std::string& theirs = w.closures[static_cast<size_t>(j)];
            for (const char d : own) {
                const size_t at = theirs.find(d);
                if (at != std::string::npos) {
                    theirs[at] = own[next++];
                    break;
                }
            }
        }
    }
    for (int a = 1; a <= natoms; ++a) {
        const auto au = static_cast<size_t>(a);
        std::string& list = w.closures[au];
        if (w.visit[au] == kOtherPart || list.empty())
            continue;
        if (list.size() >= 2)
            csort_(list, static_cast<int>(list.size()));
        // An atom with a terminal neighbour and two double bonds to ring neighbours marks its
        // closures as double.
        int terminal = 0, doubles = 0;
        for (int k = 1; k <= ncon(a); ++k) {
            if (ncon(con(a, k)) == 1)
                ++terminal;
            else if (bond(a, k) == 2)
                ++doubles;
        }
        const bool markDouble = ncon(a) > 2 && terminal >= 1 && doubles >= 2;
        for (const char d : list) {
            if (markDouble)
                w.token[au] += '=';
            AppendDigit(w.token[au], static_cast<unsigned char>(d) - 48);
        }
    }
}

// Builds the atom's text without closures, such as [NH4+] for a nitrogen with four hydrogens and
// charge 1, or [13CH4].
std::string gensym_(int a)
{
    const int z = atnumb(a);
    const int q = charge(a);
    const bool wild = z == 0 || !ReadsBack(a);
    bool brackets = false;
    if (wild)
        brackets = q != 0;
    else
        brackets = !(q == 0 && needq_(z) == 0 && atomwt(a) == 0 && hcount(a) == normh_(a));
    std::string t;
    if (brackets)
        t += '[';
    if (atomwt(a) > 0)
        t += std::to_string(std::min(atomwt(a), 999));
    const std::string_view sym = ssblk1.atsym(a);
    t += sym[0];
    if (sym[1] != ' ')
        t += sym[1];
    if (brackets && hcount(a) > 0) {
        t += 'H';
        if (hcount(a) > 1)
            t += static_cast<char>('0' + std::min(hcount(a), 9));
    }
    if (q > 0) {
        t += '+';
        if (q > 1)
            t += static_cast<char>('0' + std::min(q, 9));
    } else if (q < 0) {
        t += '-';
        if (q < -1)
            t += static_cast<char>('0' + std::min(-q, 9));
    }
    if (brackets)
        t += ']';
    return t;
}

// Hydrogens implied by a bare symbol: the normal valence less the bonds in use. Elements not
// listed give 0, so a hydrogen on one of them puts it in brackets.
int normh_(int a)
{
    const int z = atnumb(a);
    int base = 0;
    switch (z) {
    case 5:
        base = 3;
        break;
    case 6:
        base = 4;
        break;
    case 7:
        base = 3;
        break;
    case 8:
        base = 2;
        break;
    case 9:
        base = 1;
        break;
    case 15:
        base = 3;
        break;
    case 16:
        base = 2;
        break;
    case 17:
    case 35:
    case 53:
        base = 1;
        break;
    default:
        return 0;
    }
    const bool aromatic = aromat(a) != 0;
    int u = 0;
    if (aromatic) {
        int aromaticNeighbours = 0;
        for (int k = 1; k <= ncon(a); ++k) {
            if (aromat(con(a, k)) != 0)
                ++aromaticNeighbours;
            else
                u += bond(a, k);
        }
        // Two or more aromatic neighbours add one for the ring's double bond. A benzene carbon
        // uses 2 + 1 = 3 of 4 and keeps one hydrogen, a fusion carbon uses all 4. A pyrrole
        // nitrogen comes to 0, so its hydrogen forces brackets.
        u += aromaticNeighbours + (aromaticNeighbours >= 2 ? 1 : 0);
    } else {
        for (int k = 1; k <= ncon(a); ++k)
            u += bond(a, k);
    }
    const int q = charge(a);
    // Nitrogen, phosphorus and sulfur move to a higher valence when the bonds need it: sulfur with
    // four bonds in use takes 4, a sulfone sulfur with six takes 6, and both imply no hydrogen.
    if (z == 7)
        base = u + q <= 3 || aromatic ? 3 : 5;
    else if (z == 15)
        base = u + q <= 3 ? 3 : 5;
    else if (z == 16)
        base = aromatic ? 0 : (u + q > 4 ? 6 : (u + q > 2 ? 4 : 2));
    else if (!ReadsBack(a))
        base = 0;
    if (base == 0)
        return 0;
    // The difference can be negative: an aromatic oxygen between two aromatic atoms gives 2 - 3 =
    // -1.
    return std::max(0, base + q - u);
}

// Writes two digits with a leading zero, 7 as 07; characters after the second are left alone.
void x2digs_(int value, std::string& text)
{
    const int v = std::clamp(value, 0, 99);
    if (text.size() < 2)
        text.resize(2, ' ');
    text[0] = static_cast<char>('0' + v / 10);
    text[1] = static_cast<char>('0' + v % 10);
}

void csort_(std::string& list, int n)
{
    const auto m = static_cast<size_t>(std::clamp(n, 0, static_cast<int>(list.size())));
    // Closure characters from number 80 on lie above 127 and would sort first where char is
    // signed, hence the unsigned comparison.
    std::sort(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(m),
              [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
}

// Cuts smiles to the part with the most listed atoms; hydrogens held only as counts do not matter.
// A structure of one part returns with ok and changed both 0, so a caller must look at changed
// before reading ok as a failure.
void bigone_(int& ok, int& changed, std::string& smiles)
{
    ok = 0;
    changed = 0;
    if (natoms == 0) {
        error_("(BIGONE) NULL INITIAL STRUCTURE.");
        return;
    }
    if (nparts < 2)
        return;
    changed = 1;
    std::array<int, kMaxAtoms + 1> size{};
    int biggest = 0, biggestSize = 0;
    for (int a = 1; a <= natoms; ++a) {
        const int p = pmap(a);
        if (p < 1 || p > kMaxAtoms)
            continue;
        // Of two parts of equal size, the one that reaches that size first in atom order wins.
        if (++size[static_cast<size_t>(p)] > biggestSize) {
            biggestSize = size[static_cast<size_t>(p)];
            biggest = p;
        }
    }
    const size_t blank = smiles.find(' ');
    const std::string word = smiles.substr(0, blank);
    // Part b is taken as the b-th piece between dots, so pmap must number the parts in the order
    // of this text. For part 3 two dots are skipped; with too few dots the piece is empty and
    // smiles turns blank.
    size_t begin = 0;
    for (int dots = 1; dots < biggest && begin != std::string::npos; ++dots) {
        begin = word.find('.', begin);
        if (begin != std::string::npos)
            ++begin;
    }
    std::string piece;
    if (begin != std::string::npos) {
        const size_t end = word.find('.', begin);
        piece = word.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    }
    const size_t width = smiles.size();
    smiles = Fixed(piece, width);
    // The reader rewrites the work area's smiles field, which callers pass here: read a copy.
    const std::string text = smiles;
    smilin_(text, 0, ok);
    cangen_();
    // Reading the unique text back renumbers the atoms in its order, and the ranks are then worked
    // out anew for that numbering. The ok returned is that of this second reading.
    const std::string unique = ssblk1.usmiles.substr(0, ssblk1.usmiles.find(' '));
    smilin_(unique, 0, ok);
    if (ok != 0)
        cangen_();
}

}  // namespace flp
