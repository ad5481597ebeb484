// SD files and pages: structures stacked in a column with their data items, long files asking
// first, failed records, and records written from the groups and fragments of a selection.
#include "SDFilePages.h"

#include "AtomTestKit.h"
#include "ErrorReporting.h"
#include "PasteTestKit.h"
#include "ZvFileTypeService.h"
#include "ZvShellService.h"

#include "compatAlerts.h"
#include "compatHeadless.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace testbed;

namespace {

class SDFilePagesWindowShell : public TestShell {
public:
    // Answers 0 and touches neither the document nor the window information.
    std::int16_t UpdateDocWindow(Document&, const WindowInfo&) override { return 0; }
};

// The molfile of a record: its atom count, so records can be told apart.
class AtomCountMolfiles : public ZvFileTypeService {
public:
    std::int16_t ConvertTo(std::uint32_t type, const ZvSelection& selection, std::ostream* out, long, double,
                           double) override
    {
        // Serves one format into a real stream; any other request gets -50 and writes nothing. A
        // selection of three atoms writes "atoms 3".
        if (type != FileTypeCode("mMOL") || out == nullptr)
            return -50;
        *out << "atoms " << selection.RefreshCachedAtoms().size() << "\n";
        return 0;
    }
};

// The data goes between the molfile and the "$$$$" that ends the record, so it must bring its own
// line ends and the blank line closing each item.
std::string Record(const std::string& data = {}) { return std::string(kEthaneMolfile) + data + "$$$$\n"; }

// A negative bond count: the record's table cannot be read.
std::string FailedRecord()
{
    // The counts line announces one atom and -1 bonds. The record still ends in "$$$$", which lets
    // the reader find the next one.
    return "bad\n  prog\n\n  1 -1  0  0  0  0  0  0  0  0999 V2000\n"
           "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\nM  END\n$$$$\n";
}

// Each test gets a new fixture, and with it an empty page and its own services, so counts such as
// `repositions` start afresh.
struct SDFileTest : AtomPageTest {
    PasteServices paste;
    ScopedService<ZvShellService> shellSlot{ZvServices::Shell(), std::make_shared<SDFilePagesWindowShell>()};

    double BondLength() const { return page.GetDrawSetting(kZVXProp_BondLength).AsDouble(); }
    std::int16_t Read(const std::string& text)
    {
        // Uses the default object budget; the budget test calls ReadSDFile itself to pass its own.
        std::istringstream in(text);
        return ReadSDFile(page, in, false, 0);
    }
    std::vector<ZVFragment*> Fragments() const
    {
        std::vector<ZVFragment*> fragments;
        for (ZVObject* object : page.AllObjects().GetObjects())
            if (auto* fragment = dynamic_cast<ZVFragment*>(object))
                fragments.push_back(fragment);
        // Tests pick structures by index and take index 0 for the first one in the file, so the
        // order has to be fixed.
        std::sort(fragments.begin(), fragments.end(), ZVless());
        return fragments;
    }
    static qk::RectTemplate<double> BondBounds(ZVFragment* fragment)
    {
        // Collects everything in the fragment, then keeps just the bonds, so that the rectangle
        // leaves out atoms and their labels.
        ZVObjectSet<ZVObject*> objects;
        fragment->GetAllContainedObjects(objects);
        ZVObjectSet<ZVObject*> bonds;
        for (ZVObject* object : objects)
            if (dynamic_cast<ZVBond*>(object))
                bonds.insert(object);
        return bonds.GetRect();
    }
};

TEST_F(SDFileTest, StructuresStackInAColumnWithTheirDataItems)
{
    // Three records, two structures: the first holds data without a molfile. It must neither fail
    // the read nor pass its "lost" item on to the next structure.
    ASSERT_EQ(Read("> <lost>\nbefore any structure\n\n$$$$\n" + Record("> <MW>\n180.16\n\n") + Record()), 0);
    const std::vector<ZVFragment*> fragments = Fragments();
    ASSERT_EQ(fragments.size(), 2u);
    // The test bed's labels have fixed bounds; the bonds show where each structure went.
    const qk::RectTemplate<double> first = BondBounds(fragments[0]);
    const qk::RectTemplate<double> second = BondBounds(fragments[1]);
    // A larger top lies further down the page, so this asks for a gap of more than half a bond
    // length between the two.
    EXPECT_GT(second.top, first.bottom + BondLength() / 2);
    EXPECT_NEAR((second.left + second.right) / 2, (first.left + first.right) / 2, 1e-6);
    // The value comes without the blank line that ended it in the file.
    EXPECT_EQ(fragments[0]->GetAnnotation("MW"), "180.16");
    EXPECT_TRUE(fragments[0]->GetAnnotations().count("lost") == 0);
    EXPECT_TRUE(fragments[1]->GetAnnotations().empty());
    // Once for the whole file: each structure goes straight to its place in the column.
    EXPECT_EQ(paste.view->repositions, 1);
}

TEST_F(SDFileTest, AHundredRecordsAskFirst)
{
    // Alerts shown earlier would otherwise break the check below that 99 records ask nothing.
    compat::ClearShownAlerts();
    std::string file;
    for (int i = 0; i < 99; ++i)
        file += Record();
    ASSERT_EQ(Read(file), 0);
    EXPECT_TRUE(compat::ShownAlerts().empty());
    EXPECT_EQ(Fragments().size(), 99u);

    page.KillAllObjects();
    // The answer has to be queued before the read, which asks its question while it runs.
    compat::GetHeadless().PushAnswer(2);  // Cancel
    // One record more than the 99 above reaches the limit. Cancelling returns -128 and, as checked
    // last, leaves the page empty.
    EXPECT_EQ(Read(file + Record()), -128);
    ASSERT_FALSE(compat::ShownAlerts().empty());
    EXPECT_EQ(compat::ShownAlerts().back().message,
              "The file you are loading contains 100 structures. This could "
              "take a long time to load. Do you want to continue?");
    EXPECT_TRUE(page.GetObjects().empty());
}

TEST_F(SDFileTest, ThreeFailedRecordsInARowStopTheRead)
{
    // Two failures, then a good record: read on, and the failed records' data reach nothing.
    ASSERT_EQ(Read(FailedRecord() + "> <stray>\nx\n\n" + FailedRecord() + Record("> <ok>\n1\n\n")), 0);
    // The stray item follows the first failed record's "$$$$", so it heads the second one; it is
    // dropped with that record and does not reach the good structure.
    ASSERT_EQ(Fragments().size(), 1u);
    EXPECT_EQ(Fragments()[0]->GetAnnotation("ok"), "1");
    EXPECT_EQ(Fragments()[0]->GetAnnotations().count("stray"), 0u);

    page.KillAllObjects();
    // The same failed record, now three times running, gives 941. The good record after them is
    // not read, so one fragment remains, not two.
    EXPECT_EQ(Read(Record() + FailedRecord() + FailedRecord() + FailedRecord() + Record()), 941);
    EXPECT_EQ(GetOneStringError(), "Unknown error while parsing SDfile");
    EXPECT_EQ(Fragments().size(), 1u);  // what came before stays
}

TEST_F(SDFileTest, TheStructuresStopAtTheObjectBudget)
{
    // Like Read, but with the number of objects the structures may hold.
    const auto read = [this](const std::string& text, long budget) {
        std::istringstream in(text);
        return ReadSDFile(page, in, false, 0, budget);
    };
    // A record of ethane makes its two atoms, its bond and its fragment.
    ASSERT_EQ(read(Record() + Record(), 8), 0);
    EXPECT_EQ(Fragments().size(), 2u);
    page.KillAllObjects();
    // At four objects a record, two records fill the budget of 8 exactly and pass; a third would
    // bring the total to 12.
    EXPECT_EQ(read(Record() + Record() + Record(), 8), 941);
    EXPECT_EQ(GetOneStringError(), "The SD file is too large: its structures hold more than 8 objects.");
}

// With the counting converter installed, the structure part of each record is a single "atoms N"
// line, and the expected texts show just the order and the data items.
struct SDWriteTest : AtomPageTest {
    ScopedService<ZvFileTypeService> fileTypes{ZvServices::FileTypes(), std::make_shared<AtomCountMolfiles>()};

    // Builds a row of atoms 10 apart at height `y`, each bonded to the one before: three atoms
    // stand at x 0, 10 and 20 with two bonds.
    ZVFragment* Chain(int atoms, double y)
    {
        ZVFragment* fragment = page.MakeZVFragment(-1);
        ZVAtom* previous = nullptr;
        for (int i = 0; i < atoms; ++i) {
            ZVAtom* atom = AtomAt(i * 10, y, fragment);
            // The first atom has no neighbour yet.
            if (previous)
                Bond(previous, atom);
            previous = atom;
        }
        return fragment;
    }
};

TEST_F(SDWriteTest, OneRecordPerTopLevelThingInDrawingOrderWithSortedData)
{
    ZVFragment* two = Chain(2, 0);
    ZVFragment* three = Chain(3, 50);
    ZVGroup* group = page.MakeZVGroup(-1);
    ZVFragment* inner = Chain(4, 100);
    // Once in the group, the fragment is no longer a top-level thing: the group gives the one
    // record, with the fragment's four atoms.
    inner->SetGroup(group);
    // Set in reverse order, so that A before B in the output can come from sorting alone.
    three->SetAnnotation("B", "2");
    three->SetAnnotation("A", "1");
    (void)two;
    const std::string text = WriteSDFile(page.AllObjects());
    EXPECT_EQ(text,
              "atoms 2\n$$$$\n"
              "atoms 3\n>  <A>\n1\n\n>  <B>\n2\n\n$$$$\n"
              "atoms 4\n$$$$\n");
}

TEST_F(SDWriteTest, OfTwoObjectsOfARecordCarryingOneNameTheOneDrawnLaterWins)
{
    ZVFragment* fragment = Chain(2, 0);
    // The page holds a single fragment, so whichever atom comes first belongs to the same record.
    ZVAtom* atom = *page.AllObjects().RefreshCachedAtoms().begin();
    fragment->SetAnnotation("ID", "fragment");
    atom->SetAnnotation("ID", "atom");
    fragment->SetAnnotation("only", "kept");
    struct Case {
        ZVObject* brought;
        const char* winner;
    };
    // The fragment comes to the front twice, before and after the atom, showing that the winner
    // follows the current drawing order and not the kind of object. The "only" item, carried by
    // one object, is written each time.
    for (const Case& c : {Case{fragment, "fragment"}, Case{atom, "atom"}, Case{fragment, "fragment"}}) {
        c.brought->BringToFront();
        EXPECT_EQ(WriteSDFile(page.AllObjects()),
                  std::string("atoms 2\n>  <ID>\n") + c.winner + "\n\n>  <only>\nkept\n\n$$$$\n")
            << c.winner;
    }
}

TEST_F(SDWriteTest, TextsAloneGiveNothing)
{
    // A text has no structure to convert, so not even an empty record with its "$$$$" is written.
    Make<TestText>(page);
    EXPECT_EQ(WriteSDFile(page.AllObjects()), "");
}

}  // namespace
