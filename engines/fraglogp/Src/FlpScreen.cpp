/*
 * Adds late corrections to the running total for structural patterns that the fragments alone do
 * not cover. screen_ loads three constants on its first call, checks the total for an extreme
 * value, and then runs the pattern functions, which are turned on by numbered switches. These walk
 * the atoms or rings, compare fragment texts and hand their hits to Correct. Rings, aromatic flags
 * and fragment numbers must already be in place.
 */
#include "FlpScreen.h"

#include "FlpDatabase.h"
#include "FlpErrors.h"
#include "FlpExplain.h"
#include "FlpText.h"
#include "FlpWork.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace flp {

namespace {
constexpr float kHighTotal = 7.0F;

std::string_view Symbol(int a) { return ssblk1.atsym(a); }

// The fragment's SMILES text (80 characters); blank for an atom in no fragment.
std::string_view FragmentSmiles(int a)
{
    // An atom without a fragment and a number out of range both give an empty view, which matches
    // none of the patterns below.
    const int f = fmap(a);
    return f >= 1 && f <= kMaxFragments ? fsmile(f) : std::string_view();
}

std::string_view FragmentName(int a)
{
    const int f = fmap(a);
    return f >= 1 && f <= kMaxFragments ? gsmile(f) : std::string_view();
}

bool Begins(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

struct Labels {
    const char* cls;
    const char* type;
};
Labels ScreenLabels() { return Switch(19) ? Labels{"Screen", " "} : Labels{"SCREEN", "NOTE"}; }

void Correct(int explain, std::string_view description, float v)
{
    // The value counts whether or not it is printed; explain governs the output line alone.
    total_(v);
    if (explain != 0) {
        const Labels l = ScreenLabels();
        outlin_(l.cls, l.type, description, " ", v);
    }
}

// nrings can exceed the list when the ring search has refused a structure, so loops over rings use
// this clamped count.
int ScreenRings() { return std::min(std::max(rrblok.nrings, 0), kMaxRings); }

void PlanarAmides(int explain)
{
    for (int a = 1; a <= natoms; ++a)
        if (atnumb(a) == 7 && cmap(a) == 2 && Begins(FragmentSmiles(a), "AN(a)C(A)=O"))
            Correct(explain, "Planar amide", 0.27F);
}

void PyridoneDipoles(int explain)
{
    for (int r = 1; r <= ScreenRings(); ++r) {
        if (cyarom(r) == 0 || cylen(r) != 6)
            continue;
        bool carbonyl = false, ringNH = false, alkylN = false, arylN = false;
        for (int i = 1; i <= 6; ++i) {
            const int a = cycle(r, i);
            if (a < 1 || fmap(a) == 0)
                continue;
            const std::string_view f = FragmentSmiles(a);
            // The trailing blank belongs to the test: the text is padded, so the pattern matches
            // this fragment alone and not a longer one that starts the same way.
            carbonyl = carbonyl || Begins(f, "ac(a)=O ");
            ringNH = ringNH || Begins(f, "a[nH]a ");
            alkylN = alkylN || Begins(f, "An(a)a ");
            arylN = arylN || Begins(f, "an(a)a ");
        }
        if (!carbonyl)
            continue;
        // A ring gets one correction at the most; ring NH outranks alkyl, and alkyl outranks aryl.
        if (ringNH)
            Correct(explain, " Pyridone dipole factor (unsubst)", -0.93F);
        else if (alkylN)
            Correct(explain, " Pyridone dipole factor (alkyl)", -1.04F);
        else if (arylN)
            Correct(explain, " Pyridone dipole factor (aromatic)", -1.25F);
    }
}

// An aliphatic isolating carbon: the environment descriptor "V-AL" of a neighbour.
bool AliphaticIsolating(int a) { return fmap(a) == 0 && aromat(a) == 0; }

void MethylEthers(int explain)
{
    for (int a = 1; a <= natoms; ++a) {
        if (Symbol(a) != "O " || ncon(a) != 2)
            continue;
        const int b = con(a, 1);
        const int c = con(a, 2);
        // A carbon whose one neighbour is the oxygen is the methyl: COCC counts, CCOCC does not,
        // and COC counts once.
        if (AliphaticIsolating(b) && AliphaticIsolating(c) && (ncon(b) == 1 || ncon(c) == 1))
            Correct(explain, " Methyl ether (aliphatic)", scrcon.methylEther);
    }
}

void CyclicBenzylEsters(int explain)
{
    for (int a = 1; a <= natoms; ++a)
        if (Symbol(a) == "C " && ncon(a) == 3 && cmap(a) > 0 && fmap(a) != 0 &&
            Trimmed(FragmentSmiles(a)) == "ZOC(a)=O")
            Correct(explain, " Cyclic benzyl ester", scrcon.cyclicBenzylEster);
}

// An aromatic ring that makes a benzylic oxygen "tunnel": a six-membered ring with exactly one
// ring nitrogen, or one carrying a nitro group.
bool TunnelingRing(int r)
{
    if (r < 1 || r > kMaxRings || cylen(r) != 6)
        return false;
    int nitrogens = 0;
    bool nitro = false;
    for (int i = 1; i <= 6; ++i) {
        const int a = cycle(r, i);
        if (a < 1)
            continue;
        // Aromatic symbols are in lower case, so this counts ring nitrogens: pyridine has 1 and
        // passes, pyrimidine has 2 and needs a nitro group.
        if (Symbol(a) == "n ")
            ++nitrogens;
        if (Symbol(a) == "c " && ncon(a) == 3)
            for (int k = 1; k <= 3; ++k) {
                const int n = con(a, k);
                if (Symbol(n) == "N " && Trimmed(FragmentName(n)) == "*N(=O)=O")
                    nitro = true;
            }
    }
    return nitrogens == 1 || nitro;
}

void BenzylTunneling(int explain)
{
    Arr1<int, kMaxRings> marked;
    for (int c = 1; c <= natoms; ++c) {
        if (Symbol(c) != "C " || ncon(c) != 2 || cmap(c) != 0 || fmap(c) != 0)
            continue;
        int oxygen = 0;
        int partner = 0;
        int ring = 0;
        for (int k = 1; k <= 2; ++k) {
            const int b = con(c, k);
            if (Symbol(b) == "O ")
                oxygen = b;
            if (Symbol(b) == "c ") {
                ring = cymemb(b, 1);
                if (TunnelingRing(ring))
                    partner = b;
            }
        }
        // c has two neighbours; when one is the oxygen, the other must have set both ring and
        // partner, so these belong to the same aromatic atom.
        if (oxygen == 0 || partner == 0 || ring < 1 || ring > kMaxRings)
            continue;
        const std::string_view name = Trimmed(FragmentName(oxygen));
        // A second '*' in the name, as in "*O*", rules the oxygen out. marked lets a ring count
        // once, however many such carbons it carries.
        if (!Begins(name, "*O") || name.find('*', 1) != std::string_view::npos || marked(ring) != 0)
            continue;
        marked(ring) = 1;
        Correct(explain, " benzyl tunneling", scrcon.benzylTunneling);
    }
}

void Phenothiazine(int explain)
{
    if (ScreenRings() == 0)
        return;
    int sulfurRing = 0;
    float v = 0.0F;
    // The first fitting sulfur fixes both the ring and the value: -0.5 for the plain sulfide, -1.2
    // once it carries oxygen.
    for (int a = 1; a <= natoms && sulfurRing == 0; ++a) {
        if (Symbol(a) != "S " || ncon(a) <= 1 || cmap(a) != 1 || fmap(a) == 0)
            continue;
        const std::string_view f = Trimmed(FragmentSmiles(a).substr(0, 40));
        if (f == "aSa" || f == "aS(a)=O" || f == "aS(a)(=O)=O") {
            sulfurRing = cymemb(a, 1);
            v = f == "aSa" ? -0.5F : -1.2F;
        }
    }
    if (sulfurRing == 0)
        return;
    for (int a = 1; a <= natoms; ++a) {
        if (Symbol(a) != "N " || ncon(a) <= 1 || cmap(a) != 1 || fmap(a) == 0)
            continue;
        const std::string_view f = Trimmed(FragmentSmiles(a).substr(0, 40));
        // The first fitting nitrogen settles the matter: the value is added if it shares the
        // sulfur's ring, and no later nitrogen is looked at.
        if (f == "aNa" || f == "AN(a)a" || Begins(f, "aN(a)")) {
            if (cymemb(a, 1) == sulfurRing)
                Correct(explain, " phenothiazine", v);
            return;
        }
    }
}
}  // namespace

void screen_(int explain, int& level)
{
    if (scrcon.read == 0) {
        scrcon.methylEther = FindConstant("ME-ETHER");
        scrcon.cyclicBenzylEster = FindConstant("CYBZESTER");
        scrcon.benzylTunneling = FindConstant("BZ-TUNNEL");
        scrcon.read = 1;
    }
    level = 0;
    // Adding zero reads the total. The check comes before the corrections below, so they have no
    // effect on level.
    if (total_(0.0F) >= kHighTotal) {
        level = 51;
        if (explain != 0) {
            const Labels l = ScreenLabels();
            outlin_(l.cls, l.type, " Very high value unrealistic in nature", " ", 0.0F);
        }
    }
    int nali = 0;
    int narom = 0;
    for (int r = 1; r <= ScreenRings(); ++r)
        ++(cyarom(r) != 0 ? narom : nali);

    if (Switch(1))
        stare_(explain);
    // Planar amides are looked for when there are at least two non-aromatic rings and one aromatic
    // ring.
    if (Switch(10) && nali > 1 && narom > 0)
        PlanarAmides(explain);
    if (Switch(4))
        PyridoneDipoles(explain);
    if (Switch(14))
        MethylEthers(explain);
    if (Switch(40))
        CyclicBenzylEsters(explain);
    if (Switch(41))
        BenzylTunneling(explain);
    if (Switch(45))
        Phenothiazine(explain);
}

}  // namespace flp
