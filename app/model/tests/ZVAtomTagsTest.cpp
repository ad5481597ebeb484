// The atom's computed tags, what removing and hiding them does, and its tool-tip lines.

#include "AtomTestKit.h"
#include "ZVObjectTag.h"
#include "ZVXDrawingSettings.h"

using namespace testbed;

namespace {

struct AtomTagsTest : AtomPageTest {
    ZVAtom* atom = AtomAt(0, 0);
    std::string TagText(const char* kind) const
    {
        // Tags are computed during validation, so the atom is invalidated first to have its
        // current fields taken up. The tag is fetched afterwards because validation may create it.
        // A missing tag and a hidden one both read "-".
        atom->Invalidate();
        atom->Validate();
        const ZVObjectTag* tag = atom->GetTag(kind);
        return tag != nullptr && tag->IsVisible() ? tag->GetText() : "-";
    }
    std::vector<std::string> Tips() const
    {
        std::vector<std::string> lines;
        atom->GetTipStrings(lines);
        return lines;
    }
    // Gives direct access to the stored fields. A change made here reaches the tags at the next
    // TagText call.
    ZVAtom::QueryFields& Query() { return atom->QueryFieldsForEdit(); }
};

TEST_F(AtomTagsTest, QueryTextListsTheSetPropertiesInOrder)
{
    struct Case {
        const char* name;
        void (*set)(ZVAtom::QueryFields&);
        const char* text;
    };
    // Each set property adds its part in a fixed order, whatever order the fields are set in. Only
    // the substituent count appears as a number: up to 3 is "U3" and exactly 2 is "X2". Free sites
    // show a bare star without their count, and the others add one letter each. Lambdas without
    // captures convert to the plain function pointers of the table.
    const Case cases[] = {
        {"none", [](ZVAtom::QueryFields&) {}, ""},
        {"up to 3, no H, ring as drawn",
         [](ZVAtom::QueryFields& q) {
             q.substituentKind = 2;
             q.substituentCount = 3;
             q.implicitHydrogensAllowed = false;
             q.ringBondCount = 1;
         },
         "U3HR"},
        {"free sites 1",
         [](ZVAtom::QueryFields& q) {
             q.substituentKind = 1;
             q.substituentCount = 1;
         },
         "*"},
        {"exactly 2, all the rest",
         [](ZVAtom::QueryFields& q) {
             q.substituentKind = 3;
             q.substituentCount = 2;
             q.unsaturation = 1;
             q.reactionChange = 1;
             q.reactionStereo = 2;
             q.translation = 1;
             q.isotopicAbundance = 3;
         },
         "X2SCTLI"},
        {"abnormal valence adds nothing", [](ZVAtom::QueryFields& q) { q.abnormalValence = 1; }, ""},
    };
    for (const Case& c : cases) {
        // Fresh fields for each row keep one case from inheriting what another has set.
        ZVAtom::QueryFields fields;
        c.set(fields);
        Query() = fields;
        std::string text;
        // The result must agree with the text: true exactly when something was written to it. An
        // empty text then shows no tag.
        EXPECT_EQ(atom->UsesProperties(text), *c.text != '\0') << c.name;
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_EQ(TagText("query"), *c.text ? c.text : "-") << c.name;
    }
}

TEST_F(AtomTagsTest, TheFreeSiteStarIsLargerInTheSymbolFont)
{
    Query().substituentKind = 1;
    Query().substituentCount = 1;
    ASSERT_EQ(TagText("query"), "*");
    // The reference points into the tag, so it is used before the next TagText call rebuilds it.
    // The 6 extra points come to 120 units, or 20 units to the point.
    const std::vector<CaptionStyleElement>& runs = atom->GetTag("query")->GetStyles();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].font, 23);
    // Run sizes are document units: the default tag run plus 6 points.
    EXPECT_DOUBLE_EQ(runs[0].size, 0.75 * 10 * kScreenScale + 120);

    // A star before other letters: the letters go back to the label font.
    Query().implicitHydrogensAllowed = false;
    // Kind 0 drops the star although the count is still 1. Setting the kind alone brings it back
    // in front of the "H".
    Query().substituentKind = 0;
    ASSERT_EQ(TagText("query"), "H");
    Query().substituentKind = 1;
    ASSERT_EQ(TagText("query"), "*H");
}

TEST_F(AtomTagsTest, EnhancedStereoAndDescriptorTags)
{
    struct Case {
        std::int32_t type;
        std::int16_t group;
        const char* text;
    };
    // Types 3 and 4 add their group number, as in "or2" and "&1". Type 2 is always plain "abs", so
    // its group 5 is ignored, and types 1 and 0 show nothing.
    for (const Case& c : {Case{3, 2, "or2"}, Case{4, 1, "&1"}, Case{2, 5, "abs"}, Case{1, 2, "-"}, Case{0, 0, "-"}}) {
        Query().enhancedStereoType = c.type;
        Query().enhancedStereoGroup = c.group;
        EXPECT_EQ(TagText("enhancedstereo"), c.text) << c.type;
    }

    // The preference is set before the text is compared, since it decides between "r" and "(r)".
    // It is read again at each rebuild, as the last check shows.
    services.preferences->values["includeStereoParens"] = ZVVariant(false);
    atom->StoreCIPStereo(4);
    EXPECT_EQ(TagText("stereo"), "-");  // ShowAtomStereo is off by default
    atom->SetDrawSetting(kZVXProp_ShowAtomStereo, ZVVariant(true));
    EXPECT_EQ(TagText("stereo"), "r");
    // Only bit 2 of the face is tested, so other face bits do not matter here.
    EXPECT_EQ(atom->GetTag("stereo")->GetStyles().front().face & 2, 2);
    services.preferences->values["includeStereoParens"] = ZVVariant(true);
    EXPECT_EQ(TagText("stereo"), "(r)");
}

TEST_F(AtomTagsTest, RemovingATagClearsWhatItShowed)
{
    Query().substituentKind = 2;
    Query().substituentCount = 3;
    Query().ringBondCount = 2;
    Query().abnormalValence = 1;
    ASSERT_EQ(TagText("query"), "U3R");
    atom->SetTag("query", nullptr, false);
    EXPECT_EQ(Query().substituentKind, 0);
    // The unset value is -1, because 0 is a real ring bond count that shows as "R". Abnormal
    // valence was never part of the tag's text, so removing the tag leaves it alone.
    EXPECT_EQ(Query().ringBondCount, -1);
    EXPECT_EQ(Query().abnormalValence, 1);

    // The stereo tag switches enhanced stereo off, not the descriptor itself.
    services.preferences->values["includeStereoParens"] = ZVVariant(false);
    atom->SetDrawSetting(kZVXProp_ShowAtomStereo, ZVVariant(true));
    atom->StoreCIPStereo(2);
    ASSERT_EQ(TagText("stereo"), "R");
    atom->SetTag("stereo", nullptr, false);
    EXPECT_EQ(atom->GetCIPStereo(), 0);
    EXPECT_FALSE(atom->GetDrawSetting(kZVXProp_ShowAtomEnhancedStereo).AsBool());
    EXPECT_TRUE(atom->GetDrawSetting(kZVXProp_ShowAtomStereo).AsBool());

    Query().enhancedStereoType = 3;
    Query().enhancedStereoGroup = 1;
    // Removing the stereo tag has just switched this setting off, so it is turned on again, or the
    // tag would not show.
    atom->SetDrawSetting(kZVXProp_ShowAtomEnhancedStereo, ZVVariant(true));
    ASSERT_EQ(TagText("enhancedstereo"), "or1");
    atom->SetTag("enhancedstereo", nullptr, false);
    EXPECT_EQ(Query().enhancedStereoType, 0);
    EXPECT_EQ(Query().enhancedStereoGroup, 0);
}

TEST_F(AtomTagsTest, HidingATagSwitchesItsSettingOff)
{
    Query().ringBondCount = 0;
    ASSERT_EQ(TagText("query"), "R");
    // The query tag is computed, so hiding only the tag would not last. Switching its setting off
    // keeps it hidden through the rebuild below.
    atom->HideTag(atom->GetTag("query"));
    EXPECT_FALSE(atom->GetDrawSetting(kZVXProp_ShowAtomQuery).AsBool());
    EXPECT_FALSE(atom->GetTag("query")->IsVisible());
    EXPECT_EQ(TagText("query"), "-");

    // Another tag is hidden itself.
    auto* marker = new TestTag(&page, "marker");
    atom->SetTag("marker", marker, false);
    atom->HideTag(marker);
    EXPECT_FALSE(marker->IsVisible());
}

TEST_F(AtomTagsTest, TipLinesFollowTheQueryAndTheAnnotations)
{
    Query().substituentKind = 2;
    Query().substituentCount = 3;
    Query().implicitHydrogensAllowed = false;
    Query().unsaturation = 2;
    Query().ringBondCount = 1;
    Query().reactionChange = 1;
    Query().reactionStereo = 1;
    Query().translation = 2;
    Query().isotopicAbundance = 5;
    Query().abnormalValence = 1;
    atom->SetAnnotation("Name", "alpha");
    // This annotation is left out of the tip lines, while "Name" is listed after the query lines.
    atom->SetAnnotation("GUID", "x-1");
    EXPECT_EQ(Tips(),
              (std::vector<std::string>{
                  "Substituents: Up to: 3", "Implicit hydrogens not allowed", "Unsaturation must be present",
                  "Ring bonds: as drawn", "Reaction change must be as specified",
                  "Stereochemistry must be inverted during the reaction", "Translation is narrow",
                  "Isotopic abundance is non-natural", "Abnormal valence is allowed", "Name: alpha"}));

    // Clears the query fields only. The annotations stay, so "Name: alpha" still ends both lists
    // below.
    Query() = ZVAtom::QueryFields{};
    Query().substituentKind = 1;
    Query().substituentCount = 2;
    // The wording follows the kind: the count reads "Free sites" here and "Up to" above. A ring
    // bond count of 4 stands for four or more.
    Query().ringBondCount = 4;
    EXPECT_EQ(Tips(), (std::vector<std::string>{"Free sites: 2", "Ring bonds: 4 (spiro) or more", "Name: alpha"}));
    // With the ring count at -1 and the kind at 0 both lines go, even though the substituent count
    // is still 2.
    Query().ringBondCount = -1;
    Query().substituentKind = 0;
    EXPECT_EQ(Tips(), (std::vector<std::string>{"Name: alpha"}));
}

}  // namespace
