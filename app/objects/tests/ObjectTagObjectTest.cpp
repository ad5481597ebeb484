// Tag objects taken off their owners while undo is off: the owner's replaced or removed tag is
// destroyed, never left behind unlisted.

#include "ObjectTagObject.h"
#include "GraphicObjectServices.h"

#include "AtomTestKit.h"
#include "ZVAtom.h"

#include <gtest/gtest.h>

#include <string>

using namespace testbed;

namespace {

// A real tag object that counts its destruction.
class CountedTag : public ZVObjectTagObject {
public:
    CountedTag(Page* page, std::string name, int& gone)
        : ZVObjectTagObject(page, std::move(name))
        , m_gone(gone)
    {
    }
    ~CountedTag() override { ++m_gone; }

private:
    int& m_gone;
};

struct ObjectTagOwners : AtomPageTest {
    ObjectTagOwners()
        : previous(ZvServices::Graphics().Install(nullptr))
    {
        InstallGraphicObjectServices();
    }
    ~ObjectTagOwners() override { ZvServices::Graphics().Install(previous); }

    CountedTag* Attach(ZVObject& owner, const std::string& kind)
    {
        auto* tag = new CountedTag(&page, kind, gone);
        owner.SetTag(kind, tag, false);
        return tag;
    }

    std::shared_ptr<ZvGraphicService> previous;
    int gone = 0;
};

TEST_F(ObjectTagOwners, WithoutUndoARemovedOrReplacedTagIsDestroyed)
{
    // "ZV/OrigID" is the enumerator's tracing tag; "stereo" and "number" show the atom's own
    // values, which a replaced tag must leave as they are.
    for (const std::string kind : {"ZV/OrigID", "stereo", "number"}) {
        SCOPED_TRACE(kind);
        gone = 0;
        ZVAtom* atom = AtomAt(0, 0);
        UndoDisabler noUndo(&document);
        Attach(*atom, kind);
        atom->SetTag(kind, nullptr, false);
        EXPECT_EQ(atom->GetTag(kind), nullptr);
        EXPECT_EQ(gone, 1);

        Attach(*atom, kind);
        CountedTag* second = Attach(*atom, kind);
        EXPECT_EQ(gone, 2);
        EXPECT_EQ(atom->GetTag(kind), second);
        EXPECT_EQ(second->GetOwner(), atom);
        atom->SetTag(kind, second, false);  // the tag already there stays
        EXPECT_EQ(gone, 2);
        EXPECT_EQ(atom->GetTag(kind), second);
        atom->Delete();
    }
}

}  // namespace
