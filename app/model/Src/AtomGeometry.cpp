// Whether a drawn atom is a tetrahedral centre of the chemistry model, with its drawing bonds in
// the model's order: read from the group's molecule, or, for an atom inside a contracted label,
// from a molecule made from the label's hidden structure.

#include "AtomGeometry.h"

#include "AtomBondTable.h"
#include "LabelParser.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVText.h"
#include "ZvAnalysisService.h"
#include "ZvGraphicService.h"
#include "ZvSelection.h"
#include "ZvServices.h"

// Adds to bonds and sets geometry only for a tetrahedral centre. On atom -1, a null molecule or a
// zero answer both stay as they were, so the caller must set geometry to its fallback first.
void GetAtomGeometryFromVrMolecule(std::vector<const ZVBond*>& bonds, ZVXAtomGeometry& geometry,
                                   const vrMolecule* molecule, const DerivedAtomBondTable& table, const int& atom)
{
    if (atom == -1 || molecule == nullptr)
        return;
    std::vector<int> indexes;
    if (TetrahedralBondsOfAtom(*molecule, atom, indexes) == 0)
        return;
    // The order of the indexes carries the stereo meaning, so a negative index becomes a null
    // entry instead of being dropped: 4, -1, 7, 2 gives bond 4, null, bond 7, bond 2. Callers must
    // expect nulls.
    for (const int index : indexes)
        bonds.push_back(index < 0 ? nullptr : table.bondMap[index]);
    geometry = kZVXAtomGeometry_Tetrahedral;
}

bool GroupChemistry(const ZVObject* object, const vrMolecule*& molecule, const DerivedAtomBondTable*& table)
{
    // The search goes one level up at most: the object's own group, then its parent's. The out
    // parameters are untouched when neither has one, but may hold one null and one valid pointer
    // when the last test fails.
    const ZVGroupLikeThing* group = object->GetOwnGroup();
    if (group == nullptr && object->GetParent() != nullptr)
        group = object->GetParent()->GetOwnGroup();
    if (group == nullptr)
        return false;
    molecule = ZvServices::Graphics()->GetVrMolecule(*group);
    table = ZvServices::Graphics()->GetDerivedAtomBondTable(*group);
    return molecule != nullptr && table != nullptr;
}

namespace {

// Three or more bonds, or two multiple bonds (a cumulated centre).
bool MayBeTetrahedralCentre(const ZVAtom* atom)
{
    // A cheap filter that runs before any molecule is fetched or built; passing it does not yet
    // make the atom a centre.
    const std::vector<ZVBond*>& bonds = atom->GetBonds();
    if (bonds.size() >= 3)
        return true;
    return bonds.size() == 2 && bonds[0]->GetOrder() >= 2 && bonds[1]->GetOrder() >= 2;
}

// An atom of a contracted label's hidden structure, read from a molecule of that structure alone.
ZVXAtomGeometry GeometryInsideLabel(const ZVAtom* atom, const ZVAtom* owner, std::vector<const ZVBond*>& bonds)
{
    const ZVText* label = owner->GetLabel();
    const auto* parser = label != nullptr ? dynamic_cast<const LabelParserContracted*>(label->GetParser()) : nullptr;
    if (parser == nullptr)
        return kZVXAtomGeometry_Unknown;
    // The selection holds just the label's hidden objects, so atoms outside the label play no part
    // in the result.
    const ZvSetSelection selection(atom->GetPage(), parser->GetObjects(), false);
    DerivedAtomBondTable table(
        selection, kAbtExpandLabels | kAbtAromaticAsDouble | kAbtHydrogenDotAtoms | kAbtKeepAttachmentPoints);
    const std::shared_ptr<vrMolecule> molecule = MakeEmptyCoreMolecule();
    // The molecule is filled from this same table, which is why its atom and bond indexes can be
    // looked up in table.atomMap and table.bondMap afterwards.
    ZvServices::Analysis()->Abt2vrMol(table.table, *molecule);
    ZVXAtomGeometry geometry = kZVXAtomGeometry_Unknown;
    GetAtomGeometryFromVrMolecule(bonds, geometry, molecule.get(), table, table.atomMap[atom]);
    return geometry;
}

}  // namespace

ZVXAtomGeometry GetAtomGeometry(const ZVAtom* atom, std::vector<const ZVBond*>& bonds)
{
    if (atom == nullptr || !MayBeTetrahedralCentre(atom))
        return kZVXAtomGeometry_Unknown;
    // A parent that is itself an atom marks a label's hidden structure, which takes the separate
    // route before the group's molecule is asked for.
    if (const auto* owner = dynamic_cast<const ZVAtom*>(atom->GetParent()))
        return GeometryInsideLabel(atom, owner, bonds);
    const vrMolecule* molecule = nullptr;
    const DerivedAtomBondTable* groupTable = nullptr;
    if (!GroupChemistry(atom, molecule, groupTable))
        return kZVXAtomGeometry_Unknown;
    ZVXAtomGeometry geometry = kZVXAtomGeometry_Unknown;
    GetAtomGeometryFromVrMolecule(bonds, geometry, molecule, *groupTable, groupTable->atomMap[atom]);
    return geometry;
}

// Works on core indexes alone, without a drawing table, so negative entries reach the caller as
// numbers, not as nulls.
ZVXAtomGeometry GetAtomGeometry(int atom, const vrMolecule& molecule, std::vector<std::int16_t>& bonds)
{
    if (atom == -1)
        return kZVXAtomGeometry_Unknown;
    std::vector<int> indexes;
    if (TetrahedralBondsOfAtom(molecule, atom, indexes) == 0)
        return kZVXAtomGeometry_Unknown;
    for (const int index : indexes)
        bonds.push_back(static_cast<std::int16_t>(index));
    return kZVXAtomGeometry_Tetrahedral;
}
