// What obabel makes of the SD files we write, and what our reader makes of obabel's: data items
// that need the writer's care (a number after the name, an empty line, a long line, record marks
// inside a value), and the open records exported by us with their items.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ElementTableFixture.h"
#include "ZVXObject.h"
#include "ffMDL.h"
#include "ffMDLSDFile.h"
#include "ffObabelKit.h"
#include "ffWriteInChI.h"

using namespace obabeltest;

namespace {

const char* const kEthanol = "ethanol\n  handmade\n\n"
                             "  3  2  0  0  0  0  0  0  0  0999 V2000\n"
                             "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                             "    1.3000    0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                             "    2.6000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
                             "  1  2  1  0\n"
                             "  2  3  1  0\n"
                             "M  END\n";

struct Record {
    std::string molfile;  // as we write it
    std::vector<std::pair<std::string, std::string>> items;
};

// Every record of the text through our reader: the molecule written again by our molfile writer
// (from the tree read), and the items.
std::vector<Record> ReadRecords(const std::string& text)
{
    qkDateTimeRec when;
    when.year = 2009;
    when.month = 1;
    when.day = 5;
    std::istringstream stream(text);
    MDLSDFileReader reader(stream, true);
    std::vector<Record> records;
    while (true) {
        const int code = reader.ReadNext();
        if (code == MDLSDFileReader::kEnd)
            break;
        EXPECT_NE(code, MDLSDFileReader::kSkipped) << "record " << records.size() + 1;
        if (code == MDLSDFileReader::kMolecule) {
            records.emplace_back();
            records.back().molfile = MDLMolFile(reader.GetLastZVX(), &when).str(0x5F, when);
        } else if (code == MDLSDFileReader::kDataItem && !records.empty()) {
            records.back().items.emplace_back(reader.GetDataName(), reader.GetDataValue());
        }
    }
    return records;
}

std::string WriteRecords(const std::vector<Record>& records)
{
    std::ostringstream out;
    MDLSDFileWriter writer(out);
    for (const Record& record : records) {
        writer.WriteMol(record.molfile);
        for (const auto& [name, value] : record.items)
            writer.WriteData(name, value);
        writer.Terminate();
    }
    return out.str();
}

class SDInterop : public WithDefaultElementTable {
protected:
    void SetUp() override
    {
        WithDefaultElementTable::SetUp();
        RequireObabel();
        ASSERT_FALSE(scratch.path.empty());
    }
    Scratch scratch;
};

TEST_F(SDInterop, ObabelKeepsTheItemsWeWrite)
{
    const std::string x450(450, 'x');
    std::ostringstream out;
    MDLSDFileWriter writer(out);
    const int seven = 7;
    writer.WriteMol(kEthanol);
    writer.WriteData("MW", "46.07", &seven);
    writer.WriteData("NOTE", "a\n\nb");
    writer.WriteData("LONG", x450);
    writer.WriteData("TRICK", "$$$$x\n> <y>");
    writer.Terminate();

    const std::vector<Record> theirs = ReadRecords(Obabel(scratch, out.str(), "sdf", "-osdf"));
    ASSERT_EQ(theirs.size(), 1u);
    using Items = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(theirs[0].items, (Items{{"MW", "46.07"}, {"NOTE", "a\n\nb"}, {"LONG", x450}, {"TRICK", "$$$$x\n> <y>"}}));
    EXPECT_EQ(LinesOf(Obabel(scratch, out.str(), "sdf", "-oinchi")),
              std::vector<std::string>{"InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3"});
}

// The open set exported by us reads in obabel to the InChIs it makes of the originals (the first
// 247 of the molfile writer's list), and obabel's SD text of our export gives every item back.
TEST_F(SDInterop, OpenSetExportedAndReadBack)
{
    const std::vector<Record> records = ReadRecords(Slurp(Data("../../../bench/data/mdl_set.sdf")));
    ASSERT_EQ(records.size(), 247u);
    const std::string ours = WriteRecords(records);

    std::vector<std::string> expected = LinesOf(Slurp(Data("mdl_interop_inchi.txt")));
    ASSERT_GE(expected.size(), records.size());
    expected.resize(records.size());
    EXPECT_EQ(LinesOf(Obabel(scratch, ours, "sdf", "-oinchi")), expected);

    const std::vector<Record> theirs = ReadRecords(Obabel(scratch, ours, "sdf", "-osdf"));
    ASSERT_EQ(theirs.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(theirs[i].items, records[i].items) << "record " << i + 1;
}

}  // namespace
