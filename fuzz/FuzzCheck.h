// A property a fuzz target checks: when it does not hold the target aborts, so that libFuzzer
// reports the input and keeps it.
#pragma once

#include <cstdlib>

namespace fuzzkit {

inline void Check(bool ok)
{
    if (!ok)
        std::abort();
}

}  // namespace fuzzkit
