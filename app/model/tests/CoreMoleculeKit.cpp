/*
 * Builds small core molecules for tests and swaps the ring and stereo perceptions they use. The
 * installers return an untyped shared handle, and the replacement lasts as long as the caller
 * keeps it, so the handle must outlive the perceptions a test asks for. Functions that change a
 * molecule end with Modified, so that results computed from the earlier bonds are not used again.
 */
#include "CoreMoleculeKit.h"

#include "AtomBondTable.h"
#include "vrGraphicalStereo.h"
#include "vrRingTestSupport.h"
#include "vrServices.h"
#include "vrStereo.h"
#include "vrStereoTestSupport.h"
#include "vrSymmetryTestSupport.h"

namespace testbed {

std::shared_ptr<void> InstallRingPerception() { return std::make_shared<RingPerceptionInstalled>(); }

// doubles holds indexes into bonds, not atom numbers: with bonds {0,1} and {1,2}, the entry 1
// makes the bond between atoms 1 and 2 double.
std::shared_ptr<vrMolecule> MakeCoreMolecule(int atoms, const std::vector<std::pair<int, int>>& bonds,
                                             const std::vector<int>& doubles)
{
    std::shared_ptr<vrMolecule> molecule = MakeMol(atoms, bonds);
    for (const int bond : doubles)
        molecule->GetBond(bond)->SetCode(vrBondCodes::Double);
    molecule->Modified();
    return molecule;
}

void SetCoreBondDouble(vrMolecule& molecule, int bond, bool isDouble)
{
    molecule.GetBond(bond)->SetCode(isDouble ? vrBondCodes::Double : vrBondCodes::Single);
    molecule.Modified();
}

void ForgetPerceptions(vrMolecule& molecule) { molecule.Modified(); }

std::shared_ptr<vrMolecule> MakeConflictingWedgeCentre(std::shared_ptr<void>& installed)
{
    struct DrawnStereoInstalled {
        RingPerceptionInstalled rings;
        PerceptionsInstalled drawn;
    };
    // Installed before the molecule is made, and handed out so that the caller decides when the
    // perceptions are removed.
    installed = std::make_shared<DrawnStereoInstalled>();
    constexpr int kUp = 1;
    // Atom 0 has four different neighbours at right angles, and the two up bonds go to adjacent
    // ones, atoms 1 and 2.
    return Drawn({{6, 0, 0}, {9, 0, -1}, {53, 1, 0}, {17, 0, 1}, {1, -1, 0}},
                 {{0, 1, 1, kUp}, {0, 2, 1, kUp}, {0, 3}, {0, 4}});
}

namespace {

class NoDrawnStereo : public vrGraphicalStereo {
public:
    explicit NoDrawnStereo(const vrMolecule& molecule)
        : vrGraphicalStereo(molecule, NoPerception())
    {
    }
};

class FixedStereo : public vrStereo {
public:
    FixedStereo(const vrMolecule& molecule, const std::vector<int>& codes)
        : vrStereo(molecule)
    {
        // Stops at the shorter list: extra codes are dropped, and atoms without a code keep what
        // the base class set.
        for (std::size_t i = 0; i < codes.size() && i < m_atoms.m_codes.size(); ++i)
            m_atoms.m_codes[i] = codes[i];
    }
};

class StereoCodesInstalled {
public:
    // The codes are captured by value, because the installed function runs long after this
    // constructor has returned.
    explicit StereoCodesInstalled(std::vector<int> codes)
        : m_drawn(vrServices::GraphicalStereo().Install([](const vrMolecule& m) -> std::unique_ptr<vrGraphicalStereo> {
            return std::make_unique<NoDrawnStereo>(m);
        }))
        , m_stereo(vrServices::Stereo().Install([codes](const vrMolecule& m) -> std::unique_ptr<vrStereo> {
            return std::make_unique<FixedStereo>(m, codes);
        }))
    {
    }
    ~StereoCodesInstalled()
    {
        // Puts back the functions that Install returned, so nested use must end in reverse order.
        vrServices::GraphicalStereo().Install(m_drawn);
        vrServices::Stereo().Install(m_stereo);
    }

private:
    std::function<std::unique_ptr<vrGraphicalStereo>(const vrMolecule&)> m_drawn;
    std::function<std::unique_ptr<vrStereo>(const vrMolecule&)> m_stereo;
};

}  // namespace

std::shared_ptr<void> InstallAtomStereoCodes(std::vector<int> codes)
{
    return std::make_shared<StereoCodesInstalled>(std::move(codes));
}

void CopyTableIntoMolecule(const AtomBondTable& table, vrMolecule& molecule)
{
    // An entry without an element becomes carbon (6).
    for (const AtomTabEntry& atom : table.atoms)
        molecule.AddAtom(
            vrMolecule::MakeAtom(atom.element != 0 ? atom.element : 6, atom.position[0], atom.position[1], 0));
    // Bonds with an open end are skipped, so later bonds move down: if table bond 0 is skipped,
    // table bond 1 becomes the first one added.
    for (const BondTabEntry& bond : table.bonds)
        if (bond.begin >= 0 && bond.end >= 0)
            molecule.AddBond(vrMolecule::MakeBond(bond.begin, bond.end, static_cast<vrBondCode>(bond.order)));
    molecule.Modified();
}

}  // namespace testbed
