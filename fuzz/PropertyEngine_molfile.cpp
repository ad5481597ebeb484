// Reads arbitrary text as the property engine's molfile input and runs what every property
// request runs on it: decomposition, hydrogen completion of each molecule, formula and weight,
// then the measured-value key: double bonds, hydrogens last, attributes and canonical code.
// A read either fails and leaves the container as it was, or gives molecules that are
// contiguous atom ranges whose bonds are listed by both ends and stay inside their molecule.
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "Molunit.h"
#include "Tab.h"
#include "Wm159.h"
#include "Wm214.h"

namespace {

using fuzzkit::Check;
using PropertyEngine::AtomRecord;
using PropertyEngine::CMolUnit;

void CheckMolecules(CMolUnit const& m)
{
    Check(m.NumberOfMolecules >= 0 && m.NumberOfMolecules <= PropertyEngine::kMaxMolecules);
    Check(m.LastAtom(m.NumberOfMolecules) == m.NumberOfAtoms);
    for (int k = 1; k <= m.NumberOfMolecules; ++k) {
        Check(m.FirstAtom(k) <= m.LastAtom(k) + 1);
        for (int i = m.FirstAtom(k); i <= m.LastAtom(k); ++i) {
            AtomRecord const& a = m.Atom(i);
            Check(a.NeighbourCount >= 0 && a.NeighbourCount <= PropertyEngine::kMaxNeighbours);
            for (int s = 1; s <= a.NeighbourCount; ++s) {
                int const n = a.Neighbours[static_cast<size_t>(s)];
                Check(n >= m.FirstAtom(k) && n <= m.LastAtom(k) && n != i &&
                      m.Are_connected(static_cast<int16_t>(n), static_cast<int16_t>(i)));
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool const ready = [] {
        Tab::Initatomtab();
        Wm214::Initconstwm214();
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
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    if (!m->Read_mdlct_format_from_pchar_to_coordinates(text)) {
        Check(m->NumberOfMolecules == 0 && m->NumberOfAtoms == 0);
        return 0;
    }
    Check(m->NumberOfMolecules == 1);
    m->Decomposition();
    CheckMolecules(*m);
    for (int16_t k = 1; k <= m->NumberOfMolecules; ++k) {
        m->Addhydrogens_2d(k);
        CheckMolecules(*m);
        Check(m->Sum_formula(k).size() <= 40);
        Check(m->Mol_weight(k) >= 0.0);
        bool failed = false;
        m->H_atoms_in_the_end(k, failed);
        CheckMolecules(*m);
        PropertyEngine::Owned<PropertyEngine::CanonicalCode> code;
        m->Molecularatributes(k, code, failed);
        if (failed)
            continue;
        int16_t error = 1;
        m->Canonicalcodeformolecule(k, 1, code, error);
        CheckMolecules(*m);
        if (error == 0) {
            int last = PropertyEngine::kCanonicalCodeLength;
            while (last > 0 && (*code)[static_cast<size_t>(last)] == 0)
                --last;
            Check(last > 30 && (*code)[static_cast<size_t>(last)] == 255);
        }
    }
    return 0;
}
