// The main dialog: the option pages on a tab control, Launch and Cancel, and
// a menu bar. It owns the pages, holds the IWAD catalogue and the tool paths,
// and carries out the launch.
#pragma once

#include <memory>
#include <string>

#include "base/cstring.h"
#include "gui/dialog.h"
#include "os/file_state.h"
#include "os/path.h"
#include "pages/option_page.h"
#include "pages/page_tab_ctrl.h"

class CFilePage;
class CMenu;
class CSligeDlg;
class SettingsStore;

class CFrontendDlg : public CDialog {
public:
    explicit CFrontendDlg(CWnd* pParent = nullptr);
    ~CFrontendDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // The launch. The dialog stays open for the next one.
    void OnOK() override;
    BOOL OnCommand(UINT nID) override;
    void OnDestroy() override;
    // Ctrl+Tab and Ctrl+PgDown show the next page, Ctrl+Shift+Tab and
    // Ctrl+PgUp the previous one, from any control, with the focus on the
    // page's first tab stop.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Shows the page nStep tabs away (wrapping), as a click on its tab.
    void ShowPageBy(int nStep);
    // A logout during a launch or a generation: the settings are saved at
    // once, since the session may kill the program before the child ends.
    void OnEndSession(BOOL bEnding) override;

    // The pages' lines, in page order: the text of a generated response file.
    std::string ResponseFileText();
    // Writes that text to a new file put in place of whatever stands at path
    // (os::WriteNewFile).
    os::WriteResult WriteResponseFile(const char* path);
    void OnExit();
    // The About entry of the system menu (any command 0x0010 to 0x001F) and
    // the icon of the minimised window.
    void OnSysCommand(UINT nID, LPARAM lParam) override;
    void OnPaint() override;
    HCURSOR OnQueryDragIcon() override;
    // The IWAD catalogue: edit it, or put one entry into the File page.
    void OnConfigureIwads();
    void SelectIwad(const CString& path);
    void OnSelectDoomIwad();
    void OnSelectDoom2Iwad();
    void OnSelectFinalDoomIwad1();
    void OnSelectFinalDoomIwad2();
    void OnSelectCustomIwad();
    // The persistent paths: read as the last step of OnInitDialog,
    // written while the window is destroyed.
    void LoadSettings();
    void SaveSettings();
    // Random level sets (frontend_slige.cpp): the tools' paths, and one
    // generation, SLIGE then BSP over its output, into the PWAD field.
    void OnConfigureSlige();
    void OnCreateSligeWad();
    bool RunSlige(CSligeDlg& options);
    bool RunBsp();

    // The page of that class, or nullptr once the pages are deleted.
    template <class Page> Page* FindPage() const { return m_pages.Find<Page>(); }
    // The page that holds the paths the other parts read and write.
    CFilePage* FilePage() const;

    // In tab order, made with the dialog, deleted in OnDestroy (or with a
    // dialog that was never shown).
    CPageList m_pages;
    CString m_strDoomIwad;
    CString m_strDoom2Iwad;
    CString m_strFinalDoomIwad1;
    CString m_strFinalDoomIwad2;
    CString m_strCustomIwad;
    CString m_strSligeExe;
    CString m_strBspExe;
    int m_bSligeWadMade;
    CString m_strSligeWadPath;
    CString m_strSligeWadShortPath;
    // The generated WAD as this copy's last generation left it: only that
    // file is removed at the end.
    os::FileState m_sligeWadState;
    CPageTabCtrl m_tabCtrl;
    HICON m_hIcon;
    // What LoadSettings found, for SaveSettings: the key's root.
    std::unique_ptr<SettingsStore> m_settings;

private:
    // Set once OnDestroy has removed the generated WAD, for the save after it.
    bool m_bSligeWadRemoved = false;
};

// The About entry of the system menu: a separator and the text with command
// 0x0010; nothing at all when there is no menu or the text is empty.
void AppendAboutEntry(CMenu* pSysMenu, const CString& text);
