// Heteroatom prefixes written right before one ring component of a fusion name ("[1,3]thiazole"
// in "thiazolo[5,4-d][1,3]thiazole", "[1,3]dioxolo"): they belong to that component alone, so
// the component is built with them on its own before it is fused.
#include "ChemNameException.h"
#include "nomToken.h"

namespace {

bool IsLocantToken(const LigandNode* n) { return n && n->IsUnknownOrOrdinal(); }

bool IsNumericLocant(const LigandNode* n) { return IsLocantToken(n) && n->BeginsWithDigit(); }

bool IsReplacement(const LigandNode* n) { return n && n->type == kTypeReplacement; }

// A counting prefix of a heteroatom ("di" of "dioxa"); "bis", ring and per-multipliers are not.
bool IsCountingPrefix(const LigandNode* n)
{
    return n && n->type == kTypePrefix && n->subtype != kSubPermult && n->subtype != kSubRingmult &&
        n->subtype != kSubKis;
}

// Sets a node's count for the length of a locant check and restores it however the check ends.
class CountOverride {
public:
    CountOverride(LigandNode* node, int count)
        : mNode(node)
        , mMultiplier(node->multiplier)
        , mValue(node->value)
    {
        node->multiplier = count;
        if (node->type == kTypePrefix)
            node->value = count;
    }
    ~CountOverride()
    {
        mNode->multiplier = mMultiplier;
        mNode->value = mValue;
    }
    CountOverride(const CountOverride&) = delete;
    CountOverride& operator=(const CountOverride&) = delete;

private:
    LigandNode* mNode;
    int mMultiplier;
    int mValue;
};

}  // namespace

LigandNode* Segment::MaybeMergeReplacementsForOneCore(LigandNode* core)
{
    if (!core)
        return nullptr;
    if (core->subtype == kSubBenzo || !IsReplacement(core->prev))
        return core;
    const bool prefixCore = core->type == kTypeOpfuser;
    if (prefixCore)
        core->type = kTypeRoot;

    // The run of heteroatoms and their count.
    int count = 0;
    LigandNode* from = core;
    for (LigandNode* n = core->prev; IsReplacement(n);) {
        LigandNode* before = n->prev;
        if (IsCountingPrefix(before)) {
            count += before->value;
            from = before;
            n = before->prev;
        } else {
            count += n->multiplier;
            from = n;
            n = before;
        }
    }

    // A fusion letter alone before the run ("cyclohepta[d]oxazole") is no locant of it: the
    // heteroatoms take their default places.
    const bool fusionLetter = IsLocantToken(from->prev) && !from->prev->BeginsWithDigit() &&
        from->prev->name.size() == 1 && core->LocantToAtomNum(from->prev->name, false, false, nullptr) < 0;
    // A ring that its heteroatoms fill but for one position cites none of their locants
    // (tetrazole): locants too few for the run belong to what stands before it
    // ("spiro[cyclohexane-1,9'-tetrazolo[5,1-b]quinazoline]").
    const bool filled = count >= 2 && count >= core->NumAtoms() - 1 && CountPrevOrdinals(from, true, false) < count;
    if (count >= 2 && !fusionLetter && !filled) {
        CountOverride counted(from, count);
        ConfirmMinimumOrdinals(from, *core, count, true);
    }

    // Which locants in front of the run go with it.
    bool takeLocants = count >= 1 && !filled;
    if (count == 2 && core->NumAtoms() == 5 && IsLocantToken(from->prev) && IsLocantToken(from->prev->prev) &&
        from->prev->name != "1" && from->prev->prev->name != "1")
        takeLocants = false;
    if (count == 1 && from->prev && from->prev->subtype != kSubClosed && IsLocantToken(from->prev->prev))
        takeLocants = false;
    for (int step = 0; takeLocants && step < count; ++step) {
        if (IsLocantToken(from) && from->IsNonNumericOrdinal())
            break;
        LigandNode* y = from->prev;
        if (IsNumericLocant(y) && y->prev && y->prev->type == kTypeLambda) {
            // A lambda designation ("1lambda4") that goes with the heteroatom.
            if (!CheckPrevOrdinal(y->prev, *core, 0, false) || !y->prev->prev)
                break;
            from = y->prev->prev;
            continue;
        }
        if (CheckPrevOrdinal(from, *core, 0, false))
            from = from->prev;
    }

    // Build the piece alone and put its one token back in the core's place.
    TempSegment tail(SplitSegment(core));
    tail.lexicon = lexicon;
    TempSegment piece(from->prev ? SplitSegment(from->prev) : SplitSegment(nullptr));
    piece.lexicon = lexicon;
    piece.ConsolidateChunks(true, false);
    LigandNode* result = piece.LastChunkOf();
    if (result && prefixCore)
        result->type = kTypeOpfuser;
    AppendSegment(piece);
    AppendSegment(tail);
    return result;
}
