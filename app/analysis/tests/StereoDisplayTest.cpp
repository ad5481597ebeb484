// CIP descriptors shown on drawn structures: what a chemist reads from wedges and double bonds,
// the reset while nothing shows, the preferences, and the command that switches the display.

#include "StereoDisplay.h"
#include "AnalysisServices.h"
#include "AtomTestKit.h"
#include "CommandStash.h"
#include "ElementLabelKit.h"
#include "EnableVisitor.h"
#include "ModelServices.h"
#include "RecordingPort.h"
#include "StereoDescriptor.h"
#include "ZVObjectTag.h"
#include "ZVXDrawingSettings.h"
#include "ZvModelService.h"
#include "ZvSelection.h"
#include "vrStartup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testbed;

namespace {

// The question about existing objects answers what the test says.
class AnsweringPlatform : public TestPlatform {
public:
    short StringAlert(short, short id, CwDocument*, const std::string (&)[4]) override
    {
        asked.push_back(id);
        return answer;
    }
    short answer = 1;
    std::vector<short> asked;
};

struct StereoDisplayTest : AtomPageTest {
    static void SetUpTestSuite() { vrInstallCoreServices(); }
    StereoDisplayTest()
    {
        services.preferences->values["includeStereoParens"] = ZVVariant(true);
        services.preferences->values["suppressWideStereo"] = ZVVariant(false);
    }

    // Each drawing goes on a fresh page of the document, one structure per page.
    void NewDrawing()
    {
        drawing = &document.NewPage();
        structure = nullptr;
    }
    ZVAtom* Carbon(double x, double y)
    {
        ZVAtom* atom = drawing->MakeZVAtom(ZVObject::Point(x, y, 0), structure, -1);
        if (structure == nullptr)
            structure = atom->GetOwnGroup();
        return atom;
    }
    // A labelled atom of one element, drawn where it stands.
    ZVAtom* Element(double x, double y, const std::string& symbol, int element, int hydrogens = 0)
    {
        ZVAtom* atom = Carbon(x, y);
        LabelAsElement(*this, atom, symbol, element, hydrogens);
        return atom;
    }
    ZVBond* Join(ZVAtom* a, ZVAtom* b, std::int8_t order = 1, std::int8_t type = 1)
    {
        return drawing->MakeZVBond(a, b, order, type, -1, -1, -1);
    }

    // CHFClBr: Br up, Cl lower right, F lower left; the F bond drawn from first to second atom.
    // On a fresh page, or on the main page.
    ZVAtom* Bromochlorofluoromethane(std::int8_t display, bool fromFluorine = false, bool freshPage = true)
    {
        if (freshPage)
            NewDrawing();
        ZVAtom* c = Carbon(0, 0);
        Join(c, Element(0, -600, "Br", 35));
        Join(c, Element(520, 300, "Cl", 17));
        ZVAtom* f = Element(-520, 300, "F", 9);
        if (fromFluorine)
            Join(f, c, 1, display);
        else
            Join(c, f, 1, display);
        return c;
    }
    // 2-butene, the two methyls on one side of the double bond (Z) or on opposite sides (E).
    ZVBond* Butene(bool cis)
    {
        NewDrawing();
        ZVAtom* c2 = Carbon(0, 0);
        ZVAtom* c3 = Carbon(600, 0);
        Join(Carbon(-300, -520), c2);
        Join(c3, Carbon(900, cis ? -520 : 520));
        return Join(c2, c3, 2, 0);
    }

    ZVObjectSet<ZVObject*> Everything() const
    {
        ZVObjectSet<ZVObject*> objects;
        for (ZVObject* object : drawing->GetObjects())
            objects.insert(object);
        return objects;
    }
    ZVObjectSet<ZVAtom*> Atoms() const { return OfKind<ZVAtom>(); }
    ZVObjectSet<ZVBond*> Bonds() const { return OfKind<ZVBond>(); }
    template <class T>
    ZVObjectSet<T*> OfKind() const
    {
        ZVObjectSet<T*> objects;
        for (ZVObject* object : drawing->GetObjects())
            if (auto* t = dynamic_cast<T*>(object))
                objects.insert(t);
        return objects;
    }
    // The descriptors computed as the page's chemistry pass asks for them, the display on.
    void Perceive()
    {
        SetAtomBondShowStereo(Atoms(), Bonds(), false, true, &document);
        CalculateCIPStereochemistry(Everything());
    }
    static std::string StereoTag(const ZVObject* object)
    {
        object->Invalidate();
        object->Validate();
        const ZVObjectTag* tag = object->GetTag("stereo");
        return tag != nullptr && tag->IsVisible() ? tag->GetText() : "";
    }

    Page* drawing = &page;
    ZVGroupLikeThing* structure = nullptr;
};

TEST(StereoDisplayCodes, TheCoreCodesConvertToTheEditorsDescriptors)
{
    const std::vector<std::int32_t> atoms = {6, 1, 2, 3, 4, 5, 6, 6, 1};
    for (int code = 0; code < 9; ++code)
        EXPECT_EQ(CIPAtomTypeFromCore(code), atoms[static_cast<std::size_t>(code)]) << code;
    EXPECT_EQ(CIPAtomTypeFromCore(-1), 1);
    const std::vector<std::int32_t> bonds = {0, 1, 2, 3, 1, 1, 3, 1};
    for (int code = 0; code < 8; ++code)
        EXPECT_EQ(CIPBondTypeFromCore(code), bonds[static_cast<std::size_t>(code)]) << code;
}

TEST_F(StereoDisplayTest, OnlyRealDescriptorsHaveATextInParenthesesByPreference)
{
    const std::vector<std::string> atoms = {"", "", "R", "S", "r", "s", ""};
    const std::vector<std::string> bonds = {"", "", "E", "Z"};
    for (const bool parens : {true, false}) {
        services.preferences->values["includeStereoParens"] = ZVVariant(parens);
        for (std::size_t t = 0; t < atoms.size(); ++t) {
            const std::string& text = atoms[t];
            EXPECT_EQ(StereoDescriptor(static_cast<CIPAtomType>(t)), parens && !text.empty() ? "(" + text + ")" : text);
        }
        for (std::size_t t = 0; t < bonds.size(); ++t) {
            const std::string& text = bonds[t];
            EXPECT_EQ(StereoDescriptor(static_cast<CIPBondType>(t)), parens && !text.empty() ? "(" + text + ")" : text);
        }
    }
}

TEST_F(StereoDisplayTest, AWedgedCentreShowsItsDescriptorAndKeepsItAfterARedraw)
{
    struct Case {
        std::int8_t display;
        bool fromFluorine;
        const char* shown;
    };
    // Br > Cl > F > H runs clockwise on the page: F towards the viewer puts H behind, R; F behind
    // puts H in front, S. Without a stereo bond the centre is drawn without configuration.
    const Case cases[] = {
        {7, false, "(R)"},  // wedge from C
        {4, false, "(S)"},  // hashed wedge from C
        {8, true, "(R)"},  // wedge drawn from F whose narrow end is at C
        {1, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.display));
        ZVAtom* centre = Bromochlorofluoromethane(c.display, c.fromFluorine);
        Perceive();
        EXPECT_EQ(StereoTag(centre), c.shown);
        EXPECT_EQ(StereoTag(centre), c.shown);  // a second drawing keeps it
        for (ZVAtom* atom : Atoms()) {
            if (atom != centre) {
                EXPECT_EQ(atom->GetCIPStereo(), kZVXCIPAtom_None);
            }
        }
    }
    services.preferences->values["includeStereoParens"] = ZVVariant(false);
    ZVAtom* centre = Bromochlorofluoromethane(7);
    EXPECT_EQ(StereoTag(centre), "");  // not yet perceived
    Perceive();
    EXPECT_EQ(StereoTag(centre), "R");
}

TEST_F(StereoDisplayTest, ThePagesChemistryPassComputesWhatTheToggleAskedFor)
{
    InstallAnalysisServices();
    services.preferences->values["showChemicalWarnings"] = ZVVariant(false);
    ZVAtom* centre = Bromochlorofluoromethane(4);
    for (ZVObject* object : Everything())
        services.tools->structure.push_back(object);
    drawing->ProcessAllChangedChemistry();
    EXPECT_EQ(centre->GetCIPStereo(), kZVXCIPAtom_Undetermined);  // nothing shows yet

    DoShowStereo(ZvSetSelection(drawing, Everything(), false));
    drawing->ProcessAllChangedChemistry();
    EXPECT_EQ(StereoTag(centre), "(S)");

    // Hidden again, a change of the drawing only resets the descriptors.
    DoShowStereo(ZvSetSelection(drawing, Everything(), false));
    centre->ChemistryChanged();
    drawing->ProcessAllChangedChemistry();
    EXPECT_EQ(centre->GetCIPStereo(), kZVXCIPAtom_Undetermined);
    EXPECT_EQ(StereoTag(centre), "");
}

TEST_F(StereoDisplayTest, LAlanineDrawnAsUsualIsS)
{
    // The backbone up, NH2 on a wedge pointing down from the alpha carbon.
    NewDrawing();
    ZVAtom* alpha = Carbon(0, 0);
    Join(alpha, Carbon(-520, -300));
    ZVAtom* carboxyl = Carbon(520, -300);
    Join(alpha, carboxyl);
    Join(carboxyl, Element(520, -900, "O", 8), 2, 0);
    Join(carboxyl, Element(1040, 0, "OH", 8, 1));
    Join(alpha, Element(0, 600, "NH2", 7, 2), 1, 7);
    Perceive();
    EXPECT_EQ(StereoTag(alpha), "(S)");
}

TEST_F(StereoDisplayTest, DoubleBondsShowEOrZ)
{
    EXPECT_EQ(StereoTag(Butene(true)), "");
    Perceive();
    ZVBond* cis = Butene(true);
    Perceive();
    EXPECT_EQ(StereoTag(cis), "(Z)");
    ZVBond* trans = Butene(false);
    Perceive();
    EXPECT_EQ(StereoTag(trans), "(E)");
    for (ZVBond* bond : Bonds()) {
        if (bond != trans) {
            EXPECT_EQ(bond->GetCIPStereo(), kZVXCIPBond_None);
        }
    }
}

TEST_F(StereoDisplayTest, ABondToAnAttachmentPointDoesNotShiftTheDescriptorsOfLaterBonds)
{
    // The point's bond comes first in the table but never reaches the core molecule.
    NewDrawing();
    ZVAtom* c1 = Carbon(-300, -520);
    ZVAtom* point = Carbon(-900, -520);
    point->SetType(kAtomExternalConnection, kConnectionUnspecified);
    ZVBond* outside = Join(point, c1);
    ZVAtom* c2 = Carbon(0, 0);
    ZVAtom* c3 = Carbon(600, 0);
    ZVBond* single = Join(c1, c2);
    ZVBond* cis = Join(c2, c3, 2, 0);
    Join(c3, Carbon(900, -520));
    Perceive();
    EXPECT_EQ(cis->GetCIPStereo(), kZVXCIPBond_Z);
    EXPECT_EQ(single->GetCIPStereo(), kZVXCIPBond_None);
    EXPECT_EQ(outside->GetCIPStereo(), kZVXCIPBond_None);
}

TEST_F(StereoDisplayTest, WithNothingShownPossibleCentresAndDoubleBondsBecomeUndetermined)
{
    NewDrawing();
    // A quaternary and a tertiary carbon, an allene centre, a CH2 and an end.
    ZVAtom* quaternary = Carbon(0, 0);
    ZVAtom* tertiary = Carbon(600, 0);
    ZVAtom* allene = Carbon(1200, 0);
    ZVAtom* end = Carbon(1800, 0);
    ZVAtom* methylene = Carbon(0, -600);
    ZVAtom* terminal = Carbon(0, -1200);
    std::vector<ZVBond*> singles = {Join(quaternary, tertiary),       Join(quaternary, methylene),
                                    Join(methylene, terminal),        Join(quaternary, Carbon(-600, 0)),
                                    Join(quaternary, Carbon(0, 600)), Join(tertiary, Carbon(600, 600))};
    ZVBond* first = Join(tertiary, allene, 2, 0);
    ZVBond* second = Join(allene, end, 2, 0);
    for (ZVAtom* atom : Atoms())
        atom->StoreCIPStereo(kZVXCIPAtom_R);
    for (ZVBond* bond : Bonds())
        bond->StoreCIPStereo(kZVXCIPBond_E);

    CalculateCIPStereochemistry(Everything());
    for (ZVAtom* atom : Atoms()) {
        const bool centre = atom == quaternary || atom == tertiary || atom == allene;
        EXPECT_EQ(atom->GetCIPStereo(), centre ? kZVXCIPAtom_Undetermined : kZVXCIPAtom_None);
    }
    for (ZVBond* bond : singles)
        EXPECT_EQ(bond->GetCIPStereo(), kZVXCIPBond_None);
    EXPECT_EQ(first->GetCIPStereo(), kZVXCIPBond_Undetermined);
    EXPECT_EQ(second->GetCIPStereo(), kZVXCIPBond_Undetermined);
}

TEST_F(StereoDisplayTest, SuppressingWideStereoKeepsOnlyCentresAtANarrowEnd)
{
    services.preferences->values["suppressWideStereo"] = ZVVariant(true);
    struct Case {
        std::int8_t display;
        bool fromFluorine;
        const char* shown;
    };
    const Case cases[] = {
        {7, false, "(R)"},  // narrow end at the centre
        {8, true, "(R)"},  {7, true, ""},  // a wedge from F towards the centre: only its wide end is there
        {5, false, ""},  // hashed wedge drawn backwards from the centre
        {3, false, "(S)"},  // plain hashed bond, read as behind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.display) + (c.fromFluorine ? " from F" : ""));
        ZVAtom* centre = Bromochlorofluoromethane(c.display, c.fromFluorine);
        Perceive();
        EXPECT_EQ(StereoTag(centre), c.shown);
    }
    // A hydrogen dot (H towards the viewer) has no bond of its own and is never suppressed.
    ZVAtom* dotted = Bromochlorofluoromethane(1);
    dotted->SetType(kAtomHydrogenDot, 0);
    Perceive();
    EXPECT_EQ(StereoTag(dotted), "(S)");
}

TEST_F(StereoDisplayTest, TheToggleSwitchesTheSelectionAndUndoPutsItBack)
{
    ZVAtom* centre = Bromochlorofluoromethane(7);
    ZVBond* toFluorine = centre->GetBonds().back();
    // The centre shows, its bond does not: the toggle shows both.
    centre->SetDrawSetting(kZVXProp_ShowAtomStereo, ZVVariant(true));
    document.undoSteps.clear();
    const ZvSetSelection part(drawing, ZVObjectSet<ZVObject*>{centre, toFluorine}, false);
    DoShowStereo(part);
    EXPECT_TRUE(toFluorine->GetDrawSetting(kZVXProp_ShowBondStereo).AsBool());
    EXPECT_TRUE(centre->GetDrawSetting(kZVXProp_ShowAtomStereo).AsBool());
    // The undetermined centre and bond wait for the page's chemistry pass.
    EXPECT_EQ(drawing->ChangedChemistry().count(centre), 1u);
    EXPECT_EQ(drawing->ChangedChemistry().count(toFluorine), 1u);
    EXPECT_TRUE(document.calls.empty());  // a part of the page leaves the document's defaults
    ASSERT_FALSE(document.undoSteps.empty());
    for (const std::int32_t label : document.UndoLabels())
        EXPECT_EQ(label, kUndoLabelShowStereo);
    document.PerformUndoSteps();
    EXPECT_FALSE(toFluorine->GetDrawSetting(kZVXProp_ShowBondStereo).AsBool());
    EXPECT_TRUE(centre->GetDrawSetting(kZVXProp_ShowAtomStereo).AsBool());
    // Again, all showing now: the toggle hides them.
    DoShowStereo(part);
    DoShowStereo(part);
    EXPECT_FALSE(toFluorine->GetDrawSetting(kZVXProp_ShowBondStereo).AsBool());
    EXPECT_FALSE(centre->GetDrawSetting(kZVXProp_ShowAtomStereo).AsBool());

    // Every object of the page: the document's defaults follow.
    const ZvSetSelection whole(drawing, Everything(), false);
    DoShowStereo(whole);
    for (ZVAtom* atom : Atoms())
        EXPECT_TRUE(atom->GetDrawSetting(kZVXProp_ShowAtomStereo).AsBool());
    EXPECT_TRUE(document.GetDrawSetting(kZVXProp_ShowBondStereo).AsBool());
    EXPECT_EQ(document.calls, std::vector<std::string>{"SaveSettingsForUndo"});
    DoShowStereo(whole);
    EXPECT_FALSE(document.GetDrawSetting(kZVXProp_ShowAtomStereo).AsBool());

    // A view-only document is left alone.
    document.SetViewOnly(true);
    DoShowStereo(whole);
    EXPECT_FALSE(document.GetDrawSetting(kZVXProp_ShowAtomStereo).AsBool());
    for (ZVAtom* atom : Atoms())
        EXPECT_FALSE(atom->GetDrawSetting(kZVXProp_ShowAtomStereo).AsBool());
}

TEST_F(StereoDisplayTest, WithNothingSelectedTheDocumentDefaultChangesAsTheAnswerSays)
{
    auto platform = std::make_shared<AnsweringPlatform>();
    const auto previous = ZvServices::Platform().Install(platform);
    RecordingPort port;
    document.SetPort(&port);
    struct Case {
        short answer;
        bool objectsShow;
        bool documentShows;
    };
    // 1 applies to the objects too, 3 (the third button) and 7 to the document only, 2 cancels.
    for (const Case& c : {Case{1, true, true}, Case{7, false, true}, Case{3, false, true}, Case{2, false, false}}) {
        SCOPED_TRACE(c.answer);
        document.SetDrawSetting(kZVXProp_ShowAtomStereo, ZVVariant(false));
        document.SetDrawSetting(kZVXProp_ShowBondStereo, ZVVariant(false));
        Bromochlorofluoromethane(7);
        document.calls.clear();
        platform->asked.clear();
        platform->answer = c.answer;
        platform->invalidated.clear();
        drawing->SetTimeToCheckForErrors(false);
        DoShowStereo(ZvSetSelection(drawing, ZVObjectSet<ZVObject*>(), false));
        EXPECT_EQ(platform->asked, std::vector<short>{kAlsoExistingObjectsAlert});
        // Whatever the answer, the window is redrawn and the warnings are checked again.
        ASSERT_EQ(platform->invalidated.size(), 1u);
        EXPECT_EQ(platform->invalidated.front().first, &port);
        EXPECT_EQ(Sides(platform->invalidated.front().second), Sides(document.drawingPane));
        EXPECT_TRUE(drawing->IsTimeToCheckForErrors());
        for (ZVAtom* atom : Atoms())
            EXPECT_EQ(atom->GetDrawSetting(kZVXProp_ShowAtomStereo).AsBool(), c.objectsShow);
        EXPECT_EQ(document.GetDrawSetting(kZVXProp_ShowAtomStereo).AsBool(), c.documentShows);
        EXPECT_EQ(document.GetDrawSetting(kZVXProp_ShowBondStereo).AsBool(), c.documentShows);
        EXPECT_EQ(document.calls.size(), c.documentShows ? 1u : 0u);  // SaveSettingsForUndo
    }
    ZvServices::Platform().Install(previous);
}

TEST_F(StereoDisplayTest, AnEmptyDocumentSwitchesItsDefaultWithoutAsking)
{
    DoShowStereo(ZvSetSelection(&page, ZVObjectSet<ZVObject*>(), false));
    EXPECT_TRUE(services.platform->stringAlerts.empty());
    EXPECT_TRUE(document.GetDrawSetting(kZVXProp_ShowAtomStereo).AsBool());
    EXPECT_EQ(document.calls, std::vector<std::string>{"SaveSettingsForUndo"});
    DoShowStereo(ZvSetSelection(&page, ZVObjectSet<ZVObject*>(), false));
    EXPECT_FALSE(document.GetDrawSetting(kZVXProp_ShowBondStereo).AsBool());
}

TEST_F(StereoDisplayTest, TheCheckMarkFollowsTheSelectedAtomsElseTheDocument)
{
    // The visitor reaches the document's lassoed objects through the model slot.
    const ScopedService<ZvModelService> model(ZvServices::Model(), nullptr);
    InstallModelServices();
    ZVAtom* centre = Bromochlorofluoromethane(7, false, false);
    const auto mark = [this] {
        EnableVisitor visitor(&document, drawing, nullptr);
        const SelectionResult result = SelectIfShouldShowStereo(&visitor, kToggleStereochemistryCommand, kEnabled);
        EXPECT_EQ(result.enable, kEnabled);
        return result.selection;
    };
    EXPECT_EQ(mark(), 0);  // nothing lassoed, the document's default off
    document.SetDrawSetting(kZVXProp_ShowAtomStereo, ZVVariant(true));
    EXPECT_EQ(mark(), 2);

    for (ZVObject* object : Everything())
        object->SetLassoed(true);
    EXPECT_EQ(mark(), 0);  // the atoms keep their own "off"
    centre->SetDrawSetting(kZVXProp_ShowAtomStereo, ZVVariant(true));
    EXPECT_EQ(mark(), 1);
    SetAtomBondShowStereo(Atoms(), Bonds(), false, true, &document);
    EXPECT_EQ(mark(), 2);
}

TEST_F(StereoDisplayTest, TheCommandIsRegisteredAndNeedsADocument)
{
    RegisterStereoDisplayCommands();
    const CommandHandler* handler = CommandStash::Instance().GetHandler(kToggleStereochemistryCommand);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->GetName(), "toggleStereochemistry");
    EXPECT_EQ(handler->GetSelectCallback(), &SelectIfShouldShowStereo);
    EnableVisitor withDocument(&document, &page, nullptr);
    EnableVisitor without(nullptr, nullptr, nullptr);
    EXPECT_EQ(EnableIfDocumentIsAccessable(&withDocument), kEnabled);
    EXPECT_EQ(EnableIfDocumentIsAccessable(&without), kDisabled);
}

}  // namespace
