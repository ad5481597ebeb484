// Walks of a token list: the root a prefix belongs to, where the next substituent group starts,
// which parent a chain of groups ends in. They read nodes and never change the list.
#include "ChemNameException.h"
#include "nomToken.h"

#include "nomLexicon.h"
#include "qkStringUtils.h"
#include "vrAtom.h"

#include <cctype>

namespace {

// Walks the doubly linked token list of a name to settle which token belongs to which. The first
// half looks for a neighbour by type, charge or delimiter, and FindStartOfNextRoot and
// FindLastRoot split a chain into groups to reach its parent. The second half decides which
// locants belong to a token, by counting those written beside it and asking the target fragment
// whether each names one of its atoms. A null result means that the walk ran off the list or met a
// token that rules a match out. ConfirmMinimumOrdinals can also insert nodes, when it splits a
// run-together locant.
bool IsLocantToken(const LigandNode* n) { return n && n->IsUnknownOrOrdinal(); }

// Null counts as no, so a neighbour pointer at either end of the list can be passed unchecked.
// IsYlSuffix and IsYleneToken have no such guard and need a real node.
bool IsPlainPrefix(const LigandNode* n) { return n && n->IsNonMultiplyingPrefix(); }

bool IsAnyPrefix(const LigandNode* n) { return n && n->type == kTypePrefix; }

// Root-like by type, or an amino acid by subtype.
bool IsRootOrAminoacid(const LigandNode* n) { return n && n->IsRootLike(); }

bool IsYlSuffix(const LigandNode* n) { return n->type == kTypeSuffix && n->subtype == kSubYl; }

bool IsYleneToken(const LigandNode* n) { return n->type == kTypeYlene && n->subtype == kSubYlene; }

bool HasStashedYl(const LigandNode* n)
{
    for (const LigandNode* s = n->stashedSuffixes; s; s = s->next)
        if (IsYlSuffix(s) || IsYleneToken(s))
            return true;
    return false;
}

}  // namespace

// True for an open attachment point or for a yl suffix still stashed. A stashed ylene does not
// count here, though it does in HasStashedYl.
bool LigandNode::HasAttachOut() const
{
    return !attachOut.empty() || Segment::FindNextTypedChunk(stashedSuffixes, kTypeSuffix, kSubYl) != nullptr;
}

// The search starts one token before node, so node itself is never the result. An ester or a plain
// prefix closes the group, and a root beyond it is not reported.
LigandNode* Segment::FindPrevRoot(LigandNode* node)
{
    for (LigandNode* n = node ? node->prev : nullptr; n; n = n->prev) {
        if (IsRootOrAminoacid(n))
            return n;
        if (n->type == kTypeEster || IsPlainPrefix(n))
            return nullptr;
    }
    return nullptr;
}

// Has the same limits as FindPrevRoot, but an infix also ends the search as a match.
LigandNode* Segment::FindPrevRootOrInfix(LigandNode* node)
{
    for (LigandNode* n = node ? node->prev : nullptr; n; n = n->prev) {
        if (IsRootOrAminoacid(n) || n->type == kTypeInfix)
            return n;
        if (n->type == kTypeEster || IsPlainPrefix(n))
            return nullptr;
    }
    return nullptr;
}

// An ester does not stop this walk, unlike the two searches above; only a plain prefix does.
LigandNode* Segment::FindPrevRootOrInfixOrPermult(LigandNode* node)
{
    for (LigandNode* n = node ? node->prev : nullptr; n; n = n->prev) {
        if (IsRootOrAminoacid(n) || n->type == kTypeInfix || n->type == kTypePermult || n->type == kTypeDehydro)
            return n;
        if (IsPlainPrefix(n))
            return nullptr;
    }
    return nullptr;
}

LigandNode* Segment::FindNextRoot(LigandNode* node, bool withinWord, bool allowHydrochloride)
{
    for (LigandNode* n = node ? node->next : nullptr; n; n = n->next) {
        // The range test on the polymer subtypes relies on the enumerators from kSubCopolymeralt
        // to kSubRandom staying in order.
        const bool stop = IsRootOrAminoacid(n) || n->type == kTypeInfix ||
            (n->type == kTypePolymer && n->subtype >= kSubCopolymeralt && n->subtype <= kSubRandom);
        if (!stop) {
            if (withinWord && n->delimBefore == ' ')
                return nullptr;
            continue;
        }
        // An unwanted hydrochloride ends the search with null; it is not skipped in favour of a
        // later root.
        if (!allowHydrochloride && n->subtype == kSubHydrochloride)
            return nullptr;
        if (withinWord && n->delimBefore == ' ')
            return nullptr;
        return n;
    }
    return nullptr;
}

// Needs a real node. The acid test comes before the root test, so a token that passes both is
// returned as the acid.
LigandNode* Segment::FindNextAcid(LigandNode* node)
{
    for (LigandNode* n = node->next; n; n = n->next) {
        if (n->type == kTypeAcid)
            return n;
        if (IsRootOrAminoacid(n))
            return nullptr;
    }
    return nullptr;
}

// Stops at the first root, counterion or second acid part after node. The last two are returned as
// they are, while a root is returned only if an anhydride token follows somewhere later in the
// list.
LigandNode* Segment::FindNextAcidEnder(LigandNode* node)
{
    LigandNode* n = node->next;
    while (n && !IsRootOrAminoacid(n) && n->type != kTypeCounterion && n->subtype != kSubCounterion &&
           n->type != kTypePart2acid)
        n = n->next;
    if (!n || !IsRootOrAminoacid(n))
        return n;
    for (LigandNode* m = n; m; m = m->next)
        if (m->type == kTypePart2acid && m->subtype == kSubAnhydride)
            return n;
    return nullptr;
}

// The typed searches begin at node itself, so a caller that wants a later match must pass
// node->next. CountTypedChunks, in contrast, begins after node.
LigandNode* Segment::FindNextTypedChunk(LigandNode* node, int type)
{
    for (LigandNode* n = node; n; n = n->next)
        if (n->type == type)
            return n;
    return nullptr;
}

LigandNode* Segment::FindNextTypedChunk(LigandNode* node, int type, int subtype)
{
    for (LigandNode* n = node; n; n = n->next)
        if (n->type == type && n->subtype == subtype)
            return n;
    return nullptr;
}

LigandNode* Segment::FindPrevTypedChunk(LigandNode* node, int type)
{
    for (LigandNode* n = node; n; n = n->prev)
        if (n->type == type)
            return n;
    return nullptr;
}

LigandNode* Segment::FindPrevTypedChunk(LigandNode* node, int type, int subtype)
{
    for (LigandNode* n = node; n; n = n->prev)
        if (n->type == type && n->subtype == subtype)
            return n;
    return nullptr;
}

int Segment::CountTypedChunks(LigandNode* node, int type)
{
    int count = 0;
    for (LigandNode* n = node ? node->next : nullptr; n; n = n->next)
        if (n->type == type)
            ++count;
    return count;
}

LigandNode* Segment::FindPrevCation(LigandNode* node)
{
    for (LigandNode* n = node; n; n = n->prev)
        if (n->TotalCharge() > 0)
            return n;
    return nullptr;
}

LigandNode* Segment::FindNextAnion(LigandNode* node)
{
    for (LigandNode* n = node; n; n = n->next)
        if (n->TotalCharge() < 0)
            return n;
    return nullptr;
}

// Returns the token on the far side of the delimiter, which is null when the delimiter stands
// before the first token. FindNextAfterDelim returns the near side, and that can be node itself.
LigandNode* Segment::FindPrevBeforeDelim(LigandNode* node, char ch)
{
    for (LigandNode* n = node; n; n = n->prev)
        if (n->delimBefore == ch)
            return n->prev;
    return nullptr;
}

LigandNode* Segment::FindNextAfterDelim(LigandNode* node, char ch)
{
    for (LigandNode* n = node; n; n = n->next)
        if (n->delimBefore == ch)
            return n;
    return nullptr;
}

// Passes over locants and hydrolocants to the token they follow. With withinWord the walk may not
// cross a space, so a locant that opens the word gives null.
LigandNode* Segment::FindPriorNonOrdinal(LigandNode* node, bool withinWord)
{
    if (!node || (withinWord && node->delimBefore == ' '))
        return nullptr;
    LigandNode* n = node->prev;
    while (n && (IsLocantToken(n) || n->type == kTypeHydrolocant)) {
        if (withinWord && n->delimBefore == ' ')
            break;
        n = n->prev;
    }
    return n && !IsLocantToken(n) ? n : nullptr;
}

// The forward counterpart also passes over Roman numerals. A space is recorded on the token after
// it, so the first test looks at node->next and not at node.
LigandNode* Segment::FindNextNonOrdinal(LigandNode* node, bool withinWord)
{
    if (!node || !node->next || (withinWord && node->next->delimBefore == ' '))
        return nullptr;
    LigandNode* n = node->next;
    while (n && (IsLocantToken(n) || n->type == kTypeRoman || n->type == kTypeHydrolocant)) {
        if (withinWord && n->delimBefore == ' ')
            break;
        n = n->next;
    }
    return n && !IsLocantToken(n) ? n : nullptr;
}

// Works in two passes: first over the current group's locants, prefixes and root, then over its
// suffixes and infixes. The result is backed up to the next group's first locant. For the tokens
// 4, root, 3, root, a start at 4 passes the first root, stops at the second and returns 3.
LigandNode* Segment::FindStartOfNextRoot(LigandNode* node)
{
    if (!node)
        return nullptr;
    LigandNode* n = node;
    if (node->type == kTypePermult) {
        n = node->next;
        if (!n)
            return nullptr;
    } else if (IsPlainPrefix(node) && IsPlainPrefix(node->next)) {
        // With two plain prefixes in a row the second already opens the next group.
        return node->next;
    }
    // The current group's own locants and prefixes.
    bool passedLocant = false;
    for (;; n = n->next) {
        if (!n)
            return nullptr;
        if (IsLocantToken(n)) {
            passedLocant = true;
            continue;
        }
        if (IsAnyPrefix(n)) {
            // A plain prefix after a locant belongs to a new group, and the prefix is returned,
            // not its locant. Before any locant it is still part of the current group.
            if (passedLocant && IsPlainPrefix(n))
                return n;
            continue;
        }
        if (IsRootOrAminoacid(n) || n->type == kTypeInfix)
            n = n->next;
        break;
    }
    // The suffixes and infixes of the current group, up to the next group.
    int suffixes = 0;
    for (;; n = n->next) {
        if (!n)
            return nullptr;
        if (IsRootOrAminoacid(n) || n->type == kTypeReplacement || IsAnyPrefix(n))
            break;
        if (n->type == kTypeSuffix) {
            suffixes += n->multiplier;
            continue;
        }
        // An infix with no suffix before it starts the next group. After a suffix it is passed
        // over only if the recursive call finds a further group behind it; otherwise the infix is
        // the last group and must be returned.
        if (n->type == kTypeInfix && (suffixes == 0 || !FindStartOfNextRoot(n)))
            break;
    }
    // The next group owns the locants written directly before it, so the start moves back over
    // them.
    while (IsLocantToken(n->prev))
        n = n->prev;
    return n;
}

// Walks forward with the latest substituent held in kept, and returns as soon as a token qualifies
// as the parent. If none does, the last one kept is the answer.
LigandNode* Segment::FindLastRoot(LigandNode* node)
{
    LigandNode* kept = nullptr;
    for (LigandNode* n = node; n; n = n->next) {
        if (IsPlainPrefix(n)) {
            // Jumps over the group that the prefix multiplies, so that its root is not taken for
            // the parent. If no group follows, the result is null even when kept is set.
            n = FindStartOfNextRoot(n);
            if (!n)
                return nullptr;
            if (IsPlainPrefix(n))
                continue;
        }
        if (IsRootOrAminoacid(n) || n->type == kTypeInfix) {
            // A closed token with no attachment point cannot take over from an earlier group that
            // has several, so the earlier one stays the parent.
            if (kept && n->subtype == kSubClosed && !n->HasAttachOut() && kept->attachOut.size() > 1)
                return kept;
            // A stashed yl or ylene marks a substituent although attachOut may be empty. Testing
            // this first keeps it from being returned as the parent by the empty test below.
            if (HasStashedYl(n)) {
                kept = n;
                continue;
            }
            // A lone hydrogen with no free valence is kept only as a fallback, since it has no
            // attachment point and would otherwise end the walk here.
            if (n->mol.GetNA() == 1 && n->mol.GetAtom(0)->GetElement() == 1 && n->FreeValences(0, false, false) == 0) {
                kept = n;
                continue;
            }
            if (n->attachOut.empty())
                return n;
            // These roots end the walk although they have attachment points.
            if (n->type == kTypeRoot &&
                (n->subtype == kSubTrivial || n->subtype == kSubAzine || n->subtype == kSubPeroxide))
                return n;
            kept = n;
            continue;
        }
        // A counterion counts as the parent only when no root precedes it in its group and it has
        // acid termini of its own.
        if ((n->type == kTypeCounterion || n->subtype == kSubCounterion) && !FindPrevRoot(n) &&
            n->HasAcidTermini(false) > 0)
            return n;
    }
    return kept;
}

LigandNode* Segment::FindNextSuffix(LigandNode* node)
{
    for (LigandNode* n = node->next; n; n = n->next) {
        if (IsYleneToken(n) || IsYlSuffix(n))
            return nullptr;
        if (IsRootOrAminoacid(n) || n->type == kTypeInfix)
            return n->type == kTypeSuffix ? n : nullptr;
    }
    return nullptr;
}

// The test includes node itself, and a null node gives true.
bool Segment::IsAllPrefixes(LigandNode* node) const
{
    for (LigandNode* n = node; n; n = n->next)
        if (!IsPlainPrefix(n))
            return false;
    return true;
}

// Both ends are exclusive. The test for to comes first, so node equal to to gives false, and a
// null to lets the search run to the end of the list.
bool Segment::IsBetween(LigandNode* from, LigandNode* node, LigandNode* to)
{
    for (LigandNode* n = from ? from->next : nullptr; n; n = n->next) {
        if (n == to)
            return false;
        if (n == node)
            return true;
    }
    return false;
}

// ---- Which locants belong to a token

namespace {

bool IsNumericLocant(const LigandNode* n) { return IsLocantToken(n) && n->BeginsWithDigit(); }

// A one-letter locant glued to the following word ("n" of "nmethyl") is never a locant.
bool RunsIntoLetters(const LigandNode* n)
{
    return n->delimAfter == 'a' && n->name.size() == 1 && std::isalpha(static_cast<unsigned char>(n->name[0]));
}

bool Interprets(const nomToken& target, const std::string& text, bool respectAttachIn = false, bool anyValence = false)
{
    return target.LocantToAtomNum(text, respectAttachIn, anyValence, nullptr) != -1;
}

bool IsHydroRoot(const LigandNode* n) { return n && n->type == kTypeRoot && n->subtype == kSubHydroroot; }

// Locant tokens directly before node, hydrolocants passed over and not counted.
int LocantsBefore(const LigandNode* node)
{
    int count = 0;
    for (const LigandNode* n = node->prev; n; n = n->prev) {
        if (n->type == kTypeHydrolocant)
            continue;
        if (!IsLocantToken(n))
            break;
        ++count;
    }
    return count;
}

}  // namespace

// Closed locants are left out of the count on request but do not end the run, while with
// numericOnly a locant without a leading digit does end it. For 1, N, 2 before node, none closed,
// the count is 3, or 1 with numericOnly.
int Segment::CountPrevOrdinals(LigandNode* node, bool includeClosed, bool numericOnly)
{
    int count = 0;
    for (LigandNode* n = node ? node->prev : nullptr; n; n = n->prev) {
        if (n->type == kTypeHydrolocant)
            continue;
        if (!IsLocantToken(n) || (numericOnly && !IsNumericLocant(n)))
            break;
        if (n->subtype != kSubClosed || includeClosed)
            ++count;
    }
    return count;
}

// Hydrolocants are not stepped over here, unlike in the backward count.
int Segment::CountNextOrdinals(LigandNode* node, bool includeClosed)
{
    int count = 0;
    for (LigandNode* n = node ? node->next : nullptr; n && IsLocantToken(n); n = n->next)
        if (n->subtype != kSubClosed || includeClosed)
            ++count;
    return count;
}

LigandNode* Segment::CheckNextOrdinal(LigandNode* node, nomToken& target)
{
    LigandNode* n = node ? node->next : nullptr;
    return n && IsLocantToken(n) && !RunsIntoLetters(n) && Interprets(target, n->name) ? n : nullptr;
}

// Finds the locant before node that names an atom of target with at least minFree free valences. A
// replacement run needs one locant for each replacement, and the leftmost is returned; otherwise
// it is the nearest one. Setting minFree to -1 lets a saturated atom pass and also opens the
// any-valence reading below.
LigandNode* Segment::CheckPrevOrdinal(LigandNode* node, nomToken& target, int minFree, bool lambdaAware)
{
    if (!node)
        return nullptr;
    if (node->type == kTypeReplacement) {
        // The locants of a run of replacement tokens stand together before its first token, so the
        // multipliers are added up. Tokens with multipliers 1 and 2 need three locants.
        int needed = node->multiplier;
        for (LigandNode* n = node->next; n && n->type == kTypeReplacement; n = n->next)
            needed += n->multiplier;
        if (target.subtype == kSubOline && needed < 2)
            ++needed;
        LigandNode* current = node;
        while (current->prev && (current->prev->type == kTypeHydrolocant || IsHydroRoot(current->prev)))
            current = current->prev;
        int total = 0;
        LigandNode* last = nullptr;
        while (total < needed) {
            LigandNode* p = current->prev;
            if (!IsLocantToken(p))
                break;
            LigandNode* collected = nullptr;
            // In the order locant, lambda, number, the number is a bonding number. The locant two
            // tokens back is collected in its place, so 1, lambda, 4 gives 1.
            if (lambdaAware && IsNumericLocant(p) && p->prev && p->prev->type == kTypeLambda &&
                IsLocantToken(p->prev->prev) && Interprets(target, p->prev->prev->name)) {
                collected = p->prev->prev;
            } else {
                if (!Interprets(target, p->name))
                    break;
                // A list is either all ortho, meta or para words or all ordinary locants; a change
                // of kind marks the start of someone else's locants.
                if (IsLocantToken(current) &&
                    nomToken::LooksLikeOrthoMetaPara(p->name.c_str()) !=
                        nomToken::LooksLikeOrthoMetaPara(current->name.c_str()))
                    break;
                collected = p;
            }
            total += collected->multiplier;
            current = last = collected;
        }
        if (!last || !IsLocantToken(last))
            return nullptr;
        // The count must match exactly, except that on a target of six atoms one locant may serve
        // for two.
        if (!(total == needed || (total == 1 && needed == 2 && target.mol.GetNA() == 6)))
            return nullptr;
        // The atom is known to exist, because the last collected locant has already passed the
        // same reading. Only this leftmost atom has its free valences checked.
        const int atom = target.LocantToAtomNum(last->name, false, false, nullptr);
        return target.FreeValences(atom, false, false) >= minFree ? last : nullptr;
    }
    // A hydrolocant that fits the target changes the hydrogens on its atoms, so the present
    // valence no longer decides.
    while (node->prev && node->prev->type == kTypeHydrolocant && Interprets(target, node->prev->name, true, true)) {
        node = node->prev;
        minFree = -1;
    }
    if (lambdaAware)
        while (IsLocantToken(node->prev) && node->prev->prev && node->prev->prev->type == kTypeLambda) {
            int number = 0;
            if (!qk::IsInteger(node->prev->name, &number))
                break;
            // Moving node to the lambda makes the token before it the candidate. For 1, lambda, 4
            // that is 1 and not 4.
            node = node->prev->prev;
        }
    LigandNode* l = node->prev;
    if (!IsLocantToken(l) || RunsIntoLetters(l))
        return nullptr;
    // With more locants in front, this one is part of a list, and its atom alone does not decide
    // the match.
    if (l->prev && (IsLocantToken(l->prev) || l->prev->type == kTypeHydrolocant))
        minFree = -1;
    // A number still standing after a lambda is its bonding number and names no atom.
    if (l->prev && l->prev->type == kTypeLambda)
        return nullptr;
    int atom = target.LocantToAtomNum(l->name, false, false, nullptr);
    if (atom == -1) {
        if (minFree >= 0)
            return nullptr;
        atom = target.LocantToAtomNum(l->name, true, true, nullptr);
        if (atom == -1)
            return nullptr;
    }
    return target.FreeValences(atom, false, false) >= minFree ? l : nullptr;
}

// Each round starts from the locant found in the last one, so count successive locants are checked
// from right to left. A count of zero gives true.
bool Segment::CheckPrevOrdinals(int count, LigandNode* node, nomToken& target, int minFree)
{
    for (int k = 0; k < count; ++k) {
        node = CheckPrevOrdinal(node, target, minFree, false);
        if (!node)
            return false;
    }
    return true;
}

// Returns the leftmost of the count tokens before node if all locants among them fit target, else
// null. ExpandRingmults sets the multiplier to 2 * copies - 2 for this call, so three rings ask
// for four locants.
LigandNode* Segment::CheckPrevQuotedOrdinals(LigandNode* node, LigandNode& target, LigandNode& counter)
{
    const bool anyValence = node && node->mol.GetNA() == 1 && node->mol.GetAtom(0)->GetElement() == 1;
    int count = counter.multiplier;
    // A multiplier of 1 can mean that the number is held elsewhere: in counter's own value if it
    // is a plain prefix, else in the plain prefix just before it.
    if (count == 1) {
        if (counter.IsNonMultiplyingPrefix() && counter.value != 1) {
            count = counter.value;
        } else {
            LigandNode* p = counter.prev;
            if (!p || !p->IsNonMultiplyingPrefix())
                return nullptr;
            count = p->value;
            if (p == node)
                node = node->prev;
        }
    }
    if (!node || count < 2 || !IsLocantToken(node->prev))
        return nullptr;
    LigandNode* n = node->prev;
    LigandNode* last = nullptr;
    for (int k = 0; k < count; ++k, n = n->prev) {
        if (!n)
            return nullptr;
        // A hydrolocant uses up one place of the count without being tested against the target.
        if (n->type != kTypeHydrolocant) {
            if (!IsLocantToken(n))
                return nullptr;
            // A primed locant may name an atom of a later copy, which target does not have yet, so
            // the bare form is tried first. The primed form is tried for targets that have primed
            // atoms themselves.
            const bool fits = target.LocantToAtomNum(n->UnPrime(), false, anyValence, nullptr) != -1 ||
                (n->NumPrimes() > 0 && target.LocantToAtomNum(n->name, false, anyValence, nullptr) != -1);
            if (!fits)
                return nullptr;
        }
        last = n;
    }
    // If the leftmost token is a hydrolocant, the result moves right to the first token that is
    // not one. The token before node is a locant, so the loop ends there at the latest.
    while (last && last->type == kTypeHydrolocant && last->next != node)
        last = last->next;
    return last;
}

// Tells whether node has the locants its count calls for. With none written the answer is false
// without an exception, even if throwIfShort is set.
bool Segment::ConfirmMinimumOrdinals(LigandNode* node, LigandNode& target, int minimum, bool throwIfShort)
{
    if (!node)
        return false;
    const int i = LocantsBefore(node);
    if (i == 0)
        return false;
    const int u = node->IsNonMultiplyingPrefix() ? node->value : node->multiplier;
    LigandNode* l = node->prev;
    // One token may hold several one-letter locants, such as NN before a multiplier of 2. Its
    // length must equal the count, and each letter must name an atom before the token is split.
    if (u >= minimum && IsLocantToken(l) && static_cast<int>(l->name.size()) == u && i < u) {
        for (char c : l->name)
            if (!Interprets(target, std::string(1, c), true, true))
                return false;
        while (l->name.size() > 1) {
            // The pieces go in front of the original, which keeps the last letter, so the order is
            // preserved: NN becomes N followed by N.
            auto* piece = new LigandNode(*l);
            piece->name = l->name.substr(0, 1);
            InsertNodeBefore(piece, l);
            l->name.erase(0, 1);
        }
        return true;
    }
    if (i >= u)
        return CheckPrevQuotedOrdinals(node, target, *node) != nullptr;
    // A single ortho, meta or para word places both members of a pair, provided that the target
    // knows that position.
    if (u == 2 && l) {
        const std::string t = l->UnPrime();
        if (((t == "o" || t == "ortho") && Interprets(target, "ortho")) ||
            ((t == "m" || t == "meta") && Interprets(target, "meta")) ||
            ((t == "p" || t == "para") && Interprets(target, "para")))
            return true;
    }
    if (!throwIfShort)
        return false;
    std::string written;
    // The walk back finds the leftmost locant so that the message lists them as written. With 2
    // and 4 before a count of 3 it reads "expected 3" and then "2,4-".
    LigandNode* firstLocant = node->prev;
    for (LigandNode* n = node->prev; n && (IsLocantToken(n) || n->type == kTypeHydrolocant); n = n->prev)
        if (IsLocantToken(n))
            firstLocant = n;
    for (LigandNode* n = firstLocant; n && n != node; n = n->next) {
        if (!IsLocantToken(n))
            continue;
        if (!written.empty())
            written += ',';
        written += n->name;
    }
    throw ChemNameException("Not enough locants (expected " + std::to_string(u) + "): " + written + "-", 0);
}

// Looks back past other tokens for the locants that place node on target, and returns the leftmost
// that qualifies. One root may lie in between; suffixes, infixes, most prefixes and similar tokens
// end the search, since locants beyond them have another owner.
LigandNode* Segment::FindPrevOrdinal(LigandNode* node, LigandNode* target, int minFree)
{
    if (!node || !target)
        return nullptr;
    if (target->prev && target->prev->type == kTypeHydrolocant)
        minFree = -1;
    int roots = 0;
    bool hydroMultiplier = false;
    LigandNode* t = node->prev;
    while (t && !IsLocantToken(t)) {
        switch (t->type) {
        case kTypeSuffix:
        case kTypeInfix:
        case kTypePrefix:
        case kTypeCounterion:
        case kTypeImine:
        case kTypeChargegiver:
            return nullptr;
        case kTypeHydrolocant:
            minFree = -1;
            t = t->prev;
            continue;
        case kTypeIsotope: {
            // An isotope label with enough locants owns them, so label and locants are passed
            // together: two locants take three steps. With too few, only the label is passed, and
            // the locants remain to be found.
            const int count = LocantsBefore(t);
            if (count < t->multiplier) {
                t = t->prev;
            } else {
                for (int k = 0; k <= count && t; ++k) {
                    t = t->prev;
                    while (t && t->type == kTypeHydrolocant)
                        t = t->prev;
                }
            }
            continue;
        }
        default:
            break;
        }
        if (t->type == kTypeAminoacid && t->prev && t->prev->type == kTypeReplacement)
            return nullptr;
        const bool rootish = t->type == kTypeRoot || t->type == kTypeAzo || t->type == kTypeAminoacid ||
            t->type == kTypeReqineaminoacid || t->type == kTypeSugar || t->type == kTypeDeoxy;
        if (!rootish) {
            t = t->prev;
            continue;
        }
        // A hydro root and its multiplying prefix are passed as one unit and not counted as a
        // root. The flag then waives the valence test, as the hydro atoms alter the valences.
        if (IsHydroRoot(t) && t->prev && t->prev->type == kTypePrefix && t->prev->subtype == kSubPermult) {
            t = t->prev->prev;
            hydroMultiplier = true;
        } else if (roots <= 0) {
            roots += t->multiplier;
            t = t->prev;
        } else {
            LigandNode* p = t->prev;
            if (!IsHydroRoot(t) || !p || p->type != kTypePrefix)
                return nullptr;
            // Past the first root, a hydro root is crossed only if its prefix has fewer locants
            // than its value, so that a complete set is not taken from it.
            if (p->subtype == kSubPermult || LocantsBefore(p) < p->value)
                t = p->prev;
            else
                return nullptr;
        }
    }
    if (!t)
        return nullptr;
    LigandNode* l = t;
    if (RunsIntoLetters(l))
        return nullptr;
    const bool counterion = node->type == kTypeCounterion || node->subtype == kSubCounterion;
    // Extends the match to the left as long as the target knows the names. Except for a
    // counterion, a numeric locant does not reach back to a lettered one: N, 2 stays at 2, while
    // 2, N goes on to 2.
    for (LigandNode* q = l->prev;
         q && (IsLocantToken(q) || IsHydroRoot(q) || q->type == kTypeHydrolocant) && Interprets(*target, q->name);
         q = l->prev) {
        if (counterion || !IsNumericLocant(l))
            l = q;
        else if (IsNumericLocant(q))
            l = q;
        else
            break;
    }
    // Steps right again off tokens that are no usable locant, including a number that follows a
    // lambda. Reaching node means nothing was left.
    while (l != node && (l->type == kTypeHydrolocant || IsHydroRoot(l) || (l->prev && l->prev->type == kTypeLambda)))
        l = l->next;
    if (!IsLocantToken(l))
        return nullptr;
    // The guard is the nearest earlier token in the target's word that is not a suffix other than
    // yl. It stays null inside a sub-unit, which turns off the last test.
    LigandNode* guard = nullptr;
    if (!subUnit)
        for (LigandNode* g = FindPriorNonOrdinal(target, true); g; g = FindPriorNonOrdinal(g, true))
            if (!(g->type == kTypeSuffix && g->subtype != kSubYl)) {
                guard = g;
                break;
            }
    const int a = target->LocantToAtomNum(l->name, false, false, nullptr);
    if (a == -1)
        return nullptr;
    const int e = target->mol.GetAtom(a)->GetElement();
    const int free = target->FreeValences(a, true, true);
    const int aromatic = target->NumAttachedBondsOfType(a, 6);
    // Besides enough free valences, a match is accepted where the bond replaces a hydrogen: a
    // nitrogen-group atom with two aromatic bonds in an odd-sized ring, as in pyrrole. An aromatic
    // atom with one free valence also passes when two are asked for.
    const bool accepted = hydroMultiplier || free >= minFree || (node->type == kTypeSuffix && roots == 0) ||
        node->type == kTypeImine ||
        (minFree == 1 && (e == 7 || e == 15 || e == 33 || e == 51 || e == 83) && aromatic == 2 &&
         target->SmallestRingSizeOfAtom(a) % 2 == 1) ||
        (minFree == 2 && free == 1 && aromatic == 2);
    if (!accepted)
        return nullptr;
    // A whole compound in the word before an acid's anion ("pyridine but-2-enoate") owns none
    // of the anion's locants.
    if (guard && IsRootOrAminoacid(guard) && !guard->IsMetal() && Interprets(*target, "omega") &&
        !guard->HasAttachOut() && !target->spacedAnion)
        return nullptr;
    return l;
}

// Adds up, going back from node, how many substituent groups stand there and the valences they
// use. The totals are added to and never reset, so the caller must initialise them; charge may be
// null.
void Segment::CountPrevRoots(LigandNode* node, int& groups, int& valences, int* charge, bool skipLocants,
                             LigandNode* stopAt, bool checkAnionicAttach)
{
    LigandNode* c = node ? node->prev : nullptr;
    // Without stopAt, a space before node means that no group belongs to it.
    if (!c || c == stopAt || (!stopAt && node->delimBefore == ' '))
        return;
    while (c && c != stopAt) {
        if (skipLocants && IsLocantToken(c)) {
            c = c->prev;
            continue;
        }
        int g = 0;
        int v = 0;
        int q = 0;
        while (c->type == kTypeSuffix || c->type == kTypeInfix || c->type == kTypeChargegiver) {
            if (c->subtype == kSubYl) {
                // A yl suffix gives one group however many bonds it carries: multiplier 2 and
                // value 1 add two valences and one group. These sums are held back until a root is
                // reached.
                v += c->multiplier * c->value;
                g += 1;
            } else if (c->type == kTypeInfix &&
                       !(c->prev && c->prev->type == kTypeSuffix && c->prev->subtype == kSubYl)) {
                q += c->TotalCharge();
                v += 1;
                g += 1;
            }
            c = c->prev;
            while (c && IsLocantToken(c))
                c = c->prev;
            if (!c)
                return;
        }
        if (IsRootOrAminoacid(c)) {
            if (!c->HasAttachOut()) {
                // A root with neither an attachment point nor a suffix is a compound of its own,
                // so the count ends there.
                if (g == 0)
                    return;
            } else if (c->TotalAttachOut() == 1) {
                // The list can be empty when the attachment comes from a stashed yl; atom 0 is
                // then used.
                const int out = c->attachOut.empty() ? 0 : c->attachOut.front().first;
                if (checkAnionicAttach && out < c->mol.GetNA() && c->mol.GetAtom(out)->GetCharge() == -1) {
                    // An anionic attachment atom counts twice its bond order unless it is
                    // hydrogen, and its charge is not added.
                    v += c->mol.GetAtom(out)->GetElement() == 1 ? c->FirstAttachOutOrder()
                                                                : 2 * c->FirstAttachOutOrder();
                } else {
                    q += c->TotalCharge();
                    v += c->FirstAttachOutOrder();
                }
                g += 1;
            } else {
                v += c->TotalAttachOut();
                g += c->TotalAttachOut();
                q += c->TotalCharge();
            }
            if (c->multiplier >= 2) {
                g *= c->multiplier;
                v *= c->multiplier;
                q *= c->multiplier;
            }
            // The prefix multiplies everything gathered for this group, on top of the root's own
            // multiplier. With value 3, a group with one single bond and charge -1 adds 3 groups,
            // 3 valences and -3.
            if (IsPlainPrefix(c->prev)) {
                g *= c->prev->value;
                v *= c->prev->value;
                q *= c->prev->value;
                c = c->prev->prev;
            } else {
                c = c->prev;
            }
            groups += g;
            valences += v;
            if (charge)
                *charge += q;
            continue;
        }
        if (c->type == kTypeDeriveracid) {
            // Without a lexicon the reading stays null and the count ends here. Otherwise later
            // readings are tried until one is root-like, and a locant reading on the way ends the
            // count.
            const nomToken* reading = lexicon ? lexicon->LookForNextLigand(c) : nullptr;
            while (reading && !reading->IsRootLike()) {
                if (reading->type == kTypeOrdinal || reading->type == kTypeUnknown)
                    return;
                reading = lexicon->LookForNextLigand(reading);
            }
            if (!reading || reading->attachOut.empty())
                return;
            g += c->multiplier;
            if (!(node->type == kTypeLoveracid) && c->FirstAttachOutOrder() >= 2 && g <= node->mol.GetNA() - 1) {
                const int amount = v + c->multiplier * c->FirstAttachOutOrder();
                valences += amount;
                groups += amount + g;
            }
            c = c->prev;
            continue;
        }
        // Any other token ends the count, and the totals gathered so far stand.
        return;
    }
}
