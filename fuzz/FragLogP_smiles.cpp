// Arbitrary text as the SMILES of a logP and a refractivity calculation on the shipped data, as
// the program calls the engine: standardised, read, then computed. Nothing may be read or written
// past a work array, and the result is a number with a level from 0 to 99.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include <stdlib.h>
#include <unistd.h>

#include "FlpDatabase.h"
#include "FlpDriver.h"
#include "FlpEngine.h"
#include "FlpErrors.h"
#include "FlpFiles.h"
#include "FlpMolecule.h"
#include "FlpRefract.h"
#include "FlpWork.h"
#include "FuzzCheck.h"

namespace {

using fuzzkit::Check;

// A private copy of the data folder: the first load writes the rebuilt image beside the text.
void SetUp()
{
    const auto dir = std::filesystem::temp_directory_path() / ("tolvarine-fuzz-flps-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::copy(TOLVARINE_FRAGLOGP_DATA, dir,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    ::setenv("KW_ROOT", dir.c_str(), 1);
    flp::pmcio_(" ", "QUIET");
    flp::dbinit_("LOAD", " ");
    flp::audit_("ON");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = (SetUp(), true);
    (void)ready;
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        flp::error0_();
        flp::stdSMILES(text);
        int ok = 0;
        flp::smilin_(text, 0, ok);
        if (ok != 1)
            return 0;
        float value = 0.0F;
        int level = 0;
        flp::ruded_(2, value, level);
        Check(level >= 0 && level <= 99);
        Check(std::isfinite(value));
        flp::smilin_(text, 0, ok);
        if (ok == 1) {
            flp::cmr_(2, value, level);
            Check(std::isfinite(value));
        }
    } catch (const flp::FlpBoundsError&) {
        // Beyond the engine's capacities: a failed calculation, as the host treats it.
    } catch (const flp::FlpFatal&) {
    }
    return 0;
}
