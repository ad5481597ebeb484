// Settings arriving with pasted data (equal within 0.0004, declined for a document with objects,
// adopted as one undo step), what the clipboard offers, and pasting centred on a point.

#include "DocumentPaste.h"

#include "AppModelTestBed.h"

#include "DocSettings.h"
#include "ZVXDrawingSettings.h"
#include "compatCarbonTypes.h"

#include <gtest/gtest.h>

namespace {

using namespace testbed;

// The clipboard holds the flavours; a paste adds the prepared objects to the page as new ones.
class Clipboard : public TestRasters {
public:
    // Hands out whatever the test put in flavours, with status 0, so a test chooses the
    // clipboard's offer by assigning that vector.
    std::int16_t GetClipboardFlavours(std::vector<std::uint32_t>& out) override
    {
        out = flavours;
        return 0;
    }
    // Counts the attempt before looking at pasteBounds, so an attempt that fails is counted too.
    // With no bounds prepared it returns false and leaves the page untouched.
    bool PasteFromClipboard(Page& page, int) override
    {
        ++pastes;
        if (pasteBounds.empty())
            return false;
        for (const auto& bounds : pasteBounds) {
            auto* atom = Make<TestAtom>(page);
            atom->bounds = bounds;
            // Registers the atom as new, which is what sets pasted atoms apart from those a test
            // made directly with Make.
            page.GetDocument()->AddNewObject(atom);
        }
        return true;
    }
    // The comma expression counts the attempt and then yields false, so pasting a picture never
    // succeeds here.
    bool PasteImage(Page&, int, bool, double) override { return ++images, false; }
    std::vector<std::uint32_t> flavours;
    std::vector<qk::RectTemplate<double>> pasteBounds;
    int pastes = 0;
    int images = 0;
};

class UndoRecorder : public TestSelections {
public:
    void CancelSavedUndo(Document&) override { log.push_back("cancel"); }
    void LassoNewObjects(Document&) override { log.push_back("lasso new"); }
    std::vector<std::string> log;
};

class Mover : public TestTools {
public:
    // Only records how many objects were to move and by how much. The atoms keep their bounds, so
    // tests check the offset and not the resulting positions.
    void MoveStructure(const ZVObjectSet<ZVObject*>& objects, double dx, double dy, bool) override
    {
        moved = objects.size();
        delta = {dx, dy};
    }
    std::size_t moved = 0;
    std::pair<double, double> delta;
};

class Asking : public TestDialogs {
public:
    // Notes the name it was asked about and replies with the prepared answer. An empty list
    // therefore proves that no question was put.
    bool DoChangeSettingsDialog(const std::string&, const std::string& name, const std::string&) override
    {
        asked.push_back(name);
        return answer;
    }
    std::vector<std::string> asked;
    bool answer = true;
};

class Paste : public ::testing::Test {
protected:
    Paste() { page = &document.NewPage(); }

    // Members are built in this order and destroyed in reverse. Each slot is thus released before
    // the double it was given, and the document goes while all the doubles are still installed.
    TestServices services;
    std::shared_ptr<Clipboard> clipboard = std::make_shared<Clipboard>();
    ScopedService<ZvFileTypeService> clipboardSlot{ZvServices::FileTypes(), clipboard};
    std::shared_ptr<UndoRecorder> undo = std::make_shared<UndoRecorder>();
    ScopedService<ZvSelectionService> undoSlot{ZvServices::Selection(), undo};
    std::shared_ptr<Mover> mover = std::make_shared<Mover>();
    ScopedService<ZvToolService> moverSlot{ZvServices::Tools(), mover};
    std::shared_ptr<Asking> dialogs = std::make_shared<Asking>();
    ScopedService<ZvDialogService> dialogSlot{ZvServices::Dialogs(), dialogs};
    TestDocument document;
    Page* page = nullptr;
};

TEST_F(Paste, SettingsWithinTheToleranceAreTheSame)
{
    DocSettings settings;
    settings.settings = document.Settings();
    // An offset of 0.0003 stays under the tolerance of 0.0004, yet an exact comparison would see a
    // difference.
    settings.settings[kZVXProp_LineWidth] = ZVVariant(document.GetDrawSetting(kZVXProp_LineWidth).AsDouble() + 0.0003);
    // With a real difference the first preference would adopt the settings and the second would
    // ask. True without a recorded call or a question means the comparison comes before either.
    for (int preference : {kPasteAlways, kPasteByUser})
        EXPECT_TRUE(SetDocSetting(document, settings, "Sheet", nullptr, preference, nullptr));
    EXPECT_TRUE(document.calls.empty()) << "nothing recorded";
    EXPECT_TRUE(dialogs->asked.empty());
}

TEST_F(Paste, DifferentSettingsFollowThePreference)
{
    DocSettings settings;
    settings.settings = document.Settings();
    // 0.01 is 25 times the tolerance, so from here on the settings count as different.
    settings.settings[kZVXProp_LineWidth] = ZVVariant(document.GetDrawSetting(kZVXProp_LineWidth).AsDouble() + 0.01);
    EXPECT_TRUE(SetDocSetting(document, settings, "Sheet", nullptr, kPasteNever, nullptr)) << "never: nothing to do";
    EXPECT_FALSE(SetDocSetting(document, settings, "Sheet", nullptr, 2, nullptr));
    EXPECT_TRUE(document.calls.empty());

    // The user's paste into an empty document asks; into one with objects it declines unasked.
    dialogs->answer = false;
    EXPECT_FALSE(SetDocSetting(document, settings, "Sheet", nullptr, kPasteByUser, nullptr));
    EXPECT_EQ(dialogs->asked, std::vector<std::string>{"Sheet"});
    // One object is enough to make the document non-empty. The count of questions staying at 1
    // shows the refusal came without a second one.
    Make<TestAtom>(*page);
    EXPECT_FALSE(SetDocSetting(document, settings, "Sheet", nullptr, kPasteByUser, nullptr));
    EXPECT_EQ(dialogs->asked.size(), 1u);

    // Adopts the settings although the document now holds an atom and the dialog would still
    // answer no, so neither matters for this preference.
    EXPECT_TRUE(SetDocSetting(document, settings, "Sheet", nullptr, kPasteAlways, nullptr));
    EXPECT_EQ(document.calls, std::vector<std::string>{"SaveSettingsForUndo"});
    EXPECT_DOUBLE_EQ(document.GetDrawSetting(kZVXProp_LineWidth).AsDouble(),
                     settings.settings[kZVXProp_LineWidth].AsDouble());
}

TEST_F(Paste, TextAndDrawingFlavoursArePasteable)
{
    struct Case {
        std::vector<std::uint32_t> flavours;
        bool pasteable;
    };
    // The fourth case shows that one known flavour among unknown ones is enough, and the fifth
    // that an unknown one alone is not.
    for (const Case& c :
         {Case{{}, false}, Case{{compat::FourCC("PICT")}, true}, Case{{compat::FourCC("styl")}, true},
          Case{{compat::FourCC("abcd"), compat::FourCC("swsD")}, true}, Case{{compat::FourCC("abcd")}, false}}) {
        clipboard->flavours = c.flavours;
        EXPECT_EQ(CanPasteClipBoard(document, true), c.pasteable) << c.flavours.size();
    }
}

TEST_F(Paste, APasteAtAPointCentresExactlyTheNewObjectsThere)
{
    auto* old = Make<TestAtom>(*page);
    // Lies far off so that counting it would show: the horizontal span would become -5000 to 400
    // and the offset 3300 instead of 800.
    old->bounds = {-5000, -5000, -4000, -4000};
    // Rectangles are given as top, left, bottom, right. Together the two span 0 to 400 across and
    // 0 to 300 down, so their centre is 200 across and 150 down.
    clipboard->pasteBounds = {{0, 0, 100, 100}, {200, 300, 300, 400}};
    const qk::PointTemplate3D<double> point{1000, 1000, 0};
    ASSERT_TRUE(PasteClipBoard(*page, kPasteByUser, &point));
    EXPECT_EQ(mover->moved, 2u);
    EXPECT_DOUBLE_EQ(mover->delta.first, 1000 - 200);
    EXPECT_DOUBLE_EQ(mover->delta.second, 1000 - 150);
    EXPECT_EQ(document.UndoLabel(), 212);
    EXPECT_EQ(undo->log, std::vector<std::string>{"lasso new"});
}

TEST_F(Paste, NothingPasteableLeavesNoUndoStep)
{
    // No bounds are prepared, so the object paste fails first and the picture paste after it.
    EXPECT_FALSE(PasteClipBoard(*page, kPasteNever, nullptr));
    EXPECT_EQ(clipboard->images, 1) << "the picture is tried last";
    EXPECT_EQ(undo->log, std::vector<std::string>{"cancel"});
    // The deferral count must be back at zero on the failing path as well.
    EXPECT_EQ(gDeferUpdate, 0);
}

}  // namespace
