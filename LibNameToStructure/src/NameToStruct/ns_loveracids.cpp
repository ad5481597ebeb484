// Acid-modifying words: deriver acids ("thio", "amido" ...) that turn the acid they precede into a
// derivative, and lover acids ("sulfuric", "nitric") that attach to what precedes them. The pass
// keeps the readings that fit their neighbours and hands the others to the next lexicon reading.
#include "nomAcidSteps.h"
#include "nomLexicon.h"
#include "nomToken.h"

#include "vrAtom.h"

namespace {

// An index outside the molecule gives 0, so a word without atoms is neither carbon nor halogen,
// yet it does pass a test for "not carbon".
int ElementAt(const nomToken& t, int atom)
{
    return atom >= 0 && atom < t.mol.GetNA() ? t.mol.GetAtom(atom)->GetElement() : 0;
}

bool IsLocantToken(const LigandNode* n) { return n && (n->type == kTypeUnknown || n->type == kTypeOrdinal); }

// Prefixes of subtype permult and ringmult do not count, so the walks below stop at them.
bool IsMultiplier(const LigandNode* n)
{
    return n && n->type == kTypePrefix && n->subtype != kSubPermult && n->subtype != kSubRingmult;
}

bool IsAcidLike(const LigandNode* n)
{
    if (!n)
        return false;
    switch (n->type) {
    case kTypeRoot:
    case kTypeLoveracid:
    case kTypeAminoacid:
    case kTypeReqineaminoacid:
    case kTypeAminodiacid:
        return true;
    default:
        return n->subtype == kSubAminoacid;
    }
}

bool IsDeriver(const LigandNode* n) { return n && (n->type == kTypeDeriveracid || n->type == kTypeDeriverdiacid); }

bool IsDeriverOrLover(const LigandNode* n) { return n && (IsDeriver(n) || n->type == kTypeLoveracid); }

bool IsYlSuffix(const LigandNode* n) { return n && n->type == kTypeSuffix && n->subtype == kSubYl; }

bool IsHalogen(int e) { return e == 9 || e == 17 || e == 35 || e == 53 || e == 85; }

bool IsImideWithAttachOut(const LigandNode* n) { return n && n->type == kTypeImide && n->HasAttachOut(); }

}  // namespace

// Walks the words from left to right. Each round either steps past a word, leaving its reading
// alone, or re-reads it and goes on from the node that nomReRead returns. The steps are ordered:
// the later ones rely on y, the token that decides the case, being set and not null.
void Segment::FixLoverAcids()
{
    nomCondenseCountedAcidUnits(*this);
    // Each re-reading moves a word to a lower type code, so the walk ends; the guard only keeps a
    // damaged lexicon from looping.
    int guard = 0;
    LigandNode* n = first;
    while (n && ++guard < 100000) {
        if (!IsDeriverOrLover(n)) {
            n = n->next;
            continue;
        }
        // 1. Nothing after it.
        if (!n->next) {
            n = nomReRead(*this, n)->next;
            continue;
        }
        // 2. A group ending between the word and the acid word: the acid's own yl form.
        {
            const LigandNode* e = n->next;
            if ((IsYlSuffix(e) || (e->type == kTypeYlene && e->subtype == kSubYlene)) && e->next &&
                e->next->type == kTypePart2acid && n->subtype != kSubCounterion) {
                n = n->next;
                continue;
            }
        }
        // 3. A non-carbon lover acid after derivers that already belong to another acid.
        if (n->type == kTypeLoveracid && ElementAt(*n, 0) != 6 && n->prev &&
            (n->prev->type == kTypeDeriveracid || IsImideWithAttachOut(n->prev))) {
            // Looks left past the derivers, imides and multipliers for the acid they belong to. If
            // there is one, this word cannot claim them and is re-read.
            const LigandNode* p = n->prev;
            while (p && (p->type == kTypeDeriveracid || IsImideWithAttachOut(p) || IsMultiplier(p)))
                p = p->prev;
            if (p &&
                (p->type == kTypeLoveracid || IsAcidLike(p) || (p->type == kTypeInfix && p->subtype == kSubTrivial))) {
                n = nomReRead(*this, n)->next;
                continue;
            }
        }
        // 4. The token to judge.
        LigandNode* y = nullptr;
        bool deriverOfLover = false;
        if (n->type == kTypeLoveracid) {
            y = n->next;
        } else {
            // A deriver is judged by what follows the acid it modifies, so further derivers, with
            // their multipliers, are passed first to reach that acid.
            LigandNode* x = n->next;
            while (x &&
                   (x->type == kTypeTert || IsDeriver(x) || x->type == kTypePeracid ||
                    (IsMultiplier(x) && IsDeriver(x->next))))
                x = x->next;
            if (!x) {
                n = n->next;
                continue;
            }
            // A multiplier followed by "ane" or "ine" counts as the stem of an acid here, although
            // its type is only that of a prefix.
            const bool multBeforeAneIne = IsMultiplier(x) && x->next && x->next->type == kTypeSuffix &&
                (x->next->subtype == kSubAne || x->next->subtype == kSubIne);
            if (IsAcidLike(x) || x->type == kTypeInfix || x->type == kTypeBenzo || multBeforeAneIne) {
                // Kept for step 8, because y moves on beyond the lover acid and no longer shows
                // that there was one.
                deriverOfLover = x->type == kTypeLoveracid;
                y = x->next;
                // Locants and endings after the stem say nothing about the acid, but a complex
                // anion must stop the walk even where it is suffix-like, since step 7 tests for
                // it.
                while (y && (IsLocantToken(y) || y->IsSuffixlike()) && y->type != kTypeOrganometallicanion)
                    y = y->next;
            } else {
                y = x;
            }
        }
        if (!y) {
            n = n->next;
            continue;
        }
        // 5. Tests on the judged token; multipliers are stepped over.
        bool reread = false;
        bool leave = false;
        while (y && IsMultiplier(y))
            y = y->next;
        if (!y) {
            n = n->next;
            continue;
        }
        // If the nearest word on the left, past locants and multipliers, is already an acid word,
        // this word is re-read.
        if (y->type == kTypePart2acid) {
            const LigandNode* p = n->prev;
            while (p && (IsLocantToken(p) || IsMultiplier(p)))
                p = p->prev;
            reread = p && (p->type == kTypeAcid || p->type == kTypePart2acid);
        } else if (y->type == kTypeLoveracid || y->type == kTypeCyanic) {
            // The multiplier asks for more copies than the judged word can bind: 3 copies against
            // 2 free valences force a re-reading, 2 against 2 do not.
            reread = IsMultiplier(n->prev) && n->prev->value > y->TotalFreeValences(true, nullptr, 1);
        } else if (y->type == kTypeImine && y->HasAttachOut() && n->subtype != kSubCounterion) {
            reread = true;
        }
        if (reread) {
            n = nomReRead(*this, n)->next;
            continue;
        }
        // 6. Second walk: words that derive the same acid further are passed.
        bool flag = false;
        // Ends with y on the first token that does not derive the acid further, or with leave set
        // when the tokens run out. In that case y is null, so leave has to be tested before y is
        // used.
        for (;;) {
            if (!y) {
                leave = true;
                break;
            }
            bool pass = false;
            if (IsDeriver(y) || y->type == kTypeImine) {
                pass = true;
            } else if (y->type == kTypeImide && IsAcidLike(y->prev) && y->prev->subtype == kSubDiacid) {
                pass = true;
            } else if (IsMultiplier(y) && y->next &&
                       (IsDeriverOrLover(y->next) || y->next->type == kTypeImide || y->next->type == kTypeImine)) {
                pass = true;
            } else if ((y->type == kTypeLoveracid || y->type == kTypeCyanic || y->type == kTypeImide) && lexicon) {
                // A lover acid, cyanic word or imide whose next reading is a deriver is switched
                // to that reading in the list itself. The change stays even if n is then left as
                // it is.
                const nomToken* alt = lexicon->LookForNextLigand(y);
                if (alt && alt->type == kTypeDeriveracid) {
                    y = ReplaceWithNextLexName(y);
                    pass = true;
                }
            }
            if (!pass)
                break;
            // A counterion word with a deriver after it keeps its reading, whatever token the walk
            // ends on.
            if (y->type == kTypeDeriveracid && n->subtype == kSubCounterion)
                flag = true;
            y = y->next;
        }
        if (leave || flag) {
            n = n->next;
            continue;
        }
        // An acid word at the end confirms the reading, and so does a lover acid that has another
        // deriver directly before it.
        if (y->type == kTypeAcid ||
            (n->type == kTypeDeriveracid && y->type == kTypeLoveracid && y->prev && y->prev != n &&
             y->prev->type == kTypeDeriveracid)) {
            // The exception: a halogen word directly before an acid stem or benzo goes on to the
            // decision when the acid is of subtype makefree.
            const bool haloOnAcid = y->subtype == kSubMakefree && IsHalogen(ElementAt(*n, 0)) &&
                (IsAcidLike(n->next) || (n->next && n->next->type == kTypeBenzo));
            if (!haloOnAcid) {
                n = n->next;
                continue;
            }
        }
        // 7. Nothing to decide before an acid word or a complex anion.
        if (y->type == kTypePart2acid || y->type == kTypeOrganometallicanion) {
            n = n->next;
            continue;
        }
        LigandNode* resume = nullptr;
        bool decide = false;
        // Leaves in one of two ways: decide set, with n the word to re-read, or resume set to the
        // node where the outer walk continues. y is not looked up again when n moves on here.
        for (;;) {
            // a. A counterion-like lover acid with a yl ending: a double-bondable infix.
            if (n->type == kTypeLoveracid && n->subtype == kSubCounterion && IsYlSuffix(n->next)) {
                LigandNode* yl = n->next;
                LigandNode* b = yl->next;
                while (b && IsMultiplier(b))
                    b = b->next;
                // Equal multipliers on both sides, such as 2 and 2, are reduced to the one before
                // n. The text of the inner one is joined to the name of b, so the name loses
                // nothing.
                if (b && IsMultiplier(n->prev) && IsMultiplier(b->prev) && b->prev != yl &&
                    n->prev->value == b->prev->value) {
                    b->name = b->prev->name + b->name;
                    DeleteNode(b->prev, false);
                }
                const bool excluded = b &&
                    (b->type == kTypeCounterion || (b->type == kTypePart2acid && b->subtype != kSubPeroxide) ||
                     b->subtype == kSubCounterion);
                if (!n->attachIn.empty() && !excluded) {
                    n->DeleteAtom(n->attachIn.front().first, false);
                    n->type = kTypeInfix;
                    n->subtype = kSubDoublebondable;
                    if (n->delimBefore == ' ')
                        n->delimBefore = 'a';
                    // The value and the name of the yl ending must be taken over before its node
                    // is deleted.
                    if (!n->attachOut.empty())
                        n->attachOut.front().second = static_cast<int16_t>(yl->value);
                    n->name += yl->name;
                    DeleteNode(yl, false);
                    changed = true;
                    // Read after the deletion, so this is the token that followed the yl ending.
                    resume = n->next;
                    break;
                }
            } else if (!(n->next && n->next->name == "ortho") &&
                       !(n->type == kTypeDeriveracid && y->type == kTypeCyanic)) {
                decide = true;
                break;
            }
            // d. The next token.
            n = n->next;
            if (!IsDeriverOrLover(n)) {
                resume = n ? n->next : nullptr;
                break;
            }
        }
        if (!decide) {
            n = resume;
            continue;
        }
        // 8. Decision for this word.
        if (ElementAt(*n, 0) == 6 && y->type == kTypeCounterion && y->subtype == kSubBridge) {
            n->type = kTypeRoot;
            changed = true;
            n = n->next;
            continue;
        }
        // The deriver modifies a lover acid that comes later in the walk, and that word gets its
        // own judgement.
        if (deriverOfLover) {
            n = n->next;
            continue;
        }
        // Must be read before the re-reading, which changes the type.
        const bool wasLover = n->type == kTypeLoveracid;
        LigandNode* r = nomReRead(*this, n);
        if (wasLover && r->HasAtoms()) {
            // The acid groups are collected once, before any deriver alters the molecule.
            vrSet acids = r->FindAcids();
            // Works outwards from the nearest deriver, since each deletion brings the next one to
            // r->prev. With derivers A and B before r, B is applied first, then A, and the name
            // grows to B + r and then A + B + r.
            while (r->prev && r->prev->type == kTypeDeriveracid) {
                LigandNode* p = r->prev;
                bool applied = true;
                // A multiplier of 2 applies the deriver twice and puts its name in front twice;
                // zero or less counts as one.
                for (int k = 0; k < (p->multiplier > 0 ? p->multiplier : 1); ++k) {
                    if (!r->DeriveAcid(*p, acids, "")) {
                        applied = false;
                        break;
                    }
                    r->name = p->name + r->name;
                }
                if (!applied) {
                    // A deriver that does not fit keeps its place under its next reading, for
                    // the later passes to judge; dropping it would lose a word of the name.
                    nomReRead(*this, p);
                    break;
                }
                DeleteNode(p, false);
            }
        }
        // The walk stays on the re-read word, so a new reading that is again a deriver or lover
        // acid is judged from step 1.
        n = r;
    }
}
