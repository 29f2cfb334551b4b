// The Windows file calls with names and text outside the ANSI code page:
// the response file's bytes, and the paths the launch gives and takes. Run
// under 1252 and again under 932 (tests/CMakeLists.txt).
#include "os/path.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "base/utf16.h"
#include "support/temp_dir.h"

namespace {

std::wstring W(const std::string& utf8) { return text::Utf16FromUtf8<wchar_t>(utf8); }

std::string Bytes(const std::string& utf8Path) {
    std::ifstream in(W(utf8Path).c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Written {
    const char* label;
    std::string text;      // UTF-8, as the program holds it
    std::string under1252; // the file's bytes in each code page
    std::string under932;
};

void PrintTo(const Written& c, std::ostream* os) { *os << c.label; }

class ResponseFileText : public ::testing::TestWithParam<Written> {
protected:
    void SetUp() override {
        if (const char* expected = std::getenv("CVF_EXPECT_ACP")) {
            ASSERT_EQ(GetACP(), static_cast<UINT>(std::atoi(expected)));
        }
        if (GetACP() != 1252 && GetACP() != 932)
            GTEST_SKIP() << "code page " << GetACP() << " has no cases here";
    }
};

// The code page when it holds every character, else UTF-8; never a best
// fit ("cafe" for "café").
TEST_P(ResponseFileText, IsInTheCodePageWhenItHoldsItElseUtf8) {
    const Written& c = GetParam();
    const test::TempDir dir("text");
    const std::string path = dir.path() + "\\" + "\xe6\x97\xa5\xe6\x9c\xac" + " temp.rsp"; // 日本 temp.rsp
    ASSERT_EQ(os::WriteNewFile(path, c.text), os::WriteResult::Written);
    EXPECT_TRUE(os::FileExists(path));
    EXPECT_EQ(Bytes(path), GetACP() == 932 ? c.under932 : c.under1252);
    EXPECT_TRUE(os::RemoveFile(path));
    EXPECT_FALSE(os::FileExists(path));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ResponseFileText,
    ::testing::Values(Written{"Ascii", "-iwad doom2.wad\n", "-iwad doom2.wad\r\n", "-iwad doom2.wad\r\n"},
                      Written{"Accent", "-deh caf\xc3\xa9.deh\n", "-deh caf\xe9.deh\r\n", "-deh caf\xc3\xa9.deh\r\n"},
                      Written{"Japanese", "-file \xe6\x97\xa5\xe6\x9c\xac.wad\n",
                              "-file \xe6\x97\xa5\xe6\x9c\xac.wad\r\n", "-file \x93\xfa\x96\x7b.wad\r\n"},
                      Written{"TrailByteBackslash", "-file \xe8\x83\xbd\\x.wad\n", "-file \xe8\x83\xbd\\x.wad\r\n",
                              "-file \x94\x5c\\x.wad\r\n"},
                      Written{"Both", "-file caf\xc3\xa9 \xe6\x97\xa5\n", "-file caf\xc3\xa9 \xe6\x97\xa5\r\n",
                              "-file caf\xc3\xa9 \xe6\x97\xa5\r\n"}),
    [](const auto& info) { return std::string(info.param.label); });

// A folder outside the code page: its short form names the same file, and
// a relative path is made absolute in UTF-8.
TEST(PathTextWin32, AFolderOutsideTheCodePageIsReachedLongAndShort) {
    const test::TempDir dir("text");
    const std::string folder = dir.path() + "\\\xd0\x94\xd0\xb2\xd0\xb8\xd0\xb6\xd0\xbe\xd0\xba \xc5\x81"; // Движок Ł
    ASSERT_TRUE(CreateDirectoryW(W(folder).c_str(), nullptr));
    const std::string file = folder + "\\temp.rsp";
    ASSERT_EQ(os::WriteNewFile(file, "-fast\n"), os::WriteResult::Written);
    const std::string shortPath = os::ShortPath(file);
    ASSERT_FALSE(shortPath.empty());
    EXPECT_EQ(Bytes(shortPath), "-fast\r\n");
    ASSERT_TRUE(SetCurrentDirectoryW(W(folder).c_str()));
    EXPECT_EQ(os::AbsolutePath("temp.rsp"), file);
    EXPECT_EQ(os::CurrentDirectory(), folder);
    SetCurrentDirectoryW(W(dir.path()).c_str());
}

} // namespace
