// The main dialog's random level sets: the tools' paths, and one generation
// with SLIGE and then BSP, whose result goes into the File page's PWAD field.
#include "app/frontend_dlg.h"

#include <memory>
#include <string>
#include <vector>

#include "base/folder.h"
#include "gui/wait.h"
#include "os/file_state.h"
#include "os/path.h"
#include "os/process.h"
#include "pages/browse.h"
#include "pages/file_page.h"
#include "slige/command_line.h"
#include "slige/slige_config_dlg.h"
#include "slige/slige_dlg.h"

namespace {
// Starts a tool directly and waits for it as the launch waits for the engine;
// false when it could not be started.
bool RunTool(const CString& program, const std::vector<std::string>& arguments, const std::string& directory) {
    std::unique_ptr<os::ChildProcess> tool = os::ChildProcess::Start(program.str(), arguments, directory);
    if (!tool)
        return false;
    gui::WaitWhileResponsive(tool->Handle());
    tool->Wait();
    return true;
}
} // namespace

void CFrontendDlg::OnConfigureSlige() {
    CSligeConfigDlg dlg;
    dlg.m_strSligePath = m_strSligeExe;
    dlg.m_strBspPath = m_strBspExe;
    if (dlg.DoModal() == IDOK) {
        m_strSligeExe = dlg.m_strSligePath;
        m_strBspExe = dlg.m_strBspPath;
    }
}

void CFrontendDlg::OnCreateSligeWad() {
    if (m_strSligeExe.GetLength() == 0 || m_strBspExe.GetLength() == 0) {
        MessageBox("You must configure SLIGE first!", "Configuration Error", MB_ICONWARNING);
        return;
    }
    CSligeDlg dlg;
    if (dlg.DoModal() != IDOK)
        return;
    if (!RunSlige(dlg))
        return;
    if (!RunBsp())
        return;
    // Replaces the field: what was typed into the page and not yet taken
    // into its fields goes too.
    FilePage()->m_strPwadPath = QuotedPath(m_strSligeWadPath);
    FilePage()->UpdateData(FALSE);
}

bool CFrontendDlg::RunSlige(CSligeDlg& options) {
    const char separator = os::PathSeparator();
    const std::string directory = TextBeforeLastSeparatorOrDot(m_strSligeExe.str(), separator);
    std::string folder = slige::OutputFolder(m_strSligeExe.str(), os::CurrentDirectory(), separator);
    // A generator installed for the whole system: its folder is not the
    // user's to write, so the level set goes where temp.rsp would.
    if (os::FolderWriteRefused(folder)) {
        const std::string own = os::UserRunFolder();
        if (!own.empty())
            folder = own;
    }
    m_strSligeWadPath = slige::OutputPath(folder, separator);
    m_strSligeWadShortPath = slige::OutputPath(os::ShortPath(folder), separator);
    // The level set of an earlier run stays until this one has made a new
    // one: only a file that is new or changed afterwards proves that SLIGE
    // worked.
    const os::FileState before = os::StateOf(m_strSligeWadPath.str());

    if (!RunTool(m_strSligeExe, slige::SligeArguments(options, m_strSligeWadShortPath.str()), directory)) {
        MessageBox("Couldn't create SLIGE process.", "Error", MB_ICONWARNING);
        return false;
    }
    const os::FileState after = os::StateOf(m_strSligeWadPath.str());
    if (!after.exists || !after.regular || after == before) {
        MessageBox("SLIGE failed to create output file.", "Error", MB_ICONWARNING);
        return false;
    }
    m_bSligeWadMade = 1;
    return true;
}

bool CFrontendDlg::RunBsp() {
    const std::string directory = TextBeforeLastSeparatorOrDot(m_strBspExe.str(), os::PathSeparator());
    if (!RunTool(m_strBspExe, slige::BspArguments(m_strSligeWadShortPath.str()), directory)) {
        MessageBox("Couldn't create BSP process.", "Error", MB_ICONWARNING);
        return false;
    }
    return true;
}
