// Only the core's headers here: the model's value types share names with the core's.

#include "RxnCoreMapping.h"

#include "ZvServices.h"
#include "qkTimer.h"
#include "vrErr.h"
#include "vrMolecule.h"
#include "vrReaction.h"

#include <exception>

namespace {

constexpr unsigned kExtendMap = vrReaction::kExtendMap;
// Both MapStepInCore and RethrowSetUpFault let an error with this code through, so a set-up fault
// is not swallowed like other failures.
constexpr int kMissingService = 2210;

// The codes of the first centre record naming the component, one per bond.
std::vector<int> BondCodesOf(const vrReaction& reaction, const vrMolecule* component)
{
    std::vector<int> codes;
    // The component is matched by address, so it must be the pointer returned when it was added to
    // the reaction, not the molecule passed in.
    for (const vrReaction::OneReactionCenter& centre : reaction.GetCenters())
        for (const vrReaction::HalfReactionCenter* half : {&centre.m_reactant, &centre.m_product})
            if (half->m_component == component) {
                for (const vrRxnCenterMark mark : half->m_marks)
                    codes.push_back(static_cast<int>(mark));
                return codes;
            }
    return codes;
}

}  // namespace

CoreStepMapping MapStepInCore(const vrMolecule* left, const vrMolecule* right,
                              const std::vector<std::pair<int, int>>& fixedPairs, bool leftCentres, bool rightCentres,
                              int limitMs)
{
    CoreStepMapping answer;
    // Sized before the core is called, so each left atom has its own, possibly empty, list even
    // after a failure.
    if (left != nullptr)
        answer.partners.resize(static_cast<std::size_t>(left->GetNA()));
    try {
        vrReaction reaction;
        const vrMolecule* l =
            left != nullptr && !left->IsEmpty() ? reaction.AddComponentUsingComponentMask(left, 0x01) : nullptr;
        const vrMolecule* r =
            right != nullptr && !right->IsEmpty() ? reaction.AddComponentUsingComponentMask(right, 0x02) : nullptr;
        // The fixed pairs must be in place before the mapping starts, as it extends the map it
        // finds.
        if (l != nullptr && r != nullptr)
            for (const auto& [a, b] : fixedPairs)
                reaction.AddAtomMapping({l, a}, {r, b});

        // One timer serves mapping and centre perception together, so the second gets only the
        // time the first has left.
        qkTimeout limit(limitMs, false);
        reaction.GenerateCtrInfo(kExtendMap, 0, &limit);

        if (l != nullptr && r != nullptr)
            for (int i = 0; i < l->GetNA(); ++i)
                for (const vrComponentAtom& mapped : reaction.GetAtomMap({l, i}))
                    if (mapped.m_mol == r && mapped.m_index != -1)
                        answer.partners[static_cast<std::size_t>(i)].push_back(mapped.m_index);

        // Perception is skipped when neither side wants its centres. It follows the mapping
        // because a centre is judged from which atoms correspond.
        if ((l != nullptr && leftCentres) || (r != nullptr && rightCentres)) {
            reaction.PerceiveReactionCentersAsNeeded(0, 0, &limit);
            if (l != nullptr && leftCentres)
                answer.leftBondCodes = BondCodesOf(reaction, l);
            if (r != nullptr && rightCentres)
                answer.rightBondCodes = BondCodesOf(reaction, r);
        }
    } catch (const vrErr2& error) {
        // An empty core slot is a fault of the program's set-up, not of the drawing.
        if (error.GetErr() != nullptr && error.GetErr()->GetCode() == kMissingService)
            throw;
    } catch (const std::exception&) {
        // Nothing else from the core reaches the user; the pairs found so far stand.
    }
    return answer;
}

// Call this only inside a catch block: the bare throw passes on the exception being handled, with
// its full type, and would end the program if there were none. A normal return means the caller
// may drop the error.
void RethrowSetUpFault(const std::exception& error)
{
    if (dynamic_cast<const MissingService*>(&error) != nullptr || dynamic_cast<const NotBuilt*>(&error) != nullptr)
        throw;
    if (const auto* core = dynamic_cast<const vrErr2*>(&error))
        if (core->GetErr() != nullptr && core->GetErr()->GetCode() == kMissingService)
            throw;
}
