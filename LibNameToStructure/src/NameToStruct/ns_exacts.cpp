// Whole names that the lexicon stores as one finished structure ("exact-" entries): the word
// pieces of such a name may also read as something else ("iso" + "octane"), so the stored
// structure replaces whatever the passes made of them.
#include "nomExacts.h"
#include "nomLexicon.h"
#include "nomToken.h"

namespace {

// Isotope labels that end the list ("(18O)water" puts its label last), with the locants right
// before them: they label the whole name and are no part of its key.
LigandNode* TrailingLabels(const Segment& list)
{
    LigandNode* last = nullptr;
    for (LigandNode* n = list.first; n; n = n->next)
        last = n;
    LigandNode* tail = nullptr;
    for (LigandNode* n = last; n && n->type == kTypeIsotope; n = n->prev)
        tail = n;
    if (!tail)
        return nullptr;
    while (tail->prev && tail->prev->IsUnknownOrOrdinal() && tail->prev->BeginsWithDigit())
        tail = tail->prev;
    return tail == list.first ? nullptr : tail;
}

}  // namespace

std::string nomExactKey(const Segment& list)
{
    if (!list.first || !list.lexicon)
        return {};
    std::string key = "exact-";
    const LigandNode* labels = TrailingLabels(list);
    for (const LigandNode* n = list.first; n && n != labels; n = n->next) {
        // A counted word was read as a count of something: the name is no longer the entry's;
        // a bracket counted by "bis" or "tris" keeps its count word in the key
        // ("sodium bis(trimethylsilyl)amide").
        if (n->multiplier == 2 || n->multiplier == 3)
            key += n->multiplier == 2 ? "bis" : "tris";
        else if (n->multiplier != 1)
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
    // The descriptors set on the structure the passes built name atoms of that structure: the
    // entry finds its own again ("meso-tartaric acid" had lost its meso form), and those it
    // cannot place are reported as discarded.
    for (StereoObj d : appliedStereo) {
        d.atom1 = -1;
        d.atoms.EmptyAndResize(0);
        exact->heldStereo.push_back(d);
    }
    appliedStereo.clear();
    Segment labels(lexicon);
    if (LigandNode* tail = TrailingLabels(*this)) {
        labels = SplitSegment(tail->prev);
    }
    DeleteAll();
    Append(exact);
    AppendSegment(labels);
    changed = true;
}
