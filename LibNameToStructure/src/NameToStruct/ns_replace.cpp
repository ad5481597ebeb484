// Heteroatoms named by prefixes: Hantzsch-Widman stems judged against the heteroatoms before
// them, and replacement prefixes ("oxa", "aza" ...) put into the parent they stand before.
#include "ChemNameException.h"
#include "nomLexicon.h"
#include "nomToken.h"
#include "qkStringUtils.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace {

// Takes null, so the walks along prev and next below can run off either end of the list without a
// check of their own.
bool IsReplaceLocant(const LigandNode* n) { return n && n->IsUnknownOrOrdinal(); }

// The locants written before a node, a bonding number counting with its locant as one ("1,3,2λ4-").
int ReplaceLocantsWithBondingNumbers(const LigandNode* node)
{
    // Walking "1,3,2λ4-" backwards, "4" has a λ before it and "2" before that, so the step jumps
    // to "3" and the three nodes count once; "3" and "1" follow, giving 3.
    int count = 0;
    for (const LigandNode* q = node ? node->prev : nullptr; IsReplaceLocant(q); ++count)
        q = q->prev && q->prev->type == kTypeLambda && IsReplaceLocant(q->prev->prev) ? q->prev->prev->prev : q->prev;
    return count;
}

bool IsReplaceMultiplier(const LigandNode* n)
{
    // Two multiplying subtypes are shut out. DoReplacements tests for kSubRingmult itself and
    // leaves such a parent alone.
    return n && n->type == kTypePrefix && n->subtype != kSubPermult && n->subtype != kSubRingmult;
}

// Gives 0 for null or for a token without atoms, which matches no element, so callers can compare
// the result directly. Only atom 0 is looked at, also when the token is a whole parent.
int ReplaceElementOf(const nomToken* t) { return t && t->HasAtoms() ? t->mol.GetAtom(0)->GetElement() : 0; }

bool IsReplacement(const LigandNode* n) { return n && n->type == kTypeReplacement; }

bool IsReplaceVowel(char c)
{
    // Setting bit 0x20 turns an ASCII capital into its small letter, so one set of cases serves
    // both. "y" counts as a vowel here.
    switch (c | 0x20) {
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u':
    case 'y':
        return true;
    default:
        return false;
    }
}

// ASCII letters only: digits, primes and hyphens at a name's edge are no letters, and the elision
// test in DoReplacements then does not apply.
bool IsReplaceLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// An inner-atom locant: digits, fusion letters, a superscript digit ("10a1", "3a2").
bool IsInnerAtomLocant(const std::string& text)
{
    // For "10a1" the marks fall at letters = 2, digits = 3 and at = 4, the full length, so it
    // matches. "10a" fails because no digit follows the letter, "a1" because none comes before it.
    size_t at = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
        ++at;
    const size_t letters = at;
    while (at < text.size() && text[at] >= 'a' && text[at] <= 'z')
        ++at;
    const size_t digits = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
        ++at;
    return letters > 0 && digits > letters && at > digits && at == text.size();
}

// The elements a heteroatom prefix may put into a skeleton.
bool IsSkeletalElement(int e)
{
    // Atomic numbers: B to O, Al to S, Ge to Se, Sn to I, Pb to At. Carbon is among them, so a
    // prefix that puts carbon into a skeleton passes; fluorine, chlorine and bromine do not.
    return (e >= 5 && e <= 8) || (e >= 13 && e <= 16) || (e >= 32 && e <= 34) || (e >= 50 && e <= 53) ||
        (e >= 82 && e <= 85);
}

}  // namespace

// Turns one existing atom of this token into atom 0 of the replacement; no atom is added and none
// removed. A given locant fixes the atom, an empty one means the first carbon that can take the
// heteroatom. A positive valence is the bonding number written after λ.
void nomToken::SubstituteLigand(const nomToken& replacement, const std::string& locant, int valence)
{
    if (!replacement.HasAtoms())
        throw ChemNameExceptionVerbose("Could not identify locant '" + locant + "'", 2);
    const vrAtom* z = replacement.mol.GetAtom(0);
    int c = -1;
    if (!locant.empty()) {
        c = LocantToAtomNum(locant, false, false, nullptr);
    } else {
        // Iodine takes three bonds in a skeleton, whatever its lone atom says.
        const int room = z->GetElement() == 53 ? 3 : replacement.FreeValences(0, false, false);
        // The search keeps to the root's own atoms, or to the functional group's if no root atoms
        // are marked. With both sets empty every atom may be tried.
        const vrSet& pool = rootAtoms.IsEmpty() ? functionalGroupAtoms : rootAtoms;
        for (int a = 0; a < NumAtoms() && c == -1; ++a) {
            if (!pool.IsEmpty() && !pool.IsMem(a))
                continue;
            // Passing over atoms that are no longer carbon lets repeated calls with an empty
            // locant fill one place after another.
            if (mol.GetAtom(a)->GetElement() != 6)
                continue;
            // The carbon may use no more bonds than the heteroatom can make: with room for 2, a
            // bond order sum of 2 fits and one of 3 does not. An atom with aromatic bonds is
            // counted one lower, so there a sum of 3 still fits.
            int used = SumOfBondOrdersToAtom(a);
            if (NumAttachedBondsOfType(a, 6) > 0)
                --used;
            if (used <= room)
                c = a;
        }
    }
    // Catches both a locant that names no atom and a default search that found no fitting carbon,
    // before the atom is touched.
    if (c < 0 || c >= NumAtoms())
        throw ChemNameExceptionVerbose("Could not identify locant '" + locant + "'", 2);
    CheckNLocantStatus(replacement, locant);
    SetAtomType(c, z->GetElement());
    // A charge is carried over only to a neutral atom; two charges on one atom are refused instead
    // of one overwriting the other.
    if (z->GetCharge() != 0) {
        if (mol.GetAtom(c)->GetCharge() != 0)
            throw ChemNameException("Conflicting charges for replacement atom '" + replacement.name + "'", 0);
        SetAtomCharge(c, z->GetCharge(), 0);
    }
    // Zero means that no bonding number was given. The value handed on is one higher than the
    // number, so λ4 goes in as 5.
    if (valence > 0)
        SetAtomValence(c, valence + 1);
    MergeLocants(replacement, c);
    mol.Modified();
}

// "[1,2,4]oxathiazolo", "[1,2,4]dithiazolo", "[1,4]thiazepino", "[1,4]diazepino": heteroatom
// prefixes before a retained fusion prefix that begins with heteroatom letters ("thiazolo",
// "azepino"), with a locant for every heteroatom, spell one stem of heteroatom prefixes. Read as
// "oxa" + "thiazolo" the ring took the retained numbering, which the locants contradict, so the
// retained prefix is split into its parts ("thi" "az" "olo", "az" "epino") and numbered afresh.
void SplitRetainedFusionPrefixes(Segment& list)
{
    // The replacements and the stem, joined in order, spell the name. The subtype picks the right
    // entry when the lexicon holds several for the same stem text.
    struct Split {
        const char* name;
        std::vector<const char*> replacements;
        const char* stem;
        nomTokenSubtype stemSubtype;
    };
    static const Split splits[] = {
        {"thiazolo", {"thi", "az"}, "olo", kSubHeterocyc},
        {"oxazolo", {"ox", "az"}, "olo", kSubHeterocyc},
        {"azepino", {"az"}, "epino", kSubIne},
    };
    Lexicon* lexicon = list.lexicon;
    if (!lexicon)
        return;
    for (LigandNode* p = list.first; p; p = p->next) {
        if (p->type != kTypeOpfuser || p->subtype != kSubRoot)
            continue;
        const Split* split = nullptr;
        for (const Split& s : splits)
            if (p->name == s.name)
                split = &s;
        if (!split)
            continue;
        // Heteroatoms written before the retained prefix. In "oxathiazolo" "oxa" gives 1. In
        // "dithiazolo" the "di" gives 2 - 1 = 1, since the "thi" it counts is already among the
        // parts of "thiazolo".
        int extra = 0;
        const LigandNode* q = p->prev;
        for (; IsReplacement(q) || IsReplaceMultiplier(q); q = q->prev)
            extra += IsReplacement(q) ? std::max(1, q->multiplier) : q->value - 1;
        // With nothing in front, a plain "thiazolo" keeps its retained numbering.
        if (extra <= 0 || q == p->prev)
            continue;
        // The locants of the prefix's own bracket, not those of a descriptor before it ("benzo[2,3]").
        int locants = 0;
        // The walk goes right to left, so the locant with the bracket before it is the first one
        // written and the last to be counted.
        for (; IsReplaceLocant(q) && q->BeginsWithDigit(); q = q->prev) {
            ++locants;
            if (q->delimBefore == '(')
                break;
        }
        // One locant for each heteroatom is the sign of a systematic name: "[1,2,4]dithiazolo" has
        // 3 locants for 1 + 2 heteroatoms. With any other count the retained prefix stays whole.
        if (locants != extra + static_cast<int>(split->replacements.size()))
            continue;
        std::vector<std::pair<nomToken*, const char*>> parts;
        for (const char* r : split->replacements)
            if (nomToken* t = lexicon->LookForFirstLigand(r); t && t->type == kTypeReplacement)
                parts.emplace_back(t, r);
        nomToken* stem = lexicon->LookForFirstLigand(split->stem);
        while (stem && !(stem->type == kTypeOpfuser && stem->subtype == split->stemSubtype))
            stem = lexicon->LookForNextLigand(stem);
        // All parts must be found before the list is altered, so a missing entry leaves the name
        // as it was.
        if (!stem || parts.size() != split->replacements.size())
            continue;
        parts.emplace_back(stem, split->stem);
        // The parts go in one behind the other after the old node, which is deleted only when it
        // is no longer needed as the anchor. The outer delimiters pass to the first and last part,
        // so the bracket or hyphen around the prefix is kept.
        LigandNode* at = p;
        for (size_t i = 0; i < parts.size(); ++i) {
            auto* node = new LigandNode(*parts[i].first);
            node->name = parts[i].second;
            node->delimBefore = i == 0 ? p->delimBefore : 'a';
            node->delimAfter = i + 1 == parts.size() ? p->delimAfter : 'a';
            list.InsertNodeAfter(node, at);
            at = node;
        }
        list.DeleteNode(p, true);
        // The old node is gone, so the loop has to go on from the last part inserted.
        p = at;
        list.changed = true;
    }
}

// Judges each stem by the heteroatom prefixes before it. A stem that does not suit them gives way
// to its next lexicon reading; one that does becomes a root or stays a fusion prefix. A single
// heteroatom is usually merged into the ring here, while two or more stay as nodes for
// DoReplacements, which pairs them with their locants.
void Segment::CheckHeterocyc()
{
    // Has to come first: the "olo" and "epino" nodes it inserts are stems that the loop below must
    // judge.
    SplitRetainedFusionPrefixes(*this);
    for (LigandNode* h = first; h; h = h->next) {
        const bool stem = h->type == kTypeHeterocyc ||
            (h->type == kTypeOpfuser &&
             (h->subtype == kSubHeterocyc || h->subtype == kSubIne || h->subtype == kSubInine));
        if (!stem)
            continue;
        // Count the heteroatoms named right before the stem ("dioxa" counts two).
        int n = 0;
        // f ends up as the first prefix of the run as written, r stays the one next to the stem. A
        // carbon prefix ends the run and is not counted.
        LigandNode* f = nullptr;
        LigandNode* r = h->prev;
        LigandNode* p = h->prev;
        for (; IsReplacement(p) && ReplaceElementOf(p) != 6; p = p->prev) {
            n += p->multiplier;
            f = p;
        }
        // The "di" of "dioxa" may still be a node of its own: 1 + (2 - 1) = 2. If the prefix
        // already carries a multiplier, the node before it is not counted again.
        if (f && IsReplaceMultiplier(p) && f->multiplier == 1)
            n += p->value - 1;
        if (n == 0) {
            h = ReplaceWithNextLexName(h);
            continue;
        }
        // The heteroatom next to the stem decides which six-ring stems are right, as
        // Hantzsch-Widman names require.
        const int e = ReplaceElementOf(r);
        // Lead and bismuth are let through although they are metals; both have a case in the
        // six-ring switch below.
        if (r->IsMetallicElement() && e != 83 && e != 82) {
            h = ReplaceWithNextLexName(h);
            continue;
        }
        // The aromatic five-membered rings of one O, S or N have retained names of their own.
        if (h->NumAtoms() == 5 && n == 1 && (e == 8 || e == 16 || e == 7)) {
            // All five atoms must have aromatic bonds and no indicated hydrogen. One indicated
            // hydrogen brings the count to 4, and the stem is kept.
            int aromatic = 0;
            for (int a = 0; a < 5; ++a)
                if (h->NumAttachedBondsOfType(a, 6) > 0 && !h->indicatedHydrogens.IsMem(a))
                    ++aromatic;
            if (aromatic == 5) {
                h = ReplaceWithNextLexName(h);
                continue;
            }
        }
        // Two different prefixes before a saturated stem need enough locants. In
        // "1,3,2-dioxaphospholane" the "di" calls for 2 + 1 = 3 and finds 3, so the stem stays;
        // with two locants it would be read anew. Taking the larger of the two counts keeps a
        // bonding number from spoiling the result.
        if (h->subtype == kSubAne && r->multiplier == 1 && IsReplacement(r->prev)) {
            LigandNode* r2 = r->prev;
            if (r2->multiplier >= 2 && !IsReplaceLocant(r2->prev)) {
                h = ReplaceWithNextLexName(h);
                continue;
            }
            if (r2->multiplier == 1 && IsReplaceMultiplier(r2->prev) &&
                std::max(CountPrevOrdinals(r2->prev, true, false), ReplaceLocantsWithBondingNumbers(r2->prev)) <
                    r2->prev->value + 1) {
                h = ReplaceWithNextLexName(h);
                continue;
            }
        }
        bool reread = false;
        if (h->NumAtoms() == 6) {
            // Nitrogen, silicon, germanium, tin and lead go with one pair of six-ring stems;
            // oxygen, sulfur and the others of the second group go with another. A stem from the
            // wrong set is read anew.
            switch (e) {
            case 7:
            case 14:
            case 32:
            case 50:
            case 82:
                if (h->subtype != kSubIne && h->subtype != kSubInane) {
                    reread = true;
                } else if (h->subtype == kSubIne && n == 1 && r->name == "az") {
                    // The joined node replaces both prefix and stem, so there is nothing left to
                    // merge and the rest of the loop is skipped.
                    h = ReplaceWithSpecial(r, h, "special-azine");
                    continue;
                } else if (h->subtype == kSubIne && n > 1) {
                    // This subtype is what lets DoReplacements use the 1,4 and 1,3,5 defaults when
                    // the name has no locants.
                    h->subtype = kSubHeterocyc;
                }
                break;
            case 8:
            case 16:
            case 34:
            case 52:
            case 80:
            case 83:
                if (h->subtype != kSubAne && h->subtype != kSubIne && h->type != kTypeOpfuser) {
                    reread = true;
                } else if (h->subtype == kSubIne && n == 1 && r->name == "ox") {
                    h = ReplaceWithSpecial(r, h, "special-oxine");
                    // Hantzsch-Widman names cite oxygen or sulfur before silicon. A prefix with
                    // four free valences, or aluminium, standing before one with two breaks that
                    // order, so the stem is not taken as such a ring.
                    continue;
                } else if (n >= 2 && r->FreeValences(0, false, false) == 2 && IsReplacement(r->prev) &&
                           (r->prev->FreeValences(0, false, false) == 4 || ReplaceElementOf(r->prev) == 13)) {
                    reread = true;
                } else {
                    // Steps over the multipliers before the run to see what the whole run follows.
                    // After a "cyclo" the ending belongs to a ring named as a chain and is no
                    // Hantzsch-Widman stem.
                    LigandNode* q = f;
                    while (IsReplaceMultiplier(q->prev))
                        q = q->prev;
                    const LigandNode* before = FindPriorNonOrdinal(q, false);
                    if (before && before->type == kTypeCyclo)
                        reread = true;
                    else
                        h->subtype = kSubHeterocyc;
                }
                break;
            case 15:
                // This one phosphorus prefix may keep the stem as it is; other phosphorus prefixes
                // are held to the default rule.
                if (r->subtype == kSubPhosphor && h->subtype == kSubIne)
                    break;
                [[fallthrough]];
            default:
                if (h->subtype != kSubInine && h->subtype != kSubInane)
                    reread = true;
                break;
            }
        }
        if (reread) {
            h = ReplaceWithNextLexName(h);
            continue;
        }
        if (h->type != kTypeOpfuser)
            h->type = kTypeRoot;
        // With several heteroatoms the choice of atoms depends on the locants, so the prefixes
        // stay in the list.
        if (n != 1)
            continue;

        // One heteroatom goes into the ring at once.
        LigandNode* x = FindPriorNonOrdinal(f, false);
        if (x &&
            ((x->type == kTypeBenzo && IsReplaceLocant(x->next)) || x->type == kTypeOpfuser ||
             (IsReplaceMultiplier(x) && x->prev && x->prev->type == kTypeCyclo)))
            continue;
        if (h->type == kTypeOpfuser) {
            if (IsReplaceLocant(f->prev) && f->prev->subtype == kSubClosed)
                continue;
        }
        int valence = 0;
        LigandNode* lambda = nullptr;
        LigandNode* l = r->prev;
        if (h->type == kTypeRoot && IsReplaceLocant(l) && l->prev && l->prev->type == kTypeLambda) {
            LigandNode* k = l->prev;
            LigandNode* j = k->prev;
            int v = 0;
            // In "1λ4-" j is "1", k the λ and l the "4": valence becomes 4 and the three nodes
            // shrink to one named "1λ4". With a locant other than 1 the nodes are left standing.
            if (qk::IsInteger(l->name, &v)) {
                if (!(IsReplaceLocant(j) && j->name != "1")) {
                    valence = v;
                    k->name += l->name;
                    DeleteNode(l, false);
                    if (IsReplaceLocant(j)) {
                        k->name = j->name + k->name;
                        DeleteNode(j, false);
                    }
                    lambda = k;
                }
            } else {
                lambda = k;
            }
        }
        // The empty locant asks for the first carbon that fits, which is enough while the ring has
        // only one heteroatom.
        h->SubstituteLigand(*r, "", valence);
        // Nothing is left to place, so the stem must no longer look like one that waits for
        // heteroatoms.
        if (h->subtype == kSubHeterocyc)
            h->subtype = kSubRoot;
        h->name = r->name + h->name;
        DeleteNode(r, false);
        if (lambda) {
            h->name = lambda->name + "-" + h->name;
            DeleteNode(lambda, false);
        }
    }
}

// Puts one lexicon entry in the place of prefix and stem, with their joined name and the stem's
// delimiters. Both old nodes are deleted on success, so the caller must go on with the returned
// node. Without the entry only the stem is read anew and the prefix stays.
LigandNode* Segment::ReplaceWithSpecial(LigandNode* r, LigandNode* h, const char* key)
{
    nomToken* special = lexicon ? lexicon->LookForFirstLigand(key) : nullptr;
    if (!special)
        return ReplaceWithNextLexName(h);
    auto* node = new LigandNode(*special);
    node->name = r->name + h->name;
    node->delimBefore = h->delimBefore;
    node->delimAfter = h->delimAfter;
    InsertNodeAfter(node, h);
    DeleteNode(r, false);
    DeleteNode(h, false);
    return node;
}

namespace {

// Looks no further than the next space. Other replacement prefixes, locants and multipliers
// without atoms are stepped over; the first node of another kind settles the answer, and null
// means the word's parent is not an anion with atoms.
LigandNode* AnionInWordAfter(LigandNode* r)
{
    for (LigandNode* q = r->next; q && q->delimBefore != ' '; q = q->next) {
        if (q->type == kTypeReplacement || q->IsUnknownOrOrdinal() || (q->type == kTypePrefix && !q->HasAtoms()))
            continue;
        return q->type == kTypeCounterion && q->subtype == kSubCounterion && q->HasAtoms() ? q : nullptr;
    }
    return nullptr;
}

}  // namespace

// Takes each run of replacement prefixes, finds the parent after it, pairs prefixes with locants
// and lets SubstituteLigand change the atoms. Used nodes are deleted and their text moves into the
// parent's name. A prefix that does not suit its parent is read anew, and a name that leaves its
// place open in a forbidden way throws.
void Segment::DoReplacements()
{
    // The loop has no step of its own: nodes are deleted or exchanged inside, so each branch must
    // set r before it continues.
    for (LigandNode* r = first; r;) {
        if (r->type != kTypeReplacement) {
            r = r->next;
            continue;
        }
        // Two neighbouring prefixes of the same element would normally be written as one with a
        // multiplier, so the first gets another reading.
        if (IsReplacement(r->next) && ReplaceElementOf(r->next) == ReplaceElementOf(r)) {
            r = ReplaceWithNextLexName(r);
            continue;
        }
        LigandNode* t = FindNextRoot(r, false, false);
        if (t && t->subtype == kSubHydrochloride)
            t = nullptr;
        // An ester's acid anion in the replacement's own word is its parent ("ethyl
        // 1,8-diazanaphthalene-3-carboxylate"): the acid step has already made it the anion.
        if (LigandNode* anion = AnionInWordAfter(r))
            t = anion;
        if (!t) {
            // At the end of the list no parent can follow, and the pass ends with the node left in
            // place.
            if (!r->next)
                return;
            r = ReplaceWithNextLexName(r);
            continue;
        }
        if ((t->prev && t->prev->subtype == kSubRingmult) || (t->next && t->next->type == kTypeYlene)) {
            r = r->next;
            continue;
        }
        // A counting prefix written in front of a replacement counts it ("dioxa", and the "di"
        // of "oxadiaza" inside a run of them).
        if (IsReplaceMultiplier(r->prev) && r->multiplier == 1 && r->prev->value > 1) {
            LigandNode* m = r->prev;
            r->multiplier = m->value;
            r->name = m->name + r->name;
            DeleteNode(m, false);
        }
        // In "oxadiaza" the walk finds "di" after "oxa", gives "aza" the multiplier 2 and the name
        // "diaza", and goes on from there. This has to be done before the run is placed, since a
        // leftover "di" would end it early.
        for (LigandNode* q = r; IsReplacement(q);) {
            LigandNode* m = q->next;
            if (IsReplaceMultiplier(m) && m->value > 1 && IsReplacement(m->next) && m->next->multiplier == 1) {
                LigandNode* counted = m->next;
                counted->multiplier = m->value;
                counted->name = m->name + counted->name;
                DeleteNode(m, false);
                q = counted;
            } else {
                q = m;
            }
        }
        // With several copies of the parent the name does not tell which copy takes the
        // heteroatom.
        if (t->multiplier > 1 || IsReplaceMultiplier(t->prev))
            throw ChemNameExceptionVerbose("Replacement nomenclature is not detachable: " + r->name, 1);
        if (t->type == kTypeInfix && t->subtype != kSubAlkane) {
            r->type = kTypeRoot;
            r->AssignOmegaLocants(-1);
            r = r->next;
            continue;
        }
        // A replacement prefix drops its final "a" only before a vowel ("oxirane"): a consonant ending before a
        // consonant means the letters belong to another word. A prefix right before its stem runs
        // into the stem, not into what follows the stem's locant ("1,4-diazepane-1-carbonyl", a
        // spiro union's other component "[1,3]dioxolane-2,4'-piperidine"); a suffix after the
        // stem's locant ("1,3-diazinane-2-thione") is no word the prefix runs into. Before another
        // replacement prefix it runs into that one ("1,3,2-oxazaphosphinane").
        if (t->subtype != kSubHeterocyc && r->next != t && !r->name.empty() && IsReplaceLetter(r->name.back()) &&
            !IsReplaceVowel(r->name.back())) {
            const LigandNode* after = IsReplacement(r->next) ? r->next : FindNextNonOrdinal(r->next, false);
            if (after && after->type != kTypeSuffix && !after->name.empty() && IsReplaceLetter(after->name[0]) &&
                !IsReplaceVowel(after->name[0])) {
                r = ReplaceWithNextLexName(r);
                continue;
            }
        }
        if (IsReplaceLocant(t->prev) &&
            !(t->type == kTypeRoot &&
              (t->subtype == kSubAlkane || t->subtype == kSubAlthet || t->subtype == kSubBranchedalk) &&
              t->prev->name == "n")) {
            // A locant between prefix and parent is accepted only if something else can own it: a
            // suffix after the parent, a "cyclo" or "spiro" before it, or a multiplier after it.
            // The "n" of a straight chain was let through above.
            const LigandNode* before = FindPriorNonOrdinal(t, false);
            const bool belongs = (t->next && t->next->IsSuffixlike() && CheckPrevOrdinal(t, *t, 0, false)) ||
                (before && (before->type == kTypeCyclo || before->type == kTypeSpiro)) || IsReplaceMultiplier(t->next);
            if (!belongs)
                throw ChemNameExceptionVerbose("Replacement nomenclature is not detachable: " + r->name, 1);
        }
        // A parent without carbon has nothing for germanium to replace, so the prefix becomes a
        // parent of its own with locant 1.
        if (t->NumAtoms() > 0 && t->FindAtomType(6) < 0 && ReplaceElementOf(r) == 32) {
            r->type = kTypeRoot;
            r->subtype = kSubAlkane;
            r->AddLocant("1", 0);
            r = r->next;
            continue;
        }

        if (r->multiplier >= 2 && IsReplaceLocant(r->prev))
            ConfirmMinimumOrdinals(r, *t, r->multiplier, false);
        // l is the first locant meant for this run, and the code below walks forward from it. Null
        // means that default places are used, so each later test that sets it to null discards the
        // locants for the heteroatoms.
        LigandNode* l = CheckPrevOrdinal(r, *t, 0, true);
        // An inner-atom locant the parent does not have ("hexadecahydro-10a1-silapyrene": pyrene
        // has two inner atoms and the name does not say which) names no place for the prefix;
        // put at a default atom it would read another structure.
        for (const LigandNode* o = l ? nullptr : r->prev; IsReplaceLocant(o); o = o->prev)
            if (IsInnerAtomLocant(o->name) && t->LocantToAtomNum(o->name, false, true, nullptr) < 0)
                throw ChemNameExceptionVerbose("Could not identify locant '" + o->name + "'", 2);
        const bool heterocycStem = t->type == kTypeHeterocyc ||
            (t->type == kTypeOpfuser &&
             (t->subtype == kSubHeterocyc || t->subtype == kSubIne || t->subtype == kSubInine));
        // The stem's ring, not its atom count: an ending built on it first ("thiazole-4-carboxylic
        // acid") adds atoms outside the ring, and the five-ring default (1,3) must still hold.
        int ringAtoms = 0;
        for (int a = 0; a < t->NumAtoms(); ++a)
            ringAtoms += t->IsInRing(a) ? 1 : 0;
        // Nine ring atoms in a fused system are what a six-ring and a five-ring sharing two atoms
        // give: 6 + 5 - 2 = 9.
        const bool fiveLike = ringAtoms == 5 || (ringAtoms == 9 && !t->IsSimpleRing(false));
        // In "2,4-thiazolidinedione" the two locants belong to the "dione", not to sulfur and
        // nitrogen. A doubled ending after a five-ring stem therefore takes them away from the
        // run.
        if (l && (t->subtype == kSubHeterocyc || t->subtype == kSubOline) && IsReplaceLocant(l->next) &&
            IsReplacement(l->next->next) && fiveLike &&
            ((IsReplaceMultiplier(t->next) && t->next->value == 2 &&
              !(t->next->next && t->next->next->subtype == kSubHydrochloride)) ||
             (t->next && t->next->multiplier == 2 && t->next->subtype != kSubHydrochloride)))
            l = nullptr;
        // Carbon put in for carbon changes nothing unless a locant says where, so the prefix must
        // mean something else.
        if (!l && ReplaceElementOf(r) == 6 && t->FindAtomType(6) >= 0) {
            r = ReplaceWithNextLexName(r);
            continue;
        }
        if (l) {
            // Several locants are good only as a set: each must name an atom of the parent and no
            // two the same one. A single failure drops them all.
            if (IsReplaceLocant(l->next)) {
                vrSet seen;
                for (LigandNode* o = l; IsReplaceLocant(o); o = o->next) {
                    const int a = t->LocantToAtomNum(o->name, false, true, nullptr);
                    if (a < 0 || seen.IsMem(a)) {
                        l = nullptr;
                        break;
                    }
                    seen.SetMem(a);
                }
            } else if (l->BeginsWithDigit() && !IsReplacement(r->next) && heterocycStem &&
                       t->LocantToAtomNum(l->name, false, false, nullptr) !=
                           t->LocantToAtomNum("1", false, false, nullptr)) {
                l = nullptr;
            }
        }
        const bool oneElementRing = t->IsSimpleMonoelementalRing(false);
        // The same for the six-ring default (1,4; 1,3,5): an ending already on the stem
        // ("dioxane-2-carbaldehyde") leaves its ring of one element.
        bool sixRingOfOneElement = oneElementRing && t->NumAtoms() == 6;
        if (!oneElementRing && ringAtoms == 6) {
            int e = -1;
            bool same = true;
            for (int a = 0; a < t->NumAtoms(); ++a)
                if (t->IsInRing(a)) {
                    const int x = t->mol.GetAtom(a)->GetElement();
                    same = same && (e < 0 || x == e);
                    e = x;
                }
            sixRingOfOneElement = same && t->IsSimpleRing(false);
        }
        if (t->subtype == kSubHeterocyc) {
            // Any two atoms of a three-ring make the same pair, so the locants decide nothing
            // here.
            if (l && r->multiplier == 2 && oneElementRing && t->NumAtoms() == 3 && r->next == t)
                l = nullptr;
            // "Dioxane" without locants gets nodes "1" and "4", "trioxane" gets "1", "3" and "5".
            // Each goes in right before the prefix, so they stand in rising order and l at the
            // first, just as if they had been written.
            if (!l && sixRingOfOneElement && r->next == t && (r->multiplier == 2 || r->multiplier == 3)) {
                const char* const two[] = {"1", "4"};
                const char* const three[] = {"1", "3", "5"};
                const int count = r->multiplier;
                for (int k = 0; k < count; ++k) {
                    auto* o = new LigandNode(count == 2 ? two[k] : three[k], kTypeUnknown, kSubUnknown);
                    InsertNodeBefore(o, r);
                    if (k == 0)
                        l = o;
                }
            }
        }
        if (oneElementRing && !heterocycStem && t->next && t->next->type == kTypeSuffix && t->next->multiplier == 1 &&
            l)
            t->next->preferredAttach = t->LocantToAtomNum("1", false, false, nullptr);

        // Put each prefix of the run on the parent, with the locants left.
        for (;;) {
            bool unsure = false;
            if (!l) {
                // In a ring of one element a single heteroatom fits anywhere, and n - 1 of them
                // leave one atom over, so neither is in doubt. In a six-ring 2 to 4 like
                // heteroatoms without locants are. A further prefix in the run can raise the same
                // doubt.
                const int n = t->NumAtoms();
                if (oneElementRing && ReplaceElementOf(t) != ReplaceElementOf(r)) {
                    if (r->multiplier >= 2 && r->multiplier < n - 1)
                        unsure = true;
                    else if (IsReplacement(r->next) &&
                             (r->multiplier > 1 || r->next->multiplier > 1 || IsReplacement(r->next->next)))
                        unsure = r->multiplier < n - 1 && r->next->multiplier < n - 1;
                } else {
                    // Outside such a ring the places are certain only if the atoms not yet of this
                    // element are equivalent for the number to be placed.
                    vrSet others;
                    for (int a = 0; a < n; ++a)
                        if (t->mol.GetAtom(a)->GetElement() != ReplaceElementOf(r))
                            others.SetMem(a);
                    unsure = !t->AtomsAreEquivalent(others, r->multiplier, 0);
                }
            }
            // One atom is placed per turn and the multiplier counts down, which the tests inside
            // rely on. If the locants run out early, the remaining atoms take default places.
            while (r->multiplier > 0) {
                int lambda = 0;
                if (l && l->next && l->next->type == kTypeLambda && IsReplaceLocant(l->next->next))
                    qk::IsInteger(l->next->next->name, &lambda);
                std::string text = l ? l->name : "";
                // Two heteroatoms of a five-ring without locants stand at 1 and 3 ("thiazole",
                // "dioxolane"): 1,2 is the named "iso" ring or needs its locants.
                // The stem may already be an acid's anion ("ethyl thiazole-4-carboxylate").
                const bool fiveStem = t->subtype == kSubHeterocyc || t->subtype == kSubOline || t->subtype == kSubAne ||
                    t->type == kTypeCounterion || t->subtype == kSubCounterion;
                if (!l && fiveStem && fiveLike && t->NumAtoms() > 2 && t->mol.GetAtom(2)->GetElement() == 6) {
                    // Once atom 0 is a heteroatom the next goes to "3". In "thiazole" sulfur takes
                    // the default place and nitrogen then position 3. Where the parent's locants
                    // are primed, up to four primes are tried.
                    if (ReplaceElementOf(t) != 6) {
                        std::string pick;
                        std::string candidate = "3";
                        for (int k = 0; k <= 4; ++k, candidate += '\'') {
                            pick = candidate;
                            if (t->locants.count(candidate))
                                break;
                        }
                        text = pick;
                        // Only a pair is settled by the 1,3 rule: a third heteroatom
                        // ("triazole") still has two places (1,2,3 and 1,2,4).
                        if (r->multiplier == 1)
                            unsure = false;
                    } else if (r->multiplier == 1 && IsReplacement(r->next) && r->next->multiplier == 1) {
                        unsure = false;
                    }
                }
                t->SubstituteLigand(*r, text, lambda);
                t->name = r->name + "-" + t->name;
                if (l) {
                    // The λ and its number join the locant's text only after the substitution, so
                    // the atom was looked up by the bare "2" while the parent's name shows "2λ4".
                    if (l->next && l->next->type == kTypeLambda) {
                        LigandNode* k = l->next;
                        LigandNode* number = k->next;
                        l->name += k->name;
                        DeleteNode(k, false);
                        if (IsReplaceLocant(number)) {
                            l->name += number->name;
                            DeleteNode(number, false);
                        }
                    }
                    t->name = l->name + "-" + t->name;
                    // The next locant is fetched after the λ nodes are gone and before l is
                    // deleted; anything but a locant there ends the supply.
                    LigandNode* following = l->next;
                    DeleteNode(l, false);
                    l = IsReplaceLocant(following) ? following : nullptr;
                }
                --r->multiplier;
            }
            // The structure is still built on the default atoms, but the parent is marked as an
            // arbitrary choice among several.
            if (unsure)
                t->ambiguous = t->arbitraryChoice = true;
            if (!IsReplacement(t->prev) && t->NumAtoms() == 9 && !t->IsSimpleRing(false) && t->subtype == kSubOline)
                t->subtype = kSubRoot;
            LigandNode* following = r->next;
            DeleteNode(r, false);
            r = following;
            if (!IsReplacement(r))
                break;
            // An element that does not belong in a skeleton ends the run; the prefix gets another
            // reading and the outer loop takes it up from there.
            if (r->HasAtoms() && !IsSkeletalElement(ReplaceElementOf(r))) {
                r = ReplaceWithNextLexName(r);
                break;
            }
        }
        // The stem has its heteroatoms now and becomes an ordinary root, so a later prefix will
        // not meet the stem defaults again.
        if (t->subtype == kSubHeterocyc) {
            t->subtype = kSubRoot;
            if (t->type == kTypeHeterocyc)
                t->type = kTypeRoot;
        } else if (t->NumAtoms() == 9 && !t->IsSimpleRing(false) && t->subtype == kSubOline) {
            t->subtype = kSubRoot;
        }
    }
}
