// Atoms written as exchange nodes: position, the node kind their label or type stands for, the
// label's structure, charges, and the node read back through the exchange classes.

#include "AtomTestKit.h"

#include "ZVXTestKit.h"

#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"
#include "ZVXText.h"

#include <algorithm>

using namespace testbed;

namespace {

// Builds atoms on a test page, writes each with WriteZVX and compares the fields of the resulting
// node. Parsed scripts what a label's text is read as, so a test picks the node kind through the
// classification, entries and result it hands to Structure. Write feeds the atom, a selection and
// the running id to the writer, and Log shows which parts the document's IO service was asked to
// write, in order. The services, the page and nextID are shared by the writes of one test, so the
// order of writes matters where ids or the log are checked.
struct ExchangeTest : AtomPageTest {
    // Holds the last id given out, not the next free one: the first new object gets 1001 and
    // leaves 1001 here. It carries on from one Write to the next within a test.
    std::int32_t nextID = 1000;

    // Without a selection the whole page counts as selected. That matters for multi-centre nodes,
    // which write only attachments inside the selection.
    std::unique_ptr<ZVXNode> Write(const ZVAtom* atom, const ZvSelection* selection = nullptr)
    {
        std::unique_ptr<ZVXObject> node = atom->WriteZVX(selection ? *selection : page.AllObjects(), nextID);
        return zvxkit::Typed<ZVXNode>(std::move(node));
    }
    // The atom's label (made or re-texted) with a parser that reads the text as the structure.
    TestDerivedLabel& Parsed(ZVAtom* atom, const std::string& text, ScriptedStructure s, std::string parsed = "")
    {
        // The cast gives null when the atom has no label yet, and only then is one made. An
        // existing label is kept and gets the new text below.
        auto* label = dynamic_cast<TestText*>(atom->GetLabel());
        if (label == nullptr)
            label = &Label(atom, text);
        label->text = text;
        // The new parser replaces the one before it, so a reference returned by an earlier call
        // for the same atom must not be used any more. An empty parsed text means "read exactly as
        // written".
        label->parser = std::make_unique<TestDerivedLabel>(std::move(s), parsed.empty() ? text : parsed);
        return static_cast<TestDerivedLabel&>(*label->parser);
    }
    // The default result of 1 stands for a label that parsed; the tests pass other values to
    // script a parse that gave no usable structure.
    static ScriptedStructure Structure(int classification, std::vector<LabelAtomEntry> atoms, int result = 1)
    {
        ScriptedStructure s;
        s.classification = classification;
        s.atoms = std::move(atoms);
        s.result = result;
        return s;
    }
    static std::size_t Fragments(const ZVXNode& node)
    {
        return node.ContainedObjects(ZVXDatumID(ZVXFragment::kTag)).size();
    }
    // Returned by reference from the service, so it shows what was written up to now. The tests
    // compare it straight after their first Write.
    std::vector<std::string>& Log() { return services.documentIO->writerLog; }
};

TEST_F(ExchangeTest, PositionDepthAndCommonPart)
{
    ZVAtom* flat = AtomAt(10.5, -10.5);
    // Even a depth of 1e-12 makes the node three-dimensional, so the writer must not round small
    // depths away.
    ZVAtom* deep = page.MakeZVAtom({0, 0, 1e-12}, nullptr, -1);
    std::unique_ptr<ZVXNode> node = Write(flat);
    EXPECT_EQ(node->GetID(), flat->GetID());
    EXPECT_EQ(node->position2D.value.x, 34406);  // 10.5 x 65536 / 20 = 34406.4, truncated
    EXPECT_EQ(node->position2D.value.y, -34406);  // toward zero
    EXPECT_FALSE(node->position3D.present);
    EXPECT_TRUE(node->zOrder.present);
    EXPECT_EQ(node->zOrder.value, flat->GetIndex());
    // Checked before the deep atom is written, because it looks at the last entry of the list.
    EXPECT_EQ(services.documentIO->written.back(), flat);
    EXPECT_TRUE(Write(deep)->position3D.present);
}

TEST_F(ExchangeTest, UnlabelledAtomsByType)
{
    // A plain atom carries the charge and radical of the charge symbols, in 8.24 fixed point.
    ZVAtom* atom = AtomAt(0, 0);
    services.tools->objectCharges[atom] = 1;
    services.tools->radicals[atom] = 2;
    std::unique_ptr<ZVXNode> node = Write(atom);
    EXPECT_EQ(node->NodeType, kZVXNodeType_Element);
    // With 24 fraction bits a charge of 1 is 1 x 2^24 = 16777216.
    EXPECT_EQ(node->Charge, 1 << 24);
    EXPECT_EQ(node->Radical, kZVXRadical_Doublet);
    EXPECT_FALSE(node->NeedsClean);
    EXPECT_EQ(Log(), (std::vector<std::string>{"geometry", "query"}));

    // The same atom is retyped from here on. Each Write builds a fresh node, so nothing carries
    // over from the node before.
    atom->StoreAtomType(kAtomHydrogenDash);
    EXPECT_EQ(Write(atom)->hydrogenMark, ZVXNode::kZVXProp_Node_HDash);
    atom->StoreAtomType(kAtomExternalConnection);
    atom->StoreExternalConnectionType(kConnectionStar);
    node = Write(atom);
    EXPECT_EQ(node->NodeType, kZVXNodeType_ExternalConnectionPoint);
    EXPECT_EQ(node->ExternalConnectionType, kZVXExternalConnectionType_Star);

    // Query and stereo fields of the atom itself.
    atom->StoreAtomType(kAtomPlain);
    atom->StoreCIPStereo(kZVXCIPAtom_S);
    // The type is translated while the group number is copied: 3 becomes Or, and group 2 stays 2.
    atom->QueryFieldsForEdit().enhancedStereoType = 3;
    atom->QueryFieldsForEdit().enhancedStereoGroup = 2;
    node = Write(atom);
    EXPECT_EQ(node->AS, kZVXCIPAtom_S);
    EXPECT_EQ(node->EnhancedStereoType, kZVXEnhancedStereo_Or);
    EXPECT_EQ(node->EnhancedStereoGroupNum, 2);
    EXPECT_TRUE(node->AtomNumber.empty());
}

TEST_F(ExchangeTest, AMultiCentreNodeCountsOnlyTheSelectedAttachments)
{
    int alive = 0;
    ZVAtom* centre = AtomAt(0, 0);
    centre->StoreAtomType(kAtomMultiCenter);
    TestMultiCenterNode multi(alive, centre);
    // The atom is given the address of a local object, so the link has to be cut before the test
    // returns and that object goes away.
    centre->SetMultiCenterNode(&multi);
    multi.attached = {AtomAt(100, 0), AtomAt(200, 0), AtomAt(300, 0)};
    std::set<const ZVObject*> held = {centre, multi.attached[2]};
    // The predicate holds the set by reference, so a later insert widens this same selection
    // without building another.
    TestSelection selection(&page, [&held](const ZVObject* object) { return held.count(object) != 0; });

    // A single selected attachment is not enough for a multi-centre node, so the atom falls back
    // to an element.
    EXPECT_EQ(Write(centre, &selection)->NodeType, kZVXNodeType_Element);  // one of three
    held.insert(multi.attached[0]);
    std::unique_ptr<ZVXNode> node = Write(centre, &selection);
    EXPECT_EQ(node->NodeType, kZVXNodeType_MultiAttachment);
    ASSERT_TRUE(node->Attachments);
    // Ids come in the order of the attachment list, with the unselected one skipped: entries 0 and
    // 2, although entry 2 was selected first.
    EXPECT_EQ(*node->Attachments, (std::vector<std::int32_t>{multi.attached[0]->GetID(), multi.attached[2]->GetID()}));
    multi.variable = true;
    EXPECT_EQ(Write(centre, &selection)->NodeType, kZVXNodeType_VariableAttachment);
    centre->SetMultiCenterNode(nullptr);
}

TEST_F(ExchangeTest, LabelledElementsResiduesAndTermini)
{
    // An element takes its charge from the label, not from charge symbols.
    ZVAtom* oxygen = AtomAt(0, 0);
    oxygen->StoreAtomType(kAtomLabelLeft);
    LabelAtomEntry o;
    o.element = 8;
    o.charge = -1;
    Parsed(oxygen, "O-", Structure(1, {o}));
    // A competing symbol charge of 3 is set so that the test can tell the sources apart: the node
    // must still show -1, which is -16777216 in fixed point.
    services.tools->objectCharges[oxygen] = 3;
    std::unique_ptr<ZVXNode> node = Write(oxygen);
    EXPECT_EQ(node->NodeType, kZVXNodeType_Element);
    EXPECT_EQ(node->Element, 8);
    EXPECT_EQ(node->Charge, -(1 << 24));
    EXPECT_EQ(node->LabelDisplay, kZVXLabelDisplay_Left);
    EXPECT_TRUE(node->NeedsClean);
    // The label's entry is written before the geometry and query parts; an unlabelled atom has no
    // such first step.
    EXPECT_EQ(Log(), (std::vector<std::string>{"entry", "geometry", "query"}));
    // The label is the node's text.
    const auto texts = node->ContainedObjects(kZVXObj_Text);
    ASSERT_EQ(texts.size(), 1u);

    // A right-aligned residue label writes its alignment and its kind.
    ZVAtom* residue = AtomAt(1000, 0);
    residue->StoreAtomType(kAtomLabelRight);
    residue->StoreExternalConnectionType(kConnectionPeptide);
    residue->SetResidueID("12");
    // Result 0 and an empty table give the node no element, yet alignment, connection kind and
    // residue id are written, as they are stored on the atom.
    Parsed(residue, "Ala", Structure(4, {}, 0));
    node = Write(residue);
    EXPECT_EQ(node->LabelDisplay, kZVXLabelDisplay_Right);
    EXPECT_EQ(node->ExternalConnectionType, kZVXExternalConnectionType_Peptide);
    EXPECT_EQ(node->ResidueID, "12");

    // A labelled terminus is of kind 9, whatever its type.
    ZVAtom* end = AtomAt(1600, 0);
    Bond(residue, end);
    end->StoreExternalConnectionType(kConnectionTerminus);
    LabelAtomEntry h;
    h.element = 1;
    Parsed(end, "H", Structure(1, {h}));
    EXPECT_EQ(Write(end)->ExternalConnectionType, kZVXExternalConnectionType_Terminus);
}

TEST_F(ExchangeTest, AnUnparsedLabelIsParsedWithoutUndo)
{
    ZVAtom* atom = AtomAt(0, 0);
    LabelAtomEntry n;
    n.element = 7;
    n.hydrogens = 2;
    // The script is looked up by the label's text, so this key must match the text given to Label
    // below.
    services.labels->scripts["NH2"] = Structure(1, {n});
    Label(atom, "NH2");
    // Making the atom and label may leave undo steps, so they are cleared to let the last check
    // see only what Write adds.
    document.undoSteps.clear();
    EXPECT_EQ(Write(atom)->Element, 7);
    // The parser made during the write stays attached to the label afterwards.
    ASSERT_NE(atom->GetLabel()->GetParser(), nullptr);
    EXPECT_TRUE(document.undoSteps.empty());
}

TEST_F(ExchangeTest, FragmentsWriteTheirTableUnlessItIsHuge)
{
    ZVAtom* atom = AtomAt(0, 0);
    ZVBond* second = Bond(AtomAt(600, 0), atom);
    ZVBond* first = Bond(atom, AtomAt(-600, 0));
    // The bonds were attached as second, first; the swap makes the atom's own list first, second.
    // The expected ordering follows that list and not the order of creation.
    std::swap(atom->Bonds()[0], atom->Bonds()[1]);
    TestDerivedLabel& parser = Parsed(atom, "CH2CH2", Structure(5, std::vector<LabelAtomEntry>(2)));
    std::unique_ptr<ZVXNode> node = Write(atom);
    EXPECT_EQ(node->NodeType, kZVXNodeType_Fragment);
    EXPECT_EQ(Fragments(*node), 1u);
    // Only the table is logged: for a fragment, neither the geometry nor the query part is
    // written.
    EXPECT_EQ(Log(), (std::vector<std::string>{"table 2 atoms"}));
    ASSERT_TRUE(node->BondOrdering);
    EXPECT_EQ(*node->BondOrdering, (std::vector<std::int32_t>{first->GetID(), second->GetID()}));  // bond order
    EXPECT_EQ(node->Charge, 0);  // a fragment has no charge of its own

    // Two entries are written and 256 are not. The bond ordering disappears with the table, while
    // the node itself is still produced.
    parser.structure.atoms.resize(256);
    node = Write(atom);
    EXPECT_EQ(Fragments(*node), 0u);
    EXPECT_FALSE(node->BondOrdering);

    // A failed parse writes no structure; a text read otherwise than written is a fragment.
    parser.structure.atoms.resize(2);
    // The table is back to two entries, so the missing fragment can only come from the result.
    parser.structure.result = 3;
    EXPECT_EQ(Fragments(*Write(atom)), 0u);
    parser.structure.result = 1;
    parser.structure.classification = 1;
    // Classification 1 gave an element for "O-", where both texts agreed. Here "C2H4" differs from
    // the label's "CH2CH2", and that alone turns the node into a fragment.
    parser.parsedText = "C2H4";
    EXPECT_EQ(Write(atom)->NodeType, kZVXNodeType_Fragment);
}

TEST_F(ExchangeTest, AContractedLabelWritesItsHiddenStructure)
{
    ZVAtom* atom = AtomAt(0, 0);
    ZVBond* a = Bond(atom, AtomAt(600, 0));
    ZVBond* b = Bond(atom, AtomAt(-600, 0));
    TestText& label = Label(atom, "Gly");
    auto parser = std::make_unique<TestContractedLabel>();
    ZVAtom* p1 = AtomAt(0, 600);
    ZVAtom* p2 = AtomAt(0, -600);
    parser->objects = {p1, p2};
    // Each inner atom is paired with an outer bond, deliberately crossed against the order in
    // which the bonds were made, so the written ordering shows which of the two it follows.
    parser->map = {{p1, b}, {p2, a}};
    parser->needsClean = true;
    label.parser = std::move(parser);
    atom->StoreExternalConnectionType(kConnectionPeptide);

    std::unique_ptr<ZVXNode> node = Write(atom);
    EXPECT_EQ(node->NodeType, kZVXNodeType_Unspecified);
    EXPECT_TRUE(node->NeedsClean);
    // The id is raised before use: 1000 becomes 1001 for the fragment, and the counter stays
    // there.
    EXPECT_EQ(node->ContainedObjects(ZVXDatumID(ZVXFragment::kTag)).begin()->second->GetID(), 1001);
    EXPECT_EQ(nextID, 1001);
    EXPECT_EQ(Log(), (std::vector<std::string>{"geometry", "query", "molecule 2 objects"}));
    ASSERT_TRUE(node->BondOrdering);
    EXPECT_EQ(*node->BondOrdering, (std::vector<std::int32_t>{b->GetID(), a->GetID()}));  // map order
}

TEST_F(ExchangeTest, ListsNicknamesAlternativesAndLinkNodes)
{
    ZVAtom* atom = AtomAt(0, 0);
    TestDerivedLabel& list = Parsed(atom, "[N,O,X]", Structure(2, {}));
    list.notList = true;
    // Elements and generic names are kept apart and reach the node as two separate lists.
    list.elementList = {7, 8};
    list.genericList = {"X"};
    std::unique_ptr<ZVXNode> node = Write(atom);
    EXPECT_EQ(node->NodeType, kZVXNodeType_ElementList);
    EXPECT_TRUE(node->notList);
    EXPECT_EQ(*node->ElementList, (std::vector<std::int16_t>{7, 8}));
    EXPECT_EQ(*node->GenericList, (std::vector<std::string>{"X"}));

    // A generic nickname: its name and the entry's charge.
    LabelAtomEntry ar;
    ar.element = 200;
    ar.charge = 1;
    Parsed(atom, "Ar", Structure(7, {ar})).atomTexts = {"Ar"};
    node = Write(atom);
    EXPECT_EQ(node->GenericNickname, "Ar");
    EXPECT_EQ(node->Charge, 1 << 24);

    // A link node: the counts, and a nickname entry's name.
    LabelAtomEntry ch2;
    ch2.element = 200;
    TestDerivedLabel& link = Parsed(atom, "(CH2)1-3", Structure(13, {ch2}));
    // The name comes from this text and not from the label: the node's nickname is "CH2", although
    // the label reads "(CH2)1-3".
    link.atomTexts = {"CH2"};
    link.linkCounts = {1, 3};
    node = Write(atom);
    EXPECT_EQ(node->LinkCountLow, 1);
    EXPECT_EQ(node->LinkCountHigh, 3);
    EXPECT_EQ(node->GenericNickname, "CH2");

    // An anonymous alternative group: a fragment per alternative that parsed to something.
    TestDerivedLabel& alternatives = Parsed(atom, "Cl,Br,?", Structure(8, {}), "Cl,Br,?");
    // The second alternative has no entries but a result of 1, so it still gets a fragment; the
    // third, with result 15, gets none. Hence two fragments.
    alternatives.alternatives = {Structure(1, {LabelAtomEntry{}}), Structure(1, {}), Structure(0, {}, 15)};
    node = Write(atom);
    EXPECT_EQ(Fragments(*node), 2u);
    EXPECT_EQ(node->GenericNickname, "Cl,Br,?");
    alternatives.alternativeError = -50;
    // The error leaves the writer as an exception of exactly this integer type; throwing a plain
    // int would fail the check.
    EXPECT_THROW(Write(atom), std::int16_t);

    // A named alternative group takes its group's id, or a new one without a group.
    Parsed(atom, "G1", Structure(9, {}));
    node = Write(atom);
    // The two fragments took 1001 and 1002, so the group gets 1003. The write that threw used up
    // no id.
    EXPECT_EQ(node->AltGroupID, 1001 + 2);  // after the two alternatives' fragments
    EXPECT_EQ(nextID, node->AltGroupID);
    auto* group = Make<TestAltGroup>(page);
    atom->QueryFieldsForEdit().altGroup = group;
    EXPECT_EQ(Write(atom)->AltGroupID, group->GetID());
    atom->QueryFieldsForEdit().altGroup = nullptr;
}

TEST_F(ExchangeTest, ANamedAlternativeGroupOrdersItsBondsByDrawingOrder)
{
    ZVAtom* atom = AtomAt(0, 0);
    ZVBond* first = Bond(atom, AtomAt(600, 0));
    ZVBond* second = Bond(atom, AtomAt(-600, 0));
    // The atom's list is now second, first, yet the ids are expected as first, second. Unlike a
    // fragment, which keeps the atom's list order, this node sorts its bonds.
    std::swap(atom->Bonds()[0], atom->Bonds()[1]);
    Parsed(atom, "G1", Structure(9, {}));
    std::unique_ptr<ZVXNode> node = Write(atom);
    ASSERT_TRUE(node->BondOrdering);
    EXPECT_EQ(*node->BondOrdering, (std::vector<std::int32_t>{first->GetID(), second->GetID()}));
}

TEST_F(ExchangeTest, TheNodeReadsBackThroughTheExchangeClasses)
{
    ZVAtom* atom = page.MakeZVAtom({10.5, 200, 30}, nullptr, -1);
    atom->StoreAtomType(kAtomLabelRight);
    // The atom number is a text field of its own; it only happens to look like the element number
    // 7 checked below.
    atom->SetAtomNum("7");
    LabelAtomEntry n;
    n.element = 7;
    n.charge = 1;
    n.hydrogens = 3;
    Parsed(atom, "NH3+", Structure(1, {n}));
    const std::unique_ptr<ZVXNode> node = Write(atom);

    // The node is written to binary and read into a new object, so the checks after this cover
    // both writer and reader.
    const auto back = zvxkit::ReadBinary<ZVXNode>(zvxkit::WriteBinary(*node), zvxkit::StandardFactory());
    EXPECT_EQ(back->GetID(), atom->GetID());
    EXPECT_EQ(back->position2D, node->position2D);
    EXPECT_EQ(back->position3D, node->position3D);
    // In fixed point this is 30 x 65536 / 20 = 98304, with nothing lost to truncation.
    EXPECT_EQ(back->position3D.value.z, 98304);  // 30 document units are 1.5 points
    EXPECT_EQ(back->NodeType, kZVXNodeType_Element);
    EXPECT_EQ(back->Element, 7);
    EXPECT_EQ(back->NumHydrogens, 3);
    EXPECT_EQ(back->Charge, 1 << 24);
    EXPECT_EQ(back->LabelDisplay, kZVXLabelDisplay_Right);
    EXPECT_EQ(back->AtomNumber, "7");
    EXPECT_TRUE(back->NeedsClean);
    const auto texts = back->ContainedObjects(kZVXObj_Text);
    ASSERT_EQ(texts.size(), 1u);
    // The binary pass above checks chosen fields; this one also takes the node through XML and
    // asks for an exact match.
    zvxkit::ExpectRoundTrips(*node, zvxkit::StandardFactory(), zvxkit::XMLCycle::Exact, "atom node");
}

}  // namespace
