// Perception of characteristic groups by element family, acid recognition, the atoms no parent
// may hold and the choice of the principal characteristic group.

#include "sn_baseGroupFinder.h"
#include "sn_atomHelpers.h"

#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_fgSyntax.h"
#include "sn_isotopes.h"
#include "sn_lambdaNames.h"
#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_principalGroup.h"
#include "sn_structname.h"
#include "sn_structutils.h"

#include "vrAtom.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"
#include "vrVal.h"

#include <algorithm>

namespace {

using snatoms::ChargeOf;
using snatoms::HydrogenCount;

const SNConfig* Options() { return &StructName::Instance()->Config(); }

int GroupAtomElement(const vrMolecule& mol, int atom)
{
    if (atom < 0 || atom >= mol.GetNA())
        return 0;
    return mol.GetAtom(atom)->GetElement();
}

bool IsChalcogen(int e) { return e == 8 || e == 16 || e == 34 || e == 52 || e == 84; }
bool IsHalogenOrAstatine(int e) { return e == 9 || e == 17 || e == 35 || e == 53 || e == 85; }
bool IsCarbonGroup(int e) { return e == 6 || e == 14 || e == 32 || e == 50 || e == 82; }
bool IsHeavyChalcogenOrCarbonGroup(int e) { return IsCarbonGroup(e) || (IsChalcogen(e) && e != 8); }

int BondOrder(const vrMolecule& mol, int a, int b) { return SNBondOrder(mol, SNFindBond(mol, a, b)); }

SNQueryMatch MakeMatch(int anchor, const vrSet& atoms) { return SNQueryMatch(anchor, atoms, vrSet(), {}, {}, {}, {}); }

// Files one match under the kind unless an equal one (same anchor and atoms) is there already.
void File(SNGroupMatches& matches, molecularBaseType kind, int anchor, const vrSet& atoms)
{
    std::vector<SNQueryMatch>& list = matches[kind];
    for (const SNQueryMatch& m : list)
        if (m.firstAtom == anchor && m.atoms == atoms)
            return;
    list.push_back(MakeMatch(anchor, atoms));
}

const SNFunctionalNameSyntax* Syntax(molecularBaseType kind)
{
    const SNFunctionalNameSyntax* syntax = StructName::Instance()->GetFunctionalGroupImpl(kind);
    static const SNFunctionalNameSyntax plain;
    return syntax ? syntax : &plain;
}

}  // namespace

// The ring-rules flag is taken for callers that pass it; no rule of the finder reads it.
SNNamedObjectFinder::SNNamedObjectFinder(const SNNamedObject* named, bool /*ringRulesOnly*/)
    : m_named(named)
{
}

bool SNNamedObjectFinder::IsSubstituentContext() const { return m_named && m_named->IsSubstituent(); }

const vrSet& SNNamedObjectFinder::AttachmentAtoms() const
{
    static const vrSet none;
    return IsSubstituentContext() ? m_named->GetAttachmentAtoms() : none;
}

int SNNamedObjectFinder::OutermostValence(int atom) const
{
    // Walk up the substituent tree to the molecule the naming started from.
    const SNNamedObject* named = m_named;
    int current = atom;
    while (named && named->IsSubstituent()) {
        const auto* substituent = dynamic_cast<const SNNamedObjectSubstituent*>(named);
        if (!substituent)
            break;
        const std::vector<int>& toParent = substituent->GetSubToMoleculeAtoms();
        if (current < 0 || current >= static_cast<int>(toParent.size()))
            return 0;
        current = toParent[static_cast<size_t>(current)];
        named = named->GetParent();
    }
    return named ? vrValence(named->GetMolecule(), current) : 0;
}

void SNNamedObjectFinder::GetAtomicTopology()
{
    const vrMolecule& mol = m_named->GetMolecule();
    const vrSet& featureless = mol.GetValenceInfo()->FeaturelessHydrogenAtoms();
    for (int a = mol.GetNA() - 1; a >= 0; --a) {
        if (featureless.IsMem(a))
            continue;
        const int n = vrNatch(mol, a);
        const int heavy = (vrAlpha_AA(mol, a) - featureless).Count();
        if (n <= 1 || mol.GetAtom(a)->GetRadical() != 0 || heavy == 1) {
            DebugPrint(Options(), "Found an endpoint at atom number %d\n", a);
            m_endPoints[a] = a;
        }
    }
}

void SNNamedObjectFinder::FindHeteroAtoms()
{
    const vrMolecule& mol = m_named->GetMolecule();
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int e = GroupAtomElement(mol, a);
        if (e != 6 && e != 1)
            m_heteroAtoms.SetMem(a);
    }
}

vrSet* SNNamedObjectFinder::GetRequiredBaseAtoms()
{
    if (m_requiredBaseAtoms.Count() == 0 && m_named && (m_named->IsSubset() || m_named->IsSubstituent()))
        m_requiredBaseAtoms = m_named->GetAttachmentAtoms();
    return &m_requiredBaseAtoms;
}

void SNNamedObjectFinder::FindForbiddenSubstituents(const vrMolecule& mol, vrSet& forbidden) const
{
    for (int i = 0; i < mol.GetNA(); ++i) {
        const int e = GroupAtomElement(mol, i);
        const int n = vrNatch(mol, i);
        const int q = ChargeOf(mol, i);
        if (IsHalogenOrAstatine(e) && n >= 2) {
            int oxo = 0;
            for (int k = 0; k < n; ++k) {
                const int x = vrAatch(mol, i, k);
                oxo += IsChalcogen(GroupAtomElement(mol, x)) && BondOrder(mol, i, x) == 2 ? 1 : 0;
            }
            if (oxo == n - 1)
                forbidden.SetMem(i);
            continue;
        }
        if (e != 7)
            continue;
        // An isocyanato group, -N=C=O, is a prefix only: its carbon never joins a parent chain.
        if (q == 0 && n == 2) {
            int centre = -1, single = 0;
            for (int k = 0; k < n; ++k) {
                const int x = vrAatch(mol, i, k);
                if (GroupAtomElement(mol, x) == 6 && BondOrder(mol, i, x) == 2 && vrNatch(mol, x) == 2)
                    centre = x;
                single += BondOrder(mol, i, x) == 1 ? 1 : 0;
            }
            const int oxygen = centre >= 0 ? vrOtherAtom(mol, centre, i, nullptr) : -1;
            if (single == 1 && oxygen >= 0 && GroupAtomElement(mol, oxygen) == 8 && vrNatch(mol, oxygen) == 1 &&
                BondOrder(mol, centre, oxygen) == 2 && ChargeOf(mol, centre) == 0 && ChargeOf(mol, oxygen) == 0) {
                forbidden.SetMem(i);
                forbidden.SetMem(centre);
                forbidden.SetMem(oxygen);
                continue;
            }
        }
        if (q == 1) {
            vrSet doubleOxo, singleOxide, isocyanide;
            for (int k = 0; k < n; ++k) {
                const int x = vrAatch(mol, i, k);
                const int order = BondOrder(mol, i, x);
                const int ex = GroupAtomElement(mol, x);
                if (IsChalcogen(ex) && order == 2 && ChargeOf(mol, x) == 0 && vrNatch(mol, x) == 1)
                    doubleOxo.SetMem(x);
                if (IsChalcogen(ex) && order == 1 && ChargeOf(mol, x) == -1 && vrNatch(mol, x) == 1)
                    singleOxide.SetMem(x);
                if (ex == 6 && order == 3 && ChargeOf(mol, x) == -1 && vrNatch(mol, x) == 1)
                    isocyanide.SetMem(x);
            }
            if (isocyanide.Count() > 0 && doubleOxo.Count() == 0 && singleOxide.Count() == 0) {
                forbidden.SetMem(i);
                forbidden += isocyanide;
            } else if (doubleOxo.Count() > 0 && singleOxide.Count() > 0) {
                forbidden.SetMem(i);
                forbidden += doubleOxo;
                forbidden += singleOxide;
            }
        } else if (q == -1 && n == 1) {
            const int g = vrAatch(mol, i, 0);
            if (BondOrder(mol, i, g) == 2 && GroupAtomElement(mol, g) == 7 && ChargeOf(mol, g) == 1 &&
                vrNatch(mol, g) == 2) {
                const int h = vrOtherAtom(mol, g, i, nullptr);
                if (h >= 0 && BondOrder(mol, g, h) == 2) {
                    forbidden.SetMem(i);
                    forbidden.SetMem(g);
                    if (GroupAtomElement(mol, h) == 7 && ChargeOf(mol, h) == 0)
                        forbidden.SetMem(h);
                }
            }
        } else if (q == 0 && n == 2) {
            const int a0 = vrAatch(mol, i, 0);
            const int a1 = vrAatch(mol, i, 1);
            const int o0 = BondOrder(mol, i, a0);
            const int o1 = BondOrder(mol, i, a1);
            if (!((o0 == 2 && o1 == 1) || (o0 == 1 && o1 == 2)))
                continue;
            const int l = o0 == 2 ? a0 : a1;
            const int el = GroupAtomElement(mol, l);
            if (IsChalcogen(el) && vrNatch(mol, l) == 1) {
                if (!IsSubstituentContext() || OutermostValence(l) == GetHeteroatomStandardBondingNumber(el)) {
                    forbidden.SetMem(i);
                    forbidden.SetMem(l);
                }
            } else if (el == 6 && vrNatch(mol, l) == 2) {
                const int o = vrOtherAtom(mol, l, i, nullptr);
                if (o >= 0 && BondOrder(mol, l, o) == 2 && IsChalcogen(GroupAtomElement(mol, o)) &&
                    vrNatch(mol, o) == 1) {
                    forbidden.SetMem(i);
                    forbidden.SetMem(l);
                    forbidden.SetMem(o);
                }
            }
        } else if (q == 0 && n == 1) {
            const int g = vrAatch(mol, i, 0);
            if (BondOrder(mol, i, g) != 3 || GroupAtomElement(mol, g) != 6 || ChargeOf(mol, g) != 0 ||
                vrNatch(mol, g) != 2)
                continue;
            const int h = vrOtherAtom(mol, g, i, nullptr);
            if (h < 0 || BondOrder(mol, g, h) != 1 || !IsChalcogen(GroupAtomElement(mol, h)) || vrValence(mol, h) != 2)
                continue;
            const int c = vrOtherAtom(mol, h, g, nullptr);
            if (!(c >= 0 && IsChalcogen(GroupAtomElement(mol, c)) && vrValence(mol, c) < 3)) {
                forbidden.SetMem(i);
                forbidden.SetMem(g);
                forbidden.SetMem(h);
            }
        }
    }
}

bool SNNamedObjectFinder::IsNeighborInSet(const vrSet& set, int atom, int* out) const
{
    const vrSet common = vrAlpha_AA(m_named->GetMolecule(), atom) & set;
    if (common.Count() == 0)
        return false;
    if (out)
        *out = common.NextMem(-1);
    return true;
}

// ---- Acids ----

void SNNamedObjectFinder::GetAcidMatches(const vrMolecule& mol, SNGroupMatches& matches)
{
    // Carbon centres carrying one oxo and one hydroxy chalcogen and one further arm (a carbon
    // or the hydrogen of formic acid): the carboxylic acids.
    for (int c = 0; c < mol.GetNA(); ++c) {
        if (GroupAtomElement(mol, c) != 6 || vrIsAtomInRing(mol, c) || m_forbidden.IsMem(c) || ChargeOf(mol, c) != 0)
            continue;
        int oxo = -1;
        int hydroxy = -1;
        int arms = HydrogenCount(mol, c);
        bool other = false;
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int x = vrAatch(mol, c, k);
            const int ex = GroupAtomElement(mol, x);
            const int order = BondOrder(mol, c, x);
            if (ex == 1)
                continue;
            if (ex == 8 && order == 2 && vrNatch(mol, x) == 1 && ChargeOf(mol, x) == 0 && oxo < 0)
                oxo = x;
            else if (ex == 8 && order == 1 && vrNatch(mol, x) == 1 && ChargeOf(mol, x) == 0 &&
                     HydrogenCount(mol, x) == 1 && hydroxy < 0)
                hydroxy = x;
            else if (ex == 6 && order == 1)
                ++arms;
            else
                other = true;
        }
        if (oxo < 0 || hydroxy < 0 || other || arms != 1)
            continue;
        vrSet atoms;
        atoms.SetMem(oxo);
        atoms.SetMem(hydroxy);
        File(matches, baseTypeCarboxylicAcid, c, atoms);
    }
}

// ---- Chalcogens joined by a double bond ----

void SNNamedObjectFinder::GetDoublyBondedChalcogenMatches(const vrMolecule& mol, SNGroupMatches& matches) const
{
    const bool substituent = IsSubstituentContext();
    const vrSet& attachment = AttachmentAtoms();
    int esterLike = 0;
    for (int x = 0; x < mol.GetNA(); ++x) {
        const int ex = GroupAtomElement(mol, x);
        if (!IsChalcogen(ex) || vrIsAtomInRing(mol, x) || m_forbidden.IsMem(x))
            continue;
        const int h = HydrogenCount(mol, x);
        const int m = vrNatch(mol, x);
        if (attachment.IsMem(x))
            // A lone chalcogen standing for a double free valence is named by its substituent.
            continue;
        if (h != 0 || m != 1 || ChargeOf(mol, x) != 0)
            continue;
        const int y = vrAatch(mol, x, 0);
        if (SNBondOrder(mol, vrBatch(mol, x, 0)) != 2)
            continue;
        if (substituent && !attachment.IsMem(x) && !attachment.IsMem(y))
            continue;
        const int ey = GroupAtomElement(mol, y);
        const bool ringY = vrIsAtomInRing(mol, y);
        vrSet atoms;
        atoms.SetMem(x);
        if (ey == 6 && HydrogenCount(mol, y) > 0) {
            File(matches, baseTypeAldehyde, y, atoms);
        } else if (IsCarbonGroup(ey)) {
            File(matches, baseTypeKetone, y, atoms);
            if (!substituent && !ringY)
                for (int k = 0; k < vrNatch(mol, y); ++k) {
                    const int z = vrAatch(mol, y, k);
                    if (IsChalcogen(GroupAtomElement(mol, z)) && vrNatch(mol, z) == 2 && !vrIsAtomInRing(mol, z)) {
                        const int w = vrOtherAtom(mol, z, y, nullptr);
                        if (w >= 0 && GroupAtomElement(mol, w) == 7 && !vrIsAtomInRing(mol, w)) {
                            ++esterLike;
                            break;
                        }
                    }
                }
        } else if (ey == 7 || ey == 83) {
            continue;
        } else if (ey == 15 || ey == 33 || ey == 51) {
            if (ringY || vrValence(mol, y) == 5)
                File(matches, baseTypeHeteroatomOxide, -1, atoms);
        } else if (ey == 8 && ringY) {
            ThrowSNException(1170);
        } else if (IsChalcogen(ey) && ringY) {
            // A ring sulfur's oxo groups are prefixes cited with its bonding number where the
            // ring is not the parent ("1,1-dioxo-1lambda6-thiolan-3-yl").
            if (!SNIsLambdaBondingAtom(mol, y))
                File(matches, baseTypeHeteroatomOxide, -1, atoms);
        } else if (IsChalcogen(ey)) {
            const int ny = vrNatch(mol, y);
            int carbons = 0, nitrogens = 0, setChalcogens = 0, phosphorus = 0;
            bool sameElement = false;
            for (int k = 0; k < ny; ++k) {
                const int z = vrAatch(mol, y, k);
                const int ez = GroupAtomElement(mol, z);
                carbons += ez == 6;
                nitrogens += ez == 7;
                setChalcogens += GetChalcogenSet().IsMem(ez) ? 1 : 0;
                phosphorus += ez == 15;
                sameElement = sameElement || ez == ey;
            }
            const int valence = OutermostValence(y);
            bool ketone;
            if (ny == 4 && carbons == 2 && nitrogens == 1)
                ketone = true;
            else if (ny == 2 || sameElement)
                ketone = true;
            else if (valence == 4)
                ketone = false;
            else if (valence == 6)
                ketone = ny == 3 && setChalcogens == 2 && phosphorus >= 1;
            else
                ketone = true;
            if (ketone)
                File(matches, baseTypeKetone, -1, atoms);
        }
    }
    const auto ketones = matches.find(baseTypeKetone);
    if (ketones != matches.end() && esterLike == static_cast<int>(ketones->second.size()))
        matches.erase(ketones);
    if (substituent) {
        const auto aldehydes = matches.find(baseTypeAldehyde);
        if (aldehydes != matches.end() && static_cast<int>(aldehydes->second.size()) != attachment.Count())
            matches.erase(aldehydes);
    }
}

// ---- Chalcogens with single bonds ----

void SNNamedObjectFinder::GetChalcogenMatches(const vrMolecule& mol, SNGroupMatches& matches) const
{
    const bool substituent = IsSubstituentContext();
    const vrSet& attachment = AttachmentAtoms();
    int b = 0;
    if (substituent && attachment.Count() > 0)
        if (const auto* s = dynamic_cast<const SNNamedObjectSubstituent*>(m_named))
            b = s->GetBaseBondOrder(attachment.NextMem(-1));
    const vrSet nonStandard = vrAtomsWithNonStandardValence(mol);
    const vrSet isotopicHydrogens = GetNonStandardIsotopes(mol, 1);
    for (int x = 0; x < mol.GetNA(); ++x) {
        const int ex = GroupAtomElement(mol, x);
        if (!IsChalcogen(ex) || nonStandard.IsMem(x) || vrIsAtomInRing(mol, x) || m_forbidden.IsMem(x))
            continue;
        const vrSet counted = vrAlpha_AA(mol, x) - isotopicHydrogens;
        const int t = counted.Count();
        if (t == 0)
            continue;
        const int y = counted.NextMem(-1);
        const int order = BondOrder(mol, x, y);
        if ((b == 0 && order != 1) || (b > 0 && order + b > 2) || vrSumOfBondOrdersToAtom(mol, x) > 2)
            continue;
        vrSet atoms;
        atoms.SetMem(x);
        const int ey = GroupAtomElement(mol, y);
        molecularBaseType kind = baseTypeNone;
        const int q = ChargeOf(mol, x);
        if (q == -1) {
            if (t != 1)
                ThrowSNException(1013);
            const bool ringY = vrIsAtomInRing(mol, y);
            if (ey == 7 && ChargeOf(mol, y) == 1) {
                if (vrHasAttachedBondOfOrder(mol, y, 3, -1) >= 0)
                    ThrowSNException(1013);
                kind = vrHasAttachedBondOfOrder(mol, y, 2, -1) >= 0 ? baseTypeImineOxide : baseTypeAmineOxide;
            } else if (ey == 7 && (b > 0 || !ringY)) {
                ThrowSNException(1013);
            } else if (ey == ex && !ringY && vrNatch(mol, y) <= 2) {
                ThrowSNException(1013);
            } else if (ringY || IsHeavyChalcogenOrCarbonGroup(ey)) {
                kind = baseTypeAlcoholate;
            }
        } else if (q == 0) {
            int partner = -1;
            bool secondPartner = false;
            for (int k = 0; k < t && k < vrNatch(mol, x); ++k) {
                const int z = vrAatch(mol, x, k);
                if (!vrIsAtomInRing(mol, z) && vrSumOfBondOrdersToAtom(mol, z) <= 2 && GroupAtomElement(mol, z) == ex) {
                    if (partner < 0)
                        partner = z;
                    else
                        secondPartner = true;
                }
            }
            if (partner < 0) {
                if (substituent && !attachment.IsMem(x))
                    kind = baseTypeNone;
                else if (t == 1 && vrIsAtomInRing(mol, y))
                    kind = baseTypeAlcohol;
                else if (t != 1)
                    kind = baseTypeNone;
                else if (IsHeavyChalcogenOrCarbonGroup(ey) || (ey == 7 && nonStandard.IsMem(y)) || substituent)
                    kind = baseTypeAlcohol;
                // Thiols are named by a road of their own where they are principal and are
                // sulfanyl prefixes everywhere else: never an alcohol's suffix or hydroxy prefix.
                if (kind == baseTypeAlcohol && ex != 8)
                    kind = baseTypeNone;
            } else if (attachment.IsMem(partner) && !secondPartner && ex == 8) {
                // Peroxides are perceived only inside substituents.
                bool otherSame = false;
                for (int k = 0; k < vrNatch(mol, partner); ++k) {
                    const int w = vrAatch(mol, partner, k);
                    otherSame = otherSame || (w != x && !vrIsAtomInRing(mol, w) && GroupAtomElement(mol, w) == ex);
                }
                if (!otherSame) {
                    if (ChargeOf(mol, partner) != 0)
                        ThrowSNException(1013);
                    atoms.SetMem(partner);
                    const bool two = vrNatch(mol, partner) == 2;
                    if (t == 1)
                        kind = b == 1 && two ? baseTypePeroxide : baseTypeHydroperoxide;
                    else if (t == 2)
                        kind = two ? baseTypePeroxide : baseTypeHydroperoxide;
                    else
                        kind = baseTypeHydroperoxide;
                }
            }
        }
        if (kind == baseTypeNone)
            continue;
        if (atoms.Count() == mol.GetNB()) {
            File(matches, kind, -1, atoms);
            continue;
        }
        const vrSet neighbours = vrAlpha_AA(mol, atoms) - atoms;
        for (int w = neighbours.NextMem(-1); w >= 0; w = neighbours.NextMem(w))
            if (GroupAtomElement(mol, w) != 1)
                File(matches, kind, w, atoms);
    }
}

// ---- Nitrogen ----

void SNNamedObjectFinder::GetNitrogenMatches(const vrMolecule& mol, SNGroupMatches& matches) const
{
    const bool substituent = IsSubstituentContext();
    const vrSet& attachment = AttachmentAtoms();
    const auto* asSubstituent = dynamic_cast<const SNNamedObjectSubstituent*>(m_named);
    for (int nAtom = 0; nAtom < mol.GetNA(); ++nAtom) {
        if (GroupAtomElement(mol, nAtom) != 7 || vrIsAtomInRing(mol, nAtom) || m_forbidden.IsMem(nAtom))
            continue;
        const int n = vrNatch(mol, nAtom);
        const int q = ChargeOf(mol, nAtom);
        const int bb = attachment.IsMem(nAtom) && asSubstituent ? asSubstituent->GetBaseBondOrder(nAtom) : 0;
        if (substituent && !attachment.IsMem(nAtom)) {
            const bool nitrileEnd = n == 1 && SNBondOrder(mol, vrBatch(mol, nAtom, 0)) == 3 &&
                GroupAtomElement(mol, vrAatch(mol, nAtom, 0)) == 6;
            if (!nitrileEnd)
                continue;
        }
        if (OutermostValence(nAtom) != GetHeteroatomStandardBondingNumber(7) && q == 0)
            continue;
        vrSet atoms;
        atoms.SetMem(nAtom);
        // Diazonium; a nitrogen bonded to another open-chain nitrogen takes no other kind here.
        bool nitrogenNeighbour = false;
        for (int k = 0; k < n; ++k) {
            const int a = vrAatch(mol, nAtom, k);
            if (GroupAtomElement(mol, a) != 7 || vrIsAtomInRing(mol, a) || m_forbidden.IsMem(a))
                continue;
            nitrogenNeighbour = true;
            if (q == 1 && ChargeOf(mol, a) == 0 && BondOrder(mol, nAtom, a) == 3 && vrNatch(mol, a) == 1 && n == 2) {
                const int r = vrOtherAtom(mol, nAtom, a, nullptr);
                if (r >= 0 && ChargeOf(mol, r) == 0) {
                    atoms.SetMem(a);
                    File(matches, baseTypeDiazonium, r, atoms);
                }
            }
            break;
        }
        if (nitrogenNeighbour)
            continue;
        int oxide = -1;
        if (IsNitrogenOxide(mol, nAtom, &oxide)) {
            if (substituent)
                continue;
            atoms.SetMem(oxide);
            const bool d = vrHasAttachedBondOfOrder(mol, nAtom, 2, -1) >= 0 || n == 3;
            for (int k = 0; k < n; ++k) {
                const int a = vrAatch(mol, nAtom, k);
                if (a == oxide)
                    continue;
                const int order = BondOrder(mol, nAtom, a);
                if (order == 2)
                    File(matches, baseTypeImineOxide, a, atoms);
                else if (order == 1 && !d)
                    File(matches, baseTypeAmineOxide, a, atoms);
                else if (order != 1)
                    ThrowSNException(1013);
            }
            continue;
        }
        bool hydroxylamine = false;
        if (!substituent && (q == 0 || q == 1))
            for (int k = 0; k < n; ++k) {
                const int c = vrAatch(mol, nAtom, k);
                const int ec = GroupAtomElement(mol, c);
                if (!IsChalcogen(ec) || ChargeOf(mol, c) != 0 || vrSumOfBondOrdersToAtom(mol, c) > 2)
                    continue;
                // A sulfenamide's sulfur on a carbon is a sulfanyl prefix of the amine.
                if (SNIsSulfanylOnAmine(mol, nAtom, c))
                    continue;
                bool single = BondOrder(mol, nAtom, c) == 1;
                bool dbl = BondOrder(mol, nAtom, c) == 2;
                vrSet extra;
                for (int j = 0; j < vrNatch(mol, c); ++j) {
                    const int kk = vrAatch(mol, c, j);
                    if (kk == nAtom)
                        continue;
                    const int ek = GroupAtomElement(mol, kk);
                    if (!IsChalcogen(ek)) {
                        dbl = false;
                        continue;
                    }
                    if (ek == ec && vrSumOfBondOrdersToAtom(mol, c) == 2)
                        single = false;
                    if (BondOrder(mol, c, kk) == 2)
                        extra.SetMem(kk);
                    else
                        dbl = false;
                }
                vrSet pair = atoms;
                pair.SetMem(c);
                if (single) {
                    File(matches, q == 1 ? baseTypeHydroxylAmmonium : baseTypeHydroxylAmine, -1, pair);
                    hydroxylamine = true;
                }
                if (dbl) {
                    File(matches, baseTypeChalcogenImine, -1, pair + extra);
                    hydroxylamine = true;
                }
            }
        molecularBaseType last = baseTypeNone;
        bool filed = false;
        for (int k = 0; k < n; ++k) {
            const int a = vrAatch(mol, nAtom, k);
            const int ea = GroupAtomElement(mol, a);
            if (ea == 1)
                continue;
            const int f = bb != 0 ? bb : BondOrder(mol, nAtom, a);
            const bool special =
                IsChalcogen(ea) && f == 2 && OutermostValence(a) != GetHeteroatomStandardBondingNumber(ea);
            const int anchor = attachment.IsMem(nAtom) && !special ? -1 : a;
            molecularBaseType kind = baseTypeNone;
            if (f == 3 && q == 0 && (substituent || ea == 6) && n == 1 && bb == 0)
                kind = baseTypeCarboxylicNitrile;
            else if (f == 2 && q == 1)
                kind = baseTypeIminium;
            else if (f == 2 && q == 0 && (special || substituent || !IsChalcogen(ea)))
                kind = baseTypeImine;
            else if (f == 1 && hydroxylamine)
                continue;
            else if (f == 1 && q == 1)
                kind = baseTypeAmmonium;
            else if (f == 1 && q == 0)
                kind = baseTypeAmine;
            if (kind == baseTypeNone) {
                if (filed)
                    File(matches, last, f == 3 ? a : anchor, atoms);
                continue;
            }
            File(matches, kind, f == 3 ? a : anchor, atoms);
            last = kind;
            filed = true;
            if (kind == baseTypeImine && n == 2) {
                if (special) {
                    auto amines = matches.find(baseTypeAmine);
                    if (amines != matches.end()) {
                        auto& list = amines->second;
                        const auto hit = std::find_if(list.begin(), list.end(),
                                                      [&](const SNQueryMatch& m) { return m.atoms.IsMem(nAtom); });
                        if (hit != list.end())
                            list.erase(hit);
                        if (list.empty())
                            matches.erase(amines);
                    }
                    break;
                }
                const int other = vrOtherAtom(mol, nAtom, a, nullptr);
                if (other >= 0 && GroupAtomElement(mol, other) == 8 && ChargeOf(mol, other) == 0 &&
                    BondOrder(mol, nAtom, other) == 1 && ea == 6) {
                    vrSet oxime = atoms;
                    oxime.SetMem(other);
                    File(matches, HydrogenCount(mol, a) > 0 ? baseTypeAldehydeOxime : baseTypeKetoneOxime, a, oxime);
                }
            }
        }
        bool onlyHydrogens = true;
        for (int k = 0; k < n; ++k)
            onlyHydrogens = onlyHydrogens && GroupAtomElement(mol, vrAatch(mol, nAtom, k)) == 1;
        if (onlyHydrogens) {
            if (bb == 2)
                File(matches, q == 1 ? baseTypeIminium : baseTypeImine, -1, atoms);
            else if (bb == 1)
                File(matches, q == 1 ? baseTypeAmmonium : baseTypeAmine, -1, atoms);
        }
    }
    const auto imines = matches.find(baseTypeImine);
    const auto amines = matches.find(baseTypeAmine);
    if (imines != matches.end() && amines != matches.end()) {
        auto& list = amines->second;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const SNQueryMatch& m) {
                                      return std::any_of(imines->second.begin(), imines->second.end(),
                                                         [&](const SNQueryMatch& i) { return i.atoms == m.atoms; });
                                  }),
                   list.end());
        if (list.empty())
            matches.erase(amines);
    }
}

// ---- Remaining charges ----

void SNNamedObjectFinder::GetChargeMatches(const vrMolecule& mol, SNGroupMatches& matches) const
{
    vrSet setAside;
    for (int a = 0; a < mol.GetNA(); ++a) {
        int oxide = -1;
        if (GroupAtomElement(mol, a) == 7 && IsNitrogenOxide(mol, a, &oxide)) {
            setAside.SetMem(a);
            setAside.SetMem(oxide);
        }
    }
    for (int c = mol.GetNA() - 1; c >= 0; --c) {
        const int q = ChargeOf(mol, c);
        if (m_forbidden.IsMem(c) || setAside.IsMem(c) || q == 0)
            continue;
        bool claimed = false;
        for (const auto& [kind, list] : matches)
            for (const SNQueryMatch& m : list)
                claimed = claimed || m.atoms.IsMem(c) || (!vrIsAtomInRing(mol, c) && m.firstAtom == c);
        if (claimed)
            continue;
        File(matches, q > 0 ? baseTypeCation : baseTypeAnion, c, vrSet());
    }
}

// ---- Filing and choosing ----

void SNNamedObjectFinder::ApplyChainAndPGRestrictions(const vrSet& candidate, const vrSet& principal,
                                                      SNGroupMatches& out) const
{
    out.clear();
    const vrMolecule& mol = m_named->GetMolecule();
    const vrSet nonStandard = vrAtomsWithNonStandardValence(mol);
    SNGroupMatches kept;
    for (const auto& [kind, list] : m_groupMatches) {
        if (kind == baseTypeNone)
            continue;
        const bool excluded = Syntax(kind)->ExcludeBaseAtomFromChain();
        for (const SNQueryMatch& m : list) {
            const int a = m.firstAtom;
            const bool valid = a >= 0 && a < mol.GetNA();
            if (principal.Count() > 0 && m.atoms.Intersects(principal))
                continue;
            bool joinAnchor = false;
            if (candidate.Count() > 0) {
                const int lowest = candidate.NextMem(-1);
                if (excluded && vrIsAtomInRing(mol, lowest)) {
                    if (!valid || !IsNeighborInSet(candidate, a, nullptr))
                        continue;
                } else {
                    if (valid && !(excluded ? IsNeighborInSet(candidate, a, nullptr) : candidate.IsMem(a)))
                        continue;
                    if (m.atoms.Count() == 1 && vrAlpha_AB(mol, m.atoms.NextMem(-1)).Count() > 1)
                        continue;
                }
                joinAnchor = excluded && valid;
            }
            bool badNitrogen = false;
            for (int x = m.atoms.NextMem(-1); x >= 0; x = m.atoms.NextMem(x))
                badNitrogen = badNitrogen || (GroupAtomElement(mol, x) == 7 && nonStandard.IsMem(x));
            if (badNitrogen)
                continue;
            if (a != -1) {
                if (!valid)
                    continue;
                const int valence = OutermostValence(a);
                if (GroupAtomElement(mol, a) == 6 && ChargeOf(mol, a) == 0 && valence != 0 && valence != 4 &&
                    kind != baseTypeAlcoholate && kind != baseTypeKetone && kind != baseTypeAlcohol &&
                    kind != baseTypeAmine)
                    continue;
            }
            if (joinAnchor && !m.atoms.IsMem(a)) {
                vrSet atoms = m.atoms;
                atoms.SetMem(a);
                kept[kind].push_back(SNQueryMatch(m.firstAtom, atoms, m.baseChainAtoms, m.targetToQueryAtoms,
                                                  m.queryToTargetAtoms, m.targetToQueryBonds, m.queryToTargetBonds));
            } else {
                kept[kind].push_back(m);
            }
        }
    }
    if (!kept.empty())
        out = std::move(kept);
}

void SNNamedObjectFinder::GetFunctionalGroupsByType(const vrMolecule& mol, SNGroupMatches& out, const vrSet& candidate,
                                                    const vrSet& principal)
{
    out.clear();
    if (!m_groupMatchesFound) {
        GetAcidMatches(mol, m_groupMatches);
        GetDoublyBondedChalcogenMatches(mol, m_groupMatches);
        GetChalcogenMatches(mol, m_groupMatches);
        GetNitrogenMatches(mol, m_groupMatches);
        GetChargeMatches(mol, m_groupMatches);
        // A whole molecule keeps the nitriles, the acids and its most senior kind: the rest
        // are cited as prefixes.
        if (!IsSubstituentContext() && m_groupMatches.size() > 1) {
            SNGroupMatches reduced;
            const auto nitriles = m_groupMatches.find(baseTypeCarboxylicNitrile);
            if (nitriles != m_groupMatches.end())
                reduced[baseTypeCarboxylicNitrile] = nitriles->second;
            const auto acids = m_groupMatches.find(baseTypeCarboxylicAcid);
            if (acids != m_groupMatches.end())
                reduced[baseTypeCarboxylicAcid] = acids->second;
            reduced[m_groupMatches.begin()->first] = m_groupMatches.begin()->second;
            m_groupMatches = std::move(reduced);
        }
        m_groupMatchesFound = true;
    }
    SNGroupMatches restricted;
    ApplyChainAndPGRestrictions(candidate, principal, restricted);
    for (const auto& [kind, list] : restricted) {
        DebugPrint(Options(), "Found %d matches of functional group: %s\n", static_cast<int>(list.size()),
                   GetBaseTypeString(kind).c_str());
        const bool empties = Syntax(kind)->AllowsEmptySet();
        for (const SNQueryMatch& p : list) {
            if (p.atoms.Count() == 0 && !empties)
                continue;
            std::vector<SNQueryMatch>& target = out[kind];
            const bool seen = std::any_of(target.begin(), target.end(), [&](const SNQueryMatch& q) {
                return q.firstAtom == p.firstAtom && q.atoms == p.atoms;
            });
            if (!seen)
                target.push_back(p);
        }
    }
}

bool SNNamedObjectFinder::ChoosePrincipalGroup(molecularBaseType& kind, std::vector<SNQueryMatch>& matches)
{
    const vrMolecule& mol = m_named->GetMolecule();
    if (m_endPoints.empty() && m_heteroAtoms.Count() == 0) {
        GetAtomicTopology();
        FindHeteroAtoms();
        FindForbiddenSubstituents(mol, m_forbidden);
    }
    SNGroupMatches found;
    GetFunctionalGroupsByType(mol, found, vrSet(), vrSet());
    if (found.empty()) {
        DebugPrint(Options(), "The principal characteristic group of this molecule is: %s\n",
                   GetBaseTypeString(baseTypeNone).c_str());
        return false;
    }
    molecularBaseType chosen = baseTypeNone;
    std::vector<SNQueryMatch> chosenMatches;
    if (GetRequiredBaseAtoms()->Count() == 0) {
        bool charged = false;
        const bool cyanide = mol.GetNA() == 2 && mol.GetNB() == 1 && SNBondOrder(mol, 0) == 3;
        for (int a = 0; a < mol.GetNA(); ++a) {
            const int q = ChargeOf(mol, a);
            if (q == 0 || m_forbidden.IsMem(a) || (GroupAtomElement(mol, a) == 7 && IsNitrogenOxide(mol, a, nullptr)))
                continue;
            if (cyanide && GroupAtomElement(mol, a) == 6 && q == -1)
                continue;
            charged = true;
        }
        if (charged) {
            for (const auto& [k, list] : found) {
                std::vector<SNQueryMatch> retained;
                for (const SNQueryMatch& m : list) {
                    bool involves = k == baseTypeAnhydride;
                    if (m.atoms.Count() == 0)
                        involves = involves ||
                            (m.firstAtom >= 0 && m.firstAtom < mol.GetNA() && ChargeOf(mol, m.firstAtom) != 0);
                    for (int x = m.atoms.NextMem(-1); x >= 0; x = m.atoms.NextMem(x))
                        involves = involves || ChargeOf(mol, x) != 0;
                    if (involves)
                        retained.push_back(m);
                }
                if (!retained.empty()) {
                    chosen = k;
                    chosenMatches = retained;
                    break;
                }
            }
            if (chosen == baseTypeNone)
                return false;
        } else {
            chosen = found.begin()->first;
            chosenMatches = found.begin()->second;
        }
        const auto groups = Syntax(chosen)->GetRankedMatches(mol, chosenMatches);
        if (!groups.empty())
            chosenMatches = groups.front();
    } else {
        const vrSet& attachment = *GetRequiredBaseAtoms();
        for (const auto& [k, list] : found) {
            const bool excluded = Syntax(k)->ExcludeBaseAtomFromChain();
            std::vector<SNQueryMatch> retained;
            for (const SNQueryMatch& m : list)
                if ((attachment - m.atoms).Count() == 0 || (excluded && attachment.IsMem(m.firstAtom)))
                    retained.push_back(m);
            if (!retained.empty()) {
                chosen = k;
                chosenMatches = retained;
                break;
            }
        }
        if (chosenMatches.size() >= 2) {
            const auto groups = Syntax(chosen)->GetRankedMatches(mol, chosenMatches);
            if (!groups.empty() && !groups.front().empty())
                chosenMatches = groups.front();
        }
    }
    DebugPrint(Options(), "The principal characteristic group of this molecule is: %s\n",
               GetBaseTypeString(chosen).c_str());
    if (chosen == baseTypeNone)
        return false;
    kind = chosen;
    matches = std::move(chosenMatches);
    // Atoms of the principal matches that no chain may hold.
    if (Syntax(chosen)->UsesBaseChains(*m_named, matches))
        for (const SNQueryMatch& m : matches) {
            m_barredPrincipalAtoms += m.atoms;
            if (m.firstAtom >= 0)
                m_barredPrincipalAtoms.SetMem(m.firstAtom, false);
        }
    return true;
}
