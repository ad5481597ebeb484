/*
 * Runs VoskPreSaveActions on a test page and checks the groups, tags, splitters and side file it
 * leaves behind. The fixture puts its own platform, model and view services in place, so that
 * alerts are answered from a map and recorded for the checks. Tests that set gInHighLevelEvent
 * call the actions directly and meet no dialogs. The one test about typed answers leaves the flag
 * at 0 and goes through Save, which schedules the typing first and then runs the actions inside a
 * modal loop.
 */
#include "VoskPreSave.h"

#include "AppGlobals.h"
#include "CwFile.h"
#include "DialogTestKit.h"
#include "PageDefinitions.h"
#include "VoskDialogs.h"
#include "VoskKit.h"
#include "ZvModelService.h"

#include "compatDialogs.h"
#include "compatResources.h"
#include "compatWindows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

namespace {

using namespace vosktest;

// Alerts answered by their string id (1 unless told otherwise).
class Answers : public testbed::TestPlatform {
public:
    short StringAlert(short kind, short id, CwDocument* document, const std::string (&texts)[4]) override
    {
        // Called for its record and not for its answer: the tests read stringAlerts, which this
        // class does not fill itself.
        TestPlatform::StringAlert(kind, id, document, texts);
        const auto found = answers.find(id);
        // In the splitter test 1 lets the save go on and 2 cancels it, so an id without an entry
        // means consent.
        return found == answers.end() ? 1 : found->second;
    }
    std::map<short, short> answers;
};

class NoPorts : public ZvModelService {
public:
    CwPortBase* DocumentPort(const Document&) override { return nullptr; }
};

class VoskPreSaveQuietView : public testbed::TestView {
public:
    void App_IdleTasks(bool) override { }
};

class VoskPreSaveTest : public dialogtest::DialogTest, protected VoskPageBase {
protected:
    VoskPreSaveTest()
    {
        compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
        // The list holds a pointer to the fixture's own document, so the destructor must take it
        // out again before the document goes.
        gDocumentList.insert(&document);
    }
    ~VoskPreSaveTest() override
    {
        gDocumentList.erase(&document);
        // The flag is global and the tests that set it never clear it. Without this line it would
        // carry over and silence the dialogs that Save waits for.
        gInHighLevelEvent = 0;
    }
    // Runs the actions; each answer is typed into the next dialog that opens, then confirmed.
    std::int16_t Save(const std::vector<std::string>& typed, CwFile* file = nullptr)
    {
        // Four answers are due at 0.1, 0.2, 0.3 and 0.4, and the modal run is given 0.6. The text
        // is copied into the callback, one answer for each dialog in turn.
        for (std::size_t i = 0; i < typed.size(); ++i)
            headless.At(0.1 * static_cast<double>(i + 1), [this, text = typed[i]] {
                const compat::DialogRef front = compat::GetDialogFromWindow(compat::FrontNonFloatingWindow());
                // A failed ASSERT here leaves only the callback. The failure is recorded and the
                // rest of Save still runs.
                ASSERT_NE(front, nullptr);
                titles.push_back(front->Window()->Title());
                front->Item(VoskAddDialog::kTextItem)->SetText(text);
                compat::HitDialogItem(front->Item(1));
            });
        return RunModal([&] { return VoskPreSaveActions(page, file); }, 0.1 * static_cast<double>(typed.size() + 2));
    }
    std::size_t GroupCount() { return page.Groups().size(); }

    // Declared before platform, whose initialiser uses it: members are built in the order of their
    // declaration.
    std::shared_ptr<Answers> alerts = std::make_shared<Answers>();
    testbed::ScopedService<ZvPlatformService> platform{ZvServices::Platform(), alerts};
    testbed::ScopedService<ZvModelService> model{ZvServices::Model(), std::make_shared<NoPorts>()};
    testbed::ScopedService<ZvViewService> view{ZvServices::View(), std::make_shared<VoskPreSaveQuietView>()};
    std::vector<std::string> titles;
};

TEST_F(VoskPreSaveTest, LooseObjectsAreGroupedButOneGroupIsLeftAlone)
{
    gInHighLevelEvent = 1;  // no questions
    services.preferences->values["splitters"] = ZVVariant(false);
    Group* only = MakeGroup({1000, 100, 2000, 600});
    ASSERT_EQ(VoskPreSaveActions(page, nullptr), 0);
    EXPECT_EQ(GroupCount(), 1U);

    Block* atom = MakeBlock({3000, 100, 3200, 300});
    ASSERT_EQ(VoskPreSaveActions(page, nullptr), 0);
    ASSERT_EQ(GroupCount(), 2U);
    ZVGroupLikeThing* made = page.Groups().back();
    // The new group takes in both the loose block and the earlier group. The count is 2 because a
    // nested group still counts as one of the page's groups.
    EXPECT_EQ(atom->GetOwnGroup(), made);
    EXPECT_EQ(only->GetOwnGroup(), made);
    EXPECT_TRUE(alerts->stringAlerts.empty());
}

TEST_F(VoskPreSaveTest, EachSectionBecomesOneGroupCarryingItsTags)
{
    gInHighLevelEvent = 1;
    // The line at 2500 parts the page in two: the blocks starting at 1000 and 1500 fall in the
    // first section, the one at 3000 in the second.
    Splitters({{0, kPageDefinitionUserDefined}, {2500, kPageDefinitionUserDefined}});
    Block* a = MakeBlock({1000, 100, 1200, 300});
    Block* b = MakeBlock({1500, 1000, 1700, 1300});
    Term* term = Term::Attach(*b, "idterm", {1400, 1400, 1500, 1600});
    Block* alone = MakeBlock({3000, 100, 3200, 300});
    ASSERT_EQ(VoskPreSaveActions(page, nullptr), 0);
    ASSERT_EQ(GroupCount(), 2U);
    ZVGroupLikeThing* section = page.Groups().front();
    EXPECT_EQ(a->GetOwnGroup(), section);
    EXPECT_EQ(b->GetOwnGroup(), section);
    // The same pointer now hangs on the section's group and is gone from the block, so the tag was
    // moved and not copied.
    EXPECT_EQ(section->GetTag("idterm"), term);
    EXPECT_EQ(b->GetTag("idterm"), nullptr);
    // A single object alone in its section is grouped as well; a lone group would not be.
    EXPECT_EQ(alone->GetOwnGroup(), page.Groups().back());
}

TEST_F(VoskPreSaveTest, ASplitterThroughAStructureAsksFirst)
{
    gInHighLevelEvent = 1;
    MakeBlock({1000, 100, 2000, 600});
    // The refusal runs first because it leaves the page ungrouped for the second pass. The block
    // reaches from 1000 to 2000, so the splitter at 1500 cuts it.
    for (const short answer : {short(2), short(1)}) {
        Splitters({{0, kPageDefinitionCenter}, {1500, kPageDefinitionFlushLeft}});
        alerts->answers[kVoskSplitterCutsAlert] = answer;
        alerts->stringAlerts.clear();
        const std::int16_t status = VoskPreSaveActions(page, nullptr);
        // This question is put even though gInHighLevelEvent is 1; the flag does not hold it back.
        EXPECT_EQ(alerts->stringAlerts, std::vector<short>{kVoskSplitterCutsAlert});
        const std::vector<Splitter>& lines = page.GetSplitters();
        if (answer != 1) {
            EXPECT_EQ(status, kVoskCancelled);
            EXPECT_EQ(GroupCount(), 0U);
            EXPECT_EQ(lines[1].definition, kPageDefinitionFlushLeft);
        } else {
            EXPECT_EQ(status, 0);
            // Consent turns both splitters into user defined ones, also the line at 0, which cuts
            // nothing.
            EXPECT_EQ(lines[0].definition, kPageDefinitionUserDefined);
            EXPECT_EQ(lines[1].definition, kPageDefinitionUserDefined);
        }
    }
}

TEST_F(VoskPreSaveTest, TheAnswersSetRemoveOrKeepTheTags)
{
    // One group per section, so that none is gathered into another.
    Splitters(
        {{0, kPageDefinitionUserDefined}, {2500, kPageDefinitionUserDefined}, {4500, kPageDefinitionUserDefined}});
    Group* top = MakeGroup({1000, 100, 2000, 600});
    Group* middle = MakeGroup({3000, 100, 4000, 600});
    Group* bottom = MakeGroup({5000, 100, 6000, 600});
    Term::Attach(*top, "idterm", {900, 700, 1000, 900}, "7");
    Term* kept = Term::Attach(*middle, "idterm", {2900, 700, 3000, 900}, "5");
    // The answers go to the groups from top to bottom: the empty one removes the "7", "5" leaves
    // the middle term as it is, "3a" makes a new term, and the last becomes the heading.
    ASSERT_EQ(Save({"", "5", "3a", "Scheme 1"}), 0);
    EXPECT_EQ(alerts->stringAlerts, (std::vector<short>{kVoskAskIDTermsAlert, kVoskAskHeadingAlert}));
    EXPECT_EQ(titles,
              (std::vector<std::string>{"Adding ID Terms", "Adding ID Terms", "Adding ID Terms", "Adding Heading"}));
    EXPECT_EQ(top->GetTag("idterm"), nullptr);
    // Comparing pointers shows that an unchanged answer keeps the term object itself and does not
    // replace it by an equal one.
    EXPECT_EQ(middle->GetTag("idterm"), kept);
    EXPECT_EQ(kept->GetText(), "5");

    auto* made = dynamic_cast<testbed::TestTag*>(bottom->GetTag("idterm"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetText(), "3a");
    EXPECT_EQ(made->GetPositioning(), kPositioningAbsolute);
    EXPECT_EQ(made->justification, -1);
    EXPECT_TRUE(made->IsVisible());  // hidden when made, shown by the layout
    ASSERT_FALSE(made->GetStyles().empty());
    EXPECT_EQ(made->GetStyles().front().size, 7);

    auto* heading = dynamic_cast<testbed::TestTag*>(top->GetTag("heading"));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->GetText(), "Scheme 1");
    EXPECT_EQ(heading->GetStyles().front().face, 4);
}

TEST_F(VoskPreSaveTest, TheSideFileListsTheSectionsBesideTheDocument)
{
    gInHighLevelEvent = 1;
    Splitters({{0, kPageDefinitionCenter}});
    MakeGroup({1000, 0, 2000, 1440});  // 72 points: 10.33 tabs
    // mkdtemp writes the chosen name over the X's, so this must be a writable array, and the path
    // can be built from it only after the call.
    char pattern[] = "/tmp/vosk-side-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path folder(pattern);
    const auto read = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    // A known extension is replaced by .txt, while a name without one has it appended. Both passes
    // expect the same text, with 10.33 tabs counted as 11.
    for (const auto& [name, side] : {std::pair{"Drawing.zvx", "Drawing.txt"}, std::pair{"Plain", "Plain.txt"}}) {
        CwFile file;
        file.SetFullPathName((folder / name).string());
        ASSERT_EQ(VoskPreSaveActions(page, &file), 0);
        EXPECT_EQ(read(folder / side), "Tab Count = 11\n________________________\n\nSection 1\tCenter\n") << name;
    }
    // A folder that does not exist: nothing written, the save goes on.
    CwFile nowhere;
    nowhere.SetFullPathName((folder / "missing" / "Drawing.zvx").string());
    EXPECT_EQ(VoskPreSaveActions(page, &nowhere), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
    std::filesystem::remove_all(folder);
}

}  // namespace
