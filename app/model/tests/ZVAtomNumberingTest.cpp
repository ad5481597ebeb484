// Atom numbers shown for a selection, the next number after the reference, numbering by clicks
// and residue ids.

#include "AtomNumbering.h"
#include "AtomTestKit.h"
#include "ZVObjectTag.h"
#include "ZVXDrawingSettings.h"
#include "ZvSelection.h"

#include <numbers>

using namespace testbed;

namespace {

// Sets only the font and size, leaving the other fields at their defaults. The tests below compare
// only the font, so the size is just a plausible value.
CaptionStyleElement StyleRun(std::int16_t font)
{
    CaptionStyleElement run;
    run.font = font;
    run.size = 150;
    return run;
}

// The numbering reference is set through free functions and not through the page, so it would
// outlive a test. It is cleared before and after each one, and no test starts from another's last
// number.
struct NumberingTest : AtomPageTest {
    NumberingTest() { SetNumberingReference("", {}); }
    ~NumberingTest() override { SetNumberingReference("", {}); }

    // A chain of atoms made (and so drawn) left to right.
    std::vector<ZVAtom*> Chain(int n, double y = 0)
    {
        // Each atom is bonded to the one before it, so the chain is one structure and the index of
        // an atom is also its place in drawing order.
        std::vector<ZVAtom*> atoms;
        for (int i = 0; i < n; ++i) {
            atoms.push_back(AtomAt(600.0 * i, y));
            if (i > 0)
                Bond(atoms[i - 1], atoms[i]);
        }
        return atoms;
    }
    // A missing tag and a hidden one both read "-". A test that must tell them apart has to ask
    // for the tag or the atom number itself.
    static std::string Shown(const ZVAtom* atom)
    {
        const ZVObjectTag* tag = atom->GetTag("number");
        return tag != nullptr && tag->IsVisible() ? tag->GetText() : "-";
    }
    static std::vector<std::string> Shown(const std::vector<ZVAtom*>& atoms)
    {
        std::vector<std::string> texts;
        for (const ZVAtom* atom : atoms)
            texts.push_back(Shown(atom));
        return texts;
    }
    // The flags go on in the order show, keep, continue. The atoms pass through a set, so the
    // order in which a test lists them is not meant to carry any information.
    void Number(const std::vector<ZVAtom*>& selected, bool show, bool keep, bool cont)
    {
        ZVObjectSet<ZVObject*> set(selected.begin(), selected.end());
        ShowAtomnos(ZvSetSelection(&page, set, false), show, keep, cont);
    }
};

// This test does not use the fixture, so it must clear the reference itself at the end.
TEST(NextAtomNumber, FollowsDigitsLettersAndGreek)
{
    struct Case {
        const char* reference;
        std::int16_t font;  // of the reference's first run; 0 for no runs
        const char* next;
    };
    // The number in the text is raised and the rest stays: "H-9" gives "H-10", so the hyphen is
    // text and not a minus sign. A single letter steps on and keeps its prime, while "ab" and the
    // last letters give an empty string. So does a number beyond 32 bits, with or without a
    // prefix, instead of wrapping round. Font 23 has its own letter sequence, in which "w" is
    // followed by "A".
    const Case cases[] = {
        {"12", 0, "13"},
        {"3a", 0, "4a"},
        {"C7", 0, "C8"},
        {"H-9", 0, "H-10"},
        {"a", 0, "b"},
        {"a'", 0, "b'"},
        {"ab", 0, ""},
        {"", 0, ""},
        {"z", 0, ""},
        {"Z", 0, ""},
        {"a", 21, "b"},
        {"99999999999", 0, ""},
        {"C99999999999", 0, ""},
        {"a", 23, "b"},
        {"w", 23, "A"},
        {"s", 23, ""},
        {"W", 23, ""},
    };
    for (const Case& c : cases) {
        SetNumberingReference(c.reference,
                              c.font == 0 ? std::vector<CaptionStyleElement>{}
                                          : std::vector<CaptionStyleElement>{StyleRun(c.font)});
        EXPECT_EQ(GetNextAtNum(), c.next) << c.reference << " in font " << c.font;
    }
    SetNumberingReference("", {});
}

TEST_F(NumberingTest, NewNumbersCountInDrawingOrderWhateverTheReference)
{
    SetNumberingReference("7", {StyleRun(21)});
    const auto atoms = Chain(3);
    // The atoms are listed as 2, 0, 1 but numbered 1, 2, 3 by creation. Continuing is asked for,
    // yet no atom here shows "7", so the count starts at 1.
    Number({atoms[2], atoms[0], atoms[1]}, true, false, true);
    EXPECT_EQ(Shown(atoms), (std::vector<std::string>{"1", "2", "3"}));
    // Counted numbers leave no reference styles for the next tags.
    EXPECT_TRUE(NumberingReferenceStyles().empty());
    // The last number given replaces "7" as the reference, ready for a later click or continued
    // run.
    EXPECT_EQ(NumberingReferenceText(), "3");
    EXPECT_TRUE(atoms[0]->GetDrawSetting(kZVXProp_ShowAtomNumber).AsBool());
}

TEST_F(NumberingTest, ContinuingGoesOnFromTheStructuresReference)
{
    const auto atoms = Chain(4);
    Number({atoms[0], atoms[1]}, true, false, false);
    ASSERT_EQ(Shown(atoms), (std::vector<std::string>{"1", "2", "-", "-"}));
    const std::vector<CaptionStyleElement> italic{StyleRun(3)};
    // Atom 1 already shows "2", so this reference belongs to the structure and the next two atoms
    // get 3 and 4. Font 3 differs from a default run, which lets the last check see where the
    // style came from.
    SetNumberingReference("2", italic);
    Number({atoms[2], atoms[3]}, true, false, true);
    EXPECT_EQ(Shown(atoms), (std::vector<std::string>{"1", "2", "3", "4"}));
    // Numbers that go on from a reference take its style runs.
    EXPECT_EQ(atoms[3]->GetTag("number")->GetStyles().front().font, 3);
}

TEST_F(NumberingTest, KeepLeavesTaggedNumbersAndCountingSkipsThem)
{
    const auto atoms = Chain(3);
    Number({atoms[1]}, true, false, false);
    // The tag's text and the atom's number are set separately, so both are changed to "2" to keep
    // them in step. The count then gives 1, passes over the 2 in use and gives 3.
    atoms[1]->GetTag("number")->SetText("2", false);
    atoms[1]->SetAtomNum("2");
    // A reference that a shown tag has: counting is not continued from it.
    SetNumberingReference("2", {});
    Number(atoms, true, true, false);
    EXPECT_EQ(Shown(atoms), (std::vector<std::string>{"1", "2", "3"}));

    // Hiding keeps texts and tags; showing again with keep gives the same numbers.
    Number(atoms, false, false, false);
    EXPECT_EQ(Shown(atoms), (std::vector<std::string>{"-", "-", "-"}));
    EXPECT_EQ(atoms[2]->GetAtomNum(), "3");
    // With keep on, the stored numbers come back and neither this reference nor the continue flag
    // has an effect.
    SetNumberingReference("17", {});
    Number(atoms, true, true, true);
    EXPECT_EQ(Shown(atoms), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(NumberingTest, UntaggedNumbersAreKeptWithoutAReference)
{
    const auto atoms = Chain(3);
    // The number is set without a tag and survives although keep is off. It also uses up the first
    // place in the count: the next atom gets 2, not 1 or 10.
    atoms[0]->SetAtomNum("9");
    Number(atoms, true, false, true);
    EXPECT_EQ(Shown(atoms), (std::vector<std::string>{"9", "2", "3"}));
}

TEST_F(NumberingTest, EachStructureCountsFromOne)
{
    const auto first = Chain(2);
    const auto second = Chain(2, 3000);
    // The two chains share no bond and are mixed in the selection, so a single running count would
    // show up as 3 and 4.
    Number({second[1], first[0], second[0], first[1]}, true, false, false);
    EXPECT_EQ(Shown(first), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Shown(second), (std::vector<std::string>{"1", "2"}));
}

TEST_F(NumberingTest, ClickingANumberTagGivesItTheNextNumber)
{
    const auto atoms = Chain(2);
    Number(atoms, true, false, false);
    ZVObjectTag* tag = atoms[0]->GetTag("number");

    // An empty reference has no next number, so the click must leave the "1" alone and not blank
    // it.
    SetNumberingReference("", {});
    SetNextAtNum(tag);
    EXPECT_EQ(atoms[0]->GetAtomNum(), "1");

    // One click updates the atom, its tag and the reference together, so another click would go on
    // to "C9".
    SetNumberingReference("C7", {StyleRun(5)});
    SetNextAtNum(tag);
    EXPECT_EQ(atoms[0]->GetAtomNum(), "C8");
    EXPECT_EQ(tag->GetText(), "C8");
    EXPECT_EQ(NumberingReferenceText(), "C8");

    // A residue id tag is no number tag.
    auto* other = new TestTag(&page, "residueID");
    atoms[1]->SetTag("residueID", other, false);
    other->SetOwner(atoms[1]);
    other->text = "A1";
    SetNextAtNum(other);
    EXPECT_EQ(other->GetText(), "A1");
    EXPECT_EQ(NumberingReferenceText(), "C8");
}

TEST_F(NumberingTest, ResidueIdsTurnGreyAndSitStraightAbove)
{
    ZVAtom* atom = AtomAt(0, 0);
    auto* tag = new TestTag(&page, "residueID");
    atom->SetTag("residueID", tag, false);
    tag->SetOwner(atom);
    SetAtomResidueID(true, atom);
    EXPECT_EQ(tag->GetColor(), ZVColor(RGBColor{0x8888, 0x8888, 0x8888}));
    EXPECT_EQ(tag->positioning, kPositioningAngle);
    // Page y grows downwards, so the angle 3π/2, with cosine 0 and sine -1, points straight up.
    EXPECT_DOUBLE_EQ(tag->positioningAngle, 3 * std::numbers::pi / 2);

    // Nothing to hide on an atom without the tag.
    ZVAtom* bare = AtomAt(600, 0);
    // Hiding must not create the tag only to hide it.
    SetAtomResidueID(false, bare);
    EXPECT_EQ(bare->GetTag("residueID"), nullptr);
}

}  // namespace
