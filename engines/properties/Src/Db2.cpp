/*
 * Copies one numbered text out of a file of zero-separated texts, going through an index of byte
 * offsets. Selection_of_text takes the index name from the first bytes of the text file, looks for
 * that file in the scratch folder and has Creation_of_directional_codes_for_text build it if it is
 * absent. It then reads one four-byte offset and copies lines from there up to the next zero byte.
 * An index that already exists is used as it stands.
 */
#include "Db2.h"

#include <array>
#include <filesystem>
#include <fstream>

#include "Common.h"
#include "Db0.h"
#include "Wm01.h"

namespace Db2 {

int16_t Readbytes = 0;

namespace {

constexpr size_t kBlock = 4096;
constexpr size_t kLineCapacity = 255;
constexpr size_t kIndexNameCapacity = 12;

bool Exists(std::string const& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// Most significant byte first, so 258 is written as 0, 0, 1, 2. Selection_of_text puts the bytes
// together in the same order, and both must change together.
void Put_entry(std::ofstream& out, uint32_t value)
{
    char const bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    out.write(bytes, 4);
}

// The index is written into the scratch folder under the name the text file gives: only a plain
// file name may come from the file, never a path that leads elsewhere.
bool Plain_file_name(std::string const& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
        name.find('\0') == std::string::npos;
}

}  // namespace

bool Creation_of_directional_codes_for_text(std::string const& textfile, std::string const& indexfile)
{
    std::ifstream in(textfile, std::ios::binary);
    if (!in)
        return false;
    std::ofstream out(indexfile, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    // Text 0 starts at offset 0. Each zero byte adds the offset just behind it, because count is
    // raised before the test: the bytes A, 0, B, 0 give the entries 0, 2 and 4.
    Put_entry(out, 0);
    uint32_t count = 0;
    std::array<char, kBlock> block{};
    while (in) {
        in.read(block.data(), block.size());
        auto const got = static_cast<size_t>(in.gcount());
        for (size_t p = 0; p < got; ++p) {
            ++count;
            if (block[p] == 0)
                Put_entry(out, count);
        }
        if (got < block.size())
            break;
    }
    // Flushing before the stream state is read lets a late write error show up in the return
    // value.
    out.flush();
    return static_cast<bool>(out);
}

void Selection_of_text(std::string const& textfile, std::string const& outfile, int16_t textno, int16_t& result)
{
    // Code 1 stands for every early return below, and 2 is set once a usable offset is known. A
    // missing text file also leaves an empty outfile, while the other early returns do not touch
    // outfile.
    result = 1;
    if (!Exists(textfile)) {
        std::ofstream(outfile, std::ios::trunc);
        return;
    }
    std::ifstream text(textfile, std::ios::binary);
    unsigned char n = 0;
    if (!text.read(reinterpret_cast<char*>(&n), 1) || n > kIndexNameCapacity)
        return;
    std::string name(n, '\0');
    if (!text.read(name.data(), n) || !Plain_file_name(name))
        return;
    std::string const index = Wm01::Capped(Wm01::Temporaryfilepath + name, PropertyEngine::CDBBaseProc::kPathCapacity);
    if (!Exists(index) && !Creation_of_directional_codes_for_text(textfile, index))
        return;
    // Four bytes per entry: an index of 12 bytes accepts the text numbers 0 to 2.
    int32_t const entries = Common::Getfilesize(index) / 4;
    if (textno < 0 || textno > entries - 1)
        return;
    std::ifstream in(index, std::ios::binary);
    unsigned char e[4] = {};
    in.seekg(static_cast<std::streamoff>(textno) * 4);
    if (!in.read(reinterpret_cast<char*>(e), 4))
        return;
    uint32_t const start = (uint32_t{e[0]} << 24) | (uint32_t{e[1]} << 16) | (uint32_t{e[2]} << 8) | e[3];
    if (start > static_cast<uint32_t>(Common::Getfilesize(textfile)))
        return;
    result = 2;
    text.clear();
    text.seekg(start);
    std::ofstream out(outfile, std::ios::trunc);
    // Carries an unfinished line over from one block to the next. Characters beyond the 255th are
    // dropped until the newline comes.
    std::string line;
    std::array<char, kBlock> block{};
    bool first = true;
    bool ended = false;
    while (!ended && text) {
        text.read(block.data(), block.size());
        auto const got = static_cast<size_t>(text.gcount());
        Readbytes = static_cast<int16_t>(got);
        for (size_t p = 0; p < got && !ended; ++p) {
            char const c = block[p];
            // A zero in the very first byte is passed over; any later zero ends the text.
            bool const skip = first && c == 0;
            first = false;
            if (skip)
                continue;
            if (c == 0)
                ended = true;
            else if (c == '\n') {
                out << line << '\n';
                line.clear();
            } else if (line.size() < kLineCapacity)
                line += c;
        }
        if (got < block.size())
            break;
    }
}

void init()
{
    static bool done = false;
    if (done)
        return;
    // Set before the calls, so that a unit whose own init leads back here returns at once instead
    // of recursing.
    done = true;
    Wm01::init();
    Db0::init();
    Common::init();
}

}  // namespace Db2
