// Alkyl shape prefixes ("iso", "sec", "tert", "neo"): the straight chain named after one is
// reshaped at its far end or at the atom bearing the free valence.
#include "nomToken.h"

namespace {

bool IsChainRoot(const LigandNode* c)
{
    return c->type == kTypeRoot &&
        (c->subtype == kSubAlkane || c->subtype == kSubAlthet || c->subtype == kSubBranchedalk);
}

bool IsTrivialParent(const LigandNode* c)
{
    return c->subtype == kSubTrivial &&
        (c->IsRootLike() || c->type == kTypeAcid || c->type == kTypeInfix || c->subtype == kSubAminoacid);
}

// "s" may be the sulfur locant of a later word rather than "sec".
bool SMayBeALocant(const LigandNode* c)
{
    const LigandNode* root = Segment::FindLastRoot(c->next);
    if (root && root->locants.count("s"))
        return true;
    for (const LigandNode* n = root ? root->next : c->next; n; n = n->next)
        if (n->type == kTypeDeriveracid && n->FindHetero(16, -1) != -1)
            return true;
    return false;
}

}  // namespace

void Segment::DoTert()
{
    for (LigandNode* t = first; t;) {
        if (t->type != kTypeTert) {
            t = t->next;
            continue;
        }
        LigandNode* c = t->next;
        const bool fits = c && (IsChainRoot(c) || (t->subtype == kSubIso && IsTrivialParent(c)));
        const int n = fits ? c->NumAtoms() : 0;
        if (!fits || t->value > n || (t->name == "s" && SMayBeALocant(c))) {
            LigandNode* reread = ReplaceWithNextLexName(t);
            t = reread->type == kTypeTert ? reread->next : reread;
            continue;
        }
        c->BreakBond(n - 1, n - 2);
        if (t->subtype == kSubTert || t->subtype == kSubNeo)
            c->BreakBond(n - 2, n - 3);
        switch (t->subtype) {
        case kSubTert:
            c->CreateBond(0, n - 1, 1, false);
            c->CreateBond(0, n - 2, 1, false);
            break;
        case kSubSec:
            c->CreateBond(0, n - 1, 1, false);
            break;
        case kSubNeo:
            c->CreateBond(n - 1, n - 4, 1, false);
            c->CreateBond(n - 2, n - 4, 1, false);
            break;
        default:
            c->CreateBond(n - 1, n - 3, 1, false);
            break;
        }
        c->name = t->name + "-" + c->name;
        c->type = kTypeRoot;
        c->delimBefore = t->delimBefore;
        // An iso chain of four or more keeps its numbering from the free valence; the others
        // have no numbering of the straight chain left.
        if (!(t->subtype == kSubIso && n >= 4))
            c->ClearNumericLocants();
        DeleteNode(t, false);
        c->RemoveOmegaLocants();
        if (c->subtype != kSubTrivial)
            c->subtype = kSubBranchedalk;
        t = c->next;
    }
}
