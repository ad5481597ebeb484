// The caption editor's clipboard under GTK: a copied styled caption is offered to other clients as
// rich text and UTF-8 text, and another client's rich text pastes back with its runs.
#include "TerTestKit.h"

#include "RTF.h"
#include "RecordingPort.h"
#include "TerMac.h"

#include "compatEvents.h"
#include "compatPlatform.h"
#include "compatScrap.h"

#include <gtk/gtk.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace viewtest {
namespace {

// Returns false instead of skipping, because GTEST_SKIP only leaves the function it stands in;
// each test has to skip in its own body.
bool StartGtk()
{
    if (compat::UseGtkBackend())
        return true;
    if (std::getenv("TOLVARINE_REQUIRE_DISPLAY"))
        ADD_FAILURE() << "no X display could be opened";
    return false;
}

// Waiting runs the main loop, so a clipboard owned by this same process can still answer. No
// answer or a negative length gives nullopt, while a length of zero gives an empty string. The
// bytes are copied before the selection data is freed.
std::optional<std::string> ReadTarget(const char* target)
{
    GtkSelectionData* data =
        gtk_clipboard_wait_for_contents(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), gdk_atom_intern(target, FALSE));
    if (!data)
        return std::nullopt;
    const gint length = gtk_selection_data_get_length(data);
    std::optional<std::string> bytes;
    if (length >= 0)
        bytes = std::string(reinterpret_cast<const char*>(gtk_selection_data_get_data(data)),
                            static_cast<std::size_t>(length));
    gtk_selection_data_free(data);
    return bytes;
}

// Another client's clipboard: rich text and UTF-8 text, nothing of ours.
struct Offer {
    std::string rtf;
    std::string text;
};

// info is the number from the target table: 0 asks for the rich text, 1 for the plain text. The 8
// is the bits per unit, and GTK copies the bytes it is given.
void OfferGet(GtkClipboard*, GtkSelectionData* selection, guint info, gpointer data)
{
    const auto* offer = static_cast<const Offer*>(data);
    const std::string& bytes = info == 0 ? offer->rtf : offer->text;
    gtk_selection_data_set(selection, gtk_selection_data_get_target(selection), 8,
                           reinterpret_cast<const guchar*>(bytes.data()), static_cast<gint>(bytes.size()));
}

// Nothing to free: the offer is a local of the test that owns it.
void OfferClear(GtkClipboard*, gpointer) { }

using TerClipboardGtk = EditorTestOf<testbed::RecordingPort>;

TEST_F(TerClipboardGtk, ACopiedStyledCaptionIsOfferedAsRichAndPlainText)
{
    if (!StartGtk())
        GTEST_SKIP() << "no X display";
    // Two runs: "a" plain, and "b" from character 1 with face 1.
    Ter& ed = Edit(Caption("ab", {1000, 1000, 0}, {Run(0), Run(1, 1)}), false);
    ed.SetSelect(0, 2);
    ed.CopyToClipboard(false);
    EXPECT_EQ(ReadTarget("UTF8_STRING"), "ab");
    const auto rtf = ReadTarget("text/rtf");
    ASSERT_TRUE(rtf.has_value());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(rtf->rfind("{\\rtf", 0), 0u);
    const auto read = ReadRTF(*rtf);
    ASSERT_TRUE(read.has_value());
    EXPECT_GE(read->runs.size(), 2u);
}

TEST_F(TerClipboardGtk, AnotherClientsRichTextPastesWithItsRuns)
{
    if (!StartGtk())
        GTEST_SKIP() << "no X display";
    // The rich text of a two-run caption, as our own copy writes it.
    Ter& source = Edit(Caption("xyz", {1000, 1000, 0}, {Run(0), Run(1, 1, 480)}), false);
    source.SetSelect(0, 3);
    source.CopyToClipboard(false);
    // Read before the clipboard changes hands below, since the new owner would otherwise be asked
    // for the very bytes it is to supply.
    Offer offer{*ReadTarget("text/rtf"), "xyz"};
    editor.reset();

    const GtkTargetEntry targets[] = {{const_cast<gchar*>("text/rtf"), 0, 0},
                                      {const_cast<gchar*>("UTF8_STRING"), 0, 1}};
    ASSERT_TRUE(gtk_clipboard_set_with_data(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), targets, 2, OfferGet,
                                            OfferClear, &offer));
    // Lets events queued by the change of owner be handled before the paste.
    compat::ProcessPendingEvents();

    // The caption starts empty, so the text and the second run's style can come only from the
    // paste.
    Ter& ed = Edit(Caption("", {1000, 1000, 0}), false);
    ed.CopyFromClipboard();
    ASSERT_EQ(ed.rows.size(), 1u);
    EXPECT_EQ(ed.rows[0], L"xyz");
    const auto runs = ed.GetStyleHandlesOfAll();
    // "x" keeps the plain face and default size; "yz" starts at 1 with face 1 and size 480.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].start, 0);
    EXPECT_EQ(runs[1].start, 1);
    EXPECT_EQ(runs[0].font, runs[1].font);
    EXPECT_EQ(runs[0].face, 0);
    EXPECT_EQ(runs[1].face, 1);
    EXPECT_EQ(runs[0].size, kSize);
    EXPECT_EQ(runs[1].size, 480);
    // Ends the ownership while offer is still alive; GTK holds a pointer to it until then.
    gtk_clipboard_clear(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
}

TEST_F(TerClipboardGtk, TheCaretBlinksOnTheMainLoop)
{
    if (!StartGtk())
        GTEST_SKIP() << "no X display";
    Ter& ed = Edit(Caption("ab"), false);
    auto& mac = dynamic_cast<TerMac&>(ed);
    mac.StartCursorTimer();
    const bool phase = ed.blinkState;
    // The monotonic clock counts microseconds, so this is 1.2 seconds from now.
    const gint64 end = g_get_monotonic_time() + 1200 * 1000;
    int changes = 0;
    bool last = phase;
    while (g_get_monotonic_time() < end) {
        // The timer can fire only while the main loop is being run, so the test turns it by hand
        // about every 5 ms.
        compat::ProcessPendingEvents();
        if (ed.blinkState != last) {
            ++changes;
            last = ed.blinkState;
        }
        g_usleep(5000);
    }
    // Two changes mean the caret went over and came back, which a timer firing just once would not
    // give.
    EXPECT_GE(changes, 2);
    mac.StopCursorTimer();
}

}  // namespace
}  // namespace viewtest
