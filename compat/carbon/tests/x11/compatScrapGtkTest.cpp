// The clipboard under GTK: what the program puts reads back through the X server byte for byte,
// under its own target and the standard text and image targets; a promise is kept once, on the
// first request; another owner's text reads as the program's text flavours.
#include "compatPlatform.h"
#include "compatScrap.h"

#include <gtk/gtk.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace compat {
namespace {

bool StartGtk()
{
    if (UseGtkBackend())
        return true;
    if (std::getenv("TOLVARINE_REQUIRE_DISPLAY"))
        ADD_FAILURE() << "no X display could be opened";
    return false;
}

// The clipboard's contents under a target, as any X client reads them.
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

TEST(ScrapGtk, PutFlavoursReadBackThroughTheServer)
{
    if (!StartGtk())
        GTEST_SKIP() << "no X display";
    ASSERT_EQ(ClearCurrentScrap(), noErr);
    ScrapRef scrap = nullptr;
    ASSERT_EQ(GetCurrentScrap(scrap), noErr);
    const std::string binary("\x00\x01\x02\xFF\xFE zvx", 9);
    const std::string text = "CC(=O)O ½";
    ASSERT_EQ(PutScrapFlavor(scrap, FourCC("ZVIF"), 0, static_cast<long>(binary.size()), binary.data()), noErr);
    ASSERT_EQ(PutScrapFlavor(scrap, kScrapFlavorTypeText, 0, static_cast<long>(text.size()), text.data()), noErr);
    int kept = 0;
    const std::string png("\x89PNG\r\n\x1A\n", 8);
    ASSERT_EQ(PutScrapFlavor(scrap, kScrapFlavorTypePNG, 0, kScrapFlavorSizeUnknown, nullptr), noErr);
    SetScrapPromiseKeeper(scrap, [&](ScrapRef s, ScrapFlavorType type) {
        ++kept;
        return PutScrapFlavor(s, type, 0, static_cast<long>(png.size()), png.data());
    });

    EXPECT_EQ(ReadTarget("application/x-tolvarine-scrap-5A564946"), binary);
    EXPECT_EQ(ReadTarget("UTF8_STRING"), text);
    EXPECT_EQ(ReadTarget("text/plain;charset=utf-8"), text);
    EXPECT_EQ(kept, 0) << "nothing asked for the promised image yet";
    EXPECT_EQ(ReadTarget("image/png"), png);
    EXPECT_EQ(ReadTarget("image/png"), png);
    EXPECT_EQ(kept, 1) << "the promise is kept on the first request only";
    ScrapRef still = nullptr;
    GetCurrentScrap(still);
    EXPECT_EQ(still, scrap) << "the program still owns the clipboard";
}

TEST(ScrapGtk, AnotherOwnersTextIsTheProgramsText)
{
    if (!StartGtk())
        GTEST_SKIP() << "no X display";
    ASSERT_EQ(ClearCurrentScrap(), noErr);
    ScrapRef ours = nullptr;
    GetCurrentScrap(ours);
    ASSERT_EQ(PutScrapFlavor(ours, FourCC("ZVIF"), 0, 3, "abc"), noErr);
    // Another owner takes the clipboard with plain text.
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), "from elsewhere", -1);
    ProcessPendingEvents();
    ScrapRef theirs = nullptr;
    ASSERT_EQ(GetCurrentScrap(theirs), noErr);
    EXPECT_NE(theirs, ours);
    std::string bytes;
    EXPECT_EQ(GetScrapFlavorData(theirs, kScrapFlavorTypeText, bytes), noErr);
    EXPECT_EQ(bytes, "from elsewhere");
    EXPECT_EQ(GetScrapFlavorData(theirs, kScrapFlavorTypeUTF8Text, bytes), noErr);
    EXPECT_EQ(GetScrapFlavorData(theirs, FourCC("ZVIF"), bytes), noTypeErr);
    EXPECT_EQ(GetScrapFlavorData(ours, FourCC("ZVIF"), bytes), badScrapRefErr);
}

}  // namespace
}  // namespace compat
