// The names of the modes, the error record, and the small geometry members of the layout state:
// directions, saved coordinates, rotations and transforms with their CFS, mirror lines.

#include "sdg.h"
#include "sdgChainMgr.h"
#include "vrAngle.h"

#include "qkCodeNamesMap.h"
#include "qkTimer.h"
#include "vrAdj.h"
#include "vrAlf.h"
#include "vrGeometry.h"
#include "vrMolecule.h"
#include "vrSmallestBoundingRect.h"
#include "vrStrDump.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// The flags, then the composites; a row of code 0 and no name ends the table.
const qk::qkCodeNamesData<unsigned int> sdgModeValuesData[] = {
    {kIgnoreCoordinatesIncludingStereo, "kIgnoreCoordinatesIncludingStereo"},
    {kIgnoreCoordinates, "kIgnoreCoordinates"},
    {kAeF, "kAeF"},
    {kCutCorners, "kCutCorners"},
    {kSimpleRings, "kSimpleRings"},
    {kComplexRings, "kComplexRings"},
    {kPerspectiveRings, "kPerspectiveRings"},
    {kLinearChains, "kLinearChains"},
    {kIgnoreChains, "kIgnoreChains"},
    {kPreserveZigZags, "kPreserveZigZags"},
    {kPreserveChainStyle, "kPreserveChainStyle"},
    {kBigRotationsOK, "kBigRotationsOK"},
    {kVertCarbonyl, "kVertCarbonyl"},
    {kMakeADifference, "kMakeADifference"},
    {kFixOverlapOfFrozen, "kFixOverlapOfFrozen"},
    {kRing_Dynamic, "kRing_Dynamic"},
    {kTranslateToOrigin, "kTranslateToOrigin"},
    {kTraceDump, "kTraceDump"},
    {kCollapseToPoint, "kCollapseToPoint"},
    {kChangeRingCfs, "kChangeRingCfs"},
    {kReposition, "kReposition"},
    {kDontRepoFrozenFrags, "kDontRepoFrozenFrags"},
    {kAssumeTransChain, "kAssumeTransChain"},
    {kAssumeTransChain_2, "kAssumeTransChain_2"},
    {kAssumeCisSmallRing, "kAssumeCisSmallRing"},
    {kLargeRingCisOrTrans, "kLargeRingCisOrTrans"},
    {kKeepNonGraphStereo, "kKeepNonGraphStereo"},
    {kKeepMolWithBadStereo, "kKeepMolWithBadStereo"},
    {kTidy, "kTidy"},
    {kRedraw, "kRedraw"},
    {kDeNovo, "kDeNovo"},
    {kAutoTesting, "kAutoTesting"},
    {kCleanup, "kCleanup"},
    {kN2S, "kN2S"},
    {kExpandLabel, "kExpandLabel"},
    {kContractLabel, "kContractLabel"},
    {0, nullptr},
};

// Always inlined: the direction readers, the sector transforms and the mirror lines call it for
// every atom, and with more callers the compiler would stop inlining it.
[[gnu::always_inline]] inline double Direction(double dx, double dy) { return vrAngle::Normalize(std::atan2(dy, dx)); }

vrPoint2D XY(const vrMolecule& mol, int atom)
{
    const vrPoint3D& p = mol.GetAtom(atom)->GetPos();
    return vrPoint2D(p.x, p.y);
}

}  // namespace

const qk::qkCodeNamesMapFlags sdgModeValues("SDG mode values", sdgModeValuesData);

std::string SDG_ModeToText(unsigned mode) { return sdgModeValues.GetFlagsText(mode, nullptr); }

// ---------------------------------------------------------------------------------------------
// The error record

sdgException::sdgException(Type t, const char* detail)
    : std::runtime_error(FormMessage(t, detail))
    , type(t)
{
}

std::string sdgException::FormMessage(Type t, const char* detail)
{
    if (t == kNoError)
        return "No error";
    std::string text;
    if (t == kPreemptiveBailout)
        text = "Preemptive bailout to avoid memory corruption";
    else if (t == kTookTooLong)
        text = "Took too long";
    if (detail) {
        if (!text.empty())
            text += ": ";
        text += detail;
    } else if (text.empty()) {
        text = "SDG error";
    }
    return text;
}

// ---------------------------------------------------------------------------------------------
// Directions and coordinates

double SDG::AtoA_Angle(int a, int b) const
{
    const vrPoint3D& p = m_mol->GetAtom(a)->GetPos();
    const vrPoint3D& q = m_mol->GetAtom(b)->GetPos();
    return Direction(q.x - p.x, q.y - p.y);
}

double SDG::AtoA_AngleV(int a, int b) const
{
    const vrPoint2D& p = m_vxy[static_cast<size_t>(a)];
    const vrPoint2D& q = m_vxy[static_cast<size_t>(b)];
    return Direction(q.x - p.x, q.y - p.y);
}

void SDG::CopyRealToLocalCoordinates(const vrSet& atoms)
{
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        m_vxy[static_cast<size_t>(a)] = XY(*m_mol, a);
}

void SDG::SaveCoordinates(const vrSet& atoms, std::vector<vrPoint2D>& out) const
{
    out.resize(static_cast<size_t>(atoms.Count()));
    size_t k = 0;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        out[k++] = XY(*m_mol, a);
}

void SDG::SaveCoordinates(std::vector<vrPoint2D>& out) const
{
    out.resize(static_cast<size_t>(m_nAtoms));
    for (int a = 0; a < m_nAtoms; ++a)
        out[static_cast<size_t>(a)] = XY(*m_mol, a);
}

void SDG::RestoreCoordinates(const vrSet& atoms, const std::vector<vrPoint2D>& saved)
{
    size_t k = 0;
    for (int a = atoms.NextMem(-1); a >= 0 && k < saved.size(); a = atoms.NextMem(a), ++k) {
        vrPoint3D& p = m_mol->GetAtom(a)->GetPos();
        p.x = saved[k].x;
        p.y = saved[k].y;
    }
}

void SDG::RestoreCoordinates(const std::vector<vrPoint2D>& saved)
{
    for (int a = 0; a < m_nAtoms && static_cast<size_t>(a) < saved.size(); ++a) {
        vrPoint3D& p = m_mol->GetAtom(a)->GetPos();
        p.x = saved[static_cast<size_t>(a)].x;
        p.y = saved[static_cast<size_t>(a)].y;
    }
}

bool SDG::CoordinatesEqualTo(const vrSet& atoms, const std::vector<vrPoint2D>& saved, double tol,
                             bool allowTranslation) const
{
    const int first = atoms.NextMem(-1);
    if (first < 0)
        return true;
    if (saved.size() < static_cast<size_t>(atoms.Count()))
        return false;
    vrPoint2D offset;
    if (allowTranslation) {
        const vrPoint2D p = XY(*m_mol, first);
        offset = vrPoint2D(saved[0].x - p.x, saved[0].y - p.y);
    }
    size_t k = 0;
    for (int a = first; a >= 0; a = atoms.NextMem(a), ++k) {
        const vrPoint2D p = XY(*m_mol, a);
        if (std::fabs(p.x - saved[k].x + offset.x) > tol || std::fabs(p.y - saved[k].y + offset.y) > tol)
            return false;
    }
    return true;
}

double SDG::GetPreexistingAngle(int a, int b, int bond) const
{
    if (bond == -1)
        bond = m_adj->FindBond(a, b);
    if (bond < 0 || static_cast<size_t>(bond) >= m_preexistingAngle.size())
        return 0.0;
    double& angle = m_preexistingAngle[static_cast<size_t>(bond)];
    if (std::isnan(angle)) {
        const vrBond* e = m_mol->GetBond(bond);
        const vrPoint2D& p = m_preexistingXY[static_cast<size_t>(std::min(e->GetAtom1(), e->GetAtom2()))];
        const vrPoint2D& q = m_preexistingXY[static_cast<size_t>(std::max(e->GetAtom1(), e->GetAtom2()))];
        angle = Direction(q.x - p.x, q.y - p.y);
    }
    return a >= b ? vrAngle::Normalize(angle + std::numbers::pi) : angle;
}

void SDG::NotePreexistingAngles(const vrSet& atoms, const vrSet& bonds)
{
    // Most directions are never read in a layout from scratch, and each costs an arc tangent.
    // The sets are usually the whole molecule, which ForEachMember walks by counting.
    m_preexistingXY.resize(static_cast<size_t>(m_nAtoms));
    atoms.ForEachMember([this](int a) {
        const vrPoint3D& p = m_mol->GetAtom(a)->GetPos();
        m_preexistingXY[static_cast<size_t>(a)] = vrPoint2D(p.x, p.y);
    });
    bonds.ForEachMember(
        [this](int b) { m_preexistingAngle[static_cast<size_t>(b)] = std::numeric_limits<double>::quiet_NaN(); });
}

void SDG::SetPreexistingAngle(int bond)
{
    const vrBond* b = m_mol->GetBond(bond);
    const int lo = std::min(b->GetAtom1(), b->GetAtom2());
    const int hi = std::max(b->GetAtom1(), b->GetAtom2());
    m_preexistingAngle[static_cast<size_t>(bond)] = AtoA_Angle(lo, hi);
}

bool SDG::AllNeighborsHaveCoords(int atom) const
{
    if (m_mode & kPreserveZigZags)
        return true;
    if (m_bondsToPlace_W.Count() >= m_nAtoms)
        return false;
    // The atom's bonds read from its neighbour row: in a layout from scratch the first one is
    // still to place.
    const vrAdj::Atchs& around = m_adj->GetAtchs(atom);
    for (int k = 0; k < around.Count(); ++k)
        if (m_bondsToPlace_W.IsMem(around.Bond(k)))
            return false;
    return true;
}

void SDG::Rotate_Z(const vrPoint2D& centre, double angle, const vrSet& atoms)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        vrPoint3D& p = m_mol->GetAtom(a)->GetPos();
        const double dx = p.x - centre.x;
        const double dy = p.y - centre.y;
        p.x = centre.x + (c * dx - s * dy);
        p.y = centre.y + (s * dx + c * dy);
    }
}

namespace {

vrPoint2D Apply(const qk::MatrixTemplate2D<double>& m, const vrPoint2D& p)
{
    return vrPoint2D(m.a * p.x + m.c * p.y + m.e, m.b * p.x + m.d * p.y + m.f);
}

}  // namespace

namespace {

// A sector's ends carried through the matrix from a point whose image is known: each end's unit
// step is mapped and its direction read from the image. A mirror reverses the sweep, so the ends
// change places. Inlined into the atom walk, which maps the point itself.
[[gnu::always_inline]] inline void TransformSector(const qk::MatrixTemplate2D<double>& m, const vrPoint2D& p,
                                                   const vrPoint2D& origin, vrSector& s)
{
    auto turn = [&](double t) {
        const vrPoint2D tip = Apply(m, vrPoint2D(p.x + std::cos(t), p.y + std::sin(t)));
        return Direction(tip.x - origin.x, tip.y - origin.y);
    };
    const double first = turn(s.Start().Value());
    const double second = turn(s.End().Value());
    if (m.a * m.d - m.b * m.c < 0)
        s = vrSector(second, first);
    else
        s = vrSector(first, second);
}

}  // namespace

void SDG::Transform(const qk::MatrixTemplate2D<double>& m, const vrSet& atoms, bool withCfs)
{
    const size_t defined = withCfs ? m_cfsDefined.size() : 0;
    atoms.ForEachMember([&](int a) {
        vrPoint3D& pos = m_mol->GetAtom(a)->GetPos();
        const vrPoint2D p(pos.x, pos.y);
        // The point's image is what the sector's ends are measured from.
        const vrPoint2D image = Apply(m, p);
        if (m_asAlreadyPlaced_F.IsMem(a)) {
            pos.x = image.x;
            pos.y = image.y;
        }
        if (static_cast<size_t>(a) < defined && m_cfsDefined[static_cast<size_t>(a)])
            TransformSector(m, p, image, m_cfs[static_cast<size_t>(a)]);
    });
}

void SDG::TransformCFS(const qk::MatrixTemplate2D<double>& m, const vrPoint2D& p, vrSector& s)
{
    TransformSector(m, p, Apply(m, p), s);
}

void SDG::SmallestBoundingRect(vrPoint2D& lo, vrPoint2D& hi, const vrSet& atoms) const
{
    // The layout's atoms are plain points: their box is widened point by point in the atoms'
    // order, as the general reading does, without its set-up. Geometry objects, superatoms and
    // exclusion spheres take the general reading.
    if (m_mol->GetConstraints().empty()) {
        bool any = false;
        bool plain = true;
        double top = 0.0;
        double left = 0.0;
        double bottom = 0.0;
        double right = 0.0;
        const int count = m_mol->GetNA();
        for (int i = atoms.NextMem(-1); i >= 0 && i < count; i = atoms.NextMem(i)) {
            const vrAtom* atom = m_mol->GetAtom(i);
            if (!atom || atom->IsDelocNode())
                continue;
            if (atom->ObjType() == 12 || atom->IsSuperatom()) {
                plain = false;
                break;
            }
            const vrPoint3D& p = atom->GetPos();
            if (any) {
                top = std::min(top, p.y);
                left = std::min(left, p.x);
                bottom = std::max(bottom, p.y);
                right = std::max(right, p.x);
            } else {
                top = bottom = p.y;
                left = right = p.x;
                any = true;
            }
        }
        if (plain) {
            lo = vrPoint2D(left, top);
            hi = vrPoint2D(right, bottom);
            return;
        }
    }
    vrExtents3D box;
    vrSmallestBoundingRect(*m_mol, box, &atoms, false);
    lo = vrPoint2D(box.left, box.top);
    hi = vrPoint2D(box.right, box.bottom);
}

int SDG::HashOfFloat(const double& v)
{
    return static_cast<int>(vrHash32_RotatingXOR(&v, static_cast<int>(sizeof v), 0x10000) & 0xFFFFu);
}

int SDG::HashOfPoint(const vrPoint2D& p)
{
    const double values[2] = {p.x, p.y};
    return static_cast<int>(vrHash32_RotatingXOR(values, static_cast<int>(sizeof values), 0x10000) & 0xFFFFu);
}

void SDG::DumpCoords(WhichFrags) const { m_mol->Dump((s_dbgFlags & kDbgDumpOption8) ? 8u : 0u, 5); }

bool SDG::TimeLimitExceeded() const
{
    return m_timeout && m_timeout->GetLimit() > 0 && m_timeout->HasExceeded(m_timeout->GetLimit());
}

// ---------------------------------------------------------------------------------------------
// Mirror lines

namespace {

// A sector mirrored in a line of direction phi: its ends change places.
void ReflectSector(vrSector& s, double phi)
{
    vrAngle first = s.Start();
    vrAngle second = s.End();
    first.Reflect(phi);
    second.Reflect(phi);
    s = vrSector(second.Value(), first.Value());
}

}  // namespace

SDG::sdg_Reflector::sdg_Reflector(SDG* sdg, int bond)
    : m_sdg(sdg)
{
    const vrBond* b = sdg->m_mol->GetBond(bond);
    m_p0 = XY(*sdg->m_mol, b->GetAtom1());
    m_p1 = XY(*sdg->m_mol, b->GetAtom2());
}

SDG::sdg_Reflector::sdg_Reflector(SDG* sdg, int atom, const double& angle)
    : m_sdg(sdg)
{
    m_p0 = XY(*sdg->m_mol, atom);
    m_p1 = vrPoint2D(m_p0.x + std::cos(angle), m_p0.y + std::sin(angle));
}

void SDG::sdg_Reflector::Reflect(int atom, bool moveAtom, bool reflectCfs, bool toggleChainTurns,
                                 bool reverseNeighbourOrder)
{
    SDG& sdg = *m_sdg;
    const vrPoint2D direction(m_p1.x - m_p0.x, m_p1.y - m_p0.y);
    if (moveAtom) {
        vrPoint3D& p = sdg.m_mol->GetAtom(atom)->GetPos();
        vrPoint2D foot(p.x, p.y);  // a line without direction leaves the atom where it is
        vrPointToLine(vrPoint2D(p.x, p.y), m_p0, direction, &foot, nullptr, nullptr);
        p.x = 2.0 * foot.x - p.x;
        p.y = 2.0 * foot.y - p.y;
    }
    if (reflectCfs && static_cast<size_t>(atom) < sdg.m_cfs.size())
        ReflectSector(sdg.m_cfs[static_cast<size_t>(atom)], Direction(direction.x, direction.y));
    if (toggleChainTurns && sdg.m_pChainMgr) {
        sdgChainMgr& chains = *sdg.m_pChainMgr;
        const bool chainAtom = (static_cast<size_t>(atom) < chains.m_chainOfAtom.size() &&
                                chains.m_chainOfAtom[static_cast<size_t>(atom)] >= 0) ||
            chains.mas_capAtoms.IsMem(atom);
        if (chainAtom) {
            // The placed part hanging on the atom, reached through placed or chain atoms.
            vrSet allowed = sdg.m_asAlreadyPlaced_F + chains.mas_chainCoreAtoms + chains.mas_capAtoms;
            allowed.SetMem(atom);
            allowed.Resize(sdg.m_nAtoms);
            const vrSet turns = sdg.m_adj->Path_AA(atom, ~allowed);
            chains.ToggleTurns(turns);
        }
    }
    if (reverseNeighbourOrder && (sdg.m_mode & kPreserveZigZags) && static_cast<size_t>(atom) < sdg.m_ccwOrder.size() &&
        sdg.m_ccwOrder[static_cast<size_t>(atom)].size() >= 2) {
        const sdgNeighbourOrders::List order = sdg.m_ccwOrder[static_cast<size_t>(atom)];
        std::reverse(order.begin(), order.end());
    }
}

void SDG::sdg_Reflector::Reflect(const vrSet& atoms, bool moveAtom, bool reflectCfs, bool toggleChainTurns,
                                 bool reverseNeighbourOrder)
{
    SDG& sdg = *m_sdg;
    // The line's direction is the same for every atom: it is worked out once, when a sector
    // first needs it, and each atom's sector is turned here rather than in the one-atom step.
    double phi = 0.0;
    bool havePhi = false;
    const auto reflectOne = [&](int a) {
        Reflect(a, moveAtom, false, false, reverseNeighbourOrder);
        if (reflectCfs && static_cast<size_t>(a) < sdg.m_cfs.size()) {
            if (!havePhi) {
                phi = Direction(m_p1.x - m_p0.x, m_p1.y - m_p0.y);
                havePhi = true;
            }
            ReflectSector(sdg.m_cfs[static_cast<size_t>(a)], phi);
        }
    };
    if (!toggleChainTurns || !sdg.m_pChainMgr) {
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            reflectOne(a);
        return;
    }
    // Every chain atom toggles the turns of the part it hangs in, and the atoms of one part
    // (within the placed, chain and cap atoms) share it: each part is walked once per call. The
    // toggles read only the sets, so they may follow the atom's other steps.
    sdgChainMgr& chains = *sdg.m_pChainMgr;
    vrSet allowed = sdg.m_asAlreadyPlaced_F + chains.mas_chainCoreAtoms + chains.mas_capAtoms;
    allowed.Resize(sdg.m_nAtoms);
    const vrSet excluded = ~allowed;
    std::vector<vrSet> parts;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        reflectOne(a);
        const bool chainAtom = (static_cast<size_t>(a) < chains.m_chainOfAtom.size() &&
                                chains.m_chainOfAtom[static_cast<size_t>(a)] >= 0) ||
            chains.mas_capAtoms.IsMem(a);
        if (!chainAtom)
            continue;
        if (!allowed.IsMem(a)) {
            vrSet own = allowed;
            own.SetMem(a);
            chains.ToggleTurns(sdg.m_adj->Path_AA(a, ~own));
            continue;
        }
        const vrSet* part = nullptr;
        for (const vrSet& p : parts)
            if (p.IsMem(a)) {
                part = &p;
                break;
            }
        if (!part) {
            parts.push_back(sdg.m_adj->Path_AA(a, excluded));
            part = &parts.back();
        }
        chains.ToggleTurns(*part);
    }
}

double SDG::sdg_Reflector::Magnitude() const { return std::fabs(m_p1.x - m_p0.x) + std::fabs(m_p1.y - m_p0.y); }
