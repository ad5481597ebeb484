// Perception of characteristic groups by element family, acid recognition, the atoms no parent
// may hold and the choice of the principal characteristic group.

#include "sn_baseGroupFinder.h"
#include "sn_atomHelpers.h"

#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_fgSyntax.h"
#include "sn_functionalGroups.h"
#include "sn_isotopes.h"
#include "sn_lambdaNames.h"
#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_parentHydride.h"
#include "sn_principalGroup.h"
#include "sn_structname.h"
#include "sn_structutils.h"
#include "sn_text.h"

#include "qkPeriodicTable.h"
#include "qkTimer.h"
#include "vrAtom.h"
#include "vrAtomCodes.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"
#include "vrStereoCIP.h"
#include "vrSymmetry.h"
#include "vrVal.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>

namespace {

// Per thread, as the naming run it scopes.
thread_local bool g_snEsterGroupsFiled = false;

}  // namespace

SNEsterGroupsFiled::SNEsterGroupsFiled()
    : m_before(g_snEsterGroupsFiled)
{
    g_snEsterGroupsFiled = true;
}

SNEsterGroupsFiled::~SNEsterGroupsFiled() { g_snEsterGroupsFiled = m_before; }

bool SNEsterGroupsFiled::On() { return g_snEsterGroupsFiled; }

namespace {

thread_local bool g_snRingNitrogenOxidesAsPrefixes = false;

}  // namespace

SNRingNitrogenOxidesAsPrefixes::SNRingNitrogenOxidesAsPrefixes()
    : m_before(g_snRingNitrogenOxidesAsPrefixes)
{
    g_snRingNitrogenOxidesAsPrefixes = true;
}

SNRingNitrogenOxidesAsPrefixes::~SNRingNitrogenOxidesAsPrefixes() { g_snRingNitrogenOxidesAsPrefixes = m_before; }

bool SNRingNitrogenOxidesAsPrefixes::On() { return g_snRingNitrogenOxidesAsPrefixes; }

namespace {

thread_local molecularBaseType g_snAmideKindFiled = baseTypeNone;

}  // namespace

SNAmideGroupsFiled::SNAmideGroupsFiled(molecularBaseType kind)
    : m_before(g_snAmideKindFiled)
{
    g_snAmideKindFiled = kind;
}

SNAmideGroupsFiled::~SNAmideGroupsFiled() { g_snAmideKindFiled = m_before; }

bool SNAmideGroupsFiled::On() { return g_snAmideKindFiled != baseTypeNone; }

molecularBaseType SNAmideGroupsFiled::Kind() { return g_snAmideKindFiled; }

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

// An open-chain carbon with an oxo oxygen, a ring nitrogen and an open-chain oxygen or nitrogen
// (`partner`): with an ester oxygen a carbamate of the ring's nitrogen, with an amine nitrogen a
// urea of it, the ring's carboxamide ("piperidine-1-carboxamide"), an amide of carbamic acid.
bool IsRingNitrogenCarbonylCentre(const vrMolecule& mol, int c, int partner)
{
    if (c < 0 || c >= mol.GetNA() || GroupAtomElement(mol, c) != 6 || vrIsAtomInRing(mol, c) || vrNatch(mol, c) != 3)
        return false;
    int oxo = 0, other = 0, ringNitrogen = 0;
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, c, k);
        const int e = GroupAtomElement(mol, x), order = SNBondOrder(mol, vrBatch(mol, c, k));
        oxo += e == 8 && order == 2 && vrNatch(mol, x) == 1 ? 1 : 0;
        // An ester's oxygen holds its alcohol's carbon too.
        const bool open = e == partner && order == 1 && !vrIsAtomInRing(mol, x) && ChargeOf(mol, x) == 0;
        other += open && (partner != 8 || vrNatch(mol, x) == 2) ? 1 : 0;
        ringNitrogen += e == 7 && order == 1 && vrIsAtomInRing(mol, x) ? 1 : 0;
    }
    return oxo == 1 && other == 1 && ringNitrogen == 1;
}

bool IsRingNitrogenCarbamateCentre(const vrMolecule& mol, int c) { return IsRingNitrogenCarbonylCentre(mol, c, 8); }

bool IsRingNitrogenUreaCentre(const vrMolecule& mol, int c) { return IsRingNitrogenCarbonylCentre(mol, c, 7); }

// Whether a whole molecule's carboxylic acids are amino acids: an acyclic nitrogen outside the
// acid groups two bonds from an acid carbon, or, where only ring nitrogens sit there, a nitrogen
// in a lone saturated five-membered ring of one nitrogen and four carbons (the proline ring).
// With `centreOf` (whether an atom is a stereocentre), an acyclic nitrogen counts only when it
// holds nothing but its carbon or that carbon is a centre, and the proline ring only as the
// acid's own with a bare nitrogen: an amide or hydrazide of an amino acid whose amino group
// bears a group has no amino acid's name ("2-((benzenesulfonyl)amino)acetamide"), and one with a
// centre there is named as drawn flat, its descriptor added, by the older roads, which cite it
// in front of the whole name.
bool AcidsAreAminoAcids(const vrMolecule& mol, const std::vector<SNQueryMatch>& acids,
                        const std::function<bool(int)>& centreOf = nullptr)
{
    const bool bareAminoGroups = static_cast<bool>(centreOf);
    vrSet anchors, acidAtoms;
    for (const SNQueryMatch& m : acids) {
        if (m.firstAtom >= 0)
            anchors.SetMem(m.firstAtom);
        acidAtoms += m.atoms;
    }
    const vrSet alpha = vrAlpha_AA(mol, anchors);
    vrSet bridges;
    for (int f = alpha.NextMem(-1); f >= 0; f = alpha.NextMem(f)) {
        const vrSet around = vrAlpha_AA(mol, f);
        for (int n = around.NextMem(-1); n >= 0; n = around.NextMem(n))
            if (snatoms::ElementOf(mol, n) == 7 && !acidAtoms.IsMem(n))
                bridges.SetMem(f);
    }
    const vrRingInfo* rings = vrGetRingInfo(mol);
    vrSet nitrogens;
    for (int f = bridges.NextMem(-1); f >= 0; f = bridges.NextMem(f)) {
        const vrSet around = vrAlpha_AA(mol, f);
        for (int n = around.NextMem(-1); n >= 0; n = around.NextMem(n))
            if (snatoms::ElementOf(mol, n) == 7 &&
                (!bareAminoGroups || snatoms::HeavyNeighbourCount(mol, n) == 1 || centreOf(f)))
                nitrogens.SetMem(n);
    }
    nitrogens -= rings->GetAtoms(rings->GetAtomsRings(nitrogens, vrRingInfo::kAnyAtom, vrRingInfo::kSSSR));
    if (nitrogens.Count() > 0)
        return true;
    bool nearNitrogen = false;
    for (int f = alpha.NextMem(-1); f >= 0 && !nearNitrogen; f = alpha.NextMem(f)) {
        const vrSet around = vrAlpha_AA(mol, f);
        for (int n = around.NextMem(-1); n >= 0 && !nearNitrogen; n = around.NextMem(n))
            nearNitrogen = snatoms::ElementOf(mol, n) == 7;
    }
    if (!nearNitrogen)
        return false;
    for (int n = 0; n < mol.GetNA(); ++n) {
        if (snatoms::ElementOf(mol, n) != 7)
            continue;
        const int block = rings->GetAtomsRBlocks(n).NextMem(-1);
        if (block < 0)
            continue;
        const vrSet blockRings = rings->GetRBlocksRings(block, vrRingInfo::kSSSR);
        if (blockRings.Count() != 1)
            continue;
        const vrSet& ring = rings->GetRing(blockRings.NextMem(-1)).atoms;
        int ringNitrogens = 0, ringCarbons = 0;
        for (int a = ring.NextMem(-1); a >= 0; a = ring.NextMem(a)) {
            ringNitrogens += snatoms::ElementOf(mol, a) == 7 ? 1 : 0;
            ringCarbons += snatoms::ElementOf(mol, a) == 6 ? 1 : 0;
        }
        if (ring.Count() != 5 || ringNitrogens != 1 || ringCarbons != 4)
            continue;
        // The bare proline ring holds the acid's carbon next to its nitrogen, which bears nothing
        // else (not a pyrrolidin-1-yl group, nor an N-acyl ring).
        if (bareAminoGroups &&
            (snatoms::HeavyNeighbourCount(mol, n) != 2 || !ring.Intersects(alpha & vrAlpha_AA(mol, n))))
            continue;
        const vrSet bonds = vrJoiningBonds(mol, ring);
        bool single = true;
        for (int b = bonds.NextMem(-1); b >= 0 && single; b = bonds.NextMem(b))
            single = SNBondOrder(mol, b) == 1;
        if (single)
            return true;
    }
    return false;
}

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

// With the ring-rules flag the ring seniority rules are not followed by the general ones.
SNNamedObjectFinder::SNNamedObjectFinder(const SNNamedObject* named, bool ringRulesOnly)
    : m_ringRulesOnly(ringRulesOnly)
    , m_named(named)
{
}

bool SNNamedObjectFinder::IsSubstituentContext() const { return m_named && m_named->IsSubstituent(); }

const vrSet& SNNamedObjectFinder::AttachmentAtoms() const
{
    static const vrSet none;
    return IsSubstituentContext() ? m_named->GetAttachmentAtoms() : none;
}

int SNNamedObjectFinder::OutermostAtom(int atom, const SNNamedObject** outermost) const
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
            return -1;
        current = toParent[static_cast<size_t>(current)];
        named = named->GetParent();
    }
    *outermost = named;
    return named ? current : -1;
}

int SNNamedObjectFinder::OutermostValence(int atom) const
{
    const SNNamedObject* named = nullptr;
    const int outer = OutermostAtom(atom, &named);
    return outer >= 0 ? vrValence(named->GetMolecule(), outer) : 0;
}

bool SNNamedObjectFinder::OutermostIsNonStandard(int atom)
{
    const SNNamedObject* outer = nullptr;
    const int o = OutermostAtom(atom, &outer);
    if (o < 0)
        return false;
    if (!m_outermostNonStandardKnown) {
        m_outermostNonStandard = vrAtomsWithNonStandardValence(outer->GetMolecule());
        m_outermostNonStandardKnown = true;
    }
    return m_outermostNonStandard.IsMem(o);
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

// ---- Acid recognition ----

namespace {

// A bond of an arm as its text writes it.
const char* BondTypeString(const vrMolecule& mol, int bond)
{
    const int order = bond >= 0 ? SNBondOrder(mol, bond) : 0;
    return order == 1 ? "-" : order == 2 ? "=" : order == 3 ? "#" : "?";
}

bool AcidIsPnictogen(int e) { return e == 7 || e == 15 || e == 33 || e == 51 || e == 83; }

bool AcidIsTransitionMetal(int z)
{
    return (z >= 21 && z <= 30) || (z >= 39 && z <= 48) || (z >= 57 && z <= 80) || (z >= 89 && z <= 112);
}

// One substituent of an acid centre, from the centre outwards.
struct AcidArm {
    AcidArm(int from, std::string text, std::vector<int> atoms)
        : from(from)
        , text(std::move(text))
        , atoms(std::move(atoms))
    {
    }
    bool IsChalcogen() const
    {
        return text == "-O" || text == "-S" || text == "-Se" || text == "-Te" || text == "=O" || text == "=S" ||
            text == "=Se" || text == "=Te";
    }
    bool IsHalide() const { return text == "-F" || text == "-Cl" || text == "-Br" || text == "-I"; }
    bool IsIsocyanate() const { return text == "-N=C=O" || text == "-N=C=S" || text == "-N=C=Se" || text == "-N=C=Te"; }
    bool IsPseudoHalide() const { return IsIsocyanate() || text == "-N=N=N" || text == "-N#C" || text == "-C#N"; }
    bool IsChalcogenPair() const
    {
        return atoms.size() == 2 && text.size() >= 2 && (text[1] == 'O' || text[1] == 'S' || text[1] == 'T');
    }
    int from;
    std::string text;
    std::vector<int> atoms;
};

// Whether a carboxylic acid's single-bonded oxygen arm ends at an oxime's nitrogen (open-chain,
// uncharged, its other bond a double bond to carbon): the O-acyl oxime is that acid's ester, its
// alcohol part the ylideneamino group ("(propan-2-ylidene)amino acetate").
bool IsOximeEsterArm(const vrMolecule& mol, const AcidArm& arm, int far)
{
    if (arm.text != "-O" || arm.atoms.size() != 1 || GroupAtomElement(mol, far) != 7 || vrIsAtomInRing(mol, far) ||
        ChargeOf(mol, far) != 0 || vrNatch(mol, far) != 2)
        return false;
    const int o = arm.atoms.front();
    const int c = vrAatch(mol, far, vrAatch(mol, far, 0) == o ? 1 : 0);
    return GroupAtomElement(mol, c) == 6 && BondOrder(mol, far, c) == 2;
}

// What the acid pass asks of the finder's named object.
struct AcidContext {
    const vrMolecule* mol = nullptr;
    const SNNamedObject* named = nullptr;
    bool substituent = false;
    vrSet attachment;
    vrSet parentAttachment;
    vrSet isotopicHydrogens;
    std::function<int(int)> outermostValence;
    std::function<int(int)> baseBondOrder;
};

// One candidate acid: a centre with its arms, their counts and its kind.
class PossibleAcid {
public:
    PossibleAcid(const AcidContext* context, int centre, int baseBondOrder, vrSet* forbidden);
    void DetermineArms();
    void CountArms();
    bool IsValidSubstituent() const;
    void RemoveSBArms();
    void Classify();
    void ValidateCharges();
    void ZeroCounters()
    {
        hydroxy = anionic = imino = ester = halide = pseudohalide = chalcogenPair = chalcogen = amino = attachedAmino =
            hydrazono = hydrazino = nitrilo = azo = r = single = dbl = dbl0 = 0;
    }

    const AcidContext* context;
    molecularBaseType kind = baseTypeNone;
    int centre;
    vrSet centres;
    int baseBondOrder;
    vrSet* forbidden;
    std::vector<AcidArm> arms;
    vrSet groupAtoms;
    bool valid = true;
    int element = 0, charge = 0, neighbours = 0, hydrogens = 0;
    int hydroxy = 0, anionic = 0, imino = 0, ester = 0, halide = 0, pseudohalide = 0, chalcogenPair = 0, chalcogen = 0,
        amino = 0, attachedAmino = 0, hydrazono = 0, hydrazino = 0, nitrilo = 0, azo = 0, r = 0, single = 0, dbl = 0,
        dbl0 = 0;

private:
    const vrMolecule& Mol() const { return *context->mol; }
    bool Allowed(int atom) const { return !forbidden || !forbidden->IsMem(atom); }
    bool IsAttachment(int atom) const { return context->attachment.IsMem(atom); }
    // The one other neighbour of a nitrogen arm atom that continues it as "-N-N" or "=N-N".
    int HydrazineContinuation(int a) const;
};

PossibleAcid::PossibleAcid(const AcidContext* context, int centre, int baseBondOrder, vrSet* forbidden)
    : context(context)
    , centre(centre)
    , baseBondOrder(baseBondOrder)
    , forbidden(forbidden)
{
    const vrMolecule& mol = Mol();
    centres.SetMem(centre);
    element = GroupAtomElement(mol, centre);
    charge = ChargeOf(mol, centre);
    const vrSet& isotopicH = context->isotopicHydrogens;
    neighbours = (vrAlpha_AA(mol, centre) - isotopicH).Count();
    hydrogens = HydrogenCount(mol, centre);
    const int n = vrNatch(mol, centre);
    if (baseBondOrder >= 2) {
        const bool sulfur = element == 16 && hydrogens == 0 && charge == 0 && neighbours == 2 && n >= 2 &&
            IsChalcogen(GroupAtomElement(mol, vrAatch(mol, centre, 0))) &&
            IsChalcogen(GroupAtomElement(mol, vrAatch(mol, centre, 1)));
        if (!sulfur) {
            valid = false;
            return;
        }
    }
    if (element == 6 && baseBondOrder == 0 && !(neighbours + hydrogens == 3 || (neighbours == 2 && hydrogens == 0))) {
        valid = false;
        return;
    }
    if (element == 8 || (charge != 0 && !(element == 7 && charge == 1))) {
        valid = false;
        return;
    }
    if (neighbours + context->parentAttachment.Count() == 1 && hydrogens == 0 && !IsHalogenOrAstatine(element)) {
        valid = false;
        return;
    }
    if (context->substituent && !IsAttachment(centre)) {
        int k = 0, l = 0, onAttachment = 0, attachmentNeighbour = -1;
        for (int i = 0; i < n; ++i) {
            const int x = vrAatch(mol, centre, i);
            if (IsAttachment(x)) {
                ++onAttachment;
                attachmentNeighbour = x;
                continue;
            }
            if (vrNatch(mol, x) == 1 && IsChalcogen(GroupAtomElement(mol, x))) {
                ++k;
                l += BondOrder(mol, centre, x) == 1 ? 1 : 0;
            }
        }
        if (!(element == 6 && neighbours == 3 && k == 2)) {
            const bool nitrogenLink = onAttachment == 1 && GroupAtomElement(mol, attachmentNeighbour) == 7 &&
                BondOrder(mol, centre, attachmentNeighbour) == 1;
            if (!nitrogenLink && (element == 7 || !AcidIsPnictogen(element) || l == 0))
                valid = false;
        }
    }
}

int PossibleAcid::HydrazineContinuation(int a) const
{
    const vrMolecule& mol = Mol();
    int found = -1, count = 0;
    for (int k = 0; k < vrNatch(mol, a); ++k) {
        const int m = vrAatch(mol, a, k);
        if (m == centre || GroupAtomElement(mol, m) == 1)
            continue;
        if (vrIsAtomInRing(mol, m) || !Allowed(m) || GroupAtomElement(mol, m) != 7 || BondOrder(mol, a, m) != 1 ||
            ChargeOf(mol, m) < 0)
            continue;
        bool otherNitrogen = false;
        for (int j = 0; j < vrNatch(mol, m); ++j) {
            const int y = vrAatch(mol, m, j);
            otherNitrogen = otherNitrogen || (y != a && GroupAtomElement(mol, y) == 7);
        }
        if (otherNitrogen)
            continue;
        found = m;
        ++count;
    }
    return count == 1 ? found : -1;
}

void PossibleAcid::DetermineArms()
{
    const vrMolecule& mol = Mol();
    for (int k = 0; k < vrNatch(mol, centre); ++k)
        if (GroupAtomElement(mol, vrAatch(mol, centre, k)) == 1)
            arms.emplace_back(centre, "R", std::vector<int>());
    for (int k = 0; k < vrNumImplicitHydrogens(mol, centre); ++k)
        arms.emplace_back(centre, "R", std::vector<int>());
    if (IsAttachment(centre) && hydrogens == 0)
        arms.emplace_back(centre, "R", std::vector<int>());
    vrSet pathAtoms;
    if (IsAttachment(centre) && context->parentAttachment.Count() > 1 && context->attachment.Count() > 1) {
        // The atoms on the way to the other attachment atoms belong to the substituent's parent.
        std::vector<int> previous(static_cast<size_t>(mol.GetNA()), -2);
        std::vector<int> queue{centre};
        previous[static_cast<size_t>(centre)] = -1;
        for (size_t i = 0; i < queue.size(); ++i)
            for (int k = 0; k < vrNatch(mol, queue[i]); ++k) {
                const int y = vrAatch(mol, queue[i], k);
                if (previous[static_cast<size_t>(y)] == -2) {
                    previous[static_cast<size_t>(y)] = queue[i];
                    queue.push_back(y);
                }
            }
        const vrSet& attachment = context->attachment;
        for (int t = attachment.NextMem(-1); t >= 0; t = attachment.NextMem(t))
            if (t != centre && previous[static_cast<size_t>(t)] != -2)
                for (int x = t; x != -1; x = previous[static_cast<size_t>(x)])
                    pathAtoms.SetMem(x);
        pathAtoms.SetMem(centre, false);
    }
    const bool carbonTwo = element == 6 && neighbours == 2;
    const vrSet near = vrAlpha_AA(mol, centre);
    for (int a = near.NextMem(-1); a >= 0; a = near.NextMem(a)) {
        const int ea = GroupAtomElement(mol, a);
        if (ea == 1)
            continue;
        const int b = BondOrder(mol, centre, a);
        const std::string t = std::string(BondTypeString(mol, SNFindBond(mol, centre, a))) + GetElementSymbol(ea);
        const int n = vrNatch(mol, a);
        const int h = HydrogenCount(mol, a);
        const int q = ChargeOf(mol, a);
        std::string text = "R";
        std::vector<int> atoms{a};
        auto other = [&](int atom, int not1) {
            for (int k = 0; k < vrNatch(mol, atom); ++k) {
                const int y = vrAatch(mol, atom, k);
                if (y != not1 && GroupAtomElement(mol, y) != 1)
                    return y;
            }
            return -1;
        };
        if (vrIsAtomInRing(mol, a) || pathAtoms.IsMem(a)) {
            text = "R";
        } else if (ea == 6) {
            const int nn = other(a, centre);
            if (b == 1 && n == 2 && nn >= 0 && GroupAtomElement(mol, nn) == 7 && BondOrder(mol, a, nn) == 3) {
                text = "-C#N";
                atoms = {a, nn};
            }
        } else if (ea == 7 && q == 1 && b == 1 && vrValence(mol, a) == 4) {
            // An ammonium nitrogen has no lone pair to give an amide: its group is a substituent
            // of the centre ("N,N,N-trimethyl-1-oxo-1-phenylmethanaminium"), not an arm.
            text = "R";
        } else if (ea == 7 && (vrValence(mol, a) == 3 || q != 0)) {
            const bool chargeOk = q >= 0 || carbonTwo;
            if (b == 3 && n == 1) {
                text = "#N";
            } else if (b == 2 && chargeOk) {
                const int m = HydrazineContinuation(a);
                if (m >= 0) {
                    text = "=N-N";
                    atoms = {a, m};
                } else if (n == 1 || Allowed(a)) {
                    text = "=N";
                }
            } else if (b == 1 && chargeOk) {
                const int bb = other(a, centre);
                if (n == 2 && h == 0 && bb >= 0) {
                    const int eb = GroupAtomElement(mol, bb);
                    const int d = other(bb, a);
                    if (eb == 7 && vrNatch(mol, bb) == 2 && d >= 0 && BondOrder(mol, bb, d) == 2) {
                        if (GroupAtomElement(mol, d) == 7 && ChargeOf(mol, d) == -1 && vrNatch(mol, d) == 1) {
                            text = "-N=N=N";
                            atoms = {a, bb, d};
                        } else if (Allowed(a)) {
                            text = "-N";
                        } else {
                            atoms.clear();
                        }
                    } else if (eb == 7) {
                        if (ChargeOf(mol, bb) == 0 && BondOrder(mol, a, bb) == 2 &&
                            (d < 0 || GroupAtomElement(mol, d) != 7)) {
                            text = "-N=N";
                            atoms = {a, bb};
                        } else if (BondOrder(mol, a, bb) != 1 || !Allowed(a)) {
                            atoms.clear();
                        } else {
                            text = "-N";
                        }
                    } else if (eb == 6 && ChargeOf(mol, bb) == -1 && vrNatch(mol, bb) == 1 &&
                               BondOrder(mol, a, bb) == 3 && q == 1) {
                        text = "-N#C";
                        atoms = {a, bb};
                    } else if (eb == 6 && vrNatch(mol, bb) == 2 && HydrogenCount(mol, bb) == 0) {
                        const int dd = other(bb, a);
                        if (dd >= 0 && IsChalcogen(GroupAtomElement(mol, dd))) {
                            text = t + BondTypeString(mol, SNFindBond(mol, a, bb)) + "C" +
                                BondTypeString(mol, SNFindBond(mol, bb, dd)) +
                                GetElementSymbol(GroupAtomElement(mol, dd));
                            atoms = {a, bb, dd};
                        } else {
                            text = "-N";
                        }
                    } else if (!Allowed(a)) {
                        atoms.clear();
                    } else {
                        text = "-N";
                    }
                } else {
                    const int m = HydrazineContinuation(a);
                    if (m >= 0) {
                        text = "-N-N";
                        atoms = {a, m};
                    } else if (Allowed(a) && context->parentAttachment.Count() <= 1 &&
                               !(IsAttachment(a) && context->baseBondOrder(a) > 1)) {
                        text = "-N";
                    }
                }
            }
        } else if (ea == 8 || ea == 16 || ea == 34 || ea == 52) {
            if (b == 2 && (n == 1 || q == 1)) {
                text = t;
            } else if (b == 1 && vrSumOfBondOrdersToAtom(mol, a) <= 2) {
                int found = -1, count = 0;
                for (int k = 0; k < n; ++k) {
                    const int m = vrAatch(mol, a, k);
                    if (m == centre || GroupAtomElement(mol, m) == 1)
                        continue;
                    if (vrIsAtomInRing(mol, m) || !Allowed(m) || vrSumOfBondOrdersToAtom(mol, m) > 2 ||
                        BondOrder(mol, a, m) != 1 || !IsChalcogen(GroupAtomElement(mol, m)) || vrValence(mol, m) > 2)
                        continue;
                    bool further = false;
                    for (int j = 0; j < vrNatch(mol, m); ++j) {
                        const int y = vrAatch(mol, m, j);
                        further = further ||
                            (y != a && IsChalcogen(GroupAtomElement(mol, y)) && BondOrder(mol, m, y) == 1 &&
                             vrValence(mol, y) < 3);
                    }
                    if (further)
                        continue;
                    found = m;
                    ++count;
                }
                if (count == 1) {
                    text = t + "-" + GetElementSymbol(GroupAtomElement(mol, found));
                    atoms = {a, found};
                } else {
                    text = t;
                }
            }
        } else if (ea == 9 || ea == 17 || ea == 35 || ea == 53) {
            if (b == 1 && n == 1 && q == 0 && h == 0)
                text = t;
        }
        if (text != "-N" && std::any_of(atoms.begin(), atoms.end(), [&](int x) { return IsAttachment(x); })) {
            text = "R";
            atoms.clear();
        }
        arms.emplace_back(centre, text, atoms);
    }
}

void PossibleAcid::CountArms()
{
    const vrMolecule& mol = Mol();
    const vrSet& isotopicH = context->isotopicHydrogens;
    for (const AcidArm& arm : arms) {
        if (arm.text == "R") {
            ++r;
            continue;
        }
        if (arm.text[0] == '=')
            ++dbl;
        else if (arm.text[0] == '-')
            ++single;
        if (arm.IsPseudoHalide()) {
            ++pseudohalide;
        } else if (arm.IsHalide()) {
            ++halide;
        } else if (arm.text == "-N") {
            ++(!arm.atoms.empty() && IsAttachment(arm.atoms[0]) ? attachedAmino : amino);
        } else if (arm.text == "=N") {
            ++imino;
        } else if (arm.text == "=N-N") {
            ++hydrazono;
        } else if (arm.text == "-N-N") {
            ++hydrazino;
        } else if (arm.text == "#N") {
            ++nitrilo;
        } else if (arm.text == "-N=N") {
            ++azo;
            ++r;
        } else if (arm.IsChalcogen()) {
            ++chalcogen;
            if (arm.text[0] == '-' && !arm.atoms.empty()) {
                const int x = arm.atoms[0];
                if (ChargeOf(mol, x) == -1)
                    ++anionic;
                else if (ChargeOf(mol, x) == 0)
                    ++((vrAlpha_AA(mol, x) - isotopicH - centres).Count() == 0 ? hydroxy : ester);
            }
        } else if (arm.atoms.size() == 2 && IsChalcogen(GroupAtomElement(mol, arm.atoms[0])) &&
                   IsChalcogen(GroupAtomElement(mol, arm.atoms[1]))) {
            ++chalcogenPair;
            if (vrNatch(mol, arm.atoms[1]) > 1)
                ++ester;
        }
    }
    dbl0 = dbl;
    if (element == 7 && charge == 1 && anionic >= 1) {
        ++dbl;
        --single;
        --anionic;
    }
    if (IsAttachment(centre) && baseBondOrder == 1 && !(element == 6 && dbl == 1 && single == 1))
        chalcogen += context->parentAttachment.Count();
    if (element == 6 && !context->substituent && neighbours == 2 && hydrogens == 0 && dbl != 2 && nitrilo != 1)
        valid = false;
}

bool PossibleAcid::IsValidSubstituent() const
{
    if (element == 6)
        return (r == 1 && chalcogenPair + chalcogen == single + dbl && ester == 0) ||
            (hydrazino + amino == 1 && attachedAmino == 1) || (amino == 1 && r == 1) ||
            (attachedAmino == 1 && r == 1) || (nitrilo == 1 && attachedAmino == 1);
    if (r == 1 && (qk::qkPeriodicTable::IsMetal(element) || hydrogens == 1) && single + dbl + 1 == chalcogen &&
        ester == 0)
        return true;
    if (IsChalcogen(element) && ((amino == 1 && r == 1) || (attachedAmino == 1 && r == 1 && hydrogens == 0)))
        return true;
    return false;
}

void PossibleAcid::RemoveSBArms()
{
    for (AcidArm& arm : arms)
        if (!arm.text.empty() && arm.text[0] == '-') {
            arm.text = "R";
            arm.atoms.clear();
        }
}

void PossibleAcid::Classify()
{
    const vrMolecule& mol = Mol();
    const int d = dbl, s = single, c = chalcogen, v = vrValence(mol, centre);
    std::string kindWord;
    const int e = element;
    if (e == 6) {
        const bool first = r == 1 &&
            ((baseBondOrder == 0 && (!context->substituent || hydrogens == 0)) ||
             (baseBondOrder == 1 && IsAttachment(centre) && hydrogens == 1 && d == 1 &&
              (s == 1 || (s == 0 && context->parentAttachment.Count() >= 2))));
        if (first) {
            if (hydrazono > 0 && c > 0)
                kindWord = "Hydrazonic";
            else if (imino > 0 && c > 0)
                kindWord = "Imidic";
            else if (d > 0)
                kindWord = "Carboxylic";
        } else if (r == 1 && amino + attachedAmino == 1) {
            kindWord = "Carboxylic";
        } else if (r == 0) {
            kindWord = "Carbon";
            if (d == 2 && imino == 1)
                for (int k = 0; k < std::min(2, vrNatch(mol, centre)); ++k) {
                    const int x = vrAatch(mol, centre, k);
                    if (GroupAtomElement(mol, x) == 7 && ChargeOf(mol, x) == -1) {
                        ++anionic;
                        break;
                    }
                }
        }
    } else if (e == 16 || e == 34 || e == 52 || e == 84) {
        const bool excepted = (v != 6 && d == 1 && r == 3) || (v == 6 && c == 3 && s == 2 && s + dbl0 == 3 && r == 2);
        if (d == 0) {
            if (e == 16 && vrNatch(mol, centre) >= 2 && c == 2 && GroupAtomElement(mol, vrAatch(mol, centre, 0)) == 8 &&
                GroupAtomElement(mol, vrAatch(mol, centre, 1)) == 8)
                kindWord = "Chalcogen";
        } else if (d >= 1 && d <= 2 && s <= 2 && !excepted) {
            kindWord = "Chalcogen";
        } else if (d >= 1 && d <= 2 && s <= 3 && baseBondOrder == 1 && !(d == 1 && r == 3)) {
            kindWord = "Chalcogen";
        }
    } else if (e == 5) {
        if ((d == 1 && s == 1) || (d == 0 && (c > 1 || anionic > 0)))
            kindWord = "Boron";
    } else if (e == 7) {
        if ((d == 1 || d == 2) &&
            ((s == 1 && r == 0 && imino == 0 && hydrazono == 0) ||
             (d == 1 && ((c == 3 && r == 1) || (c == 2 && dbl0 == 0)))))
            kindWord = "Nitrogen";
    } else if (e == 14) {
        if ((d == 0 && s == 4 && c == 4) || (d == 1 && s == 2))
            kindWord = "Silicon";
    } else if (e == 15 || e == 33 || e == 51) {
        const std::string name = e == 15 ? "Phosphorus" : e == 33 ? "Arsenic" : "Antimony";
        if (d == 1) {
            if ((baseBondOrder == 0 && r < 3) ||
                (baseBondOrder > 0 && ((r == 1 && s > 0) || ((r == 2 || r == 3) && context->attachment.Count() < 2))))
                kindWord = name;
        } else if (d == 2 && s == 1) {
            kindWord = name;
        } else if (d == 0 && (c >= 2 || anionic > 0) && r <= 2 && neighbours <= 4) {
            if (c < 2) {
                kindWord = name;
            } else {
                for (int k = 0; k < vrNatch(mol, centre); ++k) {
                    const int x = vrAatch(mol, centre, k);
                    const int ex = GroupAtomElement(mol, x);
                    if (ex == 7 || ex == 1)
                        continue;
                    const int shifted = AcidIsTransitionMetal(ex) ? ex : ex - ChargeOf(mol, x);
                    bool failed = BondOrder(mol, centre, x) != 1 &&
                        context->outermostValence(x) != GetHeteroatomStandardBondingNumber(shifted);
                    failed = failed ||
                        (ex == 6 && context->outermostValence(centre) != GetHeteroatomStandardBondingNumber(e));
                    if (failed) {
                        valid = false;
                        return;
                    }
                }
                if (context->substituent && neighbours >= 2) {
                    valid = false;
                    return;
                }
                kindWord = name;
            }
        }
    } else if (IsHalogenOrAstatine(e)) {
        if (r == 0 && ((s == 1 && d <= 3) || (e == 53 && d == 1 && s == 5)))
            kindWord = "Halogen";
    } else if (e == 13 || e == 31) {
        if (d == 1 && s == 1 && r == 0)
            kindWord = "Hetero";
    } else if (e == 30 || e == 40 || e == 50) {
        if (d == 1 && s == 2)
            kindWord = "Hetero";
    } else if (e == 22 || e == 24) {
        if ((d == 1 || d == 2) && s == 2)
            kindWord = "Hetero";
    } else if (e == 23) {
        if ((d == 2 && s == 1) || (d == 1 && s == 3))
            kindWord = "Hetero";
    } else if (e == 25) {
        if ((d == 3 && s == 1) || (d == 2 && s == 2))
            kindWord = "Hetero";
    } else if (e == 41 || e == 73) {
        if (d == 2 && s == 1)
            kindWord = "Hetero";
    } else if (e == 42 || e == 74) {
        if (d == 2 && s == 2)
            kindWord = "Hetero";
    } else if (e == 75) {
        if (d == 3 && s == 1)
            kindWord = "Hetero";
    } else if (e == 44) {
        if (d == 3 && (s == 1 || s == 2))
            kindWord = "Hetero";
    }
    std::string functionWord;
    if (anionic > 0) {
        if (context->substituent && anionic == 1 && (e == 15 || e == 33 || e == 51) && c >= 3) {
            functionWord = "Acid";
            r = 0;
            for (AcidArm& arm : arms) {
                if (arm.IsChalcogen() && arm.text[0] == '=') {
                    groupAtoms.clear();
                    if (!arm.atoms.empty())
                        groupAtoms.SetMem(arm.atoms[0]);
                    continue;
                }
                arm.text = "R";
                arm.atoms.clear();
                ++r;
            }
        } else {
            functionWord = "AcidAnion";
        }
    } else if (ester > 0) {
        functionWord = "Ester";
    } else if (hydroxy > 0) {
        functionWord = "Acid";
    } else if (halide > 0) {
        functionWord = "AcidHalide";
    } else if (pseudohalide > 0) {
        functionWord = "PseudoHalide";
    } else if (amino + attachedAmino > 0) {
        if (arms.size() == 3 && IsChalcogen(e) && context->substituent && c > 0 && imino == 0) {
            for (AcidArm& arm : arms)
                if (arm.text == "-N") {
                    if (!arm.atoms.empty())
                        groupAtoms.SetMem(arm.atoms[0], false);
                    arm.text = "R";
                    arm.atoms.clear();
                    --amino;
                    ++r;
                    break;
                }
            functionWord = "Acid";
        } else {
            functionWord = "Amide";
        }
    } else if (hydrazino > 0) {
        functionWord = kindWord == "Carboxylic" ? "Hydrazide" : "Amide";
    } else if (imino > 0 && (s > 0 || baseBondOrder > 0)) {
        functionWord = "Acid";
    } else if (e == 6 && d == 2 && imino == 1 && c == 1) {
        functionWord = "Acid";
    } else if (chalcogenPair > 0) {
        functionWord = "Acid";
    } else if (context->substituent) {
        functionWord = "Acid";
    }
    std::string identifier = "baseType" + kindWord + functionWord;
    if (e == 6 && r == 2 && hydrazono == 1 && nitrilo == 1) {
        groupAtoms.SetMem(centre);
        identifier = "baseTypeFormazan";
    }
    kind = GetBaseTypeFromString(identifier);
    if (kind == baseTypeNone)
        valid = false;
}

void PossibleAcid::ValidateCharges()
{
    const vrMolecule& mol = Mol();
    bool positive = false;
    for (const AcidArm& arm : arms) {
        if (arm.text == "R")
            continue;
        if (arm.text == "-N=N" &&
            !(kind == baseTypeFormazan || (element == 6 && dbl == 1 && chalcogen == 1 && hydrazino == 1)))
            continue;
        for (size_t position = 0; position < arm.atoms.size(); ++position) {
            const int x = arm.atoms[position];
            groupAtoms.SetMem(x);
            const int ex = GroupAtomElement(mol, x);
            const int q = ChargeOf(mol, x);
            const int standard = GetHeteroatomStandardBondingNumber(ex - q);
            if (vrValence(mol, x) != standard && standard != 0) {
                kind = baseTypeNone;
                continue;
            }
            if (q == 0)
                continue;
            if (q == -1) {
                const bool accepted = (position == 0 && arm.text[0] == '-' && arm.IsChalcogen()) ||
                    (position == 2 && arm.text == "-N=N=N") || (position == 1 && arm.IsChalcogenPair()) ||
                    (position == 1 && arm.text == "-N#C") || (arm.text == "=N" && element == 6 && dbl == 2);
                if (!accepted)
                    ThrowSNException(1013);
                continue;
            }
            if (q != 1)
                ThrowSNException(1013);
            if ((position == 1 && arm.text == "-N=N=N") || (position == 0 && arm.text == "-N#C"))
                continue;
            const bool u = element == 6 && chalcogen == 1 && amino + attachedAmino + imino == 2 && hydroxy == 0 &&
                ester == 0 && anionic == 0;
            molecularBaseType path = baseTypeUronium;
            if (!(arm.IsChalcogen() && u)) {
                if (element != 6)
                    ThrowSNException(1013);
                if (arm.text == "=N" && chalcogen == 0) {
                    kind = baseTypeNone;
                    valid = false;
                    continue;
                }
                if (nitrilo > 0 && arm.text != "#N") {
                    kind = baseTypeNone;
                    continue;
                }
                if (amino == 2 && imino == 1 && hydroxy == 0 && ester == 0 && anionic == 0)
                    path = baseTypeGuanidinium;
                else if (!(amino + attachedAmino + imino == 2 && chalcogen == 1))
                    ThrowSNException(1013);
            }
            if (positive)
                ThrowSNException(1013);
            if (context->substituent) {
                kind = baseTypeNone;
                positive = false;
            } else {
                kind = path;
                positive = true;
            }
        }
    }
}

}  // namespace

void SNNamedObjectFinder::GetAcidMatches(const vrMolecule& mol, SNGroupMatches& matches)
{
    AcidContext context;
    context.mol = &mol;
    context.named = m_named;
    context.substituent = IsSubstituentContext();
    if (context.substituent) {
        context.attachment = m_named->GetAttachmentAtoms();
        if (const auto* s = dynamic_cast<const SNNamedObjectSubstituent*>(m_named))
            context.parentAttachment = s->GetParentAttachmentAtoms();
    }
    context.isotopicHydrogens = GetNonStandardIsotopes(mol, 1);
    context.outermostValence = [this](int atom) { return OutermostValence(atom); };
    const auto* substituent = dynamic_cast<const SNNamedObjectSubstituent*>(m_named);
    context.baseBondOrder = [&](int atom) {
        return substituent && context.attachment.IsMem(atom) ? substituent->GetBaseBondOrder(atom) : 0;
    };
    std::vector<PossibleAcid> retained;
    std::vector<int> imidodicarbonic;
    vrSet handled;
    for (int x = 0; x < mol.GetNA(); ++x) {
        if (vrIsAtomInRing(mol, x))
            continue;
        const int e = GroupAtomElement(mol, x);
        // Only silicon, chalcogens and pnictogens are tested for a bonding number they do not
        // take as acid centres.
        if (e == 14 || IsChalcogen(e) || AcidIsPnictogen(e)) {
            const int outer = OutermostValence(x);
            const bool tested =
                e == 14 || (IsChalcogen(e) && outer != 4 && outer != 6) || (AcidIsPnictogen(e) && outer != 5);
            if (tested && OutermostIsNonStandard(x))
                continue;
        }
        PossibleAcid acid(&context, x, context.baseBondOrder(x), &m_forbidden);
        if (!acid.valid)
            continue;
        acid.DetermineArms();
        acid.CountArms();
        if ((acid.neighbours == 3 && acid.amino == 1 && acid.chalcogen == 2 && acid.arms.size() == 3 &&
             acid.dbl == 1) ||
            (acid.neighbours == 2 && acid.amino == 1 && acid.nitrilo == 1 && acid.arms.size() == 2))
            for (const AcidArm& arm : acid.arms)
                if (arm.text == "-N" && !arm.atoms.empty())
                    imidodicarbonic.push_back(arm.atoms[0]);
        if (context.substituent && !acid.IsValidSubstituent()) {
            bool replaced = false;
            if (e == 15 && acid.chalcogen >= 2 && acid.amino == 0 && acid.attachedAmino == 0 && !acid.arms.empty() &&
                acid.hydrogens == 0)
                for (AcidArm& arm : acid.arms)
                    if (arm.text[0] == '-' && arm.IsChalcogen()) {
                        arm.text = "R";
                        arm.atoms.clear();
                        replaced = true;
                    }
            if (!replaced) {
                acid.RemoveSBArms();
                acid.ZeroCounters();
                acid.CountArms();
            }
        }
        acid.Classify();
        if (e == 6 && acid.nitrilo == 1 && acid.chalcogen == 1 && acid.ester == 1) {
            handled.SetMem(x);
            continue;
        }
        if (!acid.valid)
            continue;
        acid.ValidateCharges();
        if (!acid.valid)
            continue;
        if (acid.kind == baseTypeFormazan) {
            File(matches, baseTypeFormazan, -1, acid.groupAtoms);
            continue;
        }
        const bool splits = acid.hydrazino > 0 && acid.nitrilo + acid.single - acid.azo >= 2 &&
            (e == 6 || e == 8 || e == 15 || e == 16 || e == 34 || e == 52 || e == 84);
        if (splits) {
            if (e == 15 && acid.hydrazino >= 2)
                ThrowSNException(1233);
            for (size_t i = 0; i < acid.arms.size(); ++i) {
                if (acid.arms[i].text != "-N-N")
                    continue;
                PossibleAcid copy = acid;
                for (int a : copy.arms[i].atoms)
                    copy.groupAtoms.SetMem(a, false);
                copy.arms[i].text = "R";
                copy.arms[i].atoms.clear();
                copy.ZeroCounters();
                copy.CountArms();
                copy.Classify();
                if (copy.valid) {
                    copy.groupAtoms.SetMem(x);
                    retained.push_back(copy);
                } else {
                    retained.push_back(acid);
                }
            }
        } else {
            retained.push_back(acid);
        }
        handled.SetMem(x);
    }
    if (imidodicarbonic.size() >= 2 &&
        std::all_of(imidodicarbonic.begin(), imidodicarbonic.end(), [&](int a) { return a == imidodicarbonic[0]; }))
        ThrowSNException(1232);
    if (!context.substituent) {
        std::sort(retained.begin(), retained.end(), [](const PossibleAcid& a, const PossibleAcid& b) {
            if (a.ester != b.ester)
                return a.ester > b.ester;
            if (a.kind != b.kind)
                return a.kind > b.kind;
            return a.single > b.single;
        });
        auto reclassify = [](PossibleAcid& p) {
            p.Classify();
            if (p.valid)
                p.ValidateCharges();
        };
        auto join = [](PossibleAcid& p, PossibleAcid& r) {
            p.groupAtoms += r.groupAtoms;
            p.groupAtoms.SetMem(r.centre);
            p.centres += r.centres;
            p.kind = std::min(p.kind, r.kind);
            r.valid = false;
            p.arms.insert(p.arms.end(), r.arms.begin(), r.arms.end());
        };
        for (size_t i = 0; i < retained.size(); ++i) {
            PossibleAcid& p = retained[i];
            if (!p.valid)
                continue;
            // Centres bonded to each other are one acid; at most one is joined so.
            bool bonded = false;
            for (size_t j = i + 1; j < retained.size() && !bonded; ++j) {
                PossibleAcid& r = retained[j];
                if (r.valid && r.element == p.element && p.element != 6 && p.single > 0 &&
                    p.single + p.nitrilo == r.single + r.nitrilo && p.nitrilo + p.dbl == r.nitrilo + r.dbl &&
                    SNFindBond(mol, p.centre, r.centre) >= 0) {
                    join(p, r);
                    bonded = true;
                }
            }
            for (size_t k = 0; k < p.arms.size() && p.valid; ++k) {
                const AcidArm arm = p.arms[k];
                int far = -1;
                if (arm.IsChalcogenPair() && arm.atoms.size() == 2)
                    far = vrOtherAtom(mol, arm.atoms[1], arm.atoms[0], nullptr);
                else if (!arm.text.empty() && arm.text[0] == '-' && (arm.IsChalcogen() || arm.text == "-N") &&
                         !arm.atoms.empty())
                    far = vrOtherAtom(mol, arm.atoms[0], arm.from, nullptr);
                if (far < 0 || p.centres.IsMem(far))
                    continue;
                const bool chalcogenArm = arm.IsChalcogen() || arm.IsChalcogenPair();
                if (handled.IsMem(far)) {
                    // Where no bonded centre was joined, alike centres linked through the arm
                    // are joined one after another (the three of a triphosphoric acid), and the
                    // scan starts again over the grown list of arms.
                    if (!bonded) {
                        bool linked = false;
                        for (size_t j = i + 1; j < retained.size(); ++j) {
                            PossibleAcid& s2 = retained[j];
                            if (!s2.valid || !s2.centres.IsMem(far))
                                continue;
                            if (s2.element == p.element && p.single >= 2 &&
                                p.single + p.nitrilo == s2.single + s2.nitrilo &&
                                p.nitrilo + p.dbl == s2.nitrilo + s2.dbl) {
                                if (arm.from == p.centre)
                                    --(arm.text == "-N" ? p.amino : p.ester);
                                join(p, s2);
                                linked = true;
                                reclassify(p);
                            }
                            break;
                        }
                        if (linked) {
                            k = static_cast<size_t>(-1);
                            continue;
                        }
                    }
                    if (chalcogenArm) {
                        if (p.anionic > 0)
                            ThrowSNException(1212);
                        vrSet link;
                        link.SetMem(arm.atoms.front());
                        link.SetMem(arm.atoms.back());
                        File(matches, baseTypeAnhydride, -1, link);
                        p.ester = p.anionic + p.hydroxy;
                        p.anionic = p.hydroxy = 0;
                        reclassify(p);
                    }
                    continue;
                }
                const int ef = GroupAtomElement(mol, far);
                if (p.anionic == 0 && chalcogenArm && !IsCarbonGroup(ef) && !vrIsAtomInRing(mol, far) &&
                    OutermostValence(far) == GetHeteroatomStandardBondingNumber(ef) &&
                    !(p.element == 6 && IsOximeEsterArm(mol, arm, far))) {
                    if (p.element == 6) {
                        p.valid = false;
                        continue;
                    }
                    p.groupAtoms.SetMem(arm.atoms.front(), false);
                    p.groupAtoms.SetMem(arm.atoms.back(), false);
                    p.arms[k].text = "R";
                    p.arms[k].atoms.clear();
                    p.ZeroCounters();
                    p.CountArms();
                    reclassify(p);
                }
            }
        }
    }
    for (const PossibleAcid& acid : retained) {
        if (!acid.valid)
            continue;
        if (!context.substituent && acid.element == 7 && acid.amino == 0 && acid.hydrazino == 0) {
            m_forbidden.SetMem(acid.centre);
            m_forbidden += acid.groupAtoms;
        }
        File(matches, acid.kind, acid.centre, acid.groupAtoms);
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
            if (ey == 7 && ChargeOf(mol, y) == 1 && ringY && g_snRingNitrogenOxidesAsPrefixes &&
                IsNitrogenOxide(mol, y, nullptr)) {
                // The whole molecule's parent holds no oxidised nitrogen here: the oxygen is
                // its substituent ring's.
                kind = baseTypeHeteroatomOxide;
            } else if (ey == 7 && ChargeOf(mol, y) == 1) {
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
    int prefix = -1;  // unknown until a hydroxylamine asks
    auto hydroxylaminePrefix = [&] {
        if (prefix < 0)
            prefix = SNHydrazineIsPrefix(mol) ? 1 : 0;
        return prefix == 1;
    };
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
                    // A nitrogenous ring or a suffix group outranks hydroxylamine as it outranks
                    // hydrazine: the hydroxylamine is then a prefix ("4-((aminooxy)methyl)pyridine").
                    if (q == 1 || !hydroxylaminePrefix())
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
        // Of the acids perceived, only the carboxylic acids are filed so far: the other kinds
        // are named by the roads of the later passes, and filing them would make kinds senior
        // that no name syntax is built for yet.
        SNGroupMatches acids;
        GetAcidMatches(mol, acids);
        const std::function<bool(int)> centre = [this](int atom) {
            const vrCIPAtomType code = m_named->GetOrigCIP().GetAtomStereo(atom, true);
            return code >= vrCIPAtomTypes::R && code <= vrCIPAtomTypes::s;
        };
        if (const auto carboxylic = acids.find(baseTypeCarboxylicAcid); carboxylic != acids.end())
            m_groupMatches[baseTypeCarboxylicAcid] = carboxylic->second;
        // The esters of amino acids too: the acid's trivial word takes the ester ending ("methyl
        // L-alaninate").
        if (const auto esters = acids.find(baseTypeCarboxylicEster);
            esters != acids.end() && SNEsterGroupsFiled::On() && !IsSubstituentContext()) {
            // A carbamate on a ring nitrogen, an ester of carbamic acid, ranks below the
            // carboxylic esters beside it: their parent cites it as the ring's alkoxycarbonyl
            // prefix ("methyl 2-(4-(ethoxycarbonyl)piperazin-1-yl)propanoate").
            std::vector<SNQueryMatch> carboxylic;
            for (const SNQueryMatch& m : esters->second)
                if (!IsRingNitrogenCarbamateCentre(mol, m.firstAtom))
                    carboxylic.push_back(m);
            m_groupMatches[baseTypeCarboxylicEster] = carboxylic.empty() ? esters->second : carboxylic;
        }
        if (const auto amides = acids.find(SNAmideGroupsFiled::Kind()); amides != acids.end() &&
            SNAmideGroupsFiled::On() && !IsSubstituentContext() &&
            !(Options()->useGlobalTrivialNames && AcidsAreAminoAcids(mol, amides->second, centre))) {
            // A urea on a ring nitrogen, an amide of carbamic acid, ranks below the carboxamides
            // beside it likewise: their parent cites it as its ring's carbonyl prefix
            // ("N-(morpholine-4-carbonyl)benzamide").
            std::vector<SNQueryMatch> carboxylic;
            for (const SNQueryMatch& m : amides->second)
                if (amides->first != baseTypeCarboxylicAmide || !IsRingNitrogenUreaCentre(mol, m.firstAtom))
                    carboxylic.push_back(m);
            m_groupMatches[amides->first] = carboxylic.empty() ? amides->second : carboxylic;
        }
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
            if (acids != m_groupMatches.end()) {
                const bool amino = Options()->useGlobalTrivialNames && AcidsAreAminoAcids(mol, acids->second);
                reduced[amino ? baseTypeAminoAcid : baseTypeCarboxylicAcid] = acids->second;
            }
            auto senior = m_groupMatches.begin();
            if (g_snRingNitrogenOxidesAsPrefixes && senior->first == baseTypeHeteroatomOxide) {
                reduced[senior->first] = senior->second;
                ++senior;
            }
            reduced[senior->first] = senior->second;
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

bool SNNamedObjectFinder::PickPrincipalKind(const SNGroupMatches& found, molecularBaseType& kind,
                                            std::vector<SNQueryMatch>& matches)
{
    // Filed as prefixes of their rings only, the oxides of ring nitrogens are no principal group.
    if (g_snRingNitrogenOxidesAsPrefixes && found.count(baseTypeHeteroatomOxide)) {
        SNGroupMatches others = found;
        others.erase(baseTypeHeteroatomOxide);
        if (others.empty()) {
            kind = baseTypeNone;
            return true;
        }
        return PickPrincipalKind(others, kind, matches);
    }
    const vrMolecule& mol = m_named->GetMolecule();
    molecularBaseType chosen = baseTypeNone;
    std::vector<SNQueryMatch> chosenMatches;
    if (GetRequiredBaseAtoms()->Count() == 0) {
        bool charged = false;
        const bool cyanide = mol.GetNA() == 2 && mol.GetNB() == 1 && SNBondOrder(mol, 0) == 3;
        for (int a = 0; a < mol.GetNA(); ++a) {
            const int q = ChargeOf(mol, a);
            if (q == 0 || m_forbidden.IsMem(a) || (GroupAtomElement(mol, a) == 7 && IsNitrogenOxide(mol, a, nullptr)))
                continue;
            if (g_snRingNitrogenOxidesAsPrefixes && q == -1 && vrNatch(mol, a) == 1 &&
                vrIsAtomInRing(mol, vrAatch(mol, a, 0)) && IsNitrogenOxide(mol, vrAatch(mol, a, 0), nullptr))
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
    kind = chosen;
    matches = std::move(chosenMatches);
    return true;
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
    if (!PickPrincipalKind(found, chosen, chosenMatches))
        return false;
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

// ---- The principal-group parent ----

namespace {

bool PrincipalValidAtom(const vrMolecule& mol, int atom) { return atom >= 0 && atom < mol.GetNA(); }

std::vector<int> PrincipalAtomKey(const vrSet& atoms)
{
    // Room for every member at once: a key grown member by member costs a block per doubling.
    std::vector<int> key;
    key.reserve(static_cast<size_t>(atoms.Count()));
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        key.push_back(a);
    return key;
}

const SNFunctionalGroupMatches* PrincipalMatchesOf(const SNParentHydride& parent)
{
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(parent.GetPrincipalGroup());
    return group ? &group->GetFunctionalMatches() : nullptr;
}

int PrincipalMatchCount(const SNParentHydride* parent)
{
    const SNPrincipalGroup* group = parent ? parent->GetPrincipalGroup() : nullptr;
    return group ? group->GetNumMatches() : 0;
}

}  // namespace

namespace {

// Marks the principal-group search's own chain searches while they run, an exception included.
struct FinderRankedSearch {
    explicit FinderRankedSearch(bool& flag)
        : on(flag)
    {
        on = true;
    }
    ~FinderRankedSearch() { on = false; }
    FinderRankedSearch(const FinderRankedSearch&) = delete;
    FinderRankedSearch& operator=(const FinderRankedSearch&) = delete;
    bool& on;
};

}  // namespace

SNParentHydride* SNNamedObjectFinder::TakeAsBaseGroup(std::unique_ptr<SNParentHydride> parent)
{
    SNParentHydride* raw = AdoptCandidate(std::move(parent));
    if (raw)
        m_candidateList.remove(raw);
    m_baseGroup = raw;
    return raw;
}

SNParentHydride* SNNamedObjectFinder::EnsureBaseGroup()
{
    if (!m_baseGroup)
        TakeAsBaseGroup(std::make_unique<SNParentHydride>(m_named));
    return m_baseGroup;
}

bool SNNamedObjectFinder::FindFunctionalGroup(SNGroupMatches& matches, molecularBaseType& kind)
{
    const vrMolecule& mol = m_named->GetMolecule();
    const bool substituent = IsSubstituentContext();
    bool result = false;
    GetFunctionalGroupsByType(mol, matches, vrSet(), vrSet());
    if (matches.empty()) {
        DebugPrint(Options(), "The principal characteristic group of this molecule is: %s\n",
                   GetBaseTypeString(kind).c_str());
        return false;
    }
    molecularBaseType chosen = baseTypeNone;
    std::vector<SNQueryMatch> principal;
    // Charges that sit on no group leave the map and the kind as they were.
    if (!PickPrincipalKind(matches, chosen, principal))
        return false;
    matches.clear();
    kind = chosen;
    if (chosen == baseTypeNone) {
        DebugPrint(Options(), "The principal characteristic group of this molecule is: %s\n",
                   GetBaseTypeString(kind).c_str());
        return false;
    }
    const SNFunctionalNameSyntax* syntax = Syntax(chosen);
    const bool connections = syntax->AllowFunctionalAtomChainConnections();
    const bool usesChains = syntax->UsesBaseChains(*m_named, principal);
    const bool excluded = syntax->ExcludeBaseAtomFromChain();
    vrSet extra;
    // Two hydrazide groups on one carbon (a carbonohydrazide) are searched one at a time.
    const bool pairedHydrazide = chosen == baseTypeCarboxylicHydrazide && principal.size() == 2 &&
        principal[0].firstAtom == principal[1].firstAtom;
    if (usesChains && !pairedHydrazide)
        for (const SNQueryMatch& m : principal) {
            m_barredPrincipalAtoms += m.atoms;
            if (m.firstAtom != -1) {
                m_barredPrincipalAtoms.SetMem(m.firstAtom, false);
                if (connections && PrincipalValidAtom(mol, m.firstAtom) && vrAlpha_AA(mol, m.firstAtom) == m.atoms)
                    m_barredPrincipalAtoms.SetMem(m.firstAtom);
            }
        }
    const vrSet& attachment = AttachmentAtoms();
    SNCandidateList setAside;
    for (size_t i = 0; i < principal.size(); ++i) {
        const SNQueryMatch& m = principal[i];
        const int anchor = m.firstAtom;
        // A group on a metal is the metal's ligand, not a group of a parent.
        if (anchor != -1 && PrincipalValidAtom(mol, anchor)) {
            vrSet outside = vrAlpha_AA(mol, anchor) - m.atoms;
            outside.SetMem(anchor, false);
            bool metal = false;
            for (int x = outside.NextMem(-1); x >= 0 && !metal; x = outside.NextMem(x))
                metal = GetMetals().IsMem(GroupAtomElement(mol, x));
            if (metal)
                continue;
        }
        if (!usesChains) {
            SNParentHydride* base = EnsureBaseGroup();
            GetFunctionalMatchesOnChain(syntax, principal, base);
            if (const SNFunctionalGroupMatches* on = PrincipalMatchesOf(*base)) {
                SNFunctionalGroupMatches kept;
                for (const SNFunctionalGroupMatch& f : *on)
                    if (std::none_of(kept.begin(), kept.end(),
                                     [&](const SNFunctionalGroupMatch& k) { return k.memberAtoms == f.memberAtoms; }))
                        kept.push_back(f);
                base->ClearPrincipalGroup();
                base->AddPrincipalGroup(new SNFunctionalGroup(chosen, kept));
            }
        } else if (m.baseChainAtoms.Count() > 0) {
            RemoveFromConsideration(m_baseGroup, nullptr);
            vrSet chain;
            for (const SNQueryMatch& v : principal)
                chain += v.baseChainAtoms;
            TakeAsBaseGroup(std::unique_ptr<SNParentHydride>(MakeParentHydride(m_named, chain, baseTypeNone)));
        } else if (substituent && principal.size() == 1 && m.atoms.Count() == 1 && attachment == m.atoms) {
            GetFunctionalMatchesOnChain(syntax, principal, EnsureBaseGroup());
        } else {
            if (pairedHydrazide)
                m_barredPrincipalAtoms = m.atoms;
            {
                const FinderRankedSearch ranked(m_rankedChainSearch);
                result = FindAtomicChains(chosen, m_candidateList, &extra);
            }
            if (pairedHydrazide && i == 0) {
                setAside.splice(setAside.end(), m_candidateList);
                continue;
            }
            m_candidateList.splice(m_candidateList.end(), setAside);
            SNCandidateList first, second;
            PrioritizeAtomicChains(first, syntax, principal);
            if (excluded && principal.size() >= 3) {
                for (const SNQueryMatch& v : principal)
                    if (PrincipalValidAtom(mol, v.firstAtom))
                        extra.SetMem(v.firstAtom);
                {
                    const FinderRankedSearch ranked(m_rankedChainSearch);
                    result = FindAtomicChains(chosen, m_candidateList, &extra);
                }
                PrioritizeAtomicChains(second, syntax, principal);
            }
            SNCandidateList* chosenList = &first;
            if (!first.empty() && !second.empty()) {
                const SNParentHydride* a = first.front();
                const SNParentHydride* b = second.front();
                if (b->rank() > a->rank() ||
                    (b->rank() == a->rank() && b->GetDuplicateChains().size() >= a->GetDuplicateChains().size()))
                    chosenList = &second;
            } else if (first.empty()) {
                chosenList = &second;
            }
            if (chosenList->empty() && !connections) {
                DisposeAtomicChains(first);
                DisposeAtomicChains(second);
                continue;
            }
            if (chosenList->empty()) {
                GetFunctionalMatchesOnChain(syntax, principal, EnsureBaseGroup());
            } else {
                // The substituents on the groups' own atoms count among each candidate's.
                for (const SNParentHydride* c : *chosenList)
                    if (const auto* group = dynamic_cast<const SNFunctionalGroup*>(c->GetPrincipalGroup()))
                        group->FindSubstituents(*c);
                RemoveFromConsideration(m_baseGroup, nullptr);
                m_baseGroup = GetHighPriorityChain(*chosenList, true);
            }
            DisposeAtomicChains(first);
            DisposeAtomicChains(second);
            if (m_baseGroup)
                DebugPrint(Options(), "The longest chain containing this base group is of length %d\n",
                           m_baseGroup->GetChainAtoms().Count());
            SNParentHydride* base = m_baseGroup;
            if (base && excluded && base->GetChainAtoms().Count() == 1 && principal.size() == 1 && substituent &&
                attachment.Count() == 1 && attachment.IsMem(anchor)) {
                // The one atom a substituent hangs on is the group's own: an empty parent
                // holds the group with that atom.
                RemoveFromConsideration(m_baseGroup, nullptr);
                vrSet atoms = m.atoms;
                atoms.SetMem(anchor);
                SNParentHydride* empty = EnsureBaseGroup();
                empty->AddPrincipalGroup(new SNFunctionalGroup(chosen, {SNFunctionalGroupMatch(anchor, -1, atoms)}));
                break;
            }
            if (base && base->GetChainAtoms().Count() == 1) {
                const int only = base->GetChainAtoms().NextMem(-1);
                if (GroupAtomElement(mol, only) != 6 && ChargeOf(mol, only) != 0)
                    base->ClearPrincipalGroup();
            }
        }
        // A substituent that is one group on its attachment atom.
        SNParentHydride* base = m_baseGroup;
        if (base && base->GetChainAtoms().Count() == 0 && substituent && !usesChains && excluded &&
            principal.size() == 1 && attachment.Count() == 1 && attachment.IsMem(anchor) &&
            PrincipalValidAtom(mol, anchor) && (vrAlpha_AA(mol, anchor) - m.atoms).Count() == 0) {
            SNFunctionalGroupMatches held;
            if (const SNFunctionalGroupMatches* on = PrincipalMatchesOf(*base))
                held = *on;
            base->ClearPrincipalGroup();
            vrSet atoms = m.atoms;
            atoms.SetMem(anchor);
            held.emplace_back(anchor, -1, atoms);
            base->AddPrincipalGroup(new SNFunctionalGroup(chosen, held));
        }
        if (PrincipalMatchCount(m_baseGroup) > 0)
            break;
    }
    // Set-aside candidates still in the list are the candidate list's own.
    setAside.clear();
    DebugPrint(Options(), "The principal characteristic group of this molecule is: %s\n",
               GetBaseTypeString(kind).c_str());
    return result;
}

void SNNamedObjectFinder::PrioritizeAtomicChains(SNCandidateList& out, const SNFunctionalNameSyntax* syntax,
                                                 const std::vector<SNQueryMatch>& matches)
{
    for (SNParentHydride* c : SNCandidateList(m_candidateList)) {
        GetFunctionalMatchesOnChain(syntax, matches, c);
        if (PrincipalMatchCount(c) > 0)
            out.push_back(c);
    }
    for (SNParentHydride* c : out) {
        const auto at = std::find(m_candidateList.begin(), m_candidateList.end(), c);
        if (at != m_candidateList.end())
            m_candidateList.erase(at);
    }
    out.sort(SNGreater<SNParentHydride*>());
}

std::map<std::vector<int>, SNFunctionalGroupMatches>
SNNamedObjectFinder::FileMatchesOn(const SNFunctionalNameSyntax* syntax, const std::vector<SNQueryMatch>& matches,
                                   const MatchHolder& holder)
{
    const vrMolecule& mol = m_named->GetMolecule();
    const vrSet& all = *holder.allAtoms;
    const bool excluded = syntax->ExcludeBaseAtomFromChain();
    const bool connections = syntax->AllowFunctionalAtomChainConnections();
    const size_t units = holder.duplicateAtoms.size() + 1;
    const bool bare = holder.ownAtoms->Count() == 0;
    // 1. Matches on the parent's atoms, or beside them for kinds whose atom is the group's own.
    std::vector<const SNQueryMatch*> on;
    for (const SNQueryMatch& m : matches) {
        const int a = m.firstAtom;
        if (!PrincipalValidAtom(mol, a) || bare || all.IsMem(a))
            on.push_back(&m);
        else if (excluded && !m_forbidden.IsMem(a) && IsNeighborInSet(all, a, nullptr) && !m.atoms.Intersects(all))
            on.push_back(&m);
    }
    const size_t perUnit = on.size() / units;
    // 2. A one-atom group bonded to several parent atoms links them; few groups on chain carbons
    // that kinds of this sort take as their own leave the chain.
    std::vector<const SNQueryMatch*> kept;
    for (const SNQueryMatch* m : on) {
        const int a = m->firstAtom;
        const bool valid = PrincipalValidAtom(mol, a);
        if (!excluded && m->atoms.Count() == 1 && (vrAlpha_AA(mol, m->atoms.NextMem(-1)) & all).Count() > 1)
            continue;
        if (!holder.ring && !holder.heterochain && excluded && !connections) {
            if (valid && all.IsMem(a)) {
                if (perUnit > 2)
                    continue;
            } else if (on.size() <= 2 &&
                       ((valid && m->baseChainAtoms.IsMem(a)) || (valid && GroupAtomElement(mol, a) == 6))) {
                continue;
            }
        }
        kept.push_back(m);
    }
    // 3. File each match under the parent (or duplicate chain) its attachment atom belongs to.
    std::vector<SNQueryMatch> keptCopies;
    for (const SNQueryMatch* m : kept)
        keptCopies.push_back(*m);
    const bool chainUse = excluded && syntax->UsesBaseChains(*m_named, keptCopies);
    bool ownAtom = false;
    if (chainUse && !bare) {
        const int first = holder.firstNumberedAtom ? holder.firstNumberedAtom() : -1;
        ownAtom = holder.ring || (first >= 0 && GroupAtomElement(mol, first) != 6);
    }
    std::map<std::vector<int>, SNFunctionalGroupMatches> filed;
    std::vector<std::pair<int, vrSet>> seen;
    for (const SNQueryMatch* m : kept) {
        const int a = m->firstAtom;
        if (std::any_of(seen.begin(), seen.end(), [&](const auto& s) { return s.first == a && s.second == m->atoms; }))
            continue;
        seen.emplace_back(a, m->atoms);
        bool joins = excluded;
        if (chainUse) {
            if (ownAtom)
                joins = true;
            else if (PrincipalValidAtom(mol, a) && m->atoms.Count() >= 3 && m->atoms == vrAlpha_AA(mol, a))
                joins = true;
            else
                joins =
                    !(kept.size() / units <= 2 &&
                      (m->baseChainAtoms.IsMem(a) || (PrincipalValidAtom(mol, a) && GroupAtomElement(mol, a) == 6)));
        }
        vrSet group = m->atoms - all;
        int at = a;
        if (at == -1) {
            const vrSet beside = vrAlpha_AA(mol, group) & all;
            at = beside.Count() > 0 ? beside.NextMem(-1) : -1;
        }
        if (PrincipalValidAtom(mol, at) && (joins || (bare && group == vrAlpha_AA(mol, at)))) {
            group.SetMem(at);
            IsNeighborInSet(all, at, &at);
        }
        if (group.Count() == 0 && !syntax->AllowsEmptySet())
            continue;
        std::vector<int> key;
        if (at != -1 && all.Count() > 0) {
            if (holder.ownAtoms->IsMem(at)) {
                key = PrincipalAtomKey(*holder.ownAtoms);
            } else {
                const auto found = std::find_if(holder.duplicateAtoms.begin(), holder.duplicateAtoms.end(),
                                                [&](const vrSet* d) { return d->IsMem(at); });
                if (found == holder.duplicateAtoms.end())
                    continue;
                key = PrincipalAtomKey(**found);
            }
        }
        filed[key].emplace_back(a, at, group);
    }
    return filed;
}

void SNNamedObjectFinder::GetFunctionalMatchesOnChain(const SNFunctionalNameSyntax* syntax,
                                                      const std::vector<SNQueryMatch>& matches, SNParentHydride* parent)
{
    const std::vector<SNParentHydride*>& duplicates = parent->GetDuplicateChains();
    parent->ClearPrincipalGroup();
    for (SNParentHydride* d : duplicates)
        d->ClearPrincipalGroup();
    vrSet all;
    parent->GetAllChainAtoms(all);
    MatchHolder holder;
    holder.allAtoms = &all;
    holder.ownAtoms = &parent->GetChainAtoms();
    for (const SNParentHydride* d : duplicates)
        holder.duplicateAtoms.push_back(&d->GetChainAtoms());
    holder.ring = parent->IsRing();
    holder.heterochain = parent->GetBaseType() == baseTypeHeterochain;
    holder.firstNumberedAtom = [parent]() {
        const SNNumberingChoices& choices = parent->GetNumberingChoices();
        const std::vector<int>* order = choices.empty() ? nullptr : &choices.front().GetAtomOrder();
        return order && !order->empty() ? order->front() : -1;
    };
    const std::map<std::vector<int>, SNFunctionalGroupMatches> filed = FileMatchesOn(syntax, matches, holder);
    // 4. One group per parent hydride.
    const molecularBaseType kind = syntax->GetBaseType();
    for (const auto& [key, list] : filed) {
        if (key == PrincipalAtomKey(parent->GetChainAtoms())) {
            parent->AddPrincipalGroup(new SNFunctionalGroup(kind, list));
            continue;
        }
        for (SNParentHydride* d : duplicates)
            if (key == PrincipalAtomKey(d->GetChainAtoms())) {
                d->AddPrincipalGroup(new SNFunctionalGroup(kind, list));
                break;
            }
    }
}

namespace {

void SkeletonlessCheckTimeout(const vrMolecule& mol)
{
    if (SNTimeExceeded(mol))
        ThrowSNException(1240);
}

std::unique_ptr<vrSymmetry> SkeletonlessSymmetry(const vrMolecule& mol, const vrSet& atoms, const vrSet& bonds)
{
    auto symmetry = std::make_unique<vrSymmetry>(mol, 0x2000u, &atoms, &bonds, vrSymCanVers::kDefaultVersion,
                                                 static_cast<const vrColoringData*>(nullptr),
                                                 static_cast<const vrColoringData*>(nullptr));
    symmetry->Perceive(false);
    SkeletonlessCheckTimeout(mol);
    return symmetry;
}

vrSet SkeletonlessAllAtoms(const vrMolecule& mol)
{
    vrSet all;
    all.Resize(mol.GetNA());
    for (int a = 0; a < mol.GetNA(); ++a)
        all.SetMem(a);
    return all;
}

vrSet SkeletonlessWithAnchor(const vrMolecule& mol, const SNFunctionalGroupMatch& f)
{
    vrSet atoms = f.memberAtoms;
    if (f.centralAtom >= 0 && f.centralAtom < mol.GetNA())
        atoms.SetMem(f.centralAtom);
    return atoms;
}

vrSet SkeletonlessOuter(const vrMolecule& mol, const vrSet& atoms) { return vrAlpha_AA(mol, atoms) - atoms; }

std::vector<int> SkeletonlessPath(const vrMolecule& mol, int from, int to)
{
    std::vector<int> path;
    if (from >= 0 && to >= 0)
        mol.GetAdjInfo()->FindPath_AA(from, to, path, nullptr);
    return path;
}

std::vector<int> SkeletonlessPathBetween(const vrMolecule& mol, const vrSet& from, const vrSet& to, const vrSet& x,
                                         const vrSet& y)
{
    std::vector<int> path = SkeletonlessPath(mol, from.NextMem(-1), to.NextMem(-1));
    path.erase(std::remove_if(path.begin(), path.end(), [&](int a) { return x.IsMem(a) || y.IsMem(a); }), path.end());
    return path;
}

}  // namespace

bool SNNamedObjectFinder::MatchesPairSymmetrically(molecularBaseType kind, vrSet& first, vrSet& second,
                                                   std::unique_ptr<vrSymmetry>& symmetry) const
{
    // The matches' atoms are atoms of the named molecule, so the test runs on it.
    const vrMolecule& mol = m_named->GetMolecule();
    const vrSet firstOuter = SkeletonlessOuter(mol, first);
    const vrSet secondOuter = SkeletonlessOuter(mol, second);
    vrSet link;
    int linkStart = -1;
    for (int a = firstOuter.NextMem(-1); a >= 0; a = firstOuter.NextMem(a)) {
        link = vrPath_AA(mol, a, first | second);
        if (link.Intersects(secondOuter)) {
            linkStart = a;
            break;
        }
    }
    vrSet scopeAtoms = SkeletonlessAllAtoms(mol) - link;
    vrSet allBonds;
    allBonds.Resize(mol.GetNB());
    for (int b = 0; b < mol.GetNB(); ++b)
        allBonds.SetMem(b);
    vrSet scopeBonds = allBonds - vrAlpha_AB(mol, link);
    // An ester is compared on its acid parts: the alkyl sides beyond the chalcogens leave.
    if (kind == baseTypeCarbonEster)
        for (int y = firstOuter.NextMem(-1); y >= 0; y = firstOuter.NextMem(y)) {
            if (y == linkStart)
                continue;
            const vrSet bonded = vrAlpha_AA(mol, y) & first;
            const int e = bonded.Count() > 0 ? bonded.NextMem(-1) : -1;
            if (e < 0 || !IsChalcogen(GroupAtomElement(mol, e)))
                continue;
            const vrSet others = secondOuter - link;
            for (int z = others.NextMem(-1); z >= 0; z = others.NextMem(z)) {
                const vrSet bonded2 = vrAlpha_AA(mol, z) & second;
                const int e2 = bonded2.Count() > 0 ? bonded2.NextMem(-1) : -1;
                if (e2 < 0 || !IsChalcogen(GroupAtomElement(mol, e2)))
                    continue;
                const vrSet r1 = vrPath_AA(mol, y, first);
                const vrSet r2 = vrPath_AA(mol, z, second);
                first.SetMem(e, false);
                second.SetMem(e2, false);
                scopeAtoms -= r1;
                scopeAtoms -= r2;
                scopeBonds -= vrAlpha_AB(mol, r1);
                scopeBonds -= vrAlpha_AB(mol, r2);
            }
            break;
        }
    symmetry = SkeletonlessSymmetry(mol, scopeAtoms, scopeBonds);
    const vrSetArray& classes = symmetry->EquivalentAtoms();
    vrSet usedFirst, usedSecond;
    for (int i = 0; i < classes.Count(); ++i) {
        const vrSet a = classes[i] & first;
        const vrSet b = classes[i] & second;
        if (a.Count() != b.Count())
            return false;
        if (a.Count() == 0)
            continue;
        if (a.Intersects(usedFirst) || b.Intersects(usedSecond))
            return false;
        usedFirst += a;
        usedSecond += b;
    }
    return usedFirst == first && usedSecond == second;
}

void SNNamedObjectFinder::SplitSkeletonlessGroups(molecularBaseType kind, bool& result)
{
    const vrMolecule& mol = m_named->GetMolecule();
    auto newEmpty = [&](const SNFunctionalGroupMatch& f) {
        auto parent = std::make_unique<SNParentHydride>(m_named);
        parent->AddPrincipalGroup(new SNFunctionalGroup(kind, {f}));
        return parent;
    };
    auto holder = std::make_unique<SNParentHydride>(m_named);
    vrSet scope = SkeletonlessAllAtoms(mol);
    // Pairing: does the molecule's symmetry give every match a partner?
    SNFunctionalGroupMatches all = *PrincipalMatchesOf(*m_baseGroup);
    for (const SNParentHydride* d : m_baseGroup->GetDuplicateChains())
        if (const SNFunctionalGroupMatches* on = PrincipalMatchesOf(*d))
            all.insert(all.end(), on->begin(), on->end());
    bool everyPaired = true;
    bool linkedSymmetric = true;
    bool allPaired = true;
    {
        const auto whole = SkeletonlessSymmetry(mol, scope, vrJoiningBonds(mol, scope));
        for (size_t i = 0; i < all.size() && everyPaired; ++i) {
            const vrSet& equivalent = whole->AtomsEquivalentTo(all[i].memberAtoms.NextMem(-1));
            size_t count = 0;
            for (size_t j = 0; j < all.size(); ++j) {
                if (j == i || !all[j].memberAtoms.Intersects(equivalent))
                    continue;
                ++count;
                if (!allPaired)
                    break;
            }
            if (count == 0)
                everyPaired = linkedSymmetric = false;
            else if (count != all.size() - 1)
                allPaired = false;
        }
    }
    if (everyPaired && all.size() >= 3) {
        bool branched = false;
        if (allPaired) {
            std::vector<int> longest;
            for (size_t i = 0; i < all.size(); ++i)
                for (size_t j = 0; j < all.size(); ++j) {
                    if (i == j)
                        continue;
                    const vrSet x = SkeletonlessWithAnchor(mol, all[i]);
                    const vrSet y = SkeletonlessWithAnchor(mol, all[j]);
                    std::vector<int> path = SkeletonlessPathBetween(mol, y - x, x - y, x, y);
                    if (path.size() > longest.size())
                        longest = std::move(path);
                }
            if (!longest.empty()) {
                const int c = longest[longest.size() / 2];
                if (!vrIsAtomInRing(mol, c)) {
                    vrSet avoid = m_baseGroup->GetAllPrincipalAtoms();
                    for (int a = 0; a < mol.GetNA(); ++a)
                        if (GroupAtomElement(mol, a) != GroupAtomElement(mol, c))
                            avoid.SetMem(a);
                    const vrSet region = vrPath_AA(mol, c, avoid);
                    for (int a = region.NextMem(-1); a >= 0 && region.Count() >= 4 && !branched; a = region.NextMem(a))
                        branched = (vrAlpha_AA(mol, a) & region).Count() > 2;
                }
            }
        } else {
            for (size_t i = 0; i < all.size() && !branched; ++i) {
                vrSet outer = SkeletonlessOuter(mol, all[i].memberAtoms);
                outer.SetMem(all[i].centralAtom, false);
                if (outer.Count() < 2)
                    continue;
                bool reachesAnother = true;
                for (int a = outer.NextMem(-1); a >= 0 && reachesAnother; a = outer.NextMem(a)) {
                    const vrSet region = vrPath_AA(mol, a, all[i].memberAtoms);
                    bool meets = false;
                    for (size_t j = 0; j < all.size() && !meets; ++j)
                        meets = j != i && region.Intersects(all[j].memberAtoms);
                    reachesAnother = meets;
                }
                branched = reachesAnother;
            }
        }
        linkedSymmetric = !branched;
    }
    // Chains through the groups: a chain carrying several of them is the parent; else the chain
    // in the middle of the link decides which symmetry the pairs are judged by.
    bool viaGlobal = false;
    bool chainChosen = false;
    if (!linkedSymmetric) {
        SNCandidateList found;
        const vrSet none;
        result = FindAtomicChains(kind, found, &none);
        const SNFunctionalGroupMatches principal = *PrincipalMatchesOf(*m_baseGroup);
        bool several = false;
        auto touching = [&](const SNParentHydride& c) {
            SNFunctionalGroupMatches touch;
            const vrSet& atoms = c.GetChainAtoms();
            for (const SNFunctionalGroupMatch& f : principal)
                if ((f.centralAtom >= 0 && IsNeighborInSet(atoms, f.centralAtom, nullptr)) ||
                    (vrAlpha_AA(mol, f.memberAtoms) & atoms).Count() > 0)
                    touch.push_back(f);
            return touch;
        };
        for (SNParentHydride* c : found) {
            const SNFunctionalGroupMatches touch = touching(*c);
            if (!touch.empty())
                c->AddPrincipalGroup(new SNFunctionalGroup(kind, touch));
            several = several || touch.size() > 1;
            for (SNParentHydride* d : c->GetDuplicateChains())
                if (const SNFunctionalGroupMatches t = touching(*d); !t.empty())
                    d->AddPrincipalGroup(new SNFunctionalGroup(kind, t));
        }
        if (several) {
            found.sort(SNGreater<SNParentHydride*>());
            const int rank = found.front()->rank();
            for (SNParentHydride* c : SNCandidateList(found))
                if (c->rank() != rank)
                    RemoveFromConsideration(c, &found);
            ApplyPriorityRules(&found);
            RemoveFromConsideration(m_baseGroup, nullptr);
            if (!found.empty()) {
                m_baseGroup = found.front();
                m_candidateList.remove(m_baseGroup);
                found.pop_front();
            }
            DisposeAtomicChains(found);
            chainChosen = true;
        } else {
            std::vector<std::vector<int>> paths;
            for (size_t i = 0; i < principal.size(); ++i)
                for (size_t j = 0; j < principal.size(); ++j) {
                    if (i == j)
                        continue;
                    const vrSet x = SkeletonlessWithAnchor(mol, principal[i]);
                    const vrSet y = SkeletonlessWithAnchor(mol, principal[j]);
                    std::vector<int> path = SkeletonlessPathBetween(mol, x, y, x, y);
                    if (!paths.empty() && path.size() < paths.front().size())
                        continue;
                    if (!paths.empty() && path.size() > paths.front().size())
                        paths.clear();
                    if (std::find(paths.begin(), paths.end(), path) == paths.end())
                        paths.push_back(std::move(path));
                }
            std::vector<int> common = paths.empty() ? std::vector<int>() : paths.front();
            for (const std::vector<int>& p : paths)
                for (size_t k = 0; k < common.size(); ++k)
                    if (p[k] != common[k])
                        common[k] = -1;
            vrSet onPath;
            for (int a : common)
                if (a >= 0)
                    onPath.SetMem(a);
            if (common.empty() || found.empty()) {
                viaGlobal = true;
            } else {
                const size_t middle = common.size() / 2;
                std::vector<int> centres{common[middle]};
                if (common.size() % 2 == 0)
                    centres.push_back(common[middle - 1]);
                const SNParentHydride* best = nullptr;
                for (const SNParentHydride* c : found)
                    if (std::any_of(centres.begin(), centres.end(),
                                    [&](int a) { return a >= 0 && c->GetChainAtoms().IsMem(a); }) &&
                        (!best || c->GetChainAtoms().Count() > best->GetChainAtoms().Count()))
                        best = c;
                if (!best || best->GetChainAtoms().Count() < 3) {
                    viaGlobal = true;
                } else if (best->IsRing()) {
                    // A ring in the middle: its atoms and what hangs off it beside the link leave
                    // the symmetry's scope.
                    const vrSet& atoms = best->GetChainAtoms();
                    const vrSet off = SkeletonlessOuter(mol, atoms) - onPath;
                    scope -= atoms;
                    if (off.Count() > 0)
                        scope -= mol.GetAdjInfo()->Path_AA(off, atoms);
                    viaGlobal = true;
                }
            }
            DisposeAtomicChains(found);
        }
    }
    std::unique_ptr<vrSymmetry> symmetry = SkeletonlessSymmetry(mol, scope, vrJoiningBonds(mol, scope));
    // Holder filling: each match the symmetry pairs with the holder's first becomes a copy.
    // A chain of the several found may carry no characteristic group of its own.
    const SNFunctionalGroupMatches* onBase = m_baseGroup ? PrincipalMatchesOf(*m_baseGroup) : nullptr;
    const SNFunctionalGroupMatches principal = onBase ? *onBase : all;
    for (const SNFunctionalGroupMatch& x : principal) {
        if (PrincipalMatchCount(holder.get()) == 0) {
            holder->AddPrincipalGroup(new SNFunctionalGroup(kind, {x}));
            continue;
        }
        const SNFunctionalGroupMatch f = PrincipalMatchesOf(*holder)->front();
        if (x.memberAtoms == f.memberAtoms)
            continue;
        vrSet a = x.memberAtoms, b = f.memberAtoms;
        std::unique_ptr<vrSymmetry> pair;
        if (!MatchesPairSymmetrically(kind, a, b, pair))
            continue;
        if (viaGlobal) {
            if (!symmetry->AtomsEquivalentTo(a.NextMem(-1)).Intersects(b))
                continue;
        } else {
            symmetry = std::move(pair);
        }
        bool stop = false;
        if (!viaGlobal && !everyPaired)
            stop = !chainChosen && holder->GetDuplicateChains().empty();
        bool same = false;
        for (const SNParentHydride* d : holder->GetDuplicateChains()) {
            const SNFunctionalGroupMatches* on = PrincipalMatchesOf(*d);
            if (!on || on->empty())
                continue;
            if (x.memberAtoms == on->front().memberAtoms) {
                same = true;
                break;
            }
            vrSet c = x.memberAtoms, g = on->front().memberAtoms;
            std::unique_ptr<vrSymmetry> other;
            if (!MatchesPairSymmetrically(kind, c, g, other)) {
                stop = true;
                break;
            }
            if (!viaGlobal)
                symmetry = std::move(other);
        }
        if (same || stop)
            continue;
        SNParentHydride* copy = newEmpty(x).release();
        holder->AddDuplicateChain(copy, *symmetry);
    }
    // Outcome: the multiplicative holder, or the single-match parent with most substituents.
    if (holder->GetDuplicateChains().empty()) {
        SNCandidateList singles;
        for (const SNFunctionalGroupMatch& x : principal)
            singles.push_back(AdoptCandidate(newEmpty(x)));
        // The groups' own substituents are what the count compares on an empty parent.
        for (SNParentHydride* c : singles) {
            m_candidateList.remove(c);
            if (const auto* group = dynamic_cast<const SNFunctionalGroup*>(c->GetPrincipalGroup()))
                group->FindSubstituents(*c);
        }
        RemoveFromConsideration(m_baseGroup, nullptr);
        MaximizeNumberOfSubstituents(&singles);
        if (!singles.empty()) {
            m_baseGroup = singles.front();
            singles.pop_front();
        }
        DisposeAtomicChains(singles);
    } else {
        RemoveFromConsideration(m_baseGroup, nullptr);
        TakeAsBaseGroup(std::move(holder));
    }
}

// ---- Candidates ----

SNNamedObjectFinder::~SNNamedObjectFinder() { DisposeAtomicChains(m_candidateList); }

SNParentHydride* SNNamedObjectFinder::AdoptCandidate(std::unique_ptr<SNParentHydride> candidate)
{
    SNParentHydride* raw = candidate.get();
    if (!raw)
        return nullptr;
    m_owned.push_back(std::move(candidate));
    m_candidateList.push_back(raw);
    return raw;
}

std::unique_ptr<SNParentHydride> SNNamedObjectFinder::ReleaseBaseGroup()
{
    SNParentHydride* base = m_baseGroup;
    m_baseGroup = nullptr;
    if (!base)
        return nullptr;
    m_candidateList.remove(base);
    for (auto it = m_owned.begin(); it != m_owned.end(); ++it)
        if (it->get() == base) {
            std::unique_ptr<SNParentHydride> handed = std::move(*it);
            m_owned.erase(it);
            return handed;
        }
    return std::unique_ptr<SNParentHydride>(base);
}

void SNNamedObjectFinder::RemoveFromConsideration(SNParentHydride* candidate, SNCandidateList* list)
{
    if (list) {
        const auto at = std::find(list->begin(), list->end(), candidate);
        if (at != list->end())
            list->erase(at);
    }
    const auto own = std::find(m_candidateList.begin(), m_candidateList.end(), candidate);
    if (own != m_candidateList.end())
        m_candidateList.erase(own);
    if (!candidate)
        return;
    if (candidate == m_baseGroup)
        m_baseGroup = nullptr;
    m_citationCache.erase(candidate);
    const auto held = std::find_if(m_owned.begin(), m_owned.end(), [&](const auto& p) { return p.get() == candidate; });
    if (held != m_owned.end())
        m_owned.erase(held);
    else
        delete candidate;  // Removing always destroys, also a candidate no list held.
}

void SNNamedObjectFinder::DisposeAtomicChains(SNCandidateList& list)
{
    std::vector<const SNParentHydride*> kept;
    if (m_baseGroup) {
        kept.push_back(m_baseGroup);
        for (const SNParentHydride* d : m_baseGroup->GetDuplicateChains())
            kept.push_back(d);
    }
    const SNCandidateList copy = list;
    list.clear();
    for (SNParentHydride* c : copy)
        if (std::find(kept.begin(), kept.end(), c) == kept.end())
            RemoveFromConsideration(c, &m_candidateList);
}

void SNNamedObjectFinder::RemoveAheadOf(SNCandidateList* list, SNCandidateList::iterator at)
{
    while (list->begin() != at)
        RemoveFromConsideration(list->front(), list);
}

// ---- Removal protocols ----

namespace {

constexpr int kSeniorityPassOver = -2147483647;

const SNHydrideNumberingChoice& SeniorityCurrentChoice(const SNParentHydride& candidate)
{
    static const SNHydrideNumberingChoice none{std::vector<int>()};
    const SNNumberingChoices& choices = candidate.GetNumberingChoices();
    return choices.empty() ? none : choices.front();
}

std::vector<SNLocant> SenioritySortedAtomLocants(const SNParentHydride& candidate, const std::map<int, int>& weights)
{
    std::vector<SNLocant> locants;
    if (candidate.GetNumberingChoices().empty())
        return locants;
    for (const auto& [atom, weight] : weights)
        for (int k = 0; k < weight; ++k)
            locants.push_back(candidate.GetAtomLocant(atom));
    std::sort(locants.begin(), locants.end());
    return locants;
}

// The current numbering of the candidate with the lower sorted locants, both (first, second)
// on a tie.
void SeniorityAppendWinners(const SNParentHydride& first, const SNParentHydride& second, const std::vector<SNLocant>& a,
                            const std::vector<SNLocant>& b, std::vector<SNHydrideNumberingChoice>& winners)
{
    const bool firstLower = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
    const bool secondLower = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end());
    if (!secondLower)
        winners.push_back(SeniorityCurrentChoice(first));
    if (!firstLower)
        winners.push_back(SeniorityCurrentChoice(second));
}

std::map<int, int> SeniorityUnitWeights(const vrSet& atoms)
{
    std::map<int, int> weights;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        weights[a] = 1;
    return weights;
}

// The skeletal atoms of the candidate that are not carbon.
vrSet SenioritySkeletalHeteroatoms(const SNParentHydride& candidate)
{
    const vrMolecule& mol = candidate.GetMolecule();
    vrSet hetero;
    const vrSet& atoms = candidate.GetChainAtoms();
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        if (mol.GetAtom(a)->GetElement() != 6)
            hetero.SetMem(a);
    return hetero;
}

int SeniorityCountOfElement(const vrMolecule& mol, const vrSet& atoms, int element)
{
    int count = 0;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        count += mol.GetAtom(a)->GetElement() == element ? 1 : 0;
    return count;
}

// The elements other than carbon of the candidates' all-chain atoms.
std::set<int> SeniorityElementsOf(const SNCandidateList& list)
{
    std::set<int> elements;
    for (const SNParentHydride* c : list) {
        const vrMolecule& mol = c->GetMolecule();
        const vrSet& atoms = c->GetAllChainAtoms();
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            if (const int e = mol.GetAtom(a)->GetElement(); e != 6)
                elements.insert(e);
    }
    return elements;
}

// One bit per consecutive pair of numbered atoms: set when a bond of the wanted kind joins them.
std::vector<bool> SeniorityBondPattern(const SNParentHydride& candidate, bool doubleOnly)
{
    std::vector<bool> bits;
    const std::vector<int>& order = SeniorityCurrentChoice(candidate).GetAtomOrder();
    const vrMolecule& mol = candidate.GetMolecule();
    for (size_t i = 1; i < order.size(); ++i) {
        const int bond = SNFindBond(mol, order[i - 1], order[i]);
        const int bo = bond >= 0 ? SNBondOrder(mol, bond) : 0;
        bits.push_back(doubleOnly ? bo == 2 : bo > 1);
    }
    return bits;
}

}  // namespace

template <typename Value>
void SNNamedObjectFinder::KeepLargest(SNCandidateList* list, Value value, int start)
{
    if (!list)
        return;
    int best = start;
    for (auto it = list->begin(); it != list->end();) {
        const int v = value(**it);
        if (v == kSeniorityPassOver) {
            ++it;
        } else if (v < best) {
            const auto next = std::next(it);
            RemoveFromConsideration(*it, list);
            it = next;
        } else {
            if (v > best) {
                best = v;
                RemoveAheadOf(list, it);
            }
            ++it;
        }
    }
}

template <typename MapOf>
void SNNamedObjectFinder::KeepLowestAtomLocants(SNCandidateList* list, MapOf mapOf, bool assemblyMode)
{
    if (!list || list->empty() || (m_choiceOnly && list->size() < 2))
        return;
    std::map<int, int> reference;
    mapOf(*list->front(), reference, reference);
    list->front()->FindLowestAtomLocants(reference, assemblyMode);
    for (auto it = std::next(list->begin()); it != list->end();) {
        SNParentHydride* c = *it;
        std::map<int, int> own;
        if (!mapOf(*c, own, reference)) {
            ++it;
            continue;
        }
        c->FindLowestAtomLocants(own, assemblyMode);
        std::vector<SNHydrideNumberingChoice> winners;
        GetChainLowAtomLocants(*list->front(), *c, reference, own, winners);
        if (winners.size() == 1 && winners.front() == SeniorityCurrentChoice(*c)) {
            RemoveAheadOf(list, it);
            reference = own;
            ++it;
        } else if (winners.size() == 1) {
            const auto next = std::next(it);
            RemoveFromConsideration(c, list);
            it = next;
        } else {
            ++it;
        }
    }
}

void SNNamedObjectFinder::KeepLowestLocantList(SNCandidateList* list,
                                               void (SNParentHydride::*operation)(std::list<SNLocant>*))
{
    if (!list || list->empty() || (m_choiceOnly && list->size() < 2))
        return;
    auto narrow = [operation](SNParentHydride& c) {
        std::list<SNLocant> locants;
        (c.*operation)(&locants);
        return locants;
    };
    std::list<SNLocant> reference = narrow(*list->front());
    for (auto it = std::next(list->begin()); it != list->end();) {
        std::list<SNLocant> own = narrow(**it);
        if (own == reference) {
            ++it;
            continue;
        }
        if (SNLocantListOrder()(own, reference)) {
            reference = std::move(own);
            RemoveAheadOf(list, it);
        } else {
            RemoveFromConsideration(*it, list);
        }
        it = std::next(list->begin());
    }
}

void SNNamedObjectFinder::GetChainLowAtomLocants(SNParentHydride& first, SNParentHydride& second,
                                                 std::map<int, int>& firstMap, std::map<int, int>& secondMap,
                                                 std::vector<SNHydrideNumberingChoice>& winners) const
{
    first.FindLowestAtomLocants(firstMap, false);
    second.FindLowestAtomLocants(secondMap, false);
    SeniorityAppendWinners(first, second, SenioritySortedAtomLocants(first, firstMap),
                           SenioritySortedAtomLocants(second, secondMap), winners);
}

void SNNamedObjectFinder::GetChainLowBondLocants(SNParentHydride& first, SNParentHydride& second,
                                                 const vrSet& firstBonds, const vrSet& secondBonds,
                                                 std::vector<SNHydrideNumberingChoice>& winners) const
{
    first.FindLowestBondLocants(firstBonds);
    second.FindLowestBondLocants(secondBonds);
    auto locants = [](const SNParentHydride& p, const vrSet& bonds) {
        std::vector<SNLocant> list;
        if (p.GetNumberingChoices().empty())
            return list;
        for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b)) {
            SNLocant locant = p.GetBondLocant(b);
            // A chain numbers its bonds by position: a bond is cited under its lower end.
            if (locant.IsEmpty()) {
                const vrBond* bond = p.GetMolecule().GetBond(b);
                const SNLocant one = p.GetAtomLocant(bond->GetAtom1());
                const SNLocant two = p.GetAtomLocant(bond->GetAtom2());
                locant = two < one ? two : one;
            }
            list.push_back(locant);
        }
        std::sort(list.begin(), list.end());
        return list;
    };
    SeniorityAppendWinners(first, second, locants(first, firstBonds), locants(second, secondBonds), winners);
}

bool ISOTOPESORT::operator()(const std::map<int, int, std::greater<int>>& a,
                             const std::map<int, int, std::greater<int>>& b) const
{
    auto x = a.begin();
    auto y = b.begin();
    for (; x != a.end() && y != b.end(); ++x, ++y) {
        if (x->first != y->first)
            return x->first > y->first;
        if (x->second != y->second)
            return x->second > y->second;
    }
    return x != a.end() && y == b.end();
}

// ---- Count criteria ----

void SNNamedObjectFinder::MaximizeNumberOfHeteroAtoms(SNCandidateList* list)
{
    KeepLargest(list, [](const SNParentHydride& c) {
        const vrMolecule& mol = c.GetMolecule();
        const vrSet& atoms = c.GetAllChainAtoms();
        return atoms.Count() - SeniorityCountOfElement(mol, atoms, 6);
    });
}

void SNNamedObjectFinder::MaximizeNumberOfSkeletalAtoms(SNCandidateList* list)
{
    KeepLargest(list, [](const SNParentHydride& c) { return c.GetChainAtoms().Count(); });
}

void SNNamedObjectFinder::MaximizeNumberOfSeniorAcyclicHeteroatoms(SNCandidateList* list)
{
    if (!list)
        return;
    // Only elements some candidate holds can decide; the walk of the order stops at the first.
    const std::set<int> held = SeniorityElementsOf(*list);
    if (held.empty())
        return;
    for (const auto& [seniority, element] : GetHeterochainHeteroatomPriority()) {
        if (!held.count(element))
            continue;
        auto holds = [element = element](const SNParentHydride* c) {
            return SeniorityCountOfElement(c->GetMolecule(), c->GetAllChainAtoms(), element) > 0;
        };
        for (auto it = list->begin(); it != list->end();) {
            const auto next = std::next(it);
            if (!holds(*it))
                RemoveFromConsideration(*it, list);
            it = next;
        }
        return;
    }
}

void SNNamedObjectFinder::MaximizeNumberOfMultipleBonds(SNCandidateList* list)
{
    KeepLargest(list, [](const SNParentHydride& c) { return c.GetDoubleBondCount() + c.GetTripleBondCount(); });
}

void SNNamedObjectFinder::MaximizeNumberOfDoubleBonds(SNCandidateList* list)
{
    KeepLargest(list, [](const SNParentHydride& c) { return c.GetDoubleBondCount(); });
}

namespace {

// The groups on the nitrogens of a candidate's amide principal groups (an N-acyl nitrogen of its
// matches), outside the candidate's chain: prefixes the name cites with N locants. The
// principal group finds its own substituents only once it is the parent's.
int AmideNitrogenPrefixesOfCandidate(const SNParentHydride& c)
{
    const SNPrincipalGroup* group = c.GetPrincipalGroup();
    if (!group)
        return 0;
    const vrMolecule& mol = c.GetMolecule();
    const vrSet& chain = c.GetChainAtoms();
    int count = 0;
    for (const vrSet& match : group->GetMatches())
        for (int n = match.NextMem(-1); n >= 0; n = match.NextMem(n)) {
            if (mol.GetAtom(n)->GetElement() != 7)
                continue;
            bool acyl = false;
            for (int k = 0; k < vrNatch(mol, n) && !acyl; ++k) {
                const int x = vrAatch(mol, n, k);
                if (mol.GetAtom(x)->GetElement() != 6 || !(match.IsMem(x) || chain.IsMem(x)))
                    continue;
                for (int j = 0; j < vrNatch(mol, x) && !acyl; ++j) {
                    const int e = mol.GetAtom(vrAatch(mol, x, j))->GetElement();
                    acyl = (e == 8 || e == 16) && SNBondOrder(mol, vrBatch(mol, x, j)) == 2;
                }
            }
            if (!acyl)
                continue;
            for (int k = 0; k < vrNatch(mol, n); ++k) {
                const int x = vrAatch(mol, n, k);
                count += !match.IsMem(x) && !chain.IsMem(x) && mol.GetAtom(x)->GetElement() != 1 ? 1 : 0;
            }
        }
    return count;
}

}  // namespace

void SNNamedObjectFinder::MaximizeNumberOfSubstituents(SNCandidateList* list)
{
    const bool choice = m_choiceOnly;
    KeepLargest(
        list,
        [choice](const SNParentHydride& c) {
            c.FindSubstituents();
            int count = 0;
            if (const SNPrincipalGroup* group = c.GetPrincipalGroup()) {
                const int found = static_cast<int>(group->GetSubstituents().size());
                // Between parents, the prefixes on an amide nitrogen count too.
                count += choice && found == 0 ? AmideNitrogenPrefixesOfCandidate(c) : found;
            }
            for (const auto& [atom, substituents] : c.GetSubstituents())
                count += static_cast<int>(substituents.size());
            return count;
        },
        -1);
}

void SNNamedObjectFinder::MaximizeNumberOfStereoBonds(SNCandidateList* list, const int& code)
{
    KeepLargest(list, [code](const SNParentHydride& c) {
        const SNStereoBondMap& bonds = c.GetStereoBonds();
        if (bonds.empty())
            return kSeniorityPassOver;
        // Only the candidate's own bonds count: the map holds every stereo bond of the molecule.
        const vrMolecule& mol = c.GetMolecule();
        const vrSet& atoms = c.GetAllChainAtoms();
        return static_cast<int>(std::count_if(bonds.begin(), bonds.end(), [&](const auto& e) {
            const vrBond* bond = mol.GetBond(e.first);
            return e.second == code && (atoms.IsMem(bond->GetAtom1()) || atoms.IsMem(bond->GetAtom2()));
        }));
    });
}

void SNNamedObjectFinder::MaximizeNumberOfStereoAtoms(SNCandidateList* list, const int& code)
{
    KeepLargest(list, [code](const SNParentHydride& c) {
        const SNStereoAtomMap& atoms = c.GetStereoAtoms();
        if (atoms.empty())
            return kSeniorityPassOver;
        // Only the candidate's own centres count: the map holds every centre of the molecule.
        const vrSet& own = c.GetAllChainAtoms();
        return static_cast<int>(std::count_if(atoms.begin(), atoms.end(),
                                              [&](const auto& e) { return e.second == code && own.IsMem(e.first); }));
    });
}

// ---- Atom-locant criteria ----

void SNNamedObjectFinder::GetAllHeteroAtomLowestLocants(SNCandidateList* list)
{
    KeepLowestAtomLocants(list, [](const SNParentHydride& c, std::map<int, int>& map, const std::map<int, int>& ref) {
        const vrMolecule& mol = c.GetMolecule();
        const vrSet& atoms = c.GetAllChainAtoms();
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            if (mol.GetAtom(a)->GetElement() != 6)
                map[a] = 1;
        return SenioritySkeletalHeteroatoms(c).Count() > 0 || !ref.empty();
    });
}

void SNNamedObjectFinder::GetPrioritizedHeteroAtomLowestLocants(SNCandidateList* list,
                                                                const std::map<int, int>& priority)
{
    if (!list || list->empty())
        return;
    const vrMolecule& mol = m_named->GetMolecule();
    for (const auto& [seniority, element] : priority) {
        SNCandidateList q;
        for (SNParentHydride* c : *list) {
            const int count = SeniorityCountOfElement(mol, c->GetAllChainAtoms(), element);
            if (count > 0 && count < c->GetAllChainAtoms().Count())
                q.push_back(c);
        }
        if (q.empty())
            continue;
        auto mapOf = [&, element = element](const SNParentHydride& c) {
            std::map<int, int> map;
            const vrSet& atoms = c.GetAllChainAtoms();
            for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
                if (mol.GetAtom(a)->GetElement() == element)
                    map[a] = 1;
            return map;
        };
        // The pairwise protocol within the members that hold the element; a loser only leaves Q.
        std::map<int, int> reference = mapOf(*q.front());
        q.front()->FindLowestAtomLocants(reference, false);
        for (auto it = std::next(q.begin()); it != q.end();) {
            std::map<int, int> own = mapOf(**it);
            std::vector<SNHydrideNumberingChoice> winners;
            GetChainLowAtomLocants(*q.front(), **it, reference, own, winners);
            if (winners.size() == 1 && winners.front() == SeniorityCurrentChoice(**it)) {
                q.erase(q.begin(), it);
                reference = own;
                ++it;
            } else if (winners.size() == 1) {
                it = q.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = list->begin(); it != list->end();) {
            const auto next = std::next(it);
            if (std::find(q.begin(), q.end(), *it) == q.end())
                RemoveFromConsideration(*it, list);
            it = next;
        }
        return;
    }
}

namespace {

// The locant map of the skeletal atoms that pass the test (weight 1).
auto SenioritySkeletalAtomsWhere(bool (*test)(const vrAtom&))
{
    return [test](const SNParentHydride& c, std::map<int, int>& map, const std::map<int, int>&) {
        const vrSet& atoms = c.GetChainAtoms();
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            if (test(*c.GetMolecule().GetAtom(a)))
                map[a] = 1;
        return true;
    };
}

}  // namespace

void SNNamedObjectFinder::MinimizeRadicalLocants(SNCandidateList* list)
{
    KeepLowestAtomLocants(list, SenioritySkeletalAtomsWhere([](const vrAtom& a) { return a.GetRadical() != 0; }));
}

void SNNamedObjectFinder::MinimizeAnionLocants(SNCandidateList* list)
{
    KeepLowestAtomLocants(list, SenioritySkeletalAtomsWhere([](const vrAtom& a) { return a.GetCharge() < 0; }));
}

void SNNamedObjectFinder::MinimizeCationLocants(SNCandidateList* list)
{
    KeepLowestAtomLocants(list, SenioritySkeletalAtomsWhere([](const vrAtom& a) { return a.GetCharge() > 0; }));
}

void SNNamedObjectFinder::MinimizeAttachmentLocants(SNCandidateList* list)
{
    if (!list || list->empty() || !IsSubstituentContext())
        return;
    const auto* substituent = dynamic_cast<const SNNamedObjectSubstituent*>(m_named);
    std::map<int, int> weights;
    if (substituent) {
        const SNNamedObject* parent = m_named->GetParent();
        const vrMolecule* parentMol = parent ? &parent->GetMolecule() : nullptr;
        const std::vector<int>& toParent = substituent->GetSubToMoleculeAtoms();
        const vrSet& parentAttachment = substituent->GetParentAttachmentAtoms();
        const SNParentHydride* front = list->front();
        const SNPrincipalGroup* group = front->GetPrincipalGroup();
        const vrSet& attachment = substituent->GetAttachmentAtoms();
        for (int a = attachment.NextMem(-1); a >= 0; a = attachment.NextMem(a)) {
            int w = 0;
            const int p = a < static_cast<int>(toParent.size()) ? toParent[static_cast<size_t>(a)] : -1;
            if (parentMol && p >= 0)
                for (int e = parentAttachment.NextMem(-1); e >= 0; e = parentAttachment.NextMem(e))
                    w += SNFindBond(*parentMol, p, e) >= 0 ? 1 : 0;
            int at = a;
            if (group && group->GetMemberAtoms().IsMem(a)) {
                const std::vector<vrSet> matches = group->GetMatches();
                for (size_t m = 0; m < matches.size(); ++m)
                    if (matches[m].IsMem(a)) {
                        at = group->GetMatchParentAtom(static_cast<int>(m));
                        break;
                    }
            }
            if (at >= 0)
                weights[at] += w;
        }
    }
    // A multiplied parent's substituent on several parent atoms is cited through its own locants.
    auto multiplyAttached = [](const SNParentHydride& c) -> const SNParentSubstituent* {
        c.FindSubstituents();
        for (const auto& [atom, substituents] : c.GetSubstituents())
            for (const SNParentSubstituent* s : substituents)
                if (s->GetParentAttachmentAtoms().Count() > 1)
                    return s;
        return nullptr;
    };
    if (!list->front()->GetDuplicateChains().empty())
        if (const SNParentSubstituent* s = multiplyAttached(*list->front())) {
            const vrSet& on = s->GetParentAttachmentAtoms();
            for (int e = on.NextMem(-1); e >= 0; e = on.NextMem(e))
                weights.erase(e);
        }
    KeepLowestAtomLocants(list, [&](const SNParentHydride&, std::map<int, int>& map, const std::map<int, int>&) {
        map = weights;
        return true;
    });
    if (!list->empty() && !list->front()->GetDuplicateChains().empty())
        if (const SNParentSubstituent* s = multiplyAttached(*list->front())) {
            const std::map<int, int> n = SeniorityUnitWeights(s->GetParentAttachmentAtoms());
            KeepLowestAtomLocants(list,
                                  [&](const SNParentHydride&, std::map<int, int>& map, const std::map<int, int>&) {
                                      map = n;
                                      return true;
                                  });
        }
}

void SNNamedObjectFinder::MinimizePrincipalGroupLocants(SNCandidateList* list)
{
    if (!list || list->empty() || !list->front()->GetPrincipalGroup())
        return;
    KeepLowestAtomLocants(list, [](const SNParentHydride& c, std::map<int, int>& map, const std::map<int, int>&) {
        auto add = [&](const SNParentHydride& p) {
            if (const SNPrincipalGroup* group = p.GetPrincipalGroup())
                for (int m = 0; m < group->GetNumMatches(); ++m)
                    if (const int at = group->GetMatchParentAtom(m); at >= 0)
                        ++map[at];
        };
        add(c);
        for (const SNParentHydride* d : c.GetDuplicateChains())
            add(*d);
        return true;
    });
}

void SNNamedObjectFinder::MinimizeLocantsOfStereoAtoms(SNCandidateList* list, const int& code)
{
    KeepLowestAtomLocants(list, [code](const SNParentHydride& c, std::map<int, int>& map, const std::map<int, int>&) {
        for (const auto& [atom, kind] : c.GetStereoAtoms())
            if (kind == code)
                map[atom] = 1;
        return true;
    });
}

// ---- List criteria ----

void SNNamedObjectFinder::MinimizeIndicatedHydrogenLocants(SNCandidateList* list)
{
    KeepLowestLocantList(list, &SNParentHydride::FindLowestIndicatedHydrogenLocants);
}

void SNNamedObjectFinder::MinimizeSuffixIndicatedHydrogenLocants(SNCandidateList* list)
{
    KeepLowestLocantList(list, &SNParentHydride::FindLowestSuffixIndicatedHydrogenLocants);
}

void SNNamedObjectFinder::MinimizeHydroLocants(SNCandidateList* list)
{
    KeepLowestLocantList(list, &SNParentHydride::FindLowestHydroLocants);
}

void SNNamedObjectFinder::MinimizeLocantsOfSubstituents(SNCandidateList* list)
{
    // Between parents of as many prefixes, those on an amide nitrogen are cited with N locants,
    // lower than any number: the parent holding more of them wins ("N-methylacetamide" over
    // "2-...ethanamide" when both hold two prefixes).
    if (m_choiceOnly && list && list->size() >= 2)
        KeepLargest(
            list, [](const SNParentHydride& c) { return AmideNitrogenPrefixesOfCandidate(c); }, -1);
    KeepLowestLocantList(list, &SNParentHydride::FindLowestSubstituentLocants);
}

void SNNamedObjectFinder::MinimizeLocantsOfAlphabeticalSubstituents(SNCandidateList* list)
{
    KeepLowestLocantList(list, &SNParentHydride::FindLowestAlphabeticalSubstituentLocants);
}

// ---- Multiple bonds ----

void SNNamedObjectFinder::MinimizeMultipleBondLocants(SNCandidateList* list)
{
    if (!list || list->empty() || (m_choiceOnly && list->size() < 2) || !list->front()->MinimizeUnsaturationLocants())
        return;
    const vrMolecule& mol = m_named->GetMolecule();
    bool unsaturated = false;
    for (int b = 0; b < mol.GetNB() && !unsaturated; ++b)
        unsaturated = SNBondOrder(mol, b) != 1;
    if (!unsaturated)
        return;
    auto comparePatterns = [&](bool doubleOnly) {
        if (list->size() < 2)
            return;
        std::vector<bool> reference = SeniorityBondPattern(*list->front(), doubleOnly);
        for (auto it = std::next(list->begin()); it != list->end();) {
            std::vector<bool> own = SeniorityBondPattern(**it, doubleOnly);
            if (reference < own) {
                RemoveAheadOf(list, it);
                reference = std::move(own);
                ++it;
            } else if (own < reference) {
                const auto next = std::next(it);
                RemoveFromConsideration(*it, list);
                it = next;
            } else {
                ++it;
            }
        }
    };
    for (SNParentHydride* c : *list) {
        vrSet all;
        for (const auto& [order, bonds] : c->GetUnsaturatedBonds())
            all += bonds;
        c->FindLowestBondLocants(all);
    }
    comparePatterns(false);
    for (SNParentHydride* c : *list) {
        const std::map<int, vrSet>& bonds = c->GetUnsaturatedBonds();
        const auto doubles = bonds.find(2);
        if (bonds.size() >= 2 && doubles != bonds.end() && doubles->second.Count() > 0)
            c->FindLowestBondLocants(doubles->second);
    }
    comparePatterns(true);
}

// ---- Alphabetical order ----

namespace {

// The substituents on the principal groups of several units of a multiplied candidate link those
// units, as the substituents on several of the units' own atoms do, and are named as links.
void MarkGroupLinksOfUnits(const SNParentHydride& candidate)
{
    if (candidate.GetDuplicateChains().empty())
        return;
    std::vector<const SNParentHydride*> units = {&candidate};
    units.insert(units.end(), candidate.GetDuplicateChains().begin(), candidate.GetDuplicateChains().end());
    for (const SNParentHydride* unit : units)
        if (const SNPrincipalGroup* group = unit->GetPrincipalGroup())
            for (const SNParentSubstituent* substituent : group->GetSubstituents())
                if (substituent->GetParentAttachmentAtoms().Count() > 1)
                    const_cast<SNParentSubstituent*>(substituent)->MarkLinkOfUnits();
}

}  // namespace

SNNamedObjectFinder::CitationGroups SNNamedObjectFinder::LoadCitationGroups(const SNParentHydride& candidate) const
{
    CitationGroups groups;
    candidate.FindSubstituents();
    MarkGroupLinksOfUnits(candidate);
    candidate.LoadSubstituentsByAlphabeticalCitationName(groups.prefixes, groups.multiple, groups.front);
    return groups;
}

namespace {

std::vector<std::string> SeniorityCitedNames(
    const std::vector<std::map<std::string, std::vector<const SNParentSubstituent*>>>* const (&order)[3], bool full)
{
    std::vector<std::string> names;
    for (const auto* groups : order)
        for (const auto& map : *groups)
            for (const auto& [name, substituents] : map)
                for (const SNParentSubstituent* s : substituents)
                    names.push_back(full ? SNNameWithoutStereoDescriptors(s->GetStructureName())
                                         : s->GetAlphabetizationName());
    return names;
}

}  // namespace

void SNNamedObjectFinder::MinimizeAlphabetizationOfSubstituents(SNCandidateList* list)
{
    if (!list || list->empty() || (m_choiceOnly && list->size() < 2))
        return;
    auto sequence = [](const CitationGroups& g, bool full) {
        const std::vector<std::map<std::string, std::vector<const SNParentSubstituent*>>>* const order[3] = {
            &g.front, &g.multiple, &g.prefixes};
        return SeniorityCitedNames(order, full);
    };
    auto pass = [&](bool full) {
        CitationGroups frontGroups = LoadCitationGroups(*list->front());
        if (!full)
            m_citationCache[list->front()] = frontGroups;
        std::vector<std::string> reference = sequence(frontGroups, full);
        for (auto it = std::next(list->begin()); it != list->end();) {
            CitationGroups groups = LoadCitationGroups(**it);
            std::vector<std::string> own = sequence(groups, full);
            if (own == reference) {
                if (!full)
                    m_citationCache[*it] = groups;
                ++it;
                continue;
            }
            if (own < reference) {
                if (!full)
                    m_citationCache[*it] = groups;
                reference = std::move(own);
                RemoveAheadOf(list, it);
            } else {
                RemoveFromConsideration(*it, list);
            }
            it = std::next(list->begin());
        }
    };
    // The groups on the candidates' principal groups (an amide's N-prefixes) are prefixes of
    // the name as the candidates' own are: between candidates they are compared too.
    if (list->size() >= 2)
        for (const SNParentHydride* c : *list)
            if (const auto* group = dynamic_cast<const SNFunctionalGroup*>(c->GetPrincipalGroup()))
                group->FindSubstituents(*c);
    pass(false);
    if (!list->empty())
        pass(true);
}

void SNNamedObjectFinder::MinimizeLocantsOfAlphabeticalSubstituents2(SNCandidateList* list)
{
    if (!list || list->size() < 2)
        return;
    std::map<std::vector<SNLocant>, SNCandidateList> filed;
    for (SNParentHydride* c : *list) {
        std::vector<SNLocant> locants;
        const auto cached = m_citationCache.find(c);
        const CitationGroups groups = cached != m_citationCache.end() ? cached->second : LoadCitationGroups(*c);
        const vrSet principal = c->GetAllPrincipalAtoms();
        const vrMolecule& mol = c->GetMolecule();
        const auto* group = dynamic_cast<const SNFunctionalGroup*>(c->GetPrincipalGroup());
        for (const auto& map : groups.front)
            for (const auto& [name, substituents] : map)
                for (const SNParentSubstituent* s : substituents) {
                    // The principal group gives the locant of a substituent on its own atoms.
                    const vrSet& on = s->GetParentAttachmentAtoms();
                    for (int e = on.NextMem(-1); e >= 0; e = on.NextMem(e))
                        locants.push_back(group ? group->GetAtomLocant(*m_named, e) : c->GetAtomLocant(e));
                }
        for (const auto& map : groups.prefixes)
            for (const auto& [name, substituents] : map)
                for (const SNParentSubstituent* s : substituents) {
                    const vrSet& on = s->GetParentAttachmentAtoms();
                    if (!on.Intersects(principal)) {
                        for (int e = on.NextMem(-1); e >= 0; e = on.NextMem(e))
                            locants.push_back(c->GetAtomLocant(e));
                        continue;
                    }
                    for (int e = on.NextMem(-1); e >= 0; e = on.NextMem(e)) {
                        const int neighbours = (vrAlpha_AA(mol, e) & principal).Count();
                        locants.emplace_back(-1, neighbours == 2 ? "<i>N</i>" : "<i>N</i>'");
                    }
                }
        filed[locants].push_back(c);
    }
    *list = filed.begin()->second;
}

// ---- Bonding numbers ----

bool SNNamedObjectFinder::HasNonstandardBondingNumber(int atom, int* shiftedElement, int* valence)
{
    const SNNamedObject* outer = m_named;
    int o = atom;
    while (outer && outer->IsSubstituent()) {
        const auto* substituent = dynamic_cast<const SNNamedObjectSubstituent*>(outer);
        if (!substituent)
            break;
        const std::vector<int>& toParent = substituent->GetSubToMoleculeAtoms();
        if (o < 0 || o >= static_cast<int>(toParent.size()))
            return false;
        o = toParent[static_cast<size_t>(o)];
        outer = outer->GetParent();
    }
    if (!outer || o < 0 || o >= outer->GetMolecule().GetNA())
        return false;
    const vrMolecule& mol = outer->GetMolecule();
    int z = mol.GetAtom(o)->GetElement();
    const int q = mol.GetAtom(o)->GetCharge();
    const bool transition =
        (z >= 21 && z <= 30) || (z >= 39 && z <= 48) || (z >= 57 && z <= 80) || (z >= 89 && z <= 112);
    if (q != 0 && !transition)
        z -= q;
    const int v = vrValence(mol, o);
    if (shiftedElement)
        *shiftedElement = z;
    if (valence)
        *valence = v;
    const auto known = m_nonstandardCache.find(o);
    if (known != m_nonstandardCache.end())
        return known->second;
    const int s = GetHeteroatomStandardBondingNumber(z);
    bool nonstandard = false;
    if (v != s) {
        int d = 0;
        const vrSet& chalcogens = GetChalcogenSet();
        for (int k = 0; k < vrNatch(mol, o); ++k) {
            const int x = vrAatch(mol, o, k);
            const int bond = vrFindBond(mol, o, x);
            d += chalcogens.IsMem(mol.GetAtom(x)->GetElement()) && bond >= 0 && SNBondOrder(mol, bond) == 2 ? 1 : 0;
        }
        nonstandard = v - 2 * d != s;
    }
    m_nonstandardCache[o] = nonstandard;
    return nonstandard;
}

void SNNamedObjectFinder::MaximizeNumberOfAtomsWithNonstandardBondingNumbers(SNCandidateList* list)
{
    if (!list || list->size() < 2)
        return;
    std::map<const SNParentHydride*, int> counts;
    int largest = 0;
    for (SNParentHydride* c : *list) {
        int count = 0;
        const vrSet& atoms = c->GetChainAtoms();
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            count += HasNonstandardBondingNumber(a, nullptr, nullptr) ? 1 : 0;
        counts[c] = count;
        largest = std::max(largest, count);
    }
    if (largest == 0)
        return;
    for (auto it = list->begin(); it != list->end();) {
        const auto next = std::next(it);
        if (counts[*it] < largest)
            RemoveFromConsideration(*it, list);
        it = next;
    }
}

void SNNamedObjectFinder::MinimizeLocantsOfAtomsWithNonstandardBondingNumbers(SNCandidateList* list)
{
    if (!list)
        return;
    for (SNParentHydride* c : *list) {
        std::map<std::pair<int, int>, vrSet> groups;
        const vrSet& atoms = c->GetChainAtoms();
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
            int z = 0, v = 0;
            if (HasNonstandardBondingNumber(a, &z, &v))
                groups[{GetHeterocycleHeteroatomSeniority(z), v}].SetMem(a);
        }
        for (const auto& [key, members] : groups)
            c->FindLowestAtomLocants(SeniorityUnitWeights(members), false);
    }
}

// ---- Isotopes ----

namespace {

// The labelled atoms of the named molecule and the hydrogen atoms on a candidate's skeleton.
struct SeniorityIsotopeAtoms {
    vrSet hydrogens;
    vrSet labelled;
};

SeniorityIsotopeAtoms SeniorityIsotopesOf(const SNParentHydride& c)
{
    SeniorityIsotopeAtoms found;
    const vrMolecule& mol = c.GetMolecule();
    const vrSet& atoms = c.GetChainAtoms();
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        if (mol.GetAtom(a)->GetMassNumber() != 0)
            found.labelled.SetMem(a);
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int h = vrAatch(mol, a, k);
            if (mol.GetAtom(h)->GetElement() == 1 && mol.GetAtom(h)->GetMassNumber() != 0)
                found.hydrogens.SetMem(h);
        }
    }
    return found;
}

bool SeniorityHasLabels(const vrMolecule& mol)
{
    for (int a = 0; a < mol.GetNA(); ++a)
        if (mol.GetAtom(a)->GetMassNumber() != 0)
            return true;
    return false;
}

}  // namespace

void SNNamedObjectFinder::MaximizeNumberOfIsotopes(SNCandidateList* list)
{
    if (!list || list->size() < 2 || !SeniorityHasLabels(m_named->GetMolecule()))
        return;
    const vrMolecule& mol = m_named->GetMolecule();
    std::map<int, std::vector<std::pair<SNParentHydride*, SeniorityIsotopeAtoms>>> filed;
    for (SNParentHydride* c : *list) {
        SeniorityIsotopeAtoms found = SeniorityIsotopesOf(*c);
        if (found.hydrogens.Count() > 0 || found.labelled.Count() > 0)
            filed[found.hydrogens.Count() + found.labelled.Count()].emplace_back(c, found);
    }
    if (filed.empty())
        return;
    using Signature = std::map<int, int, std::greater<int>>;
    std::vector<std::pair<SNParentHydride*, SeniorityIsotopeAtoms>> kept = filed.rbegin()->second;
    auto signatureOf = [&](const SeniorityIsotopeAtoms& found) {
        Signature s;
        if (found.hydrogens.Count() > 0)
            s[1] = found.hydrogens.Count();
        for (int a = found.labelled.NextMem(-1); a >= 0; a = found.labelled.NextMem(a))
            ++s[mol.GetAtom(a)->GetElement()];
        return s;
    };
    if (kept.size() >= 2) {
        Signature first = signatureOf(kept.front().second);
        for (const auto& entry : kept) {
            Signature s = signatureOf(entry.second);
            if (ISOTOPESORT()(s, first))
                first = s;
        }
        kept.erase(
            std::remove_if(kept.begin(), kept.end(), [&](const auto& e) { return signatureOf(e.second) != first; }),
            kept.end());
        for (const auto& [element, count] : first) {
            if (kept.size() < 2)
                break;
            auto profileOf = [&, element = element](const SeniorityIsotopeAtoms& found) {
                std::vector<std::pair<int, int>> profile;
                std::map<int, int, std::greater<int>> masses;
                const vrSet& from = element == 1 ? found.hydrogens : found.labelled;
                for (int a = from.NextMem(-1); a >= 0; a = from.NextMem(a))
                    if (mol.GetAtom(a)->GetElement() == element)
                        ++masses[mol.GetAtom(a)->GetMassNumber()];
                profile.assign(masses.begin(), masses.end());
                return profile;
            };
            std::vector<std::pair<int, int>> lowest = profileOf(kept.front().second);
            bool differ = false;
            for (const auto& entry : kept) {
                const std::vector<std::pair<int, int>> p = profileOf(entry.second);
                differ = differ || p != lowest;
                lowest = std::min(lowest, p);
            }
            if (!differ)
                continue;
            kept.erase(
                std::remove_if(kept.begin(), kept.end(), [&](const auto& e) { return profileOf(e.second) != lowest; }),
                kept.end());
            break;
        }
    }
    for (auto it = list->begin(); it != list->end();) {
        const auto next = std::next(it);
        if (std::none_of(kept.begin(), kept.end(), [&](const auto& e) { return e.first == *it; }))
            RemoveFromConsideration(*it, list);
        it = next;
    }
}

void SNNamedObjectFinder::MinimizeLocantsOfIsotopes(SNCandidateList* list)
{
    if (!list || !SeniorityHasLabels(m_named->GetMolecule()))
        return;
    const vrMolecule& mol = m_named->GetMolecule();
    for (SNParentHydride* c : *list) {
        const SeniorityIsotopeAtoms found = SeniorityIsotopesOf(*c);
        vrSet placed = found.labelled;
        for (int h = found.hydrogens.NextMem(-1); h >= 0; h = found.hydrogens.NextMem(h))
            placed += vrAlpha_AA(mol, h) & c->GetChainAtoms();
        if (placed.Count() == 0)
            continue;
        c->FindLowestAtomLocants(SeniorityUnitWeights(placed), false);
        std::map<int, std::map<int, vrSet, std::greater<int>>, std::greater<int>> byElement;
        for (int a = found.labelled.NextMem(-1); a >= 0; a = found.labelled.NextMem(a))
            byElement[mol.GetAtom(a)->GetElement()][mol.GetAtom(a)->GetMassNumber()].SetMem(a);
        for (int h = found.hydrogens.NextMem(-1); h >= 0; h = found.hydrogens.NextMem(h))
            byElement[1][mol.GetAtom(h)->GetMassNumber()].SetMem(h);
        auto settled = [&] { return c->GetNumberingChoices().size() <= 1; };
        for (const auto& [element, masses] : byElement) {
            if (settled())
                break;
            for (const auto& [mass, group] : masses) {
                if (settled())
                    break;
                if (element != 1) {
                    c->FindLowestAtomLocants(SeniorityUnitWeights(group), false);
                    continue;
                }
                std::map<int, vrSet, std::greater<int>> byCount;
                const vrSet& skeleton = c->GetChainAtoms();
                for (int a = skeleton.NextMem(-1); a >= 0; a = skeleton.NextMem(a))
                    if (const int n = (vrAlpha_AA(mol, a) & group).Count(); n > 0)
                        byCount[n].SetMem(a);
                for (const auto& [count, carriers] : byCount) {
                    if (settled())
                        break;
                    c->FindLowestAtomLocants(SeniorityUnitWeights(carriers), false);
                }
            }
        }
    }
}

// ---- Stereo bonds ----

void SNNamedObjectFinder::MinimizeLocantsOfStereoBonds(SNCandidateList* list, const int& code)
{
    if (!list || list->empty())
        return;
    auto setOf = [code](const SNParentHydride& c) {
        vrSet bonds;
        for (const auto& [bond, kind] : c.GetStereoBonds())
            if (kind == code)
                bonds.SetMem(bond);
        return bonds;
    };
    auto narrow = [](SNParentHydride& c, const vrSet& bonds) {
        if (bonds.Intersects(c.GetChainBonds()))
            c.FindLowestBondLocants(bonds);
        else if (bonds.Count() > 0)
            c.FindLowestAtomLocants(SeniorityUnitWeights(vrAlpha_BA(c.GetMolecule(), bonds) & c.GetChainAtoms()),
                                    false);
    };
    vrSet reference = setOf(*list->front());
    narrow(*list->front(), reference);
    for (auto it = std::next(list->begin()); it != list->end();) {
        vrSet own = setOf(**it);
        narrow(**it, own);
        std::vector<SNHydrideNumberingChoice> winners;
        GetChainLowBondLocants(*list->front(), **it, reference, own, winners);
        if (winners.size() == 1 && winners.front() == SeniorityCurrentChoice(**it)) {
            RemoveAheadOf(list, it);
            reference = own;
            ++it;
        } else if (winners.size() == 1) {
            RemoveFromConsideration(*it, list);
            it = std::next(list->begin());
        } else {
            ++it;
        }
    }
}

// ---- Parent seniority rules ----

namespace {

int SeniorityMultiplicity(const SNParentHydride& c) { return static_cast<int>(c.GetDuplicateChains().size()) + 1; }

// The symmetry classes of the candidate's all-chain atoms, each once, in increasing order.
std::vector<int> SeniorityOrbitSignature(const SNParentHydride& c, const vrSymmetry& symmetry)
{
    std::set<int> classes;
    const vrSet& atoms = c.GetAllChainAtoms();
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        if (const int orbit = symmetry.AtomsOrbitNumber(a); orbit >= 0)
            classes.insert(orbit);
    return std::vector<int>(classes.begin(), classes.end());
}

std::map<int, int> SeniorityOrbitProfile(const SNParentHydride& c, const vrSymmetry& symmetry)
{
    std::map<int, int> profile;
    auto add = [&](const SNParentHydride& p) {
        const vrSet& atoms = p.GetAllChainAtoms();
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            ++profile[symmetry.AtomsOrbitNumber(a)];
    };
    add(c);
    for (const SNParentHydride* d : c.GetDuplicateChains())
        add(*d);
    return profile;
}

const vrSymmetry* SenioritySymmetry(const vrMolecule& mol, bool ignoringStereo)
{
    return mol.GetSymmetry(ignoringStereo ? vrEquivalence::kAtomStereo | vrEquivalence::kBondStereo : 0, 0);
}

}  // namespace

SNParentHydride* SNNamedObjectFinder::GetHighPriorityChain(SNCandidateList& list, bool principalPreselection)
{
    if (list.empty()) {
        RemoveFromConsideration(m_baseGroup, nullptr);
        ThrowSNException(1046);
    }
    const vrMolecule& mol = m_named->GetMolecule();
    // Most principal groups, then the highest multiplicity.
    if (principalPreselection && list.size() >= 2) {
        int r = 0, m = 0;
        for (auto it = list.begin(); it != list.end();) {
            const int rank = (*it)->rank();
            const int multiplicity = SeniorityMultiplicity(**it);
            if (rank < r || (rank == r && multiplicity < m)) {
                const auto next = std::next(it);
                RemoveFromConsideration(*it, &list);
                it = next;
                continue;
            }
            if (rank > r || (rank == r && multiplicity > m)) {
                RemoveAheadOf(&list, it);
                r = rank;
                m = multiplicity;
            }
            ++it;
        }
    }
    // Candidates the molecule's symmetry maps onto each other: one stands for the others.
    if (list.size() >= 2)
        if (const vrSymmetry* symmetry = SenioritySymmetry(mol, false)) {
            std::map<std::vector<int>, SNParentHydride*> firstOf;
            std::map<SNParentHydride*, std::vector<SNParentHydride*>> groups;
            std::vector<SNParentHydride*> leaders;
            for (auto it = list.begin(); it != list.end();) {
                const std::vector<int> signature = SeniorityOrbitSignature(**it, *symmetry);
                const auto known = firstOf.find(signature);
                if (known == firstOf.end()) {
                    firstOf.emplace(signature, *it);
                    ++it;
                    continue;
                }
                if (groups.find(known->second) == groups.end())
                    leaders.push_back(known->second);
                groups[known->second].push_back(*it);
                it = list.erase(it);
            }
            for (SNParentHydride* leader : leaders) {
                std::vector<SNParentHydride*> v{leader};
                for (SNParentHydride* later : groups[leader])
                    v.push_back(later);
                for (size_t i = 0; i < v.size(); ++i)
                    for (size_t j = i + 1; j < v.size();) {
                        const vrSet& a = v[i]->GetChainAtoms();
                        const vrSet& b = v[j]->GetChainAtoms();
                        bool alike = a == b || !a.Intersects(b);
                        if (!alike) {
                            vrSet bonds = v[i]->GetChainBonds();
                            bonds += v[j]->GetChainBonds();
                            std::vector<int> toSub;
                            const vrMolecule sub(mol, a | b, &bonds, &toSub);
                            const vrSymmetry local(sub, 0, nullptr, nullptr, vrSymCanVers::kDefaultVersion,
                                                   static_cast<const vrSetArray*>(nullptr),
                                                   static_cast<const vrSetArray*>(nullptr));
                            local.Perceive();
                            if (SNTimeExceeded(sub))
                                ThrowSNException(1240);
                            auto classes = [&](const vrSet& atoms) {
                                vrSet c;
                                for (int x = atoms.NextMem(-1); x >= 0; x = atoms.NextMem(x))
                                    if (const int orbit = local.AtomsOrbitNumber(toSub[static_cast<size_t>(x)]);
                                        orbit >= 0)
                                        c.SetMem(orbit);
                                return c;
                            };
                            alike = classes(a) == classes(b);
                        }
                        if (alike) {
                            SNParentHydride* gone = v[j];
                            v.erase(v.begin() + static_cast<std::ptrdiff_t>(j));
                            RemoveFromConsideration(gone, &list);
                        } else {
                            ++j;
                        }
                    }
                for (size_t k = 1; k < v.size(); ++k)
                    list.push_back(v[k]);
            }
        }
    // Charges: anions, then zwitterions, then cations, each by the most charged centres.
    if (list.size() >= 2) {
        std::map<int, SNCandidateList> anionic, zwitterionic, cationic;
        for (SNParentHydride* c : list) {
            int cations = 0, anions = 0;
            const vrSet atoms = c->GetChainAtoms() - m_forbidden;
            for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
                const int q = ChargeOf(mol, a);
                if (q > 0 && !(GroupAtomElement(mol, a) == 7 && IsNitrogenOxide(mol, a, nullptr)))
                    ++cations;
                const bool cyanide = q == -1 && mol.GetNA() == 2 && mol.GetNB() == 1 && GroupAtomElement(mol, a) == 6 &&
                    GroupAtomElement(mol, vrOtherAtom(mol, a, -1, nullptr)) == 7 && SNBondOrder(mol, 0) == 3;
                if (q < 0 && !cyanide)
                    ++anions;
            }
            if (anions > 0 && cations == 0)
                anionic[anions].push_back(c);
            else if (anions > 0)
                zwitterionic[std::max(anions, cations)].push_back(c);
            else if (cations > 0)
                cationic[cations].push_back(c);
        }
        const std::map<int, SNCandidateList>* preferred = !anionic.empty() ? &anionic
            : !zwitterionic.empty()                                        ? &zwitterionic
            : !cationic.empty()                                            ? &cationic
                                                                           : nullptr;
        if (preferred) {
            const SNCandidateList keep = preferred->rbegin()->second;
            for (SNParentHydride* c : SNCandidateList(list))
                if (std::find(keep.begin(), keep.end(), c) == keep.end())
                    RemoveFromConsideration(c, &list);
            list = keep;
        }
    }
    // The senior heteroatom of a chain.
    const bool anyChain = std::any_of(list.begin(), list.end(), [](const SNParentHydride* c) { return !c->IsRing(); });
    bool hetero = false;
    for (int a = 0; a < mol.GetNA() && !hetero; ++a)
        hetero = GroupAtomElement(mol, a) != 6;
    if (list.size() >= 2 && anyChain && hetero) {
        std::map<int, SNCandidateList> bySeniority;
        for (SNParentHydride* c : list) {
            int best = 999;
            const vrSet& atoms = c->GetChainAtoms();
            for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
                if (const int e = GroupAtomElement(mol, a); e != 6) {
                    const int s = GetBaseChainHeteroatomSeniority(e);
                    if (s != 999)
                        best = std::min(best, s);
                }
            if (best != 999)
                bySeniority[best].push_back(c);
        }
        if (!bySeniority.empty()) {
            const SNCandidateList& keep = bySeniority.begin()->second;
            for (SNParentHydride* c : SNCandidateList(list))
                if (std::find(keep.begin(), keep.end(), c) == keep.end())
                    RemoveFromConsideration(c, &list);
        }
    }
    if (list.empty()) {
        RemoveFromConsideration(m_baseGroup, nullptr);
        ThrowSNException(1159);
    }
    if (std::any_of(list.begin(), list.end(), [](const SNParentHydride* c) { return c->IsRing(); })) {
        for (SNParentHydride* c : SNCandidateList(list))
            if (!c->IsRing())
                RemoveFromConsideration(c, &list);
        ApplyRingPriorityRules(&list);
    } else {
        ApplyPriorityRules(&list);
    }
    return list.empty() ? nullptr : list.front();
}

void SNNamedObjectFinder::ApplyRingPriorityRules(SNCandidateList* list)
{
    if (!list || list->empty() || (m_choiceOnly && list->size() < 2))
        return;
    const vrMolecule& mol = m_named->GetMolecule();
    const vrRingInfo* rings = vrGetRingInfo(mol);
    auto keepOnly = [&](auto holds) {
        if (std::none_of(list->begin(), list->end(), holds))
            return false;
        for (auto it = list->begin(); it != list->end();) {
            const auto next = std::next(it);
            if (!holds(*it))
                RemoveFromConsideration(*it, list);
            it = next;
        }
        return true;
    };
    // Heterocycles, then nitrogen, then, only where no candidate holds nitrogen, the first senior
    // element: an oxygen or sulfur ring does not outrank a larger nitrogen ring that has none
    // ("2-(oxazol-2-yl)pyridine").
    keepOnly([](const SNParentHydride* c) { return SenioritySkeletalHeteroatoms(*c).Count() > 0; });
    const bool nitrogenous =
        keepOnly([&](const SNParentHydride* c) { return SeniorityCountOfElement(mol, c->GetAllChainAtoms(), 7) > 0; });
    const std::set<int> held = SeniorityElementsOf(*list);
    for (const auto& [seniority, element] : GetHeterocycleHeteroatomPriority())
        if (!nitrogenous && held.count(element) && keepOnly([&, element = element](const SNParentHydride* c) {
                return SeniorityCountOfElement(mol, c->GetAllChainAtoms(), element) > 0;
            }))
            break;
    // Most rings, counted over the ring blocks of the candidate's start atoms.
    int mostRings = 0;
    KeepLargest(list, [&](const SNParentHydride& c) {
        vrSet start;
        const vrSet& spiro = c.GetSpiroAtoms(true);
        if (spiro.Count() == 0) {
            start.SetMem(c.GetChainAtoms().NextMem(-1));
        } else {
            for (int s = spiro.NextMem(-1); s >= 0; s = spiro.NextMem(s))
                start += vrAlpha_AA(mol, s) & c.GetChainAtoms();
            start -= spiro;
        }
        std::set<int> blocks;
        for (int a = start.NextMem(-1); a >= 0; a = start.NextMem(a))
            if (const int block = rings->GetAtomsRBlock(a); block >= 0)
                blocks.insert(block);
        int count = 0;
        for (int block : blocks)
            count += rings->GetRBlocksRings(block, 1).Count();
        mostRings = std::max(mostRings, count);
        return count;
    });
    MaximizeNumberOfSkeletalAtoms(list);
    KeepLargest(list, [](const SNParentHydride& c) { return SenioritySkeletalHeteroatoms(c).Count(); });
    const std::set<int> left = SeniorityElementsOf(*list);
    for (const auto& [seniority, element] : GetHeterocycleHeteroatomPriority()) {
        if (!left.count(element))
            continue;
        int largest = 0;
        for (const SNParentHydride* c : *list)
            largest = std::max(largest, SeniorityCountOfElement(mol, c->GetAllChainAtoms(), element));
        KeepLargest(list, [&, element = element](const SNParentHydride& c) {
            return SeniorityCountOfElement(mol, c.GetAllChainAtoms(), element);
        });
        if (largest > 0)
            break;
    }
    // Ring-system classes: spiro, then fused, bridged fused, bridged, ring assemblies.
    if (!list->empty() && (mostRings > 1 || list->front()->GetNumRingBlocks() >= 2)) {
        const vrSet bridged = rings->GetAtoms(rings->AllBridgedRings());
        const vrSet fusion = rings->FusionAtoms();
        auto classOf = [&](const SNParentHydride* c) {
            if (c->GetSpiroAtoms(true).Count() > 0)
                return 0;
            const vrSet b = c->GetChainAtoms() & bridged;
            const vrSet f = (c->GetChainAtoms() & fusion) - b;
            if (f.Count() > 0 && b.Count() == 0)
                return 1;
            if (f.Count() > 0)
                return 2;
            if (b.Count() > 0)
                return 3;
            return c->IsRingAssembly() ? 4 : 5;
        };
        for (int k = 0; k < 5; ++k) {
            SNCandidateList members;
            for (SNParentHydride* c : *list)
                if (classOf(c) == k)
                    members.push_back(c);
            if (members.empty())
                continue;
            *list = members;
            if (k == 0) {
                std::map<int, int> spiroMap = SeniorityUnitWeights(list->front()->GetSpiroAtoms(true));
                KeepLowestAtomLocants(list,
                                      [&](const SNParentHydride&, std::map<int, int>& map, const std::map<int, int>&) {
                                          map = spiroMap;
                                          return true;
                                      });
            }
            break;
        }
    }
    if (!m_ringRulesOnly)
        ApplyPriorityRules(list);
}

void SNNamedObjectFinder::ApplyPriorityRules(SNCandidateList* list)
{
    if (!list || list->empty() || (m_choiceOnly && list->size() < 2))
        return;
    const vrMolecule& mol = m_named->GetMolecule();
    const bool ring = list->front()->IsRing();
    if (!ring) {
        MaximizeNumberOfHeteroAtoms(list);
        MaximizeNumberOfSkeletalAtoms(list);
        MaximizeNumberOfSeniorAcyclicHeteroatoms(list);
        MaximizeNumberOfMultipleBonds(list);
        MaximizeNumberOfDoubleBonds(list);
        GetAllHeteroAtomLowestLocants(list);
        GetPrioritizedHeteroAtomLowestLocants(list, GetHeterochainHeteroatomPriority());
        MinimizeRadicalLocants(list);
        MinimizeAnionLocants(list);
        MinimizeCationLocants(list);
        MinimizeAttachmentLocants(list);
        MinimizePrincipalGroupLocants(list);
    } else {
        const vrRingInfo* rings = vrGetRingInfo(mol);
        const vrSet bridgedAtoms = rings->GetAtoms(rings->AllBridgedRings());
        const SNParentHydride& front = *list->front();
        const bool bridged = front.GetChainAtoms().Intersects(bridgedAtoms);
        const bool assembly = front.IsRingAssembly();
        bool late = bridged;
        if (assembly && !bridged) {
            late = false;
            const vrSet hetero = SenioritySkeletalHeteroatoms(front);
            std::set<int> seen;
            const vrSet& atoms = front.GetChainAtoms();
            for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
                const int block = rings->GetAtomsRBlock(a);
                if (block < 0 || !seen.insert(block).second)
                    continue;
                if (rings->GetRBlocksAtoms(block).Intersects(hetero)) {
                    late = rings->GetRBlocksAtoms(block).Count() > 10;
                    break;
                }
            }
        }
        // A component of a spiro union numbers its spiro atoms low, and a von Baeyer one its
        // heteroatoms only after its indicated hydrogen.
        const bool spiroSubset = m_named->IsSubset() && !m_named->IsSubstituent() && m_named->GetParent() &&
            m_named->GetParentSpiroAtoms().Count() > 0;
        auto skeletal = [&] { return !list->empty() && list->front()->UseSkeletalReplacement(); };
        if (!(assembly && late) && !(spiroSubset && skeletal())) {
            GetAllHeteroAtomLowestLocants(list);
            GetPrioritizedHeteroAtomLowestLocants(list, GetHeterocycleHeteroatomPriority());
        }
        if (spiroSubset && !list->empty()) {
            std::map<int, int> spiroMap;
            const vrSet on = list->front()->GetChainAtoms() & m_named->GetParentSpiroAtoms();
            for (int a = on.NextMem(-1); a >= 0 && a < mol.GetNA(); a = on.NextMem(a))
                spiroMap[a] = 1;
            KeepLowestAtomLocants(list,
                                  [&](const SNParentHydride&, std::map<int, int>& map, const std::map<int, int>&) {
                                      map = spiroMap;
                                      return true;
                                  });
        }
        if (assembly && !list->empty()) {
            // Lowest locants to the junctions of the assembly, each weighted by its links.
            auto junctions = [&](const SNParentHydride& c, std::map<int, int>& map, const std::map<int, int>&) {
                const vrSet& atoms = c.GetChainAtoms();
                const vrSet& spiro = c.GetSpiroAtoms(true);
                for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
                    if (spiro.IsMem(a))
                        continue;
                    int n = 0;
                    const vrSet near = vrAlpha_AA(mol, a) & atoms;
                    for (int x = near.NextMem(-1); x >= 0; x = near.NextMem(x))
                        n += rings->GetAtomsRBlock(x) != rings->GetAtomsRBlock(a) ? 1 : 0;
                    if (n > 0)
                        map[a] = n;
                }
                return true;
            };
            KeepLowestAtomLocants(list, junctions, true);
        }
        if (assembly || (spiroSubset && skeletal())) {
            MinimizeIndicatedHydrogenLocants(list);
            if (late || (spiroSubset && skeletal())) {
                GetAllHeteroAtomLowestLocants(list);
                GetPrioritizedHeteroAtomLowestLocants(list, GetHeterocycleHeteroatomPriority());
            }
        }
        MaximizeNumberOfMultipleBonds(list);
        MaximizeNumberOfDoubleBonds(list);
        if (!assembly)
            MinimizeIndicatedHydrogenLocants(list);
        MinimizeRadicalLocants(list);
        MinimizeAnionLocants(list);
        MinimizeCationLocants(list);
        MinimizeAttachmentLocants(list);
        MinimizePrincipalGroupLocants(list);
        MinimizeSuffixIndicatedHydrogenLocants(list);
        MinimizeHydroLocants(list);
    }
    // The common tail.
    MinimizeMultipleBondLocants(list);
    MaximizeNumberOfSubstituents(list);
    MinimizeLocantsOfSubstituents(list);
    MinimizeAlphabetizationOfSubstituents(list);
    const SNParentHydride* front = list->empty() ? nullptr : list->front();
    const auto* group = front ? dynamic_cast<const SNFunctionalGroup*>(front->GetPrincipalGroup()) : nullptr;
    if (group && group->GetBaseType() == baseTypeCarboxylicHydrazide && front->GetChainAtoms().Count() == 2 &&
        front->GetBaseType() == baseTypeHeterochain && GroupAtomElement(mol, front->GetChainAtoms().NextMem(-1)) == 7)
        MinimizeLocantsOfAlphabeticalSubstituents2(list);
    else
        MinimizeLocantsOfAlphabeticalSubstituents(list);
    if (list->empty()) {
        RemoveFromConsideration(m_baseGroup, nullptr);
        ThrowSNException("Uh oh, something's wrong");
    }
    const size_t n = list->size();
    if (n >= 2)
        KeepLargest(list, [](const SNParentHydride& c) { return SeniorityMultiplicity(c); });
    MaximizeNumberOfAtomsWithNonstandardBondingNumbers(list);
    MinimizeLocantsOfAtomsWithNonstandardBondingNumbers(list);
    MaximizeNumberOfIsotopes(list);
    MinimizeLocantsOfIsotopes(list);
    if (!m_named->IsSubset() || m_named->IsSubstituent()) {
        for (int code : {int(vrCIPBondTypes::Z), int(vrCIPBondTypes::E)})
            if (list->size() >= 2)
                MaximizeNumberOfStereoBonds(list, code);
        for (int code : {int(vrCIPBondTypes::Z), int(vrCIPBondTypes::E)})
            MinimizeLocantsOfStereoBonds(list, code);
        const int atomCodes[] = {int(vrCIPAtomTypes::R), int(vrCIPAtomTypes::r), int(vrCIPAtomTypes::S),
                                 int(vrCIPAtomTypes::s)};
        for (int code : atomCodes)
            if (list->size() >= 2)
                MaximizeNumberOfStereoAtoms(list, code);
        for (int code : atomCodes)
            MinimizeLocantsOfStereoAtoms(list, code);
    }
    const vrSymmetry* plain = list->size() >= 2 ? SenioritySymmetry(mol, true) : nullptr;
    // Overlapping chains that the symmetry maps onto the front.
    if (!ring && plain)
        for (auto it = std::next(list->begin()); it != list->end();) {
            const SNParentHydride& f = *list->front();
            const vrSet shared = f.GetChainAtoms() & (*it)->GetChainAtoms();
            if (shared.Count() == 0) {
                ++it;
                continue;
            }
            auto classes = [&](const SNParentHydride& c) {
                std::vector<int> out;
                const vrSet atoms = c.GetAllChainAtoms() - shared;
                for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
                    out.push_back(plain->AtomsOrbitNumber(a));
                return out;
            };
            const std::vector<int> mine = classes(**it);
            if (!mine.empty() && mine == classes(f)) {
                RemoveFromConsideration(*it, list);
                it = std::next(list->begin());
            } else {
                ++it;
            }
        }
    // Candidates left must be equivalent.
    if (plain && list->size() >= 2) {
        const std::map<int, int> profile = SeniorityOrbitProfile(*list->front(), *plain);
        for (auto it = std::next(list->begin()); it != list->end(); ++it)
            if (SeniorityOrbitProfile(**it, *plain) != profile) {
                RemoveFromConsideration(m_baseGroup, nullptr);
                ThrowSNException(1041);
            }
    }
}

// ---- Chain candidates ----

bool AtomColorMapToSetArray(int setSize, const std::map<int, vrSet>& colours, vrSetArray& out)
{
    int count = 0;
    for (const auto& [colour, atoms] : colours)
        count += atoms.Count() > 0 ? 1 : 0;
    for (int i = 0; i < out.Count(); ++i)
        out[i].clear();
    out.Resize(count, setSize, true);
    int at = 0;
    for (const auto& [colour, atoms] : colours) {
        if (atoms.Count() == 0)
            continue;
        vrSet sized(setSize);
        for (int a = atoms.NextMem(-1); a >= 0 && a < setSize; a = atoms.NextMem(a))
            sized.SetMem(a);
        out[at++] = sized;
    }
    return count > 0;
}

namespace {

bool ChainSearchInRing(const vrMolecule& mol, int atom) { return atom >= 0 && vrIsAtomInRing(mol, atom); }

}  // namespace

void SNNamedObjectFinder::InsertAtomicChain(std::vector<int>& sequence, SNAtomSequenceList& sequences)
{
    // The list takes the caller's sequence over: each walk records a copy of its path.
    if (!sequence.empty())
        sequences.push_back(std::move(sequence));
}

void SNNamedObjectFinder::WalkOnce(int start, int from, const vrSet& forbidden, SNAtomSequenceList& sequences)
{
    // A class holds atoms of one element, so most starts need no symmetry.
    const vrMolecule& mol = m_named->GetMolecule();
    std::vector<int>& walked = m_walkRecord[start];
    for (const int w : walked) {
        if (w == from)
            return;
        if (ElementOf(mol, w) != ElementOf(mol, from))
            continue;
        if (!m_walkSymmetryAsked) {
            m_walkSymmetry = SenioritySymmetry(mol, false);
            m_walkSymmetryAsked = true;
        }
        if (m_walkSymmetry && m_walkSymmetry->AtomsOrbitNumber(w) == m_walkSymmetry->AtomsOrbitNumber(from))
            return;
    }
    walked.push_back(from);
    FindLongestLocalChain(start, from, forbidden, sequences);
}

void SNNamedObjectFinder::FindLongestLocalChain(const int& start, const int& from, const vrSet& forbidden,
                                                SNAtomSequenceList& sequences)
{
    std::vector<int> path;
    FindLongestLocalChain(start, from, forbidden, sequences, path);
}

void SNNamedObjectFinder::FindLongestLocalChain(const int& start, const int& from, const vrSet& forbidden,
                                                SNAtomSequenceList& sequences, std::vector<int>& path)
{
    const vrMolecule& mol = m_named->GetMolecule();
    const vrRingInfo* rings = vrGetRingInfo(mol);
    const vrSet& spiro = rings->SpiroAtoms();
    // A terminal nitrogen doubly bonded to a chalcogen is a nitroso group, not a chain end.
    if (!IsSubstituentContext() && mol.GetNA() > 2 && GroupAtomElement(mol, start) == 7 && vrNatch(mol, start) == 1) {
        const int x = vrAatch(mol, start, 0);
        if (IsChalcogen(GroupAtomElement(mol, x)) && BondOrder(mol, start, x) == 2)
            return;
    }
    auto record = [&](const std::vector<int>& p, bool reversedToo) {
        std::vector<int> copy = p;
        InsertAtomicChain(copy, sequences);
        if (reversedToo && p.size() >= 2) {
            std::vector<int> back(p.rbegin(), p.rend());
            InsertAtomicChain(back, sequences);
        }
    };
    int current = start;
    int previous = from;
    for (int steps = 0; steps <= mol.GetNA() && (!forbidden.IsMem(current) || path.empty()); ++steps) {
        const bool inRing = ChainSearchInRing(mol, current);
        if (inRing && (spiro.IsMem(current) || !ChainSearchInRing(mol, previous) || forbidden.IsMem(current)))
            break;
        const int e = GroupAtomElement(mol, current);
        if (e != 1 && !forbidden.IsMem(current)) {
            if (e != GroupAtomElement(mol, previous) && !path.empty())
                record(path, !inRing);
            path.push_back(current);
        }
        if (inRing) {
            const int block = rings->GetAtomsRBlock(current);
            if (block >= 0) {
                const vrSet atoms = rings->GetRBlocksAtoms(block);
                path.clear();
                for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
                    path.push_back(a);
                break;
            }
        } else if (vrNatch(mol, current) > 2) {
            record(path, true);
            break;
        }
        int next = -1;
        for (int k = 0; k < vrNatch(mol, current); ++k) {
            const int x = vrAatch(mol, current, k);
            if (x != previous && GroupAtomElement(mol, x) != 1)
                next = x;
        }
        if (next < 0)
            break;
        previous = current;
        current = next;
    }
    const int n = vrNatch(mol, current);
    const bool inRing = ChainSearchInRing(mol, current);
    if (!path.empty() && (forbidden.IsMem(current) || n < 3 || inRing)) {
        if (!(inRing && ChainSearchInRing(mol, path.front()) && path.size() == 1))
            record(path, !inRing);
        if (n < 3 || inRing)
            return;
        path.clear();
    }
    if (inRing && !spiro.IsMem(current))
        return;
    // Branches from this atom, each extending its own copy of the path.
    const vrSet previousRings =
        ChainSearchInRing(mol, previous) ? rings->GetAtomsRings(previous, vrRingInfo::kSSSR) : vrSet();
    const vrSet neighbours = vrAlpha_AA(mol, current);
    bool branched = false;
    for (int x = neighbours.NextMem(-1); x >= 0; x = neighbours.NextMem(x)) {
        if (x == previous || forbidden.IsMem(x))
            continue;
        if (previousRings.Count() > 0 && rings->GetAtomsRings(x, vrRingInfo::kSSSR).Intersects(previousRings))
            continue;
        std::vector<int> copy = path;
        FindLongestLocalChain(x, current, forbidden, sequences, copy);
        branched = true;
    }
    if (!branched && !forbidden.IsMem(current) && GroupAtomElement(mol, current) != GroupAtomElement(mol, previous)) {
        std::vector<int> alone{current};
        InsertAtomicChain(alone, sequences);
    }
}

bool SNNamedObjectFinder::FindAtomicChains(const molecularBaseType& kind, SNCandidateList& candidates,
                                           const vrSet* extra)
{
    DisposeAtomicChains(candidates);
    const vrMolecule& mol = m_named->GetMolecule();
    const vrRingInfo* rings = vrGetRingInfo(mol);
    vrSet forbidden = m_forbidden;
    forbidden += m_barredPrincipalAtoms;
    if (extra)
        forbidden += *extra;
    m_walkRecord.clear();
    m_walkSymmetry = nullptr;
    m_walkSymmetryAsked = false;
    SNAtomSequenceList sequences;
    bool restricted = false;
    const vrSet& required = *GetRequiredBaseAtoms();
    if (required.Count() > 0) {
        DebugPrint(Options(), "Finding local chains originating from %d attachment points.\n", required.Count());
        bool acyclicBranching = false;
        for (int a = required.NextMem(-1); a >= 0; a = required.NextMem(a)) {
            const int n = vrNatch(mol, a);
            if (n == 0) {
                sequences.push_back({a});
            } else if (n == 1) {
                WalkOnce(a, a, forbidden, sequences);
                if (GroupAtomElement(mol, a) == 7) {
                    const int nn = vrAatch(mol, a, 0);
                    if (vrNatch(mol, nn) >= 2 && vrHasAttachedBondOfOrder(mol, nn, 2, -1) != -1) {
                        WalkOnce(nn, a, forbidden, sequences);
                        for (int k = 0; k < vrNatch(mol, nn); ++k) {
                            const int m = vrAatch(mol, nn, k);
                            if (m != a && BondOrder(mol, nn, m) == 1)
                                WalkOnce(m, nn, forbidden, sequences);
                        }
                    }
                }
            } else if (!vrIsAtomInRing(mol, a)) {
                acyclicBranching = true;
            }
        }
        restricted = !acyclicBranching;
    }
    const int blocks = rings->GetNumRBlocks();
    const vrSet& spiro = rings->SpiroAtoms();
    if (blocks > 0 && spiro.Count() > 0) {
        DebugPrint(Options(), "Finding local chains originating from %d spiro atoms.\n", spiro.Count());
        std::vector<vrSet> groups;
        for (int s = spiro.NextMem(-1); s >= 0; s = spiro.NextMem(s)) {
            vrSet joined;
            const vrSet held = rings->GetAtomsRings(s, vrRingInfo::kSSSR);
            for (int r = held.NextMem(-1); r >= 0; r = held.NextMem(r)) {
                const vrSet atoms = rings->GetRing(r).atoms;
                const vrSet plain = atoms - spiro;
                joined += plain.Count() > 0 ? rings->GetRBlocksAtoms(rings->GetAtomsRBlock(plain.NextMem(-1))) : atoms;
            }
            auto group =
                std::find_if(groups.begin(), groups.end(), [&](const vrSet& g) { return g.Intersects(joined); });
            if (group != groups.end())
                *group += joined;
            else
                groups.push_back(joined);
        }
        for (const vrSet& g : groups) {
            std::vector<int> sequence;
            for (int a = g.NextMem(-1); a >= 0; a = g.NextMem(a))
                sequence.push_back(a);
            sequences.push_back(sequence);
        }
    }
    if (blocks > 0) {
        DebugPrint(Options(), "Finding local chains originating from %d ring blocks.\n", blocks);
        for (int block = blocks - 1; block >= 0; --block) {
            std::vector<int> sequence;
            const vrSet atoms = rings->GetRBlocksAtoms(block);
            for (int b = atoms.NextMem(-1); b >= 0; b = atoms.NextMem(b)) {
                sequence.push_back(b);
                if (restricted)
                    continue;
                for (int k = 0; k < vrNatch(mol, b); ++k) {
                    const int c = vrAatch(mol, b, k);
                    if (!atoms.IsMem(c) && !vrIsAtomInRing(mol, c))
                        WalkOnce(c, b, forbidden, sequences);
                }
            }
            sequences.push_back(sequence);
        }
    }
    if (!restricted) {
        if (!m_endPoints.empty()) {
            DebugPrint(Options(), "Finding local chains originating from %d end points.\n",
                       static_cast<int>(m_endPoints.size()));
            for (const auto& [e, same] : m_endPoints)
                WalkOnce(e, e, forbidden, sequences);
        }
        if (forbidden.Count() > 0) {
            DebugPrint(Options(), "Finding local chains originating from %d forbidden chain positions.\n",
                       forbidden.Count());
            for (int f = forbidden.NextMem(-1); f >= 0; f = forbidden.NextMem(f))
                for (int k = 0; k < vrNatch(mol, f); ++k)
                    WalkOnce(vrAatch(mol, f, k), f, forbidden, sequences);
        }
        const vrSet hetero = m_heteroAtoms - forbidden;
        if (hetero.Count() > 0) {
            DebugPrint(Options(), "Finding local chains originating from %d heteroatom positions.\n", hetero.Count());
            for (int h = hetero.NextMem(-1); h >= 0; h = hetero.NextMem(h))
                for (int k = 0; k < vrNatch(mol, h); ++k) {
                    const int d = vrAatch(mol, h, k);
                    WalkOnce(h, d, forbidden, sequences);
                    WalkOnce(d, h, forbidden, sequences);
                }
        }
    }
    m_walkSymmetry = nullptr;
    m_walkSymmetryAsked = false;
    return CleanupChainCandidateList(kind, sequences, candidates);
}

namespace {

// The atoms outside the units of a multiplied candidate that join two or more of its units: the
// parts of the molecule beyond them that touch one unit only are its prefixes.
vrSet OverrideLinkAtoms(const vrMolecule& mol, const SNParentHydride& c)
{
    std::vector<const vrSet*> units{&c.GetChainAtoms()};
    for (const SNParentHydride* d : c.GetDuplicateChains())
        units.push_back(&d->GetChainAtoms());
    vrSet inUnits;
    for (const vrSet* u : units)
        inUnits += *u;
    vrSet link, seen;
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (inUnits.IsMem(a) || seen.IsMem(a))
            continue;
        vrSet part, front;
        front.SetMem(a);
        while (front.Count() > 0) {
            part += front;
            front = (vrAlpha_AA(mol, front) - inUnits) - part;
        }
        seen += part;
        const vrSet touched = vrAlpha_AA(mol, part);
        const auto joined =
            std::count_if(units.begin(), units.end(), [&](const vrSet* u) { return touched.Intersects(*u); });
        if (joined >= 2)
            link += part;
    }
    return link;
}

}  // namespace

void SNNamedObjectFinder::GetSymmetricOverrideChain(const SNCandidateList& candidates, SNCandidateList& chosen)
{
    if (candidates.empty())
        return;
    const vrMolecule& mol = m_named->GetMolecule();
    const vrSymmetry* symmetry = SenioritySymmetry(mol, true);
    if (!symmetry)
        return;
    const vrSetArray& classes = symmetry->EquivalentAtoms();
    vrSet unique = symmetry->UniqueAtoms();
    if (unique.Count() >= 2)
        unique = vrSet();
    const vrSet& required = *GetRequiredBaseAtoms();
    const vrSet inClasses = classes.UnionOfSets();
    const bool longerCarbonChain = std::any_of(candidates.begin(), candidates.end(), [&](const SNParentHydride* c) {
        return !c->IsRing() && c->GetChainAtoms().Count() >= 2 && c->GetBaseType() == baseTypeHydrocarbon;
    });
    for (SNParentHydride* c : candidates) {
        // A multiplied ring is judged with its copies: each unit meets the link at one atom, the
        // whole at two alike ones (stilbene's benzenes, not the ethene between them); the units'
        // prefixes do not count. It is no override where another ring or a heteroatom parent
        // element lies outside its units: the rule lists judge those against it.
        vrSet atoms = c->GetChainAtoms();
        vrSet link;
        const bool multipliedRing = c->IsRing() && !c->GetDuplicateChains().empty();
        if (multipliedRing) {
            c->GetAllChainAtoms(atoms);
            bool outside = false;
            for (int a = 0; a < mol.GetNA() && !outside; ++a)
                outside =
                    !atoms.IsMem(a) && (vrIsAtomInRing(mol, a) || IsAcyclicParentElement(GroupAtomElement(mol, a)));
            if (outside)
                continue;
            link = OverrideLinkAtoms(mol, *c);
        }
        if (required.Count() > 0 && (required - atoms).Count() > 0)
            continue;
        if (atoms.Count() == 1 && !(unique.Count() == 1 && unique == atoms))
            continue;
        // A lone carbon between alike parts is no override where a longer carbon chain competes:
        // the longest chain is the parent ("1-(butoxymethoxy)butane", not "dibutoxymethane").
        if (atoms.Count() == 1 && GroupAtomElement(mol, atoms.NextMem(-1)) == 6 && longerCarbonChain)
            continue;
        if (atoms.Count() >= 2 && !atoms.Intersects(inClasses))
            continue;
        std::set<int> atomClasses, boundaryClasses;
        vrSet boundary;
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
            atomClasses.insert(symmetry->AtomsOrbitNumber(a));
            const vrSet beyond = vrAlpha_AA(mol, a) - atoms;
            if (multipliedRing ? beyond.Intersects(link) : beyond.Count() > 0) {
                boundary.SetMem(a);
                boundaryClasses.insert(symmetry->AtomsOrbitNumber(a));
            }
        }
        if (boundaryClasses.size() != 1 || (atoms.Count() >= 2 && boundary.Count() < 2))
            continue;
        if (!c->IsRing() && atoms.Count() >= 2) {
            const size_t n = static_cast<size_t>(atoms.Count());
            if (atomClasses.size() != (n + 1) / 2 || boundary.Count() != 2)
                continue;
            c->GenerateNumberingChoices();
            const std::vector<int>& order = SeniorityCurrentChoice(*c).GetAtomOrder();
            bool ends = !order.empty();
            for (int b = boundary.NextMem(-1); b >= 0 && ends; b = boundary.NextMem(b))
                ends = b == order.front() || b == order.back();
            if (!ends)
                continue;
        }
        chosen.push_back(c);
    }
    chosen.sort(SNGreater<SNParentHydride*>());
}

// ---- Chain candidate pruning ----

namespace {

// The heteroatom units of an acyclic sequence and what its screening needs of it.
struct ChainScreen {
    std::set<int> elements;
    bool carbon = false;
    bool oxoChalcogen = false;
    int units = 0;
};

bool PruningChalcogen(int e) { return e == 8 || e == 16 || e == 34 || e == 52 || e == 84; }
bool PruningHalogen(int e) { return e == 9 || e == 17 || e == 35 || e == 53 || e == 85; }

// Whether an odd, carbon-free sequence alternates between two elements that may do so.
bool PruningAlternates(const vrMolecule& mol, const std::vector<int>& s, const vrSet& a)
{
    if (s.size() % 2 == 0)
        return false;
    const int e1 = GroupAtomElement(mol, s.front());
    if (e1 == 7)
        return false;
    vrSet first, rest;
    for (int x : s) {
        if (GroupAtomElement(mol, x) == 6 || vrIsAtomInRing(mol, x))
            return false;
        (GroupAtomElement(mol, x) == e1 ? first : rest).SetMem(x);
    }
    if (rest.Count() == 0)
        return false;
    const int e2 = GroupAtomElement(mol, rest.NextMem(-1));
    for (int x = rest.NextMem(-1); x >= 0; x = rest.NextMem(x))
        if (GroupAtomElement(mol, x) != e2)
            return false;
    if (e2 == 7 || first.Count() == rest.Count())
        return false;
    const int p1 = AlternatingHeteroPriority(e1);
    const int p2 = AlternatingHeteroPriority(e2);
    if (p1 == 0 || p2 == 0)
        return false;
    vrSet nearFirst, nearRest;
    for (int x = first.NextMem(-1); x >= 0; x = first.NextMem(x))
        nearFirst += vrAlpha_AA(mol, x) & a;
    for (int x = rest.NextMem(-1); x >= 0; x = rest.NextMem(x))
        nearRest += vrAlpha_AA(mol, x) & a;
    if (!(nearFirst == rest) || !(nearRest == first))
        return false;
    return (rest.Count() < first.Count() && p2 < p1) || (first.Count() < rest.Count() && p1 < p2);
}

// The atoms of the principal groups, their anchors and the neighbours of both: a candidate that
// holds none of them carries no principal group.
vrSet PruningCarrierReach(const vrMolecule& mol, const std::vector<SNQueryMatch>& principal)
{
    vrSet reach;
    for (const SNQueryMatch& m : principal) {
        vrSet group = m.atoms;
        if (m.firstAtom >= 0 && m.firstAtom < mol.GetNA())
            group.SetMem(m.firstAtom);
        reach += group;
        reach += vrAlpha_AA(mol, group);
    }
    return reach;
}

}  // namespace

bool SNNamedObjectFinder::CleanupChainCandidateList(const molecularBaseType& kind, SNAtomSequenceList& sequences,
                                                    SNCandidateList& candidates)
{
    const vrMolecule& mol = m_named->GetMolecule();
    // 1. The principal matches and whether the kind's name is built on chains.
    std::vector<SNQueryMatch> principal;
    if (kind != baseTypeNone) {
        const auto found = m_groupMatches.find(kind);
        if (found != m_groupMatches.end())
            principal = found->second;
    }
    vrSet principalAtoms;
    for (const SNQueryMatch& m : principal)
        principalAtoms += m.atoms;
    bool chainUse = !(IsSubstituentContext() && m_named->GetAttachmentAtoms().Count() <= 1);
    if (chainUse && !principal.empty())
        chainUse = Syntax(kind)->UsesBaseChains(*m_named, principal);
    std::vector<vrSet> linking;
    auto outsideNeighbours = [&](const vrSet& a) { return (vrAlpha_AA(mol, a) - a).Count(); };
    auto maybeLinking = [&](const vrSet& a) {
        if (chainUse && !((a - principalAtoms).Count() == 0) && outsideNeighbours(a) > 1)
            linking.push_back(a);
    };
    auto sourceValence = [&](int atom) { return OutermostValence(atom); };
    // 2. Screening.
    sequences.sort();
    sequences.unique();
    bool peptide = false;
    std::map<std::vector<int>, bool> peptideSets;
    std::map<std::vector<int>, std::vector<std::vector<int>>> testedSets;
    auto key = [](const vrSet& a) {
        std::vector<int> k;
        for (int x = a.NextMem(-1); x >= 0; x = a.NextMem(x))
            k.push_back(x);
        return k;
    };
    std::list<std::pair<std::vector<int>, vrSet>> kept;
    for (const std::vector<int>& s : sequences) {
        vrSet a;
        for (int x : s)
            a.SetMem(x);
        if (vrIsAtomInRing(mol, s.front())) {
            kept.emplace_back(s, a);
            continue;
        }
        // 2a. Elements and heteroatom units.
        ChainScreen screen;
        vrSet visited;
        // A unit alternates only where its second atom goes on to another atom of the first one's
        // element: -S-O- between carbons is two units, -Si-O-Si- one.
        auto leadsOn = [&](int y, int element) {
            for (int k = 0; k < vrNatch(mol, y); ++k) {
                const int z = vrAatch(mol, y, k);
                if (!visited.IsMem(z) && GroupAtomElement(mol, z) == element)
                    return true;
            }
            return false;
        };
        for (size_t i = 0; i < s.size(); ++i) {
            const int x = s[i];
            const int e = GroupAtomElement(mol, x);
            if (e == 6) {
                if (!screen.carbon)
                    screen.elements.insert(6);
                screen.carbon = true;
                continue;
            }
            screen.elements.insert(e);
            if (e == 16 || e == 34 || e == 52 || e == 84)
                for (int k = 0; k < vrNatch(mol, x); ++k) {
                    const int y = vrAatch(mol, x, k);
                    if (PruningChalcogen(GroupAtomElement(mol, y)) && BondOrder(mol, x, y) == 2)
                        screen.oxoChalcogen = true;
                }
            if (visited.IsMem(x))
                continue;
            int partners = 0;
            for (int k = 0; k < vrNatch(mol, x); ++k) {
                const int y = vrAatch(mol, x, k);
                partners += a.IsMem(y) && GroupAtomElement(mol, y) != 6 && !visited.IsMem(y) ? 1 : 0;
            }
            if (partners >= 2) {
                RemoveFromConsideration(m_baseGroup, nullptr);
                ThrowSNException("Heteroatom chain problem.");
            }
            visited.SetMem(x);
            ++screen.units;
            if (partners == 1) {
                int other = 0;
                for (size_t j = i + 1; j < s.size(); ++j) {
                    const int y = s[j];
                    const int ey = GroupAtomElement(mol, y);
                    if (ey == e && other == 0) {
                        visited.SetMem(y);
                        continue;
                    }
                    if (other == 0 && j == i + 1 && AlternatingHeteroPriority(e) != 0 &&
                        AlternatingHeteroPriority(ey) != 0 &&
                        AlternatingHeteroPriority(ey) < AlternatingHeteroPriority(e) && leadsOn(y, e)) {
                        other = ey;
                        visited.SetMem(y);
                        continue;
                    }
                    if (other != 0 && ey == ((j - i) % 2 == 0 ? e : other)) {
                        visited.SetMem(y);
                        continue;
                    }
                    break;
                }
            }
        }
        // 2b. Chains through oxo sulfur and its heavier analogues.
        if (screen.oxoChalcogen && screen.carbon)
            continue;
        // 2c. A peroxy link.
        if (chainUse && s.size() == 2 && GroupAtomElement(mol, s[0]) == 8 && GroupAtomElement(mol, s[1]) == 8)
            linking.push_back(a);
        bool alternating = false;
        bool toRetainTests = true;
        if (screen.elements.size() >= 2) {
            // 2d. Mixed sequences.
            const vrSet& terminators = GetHeterochainTerminators();
            if (screen.carbon && terminators.IsMem(GroupAtomElement(mol, s.front())) &&
                terminators.IsMem(GroupAtomElement(mol, s.back()))) {
                alternating = false;
            } else if (!screen.carbon && PruningAlternates(mol, s, a)) {
                alternating = true;
            } else {
                continue;
            }
        } else {
            // 2e. Homogeneous sequences.
            const int last = s.back();
            const int e = GroupAtomElement(mol, last);
            const int q = ChargeOf(mol, last);
            bool linkTest = false;
            if (e == 8) {
                if (s.size() == 1 && IsSubstituentContext() && m_named->GetAttachmentAtoms().Count() > 1 &&
                    vrNatch(mol, s[0]) == 1)
                    toRetainTests = true;
                else if ((q == 0 || q == -1) && s.size() <= 2)
                    linkTest = true;
            } else if (PruningHalogen(e) && vrValence(mol, last) == 1 && (q == 0 || q == -1) && s.size() <= 2) {
                linkTest = true;
            } else if ((e == 16 || e == 34 || e == 52) && (q == 0 || q == -1) &&
                       (s.size() <= 2 || (e == 16 && s.size() <= 4 && q == 0)) && outsideNeighbours(a) > 0 &&
                       !(IsSubstituentContext() && m_named->GetAttachmentAtoms().Intersects(a))) {
                // A sulfide or disulfide between carbon parts is cited as a prefix or a link
                // ("1-(ethylsulfanyl)butane", "1,1'-disulfanediyldibenzene"), not as sulfane; so
                // is a chain of three or four sulfurs ("1,1'-trisulfanediyldibenzene").
                linkTest = true;
            }
            if (linkTest) {
                if (!(s.size() == 1 && vrNatch(mol, s[0]) < 2))
                    maybeLinking(a);
                if (sourceValence(last) == GetHeteroatomStandardBondingNumber(e))
                    continue;
            }
        }
        // 2f. Mixed chains need four heteroatom units unless they alternate.
        if (screen.units >= 1 && screen.units <= 3 && screen.elements.size() > 1 && !alternating)
            continue;
        // 2g. Peptides.
        if ((screen.units >= 1 && screen.elements.count(7) && screen.carbon) || (screen.units == 0 && s.size() == 1)) {
            const std::vector<int> k = key(a);
            if (!peptideSets.count(k)) {
                if (CheckChainForPeptide(mol, s, a)) {
                    peptideSets[k] = true;
                    m_peptideChainSets.push_back(a);
                } else
                    testedSets[k].push_back(s);
            }
            if (peptideSets.count(k)) {
                peptide = true;
                if (bTryToFindPeptides)
                    continue;
            }
        }
        if (s.size() == 1) {
            // 2h. One-atom sequences.
            const int x = s[0];
            const int e = GroupAtomElement(mol, x);
            bool retain = e != 1;
            if (PruningHalogen(e) && (ChargeOf(mol, x) == 0 || ChargeOf(mol, x) == -1) && sourceValence(x) == 1)
                retain = false;
            if (retain && e != 6 && IsSubstituentContext())
                retain = m_named->GetAttachmentAtoms().IsMem(x);
            int carbons = 0, singleChalcogens = 0, doubles = 0, score = 0, tripleDoubles = 0;
            bool nitrogenDouble = false;
            for (int k = 0; k < vrNatch(mol, x); ++k) {
                const int y = vrAatch(mol, x, k);
                const int ey = GroupAtomElement(mol, y);
                const int order = BondOrder(mol, x, y);
                carbons += ey == 6 ? 1 : 0;
                singleChalcogens += PruningChalcogen(ey) && order == 1 ? 1 : 0;
                doubles += order == 2 ? 1 : 0;
                if (order == 2 && PruningChalcogen(ey) && !OutermostIsNonStandard(x))
                    ++score;
                if (order == 2 && (ey == 15 || ey == 33 || ey == 51 || ey == 83))
                    score = -999999999;
                nitrogenDouble = nitrogenDouble || (order == 2 && ey == 7);
            }
            tripleDoubles = doubles == 3 ? 1 : 0;
            const bool allDouble = doubles == vrNatch(mol, x);
            if (PruningChalcogen(e) && score > 0 && (!allDouble || (tripleDoubles && score == 2))) {
                const bool excused = (singleChalcogens == 2 && carbons >= 1) ||
                    (score == 1 && nitrogenDouble && carbons == 2) ||
                    (kind == baseTypeNone && IsSubstituentContext() && m_named->GetAttachmentAtoms().IsMem(x));
                if (!excused)
                    retain = false;
            }
            if ((e == 15 || e == 33 || e == 51) && kind != baseTypeHeteroatomOxide) {
                bool oxo = false;
                for (int k = 0; k < vrNatch(mol, x); ++k) {
                    const int y = vrAatch(mol, x, k);
                    oxo = oxo || (PruningChalcogen(GroupAtomElement(mol, y)) && BondOrder(mol, x, y) == 2);
                }
                if (oxo && vrValence(mol, x) == 5)
                    retain = false;
            }
            if (e == 6 && IsSubstituentContext() && m_named->GetAttachmentAtoms().Count() >= 2 &&
                m_named->GetAttachmentAtoms().IsMem(x)) {
                int oxo = 0, carbonSingles = 0;
                for (int k = 0; k < vrNatch(mol, x); ++k) {
                    const int y = vrAatch(mol, x, k);
                    oxo += PruningChalcogen(GroupAtomElement(mol, y)) && BondOrder(mol, x, y) == 2 ? 1 : 0;
                    carbonSingles += GroupAtomElement(mol, y) == 6 && BondOrder(mol, x, y) == 1 ? 1 : 0;
                }
                if (oxo == 1 && carbonSingles >= 1 && !allDouble)
                    retain = false;
            }
            if (!retain) {
                maybeLinking(a);
                continue;
            }
        } else {
            // 2i. Longer sequences.
            const bool oneHetero = screen.elements.size() == 1 && !screen.carbon;
            if (chainUse && oneHetero && (a - principalAtoms).Count() > 0 && outsideNeighbours(a) > 1) {
                linking.push_back(a);
            } else if (screen.elements.count(15) &&
                       std::any_of(screen.elements.begin(), screen.elements.end(),
                                   [](int e) { return e == 8 || e == 16 || e == 34 || e == 52; })) {
                int largest = 0;
                for (int x : s) {
                    if (GroupAtomElement(mol, x) != 15)
                        continue;
                    int m = 1;
                    bool chalcogen = false, nitrogen = false;
                    for (int k = 0; k < vrNatch(mol, x); ++k) {
                        const int y = vrAatch(mol, x, k);
                        const int ey = GroupAtomElement(mol, y);
                        chalcogen = chalcogen || (a.IsMem(y) && (ey == 8 || ey == 16 || ey == 34 || ey == 52));
                        nitrogen = nitrogen || (a.IsMem(y) && ey == 7);
                    }
                    m += chalcogen ? 1 : 0;
                    m += screen.elements.count(7) && nitrogen ? 1 : 0;
                    largest = std::max(largest, m);
                }
                if (!(static_cast<int>(screen.elements.size()) > largest + 3))
                    continue;
            }
        }
        (void)toRetainTests;
        kept.emplace_back(s, a);
    }
    // 3. Sequences over the atoms of a peptide chain leave.
    for (const auto& [k, yes] : peptideSets) {
        const auto tested = testedSets.find(k);
        if (tested != testedSets.end())
            for (const std::vector<int>& s : tested->second) {
                const auto at = std::find_if(kept.begin(), kept.end(), [&](const auto& e) { return e.first == s; });
                if (at != kept.end())
                    kept.erase(at);
            }
    }
    // 4. Trimming by characteristic groups. An ester or carbonate bond cuts a chain: the acyl
    // carbon and the oxygen beyond it belong to different parts of the ester's name. So does an
    // amide bond in a chain named by skeletal replacement: its nitrogen is the amide's, never an
    // "aza" beside an "oxo" (peptides, ureas).
    auto acylChalcogenBond = [&](int c, int x) {
        const int ex = GroupAtomElement(mol, x);
        if (GroupAtomElement(mol, c) != 6 || !(PruningChalcogen(ex) || ex == 7) || BondOrder(mol, c, x) != 1)
            return false;
        bool oxo = false, beyond = false;
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int y = vrAatch(mol, c, k);
            oxo = oxo || (PruningChalcogen(GroupAtomElement(mol, y)) && BondOrder(mol, c, y) == 2);
        }
        for (int k = 0; k < vrNatch(mol, x); ++k)
            beyond = beyond || (vrAatch(mol, x, k) != c && GroupAtomElement(mol, vrAatch(mol, x, k)) == 6);
        return oxo && beyond && (ex == 7 || vrNatch(mol, x) == 2);
    };
    for (auto it = kept.begin(); it != kept.end();) {
        const std::vector<int>& s = it->first;
        bool cut = false;
        for (size_t i = 0; i + 1 < s.size() && !cut && !vrIsAtomInRing(mol, s.front()); ++i)
            cut = acylChalcogenBond(s[i], s[i + 1]) || acylChalcogenBond(s[i + 1], s[i]);
        if (cut)
            it = kept.erase(it);
        else
            ++it;
    }
    for (auto it = kept.begin(); it != kept.end();) {
        SNGroupMatches found;
        vrSet a = it->second;
        GetFunctionalGroupsByType(mol, found, a, principalAtoms);
        vrSet removed;
        for (const auto& [k, list] : found)
            for (const SNQueryMatch& m : list)
                if (!(m.atoms == it->second)) {
                    removed += m.atoms & a;
                    a -= m.atoms;
                }
        bool inner = false;
        const std::vector<int>& s = it->first;
        for (size_t i = 1; i + 1 < s.size(); ++i)
            inner = inner || removed.IsMem(s[i]);
        if (a.Count() == 0 || inner) {
            it = kept.erase(it);
            continue;
        }
        std::vector<int> trimmed;
        for (int x : s)
            if (a.IsMem(x))
                trimmed.push_back(x);
        it->first = trimmed;
        it->second = a;
        ++it;
    }
    // 5. Sequences inside longer ones leave; the others become candidates. In the search for the
    // principal kind's parent, a ring block that can carry none of its groups and joins no other
    // ring by a bond cannot win (nor join an assembly that might): it is not built, as ring
    // candidates, fused ones above all, are the dearest to build.
    const vrSet carrierReach = PruningCarrierReach(mol, principal);
    auto joinsRing = [&](const vrSet& a) {
        const vrSet beyond = vrAlpha_AA(mol, a) - a;
        for (int x = beyond.NextMem(-1); x >= 0; x = beyond.NextMem(x))
            if (vrIsAtomInRing(mol, x))
                return true;
        return false;
    };
    auto ringBeyondReach = [&](const vrSet& a) {
        return !principal.empty() && !a.Intersects(carrierReach) && !joinsRing(a);
    };
    sequences.clear();
    std::vector<vrSet> setList;
    struct Survivor {
        const vrSet* atoms;
        bool ring;
        std::unique_ptr<SNParentHydride> parent;
    };
    std::vector<Survivor> survivors;
    for (const auto& [s, a] : kept) {
        const bool inside = std::any_of(kept.begin(), kept.end(), [&, &s = s, &a = a](const auto& o) {
            return o.first.size() > s.size() && (a - o.second).Count() == 0;
        });
        if (inside)
            continue;
        sequences.push_back(s);
        setList.push_back(a);
        const bool ring = vrIsAtomInRing(mol, s.front());
        if (ring && kind != baseTypeNone && ringBeyondReach(a))
            continue;
        std::unique_ptr<SNParentHydride> parent;
        if (!ring) {
            SNAtomSequences orders;
            if (s.size() >= 2)
                orders.emplace_back(s.rbegin(), s.rend());
            orders.push_back(s);
            parent.reset(MakeParentHydride(m_named, orders));
        }
        survivors.push_back({&a, ring, std::move(parent)});
    }
    // In the principal-group search of a whole molecule the candidate carrying the most principal
    // groups wins first: a ring block that carries fewer than another candidate and joins no
    // other ring by a bond (no assembly holds it) can only lose, alone or multiplied (a multiplied
    // parent counts the groups of one unit), and is not built.
    std::vector<int> ringGroups(survivors.size(), -1);
    int most = 0;
    const SNFunctionalNameSyntax* ranking = m_rankedChainSearch && kind != baseTypeNone && !principal.empty() &&
            !IsSubstituentContext() &&
            std::any_of(survivors.begin(), survivors.end(), [](const Survivor& v) { return v.ring; })
        ? Syntax(kind)
        : nullptr;
    for (size_t i = 0; i < survivors.size() && ranking; ++i)
        if (survivors[i].ring) {
            MatchHolder holder;
            holder.allAtoms = survivors[i].atoms;
            holder.ownAtoms = survivors[i].atoms;
            holder.ring = true;
            const auto filed = FileMatchesOn(ranking, principal, holder);
            const auto own = filed.find(PrincipalAtomKey(*survivors[i].atoms));
            ringGroups[i] = own == filed.end() ? 0 : static_cast<int>(own->second.size());
            most = std::max(most, ringGroups[i]);
        }
    // The chains are counted only where one could carry more groups than every ring.
    for (Survivor& v : survivors)
        if (ranking && v.parent && most < static_cast<int>(principal.size())) {
            GetFunctionalMatchesOnChain(ranking, principal, v.parent.get());
            most = std::max(most, PrincipalMatchCount(v.parent.get()));
            // The multiplicative step files the groups again; without it the candidates are
            // sorted as they were made.
            if (!chainUse)
                v.parent->ClearPrincipalGroup();
        }
    for (size_t i = 0; i < survivors.size(); ++i) {
        Survivor& v = survivors[i];
        if (v.ring && !(ringGroups[i] >= 0 && ringGroups[i] < most && !joinsRing(*v.atoms)))
            v.parent.reset(MakeParentHydride(m_named, *v.atoms, baseTypeNone));
        if (v.parent) {
            SNParentHydride* raw = AdoptCandidate(std::move(v.parent));
            if (&candidates != &m_candidateList)
                candidates.push_back(raw);
        }
    }
    // 6, 7. Ring assemblies.
    MergeRingAssemblyCandidates(candidates);
    // 8. Multiplicative parents.
    if (chainUse) {
        std::vector<vrSet> units = linking;
        units.insert(units.end(), setList.begin(), setList.end());
        FindSymmetricRepeats(kind, principal, principalAtoms, carrierReach, units, candidates);
    }
    // 9. The most senior first, alike repeats joined.
    SortAndJoinRepeats(kind, principal, principalAtoms, candidates);
    return peptide;
}

namespace {

int AssemblySizePerBlock(const SNParentHydride& c)
{
    const int atoms = c.GetChainAtoms().Count();
    const int blocks = c.IsRingAssembly() ? c.GetNumRingAssemblyBlocks() : 1;
    return blocks > 0 ? atoms / blocks : atoms;
}

std::map<int, int> AssemblyHeteroProfile(const vrMolecule& mol, const vrSet& atoms)
{
    std::map<int, int> profile;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        if (const int e = GroupAtomElement(mol, a); e != 6)
            ++profile[e];
    return profile;
}

int AssemblyProfileCount(const std::map<int, int>& profile)
{
    int n = 0;
    for (const auto& [e, count] : profile)
        n += count;
    return n;
}

// The atoms and bonds a candidate compares by: the ring block at its joint (with the blocks
// spiro-joined to it) when it is an assembly, else all of it.
void AssemblySide(const vrMolecule& mol, SNParentHydride& c, int joint, vrSet& atoms, vrSet& bonds)
{
    if (!c.IsRingAssembly()) {
        atoms = c.GetChainAtoms();
        bonds = c.GetChainBonds();
        return;
    }
    const vrRingInfo* rings = vrGetRingInfo(mol);
    const int block = rings->GetAtomsRBlock(joint);
    vrSet blocks;
    if (block >= 0)
        blocks.SetMem(block);
    if (c.GetSpiroAtoms(true).Count() > 0) {
        std::vector<vrSet> groups;
        c.GetGroupsOfRingBlocks(groups);
        for (const vrSet& g : groups)
            if (block >= 0 && g.IsMem(block))
                blocks += g;
    }
    atoms = vrSet();
    bonds = vrSet();
    for (int b = blocks.NextMem(-1); b >= 0; b = blocks.NextMem(b)) {
        atoms += rings->GetRBlocksAtoms(b);
        bonds += rings->GetRBlocksBonds(b);
    }
}

// The orbit numbers of the atoms in the sub-molecule's symmetry (atoms outside it left out).
std::set<int> AssemblyClasses(const vrSymmetry& symmetry, const std::vector<int>& toSub, const vrSet& atoms)
{
    std::set<int> classes;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        if (a < static_cast<int>(toSub.size()) && toSub[static_cast<size_t>(a)] >= 0)
            classes.insert(symmetry.AtomsOrbitNumber(toSub[static_cast<size_t>(a)]));
    return classes;
}

bool AssemblyBenzeneLike(SNParentHydride& c) { return c.IsBenzene() || c.IsBenzeneAssembly(); }

}  // namespace

void SNNamedObjectFinder::MergeRingAssemblyCandidates(SNCandidateList& candidates)
{
    const vrMolecule& mol = m_named->GetMolecule();
    const vrRingInfo* rings = vrGetRingInfo(mol);
    auto ringsOfBlockAt = [&](int atom) {
        const int block = atom >= 0 ? rings->GetAtomsRBlock(atom) : -1;
        return block >= 0 ? rings->GetRBlocksRings(block, 1).Count() : -1;
    };
    auto symmetricUnion = [&](const vrSet& atoms, const vrSet& bonds, unsigned criteria, std::vector<int>& toSub) {
        auto sub = std::make_unique<vrMolecule>(mol, atoms, &bonds, &toSub);
        auto symmetry = std::make_unique<vrSymmetry>(*sub, criteria, nullptr, nullptr, vrSymCanVers::kDefaultVersion,
                                                     static_cast<const vrSetArray*>(nullptr),
                                                     static_cast<const vrSetArray*>(nullptr));
        symmetry->Perceive();
        SkeletonlessCheckTimeout(mol);
        return std::make_pair(std::move(sub), std::move(symmetry));
    };
    SNCandidateList queued;
    for (auto r = candidates.begin(); r != candidates.end(); ++r) {
        if (!(*r)->IsRing() || std::find(queued.begin(), queued.end(), *r) != queued.end())
            continue;
        bool merged = true;
        while (merged) {
            merged = false;
            SNParentHydride& R = **r;
            for (SNParentHydride* q : candidates) {
                if (q == &R || !q->IsRing() || std::find(queued.begin(), queued.end(), q) != queued.end())
                    continue;
                SNParentHydride& Q = *q;
                const int size = AssemblySizePerBlock(R);
                if (size != AssemblySizePerBlock(Q) || (Q.GetAllChainAtoms() - R.GetAllChainAtoms()).Count() == 0)
                    continue;
                const vrSet qNext = Q.GetChainAtoms() & vrAlpha_AA(mol, R.GetChainAtoms());
                const vrSet rNext = R.GetChainAtoms() & vrAlpha_AA(mol, Q.GetChainAtoms());
                if (qNext.Count() != 1 || rNext.Count() != 1)
                    continue;
                const int qJoint = qNext.NextMem(-1);
                const int rJoint = rNext.NextMem(-1);
                const int ringCount = ringsOfBlockAt(R.GetChainAtoms().NextMem(-1));
                if (ringsOfBlockAt(Q.GetChainAtoms().NextMem(-1)) < 0 ||
                    ringsOfBlockAt(Q.GetChainAtoms().NextMem(-1)) != ringCount ||
                    R.GetSpiroAtoms(true).Count() != Q.GetSpiroAtoms(true).Count())
                    continue;
                vrSet rAtoms, rBonds, qAtoms, qBonds;
                AssemblySide(mol, R, rJoint, rAtoms, rBonds);
                AssemblySide(mol, Q, qJoint, qAtoms, qBonds);
                vrSet atoms = rAtoms | qAtoms;
                vrSet bonds = rBonds | qBonds;
                // Heteroatoms are compared side by side: an assembly of two pyridines takes a third
                // one (2,2':6',2''-terpyridine) although it holds twice its nitrogen atoms.
                const std::map<int, int> rProfile = AssemblyHeteroProfile(mol, rAtoms);
                const std::map<int, int> qProfile = AssemblyHeteroProfile(mol, qAtoms);
                const bool carbons = rProfile.empty() && qProfile.empty();
                std::vector<int> toSub;
                bool same = false;
                if (ringCount == 1) {
                    if (size <= 10 &&
                        (AssemblyProfileCount(rProfile) != AssemblyProfileCount(qProfile) || rProfile != qProfile))
                        continue;
                    bool mode = true;
                    if (size == 6 && carbons) {
                        if (!AssemblyBenzeneLike(Q))
                            mode = !AssemblyBenzeneLike(R) || (!Q.IsRingAssembly() && !Q.IsSaturated()) ||
                                Q.IsBenzeneAssembly();
                        else
                            mode = (!R.IsRingAssembly() && !R.IsSaturated()) || R.IsBenzeneAssembly();
                    } else if (size <= 10 && !carbons && (R.IsSaturated() || Q.IsSaturated())) {
                        mode = false;
                    }
                    if (carbons)
                        bonds.SetMem(SNFindBond(mol, rJoint, qJoint));
                    const unsigned criteria = mode ? (size <= 10 ? 0x616u : 0x67Fu) : (size <= 10 ? 0x416u : 0x47Fu);
                    const auto [sub, symmetry] = symmetricUnion(atoms, bonds, criteria, toSub);
                    same = AssemblyClasses(*symmetry, toSub, rAtoms) == AssemblyClasses(*symmetry, toSub, qAtoms);
                } else {
                    // A two-ring block with one oxygen or nitrogen: a ring that is unsaturated
                    // beside its heteroatom on one side only is another system.
                    if (ringCount == 2 && AssemblyProfileCount(rProfile) == 1 && AssemblyProfileCount(qProfile) == 1) {
                        const int rHetero = (R.GetChainAtoms() & m_heteroAtoms).NextMem(-1);
                        const int qHetero = (Q.GetChainAtoms() & m_heteroAtoms).NextMem(-1);
                        const int e = rHetero >= 0 ? GroupAtomElement(mol, rHetero) : 0;
                        const vrSet rRings = rHetero >= 0 ? rings->GetAtomsRings(rHetero, 0) : vrSet();
                        const vrSet qRings = qHetero >= 0 ? rings->GetAtomsRings(qHetero, 0) : vrSet();
                        if ((e == 8 || e == 7) && rRings.Count() == 1 && qRings.Count() == 1) {
                            const vrSet fusion = rings->FusionAtoms();
                            const int rRing = rRings.NextMem(-1);
                            const int qRing = qRings.NextMem(-1);
                            const vrSet rPlain = rings->GetRing(rRing).atoms - fusion;
                            const vrSet qPlain = rings->GetRing(qRing).atoms - fusion;
                            const int want = e == 8 ? 4 : 3;
                            if (rPlain.Count() == qPlain.Count() && rPlain.Count() == want) {
                                auto doubles = [&](int ring, const vrSet& plain) {
                                    vrSet one;
                                    one.SetMem(ring);
                                    const vrSet ringBonds = rings->GetBonds(one);
                                    int n = 0;
                                    for (int b = ringBonds.NextMem(-1); b >= 0; b = ringBonds.NextMem(b)) {
                                        const vrBond* bond = mol.GetBond(b);
                                        if (SNBondOrder(mol, b) == 2 &&
                                            (plain.IsMem(bond->GetAtom1()) || plain.IsMem(bond->GetAtom2())))
                                            ++n;
                                    }
                                    return n;
                                };
                                if ((doubles(rRing, rPlain) > 0) != (doubles(qRing, qPlain) > 0))
                                    continue;
                            }
                        }
                    }
                    const unsigned criteria = (atoms & rings->AllBridgeheadAtoms()).Count() > 0 ? 0x67Fu : 0x616u;
                    const auto [sub, symmetry] = symmetricUnion(atoms, bonds, criteria, toSub);
                    same = AssemblyClasses(*symmetry, toSub, R.GetChainAtoms()) ==
                        AssemblyClasses(*symmetry, toSub, Q.GetChainAtoms());
                }
                if (!same)
                    continue;
                // The pair becomes one assembly in R's place; Q leaves after the whole step.
                vrSet joined = R.GetAllChainAtoms() | Q.GetAllChainAtoms();
                std::unique_ptr<SNParentHydride> made;
                try {
                    made.reset(MakeParentHydride(m_named, joined, baseTypeNone));
                } catch (const SNException& e) {
                    // Fused systems joined by a bond make no parent of one class here; the two
                    // stay apart.
                    if (e.m_code != kSNFreeTextError)
                        throw;
                    continue;
                }
                SNParentHydride* assembly = AdoptCandidate(std::move(made));
                if (!assembly)
                    break;
                m_candidateList.remove(assembly);
                SNParentHydride* old = *r;
                r = candidates.insert(r, assembly);
                if (&candidates != &m_candidateList)
                    m_candidateList.push_back(assembly);
                RemoveFromConsideration(old, &candidates);
                queued.push_back(q);
                merged = true;
                break;
            }
        }
    }
    for (SNParentHydride* q : queued)
        RemoveFromConsideration(q, &candidates);
    // Assemblies of more than two blocks: the longest chains of their blocks compete instead.
    SNCandidateList chains;
    for (SNParentHydride* c : SNCandidateList(candidates)) {
        if (!c->IsRingAssembly() || c->GetNumRingAssemblyBlocks() == 2)
            continue;
        std::list<SNParentHydride*> made;
        c->GetLongestRBChainsHydrides(m_named, made);
        for (SNParentHydride* m : made)
            chains.push_back(AdoptCandidate(std::unique_ptr<SNParentHydride>(m)));
        RemoveFromConsideration(c, &candidates);
    }
    for (SNParentHydride* c : chains) {
        if (&candidates != &m_candidateList)
            candidates.push_back(c);
    }
}

// ---- Multiplicative parent candidates ----

namespace {

bool RepeatIsMetal(int z)
{
    return z == 3 || z == 4 || z == 11 || z == 12 || z == 19 || z == 20 || (z >= 21 && z <= 30) || z == 37 || z == 38 ||
        (z >= 39 && z <= 48) || z == 55 || z == 56 || (z >= 57 && z <= 80) || z == 87 || z == 88 ||
        (z >= 89 && z <= 112);
}

// Atoms per element; carbon counts only when asked for.
std::map<int, int> RepeatHeteroCounts(const vrMolecule& mol, const vrSet& atoms, bool withCarbon = false)
{
    std::map<int, int> counts;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        if (withCarbon || GroupAtomElement(mol, a) != 6)
            ++counts[GroupAtomElement(mol, a)];
    return counts;
}

// The member atoms of the candidate's own principal-group matches, and their central atoms.
vrSet RepeatGroupAtoms(const SNParentHydride& c)
{
    const SNPrincipalGroup* g = c.GetPrincipalGroup();
    return g ? g->GetMemberAtoms() : vrSet();
}

vrSet RepeatCentralAtoms(const SNParentHydride& c)
{
    vrSet out;
    if (const auto* g = dynamic_cast<const SNFunctionalGroup*>(c.GetPrincipalGroup()))
        for (const SNFunctionalGroupMatch& m : g->GetFunctionalMatches())
            if (m.centralAtom >= 0)
                out.SetMem(m.centralAtom);
    return out;
}

int RepeatFirstAtom(const SNParentHydride& c)
{
    const SNNumberingChoices& choices = c.GetNumberingChoices();
    if (!choices.empty() && !choices.front().GetAtomOrder().empty())
        return choices.front().GetAtomOrder().front();
    return c.GetChainAtoms().NextMem(-1);
}

std::unique_ptr<vrSymmetry> RepeatPerceive(const vrMolecule& mol, unsigned criteria, const vrSet& atoms,
                                           const vrSet& bonds, const std::map<int, vrSet>& colours)
{
    vrSetArray rainbow;
    const bool coloured = AtomColorMapToSetArray(mol.GetNA(), colours, rainbow);
    auto symmetry = std::make_unique<vrSymmetry>(mol, criteria, &atoms, &bonds, vrSymCanVers::kDefaultVersion,
                                                 coloured ? &rainbow : static_cast<const vrSetArray*>(nullptr),
                                                 static_cast<const vrSetArray*>(nullptr));
    symmetry->Perceive();
    SkeletonlessCheckTimeout(mol);
    return symmetry;
}

// The symmetries one search for repeats perceived, by what they were perceived on: the pairs of
// candidates it tries often ask for the same sides with the same colours again.
class RepeatSymmetries {
public:
    explicit RepeatSymmetries(const vrMolecule& mol)
        : m_mol(mol)
    {
    }

    const vrSymmetry& Perceive(unsigned criteria, const vrSet& atoms, const vrSet& bonds,
                               const std::map<int, vrSet>& colours)
    {
        for (const Entry& e : m_entries)
            if (e.criteria == criteria && e.atoms == atoms && e.bonds == bonds && e.colours == colours) {
                SkeletonlessCheckTimeout(m_mol);
                return *e.symmetry;
            }
        m_entries.push_back({criteria, atoms, bonds, colours, RepeatPerceive(m_mol, criteria, atoms, bonds, colours)});
        return *m_entries.back().symmetry;
    }

private:
    struct Entry {
        unsigned criteria;
        vrSet atoms, bonds;
        std::map<int, vrSet> colours;
        std::unique_ptr<vrSymmetry> symmetry;
    };
    const vrMolecule& m_mol;
    std::vector<Entry> m_entries;
};

std::set<int> RepeatClasses(const vrSymmetry& symmetry, const vrSet& atoms)
{
    std::set<int> classes;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        if (const int orbit = symmetry.AtomsOrbitNumber(a); orbit >= 0)
            classes.insert(orbit);
    return classes;
}

// Symmetry class to the set of descriptor kinds of the candidate's stereo atoms (or bonds).
std::map<int, std::set<int>> RepeatStereoProfile(const std::map<int, int>& stereo, bool bonds,
                                                 const vrSymmetry& symmetry)
{
    std::map<int, std::set<int>> profile;
    for (const auto& [item, cip] : stereo)
        profile[bonds ? symmetry.BondsOrbitNumber(item) : symmetry.AtomsOrbitNumber(item)].insert(cip);
    return profile;
}

// The descriptors of `stereo` (atom or bond to its kind) on the items of `own`: a candidate's
// record lists every descriptor of its named object.
std::map<int, int> RepeatOwnStereo(const std::map<int, int>& stereo, const vrSet& own)
{
    std::map<int, int> out;
    for (const auto& [item, cip] : stereo)
        if (own.IsMem(item))
            out.emplace(item, cip);
    return out;
}

std::map<int, int> RepeatOwnStereoBonds(const vrMolecule& mol, const SNParentHydride& c)
{
    std::map<int, int> own = RepeatOwnStereo(c.GetStereoBonds(), c.GetChainBonds());
    if (own.empty())
        own = RepeatOwnStereo(c.GetStereoBonds(), vrAlpha_AB(mol, c.GetChainAtoms()));
    return own;
}

vrSet RepeatRingBlockOf(const vrMolecule& mol, int atom)
{
    const vrRingInfo* rings = vrGetRingInfo(mol);
    const int block = rings && vrIsAtomInRing(mol, atom) ? rings->GetAtomsRBlock(atom) : -1;
    return block >= 0 ? rings->GetRBlocksAtoms(block) : vrSet();
}

}  // namespace

void SNNamedObjectFinder::DisownCandidate(SNParentHydride* candidate)
{
    m_candidateList.remove(candidate);
    m_citationCache.erase(candidate);
    const auto held = std::find_if(m_owned.begin(), m_owned.end(), [&](const auto& p) { return p.get() == candidate; });
    if (held != m_owned.end()) {
        (void)held->release();
        m_owned.erase(held);
    }
}

SNParentHydride* SNNamedObjectFinder::FreshRepeatCopy(const SNParentHydride& of, molecularBaseType kind,
                                                      const std::vector<SNQueryMatch>& principal) const
{
    std::unique_ptr<SNParentHydride> copy;
    if (of.IsRing()) {
        copy.reset(MakeParentHydride(m_named, of.GetChainAtoms(), baseTypeNone));
    } else {
        SNAtomSequences orders;
        for (const SNHydrideNumberingChoice& choice : of.GetNumberingChoices())
            orders.push_back(choice.GetAtomOrder());
        copy.reset(MakeParentHydride(m_named, orders));
    }
    if (copy && kind != baseTypeNone && !principal.empty())
        const_cast<SNNamedObjectFinder*>(this)->GetFunctionalMatchesOnChain(Syntax(kind), principal, copy.get());
    return copy.release();
}

void SNNamedObjectFinder::FindSymmetricRepeats(molecularBaseType kind, const std::vector<SNQueryMatch>& principal,
                                               const vrSet& principalAtoms, const vrSet& carrierReach,
                                               std::vector<vrSet> units, SNCandidateList& given)
{
    // The work goes on a list of its own: the finder's list may be the one given, and it changes
    // as copies are adopted and duplicates handed over.
    SNCandidateList candidates(given);
    const vrMolecule& mol = m_named->GetMolecule();
    RepeatSymmetries symmetries(mol);
    const bool substituent = IsSubstituentContext();
    const vrSet attachments = substituent ? m_named->GetAttachmentAtoms() : vrSet();
    // 1. The unit candidates.
    for (const SNParentHydride* c : candidates)
        if ((c->GetChainAtoms() - principalAtoms).Count() > 0)
            units.push_back(c->GetChainAtoms());
    {
        // Each unit's key is listed once, not at every comparison of the sort.
        std::vector<std::pair<std::vector<int>, size_t>> keyed;
        keyed.reserve(units.size());
        for (size_t i = 0; i < units.size(); ++i)
            keyed.emplace_back(PrincipalAtomKey(units[i]), i);
        std::sort(keyed.begin(), keyed.end());
        keyed.erase(
            std::unique(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
            keyed.end());
        std::vector<vrSet> sorted;
        sorted.reserve(keyed.size());
        for (const auto& [key, i] : keyed)
            sorted.push_back(units[i]);
        units = std::move(sorted);
    }
    // 2. The principal matches on every candidate.
    const SNFunctionalNameSyntax* syntax = kind != baseTypeNone && !principal.empty() ? Syntax(kind) : nullptr;
    if (syntax)
        for (SNParentHydride* c : candidates)
            GetFunctionalMatchesOnChain(syntax, principal, c);
    // 3. Candidates multiplied already.
    std::set<const SNParentHydride*> multiplied;
    for (const SNParentHydride* c : candidates)
        if (!c->GetDuplicateChains().empty())
            multiplied.insert(c);
    auto place = [&](SNCandidateList::iterator at, SNParentHydride* made) {
        return candidates.insert(at, AdoptCandidate(std::unique_ptr<SNParentHydride>(made)));
    };
    std::map<std::vector<int>, std::set<std::vector<int>>> record;
    const vrSet besidePrincipal = vrAlpha_AA(mol, principalAtoms);
    // In the search for a whole molecule's principal-group parent, two candidates out of the
    // groups' reach carry none together either: they are not multiplied.
    const vrSet none;
    const vrSet& reach = syntax && !substituent ? carrierReach : none;
    for (auto pIt = candidates.begin(); pIt != candidates.end(); ++pIt) {
        SNParentHydride* P = *pIt;
        // 4. The candidates that may be multiplied.
        if (multiplied.count(P))
            continue;
        const vrSet pAtoms = P->GetChainAtoms();
        const std::map<int, int> pHetero = RepeatHeteroCounts(mol, pAtoms);
        const bool allCarbon = pHetero.empty();
        if (allCarbon && kind == baseTypeNone && !substituent && !P->IsRing())
            continue;
        const bool pOutOfReach = reach.Count() > 0 && !P->GetAllChainAtoms().Intersects(reach);
        const std::vector<int> pKey = PrincipalAtomKey(pAtoms);
        SkeletonlessCheckTimeout(mol);
        vrSet lastUnit;
        for (auto qIt = candidates.begin(); qIt != candidates.end(); ++qIt) {
            SNParentHydride* Q = *qIt;
            if (Q == P)
                continue;
            const vrSet qAtoms = Q->GetChainAtoms();
            // 5. Likeness.
            if (qAtoms.Count() != pAtoms.Count() || P->HasRadical() != Q->HasRadical() ||
                P->IsBenzene() != Q->IsBenzene() || P->GetDoubleBondCount() != Q->GetDoubleBondCount() ||
                P->GetTripleBondCount() != Q->GetTripleBondCount() ||
                P->GetHeteroatoms().Count() != Q->GetHeteroatoms().Count() ||
                (kind == baseTypeNone && P->IsRing() != Q->IsRing()) || qAtoms.Intersects(P->GetAllChainAtoms()) ||
                pHetero != RepeatHeteroCounts(mol, qAtoms) || multiplied.count(Q))
                continue;
            if (pOutOfReach && !qAtoms.Intersects(reach))
                continue;
            // A pair taken already (by the other direction of the same chain) is not taken again.
            const std::vector<int> qKey = PrincipalAtomKey(qAtoms);
            if (const auto taken = record.find(pKey);
                P->GetDuplicateChains().empty() && taken != record.end() && taken->second.count(qKey))
                continue;
            // 6. Principal groups.
            const vrSet pGroup = RepeatGroupAtoms(*P);
            const vrSet qGroup = RepeatGroupAtoms(*Q);
            if (!substituent) {
                if (pGroup.Count() != qGroup.Count())
                    continue;
                if (qGroup.Count() > 0) {
                    if (RepeatHeteroCounts(mol, pGroup, true) != RepeatHeteroCounts(mol, qGroup, true))
                        continue;
                } else if ((pAtoms & besidePrincipal).Count() != (qAtoms & besidePrincipal).Count()) {
                    continue;
                }
                bool shared = false;
                for (const SNParentHydride* d : P->GetDuplicateChains())
                    shared = shared || RepeatGroupAtoms(*d).Intersects(qGroup);
                if (shared)
                    continue;
            }
            // 7. The linker path and its centre.
            const int pFirst = RepeatFirstAtom(*P);
            const int qFirst = RepeatFirstAtom(*Q);
            const std::vector<int> path = SkeletonlessPath(mol, pFirst, qFirst);
            if (path.size() < 2)
                continue;
            int start = 0;
            int end = static_cast<int>(path.size()) - 1;
            while (start <= end && pAtoms.IsMem(path[start]))
                ++start;
            while (end >= start && qAtoms.IsMem(path[end]))
                --end;
            if (start == 0 || end == static_cast<int>(path.size()) - 1 || start > end)
                continue;
            const vrSet centrals = RepeatCentralAtoms(*P) | RepeatCentralAtoms(*Q);
            auto skippable = [&](int x) {
                return (principalAtoms.IsMem(x) || centrals.IsMem(x)) && !pAtoms.IsMem(x) && !qAtoms.IsMem(x);
            };
            int ls = start, le = end;
            while (ls <= le && skippable(path[ls]))
                ++ls;
            while (le >= ls && skippable(path[le]))
                --le;
            if ((ls > start) != (le < end) || ls > le)
                continue;
            const std::vector<int> linker(path.begin() + ls, path.begin() + le + 1);
            const int count = static_cast<int>(linker.size());
            const int centre = linker[(count - 1) / 2];
            vrSet linkerSet;
            for (int x : linker)
                linkerSet.SetMem(x);
            // 8. A metal at the centre joins no parents of a whole molecule.
            if (!substituent && RepeatIsMetal(GroupAtomElement(mol, centre)))
                continue;
            // 9. Ring membership reads the same from both ends.
            bool mirrored = true;
            for (int i = 0; i < count; ++i)
                mirrored = mirrored && vrIsAtomInRing(mol, linker[i]) == vrIsAtomInRing(mol, linker[count - 1 - i]);
            if (!mirrored)
                continue;
            // 10. The linking unit.
            vrSet unit;
            if (substituent) {
                unit = linkerSet;
            } else {
                int coverage = -1;
                for (const vrSet& u : units) {
                    if (!u.IsMem(centre) || (count % 2 == 0 && !u.IsMem(linker[count / 2])))
                        continue;
                    if (u.IsMem(linker.front()) != u.IsMem(linker.back()))
                        continue;
                    if (u.Intersects(P->GetAllChainAtoms()) || u.Intersects(Q->GetAllChainAtoms()))
                        continue;
                    const int covered = (u & linkerSet).Count();
                    if (covered > coverage || (covered == coverage && u.Count() > unit.Count())) {
                        coverage = covered;
                        unit = u;
                    }
                }
                if (coverage < 0) {
                    if (count != 1)
                        continue;
                    const int x = linker.front();
                    if (P->IsRing() || GroupAtomElement(mol, x) != 6 || GroupAtomElement(mol, pFirst) != 6)
                        unit.SetMem(x);
                    else
                        continue;
                }
            }
            for (int x = unit.NextMem(-1); x >= 0; x = unit.NextMem(x))
                if (vrIsAtomInRing(mol, x))
                    unit += RepeatRingBlockOf(mol, x);
            bool homogeneous = unit.Count() > 1;
            for (int x = unit.NextMem(-1); x >= 0 && homogeneous; x = unit.NextMem(x))
                homogeneous =
                    !vrIsAtomInRing(mol, x) && GroupAtomElement(mol, x) == GroupAtomElement(mol, unit.NextMem(-1));
            // 11. Substituent mode.
            bool substituentMode = false;
            if (substituent && unit.Count() > 0) {
                const int firstUnitAtom = unit.NextMem(-1);
                const bool oneBlock =
                    vrIsAtomInRing(mol, firstUnitAtom) && unit == RepeatRingBlockOf(mol, firstUnitAtom);
                bool equalReach = false;
                if (oneBlock) {
                    const vrSet pReach = vrPath_AA(mol, path[ls - 1], unit) & attachments;
                    const vrSet qReach = vrPath_AA(mol, path[le + 1], unit) & attachments;
                    equalReach = pReach.Count() == qReach.Count();
                }
                substituentMode = (equalReach || homogeneous) &&
                    (pAtoms & principalAtoms).Count() == (qAtoms & principalAtoms).Count() &&
                    (pAtoms & attachments).Count() == (qAtoms & attachments).Count();
            }
            // 12. The symmetry of the two sides.
            vrSet firstLinker, lastLinker;
            firstLinker.SetMem(linker.front());
            lastLinker.SetMem(linker.back());
            vrSet testAtoms = vrPath_AA(mol, path[ls - 1], firstLinker) | vrPath_AA(mol, path[le + 1], lastLinker);
            vrSet testBonds = vrJoiningBonds(mol, testAtoms);
            if (testAtoms.Count() == 2) {
                const vrSet at = vrAlpha_AB(mol, testAtoms);
                bool anyDouble = false;
                for (int b = at.NextMem(-1); b >= 0; b = at.NextMem(b))
                    anyDouble = anyDouble || SNBondOrder(mol, b) == 2;
                if (anyDouble)
                    testBonds = at;
            }
            const vrSet nextToLinker = vrAlpha_AA(mol, linkerSet) - linkerSet;
            // The colours in their order: a substituent's attachment atoms first (colours 0 and
            // 1 are still empty then), so that outside substituent mode they hold colour 0 too.
            std::map<int, vrSet> colours;
            if (substituent)
                colours[2] = attachments;
            if (!substituentMode) {
                colours[0] = testAtoms;
                colours[1] = principalAtoms & nextToLinker;
                colours[0] -= colours[1];
                if (!P->IsRing()) {
                    vrSet firsts;
                    firsts.SetMem(pFirst);
                    firsts.SetMem(qFirst);
                    for (int c = 0; c <= 2; ++c)
                        colours[c] -= firsts;
                    colours[3] = firsts;
                }
                colours[4] = colours[0] & (pAtoms | qAtoms) & nextToLinker;
                colours[0] -= colours[4];
            }
            if ((pAtoms & nextToLinker).Count() != (qAtoms & nextToLinker).Count())
                continue;
            if (substituent && !substituentMode)
                for (const auto& [endAtom, parentAtoms] :
                     {std::pair<int, vrSet>(linker.front(), pAtoms), std::pair<int, vrSet>(linker.back(), qAtoms)}) {
                    vrSet endSet;
                    endSet.SetMem(endAtom);
                    const vrSet bonded = vrAlpha_AA(mol, endSet) & parentAtoms;
                    if (bonded.Count() == 0)
                        continue;
                    testAtoms.SetMem(endAtom);
                    testBonds.SetMem(SNFindBond(mol, endAtom, bonded.NextMem(-1)));
                    for (auto& entry : colours)
                        entry.second.SetMem(endAtom, false);
                    colours[3].SetMem(endAtom);
                }
            if (substituentMode) {
                vrSet inner = unit | pAtoms | qAtoms | pGroup | qGroup;
                vrSet everything;
                for (int a = 0; a < mol.GetNA(); ++a)
                    everything.SetMem(a);
                const vrSet rest = everything - inner;
                vrSet reached;
                const vrSet unitNeighbours = vrAlpha_AA(mol, unit) - unit;
                for (int y = unitNeighbours.NextMem(-1); y >= 0; y = unitNeighbours.NextMem(y))
                    reached += vrPath_AA(mol, y, unit);
                if ((rest - reached).Count() == 0) {
                    testAtoms = pAtoms | qAtoms | pGroup | qGroup;
                    testBonds = vrJoiningBonds(mol, testAtoms);
                }
            }
            const vrSymmetry* symmetry = &symmetries.Perceive(0x2000u, testAtoms, testBonds, colours);
            if (!substituentMode) {
                auto matches = [&] {
                    const std::set<int> a = RepeatClasses(*symmetry, pAtoms);
                    return !a.empty() && a == RepeatClasses(*symmetry, qAtoms);
                };
                if (!matches()) {
                    if (!P->IsRing() || linkerSet.Intersects(principalAtoms))
                        continue;
                    colours[0] += colours[1] | colours[4];
                    colours[1].clear();
                    colours[4].clear();
                    symmetry = &symmetries.Perceive(0x2000u, testAtoms, testBonds, colours);
                    if (!matches())
                        continue;
                }
            }
            // 13. Stereo descriptors by symmetry class: each candidate's own stereo atoms, and its
            // own stereo bonds or, where it has none, those at its atoms (an oxime's C=N).
            const std::map<int, int> pStereoAtoms = RepeatOwnStereo(P->GetStereoAtoms(), pAtoms);
            if (!pStereoAtoms.empty() &&
                RepeatStereoProfile(pStereoAtoms, false, *symmetry) !=
                    RepeatStereoProfile(RepeatOwnStereo(Q->GetStereoAtoms(), qAtoms), false, *symmetry))
                continue;
            const std::map<int, int> pStereoBonds = RepeatOwnStereoBonds(mol, *P);
            if (!pStereoBonds.empty() &&
                RepeatStereoProfile(pStereoBonds, true, *symmetry) !=
                    RepeatStereoProfile(RepeatOwnStereoBonds(mol, *Q), true, *symmetry)) {
                bool forgiven = false;
                if (kind == baseTypeAldehydeOxime && principal.size() <= 2) {
                    const vrSet both = pAtoms | qAtoms;
                    forgiven = (both - centrals).Count() == 0;
                    bool besideAll = false;
                    for (const SNParentHydride* r : candidates)
                        besideAll =
                            besideAll || (r->IsRing() && (centrals - vrAlpha_AA(mol, r->GetChainAtoms())).Count() == 0);
                    forgiven = forgiven && besideAll;
                }
                if (!forgiven)
                    continue;
            }
            // 14. The rest of the linker is symmetric too.
            const vrSet remainder = linkerSet - unit;
            if (!substituent && remainder.Count() > 0) {
                vrSet everything;
                for (int a = 0; a < mol.GetNA(); ++a)
                    everything.SetMem(a);
                vrSet part = everything - (unit | pAtoms | qAtoms | pGroup | qGroup);
                std::map<int, vrSet> linkColours;
                linkColours[0] = part;
                linkColours[1] = linkerSet & (vrAlpha_AA(mol, unit) - unit) & part;
                linkColours[2] = (firstLinker | lastLinker) & part;
                linkColours[0] -= linkColours[1] | linkColours[2];
                linkColours[1] -= linkColours[2];
                const vrSet frontBlock = RepeatRingBlockOf(mol, linker.front());
                const vrSet backBlock = RepeatRingBlockOf(mol, linker.back());
                const vrRingInfo* rings = vrGetRingInfo(mol);
                auto oneRing = [&](int x) {
                    const int b = vrIsAtomInRing(mol, x) ? rings->GetAtomsRBlock(x) : -1;
                    return b >= 0 && rings->GetRBlocksRings(b, 1).Count() == 1;
                };
                const bool twoBlocks = oneRing(linker.front()) && oneRing(linker.back()) && !(frontBlock == backBlock);
                auto endsAlike = [&](const vrSymmetry& s) {
                    return s.AtomsOrbitNumber(linker.front()) == s.AtomsOrbitNumber(linker.back());
                };
                const vrSymmetry& linkSymmetry =
                    symmetries.Perceive(0x2000u | (twoBlocks ? 1u : 0u), part, vrJoiningBonds(mol, part), linkColours);
                if (!endsAlike(linkSymmetry))
                    continue;
                if (twoBlocks) {
                    const vrSet less = part - (frontBlock | backBlock);
                    if (part.IsMem(linker.front()) && less.IsMem(linker.front())) {
                        const vrSymmetry& again =
                            symmetries.Perceive(0x2000u, less, vrJoiningBonds(mol, less), linkColours);
                        if (!endsAlike(again))
                            continue;
                    }
                }
            }
            // 15. Acceptance.
            if (!substituent && lastUnit.Count() > 0 && unit.Intersects(lastUnit) &&
                !((unit - lastUnit).Count() == 0) && !((lastUnit - unit).Count() == 0))
                continue;
            if (P->GetDuplicateChains().empty())
                place(pIt, FreshRepeatCopy(*P, kind, principal));
            record[pKey].insert(qKey);
            SNParentHydride* plainQ = FreshRepeatCopy(*Q, kind, principal);
            DisownCandidate(Q);
            P->AddDuplicateChain(Q, *symmetry);
            lastUnit = unit;
            *qIt = AdoptCandidate(std::unique_ptr<SNParentHydride>(plainQ));
        }
    }
    if (&given == &m_candidateList)
        m_candidateList = candidates;
    else
        given = candidates;
}

void SNNamedObjectFinder::SortAndJoinRepeats(molecularBaseType kind, const std::vector<SNQueryMatch>& principal,
                                             const vrSet& principalAtoms, SNCandidateList& candidates)
{
    const vrMolecule& mol = m_named->GetMolecule();
    // 1. The most senior first.
    candidates.sort(SNGreater<SNParentHydride*>());
    // 2. Equally senior repeats of the same duplicates take each other as duplicates.
    auto duplicateAtoms = [](const SNParentHydride& c) {
        vrSet atoms;
        for (const SNParentHydride* d : c.GetDuplicateChains())
            atoms += d->GetAllChainAtoms();
        return atoms;
    };
    for (auto pIt = candidates.begin(); pIt != candidates.end(); ++pIt) {
        SNParentHydride* P = *pIt;
        if (P->GetDuplicateChains().empty())
            continue;
        for (auto qIt = candidates.begin(); qIt != candidates.end();) {
            SNParentHydride* Q = *qIt;
            if (Q == P || Q->GetDuplicateChains().size() != P->GetDuplicateChains().size() ||
                Q->GetAllChainAtoms().Intersects(P->GetAllChainAtoms())) {
                ++qIt;
                continue;
            }
            const vrSet pMembers = RepeatGroupAtoms(*P);
            const vrSet qMembers = RepeatGroupAtoms(*Q);
            if (pMembers.Count() > 0 && qMembers.Count() > 0 && pMembers.Intersects(qMembers)) {
                if (!((qMembers | Q->GetChainAtoms()) == pMembers)) {
                    ++qIt;
                    continue;
                }
                if (Q->GetChainAtoms().Count() < P->GetChainAtoms().Count()) {
                    ++qIt;
                    RemoveFromConsideration(Q, &candidates);
                    continue;
                }
            }
            if (*P > *Q || *Q > *P || !(duplicateAtoms(*P) == duplicateAtoms(*Q))) {
                ++qIt;
                continue;
            }
            // The links between the repeats, one atom set per path, the atoms that all of them
            // hold in common, with a ring atom of the path from Q to P at once. A common atom of
            // one element branched beyond the repeats (a central carbon of four rings) joins no
            // more.
            const vrSet held = P->GetAllChainAtoms() | Q->GetAllChainAtoms() | principalAtoms;
            vrSet links;
            bool firstPath = true;
            vrSet ringJoined;
            auto addPath = [&](const SNParentHydride& from, const SNParentHydride& to, bool ringsJoin) {
                vrSet path;
                for (int x : SkeletonlessPath(mol, RepeatFirstAtom(from), RepeatFirstAtom(to)))
                    if (!held.IsMem(x)) {
                        path.SetMem(x);
                        if (ringsJoin && vrIsAtomInRing(mol, x))
                            ringJoined.SetMem(x);
                    }
                links = firstPath ? path : links & path;
                firstPath = false;
            };
            addPath(*Q, *P, true);
            for (const SNParentHydride* d : Q->GetDuplicateChains()) {
                addPath(*Q, *d, false);
                addPath(*P, *d, false);
            }
            links += ringJoined;
            bool branched = false;
            for (int x = links.NextMem(-1); x >= 0 && !branched; x = links.NextMem(x)) {
                int alike = 0;
                for (int k = 0; k < vrNatch(mol, x); ++k) {
                    const int y = vrAatch(mol, x, k);
                    alike += !held.IsMem(y) && GroupAtomElement(mol, y) == GroupAtomElement(mol, x) ? 1 : 0;
                }
                branched = alike > 2;
            }
            if (branched) {
                ++qIt;
                continue;
            }
            std::vector<std::pair<int, int>> pairs;
            const vrSet qAtoms = Q->GetChainAtoms();
            const vrSet pAtoms = P->GetChainAtoms();
            for (int q = qAtoms.NextMem(-1); q >= 0; q = qAtoms.NextMem(q)) {
                const vrSet* qEq = Q->GetSilentMultiplicativeEquivalentAtoms(q);
                for (int p = pAtoms.NextMem(-1); p >= 0; p = pAtoms.NextMem(p)) {
                    const vrSet* pEq = P->GetSilentMultiplicativeEquivalentAtoms(p);
                    if (qEq && pEq && *qEq == *pEq) {
                        pairs.emplace_back(q, p);
                        break;
                    }
                }
            }
            std::vector<std::pair<int, int>> reversed;
            for (const auto& [q, p] : pairs)
                reversed.emplace_back(p, q);
            SNParentHydride* copyOfP = FreshRepeatCopy(*P, kind, principal);
            SNParentHydride* copyOfQ = FreshRepeatCopy(*Q, kind, principal);
            Q->AddDuplicateChain(copyOfP, pairs);
            P->AddDuplicateChain(copyOfQ, reversed);
            ++qIt;
        }
    }
}

// ---- The base group ----

std::unique_ptr<SNParentHydride> SNNamedObjectFinder::IdentifyBaseGroup(SNNamedObject* named, bool& peptidesFound,
                                                                        bool ringRulesOnly, bool choiceOnly)
{
    SNNamedObjectFinder finder(named, ringRulesOnly);
    finder.SetChoiceOnly(choiceOnly);
    peptidesFound = finder.FindBaseGroupMarkingPeptides();
    return finder.ReleaseBaseGroup();
}

std::unique_ptr<SNParentHydride> SNNamedObjectFinder::IdentifyBaseGroupChoice(bool& peptidesFound)
{
    // The perception passes only add to what they found before; the principal atoms barred from
    // the chains are set again by the principal-group search itself.
    SetChoiceOnly(true);
    m_barredPrincipalAtoms = vrSet();
    peptidesFound = FindBaseGroupMarkingPeptides();
    return ReleaseBaseGroup();
}

std::unique_ptr<SNParentHydride> SNNamedObjectFinder::IdentifyBaseGroupChoiceOrNone()
{
    if (m_choiceKept) {
        m_choiceKept = false;
        return std::move(m_keptChoice);
    }
    try {
        bool peptides = false;
        return IdentifyBaseGroupChoice(peptides);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
    }
    return nullptr;
}

const SNParentHydride* SNNamedObjectFinder::PeekBaseGroupChoiceOrNone()
{
    if (!m_choiceKept) {
        m_keptChoice = IdentifyBaseGroupChoiceOrNone();
        m_choiceKept = true;
    }
    return m_keptChoice.get();
}

bool SNNamedObjectFinder::FindBaseGroupMarkingPeptides()
{
    const bool peptides = FindBaseGroup();
    if (peptides && m_named)
        m_named->MarkPeptidesFound();
    // Dropping the peptide chains changes the choice only where the chosen parent lies on one.
    if (peptides && !bTryToFindPeptides && m_baseGroup) {
        const vrSet& chosen = m_baseGroup->GetChainAtoms();
        for (const vrSet& chain : m_peptideChainSets)
            if (!chosen.IsEmpty() && (chosen - chain).IsEmpty())
                SNNotePeptideModeMatters();
    }
    return peptides;
}

bool SNNamedObjectFinder::FindBaseGroup()
{
    GetAtomicTopology();
    FindHeteroAtoms();
    const vrMolecule& mol = m_named->GetMolecule();
    FindForbiddenSubstituents(mol, m_forbidden);
    bool result = false;
    // A lone metal is the parent unless a double bond beside a singly bonded chalcogen makes it
    // the centre of an inorganic acid or ester, named as if it were not a metal.
    vrSet metals;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (GetMetals().IsMem(GroupAtomElement(mol, a)))
            metals.SetMem(a);
    bool metalParent = false;
    if (metals.Count() >= 2) {
        RemoveFromConsideration(m_baseGroup, nullptr);
        ThrowSNException(1206);
    }
    if (metals.Count() == 1) {
        const int m = metals.NextMem(-1);
        metalParent = true;
        if (ChargeOf(mol, m) == 0 && vrHasAttachedBondOfOrder(mol, m, 2, -1) != -1)
            for (int k = 0; k < vrNatch(mol, m) && metalParent; ++k) {
                const int x = vrAatch(mol, m, k);
                if (IsChalcogen(GroupAtomElement(mol, x)) && BondOrder(mol, m, x) == 1)
                    metalParent = false;
            }
        if (metalParent) {
            RemoveFromConsideration(m_baseGroup, nullptr);
            m_baseGroup =
                AdoptCandidate(std::unique_ptr<SNParentHydride>(MakeParentHydride(m_named, std::vector<int>{m})));
            m_candidateList.remove(m_baseGroup);
        }
    }
    molecularBaseType kind = baseTypeNone;
    if (!metalParent) {
        // A parent that carries the principal characteristic group is chosen by the
        // principal-group search; without one the chains and rings of the molecule compete.
        SNGroupMatches scratch;
        result = FindFunctionalGroup(scratch, kind);
        const bool settled =
            m_baseGroup && (m_baseGroup->GetChainAtoms().Count() > 0 || PrincipalMatchCount(m_baseGroup) > 0);
        if (!settled) {
            result = FindAtomicChains(baseTypeNone, m_candidateList, nullptr);
            if (!m_candidateList.empty()) {
                SNCandidateList chosen;
                GetSymmetricOverrideChain(m_candidateList, chosen);
                if (chosen.empty())
                    chosen = m_candidateList;
                const vrSet& required = *GetRequiredBaseAtoms();
                if (required.Count() > 0)
                    for (SNParentHydride* c : SNCandidateList(chosen)) {
                        vrSet all;
                        c->GetAllChainAtoms(all);
                        if ((required - all).Count() > 0)
                            RemoveFromConsideration(c, &chosen);
                    }
                if (!chosen.empty()) {
                    RemoveFromConsideration(m_baseGroup, nullptr);
                    // A bridge's ends take the lowest locants before any rule compares numberings.
                    if (m_named->GetBridgeProperties() != 0) {
                        std::map<int, int> low;
                        const vrSetArray& sets = m_named->GetLowLocantAtomSets();
                        for (int i = 0; i < sets.Count(); ++i)
                            for (int a = sets[i].NextMem(-1); a >= 0; a = sets[i].NextMem(a))
                                low[a] = 1;
                        if (!low.empty())
                            for (SNParentHydride* c : chosen)
                                c->FindLowestAtomLocants(low, false);
                    }
                    m_baseGroup = GetHighPriorityChain(chosen, false);
                    if (m_baseGroup)
                        DebugPrint(Options(), "The longest carbon chain is of length %d\n",
                                   m_baseGroup->GetChainAtoms().Count());
                }
            }
        }
    }
    if (m_baseGroup) {
        auto radical = [&](const vrSet& atoms) {
            for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
                if (a < mol.GetNA() && mol.GetAtom(a)->GetRadical() != 0)
                    return true;
            return false;
        };
        if (radical(m_baseGroup->GetChainAtoms())) {
            RemoveFromConsideration(m_baseGroup, nullptr);
            ThrowSNException(1053);
        }
        (void)Syntax(kind);  // the kind's syntax object is made and cached before it is needed
        bool unsupported = false;
        if (const SNFunctionalGroupMatches* on = PrincipalMatchesOf(*m_baseGroup))
            for (const SNFunctionalGroupMatch& f : *on) {
                vrSet atoms = f.memberAtoms;
                if (PrincipalValidAtom(mol, f.centralAtom))
                    atoms.SetMem(f.centralAtom);
                unsupported = unsupported || radical(atoms);
            }
        if (unsupported) {
            RemoveFromConsideration(m_baseGroup, nullptr);
            ThrowSNException(1053);
        }
        if (m_baseGroup->GetChainAtoms().Count() == 0 && PrincipalMatchCount(m_baseGroup) >= 2)
            SplitSkeletonlessGroups(kind, result);
    }
    if (m_baseGroup && !m_choiceOnly) {
        // Substituents start forming their own stereo descriptors, whatever a caller set before.
        auto clearMarkers = [](const SNParentSubstituent* s) {
            if (const auto* named = dynamic_cast<const SNNamedObject*>(s))
                named->SetStereoMarkers(std::string());
        };
        m_baseGroup->FindSubstituents();
        for (const auto& [atom, substituents] : m_baseGroup->GetSubstituents())
            for (const SNParentSubstituent* s : substituents)
                clearMarkers(s);
        if (const auto* group = dynamic_cast<const SNFunctionalGroup*>(m_baseGroup->GetPrincipalGroup())) {
            group->FindSubstituents(*m_baseGroup);
            for (const SNParentSubstituent* s : group->GetSubstituents())
                clearMarkers(s);
        }
    }
    return result;
}
