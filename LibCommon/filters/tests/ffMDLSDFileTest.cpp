// SD files: the reader over open data and small texts, malformed records, the writer's data
// items, and the writer's output read back under each line end.
#include "ffMDLTestKit.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <tuple>

#include "ZVXObject.h"
#include "ffMDLSDFile.h"

using namespace mdltest;

namespace {

// Drives the SD reader and writer over short texts and fixture files and compares the outcome as
// plain lists. ReadAll calls ReadNext until kEnd and gathers the codes, the data items and the
// molecule count; Written hands a writer on a string stream to a callback and returns the text it
// made. Expected values come from literal tables or, for the open sets, from a tab-separated
// reference file that ReferenceItems parses. The last test joins both halves: it writes two
// records with awkward values and reads them back under the same line end.
std::string Data(const std::string& name) { return std::string(TOLVARINE_TEST_DATA) + "/" + name; }

// Binary mode keeps carriage returns and line feeds as they are on disk, which line-end tests
// depend on. A file that cannot be opened gives an empty string, so a missing fixture shows up as
// a failed count or an empty expectation in the caller.
std::string Slurp(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// One atom, no bonds, no data items and no "$$$$": the cases append what they need after its final
// line break. Several tests also depend on its exact length or on its three header lines.
const char* const kMethane = "methane\n  prog\n\n"
                             "  1  0  0  0  0  0  0  0  0  0999 V2000\n"
                             "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                             "M  END\n";

// Expects text with bare "\n" breaks: each one is replaced by itself, so "a\nb" with "\r\n"
// becomes "a\r\nb", while a text that already held "\r\n" would end up with a doubled "\r".
std::string WithLineEnd(const std::string& text, const std::string& eol)
{
    std::string out;
    for (const char c : text)
        out += c == '\n' ? eol : std::string(1, c);
    return out;
}

struct Item {
    // Zero-based: the number of record ends seen before the item, not the number of molecules.
    int record;
    std::string name;
    std::string value;
    bool operator==(const Item&) const = default;
};

// Lets the test framework print readable items when two lists differ. It has to stay in the
// namespace of Item to be found by argument lookup.
std::ostream& operator<<(std::ostream& out, const Item& item)
{
    return out << item.record << " <" << item.name << "> \"" << item.value << '"';
}

// Everything ReadNext gives for the text, to the end (at most limit calls).
struct ReadResult {
    // One entry per ReadNext call in call order, the closing kEnd included. The tables below write
    // them as numbers: 0 record end, 1 molecule, 2 data item, 3 skipped, 4 end.
    std::vector<int> codes;
    std::vector<Item> items;
    int molecules = 0;
};

// The limit turns a reader that does not reach its end into a failed check instead of a hanging
// test: the last code is then something other than kEnd.
ReadResult ReadAll(const std::string& text, EOLIndex eol = kEOL_LF, std::size_t limit = 100000)
{
    std::istringstream stream(text);
    MDLSDFileReader reader(stream, true, eol);
    ReadResult run;
    int record = 0;
    while (run.codes.size() < limit) {
        const int code = reader.ReadNext();
        run.codes.push_back(code);
        if (code == MDLSDFileReader::kDataItem)
            run.items.push_back({record, reader.GetDataName(), reader.GetDataValue()});
        // Counting record ends rather than molecules keeps the index right when a record holds no
        // readable molecule: an item after one rejected record still gets index 1.
        if (code == MDLSDFileReader::kRecordEnd)
            ++record;
        if (code == MDLSDFileReader::kEnd)
            break;
    }
    run.molecules = reader.GetMoleculeCount();
    return run;
}

// Undoes the escaping of the reference file: a backslash before n or t gives a break or a tab, and
// before another character gives that character. A backslash at the very end has nothing to escape
// and is kept.
std::string Unescape(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        // Stepping past the escaped character here stops it from being read a second time, so two
        // backslashes followed by n give one backslash and a plain n, not a line break.
        const char next = text[++i];
        out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    }
    return out;
}

// The reference toolkit's items of one fixture file.
std::vector<Item> ReferenceItems(const std::string& file)
{
    std::vector<Item> items;
    std::istringstream lines(Slurp(Data("sd_items_reference.txt")));
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::size_t begin = 0;
        // The loop stores the fields that end in a tab and the line after it stores the rest, so
        // an empty last field still counts and an item with an empty value keeps its four fields.
        for (std::size_t tab; (tab = line.find('\t', begin)) != std::string::npos; begin = tab + 1)
            fields.push_back(line.substr(begin, tab - begin));
        fields.push_back(line.substr(begin));
        // Lines of other fixtures, or with a different number of fields, are passed over silently.
        // A misspelt file name therefore gives an empty list, which the caller must check for.
        if (fields.size() == 4 && fields[0] == file)
            items.push_back({std::stoi(fields[1]), Unescape(fields[2]), Unescape(fields[3])});
    }
    return items;
}

class SDFile : public WithElementTable { };

TEST_F(SDFile, OpenSetsReadLikeTheReferenceToolkit)
{
    const struct {
        const char* file;
        std::string path;
        // Serves as the expected number of delimiters too, since in these sets each record has a
        // molecule and closes with "$$$$".
        int molecules;
        const char* firstName;
    } files[] = {
        {"mdl_set.sdf", Data("../../../bench/data/mdl_set.sdf"), 247, "id"},
        {"sd_pubchem_20.sdf", Data("sd_pubchem_20.sdf"), 20, "PUBCHEM_COMPOUND_CID"},
        {"sd_bzr_20.sdf", Data("sd_bzr_20.sdf"), 20, "ACTIVITY"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        const std::string text = Slurp(f.path);
        const std::vector<Item> expected = ReferenceItems(f.file);
        // Has to stop the test here, because front() on an empty list below would be undefined.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(expected.front().name, f.firstName);

        std::istringstream stream(text);
        MDLSDFileReader reader(stream, true);
        bool endsWithDelimiter = false;
        EXPECT_EQ(reader.CountRecordDelimiters(&endsWithDelimiter), f.molecules);
        EXPECT_TRUE(endsWithDelimiter);

        const ReadResult run = ReadAll(text);
        EXPECT_EQ(run.molecules, f.molecules);
        // The reader's own counter and the molecule codes it returned are compared separately with
        // the same number, so a slip in one of them cannot hide behind the other.
        EXPECT_EQ(std::count(run.codes.begin(), run.codes.end(), MDLSDFileReader::kMolecule), f.molecules);
        EXPECT_EQ(std::count(run.codes.begin(), run.codes.end(), MDLSDFileReader::kSkipped), 0);
        EXPECT_EQ(run.codes.back(), MDLSDFileReader::kEnd);
        EXPECT_EQ(run.items, expected);
    }
    // The bzr headers carry a number after the name.
    EXPECT_NE(Slurp(Data("sd_bzr_20.sdf")).find(">  <ACTIVITY>  (1)"), std::string::npos);
}

// The first record of the second set: an empty name line and 19 items.
TEST_F(SDFile, MoleculeTreeAndItemsOfOneRecord)
{
    std::istringstream stream(Slurp(Data("../../../bench/data/mdl_set.sdf")));
    MDLSDFileReader reader(stream, true);
    // Adds 1 for each record end and 0 for other codes, so the loop stops just behind the 47th
    // "$$$$" and the next call must give the molecule of the 48th record.
    for (int record = 0; record < 47;)
        record += reader.ReadNext() == MDLSDFileReader::kRecordEnd;
    ASSERT_EQ(reader.ReadNext(), MDLSDFileReader::kMolecule);
    const MDLMolFile* molfile = reader.GetLastMolFile();
    ASSERT_NE(molfile, nullptr);
    EXPECT_EQ(molfile->name, "");
    EXPECT_EQ(molfile->atoms.size(), 9u);
    EXPECT_EQ(molfile->bonds.size(), 9u);
    ZVXObject* tree = reader.GetLastZVX();
    ASSERT_NE(tree, nullptr);
    // Asking twice gives the same pointer, so the tree is not rebuilt per call; the check at the
    // end shows that it also outlives the reading of the items.
    EXPECT_EQ(reader.GetLastZVX(), tree);

    std::vector<std::string> names;
    // The call that ends the loop has already consumed the code after the last item, so nothing
    // more can be asked about that code here.
    while (reader.ReadNext() == MDLSDFileReader::kDataItem) {
        names.push_back(reader.GetDataName());
        if (names.size() == 1) {
            EXPECT_EQ(reader.GetDataValue(), "122.12344");
        }
    }
    ASSERT_EQ(names.size(), 19u);
    EXPECT_EQ(names.front(), "AMW");
    EXPECT_EQ(names.back(), "SMILES");
    EXPECT_EQ(reader.GetLastZVX(), tree);  // kept through the items
}

TEST_F(SDFile, ReaderCases)
{
    const std::string record = std::string(kMethane);
    // At exactly 200 characters a data line counts as cut, and the next line is joined to it
    // without a break.
    const std::string line200(200, 'p');
    // A "." line stands for an empty line: "a", ".", "b" reads as "a\n\nb". After a 200-character
    // line the dot supplies just the one break that joining would swallow, so "z" follows after a
    // single "\n". A line of blanks ends the item, and the "b" behind it comes back as skipped,
    // while a line holding a tab is still part of the value. A record that opens with a data
    // header gives its items without a molecule code.
    const struct {
        const char* what;
        std::string text;
        std::vector<int> codes;
        std::vector<Item> items;
    } cases[] = {
        {"empty stream", "", {4}, {}},
        {"last record without $$$$, item last", record + "> <A>\nx\n", {1, 2, 4}, {{0, "A", "x"}}},
        {"last record without $$$$, molecule last", record, {1, 4}, {}},
        {"$$$$ with more text ends a record", record + "$$$$abc\n" + record + "$$$$\n", {1, 0, 1, 0, 4}, {}},
        {"three dollars are skipped", record + "$$$\n$$$$\n", {1, 3, 0, 4}, {}},
        {"numbered header", record + "> 25 <name>\nv\n\n", {1, 2, 4}, {{0, "name", "v"}}},
        {"second > in the name", record + "> <A>B>\nv\n\n", {1, 2, 4}, {{0, "A", "v"}}},
        {"no < gives an empty name", record + "> A\nv\n\n", {1, 2, 4}, {{0, "", "v"}}},
        {"two lines", record + "> <A>\na\nb\n\n", {1, 2, 4}, {{0, "A", "a\nb"}}},
        {"200 characters go on", record + "> <A>\n" + line200 + "\nxyz\n\n", {1, 2, 4}, {{0, "A", line200 + "xyz"}}},
        {"blanks end an item", record + "> <A>\na\n   \nb\n", {1, 2, 3, 4}, {{0, "A", "a"}}},
        {"a tab is value", record + "> <A>\na\n\t\nb\n\n", {1, 2, 4}, {{0, "A", "a\n\t\nb"}}},
        {"dot between lines", record + "> <A>\na\n.\nb\n\n", {1, 2, 4}, {{0, "A", "a\n\nb"}}},
        {"dot first", record + "> <A>\n.\nb\n\n", {1, 2, 4}, {{0, "A", "\nb"}}},
        {"dot after 200", record + "> <A>\n" + line200 + "\n.\nz\n\n", {1, 2, 4}, {{0, "A", line200 + "\nz"}}},
        {"header as the record's first line",
         "> <A>\nx\n\n> <B>\ny\n\n$$$$\n" + record + "$$$$\n",
         {2, 2, 0, 1, 0, 4},
         {{0, "A", "x"}, {0, "B", "y"}}},
        {"blank lines after the last record", record + "$$$$\n\n\n\n\n", {1, 0, 4}, {}},
    };
    for (const auto& c : cases) {
        const ReadResult run = ReadAll(c.text);
        EXPECT_EQ(run.codes, c.codes) << c.what;
        EXPECT_EQ(run.items, c.items) << c.what;
    }
}

TEST_F(SDFile, RecordWithoutMoleculeHasNoTree)
{
    std::istringstream stream("> <A>\nx\n\n$$$$\n");
    MDLSDFileReader reader(stream, true);
    EXPECT_EQ(reader.ReadNext(), MDLSDFileReader::kDataItem);
    // An item code does not promise a molecule: with none read so far the tree is null, and the
    // count stays at zero.
    EXPECT_EQ(reader.GetLastZVX(), nullptr);
    EXPECT_EQ(reader.GetMoleculeCount(), 0);
}

TEST_F(SDFile, CarriageReturnLineFeedFile)
{
    const std::string crlf = WithLineEnd(std::string(kMethane) + "> <A>\na\nb\n\n$$$$\n", "\r\n");
    // Neither setting matches the file's "\r\n", yet lines split correctly under both. The setting
    // shows only in the break put between the lines of a value.
    for (const EOLIndex eol : {kEOL_LF, kEOL_CR}) {
        const ReadResult run = ReadAll(crlf, eol);
        EXPECT_EQ(run.codes, (std::vector<int>{1, 2, 0, 4}));
        ASSERT_EQ(run.items.size(), 1u);
        EXPECT_EQ(run.items[0].name, "A");
        EXPECT_EQ(run.items[0].value, eol == kEOL_LF ? "a\nb" : "a\rb");
    }
}

TEST_F(SDFile, DelimiterCountAndProgress)
{
    // Blank lines after the last "$$$$" leave the flag true, a line with text clears it, and a
    // final "$$$$" counts without a line break behind it.
    const struct {
        std::string text;
        int count;
        bool endsWithDelimiter;
    } cases[] = {
        {"", 0, false},
        {"$$$$\n\n  \n", 1, true},
        {"$$$$\nx\n", 1, false},
        {"a\n$$$$\n$$$$", 2, true},
    };
    for (const auto& c : cases) {
        std::istringstream stream(c.text);
        MDLSDFileReader reader(stream, true);
        // Starts as the opposite of the expected answer, so a call that forgot to set it would
        // fail.
        bool flag = !c.endsWithDelimiter;
        EXPECT_EQ(reader.CountRecordDelimiters(&flag), c.count) << c.text;
        EXPECT_EQ(flag, c.endsWithDelimiter) << c.text;
        EXPECT_EQ(reader.CountRecordDelimiters(), c.count) << "the stream was put back: " << c.text;
    }

    // The molecule block is exactly the first half.
    const std::string half(std::string(kMethane).size(), ' ');
    // The tail of blanks plus one break is as long as the molfile, so the position after the
    // molecule is exactly 50 percent. Being blank, it yields no code of its own before kEnd.
    std::istringstream stream(std::string(kMethane) + std::string(half.size() - 1, ' ') + "\n");
    MDLSDFileReader reader(stream, true);
    EXPECT_EQ(reader.GetPercentComplete(), 0.0);
    EXPECT_EQ(reader.ReadNext(), MDLSDFileReader::kMolecule);
    EXPECT_EQ(reader.GetPercentComplete(), 50.0);
    EXPECT_EQ(reader.ReadNext(), MDLSDFileReader::kEnd);
    EXPECT_EQ(reader.GetPercentComplete(), 100.0);

    std::istringstream empty("");
    // With no length to divide by, an empty stream counts as finished.
    EXPECT_EQ(MDLSDFileReader(empty, true).GetPercentComplete(), 100.0);
}

TEST_F(SDFile, RejectedMolfileIsSkippedLineByLine)
{
    const std::string good = std::string(kMethane) + "> <A>\nx\n\n$$$$\n";
    const struct {
        const char* what;
        std::string record;
        int lines;  // non-blank lines of the bad record before its "$$$$"
    } cases[] = {
        {"bond count -1",
         "bad\n  prog\n\n  1 -1  0  0  0  0  0  0  0  0999 V2000\n"
         "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\nM  END\n",
         5},
        {"atom count that does not fit",
         "bad\n  prog\n\n10000  0  0  0  0  0  0  0  0  0999 V2000\n"
         "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\nM  END\n",
         5},
    };
    for (const auto& c : cases) {
        const ReadResult run = ReadAll(c.record + "$$$$\n" + good);
        // One skipped code for the rejected molfile itself and one for each of its five non-blank
        // lines: six in total, before the 0 of its "$$$$".
        std::vector<int> expected(1 + c.lines, MDLSDFileReader::kSkipped);
        for (const int code : {0, 1, 2, 0, 4})
            expected.push_back(code);
        EXPECT_EQ(run.codes, expected) << c.what;
        EXPECT_EQ(run.molecules, 1) << c.what;
        // The index is 1 although this is the first molecule, because the rejected record was
        // closed by a record end as well.
        EXPECT_EQ(run.items, (std::vector<Item>{{1, "A", "x"}})) << c.what;
    }
}

TEST_F(SDFile, MalformedInputEndsAfterSkippedLines)
{
    std::string junk;
    // Since 7919 is odd, 256 steps in a row give each byte value once, so the junk holds zero
    // bytes and both kinds of line break and is the same on each run.
    for (int i = 0; i < 3000; ++i)
        junk += static_cast<char>((i * 7919) % 256);
    const std::string set = Slurp(Data("sd_bzr_20.sdf"));
    // Besides the junk, the texts are a set cut at half its bytes, a molfile cut a few characters
    // into its atom line, and junk between two delimiters. The sole demand is that reading ends
    // within the limit.
    for (const std::string& text : {junk, set.substr(0, set.size() / 2), std::string(kMethane).substr(0, 60),
                                    std::string("$$$$\n") + junk + "\n$$$$\n"}) {
        const ReadResult run = ReadAll(text, kEOL_LF, 100000);
        ASSERT_EQ(run.codes.back(), MDLSDFileReader::kEnd);
    }
}

// Each call makes a new writer, so names remembered from one case cannot suppress items in the
// next.
std::string Written(const std::function<void(MDLSDFileWriter&)>& write, EOLIndex eol = kEOL_LF)
{
    std::ostringstream out;
    MDLSDFileWriter writer(out, eol);
    write(writer);
    return out.str();
}

TEST_F(SDFile, WriterCases)
{
    const int seven = 7;
    const std::string x450(450, 'x');
    // A value of 450 characters is cut into pieces of 200, 200 and 50, which the reader joins
    // again. An inner blank line and the empty line after a trailing break are written as ".",
    // since a blank line would end the item. In names, ">" becomes "_" and a carriage return and a
    // line feed become one blank each.
    const struct {
        const char* what;
        std::function<void(MDLSDFileWriter&)> write;
        std::string text;
    } cases[] = {
        {"one item", [](MDLSDFileWriter& w) { w.WriteData("MW", "46.07"); }, ">  <MW>\n46.07\n\n"},
        {"numbered", [&](MDLSDFileWriter& w) { w.WriteData("MW", "46.07", &seven); }, ">  <MW> (7)\n46.07\n\n"},
        {"empty value or name", [](MDLSDFileWriter& w) { w.WriteData("MW", ""), w.WriteData("", "v"); }, ""},
        {"repeated name, free after WriteMol",
         [](MDLSDFileWriter& w) {
             // The second "A" is dropped because the name is already used in this record. WriteMol
             // starts a new record and frees the names, so "3" is written.
             w.WriteData("A", "1"), w.WriteData("A", "2"), w.WriteMol("M\n"), w.WriteData("A", "3");
         },
         ">  <A>\n1\n\nM\n>  <A>\n3\n\n"},
        {"450 characters", [&](MDLSDFileWriter& w) { w.WriteData("A", x450); },
         ">  <A>\n" + x450.substr(0, 200) + "\n" + x450.substr(0, 200) + "\n" + x450.substr(0, 50) + "\n\n"},
        {"exactly 200", [&](MDLSDFileWriter& w) { w.WriteData("A", x450.substr(0, 200)); },
         ">  <A>\n" + x450.substr(0, 200) + "\n\n"},
        {"250 then x", [&](MDLSDFileWriter& w) { w.WriteData("A", x450.substr(0, 250) + "\nx"); },
         ">  <A>\n" + x450.substr(0, 200) + "\n" + x450.substr(0, 50) + "\nx\n\n"},
        // A piece "." would read as an empty line and a blank piece would end the item: the line
        // goes on uncut from the piece before.
        {"last piece \".\"", [&](MDLSDFileWriter& w) { w.WriteData("A", x450.substr(0, 400) + ".\nx"); },
         ">  <A>\n" + x450.substr(0, 200) + "\n" + x450.substr(0, 200) + ".\nx\n\n"},
        {"blank piece",
         [&](MDLSDFileWriter& w) { w.WriteData("A", x450.substr(0, 200) + std::string(200, ' ') + "p"); },
         ">  <A>\n" + x450.substr(0, 200) + std::string(200, ' ') + "p\n\n"},
        {"blank line", [](MDLSDFileWriter& w) { w.WriteData("A", "a\n  \nb"); }, ">  <A>\na\n.\nb\n\n"},
        {"trailing blanks", [](MDLSDFileWriter& w) { w.WriteData("A", "a\n  "); }, ">  <A>\na\n  \n\n"},
        {"trailing break", [](MDLSDFileWriter& w) { w.WriteData("A", "a\n"); }, ">  <A>\na\n.\n\n"},
        {"record marks in a value", [](MDLSDFileWriter& w) { w.WriteData("A", "$$$$\n> <B>"); },
         ">  <A>\n$$$$\n> <B>\n\n"},
        {"any break, written as the line end", [](MDLSDFileWriter& w) { w.WriteData("A", "a\rb\r\nc"); },
         ">  <A>\na\nb\nc\n\n"},
        {"names cannot break or close the header", [](MDLSDFileWriter& w) { w.WriteData("a>b\r\nc", "v"); },
         ">  <a_b  c>\nv\n\n"},
        {"two terminates", [](MDLSDFileWriter& w) { w.WriteMol("M\n"), w.Terminate(), w.Terminate(); },
         "M\n$$$$\n$$$$\n"},
        {"nothing written, nothing closed", [](MDLSDFileWriter& w) { w.Terminate(); }, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Written(c.write), c.text) << c.what;
    // The chosen line end also applies to the blank line after the item and to the delimiter, and
    // data without a molecule is enough for Terminate to write one.
    EXPECT_EQ(Written([](MDLSDFileWriter& w) { w.WriteData("A", "a\nb"), w.Terminate(); }, kEOL_CRLF),
              ">  <A>\r\na\r\nb\r\n\r\n$$$$\r\n");
}

TEST_F(SDFile, WrittenItemsReadBackUnderEachLineEnd)
{
    // Most of these sit on the 200-character limit. Cutting 200 "p" plus "." would leave a piece
    // that reads as an empty line, and 200 "p" plus a blank one that ends the item. A full line
    // before a real break is as delicate, because the reader would join what follows.
    const std::vector<std::string> values = {
        "46.07",
        "a\n\nb",
        "\nb",
        std::string(200, 'y') + "\nz",
        std::string(450, 'q'),
        "$$$$x\n> <y>",
        "a\n",
        std::string(200, 'y') + "\n",
        "\n\n",
        std::string(400, 'r') + "\n\nend",
        std::string(200, 'p') + " \nz",
        std::string(200, 'p') + ".",
        std::string(200, 'p') + std::string(200, ' ') + "p\n" + std::string(200, ' ') + "p",
        std::string(400, 'p') + "\t",
    };
    for (const EOLIndex eol : {kEOL_LF, kEOL_CR, kEOL_CRLF}) {
        const std::string e = eol == kEOL_CR ? "\r" : eol == kEOL_CRLF ? "\r\n" : "\n";
        std::vector<Item> expected;
        const std::string text = Written(
            [&](MDLSDFileWriter& w) {
                const std::string molfile = WithLineEnd(kMethane, e);
                for (int record = 0; record < 2; ++record) {
                    w.WriteMol(molfile);
                    for (std::size_t i = 0; i < values.size(); ++i) {
                        // The reader gives breaks back in its own line end, so the value handed in
                        // and the value expected must both be converted first.
                        const std::string withEOL = WithLineEnd(values[i], e);
                        // The index keeps names distinct within a record, as a repeated one would
                        // not be written. The second record uses the same names again, which works
                        // because WriteMol frees them.
                        w.WriteData("item " + std::to_string(i), withEOL);
                        expected.push_back({record, "item " + std::to_string(i), withEOL});
                    }
                    w.Terminate();
                }
            },
            eol);
        const ReadResult run = ReadAll(text, eol);
        EXPECT_EQ(run.molecules, 2) << eol;
        EXPECT_EQ(run.items, expected) << eol;
    }
}

}  // namespace
