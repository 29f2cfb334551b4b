// What the main dialog asks of the registry, recorded call by call: the key
// path, the access, the value names and their order, and where in the
// destroy sequence the save falls. This program links an in-memory registry
// that records each call in place of the hive file.
#include <gtest/gtest.h>

#include <QLineEdit>

#include <filesystem>
#include <string>
#include <vector>

#include "app/frontend_dlg.h"
#include "os/file_state.h"
#include "res/file_page.h"
#include "res/ids.h"
#include "support/recording_registry.h"
#include "support/temp_dir.h"
#include "support/window_helpers.h"

namespace fs = std::filesystem;

namespace {

using namespace res::file_page;

// The key every call names, with its trailing backslash.
const std::string kKey = "Software\\Team Corvane\\cvfrontend\\";

const char* const kNames[] = {
    "ExeName",  "IWADPath",  "PWADPath",   "DEHPath",    "CfgPath",    "GFSPath",  "OKLPath", "RespPath",
    "DoomIWAD", "Doom2IWAD", "FDoomIWAD1", "FDoomIWAD2", "CustomIWAD", "SLIGEExe", "BSPExe",
};

class SettingsCalls : public ::testing::Test {
protected:
    void SetUp() override { test::registry::Reset(); }
    void TearDown() override { test::registry::Reset(); }

    // The calls in a short form: the function and the value it names.
    static std::vector<std::string> Sequence() {
        std::vector<std::string> out;
        for (const auto& call : test::registry::Calls())
            out.push_back(call.name.empty() ? call.function : call.function + " " + call.name);
        return out;
    }

    // Every call goes to the one key under the machine root: those that take
    // a path pass it unchanged, with all access; those that take a handle use
    // one opened with it.
    static void ExpectEveryCallOnTheKey() {
        for (const auto& call : test::registry::Calls()) {
            if (call.function == "RegOpenKeyExA" || call.function == "RegCreateKeyExA") {
                EXPECT_TRUE(call.rootIsMachine) << call.function;
                EXPECT_EQ(call.subKey, kKey) << call.function;
                EXPECT_EQ(call.access, os::KEY_ALL_ACCESS) << call.function;
                EXPECT_EQ(call.options, os::REG_OPTION_NON_VOLATILE) << call.function;
            } else {
                EXPECT_EQ(call.keyPath, kKey) << call.function << " " << call.name;
            }
        }
    }

    static void Close(CFrontendDlg& dlg) {
        test::RunModal(dlg, [](QWidget* window) { test::Click(test::Control(window, IDCANCEL)); });
    }
};

std::vector<std::string> Each(const char* function) {
    std::vector<std::string> out;
    for (const char* name : kNames)
        out.push_back(std::string(function) + " " + name);
    return out;
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

TEST_F(SettingsCalls, FirstRunCreatesTheKeyAndTheSaveWritesAllFifteenInOrder) {
    {
        CFrontendDlg dlg;
        Close(dlg);
    }
    const std::vector<std::string> expected = Join({
        {"RegOpenKeyExA", "RegCreateKeyExA", "RegCloseKey"}, // at start: missing, so made
        {"RegOpenKeyExA"},                                   // at exit: there, opened once
        Each("RegSetValueExA"),
        {"RegCloseKey"},
    });
    EXPECT_EQ(Sequence(), expected);
    EXPECT_EQ(test::registry::Calls().front().result, os::ERROR_FILE_NOT_FOUND);
    for (const auto& call : test::registry::Calls()) {
        if (call.function == "RegSetValueExA") {
            EXPECT_EQ(call.type, os::REG_SZ) << call.name;
            EXPECT_EQ(call.data, std::string(1, '\0')) << call.name << ": an empty field is one NUL";
        }
    }
    ExpectEveryCallOnTheKey();
}

TEST_F(SettingsCalls, LaterRunReadsAllFifteenInOrderAndWritesThemBack) {
    for (const char* name : kNames)
        test::registry::Store(kKey, name, std::string("stored ") + name);
    {
        CFrontendDlg dlg;
        Close(dlg);
    }
    const std::vector<std::string> expected = Join({
        {"RegOpenKeyExA"}, // each key opened once, at start and at exit
        Each("RegQueryValueExA"),
        {"RegCloseKey"},
        {"RegOpenKeyExA"},
        Each("RegSetValueExA"),
        {"RegCloseKey"},
    });
    EXPECT_EQ(Sequence(), expected);
    // Each value goes back under the name it was read from.
    for (const auto& call : test::registry::Calls()) {
        if (call.function == "RegSetValueExA") {
            EXPECT_EQ(call.data, "stored " + call.name + '\0');
        }
    }
    ExpectEveryCallOnTheKey();
}

// OnDestroy removes a generated SLIGE WAD, then saves (the File page still
// there, its controls read), then deletes the pages.
TEST_F(SettingsCalls, DestroyRemovesTheSligeWadThenSavesThenDeletesThePages) {
    test::TempDir dir("destroy");
    const std::string wad = dir / "cvslige.wad";
    test::WriteFile(wad, "PWAD");
    CFrontendDlg dlg;
    const std::size_t pages = dlg.m_pages.size();
    bool closing = false;
    int callsAtExit = 0;
    test::registry::OnCall([&](const test::registry::Call& call) {
        if (!closing)
            return;
        ++callsAtExit;
        EXPECT_FALSE(fs::exists(wad)) << call.function << " " << call.name << ": the WAD goes before the save";
        EXPECT_EQ(dlg.m_pages.size(), pages) << call.function << " " << call.name << ": the pages go after the save";
    });
    test::RunModal(dlg, [&](QWidget* window) {
        dlg.m_strSligeWadPath = wad;
        dlg.m_bSligeWadMade = 1;
        dlg.m_sligeWadState = os::StateOf(wad);
        test::Type(test::ControlAs<QLineEdit>(test::Control(window, res::IDD_FILE_PAGE), IDC_EXE_NAME),
                   "typed, not launched");
        closing = true;
        test::Click(test::Control(window, IDCANCEL));
    });
    EXPECT_FALSE(fs::exists(wad));
    EXPECT_EQ(dlg.m_bSligeWadMade, 0);
    EXPECT_EQ(dlg.m_pages.size(), 0u);
    EXPECT_EQ(dlg.FilePage(), nullptr);
    EXPECT_GT(callsAtExit, 0) << "the settings were saved";
    bool sawExe = false;
    for (const auto& call : test::registry::Calls()) {
        if (call.function == "RegSetValueExA" && call.name == "ExeName") {
            sawExe = true;
            EXPECT_EQ(call.data, std::string("typed, not launched") + '\0') << "the save reads the controls first";
        }
    }
    EXPECT_TRUE(sawExe);
}

} // namespace
