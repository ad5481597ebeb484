// Structure validation: the molecule's driver and the checks of every kind of atom, bond and
// constraint. Every check stops at its first problem; in repair mode it patches what it can and
// marks the packet modified, and the driver runs another pass.

#include "vrValidationPacket.h"

#include "vrAdj.h"
#include "vrAromaticityInfo.h"
#include "vrConstraint.h"
#include "vrDelocAtom.h"
#include "vrFragInfo.h"
#include "vrGeom3d.h"
#include "vrGlobals.h"
#include "vrMolecule.h"
#include "vrPercep.h"
#include "vrPeriodicTable.h"
#include "vrQueryAtom.h"
#include "vrSuperatom.h"
#include "vrVal.h"
#include "vrVarAttachAtom.h"

#include <algorithm>
#include <utility>

namespace {

// Upper limit on how many times the driver restarts its checks, so that a repair which keeps
// bringing up another error cannot loop for ever.
constexpr int kMaxRepairPasses = 500;
constexpr double kMaxStoichiometry = 16777216.0;  // 2^24, whatever message 2105 says

// The upper bound is exclusive, so 10 atoms allow the indices 0 to 9. Without a molecule every
// index is refused, which lets callers use mol freely once this has returned true.
bool IsAtomIndex(const vrMolecule* mol, int i) { return mol && i >= 0 && i < mol->GetNA(); }

bool IsSet(int bound) { return bound != kvrUnsetRange; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Atoms

bool vrAtom::ValidateAllTypes(vrValidationPacket& packet, int index)
{
    // These checks are shared by every atom class, which runs them first and carries on only if
    // the packet is still free of errors. The return value does not say whether the atom was
    // valid: together with an error in the packet, true means it was patched and is worth another
    // pass.
    const bool repair = packet.m_repair;
    const auto fail = [&](vrErr* err) {
        packet.Add(err);
        if (repair)
            packet.MarkModified();
        return repair;
    };
    // The element value of a delocalized region belongs to deloc nodes only. On any other atom it
    // is replaced by 6, carbon.
    if (!IsDelocNode() && m_element == vrDelocAtom::kType) {
        if (repair)
            m_element = 6;
        return fail(
            new vrErr("(Program Error) Atom %d thought it was a delocalized region -- changed to carbon", index));
    }
    if (m_charge < -4095 || m_charge > 4095) {
        // The error is built before the patch so that the message quotes the offending value: a
        // charge of 5000 is reported as 5000 and then becomes 0.
        vrErr* err = new vrErr("Atom %d has illegal charge %d", index, m_charge);
        if (repair)
            m_charge = 0;
        return fail(err);
    }
    // This bit needs a test of its own, because 0x2000 lies below 0x20000 and would pass the check
    // for unknown flags further down.
    if (m_flags.GetWord() & 0x2000u) {
        vrErr* err = new vrErr(2095, "Atom[X]", index, m_flags.GetStereoNG());
        if (repair)
            m_flags.SetStereoNG(0);
        return fail(err);
    }
    if (GetEnhancedStereoType() < 0 || GetEnhancedStereoType() > 4) {
        if (repair)
            SetEnhancedStereoType(0);
        return fail(new vrErr(2100, index));
    }
    // Or and And stereo only make sense with a numbered group, and group numbers start at 1. The
    // other types are accepted whatever their group is.
    if ((GetEnhancedStereoType() == vrEnhancedStereo::Or || GetEnhancedStereoType() == vrEnhancedStereo::And) &&
        GetEnhancedStereoGroup() <= 0) {
        vrErr* err = new vrErr(2101, index, GetEnhancedStereoGroup());
        // Group 0 alone would fail the same check on the next pass, for ever: without a
        // group the atom's enhanced stereo is unspecified.
        if (repair) {
            SetEnhancedStereoGroup(0);
            SetEnhancedStereoType(vrEnhancedStereo::Unspecified);
        }
        return fail(err);
    }
    // Only the low 17 bits are known flags. The repair masks off the rest and keeps the known
    // ones, so 0x20005 becomes 0x5.
    if (m_flags.GetWord() >= 0x20000u) {
        vrErr* err = new vrErr("Atom %d has unknown flags %ld", index, static_cast<long>(m_flags.GetWord()));
        if (repair)
            m_flags.SetWord(m_flags.GetWord() & 0x1FFFFu);
        return fail(err);
    }
    if (m_flags.GetStereoCode() >= 5) {
        vrErr* err = new vrErr(2095, "Atom", index, m_flags.GetStereoCode());
        if (repair)
            m_flags.SetStereoCode(vrStereoCodes::Unperceived);
        return fail(err);
    }
    // Bond orders can be summed only for an atom that sits in a molecule, so an index of -1 or a
    // missing molecule skips this check. An override of 0 means that none is set.
    if (index != -1 && packet.m_mol && m_valenceOverride != 0) {
        const int bonding = packet.m_mol->GetValenceInfo()->SumOfBondOrders(index);
        // The override is stored one too high so that 0 can mean "none": a stored 5 allows a
        // valence of 4. Bond orders adding up to 4 then pass, and 5 is too many.
        const int allowed = m_valenceOverride - 1;
        if (bonding > allowed) {
            vrErr* err =
                new vrErr("Atom %d's bonding gives it a valence of at least %d, but its valence override is only %d",
                          index, bonding, allowed);
            if (repair) {
                // The bonds are believed rather than the override, so the repair drops the
                // override and leaves the bonding alone.
                m_valenceOverride = 0;
                packet.Add(err);
                packet.MarkModified();
            } else {
                SetFRE(nullptr, err);
            }
            return true;
        }
    }
    return true;
}

bool vrAtom::Validate(vrValidationPacket& packet, int index)
{
    // The packet, not the return value, tells whether the shared checks found something. Their
    // result is handed on unchanged so that the driver knows whether a repair was made.
    const bool common = ValidateAllTypes(packet, index);
    if (packet.HasErrors())
        return common;
    vrMolecule* mol = const_cast<vrMolecule*>(packet.m_mol);
    // Both repairs below reach the atom through its molecule, so they need repair mode, a molecule
    // and a real index. Otherwise the problem is only reported.
    const bool inMolecule = packet.m_repair && mol && index != -1;
    // A plain atom may not carry the element value of a 3D geometry, since it has none of the
    // geometry's data. The repair turns it into an atom that matches anything.
    if (m_element == vrGeom3d::kType) {
        vrErr* err = new vrErr(2060, index, "unexpected", vrGeom3d::kType);
        if (inMolecule) {
            mol->GetAtom(index)->SetElement(vrGenericTypes::AnyAtomOrH);
            packet.ClearErrors();
            packet.MarkModified();
        }
        packet.Add(err);
        return packet.IsModified();
    }
    // A list element needs the flex types that only a query atom holds, so the atom is converted
    // instead of being given another element.
    if (m_element == vrGenericTypes::List) {
        vrErr* err = new vrErr(2060, index, "query", vrGenericTypes::List);
        if (inMolecule) {
            // The conversion replaces this very atom: nothing of it may be used afterwards.
            vrQueryAtom* query = mol->ConvertToQueryAtom(index);
            query->Validate(packet, index);
            // Errors from validating the new query atom are dropped, so that the one reported is
            // the reason for the conversion. A problem that remains is found again on the next
            // pass.
            packet.ClearErrors();
            packet.MarkModified();
        }
        packet.Add(err);
        return packet.IsModified();
    }
    return true;
}

bool vrQueryAtom::Validate(vrValidationPacket& packet, int index)
{
    // The range and flex type patches that follow mark the packet modified without adding an
    // error, so they do not cost the driver another pass. Only a missing query property is
    // reported.
    const bool common = ValidateAllTypes(packet, index);
    if (packet.HasErrors())
        return common;
    const bool repair = packet.m_repair;
    const int element = GetElement();

    // Flex types: a list may not hold "any", list or "not list"; other atoms hold none.
    vrSet allowed = m_flexTypes;
    if (element == vrGenericTypes::List) {
        for (int t : {0, int(vrGenericTypes::List), int(vrGenericTypes::Halogen)})
            if (t < allowed.Size())
                allowed.SetMem(t, false);
    } else {
        allowed = vrSet(0);
    }
    // Two empty sets count as equal here whatever their sizes, so an atom without flex types is
    // not marked modified for nothing.
    if (repair && !(allowed == m_flexTypes) && !(allowed.IsEmpty() && m_flexTypes.IsEmpty())) {
        m_flexTypes = allowed;
        packet.MarkModified();
    }
    if (repair && (m_unsaturation < 0 || m_unsaturation > 4)) {
        m_unsaturation = kUnsatAny;
        packet.MarkModified();
    }
    // A ring bond range must be ordered and lie within 0 to 20. A bad one is removed as a whole,
    // not clamped: both 3 to 2 and 5 to 25 end up unset, which lifts the restriction.
    if (repair && IsSet(m_ringBondMin) && (m_ringBondMin > m_ringBondMax || m_ringBondMin < 0 || m_ringBondMax > 20)) {
        m_ringBondMin = m_ringBondMax = kvrUnsetRange;
        packet.MarkModified();
    }
    if (IsSet(m_repeatMin)) {
        if (repair && (m_repeatMin > m_repeatMax || m_repeatMin < 0 || m_repeatMin > 254)) {
            if (m_repeatMin < 0)
                m_repeatMin = 0;
            if (m_repeatMax < m_repeatMin)
                m_repeatMax = m_repeatMin;
            if (m_repeatMax > 254)
                m_repeatMax = 254;
            packet.MarkModified();
        }
        if (GetElement() == vrGenericTypes::AnyAtomOrH && IsSet(m_hMin))
            SetElement(6);
    }

    // One of these features is enough to justify a query atom. The test comes after the patches
    // and so sees their result: an atom whose only feature was a ring bond range of 3 to 2 has
    // just lost it and is converted to a plain atom in this same call.
    const bool hasQueryProperty = m_unsaturation != kUnsatAny || !m_flexCharges.IsEmpty() ||
        GetElement() == vrGenericTypes::List || IsSet(m_hMin) || IsSet(m_substMin) || IsSet(m_ringBondMin) ||
        IsSet(m_repeatMin);
    if (hasQueryProperty)
        return true;
    vrErr* err = new vrErr(2090, index);
    vrMolecule* mol = const_cast<vrMolecule*>(packet.m_mol);
    if (repair && mol && index != -1) {
        // The packet has to be updated before the conversion, because this object no longer exists
        // after it. Only the return may follow.
        packet.MarkModified();
        packet.Add(err);
        mol->ConvertToNonQueryAtom(index);  // deletes this atom
        return true;
    }
    packet.Add(err);
    return packet.IsModified();
}

bool vrDelocAtom::Validate(vrValidationPacket& packet, int index)
{
    const bool common = ValidateAllTypes(packet, index);
    if (packet.HasErrors())
        return common;
    const bool repair = packet.m_repair;
    if (GetElement() != kType) {
        packet.Add(new vrErr("(Prog Err) Deloc Rep %d had type %d (not %d)", index, GetElement(), kType));
        if (repair) {
            SetElement(kType);
            packet.MarkModified();
        }
        return repair;
    }
    // Without a molecule the count stays 0 and the checks of the bond list are skipped, as there
    // is nothing to compare it with.
    const int bondCount = packet.m_mol ? packet.m_mol->GetNB() : 0;
    // Looking at the highest member is enough to prove the whole set in range. With 10 bonds the
    // last valid index is 9, so a highest member of 10 fails, and the repair empties the entire
    // list.
    if (!m_bonds.IsEmpty() && packet.m_mol && (m_bonds.LastMem() < 0 || m_bonds.LastMem() >= bondCount)) {
        packet.Add(new vrErr("(Prog Err) Deloc Rep node %d had nonsensical a/b list", index));
        if (repair) {
            m_bonds.clear();
            packet.MarkModified();
        }
        return repair;
    }
    // The set is kept as long as the molecule's bond list. This adjustment is neither reported nor
    // marked as a modification.
    if (repair && packet.m_mol && m_bonds.Size() != bondCount)
        m_bonds.Resize(bondCount);
    return true;
}

bool vrVarAttachAtom::Validate(vrValidationPacket& packet, int index)
{
    const bool common = ValidateAllTypes(packet, index);
    if (packet.HasErrors())
        return common;
    const bool repair = packet.m_repair;
    if (GetElement() != kType) {
        packet.Add(
            new vrErr("(Prog Err) Variable attachment node %d had type %d (not %d)", index, GetElement(), kType));
        if (repair) {
            SetElement(kType);
            packet.MarkModified();
        }
        return repair;
    }
    const int atomCount = packet.m_mol ? packet.m_mol->GetNA() : 0;
    // The highest attachment atom stands for all of them: if it exists, so do the lower ones.
    // Without a molecule the count is 0, so a reference to any atom fails.
    const int last = m_atoms.LastMem();
    if (last >= atomCount) {
        packet.Add(new vrErr("Variable attachment atom [%d] references non-existent atom %d", index, last));
        if (!repair)
            return false;
        // Only the references past the end are dropped, unlike the bond list of a deloc node,
        // which is emptied entirely.
        m_atoms.ClearBeyond(atomCount, true);
        packet.MarkModified();
        return true;
    }
    return true;
}

// Past the element check, the geometry's own errors return false even in repair mode: a wrong
// reference cannot be guessed back, so the driver gives up on the molecule.
bool vrGeom3d::Validate(vrValidationPacket& packet, int index)
{
    const bool common = ValidateAllTypes(packet, index);
    if (packet.HasErrors())
        return common;
    if (GetElement() != kType) {
        packet.Add(new vrErr("Geometry had unexpected atom type %d", GetElement()));
        if (packet.m_repair) {
            SetElement(kType);
            packet.MarkModified();
        }
        return packet.IsModified();
    }
    const int type = m_geomType;
    if (type < -8 || type > -1) {
        packet.Add(new vrErr("Geometry has nonsensical type %d", type));
        return false;
    }
    const vrMolecule* mol = packet.m_mol;
    // These five types are defined by two basis atoms. Lines and planes through points use the
    // atom set instead, and a centroid has a point list of its own.
    const bool hasBasis = type == kNormalFromPointPlane || type == kPlaneFromPointLine ||
        type == kPointFromPointNormalDistance || type == kPointFromPointPointPercentage ||
        type == kPointFromPointPointDistance;
    if (hasBasis) {
        // This loop also guards the code further down: IsAtomIndex fails without a molecule, so a
        // type with basis atoms that gets past here is sure to have one.
        for (int basis : {m_basis1, m_basis2})
            if (!IsAtomIndex(mol, basis)) {
                packet.Add(new vrErr("Geometry references non-existent atom number %d", basis));
                return false;
            }
    }
    if (type == kLineFromPoints || type == kPlaneFromPoints) {
        for (int m = m_atoms.NextMem(-1); m >= 0; m = m_atoms.NextMem(m))
            if (!IsAtomIndex(mol, m)) {
                packet.Add(new vrErr("Geometry references non-existent atom number %d", m));
                return false;
            }
        // Two points fix a line and three fix a plane; fewer leave the geometry undefined.
        if (m_atoms.Count() < (type == kLineFromPoints ? 2 : 3)) {
            packet.Add(new vrErr("Geometry must reference atoms"));
            return false;
        }
    }
    if (hasBasis) {
        const vrAtom* second = mol->GetAtom(m_basis2);
        // An ordinary atom gives 0, which lies outside the geometry types -8 to -1 and so matches
        // none of the types required below.
        const int secondType = second && second->IsGeom3D() ? static_cast<const vrGeom3d*>(second)->m_geomType : 0;
        // Stays null when the second basis atom is acceptable. The two types that place a point
        // between or along two points make no demand on it.
        const char* expected = nullptr;
        if (type == kNormalFromPointPlane && secondType != kPlaneFromPointLine && secondType != kPlaneFromPoints)
            expected = "plane";
        else if (type == kPlaneFromPointLine && secondType != kLineFromPoints)
            expected = "line";
        else if (type == kPointFromPointNormalDistance && secondType != kNormalFromPointPlane)
            expected = "normal";
        if (expected) {
            packet.Add(new vrErr("Expected type '%s' for geometry's %d'%s basis atom, but it is '%s'", expected, 1,
                                 "st", GeomRefType(second).c_str()));
            return false;
        }
    }
    // The index -1 marks the point list as having no place of its own in the molecule, which skips
    // checks such as the one on valence.
    if (type == kCentroidFromPoints && !m_centroidPoints.Validate(packet, -1))
        return false;
    // The nested check can return true and still have added an error, namely one it repaired, so
    // the packet has to be asked as well.
    if (packet.HasErrors())
        return packet.IsModified();
    return true;
}

bool vrSuperatom::Validate(vrValidationPacket& packet, int index)
{
    const bool common = ValidateAllTypes(packet, index);
    // With kSkipSuperatomDetails only the checks common to all atoms are made, and the inner
    // structure is left unexamined.
    if (packet.HasErrors() || (packet.m_flags & vrValidationPacket::kSkipSuperatomDetails))
        return common;
    const bool repair = packet.m_repair;
    if (GetElement() != kType) {
        packet.Add(new vrErr(2093, index, GetElement()));
        if (repair) {
            SetElement(kType);
            packet.MarkModified();
        }
        return repair;
    }
    // The structure inside a superatom may not carry molecule properties. The stoichiometry is
    // cleared together with them.
    if (!m_inner.GetProperties().empty()) {
        packet.Add(new vrErr(2103, index));
        if (repair) {
            m_inner.ClearStoichiometry();
            m_inner.GetProperties().clear();
            packet.MarkModified();
        }
        return repair;
    }
    bool innerModified = false;
    // The inner molecule is validated with flags 0, so without repair: an error inside it fails
    // the whole superatom. In return a clean inner molecule gets flagged as validated, and the
    // next pass is spared the work.
    const bool innerValid = m_inner.Validate(0, &packet.m_errors, kvrErrDiscard, &innerModified);
    if (innerModified)
        packet.MarkModified();
    if (!innerValid)
        return false;
    if (!IsInternallyValid(&packet.m_errors))
        return false;
    vrMolecule* mol = const_cast<vrMolecule*>(packet.m_mol);
    const bool anchoredOutside =
        std::any_of(m_links.begin(), m_links.end(), [](const Link& l) { return l.externalConnection >= 0; });
    // Binding matters only inside a molecule, and then only if a link leads outside or the caller
    // asks for unbound superatoms to be reported. A free-standing superatom passes.
    if (mol && index != -1 && (anchoredOutside || (packet.m_flags & vrValidationPacket::kReportUnboundSuperatoms))) {
        if (m_anchor == index) {
            bool bound = false;
            const bool ok = IsProperlyBound(*mol, repair, &packet.m_errors, &bound);
            if (bound)
                packet.MarkModified();
            if (!ok)
                return false;
        } else {
            packet.Add(new vrErr("Nickname %d not bound to its outside mol", index));
            if (repair) {
                // Only the anchor is set here. The error added above makes the driver start
                // another pass, which then finds the anchor equal to the index and has
                // IsProperlyBound check the links.
                m_anchor = index;
                packet.MarkModified();
            }
        }
    }
    return packet.IsModified();
}

bool vrSuperatom::Validate(unsigned flags, int index, const vrMolecule* mol, vrErr** errors) const
{
    bool modified = false;
    // The repair flag is masked off even if the caller passed it, which is what lets this const
    // version use the modifying one.
    vrValidationPacket packet(flags & ~vrValidationPacket::kRepair, mol, &modified);
    // Without repair nothing is changed.
    const_cast<vrSuperatom*>(this)->Validate(packet, index);
    if (!packet.HasErrors())
        return true;
    // Release takes the errors out of the packet, so that they outlive it and go to the caller.
    SetFRE(errors, packet.Release());
    return false;
}

// ---------------------------------------------------------------------------------------------
// Bonds

bool vrBond::ValidateAllTypes(vrValidationPacket& packet, int index)
{
    // Shared by plain and query bonds, with the same convention as for atoms: the packet holds the
    // error, and the result tells whether something was modified.
    const bool repair = packet.m_repair;
    const auto problem = [&](vrErr* err) {
        packet.Add(err);
        if (repair)
            packet.MarkModified();
        return packet.IsModified();
    };
    // Codes run from 0 to 7, but List is legal only for a query bond, since a plain one has
    // nowhere to keep the list of types.
    if (m_code < 0 || m_code > 7 || (m_code == vrBondCodes::List && !IsQuery())) {
        vrErr* err = new vrErr(2066, index, m_code);
        if (repair)
            m_code = vrBondCodes::Single;
        return problem(err);
    }
    // A bond from an atom to itself has no sensible patch, so it is removed. Outside a molecule
    // there is no slot to clear, and it is only reported.
    if (m_atom1 == m_atom2) {
        vrErr* err = new vrErr(2018, m_atom1, index);
        vrMolecule* mol = const_cast<vrMolecule*>(packet.m_mol);
        if (repair && mol && index != -1) {
            packet.Add(err);
            packet.MarkModified();
            mol->ReplaceBond(index, nullptr);  // deletes this bond
            // Compressing closes the gap and renumbers what follows, so indices taken before this
            // call no longer hold. The error recorded above makes the driver abandon the pass and
            // start again.
            mol->Compress();
            return true;
        }
        return problem(err);
    }
    if (m_rxnCenter > 7) {
        vrErr* err = new vrErr("Bond %d's Reaction Center value [%d] out of range", index, m_rxnCenter);
        if (repair)
            m_rxnCenter = 0;
        return problem(err);
    }
    if (m_flags.GetWord() & 0x4000u) {
        vrErr* err = new vrErr(2095, "Bond[X]", index, m_flags.GetStereoNG());
        if (repair)
            m_flags.SetStereoNG(0);
        return problem(err);
    }
    // Bonds have 16 bits of known flags, one fewer than atoms. The repair keeps those: 0x10003
    // becomes 0x3.
    if (m_flags.GetWord() >= 0x10000u) {
        vrErr* err = new vrErr("Bond %d has unknown flags %ld", index, static_cast<long>(m_flags.GetWord()));
        if (repair)
            m_flags.SetWord(m_flags.GetWord() & 0xFFFFu);
        return problem(err);
    }
    if (m_flags.GetStereoCode() >= 5) {
        vrErr* err = new vrErr(2095, "Bond", index, m_flags.GetStereoCode());
        if (repair)
            m_flags.SetStereoCode(vrStereoCodes::Unperceived);
        return problem(err);
    }
    // The range is settled first, so that the compatibility check below deals only with known
    // stereo codes.
    if (m_gStereo > vrGStereo::WavyCut || m_gStereo < 0) {
        vrErr* err = new vrErr("Bond %d has illegal graphical stereo code [%d/%c]", index, m_gStereo,
                               vrStereoGChar(m_gStereo, false));
        if (repair)
            m_gStereo = vrGStereo::NoStereo;
        return problem(err);
    }
    const bool singleLike = m_code == vrBondCodes::Single || m_code == vrBondCodes::Dative;
    const bool neutral =
        m_gStereo == vrGStereo::NoStereo || m_gStereo == vrGStereo::SchematicDash || m_gStereo == vrGStereo::WavyCut;
    // Single and dative bonds may carry any graphical stereo. Other bonds are limited to the three
    // neutral codes, and a double bond may also be Either: a double bond marked Either passes,
    // while a triple bond marked Either is reset to no stereo.
    if (!singleLike && !neutral && !(m_gStereo == vrGStereo::Either && m_code == vrBondCodes::Double)) {
        vrErr* err =
            new vrErr("Bond %d (order %d) has incompatible graphical stereo code [%d]", index, m_code, m_gStereo);
        if (repair)
            m_gStereo = vrGStereo::NoStereo;
        return problem(err);
    }
    return true;
}

bool vrBond::Validate(vrValidationPacket& packet, int index) { return ValidateAllTypes(packet, index); }

bool vrQueryBond::Validate(vrValidationPacket& packet, int index)
{
    const bool common = ValidateAllTypes(packet, index);
    if (packet.HasErrors())
        return common;
    const bool repair = packet.m_repair;
    // The repair may take two passes. A flex bond with an empty list first becomes Single; if it
    // has no ring or chain topology either, the next pass finds no query feature left and replaces
    // it with a plain bond.
    if (GetCode() == vrBondCodes::List && m_flexTypes.IsEmpty()) {
        packet.Add(new vrErr("(Query) bond %d is flex, but its flex list was empty", index));
        if (repair) {
            SetCode(vrBondCodes::Single);
            packet.MarkModified();
        }
        return packet.IsModified();
    }
    if (GetCode() != vrBondCodes::List && !m_flexTypes.IsEmpty()) {
        packet.Add(new vrErr("(Query) bond %d is not flex, but its flex list was defined", index));
        if (repair) {
            m_flexTypes = vrSet(0);
            packet.MarkModified();
        }
        return packet.IsModified();
    }
    // A ring or chain requirement is a query feature in itself, so such a bond is justified even
    // if it is not flex.
    if (m_topology == kTopologyRing || m_topology == kTopologyChain)
        return true;
    // An unknown topology is quietly widened to "any", without an error. The bond must then be a
    // list to remain a query bond.
    if (repair && m_topology != kTopologyAny) {
        m_topology = kTopologyAny;
        packet.MarkModified();
    }
    if (GetCode() == vrBondCodes::List)
        return true;
    vrErr* err = new vrErr(2091, index);
    vrMolecule* mol = const_cast<vrMolecule*>(packet.m_mol);
    if (repair && mol && index != -1) {
        // The plain bond takes over the atoms, code, graphical stereo, flags and reaction centre.
        // All of it must be copied before ReplaceBond, which destroys the source.
        auto* plain = new vrBond(GetAtom1(), GetAtom2(), GetCode());
        plain->SetGStereo(GetGStereo());
        plain->GetFlags() = GetFlags();
        plain->SetRxnCenter(GetRxnCenter());
        packet.Add(err);
        packet.MarkModified();
        mol->ReplaceBond(index, plain);  // deletes this bond
        return true;
    }
    packet.Add(err);
    return packet.IsModified();
}

// ---------------------------------------------------------------------------------------------
// Constraints

bool vrConstraint::Validate(vrValidationPacket& packet)
{
    const int type = m_type;
    if (type < -18 || type > -9) {
        packet.Add(new vrErr("Constraint has nonsensical type %d", type));
        return false;
    }
    // An inverted range is the only problem a constraint can repair: 5.0 to 2.0 becomes 2.0 to
    // 5.0. The others return false, upon which the driver deletes the constraint in repair mode.
    if (m_min > m_max) {
        packet.Add(new vrErr("Constraint's range was inverted: %lf - %lf", m_min, m_max));
        if (!packet.m_repair)
            return false;
        std::swap(m_min, m_max);
        packet.MarkModified();
        return true;
    }
    // Everything from here on looks up atoms, so without a molecule only the type and the range
    // can be judged.
    const vrMolecule* mol = packet.m_mol;
    if (!mol)
        return true;
    // Types from -16 up name their atoms in the basis array and types from -16 down in the atom
    // set. Type -16 uses both and goes through both checks.
    if (type >= -16) {
        for (int i = 0; i < NumAtomsDefined(type); ++i)
            if (!IsAtomIndex(mol, m_basis[static_cast<size_t>(i)])) {
                packet.Add(new vrErr("Constraint's %d'th atom number [%d] is non-existent", i + 1,
                                     m_basis[static_cast<size_t>(i)]));
                return false;
            }
    }
    if (type <= -16) {
        for (int m = m_atoms.NextMem(-1); m >= 0; m = m_atoms.NextMem(m))
            if (!IsAtomIndex(mol, m)) {
                packet.Add(new vrErr("Constraint references non-existent atom number %d", m));
                return false;
            }
    }
    // The order must match kNames below, which is indexed by these values.
    enum Kind { kPoint, kLine, kPlane };
    const auto kindOf = [&](int i) {
        const vrAtom* a = mol->GetAtom(m_basis[static_cast<size_t>(i)]);
        // A real atom serves as a point, and so does a geometry that is neither line, plane nor
        // normal, such as a centroid.
        if (!a || !a->IsGeom3D())
            return kPoint;
        switch (static_cast<const vrGeom3d*>(a)->GetGeometryType()) {
        case vrGeom3d::kLineFromPoints:
            return kLine;
        case vrGeom3d::kPlaneFromPoints:
        case vrGeom3d::kPlaneFromPointLine:
            return kPlane;
        case vrGeom3d::kNormalFromPointPlane:
            // The value -1 equals no wanted kind, so a normal is refused in every position. It is
            // not used as an index, because kNames is read with the wanted kind.
            return static_cast<Kind>(-1);  // a normal is none of the three
        default:
            return kPoint;
        }
    };
    // The order counts: a point-plane distance needs the point as first basis atom and the plane
    // as second, and the reverse is refused.
    std::pair<Kind, Kind> need;
    switch (type) {
    case kAnglePlanePlane:
        need = {kPlane, kPlane};
        break;
    case kAngleLineLine:
        need = {kLine, kLine};
        break;
    case kDistancePointPlane:
        need = {kPoint, kPlane};
        break;
    case kDistancePointLine:
        need = {kPoint, kLine};
        break;
    case kDistancePointPoint:
        need = {kPoint, kPoint};
        break;
    // The remaining types make no demand on what their atoms are, only that they exist.
    default:
        return true;
    }
    static const char* const kNames[] = {"point", "line", "plane"};
    for (int i = 0; i < 2; ++i) {
        const Kind wanted = i == 0 ? need.first : need.second;
        if (kindOf(i) != wanted) {
            packet.Add(new vrErr("Expected type %s for constraint's %d'th basis atom, but it is %s", kNames[wanted], i,
                                 vrGeom3d::GeomRefType(mol->GetAtom(m_basis[static_cast<size_t>(i)])).c_str()));
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The molecule's driver

bool vrMolecule::Validate(unsigned flags, vrErr** errors, vrErr** notes, bool* modified)
{
    // A molecule already flagged as validated skips everything below, and the output arguments are
    // left untouched.
    if (GetFlags().IsSet(vrMolFlags::Validated))
        return true;
    if (!vrMoleculeOrReaction::Validate(0, nullptr, kvrErrDiscard))
        return false;

    // Has to be noted before the first GetAdjInfo call, which may build the table. If there was
    // one already, the caller's derived data is left in place at the end.
    const bool tableExisted = m_adj != nullptr;
    bool localModified = false;
    // Callers may pass no flag, but the packet and the decision to keep the table both need one,
    // so a local takes its place.
    bool* changed = modified ? modified : &localModified;
    *changed = false;
    vrValidationPacket packet(flags, this, changed);
    const bool repair = packet.m_repair;
    CtOptions ctOptions = 0;
    if (repair)
        ctOptions |= kCtRepair;
    if (flags & vrValidationPacket::kTolerateUndefined)
        ctOptions |= kCtTolerateUndefined;
    const bool quiet = vrGlob().m_nonInteractive != 0;

    // Drops the derived data that validation built for itself, on every way out; a table
    // that a clean check built is kept (keepTable), since every later caller would build the
    // same one again.
    struct DerivedScope {
        vrMolecule& mol;
        bool keep;
        bool keepTable = false;
        ~DerivedScope()
        {
            if (keep)
                return;
            if (!keepTable)
                mol.m_adj.reset();
            // These three are dropped even when the table is kept.
            mol.m_val.reset();
            mol.m_aromaticity.reset();
            mol.m_percep.reset();
        }
    } scope{*this, tableExisted};

    const auto fail = [&](bool passLimit) {
        vrErr* chain = packet.Release();
        if (!chain)
            chain = new vrErr(2063);
        else {
            // Running out of passes gets severity 2 and stands alone. Any other failure gets
            // severity 3 and is put under the general message 2063, which also serves alone when
            // the packet holds no error.
            chain->SetSeverity(passLimit ? 2 : 3);
            if (!passLimit) {
                chain = chain->Chain(2063);
                chain->SetKeyMessage(false, -1);
            }
        }
        // Notes about patches from earlier passes are pointless once validation has failed, so
        // they are deleted before the error is handed over.
        if (FREisPointer(notes) && *notes) {
            delete *notes;
            *notes = nullptr;
        }
        SetFRE(errors, chain);
        return false;
    };

    // A pass ends at its first error; once that is repaired every check runs again from the
    // start: a repair may compress the molecule, so the indices the rest of the pass would read
    // are no longer its own.
    for (int pass = 0;; ++pass) {
        // Tells whether the error that ended the pass was patched. It is read only if the packet
        // holds an error, so values left by clean checks do no harm.
        bool repaired = false;
        // The loop body runs once; it exists so that a break can leave the rest of the pass.
        do {
            // Molecule flags.
            if (GetFlags().GetWord() >= 0x10000u) {
                packet.Add(new vrErr("Structure has unknown flags %ld", static_cast<long>(GetFlags().GetWord())));
                if (repair) {
                    GetFlags().SetWord(GetFlags().GetWord() & 0xFFFFu);
                    packet.MarkModified();
                }
                repaired = repair;
                break;
            }
            // The connection table; a table built here refuses duplicate bonds.
            bool tableChanged = false;
            const vrAdj* adj = GetAdjInfo(&packet.m_errors, notes, ctOptions, &tableChanged);
            if (tableChanged)
                *changed = true;
            // A table that cannot be built ends validation even in repair mode, because the checks
            // below rely on it.
            if (!adj)
                return fail(false);
            if (packet.HasErrors())
                return fail(false);

            // Atoms, then pairs of neighbours that are the same atom (a table that tolerated
            // duplicate bonds).
            bool stop = false;
            for (int i = 0; i < GetNA() && !stop; ++i) {
                vrAtom* atom = GetAtom(i);
                if (!atom)
                    continue;
                // The atom may have replaced or deleted itself during this call, so the pointer
                // must not be used after it.
                repaired = atom->Validate(packet, i);
                if (packet.HasErrors()) {
                    stop = true;
                    break;
                }
                if (i >= adj->GetNumAtoms())
                    continue;
                const vrAdj::Atchs& around = adj->GetAtchs(i);
                // The repair compresses the molecule and drops the table: test stop first.
                for (int j = 0; !stop && j < around.Count(); ++j)
                    for (int k = j + 1; !stop && k < around.Count(); ++k) {
                        if (around.Atom(j) != around.Atom(k))
                            continue;
                        const int bj = around.Bond(j);
                        const int bk = around.Bond(k);
                        packet.Add(new vrErr(2017, bj, bk, i, around.Atom(j)));
                        stop = true;
                        repaired = repair;
                        if (repair) {
                            // The two bonds are merged if their codes add up to 4 at most: codes 1
                            // and 2 leave one bond of code 3. With 2 and 3 the sum is 5, so the
                            // first bond keeps its 2 and the second is just removed.
                            const int sum = GetBond(bj)->GetCode() + GetBond(bk)->GetCode();
                            if (sum <= 4)
                                GetBond(bj)->SetCode(sum);
                            ReplaceBond(bk, nullptr);
                            Compress();
                            packet.MarkModified();
                        }
                    }
            }
            if (stop)
                break;

            for (int j = 0; j < GetNB(); ++j) {
                vrBond* bond = GetBond(j);
                if (!bond)
                    continue;
                // As with atoms, the bond can be gone when this returns.
                repaired = bond->Validate(packet, j);
                if (packet.HasErrors()) {
                    stop = true;
                    break;
                }
            }
            if (stop)
                break;

            for (size_t c = 0; c < m_constraints.size(); ++c) {
                repaired = m_constraints[c].Validate(packet);
                if (!packet.HasErrors())
                    continue;
                // A constraint that could not patch itself is removed, and that counts as the
                // repair. The erase shifts the later ones down, so the loop ends here and the next
                // pass checks them all again.
                if (repair && !repaired) {
                    m_constraints.erase(m_constraints.begin() + static_cast<std::ptrdiff_t>(c));
                    packet.MarkModified();
                    repaired = true;
                }
                stop = true;
                break;
            }
            if (stop)
                break;

            for (size_t p = 0; p < m_properties.size(); ++p) {
                vrMoleculeProperty& property = *m_properties[p];
                // A property that refers to neither atoms nor bonds is deleted whole. Otherwise
                // only empty properties nested in it are looked for, and the repair argument
                // decides whether they may be removed.
                const bool nothing = property.GetAtoms().IsEmpty() && property.GetBonds().IsEmpty();
                if (!nothing && !property.DeleteEmptyNestedProperties(repair))
                    continue;
                packet.Add(new vrErr(2104));
                repaired = repair;
                if (repair) {
                    if (nothing)
                        m_properties.erase(m_properties.begin() + static_cast<std::ptrdiff_t>(p));
                    packet.MarkModified();
                }
                break;
            }
        } while (false);

        if (!packet.HasErrors())
            break;
        if (!repaired)
            return fail(false);
        // Passes count from 0, so errors repaired in passes 0 to 500 are accepted, and one still
        // found in pass 501 is a failure.
        if (pass > kMaxRepairPasses)
            return fail(true);

        Modified();
        // Release also empties the packet. Otherwise the next pass would take the old error for a
        // new one and stop at its first check.
        vrErr* found = packet.Release();
        // Only one note is kept. If three passes each patch something, the caller hears of the
        // first, and a warning stored earlier by the table takes precedence over all of them.
        if ((FREisPointer(notes) && *notes) || quiet) {
            delete found;
        } else {
            vrErr* head = found->Chain("Patched");
            head->SetKeyMessage(false, -1);
            SetFRE(notes, head);
        }
    }

    // Fragment stoichiometry and query features. Without a multiple group every fragment
    // counts once, so the fragments are not made for the check.
    const vrAdj* adj = GetAdjInfo(kvrErrThrow, kvrErrDiscard);
    if (HasStoichiometry())
        for (int f = 0; f < adj->GetFragInfo()->GetNumFrags(); ++f) {
            const double s = adj->GetStoichiometryOfFrag(f);
            // Written as a negated range so that a NaN, which fails every comparison, is refused
            // too. Exactly 2^24 is still allowed.
            if (!(s > 0.0 && s <= kMaxStoichiometry)) {
                packet.Add(new vrErr(2105));
                return fail(false);
            }
        }
    // Query features are legal in themselves and count as an error only for callers that ask for
    // it, and then without a repair.
    if ((flags & vrValidationPacket::kQueryIsError) && ContainsQueryAtomsOrBonds()) {
        packet.Add(new vrErr(2064));
        return fail(false);
    }
    // Only a run without special flags earns the mark. One that repaired or tolerated something
    // does not vouch for the strict check.
    if (flags == 0)
        FlagValidated(true);
    // The table is the one a plain request would build: nothing was repaired, no empty slot
    // was skipped, and no warning was given that a later request should see again.
    scope.keepTable = !*changed && !adj->SawUndefined() && !adj->HasWarnings();
    return true;
}
