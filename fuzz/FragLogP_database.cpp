// Reads arbitrary bytes as the fragment logP engine's database files and loads them as the engine
// does at set-up: the text source "fragdb.dat" (with its includes), then, after the four bytes
// "#~#~", the binary image "fragdb.bin" (absent when that part is empty). A damaged image must be
// refused and the text source read instead; nothing may be read or written past an array, and
// the loaded database must stay within its capacities and dump as text.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <stdlib.h>
#include <unistd.h>

#include "FlpDatabase.h"
#include "FlpErrors.h"
#include "FlpFiles.h"
#include "FlpWork.h"
#include "FuzzCheck.h"

namespace {

using fuzzkit::Check;

std::filesystem::path const& Folder()
{
    static std::filesystem::path const dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("tolvarine-fuzz-flp-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d / "data");
        std::ofstream(d / "data" / "fileio.dat")
            << "fragdb.bin|old seq unf read|$KW_ROOT/data/fragdb.bin\n"
               "fragdb.dat|old sequential formatted readonly|$KW_ROOT/data/fragdb.dat\n"
               "fragdb.new|unknown sequential unformatted write|$KW_ROOT/data/fragdb.new\n"
               "update.del|old sequential formatted readonly|$KW_ROOT/data/update.del\n";
        std::ofstream(d / "data" / "update.del") << "# none\n";
        ::setenv("KW_ROOT", d.c_str(), 1);
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool const ready = [] {
        Folder();
        flp::pmcio_(" ", "QUIET");
        return true;
    }();
    (void)ready;
    std::string_view input(reinterpret_cast<char const*>(data), size);
    size_t const split = input.find("#~#~");
    std::string_view const text = input.substr(0, split);
    std::string_view const image = split == std::string_view::npos ? std::string_view() : input.substr(split + 4);
    auto const dir = Folder() / "data";
    std::ofstream(dir / "fragdb.dat", std::ios::binary | std::ios::trunc) << text;
    if (image.empty())
        std::filesystem::remove(dir / "fragdb.bin");
    else
        std::ofstream(dir / "fragdb.bin", std::ios::binary | std::ios::trunc) << image;

    flp::error0_();
    flp::dbinit_("RELOAD", " ");
    using flp::dbcom3;
    Check(dbcom3.nname >= 0 && dbcom3.nname <= flp::kNames && dbcom3.ncnst >= 0 && dbcom3.ncnst <= flp::kConstants &&
          dbcom3.nclass <= flp::kClasses);
    int unit = 0, status = 0;
    flp::fopen_("$KW_ROOT/data/dump.dat", "unknown seq", unit, status);
    Check(status == 0);
    flp::dbio_("WRITEFORMATTED", unit);
    flp::fclose_(unit);
    flp::error0_();
    return 0;
}
