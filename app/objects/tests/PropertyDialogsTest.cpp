// The atom, bond and bracket property dialogs run on a selection: what they show for mixed
// selections and what OK changes.
#include "PropertyDialogs.h"

#include "BracketObject.h"
#include "GraphicObjectServices.h"
#include "ModelServices.h"
#include "TextObjectServices.h"

#include "AtomTestKit.h"
#include "DialogTestKit.h"
#include "PlatformTestSupport.h"
#include "UndoCommand.h"
#include "ZVBond.h"
#include "ZvDialogService.h"
#include "ZvSelection.h"
#include "ZvTextObjectService.h"
#include "qkPeriodicTable.h"

#include <gtest/gtest.h>

using namespace testbed;

namespace {

// The query values are only clamped here.
class ClampingDialogs : public ZvDialogService {
public:
    void CheckAtomProperties(ZVAtom&) override { ++checks; }
    int checks = 0;
};

class PropertyDialogs : public dialogtest::DialogTest {
protected:
    PropertyDialogs()
        : previousGraphics(ZvServices::Graphics().Install(nullptr))
    {
        platformtest::OpenStagedResourcesOnce(TOLVARINE_STAGED_DATA);
        InstallGraphicObjectServices();
        InstallUndoServices();
    }
    ~PropertyDialogs() override { ZvServices::Graphics().Install(previousGraphics); }

    // Runs the dialog: the popups get the positions given (item, position), then OK.
    template <class Dialog>
    void RunWith(Dialog& dialog, std::vector<std::pair<int, int>> choices)
    {
        headless.At(0.1, [&] {
            for (const auto& [item, position] : choices)
                dialog.ListSetSelect(item, position);
            compat::HitDialogItem(dialog.GetItemControlRef(1));
        });
        EXPECT_EQ(RunModal([&] { return dialog.DoModal(nullptr); }), 1);
    }
    ZVAtom* Selected(double x)
    {
        ZVAtom* atom = page.MakeZVAtom(ZVObject::Point(x, 0, 0), nullptr, -1);
        atom->SetLassoed(true);
        return atom;
    }
    const ZvSelection& Lasso() const
    {
        page.LassoedOnly().Invalidate();
        return page.LassoedOnly();
    }

    TestServices services;
    std::shared_ptr<ClampingDialogs> dialogs = std::make_shared<ClampingDialogs>();
    ScopedService<ZvDialogService> dialogSlot{ZvServices::Dialogs(), dialogs};
    TestDocument document;
    Page& page = document.NewPage();
    std::shared_ptr<ZvGraphicService> previousGraphics;
};

TEST_F(PropertyDialogs, AtomsThatDifferKeepTheirOwnValue)
{
    ZVAtom* a = Selected(0);
    ZVAtom* b = Selected(100);
    a->QueryFieldsForEdit().unsaturation = 1;
    b->QueryFieldsForEdit().unsaturation = 2;
    AtomPropertiesDialog dialog(Lasso());
    EXPECT_EQ(dialog.InitialSelection(13), -1);
    EXPECT_EQ(dialog.InitialSelection(16), 0);
    RunWith(dialog, {{16, 2}});  // translation: narrow
    EXPECT_EQ(a->GetQueryFields().unsaturation, 1);
    EXPECT_EQ(b->GetQueryFields().unsaturation, 2);
    EXPECT_EQ(a->GetQueryFields().translation, 2);
    EXPECT_EQ(b->GetQueryFields().translation, 2);
    EXPECT_EQ(dialogs->checks, 2);
}

TEST_F(PropertyDialogs, MixedOrUnspecifiedSubstituentsShowTheBondsDrawn)
{
    ZVAtom* a = Selected(0);
    ZVAtom* b = Selected(100);
    ZVAtom* c = page.MakeZVAtom(ZVObject::Point(0, 100, 0), nullptr, -1);
    ZVAtom* d = page.MakeZVAtom(ZVObject::Point(100, 100, 0), nullptr, -1);
    // Both carry two bonds, whichever the selection lists first.
    for (ZVAtom* end : {c, d}) {
        page.MakeZVBond(a, end, 1, 1, -1, -1, -1);
        page.MakeZVBond(b, end, 1, 1, -1, -1, -1);
    }
    a->QueryFieldsForEdit().substituentKind = 1;
    a->QueryFieldsForEdit().substituentCount = 2;
    {
        AtomPropertiesDialog dialog(Lasso());
        int kind = 0, count = 0;
        dialog.InitSubstituents(kind, count);
        EXPECT_EQ(kind, -1);
        EXPECT_EQ(dialog.GetNumSubstituentsDrawn(), 2);
    }
    b->QueryFieldsForEdit().substituentKind = 1;
    b->QueryFieldsForEdit().substituentCount = 2;
    AtomPropertiesDialog common(Lasso());
    int kind = 0, count = 0;
    common.InitSubstituents(kind, count);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(count, 2);
}

// With the real label parser: one atom's charge, radicals and isotope are offered and written into
// its label; a label that is not one element, or two atoms, leave them out.
class SingleAtomDialog : public PropertyDialogs {
protected:
    SingleAtomDialog()
        : previousText(ZvServices::TextObjects().Install(nullptr))
    {
        if (qk::qkPeriodicTable::m_pActiveTable->GetElements().empty())
            qk::qkPeriodicTable::m_pActiveTable->LoadDefault();
        InstallTextObjectServices();
    }
    ~SingleAtomDialog() override { ZvServices::TextObjects().Install(previousText); }

    ZVAtom* Labelled(double x, const std::string& text)
    {
        ZVAtom* atom = Selected(x);
        UndoDisabler quiet(&document);
        atom->SetLabel(text);
        return atom;
    }
    std::shared_ptr<ZvTextObjectService> previousText;
};

TEST_F(SingleAtomDialog, ChargeRadicalAndIsotopeGoIntoTheLabel)
{
    ZVAtom* nitrogen = Labelled(0, "N");
    AtomPropertiesDialog dialog(Lasso());
    ASSERT_TRUE(dialog.IsSingleAtom());
    headless.At(0.1, [&] {
        EXPECT_EQ(dialog.GetItemText(7), "");  // no isotope shows as an empty field
        EXPECT_EQ(dialog.ListGetSelect(4), 8);
        dialog.ListSetSelect(4, 9);  // +1
        dialog.SetItemText(7, "15");
        compat::HitDialogItem(dialog.GetItemControlRef(1));
    });
    EXPECT_EQ(RunModal([&] { return dialog.DoModal(nullptr); }), 1);
    ASSERT_TRUE(nitrogen->IsLabeled());
    const std::string text = nitrogen->GetLabel()->GetText();
    EXPECT_EQ(text.rfind("15N", 0), 0u) << text;
    EXPECT_EQ(text.back(), '+') << text;
}

TEST_F(SingleAtomDialog, OnlyOneAtomWithAOneElementLabelIsSingle)
{
    Labelled(0, "OMe");
    EXPECT_FALSE(AtomPropertiesDialog(Lasso()).IsSingleAtom());
    page.LassoedOnly().Invalidate();
    for (ZVObject* object : page.GetObjects())
        object->SetLassoed(false);
    Labelled(100, "Cl");
    EXPECT_TRUE(AtomPropertiesDialog(Lasso()).IsSingleAtom());
    Labelled(200, "Br");
    EXPECT_FALSE(AtomPropertiesDialog(Lasso()).IsSingleAtom());
}

TEST_F(PropertyDialogs, AnOrGroupTakesTheFirstNumberOthersDoNotUse)
{
    auto other = [&](double x, int type, int group) {
        ZVAtom* atom = page.MakeZVAtom(ZVObject::Point(x, 500, 0), nullptr, -1);
        atom->QueryFieldsForEdit().enhancedStereoType = type;
        atom->QueryFieldsForEdit().enhancedStereoGroup = static_cast<std::int16_t>(group);
    };
    other(0, 3, 1);
    other(100, 3, 2);
    other(200, 4, 3);  // an and group does not count
    ZVAtom* a = Selected(0);
    ZVAtom* b = Selected(100);
    AtomPropertiesDialog dialog(Lasso());
    RunWith(dialog, {{19, 2}});
    EXPECT_EQ(a->GetQueryFields().enhancedStereoType, 3);
    EXPECT_EQ(a->GetQueryFields().enhancedStereoGroup, 3);
    EXPECT_EQ(b->GetQueryFields().enhancedStereoGroup, 3);
}

TEST_F(PropertyDialogs, BondTypePositions)
{
    ZVAtom* a = page.MakeZVAtom(ZVObject::Point(0, 0, 0), nullptr, -1);
    ZVAtom* b = page.MakeZVAtom(ZVObject::Point(100, 0, 0), nullptr, -1);
    ZVBond* bond = page.MakeZVBond(a, b, 1, 1, -1, -1, -1);
    struct Case {
        int order, display, position;
    };
    for (const Case c : {Case{1, 1, 0}, Case{1, 5, 3}, Case{1, 8, 5}, Case{1, 11, 7}, Case{1, 13, 8}, Case{1, 17, 19},
                         Case{1, 42, 0}, Case{2, 0x01, 9}, Case{2, 0x30, 10}, Case{2, 0x14, 11}, Case{2, 0x44, 12},
                         Case{2, 0x04, 13}, Case{3, 0, 14}, Case{4, 0, 15}}) {
        bond->StoreTypeAndOrder(static_cast<std::int8_t>(c.display), static_cast<std::int8_t>(c.order));
        EXPECT_EQ(BondPropertiesDialog::SPositionOfBond(*bond), c.position) << c.order << " " << c.display;
    }
    std::int8_t order = 0, display = 0;
    // An existing wedge keeps its direction; a double bond keeps its position bits.
    bond->StoreTypeAndOrder(8, 1);
    BondPropertiesDialog::SBondOfPosition(5, *bond, order, display);
    EXPECT_EQ(display, 8);
    BondPropertiesDialog::SBondOfPosition(3, *bond, order, display);
    EXPECT_EQ(display, 4);
    bond->StoreTypeAndOrder(0x09, 2);
    BondPropertiesDialog::SBondOfPosition(12, *bond, order, display);
    EXPECT_EQ(order, 2);
    EXPECT_EQ(display, 0x09 + 0x40);
    BondPropertiesDialog::SBondOfPosition(25, *bond, order, display);
    EXPECT_EQ(order, 1);
    EXPECT_EQ(display, 1);
}

TEST_F(PropertyDialogs, AnExternalConnectionKeepsItsOrderUnlessItsDisplayChanges)
{
    ZVAtom* a = page.MakeZVAtom(ZVObject::Point(0, 0, 0), nullptr, -1);
    ZVAtom* point = page.MakeZVAtom(ZVObject::Point(100, 0, 0), nullptr, -1);
    point->StoreAtomType(kAtomExternalConnection);
    ZVBond* bond = page.MakeZVBond(a, point, 1, 1, -1, -1, -1);
    bond->SetLassoed(true);
    {
        BondPropertiesDialog dialog(Lasso());
        RunWith(dialog, {{4, 14}});  // triple: display code 0
    }
    EXPECT_EQ(bond->GetOrder(), 3);
    EXPECT_EQ(bond->GetType(), 0);
    {
        BondPropertiesDialog dialog(Lasso());
        RunWith(dialog, {{4, 15}});  // quadruple: the same display code
    }
    EXPECT_EQ(bond->GetOrder(), 3);
    BondPropertiesDialog topology(Lasso());
    RunWith(topology, {{5, 2}, {6, 7}});
    EXPECT_EQ(bond->GetTopology(), 2);
    EXPECT_EQ(bond->GetReactionParticipation(), 7);
}

TEST_F(PropertyDialogs, BracketsThatDifferShowTheFirstChoiceAndTakeIt)
{
    auto* first = ZVBracketObject::Of(page.MakeZVBracket(kZVXBracketType_Square, -1));
    auto* second = ZVBracketObject::Of(page.MakeZVBracket(kZVXBracketType_Square, -1));
    first->SetStartAndEnd({0, 0, 0}, {0, 100, 0});
    second->SetStartAndEnd({200, 0, 0}, {200, 100, 0});
    first->SetPolymerRepeatPattern(kZVXPolymerRepeatPattern_HeadToHead, false);
    first->SetLassoed(true);
    second->SetLassoed(true);
    BracketPropertiesDialog dialog(Lasso());
    EXPECT_EQ(dialog.InitialSelection(5), 0);
    EXPECT_EQ(dialog.InitialSelection(4), 0);
    RunWith(dialog, {});
    EXPECT_EQ(first->GetRepeatPattern(), kZVXPolymerRepeatPattern_HeadToTail);
    EXPECT_EQ(second->GetRepeatPattern(), kZVXPolymerRepeatPattern_HeadToTail);

    for (int position = 0; position < 17; ++position)
        EXPECT_EQ(BracketPropertiesDialog::SPositionOfUsage(BracketPropertiesDialog::SUsageOfPosition(position)),
                  position);
    EXPECT_EQ(BracketPropertiesDialog::SUsageOfPosition(16), kZVXBracketUsage_SRU);
    for (int usage : {1, 2, 19})
        EXPECT_EQ(BracketPropertiesDialog::SPositionOfUsage(usage), -1);
}

}  // namespace
