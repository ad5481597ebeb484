// Steps of the connection-table operations and of the merging passes that this build does not
// hold yet. Each fails with the engine's own error, so that a name that needs one gives a clear
// failure instead of a made-up structure; the work that builds a step replaces it here. The steps
// that the pass pipeline and the name driver call on every name fail only when the list holds a
// word they would act on, and otherwise leave it as it is.
#include "ChemNameException.h"
#include "nomLexicon.h"
#include "nomPending.h"
#include "nomToken.h"
#include "qkStringUtils.h"

void nomPending(const Segment& list, const char* step, std::initializer_list<int> types,
                std::initializer_list<int> subtypes)
{
    for (const LigandNode* n = list.first; n; n = n->next) {
        for (int t : types)
            if (n->type == t)
                nomNotBuilt(step);
        for (int s : subtypes)
            if (n->subtype == s)
                nomNotBuilt(step);
    }
}

nomNestingGuard::nomNestingGuard(int& depth, int limit, const char* what)
    : depth_(depth)
{
    if (depth_ >= limit)
        throw ChemNameException(std::string(what) + " nested too deeply", 0);
    ++depth_;
}

bool nomIsGroup(const LigandNode* n) { return n && n->HasAtoms() && n->HasAttachOut(); }

void nomRefuseGroupWordsAfterTheirParent(const Segment& list)
{
    // A group that stands as a word of its own after the parent and that the standalone-group
    // step did not join (a lone carbon, a group of several atoms without a far end, a group after
    // a cation: "benzene methyl", "benzene nitro", "1-methylpyridin-1-ium dichloro-lambda3-iodanyl")
    // leaves two words that make no one structure.
    for (const LigandNode* n = list.first ? list.first->next : nullptr; n; n = n->next)
        if (nomIsGroup(n) && n->delimBefore == ' ')
            throw ChemNameExceptionVerbose("A group word after its parent is not joined to it: " + n->name, 1);
}
