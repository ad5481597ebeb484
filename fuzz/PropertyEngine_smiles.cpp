// Reads arbitrary text as the property engine's SMILES input and writes the molecule read back.
// A read either fails and leaves the container as it was, or gives one molecule whose bonds are
// listed by both ends, stay inside it and carry an order (no ring closure left open).
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "Molunit.h"
#include "Wm159.h"

namespace {

using fuzzkit::Check;
using PropertyEngine::AtomRecord;
using PropertyEngine::CMolUnit;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool const ready = [] {
        Wm159::Atominfsetup();
        return true;
    }();
    (void)ready;
    static CMolUnit* const m = [] {
        auto* molecule = new CMolUnit;
        molecule->Create();
        return molecule;
    }();
    m->Delallatoms();
    std::string text(reinterpret_cast<char const*>(data), size);
    if (!m->Getmoleculefromsmiles(text)) {
        Check(m->NumberOfMolecules == 0 && m->NumberOfAtoms == 0);
        return 0;
    }
    Check(m->NumberOfMolecules == 1 && m->LastAtom(1) == m->NumberOfAtoms && m->NumberOfAtoms >= 1);
    for (int i = 1; i <= m->NumberOfAtoms; ++i) {
        AtomRecord const& a = m->Atom(i);
        Check(a.NeighbourCount >= 0 && a.NeighbourCount <= PropertyEngine::kMaxNeighbours);
        Check(a.Label.size() <= AtomRecord::kLabelCapacity);
        for (int s = 1; s <= a.NeighbourCount; ++s) {
            int const n = a.Neighbours[static_cast<size_t>(s)];
            int const order = a.BondOrders[static_cast<size_t>(s)];
            Check(n >= 1 && n <= m->NumberOfAtoms && order >= 1 && order <= 4 &&
                  m->Are_connected(static_cast<int16_t>(n), static_cast<int16_t>(i)));
        }
    }
    Check(m->Smiles_code_for_molecule(1).size() <= 255);
    return 0;
}
