// Chain and ring skeletons: number words used as chain stems, chains of one or two alternating
// elements, and the rings that "cyclo", "bicyclo" and their kin close on a chain.
#include "ChemNameException.h"
#include "nomLexicon.h"
#include "nomToken.h"

#include "qkStringUtils.h"
#include "vrBond.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

int SkeletonElementOf(const nomToken& t, int atom)
{
    return atom >= 0 && atom < t.mol.GetNA() ? t.mol.GetAtom(atom)->GetElement() : 0;
}

bool IsSkeletonLocant(const LigandNode* n) { return n && n->IsUnknownOrOrdinal(); }

bool IsMultiplier(const LigandNode* n) { return n && n->IsNonMultiplyingPrefix(); }

bool IsElementToken(const LigandNode* n)
{
    return n && n->HasAtoms() &&
        (n->type == kTypeReplacement || (n->type == kTypeRoot && n->subtype == kSubNonmetal && n->equalsMark));
}

bool IsAcidLike(const LigandNode* n)
{
    return n &&
        (n->type == kTypeRoot || n->type == kTypeLoveracid || n->type == kTypeAminoacid ||
         n->type == kTypeReqineaminoacid || n->type == kTypeAminodiacid || n->subtype == kSubAminoacid);
}

bool IsSkeletonYlSuffix(const LigandNode* n) { return n && n->type == kTypeSuffix && n->subtype == kSubYl; }

bool IsYleneWord(const LigandNode* n) { return n && n->type == kTypeYlene && n->subtype == kSubYlene; }

bool IsPnictogenBelowN(int e) { return e == 15 || e == 33 || e == 51 || e == 83; }

bool IsHeavyChalcogen(int e) { return e == 16 || e == 34 || e == 52 || e == 84; }

// Numeric locants 1 to n on the atoms in chain order, the omega locants on the last one and the
// Greek letters from the first.
void NumberChain(nomToken& t)
{
    const int n = t.mol.GetNA();
    t.ClearNumericLocants();
    for (int i = 0; i < n; ++i)
        t.AddLocant(std::to_string(i + 1), i);
    t.AssignOmegaLocants(n - 1);
    t.AssignAlphabeticLocants(0, 9999, std::string());
}

void SetElements(nomToken& t, int from, int element1, int element2, int valence1, int valence2)
{
    for (int i = from; i < t.mol.GetNA(); ++i) {
        const bool second = element2 != 0 && (i - from) % 2 == 1;
        t.SetAtomType(i, second ? element2 : element1);
        t.SetAtomValence(i, second ? valence2 : valence1);
    }
}

std::string Unprimed(const LigandNode* n) { return n->UnPrime(); }

[[noreturn]] void MulticycleError(const std::string& detail)
{
    // The code's own text, "Invalid multicyclic system", heads the message.
    throw ChemNameException(detail, 2);
}

}  // namespace

void Segment::FixAlkPrefixes()
{
    for (LigandNode* n = first; n; n = n->next) {
        if (!n->next) {
            if (n->type == kTypeReplacement && n->equalsMark)
                ReplaceWithNextLexName(n);
            break;
        }
        const bool multiplier = n->type == kTypePrefix && n->subtype != kSubPermult && n->subtype != kSubRingmult;

        // Step 1: the element, if the chain is made of one.
        LigandNode* c = multiplier ? n->next : n;
        LigandNode* e1 = nullptr;
        LigandNode* e2 = nullptr;
        LigandNode* d = c;
        bool afterNumber = false;
        int order = 1;
        if (IsElementToken(c)) {
            e1 = c;
            d = c->next;
            if (IsElementToken(d)) {
                e2 = d;
                d = d->next;
            }
        } else if (multiplier && d && d->NumAtoms() == 1) {
            const int e = SkeletonElementOf(*d, 0);
            const bool nonmetalRoot = d->type == kTypeRoot && d->subtype == kSubNonmetal;
            const bool fits = (nonmetalRoot && n->value == 2) ||
                (IsAcidLike(d) && d->subtype != kSubHydrochloride && IsPnictogenBelowN(e) && n->value >= 2);
            const int free = d->FreeValences(0, false, false);
            if (fits && ((free >= 1 && free <= 3) || IsHeavyChalcogen(e))) {
                afterNumber = true;
                if (FindNextTypedChunk(d, kTypeCounterion)) {
                    if (d->next)
                        d->next->delimBefore = '-';
                } else {
                    e1 = d;
                    const LigandNode* before = n->prev;
                    const bool substituted =
                        before && (IsSkeletonYlSuffix(before) || IsYleneWord(before) || before->HasAttachOut());
                    if (nonmetalRoot && !substituted) {
                        order = e1->TotalFreeValences(false, nullptr, 1);
                        if (order == 0) {
                            e1->SetAtomValence(0, 0);
                            order = e1->TotalFreeValences(false, nullptr, 1);
                        }
                    }
                    d = d->next;
                }
            }
        }

        // Steps 2 to 7: whether a chain is built here.
        if (e1 && e2 && e1->FreeValences(0) <= 1)
            continue;
        if (n->prev && n->prev->type == kTypeCyclo && IsAcidLike(n->next) && n->next->NumAtoms() == 1 &&
            n->next->next && n->next->next->type == kTypeYlene) {
            n = n->next;
            continue;
        }
        if (n->subtype == kSubKis || n->subtype == kSubRingmult || n->type == kTypeRoman || (!e1 && n->value <= 4))
            continue;
        if (!multiplier && !e1)
            continue;
        LigandNode* x = nullptr;
        const bool afterCyclo = n->prev && n->prev->type == kTypeCyclo;
        if (afterCyclo || afterNumber) {
            x = d;
        } else {
            x = d;
            while (x && IsSkeletonLocant(x))
                x = x->next;
            if (!x)
                continue;
            if (e1 && IsMultiplier(x) && x->next && x->next->type == kTypeSuffix &&
                x->next->subtype == kSubBondchange &&
                !(IsSkeletonLocant(x->prev) && CountPrevOrdinals(x, true, false) != x->value))
                x = x->next;
            const bool endsInA = !n->name.empty() && n->name.back() == 'a';
            if (!e1 && !IsMultiplier(x) && endsInA &&
                !((x->type == kTypeSuffix && IsSkeletonLocant(x->prev)) || x->subtype == kSubLactone))
                continue;
        }
        bool build = false;
        if (x && IsMultiplier(x) && !e1) {
            LigandNode* z = x->next;
            if (x == n->next && (IsSkeletonYlSuffix(z) || IsYleneWord(z))) {
                n = x->prev;  // the walk goes on at x
                continue;
            }
            // "penta[1,3]dieno": the chain of an unsaturated bridge.
            const bool bridgeEnding = z && z->type == kTypeMethanomaker && z->name == "eno";
            if (!(z && z->type == kTypeSuffix && z->subtype != kSubAne && z->subtype != kSubIne) && !bridgeEnding)
                continue;
            build = true;
        } else {
            const bool suffixEnding = x && x->type == kTypeSuffix &&
                (x->subtype == kSubAne || x->subtype == kSubIne || x->subtype == kSubBondchange ||
                 x->subtype == kSubNamedcharge || x->subtype == kSubNamedchargePlusH ||
                 x->subtype == kSubNamedchargeMinusH);
            build = !x || afterCyclo || (multiplier && n->prev && n->prev->type == kTypeTert) ||
                (x && x->type == kTypeYlene) || suffixEnding ||
                (IsSkeletonYlSuffix(x) && (!multiplier || !e1 || n->value == 1)) ||
                (x && (x->subtype == kSubLactone || x->type == kTypeMethanomaker)) || afterNumber ||
                (x && x->name == "oxy" && !(!n->name.empty() && n->name.back() == 'a'));
        }
        if (!build)
            continue;

        // Step 8: the chain length.
        int length = 0;
        if (multiplier) {
            length = n->value;
            if (e1 && !e2 && SkeletonElementOf(*e1, 0) == 5)
                throw ChemNameException(n->name + e1->name + "ane", 17);
        } else {
            length = e2 ? 2 : 1;
        }
        if (e2) {
            const int m = length;
            LigandNode* before = FindPriorNonOrdinal(n, false);
            if (before && before->type == kTypeCyclo && before->value == 1) {
                length = 2 * m;
            } else if (before && before->type == kTypeCyclo) {
                const int ring = CountMulticycleAtoms(before);
                length = ring > 3 ? ring : 2 * m - 1;
            } else {
                length = 2 * m - 1;
            }
        }
        if (length < 1)
            continue;

        // Steps 9 to 12: the chain token in place of the number word.
        auto* t = new LigandNode(n->name, kTypeRoot, kSubAlkane);
        for (int i = 0; i < length; ++i)
            t->mol.AddAtom(vrMolecule::MakeAtom(6, 0.0, 0.0, 0.0));
        for (int i = 0; i + 1 < length; ++i)
            t->CreateBond(i, i + 1, static_cast<short>(order), false);
        for (int i = 0; i < length; ++i)
            t->rootAtoms.SetMem(i);
        NumberChain(*t);
        if (e1) {
            const int v1 = e1->mol.GetAtom(0)->GetValenceOverride();
            const int v2 = e2 ? e2->mol.GetAtom(0)->GetValenceOverride() : 0;
            SetElements(*t, 0, SkeletonElementOf(*e1, 0), e2 ? SkeletonElementOf(*e2, 0) : 0, v1, v2);
        }
        t->delimBefore = n->delimBefore;
        if (!(afterNumber && e1 && !e1->aneMark && !e1->equalsMark)) {
            if (IsPnictogenBelowN(SkeletonElementOf(*t, 0))) {
                t->aneMark = true;
                t->ineMark = true;
            } else {
                t->equalsMark = true;
            }
        }
        InsertNodeAfter(t, n);
        if (e1) {
            if (multiplier)
                t->name += e1->name;
            DeleteNode(e1, true);
        }
        if (e2) {
            t->subtype = kSubAlthet;
            t->name += e2->name;
            DeleteNode(e2, true);
        }
        if (multiplier)
            DeleteNode(n, true);
        DoLambda(t, false);
        n = t;
    }
}

namespace {

// The count word before "cyclo" in a word the lexicon took as one cyclo count ("tetracyclo" of
// "tetracyclopropoxy", "tri" of "tricyclohexyl"); null where the word is no count and "cyclo".
const nomToken* CountBeforeCyclo(Lexicon* lexicon, const LigandNode& n)
{
    if (!lexicon || n.name.size() <= 5 || n.name.compare(n.name.size() - 5, 5, "cyclo") != 0)
        return nullptr;
    const nomToken* counted = lexicon->LookForFirstLigand(n.name.substr(0, n.name.size() - 5));
    return counted && counted->type == kTypePrefix ? counted : nullptr;
}

}  // namespace

void Segment::MakeCycles()
{
    for (LigandNode* n = first; n && n->next;) {
        LigandNode* chain = FindNextRoot(n, false, false);
        const int omega = chain ? chain->LocantToAtomNum("omega", false, false, nullptr) : -1;
        // A count before a whole cyclo word that the count's "cyclo" took apart
        // ("tetracyclopropoxysilane": four cyclopropoxy groups, no von Baeyer descriptor).
        const nomToken* counted = n->type == kTypeCyclo && n->value > 1 && chain && chain == n->next && omega < 2
            ? CountBeforeCyclo(lexicon, *n)
            : nullptr;
        if (counted) {
            const nomToken* whole = lexicon->LookForFirstLigand("cyclo" + chain->name);
            if (whole && whole->name == "cyclo" + chain->name) {
                auto* word = new LigandNode(*counted);
                word->delimBefore = n->delimBefore;
                InsertNodeAfter(word, n);
                auto* group = new LigandNode(*whole);
                group->delimBefore = 'a';
                InsertNodeAfter(group, chain);
                DeleteNode(chain, false);
                DeleteNode(n, false);
                n = group;
                continue;
            }
        }
        if (n->type != kTypeCyclo || !chain || omega < 2 || n->value <= 0) {
            n = n->next;
            continue;
        }
        if (n->value == 1) {
            LigandNode* f = n->next;
            if (f->LocantToAtomNum("omega", false, false, nullptr) == 0) {
                n = n->next;
                continue;
            }
            chain->CreateBond("1", "omega", 1);
            chain->name = n->name + chain->name;
            const LigandNode* a = chain->next;
            bool fusionPrefix = false;
            if (a) {
                const LigandNode* an = a->next;
                if (a->delimBefore == '(' && (!an || !(IsSkeletonYlSuffix(an) || IsYleneWord(an))))
                    fusionPrefix = true;
                else if (a->type == kTypeCyclo || a->IsSimpleRing(false))
                    fusionPrefix = true;
                else if (a->type != kTypeSuffix) {
                    const LigandNode* r = FindNextRoot(const_cast<LigandNode*>(a), false, false);
                    fusionPrefix = r && r->IsRootLike() && r->subtype == kSubHeterocyc;
                    // A ring that ends in its own group word ("cyclopent-2-en-1-yl oxazole-2-carboxylate")
                    // is fused with no ring after that word.
                    for (const LigandNode* w = a; fusionPrefix && w && w != r; w = w->next)
                        if (w->delimBefore == ' ' || IsSkeletonYlSuffix(w))
                            fusionPrefix = false;
                }
            }
            if (fusionPrefix) {
                chain->type = kTypeOpfuser;
                chain->subtype = kSubBenzo;
                for (int b = 0; b < chain->mol.GetNB(); ++b)
                    chain->SetBondOrder(b, 6);
            } else {
                chain->subtype = kSubRoot;
            }
            chain->RemoveOmegaLocants();
            // A ring has no end to count Greek letters from; a single suffix letters it again.
            chain->ClearGreekLocants();
            LigandNode* after = n->next;
            DeleteNode(n, true);
            if (after->type != kTypeOpfuser)
                DoLambda(after, true);
            n = after;
            continue;
        }

        // Without a descriptor "tricyclohexyl" is three cyclohexyl groups and "bicyclohexyl" the
        // ring assembly: the count word and "cyclo" read apart.
        int first = 0;
        if (n->next && !qk::IsInteger(Unprimed(n->next), &first) && lexicon) {
            const nomToken* count = CountBeforeCyclo(lexicon, *n);
            const nomToken* cyclo = lexicon->LookForFirstLigand("cyclo");
            if (count && cyclo && cyclo->type == kTypeCyclo) {
                auto* ring = new LigandNode(*cyclo);
                ring->delimBefore = 'a';
                InsertNodeAfter(ring, n);
                auto* word = new LigandNode(*count);
                word->delimBefore = n->delimBefore;
                InsertNodeAfter(word, n);
                DeleteNode(n, false);
                n = ring;
                continue;
            }
        }

        // A von Baeyer descriptor: three main bridges, then a length and two bridgeheads for each
        // secondary bridge.
        const int rings = n->value;
        const int count = 3 * rings - 3;
        std::string descriptor = n->name + "[";
        std::vector<int> numbers;
        LigandNode* p = n->next;
        int b3 = 0;
        int atoms = 2;
        for (int i = 0; i < count; ++i) {
            int number = 0;
            if (!p || !qk::IsInteger(Unprimed(p), &number))
                MulticycleError("Incomplete multicyclic definition: '" + descriptor + "]" + chain->name + "'");
            if (i >= 3 && i % 3 == 0 && Unprimed(p).size() > 1 && (number > b3 || Unprimed(p)[0] == '0')) {
                // A bridgehead locant written on the line after a bridge length: "02,6", and
                // "01,6" where the locant is no larger than the last main bridge (no count
                // begins with a zero).
                const std::string text = Unprimed(p);
                auto* rest = new LigandNode(*p);
                InsertNodeAfter(rest, p);
                p->name = text.substr(0, 1);
                rest->name = text.substr(1);
                qk::IsInteger(p->name, &number);
            }
            if (i == 1 || i == 2 || (i >= 3 && i % 3 == 0))
                descriptor += '.';
            if (i >= 4 && (i - 1) % 3 == 0)
                descriptor += '(';
            descriptor += Unprimed(p);
            if (i >= 4 && (i - 1) % 3 == 0)
                descriptor += ',';
            if (i >= 5 && (i + 1) % 3 == 0)
                descriptor += ')';
            if (i <= 2 || i % 3 == 0)
                atoms += number;
            if (i == 2)
                b3 = number;
            numbers.push_back(number);
            p = p->next;
        }
        descriptor += "]";
        if (chain->NumAtoms() != atoms)
            MulticycleError("Contradictory multicyclic definition: '" + descriptor + chain->name + "'");

        // The prefix and its numbers leave the list; the last number node marks where to go on.
        LigandNode* last = n;
        for (int i = 0; i < count; ++i)
            last = last->next;
        for (LigandNode* q = n; q != last;) {
            LigandNode* following = q->next;
            DeleteNode(q, true);
            q = following;
        }

        const int b1 = numbers[0];
        const int b2 = numbers[1];
        const bool althet = chain->subtype == kSubAlthet;
        auto realternate = [&](int from, int e1, int e2) {
            for (int i = from; i < chain->NumAtoms(); ++i)
                chain->SetAtomType(i, (i - from) % 2 == 0 ? e1 : e2);
        };
        auto breakChainAt = [&](int c) {
            if (c < atoms && chain->FindBond(c - 1, c) >= 0)
                chain->BreakBond(c - 1, c);
        };
        chain->CreateBond(0, b1 + b2 + 1, 1, false);
        int c = b1 + b2 + 2;
        breakChainAt(c);
        if (b3 > 0) {
            if (althet)
                realternate(c, SkeletonElementOf(*chain, 1), SkeletonElementOf(*chain, 0));
            chain->CreateBond(0, c, 1, false);
            chain->CreateBond(c + b3 - 1, b1 + 1, 1, false);
            c += b3;
        } else {
            chain->CreateBond(0, b1 + 1, 1, false);
        }
        breakChainAt(c);

        // Secondary bridges between atoms already placed come first, highest bridgehead first.
        struct Bridge {
            int length, hi, lo;
        };
        std::vector<Bridge> independent;
        std::vector<Bridge> dependent;
        const int placed = c;
        for (int k = 3; k + 2 < count; k += 3) {
            const Bridge bridge{numbers[k], std::max(numbers[k + 1], numbers[k + 2]),
                                std::min(numbers[k + 1], numbers[k + 2])};
            (bridge.hi <= placed && bridge.lo <= placed ? independent : dependent).push_back(bridge);
        }
        std::stable_sort(independent.begin(), independent.end(), [](const Bridge& a, const Bridge& b) {
            return std::tie(a.hi, a.lo, a.length) > std::tie(b.hi, b.lo, b.length);
        });
        independent.insert(independent.end(), dependent.begin(), dependent.end());
        for (const Bridge& bridge : independent) {
            if (bridge.length > 0) {
                if (althet) {
                    if (SkeletonElementOf(*chain, bridge.hi - 1) == SkeletonElementOf(*chain, 0))
                        realternate(c, SkeletonElementOf(*chain, 1), SkeletonElementOf(*chain, 0));
                    else
                        realternate(c, SkeletonElementOf(*chain, 0), SkeletonElementOf(*chain, 1));
                }
                chain->CreateBond(bridge.hi - 1, c, 1, false);
                chain->CreateBond(c + bridge.length - 1, bridge.lo - 1, 1, false);
                c += bridge.length;
            } else {
                if (bridge.lo < 1)
                    MulticycleError("Contradictory multicyclic definition: '" + descriptor + chain->name + "'");
                chain->CreateBond(bridge.lo - 1, bridge.hi - 1, 1, false);
            }
            breakChainAt(c);
        }

        chain->name = descriptor + chain->name;
        chain->RemoveOmegaLocants();
        chain->ClearGreekLocants();
        LigandNode* after = last->next;
        DeleteNode(last, true);
        DoLambda(after, false);
        n = after ? after : chain;
        if (!after)
            break;
    }
}
