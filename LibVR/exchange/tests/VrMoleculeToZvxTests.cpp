// The exchange writer's document frame, coordinates, nodes, bonds, labels, superatoms,
// alternative groups and stereo orderings.
#include "VrToZvxTestKit.h"

#include "VrToZvx.h"
#include "ZVXGraphic.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNamedAlternativeGroup.h"
#include "vrDrawingSettings.h"
#include "vrGeom3d.h"
#include "vrQueryAtom.h"
#include "vrRGroupTable.h"
#include "vrSuperatom.h"
#include "vrVal.h"

#include <cstring>

using namespace zvxout;

namespace {

// Coordinates count 65536 to the point: 30 * 65536 = 1966080.
constexpr std::int32_t kBond = 1966080;  // 30 points

// The reference points into `doc`, so the document must outlive its use. A temporary document is
// enough when the whole check is one expression.
const ZVXNode& OnlyNode(const ZVXDocument& doc)
{
    const auto nodes = All<ZVXNode>(doc);
    // A gtest ASSERT cannot be used in a function that returns a value; the exception fails the
    // running test instead.
    if (nodes.size() != 1)
        throw std::runtime_error("not one node");
    return *nodes.front();
}

// A molecule of one atom of the element (or type), for the attribute tables.
std::unique_ptr<vrMolecule> OneAtom(int element) { return Molecule({{element}}, {}); }

}  // namespace

// An empty molecule is enough to see what the writer sets on the document itself, apart from atoms
// and bonds.
TEST(VrMoleculeToZvx, DocumentFrame)
{
    vrMolecule empty;
    empty.SetName("nothing");
    const auto doc = Write(empty);
    // Ids are handed out in creation order, the document first and its page second. Later tests
    // count on from there.
    EXPECT_EQ(1, doc->GetID());
    const ZVXPage& page = PageOf(*doc);
    EXPECT_EQ(2, page.GetID());
    EXPECT_FALSE(page.HasChildren());
    EXPECT_EQ("nothing", doc->name.Text());

    const std::string creator = doc->creationProgram.Text();
    // rfind with start 0 can match only at the beginning, so a result of 0 means "starts with". It
    // is an ASSERT because the size subtraction below would wrap round on a shorter string.
    ASSERT_EQ(0u, creator.rfind("QK ZVX driver 3.0 / ", 0)) << creator;
    // Month, day, time and year as the C library writes them: "Dec 17 16:00:27 2026".
    EXPECT_EQ(20u, creator.size() - std::strlen("QK ZVX driver 3.0 / ")) << creator;
    EXPECT_TRUE(doc->creationProgram.Styles().empty());
    // A caller's name goes in front of the driver's own text, joined by " / ".
    EXPECT_EQ(
        0u,
        Write(empty, 0, nullptr, nullptr, "Caller")->creationProgram.Text().rfind("Caller / QK ZVX driver 3.0 / ", 0));

    EXPECT_TRUE(doc->settings.bondLength.present);
    EXPECT_EQ(kBond, doc->settings.bondLength.value);
    EXPECT_TRUE(doc->windowPosition.present);
    EXPECT_TRUE(doc->windowSize.present);
    // Set without their presence flags, so a file leaves them out.
    EXPECT_TRUE(doc->settings.showAtomQuery.value);
    // The value and its presence flag are separate: the value can be true in memory while the flag
    // keeps it from being written.
    EXPECT_TRUE(doc->settings.showBondQuery.value);
    EXPECT_FALSE(doc->settings.showAtomQuery.present);
    EXPECT_FALSE(doc->settings.showBondStereo.present);
    EXPECT_FALSE(doc->settings.showAtomStereo.value);
    EXPECT_FALSE(doc->settings.showBondStereo.value);

    vrDrawingSettings settings;
    // Entry 1 of the settings governs the stereo display of atoms and bonds together, both of
    // which were false above without settings.
    settings.m_settings[1] = 1;
    std::unique_ptr<ZVXDocument> shown(VrMoleculeToZvx(empty, nullptr, nullptr, nullptr, 0, true, nullptr, &settings));
    EXPECT_TRUE(shown->settings.showAtomStereo.value);
    EXPECT_TRUE(shown->settings.showBondStereo.value);

    // Red, blue, yellow, green, cyan and magenta after the table's own four entries.
    const std::vector<ZVXColor> expected = {{65535, 0, 0}, {0, 0, 65535},     {65535, 65535, 0},
                                            {0, 65535, 0}, {0, 65535, 65535}, {65535, 0, 65535}};
    // Four entries of the table plus the six expected here make 10. Red therefore has index 4, the
    // number that the coloured atom and bond checks further down expect.
    ASSERT_EQ(10u, doc->colorTable.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(expected[i], doc->colorTable[4 + i]) << i;
}

// Checks the mapping from molecule coordinates to document units: scale, direction of the axes,
// margin and the optional third dimension.
TEST(VrMoleculeToZvx, CoordinatesMakeAStandardBondThirtyPoints)
{
    // Angstrom-like: written unscaled, y turned downwards, top left at one bond from the corner.
    const auto ethane = Molecule({{6, 0.0, 0.0}, {6, 1.523, 0.0}, {6, 0.0, 1.523}}, {{0, 1}, {0, 2}});
    const auto doc = Write(*ethane);
    EXPECT_EQ(kBond, doc->settings.bondLength.value);
    const auto nodes = All<ZVXNode>(*doc);
    ASSERT_EQ(3u, nodes.size());
    // The highest atom, at y 1.523, sets the top at one bond from the edge. Atom 0 lies 1.523
    // below it, which is one more bond, so its y is 1 + 1 = 2 bonds; its x is the left margin of
    // one.
    EXPECT_EQ((ZVXPoint2D{kBond, 2 * kBond}), nodes[0]->position2D.value);
    EXPECT_EQ((ZVXPoint2D{2 * kBond, 2 * kBond}), nodes[1]->position2D.value);
    EXPECT_EQ((ZVXPoint2D{kBond, kBond}), nodes[2]->position2D.value);
    // All z values are zero here, so no 3D position is expected.
    EXPECT_FALSE(nodes[0]->position3D.present);
    // The document's box holds every node.
    EXPECT_EQ((ZVXRectangle{kBond, kBond, 2 * kBond, 2 * kBond}), doc->boundingBox.value);

    // Not Angstrom: the scaler brings the bond to the standard length.
    const auto large = Molecule({{6, 0.0, 0.0}, {6, 30.0, 0.0}}, {{0, 1}});
    // The document is kept in a variable because All returns pointers into it, and they are used
    // in the next statement.
    const auto largeDoc = Write(*large);
    const auto scaled = All<ZVXNode>(*largeDoc);
    // A tolerance of 2 units is 2/65536 of a point, room for rounding and no more.
    EXPECT_NEAR(kBond, scaled[1]->position2D.value.x - scaled[0]->position2D.value.x, 2);

    // With z, a 3D position whose z turns round like y.
    const auto deep = Molecule({{6, 0.0, 0.0, 0.0}, {6, 1.2, 0.0, 0.9}}, {{0, 1}});
    const auto deepDoc = Write(*deep);
    const auto deepNodes = All<ZVXNode>(*deepDoc);
    ASSERT_TRUE(deepNodes[1]->position3D.present);
    EXPECT_EQ(deepNodes[1]->position2D.value.x, deepNodes[1]->position3D.value.x);
    // The z of 0.9 must come out negative, since the axis is turned. The x is shared with the 2D
    // position.
    EXPECT_LT(deepNodes[1]->position3D.value.z, 0);
}

// A carbon gets a text when a bare node would be misread: alone, or in the middle of two double
// bonds.
TEST(VrMoleculeToZvx, CarbonLabels)
{
    // Four hydrogens fill the valence of a carbon without bonds, hence CH4.
    EXPECT_EQ(std::vector<std::string>{"CH4"}, Texts(OnlyNode(*Write(*OneAtom(6)))));
    // An allene centre has no hydrogens; its ends need no label.
    const auto allene = Molecule({{6, 0, 0}, {6, 1.3, 0}, {6, 2.6, 0}}, {{0, 1, 2}, {1, 2, 2}});
    const auto alleneDoc = Write(*allene);
    const auto nodes = All<ZVXNode>(*alleneDoc);
    ASSERT_EQ(3u, nodes.size());
    EXPECT_TRUE(Texts(*nodes[0]).empty());
    EXPECT_EQ(std::vector<std::string>{"C"}, Texts(*nodes[1]));
    // A carbon with a charge, and any other element, keeps its plain node.
    auto cation = OneAtom(6);
    cation->GetAtom(0)->SetCharge(1);
    EXPECT_TRUE(Texts(OnlyNode(*Write(*cation))).empty());
    EXPECT_TRUE(Texts(OnlyNode(*Write(*OneAtom(17)))).empty());
    EXPECT_EQ(17, OnlyNode(*Write(*OneAtom(17))).Element);
}

// Each row changes one property of a single nitrogen and checks the node written for it, so a
// failing row names the property at fault.
TEST(VrMoleculeToZvx, PlainAtomAttributes)
{
    // Lambdas without captures convert to plain function pointers, which lets the table hold them
    // directly. `what` is printed when the row fails.
    struct Case {
        const char* what;
        void (*set)(vrAtom&);
        bool (*check)(const ZVXNode&);
    };
    // The stored codes are not the written ones. Radical 1 is a doublet and 2 a singlet, so the
    // code is not the spin multiplicity. Isotope packs two numbers: 13 in the low 16 bits is the
    // mass, and 3 above them is the abundance, here enriched. Charge -30 is written times
    // kChargeUnit, while 31 is dropped and leaves 0.
    const Case cases[] = {
        {"charge 31 is not written", [](vrAtom& a) { a.SetCharge(31); },
         [](const ZVXNode& n) { return n.Charge == 0; }},
        {"charge -30", [](vrAtom& a) { a.SetCharge(-30); },
         [](const ZVXNode& n) { return n.Charge == -30 * ZVXNode::kChargeUnit; }},
        {"radical 1 is a doublet", [](vrAtom& a) { a.SetRadical(1); },
         [](const ZVXNode& n) { return n.Radical == kZVXRadical_Doublet; }},
        {"radical 2 is a singlet", [](vrAtom& a) { a.SetRadical(2); },
         [](const ZVXNode& n) { return n.Radical == kZVXRadical_Singlet; }},
        {"radical 3 is a triplet", [](vrAtom& a) { a.SetRadical(3); },
         [](const ZVXNode& n) { return n.Radical == kZVXRadical_Triplet; }},
        {"isotope and abundance", [](vrAtom& a) { a.SetIsotope(13u | (3u << 16)); },
         [](const ZVXNode& n) { return n.Isotope == 13 && n.IsotopicAbundance == kZVXAbundance_Enriched; }},
        {"colour mark", [](vrAtom& a) { a.GetFlags().Set(vrAtomFlags::Colored); },
         [](const ZVXNode& n) { return n.foregroundColor.present && n.foregroundColor.value == 4; }},
        {"reaction inversion", [](vrAtom& a) { a.GetFlags().SetRxnStereo(1); },
         [](const ZVXNode& n) { return n.RxnStereo == kZVXReactionStereo_Inversion; }},
        {"reaction stereo 3 is retention", [](vrAtom& a) { a.GetFlags().SetRxnStereo(3); },
         [](const ZVXNode& n) { return n.RxnStereo == kZVXReactionStereo_Retention; }},
        {"enhanced stereo",
         [](vrAtom& a) {
             a.SetEnhancedStereoType(3);
             a.SetEnhancedStereoGroup(2);
         },
         [](const ZVXNode& n) {
             // Type 3 is expected as Or, and the group number passes through unchanged.
             return n.EnhancedStereoType == kZVXEnhancedStereo_Or && n.EnhancedStereoGroupNum == 2;
         }},
        {"atom number text", [](vrAtom& a) { a.SetAtomNumberString("7a"); },
         [](const ZVXNode& n) { return n.AtomNumber == "7a"; }},
        {"atom number from the index", [](vrAtom&) {},
         [](const ZVXNode& n) {
             // Without a text of its own the atom is numbered by its index, which starts at 0. No
             // hydrogen count is stated unless the molecule fixes one.
             return n.AtomNumber == "0" && n.settings.showAtomStereo.present && n.settings.showAtomNumber.present &&
                 n.NodeType == kZVXNodeType_Element && n.NumHydrogens == ZVXNode::kNoHydrogenCount;
         }},
    };
    for (const Case& c : cases) {
        auto mol = OneAtom(7);
        c.set(*mol->GetAtom(0));
        mol->Modified();
        EXPECT_TRUE(c.check(OnlyNode(*Write(*mol)))) << c.what;
    }

    // A hydrogen count given on the atom is written as the count.
    auto amine = Molecule({{7, 0, 0}, {6, 1.5, 0}}, {{0, 1}});
    // A nitrogen with one single bond would normally carry two hydrogens, so the 1 expected below
    // can come only from this override.
    amine->GetValenceInfo()->SetValenceOverrideForImplicitHydrogenCount(amine.get(), 0, 1);
    amine->Modified();
    EXPECT_EQ(1, All<ZVXNode>(*Write(*amine))[0]->NumHydrogens);
}

// Maps special atom types to node types. The type alone does not always decide: for 229 and 244
// the label chooses between a nickname, a connection point and plain text.
TEST(VrMoleculeToZvx, GenericAndPseudoAtoms)
{
    // `flags` goes to the writer, the other two inputs to the atom. `nickname` and `texts` are
    // checked apart, since a nickname can be written with or without a visible label.
    struct Case {
        int type;
        const char* label;
        unsigned flags;
        ZVXNodeType nodeType;
        const char* nickname;
        std::vector<std::string> texts;
    };
    // Type 222 is written with flag 1 and is expected to show its nickname as text too, while 220
    // without the flag shows none. "R7" gets its text even with flag 0. For 244, "[@]" becomes a
    // connection point but "Foo" stays an unspecified node with that text.
    const Case cases[] = {
        {220, "", 0, kZVXNodeType_GenericNickname, "A", {}},
        {222, "", 1, kZVXNodeType_GenericNickname, "X", {"X"}},
        {235, "", 0, kZVXNodeType_GenericNickname, "Alkyl", {}},
        {236, "", 0, kZVXNodeType_GenericNickname, "Aliph", {}},
        {237, "", 0, kZVXNodeType_GenericNickname, "Aryl", {}},
        {238, "", 0, kZVXNodeType_GenericNickname, "EWG", {}},
        {239, "", 0, kZVXNodeType_GenericNickname, "EDG", {}},
        {245, "", 0, kZVXNodeType_GenericNickname, "Cust", {}},
        {231, "Sx", 0, kZVXNodeType_GenericNickname, "Sx", {}},
        {228, "", 0, kZVXNodeType_Element, "", {}},
        {234, "", 0, kZVXNodeType_ExternalConnectionPoint, "", {}},
        {244, "[@]", 0, kZVXNodeType_ExternalConnectionPoint, "", {}},
        {244, "Foo", 0, kZVXNodeType_Unspecified, "", {"Foo"}},
        {229, "", 0, kZVXNodeType_GenericNickname, "R", {}},
        {229, "R7", 0, kZVXNodeType_GenericNickname, "R7", {"R7"}},
        {229, "[x]", 0, kZVXNodeType_ExternalConnectionPoint, "", {}},
        {243, "", 0, kZVXNodeType_Unspecified, "", {}},
    };
    for (const Case& c : cases) {
        auto mol = OneAtom(c.type);
        mol->GetAtom(0)->SetLabel(c.label);
        // The document stays in a variable because `node` refers into it for the three checks
        // below.
        const auto doc = Write(*mol, c.flags);
        const ZVXNode& node = OnlyNode(*doc);
        EXPECT_EQ(c.nodeType, node.NodeType) << c.type << " " << c.label;
        EXPECT_EQ(c.nickname, node.GenericNickname) << c.type << " " << c.label;
        EXPECT_EQ(c.texts, Texts(node)) << c.type << " " << c.label;
    }
    // The external connection types of bracketed labels.
    EXPECT_EQ(kZVXExternalConnectionType_Star, OnlyNode(*Write(*OneAtom(234))).ExternalConnectionType);
    // Both 234 and a bracketed 244 become connection points; the connection type is what tells
    // them apart.
    auto bead = OneAtom(244);
    bead->GetAtom(0)->SetLabel("[@]");
    EXPECT_EQ(kZVXExternalConnectionType_PolymerBead, OnlyNode(*Write(*bead)).ExternalConnectionType);
    // A superscripted R number.
    auto r1 = OneAtom(229);
    r1->GetAtom(0)->SetLabel("R1");
    const auto doc = Write(*r1);
    const auto texts = All<ZVXText>(*doc);
    ASSERT_EQ(1u, texts.size());
    // The text "R1" has two style runs: the first covers the R, and the second starts at character
    // 1 and raises the digit.
    ASSERT_EQ(2u, texts[0]->text.Styles().size());
    EXPECT_EQ(0, texts[0]->text.Styles()[0].face);
    EXPECT_EQ(1, texts[0]->text.Styles()[1].startChar);
    EXPECT_EQ(64, texts[0]->text.Styles()[1].face);
    EXPECT_EQ(0xFFFF, texts[0]->text.Styles()[1].font);
    EXPECT_EQ(3, texts[0]->text.Styles()[1].color);
}

// Covers query features, first the set of allowed elements and then the counts that a query atom
// can demand.
TEST(VrMoleculeToZvx, ElementListsAndQueryAtoms)
{
    auto list = OneAtom(221);
    vrQueryAtom* q = list->ConvertToQueryAtom(0);
    vrSet types(vrQueryAtom::kFlexTypeSize);
    // Put in as 7 then 6 but expected as {6, 7}: a set keeps no order of entry, so the list comes
    // out ascending.
    types.SetMem(7);
    types.SetMem(6);
    q->SetFlexType(types);
    list->Modified();
    {
        // The inner scope ends the document and the reference into it before the molecule is
        // changed for the next check.
        const auto listDoc = Write(*list);
        const ZVXNode& node = OnlyNode(*listDoc);
        EXPECT_EQ(kZVXNodeType_ElementList, node.NodeType);
        ASSERT_TRUE(node.ElementList);
        EXPECT_EQ((std::vector<std::int16_t>{6, 7}), *node.ElementList);
        EXPECT_FALSE(node.notList);
    }
    // Everything but carbon and nitrogen is written as a "not" list of the two.
    vrSet most(vrQueryAtom::kFlexTypeSize);
    // With nearly all types allowed, the two that are missing make the shorter list. The elements
    // are thus the same as before, and only notList tells the two cases apart.
    most.FillRange(1, 218);
    most.SetMem(6, false);
    most.SetMem(7, false);
    list->ConvertToQueryAtom(0)->SetFlexType(most);
    list->Modified();
    {
        const auto listDoc = Write(*list);
        const ZVXNode& node = OnlyNode(*listDoc);
        ASSERT_TRUE(node.ElementList);
        EXPECT_EQ((std::vector<std::int16_t>{6, 7}), *node.ElementList);
        EXPECT_TRUE(node.notList);
    }

    // Ring bonds, unsaturation, hydrogens, substituents and link counts of a carbon with one
    // carbon neighbour.
    struct Case {
        // Every row starts from the same two-carbon molecule, so the atom has one drawn neighbour.
        // The free-site numbers below depend on that.
        const char* what;
        void (*set)(vrQueryAtom&);
        bool (*check)(const ZVXNode&);
    };
    // Substituent counts follow two routes. A stated kind is obeyed: 1 exactly, 2 free sites, 3 up
    // to. Without a kind the range decides: equal limits mean exactly, a lower limit equal to the
    // drawn neighbours means free sites, and another range means up to.
    const Case cases[] = {
        {"ring bonds", [](vrQueryAtom& a) { a.SetRingBondCount(2, 2); },
         [](const ZVXNode& n) { return n.RingBondCount == kZVXRingBondCount_SimpleRing; }},
        {"saturated", [](vrQueryAtom& a) { a.SetUnsaturation(1); },
         [](const ZVXNode& n) { return n.UnsaturatedBonds == kZVXUnsaturation_MustBeAbsent; }},
        {"unsaturated", [](vrQueryAtom& a) { a.SetUnsaturation(3); },
         [](const ZVXNode& n) { return n.UnsaturatedBonds == kZVXUnsaturation_MustBePresent; }},
        {"no implicit hydrogens", [](vrQueryAtom& a) { a.SetHCount(0, 0); },
         [](const ZVXNode& n) { return n.ImplicitHydrogens; }},
        {"exactly",
         [](vrQueryAtom& a) {
             a.SetSubstituentCountKind(1);
             a.SetSubstituentCount(3, 3);
         },
         [](const ZVXNode& n) {
             return n.substituentsKind == ZVXNode::kZVXProp_Node_SubstituentsExactly && n.substituentsCount == 3;
         }},
        {"free sites",
         [](vrQueryAtom& a) {
             // Free sites are what is left beyond the drawn neighbours: an upper limit of 4 less 1
             // drawn gives 3.
             a.SetSubstituentCountKind(2);
             a.SetSubstituentCount(1, 4);
         },
         [](const ZVXNode& n) {
             return n.substituentsKind == ZVXNode::kZVXProp_Node_FreeSites && n.substituentsCount == 3;
         }},
        {"up to",
         [](vrQueryAtom& a) {
             // The lower limit equals the one drawn neighbour, as in the unstated case below, but
             // the stated kind wins and the upper limit 2 is written as it is.
             a.SetSubstituentCountKind(3);
             a.SetSubstituentCount(1, 2);
         },
         [](const ZVXNode& n) {
             return n.substituentsKind == ZVXNode::kZVXProp_Node_SubstituentsUpTo && n.substituentsCount == 2;
         }},
        {"unstated, as many as drawn: free sites", [](vrQueryAtom& a) { a.SetSubstituentCount(1, 3); },
         [](const ZVXNode& n) {
             // The lower limit 1 matches the one drawn neighbour, so the count becomes 3 - 1 = 2
             // free sites.
             return n.substituentsKind == ZVXNode::kZVXProp_Node_FreeSites && n.substituentsCount == 2;
         }},
        {"unstated, one count: exactly", [](vrQueryAtom& a) { a.SetSubstituentCount(2, 2); },
         [](const ZVXNode& n) {
             return n.substituentsKind == ZVXNode::kZVXProp_Node_SubstituentsExactly && n.substituentsCount == 2;
         }},
        {"unstated, a range: up to", [](vrQueryAtom& a) { a.SetSubstituentCount(2, 4); },
         [](const ZVXNode& n) {
             // The lower limit 2 is above the one drawn neighbour, so this is not a free-site
             // count, and the upper limit 4 is kept.
             return n.substituentsKind == ZVXNode::kZVXProp_Node_SubstituentsUpTo && n.substituentsCount == 4;
         }},
        {"link node", [](vrQueryAtom& a) { a.SetRepeatCount(1, 4); },
         [](const ZVXNode& n) {
             // The repeat range changes the node type but not the element, and the hydrogen count
             // is stated as 0 rather than left open.
             return n.NodeType == kZVXNodeType_LinkNode && n.LinkCountLow == 1 && n.LinkCountHigh == 4 &&
                 n.NumHydrogens == 0 && n.Element == 6;
         }},
    };
    for (const Case& c : cases) {
        auto mol = Molecule({{6, 0, 0}, {6, 1.5, 0}}, {{0, 1}});
        // Atom 0 is the one converted, and the first node written is the one checked.
        c.set(*mol->ConvertToQueryAtom(0));
        mol->Modified();
        EXPECT_TRUE(c.check(*All<ZVXNode>(*Write(*mol))[0])) << c.what;
    }
}

// Covers how a bond's code, drawing, reaction mark and query limits are written, each apart from
// the others.
TEST(VrMoleculeToZvx, BondAttributes)
{
    struct Case {
        int code;
        int gstereo;
        std::int32_t order;
        ZVXBondDisplay display;
    };
    // The rows with drawing 0 vary the code, the others vary the drawing of a single bond. Codes 1
    // to 4 give the orders 1, 2, 4 and 8, one bit each, which is what lets a query bond combine
    // them.
    const Case cases[] = {
        {0, 0, kZVXBondOrder_Any, kZVXBondDisplay_Solid},
        {1, 1, 1, kZVXBondDisplay_WedgeBegin},
        {2, 0, 2, kZVXBondDisplay_Solid},
        {3, 0, 4, kZVXBondDisplay_Solid},
        {4, 0, 8, kZVXBondDisplay_Solid},
        {5, 0, 4096, kZVXBondDisplay_Solid},
        {6, 0, 128, kZVXBondDisplay_Solid},
        {1, 2, 1, kZVXBondDisplay_WedgedHashBegin},
        {1, 3, 1, kZVXBondDisplay_Wavy},
        {1, 4, 1, kZVXBondDisplay_Hash},
        {1, 5, 1, kZVXBondDisplay_Bold},
        {1, 6, 1, kZVXBondDisplay_HollowWedgeBegin},
        {1, 7, 1, kZVXBondDisplay_Dash},
        {1, 8, 1, kZVXBondDisplay_Dot},
        {1, 9, 1, kZVXBondDisplay_DashDot},
    };
    for (const Case& c : cases) {
        const auto mol = Molecule({{6, 0, 0}, {7, 1.5, 0}}, {{0, 1, c.code, c.gstereo}});
        const auto doc = Write(*mol);
        const auto bonds = All<ZVXBond>(*doc);
        ASSERT_EQ(1u, bonds.size());
        EXPECT_EQ(c.order, bonds[0]->Order) << c.code;
        EXPECT_EQ(c.display, bonds[0]->Display) << c.gstereo;
        // Code 6 stays solid on the first line and is dashed on the second; for the other codes
        // the second line is solid.
        EXPECT_EQ(c.code == 6 ? kZVXBondDisplay_Dash : kZVXBondDisplay_Solid, bonds[0]->Display2);
        // The narrow end of a wedge begins the bond.
        EXPECT_EQ(All<ZVXNode>(*doc)[0]->GetID(), bonds[0]->B);
    }

    // The position in this array is the reaction mark: mark 2, for example, is expected as
    // MakeOrBreak.
    const ZVXBondReactionParticipation participation[] = {
        kZVXBondRxnParticipation_Unspecified,       kZVXBondRxnParticipation_ReactionCenter,
        kZVXBondRxnParticipation_MakeOrBreak,       kZVXBondRxnParticipation_ChangeType,
        kZVXBondRxnParticipation_NotReactionCenter, kZVXBondRxnParticipation_MakeAndChange,
        kZVXBondRxnParticipation_NoChange,          kZVXBondRxnParticipation_Unmapped};
    for (int mark = 0; mark < 8; ++mark) {
        auto mol = Molecule({{6, 0, 0}, {6, 1.5, 0}}, {{0, 1}});
        mol->GetBond(0)->SetRxnCenter(mark);
        EXPECT_EQ(participation[mark], All<ZVXBond>(*Write(*mol))[0]->RxnParticipation) << mark;
    }

    // A query bond allowing single and double, in a ring, coloured.
    auto mol = Molecule({{6, 0, 0}, {6, 1.5, 0}}, {{0, 1}});
    vrQueryBond* q = mol->ConvertToQueryBond(0);
    // The allowed codes take effect through the List code together with the set below.
    q->SetCode(vrBondCodes::List);
    vrSet codes(8);
    codes.SetMem(1);
    codes.SetMem(2);
    q->SetFlexType(codes);
    q->SetTopology(vrQueryBond::kTopologyRing);
    q->GetFlags().Set(vrBondFlags::Colored);
    mol->Modified();
    const auto listDoc = Write(*mol);
    const ZVXBond& bond = *All<ZVXBond>(*listDoc)[0];
    // Single has bit 1 and double has bit 2, so a bond that allows both has order 1 | 2 = 3.
    EXPECT_EQ(3, bond.Order);
    EXPECT_EQ(kZVXBondTopology_Ring, bond.Topology);
    EXPECT_TRUE(bond.foregroundColor.present);
    // Index 4 is red in the colour table, the same as for a coloured atom.
    EXPECT_EQ(4, bond.foregroundColor.value);
}

// Checks where the different kinds of atoms end up and how the caller learns which object each
// atom and bond became.
TEST(VrMoleculeToZvx, FragmentsTextsAndIdMaps)
{
    // Two pieces, a free text and a geometry object.
    auto mol = Molecule({{6, 0, 0}, {8, 1.5, 0}, {232, 5, 5}, {17, 9, 0}}, {{0, 1}});
    // Type 232 is a free text that merely sits among the atoms. It becomes an object of the page,
    // not a node, yet it keeps its place in the id vector.
    mol->GetAtom(2)->SetLabel("note");
    // The point is defined by atoms 0 and 1. Added as atom 4, it too must get an entry in the id
    // vector.
    auto* point = new vrGeom3d(vrGeom3d::kCentroidFromPoints);
    vrSet centre(4);
    centre.SetMem(0);
    centre.SetMem(1);
    point->GetCentroidPoints().SetAtoms(centre);
    mol->AddAtom(point);
    mol->Modified();

    // A leftover entry under a null key shows whether the writer clears the map or adds to it.
    vrZvxIdsPerMolecule atomIds{{nullptr, {99}}};
    vrZvxIdsPerMolecule bondIds;
    const auto doc = Write(*mol, 0, &atomIds, &bondIds);
    const ZVXPage& page = PageOf(*doc);
    // The stale entry went; the molecule's vectors give each atom's and bond's object.
    ASSERT_EQ(1u, atomIds.size());
    const std::vector<long>& ids = atomIds.at(mol.get());
    ASSERT_EQ(5u, ids.size());
    // The document took 1 and the page 2, so the first object on the page gets 3, although its
    // atom has index 2.
    EXPECT_EQ(3, ids[2]);  // the text, written first
    ASSERT_EQ(1u, page.ContainedObjects(kZVXObj_Text).size());
    EXPECT_EQ("note", Texts(page).at(0));
    // The bonded carbon and oxygen form one fragment, and the lone chlorine the other.
    EXPECT_EQ(2u, page.ContainedObjects(ZVXDatumID(ZVXFragment::kTag)).size());
    const auto nodes = All<ZVXNode>(*doc);
    ASSERT_EQ(3u, nodes.size());
    EXPECT_EQ(nodes[0]->GetID(), ids[0]);
    // Atom and node numbers part after the text: chlorine is atom 3 but the third node, because
    // the text at index 2 is no node.
    EXPECT_EQ(nodes[2]->GetID(), ids[3]);
    EXPECT_NE(0, ids[4]);
    EXPECT_EQ(All<ZVXBond>(*doc)[0]->GetID(), bondIds.at(mol.get()).at(0));

    // Ids run from 1 in creation order, without a gap.
    std::vector<std::int32_t> all;
    CollectIds(*doc, all);
    // Ids follow creation and not the order of collection, so they are sorted before the smallest
    // and largest are read.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(1, all.front());
    EXPECT_EQ(static_cast<std::int32_t>(all.size()), all.back());
}

// A superatom is written as a node with a fragment of its own inside, whose connection points show
// where the outer bonds attach.
TEST(VrMoleculeToZvx, SuperatomsAndExternalPoints)
{
    // Methoxy with one link: inner connection point 0, oxygen 1, carbon 2.
    auto inner = Molecule({{243, 0, 0}, {8, 1.5, 0}, {6, 3, 0}}, {{0, 1}, {1, 2}});
    // This charge must not reach the file; the check on the point's Charge below expects 0.
    inner->GetAtom(0)->SetCharge(2);
    auto mol = Molecule({{6, 0, 0}}, {});
    auto* super = new vrSuperatom(*inner, 1, kCopyOwnership);
    super->SetLabel("OMe");
    // The second number is the index of the inner atom the link attaches to, here the connection
    // point 0.
    super->AddLink(vrSuperatom::Link{0, 0, 1});
    mol->AddAtom(super);
    mol->AddBond(vrMolecule::MakeBond(0, 1, 1));
    mol->Modified();

    vrZvxIdsPerMolecule atomIds;
    const auto doc = Write(*mol, 0, &atomIds);
    EXPECT_EQ(1u, atomIds.size()) << "the inner molecule's ids stay out of the caller's map";
    const auto nodes = All<ZVXNode>(*doc);
    // Two outer nodes plus three inner ones make 5. The inner nodes directly follow their
    // superatom, so 2 is the point, 3 the oxygen and 4 the carbon.
    ASSERT_EQ(5u, nodes.size());
    const ZVXNode& outer = *nodes[1];
    EXPECT_EQ(kZVXNodeType_Fragment, outer.NodeType);
    EXPECT_EQ(std::vector<std::string>{"OMe"}, Texts(outer));
    const auto fragments = outer.ContainedObjects(ZVXDatumID(ZVXFragment::kTag));
    ASSERT_EQ(1u, fragments.size());
    const auto& fragment = dynamic_cast<const ZVXFragment&>(*fragments.begin()->second);
    // With a single link there is nothing to put in order, so the list stays empty.
    EXPECT_TRUE(fragment.ConnectionOrder.empty());
    // The external point has its position and its type, nothing else.
    const ZVXNode& point = *nodes[2];
    EXPECT_EQ(kZVXNodeType_ExternalConnectionPoint, point.NodeType);
    EXPECT_TRUE(point.position2D.present);
    EXPECT_EQ(0, point.Charge);
    // An ordinary atom would be numbered by its index at this point.
    EXPECT_TRUE(point.AtomNumber.empty());
    EXPECT_EQ(8, nodes[3]->Element);

    // Two links: the connection order names both points in link order.
    auto bridge = Molecule({{243, 0, 0}, {8, 1.5, 0}, {243, 3, 0}}, {{0, 1}, {1, 2}});
    auto two = Molecule({{6, 0, 0}, {6, 3, 0}}, {});
    auto* link = new vrSuperatom(*bridge, 1, kCopyOwnership);
    // The links name inner atom 2 first and atom 0 second, against the order of the atoms, so a
    // writer that merely followed the atoms would fail the last check.
    link->AddLink(vrSuperatom::Link{1, 2, 1});
    link->AddLink(vrSuperatom::Link{0, 0, 1});
    two->AddAtom(link);
    two->AddBond(vrMolecule::MakeBond(0, 2, 1));
    two->AddBond(vrMolecule::MakeBond(1, 2, 1));
    two->Modified();
    const auto twoDoc = Write(*two);
    const auto twoNodes = All<ZVXNode>(*twoDoc);
    // The superatom was added after the two carbons, so it is node 2, and the search covers only
    // what lies inside it.
    const auto inside = All<ZVXFragment>(*twoNodes[2]);
    ASSERT_EQ(1u, inside.size());
    const auto innerNodes = All<ZVXNode>(*inside[0]);
    ASSERT_EQ(3u, innerNodes.size());
    EXPECT_EQ((std::vector<std::int32_t>{innerNodes[2]->GetID(), innerNodes[0]->GetID()}), inside[0]->ConnectionOrder);
}

// Follows R-group atoms through three cases: a group with a member, a group without any, and a
// group written inside the atom's own node.
TEST(VrMoleculeToZvx, AlternativeGroups)
{
    // Two R1 atoms whose group has one member share one named group.
    auto member = Molecule({{243, 0, 0}, {9, 1.5, 0}}, {{0, 1}});
    vrSuperatom value(*member, 1, kCopyOwnership);
    // The member attaches through its inner atom 0, the connection point.
    value.AddLink(vrSuperatom::Link{-1, 0, 1});
    auto mol = Molecule({{229, 0, 0}, {6, 1.5, 0}, {6, 3, 0}, {229, 4.5, 0}}, {{0, 1}, {1, 2}, {2, 3}});
    mol->GetAtom(0)->SetLabel("R1");
    mol->GetAtom(3)->SetLabel("R1");
    vrRGroupTable& table = mol->GetRGroupTable();
    // The table finds a group by the same label that the atoms carry, so the two spellings must
    // agree.
    table.GetRGroup(table.FindOrCreateRGroup("R1")).AddValue(value, 0, kCopyOwnership);
    // R2 gets no member. The single group expected below shows that an empty one is not written.
    table.FindOrCreateRGroup("R2");
    mol->Modified();

    const auto doc = Write(*mol);
    const ZVXPage& page = PageOf(*doc);
    const auto groups = All<ZVXNamedAlternativeGroup>(page);
    ASSERT_EQ(1u, groups.size());
    const ZVXNamedAlternativeGroup& group = *groups[0];
    // The group belongs to the page rather than to a fragment, which is how two atoms can refer to
    // it by id.
    EXPECT_EQ(&page, group.GetParent());
    EXPECT_EQ(std::vector<std::string>{"R1"}, Texts(group));
    // The member has one link, and the group's valence is 1.
    EXPECT_EQ(1, group.Valence);
    EXPECT_EQ(1u, group.ContainedObjects(ZVXDatumID(ZVXFragment::kTag)).size());
    const auto nodes = All<ZVXNode>(page);
    const ZVXNode& first = *nodes[0];
    const ZVXNode* second = nullptr;
    // The page's nodes include those inside the group, so a fixed index would be fragile. The
    // second R1 is found by its group id instead.
    for (const ZVXNode* n : nodes)
        if (n != &first && n->AltGroupID != 0)
            second = n;
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(kZVXNodeType_NamedAlternativeGroup, first.NodeType);
    EXPECT_EQ(group.GetID(), first.AltGroupID);
    EXPECT_EQ(group.GetID(), second->AltGroupID);

    // A group without members leaves a nickname node without a nickname.
    mol->GetAtom(3)->SetLabel("R2");
    mol->Modified();
    const auto emptyDoc = Write(*mol);
    // Narrows the search to the molecule's own fragment, so that nodes inside the R1 group are not
    // counted. The object belongs to the document, which is why the reference outlives the
    // temporary container.
    const ZVXObject& main = *PageOf(*emptyDoc).ContainedObjects(ZVXDatumID(ZVXFragment::kTag)).begin()->second;
    const auto emptyNodes = All<ZVXNode>(main);
    ASSERT_EQ(4u, emptyNodes.size());
    // Atom 3, just relabelled, is the last of the four nodes.
    const ZVXNode& r2 = *emptyNodes.back();
    EXPECT_EQ(kZVXNodeType_GenericNickname, r2.NodeType);
    EXPECT_TRUE(r2.GenericNickname.empty());

    // A bracketed label makes an anonymous group holding its members.
    auto anonymous = Molecule({{229, 0, 0}, {6, 1.5, 0}}, {{0, 1}});
    anonymous->GetAtom(0)->SetLabel("[1]");
    vrRGroupTable& own = anonymous->GetRGroupTable();
    own.GetRGroup(own.FindOrCreateRGroup("[1]")).AddValue(value, 0, kCopyOwnership);
    anonymous->Modified();
    const auto anonymousDoc = Write(*anonymous);
    const ZVXNode& node = *All<ZVXNode>(*anonymousDoc)[0];
    EXPECT_EQ(kZVXNodeType_AnonymousAlternativeGroup, node.NodeType);
    // The members hang in the node itself here, not in a group on the page.
    EXPECT_EQ(1u, node.ContainedObjects(ZVXDatumID(ZVXFragment::kTag)).size());
}

// Joins a double bond and a wedged centre in one molecule as two separate pieces, so that each
// check can show that the other piece is left alone.
TEST(VrMoleculeToZvx, StereoOrderingsAndTheAbsoluteMark)
{
    // (E)-2-chlorobut-2-ene with a wedged centre on a second piece.
    auto mol = Molecule({{6, 0, 0},
                         {6, 1.3, 0.75},
                         {6, 2.6, 0},
                         {6, 3.9, 0.75},
                         {17, 1.3, 2.25},
                         {6, 10, 0},
                         {9, 10, 1.5},
                         {17, 11.3, -0.75},
                         {35, 8.7, -0.75}},
                        {{0, 1}, {1, 2, 2}, {2, 3}, {1, 4}, {5, 6, 1, 1}, {5, 7}, {5, 8}});
    // The flag belongs to the whole molecule, yet just one of the two fragments is to receive the
    // mark.
    mol->GetFlags().Set(vrMolFlags::Chiral);
    mol->Modified();
    vrZvxIdsPerMolecule bondIds;
    const auto doc = Write(*mol, 0, nullptr, &bondIds);
    const std::vector<long>& ids = bondIds.at(mol.get());
    const auto bonds = All<ZVXBond>(*doc);
    const ZVXBond* dbl = nullptr;
    for (const ZVXBond* b : bonds)
        if (b->Order == kZVXBondOrder_Double)
            dbl = b;
    ASSERT_NE(nullptr, dbl);
    // An ASSERT, because the ordering is optional and is dereferenced on the next line.
    ASSERT_TRUE(dbl->BondCircularOrdering);
    const std::vector<std::int32_t>& ordering = *dbl->BondCircularOrdering;
    ASSERT_EQ(4u, ordering.size());
    // One end has two substituents, the other one: the ids of all three bonds and a 0.
    std::vector<std::int32_t> sorted = ordering;
    // Sorting leaves the circular order itself unchecked. Bonds 0 and 3 sit on atom 1 and bond 2
    // on atom 2; the 0 fills the empty fourth place.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ((std::vector<std::int32_t>{0, static_cast<std::int32_t>(ids[0]), static_cast<std::int32_t>(ids[2]),
                                         static_cast<std::int32_t>(ids[3])}),
              sorted);

    const auto nodes = All<ZVXNode>(*doc);
    ASSERT_EQ(9u, nodes.size());
    const ZVXNode& centre = *nodes[5];
    EXPECT_EQ(kZVXAtomGeometry_Tetrahedral, centre.Geometry);
    ASSERT_TRUE(centre.BondOrdering);
    // The centre has three drawn bonds, to fluorine, chlorine and bromine. The fourth place is for
    // the undrawn hydrogen and holds 0, at the end.
    EXPECT_EQ(4u, centre.BondOrdering->size());
    EXPECT_EQ(0, centre.BondOrdering->back());
    // Nodes 0 to 4 are the butene piece, which has no tetrahedral centre to order.
    for (int k = 0; k < 5; ++k)
        EXPECT_FALSE(nodes[static_cast<size_t>(k)]->BondOrdering) << k;

    // The absolute mark goes with the fragment that has a centre, at its box's corner.
    const auto graphics = All<ZVXGraphic>(*doc);
    ASSERT_EQ(1u, graphics.size());
    EXPECT_EQ(kZVXGraphicType_Symbol, graphics[0]->GraphicType);
    EXPECT_EQ(kZVXSymbolType_Absolute, graphics[0]->SymbolType);
    EXPECT_EQ(centre.GetParent(), graphics[0]->GetParent());
    const ZVXRectangle& corner = graphics[0]->boundingBox.value;
    // Equal sides shrink the box to a single point, the place where the symbol is set.
    EXPECT_EQ(corner.top, corner.bottom);
    EXPECT_EQ(corner.left, corner.right);
    // Atom 7 at x 11.3 lies furthest right, so the mark takes its x.
    EXPECT_EQ(nodes[7]->position2D.value.x, corner.left);  // the rightmost atom
    mol->GetFlags().Set(vrMolFlags::Chiral, false);
    // The centre is still there, but without the flag no mark is written.
    EXPECT_TRUE(All<ZVXGraphic>(*Write(*mol)).empty());
}

TEST(VrMoleculeToZvx, FailuresGiveNullOrAreRethrown)
{
    // A bond to an atom that does not exist: the connection table refuses the molecule.
    auto broken = Molecule({{6, 0, 0}, {6, 1.5, 0}}, {{0, 1}});
    // The molecule has atoms 0 and 1, so the index 5 points past its end.
    broken->AddBond(vrMolecule::MakeBond(0, 5, 1));
    broken->Modified();
    EXPECT_EQ(nullptr, VrMoleculeToZvx(*broken, nullptr, nullptr, nullptr, 0, false, nullptr, nullptr));
    // The sixth argument alone differs between the two calls: false turns the failure into a null
    // result, true lets the exception out to the caller.
    EXPECT_THROW(VrMoleculeToZvx(*broken, nullptr, nullptr, nullptr, 0, true, nullptr, nullptr), std::exception);
}
