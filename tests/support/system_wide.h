// A tree in which a user without privileges runs the real program, as on a
// machine whose games live in a folder only its owner writes (/usr/games):
// base reachable by everyone, usr/games with copies of the stand-in program,
// the dialog probe, and folders of the user's own.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>

#include "support/child.h"
#include "support/temp_dir.h"

namespace test {

class SystemWideFixture : public ::testing::Test {
protected:
    explicit SystemWideFixture(const std::string& tag) : base(tag) {}

    void SetUp() override {
        namespace fs = std::filesystem;
        if (const std::string why = CannotDropPrivileges(); !why.empty())
            GTEST_SKIP() << why;
        fs::permissions(base.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
        fs::create_directories(base / "usr/games");
        m_probe = base / "probe";
        fs::copy_file(CVF_DIALOG_PROBE, m_probe);
    }

    void TearDown() override {
        std::error_code ec;
        std::filesystem::permissions(base / "usr/games", std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    }

    // A copy of the stand-in program in usr/games.
    std::string InstallGame(const char* name) {
        const std::string path = base / (std::string("usr/games/") + name);
        std::filesystem::copy_file(CVF_FAKEPROG, path);
        return path;
    }

    // Folders under base that are the user's; "run", a runtime folder, is
    // the user's alone.
    void GiveOwnFolders(std::initializer_list<const char*> names) {
        for (const char* own : names) {
            std::filesystem::create_directories(base / own);
            GiveToUnprivileged(base / own);
            if (std::string(own) == "run")
                std::filesystem::permissions(base / own, std::filesystem::perms::owner_all);
        }
    }

    // usr/games as a system's games folder is: not writable for the user.
    // Root's files are not the user's anyway.
    void SealGames() {
        namespace fs = std::filesystem;
        if (::geteuid() != 0)
            fs::permissions(base / "usr/games", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                                    fs::perms::others_read | fs::perms::others_exec);
    }

    TempDir base;
    std::string m_probe;
};

} // namespace test
