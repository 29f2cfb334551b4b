// A SLIGE installed for the whole system (its folder not the user's to
// write), used by a user without privileges through the real program: the
// level set goes to the user's run folder, the path SLIGE and BSP are given.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "res/file_page.h"
#include "res/styles.h"
#include "support/child.h"
#include "support/fake_log.h"
#include "support/system_wide.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using namespace res::file_page;

using Args = std::vector<std::string>;

class SystemWideSlige : public test::SystemWideFixture {
protected:
    SystemWideSlige() : SystemWideFixture("system-slige") {}
    void SetUp() override {
        SystemWideFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be asked about
        // here before the install steps run.
        if (IsSkipped())
            return;
        m_slige = InstallGame("slige");
        m_bsp = InstallGame("bsp");
        GiveOwnFolders({"config", "config/cvfrontend", "log", "run"});
        // The tools as the user's settings name them.
        const std::string hive = base / "config/cvfrontend/registry.reg";
        // The paths go into the hive unescaped, which holds while they contain no backslash or
        // quote; the key's own backslashes are doubled, as the format demands.
        test::WriteFile(hive, "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend]\n\"SLIGEExe\"=\"" +
                                  m_slige + "\"\n\"BSPExe\"=\"" + m_bsp + "\"\n");
        test::GiveToUnprivileged(hive);
        // Sealing comes last, after both installs have put their files in the folder.
        SealGames();
    }

    std::string m_slige, m_bsp;
};

TEST_F(SystemWideSlige, TheLevelSetGoesToTheUsersRunFolder) {
    const std::string log = base / "log/fake.log";
    test::Child probe(m_probe,
                      {"--slige", "--report", std::to_string(IDC_PWAD_PATH), "--click", std::to_string(IDCANCEL)},
                      {{"XDG_CONFIG_HOME", base / "config"},
                       {"XDG_RUNTIME_DIR", base / "run"},
                       {"CVF_FAKE_LOG", log},
                       {"CVF_FAKE_LEVEL_ARG_slige", "1"}},
                      true);
    ASSERT_TRUE(probe.Started());
    // Reading until the output ends collects every line before the exit is judged and Lines() is
    // searched.
    while (probe.ReadLine()) {
    }
    ASSERT_TRUE(probe.EndedCleanly()) << "the probe did not end by itself";
    ASSERT_FALSE(probe.Lines().empty());
    // As root the sealed folder would still be writable and the checks below would prove nothing,
    // so the test stops here.
    ASSERT_NE(probe.Lines()[0], "uid 0") << "the test did not drop its privileges";
    std::vector<std::string> messages;
    std::string pwad;
    for (const auto& line : probe.Lines()) {
        if (line.rfind("message ", 0) == 0)
            messages.push_back(line.substr(8));
        // The blank closing the prefix keeps a longer id that starts with the same digits from
        // matching; if several lines match, the last wins.
        if (const std::string head = "text " + std::to_string(IDC_PWAD_PATH) + " "; line.rfind(head, 0) == 0)
            pwad = line.substr(head.size());
    }
    EXPECT_EQ(messages, std::vector<std::string>{});

    const std::string made = base / "run/cvfrontend/cvslige.wad";
    const auto runs = test::ReadFakeLog(log);
    // Asserted rather than expected, because runs[0] and runs[1] are indexed next.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].argv, (Args{m_slige, made}));
    EXPECT_EQ(runs[0].cwd, base / "usr/games") << "SLIGE still starts in its own folder";
    // BSP gets the same path as input and as output, so the level set is rebuilt in place.
    EXPECT_EQ(runs[1].argv, (Args{m_bsp, made, made}));
    EXPECT_EQ(pwad, "\"" + made + "\"");
    EXPECT_FALSE(fs::exists(base / "usr/games/cvslige.wad"));
    EXPECT_FALSE(fs::exists(made)) << "removed when the program ends, as beside SLIGE";
}

} // namespace
