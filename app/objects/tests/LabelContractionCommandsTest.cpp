// The Contract Label and Check Structure commands on a test page with the document's own undo
// history, the real label parser and a prompt that answers what the test says.

#include "LabelContractionCommands.h"

#include "AppModelTestBed.h"
#include "ModelSlotKit.h"
#include "PasteTestKit.h"
#include "UndoTestKit.h"

#include "Document.h"
#include "EnableVisitor.h"
#include "LabelContraction.h"
#include "MacError.h"
#include "NicknameDictionary.h"
#include "Page.h"
#include "TextObjectServices.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVText.h"
#include "ZvDialogService.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"
#include "ZvTextObjectService.h"
#include "vrStartup.h"

#include "qkPeriodicTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace testbed;
using Point = qk::PointTemplate3D<double>;

// The label prompt: answers the test's text, or cancels; records the default it was offered.
class PromptDialogs : public TestDialogs {
public:
    // The default is recorded before the cancel check, so a test can read what was offered even
    // when the prompt then throws. A cancel is MacError(-128), which ContractLabel is expected to
    // answer as its return value.
    std::string GetInputString(const std::string& initial, const std::string&, const std::string&) override
    {
        offered.push_back(initial);
        if (cancel)
            throw MacError(-128);
        return answer;
    }
    bool SDisplayMoleculeAnalyzerErrors(const MoleculeAnalyzer&, int) override
    {
        // Returning true means the user stopped at the errors; the count goes up either way.
        ++errorsShown;
        return stopAtErrors;
    }
    std::vector<std::string> offered;
    std::string answer = "Ph";
    bool cancel = false;
    int errorsShown = 0;
    bool stopAtErrors = false;
};

// Passes the undo calls of the selection service on to the document, so the steps a command
// records land in the history that the tests undo.
class UndoingSelections : public TestSelections {
public:
    void UndoByObject(Document& document, std::unique_ptr<UndoCommand>& step) override { document.AddUndoStep(step); }
    void PerformUndo(Document& document) override { document.PerformUndo(); }
    void PerformRedo(Document& document) override { document.PerformRedo(); }
    void EndRecordUndo(Document& document) override { document.EndRecordUndo(); }
    bool HasOpenUndoRecord(const Document& document) override { return document.GetUndoRecord() != nullptr; }
    void CancelSavedUndo(Document& document) override { document.CancelSavedUndo(); }
};

class LabelContractionCommands : public ::testing::Test {
protected:
    LabelContractionCommands()
    {
        // The active periodic table is static and outlives a test, so it is loaded only while it
        // is still empty.
        if (qk::qkPeriodicTable::m_pActiveTable->GetElements().empty())
            qk::qkPeriodicTable::m_pActiveTable->LoadDefault();
        vrInstallCoreServices();
        InstallTextObjectServices();
        // The nickname dictionary and theName also outlive a test. Without this reset a name typed
        // in one test would be offered as the default in the next, and the check for an empty
        // first default would fail.
        CNicknameParser::GetInstance()->ClearNicknames();
        theName.clear();
    }
    ~LabelContractionCommands() override { theName.clear(); }

    ZVAtom* AtomAt(double x, double y) { return page.MakeZVAtom(Point(x, y, 0), nullptr, -1); }
    ZVBond* Bond(ZVAtom* a, ZVAtom* b, std::int8_t order = 1)
    {
        return page.MakeZVBond(a, b, order, order, -1, -1, -1);
    }
    // A benzene ring at (3000, 3000) with a two-atom chain on its first atom.
    void DrawPhenylEthyl()
    {
        // Atom i sits at 60 * i degrees on a circle of radius 600, so ring[0] is at (3600, 3000),
        // 600 to the left of c1. ringBonds[i] joins ring[i] to the next atom and the last one
        // closes on ring[0]; even indices are double bonds.
        for (int i = 0; i < 6; ++i) {
            const double a = std::numbers::pi * i / 3;
            ring.push_back(AtomAt(3000 + 600 * std::cos(a), 3000 + 600 * std::sin(a)));
        }
        for (std::size_t i = 0; i < 6; ++i)
            ringBonds.push_back(Bond(ring[i], ring[(i + 1) % 6], i % 2 ? 1 : 2));
        c1 = AtomAt(4200, 3000);
        c2 = AtomAt(4800, 3400);
        attach = Bond(ring[0], c1);
        Bond(c1, c2);
        // Closes the record of the drawing steps, so that a later undo takes back the command and
        // not the drawing.
        ZvServices::Selection()->EndRecordUndo(document);
    }
    ZvSetSelection RingSelection(bool withAllBonds = true)
    {
        ZVObjectSet<ZVObject*> set(ring.begin(), ring.end());
        // Without all bonds the set lacks ringBonds[5], between ring[5] and ring[0]. Both its ends
        // are still selected, which is what makes it an inner bond left out.
        set.insert(ringBonds.begin(), ringBonds.end() - (withAllBonds ? 0 : 1));
        return ZvSetSelection(&page, set, false);
    }
    int AtomsOnPage()
    {
        int n = 0;
        // Atoms off the page or marked deleted do not count, so the number follows what is drawn:
        // 8 for the full drawing, 3 once the ring is a single label atom.
        for (ZVAtom* atom : page.Atoms())
            n += page.IsOnPage(atom) && !atom->IsDeleted() ? 1 : 0;
        return n;
    }
    static std::string LabelOf(const ZVAtom* atom)
    {
        return atom != nullptr && atom->IsLabeled() && atom->GetLabel() != nullptr ? atom->GetLabel()->GetText()
                                                                                   : std::string();
    }
    // Lassoes exactly the objects and asks the enabler.
    EnableStatus Enabled(const std::vector<ZVObject*>& lassoed)
    {
        // The flags stay on the objects between calls, so they are cleared first; otherwise one
        // call's selection would leak into the next.
        for (ZVObject* object : page.GetObjects())
            object->SetLassoed(false);
        for (ZVObject* object : lassoed)
            object->SetLassoed(true);
        EnableVisitor visitor(&document, &page, nullptr, ZVObject::Point(0, 0, 0));
        return EnableIfSelectionContractable(&visitor);
    }

    // Members are built in this order and destroyed in reverse: the document comes after the
    // service slots and goes before them, so it never outlives the services put in place for it.
    // Keep new services above it.
    TestServices services;
    ModelSlot model;
    ScopedService<ZvTextLayoutService> layout{ZvServices::TextLayout(), std::make_shared<PasteLayout>()};
    ScopedService<ZvViewService> view{ZvServices::View(), std::make_shared<PasteView>()};
    // Held here as well as in the slot, so a test can set the answer and read the counts on the
    // very object the command talks to.
    std::shared_ptr<PromptDialogs> dialogs = std::make_shared<PromptDialogs>();
    ScopedService<ZvDialogService> dialogSlot{ZvServices::Dialogs(), dialogs};
    ScopedService<ZvSelectionService> selections{ZvServices::Selection(), std::make_shared<UndoingSelections>()};
    UndoDocument document;
    Page& page = document.NewPage();
    std::vector<ZVAtom*> ring;
    std::vector<ZVBond*> ringBonds;
    ZVAtom* c1 = nullptr;
    ZVAtom* c2 = nullptr;
    ZVBond* attach = nullptr;
};

TEST_F(LabelContractionCommands, TheTypedLabelReplacesTheRingAndOneUndoBringsTheRingBack)
{
    DrawPhenylEthyl();
    EXPECT_EQ(ContractLabel(RingSelection()), 0);
    ASSERT_EQ(dialogs->offered.size(), 1u);
    EXPECT_EQ(dialogs->offered[0], "");  // nothing typed yet
    EXPECT_EQ(theName, "Ph");
    EXPECT_EQ(document.UndoLabel(), kUndoLabelContractLabel);

    // The outside bond survives the contraction and changes its end, so the label atom is found
    // through it.
    auto* labelAtom = attach->OtherAtom(c1);
    EXPECT_EQ(LabelOf(labelAtom), "Ph");
    EXPECT_EQ(AtomsOnPage(), 3);
    // The record must be closed here, or the undo below would not find the contraction as a
    // finished step.
    ZvServices::Selection()->EndRecordUndo(document);

    document.PerformUndo();
    EXPECT_EQ(AtomsOnPage(), 8);
    // The same ring atom is back on the bond, not a copy of it.
    EXPECT_EQ(attach->OtherAtom(c1), ring[0]);

    // The next prompt offers the text typed last.
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(600, 0);
    ZVBond* ab = Bond(a, b);
    dialogs->answer = "Et";
    EXPECT_EQ(ContractLabel(ZvSetSelection(&page, ZVObjectSet<ZVObject*>{a, b, ab}, false)), 0);
    // The undo above did not reset theName: it still holds the first answer, and this selection
    // has no text of its own to offer instead.
    EXPECT_EQ(dialogs->offered.back(), "Ph");
    EXPECT_EQ(theName, "Et");
}

TEST_F(LabelContractionCommands, OneSelectedTextIsOfferedAsTheDefault)
{
    ZVAtom* atom = AtomAt(0, 0);
    ZVText* label = atom->MakeLabel(nullptr);
    label->SetText("OMe", false);
    // A remembered name is set on purpose, to show that the selected text wins over it.
    theName = "Xy";
    dialogs->cancel = true;
    EXPECT_EQ(ContractLabel(ZvSetSelection(&page, ZVObjectSet<ZVObject*>{label}, false)), -128);
    ASSERT_EQ(dialogs->offered.size(), 1u);
    EXPECT_EQ(dialogs->offered[0], "OMe");
}

TEST_F(LabelContractionCommands, RefusalsLeaveTheDrawingAlone)
{
    DrawPhenylEthyl();
    struct Case {
        const char* what;
        std::string answer;
        bool cancel;
        bool allBonds;
        std::int16_t code;
    } cases[] = {
        {"cancelled prompt", "Ph", true, true, -128},
        {"blank label", "  \t ", false, true, -128},
        {"an inner bond left out", "Ph", false, false, 0},
    };
    // The cases share one drawing, so each relies on the one before having changed nothing. The
    // left-out bond answers 0, not an error code, which is why the atom count and the attachment
    // are checked as well as the code.
    for (const Case& c : cases) {
        dialogs->answer = c.answer;
        dialogs->cancel = c.cancel;
        EXPECT_EQ(ContractLabel(RingSelection(c.allBonds)), c.code) << c.what;
        EXPECT_EQ(AtomsOnPage(), 8) << c.what;
        EXPECT_EQ(attach->OtherAtom(c1), ring[0]) << c.what;
    }

    // A document that may not change: nothing is contracted, and it is no error.
    dialogs->answer = "Ph";
    dialogs->cancel = false;
    // Set last, because it holds for the document from here on. The answer and the cancel flag
    // were put back first, so that the view-only state alone can stop the contraction.
    document.SetViewOnly(true);
    EXPECT_EQ(ContractLabel(RingSelection()), 0);
    EXPECT_EQ(AtomsOnPage(), 8);
}

TEST_F(LabelContractionCommands, ACaptionInTheSelectionStaysOnThePage)
{
    DrawPhenylEthyl();
    ZVText* caption = page.MakeZVTitle(nullptr, -1);
    ASSERT_NE(caption, nullptr);
    caption->SetText("note", false);
    ZVObjectSet<ZVObject*> set(ring.begin(), ring.end());
    set.insert(ringBonds.begin(), ringBonds.end());
    set.insert(caption);
    const ZvSetSelection selection(&page, set, false);
    EXPECT_EQ(ContractLabel(selection), 0);
    // Six ring atoms become one label atom beside c1 and c2; the caption is no atom and does not
    // enter the count.
    EXPECT_EQ(AtomsOnPage(), 3);
    EXPECT_TRUE(page.IsOnPage(caption));
}

TEST_F(LabelContractionCommands, AnExpandedResidueContractsIntoItsOwnLabelWithoutAPrompt)
{
    // Three atoms of a residue hang on a chain atom; the residue property lists them.
    ZVAtom* chain = AtomAt(0, 0);
    ZVAtom* n = AtomAt(600, 0);
    ZVAtom* ca = AtomAt(1200, 300);
    ZVAtom* c = AtomAt(1800, 0);
    ZVBond* link = Bond(chain, n);
    ZVBond* b1 = Bond(n, ca);
    ZVBond* b2 = Bond(ca, c);
    ZVText* display = page.MakeZVTitle(nullptr, -1);
    display->SetText("Ala", false);
    auto residue = std::make_unique<TestChemicalProperty>();
    residue->name = "Residue";
    // The basis holds the three atoms and the two bonds between them. The link to the chain is
    // outside it, and the selection below matches the basis exactly.
    residue->basis = {n, ca, c, b1, b2};
    residue->display = display;
    residue->active = false;  // a spent property goes with the contraction
    // The page gets a bare pointer while the test keeps ownership, so that the deleted flag can
    // still be read after the command.
    page.ChemicalProperties().push_back(residue.get());
    ZvServices::Selection()->EndRecordUndo(document);

    EXPECT_EQ(ContractLabel(ZvSetSelection(&page, ZVObjectSet<ZVObject*>{n, ca, c, b1, b2}, false)), 0);
    EXPECT_TRUE(dialogs->offered.empty());
    ZVAtom* label = link->OtherAtom(chain);
    ASSERT_NE(label, nullptr);
    // The link now ends on a new atom that carries the label, not on the old n. With the chain
    // atom that makes two atoms on the page.
    EXPECT_NE(label, n);
    EXPECT_EQ(LabelOf(label), "Ala");
    EXPECT_EQ(AtomsOnPage(), 2);
    EXPECT_TRUE(residue->deleted);
    EXPECT_EQ(document.UndoLabel(), kUndoLabelContractLabel);
    // The page outlives the local residue, so its list is emptied before the pointer in it
    // dangles.
    page.ChemicalProperties().clear();
}

TEST_F(LabelContractionCommands, ContractableSelectionsNeedABondInsideAndOneStructure)
{
    DrawPhenylEthyl();
    std::vector<ZVObject*> wholeRing(ring.begin(), ring.end());
    wholeRing.insert(wholeRing.end(), ringBonds.begin(), ringBonds.end());
    EXPECT_EQ(Enabled(wholeRing), kEnabled);
    // These two atoms are not neighbours: c1 lies between them and is not selected.
    EXPECT_EQ(Enabled({ring[0], c2}), kDisabled);  // no bond inside
    EXPECT_EQ(Enabled({}), kDisabled);

    // Two pieces of one structure that do not touch.
    EXPECT_EQ(Enabled({ring[2], ring[3], ringBonds[2], c1, c2, c1->GetBonds().back()}), kDisabled);

    // An attachment point that hands its bond on cannot go into a label.
    c2->SetType(kAtomExternalConnection, 0);
    // The last bond of c1 is the one to c2, made after the attachment. Atoms and bond form one
    // connected piece, so the type just given to c2 is what is tested.
    EXPECT_EQ(Enabled({c1, c2, c1->GetBonds().back()}), kDisabled);
}

TEST_F(LabelContractionCommands, CheckStructureShowsTheNoErrorAlertOrTheErrors)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(600, 0);
    ZVBond* ab = Bond(a, b);
    // A clean structure is reported by an alert of its own, and the error display is never opened.
    EXPECT_EQ(CheckLabelSyntaxDefault(ZvSetSelection(&page, ZVObjectSet<ZVObject*>{a, b, ab}, false)), 0);
    ASSERT_FALSE(services.platform->stringAlerts.empty());
    EXPECT_EQ(services.platform->stringAlerts.back(), kNoStructureErrorsAlert);
    EXPECT_EQ(dialogs->errorsShown, 0);

    // A pentavalent carbon is shown; stopping there answers the silent code.
    ZVAtom* centre = AtomAt(3000, 3000);
    // Five single bonds at 72 degree steps around one unlabelled atom, one more than carbon's four
    // valences.
    ZVObjectSet<ZVObject*> star{centre};
    for (int i = 0; i < 5; ++i) {
        const double t = 2 * std::numbers::pi * i / 5;
        ZVAtom* arm = AtomAt(3000 + 600 * std::cos(t), 3000 + 600 * std::sin(t));
        star.insert(arm);
        star.insert(Bond(centre, arm));
    }
    // The first half already left an alert, so the count is taken here: an unchanged count shows
    // that the no-error alert did not appear this time.
    const std::size_t alerts = services.platform->stringAlerts.size();
    dialogs->stopAtErrors = true;
    EXPECT_EQ(CheckLabelSyntaxDefault(ZvSetSelection(&page, star, false)), -128);
    EXPECT_EQ(dialogs->errorsShown, 1);
    EXPECT_EQ(services.platform->stringAlerts.size(), alerts);
}

}  // namespace
