/*
 * Finds the fluorines, phosphorus atoms and hydrogens that couple with a hydrogen up to five bonds
 * away, and looks up the constants. EstimateCouplingConstants walks the bonds from a start
 * hydrogen, keeping the way in a path of atom indices. CreateCouplingVector turns a finished path
 * into text such as H-C-C-H, StoreCoupling files it with the owner atom, and the text then serves
 * as key into the loaded coupling table. CorrectCouplingConstants replaces constants between
 * neighbouring saturated carbons by values from 3D torsion angles; it changes only couplings
 * already stored, so it has to run second.
 */
#include "NMRCouplings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "NMRExchange.h"
#include "NMRResources.h"
#include "NMRResults.h"
#include "NMRShiftMolecule.h"

namespace {

// Room for a path and its -1 terminator: the longest search fills entries 0 to 5, five bonds from
// hydrogen to partner.
constexpr int kPathLength = 8;
constexpr int kListSize = 25;

// Entry -1 ends a path, so implicit hydrogens start at -2: the entry -2 - i is a hydrogen on atom
// i, and atom 0 gives -2.
bool IsImplicit(int entry) { return entry <= -2; }

bool Labelled(const ExchangeType* exchange, int index, const char* label)
{
    return index >= 0 && index < exchange->nAtoms() && exchange->a[index]->s == label;
}

bool IsHydrogenEntry(const ExchangeType* exchange, int entry)
{
    return IsImplicit(entry) || Labelled(exchange, entry, "H");
}

// Drops what follows the symbol: "Cl" stays "Cl" while "C+" becomes "C", whose plus would
// otherwise be read back as the sign of a type 3 bond.
std::string ElementSymbol(const std::string& label)
{
    std::string symbol = label.substr(0, 1);
    if (label.size() > 1 && label[1] >= 'a' && label[1] <= 'z')
        symbol += label[1];
    return symbol;
}

// "(sp2)" or "(sp)" for a bond class of a double or triple bond; the triple test comes last.
std::string HybridisationNote(int bondClass)
{
    std::string note;
    if (bondClass > 199)
        note = "(sp2)";
    if (bondClass >= 300 && bondClass <= 399)
        note = "(sp)";
    return note;
}

int Last(const CouplingPath& path)
{
    int last = 0;
    while (last + 1 < kPathLength && path[last + 1] != -1)
        ++last;
    return last;
}

double Cross(double ux, double uy, double vx, double vy) { return ux * vy - uy * vx; }

// Cis or trans of the neighbours around the double bond between path entries t and t + 1:
// '>' trans, '<' cis, '-' undetermined.
char DoubleBondMark(const ExchangeType* exchange, const CouplingPath& path, int t)
{
    if (t < 1 || t + 2 >= kPathLength || path[t - 1] < 0 || path[t + 2] < 0)
        return 0;
    const AtomExchangeType& a = *exchange->a[path[t]];
    const AtomExchangeType& b = *exchange->a[path[t + 1]];
    const AtomExchangeType& l = *exchange->a[path[t - 1]];
    const AtomExchangeType& r = *exchange->a[path[t + 2]];
    // Each product looks from its own end of the bond, so neighbours on opposite sides give equal
    // signs. With a at (0,0), b at (1,0), l at (-0.5,1) and r at (1.5,1), u is -1 and w is 1; the
    // quotient is negative, hence cis.
    const double u = Cross(l.x - a.x, l.y - a.y, b.x - a.x, b.y - a.y);
    const double w = Cross(r.x - b.x, r.y - b.y, a.x - b.x, a.y - b.y);
    if (u == 0.0 || w == 0.0)
        return '-';
    return u / w > 0 ? '>' : '<';
}

// Gives cis and trans paths different table keys by rewriting the dashes around a double bond:
// H-C=C-H becomes H>C=C<H for cis and H>C=C>H for trans. Equals signs in the text are paired in
// order with the type 2 bonds of the path.
void MarkDoubleBonds(NMRMolType* molecule, ExchangeType* exchange, const CouplingPath& path, std::string& text)
{
    int next = IsImplicit(path[0]) ? 1 : 0;
    for (size_t q = text.find('='); q != std::string::npos; q = text.find('=', q + 1)) {
        int found = -1;
        for (int t = next; t + 1 < kPathLength && path[t] >= 0 && path[t + 1] != -1; ++t) {
            std::string scratch;
            if (NextBondType(molecule, exchange, path, t, scratch) == 2) {
                found = t;
                break;
            }
        }
        if (found < 0)
            return;
        next = found + 2;
        const char mark = DoubleBondMark(exchange, path, found);
        if (mark == 0)
            continue;
        const size_t before = text.rfind('-', q);
        if (before != std::string::npos && before > 0)
            text[before] = '>';
        const size_t after = text.find('-', q);
        if (after != std::string::npos)
            text[after] = mark;
    }
}

// An implicit hydrogen at either end is filed under the atom that carries it, so owner and partner
// are real atom indices. The path needs at least two entries, because path[last - 1] may be read.
void StoreCoupling(ExchangeType* exchange, const CouplingPath& path, const std::string& text)
{
    const int last = Last(path);
    const int owner = IsImplicit(path[0]) ? path[1] : path[0];
    const int partner = path[last] >= 0 ? path[last] : path[last - 1];
    if (owner < 0 || partner < 0)
        return;
    const bool phosphorus = exchange->a[partner]->atomicNumber == 15;
    auto& list = exchange->a[owner]->coupl;
    for (int k = 0; k < kListSize && k < static_cast<int>(list.size()); ++k) {
        Coupling& entry = list[k];
        if (entry.partner == -1) {
            entry.partner = partner;
            entry.path = text;
            return;
        }
        // The first path to a partner wins. The search tries short paths before long ones, so the
        // entry keeps the text of a shortest path.
        if (entry.partner != partner)
            continue;
        // Two ways to a phosphorus that end differently are two couplings.
        const bool differentEnd = entry.path.size() >= 2 && text.size() >= 2 &&
            entry.path.compare(entry.path.size() - 2, 2, text, text.size() - 2, 2) != 0;
        if (!(phosphorus && differentEnd))
            return;
    }
}

// The constant of a path text in the table: the number after "<path>\t" at the start of a line.
double TableConstant(const std::string& table, const std::string& path)
{
    const std::string pattern = path + "\t";
    for (size_t at = table.find(pattern); at != std::string::npos; at = table.find(pattern, at + 1)) {
        // The pattern has to start a line; otherwise "C-H" would also match the end of a longer
        // path such as "H-C-H".
        if (at != 0 && table[at - 1] != '\n')
            continue;
        const char* start = table.c_str() + at + path.size();
        return std::strtod(start, nullptr);
    }
    return 0.0;
}

}  // namespace

// Translates an exchange index into one of the shift molecule, where explicit hydrogens are not
// counted. With atoms C, H, O the oxygen at 2 maps to 1; a hydrogen or an index out of range gives
// -1.
int FindAtomIndex(const ExchangeType* exchange, int index)
{
    if (index < 0 || index >= exchange->nAtoms() || exchange->a[index]->atomicNumber == 1)
        return -1;
    int hydrogens = 0;
    for (int i = 0; i < index; ++i)
        if (exchange->a[i]->atomicNumber == 1)
            ++hydrogens;
    return index - hydrogens;
}

int FindLastBondtype(const std::string& text)
{
    for (size_t k = text.size(); k-- > 1;) {
        switch (text[k]) {
        case '*':
            return 4;
        case '+':
            return 3;
        case '-':
            return 1;
        case '=':
            return 2;
        default:
            break;
        }
    }
    return 0;
}

// Appends the sign of the bond that follows position and returns its type. 0 means the path ends
// here and the text is untouched. A bond that touches a hydrogen is not looked up and counts as
// single.
int NextBondType(NMRMolType* molecule, ExchangeType* exchange, const CouplingPath& path, int position,
                 std::string& text)
{
    if (position + 1 >= kPathLength || path[position + 1] == -1)
        return 0;
    int type = 1;
    const int next = path[position + 1];
    if (next >= 0 && path[position] >= 0) {
        const int i1 = FindAtomIndex(exchange, path[position]);
        const int i2 = FindAtomIndex(exchange, next);
        const bool known = i1 >= 0 && i1 < molecule->nAtoms();
        if (known && i2 >= 0) {
            const NMRAtomType& atom = *molecule->atoms[i1];
            for (size_t j = 0; j < atom.neighbors.size() && j < atom.bondOrders.size(); ++j)
                if (atom.neighbors[j] == i2) {
                    type = atom.bondOrders[j];
                    break;
                }
        }
        // The note is written only when the path's own bonds do not show the hybridisation. With
        // bond class 200, a single bond ahead and '-' behind, the text becomes H-C(sp2)-; with '='
        // behind, nothing is added.
        if (known && type < molecule->atoms[i1]->bondClass / 100 && FindLastBondtype(text) < 2)
            text += HybridisationNote(molecule->atoms[i1]->bondClass);
    }
    static const char* const kSigns[] = {"", "-", "=", "+", "*"};
    if (type >= 1 && type <= 4)
        text += kSigns[type];
    return type;
}

// The text has to agree with the table character by character, since the lookup compares the whole
// path. A change to the order or form of these parts makes constants fall back to 0.
void CreateCouplingVector(NMRMolType* molecule, ExchangeType* exchange, CouplingPath& path)
{
    const int last = Last(path);
    if (last < 1)
        return;
    std::string text;
    int first = 0;
    if (IsImplicit(path[0])) {
        text = "H-";
        first = 1;
    }
    for (int t = first; t <= last; ++t) {
        const int entry = path[t];
        if (IsImplicit(entry)) {
            text += "H";
        } else {
            const AtomExchangeType& atom = *exchange->a[entry];
            text += ElementSymbol(atom.s);
            // Hydrogens that are path neighbours have their own place in the text, so they are
            // taken off the atom's H count. A carbon with nH 3 entered from one of its hydrogens
            // has h = 1 and reads H-CH2.
            int h = 0;
            if (t > 0 && IsHydrogenEntry(exchange, path[t - 1]))
                ++h;
            if (t < last && IsHydrogenEntry(exchange, path[t + 1]))
                ++h;
            if (h < atom.nH) {
                text += "H";
                if (h + 1 < atom.nH)
                    text += std::to_string(atom.nH - h);
            }
            if (t < last && Labelled(exchange, path[t + 1], "F")) {
                int f = 0;
                for (int n : atom.neighbors)
                    if (n != path[t + 1] && Labelled(exchange, n, "F"))
                        ++f;
                if (f > 0)
                    text += "F";
                if (f > 1)
                    text += std::to_string(f);
            }
            // The last atom has no outgoing bond, so NextBondType is not called for it. Its note
            // is added here when the sign before it shows a lower order than its bond class.
            if (t == last) {
                const int e = FindLastBondtype(text);
                const int k = FindAtomIndex(exchange, entry);
                if (k >= 0 && k < molecule->nAtoms() && e > 0 && e < molecule->atoms[k]->bondClass / 100)
                    text += HybridisationNote(molecule->atoms[k]->bondClass);
            }
        }
        if (t < last)
            NextBondType(molecule, exchange, path, t, text);
    }
    if (text.find('=') != std::string::npos)
        MarkDoubleBonds(molecule, exchange, path, text);
    StoreCoupling(exchange, path, text);
}

// Fills path[depth] and, by recursion, the entries behind it. The atom at path[target] is the last
// carrier, and its neighbours at target + 1 are the possible partners. Entries from depth on are
// -1 again on return; the next branch relies on that, because Last stops at the first -1.
void FindCouplingWays(NMRMolType* molecule, ExchangeType* exchange, CouplingPath& path, int depth, int target)
{
    if (depth < 2 || depth + 1 >= kPathLength)
        return;
    const int previous = path[depth - 1];
    if (previous < 0)
        return;
    const std::vector<int> around = exchange->a[previous]->neighbors;
    for (int x : around) {
        path[depth] = x;
        if (x == path[depth - 2])
            continue;
        if (depth < target) {
            FindCouplingWays(molecule, exchange, path, depth + 1, target);
            continue;
        }
        if (depth != target)
            continue;
        const AtomExchangeType& atom = *exchange->a[x];
        for (int y : atom.neighbors) {
            const bool partner = Labelled(exchange, y, "F") || (exchange->a[y]->atomicNumber == 15 && y != previous) ||
                (Labelled(exchange, y, "H") && y != path[0]);
            if (!partner)
                continue;
            path[depth + 1] = y;
            CreateCouplingVector(molecule, exchange, path);
        }
        // One implicit entry stands for the hydrogens still counted on the atom, so they give a
        // single coupling. The comparison with path[0] leaves out the start group when a ring
        // leads back to it.
        if (atom.nH >= 1 && atom.nNuclei >= 1 && -2 - x != path[0]) {
            path[depth + 1] = -2 - x;
            CreateCouplingVector(molecule, exchange, path);
        }
        path[depth + 1] = -1;
    }
    path[depth] = -1;
}

// Needs the neighbour lists, and diaDelta already set for diastereotopic groups. Partners and
// paths are stored even when the table is empty; the constants are then left as they were.
void EstimateCouplingConstants(NMRMolType* molecule, ExchangeType* exchange)
{
    for (int i = 0; i < exchange->nAtoms(); ++i) {
        const AtomExchangeType& atom = *exchange->a[i];
        CouplingPath path;
        std::fill(std::begin(path), std::end(path), -1);
        if (atom.s == "H" && !atom.neighbors.empty()) {
            path[0] = i;
            path[1] = atom.neighbors.front();
        } else if (atom.atomicNumber != 1 && atom.nNuclei > 0) {
            path[0] = -2 - i;
            path[1] = i;
        } else {
            continue;
        }
        const int host = path[1];
        const AtomExchangeType& carrier = *exchange->a[host];
        if (carrier.atomicNumber == 15)
            CreateCouplingVector(molecule, exchange, path);
        const std::vector<int> around = carrier.neighbors;
        for (int n : around) {
            // Two bonds away. Hydrogens on the same carrier take part only when diaDelta is above
            // 0, that is when they are not equivalent; fluorine and phosphorus need no such
            // condition.
            const bool partner = Labelled(exchange, n, "F") || exchange->a[n]->atomicNumber == 15 ||
                (Labelled(exchange, n, "H") && n != path[0] && carrier.diaDelta > 0);
            if (!partner)
                continue;
            path[2] = n;
            CreateCouplingVector(molecule, exchange, path);
            path[2] = -1;
        }
        // With one hydrogen explicit and one implicit, the implicit one is in no neighbour list
        // and has to be added as a partner here.
        if (carrier.diaDelta > 0 && carrier.nNuclei == 1 && -2 - host != path[0]) {
            path[2] = -2 - host;
            CreateCouplingVector(molecule, exchange, path);
        }
        // Target 2 reaches partners three bonds away (H-C-C-H), target 4 those five bonds away.
        // The rising order matters, because StoreCoupling keeps the first path it gets.
        for (int target = 2; target <= 4; ++target) {
            std::fill(path + 2, path + kPathLength, -1);
            FindCouplingWays(molecule, exchange, path, 2, target);
        }
    }

    const auto& resources = Spinquill::ResourceManager::GetInstance();
    if (resources.couplingText.empty())
        return;
    for (auto& atom : exchange->a)
        for (int k = 0; k < kListSize && k < static_cast<int>(atom->coupl.size()); ++k) {
            Coupling& entry = atom->coupl[k];
            if (entry.partner < 0)
                break;
            entry.constant = TableConstant(resources.couplingText, entry.path);
        }
}

// The torsion correction.

MolCT_t::~MolCT_t()
{
    for (Bond_t* bond : bonds)
        delete bond;
    for (Atom_t* atom : atoms)
        delete atom;
}

Atom_t* Atom_t::getNeighbor(int i) const
{
    if (i < 0 || i >= static_cast<int>(bonds.size()))
        return nullptr;
    const Bond_t* bond = bonds[i];
    if (bond->end1 == this)
        return bond->end2;
    if (bond->end2 == this)
        return bond->end1;
    return nullptr;
}

void Atom_t::collectProtons(std::vector<Atom_t*>& protons) const
{
    for (int i = 0; i < static_cast<int>(bonds.size()); ++i) {
        Atom_t* other = getNeighbor(i);
        if (other && other->element == 1)
            protons.push_back(other);
    }
}

int CouplingElement(const std::string& label)
{
    static const struct {
        const char* label;
        int element;
    } kKnown[] = {{"C", 6}, {"H", 1}, {"N", 7}, {"O", 8}, {"F", 9}, {"P", 15}, {"S", 16}, {"Cl", 17}, {"Br", 35}};
    for (const auto& known : kKnown)
        if (label == known.label)
            return known.element;
    return 0;
}

// Measured against hydrogen, so hydrogen substituents give 0 and drop out of the coupling formula;
// carbon gives 0.45 and oxygen 1.34.
double ElectronegativityDifference(int element)
{
    // Pauling values by atomic number, hydrogen 2.1; 0 where none is defined, -1 for "none".
    static const double kEn[54] = {-1.0, 2.1,  0.0,  0.98, 1.57, 2.04, 2.55, 3.04, 3.44, 3.98, 0.0,  0.93, 1.31, 1.61,
                                   1.9,  2.19, 2.58, 3.16, 0.0,  0.82, 1.0,  1.36, 1.54, 1.63, 1.66, 1.55, 1.83, 1.88,
                                   1.91, 1.9,  1.65, 1.81, 2.01, 2.18, 2.55, 2.96, 0.0,  0.82, 0.95, 1.22, 1.33, 2.16,
                                   1.9,  2.2,  2.28, 2.2,  1.93, 1.69, 1.78, 1.96, 2.05, 2.1,  2.66, 2.6};
    return element >= 0 && element <= 53 ? kEn[element] - 2.1 : 0.0;
}

// Dihedral about the axis p1-p3, with p2 belonging to p1 and p4 to p3. Callers therefore pass
// carbon, hydrogen, carbon, hydrogen instead of the usual chain order. The result is 0 when the
// points of either plane lie in a line.
double CalcTorsionAngle(const Vector3D& p1, const Vector3D& p2, const Vector3D& p3, const Vector3D& p4, bool degrees)
{
    auto minus = [](const Vector3D& a, const Vector3D& b) { return Vector3D{a.x - b.x, a.y - b.y, a.z - b.z}; };
    auto cross = [](const Vector3D& a, const Vector3D& b) {
        return Vector3D{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    auto dot = [](const Vector3D& a, const Vector3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    const Vector3D m = cross(minus(p2, p1), minus(p3, p1));
    const Vector3D q = cross(minus(p1, p3), minus(p4, p3));
    const double lm = std::sqrt(dot(m, m));
    const double lq = std::sqrt(dot(q, q));
    if (lm == 0.0 || lq == 0.0)
        return 0.0;
    double angle = std::acos(std::clamp(dot(m, q) / (lm * lq), -1.0, 1.0));
    if (degrees)
        angle *= 180.0 / std::numbers::pi;
    return dot(m, minus(p4, p2)) > 0 ? -angle : angle;
}

// Appends the substituents of c from index start on and returns the next free index, so that the
// call for the second carbon continues behind the first.
int LoopOverNeighbors(const Atom_t* c, const Atom_t* other, const Atom_t* h, int start, std::vector<double>& deltaChi,
                      std::vector<int>& xi)
{
    int k = start;
    for (int i = 0; i < static_cast<int>(c->bonds.size()); ++i) {
        const Atom_t* x = c->getNeighbor(i);
        if (!x || x == h || x == other)
            continue;
        double beta = 0.0;
        for (int j = 0; j < static_cast<int>(x->bonds.size()); ++j) {
            const Atom_t* y = x->getNeighbor(j);
            if (y && y != c)
                beta += ElectronegativityDifference(y->element);
        }
        if (static_cast<int>(deltaChi.size()) <= k) {
            deltaChi.resize(k + 1);
            xi.resize(k + 1);
        }
        // The groups behind a substituent weaken its effect: OH gives 1.34, but OCH3 gives 1.34 -
        // 0.14 * 0.45 = 1.277.
        deltaChi[k] = ElectronegativityDifference(x->element) - 0.14 * beta;
        // Records on which side of the plane through h and the carbon bond the substituent lies;
        // VicinalCoupling uses the sign to turn phi before adding the phase shift.
        xi[k] = CalcTorsionAngle(c->pos, h->pos, other->pos, x->pos, false) > 0 ? 1 : -1;
        ++k;
    }
    return k;
}

// A Karplus-type curve plus one term per substituent. With hydrogen substituents only, 180 degrees
// gives 13.7 + 0.73 = 14.43, 60 degrees gives 3.425 - 0.365 = 3.06 and 0 degrees gives 12.97.
double VicinalCoupling(const Atom_t* h1, const Atom_t* c1, const Atom_t* c2, const Atom_t* h2)
{
    std::vector<double> deltaChi;
    std::vector<int> xi;
    int count = LoopOverNeighbors(c1, c2, h1, 0, deltaChi, xi);
    count = LoopOverNeighbors(c2, c1, h2, count, deltaChi, xi);
    const double toRadians = std::numbers::pi / 180.0;
    const double phi = CalcTorsionAngle(c1->pos, h1->pos, c2->pos, h2->pos, true);
    const double cosPhi = std::cos(phi * toRadians);
    double j = 13.7 * cosPhi * cosPhi - 0.73 * cosPhi;
    for (int k = 0; k < count; ++k) {
        const double c = std::cos((xi[k] * phi + 16.9 * std::fabs(deltaChi[k])) * toRadians);
        j += deltaChi[k] * (0.56 - 2.47 * c * c);
    }
    return j;
}

namespace {

bool AllSingle(const Atom_t* atom)
{
    return std::all_of(atom->bonds.begin(), atom->bonds.end(), [](const Bond_t* b) { return b->order == 1; });
}

Atom_t* FirstNeighbour(const Atom_t* atom) { return atom->getNeighbor(0); }

bool Bonded(const Atom_t* a, const Atom_t* b)
{
    for (int i = 0; i < static_cast<int>(a->bonds.size()); ++i)
        if (a->getNeighbor(i) == b)
            return true;
    return false;
}

// Couplings are filed under the carbon for implicit hydrogens and under the hydrogen itself for
// explicit ones, so both kinds of index are collected.
std::vector<int> CarbonWithHydrogens(const ExchangeType* exchange, int index)
{
    std::vector<int> group{index};
    for (int n : exchange->a[index]->neighbors)
        if (n >= 0 && n < exchange->nAtoms() && exchange->a[n]->atomicNumber == 1)
            group.push_back(n);
    return group;
}

// Overwrites a stored coupling and never adds one; without an entry for the partner nothing
// happens.
void SetConstant(ExchangeType* exchange, int from, int to, double value)
{
    auto& list = exchange->a[from]->coupl;
    for (int k = 0; k < kListSize && k < static_cast<int>(list.size()); ++k) {
        if (list[k].partner < 0)
            return;
        if (list[k].partner == to) {
            list[k].constant = value;
            return;
        }
    }
}

}  // namespace

// Works on its own copy of the molecule in which the sprouted hydrogens are real atoms, because
// the torsions need their 3D positions. The copy is freed with table when the function ends.
void CorrectCouplingConstants(ExchangeType* exchange, Spinquill::Molecule* molecule)
{
    if (!exchange || !molecule)
        return;
    MolCT_t table;
    auto byId = [&](int id) -> Atom_t* {
        for (Atom_t* atom : table.atoms)
            if (atom->atomId == id)
                return atom;
        return nullptr;
    };
    for (Spinquill::Atom* atom : molecule->GetAtoms()) {
        const Spinquill::Point3 p = atom->GetXyz();
        table.atoms.push_back(new Atom_t{atom->GetId(), {p.x, p.y, p.z}, CouplingElement(atom->GetType()), {}});
    }
    for (Spinquill::Bond* bond : molecule->GetBonds()) {
        Atom_t* a = byId(bond->GetAtomId1());
        Atom_t* b = byId(bond->GetAtomId2());
        if (a && b)
            table.bonds.push_back(new Bond_t{a, b, bond->GetType(), bond->GetAttr()});
    }
    for (const Spinquill::SproutedAtom& sprouted : molecule->GetSproutedAtoms()) {
        Atom_t* base = byId(sprouted.base);
        table.atoms.push_back(new Atom_t{sprouted.id, {sprouted.loc.x, sprouted.loc.y, sprouted.loc.z}, 1, {}});
        if (base)
            table.bonds.push_back(new Bond_t{base, table.atoms.back(), 1, 0});
    }
    for (Bond_t* bond : table.bonds) {
        bond->end1->bonds.push_back(bond);
        bond->end2->bonds.push_back(bond);
    }

    for (Atom_t* a : table.atoms) {
        // Only bonds between two carbons that have nothing but single bonds and at least one
        // hydrogen each are corrected; other couplings keep the table value.
        if (a->element != 6 || !AllSingle(a))
            continue;
        std::vector<Atom_t*> hA;
        a->collectProtons(hA);
        if (hA.empty())
            continue;
        for (int i = 0; i < static_cast<int>(a->bonds.size()); ++i) {
            Atom_t* b = a->getNeighbor(i);
            // Going on only to a neighbour with a higher id handles a bond once, not from both
            // ends.
            if (!b || b->element != 6 || b->atomId < a->atomId || !AllSingle(b))
                continue;
            std::vector<Atom_t*> hB;
            b->collectProtons(hB);
            if (hB.empty())
                continue;
            double sum = 0.0;
            int pairs = 0;
            for (Atom_t* h1 : hA)
                for (Atom_t* h2 : hB) {
                    ++pairs;
                    Atom_t* c1 = FirstNeighbour(h1);
                    Atom_t* c2 = FirstNeighbour(h2);
                    if (c1 && c2 && Bonded(c1, c2))
                        sum += VicinalCoupling(h1, c1, c2, h2);
                }
            const int kA = exchange->FindIndex(a->atomId);
            const int kB = exchange->FindIndex(b->atomId);
            if (kA >= exchange->nAtoms() || kB >= exchange->nAtoms())
                continue;
            // The mean over the hydrogen pairs stands for the whole group. In staggered ethane a
            // hydrogen sees angles of 60, 60 and 180 degrees, which gives (3.06 + 3.06 + 14.43) /
            // 3 = 6.85. Neither hydrogen list is empty here, so pairs is at least 1.
            const double value = sum / pairs;
            for (int x : CarbonWithHydrogens(exchange, kA))
                for (int y : CarbonWithHydrogens(exchange, kB)) {
                    SetConstant(exchange, x, y, value);
                    SetConstant(exchange, y, x, value);
                }
        }
    }
}
