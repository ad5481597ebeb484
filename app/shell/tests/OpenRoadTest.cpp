// Which files the open dialog lists for the chosen type, and where its pop-up starts.
#include "OpenRoad.h"

#include "AppModelTestBed.h"
#include "CwFile.h"
#include "PlatformTestSupport.h"

#include "compatAlerts.h"
#include "compatPlatform.h"

#include "compatCarbonTypes.h"

#include <gtest/gtest.h>

namespace {

using compat::FourCC;

TEST(OpenRoad, TheFilterListsByTypeAndExtension)
{
    const auto file = [](FinderFileType type, std::string name) {
        OpenDialogItem item;
        item.type = type;
        item.name = std::move(name);
        return item;
    };
    OpenDialogItem folder;
    folder.folder = true;
    OpenDialogItem notAFile;
    notAFile.fileSystemItem = false;
    OpenDialogItem untypedNative = file(0, "drawing.zvx");
    untypedNative.nativeByExtension = true;
    OpenDialogItem spectrum = file(0, "ir.jdx");
    spectrum.jcamp = true;
    const struct {
        const char* what;
        FinderFileType selected;
        OpenDialogItem item;
        bool shown;
    } cases[] = {
        {"all files", FourCC("****"), file(FourCC("ABCD"), "x.foo"), true},
        {"same type", FourCC("PNGf"), file(FourCC("PNGf"), "x"), true},
        {"text with an unknown extension", FourCC("mMOL"), file(FourCC("TEXT"), "x.whatever"), true},
        {"text of another format", FourCC("mMOL"), file(FourCC("TEXT"), "x.sdf"), false},
        {"the other reaction version", FourCC("mRXN"), file(FourCC("TEXT"), "x.rxn"), true},
        {"a template under native", FourCC("ZVTS"), file(FourCC("ZVTT"), "t"), true},
        {"stationery under native", FourCC("ZVTS"), file(FourCC("sVTS"), "s"), true},
        {"an untyped .zvx under native", FourCC("ZVTS"), untypedNative, true},
        {"a molfile under native", FourCC("ZVTS"), file(0, "x.mol"), false},
        {"EPS with preview under plain EPS", FourCC("EPSF"), file(FourCC("EPSP"), "x.eps"), true},
        {"JCAMP content", FourCC("JDX "), spectrum, true},
        {"a folder", FourCC("mMOL"), folder, true},
        {"not a file system item", FourCC("mMOL"), notAFile, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpenDialogShows(c.selected, c.item), c.shown) << c.what;
}

TEST(OpenRoad, ThePopUpKeepsItsChoiceAndStartsFromTheRequestedType)
{
    testbed::TestServices services;
    const std::vector<FinderFileType> types = {FourCC("ZVTS"), FourCC("mMOL"), FourCC("PDF "), FourCC("****")};
    EXPECT_EQ(GetOpenSelectedType(), FourCC("ZVTS"));
    OpenPopupMenuSelect(3, types);
    EXPECT_EQ(GetOpenSelectedType(), FourCC("****"));
    OpenPopupMenuSelect(4, types);  // out of range: unchanged
    OpenPopupMenuSelect(-1, types);
    EXPECT_EQ(GetOpenSelectedType(), FourCC("****"));
    OpenPopupMenuSelect(0, types);

    EXPECT_EQ(OpenInitialIndex(FourCC("PDF "), types), 2);
    EXPECT_EQ(OpenInitialIndex(FourCC("ZVTS"), types), 0);
    EXPECT_EQ(OpenInitialIndex(FourCC("MOL "), types), 0);  // no such extension: the default
    services.preferences->values["useOpenFormat"] = ZVVariant(true);
    services.preferences->values["openFormat"] = ZVVariant(1);
    EXPECT_EQ(OpenInitialIndex(FourCC("PDF "), types), 1);
    services.preferences->values["openFormat"] = ZVVariant(9);
    EXPECT_EQ(OpenInitialIndex(FourCC("PDF "), types), 2);
}

// Each chosen file is tried; an unreadable one in the middle is skipped without an alert.
TEST(OpenRoad, ChosenFilesOpenInTurnAndOnlyTheLastStatusIsReported)
{
    class Opener : public testbed::TestView {
    public:
        short App_OpenDocument(Document** document, CwFile* file, int view, std::uint32_t type) override
        {
            EXPECT_EQ(view, 0);
            *document = nullptr;
            opened.emplace_back(file->GetName(), type);
            return file->GetName() == "broken.mol" ? -39 : 0;
        }
        std::vector<std::pair<std::string, std::uint32_t>> opened;
    };
    compat::UseHeadlessBackend();
    compat::ClearShownAlerts();
    testbed::TestServices services;
    auto view = std::make_shared<Opener>();
    testbed::ScopedService<ZvViewService> scoped(ZvServices::View(), view);
    platformtest::TempFolder folder("openroad");
    FileInfoTypeList files;
    for (const char* name : {"one.zvx", "broken.mol", "three.cml"}) {
        platformtest::WriteFile(folder / name, "x");
        files.push_back({std::make_shared<CwFile>(platformtest::FileAt(folder / name)), FourCC("****")});
    }
    files[1].type = FourCC("mMOL");
    const FinderFileType lastInserted = GetLastOpenType(true);
    EXPECT_EQ(OpenChosenFiles(files), 0);
    ASSERT_EQ(view->opened.size(), 3u);
    EXPECT_EQ(view->opened[1], std::make_pair(std::string("broken.mol"), FourCC("mMOL")));
    EXPECT_EQ(view->opened[0].second, FourCC("ZVTS"));  // all files: the disk's type (by extension)
    EXPECT_TRUE(compat::ShownAlerts().empty());
    // The last choice is remembered per kind of opening; inserting keeps its own.
    EXPECT_EQ(GetLastOpenType(false), FourCC("****"));
    EXPECT_EQ(GetLastOpenType(true), lastInserted);
}

}  // namespace
