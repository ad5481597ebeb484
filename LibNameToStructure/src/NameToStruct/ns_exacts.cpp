// Whole names that the lexicon stores as one finished structure ("exact-" entries): the word
// pieces of such a name may also read as something else ("iso" + "octane"), so the stored
// structure replaces whatever the passes made of them.
#include "nomExacts.h"
#include "nomLexicon.h"
#include "nomToken.h"

std::string nomExactKey(const Segment& list)
{
    if (!list.first || !list.lexicon)
        return {};
    std::string key = "exact-";
    for (const LigandNode* n = list.first; n; n = n->next) {
        // A counted word was read as a count of something: the name is no longer the entry's.
        if (n->multiplier != 1)
            return {};
        // Merging writes the name's own delimiters into the merged word ("iso-octane",
        // "maleic acid"); the entry is keyed by the letters alone.
        for (char c : n->name)
            if (c != ' ' && c != '-')
                key += c;
    }
    return list.lexicon->IsKey(key) ? key : std::string();
}

void Segment::CheckExacts()
{
    const std::string key = nomExactKey(*this);
    if (key.empty())
        return;
    const nomToken* entry = lexicon->LookForFirstLigand(key);
    if (!entry)
        return;
    auto* exact = new LigandNode(*entry);
    exact->delimBefore = first->delimBefore;
    DeleteAll();
    Append(exact);
    changed = true;
}
