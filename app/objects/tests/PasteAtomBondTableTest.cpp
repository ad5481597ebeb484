/*
 * Hand-built atom and bond tables are pasted through PasteAddABT, and the tests then check the
 * atoms, bonds, labels, groups and anchor that result on the page. Two further tests call the
 * label-insertion functions directly and write a nickname inside a label through
 * WriteZVXAtomBondTable. The fixture gives each test an empty nickname list, a loaded periodic
 * table, one page and undo switched off. Values a paste asks its surroundings for, such as the
 * sprouting length, are put into services.tools before the call, because they are read while the
 * paste runs.
 */
#include "PasteAtomBondTable.h"

#include "NicknameDictionary.h"
#include "TextObjectServices.h"

#include "AppModelTestBed.h"
#include "AtomBondTable.h"
#include "PasteTestKit.h"
#include "ZVXWriter.h"
#include "ZvDocumentIOService.h"

#include "ZVXDocument.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXMLParser.h"
#include "ZVXNode.h"

#include <gtest/gtest.h>

namespace {

using namespace testbed;

// Fields not set here keep the defaults of AtomTabEntry. A test that needs hydrogens, a charge or
// an isotope sets them on the returned entry.
AtomTabEntry Entry(const std::string& symbol, int element, double x, double y)
{
    AtomTabEntry entry;
    entry.symbol = symbol;
    entry.element = static_cast<std::int16_t>(element);
    entry.position[0] = x;
    entry.position[1] = y;
    return entry;
}

// Ends of 0 or more are indexes into the table's atoms. A negative begin names an attachment
// instead, so BondEntry(-1, 0) is the bond by which atom 0 hangs on whatever lies outside the
// table.
BondTabEntry BondEntry(int begin, int end, int order = 1, int display = 1)
{
    BondTabEntry bond;
    bond.begin = static_cast<std::int16_t>(begin);
    bond.end = static_cast<std::int16_t>(end);
    bond.order = static_cast<std::uint8_t>(order);
    bond.display = static_cast<std::uint8_t>(display);
    return bond;
}

class PasteTable : public ::testing::Test {
protected:
    // The periodic table and the nickname parser are shared by the whole process. The table is
    // therefore loaded only when still empty, and nicknames are cleared here as well as in the
    // destructor, so that a nickname registered by one test cannot change how another test's
    // labels are read.
    PasteTable()
    {
        if (qk::qkPeriodicTable::m_pActiveTable->GetElements().empty())
            qk::qkPeriodicTable::m_pActiveTable->LoadDefault();
        InstallTextObjectServices();
        CNicknameParser::GetInstance()->ClearNicknames();
    }
    ~PasteTable() override { CNicknameParser::GetInstance()->ClearNicknames(); }

    // The result follows the iteration order of the set, which need not be the table's order.
    // Tests therefore pick out an atom by its position, never by its index in this vector.
    std::vector<ZVAtom*> AtomsOf(const ZVObjectSet<ZVObject*>& set)
    {
        std::vector<ZVAtom*> atoms;
        for (ZVObject* object : set)
            if (auto* atom = dynamic_cast<ZVAtom*>(object))
                atoms.push_back(atom);
        return atoms;
    }
    std::size_t BondsIn(const ZVObjectSet<ZVObject*>& set)
    {
        return static_cast<std::size_t>(
            std::count_if(set.begin(), set.end(), [](ZVObject* o) { return dynamic_cast<ZVBond*>(o) != nullptr; }));
    }
    // An atom without a label and one with an empty label both give an empty string, so an
    // expected "" means no visible text, not that the label object is absent.
    static std::string LabelOf(const ZVAtom* atom)
    {
        return atom->GetLabel() != nullptr ? atom->GetLabel()->GetText() : std::string();
    }

    // The order of these members matters: page is a reference obtained from document, and noUndo
    // holds the document's address. Both must come after document, which also ends noUndo before
    // the document is destroyed.
    TestServices services;
    ScopedService<ZvTextLayoutService> layout{ZvServices::TextLayout(), std::make_shared<PasteLayout>()};
    TestDocument document;
    Page& page = document.NewPage();
    UndoDisabler noUndo{&document};
};

TEST_F(PasteTable, AFreeStandingAttachmentBecomesAConnectionPointAtTheSproutingLength)
{
    // The table's own bond is 400 long (1000 to 1400), so a distance of 500 at the end can only
    // have come from this setting.
    services.tools->sproutLength = 500;
    AtomBondTable table;
    table.atoms = {Entry("", 6, 1000, 1000), Entry("", 6, 1400, 1000)};
    table.bonds = {BondEntry(0, 1), BondEntry(-1, 0)};
    ZVObjectSet<ZVObject*> created;
    // A non-null starting value shows that the paste itself writes null into the anchor. The
    // pointer is never dereferenced.
    ZVAtom* anchor = reinterpret_cast<ZVAtom*>(1);
    ASSERT_EQ(PasteAddABT(&page, table, nullptr, &created, &anchor, true), 0);
    // Without an attachment atom there is no anchor.
    EXPECT_EQ(anchor, nullptr);

    // The table's two atoms and both bonds are listed; the connection point is not.
    EXPECT_EQ(AtomsOf(created).size(), 2u);
    EXPECT_EQ(BondsIn(created), 2u);
    ZVAtom* first = nullptr;
    for (ZVAtom* atom : AtomsOf(created))
        if (atom->GetPos().x == 1000)
            first = atom;
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->GetBonds().size(), 2u);
    const ZVAtom* point = nullptr;
    for (const ZVBond* bond : first->GetBonds())
        if (bond->OtherAtom(first)->GetAtomType() == 16)
            point = bond->OtherAtom(first);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(created.count(const_cast<ZVAtom*>(point)), 0u);
    // Only the distance is checked, since the test leaves open in which direction the connection
    // point is placed.
    const double dx = point->GetPos().x - 1000, dy = point->GetPos().y - 1000;
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 500, 1e-6);
}

TEST_F(PasteTable, InPlaceOfAnAtomTheAnchorLandsOnItAndItsBondsMove)
{
    ZVAtom* labelled = page.MakeZVAtom({2000, 2000, 0}, nullptr, -1);
    ZVAtom* left = page.MakeZVAtom({1500, 2000, 0}, nullptr, -1);
    ZVAtom* right = page.MakeZVAtom({2500, 2000, 0}, nullptr, -1);
    // The order in which these two bonds are made decides the pairing below: toLeft is the first
    // drawn bond and goes with attachment -1, toRight is the second and goes with -2.
    ZVBond* toLeft = page.MakeZVBond(left, labelled, 1, 1, -1, -1, -1);
    ZVBond* toRight = page.MakeZVBond(labelled, right, 1, 1, -1, -1, -1);
    labelled->SetColor(ZVColor(0.5, 0, 0, 1));

    // Attachment -1 at atom 1, -2 at atom 0: the first drawn bond goes to atom 1.
    AtomBondTable table;
    // Atom 1 carries attachment -1 and so becomes the anchor. It stands at (300, 0) in the table
    // but must end at (2000, 2000), the place of the labelled atom, so an unshifted table would
    // fail.
    table.atoms = {Entry("", 6, 0, 0), Entry("", 6, 300, 0)};
    table.bonds = {BondEntry(0, 1), BondEntry(-2, 0), BondEntry(-1, 1)};
    ZVObjectSet<ZVObject*> created;
    ZVAtom* anchor = nullptr;
    ASSERT_EQ(PasteAddABT(&page, table, labelled, &created, &anchor, true), 0);
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->GetPos().x, 2000);
    EXPECT_EQ(anchor->GetPos().y, 2000);
    EXPECT_EQ(anchor->GetColor(), ZVColor(0.5, 0, 0, 1));

    // Both drawn bonds left the labelled atom; only the second moved one is listed.
    EXPECT_TRUE(labelled->GetBonds().empty());
    // Either end is accepted, because the test does not fix whether the new atom takes over the
    // same end of the bond that the labelled atom had.
    EXPECT_TRUE(toLeft->GetAtom1() == anchor || toLeft->GetAtom2() == anchor);
    EXPECT_EQ(created.count(toLeft), 0u);
    EXPECT_EQ(created.count(toRight), 1u);
    EXPECT_TRUE(toRight->GetAtom1() != labelled && toRight->GetAtom2() != labelled);
    // The new atoms share one group with the attachment atom.
    for (ZVAtom* atom : AtomsOf(created))
        EXPECT_EQ(atom->GetGroup(false), labelled->GetGroup(false));
}

TEST_F(PasteTable, NewAtomsGetTheLabelsTheirEntriesAskFor)
{
    // The row expecting "C" has two double bonds, one to each side, and no free valences; the one
    // expecting "CH3+" has no neighbours, and its three hydrogens come from freeValences. An empty
    // label means the carbon is drawn without text.
    struct Case {
        AtomTabEntry entry;
        int neighbours;  // double bonds to plain carbons for 2, else single bonds
        int freeValences;
        const char* label;
    };
    const auto with = [](AtomTabEntry entry, int hydrogens, int charge, int isotope) {
        entry.hydrogens = static_cast<std::int16_t>(hydrogens);
        entry.charge = static_cast<std::int8_t>(charge);
        entry.isotope = static_cast<std::int16_t>(isotope);
        return entry;
    };
    // Carbon counts its hydrogens as they are, other elements as complements (~2: exactly two).
    for (const Case& c :
         {Case{with(Entry("C", 6, 0, 0), 3, 0, 0), 1, 0, ""}, Case{Entry("Cl", 17, 0, 0), 1, 0, "Cl"},
          Case{Entry("", 6, 0, 0), 2, 0, "C"}, Case{with(Entry("", 6, 0, 0), 0, 1, 0), 0, 3, "CH3+"},
          Case{with(Entry("H", 1, 0, 0), 0, 0, 2), 1, 0, "D"}, Case{with(Entry("N", 7, 0, 0), 2, 0, 15), 1, 0, "15NH2"},
          Case{with(Entry("O", 8, 0, 0), 0, -2, 0), 0, 0, "O2-"}}) {
        services.tools->freeValences = c.freeValences;
        AtomBondTable table;
        table.atoms = {c.entry};
        const int order = c.neighbours == 2 ? 2 : 1;
        for (int k = 0; k < c.neighbours; ++k) {
            // Neighbours go to x = 400 and then x = -400, which leaves the atom under test as the
            // only one at x = 0, where the search below looks for it.
            table.atoms.push_back(Entry("", 6, 400.0 * (k == 0 ? 1 : -1), 0));
            // Fills each neighbour up to four bonds: three hydrogens beside a single bond, two
            // beside a double one.
            table.atoms.back().hydrogens = static_cast<std::int16_t>(4 - order);
            table.bonds.push_back(BondEntry(0, k + 1, order));
        }
        ZVObjectSet<ZVObject*> created;
        ASSERT_EQ(PasteAddABT(&page, table, nullptr, &created, nullptr, true), 0);
        const ZVAtom* made = nullptr;
        for (ZVAtom* atom : AtomsOf(created))
            if (atom->GetPos().x == 0)
                made = atom;
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(LabelOf(made), c.label) << c.label;
        // All rows share one page, so it is emptied before the next row is pasted.
        page.KillAllObjects();
    }
}

TEST_F(PasteTable, ComposedLabelsCarryTheirFacesAndRefuseWhatCannotBeInserted)
{
    ZVAtom* atom = page.MakeZVAtom({0, 0, 0}, nullptr, -1);
    ZVText* label = atom->MakeLabel(nullptr);
    label->SetText("O", false);
    ASSERT_EQ(Label_InsertCharge(label, -2, 1), 0);
    EXPECT_EQ(label->GetText(), "O2-");
    // The last run starting at or before the position wins, which relies on the runs being listed
    // by rising start.
    const auto faceAt = [label](int position) {
        int face = -1;
        for (const CaptionStyleElement& run : label->GetStyles())
            if (run.start <= position)
                face = run.face;
        return face;
    };
    // The mask 96 keeps just the bits 32 and 64 of the face, so other style bits cannot affect the
    // comparison. In "O2-" the digit is at position 1 and the sign at 2.
    EXPECT_EQ(faceAt(1) & 96, 64);  // the digit superscript
    EXPECT_EQ(faceAt(2) & 96, 96);  // the sign in the formula face
    // A charge of 0, a position of 9 in a text of three characters and a null label each give -50,
    // and the text must come through unchanged.
    EXPECT_EQ(Label_InsertCharge(label, 0, 0), -50);
    EXPECT_EQ(Label_InsertIsotope(label, 18, 9), -50);
    EXPECT_EQ(Label_InsertCharge(nullptr, 1, 0), -50);
    EXPECT_EQ(label->GetText(), "O2-");
    ASSERT_EQ(Label_InsertRadical(label, 2, 0), 0);
    EXPECT_EQ(label->GetText(), std::string(1, static_cast<char>(0xA5)) + "O2-");
}

// The exchange writer lays a nickname inside a label onto a scratch page and writes it through
// its own atom, which writes its own structure.
TEST_F(PasteTable, ANicknameInsideALabelIsWrittenThroughItsOwnAtom)
{
    const char* const methyl = "<ZVXML><page id=\"1\"><fragment id=\"2\"><n id=\"3\" p=\"0 0\"/>"
                               "<n id=\"4\" p=\"14 0\" NodeType=\"ExternalConnectionPoint\"/>"
                               "<b id=\"5\" B=\"3\" E=\"4\"/></fragment></page></ZVXML>";
    ZVXMLParser parser;
    ASSERT_EQ(parser.parseString(methyl), 1);
    CNicknameParser::GetInstance()->AddNickname(new CNickname("Me", parser.ReleaseDocument().release()));
    ScopedService<ZvDocumentIOService> writer{ZvServices::DocumentIO(), MakeDocumentWriter()};
    ScopedService<ZvViewService> view{ZvServices::View(), std::make_shared<PasteView>()};

    // An oxygen whose second neighbour is the nickname, reached by one bond from outside.
    ScriptedStructure s;
    // The bond from -1 to atom 0 stands for the one drawn bond that reaches the label from the
    // atom at x = 600.
    s.atoms = {LabelAtomEntry{8, 0, 0, 0, 0, "O", {0, 0, 0}}, LabelAtomEntry{0, 0, 0, 0, 0, "Me", {400, 0, 0}}};
    s.bonds = {LabelBondEntry{0, 1, 1, 1}, LabelBondEntry{-1, 0, 1, 1}};
    const TestDerivedLabel table(s);
    ZVAtom* atom = page.MakeZVAtom({1000, 1000, 0}, nullptr, -1);
    page.MakeZVBond(page.MakeZVAtom({600, 1000, 0}, nullptr, -1), atom, 1, 1, -1, -1, -1);

    std::int32_t nextID = 99;
    const std::size_t before = page.GetObjects().size();
    std::unique_ptr<ZVXFragment> inner = WriteZVXAtomBondTable(page, atom, table, nextID);
    std::vector<const ZVXNode*> nodes;
    for (const auto& child : inner->ContainedObjects(ZVXDatumID(ZVXNode::kTag)))
        nodes.push_back(dynamic_cast<const ZVXNode*>(child.second));
    // The nodes are the oxygen, the nickname and a connection point for the outside bond. With
    // nextID starting at 99, the fragment, three nodes and two bonds use 100 to 105, so the
    // nickname, as second node, has 102 and its inner fragment must come after 105.
    ASSERT_EQ(nodes.size(), 3u);
    const ZVXNode* nested = nodes[1];
    EXPECT_EQ(nested->GetID(), 102);
    EXPECT_EQ(nested->NodeType, kZVXNodeType_Nickname);
    // Its own inner fragment: the methyl carbon and its connection point, numbered after the
    // outer table's ids.
    const auto fragments = nested->ContainedObjects(ZVXDatumID(ZVXFragment::kTag));
    ASSERT_EQ(fragments.size(), 1u);
    const ZVXObject* own = fragments.begin()->second;
    EXPECT_GT(own->GetID(), 100 + 3 + 2);
    EXPECT_EQ(own->ContainedObjects(ZVXDatumID(ZVXNode::kTag)).size(), 2u);
    // The scratch page was emptied again and nothing landed on the drawing's page.
    EXPECT_EQ(page.GetObjects().size(), before);
}

}  // namespace
