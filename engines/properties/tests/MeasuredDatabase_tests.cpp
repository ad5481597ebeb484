/*
 * Builds small databases byte by byte in temporary folders and checks the engine's reading of
 * them, from opening the files to the finished report. DatabaseFiles lays out the files,
 * StoredCode computes the keys that go into them, and Lookup sends a molecule through the search,
 * so writer and reader must agree on field widths and on how the key is made. Later tests go on to
 * item records, measured-data blocks, property records and the numbered texts of a "LIT" file.
 * Paths and messages are process-wide state, which the tests that change them put back or dispose
 * of at the end.
 */
#include "CDBVector.h"
#include "Db0.h"
#include "Db1.h"
#include "Db2.h"
#include "Dunprop1.h"
#include "Dunprop4.h"
#include "MolfileText.h"
#include "Ownmenu.h"
#include "Strunit.h"
#include "Wm262.h"
#include "Wm266.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace PropertyEngine {
namespace {

using testing::MolAtom;
using testing::MolBond;

// A number as the database stores it: decimal text right-aligned in a field of blanks.
std::string Num(long value, int width)
{
    // The width is a minimum, so a value with more digits than the field makes the field longer
    // and shifts whatever follows it. For example, Num(25, 6) gives four blanks and "25".
    char text[32];
    std::snprintf(text, sizeof text, "%*ld", width, value);
    return text;
}

// Brings text to exactly the given width, which means that longer text is cut as well as shorter
// text filled. Pass '\0' as fill for fields that end in zero bytes instead of blanks.
std::string Pad(std::string text, size_t width, char fill = ' ')
{
    text.resize(width, fill);
    return text;
}

// Describes one sub-item of an item. In these databases kind 7 is a number stored in 10
// characters, kind 8 is text of the given length, and kind 10 is a 6-character number of a text in
// "LIT".
struct Subitem {
    int kind;
    int length;
    std::string name;
};

// One item of the database being written: its kind, text length and sub-items.
struct Item {
    // An item written as {} gets kind 0 and no sub-items. The tests use such entries to fill
    // positions, because an item's number is its 1-based place in the list.
    int kind;
    int length = 0;
    std::vector<Subitem> subitems;
};

// Ties stored bytes to a structure number, counted from 0, and an item number, counted from 1. The
// bytes must follow the item's layout exactly: the main value first, then the sub-item values in
// their declared order, with nothing between them.
struct DataRecord {
    int structure;
    int item;
    std::string bytes;  // main value and sub-item values, as stored
};

// Writes the files of a database "newdb" into a folder of the test's own, byte by byte.
class DatabaseFiles {
public:
    // The process id in the folder name keeps parallel test runs apart. Two objects alive at once
    // with the same "what" would share a folder, and the second would empty it, so tests that
    // reuse a name do so one after the other.
    explicit DatabaseFiles(std::string const& what)
        : dir_(std::filesystem::temp_directory_path() / ("tolvarine-db-" + what + "-" + std::to_string(::getpid())))
    {
        // Clears what an aborted earlier run with the same process id may have left, so a test
        // sees only the files it writes itself.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~DatabaseFiles() { std::filesystem::remove_all(dir_); }

    std::string Folder() const { return dir_.string(); }

    void Write(std::string const& extension, std::string const& bytes) const
    {
        // Binary mode keeps newline and zero bytes as given, since stored offsets count bytes. The
        // temporary stream closes at the end of the statement, so the file is complete before a
        // database opens it.
        std::ofstream(dir_ / ("newdb." + extension), std::ios::binary) << bytes;
    }

    // "COD", "COS" and index "0" for the codes, structure n being codes[n].
    void Codes(std::vector<std::vector<int16_t>> const& codes) const
    {
        std::string cod, cos;
        std::vector<long> offsets;
        for (size_t n = 0; n < codes.size(); ++n) {
            // The offset is taken before the entry is appended, so it points at the entry's first
            // byte. With a first code of 20 bytes, the second entry starts at 6 + 6 + 20 = 32.
            offsets.push_back(static_cast<long>(cod.size()));
            cod += Num(static_cast<long>(n), 6) + Num(static_cast<long>(codes[n].size()), 6);
            for (int16_t e : codes[n])
                cod += static_cast<char>(static_cast<uint8_t>(e));
            // A "COS" record has a fixed 122 bytes with the offset in characters 12 to 21. These
            // records stay in structure order, unlike those of index "0".
            cos += Pad("", 12) + Num(offsets.back(), 10) + Pad("", 100);
        }
        std::vector<size_t> order(codes.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // Index "0" lists the entries in ascending order of their codes, while "COD" keeps the
        // order given. A structure's number therefore comes from its entry and not from its place
        // in the index.
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return std::lexicographical_compare(codes[a].begin(), codes[a].end(), codes[b].begin(), codes[b].end());
        });
        std::string index;
        for (size_t n : order)
            index += Pad("", 10) + Num(offsets[n], 10);
        Write("COD", cod);
        Write("COS", cos);
        Write("0", index);
    }

    // "DAT" with its header and item structures, the records after them, and "DAI"/"DAS".
    void Data(std::vector<Item> const& items, std::vector<DataRecord> const& records) const
    {
        // The header takes 12 bytes, 6 blanks and the item count. The item structures follow
        // directly, each padded to the same size, so a count that differs from the structures
        // present would misplace all that comes after.
        std::string dat = Pad("", 6) + Num(static_cast<long>(items.size()), 6);
        for (Item const& item : items) {
            std::string s =
                Pad("item", 50) + Num(static_cast<long>(item.subitems.size()), 6) + Num(item.kind, 2) + "  ";
            // The part after the first 60 characters depends on the kind: a number has 12 blanks,
            // a text its length, and kind 10 has 4 blanks before the length. Other kinds, such as
            // the 0 of an empty item, add nothing here.
            if (item.kind == 7)
                s += Pad("", 12);
            else if (item.kind == 8)
                s += Num(item.length, 6);
            else if (item.kind == 10)
                s += Pad("", 4) + Num(item.length, 6);
            // Each sub-item takes 50 + 2 + 2 + 6 + 6 = 66 characters. For kind 10 the length field
            // holds the file extension "LIT", filled with zero bytes, in place of a number.
            for (Subitem const& sub : item.subitems)
                s += Pad(sub.name, 50) + Num(sub.kind, 2) + "  " +
                    (sub.kind == 10 ? Pad("LIT", 6, '\0') : Num(sub.length, 6)) + Pad("", 6);
            // A numeric item with ten sub-items needs 60 + 12 + 10 x 66 = 732 characters. Pad
            // would cut a longer structure without a sign, so keep items within that limit.
            dat += Pad(s, CDBBaseProc::kStructureSize);
        }
        std::string dai;
        for (DataRecord const& r : records) {
            // The index entry must be built before the record is appended, because the current
            // size of "DAT" is the record's offset. The record itself starts with an 18-character
            // head that repeats the item number.
            dai += Num(r.structure, 6) + Num(r.item, 6) + Num(static_cast<long>(dat.size()), 10);
            dat += Pad("", 6) + Num(r.item, 6) + Pad("", 6) + r.bytes;
        }
        Write("DAT", dat);
        Write("DAI", dai);
        // Both index files get the same bytes in the order of the records passed in. Callers list
        // records by structure and then by item, so that the records of one item lie next to each
        // other.
        Write("DAS", dai);
    }

private:
    std::filesystem::path dir_;
};

// Makes an atom from its symbol alone, leaving the other members at their defaults. Hydrogens are
// not listed in the molecules below, so they have to be completed before a key is computed.
MolAtom A(char const* symbol) { return MolAtom{symbol}; }

// Bonds name atoms by 1-based position. This molecule and the next are both ethanol, numbered from
// opposite ends, while the ether has the same atoms in another arrangement. Together they show
// that the key depends on structure and not on atom order or formula.
std::string const kEthanol = testing::Molfile({A("C"), A("C"), A("O")}, {{1, 2}, {2, 3}});
std::string const kEthanolFromOxygen = testing::Molfile({A("O"), A("C"), A("C")}, {{1, 2}, {2, 3}});
std::string const kDimethylEther = testing::Molfile({A("C"), A("O"), A("C")}, {{1, 2}, {2, 3}});
std::string const kPropane = testing::Molfile({A("C"), A("C"), A("C")}, {{1, 2}, {2, 3}});

// The key a database writer stores: the code of the structure with its hydrogens completed.
std::vector<int16_t> StoredCode(std::string const& molfile)
{
    // The order of steps matters: hydrogens are added first, then moved to the end, then the
    // attributes are computed, and only then is the code formed from them. The unit is destroyed
    // once the code has been handed over in its own object.
    CMolUnit c;
    c.Create();
    EXPECT_TRUE(c.Read_mdlct_format_from_pchar_to_coordinates(molfile.c_str()));
    EXPECT_GE(c.Addhydrogens_2d(1), 0);
    bool failed = true;
    c.H_atoms_in_the_end(1, failed);
    Owned<CanonicalCode> code;
    c.Molecularatributes(1, code, failed);
    int16_t error = 1;
    c.Canonicalcodeformolecule(1, 1, code, error);
    EXPECT_EQ(error, 0);
    c.Destroy();
    // If coding fails, the length becomes 0 and the test records a failure, but an empty vector is
    // still returned and the caller goes on running.
    int16_t const length = error == 0 ? CDBBaseProc::Codelengthcalculation(*code) : 0;
    EXPECT_GT(length, 0);
    // Word 0 of a canonical code is not part of the key; the words start at index 1. The copy
    // drops word 0, so element 0 of the returned vector is code word 1.
    std::vector<int16_t> v(code->begin() + 1, code->begin() + 1 + length);
    // "COD" stores each word in one byte, so a word outside 0 to 255 would be changed on writing
    // and the key would no longer match.
    for (int16_t e : v)
        EXPECT_TRUE(e >= 0 && e <= 255);
    return v;
}

// Fixture for tests that need the engine's tables, which its base class supplies together with the
// molecule m. Lookup overwrites m, so a test that needs a certain molecule afterwards must read it
// again.
class MeasuredDatabase : public testing::EngineTables {
protected:
    std::vector<int16_t> CodeOf(std::string const& molfile) { return StoredCode(molfile); }

    int16_t Lookup(CDBBaseProc& db, std::string const& molfile)
    {
        // The molecule is shared by all look-ups of a test, so the atoms of the previous one are
        // removed before the next is read.
        m->Delallatoms();
        EXPECT_TRUE(Read(molfile));
        // Starts from a value that is neither a structure number used here nor -1, so a search
        // that leaves the result unset cannot pass for an answer.
        int16_t structureno = 99;
        db.Moleculeindatabase(*m, 1, structureno);
        return structureno;
    }
};

TEST_F(MeasuredDatabase, FindsAStoredStructureByItsCodeWhateverTheAtomOrder)
{
    DatabaseFiles files("found");
    files.Codes({CodeOf(kDimethylEther), CodeOf(kEthanol)});
    files.Data({}, {});
    // The folder is accepted with or without its final slash, and Databasefolder ends in exactly
    // one slash either way.
    for (std::string folder : {files.Folder(), files.Folder() + "/"}) {
        CDBBaseProc db;
        ASSERT_TRUE(db.Create(folder, "newdb"));
        EXPECT_EQ(db.Databasefolder, files.Folder() + "/");
        EXPECT_EQ(db.Codecount, 2);
        // The results are positions in the list given to Codes: 0 for the ether and 1 for ethanol,
        // here entered from its oxygen end. Propane is not stored and gives -1.
        EXPECT_EQ(Lookup(db, kDimethylEther), 0);
        EXPECT_EQ(Lookup(db, kEthanolFromOxygen), 1);
        EXPECT_EQ(Lookup(db, kPropane), -1);
        db.Destroy();
    }
}

TEST_F(MeasuredDatabase, CodesOnlyDatabaseAndEmptyNames)
{
    DatabaseFiles files("codes");
    files.Codes({CodeOf(kEthanol)});
    CDBBaseProc db;
    // An empty folder or an empty name is refused, and the same object can still be opened
    // afterwards with proper arguments.
    EXPECT_FALSE(db.Create("", "newdb"));
    EXPECT_FALSE(db.Create(files.Folder(), ""));
    ASSERT_TRUE(db.Create(files.Folder(), "newdb"));
    EXPECT_EQ(db.Nodatafile, 1);
    EXPECT_EQ(db.Itemvalues, nullptr);
    // Without "DAT" the molecule is used as given, so the stored key must be made the same way.
    m->Delallatoms();
    ASSERT_TRUE(Read(kEthanol));
    // Completes the hydrogens by hand, as StoredCode did for the key. Lookup does not do this, so
    // the search is called directly here.
    ASSERT_GE(m->Addhydrogens_2d(1), 0);
    int16_t structureno = 99;
    db.Moleculeindatabase(*m, 1, structureno);
    EXPECT_EQ(structureno, 0);
    db.Destroy();
}

TEST_F(MeasuredDatabase, CodeComparisonOfTheSearch)
{
    // Both codes start as zeros and differ only in word 29, with 255 ending them at word 30. With
    // a last argument of 0 the result orders them, 2 when the first code is smaller and 3 when it
    // is larger; with 1 this difference is passed over and the result is 1.
    CanonicalCode a{}, b{};
    a[1] = b[1] = 4;
    a[29] = 1;
    b[29] = 2;
    a[30] = b[30] = 255;
    EXPECT_EQ(Db1::Comparison_of_new_code_and_code_from_database(a, b, 1), 1);
    EXPECT_EQ(Db1::Comparison_of_new_code_and_code_from_database(a, b, 0), 2);
    EXPECT_EQ(Db1::Comparison_of_new_code_and_code_from_database(b, a, 0), 3);
    // The query ends where the stored code opens its 253 section: the same structure.
    b[29] = a[29];
    b[30] = 253;
    b[31] = 7;
    EXPECT_EQ(Db1::Comparison_of_new_code_and_code_from_database(a, b, 1), 1);
    // In the ordering mode the end mark still counts as a word: 255 in the first code is larger
    // than 253 in the second, hence 3.
    EXPECT_EQ(Db1::Comparison_of_new_code_and_code_from_database(a, b, 0), 3);
}

TEST_F(MeasuredDatabase, ReadsTheCodeOfAStructureNumberAndItsFormulaAndWeight)
{
    DatabaseFiles files("code");
    std::vector<int16_t> const ethanol = CodeOf(kEthanol);
    files.Codes({CodeOf(kPropane), ethanol});
    CDBBaseProc db;
    ASSERT_TRUE(db.Create(files.Folder(), "newdb"));
    CanonicalCode code{};
    int16_t length = 0;
    // Structure numbers count from 0, so 1 means the second code, ethanol. The words arrive from
    // index 1 on, which is why the comparison skips word 0.
    ASSERT_TRUE(db.Readcodeviacodeorder(1, length, code));
    EXPECT_EQ(length, static_cast<int16_t>(ethanol.size()));
    EXPECT_TRUE(std::equal(ethanol.begin(), ethanol.end(), code.begin() + 1));
    EXPECT_EQ(Wm266::Summaryformulafromcode(code), "C2 H6 O");
    // The weight follows from the formula: 2 x 12.011 + 6 x 1.00794 + 15.9994 = 46.06904.
    EXPECT_NEAR(Wm266::Molweightfromcode(code), 46.06904, 1e-5);
    // With two stored codes the valid numbers are 0 and 1. The numbers just outside either end are
    // refused.
    EXPECT_FALSE(db.Readcodeviacodeorder(2, length, code));
    EXPECT_FALSE(db.Readcodeviacodeorder(-1, length, code));
    db.Destroy();
}

TEST_F(MeasuredDatabase, FormulaAndWeightFromTheCodeHead)
{
    // Each case sets only the words that matter and leaves the others zero. In the head, word 2
    // counts carbon, word 4 oxygen and word 10 hydrogen; 255 ends the code. A weight of 0 means
    // that only the formula is checked.
    struct MeasuredDatabaseCase {
        char const* what;
        std::map<size_t, int16_t> words;
        char const* formula;
        double weight;
    };
    MeasuredDatabaseCase const cases[] = {
        {"benzene", {{2, 6}, {10, 6}, {12, 255}}, "C6 H6", 78.11364},
        {"water begins with a blank", {{4, 1}, {10, 2}, {12, 255}}, " H2 O", 18.01528},
        {"one carbon, one hydrogen", {{2, 1}, {10, 1}, {12, 255}}, "C H", 13.01894},
        {"head elements in symbol order",
         {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {12, 255}},
         "C Br Cl F I N O S",
         0.0},
        // Sodium listed twice after the 252 marker, after a 251 section.
        {"other elements",
         {{11, 2}, {12, 251}, {13, 3}, {14, 252}, {15, 11}, {16, 1}, {17, 11}, {18, 2}, {19, 255}},
         " Na2",
         2 * 22.989768},
        {"no 252 list", {{2, 1}, {11, 2}, {12, 255}}, "C", 12.011},
    };
    for (MeasuredDatabaseCase const& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh zeroed code for each case keeps words of the previous one from adding elements.
        CanonicalCode code{};
        for (auto [at, word] : c.words)
            code[at] = word;
        EXPECT_EQ(Wm266::Summaryformulafromcode(code), c.formula);
        if (c.weight > 0) {
            EXPECT_NEAR(Wm266::Molweightfromcode(code), c.weight, 1e-4);
        }
    }
    CanonicalCode code{};
    code[4] = 3;
    code[12] = 255;
    // Fills a static array indexed by atomic number: the 3 in head word 4 arrives at element 8,
    // oxygen, while carbon at element 6 stays 0. The array is shared, so its contents hold only
    // until the next fill.
    Wm266::Fill_of_array_sumar_2(2, code);
    EXPECT_EQ(Wm262::Summary_from_database_code[8], 3);
    EXPECT_EQ(Wm262::Summary_from_database_code[6], 0);
}

TEST_F(MeasuredDatabase, RecordsOfAFoundStructure)
{
    DatabaseFiles files("records");
    files.Codes({CodeOf(kEthanol), CodeOf(kPropane)});
    // Item 1: a 20-character name; item 2: a real value with a real and a text sub-item.
    std::string const name0 = Pad("ethanol", 20, '\0');
    // The four records get index numbers 0 to 3 in the order listed. Each record of item 2 is 10 +
    // 10 + 5 characters: the value, the temperature and the remark.
    files.Data({{8, 20, {}}, {7, 0, {{7, 0, "Temperature"}, {8, 5, "Remark"}}}},
               {{0, 1, name0},
                {0, 2, Pad("-0.31", 10) + Pad("25.0", 10) + "abcde"},
                {0, 2, Pad("-0.30", 10) + Pad("20", 10) + "fghij"},
                {1, 1, Pad("propane", 20)}});
    CDBBaseProc db;
    ASSERT_TRUE(db.Create(files.Folder(), "newdb"));
    EXPECT_EQ(db.Dairecordcount, 4);
    struct Range {
        int structure, item, found, first, last;
    };
    // Found is 1 when records exist, with first and last as inclusive index numbers: structure 0
    // has item 2 in records 1 to 2. Otherwise found is 2 and both limits are -1, whether the item
    // has no record for that structure or the structure number lies outside the database.
    for (Range r : {Range{0, 1, 1, 0, 0}, Range{0, 2, 1, 1, 2}, Range{1, 1, 1, 3, 3}, Range{1, 2, 2, -1, -1},
                    Range{2, 1, 2, -1, -1}, Range{-1, 1, 2, -1, -1}}) {
        SCOPED_TRACE(std::to_string(r.structure) + "/" + std::to_string(r.item));
        int16_t found = 0;
        int32_t first = 0, last = 0;
        db.All_records_of_one_item_for_data_of_one_code(r.structure, static_cast<int16_t>(r.item), found, first, last);
        EXPECT_EQ(found, r.found);
        EXPECT_EQ(first, r.first);
        EXPECT_EQ(last, r.last);
    }
    int32_t offset = 0;
    // Itemvalues is indexed by item number from 1, and each item has its own value buffer. A
    // buffer starts with a 4-character kind, followed by the main value.
    CDBBaseProc::ItemValue& value = *(*db.Itemvalues)[2];
    EXPECT_EQ(CDBBaseProc::Decodedkind(value.data()), 7);
    // The third argument is the record's index number as the range search returns it. Record 2 is
    // the second measurement of structure 0, so -0.30 is expected and not -0.31.
    ASSERT_TRUE(db.Counting_of_one_data_according_to_type_of_item(3, offset, 2, value));
    EXPECT_EQ(std::string(value.data() + 4, 10), Pad("-0.30", 10));
    // The main value takes characters 4 to 13, so the first sub-item slot starts at 14. Slots lie
    // kSlotSize apart whatever the length of their contents, and each starts with its own
    // 4-character kind.
    char const* slot1 = value.data() + 14;
    char const* slot2 = slot1 + CDBBaseProc::kSlotSize;
    EXPECT_EQ(CDBBaseProc::Decodedkind(slot1), 7);
    EXPECT_EQ(std::string(slot1 + 4, 10), Pad("20", 10));
    EXPECT_EQ(CDBBaseProc::Decodedkind(slot2), 8);
    EXPECT_EQ(std::string(slot2 + 4, 5), "fghij");
    CDBBaseProc::ItemValue& names = *(*db.Itemvalues)[1];
    ASSERT_TRUE(db.Counting_of_one_data_according_to_type_of_item(3, offset, 3, names));
    EXPECT_EQ(std::string(names.data() + 4, 20), Pad("propane", 20));
    // The other item's record is still its own.
    EXPECT_EQ(std::string(value.data() + 4, 10), Pad("-0.30", 10));
    // Four records have index numbers 0 to 3, so 4 is the first one outside and must be refused.
    EXPECT_FALSE(db.Counting_of_one_data_according_to_type_of_item(3, offset, 4, names));
    db.Destroy();
}

// Databases whose header, item structures or records lie outside the format are refused or
// find nothing; none is read past.
TEST_F(MeasuredDatabase, DamagedFilesAreRefused)
{
    std::vector<int16_t> const ethanol = CodeOf(kEthanol);
    struct MeasuredDatabaseCase {
        char const* what;
        std::string dat;  // empty: written by Data()
        bool opens;
    };
    // One complete item structure, a number without sub-items. It is used where the header
    // announces two items, so the file ends before the second.
    std::string const structure = Pad(Pad("item", 50) + Num(0, 6) + Num(7, 2), CDBBaseProc::kStructureSize);
    // The limits are tested one step beyond: 51 items where 50 are allowed, 11 sub-items where 10
    // fit, 161 characters of text where 160 are allowed. An item count made of zero bytes does not
    // stop the database from opening.
    MeasuredDatabaseCase const cases[] = {
        {"item count above 50", Pad("", 6) + Num(51, 6), false},
        {"negative item count", Pad("", 6) + Num(-1, 6), false},
        {"header cut short", Pad("", 8), false},
        {"two items announced, one there", Pad("", 6) + Num(2, 6) + structure, false},
        {"eleven sub-items", Pad("", 6) + Num(1, 6) + Pad(Pad("item", 50) + Num(11, 6) + Num(7, 2), 732), false},
        {"text longer than 160",
         Pad("", 6) + Num(1, 6) + Pad(Pad("item", 50) + Num(0, 6) + Num(8, 2) + "  " + Num(161, 6), 732), false},
        {"item count of zero bytes", std::string(12, '\0'), true},
    };
    for (MeasuredDatabaseCase const& c : cases) {
        SCOPED_TRACE(c.what);
        DatabaseFiles files("damaged");
        files.Codes({ethanol});
        files.Write("DAT", c.dat);
        CDBBaseProc db;
        EXPECT_EQ(db.Create(files.Folder(), "newdb"), c.opens);
        EXPECT_EQ(db.Refused, !c.opens);
        // Look-up is tried even after a refused opening and must then report -1. Destroy must cope
        // with a refused database too.
        EXPECT_EQ(Lookup(db, kEthanol), c.opens ? 0 : -1);
        db.Destroy();
    }
}

TEST_F(MeasuredDatabase, DamagedCodeEntriesAndIndexesFindNothing)
{
    std::vector<int16_t> const ethanol = CodeOf(kEthanol);
    struct MeasuredDatabaseCase {
        char const* what;
        std::string cod, index;
    };
    std::string code;
    for (int16_t e : ethanol)
        code += static_cast<char>(e);
    // An undamaged entry for structure 0, used where only the index record is at fault. An index
    // record has 20 characters, 10 blanks and the offset.
    std::string const good = Num(0, 6) + Num(static_cast<long>(ethanol.size()), 6) + code;
    MeasuredDatabaseCase const cases[] = {
        {"code longer than 1500", Num(0, 6) + Num(2000, 6) + code, Pad("", 10) + Num(0, 10)},
        {"code cut short", Num(0, 6) + Num(static_cast<long>(ethanol.size()) + 5, 6) + code, Pad("", 10) + Num(0, 10)},
        {"structure number out of range", Num(7, 6) + Num(static_cast<long>(ethanol.size()), 6) + code,
         Pad("", 10) + Num(0, 10)},
        {"offset beyond the file", good, Pad("", 10) + Num(5000, 10)},
        {"negative offset", good, Pad("", 10) + Num(-3, 10)},
        {"index record cut short", good, Pad("", 15)},
    };
    for (MeasuredDatabaseCase const& c : cases) {
        SCOPED_TRACE(c.what);
        DatabaseFiles files("entries");
        files.Write("COD", c.cod);
        // "COS" is valid in each case, with a single record at offset 0, so the database opens and
        // the damage is first met during the search.
        files.Write("COS", Pad("", 12) + Num(0, 10) + Pad("", 100));
        files.Write("0", c.index);
        // Writes a "DAT" with no items. Its presence makes the search complete the hydrogens, so
        // that the molecule from Lookup would match the stored key if the entry were sound.
        files.Data({}, {});
        CDBBaseProc db;
        ASSERT_TRUE(db.Create(files.Folder(), "newdb"));
        EXPECT_EQ(Lookup(db, kEthanol), -1);
        db.Destroy();
    }
}

// The measured-data block of a found structure: the name, formula and weight, the measured
// values with deviation, temperature and references, converted into the report's unit.
TEST_F(MeasuredDatabase, MeasuredDataBlock)
{
    DatabaseFiles files("block");
    files.Codes({CodeOf(kEthanol), CodeOf(kPropane)});
    std::vector<Subitem> const measured = {
        {7, 0, "Temperature"}, {8, 10, "Standard deviation"}, {10, 0, "Literature"}, {7, 0, "Unit"}};
    // Builds one measured record in the order of the sub-items above: value, temperature,
    // deviation, text number, unit number. That makes 10 + 10 + 10 + 6 + 10 = 46 characters, and
    // changing the sub-item list means changing this too.
    auto record = [](char const* value, char const* temperature, char const* deviation, int text, int unit) {
        return Pad(value, 10, '\0') + Pad(temperature, 10, '\0') + Pad(deviation, 10, '\0') + Num(text, 6) +
            Pad(Num(unit, 6), 10, '\0');
    };
    // The empty items hold places 3 to 6, so that the second measured item is number 7, the vapor
    // pressure of the expected report.
    files.Data({{8, 20, {}}, {7, 0, measured}, {}, {}, {}, {}, {7, 0, measured}},
               {{0, 1, Pad("ethanol", 20, '\0')},
                {0, 2, record("-0.31", "25.0", "0.0500", 1, 0)},
                {0, 2, record("-0.30", "20", "1.2E-3", 2, 0)},
                {0, 7, record("1", "25", "", 3, 1)},
                {0, 7, record("7870", ".5", "", 9, 6)}});
    // The length is given because the bytes contain zeros, at which a plain literal would end. The
    // head names the index file, and zero bytes separate the numbered texts after it.
    files.Write("LIT", std::string("\5l.idx\0Smith 1990\nJ. Chem. 12\n\0UNPUBLISHED DATA\n\0  \nNote XXXX\n", 61));
    std::string const savedStart = Wm01::Startpath, savedTemporary = Wm01::Temporaryfilepath;
    // Both paths are static and used by the whole process, so their old values are kept and put
    // back at the end. The index of the "LIT" file is written to the temporary path, here the
    // test's own folder.
    Wm01::Startpath = Wm01::Temporaryfilepath = files.Folder() + "/";
    // The message table must be filled before a report is written, because the banner lines come
    // from it.
    Ownmenu::Assignmessages();
    CDBBaseProc db;
    ASSERT_TRUE(db.Create(files.Folder(), "newdb"));
    EngineSet items;
    // Item 9 is asked for although the database defines only seven items; it adds nothing to the
    // report.
    for (int i : {1, 2, 7, 9})
        items.Include(i);
    std::vector<char> report(Strunit::Report_size + 1, '\0');
    EXPECT_TRUE(db.Outputdataforstructure(0, *m, 0, 0, items, report.data()));
    std::string const stars = "   " + std::string(72, '*');
    // Trailing zeros go: 25.0 is printed as 25 and 0.0500 as 0.05, while the deviation 1.2E-3 is
    // not printed. Text 1 is quoted in full under a reference heading. Texts 2 and 3 and the
    // absent text 9 all give the short unpublished remark.
    std::string const expected = "\r" + stars + "\r   " + std::string(12, ' ') + "Data from database\r" + stars +
        "\r\r   <Name of molecule>\r      ethanol\r"
        "\r   <Molecular formula>\r         C2 H6 O\r"
        "\r   <Molecular weight>\r         46.0690\r"
        "\r   <Partition Coefficient (Log Kow); n-octanol/water>\r"
        "         -0.31 +-0.05 at 25 C\r"
        "\r         <Reference>\r               Smith 1990\r               J. Chem. 12\r"
        "\r         -0.30 at 20 C (Unpublished data)\r"
        // 1 mm Hg on the engine's own pressure scale (13.595 to the millimetre of mercury).
        "\r   <Vapor Pressure [Pa]>\r"
        "         13.595 at 25 C (Unpublished data)\r"
        "\r         7870 at  C (Unpublished data)\r";
    EXPECT_EQ(std::string(report.data()), expected);

    // The report writers append at the first zero byte, so without clearing the buffer the second
    // report would follow the first.
    std::fill(report.begin(), report.end(), '\0');
    EXPECT_FALSE(db.Outputdataforstructure(0, *m, 0, -1, items, report.data()));
    EXPECT_EQ(std::string(report.data()),
              "\r" + stars + "\r   " + std::string(9, ' ') + "Structure was not found in the database\r" + stars +
                  "\r");
    db.Destroy();
    Ownmenu::Disposemessages();
    Wm01::Startpath = savedStart;
    Wm01::Temporaryfilepath = savedTemporary;
}

// The query road's measured step: the same block for formula, weight and four items, and a
// property record per stored record of them, carrying its value, unit, condition and texts.
TEST_F(MeasuredDatabase, MeasuredRecordsOfTheQueryRoad)
{
    DatabaseFiles files("records");
    files.Codes({CodeOf(kEthanol)});
    // Two layouts with the same sub-items in different order. In the first, the literature number
    // is the last field; in the second, the unit follows it, which affects the references a
    // property record receives.
    std::vector<Subitem> const literatureLast = {
        {7, 0, "Temperature"}, {7, 0, "Standard deviation"}, {7, 0, "Unit"}, {10, 0, "Literature"}};
    std::vector<Subitem> const unitLast = {
        {7, 0, "Temperature"}, {8, 10, "Standard deviation"}, {10, 0, "Literature"}, {7, 0, "Unit"}};
    // Writes a record for the layout that ends with the literature number; its unit field is a
    // fixed "0". The other helper writes the layout that ends with the unit and leaves temperature
    // and deviation empty.
    auto logp = [](char const* value, char const* temperature, char const* deviation, int text) {
        return Pad(value, 10, '\0') + Pad(temperature, 10, '\0') + Pad(deviation, 10, '\0') + Pad("0", 10, '\0') +
            Num(text, 6);
    };
    auto united = [](char const* value, int text, int unit) {
        return Pad(value, 10, '\0') + Pad("", 10, '\0') + Pad("", 10, '\0') + Num(text, 6) +
            Pad(Num(unit, 6), 10, '\0');
    };
    // Position again gives the item number: measured items stand at 2, 6, 7 and 13, with empty
    // ones between them.
    files.Data({{8, 20, {}},
                {7, 0, literatureLast},
                {},
                {},
                {},
                {7, 0, unitLast},
                {7, 0, unitLast},
                {},
                {},
                {},
                {},
                {},
                {7, 0, unitLast}},
               {{0, 1, Pad("ethanol", 20, '\0')},
                {0, 2, logp("-0.31", "25.0", "0.0500", 1)},
                {0, 2, logp("-0.30", "20", "1.2E-3", 2)},
                {0, 6, united("5.0", 1, 3)},
                {0, 7, united("7870", 3, 6)},
                {0, 13, united("-56.1", 3, 9)}});
    files.Write("LIT", std::string("\5l.idx\0Smith 1990\nJ. Chem. 12\n\0UNPUBLISHED DATA\n\0  \nNote XXXX\n", 61));
    std::string const savedStart = Wm01::Startpath, savedTemporary = Wm01::Temporaryfilepath;
    Wm01::Startpath = Wm01::Temporaryfilepath = files.Folder() + "/";
    Ownmenu::Assignmessages();
    CDBBaseProc db;
    ASSERT_TRUE(db.Create(files.Folder(), "newdb"));
    EngineSet items;
    for (int i : {1, 2, 3, 6, 7, 13})
        items.Include(i);
    std::vector<char> report(Strunit::Report_size + 1, '\0');
    CDBVector vector;
    vector.Create();
    EXPECT_TRUE(db.Outputdataforstructure_qk(0, *m, 0, 0, items, report.data(), vector));

    // Five measured records are stored but four are expected: two of item 2 and one each of items
    // 6 and 13. The record of item 7 gives none, although the item is asked for.
    ASSERT_EQ(vector.Count, 4);
    const struct {
        int32_t type;
        double value;
        double error;
        const char* unit;
        const char* condition;
        const char* references;
    } expected[] = {
        {1, -0.31, 0.05, "", "25 [C]", "Smith 1990J. Chem. 12"},
        // A deviation written with an exponent is no number: the previous record's stays.
        {1, -0.30, 0.05, "", "20 [C]", "Unpublished data"},
        // The literature sub-item is followed by another, which leaves the references empty.
        {3, 5.0, 0.05, "", "", ""},
        {9, -56.1, 0.05, "[kcal/mol]", "", ""},
    };
    // The vector counts its records from 1, the table of expected values from 0.
    for (int16_t i = 1; i <= 4; ++i) {
        const auto& e = expected[i - 1];
        EXPECT_EQ(vector.Getproptype(i), e.type) << i;
        EXPECT_EQ(vector.Getpropmethod(i), 10) << i;
        EXPECT_NEAR(vector.Getpropvalue(i), e.value, 1e-6) << i;
        EXPECT_NEAR(vector.Getstandarderror(i), e.error, 1e-6) << i;
        EXPECT_EQ(vector.Getpropertyunit(i), e.unit) << i;
        EXPECT_EQ(vector.Getpropertycondition(i), e.condition) << i;
        EXPECT_EQ(vector.Getpropertyreferences(i), e.references) << i;
    }
    EXPECT_EQ(vector.Getpropertyname(1), "Log(Partition coefficient n-octanol/water)");
    EXPECT_EQ(vector.Getpropertyname(3), "Henry`s Law constant");

    std::string const text = report.data();
    EXPECT_EQ(text.find("<Name of molecule>"), std::string::npos);
    EXPECT_EQ(text.find("Vapor"), std::string::npos) << "items outside the four give no text";
    EXPECT_NE(text.find("   <Molecular formula>\r         C2 H6 O\r"), std::string::npos);
    EXPECT_NE(text.find("\r   <Log(Partition coefficient n-octanol/water)>\r         -0.31 +-0.05 at 25 C\r"),
              std::string::npos);
    EXPECT_NE(text.find("         -0.30 at 20 C (Unpublished data)\r"), std::string::npos);
    EXPECT_NE(text.find("\r   <Heat of Formation>\r         -56.1"), std::string::npos);

    // Not stored: the banner and nothing appended.
    vector.Create();
    EXPECT_FALSE(db.Outputdataforstructure_qk(0, *m, 0, -1, items, report.data(), vector));
    EXPECT_EQ(vector.Count, 0);
    db.Destroy();
    Ownmenu::Disposemessages();
    Wm01::Startpath = savedStart;
    Wm01::Temporaryfilepath = savedTemporary;
}

// The report road with the look-up asked for: a stored structure gets its measured-data block
// ahead of the estimates, one that is not stored gets none.
TEST(MeasuredDatabaseReport, FoundStructureLeadsTheReport)
{
    DatabaseFiles tables("tables");
    tables.Write("COD", "");
    // This test has no fixture to supply the engine's tables, so it first opens a folder holding
    // only an empty "COD". The key can then be computed, and the engine is closed again before the
    // real database is opened.
    ASSERT_EQ(Halcot_DLLInitDB(tables.Folder().c_str()), 0);
    std::vector<int16_t> const code = StoredCode(kEthanol);
    Halcot_DLLDestroyDB();

    DatabaseFiles files("report");
    files.Codes({code});
    files.Data({{8, 20, {}}}, {{0, 1, Pad("ethanol", 20, '\0')}});
    ASSERT_EQ(Halcot_DLLInitDB(files.Folder().c_str()), 0);
    ASSERT_NE(Dunprop4::Database, nullptr);
    std::vector<char> report(Strunit::Report_size + 1, '\0');
    char* buffer = report.data();
    // The caller owns the buffer and passes its address. The molecule is entered from its oxygen
    // end, so it must be found by its code and not by its atom order.
    Halcot_WP_GenerateFullReport_FromMolecule(kEthanolFromOxygen.c_str(), 1, &buffer);
    std::string const text = report.data();
    EXPECT_NE(text.find("\r   <Name of molecule>\r      ethanol\r"), std::string::npos);
    EXPECT_NE(text.find("   <Molecular formula>\r         C2 H6 O\r"), std::string::npos);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the measured block opens the report.
    EXPECT_EQ(text.rfind("\r   ***", 0), 0u);

    std::fill(report.begin(), report.end(), '\0');
    Halcot_WP_GenerateFullReport_FromMolecule(kPropane.c_str(), 1, &buffer);
    EXPECT_EQ(std::string(report.data()).find("Data from database"), std::string::npos);
    Halcot_DLLDestroyDB();
    EXPECT_EQ(Dunprop4::Database, nullptr);
}

// Gives each test a text file and, in a subfolder, the scratch folder for its index. Keeping the
// two apart shows whether an index is written outside the place meant for it.
class ReferenceTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = std::filesystem::temp_directory_path() / ("tolvarine-texts-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "scratch");
        saved_ = Wm01::Temporaryfilepath;
        // The path needs its final slash, and the old value is put back in TearDown because the
        // setting is static.
        Wm01::Temporaryfilepath = (dir_ / "scratch").string() + "/";
    }
    void TearDown() override
    {
        Wm01::Temporaryfilepath = saved_;
        std::filesystem::remove_all(dir_);
    }

    std::string TextFile(std::string const& bytes) const
    {
        std::string const path = (dir_ / "newdb.LIT").string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Result, and the lines of the out file ("-" when the selection left it untouched).
    std::pair<int16_t, std::string> Select(std::string const& textfile, int16_t textno) const
    {
        std::string const out = (dir_ / "out.txt").string();
        // Puts a mark in the out file first, so that an untouched file can be told from one that
        // was emptied. The stream closes at the end of the statement, before the selection runs.
        std::ofstream(out) << "-";
        int16_t result = 0;
        Db2::Selection_of_text(textfile, out, textno, result);
        std::ifstream in(out);
        return {result, std::string(std::istreambuf_iterator<char>(in), {})};
    }

    std::filesystem::path dir_;
    std::string saved_;
};

TEST_F(ReferenceTexts, SelectsANumberedText)
{
    // The head is a length byte, 5, and that many characters of index name. After a zero byte
    // comes text 1, after the next one text 2. The length of 26 keeps the zero bytes inside the
    // string.
    std::string const file = TextFile(std::string("\5x.idx\0A\nB\n\0last\nnot ended", 26));
    using R = std::pair<int16_t, std::string>;
    // Result 2 means that the text was selected, 1 that it was not.
    EXPECT_EQ(Select(file, 1), (R{2, "A\nB\n"}));
    EXPECT_TRUE(std::filesystem::exists(dir_ / "scratch" / "x.idx"));
    // Twelve bytes agree with four for each of the texts 0, 1 and 2.
    EXPECT_EQ(std::filesystem::file_size(dir_ / "scratch" / "x.idx"), 12u);
    EXPECT_EQ(Select(file, 0), (R{2, ""}));
    // The last text runs to the end of the file; its unfinished line is not written.
    EXPECT_EQ(Select(file, 2), (R{2, "last\n"}));
    // A number outside the file leaves the out file as it was, whereas a missing text file, tested
    // last, leaves it empty.
    EXPECT_EQ(Select(file, 3), (R{1, "-"}));
    EXPECT_EQ(Select(file, -1), (R{1, "-"}));
    // With the index removed, the selection must still work from the text file alone.
    std::filesystem::remove(dir_ / "scratch" / "x.idx");
    EXPECT_EQ(Select(file, 1), (R{2, "A\nB\n"}));
    EXPECT_EQ(Select((dir_ / "missing").string(), 1), (R{1, ""}));
}

TEST_F(ReferenceTexts, LongLinesAreCut)
{
    std::string const file = TextFile(std::string("\5y.idx\0", 7) + std::string(300, 'a') + "\n");
    auto [result, text] = Select(file, 1);
    EXPECT_EQ(result, 2);
    // The line of 300 characters is cut to 255 and the other 45 are dropped; they do not continue
    // on a second line.
    EXPECT_EQ(text, std::string(255, 'a') + "\n");
}

// The index is written where the text file's head says, so that head may only name a file of the
// scratch folder.
TEST_F(ReferenceTexts, IndexNameThatLeavesTheScratchFolderIsRefused)
{
    // The names are a path to the parent folder, the parent folder itself, and one of 13
    // characters, a length written as octal 15. All three length bytes are correct, so it is the
    // name that causes the refusal.
    for (std::string head : {std::string("\6../i.x"), std::string("\2.."),
                             std::string("\15"
                                         "abcdefghijklm")}) {
        std::string const file = TextFile(head + std::string("\0A\n\0", 4));
        EXPECT_EQ(Select(file, 1).first, 1);
        // This is where "../i.x" would end up when appended to the scratch path.
        EXPECT_FALSE(std::filesystem::exists(dir_ / "i.x"));
    }
}

}  // namespace
}  // namespace PropertyEngine
