// Walks of a token list: the root a prefix belongs to, where the next substituent group starts,
// which parent a chain of groups ends in. They read nodes and never change the list.
#include "nomToken.h"

#include <cctype>

namespace {

bool IsLocantToken(const LigandNode* n) { return n && n->IsUnknownOrOrdinal(); }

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

bool LigandNode::HasAttachOut() const
{
    return !attachOut.empty() || Segment::FindNextTypedChunk(stashedSuffixes, kTypeSuffix, kSubYl) != nullptr;
}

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
        const bool stop = IsRootOrAminoacid(n) || n->type == kTypeInfix ||
            (n->type == kTypePolymer && n->subtype >= kSubCopolymeralt && n->subtype <= kSubRandom);
        if (!stop) {
            if (withinWord && n->delimBefore == ' ')
                return nullptr;
            continue;
        }
        if (!allowHydrochloride && n->subtype == kSubHydrochloride)
            return nullptr;
        if (withinWord && n->delimBefore == ' ')
            return nullptr;
        return n;
    }
    return nullptr;
}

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
        if (n->type == kTypeInfix && (suffixes == 0 || !FindStartOfNextRoot(n)))
            break;
    }
    while (IsLocantToken(n->prev))
        n = n->prev;
    return n;
}

LigandNode* Segment::FindLastRoot(LigandNode* node)
{
    LigandNode* kept = nullptr;
    for (LigandNode* n = node; n; n = n->next) {
        if (IsPlainPrefix(n)) {
            n = FindStartOfNextRoot(n);
            if (!n)
                return nullptr;
            if (IsPlainPrefix(n))
                continue;
        }
        if (IsRootOrAminoacid(n) || n->type == kTypeInfix) {
            if (kept && n->subtype == kSubClosed && !n->HasAttachOut() && kept->attachOut.size() > 1)
                return kept;
            if (HasStashedYl(n)) {
                kept = n;
                continue;
            }
            if (n->mol.GetNA() == 1 && n->mol.GetAtom(0)->GetElement() == 1 && n->FreeValences(0, false, false) == 0) {
                kept = n;
                continue;
            }
            if (n->attachOut.empty())
                return n;
            if (n->type == kTypeRoot &&
                (n->subtype == kSubTrivial || n->subtype == kSubAzine || n->subtype == kSubPeroxide))
                return n;
            kept = n;
            continue;
        }
        if ((n->type == kTypeCounterion || n->subtype == kSubCounterion) && !FindPrevRoot(n) &&
            n->HasAcidTermini(false))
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

bool Segment::IsAllPrefixes(LigandNode* node) const
{
    for (LigandNode* n = node; n; n = n->next)
        if (!IsPlainPrefix(n))
            return false;
    return true;
}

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
