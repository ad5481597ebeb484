/*
 * Gives layout tests objects with real geometry: a transform's translation is added to stored
 * coordinates, and a group works out its bounds from its members whenever asked, so moving a group
 * shows through the blocks inside it. The page base sets the preferences, page size and margins
 * before a test body runs; the test then makes groups, attaches terms and sets splitters.
 */
#pragma once
// Pages for the publishing-layout tests: blocks that move when transformed, groups whose bounds
// are their members', and tags that follow their owner.

#include "AppModelTestBed.h"
#include "Page.h"
#include "Splitters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vosktest {

using Rect = qk::RectTemplate<double>;
using Matrix = qk::MatrixTemplate2D<double>;

// Top, left, bottom, right, for comparisons.
inline std::vector<double> Sides(const Rect& r) { return {r.top, r.left, r.bottom, r.right}; }

// Applies the translation only, e across and f down; scaling or rotation in the matrix has no
// effect.
inline void Shift(Rect& r, const Matrix& m)
{
    r.left += m.e;
    r.right += m.e;
    r.top += m.f;
    r.bottom += m.f;
}

class Block : public testbed::TestObject {
public:
    using testbed::TestObject::TestObject;
    void Transform(const Matrix& m) override
    {
        Shift(bounds, m);
        position = {position.x + m.e, position.y + m.f, 0};
        // Called last, so the base class works with a block that has already moved.
        testbed::TestObject::Transform(m);
    }
};

// A tag moved by its own transform and by its owner's.
class Term : public testbed::TestTag {
public:
    using TestTag::TestTag;
    void Transform(const Matrix& m) override { SetPos({position.x + m.e, position.y + m.f, 0}); }
    // The owner's translation is applied unchanged, which keeps the tag's offset from its owner.
    void TransformedParent(const Matrix& m) override { Transform(m); }
    template <class Owner>
    static Term* Attach(Owner& owner, std::string kind, const Rect& box, std::string text = "1")
    {
        auto* tag = new Term(owner.GetPage(), std::move(kind));
        tag->text = std::move(text);
        tag->bounds = box;
        // A term's position is the lower left corner of its box, unlike a block's, which is the
        // upper left: {0, 0, 100, 200} gives (0, 100).
        tag->position = {box.left, box.bottom, 0};
        return owner.AttachTag(tag);
    }
};

class Group : public testbed::TestGroup {
public:
    using testbed::TestGroup::TestGroup;
    Rect GetBoundsWithoutTags() const override
    {
        // Starts from a default rectangle, which is also the result for a group without members.
        Rect r;
        for (const ZVObject* member : members)
            r = r | member->GetBoundsWithoutTags();
        return r;
    }
};

// A page 8000 wide and 10000 high with splitters switched on.
class VoskPageBase {
protected:
    VoskPageBase()
    {
        services.preferences->values["splitters"] = ZVVariant(true);
        services.preferences->values["tolerance"] = ZVVariant(5);
        page.SetInternRect({0, 0, 10000, 8000});
        document.SetPrintMargins({720, 720, 720, 720});
    }
    Block* MakeBlock(const Rect& r)
    {
        Block* block = testbed::Make<Block>(page);
        block->bounds = r;
        block->position = {r.left, r.top, 0};
        return block;
    }
    Group* MakeGroup(const Rect& r)
    {
        Group* group = testbed::Make<Group>(page);
        // The single member gives the group exactly the bounds r.
        MakeBlock(r)->SetGroup(group);
        return group;
    }
    void Splitters(const std::vector<std::pair<double, PageDefinition>>& lines)
    {
        std::vector<Splitter> list;
        for (const auto& [y, definition] : lines)
            list.emplace_back(y, definition);
        page.SetSplitters(list);
    }

    testbed::TestServices services;
    testbed::TestDocument document;
    // Declared last because it needs the document, which in turn is built after the services.
    Page& page = document.NewPage();
};

class VoskPage : public ::testing::Test, protected VoskPageBase { };

}  // namespace vosktest
