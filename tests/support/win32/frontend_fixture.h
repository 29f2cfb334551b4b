// The main dialog of a Windows window test: the application's main window,
// with the front end's key of the machine registry empty before and after,
// and the stand-in program placed as a tool where a test wants it.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "app/frontend_dlg.h"
#include "gui/app.h"
#include "support/temp_dir.h"

namespace test::win32 {

inline constexpr char kFrontendKey[] = "Software\\Team Corvane\\cvfrontend";

inline std::string ShortPath(const std::string& path) {
    char buffer[1024] = {};
    GetShortPathNameA(path.c_str(), buffer, sizeof buffer);
    return buffer;
}

class FrontendFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, kFrontendKey);
        SetEnvironmentVariableA("CVF_FAKE_LOG", m_log.c_str());
        AfxGetThread()->m_pMainWnd = &m_dlg;
    }
    void TearDown() override {
        AfxGetThread()->m_pMainWnd = nullptr;
        SetEnvironmentVariableA("CVF_FAKE_LOG", nullptr);
        SetEnvironmentVariableA("CVF_FAKE_TOUCH_ARG", nullptr);
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, kFrontendKey);
    }

    // The stand-in program as folderName\name under the test's folder.
    std::string PlaceTool(const std::string& folderName, const std::string& name) {
        const std::string folder = m_dir / folderName;
        std::filesystem::create_directory(folder);
        const std::string tool = folder + "\\" + name;
        std::filesystem::copy_file(CVF_FAKEPROG, tool);
        return tool;
    }

    test::TempDir m_dir{"win"};
    std::string m_log = m_dir / "fake.log";
    CFrontendDlg m_dlg;
};

} // namespace test::win32
