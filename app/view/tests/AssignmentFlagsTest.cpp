// The assignment flags of a hovered object, and hovering that goes on when an object fails to
// show its feedback.
#include "AssignmentFlags.h"

#include "AppModelTestBed.h"
#include "RecordingPort.h"

#include "HoverCursor.h"
#include "ObjectHighlighters.h"
#include "ZVSpectrum.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace testbed;

// Records the tags it is asked to flag.
class Flagged : public TestObject {
public:
    using TestObject::TestObject;
    // Keeps the texts and not the pointers, so the tests compare values and need not know which
    // tag object was passed.
    void DrawAssignmentFlag(const ObjectHighlighterBase&, const std::set<ZVObjectTag*>& tags) const override
    {
        for (const ZVObjectTag* tag : tags)
            flagged.push_back(tag->GetText());
    }
    // Mutable because the drawing method that fills it is const.
    mutable std::vector<std::string> flagged;
};

class FailingHover : public TestObject {
public:
    using TestObject::TestObject;
    // Counts before it throws, so a failed call still shows in the count; OnExit does the same.
    void OnEnter(const ObjectHighlighterBase&, bool, bool, bool) override
    {
        ++entered;
        if (failEnter)
            throw std::runtime_error("enter failed");
    }
    void OnExit(const ObjectHighlighterBase&, bool, bool, bool) override
    {
        ++left;
        if (failExit)
            throw std::runtime_error("exit failed");
    }
    bool failEnter = false;
    bool failExit = false;
    int entered = 0;
    int left = 0;
};

class AssignmentFlags : public ::testing::Test {
protected:
    AssignmentFlags()
    {
        page = &document.NewPage();
        document.SetPort(&port);
        document.SetPageRectOnly({0, 0, 16000, 12000});
    }
    // Members are destroyed in reverse order, the port before the document, so the document has to
    // let go of the port while both still exist.
    ~AssignmentFlags() override { document.ClearPort(); }
    // Declared first, so the services exist before the document is built and outlast it.
    TestServices services;
    TestDocument document;
    RecordingPort port;
    Page* page = nullptr;
};

TEST_F(AssignmentFlags, TheObjectsSharingAnAssignmentTagAreFlaggedWithTheHoveredObjectsTags)
{
    Flagged& hovered = *Make<Flagged>(*page);
    Flagged& assigned = *Make<Flagged>(*page);
    Flagged& other = *Make<Flagged>(*page);
    Flagged& otherKind = *Make<Flagged>(*page);
    // Only the second object matches in both kind and text. The third differs in text alone and
    // the fourth in kind alone, so each condition is tested by itself.
    TestTag::Attach(hovered, kSpectrumAssignTag, "7.2-7.4,");
    TestTag::Attach(assigned, kSpectrumAssignTag, "7.2-7.4,");
    TestTag::Attach(other, kSpectrumAssignTag, "1.0-1.2,");
    TestTag::Attach(otherKind, "/QK/ZV/other", "7.2-7.4,");
    const HitBoxHighlighter highlighter(page, &port, nullptr);

    DrawObjectAssignmentFlag(highlighter, &hovered, false);
    // One entry, so the object was flagged once.
    EXPECT_EQ(assigned.flagged, (std::vector<std::string>{"7.2-7.4,"}));
    EXPECT_TRUE(other.flagged.empty()) << "another value";
    EXPECT_TRUE(otherKind.flagged.empty()) << "another kind of tag";

    // Leaving only invalidates; a null object or one without tags does nothing.
    assigned.flagged.clear();
    // The last argument is true when the hover ends. The list was emptied just before, so anything
    // found in it afterwards comes from these three calls.
    DrawObjectAssignmentFlag(highlighter, &hovered, true);
    DrawObjectAssignmentFlag(highlighter, nullptr, false);
    DrawObjectAssignmentFlag(highlighter, Make<Flagged>(*page), false);
    EXPECT_TRUE(assigned.flagged.empty());
}

TEST_F(AssignmentFlags, AnObjectThatFailsToEnterIsStillHoveredAndOneThatFailsToLeaveIsLeft)
{
    FailingHover& a = *Make<FailingHover>(*page);
    FailingHover& b = *Make<FailingHover>(*page);
    a.failEnter = true;
    // The exception reaches the caller, yet the object was recorded as hovered.
    EXPECT_THROW(UpdateObjectHit(document, &a, false, false), std::runtime_error);
    EXPECT_EQ(document.GetObjectHit(), &a) << "recorded, so that its highlight is taken down later";

    a.failExit = true;
    // Going from a to b leaves a first. That throws, so b is not entered and nothing is hovered
    // afterwards.
    EXPECT_THROW(UpdateObjectHit(document, &b, false, false), std::runtime_error);
    EXPECT_EQ(a.left, 1);
    EXPECT_EQ(document.GetObjectHit(), nullptr) << "left although leaving failed";
    // The same request again has nothing to leave and just enters b, which is why a's count stays
    // at 1.
    UpdateObjectHit(document, &b, false, false);
    EXPECT_EQ(document.GetObjectHit(), &b);
    EXPECT_EQ(a.left, 1) << "not left twice";
}

}  // namespace
