// Multicomponent substances ("ethanol compound with methanol (1:2)"): every component built
// alone and joined into one token, each the number of times the ratio says.
#include "ChemNameException.h"
#include "nomComponents.h"
#include "nomToken.h"
#include "qkStringUtils.h"

#include <string>
#include <vector>

namespace {

// The word that starts a further component: "compound with", "polymer with", "ether with".
bool nomStartsComponent(const LigandNode* n)
{
    return n->type == kTypeCompoundwith || n->subtype == kSubPolymerwith || n->subtype == kSubEtherwith;
}

}  // namespace

bool nomIsRatioNumber(const LigandNode* n, int* value)
{
    return n && (n->type == kTypeOrdinal || n->type == kTypeUnknown) && qk::IsInteger(n->name, value);
}

bool nomIsAddendCount(const LigandNode* n)
{
    return n->type == kTypePrefix && n->subtype != kSubPermult && n->subtype != kSubRingmult;
}

void Segment::DoCompoundWith()
{
    if (!first || !first->next)
        return;
    for (LigandNode* w = first->next; w; w = w->next) {
        if (!nomStartsComponent(w))
            continue;
        TempSegment word(lexicon);
        TempSegment rest(lexicon);
        TempSegment tail(lexicon);
        TempSegment salt(lexicon);
        {
            Segment after = SplitSegment(w->prev);
            word.AppendSegment(after);
            Segment r = word.SplitSegment(word.first);
            rest.AppendSegment(r);
        }
        LigandNode* next = rest.first;
        while (next && !nomStartsComponent(next))
            next = next->next;
        if (next) {
            Segment t = next->prev ? rest.SplitSegment(next->prev) : rest.SplitSegment(nullptr);
            tail.AppendSegment(t);
        }
        const std::string joining = word.first->name;
        std::vector<int> ratios;
        int firstRatio = 1;
        const bool compound = word.first->type == kTypeCompoundwith;
        if (compound) {
            // Every "and" after the first word, the one right after a one-word component too
            // ("hydrogen cyanide and methanol").
            const int conjunctions = rest.first ? CountTypedChunks(rest.first, kTypeConjunction) : 0;
            word.DeleteAll();
            // The salt run at the end stays outside the components.
            LigandNode* s = rest.LastChunkOf();
            if (s && s->subtype == kSubHydrochloride) {
                while (s->prev && (s->prev->subtype == kSubHydrochloride || nomIsAddendCount(s->prev)))
                    s = s->prev;
                Segment run = s->prev ? rest.SplitSegment(s->prev) : rest.SplitSegment(nullptr);
                salt.AppendSegment(run);
            }
            // The ratio: one whole number per component, never reading past the rest's first node.
            LigandNode* last = rest.LastChunkOf();
            int value = 0;
            if (last && last != rest.first && nomIsRatioNumber(last, &value) && nomIsRatioNumber(last->prev, &value)) {
                for (int k = 0; k < conjunctions + 1; ++k) {
                    last = rest.LastChunkOf();
                    if (!nomIsRatioNumber(last, &value) || last == rest.first)
                        break;
                    ratios.push_back(value);
                    rest.DeleteNode(last, false);
                }
                last = rest.LastChunkOf();
                if (nomIsRatioNumber(last, &value) && last != rest.first) {
                    firstRatio = value;
                    rest.DeleteNode(last, false);
                }
            }
        }
        if (compound) {
            // Bracketed descriptors were gathered for the whole name: those written after the
            // word are the later components' (they had all gone on the first component).
            std::vector<StereoObj> own;
            for (StereoObj& d : stereo) {
                if (d.component >= 1) {
                    --d.component;
                    rest.stereo.push_back(d);
                } else {
                    own.push_back(d);
                }
            }
            stereo = own;
        }
        ConsolidateChunks(false, false);
        DoStereo(false);
        if (!compound) {
            // The walk goes on after the word, which is this list's again.
            LigandNode* trigger = word.first;
            AppendSegment(word);
            AppendSegment(rest);
            AppendSegment(salt);
            AppendSegment(tail);
            w = trigger;
            continue;
        }
        MarkLeftoverRadicals();
        rest.ConsolidateAndedChunks(ratios);
        rest.ConsolidateChunks(false, false);
        rest.DoStereo(false);
        rest.MarkLeftoverRadicals();
        if (!IsFullyParsed() || !rest.IsFullyParsed()) {
            AppendSegment(rest);
            AppendSegment(salt);
            AppendSegment(tail);
            throw ChemNameException("Could not build multicomponent substance", 0);
        }
        CheckExacts();
        PurgeHeldStereo();
        rest.CheckExacts();
        rest.PurgeHeldStereo();
        if (firstRatio >= 2) {
            const LigandNode once(*first);
            for (int k = 1; k < firstRatio; ++k) {
                LigandNode copy(once);
                first->MergeIon(copy);
            }
        }
        const int times = ratios.size() == 1 ? ratios.front() : 1;
        for (int k = 0; k < times; ++k) {
            LigandNode copy(*rest.first);
            first->MergeIon(copy);
        }
        std::string name = first->name + " " + joining + " " + rest.first->name + " (" + std::to_string(firstRatio);
        for (auto r = ratios.rbegin(); r != ratios.rend(); ++r)
            name += ":" + std::to_string(*r);
        first->name = name + ")";
        rest.DeleteAll();
        AppendSegment(salt);
        AppendSegment(tail);
        return;
    }
}
