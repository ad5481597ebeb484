// Drags of typed flavours over the program's windows, headless: drops from another program,
// outgoing drags along scripted paths, promises, constrained pointers and the drop point.
#include "compatDrag.h"
#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatWindows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace compat {
namespace {

// Sets up two visible windows side by side, both covering y 100 to 300: source from x 100 to 300
// and target from x 400 to 600. The handlers are installed with a null window, so they serve both.
// They record what they see in the members below, which the tests then compare.
class DragTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        source = CreateNewWindow(WindowClass::Document, 0, Rect{100, 100, 300, 300});
        target = CreateNewWindow(WindowClass::Document, 0, Rect{100, 400, 300, 600});
        source->Show();
        target->Show();
        InstallTrackingHandler(
            [this](DragTrackingMessage message, WindowRef window, DragRef) {
                // Records the message number and the window's letter, so "3T" is message 3 over
                // the target.
                messages.push_back(std::to_string(message) + (window == target ? "T" : "S"));
                return noErr;
            },
            nullptr);
        InstallReceiveHandler(
            [this](WindowRef window, DragRef drag) {
                std::uint16_t items = 0;
                CountDragItems(drag, items);
                // Items and flavours are looked up by position, counted from 1. An item's
                // reference number is a separate value, and it is the one recorded.
                for (std::uint16_t i = 1; i <= items; ++i) {
                    DragItemRef item = 0;
                    GetDragItemReferenceNumber(drag, i, item);
                    std::uint16_t flavours = 0;
                    CountDragItemFlavors(drag, item, flavours);
                    for (std::uint16_t f = 1; f <= flavours; ++f) {
                        FlavorType type = 0;
                        GetFlavorType(drag, item, f, type);
                        std::string bytes;
                        const OSStatus status = GetFlavorData(drag, item, type, bytes);
                        // Each flavour becomes item, bytes and status: "1:benzene:0" is item 1
                        // read without error.
                        received.push_back(std::to_string(item) + ":" + bytes + ":" + std::to_string(status));
                    }
                }
                GetDragMouse(drag, &dropPoint, nullptr);
                GetDragAttributes(drag, attributes);
                // Only the target accepts, so a drop on the source tests refusal.
                return window == target ? noErr : dragNotAcceptedErr;
            },
            nullptr);
    }

    // Initialised with the fixture object, so the headless backend is in place before SetUp
    // creates windows.
    Headless& headless = UseHeadlessBackend();
    WindowRef source = nullptr;
    WindowRef target = nullptr;
    std::vector<std::string> messages;
    std::vector<std::string> received;
    Point dropPoint{};
    DragAttributes attributes = 0;
};

TEST_F(DragTest, ADropFromAnotherProgramDeliversItsFlavoursAndThePoint)
{
    // The first item has two flavours and the second has one, which gives three received entries.
    // The strings with a zero byte are built with an explicit length, as they would otherwise end
    // at that byte.
    const OSStatus status = headless.DropFromOutside(
        {{{FourCC("TEXT"), "benzene"}, {FourCC("ZVIF"), std::string("\0\1", 2)}}, {{FourCC("hfs "), "/tmp/a"}}},
        {{450, 150}, {460, 160}, {470, 170}});
    EXPECT_EQ(status, noErr);
    EXPECT_EQ(received, (std::vector<std::string>{"1:benzene:0", std::string("1:\0\1:0", 6), "2:/tmp/a:0"}));
    // The drop point is the last point of the path.
    EXPECT_EQ(dropPoint, (Point{470, 170}));
    EXPECT_EQ(messages, (std::vector<std::string>{"1T", "2T", "3T", "3T", "3T", "4T", "5T"}))
        << "entered, moved in three times, left after the drop";
    EXPECT_EQ(attributes & kDragInsideSenderApplication, 0u);

    received.clear();
    // The point (10, 10) lies outside both windows.
    EXPECT_EQ(headless.DropFromOutside({{{FourCC("TEXT"), "x"}}}, {{10, 10}}), dragNotAcceptedErr);
    EXPECT_TRUE(received.empty()) << "no window under the drop";
}

TEST_F(DragTest, FilesFromTheDesktopArriveAsOneFileItemEach)
{
    EXPECT_EQ(headless.DropFilesFromOutside({"/tmp/a b.zvx", "/tmp/c"}, {{450, 150}}), noErr);
    // A file flavour carries its path after kHFSFlavorPathOffset leading bytes, which are zero
    // here.
    const std::string header(kHFSFlavorPathOffset, '\0');
    EXPECT_EQ(received, (std::vector<std::string>{"1:" + header + "/tmp/a b.zvx:0", "2:" + header + "/tmp/c:0"}));
    EXPECT_EQ(HFSFlavorPath(MakeHFSFlavor("/tmp/a b.zvx")), "/tmp/a b.zvx");
    // Four inputs that must give no path: no bytes, a header alone, a header with a relative path,
    // and a path without the header.
    for (const std::string& bytes : {std::string(), header, header + "relative/name", std::string("/tmp/x")})
        EXPECT_EQ(HFSFlavorPath(bytes), "") << "holds no file: " << bytes.size() << " bytes";

    // What the desktop drags: comments, other schemes and other hosts name no file here.
    EXPECT_EQ(FilePathsOfURIList("file:///tmp/a%20b.zvx\r\n# dragged\r\nhttps://example.org/x.zvx\r\n"
                                 "file://localhost/tmp/c\r\nfile://elsewhere/tmp/d\r\nnot a uri\r\n"),
              (std::vector<std::string>{"/tmp/a b.zvx", "/tmp/c"}));
    EXPECT_TRUE(FilePathsOfURIList("").empty());
}

TEST_F(DragTest, AnOutgoingDragSuppliesPromisesAndCanBeConstrained)
{
    DragRef drag = nullptr;
    ASSERT_EQ(NewDrag(drag), noErr);
    // Null data makes this flavour a promise, whose bytes are asked for only when a receiver wants
    // them.
    ASSERT_EQ(AddDragItemFlavor(drag, 1, FourCC("PDF "), nullptr, kFlavorSizeUnknown, 0), noErr);
    ASSERT_EQ(AddDragItemFlavor(drag, 1, FourCC("ucln"), "doc", 3, flavorNotSaved), noErr);
    // The same type on the same item is refused, even though the flags differ.
    EXPECT_EQ(AddDragItemFlavor(drag, 1, FourCC("ucln"), "doc", 3, 0), duplicateFlavorErr);
    int supplied = 0;
    SetDragSendProc(drag, [&](FlavorType type, DragItemRef item, DragRef d) {
        // Called for the promised flavour alone; the other was added with its bytes, so the count
        // ends at 1.
        ++supplied;
        return SetDragItemFlavorData(d, item, type, "%PDF", 4);
    });
    // Keeps the pointer on the start's row (a constrained drag).
    SetDragInputProc(drag, [](Point& mouse, std::uint32_t&, DragRef) {
        // Rewrites the pointer before it is used, so the path's last point (500, 280) is dropped
        // at (500, 200).
        mouse.y = 200;
        return noErr;
    });
    // One scripted path serves one TrackDrag. This one starts over the source, hence the first
    // message "1S", and ends over the target.
    headless.PushDragPath({{{150, 250}, {450, 260}, {500, 280}}});
    EXPECT_EQ(TrackDrag(drag, Point{200, 200}, shiftKey), noErr);
    EXPECT_EQ(received, (std::vector<std::string>{"1:%PDF:0", "1:doc:0"}));
    EXPECT_EQ(supplied, 1);
    EXPECT_EQ(dropPoint, (Point{500, 200}));
    EXPECT_EQ(attributes & (kDragHasLeftSenderWindow | kDragInsideSenderApplication),
              kDragHasLeftSenderWindow | kDragInsideSenderApplication);
    EXPECT_EQ(messages.front(), "1S");
    std::uint32_t downModifiers = 0;
    GetDragModifiers(drag, nullptr, &downModifiers, nullptr);
    EXPECT_EQ(downModifiers, shiftKey);

    // Outside the windows a folder may take it; without a scripted path the user let go at once.
    headless.PushDragPath({{{900, 900}}, "/home/user/.local/share/Trash"});
    EXPECT_EQ(TrackDrag(drag, Point{200, 200}, 0), noErr);
    std::string folder;
    GetDropLocation(drag, folder);
    EXPECT_EQ(folder, "/home/user/.local/share/Trash");
    headless.PushDragPath({{{900, 900}}});
    EXPECT_EQ(TrackDrag(drag, Point{200, 200}, 0), userCanceledErr);
    // Lands on the source, whose handler returns dragNotAcceptedErr; TrackDrag reports that to the
    // sender as a cancelled drag.
    headless.PushDragPath({{{250, 250}}});
    EXPECT_EQ(TrackDrag(drag, Point{200, 200}, 0), userCanceledErr) << "the source window refuses it here";
    // The scripted paths are used up by now, so this drag ends at once.
    EXPECT_EQ(TrackDrag(drag, Point{200, 200}, 0), userCanceledErr);
    EXPECT_EQ(DisposeDrag(drag), noErr);
    // A disposed drag must be recognised by its reference and answered with an error, here and in
    // the calls that follow.
    EXPECT_EQ(DisposeDrag(drag), badDragRefErr);
    std::uint16_t count = 0;
    EXPECT_EQ(CountDragItems(drag, count), badDragRefErr);
}

TEST_F(DragTest, AWindowsOwnHandlersComeBeforeThoseOfEveryWindow)
{
    int own = 0;
    // Installed for the target alone. Once it has taken the drop, the fixture's general handler is
    // not called, so received stays empty.
    const DragHandlerRef handler = InstallReceiveHandler(
        [&](WindowRef, DragRef) {
            ++own;
            return noErr;
        },
        target);
    EXPECT_EQ(headless.DropFromOutside({{{FourCC("TEXT"), "x"}}}, {{450, 150}}), noErr);
    EXPECT_EQ(own, 1);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(RemoveReceiveHandler(handler, target), noErr);
    EXPECT_EQ(RemoveReceiveHandler(handler, target), handlerNotFoundErr);
    // With the window's own handler removed, the same drop reaches the general handler again.
    EXPECT_EQ(headless.DropFromOutside({{{FourCC("TEXT"), "x"}}}, {{450, 150}}), noErr);
    EXPECT_EQ(received.size(), 1u);
    // A flavour that an item lacks, and an item that does not exist.
    DragRef drag = nullptr;
    NewDrag(drag);
    // The sender picks the item reference, and it need not start at 1. Asking item 7 for a type it
    // lacks and asking for item 8 give different errors.
    AddDragItemFlavor(drag, 7, FourCC("TEXT"), "t", 1, 0);
    std::string bytes;
    EXPECT_EQ(GetFlavorData(drag, 7, FourCC("PICT"), bytes), badDragFlavorErr);
    EXPECT_EQ(GetFlavorData(drag, 8, FourCC("TEXT"), bytes), badDragItemErr);
    AddDragItemFlavor(drag, 7, FourCC("prom"), nullptr, kFlavorSizeUnknown, 0);
    EXPECT_EQ(GetFlavorData(drag, 7, FourCC("prom"), bytes), cantGetFlavorErr) << "no send procedure";
    DisposeDrag(drag);
}

}  // namespace
}  // namespace compat
