#pragma once
// Lays a drawn reaction out anew: one linear scheme with its arrows horizontal on one line,
// reactants, products and plus signs one bond length apart, conditions stacked on their arrows,
// the row wrapped to the page layout's width and put back where the reaction stood. Captions under
// a structure and the brackets of bracketed groups go with their structures. Each change records
// its own undo step; neatening opens no record of its own. Main thread only.

#include "RxnScheme.h"
#include "ZVObjectSet.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <map>
#include <memory>
#include <vector>

class BracketedGroup;
class ZVObject;
class ZVText;
class ZvSelection;

// One piece of the straightened row: a component with what it holds, a plus sign, or an arrow
// with its conditions. The bounds are those after straightening and are never updated.
class RxnPart {
public:
    RxnPart() = default;
    RxnPart(const RxnPart&) = default;
    RxnPart& operator=(const RxnPart&) = default;
    virtual ~RxnPart() = default;

    ZVObjectSet<ZVObject*> objects;
    qk::RectTemplate<double> bounds;
};

class RxnNeatener {
public:
    using Point = qk::PointTemplate3D<double>;
    using Rect = qk::RectTemplate<double>;

    // The selection's reaction schemes, objects and bracket analysis.
    explicit RxnNeatener(const ZvSelection& selection);
    // A scheme a caller built: no selection objects, no brackets.
    explicit RxnNeatener(const RxnScheme& scheme);
    RxnNeatener(const RxnNeatener&) = delete;
    RxnNeatener& operator=(const RxnNeatener&) = delete;
    virtual ~RxnNeatener() = default;

    // Exactly one linear scheme, and (from a selection) nothing else selected but captions under
    // its structures and brackets.
    bool IsNeatenable();
    // The first scheme on one line; fills the parts.
    void StraightenReaction(bool insertPlus);
    // 0 laid out at the width, 1 cannot be wrapped at it, 2 the last line too short. The rect
    // receives the block's bounds; the line count (may be null) is set only with 0.
    int TestWrapToWidth(double width, Rect& rect, bool apply, int* lineCount) const;
    // The widest layout within the width whose last line is at least half the block's width.
    void WrapToWidth(double width);
    // Wraps to the page layout, puts the block back in place and moves captions and brackets.
    void Wrap(bool reposition);

    const std::vector<RxnPart>& Parts() const { return m_parts; }
    const ZVObjectSet<ZVObject*>& Objects() const { return m_objects; }

private:
    double BondLength() const;
    double TotalWidth() const;

    const ZVObjectSet<ZVObject*>* m_selectionObjects = nullptr;
    std::vector<RxnScheme> m_schemes;
    std::vector<RxnPart> m_parts;
    ZVObjectSet<ZVObject*> m_objects;
    std::map<ZVText*, ZVObject*> m_captionOwners;
    std::map<ZVText*, Point> m_captionOffsets;
    Rect m_savedRect;
    bool m_hasBrackets = false;
    std::vector<std::shared_ptr<const BracketedGroup>> m_brackets;
};

// A quick look at the kinds of objects selected.
bool MightBeAReaction(const ZvSelection& selection);
bool IsNeatenableSelection(const ZvSelection& selection);
// True when the reaction was neatened.
bool NeatenReaction(const ZvSelection& selection, bool insertPlus, bool reposition);
bool NeatenReaction(const RxnScheme& scheme, bool insertPlus, bool reposition);
