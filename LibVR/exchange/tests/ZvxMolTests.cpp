// The molecule kept with its exchange document and the map stored inside the document.
#include "ZvxMol.h"

#include "ZvxReaderTestKit.h"

#include "ZVXObjectTag.h"
#include "ZVXPage.h"

#include <ctime>

using namespace zvxkit;

namespace {

// Writes the high nibble first, so 0x21 gives "21". The loop also stops at the end of the vector,
// so a range past it yields shorter text and a failed comparison, not an out-of-bounds read.
std::string Hex(const std::vector<std::uint8_t>& bytes, size_t from, size_t count)
{
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (size_t i = from; i < from + count && i < bytes.size(); ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

// C5-C6-C9 with bonds 7 and 8.
const char* kPropane = "<fragment id=\"3\"><n id=\"5\"/><n id=\"6\"/><n id=\"9\"/>"
                       "<b id=\"7\" B=\"5\" E=\"6\"/><b id=\"8\" B=\"6\" E=\"9\"/></fragment>";

}  // namespace

// Follows one document from reading to the stored bytes: Mol(true) builds the molecule on demand,
// fills the map and stores it in the document, with no separate insert call.
TEST(ZvxMol, ReadingFillsAndStoresTheMap)
{
    ZvxMol pair;
    pair.SetDocument(Page(kPropane));
    pair.SetReadingOptions(8);
    vrErr* error = nullptr;
    vrMoleculeOrReaction* mol = pair.Mol(true, &error, nullptr);
    ASSERT_NE(nullptr, mol);
    EXPECT_EQ(nullptr, error);
    // The same pointer comes back, so a second request reuses the molecule already built.
    EXPECT_EQ(mol, pair.Mol(false, nullptr, nullptr));
    const auto* component = mol->GetNextComponent(nullptr);
    // The map is keyed by the component's address and lists ids in atom order. The fragment's own
    // id 3 is not among them.
    EXPECT_EQ((std::vector<long>{5, 6, 9}), pair.GetMap().m_atomIds.at(component));
    EXPECT_EQ((std::vector<long>{7, 8}), pair.GetMap().m_bondIds.at(component));
    EXPECT_TRUE(pair.IsValid());

    std::uint16_t tag = 0;
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(pair.IsMapStoredInsideZvx(&tag, nullptr, &bytes));
    EXPECT_EQ(0x4000, tag);
    // Thirteen fixed bytes plus four for each of the three atom ids and two bond ids: 13 + 4 * 5 =
    // 33.
    ASSERT_EQ(33u, bytes.size());
    // Counts and ids are stored low byte first, atoms before bonds. Only the first 29 bytes are
    // compared, because the last four depend on the clock.
    EXPECT_EQ("21"
              "0300"
              "0200"
              "05000000"
              "06000000"
              "09000000"
              "07000000"
              "08000000"
              "24656E64",
              Hex(bytes, 0, 29));
    // The top byte is widened before its shift, since a value of 128 or more shifted by 24 would
    // not fit the int it promotes to.
    const std::uint32_t stamp =
        bytes[29] | bytes[30] << 8 | bytes[31] << 16 | static_cast<std::uint32_t>(bytes[32]) << 24;
    // The signed difference accepts a clock tick on either side, up to five seconds.
    EXPECT_LE(std::labs(static_cast<long>(stamp) - static_cast<long>(static_cast<std::uint32_t>(std::time(nullptr)))),
              5);

    const vrZvxIdsPerMolecule atomIds = pair.GetMap().m_atomIds;
    ASSERT_NE(nullptr, pair.GetMap().GetZvxObjectList(pair.GetDocument()).at(9));
    EXPECT_EQ(9, pair.GetMap().GetZVXGraphicObject(9)->GetID());
    // Id 3 exists in the document as the fragment, but the lookup covers only objects the map
    // names.
    EXPECT_EQ(nullptr, pair.GetMap().GetZVXGraphicObject(3));
}

TEST(ZvxMol, EmptyMapAndKeptMaps)
{
    ZvxMol pair;
    pair.SetDocument(Page(""));
    // With nothing stored yet, false still writes a map, here one with no ids: the 13 fixed bytes
    // alone.
    pair.InsertMapIntoZvx(false);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(pair.IsMapStoredInsideZvx(nullptr, nullptr, &bytes));
    ASSERT_EQ(13u, bytes.size());
    EXPECT_EQ("2100000000", Hex(bytes, 0, 5));
    EXPECT_EQ("24656E64", Hex(bytes, 5, 4));

    // Replace false keeps what is stored.
    pair.GetDocument()->RemoveAttribute(ZVXDatumID(ZvxMol::kMapAttributeTag));
    // Three bytes cannot be mistaken for a generated map, which has at least 13, so the size shows
    // whether the insert replaced them.
    auto* stored = new std::uint8_t[3]{1, 2, 3};
    pair.GetDocument()->AddAttribute(ZvxMol::kMapAttributeTag, stored, 3);
    pair.InsertMapIntoZvx(false);
    ASSERT_TRUE(pair.IsMapStoredInsideZvx(nullptr, nullptr, &bytes));
    EXPECT_EQ((std::vector<std::uint8_t>{1, 2, 3}), bytes);
    pair.InsertMapIntoZvx(true);
    ASSERT_TRUE(pair.IsMapStoredInsideZvx(nullptr, nullptr, &bytes));
    EXPECT_EQ(13u, bytes.size());

    // An object tag named "vrMolMap" wins over the raw attribute.
    auto* tag = pair.GetDocument()->AddChild(std::make_unique<ZVXObjectTag>(50));
    tag->Name = ZvxMol::kMapObjectTagName;
    tag->SetStringValue("!xy");
    std::uint16_t where = 0;
    ZVXObjectTag* found = nullptr;
    ASSERT_TRUE(pair.IsMapStoredInsideZvx(&where, &found, &bytes));
    EXPECT_EQ(0x8011, where);
    EXPECT_EQ(tag, found);
    EXPECT_EQ((std::vector<std::uint8_t>{'!', 'x', 'y'}), bytes);
    // Each call removes one stored map, the one that currently wins: first the object tag, which
    // uncovers the raw attribute, then the attribute itself.
    pair.DeleteMapFromZvx();
    ASSERT_TRUE(pair.IsMapStoredInsideZvx(&where, nullptr, nullptr));
    EXPECT_EQ(0x4000, where);
    pair.DeleteMapFromZvx();
    EXPECT_FALSE(pair.IsMapStoredInsideZvx(nullptr, nullptr, nullptr));
}

TEST(ZvxMol, ValidityAndFailedReadings)
{
    ZvxMol empty;
    EXPECT_TRUE(empty.IsValid());
    empty.SetMolecule(new vrMolecule());
    EXPECT_TRUE(empty.IsValid());  // a molecule without a map
    empty.SetSourceSide(2);
    EXPECT_FALSE(empty.IsValid());  // the molecule's side needs its document

    // A document that cannot be read leaves an empty molecule and map, and rebuilding frees
    // the side it replaces.
    ZvxMol pair;
    pair.SetDocument(Page("<n id=\"2\"/><altgroup id=\"60\"/>"));
    vrErr* error = nullptr;
    EXPECT_FALSE(pair.CreateMolFromZvx(&error, nullptr));
    ASSERT_NE(nullptr, error);
    EXPECT_EQ("Incomprehensible ZVX", error->GetText());
    // The caller owns the error it is handed and has to delete it.
    delete error;
    ASSERT_NE(nullptr, pair.GetMolecule());
    EXPECT_EQ(0, pair.GetMolecule()->GetNA());
    EXPECT_TRUE(pair.GetMap().m_atomIds.empty());

    // A map that names more atoms than the molecule has is not valid.
    ZvxMol mismatched;
    mismatched.SetDocument(Page(kPropane));
    mismatched.SetReadingOptions(8);
    ASSERT_TRUE(mismatched.CreateMolFromZvx(nullptr, nullptr));
    const vrMolecule* component = mismatched.GetMolecule()->GetNextComponent(nullptr);
    // The component's list becomes 5, 6, 9, 99: four ids against three atoms.
    mismatched.GetMap().m_atomIds[component].push_back(99);
    EXPECT_FALSE(mismatched.IsValid());
}

TEST(ZvxMol, NodeTypeNames)
{
    EXPECT_EQ("ExternalConnectionPoint", ZvxNodeTypesMap().GetText(kZVXNodeType_ExternalConnectionPoint));
    EXPECT_EQ("LinkNode", ZvxNodeTypesMap().GetText(kZVXNodeType_LinkNode));
    // Adding or removing a node type name changes this count, so the test has to change with it.
    EXPECT_EQ(14u, ZvxNodeTypesMap().size());
}

TEST(ZvxMol, WritingTheMoleculeMakesTheDocumentAndItsMap)
{
    ZvxMol pair;
    pair.SetDocument(Page(kPropane));
    pair.SetReadingOptions(8);
    ASSERT_TRUE(pair.CreateMolFromZvx(nullptr, nullptr));
    // Kept only to compare addresses. The next call replaces the document, so this pointer must
    // not be followed afterwards.
    const ZVXDocument* read = pair.GetDocument();
    pair.CreateZvxFromMol(0);
    ASSERT_NE(nullptr, pair.GetDocument());
    EXPECT_NE(read, pair.GetDocument());
    const vrMolecule* component = pair.GetMolecule()->GetNextComponent(nullptr);
    // A reference into this pair's map that is still read at the end of the test, so nothing in
    // between may rebuild the map.
    const std::vector<long>& atomIds = pair.GetMap().m_atomIds.at(component);
    ASSERT_EQ(3u, atomIds.size());
    // The new document's objects carry the ids the map names.
    const auto& objects = pair.GetMap().GetZvxObjectList(pair.GetDocument());
    for (long id : atomIds)
        EXPECT_NE(nullptr, objects.at(id));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(pair.IsMapStoredInsideZvx(nullptr, nullptr, &bytes));
    EXPECT_EQ(13u + 4u * 5u, bytes.size());
    EXPECT_TRUE(pair.IsValid());

    // Reading the written document back gives the same atoms under the written ids.
    ZvxMol again;
    // The clone gives the second pair a document of its own, leaving the first pair's document and
    // map intact for the comparison.
    again.SetDocument(ZVXClone(*pair.GetDocument()));
    again.SetReadingOptions(8);
    ASSERT_TRUE(again.CreateMolFromZvx(nullptr, nullptr));
    // Vector equality also checks the order, so each atom keeps its position as well as its id.
    EXPECT_EQ(atomIds, again.GetMap().m_atomIds.at(again.GetMolecule()->GetNextComponent(nullptr)));
}
