// Compound number prefixes: number words written one after the other make one multiplier
// ("hen" + "icosa" = 21), a number word before "kis" makes a multiplier of compound groups, and a
// number word before "cyclo" or "spiro" counts its rings. Number readings that cannot stand
// alone are handed to the word's next reading.
#include "nomLexicon.h"
#include "nomToken.h"

#include <cmath>

namespace {

bool IsNumberPrefix(const LigandNode* n) { return n && n->type == kTypePrefix && n->subtype == kSubChainable; }

bool IsMultiplyingPrefix(const LigandNode* n)
{
    return n && n->type == kTypePrefix && n->subtype != kSubPermult && n->subtype != kSubRingmult;
}

int Digits(int value) { return value > 0 ? static_cast<int>(std::log10(static_cast<double>(value))) : 0; }

}  // namespace

void Segment::BuildPrefixChains()
{
    for (LigandNode* c = LastChunkOf(); c;) {
        LigandNode* resume = c->prev;
        if (IsNumberPrefix(c) && IsNumberPrefix(c->prev)) {
            // Higher orders come later in the word: "hen" (1) before "icosa" (20).
            int d = Digits(c->value);
            while (d > 0 && IsNumberPrefix(c->prev) && c->prev->value > 0 &&
                   d > std::log10(static_cast<double>(c->prev->value))) {
                LigandNode* lower = c->prev;
                c->value += lower->value;
                c->name = lower->name + c->name;
                d = Digits(lower->value);
                DeleteNode(lower, false);
            }
            resume = c->prev;
            if (c->value < 3) {
                c = ReplaceWithNextLexName(c);
                c = resume;
                continue;
            }
            c->subtype = kSubPrefix;
        }
        if (IsNumberPrefix(c) && c->next && c->next->subtype == kSubKis && c->next->value == 1) {
            c->name += c->next->name;
            c->subtype = kSubKis;
            DeleteNode(c->next, false);
        }
        LigandNode* after = c->next;
        const bool countsRings = IsNumberPrefix(c) || c->value == 2 || (IsMultiplyingPrefix(c) && c->value > 10);
        if (countsRings && after && after->type == kTypeCyclo && after->value == 1 &&
            (!after->next || after->next->IsUnknownOrOrdinal())) {
            after->name = c->name + after->name;
            after->value = c->value;
            DeleteNode(c, false);
            c = resume;
            continue;
        }
        if ((IsNumberPrefix(c) || (c->value == 2 && c->subtype != kSubKis && c->subtype != kSubRingmult)) && after &&
            after->type == kTypeSpiro) {
            if (!MaybeExpandOnePrefix(after, true)) {
                c = resume;
                continue;
            }
            c = resume;
            continue;
        }
        if (IsNumberPrefix(c)) {
            if (c->value < 3) {
                ReplaceWithNextLexName(c);
                c = resume;
                continue;
            }
            c->subtype = kSubPrefix;
        }
        c = resume;
    }
    // A "kis" of one or less stands only as the whole name.
    for (LigandNode* n = first; n;) {
        LigandNode* following = n->next;
        if (n->type == kTypePrefix && n->subtype == kSubKis && n->value <= 1 && (n->prev || n->next))
            if (LigandNode* reread = ReplaceWithNextLexName(n))
                following = reread->next;
        n = following;
    }
}
