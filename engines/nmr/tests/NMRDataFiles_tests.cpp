/*
 * The tests here write small key files into a temporary data folder, load them through the shared
 * ResourceManager, and check the parsed tables, return codes, status messages and printed output.
 * Files are written plain or enciphered; the enciphered route needs the keys set before the files
 * are written, and still set when they are loaded. The single-file tests go through two helpers
 * that turn a thrown int into a return value, and increment tables can attach only to
 * substructures that are already loaded. Because the manager and its keys outlive a test, the
 * fixture resets the engine before and after each one.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "NMRTestKit.h"

using Spinquill::ResourceManager;

namespace {

// Base shifts in tenths of ppm: benzene 128.5, ethane 5.7 and methane -2.3.
const char* const kSubstructures13C = "!version 1\n"
                                      "benzene\n"
                                      "6 6 0 benzene\n"
                                      "C a1285\nC a1285\nC a1285\nC a1285\nC a1285\nC a1285\n"
                                      "1 2 2\n2 3 1\n3 4 2\n4 5 1\n5 6 2\n6 1 1\n"
                                      "*\n"
                                      "!ethane {a comment\n"
                                      "2 1 1\n"
                                      "!CH3 correction\n"
                                      "C a57\nC a57\n"
                                      "1 2 1\n"
                                      "*\n"
                                      "methane\n"
                                      "1 0 0\n"
                                      "C a-23\n"
                                      "*\n";

// The number under a table name is the count of values per row, not of rows: benzene declares 3
// and has two rows. The propane table has no matching substructure in the list above.
const char* const kIncrements13C = "benzene\n"
                                   "3\n"
                                   "Me\t93\t7\t-29\n"
                                   "Cl\t62\t_\t-19\n"
                                   "*\n"
                                   "propane\n"
                                   "1\n"
                                   "Me\t1\n"
                                   "*\n"
                                   "ethane\n"
                                   "1\n"
                                   "OH\t480\n"
                                   "*\n";

// Base shifts in hundredths of ppm: methane 0.23.
const char* const kSubstructures1H = "methane\n1 0 0\nC a23\n*\n";
// An increment file may hold no table at all; the loader accepts a lone version line.
const char* const kNoIncrements = "!version 1\n";

// Shared tail of the keys: 90 characters, which follow a 10-character part belonging to the file
// and so make 100 in all.
const char* const kFixedKey =
    "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff00112233445566778899aabbcc";

// RC4 combines the text with a key stream by exclusive or, so the call that deciphers also
// enciphers. The text is a by-value copy changed in place, and its length is passed on because
// enciphered bytes may include zeros. Without a key for the name the text comes back unchanged.
std::string Enciphered(std::string text, const char* name)
{
    translateRC4(text.data(), static_cast<int>(text.size()), name);
    return text;
}

// With encipher set, SetKeys must have run first, or the files would silently be written plain. No
// similarity files are written here, so loads that follow report those as failed unless the test
// adds some.
void WriteKeyFiles(const nmrtest::DataFolder& folder, bool encipher)
{
    auto put = [&](const char* name, const char* text) {
        folder.Write(name, encipher ? Enciphered(text, name) : std::string(text));
    };
    put("substrkey.c13", kSubstructures13C);
    put("incremkey.c13", kIncrements13C);
    put("substrkey0.h1", kSubstructures1H);
    put("incremkey0.h1", kNoIncrements);
    put("substrkey1.h1", kSubstructures1H);
    put("incremkey1.h1", kNoIncrements);
    // The parser is not exercised by this text: the load test expects it back verbatim in
    // couplingText.
    put("couplkey.h1", "couplings\n");
}

// Gives the seven key files and the ten similarity files their own key parts. The parts differ in
// their last digit, so a mix-up between two key files shows as unreadable data.
void SetKeys()
{
    auto& keys = Spinquill::CipherKeys::Get();
    keys.Set("fixed", kFixedKey);
    const char* names[] = {"substrkey.c13", "incremkey.c13", "substrkey0.h1", "incremkey0.h1",
                           "substrkey1.h1", "incremkey1.h1", "couplkey.h1"};
    int n = 0;
    for (const char* name : names)
        keys.Set(name, "0a1b2c3d4" + std::to_string(n++));
    for (int level = 1; level <= 5; ++level) {
        keys.Set("similkey" + std::to_string(level) + ".h1", "5e6f7a8b9" + std::to_string(level));
        keys.Set("similkey" + std::to_string(level) + ".c13", "1f2e3d4c5" + std::to_string(level));
    }
}

// Google Test builds a new fixture object for each test, so the folder starts fresh, while the
// resources reference always leads to the same singleton.
class NMRData : public ::testing::Test {
protected:
    void SetUp() override { nmrtest::ResetEngine(); }
    void TearDown() override { nmrtest::ResetEngine(); }

    ResourceManager& resources = ResourceManager::GetInstance();
    nmrtest::DataFolder folder;
};

// Reads one substructure file; the thrown code, or 0.
int LoadSubstructures(ResourceManager& resources, const nmrtest::DataFolder& folder, const std::string& text)
{
    // Writing under the same name replaces the text of the previous call, so one test can try many
    // variants in a loop.
    folder.Write("substrkey.c13", text);
    try {
        resources.Load_Substructures(folder.Path(), 7);
        // After a 0 the new list hangs on resources.subList and the caller has to free it with
        // DeleteSub; after an error code the callers free nothing.
        return 0;
    } catch (int code) {
        return code;
    }
}

// Needs a list from LoadSubstructures that has not been freed yet, since tables are attached by
// name to the records in resources.subList.
int LoadIncrements(ResourceManager& resources, const nmrtest::DataFolder& folder, const std::string& text)
{
    folder.Write("incremkey.c13", text);
    try {
        resources.Load_IncFile(folder.Path(), 7);
        return 0;
    } catch (int code) {
        return code;
    }
}

// Wraps the parts into a record named x. The header gets its newline here, but atoms and bonds
// must bring their own: "1 0 0" with "C a10\n" gives "x\n1 0 0\nC a10\n*\n".
std::string OneRecord(const std::string& header, const std::string& atoms, const std::string& bonds = "")
{
    return "x\n" + header + "\n" + atoms + bonds + "*\n";
}

}  // namespace

TEST(NMRCipher, PublishedRc4Vector)
{
    rc4_key key;
    const unsigned char keyBytes[] = {'K', 'e', 'y'};
    prepare_key(keyBytes, 3, &key);
    char text[] = "Plaintext";
    rc4(text, 9, &key);
    const unsigned char expected[] = {0xBB, 0xF3, 0x16, 0xE8, 0xD9, 0x40, 0xAF, 0x0A, 0xD3};
    // The result is binary, so it is compared as nine raw bytes rather than as a string; the
    // terminator was left out of the enciphering too.
    EXPECT_EQ(std::memcmp(text, expected, 9), 0);
}

TEST_F(NMRData, DecipheringNeedsAListedNameAndAKey)
{
    SetKeys();
    char text[] = "some text";
    // Two cases that must leave the text alone: a length of zero under a listed name, and a name
    // outside the list.
    translateRC4(text, 0, "substrkey.c13");
    translateRC4(text, 9, "other.h1");
    EXPECT_STREQ(text, "some text");
    translateRC4(text, 9, "substrkey.c13");
    EXPECT_STRNE(text, "some text");
    // The second pass with the same key restores the text, which also shows that the key stream
    // starts anew on each call.
    translateRC4(text, 9, "substrkey.c13");
    EXPECT_STREQ(text, "some text");
    // Similarity files share a key per level and nucleus.
    EXPECT_EQ(Spinquill::CipherKeys::Get().KeyText("similkey2.h1"), std::string("5e6f7a8b92") + kFixedKey);
    EXPECT_EQ(Spinquill::CipherKeys::Get().KeyText("similkey2.c13"), std::string("1f2e3d4c52") + kFixedKey);
    // With the keys gone, a listed name no longer changes anything, which is what lets plain files
    // load without keys.
    Spinquill::CipherKeys::Get().Clear();
    translateRC4(text, 9, "substrkey.c13");
    EXPECT_STREQ(text, "some text");
}

TEST_F(NMRData, KeySettingsFile)
{
    // Covers a comment line, blanks around names and values, and a line without an equals sign,
    // which is skipped without failing the load.
    folder.Write("keys", "# data keys\nfixed = abc\n substrkey.c13=0123456789 \nnonsense\n");
    auto& keys = Spinquill::CipherKeys::Get();
    ASSERT_TRUE(keys.LoadFile(folder.Path() + "keys"));
    EXPECT_EQ(keys.KeyText("substrkey.c13"), "0123456789abc");
    // The fixed part alone does not make a key: a file with no entry of its own gets an empty
    // text, not "abc".
    EXPECT_EQ(keys.KeyText("incremkey.c13"), "");
    EXPECT_FALSE(keys.LoadFile(folder.Path() + "absent"));
}

TEST_F(NMRData, SolventChoice)
{
    struct Case {
        const char* name;
        int set;
        bool known;
    } const cases[] = {{"CDCl3", 0, true},   {"DMSO", 1, true},        {"CCl4", 0, true},         {"D2O", 1, true},
                       {"DMSO-d6", 1, true}, {"CDCl3 (dry)", 0, true}, {"Chloroform-d", 1, false}};
    for (const Case& c : cases) {
        // 7 is neither expected result, so the check below proves that SetSolvent assigned the
        // set. An unknown name returns false but still selects set 1.
        resources.solventSet = 7;
        EXPECT_EQ(resources.SetSolvent(c.name), c.known) << c.name;
        EXPECT_EQ(resources.solventSet, c.set) << c.name;
    }
    // The offered list is shorter than what is accepted: CCl4 and D2O are recognised above but not
    // listed.
    EXPECT_EQ(GetSolventTypes(), (std::vector<std::string>{"CDCl3", "DMSO"}));
}

TEST_F(NMRData, KeyFilesParsePlainAndEnciphered)
{
    for (bool encipher : {false, true}) {
        // The second pass must not see the tables of the first, or a failed enciphered load could
        // pass on old data.
        nmrtest::ResetEngine();
        if (encipher)
            SetKeys();
        WriteKeyFiles(folder, encipher);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_TRUE(LoadNMRData(folder.Path(), folder.Path()));
        testing::internal::GetCapturedStdout();
        const std::string errors = testing::internal::GetCapturedStderr();
        // Missing similarity data is reported on the error stream but does not make LoadNMRData
        // return false.
        EXPECT_NE(errors.find("Loading of Simdata level=3 failed"), std::string::npos);
        ASSERT_TRUE(resources.loaded);

        SubstructureType* benzene = resources.subList13C;
        ASSERT_NE(benzene, nullptr);
        EXPECT_EQ(benzene->name, "benzene");
        EXPECT_EQ(benzene->configKind, 1);
        EXPECT_EQ(benzene->nRings, 1);
        for (const SubAtomType& atom : benzene->atoms) {
            EXPECT_EQ(atom.atomClass, 400);
            EXPECT_EQ(atom.freeValence, 1);
            EXPECT_EQ(atom.smallestRing, 6);
            EXPECT_EQ(atom.posLetter, 'a');
            EXPECT_EQ(atom.baseShift, 1285);
            // The file gives the ring alternating orders 2 and 1; after loading both read 4, the
            // aromatic order. Two such bonds use 3 of carbon's 4 valences, hence the free valence
            // of 1.
            EXPECT_EQ(atom.bondOrders[0], 4);
            EXPECT_EQ(atom.bondOrders[1], 4);
        }
        ASSERT_TRUE(benzene->incTable);
        ASSERT_EQ(benzene->incTable->nLines, 2);
        EXPECT_EQ(benzene->incTable->lines[1].name, "Cl");
        // The underscore in the file is stored as 5000, the marker for a missing value, so readers
        // must test for it before adding increments.
        EXPECT_EQ(benzene->incTable->lines[1].values, (std::vector<int>{62, 5000, -19}));

        SubstructureType* ethane = benzene->next;
        ASSERT_NE(ethane, nullptr);
        // The name drops the leading exclamation mark and everything from the brace on, but keeps
        // the blank before the brace.
        EXPECT_EQ(ethane->name, "ethane ");
        EXPECT_TRUE(ethane->relaxedMatch);
        EXPECT_EQ(ethane->corrections, (std::list<std::string>{"CH3 correction"}));
        EXPECT_EQ(ethane->atoms[0].freeValence, 3);
        // Points into the same list, at the first record without a ring; benzene comes earlier but
        // has one.
        EXPECT_EQ(resources.firstAcyclic13C, ethane);
        // The increment table named "ethane" does not match the record "ethane " exactly.
        EXPECT_FALSE(ethane->incTable);
        SubstructureType* methane = ethane->next;
        ASSERT_NE(methane, nullptr);
        EXPECT_EQ(methane->atoms[0].baseShift, -23);
        EXPECT_EQ(methane->atoms[0].freeValence, 4);
        EXPECT_EQ(methane->next, nullptr);

        ASSERT_NE(resources.subList1H[0], nullptr);
        EXPECT_EQ(resources.subList1H[0]->atoms[0].baseShift, 23);
        // Both proton sets are on disk, yet only set 0 has been read at this point.
        EXPECT_EQ(resources.subList1H[1], nullptr);
        EXPECT_EQ(resources.couplingText, "couplings\n");
        // The similarity system exists even when none of its levels could be read, so an empty
        // level list differs from a null pointer.
        ASSERT_NE(resources.simSystem1H, nullptr);
        EXPECT_TRUE(resources.simSystem1H->levels.empty());
    }
}

TEST_F(NMRData, WrongKeyIsAReadError)
{
    SetKeys();
    WriteKeyFiles(folder, true);
    // Changed after writing, so the file is still enciphered under the old key and deciphers to
    // noise.
    Spinquill::CipherKeys::Get().Set("substrkey.c13", "ffffffffff");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(LoadNMRData(folder.Path(), folder.Path()));
    testing::internal::GetCapturedStdout();
    nmrtest::TestMolecule methane;
    methane.Atom("C");
    Spinquill::Results results;
    // The prediction tries the files again and returns the failure as its result text; the thrown
    // code does not reach the caller.
    EXPECT_EQ(CalcNMR(&methane, 1, &results, 400, 0, true, false, 0, 0, 5001, 0.8),
              "Error encountered while reading 'substrkey.c13'!");
}

TEST_F(NMRData, MissingFiles)
{
    WriteKeyFiles(folder, false);
    // True although no similarity file exists, so those do not count as required.
    EXPECT_TRUE(HasNMRDataFiles(folder.Path()));
    folder.Remove("couplkey.h1");
    EXPECT_FALSE(HasNMRDataFiles(folder.Path()));
    EXPECT_FALSE(HasNMRDataFiles(folder.Path() + "nowhere/"));

    // Without the coupling file the load fails before the similarity data.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(LoadNMRData(folder.Path(), folder.Path()));
    testing::internal::GetCapturedStdout();
    // Null, not an empty system, shows that loading stopped before the similarity stage.
    EXPECT_EQ(resources.simSystem13C, nullptr);
    EXPECT_EQ(resources.couplingLength, 0);
    ASSERT_NE(resources.subList13C, nullptr);
    // A failed load leaves the tables to the next prediction; release frees nothing.
    ReleaseNMRData();
    EXPECT_NE(resources.subList13C, nullptr);

    // The DMSO set is read on first use and again after each failure.
    resources.solventSet = 1;
    folder.Remove("substrkey1.h1");
    // The second round shows that a failure is not remembered as a finished load: the missing file
    // raises -8 again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            resources.LoadStuff(folder.Path(), 1);
            FAIL();
        } catch (int code) {
            EXPECT_EQ(code, -8);
        }
    }
    EXPECT_THROW(resources.Load_Substructures(folder.Path(), 3), int);
}

TEST_F(NMRData, SimilarityLevels)
{
    WriteKeyFiles(folder, false);
    // Level 3 is left out to show that a gap does not stop levels 4 and 5. The list closes up, so
    // index 2 holds level 4 and code must go by the level field.
    for (int level : {1, 2, 4, 5})
        folder.Write("similkey" + std::to_string(level) + ".h1", "!version 2\nlevel " + std::to_string(level));
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(LoadNMRData(folder.Path(), folder.Path()));
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_NE(resources.simSystem1H, nullptr);
    std::vector<int> levels;
    for (const auto& level : resources.simSystem1H->levels)
        levels.push_back(level.level);
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(resources.simSystem1H->levels[0].data, "!version 2\nlevel 1");
    EXPECT_NE(out.find("RC4_ON, trying to load similkey3.h1\n"), std::string::npos);
    EXPECT_NE(out.find("RC4_OFF, trying to load Usimilvec1.c13\n"), std::string::npos);
    EXPECT_NE(errors.find("Loading of Simdata level=3 failed\n"), std::string::npos);
    // Five user files per nucleus are missing, and all system 13C files.
    size_t lines = 0;
    for (size_t at = errors.find("failed"); at != std::string::npos; at = errors.find("failed", at + 1))
        ++lines;
    // One missing proton level, five system 13C levels and five user files for each of the two
    // nuclei: 1 + 5 + 10 = 16.
    EXPECT_EQ(lines, 16u);
}

TEST_F(NMRData, ConfigurationWords)
{
    // The words are case-sensitive: "axial" gives 6 while "Axial" makes the record malformed. An
    // empty word or a brace comment counts as no word and gives 0.
    struct Case {
        const char* word;
        int kind;  // -9 when the record is malformed
    } const cases[] = {{"", 0},           {"{note", 0},  {"s", 0},      {"axial", 6}, {"trans", 4},
                       {"benzene", 1},    {"double", 3}, {"alpha", 1},  {"amide", 0}, {"cis", 4},
                       {"equatorial", 6}, {"x", -9},     {"Axial", -9}, {"5", -9}};
    for (const Case& c : cases) {
        const int code = LoadSubstructures(resources, folder, OneRecord(std::string("1 0 0 ") + c.word, "C a10\n"));
        if (c.kind < 0) {
            EXPECT_EQ(code, -9) << c.word;
            continue;
        }
        ASSERT_EQ(code, 0) << c.word;
        EXPECT_EQ(resources.subList->configKind, c.kind) << c.word;
        ResourceManager::DeleteSub(resources.subList);
    }
}

TEST_F(NMRData, AtomLines)
{
    // A number with a position letter is a shift, a bare one is normally the free valence: "C 2"
    // has no shift (5000) and valence 2. In an axial record the first bare number is the second
    // shift, so "C a150 4" yields shift2 4 and the default valence 4, and a valence needs a third
    // number.
    struct Case {
        const char* header;
        const char* atom;
        int shift, shift2, valence;
    } const cases[] = {{"1 0 0", "C a125\n", 125, 0, 4},
                       {"1 0 0", "C 2\n", 5000, 0, 2},
                       {"1 0 0 axial", "C a150 130 4\n", 150, 130, 4},
                       {"1 0 0 axial", "C a150 4\n", 150, 4, 4},
                       {"1 0 0", "N\tb-12\t3 {x\n", -12, 0, 3},
                       {"1 0 0", "O\n", 5000, 0, 2},
                       {"1 0 0", "S {c\n", 5000, 0, 2}};
    for (const Case& c : cases) {
        ASSERT_EQ(LoadSubstructures(resources, folder, OneRecord(c.header, c.atom)), 0) << c.atom;
        const SubAtomType& atom = resources.subList->atoms[0];
        EXPECT_EQ(atom.baseShift, c.shift) << c.atom;
        EXPECT_EQ(atom.baseShift2, c.shift2) << c.atom;
        EXPECT_EQ(atom.freeValence, c.valence) << c.atom;
        ResourceManager::DeleteSub(resources.subList);
    }
    EXPECT_EQ(LoadSubstructures(resources, folder, OneRecord("1 0 0", "H a1\n")), -9);
    EXPECT_EQ(StatusMessage(), "Do not write H atoms in substructures!");
    EXPECT_EQ(LoadSubstructures(resources, folder, OneRecord("1 0 0", "Xy a1\n")), -9);
    EXPECT_EQ(StatusMessage(), "Unknown element 'Xy' encountered in substructure x!");
    // A record without atoms is malformed, and so is a bond that names atom 3 when the record has
    // one atom.
    EXPECT_EQ(LoadSubstructures(resources, folder, OneRecord("0 0 0", "C\n")), -9);
    EXPECT_EQ(LoadSubstructures(resources, folder, OneRecord("1 1 0", "C\n", "1 3 1\n")), -9);
}

TEST_F(NMRData, AromaticValenceAndAttachment)
{
    // Pyridine-like ring of aromatic bonds: ring atoms use 3.0, the one bonded to the attachment
    // point 4.0; the attachment atom is recorded.
    std::string atoms, bonds;
    // Builds the bonds 1-2 to 5-6 and closes the ring with 6-1, as (5 + 1) % 6 + 1 is 1.
    for (int i = 0; i < 6; ++i) {
        atoms += "C\n";
        bonds += std::to_string(i + 1) + " " + std::to_string((i + 1) % 6 + 1) + " 4\n";
    }
    // The seventh bond starts at atom 0, the attachment point. File numbers count from 1 and
    // stored indices from 0, so atom 3 becomes attachAtom 2.
    ASSERT_EQ(LoadSubstructures(resources, folder, OneRecord("6 7 0", atoms, bonds + "0 3 1\n")), 0);
    SubstructureType* sub = resources.subList;
    EXPECT_EQ(sub->attachAtom, 2);
    EXPECT_EQ(sub->atoms[0].freeValence, 1);
    EXPECT_EQ(sub->atoms[2].freeValence, 0);
    ResourceManager::DeleteSub(sub);

    // Naphthalene's fusion carbon: three aromatic bonds count 4.0.
    std::string fused = "1 2 4\n2 3 4\n3 4 4\n4 5 4\n5 6 4\n6 1 4\n5 7 4\n7 8 4\n8 9 4\n9 10 4\n10 6 4\n";
    ASSERT_EQ(LoadSubstructures(resources, folder, OneRecord("10 11 0", "C\nC\nC\nC\nC\nC\nC\nC\nC\nC\n", fused)), 0);
    // Three aromatic bonds at 1.5 would add up to 4.5 and exceed carbon's valence; counted as 4.0
    // they leave exactly 0.
    EXPECT_EQ(resources.subList->atoms[4].freeValence, 0);
    EXPECT_EQ(resources.subList->atoms[0].freeValence, 1);
    ResourceManager::DeleteSub(resources.subList);
}

TEST_F(NMRData, IncrementLines)
{
    ASSERT_EQ(LoadSubstructures(resources, folder, "aryl\n1 0 0\nC a10\n*\nnext\n1 0 0\nC a20\n*\n"), 0);
    // 70 characters is the longest name kept whole. The row with one more loses its last
    // character, and its values are still read correctly.
    const std::string name70(70, 'n');
    EXPECT_EQ(LoadIncrements(resources, folder,
                             "missing\n1\nMe 1\n*\naryl\n3\nMe\t120\t_\t-35\n" + name70 + " 1 2 3\n" + name70 +
                                 "x 4 5 6\n*\n"),
              0);
    // The unknown table came earlier in the file, so its message has been replaced: the status
    // holds the latest one.
    EXPECT_EQ(StatusMessage(), "Substituent name has been truncated to: " + name70 + "!");
    ASSERT_TRUE(resources.subList->incTable);
    const IncTableType& table = *resources.subList->incTable;
    ASSERT_EQ(table.nLines, 3);
    EXPECT_EQ(table.lines[0].values, (std::vector<int>{120, 5000, -35}));
    EXPECT_EQ(table.lines[1].name, name70);
    EXPECT_EQ(table.lines[2].name, name70);
    EXPECT_EQ(table.lines[2].values, (std::vector<int>{4, 5, 6}));

    // A table without a substructure is skipped with a message, not treated as an error, so the
    // return code alone does not reveal it.
    EXPECT_EQ(LoadIncrements(resources, folder, "missing\n1\nMe 1\n*\n"), 0);
    EXPECT_EQ(StatusMessage(), "Substructure definition of increment table 'missing' not found!");
    // In turn: a value that is not a number, a column count of zero, a row starting with an
    // asterisk, and a row with one value where two are declared.
    for (const char* bad : {"aryl\n3\nMe 12a 5 5\n*\n", "aryl\n0\n*\n", "aryl\n2\n*x 1 2\n*\n", "aryl\n2\nMe 1\n*\n"})
        EXPECT_EQ(LoadIncrements(resources, folder, bad), -15) << bad;
    ResourceManager::DeleteSub(resources.subList);
}

TEST_F(NMRData, TruncatedFilesFailCleanly)
{
    const std::string substructures = kSubstructures13C;
    // Tries every prefix, from the empty file to the full text, so a cut falls inside each kind of
    // line. A cut may also leave complete records, which is why 0 is allowed.
    for (size_t length = 0; length <= substructures.size(); ++length) {
        const int code = LoadSubstructures(resources, folder, substructures.substr(0, length));
        EXPECT_TRUE(code == 0 || code == -8 || code == -9) << length;
        if (code == 0)
            ResourceManager::DeleteSub(resources.subList);
    }
    // The increment loop needs the full list to attach to, so it stays loaded through all rounds
    // and is freed once at the end.
    ASSERT_EQ(LoadSubstructures(resources, folder, substructures), 0);
    const std::string increments = kIncrements13C;
    for (size_t length = 0; length <= increments.size(); ++length) {
        const int code = LoadIncrements(resources, folder, increments.substr(0, length));
        EXPECT_TRUE(code == 0 || code == -14 || code == -15) << length;
    }
    ResourceManager::DeleteSub(resources.subList);
}
