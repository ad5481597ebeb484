// Imine words written with two locants before them inside one ring system ("1,4-epimino") are
// bridges: their other reading, an infix, becomes a bridge root with a single bond at each end.
#include "nomToken.h"

void Segment::ClassifyBridgingImines()
{
    for (LigandNode* i = first; i; i = i->next) {
        if (i->type != kTypeImine || i->subtype != kSubInfix || CountPrevOrdinals(i, true, false) < 2)
            continue;
        const LigandNode* last = i->prev;
        const LigandNode* before = last->prev;
        if (before->NumPrimes() < last->NumPrimes())
            continue;
        i = ReplaceWithNextLexName(i);
        if (i->type == kTypeInfix) {
            i->type = kTypeRoot;
            i->subtype = kSubMethanobridge;
            i->SplitAttachOuts();
        }
    }
}
