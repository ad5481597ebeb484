// The named object: its base chain, the base name of carbon chains, carbocycles and benzene,
// the substituent prefixes in alphabetical order and the joining of the full name.

#include "sn_namedObject.h"

#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_numerals.h"
#include "sn_principalGroup.h"
#include "sn_structutils.h"
#include "sn_text.h"
#include "sn_trivialnames.h"

#include "qkTimer.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrRingInfo.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <list>
#include <tuple>

namespace {

const SNConfig& Options() { return StructName::Instance()->Config(); }

bool EndsInVowel(const std::string& text)
{
    return !text.empty() && std::strchr("aeiouyAEIOUY", text.back()) != nullptr;
}

bool IsVowel(char c) { return std::strchr("aeiouyAEIOUY", c) != nullptr && c != '\0'; }

// The carbon atoms outside rings: the atoms a chain parent may hold.
vrSet ChainCarbons(const vrMolecule& mol)
{
    vrSet carbons;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (mol.GetAtom(a)->GetElement() == 6 && !vrIsAtomInRing(mol, a))
            carbons.SetMem(a);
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
    int length = 0;
    int multipleBonds = 0;
    std::list<SNLocant> principalLocants;
    int attachmentLocant = 0;
    int substituentCount = 0;
    std::list<SNLocant> locants;
    std::vector<std::string> names;
    std::list<SNLocant> alphabeticalLocants;

    // Larger parents first, then more multiple bonds, the lower free-valence locant, more
    // substituents, lower locants, names cited earlier, and lower locants in citation order.
    bool operator<(const CandidateRank& o) const
    {
        if (length != o.length)
            return length > o.length;
        if (multipleBonds != o.multipleBonds)
            return multipleBonds > o.multipleBonds;
        if (principalLocants != o.principalLocants)
            return SNLocantListOrder()(principalLocants, o.principalLocants);
        if (attachmentLocant != o.attachmentLocant)
            return attachmentLocant < o.attachmentLocant;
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

CandidateRank RankCandidate(const SNParentHydride& parent, int attachment)
{
    CandidateRank rank;
    rank.length = parent.GetChainAtoms().Count();
    rank.multipleBonds = parent.GetDoubleBondCount() + parent.GetTripleBondCount();
    parent.FindSubstituents();
    rank.principalLocants = SNNamedObject::GetPrincipalLocants(parent);
    rank.attachmentLocant = attachment >= 0 ? parent.GetAtomLocant(attachment).number : 0;
    std::vector<std::pair<std::string, SNLocant>> cited;
    std::vector<SNLocant> locants;
    for (const auto& [atom, list] : parent.GetSubstituents())
        for (const SNParentSubstituent* substituent : list) {
            const SNLocant locant = parent.GetAtomLocant(atom);
            locants.push_back(locant);
            cited.emplace_back(substituent->GetAlphabetizationName(), locant);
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

const char* const kUnsupported = "This structure cannot be named yet; too complex";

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
    m_cip.reset();
    m_fixedLocants.reset();
    if (!reset)
        return;
    m_initialized = m_trivialName = m_noNamePrefix = m_noIndicatedHydrogen = false;
    ClearNameParts();
    m_constructionBondStereo.clear();
    m_baseAtoms.clear();
    for (int i = 0; i < m_lowLocantAtomSets.Count(); ++i)
        m_lowLocantAtomSets[i].clear();
    for (int i = 0; i < m_lowLocantBondSets.Count(); ++i)
        m_lowLocantBondSets[i].clear();
}

// ---- Simple answers ----

molecularBaseType SNNamedObject::GetBaseType() const
{
    // Principal characteristic groups are not cited by this assembly yet.
    return baseTypeNone;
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
    return parent && parent != this ? parent->GetTimeout() : nullptr;
}

void SNNamedObject::CheckTimeout() const
{
    const qkTimeout_Base* limit = GetTimeout();
    if (limit && limit->GetLimit() != 0 && limit->HasExceeded(limit->GetLimit()))
        ThrowSNException(1240);
}

vrStereoCIP& SNNamedObject::GetOrigCIP() const
{
    if (!m_cip)
        m_cip = std::make_unique<vrStereoCIP>(m_ownMolecule, vrStereoCIP::kUnspecifiedButNoBonds, true, true, true);
    return *m_cip;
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

void SNNamedObject::GetStereoChemicalInfo(const SNParentHydride&, SNStereoAtomMap&, SNStereoBondMap&, vrSet&,
                                          vrSet&) const
{
    // Molecules with stereo descriptors are refused before a tree is built.
}

int SNNamedObject::GetAtomCount()
{
    int count = GetNumAtoms() + GetPrincipalAtomCount();
    for (const auto& [atom, list] : GetParentBaseChain().GetSubstituents())
        for (const SNParentSubstituent* substituent : list)
            count += Named(substituent)->GetAtomCount();
    return count;
}

int SNNamedObject::GetSubstituentCount(bool recursive) const
{
    int count = 0;
    for (const auto& [atom, list] : GetParentBaseChain().GetSubstituents())
        for (const SNParentSubstituent* substituent : list)
            count += 1 + (recursive ? Named(substituent)->GetSubstituentCount(true) : 0);
    return count;
}

// ---- Initialization: the base chain and its numbering ----

bool SNNamedObject::TakesTrivialNames() const { return true; }

std::string SNNamedObject::GetSimpleTrivialName() const
{
    // One carbon carrying three halogens of one element and a hydrogen: the haloforms.
    const vrMolecule& mol = m_ownMolecule;
    if (IsSubstituent() || mol.GetNA() != 4)
        return {};
    int carbon = -1;
    int halogen = 0;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int element = mol.GetAtom(a)->GetElement();
        if (element == 6) {
            if (carbon >= 0)
                return {};
            carbon = a;
        } else if (IsHalogenElement(element) && (halogen == 0 || halogen == element)) {
            halogen = element;
        } else {
            return {};
        }
    }
    if (carbon < 0 || halogen == 0 || halogen == 85 || vrNatch(mol, carbon) != 3)
        return {};
    for (int a = 0; a < mol.GetNA(); ++a)
        if (a != carbon && SNBondOrder(mol, SNFindBond(mol, carbon, a)) != 1)
            return {};
    return GetHalogenSubstitutionName(halogen) + "form";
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
    }
    m_baseChain.reset(ChooseBaseChain());
    if (m_baseChain)
        m_baseAtoms = m_baseChain->GetChainAtoms();
    m_initialized = true;
}

void SNNamedObject::OptimizeLocants()
{
    SNParentHydride& parent = GetParentBaseChain();
    if (m_fixedLocants && !m_fixedLocants->GetFixedAtomLocants().empty())
        parent.SetFixedLocants(*m_fixedLocants);
    FindLowestPrincipalLocants(parent);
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
    parent.FindLowestSubstituentLocants(nullptr);
    parent.FindLowestAlphabeticalSubstituentLocants(nullptr);
}

std::vector<vrSet> SNNamedObject::GetMonocycles(const vrMolecule& mol)
{
    // Rings sharing atoms make fused, bridged or spiro parents, which are not named here.
    const vrRingInfo* rings = vrGetRingInfo(mol);
    std::vector<vrSet> monocycles;
    for (int r = 0; r < rings->GetNumRings(); ++r) {
        const vrSet& atoms = rings->GetRing(r).atoms;
        for (const vrSet& other : monocycles)
            if (other.Intersects(atoms))
                ThrowSNException(kUnsupported);
        monocycles.push_back(atoms);
    }
    return monocycles;
}

std::vector<vrSet> SNNamedObject::GetLongestChains(const vrMolecule& mol, int through, const vrSet& excluded)
{
    const vrSet carbons = ChainCarbons(mol) - excluded;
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

SNParentHydride* SNNamedObject::ChooseAmong(const std::vector<vrSet>& candidates, int attachment, bool refuseEqualRings)
{
    std::unique_ptr<SNParentHydride> best;
    CandidateRank bestRank;
    bool equalRings = false;
    for (const vrSet& atoms : candidates) {
        CheckTimeout();
        m_baseChain.reset(MakeParentHydride(this, atoms, baseTypeNone));
        AttachPrincipalGroup(*m_baseChain);
        OptimizeLocants();
        CandidateRank rank = RankCandidate(*m_baseChain, attachment);
        const bool sameRing = best && rank.length == bestRank.length && rank.multipleBonds == bestRank.multipleBonds;
        if (!best || rank < bestRank) {
            equalRings = sameRing;
            best = std::move(m_baseChain);
            bestRank = std::move(rank);
        } else if (sameRing) {
            equalRings = true;
        }
        m_baseChain.reset();
    }
    // Two alike rings call for a ring-assembly or multiplicative name.
    if (refuseEqualRings && equalRings)
        ThrowSNException(kUnsupported);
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
    m_forwardMultipliers.clear();
    m_prefixReady = false;
}

SNParentHydride* SNNamedObject::ChooseBaseChain()
{
    const vrMolecule& mol = m_ownMolecule;
    if (CarbonAtoms(mol).Count() == 0)
        ThrowSNException(kUnsupported);
    if (SNParentHydride* carrier = ChoosePrincipalParent())
        return carrier;
    // Rings are senior to chains.
    const std::vector<vrSet> rings = GetMonocycles(mol);
    if (!rings.empty())
        return ChooseAmong(rings, -1, true);
    return ChooseAmong(GetLongestChains(mol, -1), -1, false);
}

// ---- The base name ----

std::string SNNamedObject::GetBaseName(const std::string& open, const std::string& close)
{
    (void)open;
    (void)close;
    if (!m_baseName.empty())
        return m_baseName;
    Initialize();
    if (!m_baseName.empty())
        return m_baseName;
    SNParentHydride& parent = GetParentBaseChain();
    const molecularBaseType kind = parent.GetBaseType();
    if (kind < 101 || kind > 109)
        ThrowSNException(1000);
    if (kind != baseTypeHydrocarbon)
        ThrowSNException(kUnsupported);
    // Unsaturated parents other than benzene need their ene and yne endings.
    if (!parent.IsBenzene() && (parent.GetDoubleBondCount() > 0 || parent.GetTripleBondCount() > 0))
        ThrowSNException(kUnsupported);
    if (!IsSubstituent() && parent.GetPrincipalGroup()) {
        m_baseName = GetPrincipalBaseName();
        return m_baseName;
    }

    std::string stem, stemPrefix, ending, bondingSuffix;
    bool endingFlag = true;
    bool nameParent = true;
    const int n = GetNumAtoms();
    std::string piece;
    if (n >= 3 && IsCyclic()) {
        if (IsBenzene() || parent.IsBenzeneAssembly()) {
            endingFlag = false;
            if (parent.IsBenzeneAssembly())
                ThrowSNException(kUnsupported);
            if (IsSubstituent()) {
                if (GetActualFreeValencesCount() != 1)
                    ThrowSNException(kUnsupported);
                stem = "phenyl";
            } else {
                stem = "benzene";
            }
            nameParent = false;
        } else {
            piece = "cyclo";
        }
    }
    if (nameParent) {
        static const char* const small[] = {"", "metha", "etha", "propa", "buta"};
        piece += n <= 4 ? small[n] : GetMultiplicityPrefix(n, false);
        stem += piece;
    }

    if (IsSubstituent() && endingFlag) {
        const std::string suffix = GetBondingSuffix();
        const size_t dash = suffix.rfind('-');
        const char first = suffix.empty() ? '\0' : (dash == std::string::npos ? suffix[0] : suffix[dash + 1]);
        if (!suffix.empty() && suffix[0] == '-') {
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
    m_baseName = stemPrefix + stem + ending + bondingSuffix;
    return m_baseName;
}

// ---- Substituent prefixes ----

bool SNNamedObject::GetNameMultiplicity(SNNamedObjectSubstituent& substituent, int count, std::string& text) const
{
    // Substituted prefixes take bis, tris ...; simple ones di, tri ...
    if (substituent.HasSubstituents()) {
        text = GetKisMultiplicityPrefix(count);
        return count > 1;
    }
    text = GetMultiplicityPrefix(count, false);
    return false;
}

bool SNNamedObject::NeedParens(SNNamedObjectSubstituent& substituent, const std::string& locants, bool multiplied) const
{
    (void)locants;
    (void)multiplied;
    const std::string full = substituent.GetStructureName(false, nullptr, nullptr, nullptr);
    if (substituent.HasSubstituents())
        return true;
    // A leading italic descriptor ("<i>tert</i>-butyl", "<i>p</i>-tolyl") needs no marks of
    // its own; locants or hyphens anywhere else do.
    std::string rest = full;
    for (const char* italic : {"<i>sec</i>-", "<i>tert</i>-", "<i>o</i>-", "<i>m</i>-", "<i>p</i>-"})
        if (rest.rfind(italic, 0) == 0)
            rest.erase(0, std::strlen(italic));
    return rest.find('-') != std::string::npos ||
        std::any_of(rest.begin(), rest.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::string SNNamedObject::GetSubstituentNumberingString(const std::vector<SNNamedObjectSubstituent*>& substituents,
                                                         bool required) const
{
    const SNParentHydride& parent = GetParentBaseChain();
    // Substituents on the principal group's own atoms always cite their locants (N-methyl).
    // With N-locants in the name, the parent's own locants are cited too (N-methyl-1-phenyl...).
    const vrSet groupAtoms = parent.GetAllPrincipalAtoms() - parent.GetChainAtoms();
    const SNPrincipalGroup* group = parent.GetPrincipalGroup();
    required = required || (group && group->HasSubstituents());
    if (!required) {
        // One skeletal atom, or one substituent on a parent whose atoms are all alike, or a
        // parent with every hydrogen replaced by one kind of substituent: no locants.
        if (GetNumAtoms() == 1)
            return {};
        // A substituent's free valence sets its atoms apart.
        const bool uniform = !IsSubstituent() && !parent.GetPrincipalGroup() && (parent.IsRing() || GetNumAtoms() == 2);
        if (uniform && GetSubstituentCount(false) == 1)
            return {};
        if (static_cast<int>(substituents.size()) == GetSubstituentCount(false)) {
            int hydrogens = 0;
            const vrSet& atoms = parent.GetChainAtoms();
            for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
                hydrogens += vrNumImplicitHydrogens(m_ownMolecule, a);
            if (hydrogens == 0 && !IsSubstituent())
                return {};
        }
    }
    std::vector<SNLocant> locants;
    for (SNNamedObjectSubstituent* substituent : substituents) {
        const vrSet& attached = substituent->GetParentAttachmentAtoms();
        for (int a = attached.NextMem(-1); a >= 0; a = attached.NextMem(a))
            locants.push_back(groupAtoms.IsMem(a) ? GetGroupAtomLocant(a) : parent.GetAtomLocant(a));
    }
    std::sort(locants.begin(), locants.end());
    std::string text;
    for (const SNLocant& locant : locants)
        text += (text.empty() ? "" : ",") + locant.Get();
    return text;
}

void SNNamedObject::NameOrderedSubstituentGroup(const std::vector<SNParentHydride::SNSubstituentsByName>& groups,
                                                std::string& prefix, std::string& forwardLocants,
                                                std::string& forwardMultipliers, bool& first)
{
    for (const auto& group : groups)
        for (const auto& [fullName, list] : group) {
            std::vector<SNNamedObjectSubstituent*> substituents;
            for (const SNParentSubstituent* substituent : list)
                substituents.push_back(Named(substituent));
            SNNamedObjectSubstituent& lead = *substituents.front();
            const int count = static_cast<int>(substituents.size());
            const std::string locants = GetSubstituentNumberingString(substituents, false);
            std::string multiplier;
            const bool enclosedMultiplier = GetNameMultiplicity(lead, count, multiplier);
            std::string name = lead.GetStructureName(false, nullptr, nullptr, nullptr);
            if (enclosedMultiplier || NeedParens(lead, locants, count > 1)) {
                const int mark = GetEnclosingMarkType(name);
                name = std::string(ENCLOSING_MARK::GetOpen(mark)) + name + ENCLOSING_MARK::GetClose(mark);
            }
            const std::string locantText = locants.empty() ? std::string() : locants + "-";
            if (first) {
                forwardLocants += locantText;
                forwardMultipliers +=
                    multiplier + (!multiplier.empty() && !enclosedMultiplier && name.rfind("<i>", 0) == 0 ? "-" : "");
                prefix += name;
                first = false;
                continue;
            }
            // A multiplied italic prefix takes a hyphen: "di-<i>tert</i>-butyl".
            const std::string dash = !multiplier.empty() && !enclosedMultiplier && name.rfind("<i>", 0) == 0 ? "-" : "";
            const std::string entry = locantText + multiplier + dash + name;
            if (!prefix.empty() && prefix.back() != '-' && prefix.back() != '(' && NeedsAHyphen(entry[0]))
                prefix += "-";
            prefix += entry;
        }
}

std::string SNNamedObject::GetNamePrefix()
{
    if (m_prefixReady || m_noNamePrefix || !m_namePrefix.empty() || !m_forwardLocants.empty())
        return m_namePrefix;
    Initialize();
    SNParentHydride& parent = GetParentBaseChain();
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
    if (!bridging.empty() || !outFront.empty())
        ThrowSNException(kUnsupported);
    std::string prefix, forwardLocants, forwardMultipliers;
    bool first = true;
    NameOrderedSubstituentGroup(ordinary, prefix, forwardLocants, forwardMultipliers, first);
    m_namePrefix = prefix;
    m_forwardLocants = forwardLocants;
    m_forwardMultipliers = forwardMultipliers;
    m_prefixReady = true;
    return m_namePrefix;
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

std::string SNNamedObject::GetAlphabetizationName()
{
    if (!m_alphabetizationName.empty())
        return m_alphabetizationName;
    GetStructureName(false, nullptr, nullptr, nullptr);
    const std::string base = GetBaseName("-", "-");
    if (m_namePrefix == base && m_forwardLocants.empty())
        m_alphabetizationName = base;
    else if (IsSubstituent() && HasSubstituents())
        // A compound prefix is alphabetized under its complete name, multiplier included.
        m_alphabetizationName = m_forwardMultipliers + m_namePrefix + base;
    else
        m_alphabetizationName = m_namePrefix + base;
    return m_alphabetizationName;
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

    Initialize();
    std::string base = GetBaseName("-", "-");
    GetNamePrefix();
    std::string prefix = GetNamePrefix();
    const std::string forwardLocants = GetForwardLocants();
    const std::string forwardMultipliers = GetForwardMultipliers();

    if (!prefix.empty() && prefix.back() != '(' && prefix.back() != '-' && !std::isspace(prefix.back()) &&
        !base.empty() && NeedsAHyphen(base[0])) {
        prefix += "-";
        m_namePrefix += "-";
    }
    std::string name = forwardLocants + forwardMultipliers + prefix + base;

    if (GetAtomCount() != m_ownMolecule.GetNA()) {
        const int diff = GetAtomCount() - m_ownMolecule.GetNA();
        ThrowSNException(("Diff: " + std::to_string(diff)).c_str());
    }
    CheckNameCharacters(name);
    if (!IsSubstituent() && !Options().symbolFontMarkup)
        MakePlainText(name);
    m_fullName = name;
    return m_fullName;
}

// ---- The engine's entry ----

namespace {

bool IsHalogenAtom(int element) { return element == 9 || element == 17 || element == 35 || element == 53; }

// The structures this assembly names: saturated carbon skeletons with halogen substituents, on
// one chain tree or one monocycle (benzene included), without charges, labels or stereo.
void RefuseUnsupported(SNNamedObject& root)
{
    const vrMolecule& mol = root.GetMolecule();
    // Several components, counted ones and polymer brackets take whole-molecule name forms.
    if (mol.GetNA() == 0 || !mol.GetProperties().empty())
        ThrowSNException(kUnsupported);
    for (int a = 0; a < mol.GetNA(); ++a) {
        const vrAtom* atom = mol.GetAtom(a);
        const int element = atom->GetElement();
        const bool groupAtom = element == 7 || element == 8;
        if ((element != 6 && !IsHalogenAtom(element) && !groupAtom) || (atom->GetCharge() != 0 && !groupAtom) ||
            atom->GetMassNumber() != 0 || atom->GetRadical() != 0)
            ThrowSNException(kUnsupported);
        const int valence = vrValence(mol, a);
        if ((element == 6 && valence != 4) || (IsHalogenAtom(element) && valence != 1))
            ThrowSNException(kUnsupported);
    }
    // Oxygen and nitrogen only in the characteristic groups that are named.
    SNRefuseUnnamedGroups(mol);
    if (vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        ThrowSNException(kUnsupported);
    for (int b = 0; b < mol.GetNB(); ++b)
        if (SNBondOrder(mol, b) != 1 && mol.GetAtom(mol.GetBond(b)->GetAtom1())->GetElement() == 6 &&
            mol.GetAtom(mol.GetBond(b)->GetAtom2())->GetElement() == 6 &&
            (!vrIsAtomInRing(mol, mol.GetBond(b)->GetAtom1()) || !vrIsAtomInRing(mol, mol.GetBond(b)->GetAtom2())))
            ThrowSNException(kUnsupported);
    vrStereoCIP& cip = root.GetOrigCIP();
    for (int a = 0; a < mol.GetNA(); ++a) {
        const vrCIPAtomType code = cip.GetAtomStereo(a, true);
        if (code >= 2 && code <= 5)
            ThrowSNException(kUnsupported);
    }
}

}  // namespace

SNNamingAttempt SNAssembleName(const vrMolecule& prepared)
{
    SNNamedObject root(prepared, &prepared, nullptr);
    RefuseUnsupported(root);
    SNNamingAttempt attempt;
    attempt.name = root.GetStructureName(false, nullptr, nullptr, nullptr);
    return attempt;
}
