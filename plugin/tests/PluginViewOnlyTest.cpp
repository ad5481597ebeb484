#include "BrowserHost.h"

#include "PluginViewOnly.h"

#include "CommandDispatch.h"
#include "DocScale.h"
#include "Page.h"
#include "ZvPreferenceService.h"
#include "ZvServices.h"

using namespace browser;

namespace {

bool Pref(const char* key) { return ZvServices::Preferences()->GetPrefBool(key); }

}  // namespace

// The switches are commands of their own; each flips its shared preference, and the check marks
// follow the preference whichever instance changed it.
TEST(PluginViewOnly, SwitchesFlipSharedPreferencesAndTheirChecksFollow)
{
    Element first(Attributes{{"VIEWONLY", "true"}, {"SRC", "data:chemical/x-mdl-molfile," + kBenzeneMolfile}});
    Element second(Attributes{{"VIEWONLY", "true"}});
    const struct {
        CommandNumber number;
        const char* key;
        SelectCallback select;
    } switches[] = {
        {kToggleReactionMapViewOnly, "showRxnMapViewOnly", SelectIfShowingReactionMapViewOnly},
        {kToggleReactionIndicatorsViewOnly, "showRxnIndViewOnly", SelectIfShowingReactionIndicatorsViewOnly},
        {kToggleStereochemistryViewOnly, "showStereoViewOnly", SelectIfShowingStereoViewOnly},
    };
    for (const auto& s : switches) {
        const bool before = Pref(s.key);
        EXPECT_EQ(s.select(nullptr, s.number, kEnabled), (SelectionResult{kEnabled, before ? 2 : 0})) << s.key;
        EXPECT_EQ(HandleCommand(s.number, nullptr), 0) << s.key;
        EXPECT_EQ(Pref(s.key), !before) << s.key;
        EXPECT_EQ(s.select(nullptr, s.number, kDisabled), (SelectionResult{kDisabled, before ? 0 : 2})) << s.key;
        EXPECT_EQ(HandleCommand(s.number, nullptr), 0) << s.key;
        EXPECT_EQ(Pref(s.key), before) << s.key;
    }
}

// Turned on, atoms and bonds whose descriptor was never perceived wait for the page's next
// chemistry pass; turned off, nothing is queued.
TEST(PluginViewOnly, StereoDisplayQueuesUnperceivedObjects)
{
    Element element(Attributes{{"VIEWONLY", "true"}, {"SRC", "data:chemical/x-mdl-molfile," + kBenzeneMolfile}});
    Page* page = element.GetDocument()->GetMainPage();
    const bool before = Pref("showStereoViewOnly");
    if (before)
        ViewOnlyShowStereoMenu();
    page->ChangedChemistry().clear();
    ViewOnlyShowStereoMenu();
    EXPECT_TRUE(Pref("showStereoViewOnly"));
    EXPECT_EQ(page->ChangedChemistry().size(), 12u);  // six atoms, six bonds
    page->ChangedChemistry().clear();
    ViewOnlyShowStereoMenu();
    EXPECT_TRUE(page->ChangedChemistry().empty());
    if (before)
        ViewOnlyShowStereoMenu();
}

// After a document is read, context commands act at the middle of the visible drawing.
TEST(PluginViewOnly, ContextClickPointIsTheMiddleOfTheVisibleArea)
{
    Element element(
        Attributes{{"WIDTH", "400"}, {"HEIGHT", "300"}, {"SRC", "data:chemical/x-mdl-molfile," + kBenzeneMolfile}});
    Document* document = element.GetDocument();
    const auto area = document->GetMainPage()->GetScale()->CurToInternRect(document->GetContentArea());
    EXPECT_DOUBLE_EQ(GetLastClickPoint().x, (area.left + area.right) / 2);
    EXPECT_DOUBLE_EQ(GetLastClickPoint().y, (area.top + area.bottom) / 2);
    EXPECT_EQ(GetLastClickPoint().z, 0);
}
