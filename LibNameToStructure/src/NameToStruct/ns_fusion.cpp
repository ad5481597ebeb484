// Fusion names ("pyrido[2,3-d]pyrimidine", "benzo[4,5]imidazo[1,2-a]pyridine"): each fusion
// prefix is fused onto the ring component to its right along the atoms its bracketed
// descriptor names, and the finished system gets its own numbering.
#include "ChemNameException.h"
#include "nomLexicon.h"
#include "nomToken.h"

#include "vrAdj.h"
#include "vrAtom.h"
#include "vrAtomCodes.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrRingAlign.h"
#include "vrRingInfo.h"
#include "vrSymmetry.h"

#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kContradictory = "Contradictory pericyclic definition";
// A fusion onto a bond that two rings already share ("cyclobuta[3a,7a]indeno..."): a bond common
// to three rings has no fusion numbering of its own, so such a name cannot say where its
// locants fall.
constexpr const char* kThirdRing = "a bond common to two rings takes no third";

// The free edges a bare benzo prefix may take are alike when their first atoms are alike in the
// ring's constitution. The component's bonds have no configuration yet: a ring of eight or more
// takes one from its first layout, which would make the edges of [8]annulene unlike.
bool EdgeStartsAlike(const nomToken& base, const vrSet& starts)
{
    return base.AtomsShareOrbit(starts,
                                vrEquivalence::kIsotopy | vrEquivalence::kAtomStereo | vrEquivalence::kBondStereo);
}

[[noreturn]] void Pericyclic(const std::string& inner)
{
    throw ChemNameExceptionVerbose(std::string(kContradictory) + ": '" + inner + "'", 4);
}

[[noreturn]] void FormA(const LigandNode* p, const LigandNode* b)
{
    const std::string after = p->next ? p->next->name : std::string();
    Pericyclic(p->name + "[" + after + "]" + b->name);
}

[[noreturn]] void FormB(const LigandNode* p, const std::string& descriptor, const LigandNode* b)
{
    Pericyclic(p->name + "[" + descriptor + "]" + b->name);
}

bool IsLocantToken(const LigandNode* n) { return n && n->IsUnknownOrOrdinal(); }

bool IsNumericLocant(const LigandNode* n) { return IsLocantToken(n) && n->BeginsWithDigit(); }

// Peripheral letters: lower-case letters, primes allowed after them (b').
bool IsLetterToken(const LigandNode* n)
{
    if (!IsLocantToken(n) || n->name.empty() || !std::islower(static_cast<unsigned char>(n->name[0])))
        return false;
    for (char c : n->name)
        if (!std::islower(static_cast<unsigned char>(c)) && c != '\'')
            return false;
    return true;
}

bool IsMultiplyingPrefix(const LigandNode* n)
{
    return n && n->type == kTypePrefix && n->subtype != kSubPermult && n->subtype != kSubRingmult;
}

bool HasRings(const nomToken& t) { return t.HasAtoms() && t.mol.GetNB() >= t.mol.GetNA(); }

bool IsCarbon(const nomToken& t, int atom)
{
    return atom >= 0 && atom < t.NumAtoms() && t.mol.GetAtom(atom)->GetElement() == 6;
}

bool IsBenzoLike(const LigandNode* p) { return p->subtype == kSubBenzo; }

// "thiazepino", "[1,3,4]thiadiazepino": the tokeniser reads the whole word "azepino" after the
// heteroatom prefix, whose nitrogen stands at 1 where the locants in front put the first
// heteroatom. After a heteroatom prefix the word is the "az" prefix and the bare ring stem, so
// that the locants place every heteroatom of the component.
LigandNode* SplitAzaAfterReplacement(Segment& list, LigandNode* p)
{
    if (!p || p->type != kTypeOpfuser || !p->prev || !list.lexicon || p->name.size() <= 2 ||
        p->name.compare(0, 2, "az") != 0 || p->multiplier > 1)
        return p;
    // The count of the nitrogens ("[1,4]diazepino", "thiadiazepino") is the prefix before it.
    const LigandNode* before = p->prev;
    if (IsMultiplyingPrefix(before) && before->value > 1 &&
        (IsNumericLocant(before->prev) || (before->prev && before->prev->type == kTypeReplacement)))
        before = before->prev;
    if (before->type != kTypeReplacement && !(before != p->prev && IsNumericLocant(before)))
        return p;
    const std::string stemText = p->name.substr(2);
    if (!list.lexicon->IsKey("az") || !list.lexicon->IsKey(stemText))
        return p;
    const nomToken* az = list.lexicon->LookForFirstLigand("az");
    const nomToken* stem = list.lexicon->LookForFirstLigand(stemText);
    if (!az || !stem || az->type != kTypeReplacement || stem->type != kTypeOpfuser || stem->subtype != kSubIne)
        return p;
    auto* aza = new LigandNode(*az);
    auto* ring = new LigandNode(*stem);
    aza->delimBefore = p->delimBefore;
    ring->delimAfter = p->delimAfter;
    list.InsertNodeAfter(aza, p);
    list.InsertNodeAfter(ring, aza);
    list.DeleteNode(p, true);
    return ring;
}

// A prefix whose fusion pair is its last two atoms: a hetero atom first, two carbons last after
// a hetero atom, and no two carbons in a row before them.
bool IsLastPair(const nomToken& p)
{
    const int n = p.NumAtoms();
    if (n <= 2 || IsCarbon(p, 0) || !IsCarbon(p, n - 2) || !IsCarbon(p, n - 1) || IsCarbon(p, n - 3))
        return false;
    for (int k = 2; k <= n - 4; ++k)
        if (IsCarbon(p, k - 1) && IsCarbon(p, k))
            return false;
    return true;
}

std::vector<int> DefaultPair(const nomToken& p, int size)
{
    std::vector<int> atoms;
    const int n = p.NumAtoms();
    const int start = IsLastPair(p) ? n - 2 : 0;
    for (int k = 0; k < size; ++k)
        atoms.push_back(start + k);
    return atoms;
}

int Locant(const nomToken& t, const std::string& text)
{
    std::string plain;
    for (char c : text)
        if (c != '\'')
            plain += c;
    return t.LocantToAtomNum(plain, false, false, nullptr);
}

int Primes(const std::string& text)
{
    int count = 0;
    for (char c : text)
        count += c == '\'';
    return count;
}

// The token a prefix of the first stage fuses onto.
LigandNode* FirstStageBase(LigandNode* p)
{
    LigandNode* b = p->next;
    while (b &&
           (b->IsUnknownOrOrdinal() || b->type == kTypeReplacement || b->type == kTypeHydroh || IsMultiplyingPrefix(b)))
        b = b->next;
    return b;
}

int CountLocantsAfter(const LigandNode* n)
{
    int count = 0;
    for (const LigandNode* c = n->next; IsLocantToken(c); c = c->next)
        ++count;
    return count;
}

// A descriptor that numbers the prefix's own side ("oxazolo[5',4':4,5]"): a run of primed
// locants, then as many with fewer primes for the base. Such a prefix states its fusion atoms,
// whatever pair it would take by default.
bool NumbersOwnSide(const LigandNode* p)
{
    const LigandNode* t = p->next;
    if (!IsNumericLocant(t))
        return false;
    const int primes = Primes(t->name);
    if (primes == 0)
        return false;
    int own = 0;
    for (; IsNumericLocant(t) && Primes(t->name) == primes; t = t->next)
        ++own;
    int base = 0;
    for (; IsNumericLocant(t) && Primes(t->name) < primes; t = t->next)
        ++base;
    return own >= 2 && base >= own;
}

// The heteroatoms of a run of heteroatom prefixes that begins at `after`, and the token after it.
int RunHeteroatoms(const LigandNode*& after)
{
    int heteroatoms = 0;
    for (; after && (after->type == kTypeReplacement || IsMultiplyingPrefix(after)); after = after->next)
        if (after->type == kTypeReplacement)
            heteroatoms += IsMultiplyingPrefix(after->prev) ? std::max(after->prev->value, 1) : after->multiplier;
    return heteroatoms;
}

// The locants after a prefix that are its own descriptor's: those in front of a heteroatom run
// that follows them ("cyclohepta[3,4][1,3]dioxolo") are the next component's, one a heteroatom.
int OwnLocantsAfter(const LigandNode* x)
{
    const int all = CountLocantsAfter(x);
    const LigandNode* after = x->next;
    const LigandNode* last = nullptr;
    for (int k = 0; k < all; ++k, after = after->next)
        last = after;
    const int heteroatoms = RunHeteroatoms(after);
    if (heteroatoms == 0 || !after || after->type != kTypeOpfuser)
        return all;
    // Only plain numbers just before the run can be its locants ("thieno[2,3-h]oxepino" has none).
    int plain = 0;
    for (const LigandNode* c = last; c && c != x && IsNumericLocant(c) && Primes(c->name) == 0; c = c->prev)
        ++plain;
    return plain >= heteroatoms && all - heteroatoms >= 2 ? all - heteroatoms : all;
}

// The primes on the locants a prefix's descriptor gives the component it is fused onto: one
// fewer than that component's order. -1 when the descriptor has letters (the prefix is fused onto
// the base), -2 for a token that is no prefix or has no descriptor.
int TargetPrimes(const LigandNode* x)
{
    if (!x || x->type != kTypeOpfuser || !IsNumericLocant(x->next))
        return -2;
    const int own = OwnLocantsAfter(x);
    int k = 0;
    for (const LigandNode* c = x->next; k < own && IsLocantToken(c); c = c->next, ++k)
        if (IsLetterToken(c))
            return -1;
    const int first = Primes(x->next->name);
    k = 0;
    for (const LigandNode* c = x->next; k < own && IsNumericLocant(c); c = c->next, ++k)
        if (Primes(c->name) < first)
            return Primes(c->name);
    return first;
}

// The component a prefix of the first stage is fused onto. It is the token to its right unless
// that one is of the prefix's own order or higher: in
// azepino[2',3':5,6]cyclohepta[3,4]benzo[1,2-f]indole both azepino and cyclohepta are fused onto
// benzo, as their unprimed locants of benzo say, so azepino passes over cyclohepta to the nearest
// component of one order lower. Where none is found the token to the right stays the choice.
// A counted sibling is passed over too ("furo[2',3',4':4,5]bis(thiazolo)[...]naphtho").
LigandNode* FirstStageTarget(LigandNode* p, LigandNode* b)
{
    const int wanted = TargetPrimes(p) - 1;
    if (wanted < -1)
        return b;
    for (LigandNode* c = b; c && c->type == kTypeOpfuser; c = FirstStageBase(c)) {
        const int primes = TargetPrimes(c);
        if (primes == wanted)
            return c;
        if (primes < wanted)
            break;
    }
    return b;
}

// The periphery of a token's own rings, from the atom of its locant 1 towards that of 2.
bool OrientedWalk(const nomToken& ring, const nomToken& locantsOf, OuterAtoms& walk)
{
    walk = OuterAtoms(ring.mol);
    return walk.SetStartAtom(locantsOf.LocantToAtomNum("1", false, false, nullptr),
                             locantsOf.LocantToAtomNum("2", false, false, nullptr));
}

}  // namespace

// A bond already shared by two rings takes no third. An atom may still be common to three
// rings, as where a component is fused beside another ("cyclopropa[2,3]cyclopenta[1,2-f]...").
static bool OPFuseBondInTwoRings(const vrMolecule& mol, int bond)
{
    const vrRingInfo* rings = mol.GetRingInfo(0);
    int count = 0;
    for (int r = 0; rings && r < rings->GetNumRings(); ++r)
        if (rings->GetRing(r).bonds.IsMem(bond))
            ++count;
    return count > 1;
}

// A mancude base stored in one Kekule form (azulene: every ring atom has a double bond in the
// ring) takes aromatic ring bonds once a prefix is fused on, as the fusion prefixes have them:
// heteroatom prefixes of the whole name ("2,6-dioxa-8a-azacyclopenta[cd]azulene") and its
// indicated hydrogen then find their places when the double bonds are laid out afresh.
bool MakeKekuleBaseAromatic(nomToken& b)
{
    vrSet ringAtoms, doubled;
    for (int bond = 0; bond < b.mol.GetNB(); ++bond) {
        const int x = b.mol.GetBond(bond)->GetAtom1();
        const int y = b.mol.GetBond(bond)->GetAtom2();
        if (!b.IsInRing(x) || !b.IsInRing(y))
            continue;
        ringAtoms.SetMem(x);
        ringAtoms.SetMem(y);
        if (b.BondOrder(bond) == 2) {
            doubled.SetMem(x);
            doubled.SetMem(y);
        } else if (b.BondOrder(bond) != 1) {
            return false;
        }
    }
    if (ringAtoms.IsEmpty() || doubled != ringAtoms)
        return false;
    for (int bond = 0; bond < b.mol.GetNB(); ++bond)
        if (ringAtoms.IsMem(b.mol.GetBond(bond)->GetAtom1()) && ringAtoms.IsMem(b.mol.GetBond(bond)->GetAtom2()))
            b.SetBondOrder(bond, 6);
    return true;
}

bool FindImpliedFusionAtoms(const nomToken& token, std::vector<int>& atoms)
{
    if (atoms.size() < 2)
        return true;
    const int a = atoms[atoms.size() - 2];
    const int b = atoms.back();
    if (token.FindBond(a, b) >= 0)
        return true;
    if (a < 0 || b < 0 || a >= token.NumAtoms() || b >= token.NumAtoms())
        return false;
    std::vector<int> path;
    const_cast<vrMolecule&>(token.mol).GetAdjInfo()->FindPath_AA(a, b, path, nullptr);
    if (path.size() < 2)
        return false;
    atoms.pop_back();
    atoms.pop_back();
    atoms.insert(atoms.end(), path.begin(), path.end());
    return true;
}

void nomToken::OPFuse(nomToken& prefix, const std::vector<int>& baseAtoms, const std::vector<int>& prefixAtoms,
                      const std::vector<int>& counts)
{
    if (!HasAtoms() || !prefix.HasAtoms() || baseAtoms.size() != prefixAtoms.size())
        throw ChemNameExceptionVerbose(kContradictory, 4);
    ambiguous = ambiguous || prefix.ambiguous;
    arbitraryChoice = arbitraryChoice || prefix.arbitraryChoice;
    const int copies = multiplier > 1 ? multiplier : 1;
    const int single = NumAtoms();
    if (copies > 1) {
        nomToken one(*this);
        for (int i = 1; i < copies; ++i) {
            nomToken copy(one);
            MergeMolecule(copy);
        }
    }
    const int offset = NumAtoms();
    nomToken added(prefix);
    MergeMolecule(added);

    std::vector<int> pending;
    for (int p : prefixAtoms)
        pending.push_back(p < 0 || p >= prefix.NumAtoms() ? -1 : p + offset);
    // The base atoms, each on its copy. A prefix atom fused onto two copies ("cyclobuta[1,2-a:
    // 1,4-a']dibenzene": its C1 is an atom of both benzenes) joins two base atoms into one, so
    // every index held is moved on as atoms go.
    std::vector<int> keeps(baseAtoms.size(), -1);
    int baseEnd = offset;
    {
        size_t from = 0;
        for (int i = 0; i < copies && from < baseAtoms.size(); ++i) {
            const size_t count = i < static_cast<int>(counts.size())
                ? static_cast<size_t>(counts[static_cast<size_t>(i)])
                : baseAtoms.size() - from;
            for (size_t k = from; k < std::min(baseAtoms.size(), from + count); ++k)
                keeps[k] = baseAtoms[k] < 0 ? -1 : baseAtoms[k] + i * single;
            from += count;
        }
    }
    auto fuse = [&](int keep, int drop) {
        FuseAtoms(keep, drop, false);
        const int kept = keep > drop ? keep - 1 : keep;
        for (std::vector<int>* held : {&pending, &keeps})
            for (int& p : *held)
                if (p == drop)
                    p = kept;
                else if (p > drop)
                    --p;
        if (drop < baseEnd)
            --baseEnd;
    };
    size_t at = 0;
    for (int i = 0; i < copies && at < baseAtoms.size(); ++i) {
        const size_t count = i < static_cast<int>(counts.size()) ? static_cast<size_t>(counts[static_cast<size_t>(i)])
                                                                 : baseAtoms.size() - at;
        const size_t end = std::min(baseAtoms.size(), at + count);
        for (size_t k = at; k + 1 < end; ++k) {
            const int bond = keeps[k] < 0 || keeps[k + 1] < 0 ? -1 : FindBond(keeps[k], keeps[k + 1]);
            if (bond < 0)
                throw ChemNameExceptionVerbose(kContradictory, 4);
            if (OPFuseBondInTwoRings(mol, bond))
                throw ChemNameExceptionVerbose(std::string(kContradictory) + ": " + kThirdRing, 4);
            if (BondOrder(bond) != 6)
                SetBondOrder(bond, 6);
        }
        for (size_t k = at; k + 1 < end; ++k) {
            const int bond = pending[k] < 0 || pending[k + 1] < 0 ? -1 : FindBond(pending[k], pending[k + 1]);
            if (bond >= 0) {
                mol.ReplaceBond(bond, nullptr);
                mol.Compress();
                mol.Modified();
            }
        }
        for (size_t k = at; k < end; ++k) {
            const int keep = keeps[k];
            const int drop = pending[k];
            if (drop < 0 || keep < 0 || keep >= baseEnd ||
                mol.GetAtom(keep)->GetElement() != mol.GetAtom(drop)->GetElement())
                throw ChemNameExceptionVerbose(kContradictory, 4);
            if (keep == drop)
                continue;
            // Of two base atoms made one, the first stays.
            if (drop < keep)
                fuse(drop, keep);
            else
                fuse(keep, drop);
        }
        at = end;
    }
    rootAtoms = vrSet(NumAtoms());
    for (int a = 0; a < NumAtoms(); ++a)
        rootAtoms.SetMem(a);
}

void Segment::FixFalseOPFusers()
{
    for (LigandNode* l = first; l; l = l->next) {
        if (l->type != kTypeOpfuser)
            continue;
        LigandNode* x = FindNextNonOrdinal(l, false);
        while (x && (x->type == kTypeReplacement || IsMultiplyingPrefix(x)))
            x = FindNextNonOrdinal(x, false);
        const bool none = x == nullptr;
        const LigandNode* k = l->next;
        const bool unprimedThenPrimed =
            IsLocantToken(k) && Primes(k->name) == 0 && IsLocantToken(k->next) && Primes(k->next->name) > 0;
        if (l->name.empty() || l->name.back() != 'o') {
            if (!x || !HasRings(*x) || unprimedThenPrimed) {
                if (l->subtype == kSubUnknown) {
                    l = ReplaceWithNextLexName(l);
                } else {
                    l->type = kTypeRoot;
                    if (!none && (x->type == kTypeCounterion || x->subtype == kSubCounterion))
                        l->tildeMark = false;
                }
            }
            continue;
        }
        l->aneMark = true;
        l->tildeMark = false;
        l->equalsMark = false;
        l->ineMark = false;
        // A run-together fusion locant ("12b") behind the prefix is three locants.
        LigandNode* after = l->next;
        if (IsLocantToken(after) && !IsLocantToken(after->next) && after->name.size() == 3 &&
            std::isdigit(static_cast<unsigned char>(after->name[1])) &&
            std::isalpha(static_cast<unsigned char>(after->name[2]))) {
            const std::string text = after->name;
            auto* second = new LigandNode(*after);
            auto* third = new LigandNode(*after);
            after->name = text.substr(0, 1);
            second->name = text.substr(1, 1);
            third->name = text.substr(2, 1);
            InsertNodeAfter(second, after);
            InsertNodeAfter(third, second);
        }
    }
}

namespace {

// Reads the descriptor of a first-stage prefix, whose locants name atoms of both components by
// number ("benzo[4,5]imidazo", "pyrido[1',2':1,2]imidazo"), and deletes its tokens.
void ReadNumberedBothSides(Segment& list, LigandNode* p, LigandNode* b, std::vector<int>& baseAtoms,
                           std::vector<int>& prefixAtoms, std::string& descriptor)
{
    auto take = [&](LigandNode* t) {
        if (!descriptor.empty())
            descriptor += ",";
        descriptor += t->name;
        list.DeleteNode(t, true);
    };
    if (IsBenzoLike(p) || (IsLastPair(*p) && !NumbersOwnSide(p))) {
        prefixAtoms = DefaultPair(*p, 2);
    } else {
        LigandNode* t = p->next;
        const int primes = Primes(t->name);
        int wanted = 2;
        if (primes > 0) {
            wanted = 0;
            for (LigandNode* c = t; IsNumericLocant(c) && Primes(c->name) == primes; c = c->next)
                ++wanted;
            wanted = std::max(wanted, 2);
        }
        for (int i = 0; i < wanted || (i >= 2 && IsNumericLocant(p->next) && IsLetterToken(p->next->next)); ++i) {
            LigandNode* loc = p->next;
            if (!IsNumericLocant(loc))
                FormA(p, b);
            const int atom = Locant(*p, loc->name);
            if (atom < 0)
                FormA(p, b);
            prefixAtoms.push_back(atom);
            take(loc);
            if (prefixAtoms.size() >= 2 && !FindImpliedFusionAtoms(*p, prefixAtoms))
                FormB(p, descriptor, b);
        }
    }
    while (baseAtoms.size() < prefixAtoms.size()) {
        LigandNode* loc = p->next;
        if (!IsLocantToken(loc) || loc == b)
            FormB(p, descriptor, b);
        const int atom = Locant(*b, loc->name);
        if (atom < 0)
            FormA(p, b);
        baseAtoms.push_back(atom);
        take(loc);
        if (baseAtoms.size() >= 2 && b->FindBond(baseAtoms[baseAtoms.size() - 2], atom) < 0) {
            if (!FindImpliedFusionAtoms(*b, baseAtoms))
                FormB(p, descriptor, b);
            if (p->subtype == kSubBenzo)
                for (int next = static_cast<int>(prefixAtoms.size());
                     prefixAtoms.size() < baseAtoms.size() && next < p->NumAtoms(); ++next)
                    prefixAtoms.push_back(next);
            if (p->type == kTypeBenzo && prefixAtoms.size() != baseAtoms.size())
                FormB(p, descriptor, b);
        }
    }
}

// A ring stem whose ending the suffix after it writes ("azepine") takes it up and becomes a fully
// unsaturated ring; groups without locants on the base are placed before it grows.
void PrepareBase(Segment& list, LigandNode*& b, int copies)
{
    const bool aromatic = b->mol.GetNB() > 0 && b->BondOrder(0) == 6;
    auto isRingEnding = [](const LigandNode* s) {
        return s && s->type == kTypeSuffix && s->multiplier == 1 &&
            (s->subtype == kSubBondchange || s->subtype == kSubIne);
    };
    auto absorb = [&](LigandNode* s) {
        b->name += s->name;
        b->tildeMark = false;
        b->equalsMark = false;
        b->aneMark = true;
        list.DeleteNode(s, true);
    };
    if (!aromatic && isRingEnding(b->next)) {
        absorb(b->next);
        const vrRingInfo* rings = b->mol.GetRingInfo(0);
        if (!rings || rings->AllBridgeheadAtoms().IsEmpty())
            for (int bond = 0; bond < b->mol.GetNB(); ++bond)
                b->SetBondOrder(bond, 6);
        return;
    }
    if (!aromatic && IsMultiplyingPrefix(b->next) && b->next->value == copies && isRingEnding(b->next->next)) {
        b->name += b->next->name;
        list.DeleteNode(b->next, true);
        absorb(b->next);
        return;
    }
    LigandNode* after = b->next;
    while (IsLocantToken(after))
        after = after->next;
    if (IsMultiplyingPrefix(after))
        after = after->next;
    if (after && after->type == kTypeSuffix && after->subtype == kSubBondchange) {
        // Both parts are freed if building the component throws.
        TempSegment rest(list.SplitSegment(after));
        TempSegment part(list.SplitSegment(b->prev));
        part.lexicon = list.lexicon;
        part.ConsolidateChunks(true, false);
        b = part.first;
        list.AppendSegment(part);
        part.first = nullptr;
        list.AppendSegment(rest);
    }
    if (b)
        list.MergeAmbig(b, false, true);
    if (b && !aromatic)
        MakeKekuleBaseAromatic(*b);
}

// A word read as a fusion prefix that is none: its next reading when that is a parent, else a
// parent of its own.
LigandNode* BecomeRoot(Segment& list, LigandNode* p)
{
    const nomToken* next = list.lexicon ? list.lexicon->LookForNextLigand(p) : nullptr;
    if (next && next->IsRootLike())
        return list.ReplaceWithNextLexName(p);
    p->type = kTypeRoot;
    return p;
}

// "[1,3]thiazolo": locants in front of a fusion prefix of fixed heteroatoms that name exactly
// those heteroatoms only restate them. Locants of a first-stage descriptor ("[1',2':1,2]") follow
// primed ones and are left alone.
void DropRestatedHeteroLocants(Segment& list)
{
    for (LigandNode* p = list.first; p; p = p->next) {
        if (p->type != kTypeOpfuser || p->subtype == kSubHeterocyc || p->subtype == kSubIne ||
            p->subtype == kSubInine || !IsNumericLocant(p->prev))
            continue;
        std::vector<LigandNode*> run;
        LigandNode* before = p->prev;
        for (; IsNumericLocant(before); before = before->prev)
            run.push_back(before);
        if (before && before->IsUnknownOrOrdinal() && before->BeginsWithDigit())
            continue;
        int heteroatoms = 0;
        for (int a = 0; a < p->NumAtoms(); ++a)
            if (!IsCarbon(*p, a))
                ++heteroatoms;
        if (heteroatoms == 0 || static_cast<int>(run.size()) != heteroatoms)
            continue;
        bool restated = true;
        for (const LigandNode* l : run) {
            const auto found = p->locants.find(l->name);
            restated = restated && found != p->locants.end() && !IsCarbon(*p, found->second);
        }
        if (!restated)
            continue;
        for (LigandNode* l : run)
            list.DeleteNode(l, false);
    }
}

}  // namespace

void Segment::DoOrthoPeri()
{
    DropRestatedHeteroLocants(*this);
    // First stage: prefixes whose descriptors number both sides fuse onto the token to their
    // right, which may itself be a fusion prefix. In thiazolo[5',4':4,5]thieno[3,2-d]pyrimidine
    // the first descriptor numbers thiazole (primed) and thieno, not the base, so thiazolo joins
    // thieno here and the pair joins pyrimidine in the second stage.
    for (bool again = true; again;) {
        bool fused = false;
        bool asked = false;
        // The walk goes on after `p`; null restarts it at the head.
        for (LigandNode* p = nullptr; (p = p ? p->next : first) != nullptr;) {
            if (p->type != kTypeOpfuser)
                continue;
            // A counted word before a suffix is no fusion prefix ("difuro...ic").
            if (IsMultiplyingPrefix(p->prev)) {
                const LigandNode* after = p->next;
                while (IsLocantToken(after))
                    after = after->next;
                if (after && after->type == kTypeSuffix) {
                    p = BecomeRoot(*this, p);
                    continue;
                }
            }
            LigandNode* b = SplitAzaAfterReplacement(*this, FirstStageBase(p));
            if (b)
                b = FirstStageTarget(p, b);
            if (!b || b->multiplier > 1 || IsMultiplyingPrefix(b->prev))
                continue;
            // "[1,4]diazepino": the nitrogens' count and prefix go with the ring stem, as in the
            // second stage.
            // So too the heteroatom prefix of a bare ring stem ("oxepino"), which would otherwise be
            // left to replace an atom of the component it is fused onto.
            if (p->name.compare(0, 2, "az") == 0 && IsMultiplyingPrefix(p->prev) && p->prev->value > 1)
                p = SplitAzaAfterReplacement(*this, p);
            if ((p->subtype == kSubIne || p->subtype == kSubInine) && p->prev && p->prev->type == kTypeReplacement) {
                const nomTokenSubtype stem = p->subtype;
                p->type = kTypeRoot;
                p = MaybeMergeReplacementsForOneCore(p);
                p->type = kTypeOpfuser;
                p->subtype = stem;
            }
            if (p->subtype == kSubHeterocyc) {
                p->type = kTypeRoot;
                p = MaybeMergeReplacementsForOneCore(p);
                p->type = kTypeOpfuser;
                p->subtype = kSubHeterocyc;
            }
            if (!(b->IsRootLike() || b->type == kTypeOpfuser || b->type == kTypeHeterocyc)) {
                p = BecomeRoot(*this, p);
                p->tildeMark = true;
                continue;
            }
            if (b->prev && b->prev->type == kTypeReplacement)
                b = MaybeMergeReplacementsForOneCore(b);
            if (!HasRings(*p) || !HasRings(*b))
                continue;
            const int locantsAfter = CountLocantsAfter(p);
            const bool benzoLike = IsBenzoLike(p) || (IsLastPair(*p) && !NumbersOwnSide(p));
            const LigandNode* firstLocant = p->next;
            if (!IsNumericLocant(firstLocant))
                continue;
            const int copies =
                p->multiplier > 1 ? p->multiplier : (IsMultiplyingPrefix(p->prev) ? std::max(p->prev->value, 1) : 1);
            if (benzoLike) {
                // Two locants before a heteroatom run are the run's ("benzo[1,3]dioxole") unless
                // the run has fewer heteroatoms than that ("cyclohepta[5,6]oxepino").
                const LigandNode* third = p->next && p->next->next ? p->next->next->next : nullptr;
                const LigandNode* afterRun = third;
                const bool runTakesLocants = third && (third->type == kTypeReplacement || IsMultiplyingPrefix(third)) &&
                    !(locantsAfter == 2 && RunHeteroatoms(afterRun) < 2 && afterRun && afterRun->type == kTypeOpfuser);
                if (locantsAfter < 2 * copies || runTakesLocants || IsLetterToken(b->prev))
                    continue;
            } else if (locantsAfter < 4 || Primes(firstLocant->name) == 0) {
                continue;
            }
            // When the base is itself a prefix with numbered locants of more primes, or both are
            // benzo-like prefixes of plain pairs, the base is fused first.
            const int locantsAfterB = CountLocantsAfter(b);
            if (locantsAfterB > 0 && IsLocantToken(b->prev) && Primes(b->prev->name) < Primes(b->next->name)) {
                asked = true;
                p = b->prev;
                continue;
            }
            if (IsBenzoLike(p) && IsBenzoLike(b) && locantsAfter == 2 * p->multiplier &&
                locantsAfterB == 2 * b->multiplier) {
                const LigandNode* after = b->next;
                while (IsLocantToken(after))
                    after = after->next;
                if (!after || !after->IsRootLike()) {
                    asked = true;
                    p = b->prev;
                    continue;
                }
            }
            MaybeExpandOnePrefix(p, false);
            // Two numbers and a letter are an ordinary descriptor, read in the second stage.
            if (b->multiplier > 1 || (IsMultiplyingPrefix(b->prev) && b->prev->value > 1) ||
                (CountLocantsAfter(p) >= 3 && IsNumericLocant(p->next->next) && IsLetterToken(p->next->next->next)))
                continue;
            // A base prefix followed at once by another prefix is finished with it first.
            if (b->type == kTypeOpfuser && b->next && b->next->type == kTypeOpfuser) {
                LigandNode* nextPrefix = b->next;
                // Both parts are freed if building the first prefix throws.
                TempSegment rest(SplitSegment(nextPrefix));
                TempSegment middle(SplitSegment(b->prev));
                middle.lexicon = lexicon;
                middle.ConsolidateChunks(true, false);
                if (middle.first)
                    middle.first->type = kTypeOpfuser;
                b = middle.first;
                AppendSegment(middle);
                middle.first = nullptr;
                AppendSegment(rest);
                if (!b)
                    break;
            }
            if (IsBenzoLike(p) && OwnLocantsAfter(p) >= 4 * p->multiplier)
                p->subtype = kSubRoot;
            for (int copy = 0; copy < p->multiplier; ++copy) {
                std::vector<int> baseAtoms;
                std::vector<int> prefixAtoms;
                std::string descriptor;
                ReadNumberedBothSides(*this, p, b, baseAtoms, prefixAtoms, descriptor);
                if ((b->prev && b->prev->type == kTypeReplacement) || b->multiplier > 1)
                    throw ChemNameExceptionVerbose("Could not fuse to heterocycle: " + p->name + "[...]" + b->name, 1);
                b->OPFuse(*p, baseAtoms, prefixAtoms, {static_cast<int>(baseAtoms.size())});
                if (copy == 0)
                    p->name += "[" + descriptor + "]";
            }
            b->name = p->name + b->name;
            if (b->type != kTypeHeterocyc && b->type != kTypeOpfuser) {
                b->NumberAtomsOfOrthoPeriSystem();
                DoLambda(b, true);
            }
            LigandNode* left = p->prev;
            DeleteNode(p, true);
            fused = true;
            if (asked)
                break;
            p = left;
            if (!p)
                continue;
        }
        again = fused && asked;
    }

    // Second stage: from the end of the list, each remaining prefix fuses onto the base on its
    // right; the letters of every descriptor of one base count that base's own periphery.
    LigandNode* base = nullptr;
    std::unique_ptr<nomToken> reference;
    for (LigandNode* n = LastChunkOf(); n;) {
        LigandNode* left = n->prev;
        if (n->IsRootLike() && n->type != kTypeOpfuser) {
            base = n;
            reference.reset();
            n = left;
            continue;
        }
        if (n->type != kTypeOpfuser) {
            n = left;
            continue;
        }
        LigandNode* p = n;
        if (!base || (p->next && p->next->type == kTypeChargegiver)) {
            if (!p->next) {
                p = MaybeMergeReplacementsForOneCore(p);
                left = p->prev;
            }
            if (p->prev || p->next)
                p->type = kTypeRoot;
            base = p;
            reference.reset();
            n = left;
            continue;
        }
        LigandNode* b = base;
        if (b->type == kTypeLoveracid && b->subtype != kSubCounterion) {
            b = ReplaceWithNextLexName(b);
            base = b;
        }
        // A single number before the base is a locant of the name, not a descriptor.
        const bool singleLocantBefore = IsNumericLocant(b->prev) && b->prev != p->next && !IsLocantToken(b->prev->prev);
        if (!HasRings(*b) || singleLocantBefore) {
            p->type = kTypeRoot;
            base = p;
            reference.reset();
            n = left;
            continue;
        }
        p = SplitAzaAfterReplacement(*this, p);
        if (p->subtype == kSubHeterocyc || p->subtype == kSubIne || p->subtype == kSubInine) {
            p = MaybeMergeReplacementsForOneCore(p);
            left = p->prev;
        }
        if (IsMultiplyingPrefix(p->prev) &&
            !(p->type == kTypeBenzo && IsLocantToken(p->prev->prev) && Primes(p->prev->prev->name) > 0)) {
            MaybeExpandOnePrefix(p, false);
            // The multiplier it took is gone from the list.
            left = p->prev;
        }
        // Heteroatom prefixes of a component belong to it before it is fused.
        if (b->prev && b->prev->type == kTypeReplacement) {
            b = MaybeMergeReplacementsForOneCore(b);
            base = b;
        }
        PrepareBase(*this, b, p->multiplier);
        base = b;
        if (!reference)
            reference = std::make_unique<nomToken>(*b);
        OuterAtoms w;
        if (!OrientedWalk(*reference, *b, w))
            return;
        MaybeExpandOnePrefix(b, false);
        const int size = w.Size();
        const int copiesOfP = p->multiplier;
        const bool numberedForm =
            !(IsBenzoLike(p) || IsLastPair(*p)) || (IsNumericLocant(p->next) && IsLetterToken(b->prev));

        if (copiesOfP > 1 && b->multiplier > 1)
            throw ChemNameExceptionVerbose("Could not fuse to repeated heterocycles: '" + p->name + "-" + b->name + "'",
                                           1);
        if (!numberedForm) {
            std::vector<int> edgeStarts;
            for (int copy = 0; copy < copiesOfP; ++copy) {
                std::vector<int> baseAtoms;
                std::vector<int> prefixAtoms;
                LigandNode* next = p->next;
                LigandNode* second = p->prev;
                LigandNode* firstOld = second ? second->prev : nullptr;
                if (copy == 0 && next == b && IsNumericLocant(firstOld) && IsNumericLocant(second) &&
                    Primes(firstOld->name) == Primes(second->name) && Locant(*b, firstOld->name) >= 0 &&
                    Locant(*b, second->name) >= 0) {
                    // Locants in front of the prefix in the old style ("1,2-benzanthracene").
                    const std::string a = firstOld->name;
                    const std::string c = second->name;
                    baseAtoms = {Locant(*b, a), Locant(*b, c)};
                    prefixAtoms = DefaultPair(*p, 2);
                    if (!IsCarbon(*b, baseAtoms[0]) || !IsCarbon(*b, baseAtoms[1]))
                        Pericyclic(a + "," + c + "-" + p->name + b->name);
                    p->name = a + "," + c + "-" + p->name;
                    DeleteNode(firstOld, true);
                    DeleteNode(second, true);
                } else if (IsNumericLocant(next) && IsNumericLocant(next->next) && !IsLetterToken(next->next->next) &&
                           IsBenzoLike(p)) {
                    const std::string a = next->name;
                    const std::string c = next->next->name;
                    baseAtoms = {Locant(*b, a), Locant(*b, c)};
                    prefixAtoms = DefaultPair(*p, 2);
                    if (!IsCarbon(*b, baseAtoms[0]) || !IsCarbon(*b, baseAtoms[1]))
                        Pericyclic(p->name + "[" + a + "," + c + "]" + b->name);
                    p->name += "[" + a + "," + c + "]";
                    DeleteNode(next->next, true);
                    DeleteNode(next, true);
                } else if (next == b && IsBenzoLike(p)) {
                    int chosen = -1;
                    for (int i = 0; i + 1 < size; ++i) {
                        const int x = w[i];
                        const int y = w[i + 1];
                        const bool free = IsCarbon(*b, x) && IsCarbon(*b, y) && b->FreeValences(x, false, false) > 0 &&
                            b->FreeValences(y, false, false) > 0 && b->Natch(x) == 2 && b->Natch(y) == 2;
                        if (!free)
                            continue;
                        if (chosen < 0)
                            chosen = i;
                        if (copy > 0)
                            break;
                        if (edgeStarts.empty() || edgeStarts.back() != w[i - 1 < 0 ? size - 1 : i - 1])
                            edgeStarts.push_back(x);
                    }
                    if (chosen < 0)
                        Pericyclic(p->name + b->name);
                    if (copy == 0) {
                        vrSet starts(b->NumAtoms());
                        for (int s : edgeStarts)
                            starts.SetMem(s);
                        if (!EdgeStartsAlike(*b, starts)) {
                            b->ambiguous = true;
                            b->arbitraryChoice = true;
                        }
                    }
                    baseAtoms = {w[chosen], w[chosen + 1]};
                    prefixAtoms = DefaultPair(*p, 2);
                } else if (IsLetterToken(next)) {
                    std::string letters = next->name;
                    if (p->multiplier == 1)
                        while (IsLetterToken(next->next) && next->next->name.size() == 1) {
                            letters += next->next->name;
                            DeleteNode(next->next, true);
                        }
                    std::string plain;
                    for (char c : letters)
                        if (c != '\'')
                            plain += c;
                    const int index = plain[0] - 'a';
                    if (static_cast<int>(plain.size()) > p->NumAtoms() || index > size)
                        FormA(p, b);
                    for (size_t j = 0; j <= plain.size(); ++j) {
                        const int k = j == 0 ? index : plain[j - 1] - 'a' + 1;
                        if (j > 0 && plain[j - 1] - 'a' > size)
                            FormA(p, b);
                        baseAtoms.push_back(j == 0 ? w[k] : w[k % size]);
                    }
                    prefixAtoms = DefaultPair(*p, static_cast<int>(baseAtoms.size()));
                    p->name += (copy == 0 ? "[" : ",") + letters + (copy + 1 == copiesOfP ? "]" : "");
                    DeleteNode(next, true);
                } else {
                    FormA(p, b);
                }
                b->OPFuse(*p, baseAtoms, prefixAtoms, {static_cast<int>(baseAtoms.size())});
            }
        } else {
            if (!IsLocantToken(p->next)) {
                p->type = kTypeRoot;
                base = p;
                reference.reset();
                n = left;
                continue;
            }
            // The prefix's own walk only orders its periphery for the groups below, each of
            // which sets its own start; its atoms 1 and 2 may lie inside after an earlier peri
            // fusion ("indolizino[5',4',3':1,2,3]isoquino"), and the walk then starts anywhere.
            OuterAtoms pw;
            OrientedWalk(*p, *p, pw);
            std::vector<int> baseAtoms;
            std::vector<int> prefixAtoms;
            std::vector<int> counts;
            std::string descriptor;
            bool higherOrder = false;
            // A counted prefix ("dinaphtho[2,1-b:1',2'-d]furan") fuses one copy per group of its
            // descriptor, each onto its own side of the base; the letters name the base's
            // periphery as it was before any copy joined it.
            const bool copiesOfPrefix = copiesOfP > 1;
            const int groups = copiesOfPrefix ? copiesOfP : (b->multiplier > 1 ? b->multiplier : 1);
            for (int g = 0; g < groups && !higherOrder; ++g) {
                LigandNode* t = p->next;
                if (!IsLocantToken(t)) {
                    ReplaceWithNextLexName(p);
                    return;
                }
                if (!t->BeginsWithDigit())
                    FormA(p, b);
                if (g > 0)
                    descriptor += ":";
                std::vector<int> group;
                std::string locantText;
                while (IsNumericLocant(p->next)) {
                    LigandNode* loc = p->next;
                    const int atom = Locant(*p, loc->name);
                    if (atom < 0) {
                        if (loc->name.back() == '\'') {
                            higherOrder = true;
                            break;
                        }
                        FormA(p, b);
                    }
                    if (!group.empty()) {
                        // The walk goes on past the group's last atom the way the group runs
                        // ("pentaleno[2,1,6,5-defg]": 6a lies between 1 and 6, nothing between 6
                        // and 5, though 2 to 5 is as short either way round).
                        if (group.size() < 2 || !pw.SetStartAtom(group[group.size() - 2], group.back()))
                            pw.SetStartAtom(group.front(), atom);
                        for (int guard = 0; guard < pw.Size(); ++guard) {
                            const int after = pw[(pw.FindAtom(group.back()) + 1) % pw.Size()];
                            if (after < 0 || p->Natch(after) != 3 || p->Natch(atom) == 3 || after == atom)
                                break;
                            group.push_back(after);
                        }
                    }
                    group.push_back(atom);
                    locantText += (locantText.empty() ? "" : ",") + loc->name;
                    DeleteNode(loc, true);
                    if (group.size() >= 2 && !FindImpliedFusionAtoms(*p, group))
                        FormB(p, descriptor + locantText, b);
                }
                if (higherOrder)
                    break;
                descriptor += locantText;
                LigandNode* letter = p->next;
                if (letter == b && b->IsSimpleMonoelementalRing(false)) {
                    if (copiesOfPrefix)
                        FormA(p, b);
                    group.resize(2);
                    baseAtoms.insert(baseAtoms.end(), {0, 1});
                    prefixAtoms.insert(prefixAtoms.end(), group.begin(), group.end());
                    counts.push_back(2);
                    continue;
                }
                if (!IsLetterToken(letter))
                    FormA(p, b);
                while (group.size() >= 3 && letter->name.size() + 1 < group.size() && IsLetterToken(letter->next) &&
                       letter->name.size() + letter->next->name.size() + 1 <= group.size()) {
                    letter->name += letter->next->name;
                    DeleteNode(letter->next, true);
                }
                std::string plain;
                for (char c : letter->name)
                    if (c != '\'')
                        plain += c;
                if (plain.empty() || (group.size() < 3 && plain.size() + 1 != group.size()) || plain[0] - 'a' > size)
                    FormA(p, b);
                std::vector<int> baseGroup;
                baseGroup.push_back(w[plain[0] - 'a']);
                for (char c : plain)
                    baseGroup.push_back(w[(c - 'a' + 1) % size]);
                if (plain.size() == group.size())
                    baseGroup.push_back(w[(plain.back() - 'a' + 2) % size]);
                if (baseGroup.size() != group.size())
                    FormA(p, b);
                descriptor += "-" + letter->name;
                DeleteNode(letter, true);
                if (copiesOfPrefix) {
                    b->OPFuse(*p, baseGroup, group, {static_cast<int>(group.size())});
                    continue;
                }
                baseAtoms.insert(baseAtoms.end(), baseGroup.begin(), baseGroup.end());
                prefixAtoms.insert(prefixAtoms.end(), group.begin(), group.end());
                counts.push_back(static_cast<int>(group.size()));
            }
            // Copies already fused cannot be taken back.
            if (higherOrder && copiesOfPrefix)
                FormA(p, b);
            if (higherOrder) {
                p->type = kTypeRoot;
                base = p;
                reference.reset();
                n = left;
                continue;
            }
            if (!copiesOfPrefix)
                b->OPFuse(*p, baseAtoms, prefixAtoms, counts);
            p->name += "[" + descriptor + "]";
        }
        b->name = p->name + b->name;
        b->multiplier = 1;
        left = p->prev;
        DeleteNode(p, true);

        // Another prefix still to come onto this base leaves the numbering to the last one.
        LigandNode* look = left;
        while (look &&
               (look->IsUnknownOrOrdinal() || look->type == kTypeReplacement || look->type == kTypeHydroh ||
                IsMultiplyingPrefix(look)))
            look = look->prev;
        if (!look || (look->type != kTypeHeterocyc && look->type != kTypeOpfuser))
            b->NumberAtomsOfOrthoPeriSystem();
        if (IsNumericLocant(left) && left->prev && left->prev->type == kTypeLambda && b->prev == left) {
            // The bonding number's locant, lambda and atom locant go into the base's name: the
            // walk goes on from what stands before them.
            DoLambda(b, false);
            n = b->prev;
            continue;
        }
        n = left;
    }
}
