// Nodes, bonds and the whole-molecule pass of the exchange reader.
#include "ZvxReaderTestKit.h"

#include "ZVXNode.h"
#include "ZVXPage.h"
#include "vrQueryAtom.h"
#include "vrRGroupTable.h"
#include "vrStereo.h"
#include "vrStereoModel.h"
#include "vrSuperatom.h"

#include <cmath>

using namespace zvxkit;

// Positions reach the core scaled by the document's bond length: with the settings Page supplies,
// 30 points become 1.523 and 60 points 3.046. The y axis changes sign on the way, so a node at 30
// 30 lands at (1.523, -1.523).
TEST(ZvxToVrNodes, CoordinatesScaleByTheDocumentsBondLength)
{
    // The three nodes cover a flat position alone, a flat position beside a 3-D one, and no
    // position at all.
    auto doc = Page("<n id=\"2\" p=\"30 30\"/><n id=\"3\" p=\"60 30\" xyz=\"60 30 15\"/><n id=\"4\"/>");
    {
        const auto r = Read(*doc);
        const vrMolecule& mol = r->Mol();
        ASSERT_EQ(3, mol.GetNA());
        EXPECT_NEAR(1.523, mol.GetAtom(0)->GetPos().x, 1e-9);
        EXPECT_NEAR(-1.523, mol.GetAtom(0)->GetPos().y, 1e-9);
        EXPECT_NEAR(0.0, mol.GetAtom(0)->GetPos().z, 1e-9);
        // The 3-D position wins; z turns round like y.
        EXPECT_NEAR(3.046, mol.GetAtom(1)->GetPos().x, 1e-9);
        // 15 points are half of 30, hence 1.523 / 2 = 0.7615, with the sign turned.
        EXPECT_NEAR(-0.7615, mol.GetAtom(1)->GetPos().z, 1e-9);
        // A node without a position still becomes an atom, and its x stays exactly 0.
        EXPECT_EQ(0.0, mol.GetAtom(2)->GetPos().x);
    }
    // The setting is fixed point with 65536 to the point, and 15 * 65536 = 983040. The node's 30
    // points now span two bond lengths, so x is 30 / 15 * 1.523 = 3.046.
    doc->settings.bondLength.Set(983040);  // 15 points: twice as long in core units
    EXPECT_NEAR(3.046, Read(*doc)->Mol().GetAtom(0)->GetPos().x, 1e-9);
    // A zero length falls back to the scale of the first read, so the same node is back at 1.523.
    doc->settings.bondLength.Set(0);  // no length at all must not scale to infinity
    EXPECT_NEAR(1.523, Read(*doc)->Mol().GetAtom(0)->GetPos().x, 1e-9);
}

// Each row is a page with a single node, and the atom's element code and kept label are compared.
// Real elements keep their atomic number, while generic labels get codes from 220 upwards.
TEST(ZvxToVrNodes, LabelsBecomeGenericTypes)
{
    struct Case {
        const char* node;
        int type;
        const char* label;  // kept label, "" when dropped
    };
    const Case cases[] = {
        {"<n id=\"2\" NodeType=\"GenericNickname\" GenericNickname=\"Alk\"/>", 235, "Alk"},
        {"<n id=\"2\" NodeType=\"Unspecified\">"
         "<t><s>A</s></t></n>",
         220, ""},
        {"<n id=\"2\" NodeType=\"Unspecified\">"
         "<t><s>Z</s></t></n>",
         238, "Z"},
        {"<n id=\"2\" NodeType=\"Unspecified\">"
         "<t><s>aryl</s></t></n>",
         237, "aryl"},
        {"<n id=\"2\" NodeType=\"Unspecified\">"
         "<t><s>R1</s></t></n>",
         229, "R1"},
        {"<n id=\"2\" NodeType=\"Unspecified\">"
         "<t><s>R'</s></t></n>",
         229, "R'"},
        {"<n id=\"2\" NodeType=\"Unspecified\">"
         "<t><s>R_a</s></t></n>",
         229, "R_a"},
        {"<n id=\"2\" NodeType=\"Unspecified\"/>", 229, "R"},
        {"<n id=\"2\" NodeType=\"Unspecified\">"
         "<t><s>Cl</s></t></n>",
         17, ""},
        {"<n id=\"2\" NodeType=\"Unspecified\">"
         "<t><s>*</s></t></n>",
         234, ""},
        {"<n id=\"2\" NodeType=\"Unspecified\">"
         "<t><s>Rab</s></t></n>",
         244, "Rab"},
        {"<n id=\"2\" NodeType=\"Nickname\">"
         "<t><s>Foo</s></t></n>",
         244, "Foo"},
        {"<n id=\"2\" NodeType=\"Nickname\"/>", 244, "?"},
        {"<n id=\"2\" Element=\"8\"/>", 8, ""},
        {"<n id=\"2\" Element=\"0\"/>", 6, ""},
        {"<n id=\"2\" Element=\"200\"/>", 6, ""},
        {"<n id=\"2\" NodeType=\"ExternalConnectionPoint\" ExternalConnectionType=\"Star\"/>", 243, "[*]"},
        {"<n id=\"2\" NodeType=\"ExternalConnectionPoint\"/>", 243, ""},
    };
    for (const Case& c : cases) {
        const auto r = Read(c.node);
        // Stops the test before GetAtom(0) is used on a molecule that came out without atoms.
        ASSERT_EQ(1, r->Mol().GetNA()) << c.node;
        const vrAtom& atom = *r->Mol().GetAtom(0);
        EXPECT_EQ(c.type, atom.GetElement()) << c.node;
        EXPECT_EQ(c.label, atom.GetLabel()) << c.node;
    }
    // Row 10 is the "Rab" node. A label that cannot be interpreted still yields an atom, but the
    // reader reports it in exactly one message that quotes the label.
    const auto uninterpreted = Read(cases[10].node);
    ASSERT_EQ(1u, uninterpreted->messages.size());
    EXPECT_EQ("Uninterpreted atom/node: \"Rab\"", uninterpreted->messages[0]);
}

TEST(ZvxToVrNodes, ElementListsBecomeQueryAtoms)
{
    {
        // A NOT list is stored as its complement: of the element codes 1 to 218, two are struck
        // out, which leaves 218 - 2 = 216 members. Code 0 is not a member either, so the
        // complement starts at 1.
        const auto r = Read("<n id=\"2\" NodeType=\"ElementList\" ElementList=\"NOT 6 7\"/>");
        const auto* q = dynamic_cast<const vrQueryAtom*>(r->Mol().GetAtom(0));
        ASSERT_NE(nullptr, q);
        EXPECT_EQ(221, q->GetElement());
        EXPECT_EQ(216, q->GetFlexType().Count());
        EXPECT_TRUE(q->GetFlexType().IsMem(1));
        EXPECT_TRUE(q->GetFlexType().IsMem(218));
        EXPECT_FALSE(q->GetFlexType().IsMem(6));
        EXPECT_FALSE(q->GetFlexType().IsMem(7));
        EXPECT_FALSE(q->GetFlexType().IsMem(0));
    }
    {
        // An A in the generic list settles the type by itself: the atom gets 220, the code a plain
        // "A" label gets, and no query atom is made although X stands beside it.
        const auto r = Read("<n id=\"2\" NodeType=\"ElementList\" GenericList=\"A X\"/>");
        EXPECT_EQ(220, r->Mol().GetAtom(0)->GetElement());
        EXPECT_FALSE(r->Mol().GetAtom(0)->IsQuery());
    }
    {
        // Q is known and Hal is not, so Hal is reported first. The second message shows Q as 223
        // in the list 7,8,223, yet the stored set keeps just 7 and 8.
        const auto r = Read("<n id=\"2\" NodeType=\"ElementList\" ElementList=\"7 8\" GenericList=\"Q Hal\"/>");
        const auto* q = dynamic_cast<const vrQueryAtom*>(r->Mol().GetAtom(0));
        ASSERT_NE(nullptr, q);
        // The generic codes lie beyond the element codes a list can allow.
        EXPECT_EQ("7,8", q->GetFlexType().SetToText());
        EXPECT_EQ((std::vector<std::string>{"Unsupported generic nickname in element list: Hal",
                                            "Bad anonymous element list: 7,8,223"}),
                  r->messages);
    }
}

// The first node carries plain atom attributes and the second one query attributes, which turn it
// into a vrQueryAtom. Option 0x20 is set here; with it the atom numbers do not reorder the atoms,
// as AtomNumbersReorderAtoms shows, and the number is found on the atom as text.
TEST(ZvxToVrNodes, AtomFieldsFromNodeAttributes)
{
    const auto r = Read("<n id=\"2\" Element=\"7\" Charge=\"-2\" Radical=\"Doublet\" Isotope=\"15\""
                        " IsotopicAbundance=\"Enriched\" RxnStereo=\"Inversion\" AtomNumber=\"4\""
                        " EnhancedStereoType=\"Or\" EnhancedStereoGroupNum=\"3\"/>"
                        "<n id=\"3\" Radical=\"Singlet\" ImplicitHydrogens=\"yes\" RingBondCount=\"SimpleRing\""
                        " UnsaturatedBonds=\"MustBePresent\" LinkCountLow=\"1\" LinkCountHigh=\"4\"/>",
                        8 | 0x20);
    const vrMolecule& mol = r->Mol();
    const vrAtom& n = *mol.GetAtom(0);
    EXPECT_EQ(7, n.GetElement());
    EXPECT_EQ(-2, n.GetCharge());
    EXPECT_EQ(1, n.GetRadical());
    // The isotope word packs two values: the abundance in the upper half, 3 for "Enriched", and
    // the mass number 15 in the lower 16 bits.
    EXPECT_EQ((3u << 16) | 15u, n.GetIsotope());
    // The mask 0xC000 cuts out a two-bit field of the flag word, so other flags on the atom cannot
    // upset the check. "Inversion" sets the field to 1, which is 0x4000 in place.
    EXPECT_EQ(0x4000u, n.GetFlags().GetWord() & 0xC000u);
    EXPECT_EQ("4", n.GetAtomNumberString());
    // The two threes are unrelated: the type is 3 because of "Or", and the group is 3 because the
    // node says so.
    EXPECT_EQ(3, n.GetEnhancedStereoType());
    EXPECT_EQ(3, n.GetEnhancedStereoGroup());
    const auto* q = dynamic_cast<const vrQueryAtom*>(mol.GetAtom(1));
    ASSERT_NE(nullptr, q);
    EXPECT_EQ(2, q->GetRadical());
    // ImplicitHydrogens="yes" is read as a hydrogen count range of exactly 0 to 0.
    EXPECT_EQ(0, q->GetHCountMin());
    EXPECT_EQ(0, q->GetHCountMax());
    EXPECT_EQ(2, q->GetRingBondCountMin());
    EXPECT_EQ(3, q->GetUnsaturation());
    EXPECT_EQ(1, q->GetRepeatCountMin());
    EXPECT_EQ(4, q->GetRepeatCountMax());
}

// The first half runs one bond per order text through the reader. The second half reads displays,
// reaction marks and topology from one fragment, together with two bonds that cannot be kept.
TEST(ZvxToVrNodes, BondOrdersAndDisplays)
{
    struct Case {
        const char* order;
        int code;
        const char* list;
    };
    // A single order gives a plain code, and 1.5 and 2.5 share code 6. Orders without a code of
    // their own, such as 0.5, ionic and hydrogen, become 1. Several orders together give code 7
    // and a list of codes rather than of order texts, so "1 1.5" is stored as "1,6".
    const Case cases[] = {
        {"1", 1, ""},      {"2", 2, ""},        {"3", 3, ""},        {"4", 4, ""},
        {"3.5", 4, ""},    {"1.5", 6, ""},      {"2.5", 6, ""},      {"dative", 5, ""},
        {"any", 0, ""},    {"0.5", 1, ""},      {"ionic", 1, ""},    {"hydrogen", 1, ""},
        {"1 2", 7, "1,2"}, {"1 1.5", 7, "1,6"}, {"2 1.5", 7, "2,6"}, {"1 2 1.5", 7, "1,2,6"},
    };
    for (const Case& c : cases) {
        const auto r = Read(std::string("<fragment id=\"9\"><n id=\"2\"/><n id=\"3\"/>"
                                        "<b id=\"4\" B=\"2\" E=\"3\" Order=\"") +
                            c.order + "\"/></fragment>");
        ASSERT_EQ(1, r->Mol().GetNB()) << c.order;
        const vrBond& b = *r->Mol().GetBond(0);
        EXPECT_EQ(c.code, b.GetCode()) << c.order;
        // Just the rows with a list must be query bonds, so the cast is tried for those alone.
        if (*c.list) {
            const auto* q = dynamic_cast<const vrQueryBond*>(&b);
            ASSERT_NE(nullptr, q) << c.order;
            EXPECT_EQ(c.list, q->GetFlexType().SetToText()) << c.order;
        }
    }

    const auto r = Read("<fragment id=\"9\"><n id=\"2\"/><n id=\"3\"/><n id=\"5\"/>"
                        "<b id=\"6\" B=\"2\" E=\"3\" Display=\"WedgeEnd\" RxnParticipation=\"MakeAndChange\"/>"
                        "<b id=\"7\" B=\"3\" E=\"5\" Display=\"WedgedHashBegin\" Topology=\"Ring\"/>"
                        "<b id=\"8\" B=\"2\" E=\"2\"/><b id=\"10\" B=\"2\" E=\"77\"/></fragment>");
    const vrMolecule& mol = r->Mol();
    ASSERT_EQ(2, mol.GetNB());  // a bond to itself and one to nowhere are dropped
    EXPECT_EQ(vrGStereo::Up, mol.GetBond(0)->GetGStereo());
    // The bond runs from node 2 to node 3, which are atoms 0 and 1. WedgeEnd puts the narrow end
    // at node 3, so the ends are swapped and the wedge can be stored as a plain Up from atom 1.
    EXPECT_EQ(1, mol.GetBond(0)->GetAtom1());  // the wedge starts at the bond's second atom
    EXPECT_EQ(0, mol.GetBond(0)->GetAtom2());
    EXPECT_EQ(5, mol.GetBond(0)->GetRxnCenter());
    EXPECT_EQ(vrGStereo::Down, mol.GetBond(1)->GetGStereo());
    // WedgedHashBegin already starts at the first atom, node 3, so this bond keeps its direction.
    EXPECT_EQ(1, mol.GetBond(1)->GetAtom1());
    // The Topology attribute is what makes this a query bond. The assertion has to come first,
    // because the static_cast after it does not check the type.
    ASSERT_TRUE(mol.GetBond(1)->IsQuery());
    EXPECT_EQ(1, static_cast<const vrQueryBond*>(mol.GetBond(1))->GetTopology());
    // The out-maps are keyed by the ids in the document, here bond 6 and node 2, and not by the
    // index in the molecule.
    EXPECT_EQ(1u, r->bonds.count(6));
    EXPECT_EQ(1u, r->atoms.count(2));
}

// A count of 2 is applied as a valence override. Counts of 16 and 65534 leave the override at 0,
// the atom stays in the molecule, and each gives one message with the count and the node id, in
// document order.
TEST(ZvxToVrNodes, HydrogenCountsBeyondTheCoreAreNotApplied)
{
    const auto r = Read("<n id=\"2\" NumHydrogens=\"2\"/><n id=\"3\" NumHydrogens=\"16\"/><n id=\"4\" "
                        "NumHydrogens=\"65534\"/>");
    const vrMolecule& mol = r->Mol();
    EXPECT_NE(0, mol.GetAtom(0)->GetValenceOverride());
    EXPECT_EQ(0, mol.GetAtom(1)->GetValenceOverride());
    EXPECT_EQ(0, mol.GetAtom(2)->GetValenceOverride());
    ASSERT_EQ(2u, r->messages.size());
    EXPECT_EQ("Hydrogen count 16 of node 3 is out of range and not applied", r->messages[0]);
    EXPECT_EQ("Hydrogen count 65534 of node 4 is out of range and not applied", r->messages[1]);
}

TEST(ZvxToVrNodes, NicknameNodesAreReadThroughTheirFragments)
{
    // C-[OMe]: the nickname's inner fragment takes the place of the node; the bond reaches the
    // inner O through the external point, and its atoms are reported under the outer node.
    const auto r = Read("<fragment id=\"9\"><n id=\"2\" p=\"0 0\"/>"
                        "<n id=\"3\" NodeType=\"Nickname\" p=\"30 0\">" +
                        Label("OMe") +
                        "<fragment id=\"20\"><n id=\"21\" Element=\"8\"/><n id=\"22\"/>"
                        "<n id=\"23\" NodeType=\"ExternalConnectionPoint\"/>"
                        "<b id=\"24\" B=\"21\" E=\"22\"/><b id=\"25\" B=\"23\" E=\"21\"/></fragment></n>"
                        "<b id=\"4\" B=\"2\" E=\"3\"/></fragment>");
    const vrMolecule& mol = r->Mol();
    // One atom comes from node 2 and two from the inner fragment. The nickname node and the
    // external point leave no atoms of their own.
    ASSERT_EQ(3, mol.GetNA());
    ASSERT_EQ(2, mol.GetNB());
    EXPECT_EQ(8, mol.GetAtom(1)->GetElement());
    // The inner bond O-C comes first as bond 0, and the outer bond follows as bond 1. It ends at
    // atom 1, the oxygen, because inner bond 25 ties the external point to node 21.
    const vrBond& outer = *mol.GetBond(1);
    EXPECT_EQ(0, outer.GetAtom1());
    EXPECT_EQ(1, outer.GetAtom2());
    EXPECT_EQ(2u, r->atoms.count(3));  // both inner atoms under the nickname's id, in reading order
    // equal_range walks the entries that share id 3 in the order they were inserted, so the list
    // 1, 2 also proves the reading order.
    std::vector<int> under;
    for (auto [it, end] = r->atoms.equal_range(3); it != end; ++it)
        under.push_back(it->second.m_index);
    EXPECT_EQ((std::vector<int>{1, 2}), under);
    EXPECT_EQ(0, r->atoms.find(2)->second.m_index);
    // The text has three bonds, but the one to the external point merges with the outer bond.
    EXPECT_EQ(2u, r->bonds.size());  // one entry per bond of the molecule
}

TEST(ZvxToVrNodes, NestingBeyondTheLimitMakesTheDocumentUnreadable)
{
    std::string inner = "<n id=\"5000\"/>";
    // Each pass wraps the text so far in one more node and fragment, from the inside out. Nodes
    // take even ids and fragments odd ones, from 100 and 101 up to 178 and 179, so no id repeats
    // and none meets the innermost 5000.
    for (int level = 0; level < 40; ++level)
        inner = "<n id=\"" + std::to_string(100 + 2 * level) + "\" NodeType=\"Fragment\"><fragment id=\"" +
            std::to_string(101 + 2 * level) + "\">" + inner + "</fragment></n>";
    const auto r = Read(inner);
    EXPECT_EQ(nullptr, r->result);
    // The general error comes first and the particular reason second.
    EXPECT_EQ((std::vector<std::string>{"Incomprehensible ZVX", "Structures nested inside nodes too deeply"}),
              r->ErrorTexts());
}

TEST(ZvxToVrNodes, AnonymousAlternativeGroupMembersBecomeRGroupValues)
{
    const auto r =
        Read("<fragment id=\"9\"><n id=\"2\"/>"
             "<n id=\"3\" NodeType=\"AnonymousAlternativeGroup\" p=\"30 0\">" +
             Label("G") +
             "<fragment id=\"30\"><n id=\"31\" Element=\"17\"/><n id=\"32\" NodeType=\"ExternalConnectionPoint\"/>"
             "<b id=\"33\" B=\"31\" E=\"32\"/></fragment>"
             "<fragment id=\"40\"><n id=\"41\" Element=\"35\"/><n id=\"42\" NodeType=\"ExternalConnectionPoint\"/>"
             "<b id=\"43\" B=\"41\" E=\"42\"/></fragment></n>"
             "<b id=\"4\" B=\"2\" E=\"3\"/></fragment>");
    const vrMolecule& mol = r->Mol();
    // The group node itself is one atom of type 229. Its chlorine and bromine members live in the
    // R-group table and do not count here.
    ASSERT_EQ(2, mol.GetNA());
    EXPECT_EQ(229, mol.GetAtom(1)->GetElement());
    // The brackets are added to the label "G" of an anonymous group; a named group such as "G1"
    // keeps its label bare.
    EXPECT_EQ("[G]", mol.GetAtom(1)->GetLabel());
    const vrRGroupTable* table = mol.PeekRGroupTable();
    ASSERT_NE(nullptr, table);
    const int group = table->LabelToInternal("[G]");
    // The group number must be 0 or more before it can be used as an index into the table.
    ASSERT_GE(group, 0);
    const vrRGroup& values = table->GetRGroup(group);
    ASSERT_EQ(2, values.NumValues());
    // Each value holds its halogen and an atom for the external point, hence two atoms.
    EXPECT_EQ(2, values.GetValue(0).GetInnerMolecule().GetNA());
    EXPECT_EQ(17, values.GetValue(0).GetInnerMolecule().GetAtom(0)->GetElement());
    // Bond 43 ends at the external point and gives the value a single link, numbered 0.
    ASSERT_EQ(1u, values.GetValue(1).GetLinks().size());
    EXPECT_EQ(0, values.GetValue(1).GetLinks()[0].externalConnection);
    EXPECT_EQ(1u, r->atoms.count(3));  // members do not reach the out-map
}

TEST(ZvxToVrNodes, PositionlessTetrahedralOrderingGivesParity)
{
    // A centre without position and its four neighbours; the ordering lists its bonds.
    const auto read = [](const char* ordering) {
        return Read(std::string("<fragment id=\"9\"><n id=\"2\" Geometry=\"Tetrahedral\" BondOrdering=\"") + ordering +
                    "\"/><n id=\"3\" Element=\"9\"/><n id=\"4\" Element=\"17\"/><n id=\"5\" Element=\"35\"/>"
                    "<n id=\"6\" Element=\"53\"/>"
                    "<b id=\"10\" B=\"2\" E=\"3\"/><b id=\"11\" B=\"2\" E=\"4\"/><b id=\"12\" B=\"2\" E=\"5\"/>"
                    "<b id=\"13\" B=\"2\" E=\"6\"/></fragment>");
    };
    // The code follows the parity of the listed order. 10 11 12 13 gives 1, swapping the first two
    // gives 2, and 11 12 10 13, which is two swaps away, gives 1 again. Bond 99 does not exist, so
    // that ordering is dropped and the code stays 0.
    EXPECT_EQ(1, read("10 11 12 13")->Mol().GetAtom(0)->GetFlags().GetStereoNG());
    EXPECT_EQ(2, read("11 10 12 13")->Mol().GetAtom(0)->GetFlags().GetStereoNG());
    EXPECT_EQ(1, read("11 12 10 13")->Mol().GetAtom(0)->GetFlags().GetStereoNG());
    EXPECT_EQ(0, read("10 11 99 13")->Mol().GetAtom(0)->GetFlags().GetStereoNG());
}

TEST(ZvxToVrNodes, PositionlessDoubleBondOrderingPutsFirstAndThirdTrans)
{
    // F-C=C-F without positions; the double bond lists the fluorines' bonds.
    const auto read = [](const char* ordering) {
        return Read(std::string("<fragment id=\"9\"><n id=\"2\" Element=\"9\"/><n id=\"3\"/><n id=\"4\"/>"
                                "<n id=\"5\" Element=\"9\"/><b id=\"6\" B=\"2\" E=\"3\"/>"
                                "<b id=\"7\" B=\"3\" E=\"4\" Order=\"2\" BondCircularOrdering=\"") +
                    ordering + "\"/><b id=\"8\" B=\"4\" E=\"5\"/></fragment>");
    };
    // Asks the stereo model how the fluorines, atoms 0 and 3, lie across bond 1. This way the test
    // need not know whether code 1 or code 2 stands for trans.
    const auto relation = [](const Reading& r) {
        const vrMolecule& mol = r.Mol();
        const vrStereoCodeNG code = mol.GetBond(1)->GetFlags().GetStereoNG();
        EXPECT_TRUE(code == 1 || code == 2);
        auto model = GetDbdModelForBond(mol, 1, code);
        return model->Relationship(0, 3);
    };
    // The ordering has four places and a 0 marks an empty one. Bonds 6 and 8 in places one and
    // three are trans, in one and four cis, and in two and four trans again.
    EXPECT_EQ(kvrTrans, relation(*read("6 0 8 0")));
    EXPECT_EQ(kvrCis, relation(*read("6 0 0 8")));
    EXPECT_EQ(kvrTrans, relation(*read("0 6 0 8")));
    // The stereo perception takes the code as the bond's configuration.
    const auto trans = read("6 0 8 0");
    EXPECT_EQ(trans->Mol().GetBond(1)->GetFlags().GetStereoNG(), trans->Mol().GetStereo()->Bonds().GetCode(1));
}

TEST(ZvxToVrNodes, ColourMarkingNeedsItsOption)
{
    const char* page = "<fragment id=\"9\"><n id=\"2\" color=\"3\"/><n id=\"3\"/>"
                       "<b id=\"4\" B=\"2\" E=\"3\" color=\"3\"/></fragment>";
    // Option 0x2 switches the marking on. Node 2 and the bond have a colour and get flag 0x100 and
    // flag 0x80; node 3 has none and stays unmarked. Without the option the same page sets no mark
    // on node 2.
    const auto marked = Read(page, 8 | 0x2);
    EXPECT_TRUE(marked->Mol().GetAtom(0)->GetFlags().IsSet(0x100));
    EXPECT_FALSE(marked->Mol().GetAtom(1)->GetFlags().IsSet(0x100));
    EXPECT_TRUE(marked->Mol().GetBond(0)->GetFlags().IsSet(0x80));
    EXPECT_FALSE(Read(page)->Mol().GetAtom(0)->GetFlags().IsSet(0x100));
}
