// Copy and paste through the X server's clipboard: the picture a copy puts reads back through the
// server with the selection's ZVXML inside, and the same PDF offered by another owner pastes as
// the structure it carries.

#include "Clipboard.h"
#include "ClipboardPaste.h"
#include "CopyCommand.h"
#include "FileTypeServices.h"
#include "PDFExtender.h"

#include "AppModelTestBed.h"
#include "PasteTestKit.h"

#include "ZVXWriter.h"

#include "compatEvents.h"
#include "compatPlatform.h"

#include <gtk/gtk.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using namespace testbed;

namespace {

constexpr const char* kPDFTarget = "application/x-tolvarine-scrap-50444620";

// Pasting reads fonts through a conversion table; writing asks every font's character set.
class Fonts : public PasteLayout {
public:
    int FontGetCharSet(short) override { return 0; }
    std::string FontIDToName(short) override { return "Helvetica"; }
};

bool StartGtk()
{
    if (compat::UseGtkBackend())
        return true;
    if (std::getenv("TOLVARINE_REQUIRE_DISPLAY"))
        ADD_FAILURE() << "no X display could be opened";
    return false;
}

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

void OfferPDF(GtkClipboard*, GtkSelectionData* selection, guint, gpointer pdf)
{
    const std::string& bytes = *static_cast<const std::string*>(pdf);
    gtk_selection_data_set(selection, gdk_atom_intern(kPDFTarget, FALSE), 8,
                           reinterpret_cast<const guchar*>(bytes.data()), static_cast<gint>(bytes.size()));
}

TEST(CopyPasteGtk, ACopiedPictureCarriesItsStructureThroughTheServer)
{
    if (!StartGtk())
        GTEST_SKIP() << "no X display";
    TestServices services;
    ScopedService<ZvFileTypeService> fileTypes{ZvServices::FileTypes(), nullptr};
    InstallFileTypeServices();
    ScopedService<ZvDocumentIOService> writer{ZvServices::DocumentIO(), MakeDocumentWriter()};
    ScopedService<ZvTextLayoutService> textLayout{ZvServices::TextLayout(), std::make_shared<Fonts>()};
    ScopedService<ZvViewService> view{ZvServices::View(), std::make_shared<PasteView>()};
    ScopedService<ZvToolService> tools{ZvServices::Tools(), std::make_shared<MovingTools>()};
    services.preferences->values["graphicsOutputBorder"] = ZVVariant(0.0);
    TestDocument document;
    Page& page = document.NewPage();
    ZVAtom* left = page.MakeZVAtom(ZVObject::Point(0, 0, 0), nullptr, -1);
    ZVAtom* middle = page.MakeZVAtom(ZVObject::Point(520, -300, 0), nullptr, -1);
    ZVAtom* right = page.MakeZVAtom(ZVObject::Point(1040, 0, 0), nullptr, -1);
    page.MakeZVBond(left, middle, 1, 1, -1, -1, -1);
    page.MakeZVBond(middle, right, 1, 1, -1, -1, -1);

    ASSERT_EQ(Copy(page.AllObjects()), 0);
    const std::optional<std::string> pdf = ReadTarget(kPDFTarget);
    ASSERT_TRUE(pdf.has_value());
    EXPECT_EQ(*pdf, ClpBd_Get(FileTypeCode("PDF ")));
    const std::optional<std::string> xml = FindExtendedPDFXMLData(*pdf);
    ASSERT_TRUE(xml.has_value());
    EXPECT_TRUE(StringAppearsToBeZVXML(*xml));

    // Another owner offers only that PDF: the paste takes the structure out of it.
    static const GtkTargetEntry targets[] = {{const_cast<gchar*>(kPDFTarget), 0, 0}};
    std::string offered = *pdf;
    ASSERT_TRUE(gtk_clipboard_set_with_data(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), targets, 1, &OfferPDF, nullptr,
                                            &offered));
    compat::ProcessPendingEvents();
    EXPECT_FALSE(ClpBd_IsAvailable(FileTypeCode("ZVIF")));
    TestDocument target;
    Page& pastePage = target.NewPage();
    ASSERT_TRUE(PasteFromClipboard(pastePage, 0));
    EXPECT_EQ(pastePage.AllObjects().RefreshCachedAtoms().size(), 3u);
    EXPECT_EQ(pastePage.AllObjects().RefreshCachedBonds().size(), 2u);
    gtk_clipboard_clear(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
}

}  // namespace
