// Esters spelled with the word "ester" after the acid and its groups ("acetic acid ethyl ester",
// "oxalic acid diethyl ester"): each group is bonded to one acid oxygen.
#include "ChemNameException.h"
#include "nomLexicon.h"
#include "nomPending.h"
#include "nomToken.h"

#include <string>
#include <vector>

namespace {

bool IsPlainMultiplier(const LigandNode* n)
{
    return n && n->type == kTypePrefix && n->subtype != kSubPermult && n->subtype != kSubRingmult;
}

}  // namespace

void Segment::JoinEsters()
{
    if (!first || !first->next)
        return;
    nomPrepEsterWith(*this);
    for (LigandNode* e = FindNextTypedChunk(first, kTypeEster); e;) {
        // The acid: the root before the groups, with acid oxygens to esterify.
        LigandNode* acid = e->prev;
        std::vector<LigandNode*> groups;
        while (acid && !(acid->IsRootLike() && !acid->HasAttachOut())) {
            if (acid->IsRootLike() && acid->HasAttachOut())
                groups.insert(groups.begin(), acid);
            else if (!IsPlainMultiplier(acid))
                break;
            acid = acid->prev;
        }
        if (!acid || !acid->IsRootLike() || acid->HasAttachOut() || groups.empty() ||
            acid->FindAcidTermini(false).IsEmpty()) {
            // An ester word this pass cannot place is for the later ester steps.
            e = FindNextTypedChunk(e->next, kTypeEster);
            continue;
        }
        acid->attachIn.clear();
        const vrSet termini = acid->FindAcidTermini(false);
        for (int t = termini.NextMem(-1); t >= 0; t = termini.NextMem(t))
            acid->CreateAttachIn(t, 1, false);
        std::string text;
        for (LigandNode* g : groups) {
            LigandNode* m = IsPlainMultiplier(g->prev) && g->prev != acid ? g->prev : nullptr;
            const int count = m ? m->value : g->multiplier;
            // A group of several bonds ("1,2,3-propanetriyl ester") names one copy of the acid on
            // each; bonded to the one acid it would leave its other bonds as radicals.
            if (static_cast<int>(acid->attachIn.size()) < count || g->TotalAttachOut() > 1)
                throw ChemNameExceptionVerbose("Could not merge multiple ester: (" + g->name + ")", 1);
            if (!acid->AtomsAreEquivalent(acid->attachIn, count, 1))
                acid->ambiguous = true;
            MergeAmbig(g, false, true);
            for (int k = 0; k < count; ++k) {
                const int a = acid->attachIn.front().first;
                acid->attachIn.erase(acid->attachIn.begin());
                LigandNode copy(*g);
                const int from = copy.attachOut.front().first < 0 ? 0 : copy.attachOut.front().first;
                copy.attachOut.erase(copy.attachOut.begin());
                acid->MergeLigand(copy, a, from, 1, std::string(), true, false, false);
            }
            text += (text.empty() ? "" : " ") + (m ? m->name : std::string()) + g->name;
            if (m)
                DeleteNode(m, false);
            DeleteNode(g, false);
        }
        acid->attachIn.clear();
        acid->name += " " + text + " " + e->name;
        LigandNode* following = e->next;
        DeleteNode(e, true);
        e = FindNextTypedChunk(following, kTypeEster);
    }
}
