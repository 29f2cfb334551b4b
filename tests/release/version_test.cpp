// Every place a release states its version agrees with the version table
// (res/version.cpp), and the table with the project's CMake version: the
// Debian package, the AppStream release, the manual page and the Windows
// version block's source.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>

#include "res/version.h"

namespace {

const std::uint16_t* Table() { return res::kVersionInfo.productVersion; }

std::string Dotted3() {
    const std::uint16_t* v = Table();
    return std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]);
}

std::string Joined(const char* separator) {
    const std::uint16_t* v = Table();
    std::string text = std::to_string(v[0]);
    for (int i = 1; i < 4; ++i)
        text += separator + std::to_string(v[i]);
    return text;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(VersionTable, MatchesTheProjectVersionAndItsOwnStrings) {
    EXPECT_EQ(Dotted3(), CVF_PROJECT_VERSION);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(res::kVersionInfo.fileVersion[i], res::kVersionInfo.productVersion[i]) << "part " << i;
    for (const char* name : {"FileVersion", "ProductVersion"}) {
        ASSERT_NE(res::FindVersionString(name), nullptr) << name;
        EXPECT_EQ(res::FindVersionString(name), Joined(", ")) << name;
    }
    EXPECT_NE(std::string(res::kAboutVersionLine).find("Release " + Joined(".") + ","), std::string::npos)
        << res::kAboutVersionLine;
}

struct VersionSite {
    const char* name;
    const char* path;
    const char* pattern; // the version is the first group of the first match
    std::string (*expected)();
};

std::ostream& operator<<(std::ostream& out, const VersionSite& site) { return out << site.name; }

class VersionSites : public testing::TestWithParam<VersionSite> {};

TEST_P(VersionSites, StateTheTableVersion) {
    const VersionSite& site = GetParam();
    const std::string text = ReadFile(site.path);
    ASSERT_FALSE(text.empty()) << "cannot read " << site.path;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(text, match, std::regex(site.pattern))) << site.path << " has no " << site.pattern;
    EXPECT_EQ(match[1].str(), site.expected()) << site.path;
}

// The Windows resource script: its block is read back from the built
// executable and compared with the table by the Windows tests.
const VersionSite kSites[] = {
    {"DebianChangelog", CVF_SOURCE_DIR "/debian/changelog", R"(^cvfrontend \(([0-9.]+)-[0-9]+\))", Dotted3},
    {"AppStreamRelease", CVF_SOURCE_DIR "/data/org.teamcorvane.cvfrontend.metainfo.xml",
     R"re(<release version="([^"]*)")re", Dotted3},
    {"ManualPage", CVF_MANUAL_PAGE, R"re(^\.TH CVFRONTEND 6 "[^"]*" "cvfrontend ([^"]*)")re", Dotted3},
    {"ResourceFileVersion", CVF_SOURCE_DIR "/src/res/cvfrontend.rc", R"(\n FILEVERSION ([0-9,]+))",
     [] { return Joined(","); }},
    {"ResourceProductVersion", CVF_SOURCE_DIR "/src/res/cvfrontend.rc", R"(\n PRODUCTVERSION ([0-9,]+))",
     [] { return Joined(","); }},
    {"ResourceFileVersionText", CVF_SOURCE_DIR "/src/res/cvfrontend.rc", R"(VALUE "FileVersion", "([^"\\]*))",
     [] { return Joined(", "); }},
    {"ResourceProductVersionText", CVF_SOURCE_DIR "/src/res/cvfrontend.rc", R"(VALUE "ProductVersion", "([^"\\]*))",
     [] { return Joined(", "); }},
};

INSTANTIATE_TEST_SUITE_P(Release, VersionSites, testing::ValuesIn(kSites),
                         [](const testing::TestParamInfo<VersionSite>& info) { return info.param.name; });

// The release's date: the changelog's trailer line ("Thu, 24 Dec 2026
// 12:00:00 +0000") and the AppStream release (2026-12-24) name one day.
TEST(ReleaseDate, ChangelogAndAppStreamReleaseAgree) {
    const std::string changelog = ReadFile(CVF_SOURCE_DIR "/debian/changelog");
    const std::string metainfo = ReadFile(CVF_SOURCE_DIR "/data/org.teamcorvane.cvfrontend.metainfo.xml");
    std::smatch trailer, release;
    ASSERT_TRUE(std::regex_search(changelog, trailer,
                                  std::regex(R"(\n -- .*>  [A-Z][a-z]{2}, ([0-9]{1,2}) ([A-Z][a-z]{2}) ([0-9]{4}) )")));
    ASSERT_TRUE(std::regex_search(
        metainfo, release, std::regex(R"re(<release version="[^"]*" date="([0-9]{4})-([0-9]{2})-([0-9]{2})")re")));
    const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const auto month = months.find(trailer[2].str());
    ASSERT_NE(month, std::string::npos) << trailer[2];
    EXPECT_EQ(std::stoi(release[1]), std::stoi(trailer[3]));
    EXPECT_EQ(std::stoi(release[2]), static_cast<int>(month / 3 + 1));
    EXPECT_EQ(std::stoi(release[3]), std::stoi(trailer[1]));
}

} // namespace
