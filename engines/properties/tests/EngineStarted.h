#pragma once

// The engine started on a data folder of the test's own, holding an empty measured-value
// database, and released again after the test.

#include "Dunprop1.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace PropertyEngine::testing {

class EngineStarted : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string const suite = ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
        dir_ = std::filesystem::temp_directory_path() / ("tolvarine-" + suite + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "newdb.COD") << "";
        ASSERT_EQ(Halcot_DLLInitDB(dir_.string().c_str()), 0);
    }
    void TearDown() override
    {
        Halcot_DLLDestroyDB();
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path dir_;
};

}  // namespace PropertyEngine::testing
