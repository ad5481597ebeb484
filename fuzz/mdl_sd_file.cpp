// Reads arbitrary text as an SD file to the end: no exception leaves the reader, it ends after a
// number of calls bounded by the text's length, its progress stays within 0 to 100, and each
// molecule converts to a tree (or fails with the converter's own error). The data items read are
// written again by the SD writer and must read back the same, leaving out those the writer
// cannot keep: empty names or values, repeated names, names holding a line break (written as
// blanks), and values holding a carriage return, a line of white space only or a line ".".
#include <cctype>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "ZVXObject.h"
#include "ffMDLSDFile.h"
#include "qkPeriodicTable.h"

namespace {

using fuzzkit::Check;

struct Item {
    std::string name;
    std::string value;
    bool operator==(const Item&) const = default;
};

bool Keepable(const std::string& value)
{
    if (value.find('\r') != std::string::npos)
        return false;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = std::min(value.find('\n', begin), value.size());
        bool blank = end > begin;
        for (std::size_t i = begin; i < end && blank; ++i)
            blank = std::isspace(static_cast<unsigned char>(value[i])) != 0;
        if (blank || value.compare(begin, end - begin, ".") == 0)
            return false;
        if (end == value.size())
            return true;
        begin = end + 1;
    }
}

std::vector<Item> ReadItems(const std::string& text, bool convert)
{
    std::istringstream stream(text);
    MDLSDFileReader reader(stream, true);
    std::vector<Item> items;
    std::set<std::string> names;
    const std::size_t limit = 2 * text.size() + 8;
    for (std::size_t calls = 0;; ++calls) {
        Check(calls < limit);
        const int code = reader.ReadNext();
        const double progress = reader.GetPercentComplete();
        Check(progress >= 0.0 && progress <= 100.0);
        if (code == MDLSDFileReader::kEnd)
            break;
        if (code == MDLSDFileReader::kRecordEnd || code == MDLSDFileReader::kMolecule)
            names.clear();
        if (code == MDLSDFileReader::kMolecule && convert) {
            try {
                Check(reader.GetLastZVX() != nullptr);
            } catch (const ffTextError&) {
            }
        }
        if (code == MDLSDFileReader::kDataItem && !reader.GetDataName().empty() && !reader.GetDataValue().empty() &&
            names.insert(reader.GetDataName()).second && Keepable(reader.GetDataValue()) &&
            reader.GetDataName().find_first_of("\r\n") == std::string::npos)
            items.push_back({reader.GetDataName(), reader.GetDataValue()});
    }
    return items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool loaded = (qk::qkPeriodicTable::m_defaultTable.LoadDefault(), true);
    (void)loaded;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<Item> items = ReadItems(text, true);

    std::ostringstream out;
    MDLSDFileWriter writer(out);
    writer.WriteMol("x\n\n\n  0  0  0  0  0  0  0  0  0  0999 V2000\nM  END\n");
    for (const Item& item : items) {
        writer.WriteData(item.name, item.value);
        writer.Terminate();
        writer.WriteMol("x\n\n\n  0  0  0  0  0  0  0  0  0  0999 V2000\nM  END\n");
    }
    writer.Terminate();
    Check(ReadItems(out.str(), false) == items);
    return 0;
}
