/*
 * Checks how one EnableVisitor pass decides whether menu items are enabled, disabled or hidden,
 * and what it reports about selection, geometry and click position. Tests register handlers whose
 * callbacks give fixed answers, build a visitor, and let it write a status and mark into an Item.
 * The visitor keeps answers for its own lifetime, so handlers are registered before it is built
 * and a new visitor stands for a new pass. The selection tests instead fill the service doubles
 * and query the visitor directly.
 */
#include "EnableVisitor.h"
#include "CommandStash.h"
#include "CommandTestKit.h"
#include "DocScale.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace cmdtest;

namespace {

// Counts callback calls, keyed by the answer as text or by "select". It is global because the
// callbacks are plain functions that cannot carry state. Counts carry over between tests, so a
// test that checks them must clear it first.
std::map<std::string, int> gAsked;

// Each Answer makes a separate function, so handlers with the same Answer share one callback. That
// sharing is what the caching checks depend on.
template <int Answer>
EnableStatus Answering(EnableVisitor*)
{
    ++gAsked[std::to_string(Answer)];
    return Answer;
}

// Passes the status through unchanged and always marks with 2, so a mark of 2 shows that this
// callback was asked.
SelectionResult Checking(EnableVisitor*, CommandNumber, EnableStatus status)
{
    ++gAsked["select"];
    return {status, 2};
}

// A menu item that keeps what it was shown.
class Item : public Enableable {
public:
    explicit Item(CommandNumber command)
        : Enableable(command)
    {
    }
    void Enable(EnableStatus status) override { enabled = status; }
    void Select(SelectionStatus status) override { mark = status; }
    // Starts at -1, a value that no test expects, so a visit that fails to call Enable or Select
    // is noticed.
    EnableStatus enabled = -1;
    SelectionStatus mark = -1;
};

void Nothing(Document*) { }

TEST(EnableVisitor, OnePassTable)
{
    CommandServices services;
    const Registrations cleanup{9301, 9302, 9303, 9304, 9305, 9306, 9307, 9308, 9309};
    const Live<VoidCommandHandlerDoc> shared2a(9301, "", Nothing, Answering<2>, Checking);
    const Live<VoidCommandHandlerDoc> shared2b(9302, "", Nothing, Answering<2>, nullptr);
    const Live<VoidCommandHandlerDoc> shared5a(9303, "", Nothing, Answering<5>, nullptr);
    const Live<VoidCommandHandlerDoc> shared5b(9304, "", Nothing, Answering<5>, nullptr);
    const Live<VoidCommandHandlerDoc> zero(9305, "", Nothing, Answering<0>, Checking);
    const Live<VoidCommandHandlerDoc> seven(9306, "", Nothing, Answering<7>, nullptr);
    const Live<VoidCommandHandlerDoc> hidden(9307, "", Nothing, Answering<3>, Checking);
    const Live<VoidCommandHandlerDoc> noCallback(9308, "", Nothing, nullptr, Checking);
    gAsked.clear();

    // Built after the handlers, because a callback first listed after the pass began counts as
    // hidden. All rows share this visitor, and their order matters: 9301 fills the cache that 9302
    // reads.
    EnableVisitor visitor(nullptr, nullptr, nullptr);
    struct Row {
        CommandNumber command;
        bool enabled;
        EnableStatus status;
        SelectionStatus mark;
    };
    const std::vector<Row> rows = {
        {9301, false, 2, 2},  // the select callback is asked with the status found
        {9302, false, 2, 0},  // the same callback, from the cache
        {9303, false, 2, 0},  // 5: disabled, not cached
        {9304, false, 2, 0}, {9305, false, 3, 0},  // 0: hidden, not cached, no select callback
        {9306, false, 3, 0},  // 7 likewise
        {9307, false, 3, 0},  // hidden: mark 0, the select callback is not asked
        {9308, false, 3, 0},  // no enable callback: hidden
        {9309, false, 3, 0},  // no handler: hidden
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        // A new item for each row, since an item holds on to the enable index it finds.
        Item item(row.command);
        EXPECT_EQ(visitor.VisitEnableable(&item), row.enabled);
        EXPECT_EQ(item.enabled, row.status);
        EXPECT_EQ(item.mark, row.mark);
    }
    EXPECT_EQ(gAsked["2"], 1) << "a cached answer is asked once per pass";
    EXPECT_EQ(gAsked["5"], 2) << "4 to 6 are asked for every item";
    EXPECT_EQ(gAsked["3"], 1);
    // Four handlers have Checking, but 9305, 9307 and 9308 come out hidden, so only 9301 reaches
    // it.
    EXPECT_EQ(gAsked["select"], 1);

    // Asking 9305 again asks its callback again; a new pass asks everything again.
    Item again(9305);
    visitor.VisitEnableable(&again);
    EXPECT_EQ(gAsked["0"], 2);
    EnableVisitor next(nullptr, nullptr, nullptr);
    Item shared(9302);
    next.VisitEnableable(&shared);
    EXPECT_EQ(gAsked["2"], 2);
}

TEST(EnableVisitor, EnabledItemsAndTheirMarks)
{
    CommandServices services;
    const Registrations cleanup{9311, 9312};
    const Live<VoidCommandHandlerDoc> one(9311, "", Nothing, Answering<1>, Checking);
    const Live<VoidCommandHandlerDoc> four(9312, "", Nothing, Answering<4>, nullptr);
    EnableVisitor visitor(nullptr, nullptr, nullptr);
    Item first(9311);
    Item second(9312);
    EXPECT_TRUE(visitor.VisitEnableable(&first));
    EXPECT_EQ(first.mark, 2);
    EXPECT_TRUE(visitor.VisitEnableable(&second));
    // An answer of 4 comes out as enabled (1), whereas OnePassTable shows 5 coming out as disabled
    // (2).
    EXPECT_EQ(second.enabled, 1);
    // Gives the status by command number without a menu item; with no visitor the result is 0.
    EXPECT_EQ(EnableVisitor::SGetCommandStatus(&visitor, 9311), 1);
    EXPECT_EQ(EnableVisitor::SGetCommandStatus(nullptr, 9311), 0);
}

// N is unused in the body and serves only to make functions with different addresses.
template <int N>
EnableStatus Fresh(EnableVisitor*)
{
    return kEnabled;
}

// A callback the registry has not listed yet (a few, so that the test can be repeated).
template <int... N>
EnableCallback Unlisted(std::integer_sequence<int, N...>)
{
    // Expands to one function pointer per N and returns the first that has no index yet. Once all
    // of them are listed the result is null, which the caller's ASSERT_NE turns into a clear
    // failure.
    for (const EnableCallback callback : {EnableCallback(Fresh<N>)...})
        if (CommandStash::Instance().GetEnableIndexForCallback(callback) == -1)
            return callback;
    return nullptr;
}

TEST(EnableVisitor, ACommandRegisteredAfterThePassBeganIsHidden)
{
    CommandServices services;
    const Registrations cleanup{9321};
    const EnableCallback fresh = Unlisted(std::make_integer_sequence<int, 8>());
    ASSERT_NE(fresh, nullptr);
    // Must come before the handler below: the test is about a callback that joins the registry
    // while this visitor already exists.
    EnableVisitor visitor(nullptr, nullptr, nullptr);
    const Live<VoidCommandHandlerDoc> late(9321, "", Nothing, fresh, nullptr);
    Item item(9321);
    EXPECT_FALSE(visitor.VisitEnableable(&item));
    EXPECT_EQ(item.enabled, 3);
    // The highest index was added after the visitor was built, so it lies beyond what the visitor
    // knows and reads as hidden, just like the invalid index -1.
    EXPECT_EQ(visitor.TestEnableCondition(CommandStash::Instance().EnableCallbackCount() - 1), 3);
    EXPECT_EQ(visitor.TestEnableCondition(-1), 3);
    // The same item is enabled in a new pass, so the late registration is only hidden from the
    // older visitor.
    EnableVisitor later(nullptr, nullptr, nullptr);
    EXPECT_TRUE(later.VisitEnableable(&item));
}

// Never registered, so it has no index. 9 is outside the answers used by the handlers, which makes
// an unmapped result easy to recognise.
EnableStatus UnlistedAnswer(EnableVisitor*) { return 9; }

TEST(EnableVisitor, TestCallbackLetsOneCallbackAskAnother)
{
    CommandServices services;
    const Registrations cleanup{9331};
    const Live<VoidCommandHandlerDoc> listed(9331, "", Nothing, Answering<5>, nullptr);
    EnableVisitor visitor(nullptr, nullptr, nullptr);
    EXPECT_EQ(visitor.TestCallback(nullptr), 3);
    EXPECT_EQ(visitor.TestCallback(Answering<5>), 2) << "listed: mapped through the cache rules";
    EXPECT_EQ(visitor.TestCallback(UnlistedAnswer), 9) << "unlisted: the raw answer";
}

TEST(EnableVisitor, TheActiveSelection)
{
    CommandServices services;
    Document* const document = Key<Document>(1);
    Page* const page = Key<Page>(2);
    ZVObject* const clicked = Key<ZVObject>(3);
    services.model->documentLassoed[document] = Key<ZvSelection>(10);
    services.model->documentAll[document] = Key<ZvSelection>(11);
    services.model->pageLassoed[page] = Key<ZvSelection>(12);

    // With nothing given there is no selection; a page alone gives its lasso, key 12; with a
    // document as well, the document's lasso, key 10, wins over the page's.
    EXPECT_EQ(EnableVisitor(nullptr, nullptr, nullptr).GetActiveSelection(true), nullptr);
    EXPECT_EQ(EnableVisitor(nullptr, page, nullptr).GetActiveSelection(true), Key<ZvSelection>(12));
    EXPECT_EQ(EnableVisitor(document, page, nullptr).GetActiveSelection(false), Key<ZvSelection>(10));

    EnableVisitor withClick(document, page, clicked);
    // Stops the test unless exactly one object selection was made, since key 901 below is 900 plus
    // that count. It also shows that the three visitors above, without a clicked object, made
    // none.
    ASSERT_EQ(services.model->specificObjects, std::vector<ZVObject*>{clicked});
    EXPECT_EQ(withClick.GetActiveSelection(false), Key<ZvSelection>(901)) << "the clicked object";
    EXPECT_EQ(withClick.GetActiveSelection(true), Key<ZvSelection>(10)) << "no caption edited: the lasso";
    // The edited caption is looked up on the selection of all the document's objects, key 11, not
    // on the lasso. The argument true gives the clicked object only when such a caption exists.
    services.model->titles[Key<ZvSelection>(11)] = Key<ZVObject>(4);
    EXPECT_EQ(withClick.GetActiveSelection(true), Key<ZvSelection>(901)) << "a caption edited: the clicked object";
}

TEST(EnableVisitor, GeometryCountsOfTheActiveSelection)
{
    CommandServices services;
    using Kind = ZvModelService::GeometryKind;
    // Starting at 99 makes an output that is left unwritten show up in the comparison.
    int points = 99;
    int lines = 99;
    int normals = 99;
    int planes = 99;
    EnableVisitor(nullptr, nullptr, nullptr).GetGeometryData(points, lines, normals, planes);
    // Having no selection is told apart from an empty one by points alone: -1 here, 0 in the next
    // case.
    EXPECT_EQ(std::vector<int>({points, lines, normals, planes}), std::vector<int>({-1, 0, 0, 0}));

    Page* const page = Key<Page>(2);
    services.model->pageLassoed[page] = Key<ZvSelection>(12);
    EnableVisitor(nullptr, page, nullptr).GetGeometryData(points, lines, normals, planes);
    EXPECT_EQ(std::vector<int>({points, lines, normals, planes}), std::vector<int>({0, 0, 0, 0}));

    services.model->atoms[Key<ZvSelection>(12)] = 3;
    services.model->geometries[Key<ZvSelection>(12)] = {
        Kind::Point, Kind::NormalFromPointPlane, Kind::Line, Kind::Plane, Kind::Plane, Kind::Other};
    EnableVisitor visitor(nullptr, page, nullptr);
    visitor.GetGeometryData(points, lines, normals, planes);
    // Points are 3 atoms plus one Point. The normal counts both as a normal and as a line, so
    // lines are 2 and normals 1; there are two planes, and Other adds nothing.
    EXPECT_EQ(std::vector<int>({points, lines, normals, planes}), std::vector<int>({4, 2, 1, 2}));
    // A second computation would give 31 points, so the unchanged 4 proves that the first result
    // was kept.
    services.model->atoms[Key<ZvSelection>(12)] = 30;
    visitor.GetGeometryData(points, lines, normals, planes);
    EXPECT_EQ(points, 4) << "computed once per pass";
}

TEST(EnableVisitor, ClickingInATemplateIsOutsideTheDrawingPane)
{
    CommandServices services;
    Document* const document = Key<Document>(1);
    Page* const page = Key<Page>(2);
    // A real object rather than a key, because converting the clicked point reads its scale and
    // origins.
    DocScale scale(1.0);  // one document unit per pixel
    services.model->scales[page] = &scale;
    // Top 10, left 20, bottom 110, right 220. Left and top edges belong to the pane, right and
    // bottom do not: x from 20 up to but not including 220, y from 10 up to but not including 110.
    services.view->pane = qk::RectTemplate<long>(10, 20, 110, 220);
    struct Row {
        double x;
        double y;
        bool inTemplate;
    };
    const std::vector<Row> rows = {
        {20, 50, false},  // on the left edge
        {100, 10, false},  // on the top edge
        {220, 50, true},  // on the right edge
        {100, 110, true},  // on the bottom edge
        {19, 50, true},   {219, 109, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.x) + ", " + std::to_string(row.y));
        EnableVisitor visitor(document, page, nullptr, {row.x, row.y, 0});
        EXPECT_EQ(visitor.IsClickingInATemplate(), row.inTemplate);
    }
    // The point 0, 0 lies outside the pane, yet without a document or a page the answer is false.
    EXPECT_FALSE(EnableVisitor(nullptr, page, nullptr, {0, 0, 0}).IsClickingInATemplate());
    EXPECT_FALSE(EnableVisitor(document, nullptr, nullptr, {0, 0, 0}).IsClickingInATemplate());
}

TEST(Enableable, TheIndexIsKeptOnceFound)
{
    CommandServices services;
    const Registrations cleanup{9341};
    Item item(9341);
    // A failed lookup is not kept: the same item finds the index once a handler has been
    // registered.
    EXPECT_EQ(item.GetEnableIndex(), -1);
    const Live<VoidCommandHandlerDoc> first(9341, "", Nothing, Answering<1>, nullptr);
    const int index = item.GetEnableIndex();
    EXPECT_GE(index, 0);
    // Registers the same number with another callback; a new lookup could return that callback's
    // index instead.
    const Live<VoidCommandHandlerDoc> second(9341, "", Nothing, Answering<2>, nullptr);
    EXPECT_EQ(item.GetEnableIndex(), index) << "the item keeps the index of the handler it found first";
}

}  // namespace
