// The main dialog's random level sets: the tools' paths, and one generation
// with SLIGE and then BSP (levelset:: in launch.cpp), whose result goes into
// the File page's PWAD field.
#include <string>

#include "app/frontend_dlg.h"
#include "app/launch.h"
#include "gui/wait.h"
#include "os/file_state.h"
#include "pages/browse.h"
#include "pages/file_page.h"
#include "slige/command_line.h"
#include "slige/slige_config_dlg.h"
#include "slige/slige_dlg.h"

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
    const levelset::Output output = levelset::OutputFor(m_strSligeExe.str());
    m_strSligeWadPath = output.path.c_str();
    m_strSligeWadShortPath = output.shortPath.c_str();
    switch (levelset::RunSlige(m_strSligeExe.str(), slige::SligeArguments(options, output.shortPath), output,
                               gui::WaitWhileResponsive)) {
    case levelset::SligeOutcome::NotStarted:
        MessageBox("Couldn't create SLIGE process.", "Error", MB_ICONWARNING);
        return false;
    case levelset::SligeOutcome::NoOutput:
        MessageBox("SLIGE failed to create output file.", "Error", MB_ICONWARNING);
        return false;
    case levelset::SligeOutcome::Made:
        break;
    }
    m_bSligeWadMade = 1;
    m_sligeWadState = os::StateOf(output.path);
    return true;
}

bool CFrontendDlg::RunBsp() {
    const levelset::Output output{m_strSligeWadPath.str(), m_strSligeWadShortPath.str()};
    const levelset::BspOutcome outcome = levelset::RunBsp(m_strBspExe.str(), output, gui::WaitWhileResponsive);
    // The file as BSP left it, built or not, is what the end removes.
    if (outcome != levelset::BspOutcome::NotStarted)
        m_sligeWadState = os::StateOf(output.path);
    switch (outcome) {
    case levelset::BspOutcome::NotStarted:
        MessageBox("Couldn't create BSP process.", "Error", MB_ICONWARNING);
        return false;
    case levelset::BspOutcome::Failed:
        MessageBox("BSP failed to build the level set.", "Error", MB_ICONWARNING);
        return false;
    case levelset::BspOutcome::Built:
        break;
    }
    return true;
}
