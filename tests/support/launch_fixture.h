// A main dialog with the stand-in program installed as the engine in a
// folder of its own, and the record of what it was given.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/fake_log.h"
#include "support/temp_dir.h"

namespace test {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test starts with no stored settings of an earlier one.
        ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        ::setenv("CVF_FAKE_LOG", log.c_str(), 1);
        ::unsetenv("CVF_FAKE_HOLD");
        ::unsetenv("CVF_FAKE_EXIT");
        ::unsetenv("CVF_FAKE_TOUCH_ARG");
    }

    // Copies the stand-in program to folder/name, creating the folder.
    std::string InstallEngine(const std::string& folder, const std::string& name = "engine") {
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/" + name;
        std::filesystem::copy_file(CVF_FAKEPROG, path, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all | std::filesystem::perms::group_exec |
                                               std::filesystem::perms::others_exec);
        return path;
    }

    std::vector<FakeRun> Runs() const { return ReadFakeLog(log); }

    TempDir config{"config"};
    TempDir dir{"launch"};
    std::string log = dir / "fake.log";
};

} // namespace test
