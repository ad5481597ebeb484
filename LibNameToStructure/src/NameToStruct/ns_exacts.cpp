// Whole names that the lexicon stores as one finished structure ("exact-" entries): the word
// pieces of such a name may also read as something else ("iso" + "octane"), so the stored
// structure replaces whatever the passes made of them.
#include "nomComponents.h"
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

// The key of the words from `from` up to `stop` (not included), or an empty text.
std::string RunKey(const Lexicon* lexicon, const LigandNode* from, const LigandNode* stop)
{
    if (!from || !lexicon)
        return {};
    // One ion word keeps its reading where a whole name has its letters: "hydrogensulfide" is
    // HS-, "hydrogen sulfide" in two words the hydride.
    if (from->next == stop) {
        const auto [begin, end] = lexicon->tokens.equal_range(from->name);
        for (auto it = begin; it != end; ++it)
            if (it->second->type == kTypeCounterion)
                return {};
    }
    std::string key = "exact-";
    for (const LigandNode* n = from; n && n != stop; n = n->next) {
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
    return lexicon->IsKey(key) ? key : std::string();
}

// A word that ends a component: the joining words, and the water or hydrogen halide word with
// its count ("monohydrate").
bool EndsComponent(const LigandNode* n)
{
    if (n->type == kTypeCompoundwith || n->type == kTypeConjunction || n->subtype == kSubHydrochloride)
        return true;
    return nomIsAddendCount(n) && n->next && n->next->subtype == kSubHydrochloride;
}

}  // namespace

std::string nomExactKey(const Segment& list) { return RunKey(list.lexicon, list.first, TrailingLabels(list)); }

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

void Segment::CheckComponentExacts()
{
    bool several = false;
    for (const LigandNode* n = first; n && !several; n = n->next)
        several = EndsComponent(n) && n->subtype != kSubPolymerwith && n->subtype != kSubEtherwith;
    if (!several || !nomExactKey(*this).empty())
        return;
    // The ratio ends the last component; water or hydrogen halide words may follow it ("(1:1)
    // hydrate").
    LigandNode* ratio = nullptr;
    for (LigandNode* n = first; n; n = n->next) {
        const bool addend = n->subtype == kSubHydrochloride || (nomIsAddendCount(n) && n->next);
        ratio = nomIsRatioNumber(n) ? (ratio ? ratio : n) : (ratio && addend ? ratio : nullptr);
    }
    LigandNode* from = first;
    while (from && from != ratio) {
        if (EndsComponent(from)) {
            from = from->next;
            continue;
        }
        LigandNode* stop = from->next;
        while (stop && stop != ratio && !EndsComponent(stop))
            stop = stop->next;
        const std::string key = RunKey(lexicon, from, stop);
        const nomToken* entry = key.empty() ? nullptr : lexicon->LookForFirstLigand(key);
        if (entry) {
            auto* exact = new LigandNode(*entry);
            exact->delimBefore = from->delimBefore;
            InsertNodeBefore(exact, from);
            while (from != stop) {
                LigandNode* gone = from;
                from = from->next;
                DeleteNode(gone, false);
            }
            changed = true;
        }
        from = stop;
    }
}
