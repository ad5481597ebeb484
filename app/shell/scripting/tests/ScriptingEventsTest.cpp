// Events through the installed table: the application's, the core suite's, transactions and
// scripted commands.
#include "ScriptingTestKit.h"

#include "CommandDispatch.h"
#include "ResourceStrings.h"
#include "compatResources.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

using namespace scriptkit;
using namespace testbed;

namespace {

// "BdSp" is set as a two-byte 15 and read back, atoms are counted, and then one refused value and
// one missing object show how the two kinds of failure differ. The refusal comes back as
// errAEEventFailed, the missing object as errAENoSuchObject.
TEST(ScriptingEventsTest, GetSetAndCountThroughTheTable)
{
    ScriptingFixture fixture;
    OpenDocument document;
    Make<TestAtom>(document.page);
    Make<TestAtom>(document.page);
    // Both atoms are on the page before its object list is invalidated, so the count event further
    // down finds the two it expects.
    document.page.AllObjects().Invalidate();

    AppleEvent set = Event("core", "setd");
    Put(set, "----", Property(DocumentByID(document), FourCC("BdSp")));
    Put(set, "data", Short(15));
    EXPECT_EQ(Send(set).status, noErr);

    AppleEvent get = Event("core", "getd");
    Put(get, "----", Property(DocumentByID(document), FourCC("BdSp")));
    // The value went in as two bytes, but "rtyp" asks for four. Value gives 0 for any other size,
    // so 15 is read only if the reply was really converted to typeSInt32.
    Put(get, "rtyp", Code(typeType, typeSInt32));
    const Answer got = Send(get);
    ASSERT_EQ(got.status, noErr);
    EXPECT_EQ(Value<std::int32_t>(got.Result()), 15);

    AppleEvent count = Event("core", "cnte");
    Put(count, "----", DocumentByID(document));
    // "kocl" names the class to count, while the direct object names only the container to count
    // in.
    Put(count, "kocl", Code(typeType, cAtom));
    const Answer counted = Send(count);
    ASSERT_EQ(counted.status, noErr);
    EXPECT_EQ(Value<std::int32_t>(counted.Result()), 2);

    // A refused setting reaches the waiting client as the event failing, with its message.
    AppleEvent refused = Event("core", "setd");
    // 0 lies just below the accepted range of 1 to 100. The refusal is checked twice, as the
    // status of the handler and as the error number inside the reply, because a client on the
    // other side sees only the reply.
    Put(refused, "----", Property(DocumentByID(document), FourCC("BdSp")));
    Put(refused, "data", Short(0));
    const Answer failed = Send(refused);
    EXPECT_EQ(failed.status, errAEEventFailed);
    EXPECT_EQ(failed.ErrorNumber(), errAEEventFailed);

    // An object that does not exist.
    AppleEvent missing = Event("core", "getd");
    // The page holds two atoms and positions count from 1, so 3 is the first position with nothing
    // behind it.
    Put(missing, "----", Element(cAtom, DocumentByID(document), 3));
    EXPECT_EQ(Send(missing).status, errAENoSuchObject);
}

// A refusal's message comes from the program's numbered texts, worded for the client.
TEST(ScriptingEventsTest, RefusalsCarryTheirMessage)
{
    ScriptingFixture fixture;
    // The texts live in the application's resource file, so it has to be the current one before a
    // string is looked up.
    compat::UseResFile(compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA));
    // Each number is checked by itself, and a failure prints it, so an absent text is named
    // directly.
    for (std::int16_t id : {516, 527, 536, 635, 636, 637, 638, 639, 640, 641, 642, 643, 644, 662, 726, 727, 729, 730})
        EXPECT_FALSE(Rsrc_GetString(id).empty()) << id;
    OpenDocument document;
    AppleEvent refused = Event("core", "setd");
    Put(refused, "----", Property(DocumentByID(document), FourCC("BdSp")));
    // 101 is the first value above the range, the counterpart of the 0 in the test before.
    Put(refused, "data", Short(101));
    const Answer answer = Send(refused);
    EXPECT_EQ(answer.status, errAEEventFailed);
    EXPECT_EQ(answer.ErrorText(), "the bond spacing must be from 1 to 100 percent");
}

TEST(ScriptingEventsTest, EventsAnsweredAsNotHandled)
{
    ScriptingFixture fixture;
    OpenDocument document;
    // typeParameter picks the direct object of the row: a type code when true, the specifier of an
    // open document when false. Each event thus arrives with a direct object, and the status comes
    // from the refusal and not from a failed read.
    const struct {
        const char* id;
        bool typeParameter;
    } rows[] = {{"clon", false}, {"delo", false}, {"doex", false}, {"qobj", true},
                {"dsiz", false}, {"gtei", true},  {"move", false}};
    for (const auto& row : rows) {
        AppleEvent event;
        // FourCC takes a reference to an array of five characters, but the table holds plain
        // pointers. The cast restores the array type, which is valid only because each id is a
        // literal of four characters and its terminator.
        AECreateAppleEvent(FourCC("core"), FourCC(reinterpret_cast<const char(&)[5]>(*row.id)), nullptr, 0, 0, &event);
        if (row.typeParameter)
            Put(event, "----", Code(typeType, cDocument));
        else
            Put(event, "----", DocumentByID(document));
        // These two events also carry an insertion location. It is built as an empty record whose
        // type is then changed to 'insl', with no fields in it.
        if (std::string(row.id) == "clon" || std::string(row.id) == "move") {
            AEDesc location;
            AECreateList(nullptr, 0, true, &location);
            location.descriptorType = FourCC("insl");
            Put(event, "insh", location);
        }
        EXPECT_EQ(Send(event).status, errAEEventNotHandled) << row.id;
    }
    // Without its required parameter the read fails first.
    EXPECT_EQ(Send(Event("core", "delo")).status, errAEDescNotFound);
}

// Two begins and one end are traced: the first begin yields id, a begin carrying id yields next,
// and the end carrying next frees the application. In between, events without an id get
// errAEInTransaction.
TEST(ScriptingEventsTest, TransactionsReserveTheApplication)
{
    ScriptingFixture fixture;
    const Answer first = Send(Event("misc", "begi"));
    ASSERT_EQ(first.status, noErr);
    // The new id is the direct object of the reply. Value returns 0 when the size does not fit,
    // and the fixture starts the current id at 0, so a nonzero number shows that a transaction was
    // really opened.
    const std::int32_t id = Value<std::int32_t>(first.Result());
    EXPECT_NE(id, 0);

    EXPECT_EQ(Send(Event("misc", "begi")).status, errAEInTransaction) << "an event from outside the transaction";
    AppleEvent again = Event("misc", "begi");
    // The transaction id travels as an attribute of the event and not as a parameter, so Put
    // cannot be used for it.
    AEPutAttributePtr(&again, keyTransactionIDAttr, typeSInt32, &id, 4);
    const Answer second = Send(again);
    ASSERT_EQ(second.status, noErr);
    const std::int32_t next = Value<std::int32_t>(second.Result());
    EXPECT_NE(next, id) << "two transactions never share an id";

    EXPECT_EQ(Send(Event("misc", "endt")).status, errAEInTransaction);
    // The end carries next, the id of the latest begin, and no longer the first one.
    AppleEvent end = Event("misc", "endt");
    AEPutAttributePtr(&end, keyTransactionIDAttr, typeSInt32, &next, 4);
    EXPECT_EQ(Send(end).status, noErr);
    EXPECT_EQ(Send(Event("misc", "endt")).status, noErr) << "events without an id pass again";
}

TEST(ScriptingEventsTest, DoMenuRunsOnlyEnabledCommands)
{
    ScriptingFixture fixture;
    AppleEvent menu = Event("misc", "menu");
    Put(menu, "----", Long(64999));  // no command has this number: never enabled
    const Answer answer = Send(menu);
    EXPECT_EQ(answer.status, errAEEventFailed);
    EXPECT_EQ(answer.ErrorNumber(), errAEEventFailed);

    // Here the direct object is a specifier and not a number. No document has the id -5, and the
    // failed lookup is passed on as errAENoSuchObject instead of the general errAEEventFailed.
    AppleEvent byWindow = Event("misc", "menu");
    Put(byWindow, "----", Specifier(cDocument, Null(), formUniqueID, Long(-5)));
    EXPECT_EQ(Send(byWindow).status, errAENoSuchObject);
}

TEST(ScriptingEventsTest, ApplicationEventsUseTheHost)
{
    ScriptingFixture fixture;
    int made = 0;
    std::uint32_t quitOption = 0;
    bool windowUp = false;
    // The callbacks hold references to made, quitOption and windowUp, so the host may stay
    // installed only as long as these locals live.
    SetScriptingHost({[&] {
                          ++made;
                          return OSErr(0);
                      },
                      [&](std::uint32_t option) {
                          quitOption = option;
                          return OSErr(0);
                      },
                      nullptr, nullptr, [&] { return windowUp; }});
    EXPECT_EQ(Send(Event("aevt", "oapp")).status, noErr);
    EXPECT_EQ(made, 1);
    // rapp asks the last callback whether a window is up. With true the count stays at 1, with
    // false the first callback runs again and it becomes 2.
    windowUp = true;
    EXPECT_EQ(Send(Event("aevt", "rapp")).status, noErr);
    EXPECT_EQ(made, 1) << "a reopen while a document window is up makes nothing";
    windowUp = false;
    EXPECT_EQ(Send(Event("aevt", "rapp")).status, noErr);
    EXPECT_EQ(made, 2);

    // Without "savo" the quit callback receives 'ask '. The next event shows that a given option
    // replaces this default.
    EXPECT_EQ(Send(Event("aevt", "quit")).status, noErr);
    EXPECT_EQ(quitOption, FourCC("ask "));
    AppleEvent quit = Event("aevt", "quit");
    Put(quit, "savo", Code(typeEnumerated, FourCC("no  ")));
    EXPECT_EQ(Send(quit).status, noErr);
    EXPECT_EQ(quitOption, FourCC("no  "));
    EXPECT_EQ(Send(Event("aevt", "ansr")).status, noErr);
    EXPECT_EQ(Send(Event("aevt", "pref")).status, errAEEventNotHandled) << "no preferences window here";
    // An empty host is put back before the locals go. The checks above are EXPECTs, which do not
    // leave the test, so this line is reached even after one of them fails.
    SetScriptingHost({});
}

TEST(ScriptingEventsTest, OpenDocumentsRepliesWithTheirSpecifiers)
{
    ScriptingFixture fixture;
    const auto folder = std::filesystem::temp_directory_path() / "scripting open";
    std::filesystem::create_directories(folder);
    const std::string one = (folder / "one.zvx").string(), two = (folder / "two.zvx").string();
    // Empty files are enough, since the view double records a path and never reads the contents.
    for (const auto& path : {one, two})
        std::fclose(std::fopen(path.c_str(), "w"));
    OpenDocument first, second;
    // The double hands these out from the front, so the file "one.zvx" is answered with first and
    // "two.zvx" with second.
    fixture.view->toOpen = {&first, &second};

    auto open = [](std::vector<std::string> paths) {
        AppleEvent event = Event("aevt", "odoc");
        AEDescList list;
        AECreateList(nullptr, 0, false, &list);
        for (const auto& path : paths) {
            AEDesc text = Text(path);
            // Index 0 appends, which keeps the list in the order of the paths.
            AEPutDesc(&list, 0, &text);
        }
        Put(event, "----", list);
        return event;
    };
    AppleEvent both = open({one, two});
    Put(both, "SToB", Bool(true));
    const Answer answer = Send(both);
    ASSERT_EQ(answer.status, noErr);
    ASSERT_EQ(fixture.view->opened.size(), 2u);
    EXPECT_EQ(fixture.view->opened[0].path, one);
    EXPECT_EQ(fixture.view->opened[1].viewType, 1) << "behind the front window";
    const AEDesc result = answer.Result();
    ASSERT_TRUE(result.IsList());
    ASSERT_EQ(result.items.size(), 2u);
    // Resolving the second specifier back to a token and finding second there shows that the reply
    // keeps the order of the files.
    AEDesc token;
    ASSERT_EQ(Resolve(result.items[1].desc, &token), noErr);
    DocumentTokenRecord record;
    EXPECT_EQ(GetAEDescTypedData(record, token).document, &second);

    // One file: one specifier, not a list.
    fixture.view->toOpen = {&first};
    const Answer single = Send(open({one}));
    ASSERT_EQ(single.status, noErr);
    EXPECT_EQ(single.Result().descriptorType, typeObjectSpecifier);

    // An unknown format fails before any file is touched; a missing folder fails the pass.
    fixture.view->opened.clear();
    // The record of opened files was cleared just before, so an entry found after this event could
    // only come from it.
    AppleEvent format = open({one});
    Put(format, "fltp", Text("No Such Format"));
    EXPECT_EQ(Send(format).status, errAEEventFailed);
    EXPECT_TRUE(fixture.view->opened.empty());
    EXPECT_EQ(Send(open({(folder / "none" / "x.zvx").string()})).status, -43);
    std::filesystem::remove_all(folder);
}

TEST(ScriptingEventsTest, CloseNamesTheWholeDocument)
{
    ScriptingFixture fixture;
    OpenDocument document;
    auto* atom = Make<TestAtom>(document.page);
    // The bond joins the two atoms into one molecule, so that molecule 1 exists for the specifier
    // below.
    Connect(document.page, *atom, *Make<TestAtom>(document.page));
    document.page.AllObjects().Invalidate();
    // The flag is cleared after the drawing is built, so that the first close meets an unmodified
    // document.
    document.ClearModified();

    // A molecule's specifier closes its document; unmodified with 'ask ' nothing is asked.
    AppleEvent close = Event("core", "clos");
    Put(close, "----", Element(cMolecule, DocumentByID(document), 1));
    EXPECT_EQ(Send(close).status, noErr);
    // The double only notes the pointer and returns 0. The document object stays alive and listed,
    // which lets the later events name it again.
    ASSERT_EQ(fixture.view->closed.size(), 1u);
    EXPECT_EQ(fixture.view->closed[0], &document);
    EXPECT_TRUE(fixture.view->askedModes.empty());

    // Modified, 'ask ' and the user cancels: the document stays open and the event fails.
    document.SetModified();
    // This answer stays set to the end of the test. The last close returns noErr in spite of it,
    // so with 'no  ' the cancelled question does not stand in the way.
    fixture.view->askAnswer = userCanceledErr;
    AppleEvent ask = Event("core", "clos");
    Put(ask, "----", DocumentByID(document));
    EXPECT_EQ(Send(ask).status, userCanceledErr);
    EXPECT_EQ(fixture.view->closed.size(), 1u);

    // 'no  ' closes without saving.
    AppleEvent discard = Event("core", "clos");
    Put(discard, "----", DocumentByID(document));
    Put(discard, "savo", Code(typeEnumerated, FourCC("no  ")));
    EXPECT_EQ(Send(discard).status, noErr);
    EXPECT_EQ(fixture.view->closed.size(), 2u);
}

// Three inputs fail at different points: bytes under a text type, the right type with no bytes,
// and the right type with twelve bytes that are no structure. All three end as errAEEventFailed.
TEST(ScriptingEventsTest, StructureToPictureRefusesOtherData)
{
    ScriptingFixture fixture;
    AppleEvent event = Event("ZVTD", "STPC");
    Put(event, "----", Text("VjZV0100"));
    EXPECT_EQ(Send(event).status, errAEEventFailed) << "not structure data: 729";
    AppleEvent empty = Event("ZVTD", "STPC");
    AEDesc nothing;
    AECreateDesc(typeStructure, nullptr, 0, &nothing);
    Put(empty, "----", nothing);
    EXPECT_EQ(Send(empty).status, errAEEventFailed);
    AppleEvent garbage = Event("ZVTD", "STPC");
    AEDesc junk;
    AECreateDesc(typeStructure, "junkjunkjunk", 12, &junk);
    Put(garbage, "----", junk);
    const Answer answer = Send(garbage);
    EXPECT_EQ(answer.status, errAEEventFailed);
}

}  // namespace
