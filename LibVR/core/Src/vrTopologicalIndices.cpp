/*
 * Computes the polar surface area of a molecule as a sum of contributions from its nitrogen and
 * oxygen atoms. The molecule is first rewritten with its simple hydrogens implicit. Each nitrogen
 * or oxygen is then described by an Environment and matched against a table row, or given a linear
 * estimate when no row fits. The public class forwards to an implementation object that works out
 * the sum on the first request and keeps it for later ones.
 */
#include "vrTopologicalIndices.h"

#include "vrAdj.h"
#include "vrFragInfo.h"
#include "vrMolecule.h"
#include "vrMolecule_HydrogenSuppressed.h"
#include "vrRingInfo.h"
#include "vrVal.h"

#include <vector>

namespace {

// The bonding environment of one nitrogen or oxygen atom.
struct Environment {
    int d = 0;  // neighbours, hydrogens that stayed included
    int h = 0;  // explicit and implicit hydrogens
    int q = 0;  // charge
    int single = 0;  // bonds to heavy atoms by order
    int dbl = 0;
    int triple = 0;
    int arom = 0;  // any other bond code
    bool ring3 = false;
};

// One row of the tables: D, H, Q, counts of single, double, triple and other bonds, and the
// three-ring condition (-1 either, 0 not in a three-ring, 1 in one).
struct Row {
    int d, h, q, s, db, t, a, r3;
    double area;
};

constexpr int kAny = -1;

// A row applies only when every count agrees. A primary amine nitrogen reads D 1, H 2, Q 0 and one
// single bond, and so adds 26.02. The ring condition separates rows that are otherwise equal, such
// as 12.03 and 21.94 for a secondary amine outside and inside a three-ring.
const Row kNitrogen[] = {
    {1, 0, 0, 0, 0, 1, 0, kAny, 23.79}, {1, 1, 0, 0, 1, 0, 0, kAny, 23.85}, {1, 2, 0, 1, 0, 0, 0, kAny, 26.02},
    {1, 2, 1, 0, 1, 0, 0, kAny, 25.59}, {1, 3, 1, 1, 0, 0, 0, kAny, 27.64}, {2, 0, 0, 1, 1, 0, 0, kAny, 12.36},
    {2, 0, 0, 0, 1, 1, 0, kAny, 13.60}, {2, 1, 0, 2, 0, 0, 0, 0, 12.03},    {2, 1, 0, 2, 0, 0, 0, 1, 21.94},
    {2, 0, 1, 1, 0, 1, 0, kAny, 4.36},  {2, 1, 1, 1, 1, 0, 0, kAny, 13.97}, {2, 2, 1, 2, 0, 0, 0, kAny, 16.61},
    {2, 0, 0, 0, 0, 0, 2, kAny, 12.89}, {2, 1, 0, 0, 0, 0, 2, kAny, 15.79}, {2, 1, 1, 0, 0, 0, 2, kAny, 14.14},
    {3, 0, 0, 3, 0, 0, 0, 0, 3.24},     {3, 0, 0, 3, 0, 0, 0, 1, 3.01},     {3, 0, 0, 1, 2, 0, 0, kAny, 11.68},
    {3, 0, 1, 2, 1, 0, 0, kAny, 3.01},  {3, 1, 1, 3, 0, 0, 0, kAny, 4.44},  {3, 0, 0, 0, 0, 0, 3, kAny, 4.41},
    {3, 0, 0, 1, 0, 0, 2, kAny, 4.93},  {3, 0, 0, 0, 1, 0, 2, kAny, 8.39},  {3, 0, 1, 0, 0, 0, 3, kAny, 4.10},
    {3, 0, 1, 1, 0, 0, 2, kAny, 3.88},  {4, 0, 1, 4, 0, 0, 0, kAny, 0.00},
};

const Row kOxygen[] = {
    {1, 0, 0, 0, 1, 0, 0, kAny, 17.07}, {1, 1, 0, 1, 0, 0, 0, kAny, 20.23}, {1, 0, -1, 1, 0, 0, 0, kAny, 23.06},
    {2, 0, 0, 2, 0, 0, 0, 0, 9.23},     {2, 0, 0, 2, 0, 0, 0, 1, 12.53},    {2, 0, 0, 0, 0, 0, 2, kAny, 13.14},
};

// The first matching row ends the search. Without a match area keeps its value, and the caller
// must fill it from Fallback.
template <size_t N>
bool Lookup(const Row (&rows)[N], const Environment& e, double& area)
{
    for (const Row& r : rows)
        if (r.d == e.d && r.h == e.h && r.q == e.q && r.s == e.single && r.db == e.dbl && r.t == e.triple &&
            r.a == e.arom && (r.r3 == kAny || r.r3 == (e.ring3 ? 1 : 0))) {
            area = r.area;
            return true;
        }
    return false;
}

// A nitrogen with two neighbours and no hydrogen gets 30.5 - 16.4 = 14.1. With four neighbours it
// would get 30.5 - 32.8 = -2.3, which is raised to zero.
double Fallback(double base, double perNeighbour, const Environment& e)
{
    const double area = base - perNeighbour * e.d + 1.5 * e.h;
    return area < 0 ? 0.0 : area;
}

bool IsChalcogen(int element)
{
    return element == 8 || element == 16 || element == 34 || element == 52 || element == 84;
}

}  // namespace

class vrTopologicalIndices_Impl {
public:
    explicit vrTopologicalIndices_Impl(const vrMolecule& mol)
        : m_suppressed(mol, kvrFH_SingleNeighbourOnly)
    {
    }

    double PolarSurfaceArea()
    {
        // A negative m_area means not yet computed; the table areas and the fallback are never
        // below zero.
        if (m_area < 0)
            m_area = Compute();
        return m_area;
    }

private:
    double Compute() const;

    // Every hydrogen with one neighbour and nothing of its own becomes implicit.
    vrMolecule_HydrogenSuppressed m_suppressed;
    double m_area = -1.0;
};

double vrTopologicalIndices_Impl::Compute() const
{
    const vrMolecule& mol = m_suppressed.GetMolecule();
    const vrAdj& adj = *mol.GetAdjInfo();
    const vrVal& val = *mol.GetValenceInfo();

    bool anyPolar = false;
    for (int i = 0; i < mol.GetNA() && !anyPolar; ++i)
        if (const vrAtom* a = mol.GetAtom(i))
            anyPolar = a->GetElement() == 7 || a->GetElement() == 8;
    // Without nitrogen or oxygen the sum is zero, and the ring information is not asked for.
    if (!anyPolar)
        return 0.0;

    // Ring membership is gathered once for the whole molecule. When there is no ring information
    // the set stays empty and each atom counts as outside a three-ring.
    vrSet threeRings(mol.GetNA());
    const vrRingInfo* rings = mol.GetRingInfo(0);
    for (int r = 0; rings && r < rings->GetNumRings(); ++r)
        if (rings->GetRing(r).Size() == 3)
            threeRings += rings->GetRing(r).atoms;

    // Without stoichiometry the pointer stays null and each atom counts once; otherwise its area
    // is multiplied by its stoichiometry below.
    const vrFragInfo* fragments = mol.HasStoichiometry() ? adj.GetFragInfo() : nullptr;
    double total = 0.0;
    for (int i = 0; i < mol.GetNA(); ++i) {
        const vrAtom* atom = mol.GetAtom(i);
        if (!atom || (atom->GetElement() != 7 && atom->GetElement() != 8))
            continue;
        Environment e;
        const vrAdj::Atchs& atchs = adj.GetAtchs(i);
        e.d = atchs.Count();
        // A hydrogen that stayed explicit raises both d and h, but the loop below leaves its bond
        // out of the counts by order.
        e.h = val.NumHydrogenNeighbours(i) + val.NumImplicitHydrogens(i);
        e.q = atom->GetCharge();
        e.ring3 = i < threeRings.Size() && threeRings.IsMem(i);
        for (int k = 0; k < atchs.Count(); ++k) {
            if (mol.GetAtom(atchs.Atom(k))->GetElement() == 1)
                continue;
            switch (mol.GetBond(atchs.Bond(k))->GetCode()) {
            case 1:
                ++e.single;
                break;
            case 2:
                ++e.dbl;
                break;
            case 3:
                ++e.triple;
                break;
            default:
                ++e.arom;
                break;
            }
        }
        // A charge-separated N+-X- pair is read as the neutral N=X it is drawn for.
        if (atom->GetElement() == 7 && e.q == 1) {
            for (int k = 0; k < atchs.Count(); ++k) {
                const vrAtom* nb = mol.GetAtom(atchs.Atom(k));
                if (nb->GetCharge() == -1 && IsChalcogen(nb->GetElement()) &&
                    mol.GetBond(atchs.Bond(k))->GetCode() == 1) {
                    // In a nitro group drawn with N+ and O-, the nitrogen starts with two single
                    // bonds, one double bond and charge 1. It becomes one single and two double
                    // bonds with charge 0, which finds the row of 11.68. The break limits this to
                    // one such neighbour.
                    e.q = 0;
                    --e.single;
                    ++e.dbl;
                    break;
                }
            }
        }
        double area = 0.0;
        if (atom->GetElement() == 7) {
            if (!Lookup(kNitrogen, e, area))
                area = Fallback(30.5, 8.2, e);
        } else if (!Lookup(kOxygen, e, area)) {
            area = Fallback(28.5, 8.6, e);
        }
        if (fragments)
            area *= fragments->GetAtomsStoichiometry(i);
        total += area;
    }
    return total;
}

vrTopologicalIndices::vrTopologicalIndices(const vrMolecule& mol, unsigned /*options*/)
    : m_impl(std::make_unique<vrTopologicalIndices_Impl>(mol))
{
}

vrTopologicalIndices::~vrTopologicalIndices() = default;

double vrTopologicalIndices::PolarSurfaceArea() { return m_impl->PolarSurfaceArea(); }
