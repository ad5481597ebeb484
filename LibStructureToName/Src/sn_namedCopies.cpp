// Stand-in copies: the naming roads for derivatives name a changed copy of the molecule that the
// assembly already numbers the same way, and rewrite its words.

#include "sn_config.h"
#include "sn_exception.h"
#include "sn_isotopes.h"
#include "sn_namedObject.h"
#include "sn_parentHydride.h"
#include "sn_parentOwner.h"
#include "sn_principalGroup.h"
#include "sn_structname.h"
#include "sn_structutils.h"

#include "vrAtom.h"
#include "vrBond.h"
#include "vrCodes.h"
#include "vrMolecule.h"
#include "vrServices.h"
#include "vrStereo.h"
#include "vrStereoCIP.h"
#include "vrStereoUtilities.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

SNRetainedNamesOff::SNRetainedNamesOff()
    : m_before(StructName::Instance()->Config().useTrivialNames)
{
    StructName::Instance()->Config().useTrivialNames = false;
}

SNRetainedNamesOff::~SNRetainedNamesOff() { StructName::Instance()->Config().useTrivialNames = m_before; }

namespace {

// A double bond that is no stereo element of the molecule (an end with two alike arms, as the
// iminium of "=N+(CH3)2") may become one in a copy that drops one of those arms or changes an
// atom beside it; its drawn geometry then gives the copy an E or Z, and may rank the sides of a
// bond beyond it, that the molecule never had. Such a bond keeps no geometry in the copy. The
// molecule's descriptors come from its named object's calculation where the molecule is that
// object's (owner), which keeps it for the rest of the naming; else from one made here.
void ForgetGainedBondGeometries(const vrMolecule& mol, const SNElementChanges& changes,
                                const std::vector<int>& molToCopy, const std::vector<int>& copyToMol, vrMolecule& copy,
                                const SNNamedObject* owner)
{
    auto changed = [&](int atom) {
        for (const auto& change : changes)
            if (molToCopy[static_cast<size_t>(change.first)] == atom)
                return true;
        return false;
    };
    // An end whose arms are not all the molecule's: one was dropped, or it or an arm changed.
    auto touched = [&](int end) {
        if (changed(end) || vrNatch(copy, end) != vrNatch(mol, copyToMol[static_cast<size_t>(end)]))
            return true;
        for (int k = 0; k < vrNatch(copy, end); ++k)
            if (changed(vrAatch(copy, end, k)))
                return true;
        return false;
    };
    std::unique_ptr<vrStereoCIP> ownCip;
    vrStereoCIP* cip = nullptr;
    bool forgot = false;
    for (int b = 0; b < copy.GetNB(); ++b) {
        vrBond* bond = copy.GetBond(b);
        if (bond->GetCode() != vrBondCodes::Double || bond->GetGStereo() == vrGStereo::Either)
            continue;
        const int a1 = bond->GetAtom1(), a2 = bond->GetAtom2();
        // Only a bond with an arm at each end, and drawn apart or given a stored code, can have
        // a geometry.
        if (vrNatch(copy, a1) < 2 || vrNatch(copy, a2) < 2 ||
            (bond->GetFlags().GetStereoNG() == 0 && copy.GetAtom(a1)->GetPos() == copy.GetAtom(a2)->GetPos()) ||
            (!touched(a1) && !touched(a2)) || !SNBondTakesDescriptor(copy, b))
            continue;
        const int m = SNFindBond(mol, copyToMol[static_cast<size_t>(a1)], copyToMol[static_cast<size_t>(a2)]);
        if (m < 0)
            continue;
        if (!cip && owner)
            cip = &owner->GetOrigCIP();
        if (!cip) {
            ownCip = std::make_unique<vrStereoCIP>(mol, vrStereoCIP::kUnspecifiedButNoBonds, true, true, true);
            cip = ownCip.get();
        }
        // A bond the ranking leaves undetermined in the molecule (a C=N+ with two alike arms
        // beside a quinoid ring, in some atom orders) is no stereo element of it either.
        if (const vrCIPBondType code = cip->GetBondStereo(m, true);
            code != vrCIPBondTypes::None && code != vrCIPBondTypes::Undetermined)
            continue;
        bond->GetFlags().SetStereoNG(0);
        bond->SetGStereo(vrGStereo::Either);
        forgot = true;
    }
    if (forgot)
        copy.Modified();
}

}  // namespace

void SNForgetGainedBondGeometries(const SNNamedObject& owner, const vrSet& changed, vrMolecule& copy)
{
    const vrMolecule& mol = owner.GetMolecule();
    SNElementChanges changes;
    for (int a = changed.NextMem(-1); a >= 0 && a < mol.GetNA(); a = changed.NextMem(a))
        changes.emplace_back(a, copy.GetAtom(a)->GetElement());
    std::vector<int> same(static_cast<size_t>(mol.GetNA()));
    for (int a = 0; a < mol.GetNA(); ++a)
        same[static_cast<size_t>(a)] = a;
    ForgetGainedBondGeometries(mol, changes, same, same, copy, &owner);
}

std::unique_ptr<vrMolecule> SNChangedCopy(const vrMolecule& mol, const vrSet& kept, const SNElementChanges& changes,
                                          std::vector<int>* molToCopy)
{
    std::vector<int> molToSub, molToSubBonds, subToMol, subToMolBonds;
    const vrSet bonds = vrJoiningBonds(mol, kept);
    auto copy = std::make_unique<vrMolecule>(mol, kept, &bonds, &molToSub, &molToSubBonds, &subToMol, &subToMolBonds);
    for (const auto& [atom, element] : changes) {
        vrAtom* changed = copy->GetAtom(molToSub[static_cast<size_t>(atom)]);
        changed->SetElement(element);
        changed->SetCharge(0);
        // A mass number belongs to the element it was drawn on.
        changed->SetMassNumber(0);
    }
    copy->Modified();
    ForgetGainedBondGeometries(mol, changes, molToSub, subToMol, *copy, nullptr);
    if (molToCopy)
        *molToCopy = std::move(molToSub);
    return copy;
}

std::string SNNameCopy(const vrMolecule& copy, bool retainedNames, bool multipliedUnits)
{
    const char kind = multipliedUnits ? (retainedNames ? 'M' : 'N') : (retainedNames ? 'R' : 'S');
    return SNKeptCopyAnswer(copy, kind, [&] {
        // The roads edit a copy's name as the name of one chain, unless they ask for its units:
        // then the finder's multiplied parent names them, as in the molecule's own naming.
        const SNFinderMultipliedChains oneChain(multipliedUnits);
        const SNCopyUnitsHandedOver units(multipliedUnits);
        if (retainedNames)
            return SNAssembleName(copy).name;
        const SNRetainedNamesOff off;
        return SNAssembleName(copy).name;
    });
}

namespace {

// Naming runs on the main thread only; this is its state.
const vrMolecule* g_guarded = nullptr;

}  // namespace

SNStereoCopies::SNStereoCopies(const vrMolecule* guarded)
    : m_before(g_guarded)
{
    g_guarded = guarded;
}

SNStereoCopies::~SNStereoCopies() { g_guarded = m_before; }

const vrMolecule* SNStereoCopies::Guarded() { return g_guarded; }

namespace {

// An answer or the refusal that came instead.
struct KeptAnswer {
    std::string answer;
    std::exception_ptr refusal;
};

// The answers kept for the naming run on this thread, while an SNCopyAnswersKept lives.
thread_local std::unordered_map<std::string, KeptAnswer>* g_keptCopyAnswers = nullptr;

template <class T>
void Put(std::string& key, const T& value)
{
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void PutText(std::string& key, const std::string& text)
{
    Put(key, text.size());
    key += text;
}

// A mode naming a molecule enters the key as none, the copy itself, or another molecule with its
// address. The naming only compares such a molecule with its own (none of which is another live
// one), so every other molecule gives the copy the same answers.
void PutTarget(std::string& key, const void* target, const vrMolecule& copy)
{
    Put(key, static_cast<char>(!target ? 0 : target == &copy ? 1 : 2));
    if (target && target != &copy)
        Put(key, target);
}

// The molecule as drawn, every atom and bond in order: false where it holds more than atoms and
// bonds (constraints, properties, R-groups, special atoms) or belongs to a reaction.
bool PutMolecule(std::string& key, const vrMolecule& copy)
{
    if (!copy.GetConstraints().empty() || !copy.GetProperties().empty() || copy.PeekRGroupTable() ||
        copy.GetOwningReaction())
        return false;
    Put(key, copy.GetPerceptionOptions());
    Put(key, copy.GetFlags().GetWord());
    PutText(key, copy.GetName());
    Put(key, copy.GetNA());
    Put(key, copy.GetNB());
    for (int a = 0; a < copy.GetNA(); ++a) {
        const vrAtom* atom = copy.GetAtom(a);
        // Special atoms hold more than the fields below.
        if (!atom || typeid(*atom) != typeid(vrAtom))
            return false;
        Put(key, atom->GetElement());
        Put(key, atom->GetPos().x);
        Put(key, atom->GetPos().y);
        Put(key, atom->GetPos().z);
        Put(key, atom->GetCharge());
        Put(key, atom->GetRadical());
        Put(key, atom->GetIsotope());
        Put(key, atom->GetValenceOverride());
        Put(key, atom->GetFlags().GetWord());
        Put(key, atom->GetEnhancedStereoType());
        Put(key, atom->GetEnhancedStereoGroup());
        PutText(key, atom->GetLabel());
        PutText(key, atom->GetAtomNumberString());
    }
    for (int b = 0; b < copy.GetNB(); ++b) {
        const vrBond* bond = copy.GetBond(b);
        if (!bond || typeid(*bond) != typeid(vrBond))
            return false;
        Put(key, bond->GetAtom1());
        Put(key, bond->GetAtom2());
        Put(key, bond->GetCode());
        Put(key, bond->GetGStereo());
        Put(key, bond->GetRxnCenter());
        Put(key, bond->GetFlags().GetWord());
    }
    return true;
}

bool CopyKey(const vrMolecule& copy, char kind, std::string& key)
{
    // Modes that collect what the naming meets would miss a kept answer's findings (the labels
    // cited inside prefix words, the salt's anion taking its flag), and a probe would miss its
    // namings. Names with the oxido prefixes of ring N-oxides are no ordinary answers.
    if (SNSubstituentIsotopesCited::On() || SNSulfateAnionOfSaltOn() || SNNamedObject::BaseChainProbeInstalled() ||
        SNRingNitrogenOxidesAsPrefixes::On())
        return false;
    key.clear();
    key += kind;
    const SNConfig& options = StructName::Instance()->Config();
    for (const bool on :
         {options.nestedEnclosingMarks, options.debugOutput, options.symbolFontMarkup, options.useTrivialNames,
          options.useGlobalTrivialNames, options.usePerPrefixes, options.ringAssemblyLocantStyle,
          options.fusionNameStyle, SNFinderMultipliedChainsOn(), SNEsterGroupsFiled::On(), SNLabelMovedOn(),
          SNLocatedStereoMarkers::Active(), SNLocatedStereoMarkers::EvenOne(), SNYlideneLinkCitations::Active()})
        Put(key, static_cast<char>(on));
    Put(key, options.queryTimeout);
    Put(key, static_cast<int>(SNAmideGroupsFiled::Kind()));
    Put(key, SNAcylWordDepth());
    Put(key, SNCarboxyAcylInPrefix());
    Put(key, static_cast<char>(SNSubstitutedAminoAcidsInCopies()));
    // The engine's second pass looks for peptides only; both passes share the kept answers.
    Put(key, static_cast<char>(bTryToFindPeptides));
    PutTarget(key, g_guarded, copy);
    PutTarget(key, SNAcylCopyEmbedsStereo::Copy(), copy);
    PutTarget(key, SNRingCarboxylateParent(), copy);
    PutTarget(key, SNPhosphorusPrefixesFor::For(), copy);
    PutTarget(key, SNResidueStereoSource::Source(), copy);
    Put(key, static_cast<char>(SNIsotopeDescriptorsCited::On()));
    Put(key, SNIsotopeDescriptorsCited::Root());
    return PutMolecule(key, copy);
}

}  // namespace

namespace {

// A CIP calculation with the copy of the molecule it reads, made as a named object's copy is.
struct KeptCIP : sn_detail::SNMoleculeHolder {
    using SNMoleculeHolder::SNMoleculeHolder;
    std::optional<vrStereoCIP> cip;
};

// A molecule's requests so far and, from the second on, its calculation.
struct KeptCIPEntry {
    int requests = 0;
    std::shared_ptr<KeptCIP> kept;
};

// The CIP calculations of the naming run on this thread, by molecule, while an
// SNCopyAnswersKept lives.
thread_local std::unordered_map<std::string, KeptCIPEntry>* g_keptCIPs = nullptr;

// Below this many atoms a calculation costs less than the key and the copy that would keep it.
constexpr int kKeptCIPAtoms = 40;

}  // namespace

SNCopyAnswersKept::SNCopyAnswersKept()
    : m_outermost(g_keptCopyAnswers == nullptr)
{
    if (m_outermost) {
        g_keptCopyAnswers = new std::unordered_map<std::string, KeptAnswer>;
        g_keptCIPs = new std::unordered_map<std::string, KeptCIPEntry>;
    }
}

SNCopyAnswersKept::~SNCopyAnswersKept()
{
    if (!m_outermost)
        return;
    delete g_keptCopyAnswers;
    g_keptCopyAnswers = nullptr;
    delete g_keptCIPs;
    g_keptCIPs = nullptr;
}

std::shared_ptr<vrStereoCIP> SNKeptCIP(const vrMolecule& mol)
{
    if (!g_keptCIPs || mol.GetNA() < kKeptCIPAtoms || !vrServices::Stereo().IsInstalled())
        return nullptr;
    std::string key;
    if (!PutMolecule(key, mol))
        return nullptr;
    // The configurations the molecule perceived, which a copy made of another molecule may have
    // taken from it rather than from its own drawing.
    const vrStereo* stereo = mol.GetStereo();
    if (!stereo)
        return nullptr;
    for (int a = 0; a < mol.GetNA(); ++a)
        Put(key, stereo->Atoms().GetCode(a));
    for (int b = 0; b < mol.GetNB(); ++b)
        Put(key, stereo->Bonds().GetCode(b));
    // A molecule asked for once is the common case: it keeps no copy.
    KeptCIPEntry& entry = (*g_keptCIPs)[key];
    if (++entry.requests < 2)
        return nullptr;
    if (!entry.kept) {
        auto made = std::make_shared<KeptCIP>(mol);
        made->cip.emplace(made->m_ownMolecule, vrStereoCIP::kUnspecifiedButNoBonds, true, true, true);
        entry.kept = std::move(made);
    }
    return std::shared_ptr<vrStereoCIP>(entry.kept, &*entry.kept->cip);
}

namespace {

// A road that names a copy as large as the structure itself can come back to the same copy, and
// copies naming copies can nest without end; either would overflow the stack. Such a road is
// refused, and what was refused beneath it is not kept, as the same copy asked outside the loop
// may well be named.
constexpr int kMaxCopyDepth = 96;
thread_local int g_copyDepth = 0;
thread_local int g_copyLoops = 0;
thread_local std::unordered_map<std::string, int>* g_copiesInProgress = nullptr;

[[noreturn]] void RefuseCopyLoop()
{
    ++g_copyLoops;
    ThrowSNUnsupported("a road that comes back to the structure it is naming");
}

class CopyDepth {
public:
    CopyDepth()
    {
        if (g_copyDepth >= kMaxCopyDepth)
            RefuseCopyLoop();
        ++g_copyDepth;
    }
    ~CopyDepth() { --g_copyDepth; }
    CopyDepth(const CopyDepth&) = delete;
    CopyDepth& operator=(const CopyDepth&) = delete;
};

class CopyInProgress {
public:
    explicit CopyInProgress(const std::string& key)
        : m_owner(g_copiesInProgress == nullptr)
    {
        if (m_owner)
            g_copiesInProgress = new std::unordered_map<std::string, int>;
        int& count = (*g_copiesInProgress)[key];
        if (count > 0) {
            Release();
            RefuseCopyLoop();
        }
        ++count;
        m_key = &key;
    }
    ~CopyInProgress()
    {
        if (m_key)
            g_copiesInProgress->erase(*m_key);
        Release();
    }
    CopyInProgress(const CopyInProgress&) = delete;
    CopyInProgress& operator=(const CopyInProgress&) = delete;

private:
    void Release()
    {
        if (m_owner) {
            delete g_copiesInProgress;
            g_copiesInProgress = nullptr;
        }
    }

    bool m_owner;
    const std::string* m_key = nullptr;
};

}  // namespace

std::string SNKeptCopyAnswer(const vrMolecule& copy, char kind, const std::function<std::string()>& compute)
{
    const CopyDepth depth;
    std::string key;
    if (!g_keptCopyAnswers || !CopyKey(copy, kind, key))
        return compute();
    if (const auto found = g_keptCopyAnswers->find(key); found != g_keptCopyAnswers->end()) {
        if (found->second.refusal)
            std::rethrow_exception(found->second.refusal);
        return found->second.answer;
    }
    const CopyInProgress inProgress(key);
    const int loopsBefore = g_copyLoops;
    // What comes once the run's time is up may be cut short: it is not kept.
    std::string answer;
    try {
        answer = compute();
    } catch (const SNException& e) {
        if (e.m_code != 1240 && !SNTimeExceeded(copy) && g_copyLoops == loopsBefore)
            g_keptCopyAnswers->emplace(key, KeptAnswer{{}, std::current_exception()});
        throw;
    }
    if (!SNTimeExceeded(copy) && g_copyLoops == loopsBefore)
        g_keptCopyAnswers->emplace(key, KeptAnswer{answer, nullptr});
    return answer;
}

std::string SNNameChangedCopy(const vrMolecule& mol, const vrSet& kept, const SNElementChanges& changes,
                              bool retainedNames, const vrSet* within, bool multipliedUnits)
{
    std::vector<int> molToCopy;
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, kept, changes, &molToCopy);
    const bool guarded = g_guarded != nullptr;
    // The copy is a molecule of its own, named as any other.
    const SNStereoCopies free(nullptr);
    if (guarded && !SNAlignCopyStereo(mol, *copy, molToCopy, within))
        ThrowSNUnsupported("stereo descriptors that a copy of the structure does not keep");
    return SNNameCopy(*copy, retainedNames, multipliedUnits);
}

std::string SNNameChangedCopyOrEmpty(const vrMolecule& mol, const vrSet& kept, const SNElementChanges& changes,
                                     bool retainedNames)
{
    try {
        return SNNameChangedCopy(mol, kept, changes, retainedNames);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
    }
    return {};
}

namespace {

bool IsAtomDescriptor(vrCIPAtomType code) { return code >= vrCIPAtomTypes::R && code <= vrCIPAtomTypes::s; }
bool IsAtomPotential(vrCIPAtomType code)
{
    return code == vrCIPAtomTypes::UnspecifiedEven || code == vrCIPAtomTypes::UnspecifiedOdd;
}
bool IsBondDescriptor(vrCIPBondType code) { return code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z; }
bool IsBondPotential(vrCIPBondType code)
{
    return code == vrCIPBondTypes::UnspecifiedCrossed || code == vrCIPBondTypes::UnspecifiedCorresponding;
}

// A stereo element's kind for the comparison: 0 none, 1 possible only, else the descriptor + 2.
int AtomKind(vrCIPAtomType code)
{
    return IsAtomDescriptor(code) ? static_cast<int>(code) + 2 : IsAtomPotential(code) ? 1 : 0;
}
int BondKind(const vrMolecule& mol, int bond, vrCIPBondType code)
{
    if (!SNBondTakesDescriptor(mol, bond))
        return 0;
    return IsBondDescriptor(code) ? static_cast<int>(code) + 2 : IsBondPotential(code) ? 1 : 0;
}

}  // namespace

bool SNCopyKeepsStereo(const vrMolecule& mol, const vrMolecule& copy, const std::vector<int>& molToCopy,
                       const vrSet* within, bool possibleMayGo)
{
    const SNNamedObject molRoot(mol, &mol, nullptr);
    const SNNamedObject copyRoot(copy, &copy, nullptr);
    vrStereoCIP& molCIP = molRoot.GetOrigCIP();
    vrStereoCIP& copyCIP = copyRoot.GetOrigCIP();
    auto mapped = [&](int atom) {
        return atom >= 0 && static_cast<size_t>(atom) < molToCopy.size() ? molToCopy[static_cast<size_t>(atom)] : -1;
    };
    // Every atom of the copy comes from the molecule, so comparing the molecule's atoms covers both.
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (within && !within->IsMem(a))
            continue;
        const int kind = AtomKind(molCIP.GetAtomStereo(a, true));
        const int c = mapped(a);
        const int copyKind = c < 0 ? 0 : AtomKind(copyCIP.GetAtomStereo(c, true));
        if (kind != copyKind && !(possibleMayGo && kind == 1 && copyKind == 0))
            return false;
    }
    for (int b = 0; b < mol.GetNB(); ++b) {
        const int kind = BondKind(mol, b, molCIP.GetBondStereo(b, true));
        const vrBond* bond = mol.GetBond(b);
        if (within && !(within->IsMem(bond->GetAtom1()) && within->IsMem(bond->GetAtom2())))
            continue;
        const int from = mapped(bond->GetAtom1()), to = mapped(bond->GetAtom2());
        const int c = from >= 0 && to >= 0 ? SNFindBond(copy, from, to) : -1;
        if (c < 0 ? kind != 0 : kind != BondKind(copy, c, copyCIP.GetBondStereo(c, true)))
            return false;
    }
    return true;
}

namespace {

// The opposite drawn configuration of a centre or double bond given by its parity; false where it
// has none to turn.
bool TurnParity(vrStereoCodeNG& code)
{
    if (code != vrStereoCodesNG::P1 && code != vrStereoCodesNG::P2)
        return false;
    code = code == vrStereoCodesNG::P1 ? vrStereoCodesNG::P2 : vrStereoCodesNG::P1;
    return true;
}

// Descriptors of one kind that read the other way (R and S, r and s, E and Z).
bool OppositeAtomDescriptors(vrCIPAtomType a, vrCIPAtomType b)
{
    return a != b &&
        ((a == vrCIPAtomTypes::R || a == vrCIPAtomTypes::S) == (b == vrCIPAtomTypes::R || b == vrCIPAtomTypes::S)) &&
        IsAtomDescriptor(a) && IsAtomDescriptor(b);
}

}  // namespace

bool SNAlignCopyStereo(const vrMolecule& mol, vrMolecule& copy, const std::vector<int>& molToCopy, const vrSet* within)
{
    // A few rounds: turning one centre may change the descriptor of another that depends on it
    // (a pseudoasymmetric centre between two turned ones).
    for (int round = 0; round < 3; ++round) {
        if (SNCopyKeepsStereo(mol, copy, molToCopy, within))
            return true;
        const SNNamedObject molRoot(mol, &mol, nullptr);
        const SNNamedObject copyRoot(copy, &copy, nullptr);
        vrStereoCIP& molCIP = molRoot.GetOrigCIP();
        vrStereoCIP& copyCIP = copyRoot.GetOrigCIP();
        auto mapped = [&](int atom) {
            return atom >= 0 && static_cast<size_t>(atom) < molToCopy.size() ? molToCopy[static_cast<size_t>(atom)]
                                                                             : -1;
        };
        bool turned = false;
        for (int a = 0; a < mol.GetNA(); ++a) {
            const int c = mapped(a);
            if (c < 0 || (within && !within->IsMem(a)) ||
                !OppositeAtomDescriptors(molCIP.GetAtomStereo(a, true), copyCIP.GetAtomStereo(c, true)))
                continue;
            // A centre given by its parity or, as drawn, by the one mark from it.
            vrStereoCodeNG code = copy.GetAtom(c)->GetFlags().GetStereoNG();
            if (TurnParity(code))
                copy.GetAtom(c)->GetFlags().SetStereoNG(code);
            else if (!vrToggleTetStereo(copy, c))
                return false;
            turned = true;
        }
        for (int b = 0; b < mol.GetNB(); ++b) {
            const vrBond* bond = mol.GetBond(b);
            const int from = mapped(bond->GetAtom1()), to = mapped(bond->GetAtom2());
            if (from < 0 || to < 0 || (within && !(within->IsMem(bond->GetAtom1()) && within->IsMem(bond->GetAtom2()))))
                continue;
            const int c = SNFindBond(copy, from, to);
            if (c < 0 || !SNBondTakesDescriptor(mol, b))
                continue;
            const vrCIPBondType m = molCIP.GetBondStereo(b, true), k = copyCIP.GetBondStereo(c, true);
            if (!IsBondDescriptor(m) || !IsBondDescriptor(k) || m == k)
                continue;
            vrStereoCodeNG code = copy.GetBond(c)->GetFlags().GetStereoNG();
            // A bond drawn apart with no stored code is turned by storing the code its drawing
            // does not give: a stored code outranks the drawing.
            if (code == vrStereoCodesNG::NoValue)
                code = copy.GetStereo()->Bonds().GetCode(c);
            if (!TurnParity(code))
                return false;
            copy.GetBond(c)->GetFlags().SetStereoNG(code);
            turned = true;
        }
        if (!turned)
            return false;
        copy.Modified();
    }
    return SNCopyKeepsStereo(mol, copy, molToCopy, within);
}

std::unique_ptr<vrMolecule> SNWithoutStereo(const vrMolecule& mol)
{
    auto flat = std::make_unique<vrMolecule>(mol);
    for (int a = 0; a < flat->GetNA(); ++a)
        flat->GetAtom(a)->GetFlags().SetStereoNG(0);
    // Drawn wedges go, and a drawn double bond gives its geometry up as a crossed one does.
    for (int b = 0; b < flat->GetNB(); ++b) {
        vrBond* bond = flat->GetBond(b);
        bond->GetFlags().SetStereoNG(0);
        bond->SetGStereo(SNBondOrder(*flat, b) == 2 ? vrGStereo::Either : vrGStereo::NoStereo);
    }
    flat->Modified();
    // A ring drawn bent (a laid-out sugar) reads as a perspective drawing even without wedges:
    // its centres are kept open by a stored unspecified code, which outranks the drawing.
    bool drawn = false;
    for (int a = 1; a < flat->GetNA() && !drawn; ++a)
        drawn = !(flat->GetAtom(a)->GetPos() == flat->GetAtom(0)->GetPos());
    if (drawn) {
        const vrStereo* stereo = flat->GetStereo();
        bool opened = false;
        for (int a = 0; stereo && a < flat->GetNA(); ++a) {
            const vrStereoCode code = stereo->Atoms().GetCode(a);
            if (code == vrStereoCodes::P1 || code == vrStereoCodes::P2) {
                flat->GetAtom(a)->GetFlags().SetStereoNG(vrStereoCodesNG::Unspecified);
                opened = true;
            }
        }
        if (opened)
            flat->Modified();
    }
    return flat;
}

void SNForgetProtonatedAmineParities(vrMolecule& mol)
{
    bool changed = false;
    for (int a = 0; a < mol.GetNA(); ++a) {
        vrAtom* atom = mol.GetAtom(a);
        if (atom->GetElement() != 7 || atom->GetCharge() != 1)
            continue;
        // Its configuration is given by a parity or, as drawn, by wedges from it.
        std::vector<int> wedges;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const vrBond* bond = mol.GetBond(vrBatch(mol, a, k));
            const vrGStereoCode drawn = bond->GetGStereo();
            if (bond->GetAtom1() == a &&
                (drawn == vrGStereo::Up || drawn == vrGStereo::Down || drawn == vrGStereo::WedgeHollow))
                wedges.push_back(vrBatch(mol, a, k));
        }
        if (atom->GetFlags().GetStereoNG() == 0 && wedges.empty())
            continue;
        // The hydrogen may be drawn (it then fixes the parity's sense) or implicit. A bridgehead
        // nitrogen keeps the configuration its rings fix.
        int hydrogens = vrNumImplicitHydrogens(mol, a), others = 0, ringBonds = 0;
        bool single = true;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int bond = vrBatch(mol, a, k);
            if (mol.GetAtom(vrAatch(mol, a, k))->GetElement() == 1) {
                ++hydrogens;
                continue;
            }
            ++others;
            ringBonds += vrIsBondInRing(mol, bond) ? 1 : 0;
            single = single && SNBondOrder(mol, bond) == 1;
        }
        if (hydrogens != 1 || others != 3 || !single || ringBonds > 2)
            continue;
        atom->GetFlags().SetStereoNG(0);
        for (const int bond : wedges)
            mol.GetBond(bond)->SetGStereo(vrGStereo::NoStereo);
        changed = true;
    }
    if (changed)
        mol.Modified();
}
