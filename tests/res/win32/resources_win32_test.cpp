// What Windows reads from cvfrontend.exe itself: icon 128, string 101, the
// version block and the manifest, read back with the system's own calls and
// compared with the res/ tables the program and its About box use.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "res/ids.h"
#include "res/templates.h"
#include "res/version.h"
#include "support/win32_helpers.h"

namespace {

// Loads the built executable once for the suite, as data, and checks its string, icon, version
// block and manifest against literal values and the res tables. The path and module handle are
// static and shared: suite set-up fills them, each test's set-up stops the test if the load
// failed, and suite tear-down frees the module. The icon and manifest text tests read raw bytes
// through one helper. The version and activation context tests start from the file's path instead,
// because the calls they use take a file name.
class ExecutableResources : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_path = test::Backslashed(CVF_FRONTEND_EXE);
        // Mapped as data, the program is neither run nor has its imports resolved. Resource
        // lookups are all the handle is good for.
        s_module = ::LoadLibraryExA(s_path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    }
    static void TearDownTestSuite() {
        if (s_module)
            ::FreeLibrary(s_module);
        s_module = nullptr;
    }
    void SetUp() override { ASSERT_NE(s_module, nullptr) << s_path; }

    // Copies the resource's bytes by their stated size, so embedded NULs survive. A missing
    // resource and an empty one both come back as an empty string, so callers must check the size
    // before reading.
    static std::string Resource(const char* type, int id) {
        const HRSRC found = ::FindResourceA(s_module, MAKEINTRESOURCEA(id), type);
        if (!found)
            return {};
        const HGLOBAL loaded = ::LoadResource(s_module, found);
        const void* data = loaded ? ::LockResource(loaded) : nullptr;
        return data ? std::string(static_cast<const char*>(data), ::SizeofResource(s_module, found)) : std::string();
    }

    static std::string s_path;
    static HMODULE s_module;
};

std::string ExecutableResources::s_path;
HMODULE ExecutableResources::s_module = nullptr;

TEST_F(ExecutableResources, StringOneHundredOneIsTheAboutEntry) {
    char text[256] = {};
    // LoadStringA returns the number of characters copied and 0 when the string is missing, hence
    // the test for more than zero.
    ASSERT_GT(::LoadStringA(s_module, res::IDS_ABOUTBOX, text, sizeof text), 0);
    EXPECT_STREQ(text, "&About Corvane Frontend...");
    // The literal above holds the wording and this line the agreement, so a change made in both
    // the script and the table still has to be made here.
    EXPECT_STREQ(text, res::FindString(res::IDS_ABOUTBOX));
}

#pragma pack(push, 2)
// Two-byte packing makes the entry 14 bytes. With default alignment it would be padded to 16, and
// every entry after the first would be read from the wrong offset.
struct GroupIconEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    // The number of the RT_ICON resource holding the image; the group itself has no pixels.
    WORD id;
};
#pragma pack(pop)

// A group of two images: 32x32 and 16x16, each 16 colours (4 bits a pixel).
TEST_F(ExecutableResources, IconOneHundredTwentyEightHoldsTwoSixteenColourImages) {
    const std::string group = Resource(MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */, res::IDR_MAINFRAME);
    ASSERT_GE(group.size(), 6u);
    WORD count = 0;
    // The group starts with three WORDs, the last being the image count at offset 4. Two images
    // therefore need 6 + 2 * 14 = 34 bytes.
    std::memcpy(&count, group.data() + 4, sizeof count);
    ASSERT_EQ(count, 2);
    ASSERT_EQ(group.size(), 6u + count * sizeof(GroupIconEntry));
    std::vector<int> sizes;
    for (WORD i = 0; i < count; ++i) {
        GroupIconEntry entry;
        // Entry 1 starts at 6 + 14 = 20. The size check above keeps both copies inside the string.
        std::memcpy(&entry, group.data() + 6 + i * sizeof entry, sizeof entry);
        sizes.push_back(entry.width);
        EXPECT_EQ(entry.width, entry.height);
        EXPECT_EQ(entry.colours, 16);
        EXPECT_EQ(entry.bitCount, 4);
        // The image itself: a 4-bit bitmap of that size.
        const std::string image = Resource(MAKEINTRESOURCEA(3) /* RT_ICON */, entry.id);
        ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));
        BITMAPINFOHEADER header;
        std::memcpy(&header, image.data(), sizeof header);
        EXPECT_EQ(header.biWidth, entry.width);
        EXPECT_EQ(header.biHeight, 2 * entry.width); // the colour image, then its mask
        EXPECT_EQ(header.biBitCount, 4);
    }
    // Compared as a sequence, so the 32-pixel image must also come first in the group.
    EXPECT_EQ(sizes, (std::vector<int>{32, 16}));
    // And the system makes an icon of it at both sizes.
    for (int size : {32, 16}) {
        const HICON icon =
            static_cast<HICON>(::LoadImageA(s_module, MAKEINTRESOURCEA(res::IDR_MAINFRAME), IMAGE_ICON, size, size, 0));
        EXPECT_NE(icon, nullptr) << size;
        // Loaded without LR_SHARED, the icon belongs to the caller and has to be destroyed here.
        if (icon)
            ::DestroyIcon(icon);
    }
}

TEST_F(ExecutableResources, VersionBlockCarriesEveryFieldOfTheTable) {
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(s_path.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    // VerQueryValueA hands out pointers into this buffer, so it must stay alive and unresized
    // while fixed, translation and value are in use.
    std::vector<char> block(size);
    ASSERT_TRUE(::GetFileVersionInfoA(s_path.c_str(), 0, size, block.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
    const res::VersionInfo& table = res::kVersionInfo;
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010002u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    // Widened to DWORD before the shift, since a 16-bit part would otherwise be promoted to signed
    // int.
    EXPECT_EQ(fixed->dwFileVersionMS, (DWORD{table.fileVersion[0]} << 16) | table.fileVersion[1]);
    EXPECT_EQ(fixed->dwFileVersionLS, (DWORD{table.fileVersion[2]} << 16) | table.fileVersion[3]);
    EXPECT_EQ(fixed->dwProductVersionMS, (DWORD{table.productVersion[0]} << 16) | table.productVersion[1]);
    EXPECT_EQ(fixed->dwProductVersionLS, (DWORD{table.productVersion[2]} << 16) | table.productVersion[3]);
    EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed->dwFileFlagsMask, table.fileFlagsMask);
    EXPECT_EQ(fixed->dwFileFlags, table.fileFlags);
    EXPECT_EQ(fixed->dwFileOS, 4u); // VOS__WINDOWS32
    EXPECT_EQ(fixed->dwFileOS, table.fileOS);
    EXPECT_EQ(fixed->dwFileType, 1u); // VFT_APP
    EXPECT_EQ(fixed->dwFileType, table.fileType);
    EXPECT_EQ(fixed->dwFileSubtype, table.fileSubtype);

    struct Translation {
        WORD language;
        WORD codePage;
    };
    Translation* translation = nullptr;
    ASSERT_TRUE(
        ::VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length));
    // One language and code page pair is 4 bytes, so a second translation in the block would fail
    // here.
    ASSERT_EQ(length, sizeof(Translation));
    EXPECT_EQ(translation->language, 0x0409);
    EXPECT_EQ(translation->language, table.language);
    EXPECT_EQ(translation->codePage, table.codePage);

    // Every field of the table, the empty ones too: the query finds them.
    ASSERT_EQ(table.strings.size(), 11u);
    for (const res::VersionString& field : table.strings) {
        const std::string query = std::string("\\StringFileInfo\\") + table.stringBlock + "\\" + field.name;
        char* value = nullptr;
        // Cleared so that a length left by the previous query can't be taken for this one's. When
        // it stays zero the value counts as empty and the pointer isn't read.
        length = 0;
        ASSERT_TRUE(::VerQueryValueA(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length))
            << field.name;
        EXPECT_STREQ(length ? value : "", field.value) << field.name;
    }
    // The loop ties the table to the executable; these two literals tie the table to fixed text.
    EXPECT_STREQ(res::FindVersionString("CompanyName"), "Team Corvane");
    EXPECT_STREQ(res::FindVersionString("OriginalFilename"), "cvfrontend.EXE");
}

TEST_F(ExecutableResources, ManifestAsksForCommonControlsSix) {
    // Number 1 is where Windows looks for a program's own manifest when it starts the process.
    const std::string manifest = Resource(MAKEINTRESOURCEA(24) /* RT_MANIFEST */, 1);
    ASSERT_FALSE(manifest.empty());
    // A plain text search: the attributes must stand in this order with a single space between
    // them.
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos)
        << manifest;
    EXPECT_NE(manifest.find("publicKeyToken=\"6595b64144ccf1df\""), std::string::npos);
}

// The activation context the loader makes of the manifest, asked with the
// loader's own call: drawn at each monitor's DPI (per-monitor v2), and at
// the system's DPI where Windows knows no more than that.
std::wstring ManifestSetting(HANDLE context, const wchar_t* space, const wchar_t* name) {
    wchar_t value[128] = {};
    SIZE_T written = 0;
    // A missing setting, or one too long for the buffer, yields a marker that matches no expected
    // value and shows up in the failure message.
    if (!QueryActCtxSettingsW(0, context, space, name, value, std::size(value), &written))
        return L"<none>";
    return value;
}

TEST_F(ExecutableResources, ManifestDeclaresPerMonitorDpiAwarenessWithASystemAwareFallback) {
    ACTCTXA request{};
    request.cbSize = sizeof request;
    // Without this flag lpResourceName would be ignored.
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = CVF_FRONTEND_EXE;
    request.lpResourceName = MAKEINTRESOURCEA(1);
    const HANDLE context = CreateActCtxA(&request);
    // Failure is reported as INVALID_HANDLE_VALUE, not null.
    ASSERT_NE(context, INVALID_HANDLE_VALUE) << GetLastError();
    // Each setting is found only under its own namespace. These checks are EXPECT, not ASSERT, so
    // that a mismatch still reaches the release below.
    EXPECT_EQ(ManifestSetting(context, L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"),
              L"PerMonitorV2, System");
    EXPECT_EQ(ManifestSetting(context, L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"), L"true");
    ReleaseActCtx(context);
}

} // namespace
