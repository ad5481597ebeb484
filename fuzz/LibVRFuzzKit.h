// What the chemistry-core fuzz targets share: property checks and a core whose diagnostic
// output goes nowhere (it would otherwise flood the fuzzer's log).
#pragma once

#include <streambuf>

#include "FuzzCheck.h"
#include "vrOutput.h"

namespace fuzzkit {

inline void SilenceCoreOutput()
{
    struct NullBuffer : std::streambuf
    {
        int overflow(int c) override { return c; }
    };
    static NullBuffer quiet;
    vrOut.Init(&quiet);
}

} // namespace fuzzkit
