// The hierarchical digraph of the CIP calculation: growth from one atom with duplicates for
// ring closures and multiple bonds and phantoms up to four branches, comparison of two nodes
// rule by rule, and the auxiliary descriptors of rules 4 and 5.

#include "vrStereoCIP.h"

#include "qkPeriodicTable.h"
#include "qkTimer.h"
#include "vrAdj.h"
#include "vrAtom.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"
#include "vrStereoModel.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

using Node = hierarchicalDigraph;

// Hydrogen, the noble gases, the alkali metals and the halogens carry no phantoms.
bool NoPhantoms(int code)
{
    return vrIsOneOf(code, {1, 2, 3, 9, 10, 11, 17, 18, 19, 35, 36, 37, 53, 54, 55, 85, 86, 87});
}

// A list of nodes kept apart from one that a call may reorder, on the stack unless it is long.
class NodesCopy {
public:
    explicit NodesCopy(std::span<Node* const> from)
        : m_nodes(from.begin(), from.end(), &m_memory)
    {
    }
    NodesCopy(const NodesCopy&) = delete;
    NodesCopy& operator=(const NodesCopy&) = delete;

    size_t size() const { return m_nodes.size(); }
    Node* operator[](size_t i) const { return m_nodes[i]; }
    auto begin() const { return m_nodes.begin(); }
    auto end() const { return m_nodes.end(); }
    auto rbegin() const { return m_nodes.rbegin(); }
    auto rend() const { return m_nodes.rend(); }

private:
    alignas(Node*) std::byte m_buffer[16 * sizeof(Node*)];
    std::pmr::monotonic_buffer_resource m_memory{m_buffer, sizeof(m_buffer)};
    hierarchicalDigraph::Nodes m_nodes;
};

bool IsRS(vrCIPAtomType d) { return d == vrCIPAtomTypes::R || d == vrCIPAtomTypes::S; }

bool IsPseudo(vrCIPAtomType d) { return d == vrCIPAtomTypes::r || d == vrCIPAtomTypes::s; }

// Restores a flag of the calculation when the scope ends, also by exception.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~FlagGuard() { m_flag = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& m_flag;
};

}  // namespace

bool vrIsRealCIPDescriptor(vrCIPAtomType d)
{
    return (d >= vrCIPAtomTypes::R && d <= vrCIPAtomTypes::s) || d > vrCIPAtomTypes::UnspecifiedOdd;
}

hierarchicalDigraph* vrHDCopies::Copy(const hierarchicalDigraph& node)
{
    m_copies.push_back(std::make_unique<hierarchicalDigraph>(node));
    return m_copies.back().get();
}

// ---------------------------------------------------------------------------------------------
// Construction

hierarchicalDigraph::hierarchicalDigraph(vrStereoCIP& calc, const vrMolecule& mol, int atom, vrCIPRuleLevel level,
                                         bool nearPair)
    : m_calc(&calc)
    , m_mol(&mol)
    , m_atom(atom)
    , m_level(level)
    , m_children(calc.NodeMemory())
    , m_id(calc.NewId())
    , m_self(this)
    , m_sphereNodes(calc.NodeMemory())
    , m_sphereEnds(calc.NodeMemory())
    , m_nearPair(nearPair)
{
    if (atom >= 0 && atom < mol.GetNA())
        m_value = ValueOf(atom);
    else if (atom < 0)
        m_value = -1.0;
}

hierarchicalDigraph::hierarchicalDigraph(vrStereoCIP& calc, const vrMolecule& mol, int atom, Path& path,
                                         vrCIPRuleLevel level, bool nearPair, int excluded)
    : hierarchicalDigraph(calc, mol, atom, level, nearPair)
{
    if (atom < 0)
        m_value = 0.0;
    m_owner = path.empty() ? nullptr : path.back();
    Grow(path, excluded);
}

hierarchicalDigraph::hierarchicalDigraph(const hierarchicalDigraph& other)
    : m_calc(other.m_calc)
    , m_mol(other.m_mol)
    , m_atom(other.m_atom)
    , m_value(other.m_value)
    , m_level(other.m_level)
    , m_duplicatedDistance(other.m_duplicatedDistance)
    , m_children(other.m_children, std::pmr::new_delete_resource())
    , m_id(m_calc->NewId())
    , m_self(this)
    , m_sphereNodes(MadeSpheres(other), std::pmr::new_delete_resource())
    , m_sphereEnds(other.m_sphereEnds, std::pmr::new_delete_resource())
    , m_sphereCount(other.m_sphereCount)
    , m_sphereTotal(other.m_sphereTotal)
    , m_spheresMade(other.m_sphereCount)
    , m_copy(true)
    , m_parent(other.m_parent)
    , m_nearPair(other.m_nearPair)
    , m_truncatedBelow(false)
    , m_descriptor(other.m_descriptor)
{
    if (!m_sphereNodes.empty())
        m_sphereNodes[0] = this;
}

hierarchicalDigraph::~hierarchicalDigraph() = default;

void* hierarchicalDigraph::operator new(std::size_t size)
{
    return vrStereoCIP::KeptMemory()->allocate(size, alignof(hierarchicalDigraph));
}

void hierarchicalDigraph::operator delete(void* block, std::size_t size) noexcept
{
    if (block)
        vrStereoCIP::KeptMemory()->deallocate(block, size, alignof(hierarchicalDigraph));
}

digraphLeaf::digraphLeaf(vrStereoCIP& calc, const vrMolecule& mol, int atom, bool expand, double value,
                         hierarchicalDigraph* parent, vrCIPRuleLevel level, int duplicatedDistance, bool nearPair)
    : hierarchicalDigraph(calc, mol, atom, level, nearPair)
{
    m_value = value;
    m_parent = parent;
    m_owner = parent;
    m_duplicatedDistance = duplicatedDistance;
    if (value != 0.0 && expand) {
        const int code = atom >= 0 ? calc.Facts(atom).code : static_cast<int>(value + 0.5);
        if (!NoPhantoms(code))
            AddPhantoms(3);
    }
}

digraphLeaf::~digraphLeaf() = default;

void hierarchicalDigraph::AddPhantoms(int count)
{
    m_children.reserve(m_children.size() + static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        m_children.push_back(m_calc->MakeNode<digraphLeaf>(*m_calc, *m_mol, -1, false, 0.0, this, m_level, 99, false));
    UpdateChildrenOrdering();
}

double hierarchicalDigraph::ValueOf(int atom) const
{
    const vrStereoCIP::AtomFacts& a = m_calc->Facts(atom);
    const int element = a.element;
    if (m_level == 2 && a.massNumber != 0) {
        const qk::qkPeriodicTable& table = *qk::qkPeriodicTable::m_pActiveTable;
        if (table.IsValid(element)) {
            const double mass = table.GetMass(element).GetValue();
            return element + (a.massNumber - mass) / 100.0;
        }
    }
    return element;
}

void hierarchicalDigraph::Grow(Path& path, int excluded)
{
    vrStereoCIP& calc = *m_calc;
    const int depth = Depth(path);
    const qkTimeout_Base& limit = *calc.m_timeout;
    // Reading the clock for every node cost more than growing most of them; once passed, the
    // limit is seen at every node after.
    if ((calc.m_growthCut != 0 || ++calc.m_grown % 256 == 0) && limit.IsActive() && limit.GetLimit() != 0 &&
        limit.HasExceeded(limit.GetLimit())) {
        ++calc.m_growthCut;
        return;
    }
    if (m_atom < 0 || m_atom >= m_mol->GetNA())
        return;
    const int code = calc.Facts(m_atom).code;

    // Back at the root: a closure node that ranks like an ordinary one.
    for (const Node* p : path) {
        if (p->m_atom == m_atom) {
            if (depth <= calc.m_maxLevel && !NoPhantoms(code))
                AddPhantoms(3);
            return;
        }
    }
    if (depth > calc.m_maxLevel) {
        for (auto it = path.rbegin(); it != path.rend() && !(*it)->m_truncatedBelow; ++it)
            (*it)->m_truncatedBelow = true;
        return;
    }
    m_parent = path.empty() ? nullptr : path.back();
    m_children.reserve(4);
    path.push_back(this);
    struct Pop {
        Path& p;
        ~Pop() { p.pop_back(); }
    } pop{path};

    const bool expand = depth + 1 <= calc.m_maxLevel;
    const std::vector<int>* overrideAtoms = calc.GetChildrenOverride(m_atom);
    const std::vector<int>* overrideBonds = calc.GetChildrenBondsOverride(m_atom);
    const int positions = overrideAtoms ? 4 : calc.NumNeighbours(m_atom);
    const vrAdj::Atchs* atchs = overrideAtoms ? nullptr : &calc.Adj().GetAtchs(m_atom);
    const int sumHere = calc.SumOfBondOrders(m_atom);
    const int neighboursHere = calc.NumNeighbours(m_atom);
    double sum = 0.0;
    int count = 0;
    for (int t = 0; t < positions; ++t) {
        int n, b;
        bool nearPair = false;
        if (overrideAtoms) {
            n = (*overrideAtoms)[static_cast<size_t>(t)];
            b = (*overrideBonds)[static_cast<size_t>(t)];
            nearPair = t < 2;
            if (n < 0) {
                m_children.push_back(
                    m_calc->MakeNode<digraphLeaf>(calc, *m_mol, -1, expand, 1.0, this, m_level, 99, nearPair));
                continue;
            }
        } else {
            n = atchs->Atom(t);
            b = atchs->Bond(t);
        }
        const bool averaged = b >= 0 && calc.IsAlternating(b) && neighboursHere < sumHere &&
            calc.NumNeighbours(n) < calc.SumOfBondOrders(n);
        bool back = false;
        int onPath = -1;
        for (size_t k = 1; k < path.size(); ++k)
            if (path[k]->m_atom == n)
                onPath = static_cast<int>(k);
        if ((m_parent && n == m_parent->m_atom) || n == excluded) {
            back = true;
        } else if (onPath >= 1) {
            m_children.push_back(
                calc.MakeNode<digraphLeaf>(calc, *m_mol, n, expand, ValueOf(n), this, m_level, onPath, nearPair));
        } else if (calc.NumNeighbours(n) == 1 && calc.Facts(n).element == 1 && calc.Facts(n).massNumber == 0) {
            m_children.push_back(
                m_calc->MakeNode<digraphLeaf>(calc, *m_mol, n, expand, 1.0, this, m_level, 99, nearPair));
        } else {
            int childExcluded = -1;
            if (overrideAtoms && b >= 0) {
                const vrBond& bond = *m_mol->GetBond(b);
                childExcluded = bond.GetAtom1() == n ? bond.GetAtom2() : bond.GetAtom1();
            }
            m_children.push_back(
                m_calc->MakeNode<hierarchicalDigraph>(calc, *m_mol, n, path, m_level, nearPair, childExcluded));
        }

        if (b < 0)
            continue;
        const int order = calc.BondOrder(b);
        if (averaged) {
            sum += ValueOf(n);
            ++count;
            continue;
        }
        if (order == vrBondCodes::Single)
            continue;
        const int c1 = code;
        const int c2 = calc.Facts(n).code;
        const bool pnictogen1 = vrIsOneOf(c1, {7, 15, 33, 51, 83});
        const bool pnictogen2 = vrIsOneOf(c2, {7, 15, 33, 51, 83});
        const bool chalcogen1 = vrIsOneOf(c1, {8, 16, 34, 52});
        const bool chalcogen2 = vrIsOneOf(c2, {8, 16, 34, 52});
        const bool partner1 = pnictogen1 || chalcogen1;
        const bool partner2 = pnictogen2 || chalcogen2;
        const bool hypervalent = (calc.SumOfBondOrders(n) > 3 && pnictogen2) || (sumHere > 3 && pnictogen1) ||
            (chalcogen1 && partner2) || (chalcogen2 && partner1);
        if (hypervalent && !back && calc.ImplicitHydrogens(m_atom) + sumHere == 4)
            m_children.push_back(
                m_calc->MakeNode<digraphLeaf>(calc, *m_mol, -1, false, 0.0, this, m_level, depth + 2, false));
        int duplicates = 0;
        if (order == vrBondCodes::Double)
            duplicates = 1;
        else if (order == vrBondCodes::Triple)
            duplicates = 2;
        else if (order == vrBondCodes::Quadruple)
            duplicates = 3;
        else if (order == vrBondCodes::Deloc) {
            sum += ValueOf(n);
            ++count;
        }
        if (hypervalent)
            duplicates = 0;
        for (int i = 0; i < duplicates; ++i)
            m_children.push_back(m_calc->MakeNode<digraphLeaf>(calc, *m_mol, n, expand, ValueOf(n), this, m_level,
                                                               back ? depth : depth + 2, false));
    }
    if (count > 0 && Branches() < 4)
        m_children.push_back(
            calc.MakeNode<digraphLeaf>(calc, *m_mol, -1, expand, sum / count, this, m_level, depth + 1, false));
    const int hydrogens = calc.ImplicitHydrogens(m_atom);
    for (int i = 0; i < hydrogens; ++i) {
        if (count > 0 && Branches() >= 4)
            break;
        m_children.push_back(m_calc->MakeNode<digraphLeaf>(calc, *m_mol, -1, expand, 1.0, this, m_level, 99, false));
    }
    // A terminal hydrogen or halogen (and the like) stays without phantoms.
    if (!(m_children.empty() && NoPhantoms(code)))
        while (Branches() < 4)
            m_children.push_back(m_calc->MakeNode<digraphLeaf>(calc, *m_mol, -1, false, 0.0, this, m_level, 99, false));
    UpdateChildrenOrdering();
}

// ---------------------------------------------------------------------------------------------
// Order of the children

void hierarchicalDigraph::UpdateChildrenOrdering()
{
    KeepOwnersSpheres();
    // Insertion sort: the comparison is not guaranteed to be a strict weak order.
    for (size_t i = 1; i < m_children.size(); ++i) {
        for (size_t j = i; j > 0; --j) {
            if (m_children[j]->Compare(*m_children[j - 1], 5) != -1)
                break;
            std::swap(m_children[j], m_children[j - 1]);
        }
    }
    FillSpheres();
}

void hierarchicalDigraph::FillSpheres()
{
    KeepOwnersSpheres();
    size_t depth = 1;
    size_t total = 1;
    for (const Node* c : m_children) {
        depth = std::max(depth, c->SphereCount() + 1);
        total += c->m_sphereTotal;
    }
    m_sphereCount = static_cast<uint32_t>(depth);
    m_sphereTotal = static_cast<uint32_t>(total);
    // The lists keep their room from the last ordering, since every rule orders the children
    // anew.
    m_sphereNodes.clear();
    m_sphereEnds.clear();
    m_spheresMade = 1;
    if (m_copy)
        MakeSpheres(depth - 1);
}

void hierarchicalDigraph::KeepOwnersSpheres() const
{
    // Only the owner reads our lists: once its own are made, its owners read those.
    if (m_owner && m_owner->SpheresDue())
        m_owner->MakeSpheres(m_owner->m_sphereCount - 1);
}

const hierarchicalDigraph::Nodes& hierarchicalDigraph::MadeSpheres(const hierarchicalDigraph& node)
{
    if (node.SpheresDue())
        node.MakeSpheres(node.m_sphereCount - 1);
    return node.m_sphereNodes;
}

void hierarchicalDigraph::MakeSpheres(size_t last) const
{
    // Sphere k + 1 is the children's spheres k, highest-ranked child first.
    if (m_sphereNodes.empty()) {
        m_sphereNodes.reserve(m_sphereTotal);
        m_sphereNodes.push_back(m_self);
        m_sphereEnds.reserve(m_sphereCount);
        m_sphereEnds.push_back(1);
    }
    for (size_t k = m_spheresMade; k <= last && k < m_sphereCount; ++k) {
        for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
            if (k - 1 < (*it)->SphereCount()) {
                const std::span<Node* const> theirs = (*it)->SphereAt(k - 1);
                m_sphereNodes.insert(m_sphereNodes.end(), theirs.begin(), theirs.end());
            }
        m_sphereEnds.push_back(static_cast<uint32_t>(m_sphereNodes.size()));
        m_spheresMade = static_cast<uint32_t>(k + 1);
    }
}

void hierarchicalDigraph::SetRule(vrCIPRuleLevel level)
{
    if (m_level == level)
        return;
    m_level = level;
    if (m_atom >= 0)
        m_value = ValueOf(m_atom);
    for (Node* c : m_children)
        c->SetRule(level);
    if (m_atom >= 0 && m_calc->GetAtomStereo(m_atom, true) == vrCIPAtomTypes::Undetermined)
        UpdateChildrenOrdering();
}

hierarchicalDigraph* hierarchicalDigraph::DigraphOf(int atom) const
{
    Node* leaf = nullptr;
    for (Node* c : m_children) {
        if (c->m_atom != atom)
            continue;
        if (!c->IsLeaf())
            return c;
        leaf = c;
    }
    return leaf;
}

std::vector<int> hierarchicalDigraph::GetOrderedChildren() const
{
    std::vector<int> atoms;
    atoms.reserve(m_children.size());
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        atoms.push_back((*it)->m_atom);
    return atoms;
}

// ---------------------------------------------------------------------------------------------
// Comparison

int hierarchicalDigraph::Record(const hierarchicalDigraph& x, const hierarchicalDigraph& y, int result,
                                vrCIPRuleLevel level) const
{
    return m_calc->AddComp(x, y, result, level);
}

int hierarchicalDigraph::Compare(hierarchicalDigraph& other, vrCIPRuleLevel level)
{
    Node& A = *this;
    Node& B = other;
    level = std::min(level, A.m_level);
    // Two phantoms alike tie under every rule: nothing is ever assigned to a phantom, so
    // neither the cache nor the spheres would say more (every leaf orders three of them).
    if (A.m_atom < 0 && B.m_atom < 0 && A.m_value == 0.0 && B.m_value == 0.0 && A.m_children.empty() &&
        B.m_children.empty() && A.m_nearPair == B.m_nearPair && A.GetDuplicatedDistance() == B.GetDuplicatedDistance())
        return 0;
    if (vrHDComp hit; m_calc->FindComp(A, B, hit)) {
        if ((hit.level <= level && hit.result != 0) || hit.level == level)
            return hit.result;
    }
    const size_t commonSpheres = std::min(A.SphereCount(), B.SphereCount());

    // Rule 1a (and 2 through the values): atomic numbers sphere by sphere.
    for (size_t k = 0; k < commonSpheres; ++k) {
        // Both made before either list is read: making one never moves the other's made spheres.
        A.SphereAt(k);
        const std::span<Node* const> sb = B.SphereAt(k);
        const std::span<Node* const> sa = A.SphereAt(k);
        const size_t n = std::min(sa.size(), sb.size());
        for (size_t j = 0; j < n; ++j) {
            const Node& x = *sa[j];
            const Node& y = *sb[j];
            if (x.m_parent && x.m_parent == y.m_parent && x.m_nearPair != y.m_nearPair)
                return Record(x, y, x.m_nearPair ? -1 : 1, level);
            if (x.m_value < y.m_value)
                return Record(x, y, -1, level);
            if (x.m_value > y.m_value)
                return Record(x, y, 1, level);
        }
        if (sa.size() != sb.size())
            return Record(A, B, sa.size() < sb.size() ? -1 : 1, level);
    }
    if (A.SphereCount() != B.SphereCount())
        return Record(A, B, A.SphereCount() < B.SphereCount() ? -1 : 1, level);

    // Rule 1b: the nearer duplicated node ranks higher.
    for (size_t k = 0; k < commonSpheres; ++k) {
        const std::span<Node* const> sa = A.SphereAt(k);
        const std::span<Node* const> sb = B.SphereAt(k);
        for (size_t j = 0; j < sa.size(); ++j) {
            const int dx = sa[j]->GetDuplicatedDistance();
            const int dy = sb[j]->GetDuplicatedDistance();
            if (dx != dy)
                return Record(*sa[j], *sb[j], dx < dy ? 1 : -1, level);
        }
    }

    // Rule 4a: a chiral descriptor before none.
    if (level >= 4) {
        for (size_t k = 0; k < commonSpheres; ++k) {
            const std::span<Node* const> sa = A.SphereAt(k);
            const std::span<Node* const> sb = B.SphereAt(k);
            for (size_t j = 0; j < sa.size(); ++j) {
                const vrCIPAtomType dx = sa[j]->m_descriptor;
                const vrCIPAtomType dy = sb[j]->m_descriptor;
                if (vrIsRealCIPDescriptor(dx) && vrIsRealCIPDescriptor(dy))
                    continue;
                if (IsRS(dx))
                    return Record(*sa[j], *sb[j], 1, level);
                if (IsRS(dy))
                    return Record(*sa[j], *sb[j], -1, level);
            }
        }
    }

    // Rule 3: Z before E before a double bond that is not stereogenic.
    if ((level == 3 || level == 4) && A.m_atom >= 0) {
        for (size_t k = 0; k < commonSpheres; ++k) {
            const NodesCopy sa(A.SphereAt(k));
            const NodesCopy sb(B.SphereAt(k));
            for (size_t j = 0; j < sa.size(); ++j) {
                if (sa[j]->m_atom < 0 || sb[j]->m_atom < 0)
                    continue;
                if (const int r = CompareRule3(*sa[j], *sb[j], level))
                    return r;
            }
        }
    }

    if (level >= 4 && A.m_atom >= 0)
        if (const int r = CompareRule4(B, level))
            return r;
    return Record(A, B, 0, level);
}

int hierarchicalDigraph::CompareRule3(hierarchicalDigraph& x, hierarchicalDigraph& y, vrCIPRuleLevel level)
{
    vrStereoCIP& calc = *m_calc;
    const NodesCopy cxs(x.m_children);
    const NodesCopy cys(y.m_children);
    auto ix = cxs.rbegin();
    auto iy = cys.rbegin();
    for (; ix != cxs.rend() && iy != cys.rend(); ++ix, ++iy) {
        const Node& cx = **ix;
        const Node& cy = **iy;
        if (cx.m_atom < 0 || cy.m_atom < 0)
            continue;
        if (x.m_parent && cx.m_atom == x.m_parent->m_atom)
            continue;
        const int bx = calc.BondBetween(x.m_atom, cx.m_atom);
        const int by = calc.BondBetween(y.m_atom, cy.m_atom);
        if (bx < 0 || by < 0 || calc.BondOrder(bx) != vrBondCodes::Double ||
            calc.BondOrder(by) != vrBondCodes::Double || calc.IsRingDelocalized(bx) || calc.IsRingDelocalized(by))
            continue;
        const vrCIPBondType ex = calc.GetBondStereo(bx, true);
        const vrCIPBondType ey = calc.GetBondStereo(by, true);
        if (ex == vrCIPBondTypes::None && ey == vrCIPBondTypes::None)
            continue;
        if (ex == vrCIPBondTypes::None)
            return Record(x, y, -1, level);
        if (ey == vrCIPBondTypes::None)
            return Record(x, y, 1, level);
        const vrCIPBondType dx = x.DBDescriptor(bx, false);
        const vrCIPBondType dy = y.DBDescriptor(by, false);
        if (dx == dy)
            continue;
        if (dx == vrCIPBondTypes::Z || dx == vrCIPBondTypes::SmallRingCis)
            return Record(x, y, 1, level);
        if (dy == vrCIPBondTypes::Z || dy == vrCIPBondTypes::SmallRingCis)
            return Record(x, y, -1, level);
        if (dx == vrCIPBondTypes::E)
            return Record(x, y, 1, level);
        if (dy == vrCIPBondTypes::E)
            return Record(x, y, -1, level);
    }
    return 0;
}

int hierarchicalDigraph::CompareRule4(hierarchicalDigraph& other, vrCIPRuleLevel level)
{
    Node& A = *this;
    Node& B = other;
    Node* refA = nullptr;
    Node* refB = nullptr;
    std::vector<vrCIPAtomType> la, lb;
    bool fa = false, fb = false;
    int da = A.GetFirstDescriptors(refA, la, true, fa, 0);
    int db = B.GetFirstDescriptors(refB, lb, true, fb, 0);
    if (da == db && !la.empty() && la.size() == lb.size() && IsPseudo(la[0]) && IsPseudo(lb[0])) {
        la.clear();
        lb.clear();
        fa = fb = false;
        da = A.GetFirstDescriptors(refA, la, false, fa, 0);
        db = B.GetFirstDescriptors(refB, lb, false, fb, 0);
        if (la.empty()) {
            lb.clear();
            fa = fb = false;
            da = A.GetFirstDescriptors(refA, la, true, fa, 0);
            db = B.GetFirstDescriptors(refB, lb, true, fb, 0);
        }
    }
    if (da != db)
        return Record(A, B, da < db ? 1 : -1, level);
    if (la.empty())
        return lb.empty() ? 0 : Record(A, B, -1, level);
    if (la.size() != lb.size())
        return Record(A, B, la.size() < lb.size() ? -1 : 1, level);

    // Like and unlike pairs against the first descriptors, in order.
    const size_t n = la.size();
    int score = 0, pseudo = 0;
    bool pseudoCounting = true;
    for (size_t k = 0; k < n && score == 0; ++k) {
        std::vector<std::vector<vrCIPAtomType>> ca(static_cast<size_t>(A.MaxDescriptorDepth(0)) + 1);
        std::vector<std::vector<vrCIPAtomType>> cb(static_cast<size_t>(B.MaxDescriptorDepth(0)) + 1);
        A.GetAllDescriptors(ca, refA, 0, static_cast<int>(k) + 1, la[k]);
        B.GetAllDescriptors(cb, refB, 0, static_cast<int>(k) + 1, lb[k]);
        for (size_t d = 0; d < ca.size() && d < cb.size(); ++d) {
            for (size_t m = 0; m < ca[d].size() && m < cb[d].size(); ++m) {
                const vrCIPAtomType x = ca[d][m];
                const vrCIPAtomType y = cb[d][m];
                bool changed = false;
                if (y == lb[k] && x != la[k]) {
                    --score;
                    changed = true;
                } else if (x == la[k] && y != lb[k]) {
                    ++score;
                    changed = true;
                }
                if (changed && !fa && !fb)
                    break;
                if (pseudoCounting) {
                    if (x == vrCIPAtomTypes::s && y == vrCIPAtomTypes::r)
                        --pseudo;
                    else if (x == vrCIPAtomTypes::r && y == vrCIPAtomTypes::s)
                        ++pseudo;
                }
            }
            if (pseudo != 0)
                pseudoCounting = false;
            if (score != 0)
                break;
        }
    }
    if (score != 0)
        return Record(A, B, score < 0 ? -1 : 1, level);
    if (pseudo != 0)
        return Record(A, B, pseudo < 0 ? -1 : 1, level);
    if (level < 5)
        return 0;

    // Rule 5: R before S and r before s, position by position.
    std::vector<std::vector<vrCIPAtomType>> ca(static_cast<size_t>(A.MaxDescriptorDepth(0)) + 1);
    std::vector<std::vector<vrCIPAtomType>> cb(static_cast<size_t>(B.MaxDescriptorDepth(0)) + 1);
    A.GetAllDescriptors(ca, &A, 0, 1);
    B.GetAllDescriptors(cb, &B, 0, 1);
    for (size_t d = 0; d < ca.size() && d < cb.size(); ++d) {
        for (size_t m = 0; m < ca[d].size() && m < cb[d].size(); ++m) {
            const vrCIPAtomType x = ca[d][m];
            const vrCIPAtomType y = cb[d][m];
            if (x == y)
                continue;
            if (x == vrCIPAtomTypes::None)
                return Record(A, B, -1, level);
            if (y == vrCIPAtomTypes::None)
                return Record(A, B, 1, level);
            if (x == vrCIPAtomTypes::R && y == vrCIPAtomTypes::S)
                return Record(A, B, 1, level);
            if (x == vrCIPAtomTypes::s && y == vrCIPAtomTypes::r)
                return Record(A, B, -1, level);
            if (x == vrCIPAtomTypes::r && y == vrCIPAtomTypes::s)
                return Record(A, B, 1, level);
            if (x == vrCIPAtomTypes::S && y == vrCIPAtomTypes::R)
                return Record(A, B, -1, level);
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Descriptors inside the digraph

int hierarchicalDigraph::GetFirstDescriptors(hierarchicalDigraph*& reference, std::vector<vrCIPAtomType>& list,
                                             bool includePseudo, bool& doubleBond, int depth)
{
    vrStereoCIP& calc = *m_calc;
    auto qualifies = [&](vrCIPAtomType d) { return IsRS(d) || (includePseudo && IsPseudo(d)); };
    auto noteDoubleBond = [&](const Node& node) {
        if (node.m_atom < 0)
            return;
        for (auto it = node.m_children.rbegin(); it != node.m_children.rend() && !doubleBond; ++it) {
            if ((*it)->m_atom < 0)
                continue;
            const int b = calc.BondBetween(node.m_atom, (*it)->m_atom);
            if (b >= 0 && calc.BondOrder(b) == vrBondCodes::Double &&
                calc.GetBondStereo(b, false) != vrCIPBondTypes::None)
                doubleBond = true;
        }
    };
    reference = this;
    if (qualifies(m_descriptor)) {
        list.push_back(m_descriptor);
        noteDoubleBond(*this);
        return depth;
    }
    bool appended = false;
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        if (qualifies((*it)->m_descriptor)) {
            list.push_back((*it)->m_descriptor);
            appended = true;
            noteDoubleBond(**it);
        }
    }
    int answer = appended ? depth + 1 : depth;
    if (list.empty()) {
        Node* first = nullptr;  // the reference when the list first filled
        Node* previous = nullptr;
        bool searchedAfter = false;
        const NodesCopy children(m_children);
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (!list.empty()) {
                if ((*it)->Compare(*previous, 3) == -1)
                    break;
                searchedAfter = true;
            }
            answer = (*it)->GetFirstDescriptors(reference, list, includePseudo, doubleBond, depth + 1);
            if (!list.empty() && !first)
                first = reference;
            previous = *it;
        }
        if (searchedAfter && first) {
            const Node* r1 = first;
            const Node* r2 = reference;
            while (r1 != r2 && r1 != this && r2 != this && r2) {
                const Node* up = r1->m_parent;
                r2 = r2->m_parent;
                if (!up)
                    break;
                r1 = up;
            }
            if (r2)
                reference = const_cast<Node*>(r2);
        }
    }
    if (list.size() >= 4) {
        list.clear();
        return depth;
    }
    if (list.size() == 3 && std::none_of(list.begin(), list.end(), IsPseudo)) {
        const auto rs = std::count(list.begin(), list.end(), vrCIPAtomTypes::R);
        const vrCIPAtomType majority = rs > 3 - rs ? vrCIPAtomTypes::R : vrCIPAtomTypes::S;
        list.assign(1, majority);
    }
    return answer;
}

int hierarchicalDigraph::MaxDescriptorDepth(int depth) const
{
    int deepest = 0;
    for (const Node* c : m_children)
        deepest = std::max(deepest, c->MaxDescriptorDepth(depth + 1));
    if (deepest != 0)
        return deepest;
    return m_descriptor == vrCIPAtomTypes::None ? 0 : depth;
}

namespace {

// The first R or S met in the branch, highest-ranked children first.
vrCIPAtomType FirstChiralDescriptorOfBranch(const hierarchicalDigraph& node)
{
    if (IsRS(node.Descriptor()))
        return node.Descriptor();
    for (auto it = node.Children().rbegin(); it != node.Children().rend(); ++it)
        if (const vrCIPAtomType d = FirstChiralDescriptorOfBranch(**it); d != vrCIPAtomTypes::None)
            return d;
    return vrCIPAtomTypes::None;
}

}  // namespace

void hierarchicalDigraph::GetAllDescriptors(std::vector<std::vector<vrCIPAtomType>>& lists,
                                            const hierarchicalDigraph* reference, int depth, int choice,
                                            vrCIPAtomType like) const
{
    if (depth >= static_cast<int>(lists.size()))
        return;
    if (vrIsRealCIPDescriptor(m_descriptor))
        lists[static_cast<size_t>(depth)].push_back(m_descriptor);
    if (depth + 1 == static_cast<int>(lists.size()))
        return;
    const Node* passOn = this == reference ? this : reference;
    const Node* chosen = nullptr;
    if (this == reference && choice != 1) {
        int seen = 0;
        for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
            if (vrIsRealCIPDescriptor((*it)->m_descriptor) && ++seen == choice) {
                chosen = *it;
                break;
            }
        if (chosen)
            chosen->GetAllDescriptors(lists, passOn, depth + 1, choice, like);
    }
    if (!IsRS(like) || m_children.size() < 2) {
        for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
            if (*it != chosen)
                (*it)->GetAllDescriptors(lists, passOn, depth + 1, choice, like);
        return;
    }
    // The children are ranked with rule 5 (R before S) throughout; the pairing instead takes,
    // among branches tied up to rule 4, the one like the reference first, so that two branches
    // that are mirror images pair alike and are left for rule 5.
    std::vector<Node*> order(m_children.rbegin(), m_children.rend());
    std::erase(order, chosen);
    for (size_t i = 1; i < order.size(); ++i)
        for (size_t j = i; j > 0; --j) {
            const vrCIPAtomType before = FirstChiralDescriptorOfBranch(*order[j - 1]);
            if (FirstChiralDescriptorOfBranch(*order[j]) != like || before == like || !IsRS(before) ||
                order[j]->Compare(*order[j - 1], 4) != 0)
                break;
            std::swap(order[j], order[j - 1]);
        }
    for (Node* c : order)
        c->GetAllDescriptors(lists, passOn, depth + 1, choice, like);
}

// ---------------------------------------------------------------------------------------------
// Questions a calculation asks of a node

bool hierarchicalDigraph::IsOrdered()
{
    if (m_children.size() != 4)
        return false;
    bool ordered = true;
    for (size_t i = 0; i + 1 < 4 && ordered; ++i)
        ordered = m_children[i]->Compare(*m_children[i + 1], 5) == -1;
    if (ordered)
        return true;
    const vrRingInfo* rings = m_calc->m_rings;
    if (!rings || m_atom < 0 || !rings->SpiroAtoms().IsMem(m_atom))
        return false;
    Node** c = m_children.data();
    if (c[0]->m_atom < 0 || c[1]->m_atom < 0 || c[3]->m_atom < 0)
        return false;
    if (c[0]->Compare(*c[1], 5) != 0 || c[2]->Compare(*c[3], 5) != 0 || c[1]->Compare(*c[2], 5) == 0)
        return false;
    if (vrAtomsAreInSameRing(*rings, c[0]->m_atom, c[1]->m_atom))
        return false;
    if (vrAtomsAreInSameRing(*rings, c[0]->m_atom, c[3]->m_atom)) {
        KeepOwnersSpheres();
        std::swap(c[2], c[3]);
        FillSpheres();
    }
    return true;
}

bool hierarchicalDigraph::NeedsMoreDepth()
{
    if (m_children.size() != 4 || IsOrdered())
        return false;
    for (size_t i = 0; i + 1 < m_children.size(); ++i) {
        Node& a = *m_children[i];
        Node& b = *m_children[i + 1];
        if (a.Compare(b, 5) != -1 && (a.m_truncatedBelow || b.m_truncatedBelow))
            return true;
    }
    return false;
}

bool hierarchicalDigraph::TetStereoMatters()
{
    size_t i = 0;
    for (; i + 1 < m_children.size(); ++i)
        if (m_children[i]->Compare(*m_children[i + 1], 5) != -1)
            break;
    if (i + 1 >= m_children.size())
        return false;
    Node& lower = *m_children[i];
    Node& upper = *m_children[i + 1];
    if (!lower.HasPotentialTetStereo())
        return upper.HasPotentialTetStereo();
    if (i == 0 && m_children.size() == 4)
        return m_children[2]->Compare(*m_children[3], 5) == -1 || m_children[3]->HasPotentialTetStereo();
    return true;
}

bool hierarchicalDigraph::HasPotentialTetStereo()
{
    if (m_atom < 0)
        return false;
    if (m_calc->GetAtomStereo(m_atom, true) != vrCIPAtomTypes::None)
        return true;
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        if ((*it)->HasPotentialTetStereo())
            return true;
    return false;
}

bool hierarchicalDigraph::HasUndeterminedChildren()
{
    if (m_atom < 0)
        return false;
    vrStereoCIP& calc = *m_calc;
    for (size_t i = 0; i + 1 < m_children.size(); ++i) {
        Node& c = *m_children[i];
        if (c.Compare(*m_children[i + 1], 5) != 0)
            continue;
        if (c.m_atom >= 0 && c.GetDuplicatedDistance() == 0 && calc.DrawnAtomCode(c.m_atom) <= 0) {
            const vrCIPAtomType d = calc.GetAtomStereo(c.m_atom, false);
            if (calc.m_undeterminedBlocks && d == vrCIPAtomTypes::Undetermined)
                return true;
            if (d == vrCIPAtomTypes::UnspecifiedEven || d == vrCIPAtomTypes::UnspecifiedOdd)
                return true;
        }
        if (c.HasUndeterminedChildren())
            return true;
    }
    return calc.m_undeterminedBlocks && calc.GetAtomStereo(m_atom, false) == vrCIPAtomTypes::Undetermined;
}

bool hierarchicalDigraph::DBStereoMatters(bool any)
{
    vrStereoCIP& calc = *m_calc;
    if (m_atom >= 0 && m_parent && m_parent->m_atom >= 0) {
        const int b = calc.BondBetween(m_parent->m_atom, m_atom);
        if (b < 0)
            return false;
        if (calc.BondOrder(b) == vrBondCodes::Double && calc.GetBondStereo(b, true) != vrCIPBondTypes::None)
            return true;
    }
    if (any) {
        for (Node* c : m_children)
            if (c->DBStereoMatters(true))
                return true;
        return false;
    }
    for (size_t i = 0; i + 1 < m_children.size(); ++i)
        if (m_children[i]->Compare(*m_children[i + 1], 5) != -1 && m_children[i]->DBStereoMatters(true))
            return true;
    return false;
}

bool hierarchicalDigraph::IsProchiral()
{
    return m_children.size() == 4 && m_children[0]->m_value == 1.0 && m_children[1]->m_value == 1.0 &&
        m_children[2]->m_value != 1.0 && m_children[2]->Compare(*m_children[3], 5) == -1;
}

// ---------------------------------------------------------------------------------------------
// Context copies and auxiliary descriptors

hierarchicalDigraph* hierarchicalDigraph::ReverseDigraph(const hierarchicalDigraph& child, vrHDCopies& copies) const
{
    Node* copy = copies.Copy(*this);
    auto& kids = copy->m_children;
    for (auto it = kids.begin(); it != kids.end(); ++it)
        if ((*it)->m_atom == child.m_atom) {
            kids.erase(it);
            break;
        }
    if (m_parent)
        kids.push_back(m_parent->ReverseDigraph(*this, copies));
    copy->UpdateChildrenOrdering();
    copy->m_parent = const_cast<Node*>(&child);
    return copy;
}

hierarchicalDigraph* hierarchicalDigraph::ContextCopy(vrHDCopies& copies)
{
    Node* copy = copies.Copy(*this);
    if (m_parent && !m_calc->m_alreadyReversed) {
        FlagGuard reversing(m_calc->m_alreadyReversed);
        copy->m_children.push_back(m_parent->ReverseDigraph(*this, copies));
        copy->UpdateChildrenOrdering();
    }
    return copy;
}

void hierarchicalDigraph::AssignAuxDescriptors(vrCIPRuleLevel level)
{
    if (m_children.empty() || m_atom < 0)
        return;
    vrStereoCIP& calc = *m_calc;
    if (++calc.m_hdCount % 20 == 0)
        calc.KeepGoing();
    m_level = level;
    int phantoms = 0;
    const NodesCopy children(m_children);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->m_value == 0.0)
            ++phantoms;
        else
            (*it)->AssignAuxDescriptors(level);
    }
    if (!m_parent || phantoms > 1)
        return;

    // A double bond at the node whose far end carries a tied pair gives the node a descriptor.
    bool found = false;
    vrCIPBondType d = vrCIPBondTypes::Undetermined;
    int remembered = -1;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Node& c = **it;
        if (c.m_atom < 0)
            continue;
        const int b = calc.BondBetween(m_atom, c.m_atom);
        if (b < 0 || c.m_atom == m_parent->m_atom)
            continue;
        if (calc.BondOrder(b) != vrBondCodes::Double || calc.IsRingDelocalized(b)) {
            remembered = -1;
            continue;
        }
        remembered = b;
        std::vector<Node*> far;
        for (auto jt = c.m_children.rbegin(); jt != c.m_children.rend(); ++jt)
            if ((*jt)->m_atom != m_atom)
                far.push_back(*jt);
        if (far.size() != 2 || far[0]->Compare(*far[1], 3) != 0)
            continue;
        if (far[0]->m_value == 0.0 && far[1]->m_value == 0.0) {
            remembered = -1;
            continue;
        }
        d = DBDescriptor(b, true);
        found = true;
        break;
    }
    if (m_descriptor != vrCIPAtomTypes::Undetermined)
        return;
    if (found) {
        if (d == vrCIPBondTypes::E)
            m_descriptor = vrCIPAtomTypes::S;
        else if (d == vrCIPBondTypes::Z || d == vrCIPBondTypes::SmallRingCis)
            m_descriptor = vrCIPAtomTypes::R;
        return;
    }
    if (remembered >= 0)
        return;

    // The atom's own descriptor, when one found early enough is known.
    if (calc.GetAtomStereo(m_atom, false) != vrCIPAtomTypes::Undetermined) {
        vrCIPAtomType own = calc.GetAtomStereo(m_atom, true);
        if (own == vrCIPAtomTypes::None) {
            const bool trivalentNitrogen = m_mol->GetAtom(m_atom)->GetElement() == 7 &&
                calc.NumNeighbours(m_atom) == 3 && calc.SumOfBondOrders(m_atom) == 3;
            if (!((calc.m_mode == vrStereoCIP::kSpecifiedOnly || calc.NumNeighbours(m_atom) <= 2) &&
                  !trivalentNitrogen))
                own = vrCIPAtomTypes::Undetermined;
        } else {
            const int rule = calc.GetRuleForAtom(m_atom);
            if (!(rule < 3 && rule != -1))
                own = vrCIPAtomTypes::Undetermined;
        }
        m_descriptor = own;
        if (own != vrCIPAtomTypes::Undetermined)
            return;
    }

    vrHDCopies copies;
    Node* context = ContextCopy(copies);
    UpdateChildrenOrdering();
    m_descriptor = calc.TetDescriptor(*context);
    if (level < 5 && m_descriptor == vrCIPAtomTypes::Undetermined && TetStereoMatters()) {
        struct RestoreRule {
            vrStereoCIP& c;
            vrCIPRuleLevel saved;
            ~RestoreRule() { c.SetCurrentRule(saved); }
        } restore{calc, calc.GetCurrentRule()};
        calc.SetCurrentRule(5);
        AssignAuxDescriptors(5);
    }
}

vrCIPBondType hierarchicalDigraph::DBDescriptor(int bond, bool auxiliary)
{
    vrStereoCIP& calc = *m_calc;
    if (bond < 0 || bond >= m_mol->GetNB())
        return vrCIPBondTypes::Undetermined;
    if (calc.GetBondStereo(bond, false) == vrCIPBondTypes::SmallRingCis)
        return vrCIPBondTypes::Z;
    const vrStereo_sp2* model = calc.GetModel(bond);
    if (!model)
        return vrCIPBondTypes::Undetermined;
    vrHDCopies copies;
    Node* context = ContextCopy(copies);
    bool lower = false, auxUsed = false;
    for (int end = 0; end < 2; ++end) {
        const int e = calc.GetReferenceEnd(bond, end);
        if (calc.NumNeighbours(e) != 3)
            continue;
        Node* endNode = m_atom == e ? context : context->DigraphOf(e);
        if (!endNode)
            continue;
        Node* a = endNode->DigraphOf(model->GetAtom(2 * end));
        Node* b = endNode->DigraphOf(model->GetAtom(2 * end + 1));
        if (!a || !b)
            return vrCIPBondTypes::Undetermined;
        int cmp = a->Compare(*b, 4);
        if (cmp == 0) {
            if (!auxiliary)
                return vrCIPBondTypes::Undetermined;
            a->SetRule(5);
            b->SetRule(5);
            cmp = a->Compare(*b, 5);
            a->SetRule(endNode->m_level);
            b->SetRule(endNode->m_level);
            auxUsed = true;
            if (cmp == 0)
                return vrCIPBondTypes::Undetermined;
        }
        if (end == 0)
            lower = cmp == -1;
        else if (cmp == -1)
            lower = !lower;
    }
    if (auxiliary && !auxUsed)
        return vrCIPBondTypes::Undetermined;
    const vrStereoCode c = calc.GetBondCode(bond);
    if (c == vrStereoCodes::P1)
        return lower ? vrCIPBondTypes::E : vrCIPBondTypes::Z;
    if (c == vrStereoCodes::P2)
        return lower ? vrCIPBondTypes::Z : vrCIPBondTypes::E;
    return vrCIPBondTypes::Undetermined;
}
