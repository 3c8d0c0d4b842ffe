#pragma once
// What the front-end tests start a run from: the running test's own data folder (a test per folder, as
// CTest runs them in parallel), emptied, and the options of a run of the bundled content in English.
#include "app/Options.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace orvo::app::testing {

// ORVO_TEST_BINARY_DIR/<suite>/<the running test's name>, emptied.
inline std::filesystem::path FreshTestDataDir(const char* suite) {
    const std::filesystem::path dir = std::filesystem::path(ORVO_TEST_BINARY_DIR) / suite /
                                      ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    return dir;
}

inline Options BundledGameOptions(const std::filesystem::path& dataDir, std::uint64_t seed) {
    Options options;
    options.dataDir = dataDir.string();
    options.contentDir = std::string(ORVO_SOURCE_DIR) + "/content";
    options.seed = seed;
    options.language = engine::SystemLanguage::English;
    return options;
}

}  // namespace orvo::app::testing
