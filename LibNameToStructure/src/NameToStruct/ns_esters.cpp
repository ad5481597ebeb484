// Esters spelled with the word "ester" after the acid and its groups ("acetic acid ethyl ester",
// "oxalic acid diethyl ester"): each group is bonded to one acid oxygen.
#include "ChemNameException.h"
#include "nomLexicon.h"
#include "nomPending.h"
#include "nomToken.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool IsPlainMultiplier(const LigandNode* n)
{
    return n && n->type == kTypePrefix && n->subtype != kSubPermult && n->subtype != kSubRingmult;
}

// A group word before the ester word, with the locants written before it.
struct nomEsterGroup {
    LigandNode* group;
    std::vector<LigandNode*> locants;
    std::vector<std::string> texts;  // the acid locants the group's copies take
};

// The acid oxygen that a locant of an ester group names: the oxygen itself, or the one of the acid
// group on the atom it names ("1" of succinic acid), or on that atom's neighbour when it is a ring
// atom ("2" of phthalic acid).
int nomEsterTerminusAt(const nomToken& acid, const std::string& locant)
{
    const int named = acid.LocantToAtomNum(locant, true, false, nullptr);
    auto open = [&acid](int atom) {
        return std::any_of(acid.attachIn.begin(), acid.attachIn.end(),
                           [atom](const auto& p) { return p.first == atom; });
    };
    if (named >= 0 && open(named))
        return named;
    if (named >= 0) {
        for (int i = 0; i < acid.Natch(named); ++i)
            if (open(acid.Aatch(named, i)))
                return acid.Aatch(named, i);
        int found = -1;
        for (int i = 0; i < acid.Natch(named) && acid.NumAttachedBondsOfType(named, 6) > 0; ++i) {
            const int c = acid.Aatch(named, i);
            if (acid.mol.GetAtom(c)->GetElement() != 6)
                continue;
            for (int j = 0; j < acid.Natch(c); ++j)
                if (const int o = acid.Aatch(c, j); o != named && open(o) && found == -1)
                    found = o;
        }
        if (found >= 0)
            return found;
    }
    throw ChemNameExceptionVerbose("Could not identify ester by specific locant (" + locant + ")", 1);
}

}  // namespace

void Segment::JoinEsters()
{
    if (!first || !first->next)
        return;
    nomPrepEsterWith(*this);
    for (LigandNode* e = FindNextTypedChunk(first, kTypeEster); e;) {
        // The acid: the root before the groups, with acid oxygens to esterify. Locants before a
        // group ("succinic acid 1-ethyl 4-methyl ester") name the acid groups it takes.
        LigandNode* acid = e->prev;
        std::vector<nomEsterGroup> groups;
        while (acid && !(acid->IsRootLike() && !acid->HasAttachOut())) {
            if (acid->IsRootLike() && acid->HasAttachOut())
                groups.insert(groups.begin(), nomEsterGroup{acid, {}, {}});
            else if (acid->IsUnknownOrOrdinal() && !groups.empty() && acid->next &&
                     (acid->next == groups.front().group || acid->next->IsUnknownOrOrdinal() ||
                      IsPlainMultiplier(acid->next)))
                groups.front().locants.insert(groups.front().locants.begin(), acid);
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
        // Beside located groups, a "1" that an alkyl word took as its own ("1-methyl" read as
        // "meth-1-yl") is the locant of the acid group it names.
        const bool anyLocated =
            std::any_of(groups.begin(), groups.end(), [](const nomEsterGroup& g) { return !g.locants.empty(); });
        for (nomEsterGroup& g : groups) {
            const std::string& n = g.group->name;
            if (anyLocated && g.locants.empty() && n.size() > 5 && n.compare(n.size() - 5, 5, "-1-yl") == 0 &&
                n.find_first_of("0123456789", 0) == n.size() - 4)
                g.texts.push_back("1");
            for (const LigandNode* l : g.locants)
                g.texts.push_back(l->name);
        }
        // The located groups first, so that the others take the acid groups left.
        std::stable_partition(groups.begin(), groups.end(), [](const nomEsterGroup& g) { return !g.texts.empty(); });
        std::string text;
        for (const nomEsterGroup& entry : groups) {
            LigandNode* g = entry.group;
            LigandNode* m = IsPlainMultiplier(g->prev) && g->prev != acid ? g->prev : nullptr;
            const int count = m ? m->value : g->multiplier;
            // A group of several bonds ("1,2,3-propanetriyl ester") names one copy of the acid on
            // each; bonded to the one acid it would leave its other bonds as radicals.
            if (static_cast<int>(acid->attachIn.size()) < count || g->TotalAttachOut() > 1)
                throw ChemNameExceptionVerbose("Could not merge multiple ester: (" + g->name + ")", 1);
            std::string located;
            for (const LigandNode* l : entry.locants)
                located += (located.empty() ? "" : ",") + l->name;
            if (!entry.texts.empty() && static_cast<int>(entry.texts.size()) != count)
                throw ChemNameExceptionVerbose("Could not identify ester by specific locant (" + located + ")", 1);
            if (entry.texts.empty() && !acid->AtomsAreEquivalent(acid->attachIn, count, 1))
                acid->ambiguous = acid->arbitraryChoice = true;
            MergeAmbig(g, false, true);
            for (int k = 0; k < count; ++k) {
                const int a =
                    entry.texts.empty() ? acid->attachIn.front().first : nomEsterTerminusAt(*acid, entry.texts[k]);
                acid->attachIn.Erase(a);
                LigandNode copy(*g);
                const int from = copy.attachOut.front().first < 0 ? 0 : copy.attachOut.front().first;
                copy.attachOut.erase(copy.attachOut.begin());
                acid->MergeLigand(copy, a, from, 1, std::string(), true, false, false);
            }
            text += (text.empty() ? "" : " ") + (located.empty() ? "" : located + "-") + (m ? m->name : std::string()) +
                g->name;
            if (m)
                DeleteNode(m, false);
            for (LigandNode* l : entry.locants)
                DeleteNode(l, false);
            DeleteNode(g, false);
        }
        acid->attachIn.clear();
        acid->name += " " + text + " " + e->name;
        LigandNode* following = e->next;
        DeleteNode(e, true);
        e = FindNextTypedChunk(following, kTypeEster);
    }
}
