// The toluene family: trivial names made of a ring part and one small second part ("o-toluidine",
// "p-cymene", "cumene", "xylidine"), the second part placed by a locant, a default position or
// the kind of word that follows. Afterwards the token is an ordinary root holding both parts.
#include "ChemNameException.h"
#include "nomLexicon.h"
#include "nomPending.h"
#include "nomToken.h"
#include "vrMolecule.h"

#include <cctype>
#include <string>

namespace {

bool IsLocant(const LigandNode* n) { return n && n->IsUnknownOrOrdinal(); }

bool IsYl(const LigandNode* n) { return n && n->type == kTypeSuffix && n->subtype == kSubYl; }

bool IsYlene(const LigandNode* n) { return n && n->type == kTypeYlene && n->subtype == kSubYlene; }

bool IsAcidLike(const LigandNode* n)
{
    return n &&
        (n->type == kTypeRoot || n->type == kTypeLoveracid || n->type == kTypeAminoacid ||
         n->type == kTypeReqineaminoacid || n->type == kTypeAminodiacid || n->subtype == kSubAminoacid);
}

bool IsMultiplyingPrefix(const LigandNode* n)
{
    return n && n->type == kTypePrefix && n->subtype != kSubPermult && n->subtype != kSubRingmult;
}

// A follower that decides the ring position itself: a yl ending, an ylene, an acid or anion.
bool IsSpecialFollower(const LigandNode* n)
{
    return n && (IsYl(n) || IsYlene(n) || n->type == kTypeAcid || n->type == kTypePart2acid || n->subtype == kSubAte);
}

// The lexicon entry of the second part; null for the members this reader does not hold.
const char* SecondPartKey(int subtype)
{
    switch (subtype) {
    case kSubToluene:
        return "-part2-toluene";
    case kSubCumene:
        return "-part2-cumene";
    case kSubCymene:
        return "-part2-cymene";
    case kSubAnisidine:
        return "-part2-anisidine";
    case kSubThioanisidine:
        return "-part2-thioanisidine";
    case kSubPhenetidine:
        return "-part2-phenetidine";
    case kSubXylidine:
        return "-part2-xylidine";
    case kSubCoumar:
        return "-part2-coumar";
    case kSubTolarsanil:
        return "-part2-arsanil";
    default:
        return nullptr;
    }
}

class FamilyMember {
public:
    FamilyMember(LigandNode& node, const nomToken& part)
        : n(node)
        , second(part)
    {
    }

    int Atom(const char* locant) const { return n.LocantToAtomNum(locant, false, false, nullptr); }

    int Free(const char* locant) const
    {
        const int a = Atom(locant);
        return a < 0 ? 0 : n.FreeValences(a, false, false);
    }

    void MergeAt(const std::string& locant)
    {
        nomToken copy(second);
        n.MergeLigand(copy, locant, false, true, false, false);
    }

    LigandNode& n;
    const nomToken& second;
};

// The place of the second copy of a xylidine named with one o/m/p locant: the two methyls of
// "o-xylidine" are 2,3, of "m-xylidine" 2,4 and of "p-xylidine" 2,5.
std::string SecondXylidineLocant(const LigandNode& n, const std::string& locant)
{
    if (locant == "o" || locant == "ortho")
        return "m";
    if (locant == "m" || locant == "meta")
        return "p";
    if (locant == "p" || locant == "para")
        return n.LocantToAtomNum("5", false, false, nullptr) >= 0 ? "5" : "5'";
    return locant;
}

// A cresotic acid: its ring part takes a hydroxy and a methyl directly, at "2" and "3" by
// default, at two numbered locants (hydroxy first), or with the hydroxy at "2" and the methyl at
// a Greek or o/m/p locant. Returns the node the walk goes on from.
LigandNode* BuildCresotic(Segment& list, LigandNode* n)
{
    LigandNode* p = n->prev;
    std::string hydroxy = "2";
    std::string methyl = "3";
    if (IsLocant(p)) {
        const bool numbered = IsLocant(p->prev) && std::isdigit(static_cast<unsigned char>(p->name[0])) &&
            std::isdigit(static_cast<unsigned char>(p->prev->name[0]));
        if (numbered) {
            hydroxy = p->prev->name;
            methyl = p->name;
            n->name = p->prev->name + "," + p->name + "-" + n->name;
            list.DeleteNode(p->prev, true);
            list.DeleteNode(p, true);
        } else if (p->IsGreek() || nomToken::LooksLikeOrthoMetaPara(p->name.c_str())) {
            methyl = p->name;
            n->name = p->name + "-" + n->name;
            list.DeleteNode(p, true);
        } else {
            return list.ReplaceWithNextLexName(n);
        }
    }
    const int h = n->LocantToAtomNum(hydroxy, false, false, nullptr);
    const int c = n->LocantToAtomNum(methyl, false, false, nullptr);
    if (h < 0 || c < 0 || h == c)
        return list.ReplaceWithNextLexName(n);
    const int carbon = n->mol.AddAtom(vrMolecule::MakeAtom(6, 0.0, 0.0, 0.0));
    n->CreateBond(c, carbon, 1, false);
    const int oxygen = n->mol.AddAtom(vrMolecule::MakeAtom(8, 0.0, 0.0, 0.0));
    n->CreateBond(h, oxygen, 1, false);
    n->type = kTypeRoot;
    n->subtype = kSubRoot;
    if (n->next && (n->next->type == kTypeAcid || n->next->type == kTypePart2acid))
        n->next->preferredAttach = 0;
    return n;
}

}  // namespace

void Segment::BuildToluene()
{
    for (LigandNode* n = first; n; n = n ? n->next : nullptr) {
        // A toluidide ("acetotoluidide") is the anilide ending of the acid word before it.
        const bool toluidide = n->type == kTypeToluidide && n->prev;
        if (n->type != kTypeToluene && !toluidide)
            continue;
        if (n->subtype == kSubCresotic) {
            n = BuildCresotic(*this, n);
            continue;
        }
        const char* key = SecondPartKey(n->subtype);
        const nomToken* part = key && lexicon && lexicon->IsKey(key) ? lexicon->LookForFirstLigand(key) : nullptr;
        if (!part)
            nomNotBuilt(("Segment::BuildToluene for \"" + n->name + "\"").c_str());
        FamilyMember m(*n, *part);
        const bool xylidine = n->subtype == kSubXylidine;

        LigandNode* l1 = CheckPrevOrdinal(n, *n, 0, false);
        // "p-acetotoluidide": the locant stands before the acid's word.
        if (!l1 && toluidide && IsAcidLike(n->prev))
            l1 = CheckPrevOrdinal(n->prev, *n, 0, false);

        // The follower and the count it asks for.
        LigandNode* f = n->next;
        int z = 1;
        if (f && f->type == kTypePrefix) {
            if (f->subtype == kSubPermult || f->subtype == kSubRingmult) {
                z = f->multiplier;
            } else {
                z = f->value;
                f = f->next;
            }
        } else if (f && f->type == kTypeYlene) {
            z = 2;
        } else if (f) {
            z = f->multiplier;
        }

        if (n->tildeMark &&
            (!f ||
             !(f->IsSuffixlike() || f->type == kTypeInfix || f->type == kTypeAcid || f->type == kTypePart2acid))) {
            n = ReplaceWithNextLexName(n);
            continue;
        }

        // Locants that count a multiplied follower ("2,4-toluenediyl") are the follower's.
        bool followerLocants = false;
        if (z > 1 && f &&
            (f->type == kTypeCounterion || f->subtype == kSubCounterion || f->type == kTypeYlene ||
             (f->type == kTypeSuffix && f->HasAtoms()) ||
             (IsAcidLike(f) && f->NumAtoms() == 1 && !f->HasAttachOut())) &&
            CountPrevOrdinals(n, true, false) == z) {
            l1 = nullptr;
            followerLocants = true;
        }
        if (!l1 && !followerLocants && IsLocant(n->prev)) {
            const std::string bare = n->prev->UnPrime();
            if (bare != n->prev->name && n->LocantToAtomNum(bare, false, false, nullptr) >= 0) {
                l1 = n->prev;
                l1->name = bare;
            }
        }

        // "1,4-xylene": the 1 names the methyl the word holds, the other locant the second one.
        if (l1 && n->name == "xylene" && l1->BeginsWithDigit() && IsLocant(l1->prev) && l1->prev->name == "1" &&
            l1->name != "1" && !IsLocant(l1->prev->prev))
            DeleteNode(l1->prev, true);

        LigandNode* l2 = nullptr;
        if (xylidine && l1) {
            l2 = CheckPrevOrdinal(l1, *n, 0, false);
            // One numbered locant is not enough to place two methyls; later steps take it.
            if (!l2 && l1->BeginsWithDigit())
                l1 = nullptr;
        }
        if (l1 && !l2 && !n->HasAttachOut() && IsAcidLike(f) && (f->multiplier > 1 || IsMultiplyingPrefix(f->prev)) &&
            IsLocant(l1->prev) && !nomToken::LooksLikeOrthoMetaPara(l1->name.c_str()))
            l1 = nullptr;

        // A lone "p-toluidide" names no acid.
        if (toluidide && l1 && l1 == n->prev && (!l1->prev || (l2 && !l2->prev)))
            continue;

        LigandNode* kept = nullptr;
        bool becameRoot = false;
        if (xylidine && l1 && l2) {
            m.MergeAt(l2->name);
            m.MergeAt(l1->name);
            n->name = l2->name + "," + l1->name + "-" + n->name;
            DeleteNode(l1, true);
            DeleteNode(l2, true);
            n->type = kTypeRoot;
            n->subtype = kSubRoot;
            LigandNode* x = n->next;
            if (x &&
                (IsYl(x) || IsYlene(x) || x->type == kTypeAcid || x->type == kTypePart2acid || x->type == kTypeInfix) &&
                !n->HasAttachOut() && x->multiplier == 1)
                x->preferredAttach = 0;
            else if (x && x->IsSuffixlike() && x->HasAttachOut())
                x->preferredAttach = 0;
            continue;
        }
        if (xylidine && l1) {
            if (m.Free("1") == 0 || IsYl(n->next)) {
                m.MergeAt("o");
            } else {
                m.MergeAt("1");
                if (n->next && n->next->type == kTypeYlene) {
                    n->subtype = kSubRoot;
                    becameRoot = true;
                }
            }
            n->name = l1->name + "-" + n->name;
            kept = l1;
        } else if (l1) {
            m.MergeAt(l1->name);
            n->name = l1->name + "-" + n->name;
            DeleteNode(l1, true);
        } else {
            const int one = m.Atom("1");
            LigandNode* x = n->next;
            if (!IsSpecialFollower(x)) {
                if (m.Free("1") > 0 && n->NumAttach(one, false) <= 2) {
                    m.MergeAt("1");
                } else if (m.Free("p") > 0) {
                    m.MergeAt("p");
                    // The name does not say where; para is the usual reading.
                    // Cymene without locants is the para isomer by usage, so that one is no guess.
                    if (n->subtype != kSubCymene)
                        n->ambiguous = n->arbitraryChoice = true;
                } else {
                    m.MergeAt(std::string());
                }
            } else if ((n->prev && n->prev->type == kTypePrefix && n->prev->subtype == kSubRingmult) || IsYlene(x) ||
                       (IsYl(x) && x->next &&
                        (x->next->subtype == kSubOxide || x->next->subtype == kSubKetone ||
                         x->next->subtype == kSubEther))) {
                m.MergeAt("1");
            } else if (m.Free("p") > 0) {
                m.MergeAt("p");
            } else if (one >= 0) {
                n->CreateAttachOut(one, true, false);
                m.MergeAt(std::string());
                n->attachOut.clear();
            } else {
                m.MergeAt(std::string());
            }
        }

        if (xylidine) {
            if (kept) {
                const std::string at = becameRoot ? kept->name : SecondXylidineLocant(*n, kept->name);
                m.MergeAt(at);
                DeleteNode(kept, true);
            } else if (m.Free("2") > 0) {
                m.MergeAt("2");
            } else if (m.Free("p") > 0) {
                m.MergeAt("p");
            } else {
                m.MergeAt(std::string());
            }
        }

        if (toluidide) {
            // The anilide nitrogen takes the acid's hydroxy place; after an acid word that is
            // already whole the word is the nitrogen's group alone.
            if (n->prev->subtype == kSubAcid || n->prev->subtype == kSubIc) {
                n->type = kTypePart2acid;
                n->DeleteAtom(0, false);
            } else {
                n->type = kTypeAcid;
            }
            n->subtype = kSubAcid;
            // The acid word takes this one in; a guessed methyl place must outlive it.
            if (n->arbitraryChoice)
                if (LigandNode* acid = FindPrevRootOrInfix(n))
                    acid->arbitraryChoice = true;
            continue;
        }

        // Xylene's second methyl carbon is alpha-prime ("alpha,alpha'-dichloro-p-xylene").
        if (n->name.size() >= 6 && n->name.compare(n->name.size() - 6, 6, "xylene") == 0 && n->locants.count("alpha") &&
            !n->locants.count("alpha'"))
            n->AddLocant("alpha'", n->NumAtoms() - 1);

        // The arsanilic acids are lover acids, as "arsonic" is, before their acid word.
        n->type = n->subtype == kSubTolarsanil ? kTypeLoveracid : kTypeRoot;
        n->subtype = kSubRoot;
        LigandNode* x = n->next;
        if (x &&
            (IsYl(x) || IsYlene(x) || x->type == kTypeAcid || x->type == kTypePart2acid ||
             x->type == kTypeOrganometallicanion || x->type == kTypeInfix) &&
            !n->HasAttachOut() && x->multiplier == 1) {
            x->preferredAttach = 0;
        } else if (x && x->type == kTypeSuffix && x->HasAttachOut()) {
            x->preferredAttach = 0;
        } else {
            LigandNode* t = x;
            while (t && t->type == kTypeDeriveracid)
                t = t->next;
            if (t && !n->HasAttachOut() &&
                (((t->type == kTypeCounterion || t->subtype == kSubCounterion) && t->HasAttachOut()) ||
                 (IsAcidLike(t) && t->subtype == kSubKetone))) {
                const int at = m.Free("1") > 0 ? m.Atom("1") : m.Atom("p");
                if (at >= 0)
                    n->CreateAttachOut(at, true, false);
                if (!t->attachIn.empty())
                    t->delimBefore = 'a';
            }
        }
        if (n->prev && n->prev->type == kTypeBenzo)
            ReplaceWithNextLexName(n->prev);
    }
}
