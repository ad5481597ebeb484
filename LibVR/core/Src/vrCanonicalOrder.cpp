#include "vrCanonicalOrder.h"

#include "vrAtom.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrServices.h"

#include <algorithm>

vrCanonicalOrder::vrCanonicalOrder() = default;

vrCanonicalOrder::~vrCanonicalOrder() = default;

std::unique_ptr<vrMolecule> vrCopyInCanonicalOrder(const vrMolecule& mol, std::vector<int>& byRank)
{
    if (!vrServices::CanonicalOrder().IsInstalled())
        return nullptr;
    // Ranked by elements and connections alone: the hydrogen counts and the bond orders of a ring
    // block cut from a substituted molecule differ from those of its parent.
    vrMolecule plain;
    for (int a = 0; a < mol.GetNA(); ++a)
        plain.AddAtom(new vrAtom(mol.GetAtom(a)->GetElement(), 0, 0, 0));
    for (int b = 0; b < mol.GetNB(); ++b)
        if (const vrBond* bond = mol.GetBond(b))
            plain.AddBond(new vrBond(bond->GetAtom1(), bond->GetAtom2(), vrBondCodes::Single));
    // No time limit on the plain copy, so nothing but a fault can throw here: it reaches the caller.
    const std::unique_ptr<vrCanonicalOrder> order = vrServices::CanonicalOrder()(plain, 0, nullptr, nullptr, 0, true);
    if (!order || !order->IsCanonicalized())
        return nullptr;
    const std::vector<int>& rank = order->GetAtomRank();
    const int n = mol.GetNA();
    if (static_cast<int>(rank.size()) != n)
        return nullptr;
    std::vector<int> atomOfRank(static_cast<size_t>(n), -1);
    for (int a = 0; a < n; ++a) {
        const int r = rank[static_cast<size_t>(a)];
        if (r < 0 || r >= n || atomOfRank[static_cast<size_t>(r)] >= 0)
            return nullptr;
        atomOfRank[static_cast<size_t>(r)] = a;
    }
    auto canon = std::make_unique<vrMolecule>();
    for (int r = 0; r < n; ++r) {
        const vrAtom* atom = mol.GetAtom(atomOfRank[static_cast<size_t>(r)]);
        auto* copy = new vrAtom(atom->GetElement(), atom->GetPos().x, atom->GetPos().y, atom->GetPos().z);
        copy->SetCharge(atom->GetCharge());
        canon->AddAtom(copy);
    }
    // Bonds in the order of their ends' ranks, so that the copy's bond order is canonical too.
    std::vector<std::pair<int, int>> bonds;
    for (int b = 0; b < mol.GetNB(); ++b)
        if (const vrBond* bond = mol.GetBond(b)) {
            const int x = rank[static_cast<size_t>(bond->GetAtom1())], y = rank[static_cast<size_t>(bond->GetAtom2())];
            bonds.emplace_back(std::min(x, y), std::max(x, y));
        }
    std::sort(bonds.begin(), bonds.end());
    for (const auto& [x, y] : bonds)
        canon->AddBond(new vrBond(x, y, vrBondCodes::Single));
    byRank = std::move(atomOfRank);
    return canon;
}
