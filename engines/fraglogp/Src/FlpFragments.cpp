/*
 * Splits a molecule into isolating carbons and numbered polar fragments, then gives each fragment
 * a unique SMILES, a name and a string of environment letters. The steps share global arrays and
 * depend on order: mapf_ or mapfaa_ fills fmap, mapi_ reads it to type the isolating carbons in
 * imap, and fident_ needs both. fident_ cuts the global molecule down to one fragment at a time
 * with squish_, names it through fnamer_ and gnamer_, and brings the whole molecule back with
 * recall_ before the next. redmat_ stands apart and relates the aromatic rings to each other.
 */
#include "FlpFragments.h"

#include "FlpCanon.h"
#include "FlpCorrections1.h"
#include "FlpCorrections2.h"
#include "FlpDatabase.h"
#include "FlpDriver.h"
#include "FlpEngine.h"
#include "FlpErrors.h"
#include "FlpEstimate.h"
#include "FlpExplain.h"
#include "FlpFiles.h"
#include "FlpMacros.h"
#include "FlpMolecule.h"
#include "FlpRefract.h"
#include "FlpRings.h"
#include "FlpScreen.h"
#include "FlpText.h"
#include "FlpWork.h"

#include <array>

namespace flp {

namespace {
constexpr int kCarbon = 6;
constexpr int kFluorine = 9;
// A fragment's environment holds at most this many attachment letters.
constexpr int kEnvLetters = 15;

// Numbers a new fragment; the per-fragment arrays end at 80, so a molecule with more polar
// fragments is refused instead of overrunning them.
int NextFragment()
{
    if (ffblk1 >= kMaxFragments) {
        error_("(MAPF  ) MORE THAN 80 FRAGMENTS.");
        throw FlpBoundsError("more than 80 polar fragments");
    }
    // Numbers run from 1 without gaps, so ffblk1 is both the last number given and the fragment
    // count.
    return ++ffblk1;
}

// Gives connected sets of polar atoms (-1) their fragment numbers.
void NumberFragments()
{
    ffblk1 = 0;
    for (int a = 1; a <= natoms; ++a) {
        if (fmap(a) != -1)
            continue;
        const int f = NextFragment();
        fmap(a) = f;
        // Sweeps repeat because a mark may land on an atom numbered below the current one, which
        // this sweep has already passed.
        for (bool changed = true; changed;) {
            changed = false;
            for (int b = 1; b <= natoms; ++b) {
                if (fmap(b) != f)
                    continue;
                for (int k = 1; k <= ncon(b); ++k) {
                    const int n = con(b, k);
                    if (fmap(n) == -1) {
                        fmap(n) = f;
                        changed = true;
                    }
                }
            }
        }
    }
}

// One carbon's classification; entryMarks is the map as it was on entry (second pass only).
struct CarbonTest {
    // When this is true the scan stopped early, so the other fields cover only the neighbours up
    // to that point.
    bool polar = false;
    int fluorines = 0;
    int isolatingNeighbours = 0;
    bool aromaticCarbonNeighbour = false;
};

CarbonTest ExamineCarbon(int a)
{
    CarbonTest t;
    for (int k = 1; k <= ncon(a); ++k) {
        const int n = con(a, k);
        if (fmap(n) == 0)
            ++t.isolatingNeighbours;
        if (atnumb(n) == kFluorine)
            ++t.fluorines;
        // Carbon neighbours skip the bond test below, so C=C and C#C stay isolating while a carbon
        // doubly or triply bonded to another element, as in C=O, turns polar.
        if (atnumb(n) == kCarbon) {
            if (aromat(n) != 0)
                t.aromaticCarbonNeighbour = true;
            continue;
        }
        if (bond(a, k) == 2 || bond(a, k) == 3) {
            t.polar = true;
            return t;
        }
    }
    return t;
}
}  // namespace

// Marks with -1 first, since NumberFragments looks for that value. A CF3 carbon on an aromatic
// carbon counts as polar: in benzotrifluoride it joins its three fluorines in one fragment and the
// ring carbons stay 0.
void mapf_()
{
    for (int a = 1; a <= natoms; ++a) {
        if (atnumb(a) != kCarbon) {
            fmap(a) = -1;
            continue;
        }
        const CarbonTest t = ExamineCarbon(a);
        fmap(a) = (t.polar || (t.aromaticCarbonNeighbour && t.fluorines == 3)) ? -1 : 0;
    }
    NumberFragments();
}

// Variant of mapf_ in which an entry mark of -2 forces a carbon into a fragment. With switch 33
// on, a CF3 carbon with four connections can also be polar without an aromatic neighbour.
void mapfaa_()
{
    Arr1<int, kMaxAtoms> entry = fmap;
    for (int a = 1; a <= natoms; ++a) {
        if (atnumb(a) != kCarbon || entry(a) == -2) {
            fmap(a) = -1;
            continue;
        }
        const CarbonTest t = ExamineCarbon(a);
        bool polar = t.polar;
        if (!polar) {
            if (Switch(33) && ncon(a) == 4 && t.fluorines == 3 && t.isolatingNeighbours == 1)
                polar = true;
            else
                polar = t.aromaticCarbonNeighbour && t.fluorines == 3;
        }
        fmap(a) = polar ? -1 : 0;
    }
    NumberFragments();
}

// Types each isolating carbon: 5 if aromatic, otherwise 1, plus 2 for a multiple bond, plus 1 for
// an aromatic neighbour; polar atoms keep 0. In styrene the CH next to the ring gets 4 and the end
// CH2 gets 3. Switch 19 accepts only neighbours with the symbol "c " as aromatic.
void mapi_()
{
    for (int a = 1; a <= natoms; ++a) {
        naromsmi(a) = 0;
        imap(a) = 0;
        if (fmap(a) != 0)
            continue;
        bool aromaticNeighbour = false;
        bool multiple = false;
        for (int k = 1; k <= ncon(a); ++k) {
            const int n = con(a, k);
            if (aromat(n) != 0 && (!Switch(19) || ssblk1.atsym(n) == "c "))
                aromaticNeighbour = true;
            if (bond(a, k) >= 2)
                multiple = true;
        }
        if (aromat(a) != 0)
            imap(a) = 5;
        else
            imap(a) = 1 + (multiple ? 2 : 0) + (aromaticNeighbour ? 1 : 0);
    }
    // Type 4 spreads along neighbouring 3s, so the end CH2 of styrene becomes 4 too. A 4 never
    // goes back, so the loop must end.
    for (bool changed = true; changed;) {
        changed = false;
        for (int a = 1; a <= natoms; ++a) {
            if (imap(a) != 3)
                continue;
            for (int k = 1; k <= ncon(a); ++k) {
                if (imap(con(a, k)) == 4) {
                    imap(a) = 4;
                    changed = true;
                    break;
                }
            }
        }
    }
}

namespace {
bool SharesRing(int a, int b)
{
    for (int k = 1; k <= cmap(a); ++k)
        for (int m = 1; m <= cmap(b); ++m)
            if (cymemb(a, k) == cymemb(b, m))
                return true;
    return false;
}

// One non-aromatic ring is enough: an atom where an aromatic and a non-aromatic ring are fused
// counts.
bool InNonAromaticRing(int a)
{
    for (int k = 1; k <= cmap(a); ++k)
        if (cyarom(cymemb(a, k)) == 0)
            return true;
    return false;
}
}  // namespace

void fident_(int& ok)
{
    fraglogpcymemb_();
    frgcfrg.fill(0);
    frgmntdb.fill(0);
    naromsmi.fill(0);
    if (ffblk1 == 0) {
        ok = 1;
        return;
    }
    store_(1);
    for (int f = 1; f <= ffblk1; ++f) {
        // a. fresh origins, keep marks and attachments
        for (int a = 1; a <= kMaxAtoms; ++a)
            orig(a) = a;
        std::array<int, kMaxAtoms> keep{};
        std::array<int, kMaxAtoms> attach{};
        std::array<int, kMaxAtoms> flag{};
        int nattach = 0;
        const int full = natoms;

        // b. the fragment's atoms and the carbons across its border, written as type letters
        for (int a = 1; a <= full; ++a) {
            if (fmap(a) != f)
                continue;
            keep[static_cast<size_t>(a - 1)] = 1;
            for (int k = 1; k <= ncon(a); ++k) {
                const int n = con(a, k);
                if (fmap(n) == f)
                    continue;
                keep[static_cast<size_t>(n - 1)] = 1;
                frgcfrg(a, k) = n;
                // Attachments are listed only for molecules with rings, so without rings nattach
                // stays 0 and steps c and g do nothing. An atom touching the fragment at two
                // points is listed once.
                if (rrblok.nrings > 0) {
                    bool listed = false;
                    for (int j = 0; j < nattach; ++j)
                        listed = listed || attach[static_cast<size_t>(j)] == n;
                    if (!listed)
                        attach[static_cast<size_t>(nattach++)] = n;
                }
                // The letter replaces the element symbol so that the unique SMILES carries the
                // environment. The border atom has an imap of 1 to 5, hence table positions 2 to
                // 6.
                ssblk1.atsym.set(n, isotyp(imap(n) + 1));
            }
        }

        // c. attachments sharing a non-aromatic ring may take the ring letters in the lookup
        if (nattach >= 2 && nattach <= kEnvLetters) {
            // Pairs are flagged together: the two carbons beside the oxygen of tetrahydropyran
            // both get 1. Aromatic attachments are left out.
            for (int p = 0; p < nattach; ++p)
                for (int q = p + 1; q < nattach; ++q) {
                    const int a1 = attach[static_cast<size_t>(p)];
                    const int a2 = attach[static_cast<size_t>(q)];
                    if (!SharesRing(a1, a2) || !InNonAromaticRing(a1))
                        continue;
                    if (imap(a1) == 5 || imap(a2) == 5)
                        continue;
                    naromsmi(a1) = 1;
                    naromsmi(a2) = 1;
                    flag[static_cast<size_t>(p)] = 1;
                    flag[static_cast<size_t>(q)] = 1;
                }
        } else if (nattach == 1 && InNonAromaticRing(attach[0])) {
            naromsmi(attach[0]) = 1;
            flag[0] = 1;
        }

        // d. the fragment alone
        squish_(keep.data(), full);
        if (natoms == 0) {
            warner_("(FIDENT) NONEXISTANT FRAGMENT ENCOUNTERED.");
            recall_(1);
            return;
        }

        // e. attachments keep single bonds to the fragment and none among themselves
        for (int a = 1; a <= natoms; ++a) {
            if (fmap(orig(a)) != 0)
                continue;
            // Counting down leaves the slots still to visit undisturbed if sever_ closes up the
            // list behind k.
            for (int k = ncon(a); k >= 1; --k) {
                const int n = con(a, k);
                if (fmap(orig(n)) != 0) {
                    // Each bond is stored at both ends, so both copies have to change.
                    bond(a, k) = 1;
                    for (int m = 1; m <= ncon(n); ++m)
                        if (con(n, m) == a)
                            bond(n, m) = 1;
                } else {
                    sever_(a, n);
                }
            }
            // Without hydrogens, attachments of the same type look alike to the naming, whatever
            // they carried in the molecule.
            hcount(a) = 0;
        }

        // f. its unique SMILES
        fnamer_();

        // g. flags in the order of the environment letters
        if (nattach >= 1 && nattach <= kEnvLetters) {
            // The slot advances for unflagged attachments too, keeping slot n beside the nth
            // environment letter. Flags 1, 0, 1 in name order fill slots 1 to 3 just so.
            int next = 0;
            for (int p = 1; p <= natoms && next < kEnvLetters; ++p) {
                const int o = orig(infmap(p));
                for (int j = 0; j < nattach; ++j)
                    if (attach[static_cast<size_t>(j)] == o)
                        frgmntdb(f, ++next) = flag[static_cast<size_t>(j)];
            }
        }

        // h. the name must fit its field
        const std::string_view u = ssblk1.usmiles;
        const size_t blank = u.find(' ');
        // The blank may stand at index 79 at the latest, so the longest accepted name has 79
        // characters.
        if (blank == std::string_view::npos || blank >= 80) {
            ok = 0;
            recall_(1);
            return;
        }
        fsmile.set(f, u.substr(0, 80));
        // Inverts the name order: each atom of the whole molecule gets its position in the
        // fragment's name. This must come before recall_, while natoms still counts the fragment's
        // atoms.
        for (int p = 1; p <= natoms; ++p)
            fatmap(orig(infmap(p))) = p;

        // i. name text and environment
        std::string name(80, ' ');
        std::string envText(15, ' ');
        gnamer_(fsmile(f), name, envText, ok);
        if (ok == 0) {
            recall_(1);
            return;
        }
        gsmile.set(f, name);
        fenvir.set(f, envText);
        recall_(1);
    }
    ok = 1;
}

// Sets nparts to 1 during naming, because the fragment is one part whatever the molecule had, and
// restores it afterwards. infmap(p) then holds the working atom at position p of the name; callers
// need orig to get back to the molecule's own numbering.
void fnamer_()
{
    const int parts = nparts;
    nparts = 1;
    zcanon_();
    zgenes_();
    for (int p = 1; p <= natoms; ++p)
        infmap(p) = uniqat(p);
    nparts = parts;
}

// Turns each environment letter into * and collects the letters in order: "AC(=O)OZ" gives the
// name "*C(=O)O*" and the environment "AZ". The lengths of the strings passed in set the field
// widths. A sixteenth letter blanks env and returns with ok at 0 and the name partly rewritten.
void gnamer_(std::string_view smiles, std::string& name, std::string& env, int& ok)
{
    ok = 0;
    name = Fixed(smiles, name.size());
    env.assign(env.size(), ' ');
    bool inBracket = false;
    size_t letters = 0;
    for (size_t p = 0; p + 1 < name.size(); ++p) {
        const char c = name[p];
        if (c == ' ')
            break;
        if (c == '[')
            inBracket = true;
        else if (c == ']')
            inBracket = false;
        // Bracketed symbols are skipped, so the A of [Al] is not taken for an environment letter.
        if (inBracket)
            continue;
        if (c == '*' || c == 'A' || c == 'Z' || c == 'V' || c == 'Y' || c == 'a' || c == 'R') {
            if (letters >= kEnvLetters) {
                env.assign(env.size(), ' ');
                return;
            }
            name[p] = '*';
            if (letters < env.size())
                env[letters] = c;
            ++letters;
        }
    }
    ok = 1;
}

// Keeps the atoms with a nonzero keep entry and closes the gaps: keeping 2 and 4 of four atoms
// makes them 1 and 2. If all are kept nothing is touched; if none are, natoms becomes 0, which
// fident_ tests for.
void squish_(const int* keep, int count)
{
    const int n = count < natoms ? count : natoms;
    std::array<int, kMaxAtoms + 1> renumber{};
    int kept = 0;
    for (int a = 1; a <= n; ++a)
        if (keep[a - 1] != 0)
            renumber[static_cast<size_t>(a)] = ++kept;
    if (kept == natoms)
        return;
    for (int a = 1; a <= n; ++a) {
        const int m = renumber[static_cast<size_t>(a)];
        if (m == 0)
            continue;
        // m <= a: a target slot is never above its source, so copying in order is safe.
        orig(m) = orig(a);
        atnumb(m) = atnumb(a);
        ssblk1.atsym.set(m, ssblk1.atsym(a));
        aromat(m) = aromat(a);
        charge(m) = charge(a);
        hcount(m) = hcount(a);
        // The fragment is named as one part of its own, with its own isotopes.
        atomwt(m) = atomwt(a);
        pmap(m) = 1;
        int slots = 0;
        for (int k = 1; k <= ncon(a); ++k) {
            const int nb = con(a, k);
            const int r = nb >= 1 && nb <= n ? renumber[static_cast<size_t>(nb)] : 0;
            if (r == 0)
                continue;
            // Bonds to dropped atoms disappear and the rest move up. slots never passes k, so an
            // atom that keeps its number can be rewritten in place.
            ++slots;
            con(m, slots) = r;
            bond(m, slots) = bond(a, k);
            cybond(m, slots) = cybond(a, k);
        }
        ncon(m) = slots;
    }
    natoms = kept;
}

// Fills redist for ring pairs: 0 for a ring with itself, 1 for aromatic rings sharing an atom, 2
// for those linked through one ring between them, -2 for those joined by a bond, and -1 for the
// rest. With fewer than two aromatic rings only 0 and -1 occur.
void redmat_()
{
    const int nr = rrblok.nrings;
    int n = 0;
    for (int i = 1; i <= nr; ++i) {
        for (int j = 1; j <= nr; ++j)
            redist(i, j) = -1;
        redist(i, i) = 0;
        if (cyarom(i) != 0)
            ++n;
    }
    if (n <= 1)
        return;
    Arr1<int, kMaxAtoms> firstRing;
    for (int k = 1; k <= nr; ++k) {
        if (cyarom(k) == 0)
            continue;
        for (int m = 1; m <= cylen(k); ++m) {
            const int a = cycle(k, m);
            const int b = firstRing(a);
            // An atom already claimed by an earlier aromatic ring proves that the two rings share
            // it, as in naphthalene.
            if (b != 0) {
                redist(k, b) = 1;
                redist(b, k) = 1;
            } else {
                firstRing(a) = k;
            }
        }
    }
    if (n >= 3) {
        for (int k = 1; k <= nr; ++k)
            for (int l = k + 1; l <= nr; ++l) {
                if (cyarom(k) == 0 || cyarom(l) == 0 || redist(k, l) == 1)
                    continue;
                for (int j = 1; j <= nr; ++j) {
                    if (j == k || j == l)
                        continue;
                    // The outer rings of anthracene get 2 here. The middle ring needs no aromatic
                    // test, since 1 is set only between aromatic rings.
                    if (redist(k, j) == 1 && redist(j, l) == 1) {
                        redist(k, l) = 2;
                        redist(l, k) = 2;
                    }
                }
            }
    }
    for (int l = 1; l <= nr; ++l) {
        if (cyarom(l) == 0)
            continue;
        for (int m = 1; m <= cylen(l); ++m) {
            const int a = cycle(l, m);
            // An atom with two connections has only its ring neighbours and cannot carry a link to
            // another ring.
            if (ncon(a) <= 2)
                continue;
            for (int k = 1; k <= ncon(a); ++k) {
                const int b = con(a, k);
                if (cmap(b) == 0 || aromat(b) == 0)
                    continue;
                const int d = firstRing(b);
                // Only pairs still at -1 are set, so fused relations take precedence; the two
                // rings of biphenyl get -2. Running after the search for middle rings keeps such
                // bonds from counting as steps there.
                if (d > 0 && d != l && redist(l, d) == -1) {
                    redist(l, d) = -2;
                    redist(d, l) = -2;
                }
            }
        }
    }
}

}  // namespace flp
