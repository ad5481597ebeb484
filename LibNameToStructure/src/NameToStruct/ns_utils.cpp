// Tokens, list nodes and token lists: construction, predicates and list edits.
#include "ChemNameException.h"
#include "nomLexicon.h"
#include "nomManager.h"
#include "nomToken.h"

#include "sdgCleanUp.h"

#include "vrAdj.h"
#include "vrAtom.h"
#include "vrBond.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

bool IsInteger(const std::string& text)
{
    return !text.empty() &&
        std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

// ---- BondOrderMap, StereoObj

void BondOrderMap::AddAttachment(int atom, short order, bool atFront)
{
    if (atFront)
        insert(begin(), value_type(atom, order));
    else
        emplace_back(atom, order);
}

bool BondOrderMap::Erase(int atom)
{
    if (atom == -1)
        return false;
    const auto it = std::find_if(begin(), end(), [atom](const value_type& pair) { return pair.first == atom; });
    if (it == end())
        return false;
    erase(it);
    return true;
}

StereoObj::StereoObj(const std::string& descriptorText, StereoType stereoKind, const std::string& locantText)
    : descriptor(descriptorText)
    , locant(locantText)
    , kind(stereoKind)
{
}

// ---- nomToken

nomToken::nomToken(const std::string& tokenName, nomTokenType tokenType, nomTokenSubtype tokenSubtype)
    : name(tokenName)
    , type(tokenType)
    , subtype(tokenSubtype)
{
}

nomToken::nomToken(const std::string& tokenName, const std::string& typeText, const std::string& subtypeText)
    : nomToken(tokenName, static_cast<nomTokenType>(StringToTokenType(typeText.c_str())),
               static_cast<nomTokenSubtype>(StringToTokenSubtype(subtypeText.c_str())))
{
}

nomToken::nomToken(const nomToken& other) = default;

nomToken::~nomToken() = default;

int nomToken::StringToTokenType(const char* text)
{
    const auto* entry = nomTokenTypeNames().LookUpText(text ? text : "", qk::kIgnoreCase, 2, nullptr);
    return entry ? static_cast<int>(entry->first) : kTypeUnknown;
}

int nomToken::StringToTokenSubtype(const char* text)
{
    const auto* entry = nomTokenSubtypeNames().LookUpText(text ? text : "", qk::kIgnoreCase, 2, nullptr);
    return entry ? static_cast<int>(entry->first) : kSubUnknown;
}

int nomToken::TotalAttachOut() const
{
    int total = 0;
    for (const auto& pair : attachOut)
        total += pair.second;
    return total;
}

int nomToken::TotalAttachIn() const
{
    int total = 0;
    for (const auto& pair : attachIn)
        total += pair.second;
    return total;
}

void nomToken::PurgeHeldStereo() { }

bool nomToken::HasStashedLocant(const std::string&) const { return false; }

bool nomToken::HasSpaceBefore() const { return false; }

int nomToken::FirstAttachOutOrder() const { return attachOut.empty() ? 1 : attachOut.front().second; }

int nomToken::HighestAttachOutOrder() const
{
    int highest = 1;
    for (const auto& pair : attachOut)
        highest = std::max<int>(highest, pair.second);
    return highest;
}

bool nomToken::IsSuffixlike() const
{
    switch (type) {
    case kTypeSuffix:
    case kTypeCounterion:
    case kTypeRoman:
    case kTypeImide:
    case kTypeYlene:
    case kTypeAzo:
    case kTypeChargegiver:
    case kTypeOrganometallicanion:
    case kTypeEnderaminoacid:
        return true;
    default:
        return subtype == kSubCounterion || subtype == kSubOxide;
    }
}

bool nomToken::IsGreek() const
{
    if (type != kTypeUnknown && type != kTypeOrdinal)
        return false;
    static const char* const kGreek[] = {"a", "b", "g", "d", "e", "alpha", "beta", "gamma", "delta", "epsilon", "zeta"};
    return std::any_of(std::begin(kGreek), std::end(kGreek), [this](const char* g) { return name == g; });
}

bool nomToken::IsNonNumericOrdinal() const
{
    return (type == kTypeUnknown || type == kTypeOrdinal) &&
        (name.empty() || !std::isdigit(static_cast<unsigned char>(name[0])));
}

bool nomToken::IsBridge() const { return type == kTypeRoot && (subtype == kSubBridge || attachOut.size() >= 2); }

bool nomToken::IsElement() const { return IsMetal() || (type == kTypeRoot && subtype == kSubNonmetal); }

bool nomToken::IsMetal() const
{
    if (subtype == kSubAlkane || type != kTypeRoot)
        return false;
    if (subtype == kSubMetal)
        return true;
    if (mol.GetNA() == 1 && mol.GetAtom(0)->GetCharge() > 0)
        return true;
    if (mol.GetNA() >= 2 && attachIn.empty()) {
        const int k = mol.GetAtom(0)->GetElement() - mol.GetAtom(0)->GetCharge();
        if (k == 13)
            return true;
    }
    // The metal ranges depend on the acid-terminus search of the acid passes.
    return IsMetallicElement();
}

bool nomToken::LooksLikeOrthoMetaPara(const char* text)
{
    if (!text)
        return false;
    static const char* const kWords[] = {"o", "ortho", "m", "meta", "p", "para"};
    return std::any_of(std::begin(kWords), std::end(kWords),
                       [text](const char* w) { return std::strcmp(w, text) == 0; });
}

bool nomToken::HasRootType() const
{
    return type == kTypeRoot || type == kTypeLoveracid || type == kTypeAminoacid || type == kTypeReqineaminoacid ||
        type == kTypeAminodiacid;
}

bool nomToken::IsRootLike() const { return HasRootType() || subtype == kSubAminoacid; }

bool nomToken::IsNonMultiplyingPrefix() const
{
    return type == kTypePrefix && subtype != kSubPermult && subtype != kSubRingmult;
}

bool nomToken::IsHeterocycleLike() const
{
    return type == kTypeHeterocyc ||
        (type == kTypeOpfuser && (subtype == kSubHeterocyc || subtype == kSubIne || subtype == kSubInine));
}

int nomToken::FindAtomType(int element) const
{
    for (int i = 0; i < mol.GetNA(); ++i)
        if (mol.GetAtom(i)->GetElement() == element)
            return i;
    return -1;
}

int nomToken::FindAtomType(int element, int charge, int after) const
{
    for (int i = std::max(after + 1, 0); i < mol.GetNA(); ++i)
        if (mol.GetAtom(i)->GetElement() == element && mol.GetAtom(i)->GetCharge() == charge)
            return i;
    return -1;
}

const vrAdj& nomToken::Adjacency() const
{
    auto& m = const_cast<vrMolecule&>(mol);
    const vrAdj* adj = m.GetAdjInfo();
    if (adj->GetNumAtoms() != m.GetNA() || adj->GetNumBonds() != m.GetNB()) {
        m.Modified();
        adj = m.GetAdjInfo();
    }
    return *adj;
}

int nomToken::Natch(int atom) const
{
    if (atom < 0 || atom >= mol.GetNA())
        return 0;
    return Adjacency().GetAtchs(atom).Count();
}

int nomToken::Aatch(int atom, int i) const
{
    if (atom < 0 || atom >= mol.GetNA())
        return 0;
    const auto& atchs = Adjacency().GetAtchs(atom);
    return i >= 0 && i < atchs.Count() ? atchs.Atom(i) : 0;
}

void nomToken::SetAtomType(int atom, int element)
{
    if (atom < 0 || atom >= mol.GetNA())
        return;
    mol.GetAtom(atom)->SetElement(element);
    mol.Modified();
}

void nomToken::SetAtomStereo(int atom, vrStereoCodeNG code)
{
    if (atom < 0 || atom >= mol.GetNA())
        return;
    mol.GetAtom(atom)->GetFlags().SetStereoNG(code);
    mol.Modified();
}

void nomToken::SetBondStereo(int bond, vrStereoCodeNG code)
{
    if (bond < 0 || bond >= mol.GetNB())
        return;
    mol.GetBond(bond)->GetFlags().SetStereoNG(code);
    mol.Modified();
}

void nomToken::SetAsClosed()
{
    if (subtype == kSubSteroid)
        CleanMol(true, false);
    if (subtype != kSubNamedcharge)
        subtype = kSubClosed;
}

void nomToken::DeleteLocant(const std::string& locant) { locants.erase(locant); }

void nomToken::AddLocant(const std::string& locant, int atom)
{
    if (atom >= 0)
        locants.emplace(locant, atom);
}

int nomToken::NumPrimes() const
{
    const size_t start = name.find('\'');
    if (start == std::string::npos)
        return 0;
    size_t end = start;
    while (end < name.size() && name[end] == '\'')
        ++end;
    return static_cast<int>(end - start);
}

std::string nomToken::UnPrime() const
{
    const size_t firstPrime = name.find('\'');
    if (firstPrime == std::string::npos)
        return name;
    if (name.back() == '\'')
        return name.substr(0, firstPrime);
    std::string text;
    for (char c : name)
        if (c != '\'')
            text += c;
    return text;
}

std::string nomToken::UnPrimePartial(int step, const nomToken* target) const
{
    if (name.empty() || name.back() != '\'')
        return name;
    if (!target)
        return name.substr(0, name.find('\''));
    const std::string base = UnPrime();
    if (!target->locants.count(base + "'"))
        return base;
    // The first copy keeps its primes: they point into the unit itself ("2'" of a terphenyl).
    if (step == 0)
        return name;
    int j = 1;
    while (target->locants.count(base + std::string(static_cast<size_t>(j + 1), '\'')))
        ++j;
    const std::string run(static_cast<size_t>((j + 1) * step), '\'');
    const size_t at = name.find(run);
    if (at == std::string::npos)
        return base;
    return name.substr(0, at) + name.substr(at + run.size());
}

// ---- LigandNode

namespace {

LigandNode* CopyStash(const LigandNode* head)
{
    LigandNode* copyHead = nullptr;
    LigandNode* tail = nullptr;
    try {
        for (const LigandNode* n = head; n; n = n->next) {
            auto* copy = new LigandNode(*n);
            if (tail) {
                tail->next = copy;
                copy->prev = tail;
            } else {
                copyHead = copy;
            }
            tail = copy;
        }
    } catch (...) {
        while (copyHead) {
            LigandNode* following = copyHead->next;
            delete copyHead;
            copyHead = following;
        }
        throw;
    }
    return copyHead;
}

void DeleteStash(LigandNode*& head)
{
    while (head) {
        LigandNode* following = head->next;
        head->next = nullptr;
        if (following)
            following->prev = nullptr;
        delete head;
        head = following;
    }
}

template <class F>
void ForEachStashed(const LigandNode* head, F&& f)
{
    for (const LigandNode* n = head; n; n = n->next)
        f(*n);
}

bool IsYlSuffix(const LigandNode& n) { return n.type == kTypeSuffix && n.subtype == kSubYl; }

}  // namespace

LigandNode::LigandNode(const nomToken& token)
    : nomToken(token)
{
}

LigandNode::LigandNode(const std::string& tokenName, nomTokenType tokenType, nomTokenSubtype tokenSubtype)
    : nomToken(tokenName, tokenType, tokenSubtype)
{
}

LigandNode::LigandNode(const LigandNode& other)
    : nomToken(other)
    , delimBefore(other.delimBefore)
    , delimAfter(other.delimAfter)
    , anionWithPrefixes(other.anionWithPrefixes)
    , freedAcidAnion(other.freedAcidAnion)
    , spacedAnion(other.spacedAnion)
    , kisCounted(other.kisCounted)
    , stashEnabled(other.stashEnabled)
{
    stashedPrefixes = CopyStash(other.stashedPrefixes);
    try {
        stashedSuffixes = CopyStash(other.stashedSuffixes);
    } catch (...) {
        DeleteStash(stashedPrefixes);
        throw;
    }
}

LigandNode::~LigandNode()
{
    if (prev)
        prev->next = next;
    if (next)
        next->prev = prev;
    DeleteStash(stashedPrefixes);
    DeleteStash(stashedSuffixes);
}

int LigandNode::TotalAttachOut() const
{
    int total = nomToken::TotalAttachOut();
    ForEachStashed(stashedSuffixes, [&total](const LigandNode& n) {
        if (IsYlSuffix(n))
            total += n.value * n.multiplier;
    });
    return total;
}

int LigandNode::TotalAttachIn() const
{
    int total = nomToken::TotalAttachIn();
    ForEachStashed(stashedSuffixes, [&total](const LigandNode& n) { total += n.TotalAttachIn(); });
    return total;
}

int LigandNode::TotalCharge() const
{
    int total = nomToken::TotalCharge();
    ForEachStashed(stashedSuffixes, [&total](const LigandNode& n) {
        if (n.type == kTypeChargegiver)
            total += n.value * n.multiplier;
    });
    return total;
}

int LigandNode::ZwitterionCount() const
{
    int positive = 0;
    int negative = 0;
    ForEachStashed(stashedSuffixes, [&](const LigandNode& n) {
        if (n.type != kTypeChargegiver)
            return;
        const int charge = n.value * n.multiplier;
        if (charge > 0)
            positive += charge;
        else
            negative -= charge;
    });
    return nomToken::ZwitterionCount() + std::min(positive, negative);
}

bool LigandNode::HasSpaceBefore() const { return delimBefore == ' '; }

int LigandNode::FirstAttachOutOrder() const
{
    if (!attachOut.empty())
        return attachOut.front().second;
    for (const LigandNode* n = stashedSuffixes; n; n = n->next)
        if (IsYlSuffix(*n))
            return n->value;
    return 1;
}

int LigandNode::HighestAttachOutOrder() const
{
    int highest = nomToken::HighestAttachOutOrder();
    ForEachStashed(stashedSuffixes, [&highest](const LigandNode& n) {
        if (IsYlSuffix(n))
            highest = std::max(highest, n.value);
    });
    return highest;
}

int LigandNode::NumAcidTermini(bool flag) const
{
    int count = HasAcidTermini(flag);
    ForEachStashed(stashedPrefixes, [&](const LigandNode& n) { count += n.NumAcidTermini(flag); });
    ForEachStashed(stashedSuffixes, [&](const LigandNode& n) { count += n.NumAcidTermini(flag); });
    return count;
}

bool LigandNode::BeginsWithDigit() const { return !name.empty() && std::isdigit(static_cast<unsigned char>(name[0])); }

// ---- Segment

Segment::Segment(Lexicon* lex)
    : lexicon(lex)
{
}

Segment::Segment(const Segment& other)
    : first(other.first)
    , lexicon(other.lexicon)
    , stereo(other.stereo)
    , changed(true)
    , subUnit(other.subUnit)
    , keptAnionHydrogens(other.keptAnionHydrogens)
{
    for (LigandNode* n = first; n; n = n->next)
        n->owner = this;
}

Segment& Segment::operator=(const Segment& other)
{
    if (this == &other)
        return *this;
    first = other.first;
    lexicon = other.lexicon;
    stereo = other.stereo;
    subUnit = other.subUnit;
    keptAnionHydrogens = other.keptAnionHydrogens;
    changed = true;
    for (LigandNode* n = first; n; n = n->next)
        n->owner = this;
    return *this;
}

Segment::~Segment() = default;

TempSegment::~TempSegment() { DeleteAll(); }

void Segment::CopyOf(const Segment& source)
{
    if (&source == this)
        return;
    DeleteAll();
    lexicon = source.lexicon;
    stereo = source.stereo;
    subUnit = source.subUnit;
    changed = true;
    for (const LigandNode* n = source.first; n; n = n->next)
        Append(new LigandNode(*n));
}

void Segment::DeleteAll()
{
    while (first) {
        LigandNode* following = first->next;
        delete first;
        first = following;
    }
}

LigandNode* Segment::LastChunkOf()
{
    LigandNode* node = first;
    if (!node)
        return nullptr;
    while (node->next) {
        if (node->next == node) {
            node->next = nullptr;
            throw ChemNameExceptionVerbose("Circular segment", 0);
        }
        node = node->next;
    }
    return node;
}

int Segment::Count() const
{
    int count = 0;
    for (const LigandNode* n = first; n; n = n->next)
        ++count;
    return count;
}

void Segment::InsertNodeAfter(LigandNode* node, LigandNode* anchor)
{
    if (!node)
        return;
    node->owner = this;
    if (anchor) {
        node->prev = anchor;
        node->next = anchor->next;
        if (anchor->next)
            anchor->next->prev = node;
        anchor->next = node;
    } else {
        node->prev = nullptr;
        node->next = first;
        if (first)
            first->prev = node;
        first = node;
    }
}

void Segment::InsertNodeBefore(LigandNode* node, LigandNode* anchor)
{
    InsertNodeAfter(node, anchor ? anchor->prev : LastChunkOf());
}

void Segment::DeleteNode(LigandNode* node, bool hyphenRule)
{
    if (!node)
        return;
    LigandNode* following = node->next;
    if (following && following->delimBefore != ' ') {
        if (node->delimBefore == ' ')
            following->delimBefore = ' ';
        else if (hyphenRule &&
                 (node->type == kTypeUnknown || node->type == kTypeOrdinal || node->type == kTypeHydrolocant))
            following->delimBefore = '-';
    }
    if (first == node)
        first = following;
    delete node;
    changed = true;
}

void Segment::DeleteNodeAndClear(LigandNode*& node, bool hyphenRule)
{
    DeleteNode(node, hyphenRule);
    node = nullptr;
}

Segment Segment::SplitSegment(LigandNode* node)
{
    Segment split(lexicon);
    split.subUnit = subUnit;
    if (node) {
        split.first = node->next;
        node->next = nullptr;
        if (split.first)
            split.first->prev = nullptr;
    } else {
        split.first = first;
        first = nullptr;
    }
    // The moved nodes still name this list as their owner until they are appended elsewhere.
    split.changed = false;
    return split;
}

void Segment::AppendSegment(Segment& other)
{
    stereo.insert(stereo.end(), other.stereo.begin(), other.stereo.end());
    if (!other.first)
        return;
    for (LigandNode* n = other.first; n; n = n->next)
        n->owner = this;
    LigandNode* last = LastChunkOf();
    if (last) {
        last->next = other.first;
        other.first->prev = last;
    } else {
        first = other.first;
    }
    other.first = nullptr;
}

void Segment::PrependSegment(Segment& other)
{
    other.AppendSegment(*this);
    stereo.clear();
    AppendSegment(other);
}

bool Segment::MaybeExpandOnePrefix(LigandNode* node, bool join)
{
    if (!node)
        return false;
    LigandNode* prefix = node->prev;
    if (!prefix || prefix->type != kTypePrefix || prefix->subtype == kSubPermult || prefix->subtype == kSubRingmult ||
        node->multiplier != 1 || node->explicitMultiplier)
        return false;
    node->multiplier = prefix->value;
    if (prefix->value == 1)
        node->explicitMultiplier = true;
    if (join)
        node->name = prefix->name + node->name;
    DeleteNode(prefix, true);
    return true;
}

int Segment::CountMulticycleAtoms(LigandNode* node)
{
    if (!node || node->type != kTypeCyclo || node->value < 2)
        return 0;
    const int n = node->value;
    std::vector<int> numbers;
    LigandNode* p = node->next;
    for (int i = 0; i < 3 * n - 3; ++i, p = p->next) {
        if (!p || !IsInteger(p->name))
            return 0;
        numbers.push_back(std::stoi(p->name));
    }
    int total = 2 + numbers[0] + numbers[1] + numbers[2];
    // After the three main bridges every secondary bridge length is followed by its two locants.
    for (size_t i = 3; i < numbers.size(); i += 3)
        total += numbers[i];
    return total;
}

LigandNode* Segment::ReplaceWithNextLexName(LigandNode* node)
{
    const nomToken* next = (!node->name.empty() && lexicon) ? lexicon->LookForNextLigand(node) : nullptr;
    if (!next) {
        node->type = kTypeUnknown;
        node->subtype = kSubUnknown;
        changed = true;
        return node;
    }
    auto* replacement = new LigandNode(*next);
    replacement->name = node->name;
    replacement->multiplier = node->multiplier;
    replacement->explicitMultiplier = node->explicitMultiplier;
    replacement->delimBefore = node->delimBefore;
    replacement->delimAfter = node->delimAfter;
    replacement->arbitraryChoice = node->arbitraryChoice;
    replacement->preferredAttach = node->preferredAttach;
    InsertNodeAfter(replacement, node);
    DeleteNode(node, true);
    return replacement;
}

// ---- Layout

bool InvokeSdg(vrMolecule& molecule, int s1, int s2, int s3, int s4, bool polygonsOnly)
{
    molecule.Validate(8, kvrErrDiscard, kvrErrDiscard);
    SdgStyles styles;
    styles.chainAngleDeg = 120;
    styles.topAtom = s1;
    styles.bottomAtom = s2;
    styles.leftAtom = s3;
    styles.rightAtom = s4;
    styles.polygonsOnly = polygonsOnly;
    return SDG_CleanUp(&molecule, kN2S, nullptr, nullptr, 1.4, &styles, nullptr, nullptr);
}
