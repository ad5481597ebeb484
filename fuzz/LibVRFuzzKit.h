// What the chemistry-core fuzz targets share: property checks, a core whose diagnostic output
// goes nowhere (it would otherwise flood the fuzzer's log), and the core's start-up.
#pragma once

#include <streambuf>

#include "FuzzCheck.h"
#include "vrOutput.h"
#include "vrStartup.h"

namespace fuzzkit {

inline void SilenceCoreOutput()
{
    struct NullBuffer : std::streambuf {
        int overflow(int c) override { return c; }
    };
    static NullBuffer quiet;
    vrOut.Init(&quiet);
}

// Every service of the core, as the program installs them at start-up.
inline void InstallCoreServices() { vrInstallCoreServices(); }

}  // namespace fuzzkit
