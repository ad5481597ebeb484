// Locants of a token: turning a locant text into an atom, and keeping the locant map right when
// tokens are merged, renumbered or turned into acids.
#include "nomToken.h"

#include "qkStringUtils.h"
#include "vrAtom.h"
#include "vrPeriodicTable.h"

#include <cctype>
#include <vector>

namespace {

// The cast matters because std::isdigit is undefined for negative values, which a plain char can
// hold.
bool IsDigitChar(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

bool IsLetterChar(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

bool StartsWithDigit(const std::string& s) { return !s.empty() && IsDigitChar(s[0]); }

bool EndsWith(const std::string& s, const char* tail)
{
    // The length test has to come first: the sizes are unsigned, so the subtraction would wrap
    // around for a text shorter than the tail.
    const std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

bool IsIntegerText(const std::string& s)
{
    int v = 0;
    return qk::IsInteger(s, &v);
}

bool HoldsAttachIn(const nomToken& t, int atom)
{
    for (const auto& p : t.attachIn)
        if (p.first == atom)
            return true;
    return false;
}

// The 0 for an index out of range matches no element, so callers can compare the result without
// testing the index.
int LocantElementOf(const vrMolecule& mol, int atom)
{
    return atom >= 0 && atom < mol.GetNA() ? mol.GetAtom(atom)->GetElement() : 0;
}

// Locant keys are often lower case, so the first letter is raised before the table lookup: "n"
// becomes "N" and gives 7, "se" becomes "Se" and gives 34.
int AtomicNumberOf(std::string symbol)
{
    if (symbol.empty())
        return 0;
    symbol[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(symbol[0])));
    return kvrPTable.GetAtomicNo(symbol);
}

}  // namespace

// The entry point for lookups: it filters the result of FindLocantAtom, which itself comes back
// here for each derived locant. stereoSuffix is set to true on a match and otherwise left
// untouched, so the caller has to start it at false.
int nomToken::LocantToAtomNum(const std::string& locant, bool respectAttachIn, bool anyValence,
                              bool* stereoSuffix) const
{
    // Locants come from the lexicon, whose maps may name atoms the token does not have.
    const int atom = FindLocantAtom(locant, respectAttachIn, anyValence, stereoSuffix);
    return atom >= 0 && atom < NumAtoms() ? atom : -1;
}

// "N'1": the element's atom that many steps out along an open chain of it from the one on atom 1
// ("N'1,N'2-dimethylethanedihydrazide" names the outer nitrogen of each hydrazide); -1 when the
// chain is shorter.
int nomToken::PrimedChainAtom(int r, int z, int primes) const
{
    // from remembers the atom the walk came from, so that the next step cannot turn back. If r is
    // itself of element z, the walk starts there.
    int from = -1;
    int at = LocantElementOf(mol, r) == z ? r : -1;
    for (int i = 0; at == -1 && i < Natch(r); ++i) {
        const int n = Aatch(r, i);
        if (!IsInRing(n) && LocantElementOf(mol, n) == z && BondOrder(Batch(r, i)) != 6) {
            from = r;
            at = n;
        }
    }
    // Or the nitrogen of an ending with its own carbon on that atom ("N'1" of
    // "benzene-1,4-dicarbohydrazide").
    for (int i = 0; at == -1 && i < Natch(r); ++i) {
        const int c = Aatch(r, i);
        if (IsInRing(c) || LocantElementOf(mol, c) != 6 || !functionalGroupAtoms.IsMem(c))
            continue;
        for (int j = 0; at == -1 && j < Natch(c); ++j) {
            const int n = Aatch(c, j);
            // Requiring a single bond keeps a doubly bonded atom of the same element out, and n !=
            // r keeps the search from returning to its start.
            if (n != r && LocantElementOf(mol, n) == z && BondOrder(Batch(c, j)) == 1) {
                from = c;
                at = n;
            }
        }
    }
    const int first = at;
    // Each prime moves one atom outwards. For "N'1" on a hydrazide, at begins as the inner
    // nitrogen and one step reaches the outer one; with no further nitrogen it becomes -1.
    for (int k = 0; k < primes && at != -1; ++k) {
        int next = -1;
        for (int i = 0; next == -1 && i < Natch(at); ++i) {
            const int m = Aatch(at, i);
            if (m != from && !IsInRing(m) && LocantElementOf(mol, m) == z)
                next = m;
        }
        from = at;
        at = next;
    }
    // No chain out from the first: the primes count the element's other atoms on that atom
    // ("N1,N'1" of the two amines of "propane-1,1,3-triamine").
    if (at == -1 && first != -1 && first != r)
        for (int i = 0, seen = 0; i < Natch(r); ++i) {
            const int n = Aatch(r, i);
            if (IsInRing(n) || LocantElementOf(mol, n) != z || BondOrder(Batch(r, i)) != 1)
                continue;
            // Counting starts at 0 for the unprimed atom, so one prime returns the second matching
            // neighbour.
            if (seen++ == primes)
                return n;
        }
    return at;
}

int nomToken::FindLocantAtom(const std::string& locant, bool respectAttachIn, bool anyValence, bool* stereoSuffix) const
{
    if (locant.empty())
        return -1;
    // One free valence is enough for room. Atoms that match a locant but lack it are mostly kept
    // in fallback, to be used if no better one turns up.
    auto room = [&](int atom) { return FreeValences(atom, !respectAttachIn, false) > 0; };
    const auto found = locants.find(locant);
    const bool hasE = found != locants.end();
    const int e = hasE ? found->second : -1;
    int fallback = -1;

    if (hasE) {
        if (HasSpaceBefore()) {
            // MarkAcidLocants enters an acid's atom as "1acid", then "1acid'" and so on. After a
            // space these are tried in turn, and the first with a free valence is preferred to the
            // numbered atom itself.
            if (StartsWithDigit(locant)) {
                std::string t = locant + "acid";
                while (locants.count(t)) {
                    const int k = LocantToAtomNum(t, respectAttachIn, anyValence, nullptr);
                    if (k == -1)
                        break;
                    if (FreeValences(k, true, true) > 0)
                        return k;
                    t += '\'';
                }
            }
            // Looks for an attach point one atom away from a terminal, doubly bonded sulfur,
            // selenium, tellurium or polonium, as in O-C=S. There "o" means the attach point,
            // whatever the map says.
            if (locant == "o")
                for (const auto& p : attachIn)
                    for (int i = 0; i < Natch(p.first); ++i) {
                        const int n = Aatch(p.first, i);
                        for (int j = 0; j < Natch(n); ++j) {
                            const int m = Aatch(n, j);
                            const int el = LocantElementOf(mol, m);
                            if ((el == 16 || el == 34 || el == 52 || el == 84) && Natch(m) == 1 &&
                                BondOrder(Batch(m, 0)) == 2)
                                return p.first;
                        }
                    }
        }
        if (anyValence || room(e) || (respectAttachIn && HoldsAttachIn(*this, e))) {
            // An "o" outside the root atoms is only held in reserve, which lets the element search
            // below look for a better oxygen.
            if (rootAtoms.IsMem(e) || locant != "o")
                return e;
            fallback = e;
        }
        // A numbered atom that is full can stand aside for the one stored under "acid-" and the
        // same number.
        if (!respectAttachIn && !anyValence && FreeValences(e, true, false) < 1 && StartsWithDigit(locant) &&
            locants.count("acid-" + locant)) {
            const int a = LocantToAtomNum("acid-" + locant, false, false, nullptr);
            if (a != -1)
                return a;
        }
    }

    // Element locants: "N", "N'", "N1", "O" ..., and an element's primed letter before a primed
    // number ("N'4''" of a terpyridine's second hydrazide).
    const size_t firstDigit = locant.find_first_of("0123456789");
    if (!StartsWithDigit(locant) &&
        (locant.size() <= 4 || (firstDigit != std::string::npos && firstDigit <= 4 && locant.size() <= 9))) {
        // Splits the text into symbol, primes and number: "N'4''" gives h = "N", primes = 1 and
        // tail = "4''", while "N''" gives "N", 2 and an empty tail. Primes after the number stay
        // with the number.
        size_t digit = 0;
        while (digit < locant.size() && !IsDigitChar(locant[digit]))
            ++digit;
        std::string h = locant.substr(0, digit);
        const std::string tail = locant.substr(digit);
        int primes = 0;
        while (!h.empty() && h.back() == '\'') {
            h.pop_back();
            ++primes;
        }
        vrSet excluded;
        // The forms with fewer primes may already have atoms in the map. For an unmapped "N''" the
        // atoms of "N" and "N'" are excluded, so that it cannot name one of them again.
        if (!hasE) {
            std::string text = h;
            for (int k = 0; k < primes; ++k) {
                const auto it = locants.find(text);
                if (it == locants.end())
                    break;
                excluded.SetMem(it->second);
                text += '\'';
            }
        }
        const int z = AtomicNumberOf(h);
        // A symbol with a number is settled inside this block: it returns an atom near the
        // numbered one or -1, and the later stages are not reached.
        if (!hasE && !tail.empty()) {
            if (z < 1)
                return -1;
            const int r = LocantToAtomNum(tail, false, false, nullptr);
            if (r == -1)
                return -1;
            if (primes > 0)
                return PrimedChainAtom(r, z, primes);
            if (LocantElementOf(mol, r) == z) {
                if (room(r))
                    return r;
                fallback = r;
            }
            // The atom's own chain neighbour, then the nitrogen of an ending with its own carbon
            // or sulfur on that atom ("N1" of "benzene-1,4-dicarboxamide", "benzene-1,3-
            // disulfonamide"), and only then a ring neighbour: "N2" of
            // "N2-phenylpyrrolidine-2,3-dicarboxamide" is the amide's nitrogen, not the ring's.
            auto neighbour = [&](bool ring) {
                for (int i = 0; i < Natch(r); ++i) {
                    const int n = Aatch(r, i);
                    if (IsInRing(n) != ring || LocantElementOf(mol, n) != z || BondOrder(Batch(r, i)) == 6)
                        continue;
                    if (room(n))
                        return n;
                    // Keeps the first match without room. Once it is set, the two wider searches
                    // below are skipped, so a full chain neighbour still ranks before a ring atom.
                    if (fallback == -1)
                        fallback = n;
                }
                return -1;
            };
            if (const int n = neighbour(false); n >= 0)
                return n;
            if (fallback == -1)
                for (int i = 0; i < Natch(r); ++i) {
                    const int c = Aatch(r, i);
                    const int centre = LocantElementOf(mol, c);
                    if (IsInRing(c) || (centre != 6 && centre != 16) || !functionalGroupAtoms.IsMem(c))
                        continue;
                    // The single bond condition separates the amide's nitrogen from a doubly
                    // bonded one, and n == r is skipped because r is also a neighbour of c.
                    for (int j = 0; j < Natch(c); ++j) {
                        const int n = Aatch(c, j);
                        if (n == r || LocantElementOf(mol, n) != z || BondOrder(Batch(c, j)) != 1)
                            continue;
                        if (room(n))
                            return n;
                        if (fallback == -1)
                            fallback = n;
                    }
                }
            if (fallback == -1)
                if (const int n = neighbour(true); n >= 0)
                    return n;
            return fallback;
        }
        if (tail.empty() && z >= 1 && mol.GetNA() > 0) {
            int counted = 0;
            int carbon = -1;
            bool carbonSeen = false;
            int remembered = -1;
            // Skips an excluded atom or one of the first primed ones; false when it counts nowhere.
            auto skip = [&](int a) {
                // A ring atom with two neighbours and no free valence, such as a pyridine
                // nitrogen, is passed over without using up a prime. For "N'" the first other
                // nitrogen raises counted to 1, and the one after it can be returned.
                const bool quietRing = IsInRing(a) && Natch(a) == 2 && FreeValences(a, false, false) == 0;
                if (excluded.IsMem(a) || counted < primes) {
                    if (!quietRing)
                        ++counted;
                    return true;
                }
                return false;
            };
            // A ring heteroatom has its number: "N" means a chain or suffix nitrogen first
            // ("N-phenyl-9H-purin-2-amine"), the ring one only when no other can take the group.
            std::vector<int> order;
            // Carbon is the exception to the chain-first order: its atoms are all listed in the
            // first pass, in plain number order.
            for (int pass = 0; pass < 2; ++pass)
                for (int a = 0; a < mol.GetNA(); ++a)
                    if (z == 6 ? pass == 0 : (IsInRing(a) == (pass == 1)))
                        order.push_back(a);
            for (const int a : order) {
                if (LocantElementOf(mol, a) != z || skip(a))
                    continue;
                // A full atom still qualifies if it holds an attach-in point or can be
                // tautomerized to make room. The const_cast means that this lookup can change the
                // molecule although the method is const, so repeating it may not start from the
                // same bonds.
                if (!room(a)) {
                    if (fallback != -1)
                        continue;
                    if (!HoldsAttachIn(*this, a) && !const_cast<nomToken*>(this)->TautomerizeToSingle(a))
                        continue;
                }
                // A bare carbon symbol is accepted only for a sole match: the first sets carbon,
                // and a second or later one resets it to -1.
                if (z == 6) {
                    carbon = carbonSeen ? -1 : a;
                    carbonSeen = true;
                    continue;
                }
                if (!respectAttachIn)
                    return a;
                // When attach-in points are respected, an atom that has none is preferred; the
                // first one that holds a point is returned if the loop finds no other.
                if (!HoldsAttachIn(*this, a))
                    return a;
                if (remembered == -1)
                    remembered = a;
            }
            if (remembered != -1)
                return remembered;
            if (carbon != -1)
                return carbon;
            // The last attempt drops the valence test and takes neutral atoms. An oxygen must also
            // be terminal on a neutral neighbour, which rules out those on the charged nitrogen of
            // a nitro group. The prime count starts again from 0.
            if (fallback == -1 && !carbonSeen) {
                counted = 0;
                for (int a = 0; a < mol.GetNA(); ++a) {
                    if (LocantElementOf(mol, a) != z || mol.GetAtom(a)->GetCharge() != 0)
                        continue;
                    if (z == 8 && (Natch(a) != 1 || mol.GetAtom(Aatch(a, 0))->GetCharge() != 0))
                        continue;
                    if (skip(a))
                        continue;
                    if (z != 6)
                        return a;
                    carbon = carbonSeen ? -1 : a;
                    carbonSeen = true;
                }
                if (carbon != -1)
                    return carbon;
            }
            if (fallback != -1)
                return fallback;
        }
    }

    // The mapped atom has no room, but a neighbouring oxygen, sulfur, selenium or tellurium may
    // hold the attach-in point, as on an acid group; that neighbour is then meant.
    if (hasE && e >= 0 && !attachIn.empty())
        for (int i = 0; i < Natch(e); ++i) {
            const int n = Aatch(e, i);
            const int el = LocantElementOf(mol, n);
            if (HoldsAttachIn(*this, n) && (el == 8 || el == 16 || el == 34 || el == 52))
                return n;
        }

    // A short letter locant that got this far is settled here: an attach-in atom of that element,
    // then the next primed form, then the map entry even if it is full.
    if (!attachIn.empty() && locant.size() <= 3 && IsLetterChar(locant[0])) {
        const int z = AtomicNumberOf(locant);
        for (const auto& p : attachIn)
            if (z > 0 && LocantElementOf(mol, p.first) == z)
                return p.first;
        // Each further call adds one prime, so "n" leads to "n'" and then "n''". The chain ends
        // when the map lacks the next form or the text grows beyond three characters.
        if (!anyValence && locants.count(locant + "'")) {
            const int v = LocantToAtomNum(locant + "'", respectAttachIn, false, nullptr);
            if (v != -1 && room(v))
                return v;
            return hasE ? e : -1;
        }
        return hasE ? e : -1;
    }
    if (!StartsWithDigit(locant))
        return hasE ? e : -1;

    // Stereo suffixes: "5alpha", "5beta", "5a" name the ring atom "5". The one-letter forms are
    // alpha and beta only on the skeletons whose names cite ring faces that way; elsewhere a "5a"
    // the parent lacks is a fusion locant it does not have, and reading it as "5" would give
    // another structure ("5a-fluoro...cyclopenta[def]phenanthrene" put the fluorine on C5).
    std::string base;
    // The size tests make sure that something is left in front: "5alpha" has six characters and
    // gives "5", while a bare "alpha" is not cut to nothing.
    if (locant.size() > 5 && EndsWith(locant, "alpha"))
        base = locant.substr(0, locant.size() - 5);
    else if (locant.size() > 4 && EndsWith(locant, "beta"))
        base = locant.substr(0, locant.size() - 4);
    else if (locant.size() > 1 && (locant.back() == 'a' || locant.back() == 'b') && !hasE &&
             (subtype == kSubSteroid || subtype == kSubNatural))
        base = locant.substr(0, locant.size() - 1);
    if (!base.empty()) {
        const auto b = locants.find(base);
        if (b != locants.end()) {
            const int atom = b->second;
            // In an aromatic ring system a fusion atom with three neighbours has a bond sum of 4,
            // one more than the neighbour count. It is accepted without room, since the suffix
            // cites a position that is full as drawn.
            const bool fusion = subtype != kSubSteroid && NumRingsOfAtom(atom) >= 2 &&
                NumAttachedBondsOfType(atom, 6) >= 1 && SumOfBondOrdersToAtom(atom) == Natch(atom) + 1;
            if ((IsInRing(atom) || subtype == kSubSteroid || fusion) &&
                (anyValence || fusion || room(atom) || (respectAttachIn && HoldsAttachIn(*this, atom)))) {
                if (stereoSuffix)
                    *stereoSuffix = true;
                return atom;
            }
        }
    }

    if (!hasE)
        return -1;
    if (room(e))
        return e;
    // "4a" may have a sibling key "4ahydro" with room. The suffix test stops the lookup from
    // adding "hydro" to its own key again and again.
    if (!EndsWith(locant, "hydro")) {
        const int h = LocantToAtomNum(locant + "hydro", false, false, nullptr);
        if (h != -1)
            return h;
    }
    // A locant in the map yields its atom even when it is full, so a caller that needs a free
    // valence has to check for it.
    return e;
}

// The first integer key in map order is returned. Keys are ordered as text, so an atom with both
// "10" and "2" reports 10.
int nomToken::AtomNumToNumericLocant(int atom) const
{
    for (const auto& [text, a] : locants)
        if (a == atom && IsIntegerText(text))
            return qk::qkStrToInt(text.c_str());
    return -1;
}

void nomToken::HoldAlphaBeta(std::string& locant, int atom1, int atom2)
{
    if (locant.empty() || (locant.back() != 'a' && locant.back() != 'b'))
        return;
    bool flag = false;
    // The lookup is made for its flag: it tells a real face suffix from a fusion locant such as
    // "4a". Valence is ignored because the position may already be taken.
    LocantToAtomNum(locant, true, true, &flag);
    if (!flag)
        return;
    std::string text = locant;
    // Short forms are written out, so "5a" becomes "5alpha" and "17b" becomes "17beta". The cut at
    // the first letter then gives "17" as locant and "beta" as descriptor.
    if (text.size() <= 4)
        text += text.back() == 'b' ? "eta" : "lpha";
    // The number in front is the locant, the Greek letter the descriptor.
    size_t digits = 0;
    while (digits < text.size() && !IsLetterChar(text[digits]))
        ++digits;
    const std::string greek = text.substr(digits);
    StereoObj held(greek, greek == "beta" ? 15 : 14, text.substr(0, digits));
    held.atom1 = atom1;
    held.atom2 = atom2;
    heldStereo.push_back(held);
}

// Finds the atom that follows a locant, for a bond cited by its first end. "2'" is split into 2
// and its prime, which leads to "3'", and a bond between the two atoms must exist.
int nomToken::QuoteNextAtom(const std::string& locant) const
{
    const int row = LocantToAtomNum(locant, false, false, nullptr);
    if (row == -1)
        return -1;
    size_t cut = locant.size();
    while (cut > 0 && locant[cut - 1] == '\'')
        --cut;
    const std::string stem = locant.substr(0, cut);
    const std::string primes = locant.substr(cut);
    int n = 0;
    if (qk::IsInteger(stem, &n) && LocantToAtomNum(std::to_string(n + 1), false, false, nullptr) != -1) {
        const auto it = locants.find(std::to_string(n + 1) + primes);
        if (it != locants.end() && FindBond(row, it->second) >= 0)
            return it->second;
    }
    if (row + 1 < mol.GetNA() && FindBond(row, row + 1) >= 0)
        return row + 1;
    // Handles ring closure: for the last atom of a six-membered ring, row 5 with neighbours 4 and
    // 0, the lowest neighbour 0 is returned. A chain end has one neighbour and gives -1.
    if (Natch(row) >= 2) {
        int lowest = Aatch(row, 0);
        for (int i = 1; i < Natch(row); ++i)
            lowest = std::min(lowest, Aatch(row, i));
        if (lowest < row)
            return lowest;
    }
    return -1;
}

// Overwrites an existing entry. The returned pointer stays valid while other keys are added, but
// not after the key is erased or the map is cleared, as MarkAcidLocants and IncrementLocants do.
int32_t* nomToken::StoreLocant(const std::string& text, int atom)
{
    int32_t& slot = locants[text];
    slot = atom;
    return &slot;
}

// offset is added to each atom number of the other token to get its number in this one. A token
// that has "a-t" keeps its own "a-" locants and takes none from the other.
void nomToken::MergeLocants(const nomToken& other, int offset)
{
    const bool hasTop = locants.count("a-t") > 0;
    for (const auto& [text, atom] : other.locants) {
        if (hasTop && text.size() >= 3 && text.compare(0, 2, "a-") == 0)
            continue;
        std::string c = text;
        int added = 0;
        // A taken locant gets primes until it is new: "2" becomes "2'", then "2''". Texts starting
        // with a capital are not primed, so a duplicate of these is dropped, as is one that would
        // need eleven primes.
        while (!c.empty() && std::isalnum(static_cast<unsigned char>(c[0])) &&
               !std::isupper(static_cast<unsigned char>(c[0])) && locants.count(c) && added < 11) {
            c += '\'';
            ++added;
        }
        if (locants.count(c) || c.find(std::string(11, '\'')) != std::string::npos)
            continue;
        AddLocant(c, atom + offset);
        // A number with one letter can be cited with the prime in either place, so the atom of
        // "4a" is entered under "4'a" as well, or "4''a" if that is taken.
        if (text.size() >= 2 && IsDigitChar(text[0]) && IsLetterChar(text.back()) &&
            !IsLetterChar(text[text.size() - 2]) && locants.count(text)) {
            const std::string stem = text.substr(0, text.size() - 1);
            std::string primes = "'";
            while (locants.count(stem + primes + text.back()) && primes.size() < 11)
                primes += '\'';
            AddLocant(stem + primes + text.back(), atom + offset);
        }
    }
}

// Each locant of atom gains a twin for acidAtom: "1" stays and "1acid" is added, with primes if an
// earlier acid has that key. FindLocantAtom reads these twins after a space.
void nomToken::MarkAcidLocants(int atom, int acidAtom)
{
    const std::map<std::string, int32_t> old = locants;
    locants.clear();
    for (const auto& [text, a] : old) {
        if (a == atom) {
            std::string acid = text + "acid";
            while (old.count(acid))
                acid += '\'';
            locants.emplace(acid, acidAtom);
        }
        locants.emplace(text, a);
    }
}

// The map is rebuilt from a copy, since moving "2" to "3" in place would meet the old "3". With
// delta 2 and from 3, "3" becomes "5" and "2" stays; texts that are not integers are kept as they
// are.
void nomToken::IncrementLocants(int delta, int from)
{
    const std::map<std::string, int32_t> old = locants;
    locants.clear();
    for (const auto& [text, a] : old) {
        int v = 0;
        if (qk::IsInteger(text, &v) && v >= from)
            locants.emplace(std::to_string(v + delta), a);
        else
            locants.emplace(text, a);
    }
}

bool LigandNode::HasStashedLocant(const std::string& locant) const
{
    for (const LigandNode* n = stashedSuffixes; n; n = n->next)
        if (n->LocantToAtomNum(locant, false, false, nullptr) != -1)
            return true;
    return false;
}

// ---- Which token keeps the unprimed "n" and "p" locants in a merge

void nomToken::CheckNLocantStatus(const nomToken& ligand, const std::string& locant)
{
    // Decides whether this token gives up its "n" family, so that the ligand's "n" enters the
    // merge unprimed. Each return keeps the family, and a locant that starts with "n" does so
    // because it refers to it.
    if (mol.GetNA() < 2 || (!locant.empty() && locant[0] == 'n'))
        return;
    const auto own = locants.find("n");
    const bool aminoAcid =
        type == kTypeAminoacid || type == kTypeReqineaminoacid || type == kTypeAminodiacid || subtype == kSubAminoacid;
    // The nitrogen of an amino acid keeps its plain "n" unless it lies in a ring, as in proline.
    if (aminoAcid && (own == locants.end() || !IsInRing(own->second)))
        return;
    const auto theirs = ligand.locants.find("n");
    if (theirs == ligand.locants.end() || theirs->second == -1)
        return;
    const int m = theirs->second;
    if (ligand.mol.GetAtom(m)->GetCharge() != 0)
        return;
    const bool mIn = HoldsAttachIn(ligand, m);
    // A ligand nitrogen that can take nothing more has no use for the plain locant, unless it
    // holds the attach-in point.
    if (ligand.FreeValences(m, false, false) == 0 && !mIn)
        return;
    bool mOut = false;
    for (const auto& p : ligand.attachOut)
        mOut = mOut || p.first == m;
    if (ligand.IsRootLike() && ligand.mol.GetNA() > 1 && mOut)
        return;
    if (own == locants.end() || HoldsAttachIn(*this, own->second))
        return;
    static const char* const kFamily[] = {"n", "n'", "n''", "n'''"};
    // Unless the ligand's nitrogen holds an attach-in point or the other exception applies, the
    // family stays if one of its atoms has two free valences, holds an attach-in point or belongs
    // to a functional group.
    if (!(mIn || (LocantElementOf(mol, 0) == 7 && FindHetero(6, -1) == -1))) {
        for (const char* text : kFamily) {
            const auto it = locants.find(text);
            if (it != locants.end() &&
                (FreeValences(it->second, false, false) >= 2 || HoldsAttachIn(*this, it->second)))
                return;
        }
        for (const char* text : kFamily) {
            const auto it = locants.find(text);
            if (it != locants.end() && functionalGroupAtoms.IsMem(it->second))
                return;
        }
    }
    // The four forms go together; leaving "n'" behind would mix the numbering of two tokens.
    for (const char* text : kFamily)
        locants.erase(text);
}

void nomToken::CheckPLocantStatus(const nomToken& ligand)
{
    if (locants.count("p") || !ligand.locants.count("p"))
        return;
    // "p" is not in the map here, so the lookup goes by element and finds a phosphorus. Entering
    // it before the merge makes MergeLocants give the ligand's "p" a prime instead of the plain
    // form.
    const int a = LocantToAtomNum("p", false, false, nullptr);
    if (a != -1 && FreeValences(a, false, false) > 0)
        AddLocant("p", a);
}
