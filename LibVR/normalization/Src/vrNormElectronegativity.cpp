// The atom chooser of the charge steps, on the search's electronegativity table.
#include "vrNormalize.h"

#include "AbasSpecialAtomSets.h"

namespace {

constexpr int kUnknownElectronegativity = 255;

}  // namespace

int Normalizer::MostElectronegativeFrom(const vrSet& atoms) const
{
    int best = -1;
    int bestValue = -1;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const int v = Electroneg_Atom(*m_pMolecule, a, kUnknownElectronegativity);
        if (best < 0 || v > bestValue) {
            best = a;
            bestValue = v;
        }
    }
    return best;
}
