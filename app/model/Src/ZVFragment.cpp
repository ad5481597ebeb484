// The chemistry a group keeps of its members, and the fragment's mass-fragmentation analyzer,
// made on demand.

#include "AtomBondTable.h"
#include "CoreMoleculeBuild.h"
#include "ZVGroupLikeThing.h"
#include "ZvAnalysisService.h"
#include "ZvSelection.h"

// Returns null if there is no analyzer yet and create is false. The fragment keeps ownership, so
// callers must not delete the result.
FragmentationAnalyzer* ZVFragment::GetFragmentationAnalyzer(bool create)
{
    if (m_analyzer == nullptr && create)
        m_analyzer = ZvServices::Analysis()->MakeFragmentationAnalyzer(*this);
    return m_analyzer.get();
}

double ZVFragment::GetMedianBondLength() const
{
    ZVObjectSet<ZVObject*> members;
    GetAllContainedObjects(members);
    return ZvSetSelection(GetPage(), members, false).FindMedianBond();
}

// Built from all contained objects on first use and then kept. The reference should not be held
// across ChemistryChanged, which lets the table go.
const DerivedAtomBondTable& ZVGroupLikeThing::GetDerivedAtomBondTable() const
{
    if (m_atomBondTable == nullptr) {
        ZVObjectSet<ZVObject*> members;
        GetAllContainedObjects(members);
        const ZvSetSelection selection(GetPage(), members, false);
        m_atomBondTable = std::make_shared<DerivedAtomBondTable>(
            selection, kAbtExpandLabels | kAbtAromaticAsDouble | kAbtHydrogenDotAtoms | kAbtKeepAttachmentPoints);
    }
    return *m_atomBondTable;
}

const vrMolecule* ZVGroupLikeThing::GetVrMolecule() const
{
    // Null also means "not built yet", so a build that yields null is tried again on the next
    // call.
    if (m_coreMolecule == nullptr)
        m_coreMolecule = CheckedCoreMoleculeOfTable(GetDerivedAtomBondTable().table);
    return m_coreMolecule.get();
}

void ZVGroupLikeThing::ChemistryChanged()
{
    // Both caches go before the base call, so anything it sets off that asks for the chemistry
    // gets it rebuilt from the changed members.
    m_coreMolecule.reset();
    m_atomBondTable.reset();
    ZVObject::ChemistryChanged();
}
