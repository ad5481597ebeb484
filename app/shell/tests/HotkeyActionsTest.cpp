#include "HotkeyActions.h"

#include "AppModelTestBed.h"
#include "CHotkeyXMLParser.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVXDrawingSettings.h"
#include "ZvFrontEndService.h"
#include "qkPeriodicTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace testbed;
using Point = qk::PointTemplate3D<double>;

// Records the tools the front end is asked to make current.
class ToolFrontEnd : public TestFrontEnd {
public:
    void SelectNewTool(Document*, std::int32_t tool, std::int16_t subtype, bool) override
    {
        selected.emplace_back(tool, subtype);
    }
    std::vector<std::pair<std::int32_t, std::int16_t>> selected;
};

// A page of real atoms and bonds with the compiled-in element table active.
class HotkeyActions : public ::testing::Test {
protected:
    HotkeyActions()
    {
        elements.LoadDefault();
        previousTable = qk::qkPeriodicTable::SetPTable(elements);
    }
    ~HotkeyActions() override { qk::qkPeriodicTable::SetPTable(*previousTable); }

    ZVAtom* AtomAt(double x, double y) { return page.MakeZVAtom(Point(x, y, 0), nullptr, -1); }
    ZVBond* Bond(ZVAtom* a, ZVAtom* b, int order = 1, int type = 1)
    {
        return page.MakeZVBond(a, b, static_cast<std::int8_t>(order), static_cast<std::int8_t>(type), -1, -1, -1);
    }
    // One hotkey of a command kind the test owns.
    const CHotkey& Key(const std::string& command, const std::string& value, const std::string& key = "k")
    {
        commands.push_back(std::make_unique<CHotkeyCommand>(command, "Atom", ""));
        hotkeys.push_back(std::make_unique<CHotkey>(key, commands.back().get(), value, ""));
        return *hotkeys.back();
    }
    // A label as the label defaults leave it: placed automatically.
    void Labelled(ZVAtom* atom, const std::string& text)
    {
        Hotkey_SetAtomLabel(*atom, text);
        atom->StoreAtomType(15);
    }
    std::string LabelOf(const ZVAtom* atom) { return atom->GetLabel() ? atom->GetLabel()->GetText() : "<none>"; }

    qk::qkPeriodicTable elements;
    qk::qkPeriodicTable* previousTable = nullptr;
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
    std::vector<std::unique_ptr<CHotkeyCommand>> commands;
    std::vector<std::unique_ptr<CHotkey>> hotkeys;
};

TEST_F(HotkeyActions, BondDisplaysOrdersAndAlignments)
{
    struct Case {
        const char* command;
        const char* value;
        int type, order;  // before
        int newType, newOrder;
    };
    const Case cases[] = {
        {"BONDDISPLAY", "WEDGED", 1, 1, 7, 1},
        {"BONDDISPLAY", "WEDGED", 7, 1, 8, 1},  // pressed again: the wedge turns round
        {"BONDDISPLAY", "WEDGED", 8, 1, 7, 1},
        {"BONDDISPLAY", "HASHEDWEDGED", 4, 1, 5, 1},
        {"BONDDISPLAY", "HOLLOWWEDGED", 10, 1, 11, 1},
        {"BONDDISPLAY", "DASHED", 1, 1, 2, 1},
        {"BONDDISPLAY", "DOUBLEORAROMATIC", 1, 1, 16, 1},
        {"BONDDISPLAY", "DOUBLEBOLD", 1, 1, 0x10, 2},  // no position bits from a single bond
        {"BONDDISPLAY", "AROMATIC", 0x09, 2, 0x49, 2},  // a double bond keeps its placement
        {"BONDDISPLAY", "TAUTOMERIC", 0x19, 2, 0x0D, 2},  // but not its other flags
        {"BONDDISPLAY", "SPARKLY", 1, 1, 1, 1},
        {"BONDORDER", "2", 7, 1, 0, 2},
        {"BONDORDER", "1", 0, 3, 1, 1},
        {"BONDORDER", "5", 1, 1, 1, 1},
        {"BONDDOUBLEPOSITION", "LEFT", 1, 1, 1, 1},  // only a double bond has a second line
        {"BONDDOUBLEPOSITION", "LEFT", 0x58, 2, 0x59, 2},
        {"BONDDOUBLEPOSITION", "CENTER", 0x10, 2, 0x1A, 2},
        {"BONDDOUBLEPOSITION", "MIDDLE", 0x08, 2, 0x01, 2},
        {"BONDPOSITION", "BACK", 1, 1, 1, 1},
        {"NOSUCHCOMMAND", "2", 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.value + " on " + std::to_string(c.type));
        ZVBond* bond = Bond(AtomAt(0, 0), AtomAt(600, 0), c.order, c.type);
        document.undoSteps.clear();
        EXPECT_EQ(Hotkey_ApplyBondHotkey(*bond, &Key(c.command, c.value)), 0);
        // A double bond that the user did not place gets its second line placed automatically.
        const int automatic = c.newOrder == 2 && !(c.newType & 8) ? 3 : 0;
        EXPECT_EQ(bond->GetType() & ~automatic, c.newType & ~automatic);
        EXPECT_EQ(bond->GetOrder(), c.newOrder);
        const bool changed = c.type != c.newType || c.order != c.newOrder;
        EXPECT_EQ(document.undoSteps.empty(), !changed);
        // Undoing the step puts the bond back as it was.
        document.PerformUndoSteps();
        EXPECT_EQ(bond->GetType() & ~(c.order == 2 && !(c.type & 8) ? 3 : 0),
                  c.type & ~(c.order == 2 && !(c.type & 8) ? 3 : 0));
        EXPECT_EQ(bond->GetOrder(), c.order);
    }
    ZVBond* bond = Bond(AtomAt(0, 0), AtomAt(600, 0));
    EXPECT_EQ(Hotkey_ApplyBondHotkey(*bond, nullptr), -50);
    EXPECT_EQ(Hotkey_ApplyAtomHotkey(*bond->GetAtom1(), nullptr, ""), -50);
}

// Ring fusion, bringing to front and dative directions belong to the bond tool, reached through the
// tools slot: where no provider offers them, the key names the missing member and changes nothing.
TEST_F(HotkeyActions, BondToolActionsNameWhatIsMissing)
{
    struct Case {
        const char* command;
        const char* value;
        const char* missing;
    };
    const Case cases[] = {{"FUSERING", "6", "FuseRing"},
                          {"BONDPOSITION", "FRONT", "BringBondToFront"},
                          {"BONDDISPLAY", "DATIVE", "GuessDativeDirection"}};
    for (const Case& c : cases) {
        ZVBond* bond = Bond(AtomAt(0, 0), AtomAt(600, 0));
        document.undoSteps.clear();
        try {
            Hotkey_ApplyBondHotkey(*bond, &Key(c.command, c.value));
            ADD_FAILURE() << c.missing;
        } catch (const MissingService& missing) {
            EXPECT_EQ(missing.Member(), c.missing);
        }
        EXPECT_EQ(bond->GetType(), 1);
        EXPECT_TRUE(document.undoSteps.empty());
    }
}

TEST_F(HotkeyActions, ElementLabelsGetTheirHydrogens)
{
    ZVAtom* atom = AtomAt(0, 0);
    Bond(atom, AtomAt(600, 0));
    // Retyping the symbol steps the hydrogens down and wraps round to the most.
    for (const char* expected : {"NH2", "NH", "N", "NH2"}) {
        Hotkey_SetAtomLabel(*atom, "N");
        EXPECT_EQ(LabelOf(atom), expected);
    }
    Hotkey_SetAtomLabel(*atom, "O");
    EXPECT_EQ(LabelOf(atom), "OH");
    Hotkey_SetAtomLabel(*atom, "Cl");
    EXPECT_EQ(LabelOf(atom), "Cl");
    Hotkey_SetAtomLabel(*atom, "Cl");
    EXPECT_EQ(LabelOf(atom), "Cl");
    // Not a bare element symbol: as typed.
    Hotkey_SetAtomLabel(*atom, "OMe");
    EXPECT_EQ(LabelOf(atom), "OMe");
    // An isotope prefix is no part of the symbol.
    Hotkey_SetAtomLabel(*atom, "<sup>13</sup>C");
    EXPECT_EQ(LabelOf(atom), "13CH3");
    EXPECT_EQ(page.GetLastLabelledAtom(), atom);
    EXPECT_TRUE(document.NewObjects().count(atom));

    document.Settings()[kZVXProp_HideImplicitHydrogens] = ZVVariant(true);
    ZVAtom* hidden = AtomAt(5000, 0);
    Bond(hidden, AtomAt(5600, 0));
    Hotkey_SetAtomLabel(*hidden, "O");
    EXPECT_EQ(LabelOf(hidden), "O");
}

TEST_F(HotkeyActions, RingNitrogenUnderAnAromaticCircleShowsItsHydrogen)
{
    // Five ring atoms with a circle marking the ring: the nitrogen is that of a pyrrole.
    std::vector<ZVAtom*> ring;
    for (int i = 0; i < 5; ++i)
        ring.push_back(AtomAt(600 * std::cos(i * 2 * M_PI / 5), 600 * std::sin(i * 2 * M_PI / 5)));
    std::vector<ZVBond*> bonds;
    for (int i = 0; i < 5; ++i)
        bonds.push_back(Bond(ring[i], ring[(i + 1) % 5]));
    TestObject circle(&page);
    services.selections->oddSystems = {&circle};
    services.selections->aromaticBonds = {bonds.begin(), bonds.end()};
    services.factories->ringBonds[&circle] = {bonds.begin(), bonds.end()};
    // Two aromatic bonds use three valences.
    services.tools->extraValences[ring[1]] = 1;
    services.tools->extraValences[ring[3]] = 1;
    Hotkey_SetAtomLabel(*ring[1], "N");
    EXPECT_EQ(LabelOf(ring[1]), "NH");
    // Without the mark it is a pyridine-like nitrogen.
    services.selections->oddSystems.clear();
    page.AllObjects().Invalidate();
    Hotkey_SetAtomLabel(*ring[3], "N");
    EXPECT_EQ(LabelOf(ring[3]), "N");
    services.selections->aromaticBonds.clear();
    page.AllObjects().Invalidate();
    ZVAtom* chain = AtomAt(9000, 0);
    Bond(chain, AtomAt(9600, 0));
    Bond(chain, AtomAt(8400, 0));
    Hotkey_SetAtomLabel(*chain, "P");
    EXPECT_EQ(LabelOf(chain), "PH");
}

TEST_F(HotkeyActions, QuerySiteCounts)
{
    ZVAtom* atom = AtomAt(0, 0);
    struct Press {
        const char* command;
        const char* value;
        int kind, count;  // after
    };
    const Press presses[] = {
        {"FREE_SITE", "+", 1, 1},  {"FREE_SITE", "+", 1, 2},
        {"FREE_SITE", "-", 1, 1},  {"UPTO_SITE", "-", 1, 1},  // another kind's count does not go down
        {"UPTO_SITE", "+", 2, 1},  {"EXACT_SITE", "+", 3, 1},
        {"EXACT_SITE", "x", 3, 0}, {"EXACT_SITE", "-", 0, 0},
    };
    for (const Press& press : presses) {
        document.undoSteps.clear();
        Hotkey_ApplyAtomHotkey(*atom, &Key(press.command, press.value), "");
        EXPECT_EQ(atom->GetQueryFields().substituentKind, press.kind) << press.command << press.value;
        EXPECT_EQ(atom->GetQueryFields().substituentCount, press.count) << press.command << press.value;
        EXPECT_EQ(document.UndoLabels(), std::vector<std::int32_t>{kUndoLabelAtomType});
    }
    document.undoSteps.clear();
    EXPECT_EQ(Hotkey_SetAtomFreeSite(*atom, 2), 0);
    EXPECT_TRUE(document.undoSteps.empty());

    // The count stops at nine; an external connection point takes no count.
    for (int i = 0; i < 12; ++i)
        Hotkey_SetAtomUpToSite(*atom, 1);
    EXPECT_EQ(atom->GetQueryFields().substituentKind, 2);
    EXPECT_EQ(atom->GetQueryFields().substituentCount, 9);
    ZVAtom* connection = AtomAt(600, 0);
    connection->StoreAtomType(kAtomExternalConnection);
    Hotkey_SetAtomFreeSite(*connection, 1);
    EXPECT_EQ(connection->GetQueryFields().substituentKind, 0);
}

TEST_F(HotkeyActions, StyleMarkupBecomesRuns)
{
    ZVAtom* atom = AtomAt(0, 0);
    Bond(atom, AtomAt(600, 0));
    Hotkey_SetAtomLabel(*atom, "X");
    CaptionStyleElement formula;
    formula.font = 21;
    formula.face = 0x61;  // bold formula; the atom's label face gives back the formula bits only
    atom->GetLabel()->SetStyles({formula, formula});

    Hotkey_SetAtomLabel(*atom, "CH<sub>3</sub>O<x<b>R</b></i>");
    EXPECT_EQ(LabelOf(atom), "CH3O<xR</i>");
    std::vector<std::pair<int, int>> runs;
    for (const CaptionStyleElement& run : atom->GetLabel()->GetStyles())
        runs.emplace_back(run.start, run.face);
    const std::vector<std::pair<int, int>> expected = {{0, 0x61}, {2, 0x21}, {3, 0x61}, {6, 0x61}, {7, 0x60}};
    EXPECT_EQ(runs, expected);
}

TEST_F(HotkeyActions, EmptyLabelLeavesAPlainAtomOrNone)
{
    ZVAtom* bonded = AtomAt(0, 0);
    Bond(bonded, AtomAt(600, 0));
    Labelled(bonded, "O");
    ASSERT_NE(bonded->GetLabel(), nullptr);
    Hotkey_SetAtomLabel(*bonded, "");
    EXPECT_EQ(bonded->GetAtomType(), 1);
    EXPECT_EQ(bonded->GetLabel(), nullptr);
    EXPECT_FALSE(bonded->IsDeleted());

    ZVAtom* lone = AtomAt(3000, 0);
    Labelled(lone, "O");
    Hotkey_SetAtomLabel(*lone, "");
    EXPECT_EQ(page.FindZVAtom(Point(3000, 0, 0), nullptr), nullptr);
}

TEST_F(HotkeyActions, ChargeInTheLabel)
{
    ZVAtom* atom = AtomAt(0, 0);
    Bond(atom, AtomAt(600, 0));
    Hotkey_SetAtomLabel(*atom, "Fe");
    ZVText* label = atom->GetLabel();
    // Faces by run: the formula face, a superscript charge size, the sign in the formula face.
    const auto runs = [](std::vector<std::pair<int, int>> startAndFace) {
        std::vector<CaptionStyleElement> made;
        for (const auto& [start, face] : startAndFace) {
            CaptionStyleElement run;
            run.start = static_cast<std::int16_t>(start);
            run.face = static_cast<std::int16_t>(face);
            made.push_back(run);
        }
        return made;
    };
    const auto faces = [label] {
        std::vector<std::pair<int, int>> listed;
        for (const CaptionStyleElement& run : label->GetStyles())
            listed.emplace_back(run.start, run.face);
        return listed;
    };
    struct Case {
        const char* text;
        std::vector<std::pair<int, int>> before;
        const char* value;
        const char* after;
        std::vector<std::pair<int, int>> afterRuns;
    };
    const Case cases[] = {
        {"Fe2+", {{0, 0x60}, {2, 0x40}, {3, 0x60}}, "+", "Fe3+", {{0, 0x60}, {2, 0x40}, {3, 0x60}}},
        {"Fe+2", {{0, 0x60}, {2, 0x40}}, "+", "Fe3+", {{0, 0x60}, {2, 0x40}, {3, 0x60}}},
        {"Fe++", {{0, 0x60}, {2, 0x40}}, "+", "Fe3+", {{0, 0x60}, {2, 0x40}, {3, 0x60}}},
        {"Fe+", {{0, 0x60}}, "-", "Fe", {{0, 0x60}}},  // down from +1 leaves no charge at all
        {"Fe+", {{0, 0x60}}, "anything", "Fe", {{0, 0x60}}},
        {"Fe", {{0, 0x60}}, "-", "Fe-", {{0, 0x60}}},
        // The charge stays where it stood, before what follows it.
        {"Fe2+Cl", {{0, 0x61}, {2, 0x41}, {3, 0x61}}, "-", "Fe+Cl", {{0, 0x61}}},
        // A dash in a plain run is no charge: the new one goes at the end.
        {"Fe-Cl", {{0, 0}}, "+", "Fe-Cl+", {{0, 0}, {5, 0x60}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + c.value);
        label->SetText(c.text, false);
        label->SetStyles(runs(c.before));
        Hotkey_ApplyAtomHotkey(*atom, &Key("CHARGE", c.value), "");
        EXPECT_EQ(label->GetText(), c.after);
        EXPECT_EQ(faces(), c.afterRuns);
    }
}

double AngleOf(const ZVAtom* from, const ZVAtom* to)
{
    return std::atan2(to->GetPos().y - from->GetPos().y, to->GetPos().x - from->GetPos().x);
}

TEST_F(HotkeyActions, SproutingBonds)
{
    // Three bonds on a terminal atom: the first continues the bond straight on.
    ZVAtom* start = AtomAt(0, 0);
    ZVAtom* end = AtomAt(600, 0);
    Bond(start, end);
    std::vector<ZVBond*> made;
    Hotkey_SetAtomSprout(*end, made, 3);
    ASSERT_EQ(made.size(), 3U);
    const ZVAtom* straight = made[0]->OtherAtom(end);
    EXPECT_NEAR(straight->GetPos().x, 600 + services.tools->sproutLength, 1e-9);
    EXPECT_NEAR(straight->GetPos().y, 0, 1e-9);
    // Made under the plain bond tool, put back afterwards.
    EXPECT_EQ(services.frontEnd->toolLog, (std::vector<std::string>{"3.1", "restore"}));

    // Two bonds round an atom that has three: 60 degrees apart, reusing an atom at a target.
    made.clear();
    ZVAtom* centre = AtomAt(10000, 0);
    for (double degrees : {90.0, 210.0, 330.0})
        Bond(centre, AtomAt(10000 + 600 * std::cos(degrees * M_PI / 180), 600 * std::sin(degrees * M_PI / 180)));
    int charIndex = -1;
    Point best;
    centre->CalcBestPosition(centre->GetPos(), services.tools->sproutLength, charIndex, best, 0, nullptr);
    const double bestAngle = std::atan2(best.y, best.x - 10000);
    ZVAtom* waiting = AtomAt(10000 + 600 * std::cos(bestAngle + M_PI / 6), 600 * std::sin(bestAngle + M_PI / 6));
    Hotkey_SetAtomSprout(*centre, made, 2);
    ASSERT_EQ(made.size(), 2U);
    EXPECT_EQ(made[0]->OtherAtom(centre), waiting);
    EXPECT_NEAR(
        std::remainder(AngleOf(centre, made[0]->OtherAtom(centre)) - AngleOf(centre, made[1]->OtherAtom(centre)),
                       2 * M_PI),
        M_PI / 3, 1e-9);

    // A key of ">" sprouts one bond and labels its far atom with the text.
    ZVAtom* lone = AtomAt(20000, 0);
    Hotkey_ApplyAtomHotkey(*lone, &Key("SPROUT", "7", ">"), "O");
    ASSERT_EQ(lone->GetBonds().size(), 1U);
    EXPECT_EQ(LabelOf(lone->GetBonds()[0]->OtherAtom(lone)), "OH");
    // Counts outside 1 to 3, and values that are no number, add nothing.
    for (const char* value : {"0", "4", "two"}) {
        Hotkey_ApplyAtomHotkey(*lone, &Key("SPROUT", value), "");
        EXPECT_EQ(lone->GetBonds().size(), 1U) << value;
    }
}

TEST_F(HotkeyActions, ToolSelection)
{
    auto frontEnd = std::make_shared<ToolFrontEnd>();
    const ScopedService<ZvFrontEndService> installed(ZvServices::FrontEnd(), frontEnd);
    EXPECT_EQ(Hotkey_SelectTool("LASSO"), 0);
    EXPECT_EQ(Hotkey_SelectTool("BENZENE"), 0);
    EXPECT_EQ(Hotkey_SelectTool("MULTIBOND"), 0);
    const std::vector<std::pair<std::int32_t, std::int16_t>> expected = {
        {6, 0}, {7, 12}, {3, static_cast<std::int16_t>(0xF000)}};
    EXPECT_EQ(frontEnd->selected, expected);
    EXPECT_EQ(services.platform->beeps, 0);
    EXPECT_EQ(Hotkey_SelectTool("benzene"), 0);  // names compare exactly
    EXPECT_EQ(services.platform->beeps, 1);
    EXPECT_EQ(frontEnd->selected.size(), 3U);
}

}  // namespace
