// Stereochemistry that the layout must keep: the record taken before anything moves (codes to
// keep, assumptions for unspecified double bonds, and the sets that steer the layout: atoms in
// perspective drawings, wavy bonds at double bonds, linear and sulfone-like atoms), and the repair
// of double-bond configurations during placement.

#include "sdg.h"
#include "sdgChainMgr.h"

#include "vrAdj.h"
#include "vrAlf.h"
#include "vrAromaticityInfo.h"
#include "vrBond.h"
#include "vrCodes.h"
#include "vrGraphicalStereo.h"
#include "vrLogger.h"
#include "vrMolecule.h"
#include "vrOutput.h"
#include "vrPercep.h"
#include "vrRingInfo.h"
#include "vrSetBondMarks.h"
#include "vrStereo.h"
#include "vrStereoModel.h"
#include "vrStereoUtilities.h"

#include <optional>

#include "qkPointTemplate.h"

namespace {

bool IsConfiguration(int code) { return code == 1 || code == 2; }

// What the drawing alone shows of an atom, before the stored codes are laid over it.
int DrawnAloneAtomCode(const vrGraphicalStereo& drawing, int atom)
{
    const std::vector<vrStereoCode>& codes = drawing.GetDrawingOnlyAtomCodes();
    return static_cast<size_t>(atom) < codes.size() ? codes[static_cast<size_t>(atom)] : 0;
}

// The same for a bond: a stored code laid over the drawing (a large ring's trans double bond,
// which the ring's polygon draws cis) is no code the drawing shows.
int DrawnAloneBondCode(const vrGraphicalStereo& drawing, int bond)
{
    const std::vector<vrStereoCode>& codes = drawing.GetDrawingOnlyBondCodes();
    return static_cast<size_t>(bond) < codes.size() ? codes[static_cast<size_t>(bond)] : 0;
}

// Whether f holds for some member of s, asked in increasing order up to the first that does.
// A set holding every index below its size (all of a molecule drawn afresh) is walked by
// counting, without the bit search.
template <class F>
bool AnyMember(const vrSet& s, F&& f)
{
    if (s.Count() == s.Size()) {
        for (int i = 0; i < s.Size(); ++i)
            if (f(i))
                return true;
        return false;
    }
    for (int i = s.NextMem(-1); i >= 0; i = s.NextMem(i))
        if (f(i))
            return true;
    return false;
}

}  // namespace

void SDG::CheckIncomingStereochemistry()
{
    m_atomStereoNG_W.assign(static_cast<size_t>(m_nAtoms), 0);
    m_bondStereoNG_W.assign(static_cast<size_t>(m_nBonds), 0);
    m_asPerspectiveStereo_W.EmptyAndResize(m_nAtoms);
    const bool keep = (m_mode & kKeepNonGraphStereo) != 0;
    const vrCommonStereoAnalysis_Packet& atomCodes = m_stereo->Atoms();
    const vrCommonStereoAnalysis_Packet& bondCodes = m_stereo->Bonds();

    // Stored codes: invalid ones (and bond codes on bonds that carry no stereo) are dropped.
    for (int a = 0; a < m_nAtoms; ++a) {
        vrAtom* atom = m_mol->GetAtom(a);
        if (!atom)
            continue;
        const vrStereoCodeNG c = atom->GetFlags().GetStereoNG();
        if (c == 0)
            continue;
        if (c <= 3)
            m_atomStereoNG_W[static_cast<size_t>(a)] = c;
        else if (!keep)
            atom->GetFlags().SetStereoNG(0);
    }
    for (int b = 0; b < m_nBonds; ++b) {
        vrBond* bond = m_mol->GetBond(b);
        if (!bond)
            continue;
        const vrStereoCodeNG c = bond->GetFlags().GetStereoNG();
        if (c == 0)
            continue;
        if (c <= 3 && bondCodes.GetCode(b) > 0)
            m_bondStereoNG_W[static_cast<size_t>(b)] = c;
        else if (!keep)
            bond->GetFlags().SetStereoNG(0);
    }

    // Drawn from scratch, an unspecified double bond gets the configuration the mode assumes.
    if (m_mode & kIgnoreCoordinates) {
        const int limit = LargeRingLimit();
        // Walked over the stored codes in bond order: only a bond stored unspecified can change.
        for (int g = 0; g < m_nBonds; ++g) {
            if (m_bondStereoNG_W[static_cast<size_t>(g)] != 3 || !m_bondsToPlace_W.IsMem(g))
                continue;
            const int p = bondCodes.GetCode(g);
            if (p == 0 || (!(m_mode & kIgnoreCoordinatesIncludingStereo) && p != 3))
                continue;
            vrBond* bond = m_mol->GetBond(g);
            int wanted = 3;
            int display = 3;
            if (m_ringInfo->RingBonds().IsMem(g)) {
                if (!(m_mode & (kAssumeCisSmallRing | kLargeRingCisOrTrans)))
                    continue;
                const vrSet rings = m_ringInfo->GetBondsRings(g, vrRingInfo::kSSSRAndExtended);
                const int first = rings.NextMem(-1);
                const int largest = m_ringInfo->LargestRing(rings);
                if (first < 0 || largest < 0)
                    continue;
                const vrRingInfo::vrRing& h = m_ringInfo->GetRing(first);
                const vrRingInfo::vrRing& big = m_ringInfo->GetRing(largest);
                if (big.Size() < limit && (m_mode & kAssumeCisSmallRing)) {
                    if (h.bonds.Intersects(m_bsMetalFusion) || big.bonds.Intersects(m_bsMetalFusion))
                        continue;
                    const vrRingInfo::vrRing& ring = big.Size() >= 8 ? big : h;
                    // The ring bonds at a small-ring double bond are cis.
                    const vrDbStereoEnv env(*m_mol, g);
                    wanted = ring.bonds.IsMem(env.m_bonds[0]) == ring.bonds.IsMem(env.m_bonds[2]) ? 1 : 2;
                    display = 0;
                } else {
                    if (h.Size() >= 8 && (m_mode & kLargeRingCisOrTrans))
                        m_bsLargeRingsToLoseStereo.SetMem(g);
                    continue;
                }
            } else {
                display = (m_mode & (kAssumeTransChain | kAssumeTransChain_2)) ? 0 : 3;
                wanted = (m_mode & kAssumeTransChain_2) && m_alf->AtomsOfBonds()[g].Count() == 2 ? 2 : 3;
            }
            const int old = m_bondStereoNG_W[static_cast<size_t>(g)];
            if (wanted == old && display == bond->GetGStereo())
                continue;
            if (TraceOn())
                vrOut << "Modifying bond " << g << "'s stereo from " << vrStereoNgString(old) << " to "
                      << vrStereoNgString(wanted) << ", gstereo from " << vrStereoGString(bond->GetGStereo(), 0)
                      << " to " << vrStereoGString(display, 0) << "\n";
            m_bondStereoNG_W[static_cast<size_t>(g)] = wanted;
            bond->SetGStereo(display);
            if (keep)
                bond->GetFlags().SetStereoNG(wanted);
        }
    }

    const vrGraphicalStereo* drawn = m_mol->GetGraphicalStereo();
    for (int a = 0; a < m_nAtoms; ++a) {
        const int kind = drawn->Atoms().GetInterpretation(a);
        if (kind == vrGStereoInterpretations::Haworth || kind == vrGStereoInterpretations::Perspective)
            m_asPerspectiveStereo_W.SetMem(a);
        int& code = m_atomStereoNG_W[static_cast<size_t>(a)];
        if (code == 0 && atomCodes.GetCode(a) != 0)
            code = atomCodes.GetCode(a);
        if (code != 0 && TraceOn())
            vrOut.Format("Atom %2d will have stereo %s\n", a, vrStereoNgString(code).c_str());
    }

    // The stereocentres and their bonds matter only at a wavy bond: made for the first one.
    std::optional<vrSet> centres;
    std::optional<vrSet> centreBonds;
    const auto makeCentres = [&] {
        if (centres)
            return;
        centres.emplace(m_nAtoms);
        for (int a = 0; a < m_nAtoms; ++a)
            if (atomCodes.GetCode(a) >= 1 && atomCodes.GetCode(a) <= 3)
                centres->SetMem(a);
        centreBonds.emplace(m_alf->Alpha_AB(*centres));
    };
    for (int e = 0; e < m_nBonds; ++e) {
        const vrBond* bond = m_mol->GetBond(e);
        if (!bond)
            continue;
        int& code = m_bondStereoNG_W[static_cast<size_t>(e)];
        if (code == 0 && bondCodes.GetCode(e) != 0)
            code = bondCodes.GetCode(e);
        if (code != 0 && TraceOn())
            vrOut << "Bond " << e << " will have stereo " << vrStereoNgString(code) << "\n";

        // A wavy bond next to a double bond leaves the double bond open, unless the wave
        // belongs to a stereocentre, whose double bonds' other single bonds then carry it.
        if (bond->GetGStereo() == vrGStereo::Either && bond->GetCode() == vrBondCodes::Single) {
            const vrSet doubles = m_alf->BondsOfBonds()[e] & m_percep->doubleBonds;
            if (!doubles.IsEmpty()) {
                makeCentres();
                if (centres->IsMem(bond->GetAtom1()) || centres->IsMem(bond->GetAtom2()))
                    m_bsSquigglyAdjacentToDb += (m_alf->Alpha_BB(doubles) & m_percep->singleBonds) - *centreBonds;
                else
                    m_bsSquigglyAdjacentToDb.SetMem(e);
            }
        }

        // A double bond that runs on almost straight into a single bond.
        if (!(m_mode & kIgnoreCoordinates) && bond->GetCode() == vrBondCodes::Double &&
            !IsConfiguration(bondCodes.GetCode(e))) {
            for (const int w : {bond->GetAtom1(), bond->GetAtom2()}) {
                const int a = w == bond->GetAtom1() ? bond->GetAtom2() : bond->GetAtom1();
                const vrAdj::Atchs& around = m_adj->GetAtchs(w);
                for (int k = 0; k < around.Count(); ++k) {
                    const int u = around.Bond(k);
                    if (u == e || !m_percep->singleBonds.IsMem(u))
                        continue;
                    const vrPoint3D& pw = m_mol->GetAtom(w)->GetPos();
                    const vrPoint3D& pa = m_mol->GetAtom(a)->GetPos();
                    const vrPoint3D& pc = m_mol->GetAtom(around.Atom(k))->GetPos();
                    if (qk::GetAngle3D(pw - pa, pc - pw) < 0.19198621771937624)  // 11 degrees
                        m_asLinearAsDrawn_W.SetMem(w);
                }
            }
        }
    }

    // Most molecules have no triple bond, no cumulated atom and nothing drawn linear: the set
    // algebra below would only add empty sets then.
    m_asLinearAtoms = m_asLinearAsDrawn_W;
    if (!m_percep->atomsInTripleBonds.IsEmpty() || !m_percep->cumulatedAtoms.IsEmpty()) {
        const vrSet twoNeighbours = m_percep->atomsDegree2Plus - m_percep->atomsDegree3Plus;
        m_asLinearAtoms += twoNeighbours & (m_percep->atomsInTripleBonds + m_percep->cumulatedAtoms);
    }
    if (!m_asLinearAtoms.IsEmpty()) {
        const vrSet oneNeighbour = m_percep->atomsDegree1Plus - m_percep->atomsDegree2Plus;
        m_asLinearAtoms += oneNeighbour & m_alf->Alpha_AA(m_asLinearAtoms);
    }

    for (int a = m_percep->atomsDegree4Plus.NextMem(-1); a >= 0; a = m_percep->atomsDegree4Plus.NextMem(a)) {
        const vrAdj::Atchs& around = m_adj->GetAtchs(a);
        if (around.Count() != 4 || m_ringInfo->RingAtoms().IsMem(a))
            continue;
        int singles = 0;
        int doubles = 0;
        for (int k = 0; k < 4; ++k) {
            const vrBondCode code = m_mol->GetBond(around.Bond(k))->GetCode();
            if (code == vrBondCodes::Single)
                ++singles;
            else if (code == vrBondCodes::Double || code == vrBondCodes::Dative)
                ++doubles;
        }
        if (singles == 2 && doubles == 2)
            m_asSulfones.SetMem(a);
    }

    if (TraceOn()) {
        m_bsLargeRingsToLoseStereo.WSNZ("m_bsLargeRingsToLoseStereo", 12);
        m_bsSquigglyAdjacentToDb.WSNZ("m_bsSquigglyAdjacentToDb", 12);
        m_asLinearAtoms.WSNZ("m_asLinearAtoms", 12);
        m_asSulfones.WSNZ("m_asSulfones", 12);
    }
}

void SDG::Sp2StereoFix(int bond)
{
    if (s_dbgFlags & kDbgNoDoubleBondRepair)
        return;
    int a = -1;
    int b = -1;
    // Only a double bond whose whole neighbourhood is placed can be judged: the neighbours of
    // each end are asked in turn, without their union.
    bool placed = false;
    if (bond == -1) {
        a = m_aSeedAtom;
        const vrAdj::Atchs& around = m_adj->GetAtchs(a);
        for (int k = 0; k < around.Count() && bond < 0; ++k)
            if (m_percep->doubleBonds.IsMem(around.Bond(k))) {
                bond = around.Bond(k);
                b = around.Atom(k);
            }
        if (bond < 0)
            return;
        placed = m_asAlreadyPlaced_F.Contains(m_alf->AtomsOfAtoms()[b]);
    } else {
        a = m_mol->GetBond(bond)->GetAtom1();
        b = m_mol->GetBond(bond)->GetAtom2();
        placed = m_asAlreadyPlaced_F.Contains(m_alf->AtomsOfAtoms()[a]) &&
            m_asAlreadyPlaced_F.Contains(m_alf->AtomsOfAtoms()[b]);
    }
    if (!placed || m_mol->GetBond(bond)->GetCode() != vrBondCodes::Double)
        return;

    const vrStereo_sp2 model(*m_mol, bond, nullptr);
    const auto placedSubstituent = [&](int first) {
        return m_asAlreadyPlaced_F.IsMem(model.GetAtom(first)) || m_asAlreadyPlaced_F.IsMem(model.GetAtom(first + 1));
    };
    if (!placedSubstituent(0) || !placedSubstituent(2))
        return;
    const int got = model.GetCode();
    const int want = m_bondStereoNG_W[static_cast<size_t>(bond)];
    if (want == got || got <= 0)
        return;
    if (!IsConfiguration(want)) {
        if (!m_stereo->GetIncapableBonds().IsMem(bond) && !(m_mode & kAssumeTransChain))
            m_mol->GetBond(bond)->SetGStereo(vrGStereo::Either);
        return;
    }
    if (!IsConfiguration(got))
        return;

    if (TraceOn())
        vrOut << "Sp2StereoFix: Toggling stereo of bond " << bond << "\n";
    ForgetPlacedBondGrid();
    sdg_Reflector mirror(this, bond);
    // The two sides, split at the double bond itself: in a ring each side reaches the other.
    const vrSet noAtoms(m_nAtoms);
    const vrSet doubleBond = vrMakeSet(bond);
    const vrSet x = m_adj->Path_AA(a, noAtoms, doubleBond);
    const vrSet y = m_adj->Path_AA(b, noAtoms, doubleBond);
    if (x.IsMem(b)) {
        // Inside a ring no side can be mirrored alone.
        if (TraceOn()) {
            // The event entry records nothing here; its text also goes to the logger's stream,
            // where a channel can see it.
            vrEvent("Sp2StereoFix failed");
            vrLogger << "vrEvent: Sp2StereoFix failed" << std::endl;
        }
        return;
    }
    // The side holding the primary ring block, the chain being laid or more placed atoms stays.
    const vrSet* side = nullptr;
    if (x.Intersects(m_asPrimaryRBlock)) {
        side = &y;
    } else if (y.Intersects(m_asPrimaryRBlock)) {
        side = &x;
    } else if (m_iLastChain != -1) {
        const sdgChainMgr& chains = *m_pChainMgr;
        const bool bothCore = chains.m_chainOfAtom[static_cast<size_t>(a)] == m_iLastChain &&
            chains.m_chainOfAtom[static_cast<size_t>(b)] == m_iLastChain;
        if (!bothCore && chains.ChainLength(m_iLastChain) >= 4) {
            const vrSet& chain = chains.ChainAtoms(m_iLastChain);
            if (x.IntersectionSize(chain) >= 2)
                side = &y;
            else if (y.IntersectionSize(chain) >= 2)
                side = &x;
        }
    }
    if (!side)
        side = x.IntersectionSize(m_asAlreadyPlaced_F) > y.IntersectionSize(m_asAlreadyPlaced_F) ? &y : &x;
    mirror.Reflect(*side, true, true, false, false);
    m_pChainMgr->ToggleTurnsExact(*side);
}

// Wedges for the wanted configurations after each fragment is laid out, "Either" marks for the
// unspecified double bonds, and large-ring double bonds whose configuration may go.
void SDG::ApplySp3Stereochemistry()
{
    vrSet kept(m_nBonds);
    kept.Fill(m_nBonds);
    if (m_mode & kIgnoreCoordinates)
        kept -= m_bondsToPlace_W;
    unsigned options = 2;
    if (m_mode & kPreserveChainStyle)
        options |= kvrBondMarksKeepAgreeing;
    if (m_mode & kIgnoreCoordinates)
        options |= kvrBondMarksPrepareIncapable;
    if (s_dbgFlags & kDbgTraceDump)
        vrOut << "ApplySp3Stereochemistry: options=" << static_cast<int>(options)
              << "; atoms = " << (m_atomsToPlace_W + m_asMovedByOverlapFix_W).SetToText() << "\n";

    // The codes handed to the marking are copied into a buffer kept per thread: one layout
    // after another would otherwise allocate it afresh.
    thread_local std::vector<vrStereoCodeNG> codes;
    codes.assign(m_atomStereoNG_W.begin(), m_atomStereoNG_W.end());
    codes.resize(static_cast<size_t>(m_nAtoms), 0);
    if (!(m_mode & kPerspectiveRings))
        for (int a = m_asPerspectiveStereo_W.NextMem(-1); a >= 0; a = m_asPerspectiveStereo_W.NextMem(a))
            codes[static_cast<size_t>(a)] = 0;

    // The bonds of the chain being laid are the last choice for a wedge.
    std::optional<vrSet> preferred;
    if (m_iLastChain != -1 && m_pChainMgr) {
        vrSet p(m_nBonds);
        p.Fill(m_nBonds);
        p -= m_adj->JoiningBonds(m_pChainMgr->ChainAtoms(m_iLastChain));
        if (!p.IsEmpty())
            preferred = std::move(p);
    }
    vrSet all(m_nAtoms);
    all.Fill(m_nAtoms);
    vrSetBondMarks(*m_mol, &all, options, &codes, preferred ? &*preferred : nullptr, nullptr, &kept, 1);

    // An unspecified double bond shows it: one wavy bond at it (a listed one first), or the
    // double bond itself drawn "Either".
    // Walked over the wanted codes in bond order: few bonds are wanted unspecified, and only
    // those ask the placed set.
    for (int f = 0; f < static_cast<int>(m_bondStereoNG_W.size()); ++f) {
        if (m_bondStereoNG_W[static_cast<size_t>(f)] != 3 || !m_bondsToPlace_W.IsMem(f) ||
            m_mol->GetBond(f)->GetGStereo() == vrGStereo::Either)
            continue;
        const vrSet& around = m_alf->BondsOfBonds()[f];
        bool shown = false;
        for (int g = around.NextMem(-1); g >= 0 && !shown; g = around.NextMem(g))
            shown = m_mol->GetBond(g)->GetGStereo() == vrGStereo::Either;
        if (shown)
            continue;
        const vrSet wavy = around & m_bsSquigglyAdjacentToDb;
        const int target = wavy.IsEmpty() ? f : wavy.NextMem(-1);
        m_mol->GetBond(target)->SetGStereo(vrGStereo::Either);
    }

    for (int g = m_bsLargeRingsToLoseStereo.NextMem(-1); g >= 0; g = m_bsLargeRingsToLoseStereo.NextMem(g)) {
        const vrStereo_sp2 model(*m_mol, g, nullptr);
        if (IsConfiguration(model.GetCode()))
            m_mol->GetBond(g)->SetGStereo(vrGStereo::NoStereo);
    }
}

// The final stereo check. The driver calls it after telling the molecule that its coordinates
// changed, with m_stereo null: the check perceives afresh.
bool SDG::VerifyStereochemistry()
{
    const bool anything =
        AnyMember(m_bondsToPlace_W,
                  [this](int e) {
                      const vrBond* bond = m_mol->GetBond(e);
                      if (bond->GetFlags().GetStereoNG() != 0 || bond->GetGStereo() != vrGStereo::NoStereo)
                          return true;
                      return m_percep->doubleBonds.IsMem(e) &&
                          (m_adj->GetAtchs(bond->GetAtom1()).Count() > 1 ||
                           m_adj->GetAtchs(bond->GetAtom2()).Count() > 1);
                  }) ||
        AnyMember(m_atomsToPlace_W, [this](int d) { return m_mol->GetAtom(d)->GetFlags().GetStereoNG() != 0; });
    if (!anything) {
        KeepPerspectiveCentresOpen();
        return true;
    }

    m_mol->OnChangeCoords();
    TurnOverCentresDrawnInverted();
    // The whole molecule goes back: a lost bond may lie in any fragment, not only the last one.
    // The state holds the copy whenever its mode restores or the aromaticity may fail.
    const auto restoreAll = [this] {
        if (m_molOrig)
            *m_mol = *m_molOrig;
    };
    const vrAromaticityInfo* aromaticity = m_mol->GetAromaticityInfo_Safe(nullptr);
    if (!aromaticity) {
        restoreAll();
        return false;
    }
    const bool restore = !(m_mode & (kKeepMolWithBadStereo | kIgnoreCoordinates));
    const bool keep = (m_mode & kKeepNonGraphStereo) != 0;
    // The full perception asks for the symmetry of the new drawing, which costs more than the
    // whole layout of a small molecule. The drawing alone settles the check when every unit
    // shows its wanted code (a unit incapable before: no configuration): the full perception
    // only turns drawn units incapable, and takes a wanted atom configuration from the drawing.
    // That check reads no aromatic bond, so its drawing leaves their models out.
    const vrSet& unread = m_mol->GetAromaticOrGraphicallyDelocBonds();
    if (!(s_dbgFlags & (kDbgTraceDump | kDbgFullStereoCheck))) {
        const vrGraphicalStereo partial(*m_mol, unread);
        if (DrawingShowsWantedStereo(partial, unread)) {
            ClearStoredCodesShownByDrawing(partial, unread, keep);
            KeepPerspectiveCentresOpen(&partial);
            return true;
        }
    }
    const vrGraphicalStereo* drawing = m_mol->GetGraphicalStereo();
    const vrStereo* stereo = m_mol->GetStereo();
    const auto report = [](const char* what, int index, int want, int got) {
        if (!(s_dbgFlags & kDbgTraceDump))
            return;
        vrOut.Format("SDG corrupted stereo at %s %2d (old = %s; new = %s)\n", what, index, vrStereoChars(want).c_str(),
                     vrStereoChars(got).c_str());
    };

    for (int d = m_atomsToPlace_W.NextMem(-1); d >= 0; d = m_atomsToPlace_W.NextMem(d)) {
        const int want = WantedAtomCode(d);
        int got = stereo->Atoms().GetCode(d);
        const int drawn = drawing ? drawing->Atoms().GetCode(d) : 0;
        if (!IsConfiguration(got) && got != want && IsConfiguration(want) && IsConfiguration(drawn))
            got = drawn;
        // The perceived code takes the stored one where the drawing shows none (a phosphine's
        // centre with its hydrogen implicit): only the drawing's own code makes the stored one
        // superfluous.
        const int drawnAlone = drawing ? DrawnAloneAtomCode(*drawing, d) : 0;
        vrAtom* atom = m_mol->GetAtom(d);
        // A centre wanted unspecified that a mark from it shows configured (in a cage, where the
        // marks go on the bonds between centres) loses that mark where every wanted
        // configuration still shows without it: turning it over would only give it the other
        // one, and a document keeps the drawing, not a stored code.
        if (got != want && IsConfiguration(got) && want == vrStereoCodes::Unspecified && DropMarksFrom(d)) {
            stereo = m_mol->GetStereo();
            drawing = m_mol->GetGraphicalStereo();
            continue;
        }
        // A ring drawn bent reads as a perspective drawing; a centre given no configuration keeps
        // none by its stored code, which outranks the drawing. So does a centre wanted
        // unspecified whose marks cannot go.
        if (got != want && IsConfiguration(got) && !IsConfiguration(want) && drawing &&
            (want == vrStereoCodes::Unspecified ||
             drawing->Atoms().GetInterpretation(d) == vrGStereoInterpretations::Perspective)) {
            atom->GetFlags().SetStereoNG(vrStereoCodesNG::Unspecified);
            m_mol->OnChangeCoords();
            stereo = m_mol->GetStereo();
            drawing = m_mol->GetGraphicalStereo();
            continue;
        }
        if (got != want) {
            report("atom", d, want, got);
            if (IsConfiguration(got) && vrToggleTetStereo(*m_mol, d)) {
                m_mol->OnChangeCoords();
                stereo = m_mol->GetStereo();
                drawing = m_mol->GetGraphicalStereo();
                continue;
            }
            if (restore) {
                restoreAll();
                return false;
            }
            atom->GetFlags().SetStereoNG(static_cast<vrStereoCodeNG>(want));
        } else if (drawnAlone == want && want != 0 && !keep) {
            atom->GetFlags().SetStereoNG(0);
        }
    }

    aromaticity = m_mol->GetAromaticityInfo_Safe(nullptr);
    for (int e = m_bondsToPlace_W.NextMem(-1); e >= 0; e = m_bondsToPlace_W.NextMem(e)) {
        if (aromaticity && aromaticity->IsBondAromaticOrGraphicallyDeloc(e))
            continue;
        const int want = WantedBondCode(e);
        const int got = stereo->Bonds().GetCode(e);
        if (got != want) {
            report("bond", e, want, got);
            if (restore) {
                restoreAll();
                return false;
            }
            m_mol->GetBond(e)->GetFlags().SetStereoNG(static_cast<vrStereoCodeNG>(want == 0 ? 3 : want));
        } else if ((drawing ? DrawnAloneBondCode(*drawing, e) : 0) == got) {
            DropSuperfluousBondMarks(e, got, keep);
        }
    }
    // The drawing is perceived again only where it showed an open centre configured.
    if (drawing &&
        AnyMember(m_atomsToPlace_W, [this, drawing](int d) { return IsOpenCentreDrawnConfigured(*drawing, d); })) {
        m_mol->OnChangeCoords();
        KeepPerspectiveCentresOpen(m_mol->GetGraphicalStereo());
    }
    return true;
}

// Takes off the wedges and hashes whose narrow end is at `atom`, and keeps them off when the
// atom then shows no configuration and every placed centre wanting one still shows it; else puts
// them back. True when they stay off (the molecule is told of the change).
bool SDG::DropMarksFrom(int atom)
{
    std::vector<std::pair<int, vrGStereoCode>> marks;
    const vrAdj::Atchs& atchs = m_mol->GetAdjInfo()->GetAtchs(atom);
    for (int k = 0; k < atchs.Count(); ++k) {
        vrBond* bond = m_mol->GetBond(atchs.Bond(k));
        const vrGStereoCode code = bond->GetGStereo();
        if (bond->GetAtom1() == atom && code != vrGStereo::NoStereo && code != vrGStereo::Either)
            marks.emplace_back(atchs.Bond(k), code);
    }
    if (marks.empty())
        return false;
    for (const auto& [bond, code] : marks)
        m_mol->GetBond(bond)->SetGStereo(vrGStereo::NoStereo);
    m_mol->OnChangeCoords();
    const vrStereo* stereo = m_mol->GetStereo();
    bool kept = stereo && !IsConfiguration(stereo->Atoms().GetCode(atom));
    for (int d = m_atomsToPlace_W.NextMem(-1); d >= 0 && kept; d = m_atomsToPlace_W.NextMem(d))
        kept = !IsConfiguration(WantedAtomCode(d)) || stereo->Atoms().GetCode(d) == WantedAtomCode(d);
    if (kept)
        return true;
    for (const auto& [bond, code] : marks)
        m_mol->GetBond(bond)->SetGStereo(code);
    m_mol->OnChangeCoords();
    return false;
}

// Whether the laid-out drawing can read as a perspective drawing: only a cage's rings cannot all
// be drawn flat and convex (a ring system without a bridgehead is drawn so), and only rings that
// are not all aromatic can read so. The bridgehead test comes first: it is a set lookup, and most
// ring systems are not bridged.
bool SDG::MayReadAsPerspective() const
{
    if (!(m_mol->GetPerceptionOptions() & vrMolecule::kPerceivePerspective))
        return false;
    const vrRingInfo& rings = *m_mol->GetRingInfo(0);
    if (!rings.AllBridgeheadAtoms().Intersects(m_atomsToPlace_W))
        return false;
    const vrSet& aromatic = m_mol->GetAromaticBonds();
    for (int r = 0; r < rings.GetNumRings(); ++r)
        if (!rings.CompositeRings().IsMem(r) && !aromatic.Contains(rings.GetRing(r).bonds) &&
            rings.GetRing(r).atoms.Intersects(m_atomsToPlace_W))
            return true;
    return false;
}

// A ring the layout drew bent reads as a perspective drawing and would give its atoms
// configurations the structure lacks. A stored unspecified code keeps such a centre open in this
// molecule, but a page, a file or the clipboard keeps only the drawing, which would then name the
// centre configured: the centre also gets a wavy bond, the drawing's own mark for a centre of
// either configuration. Runs on every road out of the final check that keeps the drawing, with
// the drawing that road perceived; without one, only a cage (the usual bent ring) is perceived.
void SDG::KeepPerspectiveCentresOpen(const vrGraphicalStereo* perceived)
{
    if (!perceived) {
        if (!MayReadAsPerspective())
            return;
        m_mol->OnChangeCoords();
        perceived = m_mol->GetGraphicalStereo();
        if (!perceived)
            return;
    }
    std::vector<int> open;
    for (int d = m_atomsToPlace_W.NextMem(-1); d >= 0; d = m_atomsToPlace_W.NextMem(d))
        if (IsOpenCentreDrawnConfigured(*perceived, d))
            open.push_back(d);
    if (open.empty())
        return;
    for (const int d : open)
        m_mol->GetAtom(d)->GetFlags().SetStereoNG(vrStereoCodesNG::Unspecified);
    m_mol->OnChangeCoords();
    for (const int d : open)
        MarkOpenCentreWavy(d);
}

// A centre the structure leaves open (no configuration wanted: unspecified, or none where a
// perspective drawing reads one) that the drawing alone shows configured.
bool SDG::IsOpenCentreDrawnConfigured(const vrGraphicalStereo& drawing, int atom) const
{
    const int want = WantedAtomCode(atom);
    return IsConfiguration(DrawnAloneAtomCode(drawing, atom)) && !IsConfiguration(want) &&
        (want != vrStereoCodes::Incapable ||
         drawing.Atoms().GetInterpretation(atom) == vrGStereoInterpretations::Perspective);
}

// One wavy bond at an open centre that the drawing alone shows configured, on the first of its
// plain single bonds that opens it and leaves every configuration the drawing showed as it was:
// a bond out of the ring system first (where a chemist puts the mark), then one whose far atom
// has no double bond (a wavy bond there would also open that bond).
void SDG::MarkOpenCentreWavy(int atom)
{
    const vrGraphicalStereo* drawing = m_mol->GetGraphicalStereo();
    if (!drawing || !IsConfiguration(DrawnAloneAtomCode(*drawing, atom)))
        return;  // an earlier mark opened it too
    const std::vector<vrStereoCode> atomsBefore = drawing->GetDrawingOnlyAtomCodes();
    const std::vector<vrStereoCode> bondsBefore = drawing->GetDrawingOnlyBondCodes();
    const vrAdj::Atchs& atchs = m_adj->GetAtchs(atom);
    std::vector<std::pair<int, int>> candidates;  // (rank, bond)
    for (int k = 0; k < atchs.Count(); ++k) {
        const int b = atchs.Bond(k);
        const vrBond* bond = m_mol->GetBond(b);
        if (bond->GetCode() != vrBondCodes::Single || bond->GetGStereo() != vrGStereo::NoStereo)
            continue;
        const bool inRing = m_ringInfo && m_ringInfo->RingBonds().IsMem(b);
        const bool nearDouble = m_percep->atomsInDoubleBonds.IsMem(atchs.Atom(k));
        candidates.emplace_back((inRing ? 2 : 0) + (nearDouble ? 1 : 0), b);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    // Every configuration the drawing showed before, less those the skip test lets go.
    const auto keeps = [](const std::vector<vrStereoCode>& before, const std::vector<vrStereoCode>& after,
                          auto&& mayGo) {
        for (size_t i = 0; i < before.size(); ++i)
            if (IsConfiguration(before[i]) && !mayGo(static_cast<int>(i)) &&
                (i >= after.size() || after[i] != before[i]))
                return false;
        return true;
    };
    for (const auto& [rank, b] : candidates) {
        vrBond* bond = m_mol->GetBond(b);
        bond->SetGStereo(vrGStereo::Either);
        m_mol->OnChangeCoords();
        drawing = m_mol->GetGraphicalStereo();
        // An open centre beside this one may open with it; a given configuration may not.
        if (drawing && !IsConfiguration(DrawnAloneAtomCode(*drawing, atom)) &&
            keeps(bondsBefore, drawing->GetDrawingOnlyBondCodes(), [](int) { return false; }) &&
            keeps(atomsBefore, drawing->GetDrawingOnlyAtomCodes(),
                  [this](int a) { return !IsConfiguration(WantedAtomCode(a)); }))
            return;
        bond->SetGStereo(vrGStereo::NoStereo);
        m_mol->OnChangeCoords();
    }
}

// A stored code overrides what the drawing shows when the drawing is perceived, so a centre
// drawn with the wrong configuration would pass the check while the drawing, which is what
// files and the clipboard take, says the opposite or nothing. Each wanted centre is read from
// the drawing alone: one drawn inverted has its wedge turned over, one its drawing leaves open
// has its mark moved to another bond; the stored codes then go back for the check as it always
// was.
void SDG::TurnOverCentresDrawnInverted()
{
    std::vector<std::pair<int, vrStereoCodeNG>> stored;
    for (size_t d = 0; d < m_atomStereoNG_W.size(); ++d) {
        const int atom = static_cast<int>(d);
        if (!IsConfiguration(m_atomStereoNG_W[d]) || !m_atomsToPlace_W.IsMem(atom))
            continue;
        vrAtom* a = m_mol->GetAtom(atom);
        if (a && a->GetFlags().GetStereoNG() != 0) {
            stored.emplace_back(atom, a->GetFlags().GetStereoNG());
            a->GetFlags().SetStereoNG(0);
        }
    }
    if (stored.empty())
        return;
    m_mol->OnChangeCoords();
    for (const auto& [atom, code] : stored) {
        const vrGraphicalStereo* drawing = m_mol->GetGraphicalStereo();
        const int drawn = drawing ? drawing->Atoms().GetCode(atom) : 0;
        if (IsConfiguration(drawn) && drawn != WantedAtomCode(atom) && vrToggleTetStereo(*m_mol, atom))
            m_mol->OnChangeCoords();
        else if ((!IsConfiguration(drawn) || MarkedOnTheStemOfAT(atom)) && MarkCentreOnAnotherBond(atom))
            m_mol->OnChangeCoords();
    }
    for (const auto& [atom, code] : stored)
        m_mol->GetAtom(atom)->GetFlags().SetStereoNG(code);
    m_mol->OnChangeCoords();
}

// Whether the centre's one mark stands on the stem of a T: its two other neighbours lie nearly in
// line through it, as a bridged ring may leave them. Our perception reads such a centre, but
// other readers and InChI take the drawing for ambiguous.
bool SDG::MarkedOnTheStemOfAT(int atom) const
{
    const vrAdj::Atchs& atchs = m_mol->GetAdjInfo()->GetAtchs(atom);
    if (atchs.Count() != 3)
        return false;
    int marked = 0;
    std::vector<vrPoint3D> plain;
    const vrPoint3D& centre = m_mol->GetAtom(atom)->GetPos();
    for (int k = 0; k < atchs.Count(); ++k) {
        const vrBond* bond = m_mol->GetBond(atchs.Bond(k));
        if (bond->GetAtom1() == atom && bond->GetGStereo() != vrGStereo::NoStereo)
            ++marked;
        else
            plain.push_back(m_mol->GetAtom(atchs.Atom(k))->GetPos() - centre);
    }
    // Within 10 degrees of a straight line.
    return marked == 1 && plain.size() == 2 && qk::GetAngle3D(plain[0], plain[1]) > 2.9670597283903604;
}

// A wedge on the stem of a T-shaped centre shows no configuration to other readers, or none at
// all. The centre's marks go to its other bonds, turned over if they then show the opposite;
// when the drawing then shows nothing, the marks go back as they were. True when the marks
// changed on the way, so that the caller drops what was perceived of them.
bool SDG::MarkCentreOnAnotherBond(int atom)
{
    const int want = WantedAtomCode(atom);
    if (!IsConfiguration(want))
        return false;
    vrSet avoided(m_nBonds);
    const vrAdj::Atchs& atchs = m_mol->GetAdjInfo()->GetAtchs(atom);
    for (int k = 0; k < atchs.Count(); ++k) {
        const vrBond* bond = m_mol->GetBond(atchs.Bond(k));
        if (bond->GetAtom1() == atom && bond->GetGStereo() != vrGStereo::NoStereo)
            avoided.SetMem(atchs.Bond(k));
    }
    if (avoided.IsEmpty())
        return false;
    // Marking may reach the bonds around the centre's neighbours too: all are put back on failure.
    struct Mark {
        vrGStereoCode code;
        int first;
    };
    std::vector<Mark> before;
    before.reserve(static_cast<size_t>(m_nBonds));
    for (int b = 0; b < m_nBonds; ++b)
        before.push_back({m_mol->GetBond(b)->GetGStereo(), m_mol->GetBond(b)->GetAtom1()});
    std::vector<vrStereoCodeNG> codes(static_cast<size_t>(m_nAtoms), 0);
    codes[static_cast<size_t>(atom)] = static_cast<vrStereoCodeNG>(want);
    vrSet target(m_nAtoms);
    target.SetMem(atom);
    if (!vrSetBondMarks(*m_mol, &target, 2, &codes, nullptr, &avoided, nullptr, 1))
        return false;
    m_mol->OnChangeCoords();
    const int drawn = m_mol->GetGraphicalStereo()->Atoms().GetCode(atom);
    if (IsConfiguration(drawn)) {
        if (drawn != want && vrToggleTetStereo(*m_mol, atom))
            m_mol->OnChangeCoords();
        return true;
    }
    for (int b = 0; b < m_nBonds; ++b) {
        vrBond* bond = m_mol->GetBond(b);
        if (bond->GetAtom1() != before[static_cast<size_t>(b)].first)
            bond->SetGStereo(vrGStereo::Up, before[static_cast<size_t>(b)].first);
        bond->SetGStereo(before[static_cast<size_t>(b)].code);
    }
    return true;
}

bool SDG::DrawingShowsWantedStereo(const vrGraphicalStereo& drawing, const vrSet& unread) const
{
    // A wanted code 0 means the unit was incapable before the layout, and the drawing now holds
    // no configuration that was not there then, so an unspecified drawn unit is still incapable
    // (and would leave the molecule as it is anyway). A unit wanted unspecified and drawn
    // unspecified, with every other unit drawn as wanted, holds the configurations the molecule
    // came with: its symmetry, which alone could turn the unit incapable, is the one that found
    // it capable. A trace of every loss takes the full check.
    const auto shows = [](int want, int drawn) {
        return drawn == want || (want == vrStereoCodes::Incapable && drawn == vrStereoCodes::Unspecified);
    };
    if (s_dbgFlags & kDbgTraceDump)
        return false;
    const vrCommonStereoAnalysis_Packet& atoms = drawing.Atoms();
    const vrCommonStereoAnalysis_Packet& bonds = drawing.Bonds();
    const bool atomLost = AnyMember(m_atomsToPlace_W, [&](int d) {
        const int want = WantedAtomCode(d);
        const int drawn = atoms.GetCode(d);
        // A code kept beyond the wanted ones goes only through the full check, and so does a
        // wanted configuration that only the stored code shows (it must stay).
        return !shows(want, drawn) || (drawn != want && m_mol->GetAtom(d)->GetFlags().GetStereoNG() != 0) ||
            (IsConfiguration(want) && DrawnAloneAtomCode(drawing, d) != want);
    });
    return !atomLost && !AnyMember(m_bondsToPlace_W, [&](int e) {
        const int want = WantedBondCode(e);
        const int drawn = bonds.GetCode(e);
        // The drawing usually shows the wanted code: the set is asked only when it does not.
        return !shows(want, drawn) && !unread.IsMem(e);
    });
}

void SDG::ClearStoredCodesShownByDrawing(const vrGraphicalStereo& drawing, const vrSet& unread, bool keep)
{
    // Over the wanted codes in atom order: most atoms want none.
    if (!keep)
        for (size_t d = 0; d < m_atomStereoNG_W.size(); ++d)
            if (m_atomStereoNG_W[d] != 0 && m_atomsToPlace_W.IsMem(static_cast<int>(d)))
                m_mol->GetAtom(static_cast<int>(d))->GetFlags().SetStereoNG(0);
    const auto visit = [&](int e) {
        const int want = WantedBondCode(e);
        if (!m_bondsToPlace_W.IsMem(e) || unread.IsMem(e) || DrawnAloneBondCode(drawing, e) != want)
            return;
        DropSuperfluousBondMarks(e, want, keep);
    };
    // Without a wanted code or a wavy mark there is nothing to drop (most bonds), so only the
    // wanted codes and the drawing's wavy bonds are walked, merged in bond order. A drop
    // changes only its own bond, so the wavy bonds ahead are still those the drawing read.
    const vrSet& wavy = drawing.GetWavyBonds();
    const int wanted = static_cast<int>(m_bondStereoNG_W.size());
    int w = wavy.NextMem(-1);
    for (int e = 0;;) {
        while (e < wanted && m_bondStereoNG_W[static_cast<size_t>(e)] == 0)
            ++e;
        int next = e < wanted ? e : -1;
        if (w >= 0 && (next < 0 || w < next))
            next = w;
        if (next < 0)
            break;
        visit(next);
        if (next == w)
            w = wavy.NextMem(w);
        e = next + 1;
    }
}

void SDG::DropSuperfluousBondMarks(int e, int code, bool keep)
{
    vrBond* bond = m_mol->GetBond(e);
    // A superfluous "Either" mark goes; one that alone makes a double bond unspecified stays, or
    // the drawing would show a configuration that was never given.
    if (bond->GetGStereo() == vrGStereo::Either && !m_bsSquigglyAdjacentToDb.IsMem(e)) {
        bond->SetGStereo(vrGStereo::NoStereo);
        if (bond->GetCode() == vrBondCodes::Double && vrStereo_sp2(*m_mol, e, nullptr).GetCode() != code)
            bond->SetGStereo(vrGStereo::Either);
    }
    if (WantedBondCode(e) != 0 && !keep)
        bond->GetFlags().SetStereoNG(0);
}
