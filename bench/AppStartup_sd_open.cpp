// Opening SD files of 1,000 and 10,000 records through the program's own open road, with every
// service installed as the headless program's start-up installs them: each iteration opens the
// file as a new document and closes it again. The time per record ("items per second") is
// reported; the goal is 10,000 records per second or better, and a file ten times longer taking
// about ten times as long. SMILES files of 100, 1,000 and 4,000 lines of the NCI set (read at run
// time, skipped where the machine lacks it) take the same road, each line laid out as it is placed,
// and should also grow as the file does; so do drug-like lines (a ChEMBL series) and SD records
// whose chiral flag is set, which give each structure a stereo mark on the page: those once grew
// with the square of the page.

#include "AbtBridge.h"
#include "AppStartup.h"
#include "CwFile.h"
#include "Document.h"
#include "PreferenceItems.h"
#include "ZvViewService.h"

#include "compatAlerts.h"
#include "compatDataTree.h"
#include "compatPlatform.h"
#include "compatResources.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Four small structures with a data item each, repeated.
const char* const kRecords[] = {
    "phenol\n  bench\n\n  7  7  0  0  0  0  0  0  0  0999 V2000\n"
    "   -0.8660   -0.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "   -1.7321    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "   -1.7321    1.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "   -0.8660    1.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    0.0000    1.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    0.8660   -0.5000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "  1  6  2  0\n  1  2  1  0\n  2  3  2  0\n  3  4  1  0\n  4  5  2  0\n  5  6  1  0\n  6  7  1  0\n"
    "M  END\n",
    "triethylamine\n  bench\n\n  7  6  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.0000 N   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    0.8660    0.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    1.7321    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "   -0.8660    0.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "   -1.7321    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    0.0000   -1.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    0.0000   -2.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "  1  2  1  0\n  2  3  1  0\n  1  4  1  0\n  4  5  1  0\n  1  6  1  0\n  6  7  1  0\n"
    "M  END\n",
    "ethanol\n  bench\n\n  3  2  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    0.8660    0.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    1.7321    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "  1  2  1  0\n  2  3  1  0\n"
    "M  END\n",
    "cyclohexylamine\n  bench\n\n  7  7  0  0  0  0  0  0  0  0999 V2000\n"
    "   -0.8660   -0.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "   -1.7321    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "   -1.7321    1.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "   -0.8660    1.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    0.0000    1.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    0.8660   -0.5000    0.0000 N   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "  1  6  1  0\n  1  2  1  0\n  2  3  1  0\n  3  4  1  0\n  4  5  1  0\n  5  6  1  0\n  6  7  1  0\n"
    "M  END\n",
};

std::filesystem::path Scratch() { return std::filesystem::temp_directory_path() / "tolvarine-bench-sd-open"; }

// The program as its headless start-up leaves it, once per process, in a profile of its own.
void StartProgram()
{
    static const bool started = [] {
        const std::filesystem::path profile = Scratch() / "profile";
        std::filesystem::create_directories(profile);
        setenv("HOME", profile.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (profile / ".config").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", (profile / "Documents").c_str(), 1);
        compat::StartPlatform({"bench", "--headless"});
        compat::OpenApplicationResourceFile(compat::DataTreeDirectory());
        compat::SetAlertsToStandardError(true);
        SetUp(true);
        return true;
    }();
    (void)started;
}

// With chiral set, each record's counts line carries the chiral flag.
std::filesystem::path WriteSDFile(int records, bool chiral)
{
    const std::filesystem::path path =
        Scratch() / ("records-" + std::to_string(records) + (chiral ? "-chiral" : "") + ".sdf");
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < records; ++i) {
        std::string record = kRecords[i % 4];
        if (chiral) {
            // The counts line is the fourth; its fifth field is the flag.
            std::size_t at = 0;
            for (int line = 0; line < 3; ++line)
                at = record.find('\n', at) + 1;
            record.replace(at + 12, 3, "  1");
        }
        out << record << ">  <ID>\n" << i << "\n\n$$$$\n";
    }
    return path;
}

// Opens the file as a new document and closes it again, once per iteration; only the open is timed.
void OpenEachIteration(benchmark::State& state, const std::filesystem::path& path, const char* failure)
{
    for (auto _ : state) {
        CwFile file;
        file.SetFullPathName(path.string());
        Document* document = nullptr;
        const std::int16_t status = ZvServices::View()->App_OpenDocument(&document, &file, 0, 0);
        if (status != 0 || !document) {
            state.SkipWithError(failure);
            break;
        }
        state.PauseTiming();
        FileMenu(document, kCloseDocumentCommand);
        state.ResumeTiming();
    }
}

void BM_OpenSDFile(benchmark::State& state)
{
    StartProgram();
    const int records = static_cast<int>(state.range(0));
    const std::filesystem::path path = WriteSDFile(records, state.range(1) != 0);
    OpenEachIteration(state, path, "the SD file did not open");
    state.SetItemsProcessed(state.iterations() * records);
}

// The first lines of a SMILES set of this machine, written as a file of their own.
const char* const kSMILESSets[] = {"/usr/share/RDKit/Data/NCI/first_5K.smi",
                                   "/usr/share/RDKit/Contrib/FreeWilson/data/CHEMBL2321810.smi"};

std::filesystem::path WriteSMILESFile(int lines, int set)
{
    std::ifstream in(kSMILESSets[set]);
    if (!in)
        return {};
    const std::filesystem::path path =
        Scratch() / ("lines-" + std::to_string(lines) + "-" + std::to_string(set) + ".smi");
    std::ofstream out(path, std::ios::binary);
    std::string line;
    int written = 0;
    for (; written < lines && std::getline(in, line); ++written)
        out << line << "\n";
    return written == lines ? path : std::filesystem::path();
}

void BM_OpenSMILESFile(benchmark::State& state)
{
    StartProgram();
    const int lines = static_cast<int>(state.range(0));
    const std::filesystem::path path = WriteSMILESFile(lines, static_cast<int>(state.range(1)));
    if (path.empty()) {
        state.SkipWithError("the SMILES set is not on this machine");
        return;
    }
    OpenEachIteration(state, path, "the SMILES file did not open");
    state.SetItemsProcessed(state.iterations() * lines);
}

}  // namespace

// Second argument: the NCI set (0) or the drug-like ChEMBL series (1, 1,017 lines).
BENCHMARK(BM_OpenSMILESFile)
    ->Args({100, 0})
    ->Args({1000, 0})
    ->Args({4000, 0})
    ->Args({100, 1})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// Second argument: the chiral flag set in every record.
BENCHMARK(BM_OpenSDFile)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
