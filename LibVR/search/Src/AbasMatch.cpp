// The pairwise tests of the atom-by-atom search: may this query atom stand for that target atom,
// this query bond for that target bond; and the stereo checkpoints run along the path.

#include "AbasQuery.h"

#include "qkPeriodicTable.h"
#include "vrAtom.h"
#include "vrGlobals.h"
#include "vrMolecule.h"
#include "vrPeriodicTable.h"
#include "vrQueryAtom.h"
#include "vrStereoModel.h"
#include "vrTautomerAnalysis.h"
#include "vrVal.h"

#include <algorithm>
#include <array>

namespace {

// Charges share one integer field with two query codes: 4095 accepts whatever charge the target
// has, 4094 refers to a list of charges kept on the query atom. Values up to 4093 are real
// charges, negative ones included, so arithmetic on a charge must first pass IsRealCharge or go
// through ChargeOrZero.
constexpr int kChargeAny = 4095;
constexpr int kChargeList = 4094;
bool IsRealCharge(int charge) { return charge <= 4093; }
int ChargeOrZero(int charge) { return IsRealCharge(charge) ? charge : 0; }
// Number of valences a radical code counts for: codes 2 and 3 give 2, code 1 gives 1, everything
// else 0. The callers add this to a target's valence or hydrogen count, as if the open valences
// were filled.
int RadicalValences(int radical) { return radical == 2 || radical == 3 ? 2 : (radical == 1 ? 1 : 0); }

// A double-bond model the search fills itself: two substituents of each end.
class AbasTargetDbModel : public vrStereoModel_Dbd {
public:
    // Atoms 0 and 1 belong to end 0, atoms 2 and 3 to end 1. sp2_matches fills the model with
    // query atom numbers although the stereo code comes from the target; that shared numbering is
    // what lets it be compared with the query's own model.
    AbasTargetDbModel(int bond, const std::array<int, 4>& substituents, int end1, int end2, vrStereoCode code)
        : vrStereoModel_Dbd(vrStereoTypes::Sp2, bond, code)
    {
        for (int k = 0; k < 4; ++k)
            m_atoms[k] = substituents[static_cast<size_t>(k)];
        m_ends[0] = end1;
        m_ends[1] = end2;
    }
};

}  // namespace

// Converts the valence of a charged atom into the valence the neutral element would show, by
// exchanging the table's term for the charge against its term for charge 0. If the neutral term
// comes to 3 and the charged term to 4, a valence of 4 becomes 3. AtomMatch uses it to compare
// atoms whose charges differ.
int FindNeutralValence(int element, int valence, int charge)
{
    // The charge codes 4094 and 4095 are not numbers the table could look up, so they leave the
    // valence as it is, just like charge 0.
    if (charge == 0 || charge > 4093 || element <= 0)
        return valence;
    const qk::qkPeriodicTable* table = qk::qkPeriodicTable::m_pActiveTable;
    // Generic query types reach this point as element numbers too; whatever the active table does
    // not know keeps its valence.
    if (!table || !table->IsValid(element))
        return valence;
    const qk::qkElement& record = table->GetElements()[static_cast<size_t>(element)];
    const qk::qkValenceList& charged = record.GetValences(charge);
    const qk::qkValenceList& neutral = record.GetValences(0);
    return valence + std::max(neutral.FindSmallest(valence), neutral.GetPreferred()) -
        std::max(charged.FindSmallest(valence), charged.GetPreferred());
}

// ---- Atoms ----

bool AbasQuery::AtomMatch_Type(int queryAtom, int queryType, int targetAtom, int targetType) const
{
    // Tests types alone, without charge, hydrogens or bonds. A queryAtom of -1 means the type
    // comes from a member of an atom list, so cases that need data of a real query atom must
    // refuse it.
    const vrMolOrMstSource& t = T();
    if (queryType == targetType) {
        // Two lists are the same feature when their member sets are equal; the equal type code
        // alone says nothing about the members.
        if (m_exactFeatures && queryType == vrGenericTypes::List && queryAtom >= 0)
            return GetAtomsFlexTypes(queryAtom) == t.GetAtomsFlexTypes(targetAtom);
        return true;
    }
    // Types below 220 match by equality alone, which has already failed here. With exact features
    // the generic types are not expanded either: each one finds just its own kind.
    if (queryType < 220 || m_exactFeatures)
        return false;
    switch (queryType) {
    case vrGenericTypes::AnyNonH:
        return targetType != 1;
    case vrGenericTypes::List:
        // A member of type L would name no atom of its own: only a real query atom has a list.
        return queryAtom >= 0 && FlexMatch_AtomList(GetAtomsFlexTypes(queryAtom), targetAtom, targetType);
    case vrGenericTypes::Halogen:
        return targetType == vrGenericTypes::Halogen || vrGlob().m_halogens.IsMem(targetType);
    case vrGenericTypes::Heteroatom:
        return targetType != 1 && targetType != 6 && targetType != vrGenericTypes::Alkyl &&
            targetType != vrGenericTypes::Aliphatic;
    case vrGenericTypes::Metal:
        return targetType == vrGenericTypes::Metal || vrGlob().m_metals.IsMem(targetType);
    case vrGenericTypes::AnyAtomOrH:
        return true;
    // Walks outward from the target atom in waves and requires each atom reached to be an acyclic
    // carbon or hydrogen; Alkyl also requires single bonds throughout. The walk does not enter
    // target atoms already used by the hit, so it judges the branch hanging off the mapped part,
    // not the whole molecule.
    case vrGenericTypes::Alkyl:
    case vrGenericTypes::Aliphatic: {
        const bool alkyl = queryType == vrGenericTypes::Alkyl;
        vrSet visited(t.m_numAtoms);
        vrSet wave(t.m_numAtoms);
        wave.SetMem(targetAtom);
        const vrSet ringAtoms = [&] {
            vrSet r(t.m_numAtoms);
            for (int a = 0; a < t.m_numAtoms; ++a)
                if (t.AIsInRing(a))
                    r.SetMem(a);
            return r;
        }();
        while (!wave.IsEmpty()) {
            for (int a = wave.NextMem(-1); a >= 0; a = wave.NextMem(a)) {
                const int type = t.AType(a);
                if ((type != 1 && type != 6) || ringAtoms.IsMem(a))
                    return false;
                if (alkyl) {
                    // Checks every bond of the atom, including those leading back to mapped atoms.
                    // A double bond joining the branch to the rest of the hit therefore rules out
                    // Alkyl as well.
                    const vrSet& bonds = t.Alpha_AB(a);
                    for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b))
                        if (t.BType(b) != vrBondCodes::Single)
                            return false;
                }
            }
            visited += wave;
            // Removing the visited atoms is what ends the loop; otherwise two neighbours would
            // keep putting each other into the next wave.
            vrSet next = t.Alpha_AA(wave) - visited - m_asUsedT;
            wave = next;
        }
        return true;
    }
    case vrGenericTypes::Aryl:
        return t.IsAromatic(targetAtom);
    case vrGenericTypes::EWG:
        return t.IsEWG(targetAtom);
    case vrGenericTypes::EDG:
        return t.IsEDG(targetAtom);
    case vrGenericTypes::Text:
    case vrGenericTypes::Cutoff:
    case vrGenericTypes::ConnectionPoint:
        // Both atoms must be polymer beads or neither may be.
        return queryAtom >= 0 && IsPolymerBead(queryAtom) == t.IsPolymerBead(targetAtom);
    case vrGenericTypes::StaticBlob: {
        if (queryAtom < 0)
            return false;
        const std::string* ql = GetLabel(queryAtom);
        const std::string* tl = t.GetLabel(targetAtom);
        // A null label compares like a blank one, so two atoms without labels agree.
        if ((ql ? *ql : std::string()) != (tl ? *tl : std::string()))
            return false;
        return IsPolymerBead(queryAtom) == t.IsPolymerBead(targetAtom);
    }
    case vrGenericTypes::Custom:
        return targetType >= 128 && targetType <= 218;
    default:
        return false;
    }
}

// Tries plain membership first, then the generic members that stand for a class of elements. A
// list inside the list is skipped, so the call back into AtomMatch_Type cannot return here and
// recurse without end.
bool AbasQuery::FlexMatch_AtomList(const vrSet& list, int targetAtom, int targetType) const
{
    if (list.IsMem(targetType))
        return true;
    // Starting after 219 skips the ordinary elements, which the membership test has already
    // settled.
    for (int m = list.NextMem(219); m >= 0; m = list.NextMem(m)) {
        if ((m >= 220 && m <= 224 && m != vrGenericTypes::List) || m == vrGenericTypes::AnyAtomOrH)
            if (AtomMatch_Type(-1, m, targetAtom, targetType))
                return true;
    }
    return false;
}

// Runs the tests one after another and leaves at the first that fails. The early ones are plain
// lookups that discard most candidates cheaply, and two featureless atoms are accepted before the
// costlier comparisons start. Although const, the method fills the per-target cache of featureless
// atoms as it goes.
bool AbasQuery::AtomMatch(int q, int a) const
{
    const vrMolOrMstSource& t = T();
    const Target_Common& holder = TargetHolder();
    const size_t qs = static_cast<size_t>(q);
    const int queryType = AType(q);
    const int targetType = t.AType(a);
    if (!AtomMatch_Type(q, queryType, a, targetType))
        return false;

    // The reaction-centre test works in one direction: a query atom in the centre needs a target
    // atom in the centre, while a query atom outside it puts no condition on the target.
    if ((m_isReactant || m_isProduct) && holder.m_reactantsAndProductsApart &&
        !(m_version <= 75 && t.IsIntermediateAtom(a)) && RxnCtrAtomsOverall().IsMem(q) &&
        !t.RxnCtrAtomsOverall().IsMem(a))
        return false;

    if (t.Natch(a) < m_minDegree[qs])
        return false;
    // Only ring membership is derived from the range here: a lower bound of 1 or more demands a
    // ring atom, an upper bound of 0 forbids one.
    const auto& ringRange = m_ringBondRanges[qs];
    if (ringRange.first >= 1 && !t.AIsInRing(a))
        return false;
    if (ringRange.second == 0 && t.AIsInRing(a))
        return false;

    const bool simple = !m_simpleAtoms.empty() && m_simpleAtoms[qs] != 0;
    // Each cache entry has three states: negative means not yet determined, 0 has features, 1
    // featureless. An atom beyond the end of the cache gets no entry and goes through the full
    // tests.
    int* const known =
        static_cast<size_t>(a) < m_targetFeatureless.size() ? &m_targetFeatureless[static_cast<size_t>(a)] : nullptr;
    if (known && *known < 0)
        *known = t.IsAtomFeatureless(a) ? 1 : 0;
    const bool featureless = known && *known != 0;
    // With nothing special on either atom, the tests for charge, radical, isotope and the rest
    // have nothing to compare and are skipped. In a tautomeric search the hydrogens still have to
    // be looked at.
    if (simple && featureless) {
        if (!m_tautomeric)
            return true;
        bool inRegions = false;
        for (const vrTautomericRegion& r : t.GetTautomericRegions())
            inRegions = inRegions || r.m_asFocalH.IsMem(a);
        for (const vrTautomericRegion& r : GetTautomericRegions())
            inRegions = inRegions || r.m_asFocalH.IsMem(q);
        // Fewer hydrogens in the target are a reason to refuse only if nothing can explain them:
        // the same number of neighbours, no any or list bond at the query atom, and neither atom
        // in a region's m_asFocalH. A query atom with 3 hydrogens and one neighbour thus refuses a
        // target atom with 2 hydrogens and one neighbour.
        const bool fails = t.TotalNumHydrogens(a) < TotalNumHydrogens(q) && t.Natch(a) == Natch(q) &&
            !Alpha_AB(q).Intersects(m_bsAnyOrList) && !inRegions;
        return !fails;
    }

    const bool exact = m_options.Has(vrSearchOptions::m_fExact);
    const int qc = ACharge(q);
    const int tc = t.ACharge(a);
    // Equal charges need no further check. Different ones pass for one of four reasons, tried in
    // order: the query takes any charge, an uncharged query may hit charged atoms, the target atom
    // is tautomeric, or the target's charge is on the query's list.
    if (qc != tc) {
        bool pass = false;
        // With exact features the two charge codes are features themselves and match nothing but
        // the same code.
        if (m_exactFeatures && (!IsRealCharge(qc) || !IsRealCharge(tc)))
            return false;
        if (qc == kChargeAny) {
            pass = true;
        } else if (qc == 0 &&
                   (queryType == vrGenericTypes::AnyAtomOrH ||
                    (!exact && targetType != 6 && m_options.Has(vrSearchOptions::m_fChargedHeteroatomsHit)) ||
                    (!exact && targetType == 6 && m_options.Has(vrSearchOptions::m_fChargedCarbonsHit)))) {
            pass = true;
        } else if (m_tautomeric && t.m_asTautomeric.IsMem(a)) {
            pass = true;
        } else if (qc == kChargeList) {
            const auto* qa = dynamic_cast<const vrQueryAtom*>(m_molecule->GetAtom(q));
            // The set stores charges shifted by an offset, so the target's charge must be shifted
            // the same way before the lookup. A charge code in the target cannot be looked up and
            // is refused first.
            pass = qa && IsRealCharge(tc) && qa->GetFlexCharge().IsMem(tc + vrQueryAtom::kFlexChargeOffset);
        }
        if (!pass)
            return false;
    }

    const int qr = GetRadical(q);
    const int tr = t.GetRadical(a);
    // A query atom without a radical may hit a radical if the option allows it and the search is
    // not exact. A radical in the query always asks for the same code.
    if (qr != tr && !(qr == 0 && !exact && m_options.Has(vrSearchOptions::m_fRadicalsHit)))
        return false;

    // The valence matters only where the query atom has implicit hydrogens, since those are what
    // the target must be able to supply.
    if (NumImplicitHydrogens(q) > 0) {
        int qv = GetValence(q);
        int tv = t.GetValence(a);
        if (!exact) {
            // Both sides are brought to their neutral equivalents, so that a charged target can be
            // measured against an uncharged query. The target's open valences count as well: an
            // uncharged atom of valence 3 with radical code 1 is compared as 4.
            qv = FindNeutralValence(queryType, qv, qc);
            tv = FindNeutralValence(targetType, tv + RadicalValences(tr), tc);
        }
        if (m_tautomeric && exact && qv != tv) {
            // Charges that move inside a tautomeric region do not count against the valence
            // (without exactness both values are neutral equivalents already).
            if (tc != 0 && IsRealCharge(tc)) {
                for (const vrTautomericRegion& r : t.GetTautomericRegions())
                    if (r.m_asFocal.IsMem(a)) {
                        tv = FindNeutralValence(targetType, tv, tc);
                        break;
                    }
            }
            if (qv != tv && qc != 0 && IsRealCharge(qc)) {
                for (const vrTautomericRegion& r : GetTautomericRegions())
                    if (r.m_asFocalCharge.IsMem(q)) {
                        qv = FindNeutralValence(queryType, qv, qc);
                        break;
                    }
            }
        }
        // An exact search wants equal valences; otherwise the target may have more than the query,
        // but not less.
        if (exact ? qv != tv : tv < qv)
            return false;
    }

    if (m_needUnsaturation) {
        // Codes 1 and 2 exclude an unsaturated and an aromatic target atom respectively, code 3
        // wants one of the two properties, and code 4 wants aromaticity.
        const int u = GetUnsaturation(q);
        const bool unsaturated = holder.m_asUnsaturated.IsMem(a);
        const bool aromatic = t.IsAromatic(a);
        if ((u == 1 && unsaturated) || (u == 2 && aromatic) || (u == 3 && !unsaturated && !aromatic) ||
            (u == 4 && !aromatic))
            return false;
    }

    // The two widest generic types skip the isotope test unless they carry an isotope themselves
    // or exact features are asked for.
    if (m_isotopeTests &&
        ((queryType != vrGenericTypes::AnyNonH && queryType != vrGenericTypes::AnyAtomOrH) || m_exactFeatures ||
         Isotope(q) != 0)) {
        const int qm = Isotope(q);
        const int tm = t.Isotope(a);
        int ta = t.GetIsotopicAbundance(a);
        const int qab = GetIsotopicAbundance(q);
        // A target without an abundance value gets one derived from its label, 5 with an isotope
        // and 2 without, so that the comparisons below have something to work on.
        if (ta == 0 && !m_exactFeatures)
            ta = tm != 0 ? 5 : 2;
        // A query isotope demands the same isotope, and the same abundance if the query names one.
        // Without a query isotope, a labelled target needs the option that lets isotopes be hit.
        if (qm != 0) {
            if (qm != tm || (qab != 0 && qab != ta))
                return false;
        } else {
            if (tm != 0 && !(m_options.Has(vrSearchOptions::m_fIsotopesHit) && !exact))
                return false;
            if (qab != ta) {
                // For a query without an isotope, no abundance accepts every target value, and 5
                // accepts everything but 2. An unlabelled target with no value of its own counts
                // as 2 and therefore fails a query of 5.
                if (m_exactFeatures || !(qab == 0 || (qab == 5 && ta != 2)))
                    return false;
            }
        }
    }

    const auto& hRange = m_hCountRanges[qs];
    const int th = t.TotalNumHydrogens(a);
    // A hydrogen count outside the range is not final: a different charge or radical changes how
    // many hydrogens an atom carries, so the count is corrected for that and tried again.
    if (th < hRange.first || th > hRange.second) {
        // Hydrogens drawn explicitly in the query must really be present; no correction for charge
        // can replace them.
        if (th < TotalNumHydrogens(q) - NumImplicitHydrogens(q))
            return false;
        if (queryType < 1 || queryType > 112)
            return false;
        // With equal charge and radical there is nothing to correct, so the first verdict stands.
        if (ChargeOrZero(qc) == ChargeOrZero(tc) && qr == tr)
            return false;
        const int used = GetValence(q);
        // An element number less the charge gives the element with the same number of electrons,
        // whose intended valence is used. For a neutral nitrogen query and a nitrogen target of
        // charge +1 with 4 hydrogens, the lookups are for 7 - 1 = 6 and 7 - 0 = 7. If these yield
        // 4 and 3, the corrected count is 4 - 4 + 3 = 3, and that is held against the range.
        const int count = th - kvrPTable.GetIntendedValence(queryType - ChargeOrZero(tc), used) +
            kvrPTable.GetIntendedValence(queryType - ChargeOrZero(qc), used) + RadicalValences(tr);
        if (count < hRange.first || count > hRange.second)
            return false;
    }

    // For target atoms whose stereo is of interest, a query atom left unspecified is refused. An
    // exact search also refuses a query atom that cannot be a stereocentre when the target has a
    // stereo code, unless the target's enhanced stereo type is 4.
    if (holder.m_asStereoOfInterest.IsMem(a)) {
        const vrStereoCode code = GetAtomsStereo_ST(q);
        if (code == vrStereoCodes::Unspecified)
            return false;
        if (exact && code == vrStereoCodes::Incapable && t.GetAtomsStereo_ST(a) != 0 && t.GetEnhancedStereoType(a) != 4)
            return false;
    }

    // With exact features the query features are compared with each other instead of being applied
    // to the target, so this branch returns before the substituent count below.
    if (m_exactFeatures) {
        if (!IsVariableAtom(q) && !t.IsVariableAtom(a))
            return true;
        if (GetAtomsObjectType(q) != t.GetAtomsObjectType(a))
            return false;
        if (!m_molecule->GetAtom(q)->IsQuery())
            return true;
        if (LinkNodeRepeatCount(q) != t.LinkNodeRepeatCount(a) || GetRingBondCount(q) != t.GetRingBondCount(a) ||
            GetUnsaturation(q) != t.GetUnsaturation(a))
            return false;
        const auto own = GetSubCountRange(q);
        const auto other = t.GetSubCountRange(a);
        return (own.first == kvrUnsetRange && other.first == kvrUnsetRange) || other == m_subCountRanges[qs];
    }
    // The substituent range counts neighbours other than hydrogen, so explicit hydrogens in the
    // target do not use it up.
    int heavy = 0;
    for (int k = 0; k < t.Natch(a); ++k)
        heavy += t.AType(t.Aatch(a, k)) != 1;
    const auto& subRange = m_subCountRanges[qs];
    return heavy >= subRange.first && heavy <= subRange.second;
}

// Searches for a pairing by backtracking: a matching pair is taken out of copies of both sets and
// the rest is solved recursively. If the rest cannot be paired, the next target atom is tried, so
// an unlucky first choice does not decide the result. Success is reported when the query set has
// run empty.
bool AbasQuery::AtomsMatch(vrSet queryAtoms, vrSet targetAtoms) const
{
    if (queryAtoms.Count() < targetAtoms.Count())
        return false;
    if (queryAtoms.IsEmpty())
        return true;
    for (int p = queryAtoms.NextMem(-1); p >= 0; p = queryAtoms.NextMem(p)) {
        for (int t = targetAtoms.NextMem(-1); t >= 0; t = targetAtoms.NextMem(t)) {
            if (!AtomMatch(p, t))
                continue;
            vrSet restQ = queryAtoms, restT = targetAtoms;
            restQ.SetMem(p, false);
            restT.SetMem(t, false);
            if (AtomsMatch(restQ, restT))
                return true;
        }
    }
    return false;
}

// Decides whether an explicit hydrogen of the target can serve as one the query merely implies.
// Normally it must be unlabelled with an abundance from 0 to 2;
// CheckIgnoredHydrogensAreNonIsotopic counts hydrogens by this rule.
bool AbasQuery::DoesTargetAtomMatchQueryImplicitHydrogen(int targetAtom) const
{
    const vrMolOrMstSource& t = T();
    if (t.AType(targetAtom) != 1)
        return false;
    const int abundance = t.GetIsotopicAbundance(targetAtom);
    if (m_exactFeatures && abundance != 0)
        return false;
    const bool exact = m_options.Has(vrSearchOptions::m_fExact);
    // Labelled hydrogens pass too when isotopes may be hit, unless the search is exact or the
    // strict option for isotopic hydrogens is set.
    if (m_options.Has(vrSearchOptions::m_fIsotopesHit) && !exact &&
        !(m_options.Has(vrSearchOptions::m_fStrictIsotopicHydrogens) && !exact))
        return true;
    return t.Isotope(targetAtom) == 0 && abundance >= 0 && abundance <= 2;
}

// The reverse question: can this query atom be satisfied by a hydrogen the target merely implies?
// Such a hydrogen has no real charge, radical or isotope, so the query atom must not ask for one.
// The any and list charge codes do not disqualify it, and the atom's type is not examined here.
bool AbasQuery::DoesQueryAtomMatchImplicitHydrogen(int queryAtom, bool isotopeTests, bool strictAbundance) const
{
    if (!m_simpleAtoms.empty() && m_simpleAtoms[static_cast<size_t>(queryAtom)])
        return true;
    const int charge = ACharge(queryAtom);
    if ((charge != 0 && IsRealCharge(charge)) || GetRadical(queryAtom) != 0)
        return false;
    if (!isotopeTests)
        return true;
    if (Isotope(queryAtom) != 0)
        return false;
    const int abundance = GetIsotopicAbundance(queryAtom);
    return abundance == 0 || ((abundance == 1 || abundance == 2) && !strictAbundance);
}

// ---- Bonds ----

bool AbasQuery::BondMatch(int qb, int tb) const
{
    // Both bonds are expressed as bit masks with one bit per bond code, so that single types,
    // lists and any bonds go through the same subset test.
    const vrMolOrMstSource& t = T();
    const Target_Common& holder = TargetHolder();
    const int targetCode = t.BType(tb);
    const bool targetAromatic = m_version < 48 ? t.BIsAromatic(tb) : m_targetAlternating.IsMem(tb);
    unsigned targetMask;
    if (targetAromatic) {
        // An aromatic target bond is represented by bit 6 alone, whatever type it is drawn with. A
        // query drawn with single and double bonds therefore needs the tolerance further down to
        // find it.
        targetMask = 0x40;
    } else if (targetCode == vrBondCodes::List) {
        targetMask = 0;
        const vrSet& list = t.GetBondsFlexTypes(tb);
        for (int m = list.NextMem(-1); m >= 0 && m < 16; m = list.NextMem(m))
            targetMask |= 1u << m;
    } else if (targetCode == vrBondCodes::Any) {
        targetMask = 0xFFFF;
    } else {
        targetMask = targetCode >= 0 && targetCode < 16 ? 1u << targetCode : 0u;
    }
    // The query must allow every type the target bond may have. A target list of codes 1 and 2 has
    // mask 0x6; a query mask of 0x2 leaves 0x4 over and fails, while 0x6 covers it.
    const unsigned queryMask = m_bondTypeMasks[static_cast<size_t>(qb)];
    const int queryCode = BType(qb);
    const bool exact = m_options.Has(vrSearchOptions::m_fExact);
    const bool fullOrExact = exact || m_options.Has(vrSearchOptions::m_fFullStructure);

    if (m_exactFeatures && m_bsAnyOrList.IsMem(qb)) {
        if (queryMask != targetMask)
            return false;
    } else if (m_tautomeric && (t.m_bsTautomeric.IsMem(tb) || m_targetAlternating.IsMem(tb))) {
        // Bond orders can move here, so the drawn type is not compared. Exact and full-structure
        // searches still ask that the query bond can move too, or is an any or list bond.
        if (fullOrExact &&
            !(m_bsTautomeric.IsMem(qb) || m_queryAlternating.IsMem(qb) || queryCode == vrBondCodes::Any ||
              queryCode == vrBondCodes::List))
            return false;
    } else if ((targetMask & ~queryMask) != 0) {
        // A query ring drawn in Kekule form still finds the aromatic ring of the target.
        const bool queryKekuleAromatic = m_queryAlternating.IsMem(qb) && queryCode != vrBondCodes::Deloc &&
            queryCode != vrBondCodes::Any && queryCode != vrBondCodes::List;
        if (!(m_aromaticTolerance && targetMask == 0x40 && queryKekuleAromatic))
            return false;
        // A double bond in the query ring is accepted at once, as is a target bond with nitrogen
        // at one end. Any other type must have a non-single bond at both of its query ends, as a
        // single bond between two double bonds of a Kekule ring does.
        bool pass = (1u << vrBondCodes::Double) & (1u << queryCode);
        pass = pass || t.AType(t.GetAtm1(tb)) == 7 || t.AType(t.GetAtm2(tb)) == 7;
        if (!pass) {
            auto hasNonSingle = [&](int atom) {
                const vrSet& bonds = Alpha_AB(atom);
                for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b))
                    if (BType(b) != vrBondCodes::Single)
                        return true;
                return false;
            };
            pass = hasNonSingle(GetAtm1(qb)) && hasNonSingle(GetAtm2(qb));
        }
        if (!pass)
            return false;
    }

    // Topology 1 asks for a ring bond and 2 for a chain bond. With exact features the codes
    // themselves must be equal.
    const int topology = GetBondTopology(qb);
    if (m_exactFeatures) {
        if (topology != t.GetBondTopology(tb))
            return false;
    } else if ((topology == 2 && t.BIsInRing(tb)) || (topology == 1 && !t.BIsInRing(tb))) {
        return false;
    }

    if (holder.m_bsStereoOfInterest.IsMem(tb) && GetBondsStereo_ST(qb) == vrStereoCodes::Unspecified)
        return false;

    if ((m_isReactant || m_isProduct) && holder.m_reactantsAndProductsApart &&
        !(m_version <= 75 && t.IsIntermediateAtom(t.GetAtm1(tb)))) {
        const bool queryCentre = RxnCtrBondsOverall().IsMem(qb);
        const bool targetCentre = t.RxnCtrBondsOverall().IsMem(tb);
        // An exact search wants both bonds in the reaction centre or both outside; otherwise only
        // a centre bond in the query makes a demand. A nonzero stoichiometry on the first atom of
        // either bond excuses a disagreement.
        const bool disagree = exact ? queryCentre != targetCentre : (queryCentre && !targetCentre);
        if (disagree) {
            const bool excused = (HasStoichiometry() && GetStoichiometryOfAtom(GetAtm1(qb)) != 0) ||
                (t.HasStoichiometry() && t.GetStoichiometryOfAtom(t.GetAtm1(tb)) != 0);
            if (!excused)
                return false;
        }
    }
    return true;
}

// ---- Stereo checkpoints ----

bool AbasQuery::tet_matches(int q)
{
    // Runs once q is mapped, because the target's neighbours have to be expressed in query atom
    // numbers before the two arrangements can be compared. Without a stored model or a mapped
    // target atom it fails.
    const vrMolOrMstSource& t = T();
    const int ta = TargetOfQueryAtomInFragment(q);
    const auto found = m_tetModels.find(q);
    if (found == m_tetModels.end() || ta < 0)
        return false;
    vrStereoModel_Tet& queryModel = *found->second;
    const vrStereoCode c = t.GetAtomsStereo_ST(ta);
    if (m_version <= 34 && (c == vrStereoCodes::Unspecified || c <= 0))
        return false;
    const vrTetDbLogic& logic = m_options.m_tetLogic;
    // Asks the logic about both possible senses first. If both would match, the geometry does not
    // matter; if neither would, the centre fails; only when exactly one matches must the
    // neighbours be compared.
    const bool a1 = logic.QueryMatchesTarget(vrStereoCodes::P1, c);
    const bool a2 = logic.QueryMatchesTarget(vrStereoCodes::P2, c);
    bool plain;
    if (a1 && a2) {
        plain = true;
    } else if (!a1 && !a2) {
        return false;
    } else {
        int axis = -1;
        if (queryModel.GetType() == vrStereoTypes::HinderedBiaryl) {
            const auto* biaryl = dynamic_cast<const vrStereo_Tet_HinderedBiaryl*>(&queryModel);
            if (biaryl)
                axis = TargetBondOfQueryBondInFragment(biaryl->GetAxisBond());
        }
        std::unique_ptr<vrStereoModel_Tet> targetModel = t.GetTetModelForAtom(ta, axis);
        if (!targetModel || targetModel->GetType() != queryModel.GetType())
            return false;
        // Collects the target's neighbours under their query numbers, slot by slot. A neighbour
        // counts only if its bond is part of the hit as well; a mapped atom reached by an unused
        // bond stays open.
        std::array<int, 4> slots{-1, -1, -1, -1};
        int translated = 0;
        for (int k = 0; k < 4; ++k) {
            const int bond = targetModel->GetBond(k);
            const int atom = targetModel->GetAtom(k);
            if (bond >= 0 && m_bsUsedT.IsMem(bond) && atom >= 0 && m_targetToQuery[static_cast<size_t>(atom)] >= 0) {
                slots[static_cast<size_t>(k)] = m_targetToQuery[static_cast<size_t>(atom)];
                ++translated;
            }
        }
        // The sum of the query's four atoms identifies a single unknown one by subtraction. With
        // atoms 2, 5, 7 and 9 the sum is 23; if 2, 5 and 9 are known, 23 - 16 leaves 7.
        const int querySum =
            queryModel.GetAtom(0) + queryModel.GetAtom(1) + queryModel.GetAtom(2) + queryModel.GetAtom(3);
        if (queryModel.GetType() == vrStereoTypes::HinderedBiaryl) {
            // In a hindered biaryl, slots 0 and 1 form one pair and 2 and 3 the other, so each
            // pair is completed from its own sum. A neighbour must not move to the other pair.
            for (int pair = 0; pair < 2; ++pair) {
                int& x = slots[static_cast<size_t>(2 * pair)];
                int& y = slots[static_cast<size_t>(2 * pair + 1)];
                const int pairSum = queryModel.GetAtom(2 * pair) + queryModel.GetAtom(2 * pair + 1);
                if (x >= 0 && y < 0)
                    y = pairSum - x;
                else if (y >= 0 && x < 0)
                    x = pairSum - y;
            }
        } else if (translated <= 2) {
            // With two or more slots open, subtraction cannot tell the neighbours apart. One open
            // slot is therefore filled with an unmapped query neighbour first, and the last one
            // then follows from the sum.
            vrSet mapped(m_numAtoms);
            for (int p = m_fragStartPos; p < m_depth; ++p)
                if (m_pathTargetAtoms[static_cast<size_t>(p)] >= 0)
                    mapped.SetMem(m_pathQueryAtoms[static_cast<size_t>(p)]);
            vrSet queryLeft = Alpha_AA(q) - mapped;
            // Ignorable hydrogens give way to other unmapped neighbours, but a sole remaining
            // neighbour is kept even if it is one.
            if (queryLeft.Count() > 1)
                queryLeft -= m_asIgnorableH;
            std::vector<int> targetLeft;
            for (int k = 0; k < 4; ++k) {
                const int atom = targetModel->GetAtom(k);
                if (atom >= 0 && slots[static_cast<size_t>(k)] < 0 && !m_asUsedT.IsMem(atom))
                    targetLeft.push_back(k);
            }
            const int firstQuery = queryLeft.NextMem(-1);
            if (targetLeft.size() > 1 && firstQuery >= 0) {
                // If several target neighbours are open, hydrogen is paired with hydrogen and
                // other atoms with other atoms. If none of the right kind remains, the slot is
                // left open.
                const bool wantH = AType(firstQuery) == 1;
                std::vector<int> kept;
                for (int k : targetLeft)
                    if ((t.AType(targetModel->GetAtom(k)) == 1) == wantH)
                        kept.push_back(k);
                targetLeft = kept;
            }
            if (firstQuery >= 0 && !targetLeft.empty()) {
                slots[static_cast<size_t>(targetLeft.front())] = firstQuery;
                ++translated;
            }
            int missing = -1, known = 0;
            for (int k = 0; k < 4; ++k) {
                // An open slot that has a target atom takes precedence; a slot without one is
                // chosen only if no such slot exists.
                if (slots[static_cast<size_t>(k)] < 0 && targetModel->GetAtom(k) >= 0 && missing < 0)
                    missing = k;
                else if (slots[static_cast<size_t>(k)] >= 0)
                    known += slots[static_cast<size_t>(k)];
            }
            if (missing < 0) {
                for (int k = 0; k < 4; ++k)
                    if (slots[static_cast<size_t>(k)] < 0 && missing < 0)
                        missing = k;
            }
            int emptyCount = 0;
            for (int k = 0; k < 4; ++k)
                emptyCount += slots[static_cast<size_t>(k)] < 0;
            // With two or more slots still open the difference would be the sum of several atoms
            // and not an atom number, so nothing is filled in.
            if (missing >= 0 && emptyCount == 1)
                slots[static_cast<size_t>(missing)] = querySum - known;
        }
        // Once the target model holds query atom numbers, comparing it with the query model shows
        // whether the query asks for the target's sense or for the opposite one.
        for (int k = 0; k < 4; ++k)
            targetModel->SetAtom(k, slots[static_cast<size_t>(k)]);
        const bool same = *found->second == *targetModel;
        const vrStereoCode asked = same ? c : (c == vrStereoCodes::P1 ? vrStereoCodes::P2 : vrStereoCodes::P1);
        plain = logic.QueryMatchesTarget(asked, c);
    }
    return EnhancedStereoVerdict(q, ta, plain);
}

// Turns the verdict for one centre into a verdict for its stereo group. The centres of a relative
// group may all be inverted together, so the first centre of a group pair fixes the sense and
// later ones must follow it. That sense is kept in shared data between calls, which makes the
// answer depend on the centres tested before.
bool AbasQuery::EnhancedStereoVerdict(int q, int ta, bool plain)
{
    const vrMolOrMstSource& t = T();
    // m_asRelStereo takes precedence: an atom in both sets is treated as belonging to that one
    // alone. Centres in neither set on both sides keep the plain verdict.
    const bool qF4 = m_asRelStereo.IsMem(q);
    const bool qF3 = !qF4 && m_asBondRelStereo.IsMem(q);
    const bool tF4 = t.m_asRelStereo.IsMem(ta);
    const bool tF3 = !tF4 && t.m_asBondRelStereo.IsMem(ta);
    if (!qF4 && !qF3 && !tF4 && !tF3)
        return plain;
    const vrTetDbLogic& logic = m_options.m_tetLogic;
    if (logic.IsLiteral() && (qF4 != tF4 || qF3 != tF3))
        return false;
    const int qGroup = GetEnhancedStereoGroupNum(q);
    const int tGroup = t.GetEnhancedStereoGroupNum(ta);
    m_sharedEnhancedStereo.CreateImplIfNeeded();
    EnhancedStereoData_Impl& impl = *m_sharedEnhancedStereo.GetImpl();
    const bool ungrouped = m_options.Has(vrSearchOptions::m_fUngroupedEnhancedStereo);
    Tristate* entry = nullptr;
    EnhancedStereoData_Impl::ToGroup* literalMap = nullptr;
    if (!qF4 && !qF3) {
        // A query centre without a group matches a grouped target only if the option allows it;
        // all such centres then share row 0 of the table.
        if (!ungrouped)
            return false;
        entry = tF4 ? &impl.m_flag4ToFlag4[0][tGroup] : &impl.m_flag4ToFlag3[0][tGroup];
    } else if (qF4) {
        if (tF4) {
            entry = &impl.m_flag4ToFlag4[qGroup][tGroup];
            literalMap = &impl.m_flag4ToFlag4;
        } else if (tF3) {
            entry = &impl.m_flag4ToFlag3[qGroup][tGroup];
        } else {
            entry = &impl.m_flag4ToNone[qGroup];
        }
    } else {
        if (tF4)
            return false;
        if (tF3) {
            entry = &impl.m_flag3ToFlag3[qGroup][tGroup];
            literalMap = &impl.m_flag3ToFlag3;
        } else {
            entry = &impl.m_flag3ToNone[qGroup];
        }
    }
    bool answer;
    // An entry is 0 while undecided, 1 for the same sense and -1 for the inverted one. If the
    // first centre disagrees, -1 is stored and it passes; a second centre that disagrees passes
    // too, while one that agrees is now refused.
    if (*entry == -1) {
        answer = !plain;
    } else if (*entry == 0) {
        *entry = plain ? 1 : -1;
        answer = true;
    } else {
        answer = plain;
    }
    // Literal logic also ties the groups to each other: a query group may have the same sense with
    // at most one target group, and no target group may be shared by two query groups. If query
    // group 1 is linked to target group 5, a row for query group 2 that contains 5 is refused.
    if (answer && logic.IsLiteral() && literalMap) {
        const auto& row = (*literalMap)[qGroup];
        int plus = 0;
        for (const auto& [group, sense] : row)
            plus += sense == 1;
        if (plus > 1)
            return false;
        for (const auto& [otherGroup, otherRow] : *literalMap) {
            if (otherGroup == qGroup)
                continue;
            for (const auto& [group, sense] : row)
                if (otherRow.count(group))
                    return false;
        }
    }
    return answer;
}

// Finds the query atoms that correspond to the substituents at one end of the target's double
// bond. A return of true means the end has no further bond and the outputs are untouched; the
// caller then accepts the double bond. False means the outputs have been set.
bool AbasQuery::DoOneSp2Side(int targetDoubleBond, int queryEndAtom, int targetEndAtom, int querySub1, int querySub2,
                             int& querySubForFirst, int& querySubForSecond) const
{
    const vrMolOrMstSource& t = T();
    vrSet bonds = t.Alpha_AB(targetEndAtom);
    bonds.SetMem(targetDoubleBond, false);
    if (bonds.IsEmpty())
        return true;
    std::vector<int> subs;
    std::vector<int> subBonds;
    for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b)) {
        subs.push_back(t.GetAtm1(b) == targetEndAtom ? t.GetAtm2(b) : t.GetAtm1(b));
        subBonds.push_back(b);
    }
    // The first slot belongs to the substituent with the lower atom number. The bonds are swapped
    // along with the atoms, because the lookup below pairs them by index.
    if (subs.size() > 1 && subs[1] < subs[0]) {
        std::swap(subs[0], subs[1]);
        std::swap(subBonds[0], subBonds[1]);
    }
    querySubForFirst = -1;
    querySubForSecond = -1;
    auto mappedQuery = [&](size_t k) {
        if (k >= subs.size() || !m_bsUsedT.IsMem(subBonds[k]))
            return -1;
        return m_targetToQuery[static_cast<size_t>(subs[k])];
    };
    querySubForFirst = mappedQuery(0);
    querySubForSecond = mappedQuery(1);
    (void)queryEndAtom;
    // Neither substituent is part of the hit yet, so the first slot gets a query substituent that
    // is not mapped elsewhere in the fragment, if there is a choice.
    if (querySubForFirst < 0 && querySubForSecond < 0) {
        const bool firstMapped = querySub1 >= 0 && TargetOfQueryAtomInFragment(querySub1) >= 0;
        querySubForFirst = firstMapped ? querySub2 : querySub1;
    }
    const int used = querySubForFirst >= 0 ? querySubForFirst : querySubForSecond;
    // One known substituent settles the other. With query substituents 4 and 6 and the second slot
    // known to be 6, the first becomes 4. If the target has a single substituent, the second slot
    // stays -1.
    const int other = used == querySub1 ? querySub2 : querySub1;
    if (querySubForFirst < 0)
        querySubForFirst = other;
    else if (querySubForSecond < 0 && subs.size() > 1)
        querySubForSecond = other;
    return false;
}

// The counterpart of tet_matches for double bonds: it also asks about both senses first and
// compares geometry only when exactly one of them matches. Here, however, a bond that both senses
// satisfy is accepted directly, without a group verdict.
bool AbasQuery::sp2_matches(int qb)
{
    const vrMolOrMstSource& t = T();
    const Target_Common& holder = TargetHolder();
    const int tb = TargetBondOfQueryBondInFragment(qb);
    if (tb < 0)
        return false;
    // A double bond that can move within a tautomeric region has no fixed geometry to hold against
    // the query, so it passes.
    if (m_tautomeric) {
        if (t.m_bsTautomeric.IsMem(tb) && t.BType(tb) != BType(qb))
            return true;
        if (t.m_bsTautomericNonRing.IsMem(tb))
            return true;
    }
    const vrStereoCode c = holder.m_bsTwoHydrogenEndDB.IsMem(tb) ? t.GetBondsStereo_GS(tb) : t.GetBondsStereo_ST(tb);
    if (m_version <= 34 && (c == vrStereoCodes::Unspecified || c <= 0))
        return false;
    const vrTetDbLogic& logic = m_options.m_dbLogic;
    const bool a1 = logic.QueryMatchesTarget(vrStereoCodes::P1, c);
    const bool a2 = logic.QueryMatchesTarget(vrStereoCodes::P2, c);
    if (a1 && a2)
        return true;
    if (!a1 && !a2)
        return false;
    const auto found = m_dbModels.find(qb);
    if (found == m_dbModels.end())
        return false;
    vrStereoModel_Dbd& queryModel = *found->second;

    // Searches from both atoms of the bond, since in a chain of cumulated double bonds the
    // substituents that carry the geometry sit at the chain's ends. If either end is not found,
    // there is nothing to compare and the bond is accepted.
    int bond = tb, end1 = -1, from = t.GetAtm2(tb), n1 = -1, n2 = -1, b1 = -1, b2 = -1;
    t.FindEndOfCumulene(bond, end1, from, n1, n2, b1, b2);
    int bondB = tb, end2 = -1, fromB = t.GetAtm1(tb), m1 = -1, m2 = -1, c1 = -1, c2 = -1;
    t.FindEndOfCumulene(bondB, end2, fromB, m1, m2, c1, c2);
    int bond1 = bond, bond2 = bondB;
    if (end1 < 0 || end2 < 0)
        return true;
    const int queryEnd0 = queryModel.GetEnd(0);
    // Puts the target's ends into the query model's order. The end bonds must move with them,
    // because DoOneSp2Side excludes exactly that bond when it collects the substituents.
    if (m_targetToQuery[static_cast<size_t>(end1)] != queryEnd0) {
        std::swap(end1, end2);
        std::swap(bond1, bond2);
    }
    int s1 = -1, s2 = -1, s3 = -1, s4 = -1;
    if (DoOneSp2Side(bond1, queryEnd0, end1, queryModel.GetAtom(0), queryModel.GetAtom(1), s1, s2))
        return true;
    if (DoOneSp2Side(bond2, queryModel.GetEnd(1), end2, queryModel.GetAtom(2), queryModel.GetAtom(3), s3, s4))
        return true;
    AbasTargetDbModel targetModel(qb, {s1, s2, s3, s4}, queryModel.GetEnd(0), queryModel.GetEnd(1), c);
    const bool same = queryModel == targetModel;
    // If the models agree, the query asks for the target's own code, otherwise for the opposite
    // one; the logic then decides on that.
    const vrStereoCode asked = same ? c : (c == vrStereoCodes::P1 ? vrStereoCodes::P2 : vrStereoCodes::P1);
    return logic.QueryMatchesTarget(asked, c);
}

// ---- Hydrogens of a fragment hit ----

bool AbasQuery::PreventExcessiveMappingToRs() const
{
    // Several query atoms that may stand for hydrogen can sit on the same neighbour, and each may
    // have been accepted on its own. This checks that the target atom has enough hydrogens for all
    // of them together.
    const vrMolOrMstSource& t = T();
    vrSet onHydrogens(m_numAtoms);
    for (int p = m_fragStartPos; p < m_depth; ++p) {
        const int qa = m_pathQueryAtoms[static_cast<size_t>(p)];
        const int ta = m_pathTargetAtoms[static_cast<size_t>(p)];
        // A target of -1 means that no target atom was assigned, and it counts as a hydrogen just
        // as an explicit one does.
        if (m_asCouldBeH.IsMem(qa) && (ta < 0 || t.AType(ta) == 1))
            onHydrogens.SetMem(qa);
    }
    for (int r = onHydrogens.NextMem(-1); r >= 0; r = onHydrogens.NextMem(r)) {
        for (int k = 0; k < Natch(r); ++k) {
            const int n = Aatch(r, k);
            const int tn = TargetOfQueryAtomInFragment(n);
            if (tn < 0)
                continue;
            // The hydrogens that the query neighbour has itself are added to those its
            // substituents claim. Two such substituents plus one own hydrogen need 3, so a target
            // atom with 2 is refused.
            const int needed = (Alpha_AA(n) & onHydrogens).Count() + m_val->NumHydrogenNeighbours(n);
            if (t.TotalNumHydrogens(tn) < needed)
                return false;
        }
    }
    return true;
}

// Checks that each mapped atom has as many acceptable hydrogens as were recorded for it in the
// current fragment. Tautomeric searches, where hydrogens may move, and fragments without a record
// pass unchecked.
bool AbasQuery::CheckIgnoredHydrogensAreNonIsotopic() const
{
    if (m_tautomeric || m_curFragmentNumber < 0 || static_cast<size_t>(m_curFragmentNumber) >= m_fragHydrogens.size())
        return true;
    const vrMolOrMstSource& t = T();
    for (const auto& [qa, count] : m_fragHydrogens[static_cast<size_t>(m_curFragmentNumber)]) {
        const int ta = TargetOfQueryAtomInFragment(qa);
        if (ta < 0)
            continue;
        int have = t.NumImplicitHydrogens(ta);
        const vrSet& around = t.Alpha_AA(ta);
        // Explicit hydrogens already used by the hit belong to another query atom and are not
        // counted again. If 3 are needed and the target has 1 implicit and 2 unused explicit ones,
        // a single labelled hydrogen that is not acceptable leaves 2 and the hit fails.
        for (int h = around.NextMem(-1); h >= 0; h = around.NextMem(h))
            if (!m_asUsedT.IsMem(h) && DoesTargetAtomMatchQueryImplicitHydrogen(h))
                ++have;
        // If the query atom is no radical, the target's open valences may make up for missing
        // hydrogens: radical code 1 adds one, codes 2 and 3 add two.
        if (have < count && GetRadical(qa) == 0)
            have += RadicalValences(t.GetRadical(ta));
        if (have < count)
            return false;
    }
    return true;
}
