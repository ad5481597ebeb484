// Reads arbitrary bytes as the files of a measured-value database and runs what the report does
// with them: open, look codes up, read every structure's code and write its measured-data block.
// The input holds the files "COD", "COS", "0", "DAT", "DAI" and "LIT" one after another,
// separated by the four bytes "#~#~". Nothing may be read past, and a stored code never holds
// more than 1500 elements.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "Db0.h"
#include "FuzzCheck.h"
#include "Ownmenu.h"
#include "Strunit.h"
#include "Tab.h"
#include "Wm01.h"
#include "Wm159.h"
#include "Wm214.h"

namespace {

using fuzzkit::Check;

std::filesystem::path const& Folder()
{
    static std::filesystem::path const dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("tolvarine-fuzz-db-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool const ready = [] {
        Tab::Initatomtab();
        Wm214::Initconstwm214();
        Wm159::Atominfsetup();
        Ownmenu::Assignmessages();
        Wm01::Startpath = Wm01::Temporaryfilepath = Folder().string() + "/";
        return true;
    }();
    (void)ready;
    std::string_view input(reinterpret_cast<char const*>(data), size);
    char const* const kFiles[] = {"COD", "COS", "0", "DAT", "DAI", "LIT"};
    for (char const* name : kFiles) {
        size_t const end = std::min(input.find("#~#~"), input.size());
        std::filesystem::path const path = Folder() / (std::string("newdb.") + name);
        if (input.empty() && std::string_view(name) == "DAT")
            std::filesystem::remove(path);
        else
            std::ofstream(path, std::ios::binary | std::ios::trunc) << input.substr(0, end);
        input.remove_prefix(std::min(input.size(), end + 4));
    }
    std::filesystem::remove(Folder() / "l.idx");

    PropertyEngine::CDBBaseProc db;
    db.Create(Folder().string(), "newdb");
    PropertyEngine::CMolUnit none;
    none.Create();
    PropertyEngine::EngineSet items;
    for (int i = 1; i <= 13; ++i)
        items.Include(i);
    std::vector<char> report(Strunit::Report_size + 1, '\0');
    for (int16_t s = 0; s < 3; ++s) {
        PropertyEngine::CanonicalCode code{};
        int16_t length = -1;
        bool const read = db.Readcodeviacodeorder(s, length, code);
        Check(length >= 0 && length <= PropertyEngine::kCanonicalCodeLength && (read || length == 0));
        int16_t found = -1, notfound = 0;
        db.Canonicalcodeindatabase(code, found, notfound);
        Check(notfound == 1 || (found >= 0 && found < db.Codecount));
        db.Outputdataforstructure(0, none, 0, s, items, report.data());
        Check(report[Strunit::Report_size - 1] == '\0');
    }
    none.Destroy();
    db.Destroy();
    return 0;
}
