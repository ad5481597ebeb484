// The refractivity contributions: atoms, bonds, allenes and carbodiimides, carbocyclic rings,
// alicyclic ring fusions and conjugation, each adding to the sum and raising the level.
#include "FlpRefract.h"

#include "FlpText.h"
#include "FlpWork.h"

#include <algorithm>
#include <array>

namespace flp {

namespace {
// Marks a table entry without a value. It is copied unchanged, so comparing floats for equality is
// reliable here.
constexpr float kMissing = kMissingRefractivity;
constexpr float kHydrogen = 0.0887F;
constexpr float kAromaticBond = 0.073F;
constexpr float kAllene = 0.048F;
constexpr float kCarbodiimide = 0.152F;
constexpr float kFusion = -0.083F;
constexpr float kConjugationUnit = 0.152F;
// A factor from lookup_ for a known pattern that has no value, as opposed to 0, which means that
// no term applies.
constexpr float kMissingFactor = -99.0F;

// One element with separate values for its aliphatic and aromatic atoms; kMissing in either column
// makes just that form unknown.
struct AtomValue {
    int z;
    float aliphatic;
    float aromatic;
};
constexpr std::array<AtomValue, 21> kAtomValues = {{
    {5, 0.3442F, kMissing},  {6, 0.2864F, 0.2864F},  {7, 0.28F, 0.164F},      {8, 0.1531F, 0.0371F},
    {9, 0.1042F, kMissing},  {14, 0.7087F, 0.7087F}, {15, 0.8569F, 0.8569F},  {16, 0.8063F, 0.6323F},
    {17, 0.5801F, kMissing}, {22, 1.69F, kMissing},  {26, 0.44F, kMissing},   {32, 0.9536F, kMissing},
    {33, 1.175F, 1.175F},    {34, 1.1059F, 0.9319F}, {35, 0.8657F, kMissing}, {48, 1.3304F, kMissing},
    {50, 1.4355F, 1.4355F},  {52, 1.477F, 1.187F},   {53, 1.3951F, kMissing}, {80, 1.3129F, kMissing},
    {82, 1.9185F, kMissing},
}};

float AtomRefractivity(int z, bool aromatic)
{
    for (const AtomValue& v : kAtomValues)
        if (v.z == z)
            return aromatic ? v.aromatic : v.aliphatic;
    // An element outside the table gets the same answer as one with an empty column, so the caller
    // needs one test.
    return kMissing;
}

struct BondValue {
    const char* key;
    float value;
};
// In each key the symbols stand in character order, capitals before small letters, with '-', '='
// or '#' between them; small letters mean aromatic atoms. bonds_ builds its keys the same way, so
// an entry in the other order would never be found. A value of 0 means a known bond that adds
// nothing, while an absent key raises the level.
constexpr std::array<BondValue, 62> kBondValues = {{
    {"As-Cl", 0.0F},  {"As-N", 0.0F},     {"As-O", -0.0625F}, {"As-Si", -0.03F}, {"B-F", 0.0F},    {"B-S", 0.0F},
    {"Br-Ge", 0.0F},  {"Br-Hg", 0.0F},    {"Br-P", 0.0F},     {"Br-S", 0.1F},    {"Br-Si", 0.0F},  {"Cl-Hg", 0.0F},
    {"Cl-N", 0.0F},   {"Cl-S", 0.0644F},  {"Cl-Si", -0.03F},  {"Cl-Sn", 0.0F},   {"F-N", 0.0F},    {"F-P", 0.0F},
    {"F-S", 0.0644F}, {"F-Si", -0.1F},    {"Ge-Ge", 0.0F},    {"I-S", 0.2F},     {"I-Si", 0.0F},   {"I-Sn", 0.0F},
    {"N-O", 0.0F},    {"N-N", 0.0F},      {"N-S", 0.0F},      {"N-Si", 0.0F},    {"n-n", 0.0F},    {"O-O", 0.127F},
    {"O-P", 0.0F},    {"O-Si", -0.0625F}, {"O-Sn", 0.0F},     {"o-o", 0.0F},     {"P-S", 0.0F},    {"S-S", 0.0F},
    {"S-Sn", 0.0F},   {"Se-Se", 0.0F},    {"Si-Si", 0.0F},    {"Sn-Sn", 0.0F},   {"C=C", 0.0F},    {"C=N", 0.0F},
    {"C=O", 0.06F},   {"C=P", 0.0F},      {"C=S", 0.263F},    {"N=N", 0.0F},     {"N=O", 0.114F},  {"N=S", 0.186F},
    {"O=P", -0.308F}, {"O=S", -0.12F},    {"O=c", 0.06F},     {"O=n", 0.114F},   {"O=p", -0.308F}, {"O=s", -0.12F},
    {"P=S", -0.185F}, {"P=Se", -0.123F},  {"S=c", 0.263F},    {"S=n", 0.186F},   {"S=p", -0.185F}, {"Se=p", -0.123F},
    {"C#C", 0.0F},    {"C#N", 0.0F},
}};

// Takes the maximum, so a milder problem found later cannot hide a graver one.
void Raise(int& level, int to) { level = std::max(level, to); }

// Brings each line to 60 characters, the width of the frame.
void Line(std::string_view text) { cmrtxt_("C", Fixed(text, 60)); }

// "count * value = subtotal |" as the lines write it.
std::string Product(int count, float v, float subtotal)
{
    // Always 25 characters unless a field is widened, so the text in front must be 35 long for the
    // closing bar to meet the frame.
    return IntField(count, 2) + " * " + FixedField(v, 6, 4) + " = " + FixedField(subtotal, 9, 4) + " |";
}

bool IsCarbon(int a) { return atnumb(a) == 6; }
}  // namespace

// Adds the hydrogens and then each element by count. Ethanol has 6 hydrogens, 2 carbons and 1
// oxygen: 0.5322 + 0.5728 + 0.1531 = 1.2581.
void atoms_(int mode, float& sum, int& level)
{
    std::array<int, 101> aliphatic{};
    std::array<int, 101> aromatic{};
    int hydrogens = 0;
    for (int a = 1; a <= natoms; ++a) {
        // Hydrogens come from two places, the counts held on other atoms and atoms that are
        // hydrogen themselves, and both get the same value.
        hydrogens += hcount(a);
        const int z = atnumb(a);
        if (z == 1)
            ++hydrogens;
        else if (z >= 2 && z <= 100)
            ++(aromat(a) != 0 ? aromatic : aliphatic)[static_cast<size_t>(z)];
    }
    const float hsub = static_cast<float>(hydrogens) * kHydrogen;
    sum += hsub;
    if (mode != 0 && hsub > 0.0F)
        Line("|  Hydrogens" + std::string(23, ' ') + Product(hydrogens, kHydrogen, hsub));

    std::string symbol(2, ' ');
    // Aliphatic atoms come first, then aromatic ones, each by rising atomic number; this fixes the
    // order of the explanation lines.
    for (int pass = 0; pass < 2; ++pass) {
        const bool arom = pass == 1;
        for (int z = 2; z <= 100; ++z) {
            const int n = (arom ? aromatic : aliphatic)[static_cast<size_t>(z)];
            if (n < 1)
                continue;
            arom ? lcsymb_(symbol, z) : ucsymb_(symbol, z);
            const float v = AtomRefractivity(z, arom);
            if (v == kMissing) {
                // The loop goes on after a missing value, so the explanation lists all the missing
                // elements and the sum still holds the rest.
                Raise(level, 61);
                if (mode != 0)
                    Line("|  Atom value for " + symbol + std::string(31, ' ') + "missing |");
                continue;
            }
            const float sub = static_cast<float>(n) * v;
            sum += sub;
            if (mode != 0)
                Line("|  Atom value for " + symbol + std::string(15, ' ') + Product(n, v, sub));
        }
    }
}

// Adds a value for each bond that is not a single bond to carbon. Sums are formed in the loop over
// the bonds, while counts are kept only for the explanation lines at the end.
void bonds_(int mode, float& sum, int& level)
{
    std::array<int, kBondValues.size()> counts{};
    Arr1<int, kMaxAtoms> nitroso;  // nitrogens that already had their N=O
    int aromaticBonds = 0;
    for (int a = 1; a <= natoms; ++a)
        for (int k = 1; k <= ncon(a); ++k) {
            const int b = con(a, k);
            // Each bond is stored on both atoms; taking it from the lower-numbered one counts it
            // once.
            if (b <= a)
                continue;
            const int order = bond(a, k);
            if (order == 4) {
                ++aromaticBonds;
                continue;
            }
            // Single bonds to carbon carry no term, so they are passed over before the table could
            // report them as missing.
            if (order == 1 && (IsCarbon(a) || IsCarbon(b)))
                continue;
            std::string_view s1 = ssblk1.atsym(a);
            std::string_view s2 = ssblk1.atsym(b);
            // Sorting makes the key independent of atom numbering: an aromatic c and an O joined
            // by a double bond give "O=c" from either side, worth 0.06.
            if (s2 < s1)
                std::swap(s1, s2);
            const char joint = order == 1 ? '-' : order == 2 ? '=' : order == 3 ? '#' : '?';
            std::string key(5, ' ');
            // Symbols of one letter may carry a blank, which has to go before the key can match.
            noblnk_(std::string(s1) + joint + std::string(s2), key);
            size_t found = kBondValues.size();
            for (size_t i = 0; i < kBondValues.size(); ++i)
                if (Fixed(kBondValues[i].key, 5) == key)
                    found = i;
            // Also reached by an order other than 1 to 4, whose '?' matches no key.
            if (found == kBondValues.size()) {
                Raise(level, 42);
                if (mode != 0)
                    Line("|  Bond value for " + key + std::string(28, ' ') + "missing |");
                continue;
            }
            ++counts[found];
            sum += kBondValues[found].value;
            if (Trimmed(key) == "N=O") {
                // A nitro group written with two N=O bonds counts once.
                const int n = atnumb(a) == 7 ? a : b;
                // The second N=O on the same nitrogen is taken back from both count and sum, so a
                // nitro group adds 0.114 and not 0.228.
                if (nitroso(n) != 0) {
                    --counts[found];
                    sum -= kBondValues[found].value;
                }
                nitroso(n) = 1;
            }
        }
    if (aromaticBonds > 0) {
        const float sub = static_cast<float>(aromaticBonds) * kAromaticBond;
        sum += sub;
        if (mode != 0)
            Line("|  Bond value for aromatic bonds" + std::string(3, ' ') + Product(aromaticBonds, kAromaticBond, sub));
    }
    // The sum is complete at this point; what follows writes lines only.
    if (mode == 0)
        return;
    for (size_t i = 0; i < kBondValues.size(); ++i) {
        const float sub = static_cast<float>(counts[i]) * kBondValues[i].value;
        // Bonds whose value is 0 are known but get no line.
        if (counts[i] > 0 && sub != 0.0F)
            Line("|  Bond value for " + Fixed(kBondValues[i].key, 5) + std::string(12, ' ') +
                 Product(counts[i], kBondValues[i].value, sub));
    }
}

void allene_(int mode, float& sum, int& /*level*/)
{
    int allenes = 0;
    int carbodiimides = 0;
    for (int a = 1; a <= natoms; ++a) {
        // Finds the middle carbon, which has two neighbours and a double bond to each. The outer
        // atoms decide the kind: C=C=C and N=C=N have a term, while mixed cases such as C=C=O add
        // nothing. A chain C=C=C=C has two such carbons and counts twice.
        if (!IsCarbon(a) || ncon(a) != 2 || bond(a, 1) != 2 || bond(a, 2) != 2)
            continue;
        const int z1 = atnumb(con(a, 1));
        const int z2 = atnumb(con(a, 2));
        if (z1 == 6 && z2 == 6)
            ++allenes;
        else if (z1 == 7 && z2 == 7)
            ++carbodiimides;
    }
    if (allenes > 0) {
        const float sub = static_cast<float>(allenes) * kAllene;
        sum += sub;
        if (mode != 0)
            Line("|  Correction for allenes" + std::string(10, ' ') + Product(allenes, kAllene, sub));
    }
    if (carbodiimides > 0) {
        const float sub = static_cast<float>(carbodiimides) * kCarbodiimide;
        sum += sub;
        if (mode != 0)
            Line("|  Correction for N=C=N" + std::string(12, ' ') + Product(carbodiimides, kCarbodiimide, sub));
    }
}

void cyclic_(int mode, float& sum, int& /*level*/)
{
    // Needs the ring search to have been done, as it works from the stored rings alone.
    if (rrblok.nrings <= 0)
        return;
    // Only three-membered rings and rings of eight or more have a value; sizes 4 to 7 give 0 and
    // so no line.
    auto ringValue = [](int s) { return s == 3 ? 0.04F : s == 8 ? -0.105F : 0.0F; };
    std::array<int, 9> counts{};
    const int nr = std::min(rrblok.nrings, kMaxRings);
    for (int r = 1; r <= nr; ++r) {
        if (cyarom(r) != 0 || cylen(r) < 1)
            continue;
        bool carbon = true;
        // One atom other than carbon rules the ring out. Places in the ring that hold no atom
        // number do the same, and are tested before they are used as an index.
        for (int i = 1; i <= std::min(cylen(r), kMaxRingSize) && carbon; ++i)
            carbon = cycle(r, i) >= 1 && IsCarbon(cycle(r, i));
        if (!carbon)
            continue;
        // Larger rings share the entry for 8, shown as "8+": a ring of 12 carbons adds -0.105.
        const int s = std::min(cylen(r), 8);
        ++counts[static_cast<size_t>(s)];
        sum += ringValue(s);
    }
    if (mode == 0)
        return;
    for (int s = 3; s <= 8; ++s) {
        const float v = ringValue(s);
        const float sub = static_cast<float>(counts[static_cast<size_t>(s)]) * v;
        if (sub != 0.0F)
            Line("| " + IntField(s, 2) + (s == 8 ? "+" : " ") + " member carbocyclic ring(s)   " +
                 Product(counts[static_cast<size_t>(s)], v, sub));
    }
}

void alicyc_(int mode, float& sum, int& /*level*/)
{
    if (rrblok.nrings <= 0)
        return;
    // Picks non-aromatic carbons whose cmap is above 1; the atom and its neighbours must pass the
    // same test.
    auto fusedCarbon = [](int a) { return IsCarbon(a) && aromat(a) == 0 && cmap(a) > 1; };
    int fusion = 0;
    for (int a = 1; a <= natoms; ++a) {
        // Three such neighbours are needed below, so an atom with two or fewer can be left out at
        // once.
        if (!fusedCarbon(a) || ncon(a) <= 2)
            continue;
        int fusedNeighbours = 0;
        for (int k = 1; k <= ncon(a); ++k)
            if (fusedCarbon(con(a, k)))
                ++fusedNeighbours;
        if (fusedNeighbours >= 3)
            ++fusion;
    }
    // The term is given per pair of atoms, with the odd one dropped: 1 atom gives no term, 2 or 3
    // give -0.083, and 4 give -0.166.
    const int n = fusion / 2;
    if (n == 0)
        return;
    const float sub = static_cast<float>(n) * kFusion;
    sum += sub;
    if (mode != 0)
        Line("|  Alicyclic ring fusion(s)        " + Product(n, kFusion, sub));
}

namespace {
// 0 no neighbouring multiple bond, 1 one to a carbon, 2 one to a heteroatom.
int EndCode(int e, int far)
{
    // Looks two bonds away from e, on the side turned away from far. In butadiene the end next to
    // the other C=C gets 1, and in C=C-C=O the end next to the carbonyl gets 2. When several
    // neighbours qualify, the highest code wins.
    int code = 0;
    for (int q = 1; q <= ncon(e); ++q) {
        const int j = con(e, q);
        // Neighbours with one or with four and more connections are not considered, as the
        // multiple bond sought is one that leads on from j.
        if (j == far || (ncon(j) != 2 && ncon(j) != 3))
            continue;
        for (int r = 1; r <= ncon(j); ++r) {
            const int k = con(j, r);
            if (k == e || ncon(k) >= 4)
                continue;
            // An order other than 1 qualifies, so the aromatic bonds of a ring attached to e count
            // as well: a phenyl group gives 1.
            if (bond(j, r) != 1)
                code = std::max(code, IsCarbon(k) ? 1 : 2);
        }
    }
    return code;
}

// Tells an N=N bond that shares a nitrogen with another double bond, as in N=N=N, from a plain
// one.
bool HasOtherDoubleBond(int n, int partner)
{
    for (int k = 1; k <= ncon(n); ++k)
        if (con(n, k) != partner && bond(n, k) == 2)
            return true;
    return false;
}

// Indexed by an end code of 0, 1 or 2.
const char kCodeMark[] = {'*', '-', '+'};

// The term for a C=N bond depends on what is singly bonded to the nitrogen. cN and cC are the end
// codes on the nitrogen and carbon sides; text is of use only when the factor is not 0.
float CarbonNitrogen(int cN, int cC, int nitrogen, int carbon, std::string& text)
{
    int x = 0;
    for (int k = 1; k <= ncon(nitrogen); ++k)
        if (con(nitrogen, k) != carbon && bond(nitrogen, k) == 1)
            x = con(nitrogen, k);
    // No single-bonded partner on the nitrogen, as in a nitrile, means no term.
    if (x == 0)
        return 0.0F;
    const int zx = atnumb(x);
    // With a multiple bond beyond the nitrogen and a carbon next to it, only a C=O on that carbon
    // gives a term; other cases leave with 0 and do not reach the tests below.
    if (cN >= 1 && zx == 6) {
        for (int k = 1; k <= ncon(x); ++k)
            if (bond(x, k) == 2 && atnumb(con(x, k)) == 8) {
                text = std::string("(") + kCodeMark[cC] + ")C=NC=O CONJUGATION";
                return cC == 0 ? 1.0F : 2.0F;
            }
        return 0.0F;
    }
    if (zx == 7 || zx == 8 || zx == 14 || zx == 17) {
        text = std::string("(") + kCodeMark[cC] + ")C=N(" + kCodeMark[cN] + ")" +
            (cC == 0 && cN == 0 ? " UNSATURATION" : " CONJUGATION");
        return cC == 0 ? 1.0F : 2.0F;
    }
    // A plain carbon on the nitrogen adds something only if the carbon end is conjugated: factor
    // 1, otherwise 0.
    if (cN == 0 && zx == 6) {
        text = std::string("(") + kCodeMark[cC] + ")C=N-C(*) " + (cC == 0 ? "UNSATURATION" : "CONJUGATION");
        return cC == 0 ? 0.0F : 1.0F;
    }
    return 0.0F;
}
}  // namespace

// Returns the number of conjugation units for the bond from i1 to i2, where slot is the place of
// i2 in the list of i1. A positive factor is a term, 0 means none applies, and kMissingFactor
// means the pattern is known but has no value.
float lookup_(int i1, int i2, int slot, int c1, int c2, std::string& text)
{
    text = "UNKNOWN CONJUGATION CONDITION";
    const int order = bond(i1, slot);
    const int z1 = atnumb(i1);
    const int z2 = atnumb(i2);
    const int s = c1 + c2;
    // s = 2 arises from codes 1 and 1 as well as from 0 and 2. Testing oneEnd before s == 2 keeps
    // them apart, so that order must stay in each branch.
    const bool oneEnd = s != 0 && (c1 == 0 || c2 == 0);
    const int m = std::max(c1, c2);
    if (order == 2 && z1 == 6 && z2 == 6) {
        const bool ring = cybond(i1, slot) >= 1;
        const std::string kind = ring ? "Cyclic " : "Chain ";
        if (s == 0) {
            text = kind + "C=C unsaturation";
            return 1.0F;
        }
        if (oneEnd) {
            text = kind + (m == 1 ? "C=C(-) conjugation" : "C=C(+) conjugation");
            return ring && m == 1 ? 1.0F : 1.5F;
        }
        if (s == 2) {
            text = kind + "(-)C=C(-) conjugation";
            return ring ? 1.0F : 2.0F;
        }
        // Both ends are coded here and s is 3 or 4. In a ring neither has a value; in a chain the
        // mixed pair gets 3 and two heteroatom ends get 2.
        text = kind + (s == 3 ? "(-)C=C(+) conjugation" : "(+)C=C(+) conjugation");
        return ring ? kMissingFactor : s == 3 ? 3.0F : 2.0F;
    }
    if (order == 2 && z1 == 7 && z2 == 7) {
        if (HasOtherDoubleBond(i1, i2) || HasOtherDoubleBond(i2, i1))
            return 0.0F;
        if (s == 0) {
            text = "N=N unsaturation";
            return 1.0F;
        }
        if (oneEnd) {
            text = m == 1 ? "N=N(-) conjugation" : "N=N(+) conjugation";
            return m == 1 ? 1.5F : kMissingFactor;
        }
        if (s == 2) {
            text = "Chain (-)N=N(-) conjugation";
            return 3.0F;
        }
        text = s == 3 ? "Chain (-)N=N(+) conjugation" : "Chain (+)N=N(+) conjugation";
        return kMissingFactor;
    }
    if (order == 3 && z1 == 6 && z2 == 6) {
        // An end carbon has no neighbour but its partner, so EndCode gives 0 there and at most one
        // end is coded when the call comes from conjgt_.
        if (ncon(i1) == 1 || ncon(i2) == 1) {
            if (s == 0) {
                text = "Terminal C#C unsaturation";
                return 1.0F;
            }
            if (oneEnd) {
                text = s == 1 ? "Terminal C#C(-) conjugation" : "Terminal C#C(+) conjugation";
                return 1.5F;
            }
            return 0.0F;
        }
        if (s == 0) {
            text = "Interior C#C unsaturation";
            return 1.5F;
        }
        if (oneEnd) {
            text = s == 1 ? "Interior C#C(-) conjugation" : "Interior C#C(+) conjugation";
            return s == 1 ? 1.5F : 2.0F;
        }
        text = s == 2 ? "Interior (-)C#C(-) conjugation"
            : s == 3  ? "Interior (-)C#C(+) conjugation"
                      : "Interior (+)C#C(+) conjugation";
        return s == 3 ? 3.0F : 2.0F;
    }
    if ((order == 2 || order == 3) && ((z1 == 6 && z2 == 7) || (z1 == 7 && z2 == 6))) {
        const bool firstIsN = z1 == 7;
        // Swaps the codes along with the atoms, so that CarbonNitrogen gets the nitrogen side
        // first whichever atom has the lower number.
        return firstIsN ? CarbonNitrogen(c1, c2, i1, i2, text) : CarbonNitrogen(c2, c1, i2, i1, text);
    }
    // Other multiple bonds, C=O among them, have no term of their own; they count only through
    // EndCode of a neighbouring bond.
    return 0.0F;
}

void conjgt_(int mode, float& sum, int& level)
{
    for (int i1 = 1; i1 <= natoms; ++i1)
        for (int k = 1; k <= ncon(i1); ++k) {
            const int i2 = con(i1, k);
            // Takes each double or triple bond once, from its lower-numbered atom; aromatic bonds
            // are left out.
            if (i2 <= i1 || (bond(i1, k) != 2 && bond(i1, k) != 3))
                continue;
            const int c1 = EndCode(i1, i2);
            const int c2 = EndCode(i2, i1);
            std::string text;
            const float f = lookup_(i1, i2, k, c1, c2, text);
            if (f > 0.0F) {
                // In C=C-C=O the C=C bond has codes 0 and 2, so the factor is 1.5 and the term 1.5
                // * 0.152 = 0.228. Butadiene has two C=C bonds with one coded end each and gets
                // 0.228 twice.
                const float v = f * kConjugationUnit;
                sum += v;
                if (mode != 0)
                    Line("|  " + Fixed(text, 45) + FixedField(v, 10, 4) + " |");
            } else if (f == kMissingFactor) {
                // The bond adds nothing to the sum, and the level of at least 40 tells the caller
                // that a term is absent. A factor of 0 passes without line or level.
                Raise(level, 40);
                if (mode != 0)
                    Line("|  " + Fixed(text, 45) + "   missing |");
            }
        }
}

}  // namespace flp
