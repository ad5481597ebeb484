// Defining a nickname from the selected part of a structure, with the real exchange writer and
// the dictionary saving into a sandboxed user folder.

#include "NicknameFromSelection.h"

#include "NicknameDictionary.h"
#include "TextObjectServices.h"

#include "AppModelTestBed.h"
#include "ModelSlotKit.h"
#include "PasteTestKit.h"
#include "PlatformTestSupport.h"
#include "ZVXWriter.h"
#include "ZvDialogService.h"
#include "ZvDocumentIOService.h"

#include "EnableVisitor.h"
#include "ZVXDocument.h"
#include "ZVXNode.h"
#include "ZVXPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace testbed;
using Point = qk::PointTemplate3D<double>;

// Answers the name the test gives, and whether the user stopped at the warnings.
class NamingDialogs : public TestDialogs {
public:
    // Counting the calls lets a test prove that the user was never asked. An empty name stands for
    // a cancelled dialog.
    std::string Nicknames_GetName(const ZvSelection&) override
    {
        ++asked;
        return name;
    }
    // False lets the command carry on to saving.
    bool SDisplayMoleculeAnalyzerErrors(const MoleculeAnalyzer&, int) override { return false; }
    std::string name = "Xy";
    int asked = 0;
};

// Font names and character sets for the written font table.
class WritingLayout : public PasteLayout {
public:
    std::string FontIDToName(short font) override { return "Font" + std::to_string(font); }
    int FontGetCharSet(short) override { return 0; }
};

// Symbols belong to the atom the test names.
class OwningTools : public TestTools {
public:
    // The lookup goes by the symbol's address, and a symbol the test has not entered belongs to no
    // object.
    ZVObject* FindClosestChargeableObject(const ZvSelection&, const ZVSymbol& symbol) override
    {
        const auto found = owners.find(&symbol);
        return found == owners.end() ? nullptr : found->second;
    }
    std::map<const ZVSymbol*, ZVObject*> owners;
};

class NicknameFromSelection : public ::testing::Test {
protected:
    NicknameFromSelection()
    {
        if (qk::qkPeriodicTable::m_pActiveTable->GetElements().empty())
            qk::qkPeriodicTable::m_pActiveTable->LoadDefault();
        InstallTextObjectServices();
        // The dictionary outlives the fixture, so an Xy defined by one test would otherwise be
        // found by the next.
        CNicknameParser::GetInstance()->ClearNicknames();
    }
    ~NicknameFromSelection() override { CNicknameParser::GetInstance()->ClearNicknames(); }

    ZVAtom* AtomAt(double x, double y) { return page.MakeZVAtom(Point(x, y, 0), nullptr, -1); }
    ZVBond* Bond(ZVAtom* a, ZVAtom* b, std::int8_t order = 1)
    {
        // The one argument sets both the bond's type and its order, so the two agree.
        return page.MakeZVBond(a, b, order, order, -1, -1, -1);
    }
    // Lassoes the objects and asks the command's enable test.
    EnableStatus Enabled(const std::vector<ZVObject*>& objects)
    {
        // The flags stay on the objects between calls. Without this reset, a second call in the
        // same test would also count what the first one had lassoed.
        for (ZVObject* object : page.GetObjects())
            object->SetLassoed(false);
        for (ZVObject* object : objects)
            object->SetLassoed(true);
        EnableVisitor visitor(&document, &page, nullptr);
        return EnableIfSelectionCanBeMadeIntoNickname(&visitor);
    }
    ZvSetSelection Selecting(const std::vector<ZVObject*>& objects)
    {
        // The selection is built from the given objects alone and does not depend on the lasso
        // flags.
        return ZvSetSelection(&page, ZVObjectSet<ZVObject*>(objects.begin(), objects.end()), false);
    }
    // The node types of the defined nickname's structure.
    std::vector<int> NodeTypes(const std::string& name)
    {
        std::vector<int> types;
        CNickname* nickname = CNicknameParser::GetInstance()->GetNickname(name);
        // An undefined nickname and one without a structure both give an empty list, so the size
        // checks in the tests fail instead of dereferencing null.
        if (nickname == nullptr || nickname->GetContent() == nullptr)
            return types;
        // The lambda calls itself for the children, which needs a named std::function captured by
        // reference. Nodes are collected at any depth below the document.
        std::function<void(const ZVXObject&)> walk = [&](const ZVXObject& object) {
            if (const auto* node = dynamic_cast<const ZVXNode*>(&object))
                types.push_back(static_cast<int>(node->NodeType));
            for (const auto& child : object.Children())
                walk(*child.second);
        };
        walk(*nickname->GetContent());
        return types;
    }
    static int CountOf(const std::vector<int>& types, int type)
    {
        return static_cast<int>(std::count(types.begin(), types.end(), type));
    }

    // The order counts: the environment variable needs the sandbox root, each scoped slot needs
    // the object it installs, and the page needs its document. The undo guard comes last, so it is
    // released while the document still exists.
    platformtest::Sandbox sandbox{"define-nicknames"};
    platformtest::EnvVar documents{"XDG_DOCUMENTS_DIR", (sandbox.Root() / "Documents").string()};
    TestServices services;
    ModelSlot model;
    // The test keeps its own pointer to the installed dialogs so that it can change the name and
    // read the call count later.
    std::shared_ptr<NamingDialogs> dialogs = std::make_shared<NamingDialogs>();
    ScopedService<ZvDialogService> dialogSlot{ZvServices::Dialogs(), dialogs};
    std::shared_ptr<OwningTools> tools = std::make_shared<OwningTools>();
    ScopedService<ZvToolService> toolSlot{ZvServices::Tools(), tools};
    ScopedService<ZvDocumentIOService> writer{ZvServices::DocumentIO(), MakeDocumentWriter()};
    ScopedService<ZvTextLayoutService> layout{ZvServices::TextLayout(), std::make_shared<WritingLayout>()};
    ScopedService<ZvViewService> view{ZvServices::View(), std::make_shared<PasteView>()};
    TestDocument document;
    Page& page = document.NewPage();
    UndoDisabler noUndo{&document};
};

TEST_F(NicknameFromSelection, AMethylCutFromAChainAttachesWhereItsBondLeavesAndTheDrawingStays)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(600, 0);
    ZVAtom* methyl = AtomAt(1200, 0);
    Bond(a, b);
    ZVBond* single = Bond(b, methyl);
    EXPECT_EQ(Enabled({methyl}), kEnabled);

    EXPECT_EQ(Nicknames_addNicknameFromSelection(Selecting({methyl})), 0);
    const std::vector<int> types = NodeTypes("Xy");
    // One node is the methyl and the other is its neighbour b, written as the connection point
    // because the cut bond leads to it.
    EXPECT_EQ(types.size(), 2u);
    EXPECT_EQ(CountOf(types, kZVXNodeType_ExternalConnectionPoint), 1);
    // The outer atom is itself again.
    EXPECT_NE(b->GetAtomType(), kAtomExternalConnection);
    // b must also keep its bonds to a and to the methyl, since defining a nickname may not alter
    // the drawing.
    EXPECT_EQ(b->GetBonds().size(), 2u);

    // A double bond to the rest cannot be an attachment.
    single->SetTypeAndOrder(2, 2, false);
    EXPECT_EQ(Enabled({methyl}), kDisabled);
}

TEST_F(NicknameFromSelection, AWholeMoleculeNeedsAMarkAndAnElectronGivesItsAttachment)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(600, 0);
    Bond(a, b);
    ZVObject* fragment = a->GetFragment();
    ASSERT_NE(fragment, nullptr);
    // With both atoms selected no bond leaves the selection, so there is nowhere to attach.
    EXPECT_EQ(Enabled({a, b, a->GetBonds().front(), fragment}), kDisabled);

    auto* electron = Make<TestSymbol>(page);
    electron->madeKind = 1;
    electron->start = Point(650, -60, 0);
    // The electron is drawn just beside b, and this entry makes b its owner, so b is where the
    // attachment is made.
    tools->owners[electron] = b;
    EXPECT_EQ(Enabled({a, b, a->GetBonds().front(), fragment, electron}), kEnabled);

    const std::size_t atomsBefore = page.Atoms().size();
    EXPECT_EQ(Nicknames_addNicknameFromSelection(Selecting({a, b, a->GetBonds().front(), fragment, electron})), 0);
    const std::vector<int> types = NodeTypes("Xy");
    // The structure holds a, b and one connection point, the last made from the electron.
    EXPECT_EQ(types.size(), 3u);
    EXPECT_EQ(CountOf(types, kZVXNodeType_ExternalConnectionPoint), 1);
    // The new bond and its attachment point are gone from the drawing again.
    std::size_t atomsAfter = 0;
    // Only atoms that are neither deleted nor off the page are counted, so a removed atom that is
    // still listed does not spoil the comparison.
    for (ZVAtom* atom : page.Atoms())
        atomsAfter += !atom->IsDeleted() && page.IsOnPage(atom);
    EXPECT_EQ(atomsAfter, atomsBefore);
    EXPECT_EQ(b->GetBonds().size(), 1u);
}

TEST_F(NicknameFromSelection, ACaptionForbidsANicknameAndNoNameCancels)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(600, 0);
    ZVAtom* c = AtomAt(1200, 0);
    Bond(a, b);
    Bond(b, c);
    ZVText* caption = page.MakeZVTitle(nullptr, -1);
    ASSERT_NE(caption, nullptr);
    caption->SetText("note", false);
    EXPECT_EQ(Enabled({c, caption}), kDisabled);
    // The command is called directly, without the enable test, and must refuse the caption by
    // itself. It does so before asking for a name, as the call count shows.
    EXPECT_EQ(Nicknames_addNicknameFromSelection(Selecting({c, caption})), kNicknameBadShapeAlert);
    EXPECT_EQ(dialogs->asked, 0);

    dialogs->name.clear();
    // The chain end alone is a valid selection, so the empty name is the only reason to stop. The
    // command returns -128 and adds nothing to the dictionary.
    EXPECT_EQ(Nicknames_addNicknameFromSelection(Selecting({c})), -128);
    EXPECT_EQ(CNicknameParser::GetInstance()->GetNickname("Xy"), nullptr);
}

}  // namespace
