// Joining peaks of a spectrum to atoms of a structure through tags: making, clearing, enabling,
// undo and redo, and what the spectrum shows for an assigned peak.

#include "AtomTestKit.h"
#include "ModelSlotKit.h"

#include "EnableVisitor.h"
#include "ModelServices.h"
#include "ObjectTagObject.h"
#include "OpenFile.h"
#include "SpectrumAssignment.h"
#include "TableObjectServices.h"
#include "ZVSpectrumObject.h"
#include "ZvSelection.h"
#include "ZvTableService.h"
#include "ZvToolService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace testbed;
using Point = ZVObject::Point;

// 1H NMR in ppm: two three-point lines at 2.0 and 7.25 ppm on a zero baseline.
const char* const kNMR = "##TITLE=ethyl fragment\n##DATA TYPE=NMR SPECTRUM\n"
                         "##XUNITS=PPM\n##YUNITS=ARBITRARY UNITS\n##XFACTOR=1\n##YFACTOR=1\n"
                         "##FIRSTX=0\n##LASTX=14.75\n##NPOINTS=60\n##XYDATA=(X++(Y..Y))\n"
                         "0 0 0 0 0 0 0 0 20 60 20\n2.5 0 0 0 0 0 0 0 0 0 0\n5 0 0 0 0 0 0 0 0 30 100\n"
                         "7.5 30 0 0 0 0 0 0 0 0 0\n10 0 0 0 0 0 0 0 0 0 0\n12.5 0 0 0 0 0 0 0 0 0 0\n##END=\n";
// Points are 14.75 / 59 = 0.25 ppm apart. The first line covers 1.75, 2.0 and 2.25, and its region
// reaches half a step further on both sides, 1.625 to 2.375; the second covers 7.0 to 7.5, which
// gives 6.875 to 7.625. A comma follows each range, the last included, and the tests compare this
// text exactly.
const char* const kBothPeaks = "1.625-2.375,6.875-7.625,";

class SpectrumAssignmentStackingTools : public TestTools {
public:
    // Does nothing, so these tools move no objects on the test page.
    void DistributePictLikeThingsVertically(Page&, const std::vector<ZVObject*>&) override { }
};

// A page with one spectrum of two peaks and two bonded atoms. The members previous, tools and
// model are built in that order before the constructor's body runs, so the tools above are in
// place when the spectrum is read.
struct SpectrumAssignment : AtomPageTest {
    SpectrumAssignment()
        : previous(ZvServices::Tables().Install(nullptr))
    {
        // The initializer of previous has emptied the table slot and kept the old service, which
        // the destructor puts back for the tests that follow.
        InstallTableObjectServices();
        InstallUndoServices();
        std::istringstream in(kNMR);
        // ASSERT cannot be used in a constructor, so a failed read can leave spectrum null; for
        // that reason each test checks the pointer first.
        EXPECT_EQ(ReadSpectrum(&page, in), 0);
        spectrum =
            page.PictLikeThings().empty() ? nullptr : dynamic_cast<ZVSpectrumObject*>(page.PictLikeThings().back());
        methyl = AtomAt(6000, 100);
        methylene = AtomAt(6500, 100);
        bond = Bond(methyl, methylene);
    }
    ~SpectrumAssignment() override { ZvServices::Tables().Install(previous); }

    // Lassoes the objects and the given peaks, nothing else.
    void Select(const std::vector<ZVObject*>& objects, const std::vector<int>& peaks)
    {
        // The old selection has to go first, and ModifiedLasso comes last, once the new one is
        // complete. Peaks count from 0: 0 is the line at 2.0 ppm, 1 the one at 7.25 ppm.
        page.NothingLassoed();
        for (ZVObject* object : objects)
            object->SetLassoed(true);
        for (int peak : peaks)
            spectrum->AddSelected(peak);
        page.ModifiedLasso();
    }
    static std::vector<std::string> TagValues(const ZVObject* object)
    {
        // Sorted so that the order of an object's tags does not matter. Duplicates stay, so an
        // object tagged twice with the same text shows two entries.
        std::vector<std::string> values;
        for (const ZVObjectTag* tag : object->GetTags())
            if (tag->GetName() == kSpectrumAssignTag)
                values.push_back(TagValueText(*tag));
        std::sort(values.begin(), values.end());
        return values;
    }
    EnableStatus Enabled(EnableCallback callback)
    {
        EnableVisitor visitor(&document, &page, nullptr);
        return callback(&visitor);
    }
    // Both commands act on the lassoed part of the page, so a test must call Select before them.
    void Make() { MakeSpectrumStructureAssignment(page.LassoedOnly()); }
    void Clear() { ClearSpectrumStructureAssignment(page.LassoedOnly()); }

    std::shared_ptr<ZvTableService> previous;
    ScopedService<ZvToolService> tools{ZvServices::Tools(), std::make_shared<SpectrumAssignmentStackingTools>()};
    ModelSlot model;
    ZVSpectrumObject* spectrum = nullptr;
    ZVAtom* methyl = nullptr;
    ZVAtom* methylene = nullptr;
    ZVBond* bond = nullptr;
};

using Values = std::vector<std::string>;

TEST_F(SpectrumAssignment, MakingTagsEverySelectedObjectWithBothPeaksAndUndoRedoGoThroughEachOther)
{
    ASSERT_NE(spectrum, nullptr);
    EXPECT_EQ(Enabled(EnableIfSpectrumStructureAssignable), kDisabled);  // nothing selected
    EXPECT_EQ(Enabled(EnableIfSpectrumStructureClearable), kHidden);

    Select({methyl, methylene, bond}, {0, 1});
    EXPECT_EQ(Enabled(EnableIfSpectrumStructureAssignable), kEnabled);
    // Drops earlier steps, so that the labels below come from Make alone.
    document.undoSteps.clear();
    Make();
    for (const ZVObject* object : std::vector<const ZVObject*>{methyl, methylene, bond, spectrum})
        EXPECT_EQ(TagValues(object), Values{kBothPeaks});
    // 242 is the label after a make and 245 after a clear. Undoing one records the other, which is
    // how redo works here: the second PerformUndoSteps undoes the undo.
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{242}));
    EXPECT_TRUE(document.IsModified());

    document.PerformUndoSteps();
    for (const ZVObject* object : std::vector<const ZVObject*>{methyl, methylene, bond, spectrum})
        EXPECT_EQ(TagValues(object), Values{});
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{245}));

    document.PerformUndoSteps();  // redo
    for (const ZVObject* object : std::vector<const ZVObject*>{methyl, methylene, bond, spectrum})
        EXPECT_EQ(TagValues(object), Values{kBothPeaks});
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{242}));
}

TEST_F(SpectrumAssignment, ASecondAssignmentAddsTagsOnAPartOfThePageButNotOnTheWholePage)
{
    ASSERT_NE(spectrum, nullptr);
    Select({methyl}, {0});
    Make();
    EXPECT_EQ(TagValues(methyl), Values{"1.625-2.375,"});

    // Still assignable from a part of the page: the same selection gets a second tag.
    EXPECT_EQ(Enabled(EnableIfSpectrumStructureAssignable), kEnabled);
    EXPECT_EQ(Enabled(EnableIfSpectrumStructureClearable), kHidden);
    Make();
    // A second make with the same peaks is not merged with the first, so the same text is there
    // twice.
    EXPECT_EQ(TagValues(methyl), (Values{"1.625-2.375,", "1.625-2.375,"}));

    // With the whole page selected, the existing assignment swaps the two commands: clearing is
    // offered and making is hidden. Make adds nothing even when called directly, as the still
    // untagged methylene atom shows.
    std::vector<ZVObject*> everything(page.GetObjects().begin(), page.GetObjects().end());
    Select(everything, {1});
    ASSERT_TRUE(page.LassoedOnly().ContainsAllObjects());
    EXPECT_EQ(Enabled(EnableIfSpectrumStructureAssignable), kHidden);
    EXPECT_EQ(Enabled(EnableIfSpectrumStructureClearable), kEnabled);
    Make();
    EXPECT_EQ(TagValues(methylene), Values{});
}

TEST_F(SpectrumAssignment, ClearingFromOneAtomClearsThatAssignmentEverywhereAndUndoPutsItBack)
{
    ASSERT_NE(spectrum, nullptr);
    Select({methyl, methylene}, {0});
    Make();
    Select({methylene}, {1});
    Make();
    EXPECT_EQ(TagValues(spectrum), (Values{"1.625-2.375,", "6.875-7.625,"}));

    // The methyl atom alone: its assignment goes from it, the other atom and the spectrum; the
    // methylene atom's other assignment stays.
    Select({methyl}, {});
    // No peak is selected; the tag on the atom is enough to find the assignment.
    EXPECT_EQ(Enabled(EnableIfSpectrumStructureClearable), kEnabled);
    EXPECT_EQ(Enabled(EnableIfSpectrumStructureAssignable), kHidden);
    document.undoSteps.clear();
    // Tags are matched by their text: 1.625-2.375 goes from all three objects that carry it,
    // though two of them are not selected, and 6.875-7.625 stays.
    Clear();
    EXPECT_EQ(TagValues(methyl), Values{});
    EXPECT_EQ(TagValues(methylene), Values{"6.875-7.625,"});
    EXPECT_EQ(TagValues(spectrum), Values{"6.875-7.625,"});
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{245}));

    // The tags return to both atoms and the spectrum, although methyl is the one object lassoed.
    document.PerformUndoSteps();
    EXPECT_EQ(TagValues(methyl), Values{"1.625-2.375,"});
    EXPECT_EQ(TagValues(methylene), (Values{"1.625-2.375,", "6.875-7.625,"}));
    EXPECT_EQ(TagValues(spectrum), (Values{"1.625-2.375,", "6.875-7.625,"}));
    document.PerformUndoSteps();  // redo: the undo of the restoring make takes the text's tags
    EXPECT_EQ(TagValues(methyl), Values{});
    EXPECT_EQ(TagValues(spectrum), Values{"6.875-7.625,"});
}

TEST_F(SpectrumAssignment, UndoingAMakeTakesOnlyTheTagsOfItsOwnText)
{
    ASSERT_NE(spectrum, nullptr);
    Select({methyl}, {1});
    Make();
    Select({methyl}, {0});
    document.undoSteps.clear();
    Make();
    // The atom already held 6.875-7.625 before this make, so an undo that went by object instead
    // of by text would remove that tag too.
    document.PerformUndoSteps();
    EXPECT_EQ(TagValues(methyl), Values{"6.875-7.625,"});
    EXPECT_EQ(TagValues(spectrum), Values{"6.875-7.625,"});
}

TEST_F(SpectrumAssignment, NeitherCommandRunsWithoutBothSidesOrOnAReadOnlyDocument)
{
    ASSERT_NE(spectrum, nullptr);
    Select({methyl}, {});
    EXPECT_EQ(Enabled(EnableIfSpectrumStructureAssignable), kDisabled);
    // Called although it is disabled: the command has to check for both sides itself and leave no
    // tags.
    Make();
    Select({}, {0});
    EXPECT_EQ(Enabled(EnableIfSpectrumStructureAssignable), kDisabled);
    Make();
    EXPECT_EQ(TagValues(methyl), Values{});
    EXPECT_EQ(TagValues(spectrum), Values{});
    // Nothing assigned: nothing to clear.
    EXPECT_EQ(Enabled(EnableIfSpectrumStructureClearable), kHidden);

    Select({methyl}, {0});
    document.SetViewOnly(true);
    Make();
    EXPECT_EQ(TagValues(methyl), Values{});
    // Made writable for one Make, so that Clear then has an assignment it must leave alone.
    document.SetViewOnly(false);
    Make();
    document.SetViewOnly(true);
    Clear();
    EXPECT_EQ(TagValues(methyl), Values{"1.625-2.375,"});
}

TEST_F(SpectrumAssignment, AnAssignedPeakUnderThePointerFindsItsTags)
{
    ASSERT_NE(spectrum, nullptr);
    Select({methyl}, {1});
    Make();
    // The hit index is the peak's index: 1 finds the tag for 7.25 ppm, while 0 has no assignment
    // and finds none.
    spectrum->SetSubIndexOfHit(SubIndex(1));
    const std::set<ZVObjectTag*> found = spectrum->GetSelectedSubobjectTags();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(TagValueText(**found.begin()), "6.875-7.625,");
    spectrum->SetSubIndexOfHit(SubIndex(0));
    EXPECT_TRUE(spectrum->GetSelectedSubobjectTags().empty());

    // The atom's tag flags the peak's region of the plot.
    RecordingHighlighter highlighter;
    // These are the atom's tags, not the spectrum's own, so the spectrum has to find its peak from
    // a tag held by another object.
    const std::set<ZVObjectTag*> atomTags(methyl->GetTags().begin(), methyl->GetTags().end());
    spectrum->DrawAssignmentFlag(highlighter, atomTags);
    EXPECT_FALSE(highlighter.primitives.empty());
}

}  // namespace
