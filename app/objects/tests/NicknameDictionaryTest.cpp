/*
 * Exercises the nickname dictionary, which maps short labels such as Ph or Boc to small
 * structures, and the placing of protecting groups on residue labels. The dictionary is one
 * instance shared by the whole process, so its fixtures empty it before and after a test. The
 * first tests fill it by hand from XML strings. The folder tests take it through files: names are
 * registered, structures are read on first use or at once, and labels are parsed into atom and
 * bond tables whose formulas are counted. The residue tests build a hidden structure off the page,
 * ask where a group belongs, then bond it there.
 */
#include "NicknameDictionary.h"

#include "ContractedLabelParser.h"
#include "GenericGroups.h"
#include "LabelCoreKit.h"
#include "LabelParserText.h"
#include "ResidueProtection.h"
#include "TextObjectServices.h"

#include "AppModelTestBed.h"
#include "PasteTestKit.h"
#include "PlatformTestSupport.h"
#include "SpecialFolders.h"
#include "ZVXWriter.h"
#include "ZvDocumentIOService.h"
#include "ZvTextObjectService.h"

#include "ZVXDocument.h"
#include "ZVXMLParser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace testbed;

// The parser gives up its document through ReleaseDocument, so the result outlives the local
// parser and belongs to the caller. A parse failure is recorded but does not stop the helper,
// which still returns whatever the parser held.
std::unique_ptr<ZVXDocument> ParseZVXML(const std::string& text)
{
    ZVXMLParser parser;
    EXPECT_EQ(parser.parseString(text.c_str()), 1) << text;
    return std::unique_ptr<ZVXDocument>(parser.ReleaseDocument());
}

// Node 3 is an ordinary atom and node 4 an external connection point, joined by bond 5. The single
// connection point is what makes the attachment count 1 in the tests that use this string.
const char* const kMethyl = "<ZVXML><page id=\"1\"><fragment id=\"2\"><n id=\"3\" p=\"0 0\"/>"
                            "<n id=\"4\" p=\"14 0\" NodeType=\"ExternalConnectionPoint\"/>"
                            "<b id=\"5\" B=\"3\" E=\"4\"/></fragment></page></ZVXML>";

// Clearing in the constructor guards against entries left by another test, and clearing in the
// destructor keeps these from reaching the next one.
class NicknameDictionary : public ::testing::Test {
protected:
    NicknameDictionary() { dictionary.ClearNicknames(); }
    ~NicknameDictionary() override { dictionary.ClearNicknames(); }

    // Without XML the entry has a name and null content. The test never deletes the entry once it
    // is added; the returned pointer serves for identity checks and for calls on an entry that is
    // still in the dictionary.
    CNickname* Add(const std::string& name, const char* xml = nullptr)
    {
        auto* nickname = new CNickname(name, xml != nullptr ? ParseZVXML(xml).release() : nullptr);
        dictionary.AddNickname(nickname);
        return nickname;
    }
    // A miss becomes "(none)" and not an empty string, so it can be told apart from a match of an
    // entry whose name is empty.
    std::string Longest(const std::string& text, bool upperCase, unsigned long start = 0)
    {
        const CNickname* found = dictionary.GetLongestMatchingNickname(text, upperCase, start);
        return found != nullptr ? found->GetName() : "(none)";
    }

    CNicknameParser& dictionary = *CNicknameParser::GetInstance();
};

TEST_F(NicknameDictionary, TheLongestNameThatBeginsTheTextWins)
{
    // The empty name begins any text, yet "P" must still find nothing, so an empty entry may not
    // count as a match.
    for (const char* name : {"Ph", "Phe", "Me", "OMe", "Cbz", ""})
        Add(name);
    struct NicknameDictionaryCase {
        const char* text;
        bool upperCase;
        unsigned long start;
        const char* found;
    };
    // "Phenyl" begins with both Ph and Phe, and the three-letter name wins. Start 1 in "OMe"
    // leaves "Me" to be matched, while start 9 lies beyond the three characters and must give a
    // miss. With upperCase set, "cbz" is searched as CBZ and still finds the entry spelled Cbz;
    // without it the case must agree.
    for (const NicknameDictionaryCase& c :
         {NicknameDictionaryCase{"Phenyl", false, 0, "Phe"}, NicknameDictionaryCase{"Ph", false, 0, "Ph"},
          NicknameDictionaryCase{"P", false, 0, "(none)"}, NicknameDictionaryCase{"OMe", false, 0, "OMe"},
          NicknameDictionaryCase{"OMe", false, 1, "Me"}, NicknameDictionaryCase{"Mes", false, 0, "Me"},
          NicknameDictionaryCase{"cbz", true, 0, "Cbz"}, NicknameDictionaryCase{"cbz", false, 0, "(none)"},
          NicknameDictionaryCase{"OMe", false, 9, "(none)"}})
        EXPECT_EQ(Longest(c.text, c.upperCase, c.start), c.found) << c.text << " from " << c.start;
}

TEST_F(NicknameDictionary, TheCacheAnswersByTheSearchKeyAloneUntilTheSetChanges)
{
    Add("Cbz");
    // This case-sensitive miss is stored under the key CBZ, which sets up the next lookup.
    EXPECT_EQ(Longest("CBZ", false), "(none)");
    // The upper-cased search of cbz has the key CBZ: the cached miss answers.
    EXPECT_EQ(Longest("cbz", true), "(none)");
    // Adding an unrelated name is enough to drop the stored answers, so the same search now
    // reaches the set and finds Cbz.
    Add("Me");
    EXPECT_EQ(Longest("cbz", true), "Cbz");
}

TEST_F(NicknameDictionary, NamesAreOneIgnoringCase)
{
    CNickname* boc = Add("Boc");
    // This hit puts Boc in the cache on purpose: the last search for it below would return the
    // replaced entry if the cache were not reset.
    EXPECT_EQ(Longest("Boc", false), "Boc");
    EXPECT_EQ(dictionary.GetNickname("BOC"), boc);
    EXPECT_FALSE(dictionary.IsNicknameDefined(""));
    // The newcomer replaces the old entry and the cache forgets it.
    CNickname* lower = Add("boc");
    EXPECT_EQ(dictionary.GetNicknames().size(), 1u);
    EXPECT_EQ(dictionary.GetNickname("Boc"), lower);
    // GetNickname ignores case, but this search does not: the only entry is now spelled boc, so
    // Boc has no match.
    EXPECT_EQ(Longest("Boc", false), "(none)");
    dictionary.RemoveNickname("BOC");
    EXPECT_TRUE(dictionary.GetNicknames().empty());
    // Only the first 255 bytes order the set: names alike there are one entry.
    Add(std::string(280, 'a') + "x");
    // The two names differ only at byte 281, well past the 255 that are compared, so the second
    // replaces the first just as boc replaced Boc.
    CNickname* later = Add(std::string(280, 'a') + "y");
    ASSERT_EQ(dictionary.GetNicknames().size(), 1u);
    EXPECT_EQ(*dictionary.GetNicknames().begin(), later);
}

TEST_F(NicknameDictionary, DocumentsOfTheWrongShapeAreRefused)
{
    struct NicknameDictionaryCase {
        const char* xml;
        bool thrown;
        bool defined;
    };
    // Exactly one page is required: two pages or none throw. A single empty page is passed over
    // without a throw and without an entry, whereas a page with a text object or a fragment
    // defines the nickname.
    for (const NicknameDictionaryCase& c :
         {NicknameDictionaryCase{"<ZVXML><page id=\"1\"/><page id=\"2\"/></ZVXML>", true, false},
          NicknameDictionaryCase{"<ZVXML><page id=\"1\"/></ZVXML>", false, false},
          NicknameDictionaryCase{"<ZVXML><page id=\"1\"><t id=\"2\"/></page></ZVXML>", false, true},
          NicknameDictionaryCase{"<ZVXML><colortable/></ZVXML>", true, false},
          NicknameDictionaryCase{kMethyl, false, true}}) {
        // An X left from an earlier case would make a refused document look defined, so the set is
        // emptied before each load.
        dictionary.ClearNicknames();
        bool thrown = false;
        try {
            // The document is released before the call, so the test no longer frees it, even when
            // the load throws.
            dictionary.LoadNicknameFromZVXDocument("X", nullptr, ParseZVXML(c.xml).release());
        } catch (std::int16_t status) {
            // The status is thrown as a plain 16-bit integer. An exception of another type would
            // pass this handler and fail the test.
            EXPECT_EQ(status, kNicknameBadShapeAlert);
            thrown = true;
        }
        EXPECT_EQ(thrown, c.thrown) << c.xml;
        EXPECT_EQ(dictionary.IsNicknameDefined("X"), c.defined) << c.xml;
    }
    dictionary.LoadNicknameFromZVXDocument("Y", nullptr, nullptr);  // an unreadable file
    EXPECT_FALSE(dictionary.IsNicknameDefined("Y"));
}

TEST_F(NicknameDictionary, AttachmentPointsAreCountedWhenTheContentChanges)
{
    CNickname* nickname = Add("Me", kMethyl);
    EXPECT_EQ(nickname->GetAttachmentCount(), 1);
    // The new structure has one ordinary node and no connection point, so the count must fall from
    // 1 to 0 and not keep the value worked out for the earlier content.
    nickname->SetContent(ParseZVXML("<ZVXML><page id=\"1\"><fragment id=\"2\"><n id=\"3\"/></fragment></page>"
                                    "</ZVXML>")
                             .release());
    EXPECT_EQ(nickname->GetAttachmentCount(), 0);
    // Two pages are not taken.
    nickname->SetContent(ParseZVXML("<ZVXML><page id=\"1\"/><page id=\"2\"/></ZVXML>").release());
    // The refused document does not leave the previous structure in place: the nickname ends up
    // with no content.
    EXPECT_FALSE(nickname->HasContent());
}

// The program's nickname folder (staged from the data tree) in the bundle, the user's folder in
// a sandbox, the real exchange reader and the real dictionary behind the text-object slot.
class NicknameFolders : public ::testing::Test {
protected:
    NicknameFolders()
    {
        // The active periodic table is shared by the process, so it is loaded only when no earlier
        // test has filled it.
        if (qk::qkPeriodicTable::m_pActiveTable->GetElements().empty())
            qk::qkPeriodicTable::m_pActiveTable->LoadDefault();
        // The generic names are global too. The tests run with just R and X, and the destructor
        // calls the same function without arguments to undo this.
        ResetGenericNamesForTesting({"R", "X"});
        // The copy below creates the Nicknames folder itself but not its parent, so SpecialPurpose
        // has to exist first.
        std::filesystem::create_directories(sandbox.Bundle() / "SpecialPurpose");
        std::filesystem::copy(std::filesystem::path(TOLVARINE_STAGED_DATA) / "SpecialPurpose" / "Nicknames",
                              sandbox.Bundle() / "SpecialPurpose" / "Nicknames");
        InstallTextObjectServices();
        dictionary.ClearNicknames();
    }
    ~NicknameFolders() override
    {
        dictionary.ClearNicknames();
        ResetGenericNamesForTesting();
    }

    // The temporary stream is closed at the end of its statement, so the text is on disk before
    // the dictionary looks for it. Binary mode keeps the bytes exactly as given.
    void WriteUserFile(const std::string& name, const std::string& text)
    {
        std::filesystem::create_directories(user);
        std::ofstream(user / name, std::ios::binary) << text;
    }

    // The label's formula as the chemistry core counts it, less the methyl that caps each bond
    // to the outside.
    std::map<std::string, double> LabelFormula(const std::string& text)
    {
        UndoDisabler noUndo(&document);
        ZVAtom* atom = page.MakeZVAtom({1000, 1000, 0}, nullptr, -1);
        ZVAtom* other = page.MakeZVAtom({1300, 1000, 0}, nullptr, -1);
        // The second atom gives the label something to attach to, so the parsed table has a bond
        // leading outside.
        page.MakeZVBond(other, atom, 1, 1, -1, -1, -1);
        atom->MakeLabel(nullptr)->SetText(text, false);
        LabelParserText parser(atom->GetLabel(), atom, false);
        EXPECT_EQ(parser.Result(), 0) << text;
        std::map<std::string, double> counts = labelkit::CoreCounts(parser.Table());
        // A negative index marks the end of a bond that lies outside the label. For Me the core
        // counts C2H6, the methyl and its cap; taking off one carbon and three hydrogens for the
        // one outside bond leaves CH3.
        for (const BondTabEntry& bond : parser.Table().bonds)
            if (bond.begin < 0 || bond.end < 0) {
                counts["C"] -= 1;
                counts["H"] -= 3;
            }
        // Elements that come to zero are dropped because the caller compares whole maps, where an
        // entry with count 0 would differ from an absent one.
        std::erase_if(counts, [](const auto& entry) { return entry.second == 0; });
        return counts;
    }

    // Members are built in this order, and later ones rely on earlier ones: the documents variable
    // and the user path need the sandbox root, and the page needs the document. Destruction runs
    // in reverse, so the sandbox goes last.
    platformtest::Sandbox sandbox{"nicknames"};
    platformtest::EnvVar documents{"XDG_DOCUMENTS_DIR", (sandbox.Root() / "Documents").string()};
    std::filesystem::path user = sandbox.Root() / "Documents/Tolvarine/Nicknames";
    TestServices services;
    // The dictionary reads and writes its files through this service slot, so the folder tests
    // need a real reader here.
    ScopedService<ZvDocumentIOService> reader{ZvServices::DocumentIO(), MakeDocumentWriter()};
    ScopedService<ZvTextLayoutService> layout{ZvServices::TextLayout(), std::make_shared<PasteLayout>()};
    ScopedService<ZvViewService> view{ZvServices::View(), std::make_shared<PasteView>()};
    TestDocument document;
    Page& page = document.NewPage();
    CNicknameParser& dictionary = *CNicknameParser::GetInstance();
};

TEST_F(NicknameFolders, StartUpRegistersNamesAndReadsEachFileOnFirstUse)
{
    WriteUserFile("Me.zvxml", "<ZVXML><page id=\"1\"/><page id=\"2\"/></ZVXML>");
    WriteUserFile("Broken.zvxml", "<ZVXML><page");
    Nicknames_loadNicknames();
    for (const char* name : {"Me", "Ph", "tBu", "Boc", "Fmoc", "TMS", "CO2Et", "Gly", "Trp", "Broken"})
        EXPECT_TRUE(dictionary.IsNicknameDefined(name)) << name;
    // Registration takes the names from the files without parsing them, which is why the broken
    // file and the two-page file are listed like the others.
    for (const CNickname* nickname : dictionary.GetNicknames())
        EXPECT_FALSE(nickname->HasContent()) << nickname->GetName();

    // The user's file of a name hides the bundle's, and its bad shape comes at first use.
    EXPECT_THROW(dictionary.GetNickname("Me")->GetContent(), std::int16_t);
    EXPECT_FALSE(dictionary.GetNickname("Me")->HasContent());
    // An unreadable file leaves its nickname empty.
    EXPECT_EQ(dictionary.GetNickname("Broken")->GetContent(), nullptr);
    // The table is an empty one and not null, so a caller can go through its atoms without a
    // check.
    EXPECT_TRUE(dictionary.GetNickname("Broken")->GetContentAsAtomBondTable()->atoms.empty());

    CNickname* ala = dictionary.GetNickname("Ala");
    // Asking for the content reads the file, so the attachment count that follows is taken from a
    // loaded structure.
    ASSERT_NE(ala->GetContent(), nullptr);
    EXPECT_EQ(ala->GetAttachmentCount(), 2);
    EXPECT_EQ(dictionary.GetNickname("Ph")->GetContent() != nullptr, true);
    EXPECT_EQ(dictionary.GetNickname("Ph")->GetAttachmentCount(), 1);

    // Eager loading stops at the bad file.
    dictionary.ClearNicknames();
    // With false the structures are read during the call, so the user's two-page Me throws here
    // and not at first use.
    EXPECT_THROW(dictionary.LoadNicknamesFromFolder(false), std::int16_t);
}

TEST_F(NicknameFolders, EveryShippedNicknameReadsBackAsAStructure)
{
    dictionary.LoadNicknamesFromFolder(false);
    // The lower bound keeps the loop below from passing on an empty or half-filled dictionary.
    ASSERT_GE(dictionary.GetNicknames().size(), 41u);
    for (CNickname* nickname : dictionary.GetNicknames()) {
        const AtomBondTable* table = nickname->GetContentAsAtomBondTable();
        EXPECT_FALSE(table->atoms.empty()) << nickname->GetName();
        // The attachment count and the table are two views of one structure: the bonds with a
        // negative end must number the same as the attachments, two for Ala and one for Ph.
        int outside = 0;
        for (const BondTabEntry& bond : table->bonds)
            outside += bond.begin < 0 || bond.end < 0;
        EXPECT_EQ(outside, nickname->GetAttachmentCount()) << nickname->GetName();
    }
}

TEST_F(NicknameFolders, LabelsWithTheShippedNicknamesGiveTheFormulaAChemistExpects)
{
    Nicknames_loadNicknames();
    using F = std::map<std::string, double>;
    // Composite labels check that a nickname is found inside a longer text. NHBoc is Boc, C5H9O2,
    // plus one N and one H, which gives C5H10NO2; OBoc adds one oxygen to Boc and so has three.
    const std::pair<const char*, F> cases[] = {
        {"Me", F{{"C", 1}, {"H", 3}}},
        {"Ph", F{{"C", 6}, {"H", 5}}},
        {"tBu", F{{"C", 4}, {"H", 9}}},
        {"Boc", F{{"C", 5}, {"H", 9}, {"O", 2}}},
        {"OMe", F{{"C", 1}, {"H", 3}, {"O", 1}}},
        {"OBoc", F{{"C", 5}, {"H", 9}, {"O", 3}}},
        {"CO2Et", F{{"C", 3}, {"H", 5}, {"O", 2}}},
        {"NHBoc", F{{"C", 5}, {"H", 10}, {"N", 1}, {"O", 2}}},
        {"Ts", F{{"C", 7}, {"H", 7}, {"O", 2}, {"S", 1}}},
        {"TMS", F{{"C", 3}, {"H", 9}, {"Si", 1}}},
        {"Fmoc", F{{"C", 15}, {"H", 11}, {"O", 2}}},
    };
    for (const auto& [label, formula] : cases)
        EXPECT_EQ(LabelFormula(label), formula) << label;
}

TEST_F(NicknameFolders, TheAminoAcidsAreResiduesJoinedAtTheirAminoAndCarboxylEnds)
{
    dictionary.LoadNicknamesFromFolder(false);
    // The residue in a chain, -NH-CHR-CO- (the amino acid less water).
    const std::pair<const char*, const char*> cases[] = {
        {"Gly", "C2H3NO"},  {"Ala", "C3H5NO"},   {"Ser", "C3H5NO2"},  {"Pro", "C5H7NO"},  {"Val", "C5H9NO"},
        {"Thr", "C4H7NO2"}, {"Cys", "C3H5NOS"},  {"Leu", "C6H11NO"},  {"Ile", "C6H11NO"}, {"Asn", "C4H6N2O2"},
        {"Asp", "C4H5NO3"}, {"Gln", "C5H8N2O2"}, {"Lys", "C6H12N2O"}, {"Glu", "C5H7NO3"}, {"Met", "C5H9NOS"},
        {"His", "C6H7N3O"}, {"Phe", "C9H9NO"},   {"Arg", "C6H12N4O"}, {"Tyr", "C9H9NO2"}, {"Trp", "C11H10N2O"},
    };
    for (const auto& [name, formula] : cases) {
        CNickname* residue = dictionary.GetNickname(name);
        ASSERT_NE(residue, nullptr) << name;
        EXPECT_EQ(residue->GetAttachmentCount(), 2) << name;
        const AtomBondTable& table = *residue->GetContentAsAtomBondTable();
        std::map<std::string, double> counts = labelkit::CoreCounts(table);
        std::map<int, int> ends;  // attachment number to the element it holds
        // Both chain ends carry a methyl cap in the count. Glycine is counted as C4H9NO, and
        // removing CH3 twice leaves C2H3NO.
        for (const BondTabEntry& bond : table.bonds)
            if (bond.begin < 0 || bond.end < 0) {
                counts["C"] -= 1;
                counts["H"] -= 3;
                const int inner = bond.begin < 0 ? bond.end : bond.begin;
                // The outside end holds the attachment number negated, so the smaller index, -1 or
                // -2, gives 1 or 2. The other index points at the atom inside the residue that
                // holds the attachment.
                ends[-std::min<int>(bond.begin, bond.end)] = table.atoms[static_cast<std::size_t>(inner)].element;
            }
        std::string text;
        // The text follows this fixed order, leaves out absent elements and writes no figure for a
        // count of one, to match the strings in the table. An element outside these five would not
        // show up.
        for (const char* symbol : {"C", "H", "N", "O", "S"})
            if (const double n = counts[symbol]; n != 0)
                text += symbol + (n != 1 ? std::to_string(static_cast<int>(n)) : "");
        EXPECT_EQ(text, formula) << name;
        // The amino end first, the carbonyl carbon second.
        EXPECT_EQ(ends, (std::map<int, int>{{1, 7}, {2, 6}})) << name;
    }
}

TEST_F(NicknameFolders, SavingWritesTheUsersFolderAndReplacesTheOldFile)
{
    CNickname* nickname = new CNickname("Xy", ParseZVXML(kMethyl).release());
    dictionary.AddNickname(nickname);
    dictionary.SaveNicknameToFolder(nickname);
    // The second save must overwrite the first: the folder is then expected to hold a single
    // entry, with no copy or leftover beside it.
    dictionary.SaveNicknameToFolder(nickname);
    ASSERT_TRUE(std::filesystem::exists(user / "Xy.zvxml"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(user), std::filesystem::directory_iterator()), 1);

    // Emptying the set first means that the Xy found after loading can only have come from the
    // saved file.
    dictionary.ClearNicknames();
    dictionary.LoadNicknamesFromFolder(false);
    ASSERT_TRUE(dictionary.IsNicknameDefined("Xy"));
    EXPECT_EQ(dictionary.GetNickname("Xy")->GetAttachmentCount(), 1);

    // Deleting removes the user's file; a bundled one is hidden and stays.
    dictionary.DeleteNicknameByName("Xy");
    EXPECT_FALSE(std::filesystem::exists(user / "Xy.zvxml"));
    dictionary.DeleteNicknameByName("Ms");
    EXPECT_FALSE(dictionary.IsNicknameDefined("Ms"));
    EXPECT_TRUE(std::filesystem::exists(sandbox.Bundle() / "SpecialPurpose/Nicknames/Ms.zvxml"));
    dictionary.ClearNicknames();
    Nicknames_loadNicknames();
    // The hiding outlasts both the clearing and a fresh registration, so it is kept apart from the
    // entries themselves. Finding Ts shows that the folder really was read again.
    EXPECT_FALSE(dictionary.IsNicknameDefined("Ms"));
    EXPECT_TRUE(dictionary.IsNicknameDefined("Ts"));
}

}  // namespace

namespace {

// A residue's hidden structure: a carbon holding one-bond atoms with the given labels.
class ResidueProtection : public ::testing::Test {
protected:
    ResidueProtection()
    {
        if (qk::qkPeriodicTable::m_pActiveTable->GetElements().empty())
            qk::qkPeriodicTable::m_pActiveTable->LoadDefault();
        InstallTextObjectServices();
    }

    // The first label sits at x 1300 and the next at 1600, each on its own single bond to the
    // centre. The set handed to the parser holds the centre, the end atoms and the bonds.
    std::unique_ptr<ContractedLabelParser> Hidden(const std::vector<std::string>& labels)
    {
        UndoDisabler noUndo(&document);
        ZVObjectSet<ZVObject*> objects;
        ZVAtom* centre = page.MakeZVAtom({1000, 1000, 0}, nullptr, -1);
        objects.insert(centre);
        double x = 1300;
        std::vector<ZVAtom*> ends;
        for (std::size_t i = 0; i < labels.size(); ++i, x += 300) {
            ends.push_back(page.MakeZVAtom({x, 1000, 0}, nullptr, -1));
            objects.insert(ends.back());
            objects.insert(page.MakeZVBond(centre, ends.back(), 1, 1, -1, -1, -1));
        }
        // Labelled once bonded, as a drawn label is.
        for (std::size_t i = 0; i < labels.size(); ++i)
            ends[i]->MakeLabel(nullptr)->SetText(labels[i], false);
        // The label owns its hidden objects, which are off the page.
        for (ZVObject* object : objects)
            page.RemoveObject(object);
        return std::make_unique<ContractedLabelParser>(objects, AtomBondTable(), nullptr, 0);
    }

    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
};

TEST_F(ResidueProtection, TheGroupGoesOnTheAmineOrTheHydroxylOxygen)
{
    struct NicknameDictionaryCase {
        std::vector<std::string> labels;
        const char* text;
        const char* group;
        const char* atom;
    };
    // A leading O in the text asks for a hydroxyl and is cut off, so OBn puts Bn on OH. Other
    // names ask for an amine, and Boc finds NH2 even when OH comes first. With no fitting atom, as
    // for Trt beside SH, the group is empty and the atom stays null.
    for (const NicknameDictionaryCase& c :
         {NicknameDictionaryCase{{"NH2", "OH"}, "OBn", "Bn", "OH"},
          NicknameDictionaryCase{{"OH", "NH2"}, "Boc", "Boc", "NH2"}, NicknameDictionaryCase{{"OH"}, "Boc", "", ""},
          NicknameDictionaryCase{{"NH2"}, "OtBu", "", ""}, NicknameDictionaryCase{{"SH"}, "Trt", "", ""}}) {
        auto hidden = Hidden(c.labels);
        std::string text = c.text;
        ZVAtom* atom = nullptr;
        EXPECT_EQ(GetStrProtect(text, hidden.get(), atom), c.group) << c.text;
        EXPECT_EQ(atom != nullptr ? atom->GetLabel()->GetText() : "", c.atom) << c.text;
    }
}

TEST_F(ResidueProtection, TheProtectingGroupJoinsTheHiddenStructure)
{
    auto hidden = Hidden({"NH2"});
    std::string text = "Boc";
    ZVAtom* amine = nullptr;
    std::string group = GetStrProtect(text, hidden.get(), amine);
    ASSERT_NE(amine, nullptr);
    const std::size_t before = hidden->GetObjects().size();
    ProtectResidue(hidden.get(), amine, group);
    // The two new objects are the group's atom and the bond that ties it to the amine.
    ASSERT_EQ(hidden->GetObjects().size(), before + 2);
    // One bond leads to the centre and the other to the group. The new bond is last in the list,
    // which is how the added atom is found below.
    EXPECT_EQ(amine->GetBonds().size(), 2u);
    ZVAtom* added = amine->GetBonds().back()->OtherAtom(amine);
    EXPECT_EQ(added->GetLabel()->GetText(), "Boc");
    EXPECT_NE(added->GetLabel()->GetParser(), nullptr);
    // Hidden inside the label, not on the page.
    EXPECT_EQ(page.GetObjects().count(added), 0u);
    EXPECT_EQ(page.GetObjects().count(amine->GetBonds().back()), 0u);
}

// The group's label is read as a typed label is, while it is bonded to the hidden oxygen: a text
// parser whose table holds the methyl carbon, with the one bond out to the oxygen.
TEST_F(ResidueProtection, TheGroupsLabelIsReadAsItIsPlaced)
{
    auto hidden = Hidden({"OH"});
    std::string text = "OCH3";
    ZVAtom* oxygen = nullptr;
    std::string group = GetStrProtect(text, hidden.get(), oxygen);
    ASSERT_NE(oxygen, nullptr);
    ProtectResidue(hidden.get(), oxygen, group);
    ZVAtom* added = oxygen->GetBonds().back()->OtherAtom(oxygen);
    auto* parser = dynamic_cast<LabelParserDerived*>(added->GetLabel()->GetParser());
    ASSERT_NE(parser, nullptr);
    // The cast to a reference throws if the parser is of another kind, so the checks after it run
    // only on a text parser.
    const AtomBondTable& table = dynamic_cast<LabelParserText&>(*parser).Table();
    ASSERT_FALSE(table.atoms.empty()) << "the label was left unread";
    // The O of OCH3 was taken off when the group was split, so the label reads CH3 and its first
    // atom is carbon.
    EXPECT_EQ(table.atoms.front().element, 6);
    EXPECT_EQ(parser->Result(), 0);
    EXPECT_EQ(parser->TotalAttachOut(), 1);
}

TEST_F(ResidueProtection, OnlyResiduesAreAskedAndTheDeferredUpdatesComeBack)
{
    UndoDisabler noUndo(&document);
    ZVAtom* plain = page.MakeZVAtom({0, 0, 0}, nullptr, -1);
    // A nonzero starting value shows that the function puts back what it found and does not simply
    // reset the counter to zero.
    gDeferUpdate = 2;
    EXPECT_EQ(EditNicknames(nullptr, ""), 0);
    EXPECT_EQ(EditNicknames(plain, "Boc"), 0);
    plain->MakeLabel(nullptr)->SetText("OMe", false);
    EXPECT_EQ(EditNicknames(plain, "Boc"), 0);  // labelled, but no residue
    EXPECT_EQ(gDeferUpdate, 2);
    // The counter is global, so leaving it at 2 would carry over into later tests.
    gDeferUpdate = 0;
}

}  // namespace
