// The named object: its base chain, the base name of carbon chains, carbocycles and benzene,
// the substituent prefixes in alphabetical order and the joining of the full name.

#include "sn_namedObject.h"
#include "sn_ions.h"
#include "sn_metalParents.h"
#include "sn_polymerNames.h"

#include "sn_atomHelpers.h"
#include "sn_baseGroupFinder.h"
#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_fgSyntax.h"
#include "sn_isotopes.h"
#include "sn_lambdaNames.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_numerals.h"
#include "sn_parentHydrideBridgedRing.h"
#include "sn_parentHydrideFusedRing.h"
#include "sn_parentHydrideRing.h"
#include "sn_parentHydrideSpiro.h"
#include "sn_principalGroup.h"
#include "sn_structutils.h"
#include "sn_text.h"
#include "sn_trivialnames.h"

#include "qkPeriodicTable.h"
#include "qkTimer.h"
#include "vrAdj.h"
#include "vrAtom.h"
#include "vrAtomCodes.h"
#include "vrBond.h"
#include "vrMolToSmiles.h"
#include "vrRingInfo.h"
#include "vrServices.h"
#include "vrStereo.h"
#include "vrStereoUtilities.h"
#include "vrSymmetry.h"
#include "vrVal.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <list>
#include <optional>
#include <set>
#include <tuple>
#include <typeinfo>

namespace {

const SNConfig& Options() { return StructName::Instance()->Config(); }

// Per thread: a tool's probe watches the namings of the thread that installed it.
SNNamedObject::BaseChainProbe& BaseChainProbeSlot()
{
    static thread_local SNNamedObject::BaseChainProbe probe;
    return probe;
}

// The locants of a ring's cationic nitrogens ("1" of pyridin-1-ium-1-yl), or "".
std::string SNRingCationLocants(const SNNamedObject& named, const vrMolecule& mol, const vrSet& ring)
{
    std::vector<SNLocant> locants;
    for (int a = ring.NextMem(-1); a >= 0; a = ring.NextMem(a))
        if (SNIsRingCationNitrogen(mol, a))
            locants.push_back(named.GetAtomLocant(a));
    std::sort(locants.begin(), locants.end());
    std::string text;
    for (const SNLocant& locant : locants)
        text += (text.empty() ? "" : ",") + locant.Get();
    return text;
}

// Whether a ring nitrogen of the parent holds an oxido group.
bool HoldsRingNOxide(const SNParentHydride& parent)
{
    const vrMolecule& mol = parent.GetMolecule();
    const vrSet& ring = parent.GetChainAtoms();
    for (int a = ring.NextMem(-1); a >= 0; a = ring.NextMem(a))
        if (SNIsRingCationNitrogen(mol, a) && IsNitrogenOxide(mol, a))
            return true;
    return false;
}

bool HoldsPyryliumChalcogen(const SNParentHydride& parent)
{
    const vrMolecule& mol = parent.GetMolecule();
    const vrSet& ring = parent.GetChainAtoms();
    for (int a = ring.NextMem(-1); a >= 0; a = ring.NextMem(a))
        if (SNIsPyryliumChalcogen(mol, a))
            return true;
    return false;
}

bool EndsInVowel(const std::string& text)
{
    return !text.empty() && std::strchr("aeiouyAEIOUY", text.back()) != nullptr;
}

bool IsVowel(char c) { return std::strchr("aeiouyAEIOUY", c) != nullptr && c != '\0'; }

// Adamantane, cubane and prismane keep their retained names, numbered as their von Baeyer
// descriptors are, so the stem alone changes: "tricyclo[3.3.1.1<sup>3,7</sup>]decan-1-yl" is
// "adamantan-1-yl". The descriptor is matched with and without its superscript marks.
std::string WithRetainedBridgedStem(std::string name)
{
    static const std::pair<const char*, const char*> stems[] = {
        {"tricyclo[3.3.1.1<sup>3,7</sup>]dec", "adamant"},
        {"tricyclo[3.3.1.13,7]dec", "adamant"},
        {"pentacyclo[4.2.0.0<sup>2,5</sup>.0<sup>3,8</sup>.0<sup>4,7</sup>]oct", "cub"},
        {"pentacyclo[4.2.0.02,5.03,8.04,7]oct", "cub"},
        {"tetracyclo[2.2.0.0<sup>2,6</sup>.0<sup>3,5</sup>]hex", "prism"},
        {"tetracyclo[2.2.0.02,6.03,5]hex", "prism"},
    };
    for (const auto& [descriptor, stem] : stems) {
        const size_t at = name.rfind(descriptor);
        if (at != std::string::npos)
            return name.replace(at, std::strlen(descriptor), stem);
    }
    return name;
}

// The atoms of one element outside rings: the atoms a chain parent may hold.
vrSet ChainAtomsOf(const vrMolecule& mol, int element)
{
    vrSet atoms;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (mol.GetAtom(a)->GetElement() == element && !vrIsAtomInRing(mol, a))
            atoms.SetMem(a);
    return atoms;
}

// The carbons of isocyanato groups, -N=C=O, which are prefixes and never parent chains.
vrSet IsocyanatoCarbons(const vrMolecule& mol)
{
    vrSet carbons;
    for (int c = 0; c < mol.GetNA(); ++c) {
        if (mol.GetAtom(c)->GetElement() != 6 || vrNatch(mol, c) != 2 || mol.GetAtom(c)->GetCharge() != 0)
            continue;
        int oxo = 0, imino = 0;
        for (int k = 0; k < 2; ++k) {
            const int x = vrAatch(mol, c, k);
            if (SNBondOrder(mol, vrBatch(mol, c, k)) != 2 || mol.GetAtom(x)->GetCharge() != 0)
                continue;
            oxo += mol.GetAtom(x)->GetElement() == 8 && vrNatch(mol, x) == 1 ? 1 : 0;
            imino += mol.GetAtom(x)->GetElement() == 7 && vrNatch(mol, x) == 2 ? 1 : 0;
        }
        if (oxo == 1 && imino == 1)
            carbons.SetMem(c);
    }
    return carbons;
}

vrSet CarbonAtoms(const vrMolecule& mol)
{
    vrSet carbons;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (mol.GetAtom(a)->GetElement() == 6)
            carbons.SetMem(a);
    return carbons;
}

// The atoms of the unique path between two atoms of a tree of carbons, in path order.
std::vector<int> TreePath(const vrMolecule& mol, const vrSet& carbons, int from, int to)
{
    std::vector<int> previous(static_cast<size_t>(mol.GetNA()), -2);
    std::vector<int> queue{from};
    previous[static_cast<size_t>(from)] = -1;
    for (size_t i = 0; i < queue.size(); ++i) {
        const int a = queue[i];
        if (a == to)
            break;
        const vrSet next = vrAlpha_AA(mol, a) & carbons;
        for (int b = next.NextMem(-1); b >= 0; b = next.NextMem(b))
            if (previous[static_cast<size_t>(b)] == -2) {
                previous[static_cast<size_t>(b)] = a;
                queue.push_back(b);
            }
    }
    std::vector<int> path;
    if (previous[static_cast<size_t>(to)] == -2)
        return path;
    for (int a = to; a != -1; a = previous[static_cast<size_t>(a)])
        path.push_back(a);
    std::reverse(path.begin(), path.end());
    return path;
}

// How one candidate parent chain ranks: lower tuples win.
struct CandidateRank {
    // What the parent is, whatever its numbering: heteroatoms of a ring first.
    struct Intrinsic {
        bool hetero = false;
        bool nitrogen = false;
        int seniorElement = 0;  // seniority rank of its most senior heteroatom (lower is senior)
        int rings = 0;
        int length = 0;
        int heteroatoms = 0;
        int seniorCount = 0;
        int multipleBonds = 0;
        int doubleBonds = 0;
        bool operator==(const Intrinsic&) const = default;
    } intrinsic;
    int length = 0;
    int multipleBonds = 0;
    std::list<SNLocant> principalLocants;
    int attachmentLocant = 0;
    std::list<SNLocant> multipleBondLocants;
    std::list<SNLocant> doubleBondLocants;
    int substituentCount = 0;
    std::list<SNLocant> locants;
    std::vector<std::string> names;
    std::list<SNLocant> alphabeticalLocants;

    // Larger parents first, then more multiple bonds, the lower free-valence locant, more
    // substituents, lower locants, names cited earlier, and lower locants in citation order.
    bool operator<(const CandidateRank& o) const
    {
        const Intrinsic& a = intrinsic;
        const Intrinsic& b = o.intrinsic;
        if (a.hetero != b.hetero)
            return a.hetero;
        if (a.nitrogen != b.nitrogen)
            return a.nitrogen;
        if (a.seniorElement != b.seniorElement)
            return a.seniorElement < b.seniorElement;
        if (a.rings != b.rings)
            return a.rings > b.rings;
        if (a.length != b.length)
            return a.length > b.length;
        if (a.heteroatoms != b.heteroatoms)
            return a.heteroatoms > b.heteroatoms;
        if (a.seniorCount != b.seniorCount)
            return a.seniorCount > b.seniorCount;
        if (a.multipleBonds != b.multipleBonds)
            return a.multipleBonds > b.multipleBonds;
        if (a.doubleBonds != b.doubleBonds)
            return a.doubleBonds > b.doubleBonds;
        if (principalLocants != o.principalLocants)
            return SNLocantListOrder()(principalLocants, o.principalLocants);
        if (attachmentLocant != o.attachmentLocant)
            return attachmentLocant < o.attachmentLocant;
        if (multipleBondLocants != o.multipleBondLocants)
            return SNLocantListOrder()(multipleBondLocants, o.multipleBondLocants);
        if (doubleBondLocants != o.doubleBondLocants)
            return SNLocantListOrder()(doubleBondLocants, o.doubleBondLocants);
        if (substituentCount != o.substituentCount)
            return substituentCount > o.substituentCount;
        if (locants != o.locants)
            return SNLocantListOrder()(locants, o.locants);
        if (names != o.names)
            return names < o.names;
        return SNLocantListOrder()(alphabeticalLocants, o.alphabeticalLocants);
    }
};

SNNamedObjectSubstituent* Named(const SNParentSubstituent* substituent)
{
    auto* named = dynamic_cast<const SNNamedObjectSubstituent*>(substituent);
    if (!named)
        ThrowSNException(1186);
    return const_cast<SNNamedObjectSubstituent*>(named);
}

// What ranks a candidate whatever its numbering; its substituents are not named for it.
CandidateRank::Intrinsic RankIntrinsic(const SNParentHydride& parent)
{
    CandidateRank::Intrinsic intrinsic;
    intrinsic.length = parent.GetChainAtoms().Count();
    intrinsic.multipleBonds = parent.GetDoubleBondCount() + parent.GetTripleBondCount();
    intrinsic.doubleBonds = parent.GetDoubleBondCount();
    const vrMolecule& mol = parent.GetMolecule();
    if (parent.IsRing()) {
        // More rings before more ring atoms: naphthalene ranks above a twelve-membered ring.
        intrinsic.rings = vrGetRingInfo(mol)
                              ->GetAtomsRings(parent.GetChainAtoms(), vrRingInfo::kWithinAtoms, vrRingInfo::kSSSR)
                              .Count();
        const vrSet& hetero = parent.GetHeteroatoms();
        intrinsic.hetero = hetero.Count() > 0;
        intrinsic.heteroatoms = hetero.Count();
        int seniorElement = 0;
        intrinsic.seniorElement = 99999;
        for (int h = hetero.NextMem(-1); h >= 0; h = hetero.NextMem(h)) {
            const int element = mol.GetAtom(h)->GetElement();
            intrinsic.nitrogen = intrinsic.nitrogen || element == 7;
            const int seniority = GetHeterocycleHeteroatomSeniority(element);
            if (seniority < intrinsic.seniorElement) {
                intrinsic.seniorElement = seniority;
                seniorElement = element;
            }
        }
        for (int h = hetero.NextMem(-1); h >= 0; h = hetero.NextMem(h))
            intrinsic.seniorCount += mol.GetAtom(h)->GetElement() == seniorElement ? 1 : 0;
    }
    return intrinsic;
}

CandidateRank RankCandidate(const SNParentHydride& parent, int attachment)
{
    CandidateRank rank;
    rank.length = parent.GetChainAtoms().Count();
    rank.multipleBonds = parent.GetDoubleBondCount() + parent.GetTripleBondCount();
    parent.FindSubstituents();
    rank.principalLocants = SNNamedObject::GetPrincipalLocants(parent);
    rank.attachmentLocant = attachment >= 0 ? parent.GetAtomLocant(attachment).number : 0;
    rank.intrinsic = RankIntrinsic(parent);
    const vrMolecule& mol = parent.GetMolecule();
    // A multiple bond is cited under its lower locant; a ring's closing bond under the higher.
    // A mancude ring cites none (benzene, pyridine): its bonds are the drawing's Kekule form,
    // which ranks nothing.
    const int size = parent.GetChainAtoms().Count();
    std::vector<SNLocant> multiple, doubles;
    if (parent.MinimizeUnsaturationLocants())
        for (const auto& [order, bonds] : parent.GetUnsaturatedBonds())
            for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b)) {
                const SNLocant one = parent.GetAtomLocant(mol.GetBond(b)->GetAtom1());
                const SNLocant two = parent.GetAtomLocant(mol.GetBond(b)->GetAtom2());
                SNLocant cited = two < one ? two : one;
                if (parent.IsRing() && cited == 1 && ((two < one ? one : two) == size) && size > 2)
                    cited = two < one ? one : two;
                multiple.push_back(cited);
                if (order == 2)
                    doubles.push_back(cited);
            }
    std::sort(multiple.begin(), multiple.end());
    std::sort(doubles.begin(), doubles.end());
    rank.multipleBondLocants.assign(multiple.begin(), multiple.end());
    rank.doubleBondLocants.assign(doubles.begin(), doubles.end());
    std::vector<std::pair<std::string, SNLocant>> cited;
    std::vector<SNLocant> locants;
    for (const auto& [atom, list] : parent.GetSubstituents())
        for (const SNParentSubstituent* substituent : list) {
            const SNLocant locant = parent.GetAtomLocant(atom);
            locants.push_back(locant);
            cited.emplace_back(SNCitationOrderKey(substituent->GetAlphabetizationName()), locant);
            ++rank.substituentCount;
        }
    std::sort(locants.begin(), locants.end());
    rank.locants.assign(locants.begin(), locants.end());
    std::sort(cited.begin(), cited.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
    for (const auto& [name, locant] : cited) {
        rank.names.push_back(name);
        rank.alphabeticalLocants.push_back(locant);
    }
    return rank;
}

// What stops this road, for the refusal text.
const char* const kUnsupported = "this combination of parent and groups";

}  // namespace

// ---- Construction and teardown ----

SNNamedObject::SNNamedObject(const vrMolecule& mol, const vrMolecule* outermost,
                             const std::map<int, vrCIPBondType>* bondStereo)
    : SNMoleculeHolder(mol)
    , SNParentOwner(m_ownMolecule)
    , m_defaultBaseChain(nullptr)
    , m_outermost(outermost)
{
    if (bondStereo && !bondStereo->empty())
        m_constructionBondStereo = *bondStereo;
}

SNNamedObject::SNNamedObject(const std::string& name)
    : SNMoleculeHolder(vrMolecule())
    , SNParentOwner(m_ownMolecule)
    , m_fullName(name)
    , m_baseName(name)
    , m_initialized(true)
    , m_prefixReady(true)
    , m_noNamePrefix(true)
    , m_defaultBaseChain(nullptr)
    , m_outermost(nullptr)
{
}

SNNamedObject::~SNNamedObject() { Destroy(false); }

void SNNamedObject::Destroy(bool reset)
{
    m_baseChain.reset();
    m_provedMultipliedChain = nullptr;
    m_cip.reset();
    m_stereoBlindSymmetry.reset();
    m_fixedLocants.reset();
    if (!reset)
        return;
    m_initialized = m_trivialName = m_noNamePrefix = m_noIndicatedHydrogen = m_prefixRefresh = m_onlyWordsInFront =
        m_onFindersMultipliedChains = m_skeletalReplacement = m_multipliedHandedOver = false;
    m_analogInfix = true;
    m_setStereoMarkers.clear();
    ClearNameParts();
    m_constructionBondStereo.clear();
    m_citedStereoAtoms.clear();
    m_citedStereoBonds.clear();
    m_ignoredStereoAtoms.clear();
    m_ignoredStereoBonds.clear();
    m_ownStereoAtoms.clear();
    m_ownStereoBonds.clear();
    m_ownPotentialStereoAtoms.clear();
    m_ownPotentialStereoBonds.clear();
    m_hantzschWidmanName = m_labelledAtomsKnown = m_baseNameIsotopeDescriptorKnown = false;
    m_baseNameIsotopeDescriptor.clear();
    m_baseAtoms.clear();
    for (int i = 0; i < m_lowLocantAtomSets.Count(); ++i)
        m_lowLocantAtomSets[i].clear();
    for (int i = 0; i < m_lowLocantBondSets.Count(); ++i)
        m_lowLocantBondSets[i].clear();
}

// ---- Simple answers ----

molecularBaseType SNNamedObject::GetBaseType() const
{
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(GetParentBaseChain().GetPrincipalGroup());
    return group ? group->GetBaseType() : baseTypeNone;
}

vrSet SNNamedObject::GetBonds() const
{
    vrSet bonds;
    GetParentBaseChain().GetAllChainBonds(bonds);
    return bonds;
}

qkTimeout_Base* SNNamedObject::GetTimeout() const
{
    if (qkTimeout_Base* limit = m_ownMolecule.GetTimeout())
        return limit;
    const SNNamedObject* parent = GetParent();
    return parent && parent != this ? parent->GetTimeout() : SNRunTimeout();
}

namespace {
thread_local qkTimeout_Base* tRunTimeout = nullptr;
}  // namespace

qkTimeout_Base* SNRunTimeout() { return tRunTimeout; }

SNRunTimeoutScope::SNRunTimeoutScope(qkTimeout_Base* limit)
    : m_previous(tRunTimeout)
{
    tRunTimeout = limit;
}

SNRunTimeoutScope::~SNRunTimeoutScope() { tRunTimeout = m_previous; }

bool SNTimeExceeded(const vrMolecule& mol)
{
    const qkTimeout_Base* limit = mol.GetTimeout() ? mol.GetTimeout() : SNRunTimeout();
    return limit && limit->GetLimit() != 0 && limit->HasExceeded(limit->GetLimit());
}

void SNNamedObject::CheckTimeout() const
{
    const qkTimeout_Base* limit = GetTimeout();
    if (limit && limit->GetLimit() != 0 && limit->HasExceeded(limit->GetLimit()))
        ThrowSNException(1240);
}

namespace {

// The time limit of the object's own molecule, checked after a symmetry perception.
void SNCheckOwnMoleculeTimeout(const vrMolecule& mol)
{
    if (SNTimeExceeded(mol))
        ThrowSNException(1240);
}

}  // namespace

const vrSymmetry* SNNamedObject::GetSymmetry() const
{
    const vrSymmetry* symmetry = m_ownMolecule.GetSymmetry(0, 0);
    SNCheckOwnMoleculeTimeout(m_ownMolecule);
    return symmetry;
}

const vrSymmetry& SNNamedObject::GetSymmetryIgnoringStereo() const
{
    if (!m_stereoBlindSymmetry) {
        m_stereoBlindSymmetry = std::make_unique<vrSymmetry>(
            m_ownMolecule, vrEquivalence::kAtomStereo | vrEquivalence::kBondStereo, nullptr, nullptr,
            vrSymCanVers::kDefaultVersion, static_cast<const vrSetArray*>(nullptr),
            static_cast<const vrSetArray*>(nullptr));
        m_stereoBlindSymmetry->Perceive();
        SNCheckOwnMoleculeTimeout(m_ownMolecule);
    }
    return *m_stereoBlindSymmetry;
}

bool SNNamedObject::EmbedStereochemistry() const
{
    // Parts of a molecule are asked through their top-level object.
    if (IsSubstituent() || IsSubset())
        return false;
    if (m_embedsStereo < 0)
        m_embedsStereo = SNEmbedsStereo(*this) ? 1 : 0;
    return m_embedsStereo == 1;
}

vrStereoCIP& SNNamedObject::GetOrigCIP() const
{
    if (!m_cip) {
        m_cip = SNKeptCIP(m_ownMolecule);
        if (!m_cip)
            m_cip = std::make_shared<vrStereoCIP>(m_ownMolecule, vrStereoCIP::kUnspecifiedButNoBonds, true, true, true);
        // Under a guard, another molecule's calculation may give no descriptor a name could cite.
        if (const vrMolecule* guarded = SNStereoCopies::Guarded(); guarded && m_outermost != guarded) {
            for (int a = 0; a < m_ownMolecule.GetNA(); ++a) {
                const vrCIPAtomType code = m_cip->GetAtomStereo(a, true);
                if (code >= vrCIPAtomTypes::R && code <= vrCIPAtomTypes::s)
                    ThrowSNUnsupported(kUnsupported);
            }
            for (int b = 0; b < m_ownMolecule.GetNB(); ++b) {
                const vrCIPBondType code = m_cip->GetBondStereo(b, true);
                if ((code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z) && SNBondTakesDescriptor(m_ownMolecule, b))
                    ThrowSNUnsupported(kUnsupported);
            }
        }
    }
    return *m_cip;
}

SNParentSubstituent*
SNNamedObject::MakeBridge(const vrMolecule& fragment, const vrSet& attachmentAtoms, const vrSet& parentAttachmentAtoms,
                          const std::vector<int>& subToMolAtoms, const std::vector<int>& subToMolBonds,
                          const std::vector<int>& molToSubAtoms, const std::vector<int>& molToSubBonds, int properties,
                          const SNParentHydride* bridged) const
{
    return new SNNamedObjectBridge(&fragment, this, attachmentAtoms, parentAttachmentAtoms, subToMolAtoms,
                                   subToMolBonds, molToSubAtoms, molToSubBonds, properties, bridged);
}

std::unique_ptr<vrMolecule> SNNamedObject::PrepareRingFusionMolecule(
    const vrMolecule& mol, const vrSet& atoms, bool allSingle, bool addOneDouble, std::vector<int>* atomMap,
    std::vector<int>* bondMap, std::vector<int>* newToOldAtoms, std::vector<int>* newToOldBonds, const vrSet* bonds)
{
    auto copy = std::make_unique<vrMolecule>(mol, atoms, bonds, atomMap, bondMap, newToOldAtoms, newToOldBonds);
    for (int a = copy->GetNA() - 1; a >= 0; --a) {
        copy->GetAtom(a)->SetCharge(0);
        copy->GetAtom(a)->SetValenceOverride(0);
    }
    copy->Modified();
    if (allSingle) {
        for (int b = 0; b < copy->GetNB(); ++b)
            copy->GetBond(b)->SetCode(vrBondCodes::Single);
    } else if (addOneDouble) {
        // A saturated lone ring is named from its one-ene form, as its mancude bridge or
        // component name asks.
        const vrRingInfo* info = vrGetRingInfo(*copy);
        if (info->GetNumRings() == 1) {
            const vrSet& ring = info->GetRing(0).bonds;
            bool hasDouble = false;
            for (int b = ring.NextMem(-1); b >= 0 && !hasDouble; b = ring.NextMem(b))
                hasDouble = SNBondOrder(*copy, b) == 2;
            for (int b = ring.NextMem(-1); b >= 0 && !hasDouble; b = ring.NextMem(b)) {
                const vrBond* bond = copy->GetBond(b);
                if (vrNumImplicitHydrogens(*copy, bond->GetAtom1()) > 0 &&
                    vrNumImplicitHydrogens(*copy, bond->GetAtom2()) > 0) {
                    copy->GetBond(b)->SetCode(vrBondCodes::Double);
                    hasDouble = true;
                }
            }
        }
    }
    copy->Modified();
    return copy;
}

SNParentSubstituent* SNNamedObject::MakeSubstituent(const vrMolecule& subMolecule, const vrSet& attachmentAtoms,
                                                    const vrSet& parentAttachmentAtoms, std::vector<int> molToSubAtoms,
                                                    std::vector<int> molToSubBonds, std::vector<int> subToMolAtoms,
                                                    std::vector<int> subToMolBonds) const
{
    return new SNNamedObjectSubstituent(this, subMolecule, attachmentAtoms, parentAttachmentAtoms,
                                        std::move(molToSubAtoms), std::move(molToSubBonds), std::move(subToMolAtoms),
                                        std::move(subToMolBonds));
}

int SNNamedObject::GetAtomCount()
{
    // Every unit of a multiplied parent counts, and the prefixes on its first unit once per unit.
    const int units = static_cast<int>(GetParentBaseChain().GetDuplicateChains().size()) + 1;
    return GetNumAtoms() * units + CountSubstituentAtoms() + CountPrincipalAtoms() + CountSimpleHydrogens() +
        CountCitedAcidHydrogens();
}

// An acid's labelled hydrogens, cited by the descriptor after its word, belong to no prefix; nor
// do those on the nitrogen of a principal group ("aniline-N,N-d2"), which the descriptor cites
// or the isotope check refuses.
int SNNamedObject::CountCitedAcidHydrogens() const
{
    if (!SNIsotopeDescriptorsCited::Cites(*this) || GetLabelledAtoms().IsEmpty())
        return 0;
    const vrSet principal = GetParentBaseChain().GetAllPrincipalAtoms();
    const vrSet& hydrogens = GetLabelledAtoms();
    int count = 0;
    for (int h = hydrogens.NextMem(-1); h >= 0; h = hydrogens.NextMem(h))
        if (m_ownMolecule.GetAtom(h)->GetElement() == 1 && vrNatch(m_ownMolecule, h) == 1 &&
            principal.IsMem(vrAatch(m_ownMolecule, h, 0)) &&
            (IsChalcogenElement(m_ownMolecule.GetAtom(vrAatch(m_ownMolecule, h, 0))->GetElement()) ||
             m_ownMolecule.GetAtom(vrAatch(m_ownMolecule, h, 0))->GetElement() == 7) &&
            !IsSubstituentAtom(h))
            ++count;
    return count;
}

int SNNamedObject::CountSimpleHydrogens() const
{
    const SNParentHydride& parent = GetParentBaseChain();
    parent.FindSubstituents();
    if (GetNumAtoms() == 0 && parent.GetSubstituents().empty())
        return 0;
    const vrMolecule& source = GetOrigMolecule();
    const vrSet& plain = source.GetValenceInfo()->FeaturelessHydrogenAtoms();
    if (plain.Count() <= 0)
        return 0;
    // The object's own number of each atom of the source molecule.
    std::vector<int> own(static_cast<size_t>(source.GetNA()), -1);
    for (int a = 0; a < m_ownMolecule.GetNA(); ++a) {
        const int orig = GetOrigAtomNumber(a);
        if (orig >= 0 && orig < source.GetNA())
            own[static_cast<size_t>(orig)] = a;
    }
    int count = 0;
    for (int h = plain.NextMem(-1); h >= 0; h = plain.NextMem(h)) {
        if (h >= source.GetNA() || vrNatch(source, h) == 0)
            continue;
        const int hydrogen = own[static_cast<size_t>(h)];
        const int neighbour = own[static_cast<size_t>(vrAatch(source, h, 0))];
        if (hydrogen >= 0 && IsMemberAtom(neighbour) && !IsMemberAtom(hydrogen) && !IsSubstituentAtom(hydrogen))
            ++count;
    }
    return count;
}

int SNNamedObject::GetSubstituentCount(bool withPrincipalGroups) const
{
    const SNParentHydride& parent = GetParentBaseChain();
    parent.FindSubstituents();
    int count = 0;
    for (const auto& [atom, list] : parent.GetSubstituents())
        for (const SNParentSubstituent* substituent : list)
            // A labelled hydrogen is cited by the isotope descriptor, not as a prefix.
            if (!SNIsotopeDescriptorsCited::On() || !substituent->IsIsotopicHydrogen())
                ++count;
    // The groups on the principal groups of the first unit stand for those of every unit.
    if (const auto* group = dynamic_cast<const SNFunctionalGroup*>(parent.GetPrincipalGroup());
        group && withPrincipalGroups) {
        group->FindSubstituents(parent);
        const int units = static_cast<int>(parent.GetDuplicateChains().size()) + 1;
        count += units * static_cast<int>(group->GetSubstituents().size());
    }
    return count;
}

int SNNamedObject::CountSubstituentsBelow() const
{
    int count = 0;
    for (const auto& [atom, list] : GetParentBaseChain().GetSubstituents())
        for (const SNParentSubstituent* substituent : list)
            if (!SNIsotopeDescriptorsCited::On() || !substituent->IsIsotopicHydrogen())
                count += 1 + Named(substituent)->CountSubstituentsBelow();
    return count;
}

int SNNamedObject::CountSubstituentAtoms()
{
    const SNParentHydride& parent = GetParentBaseChain();
    parent.FindSubstituents();
    const int units = static_cast<int>(parent.GetDuplicateChains().size()) + 1;
    int count = 0;
    for (const auto& [atom, list] : parent.GetSubstituents())
        for (const SNParentSubstituent* substituent : list) {
            const vrSet& on = substituent->GetParentAttachmentAtoms();
            const bool onFirstUnit = on.Count() == 1 && parent.GetChainAtoms().IsMem(on.NextMem(-1));
            // A lone labelled hydrogen is named by its word alone, with no parent of its own;
            // where no descriptor cites it, the name is refused for it, not for a lost atom.
            const int atoms = substituent->IsIsotopicHydrogen() ? 1 : Named(substituent)->GetAtomCount();
            count += atoms * (onFirstUnit ? units : 1);
        }
    return count;
}

bool SNNamedObject::IsPrincipalAtom(int atom) const
{
    return atom >= 0 && atom < m_ownMolecule.GetNA() && GetParentBaseChain().GetAllPrincipalAtoms().IsMem(atom);
}

bool SNNamedObject::IsSubstituentAtom(int atom) const
{
    const SNParentHydride& parent = GetParentBaseChain();
    parent.FindSubstituents();
    for (const auto& [on, list] : parent.GetSubstituents())
        for (const SNParentSubstituent* substituent : list) {
            const std::vector<int>& toParent = substituent->GetSubToMoleculeAtoms();
            if (std::find(toParent.begin(), toParent.end(), atom) != toParent.end())
                return true;
        }
    return false;
}

bool SNNamedObject::HasNonPrincipalSubstituents() const
{
    const SNParentHydride& parent = GetParentBaseChain();
    parent.FindSubstituents();
    const vrSet principal = parent.GetAllPrincipalAtoms();
    for (const auto& [on, list] : parent.GetSubstituents())
        for (const SNParentSubstituent* substituent : list)
            if (substituent->GetParentAttachmentAtoms().Count() > 0 &&
                !substituent->GetParentAttachmentAtoms().Intersects(principal))
                return true;
    return false;
}

// ---- Initialization: the base chain and its numbering ----

bool SNNamedObject::TakesTrivialNames() const { return true; }

namespace {

// The names of a few molecules of two atoms joined by one bond: the elements themselves
// (dichlorine, dioxygen), interchalcogen and interhalogen compounds, the peroxides and nitrosyl
// hydride; "" for any other.
std::string TwoAtomTrivialName(const vrMolecule& mol)
{
    if (mol.GetNB() != 1)
        return {};
    const int order = SNBondOrder(mol, 0);
    const bool swap = mol.GetAtom(1)->GetElement() < mol.GetAtom(0)->GetElement();
    const int l = swap ? 1 : 0, h = 1 - l;
    const int eL = mol.GetAtom(l)->GetElement(), eH = mol.GetAtom(h)->GetElement();
    const int qL = mol.GetAtom(l)->GetCharge(), qH = mol.GetAtom(h)->GetCharge();
    const int hL = snatoms::HydrogenCount(mol, l), hH = snatoms::HydrogenCount(mol, h);
    const bool neutral = qL == 0 && qH == 0;
    const bool bare = hL == 0 && hH == 0;
    const bool chalcogens = IsChalcogenElement(eL) && IsChalcogenElement(eH);
    const bool halogens = IsHalogenElement(eL) && IsHalogenElement(eH);
    if ((chalcogens || halogens) && neutral && eL == eH && bare &&
        ((order == 1 && halogens) || (order == 2 && chalcogens)))
        return "di" + GetElementName(eH);
    if (chalcogens && neutral && eL != eH && bare && order == 2) {
        const std::string& kind = GetChalcogenFunctionalClassName(eL);
        const bool vowel = !kind.empty() && std::strchr("aeiouAEIOU", kind[0]) != nullptr;
        return GetElementName(eH) + " " + (vowel ? "mon" : "mono") + kind;
    }
    if (halogens && neutral && order == 1 && bare && eL != eH)
        return GetElementName(eH) + " " + GetHalogenFunctionalClassName(eL);
    if (order == 1 && eL == 8 && eH == 8) {
        if (neutral && hL == 1 && hH == 1)
            return "hydrogen peroxide";
        if ((qL == -1 && hL == 0 && qH == 0 && hH == 1) || (qH == -1 && hH == 0 && qL == 0 && hL == 1))
            return "hydroperoxide";
        if (qL == -1 && qH == -1 && bare)
            return "peroxide";
    }
    if (order == 1 && eL == 1 && eH == 1 && neutral && bare)
        return "dihydrogen";
    if (order == 2 && eL == 7 && IsChalcogenElement(eH) && neutral && hL == 1 && hH == 0)
        return GetChalcogenBaseName(eH) + "nitrosyl hydride";
    // Carbon monoxide as its charges draw it, C- triply bonded to O+.
    if (order == 3 && eL == 6 && eH == 8 && qL == -1 && qH == 1 && bare)
        return "carbon monoxide";
    return {};
}

// The names of a few molecules of three atoms in a chain: the fulminates, hydrogen azide and the
// azide ion, ozone; "" for any other. A cyanamide drawn as an anion throws 1013.
std::string ThreeAtomTrivialName(const vrMolecule& mol)
{
    if (mol.GetNB() != 2)
        return {};
    const int t = vrNatch(mol, 0) == 2 ? 1 : 0;
    if (vrNatch(mol, t) != 1)
        return {};
    const int m = vrAatch(mol, t, 0);
    if (vrNatch(mol, m) != 2)
        return {};
    const int u = vrAatch(mol, m, vrAatch(mol, m, 0) == t ? 1 : 0);
    auto element = [&](int a) { return mol.GetAtom(a)->GetElement(); };
    auto charge = [&](int a) { return mol.GetAtom(a)->GetCharge(); };
    const bool swap = element(u) < element(t) || (element(u) == element(t) && charge(u) < charge(t));
    const int t1 = swap ? u : t, t2 = swap ? t : u;
    const int q1 = charge(t1), q2 = charge(t2), qM = charge(m);
    const int h1 = snatoms::HydrogenCount(mol, t1), h2 = snatoms::HydrogenCount(mol, t2);
    const int x = SNBondOrder(mol, SNFindBond(mol, t1, m)), w = SNBondOrder(mol, SNFindBond(mol, m, t2));
    const int e1 = element(t1), eM = element(m), e2 = element(t2);
    if (e1 == 6 && eM == 7 && IsChalcogenElement(e2) && q1 == -1 && qM == 1 && x == 3 && w == 1) {
        if (q2 == -1 && h2 == 0)
            return GetChalcogenBaseName(e2) + "fulminate";
        if (q2 == 0 && h2 == 1)
            return GetChalcogenBaseName(e2) + "fulminic acid";
    }
    if (e1 == 7 && eM == 7 && e2 == 7 && qM == 1 && x == 2 && w == 2) {
        if (q1 == -1 && q2 == -1)
            return "azide";
        if ((q1 == -1 && q2 == 0 && h2 == 1) || (q1 == 0 && h1 == 1 && q2 == -1))
            return "hydrogen azide";
    }
    if (e1 == 8 && eM == 8 && e2 == 8 && q1 == -1 && qM == 1 && q2 == 0 && x == 1 && w == 2)
        return "ozone";
    // Cyanic and thiocyanic acids and their iso forms, HO-C#N and HN=C=O; no prefix names the
    // cyano group on a hydroxy or sulfanyl group.
    if (e1 == 7 && eM == 6 && (e2 == 8 || e2 == 16) && q1 == 0 && qM == 0 && q2 == 0) {
        if (x == 3 && w == 1 && h1 == 0 && h2 == 1)
            return GetChalcogenBaseName(e2) + "cyanic acid";
        if (x == 2 && w == 2 && h1 == 1 && h2 == 0)
            return "iso" + GetChalcogenBaseName(e2) + "cyanic acid";
    }
    if (e1 == 7 && eM == 6 && e2 == 7 && qM == 0 && ((q1 < 0 && q2 <= 0) || (q2 < 0 && q1 <= 0)) &&
        ((x == 3 && w == 1) || (x == 1 && w == 3)))
        ThrowSNException(1013);
    return {};
}

}  // namespace

std::string SNNamedObject::GetSimpleTrivialName() const
{
    const vrMolecule& mol = m_ownMolecule;
    if (IsSubstituent())
        return {};
    if (mol.GetNA() == 1) {
        const int element = mol.GetAtom(0)->GetElement();
        const int charge = mol.GetAtom(0)->GetCharge();
        const int hydrogens = snatoms::HydrogenCount(mol, 0);
        if (charge > 0)
            return element == 1 && hydrogens == 0 ? "hydrogen cation" : "";
        // An anion alone takes its ion word ("chloride", "hydroxide", "azanide"); where the word
        // refuses it the atom is tried by its hydrides below.
        if (charge < 0) {
            bool enclose = false, peptides = false;
            int count = 0;
            std::string name;
            try {
                name =
                    GetIonName(&mol, GetOutermostMolecule() ? GetOutermostMolecule() : &mol, enclose, peptides, count);
            } catch (const SNException& e) {
                if (e.m_code == 1240)
                    throw;
                name.clear();
            }
            if (peptides)
                MarkPeptidesFound();
            if (!name.empty())
                return name;
        }
        // A bare neutral atom is its element ("iron", "xenon", "sodium"), where the element's word
        // names the atom: the word of an element with a bonding number names its hydride ("tin" is
        // SnH4, "iodine" I2), its bare atom a radical.
        if (hydrogens == 0 && charge == 0) {
            if (element == 1 || GetHeteroatomStandardBondingNumber(element) != 0)
                return {};
            return GetIonName(element, 0, 0, 0, 0, false, false);
        }
        if (hydrogens == 1 && charge == 0 && element == 1)
            return "dihydrogen";
        if (hydrogens == 1 && charge == 0 && IsHalogenElement(element) && element != 85)
            return "hydrogen " + GetHalogenFunctionalClassName(element);
        if (hydrogens == 2 && element == 8)
            return "water";
        if (hydrogens == 2 && (element == 16 || element == 34 || element == 52 || element == 84))
            return "hydrogen " + GetChalcogenFunctionalClassName(element);
        // The whole-molecule form of azane.
        if (hydrogens == 3 && charge == 0 && element == 7)
            return "ammonia";
        return {};
    }
    if (mol.GetNA() == 2)
        return TwoAtomTrivialName(mol);
    if (mol.GetNA() == 3)
        return ThreeAtomTrivialName(mol);
    // One carbon with halogens of one element on single bonds: three make the haloforms, two
    // chlorines beside a doubly bonded chalcogen phosgene and its analogues.
    if (mol.GetNA() != 4)
        return {};
    int carbon = -1, halogen = 0, halogens = 0, chalcogen = -1;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int element = mol.GetAtom(a)->GetElement();
        if (element == 6) {
            if (carbon >= 0)
                return {};
            carbon = a;
        } else if (IsHalogenElement(element) && (halogen == 0 || halogen == element)) {
            halogen = element;
            ++halogens;
        } else if (element == 8 || element == 16 || element == 34 || element == 52) {
            if (chalcogen >= 0)
                return {};
            chalcogen = a;
        } else {
            return {};
        }
    }
    if (carbon < 0 || halogen == 0 || halogen == 85)
        return {};
    for (int a = 0; a < mol.GetNA(); ++a)
        if (a != carbon && a != chalcogen &&
            (SNFindBond(mol, carbon, a) < 0 || SNBondOrder(mol, SNFindBond(mol, carbon, a)) != 1))
            return {};
    if (halogens == 3 && chalcogen < 0)
        return GetHalogenSubstitutionName(halogen) + "form";
    if (halogens == 2 && halogen == 17 && chalcogen >= 0 && SNFindBond(mol, carbon, chalcogen) >= 0 &&
        SNBondOrder(mol, SNFindBond(mol, carbon, chalcogen)) == 2)
        return GetChalcogenBaseName(mol.GetAtom(chalcogen)->GetElement()) + "phosgene";
    return {};
}

std::string SNNamedObject::FindWholeTrivialName() const
{
    if (std::string simple = GetSimpleTrivialName(); !simple.empty())
        return simple;
    const vrMolecule& mol = m_ownMolecule;
    bool delocalised = false;
    bool nonStandardValence = false;
    for (int a = mol.GetNA() - 1; a >= 0; --a) {
        delocalised = delocalised || vrIsAtomDeloc(mol, a);
        const vrAtom* atom = mol.GetAtom(a);
        const int valence = vrValence(mol, a);
        const int standard = GetHeteroatomStandardBondingNumber(atom->GetElement());
        if (atom->GetCharge() == 0 && valence != 0 && standard != 0 && valence != standard)
            nonStandardValence = true;
    }
    std::vector<trivialNameType> kinds{trivialNameType::global, trivialNameType::acid};
    if (delocalised)
        kinds.push_back(trivialNameType::globalAromatic);
    std::string name;
    for (trivialNameType kind : kinds) {
        std::unique_ptr<SNTrivialName> found =
            StructName::Instance()->GetTrivialNameGenerator(kind)->GetTrivialName(false, mol, mol, vrSet(), vrSet());
        if (!found)
            continue;
        if (IsSubstituent()) {
            SNTrivialNameParentGroup group(*found);
            const vrSet* positions = group.GetSubstitutedPositions();
            if (!positions || !(*positions == GetAttachmentAtoms()) || found->explicitSubName.empty())
                continue;
            name = found->explicitSubName;
        } else {
            name = found->trivialName;
        }
        break;
    }
    // A retained name stands for the standard valences only.
    return nonStandardValence ? std::string() : name;
}

void SNNamedObject::Initialize()
{
    if (m_initialized)
        return;
    CheckTimeout();
    if (Options().useTrivialNames && TakesTrivialNames()) {
        const std::string trivial = FindWholeTrivialName();
        if (!trivial.empty()) {
            m_baseName = m_fullName = trivial;
            m_baseChain = std::make_unique<SNParentHydride>(this);
            vrSet all;
            if (m_ownMolecule.GetNA() > 0)
                all.FillRange(0, m_ownMolecule.GetNA() - 1);
            m_baseChain->AddAtomsForTrivialName(all);
            m_baseAtoms = m_baseChain->GetChainAtoms();
            m_initialized = m_trivialName = true;
            SetNoNamePrefix(true);
            return;
        }
        // An amino acid's residue takes the amino acid's name; where that gives none, the
        // residue word of its acyl group.
        if (IsSubstituent() && MightPossiblyBeAminoAcidSubstituent() &&
            (NameAsAminoAcidSubstituent() || NameAsAminoAcidResidue()))
            return;
    }
    IsolateBaseGroup();
    if (m_baseChain)
        m_baseAtoms = m_baseChain->GetChainAtoms();
    m_initialized = true;
    NameByPrincipalOxime();
    if (BaseChainProbeSlot() && !IsSubstituent())
        BaseChainProbeSlot()(*this, m_baseChain.get());
}

namespace {

// Whether the finder's multiplied parents are handed over: only while the molecule itself is
// named on its parent (the roads that name copies of it lay out units their own way). Per
// thread, as the finder's own switch.
bool& MultipliedHandOverOn()
{
    thread_local bool on = false;
    return on;
}

}  // namespace

SNMultipliedHandOver::SNMultipliedHandOver(bool on)
    : m_before(MultipliedHandOverOn())
{
    MultipliedHandOverOn() = on;
}

SNMultipliedHandOver::~SNMultipliedHandOver() { MultipliedHandOverOn() = m_before; }

void SNNamedObject::IsolateBaseGroup()
{
    if (m_initialized || m_baseChain)
        return;
    // A chain chosen anew is proved anew (only the finder's road proves it while choosing).
    m_provedMultipliedChain = nullptr;
    // The base-group finder chooses the parent; the assembly's own roads choose it where the
    // finder's choice is of a kind the assembly does not name from it (HandsParentToFinder).
    if (std::unique_ptr<SNParentHydride> found = FindersParentForHandOver()) {
        // Alike units on a link stand where the structure is proved symmetric about it, numbered
        // from the link; otherwise the assembly's roads choose.
        if (!found->GetDuplicateChains().empty()) {
            if (SNParentHydride* units = TakeFindersMultipliedParent(std::move(found))) {
                m_baseChain.reset(units);
                m_multipliedHandedOver = true;
                return;
            }
            m_principalKind = baseTypeNone;
            m_principalMatches.clear();
            m_baseChain.reset(ChooseBaseChain());
            return;
        }
        // What is left of the assembly's work: its principal groups on the chosen parent, which
        // is numbered again as it is named, to the caller's low-locant wishes.
        found->ClearPrincipalGroup();
        m_baseChain = std::move(found);
        AttachPrincipalGroup(*m_baseChain);
        m_baseChain->RegenerateNumberingChoices();
        OptimizeLocants();
        return;
    }
    m_baseChain.reset(ChooseBaseChain());
}

std::unique_ptr<SNParentHydride> SNNamedObject::FindersParentForHandOver()
{
    // Parts, substituents and the units of the multiplying and ester layouts choose their
    // parents by their own roads.
    if (typeid(*this) != typeid(SNNamedObject) || !FinderMayChooseParent())
        return nullptr;
    std::unique_ptr<SNParentHydride> found;
    try {
        // The principal kind the assembly names: the finder's kind, or the carbon acid whose
        // words are the whole base name; a kind without a name refuses here as it would there.
        SNNamedObjectFinder kinds(this, false);
        ChoosePrincipalKind(kinds);
        bool peptides = false;
        // The finder that chose the kind keeps its perception for the choice of parent.
        found = kinds.IdentifyBaseGroupChoice(peptides);
        m_peptidesFound = m_peptidesFound || peptides;
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        found.reset();
    }
    if (!found || !HandsParentToFinder(*found)) {
        // The assembly's roads choose the principal kind again for themselves.
        m_principalKind = baseTypeNone;
        m_principalMatches.clear();
        return nullptr;
    }
    return found;
}

bool SNNamedObject::FinderMayChooseParent()
{
    const vrMolecule& mol = m_ownMolecule;
    // A metal is the parent of its ligands, whose words the ligand roads cite.
    for (int a = 0; a < mol.GetNA(); ++a)
        if (GetMetals().IsMem(ElementOf(mol, a)))
            return false;
    // A chain of a heteroatom senior to every ring heteroatom (trimethylsilane, a germane) is
    // the assembly's heterochain road, which the finder's rings-before-chains rule passes over.
    if (!GetSeniorHeterochains(mol).empty())
        return false;
    return true;
}

bool SNNamedObject::HandsParentToFinder(const SNParentHydride& parent)
{
    const vrMolecule& mol = m_ownMolecule;
    // Alike units on a link: the multiplying roads prove the symmetry and lay out the units.
    // Alike units on a link: taken where the finder's multiplied parents are asked at all, and
    // only where the units carry every principal group (none is left to the link's prefixes).
    if (!parent.GetDuplicateChains().empty()) {
        if (!MultipliedHandOverOn() || !SNFinderMultipliedChainsOn())
            return false;
        for (const SNQueryMatch& m : m_principalMatches)
            if (!MatchOnOneUnit(parent, m))
                return false;
    }
    // A parent without atoms carries a carbon acid's words, which the acid roads build.
    if (parent.GetChainAtoms().Count() == 0)
        return false;
    // The finder joins into assemblies ring systems that only the hydro prefixes tell apart, and
    // branched rows of rings; the assembly names the rows of rings of one name that it joins.
    // A ring the finder takes alone where the assembly joins it with alike rings (rings alike
    // but for their configurations) is that row's.
    const vrSet& atoms = parent.GetChainAtoms();
    bool ringsOutside = false;
    for (int a = 0; a < mol.GetNA() && !ringsOutside; ++a)
        ringsOutside = vrIsAtomInRing(mol, a) && !atoms.IsMem(a);
    if (parent.IsRingAssembly() || (parent.IsRing() && ringsOutside)) {
        std::vector<vrSet> rows;
        try {
            rows = JoinRingAssemblies(mol, GetMonocycles(mol, this), true, true);
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            return false;
        }
        if (parent.IsRingAssembly() && std::find(rows.begin(), rows.end(), atoms) == rows.end() &&
            !FinderAssemblyNamed(parent))
            return false;
        for (const vrSet& row : rows)
            if (row.Count() > atoms.Count() && (atoms - row).Count() == 0)
                return false;
    }
    // A ring's acyl carbon taken for a one-carbon chain ("...phenyl)methanohydrazide" for a
    // benzohydrazide): the assembly gives the ring the suffix with its carbon.
    if (!parent.IsRing() && atoms.Count() == 1 && ringsOutside && IsRingAcylCarbon(atoms.NextMem(-1)))
        return false;
    // Heteroatom chains carrying a group (hydrazinecarboxamides among amides) are named by the
    // acid and amide roads.
    if (parent.GetBaseType() == baseTypeHeterochain)
        return false;
    // The finder's principal kind must be the one the assembly names.
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(parent.GetPrincipalGroup());
    if ((group ? group->GetBaseType() : baseTypeNone) != m_principalKind)
        return false;
    // Chain branches that differ only by their configurations: the assembly's stereo order
    // chooses among them. (Asked once the principal kind is known: the descriptors it
    // calculates are kept.)
    if (!parent.IsRing() && !vrStereoCIP::GivesNoDescriptors(mol) && SNHasStereoDescriptors(*this) &&
        ChainHasAlikeBranchOutside(parent))
        return false;
    // Without a principal group the symmetric override takes the unit in the middle, also a
    // chain that links rings alike but for their configurations, whose units no multiplied
    // parent pairs ("bis(...)(...)methane"): the parent is chosen among the override's
    // candidates alone.
    return true;
}

bool SNNamedObject::FinderAssemblyNamed(const SNParentHydride& parent) const
{
    // Two fused units on a single bond that only their hydro prefixes tell apart: the hydro
    // derivative of the mancude assembly ("1,2,3,4,4a,9,10,10a-octahydro-1,9'-biphenanthrene").
    // Units on a double bond are cited in their ylidene forms, which differ.
    const auto* monocycles = dynamic_cast<const SNParentHydrideMonocycle*>(&parent);
    if (!monocycles && parent.GetBaseType() == baseTypeFusedRing && parent.GetNumRingAssemblyBlocks() == 2)
        return SNRingAssemblyDoubleJoint(m_ownMolecule, parent.GetChainBonds()) < 0;
    // So are two heterorings on a single bond that differ in hydrogenation or joint, where the
    // unit has the name the assembly is formed from ("1,4-dihydro-1'H,5H-[1,3'-bipyrazol]-5-one").
    if (monocycles && parent.GetBaseType() == baseTypeHeteroMonocycle && parent.GetNumRingAssemblyBlocks() == 2 &&
        SNRingAssemblyDoubleJoint(m_ownMolecule, parent.GetChainBonds()) < 0)
        return SNRingAssemblyUnitNamed(m_ownMolecule, parent);
    // Benzene rings joined to partly hydrogenated ones: likewise, named with its hydro prefixes.
    if (!monocycles || !monocycles->IsHydrogenatedBenzeneAssembly())
        return false;
    // Its ring ketones (a quinone's) are its suffix; as oxo prefixes under a senior group they
    // are left to the assembly's roads.
    const vrMolecule& mol = m_ownMolecule;
    const vrSet& atoms = parent.GetChainAtoms();
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        for (int i = 0; i < vrNatch(mol, a); ++i)
            if (!atoms.IsMem(vrAatch(mol, a, i)) && SNBondOrder(mol, vrBatch(mol, a, i)) == 2 &&
                m_principalKind != baseTypeKetone)
                return false;
    return true;
}

bool SNNamedObject::MatchOnOneUnit(const SNParentHydride& parent, const SNQueryMatch& match) const
{
    if (match.firstAtom < 0)
        return true;
    if (parent.GetAllChainAtoms().IsMem(match.firstAtom))
        return true;
    // A group whose own atoms are no skeletal atoms (a nitrile's, an acid's carbon) is a unit's
    // where it hangs on that unit alone; on the link, or between units, it is the link's.
    const vrMolecule& mol = m_ownMolecule;
    vrSet group = match.atoms;
    group.SetMem(match.firstAtom);
    const vrSet near = vrAlpha_AA(mol, group) - group;
    if (near.Count() == 0)
        return false;
    std::vector<const SNParentHydride*> units{&parent};
    units.insert(units.end(), parent.GetDuplicateChains().begin(), parent.GetDuplicateChains().end());
    return std::any_of(units.begin(), units.end(),
                       [&](const SNParentHydride* unit) { return (near - unit->GetChainAtoms()).Count() == 0; });
}

bool SNNamedObject::IsRingAcylCarbon(int atom) const
{
    const vrMolecule& mol = m_ownMolecule;
    bool onRing = false, acyl = false;
    const vrSet neighbours = vrAlpha_AA(mol, atom);
    for (int n = neighbours.NextMem(-1); n >= 0; n = neighbours.NextMem(n)) {
        onRing = onRing || vrIsAtomInRing(mol, n);
        const int bond = vrFindBond(mol, atom, n);
        acyl = acyl || (bond >= 0 && SNBondOrder(mol, bond) == 2 && IsChalcogenElement(ElementOf(mol, n)));
    }
    return onRing && acyl;
}

bool SNNamedObject::ChainHasAlikeBranchOutside(const SNParentHydride& parent) const
{
    // Branches alike in their configurations too are interchangeable: whichever the chain
    // takes, the name is the same.
    const vrSymmetry& symmetry = GetSymmetryIgnoringStereo();
    const vrSymmetry* withStereo = GetSymmetry();
    const vrSet& atoms = parent.GetChainAtoms();
    std::set<int> orbits, stereoOrbits;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        orbits.insert(symmetry.AtomsOrbitNumber(a));
        if (withStereo)
            stereoOrbits.insert(withStereo->AtomsOrbitNumber(a));
    }
    for (int a = 0; a < m_ownMolecule.GetNA(); ++a)
        if (!atoms.IsMem(a) && orbits.count(symmetry.AtomsOrbitNumber(a)) &&
            (!withStereo || !stereoOrbits.count(withStereo->AtomsOrbitNumber(a))))
            return true;
    return false;
}

void SNNamedObject::NameByPrincipalOxime()
{
    if (!m_baseChain || !m_baseName.empty() || IsSubstituent() || IsSubset())
        return;
    auto* group = dynamic_cast<SNFunctionalGroup*>(const_cast<SNPrincipalGroup*>(m_baseChain->GetPrincipalGroup()));
    if (!group || group->GetNumMatches() == 0 ||
        (group->GetBaseType() != baseTypeAldehydeOxime && group->GetBaseType() != baseTypeKetoneOxime))
        return;
    bool handled = false;
    const std::string text = group->GetSymmetryName(*this, handled);
    if (text.empty())
        return;
    m_baseName = text;
    // The name covers every atom; a group bridging two oxime oxygens stays a prefix of its own.
    const std::vector<const SNParentSubstituent*> substituents = group->GetSubstituents();
    if (substituents.empty() || substituents.front()->GetParentAttachmentAtoms().Count() == 1) {
        SetNoNamePrefix(true);
        m_baseChain->SetHasSubstituentsMark();
        m_noIndicatedHydrogen = true;
        // Named still, so that the name accounts for their atoms; so are the parent's own
        // substituents, which the carbonyl compound's name cites (the phenyl of "benzaldehyde"
        // where the parent is the oxime carbon).
        for (const SNParentSubstituent* substituent : substituents)
            substituent->GetStructureName();
        m_baseChain->FindSubstituents();
        for (const auto& [atom, list] : m_baseChain->GetSubstituents())
            for (const SNParentSubstituent* substituent : list)
                if (substituent)
                    substituent->GetStructureName();
    }
}

SNNamedObject::BaseChainProbe SNNamedObject::InstallBaseChainProbe(BaseChainProbe probe)
{
    BaseChainProbe previous = std::move(BaseChainProbeSlot());
    BaseChainProbeSlot() = std::move(probe);
    return previous;
}

bool SNNamedObject::BaseChainProbeInstalled() { return static_cast<bool>(BaseChainProbeSlot()); }

void SNNamedObject::OptimizeLocants()
{
    SNParentHydride& parent = GetParentBaseChain();
    if (m_fixedLocants && !m_fixedLocants->GetFixedAtomLocants().empty())
        parent.SetFixedLocants(*m_fixedLocants);
    for (int i = 0; i < m_lowLocantAtomSets.Count(); ++i) {
        std::map<int, int> counts;
        const vrSet& atoms = m_lowLocantAtomSets[i];
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            counts[a] = 1;
        if (!counts.empty())
            parent.FindLowestAtomLocants(counts, false);
    }
    for (int i = 0; i < m_lowLocantBondSets.Count(); ++i)
        if (m_lowLocantBondSets[i].Count() > 0)
            parent.FindLowestBondLocants(m_lowLocantBondSets[i]);
    // Ring heteroatoms, assembly junctions and indicated hydrogen come before the principal
    // groups (pyridin-3-ol, not pyridin-5-ol); the groups come before multiple bonds.
    FindLowestHeteroatomLocants();
    FindLowestPrincipalLocants(parent);
    // Cationic ring centres rank with the suffixes ("1-methyl-1H-imidazol-3-ium").
    {
        std::map<int, int> counts;
        const vrSet& atoms = parent.GetChainAtoms();
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            if (m_ownMolecule.GetAtom(a)->GetCharge() > 0)
                counts[a] = 1;
        if (!counts.empty())
            parent.FindLowestAtomLocants(counts, false);
    }
    // Added hydrogen follows the principal groups (pyridine-2,6(1H,3H)-dione), each numbering
    // with its own.
    if (auto* monocycle = dynamic_cast<SNParentHydrideMonocycle*>(&parent))
        monocycle->FindLowestAddedAndHydroLocants();
    FindLowestUnsaturationLocants();
    // A multiplied parent's atoms bonded to its link come next: the link's free valences on the
    // units ("1,1'-oxybis(4-methoxybenzene)").
    if (m_onFindersMultipliedChains && !parent.GetDuplicateChains().empty()) {
        const vrSet link = SNMultipliedParentLink(m_ownMolecule, parent);
        std::map<int, int> counts;
        const vrSet& atoms = parent.GetChainAtoms();
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            if (vrAlpha_AA(m_ownMolecule, a).Intersects(link))
                counts[a] = 1;
        if (!counts.empty())
            parent.FindLowestAtomLocants(counts, false);
    }
    // With several amine nitrogens the groups on them count for the lowest locants as prefixes
    // do (N<sup>1</sup>-methyl before N<sup>3</sup>-methyl), so they are found first.
    if (const auto* group = dynamic_cast<const SNFunctionalGroup*>(parent.GetPrincipalGroup());
        group && group->GetNumMatches() > 1)
        group->FindSubstituents(parent);
    parent.FindLowestSubstituentLocants(nullptr);
    parent.FindLowestAlphabeticalSubstituentLocants(nullptr);
    SNFindLowestIsotopeLocants(parent);
    parent.FindLowestStereoLocants();
}

const vrSet& SNNamedObject::GetParentAttachmentAtoms() const { ThrowSNException(1022); }

int SNNamedObject::GetBaseBondOrder(int) const { ThrowSNException(1023); }

const vrSet& SNNamedObject::GetParentSpiroAtoms() const { ThrowSNException(1220); }

const vrSet& SNNamedObject::GetParentFusionAtoms() const { ThrowSNException(1220); }

const vrSet& SNNamedObject::GetAttachmentAtoms() const { ThrowSNException(1024); }

void SNNamedObject::ForceRecalculationOfLocants()
{
    SNParentHydride& parent = GetParentBaseChain();
    parent.RegenerateNumberingChoices();
    parent.GenerateNumberingChoices();
    if (parent.GetNumberingChoices().empty())
        ThrowSNException(1025);
    if (parent.GetNumberingChoices().size() == 1)
        return;
    const vrMolecule& mol = m_ownMolecule;
    const vrSet& chain = parent.GetChainAtoms();
    const vrSet& hetero = parent.GetHeteroatoms();
    auto weigh = [](const vrSet& atoms) {
        std::map<int, int> weights;
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            ++weights[a];
        return weights;
    };
    auto chainAtomsWith = [&](auto test) {
        vrSet atoms;
        for (int a = chain.NextMem(-1); a >= 0; a = chain.NextMem(a))
            if (test(*mol.GetAtom(a)))
                atoms.SetMem(a);
        return atoms;
    };
    // A ring assembly whose heteroatoms lie in a bridged system or in a large ring ranks them
    // after its spiro atoms, links and indicated hydrogen.
    bool heteroatomsLate = false;
    if (parent.IsRingAssembly()) {
        const vrRingInfo* rings = vrGetRingInfo(mol);
        heteroatomsLate = chain.Intersects(rings->GetAtoms(rings->BridgedRings()));
        std::set<int> seen;
        for (int a = chain.NextMem(-1); a >= 0 && !heteroatomsLate; a = chain.NextMem(a)) {
            const int block = rings->GetAtomsRBlock(a);
            if (block < 0 || !seen.insert(block).second)
                continue;
            const vrSet blockAtoms = rings->GetRBlocksAtoms(block);
            if (blockAtoms.Intersects(hetero)) {
                heteroatomsLate = blockAtoms.Count() > 10;
                break;
            }
        }
    }
    if (!heteroatomsLate)
        parent.FindLowestHeteroatomLocants();
    if (const vrSet& spiro = parent.GetSpiroAtoms(true); spiro.Count() > 0)
        parent.FindLowestAtomLocants(weigh(spiro), false);
    if (IsSubset())
        parent.FindLowestAtomLocants(weigh(GetParentSpiroAtoms()), false);
    if (parent.IsRingAssembly()) {
        const vrRingInfo* rings = vrGetRingInfo(mol);
        const vrSet& spiro = rings->SpiroAtoms();
        std::map<int, int> links;
        for (int d = chain.NextMem(-1); d >= 0; d = chain.NextMem(d)) {
            const int blockOf = rings->GetAtomsRBlock(d);
            const vrSet block = blockOf >= 0 ? rings->GetRBlocksAtoms(blockOf) : vrSet();
            const vrSet linked = (vrAlpha_AA(mol, d) & chain) - block - spiro;
            for (int f = linked.NextMem(-1); f >= 0; f = linked.NextMem(f))
                ++links[f];
        }
        if (!links.empty())
            parent.FindLowestAtomLocants(links, true);
    }
    parent.FindLowestIndicatedHydrogenLocants(nullptr);
    if (heteroatomsLate)
        parent.FindLowestHeteroatomLocants();
    // The free valences of a substituent: an atom weighs as many parent atoms as it is bound to
    // (two for an atom bridging two parent atoms, one for an ylidene's double bond).
    if (const auto* substituent = dynamic_cast<const SNParentSubstituent*>(this)) {
        const vrMolecule& parentMol = GetParent()->GetMolecule();
        const vrSet& parentAttachment = substituent->GetParentAttachmentAtoms();
        const vrSet& attachment = substituent->GetAttachmentAtoms();
        const SNPrincipalGroup* group = parent.GetPrincipalGroup();
        std::map<int, int> weights;
        for (int d = attachment.NextMem(-1); d >= 0; d = attachment.NextMem(d)) {
            const int onParent = substituent->GetSubToMoleculeAtoms()[static_cast<size_t>(d)];
            const int n = (vrAlpha_AA(parentMol, onParent) & parentAttachment).Count();
            int weighed = d;
            if (group && IsPrincipalAtom(d)) {
                const std::vector<vrSet> matches = group->GetMatches();
                for (size_t m = 0; m < matches.size(); ++m)
                    if (matches[m].IsMem(d)) {
                        weighed = group->GetMatchParentAtom(static_cast<int>(m));
                        break;
                    }
            }
            weights[weighed] += n;
        }
        parent.FindLowestAtomLocants(weights, false);
    }
    if (IsRadical())
        parent.FindLowestAtomLocants(weigh(chainAtomsWith([](const vrAtom& a) { return a.GetRadical() != 0; })), false);
    if (HasAnion())
        parent.FindLowestAtomLocants(weigh(chainAtomsWith([](const vrAtom& a) { return a.GetCharge() < 0; })), false);
    if (HasCation())
        parent.FindLowestAtomLocants(weigh(chainAtomsWith([](const vrAtom& a) { return a.GetCharge() > 0; })), false);
    if (!IsSubstituent() && GetPrincipalAtomCount() > 0) {
        const vrSet groupAtoms = parent.GetAllPrincipalAtoms() - chain;
        std::map<int, int> weights;
        for (int a = chain.NextMem(-1); a >= 0; a = chain.NextMem(a))
            if (const int n = (vrAlpha_AA(mol, a) & groupAtoms).Count(); n > 0)
                weights[a] = n;
        if (!weights.empty())
            parent.FindLowestAtomLocants(weights, false);
    }
    parent.FindLowestSuffixIndicatedHydrogenLocants(nullptr);
    if (parent.IsRing())
        parent.FindLowestHydroLocants(nullptr);
    // Locants a trivial name fixed leave the multiple bonds where that name has them; locants a
    // caller fixed do not.
    const bool fixed = dynamic_cast<const SNFixedABASLocants*>(m_fixedLocants.get()) != nullptr;
    if (!fixed && parent.MinimizeUnsaturationLocants()) {
        vrSet multiple, doubles;
        const vrSet bonds = GetBonds();
        for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b)) {
            const int order = SNBondOrder(mol, b);
            if (order != 1)
                multiple.SetMem(b);
            if (order == 2)
                doubles.SetMem(b);
        }
        if (multiple.Count() > 0) {
            parent.FindLowestBondLocants(multiple);
            if (doubles.Count() > 0)
                parent.FindLowestBondLocants(doubles);
        }
    }
    // Atoms the caller asked low locants for stand for free valences (the link of a multiplied
    // unit's copy): they rank before the prefixes, as in the first numbering.
    for (int i = 0; i < m_lowLocantAtomSets.Count(); ++i)
        if (m_lowLocantAtomSets[i].Count() > 0)
            parent.FindLowestAtomLocants(weigh(m_lowLocantAtomSets[i]), false);
    parent.FindLowestSubstituentLocants(nullptr);
    parent.FindLowestAlphabeticalSubstituentLocants(nullptr);
    parent.FindLowestGlobalLocants();
    OptimizeLocants();
}

namespace {

// The pieces of `outside` that touch `own` and every unit in `units`: the linking parts of a
// multiplicative structure.
std::vector<vrSet> SNLinkingPieces(const vrMolecule& mol, const vrSet& outside, const vrSet& bonds, const vrSet& own,
                                   const std::vector<vrSet>& units)
{
    std::vector<vrSet> pieces, linking;
    GetAtomGroups(mol, outside, bonds, pieces);
    for (const vrSet& piece : pieces) {
        const vrSet near = vrAlpha_AA(mol, piece);
        if (near.Intersects(own) &&
            std::all_of(units.begin(), units.end(), [&](const vrSet& unit) { return near.Intersects(unit); }))
            linking.push_back(piece);
    }
    return linking;
}

// The atoms of each duplicate chain of the parent: its chain atoms and principal atoms.
std::vector<vrSet> SNDuplicateUnits(const SNParentHydride& parent, const std::function<int(int)>& number)
{
    std::vector<vrSet> units;
    for (const SNParentHydride* chain : parent.GetDuplicateChains()) {
        vrSet atoms;
        chain->GetAllChainAtoms(atoms);
        atoms += chain->GetAllPrincipalAtoms();
        vrSet numbered;
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            numbered.SetMem(number(a));
        units.push_back(numbered);
    }
    return units;
}

// A multiplied parent's own unit with its principal groups' atoms, all its units with their
// principal atoms, and the atoms outside the units.
void SNMultipliedParentParts(const vrMolecule& mol, const SNParentHydride& parent, vrSet& own, vrSet& units,
                             vrSet& outside)
{
    own = parent.GetChainAtoms();
    if (const SNPrincipalGroup* group = parent.GetPrincipalGroup())
        for (const vrSet& match : group->GetMatches())
            own += match;
    parent.GetAllChainAtoms(units);
    units += parent.GetAllPrincipalAtoms();
    if (mol.GetNA() > 0)
        outside.FillRange(0, mol.GetNA() - 1);
    outside -= units;
}

}  // namespace

// The atoms of the pieces outside a multiplied parent's units that join its own unit to every
// copy: the link.
vrSet SNMultipliedParentLink(const vrMolecule& mol, const SNParentHydride& parent)
{
    vrSet own, units, outside;
    SNMultipliedParentParts(mol, parent, own, units, outside);
    // The pieces are joined by their own bonds only: a group on one unit is no part of the link.
    vrSet link;
    for (const vrSet& piece : SNLinkingPieces(mol, outside, vrJoiningBonds(mol, outside), own,
                                              SNDuplicateUnits(parent, [](int a) { return a; })))
        link += piece;
    return link;
}

bool SNNamedObject::IsMultipliedParentProved()
{
    Initialize();
    return GetParentBaseChain().GetDuplicateChains().empty() || CheckIfMultiplicativeNameCorrect();
}

bool SNNamedObject::CheckIfMultiplicativeNameCorrect() const
{
    const SNParentHydride& parent = GetParentBaseChain();
    if (m_provedMultipliedChain == &parent)
        return true;
    const bool proved = ProveMultiplicativeStructure();
    if (proved)
        m_provedMultipliedChain = &parent;
    return proved;
}

bool SNNamedObject::ProveMultiplicativeStructure() const
{
    const SNParentHydride& parent = GetParentBaseChain();
    const vrMolecule& mol = m_ownMolecule;
    vrSet own, units, outside;
    SNMultipliedParentParts(mol, parent, own, units, outside);
    const std::vector<vrSet> duplicates = SNDuplicateUnits(parent, [](int a) { return a; });
    const std::vector<vrSet> links = SNLinkingPieces(mol, outside, vrAlpha_AB(mol, outside), own, duplicates);
    if (links.empty())
        return false;
    const vrSet& link = links.front();
    // A carbon ester is judged on its units and linking part alone.
    std::unique_ptr<vrSymmetry> restricted;
    const vrSymmetry* symmetry = nullptr;
    if (GetBaseType() == baseTypeCarbonEster) {
        const vrSet atoms = units + link;
        const vrSet bonds = vrJoiningBonds(mol, atoms);
        restricted = std::make_unique<vrSymmetry>(mol, 8192u, &atoms, &bonds, vrSymCanVers::kDefaultVersion,
                                                  static_cast<const vrColoringData*>(nullptr),
                                                  static_cast<const vrColoringData*>(nullptr));
        restricted->Perceive(false);
        symmetry = restricted.get();
    } else {
        symmetry = mol.GetSymmetry(8192, 0);
    }
    CheckTimeout();
    if (!symmetry)
        return false;
    std::map<int, vrSet> classes;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (const int orbit = symmetry->AtomsOrbitNumber(a); orbit >= 0)
            classes[orbit].SetMem(a);
    bool ok = true;
    vrSet covered;
    for (const auto& [orbit, members] : classes) {
        vrSet g = members & own;
        for (const vrSet& unit : duplicates) {
            const vrSet w = members & unit;
            if ((w.Count() == 0) != ((members & own).Count() == 0)) {
                ok = false;
                break;
            }
            g += w;
        }
        if (!ok || (g.Count() > 0 && !(g == (members & units)))) {
            ok = false;
            break;
        }
        covered += g;
    }
    if (ok && covered == units)
        return true;
    SNSubTreeMap tree;
    SNSubTreeAtoms subTreeAtoms;
    BuildSubTree(tree, subTreeAtoms, nullptr);
    return FindMiddleOfMultiplicativeStructure(*this, link, subTreeAtoms) != nullptr;
}

void SNNamedObject::BuildSubTree(SNSubTreeMap& tree, SNSubTreeAtoms& atoms, vrSet* into) const
{
    if (tree.count(this))
        return;
    std::vector<const SNNamedObject*>& below = tree[this];
    vrSet covered;
    auto visit = [&](const SNParentSubstituent* substituent) {
        if (const auto* child = dynamic_cast<const SNNamedObject*>(substituent)) {
            below.push_back(child);
            child->BuildSubTree(tree, atoms, &covered);
        }
    };
    // A principal group finds the substituents on its own atoms (a link of units on their amine
    // nitrogens) on first request.
    auto groupSubstituents = [](const SNParentHydride& chain) {
        const SNPrincipalGroup* group = chain.GetPrincipalGroup();
        if (const auto* functional = dynamic_cast<const SNFunctionalGroup*>(group))
            functional->FindSubstituents(chain);
        return group ? group->GetSubstituents() : std::vector<const SNParentSubstituent*>{};
    };
    const SNParentHydride& parent = GetParentBaseChain();
    if (IsSubstituent()) {
        for (int a = 0; a < m_ownMolecule.GetNA(); ++a)
            covered.SetMem(GetOrigAtomNumber(a));
        for (const SNParentHydride* chain : parent.GetDuplicateChains())
            for (const SNParentSubstituent* substituent : groupSubstituents(*chain))
                visit(substituent);
    }
    parent.FindSubstituents();
    for (const auto& [atom, list] : parent.GetSubstituents())
        for (const SNParentSubstituent* substituent : list)
            visit(substituent);
    for (const SNParentSubstituent* substituent : groupSubstituents(parent))
        visit(substituent);
    atoms.emplace_back(this, covered);
    if (into)
        *into += covered;
}

const SNNamedObject* SNNamedObject::FindMiddleOfMultiplicativeStructure(const SNNamedObject& middle, const vrSet& atoms,
                                                                        const SNSubTreeAtoms& subTreeAtoms) const
{
    const vrMolecule& mol = GetOrigMolecule();
    const SNParentHydride& parent = middle.GetParentBaseChain();
    auto orig = [&](const SNNamedObject& object, const vrSet& own) {
        vrSet numbered;
        for (int a = own.NextMem(-1); a >= 0; a = own.NextMem(a))
            numbered.SetMem(object.GetOrigAtomNumber(a));
        return numbered;
    };
    vrSet chainAtoms;
    parent.GetAllChainAtoms(chainAtoms);
    const vrSet held = orig(middle, chainAtoms + parent.GetAllPrincipalAtoms());
    const vrSet near = (vrAlpha_AA(mol, held) - held) & atoms;
    vrSet bonds;
    if (mol.GetNB() > 0)
        bonds.FillRange(0, mol.GetNB() - 1);
    bonds -= vrAlpha_AB(mol, held);
    vrSet own = parent.GetChainAtoms();
    if (const SNPrincipalGroup* group = parent.GetPrincipalGroup())
        for (const vrSet& match : group->GetMatches())
            own += match;
    const std::vector<vrSet> pieces =
        SNLinkingPieces(mol, near, bonds, orig(middle, own),
                        SNDuplicateUnits(parent, [&](int a) { return middle.GetOrigAtomNumber(a); }));
    if (pieces.size() != 1)
        ThrowSNException("Internal error");
    const vrSet& piece = pieces.front();
    for (const auto& [object, covered] : subTreeAtoms) {
        if (!atoms.Contains(covered))
            continue;
        const SNParentHydride& objectParent = object->GetParentBaseChain();
        vrSet chain = orig(*object, objectParent.GetChainAtoms());
        const vrSet principal = orig(*object, objectParent.GetAllPrincipalAtoms());
        if (chain.Count() == 0 && principal.Count() == 0)
            chain = covered;
        if (!chain.Contains(piece) && !principal.Contains(piece))
            continue;
        const size_t theirs = objectParent.GetDuplicateChains().size();
        if (theirs == parent.GetDuplicateChains().size() || theirs > 0)
            return FindMiddleOfMultiplicativeStructure(*object, atoms - chain - principal, subTreeAtoms);
        return object;
    }
    return nullptr;
}

void SNNamedObject::GetMultiplicativeSubstituentBaseAtoms(std::map<int, int>& baseAtoms) const
{
    const SNParentHydride& parent = GetParentBaseChain();
    parent.FindSubstituents();
    vrSet chainAtoms;
    parent.GetAllChainAtoms(chainAtoms);
    for (const auto& [atom, list] : parent.GetSubstituents())
        for (const SNParentSubstituent* substituent : list) {
            const auto* named = dynamic_cast<const SNNamedObjectSubstituent*>(substituent);
            if (!named || substituent->GetParentAttachmentAtoms().Count() < 2)
                continue;
            const vrSet& attachment = substituent->GetAttachmentAtoms();
            for (int d = attachment.NextMem(-1); d >= 0; d = attachment.NextMem(d))
                if (const int base = named->GetCorrespondingParentBase(d); chainAtoms.IsMem(base))
                    baseAtoms[base] = named->GetBaseBondOrder(d);
        }
}

void SNNamedObject::GetBaseMap(SNBaseMap& bondMap, SNBaseMap& multiplicativeMap) const
{
    const SNParentHydride& parent = GetParentBaseChain();
    const vrMolecule& mol = GetMolecule();
    const vrSet principal = parent.GetAllPrincipalAtoms();
    auto element = [&](int atom) { return mol.GetAtom(atom)->GetElement(); };
    auto locantOf = [&](int atom) {
        return parent.IsRingAssembly() ? GetAtomLocant(atom) : parent.GetParentAtomLocant(atom, true);
    };
    const bool twoBlocks = parent.IsRingAssembly() && parent.GetNumRingAssemblyBlocks() == 2;
    const vrRingInfo* rings = parent.IsRingAssembly() ? vrGetRingInfo(mol) : nullptr;
    auto blockOf = [&](bool last, bool bonds) {
        const vrSet& blocks = parent.GetRingBlocks();
        int block = blocks.NextMem(-1);
        for (int k = block; last && k >= 0; k = blocks.NextMem(k))
            block = k;
        if (block < 0)
            return vrSet();
        return bonds ? rings->GetRBlocksBonds(block) : rings->GetRBlocksAtoms(block);
    };

    if (!IsSubstituent()) {
        vrSet ends = principal;
        vrSet from = GetAtoms();
        if (parent.IsRingAssembly()) {
            from = blockOf(false, false);
            if (twoBlocks)
                ends = blockOf(true, false);
        }
        std::vector<std::pair<int, int>> pairs;
        for (int a = from.NextMem(-1); a >= 0; a = from.NextMem(a))
            if (const vrSet bonded = vrAlpha_AA(mol, a) & ends; bonded.Count() == 1)
                pairs.emplace_back(a, bonded.NextMem(-1));
        if (pairs.empty())
            ThrowSNException(1060);
        for (const auto& [a, b] : pairs) {
            const int order = SNBondOrder(mol, SNFindBond(mol, a, b));
            SNLocant key = parent.GetParentAtomLocant(a, true);
            if (order > 1 && parent.IsRingAssembly())
                if (const SNLocant other = parent.GetParentAtomLocant(b, true); other < key)
                    key = other;
            bondMap[order][key].push_back(element(a));
        }
        return;
    }

    const vrSet joining = GetAttachmentAtoms() & (parent.GetChainAtoms() + principal);
    if (!parent.GetDuplicateChains().empty()) {
        // Only the first joint of the multiplied units is cited with the suffix.
        std::map<int, int> bases;
        GetMultiplicativeSubstituentBaseAtoms(bases);
        if (!bases.empty()) {
            const auto [atom, order] = *bases.begin();
            multiplicativeMap[order][parent.GetParentAtomLocant(atom, true)].push_back(element(atom));
        }
    }
    // The bonds from the atom's image in the parent to the parent's attachment atoms.
    const auto* self = dynamic_cast<const SNNamedObjectSubstituent*>(this);
    auto bondsToParent = [&](int atom) {
        if (!self)
            return 1;
        const vrMolecule& parentMol = GetParent()->GetMolecule();
        return (vrAlpha_AA(parentMol, self->GetMapFromSubToParentAtoms()[static_cast<size_t>(atom)]) &
                GetParentAttachmentAtoms())
            .Count();
    };
    if (principal.Contains(joining)) {
        const auto* group = dynamic_cast<const SNFunctionalGroup*>(parent.GetPrincipalGroup());
        if (!group)
            return;
        for (const SNFunctionalGroupMatch& match : group->GetFunctionalMatches()) {
            const vrSet atoms = match.memberAtoms & joining;
            for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
                std::vector<int>& elements = bondMap[GetBaseBondOrder(a)][locantOf(match.attachmentAtom)];
                elements.insert(elements.end(), static_cast<size_t>(bondsToParent(a)), element(a));
            }
        }
        return;
    }
    for (int a = joining.NextMem(-1); a >= 0; a = joining.NextMem(a)) {
        std::vector<int>& elements = bondMap[GetBaseBondOrder(a)][locantOf(a)];
        elements.insert(elements.end(), static_cast<size_t>(bondsToParent(a)), element(a));
    }
    if (!twoBlocks)
        return;
    // A multiple bond between the two rings of the assembly is cited with the suffix too.
    const vrSet between = parent.GetChainBonds() - blockOf(false, true) - blockOf(true, true);
    if (between.Count() != 1)
        return;
    const int bond = between.NextMem(-1);
    const int order = SNBondOrder(mol, bond);
    if (order <= 1)
        return;
    const int a1 = std::min(mol.GetBond(bond)->GetAtom1(), mol.GetBond(bond)->GetAtom2());
    const int a2 = std::max(mol.GetBond(bond)->GetAtom1(), mol.GetBond(bond)->GetAtom2());
    const SNLocant l1 = GetAtomLocant(a1);
    const SNLocant l2 = GetAtomLocant(a2);
    const bool second = l2 < l1;
    bondMap[order][second ? l2 : l1].push_back(element(second ? a2 : a1));
}

std::string SNNamedObject::GetIndicatedHydrogenSuffix()
{
    if (!m_indicatedHydrogenSuffix.empty())
        return m_indicatedHydrogenSuffix;
    SNParentHydride& parent = GetParentBaseChain();
    if (!parent.UseIndicatedHydrogen())
        return m_indicatedHydrogenSuffix;
    parent.AssignIndicatedHydrogens();
    const vrSet& atoms = parent.GetSuffixIndicatedHydrogenAtoms();
    if (atoms.Count() == 0)
        return m_indicatedHydrogenSuffix;
    // The duplicated units of a multiplied parent carry primes.
    const bool primed = !parent.GetDuplicateChains().empty();
    std::vector<SNLocant> locants;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        locants.push_back(primed ? parent.GetParentAtomLocant(a, true) : GetAtomLocant(a));
    std::stable_sort(locants.begin(), locants.end());
    std::string text;
    for (const SNLocant& locant : locants)
        text += (text.empty() ? "" : ",") + locant.Get() + "<i>H</i>";
    m_indicatedHydrogenSuffix = "(" + text + ")";
    return m_indicatedHydrogenSuffix;
}

std::vector<vrSet> SNNamedObject::GetMonocycles(const vrMolecule& mol, const SNParentOwner* owner)
{
    // A ring block of several rings is a parent only as a fused system with a retained or a
    // fusion name, or as a bridged, bridged fused or spiro system.
    // Monocycles sharing spiro atoms make one spiro parent, and so do unions with von Baeyer
    // components; other unions of polycyclic components are named only with a fused block.
    const vrRingInfo* rings = vrGetRingInfo(mol);
    std::vector<vrSet> monocycles;
    std::vector<bool> polycyclic;
    for (int k = 0; k < rings->GetNumRBlocks(); ++k) {
        vrSet atoms = rings->GetRBlocksAtoms(k);
        bool several = rings->GetRBlocksRings(k, vrRingInfo::kSSSR).Count() > 1;
        if (several && !IsNamedFusedRingBlock(mol, atoms, owner)) {
            const molecularBaseType kind = SNRingBlockKindAlone(mol, atoms);
            if (kind != baseTypeBridgedRing && kind != baseTypeBridgedFusedRing && kind != baseTypePhane) {
                // A fused system says why it has no name (a triple bond, cumulated bonds).
                if (kind == baseTypeFusedRing)
                    SNRefuseUnnamedFusedBlock(mol, atoms, owner);
                ThrowSNUnsupported(kUnsupported);
            }
        }
        bool spiro = false;
        for (size_t i = 0; i < monocycles.size();) {
            if (!monocycles[i].Intersects(atoms)) {
                ++i;
                continue;
            }
            spiro = true;
            several = several || polycyclic[i];
            atoms += monocycles[i];
            monocycles.erase(monocycles.begin() + static_cast<std::ptrdiff_t>(i));
            polycyclic.erase(polycyclic.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (spiro && several && !SNIsSpiroComponentUnion(mol, atoms))
            ThrowSNUnsupported("a spiro union of these components");
        monocycles.push_back(atoms);
        polycyclic.push_back(several);
    }
    return monocycles;
}

std::vector<vrSet> SNNamedObject::GetLongestChains(const vrMolecule& mol, int through, int element,
                                                   const vrSet& excluded)
{
    const vrSet carbons = ChainAtomsOf(mol, element) - excluded;
    std::vector<int> ends;
    for (int a = carbons.NextMem(-1); a >= 0; a = carbons.NextMem(a))
        if ((vrAlpha_AA(mol, a) & carbons).Count() <= 1 || a == through)
            ends.push_back(a);
    std::vector<vrSet> chains;
    size_t longest = 0;
    for (size_t i = 0; i < ends.size(); ++i)
        for (size_t j = i; j < ends.size(); ++j) {
            const std::vector<int> path = TreePath(mol, carbons, ends[i], ends[j]);
            if (path.empty() || path.size() < longest ||
                (through >= 0 && std::find(path.begin(), path.end(), through) == path.end()))
                continue;
            if (path.size() > longest) {
                longest = path.size();
                chains.clear();
            }
            vrSet atoms;
            for (int a : path)
                atoms.SetMem(a);
            if (std::find(chains.begin(), chains.end(), atoms) == chains.end())
                chains.push_back(atoms);
        }
    return chains;
}

namespace {

// The descriptors outside a contender, each with its distance in bonds from the contender and its
// rank (Z, E, R, r, S, s), in that order: of two halves alike but for their substituents'
// descriptors, the lower key has the first-cited descriptors that come first.
using SNStereoOrderKey = std::pair<std::vector<int>, std::vector<std::pair<int, int>>>;

int SNStereoOrderRank(bool bond, int code)
{
    if (bond)
        return code == vrCIPBondTypes::Z ? 0 : 1;
    return code == vrCIPAtomTypes::R ? 2 : code == vrCIPAtomTypes::r ? 3 : code == vrCIPAtomTypes::S ? 4 : 5;
}

// The parent's own descriptors in the order of their locants come first, then those outside it by
// their distance from it.
SNStereoOrderKey SNStereoOrderKeyOf(const SNParentHydride& parent, const vrSet& atoms)
{
    SNStereoOrderKey key;
    const SNStereoAtomMap& centres = parent.GetStereoAtoms();
    const SNStereoBondMap& bonds = parent.GetStereoBonds();
    if (centres.empty() && bonds.empty())
        return key;
    const vrMolecule& mol = parent.GetMolecule();
    std::vector<int> distance(static_cast<size_t>(mol.GetNA()), -1);
    vrSet reached = atoms, front = atoms;
    for (int a = atoms.NextMem(-1); a >= 0 && a < mol.GetNA(); a = atoms.NextMem(a))
        distance[static_cast<size_t>(a)] = 0;
    for (int d = 1; front.Count() > 0; ++d) {
        front = vrAlpha_AA(mol, front) - reached;
        reached += front;
        for (int a = front.NextMem(-1); a >= 0 && a < mol.GetNA(); a = front.NextMem(a))
            distance[static_cast<size_t>(a)] = d;
    }
    auto far = [&](int a) { return a >= 0 && a < mol.GetNA() ? distance[static_cast<size_t>(a)] : -1; };
    std::vector<std::pair<SNLocant, int>> own;
    for (const auto& [atom, code] : centres) {
        if (atoms.IsMem(atom))
            own.emplace_back(parent.GetAtomLocant(atom), SNStereoOrderRank(false, code));
        else if (far(atom) >= 0)
            key.second.emplace_back(far(atom), SNStereoOrderRank(false, code));
    }
    for (const auto& [bond, code] : bonds) {
        const vrBond* b = mol.GetBond(bond);
        const int one = b->GetAtom1(), two = b->GetAtom2();
        if (atoms.IsMem(one) || atoms.IsMem(two)) {
            const SNLocant first = atoms.IsMem(one) ? parent.GetAtomLocant(one) : parent.GetAtomLocant(two);
            const SNLocant second = atoms.IsMem(two) ? parent.GetAtomLocant(two) : first;
            own.emplace_back(second < first ? second : first, SNStereoOrderRank(true, code));
        } else if (const int d = std::min(far(one), far(two)); d >= 0) {
            key.second.emplace_back(d, SNStereoOrderRank(true, code));
        }
    }
    std::stable_sort(own.begin(), own.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& entry : own)
        key.first.push_back(entry.second);
    std::sort(key.second.begin(), key.second.end());
    return key;
}

}  // namespace

namespace {

// Two alike ring units that neither a ring-assembly nor a multiplicative name has taken: the
// refusal says how they are joined, which is what such a name would have to express.
std::string AlikeRingUnitsRefusal(const vrMolecule& mol, const vrSet& one, const vrSet& other)
{
    for (int a = one.NextMem(-1); a >= 0; a = one.NextMem(a))
        for (int i = 0; i < vrNatch(mol, a); ++i)
            if (other.IsMem(vrAatch(mol, a, i)))
                return SNBondOrder(mol, vrBatch(mol, a, i)) == 2
                    ? "alike ring units joined by a double bond, which call for a ring-assembly name"
                    : "alike ring units bonded to each other, which call for a ring-assembly name";
    std::vector<int> path;
    mol.GetAdjInfo()->FindPath_AA(one.NextMem(-1), other.NextMem(-1), path, nullptr);
    if (path.empty())
        return "alike ring units that call for a multiplicative name";
    const bool throughRings = std::any_of(
        path.begin(), path.end(), [&](int a) { return !one.IsMem(a) && !other.IsMem(a) && vrIsAtomInRing(mol, a); });
    return throughRings ? "alike ring units on a link through rings, which call for a multiplicative name"
                        : "alike ring units on an open-chain link, which call for a multiplicative name";
}

}  // namespace

SNParentHydride* SNNamedObject::ChooseAmong(const std::vector<vrSet>& candidates, int attachment, bool refuseEqualRings)
{
    // Candidates beaten on what they are leave before their substituents are named: a
    // substituent of a losing chain may be one no name is written for. Those are the
    // seniority criteria that need no numbering: rings before chains, then the ring rules
    // or the chain counts, then multiple and double bonds.
    std::vector<vrSet> contenders;
    {
        SNNamedObjectFinder finder(this, true);
        std::map<const SNParentHydride*, size_t> index;
        for (size_t i = 0; i < candidates.size(); ++i) {
            CheckTimeout();
            index[finder.AdoptCandidate(
                std::unique_ptr<SNParentHydride>(MakeParentHydride(this, candidates[i], baseTypeNone)))] = i;
        }
        SNCandidateList working = finder.GetCandidateList();
        if (std::any_of(working.begin(), working.end(), [](const SNParentHydride* c) { return c->IsRing(); })) {
            for (SNParentHydride* c : SNCandidateList(working))
                if (!c->IsRing())
                    finder.RemoveFromConsideration(c, &working);
            finder.ApplyRingPriorityRules(&working);
        } else {
            finder.MaximizeNumberOfHeteroAtoms(&working);
            finder.MaximizeNumberOfSkeletalAtoms(&working);
            finder.MaximizeNumberOfSeniorAcyclicHeteroatoms(&working);
        }
        finder.MaximizeNumberOfMultipleBonds(&working);
        finder.MaximizeNumberOfDoubleBonds(&working);
        for (const SNParentHydride* parent : working)
            contenders.push_back(candidates[index[parent]]);
    }
    // Among several contenders the rule lists choose: each is numbered as it would be named, so
    // that its substituents are found, and its numberings are then opened again for the
    // criteria to narrow. Where the lists cannot settle (no candidate left, or candidates left
    // that are not equivalent), the ranking by locant tuple stands.
    const bool ruled = contenders.size() >= 2;
    std::optional<SNNamedObjectFinder> ruleFinder;
    if (ruled) {
        ruleFinder.emplace(this, true);
        ruleFinder->SetChoiceOnly(true);
    }
    std::map<SNParentHydride*, size_t> ruleIndex;
    std::unique_ptr<SNParentHydride> best;
    CandidateRank bestRank;
    vrSet bestAtoms;
    bool ranks = false;
    std::vector<std::pair<vrSet, CandidateRank::Intrinsic>> ranked;
    // A contender that the molecule's symmetry maps onto one kept before it, and that ranks
    // alike, cannot win over it: it does not go to the rule lists.
    const vrSymmetry* flat =
        ruled ? m_ownMolecule.GetSymmetry(vrEquivalence::kAtomStereo | vrEquivalence::kBondStereo, 0) : nullptr;
    struct KeptContender {
        std::vector<int> orbits;
        CandidateRank rank;
        size_t index;
        SNParentHydride* adopted;
        SNStereoOrderKey key;
    };
    std::vector<KeptContender> kept;
    for (size_t i = 0; i < contenders.size(); ++i) {
        const vrSet& atoms = contenders[i];
        CheckTimeout();
        m_baseChain.reset(MakeParentHydride(this, atoms, baseTypeNone));
        AttachPrincipalGroup(*m_baseChain);
        OptimizeLocants();
        CandidateRank rank = RankCandidate(*m_baseChain, attachment);
        ranked.emplace_back(atoms, rank.intrinsic);
        if (!ranks || rank < bestRank) {
            ranks = true;
            bestRank = std::move(rank);
            bestAtoms = atoms;
            if (!ruled)
                best = std::move(m_baseChain);
        }
        if (ruled && flat) {
            std::vector<int> orbits;
            for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
                orbits.push_back(flat->AtomsOrbitNumber(a));
            std::sort(orbits.begin(), orbits.end());
            // Units alike but for their descriptors are not alike: the stereo rules choose.
            std::vector<int> codes;
            for (const auto& [atom, code] : m_baseChain->GetStereoAtoms())
                if (atoms.IsMem(atom))
                    codes.push_back(code);
            for (const auto& [bond, code] : m_baseChain->GetStereoBonds())
                if (atoms.IsMem(m_ownMolecule.GetBond(bond)->GetAtom1()) ||
                    atoms.IsMem(m_ownMolecule.GetBond(bond)->GetAtom2()))
                    codes.push_back(100 + code);
            std::sort(codes.begin(), codes.end());
            orbits.push_back(-1);
            orbits.insert(orbits.end(), codes.begin(), codes.end());
            const CandidateRank& own = bestAtoms == atoms ? bestRank : rank;
            const auto alike = std::find_if(kept.begin(), kept.end(), [&](const KeptContender& k) {
                return k.orbits == orbits && !(k.rank < own) && !(own < k.rank);
            });
            if (alike != kept.end()) {
                // Halves alike but for the descriptors of their substituents: the one whose
                // nearest descriptors come first (Z, E, R, r, S, s) is kept, whichever was drawn
                // first.
                SNStereoOrderKey mine = SNStereoOrderKeyOf(*m_baseChain, atoms);
                if (!(mine < alike->key)) {
                    m_baseChain.reset();
                    continue;
                }
                ruleIndex.erase(alike->adopted);
                ruleFinder->RemoveFromConsideration(alike->adopted, nullptr);
                if (bestAtoms == contenders[alike->index])
                    bestAtoms = atoms;
                m_baseChain->RegenerateNumberingChoices();
                alike->adopted = ruleFinder->AdoptCandidate(std::move(m_baseChain));
                alike->index = i;
                alike->key = std::move(mine);
                ruleIndex[alike->adopted] = i;
                continue;
            }
            kept.push_back({std::move(orbits), own, i, nullptr, SNStereoOrderKeyOf(*m_baseChain, atoms)});
        }
        if (ruled) {
            m_baseChain->RegenerateNumberingChoices();
            SNParentHydride* adopted = ruleFinder->AdoptCandidate(std::move(m_baseChain));
            ruleIndex[adopted] = i;
            if (flat)
                kept.back().adopted = adopted;
        }
        m_baseChain.reset();
    }
    if (ruled) {
        SNCandidateList working = ruleFinder->GetCandidateList();
        try {
            ruleFinder->ApplyPriorityRules(&working);
        } catch (const SNException& e) {
            if (e.m_code != 1041 && e.m_code != kSNFreeTextError)
                throw;
            working.clear();
        }
        SNParentHydride* winner = nullptr;
        if (!working.empty())
            winner = working.front();
        else {
            // The first contender of the best atoms in the finder's order: the map's own order
            // is that of addresses, which differs from run to run.
            int first = -1;
            for (const auto& [candidate, i] : ruleIndex)
                if (contenders[i] == bestAtoms && (first < 0 || static_cast<int>(i) < first)) {
                    winner = candidate;
                    first = static_cast<int>(i);
                }
        }

        // The rule lists destroy the contenders they drop, also the best-ranked one when they
        // drop it and then fail to settle: only a contender they still hold can be the parent.
        const SNCandidateList& held = ruleFinder->GetCandidateList();
        if (winner && std::find(held.begin(), held.end(), winner) == held.end())
            winner = nullptr;
        // Contenders alike but for their isotope labels: the rule lists may choose a parent
        // they made themselves and no longer hold; refused.
        if (!winner && GetLabelledAtoms().Count() > 0)
            ThrowSNUnsupported("an isotope label in this position");
        if (winner) {
            bestAtoms = contenders[ruleIndex[winner]];
            // The criteria narrowed the winner's numberings; it is numbered again as it is named.
            ruleFinder->SetBaseGroup(winner);
            m_baseChain = ruleFinder->ReleaseBaseGroup();
            ruleFinder.reset();
            m_baseChain->RegenerateNumberingChoices();
        } else {
            // The best-ranked contender, dropped by the rules, is built again.
            ruleFinder.reset();
            m_baseChain.reset(MakeParentHydride(this, bestAtoms, baseTypeNone));
            AttachPrincipalGroup(*m_baseChain);
        }
        for (const auto& [atoms, intrinsic] : ranked)
            if (atoms == bestAtoms)
                bestRank.intrinsic = intrinsic;
        OptimizeLocants();
        best = std::move(m_baseChain);
    }
    // Two alike rings that are the same unit of a symmetric molecule call for a ring-assembly
    // or multiplicative name; where their groups differ, the better one is the parent.
    if (refuseEqualRings && best) {
        auto marked = [&](const vrSet& atoms) {
            vrMolecule copy(m_ownMolecule);
            for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
                copy.GetAtom(a)->SetMassNumber(200);
            copy.Modified();
            // A double bond the mark makes a stereo element (the C=N between two alike rings)
            // keeps no drawn geometry: the molecule has no such descriptor.
            SNForgetGainedBondGeometries(*this, atoms, copy);
            return vrGetSmilesForMolecule_Priv(&copy, nullptr, kvrSmilesCanonical);
        };
        // Two units that one symmetry of the molecule maps onto each other hold atoms of the same
        // classes: where their classes differ, the canonical codes of the marked copies (each
        // a copy perceived afresh) need not be made.
        const vrSymmetry* symmetry = ranked.size() >= 2
            ? m_ownMolecule.GetSymmetry(vrEquivalence::kAtomStereo | vrEquivalence::kBondStereo, 0)
            : nullptr;
        auto classes = [&](const vrSet& atoms) {
            std::vector<int> orbits;
            for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
                orbits.push_back(symmetry->AtomsOrbitNumber(a));
            std::sort(orbits.begin(), orbits.end());
            return orbits;
        };
        std::string bestPattern;
        std::vector<int> bestClasses;
        for (const auto& [atoms, intrinsic] : ranked) {
            // Chains of one branched assembly share rings: whichever the symmetry maps onto
            // the other gives one name.
            if (atoms == bestAtoms || !(intrinsic == bestRank.intrinsic) || atoms.Intersects(bestAtoms))
                continue;
            if (symmetry) {
                if (bestClasses.empty())
                    bestClasses = classes(bestAtoms);
                if (classes(atoms) != bestClasses)
                    continue;
            }
            if (bestPattern.empty())
                bestPattern = marked(bestAtoms);
            if (marked(atoms) == bestPattern)
                ThrowSNUnsupported(AlikeRingUnitsRefusal(m_ownMolecule, bestAtoms, atoms));
        }
    }
    return best.release();
}

void SNNamedObject::SetFixedLocants(SNFixedLocants& locants)
{
    GetParentBaseChain().SetFixedLocants(locants);
    ClearNameParts();
}

void SNNamedObject::ClearNameParts()
{
    m_fullName.clear();
    m_baseName.clear();
    m_alphabetizationName.clear();
    m_namePrefix.clear();
    m_forwardLocants.clear();
    m_liftedLeadingText.clear();
    m_leadingEntryLocants.clear();
    m_citedEntries.clear();
    m_citedEntriesWhole = true;
    m_unlocatedEntries.clear();
    m_nameStereoMarkers.clear();
    m_forwardMultipliers.clear();
    m_oxideTerm.clear();
    ClearBaseFront();
    m_prefixReady = false;
    m_multipliedParentEnclosure = false;
}

bool SNNamedObject::PrincipalGroupsOffHeterochains(const vrMolecule& mol, const std::vector<vrSet>& chains) const
{
    vrSet heteroAtoms;
    for (const vrSet& chain : chains)
        heteroAtoms += chain;
    SNNamedObjectFinder finder(this, false);
    molecularBaseType kind = baseTypeNone;
    std::vector<SNQueryMatch> matches;
    if (!finder.ChoosePrincipalGroup(kind, matches) || matches.empty())
        return false;
    return std::all_of(matches.begin(), matches.end(), [&](const SNQueryMatch& m) {
        return m.firstAtom >= 0 && m.firstAtom < mol.GetNA() && ElementOf(mol, m.firstAtom) == 6 &&
            !heteroAtoms.IsMem(m.firstAtom) && !m.atoms.Intersects(heteroAtoms) &&
            !(vrAlpha_AA(mol, m.atoms) - m.atoms).Intersects(heteroAtoms);
    });
}

namespace {

// The parent the base-group finder chooses for a whole molecule, when it is one ring system (with
// rings) or one chain (without) with no principal group, and no copies unless it is a ring system
// and `multiplied` is given: then it is set where the parent has copies. Null where the finder
// refuses.
std::unique_ptr<SNParentHydride> FinderPlainParent(SNNamedObject& named, bool ring, bool* multiplied = nullptr)
{
    if (named.IsSubstituent())
        return nullptr;
    std::unique_ptr<SNParentHydride> parent;
    try {
        bool peptides = false;
        parent = SNNamedObjectFinder::IdentifyBaseGroup(&named, peptides, false, true);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return nullptr;
    }
    if (!parent || parent->GetChainAtoms().Count() == 0 || parent->IsRing() != ring || parent->GetPrincipalGroup())
        return nullptr;
    if (!parent->GetDuplicateChains().empty() && !(multiplied && ring))
        return nullptr;
    if (multiplied)
        *multiplied = !parent->GetDuplicateChains().empty();
    return parent;
}

}  // namespace

SNParentHydride* SNNamedObject::ChooseBaseChain()
{
    const vrMolecule& mol = m_ownMolecule;
    // A chain of a heteroatom senior to every ring heteroatom is the parent: trimethylsilane.
    // The principal group comes first, though: where every one sits on carbons off that chain,
    // their carrier is the parent ("2-methyl-2-(trimethylsilyl)propanoic acid").
    // A filed phosphorus ester's centre is no chain atom: its acid words are the whole base name.
    if (const std::vector<vrSet> heterochains =
            SNPhosphorusEsterFiled::On() && !IsSubstituent() ? std::vector<vrSet>() : GetSeniorHeterochains(mol);
        !heterochains.empty() && (IsSubstituent() || !PrincipalGroupsOffHeterochains(mol, heterochains))) {
        // A chain of four heteroatom units through that heteroatom outranks it, where the finder
        // chooses one without a principal group in a molecule without rings ("2,2-dimethyl-
        // 3,6,9,12,15-pentaoxa-2-silahexadecane", not a silane with an ether prefix).
        // Only a chain of an element that may end one (silicon, boron ...) can be its member.
        const auto ringlessTerminators = [&] {
            for (int a = 0; a < mol.GetNA(); ++a)
                if (vrIsAtomInRing(mol, a))
                    return false;
            const int first = heterochains.front().NextMem(-1);
            return first >= 0 && GetHeterochainTerminators().IsMem(ElementOf(mol, first));
        };
        if (!IsSubstituent() && ringlessTerminators() && SNMayHoldReplacementChain(mol))
            if (std::unique_ptr<SNParentHydride> chain = FinderPlainParent(*this, false); chain &&
                chain->GetBaseType() == baseTypeHeterochain && chain->GetChainAtoms().Intersects(CarbonAtoms(mol))) {
                m_baseChain = std::move(chain);
                AttachPrincipalGroup(*m_baseChain);
                m_baseChain->RegenerateNumberingChoices();
                OptimizeLocants();
                return m_baseChain.release();
            }
        // Amines on a silane are its suffix ("N,1,1,1-tetramethylsilanamine").
        return ChooseAmong(IsSubstituent() ? heterochains : ChooseSilanamineChains(heterochains), -1, false);
    }
    // A lone metal is the parent by itself; its ligands are its prefixes.
    for (int a = 0; a < mol.GetNA(); ++a)
        if (mol.GetAtom(a)->GetElement() != 6 && SNIsLoneMetalParent(mol, a)) {
            vrSet metal;
            metal.SetMem(a);
            return ChooseAmong({metal}, -1, false);
        }
    // A ring of heteroatoms with halogens on it is a Hantzsch-Widman parent
    // ("2,2,4,4,6,6-hexachloro-1,3,5,2lambda5,4lambda5,6lambda5-triazatriphosphinine"); other
    // structures without carbon have no parent here.
    const bool carbonless = CarbonAtoms(mol).Count() == 0;
    for (int a = 0; a < mol.GetNA() && carbonless; ++a)
        if (!vrIsAtomInRing(mol, a) && !IsHalogenElement(ElementOf(mol, a)) && ElementOf(mol, a) != 1)
            ThrowSNUnsupported(kUnsupported);
    if (SNParentHydride* carrier = carbonless ? nullptr : ChoosePrincipalParent())
        return carrier;
    // Rings are senior to chains.
    const std::vector<vrSet> rings = GetMonocycles(mol, this);
    if (carbonless && rings.empty())
        ThrowSNUnsupported(kUnsupported);
    // Without a principal group the parent is the base-group finder's choice, numbered as it is
    // named; ring systems alike to it in size and elements stay beside it, so that alike units
    // still call for a multiplicative name. Where the finder has no parent of that kind, the
    // rings, else the longest carbon chains, compete. An acyclic hydrocarbon or halide is named
    // on its longest chain, which those give at less cost.
    bool plainChains = rings.empty();
    for (int a = 0; a < mol.GetNA() && plainChains; ++a)
        plainChains = ElementOf(mol, a) == 6 || ElementOf(mol, a) == 1 || IsHalogenElement(ElementOf(mol, a));
    bool multiplied = false;
    std::unique_ptr<SNParentHydride> found = plainChains
        ? nullptr
        : FinderPlainParent(*this, !rings.empty(), SNFinderMultipliedChainsOn() ? &multiplied : nullptr);
    // Alike ring units the finder joined symmetrically by their link are its multiplied parent
    // ("1,1'-(1-chloroethane-1,2-diyl)dibenzene"); where the proof fails, the rings compete.
    // Units that are ring assemblies are numbered across their own rings, the later units'
    // locants primed past the first's ("2',2''''-oxydi(1,1':4',1''-terphenyl)").
    if (multiplied) {
        if (SNParentHydride* units = TakeFindersMultipliedParent(std::move(found)))
            return units;
        found.reset();
    }
    // A lone contender is the finder's own object, numbered again as it is named.
    auto numbered = [&]() {
        m_baseChain = std::move(found);
        AttachPrincipalGroup(*m_baseChain);
        m_baseChain->RegenerateNumberingChoices();
        OptimizeLocants();
        return m_baseChain.release();
    };
    if (!rings.empty()) {
        std::vector<vrSet> systems = JoinRingAssemblies(mol, rings, !IsSubstituent(), true);
        if (found) {
            const vrSet chosen = found->GetChainAtoms();
            const auto signature = [&](const vrSet& atoms) {
                std::vector<int> elements;
                for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
                    elements.push_back(mol.GetAtom(a)->GetElement());
                std::sort(elements.begin(), elements.end());
                return elements;
            };
            const std::vector<int> own = signature(chosen);
            std::vector<vrSet> alike{chosen};
            for (const vrSet& system : systems)
                if (!(system == chosen) && signature(system) == own)
                    alike.push_back(system);
            if (std::any_of(systems.begin(), systems.end(), [&](const vrSet& s) { return s == chosen; })) {
                if (alike.size() == 1)
                    return numbered();
                systems = std::move(alike);
            }
        }
        return ChooseAmong(systems, -1, true);
    }
    if (found)
        return numbered();
    return ChooseAmong(GetLongestChains(mol, -1, 6, IsocyanatoCarbons(mol)), -1, false);
}

// ---- The base name ----

std::string SNNamedObject::GetBaseName(const std::string& open, const std::string& close)
{
    // A labelled whole molecule's descriptor follows a retained name's stem, and a name without a
    // suffix; the suffix's joining places it otherwise.
    auto withIsotopes = [this](const std::string& isotopes) -> const std::string& {
        if (!isotopes.empty() && m_baseName.find(isotopes) == std::string::npos &&
            ((HasTrivialName() && !GetParentBaseChain().IsRing()) || !GetParentBaseChain().GetPrincipalGroup()))
            m_baseName += isotopes;
        return m_baseName;
    };
    if (!m_baseName.empty())
        return SNCitesBaseNameIsotopes(*this) ? withIsotopes(GetBaseNameIsotopeDescriptor()) : m_baseName;
    Initialize();
    // Asked before the parent is named: a molecule whose labelled hydrogens leave a retained
    // name over every atom is named as that name.
    const std::string isotopes = SNCitesBaseNameIsotopes(*this) ? GetBaseNameIsotopeDescriptor() : std::string();
    if (!m_baseName.empty())
        return withIsotopes(isotopes);
    SNParentHydride& parent = GetParentBaseChain();
    const molecularBaseType kind = parent.GetBaseType();
    if (kind < 101 || kind > 109)
        ThrowSNException(1000);
    if (!IsSubstituent() && parent.GetPrincipalGroup())
        m_baseName = GetPrincipalBaseName();
    std::string name = m_baseName.empty() ? GetHydrideBaseName(open, close) : m_baseName;
    // Without a suffix the descriptor follows the hydride's name, whose numbering it takes.
    if (!parent.GetPrincipalGroup() && !isotopes.empty())
        name += RefreshBaseNameIsotopeDescriptor();
    // A whole molecule's principal group places this mark before its suffix itself.
    if (IsSubstituent() && parent.GetPrincipalGroup() && EnclosesSubstitutedParent(true)) {
        name += ")";
        if (!m_baseName.empty())
            m_baseName = name;
    }
    if (kind == baseTypeBridgedRing && Options().useTrivialNames) {
        name = WithRetainedBridgedStem(name);
        if (!m_baseName.empty())
            m_baseName = name;
    }
    // Aniline is the retained name of benzenamine, for substituted anilines too; a nitrogen of
    // another bonding number keeps the systematic name that carries its lambda descriptor.
    if (kind == baseTypeHydrocarbon && Options().useTrivialNames) {
        const size_t at = name.rfind("benzenamine");
        if (at != std::string::npos && !vrAtomsWithNonStandardValence(m_ownMolecule).Intersects(GetAtoms())) {
            name.replace(at, std::strlen("benzenamine"), "aniline");
            if (!m_baseName.empty())
                m_baseName = name;
        }
    }
    return name;
}

bool SNNamedObject::IsAmideNitrogenSubstituent() const
{
    if (!IsSubstituent() || GetBaseType() != baseTypeChalcogenAmide)
        return false;
    const vrSet& attachment = GetAttachmentAtoms();
    const SNPrincipalGroup* group = GetParentBaseChain().GetPrincipalGroup();
    if (attachment.Count() != 1 || !group)
        return false;
    const int at = attachment.NextMem(-1);
    const std::vector<vrSet> matches = group->GetMatches();
    return !matches.empty() && matches.front().IsMem(at) && m_ownMolecule.GetAtom(at)->GetElement() == 7;
}

bool SNNamedObject::EnclosesSubstitutedParent(bool baseName)
{
    const bool amide = IsAmideNitrogenSubstituent();
    if (!amide && GetBaseType() != baseTypeChalcogenImine)
        return false;
    // The full name asks the parent for substituents only for the amide; the base name for both.
    if (amide || baseName) {
        SNParentHydride& parent = GetParentBaseChain();
        parent.FindSubstituents();
        if (!parent.HasSubstituents())
            return false;
    }
    return CountSubstituentsBelow() > 0;
}

void SNNamedObject::ClearBaseFront()
{
    m_ringAssemblyLocants.clear();
    m_ringAssemblyMultiplier.clear();
    m_heterocycleLocants.clear();
    m_lambdaPrefix.clear();
    m_indicatedHydrogenPrefix.clear();
    m_indicatedHydrogenPrefixOn = true;
    m_indicatedHydrogenSuffix.clear();
    m_baseFront.clear();
    m_frontTakenByKey.clear();
}

void SNNamedObject::SetFusedFrontTexts(const std::string& front)
{
    // A fused stem writes its front whole: its indicated hydrogen, then its bonding numbers or the
    // locants of its own name ("1,3-" of "1,3-benzoxazole"); with hydro prefixes only their
    // locants, the rest standing inside their word.
    const auto* fused = dynamic_cast<const SNParentHydrideFusedRing*>(&GetParentBaseChain());
    if (!fused || front.empty() || (fused->GetHydroAtoms().Count() > 0 && !fused->CitesHydroAsSubstituents()))
        return;
    const int hydrogen = fused->GetIndicatedHydrogenAtom();
    const std::string indicated = hydrogen >= 0 ? GetAtomLocant(hydrogen).Get() + "<i>H</i>-" : std::string();
    if (front.compare(0, indicated.size(), indicated) != 0)
        return;
    m_indicatedHydrogenPrefix = indicated;
    const std::string rest = front.substr(indicated.size());
    (rest.find(GetLambdaPrefix()) != std::string::npos ? m_lambdaPrefix : m_heterocycleLocants) = rest;
}

bool SNNamedObject::GetBaseNameAfterFront(std::string& body)
{
    body = GetBaseName("-", "-");
    if (m_baseFront.empty() || body.compare(0, m_baseFront.size(), m_baseFront) != 0)
        return false;
    body.erase(0, m_baseFront.size());
    return true;
}

std::string SNNamedObject::GetHydrideBaseName(const std::string& open, const std::string& close)
{
    // The texts in front of the stem are written afresh with the stem.
    ClearBaseFront();
    SNParentHydride& parent = GetParentBaseChain();
    const molecularBaseType kind = parent.GetBaseType();
    // Heteroatom chains, single Hantzsch-Widman rings, fused rings and von Baeyer and spiro
    // replacement names cite bonding numbers so far (the whole name is checked for each one).
    if ((kind != baseTypeHeterochain && kind != baseTypeHeteroMonocycle && kind != baseTypeFusedRing &&
         kind != baseTypeSpiro && kind != baseTypeBridgedRing) ||
        parent.IsRingAssembly()) {
        const vrSet& atoms = parent.GetChainAtoms();
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            if (!GetLambdaDescriptor(a).empty())
                ThrowSNException(1036);
    }
    if (parent.IsRingAssembly())
        return GetRingAssemblyBaseName();
    const bool bridgedFused = kind == baseTypeBridgedFusedRing;
    const bool fused = kind == baseTypeFusedRing || bridgedFused;
    const bool bridged = kind == baseTypeBridgedRing || kind == baseTypeSpiro;
    if (kind == baseTypePhane) {
        // The phane parent writes its whole name; phane substituent groups are not built.
        bool retained = false;
        bool unsaturated = false;
        std::string a, b, c;
        if (IsSubstituent())
            ThrowSNUnsupported("a phane or porphyrin ring system as a substituent");
        std::string phane = parent.GetName(retained, unsaturated, a, b, c);
        if (phane.empty())
            ThrowSNUnsupported(kUnsupported);
        std::string ending;
        if (unsaturated) {
            // The final "e" goes before a vowel: "...cyclohexaphan-2-ene", "...phane-2,5-diene".
            ending = GetUnsaturationEnding(phane, open, close);
            if (ending.empty())
                ThrowSNUnsupported(kUnsupported);
        }
        m_baseName = parent.GetDehydroPrefix() + phane + ending;
        return m_baseName;
    }
    if (kind != baseTypeHydrocarbon && kind != baseTypeHeteroMonocycle && kind != baseTypeHeterochain && !fused &&
        !bridged)
        ThrowSNUnsupported(kUnsupported);

    if (kind == baseTypeSpiro)
        if (const auto* spiro = dynamic_cast<const SNParentHydrideSpiro*>(&parent); spiro && spiro->HasComponents())
            return GetSpiroUnionBaseName(open, close);
    std::string stem, stemPrefix, ending, bondingSuffix;
    bool endingFlag = true;
    bool nameParent = true;
    const int n = GetNumAtoms();
    std::string piece;
    if (bridged) {
        // What stands in front of a von Baeyer or spiro stem are its replacement prefixes' locants.
        stem = GetPolycyclicStem(stemPrefix);
        m_heterocycleLocants = stemPrefix;
        nameParent = false;
    } else if (fused) {
        stem = bridgedFused ? GetBridgedFusedStem(stemPrefix) : GetFusedRingStem(stemPrefix);
        if (!bridgedFused)
            SetFusedFrontTexts(stemPrefix);
        endingFlag = false;
        nameParent = false;
    } else if (kind == baseTypeHeteroMonocycle) {
        stem = GetHeteroMonocycleStem(endingFlag, stemPrefix);
        nameParent = false;
    } else if (kind == baseTypeHeterochain && n == 1 &&
               SNIsLoneMetalParent(m_ownMolecule, parent.GetChainAtoms().NextMem(-1))) {
        // The metal's own name, with no hydride ending ("hexaaminocobalt").
        const vrAtom* metal = m_ownMolecule.GetAtom(parent.GetChainAtoms().NextMem(-1));
        stem = GetElementName(metal->GetElement());
        if (metal->GetCharge() > 0)
            stem += "(" + std::to_string(metal->GetCharge()) + "+)";
        endingFlag = false;
        nameParent = false;
    } else if (kind == baseTypeHeterochain) {
        stem = GetHeterochainStem(endingFlag);
        stemPrefix = m_lambdaPrefix;
        // A mixed chain with carbon takes the carbon chain's stem behind its replacement prefixes.
        nameParent = stem.empty();
    } else if (n >= 3 && IsCyclic()) {
        if (IsBenzene() || parent.IsBenzeneAssembly()) {
            endingFlag = false;
            if (parent.IsBenzeneAssembly())
                ThrowSNUnsupported(kUnsupported);
            // The ring's attachment atoms, not its hydrogens left, choose phenyl or phenylene.
            const int attachments = IsSubstituent() ? GetAttachmentAtoms().Count() : 0;
            if (IsSubstituent() && GetBridgeProperties() != 0 && attachments == 2) {
                // A benzene bridge is named as its phenylene ("1,2-phenylene"), the locants
                // of its two free valences in front.
                const std::string suffix = GetBondingSuffix();
                const size_t from = suffix.find('-'), to = suffix.find('-', from + 1);
                if (from != 0 || to == std::string::npos)
                    ThrowSNUnsupported(kUnsupported);
                stem = suffix.substr(1, to - 1) + "-phenylene";
            } else if (IsSubstituent() && attachments >= 3) {
                // Three or more free valences: the ring's own name before its locants
                // ("benzene-1,2,4-triyl"); no phenylene form counts them. A ring whose every
                // hydrogen is replaced cites its prefixes without locants, which this word does
                // not write ("trinitrobenzene-1,3,5-triyl").
                if (GetActualFreeValencesCount() == 0 && GetSubValencesCount() > 0)
                    ThrowSNUnsupported(kUnsupported);
                stem = "benzene";
                bondingSuffix = GetBondingSuffix();
            } else if (IsSubstituent()) {
                if (attachments != 1)
                    ThrowSNUnsupported(kUnsupported);
                stem = "phenyl";
            } else {
                stem = "benzene";
            }
            nameParent = false;
        } else {
            piece = "cyclo";
        }
    }
    // A one-carbon bridge with a double bond to one of its ends is the metheno bridge (=CH-); the
    // name is not kept, as the bridge's numbering does not change it.
    if (nameParent && n == 1 && IsBridgePolyValent(GetBridgeProperties()) && parent.GetUnsaturatedBonds().empty() &&
        m_ownMolecule.GetAtom(parent.GetChainAtoms().NextMem(-1))->GetElement() == 6)
        if (const auto* bridge = dynamic_cast<const SNNamedObjectSubstituent*>(this); bridge && GetParent() != this) {
            const vrMolecule& outer = GetParent()->GetMolecule();
            const vrSet bonds = vrAlpha_AB(outer, bridge->GetParentAtomNumber(parent.GetChainAtoms().NextMem(-1)));
            int multiple = 0;
            for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b))
                multiple += SNBondOrder(outer, b) > 1 ? 1 : 0;
            if (multiple == 1)
                return "metheno";
        }
    if (nameParent) {
        static const char* const small[] = {"", "metha", "etha", "propa", "buta"};
        piece += n <= 4 ? small[n] : GetMultiplicityPrefix(n, false);
        stem += piece;
    }
    // Multiple bonds of a carbon parent other than benzene: the ene and yne endings.
    std::string unsaturation;
    if (kind == baseTypeHydrocarbon || kind == baseTypeHeterochain || bridged ||
        (kind == baseTypeHeteroMonocycle && n > 10))
        unsaturation = GetUnsaturationEnding(stem, open, close);

    // A chain bridge is cited by its hydride name ("methane", "ethene"), its bonding suffix left out.
    const bool suffixed = IsSubstituent() && !m_noAttSuffix;
    if (suffixed && !unsaturation.empty()) {
        // "prop" + "-2-en" + "-1-yl": the bonding suffix begins with a vowel; "prop-1-ene" +
        // "-1,2-diyl" keeps its "e".
        bondingSuffix = GetBondingSuffix();
        const size_t dash = bondingSuffix.rfind('-');
        const char next = bondingSuffix.empty() ? '\0' : bondingSuffix[dash == std::string::npos ? 0 : dash + 1];
        if (unsaturation.back() == 'e' && IsVowel(next))
            unsaturation.pop_back();
        ending = unsaturation;
    } else if (suffixed && kind == baseTypeHeteroMonocycle && !endingFlag && snatoms::EndsWith(stem, "pyran") &&
               HoldsPyryliumChalcogen(parent)) {
        // The pyran cation is pyrylium as a prefix too ("2,6-dimethylpyrylium-4-yl"): its charge
        // is in the retained word, with no added hydron.
        stem = stem.substr(0, stem.size() - 2) + "ylium";
        bondingSuffix = GetBondingSuffix();
    } else if (suffixed &&
               (kind == baseTypeHeteroMonocycle || (kind == baseTypeFusedRing && !HoldsRingNOxide(parent))) &&
               !SNRingCationLocants(*this, m_ownMolecule, parent.GetChainAtoms()).empty()) {
        // A cationic ring nitrogen cites its charge before the free valence: "pyridin-1-ium-1-yl",
        // "1-methylquinolin-1-ium-4-yl", "1,3,3-trimethyl-3H-indol-1-ium-2-yl"; several take a
        // multiplied ending, before which the stem keeps its "e" ("pyrazine-1,4-diium-2-yl"). A
        // fused ring's N-oxide keeps the uncharged stem behind its oxido prefix
        // ("1-oxidoquinolin-4-yl").
        const std::string cations = SNRingCationLocants(*this, m_ownMolecule, parent.GetChainAtoms());
        const int count = 1 + static_cast<int>(std::count(cations.begin(), cations.end(), ','));
        if (endingFlag && EndsInVowel(stem))
            stem += count > 1 ? "ne" : "n";
        else if (!endingFlag && EndsInVowel(stem) && count == 1)
            stem.pop_back();
        bondingSuffix = "-" + cations + "-" + (count > 1 ? GetMultiplicityPrefix(count, false) : std::string()) +
            "ium" + GetBondingSuffix();
    } else if (suffixed && !endingFlag && (kind == baseTypeHeteroMonocycle || fused)) {
        // A complete ring stem takes its suffix directly: "furan-2-yl", "pyrrol-1-yl".
        static const std::string morpholino = "morpholino";
        if (stem.size() >= morpholino.size() &&
            stem.compare(stem.size() - morpholino.size(), morpholino.size(), morpholino) == 0) {
            m_baseFront = stemPrefix;
            m_baseName = stemPrefix + stem;
            return m_baseName;
        }
        const std::string suffix = GetBondingSuffix();
        const size_t dash = suffix.rfind('-');
        const bool vowelNext = !suffix.empty() && IsVowel(suffix[dash == std::string::npos ? 0 : dash + 1]);
        if (EndsInVowel(stem) && vowelNext)
            stem.pop_back();
        // A spiro union's last component loses its "e" inside the bracket: "spiro[...-indolin]-1'-yl".
        else if (vowelNext)
            SNElideSpiroBracketE(stem);
        bondingSuffix = suffix;
    } else if (!unsaturation.empty()) {
        ending = unsaturation;
    } else if (suffixed && endingFlag) {
        const std::string suffix = GetBondingSuffix();
        const size_t dash = suffix.rfind('-');
        const char first = suffix.empty() ? '\0' : (dash == std::string::npos ? suffix[0] : suffix[dash + 1]);
        // A heteroatom chain keeps its hydride ending ("disilanyl", "phosphanyl") unless it is
        // one atom of the carbon group ("silyl"), or a carbon chain behind replacement prefixes
        // ("3,6,9,12-tetraoxatetradecyl", as "tetradecyl").
        const int firstElement =
            kind == baseTypeHeterochain ? m_ownMolecule.GetAtom(parent.GetChainAtoms().NextMem(-1))->GetElement() : 6;
        const bool replacement = kind == baseTypeHeterochain && [&] {
            const vrSet& chain = parent.GetChainAtoms();
            for (int a = chain.NextMem(-1); a >= 0; a = chain.NextMem(a))
                if (m_ownMolecule.GetAtom(a)->GetElement() == 6)
                    return true;
            return false;
        }();
        const bool keepsEnding =
            kind == baseTypeHeterochain && !replacement && (n > 1 || !IsTetrelElement(firstElement));
        if (!suffix.empty() && (suffix[0] == '-' || keepsEnding)) {
            // Placed directly: "propan" + "-2-yl".
            if (IsVowel(first)) {
                if (EndsInVowel(stem))
                    stem += "n";
            } else {
                stem += stem.back() == 'n' ? "e" : "ne";
            }
            bondingSuffix += suffix;
        } else {
            // Replaces the ending: "prop" + "yl".
            if (EndsInVowel(stem))
                stem.pop_back();
            bondingSuffix += suffix;
        }
    } else if (endingFlag) {
        ending += "ne";
    }
    m_baseFront = stemPrefix;
    m_baseName = stemPrefix + stem + ending + bondingSuffix;
    return m_baseName;
}

// ---- Substituent prefixes ----

namespace {

// Whether the prefix stands on the nitrogen of a filed carboxamide. There one led by an italic
// descriptor is enclosed, so that it stands apart from the N-locant ("N-(<i>p</i>-tolyl)"), and
// an enclosed one takes bis, tris ("N,N-bis(<i>sec</i>-butyl)", "N<sup>1</sup>,N<sup>2</sup>-bis(propan-2-yl)").
bool SNPrefixOnAmideNitrogen(const SNNamedObject& named, const SNNamedObjectSubstituent& substituent)
{
    if (!SNAmideGroupsFiled::On() || named.IsSubstituent())
        return false;
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(named.GetParentBaseChain().GetPrincipalGroup());
    if (!group || group->GetBaseType() != SNAmideGroupsFiled::Kind())
        return false;
    const vrSet& at = substituent.GetParentAttachmentAtoms();
    const int atom = at.NextMem(-1);
    return at.Count() == 1 && atom < named.GetMolecule().GetNA() &&
        named.GetMolecule().GetAtom(atom)->GetElement() == 7;
}

}  // namespace

bool SNNamedObject::GetNameMultiplicity(SNNamedObjectSubstituent& substituent, int count, std::string& text) const
{
    text.clear();
    if (count == 1)
        return false;
    // Substituted prefixes take bis, tris ... and stand enclosed; simple ones di, tri ...
    if (substituent.GetParentBaseChain().UseKisMultiplicityPrefix() || substituent.IsSubstitutedBenzyl() ||
        (SNPrefixOnAmideNitrogen(*this, substituent) && NeedParens(substituent, {}, true))) {
        text = GetKisMultiplicityPrefix(count);
        return count > 1;
    }
    text = GetMultiplicityPrefix(count, false);
    const std::string full = substituent.GetStructureName(false, nullptr, nullptr, nullptr);
    auto starts = [&full](const char* start) { return full.rfind(start, 0) == 0; };
    const molecularBaseType kind = substituent.GetParentBaseChain().GetBaseType();
    const molecularBaseType type = GetBaseType();
    // Where di, tri ... would run into the prefix's own word ("tridecyl" is a C13 chain,
    // "disulfanyl" a chain of two atoms), the kis form and marks keep the count apart.
    const bool kis = starts("phosphonat") || starts("phosphonit") || starts("phosphat") || starts("phosphit") ||
        ((starts("phosph") || starts("sulf")) && kind == baseTypeHeterochain) || starts("sulfat") || starts("sulfit") ||
        (starts("sulfo") && (type == 5 || type == 44)) || starts("silicat") || starts("oxazol") ||
        (starts("thio") && !starts("thioph") && substituent.GetBaseName("-", "-") != full) ||
        (full == "decyl" && count >= 3 && count <= 9) || (!text.empty() && starts(text.c_str()));
    if (kis) {
        text = GetKisMultiplicityPrefix(count);
        return true;
    }
    return !m_oxideTerm.empty() || starts("(") || starts("[") || starts("{");
}

bool SNNamedObject::NeedParens(SNNamedObjectSubstituent& substituent, const std::string& locants, bool multiplied) const
{
    (void)locants;
    (void)multiplied;
    const std::string full = substituent.GetStructureName(false, nullptr, nullptr, nullptr);
    if (substituent.GetParentBaseChain().HasSubstituentsBesideHydro() ||
        (SNPrefixOnAmideNitrogen(*this, substituent) && full.rfind("<i>", 0) == 0))
        return true;
    // A leading italic descriptor ("<i>tert</i>-butyl", "<i>p</i>-tolyl") needs no marks of
    // its own; locants or hyphens anywhere else do.
    std::string rest = full;
    for (const char* italic : {"<i>sec</i>-", "<i>tert</i>-", "<i>o</i>-", "<i>m</i>-", "<i>p</i>-"})
        if (rest.rfind(italic, 0) == 0)
            rest.erase(0, std::strlen(italic));
    // A compound prefix ("sulfonylbis(methylene)") is enclosed as a whole.
    return rest.find('-') != std::string::npos || rest.find('(') != std::string::npos ||
        std::any_of(rest.begin(), rest.end(), [](unsigned char c) { return std::isdigit(c); });
}

namespace {

// The name with its leading italic descriptor ("<i>tert</i>-", "<i>p</i>-") taken off: the
// hyphen after it is no locant of the prefix, so "<i>tert</i>-butyl" and "<i>p</i>-tolyl" count
// as simple prefixes ("4-<i>tert</i>-butylphenyl").
std::string SNWithoutLeadingItalic(std::string text)
{
    for (const char* italic : {"<i>sec</i>-", "<i>tert</i>-", "<i>o</i>-", "<i>m</i>-", "<i>p</i>-"})
        if (text.rfind(italic, 0) == 0)
            text.erase(0, std::strlen(italic));
    return text;
}

bool SNHasDigit(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The substituent's parent hydride holds one substituent entry of one substituent: that one.
const SNNamedObjectSubstituent* SNOnlySubstituent(const SNNamedObject& object)
{
    const SNSubstituentMap& entries = object.GetParentBaseChain().GetSubstituents();
    return entries.size() == 1 && entries.begin()->second.size() == 1 ? Named(entries.begin()->second.front())
                                                                      : nullptr;
}

const SNFunctionalGroup* SNPrincipalFunctionalGroup(const SNNamedObject& object)
{
    return dynamic_cast<const SNFunctionalGroup*>(object.GetParentBaseChain().GetPrincipalGroup());
}

}  // namespace

bool SNNamedObject::NeedParens(SNNamedObjectSubstituent& substituent, const std::string& locants, bool multiplied,
                               bool enclosedMultiplier, int atomCount, bool atStart) const
{
    SNNamedObjectSubstituent& s = substituent;
    const std::string full = s.GetStructureName(false, nullptr, nullptr, nullptr);
    const std::string base = s.GetBaseName("-", "-");
    const std::string prefix = s.GetNamePrefix();
    const std::string plainFull = SNWithoutLeadingItalic(full);
    const std::string plainBase = SNWithoutLeadingItalic(base);
    const SNParentHydride& own = s.GetParentBaseChain();
    const SNFunctionalGroup* group = SNPrincipalFunctionalGroup(s);
    // Hydro prefixes make no compound prefix of it: they are read with its parent.
    const bool substituted = own.HasSubstituentsBesideHydro();
    const bool duplicates = !own.GetDuplicateChains().empty();
    const bool trivial = s.HasTrivialName();
    auto has = [](const std::string& text, const char* part) { return text.find(part) != std::string::npos; };
    auto italicMarker = [&](bool orthoMetaPara) {
        for (const char* marker : {"<i>sec</i>", "<i>tert</i>", "<i>o</i>", "<i>m</i>", "<i>p</i>"}) {
            if (!orthoMetaPara && marker[3] != 's' && marker[3] != 't')
                break;
            if (has(full, marker))
                return true;
        }
        return false;
    };

    // A simple link of multiplied units whose locants go unsaid is no compound prefix: its locants
    // and hyphen are the units' ("1,4-phenylenedimethanol", "piperazine-1,4-diylbis(phenylmethanone)").
    const bool bareLink = locants.empty() && !multiplied && !GetParentBaseChain().GetDuplicateChains().empty() &&
        s.GetParentAttachmentAtoms().Count() > 1 && !substituted && full.find('(') == std::string::npos;

    // The candidate: the marks the name's own texts call for.
    bool candidate = enclosedMultiplier;
    if (multiplied && s.HasHantzschWidmanName())
        candidate = true;
    // A hyphen in the name: its own locants (a multiplied name led by an italic descriptor
    // excepted, "di-<i>tert</i>-butyl").
    const bool hyphenCounts = multiplied || !locants.empty() ||
        (group && group->GetNumMatches() >= 2 && !GetParentBaseChain().GetDuplicateChains().empty());
    if (hyphenCounts && has(plainFull, "-"))
        candidate = multiplied ? full.front() != '<' : true;
    // A lone group whose atom is the substituent's own principal atom.
    bool locantsOfBase = !locants.empty();
    if (group) {
        const SNFunctionalGroupMatches& matches = group->GetFunctionalMatches();
        if (matches.size() == 1 && !group->NameBaseGroupAsSubstituent(s) &&
            s.IsPrincipalAtom(matches[0].attachmentAtom))
            candidate = true;
        locantsOfBase = group->HasTrivialName() || (!locants.empty() && group->GetNumMatches() == 0);
    }
    bool decided = bareLink;
    if (bareLink)
        candidate = false;
    if (locantsOfBase && !decided) {
        // Locants or markup in the base name, or substituents of its own.
        if (SNHasDigit(plainBase) || has(plainBase, "<")) {
            candidate = decided = true;
        } else if (!candidate && substituted) {
            const SNNamedObjectSubstituent* only = SNOnlySubstituent(s);
            if (!duplicates || !only)
                candidate = decided = true;
            else
                candidate = only->HasSubstituents();
        }
    }
    if (!decided) {
        if (!candidate && substituted && !duplicates &&
            (!trivial || (!full.empty() && std::isdigit(static_cast<unsigned char>(full.front())))))
            candidate = true;
        if (!candidate && trivial && substituted && has(base, "-"))
            candidate = true;
        if (!candidate && !trivial && s.GetNumAtoms() > 0 && group && !group->GetFunctionalMatches().empty()) {
            // The group stands on a heteroatom of the substituent.
            const int at = group->GetFunctionalMatches().front().attachmentAtom;
            candidate = at >= 0 && at < s.GetMolecule().GetNA() && s.GetMolecule().GetAtom(at)->GetElement() != 6;
        }
        if (!candidate && !atStart && IsSubstituent() && locants.empty() && !multiplied) {
            const SNFunctionalNameSyntax* syntax = StructName::Instance()->GetFunctionalGroupImpl(s.GetBaseType());
            if (!syntax || !syntax->ExcludeBaseAtomFromChain())
                candidate = s.HasFreeValences();
        }
        // A hyphen in its own prefix, or bonding numbers in front of its stem.
        if (!candidate && (has(prefix, "-") || !s.m_lambdaPrefix.empty()))
            candidate = !italicMarker(true);
        if (!candidate && multiplied && own.GetBaseType() == baseTypeBridgedRing)
            candidate = true;
    }

    // The result.
    bool need = false;
    if (candidate) {
        need = true;
        // The first prefix of a one-atom parent: only a substituted or hyphenated one.
        if (atomCount == 1 && atStart) {
            const SNFunctionalGroup* named = SNPrincipalFunctionalGroup(*this);
            bool onAmide = false;
            if (named && named->GetBaseType() == baseTypeChalcogenAmide)
                for (const SNParentSubstituent* one : named->GetSubstituents())
                    onAmide = onAmide || Named(one) == &s;
            need = substituted || (has(base, "-") && !italicMarker(false)) || onAmide;
        }
    } else {
        // A single prefix without locants after another one: "trimethyl(phenyl)".
        need = locants.empty() && !multiplied && !atStart;
    }
    // A bare atom without hydrogens to spare ("dichlorodifluoro"), a name already enclosed.
    if (need && s.GetMolecule().GetNA() == 1 && prefix == full && !substituted &&
        vrNumImplicitHydrogens(s.GetMolecule(), 0) < 2)
        need = false;
    if (need && !full.empty() && full.front() == '(' && full.back() == ')')
        need = false;
    // A substituted prefix that takes more of the parent's hydrogens than it has.
    if (!need && substituted && GetActualFreeValencesCount() > s.GetActualFreeValencesCount()) {
        if (atomCount > 1) {
            need = true;
        } else if (atomCount == 0) {
            vrSet atoms;
            if (const SNPrincipalGroup* named = GetParentBaseChain().GetPrincipalGroup())
                for (const vrSet& match : named->GetMatches())
                    atoms += match;
            need = atoms.Count() > 1;
        }
    }
    // Chained amino-acid residues stand bare.
    if (need && substituted && group && group->IsAminoAcid(s)) {
        const SNNamedObjectSubstituent* only = SNOnlySubstituent(s);
        const SNFunctionalGroup* inner = only ? SNPrincipalFunctionalGroup(*only) : nullptr;
        if (inner && inner->IsAminoAcid(*only))
            need = false;
    }
    if (!need) {
        // An amide's N-substituted carbon on an imidic ester's nitrogen.
        const SNFunctionalGroup* named = SNPrincipalFunctionalGroup(*this);
        const vrSet& attachment = s.SNParentSubstituent::GetAttachmentAtoms();
        const int at = attachment.NextMem(-1);
        need = named && named->GetBaseType() == baseTypeImidicEster && group &&
            group->GetBaseType() == baseTypeCarboxylicAmide && group->HasSubstituents() &&
            locants.rfind("<i>N</i>", 0) == 0 && attachment.Count() == 1 &&
            s.GetMolecule().GetAtom(at)->GetElement() == 6 && s.GetParentBaseAtomType(at) == 7;
    }
    // Descriptors and Greek letters of its own (the descriptors its full name was built with:
    // forming them again would record them as cited a second time).
    if (!need && !s.m_nameStereoMarkers.empty())
        need = true;
    if (!need && has(full, "<font face=\"Symbol\">"))
        need = true;
    // A labelled substituent, where its name cites its descriptor ("(<sup>2</sup>H<sub>3</sub>)methyl");
    // a label placed by the whole name's descriptor is not in this name. Not "deuterium", nor a
    // labelled hydrogen on a chalcogen ("(<sup>2</sup>H)hydroxy" is cited bare).
    if (!need && !s.GetLabelledAtoms().IsEmpty() && !SNSubstituentIsotopeDescriptor(s).empty()) {
        need = full != "deuterium" && full != "tritium";
        if (need && s.GetMolecule().GetNA() == 2 && s.GetLabelledAtoms().Count() == 1) {
            const int labelled = s.GetLabelledAtoms().NextMem(-1);
            const int at = s.SNParentSubstituent::GetAttachmentAtoms().NextMem(-1);
            const int element = at >= 0 ? s.GetMolecule().GetAtom(at)->GetElement() : 0;
            if (s.GetMolecule().GetAtom(labelled)->GetElement() == 1 &&
                (GetChalcogenSet().IsMem(element) || element == 84))
                need = false;
        }
    }
    // A prefix whose own name holds locants, hyphens or marks stands enclosed wherever it is
    // cited, at a one-atom parent's start too ("(furan-2-yl)methyl", not "furan-2-ylmethyl";
    // "((propane-1,3-diyl)bis(sulfonyl))"); not the bare link of multiplied units
    // ("1,4-phenylenedimethanol").
    if (!need && !bareLink && NeedParens(s, locants, multiplied))
        need = true;
    return need;
}

std::string SNNamedObject::GetSubstituentNumberingString(const std::vector<SNNamedObjectSubstituent*>& substituents,
                                                         bool required) const
{
    const SNParentHydride& parent = GetParentBaseChain();
    if (substituents.empty())
        return {};
    const SNNamedObjectSubstituent& lead = *substituents.front();
    const int units = static_cast<int>(parent.GetDuplicateChains().size()) + 1;
    const molecularBaseType kind = parent.GetBaseType();
    const SNPrincipalGroup* group = parent.GetPrincipalGroup();

    // 1. Ring assemblies cite their prefixes' locants. (Not so the prefixes of a substituent on
    // an assembly: its own atoms are not the assembly's, "(trifluoromethyl)" stays so.)
    required = required || parent.IsRingAssembly();
    // With N-locants in the name, the parent's own locants are cited too (N-methyl-1-phenyl...);
    // the words in front of an ester are no N-locants.
    required = required || (group && group->HasSubstituents() && !group->SubstituentNamesOutFront());
    // A methanediamine cites its carbon's locant: without it a group joined through a heteroatom
    // reads as one on a nitrogen ("1-(phenylsulfanyl)methanediamine").
    required = required ||
        (group && !IsSubstituent() && !parent.IsRing() && group->GetNumMatches() == 2 &&
         parent.GetChainAtoms().Count() == 1 && [&] {
             const int c = parent.GetChainAtoms().NextMem(-1);
             const vrSet members = group->GetMemberAtoms();
             if (m_ownMolecule.GetAtom(c)->GetElement() != 6 || members.Count() != 2)
                 return false;
             for (int a = members.NextMem(-1); a >= 0; a = members.NextMem(a))
                 if (m_ownMolecule.GetAtom(a)->GetElement() != 7)
                     return false;
             return true;
         }());
    // A prefix that joins the units of a multiplied parent says where: "1,1'-methylene" (the
    // units' locants are 1 and 1', which the all-ones rule below would leave out).
    const bool link = units > 1 &&
        std::any_of(substituents.begin(), substituents.end(), [](const SNNamedObjectSubstituent* substituent) {
                          return substituent->GetParentAttachmentAtoms().Count() > 1;
                      });
    // Units of one skeletal atom have no locants to cite, the link's neither: "oxydimethanol",
    // "(1,4-phenylene)dimethanol", as "methanol" is not "methan-1-ol".
    if (link && !IsSubstituent() && !parent.IsRing() && parent.GetChainAtoms().Count() == 1 &&
        std::all_of(parent.GetDuplicateChains().begin(), parent.GetDuplicateChains().end(),
                    [](const SNParentHydride* unit) { return unit->GetChainAtoms().Count() == 1; }))
        return {};
    required = required || link;

    // 2. The one substituent of a whole molecule it leaves without hydrogen needs no locant,
    // unless the parent's atoms are told apart by fusion or bridges. A substituent's free valence
    // sets its atoms apart, so its prefix keeps the locant ("2-phenylethynyl").
    const bool polycyclic = kind >= baseTypeFusedRing && kind <= baseTypeHeteroMonocycle;
    if (!required && !IsSubstituent() && !HasFreeValences() && CountSubstituentsBelow() == 1 && !polycyclic)
        return {};

    // 3. The locants, those of a multiplied parent's units primed for each unit.
    std::vector<SNLocant> locants;
    bool allOnes = true;
    for (const SNNamedObjectSubstituent* substituent : substituents) {
        const vrSet& attached = substituent->GetParentAttachmentAtoms();
        const bool primed = units > 1 && attached.Count() == 1;
        for (int a = attached.NextMem(-1); a >= 0; a = attached.NextMem(a)) {
            locants.push_back(primed ? parent.GetParentAtomLocant(a, true) : parent.GetAtomLocant(a));
            allOnes = allOnes && locants.back().number == 1 && locants.back().compositeNumber <= 0 &&
                locants.back().GetPrimelessAppendage().empty();
        }
    }

    // 4. Omissions.
    const vrSet& chainAtoms = parent.GetChainAtoms();
    const vrSet& allChainAtoms = parent.GetAllChainAtoms();
    auto oneElement = [&] {
        int element = -1;
        for (int a = chainAtoms.NextMem(-1); a >= 0; a = chainAtoms.NextMem(a)) {
            const int e = m_ownMolecule.GetAtom(a)->GetElement();
            if (element >= 0 && e != element)
                return false;
            element = e;
        }
        return true;
    };
    // The link of a multiplied substituent's units on its chain ("methylenebis(...)"): the
    // units say where it stands. Only with several units: a substituent on one unit cites its
    // locant ("2-chloroethyl").
    const bool oneLink = substituents.size() == 1 && lead.GetParentAttachmentAtoms().Count() == units;
    if (IsSubstituent() && units > 1 && !group && oneLink && (parent.GetHeteroatoms().Count() == 0 || oneElement()) &&
        (lead.GetParentAttachmentAtoms() - allChainAtoms).Count() == 0)
        return {};
    if (IsSubstituent() && units > 1 && lead.GetParentAttachmentAtoms().Count() == units &&
        (!HasTrivialName() || kind == baseTypeFusedRing) && (!group || GetBaseType() == 30))
        return {};
    // A porphyrin's periphery is no set of alike atoms ("1-methylphthalocyanine").
    const auto* ringParent = dynamic_cast<const SNParentHydrideRing*>(&parent);
    const bool alikeRing = parent.IsRing() && !(ringParent && ringParent->IsPorphyrin()) &&
        (parent.IsBenzene() || parent.GetUnsaturatedBonds().empty());
    if (!required && allOnes && !(kind >= baseTypeSpiro && kind <= baseTypeHeteroMonocycle)) {
        // One skeletal atom.
        if (GetNumAtoms() == 1)
            return {};
        // Labelled hydrogens count for nothing here: the name of the unlabelled molecule is
        // numbered first ("chlorobenzene-4-<i>d</i>").
        auto heavy = [](const vrMolecule& mol) {
            int n = 0;
            for (int a = 0; a < mol.GetNA(); ++a)
                n += mol.GetAtom(a)->GetElement() != 1 ? 1 : 0;
            return n;
        };
        if (!IsSubstituent() && heavy(m_ownMolecule) == heavy(lead.GetMolecule()) + allChainAtoms.Count()) {
            // One substituent on a ring whose atoms are all alike, or on a chain of two alike
            // atoms: "ethylbenzene", "chloroethane". A mass label sets no end apart
            // ("chloroethane-1-<sup>13</sup>C"): the locants are those of the unlabelled name.
            if (alikeRing)
                return {};
            const int first = chainAtoms.NextMem(-1);
            int last = first;
            for (int a = first; a >= 0; a = chainAtoms.NextMem(a))
                last = a;
            const vrAtom* one = first >= 0 ? m_ownMolecule.GetAtom(first) : nullptr;
            const vrAtom* two = last >= 0 ? m_ownMolecule.GetAtom(last) : nullptr;
            if (!parent.IsRing() && GetNumAtoms() == 2 && one && two && one->GetElement() == two->GetElement() &&
                one->GetCharge() == two->GetCharge() && one->GetRadical() == two->GetRadical())
                return {};
        } else if (alikeRing && units > 1 && substituents.size() == 1 && parent.GetSubstituents().size() == 2 &&
                   lead.GetParentAttachmentAtoms().Count() == 1) {
            return {};
        }
    }
    // Every hydrogen of the parent replaced by one kind of prefix: no locants
    // ("hexachloroethane", "pentachloropyridine"), except on a heteromonocycle whose suffix cites
    // its locants ("5-methyl-1,3,4-thiadiazol-2-amine").
    if (!required && !IsSubstituent() && static_cast<int>(substituents.size()) == GetSubstituentCount(false)) {
        int hydrogens = 0;
        for (int a = chainAtoms.NextMem(-1); a >= 0; a = chainAtoms.NextMem(a))
            hydrogens += vrNumImplicitHydrogens(m_ownMolecule, a);
        const bool heteroMonocycleSuffix = group && parent.IsRing() && !parent.IsRingAssembly() &&
            parent.GetFusionAtoms().Count() == 0 && parent.GetBridgeheadAtoms().Count() == 0 &&
            parent.GetHeteroatoms().Count() > 0;
        if (hydrogens == 0 && !heteroMonocycleSuffix)
            return {};
    }

    // 5. In locant order.
    std::sort(locants.begin(), locants.end());
    std::string text;
    for (const SNLocant& locant : locants)
        text += (text.empty() ? "" : ",") + locant.Get();
    return text;
}

namespace {

// True when the two acid groups of an ester, each with one word of its own, are exchanged by the
// acid's symmetry (the words left out): either way round is the same molecule, so the unlike
// words need no locants ("cyclohexyl ethyl phthalate"); an acid that tells its groups apart
// locates them ("1-ethyl 5-methyl 2-methylpentanedioate").
bool EsterGroupsExchangedByAcid(const SNNamedObject& named, const SNFunctionalGroup& group)
{
    const SNFunctionalGroupMatches& matches = group.GetFunctionalMatches();
    if (matches.size() != 2 || named.IsSubstituent())
        return false;
    const vrMolecule& mol = named.GetMolecule();
    vrSet acid;
    if (mol.GetNA() > 0)
        acid.FillRange(0, mol.GetNA() - 1);
    std::map<int, int> wordsOnMatch;
    for (const SNParentSubstituent* word : group.GetSubstituents()) {
        if (!word)
            return false;
        for (size_t m = 0; m < matches.size(); ++m)
            if (matches[m].memberAtoms.Intersects(word->GetParentAttachmentAtoms()))
                ++wordsOnMatch[static_cast<int>(m)];
        for (const int a : word->GetSubToMoleculeAtoms())
            if (a >= 0 && a < mol.GetNA())
                acid.SetMem(a, false);
    }
    if (wordsOnMatch.size() != 2 || wordsOnMatch[0] != 1 || wordsOnMatch[1] != 1)
        return false;
    const vrSet bonds = vrJoiningBonds(mol, acid);
    const vrSymmetry symmetry(mol, 0, &acid, &bonds, vrSymCanVers::kDefaultVersion,
                              static_cast<const vrSetArray*>(nullptr), static_cast<const vrSetArray*>(nullptr));
    symmetry.Perceive();
    return symmetry.AtomsOrbitNumber(matches[0].centralAtom) == symmetry.AtomsOrbitNumber(matches[1].centralAtom);
}

}  // namespace

std::string SNNamedObject::GetPrincipalGroupLocants(const std::vector<SNNamedObjectSubstituent*>& substituents,
                                                    bool oneGroup) const
{
    // The principal group's syntax says where each substituent on its atoms stands
    // ("<i>N</i>,<i>N</i>", "<i>N</i><sup>1</sup>", "1-ethyl 4-methyl", "<i>O</i>-ethyl"), or that
    // its words need no locants ("diethyl butanedioate").
    const SNParentHydride& parent = GetParentBaseChain();
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(parent.GetPrincipalGroup());
    if (!group || substituents.empty())
        return {};
    group->FindSubstituents(parent);
    // An amino acid's two ester groups of one word are its own: "dimethyl glutamate".
    if (oneGroup && group->GetBaseType() == baseTypeCarboxylicEster && group->GetNumMatches() == 2 &&
        group->IsAminoAcid(*this))
        return {};
    std::string locants =
        group->GetLocant(*this, substituents, substituents.front()->GetParentAttachmentAtoms().Count() > 1);
    // Nor do unlike words one on each of two ester groups that the acid's symmetry exchanges.
    if (!locants.empty() && group->GetBaseType() == baseTypeCarboxylicEster && parent.GetDuplicateChains().empty() &&
        EsterGroupsExchangedByAcid(*this, *group))
        locants.clear();
    return locants;
}

std::string SNNamedObject::GetEntryLocants(const std::vector<SNNamedObjectSubstituent*>& substituents, bool oneGroup)
{
    SNParentHydride& parent = GetParentBaseChain();
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(parent.GetPrincipalGroup());
    const vrSet principalAtoms = group ? parent.GetAllPrincipalAtoms() : vrSet();
    // A retained name's fixed numbering holds the locants of its group atoms too.
    const bool abasLocants = dynamic_cast<const SNFixedABASLocants*>(m_fixedLocants.get()) != nullptr;
    std::vector<SNNamedObjectSubstituent*> onGroup, others;
    for (SNNamedObjectSubstituent* substituent : substituents)
        (!abasLocants && substituent->GetParentAttachmentAtoms().Intersects(principalAtoms) ? onGroup : others)
            .push_back(substituent);
    SNNamedObjectSubstituent& lead = *substituents.front();
    const bool severalAtoms = lead.GetParentAttachmentAtoms().Count() > 1;
    std::string text = GetPrincipalGroupLocants(onGroup, oneGroup);
    // Hydro prefixes of a saturated parent need no locants ("decahydronaphthalene"); a spiro
    // union's cite the positions of its components all the same.
    if (others.empty() ||
        (lead.GetStructureName(false, nullptr, nullptr, nullptr) == "hydro" && parent.IsSaturated() &&
         parent.GetBaseType() != baseTypeSpiro))
        return text;
    std::string rest;
    if (group && group->IsAminoAcid(*this)) {
        // An amino acid's own numbering and nitrogen marks; a lone substituent on the nitrogen
        // next to the acid carbon's neighbour cites none.
        rest = group->GetLocant(*this, others, severalAtoms);
        if (AminoAcidNeighbourCitesNoLocant(lead))
            rest.clear();
    } else {
        rest = GetSubstituentNumberingString(others, !onGroup.empty() && !text.empty());
    }
    if (!text.empty() && !rest.empty())
        text += ",";
    return text + rest;
}

bool SNNamedObject::AminoAcidNeighbourCitesNoLocant(const SNNamedObjectSubstituent& lead) const
{
    const SNParentHydride& parent = GetParentBaseChain();
    const SNSubstituentMap& map = parent.GetSubstituents();
    const SNPrincipalGroup* group = parent.GetPrincipalGroup();
    if (!group || map.size() != 1 || map.begin()->second.size() != 1)
        return false;
    const vrMolecule& mol = m_ownMolecule;
    const vrSet near = vrAlpha_AA(mol, lead.GetParentAttachmentAtoms());
    for (int m = 0; m < group->GetNumMatches(); ++m) {
        const int at = group->GetMatchParentAtom(m);
        if (at >= 0 && vrAlpha_AA(mol, at).Intersects(near))
            return true;
    }
    return false;
}

void SNNamedObject::NameOrderedSubstituentGroup(const std::vector<SNParentHydride::SNSubstituentsByName>& groups,
                                                std::string& skeletonPrefix, std::string& principalGroupPrefix,
                                                std::string& forwardLocants, std::string& forwardMultipliers,
                                                std::string& wholePrefix, molecularBaseType filter)
{
    const bool oxideRun = filter == baseTypeHeteroatomOxide;
    const SNParentHydride& parent = GetParentBaseChain();
    const SNPrincipalGroup* principal = parent.GetPrincipalGroup();
    const vrSet principalAtoms = principal ? parent.GetAllPrincipalAtoms() : vrSet();
    // The words in front of an ester name stand apart, each followed by the separator of its
    // syntax ("ethyl methyl butanedioate").
    const auto* functional = dynamic_cast<const SNFunctionalGroup*>(principal);
    const std::string separator =
        functional && functional->GetSyntax() ? functional->GetSyntax()->GetSubstituentSeparator() : "-";
    const bool spacedWords = !separator.empty() && separator[0] == ' ';
    auto onPrincipalAtom = [&](const SNNamedObjectSubstituent& substituent) {
        return substituent.GetParentAttachmentAtoms().Intersects(principalAtoms);
    };
    auto onPrincipalChalcogen = [&](const SNNamedObjectSubstituent& substituent) {
        const int at = substituent.GetParentAttachmentAtoms().NextMem(-1);
        return onPrincipalAtom(substituent) && at >= 0 &&
            GetChalcogenSet().IsMem(m_ownMolecule.GetAtom(at)->GetElement());
    };
    bool firstEntry = true;
    for (const auto& group : groups)
        for (const auto& [fullName, list] : group) {
            std::vector<SNNamedObjectSubstituent*> substituents;
            for (const SNParentSubstituent* substituent : list)
                substituents.push_back(Named(substituent));
            SNNamedObjectSubstituent& lead = *substituents.front();
            const int count = static_cast<int>(substituents.size());

            // 1. Filter: a whole molecule's heteroatom oxides are the oxide term's, not prefixes.
            if (oxideRun != (!IsSubstituent() && lead.GetBaseType() == baseTypeHeteroatomOxide))
                continue;
            const bool wordInFront = spacedWords && onPrincipalChalcogen(lead);

            // 2. Locants.
            std::string locants = GetEntryLocants(substituents, groups.size() == 1);
            const std::string locantText = locants.empty() ? std::string() : locants + "-";

            // 4. (before 3: whether a benzyl name carries ring groups is known once it is named.)
            std::string name = lead.GetStructureName(false, nullptr, nullptr, nullptr);
            if (oxideRun && !name.empty())
                name.back() = 'e';

            // 3. Multiplier. Words in front with locants or marks of their own take bis, tris:
            // "bis(prop-2-en-1-yl)".
            std::string multiplier;
            bool enclosedMultiplier = GetNameMultiplicity(lead, count, multiplier);
            if (count > 1 && multiplier == GetMultiplicityPrefix(count, false) && wordInFront &&
                NeedParens(lead, {}, true)) {
                multiplier = GetKisMultiplicityPrefix(count);
                enclosedMultiplier = true;
            }

            // 5. and 6. Enclosure. The substituent's own texts decide (NeedParens): where it stands
            // at the start of its word or after another prefix, with locants or a multiplier in
            // front. A word in front of an ester's name is a word of its own: enclosed only behind
            // a multiplier ("2-chloroethyl acetate", "bis(2-chloroethyl)"), and its descriptors
            // stand in front of it ("(2<i>S</i>)-butan-2-yl acetate").
            const bool leadingPlace = forwardLocants.empty() && wholePrefix.empty() && firstEntry;
            const bool atStart = !(!multiplier.empty() && spacedWords) &&
                (firstEntry || (!wholePrefix.empty() && !separator.empty() && wholePrefix.back() == separator[0]));
            bool enclose = false;
            if (wordInFront) {
                // An italic descriptor after an element letter is enclosed, as on an amide's
                // nitrogen, so that the letters do not run together ("<i>O</i>-(<i>sec</i>-butyl)").
                const bool italicAfterLetter = locants.rfind("<i>", 0) == 0 && name.rfind("<i>", 0) == 0;
                enclose = enclosedMultiplier ||
                    ((count > 1 || !locants.empty()) && (italicAfterLetter || NeedParens(lead, locants, true)));
            } else {
                // Residues of amino acids in a chain stand bare, but on a parent that is no amino
                // acid the chain is enclosed.
                const SNFunctionalGroup* leadGroup = SNPrincipalFunctionalGroup(lead);
                const bool namedAmino = functional && functional->IsAminoAcid(*this);
                const SNNamedObjectSubstituent* only = lead.HasSubstituents() ? SNOnlySubstituent(lead) : nullptr;
                const SNFunctionalGroup* onlyGroup = only ? SNPrincipalFunctionalGroup(*only) : nullptr;
                const bool chained = leadGroup && leadGroup->IsAminoAcid(lead) &&
                    ((namedAmino && parent.GetSubstituents().size() == 1) ||
                     (onlyGroup && onlyGroup->IsAminoAcid(*only)));
                if (chained && !namedAmino)
                    enclose = true;
                else if (NeedParens(lead, locantText, !multiplier.empty(), enclosedMultiplier, GetNumAtoms(), atStart))
                    enclose = !chained || !locants.empty();
                else if (lead.GetParentBaseChain().HasSubstituentsBesideHydro() && !chained)
                    enclose = true;
                // A substituent with descriptors of its own has been enclosed by NeedParens already,
                // so this object's descriptors are not asked for while its prefix is built.
                // Marks the multiplier asks for stand in any case ("tris(decyl)silane").
                enclose = enclose || enclosedMultiplier;
            }

            // 7. A multiplied italic prefix takes a hyphen: "di-<i>tert</i>-butyl".
            const std::string dash = !multiplier.empty() && !enclose && name.rfind("<i>", 0) == 0 ? "-" : "";
            const int mark = GetEnclosingMarkType(name);
            const std::string open = enclose ? ENCLOSING_MARK::GetOpen(mark) : "";
            const std::string close = enclose ? ENCLOSING_MARK::GetClose(mark) : "";
            std::string marked = open + name + close;
            const std::string body = multiplier + dash + marked;

            // 8. Joiner: none at the start of a word or after an opening mark; a word on a principal
            // chalcogen takes the separator of its syntax; else a hyphen between a prefix and the
            // locants of the next one ("chloro-4-methyl"), none before "hydro" without locants.
            std::string joiner;
            const bool afterSeparator =
                !wholePrefix.empty() && !separator.empty() && wholePrefix.back() == separator[0];
            if (!(!wholePrefix.empty() && wholePrefix.back() == '(') && !afterSeparator) {
                if (onPrincipalChalcogen(lead))
                    joiner = separator;
                else if (!wholePrefix.empty() && wholePrefix.back() != '-' && !locantText.empty())
                    joiner = "-";
                if (name == "hydro" && locantText.empty())
                    joiner.clear();
            }

            // 9. The leading entry: its locants, its multiplier, the opening mark and the
            // substituent's own leading texts (descriptors, leading locants and multiplier: the
            // head of its name) stand in the forward texts; the rest of its name in the entry
            // text, so that an alphabetization reads the prefix as its key
            // ("4-(2-" and "chloroethyl)", "4-(", "tri" and "fluoromethyl)"). An enclosed
            // multiplier stays with its marks (step 10). 10. Every other entry is cited whole.
            std::string entry;
            bool forwarded = false;
            const SNNamedObject& texts = lead;
            std::string head, rest;
            if (leadingPlace && !enclosedMultiplier) {
                // The entry as the substituent's name parts compose it; a name its parts do not
                // make up goes whole into the entry.
                const size_t own = ComposeLeadingEntry(lead, enclose, name);
                head = own != std::string::npos ? name.substr(0, own) : std::string();
                rest = own != std::string::npos ? name.substr(own) : name;
            }
            if (!rest.empty()) {
                const std::string lifted = open + head;
                if (!multiplier.empty()) {
                    forwardLocants += locantText;
                    forwardMultipliers += multiplier + dash + lifted;
                } else {
                    // Without a multiplier of its own the entry's multiplier is the substituent's,
                    // where the lifted head ends with it (a name opened by a mark of its own
                    // lifts the mark alone).
                    const std::string& ownMultiplier = texts.m_forwardMultipliers;
                    const bool endsWithOwn = lifted.size() >= ownMultiplier.size() &&
                        lifted.compare(lifted.size() - ownMultiplier.size(), ownMultiplier.size(), ownMultiplier) == 0;
                    const size_t kept = endsWithOwn ? lifted.size() - ownMultiplier.size() : lifted.size();
                    forwardLocants += locantText + lifted.substr(0, kept);
                    if (endsWithOwn)
                        forwardMultipliers += ownMultiplier;
                }
                // The oxide term's run has forward texts of its own.
                if (!oxideRun) {
                    m_liftedLeadingText = lifted;
                    m_leadingEntryLocants = locantText;
                }
                entry = rest + close;
                forwarded = true;
            } else if (leadingPlace) {
                forwardLocants += locantText;
                if (!oxideRun)
                    m_leadingEntryLocants = locantText;
                entry = body;
                forwarded = true;
            } else {
                // A word's space is written after it, not in front of the next one.
                entry = (joiner == " " ? std::string() : joiner) + locantText + body;
            }
            firstEntry = false;

            // 11. Trailing separator: the words in front end in theirs, the oxide term's words in
            // a space ("1-oxide 4-sulfide").
            if (wordInFront)
                entry += separator;
            else if (oxideRun)
                entry += " ";

            // What was cited, for namers that cite other prefixes among these.
            if (!oxideRun) {
                // An entry on the skeleton that omits its locants may be asked for them.
                if (locants.empty() && !wordInFront && name != "hydro" &&
                    std::none_of(substituents.begin(), substituents.end(),
                                 [&](const SNNamedObjectSubstituent* s) { return onPrincipalAtom(*s); }))
                    m_unlocatedEntries.emplace_back(m_citedEntries.size(), substituents);
                SNCitedEntry& cited = m_citedEntries.emplace_back();
                cited.alphabetizationName = lead.GetAlphabetizationName();
                cited.locants = std::move(locants);
                cited.multiplier = dash.empty() ? std::move(multiplier) : multiplier + dash;
                cited.text = std::move(marked);
                if (!leadingPlace && joiner != " ")
                    cited.joiner = std::move(joiner);
                if (wordInFront)
                    cited.trailing = separator;
                cited.wordInFront = wordInFront;
            }

            // 12. Distribution.
            if ((forwarded && !forwardLocants.empty()) || onPrincipalAtom(lead))
                principalGroupPrefix += entry;
            else
                skeletonPrefix += entry;
            wholePrefix += entry;
        }
}

size_t SNNamedObject::ComposeLeadingEntry(SNNamedObject& lead, bool enclosed, const std::string& name)
{
    // The parts are read as its name was built of them and laid along the name in turn: first
    // what goes forward (its descriptors, leading locants and multiplier), then the entry.
    size_t at = 0;
    auto take = [&](const std::string_view part) {
        if (name.compare(at, part.size(), part) != 0)
            return false;
        at += part.size();
        return true;
    };
    if (!take(lead.m_nameStereoMarkers) || !take(lead.m_forwardLocants) || !take(lead.m_forwardMultipliers))
        return std::string::npos;
    const size_t headSize = at;
    const std::string& front = lead.m_baseFront;
    if (lead.m_baseName.compare(0, front.size(), front) != 0)
        return std::string::npos;
    const std::string_view base = std::string_view(lead.m_baseName).substr(front.size());
    static const std::string none;
    const std::string& hydrogen = lead.m_indicatedHydrogenPrefixOn ? lead.m_indicatedHydrogenPrefix : none;
    const std::string& assemblyLocants = lead.m_ringAssemblyLocants;
    const std::string& assemblyMultiplier = lead.m_ringAssemblyMultiplier;
    const std::string& heteroLocants = lead.m_heterocycleLocants;
    const std::string& lambda = lead.m_lambdaPrefix;
    auto last = [&] { return at > headSize ? name[at - 1] : '\0'; };
    // A prefix that is the base name itself, with nothing around it, counts for none. The texts
    // the alphabetization name took for good belong to the prefix from then on.
    const bool bare = lead.m_namePrefix == base && lead.m_frontTakenByKey.empty() && lead.m_fullName == base &&
        headSize == 0 && assemblyMultiplier.empty() && assemblyLocants.empty() && hydrogen.empty() &&
        heteroLocants.empty();
    if ((!bare && (!take(lead.m_namePrefix) || !take(lead.m_frontTakenByKey))) || !take(hydrogen))
        return std::string::npos;
    // The lambda letter matters only beside a bonding number or at the stem's start.
    const bool lambdaAsked = !lambda.empty() || (!base.empty() && (base[0] == '<' || base[0] == 'l'));
    const std::string lambdaLetter = lambdaAsked ? GetLambdaPrefix() : none;
    static const std::string symbolFont = "<font face=\"Symbol\">";
    if (!lambda.empty() && last() != '\0' && last() != '-' &&
        (lambda.find(lambdaLetter) != std::string::npos || lambda.find(symbolFont) != std::string::npos) &&
        last() != '(' && last() != '[' && last() != '{' && !take("-"))
        return std::string::npos;
    if (enclosed) {
        if (!take(lambda) || !take(assemblyLocants) || !take(assemblyMultiplier) || !take(heteroLocants))
            return std::string::npos;
        // A bonding number the stem begins with ("lambda5-phosphanyl") stands apart from the prefix.
        if (last() != '\0' && last() != '-' && base.size() > lambdaLetter.size() && !lambdaLetter.empty() &&
            base.compare(0, lambdaLetter.size(), lambdaLetter) == 0) {
            const size_t after = lambdaLetter.size();
            if ((base.compare(after, 5, "<sup>") == 0 || std::isdigit(static_cast<unsigned char>(base[after]))) &&
                !take("-"))
                return std::string::npos;
        }
    } else if (!take(assemblyLocants) || !take(assemblyMultiplier) || !take(heteroLocants) || !take(lambda)) {
        return std::string::npos;
    }
    // The base name ends the entry.
    return take(base) && at == name.size() ? headSize : std::string::npos;
}

int SNNamedObject::GetMaxPossibleFreeValencesCount() const
{
    const SNParentHydride& parent = GetParentBaseChain();
    const vrMolecule& mol = m_ownMolecule;
    auto capacity = [&](int a) {
        const vrAtom* atom = mol.GetAtom(a);
        return GetHeteroatomStandardBondingNumber(atom->GetElement()) + atom->GetCharge();
    };
    auto bondsOf = [&](const vrSet& bonds) {
        int total = 0;
        for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b))
            total += 2 * SNBondOrder(mol, b);
        return total;
    };
    const SNPrincipalGroup* group = parent.GetPrincipalGroup();
    vrSet counted;
    if (GetNumAtoms() > 0) {
        counted = GetAtoms();
    } else if (group) {
        for (const vrSet& match : group->GetMatches())
            counted += match;
    } else if (mol.GetNA() > 0) {
        counted.FillRange(0, mol.GetNA() - 1);
    }
    int sum = 0;
    for (int a = counted.NextMem(-1); a >= 0; a = counted.NextMem(a))
        sum += capacity(a);
    if (GetNumBonds() > 0) {
        sum -= bondsOf(GetBonds());
    } else if (group) {
        vrSet inside;
        if (GetNumAtoms() == 0)
            for (const vrSet& match : group->GetMatches())
                inside += vrJoiningBonds(mol, match);
        else
            inside = vrAlpha_AB(mol, GetAtoms().NextMem(-1));
        sum -= bondsOf(inside);
    } else if (GetNumAtoms() > 1 && mol.GetNB() > 0) {
        vrSet all;
        all.FillRange(0, mol.GetNB() - 1);
        sum -= bondsOf(all);
    }
    if (const auto* self = dynamic_cast<const SNParentSubstituent*>(this)) {
        const vrMolecule& parentMol = GetParent()->GetMolecule();
        vrSet ends = self->GetParentAttachmentAtoms();
        const vrSet& attachment = self->GetAttachmentAtoms();
        for (int a = attachment.NextMem(-1); a >= 0; a = attachment.NextMem(a))
            ends.SetMem(self->GetSubToMoleculeAtoms()[static_cast<size_t>(a)]);
        const vrSet joining = vrJoiningBonds(parentMol, ends) & vrAlpha_AB(parentMol, self->GetParentAttachmentAtoms());
        for (int b = joining.NextMem(-1); b >= 0; b = joining.NextMem(b))
            sum -= SNBondOrder(parentMol, b);
    }
    return sum;
}

int SNNamedObject::GetSubValencesCount() const
{
    const SNParentHydride& parent = GetParentBaseChain();
    parent.FindSubstituents();
    const vrMolecule& mol = m_ownMolecule;
    int total = 0;
    for (const auto& [atom, list] : parent.GetSubstituents())
        for (const SNParentSubstituent* substituent : list) {
            vrSet ends = substituent->GetParentAttachmentAtoms();
            const vrSet& attachment = substituent->GetAttachmentAtoms();
            for (int a = attachment.NextMem(-1); a >= 0; a = attachment.NextMem(a))
                ends.SetMem(substituent->GetSubToMoleculeAtoms()[static_cast<size_t>(a)]);
            const vrSet joining = vrJoiningBonds(mol, ends) & vrAlpha_AB(mol, substituent->GetParentAttachmentAtoms());
            for (int b = joining.NextMem(-1); b >= 0; b = joining.NextMem(b))
                total += SNBondOrder(mol, b);
        }
    return total;
}

int SNNamedObject::GetEsterGroupValencesCount() const
{
    // An ester's oxygens stand on the chain's acid carbons: their bonds leave those carbons no
    // hydrogen to replace ("ethyl heptafluorobutanoate").
    const SNParentHydride& parent = GetParentBaseChain();
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(parent.GetPrincipalGroup());
    if (!group || group->GetBaseType() != baseTypeCarboxylicEster)
        return 0;
    const vrMolecule& mol = m_ownMolecule;
    const vrSet& chain = parent.GetChainAtoms();
    int total = 0;
    for (const SNFunctionalGroupMatch& match : group->GetFunctionalMatches()) {
        const vrSet outside = match.memberAtoms - chain;
        for (int a = outside.NextMem(-1); a >= 0; a = outside.NextMem(a))
            for (int k = 0; k < vrNatch(mol, a); ++k)
                if (chain.IsMem(vrAatch(mol, a, k)))
                    total += SNBondOrder(mol, vrBatch(mol, a, k));
    }
    return total;
}

bool SNNamedObject::GetPerhalogenoPrefix(const std::vector<SNParentHydride::SNSubstituentsByName>& ordinary,
                                         std::string& prefix, std::vector<SNCitedEntry>& cited)
{
    int entries = 0;
    for (const auto& group : ordinary)
        for (const auto& [fullName, list] : group)
            entries += fullName != "hydro" ? 1 : 0;
    // One kind of halogen in place of every hydrogen of the parent. Without "per" a substituent
    // keeps its locants ("2,3,4,5,6-pentachlorophenyl"): without them the reader takes "isopropyl
    // pentachlorophenyl carbonate" for a multiplied phenyl word.
    if (entries != 1 || (IsSubstituent() && !Options().usePerPrefixes))
        return false;
    const int capacity = GetMaxPossibleFreeValencesCount() - GetEsterGroupValencesCount();
    if (capacity - GetSubValencesCount() != 0)
        return false;
    const SNParentHydride& parent = GetParentBaseChain();
    const bool hydro = !ordinary.empty() && ordinary.back().begin()->first == "hydro";
    for (const auto& group : ordinary) {
        const auto& [fullName, list] = *group.begin();
        const int count = static_cast<int>(list.size());
        if (fullName == "hydro" || count < 4 || count != capacity)
            continue;
        if (!parent.GetUnsaturatedBonds().empty() && hydro)
            continue;
        const vrMolecule& mol = m_ownMolecule;
        for (int a = 0; a < mol.GetNA(); ++a) {
            const vrAtom* atom = mol.GetAtom(a);
            const int standard = GetHeteroatomStandardBondingNumber(atom->GetElement());
            if (atom->GetCharge() == 0 && standard != 0 && vrValence(mol, a) != 0 && vrValence(mol, a) != standard)
                return false;
        }
        const SNParentSubstituent* lead = list.front();
        const vrSet& attachment = lead->GetAttachmentAtoms();
        for (int a = attachment.NextMem(-1); a >= 0; a = attachment.NextMem(a)) {
            const int onParent = lead->GetSubToMoleculeAtoms()[static_cast<size_t>(a)];
            if (!GetHalogenSet().IsMem(mol.GetAtom(onParent)->GetElement()))
                return false;
        }
        SNCitedEntry entry;
        entry.alphabetizationName = Named(lead)->GetAlphabetizationName();
        if (Options().usePerPrefixes) {
            entry.text = "per" + fullName;
        } else {
            entry.multiplier = GetMultiplicityPrefix(count, false);
            entry.text = fullName;
            std::vector<SNNamedObjectSubstituent*> substituents;
            for (const SNParentSubstituent* substituent : list)
                substituents.push_back(Named(substituent));
            entry.omittedLocants = GetSubstituentNumberingString(substituents, true);
        }
        prefix = entry.Cited();
        cited.push_back(std::move(entry));
        if (ordinary.size() > 1 && hydro) {
            const auto& [hydroName, hydroList] = *ordinary.back().begin();
            SNCitedEntry hydrogens;
            hydrogens.alphabetizationName = Named(hydroList.front())->GetAlphabetizationName();
            hydrogens.multiplier = GetMultiplicityPrefix(static_cast<int>(hydroList.size()), false);
            hydrogens.text = hydroName;
            prefix += hydrogens.Cited();
            cited.push_back(std::move(hydrogens));
        }
        return true;
    }
    return false;
}

void SNNamedObject::CheckOutFrontEsterLocants(const std::vector<SNParentHydride::SNSubstituentsByName>& outFront,
                                              const std::string* forwardLocants) const
{
    if (outFront.size() < 2 || !(forwardLocants ? *forwardLocants : m_forwardLocants).empty())
        return;
    std::map<std::string, vrSet> gathered;
    int bridgingEntries = 0;
    for (const auto& group : outFront)
        for (const auto& [fullName, list] : group) {
            if (list.size() == 1 && list.front()->GetParentAttachmentAtoms().Count() >= 2) {
                ++bridgingEntries;
                continue;
            }
            for (const SNParentSubstituent* substituent : list)
                gathered[fullName] += substituent->GetParentAttachmentAtoms();
        }
    const int groups = static_cast<int>(outFront.size());
    if (groups - bridgingEntries <= 1 || (groups == 2 && bridgingEntries == 1))
        return;
    // The words in front of an ester name cite no locants: atoms one word stands for must be
    // the oxygens of one acid group.
    const vrMolecule& mol = m_ownMolecule;
    for (const auto& [fullName, atoms] : gathered)
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            for (int b = atoms.NextMem(a); b >= 0; b = atoms.NextMem(b))
                if (!vrAlpha_AA(mol, a).Intersects(vrAlpha_AA(mol, b)))
                    ThrowSNException(1234);
}

// The first hydrogen word of the ordinary groups is cited with the words in front of an ester
// name ("ethyl hydrogen butanedioate"): as its own group when others share its group.
void SNNamedObject::MoveOutFrontHydrogen(std::vector<SNParentHydride::SNSubstituentsByName>& ordinary,
                                         std::vector<SNParentHydride::SNSubstituentsByName>& outFront) const
{
    if (outFront.empty() || !GetParentBaseChain().GetDuplicateChains().empty())
        return;
    const std::string words[] = {GetHydrogenName(1), GetHydrogenName(2), GetHydrogenName(3)};
    for (auto group = ordinary.begin(); group != ordinary.end(); ++group)
        for (auto entry = group->begin(); entry != group->end(); ++entry) {
            if (std::find(std::begin(words), std::end(words), entry->first) == std::end(words))
                continue;
            if (group->size() == 1) {
                outFront.push_back(std::move(*group));
                ordinary.erase(group);
            } else {
                outFront.push_back(SNParentHydride::SNSubstituentsByName{*entry});
                group->erase(entry);
            }
            return;
        }
}

namespace {

bool SNStartsWith(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

// A multiplied parent whose name begins with a heteroatom's stem or replacement prefix
// ("thiophene" and "chromane" aside): its multiplier must not run into that stem.
bool SNBeginsWithHeteroatomStem(const std::string& base)
{
    if (base.empty() || !std::isalpha(static_cast<unsigned char>(base[0])) || base == "thiophene" || base == "chromane")
        return false;
    for (const int element : {16, 34, 52, 84})
        if (const std::string& stem = GetChalcogenBaseName(element); !stem.empty() && SNStartsWith(base, stem.c_str()))
            return true;
    for (int element = 2; element <= 112; ++element) {
        if (element == 6)
            continue;
        for (const bool hydride : {false, true})
            if (const std::string stem = GetHeteroatomSubstitutionName(element, hydride);
                stem.size() > 1 && stem.find('%') == std::string::npos && SNStartsWith(base, stem.c_str()))
                return true;
    }
    return false;
}

}  // namespace

bool SNIsCompoundGroupWord(const SNParentSubstituent* group, const std::string& word)
{
    if (SNNeedsEnclosing(word))
        return true;
    const auto* named = dynamic_cast<const SNNamedObject*>(group);
    return named && named->HasSubstituents();
}

bool SNHasRetainedMonocycleStem(const std::string& base)
{
    for (const char* retained : {"pyr", "furan", "thiophen", "selenophen", "tellurophen", "imidazol", "piper",
                                 "morpholin", "isoxazol", "isothiazol"})
        if (base.rfind(retained, 0) == 0)
            return true;
    return false;
}

std::string SNNamedObject::GetMultipliedParentOpening(bool ordinaryGroups)
{
    const SNParentHydride& parent = GetParentBaseChain();
    const int units = static_cast<int>(parent.GetDuplicateChains().size()) + 1;
    const std::string base = GetBaseName("-", "-");
    const molecularBaseType kind = parent.GetBaseType();
    const molecularBaseType type = GetBaseType();
    const int chainAtoms = parent.GetChainAtoms().Count();
    const SNPrincipalGroup* principal = parent.GetPrincipalGroup();
    bool lambda = false;
    const vrSet& atoms = parent.GetChainAtoms();
    for (int a = atoms.NextMem(-1); a >= 0 && !lambda; a = atoms.NextMem(a))
        lambda = SNIsLambdaBondingAtom(m_ownMolecule, a);
    const size_t space = base.find(' ');
    const bool spacedTail = space != std::string::npos && space + 1 < base.size() &&
        (std::isdigit(static_cast<unsigned char>(base[space + 1])) || base.compare(space + 1, 5, "oxide") == 0);
    // Units that are ring assemblies without prefixes: the assembly's own locants are no locants
    // of the units', and it stands enclosed after "di" ("4,4''-oxydi(1,1'-biphenyl)").
    if (parent.IsRingAssembly() && !ordinaryGroups && !IsSubstituent()) {
        m_multipliedParentEnclosure = true;
        return GetMultiplicityPrefix(units, false) + "(";
    }
    // The units' locants, indicated hydrogen or heteroatom stems in front, and parents whose
    // multiplier would run into their own name, are enclosed after "bis", "tris" ...
    const bool enclosed = (!parent.IsRing() && chainAtoms > 0 && chainAtoms % 10 == 0) || !m_baseFront.empty() ||
        (chainAtoms >= 2 && kind == baseTypeHeterochain) || kind == baseTypeBridgedRing || lambda ||
        SNStartsWith(base, "phosph") || (SNStartsWith(base, "carbonat") && units == 2) ||
        SNStartsWith(base, "sulfat") || SNStartsWith(base, "sulfit") || SNStartsWith(base, "azinat") ||
        SNStartsWith(base, "sulfuro") || (SNStartsWith(base, "sulfo") && (type == 5 || type == 44)) ||
        SNStartsWith(base, "silicat") || SNStartsWith(base, "oxazol") ||
        (base == "decyl" && units >= 3 && units <= 9) || (SNStartsWith(base, "benzo") && kind == baseTypeFusedRing) ||
        spacedTail || (principal && std::isdigit(static_cast<unsigned char>(base.front()))) ||
        SNBeginsWithHeteroatomStem(base) || IsSubstituent() || ordinaryGroups || type == 95 ||
        HasHantzschWidmanName() || (kind == baseTypeHeteroMonocycle && !SNHasRetainedMonocycleStem(base)) ||
        ((SNStartsWith(base, "carbono") || SNStartsWith(base, "carbonazid")) && type == baseTypeCarbonEster);
    if (enclosed) {
        m_multipliedParentEnclosure = true;
        return GetKisMultiplicityPrefix(units) + "(";
    }
    std::string opening = GetMultiplicityPrefix(units, false);
    // Locants inside the units' name: "di(cyclohexan-1-ol)", "di(cyclopent-2-ene)"; an oxide
    // term cited after the units' name, once a rebuild has formed it.
    if (!m_oxideTerm.empty() || type == baseTypeHeteroatomOxide || type == 84 ||
        (principal && principal->GetNumMatches() >= 2 && !HasTrivialName()) ||
        base.find_first_of("-0123456789") != std::string::npos) {
        m_multipliedParentEnclosure = true;
        opening += "(";
    }
    return opening;
}

namespace {

// The words in front whose groups sit on the first unit's group atoms alone: the unit's own words,
// taken out of `outFront`.
std::vector<SNParentHydride::SNSubstituentsByName>
TakeUnitWordsInFront(std::vector<SNParentHydride::SNSubstituentsByName>& outFront, const vrSet& unitAtoms)
{
    std::vector<SNParentHydride::SNSubstituentsByName> taken;
    for (auto group = outFront.begin(); group != outFront.end();) {
        SNParentHydride::SNSubstituentsByName own;
        for (auto entry = group->begin(); entry != group->end();) {
            const bool unitOnly =
                std::all_of(entry->second.begin(), entry->second.end(), [&](const SNParentSubstituent* s) {
                    const auto* named = dynamic_cast<const SNNamedObjectSubstituent*>(s);
                    return named && named->GetParentAttachmentAtoms().Count() > 0 &&
                        unitAtoms.Contains(named->GetParentAttachmentAtoms());
                });
            if (unitOnly) {
                own.insert(*entry);
                entry = group->erase(entry);
            } else {
                ++entry;
            }
        }
        if (!own.empty())
            taken.push_back(std::move(own));
        group = group->empty() ? outFront.erase(group) : group + 1;
    }
    return taken;
}

}  // namespace

std::string SNNamedObject::GetNamePrefix()
{
    // A refresh asked for by another step rebuilds the prefix, except on an oxime whose prefix is
    // switched off: its substituents are cited by the oxime's own words.
    const bool cached = m_prefixReady || m_noNamePrefix || !m_namePrefix.empty() || !m_forwardLocants.empty();
    if (cached &&
        (!m_prefixRefresh ||
         (m_noNamePrefix && (m_principalKind == baseTypeAldehydeOxime || m_principalKind == baseTypeKetoneOxime))))
        return m_namePrefix;
    m_prefixRefresh = false;
    m_liftedLeadingText.clear();
    m_leadingEntryLocants.clear();
    m_citedEntries.clear();
    m_citedEntriesWhole = true;
    m_unlocatedEntries.clear();
    Initialize();
    SNParentHydride& parent = GetParentBaseChain();
    // The locants of the prefixes are read on the parent as its indicated hydrogen leaves it. A
    // bridged fused parent places its hydrogen on the base ring set its own name chooses; it is
    // asked only for its hydro prefixes.
    if (parent.GetBaseType() != baseTypeBridgedFusedRing || parent.CitesHydroAsSubstituents())
        parent.AssignIndicatedHydrogens();
    parent.FindSubstituents();
    const SNPrincipalGroup* principal = parent.GetPrincipalGroup();
    if (parent.GetSubstituents().empty() && !(principal && principal->HasSubstituents())) {
        if (GetAtomCount() != m_ownMolecule.GetNA())
            ThrowSNException(1030);
        m_prefixReady = true;
        return {};
    }
    std::vector<SNParentHydride::SNSubstituentsByName> ordinary, bridging, outFront;
    parent.LoadSubstituentsByAlphabeticalCitationName(ordinary, bridging, outFront);
    std::vector<SNCitedEntry> perhalogeno;
    if (std::string whole; GetPerhalogenoPrefix(ordinary, whole, perhalogeno)) {
        // An ester's words in front stand before it still: "ethyl perfluorobutanoate".
        if (!outFront.empty()) {
            std::string skeletonWords, principalWords, locants, multipliers, words;
            NameOrderedSubstituentGroup(outFront, skeletonWords, principalWords, locants, multipliers, words);
            whole = locants + multipliers + words + whole;
            m_liftedLeadingText.clear();
        }
        m_citedEntries.insert(m_citedEntries.end(), perhalogeno.begin(), perhalogeno.end());
        m_namePrefix = whole;
        m_prefixReady = true;
        return m_namePrefix;
    }
    // Words in front (esters, "hydrogen"), then the prefixes on several parent atoms, the
    // descriptors of the rest of the name, the opening of a multiplied parent and the ordinary
    // prefixes.
    MoveOutFrontHydrogen(ordinary, outFront);
    m_citesWordsInFront = !outFront.empty();
    // Alike carbonates of one polyol: the units' own words stand inside the multiplied units'
    // name, the polyol's word in front of it ("ethane-1,2-diyl bis(ethyl carbonate)").
    std::vector<SNParentHydride::SNSubstituentsByName> unitWords;
    if (!parent.GetDuplicateChains().empty() && parent.GetChainAtoms().Count() == 0 && principal &&
        SNCarbonatesFiled::AlikeUnits())
        unitWords = TakeUnitWordsInFront(outFront, principal->GetMemberAtoms());
    if (m_onlyWordsInFront) {
        ordinary.clear();
        bridging.clear();
    }
    std::string skeletonPrefix, principalGroupPrefix, forwardLocants, forwardMultipliers, prefix;
    NameOrderedSubstituentGroup(outFront, skeletonPrefix, principalGroupPrefix, forwardLocants, forwardMultipliers,
                                prefix);
    // Whether the words cited locants: the leading word's descriptors, which stand in the
    // forward texts too, are none.
    CheckOutFrontEsterLocants(outFront, &m_leadingEntryLocants);
    // Bridges of a parent that is not multiplied belong to ring names this assembly does not write.
    if (!bridging.empty() && parent.GetDuplicateChains().empty())
        ThrowSNUnsupported(kUnsupported);
    NameOrderedSubstituentGroup(bridging, skeletonPrefix, principalGroupPrefix, forwardLocants, forwardMultipliers,
                                prefix);
    vrSet keptAtoms, keptBonds;
    // The descriptors after the words are placed by what the words open with, the leading one whole.
    std::string cited = forwardLocants + forwardMultipliers + prefix;
    // The other units' own words are the first unit's alike: its word cites their descriptors.
    // (The units are a whole molecule's, which is its own outermost object.)
    if (!unitWords.empty() && !m_prefixRefresh && !IsSubstituent()) {
        vrSet others;
        others.FillRange(0, m_ownMolecule.GetNA() - 1);
        others -= SNWordsInFrontAtoms(m_ownMolecule, outFront);
        others -= SNWordsInFrontAtoms(m_ownMolecule, unitWords);
        others -= parent.GetAllPrincipalAtoms();
        m_ignoredStereoAtoms += others;
        m_citedStereoAtoms += others;
        for (int b = 0; b < m_ownMolecule.GetNB(); ++b)
            if (others.Contains(vrAlpha_BA(m_ownMolecule, b))) {
                m_ignoredStereoBonds.SetMem(b);
                m_citedStereoBonds.SetMem(b);
            }
    }
    const bool stereoAfterWords = CiteStereoAfterWordsInFront(outFront, cited, keptAtoms, keptBonds);
    prefix = cited.substr(forwardLocants.size() + forwardMultipliers.size());
    if (!parent.GetDuplicateChains().empty()) {
        std::string opening = GetMultipliedParentOpening(!ordinary.empty() || !unitWords.empty());
        if (!unitWords.empty()) {
            std::string skeletonWords, principalWords, locants, multipliers, words;
            NameOrderedSubstituentGroup(unitWords, skeletonWords, principalWords, locants, multipliers, words);
            opening += locants + multipliers + words;
        }
        prefix += opening;
        principalGroupPrefix += opening;
        m_citedEntriesWhole = m_citedEntriesWhole && opening.empty();
    }
    m_citedEntriesWhole = m_citedEntriesWhole && !stereoAfterWords;
    SplitHydrazideYlideneEntries(ordinary);
    NameOrderedSubstituentGroup(ordinary, skeletonPrefix, principalGroupPrefix, forwardLocants, forwardMultipliers,
                                prefix);
    // The descriptors cited after the words are not cited again in front of the whole name.
    if (stereoAfterWords && !m_prefixRefresh) {
        m_ignoredStereoAtoms += keptAtoms;
        m_ignoredStereoBonds += keptBonds;
    }
    m_namePrefix = prefix;
    m_forwardLocants = forwardLocants;
    m_forwardMultipliers = forwardMultipliers;
    // The heteroatom oxides of a whole molecule are cited after its name ("1-oxide").
    if (!IsSubstituent()) {
        // The run's forward texts and its principal-group words. A second word ("4-sulfide") goes
        // to the skeleton's entries by the distribution and would be lost: then the whole prefix,
        // which holds every word in order (with no skeleton entry it is the same text).
        std::string skeletonWords, principalWords, locants, multipliers, words;
        NameOrderedSubstituentGroup(ordinary, skeletonWords, principalWords, locants, multipliers, words,
                                    baseTypeHeteroatomOxide);
        m_oxideTerm = locants + multipliers + (skeletonWords.empty() ? principalWords : words);
        if (!m_oxideTerm.empty() && !std::isalpha(static_cast<unsigned char>(m_oxideTerm.back())))
            m_oxideTerm.pop_back();
    }
    m_prefixReady = true;
    return m_namePrefix;
}

vrSet SNWordsInFrontAtoms(const vrMolecule& mol, const std::vector<SNParentHydride::SNSubstituentsByName>& outFront)
{
    vrSet words;
    for (const auto& group : outFront)
        for (const auto& entry : group)
            for (const SNParentSubstituent* substituent : entry.second) {
                words += substituent->GetParentAttachmentAtoms();
                for (const int a : substituent->GetSubToMoleculeAtoms())
                    if (a >= 0 && a < mol.GetNA())
                        words.SetMem(a);
            }
    return words;
}

bool SNNamedObject::CiteStereoAfterWordsInFront(const std::vector<SNParentHydride::SNSubstituentsByName>& outFront,
                                                std::string& prefix, vrSet& keptAtoms, vrSet& keptBonds)
{
    // On a parent without atoms the words are the acid group's own substituents, and every
    // descriptor is a word's: the markers are asked for only once the words' atoms are set aside.
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(GetParentBaseChain().GetPrincipalGroup());
    const bool parentless = group && GetParentBaseChain().GetChainAtoms().Count() == 0;
    if (outFront.empty() || (parentless ? !SNHasStereoDescriptors(*this) : GetStereoMarkers().empty()))
        return false;
    const vrMolecule& mol = m_ownMolecule;
    // The words' own atoms: a centre inside a word is cited in front of it.
    vrSet words = SNWordsInFrontAtoms(mol, outFront);
    if (parentless)
        words += group->GetSubstituentAtomsAsParentAtomNumbers();
    const vrSet wordBonds = vrAlpha_AB(mol, words);
    vrSet allAtoms, allBonds;
    if (mol.GetNA() > 0)
        allAtoms.FillRange(0, mol.GetNA() - 1);
    if (mol.GetNB() > 0)
        allBonds.FillRange(0, mol.GetNB() - 1);
    const vrSet ignoredAtoms = m_ignoredStereoAtoms, ignoredBonds = m_ignoredStereoBonds;
    // Here stand the descriptors of everything but the atoms the words are on ...
    SetIgnoredStereo(words + (ignoredAtoms & (allAtoms - words)), wordBonds + (ignoredBonds & (allBonds - wordBonds)));
    // ... which alone the descriptors in front of the whole name may still cite: the words'
    // atoms come back on any way out, a throw from the markers too.
    struct WordsIgnored {
        SNNamedObject& named;
        ~WordsIgnored() { named.SetIgnoredStereo(vrSet(), vrSet()); }
    } const wordsIgnored{*this};
    std::string markers = GetStereoMarkers();
    // After a word that opens with descriptors of its own, a marker of several without locants
    // ("(<i>R</i>,<i>Z</i>)-") would be read as that word's: it cites each at its locant.
    auto unlocatedOfSeveral = [](const std::string& marker) {
        return marker.size() > 2 && marker.find(',') != std::string::npos &&
            std::none_of(marker.begin(), marker.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    auto opensWithOwnDescriptors = [](const std::string& word) {
        const size_t close = word.find(")-");
        return !word.empty() && word.front() == '(' && close != std::string::npos && word.find('(', 1) > close &&
            word.substr(0, close).find("<i>") != std::string::npos;
    };
    if (unlocatedOfSeveral(markers)) {
        bool ownDescriptors = false;
        for (size_t start = 0; start < prefix.size() && !ownDescriptors;) {
            const size_t end = std::min(prefix.find(' ', start), prefix.size());
            ownDescriptors = opensWithOwnDescriptors(prefix.substr(start, end - start));
            start = end + 1;
        }
        if (ownDescriptors) {
            const SNLocatedStereoMarkers locatedMarkers;
            markers = GetStereoMarkers();
        }
    }
    prefix += markers;
    keptAtoms = (allAtoms - words) + (ignoredAtoms & words);
    keptBonds = (allBonds - wordBonds) + (ignoredBonds & wordBonds);
    // The acid group's words cite their own descriptors, which the whole name has no locant for.
    if (parentless) {
        keptAtoms = allAtoms;
        keptBonds = allBonds;
    }
    return true;
}

void SNNamedObject::SplitHydrazideYlideneEntries(std::vector<SNParentHydride::SNSubstituentsByName>& ordinary)
{
    const SNParentHydride& parent = GetParentBaseChain();
    if (GetBaseType() != baseTypeCarboxylicHydrazide)
        return;
    const bool abasLocants = dynamic_cast<const SNFixedABASLocants*>(m_fixedLocants.get()) != nullptr;
    const vrSet principalAtoms = parent.GetAllPrincipalAtoms();
    for (size_t g = 0; g < ordinary.size(); ++g) {
        std::vector<SNParentHydride::SNSubstituentsByName> split;
        for (auto& [fullName, list] : ordinary[g]) {
            if (list.size() < 2 || abasLocants)
                continue;
            const std::string firstMarkers = Named(list.front())->GetStereoMarkers();
            bool differs = false;
            for (const SNParentSubstituent* substituent : list) {
                const vrSet& attachment = substituent->GetAttachmentAtoms();
                const int at = attachment.NextMem(-1);
                if (at < 0 || !substituent->GetParentAttachmentAtoms().Intersects(principalAtoms))
                    continue;
                SNNamedObjectSubstituent* named = Named(substituent);
                if (named->GetBaseBondOrder(at) == 2 && named->GetStereoMarkers() != firstMarkers) {
                    differs = true;
                    break;
                }
            }
            if (!differs)
                continue;
            // (E) and (Z) ylidenes alike but for their bond are cited one by one, not multiplied.
            std::vector<const SNParentSubstituent*> kept, moved;
            for (const SNParentSubstituent* substituent : list)
                (Named(substituent)->GetStereoMarkers() == firstMarkers ? kept : moved).push_back(substituent);
            list = std::move(kept);
            split.push_back(SNParentHydride::SNSubstituentsByName{{fullName, std::move(moved)}});
        }
        ordinary.insert(ordinary.begin() + static_cast<std::ptrdiff_t>(g) + 1, split.begin(), split.end());
        g += split.size();
    }
}

std::string SNNamedObject::GetOxideTerm()
{
    GetNamePrefix();
    return m_oxideTerm;
}

std::string SNNamedObject::GetForwardLocants()
{
    GetNamePrefix();
    return m_forwardLocants;
}

std::string SNNamedObject::GetForwardMultipliers()
{
    GetNamePrefix();
    return m_forwardMultipliers;
}

std::string SNNamedObject::GetPrefixWithLeadingEntry()
{
    const std::string prefix = GetNamePrefix();
    return prefix.empty() ? prefix : m_liftedLeadingText + prefix;
}

SNCitedPrefixes SNNamedObject::GetCitedPrefixes()
{
    const std::string prefix = GetNamePrefix();
    SNCitedPrefixes cited;
    if (prefix.empty())
        return cited;
    cited.entries = m_citedEntries;
    for (const auto& [index, substituents] : m_unlocatedEntries)
        if (index < cited.entries.size() && cited.entries[index].locants.empty())
            cited.entries[index].omittedLocants = GetSubstituentNumberingString(substituents, true);
    cited.whole = m_citedEntriesWhole;
    cited.hyphenBeforeParent = prefix.back() == '-';
    // Hydro prefixes stand next to the parent, whatever is cited among the others.
    size_t others = cited.entries.size();
    while (others > 0 && cited.entries[others - 1].text == "hydro" && !cited.entries[others - 1].wordInFront)
        --others;
    if (others < cited.entries.size()) {
        cited.hyphenBeforeParent = others > 0 && cited.entries[others].joiner == "-";
        cited.entries.resize(others);
    }
    return cited;
}

bool SNNamedObject::CitesSubstituentPrefixes()
{
    if (GetNamePrefix().empty())
        return false;
    const bool hydroOnly = m_citedEntriesWhole && !m_citedEntries.empty() &&
        std::all_of(m_citedEntries.begin(), m_citedEntries.end(),
                    [](const SNCitedEntry& entry) { return entry.text == "hydro"; });
    return !hydroOnly;
}

bool SNNamedObject::IsCompoundPrefix() const
{
    if (!IsSubstituent())
        return false;
    if (HasSubstituents())
        return true;
    // Substituents on its principal group's atoms make it compound too ("(methylamino)carbonyl").
    const SNPrincipalGroup* group = GetParentBaseChain().GetPrincipalGroup();
    return group && group->GetNumMatches() > 0 && group->HasSubstituents();
}

std::string SNNamedObject::GetAlphabetizationName()
{
    if (!m_alphabetizationName.empty())
        return m_alphabetizationName;
    // Every name part filled first.
    GetStructureName(false, nullptr, nullptr, nullptr);
    // The texts in front of the stem take part only where the base name still begins with them
    // (a retained or group form written over it has none).
    std::string base;
    const bool front = GetBaseNameAfterFront(base);
    const std::string none;
    const std::string hydrogen = front ? GetIndicatedHydrogenPrefix() : none;
    const std::string& assemblyLocants = front ? m_ringAssemblyLocants : none;
    const std::string& assemblyMultiplier = front ? m_ringAssemblyMultiplier : none;
    const std::string& heteroLocants = front ? m_heterocycleLocants : none;
    const std::string& lambda = front ? m_lambdaPrefix : none;
    std::string key;
    if (m_namePrefix == base && m_forwardLocants.empty() && assemblyMultiplier.empty() && hydrogen.empty() &&
        heteroLocants.empty()) {
        // A plain substituent: its base name.
        key = base;
    } else if (m_namePrefix.empty() && !assemblyMultiplier.empty()) {
        // A ring assembly under its multiplier: "biphenyl" under b. Its junction locants, like every
        // locant, are no part of the order.
        key = assemblyMultiplier + heteroLocants + base;
    } else if (m_namePrefix.empty() && (!hydrogen.empty() || !heteroLocants.empty())) {
        // Indicated hydrogen and heterocycle locants are passed over ("(1H-pyrrol-2-yl)" under p,
        // "(1,3-dioxolan-2-yl)" under d). They stand in the base name already, which cites them:
        // taken for good, they are not handed out again.
        key = base;
        m_frontTakenByKey = hydrogen + assemblyLocants + assemblyMultiplier + heteroLocants;
        m_indicatedHydrogenPrefix.clear();
        m_indicatedHydrogenPrefixOn = false;
        m_heterocycleLocants.clear();
        m_ringAssemblyLocants.clear();
        m_ringAssemblyMultiplier.clear();
    } else if (IsCompoundPrefix()) {
        // A compound prefix keeps its inner multiplier ("dimethylpropyl" under d), read in letters
        // below, where the Greek letter of a bonding number in front of the stem is no letter of
        // the order, as its locant is none.
        key = m_forwardMultipliers + m_namePrefix + hydrogen;
        if (lambda.find("<font face=\"Symbol\">") != std::string::npos) {
            if (!key.empty() && !std::strchr("-([{", key.back()))
                key += "-";
            key += lambda;
        }
        key += assemblyLocants + assemblyMultiplier + heteroLocants + base;
    } else {
        key = m_namePrefix + assemblyLocants + hydrogen + assemblyMultiplier + heteroLocants + base;
    }
    // A compound prefix is alphabetized under its complete name, multiplier included, read
    // through its marks, locants and italic descriptors: "[(4-methylcyclohexyl)methyl]" under m,
    // after "methyl".
    m_alphabetizationName = IsCompoundPrefix() ? SNLettersOfCompoundPrefix(key) : key;
    return m_alphabetizationName;
}

std::string SNNamedObject::GetNameWithoutForwardLocants()
{
    // Every name part filled first.
    GetStructureName(false, nullptr, nullptr, nullptr);
    // The texts in front of the stem (indicated hydrogen, the heterocycle's and the ring
    // assembly's locants) are left out, as locants and italic letters are in alphanumerical
    // order: "(1H-pyrrol-2-yl)" is cited under p, "(1,3-dioxolan-2-yl)" under d.
    std::string base;
    // A ring assembly keeps its multiplier: "biphenyl".
    if (GetBaseNameAfterFront(base))
        base = m_ringAssemblyMultiplier + base;
    // A plain substituent: its base name.
    if ((m_namePrefix == base || m_namePrefix.empty()) && m_forwardLocants.empty())
        return base;
    // A compound one keeps its inner multiplier ("dimethylpropyl" under d).
    if (IsCompoundPrefix())
        return m_forwardMultipliers + m_namePrefix + base;
    return m_namePrefix + base;
}

// ---- The full name ----

void SNNamedObject::CheckNameCharacters(const std::string& name) const
{
    int opened[3] = {0, 0, 0};
    int closed[3] = {0, 0, 0};
    char previous = '\0';
    for (const char c : name) {
        if (const char* o = std::strchr("([{", c); o && c)
            ++opened[o - "([{"];
        if (const char* k = std::strchr(")]}", c); k && c) {
            ++closed[k - ")]}"];
            if (previous == '\0' || previous == '-')
                ThrowSNException(1231);
        }
        if (c == ' ' || c == '\'' || c == ',' || c == '-')
            if (previous == '\0' || std::strchr(" ,-([{", previous))
                ThrowSNException(1231);
        previous = c;
    }
    if (!IsSubstituent())
        for (int k = 0; k < 3; ++k)
            if (opened[k] != closed[k])
                ThrowSNException(1241);
}

void SNNamedObject::MakePlainText(std::string& name) const
{
    auto replaceTags = [&](const std::string& openTag, const std::string& closeTag, const char* open,
                           const char* close) {
        for (size_t p = name.find(openTag); p != std::string::npos; p = name.find(openTag)) {
            const size_t after = p + openTag.size();
            const bool digits = p > 0 && after < name.size() && std::isdigit(static_cast<unsigned char>(name[p - 1])) &&
                std::isdigit(static_cast<unsigned char>(name[after]));
            name.replace(p, openTag.size(), digits ? open : "");
            const size_t q = name.find(closeTag, p);
            if (q != std::string::npos)
                name.replace(q, closeTag.size(), digits ? close : "");
        }
    };
    replaceTags("<sub>", "</sub>", "[", "]");
    replaceTags("<sup>", "</sup>", "(", ")");
    for (const char* tag : {"<i>", "</i>"})
        for (size_t p = name.find(tag); p != std::string::npos; p = name.find(tag))
            name.erase(p, std::strlen(tag));
}

namespace {

// The bracketed group that ends a multiplied name takes the mark that fits what it encloses
// ("bis[2-(methylamino)ethyl]").
void SNMarkOuterEnclosure(std::string& name)
{
    std::vector<size_t> closing;
    std::vector<std::pair<size_t, size_t>> pairs;
    for (size_t i = name.size(); i-- > 0;) {
        const char c = name[i];
        if (c == ')' || c == ']' || c == '}') {
            closing.push_back(i);
        } else if ((c == '(' || c == '[' || c == '{') && !closing.empty()) {
            pairs.emplace_back(i, closing.back());
            closing.pop_back();
        }
        if (closing.empty())
            break;
    }
    if (pairs.size() < 2)
        return;
    std::sort(pairs.begin(), pairs.end());
    const auto& [innerOpen, innerClose] = pairs[1];
    const int kind = GetEnclosingMarkType(name.substr(innerOpen, innerClose - innerOpen + 1));
    name[pairs[0].first] = ENCLOSING_MARK::GetOpen(kind)[0];
    name[pairs[0].second] = ENCLOSING_MARK::GetClose(kind)[0];
}

}  // namespace

std::string SNNamedObject::GetStructureNameWithEnhancedStereo(bool, const vrSetArray*, const vrSetArray*)
{
    // A substituent's centres are cited by the name of the whole molecule.
    if (IsSubstituent())
        return {};
    if (!m_fullName.empty())
        return m_fullName;
    const vrMolecule& mol = m_ownMolecule;
    // Most molecules mark no atom and have no drawing preference: every centre is absolute, and
    // the stereo perception is not asked.
    bool marked = !mol.GetFlags().IsSet(vrMolFlags::Chiral) &&
        (mol.GetPerceptionOptions() & (vrMolecule::kRelativeStereoAndTidy | vrMolecule::kRelativeTetStereo)) != 0;
    for (int a = 0; a < mol.GetNA() && !marked; ++a) {
        const vrEnhancedStereoType own = mol.GetAtom(a)->GetEnhancedStereoType();
        marked = own == vrEnhancedStereo::Or || own == vrEnhancedStereo::And;
    }
    if (!marked)
        return m_fullName;
    // Only configured centres count: a drawing preference that reads every atom as racemic
    // does not make a molecule without centres racemic.
    const vrSet centres = mol.GetStereo()->Atoms().m_specified;
    std::vector<int> grouped;
    for (int a = centres.NextMem(-1); a >= 0 && a < mol.GetNA(); a = centres.NextMem(a)) {
        const vrEnhancedStereoType kind = vrGetRelativeStereoForAtom(mol, a, 0, 0);
        if (kind == vrEnhancedStereo::Or || kind == vrEnhancedStereo::And)
            grouped.push_back(a);
    }
    if (grouped.empty())
        return m_fullName;
    if (static_cast<int>(grouped.size()) < centres.Count())
        ThrowSNException(1227);
    const vrEnhancedStereoType kind = vrGetRelativeStereoForAtom(mol, grouped.front(), 0, 0);
    const int group = mol.GetAtom(grouped.front())->GetEnhancedStereoGroup();
    for (const int a : grouped) {
        if (vrGetRelativeStereoForAtom(mol, a, 0, 0) != kind)
            ThrowSNException(1228);
        if (mol.GetAtom(a)->GetEnhancedStereoGroup() != group)
            ThrowSNException(1229);
    }
    // Each enantiomer is named as if its configuration were absolute; the mirror image has its
    // x coordinates negated and its parities swapped.
    vrMolecule asDrawn(mol);
    for (const int a : grouped) {
        asDrawn.GetAtom(a)->SetEnhancedStereoType(vrEnhancedStereo::Unspecified);
        asDrawn.GetAtom(a)->SetEnhancedStereoGroup(0);
    }
    asDrawn.GetFlags().Set(vrMolFlags::Chiral);
    vrMolecule mirrored(asDrawn);
    for (int a = 0; a < mirrored.GetNA(); ++a) {
        vrAtom* atom = mirrored.GetAtom(a);
        atom->GetPos().x = -atom->GetPos().x;
        const vrStereoCodeNG parity = atom->GetFlags().GetStereoNG();
        if (parity == vrStereoCodesNG::P1 || parity == vrStereoCodesNG::P2)
            atom->GetFlags().SetStereoNG(parity == vrStereoCodesNG::P1 ? vrStereoCodesNG::P2 : vrStereoCodesNG::P1);
    }
    mirrored.Modified();
    mirrored.GetFlags().Set(vrMolFlags::Chiral);
    // A whole molecule is its own outermost molecule: each copy then reads its own descriptors.
    const bool whole = m_outermost == &m_ownMolecule || m_outermost == nullptr;
    SNNamedObject first(asDrawn, whole ? &asDrawn : m_outermost, nullptr);
    SNNamedObject second(mirrored, whole ? &mirrored : m_outermost, nullptr);
    const std::string nameA = first.GetStructureName(false, nullptr, nullptr, nullptr);
    const std::string nameB = second.GetStructureName(false, nullptr, nullptr, nullptr);
    const std::string& chosen = nameA < nameB ? nameA : nameB;
    const bool markup = Options().symbolFontMarkup;
    m_fullName = std::string(markup ? "<i>" : "") + (kind == vrEnhancedStereo::And ? "rac" : "rel") +
        (markup ? "</i>" : "") + "-" + chosen;
    return m_fullName;
}

namespace {

// The descriptors of a stereo marker ("(1<i>E</i>,1'<i>Z</i>)-") by the primes of their locants.
std::map<size_t, std::set<std::string>> DescriptorsByPrimes(const std::string& marker)
{
    std::map<size_t, std::set<std::string>> byPrimes;
    std::string text = marker;
    for (const char* tag : {"<i>", "</i>"})
        for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag))
            text.erase(at, std::char_traits<char>::length(tag));
    if (text.size() < 3 || text.front() != '(')
        return byPrimes;
    std::string item;
    for (size_t k = 1; k < text.size() && text[k] != ')'; ++k) {
        if (text[k] != ',')
            item += text[k];
        if (text[k] == ',' || (k + 1 < text.size() && text[k + 1] == ')')) {
            const auto primes = static_cast<size_t>(std::count(item.begin(), item.end(), '\''));
            item.erase(std::remove(item.begin(), item.end(), '\''), item.end());
            byPrimes[primes].insert(item);
            item.clear();
        }
    }
    return byPrimes;
}

}  // namespace

bool SNMarkerTellsUnitsApart(const std::string& marker)
{
    const auto byPrimes = DescriptorsByPrimes(marker);
    return byPrimes.size() >= 2 && std::any_of(byPrimes.begin(), byPrimes.end(), [&](const auto& unit) {
               return unit.second != byPrimes.begin()->second;
           });
}

bool SNMultipliedLinkRunsBackward(const SNParentHydride& parent)
{
    const std::vector<SNParentHydride*>& duplicates = parent.GetDuplicateChains();
    if (duplicates.empty())
        return false;
    auto unitOf = [&](int atom) {
        if (parent.GetChainAtoms().IsMem(atom))
            return 0;
        for (size_t k = 0; k < duplicates.size(); ++k)
            if (duplicates[k]->GetChainAtoms().IsMem(atom))
                return static_cast<int>(k) + 1;
        return -1;
    };
    for (const auto& [position, list] : parent.GetSubstituents())
        for (const SNParentSubstituent* substituent : list) {
            if (!substituent || substituent->GetParentAttachmentAtoms().Count() < 2)
                continue;
            const SNNamedObjectSubstituent* link = Named(substituent);
            const vrSet& ends = link->GetAttachmentAtoms();
            if (ends.Count() != substituent->GetParentAttachmentAtoms().Count())
                continue;
            std::vector<std::pair<SNLocant, int>> order;
            for (int a = ends.NextMem(-1); a >= 0; a = ends.NextMem(a)) {
                const SNLocant locant = link->GetParentBaseChain().GetAtomLocant(a);
                const int unit = unitOf(link->GetCorrespondingParentBase(a));
                if (locant.IsEmpty() || unit < 0)
                    return false;
                order.emplace_back(locant, unit);
            }
            std::stable_sort(order.begin(), order.end(),
                             [](const auto& x, const auto& y) { return x.first < y.first; });
            if (order.size() >= 2 && order[0].first < order[1].first && order[0].second != 0)
                return true;
        }
    return false;
}

void SNCheckUnitPrimesFollowTheLink(bool linkRunsBackward, const std::string& marker)
{
    if (linkRunsBackward && SNMarkerTellsUnitsApart(marker))
        ThrowSNUnsupported("units of a multiplied parent with unlike stereo descriptors on a link numbered "
                           "the other way");
}

std::string SNNamedObject::GetStructureName(bool noIndicatedHydrogen, const vrSetArray* lowLocantAtoms,
                                            const vrSetArray* lowLocantBonds, SNFixedLocants* fixedLocants)
{
    if (!m_fullName.empty())
        return m_fullName;
    if (lowLocantAtoms)
        m_lowLocantAtomSets = *lowLocantAtoms;
    if (lowLocantBonds)
        m_lowLocantBondSets = *lowLocantBonds;
    if (fixedLocants)
        m_fixedLocants.reset(fixedLocants);
    m_noIndicatedHydrogen = m_noIndicatedHydrogen || noIndicatedHydrogen;
    // A molecule of several fragments is named fragment by fragment.
    if (!m_noSaltName) {
        m_fullName = GetSaltName();
        if (!m_fullName.empty())
            return m_fullName;
    }
    GetStructureNameWithEnhancedStereo(noIndicatedHydrogen, lowLocantAtoms, lowLocantBonds);
    if (!m_fullName.empty())
        return m_fullName;

    Initialize();
    const std::string preset = m_baseName;
    std::string base = GetBaseName("-", "-");
    // A fused parent that found no name is tried again as a bridged fused system on its atoms.
    if (base.empty() && GetParentBaseChain().GetBaseType() == baseTypeFusedRing &&
        (IsSubstituent() || !IsSubset() || GetParentSpiroAtoms().Count() > 0)) {
        SetBridgedFusedAtoms(GetParentBaseChain().GetChainAtoms());
        Destroy(true);
        Initialize();
        base = GetBaseName("-", "-");
    }
    if (!base.empty() && !IsSubstituent() && !IsMultipliedParentProved())
        ThrowSNException(1240);
    GetNamePrefix();
    std::string prefix = GetNamePrefix();
    // Still no parent name: a retained name of the whole molecule may have stood in the way, so
    // the object is built once more without them (the switch comes back on any way out).
    if (base.empty() && m_baseName.empty()) {
        Destroy(true);
        const SNRetainedNamesOff retainedOff;
        Initialize();
        base = GetBaseName("-", "-");
        prefix = GetNamePrefix();
    }
    const std::string forwardLocants = GetForwardLocants();
    const std::string forwardMultipliers = GetForwardMultipliers();
    // Units after a plain "di" share the class words after them: "dipropanoyl dichloride".
    if (!m_multipliedParentEnclosure && !IsSubstituent() && !GetParentBaseChain().GetDuplicateChains().empty())
        SNCountClassWordsForAllUnits(base, static_cast<int>(GetParentBaseChain().GetDuplicateChains().size()) + 1);

    // Hydro prefixes run into a bracket that opens the parent's name: "hexahydro[1,3]dioxino...".
    static const std::string hydroWord = "hydro";
    const bool hydroBeforeBracket = !base.empty() && base[0] == '[' && prefix.size() >= hydroWord.size() &&
        prefix.compare(prefix.size() - hydroWord.size(), hydroWord.size(), hydroWord) == 0;
    if (!prefix.empty() && prefix.back() != '(' && prefix.back() != '-' && !std::isspace(prefix.back()) &&
        !base.empty() && !hydroBeforeBracket &&
        (NeedsAHyphen(base[0]) || (base[0] == 'l' && base.rfind(GetLambdaPrefix(), 0) == 0))) {
        prefix += "-";
        m_namePrefix += "-";
    }
    const std::string isotopes = SNIsotopeDescriptorsCited::Cites(*this) ? PlaceIsotopeDescriptor(base, preset) : "";
    const std::string markers = GetStereoMarkers();
    if (!IsSubstituent() && SNMarkerTellsUnitsApart(markers))
        SNCheckUnitPrimesFollowTheLink(SNMultipliedLinkRunsBackward(GetParentBaseChain()), markers);
    const std::string head = markers + forwardLocants + forwardMultipliers;
    std::string name = head + prefix + base + isotopes;
    if (IsSubstituent())
        name += SNSubstituentIsotopeDescriptor(*this, &name);
    if (!m_oxideTerm.empty())
        name += " " + m_oxideTerm;
    if (m_multipliedParentEnclosure)
        name += ")";
    // Opens the mark the base name closed after the substituted parent of an amide named through
    // its nitrogen or of a chalcogen imine.
    if (EnclosesSubstitutedParent(false))
        name = "(" + name;

    if (GetAtomCount() != m_ownMolecule.GetNA()) {
        const int diff = GetAtomCount() - m_ownMolecule.GetNA();
        ThrowSNException(("Diff: " + std::to_string(diff)).c_str());
    }
    if (!IsSubstituent()) {
        SNCheckStereoCited(*this);
        SNCheckLambdaCited(m_ownMolecule, name);
    }
    CheckNameCharacters(name);
    if (!IsSubstituent()) {
        if (name == "amine")
            name = "ammonia";
        else if (name == "cyanic cyanide")
            name = "cyanogen";
    }
    if (!IsSubstituent() && !Options().symbolFontMarkup)
        MakePlainText(name);
    if (m_multipliedParentEnclosure)
        SNMarkOuterEnclosure(name);
    m_nameStereoMarkers = markers;
    m_fullName = name;
    if (!markers.empty() && m_citesWordsInFront && !lowLocantAtoms && !lowLocantBonds && !fixedLocants &&
        !m_wordsCiteOwnStereo && !IsSubstituent() && !IsSubset() && !SNEmbedsStereo(*this))
        return NameWithWordsCitingOwnStereo(noIndicatedHydrogen);
    return m_fullName;
}

std::string SNNamedObject::NameWithWordsCitingOwnStereo(bool noIndicatedHydrogen)
{
    // A lone descriptor in front of the whole name is a word's (the others stand after the words):
    // the word cites it itself, inside the marks of the prefix that holds its centre
    // ("((S)-oxolan-2-yl)methyl acetate"), or in front of the word where its own chain holds it
    // ("(S)-1-phenylethyl acetate", as before).
    struct Again {
        bool& flag;
        explicit Again(bool& f)
            : flag(f)
        {
            flag = true;
        }
        ~Again() { flag = false; }
    };
    try {
        const Again again(m_wordsCiteOwnStereo);
        const SNAcylCopyEmbedsStereo embeds(m_outermost);
        Destroy(true);
        return GetStructureName(noIndicatedHydrogen, nullptr, nullptr, nullptr);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
    }
    // Not so named: the name as it stood, built again so that the object's parts are its.
    const Again again(m_wordsCiteOwnStereo);
    Destroy(true);
    const std::string name = GetStructureName(noIndicatedHydrogen, nullptr, nullptr, nullptr);
    return name;
}

// ---- The engine's entry ----

namespace {

bool IsHalogenAtom(int element) { return element == 9 || element == 17 || element == 35 || element == 53; }

// Heteroatoms named as ring members (retained, Hantzsch-Widman and replacement names).
bool IsRingHeteroatom(int element)
{
    switch (element) {
    case 5:
    case 7:
    case 8:
    case 14:
    case 15:
    case 16:
    case 32:
    case 33:
    case 34:
    case 50:
    case 51:
    case 52:
        return true;
    default:
        return false;
    }
}

// An atom whose bonds no road above named. A chain phosphorus, arsenic or antimony of five bonds
// with one double bond to a chalcogen or nitrogen is the standard centre of an acid, ester or
// amide group in an arrangement no road names; anything else has a non-standard valence, refused
// with its element and valence.
[[noreturn]] void RefuseNonStandardValence(const vrMolecule& mol, int a)
{
    const int element = mol.GetAtom(a)->GetElement();
    const int valence = vrValence(mol, a);
    if ((element == 15 || element == 33 || element == 51) && !vrIsAtomInRing(mol, a) && valence == 5 &&
        mol.GetAtom(a)->GetCharge() == 0) {
        int doubled = 0, other = 0;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k);
            const int order = SNBondOrder(mol, vrBatch(mol, a, k));
            const int ex = mol.GetAtom(x)->GetElement();
            if (order == 2 && (ex == 7 || IsChalcogenElement(ex)))
                ++doubled;
            else if (order != 1)
                ++other;
        }
        if (doubled == 1 && other == 0)
            ThrowSNUnsupported("a " + GetElementName(element) + " acid, ester or amide group in this arrangement");
    }
    std::string text = StructName::Instance()->GetErrorString(1038);
    const std::string type = GetElementName(element) + " of valence " + std::to_string(valence);
    if (const size_t slot = text.find("%s"); slot != std::string::npos)
        text.replace(slot, 2, type);
    throw SNException(1038, text);
}

// The whole molecule's name; where the finder's multiplied chains have no name here, the name on
// the namer's own chain.
std::string NameOnAnyParent(SNNamedObject& root)
{
    // The molecule's own naming, and the copies whose roads ask for their units: other stand-in
    // copies' names are edited by the roads that made them as names of one parent.
    return SNNameOnAnyParent(root, SNDrawnNamingDepth() == 1 || SNCopyUnitsHandedOver::Active());
}

}  // namespace

std::string SNNameOnAnyParent(SNNamedObject& root, bool multipliedHandedOver)
{
    bool handedOver = false;
    try {
        const SNMultipliedHandOver finders(multipliedHandedOver);
        return root.GetStructureName(false, nullptr, nullptr, nullptr);
    } catch (const SNException& e) {
        if (e.m_code == 1240 || !root.IsOnFindersMultipliedChains())
            throw;
        handedOver = root.IsMultipliedHandedOver();
    }
    root.Destroy(true);
    // Units handed over from the finder that have no name here: the assembly's own choice, which
    // may take the finder's units by its own road.
    if (handedOver) {
        try {
            return root.GetStructureName(false, nullptr, nullptr, nullptr);
        } catch (const SNException& e) {
            if (e.m_code == 1240 || !root.IsOnFindersMultipliedChains())
                throw;
        }
        root.Destroy(true);
    }
    const SNFinderMultipliedChains oneChain(false);
    return root.GetStructureName(false, nullptr, nullptr, nullptr);
}

namespace {

// The structures this assembly names: carbon skeletons with multiple bonds and halogen
// substituents, on chain trees and separate monocycles (heteroatoms only as ring members), without
// charges, labels or stereo.
void RefuseUnsupported(SNNamedObject& root, bool labelsCited = false)
{
    const vrMolecule& mol = root.GetMolecule();
    // Several components, counted ones and polymer brackets take whole-molecule name forms.
    if (mol.GetNA() == 0)
        ThrowSNUnsupported("an empty structure");
    if (!mol.GetProperties().empty())
        ThrowSNUnsupported("counted or repeated units in this form");
    // Phosphorus acid groups under a senior acid are the acid syntax's prefixes, in the molecule
    // drawn only: a copy named in its place holds acids the molecule does not.
    const bool heteroAcidPrefixes =
        root.GetOutermostMolecule() && SNPhosphorusPrefixesFor::Allowed(*root.GetOutermostMolecule());
    for (int a = 0; a < mol.GetNA(); ++a) {
        const vrAtom* atom = mol.GetAtom(a);
        const int element = atom->GetElement();
        // A labelled hydrogen drawn on its atom is cited by the isotope descriptor.
        if (labelsCited && element == 1 && atom->GetMassNumber() != 0 && atom->GetCharge() == 0 &&
            atom->GetRadical() == 0 && vrNatch(mol, a) == 1 && mol.GetAtom(vrAatch(mol, a, 0))->GetElement() != 1)
            continue;
        const bool ringHeteroatom = IsParentHeteroatom(mol, a);
        // Nitrogen, oxygen and thione sulfur outside rings belong to characteristic groups,
        // judged below.
        const bool groupAtom =
            ((element == 7 || element == 8 || element == 16) && !ringHeteroatom) || SNInSelenocyanateGroup(mol, a);
        const int valence = vrValence(mol, a);
        // A ring nitrogen with a fourth bond, a ring chalcogen with a double bond of the ring and
        // a ring chalcogen with a third single bond are cationic centres of the ring
        // ("pyridin-1-ium", "pyrylium", "1-methylthiolan-1-ium").
        const bool ringCation = ringHeteroatom && atom->GetCharge() == 1 &&
            ((element == 7 && valence == 4) ||
             (IsChalcogenElement(element) && valence == 3 && (vrNatch(mol, a) == 2 || SNIsRingOniumChalcogen(mol, a))));
        // A ring nitrogen that gave up its hydron, the anion's centre ("piperidin-1-ide").
        const bool ringAnion = ringHeteroatom && element == 7 && atom->GetCharge() == -1 && valence == 2;
        // The terminal carbon of an isocyano group, judged with its nitrogen below.
        const bool isocyanoCarbon = element == 6 && atom->GetCharge() == -1 && valence == 3 && vrNatch(mol, a) == 1 &&
            mol.GetAtom(vrAatch(mol, a, 0))->GetElement() == 7 && mol.GetAtom(vrAatch(mol, a, 0))->GetCharge() == 1;
        if (element != 6 && !IsHalogenAtom(element) && !ringHeteroatom && !groupAtom) {
            // A metal on carbon is an organometallic compound; other elements are named only
            // where a road above knows their groups.
            if (qk::qkPeriodicTable::IsMetal(element)) {
                for (int k = 0; k < vrNatch(mol, a); ++k)
                    if (mol.GetAtom(vrAatch(mol, a, k))->GetElement() == 6)
                        ThrowSNException(1039);
                if (!SNIsLoneMetalParent(mol, a))
                    ThrowSNUnsupported(GetElementName(element) + " bound in this way");
                continue;
            }
            ThrowSNUnsupported(GetElementName(element) +
                               (vrIsAtomInRing(mol, a) ? " in this ring" : " in this chain or group"));
        }
        // A copy named in the molecule's place would cite an acid group as a prefix where the
        // molecule's senior group is another.
        if (!heteroAcidPrefixes && (element == 15 || element == 33) && !SNHeteroAcidPrefixArms(mol, a).IsEmpty())
            ThrowSNUnsupported("a " + GetElementName(element) + " acid group in this arrangement");
        // A carbon cation of three single bonds, no other charge in the molecule: the centre
        // of a carbenium ion ("propan-2-ylium").
        const bool carbenium = element == 6 && atom->GetCharge() == 1 && valence == 3 && SNIsLoneCarbenium(mol, a);
        if (atom->GetCharge() != 0 && !groupAtom && !ringCation && !ringAnion && !isocyanoCarbon && !carbenium)
            ThrowSNUnsupported("a charged " + GetElementName(element) + " atom in this position");
        if (atom->GetMassNumber() != 0 && !labelsCited)
            ThrowSNUnsupported("an isotope label in this position");
        if (atom->GetRadical() != 0)
            ThrowSNException(1053);
        if ((element == 6 && valence != 4 && !isocyanoCarbon && !carbenium) ||
            (IsHalogenAtom(element) && valence != 1) ||
            (ringHeteroatom && !ringCation && !ringAnion && valence != GetHeteroatomStandardBondingNumber(element) &&
             !SNIsLambdaBondingAtom(mol, a) && (!heteroAcidPrefixes || SNHeteroAcidPrefixArms(mol, a).IsEmpty()))) {
            if (const std::string why = SNUnnamedHypervalentCentre(mol, a); !why.empty())
                ThrowSNUnsupported(why);
            RefuseNonStandardValence(mol, a);
        }
    }
    // Oxygen, nitrogen and sulfur only in the characteristic groups that are named.
    SNRefuseUnnamedGroups(mol, heteroAcidPrefixes);
    if (vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        ThrowSNUnsupported("several components in this combination");
}

}  // namespace

// The charge ending covers the parent's own cationic atoms and its principal groups; a cation
// in a substituent would need a charged prefix ("pyrrolidin-1-ium-1-yl"), which this assembly
// does not write.
void RefuseCationsOutsideParent(SNNamedObject& root)
{
    const vrMolecule& mol = root.GetMolecule();
    const SNParentHydride& parent = root.GetParentBaseChain();
    const vrSet covered = parent.GetChainAtoms() + parent.GetAllPrincipalAtoms();
    for (int a = 0; a < mol.GetNA(); ++a)
        if (mol.GetAtom(a)->GetCharge() > 0 && !covered.IsMem(a) && !SNInChargeSeparatedGroup(mol, a) &&
            !SNIsMonocycleCationNitrogen(mol, a) && !SNIsRingCationNitrogen(mol, a) &&
            // A pyrylium prefix cites its ring's charge in its name ("pyrylium-4-yl").
            !SNIsPyryliumChalcogen(mol, a) &&
            // A ring N-oxide filed as its ring's oxido prefix ("1-oxidoquinolin-4-yl").
            !(SNRingNitrogenOxidesAsPrefixes::On() && vrIsAtomInRing(mol, a) && IsNitrogenOxide(mol, a)))
            ThrowSNUnsupported(kUnsupported);
}

void SNRefuseUnsupported(SNNamedObject& root, bool hydrogenLabelsCited)
{
    RefuseUnsupported(root, hydrogenLabelsCited);
}

namespace {

// Set while a molecule is named with its one label moved to a place alike, which is not moved again.
thread_local bool g_snLabelMoved = false;

// How many namings as drawn are under way: the molecule's own is the first, the stand-in copies
// the roads name inside it come after.
thread_local int g_snDrawnNamings = 0;

// Set where the molecule's units were left to the finder's multiplied parent: a name on another
// parent, or none, gives way to the layout's.
thread_local bool g_snUnitsLeftToFinder = false;

struct SNDrawnNaming {
    SNDrawnNaming() { ++g_snDrawnNamings; }
    ~SNDrawnNaming() { --g_snDrawnNamings; }
    SNDrawnNaming(const SNDrawnNaming&) = delete;
    SNDrawnNaming& operator=(const SNDrawnNaming&) = delete;
};

struct SNLabelMoved {
    SNLabelMoved() { g_snLabelMoved = true; }
    ~SNLabelMoved() { g_snLabelMoved = m_before; }
    SNLabelMoved(const SNLabelMoved&) = delete;
    SNLabelMoved& operator=(const SNLabelMoved&) = delete;
    const bool m_before = g_snLabelMoved;
};

}  // namespace

bool SNLabelMovedOn() { return g_snLabelMoved; }

int SNDrawnNamingDepth() { return g_snDrawnNamings; }

namespace {

// The depth of the naming as drawn whose multiplied parents are handed over (0: none).
thread_local int g_snCopyUnitsDepth = 0;

}  // namespace

SNCopyUnitsHandedOver::SNCopyUnitsHandedOver(bool on)
    : m_before(g_snCopyUnitsDepth)
{
    if (on)
        g_snCopyUnitsDepth = g_snDrawnNamings + 1;
}

SNCopyUnitsHandedOver::~SNCopyUnitsHandedOver() { g_snCopyUnitsDepth = m_before; }

bool SNCopyUnitsHandedOver::Active() { return g_snCopyUnitsDepth > 0 && g_snCopyUnitsDepth == g_snDrawnNamings; }

namespace {

// `hasStereo` tells the caller whether the molecule has descriptors, where it was asked: 1 or 0,
// and -1 for the roads that come first and see to their descriptors themselves.
SNNamingAttempt AssembleAsDrawn(const vrMolecule& prepared, int& hasStereoOut)
{
    const SNDrawnNaming drawn;
    hasStereoOut = -1;
    SNNamingAttempt attempt;
    // The molecule's stereo perception, made once here, is taken by the copies made of it (the
    // root's below among them) in place of each making its own.
    if (vrServices::Stereo().IsInstalled())
        prepared.GetStereo();
    SNNamedObject root(prepared, &prepared, nullptr);
    // The roads before the general assembly name copies that cite no isotope label.
    const bool labelled = !GetNonStandardIsotopes(prepared, 0).IsEmpty();
    // A name from one of the roads before the general assembly: its characters checked, and the
    // markup dropped where plain text is asked for.
    auto checked = [&]() {
        if (labelled && !SNRoadNameCitesEveryLabel(prepared, attempt.name) &&
            !SNCiteLonePrefixAtomLabels(prepared, attempt.name))
            ThrowSNUnsupported("an isotope label in this position");
        root.CheckNameCharacters(attempt.name);
        if (!Options().symbolFontMarkup)
            root.MakePlainText(attempt.name);
        return attempt;
    };
    // Components are named one by one, each on a copy of its own atoms, which keeps its
    // descriptors; each name was checked, and the salt form's ", " joins them.
    attempt.name = root.GetSaltName();
    // The ion that stopped the salt's naming, taken before the roads below name other salts.
    const std::optional<SNException> ionRefusal = SNTakeSaltIonRefusal();
    if (!attempt.name.empty()) {
        // A component's labels are cited inside the salt form, which the reader takes apart: only
        // in the word of the one component that holds them, where it reads them back.
        if (labelled && !SNSaltWordsCiteLabels(prepared, attempt.name))
            ThrowSNUnsupported("an isotope label in this position");
        if (!Options().symbolFontMarkup)
            root.MakePlainText(attempt.name);
        // The components' peptide bonds and amino acids, which the salt's object gathered.
        attempt.peptidesFound = root.ArePeptidesFound();
        attempt.aminoAcidCount = root.GetAminoAcidCount();
        return attempt;
    }
    // A lone atom with its hydrogens (water, hydrogen sulfide, ammonia) and a few molecules of two
    // to four atoms (hydrogen peroxide, ozone, hydrogen azide, chloroform) have names of their own.
    if (prepared.GetNA() <= 4 && prepared.GetProperties().empty() && Options().useTrivialNames) {
        if (std::string simple = root.GetSimpleTrivialName(); !simple.empty()) {
            for (int a = 0; a < prepared.GetNA(); ++a)
                if (prepared.GetAtom(a)->GetMassNumber() != 0)
                    ThrowSNException(1033);
            attempt.name = std::move(simple);
            return checked();
        }
    }
    const bool hasStereo = SNHasStereoDescriptors(root);
    hasStereoOut = hasStereo ? 1 : 0;
    // The roads below and the general assembly name copies in the molecule's place: only the
    // molecule's own phosphorus groups are prefixes.
    const SNPhosphorusPrefixesFor phosphorusPrefixes(&prepared);
    // An acid's labelled hydrogen is cited after the acid's word by the general assembly.
    if (!labelled || !SNLabelsOnAcidWords(prepared)) {
        // A cation in a group of the parent cation is named before the oxime road, whose carbonyl
        // copy would take the other cation's ring as its parent's acyl group.
        {
            const SNStereoCopies guard(&prepared);
            if (SNNameCationBesideJuniorRingCation(prepared, attempt.name) &&
                (!hasStereo || SNNameCitesEveryDescriptor(prepared, attempt.name)))
                return checked();
        }
        // Hydroperoxides beside an oxime are its prefixes, which the oxime's carbonyl copy does
        // not cite itself.
        {
            const SNStereoCopies guard(&prepared);
            if (SNNameHydroperoxidesBesideOxime(prepared, attempt.name) &&
                (!hasStereo || SNNameCitesEveryDescriptor(prepared, attempt.name)))
                return checked();
        }
        // Oximes carry their own C=N descriptors over to the name of the carbonyl compound.
        if (SNNameOxime(prepared, attempt.name))
            return checked();
        // An amido prefix beside an acid keeps the descriptor of the carbon it sits on; an acyl group
        // on a thiourea's nitrogen is its carbamothioyl prefix's instead.
        // An amino acid whose heteroatoms carry groups keeps its retained name.
        if (SNNameSubstitutedAminoAcid(prepared, attempt.name))
            return checked();
        if (!SNHasAcylthiourea(prepared) && SNNameAcylaminoAcid(prepared, attempt.name))
            return checked();
        // The derivative names come from changed copies, whose descriptors may differ from the
        // molecule's: they are named only without stereo.
        auto roadsBeforeAcidDerivatives = [](const vrMolecule& mol, std::string& name) {
            return SNNameMultipliedYlideneUnits(mol, name) || SNNamePeroxide(mol, name) ||
                SNNameAcylDisulfide(mol, name) || SNNameHydrazineCarboxylate(mol, name) || SNNameCarbamate(mol, name) ||
                SNNameAcylEsterOfThioAcid(mol, name) || SNNameThiocarbamate(mol, name) ||
                SNNameCarbonAmideParent(mol, name) || SNNameWithLoneSulfurLabel(mol, name, SNNameSulfurAcid) ||
                SNNameWithLoneSulfurLabel(mol, name, SNNameThiol) || SNNameInorganicEster(mol, name) ||
                SNNamePhosphorusAmideOrThioAcid(mol, name) || SNNameRingSulfurOxide(mol, name) ||
                SNNameRingPhosphorusOxide(mol, name) || SNNameRingNitrogenOlate(mol, name) ||
                SNNameRingOxoammonium(mol, name) || SNNameRingNitrogenOxide(mol, name) || SNNameAmineOxide(mol, name) ||
                SNNameNSubstitutedDiamine(mol, name) || SNNameAcyloxyAcid(mol, name) ||
                SNNameSulfinylOrSulfonylHydride(mol, name) || SNNameThioAnalogue(mol, name) ||
                SNNameAmidine(mol, name) || SNNameHydrazide(mol, name) || SNNameCarbodiimide(mol, name) ||
                SNNameCyanamide(mol, name) || SNNameImidicEster(mol, name) || SNNameImidateAnion(mol, name) ||
                SNNameHydrazonothioate(mol, name) || SNNameCarbonimidicDihalide(mol, name) ||
                SNNameHydrazine(mol, name) || SNNameHydrazinium(mol, name) || SNNameHydroxylamine(mol, name) ||
                SNNameTriazene(mol, name) || SNNameDiazene(mol, name) || SNNameAzoxy(mol, name) ||
                SNNameNitrileOxide(mol, name) || SNNameInnerSalt(mol, name) || SNNameFusedRingAssembly(mol, name) ||
                SNNameIminiumCation(mol, name) || SNNameIodanylRadical(mol, name);
        };
        // An ester of one ester group is named by the assembly itself, with its words in front.
        if (SNNameOneEsterByAssembly(prepared, attempt.name, hasStereo)) {
            if (labelled && !SNRoadNameCitesEveryLabel(prepared, attempt.name) &&
                !SNCiteLonePrefixAtomLabels(prepared, attempt.name))
                ThrowSNUnsupported("an isotope label in this position");
            if (!Options().symbolFontMarkup)
                root.MakePlainText(attempt.name);
            return attempt;
        }
        // So is a carboxamide or sulfonamide of one amide group, its nitrogen's groups with N-locants.
        if (SNNameOneAmideByAssembly(prepared, attempt.name, hasStereo)) {
            if (!Options().symbolFontMarkup)
                root.MakePlainText(attempt.name);
            return attempt;
        }
        if (!hasStereo &&
            (roadsBeforeAcidDerivatives(prepared, attempt.name) || SNNameAcidDerivative(prepared, attempt.name) ||
             SNNameAmmoniumCation(prepared, attempt.name)))
            return checked();
        // Alike hydrazone units on one linking group cite their units' descriptors in front.
        if (std::string units;
            hasStereo && SNNameMultipliedYlideneUnits(prepared, units) && SNNameCitesEveryDescriptor(prepared, units)) {
            attempt.name = std::move(units);
            return checked();
        }
        // Hydrazones and azo compounds cite the one descriptor of their C=N or N=N in front.
        if (hasStereo &&
            (SNNameDiacylHydrazineWithStereo(prepared, attempt.name) ||
             SNNameNitrogenParentWithStereo(prepared, attempt.name)))
            return checked();
        // Esters, salts and amides are the exception: their acid's copy maps one to one onto the
        // acid's atoms, so its descriptors carry over where it keeps them all. The molecule drawn
        // without descriptors must come to the same road, not an earlier one.
        // The other roads before the general assembly name changed copies too: with descriptors a
        // copy is named only where it keeps every stereo element, and the name must cite them all.
        // Whether the flat molecule comes to those roads is asked once for both.
        if (hasStereo) {
            const std::unique_ptr<vrMolecule> flat = SNWithoutStereo(prepared);
            SNNamedObject flatRoot(*flat, flat.get(), nullptr);
            std::string unused;
            const bool flatStereo = SNHasStereoDescriptors(flatRoot);
            const bool flatRoads = !flatStereo && [&] {
                const SNPhosphorusPrefixesFor flatPhosphorusPrefixes(flat.get(), true);
                return roadsBeforeAcidDerivatives(*flat, unused);
            }();
            if (!flatStereo && !flatRoads && SNNameAcidDerivative(prepared, attempt.name, true))
                return checked();
            if (flatRoads) {
                std::optional<SNException> refusal;
                bool named = false;
                try {
                    const SNStereoCopies guard(&prepared);
                    named = roadsBeforeAcidDerivatives(prepared, attempt.name) &&
                        SNNameCitesEveryDescriptor(prepared, attempt.name);
                } catch (const SNException& e) {
                    if (e.m_code == 1240)
                        throw;
                    refusal = e;
                }
                if (named)
                    return checked();
                // An amidine's amide copy has no C=N, whose letter the amidine cites itself.
                try {
                    bool amidine = false;
                    {
                        const SNPhosphorusPrefixesFor flatPhosphorusPrefixes(flat.get(), true);
                        std::string flatAmidine;
                        amidine = SNNameAmidine(*flat, flatAmidine) && flatAmidine == unused;
                    }
                    named = amidine && SNNameAmidineBesideStereo(prepared, attempt.name);
                } catch (const SNException& e) {
                    if (e.m_code == 1240)
                        throw;
                }
                if (named)
                    return checked();
                if (refusal)
                    throw *refusal;
                ThrowSNUnsupported(kUnsupported);
            }
        }
        // A cation named as drawn beside its counter-ions keeps its descriptors: the ions change none.
        if (hasStereo && SNNameAmmoniumCation(prepared, attempt.name, true))
            return checked();
        if (prepared.HasNonStoichiometryMoleculeProperty()) {
            if (labelled)
                ThrowSNUnsupported("an isotope label in this position");
            attempt.name = SNNamePolymer(prepared, [](const vrMolecule& monomer) {
                vrMolecule plain(monomer);
                plain.GetProperties().clear();
                return SNAssembleName(plain).name;
            });
            if (!Options().symbolFontMarkup)
                root.MakePlainText(attempt.name);
            return attempt;
        }
        // Identical ring units on one linking group are cited once, multiplied.
        // The molecule's own units may be left to the finder's multiplied parent; a copy's name is
        // edited by the road that made it, which expects the layout's.
        if (SNNameMultiplicative(prepared, attempt.name, hasStereo, true,
                                 g_snDrawnNamings == 1 && !labelled ? &g_snUnitsLeftToFinder : nullptr))
            return checked();
    }
    // The salt's ion that had no name stopped it, not a lone counter-ion met first here.
    if (ionRefusal) {
        try {
            RefuseUnsupported(root, true);
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            throw *ionRefusal;
        }
    } else {
        RefuseUnsupported(root, true);
    }
    std::string labelRefusal;
    {
        const SNIsotopeDescriptorsCited cited(root);
        attempt.name = NameOnAnyParent(root);
        // Units left to the finder's multiplied parent and named on another parent take the
        // layout's name where it has one.
        if (g_snUnitsLeftToFinder && g_snDrawnNamings == 1 && root.GetParentBaseChain().GetDuplicateChains().empty()) {
            g_snUnitsLeftToFinder = false;
            if (std::string layout; SNNameMultiplicative(prepared, layout, hasStereo)) {
                attempt.name = std::move(layout);
                return checked();
            }
        }
        if (labelled && !SNIsotopeLabelsCited(root)) {
            // Named once more with the substituents citing their own labels.
            root.Destroy(true);
            const SNSubstituentIsotopesCited prefixes;
            attempt.name = NameOnAnyParent(root);
            // A lone labelled halogen is cited at its one prefix, wherever that stands.
            if (!SNIsotopeLabelsCited(root) && !SNCiteLonePrefixAtomLabels(prepared, attempt.name)) {
                std::string written = attempt.name;
                root.MakePlainText(written);
                labelRefusal = SNIsotopeRetainedWordLocantsRead(written)
                    ? "an isotope label in this position"
                    : "an isotope label on an atom its retained name does not number";
            }
        }
    }
    if (!labelRefusal.empty()) {
        // The one label on one of places alike: the same molecule drawn with it at another of
        // them may have a name that cites it ("2-(benzyl(carboxymethyl)amino)ethanoic-18O acid"
        // for the label on the prefix's acid). Descriptors would not follow the label's move.
        if (!hasStereo && !g_snLabelMoved) {
            const SNLabelMoved moved;
            for (const auto& copy : SNLabelMovedToPlacesAlike(prepared))
                try {
                    int unused = -1;
                    return AssembleAsDrawn(*copy, unused);
                } catch (const SNException& e) {
                    if (e.m_code == 1240)
                        throw;
                }
        }
        ThrowSNUnsupported(labelRefusal);
    }
    RefuseCationsOutsideParent(root);
    // Which ring nitrogen of an amidinium cation carries the charge is a matter of drawing: every
    // drawing is named and the locants choose.
    bool tie = false;
    for (const auto& form : SNAmidiniumForms(prepared)) {
        if (labelled)
            ThrowSNUnsupported("an isotope label in this position");
        SNNamedObject other(*form, form.get(), nullptr);
        RefuseUnsupported(other);
        const std::string name = other.GetStructureName(false, nullptr, nullptr, nullptr);
        RefuseCationsOutsideParent(other);
        const int order = SNCompareAmidiniumNames(name, attempt.name);
        if (order < 0) {
            attempt.name = name;
            tie = false;
        } else if (order == 0 && name != attempt.name) {
            tie = true;
        }
    }
    if (tie)
        ThrowSNUnsupported(kUnsupported);
    // The amino acids the tree names by their retained names. Its peptide bonds are the
    // molecule's, which the callers find on the molecule itself.
    attempt.aminoAcidCount = root.GetAminoAcidCount();
    return attempt;
}

}  // namespace

namespace {

// Amides the assembly names drawn flat, several on the parent: with descriptors, where the older
// roads refuse them, the assembly's own name, which cites each descriptor at its word. False
// where the flat molecule takes another road or the name leaves a descriptor out.
bool NameAmidesOfTheFlatRoad(const vrMolecule& prepared, std::string& name)
{
    const std::unique_ptr<vrMolecule> flat = SNWithoutStereo(prepared);
    std::string flatName;
    if (!SNNameOneAmideByAssembly(*flat, flatName, false) || !SNNameOneAmideByAssembly(prepared, name, false))
        return false;
    int flatStereo = -1;
    std::string drawnFlat = AssembleAsDrawn(*flat, flatStereo).name;
    if (!Options().symbolFontMarkup) {
        SNNamedObject flatRoot(*flat, flat.get(), nullptr);
        flatRoot.MakePlainText(flatName);
    }
    return flatStereo == 0 && drawnFlat == flatName && SNNameCitesEveryDescriptor(prepared, name) &&
        !SNNameCitesTooManyDescriptors(prepared, name) && !SNNameCitesTooFewDescriptors(prepared, name);
}

}  // namespace

SNNamingAttempt SNAssembleName(const vrMolecule& prepared)
{
    int hasStereo = -1;
    const bool outermost = g_snDrawnNamings == 0;
    if (outermost)
        g_snUnitsLeftToFinder = false;
    try {
        SNNamingAttempt attempt = AssembleAsDrawn(prepared, hasStereo);
        if (hasStereo != 0 && SNNameCitesTooManyDescriptors(prepared, attempt.name))
            ThrowSNUnsupported(kUnsupported);
        if (hasStereo == 1 && Options().symbolFontMarkup && SNNameCitesTooFewDescriptors(prepared, attempt.name))
            ThrowSNUnsupported(kUnsupported);
        return attempt;
    } catch (const SNException& e) {
        // Units left to the finder's multiplied parent that the general assembly did not name on
        // it take the layout's name.
        if (e.m_code != 1240 && outermost && g_snUnitsLeftToFinder) {
            g_snUnitsLeftToFinder = false;
            SNNamingAttempt layout;
            if (SNNameMultiplicative(prepared, layout.name, hasStereo == 1) &&
                !(hasStereo != 0 && SNNameCitesTooManyDescriptors(prepared, layout.name)) &&
                !(hasStereo == 1 && Options().symbolFontMarkup &&
                  SNNameCitesTooFewDescriptors(prepared, layout.name))) {
                SNNamedObject root(prepared, &prepared, nullptr);
                root.CheckNameCharacters(layout.name);
                if (!Options().symbolFontMarkup)
                    root.MakePlainText(layout.name);
                return layout;
            }
        }
        if (e.m_code == 1240)
            throw;
        // A lone stereo element needs no locant, so a road that cannot carry descriptors
        // through its copies still names the structure: without its stereo, the one marker in
        // front of the name or after an ester's words.
        if (SNLoneStereoMarker(prepared).empty()) {
            // An ylidene group's C=N to a nitrogen no locant cites is then cited in its word.
            if (!SNYlideneLinkCitations::Active() && SNHasNitrogenDoubleBondDescriptor(prepared)) {
                const SNYlideneLinkCitations bySubstituents(true);
                try {
                    return SNAssembleName(prepared);
                } catch (const SNException& again) {
                    if (again.m_code == 1240)
                        throw;
                }
            }
            if (SNNamingAttempt amides; hasStereo == 1) {
                try {
                    if (NameAmidesOfTheFlatRoad(prepared, amides.name)) {
                        if (!Options().symbolFontMarkup) {
                            SNNamedObject root(prepared, &prepared, nullptr);
                            root.MakePlainText(amides.name);
                        }
                        return amides;
                    }
                } catch (const SNException& again) {
                    if (again.m_code == 1240)
                        throw;
                }
            }
            // The last roads' names, checked and written as the options ask.
            auto finished = [&](SNNamingAttempt& last) {
                SNNamedObject root(prepared, &prepared, nullptr);
                root.CheckNameCharacters(last.name);
                if (!Options().symbolFontMarkup)
                    root.MakePlainText(last.name);
            };
            // Alike units whose descriptors stand in front beside the link's one double bond,
            // which no road cites: its letter after theirs.
            if (SNNamingAttempt apart; outermost && hasStereo == 1) {
                try {
                    if (SNNameMultipliedUnitsBesideLinkBond(prepared, apart.name)) {
                        finished(apart);
                        return apart;
                    }
                } catch (const SNException& again) {
                    if (again.m_code == 1240)
                        throw;
                }
            }
            // Alike units whose descriptors no road placed: each unit's own in its words, which
            // every copy repeats.
            if (outermost && hasStereo == 1) {
                const SNUnitWordsCiteStereo unitWords;
                SNNamingAttempt layout;
                try {
                    if (SNNameMultiplicative(prepared, layout.name, true) &&
                        !SNNameCitesTooManyDescriptors(prepared, layout.name) &&
                        !(Options().symbolFontMarkup && SNNameCitesTooFewDescriptors(prepared, layout.name))) {
                        finished(layout);
                        return layout;
                    }
                } catch (const SNException& again) {
                    if (again.m_code == 1240)
                        throw;
                }
            }
            throw;
        }
        const std::unique_ptr<vrMolecule> flat = SNWithoutStereo(prepared);
        SNNamedObject flatRoot(*flat, flat.get(), nullptr);
        if (SNHasStereoDescriptors(flatRoot))
            throw;
        int flatStereo = -1;
        const SNResidueStereoSource residues(&prepared);
        SNNamingAttempt attempt = AssembleAsDrawn(*flat, flatStereo);
        // After an ester's words, or in front of a salt component's word; not where an amino
        // acid's residue word states it.
        if (SNResidueStereoSource::CitedLoneElement(attempt.name))
            return attempt;
        // An amino acid's word states its own centre by D or L, never beside an R or S of that
        // centre ("(S,E)-...-DL-valine"): the molecule named with its centre alone, and the double
        // bond's marker placed on that name.
        if (attempt.name.find("DL") != std::string::npos) {
            const std::unique_ptr<vrMolecule> centreOnly = SNLoneDoubleBondOnly(prepared, true);
            const std::unique_ptr<vrMolecule> bondOnly = SNLoneDoubleBondOnly(prepared, false);
            if (centreOnly && bondOnly) {
                try {
                    SNNamingAttempt configured = SNAssembleName(*centreOnly);
                    const std::string& n = configured.name;
                    if (n.find("DL") == std::string::npos &&
                        (n.find("<i>L</i>-") != std::string::npos || n.find("<i>D</i>-") != std::string::npos ||
                         n.find("L-") != std::string::npos || n.find("D-") != std::string::npos) &&
                        n.find("(<i>R</i>") == std::string::npos && n.find("(<i>S</i>") == std::string::npos &&
                        n.find("(R") == std::string::npos && n.find("(S") == std::string::npos) {
                        configured.name = SNPlaceLoneStereoMarker(*bondOnly, *flat, n);
                        return configured;
                    }
                } catch (const SNException& again) {
                    if (again.m_code == 1240)
                        throw;
                }
            }
        }
        attempt.name = SNPlaceLoneStereoMarker(prepared, *flat, attempt.name);
        return attempt;
    }
}

bool IsParentHeteroatom(const vrMolecule& mol, int atom)
{
    const int element = mol.GetAtom(atom)->GetElement();
    const bool inRing = vrIsAtomInRing(mol, atom);
    return (IsRingHeteroatom(element) && inRing) || (IsAcyclicParentElement(element) && !inRing) ||
        IsAlternatingChainBridge(mol, atom);
}
